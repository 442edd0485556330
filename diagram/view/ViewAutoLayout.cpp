// The view's automatic-layout commands: the run over the tables of a
// logical model and its options.
#include "diagram/tools/Recuit.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "diagram/view/ViewDialogHost.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/Menu.h"

#include <memory>

void CMessageView::OnAutoLayout(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document || document->GetModelKind() != CMessageDoc::kLogical)
        return;
    // A failed layout says why rather than ending without a word; the user
    // has been told already of an abandoned operation.
    try {
        auto engine = std::make_unique<CRecuit>(this, CRecuit::kRearrange, FALSE);
        engine->AddLayoutType(static_cast<short>(CTable::kTypeCode));
        engine->RunAutoLayout();
        SetVisibleSetDirty(TRUE);
    } catch (const CUserException&) {
    } catch (const CException& error) {
        error.ReportError(MB_OK | MB_ICONSTOP);
    } catch (const std::exception& error) {
        AfxMessageBox(CString(error.what()), MB_OK | MB_ICONSTOP);
    }
}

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
