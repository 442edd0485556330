#pragma once
// The automatic layout of a logical model's tables, run by the view's
// command and, through the layout host, by the imports.

#include "diagram/LayoutHost.h"

class CMessageView;

// The tables of the view's logical model laid out in the engine's `mode`
// (nothing for another kind of model); the view's visible set is then out of
// date. A failure is reported; an abandoned run ends silently.
void RunTableLayout(CMessageView* view, int mode);
// The same for tables and SQL views, with or without the optimisation.
void RunTableLayout(CMessageView* view, int mode, BOOL withViews, BOOL noOptimisation);

class CLayoutService : public CLayoutHost {
public:
    void ArrangeTables(CDiagramState* state, BOOL anew) override;
    void ArrangeReversedModel(CDiagramState* state, BOOL optimise) override;
};
