/*
 * Keeps an elliptical arc, drawn as an open curve, a filled chord or a wedge, in step with the
 * rectangle the user drags. Centre, radii and two angles define the shape. Angles are degrees with
 * 0 to the right and positive values downwards, and the arc runs counterclockwise from start to
 * end. RecalcRect turns a changed rectangle, wedge or angle into new geometry; ComputeArcBounds
 * then rebuilds the outline and derives the box from it, and PlaceOnArcBounds hands the box to the
 * base class. Property and script edits only change members and pass through OnUpdate, so
 * RecalcRect finds them by comparing with the remembered previous values.
 */
#include "forms/objects/ArcOb.h"

#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The layout version that Serialize tests travels in its ObjectArchiveTag, not in this schema
// number.
IMPLEMENT_SERIAL(CArcOb, CHyperDrawOb, 0)

namespace {

// Halves go up for either sign: 2.5 gives 3 and -2.5 gives -2.
LONG Nearest(double v) { return static_cast<LONG>(std::floor(v + 0.5)); }

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Counterclockwise whole degrees (0 to 359) of an angle.
int CounterClockwise(double a)
{
    // Member angles grow clockwise on screen, so the sign is turned round here: -90 (up) gives 90,
    // 90 (down) gives 270, and 180 stays 180. Normalizing first bounds the result to 0 to 359.
    const LONG v = Nearest(CArcOb::NormalizeAngle(a));
    return v > 0 ? static_cast<int>(360 - v) : static_cast<int>(-v);
}

// Reflects an angle about the vertical axis without leaving the range -180 to 180: 0 gives 180, 90
// stays 90, and -30 gives -150.
double MirrorX(double a) { return a >= 0.0 ? 180.0 - a : -180.0 - a; }

} // namespace

// --- Angles and points ---------------------------------------------------------------------------

double CArcOb::NormalizeAngle(double a)
{
    // Brings an angle into the range above -180 and up to 180, so that one direction has one value
    // and exact comparisons with 0, 90, -90 and 180 work. 270 gives -90 and -180 gives 180.
    // Infinity and NaN become 0.
    if (!std::isfinite(a))
        return 0.0;
    // After fmod the value lies strictly between -360 and 360, so a single step of 360 below is
    // enough.
    if (a >= 360.0 || a <= -360.0)
        a = std::fmod(a, 360.0);
    if (a > 180.0)
        a -= 360.0;
    if (a <= -180.0)
        a += 360.0;
    return a;
}

// Gives the point where the ray at angle `a` meets the ellipse, relative to the centre, with y
// growing downwards. The angle is the true direction of the ray, not the ellipse's parameter, so
// the point lies on that ray even when the radii differ.
POINT CArcOb::PointOnEllipse(double a) const
{
    const double rx = std::abs(m_nRadiusX);
    const double ry = std::abs(m_nRadiusY);
    // The four axis directions are answered exactly; the tangent used below has no finite value at
    // 90 and -90.
    if (a == 0.0)
        return POINT{static_cast<LONG>(rx), 0};
    if (a == 180.0 || a == -180.0)
        return POINT{-static_cast<LONG>(rx), 0};
    if (a == 90.0)
        return POINT{0, static_cast<LONG>(ry)};
    if (a == -90.0)
        return POINT{0, -static_cast<LONG>(ry)};
    const double t = std::tan(Radians(a));
    const double denominator = ry * ry + t * t * rx * rx;
    // Solves the ellipse equation with y = t * x. With both radii 100 and an angle of 135, t is
    // -1, x is 70.7 rounded to 71 and y is -71; the left-half step below turns this into (-71,
    // 71). A zero denominator, as with two zero radii, gives x = 0.
    LONG x = denominator > 0.0 ? Nearest(std::sqrt(rx * rx * ry * ry / denominator)) : 0;
    LONG y = Nearest(t * x);
    // The square root yields the right-hand crossing only, so angles pointing left take the
    // opposite point.
    if ((a > 90.0 && a < 180.0) || (a > -180.0 && a < -90.0)) {
        x = -x;
        y = -y;
    }
    return POINT{x, y};
}

// Gives the full ellipse's box and the two end points in the same coordinates as m_ptCentre, ready
// for the drawing calls. Radii are used without their sign, because an inverted drag can leave
// them negative.
void CArcOb::GetArcGeometry(RECT* box, POINT* start, POINT* end) const
{
    const int rx = std::abs(m_nRadiusX);
    const int ry = std::abs(m_nRadiusY);
    *box = CRect(m_ptCentre.x - rx, m_ptCentre.y - ry, m_ptCentre.x + rx, m_ptCentre.y + ry);
    const POINT s = PointOnEllipse(m_dStartAngle);
    const POINT e = PointOnEllipse(m_dEndAngle);
    *start = POINT{m_ptCentre.x + s.x, m_ptCentre.y + s.y};
    *end = POINT{m_ptCentre.x + e.x, m_ptCentre.y + e.y};
}

// A reflection reverses the direction of travel, so start and end also change places to keep the
// arc counterclockwise. The upper right quarter, 0 to -90, becomes -90 to 180, the upper left one.
void CArcOb::MirrorHorizontally()
{
    const double start = m_dStartAngle;
    m_dStartAngle = MirrorX(m_dEndAngle);
    m_dEndAngle = MirrorX(start);
}

// Start and end are exchanged for the same reason as in MirrorHorizontally: 0 to -90 becomes 90 to
// 0. A start or end of 180 turns into -180 here until ComputeArcBounds normalizes it.
void CArcOb::MirrorVertically()
{
    const double start = m_dStartAngle;
    m_dStartAngle = -m_dEndAngle;
    m_dEndAngle = -start;
}

// --- Outline -------------------------------------------------------------------------------------

std::vector<POINT> CArcOb::EllipseTable() const
{
    const double rx = std::abs(m_nRadiusX);
    const double ry = std::abs(m_nRadiusY);
    const double a = std::max(rx, ry);
    const double b = std::min(rx, ry);
    if (b == 0.0) {
        // A flat ellipse has no focus to measure from: its points by angle.
        std::vector<POINT> flat(kTableSize);
        for (int j = 0; j < kTableSize; ++j)
            flat[static_cast<size_t>(j)] = POINT{static_cast<LONG>(std::trunc(rx * std::cos(Radians(j)))),
                                                 static_cast<LONG>(std::trunc(-ry * std::sin(Radians(j))))};
        return flat;
    }
    // The focal distance, eccentricity and polar parameter of the ellipse; phi is the angle at
    // which the far focus sees the end of the short axis. For a = 50 and b = 30: c = 40, e = 0.8,
    // p = 18. radius(0) is 90, and -40 + 90 gives x = 50; at phi the radius is 50, giving x = 0
    // and y = 30.
    const double c = std::sqrt(std::fabs(a * a - b * b));
    const double e = a > 0.0 ? c / a : 0.0;
    const double p = a > 0.0 ? a - c * c / a : 0.0;
    const double phi = std::acos(std::clamp(e, 0.0, 1.0));
    constexpr int kSteps = 90;
    // One quadrant in polar form about the far focus, from (a, 0) to (0, b),
    // points closer together where the curve bends most.
    const auto radius = [&](double t) { return p / (1.0 - e * std::cos(t)); };
    // Angle steps are inversely proportional to the radius. Their sum is needed first, so that the
    // second pass can scale them to add up to exactly phi.
    std::vector<double> steps(kSteps + 1, 0.0);
    double sum = 0.0;
    for (int k = 1; k <= kSteps; ++k) {
        steps[static_cast<size_t>(k)] = 1.0 / radius(k * phi / kSteps);
        sum += steps[static_cast<size_t>(k)];
    }
    std::vector<POINT> quadrant(kSteps + 1);
    double t = 0.0;
    for (int k = 0; k <= kSteps; ++k) {
        if (k > 0 && sum > 0.0)
            t += phi * steps[static_cast<size_t>(k)] / sum;
        const double r = radius(t);
        quadrant[static_cast<size_t>(k)] =
            POINT{static_cast<LONG>(std::trunc(-c + r * std::cos(t))), static_cast<LONG>(std::trunc(r * std::sin(t)))};
    }
    // Truncating the accumulated values could miss the axis points by one unit, so both ends are
    // set outright; neighbouring quadrants share them.
    quadrant.front() = POINT{static_cast<LONG>(a), 0};
    quadrant.back() = POINT{0, static_cast<LONG>(b)};
    if (ry > rx) {
        // The long axis upright: the quadrant read backwards with its axes exchanged.
        std::vector<POINT> turned(quadrant.size());
        for (size_t k = 0; k < quadrant.size(); ++k)
            turned[k] = POINT{quadrant[quadrant.size() - 1 - k].y, quadrant[quadrant.size() - 1 - k].x};
        quadrant = std::move(turned);
    }
    const auto q = [&](int k) { return quadrant[static_cast<size_t>(k)]; };
    std::vector<POINT> table(kTableSize);
    // Mirrors the one quadrant into four, counterclockwise from the right with y downwards. Odd
    // quadrants read it backwards so that the walk continues without a jump: index 89 ends near
    // the top, and index 90 takes q(90), the top point (0, -ry) itself.
    for (int j = 0; j < kTableSize; ++j) {
        const int k = j % kSteps;
        POINT v{0, 0};
        switch (j / kSteps) {
        case 0: v = POINT{q(k).x, -q(k).y}; break;
        case 1: v = POINT{-q(kSteps - k).x, -q(kSteps - k).y}; break;
        case 2: v = POINT{-q(k).x, q(k).y}; break;
        default: v = POINT{q(kSteps - k).x, q(kSteps - k).y}; break;
        }
        table[static_cast<size_t>(j)] = v;
    }
    return table;
}

// Rebuilds the outline as points relative to the reference centre, not the arc's centre. It must
// therefore run again whenever the reference centre, the arc's centre, a radius, an angle or the
// wedge changes.
void CArcOb::RecalcBounds()
{
    m_aContour.clear();
    const int s = CounterClockwise(m_dStartAngle);
    int e = CounterClockwise(m_dEndAngle);
    // Lets the sweep cross the 0 direction: a start of 270 and an end of 90 run from 270 to 450.
    if (e < s)
        e += 360;
    const CPoint reference = Geo().GetCenter();
    const LONG cx = m_ptCentre.x - reference.x;
    const LONG cy = m_ptCentre.y - reference.y;
    const int rx = std::abs(m_nRadiusX);
    const int ry = std::abs(m_nRadiusY);
    if (rx == ry) {
        // Two angles on one whole degree: the whole circle, not a single point.
        const BOOL whole = s == e;
        const int count = whole ? 361 : e - s + 1;
        for (int i = 0; i < count; ++i) {
            // The division is sound because a partial arc has e > s and so at least two points.
            const double w = whole ? s + i : s + static_cast<double>(i) * count / (count - 1);
            m_aContour.push_back(POINT{cx + static_cast<LONG>(std::trunc(rx * std::cos(-Radians(w)))),
                                       cy + static_cast<LONG>(std::trunc(rx * std::sin(-Radians(w))))});
        }
    } else {
        const std::vector<POINT> table = EllipseTable();
        // Finds the table entry closest to a point; the first one wins a tie. Squares are formed
        // in 64 bits, as 32 would overflow for large distances.
        const auto nearest = [&](POINT target) {
            size_t best = 0;
            long long bestDistance = -1;
            for (size_t i = 0; i < table.size(); ++i) {
                const long long dx = table[i].x - target.x;
                const long long dy = table[i].y - target.y;
                const long long d = dx * dx + dy * dy;
                if (bestDistance < 0 || d < bestDistance) {
                    best = i;
                    bestDistance = d;
                    if (d == 0)
                        break;
                }
            }
            return best;
        };
        // As for the circle, ends that round to the same degree, such as 10.2 and 10.4, mean the
        // complete ellipse.
        if (s == e) {
            for (const POINT& p : table)
                m_aContour.push_back(POINT{cx + p.x, cy + p.y});
        } else {
            const size_t from = nearest(PointOnEllipse(m_dStartAngle));
            const size_t to = nearest(PointOnEllipse(m_dEndAngle));
            // Walks counterclockwise and wraps past the last entry. Both ends are included, and
            // the walk ends because `to` is an index of the same table.
            for (size_t i = from;; i = (i + 1) % table.size()) {
                m_aContour.push_back(POINT{cx + table[i].x, cy + table[i].y});
                if (i == to)
                    break;
            }
        }
    }
    // A wedge goes on to the centre and back to its first point, which closes the outline along
    // both straight sides.
    if (m_nWedge && !m_aContour.empty()) {
        const POINT first = m_aContour.front();
        m_aContour.push_back(POINT{cx, cy});
        m_aContour.push_back(first);
    }
}

// Normalizes the angles, rebuilds the outline and returns the box of the quadrants the arc
// touches. Apart from the empty-box fallback, each side lies either at the centre or one full
// radius away, so the box is one or two radii wide and high. RecalcRect, ScaleArc and
// FitWholeEllipse rely on this when they compare the centre with the sides.
void CArcOb::ComputeArcBounds(RECT* out)
{
    m_dStartAngle = NormalizeAngle(m_dStartAngle);
    m_dEndAngle = NormalizeAngle(m_dEndAngle);
    const LONG rx = std::abs(m_nRadiusX);
    const LONG ry = std::abs(m_nRadiusY);
    // An end lying exactly on an axis reaches that axis by definition. It is recorded here because
    // the sampling below leaves out the outline's ends.
    const auto either = [&](double a) { return m_dStartAngle == a || m_dEndAngle == a; };
    CRect axes(0, 0, 0, 0);
    if (either(0.0))
        axes.right = rx;
    if (either(-90.0))
        axes.top = -ry;
    if (either(180.0))
        axes.left = -rx;
    if (either(90.0))
        axes.bottom = ry;
    RecalcBounds();
    CRect outline(0, 0, 0, 0);
    const CPoint reference = Geo().GetCenter();
    const size_t count = m_aContour.size();
    // Five points at either end are ignored on longer outlines, so that an end slightly past an
    // axis does not claim another quadrant. For the quarter 0 to -90 with radius 100, the kept
    // points all lie up and right of the centre, giving the box (0, -100, 100, 0) about it.
    const size_t skip = count > 20 ? 5 : 0;
    BOOL any = FALSE;
    for (size_t i = skip; i + skip < count; ++i) {
        // Outline points are relative to the reference centre; this makes them relative to the
        // arc's centre, where the sign tells the quadrant.
        const LONG x = m_aContour[i].x + reference.x - m_ptCentre.x;
        const LONG y = m_aContour[i].y + reference.y - m_ptCentre.y;
        if (!any) {
            outline = CRect(x, y, x, y);
            any = TRUE;
        }
        outline.left = std::min(outline.left, x);
        outline.top = std::min(outline.top, y);
        outline.right = std::max(outline.right, x);
        outline.bottom = std::max(outline.bottom, y);
    }
    // Whole quadrants of the ellipse.
    outline = CRect(outline.left < 0 ? -rx : 0, outline.top < 0 ? -ry : 0, outline.right > 0 ? rx : 0,
                    outline.bottom >= 2 ? ry : 0);
    CRect r(std::min(axes.left, outline.left), std::min(axes.top, outline.top), std::max(axes.right, outline.right),
            std::max(axes.bottom, outline.bottom));
    // A zero radius can leave a box without area; two units about the centre keep it from being
    // empty.
    if (r.IsRectEmpty())
        r = CRect(-1, -1, 1, 1);
    r.OffsetRect(m_ptCentre.x, m_ptCentre.y);
    if (m_nWedge) {
        r.left = std::min(r.left, m_ptCentre.x);
        r.top = std::min(r.top, m_ptCentre.y);
        r.right = std::max(r.right, m_ptCentre.x);
        r.bottom = std::max(r.bottom, m_ptCentre.y);
    }
    *out = r;
}

void CArcOb::ApplyArcBounds()
{
    ComputeArcBounds(&m_rcArc);
    PlaceOnArcBounds();
}

// Expects m_rcArc to be freshly computed. The base class must receive the position before the
// outline is rebuilt.
void CArcOb::PlaceOnArcBounds()
{
    SetPosition(&m_rcArc);
    SetBoundsRect(&m_rcArc);
    // The outline is kept about the reference centre, which moved with the box.
    RecalcBounds();
    SetRotatedRect(&m_rcArc);
}

// Turns one of the four quarter arcs, 0 to 3, into centre, radii and angles. The reference
// rectangle holds just the quarter, so the centre is one of its corners and the radii are its
// whole sides. Another kind leaves centre and angles as they are. InitNew uses kind 0 for the
// default shape.
void CArcOb::ConvertOldKind(int kind)
{
    m_nWedge = 0;
    CRect r = Geo().m_rectReference;
    r.NormalizeRect();
    switch (kind) {
    case 0: m_dStartAngle = 0.0; m_dEndAngle = -90.0; m_ptCentre = POINT{r.left, r.bottom}; break;
    case 1: m_dStartAngle = -90.0; m_dEndAngle = 180.0; m_ptCentre = POINT{r.right, r.bottom}; break;
    case 2: m_dStartAngle = 90.0; m_dEndAngle = 0.0; m_ptCentre = POINT{r.left, r.top}; break;
    case 3: m_dStartAngle = 180.0; m_dEndAngle = 90.0; m_ptCentre = POINT{r.right, r.top}; break;
    default: break;
    }
    m_nRadiusX = std::abs(r.right - r.left);
    m_nRadiusY = std::abs(r.top - r.bottom);
    ApplyArcBounds();
}

// --- Resizing ------------------------------------------------------------------------------------

void CArcOb::ScaleArc(double sx, double sy, const RECT& rect)
{
    const int oldRx = m_nRadiusX;
    const int oldRy = m_nRadiusY;
    int rx = Nearest(oldRx * sx);
    int ry = Nearest(oldRy * sy);
    // A radius that would round to 0 keeps its old value, since nothing could be scaled up from 0
    // later.
    if (rx == 0)
        rx = oldRx;
    if (ry == 0)
        ry = oldRy;
    const CRect arc = m_rcArc;
    const BOOL leftMoved = rect.left != arc.left, rightMoved = rect.right != arc.right;
    const BOOL onLeft = m_ptCentre.x == arc.left, onRight = m_ptCentre.x == arc.right;
    // A centre lying on the dragged side follows that side; otherwise it stays where it is.
    if (sx >= 0.0) {
        if (leftMoved && onLeft)
            m_ptCentre.x = rect.left;
        else if (rightMoved && onRight)
            m_ptCentre.x = rect.right;
    } else {
        MirrorHorizontally();
        // The centre crosses the fixed side, by the old radius up to it and the new one beyond.
        // With a box from 0 to 40, centre at 0 and radius 40, dragging the left side to 60 gives
        // sx = -0.5 and a new radius of 20: the centre jumps by 60 to 60, and the mirrored arc
        // fills 40 to 60.
        const LONG jump = std::abs(rx) + std::abs(oldRx);
        if (leftMoved && onLeft)
            m_ptCentre.x += jump;
        else if (rightMoved && onRight)
            m_ptCentre.x -= jump;
    }
    const BOOL topMoved = rect.top != arc.top, bottomMoved = rect.bottom != arc.bottom;
    const BOOL onTop = m_ptCentre.y == arc.top, onBottom = m_ptCentre.y == arc.bottom;
    if (sy >= 0.0) {
        if (topMoved && onTop)
            m_ptCentre.y = rect.top;
        else if (bottomMoved && onBottom)
            m_ptCentre.y = rect.bottom;
    } else {
        MirrorVertically();
        const LONG jump = std::abs(ry) + std::abs(oldRy);
        if (topMoved && onTop)
            m_ptCentre.y += jump;
        else if (bottomMoved && onBottom)
            m_ptCentre.y -= jump;
    }
    m_nRadiusX = rx;
    m_nRadiusY = ry;
}

// Handles arcs spanning a full diameter on at least one axis, refitting them to the new rectangle
// instead of scaling. A rectangle without width or height changes nothing.
void CArcOb::FitWholeEllipse(const RECT& rect)
{
    if (rect.right == rect.left || rect.bottom == rect.top)
        return;
    const BOOL invertedX = rect.right < rect.left;
    const BOOL invertedY = rect.bottom < rect.top;
    if (invertedX)
        MirrorHorizontally();
    if (invertedY)
        MirrorVertically();
    CRect n(rect);
    n.NormalizeRect();
    const int w = n.Width();
    const int h = n.Height();
    const CRect arc = m_rcArc;
    // The centre on a vertical side means a half ellipse: the width holds one radius and the
    // height two. An inversion turns the half round, so the centre moves to the opposite side. A
    // right half stretched to 60 by 80 gets radii 60 and 40.
    if (m_ptCentre.x == arc.left || m_ptCentre.x == arc.right) {
        const BOOL left = m_ptCentre.x == arc.left;
        m_nRadiusX = w;
        m_nRadiusY = h / 2;
        m_ptCentre = POINT{left != invertedX ? n.left : n.right, n.top + h / 2};
    } else if (m_ptCentre.y == arc.top || m_ptCentre.y == arc.bottom) {
        const BOOL top = m_ptCentre.y == arc.top;
        m_nRadiusY = h;
        m_nRadiusX = w / 2;
        m_ptCentre = POINT{n.left + w / 2, top != invertedY ? n.top : n.bottom};
    } else {
        m_nRadiusX = w / 2;
        m_nRadiusY = h / 2;
        m_ptCentre = POINT{n.left + w / 2, n.top + h / 2};
    }
}

// Brings the arc into line with the reference rectangle, which may be inverted by a drag, then
// lets the base class do its part. The cases are a first drag, a wedge change, a resize and a
// plain move, tried in that order.
CRect CArcOb::RecalcRect()
{
    CHyperTracker& geo = Geo();
    // The reference rectangle follows the centre of m_rect but keeps its own size and any
    // inversion, which the steps below still need.
    if (geo.m_rect != geo.m_rectReference && m_rcPrevious.IsRectEmpty()) {
        CRect moved = geo.m_rectReference;
        const CPoint at = geo.m_rect.CenterPoint();
        moved.OffsetRect(at.x - moved.CenterPoint().x, at.y - moved.CenterPoint().y);
        geo.m_rectReference = moved;
    }
    // The rectangle as dragged: an inversion mirrors the arc.
    const CRect dragged = geo.m_rectReference;
    const BOOL invertedX = dragged.right < dragged.left;
    const BOOL invertedY = dragged.bottom < dragged.top;
    CRect normal = dragged;
    normal.NormalizeRect();
    BOOL changed = FALSE;
    // The first drag creates a quarter arc, and its direction chooses which: down and right gives
    // 0 to -90 with the centre at the lower left. An inverted drag leaves negative radii, which
    // the geometry methods read without sign.
    if (!m_bInitialised) {
        m_nRadiusX = dragged.right - dragged.left;
        m_nRadiusY = dragged.bottom - dragged.top;
        if (!invertedX && !invertedY) {
            m_ptCentre = POINT{normal.left, normal.bottom};
            m_dStartAngle = 0.0;
            m_dEndAngle = -90.0;
        } else if (invertedX && !invertedY) {
            m_ptCentre = POINT{normal.right, normal.bottom};
            m_dStartAngle = -90.0;
            m_dEndAngle = 180.0;
        } else if (!invertedX) {
            m_ptCentre = POINT{normal.left, normal.top};
            m_dStartAngle = 90.0;
            m_dEndAngle = 0.0;
        } else {
            m_ptCentre = POINT{normal.right, normal.top};
            m_dStartAngle = 180.0;
            m_dEndAngle = 90.0;
        }
        m_dPrevStartAngle = m_dStartAngle;
        m_dPrevEndAngle = m_dEndAngle;
        m_nPrevWedge = m_nWedge;
        m_bInitialised = TRUE;
        changed = TRUE;
    } else {
        // The ratios are signed, so an inverted side gives a negative factor that makes ScaleArc
        // mirror. A box without extent counts as unscaled, which avoids dividing by zero.
        double sx = m_rcArc.Width() != 0 ? static_cast<double>(dragged.Width()) / m_rcArc.Width() : 1.0;
        double sy = m_rcArc.Height() != 0 ? static_cast<double>(dragged.Height()) / m_rcArc.Height() : 1.0;
        if (m_nWedge != m_nPrevWedge) {
            // The wedge adds or drops the centre: the box changes, not the arc.
            sx = sy = 1.0;
            m_nPrevWedge = m_nWedge;
            changed = TRUE;
        }
        if (sx != 1.0 || sy != 1.0) {
            // A box side equal to two radii means the arc spans the full diameter there.
            if ((m_rcArc.Width() == 2 * std::abs(m_nRadiusX) && sx != 1.0) ||
                (m_rcArc.Height() == 2 * std::abs(m_nRadiusY) && sy != 1.0))
                FitWholeEllipse(dragged);
            else
                ScaleArc(sx, sy, dragged);
            changed = TRUE;
        } else if (dragged.TopLeft() != m_rcArc.TopLeft()) {
            m_ptCentre.x += dragged.left - m_rcArc.left;
            m_ptCentre.y += dragged.top - m_rcArc.top;
            changed = TRUE;
        }
    }
    if (invertedX || invertedY)
        m_aContour.clear();
    ComputeArcBounds(&m_rcArc);
    // Angles set through properties or scripts show up only as a difference from the remembered
    // ones. They are compared after ComputeArcBounds has normalized them, so 270 in place of -90
    // is no change.
    if (changed || m_dStartAngle != m_dPrevStartAngle || m_dEndAngle != m_dPrevEndAngle || geo.m_rect != m_rcArc) {
        m_dPrevStartAngle = m_dStartAngle;
        m_dPrevEndAngle = m_dEndAngle;
        PlaceOnArcBounds();
    }
    return CHyperDrawOb::RecalcRect();
}

// --- Archive, properties, copy -------------------------------------------------------------------

void CArcOb::Serialize(CArchive& ar)
{
    // Colours and pen are written here, after the data of CHyperOb rather than CHyperDrawOb. The
    // order and widths of the fields must stay the same in both directions.
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore) << static_cast<LONG>(m_nPenWidth)
           << static_cast<LONG>(m_nPenStyle);
        ar << static_cast<BYTE>(m_nWedge ? 1 : 0) << m_dStartAngle << m_dEndAngle;
        ar << static_cast<LONG>(m_nRadiusX) << static_cast<LONG>(m_nRadiusY);
        // The centre is stored relative to the arc's box, so loading needs m_rcArc before it can
        // place the centre.
        ar << static_cast<LONG>(m_ptCentre.x - m_rcArc.left) << static_cast<LONG>(m_ptCentre.y - m_rcArc.top);
        return;
    }
    tag.Read();
    const int version = tag.GetVersion();
    DWORD back = 0, fore = 0;
    LONG width = 0, style = 0;
    ar >> back >> fore >> width >> style;
    if (width < 0 || width > 0x7FFF)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    m_crBack = back;
    m_crFore = fore;
    m_nPenWidth = width;
    m_nPenStyle = style;
    CHyperTracker& geo = Geo();
    // For an unrotated object both rectangles are one; for a rotated one the arc's box is the
    // reference rectangle, before rotation.
    if (geo.m_dAngle == 0.0)
        geo.m_rectReference = geo.m_rect;
    m_rcArc = geo.m_dAngle != 0.0 ? geo.m_rectReference : geo.m_rect;
    if (version < 1) {
        WORD kind = 0;
        ar >> kind;
        ConvertOldKind(kind);
    } else {
        BYTE wedge = 0;
        double start = 0.0, end = 0.0;
        LONG rx = 0, ry = 0, dx = 0, dy = 0;
        ar >> wedge >> start >> end >> rx >> ry >> dx >> dy;
        // Radii and offsets beyond the form's 16-bit sides are damage.
        for (LONG v : {rx, ry, dx, dy})
            if (v < -0xFFFF || v > 0xFFFF)
                AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        m_nWedge = wedge;
        m_dStartAngle = NormalizeAngle(start);
        m_dEndAngle = NormalizeAngle(end);
        m_nRadiusX = rx;
        m_nRadiusY = ry;
        m_ptCentre = POINT{m_rcArc.left + dx, m_rcArc.top + dy};
        ApplyArcBounds();
    }
    // Remembering the loaded values keeps RecalcRect from seeing a change. Without m_bInitialised
    // it would replace the loaded arc with a first-drag quarter.
    m_dPrevStartAngle = m_dStartAngle;
    m_dPrevEndAngle = m_dEndAngle;
    m_nPrevWedge = m_nWedge;
    m_bInitialised = TRUE;
}

void CArcOb::OnUpdate(BOOL redraw, int hint)
{
    m_dStartAngle = NormalizeAngle(m_dStartAngle);
    m_dEndAngle = NormalizeAngle(m_dEndAngle);
    CHyperDrawOb::OnUpdate(redraw, hint);
}

// The base class is asked first and its answer wins. The descriptors are bound to this object's
// members, so they must not be used after the object is gone. Without a `context` the wedge choice
// gets no entries.
CPropOb* CArcOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperDrawOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropIsWedge: {
        auto* combo = new CPropCombo(m_nWedge, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsChoiceNo, 0);
            combo->AddChoiceId(kIdsChoiceYes, 1);
        }
        combo->m_bApplyOnChange = TRUE;
        return combo;
    }
    // Limits are off because any angle is acceptable; OnUpdate normalizes it.
    case kIdsPropAngle1: return new CPropDbl(m_dStartAngle, propertyId, FALSE, 0.0, 0.0);
    case kIdsPropAngle2: return new CPropDbl(m_dEndAngle, propertyId, FALSE, 0.0, 0.0);
    default: return nullptr;
    }
}

void CArcOb::GetProperties(CObArray& list, int context)
{
    CHyperDrawOb::GetProperties(list, context);
    for (UINT id : {kIdsPropIsWedge, kIdsPropAngle1, kIdsPropAngle2})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

// A source that is not an arc passes on only what the base class copies. The previous values come
// along with the current ones, so the copy does not take the copied wedge or angles for an edit.
void CArcOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperDrawOb::CopyFrom(source);
    auto* other = dynamic_cast<CArcOb*>(source);
    if (!other)
        return;
    m_nWedge = other->m_nWedge;
    m_dStartAngle = other->m_dStartAngle;
    m_dEndAngle = other->m_dEndAngle;
    m_nPrevWedge = other->m_nPrevWedge;
    m_dPrevStartAngle = other->m_dPrevStartAngle;
    m_dPrevEndAngle = other->m_dPrevEndAngle;
    m_bInitialised = other->m_bInitialised;
    m_rcArc = other->m_rcArc;
    m_nRadiusX = other->m_nRadiusX;
    m_nRadiusY = other->m_nRadiusY;
    m_ptCentre = other->m_ptCentre;
    m_rcPrevious = other->m_rcPrevious;
}

void CArcOb::InitNew()
{
    // Gives a 40 by 40 quarter with its centre at (0, 40) and both radii 40.
    const CRect place(0, 0, 40, 40);
    SetPosition(&place);
    ConvertOldKind(0);
    m_dPrevStartAngle = m_dStartAngle;
    m_dPrevEndAngle = m_dEndAngle;
    CHyperDrawOb::InitNew();
}

BOOL CArcOb::IsTransparent() { return m_crBack == static_cast<COLORREF>(-1) && m_nHatchStyle == kHatchNone; }

// --- Hit test and drawing ------------------------------------------------------------------------

int CArcOb::HitTest(int x, int y)
{
    const int hit = CHyperDrawOb::HitTest(x, y);
    // Only a hit inside a filled, unrotated arc is refined; other cases keep the base class's
    // answer. The polygon test joins the last point to the first, which matches the chord that
    // Draw fills, so the empty corner of the box is no hit.
    if (hit != CRectTracker::hitMiddle || IsTransparent() || IsRotated() || m_aContour.size() < 3)
        return hit;
    const CRect r = GetDrawRect();
    if (!CRgn::PtInPolygon(m_aContour.data(), static_cast<int>(m_aContour.size()), WINDING,
                           POINT{x - (r.left + r.right) / 2, y - (r.top + r.bottom) / 2}))
        return CRectTracker::hitNothing;
    return hit;
}

void CArcOb::Draw(CDC* dc)
{
    if (IsRotated()) {
        DrawRotated(dc);
        return;
    }
    COLORREF colour = 0;
    GetForeColor(&colour);
    const COLORREF back = m_crBack;
    CPen pen;
    CGdiObject* oldPen = nullptr;
    // GDI draws a pen of width 0 one pixel wide, so no line at all needs the stock null pen.
    if (m_nPenWidth == 0) {
        oldPen = dc->SelectStockObject(NULL_PEN);
    } else {
        pen.CreatePen(m_nPenStyle, HyperPenWidthAtZoom(*this, m_nPenWidth), colour);
        oldPen = dc->SelectObject(&pen);
    }
    const BOOL transparent = IsTransparent();
    CBrush brush;
    CGdiObject* oldBrush = nullptr;
    int oldMode = 0;
    COLORREF oldBack = 0;
    if (transparent) {
        oldBrush = dc->SelectStockObject(NULL_BRUSH);
        oldMode = dc->SetBkMode(TRANSPARENT);
    } else {
        brush.CreateSolidBrush(back);
        oldBrush = dc->SelectObject(&brush);
        oldBack = dc->SetBkColor(back);
    }
    CRect box;
    POINT start, end;
    GetArcGeometry(&box, &start, &end);
    // A wedge is drawn with its straight sides even when unfilled, an unfilled arc is just the
    // curve, and a filled one is closed by the chord.
    if (m_nWedge)
        dc->Pie(&box, start, end);
    else if (transparent)
        dc->Arc(&box, start, end);
    else
        dc->Chord(&box, start, end);
    if (transparent)
        dc->SetBkMode(oldMode);
    else
        dc->SetBkColor(oldBack);
    // The old objects go back before `pen` and `brush` are destroyed, since GDI objects must not
    // be deleted while selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// --- Script members ------------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry kArcObMembers[] = {
    {"Wedge", CArcOb::kDispidWedge, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CArcOb, &CArcOb::ScriptGetWedge>, &ScriptMember<CArcOb, &CArcOb::ScriptPutWedge>},
    {"StartAngle", CArcOb::kDispidStartAngle, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CArcOb, &CArcOb::ScriptGetStartAngle>, &ScriptMember<CArcOb, &CArcOb::ScriptPutStartAngle>},
    {"EndAngle", CArcOb::kDispidEndAngle, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CArcOb, &CArcOb::ScriptGetEndAngle>, &ScriptMember<CArcOb, &CArcOb::ScriptPutEndAngle>},
};

} // namespace

// Links to the base class's table, so the inherited script members remain reachable.
const ScriptMemberTable CArcOb::memberTable = {&CHyperDrawOb::memberTable, kArcObMembers};

HRESULT CArcOb::ScriptGetWedge(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nWedge)); }

// Any number is accepted and nonzero means a wedge; the archive later stores it as 1. An unchanged
// value causes no update.
HRESULT CArcOb::ScriptPutWedge(ScriptCall& call)
{
    LONG value = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &value); FAILED(hr))
        return hr;
    if (value != m_nWedge) {
        m_nWedge = value;
        OnUpdate(TRUE, FALSE);
    }
    return S_OK;
}

HRESULT CArcOb::ScriptGetStartAngle(ScriptCall& call) { return call.Return(m_dStartAngle); }
HRESULT CArcOb::ScriptGetEndAngle(ScriptCall& call) { return call.Return(m_dEndAngle); }

// The raw value is stored and OnUpdate normalizes it, so a script that sets 270 reads back -90. A
// failed conversion leaves the angle untouched.
HRESULT CArcOb::ScriptPutStartAngle(ScriptCall& call)
{
    double value = 0.0;
    if (const HRESULT hr = ScriptToDouble(call.Value(), &value); FAILED(hr))
        return hr;
    if (value != m_dStartAngle) {
        m_dStartAngle = value;
        OnUpdate(TRUE, FALSE);
    }
    return S_OK;
}

HRESULT CArcOb::ScriptPutEndAngle(ScriptCall& call)
{
    double value = 0.0;
    if (const HRESULT hr = ScriptToDouble(call.Value(), &value); FAILED(hr))
        return hr;
    if (value != m_dEndAngle) {
        m_dEndAngle = value;
        OnUpdate(TRUE, FALSE);
    }
    return S_OK;
}
