#include "forms/kit/HyperTracker.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/FormSite.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/KeyState.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr LONG kSeparator = CHyperOb::kOutlineSeparator;

CRect Normalized(const RECT& r)
{
    CRect n(r);
    n.NormalizeRect();
    return n;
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
    const HyperHandleColors colours = site ? site->Design().GetHandleColors() : HyperHandleColors();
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

// --- The drags, run by the site ------------------------------------------------------------

BOOL CHyperTrackerBase::Track(CWnd* wnd, int x, int y, BOOL allowInvert, CWnd* clipTo)
{
    CFormSite* site = GetSite();
    return site && site->Design().TrackGeometry(*this, wnd, x, y, allowInvert, clipTo);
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
        site->Design().ConstrainTrackRect(&r, m_bAllowInvert, handle != hitMiddle, freePlacement);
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
    if (site) {
        CRect frame;
        m_pOwner->GetFrameRect(&frame, TRUE);
        site->Design().ShowFrameRect(frame);
    }
    FormToClient(rect);
    // The design frame's rulers mark where the rectangle now lies.
    if (CFormSite* site = GetSite())
        site->Design().MarkRulers(rect);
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

// --- CHyperTracker ---------------------------------------------------------------------

void CHyperTracker::Draw(CDC* dc)
{
    CFormSite* site = GetSite();
    if (!dc || !site || !site->Is(CFormSite::kFreeRotating)) {
        CHyperTrackerBase::Draw(dc);
        return;
    }
    if (!(m_nStyle & (resizeInside | resizeOutside)))
        return;
    const HyperHandleColors& colours = site->Design().GetHandleColors();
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
