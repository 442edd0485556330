/*
 * Keeps a polyline or polygon as an array of vertices that the figure owns, and draws, edits,
 * hit-tests and archives it. Handles are numbered in three runs of the vertex count: vertices,
 * whole segments, then segment middles. HitTest produces such a number, and DrawHandleRect and
 * MoveHandleTo decode it by the same arithmetic, so the three must change together. Edits call
 * PrepareModify before touching the array and NoteShapeChange after it. The rectangle is derived
 * from the vertices: Invalidate first simplifies the line, then sets the rectangle to its bounds.
 */
#include "diagram/figures/Polyline.h"

#include "diagram/DiagramState.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "document/LegacyRecords.h"
#include "document/ModelAccess.h"
#include "foundation/Polylines.h"
#include "foundation/Records16.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The schema number is 0; Serialize tells the older layout apart by the archive's file version
// instead.
IMPLEMENT_SERIAL(CPolyline, CFigure, 0)

namespace {

constexpr UINT kPolylineMenu = kMenuLine; // the menu without relief and shadow
// Half the side of the square around a segment's middle; with the half-open test in HitTest it
// covers 6 x 6 units.
constexpr int kHandleHalf = 3;
// Vertices this close to the line of their neighbours (beyond the pen's own band) are dropped.
constexpr int kCollinearExtra = 5;

CPoint Middle(POINT a, POINT b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

} // namespace

CPolyline::~CPolyline()
{
    ReleasePoints();
    // Geometry records read from an old file and not claimed by InitPlacedFigure still belong to
    // this figure.
    for (POSITION pos = m_oldGeometry.GetHeadPosition(); pos;)
        delete m_oldGeometry.GetNext(pos);
    m_oldGeometry.RemoveAll();
}

// Pointer and counts are reset together, so the figure is a valid empty one afterwards and a
// second call does no harm.
void CPolyline::ReleasePoints()
{
    delete[] m_pPoints;
    m_pPoints = nullptr;
    m_nCount = 0;
    m_nCapacity = 0;
    NoteShapeChange();
}

// `points` must not lie in the figure's own array, which is freed before the copy is made.
void CPolyline::ReplacePoints(const POINT* points, int count, int capacity)
{
    ReleasePoints();
    // The capacity word is kept as read, to be written back; memory follows the count.
    m_nCapacity = capacity;
    m_pPoints = AllocPointArray(count);
    std::copy(points, points + count, m_pPoints);
    m_nCount = count;
    NoteShapeChange();
}

// --- Archive and copies ------------------------------------------------------------------

void CPolyline::Serialize(CArchive& ar)
{
    // The base part comes first both when storing and when loading, so the order in the file stays
    // the same.
    CFigure::Serialize(ar);
    const BOOL old = ar.GetFileVersion() < kFirstVersionWithObjectIds;
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nKind);
        if (old)
            return;
        ar << static_cast<WORD>(m_nLineValue) << static_cast<WORD>(m_nCount) << static_cast<WORD>(m_nCapacity);
        for (int i = 0; i < m_nCount; ++i) {
            POINT16 point;
            PointToPoint16(point, m_pPoints[i]);
            ar << point;
        }
        return;
    }

    WORD kind = 0;
    ar >> kind;
    m_nKind = kind;
    if (old) {
        // One geometry record per sub-model; anything else is refused.
        const DWORD count = ar.ReadCount();
        // The count comes from the file, so it is checked before it drives the loop.
        ar.CheckCount(count, 2);
        for (DWORD i = 0; i < count; ++i)
            if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVuePolyline)))
                m_oldGeometry.AddTail(record);
        return;
    }
    WORD line = 0;
    WORD count = 0;
    WORD capacity = 0;
    ar >> line >> count >> capacity;
    ar.CheckCount(count, kPoint16Size);
    // All points are read into a local array first. If the archive throws on the way, the figure
    // still has its former vertices.
    std::vector<POINT> points(count);
    for (POINT& point : points) {
        POINT16 stored;
        ar >> stored;
        Point16ToPoint(point, stored);
    }
    m_nLineValue = line;
    ReplacePoints(points.data(), count, capacity);
}

// Creates the copy when none is given. After the base part, a target that is no polyline, or is
// this figure itself, gets nothing more; releasing its points would otherwise destroy the source.
void CPolyline::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CPolyline;
    CFigure::Clone(copy, a, b, withIdentity);
    auto* target = dynamic_cast<CPolyline*>(*copy);
    if (!target || target == this)
        return;
    target->m_nKind = m_nKind;
    target->m_nLineValue = m_nLineValue;
    // The loop below appends, so vertices the target already had would otherwise stay in front of
    // the copied ones.
    target->ReleasePoints();
    for (int i = 0; i < m_nCount; ++i)
        AppendPolylinePoint(target->m_pPoints, target->m_nCount, target->m_nCapacity, m_pPoints[i], TRUE);
    NoteShapeChange();
}

void CPolyline::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CFigure::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    // The cast relies on Serialize, which lets only CVuePolyline records into the list. The record
    // taken is owned here and deleted at the end, even when `figure` is no polyline.
    auto* record =
        entry ? static_cast<CVuePolyline*>(CLegacyDisplayRecord::Take(m_oldGeometry, entry->GetSubModelCode())) : nullptr;
    if (!record)
        return;
    if (auto* target = dynamic_cast<CPolyline*>(figure)) {
        // The change is announced before the vertices and the line value are replaced.
        target->PrepareModify();
        target->m_nLineValue = record->m_wWord;
        target->ReplacePoints(record->m_points.data(), static_cast<int>(record->m_points.size()), record->m_wCapacity);
        // The rectangle follows the points at the first drawing.
        target->SetUpdatePending(TRUE);
    }
    delete record;
}

// --- Handles -------------------------------------------------------------------------------

UINT CPolyline::GetContextMenuId() const { return kPolylineMenu; }
// With 4 vertices, handles 1 to 4 are vertices, 5 to 8 segments and 9 to 12 middles. An open line
// has no closing segment, so HitTest never answers 8 or 12 for it.
int CPolyline::GetHandleCount() const { return 3 * m_nCount; }

// Only vertices have a position of their own; segment and middle handles give (0, 0).
CPoint CPolyline::GetHandle(int handle) const
{
    if (handle >= 1 && handle <= m_nCount)
        return m_pPoints[handle - 1];
    return CPoint(0, 0);
}

int CPolyline::GetHandleCursor(int handle) const { return handle > 2 * m_nCount ? IDC_SIZEALL : IDC_ARROW; }

// Draws a preview of the lines a drag would change, leaving the stored vertices alone. (x, y) is
// where the drag began and (dx, dy) how far it went. The returned rectangle is empty in every
// case.
CRect CPolyline::DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy)
{
    const int n = m_nCount;
    if (!pDC || n == 0 || handle < 1 || handle > 3 * n)
        return CRect();
    const CPoint p(x + dx, y + dy);
    std::vector<POINT> outline;
    if (handle <= n) {
        const int i = handle - 1;
        if (m_pPoints[i] == p)
            return CRect();
        // With two vertices the closing line would only retrace the one already there.
        const BOOL closes = IsPolygon() && n > 2;
        if (i == 0) {
            if (n > 1)
                outline.push_back(m_pPoints[1]);
            outline.push_back(p);
            if (closes)
                outline.push_back(m_pPoints[n - 1]);
        } else if (i == n - 1) {
            outline = {m_pPoints[n - 2], p};
            if (closes)
                outline.push_back(m_pPoints[0]);
        } else {
            outline = {m_pPoints[i - 1], p, m_pPoints[i + 1]};
        }
    } else if (handle <= 2 * n) {
        // The segment moved whole, joined to the vertices on either side.
        const int a = handle - n - 1;
        // The closing segment of a polygon runs from the last vertex back to the first, so b can
        // be smaller than a.
        const int b = NextIndex(a);
        const CSize offset(dx, dy);
        if (n > 2) {
            // For handle 6 of a polygon with 4 vertices, a is 1 and b is 2: the outline runs
            // through vertex 0, moved 1, moved 2 and vertex 3. An open line has no neighbour
            // before its first vertex.
            if (a > 0 || IsPolygon())
                outline.push_back(m_pPoints[a > 0 ? a - 1 : n - 1]);
        }
        outline.push_back(CPoint(m_pPoints[a]) + offset);
        outline.push_back(CPoint(m_pPoints[b]) + offset);
        // The matching test at the far end: an open line whose last vertex moves has nothing to
        // join after it.
        if (n > 2 && (b + 1 < n || IsPolygon()))
            outline.push_back(m_pPoints[NextIndex(b)]);
    } else {
        const int a = handle - 2 * n - 1;
        // Shows the segment bent through the new vertex that MoveHandleTo would insert there.
        outline = {m_pPoints[a], p, m_pPoints[NextIndex(a)]};
    }
    // A figure of one vertex leaves a single point, which makes no line.
    if (outline.size() > 1)
        pDC->Polyline(outline.data(), static_cast<int>(outline.size()));
    return CRect();
}

void CPolyline::DrawDragFeedback(CDC* pDC, int dx, int dy)
{
    if (!pDC || m_nCount == 0)
        return;
    // The offset goes to a copy, because the drag may still be given up.
    std::vector<POINT> moved(m_pPoints, m_pPoints + m_nCount);
    for (POINT& point : moved) {
        point.x += dx;
        point.y += dy;
    }
    if (IsPolygon())
        pDC->Polygon(moved.data(), m_nCount);
    else
        pDC->Polyline(moved.data(), m_nCount);
}

// A vertex lands exactly on (x + dx, y + dy), while a segment shifts by (dx, dy) alone, wherever
// it was grabbed. A middle handle adds a vertex, so the handle numbers of the figure change after
// it.
void CPolyline::MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state)
{
    const int n = m_nCount;
    if (handle < 1 || handle > 3 * n)
        return;
    const POINT p{x + dx, y + dy};
    if (handle <= n) {
        // A vertex dropped where it was changes nothing.
        if (m_pPoints[handle - 1] == p)
            return;
        PrepareModify();
        m_pPoints[handle - 1] = p;
    } else if (handle <= 2 * n) {
        PrepareModify();
        const int a = handle - n - 1;
        const int b = NextIndex(a);
        m_pPoints[a].x += dx;
        m_pPoints[a].y += dy;
        if (b != a) { // a single vertex moves once
            m_pPoints[b].x += dx;
            m_pPoints[b].y += dy;
        }
    } else {
        PrepareModify();
        // The index is that of the segment's first end: with 4 vertices, handle 10 gives 1, the
        // segment between vertices 1 and 2.
        InsertPolylinePoint(handle - 2 * n - 1, m_pPoints, m_nCount, m_nCapacity, p);
    }
    NoteShapeChange();
    // The rectangle still describes the old shape at this point; Invalidate works it out anew from
    // the vertices.
    SetUpdatePending(TRUE);
    if (state)
        state->RefreshObjectFigures(this);
    Redraw();
    SetModified(TRUE);
}

void CPolyline::MoveTo(const CRect& rect, CDiagramState*)
{
    if (rect == m_rect)
        return;
    PrepareModify();
    // Only the top left corner counts: a rectangle of another size moves the vertices without
    // scaling them. The offsets must be taken before SetRect overwrites m_rect.
    const LONG dx = rect.left - m_rect.left;
    const LONG dy = rect.top - m_rect.top;
    for (int i = 0; i < m_nCount; ++i) {
        m_pPoints[i].x += dx;
        m_pPoints[i].y += dy;
    }
    SetRect(rect.left, rect.top, rect.right, rect.bottom); // notes the change of the points too
    Redraw();
    SetModified(TRUE);
}

// --- Drawing -------------------------------------------------------------------------------

void CPolyline::Draw(CDC* pDC, BOOL monochrome)
{
    if (!pDC || m_nCount == 0)
        return;
    CStyleTables* tables = GetStyleTables();
    const CStyleSymbole* style = GetStyle();
    // A figure without a style is drawn with an opaque background.
    const BOOL opaque = !style || style->m_bOpaque;
    // Pen, brush and background mode are restored at the end, so the next figure drawn on this DC
    // is not affected.
    const int saved = pDC->SaveDC();
    pDC->SetBkMode(opaque ? OPAQUE : TRANSPARENT);
    if (tables && style) {
        tables->SelectPen(pDC, style->m_nPen, monochrome);
        if (opaque && IsPolygon())
            tables->SelectBrush(pDC, style->m_nBrush, monochrome);
        else
            pDC->SelectStockObject(NULL_BRUSH);
    }
    if (IsPolygon())
        pDC->Polygon(m_pPoints, m_nCount);
    else
        pDC->Polyline(m_pPoints, m_nCount);
    pDC->RestoreDC(saved);
}

void CPolyline::ForEachMiddle(const std::function<void(int, CPoint)>& visit) const
{
    for (int s = 0; s + 1 < m_nCount; ++s)
        visit(s, Middle(m_pPoints[s], m_pPoints[s + 1]));
    if (IsPolygon() && m_nCount > 0)
        visit(m_nCount - 1, Middle(m_pPoints[m_nCount - 1], m_pPoints[0]));
}

void CPolyline::DrawTracker(CDC* pDC, int state)
{
    // The frames around the middles pull out new vertices.
    if (state == 1 || state == 2)
        DrawPolylineTracker(pDC, m_pPoints, m_nCount, IsPolygon());
}

void CPolyline::Invalidate()
{
    CFigure::Invalidate();
    // While the document collects redraws, the vertices and the rectangle stay untouched.
    if ((m_pDocument && modeldoc::IsRedrawCollection(m_pDocument)) || m_nCount == 0)
        return;
    // Comes before the bounds are taken, since dropping or straightening vertices can change them.
    Simplify();
    const CRect bounds = BoundsOfPoints(m_pPoints, m_nCount);
    SetRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    Redraw();
}

// --- Hit tests -------------------------------------------------------------------------------

int CPolyline::FindSegment(CPoint point) const
{
    if (m_nCount < 2)
        return -1;
    // HitTestSegment's band, its width looked up once; no band reaches
    // beyond the points' box widened by it, nor by the widest pen's band,
    // which far from the box spares looking the style up.
    const CRect box = BoundsOfPoints(m_pPoints, m_nCount);
    // The band is 64 bits wide so that adding it to a coordinate cannot overflow.
    const auto outside = [&](long long band) {
        const long long x = point.x, y = point.y;
        return x < box.left - band || x > box.right + band || y < box.top - band || y > box.bottom + band;
    };
    if (outside(GetWidestHitBand()))
        return -1;
    // Half of the pen width plus 13, rounded down: a pen of 1 gives 7 units on either side, a pen
    // of 4 gives 8.
    const LONG t = (GetFigurePenWidth(*this) + 13) / 2;
    if (outside(t))
        return -1;
    // Where the bands of two segments overlap, as around a shared vertex, the lower number wins.
    for (int s = 0; s + 1 < m_nCount; ++s)
        if (PointInSegmentBand(point, m_pPoints[s], m_pPoints[s + 1], t))
            return s;
    if (IsPolygon() && PointInSegmentBand(point, m_pPoints[0], m_pPoints[m_nCount - 1], t))
        return m_nCount - 1;
    return -1;
}

// Unlike FindSegment, this also stores the segment in m_nLastHit, which HitTest reads straight
// after. A miss leaves the earlier value there.
BOOL CPolyline::HitSegment(CPoint point)
{
    const int segment = FindSegment(point);
    if (segment < 0)
        return FALSE;
    ModifyField(m_nLastHit, segment);
    return TRUE;
}

int CPolyline::HitTest(int x, int y, BOOL handlesOnly)
{
    if (!handlesOnly)
        return CFigure::HitTest(x, y, FALSE);
    // With several figures selected a click moves them all: no handle answers.
    const CVuePartielle* subModel = GetSubModel();
    if (subModel && subModel->GetSelectedCount() > 1)
        return 0;
    const int n = m_nCount;
    const CPoint point(x, y);
    CDiagramState* state = GetSubModelView();
    for (int i = 1; i <= n; ++i)
        if (GetHandleHitRect(i, state).PtInRect(point))
            return i;
    // ForEachMiddle cannot be stopped early, so the first match is kept. Middles are tried before
    // segments because each lies within its segment's band and would otherwise never answer.
    int found = 0;
    ForEachMiddle([&](int s, CPoint m) {
        if (!found && x >= m.x - kHandleHalf && x < m.x + kHandleHalf && y >= m.y - kHandleHalf &&
            y < m.y + kHandleHalf)
            found = 2 * n + s + 1;
    });
    if (found)
        return found;
    // With 4 vertices, a hit on segment 2 returns 7, from which MoveHandleTo gets back 7 - 4 - 1 =
    // 2.
    if (HitSegment(point))
        return n + 1 + m_nLastHit;
    return 0;
}

// The region is closed from the last vertex to the first even for an open line. With ALTERNATE,
// parts that a self-crossing outline encloses twice are left out.
void CPolyline::CreatePointsRegion(CRgn& region) const
{
    region.CreatePolygonRgn(m_pPoints, m_nCount, ALTERNATE);
}

BOOL CPolyline::Intersects(const CRect& rect) const
{
    if (m_nCount == 0)
        return FALSE;
    CRgn region;
    CreatePointsRegion(region);
    // The caller may pass a rectangle with swapped sides, such as one dragged up or to the left.
    const CRect given = NormalizedRect(rect);
    return region.RectInRegion(&given);
}

BOOL CPolyline::GetHitBounds(CRect& bounds) const
{
    if (m_nCount == 0)
        return FALSE;
    bounds = BoundsOfPoints(m_pPoints, m_nCount);
    return TRUE;
}

BOOL CPolyline::ContainsPoint(CPoint point) const
{
    // The line itself is tried first: its band reaches outside the polygon, and for an open line
    // it is the only part that counts.
    if (FindSegment(point) >= 0)
        return TRUE;
    if (!IsPolygon() || m_nCount < 3)
        return FALSE;
    // The polygon lies within its points' box: outside it no region is built.
    const CRect box = BoundsOfPoints(m_pPoints, m_nCount);
    if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom)
        return FALSE;
    CRgn region;
    CreatePointsRegion(region);
    return region.PtInRegion(point);
}

// --- Own operations ------------------------------------------------------------------------

void CPolyline::AddPoints(const POINT* points, int count)
{
    PrepareModify();
    for (int i = 0; i < count; ++i)
        AppendPolylinePoint(m_pPoints, m_nCount, m_nCapacity, points[i], FALSE);
    NoteShapeChange();
}

// Works in two stages: vertices close to the line between their neighbours are dropped until none
// is left, then the remaining segments are straightened.
void CPolyline::Simplify()
{
    BOOL prepared = FALSE;
    // PrepareModify runs once, and only before a first real change, so a line that is already
    // simple is not touched.
    auto change = [&] {
        if (!prepared)
            PrepareModify();
        prepared = TRUE;
        NoteShapeChange();
    };
    auto onLine = [&](int vertex, int from, int to) {
        return HitTestSegment(m_pPoints[vertex], m_pPoints[from], m_pPoints[to], kCollinearExtra);
    };
    auto remove = [&](int vertex) {
        change();
        RemovePolylinePoint(vertex, m_pPoints, m_nCount);
    };

    // Each removal gives the vertices around it new neighbours, so the search starts over. It ends
    // because every further round has removed a vertex, and two vertices are always kept. A line
    // (0,0), (50,1), (100,0) loses its middle one.
    for (BOOL removed = TRUE; removed && m_nCount > 2;) {
        removed = FALSE;
        for (int s = 0; s + 2 < m_nCount; ++s) {
            if (onLine(s + 1, s, s + 2)) {
                remove(s + 1);
                removed = TRUE;
                break;
            }
        }
        // After a removal this starts the next round; for an open line without one it ends the
        // loop.
        if (removed || !IsPolygon())
            continue;
        // A polygon's ends are neighbours too.
        if (m_nCount > 2 && onLine(m_nCount - 1, 0, m_nCount - 2)) {
            remove(m_nCount - 1);
            removed = TRUE;
        }
        // The count is tested again, since the removal just above may have left only two vertices.
        if (m_nCount > 2 && onLine(0, 1, m_nCount - 1)) {
            remove(0);
            removed = TRUE;
        }
    }

    for (int i = 1; i < m_nCount; ++i) {
        // Tried on a copy, so that PrepareModify still sees the old vertex. Going forward matters:
        // each vertex is aligned to a predecessor that already has its final place.
        POINT straightened = m_pPoints[i];
        if (StraightenPolylinePoint(m_pPoints[i - 1], straightened)) {
            change();
            m_pPoints[i] = straightened;
        }
    }
    // The closing segment is treated last and by moving the last vertex, so the first one stays
    // fixed.
    if (IsPolygon() && m_nCount > 1) {
        POINT last = m_pPoints[m_nCount - 1];
        if (StraightenPolylinePoint(m_pPoints[0], last)) {
            change();
            m_pPoints[m_nCount - 1] = last;
        }
    }
}
