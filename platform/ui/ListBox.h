#pragma once
// CListBox: the "LISTBOX" window class — single, multiple (LBS_MULTIPLESEL)
// and extended (LBS_EXTENDEDSEL) selection, item data, sorted boxes, and
// owner-drawn boxes whose items are the item data, ordered by CompareItem.
// LBS_MULTICOLUMN boxes flow their items down each column, then into the
// next one to the right, and scroll sideways. Notifications (LBN_SELCHANGE, LBN_DBLCLK) need LBS_NOTIFY and report the
// user's actions only.

#include "platform/ui/ControlDefs.h"

class CListBox : public CWnd, public IListItems {
    DECLARE_DYNCREATE(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCount() const override;
    int GetCurSel() const;
    int SetCurSel(int select) override;
    int GetSel(int index) const;
    // Multiple-selection boxes only; index -1 for every item.
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, int* items) const;

    int GetText(int index, LPTSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const override;
    int SetItemData(int index, DWORD_PTR data) override;
    void* GetItemDataPtr(int index) const override;
    int SetItemDataPtr(int index, void* data) override;

    // For owner-drawn boxes without LBS_HASSTRINGS, `item` is the item data.
    int AddString(LPCTSTR item) override;
    int InsertString(int index, LPCTSTR item);
    int DeleteString(UINT index);
    void ResetContent() override;
    int FindString(int startAfter, LPCTSTR item) const;
    int FindStringExact(int startAfter, LPCTSTR item) const;
    int SelectString(int startAfter, LPCTSTR item);

    int GetTopIndex() const;
    int SetTopIndex(int index);
    // Tab stops in dialog units (a quarter of the average character width).
    BOOL SetTabStops();
    BOOL SetTabStops(const int& eachStop);
    BOOL SetTabStops(int count, const int* stops);
    void SetHorizontalExtent(int extent);
    // Multi-column boxes: the width of every column, in pixels.
    void SetColumnWidth(int width);
    int GetItemHeight(int index) const;
    int SetItemHeight(int index, UINT height);
    // The item's rectangle in client coordinates, shown or scrolled out.
    int GetItemRect(int index, RECT* rect) const;

    // Owner-drawn boxes: the owner's default handling of the owner-draw
    // messages comes here.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem) {}
    // -1, 0 or 1 as item 1 sorts before, with or after item 2.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT compareItem) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT deleteItem) {}

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void ConnectWidget() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL HasStrings() const;
    LPARAM ItemParam(LPCTSTR item, CString& bytes) const;
    int InsertAt(int index, LPARAM item);
    void SendDeleteItem(int index);
};
