#pragma once
// What the imports ask of the automatic layout, which stands on a higher
// floor with the diagram view: the program installs it when it starts and
// removes it when it ends; tests install the real one or a double. With
// none installed nothing is laid out.

#include "platform/core/Types.h"

class CDiagramState;

class CLayoutHost {
public:
    virtual ~CLayoutHost() = default;

    // The tables of the state's logical model laid out as the view's own
    // command lays them out, or, `anew`, in a new arrangement: the model is
    // cut into sub-models (the linked tables, the unlinked ones, one around
    // each hub) that the user reviews before anything moves. Failures are
    // reported here.
    virtual void ArrangeTables(CDiagramState* state, BOOL anew) = 0;
    // The tables and SQL views of a model a reverse run built, in a new
    // arrangement, optimised or only dealt onto the grid.
    virtual void ArrangeReversedModel(CDiagramState* state, BOOL optimise) = 0;
};

// The installed layout, null when none.
CLayoutHost* GetLayoutHost();
// Installs `host` (null for none); returns the one installed before.
CLayoutHost* SetLayoutHost(CLayoutHost* host);
