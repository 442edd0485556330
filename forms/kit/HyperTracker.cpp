#include "forms/kit/HyperTracker.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/FormSite.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr LONG kSeparator = CHyperOb::kOutlineSeparator;

// One counter for every drag's automatic scrolling.
unsigned g_scrollTicks = 0;

CRect Normalized(const RECT& r)
{
    CRect n(r);
    n.NormalizeRect();
    return n;
}

// A point of `wnd`'s client coordinates in `other`'s.
POINT MapPoint(CWnd* wnd, CWnd* other, POINT p)
{
    if (!other || !wnd || other == wnd)
        return p;
    wnd->ClientToScreen(&p);
    other->ScreenToClient(&p);
    return p;
}

// Draws the handle rectangles (client coordinates) on the device's own
// pixels, whatever mapping the view prepared.
class DeviceUnits {
public:
    explicit DeviceUnits(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC())
    {
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
    }
    ~DeviceUnits() { m_dc->RestoreDC(m_saved); }
    DeviceUnits(const DeviceUnits&) = delete;
    DeviceUnits& operator=(const DeviceUnits&) = delete;

private:
    CDC* m_dc;
    int m_saved;
};

} // namespace

// --- CHyperTrackerBase -------------------------------------------------------------------

CHyperTrackerBase::CHyperTrackerBase() = default;

CHyperTrackerBase::~CHyperTrackerBase() = default;

CPoint CHyperTrackerBase::GetCenter() const
{
    const CRect& r = m_rectReference;
    return CPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

CFormSite* CHyperTrackerBase::GetSite() const { return m_pOwner ? m_pOwner->GetSite() : nullptr; }

int CHyperTrackerBase::Zoom() const
{
    const CFormSite* site = GetSite();
    const int zoom = site ? site->GetZoom() : 100;
    return zoom > 0 ? zoom : 100;
}

void CHyperTrackerBase::FormToClient(RECT* rect) const
{
    if (CFormSite* site = GetSite())
        site->DocToClientRect(rect);
}

void CHyperTrackerBase::ClientToForm(RECT* rect) const
{
    if (CFormSite* site = GetSite())
        site->ClientToDocRect(rect);
}

void CHyperTrackerBase::FormToClient(POINT* point) const
{
    if (CFormSite* site = GetSite())
        site->DocToClient(point);
}

void CHyperTrackerBase::ClientToForm(POINT* point) const
{
    if (CFormSite* site = GetSite())
        site->ClientToDoc(point);
}

void CHyperTrackerBase::GetTrueRect(RECT* trueRect) const
{
    CRect r = Normalized(m_rect);
    if (m_nStyle != 0) {
        const int grow = MulDiv(m_nHandleSize + 1, 100, Zoom());
        r.InflateRect(grow, grow);
    }
    *trueRect = r;
}

int CHyperTrackerBase::HitTest(int x, int y) const
{
    CRect outer;
    GetTrueRect(&outer);
    if (!outer.PtInRect(CPoint(x, y)))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside))
        return HitTestHandles(x, y);
    return hitMiddle;
}

int CHyperTrackerBase::HitTestHandles(int x, int y) const
{
    CPoint at(x, y);
    FormToClient(&at);
    if (CFormSite* site = GetSite())
        {
        const CPoint scroll = site->GetScrollPosition();
        at.Offset(scroll.x, scroll.y);
    }
    const UINT mask = GetVisibleHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        CRect handle;
        GetHandleRect(i, &handle, TRUE);
        if (handle.PtInRect(at))
            return i;
    }
    if (m_nStyle & hatchedBorder)
        return hitNothing;
    CRect inside = Normalized(m_rect);
    inside.InflateRect(1, 1);
    return inside.PtInRect(CPoint(x, y)) ? hitMiddle : hitNothing;
}

UINT CHyperTrackerBase::GetHandleMask() const
{
    // A straight line outside any group shows the handles of its two ends.
    if (m_pOwner && m_pOwner->m_nGroupId < 0) {
        switch (m_pOwner->GetLineDirection()) {
        case 0: return 0x05;
        case 2: return 0x0A;
        case 6: return 0xA0;
        case 8: return 0x50;
        default: break;
        }
    }
    return CRectTracker::GetHandleMask();
}

UINT CHyperTrackerBase::GetVisibleHandleMask() const
{
    const int zoom = Zoom();
    if (zoom == 100 || (m_pOwner && m_pOwner->IsStraightLine()))
        return GetHandleMask();
    if (zoom < 100 || (m_pOwner && m_pOwner->m_pGroupInfo))
        return 0x0F;
    const CRect r = Normalized(m_rect);
    const long long w = static_cast<long long>(r.Width()) * zoom / 100;
    const long long h = static_cast<long long>(r.Height()) * zoom / 100;
    const int s = m_nHandleSize;
    UINT mask = w - 3 * s < 5 ? 0x0F : 0x5F;
    if (h - 3 * s >= 5)
        mask |= 0xA0;
    return mask;
}

void CHyperTrackerBase::GetHandleRect(int handle, CRect* handleRect, BOOL withScroll) const
{
    CRect client = m_rect;
    FormToClient(&client);
    if (Zoom() == 100) {
        // The library's handles around the rectangle as the window shows it.
        auto* self = const_cast<CHyperTrackerBase*>(this);
        const CRect form = self->m_rect;
        self->m_rect = client;
        CRectTracker::GetHandleRect(handle, handleRect);
        self->m_rect = form;
    } else {
        // Just outside the rectangle on the screen, at the library's size.
        client.NormalizeRect();
        const int s = GetHandleSize(&client);
        const LONG alongX = std::lround((client.Width() - 1 - s) / 2.0);
        const LONG alongY = std::lround((client.Height() - 1 - s) / 2.0);
        LONG x = 0;
        LONG y = 0;
        switch (handle) {
        case hitTopLeft: x = client.left - s; y = client.top - s; break;
        case hitTopRight: x = client.right; y = client.top - s; break;
        case hitBottomRight: x = client.right; y = client.bottom; break;
        case hitBottomLeft: x = client.left - s; y = client.bottom; break;
        case hitTop: x = client.left + alongX; y = client.top - s; break;
        case hitRight: x = client.right; y = client.top + alongY; break;
        case hitBottom: x = client.left + alongX; y = client.bottom; break;
        case hitLeft: x = client.left - s; y = client.top + alongY; break;
        default: handleRect->SetRectEmpty(); return;
        }
        handleRect->SetRect(x, y, x + s, y + s);
    }
    if (withScroll)
        if (CFormSite* site = GetSite())
            {
            const CPoint scroll = site->GetScrollPosition();
            handleRect->OffsetRect(scroll.x, scroll.y);
        }
}

void CHyperTrackerBase::Draw(CDC* dc)
{
    if (!dc || !(m_nStyle & (resizeInside | resizeOutside)))
        return;
    // A group's handles go round the group, once: by the member holding its record.
    CRect saved = m_rect;
    if (m_pOwner && m_pOwner->m_pGroupInfo)
        m_pOwner->m_pGroupInfo->GetBoundsRect(&m_rect);
    else if (m_pOwner && m_pOwner->m_nGroupId >= 0)
        return;
    CFormSite* site = GetSite();
    const HyperHandleColors colours = site ? site->GetHandleColors() : HyperHandleColors();
    const BOOL secondary = (m_nStyle & kTrackerSecondary) != 0;
    const COLORREF fill = secondary ? colours.crSecondFill : colours.crFill;
    CBrush frame(secondary ? colours.crSecondFrame : colours.crFrame);
    const BOOL highlights = !(site && site->Is(CFormSite::kSelecting));
    {
        DeviceUnits device(dc);
        const UINT mask = GetVisibleHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            CRect handle;
            GetHandleRect(i, &handle, FALSE);
            const BOOL lit = highlights && (m_nStyle & (kTrackerHighlightFirst << i));
            dc->FillSolidRect(&handle, lit ? colours.crHighlight : fill);
            dc->FrameRect(&handle, &frame);
        }
    }
    m_rect = saved;
}

BOOL CHyperTrackerBase::SetCursor(CWnd* wnd, UINT hitTest) const
{
    if (hitTest != static_cast<UINT>(HTCLIENT) || !wnd)
        return FALSE;
    CPoint at;
    GetCursorPos(&at);
    wnd->ScreenToClient(&at);
    ClientToForm(&at);
    const int hit = HitTest(at.x, at.y);
    if (hit < 0)
        return FALSE;
    SetCursorForHit(wnd, hit, at);
    return TRUE;
}

BOOL CHyperTrackerBase::GetDiagonalFlip(const RECT* rect) const
{
    BOOL flip = FALSE;
    if (!rect)
        return flip;
    if (m_nDragHandle == hitMiddle && m_pOwner && m_pOwner->GetLineDirection() == 2)
        flip = TRUE;
    if (m_nDragHandle == hitTopLeft || m_nDragHandle == hitBottomRight) {
        if (rect->right < rect->left)
            flip = !flip;
        if (rect->bottom < rect->top)
            flip = !flip;
    } else if (m_nDragHandle == hitTopRight || m_nDragHandle == hitBottomLeft) {
        flip = TRUE;
        if (rect->left < rect->right)
            flip = FALSE;
        if (rect->top < rect->bottom)
            flip = !flip;
    }
    return flip;
}

// --- Tracking ---------------------------------------------------------------------

BOOL CHyperTrackerBase::Track(CWnd* wnd, int x, int y, BOOL allowInvert, CWnd* clipTo)
{
    m_rectSaved = m_rect;
    CRect client = m_rect;
    FormToClient(&client);
    m_rect = client;
    int handle = CRectTracker::HitTestHandles(CPoint(x, y));
    if (handle < 0) {
        m_rect = m_rectSaved;
        return FALSE;
    }
    if (m_pOwner) {
        // Only an object drawn unrotated that may be resized takes its handles.
        if (handle != hitMiddle && !(m_pOwner->NeedsPlainDraw() && m_pOwner->CanResize()))
            handle = hitMiddle;
        if (m_pOwner->IsStraightLine()) {
            if (handle == hitRight || handle == hitBottom)
                handle = hitBottomRight;
            else if (handle == hitTop || handle == hitLeft)
                handle = hitTopLeft;
        }
        m_rectLast = client;
    }
    m_bAllowInvert = allowInvert;
    if (TrackFrom(handle, wnd, CPoint(x, y), clipTo)) {
        ClientToForm(&m_rect);
        return TRUE;
    }
    m_rect = m_rectSaved;
    return FALSE;
}

BOOL CHyperTrackerBase::TrackRubberBand(CWnd* wnd, int x, int y, BOOL allowInvert)
{
    m_rectSaved = m_rect;
    if (m_pOwner && !m_pOwner->IsStraightLine()) {
        CRect client = m_rect;
        FormToClient(&client);
        m_rectLast = client;
    }
    m_bAllowInvert = allowInvert;
    m_rect.SetRect(x, y, x, y);
    if (TrackFrom(hitBottomRight, wnd, CPoint(x, y), nullptr)) {
        ClientToForm(&m_rect);
        return TRUE;
    }
    // A click: the remembered rectangle comes centred on the point.
    m_rect = m_rectSaved;
    CPoint at(x, y);
    ClientToForm(&at);
    m_rect.OffsetRect(at.x - m_rect.Width() / 2, at.y - m_rect.Height() / 2);
    return FALSE;
}

BOOL CHyperTrackerBase::TrackFrom(int handle, CWnd* wnd, CPoint point, CWnd* clipTo)
{
    m_bChanged = FALSE;
    m_nDragHandle = handle;
    m_lastOutline.clear();
    m_trackStartPoint = point;
    return TrackHandle(handle, wnd, point, clipTo);
}

void CHyperTrackerBase::OnTrackBegin(CWnd* wnd)
{
    CFormSite* site = GetSite();
    const int step = site ? site->GetStep(TRUE).cx : 1;
    const int zoom = Zoom();
    // Slower ticks on a coarse grid, so that each step stays visible.
    const int factor = std::max(1, step * zoom / 100 / 20);
    wnd->SetTimer(kScrollTimer, static_cast<UINT>(30 * factor));
}

BOOL CHyperTrackerBase::OnTrackMessage(CWnd* wnd, const MSG& msg)
{
    if (msg.message != WM_TIMER || msg.hwnd != wnd->GetSafeHwnd() || msg.wParam != kScrollTimer)
        return FALSE;
    AutoScroll(wnd);
    return TRUE;
}

void CHyperTrackerBase::OnTrackEnd(CWnd* wnd, BOOL changed)
{
    wnd->KillTimer(kScrollTimer);
    CFormSite* site = GetSite();
    if (!changed || !site)
        return;
    CPoint start = m_trackStartPoint;
    CPoint end = TrackMousePoint();
    ClientToForm(&start);
    ClientToForm(&end);
    site->OnObjectDragged(start, end, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
}

void CHyperTrackerBase::AutoScroll(CWnd* wnd)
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
    m_lastOutline.clear();
    const CRect old = m_rect;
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
    if (leftFollows) m_rect.left -= dx;
    if (rightFollows) m_rect.right -= dx;
    if (topFollows) m_rect.top -= dy;
    if (bottomFollows) m_rect.bottom -= dy;
    OffsetTrackStart(-dx, -dy);
    AdjustRect(handle, &m_rect);
    RedrawTrackFeedback(old);
}

// --- Adjusting a dragged rectangle ---------------------------------------------------

void CHyperTrackerBase::AdjustRect(int handle, RECT* rect)
{
    CRectTracker::AdjustRect(handle, rect);
    if (!m_pOwner || !rect)
        return;
    m_nDragHandle = handle;
    CRect r(*rect);
    ClientToForm(&r);
    if (r == static_cast<const RECT&>(m_rectSaved))
        return;
    CFormSite* site = GetSite();
    const BOOL multiple = site && site->Is(CFormSite::kSelecting);
    const BOOL freePlacement = !multiple && m_pOwner->IgnoresGridSnap();
    if (site)
        site->ConstrainTrackRect(&r, m_bAllowInvert, handle != hitMiddle, freePlacement);
    if (!freePlacement) {
        if (site && site->Is(CFormSite::kSnappingToCentres) && handle == hitMiddle)
            SnapCenterToGrid(&r);
        else if (GetKeyState(VK_MENU) >= 0)
            SnapRectToGrid(handle, &r);
    }
    if (handle != hitMiddle && GetKeyState(VK_SHIFT) < 0) {
        if (m_pOwner->IsStraightLine()) {
            ConstrainLineEnd(handle, &r);
        } else {
            // The proportions of the rectangle drawn last.
            const long long lastW = m_rectLast.Width();
            const long long lastH = m_rectLast.Height();
            const long long w = r.Width();
            const long long h = r.Height();
            switch (handle) {
            case hitTopLeft:
            case hitTopRight:
                if (lastW != 0)
                    r.top = static_cast<LONG>(r.bottom - lastH * w / lastW);
                break;
            case hitBottomRight:
            case hitBottomLeft:
            case hitRight:
            case hitLeft:
                if (lastW != 0)
                    r.bottom = static_cast<LONG>(r.top + lastH * w / lastW);
                break;
            case hitTop:
            case hitBottom:
                if (lastH != 0)
                    r.right = static_cast<LONG>(r.left + lastW * h / lastH);
                break;
            default: break;
            }
        }
    }
    *rect = r;
    if (!multiple)
        m_pOwner->OnResizing(handle, rect);
    if (CWnd* main = AfxGetMainWnd())
        if (CWnd* bar = main->GetDlgItem(CHyperOb::kStatusBarId)) {
            CRect frame;
            m_pOwner->GetFrameRect(&frame, TRUE);
            bar->SendMessage(CHyperOb::kMsgShowFrameRect, 1, reinterpret_cast<LPARAM>(&frame));
        }
    FormToClient(rect);
    // The design frame's rulers mark where the rectangle now lies.
    if (CFormSite* site = GetSite())
        site->MarkRulers(rect);
}

void CHyperTrackerBase::ConstrainLineEnd(int handle, RECT* rect) const
{
    LONG* mx = nullptr;
    LONG* my = nullptr;
    LONG a = 0;
    LONG b = 0;
    switch (handle) {
    case hitTopLeft: mx = &rect->left; my = &rect->top; a = rect->right; b = rect->bottom; break;
    case hitTopRight: mx = &rect->right; my = &rect->top; a = rect->left; b = rect->bottom; break;
    case hitBottomRight: mx = &rect->right; my = &rect->bottom; a = rect->left; b = rect->top; break;
    case hitBottomLeft: mx = &rect->left; my = &rect->bottom; a = rect->right; b = rect->top; break;
    default: return;
    }
    const LONG c = *mx;
    const LONG d = *my;
    const double pi = std::numbers::pi;
    // The direction of the moving end seen from the fixed one, clockwise on screen.
    const double theta = std::atan2(static_cast<double>(b - d), static_cast<double>(a - c)) + pi;
    int sector = 16;
    for (int k = 0; k <= 16; ++k)
        if (theta <= (k + 1) * pi / 8) {
            sector = k;
            break;
        }
    switch (sector) {
    case 0: case 7: case 8: case 15: case 16: *my = b; break;
    case 3: case 4: case 11: case 12: *mx = a; break;
    case 1: case 9: *my = b + (c - a); break;
    case 2: case 10: *mx = a + (d - b); break;
    case 5: case 14: *mx = a - (d - b); break;
    case 6: case 13: *my = b - (c - a); break;
    default: break;
    }
}

void CHyperTrackerBase::OnChangedRect(const CRect& oldRect)
{
    CRectTracker::OnChangedRect(oldRect);
    if (!m_bFinalErase)
        m_bChanged = TRUE;
}

void CHyperTrackerBase::SnapRectToGrid(int handle, RECT* rect)
{
    CFormSite* site = GetSite();
    const int gx = site ? site->GetStep(TRUE).cx : 1;
    const int gy = site ? site->GetStep(TRUE).cy : 1;
    if (gx <= 0 || gy <= 0 || !rect)
        return;
    const BOOL drawnNew = handle == hitBottomRight && m_pOwner && m_pOwner->GetObjectCode().IsEmpty();
    if (drawnNew || handle == hitTopLeft || handle == hitBottomLeft || handle == hitLeft || handle == hitMiddle)
        SnapToGrid(&rect->left, gx);
    if (drawnNew || handle == hitTopLeft || handle == hitTopRight || handle == hitTop || handle == hitMiddle)
        SnapToGrid(&rect->top, gy);
    if (handle == hitMiddle) {
        // A move keeps the size the object had.
        rect->right = rect->left + m_rectSaved.Width();
        rect->bottom = rect->top + m_rectSaved.Height();
        return;
    }
    if ((handle == hitTopRight || handle == hitBottomRight || handle == hitRight) &&
        rect->right - rect->left != m_sizeMin.cx)
        SnapToGrid(&rect->right, gx);
    if ((handle == hitBottomRight || handle == hitBottomLeft || handle == hitBottom) &&
        rect->bottom - rect->top != m_sizeMin.cy)
        SnapToGrid(&rect->bottom, gy);
}

void CHyperTrackerBase::SnapCenterToGrid(RECT* rect)
{
    CFormSite* site = GetSite();
    const int gx = site ? site->GetStep(TRUE).cx : 1;
    const int gy = site ? site->GetStep(TRUE).cy : 1;
    if (gx <= 0 || gy <= 0 || !rect)
        return;
    const int w = rect->right - rect->left;
    const int h = rect->bottom - rect->top;
    // An even number of steps puts the centre on a grid line, an odd one
    // between two, so that the edges fall on grid lines.
    const int hx = (w >= gx && (w / gx) % 2 == 0) ? 0 : gx / 2;
    const int hy = (h >= gy && (h / gy) % 2 == 0) ? 0 : gy / 2;
    int cx = rect->left + w / 2 + hx;
    int cy = rect->top + h / 2 + hy;
    SnapToGrid(&cx, gx);
    SnapToGrid(&cy, gy);
    rect->left = cx - hx - w / 2;
    rect->top = cy - hy - h / 2;
    rect->right = rect->left + w;
    rect->bottom = rect->top + h;
}

// --- Drag feedback -------------------------------------------------------------------

void CHyperTrackerBase::InvertOutline(CDC* dc, const std::vector<POINT>& outline)
{
    if (!dc || outline.empty())
        return;
    CRgn all;
    all.CreateRectRgn(0, 0, 0, 0);
    CPen band(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&band);
    size_t from = 0;
    while (from < outline.size()) {
        size_t to = from;
        while (to < outline.size() && !(outline[to].x == kSeparator && outline[to].y == kSeparator))
            ++to;
        if (to - from >= 2) {
            dc->BeginPath();
            dc->Polyline(&outline[from], static_cast<int>(to - from));
            dc->EndPath();
            CRgn part;
            if (dc->WidenPath() && dc->PathToRegion(&part))
                all.CombineRgn(&all, &part, RGN_OR);
        }
        from = to + 1;
    }
    dc->SelectObject(oldPen);
    CRect box;
    all.GetRgnBox(&box);
    if (box.IsRectEmpty())
        return;
    const int saved = dc->SaveDC();
    dc->SelectClipRgn(&all);
    dc->SelectObject(AfxGetHalftoneBrush());
    dc->PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
    dc->RestoreDC(saved);
}

void CHyperTrackerBase::EraseLastOutline(CDC* dc)
{
    InvertOutline(dc, m_lastOutline);
    m_lastOutline.clear();
}

void CHyperTrackerBase::DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd)
{
    if (!m_pOwner) {
        CRectTracker::DrawTrackerRect(rect, clipTo, dc, wnd);
        return;
    }
    // Lines draw their own feedback.
    if (m_pOwner->DrawHandlesHook(clipTo, dc, wnd, m_bErase))
        return;
    if (m_bErase) {
        EraseLastOutline(dc);
        return;
    }
    std::vector<POINT> points;
    m_pOwner->GetOutline(points);
    // The outline follows the rectangle's change of size from the one drawn last.
    CRect now(*rect);
    double sx = m_rectLast.Width() != 0 ? static_cast<double>(now.Width()) / m_rectLast.Width() : 1.0;
    double sy = m_rectLast.Height() != 0 ? static_cast<double>(now.Height()) / m_rectLast.Height() : 1.0;
    if (!m_bAllowInvert) {
        sx = std::fabs(sx);
        sy = std::fabs(sy);
    }
    CRect form = now;
    ClientToForm(&form);
    const CPoint centre(form.left + form.Width() / 2, form.top + form.Height() / 2);
    for (POINT& p : points) {
        if (p.x == kSeparator && p.y == kSeparator)
            continue;
        CPoint placed(static_cast<LONG>(p.x * sx + 0.5) + centre.x, static_cast<LONG>(p.y * sy + 0.5) + centre.y);
        FormToClient(&placed);
        p = MapPoint(wnd, clipTo, placed);
    }
    InvertOutline(dc, points);
    m_pOwner->DrawEndMarks(dc, FALSE);
    if (!m_bFinalErase)
        m_lastOutline = std::move(points);
}

// --- the value tip ---------------------------------------------------------------------

namespace {

ValueTipMaker installedValueTipMaker = nullptr;

std::unique_ptr<IValueTip> MakeValueTip()
{
    return installedValueTipMaker ? installedValueTipMaker() : nullptr;
}

} // namespace

ValueTipMaker SetValueTipMaker(ValueTipMaker maker)
{
    const ValueTipMaker previous = installedValueTipMaker;
    installedValueTipMaker = maker;
    return previous;
}

// --- CHyperTracker ---------------------------------------------------------------------

void CHyperTracker::OnAngleChanged(double) {}

void CHyperTracker::Draw(CDC* dc)
{
    CFormSite* site = GetSite();
    if (!dc || !site || !site->Is(CFormSite::kFreeRotating)) {
        CHyperTrackerBase::Draw(dc);
        return;
    }
    if (!(m_nStyle & (resizeInside | resizeOutside)))
        return;
    const HyperHandleColors& colours = site->GetHandleColors();
    CPen pen(PS_SOLID, 1, colours.crFrame);
    CBrush brush(colours.crFill);
    DeviceUnits device(dc);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        CRect handle;
        GetHandleRect(i, &handle, FALSE);
        dc->Ellipse(&handle);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

CString CHyperTracker::FormatAngleTip(double angle)
{
    const char sign = angle > 0 ? '+' : angle < 0 ? '-' : ' ';
    CString text;
    text.Format("{ %c%.2f", sign, std::fabs(angle));
    text += CString("° }");
    return text;
}

BOOL CHyperTracker::RotateTrack(CWnd* wnd, int x, int y, CWnd* clipTo)
{
    if (!wnd || !wnd->GetSafeHwnd() || (CWnd::GetCapture() && CWnd::GetCapture() != wnd))
        return FALSE;
    wnd->SetCapture();
    wnd->UpdateWindow();
    const double remembered = m_dAngle;
    const CPoint centre = GetCenter();
    auto direction = [&](POINT client) {
        CPoint at = client;
        ClientToForm(&at);
        return NormalizeDegrees(std::atan2(static_cast<double>(at.y - centre.y), static_cast<double>(at.x - centre.x)) *
                                180.0 / std::numbers::pi);
    };
    const double start = direction(CPoint(x, y));
    std::unique_ptr<IValueTip> tip = MakeValueTip();
    BOOL moved = FALSE;
    m_lastOutline.clear();
    CWnd* target = clipTo ? clipTo : wnd;

    // The object's contour turned by the angle about the centre, on the window.
    auto drawOutline = [&] {
        if (!m_pOwner)
            return;
        const std::vector<POINT>& contour = m_pOwner->GetContour();
        const double theta = DegreesToRadians(m_dAngle);
        const double c = std::cos(-theta);
        const double s = std::sin(-theta);
        std::vector<POINT> points;
        points.reserve(contour.size());
        for (const POINT& p : contour) {
            CPoint turned(static_cast<LONG>(p.x * c + p.y * s + centre.x + 0.5),
                          static_cast<LONG>(-p.x * s + p.y * c + centre.y + 0.5));
            FormToClient(&turned);
            points.push_back(MapPoint(wnd, clipTo, turned));
        }
        CClientDC dc(target);
        InvertOutline(&dc, points);
        m_lastOutline = std::move(points);
    };
    auto erase = [&] {
        if (m_lastOutline.empty())
            return;
        CClientDC dc(target);
        EraseLastOutline(&dc);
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
            const BOOL changed = angle != m_dAngle;
            m_dAngle = angle;
            if (changed || release) {
                erase();
                CPoint shownAt = centre;
                FormToClient(&shownAt);
                const int zoom = Zoom();
                if (tip)
                    tip->Show(wnd, shownAt.x, shownAt.y, m_rectReference.Width() * zoom / 100,
                              m_rectReference.Height() * zoom / 100, FormatAngleTip(angle));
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
            m_dAngle = remembered;
            done = TRUE;
            return TRUE;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                erase();
                m_dAngle = remembered;
                done = TRUE;
            }
            return TRUE;
        case WM_KEYUP:
        case WM_CHAR: return TRUE;
        default: return FALSE;
        }
    });
    erase();
    if (tip)
        tip->Close();
    if (CWnd::GetCapture() == wnd)
        CWnd::ReleaseCapture();
    if (!moved)
        m_dAngle = remembered;
    return m_dAngle != remembered;
}
