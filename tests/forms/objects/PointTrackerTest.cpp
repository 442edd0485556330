// The point drag tracker: clamping and snapping of a dragged point, and
// drags driven by real input (moves, release, Escape, right click, a click
// without a move, a mouse held by another window).

#include "forms/objects/PointTracker.h"
#include "support/forms/FormViewDouble.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/core/EventPump.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

using Mouse = CUiTestDriver::Mouse;

namespace {

// Counts the moves it is told of.
class CCountingTracker : public CPointTracker {
public:
    using CPointTracker::CPointTracker;
    // Takes the place of the base class's handler, so a test can see how often a drag reported a
    // move without looking at the screen. The coordinates are not needed for that.
    void OnPointMoved(int oldX, int oldY) override
    {
        (void)oldX, (void)oldY;
        ++m_nMoves;
    }
    int m_nMoves = 0;
};

} // namespace

// Calls AdjustPoint directly, without a window or a drag, so each row checks only the arithmetic.
TEST(PointTracker, AdjustPointClampsAndSnaps)
{
    struct Case {
        const char* what;
        CPoint grid;
        CRect bounds;
        CPoint in;
        CPoint out;
    };
    const CRect bounds(0, 0, 300, 300);
    // With a zero grid step, an axis snaps to the neighbour's coordinate within 4 pixels: 104
    // becomes 100, 105 stays. The axes are independent, so with grid {10, 0} the x of 156 stays,
    // while the y of 104 still snaps to the neighbour's 100. Right and bottom are exclusive, hence
    // 301 becomes 299 in a rectangle ending at 300. An empty rectangle turns off the grid as well
    // as the clamping: 1003 is not rounded to 1000.
    const Case cases[] = {
        {"4 pixels from the previous x snaps", {0, 0}, bounds, {104, 150}, {100, 150}},
        {"5 pixels does not", {0, 0}, bounds, {105, 150}, {105, 150}},
        {"the next point's y", {0, 0}, bounds, {150, 197}, {150, 200}},
        {"both axes, each on its own", {0, 0}, bounds, {97, 203}, {100, 200}},
        {"clamped to right - 1 and bottom - 1", {0, 0}, bounds, {301, 400}, {299, 299}},
        {"clamped to the top-left", {0, 0}, bounds, {-5, -1}, {0, 0}},
        {"the grid", {10, 10}, bounds, {104, 156}, {100, 160}},
        {"a grid replaces the neighbours", {10, 10}, bounds, {197, 103}, {200, 100}},
        {"one grid step of 0: no grid", {10, 0}, bounds, {156, 104}, {156, 100}},
        {"an empty rectangle: nothing", {10, 10}, {0, 0, 0, 0}, {1003, -7}, {1003, -7}},
    };
    for (const Case& c : cases) {
        // The neighbours are (100, 100) and (200, 200), far enough apart that no input is near
        // both on one axis.
        CPointTracker tracker(150, 150, 100, 100, 200, 200, c.grid.x, c.grid.y, c.bounds.left, c.bounds.top,
                              c.bounds.right, c.bounds.bottom);
        const POINT p = tracker.AdjustPoint(c.in.x, c.in.y);
        // POINT has no equality operator of its own, so the result is wrapped in a CPoint to
        // compare it.
        EXPECT_EQ(CPoint(p), c.out) << c.what;
    }
}

TEST(PointTracker, DragsEndWhereTheMouseLetGoOrGoBack)
{
    vtest::CWindowedFormView windowed(400, 300);
    ASSERT_TRUE(windowed.IsCreated());
    CWnd& view = windowed.View();
    struct Case {
        const char* what;
        std::vector<std::pair<Mouse, CPoint>> input;
        UINT key; // posted after the mouse input; 0 none
        CPoint result;
        // A release at a new position counts as a move too, so the first row expects 2. A
        // cancelled drag keeps its count but returns the start point.
        int moves;
    };
    const Case cases[] = {
        {"move and release", {{Mouse::Move, {180, 120}}, {Mouse::LeftUp, {190, 130}}}, 0, {190, 130}, 2},
        {"Escape", {{Mouse::Move, {180, 120}}}, VK_ESCAPE, {150, 150}, 1},
        {"right click", {{Mouse::Move, {180, 120}}, {Mouse::RightDown, {180, 120}}}, 0, {150, 150}, 1},
        {"a click without a move", {{Mouse::LeftUp, {150, 150}}}, 0, {150, 150}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the queue first, so that messages left from window creation or the previous case
        // do not reach this drag.
        AfxPumpWaitingMessages();
        // The input must be queued before Track is called, because Track returns only once the
        // drag is over.
        for (const auto& [input, at] : c.input)
            CUiTestDriver::PostMouse(view, input, at);
        if (c.key)
            CUiTestDriver::PostKey(view, c.key);
        // No grid, and the drag positions lie more than 4 pixels from both neighbours'
        // coordinates, so the expected results are the raw mouse positions.
        CCountingTracker tracker(150, 150, 100, 100, 250, 100, 0, 0, 0, 0, 400, 300);
        const POINT end = tracker.Track(&windowed.View(), 150, 150, nullptr);
        // Lets pending paint messages run before the screen is compared below.
        AfxPumpWaitingMessages();
        EXPECT_EQ(CPoint(end), c.result);
        EXPECT_EQ(tracker.m_nMoves, c.moves);
        // Every way of ending the drag must give the mouse capture back.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(windowed.Parent(), &why)) << "no band left: " << why;
    }
}

// A drag cannot start while another window holds the mouse: the point stays
// where it was (not at the origin).
TEST(PointTracker, ADragThatCannotStartAnswersTheStartPoint)
{
    vtest::CWindowedFormView windowed(400, 300);
    ASSERT_TRUE(windowed.IsCreated());
    // Takes the capture before Track is called; no input is posted, so Track has to return by
    // itself.
    windowed.Parent().SetCapture();
    CPointTracker tracker(120, 80, 0, 0, 300, 300, 0, 0, 0, 0, 400, 300);
    const POINT end = tracker.Track(&windowed.View(), 120, 80, nullptr);
    EXPECT_EQ(CPoint(end), CPoint(120, 80));
    // The refused drag must leave the capture with its holder.
    EXPECT_EQ(CWnd::GetCapture(), &windowed.Parent());
    // The capture outlives the tracker, so it is released here for the tests that follow.
    CWnd::ReleaseCapture();
}
