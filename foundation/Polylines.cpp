/*
 * Edits the point arrays of polylines, computes and draws their marks, and handles lists of figure
 * ids and the figures of links. The array functions share one convention: blocks are allocated in
 * steps of ten points, so that the count alone tells when one may be full, and an array allocated
 * otherwise breaks it. For links, ConnectLink ties the model link to its two objects,
 * CreateLinkViewer makes a figure for it between two figures, and CopyLinkFigures does the like
 * for end figures that were copied before. Ids are resolved at the time of use, and an id without
 * a figure is skipped.
 */
#include "foundation/Polylines.h"

#include "foundation/LinksList.h"

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/ModelAccess.h"
#include "foundation/MessageObject.h"
#include "foundation/MethodObject.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace {

constexpr int kGrowBy = 10;
// Half the opening of the arrow head, and the constant that stands for a
// right angle, as the drawings of existing models were made with them.
constexpr double kArrowHalfAngle = 0.39269875;
constexpr double kRightAngle = 1.570795;
constexpr double kArrowLength = 7.0;
// A segment within this ratio of level or upright is straightened.
constexpr double kStraightenRatio = 0.1;
// Spacing of the loops of links from a figure to itself.
constexpr int kLoopStep = 9;

// Makes room for one more point. The capacity number grows as it always did.
// The block has room for the count rounded up to a multiple of the step: it
// may be full only when the count is such a multiple, and is then replaced by
// one a step larger.
void GrowPointArray(POINT*& points, int count, int& capacity)
{
    // The capacity number does not decide about the memory, the count does. With 13 points the
    // block has room for 20 and stays; with 20 it may be full and gives way to one of 30.
    if (count >= capacity || !points)
        capacity += kGrowBy;
    if (points && count % kGrowBy != 0)
        return;
    POINT* larger = AllocPointArray(count + 1);
    if (points && count > 0)
        std::memcpy(larger, points, sizeof(POINT) * static_cast<size_t>(count));
    delete[] points;
    points = larger;
}

CPoint CentreOf(const CRect& rect)
{
    // Halving the width rather than the sum rounds alike wherever the rectangle lies: 5 to 10
    // gives 7, and -5 to 0 gives -3.
    return CPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
}

CRect Normalized(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return r;
}

// The model link's figure that joins the two figures in that order, if any.
CViewerMessageLink* FindJoiningFigure(const CMessageObject* link, const CFigure* first, const CFigure* second)
{
    // A null link starts at -1 and is not searched. The order of the ends matters: a figure from B
    // to A is no match for A to B.
    for (int position = link ? link->GetFirstViewerPosition() : -1; position >= 0;) {
        auto* figure = DYNAMIC_DOWNCAST(CViewerMessageLink, link->GetNextViewer(position));
        if (figure && figure->GetFirstEndFigure() == first && figure->GetSecondEndFigure() == second)
            return figure;
    }
    return nullptr;
}

CFigure* HolderOf(CFigure* figure)
{
    auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
    return viewer ? viewer->GetOptionsHolder() : figure;
}

} // namespace

// --- Point arrays ------------------------------------------------------------------------

POINT* AllocPointArray(int count)
{
    // 1 to 10 points give a block of ten, 11 a block of twenty. The points start zeroed, and the
    // caller frees the block with delete[].
    const size_t steps = (static_cast<size_t>(std::max(count, 0)) + kGrowBy - 1) / kGrowBy;
    return new POINT[steps * kGrowBy]();
}

CRect BoundsOfPoints(const POINT* points, int count)
{
    // Needs at least one point. Right and bottom are the extreme coordinates themselves, so a
    // single point gives a rectangle of no size.
    CRect bounds(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    return bounds;
}

void AppendPolylinePoint(POINT*& points, int& count, int& capacity, POINT point, BOOL allowDuplicate)
{
    // Growing comes before the duplicate test, so even a rejected point can replace the block;
    // callers must go on with the updated pointer, not an earlier copy.
    GrowPointArray(points, count, capacity);
    if (!allowDuplicate && count > 0 && points[count - 1] == point)
        return;
    points[count++] = point;
}

int InsertPolylinePoint(int index, POINT*& points, int& count, int& capacity, POINT point)
{
    // The new point goes behind point index, and the new count is returned: index 0 among 3 points
    // puts it at 1 and gives 4. A negative index comes back unchanged with nothing inserted.
    if (index < 0)
        return index;
    GrowPointArray(points, count, capacity);
    // After the last point at most: an index beyond it appends.
    const int at = std::min(index + 1, count);
    std::memmove(points + at + 1, points + at, sizeof(POINT) * static_cast<size_t>(count - at));
    points[at] = point;
    return ++count;
}

void RemovePolylinePoint(int index, POINT* points, int& count)
{
    if (index < 0 || index >= count)
        return;
    std::memmove(points + index, points + index + 1, sizeof(POINT) * static_cast<size_t>(count - index - 1));
    --count;
}

void ReducePolylineToEnds(POINT*& points, int& count, int& capacity)
{
    if (count < 2)
        return;
    // The ends are copied before the old block is freed.
    POINT* ends = AllocPointArray(kGrowBy);
    ends[0] = points[0];
    ends[1] = points[count - 1];
    delete[] points;
    points = ends;
    count = 2;
    capacity = kGrowBy;
}

POINT SplitPolyline(const POINT* points, int count, POINT*& first, int& firstCount, POINT*& second,
                    int& secondCount)
{
    first = nullptr;
    second = nullptr;
    firstCount = 0;
    secondCount = 0;
    if (count <= 0 || !points)
        return POINT{0, 0};
    // Both halves get count / 2 + 1 points and share the middle one. Four points give p0, p1, m
    // and m, p2, p3, with m halfway between p1 and p2; five give p0, p1, p2 and p2, p3, p4. The
    // caller frees both blocks with delete[].
    const int half = count / 2;
    const int size = half + 1;
    first = AllocPointArray(size);
    second = AllocPointArray(size);
    firstCount = size;
    secondCount = size;
    POINT middle;
    if (count % 2 == 0) {
        middle = POINT{(points[half - 1].x + points[half].x) / 2, (points[half - 1].y + points[half].y) / 2};
        std::copy(points, points + half, first);
        first[half] = middle;
        second[0] = middle;
        std::copy(points + half, points + count, second + 1);
    } else {
        middle = points[half];
        std::copy(points, points + half + 1, first);
        std::copy(points + half, points + count, second);
    }
    return middle;
}

BOOL StraightenPolylinePoint(const POINT& previous, POINT& point)
{
    const LONG dx = std::abs(previous.x - point.x);
    const LONG dy = std::abs(previous.y - point.y);
    // Already level or upright: nothing to change, and the divisions below get no zero divisor.
    if (dx == 0 || dy == 0)
        return FALSE;
    // Seen from (0, 0), the point (100, 8) has the ratio 0.08 and becomes (100, 0), while (100,
    // 11) stays.
    if (dy < dx && static_cast<double>(dy) / dx <= kStraightenRatio) {
        point.y = previous.y;
        return TRUE;
    }
    if (dy >= dx && static_cast<double>(dx) / dy <= kStraightenRatio) {
        point.x = previous.x;
        return TRUE;
    }
    return FALSE;
}

void ComputeArrowHead(POINT from, POINT to, POINT head[3])
{
    double angle = 0.0;
    double sign = 1.0;
    if (from.x == to.x) {
        angle = kRightAngle;
        sign = from.y < to.y ? -1.0 : 1.0;
    } else {
        angle = from.y == to.y ? 0.0
                               : std::atan(static_cast<double>(to.y - from.y) / static_cast<double>(to.x - from.x));
        // The arctangent cannot tell a direction from its opposite, so the sign of the length
        // turns the barbs back towards the start.
        sign = from.x < to.x ? -1.0 : 1.0;
    }
    // From (0, 0) to (10, 0) the length is -7 and the barbs fall at (3.53, -2.68) and (3.53,
    // 2.68), cut to (3, -2) and (3, 2).
    const double length = kArrowLength * sign;
    const auto at = [&](double a) {
        return POINT{static_cast<LONG>(to.x + length * std::cos(a)), static_cast<LONG>(to.y + length * std::sin(a))};
    };
    head[0] = at(angle + kArrowHalfAngle);
    head[1] = to;
    head[2] = at(angle - kArrowHalfAngle);
}

void DrawPolylineTracker(CDC* pDC, const POINT* points, int count, BOOL closed)
{
    constexpr int kHandleHalf = 3;
    constexpr int kMiddleMark = 4;
    if (!pDC || !points)
        return;
    // The handles are inverted with the brush the caller has selected, so this runs before the
    // stock brush is chosen. The marks below invert too: drawing the same points again with the
    // same brush removes the tracker.
    for (int i = 0; i < count; ++i)
        pDC->PatBlt(points[i].x - kHandleHalf, points[i].y - kHandleHalf, 2 * kHandleHalf + 1, 2 * kHandleHalf + 1,
                    PATINVERT);
    const int saved = pDC->SaveDC();
    pDC->SetROP2(R2_NOT);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SelectStockObject(BLACK_PEN);
    // A closed outline has one more segment, from the last point back to the first, which the
    // modulo below reaches.
    const int segments = closed && count > 0 ? count : count - 1;
    for (int s = 0; s < segments; ++s) {
        const POINT a = points[s];
        const POINT b = points[(s + 1) % count];
        const LONG x = (a.x + b.x) / 2;
        const LONG y = (a.y + b.y) / 2;
        pDC->Rectangle(x - kMiddleMark, y - kMiddleMark, x + kMiddleMark, y + kMiddleMark);
    }
    pDC->RestoreDC(saved);
}

// --- Figures and links by id -------------------------------------------------------------

CFigure* FindFigureOfObject(CMessageDoc* document, const CDWordArray& figureIds, LONG objectId)
{
    if (!document)
        return nullptr;
    for (int i = 0; i < figureIds.GetSize(); ++i) {
        CFigure* figure = modeldoc::FindFigureById(document, static_cast<LONG>(figureIds[i]));
        // Ids without a figure and figures without a model object are passed over; the first match
        // in list order wins.
        const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
        if (object && object->GetId() == objectId)
            return figure;
    }
    return nullptr;
}

int InvalidateFigures(CMessageDoc* document, const CDWordArray& figureIds)
{
    for (int i = 0; document && i < figureIds.GetSize(); ++i)
        if (CFigure* figure = modeldoc::FindFigureById(document, static_cast<LONG>(figureIds[i])))
            figure->Invalidate();
    // The length of the list, whether or not each id had a figure.
    return figureIds.GetSize();
}

void DeleteFigures(CMessageDoc* document, const CDWordArray& figureIds, SHORT mode)
{
    if (!document)
        return;
    // Ids already tried: each is tried once, so the walk ends whatever the
    // deletions do to the list.
    std::unordered_set<DWORD> tried;
    for (BOOL deleted = TRUE; deleted;) {
        deleted = FALSE;
        for (int i = 0; i < figureIds.GetSize(); ++i) {
            const DWORD id = figureIds[i];
            if (!tried.insert(id).second)
                continue;
            if (CFigure* figure = modeldoc::FindFigureById(document, static_cast<LONG>(id))) {
                modeldoc::DeleteObject(document, figure, mode);
                deleted = TRUE;
                break; // the list may have changed: from the start again
            }
        }
    }
}

void MoveFiguresBy(CMessageDoc* document, const CDWordArray& figureIds, POINT offset)
{
    // An id listed twice is moved twice, so the list must name each figure once.
    for (int i = 0; document && i < figureIds.GetSize(); ++i)
        if (CFigure* figure = modeldoc::FindFigureById(document, static_cast<LONG>(figureIds[i])))
            figure->MoveItemBy(offset.x, offset.y);
}

void ConnectLink(CMessageObject*& link, CMethodObject* first, CMethodObject* second, BOOL& reuse)
{
    // On entry reuse asks for an existing link between the two objects; on return it tells whether
    // one was taken. If so, the link passed in is deleted and the caller's pointer means the
    // existing one, so that link must not belong to a document yet. Neither object may be null.
    if (reuse) {
        CMessageObject* existing = nullptr;
        reuse = first->FindLinkWith(second, &existing) && existing ? TRUE : FALSE;
        if (reuse) {
            delete link;
            link = existing;
            return;
        }
    }
    if (CMessageDoc* document = first->GetDocument())
        modeldoc::AddObject(document, link);
    if (auto* messageLink = DYNAMIC_DOWNCAST(CMessageLink, link)) {
        messageLink->SetFirstEnd(first);
        messageLink->SetSecondEnd(second);
    }
    first->InsertReference(-1, link, 1);
    second->InsertReference(-1, link, 2);
}

CViewerMessageLink* CreateLinkViewer(CMessageObject* link, CViewerMessageObject* first, CViewerMessageObject* second)
{
    // Null also means that the link is already shown between these two figures in this order.
    if (!link || !first || !second || FindJoiningFigure(link, first, second))
        return nullptr;
    CVuePartielle* subModel = first->GetSubModel();
    if (!subModel)
        return nullptr;
    auto* figure = DYNAMIC_DOWNCAST(CViewerMessageLink, subModel->AddFigure(link, FALSE));
    if (!figure)
        return nullptr;
    // Each end is recorded on both sides, in the link figure and in the figure it touches, with 1
    // for the first end and 2 for the second.
    figure->SetFirstEndFigure(first);
    first->AddLinkFigure(figure, 1);
    figure->SetSecondEndFigure(second);
    second->AddLinkFigure(figure, 2);
    subModel->PutLinkUnderEnds(figure, first->GetOptionsHolder(), second->GetOptionsHolder());

    const CRect a = Normalized(first->GetRect());
    const CRect b = Normalized(second->GetRect());
    // Counted once the new figure is attached to both ends above; a link between two different
    // figures gets 0 and is drawn straight.
    const int loops = first == second ? subModel->CountLinkFiguresBetween(first, first) : 0;
    if (loops >= 1) {
        // A loop on the left side, wider and taller for each further link.
        const LONG cx = a.left + (a.right - a.left) / 2;
        const LONG cy = a.top + (a.bottom - a.top) / 2;
        // For a figure from (0, 0) to (100, 60) and one loop, the spread is 9: the line leaves at
        // y 39, runs out to x -18 and comes back at y 21. The anchors are percentages of the
        // height, here 65 and 35.
        const LONG spread = kLoopStep * loops;
        const LONG lower = std::min(cy + spread, a.bottom);
        const LONG upper = std::max(cy - spread, a.top);
        const LONG outside = a.left - 2 * spread;
        const POINT points[4] = {{cx, lower}, {outside, lower}, {outside, cy - spread}, {cx, upper}};
        figure->AddPoints(points, 4, FALSE);
        const int height = a.bottom - a.top;
        figure->SetFirstAnchor(50, height ? MulDiv(lower - a.top, 100, height) : 50);
        figure->SetSecondAnchor(50, height ? MulDiv(upper - a.top, 100, height) : 50);
    } else {
        POINT points[2] = {CentreOf(a), CentreOf(b)};
        // Figures with the same centre would give a link of no length, so the second point is
        // moved by one each way.
        if (points[0] == points[1]) {
            points[1].x += 1;
            points[1].y += 1;
        }
        figure->AddPoints(points, 2, FALSE);
    }
    figure->Invalidate();
    return figure;
}

void CopyLinkFigures(CMessageDoc* document, CVuePartielle* target, const CDWordArray& linkFigureIds,
                     CMapIdToOb* oldToNewFigures)
{
    if (!document || !target || !oldToNewFigures)
        return;
    for (int i = 0; i < linkFigureIds.GetSize(); ++i) {
        auto* link =
            DYNAMIC_DOWNCAST(CViewerMessageLink, modeldoc::FindFigureById(document, static_cast<LONG>(linkFigureIds[i])));
        if (!link)
            continue;
        const CVuePartielle* source = link->GetSubModel();
        if (!(source && source->IsSelected(link)) && !link->AreBothEndsSelected())
            continue;
        CFigure* firstEnd = link->GetFirstEndFigure();
        CFigure* secondEnd = link->GetSecondEndFigure();
        CObject* firstCopy = nullptr;
        CObject* secondCopy = nullptr;
        // The map must already hold the copies of the end figures under their old ids. A link with
        // an end that was not copied is skipped, so that no copy is tied to a source figure.
        if (!firstEnd || !secondEnd || !oldToNewFigures->Lookup(firstEnd->GetId(), firstCopy) ||
            !oldToNewFigures->Lookup(secondEnd->GetId(), secondCopy))
            continue;
        auto* a = DYNAMIC_DOWNCAST(CViewerMessageObject, firstCopy);
        auto* b = DYNAMIC_DOWNCAST(CViewerMessageObject, secondCopy);
        // Two copies that this model link already joins get no second figure.
        if (!a || !b || FindJoiningFigure(link->GetModelObject(), a, b))
            continue;
        auto* copy = DYNAMIC_DOWNCAST(CViewerMessageLink, link->CopyToView(target));
        if (!copy)
            continue;
        copy->SetFirstEndFigure(a);
        a->AddLinkFigure(copy, 1);
        copy->SetSecondEndFigure(b);
        b->AddLinkFigure(copy, 2);
        target->PutLinkUnderEnds(copy, HolderOf(a), HolderOf(b));
    }
}
