/*
 * Draws, hit-tests and stores one figure whose outline is picked by m_nKind and laid on m_rect.
 * DrawShape puts that outline on a device context and CreateShapeRegion builds the same outline as
 * a region, so the two switches have to agree for hits to match what is seen. Box-like kinds
 * normalize m_rect before using it, while a line reads it raw, because the order of its corners is
 * its direction. The handle methods share one numbering: 9 is the rounding of a rounded rectangle,
 * 2 the far end of a line, and other numbers go to CFigure unchanged.
 */
#include "diagram/figures/Rectangle.h"

#include "diagram/DiagramState.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/figures/FigureDrawing.h"
#include "foundation/Records16.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRectangle, CFigure, 0)

namespace {

constexpr UINT kShapeMenu = kMenuShape;
constexpr UINT kLineMenu = kMenuLine; // the menu without relief and shadow
constexpr int kShadow = 5;
constexpr int kRelief = 5;
constexpr int kCornerHandle = 9;

} // namespace

// --- Archive and copies ------------------------------------------------------------------

void CRectangle::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    POINT16 corner;
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nKind);
        PointToPoint16(corner, m_corner);
        ar << corner;
        return;
    }
    // Read in the order written above. The corner is stored for every kind, not just the rounded
    // one, so leaving it out for some would shift whatever follows in the archive.
    WORD kind = 0;
    ar >> kind >> corner;
    m_nKind = kind;
    Point16ToPoint(m_corner, corner);
}

void CRectangle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // An object passed in is filled rather than replaced; one that is not a CRectangle gets the
    // figure part alone.
    if (!*copy)
        *copy = new CRectangle;
    CFigure::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CRectangle*>(*copy)) {
        target->m_nKind = m_nKind;
        target->m_corner = m_corner;
    }
}

// --- Handles -------------------------------------------------------------------------------

UINT CRectangle::GetContextMenuId() const { return IsLine() ? kLineMenu : kShapeMenu; }

int CRectangle::GetHandleCount() const
{
    if (IsLine())
        return 2;
    return m_nKind == kRoundRect ? 9 : 8;
}

CPoint CRectangle::GetHandle(int handle) const
{
    // The second handle of a line is handle 5 of the figure. GetHandleCursor, DrawHandleRect and
    // MoveHandleTo make the same swap, so the four must change together.
    if (IsLine() && handle == 2)
        return CFigure::GetHandle(5);
    if (m_nKind == kRoundRect && handle == kCornerHandle) {
        // The middle of the lower right corner's arc.
        const CRect n = NormalizedRect(m_rect);
        // Right 100, bottom 60 and the default corner (16, 16) give (92, 52). MoveHandleTo is the
        // inverse and doubles the distance from the edges.
        return CPoint(n.right - m_corner.x / 2, n.bottom - m_corner.y / 2);
    }
    return CFigure::GetHandle(handle);
}

int CRectangle::GetHandleCursor(int handle) const
{
    if (m_nKind == kRoundRect && handle == kCornerHandle)
        return IDC_SIZEALL;
    if (IsLine() && handle == 2)
        return CFigure::GetHandleCursor(5);
    return CFigure::GetHandleCursor(handle);
}

CRect CRectangle::DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy)
{
    if (m_nKind == kRoundRect && handle == kCornerHandle) {
        // The corner follows the mouse at once: the figure itself is the feedback.
        MoveHandleTo(kCornerHandle, x, y, dx, dy, GetSubModelView());
        return CRect();
    }
    // Only a trial rectangle is drawn here; m_rect stays as it is until MoveHandleTo.
    const CRect rect = GetHandleRect(IsLine() && handle == 2 ? 5 : handle, x + dx, y + dy);
    DrawShape(pDC, rect);
    return rect;
}

void CRectangle::DrawDragFeedback(CDC* pDC, int dx, int dy)
{
    CRect rect = m_rect;
    rect.OffsetRect(dx, dy);
    DrawShape(pDC, rect);
}

void CRectangle::MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state)
{
    if (m_nKind == kRoundRect && handle == kCornerHandle) {
        PrepareModify();
        const CRect n = NormalizedRect(m_rect);
        // Within the lower right quarter: the corner never exceeds the shape.
        const LONG cx = std::min<LONG>(std::max<LONG>(x + dx, n.left + n.Width() / 2), n.right - 1);
        // The upper bound is applied last, so it wins when the shape has no height. On (0,
        // 0)-(100, 60) a mouse at (90, 55) gives the corner (20, 10), and one far beyond the lower
        // right gives the smallest, (2, 2).
        const LONG cy = std::min<LONG>(std::max<LONG>(y + dy, n.top + n.Height() / 2), n.bottom - 1);
        m_corner = CPoint(2 * (n.right - cx), 2 * (n.bottom - cy));
        if (state)
            state->InvalidateObject(this);
        else
            Redraw();
        return;
    }
    CFigure::MoveHandleTo(IsLine() && handle == 2 ? 5 : handle, x, y, dx, dy, state);
}

// --- Drawing -------------------------------------------------------------------------------

void CRectangle::DrawShape(CDC* pDC, const CRect& rect) const
{
    switch (m_nKind) {
    case kRoundRect: pDC->RoundRect(&rect, m_corner); break;
    case kEllipse: pDC->Ellipse(&rect); break;
    case kLine:
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        break;
    default: pDC->Rectangle(&rect); break;
    }
}

void CRectangle::CreateShapeRegion(CRgn& region, const CRect& rect, CPoint corner) const
{
    switch (m_nKind) {
    case kRoundRect: region.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, corner.x, corner.y); break;
    case kEllipse: region.CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom); break;
    // Plain rectangles get here through DrawRelief. Lines do not: each caller deals with them
    // first, and CreateLineBand makes their region.
    default: region.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom); break;
    }
}

void CRectangle::DrawRelief(CDC* pDC, const CRect& outer, int set) const
{
    // Draw calls this only once it has found the tables, so the pointer is not tested again.
    CStyleTables* tables = GetStyleTables();
    CRect inner = outer;
    // A side of 10 or less keeps its length, since taking 5 off both ends would leave nothing or
    // turn the rectangle inside out. A face of 40 by 8 becomes 30 by 8.
    if (outer.Width() > 2 * kRelief)
        inner.DeflateRect(kRelief, 0);
    if (outer.Height() > 2 * kRelief)
        inner.DeflateRect(0, kRelief);
    tables->SelectSetPen2(pDC, set);
    tables->SelectSetBrush1(pDC, set);
    DrawShape(pDC, outer);

    // The dark lower right bevel: what of the face lies below the diagonal
    // band, cut to the shape. Filled regions are in device pixels.
    const POINT bevel[5] = {{outer.left, outer.bottom},
                            {outer.right, outer.bottom},
                            {outer.right, outer.top},
                            {inner.right, inner.top},
                            {inner.left, inner.bottom}};
    CRgn lower;
    CreateDevicePolygonRgn(pDC, lower, bevel, 5);
    // The shape is rebuilt in device units because the bevel is in them, and two regions can only
    // be combined on one scale. The conversion may turn the vertical axis over, hence the
    // normalizing.
    CRect device = outer;
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    CSize corner(m_corner.x, m_corner.y);
    pDC->LPtoDP(&corner);
    CRgn shape;
    CreateShapeRegion(shape, device, CPoint(corner.cx, corner.cy));
    lower.CombineRgn(&lower, &shape, RGN_AND);
    if (CBrush* dark = tables->GetSetBrush3(set))
        pDC->FillRgn(&lower, dark);

    tables->SelectSetBrush2(pDC, set);
    // The bevel polygon cuts straight across the inner face from its upper right to its lower left
    // corner. Drawing the face last covers that half and leaves only the rim dark.
    DrawShape(pDC, inner);
}

void CRectangle::Draw(CDC* pDC, BOOL monochrome)
{
    if (!pDC)
        return;
    CStyleTables* tables = GetStyleTables();
    const CStyleSymbole* style = GetStyle();
    const CRect n = NormalizedRect(m_rect);
    const int saved = pDC->SaveDC();

    CRect body = m_rect;
    // Shadow and body share the figure's rectangle instead of growing it: (0, 0)-(100, 60) gives a
    // shadow on (5, 5)-(100, 60) and a body on (0, 0)-(95, 55). The shadow goes first, so the body
    // hides all of it but the right and lower strips.
    if (!IsLine() && style && style->m_bShadow && n.Width() > kShadow && n.Height() > kShadow) {
        if (tables) {
            tables->SelectNullPen(pDC);
            tables->SelectShadowBrush(pDC, monochrome);
        }
        DrawShape(pDC, CRect(n.left + kShadow, n.top + kShadow, n.right, n.bottom));
        body = CRect(n.left, n.top, n.right - kShadow, n.bottom - kShadow);
    }

    if (!IsLine() && style && style->m_nRelief != 0 && tables) {
        // A face with relief has no other body; its colours are the set's, in
        // black and white printing too.
        CRect outer = n;
        if (style->m_bShadow) {
            outer.right -= kShadow;
            outer.bottom -= kShadow;
        }
        DrawRelief(pDC, outer, style->m_nRelief);
        pDC->RestoreDC(saved);
        return;
    }

    // A figure without a style counts as opaque and is drawn with the pen and brush the device
    // context already holds.
    const BOOL opaque = !style || style->m_bOpaque;
    pDC->SetBkMode(opaque ? OPAQUE : TRANSPARENT);
    if (tables && style) {
        tables->SelectPen(pDC, style->m_nPen, monochrome);
        if (opaque)
            tables->SelectBrush(pDC, style->m_nBrush, monochrome);
        else
            pDC->SelectStockObject(NULL_BRUSH);
    }
    // A line from (0, 50) to (100, 0) would turn into the other diagonal if it were normalized.
    DrawShape(pDC, IsLine() ? m_rect : NormalizedRect(body));
    pDC->RestoreDC(saved);
}

// --- Hit tests -------------------------------------------------------------------------------

void CRectangle::CreateLineBand(CRgn& region) const
{
    // A pen of 1 gives a half width of 3. A level line from (0, 0) to (100, 0) then has the offset
    // (0, 3), and its band runs from y -3 to y 3.
    const LONG half = (GetFigurePenWidth(*this) + 5) / 2;
    const CPoint from = m_rect.TopLeft();
    const CPoint to = m_rect.BottomRight();
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // A line whose ends coincide has no direction and would divide by zero below; a small square
    // around the point takes the place of the band.
    if (length == 0) {
        region.CreateRectRgn(from.x - half, from.y - half, from.x + half + 1, from.y + half + 1);
        return;
    }
    // Offset square to the line: a band with an area in every direction.
    const LONG nx = std::lround(-dy * half / length);
    const LONG ny = std::lround(dx * half / length);
    const POINT band[4] = {{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny},
                           {from.x - nx, from.y - ny}};
    region.CreatePolygonRgn(band, 4, ALTERNATE);
}

BOOL CRectangle::Intersects(const CRect& rect) const
{
    const CRect given = NormalizedRect(rect);
    CRect own = NormalizedRect(m_rect);
    CRect common;
    if (IsLine()) {
        // The thickened line, so that a flat line can meet a rectangle too.
        const LONG half = (GetFigurePenWidth(*this) + 5) / 2;
        own.InflateRect(half, half);
        if (!common.IntersectRect(own, given))
            return FALSE;
        // The box of a slanting line covers much more than the line, so meeting the box is not
        // enough and the band decides.
        CRgn band;
        CreateLineBand(band);
        return band.RectInRegion(&given);
    }
    if (!common.IntersectRect(own, given))
        return FALSE;
    // For a plain rectangle the box is the shape. An ellipse on (0, 0)-(100, 100) shares box area
    // with a rectangle on (0, 0)-(10, 10) but does not reach it, so the curved kinds need their
    // region.
    if (m_nKind != kRoundRect && m_nKind != kEllipse)
        return TRUE;
    CRgn shape;
    CreateShapeRegion(shape, own, m_corner);
    return shape.RectInRegion(&given);
}

BOOL CRectangle::ContainsPoint(CPoint point) const
{
    if (IsLine())
        return HitTestSegment(point, m_rect.TopLeft(), m_rect.BottomRight(), 0);
    const CRect own = NormalizedRect(m_rect);
    // PtInRect needs the normalized rectangle and leaves out its right and bottom edges. Points
    // outside are turned away here before a region is built.
    if (!own.PtInRect(point))
        return FALSE;
    if (m_nKind != kRoundRect && m_nKind != kEllipse)
        return TRUE;
    if (m_nKind == kRoundRect)
        return CRgn::PtInRoundRectRgn(own.left, own.top, own.right, own.bottom, m_corner.x, m_corner.y, point);
    CRgn shape;
    CreateShapeRegion(shape, own, m_corner);
    return shape.PtInRegion(point);
}
