/*
 * Tests the point arrays behind polylines and the link figures drawn with them. The array
 * functions work on a bare block with its count and capacity, which they update in place and may
 * replace, so the caller goes on with the same variables and frees the block with delete[]. The
 * figure tests run on a document holding a partial view, in which Show places an object's figure
 * and CreateLinkViewer joins two of them. Results are read from the routes, the view's drawing
 * order and the objects' viewer lists.
 */
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "foundation/VRCollections.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

// Copies the range into a vector so that a whole route compares in one expectation. A null pointer
// with a count of 0 is accepted and gives an empty vector.
std::vector<POINT> Points(const POINT* points, int count) { return std::vector<POINT>(points, points + count); }

// A named object shown by an object figure; it records the links it is given
// and may already have one to offer.
class CEnd : public CMethodObject {
public:
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
    int InsertReference(int position, CMessageObject* object, int which) override
    {
        references.emplace_back(object, which);
        return position;
    }
    // Ignores the other end and offers whatever the test put in existing; by default that is null
    // and the answer is FALSE, so a new link has to be registered.
    BOOL FindLinkWith(CMethodObject*, CMessageObject** link) override
    {
        *link = existing;
        return existing != nullptr;
    }
    std::vector<std::pair<CMessageObject*, int>> references;
    CMessageObject* existing = nullptr;
};

class CLink : public CMessageObject {
public:
    BOOL IsLink() const override { return TRUE; }
    CFigure* CreateViewer() override { return new CViewerMessageLink; }
};

class LinkFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
    }
    CViewerMessageObject* Show(CVuePartielle* in, CRect rect)
    {
        auto* object = new CEnd;
        doc.AddObject(object);
        auto* figure = static_cast<CViewerMessageObject*>(in->AddFigure(object, FALSE));
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    // Registers the link at once. The ConnectLink test uses a bare CLink instead, because
    // registration is part of what it checks.
    CLink* Link()
    {
        auto* link = new CLink;
        doc.AddObject(link);
        return link;
    }

    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
};

} // namespace

TEST(PointArrays, GrowInsertRemoveAndReduce)
{
    int count = 0;
    // Ten points fill this block exactly, so the eleventh has to enlarge it.
    int capacity = 10;
    POINT* points = AllocPointArray(capacity);
    for (int n = 0; n < 10; ++n)
        AppendPolylinePoint(points, count, capacity, POINT{n, n}, FALSE);
    // Full: the next point brings a block of 20 that keeps the others.
    AppendPolylinePoint(points, count, capacity, POINT{50, 50}, FALSE);
    EXPECT_EQ(capacity, 20);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(points[9], (POINT{9, 9}));
    // The same point again is kept once unless duplicates are allowed.
    AppendPolylinePoint(points, count, capacity, POINT{50, 50}, FALSE);
    EXPECT_EQ(count, 11);
    AppendPolylinePoint(points, count, capacity, POINT{50, 50}, TRUE);
    EXPECT_EQ(count, 12);

    // Insertion after the index: at 0 the point becomes the second one.
    EXPECT_EQ(InsertPolylinePoint(0, points, count, capacity, POINT{-1, -1}), 13);
    EXPECT_EQ(points[1], (POINT{-1, -1}));
    EXPECT_EQ(points[2], (POINT{1, 1}));
    // A negative index is refused with -1 and the count stays at 13; a successful insertion
    // returns the new count.
    EXPECT_EQ(InsertPolylinePoint(-1, points, count, capacity, POINT{7, 7}), -1);
    EXPECT_EQ(count, 13);

    RemovePolylinePoint(1, points, count);
    RemovePolylinePoint(13, points, count); // beyond the last: nothing
    RemovePolylinePoint(-1, points, count);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(points[1], (POINT{1, 1}));

    // Of the 12 points only the first and the last remain, and the block goes back from 20 places
    // to 10.
    ReducePolylineToEnds(points, count, capacity);
    EXPECT_EQ(Points(points, count), (std::vector<POINT>{{0, 0}, {50, 50}}));
    EXPECT_EQ(capacity, 10);
    delete[] points;
}

TEST(PointArrays, SplitAtTheMiddle)
{
    // With an even count the middle is the midpoint of the two central points in whole numbers:
    // (10, 0) and (21, 5) give (15, 2). With an odd count it is the central point itself. It ends
    // the first half and starts the second. A single point makes up both halves, and an empty
    // route gives (0, 0) and two empty halves.
    const struct {
        std::vector<POINT> route;
        POINT middle;
        std::vector<POINT> first, second;
    } cases[] = {
        {{{0, 0}, {10, 0}, {21, 5}, {30, 30}}, {15, 2}, {{0, 0}, {10, 0}, {15, 2}}, {{15, 2}, {21, 5}, {30, 30}}},
        {{{0, 0}, {10, 0}, {30, 30}}, {10, 0}, {{0, 0}, {10, 0}}, {{10, 0}, {30, 30}}},
        {{{4, 4}}, {4, 4}, {{4, 4}}, {{4, 4}}},
        {{}, {0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route.size());
        POINT* first = nullptr;
        POINT* second = nullptr;
        int firstCount = -1;
        int secondCount = -1;
        const POINT middle = SplitPolyline(c.route.data(), static_cast<int>(c.route.size()), first, firstCount,
                                           second, secondCount);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(Points(first, firstCount), c.first);
        EXPECT_EQ(Points(second, secondCount), c.second);
        // The caller owns both halves; delete[] also accepts a null pointer, should an empty half
        // be one.
        delete[] first;
        delete[] second;
    }
}

TEST(PointArrays, ArrowHeads)
{
    // A head is one wing, the tip, then the other wing. Towards (10, 0) the wings sit at x 3, 7
    // behind the tip and 2 to either side; towards (0, 0) they sit at x 6, only 6 behind. The
    // wings also change sides with the direction: y -2 comes first when going right, y 2 when
    // going left.
    const struct {
        POINT from, to;
        std::vector<POINT> head;
    } cases[] = {
        {{0, 0}, {10, 0}, {{3, -2}, {10, 0}, {3, 2}}},
        {{10, 0}, {0, 0}, {{6, 2}, {0, 0}, {6, -2}}},
        {{0, 0}, {0, 10}, {{2, 3}, {0, 10}, {-2, 3}}},
        {{0, 10}, {0, 0}, {{-2, 6}, {0, 0}, {2, 6}}},
        {{0, 0}, {10, 10}, {{7, 3}, {10, 10}, {3, 7}}},
    };
    for (const auto& c : cases) {
        POINT head[3];
        ComputeArrowHead(c.from, c.to, head);
        EXPECT_EQ(Points(head, 3), c.head) << c.to.x << "," << c.to.y;
    }
}

TEST_F(LinkFigures, ConnectRegistersOrReusesTheLink)
{
    auto* first = new CEnd;
    auto* second = new CEnd;
    doc.AddObject(first);
    doc.AddObject(second);
    CMessageObject* link = new CLink;
    BOOL reuse = TRUE; // nothing to reuse yet
    ConnectLink(link, first, second, reuse);
    EXPECT_FALSE(reuse);
    EXPECT_EQ(link->GetDocument(), &doc);
    EXPECT_NE(link->GetId(), 0);
    EXPECT_EQ(first->references, (std::vector<std::pair<CMessageObject*, int>>{{link, 1}}));
    EXPECT_EQ(second->references, (std::vector<std::pair<CMessageObject*, int>>{{link, 2}}));

    // With a link on offer, the pointer passed in is replaced by the existing link, so the object
    // just created must not be used after the call, and the first end receives no further
    // reference.
    first->existing = link;
    CMessageObject* duplicate = new CLink;
    reuse = TRUE;
    ConnectLink(duplicate, first, second, reuse);
    EXPECT_TRUE(reuse);
    EXPECT_EQ(duplicate, link); // the new one was destroyed
    EXPECT_EQ(first->references.size(), 1u);
}

TEST_F(LinkFigures, CreateLinkViewerRoutesLinesAndLoops)
{
    CViewerMessageObject* a = Show(sub, CRect(0, 0, 40, 20));     // centre (20, 10)
    CViewerMessageObject* b = Show(sub, CRect(100, 50, 141, 91)); // centre (120, 70)
    CLink* link = Link();
    CViewerMessageLink* line = CreateLinkViewer(link, a, b);
    ASSERT_TRUE(line);
    EXPECT_EQ(Points(line->GetPoints(), line->GetPointCount()), (std::vector<POINT>{{20, 10}, {120, 70}}));
    EXPECT_EQ(line->GetFirstEndFigure(), a);
    EXPECT_EQ(line->GetSecondEndFigure(), b);
    EXPECT_EQ(line->GetModelObject(), link);
    // Beneath its ends in the drawing order.
    EXPECT_EQ(sub->GetDrawingOrder()[0], static_cast<DWORD>(line->GetId()));
    // This link already has a figure in this direction, so none is made and null comes back.
    EXPECT_EQ(CreateLinkViewer(link, a, b), nullptr);
    ASSERT_TRUE(CreateLinkViewer(link, b, a)); // the other direction is another figure

    // Loops on the left side of a figure 20 units high; the second one's
    // ends are held at the bottom and the top.
    CViewerMessageObject* c = Show(sub, CRect(100, 100, 160, 120));
    // Around the centre line y 110 the first loop spreads 9 up and 9 down, and reaches 18 left of
    // the edge at 100, to x 82. The second doubles both: x 64, and 18 up to y 92. Its lower side
    // would fall at 128 and is held at 120, and its last point is held at the top edge, 100.
    CViewerMessageLink* loop1 = CreateLinkViewer(Link(), c, c);
    CViewerMessageLink* loop2 = CreateLinkViewer(Link(), c, c);
    EXPECT_EQ(Points(loop1->GetPoints(), loop1->GetPointCount()),
              (std::vector<POINT>{{130, 119}, {82, 119}, {82, 101}, {130, 101}}));
    EXPECT_EQ(Points(loop2->GetPoints(), loop2->GetPointCount()),
              (std::vector<POINT>{{130, 120}, {64, 120}, {64, 92}, {130, 100}}));
    // Anchors are percentages of the figure: x 130 lies halfway between 100 and 160, and the two
    // ends lie at the bottom (100) and the top (0).
    EXPECT_EQ(loop2->GetFirstAnchor(), CPoint(50, 100));
    EXPECT_EQ(loop2->GetSecondAnchor(), CPoint(50, 0));

    // Same centres: the second point, one unit off so that it is kept, is
    // routed back to its anchor, the shared centre.
    CViewerMessageObject* d = Show(sub, CRect(0, 0, 40, 20));
    CViewerMessageLink* stacked = CreateLinkViewer(Link(), a, d);
    EXPECT_EQ(Points(stacked->GetPoints(), stacked->GetPointCount()), (std::vector<POINT>{{20, 10}, {20, 10}}));
}

TEST_F(LinkFigures, CopyLinkFiguresSkipsExistingCopies)
{
    CViewerMessageObject* a = Show(sub, CRect(0, 0, 40, 20));
    CViewerMessageObject* b = Show(sub, CRect(100, 0, 140, 20));
    CViewerMessageObject* c = Show(sub, CRect(200, 0, 240, 20));
    CLink* ab = Link();
    CLink* ac = Link();
    CLink* bc = Link();
    CDWordArray ids;
    for (auto [link, from, to] : {std::tuple{ab, a, b}, std::tuple{ac, a, c}, std::tuple{bc, b, c}})
        ids.Add(static_cast<DWORD>(CreateLinkViewer(link, from, to)->GetId()));
    sub->AddToSelection(a);
    sub->AddToSelection(b);
    sub->AddToSelection(c);

    auto* target = new CVuePartielle("Copie");
    target->SetId(2);
    doc.AddSubModel(target);
    // Maps the id of a source figure to its copy in the target. A link is copied only if both its
    // ends are found here, so leaving c out rules out ac and bc.
    CMapIdToOb copies;
    for (CViewerMessageObject* figure : {a, b}) // c is not copied
        copies.SetAt(figure->GetId(), figure->CopyToView(target));
    CObject* a2 = nullptr;
    CObject* b2 = nullptr;
    copies.Lookup(a->GetId(), a2);
    copies.Lookup(b->GetId(), b2);
    // ab already has its copy; ac and bc lack an end.
    CreateLinkViewer(ab, static_cast<CViewerMessageObject*>(a2), static_cast<CViewerMessageObject*>(b2));
    // Counted after ab's figure was put in, so an equal count means that nothing was added.
    const int before = target->GetDrawingOrder().GetSize();
    CopyLinkFigures(&doc, target, ids, &copies);
    EXPECT_EQ(target->GetDrawingOrder().GetSize(), before);

    // Without the existing copy, ab is copied between the two copies, under them.
    DeleteFigures(&doc, CDWordArray()); // an empty list is no work
    CFigure* existing = target->FindFigureOf(ab, nullptr, nullptr);
    ASSERT_TRUE(existing);
    // Removes only the figure in the target; the one in the first view has to stay, as its id is
    // still in ids for the next copy.
    doc.DeleteObject(existing, 99);
    CopyLinkFigures(&doc, target, ids, &copies);
    auto* copy = DYNAMIC_DOWNCAST(CViewerMessageLink, target->FindFigureOf(ab, nullptr, nullptr));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFirstEndFigure(), a2);
    EXPECT_EQ(copy->GetSecondEndFigure(), b2);
    EXPECT_EQ(target->GetDrawingOrder()[0], static_cast<DWORD>(copy->GetId()));
    EXPECT_EQ(FindFigureOfObject(&doc, ab->GetViewerIds(), ab->GetId()), ab->GetViewerAt(0));
}

TEST_F(LinkFigures, DeleteFiguresEmptiesAnObjectsFigures)
{
    CViewerMessageObject* figure = Show(sub, CRect(0, 0, 40, 20));
    CMessageObject* object = figure->GetModelObject();
    sub->AddFigure(object, FALSE);
    ASSERT_EQ(object->GetViewerIds().GetSize(), 2);
    EXPECT_EQ(InvalidateFigures(&doc, object->GetViewerIds()), 2);
    // The ids come from the very list that the call empties, so the deletion must not lose its
    // place as entries vanish.
    DeleteFigures(&doc, object->GetViewerIds());
    EXPECT_EQ(object->GetViewerIds().GetSize(), 0);
    EXPECT_EQ(sub->GetDrawingOrder().GetSize(), 0);
}
