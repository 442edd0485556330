#pragma once
// COwnerDrawMenu: a menu loaded from a menu resource whose sub-menus draw
// their items themselves (flat look in the menu colours, a check column,
// accelerators aligned in a right column, embossed disabled texts) and answer
// mnemonic keys, which owner-drawn items do not get from the menu itself.
//
// Every pop-up such a menu creates or adopts is registered in one
// program-wide list, so that a frame can tell from a menu handle alone that
// it must route WM_MEASUREITEM, WM_MENUCHAR and WM_INITMENUPOPUP
// (RebuildFromMenu, after its own update of the pop-up) to the menu's object.

#include "platform/ui/Menu.h"

#include <memory>
#include <vector>

// The item data handed to the menu with every owner-drawn item.
struct COwnerDrawMenuData {
    CString text;     // "&" mnemonics, then optionally a tab and the accelerator text
    UINT flags = 0;   // as last appended or modified, MF_OWNERDRAW included
    UINT_PTR id = 0;  // command id, the pop-up's handle, 0 for a separator
    BOOL reused = FALSE; // scratch mark of RebuildFromMenu
};

class COwnerDrawMenu : public CMenu {
public:
    COwnerDrawMenu();
    ~COwnerDrawMenu() override;

    // 1 when built, 0 when the resource is missing or the menu cannot be made.
    virtual BOOL LoadMenu(UINT id);
    virtual BOOL LoadMenu(LPCTSTR name); // MAKEINTRESOURCE(id)
    // Unregisters this menu and its sub-menus, deletes their objects and the
    // item records, and destroys the menu.
    virtual BOOL DestroyMenu();

    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    static BOOL IsRegisteredMenu(HMENU menu);
    static BOOL IsRegisteredMenu(const CMenu* menu) { return menu && IsRegisteredMenu(menu->GetSafeHmenu()); }

    // Brings the records in line with the menu's items as they are now
    // (texts, checks and states set by the frame's update, items added or removed).
    void RebuildFromMenu();
    // WM_MENUCHAR for `menu` (this object's menu): MAKELRESULT(position, 2)
    // to choose the first item whose text holds "&" + `ch`, else 0; only
    // for pop-ups (MF_POPUP in `flags`).
    LRESULT FindMnemonic(UINT ch, UINT flags, CMenu* menu);
    // By position in this menu, or by command id anywhere below it (depth
    // first, by position). 1 when found.
    BOOL GetItemTextAt(UINT item, CString& text, BOOL byPosition);

    // id 0 makes a separator; a pop-up's handle (MF_POPUP) is registered and
    // kept among this menu's sub-menus.
    BOOL AppendOwnerDrawItem(const CString& text, UINT flags, UINT_PTR id);
    BOOL ModifyOwnerDrawItem(UINT position, UINT flags, UINT_PTR id, const CString& text);

private:
    struct SubMenu {
        HMENU handle = nullptr;
        std::unique_ptr<COwnerDrawMenu> menu;
    };
    COwnerDrawMenuData* ModifyToNewRecord(UINT position, UINT flags, UINT_PTR id, const CString& text);
    BOOL ModifyToRecord(UINT position, COwnerDrawMenuData* record);
    COwnerDrawMenu* SubMenuOf(HMENU handle) const;
    void AlignAccelerators();

    std::vector<std::unique_ptr<COwnerDrawMenuData>> m_items;
    std::vector<SubMenu> m_subMenus;
    int m_nCheckWidth = 16;
    int m_nCheckHeight = 15;
};
