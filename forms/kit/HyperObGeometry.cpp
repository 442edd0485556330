// CHyperOb: rectangles (drawing, bounding, frame, group), placing and
// moving, hit testing and the cursor over the object.

#include "forms/kit/HyperOb.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/FormSite.h"

#include "platform/core/CursorIds.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>

namespace {

// The hit message of a cursor request over the border, passed as the client area.
constexpr UINT kHitBorder = 18;

} // namespace

void CHyperOb::GetDrawRect(RECT* out, CDC* dc)
{
    // Form coordinates on a drawing DC too: the view prepares its DCs so that
    // they map form coordinates onto the client area, zoom and scroll
    // position included. Converting here as well would zoom and scroll twice.
    (void)dc;
    *out = Geo().m_rect;
}

void CHyperOb::GetObjectRect(RECT* out, CDC* dc) { GetDrawRect(out, dc); }

BOOL CHyperOb::GetViewRect(RECT& out)
{
    GetDrawRect(&out, nullptr);
    return TRUE;
}

BOOL CHyperOb::GetDeviceRect(RECT& out)
{
    CRect r;
    GetBoundingRect(&r, nullptr);
    if (CFormSite* site = GetSite()) {
        site->DocToClientRect(&r);
        if (site->Is(CFormSite::kWindowed)) {
            CRect window;
            site->Window().GetWindowArea(&window);
            r.OffsetRect(window.left, window.top);
        }
    }
    out = r;
    return TRUE;
}

void CHyperOb::SetPosition(const RECT* rect)
{
    // The archive keeps rectangle sides in 16 bits: what is stored reads back.
    const CRect r(ClampSide(rect->left), ClampSide(rect->top), ClampSide(rect->right), ClampSide(rect->bottom));
    const CRect old = GetDrawRect();
    CFormSite* site = GetSite();
    if (site && !site->Is(CFormSite::kSelectionHidden) && !m_strObjectCode.IsEmpty() && r != old) {
        if (r.TopLeft() != old.TopLeft())
            site->OnObjectEvent(CFormSite::kMoved, this);
        if (r.Width() != old.Width() || r.Height() != old.Height())
            site->OnObjectEvent(CFormSite::kResized, this);
    }
    m_nWidth = r.Width();
    m_nHeight = r.Height();
    Geo().m_rect = r;
    if (m_pGroupInfo)
        m_pGroupInfo->m_rect.OffsetRect(r.left - old.left, r.top - old.top);
    RotateRect(old);
}

void CHyperOb::StorePosition()
{
    GetDrawRect(&m_rcPrevious, nullptr);
    GetBoundingRect(&m_rcPrevBounds, nullptr);
}

CRect CHyperOb::RecalcRect()
{
    BuildHotSpots();
    UpdateRotatedContour();
    CHyperTracker& geo = Geo();
    if (!IsRotated() || m_aRotatedContour.size() < 2) {
        geo.m_rect = geo.m_rectReference;
    } else {
        LONG left = 999999, top = 999999, right = -999999, bottom = -999999;
        for (const POINT& p : m_aRotatedContour) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        geo.m_rect = CRect(left, top, right, bottom);
    }
    return geo.m_rect;
}

void CHyperOb::GetBoundingRect(RECT* out, CDC* dc)
{
    CHyperTracker& geo = Geo();
    CRect r = geo.m_rect;
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kDesigning)) {
        geo.GetTrueRect(&r);
        LONG margin = r.bottom - geo.m_rect.bottom;
        if (m_pGroupInfo)
            r = m_pGroupInfo->m_rect;
        if (CAnchorHolder* holder = GetAnchorHolder(0)) {
            // The snap marks may reach further than the handles.
            SIZE snap{0, 0};
            holder->GetSnapMargin(&snap);
            margin = std::max<LONG>(margin, std::max(snap.cx, snap.cy));
        }
        r.InflateRect(margin, margin);
    }
    // On a screen DC: in client coordinates, as the view clips its paint;
    // lines of no width or height must still meet the clip rectangle.
    if (dc && !dc->IsPrinting() && site) {
        site->DocToClientRect(&r, dc);
        if (r.Width() == 0)
            ++r.right;
        if (r.Height() == 0)
            ++r.bottom;
    }
    *out = r;
}

void CHyperOb::GetFrameRect(RECT* out, BOOL own)
{
    CRect r = (m_pGroupInfo && !own) ? m_pGroupInfo->m_rect : GetDrawRect();
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kSnappingToCentres)) {
        const int gx = std::max(1, site->GetStep(FALSE).cx);
        const int gy = std::max(1, site->GetStep(FALSE).cy);
        const LONG cellX = r.left / gx;
        const LONG cellY = r.top / gy;
        r = CRect(cellX + 1, cellY + 1, cellX + 2, cellY + 2);
        if ((IsStraightLine() || IgnoresGridSnap()) && !site->Is(CFormSite::kSelecting))
            r.SetRectEmpty();
    }
    *out = r;
}

void CHyperOb::GetGroupOrDrawRect(RECT* out, CDC* dc)
{
    if (m_pGroupInfo && m_pGroupInfo->GetAnchorHolder(0)) {
        if (CGroupInfo* group = GetGroupInfo()) {
            *out = group->m_rect;
            return;
        }
    }
    GetDrawRect(out, dc);
}

BOOL CHyperOb::IntersectsRect(const RECT& rect)
{
    CRect r = GetDrawRect();
    r.NormalizeRect();
    r.InflateRect(1, 1);
    CRect common;
    return common.IntersectRect(r, rect);
}

void CHyperOb::SetBoundsRect(const RECT* rect) { Geo().m_rectReference = *rect; }

void CHyperOb::SetRotation(double degrees) { Geo().m_dAngle = degrees; }

void CHyperOb::SetRotatedRect(const RECT* rect) { Geo().m_rectContour = *rect; }

// --- Hit testing ---------------------------------------------------------------------------

int CHyperOb::HitTest(int x, int y)
{
    if (m_pGroupInfo)
        return m_pGroupInfo->m_rect.PtInRect(CPoint(x, y)) ? CRectTracker::hitMiddle : CRectTracker::hitNothing;
    int hit = Geo().HitTest(x, y);
    CFormSite* site = GetSite();
    if (!(site && site->Is(CFormSite::kFreeRotating))) {
        if (hit != CRectTracker::hitMiddle && !(site && site->Is(CFormSite::kHandlesUsable) && CanResize()))
            return CRectTracker::hitNothing;
        if (hit != CRectTracker::hitMiddle && !NeedsPlainDraw())
            hit = CRectTracker::hitNothing;
    }
    if (hit == CRectTracker::hitMiddle && IsRotated() && !m_aRotatedContour.empty()) {
        if (!CRgn::PtInPolygon(m_aRotatedContour.data(), static_cast<int>(m_aRotatedContour.size()), WINDING,
                               POINT{x, y}))
            hit = CRectTracker::hitNothing;
    }
    if (!(site && site->Is(CFormSite::kDesigning)) && hit >= CRectTracker::hitTopLeft && hit <= CRectTracker::hitLeft)
        hit = CRectTracker::hitMiddle;
    return hit;
}

BOOL CHyperOb::HitTestInside(int x, int y, UINT message)
{
    (void)message;
    CFormSite* site = GetSite();
    if (!site || !site->Is(CFormSite::kTextEditMode) || !IsHitTestEnabled() || !m_rcText.PtInRect(CPoint(x, y)))
        return FALSE;
    const int zoom = site->GetZoom();
    if (zoom < 100) {
        // Text too small on the screen is not edited in place; a font of
        // height 0 is measured as the kit's default font.
        LOGFONT lf = ResolveLogFont(m_font.GetLogFont());
        if (lf.lfHeight == 0)
            lf = KitDefaultLogFont();
        const LONG height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        if (height == 0 || zoom < 900 / height)
            return FALSE;
    }
    SetViewCursor(kCursorText);
    return TRUE;
}

BOOL CHyperOb::HitTestRun(int x, int y, UINT message)
{
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kTextBeingEdited) && m_rcText.PtInRect(CPoint(x, y)))
        return TRUE;
    if (HitTestInside(x, y, message))
        return TRUE;
    if (site && site->Is(CFormSite::kEditingPoints))
        return DeletePoint(x, y);
    const int hit = HitTest(x, y);
    if (site && site->Is(CFormSite::kFreeRotating)) {
        const BOOL onHandle = hit >= CRectTracker::hitTopLeft && hit <= CRectTracker::hitLeft;
        SetViewCursor(onHandle ? kCursorRotateHandle : kCursorRotate);
        return TRUE;
    }
    if (hit != CRectTracker::hitNothing && (hit == CRectTracker::hitMiddle || (!m_pGroupInfo && NeedsPlainDraw()))) {
        if (!NeedsPlainDraw()) {
            SetViewCursor(kCursorRotatedBody);
            return TRUE;
        }
        return site->Design().SetGeometryCursor(Geo(), message == kHitBorder ? static_cast<UINT>(HTCLIENT) : message);
    }
    SetViewCursor(IDC_ARROW);
    return FALSE;
}
