#include "controls/general/WindowPlacement.h"

#include "platform/ui/WinDefs.h"
#include "platform/ui/WindowSupport.h"
#include "platform/ui/Wnd.h"

void CenterOnScreen(CWnd* window)
{
    if (!window)
        return;
    RECT rect{};
    window->GetWindowRect(&rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int x = width > screenWidth ? 0 : (screenWidth - width) / 2;
    const int y = height > screenHeight ? 0 : (screenHeight - height) / 2;
    window->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
}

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
