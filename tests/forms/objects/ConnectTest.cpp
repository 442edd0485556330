// The connector with real mouse input in the design view: it follows the
// ellipses it joins, Undo puts it back, an end dragged off every snap point
// has the view delete it, a press beside its segments misses it; and its
// archive part.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/ConnectOb.h"
#include "forms/views/HyperView.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/core/EventPump.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using Mouse = CUiTestDriver::Mouse;
using vtest::CDesignViewHost;

namespace {

// Points are in the view's client coordinates. The path must hold at least one point, because
// back() is read without a check. A single point, as in {c.to}, skips the loop and gives one move
// and one release.
void Drag(CWnd& view, CPoint from, std::vector<CPoint> through)
{
    for (size_t i = 0; i + 1 < through.size(); ++i)
        CUiTestDriver::PostMouse(view, Mouse::Move, through[i]);
    // The last point is moved to before the button is released there, so the drag has reached its
    // target when the release arrives.
    CUiTestDriver::PostMouse(view, Mouse::Move, through.back());
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, through.back());
    // The press is sent, not posted, and comes last: it is handled inside this call, and code that
    // reads the message queue during the press finds the moves and the release already waiting.
    // With the press first, such a loop would have nothing to read.
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, from);
    // Handles what the press left in the queue, so callers see the settled state.
    AfxPumpWaitingMessages();
}

// Returns one end of a connector: the first point for 0, the last one for any other number. A null
// object or one of another class gives (-1, -1), which equals none of the points expected below,
// so a vanished connector fails the comparison and does not crash the test.
CPoint EndOf(CHyperOb* object, int end)
{
    auto* connector = dynamic_cast<CConnectOb*>(object);
    if (!connector)
        return CPoint(-1, -1);
    POINT p;
    connector->GetPoint(&p, end == 0 ? 0 : connector->GetPointCount() - 1);
    return CPoint(p);
}

// Two ellipses with their snap points and a connector from the right side of
// the first to the left side of the second, both ends attached.
CConnectOb* Join(CDesignViewHost& host)
{
    CHyperView& view = host.View();
    // The snap points used below follow from these rectangles: the first ellipse's right side is
    // at (100, (20+80)/2) = (100, 50), the second one's left side at (250, (100+160)/2) = (250,
    // 130).
    host.AddEllipse(CRect(20, 20, 100, 80), "E1");
    host.AddEllipse(CRect(250, 100, 330, 160), "E2");
    // The command toggles the snap point mode, so it is sent just once to a fresh host.
    view.SendMessage(WM_COMMAND, kCmdShowAnchors, 0);
    auto* connector = static_cast<CConnectOb*>(host.Add(new CConnectOb, CRect(100, 50, 250, 130), "C"));
    connector->m_aContour = {{100, 50}, {250, 130}};
    connector->NormalizeShape(FALSE);
    connector->OnUpdate(TRUE, FALSE);
    // Drops the undo steps of building the scene, so the next Undo can only meet what the test
    // itself did.
    view.ClearUndoHistory();
    AfxPumpWaitingMessages();
    return connector;
}

} // namespace

TEST(Connector, FollowsWhatItJoinsAndUndoPutsItBack)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CConnectOb* connector = Join(host);
    ASSERT_TRUE(view.IsSnapPointsMode());
    ASSERT_TRUE(connector->m_link.IsFirstEndAttached());
    ASSERT_TRUE(connector->m_link.IsSecondEndAttached());

    struct Case {
        const char* what;
        CPoint press;
        CPoint to;
        CPoint first;
        CPoint last;
    };
    // The ends follow by the distance dragged. 185 - 115 = 70 down takes the second end from y 130
    // to 200; 80 - 50 = 30 right takes the first end from x 100 to 130. In both cases the other
    // end must stay put.
    const Case cases[] = {
        {"the second ellipse moved down", {270, 115}, {270, 185}, {100, 50}, {250, 200}},
        {"the first ellipse moved right", {50, 40}, {80, 40}, {130, 50}, {250, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag(view, c.press, {c.to});
        // The connector is looked up by its code after each step and not through the pointer from
        // Join, since an edit or Undo may leave another object under that code.
        EXPECT_EQ(EndOf(host.Find("C"), 0), c.first);
        EXPECT_EQ(EndOf(host.Find("C"), 1), c.last);
        ASSERT_NE(view.GetUndoState(FALSE), nullptr);
        // A single Undo has to restore both ends, although the drag was of the ellipse and not of
        // the connector.
        view.OnEditUndo();
        AfxPumpWaitingMessages();
        EXPECT_EQ(EndOf(host.Find("C"), 0), CPoint(100, 50)) << "one Undo";
        EXPECT_EQ(EndOf(host.Find("C"), 1), CPoint(250, 130)) << "one Undo";
        ASSERT_NE(host.Find("C"), nullptr);
        // Starts the next case with nothing selected, so its press picks the other ellipse afresh.
        view.ClearSelection(FALSE);
    }

    // A press beside the segments, inside the connector's rectangle, misses it.
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, CPoint(115, 120));
    // The line from (100, 50) to (250, 130) passes x = 115 at y = 50 + 15 * 80 / 150 = 58, so a
    // press at y = 120 is 62 pixels below it while still within the rectangle.
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, CPoint(115, 120));
    AfxPumpWaitingMessages();
    EXPECT_NE(view.GetPrimaryObject(), host.Find("C"));
}

TEST(Connector, AnEndDraggedOffEverySnapPointHasTheViewDeleteIt)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CConnectOb* connector = Join(host);
    ASSERT_TRUE(connector->m_link.IsSecondEndAttached());
    // The connector is selected first so that the press at (250, 130) takes hold of its end. The
    // second ellipse has its left side at that same point.
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), connector));
    view.ClearUndoHistory();
    // The release at (200, 250) is 130 pixels from the snap point the end came from, and further
    // still from both ellipses' middles.
    Drag(view, CPoint(250, 130), {CPoint(230, 200), CPoint(200, 250)});
    // From here on the old pointer must not be used; the object is found again by its code.
    EXPECT_EQ(host.Find("C"), nullptr) << "deleted once its end came free";
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    // The removal is recorded under the snap action, so the one Undo below brings back the
    // connector together with the end's former position.
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionSnap);
    view.OnEditUndo();
    AfxPumpWaitingMessages();
    ASSERT_NE(host.Find("C"), nullptr);
    EXPECT_EQ(EndOf(host.Find("C"), 1), CPoint(250, 130));

    // An end dragged onto another snap point stays attached there.
    auto* back = static_cast<CConnectOb*>(host.Find("C"));
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), back));
    // The release is one pixel off the second ellipse's middle in both directions. The middle is
    // ((250+330)/2, (100+160)/2) = (290, 130), and the end must land exactly there, not at the
    // mouse position.
    Drag(view, CPoint(250, 130), {CPoint(280, 130), CPoint(291, 131)});
    ASSERT_NE(host.Find("C"), nullptr);
    back = static_cast<CConnectOb*>(host.Find("C"));
    EXPECT_EQ(EndOf(back, 1), CPoint(290, 130)) << "snapped to the second ellipse's middle";
    EXPECT_TRUE(back->m_link.IsSecondEndAttached());
}

TEST(Connector, ArchiveKeepsItsPointsAndLinkColour)
{
    vtest::CFormViewDouble view;
    CConnectOb connector;
    connector.AttachToView(&view, nullptr, TRUE);
    connector.m_crLink = 0x00FF00;
    connector.m_link.GetEnd(0).code = "E1";
    connector.m_link.GetEnd(0).snapId = 2;
    connector.m_link.GetEnd(1).code = "E2";
    connector.m_link.GetEnd(1).snapId = 4;
    const std::vector<BYTE> stored = vtest::Store(connector);
    CConnectOb back;
    vtest::Load(back, stored);
    EXPECT_EQ(back.GetPointCount(), 2);
    EXPECT_EQ(back.m_crLink, 0x00FF00u);
    EXPECT_EQ(back.m_link.GetEnd(1).code, CString("E2"));
    // Storing the loaded connector again must give the same bytes, which also covers values not
    // compared one by one, such as the first end's code and snap point.
    EXPECT_EQ(vtest::Store(back), stored);

    // Without the connector's own tag the link colour stays -1.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified call bypasses the virtual function, so the archive gets the base class
        // part alone, without the link colour set above.
        connector.CBasePolyOb::Serialize(ar);
        ar.Close();
    }
    CConnectOb old;
    vtest::Load(old, file.Data());
    // COLORREF is unsigned, so -1 is cast to compare as 0xFFFFFFFF.
    EXPECT_EQ(old.m_crLink, static_cast<COLORREF>(-1));
    EXPECT_EQ(old.GetPointCount(), 2);
}

TEST(Connector, ItsEndsShowWhetherTheyWillSnap)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CConnectOb* connector = Join(host);
    for (BOOL snapping : {TRUE, FALSE}) {
        // The command toggles, so it is sent only when the mode differs. Join leaves the mode on:
        // the first pass sends nothing, the second switches it off.
        if (view.IsSnapPointsMode() != snapping)
            view.SendMessage(WM_COMMAND, kCmdShowAnchors, 0);
        // Resets the cursor, so the one read below was set by this pass's hit test and not left by
        // the pass before.
        SetWindowCursor(&view, IDC_ARROW);
        EXPECT_TRUE(connector->HitTestRun(250, 130, WM_MOUSEMOVE));
        EXPECT_EQ(GetWindowCursor(&view), snapping ? kCursorMovePoint : kCursorConnectorEnd);
        EXPECT_FALSE(connector->HitTestRun(175, 60, WM_MOUSEMOVE)) << "a connector is not picked at run time";
    }
}
