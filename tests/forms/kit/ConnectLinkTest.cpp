// Line and connector links: end points from the line's rectangle and back,
// the direction after a drag, the archive, and ends attaching to, following
// and leaving the snap points of objects in a view.

#include "forms/kit/ConnectLink.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperTracker.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "tests/support/formmodel/FormSiteDouble.h"
#include "tests/support/formmodel/TestLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A design view in snap-points mode that records the end notifications.
class CSnapView : public vtest::CFormSiteDouble {
public:
    CSnapView() { m_bDesignMode = TRUE; }
    BOOL Is(State state) const override
    {
        return state == kShowingSnapPoints ? m_bSnapMode : CFormSiteDouble::Is(state);
    }
    void OnEndLinked(CHyperOb*, const char* code, BOOL firstEnd, int snapId, BOOL attached) override
    {
        m_events.push_back(std::string(attached ? "+" : "-") + code + (firstEnd ? "/1:" : "/2:")
                           + std::to_string(snapId));
    }

    BOOL m_bSnapMode = TRUE;
    std::vector<std::string> m_events;
};

class ConnectLinkTest : public ::testing::Test {
protected:
    // A shape with the ellipse's snap points: ids 0-4, top, right, bottom, left, middle.
    CTestShapeOb* AddShape(const char* code, RECT r)
    {
        auto* shape = new CTestShapeOb;
        shape->m_strObjectCode = code;
        shape->AttachToView(&m_view, &r, TRUE);
        m_view.GetObjects().Add(shape);
        return shape;
    }
    CTestLineOb* AddLine(const char* code, RECT r)
    {
        auto* line = new CTestLineOb;
        line->m_strObjectCode = code;
        line->AttachToView(&m_view, &r, FALSE);
        m_view.GetObjects().Add(line);
        return line;
    }
    static CAnchorSnap* Snap(CTestShapeOb* shape, int id) { return shape->m_anchors.FindSnap(id); }
    static int TotalCount(CTestShapeOb* shape)
    {
        int total = 0;
        for (int i = 0; i < shape->m_anchors.GetCount(); ++i)
            total += shape->m_anchors.GetFormat()->GetSnap(i)->m_nSnappedIn
                   + shape->m_anchors.GetFormat()->GetSnap(i)->m_nSnappedOut;
        return total;
    }
    static CRect RectOf(CHyperOb* object) { return object->GetDrawRect(nullptr); }

    CSnapView m_view;
};

std::vector<BYTE> Store(CConnectLink& link)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        link.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

void Load(CConnectLink& link, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    link.Serialize(ar);
}

} // namespace

TEST_F(ConnectLinkTest, EndPointsByDirection)
{
    CTestLineOb* line = AddLine("L", {10, 10, 110, 60});
    struct Case {
        int direction;
        POINT first;
        int firstType;
        POINT second;
        int secondType;
    } cases[] = {
        {CConnectLink::kDiagonal, {10, 10}, kSnapTopLeft, {110, 60}, kSnapBottomRight},
        {CConnectLink::kAntiDiagonal, {110, 10}, kSnapTopRight, {10, 60}, kSnapBottomLeft},
        {CConnectLink::kHorizontal, {10, 35}, kSnapLeft, {110, 35}, kSnapRight},
        {CConnectLink::kVertical, {60, 10}, kSnapTop, {60, 60}, kSnapBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        line->m_link.SetDirection(c.direction);
        POINT a{}, b{};
        int ta = -1, tb = -1;
        line->m_link.GetEndPoints(&a, &b, FALSE, &ta, &tb);
        EXPECT_EQ(a, c.first);
        EXPECT_EQ(b, c.second);
        EXPECT_EQ(ta, c.firstType);
        EXPECT_EQ(tb, c.secondType);
    }
    // A fresh record is reversed: the first end at the second point.
    line->m_link.SetDirection(CConnectLink::kDiagonal);
    line->m_link.SetReversed(TRUE);
    POINT a{}, b{};
    int ta = -1, tb = -1;
    line->m_link.GetEndPoints(&a, &b, TRUE, &ta, &tb);
    EXPECT_EQ(a, (POINT{110, 60}));
    EXPECT_EQ(ta, kSnapBottomRight);
    EXPECT_EQ(b, (POINT{10, 10}));
    EXPECT_EQ(tb, kSnapTopLeft);
    EXPECT_EQ(line->m_link.GetFirstEndPoint(), (POINT{110, 60}));
}

TEST_F(ConnectLinkTest, SetEndPointsMovesTheLineOnlyWhenItChanges)
{
    CTestLineOb* line = AddLine("L", {10, 10, 110, 60});
    const int before = line->m_nSetPositionCalls;
    POINT same[2] = {{10, 10}, {110, 60}};
    int corners[2] = {kSnapTopLeft, kSnapBottomRight};
    EXPECT_FALSE(line->m_link.SetEndPoints(same, corners));
    EXPECT_EQ(line->m_nSetPositionCalls, before);
    POINT moved[2] = {{20, 15}, {120, 80}};
    EXPECT_TRUE(line->m_link.SetEndPoints(moved, corners));
    EXPECT_EQ(RectOf(line), CRect(20, 15, 120, 80));
    // The middles of the sides of a vertical line.
    POINT vertical[2] = {{50, 5}, {50, 95}};
    int sides[2] = {kSnapTop, kSnapBottom};
    EXPECT_TRUE(line->m_link.SetEndPoints(vertical, sides));
    EXPECT_EQ(RectOf(line), CRect(50, 5, 50, 95));
}

TEST_F(ConnectLinkTest, DirectionAfterADrag)
{
    CTestLineOb* line = AddLine("L", {10, 10, 110, 60});
    CHyperTracker* geometry = line->GetGeometry();
    // Dragged flat: horizontal and one unit high.
    geometry->m_rect = CRect(10, 40, 110, 41);
    line->m_link.UpdateDirection(TRUE);
    EXPECT_EQ(line->m_link.GetDirection(), CConnectLink::kHorizontal);
    EXPECT_EQ(RectOf(line), CRect(10, 40, 110, 41));
    EXPECT_EQ(geometry->m_sizeMin, CSize(1, 1));
    // Dragged thin: vertical and one unit wide.
    geometry->m_rect = CRect(30, 90, 30, 10);
    line->m_link.UpdateDirection(TRUE);
    EXPECT_EQ(line->m_link.GetDirection(), CConnectLink::kVertical);
    EXPECT_EQ(RectOf(line), CRect(30, 10, 31, 90));
    // Back to a diagonal by the sign of the area.
    geometry->m_rect = CRect(10, 10, 110, 60);
    geometry->m_nDragHandle = -1;
    line->m_link.UpdateDirection(TRUE);
    EXPECT_EQ(line->m_link.GetDirection(), CConnectLink::kDiagonal);
    // Inverted on both axes: the diagonal flips twice, the ends change places.
    const BOOL reversed = line->m_link.IsReversed();
    geometry->m_rect = CRect(110, 60, 10, 10);
    line->m_link.UpdateDirection(TRUE);
    EXPECT_EQ(line->m_link.GetDirection(), CConnectLink::kDiagonal);
    EXPECT_NE(line->m_link.IsReversed(), reversed);
    EXPECT_EQ(RectOf(line), CRect(10, 10, 110, 60));
}

TEST_F(ConnectLinkTest, ArchiveOfFreeAndAttachedEnds)
{
    CConnectLink link;
    EXPECT_EQ(Store(link), (std::vector<BYTE>{0, 0, 0, 0, 1, 0, 0}));

    link.SetDirection(CConnectLink::kVertical);
    link.SetReversed(FALSE);
    link.GetEnd(1).code = "Rect1";
    link.GetEnd(1).snapId = 3;
    const std::vector<BYTE> bytes = Store(link);
    EXPECT_EQ(bytes, (std::vector<BYTE>{8, 0, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0, 3, 0, 5, 'R', 'e', 'c', 't', '1'}));
    CConnectLink back;
    back.GetEnd(0).code = "stale";
    Load(back, bytes);
    EXPECT_EQ(back.GetDirection(), CConnectLink::kVertical);
    EXPECT_FALSE(back.IsReversed());
    EXPECT_FALSE(back.IsFirstEndAttached());
    EXPECT_EQ(back.GetEnd(0).snapId, -1);
    EXPECT_EQ(back.GetEnd(1).code, "Rect1");
    EXPECT_EQ(back.GetEnd(1).snapId, 3);
    EXPECT_EQ(Store(back), bytes);

    // A line has no ends or two: one, or three, is damage; so is a short input.
    for (const std::vector<BYTE>& damaged : {std::vector<BYTE>{0, 0, 0, 0, 1, 1, 0, 0, 0, 0},
                                              std::vector<BYTE>{0, 0, 0, 0, 1, 3, 0},
                                              std::vector<BYTE>{0, 0, 0, 0, 1, 2, 0, 1, 0}}) {
        CConnectLink bad;
        EXPECT_THROW(Load(bad, damaged), CArchiveException);
    }
}

TEST_F(ConnectLinkTest, ReconnectAttachesEachEndToOnePointOnce)
{
    CTestShapeOb* a = AddShape("A", {0, 0, 100, 50});   // right point: id 1 at (100, 25)
    CTestShapeOb* b = AddShape("B", {200, 0, 300, 50}); // left point: id 3 at (200, 25)
    // A new shape has the ellipse's points: ids 0-4 of types 4-8.
    ASSERT_EQ(a->m_anchors.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a->m_anchors.GetFormat()->GetSnap(i)->m_nId, i);
        EXPECT_EQ(a->m_anchors.GetFormat()->GetSnap(i)->m_nType, 4 + i);
    }
    // Reversed diagonal: the first end at the bottom right, near B; the second near A.
    CTestLineOb* line = AddLine("L", {105, 20, 195, 30});
    ASSERT_TRUE(line->m_link.Reconnect(FALSE));
    EXPECT_EQ(line->m_link.GetEnd(0).code, "B");
    EXPECT_EQ(line->m_link.GetEnd(0).snapId, 3);
    EXPECT_EQ(line->m_link.GetEnd(1).code, "A");
    EXPECT_EQ(line->m_link.GetEnd(1).snapId, 1);
    EXPECT_EQ(Snap(b, 3)->m_nSnappedIn, 1);
    EXPECT_EQ(Snap(a, 1)->m_nSnappedOut, 1);
    EXPECT_EQ(TotalCount(a), 1);
    EXPECT_EQ(TotalCount(b), 1);
    EXPECT_EQ(line->m_link.GetFirstEndPoint(), (POINT{200, 25}));
    EXPECT_EQ(line->m_link.GetSecondEndPoint(), (POINT{100, 25}));
    EXPECT_EQ(m_view.m_events, (std::vector<std::string>{"+B/1:3", "+A/2:1"}));
    EXPECT_EQ(line->m_link.GetFirstEndType(), kSnapLeft);
    int id = -1;
    EXPECT_EQ(line->m_link.GetSecondEndObject(&id), a);
    EXPECT_EQ(id, 1);

    // Again: each end lets its point go and takes it back; no count rises twice.
    m_view.m_events.clear();
    ASSERT_TRUE(line->m_link.Reconnect(FALSE));
    EXPECT_EQ(TotalCount(a), 1);
    EXPECT_EQ(TotalCount(b), 1);
    EXPECT_TRUE(m_view.m_events.empty());

    // Outside the snap-points mode nothing is attached anew.
    m_view.m_bSnapMode = FALSE;
    EXPECT_FALSE(line->m_link.Reconnect(FALSE));
    EXPECT_EQ(TotalCount(b), 1);
}

TEST_F(ConnectLinkTest, FirstAcceptingPointTakesTheEndAndTheSearchEnds)
{
    CTestShapeOb* a = AddShape("A", {0, 0, 100, 50});
    CTestShapeOb* twin = AddShape("Twin", {0, 0, 100, 50}); // the same points, later in the view
    CTestLineOb* line = AddLine("L", {300, 300, 400, 400});
    CObArray candidates;
    m_view.GetContent()->CollectConnectableObjects(&candidates);
    POINT first{102, 23};
    POINT second{500, 500};
    BOOL firstSnapped = FALSE, secondSnapped = FALSE;
    EXPECT_TRUE(line->m_link.SnapEnds(&first, &firstSnapped, &second, &secondSnapped, &candidates,
                                      CConnectLink::kSnapReach, nullptr, FALSE));
    EXPECT_TRUE(firstSnapped);
    EXPECT_FALSE(secondSnapped);
    EXPECT_EQ(first, (POINT{100, 25}));
    EXPECT_EQ(line->m_link.GetEnd(0).code, "A");
    EXPECT_EQ(Snap(a, 1)->m_nSnappedIn, 1);
    EXPECT_EQ(TotalCount(twin), 0);
}

TEST_F(ConnectLinkTest, FullPointPushesTheEndToItsSquareEdge)
{
    CTestShapeOb* b = AddShape("B", {200, 0, 300, 50}); // left point id 3 at (200, 25)
    CTestLineOb* line = AddLine("L", {0, 0, 10, 10});
    Snap(b, 3)->m_nMaxSnappedIn = 0;
    CObArray candidates;
    m_view.GetContent()->CollectConnectableObjects(&candidates);
    POINT first{195, 30};
    POINT second{500, 500};
    BOOL s1 = FALSE, s2 = FALSE;
    EXPECT_FALSE(line->m_link.SnapEnds(&first, &s1, &second, &s2, &candidates, 16, nullptr, FALSE));
    // The reach square is (192, 17) - (208, 33): left is nearer in x, bottom in y.
    EXPECT_EQ(first, (POINT{192, 33}));
    EXPECT_FALSE(line->m_link.IsFirstEndAttached());
    EXPECT_EQ(Snap(b, 3)->m_nSnappedIn, 0);

    // No limit: any number of ends.
    Snap(b, 3)->m_nMaxSnappedIn = CAnchorSnap::kNoLimit;
    Snap(b, 3)->m_nSnappedIn = 150;
    first = {199, 26};
    EXPECT_TRUE(line->m_link.SnapEnds(&first, &s1, &second, &s2, &candidates, 16, nullptr, FALSE));
    EXPECT_EQ(Snap(b, 3)->m_nSnappedIn, 151);

    // While dragging, a full point still takes back the end attached to it,
    // and the rectangle corner on the end follows.
    Snap(b, 3)->m_nMaxSnappedIn = 151;
    RECT drag{150, 10, 199, 26};
    first = {199, 26};
    EXPECT_TRUE(line->m_link.SnapEnds(&first, &s1, &second, &s2, &candidates, 16, &drag, TRUE));
    EXPECT_EQ(first, (POINT{200, 25}));
    EXPECT_EQ(drag.right, 200);
    EXPECT_EQ(drag.bottom, 25);
    EXPECT_EQ(Snap(b, 3)->m_nSnappedIn, 151) << "a preview changes no count";
}

TEST_F(ConnectLinkTest, MovedObjectMovesItsEndsWithOneChangeOfPlace)
{
    CTestShapeOb* a = AddShape("A", {0, 0, 100, 50});    // top id 0 (50, 0), bottom id 2 (50, 50)
    CTestShapeOb* b = AddShape("B", {200, 0, 300, 50});
    CTestLineOb* line = AddLine("L", {105, 20, 195, 30}); // A's right to B's left
    ASSERT_TRUE(line->m_link.Reconnect(FALSE));

    const int before = line->m_nSetPositionCalls;
    const RECT down{200, 40, 300, 90};
    b->SetPosition(&down);
    EXPECT_TRUE(b->m_anchors.RefreshConnectors(nullptr));
    EXPECT_EQ(line->m_link.GetFirstEndPoint(), (POINT{200, 65}));
    EXPECT_EQ(line->m_link.GetSecondEndPoint(), (POINT{100, 25}));
    EXPECT_EQ(line->m_nSetPositionCalls, before + 1);
    EXPECT_FALSE(b->m_anchors.RefreshConnectors(nullptr)) << "nothing left to move";

    // Both ends on one object: both follow, with one change of place.
    CTestLineOb* loop = AddLine("Loop", {40, -10, 60, 60});
    loop->m_link.GetEnd(0).code = "A";
    loop->m_link.GetEnd(0).snapId = 2;
    loop->m_link.GetEnd(1).code = "A";
    loop->m_link.GetEnd(1).snapId = 0;
    Snap(a, 2)->m_nSnappedIn = 1;
    Snap(a, 0)->m_nSnappedOut = 1;
    const int loopBefore = loop->m_nSetPositionCalls;
    const RECT right{10, 5, 110, 55};
    a->SetPosition(&right);
    EXPECT_TRUE(a->m_anchors.RefreshConnectors(nullptr));
    EXPECT_EQ(loop->m_nSetPositionCalls, loopBefore + 1);
    EXPECT_EQ(loop->m_link.GetFirstEndPoint(), (POINT{60, 55}));
    EXPECT_EQ(loop->m_link.GetSecondEndPoint(), (POINT{60, 5}));

    // A point that vanished leaves the end its code but no point.
    ASSERT_TRUE(Snap(b, 3));
    Snap(b, 3)->m_nSnappedIn = 0;
    ASSERT_TRUE(b->m_anchors.RemoveSnap(3));
    Snap(b, 1)->m_nSnappedIn = 1; // keeps the holder counted as connected
    const RECT again{200, 100, 300, 150};
    b->SetPosition(&again);
    b->m_anchors.RefreshConnectors(nullptr);
    EXPECT_EQ(line->m_link.GetEnd(0).code, "B");
    EXPECT_EQ(line->m_link.GetEnd(0).snapId, -1);
}

TEST_F(ConnectLinkTest, DetachingEnds)
{
    CTestShapeOb* a = AddShape("A", {0, 0, 100, 50});
    CTestShapeOb* b = AddShape("B", {200, 0, 300, 50});
    CTestLineOb* line = AddLine("L", {105, 20, 195, 30});
    ASSERT_TRUE(line->m_link.Reconnect(FALSE));

    // DetachEnd gives the point its place back.
    EXPECT_TRUE(line->m_link.DetachEnd(0));
    EXPECT_FALSE(line->m_link.IsFirstEndAttached());
    EXPECT_EQ(line->m_link.GetEnd(0).snapId, -1);
    EXPECT_EQ(TotalCount(b), 0);
    EXPECT_FALSE(line->m_link.DetachEnd(0));
    EXPECT_EQ(line->m_link.GetFirstEndType(), -1);

    // The object cutting its connections frees the ends and leaves counts to its caller.
    EXPECT_EQ(a->m_anchors.DetachAllConnectors(), 1);
    EXPECT_FALSE(line->m_link.IsSecondEndAttached());
    EXPECT_EQ(line->m_nReconnectPosts, 1);
    EXPECT_EQ(TotalCount(a), 1);

    // DetachFrom frees by code, counts untouched.
    line->m_link.GetEnd(0).code = "A";
    line->m_link.GetEnd(0).snapId = 1;
    line->m_link.GetEnd(1).code = "B";
    line->m_link.GetEnd(1).snapId = 3;
    line->m_link.DetachFrom("B");
    EXPECT_TRUE(line->m_link.IsFirstEndAttached());
    EXPECT_FALSE(line->m_link.IsSecondEndAttached());
    line->m_link.DetachFrom(nullptr);
    EXPECT_FALSE(line->m_link.IsFirstEndAttached());
    EXPECT_EQ(TotalCount(a), 1);
}

TEST_F(ConnectLinkTest, RouteSelectsWhatLinesConnect)
{
    CTestShapeOb* a = AddShape("A", {0, 0, 100, 50});
    CTestShapeOb* b = AddShape("B", {200, 0, 300, 50});
    CTestShapeOb* c = AddShape("C", {400, 0, 500, 50});
    CTestShapeOb* alone = AddShape("Alone", {0, 200, 100, 250});
    CTestLineOb* ab = AddLine("AB", {105, 20, 195, 30});
    CTestLineOb* bc = AddLine("BC", {305, 20, 395, 30});
    ASSERT_TRUE(ab->m_link.Reconnect(FALSE));
    ASSERT_TRUE(bc->m_link.Reconnect(FALSE));
    ASSERT_EQ(bc->m_link.GetEnd(1).code, "B");

    EXPECT_EQ(CConnectLink::RouteFrom(&m_view, a), 4);
    ASSERT_EQ(m_view.m_selection.GetSize(), 5);
    EXPECT_EQ(m_view.m_selection.GetAt(0), a);
    for (CHyperOb* reached : {static_cast<CHyperOb*>(b), static_cast<CHyperOb*>(c), static_cast<CHyperOb*>(ab),
                              static_cast<CHyperOb*>(bc)}) {
        EXPECT_GE(FindObjectIndex(&m_view.m_selection, reached), 1);
        EXPECT_TRUE(reached->IsSelected());
    }
    EXPECT_EQ(FindObjectIndex(&m_view.m_selection, alone), -1);
    // Nothing of the pass is left behind.
    EXPECT_FALSE(ab->m_link.IsRouteMarked());
    EXPECT_EQ(b->m_anchors.GetConnectors(), nullptr);
}
