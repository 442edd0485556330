/*
 * Paints the rows from what the owner box answers for their 1-based item data, and turns keys,
 * characters and clicks into flags and calls on that box. MeasureItem sets up the divider by which
 * DrawItem, the hit test of a press and the placing of the box's editors go. Key and mouse
 * handlers set the owner's m_bNoEditor before the default handling moves the selection, because
 * the selection change reads it to decide about opening an editor. m_bJustCommitted goes the other
 * way: the box sets it after a commit, and the handlers here use it up or clear it.
 */
#include "forms/views/PropListBox.h"

#include "forms/views/PropertyBox.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowDC.h"

#include <cstring>

namespace {

BOOL g_sortProperties = FALSE;

bool IsNavigationKey(UINT key)
{
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

bool IsHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

} // namespace

BEGIN_MESSAGE_MAP(CPropListBox, CListBox)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CPropListBox::IsSorted() { return g_sortProperties; }
// Changes the switch only: rows already in a list keep their places until it is filled again, as
// the box does right after its sort command.
void CPropListBox::SetSorted(BOOL sorted) { g_sortProperties = sorted; }

int CPropListBox::GetItemHeight()
{
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    return tm.tmHeight + 2 * m_nCellMargin + 1;
}

int CPropListBox::GetListWidth()
{
    CRect client;
    GetClientRect(&client);
    return client.Width() - 4;
}

// The new value is compared with the divider in use, not with the last width, so the small steps
// of a resize add up until they count. Width 400 gives 160; at 410 the result 164 is 4 away and is
// dropped, at 415 it is 166 and is taken. Width 250 gives 100, raised to 120.
BOOL CPropListBox::UpdateDivider(int width)
{
    if (width == -1)
        width = GetListWidth();
    int divider = width * 2 / 5;
    if (divider < 120)
        divider = 120;
    const int change = divider > m_nDivider ? divider - m_nDivider : m_nDivider - divider;
    if (change < 6)
        return FALSE;
    m_nDivider = divider;
    return TRUE;
}

void CPropListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    measureItem->itemHeight = static_cast<UINT>(GetItemHeight());
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    PrepareMeasureDC(&dc);
    dc.SelectObject(old);
    // Starting from 0, the minimum of 120 is already a change of more than 6, so the call below
    // cannot be turned down.
    m_nDivider = 0;
    UpdateDivider(-1);
}

// Works on item data, the 1-based property indexes, not on row numbers. Unsorted, 3 against 7
// gives -1, so rows follow the order of the descriptors; sorted, names that differ only in case
// give 0.
int CPropListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto first = static_cast<int>(compareItem->itemData1);
    const auto second = static_cast<int>(compareItem->itemData2);
    if (g_sortProperties && m_pOwner) {
        CString a, b;
        m_pOwner->GetPropertyName(&a, first);
        m_pOwner->GetPropertyName(&b, second);
        const int order = a.CompareNoCase(b);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    // Property order; equal data count as greater, never equal.
    return first < second ? -1 : 1;
}

void CPropListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (GetCount() == 0 || !m_pOwner || drawItem->itemID == static_cast<UINT>(-1))
        return;
    const int item = static_cast<int>(drawItem->itemData);
    const BOOL edited = item == m_nEditedItem;
    // The row is painted beneath the open editor, so the editor is told to paint itself again.
    // m_nEditedItem holds item data here, and its -1 matches no property.
    if (edited)
        m_pOwner->RefreshEditor();
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const RECT r = drawItem->rcItem;
    const int d = m_nDivider;
    const RECT nameCell{r.left, r.top, d - 1, r.bottom - 1};
    RECT valueCell{d + 1, r.top, r.right, r.bottom - 1};
    const RECT valueArea{d, r.top, r.right, r.bottom};
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const BOOL entire = (drawItem->itemAction & ODA_DRAWENTIRE) != 0;
    const BOOL readOnly = !m_pOwner->IsPropertyEditable(item);

    dc->FillSolidRect(entire ? &r : &nameCell, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (!edited)
        dc->FillSolidRect(entire ? &valueArea : &valueCell, GetSysColor(readOnly ? COLOR_BTNFACE : COLOR_WINDOW));
    if (entire) {
        CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
        CPen* oldPen = dc->SelectObject(&pen);
        dc->MoveTo(r.left, r.bottom - 1);
        dc->LineTo(r.right, r.bottom - 1);
        dc->MoveTo(d - 1, r.top);
        dc->LineTo(d - 1, r.bottom);
        dc->SelectObject(oldPen);
    }
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect name(nameCell);
    name.DeflateRect(m_nCellMargin, m_nCellMargin);
    DrawName(dc, name, item, selected);
    dc->SetTextColor(GetSysColor(readOnly ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    CRect value(valueCell);
    value.DeflateRect(m_nCellMargin, m_nCellMargin);
    DrawValue(dc, value, item, selected, edited);
    if (readOnly) {
        CRect frame(valueCell);
        frame.InflateRect(1, 2);
        frame.left -= 2;
        CBrush grey(GetSysColor(COLOR_GRAYTEXT));
        dc->FrameRect(&frame, &grey);
    }
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}

void CPropListBox::DrawName(CDC* dc, RECT cell, int item, BOOL selected)
{
    cell.top += 2;
    CString name;
    m_pOwner->GetPropertyName(&name, item);
    COLORREF old = 0;
    const BOOL blue = !selected && m_pOwner->IsNameHighlighted(item);
    if (blue)
        old = dc->SetTextColor(RGB(0, 0, 255));
    dc->DrawText(name, &cell, 0);
    if (blue)
        dc->SetTextColor(old);
}

void CPropListBox::DrawValue(CDC* dc, RECT cell, int item, BOOL selected, BOOL edited)
{
    // The width answered for the swatch pushes the text right: 0 for ordinary properties, the
    // box's client width for colours, which puts the text beyond the cell. The glyph comes last,
    // to lie over the text.
    const int width = m_pOwner->DrawColourSwatch(dc, item, RECT{cell.left + 2, cell.top, cell.right, cell.bottom}, edited);
    RECT text = cell;
    text.left = cell.left + width + 2;
    m_pOwner->DrawValueText(dc, item, text, edited);
    if (selected)
        m_pOwner->DrawEditorGlyph(dc, item, cell, edited);
}

void CPropListBox::OnHScroll(UINT, UINT, CScrollBar*)
{
    SetFocus();
    if (m_pOwner)
        m_pOwner->m_bJustCommitted = FALSE;
    Default();
}

void CPropListBox::OnVScroll(UINT, UINT, CScrollBar*)
{
    // Taking the focus commits an open editor, which would otherwise stay in place while the rows
    // move under it. The commit sets m_bJustCommitted, so the flag is cleared only afterwards.
    SetFocus();
    if (m_pOwner)
        m_pOwner->m_bJustCommitted = FALSE;
    Default();
}

void CPropListBox::OnKeyDown(UINT key, UINT, UINT)
{
    if (!m_pOwner) {
        Default();
        return;
    }
    // Moving through the rows must not open an editor on each of them. Other keys open one for the
    // current row, except with Ctrl held; pressing Ctrl itself already counts as held.
    if (IsNavigationKey(key)) {
        m_pOwner->m_bNoEditor = TRUE;
    } else if (!IsHeld(VK_CONTROL)) {
        m_pOwner->ShowEditor(TRUE);
        m_pOwner->OnListKey(key);
    }
    // Tab belongs to the box (it opens the editor), not to the focus chain.
    // The list moves its selection once this returns: the key's release
    // clears the flag.
    if (key != VK_TAB)
        Default();
}

void CPropListBox::OnKeyUp(UINT key, UINT, UINT)
{
    if (m_pOwner)
        m_pOwner->m_bNoEditor = FALSE;
    // After a commit has put the focus on the list, the release of Tab lands here and would open
    // the editor again; the flag prevents that once and is then used up.
    if (m_pOwner && key == VK_TAB && !IsHeld(VK_CONTROL) && !IsHeld(VK_SHIFT)) {
        if (!m_pOwner->m_bJustCommitted)
            m_pOwner->ShowEditor(TRUE);
        m_pOwner->m_bJustCommitted = FALSE;
    }
    Default();
}

// The character of the key that opened an editor still comes to the list, having been queued
// before the focus moved; passing it on keeps it from being lost.
void CPropListBox::OnChar(UINT ch, UINT, UINT)
{
    Default();
    if (m_pOwner)
        m_pOwner->OnListChar(ch);
}

void CPropListBox::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (!m_pOwner) {
        Default();
        return;
    }
    // The press selects the row once this returns; the flag tells the
    // selection change whether to open the editor.
    const BOOL nameColumn = point.x <= m_nDivider - m_nCellMargin - 2;
    m_pOwner->m_bNoEditor = nameColumn;
    m_nPressedRow = -1;
    // Looked up before the default handling, which may move the selection: only a press on the row
    // that was already current is remembered for OnLButtonUp.
    const int current = GetCurSel();
    RECT row{};
    if (!nameColumn && current >= 0 && GetItemRect(current, &row) != LB_ERR && point.y >= row.top &&
        point.y < row.bottom)
        m_nPressedRow = current;
    Default();
}

void CPropListBox::OnLButtonUp(UINT flags, CPoint point)
{
    (void)flags, (void)point;
    Default();
    if (!m_pOwner)
        return;
    // A click in the value column of the current row changes no selection:
    // it opens the editor itself.
    if (m_nPressedRow >= 0 && m_nPressedRow == GetCurSel() && m_pOwner->GetCurrentEditor() == 0)
        m_pOwner->ShowEditor(TRUE);
    m_nPressedRow = -1;
    m_pOwner->m_bNoEditor = FALSE;
}

void CPropListBox::OnRButtonDown(UINT flags, CPoint point)
{
    if (m_pOwner)
        m_pOwner->PostMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}
