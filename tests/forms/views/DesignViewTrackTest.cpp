// Moving, resizing and copying objects of the design view with real mouse
// and keyboard input: body drags, handle drags, Ctrl copies, the undo steps
// they record, arrow nudges merged into one step, the rule that keeps a
// rectangle inside the form, scaling and rotating a selection.
#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperBars.h"
#include "support/forms/DesignViewHost.h"

#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"
#include "forms/script/HyperSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using vtest::CDesignViewHost;
using Mouse = CUiTestDriver::Mouse;

namespace {

// A drag from `from` to `to` (client points) with the keys held: the moves
// and the release wait in the queue, the press's drag loop takes them.
void Drag(CWnd& view, CPoint from, CPoint to, BYTE keys = 0)
{
    CUiTestDriver::PostMouse(view, Mouse::Move, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    CUiTestDriver::PostMouse(view, Mouse::Move, to);
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, to);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, from, keys);
    AfxPumpWaitingMessages();
}

void Click(CWnd& view, CPoint at, BYTE keys = 0) { Drag(view, at, at, keys); }

// A rectangle without a back colour is transparent: only a band along its
// edges takes a press. These are filled, so that their bodies do.
CHyperOb* AddFilled(CDesignViewHost& host, const CRect& rect, const char* code)
{
    CHyperOb* object = host.AddRectangle(rect, code);
    object->m_crBack = RGB(255, 255, 255);
    return object;
}

CRect RectOf(CHyperOb* object) { return object ? object->GetDrawRect() : CRect(); }

int PrimaryIndexOf(CHyperView& view, CHyperOb* object) { return FindObjectIndex(&view.GetObjects(), object); }

} // namespace

// A press on an object's body drags it; on the selected object's handle it
// resizes it; with Ctrl the source stays and a copy, primary, goes where the
// drag ended. Every gesture is one "Move/Resize" step (a copy adds "Insert").
TEST(DesignViewTrack, DragsMoveResizeAndCopyObjects)
{
    struct Case {
        const char* what;
        BOOL selectFirst; // the object is selected before the drag
        CPoint from;
        CPoint to;
        BYTE keys;
        CRect source;     // where the dragged object ends
        int objects;      // objects on the form afterwards
        CRect copy;       // the copy's rectangle (the primary object), when one is made
        std::vector<int> steps;
    };
    const CRect start(40, 40, 100, 80);
    const Case cases[] = {
        {"body drag of an unselected object", FALSE, {60, 60}, {90, 80}, 0, {70, 60, 130, 100}, 1, {}, {26676}},
        {"body drag of the selected object", TRUE, {60, 60}, {90, 80}, 0, {70, 60, 130, 100}, 1, {}, {26676}},
        {"bottom-right handle", TRUE, {103, 83}, {123, 103}, 0, {40, 40, 120, 100}, 1, {}, {26676}},
        {"left handle", TRUE, {37, 60}, {17, 60}, 0, {20, 40, 100, 80}, 1, {}, {26676}},
        {"Ctrl body drag", TRUE, {60, 60}, {120, 110}, FCONTROL, start, 2, {100, 90, 160, 130}, {26676, 26674}},
        {"Ctrl drag of an unselected object", FALSE, {60, 60}, {120, 110}, FCONTROL, start, 2, {100, 90, 160, 130},
         {26676, 26674}},
        {"click without moving", TRUE, {60, 60}, {60, 60}, 0, start, 1, {}, {}},
        {"Ctrl click without moving", TRUE, {60, 60}, {60, 60}, FCONTROL, start, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesignViewHost host;
        ASSERT_TRUE(host.IsCreated());
        CHyperView& view = host.View();
        CHyperOb* object = AddFilled(host, start, "R");
        if (c.selectFirst) {
            view.SelectObjectAt(0);
            view.ClearUndoHistory();
        }
        Drag(view, c.from, c.to, c.keys);
        EXPECT_EQ(RectOf(host.Find("R")), c.source);
        ASSERT_EQ(view.GetObjectCount(), c.objects);
        if (c.objects == 2) {
            CHyperOb* primary = view.GetPrimaryObject();
            ASSERT_NE(primary, nullptr);
            EXPECT_NE(primary, object);
            EXPECT_EQ(RectOf(primary), c.copy);
            EXPECT_FALSE(view.HasSelection());
        }
        std::vector<int> steps;
        for (CHyperUndoState* state = view.GetUndoState(FALSE); state;) {
            steps.insert(steps.begin(), state->GetActionNameId());
            // Walk back through the history by undoing.
            view.OnEditUndo();
            state = view.GetUndoState(FALSE);
        }
        EXPECT_EQ(steps, c.steps);
        // Everything undone: the form is as it began.
        ASSERT_NE(host.Find("R"), nullptr);
        EXPECT_EQ(RectOf(host.Find("R")), start);
        EXPECT_EQ(view.GetObjectCount(), 1);
    }
}

// After a drag the layout bar's undo tip names the step.
TEST(DesignViewTrack, AfterAMoveTheUndoTipReadsMoveResize)
{
    CDesignViewHost host;
    ASSERT_TRUE(host.IsCreated());
    AddFilled(host, CRect(40, 40, 100, 80), "R");
    Drag(host.View(), CPoint(60, 60), CPoint(80, 60));
    CHyperUndoState* state = host.View().GetUndoState(FALSE);
    ASSERT_NE(state, nullptr);
    CString tip;
    ASSERT_TRUE(CHyperLayoutBar::FormatUndoTip(ID_EDIT_UNDO, state->GetActionNameId(), &tip));
    EXPECT_EQ(tip, CString("Annuler Move/Resize"));
}

// Arrow keys nudge the primary object; a run of them is one undo step, a
// mouse move another; Shift resizes, Ctrl moves by grid steps, and a key
// that would put an edge on the form's border is refused.
TEST(DesignViewTrack, ArrowNudgesMergeIntoOneStepAndStayInsideTheForm)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CHyperOb* object = AddFilled(host, CRect(40, 40, 100, 80), "R");
    view.SelectObjectAt(0);
    for (int i = 0; i < 10; ++i)
        CUiTestDriver::SendKey(view, VK_RIGHT);
    EXPECT_EQ(RectOf(object), CRect(50, 40, 110, 80));
    EXPECT_EQ(view.GetUndoCount(), 1);
    Drag(view, CPoint(70, 60), CPoint(70, 80));
    EXPECT_EQ(RectOf(object), CRect(50, 60, 110, 100));
    EXPECT_EQ(view.GetUndoCount(), 2);
    CUiTestDriver::SendKey(view, VK_DOWN);
    EXPECT_EQ(view.GetUndoCount(), 3);
    view.OnEditUndo();
    view.OnEditUndo();
    EXPECT_EQ(RectOf(host.Find("R")), CRect(50, 40, 110, 80));
    view.OnEditUndo();
    EXPECT_EQ(RectOf(host.Find("R")), CRect(40, 40, 100, 80));

    struct Case {
        UINT key;
        BYTE keys;
        CRect before;
        CRect after;
    };
    // The form is the client area less 10 on each side: (10, 10, 390, 290).
    const Case cases[] = {
        {VK_LEFT, 0, {40, 40, 100, 80}, {39, 40, 99, 80}},
        {VK_UP, FCONTROL, {40, 40, 100, 80}, {40, 30, 100, 70}},
        {VK_RIGHT, FSHIFT, {40, 40, 100, 80}, {40, 40, 101, 80}},
        {VK_DOWN, FSHIFT, {40, 40, 100, 80}, {40, 40, 100, 81}},
        {VK_LEFT, FSHIFT, {40, 40, 51, 80}, {40, 40, 51, 80}},    // below the minimum width (11)
        {VK_RIGHT, 0, {320, 40, 388, 80}, {321, 40, 389, 80}},   // one unit inside the border
        {VK_RIGHT, 0, {320, 40, 389, 80}, {320, 40, 389, 80}},   // onto the border: refused
        {VK_LEFT, 0, {10, 40, 60, 80}, {10, 40, 60, 80}},        // past the left border
        {VK_DOWN, FCONTROL, {40, 240, 100, 280}, {40, 240, 100, 280}},
    };
    // A border of 5: the smallest side is 2 x 5 + 1 = 11.
    static_cast<CRectOb*>(host.Find("R"))->m_nBorderWidth = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(static_cast<int>(c.keys));
        host.Find("R")->SetPosition(&c.before);
        CUiTestDriver::SendKey(view, c.key, CString(), c.keys);
        EXPECT_EQ(RectOf(host.Find("R")), c.after);
    }
}

// Arrows move a multiple selection as one block; Shift+arrow leaves it;
// the moves of a run of keys merge as those of one object do.
TEST(DesignViewTrack, ArrowsMoveAMultipleSelectionAsOneBlock)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CHyperOb* a = AddFilled(host, CRect(40, 40, 100, 80), "A");
    CHyperOb* b = AddFilled(host, CRect(140, 40, 200, 80), "B");
    Click(view, CPoint(60, 60));
    Click(view, CPoint(160, 60), FSHIFT);
    ASSERT_TRUE(view.HasSelection());
    for (int i = 0; i < 3; ++i)
        CUiTestDriver::SendKey(view, VK_DOWN);
    EXPECT_EQ(RectOf(a), CRect(40, 43, 100, 83));
    EXPECT_EQ(RectOf(b), CRect(140, 43, 200, 83));
    EXPECT_EQ(view.GetUndoCount(), 1);
    CUiTestDriver::SendKey(view, VK_RIGHT, CString(), FSHIFT);
    EXPECT_EQ(RectOf(a), CRect(40, 43, 100, 83));
    EXPECT_EQ(RectOf(b), CRect(140, 43, 200, 83));
    // A body drag of the selection moves both as one step, by the move of
    // their outline, whose corner snaps to the grid of 10: (40, 43) dragged
    // by (20, 20) lands on (60, 60).
    Drag(view, CPoint(60, 60), CPoint(80, 80));
    EXPECT_EQ(RectOf(a), CRect(60, 60, 120, 100));
    EXPECT_EQ(RectOf(b), CRect(160, 60, 220, 100));
    EXPECT_EQ(view.GetUndoCount(), 2);
    // MoveSelection pulls the block back inside the form.
    view.MoveSelection(300, 0, FALSE);
    EXPECT_EQ(RectOf(b).right, 390);
    EXPECT_EQ(RectOf(a).left, 230);
}

// Ctrl-dragging a multiple selection pastes copies of all of it at the drag's offset.
TEST(DesignViewTrack, CtrlDragOfASelectionCopiesIt)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    AddFilled(host, CRect(40, 40, 100, 80), "A");
    AddFilled(host, CRect(140, 40, 200, 80), "B");
    Click(view, CPoint(60, 60));
    Click(view, CPoint(160, 60), FSHIFT);
    Drag(view, CPoint(60, 60), CPoint(60, 160), FCONTROL);
    EXPECT_EQ(view.GetObjectCount(), 4);
    EXPECT_EQ(RectOf(host.Find("A")), CRect(40, 40, 100, 80));
    EXPECT_EQ(RectOf(host.Find("B")), CRect(140, 40, 200, 80));
    // The copies, the new selection, lie at the drag's offset (100 down),
    // one more unit down as the view kept the kit's paste offset.
    ASSERT_EQ(view.GetSelection().GetSize(), 2);
    std::vector<CRect> copies;
    for (INT_PTR i = 0; i < view.GetSelection().GetSize(); ++i)
        copies.push_back(RectOf(static_cast<CHyperOb*>(view.GetSelection().GetAt(i))));
    std::sort(copies.begin(), copies.end(), [](const CRect& x, const CRect& y) { return x.left < y.left; });
    EXPECT_EQ(copies, (std::vector<CRect>{CRect(40, 141, 100, 181), CRect(140, 141, 200, 181)}));
    // The copy went through the kit's object clipboard, which outlives views.
    CObArray& clipboard = HyperSettings()->m_aDesignObjects;
    for (INT_PTR i = 0; i < clipboard.GetSize(); ++i)
        delete clipboard.GetAt(i);
    clipboard.RemoveAll();
}

// The rule that keeps a dragged rectangle inside the form: a move slides it
// back, a resize cuts the edge, with snapping the edge set on the form's
// left or top border goes onto the grid; a rectangle too wide to fit is left.
TEST(DesignViewTrack, ConstrainTrackRectKeepsRectanglesInsideTheForm)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetGridSteps(8, 8);
    struct Case {
        CRect in;
        BOOL resize;
        BOOL snap;
        CRect out;
        BOOL changed;
    };
    // Form (10, 10, 390, 290); grid 8: the first line inside is 16.
    const Case cases[] = {
        {{0, 40, 50, 80}, FALSE, FALSE, {10, 40, 60, 80}, TRUE},
        {{0, 40, 50, 80}, TRUE, FALSE, {10, 40, 50, 80}, TRUE},
        {{0, 40, 50, 80}, FALSE, TRUE, {16, 40, 66, 80}, TRUE},
        {{0, 40, 50, 80}, TRUE, TRUE, {16, 40, 50, 80}, TRUE},
        {{360, 0, 400, 50}, FALSE, FALSE, {350, 10, 390, 60}, TRUE},
        {{360, 40, 400, 80}, TRUE, TRUE, {360, 40, 390, 80}, TRUE},
        {{40, 40, 100, 80}, FALSE, TRUE, {40, 40, 100, 80}, FALSE},
        {{0, 40, 380, 80}, FALSE, FALSE, {0, 40, 380, 80}, FALSE}, // too wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.left);
        SCOPED_TRACE(c.resize);
        view.SetGridFlags(c.snap ? (kGridShown | kGridSnap) : kGridShown);
        CRect r = c.in;
        EXPECT_EQ(view.ConstrainTrackRect(&r, 0, c.resize, FALSE), c.changed);
        EXPECT_EQ(r, c.out);
    }
}

// Scaling a group maps edges proportionally (rounded half up); lines keep
// their one coordinate.
TEST(DesignViewTrack, ScaleObjectsMapsEdgesProportionally)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(110, 10, 133, 40), "A");
    CHyperOb* b = host.AddRectangle(CRect(100, 20, 200, 60), "B");
    CObArray objects;
    objects.Add(a);
    objects.Add(b);
    const CRect from(100, 0, 200, 50);
    const CRect to(100, 0, 250, 50);
    view.ScaleObjects(&objects, &from, &to, FALSE);
    // +10 -> +15, +33 -> +50 (33 x 1.5 + 0.5 = 50.0).
    EXPECT_EQ(RectOf(a), CRect(115, 10, 150, 40));
    EXPECT_EQ(RectOf(b), CRect(100, 20, 250, 60));
}

// Rotating the selection: absolute, relative with the wrap above 180, one
// "Rotate" step each.
TEST(DesignViewTrack, RotateSelectionSetsOrAddsAngles)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CHyperOb* object = AddFilled(host, CRect(40, 40, 100, 80), "R");
    view.SelectObjectAt(0);
    view.RotateSelection(170.0, 0.0);
    EXPECT_DOUBLE_EQ(host.Find("R")->GetGeometry()->m_dAngle, 170.0);
    view.RotateSelection(0.0, 30.0);
    EXPECT_DOUBLE_EQ(host.Find("R")->GetGeometry()->m_dAngle, -160.0);
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionRotate);
    (void)object;
}

// Free rotation lasts one press: a press on the body of the current object
// only ends the mode (nothing moves, no step); outside the mode the same
// press moves the object.
TEST(DesignViewTrack, InFreeRotateModeABodyPressOnlyLeavesTheMode)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CHyperOb* ellipse = host.AddEllipse(CRect(40, 40, 120, 100), "E");
    ellipse->m_crBack = RGB(255, 255, 255);
    view.SelectObjectAt(0);
    view.SendMessage(WM_COMMAND, kCmdFreeRotate);
    ASSERT_TRUE(view.IsFreeRotateOn());
    Drag(view, CPoint(80, 70), CPoint(100, 90));
    EXPECT_FALSE(view.IsFreeRotateOn());
    EXPECT_EQ(RectOf(ellipse), CRect(40, 40, 120, 100));
    EXPECT_EQ(view.GetUndoCount(), 0);
    Drag(view, CPoint(80, 70), CPoint(100, 90));
    EXPECT_EQ(RectOf(ellipse), CRect(60, 60, 140, 120));
}
