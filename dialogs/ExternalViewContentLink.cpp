#include "dialogs/ExternalViewContentLink.h"

#include "platform/ui/Dialog.h"

INT_PTR RunExternalViewContent(CWnd* parent, CMessageView* diagramView, CVueExterne* view)
{
    (void)parent;
    (void)diagramView;
    (void)view;
    // PENDING: CDialogContenuVueExterne: dialog 22012 runs modally on the view and its answer is given back.
    return IDCANCEL;
}
