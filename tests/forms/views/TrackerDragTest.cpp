// The geometry record of form objects (handles at any zoom, grid snapping,
// Shift constraints, the inverted outline of drag feedback) and the mouse
// work on it: moves, resizes and rotations dragged on a windowed view, the
// click that places a new object, and the scrolling while the mouse is
// beyond the view's edge.
#include "forms/views/HyperTrackerDrag.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "support/forms/FormViewDouble.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"

#include <gtest/gtest.h>

#include <vector>

using vtest::CFormViewDouble;
using vtest::CWindowedFormView;

namespace {

// A tracker that notes the angles it was told while rotating and the tip
// shown with each.
class CNotingTracker : public CHyperTrackerDrag {
public:
    explicit CNotingTracker(CHyperTracker& geometry) : CHyperTrackerDrag(geometry), m_geometry(geometry) {}
    CHyperTracker& m_geometry;
    std::vector<double> angles;
    std::vector<CString> tips;
    CWnd* view = nullptr;
    void OnAngleChanged(double angle) override
    {
        angles.push_back(angle);
        // The tip lies just below the centre's place on the screen.
        CPoint below = m_geometry.GetCenter();
        below.y += std::max(m_geometry.m_rectReference.Width(), m_geometry.m_rectReference.Height()) / 2 + 7;
        view->ClientToScreen(&below);
        CWnd* tip = CWnd::FromHandle(WindowFromPoint(below));
        tips.push_back(tip ? tip->GetWindowText() : CString());
    }
};

// A straight line of a given direction (0, 2, 6 or 8), or none (24).
class CLineStub : public CHyperOb {
public:
    int m_nDirection = kNoLineDirection;
    int GetLineDirection() override { return m_nDirection; }
};

CHyperOb* AddObject(CFormViewDouble& view, const CRect& rect, CHyperOb* object = nullptr)
{
    if (!object)
        object = new CHyperOb;
    view.AddObject(object, &rect);
    object->GetGeometry()->m_nStyle = CRectTracker::resizeOutside;
    return object;
}

void Post(CWnd& wnd, CUiTestDriver::Mouse input, int x, int y) { CUiTestDriver::PostMouse(wnd, input, CPoint(x, y)); }

// Holds modifier keys for the scope, as the user holds them during a drag.
struct HeldKeys {
    explicit HeldKeys(BYTE keys) { AfxSetHeldModifierKeys(keys); }
    ~HeldKeys() { AfxSetHeldModifierKeys(0); }
};

} // namespace

TEST(HyperTrackerDrag, ADraggedResizeWithShiftKeepsTheShapeAndEscapeRestores)
{
    CWindowedFormView form;
    ASSERT_TRUE(form.IsCreated());
    CFormViewDouble& view = form.View();
    CHyperOb* object = AddObject(view, CRect(20, 20, 120, 70)); // 100 x 50
    CHyperTracker* tracker = object->GetGeometry();
    {
        HeldKeys shift(FSHIFT);
        Post(view, CUiTestDriver::Mouse::Move, 170, 60);
        Post(view, CUiTestDriver::Mouse::Move, 222, 60);
        Post(view, CUiTestDriver::Mouse::LeftUp, 222, 72);
        EXPECT_TRUE(tracker->Track(&view, 122, 72)); // the bottom-right handle
    }
    EXPECT_EQ(object->GetDrawRect(), CRect(20, 20, 220, 120));
    EXPECT_EQ(tracker->m_nDragHandle, CRectTracker::hitBottomRight);
    EXPECT_TRUE(tracker->m_bChanged);

    // A move cancelled with Escape: the rectangle comes back.
    Post(view, CUiTestDriver::Mouse::Move, 150, 150);
    CUiTestDriver::PostKey(view, VK_ESCAPE);
    EXPECT_FALSE(tracker->Track(&view, 100, 60));
    EXPECT_EQ(object->GetDrawRect(), CRect(20, 20, 220, 120));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(view, &why)) << why;

    // A move snaps to the view's grid and keeps the size.
    view.m_nSnapStepX = view.m_nSnapStepY = 10;
    Post(view, CUiTestDriver::Mouse::LeftUp, 100, 60);
    EXPECT_FALSE(tracker->Track(&view, 100, 60)); // a click changes nothing
    Post(view, CUiTestDriver::Mouse::Move, 133, 76);
    Post(view, CUiTestDriver::Mouse::LeftUp, 133, 76);
    EXPECT_TRUE(tracker->Track(&view, 100, 60));
    EXPECT_EQ(object->GetDrawRect(), CRect(50, 40, 250, 140));
}

TEST(HyperTrackerDrag, RotatingByDraggingTurnsAboutTheCentreAndShowsTheAngle)
{
    CWindowedFormView form;
    ASSERT_TRUE(form.IsCreated());
    CFormViewDouble& view = form.View();
    CHyperOb* object = AddObject(view, CRect(100, 100, 200, 150));
    object->RecalcBounds();
    CUiTestDriver::ScreenPicture(view);
    const CUiTestDriver::Picture before = CUiTestDriver::ScreenPicture(view);

    CHyperTracker geometry;
    geometry.m_pOwner = object;
    geometry.m_rect = geometry.m_rectReference = CRect(100, 100, 200, 150);
    CNotingTracker tracker(geometry);
    tracker.view = &view;
    // From the right of the centre (150, 125) to below it.
    Post(view, CUiTestDriver::Mouse::Move, 175, 150);
    Post(view, CUiTestDriver::Mouse::Move, 150, 175);
    Post(view, CUiTestDriver::Mouse::LeftUp, 150, 175);
    EXPECT_TRUE(tracker.RotateTrack(&view, 200, 125));
    EXPECT_DOUBLE_EQ(geometry.m_dAngle, 90.0);
    ASSERT_EQ(tracker.angles.size(), 3u);
    EXPECT_DOUBLE_EQ(tracker.angles[0], 45.0);
    EXPECT_EQ(tracker.tips.back(), CString("{ +90.00° }"));
    // The outline drawn on the way is gone.
    EXPECT_EQ(CUiTestDriver::ScreenPicture(view), before);

    // Past the half turn the angle goes on from -180; Escape gives it back.
    geometry.m_dAngle = 170;
    Post(view, CUiTestDriver::Mouse::Move, 150, 175);
    Post(view, CUiTestDriver::Mouse::LeftUp, 150, 175);
    EXPECT_TRUE(tracker.RotateTrack(&view, 200, 125));
    EXPECT_DOUBLE_EQ(geometry.m_dAngle, -100.0);
    Post(view, CUiTestDriver::Mouse::Move, 100, 125);
    CUiTestDriver::PostKey(view, VK_ESCAPE);
    EXPECT_FALSE(tracker.RotateTrack(&view, 200, 125));
    EXPECT_DOUBLE_EQ(geometry.m_dAngle, -100.0);
    EXPECT_EQ(CUiTestDriver::ScreenPicture(view), before);
}

TEST(HyperTrackerDrag, AClickWithANewObjectCentresItOnThePoint)
{
    CWindowedFormView form;
    ASSERT_TRUE(form.IsCreated());
    CFormViewDouble& view = form.View();
    CHyperOb* object = AddObject(view, CRect(0, 0, 50, 50));
    CHyperTracker* tracker = object->GetGeometry();
    Post(view, CUiTestDriver::Mouse::LeftUp, 100, 80);
    EXPECT_FALSE(CHyperTrackerDrag(*tracker).TrackRubberBand(&view, 100, 80));
    EXPECT_EQ(object->GetDrawRect(), CRect(75, 55, 125, 105));
    // A band drawn from the point makes the rectangle.
    Post(view, CUiTestDriver::Mouse::Move, 150, 120);
    Post(view, CUiTestDriver::Mouse::LeftUp, 170, 140);
    EXPECT_TRUE(CHyperTrackerDrag(*tracker).TrackRubberBand(&view, 100, 80, FALSE));
    EXPECT_EQ(object->GetDrawRect(), CRect(100, 80, 170, 140));
}

namespace {
// Lets the button go after a few ticks of the drag's timer.
class CTickingTracker : public CHyperTrackerDrag {
public:
    using CHyperTrackerDrag::CHyperTrackerDrag;
    CWnd* view = nullptr;
    int ticks = 0;
    BOOL OnTrackMessage(CWnd* wnd, const MSG& msg) override
    {
        const BOOL taken = CHyperTrackerDrag::OnTrackMessage(wnd, msg);
        if (taken && ++ticks == 3)
            CUiTestDriver::PostMouse(*view, CUiTestDriver::Mouse::LeftUp, CPoint(152, 152));
        return taken;
    }
};
} // namespace

TEST(HyperTrackerDrag, AMouseBeyondTheEdgeScrollsTheViewAndTheFixedSidesStayWithTheForm)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    auto* view = new CFormViewDouble; // deleted with its window
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 300, 200), &parent, 1));
    view->SetScrollSizes(MM_TEXT, CSize(1000, 1000), CSize(100, 100), CSize(10, 10));
    CHyperOb* object = AddObject(*view, CRect(100, 100, 150, 150));
    CHyperTracker geometry;
    geometry.m_pOwner = object;
    geometry.m_rect = CRect(100, 100, 150, 150);
    geometry.m_nStyle = CRectTracker::resizeOutside;
    geometry.m_nHandleSize = 7;
    CTickingTracker tracker(geometry);
    tracker.view = view;
    // Below the view, in the middle across: only the vertical bar moves.
    CRect client;
    view->GetClientRect(&client);
    CPoint below(150, client.bottom + 5);
    view->ClientToScreen(&below);
    SetCursorPos(below.x, below.y);
    EXPECT_TRUE(tracker.Track(view, 152, 152)); // the bottom-right handle
    const int scrolled = view->GetScrollPos(SB_VERT);
    // A line a tick (a tick may come before the button's release is read).
    EXPECT_GE(scrolled, 30);
    EXPECT_EQ(scrolled % 10, 0);
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), 0);
    // The top and left stay where the form has them; the dragged corner with
    // the mouse, released in the scrolled form.
    EXPECT_EQ(geometry.m_rect, CRect(100, 100, 150, 150 + scrolled));
    EXPECT_TRUE(view->GetTimerIds().empty());
    parent.DestroyWindow();
}

TEST(HyperTracker, AnglesShowInBracesWithTheirSign)
{
    struct Case {
        double angle;
        const char* tip;
    };
    const Case cases[] = {{90, "{ +90.00° }"}, {0, "{  0.00° }"}, {-45.5, "{ -45.50° }"}, {180, "{ +180.00° }"}};
    for (const Case& c : cases)
        EXPECT_EQ(CHyperTracker::FormatAngleTip(c.angle), CString(c.tip)) << c.angle;
}

TEST(HyperTracker, HandlesShowAsTheZoomLetsThemAndRoundTheGroup)
{
    CFormViewDouble view;
    CHyperOb* object = AddObject(view, CRect(10, 10, 30, 20)); // 20 x 10 on the form
    CHyperTracker* tracker = object->GetGeometry();
    EXPECT_EQ(tracker->m_nHandleSize, 7);
    EXPECT_EQ(tracker->m_sizeMin, CSize(10, 10));
    struct Case {
        int zoom;
        UINT mask;
    };
    // At 200 % the 40 screen pixels hold the top and bottom middles (40 - 21 >= 5).
    for (const Case& c : {Case{100, 0x0F}, Case{200, 0x5F}, Case{50, 0x0F}, Case{400, 0xFF}}) {
        view.SetZoomValue(c.zoom);
        EXPECT_EQ(tracker->GetVisibleHandleMask(), c.mask) << c.zoom;
    }
    // Outside zoom 100 the handles sit just outside on the screen, the side
    // ones halfway along.
    view.SetZoomValue(200);
    CRect handle;
    tracker->GetHandleRect(CRectTracker::hitTopLeft, &handle, FALSE);
    EXPECT_EQ(handle, CRect(3, 3, 10, 10));
    tracker->GetHandleRect(CRectTracker::hitTop, &handle, FALSE);
    EXPECT_EQ(handle, CRect(16, 3, 23, 10));
    CRect outer;
    tracker->GetTrueRect(&outer); // (7 + 1) x 100 / 200 around it
    EXPECT_EQ(outer, CRect(6, 6, 34, 24));
    EXPECT_EQ(tracker->HitTest(17, 7), CRectTracker::hitTop);
    EXPECT_EQ(tracker->HitTest(20, 15), CRectTracker::hitMiddle);
    EXPECT_EQ(tracker->HitTest(40, 15), CRectTracker::hitNothing);

    // The group's holder shows the corners only.
    object->m_nGroupId = 0;
    object->m_pGroupInfo = object->CreateGroupInfo();
    EXPECT_EQ(tracker->GetVisibleHandleMask(), 0x0Fu);
    view.SetZoomValue(100);

    // A straight line outside any group: the handles of its two ends.
    auto* line = new CLineStub;
    AddObject(view, CRect(50, 50, 150, 100), line);
    for (const Case& c : {Case{0, 0x05}, Case{2, 0x0A}, Case{6, 0xA0}, Case{8, 0x50}, Case{24, 0xFF}}) {
        line->m_nDirection = c.zoom;
        EXPECT_EQ(line->GetGeometry()->GetHandleMask(), c.mask) << c.zoom;
    }
}

TEST(HyperTracker, GridSnapsTheDraggedSidesOrTheCentre)
{
    CFormViewDouble view;
    view.m_nSnapStepX = view.m_nSnapStepY = 10;
    CHyperOb* object = AddObject(view, CRect(0, 0, 30, 20));
    object->m_strObjectCode = "Rect1";
    CHyperTracker* tracker = object->GetGeometry();
    // Three steps wide: the centre goes half a step off the grid, the edges on it;
    // two steps high: the centre on a grid line.
    CRect r(7, 7, 37, 27);
    tracker->SnapCenterToGrid(&r);
    EXPECT_EQ(r, CRect(10, 10, 40, 30));
    r = CRect(13, 24, 43, 44);
    tracker->SnapCenterToGrid(&r);
    EXPECT_EQ(r, CRect(10, 20, 40, 40));

    // A move snaps the corner and keeps the size the object had.
    tracker->m_rectSaved = CRect(0, 0, 30, 20);
    r = CRect(13, 17, 46, 40);
    tracker->SnapRectToGrid(CRectTracker::hitMiddle, &r);
    EXPECT_EQ(r, CRect(10, 20, 40, 40));
    // A resize snaps the dragged sides only, and not a side at the minimum.
    r = CRect(3, 3, 44, 36);
    tracker->SnapRectToGrid(CRectTracker::hitBottomRight, &r);
    EXPECT_EQ(r, CRect(3, 3, 40, 40));
    r = CRect(3, 3, 13, 36);
    tracker->SnapRectToGrid(CRectTracker::hitRight, &r);
    EXPECT_EQ(r, CRect(3, 3, 13, 36));
    r = CRect(3, 3, 44, 36);
    tracker->SnapRectToGrid(CRectTracker::hitTopLeft, &r);
    EXPECT_EQ(r, CRect(0, 0, 44, 36));
    // An object being drawn (no code yet) has its corner snapped too.
    object->m_strObjectCode.Empty();
    r = CRect(3, 3, 44, 36);
    tracker->SnapRectToGrid(CRectTracker::hitBottomRight, &r);
    EXPECT_EQ(r, CRect(0, 0, 40, 40));
}

TEST(HyperTracker, ShiftPutsALineEndOnTheNearestOfEightDirections)
{
    CFormViewDouble view;
    auto* line = new CLineStub;
    line->m_nDirection = 0;
    AddObject(view, CRect(0, 0, 100, 100), line);
    CHyperTracker* tracker = line->GetGeometry();
    tracker->m_rectSaved = CRect(0, 0, 100, 100);
    HeldKeys shift(FSHIFT);
    struct Case {
        CRect dragged; // the bottom-right end dragged, the top-left one fixed
        CRect placed;
    };
    const Case cases[] = {
        {CRect(0, 0, 87, 50), CRect(0, 0, 87, 87)},   // 30 degrees: the diagonal, x kept
        {CRect(0, 0, 94, 34), CRect(0, 0, 94, 0)},    // 20 degrees: the horizontal
        {CRect(0, 0, 30, 90), CRect(0, 0, 0, 90)},    // nearly down: the vertical
        {CRect(0, 0, 50, 87), CRect(0, 0, 87, 87)},   // 60 degrees: the diagonal, y kept
    };
    for (const Case& c : cases) {
        CRect r = c.dragged;
        tracker->AdjustRect(CRectTracker::hitBottomRight, &r);
        EXPECT_EQ(r, c.placed) << c.dragged.right << "," << c.dragged.bottom;
    }
}

namespace {
class COutlineTracker : public CHyperTracker {
public:
    using CHyperTrackerBase::InvertOutline;
};
} // namespace

TEST(HyperTracker, DragFeedbackInvertsABandAlongEachOutlineAndASecondPassErasesIt)
{
    const std::vector<POINT> outline{{10, 10}, {50, 10}, {50, 30}, {10, 30}, {10, 10}, {-999, -999},
                                     {70, 10}, {90, 30}};
    auto changed = [](const CUiTestDriver::Picture& picture, int x, int y) {
        return picture.Pixel(x, y) != RGB(255, 255, 255) || picture.Pixel(x + 1, y) != RGB(255, 255, 255);
    };
    const CUiTestDriver::Picture once = CUiTestDriver::Drawn(CSize(100, 40), RGB(255, 255, 255), [&](CDC& dc) {
        COutlineTracker::InvertOutline(&dc, outline);
    });
    EXPECT_TRUE(changed(once, 30, 10));  // on the first outline's top
    EXPECT_TRUE(changed(once, 80, 20));  // on the second one's line
    EXPECT_FALSE(changed(once, 30, 20)); // inside: untouched
    EXPECT_FALSE(changed(once, 60, 30)); // between the two: no closing line
    const CUiTestDriver::Picture twice = CUiTestDriver::Drawn(CSize(100, 40), RGB(255, 255, 255), [&](CDC& dc) {
        COutlineTracker::InvertOutline(&dc, outline);
        COutlineTracker::InvertOutline(&dc, outline);
    });
    for (COLORREF pixel : twice.pixels)
        ASSERT_EQ(pixel, RGB(255, 255, 255));
}
