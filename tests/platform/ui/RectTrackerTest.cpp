// The rectangle tracker: handles and hits, and drags run in a loop of their
// own while the window holds the mouse, with inverted feedback that leaves
// the window as it was.
#include "platform/ui/RectTracker.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Inverting white gives black, so feedback left behind differs from this colour and IsBlank finds
// it.
constexpr COLORREF kBackground = RGB(255, 255, 255);

// A white window that keeps its pixels and notes the mouse input it gets.
class CCanvas : public CWnd {
public:
    std::string log;
    void OnPaint()
    {
        CPaintDC dc(this);
        // Larger than the 300 by 200 window, so no pixel of it is left unpainted.
        dc.FillSolidRect(0, 0, 400, 300, kBackground);
    }
    void OnLButtonUp(UINT, CPoint) { log += "up "; }
    void OnMouseMove(UINT, CPoint) { log += "move "; }
    void OnKeyDown(UINT, UINT, UINT) { log += "key "; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCanvas, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

struct Canvas {
    CCanvas wnd;
    Canvas()
    {
        // The window has to be visible and painted before a drag starts: the feedback inverts what
        // is there, and the tests compare the result with white.
        EXPECT_TRUE(wnd.CreateEx(0, "", "Canvas", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        CUiTestDriver::ScreenPicture(wnd); // painted once
    }
    ~Canvas() { wnd.DestroyWindow(); }
    BOOL IsBlank()
    {
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(wnd);
        for (COLORREF pixel : picture.pixels)
            if (pixel != kBackground)
                return FALSE;
        // An empty picture has no wrong pixel but does not count as blank, so a failed capture
        // cannot pass the check.
        return !picture.IsEmpty();
    }
};

// Notes where the feedback was drawn and whether it showed on the window.
class CLoggingTracker : public CRectTrackerDrag {
public:
    using CRectTrackerDrag::CRectTrackerDrag;
    std::vector<CRect> drawn;
    int erased = 0;
    int changes = 0;
    BOOL sawFeedback = FALSE;
    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override
    {
        // Read before the base call, which may change the flag; the branch below needs the state
        // in which this call began.
        const BOOL erase = m_bErase;
        CRectTrackerDrag::DrawTrackerRect(rect, clipTo, dc, wnd);
        if (erase) {
            ++erased;
            return;
        }
        // Holds the rectangles drawn, not those erased, so its size can be compared with the erase
        // count.
        drawn.push_back(*rect);
        // The frame's halftone shows at once: one of two neighbours is inverted.
        if (dc->GetPixel(m_rectLast.left, m_rectLast.top) != kBackground ||
            dc->GetPixel(m_rectLast.left + 1, m_rectLast.top) != kBackground)
            sawFeedback = TRUE;
    }
    void OnChangedRect(const CRect&) override { ++changes; }
};

// The constructor's rectangle, for the call's length.
const RECT* At(const CRect& rect) { return &rect; }

// Input is queued before Track is called, because Track runs its own loop and returns once a
// release or a cancel has been read. A drag without a queued ending would keep waiting.
void Post(CWnd& wnd, CUiTestDriver::Mouse input, int x, int y) { CUiTestDriver::PostMouse(wnd, input, CPoint(x, y)); }

} // namespace

TEST(RectTracker, HandlesSitOutsideOrInsideAndNameTheStoredCorners)
{
    CRectTracker tracker(At(CRect(20, 30, 120, 80)), CRectTracker::resizeOutside);
    // Fixed here because all the expected rectangles below are worked out from 7.
    tracker.m_nHandleSize = 7;
    struct Case {
        int handle;
        CRect rect;
    };
    // Corners are numbered clockwise from the top left, then sides from the top. Outside handles
    // touch the rectangle: handle 0 spans 20 - 7 = 13 to 20 across. Side handles are centred with
    // integer division: handle 4 starts at 20 + (100 - 7) / 2 = 66, handle 5 at 30 + (50 - 7) / 2
    // = 51.
    const Case outside[] = {
        {0, CRect(13, 23, 20, 30)},  {1, CRect(120, 23, 127, 30)}, {2, CRect(120, 80, 127, 87)},
        {3, CRect(13, 80, 20, 87)},  {4, CRect(66, 23, 73, 30)},   {5, CRect(120, 51, 127, 58)},
        {6, CRect(66, 80, 73, 87)},  {7, CRect(13, 51, 20, 58)},
    };
    CRect outer;
    tracker.GetTrueRect(&outer);
    // One pixel beyond the handles on each side: 20 - 7 - 1 = 12 and 120 + 7 + 1 = 128.
    EXPECT_EQ(outer, CRect(12, 22, 128, 88));
    for (const Case& c : outside) {
        SCOPED_TRACE(c.handle);
        // Adding 3 gives the centre of a 7 pixel handle.
        EXPECT_EQ(tracker.HitTest(CPoint(c.rect.left + 3, c.rect.top + 3)), c.handle);
        EXPECT_EQ(tracker.NormalizeHit(c.handle), c.handle);
    }
    EXPECT_EQ(tracker.GetHandleMask(), 0xFFu);
    EXPECT_EQ(tracker.HitTest(CPoint(60, 50)), CRectTracker::hitMiddle);
    EXPECT_EQ(tracker.HitTest(CPoint(200, 50)), CRectTracker::hitNothing);

    // Inside handles keep to the rectangle; a narrow one loses its middles.
    tracker.m_nStyle = CRectTracker::resizeInside;
    // Inside, handle 0 covers 20 to 27 across and 30 to 37 down, so this point hits it now.
    EXPECT_EQ(tracker.HitTest(CPoint(21, 31)), 0);
    EXPECT_EQ(tracker.HitTest(CPoint(118, 78)), 2);
    tracker.m_rect = CRect(20, 30, 45, 80); // 25 wide: 25 - 21 < 5
    // Bits 0 to 3 are the corners, bits 5 and 7 the right and left middles. The top and bottom
    // ones (4 and 6) go because three handles would leave 4 pixels of the width; the height of 50
    // has room.
    EXPECT_EQ(tracker.GetHandleMask(), 0x0Fu | 0xA0u);

    // An inverted rectangle: handle 0 is the stored left-top, shown bottom-right.
    tracker.m_nStyle = CRectTracker::resizeOutside;
    tracker.m_rect = CRect(120, 80, 20, 30);
    EXPECT_EQ(tracker.HitTest(CPoint(123, 83)), 0);
    // NormalizeHit turns a stored handle into the one seen on the screen. With both axes inverted,
    // each of these maps to its opposite.
    EXPECT_EQ(tracker.NormalizeHit(0), 2);
    EXPECT_EQ(tracker.NormalizeHit(5), 7);
    EXPECT_EQ(tracker.NormalizeHit(4), 6);
    tracker.m_rect = CRect(120, 30, 20, 80); // only flipped across
    // With the sides swapped but not top and bottom, left and right corners change places: 0
    // becomes 1, 3 becomes 2.
    EXPECT_EQ(tracker.NormalizeHit(0), 1);
    EXPECT_EQ(tracker.NormalizeHit(3), 2);
}

TEST(RectTracker, AMoveFollowsTheMouseAndLeavesTheWindowAsItWas)
{
    Canvas canvas;
    CLoggingTracker tracker(At(CRect(20, 20, 80, 60)), CRectTracker::resizeOutside);
    Post(canvas.wnd, CUiTestDriver::Mouse::Move, 55, 45);
    Post(canvas.wnd, CUiTestDriver::Mouse::Move, 70, 50);
    Post(canvas.wnd, CUiTestDriver::Mouse::LeftUp, 75, 55);
    EXPECT_TRUE(tracker.Track(&canvas.wnd, CPoint(50, 40)));
    // The offset from the grab point (50, 40) to the release at (75, 55) is 25, 15, added to both
    // corners.
    EXPECT_EQ(tracker.m_rect, CRect(45, 35, 105, 75));
    // One drawing for each move. The first is 5, 5 from the grab point, hence the rectangle on the
    // next line.
    ASSERT_EQ(tracker.drawn.size(), 2u);
    EXPECT_EQ(tracker.drawn[0], CRect(25, 25, 85, 65));
    EXPECT_TRUE(tracker.sawFeedback);
    EXPECT_EQ(tracker.erased, 2);
    // Two moves and the release: the release still changes the rectangle, though it draws nothing
    // new.
    EXPECT_EQ(tracker.changes, 3);
    // The loop read the input: the window heard none of it, and lost the mouse.
    EXPECT_EQ(canvas.wnd.log, "");
    // The capture has to be given back, or the window would go on receiving the mouse.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(canvas.IsBlank());
}

TEST(RectTracker, EscapeOrTheRightButtonCancelsAndRestores)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "escape" : "right button");
        Canvas canvas;
        CLoggingTracker tracker(At(CRect(20, 20, 80, 60)), CRectTracker::resizeOutside);
        Post(canvas.wnd, CUiTestDriver::Mouse::Move, 90, 90);
        // An ordinary key must neither cancel the drag nor be passed on to the window.
        CUiTestDriver::PostKey(canvas.wnd, 'A');
        if (escape)
            CUiTestDriver::PostKey(canvas.wnd, VK_ESCAPE);
        else
            Post(canvas.wnd, CUiTestDriver::Mouse::RightDown, 90, 90);
        EXPECT_FALSE(tracker.Track(&canvas.wnd, CPoint(80, 60))); // the bottom-right handle
        // The move had already changed the rectangle, so cancelling has to bring the original
        // back.
        EXPECT_EQ(tracker.m_rect, CRect(20, 20, 80, 60));
        EXPECT_EQ(tracker.drawn.size(), 1u);
        // The one drawing has to be erased on cancel as well, or its inverted pixels would remain.
        EXPECT_EQ(tracker.erased, 1);
        EXPECT_EQ(canvas.wnd.log, ""); // neither key reached the window
        EXPECT_TRUE(canvas.IsBlank());
    }
}

TEST(RectTracker, AResizeKeepsTheMinimumUnlessItMayTurnOver)
{
    Canvas canvas;
    CRectTrackerDrag tracker(At(CRect(20, 20, 80, 60)), CRectTracker::resizeOutside);
    tracker.m_sizeMin = CSize(10, 10);
    // The bottom-right corner dragged past the top-left one.
    Post(canvas.wnd, CUiTestDriver::Mouse::Move, 40, 65);
    Post(canvas.wnd, CUiTestDriver::Mouse::LeftUp, 10, 65);
    EXPECT_TRUE(tracker.Track(&canvas.wnd, CPoint(81, 61)));
    // The grab at (81, 61) is 1 pixel off the corner, and that offset is kept: the mouse at 65
    // puts the bottom at 64. The right side would land at 9, but the minimum width holds it at 20
    // + 10 = 30.
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 30, 64));

    // Track stored its result in the tracker, so the second drag needs the starting rectangle
    // again.
    tracker.m_rect = CRect(20, 20, 80, 60);
    Post(canvas.wnd, CUiTestDriver::Mouse::Move, 40, 65);
    Post(canvas.wnd, CUiTestDriver::Mouse::LeftUp, 10, 65);
    // TRUE lets the sides pass each other. The right side may then stay at 9, 11 away from the
    // left and so above the minimum.
    EXPECT_TRUE(tracker.Track(&canvas.wnd, CPoint(81, 61), TRUE));
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 9, 64)); // turned over, as dragged
    EXPECT_TRUE(canvas.IsBlank());
}

TEST(RectTracker, ARubberBandGrowsFromThePointAndAClickChangesNothing)
{
    Canvas canvas;
    CRectTrackerDrag tracker;
    tracker.m_sizeMin = CSize(1, 1);
    Post(canvas.wnd, CUiTestDriver::Mouse::Move, 70, 60);
    Post(canvas.wnd, CUiTestDriver::Mouse::LeftUp, 30, 90);
    EXPECT_TRUE(tracker.TrackRubberBand(&canvas.wnd, CPoint(50, 40)));
    EXPECT_EQ(tracker.m_rect, CRect(50, 40, 30, 90)); // a band may turn over
    // A click: the minimum size would make a rectangle, but nothing moved.
    tracker.m_sizeMin = CSize(8, 8);
    Post(canvas.wnd, CUiTestDriver::Mouse::LeftUp, 50, 40);
    EXPECT_FALSE(tracker.TrackRubberBand(&canvas.wnd, CPoint(50, 40)));
    // The rectangle is replaced even though the call returns FALSE: it is now empty at the clicked
    // point, not the band from before.
    EXPECT_EQ(tracker.m_rect, CRect(50, 40, 50, 40));
    EXPECT_TRUE(canvas.IsBlank());
}

TEST(RectTracker, NoDragWithoutAHitOrWhileAnotherWindowHoldsTheMouse)
{
    Canvas canvas;
    Canvas other;
    CRectTrackerDrag tracker(At(CRect(20, 20, 80, 60)), CRectTracker::resizeOutside);
    // No input is queued, so Track has to return without entering its loop when the point hits
    // nothing.
    EXPECT_FALSE(tracker.Track(&canvas.wnd, CPoint(200, 150)));
    other.wnd.SetCapture();
    // The point lies inside the rectangle, so it is the other window's capture that prevents the
    // drag.
    EXPECT_FALSE(tracker.Track(&canvas.wnd, CPoint(50, 40)));
    EXPECT_EQ(CWnd::GetCapture(), &other.wnd);
    // The capture is shared by all windows, so it is released before the next test.
    CWnd::ReleaseCapture();
}

TEST(RectTracker, TheCursorNamesTheHandleAsItLiesOnTheScreen)
{
    Canvas canvas;
    CRectTrackerDrag tracker(At(CRect(20, 20, 80, 60)), CRectTracker::resizeOutside | CRectTracker::hatchedBorder);
    tracker.m_nHandleSize = 7;
    struct Case {
        CPoint at;
        int cursor;
    };
    const Case cases[] = {
        {CPoint(15, 15), IDC_SIZENWSE}, {CPoint(83, 15), IDC_SIZENESW}, {CPoint(50, 15), IDC_SIZENS},
        {CPoint(83, 40), IDC_SIZEWE},   {CPoint(50, 40), IDC_SIZEALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        // Reset for each case, so a cursor left from the previous one cannot pass for the right
        // answer.
        SetWindowCursor(&canvas.wnd, IDC_ARROW);
        CPoint screen = c.at;
        canvas.wnd.ClientToScreen(&screen);
        // SetCursor takes the point from the pointer itself, so the pointer has to be moved there
        // in screen coordinates.
        SetCursorPos(screen.x, screen.y);
        EXPECT_TRUE(tracker.SetCursor(&canvas.wnd, HTCLIENT));
        EXPECT_EQ(GetWindowCursor(&canvas.wnd), c.cursor);
    }
    // The pointer is still over the rectangle; the hit code alone makes the tracker decline.
    EXPECT_FALSE(tracker.SetCursor(&canvas.wnd, HTCAPTION));
    CPoint far(250, 150);
    canvas.wnd.ClientToScreen(&far);
    SetCursorPos(far.x, far.y);
    SetWindowCursor(&canvas.wnd, IDC_ARROW);
    EXPECT_FALSE(tracker.SetCursor(&canvas.wnd, HTCLIENT));
    // When the tracker declines, it leaves the cursor as it was for the window to choose.
    EXPECT_EQ(GetWindowCursor(&canvas.wnd), IDC_ARROW);
}
