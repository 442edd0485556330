/*
 * Gives a tree control columns, multiple selection, linked check boxes and branch dragging. The
 * tree's own labels stay empty: each item's data points to a CTreeListItem record that holds all
 * column texts in one string, and DrawColumns paints them once the tree has finished its own
 * painting. This class owns the records, creating one with each item and freeing it before the
 * tree drops the item. Mouse and key handlers change the TVIS_SELECTED states, with m_hAnchor as
 * the fixed end of a range. Moving a branch means copying it and deleting the original, so item
 * handles do not survive a move.
 */
#include "controls/general/TreeListCtrl.h"

#include "controls/general/TreeListWnd.h"
#include "platform/draw/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr UINT kVkUp = 0x26;
constexpr UINT kVkDown = 0x28;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number that starts at the first digit of the text ("" without one), and the text before it.
void SplitNumber(const CString& text, CString& prefix, CString& number)
{
    const std::string& bytes = text.Bytes();
    size_t first = 0;
    while (first < bytes.size() && !IsDigit(bytes[first]))
        ++first;
    size_t end = first;
    while (end < bytes.size() && IsDigit(bytes[end]))
        ++end;
    // "Item 12b7" gives the prefix "Item " and the number "12"; the rest, "b7", is dropped, which
    // is why CompareTexts falls back to the whole texts when the numbers are equal.
    prefix = CString::FromAnsi(std::string_view(bytes).substr(0, first));
    number = CString::FromAnsi(std::string_view(bytes).substr(first, end - first));
}

// Compares two runs of digits by their value, however long they are.
int CompareNumbers(const CString& a, const CString& b)
{
    // Leading zeros are removed, so "007" becomes "7", and "000" becomes empty and equals a
    // missing number.
    auto significant = [](const std::string& s) {
        const size_t nonZero = s.find_first_not_of('0');
        return nonZero == std::string::npos ? std::string() : s.substr(nonZero);
    };
    const std::string x = significant(a.Bytes()), y = significant(b.Bytes());
    // Without leading zeros the longer run is the larger number, as with "100" and "99"; for equal
    // lengths the character order is the numeric order. Nothing is converted, so nothing can
    // overflow.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Keeps the result within -1 to 1, so that CompareTexts can negate it for a descending sort
// without overflow.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

} // namespace

// ---------------------------------------------------------------------------
// CTreeListItem

CString CTreeListItem::GetColumnText(int column) const
{
    // Each turn skips one separator. For "a", a separator and "b", column 1 starts after the
    // separator and yields "b", while column 2 finds no second separator and returns an empty
    // text.
    int start = 0;
    for (int i = 0; i < column; ++i) {
        const int separator = m_strText.Find(kSeparator, start);
        if (separator < 0)
            return CString();
        start = separator + 1;
    }
    const int end = m_strText.Find(kSeparator, start);
    return end < 0 ? m_strText.Mid(start) : m_strText.Mid(start, end - start);
}

void CTreeListItem::SetColumnText(int column, const CString& text)
{
    // Missing columns are created empty on the way: setting column 2 of a record that holds only
    // "a" first appends two separators.
    int start = 0;
    for (int i = 0; i < column; ++i) {
        const int separator = m_strText.Find(kSeparator, start);
        if (separator < 0) {
            m_strText += kSeparator;
            start = m_strText.GetLength();
        } else {
            start = separator + 1;
        }
    }
    const int end = m_strText.Find(kSeparator, start);
    // Replaces the text up to the next separator and keeps the later columns. A separator inside
    // `text` would push those columns one place to the right.
    m_strText = m_strText.Left(start) + text + (end < 0 ? CString() : m_strText.Mid(end));
}

// ---------------------------------------------------------------------------
// CTreeListCtrl

BEGIN_MESSAGE_MAP(CTreeListCtrl, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAG, OnBeginDrag)
END_MESSAGE_MAP()

CTreeListCtrl::CTreeListCtrl() : m_nArrowCursor(IDC_ARROW), m_nNoDropCursor(IDC_NO)
{
    // The default accepts every drop and leaves the target and the insertion place untouched, so
    // the branch becomes the last child of the item under the pointer.
    m_acceptDrop = [](CTreeListCtrl&, HTREEITEM, HTREEITEM&, HTREEITEM&, BOOL) { return TRUE; };
}

CTreeListCtrl::~CTreeListCtrl()
{
    // A tree destroyed without its window's WM_DESTROY still frees its records.
    if (GetSafeHwnd())
        FreeRecords(TVI_ROOT);
}

// Picks the parent's parent when there is one, else the parent, and keeps the answer in m_pNotify,
// so a later change of parents is not noticed once a window has been found.
CWnd* CTreeListCtrl::NotifyWindow()
{
    if (!m_pNotify) {
        CWnd* owner = GetParent();
        m_pNotify = owner && owner->GetParent() ? owner->GetParent() : owner;
    }
    return m_pNotify;
}

void CTreeListCtrl::UpdateOwnerLayout()
{
    // With a parent of another class there is no scroll bar to update and the call does nothing.
    if (auto* owner = dynamic_cast<CTreeListWnd*>(GetParent()))
        owner->UpdateScrollBar();
}

// --- Columns -------------------------------------------------------------------

int CTreeListCtrl::InsertColumn(int index, LPCTSTR title, int align, int width)
{
    CString text = ctl::TextArg(title);
    // The header item takes a writable pointer, so the title is copied into a local buffer that
    // lives until InsertItem has returned.
    std::string buffer = text.Bytes();
    HDITEM item;
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = buffer.data();
    item.fmt = HDF_STRING | (align == 1 ? HDF_RIGHT : align == 2 ? HDF_CENTER : HDF_LEFT);
    // A width of -1 leaves HDI_WIDTH out of the mask, so the header decides the width.
    if (width != -1) {
        item.mask |= HDI_WIDTH;
        item.cxy = width;
    }
    const int at = m_header.InsertItem(index, &item);
    if (at < 0)
        return at;
    // The old count tells whether this is the first column, which alone gets the sort image;
    // RecalcTotalWidth then sets the count from the header itself.
    if (m_nColumns++ == 0)
        m_header.SetSortImage(at, 0);
    RecalcTotalWidth();
    UpdateOwnerLayout();
    return at;
}

int CTreeListCtrl::GetColumnWidth(int column) const
{
    HDITEM item;
    item.mask = HDI_WIDTH;
    return m_header.GetSafeHwnd() && m_header.GetItem(column, &item) ? item.cxy : 0;
}

// Uses the same codes as InsertColumn: 0 left, 1 right, 2 centred. A missing column or header
// counts as left.
int CTreeListCtrl::GetColumnAlign(int column) const
{
    HDITEM item;
    item.mask = HDI_FORMAT;
    if (!m_header.GetSafeHwnd() || !m_header.GetItem(column, &item))
        return 0;
    switch (item.fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: return 1;
    case HDF_CENTER: return 2;
    default: return 0;
    }
}

// Reads both the column count and the summed width from the header. DrawColumns relies on the two
// values, so this must run after a change to the columns.
void CTreeListCtrl::RecalcTotalWidth()
{
    m_nTotalWidth = 0;
    const int count = m_header.GetSafeHwnd() ? m_header.GetItemCount() : 0;
    m_nColumns = count;
    for (int i = 0; i < count; ++i)
        m_nTotalWidth += GetColumnWidth(i);
}

// --- Items ---------------------------------------------------------------------

CTreeListItem* CTreeListCtrl::NewRecord(LPCTSTR text)
{
    // The record belongs to no item yet: the caller must attach it, or delete it and lower
    // m_nItems again.
    auto* record = new CTreeListItem;
    record->m_crText = GetSysColor(COLOR_WINDOWTEXT);
    record->SetColumnText(0, ctl::TextArg(text));
    ++m_nItems;
    return record;
}

HTREEITEM CTreeListCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM insertAfter)
{
    CTreeListItem* record = NewRecord(text);
    UpdateOwnerLayout();
    // The tree gets an empty text and the record's address as item data; the visible text lives in
    // the record alone.
    HTREEITEM item = CTreeCtrl::InsertItem(TVIF_TEXT | TVIF_PARAM, "", 0, 0, 0, 0, reinterpret_cast<LPARAM>(record),
                                           parent, insertAfter);
    // After a refused insertion no item refers to the record, so it is freed here and the count is
    // put back.
    if (!item) {
        delete record;
        --m_nItems;
    }
    return item;
}

HTREEITEM CTreeListCtrl::InsertItemWithImage(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                             HTREEITEM insertAfter)
{
    CTreeListItem* record = NewRecord(text);
    UpdateOwnerLayout();
    HTREEITEM item = CTreeCtrl::InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, "", image,
                                           selectedImage, 0, 0, reinterpret_cast<LPARAM>(record), parent, insertAfter);
    if (!item) {
        delete record;
        --m_nItems;
    }
    return item;
}

CTreeListItem* CTreeListCtrl::GetRecord(HTREEITEM item) const
{
    // Gives null for a null item and for one whose record FreeRecords has already released, so
    // callers test the result before using it.
    return item ? reinterpret_cast<CTreeListItem*>(GetItemData(item)) : nullptr;
}

BOOL CTreeListCtrl::SetItemText(HTREEITEM item, int column, LPCTSTR text)
{
    CTreeListItem* record = GetRecord(item);
    if (!record)
        return FALSE;
    record->SetColumnText(column, ctl::TextArg(text));
    // The tree knows nothing of the record's texts, so it would not repaint by itself.
    Invalidate();
    return TRUE;
}

CString CTreeListCtrl::GetItemText(HTREEITEM item, int column) const
{
    const CTreeListItem* record = GetRecord(item);
    return record ? record->GetColumnText(column) : CString();
}

BOOL CTreeListCtrl::SetItemColor(HTREEITEM item, COLORREF colour, BOOL redraw)
{
    CTreeListItem* record = GetRecord(item);
    if (!record)
        return FALSE;
    record->m_crText = colour;
    // With `redraw` FALSE a caller can colour many items and repaint once at the end.
    if (redraw)
        Invalidate();
    return TRUE;
}

BOOL CTreeListCtrl::SetItemBold(HTREEITEM item, BOOL bold, BOOL redraw)
{
    CTreeListItem* record = GetRecord(item);
    if (!record)
        return FALSE;
    record->m_bBold = bold;
    if (redraw)
        Invalidate();
    return TRUE;
}

// Stores just the pointer. CopyItem copies it with the rest of the record, so an object stays
// reachable after its item has been moved to a new handle.
void CTreeListCtrl::SetItemObject(HTREEITEM item, void* object)
{
    if (CTreeListItem* record = GetRecord(item))
        record->m_pObject = object;
}

void* CTreeListCtrl::GetItemObject(HTREEITEM item) const
{
    const CTreeListItem* record = GetRecord(item);
    return record ? record->m_pObject : nullptr;
}

int CTreeListCtrl::CompareTexts(const CString& a, const CString& b, BOOL ascending)
{
    CString prefixA, numberA, prefixB, numberB;
    SplitNumber(a, prefixA, numberA);
    SplitNumber(b, prefixB, numberB);
    int result;
    // "File 9" sorts before "File 10", because the prefixes match and 9 is less than 10. The
    // prefixes must match in case too; otherwise, or when the values are equal as in "File 07" and
    // "File 7", the whole texts are compared without regard to case.
    if ((!numberA.IsEmpty() || !numberB.IsEmpty()) && prefixA.Compare(prefixB) == 0 &&
        CompareNumbers(numberA, numberB) != 0)
        result = CompareNumbers(numberA, numberB);
    else
        result = Sign(a.CompareNoCase(b));
    return ascending ? result : -result;
}

int CTreeListCtrl::CompareItems(LPARAM record1, LPARAM record2, LPARAM params)
{
    // The tree passes the item data of two items, which are their records, and the address of the
    // SortParams that SortChildren filled in.
    const auto* sort = reinterpret_cast<const SortParams*>(params);
    const auto* a = reinterpret_cast<const CTreeListItem*>(record1);
    const auto* b = reinterpret_cast<const CTreeListItem*>(record2);
    return CompareTexts(a ? a->GetColumnText(sort->column) : CString(), b ? b->GetColumnText(sort->column) : CString(),
                        sort->ascending);
}

BOOL CTreeListCtrl::SortChildren(int column, BOOL ascending, HTREEITEM parent)
{
    // A local is enough, since SortChildrenCB finishes sorting before it returns. Only the direct
    // children of `parent` are reordered; deeper levels keep their order.
    SortParams params{column, ascending};
    TVSORTCB sort;
    sort.hParent = parent;
    sort.lpfnCompare = &CTreeListCtrl::CompareItems;
    sort.lParam = reinterpret_cast<LPARAM>(&params);
    return SortChildrenCB(&sort);
}

void CTreeListCtrl::FreeRecords(HTREEITEM item)
{
    // Frees the records below the item first, then its own. TVI_ROOT is no real item and has no
    // record, so only its children are handled. The tree items themselves remain until the caller
    // removes them.
    HTREEITEM child = item == TVI_ROOT ? GetRootItem() : GetChildItem(item);
    for (; child; child = GetNextSiblingItem(child))
        FreeRecords(child);
    if (item == TVI_ROOT)
        return;
    if (CTreeListItem* record = GetRecord(item)) {
        // The item outlives its record for a while; with its data cleared, GetRecord returns null
        // and painting skips the item instead of using freed memory.
        SetItemData(item, 0);
        delete record;
        --m_nItems;
    }
}

BOOL CTreeListCtrl::DeleteItem(HTREEITEM item)
{
    if (!item)
        return FALSE;
    // An anchor inside the branch, or the item itself, would be left pointing to a deleted item.
    // This is tested before the deletion, while the parents can still be followed.
    if (m_hAnchor && IsInBranch(m_hAnchor, item))
        m_hAnchor = nullptr;
    // Must come before the base call, after which the branch can no longer be walked to find its
    // records.
    FreeRecords(item);
    return CTreeCtrl::DeleteItem(item);
}

BOOL CTreeListCtrl::DeleteAllItems()
{
    CWaitCursor wait;
    // With redrawing off, the items are not painted between the loss of their records and their
    // own removal.
    SetRedraw(FALSE);
    FreeRecords(TVI_ROOT);
    m_hAnchor = nullptr;
    const BOOL deleted = CTreeCtrl::DeleteAllItems();
    SetRedraw(TRUE);
    Invalidate();
    return deleted;
}

HTREEITEM CTreeListCtrl::CopyItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    const CTreeListItem* source = GetRecord(item);
    if (!item)
        return nullptr;
    TVITEM tv;
    tv.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    tv.hItem = item;
    // Only the overlay and state images, which include the check mark, are carried over; the copy
    // does not take over the selected or expanded state.
    tv.stateMask = TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK;
    GetItem(&tv);
    HTREEITEM copy = InsertItemWithImage("", tv.iImage, tv.iSelectedImage, newParent, insertAfter);
    if (!copy)
        return nullptr;
    if (source) {
        // The new item already has a record of its own, so the contents are copied, not the
        // pointer, and each record keeps a single owner.
        CTreeListItem* record = GetRecord(copy);
        *record = *source;
    }
    SetItemState(copy, tv.state & (TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK), TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK);
    return copy;
}

HTREEITEM CTreeListCtrl::CopyBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    // A branch copied into itself would never end.
    if (!item || IsInBranch(newParent, item))
        return nullptr;
    HTREEITEM copy = CopyItem(item, newParent, insertAfter);
    if (!copy)
        return nullptr;
    // Children are appended with TVI_LAST in their present order, so the copy keeps the order of
    // the original at every level.
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        CopyBranch(child, copy, TVI_LAST);
    return copy;
}

HTREEITEM CTreeListCtrl::MoveBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    HTREEITEM copy = CopyBranch(item, newParent, insertAfter);
    // The original goes only after a copy was made, so a refused move leaves it in place. Callers
    // must continue with the returned handle, as those of the old branch are no longer valid.
    if (copy)
        DeleteItem(item);
    return copy;
}

HTREEITEM CTreeListCtrl::GetNextItemInOrder(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    // Visits a parent before its children, collapsed branches included. For A with children B and
    // C, followed by D, the order is A, B, C, D: from C the loop climbs to A and takes its next
    // sibling.
    if (HTREEITEM child = GetChildItem(item))
        return child;
    for (HTREEITEM up = item; up; up = GetParentItem(up))
        if (HTREEITEM next = GetNextSiblingItem(up))
            return next;
    return nullptr;
}

HTREEITEM CTreeListCtrl::GetFirstChecked() const
{
    for (HTREEITEM item = GetRootItem(); item; item = GetNextItemInOrder(item))
        if (GetCheck(item))
            return item;
    return nullptr;
}

HTREEITEM CTreeListCtrl::GetNextChecked(HTREEITEM item) const
{
    // Starts after `item`, so repeated calls that begin with the result of GetFirstChecked go on
    // through the tree.
    for (item = GetNextItemInOrder(item); item; item = GetNextItemInOrder(item))
        if (GetCheck(item))
            return item;
    return nullptr;
}

BOOL CTreeListCtrl::IsInBranch(HTREEITEM item, HTREEITEM ancestor) const
{
    // An item counts as part of its own branch, but the root is not accepted as an ancestor.
    // Climbing also stops at TVI_ROOT, so CopyBranch can take the root as the new parent.
    if (!ancestor || ancestor == TVI_ROOT)
        return FALSE;
    for (HTREEITEM up = item; up && up != TVI_ROOT; up = GetParentItem(up))
        if (up == ancestor)
            return TRUE;
    return FALSE;
}

// --- Checks --------------------------------------------------------------------

void CTreeListCtrl::UpdateParents(HTREEITEM item, BOOL checked)
{
    // A check is passed to every ancestor, while clearing stops at the first parent that still has
    // a checked child. The item's own state must be set beforehand, because the children's states
    // are read here.
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent)) {
        if (!checked) {
            // A parent with another checked child stays checked, and so do its own parents.
            for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child))
                if (GetCheck(child))
                    return;
        }
        SetCheck(parent, checked);
    }
}

void CTreeListCtrl::CheckDescendants(HTREEITEM item, BOOL checked)
{
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        SetCheck(child, checked);
        CheckDescendants(child, checked);
    }
}

void CTreeListCtrl::SetCheckAndPropagate(HTREEITEM item, BOOL check)
{
    // The item and its branch are set before the parents, since UpdateParents looks at them.
    // Without m_bPropagateChecks the children keep their checks, but the parents still follow.
    SetCheck(item, check);
    if (m_bPropagateChecks)
        CheckDescendants(item, check);
    UpdateParents(item, check);
}

// --- Selection -----------------------------------------------------------------

void CTreeListCtrl::ClearSelection()
{
    // Walks collapsed branches too, so no selected state stays behind out of sight.
    for (HTREEITEM item = GetRootItem(); item; item = GetNextItemInOrder(item))
        if (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED)
            SetItemState(item, 0, TVIS_SELECTED);
}

void CTreeListCtrl::SelectRange(HTREEITEM from, HTREEITEM to)
{
    ClearSelection();
    // The range runs in display order, whichever end comes first.
    bool inside = false;
    // With A to D displayed, a range from D to B starts at B, the first end met, and stops at D.
    // Children of collapsed items are not visited and stay unselected.
    for (HTREEITEM item = GetRootItem(); item; item = GetNextVisibleItem(item)) {
        const bool end = item == from || item == to;
        if (!inside && !end)
            continue;
        SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
        if (end && (inside || from == to))
            break;
        inside = true;
    }
}

// --- Mouse and keys --------------------------------------------------------------

void CTreeListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // First the clicked item changes the selection and the checks, then the expand button is
    // tested, and the tree's own handling runs only if neither claimed the click. Otherwise it
    // could undo a multiple selection or toggle a check box a second time.
    m_bSwallowRelease = FALSE;
    UINT hit = 0;
    HTREEITEM item = HitTest(point, &hit);
    bool handled = false;
    constexpr UINT kOnItem = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT | TVHT_ONITEMSTATEICON;
    const bool onCheckBox = (hit & TVHT_ONITEMSTATEICON) != 0;
    if (item && (hit & kOnItem)) {
        const bool selected = (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
        if (!m_bMultipleSelection) {
            SelectItem(item);
            handled = onCheckBox;
        } else if (onCheckBox) {
            // A check box clicked on a selected item keeps the whole selection, so that all
            // selected items change together; on an unselected item the selection is first reduced
            // to that one.
            if (!selected) {
                ClearSelection();
                SelectItem(item);
                SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
            }
            handled = true;
        } else if (flags & MK_CONTROL) {
            // SelectItem moves the caret and changes the selected state of both the old and the
            // new item, so the states are read beforehand and put back afterwards.
            HTREEITEM caret = GetSelectedItem();
            const BOOL caretSelected = caret ? (GetItemState(caret, TVIS_SELECTED) & TVIS_SELECTED) : FALSE;
            SelectItem(item);
            SetItemState(item, selected ? 0 : TVIS_SELECTED, TVIS_SELECTED);
            // The item left by the caret keeps the state it had.
            if (caret && caret != item)
                SetItemState(caret, caretSelected ? TVIS_SELECTED : 0, TVIS_SELECTED);
            m_hAnchor = nullptr;
            handled = true;
        } else if (flags & MK_SHIFT) {
            // The anchor stays put between Shift clicks: after a plain click on B, Shift and D
            // select B to D, and then Shift and A select A to B.
            HTREEITEM anchor = m_hAnchor ? m_hAnchor : GetSelectedItem();
            if (!anchor)
                anchor = item;
            m_hAnchor = anchor;
            SelectItem(item);
            SelectRange(anchor, item);
            handled = true;
        } else {
            // `handled` stays false, so the tree also processes the plain click itself and can
            // detect the start of a drag.
            ClearSelection();
            SelectItem(item);
            m_hAnchor = nullptr;
        }
        if (onCheckBox) {
            // Every selected item takes the state opposite to the clicked one's.
            const BOOL check = !GetCheck(item);
            // `check` was fixed before the loop, because propagation from another selected item
            // may change the clicked one. The clicked item is set last, so it ends in the wanted
            // state.
            for (HTREEITEM other = GetRootItem(); other; other = GetNextItemInOrder(other))
                if (other != item && (GetItemState(other, TVIS_SELECTED) & TVIS_SELECTED))
                    SetCheckAndPropagate(other, check);
            SetCheckAndPropagate(item, check);
            // The tree did not get the press, so OnLButtonUp keeps the matching release from it.
            m_bSwallowRelease = TRUE;
        }
    }
    // The expand button lies left of the first column's right edge, where the columns move with the offset.
    CPoint test = point;
    // The point is moved back by the same offset the painting uses. With an offset of -50 and a
    // first column 200 wide, a click at 30 is below 150 and is tested at 80.
    if (point.x < GetColumnWidth(0) + m_nOffset)
        test.x -= m_nOffset;
    UINT buttonHit = 0;
    HTREEITEM buttonItem = HitTest(test, &buttonHit);
    if (buttonItem && (buttonHit & TVHT_ONITEMBUTTON)) {
        Expand(buttonItem, TVE_TOGGLE);
        handled = true;
    }
    if (!handled)
        Default();
    // Set explicitly, since the tree's own handling, which might do it, may have been skipped.
    SetFocus();
    UpdateOwnerLayout();
    // Sent last, so the receiver finds the selection and checks already changed. The first
    // parameter carries the control's id in place of the usual key flags.
    if (CWnd* notify = NotifyWindow()) {
        CPoint p = point;
        if (point.x < GetColumnWidth(0))
            p.x -= m_nOffset;
        notify->SendMessage(WM_LBUTTONDOWN, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(p.x, p.y));
    }
}

void CTreeListCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging) {
        HTREEITEM dragged = m_hDragged;
        HTREEITEM target = m_hDropTarget;
        // The drag state is copied and cleared before the capture is released and the callback
        // runs, so that messages arriving meanwhile no longer see a drag in progress.
        m_bDragging = FALSE;
        m_hDragged = m_hDropTarget = nullptr;
        ReleaseCapture();
        SelectDropTarget(nullptr);
        SetWindowCursor(this, m_nArrowCursor);
        HTREEITEM insertAfter = TVI_LAST;
        // FALSE as the last argument marks the real drop, as against the trial calls from
        // OnMouseMove. The callback may redirect the drop through `target` and `insertAfter`.
        if (dragged && target && !IsInBranch(target, dragged) && m_acceptDrop &&
            m_acceptDrop(*this, dragged, target, insertAfter, FALSE)) {
            if (target && target != TVI_ROOT)
                Expand(target, TVE_EXPAND);
            // The callback may have moved the target into the dragged branch: nothing moves then.
            if (!IsInBranch(target, dragged))
                if (HTREEITEM moved = MoveBranch(dragged, target, insertAfter))
                    SelectItem(moved);
        }
        return;
    }
    if (m_bSwallowRelease) {
        m_bSwallowRelease = FALSE;
        return;
    }
    Default();
}

void CTreeListCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Right of the first column a double click is handed to the notified window and does not
    // expand or collapse the item.
    if (m_bDblClickInColumns && point.x > GetColumnWidth(0) + m_nOffset) {
        SetFocus();
        if (CWnd* notify = NotifyWindow())
            notify->SendMessage(WM_LBUTTONDBLCLK, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(point.x, point.y));
        return;
    }
    Default();
    UpdateOwnerLayout();
}

void CTreeListCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    // Handles the click like a left one first, so that the menu appears with the clicked item
    // already selected.
    OnLButtonDown(flags, point);
    // No left release follows a right click, so nothing is to be swallowed.
    m_bSwallowRelease = FALSE;
    if (!m_nContextMenu)
        return;
    CMenu menu;
    if (!menu.LoadMenu(m_nContextMenu))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        // The menu's commands go to the owner of the parent window, or to the parent itself when
        // it has none.
        CWnd* owner = GetParent() ? GetParent()->GetOwner() : nullptr;
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : GetParent());
    }
}

void CTreeListCtrl::StartDrag(HTREEITEM item)
{
    // Both TVN_BEGINDRAG and a plain mouse move can lead here; a drag already under way is not
    // started again.
    if (!m_bDragEnabled || m_bDragging || !item)
        return;
    m_bDragging = TRUE;
    m_hDragged = item;
    m_hDropTarget = nullptr;
    // With the capture, the release reaches OnLButtonUp even when the button is let go outside the
    // window.
    SetCapture();
    SetWindowCursor(this, m_nArrowCursor);
}

void CTreeListCtrl::OnBeginDrag(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    StartDrag(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem);
}

void CTreeListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bDragging && m_bDragOnMove && m_bDragEnabled && (flags & MK_LBUTTON)) {
        UINT hit = 0;
        HTREEITEM item = HitTest(point, &hit);
        // A fast movement may already have left the items, in which case the selected one is
        // dragged.
        StartDrag(item ? item : GetSelectedItem());
    }
    if (!m_bDragging) {
        Default();
        return;
    }
    UINT hit = 0;
    HTREEITEM target = HitTest(point, &hit);
    m_hDropTarget = target;
    SelectDropTarget(target);
    // Refusal is the starting point: the cursor changes only over an item outside the dragged
    // branch that the callback accepts.
    int cursor = m_nNoDropCursor;
    if (target && !IsInBranch(target, m_hDragged)) {
        // The callback gets copies, so a redirected target during this trial affects neither the
        // highlighted item nor the later drop.
        HTREEITEM testTarget = target;
        HTREEITEM insertAfter = TVI_LAST;
        if (m_acceptDrop && m_acceptDrop(*this, m_hDragged, testTarget, insertAfter, TRUE))
            cursor = m_nArrowCursor;
    }
    SetWindowCursor(this, cursor);
}

void CTreeListCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    if (m_bMultipleSelection) {
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (shift && (ch == kVkUp || ch == kVkDown)) {
            // The first Shift press fixes the anchor at the caret; later presses move the caret
            // and select the range anew. The tree does not see the key, as it would reduce the
            // selection to one item.
            HTREEITEM caret = GetSelectedItem();
            if (!m_hAnchor)
                m_hAnchor = caret;
            HTREEITEM next = caret ? (ch == kVkUp ? GetPrevVisibleItem(caret) : GetNextVisibleItem(caret)) : nullptr;
            if (next) {
                SelectItem(next);
                SelectRange(m_hAnchor, next);
            }
            UpdateOwnerLayout();
            return;
        }
        // Codes below 32 include Shift and Ctrl themselves, which must not clear a selection being
        // extended. The arrows and other keys from 32 up clear it before the tree moves the caret.
        if (ch >= 32) {
            m_hAnchor = nullptr;
            ClearSelection();
        }
    }
    Default();
    UpdateOwnerLayout();
}

void CTreeListCtrl::OnDestroy()
{
    // The records are reached through the items, so they are freed while the tree still has them.
    FreeRecords(TVI_ROOT);
    Default();
}

// --- Painting ----------------------------------------------------------------------

CString CTreeListCtrl::FitText(const CString& text, int width, const std::function<int(const CString&)>& measure)
{
    // Eight pixels of the width are kept free of text.
    const int room = width - 8;
    if (text.IsEmpty() || measure(text) <= room)
        return text;
    CString fitted = text;
    // Cuts from the end until the text fits, then drops one more character for the dots. At 10
    // pixels a character and a width of 68, the room is 60, so "ABCDEFGH" shrinks to "ABCDEF" and
    // becomes "ABCDE...". When nothing fits, the dots alone remain.
    while (!fitted.IsEmpty() && measure(fitted) > room)
        fitted = fitted.Left(fitted.GetLength() - 1);
    if (!fitted.IsEmpty())
        fitted = fitted.Left(fitted.GetLength() - 1);
    return fitted + "...";
}

void CTreeListCtrl::OnCustomDraw(NMHDR* hdr, LRESULT* result)
{
    auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(hdr);
    *result = CDRF_DODEFAULT;
    // The tree reports the end of its painting only if asked at the start; the columns are then
    // drawn over the finished tree.
    if (cd->dwDrawStage == CDDS_PREPAINT)
        *result = CDRF_NOTIFYPOSTPAINT;
    else if (cd->dwDrawStage == CDDS_POSTPAINT && cd->hdc)
        DrawColumns(CDC::FromHandle(cd->hdc));
}

void CTreeListCtrl::DrawColumns(CDC* dc)
{
    if (!dc)
        return;
    CRect client;
    GetClientRect(&client);
    const int firstWidth = GetColumnWidth(0);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const int saved = dc->SaveDC();
    // From here on x counts from the left edge of the first column, wherever the view is scrolled;
    // RestoreDC takes the shift back.
    dc->SetViewportOrg(m_nOffset, 0);

    // The tree's own part stays in the first column; what lies right of it is the columns'.
    dc->FillSolidRect(firstWidth, 1, std::max<int>(0, client.Width() - m_nOffset - firstWidth), client.Height(), window);
    // One more than the fully visible rows, to include a row cut off at the bottom.
    const UINT visible = GetVisibleCount() + 1;
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = GetFirstVisibleItem(); item && items.size() < visible; item = GetNextVisibleItem(item))
        items.push_back(item);
    for (HTREEITEM item : items) {
        CRect label;
        if (!GetItemRect(item, &label, TRUE))
            continue;
        // Only the area from the label rightwards is cleared, so the lines, buttons and icons
        // drawn by the tree stay. The start is capped at the first column's width for deeply
        // indented items.
        const int left = std::min<int>(label.left, firstWidth);
        dc->FillSolidRect(left, label.top, std::max(0, m_nTotalWidth - left), label.Height(), window);
    }

    LOGFONT logFont{};
    if (CFont* font = GetFont())
        font->GetLogFont(&logFont);
    else if (CFont* current = dc->GetCurrentFont())
        current->GetLogFont(&logFont);
    CFont normal, bold;
    normal.CreateFontIndirect(&logFont);
    logFont.lfWeight = 700;
    bold.CreateFontIndirect(&logFont);
    CFont* previousFont = dc->SelectObject(&normal);

    for (HTREEITEM item : items) {
        const CTreeListItem* record = GetRecord(item);
        CRect label, row;
        if (!record || !GetItemRect(item, &label, TRUE) || !GetItemRect(item, &row, FALSE))
            continue;
        const UINT state = GetItemState(item, TVIS_SELECTED | TVIS_DROPHILITED);
        // The highlight reaches from the label to the end of the last column, and is at least not
        // negative when the label starts beyond it.
        CRect itemRect(label.left, row.top, std::max<int>(label.left, m_nTotalWidth), row.bottom);
        if (state & (TVIS_SELECTED | TVIS_DROPHILITED)) {
            dc->FillSolidRect(&itemRect, GetSysColor(COLOR_HIGHLIGHT));
            dc->DrawFocusRect(&itemRect);
            dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
            dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc->SetBkMode(OPAQUE);
        } else {
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(record->m_crText);
        }
        dc->SelectObject(record->m_bBold ? &bold : &normal);
        int x = 0;
        for (int column = 0; column < m_nColumns; ++column) {
            const int width = GetColumnWidth(column);
            int colLeft = x;
            int colWidth = width;
            if (column == 0) {
                // The first column begins at the item's label, so indentation narrows it: a label
                // at 40 in a column of 200 gives a left edge of 42, a width of 158 and a cell
                // ending at 196.
                colLeft = label.left + 2;
                colWidth = firstWidth - colLeft;
            }
            // Advanced before the cell can be skipped, so that an empty cell does not shift the
            // columns after it.
            x += width;
            const CString fitted = FitText(record->GetColumnText(column), colWidth,
                                           [dc](const CString& t) { return static_cast<int>(dc->GetTextExtent(t).cx); });
            CRect cell(colLeft, row.top, colLeft + colWidth - 4, row.bottom);
            // An item indented past the first column has a negative width there; its cell is empty
            // and is skipped, while the other columns are still drawn.
            if (fitted.IsEmpty() || cell.IsRectEmpty())
                continue;
            UINT format = DT_VCENTER | DT_SINGLELINE;
            const int align = GetColumnAlign(column);
            if (align == 1)
                format |= DT_RIGHT;
            else if (align == 2)
                format |= DT_CENTER;
            dc->DrawText(fitted, &cell, format);
        }
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->SelectObject(&normal);
    }
    // Takes the local fonts out of the device context before they are destroyed at the end of the
    // method.
    dc->SelectObject(previousFont);
    dc->RestoreDC(saved);
}
