#include "docgen/views/WindowModelDialogHost.h"

#include "docgen/views/DialogTextesDescriptifs.h"
#include "platform/ui/View.h"

void CWindowModelDialogHost::EditDescriptiveTexts(CView* view, CMessageDoc* document)
{
    CDialogTextesDescriptifs dialog(document, view);
    dialog.DoModal();
}
