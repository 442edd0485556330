#include "controls/ButtonMenu.h"

IMPLEMENT_DYNAMIC(CButtonMenu, CButton)

BEGIN_MESSAGE_MAP(CButtonMenu, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CButtonMenu::OnLButtonDown(UINT flags, CPoint point)
{
    m_bMenuShown = FALSE;
    CButton::OnLButtonDown(flags, point);
}

void CButtonMenu::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_nIDMenu != 0) {
        // A release after dragging off the button is no click: no menu.
        CPoint screen = point;
        ClientToScreen(&screen);
        CRect rect;
        GetWindowRect(&rect);
        if (rect.PtInRect(screen)) {
            m_bMenuShown = TRUE;
            // PENDING: menus (frame layer): destroy the menu loaded before, load
            // menu m_nIDMenu and track its first sub-menu at (rect.right,
            // rect.top), right-button tracking, for GetParent().
        }
    }
    // Reports the click to the parent, after the menu has closed.
    CButton::OnLButtonUp(flags, point);
}
