/*
 * Draws a rectangle with up to eight handles, finds what a point hits on it and holds a dragged
 * rectangle to a minimum size. m_rect may be inverted (right less than left, or bottom less than
 * top): sizes, outlines and bounds come from a normalized copy, while handle positions follow the
 * stored coordinates. GetHandleSize, GetHandleMask and GetHandleRect serve both drawing and hit
 * testing, so the two agree on where handles are. In a resize, ModifiedSides tells which sides a
 * handle moves and AdjustRect uses that to correct them.
 */
#include "platform/draw/RectTracker.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cstdlib>
#include <memory>

namespace {

// Works on a copy, so m_rect keeps the orientation that handle numbers depend on.
CRect Normalized(const RECT& r)
{
    CRect n(r);
    n.NormalizeRect();
    return n;
}

} // namespace

// The brush is built at the first call and shared by later ones. The static pointer owns it, so
// callers must not delete it.
CBrush* AfxGetHalftoneBrush()
{
    static const std::unique_ptr<CBrush> brush = [] {
        static const WORD kRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        CBitmap pattern;
        pattern.CreateBitmap(8, 8, 1, 1, kRows);
        return std::make_unique<CBrush>(&pattern);
    }();
    return brush.get();
}

// --- Construction ------------------------------------------------------------------

CRectTracker::CRectTracker() { Construct(); }

CRectTracker::CRectTracker(const RECT* rect, UINT style)
{
    // Must come first, because it resets the rectangle and style that are set next; a null rect
    // leaves the rectangle empty.
    Construct();
    if (rect)
        m_rect = *rect;
    m_nStyle = style;
}

CRectTracker::~CRectTracker() = default;

void CRectTracker::Construct()
{
    m_nStyle = 0;
    m_rect.SetRectEmpty();
    m_nHandleSize = 4;
    // Taken from the handle size at this moment: 4 gives a minimum of 8 by 8. Changing
    // m_nHandleSize later does not update it.
    m_sizeMin = CSize(m_nHandleSize * 2, m_nHandleSize * 2);
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
}

// --- Handles ---------------------------------------------------------------------

int CRectTracker::GetHandleSize(const RECT* rect) const
{
    // Without normalizing, an inverted rectangle would have a negative width or height and its
    // handles would shrink to 1.
    const CRect r = Normalized(rect ? *rect : m_rect);
    int size = m_nHandleSize;
    // Handles inside the rectangle never take more than half its shorter side.
    if (!(m_nStyle & resizeOutside)) {
        // A 20 by 6 rectangle has room for 3, so a handle size of 4 becomes 3; an empty rectangle
        // still gets 1.
        const int room = std::min(r.Width(), r.Height()) / 2;
        size = std::max(1, std::min(size, room));
    }
    return size;
}

// Bit i stands for handle i. The four corners (bits 0 to 3) are present at any size; top and
// bottom (4 and 6) need enough width, right and left (5 and 7) enough height. With handles of 4,
// three take 12, so a width of 17 is the first to show the top and bottom ones.
UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;
    const int needed = GetHandleSize() * 3;
    const CRect r = Normalized(m_rect);
    if (r.Width() - needed >= 5)
        mask |= 0x50;
    if (r.Height() - needed >= 5)
        mask |= 0xA0;
    return mask;
}

// Places a handle by the stored sides, so on an inverted rectangle handle 0 appears at the right
// or the bottom. With left 10, right 50 and size 4, the left handle spans 10 to 14 inside or 6 to
// 10 outside, and a middle one 28 to 32.
void CRectTracker::GetHandleRect(int handle, CRect* handleRect) const
{
    const int size = GetHandleSize();
    const BOOL outside = (m_nStyle & resizeOutside) != 0;
    // One axis: the side the handle sits on (its stored coordinate and the
    // opposite one), or the middle.
    auto span = [&](int side, LONG near, LONG far, LONG& from) {
        if (side == 0) {
            const LONG low = std::min(near, far);
            from = low + (std::abs(far - near) - size) / 2;
            return;
        }
        const BOOL towardsLow = near <= far; // the side faces the low end
        if (outside)
            from = towardsLow ? near - size : near;
        else
            from = towardsLow ? near : near - size;
    };
    // Which side each handle sits on: 1 the left/top coordinate, 2 the
    // right/bottom one, 0 the middle.
    static const int kX[9] = {1, 2, 2, 1, 0, 2, 0, 1, 0};
    static const int kY[9] = {1, 1, 2, 2, 1, 0, 2, 0, 0};
    // Also keeps the index within the handles the two tables describe.
    if (handle < 0 || handle > 7) {
        handleRect->SetRectEmpty();
        return;
    }
    LONG x = 0;
    LONG y = 0;
    if (kX[handle] == 2)
        span(2, m_rect.right, m_rect.left, x);
    else if (kX[handle] == 1)
        span(1, m_rect.left, m_rect.right, x);
    else
        span(0, m_rect.left, m_rect.right, x);
    if (kY[handle] == 2)
        span(2, m_rect.bottom, m_rect.top, y);
    else if (kY[handle] == 1)
        span(1, m_rect.top, m_rect.bottom, y);
    else
        span(0, m_rect.top, m_rect.bottom, y);
    handleRect->SetRect(x, y, x + size, y + size);
}

// The bounds of what the tracker draws. The last unit is for the outline, which lies just outside
// the rectangle: 10 to 50 with outside handles of 4 becomes 5 to 55.
void CRectTracker::GetTrueRect(RECT* trueRect) const
{
    CRect r = Normalized(m_rect);
    if (m_nStyle & (resizeOutside | hatchedBorder)) {
        const int size = GetHandleSize();
        r.InflateRect(size, size);
    }
    r.InflateRect(1, 1);
    *trueRect = r;
}

int CRectTracker::HitTestHandles(CPoint point) const
{
    // Handles are tried before the interior, since inside handles overlap it and would otherwise
    // be reported as the middle. Handles missing from the mask cannot be hit.
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            CRect handle;
            GetHandleRect(i, &handle);
            if (handle.PtInRect(point))
                return i;
        }
    }
    CRect inside = Normalized(m_rect);
    inside.InflateRect(1, 1);
    if (inside.PtInRect(point))
        return hitMiddle;
    // The hatched band counts as the middle, so it acts like the interior.
    if (m_nStyle & hatchedBorder) {
        CRect outer;
        GetTrueRect(&outer);
        if (outer.PtInRect(point))
            return hitMiddle;
    }
    return hitNothing;
}

int CRectTracker::HitTest(CPoint point) const
{
    CRect outer;
    GetTrueRect(&outer);
    if (!outer.PtInRect(point))
        return hitNothing;
    return HitTestHandles(point);
}

// Turns a handle of the stored rectangle into the one seen at that place. Handle 0 becomes 1 when
// right is less than left, then 2 when bottom is also less than top. Values outside 0 to 7 pass
// through unchanged.
int CRectTracker::NormalizeHit(int handle) const
{
    if (handle < 0 || handle > 7)
        return handle;
    // Mirror images of each handle across the vertical and horizontal axes.
    static const int kAcross[8] = {1, 0, 3, 2, 4, 7, 6, 5};
    static const int kUpDown[8] = {3, 2, 1, 0, 6, 5, 4, 7};
    if (m_rect.right < m_rect.left)
        handle = kAcross[handle];
    if (m_rect.bottom < m_rect.top)
        handle = kUpDown[handle];
    return handle;
}

// --- Drawing ---------------------------------------------------------------------

void CRectTracker::DrawHandles(CDC* dc, const CRect&) const
{
    // The rectangle passed in is not used; GetHandleRect works from m_rect, whose orientation the
    // normalized copy has lost.
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        CRect handle;
        GetHandleRect(i, &handle);
        dc->FillSolidRect(&handle, RGB(0, 0, 0));
    }
}

void CRectTracker::Draw(CDC* dc) const
{
    if (!dc)
        return;
    // Covers the drawing mode, background mode and colour changed below, which are not put back
    // one by one.
    const int saved = dc->SaveDC();
    const CRect rect = Normalized(m_rect);
    if (m_nStyle & (solidLine | dottedLine)) {
        CPen pen(m_nStyle & dottedLine ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->SetROP2(R2_COPYPEN);
        dc->SetBkMode(OPAQUE);
        dc->SetBkColor(RGB(255, 255, 255));
        CRect line = rect;
        // Rectangle leaves out its right and bottom edge, so for 10 to 50 the line falls on 9 and
        // 50, just outside the area.
        line.InflateRect(1, 1);
        dc->Rectangle(&line);
        // The pen is destroyed at the end of this block, so it must be out of the device context
        // by then.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
        CBrush* oldBrush = dc->SelectObject(&hatch);
        if (m_nStyle & hatchInside)
            dc->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        if (m_nStyle & hatchedBorder) {
            const int size = GetHandleSize();
            CRect outer = rect;
            // The top and bottom bands take in the corners and the side bands run just between
            // them, so no part is hatched twice.
            outer.InflateRect(size, size);
            // Four bands around the rectangle (a null pen leaves the last row and column).
            dc->Rectangle(outer.left, outer.top, outer.right + 1, rect.top + 1);
            dc->Rectangle(outer.left, rect.bottom, outer.right + 1, outer.bottom + 1);
            dc->Rectangle(outer.left, rect.top, rect.left + 1, rect.bottom + 1);
            dc->Rectangle(rect.right, rect.top, outer.right + 1, rect.bottom + 1);
        }
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    // Drawn last so that the handles lie over the outline and hatching.
    if (m_nStyle & (resizeInside | resizeOutside))
        DrawHandles(dc, rect);
    dc->RestoreDC(saved);
}

// --- The rules of a dragged rectangle ------------------------------------------------

void CRectTracker::AdjustRect(int handle, RECT* rect)
{
    if (handle == hitMiddle || !rect)
        return;
    LONG* x = nullptr;
    LONG* y = nullptr;
    ModifiedSides(handle, &x, &y);
    // Which sides move is told by the handle; the rectangle passed is m_rect
    // or a copy of it, so the same sides of `rect` are taken.
    const bool leftMoves = x == &m_rect.left;
    const bool topMoves = y == &m_rect.top;
    if (x) {
        const LONG width = rect->right - rect->left;
        // When inverting is allowed the sign is kept: left 53 and right 50 is a width of -3, which
        // becomes -8 with left at 58. Otherwise a negative width counts as too small and left
        // returns to 42.
        const LONG size = m_bAllowInvert ? std::abs(width) : width;
        if (size < m_sizeMin.cx) {
            const LONG wanted = (m_bAllowInvert && width < 0) ? -m_sizeMin.cx : m_sizeMin.cx;
            if (leftMoves)
                rect->left = rect->right - wanted;
            else
                rect->right = rect->left + wanted;
        }
    }
    if (y) {
        const LONG height = rect->bottom - rect->top;
        const LONG size = m_bAllowInvert ? std::abs(height) : height;
        if (size < m_sizeMin.cy) {
            const LONG wanted = (m_bAllowInvert && height < 0) ? -m_sizeMin.cy : m_sizeMin.cy;
            if (topMoves)
                rect->top = rect->bottom - wanted;
            else
                rect->bottom = rect->top + wanted;
        }
    }
}

void CRectTracker::OnChangedRect(const CRect&) {}

// Gives the coordinates of m_rect that a handle drags, with null for an axis it leaves alone. The
// pointers are writable although the method is const, so writing through them changes the tracker
// itself.
void CRectTracker::ModifiedSides(int handle, LONG** x, LONG** y) const
{
    auto* self = const_cast<CRectTracker*>(this);
    LONG* left = &self->m_rect.left;
    LONG* top = &self->m_rect.top;
    LONG* right = &self->m_rect.right;
    LONG* bottom = &self->m_rect.bottom;
    switch (handle) {
    case hitTopLeft: *x = left; *y = top; break;
    case hitTopRight: *x = right; *y = top; break;
    case hitBottomRight: *x = right; *y = bottom; break;
    case hitBottomLeft: *x = left; *y = bottom; break;
    case hitTop: *x = nullptr; *y = top; break;
    case hitRight: *x = right; *y = nullptr; break;
    case hitBottom: *x = nullptr; *y = bottom; break;
    case hitLeft: *x = left; *y = nullptr; break;
    default: *x = left; *y = top; break; // a move drags the top-left corner
    }
}
