#include "forms/objects/PointTracker.h"

#include "forms/kit/DesignerDraw.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperSettings.h"

#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>
#include <cstdlib>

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

CPointTracker::CPointTracker(int x, int y, int prevX, int prevY, int nextX, int nextY, int gridX, int gridY, int left,
                             int top, int right, int bottom)
    : m_pt{x, y}
    , m_ptPrevious{prevX, prevY}
    , m_ptNext{nextX, nextY}
    , m_grid{gridX, gridY}
    , m_rcBounds(left, top, right, bottom)
{
}

CPointTracker::~CPointTracker() = default;

void CPointTracker::OnPointMoved(int oldX, int oldY) { (void)oldX, (void)oldY; }

POINT CPointTracker::AdjustPoint(int x, int y)
{
    if (m_rcBounds.IsRectEmpty())
        return POINT{x, y};
    x = std::clamp(x, static_cast<int>(m_rcBounds.left), static_cast<int>(m_rcBounds.right) - 1);
    y = std::clamp(y, static_cast<int>(m_rcBounds.top), static_cast<int>(m_rcBounds.bottom) - 1);
    if (m_grid.x > 0 && m_grid.y > 0) {
        if (GetKeyState(VK_MENU) >= 0) {
            SnapToGrid(&x, m_grid.x);
            SnapToGrid(&y, m_grid.y);
        }
        return POINT{x, y};
    }
    const auto snap = [](int v, int a, int b) {
        if (std::abs(v - a) < kNeighbourSnap)
            return a;
        if (std::abs(v - b) < kNeighbourSnap)
            return b;
        return v;
    };
    return POINT{snap(x, m_ptPrevious.x, m_ptNext.x), snap(y, m_ptPrevious.y, m_ptNext.y)};
}

std::vector<POINT> CPointTracker::MakeBand() const
{
    std::vector<POINT> band;
    if (!m_bNoPrevious)
        band.push_back(m_ptPrevious);
    band.push_back(m_pt);
    if (!m_bNoNext)
        band.push_back(m_ptNext);
    for (POINT& p : band)
        p = MapToWindow(m_pWindow, m_pDrawWindow, p);
    return band;
}

CWnd* CPointTracker::BandWindow() const { return m_pDrawWindow ? m_pDrawWindow : static_cast<CWnd*>(m_pWindow); }

void CPointTracker::DrawBand()
{
    EraseBand();
    m_band = MakeBand();
    // A DC for each drawing: the windows repaint between the drags' steps.
    CClientDC dc(BandWindow());
    InvertPolylineBand(&dc, m_band.data(), static_cast<int>(m_band.size()));
    m_bBandShown = TRUE;
}

void CPointTracker::EraseBand()
{
    if (!m_bBandShown)
        return;
    // Inverting the same band again restores the screen.
    CClientDC dc(BandWindow());
    InvertPolylineBand(&dc, m_band.data(), static_cast<int>(m_band.size()));
    m_bBandShown = FALSE;
}

CSize CPointTracker::AutoScroll()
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

POINT CPointTracker::Track(CFormSite* site, int x, int y, CWnd* drawWindow)
{
    const POINT start = m_pt;
    // Another window holds the mouse: the point stays where it was.
    if (!site || CWnd::GetCapture() != nullptr)
        return start;
    m_pSite = site;
    m_pWindow = site->GetSiteWindow();
    CView* view = m_pWindow;
    m_pDrawWindow = drawWindow;
    view->SetCapture();
    view->UpdateWindow();
    if (drawWindow)
        drawWindow->UpdateWindow();

    const int step = std::max(1, site->GetStep(FALSE).cx * site->GetZoom() / 100 / 20);
    CHyperSettings* settings = HyperSettings();
    const UINT interval = (settings ? settings->m_nTimerUnit : 30u) * static_cast<UINT>(step);
    view->SetTimer(kScrollTimer, interval, nullptr);

    POINT last{x, y};
    BOOL everShown = FALSE;
    BOOL cancelled = FALSE;
    RunCaptureLoop(view, [&](const MSG& msg, BOOL& done) -> BOOL {
        switch (msg.message) {
        case WM_TIMER: {
            if (msg.wParam != kScrollTimer)
                return FALSE;
            const CSize moved = AutoScroll();
            if (moved.cx == 0 && moved.cy == 0)
                return TRUE;
            EraseBand();
            // The neighbours stay on their points as the screen moves.
            if (!m_bNoPrevious) {
                m_ptPrevious.x -= moved.cx;
                m_ptPrevious.y -= moved.cy;
            }
            if (!m_bNoNext) {
                m_ptNext.x -= moved.cx;
                m_ptNext.y -= moved.cy;
            }
            const POINT before = m_pt;
            m_pt = AdjustPoint(last.x, last.y);
            if (m_pt.x != before.x || m_pt.y != before.y)
                OnPointMoved(before.x, before.y);
            DrawBand();
            everShown = TRUE;
            return TRUE;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            last = POINT{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
            const POINT before = m_pt;
            m_pt = AdjustPoint(last.x, last.y);
            const BOOL changed = m_pt.x != before.x || m_pt.y != before.y;
            if (msg.message == WM_LBUTTONUP)
                m_bEnded = TRUE;
            if (changed || m_bEnded) {
                EraseBand();
                if (changed)
                    OnPointMoved(before.x, before.y);
            }
            if (m_bEnded) {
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
    if (CWnd::GetCapture() == view)
        CWnd::ReleaseCapture();
    view->KillTimer(kScrollTimer);
    if (cancelled || !everShown)
        m_pt = start;
    m_bEnded = FALSE;
    m_band.clear();
    m_pDrawWindow = nullptr;
    m_pSite = nullptr;
    m_pWindow = nullptr;
    return m_pt;
}
