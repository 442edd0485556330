/*
 * Subtracts two window rectangles in screen coordinates, so neither window's client origin
 * matters: a heading at 130 over a list at 100 gives 30.
 */
#include "controls/general/WindowPlacement.h"

#include "platform/core/WinDefs.h"
#include "platform/ui/WindowSupport.h"
#include "platform/ui/Wnd.h"

int HeadingOffset(const CWnd& dialog, const CWnd& list, UINT heading)
{
    const CWnd* control = dialog.GetDlgItem(static_cast<int>(heading));
    if (!control)
        return 0;
    CRect listRect, rect;
    list.GetWindowRect(&listRect);
    control->GetWindowRect(&rect);
    return rect.left - listRect.left;
}
