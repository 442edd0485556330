#pragma once
// CButtonMenu: a push button that drops a menu beside itself when released
// over it. The menu's commands go to the button's parent; the parent's click
// handler, which runs after the menu has closed, reads m_bMenuShown to know
// that this click opened the menu.

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"

class CButtonMenu : public CButton {
    DECLARE_DYNAMIC(CButtonMenu)
public:
    CButtonMenu() = default;

    UINT m_nIDMenu = 0; // menu resource whose first sub-menu drops; 0: a plain button
    BOOL m_bMenuShown = FALSE;
    CMenu m_menu; // the menu last dropped, kept until the next release or the button's end

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
