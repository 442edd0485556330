// The geometry record of form objects: handles at any zoom, grid snapping,
// Shift constraints and the inverted outline of drag feedback (the drags
// themselves: tests/forms/views/TrackerDragTest.cpp).
#include "forms/kit/HyperTracker.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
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

// Holds modifier keys for the scope, as the user holds them during a drag.
struct HeldKeys {
    explicit HeldKeys(BYTE keys) { AfxSetHeldModifierKeys(keys); }
    ~HeldKeys() { AfxSetHeldModifierKeys(0); }
};

} // namespace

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
