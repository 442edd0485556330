// The view's automatic-layout commands: the run over the tables of a
// logical model and its options.
#include "diagram/tools/LayoutService.h"
#include "diagram/tools/Recuit.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "diagram/view/ViewDialogHost.h"
#include "platform/ui/Menu.h"

void CMessageView::OnAutoLayout(UINT) { RunTableLayout(this, CRecuit::kRearrange); }

void CMessageView::OnAutoLayoutOptions(UINT)
{
    if (CViewDialogHost* host = GetViewDialogHost())
        host->EditLayoutOptions(this);
}

void CMessageView::OnUpdateObjects(CCmdUI* cmdUI)
{
    const CMessageDoc* document = GetDocument();
    cmdUI->Enable(document && document->GetObjectCount() != 0);
}
