/*
 * Gives POINT, SIZE and RECT arithmetic, so that callers add, subtract, grow and combine them
 * without touching fields. The constructors taking the plain records let both kinds mix in one
 * expression. The rectangle methods that move, resize or combine change the object in place, and
 * the tests for emptiness and for a contained point share one rule: left and top belong to the
 * rectangle, right and bottom do not. ScaleRound stands apart from the classes and converts a
 * single coordinate.
 */
#pragma once
// Points, sizes and rectangles with the operations model and window code use.
// They are the plain records of Types.h with methods; a rectangle's right and
// bottom edges lie outside it, as everywhere in the original.

#include "platform/core/Types.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(LONG x, LONG y) : SIZE{x, y} {}
    CSize(const SIZE& s) : SIZE(s) {}
    CSize operator+(const CSize& o) const { return {cx + o.cx, cy + o.cy}; }
    CSize operator-(const CSize& o) const { return {cx - o.cx, cy - o.cy}; }
    CSize operator-() const { return {-cx, -cy}; }
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(LONG x_, LONG y_) : POINT{x_, y_} {}
    CPoint(const POINT& p) : POINT(p) {}
    explicit CPoint(const SIZE& s) : POINT{s.cx, s.cy} {}
    void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
    void Offset(const SIZE& s) { Offset(s.cx, s.cy); }
    CPoint operator+(const SIZE& s) const { return {x + s.cx, y + s.cy}; }
    CPoint operator-(const SIZE& s) const { return {x - s.cx, y - s.cy}; }
    CSize operator-(const POINT& p) const { return {x - p.x, y - p.y}; }
    CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const SIZE& s) { Offset(s); return *this; }
    CPoint& operator-=(const SIZE& s) { Offset(-s.cx, -s.cy); return *this; }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // The halves are truncated towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Reversed edges count as empty too, so a rectangle dragged from right to left needs
    // NormalizeRect before this or PtInRect can find anything in it.
    BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(LONG l, LONG t, LONG r, LONG b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Both sides move, so the width grows by twice dx: 10 to 20 inflated by 3 becomes 7 to 23, 16
    // wide.
    void InflateRect(LONG dx, LONG dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(LONG l, LONG t, LONG r, LONG b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
    void DeflateRect(LONG l, LONG t, LONG r, LONG b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // FALSE, and an empty rectangle, when the two do not overlap.
    BOOL IntersectRect(const RECT& a, const RECT& b)
    {
        *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
        // Rectangles that only touch end up here: right edge 10 against left edge 10 gives zero
        // width, and the leftover coordinates are cleared.
        if (IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }
    // The smallest rectangle holding both; empty rectangles do not count.
    BOOL UnionRect(const RECT& a, const RECT& b)
    {
        const CRect ra(a), rb(b);
        // When both are empty the result takes b's coordinates as they are, not zeros, and the
        // return value is FALSE.
        if (ra.IsRectEmpty()) *this = rb;
        else if (rb.IsRectEmpty()) *this = ra;
        else *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                           std::max(a.bottom, b.bottom));
        return !IsRectEmpty();
    }
    CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
};

// v × num / den, rounded half away from zero, through 64 bits: how a mapping
// of logical units scales a coordinate (0 for a zero denominator).
inline LONG ScaleRound(long long v, long long num, long long den)
{
    if (den == 0)
        return 0;
    long long p = v * num;
    // The sign is set aside because integer division truncates; adding half the divisor then
    // rounds the magnitude: 5 × 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    const bool negative = (p < 0) != (den < 0);
    p = std::llabs(p);
    const long long d = std::llabs(den);
    const long long q = (p + d / 2) / d;
    const long long r = negative ? -q : q;
    // Results beyond 32 bits stop at the nearest limit instead of wrapping in the cast.
    return static_cast<LONG>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}
