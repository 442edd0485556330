/*
 * Starts the automatic table layout on a diagram view, either with a mode given directly or
 * through the two host calls, which turn their flag into an engine mode and end in the same
 * four-argument RunTableLayout.
 */
#include "diagram/tools/LayoutService.h"

#include "diagram/DiagramState.h"
#include "diagram/tools/Recuit.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/ReportFailure.h"

#include <memory>

void RunTableLayout(CMessageView* view, int mode) { RunTableLayout(view, mode, FALSE, FALSE); }

void RunTableLayout(CMessageView* view, int mode, BOOL withViews, BOOL noOptimisation)
{
    // A null view ends here too, like one without a document.
    CMessageDoc* document = view ? view->GetDocument() : nullptr;
    if (!document || document->GetModelKind() != CMessageDoc::kLogical)
        return;
    // A failed layout says why rather than ending without a word; the user
    // has been told already of an abandoned operation.
    RunReportingFailure([&] {
        // The engine lives for this one run and is freed even when the layout throws; in that case
        // the visible set is not marked.
        auto engine = std::make_unique<CRecuit>(view, mode, noOptimisation);
        engine->AddLayoutType(static_cast<short>(CTable::kTypeCode));
        if (withViews)
            engine->AddLayoutType(static_cast<short>(CVueSQL::kTypeCode));
        engine->RunAutoLayout();
        view->SetVisibleSetDirty(TRUE);
    });
}

void CLayoutService::ArrangeTables(CDiagramState* state, BOOL anew)
{
    RunTableLayout(DiagramViewOf(state), anew ? CRecuit::kNewArrangement : CRecuit::kRearrange);
}

void CLayoutService::ArrangeReversedModel(CDiagramState* state, BOOL optimise)
{
    RunTableLayout(DiagramViewOf(state), CRecuit::kNewArrangement, TRUE, !optimise);
}
