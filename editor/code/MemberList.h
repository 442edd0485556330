#pragma once
// The two popups of the script edit control: the member list (an owner-drawn
// sorted list of names in a host window) and the quick-information tip. Both
// are top-level windows owned by the editor; they never take the focus and
// follow the editor when its window moves (checked every 500 ms).

#include "platform/ui/ListBox.h"
#include "platform/ui/Wnd.h"

// A popup owned by another window. The host of the member list hands the
// drawing and notification messages of its child to the owner, so that the
// editor hears of the list box as if it were its own child.
class CEditPopupWnd : public CWnd {
    DECLARE_DYNAMIC(CEditPopupWnd)
public:
    CEditPopupWnd() = default;
    ~CEditPopupWnd() override;

    // A window of no class style, extended style 0, no caption, `style` plus
    // WS_POPUP, owned by `owner`, id 0.
    BOOL CreatePopup(DWORD style, const RECT& rect, CWnd* owner);
    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    // The owner's top-left corner moved by (dx, dy); the popup moves with it.
    virtual void OnOwnerMoved(int dx, int dy) {}
    // How often the owner's place is checked while the popup is shown.
    static constexpr UINT kFollowMilliseconds = 500;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RecordOwnerPosition();
    void FollowOwner();
    // The list box's owner-draw requests, answered by the owner (in the map, so that the
    // list box takes the owner's answer).
    LRESULT Forward(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam) { return Forward(WM_DRAWITEM, wParam, lParam); }
    LRESULT OnMeasureItemMessage(WPARAM wParam, LPARAM lParam) { return Forward(WM_MEASUREITEM, wParam, lParam); }
    LRESULT OnDeleteItemMessage(WPARAM wParam, LPARAM lParam) { return Forward(WM_DELETEITEM, wParam, lParam); }
    LRESULT OnCompareItemMessage(WPARAM wParam, LPARAM lParam) { return Forward(WM_COMPAREITEM, wParam, lParam); }
    DECLARE_MESSAGE_MAP()

    CWnd* m_pOwnerWnd = nullptr;
    CPoint m_ownerPosition;
};

// The tip in the system's tool-tip colours, anchored at a screen point, below
// it or (the above flag) ending at it.
class CQuickInfoWnd : public CEditPopupWnd {
    DECLARE_DYNAMIC(CQuickInfoWnd)
public:
    void SetAnchor(int x, int y, BOOL above);
    // Sets the text, lays the tip out and shows it without activating it.
    void ShowText(const CString& text);
    CPoint GetAnchor() const { return m_anchor; }
    BOOL IsAbove() const { return m_bAbove; }
    void OnOwnerMoved(int dx, int dy) override;

protected:
    void Layout();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    CPoint m_anchor;
    BOOL m_bAbove = FALSE;
};

// The list box of the member list: a click selects without taking the focus or the mouse.
class CMemberListBox : public CListBox {
    DECLARE_DYNAMIC(CMemberListBox)
public:
    CMemberListBox() = default;
    // The line under a client point; -1 when none.
    int LineAt(CPoint point) const;

protected:
    int OnMouseActivate(CWnd* topLevel, UINT hit, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
