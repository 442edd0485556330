/*
 * Runs the dragging of one point with the mouse, showing an inverted line from the previous
 * neighbour through the point to the next one. Track captures the mouse and handles messages in a
 * loop until the button is released or the drag is cancelled. Each step erases the band, updates
 * the tracker's points and draws the band anew. A timer scrolls the view while the mouse is near
 * or beyond its edge. The points, the band and its shown flag live in the tracker, in the view's
 * client coordinates except for the band, which is in those of the window drawn on.
 */
#include "forms/views/PointDrag.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/objects/PointTracker.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>

namespace {

// The band's points follow the view's mouse; a draw window shows them in its
// own client coordinates.
POINT MapToWindow(CWnd* from, CWnd* to, POINT p)
{
    if (!to || to == from)
        return p;
    from->ClientToScreen(&p);
    to->ScreenToClient(&p);
    return p;
}

// How close to the view's edge (pixels) the mouse starts the scrolling.
constexpr int kScrollMargin = 8;

} // namespace

CPointDrag::CPointDrag(CPointTracker& tracker, CFormSite& site) : m_tracker(tracker), m_pSite(&site) {}

// Holds one to three points in line order: an end point of an open line has one neighbour, so its
// band is a single segment.
std::vector<POINT> CPointDrag::MakeBand() const
{
    std::vector<POINT> band;
    if (!m_tracker.m_bNoPrevious)
        band.push_back(m_tracker.m_ptPrevious);
    band.push_back(m_tracker.m_pt);
    if (!m_tracker.m_bNoNext)
        band.push_back(m_tracker.m_ptNext);
    for (POINT& p : band)
        p = MapToWindow(m_pWindow, m_pDrawWindow, p);
    return band;
}

CWnd* CPointDrag::BandWindow() const { return m_pDrawWindow ? m_pDrawWindow : static_cast<CWnd*>(m_pWindow); }

// The new points are stored in the tracker because EraseBand must invert exactly what was drawn,
// even after the point has moved on.
void CPointDrag::DrawBand()
{
    EraseBand();
    m_tracker.m_band = MakeBand();
    // A DC for each drawing: the windows repaint between the drags' steps.
    CClientDC dc(BandWindow());
    InvertPolylineBand(&dc, m_tracker.m_band.data(), static_cast<int>(m_tracker.m_band.size()));
    m_tracker.m_bBandShown = TRUE;
}

void CPointDrag::EraseBand()
{
    if (!m_tracker.m_bBandShown)
        return;
    // Inverting the same band again restores the screen.
    CClientDC dc(BandWindow());
    InvertPolylineBand(&dc, m_tracker.m_band.data(), static_cast<int>(m_tracker.m_band.size()));
    m_tracker.m_bBandShown = FALSE;
}

// Returns how far the scroll position really changed, which is zero on an axis already at its
// limit. The cursor is asked for directly, as a timer message carries no mouse position. With a
// client width of 400 the inner range is 8 to 391, so x = 392 scrolls right. In a corner both axes
// scroll.
CSize CPointDrag::AutoScroll()
{
    CPoint at;
    GetCursorPos(&at);
    m_pWindow->ScreenToClient(&at);
    CRect client;
    m_pWindow->GetClientRect(&client);
    CRect inner = client;
    inner.DeflateRect(kScrollMargin, kScrollMargin);
    if (inner.PtInRect(at))
        return CSize(0, 0);
    const CPoint before = m_pSite->GetScrollPosition();
    if (at.x < inner.left)
        m_pWindow->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
    else if (at.x >= inner.right)
        m_pWindow->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    if (at.y < inner.top)
        m_pWindow->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    else if (at.y >= inner.bottom)
        m_pWindow->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    const CPoint after = m_pSite->GetScrollPosition();
    return CSize(after.x - before.x, after.y - before.y);
}

// Returns the point's final position. The site is dropped at the end, so another call on the same
// object returns the current point at once.
POINT CPointDrag::Track(int x, int y, CWnd* drawWindow)
{
    CFormSite* site = m_pSite;
    const POINT start = m_tracker.m_pt;
    // Another window holds the mouse: the point stays where it was.
    if (!site || CWnd::GetCapture() != nullptr)
        return start;
    m_pSite = site;
    m_pWindow = site->GetSiteWindow();
    CView* view = m_pWindow;
    m_pDrawWindow = drawWindow;
    view->SetCapture();
    // Pending painting is done before the first band: a later repaint over inverted pixels would
    // make the second inversion leave traces.
    view->UpdateWindow();
    if (drawWindow)
        drawWindow->UpdateWindow();

    // A wider grid step or a higher zoom slows the scrolling. A step of 200 at zoom 100 gives 200
    // * 100 / 100 / 20 = 10, so 300 ms with the unit of 30. The minimum of 1 keeps the interval
    // from becoming zero through this factor.
    const int step = std::max(1, site->GetStep(FALSE).cx * site->GetZoom() / 100 / 20);
    CHyperSettings* settings = HyperSettings();
    const UINT interval = (settings ? settings->m_nTimerUnit : 30u) * static_cast<UINT>(step);
    view->SetTimer(CPointTracker::kScrollTimer, interval, nullptr);

    POINT last{x, y};
    BOOL everShown = FALSE;
    BOOL cancelled = FALSE;
    RunCaptureLoop(view, [&](const MSG& msg, BOOL& done) -> BOOL {
        switch (msg.message) {
        case WM_TIMER: {
            if (msg.wParam != CPointTracker::kScrollTimer)
                return FALSE;
            const CSize moved = AutoScroll();
            if (moved.cx == 0 && moved.cy == 0)
                return TRUE;
            EraseBand();
            // The neighbours stay on their points as the screen moves.
            if (!m_tracker.m_bNoPrevious) {
                // Content moves against the scroll position: after scrolling from 0 to 16, a
                // neighbour at x = 100 belongs at 84.
                m_tracker.m_ptPrevious.x -= moved.cx;
                m_tracker.m_ptPrevious.y -= moved.cy;
            }
            if (!m_tracker.m_bNoNext) {
                m_tracker.m_ptNext.x -= moved.cx;
                m_tracker.m_ptNext.y -= moved.cy;
            }
            const POINT before = m_tracker.m_pt;
            // The mouse may have stood still, but other content now lies under it, so its last
            // position is adjusted again.
            m_tracker.m_pt = m_tracker.AdjustPoint(last.x, last.y);
            if (m_tracker.m_pt.x != before.x || m_tracker.m_pt.y != before.y)
                m_tracker.OnPointMoved(before.x, before.y);
            DrawBand();
            everShown = TRUE;
            return TRUE;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // The signed casts matter under capture, where the mouse can be left of or above the
            // view: 0xFFFB must read as -5, not 65531.
            last = POINT{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
            const POINT before = m_tracker.m_pt;
            m_tracker.m_pt = m_tracker.AdjustPoint(last.x, last.y);
            const BOOL changed = m_tracker.m_pt.x != before.x || m_tracker.m_pt.y != before.y;
            if (msg.message == WM_LBUTTONUP)
                m_tracker.m_bEnded = TRUE;
            if (changed || m_tracker.m_bEnded) {
                EraseBand();
                if (changed)
                    m_tracker.OnPointMoved(before.x, before.y);
            }
            if (m_tracker.m_bEnded) {
                done = TRUE;
            } else if (changed) {
                DrawBand();
                everShown = TRUE;
            }
            return TRUE;
        }
        case WM_RBUTTONDOWN:
            cancelled = TRUE;
            done = TRUE;
            return TRUE;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                cancelled = TRUE;
                done = TRUE;
            }
            return TRUE;
        case WM_KEYUP:
        case WM_CHAR:
            return TRUE;
        default:
            return FALSE;
        }
    });
    EraseBand();
    // Capture is released only while the view still holds it, so that another window's capture is
    // left alone.
    if (CWnd::GetCapture() == view)
        CWnd::ReleaseCapture();
    view->KillTimer(CPointTracker::kScrollTimer);
    // A click that never drew a band counts as no move, just like a cancelled drag.
    if (cancelled || !everShown)
        m_tracker.m_pt = start;
    m_tracker.m_bEnded = FALSE;
    m_tracker.m_band.clear();
    m_pDrawWindow = nullptr;
    m_pSite = nullptr;
    m_pWindow = nullptr;
    return m_tracker.m_pt;
}
