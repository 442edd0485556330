// The mouse work on the geometry of form objects: moves, resizes and
// rotations dragged on a windowed view, the click that places a new object,
// and the scrolling while the mouse is beyond the view's edge.
#include "forms/views/HyperTrackerDrag.h"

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
