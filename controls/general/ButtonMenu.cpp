#include "controls/general/ButtonMenu.h"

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
            m_menu.DestroyMenu();
            m_menu.LoadMenu(m_nIDMenu);
            m_bMenuShown = TRUE;
            if (CMenu* popup = m_menu.GetSubMenu(0))
                popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.right, rect.top, GetParent());
        }
    }
    // Reports the click to the parent, after the menu has closed.
    CButton::OnLButtonUp(flags, point);
}
