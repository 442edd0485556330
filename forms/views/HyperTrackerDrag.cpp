#include "forms/views/HyperTrackerDrag.h"
#include "forms/views/ValueTipWnd.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/FormSite.h"
#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/Wnd.h"

#include <cmath>
#include <numbers>

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr LONG kSeparator = CHyperOb::kOutlineSeparator;

// One counter for every drag's automatic scrolling.
unsigned g_scrollTicks = 0;

// A point of `wnd`'s client coordinates in `other`'s.
POINT MapPoint(CWnd* wnd, CWnd* other, POINT p)
{
    if (!other || !wnd || other == wnd)
        return p;
    wnd->ClientToScreen(&p);
    other->ScreenToClient(&p);
    return p;
}

} // namespace

// --- CHyperTrackerDrag ------------------------------------------------------------------

CHyperTrackerDrag::CHyperTrackerDrag(CHyperTrackerBase& geometry)
    : CRectTrackerDrag(geometry)
    , m_geo(geometry)
    , m_pRotated(dynamic_cast<CHyperTracker*>(&geometry))
{
}

CHyperTrackerDrag::~CHyperTrackerDrag() = default;

void CHyperTrackerDrag::OnAngleChanged(double) {}

BOOL CHyperTrackerDrag::SetCursor(CWnd* wnd, UINT hitTest) const
{
    if (hitTest != static_cast<UINT>(HTCLIENT) || !wnd)
        return FALSE;
    CPoint at;
    GetCursorPos(&at);
    wnd->ScreenToClient(&at);
    m_geo.ClientToForm(&at);
    const int hit = m_geo.HitTest(at.x, at.y);
    if (hit < 0)
        return FALSE;
    SetCursorForHit(wnd, hit, at);
    return TRUE;
}

BOOL CHyperTrackerDrag::Track(CWnd* wnd, int x, int y, BOOL allowInvert, CWnd* clipTo)
{
    m_geo.m_rectSaved = m_geo.m_rect;
    CRect client = m_geo.m_rect;
    m_geo.FormToClient(&client);
    m_geo.m_rect = client;
    int handle = m_geo.CRectTracker::HitTestHandles(CPoint(x, y));
    if (handle < 0) {
        m_geo.m_rect = m_geo.m_rectSaved;
        return FALSE;
    }
    if (m_geo.m_pOwner) {
        // Only an object drawn unrotated that may be resized takes its handles.
        if (handle != hitMiddle && !(m_geo.m_pOwner->NeedsPlainDraw() && m_geo.m_pOwner->CanResize()))
            handle = hitMiddle;
        if (m_geo.m_pOwner->IsStraightLine()) {
            if (handle == hitRight || handle == hitBottom)
                handle = hitBottomRight;
            else if (handle == hitTop || handle == hitLeft)
                handle = hitTopLeft;
        }
        m_geo.m_rectLast = client;
    }
    m_geo.m_bAllowInvert = allowInvert;
    if (TrackFrom(handle, wnd, CPoint(x, y), clipTo)) {
        m_geo.ClientToForm(&m_geo.m_rect);
        return TRUE;
    }
    m_geo.m_rect = m_geo.m_rectSaved;
    return FALSE;
}

BOOL CHyperTrackerDrag::TrackRubberBand(CWnd* wnd, int x, int y, BOOL allowInvert)
{
    m_geo.m_rectSaved = m_geo.m_rect;
    if (m_geo.m_pOwner && !m_geo.m_pOwner->IsStraightLine()) {
        CRect client = m_geo.m_rect;
        m_geo.FormToClient(&client);
        m_geo.m_rectLast = client;
    }
    m_geo.m_bAllowInvert = allowInvert;
    m_geo.m_rect.SetRect(x, y, x, y);
    if (TrackFrom(hitBottomRight, wnd, CPoint(x, y), nullptr)) {
        m_geo.ClientToForm(&m_geo.m_rect);
        return TRUE;
    }
    // A click: the remembered rectangle comes centred on the point.
    m_geo.m_rect = m_geo.m_rectSaved;
    CPoint at(x, y);
    m_geo.ClientToForm(&at);
    m_geo.m_rect.OffsetRect(at.x - m_geo.m_rect.Width() / 2, at.y - m_geo.m_rect.Height() / 2);
    return FALSE;
}

BOOL CHyperTrackerDrag::TrackFrom(int handle, CWnd* wnd, CPoint point, CWnd* clipTo)
{
    m_geo.m_bChanged = FALSE;
    m_geo.m_nDragHandle = handle;
    m_geo.m_lastOutline.clear();
    m_trackStartPoint = point;
    return TrackHandle(handle, wnd, point, clipTo);
}

void CHyperTrackerDrag::OnTrackBegin(CWnd* wnd)
{
    CFormSite* site = m_geo.GetSite();
    const int step = site ? site->GetStep(TRUE).cx : 1;
    const int zoom = m_geo.Zoom();
    // Slower ticks on a coarse grid, so that each step stays visible.
    const int factor = std::max(1, step * zoom / 100 / 20);
    wnd->SetTimer(kScrollTimer, static_cast<UINT>(30 * factor));
}

BOOL CHyperTrackerDrag::OnTrackMessage(CWnd* wnd, const MSG& msg)
{
    if (msg.message != WM_TIMER || msg.hwnd != wnd->GetSafeHwnd() || msg.wParam != kScrollTimer)
        return FALSE;
    AutoScroll(wnd);
    return TRUE;
}

void CHyperTrackerDrag::OnTrackEnd(CWnd* wnd, BOOL changed)
{
    wnd->KillTimer(kScrollTimer);
    CFormSite* site = m_geo.GetSite();
    if (!changed || !site)
        return;
    CPoint start = m_trackStartPoint;
    CPoint end = TrackMousePoint();
    m_geo.ClientToForm(&start);
    m_geo.ClientToForm(&end);
    site->Design().OnObjectDragged(start, end, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
}

void CHyperTrackerDrag::AutoScroll(CWnd* wnd)
{
    ++g_scrollTicks;
    CPoint at;
    GetCursorPos(&at);
    wnd->ScreenToClient(&at);
    CRect client;
    wnd->GetClientRect(&client);
    auto inside = [&](int margin) {
        CRect r = client;
        r.DeflateRect(margin, margin);
        return r.PtInRect(at);
    };
    if (inside(30))
        return;
    // The nearer the edge, the faster.
    const BOOL outerBand = inside(20);
    const unsigned every = outerBand ? 3 : inside(10) ? 2 : 1;
    if (g_scrollTicks % every != 0)
        return;
    CRect edge = client;
    const int margin = outerBand ? 31 : 21;
    edge.DeflateRect(margin, margin);
    auto canMove = [&](int bar, bool back) {
        SCROLLINFO info;
        if (!wnd->GetScrollInfo(bar, &info))
            return false;
        return back ? info.nPos > info.nMin : info.nPos < info.nMax - static_cast<int>(info.nPage) - 1;
    };
    const int beforeX = wnd->GetScrollPos(SB_HORZ);
    const int beforeY = wnd->GetScrollPos(SB_VERT);
    if (at.x < edge.left && canMove(SB_HORZ, true))
        wnd->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
    else if (at.x > edge.right && canMove(SB_HORZ, false))
        wnd->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    if (at.y < edge.top && canMove(SB_VERT, true))
        wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    else if (at.y > edge.bottom && canMove(SB_VERT, false))
        wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    const int dx = wnd->GetScrollPos(SB_HORZ) - beforeX;
    const int dy = wnd->GetScrollPos(SB_VERT) - beforeY;
    if (dx == 0 && dy == 0)
        return;
    // The window repainted what it scrolled: the feedback is gone.
    wnd->UpdateWindow();
    ForgetTrackFeedback();
    m_geo.m_lastOutline.clear();
    const CRect old = m_geo.m_rect;
    // The sides not dragged stay with the form, which moved by the scroll.
    const int handle = TrackingHandle();
    const bool leftFollows = handle == hitTopRight || handle == hitBottomRight || handle == hitRight ||
                             handle == hitTop || handle == hitBottom;
    const bool rightFollows = handle == hitTopLeft || handle == hitBottomLeft || handle == hitLeft ||
                              handle == hitTop || handle == hitBottom;
    const bool topFollows = handle == hitBottomLeft || handle == hitBottomRight || handle == hitBottom ||
                            handle == hitLeft || handle == hitRight;
    const bool bottomFollows = handle == hitTopLeft || handle == hitTopRight || handle == hitTop ||
                               handle == hitLeft || handle == hitRight;
    if (leftFollows) m_geo.m_rect.left -= dx;
    if (rightFollows) m_geo.m_rect.right -= dx;
    if (topFollows) m_geo.m_rect.top -= dy;
    if (bottomFollows) m_geo.m_rect.bottom -= dy;
    OffsetTrackStart(-dx, -dy);
    m_geo.AdjustRect(handle, &m_geo.m_rect);
    RedrawTrackFeedback(old);
}

void CHyperTrackerDrag::DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd)
{
    if (!m_geo.m_pOwner) {
        CRectTrackerDrag::DrawTrackerRect(rect, clipTo, dc, wnd);
        return;
    }
    // Lines draw their own feedback.
    if (m_geo.m_pOwner->DrawHandlesHook(clipTo, dc, wnd, m_geo.m_bErase))
        return;
    if (m_geo.m_bErase) {
        m_geo.EraseLastOutline(dc);
        return;
    }
    std::vector<POINT> points;
    m_geo.m_pOwner->GetOutline(points);
    // The outline follows the rectangle's change of size from the one drawn last.
    CRect now(*rect);
    double sx = m_geo.m_rectLast.Width() != 0 ? static_cast<double>(now.Width()) / m_geo.m_rectLast.Width() : 1.0;
    double sy = m_geo.m_rectLast.Height() != 0 ? static_cast<double>(now.Height()) / m_geo.m_rectLast.Height() : 1.0;
    if (!m_geo.m_bAllowInvert) {
        sx = std::fabs(sx);
        sy = std::fabs(sy);
    }
    CRect form = now;
    m_geo.ClientToForm(&form);
    const CPoint centre(form.left + form.Width() / 2, form.top + form.Height() / 2);
    for (POINT& p : points) {
        if (p.x == kSeparator && p.y == kSeparator)
            continue;
        CPoint placed(static_cast<LONG>(p.x * sx + 0.5) + centre.x, static_cast<LONG>(p.y * sy + 0.5) + centre.y);
        m_geo.FormToClient(&placed);
        p = MapPoint(wnd, clipTo, placed);
    }
    m_geo.InvertOutline(dc, points);
    m_geo.m_pOwner->DrawEndMarks(dc, FALSE);
    if (!m_geo.m_bFinalErase)
        m_geo.m_lastOutline = std::move(points);
}


BOOL CHyperTrackerDrag::RotateTrack(CWnd* wnd, int x, int y, CWnd* clipTo)
{
    if (!m_pRotated || !wnd || !wnd->GetSafeHwnd() || (CWnd::GetCapture() && CWnd::GetCapture() != wnd))
        return FALSE;
    wnd->SetCapture();
    wnd->UpdateWindow();
    const double remembered = m_pRotated->m_dAngle;
    const CPoint centre = m_geo.GetCenter();
    auto direction = [&](POINT client) {
        CPoint at = client;
        m_geo.ClientToForm(&at);
        return NormalizeDegrees(std::atan2(static_cast<double>(at.y - centre.y), static_cast<double>(at.x - centre.x)) *
                                180.0 / std::numbers::pi);
    };
    const double start = direction(CPoint(x, y));
    auto tip = std::make_unique<CValueTipWnd>();
    BOOL moved = FALSE;
    m_geo.m_lastOutline.clear();
    CWnd* target = clipTo ? clipTo : wnd;

    // The object's contour turned by the angle about the centre, on the window.
    auto drawOutline = [&] {
        if (!m_geo.m_pOwner)
            return;
        const std::vector<POINT>& contour = m_geo.m_pOwner->GetContour();
        const double theta = DegreesToRadians(m_pRotated->m_dAngle);
        const double c = std::cos(-theta);
        const double s = std::sin(-theta);
        std::vector<POINT> points;
        points.reserve(contour.size());
        for (const POINT& p : contour) {
            CPoint turned(static_cast<LONG>(p.x * c + p.y * s + centre.x + 0.5),
                          static_cast<LONG>(-p.x * s + p.y * c + centre.y + 0.5));
            m_geo.FormToClient(&turned);
            points.push_back(MapPoint(wnd, clipTo, turned));
        }
        CClientDC dc(target);
        m_geo.InvertOutline(&dc, points);
        m_geo.m_lastOutline = std::move(points);
    };
    auto erase = [&] {
        if (m_geo.m_lastOutline.empty())
            return;
        CClientDC dc(target);
        m_geo.EraseLastOutline(&dc);
    };

    RunCaptureLoop(wnd, [&](const MSG& msg, BOOL& done) -> BOOL {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            CPoint at(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            if (msg.hwnd != wnd->GetSafeHwnd()) {
                at = msg.pt;
                wnd->ScreenToClient(&at);
            }
            const BOOL release = msg.message == WM_LBUTTONUP;
            if (!release)
                moved = TRUE;
            const double angle = NormalizeDegrees(direction(at) - start + remembered);
            const BOOL changed = angle != m_pRotated->m_dAngle;
            m_pRotated->m_dAngle = angle;
            if (changed || release) {
                erase();
                CPoint shownAt = centre;
                m_geo.FormToClient(&shownAt);
                const int zoom = m_geo.Zoom();
                tip->Show(wnd, shownAt.x, shownAt.y, m_geo.m_rectReference.Width() * zoom / 100,
                              m_geo.m_rectReference.Height() * zoom / 100, CHyperTracker::FormatAngleTip(angle));
                OnAngleChanged(angle);
            }
            if (release) {
                done = TRUE;
                return TRUE;
            }
            if (changed)
                drawOutline();
            return TRUE;
        }
        case WM_RBUTTONDOWN:
            erase();
            m_pRotated->m_dAngle = remembered;
            done = TRUE;
            return TRUE;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                erase();
                m_pRotated->m_dAngle = remembered;
                done = TRUE;
            }
            return TRUE;
        case WM_KEYUP:
        case WM_CHAR: return TRUE;
        default: return FALSE;
        }
    });
    erase();
    tip->Close();
    if (CWnd::GetCapture() == wnd)
        CWnd::ReleaseCapture();
    if (!moved)
        m_pRotated->m_dAngle = remembered;
    return m_pRotated->m_dAngle != remembered;
}
