#pragma once
// CTabCtrl: the "SysTabControl32" window class — a row of tabs above a page
// area. The control does not own the pages: its parent shows the page of the
// selected tab when it is told of the change (TCN_SELCHANGING, which may
// refuse, then TCN_SELCHANGE). The TCS_ styles (bottom, right, vertical,
// multi-line, buttons) are kept as given and shown as far as Qt's tab bar can.

#include "platform/ui/CommCtrl.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNCREATE(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetItemCount() const;
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, TCITEM* item);
    LONG InsertItem(int index, TCITEM* item);
    LONG InsertItem(int index, LPCTSTR text);
    LONG InsertItem(int index, LPCTSTR text, int image);
    LONG InsertItem(UINT mask, int index, LPCTSTR text, int image, LPARAM param);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    DWORD GetItemState(int index, DWORD mask) const;
    BOOL SetItemState(int index, DWORD mask, DWORD state);
    BOOL SetItemExtra(int bytes);

    // The selected tab, -1 for none. SetCurSel sends no notification and
    // answers the previous selection; SetCurFocus selects as a click would.
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetCurFocus() const;
    void SetCurFocus(int index);
    void DeselectAll(BOOL excludeFocus);
    BOOL HighlightItem(int index, BOOL highlight = TRUE);

    // Geometry in client coordinates. AdjustRect(FALSE) turns the window's
    // rectangle into the page area, AdjustRect(TRUE) the page area into the window's.
    BOOL GetItemRect(int index, RECT* rect) const;
    int HitTest(TCHITTESTINFO* info) const;
    void AdjustRect(BOOL larger, RECT* rect);
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);
    int SetMinTabWidth(int width);
    int GetRowCount() const;

    // The list is kept for the program (tabs show their text only); the control only borrows it.
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* imageList);
    void RemoveImage(int image);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
