/*
 * Lets the user drag a tracker's rectangle with the mouse while an inverted frame shows where it
 * will land. Track and TrackRubberBand choose the handle and hand over to TrackHandle, which
 * captures the mouse, runs its own message loop until release or cancel, and reports whether the
 * rectangle changed. The frame is drawn by inversion, so drawing the same one again removes it;
 * m_rectLast and m_sizeLast remember what is on screen, and m_bErase selects between drawing and
 * erasing. The work is done on the tracker that Target() gives, whose rectangle is updated live
 * during the drag.
 */
#include "platform/ui/RectTracker.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/Wnd.h"

#include <cstdlib>

namespace {

CRect Normalized(const RECT& r)
{
    CRect n(r);
    n.NormalizeRect();
    return n;
}

// A rectangle of `wnd`'s client coordinates in `other`'s.
CRect MapToWindow(CWnd* wnd, CWnd* other, const RECT& rect)
{
    if (!other || other == wnd)
        return CRect(rect);
    CPoint a(rect.left, rect.top);
    CPoint b(rect.right, rect.bottom);
    wnd->ClientToScreen(&a);
    wnd->ClientToScreen(&b);
    other->ScreenToClient(&a);
    other->ScreenToClient(&b);
    return CRect(a.x, a.y, b.x, b.y);
}

// Inverts a band of `thickness` just inside `rect` in the halftone pattern.
void InvertFrame(CDC* dc, const CRect& rect, CSize thickness)
{
    if (rect.IsRectEmpty())
        return;
    CBrush* old = dc->SelectObject(AfxGetHalftoneBrush());
    const LONG tx = std::min<LONG>(thickness.cx, rect.Width());
    const LONG ty = std::min<LONG>(thickness.cy, rect.Height());
    dc->PatBlt(rect.left, rect.top, rect.Width(), ty, PATINVERT);
    // The sides fill only the height between the top and bottom bands, because inverting a corner
    // twice would restore it. A 10 by 6 rectangle with thickness 2 gets two 10 by 2 bands and two
    // 2 by 2 sides.
    if (rect.Height() > ty) {
        dc->PatBlt(rect.left, rect.bottom - ty, rect.Width(), ty, PATINVERT);
        const LONG inner = rect.Height() - 2 * ty;
        if (inner > 0) {
            dc->PatBlt(rect.left, rect.top + ty, tx, inner, PATINVERT);
            if (rect.Width() > tx)
                dc->PatBlt(rect.right - tx, rect.top + ty, tx, inner, PATINVERT);
        }
    }
    dc->SelectObject(old);
}

} // namespace

// --- Construction ------------------------------------------------------------------

CRectTrackerDrag::CRectTrackerDrag() = default;

CRectTrackerDrag::CRectTrackerDrag(const RECT* rect, UINT style) : CRectTracker(rect, style) {}

// Only the address is kept, so the target must stay alive as long as this object works on it.
CRectTrackerDrag::CRectTrackerDrag(CRectTracker& target) : m_pTarget(&target) {}

// --- Cursors ---------------------------------------------------------------------

BOOL CRectTrackerDrag::SetCursor(CWnd* wnd, UINT hitTest) const
{
    CRectTracker& t = Target();
    if (hitTest != static_cast<UINT>(HTCLIENT) || !wnd)
        return FALSE;
    CPoint point;
    GetCursorPos(&point);
    wnd->ScreenToClient(&point);
    const int hit = t.HitTest(point);
    if (hit < 0)
        return FALSE;
    SetCursorForHit(wnd, hit, point);
    return TRUE;
}

void CRectTrackerDrag::SetCursorForHit(CWnd* wnd, int hit, CPoint point) const
{
    CRectTracker& t = Target();
    hit = t.NormalizeHit(hit);
    // With a hatched border, a middle hit outside the rectangle itself lies on the border, which
    // gets the table's last cursor instead of the one for the inside.
    if (hit == hitMiddle && (t.m_nStyle & hatchedBorder) && !Normalized(t.m_rect).PtInRect(point))
        hit = 9;
    static const int kCursors[10] = {AFX_IDC_TRACKNWSE, AFX_IDC_TRACKNESW, AFX_IDC_TRACKNWSE, AFX_IDC_TRACKNESW,
                                     AFX_IDC_TRACKNS,   AFX_IDC_TRACKWE,   AFX_IDC_TRACKNS,   AFX_IDC_TRACKWE,
                                     AFX_IDC_TRACK4WAY, AFX_IDC_MOVE4WAY};
    SetWindowCursor(wnd, kCursors[hit]);
}

// --- Feedback ---------------------------------------------------------------------

void CRectTrackerDrag::DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd)
{
    CRectTracker& t = Target();
    if (!dc)
        return;
    // Erasing ignores `rect` and inverts the remembered frame, which matches the screen even if
    // the tracker's rectangle has changed since. Emptying the record makes a second erase do
    // nothing, where it would otherwise draw the frame again.
    if (t.m_bErase) {
        InvertFrame(dc, t.m_rectLast, t.m_sizeLast);
        t.m_rectLast.SetRectEmpty();
        t.m_sizeLast = CSize(0, 0);
        return;
    }
    CRect r = Normalized(*rect);
    // The device context belongs to `clipTo` when there is one, so the rectangle has to be in that
    // window's coordinates.
    if (clipTo && wnd)
        r = Normalized(MapToWindow(wnd, clipTo, r));
    CSize thickness(1, 1);
    if (t.m_nStyle & hatchedBorder) {
        // InvertFrame draws inward, so growing the rectangle by the band's thickness puts the band
        // just outside it. A handle size of 5 gives thickness 4, and sides at 10 and 50 become 6
        // and 54.
        const int size = std::max(1, t.GetHandleSize(&r) - 1);
        thickness = CSize(size, size);
        r.InflateRect(size, size);
    }
    InvertFrame(dc, r, thickness);
    t.m_rectLast = r;
    t.m_sizeLast = thickness;
}

// --- Tracking ---------------------------------------------------------------------

void CRectTrackerDrag::OnTrackBegin(CWnd*) {}

BOOL CRectTrackerDrag::OnTrackMessage(CWnd*, const MSG&) { return FALSE; }

void CRectTrackerDrag::OnTrackEnd(CWnd*, BOOL) {}

BOOL CRectTrackerDrag::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo)
{
    CRectTracker& t = Target();
    const int handle = t.HitTestHandles(point);
    if (handle < 0)
        return FALSE;
    t.m_bAllowInvert = allowInvert;
    return TrackHandle(handle, wnd, point, clipTo);
}

BOOL CRectTrackerDrag::TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert)
{
    CRectTracker& t = Target();
    t.m_bAllowInvert = allowInvert;
    // The rectangle starts empty at the click, and a cancelled drag returns to this, not to the
    // rectangle held before the call.
    t.m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, wnd, point, nullptr);
}

// Replaces the frame during a drag when the rectangle was changed by something other than a mouse
// move; outside a drag m_pTrackWnd is null and nothing happens.
void CRectTrackerDrag::RedrawTrackFeedback(const CRect& oldRect)
{
    CRectTracker& t = Target();
    if (!m_pTrackWnd)
        return;
    CClientDC dc(m_pTrackClip ? m_pTrackClip : m_pTrackWnd);
    if (m_bTrackMoved) {
        t.m_bErase = TRUE;
        DrawTrackerRect(&oldRect, m_pTrackClip, &dc, m_pTrackWnd);
    }
    t.m_bErase = FALSE;
    DrawTrackerRect(&t.m_rect, m_pTrackClip, &dc, m_pTrackWnd);
    // Counts as a move, so the next step erases this frame and a release keeps the rectangle
    // instead of restoring the start.
    m_bTrackMoved = TRUE;
}

BOOL CRectTrackerDrag::TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo)
{
    CRectTracker& t = Target();
    // Another window holding the mouse has a drag of its own under way.
    if (!wnd || !wnd->GetSafeHwnd() || (CWnd::GetCapture() && CWnd::GetCapture() != wnd))
        return FALSE;
    wnd->SetCapture();
    // Pending paints go first: the feedback is inverted over what they paint.
    wnd->UpdateWindow();
    if (clipTo)
        clipTo->UpdateWindow();

    m_nTrackHandle = handle;
    m_rectTrackStart = t.m_rect;
    m_trackStartSize = CSize(t.m_rect.Width(), t.m_rect.Height());
    m_pTrackWnd = wnd;
    m_pTrackClip = clipTo;
    LONG* x = nullptr;
    LONG* y = nullptr;
    t.ModifiedSides(handle, &x, &y);
    // Keeps the distance from the side to the mouse so the side does not jump to the pointer: a
    // side at 100 grabbed at 103 gives 3, and a mouse at 120 then puts it at 117. An axis the
    // handle does not move has a null pointer.
    m_trackAnchor = CPoint(point.x - (x ? *x : 0), point.y - (y ? *y : 0));
    m_trackMouse = point;
    t.m_bErase = FALSE;
    t.m_bFinalErase = FALSE;
    m_bTrackMoved = FALSE;

    BOOL cancelled = FALSE;
    BOOL finished = FALSE;
    // Removes the frame before restoring the rectangle; OnChangedRect is not called for the
    // restoration.
    auto cancel = [&] {
        if (m_bTrackMoved) {
            CClientDC dc(clipTo ? clipTo : wnd);
            t.m_bErase = TRUE;
            t.m_bFinalErase = TRUE;
            DrawTrackerRect(&t.m_rect, clipTo, &dc, wnd);
        }
        t.m_rect = m_rectTrackStart;
        cancelled = TRUE;
    };
    auto follow = [&](CPoint at, BOOL final) {
        const CRect old = t.m_rect;
        m_trackMouse = at;
        LONG* mx = nullptr;
        LONG* my = nullptr;
        t.ModifiedSides(handle, &mx, &my);
        if (mx)
            *mx = at.x - m_trackAnchor.x;
        if (my)
            *my = at.y - m_trackAnchor.y;
        // A move sets only the left and top, so the other two sides are rebuilt from the starting
        // size.
        if (handle == hitMiddle) {
            t.m_rect.right = t.m_rect.left + m_trackStartSize.cx;
            t.m_rect.bottom = t.m_rect.top + m_trackStartSize.cy;
        }
        if (final)
            t.m_bFinalErase = TRUE;
        t.AdjustRect(handle, &t.m_rect);
        // Compared after AdjustRect, so a mouse move whose result is adjusted back to the old
        // rectangle causes no redraw.
        const BOOL changed = !(old == static_cast<const RECT&>(t.m_rect));
        if (!changed && !final)
            return;
        CClientDC dc(clipTo ? clipTo : wnd);
        // The old frame goes before OnChangedRect runs and the new one is drawn after it, so
        // anything painted there does not mix with an inverted frame. The release erases without
        // drawing again.
        if (m_bTrackMoved) {
            t.m_bErase = TRUE;
            DrawTrackerRect(&old, clipTo, &dc, wnd);
        }
        if (changed || final)
            t.OnChangedRect(old);
        if (final)
            return;
        m_bTrackMoved = TRUE;
        t.m_bErase = FALSE;
        DrawTrackerRect(&t.m_rect, clipTo, &dc, wnd);
    };

    OnTrackBegin(wnd);
    RunCaptureLoop(wnd, [&](const MSG& msg, BOOL& done) -> BOOL {
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            CPoint at(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            // The coordinates in lParam are relative to the window that received the message, so
            // for another window the screen position is converted instead.
            if (msg.hwnd != wnd->GetSafeHwnd()) {
                at = msg.pt;
                wnd->ScreenToClient(&at);
            }
            follow(at, msg.message == WM_LBUTTONUP);
            if (msg.message == WM_LBUTTONUP)
                done = finished = TRUE;
            return TRUE;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                cancel();
                done = TRUE;
            }
            return TRUE;
        case WM_KEYUP:
        case WM_CHAR: return TRUE; // other keys do nothing while dragging
        case WM_RBUTTONDOWN:
            cancel();
            done = TRUE;
            return TRUE;
        // Unhandled messages go to OnTrackMessage, whose FALSE here leaves them to their normal
        // handling.
        default: return OnTrackMessage(wnd, msg);
        }
    });
    // The mouse went elsewhere (or the program is ending): the drag is abandoned.
    if (!finished && !cancelled)
        cancel();
    // Released only if still held by this window, since another window may have taken the capture
    // meanwhile.
    if (CWnd::GetCapture() == wnd)
        CWnd::ReleaseCapture();
    // A click that moved nothing leaves the rectangle as it was.
    if (finished && !m_bTrackMoved)
        t.m_rect = m_rectTrackStart;

    if (!t.m_bAllowInvert)
        t.m_rect.NormalizeRect();
    t.m_bErase = FALSE;
    t.m_bFinalErase = FALSE;
    // Compares with the start after any normalising, so dragging away and back to the same place
    // returns FALSE.
    const BOOL changed = !cancelled && !(static_cast<const RECT&>(t.m_rect) == static_cast<const RECT&>(m_rectTrackStart));
    // Called before the tracking fields are cleared, so an override can still read the handle and
    // windows of the drag.
    OnTrackEnd(wnd, changed);
    m_nTrackHandle = hitNothing;
    m_pTrackWnd = nullptr;
    m_pTrackClip = nullptr;
    return changed;
}
