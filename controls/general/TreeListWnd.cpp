/*
 * Builds the tree-list out of a header, a tree and a scroll bar, and keeps the three in step. The
 * shared state is the tree's m_nOffset, 0 or negative: the scroll position is its negation, and
 * both the header's place and the tree's column painting start from it. Size, move and column
 * width changes go through UpdateScrollBar, which corrects the offset before the header is placed.
 * Header clicks sort the whole tree, while notifications not handled here go on to the parent
 * window.
 */
#include "controls/general/TreeListWnd.h"

#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>

namespace {

// The window the templates create for the custom control: a sunken frame
// until the dialog's CTreeListWnd takes it over.
class CTreeListClassWnd : public CWnd {
public:
    CTreeListClassWnd() = default;

protected:
    int OnCreate(CREATESTRUCT* cs)
    {
        // The edge changes the size of the frame, so SWP_FRAMECHANGED is needed to have the frame
        // worked out again.
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        return static_cast<int>(Default());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeListClassWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

[[maybe_unused]] const bool registered =
    (RegisterWindowClass(kTreeListClass, [] { return static_cast<CWnd*>(new CTreeListClassWnd); }), true);

constexpr UINT kSortImagesBitmap = 25839;

} // namespace

BEGIN_MESSAGE_MAP(CTreeListWnd, CWnd)
    ON_WM_HSCROLL()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MOVE, OnMoveMessage)
    ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuMessage)
END_MESSAGE_MAP()

BOOL CTreeListWnd::SubclassControl(UINT id, CWnd* dialog)
{
    // This comes first because the header, the tree and the scroll bar are all created as children
    // of this window.
    if (!SubclassDlgItem(id, dialog))
        return FALSE;
    CRect client;
    GetClientRect(&client);

    // The columns write in the dialog's font.
    LOGFONT logFont{};
    auto* dialogFont = reinterpret_cast<CFont*>(dialog->SendMessage(WM_GETFONT));
    // Without a dialog font, or when its description cannot be read, the system's message box font
    // stands in.
    if (!dialogFont || !dialogFont->GetLogFont(&logFont)) {
        NONCLIENTMETRICS metrics;
        SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        logFont = metrics.lfMessageFont;
    }
    m_font.CreateFontIndirect(&logFont);

    CTreeListHeader& header = m_tree.GetHeader();
    // The height of 20 is provisional. The real one is measured from the font through the header's
    // own device context, which needs the window to exist.
    if (!header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(-1, -1, client.Width() - 1, 20), this,
                       CTreeListCtrl::kHeaderId))
        return FALSE;
    header.SetFont(&m_font);
    {
        CClientDC dc(&header);
        CFont* previous = dc.SelectObject(&m_font);
        // Text height plus 4: a font 13 pixels high gives a header of 17.
        m_nHeaderHeight = dc.GetTextExtent("A").cy + 4;
        dc.SelectObject(previous);
    }
    header.MoveWindow(-1, -1, client.Width(), m_nHeaderHeight);

    CImageList& images = m_tree.GetSortImages();
    // A failed load is not an error: headings then show no picture, and sorting works as before.
    if (images.Create(kSortImagesBitmap, 16, 10, RGB(0, 0, 0))) {
        header.SetImageList(&images);
        header.SetSortImageList(&images);
    }

    // Leaves a strip under the tree for the scroll bar: a client height of 200 and a bar 17 high
    // put the tree's bottom at 179. In a very low window the max below keeps the bottom from
    // rising above the tree's top.
    const int treeBottom = client.Height() - GetSystemMetrics(SM_CYHSCROLL) - 4;
    const int treeWidth = client.Width() - 4;
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_CHECKBOXES | TVS_SHOWSELALWAYS | TVS_LINESATROOT |
                           TVS_HASLINES | TVS_HASBUTTONS,
                       CRect(0, m_nHeaderHeight, treeWidth, std::max(m_nHeaderHeight, treeBottom)), this,
                       CTreeListCtrl::kTreeId))
        return FALSE;
    m_tree.SetFont(&m_font);

    // The bar starts disabled; UpdateScrollBar enables it once the columns are wider than the
    // tree.
    if (!m_scrollBar.Create(SBS_HORZ | WS_CHILD | WS_VISIBLE | WS_DISABLED,
                            CRect(0, treeBottom, treeWidth - GetSystemMetrics(SM_CXVSCROLL),
                                  treeBottom + GetSystemMetrics(SM_CYHSCROLL)),
                            this, kScrollBarId))
        return FALSE;

    SortChildrenAll(0, TRUE, m_tree.GetRootItem());
    return TRUE;
}

int CTreeListWnd::TreeClientWidth() const
{
    if (!m_tree.GetSafeHwnd())
        return 0;
    CRect r;
    m_tree.GetClientRect(&r);
    return r.Width();
}

void CTreeListWnd::PlaceHeader()
{
    CTreeListHeader& header = m_tree.GetHeader();
    if (!header.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int total = m_tree.GetTotalWidth();
    // When the columns are wider than the window, the header takes the next multiple of the client
    // width above their total: a total of 500 in a client of 200 gives 600. Even scrolled fully
    // left it therefore reaches past the tree's right edge. The test for a width above 0 also
    // keeps RoundUp from dividing by zero.
    const int width = client.Width() > 0 && client.Width() < total ? RoundUp(total, client.Width()) : client.Width();
    header.MoveWindow(m_tree.m_nOffset, -1, width, m_nHeaderHeight);
}

void CTreeListWnd::UpdateScrollBar()
{
    // Size and move messages can arrive before SubclassControl has created the children.
    if (!m_scrollBar.GetSafeHwnd() || !m_tree.GetSafeHwnd())
        return;
    const int treeWidth = TreeClientWidth();
    const int total = m_tree.GetTotalWidth();
    // With columns 500 wide in a tree of 300 the range is 0 to 200. An offset of -250 left from a
    // narrower tree is brought back to -200.
    if (treeWidth < total) {
        m_scrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
        m_scrollBar.EnableWindow(TRUE);
        m_scrollBar.ShowScrollBar(TRUE);
        m_scrollBar.SetScrollRange(0, total - treeWidth);
        // The columns keep the place they were scrolled to, within the new range.
        const int position = std::clamp(-m_tree.m_nOffset, 0, total - treeWidth);
        m_scrollBar.SetScrollPos(position);
        m_tree.m_nOffset = -position;
    } else {
        m_scrollBar.EnableScrollBar(ESB_DISABLE_BOTH);
        m_scrollBar.EnableWindow(FALSE);
        m_scrollBar.ShowScrollBar(FALSE);
        m_scrollBar.SetScrollRange(0, 0);
        m_tree.m_nOffset = 0;
        m_tree.Invalidate();
    }
    PlaceHeader();
}

void CTreeListWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    // The bar may arrive as another object for the same window, so the handles are compared too.
    if (bar != &m_scrollBar && (!bar || bar->GetSafeHwnd() != m_scrollBar.GetSafeHwnd()))
        return;
    const int limit = m_scrollBar.GetScrollLimit();
    const int page = TreeClientWidth();
    const int old = m_scrollBar.GetScrollPos();
    int position = old;
    switch (code) {
    case SB_LINELEFT: position = std::max(0, old - kScrollStep); break;
    case SB_LINERIGHT: position = std::min(limit - 1, old + kScrollStep); break;
    case SB_PAGELEFT: position = std::max(0, old - page); break;
    case SB_PAGERIGHT: position = std::min(limit - 1, old + page); break;
    case SB_LEFT: position = 0; break;
    case SB_RIGHT: position = limit - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        const int thumb = static_cast<int>(pos);
        // Thumb positions go up to the next multiple of the step, so 13 becomes 18, and so does
        // 12. Zero is kept apart, or dragging could never reach the left end.
        position = thumb == 0 ? 0 : std::min(RoundUp(thumb, kScrollStep), limit - 1);
        break;
    }
    default: break;
    }
    // A limit of 0 makes limit - 1 negative; this brings the position back to 0.
    position = std::max(0, position);
    m_scrollBar.SetScrollPos(position);
    // The offset must be set before PlaceHeader, which reads it.
    m_tree.m_nOffset = -position;
    // The tree's columns repaint at their new place.
    m_tree.Invalidate();
    PlaceHeader();
}

void CTreeListWnd::OnSize(UINT type, int cx, int cy)
{
    Default();
    UpdateScrollBar();
}

LRESULT CTreeListWnd::OnMoveMessage(WPARAM, LPARAM)
{
    Default();
    UpdateScrollBar();
    return 0;
}

LRESULT CTreeListWnd::OnContextMenuMessage(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        return parent->SendMessage(WM_CONTEXTMENU, wParam, lParam);
    return 0;
}

void CTreeListWnd::SortChildrenAll(int column, BOOL ascending, HTREEITEM first)
{
    // The level of `first` itself is not reordered, only what lies below it; a caller that wants
    // the top level sorted does so separately, as OnHeaderClick does.
    for (HTREEITEM item = first; item; item = m_tree.GetNextSiblingItem(item)) {
        HTREEITEM child = m_tree.GetChildItem(item);
        if (!child)
            continue;
        m_tree.SortChildren(column, ascending, item);
        // The first child is asked for again because the sort may have put another item first.
        SortChildrenAll(column, ascending, m_tree.GetChildItem(item));
    }
}

void CTreeListWnd::OnHeaderClick(int column)
{
    CTreeListHeader& header = m_tree.GetHeader();
    // No picture, or the descending one: this click sorts ascending.
    const int image = header.GetSortImage(column);
    // This must be read before the loop below clears the pictures of all columns, the clicked one
    // included. Picture 0 means the column is sorted ascending now, so the click turns it round.
    const BOOL ascending = image == -1 || image == 1;
    for (int i = 0; i < m_tree.GetColumnCount(); ++i)
        header.SetSortImage(i, -1);
    header.SetSortImage(column, ascending ? 0 : 1);
    m_tree.SortChildren(column, ascending, TVI_ROOT);
    SortChildrenAll(column, ascending, m_tree.GetRootItem());
    m_tree.Invalidate();
    m_tree.UpdateWindow();
}

void CTreeListWnd::OnHeaderChanged()
{
    // The old total and the right-end test are taken first, since UpdateScrollBar changes both the
    // range and the position. In a tree 300 wide scrolled to its end, columns shrinking from 600
    // to 550 move the offset from -300 to -250.
    const int oldTotal = m_tree.GetTotalWidth();
    const bool atRightEnd = m_scrollBar.GetSafeHwnd() && m_scrollBar.IsWindowEnabled() &&
                            m_scrollBar.GetScrollPos() >= m_scrollBar.GetScrollLimit();
    m_tree.RecalcTotalWidth();
    UpdateScrollBar();
    const int total = m_tree.GetTotalWidth();
    const int treeWidth = TreeClientWidth();
    if (total < oldTotal && atRightEnd && total > treeWidth) {
        // The columns' right edge stays at the tree's right edge.
        m_tree.m_nOffset = treeWidth - total;
        m_scrollBar.SetScrollPos(-m_tree.m_nOffset);
        PlaceHeader();
    }
    m_tree.Invalidate();
}

BOOL CTreeListWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->idFrom == CTreeListCtrl::kHeaderId) {
        // With sorting switched off, the click falls through to the parent, which can answer it in
        // its own way.
        if (hdr->code == HDN_ITEMCLICK && m_bSortOnHeaderClick) {
            OnHeaderClick(reinterpret_cast<NMHEADER*>(hdr)->iItem);
            return TRUE;
        }
        if (hdr->code == HDN_ITEMCHANGED) {
            OnHeaderChanged();
            return TRUE;
        }
    }
    // The dialog hears the tree's notifications as if the tree were its own control.
    if (CWnd* parent = GetParent()) {
        *result = parent->SendMessage(WM_NOTIFY, wParam, lParam);
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
