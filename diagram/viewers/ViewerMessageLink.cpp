/*
 * Draws and edits a link between two figures as a polyline whose ends are tied to those figures by
 * percentages of their rectangles. Invalidate does the main work: it places the ends from the
 * anchors, tidies the route, computes the label and arrow heads, and makes their union the
 * figure's rectangle. Editing runs the other way: a handle moves points, the anchors are worked
 * out again from them, and then Invalidate runs. The end figures are held as ids and looked up at
 * each use, so the lookup can give null. HitTest, DrawHandleRect and MoveHandleTo share one handle
 * numbering and must change together.
 */
#include "diagram/ViewerFigures.h"

#include "diagram/BubbleHost.h"
#include "records/SettingsHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "foundation/Records16.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/GdiObjects.h"
#include "objects/conceptual/Legs.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <limits>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(CViewerMessageLink, CViewerMessageObject, 0)

namespace {

constexpr UINT kLinkMenu = kMenuLink;
constexpr int kLinkStyle = 20;
// Link texts and bubbles follow this display option.
constexpr int kLinkDetailOption = 28;
// HitTest takes this much before a middle and one less after it: with the middle at x = 100, x
// from 97 to 102 answers.
constexpr int kHandleHalf = 3;
// Points this close to the line of their neighbours (beyond the pen's band) go.
constexpr int kCollinearExtra = 5;
// Room added to a measured text's width.
constexpr int kTextMargin = 10;
// Loops of a link from a figure to itself: this far apart, twice as far out.
constexpr int kLoopStep = 9;

CPoint Middle(POINT a, POINT b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

// Inclusive of every edge: a point on the right or bottom edge still lies on the figure.
BOOL OnRect(const CRect& rect, POINT p)
{
    // An anchor of 100 percent lands exactly on the right or bottom edge. PtInRect excludes those
    // edges, so using it here would make Normalize route again for ends that are already in place.
    return p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
}

// The percentage of `value` between `low` and `high`; the middle when they meet.
int Percent(LONG value, LONG low, LONG high)
{
    // The product comes before the division, and the fraction is dropped: 200 between 100 and 400
    // gives 33. AnchorPoint turns that 33 back into 199, so a trip through the percentage can move
    // a point slightly.
    return high != low ? static_cast<int>((value - low) * 100 / (high - low)) : 50;
}

CFigure* HolderOf(CFigure* figure)
{
    // Selection is tested on the options holder of a message figure, not on the figure the link
    // ends at; other figures stand for themselves.
    auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
    return viewer ? viewer->GetOptionsHolder() : figure;
}

} // namespace

// The link owns its point array. It is released with delete[] here and in ClearPoints, so any
// array put in m_pPoints must come from new[] and must not be shared with another link.
CViewerMessageLink::~CViewerMessageLink() { delete[] m_pPoints; }

// --- Archive and copies ------------------------------------------------------------------

void CViewerMessageLink::Serialize(CArchive& ar)
{
    CViewerMessageObject::Serialize(ar);
    // Both lambdas pass three points through the 16-bit form, so a coordinate outside that range
    // does not survive a save.
    const auto writeHead = [&ar](const POINT* head) {
        for (int i = 0; i < 3; ++i) {
            POINT16 point;
            PointToPoint16(point, head[i]);
            ar << point;
        }
    };
    const auto readHead = [&ar](POINT* head) {
        for (int i = 0; i < 3; ++i) {
            POINT16 point;
            ar >> point;
            Point16ToPoint(head[i], point);
        }
    };
    if (ar.IsStoring()) {
        RECT16 label;
        RectToRect16(label, m_labelRect);
        ar << m_dwFirstEnd << m_dwSecondEnd << label;
        // The anchors go out as plain 16-bit words; a negative one is stored as its two's
        // complement, -5 as 65531.
        ar << static_cast<WORD>(m_firstAnchor.x) << static_cast<WORD>(m_firstAnchor.y)
           << static_cast<WORD>(m_secondAnchor.x) << static_cast<WORD>(m_secondAnchor.y);
        // The archived word is not interpreted here, only carried from load to save. The point
        // count must precede the points, since reading sizes its buffer from it.
        ar << static_cast<WORD>(m_nArchivedWord) << static_cast<WORD>(m_nPoints) << static_cast<WORD>(m_nCapacity);
        for (int i = 0; i < m_nPoints; ++i) {
            POINT16 point;
            PointToPoint16(point, m_pPoints[i]);
            ar << point;
        }
        // The second end's head is stored before the first's. Reading follows the same order;
        // changing one side alone would swap the heads.
        writeHead(m_secondArrow);
        writeHead(m_firstArrow);
        return;
    }

    RECT16 label;
    ar >> m_dwFirstEnd >> m_dwSecondEnd >> label;
    Rect16ToRect(m_labelRect, label);
    WORD anchor[4] = {};
    for (WORD& word : anchor)
        ar >> word;
    // Going through SHORT restores the sign: 65531 becomes -5 again instead of a huge percentage.
    m_firstAnchor = CPoint(static_cast<SHORT>(anchor[0]), static_cast<SHORT>(anchor[1]));
    m_secondAnchor = CPoint(static_cast<SHORT>(anchor[2]), static_cast<SHORT>(anchor[3]));
    WORD word = 0;
    WORD count = 0;
    WORD capacity = 0;
    ar >> word >> count >> capacity;
    m_nArchivedWord = word;
    // The count comes from the file, so it is checked before it sizes the buffer.
    ar.CheckCount(count, 4);
    std::vector<POINT> points(count);
    for (POINT& point : points) {
        POINT16 stored;
        ar >> stored;
        Point16ToPoint(point, stored);
    }
    ReplacePoints(points.data(), count, capacity);
    readHead(m_secondArrow);
    readHead(m_firstArrow);
}

// Copies the given points into a new array. The old array is freed first, so `points` must not
// point into m_pPoints; Serialize passes a separate buffer.
void CViewerMessageLink::ReplacePoints(const POINT* points, int count, int capacity)
{
    ClearPoints();
    // The capacity word is kept as read, to be written back; memory follows the count.
    m_nCapacity = capacity;
    m_pPoints = AllocPointArray(count);
    std::copy(points, points + count, m_pPoints);
    m_nPoints = count;
}

// The end figures forget this link before its ids are cleared, because the lookups work from those
// ids: cleared first, they would give null and the figures would keep a link that is gone.
WORD CViewerMessageLink::DeleteDependents(WORD mode)
{
    if (auto* first = DYNAMIC_DOWNCAST(CViewerMessageObject, GetFirstEndFigure()))
        first->RemoveLinkFigure(this, 1);
    if (auto* second = DYNAMIC_DOWNCAST(CViewerMessageObject, GetSecondEndFigure()))
        second->RemoveLinkFigure(this, 2);
    m_dwFirstEnd = 0;
    m_dwSecondEnd = 0;
    return CViewerMessageObject::DeleteDependents(mode);
}

void CViewerMessageLink::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerMessageLink;
    CViewerMessageObject::Clone(copy, a, b, withIdentity);
    auto* target = dynamic_cast<CViewerMessageLink*>(*copy);
    // Copying onto itself has to stop here, as ClearPoints below would free the very points about
    // to be copied.
    if (!target || target == this)
        return;
    // The end ids are copied whatever `withIdentity` says, so the copy names the same end figures
    // until they are set again. The end figures' own link lists are not touched here.
    target->m_dwFirstEnd = m_dwFirstEnd;
    target->m_dwSecondEnd = m_dwSecondEnd;
    target->m_labelRect = m_labelRect;
    target->m_firstAnchor = m_firstAnchor;
    target->m_secondAnchor = m_secondAnchor;
    target->m_bFirstCentred = m_bFirstCentred;
    target->m_bSecondCentred = m_bSecondCentred;
    target->m_bSimplify = m_bSimplify;
    target->m_bArrowsEnabled = m_bArrowsEnabled;
    // The points are appended one by one to the copy's own array, so that neither link frees the
    // other's memory.
    target->ClearPoints();
    for (int i = 0; i < m_nPoints; ++i)
        AppendPolylinePoint(target->m_pPoints, target->m_nPoints, target->m_nCapacity, m_pPoints[i], TRUE);
    target->m_nHitSegment = m_nHitSegment;
    std::copy(m_firstArrow, m_firstArrow + 3, target->m_firstArrow);
    std::copy(m_secondArrow, m_secondArrow + 3, target->m_secondArrow);
}

// --- Ends and anchors ----------------------------------------------------------------------

void CViewerMessageLink::SetFirstEndFigure(CFigure* figure)
{
    PrepareModify();
    // Only the id is kept, and the figure's own link list is left alone. Code that changes an end
    // must also call RemoveLinkFigure and AddLinkFigure, as ReattachEnd does.
    m_dwFirstEnd = figure ? static_cast<DWORD>(figure->GetId()) : 0;
}

void CViewerMessageLink::SetSecondEndFigure(CFigure* figure)
{
    PrepareModify();
    m_dwSecondEnd = figure ? static_cast<DWORD>(figure->GetId()) : 0;
}

// Looked up again at each call, so no pointer to a deleted figure is held. Null comes back for a
// zero id or a link without a document, and callers must test for it.
CFigure* CViewerMessageLink::GetFirstEndFigure() const
{
    return m_dwFirstEnd && m_pDocument ? modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(m_dwFirstEnd))
                                       : nullptr;
}

CFigure* CViewerMessageLink::GetSecondEndFigure() const
{
    return m_dwSecondEnd && m_pDocument ? modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(m_dwSecondEnd))
                                        : nullptr;
}

void CViewerMessageLink::SetFirstAnchor(int x, int y)
{
    PrepareModify();
    // The anchor is a percentage across and down the end figure's rectangle, not a position. The
    // end point itself moves at the next RouteLink.
    m_firstAnchor = CPoint(x, y);
}

void CViewerMessageLink::SetSecondAnchor(int x, int y)
{
    PrepareModify();
    m_secondAnchor = CPoint(x, y);
}

// Sets the flags alone. The matching anchor becomes (50, 50) when RouteEnd or AnchorEnd next
// handles that end.
void CViewerMessageLink::SetEndsCentred(BOOL first, BOOL second)
{
    m_bFirstCentred = first;
    m_bSecondCentred = second;
}

// `end` is 1 for the first end, anything else for the second. With `body` the rectangle is the one
// that anchors refer to; without it, the one that GetEndSegment clips against. A missing figure
// gives an empty rectangle at the origin, so callers that place points test the figure first.
CRect CViewerMessageLink::GetEndAnchorRect(int end, BOOL body) const
{
    CFigure* figure = end == 1 ? GetFirstEndFigure() : GetSecondEndFigure();
    if (!figure)
        return CRect();
    CRect rect;
    if (auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure))
        viewer->GetLinkAnchorRect(&rect, end, GetId(), body);
    else if (body)
        figure->GetBodyRect(rect);
    else
        rect = figure->GetRect();
    return NormalizedRect(rect);
}

CPoint CViewerMessageLink::AnchorPoint(const CRect& rect, CPoint anchor)
{
    // In 64 bits: a file's anchor is any 16-bit value, not only a percentage.
    const auto along = [](LONG from, LONG to, LONG percent) {
        // With edges at 100 and 200, 25 gives 125. A percentage outside 0 to 100 gives a position
        // outside the rectangle, and nothing is clamped here.
        return static_cast<LONG>(from + static_cast<long long>(to - from) * percent / 100);
    };
    return CPoint(along(rect.left, rect.right, anchor.x), along(rect.top, rect.bottom, anchor.y));
}

void CViewerMessageLink::SetLabelRect(const CRect& rect) { ModifyField(m_labelRect, rect); }
void CViewerMessageLink::SetArrowsEnabled(BOOL enabled) { ModifyField(m_bArrowsEnabled, enabled); }

void CViewerMessageLink::SetArrowHeads(const POINT first[3], const POINT second[3])
{
    PrepareModify();
    std::copy(first, first + 3, m_firstArrow);
    std::copy(second, second + 3, m_secondArrow);
}

// The label belongs to the model object, so every figure of the same link shows the same text. An
// object of another class gives an empty string.
CString CViewerMessageLink::GetLinkLabel() const
{
    const auto* link = DYNAMIC_DOWNCAST(CMessageLink, GetModelObject());
    return link ? link->GetLabel() : CString();
}

// The arrow flags are read from the model object too; without a CMessageLink there is no arrow.
int CViewerMessageLink::HasFirstEndArrow() const
{
    const auto* link = DYNAMIC_DOWNCAST(CMessageLink, GetModelObject());
    return link ? link->GetFirstFlag() : 0;
}

int CViewerMessageLink::HasSecondEndArrow() const
{
    const auto* link = DYNAMIC_DOWNCAST(CMessageLink, GetModelObject());
    return link ? link->GetSecondFlag() : 0;
}

// An end without a figure counts as not selected, so a link with a loose end answers FALSE.
BOOL CViewerMessageLink::AreBothEndsSelected() const
{
    const CVuePartielle* subModel = GetSubModel();
    CFigure* first = GetFirstEndFigure();
    CFigure* second = GetSecondEndFigure();
    if (!subModel || !first || !second)
        return FALSE;
    return subModel->IsSelected(HolderOf(first)) && subModel->IsSelected(HolderOf(second));
}

// --- Points ----------------------------------------------------------------------------------

void CViewerMessageLink::AddPoints(const POINT* points, int count, BOOL reversed)
{
    // The points are added after those already there; a caller that wants a new route clears
    // first. Both anchors then go to the centre, so RouteLink pulls the outer points to the middle
    // of their figures.
    PrepareModify();
    for (int i = 0; i < count; ++i)
        AppendPolylinePoint(m_pPoints, m_nPoints, m_nCapacity, points[reversed ? count - 1 - i : i], FALSE);
    m_firstAnchor = CPoint(50, 50);
    m_secondAnchor = CPoint(50, 50);
    RouteLink();
}

// The count and capacity go to zero with the pointer, because the append helper is given all three
// and starts from an empty array.
void CViewerMessageLink::ClearPoints()
{
    delete[] m_pPoints;
    m_pPoints = nullptr;
    m_nPoints = 0;
    m_nCapacity = 0;
}

// Moves the end points to where the anchors put them on the figures as they now stand. It is the
// inverse of ResetAnchors, which derives the anchors from the points. RouteEnd reads a neighbour
// of each end, hence the minimum of two points.
void CViewerMessageLink::RouteLink()
{
    if (m_nPoints < 2)
        return;
    PrepareModify();
    const CSettingsHost* frame = GetSettingsHost();
    // Without a settings host the option counts as set, and upright or level end segments are
    // kept.
    const BOOL keepAspect = frame ? frame->GetKeepLinkAspect() : TRUE;
    RouteEnd(1, keepAspect);
    RouteEnd(2, keepAspect);
}

// Places one end at its anchor. If its segment was upright or level, the neighbour is shifted
// along so that it stays so. Example: the end at (50, 80) moves to (60, 80) and its neighbour at
// (50, 200) becomes (60, 200).
void CViewerMessageLink::RouteEnd(int end, BOOL keepAspect)
{
    const BOOL centred = end == 1 ? m_bFirstCentred : m_bSecondCentred;
    CPoint& anchor = end == 1 ? m_firstAnchor : m_secondAnchor;
    if (centred)
        anchor = CPoint(50, 50);
    POINT& point = end == 1 ? m_pPoints[0] : m_pPoints[m_nPoints - 1];
    POINT& neighbour = end == 1 ? m_pPoints[1] : m_pPoints[m_nPoints - 2];
    BOOL upright = FALSE;
    BOOL level = FALSE;
    // The direction must be noted before the end moves, as it compares the old positions. With two
    // points the neighbour is the other end, which has its own anchor and must not be dragged
    // along.
    if (keepAspect && m_nPoints > 2) {
        upright = point.x == neighbour.x;
        level = !upright && point.y == neighbour.y;
    }
    if (!(end == 1 ? GetFirstEndFigure() : GetSecondEndFigure()))
        return;
    point = AnchorPoint(GetEndAnchorRect(end, TRUE), anchor);
    if (upright)
        neighbour.x = point.x;
    else if (level)
        neighbour.y = point.y;
}

// Takes the end points as they are and derives the anchors from them. Call it after editing points
// and before Invalidate, which would otherwise put the ends back at their old anchors.
void CViewerMessageLink::ResetAnchors()
{
    if (m_nPoints < 2)
        return;
    AnchorEnd(1);
    AnchorEnd(2);
}

// A centred end ignores where its point lies. For a free end the point is first brought inside the
// figure, then expressed as percentages: in a body from (100, 100) to (200, 160), the point (150,
// 115) gives (50, 25). Without a figure the anchor is kept.
void CViewerMessageLink::AnchorEnd(int end)
{
    CPoint& anchor = end == 1 ? m_firstAnchor : m_secondAnchor;
    if (end == 1 ? m_bFirstCentred : m_bSecondCentred) {
        anchor = CPoint(50, 50);
        return;
    }
    PrepareModify();
    if (!(end == 1 ? GetFirstEndFigure() : GetSecondEndFigure()))
        return;
    const CRect rect = GetEndAnchorRect(end, TRUE);
    POINT& point = end == 1 ? m_pPoints[0] : m_pPoints[m_nPoints - 1];
    // PtInRect also refuses the right and bottom edges, but clamping leaves a point on them
    // unchanged, so an anchor can reach 100.
    if (!rect.PtInRect(point)) {
        point.x = std::clamp(point.x, rect.left, rect.right);
        point.y = std::clamp(point.y, rect.top, rect.bottom);
    }
    // A flat anchor rectangle has no proportion to keep: its middle stands for it.
    anchor = CPoint(Percent(point.x, rect.left, rect.right), Percent(point.y, rect.top, rect.bottom));
}

// Drops the present route. Ends with different rectangles get a straight line between their
// centres; equal rectangles get a four-point loop.
void CViewerMessageLink::ResetRoute()
{
    PrepareModify();
    ClearPoints();
    const CRect first = GetEndAnchorRect(1, TRUE);
    const CRect second = GetEndAnchorRect(2, TRUE);
    const auto centre = [](const CRect& r) {
        return POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
    };
    if (first != second) {
        AppendPolylinePoint(m_pPoints, m_nPoints, m_nCapacity, centre(first), TRUE);
        AppendPolylinePoint(m_pPoints, m_nPoints, m_nCapacity, centre(second), TRUE);
        m_firstAnchor = CPoint(50, 50);
        m_secondAnchor = CPoint(50, 50);
        return;
    }
    // A link from a figure to itself: a loop on its left side, one step
    // wider and taller for each loop rank.
    auto* firstFigure = DYNAMIC_DOWNCAST(CViewerMessageObject, GetFirstEndFigure());
    // The rank spreads the loops of one figure. For a body from (100, 100) to (200, 160), rank 1
    // gives lower 139, upper 121 and outside 82: the loop runs (150, 139), (82, 139), (82, 121),
    // (150, 121).
    const LONG rank = firstFigure ? firstFigure->ReservedQuery(static_cast<LONG>(m_dwSecondEnd)) : 0;
    const POINT c = centre(first);
    // The ends of a loop sit above and below the centre. Left centred, RouteEnd would bring both
    // back to the same point.
    m_bFirstCentred = FALSE;
    m_bSecondCentred = FALSE;
    const LONG lower = std::min(c.y + kLoopStep * rank, first.bottom);
    const LONG upper = std::max(c.y - kLoopStep * rank, first.top);
    const LONG outside = first.left - 2 * kLoopStep * rank;
    for (POINT p : {POINT{c.x, lower}, POINT{outside, lower}, POINT{outside, upper}, POINT{c.x, upper}})
        AppendPolylinePoint(m_pPoints, m_nPoints, m_nCapacity, p, FALSE);
    const LONG height = first.bottom - first.top;
    // The anchors repeat the heights just chosen, so that the next RouteLink keeps the loop: with
    // a height of 60, lower 139 gives 65 and upper 121 gives 35.
    m_firstAnchor = CPoint(50, height ? MulDiv(lower - first.top, 100, height) : 50);
    m_secondAnchor = CPoint(50, height ? MulDiv(upper - first.top, 100, height) : 50);
}

// Tidies the route after RouteLink: drops points that have become collinear, straightens nearly
// straight segments, then checks that the ends still lie on their figures. Points are removed only
// when an edit has set m_bSimplify, and once for each such edit.
void CViewerMessageLink::Normalize()
{
    if (m_nPoints == 0)
        return;
    if (m_bSimplify && m_nPoints > 2) {
        m_bSimplify = FALSE;
        // Each removal gives the remaining points new neighbours, so the search starts over until
        // a pass removes nothing. The two ends are never candidates.
        for (BOOL removed = TRUE; removed && m_nPoints >= 3;) {
            removed = FALSE;
            for (int i = 0; i + 2 < m_nPoints; ++i) {
                if (HitTestSegment(m_pPoints[i + 1], m_pPoints[i], m_pPoints[i + 2], kCollinearExtra)) {
                    PrepareModify();
                    RemovePolylinePoint(i + 1, m_pPoints, m_nPoints);
                    removed = TRUE;
                    break;
                }
            }
        }
    }
    // Each point is compared with the one before it, which may itself just have moved, so the walk
    // must go from first to last.
    for (int i = 1; i < m_nPoints; ++i) {
        POINT straightened = m_pPoints[i];
        if (StraightenPolylinePoint(m_pPoints[i - 1], straightened)) {
            PrepareModify();
            m_pPoints[i] = straightened;
        }
    }
    // Straightening may have pushed an end off its figure; routing again puts it back at its
    // anchor.
    if (GetFirstEndFigure() && !OnRect(GetEndAnchorRect(1, TRUE), m_pPoints[0]))
        RouteLink();
    if (GetSecondEndFigure() && !OnRect(GetEndAnchorRect(2, TRUE), m_pPoints[m_nPoints - 1]))
        RouteLink();
}

// --- Geometry of the ends ---------------------------------------------------------------------

void CViewerMessageLink::ClipSegmentToRect(const CRect& rect, CRect& segment)
{
    // The rectangle holds a directed segment, not an area: left and top are the start, right and
    // bottom the end. Only the end moves, to where the segment meets the rectangle, and it stays
    // put when no crossing is found. It must not be normalized, or the direction would be lost.
    const LONG x1 = segment.left;
    const LONG y1 = segment.top;
    LONG& x2 = segment.right;
    LONG& y2 = segment.bottom;
    const auto between = [](LONG value, LONG a, LONG b) { return value >= std::min(a, b) && value <= std::max(a, b); };
    if (x1 == x2) {
        if (between(rect.top, y1, y2))
            y2 = rect.top;
        else if (between(rect.bottom, y1, y2))
            y2 = rect.bottom;
        return;
    }
    if (y1 == y2) {
        if (between(rect.left, x1, x2))
            x2 = rect.left;
        else if (between(rect.right, x1, x2))
            x2 = rect.right;
        return;
    }
    // Single precision, as the routes of existing models were drawn with.
    const float slope = static_cast<float>(y1 - y2) / static_cast<float>(x1 - x2);
    const float intercept = static_cast<float>(y1) - static_cast<float>(x1) * slope;
    // A steep segment meets an edge's line beyond every coordinate: that
    // point lies outside the rectangle rather than wrapping into it.
    const auto toLong = [](float value) {
        constexpr float lowest = static_cast<float>(std::numeric_limits<LONG>::min());
        return value > lowest && value < -lowest ? static_cast<LONG>(value) : std::numeric_limits<LONG>::min();
    };
    // Only the edges facing the start are tried, the vertical one first. For a rectangle from
    // (100, 100) to (200, 160) and a segment from (0, 0) to (150, 130), x = 100 gives y = 86,
    // above the rectangle; y = 100 then gives x = 115, so the end becomes (115, 100).
    const LONG edgeX = x1 < x2 ? rect.left : rect.right;
    const LONG y = toLong(intercept + slope * static_cast<float>(edgeX));
    if (y >= rect.top && y <= rect.bottom) {
        x2 = edgeX;
        y2 = y;
        return;
    }
    const LONG edgeY = y1 < y2 ? rect.top : rect.bottom;
    const LONG x = toLong((static_cast<float>(edgeY) - intercept) / slope);
    if (x >= rect.left && x <= rect.right) {
        x2 = x;
        y2 = edgeY;
    }
}

// The visible part of an end segment, running from the inner point to the figure's edge. Here and
// in ComputeArrow `end` is 0 or 1, unlike the 1 or 2 of the other methods.
CRect CViewerMessageLink::GetEndSegment(int end) const
{
    if (m_nPoints < 2)
        return CRect();
    const int n = m_nPoints;
    const BOOL first = end == 0;
    CRect segment = first ? CRect(m_pPoints[1].x, m_pPoints[1].y, m_pPoints[0].x, m_pPoints[0].y)
                          : CRect(m_pPoints[n - 2].x, m_pPoints[n - 2].y, m_pPoints[n - 1].x, m_pPoints[n - 1].y);
    // Without its figure an end stays where it is.
    if (first ? GetFirstEndFigure() : GetSecondEndFigure())
        ClipSegmentToRect(GetEndAnchorRect(first ? 1 : 2, FALSE), segment);
    // With two points the segment's start is the other end of the link and lies inside its figure,
    // so it is clipped too. Clipping moves only an end, hence the turned copy.
    if (n == 2 && (first ? GetSecondEndFigure() : GetFirstEndFigure())) {
        CRect reversed(segment.right, segment.bottom, segment.left, segment.top);
        ClipSegmentToRect(GetEndAnchorRect(first ? 2 : 1, FALSE), reversed);
        segment.left = reversed.right;
        segment.top = reversed.bottom;
    }
    return segment;
}

// From four points on, the middle of the central segment: points 1 and 2, 0-based, for both four
// and five. Shorter routes use the visible part of the first segment, so the middle is not shifted
// by what the figure covers.
CPoint CViewerMessageLink::GetRouteMiddle() const
{
    if (m_nPoints > 3)
        return Middle(m_pPoints[m_nPoints / 2 - 1], m_pPoints[m_nPoints / 2]);
    const CRect segment = GetEndSegment(0);
    return Middle(segment.TopLeft(), segment.BottomRight());
}

CRect CViewerMessageLink::MeasureLabel(const CString& text) const
{
    CScreenDC dc;
    const CStyleSymbole* style = GetStyle();
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectFont(&dc, style->m_nFont);
    CRect measured(0, 0, 0, 0);
    dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    measured.right += kTextMargin;
    return measured;
}

void CViewerMessageLink::DrawPolyline(CDC* pDC, BOOL monochrome) const
{
    if (m_nPoints == 0)
        return;
    const int saved = pDC->SaveDC();
    const CStyleSymbole* style = GetStyle();
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectPen(pDC, style->m_nPen, monochrome);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Polyline(m_pPoints, m_nPoints);
    pDC->RestoreDC(saved);
}

void CViewerMessageLink::DrawArrowHead(CDC* pDC, const POINT head[3]) const
{
    if (!head)
        return;
    const CStyleSymbole* style = GetStyle();
    const COLORREF colour = style ? style->GetPenColor() : RGB(0, 0, 0);
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, colour);
    // RestoreDC takes the brush and pen out of the DC before their destructors run; GDI objects
    // should not be deleted while selected.
    const int saved = pDC->SaveDC();
    pDC->SelectObject(&brush);
    pDC->SelectObject(&pen);
    pDC->Polygon(head, 3);
    pDC->RestoreDC(saved);
}

// The settings are left in the DC for the text that follows, so saving and restoring is up to the
// caller. The opaque background in the view's colour keeps the line from showing through the text.
void CViewerMessageLink::PrepareTextDC(CDC* pDC, BOOL monochrome) const
{
    const CSettingsHost* frame = GetSettingsHost();
    pDC->SetBkColor(frame ? frame->GetViewColour(0) : RGB(255, 255, 255));
    pDC->SetBkMode(OPAQUE);
    pDC->SetTextAlign(TA_LEFT);
    const CStyleSymbole* style = GetStyle();
    if (CStyleTables* tables = GetStyleTables(); tables && style) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
}

// Empties the label's rectangle first, so a label that was removed leaves no old place behind.
// Otherwise the rectangle is set by the first segment's visible middle and added to `bounds`.
void CViewerMessageLink::ComputeLabelRects(CRect& bounds)
{
    PrepareModify();
    m_labelRect.SetRectEmpty();
    const CString label = GetLinkLabel();
    if (m_nPoints < 2 || label.IsEmpty())
        return;
    const CRect segment = GetEndSegment(0);
    const CPoint middle = Middle(segment.TopLeft(), segment.BottomRight());
    const CRect measured = MeasureLabel(label);
    const LONG w = measured.Width();
    const LONG h = measured.Height();
    const CMessageObject* link = GetModelObject();
    // With the middle at (100, 50) and a text of 60 by 16, below gives (70, 58, 130, 74) and
    // centred gives (70, 42, 130, 58).
    const BOOL below = (link && link->GetTypeCode() == CPatte::kTypeCode) || segment.left != segment.right;
    // Half a line below the middle of a slanting or level segment, centred on an upright one.
    CRect rect(middle.x, middle.y, middle.x + w, middle.y + h);
    rect.OffsetRect(-w / 2, below ? h / 2 : -h / 2);
    m_labelRect = rect;
    bounds.UnionRect(bounds, rect);
}

// Adds nothing for this class. Invalidate calls it after the label and arrows and before the
// bounds become the figure's rectangle, so whatever it adds is included.
void CViewerMessageLink::ComputeExtraRects(CRect&) {}

// The head is built on the clipped segment, so it is placed at the figure's edge and not at the
// anchor inside it. It is also added to `bounds`, which the redraw relies on.
void CViewerMessageLink::ComputeArrow(CRect& bounds, int end)
{
    PrepareModify();
    if ((!HasFirstEndArrow() && !HasSecondEndArrow()) || m_nPoints < 2)
        return;
    const CRect segment = GetEndSegment(end);
    POINT* head = end == 0 ? m_firstArrow : m_secondArrow;
    ComputeArrowHead(POINT{segment.left, segment.top}, POINT{segment.right, segment.bottom}, head);
    bounds.UnionRect(bounds, BoundsOfPoints(head, 3));
}

// --- Figure interface ------------------------------------------------------------------------

UINT CViewerMessageLink::GetContextMenuId() const { return kLinkMenu; }

int CViewerMessageLink::ApplyDefaultStyle()
{
    SetStyleIndex(kLinkStyle);
    return kLinkStyle;
}

// Changes the anchors alone; the end points follow when RouteLink next runs.
void CViewerMessageLink::AdjustToCentres()
{
    PrepareModify();
    m_firstAnchor = CPoint(50, 50);
    m_secondAnchor = CPoint(50, 50);
    if (CDiagramState* state = GetSubModelView())
        state->RefreshObjectFigures(this);
}

void CViewerMessageLink::MakeSingleSegment()
{
    PrepareModify();
    if (m_nPoints >= 2)
        ReducePolylineToEnds(m_pPoints, m_nPoints, m_nCapacity);
    m_firstAnchor = CPoint(50, 50);
    m_secondAnchor = CPoint(50, 50);
    if (CDiagramState* state = GetSubModelView())
        state->RefreshObjectFigures(this);
}

// For n points there are three ranges: 1 to n are the points, n + 1 to 2n - 1 the segments, 2n to
// 3n - 2 the segment middles. Three points give points 1 to 3, segments 4 and 5, middles 6 and 7.
// Without points the formula is negative, hence the floor of 0.
int CViewerMessageLink::GetHandleCount() const { return std::max(0, 3 * m_nPoints - 2); }

// Only the point handles have a position here; segment and middle handles give (0, 0).
CPoint CViewerMessageLink::GetHandle(int handle) const
{
    if (handle >= 1 && handle <= m_nPoints)
        return m_pPoints[handle - 1];
    return CPoint(0, 0);
}

int CViewerMessageLink::GetHandleCursor(int handle) const
{
    return handle <= 2 * m_nPoints - 1 ? IDC_ARROW : IDC_SIZEALL;
}

// Draws just the segments that the drag would change and leaves the points themselves alone;
// MoveHandleTo applies the move. The returned rectangle is empty in every case.
CRect CViewerMessageLink::DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy)
{
    const int n = m_nPoints;
    if (!pDC || n < 2 || handle < 1 || handle > 3 * n - 2)
        return CRect();
    const POINT p{x + dx, y + dy};
    std::vector<POINT> outline;
    if (handle <= n) {
        const int i = handle - 1;
        if (m_pPoints[i] == p)
            return CRect();
        if (i == 0)
            outline = {m_bFirstCentred ? m_pPoints[0] : p, m_pPoints[1]};
        else if (i == n - 1)
            outline = {m_pPoints[n - 2], m_bSecondCentred ? m_pPoints[n - 1] : p};
        else
            outline = {m_pPoints[i - 1], p, m_pPoints[i + 1]};
    } else if (handle <= 2 * n - 1) {
        // The segment moved whole, joined to the points on either side; an
        // end that is not held at its centre moves too, within its figure.
        const int s = handle - n - 1;
        // Shows a dragged segment's end where the drop will leave it: a centred end stays, and a
        // free one is kept within its figure.
        const auto moved = [&](int index) {
            CPoint q(m_pPoints[index].x + dx, m_pPoints[index].y + dy);
            const BOOL isFirst = index == 0;
            const BOOL isLast = index == n - 1;
            if ((isFirst && m_bFirstCentred) || (isLast && m_bSecondCentred))
                return CPoint(m_pPoints[index]);
            if (CFigure* end = isFirst ? GetFirstEndFigure() : isLast ? GetSecondEndFigure() : nullptr)
                end->ClipPointToBody(q);
            return q;
        };
        if (s > 0)
            outline.push_back(m_pPoints[s - 1]);
        outline.push_back(moved(s));
        outline.push_back(moved(s + 1));
        if (s + 2 < n)
            outline.push_back(m_pPoints[s + 2]);
    } else {
        const int s = handle - 2 * n; // 0-based
        outline = {m_pPoints[s], p, m_pPoints[s + 1]};
    }
    pDC->Polyline(outline.data(), static_cast<int>(outline.size()));
    return CRect();
}

// Outline for moving a whole selection. Inner points follow the mouse, but an end follows only
// when its figure is selected too, since otherwise that figure stays where it is.
void CViewerMessageLink::DrawDragFeedback(CDC* pDC, int dx, int dy)
{
    if (!pDC || m_nPoints < 2)
        return;
    std::vector<POINT> moved(m_pPoints, m_pPoints + m_nPoints);
    const CVuePartielle* subModel = GetSubModel();
    const auto selected = [subModel](CFigure* figure) {
        return subModel && figure && subModel->IsSelected(HolderOf(figure));
    };
    for (int i = 0; i < m_nPoints; ++i) {
        const BOOL inner = i > 0 && i < m_nPoints - 1;
        if (inner || (i == 0 && selected(GetFirstEndFigure())) ||
            (i == m_nPoints - 1 && selected(GetSecondEndFigure()))) {
            moved[i].x += dx;
            moved[i].y += dy;
        }
    }
    pDC->Polyline(moved.data(), m_nPoints);
}

// Moves the end to another figure of the same model object near the dropped point. The link's ends
// in the model do not change. Nothing happens when no such figure is found or it is the present
// one.
void CViewerMessageLink::ReattachEnd(int end, CPoint point)
{
    auto* link = DYNAMIC_DOWNCAST(CMessageLink, GetModelObject());
    CVuePartielle* subModel = GetSubModel();
    if (!link || !subModel)
        return;
    POINT near = point;
    CFigure* found = subModel->FindFigureOf(end == 1 ? link->GetFirstEnd() : link->GetSecondEnd(), &near, nullptr);
    CFigure* current = end == 1 ? GetFirstEndFigure() : GetSecondEndFigure();
    if (!found || found == current)
        return;
    // The old figure drops the link, the id changes, then the new figure records it, so the link
    // and both lists agree again before the drawing order is set.
    if (auto* old = DYNAMIC_DOWNCAST(CViewerMessageObject, current))
        old->RemoveLinkFigure(this, end);
    if (end == 1)
        SetFirstEndFigure(found);
    else
        SetSecondEndFigure(found);
    if (auto* now = DYNAMIC_DOWNCAST(CViewerMessageObject, found))
        now->AddLinkFigure(this, end);
    subModel->PutLinkUnderEnds(this, HolderOf(GetFirstEndFigure()), HolderOf(GetSecondEndFigure()));
}

// Applies a handle's drag, decoding the number by the ranges of GetHandleCount. A point handle
// dropped where it was returns before anything is recomputed.
void CViewerMessageLink::MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState*)
{
    const int n = m_nPoints;
    if (n < 2 || handle < 1 || handle > 3 * n - 2)
        return;
    PrepareModify();
    const CPoint p(x + dx, y + dy);
    if (handle <= n) {
        const int i = handle - 1;
        if (m_pPoints[i] == p)
            return;
        if (i == 0 || i == n - 1) {
            const int end = i == 0 ? 1 : 2;
            // Comparing ids tells whether ReattachEnd changed the figure. A centred end dragged
            // within the same figure keeps its point; other ends take the dropped one, clipped to
            // the body.
            const DWORD before = end == 1 ? m_dwFirstEnd : m_dwSecondEnd;
            ReattachEnd(end, p);
            const BOOL moved = (end == 1 ? m_dwFirstEnd : m_dwSecondEnd) != before;
            if (moved || !(end == 1 ? m_bFirstCentred : m_bSecondCentred)) {
                CPoint clipped = p;
                if (CFigure* figure = end == 1 ? GetFirstEndFigure() : GetSecondEndFigure())
                    figure->ClipPointToBody(clipped);
                m_pPoints[i] = clipped;
            }
        } else {
            m_pPoints[i] = p;
        }
    } else if (handle <= 2 * n - 1) {
        const int s = handle - n - 1;
        // Both points move by the full distance, even an end of the link. ResetAnchors below
        // brings a free end back into its figure, and Invalidate returns a centred one to the
        // middle.
        for (int i : {s, s + 1}) {
            m_pPoints[i].x += dx;
            m_pPoints[i].y += dy;
        }
    } else {
        // The first argument is the 0-based segment the point is pulled from: with three points,
        // handle 7 is segment 1.
        InsertPolylinePoint(handle - 2 * n, m_pPoints, m_nPoints, m_nCapacity, p);
    }
    m_bSimplify = TRUE;
    // The order matters: Invalidate routes from the anchors, so they must first be derived from
    // the moved points, or the drag would be undone.
    ResetAnchors();
    Invalidate();
    SetModified(TRUE);
}

// Changes the stored point alone; routing and redrawing are left to the caller. An index out of
// range is ignored.
void CViewerMessageLink::OffsetPoint(int index, int dx, int dy)
{
    if (index < 0 || index >= m_nPoints)
        return;
    m_pPoints[index].x += dx;
    m_pPoints[index].y += dy;
}

// Only the inner points are shifted. The ends keep their anchors, and Invalidate places them on
// the figures wherever those are now.
void CViewerMessageLink::MoveTo(const CRect& rect, CDiagramState*)
{
    if (rect == m_rect)
        return;
    PrepareModify();
    const LONG dx = rect.left - m_rect.left;
    const LONG dy = rect.top - m_rect.top;
    for (int i = 1; i + 1 < m_nPoints; ++i) {
        m_pPoints[i].x += dx;
        m_pPoints[i].y += dy;
    }
    m_bSimplify = TRUE;
    Invalidate();
    SetModified(TRUE);
}

void CViewerMessageLink::DrawTracker(CDC* pDC, int state)
{
    // The frames around the middles pull out new points.
    if (state == 1 || state == 2)
        DrawPolylineTracker(pDC, m_pPoints, m_nPoints, FALSE);
}

// Recomputes everything that depends on the points, in a fixed order: ends, tidying, label,
// arrows, then the rectangle. Label and arrows use the clipped end segments, so they must come
// after the route is final.
void CViewerMessageLink::Invalidate()
{
    CFigure::Invalidate();
    if ((m_pDocument && modeldoc::IsRedrawCollection(m_pDocument)) || m_nPoints == 0)
        return;
    RouteLink();
    Normalize();
    CRect bounds = BoundsOfPoints(m_pPoints, m_nPoints);
    // UnionRect ignores a rectangle without width or height. The margin keeps the box of a level
    // or upright link from being dropped when the label is added.
    bounds.InflateRect(1, 1);
    ComputeLabelRects(bounds);
    if (m_bArrowsEnabled) {
        if (HasFirstEndArrow())
            ComputeArrow(bounds, 0);
        if (HasSecondEndArrow())
            ComputeArrow(bounds, 1);
    }
    ComputeExtraRects(bounds);
    // One redraw for the place being left, one after SetRect for the new place; without the first,
    // traces of the old route could remain.
    Redraw();
    SetRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    Redraw();
}

int CViewerMessageLink::FindSegment(CPoint point) const
{
    if (m_nPoints < 2)
        return -1;
    // No segment's band reaches beyond the points' box widened by the
    // widest pen's: far from it, no style is looked up.
    const CRect box = BoundsOfPoints(m_pPoints, m_nPoints);
    // The band must be at least as wide as the one HitTestSegment uses, or clicks near the outer
    // segments would be lost. The 64-bit type keeps the sums from overflowing.
    const long long band = GetWidestHitBand();
    const long long x = point.x, y = point.y;
    if (x < box.left - band || x > box.right + band || y < box.top - band || y > box.bottom + band)
        return -1;
    for (int s = 0; s + 1 < m_nPoints; ++s)
        if (HitTestSegment(point, m_pPoints[s], m_pPoints[s + 1], 0))
            return s;
    return -1;
}

BOOL CViewerMessageLink::GetHitBounds(CRect&) const { return FALSE; }

// Also remembers the segment that was hit, although the method is const. A miss or a hit on a text
// leaves the earlier segment in place.
BOOL CViewerMessageLink::ContainsPoint(CPoint point) const
{
    const int segment = FindSegment(point);
    if (segment < 0)
        return IsOnText(point);
    m_nHitSegment = segment;
    return TRUE;
}

BOOL CViewerMessageLink::IsOnText(CPoint) const { return FALSE; }

// Without `handlesOnly` the answer is just 1 or 0 for the figure's rectangle, right and bottom
// edges excluded. With it, the answer is a handle number as in GetHandleCount, or 0 for none.
int CViewerMessageLink::HitTest(int x, int y, BOOL handlesOnly)
{
    if (!handlesOnly)
        return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom ? 1 : 0;
    // With several figures selected a click moves them all: no handle answers.
    const CVuePartielle* subModel = GetSubModel();
    if (subModel && subModel->GetSelectedCount() > 1)
        return 0;
    const int n = m_nPoints;
    const CPoint point(x, y);
    CDiagramState* state = GetSubModelView();
    for (int i = 1; i <= n; ++i)
        if (GetHandleHitRect(i, state).PtInRect(point))
            return i;
    // The middles are tried before the segments because each lies on its own segment: in the other
    // order FindSegment would answer first and no new point could be pulled out.
    for (int s = 0; s + 1 < n; ++s) {
        const CPoint m = Middle(m_pPoints[s], m_pPoints[s + 1]);
        if (x >= m.x - kHandleHalf && x < m.x + kHandleHalf && y >= m.y - kHandleHalf && y < m.y + kHandleHalf)
            return 2 * n + s;
    }
    // A text is no handle: only a segment drags as one.
    if (const int segment = FindSegment(point); segment >= 0) {
        m_nHitSegment = segment;
        return segment + n + 1;
    }
    return 0;
}

BOOL CViewerMessageLink::Intersects(const CRect& rect) const
{
    if (m_nPoints == 0)
        return FALSE;
    CRgn region;
    region.CreatePolygonRgn(m_pPoints, m_nPoints, ALTERNATE);
    // A rectangle dragged up or to the left has its corners swapped, so they are put in order
    // before the test.
    const CRect given = NormalizedRect(rect);
    return region.RectInRegion(&given);
}

CString CViewerMessageLink::GetSourceEndLabel() const
{
    CFigure* figure = GetFirstEndFigure();
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    return object ? object->GetDisplayName(CString(), TRUE) : CString();
}

CString CViewerMessageLink::GetTargetEndLabel() const
{
    CFigure* figure = GetSecondEndFigure();
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    return object ? object->GetDisplayName(CString(), TRUE) : CString();
}

// The text goes line by line to the bubble host: the kind of link, the two end names indented,
// then the label if there is one. The returned string is empty, with or without a host.
CString CViewerMessageLink::GetBubbleText(CString&)
{
    CBubbleHost* frame = GetBubbleHost();
    if (!frame)
        return CString();
    frame->ClearBubbleLines();
    const CMessageObject* link = GetModelObject();
    if (link)
        frame->AddBubbleLine(AfxLoadString(link->GetKindLabelId()));
    frame->AddBubbleLine("     " + GetSourceEndLabel());
    frame->AddBubbleLine("     " + GetTargetEndLabel());
    const CString label = GetLinkLabel();
    if (!label.IsEmpty())
        frame->AddBubbleLine(label);
    return CString();
}

// Only the low 16 bits of the option decide.
BOOL CViewerMessageLink::IsDetailShown() const { return GetDisplayOption(kLinkDetailOption, FALSE) & 0xFFFF; }
