/*
 * Keeps a report list editable cell by cell. A click on a selected row, or any caller of
 * EditSubItem, gets a CCellEdit laid over the cell, and the text is stored in the list when the
 * end-of-edit notification arrives. An open editor is found by its control id and is ended by
 * giving the focus back to the list, so whatever is about to move the cells does that first.
 * NextEditableCell and PrevEditableCell supply the cells to move to, and OnItemChanged spreads a
 * check change over the selected rows.
 */
#include "controls/general/EditableListCtrl.h"

#include "controls/general/CellEdit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowQueries.h"

#include <algorithm>

namespace {
// The editor's control id, as the owners' code knows it.
constexpr UINT kCellEditId = 1050;
// Columns this narrow are hidden ones: they never get an editor.
constexpr int kHiddenColumnWidth = 4;

// The check state in a state image: its index minus 1, never negative.
int CheckOf(UINT state) { return std::max(0, static_cast<int>(STATEIMAGEMASKTOINDEX(state)) - 1); }
} // namespace

BEGIN_MESSAGE_MAP(CEditableListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT_EX(LVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CEditableListCtrl::~CEditableListCtrl() { CloseEditor(); }

void CEditableListCtrl::OnDestroy()
{
    // This comes before the base handler, while the editor can still be found among the list's
    // children.
    CloseEditor();
    CListCtrl::OnDestroy();
}

void CEditableListCtrl::CloseEditor()
{
    // Its window would go with the list's, but the editor object lives on its own.
    if (auto* edit = dynamic_cast<CCellEdit*>(GetDlgItem(kCellEditId)))
        edit->DestroyWindow();
}

CCellEdit* CEditableListCtrl::EditSubItem(int row, int column)
{
    // An open editor loses the focus here and ends.
    if (CWnd::GetFocus() != this)
        SetFocus();
    // TRUE accepts a row that is only partly visible.
    if (!EnsureVisible(row, TRUE))
        return nullptr;
    if (!IsColumnEditable(column) || column < 0 || column >= GetColumnCount() ||
        GetColumnWidth(column) <= kHiddenColumnWidth)
        return nullptr;

    // The cell's start is the sum of the widths before it: with widths 50, 80 and 60, column 2
    // starts at 130. This counts on the columns being shown in index order.
    int offset = 0;
    for (int c = 0; c < column; ++c)
        offset += GetColumnWidth(c);
    const int width = GetColumnWidth(column);
    CRect rowRect;
    CRect client;
    if (!GetItemRect(row, &rowRect, LVIR_BOUNDS))
        return nullptr;
    GetClientRect(&client);
    // Only the left edge decides: a column that starts in view but runs out of it is not scrolled.
    // Scrolling moves the row's left edge, so the bounds must be read again afterwards.
    if (rowRect.left + offset < client.left || rowRect.left + offset > client.right) {
        ScrollColumnIntoView(row, offset);
        GetItemRect(row, &rowRect, LVIR_BOUNDS);
    }

    CRect rect(rowRect.left + offset + 4, rowRect.top, 0, rowRect.bottom);
    // A column starting at 100 and 80 wide gives an editor from 104 to 181, cut at the client
    // area's right edge.
    rect.right = std::min(rect.left + width - 3, static_cast<int>(client.right));
    CRect label;
    // The label part leaves out the icon and the check box, so the editor of column 0 does not
    // cover them. The right edge stays as computed above.
    if (column == 0 && GetItemRect(row, &label, LVIR_LABEL))
        rect.left = label.left;

    LVCOLUMN info;
    info.mask = LVCF_FMT;
    GetColumn(column, &info);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    switch (info.fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: style |= ES_RIGHT; break;
    case LVCFMT_CENTER: style |= ES_CENTER; break;
    default: style |= ES_LEFT; break;
    }

    auto* edit = new CCellEdit(row, column, GetItemText(row, column));
    // Both fields are set before Create, because the editor can already receive messages while its
    // window is being made.
    edit->m_pList = this;
    edit->m_bNavigation = TRUE;
    if (!edit->Create(style, rect, this, kCellEditId)) {
        // Only an editor that got its window deletes itself.
        if (!edit->m_bCreated)
            delete edit;
        return nullptr;
    }
    // The window shows only once created: the focus it took then reaches it now.
    edit->SetFocus();
    return edit;
}

void CEditableListCtrl::ScrollColumnIntoView(int row, int offset)
{
    // The column's left edge goes to the client area's left edge, or as far as
    // the list scrolls; a column wider than the area shows its start.
    CRect rowRect;
    CRect client;
    GetItemRect(row, &rowRect, LVIR_BOUNDS);
    GetClientRect(&client);
    // The size is a distance, not a position: with the row's left edge at -40 and an offset of
    // 300, the list scrolls 260 pixels.
    Scroll(CSize(rowRect.left + offset - client.left, 0));
}

// In report mode the rows' full bounds are tested, so a point in any column finds its row; in
// other modes the control's own hit test answers and the column is 0.
int CEditableListCtrl::HitTestCell(CPoint point, int* column) const
{
    int hit = const_cast<CEditableListCtrl*>(this)->HitTest(point);
    if (column)
        *column = 0;
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return hit;
    const int top = GetTopIndex();
    // The page count covers whole rows only; adding it to the top row also takes in a partly shown
    // last row. In an empty list bottom is -1 and the loop does not run.
    const int bottom = std::min(top + GetCountPerPage(), GetItemCount() - 1);
    const int columns = GetColumnCount();
    for (int row = top; row <= bottom; ++row) {
        CRect bounds;
        if (!GetItemRect(row, &bounds, LVIR_BOUNDS) || !bounds.PtInRect(point))
            continue;
        int left = bounds.left;
        for (int c = 0; c < columns; ++c) {
            const int right = left + GetColumnWidth(c);
            // Both edges count, so a point on a shared border belongs to the left column: with
            // widths 50 and 80, x = 50 is column 0.
            if (point.x >= left && point.x <= right) {
                if (column)
                    *column = c;
                return row;
            }
            left = right;
        }
        // The point is in the row but to the right of its last column.
        return -1;
    }
    return -1;
}

// A column that is not listed counts as editable even if it does not exist, so the range is for
// the caller to check.
BOOL CEditableListCtrl::IsColumnEditable(int column) const
{
    return std::find(m_readOnlyColumns.begin(), m_readOnlyColumns.end(), static_cast<short>(column)) ==
           m_readOnlyColumns.end();
}

// With three columns of which column 1 is read-only, (0, 0) leads to (0, 2), and that to (1, 0).
// When -1 is returned, `column` has been moved past the last column and names no cell.
int CEditableListCtrl::NextEditableCell(int row, int& column) const
{
    const int columns = GetColumnCount();
    for (;;) {
        ++column;
        if (column >= columns) {
            if (row + 1 >= GetItemCount())
                return -1;
            ++row;
            column = -1;
            continue;
        }
        if (IsColumnEditable(column))
            return row;
    }
}

int CEditableListCtrl::PrevEditableCell(int row, int& column) const
{
    for (;;) {
        if (column > 0) {
            --column;
            if (IsColumnEditable(column))
                return row;
        } else {
            if (row <= 0)
                return -1;
            --row;
            // One past the last column, so that the decrement in the next round starts with the
            // last one.
            column = GetColumnCount();
        }
    }
}

int CEditableListCtrl::FindItemByData(const void* data) const
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetItemData(i) == reinterpret_cast<DWORD_PTR>(data))
            return i;
    return -1;
}

int CEditableListCtrl::CountChecked() const
{
    int checked = 0;
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetCheck(i) > 0)
            ++checked;
    return checked;
}

void CEditableListCtrl::OnBeginLabelEdit(NMHDR* hdr, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(hdr);
    *result = IsColumnEditable(info->item.iSubItem) ? 0 : 1;
}

BOOL CEditableListCtrl::OnEndLabelEdit(NMHDR* hdr, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(hdr);
    // A null text means that the edit was cancelled; the cell then keeps what it has.
    if (info->item.pszText)
        SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
    *result = 0;
    // FALSE passes the notification on to the parent, which finds the new text already in the
    // list.
    return FALSE;
}

BOOL CEditableListCtrl::OnItemChanged(NMHDR* hdr, LRESULT* result)
{
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    *result = 0;
    // This takes precedence over m_bCheckSelection: the parent gets everything and no check is
    // spread.
    if (m_bNotifyParent)
        return FALSE;
    // The parent hears only of check changes, and once per click: not of the
    // rows this list changes after it.
    if (!m_bCheckSelection || m_bPropagating)
        return TRUE;
    // State image 1 (unchecked) gives 0 and image 2 (checked) gives 1, so 1 to 2 is a change. A
    // row getting its first image, 0 to 1, gives 0 both times and is not.
    if ((nm->uOldState == 0 && nm->uNewState == 0) || CheckOf(nm->uOldState) == CheckOf(nm->uNewState))
        return TRUE;
    if (GetItemState(nm->iItem, LVIS_SELECTED) & LVIS_SELECTED) {
        // Each SetCheck below sends this same notification again before it returns; the flag makes
        // those nested calls stop at the top.
        m_bPropagating = TRUE;
        const BOOL check = CheckOf(nm->uNewState) != 0;
        POSITION pos = GetFirstSelectedItemPosition();
        while (pos) {
            const int row = GetNextSelectedItem(pos);
            if (row != nm->iItem)
                SetCheck(row, check);
        }
        m_bPropagating = FALSE;
    }
    return FALSE;
}

void CEditableListCtrl::OnRClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (!m_nMenuId)
        return;
    // The menu needs screen coordinates and the hit test client ones, so both points are kept.
    CPoint cursor;
    GetCursorPos(&cursor);
    CPoint point = cursor;
    ScreenToClient(&point);
    // Stored before the menu opens, so that a command chosen from it finds the row.
    m_nClickedItem = HitTest(point);
    if (m_nClickedItem < 0 && m_bMenuOnItemsOnly)
        return;
    CMenu menu;
    if (!menu.LoadMenu(m_nMenuId))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTBUTTON, cursor.x, cursor.y, m_pMenuTarget ? m_pMenuTarget : GetParent());
    menu.DestroyMenu();
}

void CEditableListCtrl::OnHScroll(UINT, UINT, CScrollBar*)
{
    // The editor stays where it is: it ends before the cells move.
    SetFocus();
    Default();
}

void CEditableListCtrl::OnVScroll(UINT, UINT, CScrollBar*)
{
    SetFocus();
    Default();
}

void CEditableListCtrl::OnLButtonDown(UINT, CPoint point)
{
    int column = 0;
    const int row = HitTestCell(point, &column);
    if (row < 0) {
        Default();
        return;
    }
    // This must be read before Default, which selects the clicked row: the first click thus only
    // selects, and a later one opens the editor.
    const bool wasSelected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    Default();
    if (wasSelected && (GetStyle() & LVS_EDITLABELS))
        EditSubItem(row, column);
}
