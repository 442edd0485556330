/*
 * Lets control bars dock along the sides of a frame, float in small frames of their own, and be
 * dragged or resized between those states. A mouse press on a bar starts a drag in its
 * CDockContext; releasing it asks the frame whether a side is near, and the frame then docks or
 * floats the bar and lays itself out again. Each dock bar keeps its bars in m_arrBars, where a
 * null opens each row, while m_pDockBar and m_pDockSite in the bar point back to its dock bar and
 * frame, so these links must change together. A frame needs EnableDocking before bars can dock at
 * its sides. CDockState carries the whole arrangement out of a frame and back into it.
 */
#include "platform/ui/Docking.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <limits>

IMPLEMENT_DYNAMIC(CDockState, CObject)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// The order is a priority: both the default side in DockControlBar and the search in CanDock take
// the first side that fits. A bar dropped in the top left corner goes to the top if it may dock at
// both.
constexpr DWORD kSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
constexpr int kDockZone = 12;      // how near a side an empty dock bar takes a dragged bar
constexpr int kDragThreshold = 4;  // a smaller move is a click, not a drag
constexpr WPARAM kEscapeKey = 0x1B; // the virtual key that cancels a drag

// The C++ object and its widget have separate lifetimes, so a pointer that is not null may still
// have no window to move or measure.
bool Alive(const CWnd* wnd) { return wnd && wnd->GetWidget(); }

// Reads the bar's own hidden flag and not its visibility on screen. A bar inside a floating frame
// that is still hidden therefore counts as shown, which lets SetDockState decide whether to show
// that frame.
bool BarShown(const CControlBar* bar) { return Alive(bar) && !bar->GetWidget()->isHidden(); }

// The size a bar takes in a dock bar of that orientation.
CSize DockedSize(CControlBar* bar, bool horz, bool floating)
{
    if (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC) {
        if (floating)
            return bar->CalcDynamicLayout(-1, LM_MRUWIDTH | (horz ? DWORD{LM_HORZ} : 0u));
        return bar->CalcDynamicLayout(-1, horz ? DWORD{LM_HORZ | LM_HORZDOCK} : DWORD{LM_VERTDOCK});
    }
    return bar->CalcFixedLayout(FALSE, horz);
}

// Gives the bar the orientation of the dock bar it joins.
void TakeOrientation(CControlBar* bar, const CDockBar* dockBar)
{
    DWORD style = bar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    style |= dockBar->GetBarStyle() & CBRS_ALIGN_ANY;
    if (dockBar->IsFloatingDockBar())
        style |= CBRS_FLOATING;
    // Compared before SetBarStyle below, while the bar still holds its old style.
    const bool turned = ((style ^ bar->GetBarStyle()) & CBRS_ORIENT_HORZ) != 0;
    bar->SetBarStyle(style);
    // A bar whose frame depends on its orientation works it out again.
    if (turned && Alive(bar))
        bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Places a top-level window by its outer corner, as window rectangles give it.
void MoveFrameTo(CWnd* frame, CPoint point)
{
    if (!Alive(frame))
        return;
    frame->GetWidget()->move(point.x, point.y);
    // A place kept from another screen or layout still leaves the bar in sight.
    frame->KeepWithinScreen();
}

// Null for a dock bar at a side of the frame, so callers also use it to ask whether a dock bar
// floats.
CMiniDockFrameWnd* FloatingFrameOf(const CDockBar* dockBar)
{
    return dockBar && dockBar->IsFloatingDockBar() ? DYNAMIC_DOWNCAST(CMiniDockFrameWnd, dockBar->GetParent())
                                                   : nullptr;
}

} // namespace

// If several sides are set, the first in the order top, bottom, left, right wins; 0 means that no
// side was given.
UINT AfxDockBarIdFromAlign(DWORD align)
{
    if (align & CBRS_ALIGN_TOP)
        return AFX_IDW_DOCKBAR_TOP;
    if (align & CBRS_ALIGN_BOTTOM)
        return AFX_IDW_DOCKBAR_BOTTOM;
    if (align & CBRS_ALIGN_LEFT)
        return AFX_IDW_DOCKBAR_LEFT;
    if (align & CBRS_ALIGN_RIGHT)
        return AFX_IDW_DOCKBAR_RIGHT;
    return 0;
}

DWORD AfxAlignFromDockBarId(UINT dockBarId)
{
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return 0;
    }
}

CSize AfxGetDockScreenSize() { return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

// --- CDockState ----------------------------------------------------------------------------

CDockState::CDockState() = default;

CDockState::~CDockState() { Clear(); }

void CDockState::Clear()
{
    // The state owns its infos, which GetDockState allocates; the bars they point to belong to
    // others and are left alone.
    for (CControlBarInfo* info : m_arrBarInfo)
        delete info;
    m_arrBarInfo.clear();
}

void CDockState::SetScreenSize(const CSize& size) { m_sizeScreen = size; }

CSize CDockState::GetScreenSize() const { return m_sizeScreen; }

// Converts a point from the recorded screen size to the present one, each axis by itself. Recorded
// at 1000 wide and now 2000, x = 300 becomes 600. A recorded size of zero means unknown and leaves
// the axis unchanged, which also avoids dividing by zero.
void CDockState::ScalePoint(CPoint& point) const
{
    const CSize now = AfxGetDockScreenSize();
    if (m_sizeScreen.cx > 0 && m_sizeScreen.cx != now.cx)
        point.x = MulDiv(point.x, now.cx, m_sizeScreen.cx);
    if (m_sizeScreen.cy > 0 && m_sizeScreen.cy != now.cy)
        point.y = MulDiv(point.y, now.cy, m_sizeScreen.cy);
}

// Only the position is scaled; the size stays. With left 100 and right 300, a left edge scaled to
// 200 gives a right edge of 300 + 200 - 100 = 400.
void CDockState::ScaleRectPos(CRect& rect) const
{
    CPoint corner = rect.TopLeft();
    ScalePoint(corner);
    // Positions come from the settings file: the far sides move in 64 bits
    // and stay within the coordinates a rectangle can hold.
    auto moved = [](LONG side, LONG from, LONG to) {
        const long long at = static_cast<long long>(side) + to - from;
        return static_cast<LONG>(std::clamp<long long>(at, std::numeric_limits<LONG>::min(),
                                                        std::numeric_limits<LONG>::max()));
    };
    rect = CRect(corner.x, corner.y, moved(rect.right, rect.left, corner.x), moved(rect.bottom, rect.top, corner.y));
}

// --- CControlBar: its part in docking ------------------------------------------------------------

void CControlBar::EnableDocking(DWORD style)
{
    m_dwDockStyle = style & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    // The context is made once and kept by later calls, so the remembered dock and float places
    // survive a change of the permitted sides.
    if ((m_dwDockStyle & CBRS_ALIGN_ANY) && !m_pDockContext)
        m_pDockContext = new CDockContext(this);
    if (m_pDockContext && !m_pDockContext->m_pDockSite)
        m_pDockContext->m_pDockSite = m_pDockSite;
}

BOOL CControlBar::IsFloating() const { return m_pDockBar && m_pDockBar->IsFloatingDockBar(); }

CFrameWnd* CControlBar::GetDockingFrame() const { return m_pDockSite; }

void CControlBar::GetBarInfo(CControlBarInfo* info)
{
    info->m_pBar = this;
    info->m_nBarID = static_cast<UINT>(GetDlgCtrlID());
    info->m_bVisible = IsVisible();
    info->m_bFloating = FALSE;
    info->m_bHorz = IsHorizontal();
    info->m_bDockBar = IsDockBar();
    info->m_nMRUWidth = static_cast<UINT>(m_nMRUWidth);
    // The pair (-1, -1) says that the bar has no place; SetBarInfo reads it that way and does not
    // move the bar.
    info->m_pointPos = CPoint(-1, -1);
    if (m_pDockBar && Alive(this)) {
        const QPoint place = m_pWidget->pos();
        info->m_pointPos = CPoint(place.x(), place.y());
    }
    info->m_bDocking = m_pDockContext != nullptr;
    if (m_pDockContext) {
        info->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
        info->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
        info->m_dwMRUFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
        info->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
    }
    info->m_arrBarID.clear();
}

// The remembered places are restored before the window test, so a bar whose window does not exist
// yet still gets them. Only the move and the visibility need a window.
void CControlBar::SetBarInfo(CControlBarInfo* info, CFrameWnd* frame)
{
    if (frame)
        m_pDockSite = frame;
    m_nMRUWidth = static_cast<int>(info->m_nMRUWidth);
    if (m_pDockContext && info->m_bDocking) {
        m_pDockContext->m_pDockSite = m_pDockSite;
        m_pDockContext->m_uMRUDockID = info->m_uMRUDockID;
        m_pDockContext->m_rectMRUDockPos = info->m_rectMRUDockPos;
        m_pDockContext->m_dwMRUFloatStyle = info->m_dwMRUFloatStyle;
        m_pDockContext->m_ptMRUFloatPos = info->m_ptMRUFloatPos;
    }
    if (!Alive(this))
        return;
    if (info->m_pointPos.x != -1 && info->m_pointPos.y != -1)
        m_pWidget->move(info->m_pointPos.x, info->m_pointPos.y);
    // The recorded visibility is not applied to dock bars; a floating one appears or disappears
    // with its frame, which SetDockState handles.
    if (!IsDockBar())
        ShowWindow(info->m_bVisible ? SW_SHOWNA : SW_HIDE);
}

BOOL CControlBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Before the bar's own map: input from the window system arrives here
    // without passing WindowProc.
    if (m_pDockContext && m_pDockContext->IsTracking() && m_pDockContext->OnDragMessage(message, wParam, lParam)) {
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

// TRUE means that the press was used for docking: a single press starts a drag, a double click
// switches between docked and floating. A bar without a context, dock bar or site leaves the mouse
// to its caller.
BOOL CControlBar::HandleDockingMouse(UINT message, WPARAM, LPARAM lParam)
{
    if (!m_pDockContext || !m_pDockBar || !m_pDockSite)
        return FALSE;
    if (message == WM_LBUTTONDOWN) {
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Drag positions are kept in screen coordinates, since the bar's own coordinates would
        // shift with the bar.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return TRUE;
    }
    if (message == WM_LBUTTONDBLCLK) {
        m_pDockContext->ToggleDocking();
        return TRUE;
    }
    return FALSE;
}

// Takes the bar out of its dock bar and frame. A running drag ends first, so that the mouse
// capture is not left on a bar that is going away.
void CControlBar::DetachFromDocking()
{
    if (m_pDockContext && m_pDockContext->IsTracking())
        m_pDockContext->CancelDrag();
    // Fetched before the links are cut, because the frame is found through m_pDockBar.
    CMiniDockFrameWnd* floating = FloatingFrameOf(m_pDockBar);
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockBar = nullptr;
    m_pDockSite = nullptr;
    // A floating frame this bar leaves empty goes with it: hidden now, and
    // destroyed once the bar is gone, as the bar's window is still in it.
    if (!floating || !Alive(floating) || floating->GetDockBar()->GetDockedCount() != 0)
        return;
    floating->ShowWindow(SW_HIDE);
    // The queued call runs later, from the event loop. By then the widget may be gone, which turns
    // the QPointer null, or another bar may have docked in the frame, which is why the count is
    // tested again before destroying it.
    QPointer<QWidget> widget = floating->GetWidget();
    QMetaObject::invokeMethod(
        widget,
        [widget] {
            auto* left =
                widget ? DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandle(reinterpret_cast<HWND>(widget.data())))
                       : nullptr;
            if (left && left->GetDockBar()->GetDockedCount() == 0)
                left->DestroyWindow();
        },
        Qt::QueuedConnection);
}

// --- CDockBar ------------------------------------------------------------------------------------

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating) { m_arrBars.push_back(nullptr); }

// The dock bar does not own its bars. It only clears their pointers to it, so that none keeps the
// address of a destroyed dock bar.
CDockBar::~CDockBar()
{
    for (CControlBar* bar : m_arrBars)
        if (bar)
            bar->m_pDockBar = nullptr;
    m_arrBars.clear();
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id)
{
    SetBorders(0, 0, 0, 0);
    return CreateBar(parent, style | WS_CHILD | WS_VISIBLE, id);
}

int CDockBar::GetDockedCount() const
{
    return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* b) { return b; }));
}

int CDockBar::GetDockedVisibleCount() const
{
    return static_cast<int>(
        std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* b) { return b && BarShown(b); }));
}

// Adds the bar to m_arrBars, where {null, A, B, null, C} means a row with A and B and a second row
// with C. The rectangle, in screen coordinates, chooses the row and the place in it; without one
// the bar gets a last row of its own. Only the order is settled here, and LayoutBars computes the
// final places.
void CDockBar::DockControlBar(CControlBar* bar, const RECT* rect)
{
    if (!bar)
        return;
    // The bar leaves its old place first, even within this same dock bar, so that it is never
    // listed twice.
    if (bar->m_pDockBar && bar->m_pDockBar != this)
        bar->m_pDockBar->RemoveControlBar(bar);
    else if (bar->m_pDockBar == this)
        RemoveControlBar(bar);
    TakeOrientation(bar, this);
    bar->m_pDockBar = this;
    bar->SetParent(this);
    const bool horz = IsHorizontal();

    if (!rect || !Alive(this)) {
        // A row of its own, after the others.
        OpenLastRow();
        m_arrBars.push_back(bar);
        if (Alive(bar))
            bar->GetWidget()->move(0, 0);
        return;
    }
    CRect wanted(*rect);
    ScreenToClient(&wanted);
    // The widget's position is where the wanted offset along the row is kept: LayoutBars reads it
    // back as the place the bar would like.
    if (Alive(bar))
        bar->GetWidget()->move(horz ? std::max<LONG>(0, wanted.left) : 0, horz ? 0 : std::max<LONG>(0, wanted.top));

    // The row under the rectangle's leading edge, from the bars' places now.
    const int across = horz ? wanted.top : wanted.left;
    // Walks the list remembering the latest null, so that when a shown bar covers the rectangle's
    // leading edge, its row is known. With rows at 0 to 28 and 28 to 56, an edge at 30 finds the
    // second row. Hidden bars have no useful place and are skipped.
    int rowStart = -1;  // index of the row's null
    int rowFound = -1;
    int firstRowEdge = -1;
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        if (!m_arrBars[i]) {
            rowStart = static_cast<int>(i);
            continue;
        }
        CControlBar* other = m_arrBars[i];
        if (!BarShown(other))
            continue;
        CRect place;
        other->GetWindowRect(&place);
        ScreenToClient(&place);
        const int lo = horz ? place.top : place.left;
        const int hi = horz ? place.bottom : place.right;
        if (firstRowEdge < 0)
            firstRowEdge = lo;
        if (across >= lo && across < hi) {
            rowFound = rowStart;
            break;
        }
    }
    if (rowFound < 0) {
        // For example {null, A} becomes {null, bar, null, A}: the old first null now opens the new
        // row, and the added one opens the row of A.
        if (firstRowEdge >= 0 && across < firstRowEdge) {
            // Above the first row: a new first row.
            m_arrBars.insert(m_arrBars.begin() + 1, {bar, nullptr});
        } else {
            OpenLastRow();
            m_arrBars.push_back(bar);
        }
        return;
    }
    // In the row, before the first bar that starts after the rectangle.
    const int along = horz ? wanted.left : wanted.top;
    // Starts just after the row's null and stops at the next null, at the end of the list, or at
    // the first shown bar that begins further along. With bars starting at 0 and 120 and a
    // rectangle at 80, the new bar goes between them.
    size_t insertAt = static_cast<size_t>(rowFound) + 1;
    while (insertAt < m_arrBars.size() && m_arrBars[insertAt]) {
        CControlBar* other = m_arrBars[insertAt];
        if (BarShown(other)) {
            CRect place;
            other->GetWindowRect(&place);
            ScreenToClient(&place);
            if ((horz ? place.left : place.top) > along)
                break;
        }
        ++insertAt;
    }
    m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(insertAt), bar);
}

// Makes sure that the list ends with a null, so that the next bar pushed starts a row. A null
// already there is reused, as two in a row would mean an empty row.
void CDockBar::OpenLastRow()
{
    if (m_arrBars.empty() || m_arrBars.back())
        m_arrBars.push_back(nullptr);
}

// FALSE when the bar is not listed here. The null pointer is refused explicitly, since searching
// for it would find a row marker.
BOOL CDockBar::RemoveControlBar(CControlBar* bar)
{
    auto it = std::find(m_arrBars.begin(), m_arrBars.end(), bar);
    if (!bar || it == m_arrBars.end())
        return FALSE;
    it = m_arrBars.erase(it);
    // A row left empty closes (the first null stays: it opens the first row).
    const size_t at = static_cast<size_t>(it - m_arrBars.begin());
    // After the erase, `at` is the place the bar had. Removing B from {null, A, null, B} leaves a
    // null at the end, which is dropped here. Removing A leaves {null, null, B}, where the second
    // null goes in the branch below and the first one stays.
    if (at > 0 && !m_arrBars[at - 1] && (at == m_arrBars.size() || !m_arrBars[at]) && at - 1 > 0)
        m_arrBars.erase(m_arrBars.begin() + static_cast<std::ptrdiff_t>(at - 1));
    else if (at == 1 && m_arrBars.size() > 1 && !m_arrBars[1])
        m_arrBars.erase(m_arrBars.begin() + 1);
    bar->m_pDockBar = nullptr;
    return TRUE;
}

// Computes the places of the shown bars row by row and returns the size they need; with `move`
// false it only measures. A negative length means no limit, as in a floating frame, where the
// result is as long as the longest row.
CSize CDockBar::LayoutBars(int length, bool move)
{
    const bool horz = IsHorizontal();
    const bool floating = m_bFloating;
    int rowEdge = 0;
    int longest = 0;
    size_t i = 0;
    while (i < m_arrBars.size()) {
        // One row: from its null to the next.
        size_t end = i + 1;
        while (end < m_arrBars.size() && m_arrBars[end])
            ++end;
        int cursor = 0;
        int thickness = 0;
        for (size_t k = i + 1; k < end; ++k) {
            CControlBar* bar = m_arrBars[k];
            if (!BarShown(bar))
                continue;
            const CSize size = DockedSize(bar, horz, floating);
            int along = horz ? size.cx : size.cy;
            const int acrossSize = horz ? size.cy : size.cx;
            // A bar gets no more than what is left of the row, down to zero, so later bars shrink
            // instead of running past the end.
            if (!floating && length > 0)
                along = std::min(along, std::max(0, length - cursor));
            const QPoint now = bar->GetWidget()->pos();
            // A docked bar keeps its own offset unless an earlier bar pushes it on; floating bars
            // are packed without gaps.
            int pos = std::max(cursor, floating ? 0 : (horz ? now.x() : now.y()));
            // A bar that would pass the end slides back, but not over its neighbour. With length
            // 300, a first bar ending at 100 and an 80 wide bar at 250, 250 + 80 is too far, so it
            // lands at 220.
            if (!floating && length > 0 && pos + along > length)
                pos = std::max(cursor, length - along);
            if (move) {
                if (horz)
                    bar->MoveWindow(pos, rowEdge, along, acrossSize);
                else
                    bar->MoveWindow(rowEdge, pos, acrossSize, along);
            }
            cursor = pos + along;
            thickness = std::max(thickness, acrossSize);
        }
        longest = std::max(longest, cursor);
        // The next row starts after the thickest bar of this one. A row whose bars are all hidden
        // has thickness 0 and takes no room.
        rowEdge += thickness;
        i = end;
    }
    const int extent = floating || length < 0 ? longest : length;
    return horz ? CSize(extent, rowEdge) : CSize(rowEdge, extent);
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL)
{
    return LayoutBars(m_nLayoutLength, false);
}

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CDockBar::OnPaint()
{
    // The free part of a side shows the face of the bars.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

LRESULT CDockBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{

    // The frame's layout passes the area still free from bar to bar. The dock bar takes its strip
    // from one side and writes back the rest, so the order of the bars decides who gets the
    // corners. At the top of an area 800 by 600, a row 28 high takes 0 to 28 and leaves the area
    // starting at 28.
    if (message == WM_SIZEPARENT) {
        auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        if (!layout)
            return 0;
        const bool horz = IsHorizontal();
        CRect free(layout->rect);
        m_nLayoutLength = std::max<int>(0, horz ? free.Width() : free.Height());
        // Measured first without moving anything, because the strip's thickness is needed to place
        // the dock bar. The bars move in the second call, after MoveWindow.
        const CSize size = LayoutBars(m_nLayoutLength, false);
        CRect place(free);
        if (m_dwBarStyle & CBRS_ALIGN_TOP) {
            place.bottom = place.top + size.cy;
            free.top = place.bottom;
        } else if (m_dwBarStyle & CBRS_ALIGN_BOTTOM) {
            place.top = place.bottom - size.cy;
            free.bottom = place.top;
        } else if (m_dwBarStyle & CBRS_ALIGN_LEFT) {
            place.right = place.left + size.cx;
            free.left = place.right;
        } else if (m_dwBarStyle & CBRS_ALIGN_RIGHT) {
            place.left = place.right - size.cx;
            free.right = place.left;
        }
        MoveWindow(place);
        LayoutBars(m_nLayoutLength, true);
        layout->rect = free;
        return 0;
    }
    return CControlBar::DefWindowProc(message, wParam, lParam);
}

// Records the rows as control ids, with 0 for each null. For a floating dock bar the position is
// that of its frame, which is what SetDockState moves.
void CDockBar::GetBarInfo(CControlBarInfo* info)
{
    CControlBar::GetBarInfo(info);
    info->m_bFloating = m_bFloating;
    info->m_pointPos = CPoint(-1, -1);
    if (CMiniDockFrameWnd* frame = FloatingFrameOf(this); frame && Alive(frame)) {
        CRect place;
        frame->GetWindowRect(&place);
        info->m_pointPos = place.TopLeft();
    }
    for (CControlBar* bar : m_arrBars)
        info->m_arrBarID.push_back(bar ? static_cast<UINT_PTR>(bar->GetDlgCtrlID()) : 0);
}

// Rebuilds the rows from recorded ids: {0, 101, 102, 0, 103} gives a row with 101 and 102 and a
// second with 103. Ids that the frame does not know are skipped, so a saved state still loads when
// a bar no longer exists.
void CDockBar::SetBarInfo(CControlBarInfo* info, CFrameWnd* frame)
{
    m_nMRUWidth = static_cast<int>(info->m_nMRUWidth);
    // A floating dock bar takes the recorded orientation before its bars join, since
    // TakeOrientation copies it to them.
    if (m_bFloating)
        SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | (info->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT));
    // Bars already here that the state does not place stay, in a last row.
    std::vector<CControlBar*> leftOver;
    for (CControlBar* bar : m_arrBars)
        if (bar)
            leftOver.push_back(bar);
    std::vector<CControlBar*> rows{nullptr};
    bool rowOpen = false;
    for (size_t i = 0; i < info->m_arrBarID.size(); ++i) {
        const UINT id = static_cast<UINT>(info->m_arrBarID[i]);
        if (id == 0) {
            // A null is added only after a row that received a bar, so repeated zeros and rows
            // whose bars were all skipped leave no empty rows.
            if (rowOpen)
                rows.push_back(nullptr);
            rowOpen = false;
            continue;
        }
        auto* bar = frame ? DYNAMIC_DOWNCAST(CControlBar, frame->GetControlBar(id)) : nullptr;
        // Dock bars cannot be nested, and an id recorded twice places its bar only once.
        if (!bar || bar->IsDockBar() || std::find(rows.begin(), rows.end(), bar) != rows.end())
            continue;
        leftOver.erase(std::remove(leftOver.begin(), leftOver.end(), bar), leftOver.end());
        // A bar can sit in another dock bar when the state is applied; it has to leave that list
        // before this one takes it.
        if (bar->m_pDockBar && bar->m_pDockBar != this)
            bar->m_pDockBar->RemoveControlBar(bar);
        TakeOrientation(bar, this);
        bar->m_pDockBar = this;
        bar->m_pDockSite = frame;
        // An owner equal to the parent was never chosen separately. It is set to the frame before
        // the parent changes, so that the bar's commands go to the frame and not to the dock bar.
        if (bar->GetOwner() == bar->GetParent())
            bar->SetOwner(frame);
        bar->SetParent(this);
        rows.push_back(bar);
        rowOpen = true;
    }
    if (!leftOver.empty()) {
        if (rowOpen)
            rows.push_back(nullptr);
        rows.insert(rows.end(), leftOver.begin(), leftOver.end());
    }
    // Drops a trailing null, but keeps the very first one, which DockControlBar and
    // RemoveControlBar rely on.
    while (rows.size() > 1 && !rows.back())
        rows.pop_back();
    m_arrBars = std::move(rows);
}

// --- CMiniDockFrameWnd ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;
CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* parent, DWORD style)
{
    // The parent must be a frame, as it becomes the docking site of the bars held here.
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, parent);
    if (!m_pDockSite)
        return FALSE;
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW, "", "", WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_THICKFRAME | MFS_4THICKFRAME,
                        CRect(0, 0, 10, 10), parent, 0))
        return FALSE;
    // The dock bar inside needs a side for its orientation, though it touches none: top stands for
    // a horizontal bar and is the default.
    const DWORD align = (style & CBRS_ALIGN_ANY) ? (style & CBRS_ALIGN_ANY) : DWORD{CBRS_ALIGN_TOP};
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | align, AFX_IDW_DOCKBAR_FLOAT))
        return FALSE;
    // The floating dock bar belongs to the frame whose bars it holds: that
    // frame's dock state records it.
    RemoveControlBar(&m_wndDockBar);
    m_wndDockBar.m_pDockSite = m_pDockSite;
    m_pDockSite->AddControlBar(&m_wndDockBar);
    return TRUE;
}

// Works from the inside out: the bars are packed, the dock bar is fitted around them, and the
// frame around that. It must run whenever a bar joins, leaves, hides or changes size.
void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (!Alive(this) || !Alive(&m_wndDockBar))
        return;
    const CSize size = m_wndDockBar.LayoutBars(-1, true);
    // At least one pixel, so that a frame without shown bars still gets a valid size.
    const int width = std::max<LONG>(size.cx, 1);
    const int height = std::max<LONG>(size.cy, 1);
    m_wndDockBar.MoveWindow(0, 0, width, height);
    const int border = (GetStyle() & MFS_THICKFRAME) ? kBorder : 0;
    // The border is added on both sides of each axis, matching what OnNcCalcSize takes away, so
    // the dock bar fits the client area exactly.
    m_pWidget->resize(width + 2 * border, height + 2 * border);
    // The caption shows the bar's name.
    for (CControlBar* bar : m_wndDockBar.GetBars())
        if (bar && Alive(bar)) {
            SetWindowText(bar->GetWindowText());
            break;
        }
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing hides the bars; the frame can show them again.
    const std::vector<CControlBar*> bars = m_wndDockBar.GetBars();
    for (CControlBar* bar : bars)
        if (bar && m_pDockSite)
            m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
    ShowWindow(SW_HIDE);
}

// The frame deletes itself with its window and its dock bar with it. Once it has a window, it must
// be ended by DestroyWindow, and pointers to it or its dock bar are not valid afterwards.
void CMiniDockFrameWnd::PostNcDestroy() { delete this; }

void CMiniDockFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    if (params && (GetStyle() & MFS_THICKFRAME))
        reinterpret_cast<CRect*>(&params->rgrc[0])->DeflateRect(kBorder, kBorder);
}

LRESULT CMiniDockFrameWnd::OnNcHitTest(CPoint point)
{
    // The default handling decides first; only a hit on the plain border of a resizable frame is
    // refined into sides and corners here.
    const LRESULT hit = Default();
    if (hit != HTBORDER || !(GetStyle() & MFS_THICKFRAME))
        return hit;
    // The window's own area, without what the window system draws around it.
    CRect window;
    GetClientRect(&window);
    ClientToScreen(&window);
    window.InflateRect(kBorder, kBorder);
    // The border's ends, this long along each side, are its corners.
    constexpr int kCorner = 12;
    // The corner zones reach further along the sides than the border is thick, which makes the
    // corners easier to grab. The far edges of the rectangle lie outside it, hence >= on the right
    // and at the bottom.
    const bool left = point.x < window.left + kCorner, right = point.x >= window.right - kCorner;
    const bool top = point.y < window.top + kCorner, bottom = point.y >= window.bottom - kCorner;
    const bool onLeft = point.x < window.left + kBorder, onRight = point.x >= window.right - kBorder;
    const bool onTop = point.y < window.top + kBorder;
    // With MFS_4THICKFRAME the frame has four sides and no corners, so a point at a corner falls
    // through to the side tests, where left and right come before top and bottom.
    if (!(GetStyle() & MFS_4THICKFRAME) && (left || right) && (top || bottom))
        return top ? (left ? HTTOPLEFT : HTTOPRIGHT) : (left ? HTBOTTOMLEFT : HTBOTTOMRIGHT);
    if (onLeft)
        return HTLEFT;
    if (onRight)
        return HTRIGHT;
    return onTop ? HTTOP : HTBOTTOM;
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT hit, CPoint point)
{
    CControlBar* bar = FirstBar();
    // The hit codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the sides and corners.
    // The bar resizes itself through its context; anything else, such as a press on the caption,
    // keeps its default handling.
    if (hit >= static_cast<UINT>(HTLEFT) && hit <= static_cast<UINT>(HTBOTTOMRIGHT) && bar && bar->m_pDockContext)
        bar->m_pDockContext->StartResize(static_cast<int>(hit), point);
    else
        Default();
}

BOOL CMiniDockFrameWnd::OnSetCursor(CWnd*, UINT hit, UINT)
{
    int cursor = IDC_ARROW;
    switch (static_cast<int>(hit)) {
    case HTLEFT: case HTRIGHT: cursor = IDC_SIZEWE; break;
    case HTTOP: case HTBOTTOM: cursor = IDC_SIZENS; break;
    case HTTOPLEFT: case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
    case HTTOPRIGHT: case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
    default: return FALSE;
    }
    SetWindowCursor(this, cursor);
    return TRUE;
}

// The nulls that open rows are skipped as well, because BarShown is false for null.
CControlBar* CMiniDockFrameWnd::FirstBar()
{
    for (CControlBar* bar : m_wndDockBar.GetBars())
        if (BarShown(bar))
            return bar;
    return nullptr;
}

// --- CFrameWnd: docking -------------------------------------------------------------------------

void CFrameWnd::EnableDocking(DWORD style)
{
    for (DWORD side : kSides) {
        if (!(style & side))
            continue;
        const UINT id = AfxDockBarIdFromAlign(side);
        // A side that already has its dock bar keeps it, so calling this again only adds the
        // missing sides.
        if (GetControlBar(id))
            continue;
        auto* dockBar = new CDockBar();
        if (!dockBar->Create(this, WS_CHILD | WS_VISIBLE | side, id)) {
            delete dockBar;
            continue;
        }
        // The frame owns the side dock bars from here on and deletes them in ReleaseControlBars.
        m_dockBars.push_back(dockBar);
    }
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect)
{
    if (!bar)
        return;
    // An id of 0 means any side: the first one in the order of kSides that the bar permits and
    // that has a dock bar. If none fits, the id stays 0 and the lookup below is expected to give
    // no dock bar, which the other overload ignores.
    if (dockBarId == 0)
        for (DWORD side : kSides)
            if ((bar->GetDockStyle() & side) && GetControlBar(AfxDockBarIdFromAlign(side))) {
                dockBarId = AfxDockBarIdFromAlign(side);
                break;
            }
    DockControlBar(bar, DYNAMIC_DOWNCAST(CDockBar, GetControlBar(dockBarId)), rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect)
{
    if (!bar || !dockBar)
        return;
    // Kept because the bar's own pointer changes below. If the bar came from a floating frame,
    // that frame is either destroyed when now empty or fitted again to the bars that stay.
    CDockBar* previous = bar->m_pDockBar;
    bar->m_pDockSite = this;
    if (bar->GetOwner() == bar->GetParent())
        bar->SetOwner(this);
    dockBar->DockControlBar(bar, rect);
    if (CDockContext* context = bar->m_pDockContext) {
        context->m_pDockSite = this;
        // Only docking at a side is remembered; a floating dock bar is no place to return to with
        // a double click.
        if (!dockBar->IsFloatingDockBar()) {
            context->m_uMRUDockID = static_cast<UINT>(dockBar->GetDlgCtrlID());
            if (rect)
                context->m_rectMRUDockPos = CRect(*rect);
        }
    }
    // A floating frame left without bars goes.
    if (CMiniDockFrameWnd* frame = FloatingFrameOf(previous); frame && previous != dockBar &&
                                                              previous->GetDockedCount() == 0)
        frame->DestroyWindow();
    else if (frame && previous != dockBar)
        ShowFloatingFrameOf(previous->GetBars().size() > 1 ? previous->GetBars()[1] : nullptr);
    // The floating frame is fitted before it is shown, so it does not appear at its initial size.
    if (CMiniDockFrameWnd* frame = FloatingFrameOf(dockBar)) {
        frame->RecalcLayout();
        if (BarShown(bar))
            frame->ShowWindow(SW_SHOWNA);
    }
    RecalcLayout();
    // The rectangle the bar docked at, for the next return from floating.
    if (CDockContext* context = bar->m_pDockContext; context && !rect && !dockBar->IsFloatingDockBar() && Alive(bar))
        bar->GetWindowRect(&context->m_rectMRUDockPos);
}

// Floats the bar with its frame's corner at the given screen point. A bar already alone in a
// floating frame of the same orientation only has that frame moved; otherwise it gets a new one,
// and DockControlBar disposes of the old one if it is left empty.
void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style)
{
    if (!bar)
        return;
    const DWORD align = (style & CBRS_ALIGN_ANY) ? (style & CBRS_ALIGN_ANY) : DWORD{CBRS_ALIGN_TOP};
    CMiniDockFrameWnd* frame = FloatingFrameOf(bar->m_pDockBar);
    // Compares horizontal with horizontal, not side with side: a frame with top alignment also
    // serves a request for bottom.
    const bool sameOrientation =
        frame && ((frame->GetDockBar()->GetBarStyle() & CBRS_ORIENT_HORZ) != 0) == ((align & CBRS_ORIENT_HORZ) != 0);
    if (CDockContext* context = bar->m_pDockContext) {
        // Where it docked, for the way back.
        if (bar->m_pDockBar && !bar->IsFloating()) {
            context->m_uMRUDockID = static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID());
            if (Alive(bar))
                bar->GetWindowRect(&context->m_rectMRUDockPos);
        }
        context->m_ptMRUFloatPos = point;
        context->m_dwMRUFloatStyle = align;
    }
    if (frame && sameOrientation && frame->GetDockBar()->GetDockedCount() == 1) {
        MoveFrameTo(frame, point);
        return;
    }
    frame = CreateFloatingFrame(align);
    if (!frame)
        return;
    // The new frame is still hidden. It is moved first, and docking the bar fits and shows it, so
    // it appears at its final place.
    MoveFrameTo(frame, point);
    DockControlBar(bar, frame->GetDockBar(), nullptr);
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD style)
{
    auto* frame = new CMiniDockFrameWnd();
    if (!frame->Create(this, style)) {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        else
            delete frame;
        return nullptr;
    }
    return frame;
}

// Returns the first permitted side whose zone the rectangle touches, or null, in which case the
// caller floats the bar. The rectangle is in screen coordinates.
CDockBar* CFrameWnd::CanDock(CRect rect, DWORD style) const
{
    for (DWORD side : kSides) {
        if (!(style & side))
            continue;
        auto* dockBar = DYNAMIC_DOWNCAST(CDockBar, GetControlBar(AfxDockBarIdFromAlign(side)));
        if (!dockBar || !Alive(dockBar) || dockBar->GetParent() != this)
            continue;
        CRect zone;
        // An empty dock bar has no thickness, so the zone is widened towards the inside of the
        // frame: an empty top side at 50 reaches from 50 to 62.
        dockBar->GetWindowRect(&zone);
        // Even an empty side takes a bar brought near it.
        if (side == CBRS_ALIGN_TOP)
            zone.bottom = std::max<LONG>(zone.bottom, zone.top + kDockZone);
        else if (side == CBRS_ALIGN_BOTTOM)
            zone.top = std::min<LONG>(zone.top, zone.bottom - kDockZone);
        else if (side == CBRS_ALIGN_LEFT)
            zone.right = std::max<LONG>(zone.right, zone.left + kDockZone);
        else
            zone.left = std::min<LONG>(zone.left, zone.right - kDockZone);
        CRect common;
        if (common.IntersectRect(zone, rect))
            return dockBar;
    }
    return nullptr;
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (CWnd* wnd : m_listControlBars)
        if (auto* bar = DYNAMIC_DOWNCAST(CControlBar, wnd)) {
            // The state owns the info from the push below and deletes it in Clear.
            auto* info = new CControlBarInfo;
            bar->GetBarInfo(info);
            state.m_arrBarInfo.push_back(info);
        }
    state.SetScreenSize(AfxGetDockScreenSize());
}

// Applies the state in two passes: the first finds or creates the bar of every info, the second
// fills them. SetBarInfo of one dock bar looks up and moves other bars, so the frames have to
// exist before any of them is filled.
void CFrameWnd::SetDockState(const CDockState& state)
{
    for (CControlBarInfo* info : state.m_arrBarInfo) {
        if (info->m_bFloating) {
            CMiniDockFrameWnd* frame = CreateFloatingFrame(info->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            if (!frame) {
                info->m_pBar = nullptr;
                continue;
            }
            // A floating dock bar is not looked up by id, since each one gets the same id; a new
            // frame is made for each, at its recorded corner.
            MoveFrameTo(frame, info->m_pointPos);
            info->m_pBar = frame->GetDockBar();
        } else {
            info->m_pBar = DYNAMIC_DOWNCAST(CControlBar, GetControlBar(info->m_nBarID));
        }
        if (info->m_pBar)
            info->m_pBar->m_nMRUWidth = static_cast<int>(info->m_nMRUWidth);
    }
    for (CControlBarInfo* info : state.m_arrBarInfo)
        if (info->m_pBar)
            info->m_pBar->SetBarInfo(info, this);
    // Floating frames show when they hold a visible bar; those left empty go.
    std::vector<CMiniDockFrameWnd*> frames;
    // The frames are collected first, because destroying one may change m_listControlBars while it
    // is being walked. Frames from before the state was applied are included, so those whose bars
    // have moved out go too.
    for (CWnd* wnd : m_listControlBars)
        if (CMiniDockFrameWnd* frame = FloatingFrameOf(DYNAMIC_DOWNCAST(CDockBar, wnd)))
            frames.push_back(frame);
    for (CMiniDockFrameWnd* frame : frames) {
        CDockBar* dockBar = frame->GetDockBar();
        if (dockBar->GetDockedCount() == 0) {
            frame->DestroyWindow();
        } else if (dockBar->GetDockedVisibleCount() > 0) {
            frame->RecalcLayout();
            frame->ShowWindow(SW_SHOWNA);
        } else {
            frame->ShowWindow(SW_HIDE);
        }
    }
    DelayRecalcLayout();
}

void CFrameWnd::DestroyFloatingFrames()
{
    std::vector<CMiniDockFrameWnd*> frames;
    for (CWnd* wnd : m_listControlBars)
        if (CMiniDockFrameWnd* frame = FloatingFrameOf(DYNAMIC_DOWNCAST(CDockBar, wnd)))
            frames.push_back(frame);
    for (CMiniDockFrameWnd* frame : frames)
        frame->DestroyWindow();
}

// Cuts the links from the bars to this frame, in the bar and in its context, so that a bar that
// outlives the frame does not reach for it.
void CFrameWnd::DetachControlBars()
{
    for (CWnd* wnd : m_listControlBars)
        if (auto* bar = DYNAMIC_DOWNCAST(CControlBar, wnd)) {
            bar->m_pDockSite = nullptr;
            if (bar->m_pDockContext)
                bar->m_pDockContext->m_pDockSite = nullptr;
        }
    m_listControlBars.clear();
}

void CFrameWnd::ReleaseControlBars()
{
    // The links go before the dock bars are deleted, so nothing finds its way back to the frame
    // during their destruction.
    DetachControlBars();
    for (CDockBar* dockBar : m_dockBars)
        delete dockBar;
    m_dockBars.clear();
}

// Shows and refits the frame while a bar in it is shown, and hides it with the last one. Any
// window may be passed; one that is not a floating bar is ignored.
void CFrameWnd::ShowFloatingFrameOf(CWnd* wnd)
{
    auto* bar = DYNAMIC_DOWNCAST(CControlBar, wnd);
    CMiniDockFrameWnd* frame = bar ? FloatingFrameOf(bar->m_pDockBar) : nullptr;
    if (!frame || !Alive(frame))
        return;
    if (frame->GetDockBar()->GetDockedVisibleCount() > 0) {
        frame->RecalcLayout();
        frame->ShowWindow(SW_SHOWNA);
    } else {
        frame->ShowWindow(SW_HIDE);
    }
}

// --- CDockContext ------------------------------------------------------------------------------

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar), m_pDockSite(bar ? bar->m_pDockSite : nullptr) {}

// Remembers the pointer and the bar's rectangle, both in screen coordinates. The bar takes the
// mouse capture, so that the moves and the release reach it even outside its window.
void CDockContext::StartDrag(CPoint point)
{
    if (!Alive(m_pBar))
        return;
    m_bDragging = TRUE;
    m_ptStart = point;
    m_ptLast = point;
    m_pBar->GetWindowRect(&m_rectStart);
    m_pBar->SetCapture();
}

// Only a floating bar can be resized by its frame, and a drag or resize under way is not
// interrupted. The bar's size at the start is the base for each later step.
void CDockContext::StartResize(int hit, CPoint point)
{
    CMiniDockFrameWnd* frame = Alive(m_pBar) ? FloatingFrameOf(m_pBar->m_pDockBar) : nullptr;
    if (!frame || m_bDragging || m_bResizing)
        return;
    m_bResizing = TRUE;
    m_nHitTest = hit;
    m_ptStart = point;
    m_ptLast = point;
    CRect bar;
    m_pBar->GetWindowRect(&bar);
    m_sizeStart = bar.Size();
    frame->GetWindowRect(&m_rectFrameDragHorz);
    m_pBar->SetCapture();
}

void CDockContext::Stretch(CPoint point, BOOL commit)
{
    CMiniDockFrameWnd* frame = Alive(m_pBar) ? FloatingFrameOf(m_pBar->m_pDockBar) : nullptr;
    if (!frame || !Alive(frame))
        return;
    const int hit = m_nHitTest;
    const bool fromLeft = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    const bool fromTop = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    const bool corner = hit >= HTTOPLEFT && hit <= HTBOTTOMRIGHT && hit != HTBOTTOM;
    const bool widthOnly = hit == HTLEFT || hit == HTRIGHT;
    const CSize moved(point.x - m_ptStart.x, point.y - m_ptStart.y);
    // The length is the start size plus the pointer's whole movement, so steps do not add up
    // errors. For the left or top border the sign turns: from width 200, the left border pulled 30
    // to the left gives 200 + 30 = 230.
    const int length = widthOnly ? m_sizeStart.cx + (fromLeft ? -moved.cx : moved.cx)
                                 : m_sizeStart.cy + (fromTop ? -moved.cy : moved.cy);
    const DWORD horz = m_pBar->IsHorizontal() ? DWORD{LM_HORZ} : 0u;
    CRect before;
    frame->GetWindowRect(&before);
    // Set anew before each layout call, as the bar may move the left and top edges of this
    // rectangle during a corner resize, and they are read back after the commit.
    m_rectFrameDragHorz = before;
    // A corner resize lets the bar follow the pointer with both edges; it
    // places the frame's dragged left and top edges itself.
    const CSize size = m_pBar->CalcDynamicLayout(length, horz | (widthOnly ? 0u : DWORD{LM_LENGTHY}));
    // The frame keeps its place while the pointer moves, so that every step
    // measures from the same rectangle; it takes the new size when released.
    if (!commit)
        return;
    // The bar accepts the width it just worked out, and RecalcLayout then sizes the frame around
    // it. Committing must come first, since the frame's size is taken from the bar's layout.
    m_pBar->CalcDynamicLayout(size.cx, horz | LM_COMMIT);
    frame->RecalcLayout();
    CRect after;
    frame->GetWindowRect(&after);
    CPoint corner0 = before.TopLeft();
    // The border opposite the dragged one must not move. Dragging the left border, the new left
    // edge is the old right edge minus the new width: 500 - 230 = 270.
    if (fromLeft)
        corner0.x = corner ? m_rectFrameDragHorz.left : before.right - after.Width();
    if (fromTop)
        corner0.y = corner ? m_rectFrameDragHorz.top : before.bottom - after.Height();
    MoveFrameTo(frame, corner0);
}

// Handles the bar's input while it is tracked; TRUE means the message went no further. During a
// plain drag the bar stays where it is, and only the release places it.
BOOL CDockContext::OnDragMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (m_bResizing) {
        switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            m_pBar->ClientToScreen(&point);
            m_ptLast = point;
            if (message == WM_LBUTTONUP) {
                // The last step still resizes: the bar may ask which border is held.
                Stretch(point, TRUE);
                CancelDrag();
                m_nHitTest = HTNOWHERE;
            } else {
                Stretch(point, FALSE);
            }
            return TRUE;
        // Escape ends the resize without a commit, so the frame keeps its size. Other keys are
        // swallowed too, so that they do not act on the bar during the drag.
        case WM_KEYDOWN:
            if (wParam == kEscapeKey)
                CancelDrag();
            return TRUE;
        default:
            return FALSE;
        }
    }
    switch (message) {
    case WM_MOUSEMOVE:
        m_pBar->ClientToScreen(&point);
        m_ptLast = point;
        return TRUE;
    case WM_LBUTTONUP:
        m_pBar->ClientToScreen(&point);
        EndDrag(point);
        return TRUE;
    case WM_KEYDOWN:
        if (wParam == kEscapeKey)
            CancelDrag();
        return TRUE;
    default:
        return FALSE;
    }
}

void CDockContext::CancelDrag()
{
    if (!m_bDragging && !m_bResizing)
        return;
    // The flags are cleared before the capture is released, so a message caused by the release
    // finds no drag under way. The capture is released only if this bar still holds it.
    m_bDragging = FALSE;
    m_bResizing = FALSE;
    if (CWnd::GetCapture() == m_pBar)
        CWnd::ReleaseCapture();
}

void CDockContext::EndDrag(CPoint point)
{
    if (!m_bDragging)
        return;
    // Ends the tracking first, as docking or floating gives the bar a new parent and that should
    // not happen while it holds the mouse.
    CancelDrag();
    CFrameWnd* site = m_pBar->m_pDockSite ? m_pBar->m_pDockSite : m_pDockSite;
    if (!site)
        return;
    const CSize moved(point.x - m_ptStart.x, point.y - m_ptStart.y);
    // A movement of 3 by 2 pixels is still a click; 4 in either direction is a drag.
    if (std::abs(moved.cx) < kDragThreshold && std::abs(moved.cy) < kDragThreshold)
        return;
    // The bar's starting rectangle moved along with the pointer stands for where the bar was
    // dropped, whichever point of it was grabbed.
    CRect rect(m_rectStart);
    rect.OffsetRect(moved.cx, moved.cy);
    if (CDockBar* dockBar = site->CanDock(rect, m_pBar->GetDockStyle())) {
        site->DockControlBar(m_pBar, dockBar, &rect);
        return;
    }
    const DWORD style = m_dwMRUFloatStyle ? m_dwMRUFloatStyle
                                          : (m_pBar->IsHorizontal() ? DWORD{CBRS_ALIGN_TOP} : DWORD{CBRS_ALIGN_LEFT});
    site->FloatControlBar(m_pBar, rect.TopLeft(), style);
}

// Sends a floating bar back to the side and rectangle it last docked at, and a docked one to its
// last floating place. Both come from the context, which DockControlBar and FloatControlBar keep
// up to date.
void CDockContext::ToggleDocking()
{
    CFrameWnd* site = m_pBar->m_pDockSite ? m_pBar->m_pDockSite : m_pDockSite;
    if (!site)
        return;
    if (m_pBar->IsFloating()) {
        const CRect last(m_rectMRUDockPos);
        // An empty rectangle means that no docked place is known; null then gives the bar a row of
        // its own.
        site->DockControlBar(m_pBar, m_uMRUDockID, last.IsRectEmpty() ? nullptr : &last);
        return;
    }
    CPoint point = m_ptMRUFloatPos;
    // The point (0, 0) stands for a bar that has not floated yet; it then appears a little to the
    // right of and below its present place.
    if (point == CPoint(0, 0) && Alive(m_pBar)) {
        CRect place;
        m_pBar->GetWindowRect(&place);
        point = CPoint(place.left + kDockZone * 2, place.top + kDockZone * 2);
    }
    site->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : DWORD{CBRS_ALIGN_TOP});
}

// --- CDialogBar ---------------------------------------------------------------------------------

namespace {

// The dialog inside a dialog bar: a child of the bar, whose control
// notifications and commands go to the bar's owner.
class CDialogBarPane : public CDialog {
public:
    CDialogBarPane(UINT templateId, CDialogBar* bar) : CDialog(templateId, bar), m_pBar(bar) {}

protected:
    // A plain child window, not a dialog window of its own.
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override { return CWnd::CreateWidget(cs, parent); }
    DWORD TemplateStyle(const DialogTemplate& t) const override
    {
        // Strips the parts of a top-level window from the template's style and makes the pane a
        // visible child, so one template can serve as a dialog and as a bar.
        return (t.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD | WS_VISIBLE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Commands go to the bar's owner, usually the frame, so the controls act like toolbar
        // buttons. Without a separate owner the dialog handles them itself.
        if (CWnd* owner = m_pBar->GetOwner(); owner && owner != m_pBar) {
            owner->SendMessage(WM_COMMAND, wParam, lParam);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    // Enter and Escape do not end a pane.
    void OnOK() override {}
    void OnCancel() override {}
    // Does nothing on purpose of ownership: the dialog bar deletes the pane in its destructor, so
    // it must not go with its window.
    void PostNcDestroy() override {}

private:
    CDialogBar* m_pBar;
};

} // namespace

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar()
{
    // The window goes first, while the pane is still a complete object that can receive the
    // messages of its destruction.
    if (m_pDialog && m_pDialog->GetSafeHwnd())
        m_pDialog->DestroyWindow();
    delete m_pDialog;
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, DWORD style, UINT id)
{
    SetBorders(0, 0, 0, 0);
    if (!CreateBar(parent, style, id))
        return FALSE;
    m_pDialog = new CDialogBarPane(templateId, this);
    if (!m_pDialog->Create(templateId, this)) {
        delete m_pDialog;
        m_pDialog = nullptr;
        return FALSE;
    }
    CRect place;
    m_pDialog->GetWindowRect(&place);
    // The size of the template in pixels, measured before any layout changes the pane, is the size
    // the bar asks for from then on.
    m_sizeDefault = place.Size();
    m_pDialog->MoveWindow(0, 0, m_sizeDefault.cx, m_sizeDefault.cy);
    if (const DialogTemplate* t = AfxFindDialogTemplate(templateId))
        SetWindowText(t->caption);
    return TRUE;
}

// Stretching lengthens the bar only along its side and never below the template's size; the
// thickness stays that of the template.
CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    if (!stretch)
        return m_sizeDefault;
    const CSize whole = CControlBar::CalcFixedLayout(TRUE, horz);
    return horz ? CSize(std::max(whole.cx, m_sizeDefault.cx), m_sizeDefault.cy)
                : CSize(m_sizeDefault.cx, std::max(whole.cy, m_sizeDefault.cy));
}

void CDialogBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    if (m_pDialog && Alive(m_pDialog))
        m_pDialog->UpdateDialogControls(target, FALSE);
}

LRESULT CDialogBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pane follows the client area of the bar. The test of m_pDialog matters because WM_SIZE
    // can arrive while Create has not made the pane yet.
    if (message == WM_SIZE && m_pDialog && Alive(m_pDialog)) {
        CRect client;
        GetClientRect(&client);
        m_pDialog->MoveWindow(client);
    }
    return CControlBar::DefWindowProc(message, wParam, lParam);
}
