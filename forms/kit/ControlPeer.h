#pragma once
// IControlPeer: what a window-control object (button, edit, list, slider...)
// asks of its platform window. The object owns its peer; the window layer
// makes it over the real control (CFormWindowSite::MakeControlWindow) and keeps
// the window itself out of the model. The members keep the names of the
// window operations they stand for, so an object reads as it would on the
// window. Control messages (BM_, EM_, LB_, CB_ of platform/core/WinDefs.h,
// TBM_, UDM_ of platform/core/CommonControlDefs.h) go through SendMessage;
// the typed helpers below cover what a message with plain numbers cannot
// carry (item texts, tree items).
//
// A peer made for one kind of control answers the helpers of another kind
// as that control answers a message it does not know: -1 (LB_ERR, CB_ERR)
// or nothing.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/core/WinDefs.h"

class CFont;
class CWnd;
struct _TREEITEM;

class IControlPeer {
public:
    virtual ~IControlPeer() = default;

    // --- the window ---
    // Makes the window in the site's window, in client coordinates; FALSE
    // when it could not be made. The extended style only counts for the
    // windows made with one (edit and list boxes).
    virtual BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, UINT id) = 0;
    virtual BOOL DestroyWindow() = 0;
    // Null until the window exists and after it is destroyed.
    virtual HWND GetSafeHwnd() const = 0;
    // The window object the window layer knows the control by (what
    // CHyperBaseOb::GetControlWindow answers); the model only passes it on.
    virtual CWnd* GetWindowObject() const = 0;
    virtual int GetDlgCtrlID() const = 0;

    virtual BOOL ShowWindow(int command) = 0;
    virtual BOOL IsWindowVisible() const = 0;
    virtual BOOL EnableWindow(BOOL enable) = 0;
    virtual BOOL IsWindowEnabled() const = 0;
    virtual void MoveWindow(const RECT& rect, BOOL repaint) = 0;
    virtual void Invalidate(BOOL erase) = 0;
    virtual DWORD GetStyle() const = 0;
    virtual BOOL ModifyStyle(DWORD remove, DWORD add) = 0;
    virtual void SetFocus() = 0;
    virtual void SetFont(CFont* font, BOOL redraw) = 0;
    virtual CString GetWindowText() const = 0;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    virtual void SetWindowText(const char* text) = 0;
    virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
    // A point of the window's client area in the client coordinates of the
    // site's window.
    virtual CPoint MapToSite(POINT point) const = 0;

    // --- list and combo boxes ---
    virtual int AddString(const char* text) { return (void)text, -1; }
    virtual int InsertString(int index, const char* text) { return (void)index, (void)text, -1; }
    virtual int DeleteString(UINT index) { return (void)index, -1; }
    virtual void ResetContent() {}
    virtual int GetCount() const { return -1; }
    virtual int GetCurSel() const { return -1; }
    virtual int SetCurSel(int index) { return (void)index, -1; }
    // Selects the first item beginning with `text` after `startAfter` (-1: from the top).
    virtual int SelectString(int startAfter, const char* text) { return (void)startAfter, (void)text, -1; }
    // The item's text (empty when there is none).
    virtual void GetItemText(int index, CString& text) const { (void)index, text.Empty(); }
    virtual UINT_PTR GetItemData(int index) const { return (void)index, static_cast<UINT_PTR>(-1); }
    virtual int SetItemData(int index, UINT_PTR data) { return (void)index, (void)data, -1; }

    // --- tree views ---
    // A new last child of `parent` (null: a new root item); null when none was made.
    virtual _TREEITEM* InsertItem(const char* text, _TREEITEM* parent) { return (void)text, (void)parent, nullptr; }
    // Expands (TRUE) or collapses the item.
    virtual BOOL Expand(_TREEITEM* item, BOOL expand) { return (void)item, (void)expand, FALSE; }
};
