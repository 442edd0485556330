#include "dialogs/conceptual/ExternalViewContentLink.h"

#include "dialogs/conceptual/DialogContenuVueExterne.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WinApp.h"

#include <memory>

INT_PTR RunExternalViewContent(CWnd* parent, CMessageView* diagramView, CVueExterne* view)
{
    if (!view)
        return IDCANCEL;
    // Without its pictures the dialog is not shown: the view stays as it was.
    std::unique_ptr<CDialogContenuVueExterne> dialog;
    try {
        dialog = std::make_unique<CDialogContenuVueExterne>(diagramView, nullptr, parent ? parent : AfxGetMainWnd());
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    dialog->SetExternalView(view);
    return dialog->DoModal();
}
