#pragma once
// CListCtrl: the "SysListView32" window class. Items have a label (column 0),
// subitem texts, item data, an image index and states (selected, focused,
// check box), label editing and sorting with the program's comparison. The
// report view (LVS_REPORT) shows them as rows under a header of columns with
// their small images; the icon views (LVS_ICON with the normal images,
// LVS_SMALLICON with the small ones) place each item where the program wants
// it; the list view (LVS_LIST) runs the items down columns.

#include "platform/ui/CommCtrl.h"

class CEdit;

class CListCtrl : public CWnd {
    DECLARE_DYNCREATE(CListCtrl)
public:
    CListCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    // --- Columns ---------------------------------------------------------------
    int InsertColumn(int column, const LVCOLUMN* info);
    // `width` -1 leaves the default width; `subItem` -1 takes the column's index.
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    BOOL GetColumn(int column, LVCOLUMN* info) const;
    BOOL SetColumn(int column, const LVCOLUMN* info);
    int GetColumnWidth(int column) const;
    // LVSCW_AUTOSIZE: the widest text; LVSCW_AUTOSIZE_USEHEADER: the heading too.
    BOOL SetColumnWidth(int column, int width);
    BOOL GetColumnOrderArray(int* order, int count = -1) const;
    BOOL SetColumnOrderArray(int count, const int* order);
    // The number of columns (the header's item count).
    int GetColumnCount() const;

    // --- Items -------------------------------------------------------------------
    int InsertItem(const LVITEM* item);
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, LPCTSTR text, int image);
    int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemCount(int count);

    BOOL GetItem(LVITEM* item) const;
    BOOL SetItem(const LVITEM* item);
    BOOL SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM param);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPTSTR buffer, int size) const;
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    UINT GetItemState(int index, UINT mask) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, LVITEM* item);
    // Check boxes (LVS_EX_CHECKBOXES): state image 2 is checked, 1 unchecked.
    BOOL GetCheck(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);

    // --- Selection and searching -------------------------------------------------
    int GetNextItem(int start, int flags) const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int index);
    int FindItem(LVFINDINFO* find, int start = -1) const;

    // --- Geometry ------------------------------------------------------------------
    // In client coordinates; `code` LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or LVIR_SELECTBOUNDS.
    BOOL GetItemRect(int index, RECT* rect, UINT code) const;
    BOOL GetSubItemRect(int index, int subItem, int code, RECT* rect) const;
    int HitTest(LVHITTESTINFO* info) const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* info);
    BOOL EnsureVisible(int index, BOOL partialOK);
    BOOL Scroll(CSize size);
    BOOL RedrawItems(int first, int last);
    BOOL Update(int index);
    // The icon views: every item back into the grid, in the order of the items.
    BOOL Arrange(UINT code);
    // The top-left corner of the item in client coordinates; only the icon views move items.
    BOOL GetItemPosition(int index, POINT* point) const;
    BOOL SetItemPosition(int index, POINT point);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int GetStringWidth(LPCTSTR text) const;

    // --- Styles, colours, images ---------------------------------------------------
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD exStyle);
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF color);
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF color);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF color);
    // `which` LVSIL_NORMAL (icon view) or LVSIL_SMALL (other views). The list
    // keeps the handle and never destroys it; a list destroyed meanwhile is not drawn.
    CImageList* GetImageList(int which) const;
    CImageList* SetImageList(CImageList* imageList, int which);

    // --- Sorting and label editing -------------------------------------------------
    // `compare` receives the item data of two items (LVM_SORTITEMS).
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
    // `compare` receives the indexes of two items (LVM_SORTITEMSEX).
    BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data);
    CEdit* EditLabel(int index);
    CEdit* GetEditControl() const;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

namespace ctl {
// The widget of a "SysListView32" window and its message handling (see ctl::TreeViewProc).
QWidget* CreateListViewWidget(const CREATESTRUCT& cs, QWidget* parent);
LRESULT ListViewProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
} // namespace ctl
