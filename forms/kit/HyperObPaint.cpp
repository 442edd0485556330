// CHyperOb: painting, invalidating and pushing changes to the screen, the
// contour and its rotation, drag outlines, and drawing a rotated object.

#include "forms/kit/HyperOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/FormSite.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cmath>

void RotatePoints(const POINT* in, POINT* out, int count, double degrees, int cx, int cy)
{
    const double theta = DegreesToRadians(degrees);
    const double c = std::cos(-theta);
    const double s = std::sin(-theta);
    const bool inPlace = in == out;
    for (int i = 0; i < count; ++i) {
        double x = in[i].x;
        double y = in[i].y;
        if (inPlace) {
            x -= cx;
            y -= cy;
        }
        out[i].x = static_cast<LONG>(x * c + y * s + cx + 0.5);
        out[i].y = static_cast<LONG>(-x * s + y * c + cy + 0.5);
    }
}

// --- Painting -----------------------------------------------------------------------------

void CHyperOb::Paint(CDC* dc)
{
    if (m_pOwner) {
        // A contained object stands as a plain box.
        const CRect r = GetDrawRect(dc);
        CBrush box(GetSysColor(COLOR_BTNTEXT));
        dc->FillRect(&r, &box);
        return;
    }
    if (!IsShown())
        return;
    m_rcText.SetRectEmpty();
    m_rcText2.SetRectEmpty();
    Draw(dc);
    if (m_pHotSpots)
        m_pHotSpots->DrawAll(dc);
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kDesigning) && site->Is(CFormSite::kShowingGeometry) && !dc->IsPrinting())
        DrawGeometry(dc);
}

void CHyperOb::DrawGeometry(CDC* dc) { Geo().Draw(dc); }

void CHyperOb::ClipToBounds(CDC* dc)
{
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kScrollBars))
        return;
    const CRect device = dc->GetDeviceRect();
    CRgn whole;
    whole.CreateRectRgnIndirect(&device);
    dc->SelectClipRgn(&whole);
    CRect bounds;
    GetBoundingRect(&bounds, nullptr);
    dc->IntersectClipRect(&bounds);
}

CRect CHyperOb::InvalidateSelection(RECT* out)
{
    CRect r;
    GetBoundingRect(&r, nullptr);
    r.InflateRect(3, 3);
    if (CFormSite* site = GetSite()) {
        site->DocToClientRect(&r);
        if (!site->Is(CFormSite::kPaintingDirectly) && site->Is(CFormSite::kWindowed))
            site->InvalidateClient(&r, FALSE);
    }
    if (out)
        *out = r;
    return r;
}

CRect CHyperOb::InvalidateOldRect(RECT* out)
{
    CRect r = m_rcPrevBounds;
    r.InflateRect(3, 3);
    if (CFormSite* site = GetSite()) {
        site->DocToClientRect(&r);
        if (site->Is(CFormSite::kDesigning))
            r.InflateRect(Geo().m_nHandleSize, Geo().m_nHandleSize);
        if (!site->Is(CFormSite::kPaintingDirectly) && site->Is(CFormSite::kWindowed))
            site->InvalidateClient(&r, FALSE);
    }
    if (out)
        *out = r;
    return r;
}

void CHyperOb::OnUpdate(BOOL redraw, int hint)
{
    CFormSite* site = GetSite();
    if (!site) {
        // Not attached: only the geometry follows.
        if (redraw) {
            RecalcRect();
            StorePosition();
        }
        return;
    }
    if (hint)
        site->OnObjectEvent(CFormSite::kModified, nullptr);
    site->OnObjectEvent(CFormSite::kUpdateBegun, this);
    const BOOL direct = site->Is(CFormSite::kPaintingDirectly);
    CRect painted(0, 0, 0, 0);
    const auto collect = [&](const CRect& r) {
        if (direct)
            painted.UnionRect(painted, r);
    };
    collect(InvalidateSelection());
    if (redraw) {
        // The attached lines and connectors follow.
        if (CAnchorHolder* holder = GetAnchorHolder(0))
            holder->RefreshConnectors(site->GetContent()->GetConnectorList());
        collect(InvalidateOldRect());
        BuildHotSpots();
        RecalcRect();
        StorePosition();
        if (site->Is(CFormSite::kDesigning)) {
            OnPositionHook();
            ShowFrameRectInStatusBar();
        }
    }
    collect(InvalidateSelection());
    if (direct && !site->Is(CFormSite::kDeferringPaint)) {
        site->PaintNow(painted);
    }
    site->OnObjectEvent(CFormSite::kUpdateEnded, this);
    site->OnObjectEvent(CFormSite::kChanged, this);
    site->GetContent()->AssignObjectToTab(this);
}

// --- Rotation ---------------------------------------------------------------------------------

BOOL CHyperOb::IsRotated() { return CanRotate() && Geo().m_dAngle != 0.0 && !IsStraightLine(); }

BOOL CHyperOb::NeedsPlainDraw() { return !(IsRotated() && !IsPolygon()); }

void CHyperOb::RecalcBounds()
{
    CHyperTracker& geo = Geo();
    const CSize size = geo.m_dAngle == 0.0 ? GetDrawRect().Size() : geo.m_rectReference.Size();
    const LONG hw = size.cx / 2;
    const LONG hh = size.cy / 2;
    m_aContour = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}};
}

void CHyperOb::UpdateContour()
{
    CHyperTracker& geo = Geo();
    if (!m_aContour.empty() && geo.m_rectReference.Width() == geo.m_rectContour.Width()
        && geo.m_rectReference.Height() == geo.m_rectContour.Height())
        return;
    RecalcBounds();
    const CRect reference = geo.m_rectReference;
    SetRotatedRect(&reference);
}

void CHyperOb::UpdateRotatedContour()
{
    UpdateContour();
    m_aRotatedContour.clear();
    if (!IsRotated())
        return;
    CHyperTracker& geo = Geo();
    m_aRotatedContour.resize(m_aContour.size());
    const CPoint centre = geo.GetCenter();
    RotatePoints(m_aContour.data(), m_aRotatedContour.data(), static_cast<int>(m_aContour.size()), geo.m_dAngle,
                 centre.x, centre.y);
}

void CHyperOb::RotateRect(const RECT& previous)
{
    CHyperTracker& geo = Geo();
    const CRect r = GetDrawRect();
    const CRect p(previous);
    if (!IsRotated()) {
        geo.m_rectReference = r;
    } else if (IsPolygon() && (r.Width() != p.Width() || r.Height() != p.Height())) {
        SetRotation(GetDefaultAngle(p));
    } else {
        geo.m_rectReference.OffsetRect(r.left - p.left, r.top - p.top);
    }
}

void CHyperOb::DrawRotated(CDC* dc)
{
    COLORREF back = 0;
    COLORREF fore = 0;
    GetBackColor(&back);
    GetForeColor(&fore);
    int penWidth = 1;
    int penStyle = 0;
    int hatch = 99;
    GetPenWidth(&penWidth);
    GetPenStyle(&penStyle);
    GetHatchStyle(&hatch);
    CPen pen(penStyle, penWidth, penWidth == 0 ? back : fore);
    CBrush brush;
    if (hatch == 99)
        brush.CreateSolidBrush(back);
    else
        brush.CreateHatchBrush(hatch, fore);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const int count = static_cast<int>(m_aRotatedContour.size());
    if (!IsTransparent()) {
        const COLORREF oldBack = dc->SetBkColor(back);
        dc->Polygon(m_aRotatedContour.data(), count);
        dc->SetBkColor(oldBack);
    } else {
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->Polyline(m_aRotatedContour.data(), count);
        dc->SetBkMode(oldMode);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// --- Outlines for drag feedback ------------------------------------------------------------------

int CHyperOb::GetOutline(std::vector<POINT>& points, BOOL ownOnly)
{
    CFormSite* site = GetSite();
    if (!ownOnly && site && site->Is(CFormSite::kSelecting))
        return GetSelectionOutline(points);
    if (!IsRotated()) {
        points = m_aContour;
    } else {
        const CPoint centre = Geo().GetCenter();
        points = m_aRotatedContour;
        for (POINT& p : points) {
            p.x -= centre.x;
            p.y -= centre.y;
        }
    }
    return static_cast<int>(points.size());
}

int CHyperOb::GetSelectionOutline(std::vector<POINT>& points)
{
    points.clear();
    CFormSite* site = GetSite();
    CObArray* selection = site ? site->Design().GetMultiSelection() : nullptr;
    if (!selection)
        return 0;
    const CRect last = Geo().m_rectLast;
    std::vector<POINT> outline;
    for (INT_PTR i = 0; i < selection->GetSize(); ++i) {
        CHyperOb* other = DYNAMIC_DOWNCAST(CHyperOb, selection->GetAt(i));
        if (!other)
            continue;
        other->GetOutline(outline, TRUE);
        const CRect r = other->GetDrawRect();
        const LONG dw = last.Width() - r.Width();
        const LONG dh = last.Height() - r.Height();
        const LONG dx = r.left - last.left - (dw + 1) / 2;
        const LONG dy = r.top - last.top - (dh + 1) / 2;
        for (const POINT& p : outline)
            points.push_back(POINT{p.x + dx, p.y + dy});
        points.push_back(POINT{kOutlineSeparator, kOutlineSeparator});
    }
    return static_cast<int>(points.size());
}
