#pragma once
// Menus, accelerator tables and the updating of command user interface.
//
// A menu (HMENU) is our own list of items; a Qt menu is built from it only
// while it is shown, so code may change items at any time, also from the
// update handlers that run just before a pop-up opens (WM_INITMENUPOPUP).
// Chosen commands reach the owner window as WM_COMMAND (id, 0). Accelerator
// tables turn key presses into WM_COMMAND (id, 1) for the window that holds
// the table (CWnd::m_hAccelTable).

#include "platform/draw/KeyState.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/ControlDefs.h"
#include "platform/ui/WindowSupport.h"

#include <functional>

class QMenu;
class CMenu;

struct HMENU__;
using HMENU = HMENU__*;
struct HACCEL__;
using HACCEL = HACCEL__*;

enum : UINT {
    WM_INITMENU = 0x0116, WM_INITMENUPOPUP = 0x0117, WM_MENUSELECT = 0x011F, WM_MENUCHAR = 0x0120,
    WM_ENTERMENULOOP = 0x0211, WM_SYSKEYDOWN = 0x0104,
};

// Item flags. MF_BYCOMMAND / MF_BYPOSITION tell how an item is named.
enum : UINT {
    MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400,
    MF_STRING = 0x0000, MF_SEPARATOR = 0x0800, MF_POPUP = 0x0010, MF_OWNERDRAW = 0x0100, MF_BITMAP = 0x0004,
    MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
    MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008, MF_HILITE = 0x0080, MF_DEFAULT = 0x1000,
    MF_MENUBARBREAK = 0x0020, MF_MENUBREAK = 0x0040, MF_HELP = 0x4000, MF_RIGHTJUSTIFY = 0x4000,
    MFT_RADIOCHECK = 0x0200,
};
enum : UINT { MF_ERROR = 0xFFFFFFFF };

// TrackPopupMenu flags.
enum : UINT {
    TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_LEFTALIGN = 0x0000, TPM_CENTERALIGN = 0x0004,
    TPM_RIGHTALIGN = 0x0008, TPM_TOPALIGN = 0x0000, TPM_VCENTERALIGN = 0x0010, TPM_BOTTOMALIGN = 0x0020,
    TPM_NONOTIFY = 0x0080, TPM_RETURNCMD = 0x0100,
};

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // The menu resource `id` of the program (English variant when chosen).
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCTSTR name); // MAKEINTRESOURCE(id)
    // Destroys the menu and its pop-ups.
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The object speaking for the menu; a temporary one, kept until the menu
    // is destroyed, when none is attached. Null for no menu.
    static CMenu* FromHandle(HMENU menu);

    // `item` is a command id (MF_BYCOMMAND, searched in pop-ups too) or a
    // position (MF_BYPOSITION). For MF_POPUP, `idNew` is the pop-up's HMENU;
    // for MF_OWNERDRAW, `text` is the item data handed back in WM_DRAWITEM.
    BOOL AppendMenu(UINT flags, UINT_PTR idNew = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT item, UINT flags, UINT_PTR idNew = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR idNew = 0, LPCTSTR text = nullptr);
    // Removes the item; a pop-up survives RemoveMenu and dies with DeleteMenu.
    BOOL RemoveMenu(UINT item, UINT flags);
    BOOL DeleteMenu(UINT item, UINT flags);

    // The previous state (MF_GRAYED/MF_DISABLED, MF_CHECKED), MF_ERROR for no such item.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    // Checks `checkItem` with a radio mark and unchecks the others of first..last.
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT checkItem, UINT flags);

    int GetMenuItemCount() const; // -1 without a menu
    // The command id; 0xFFFFFFFF for a pop-up or no item, 0 for a separator.
    UINT GetMenuItemID(int position) const;
    // The item's flags (a pop-up has its item count in the high byte); MF_ERROR for no item.
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    int GetMenuString(UINT item, LPTSTR buffer, int maxCount, UINT flags) const;
    CMenu* GetSubMenu(int position) const;

    // Shows the pop-up at (x, y) (screen) for `owner`, which first gets
    // WM_INITMENUPOPUP and then WM_COMMAND with the chosen item, or, with
    // TPM_RETURNCMD, the chosen id returned (0 when nothing was chosen).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    // Owner-drawn items (MF_OWNERDRAW) of this menu, when the owner leaves
    // WM_MEASUREITEM / WM_DRAWITEM to its default handling.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measure) {}
    virtual void DrawItem(LPDRAWITEMSTRUCT draw) {}

private:
    bool m_temporary = false;
    friend struct MenuRegistry;
};

BOOL IsMenu(HMENU menu);

// --- Command user interface ----------------------------------------------------------
// The update of one menu item (m_pMenu) or control window (m_pOther) whose
// state an ON_UPDATE_COMMAND_UI handler sets; the bars update their buttons
// and panes through classes of their own made from it.
class CWindowCmdUI : public CCmdUI {
public:
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override; // 0 off, 1 on
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCTSTR text) override;

    // Runs the update handlers of `target`'s route; with `disableIfNoHandler`,
    // an item nobody updated is enabled only when some target handles its command.
    BOOL DoUpdate(CWnd* target, BOOL disableIfNoHandler);
};

// The route of commands from `start`: the window, then its parents. Each
// window's OnCmdMsg may extend it (frames pass commands to views and documents).
// An update handler that calls ContinueRouting lets the next target try.
BOOL AfxRouteCmdMsg(CWnd* start, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo = nullptr);

// Sends a command chosen in a menu (code 0) or by an accelerator (code 1) to
// `target` as WM_COMMAND; such a command, unlike one sent by code, goes on
// to the parents when the target has no handler (AfxRouteCmdMsg). Frames
// send the commands of their menu bars with it.
LRESULT AfxSendMenuCommand(CWnd* target, UINT id, int code);
// TRUE once for the WM_COMMAND that AfxSendMenuCommand is delivering.
BOOL AfxTakeMenuCommandOrigin();
// A command chosen in a menu, sent as AfxSendMenuCommand does once the event
// being delivered (the click on the item) has been: what the command does
// may delete the menu it was chosen in (a frame showing another model's
// menus), which Qt's menu still uses until its event returns. Dropped when
// the target's window is gone by then.
void AfxPostMenuCommand(CWnd* target, UINT id);

// The update of a pop-up that is about to open, for `owner` (CWnd's default
// handling of WM_INITMENUPOPUP): every command item is updated through the
// owner's route.
void AfxUpdateMenuPopup(CWnd* owner, CMenu* popup);

// The Qt menu of a menu handle, built for `owner`: its pop-ups send
// WM_INITMENUPOPUP before they open and are then rebuilt from their items;
// a chosen item calls `chosen` with its id. Frames build menu bars with it.
QMenu* AfxBuildQtMenu(HMENU menu, CWnd* owner, std::function<void(UINT)> chosen, QMenu* into = nullptr);

// The default handling of WM_MEASUREITEM / WM_DRAWITEM for a menu item
// (ODT_MENU): the CMenu of the item's menu measures or draws it.
LRESULT AfxDefaultMenuOwnerItem(UINT message, LPARAM lParam);
// The menu whose owner-drawn item is being measured while its owner handles
// WM_MEASUREITEM (the record names no menu; WM_DRAWITEM's hwndItem does); null otherwise.
HMENU AfxGetMeasuredMenu();

// WM_MENUCHAR: a character typed in an open pop-up holding owner-drawn items,
// which the menu cannot match to their texts itself. wParam: the character
// (low word) and MF_POPUP (high word); lParam: the menu. The answer's high
// word says what to do with the item at the position in its low word.
enum : WORD { MNC_IGNORE = 0, MNC_CLOSE = 1, MNC_EXECUTE = 2, MNC_SELECT = 3 };

// Tests answer pop-up menus instead of a user: the hook sees the menu after
// WM_INITMENUPOPUP (its pop-ups included) and returns the chosen id, 0 for
// none. A disabled item cannot be chosen. Returns the previous hook.
using TrackPopupMenuHook = std::function<UINT(CMenu& popup, UINT flags, CPoint at, CWnd* owner)>;
TrackPopupMenuHook AfxSetTrackPopupMenuHook(TrackPopupMenuHook hook);

#define ON_WM_INITMENUPOPUP() \
    VR_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0, \
                 VR_MSG_TARGET->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam_)), \
                                                LOWORD(static_cast<DWORD>(lParam_)), HIWORD(static_cast<DWORD>(lParam_))); \
                 return 0;)
// WM_MENUSELECT: an item of an open menu is highlighted. wParam: the item's
// command (its position for a pop-up, low word) and its flags (MF_POPUP,
// MF_GRAYED, MF_CHECKED..., with MF_HILITE, high word); lParam: the menu. A
// menu that closes sends flags 0xFFFF and no menu.
// void OnMenuSelect(UINT itemId, UINT flags, HMENU menu)
#define ON_WM_MENUSELECT() \
    VR_MSG_ENTRY(WM_MENUSELECT, 0, 0, 0, \
                 VR_MSG_TARGET->OnMenuSelect(LOWORD(static_cast<DWORD>(wParam_)), HIWORD(static_cast<DWORD>(wParam_)), \
                                             reinterpret_cast<HMENU>(lParam_)); \
                 return 0;)
// void OnMeasureItem(int controlId, LPMEASUREITEMSTRUCT measure)
#define ON_WM_MEASUREITEM() \
    VR_MSG_ENTRY(WM_MEASUREITEM, 0, 0, 0, \
                 VR_MSG_TARGET->OnMeasureItem(static_cast<int>(wParam_), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam_)); \
                 return TRUE;)
// LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu)
#define ON_WM_MENUCHAR() \
    VR_MSG_ENTRY(WM_MENUCHAR, 0, 0, 0, \
                 return VR_MSG_TARGET->OnMenuChar(LOWORD(static_cast<DWORD>(wParam_)), HIWORD(static_cast<DWORD>(wParam_)), \
                                                  CMenu::FromHandle(reinterpret_cast<HMENU>(lParam_)));)

// --- Accelerators ---------------------------------------------------------------------
// Their flags (FVIRTKEY, FSHIFT...) are those of platform/draw/KeyState.h.
struct ACCEL {
    BYTE fVirt = 0; // FVIRTKEY: key is a virtual key; else a character
    WORD key = 0;
    WORD cmd = 0;
};

// The accelerator table resource `id` (name: MAKEINTRESOURCE); null when none.
HACCEL LoadAccelerators(HINSTANCE instance, LPCTSTR name);
HACCEL AfxLoadAccelerators(UINT id);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to `count` entries; without a buffer, the number of entries.
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);
// A key press (WM_KEYDOWN / WM_SYSKEYDOWN with a virtual key, WM_CHAR with a
// character) that matches an entry becomes WM_COMMAND (id, 1) sent to
// `window`; the modifiers are those of the key press being delivered.
// Non-zero when it did.
int TranslateAccelerator(HWND window, HACCEL table, const MSG* message);

// The modifier keys of the key event being delivered (set by the window
// layer's event bridge; tests may set them). FSHIFT | FCONTROL | FALT bits.
void AfxSetKeyModifiers(BYTE modifiers);
BYTE AfxGetKeyModifiers();
