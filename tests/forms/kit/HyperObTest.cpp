// The positioned form object: a new object's geometry and bindings, the
// default contour and its rotation, moving with a group, hit testing (the
// group's rectangle, a rotated outline, handles at run time), selection
// styles and the outline of a multiple selection, the frame rectangle on a
// centre-snapping view, the shown state, colours and fonts.

#include "forms/kit/FormContent.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/HyperSettings.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/core/WinDefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A form content showing one tab page.
class CShownPageContent : public CFormContent {
public:
    BOOL IsTabPageShown(UINT id, int pageId) const override { return id == shownTab && pageId == shownPage; }
    UINT shownTab = 0;
    int shownPage = 0;
};

// The tests' site double, counting the notifications objects send it and
// showing one tab page.
class CTestRunView : public vtest::CFormSiteDouble {
public:
    CTestRunView() { ShowContent(m_pages); }
    void OnObjectEvent(Event event, CHyperBaseOb* object) override
    {
        switch (event) {
        case kSelected:
            ++selected;
            break;
        case kDeselected:
            ++deselected;
            break;
        case kMoved:
            ++moved;
            break;
        case kResized:
            ++resized;
            break;
        case kChanged:
            ++changed;
            break;
        case kModified:
            ++modifiedCalls;
            break;
        case kUpdateBegun:
            updating = TRUE;
            break;
        case kUpdateEnded:
            updating = FALSE;
            break;
        default:
            break;
        }
        CFormSiteDouble::OnObjectEvent(event, object);
    }
    // Between an object's update notices.
    BOOL IsUpdating() const { return updating; }

    BOOL updating = FALSE;
    std::shared_ptr<CShownPageContent> m_pages = std::make_shared<CShownPageContent>();
    UINT& shownTab = m_pages->shownTab;
    int& shownPage = m_pages->shownPage;
    int selected = 0, deselected = 0, moved = 0, resized = 0, changed = 0, modifiedCalls = 0;
};

// An object that may be rotated (as arcs, borders and circles are).
class CRotatableOb : public CHyperOb {
public:
    BOOL CanRotate() override { return TRUE; }
};

// A straight line's answers, as far as the object base reads them.
class CStraightOb : public CRotatableOb {
public:
    int GetLineDirection() override { return 0; }
};

std::unique_ptr<CHyperOb> Placed(CTestRunView& view, const CRect& r, CHyperOb* ob = nullptr)
{
    std::unique_ptr<CHyperOb> object(ob ? ob : new CHyperOb);
    object->AttachToView(&view, &r, TRUE);
    object->RecalcBounds();
    object->RecalcRect();
    return object;
}

// Turns an object placed at `r` by `angle` and rebuilds its geometry.
void Turn(CHyperOb& ob, double angle)
{
    ob.SetRotation(angle);
    ob.RecalcRect();
}

TEST(HyperObTest, NewObjectSitsAtTheOriginWithHandlesOf7AndMinimum10)
{
    CTestRunView view;
    CHyperOb ob;
    ob.AttachToView(&view, nullptr, TRUE);
    CHyperTracker* geo = ob.GetGeometry();
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(CRect(geo->m_rect), CRect(0, 0, 50, 50));
    EXPECT_EQ(CRect(geo->m_rectReference), CRect(0, 0, 50, 50));
    EXPECT_EQ(geo->m_nHandleSize, 7);
    EXPECT_EQ(geo->m_sizeMin.cx, 10);
    EXPECT_EQ(geo->m_sizeMin.cy, 10);
    EXPECT_EQ(geo->m_nStyle, 0u);
    EXPECT_EQ(geo->m_pOwner, &ob);
    EXPECT_EQ(ob.GetSite(), &view);
    EXPECT_EQ(ob.GetContourCount(), 5);

    // Bindings: scripts for the events, the constant 1 for Enable and
    // Visible; the mouse procedures take the argument list after their name.
    EXPECT_EQ(ob.m_bvClick.GetKind(), CBoundValue::kScript);
    EXPECT_TRUE(ob.m_bvClick.IsEmpty());
    EXPECT_EQ(ob.m_bvClick.GetSignatureFlag(), 0);
    EXPECT_TRUE(ob.m_bvEnable.IsConstant());
    EXPECT_EQ(CString(ob.m_bvVisible.GetValueText()), CString("1"));
    EXPECT_EQ(ob.m_bvMouseDown.GetKind(), CBoundValue::kScript);
    EXPECT_EQ(CString(ob.m_bvMouseDown.GetArgumentListMember()), CString("*"));
    EXPECT_EQ(ob.m_nGroupId, -1);
    EXPECT_TRUE(ob.IsTransparent());
}

TEST(HyperObTest, DefaultContourIsTheOutlineAboutTheCentre)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(10, 20, 111, 71));
    const std::vector<POINT> expected = {{-50, -25}, {50, -25}, {50, 25}, {-50, 25}, {-50, -25}};
    ASSERT_EQ(ob->GetContourCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ob->GetContour()[i].x, expected[i].x) << i;
        EXPECT_EQ(ob->GetContour()[i].y, expected[i].y) << i;
    }
}

TEST(HyperObTest, RotatePointsTurnsClockwiseWithOneWrapOfTheAngle)
{
    struct Case {
        double angle;
        POINT expected;
    };
    // (10, 0) relative to (100, 100).
    const Case cases[] = {
        {90, {100, 110}}, {0, {110, 100}}, {180, {90, 100}}, {270, {100, 90}}, // 270 is -90
        {540, {90, 100}},                                                     // 540 is 180
        {600, {110, 100}},                                                    // 600 is still outside: 0
        {-90, {100, 90}},
    };
    for (const Case& c : cases) {
        const POINT in{10, 0};
        POINT out{};
        RotatePoints(&in, &out, 1, c.angle, 100, 100);
        EXPECT_EQ(out.x, c.expected.x) << c.angle;
        EXPECT_EQ(out.y, c.expected.y) << c.angle;
    }
    // In place, the points are absolute.
    POINT p{110, 100};
    RotatePoints(&p, &p, 1, 90, 100, 100);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 110);
}

TEST(HyperObTest, SetPositionMovesTheGroupRectangleAndTellsTheView)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(10, 10, 60, 40));
    ob->m_strObjectCode = "Rect1";
    ob->m_nGroupId = 0;
    ob->m_pGroupInfo = ob->CreateGroupInfo();
    ob->m_pGroupInfo->m_rect = CRect(0, 0, 200, 100);

    const CRect moved(15, 7, 65, 37);
    ob->SetPosition(&moved);
    EXPECT_EQ(CRect(ob->m_pGroupInfo->m_rect), CRect(5, -3, 205, 97));
    EXPECT_EQ(ob->GetDrawRect(), moved);
    EXPECT_EQ(view.moved, 1);
    EXPECT_EQ(view.resized, 0);

    const CRect wider(15, 7, 95, 37);
    ob->SetPosition(&wider);
    EXPECT_EQ(view.moved, 1);
    EXPECT_EQ(view.resized, 1);
    EXPECT_EQ(ob->m_nWidth, 80);
    EXPECT_EQ(ob->m_nHeight, 30);

    // Sides are kept within what the archive's 16 bits hold.
    const CRect huge(-40000, 0, 40000, 10);
    ob->SetPosition(&huge);
    EXPECT_EQ(ob->GetDrawRect(), CRect(-32768, 0, 32767, 10));
}

TEST(HyperObTest, RotatedObjectFollowsMovesAndItsBoundingBox)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(0, 0, 100, 40), new CRotatableOb);
    Turn(*ob, 90);
    EXPECT_TRUE(ob->IsRotated());
    EXPECT_FALSE(ob->NeedsPlainDraw());
    // Turned about (50, 20): 40 wide, 100 high (each point plus 0.5 truncated toward 0).
    EXPECT_EQ(ob->GetDrawRect(), CRect(30, -29, 70, 70));

    // A move by (5, -3) moves the reference rectangle and keeps the angle.
    CRect r = ob->GetDrawRect();
    r.OffsetRect(5, -3);
    ob->SetPosition(&r);
    EXPECT_EQ(CRect(ob->GetGeometry()->m_rectReference), CRect(5, -3, 105, 37));
    EXPECT_EQ(ob->GetGeometry()->m_dAngle, 90.0);
    ob->RecalcRect();
    EXPECT_EQ(ob->GetDrawRect(), CRect(35, -32, 75, 67));

    // Plain objects and lines are never rotated, whatever the angle.
    auto plain = Placed(view, CRect(0, 0, 100, 40));
    Turn(*plain, 30);
    EXPECT_FALSE(plain->IsRotated());
    EXPECT_EQ(plain->GetDrawRect(), CRect(0, 0, 100, 40));
    CStraightOb line;
    line.AttachToView(&view, nullptr, TRUE);
    line.SetRotation(30);
    EXPECT_FALSE(line.IsRotated());
    EXPECT_TRUE(line.IsStraightLine());
}

TEST(HyperObTest, RotatedRectangleIsMissedInItsBoxCorners)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(0, 0, 100, 100), new CRotatableOb);
    Turn(*ob, 45);
    const CRect box = ob->GetDrawRect();
    EXPECT_EQ(ob->HitTest(50, 50), 8);
    EXPECT_EQ(ob->HitTest(box.left + 2, box.top + 2), -1);
    EXPECT_EQ(ob->HitTest(box.right - 3, box.bottom - 3), -1);
    // Inside the turned square near the box's top middle.
    EXPECT_EQ(ob->HitTest(50, box.top + 10), 8);
    EXPECT_EQ(ob->HitTest(box.right + 5, 50), -1);

    // Selected in the designer: a turned object is not resized by its
    // handles, except to turn it in free-rotate mode.
    view.m_bDesignMode = TRUE;
    view.m_bCanUseHandles = TRUE;
    ob->Select(TRUE);
    CRect handle;
    ob->GetGeometry()->GetHandleRect(CRectTracker::hitBottomRight, &handle, FALSE);
    const CPoint onHandle = handle.CenterPoint();
    EXPECT_EQ(ob->HitTest(onHandle.x, onHandle.y), -1);
    view.m_bFreeRotateMode = TRUE;
    EXPECT_EQ(ob->HitTest(onHandle.x, onHandle.y), CRectTracker::hitBottomRight);
    // Unturned, the same handle resizes.
    view.m_bFreeRotateMode = FALSE;
    Turn(*ob, 0);
    ob->GetGeometry()->GetHandleRect(CRectTracker::hitBottomRight, &handle, FALSE);
    EXPECT_EQ(ob->HitTest(handle.CenterPoint().x, handle.CenterPoint().y), CRectTracker::hitBottomRight);
}

TEST(HyperObTest, GroupedObjectIsHitInTheGroupsRectangle)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(10, 10, 40, 40));
    ob->m_nGroupId = 0;
    ob->m_pGroupInfo = ob->CreateGroupInfo();
    ob->m_pGroupInfo->m_rect = CRect(0, 0, 200, 100);
    EXPECT_EQ(ob->HitTest(150, 80), 8);
    EXPECT_EQ(ob->HitTest(20, 20), 8);
    EXPECT_EQ(ob->HitTest(250, 80), -1);
    delete ob->m_pGroupInfo;
    ob->m_pGroupInfo = nullptr;
    EXPECT_EQ(ob->HitTest(150, 80), -1);
}

TEST(HyperObTest, HandleHitCountsAsInsideAtRunTime)
{
    CTestRunView view;
    view.m_bCanUseHandles = TRUE;
    auto ob = Placed(view, CRect(20, 20, 120, 70));
    ob->Select(TRUE);
    CRect handle;
    ob->GetGeometry()->GetHandleRect(2, &handle, FALSE);
    const CPoint onHandle = handle.CenterPoint();

    view.m_bDesignMode = TRUE;
    EXPECT_EQ(ob->HitTest(onHandle.x, onHandle.y), 2);
    view.m_bDesignMode = FALSE;
    EXPECT_EQ(ob->HitTest(onHandle.x, onHandle.y), 8);
    // A view that uses no handles (the run view's own answer) misses it.
    view.m_bCanUseHandles = FALSE;
    EXPECT_EQ(ob->HitTest(onHandle.x, onHandle.y), -1);
    EXPECT_EQ(ob->HitTest(70, 45), 8);
    // No resizing while the view snaps centres.
    view.m_bCanUseHandles = TRUE;
    view.m_bDesignMode = TRUE;
    view.m_bCenterSnap = TRUE;
    EXPECT_EQ(ob->HitTest(onHandle.x, onHandle.y), -1);
}

TEST(HyperObTest, SelectionStylesAndNotifications)
{
    CTestRunView view;
    view.m_bDesignMode = TRUE;
    auto ob = Placed(view, CRect(0, 0, 30, 30));
    ob->Select(TRUE);
    EXPECT_EQ(ob->GetGeometry()->m_nStyle, 16u);
    EXPECT_EQ(ob->m_bSelectionChanged, 1);
    EXPECT_EQ(view.selected, 1);
    ob->Select(FALSE);
    EXPECT_EQ(ob->GetGeometry()->m_nStyle, 144u);
    EXPECT_EQ(view.selected, 1); // already selected: no new notification
    ob->Deselect(TRUE);
    EXPECT_EQ(ob->GetGeometry()->m_nStyle, 0u);
    EXPECT_EQ(view.deselected, 1);
    ob->Deselect(TRUE);
    EXPECT_EQ(view.deselected, 1);
    EXPECT_EQ(ob->m_rcPrevious, CRect(0, 0, 30, 30));
}

TEST(HyperObTest, OutlineOfThreeSelectedObjects)
{
    CTestRunView view;
    view.m_bDesignMode = TRUE;
    auto a = Placed(view, CRect(0, 0, 40, 20));
    auto b = Placed(view, CRect(100, 0, 120, 20));
    auto c = Placed(view, CRect(0, 100, 40, 140), new CRotatableOb);
    Turn(*c, 30);
    for (CHyperOb* o : {a.get(), b.get(), c.get()})
        view.m_selection.Add(o);
    a->GetGeometry()->m_rectLast = a->GetDrawRect();

    std::vector<POINT> points;
    ASSERT_EQ(a->GetOutline(points), 18);
    for (int i : {5, 11, 17}) {
        EXPECT_EQ(points[i].x, -999) << i;
        EXPECT_EQ(points[i].y, -999) << i;
    }
    // The second object's outline sits at its offset from the first's rectangle:
    // (100 - 0 - (40 - 20 + 1) / 2, 0).
    EXPECT_EQ(points[6].x, -10 + 90);
    EXPECT_EQ(points[6].y, -10);
    // Its own outline, asked for alone, is its contour.
    ASSERT_EQ(a->GetOutline(points, TRUE), 5);
    EXPECT_EQ(points[0].x, -20);
    EXPECT_EQ(points[0].y, -10);
}

TEST(HyperObTest, FrameRectangleOnACentreSnappingView)
{
    CTestRunView view;
    view.SetGridSteps(10, 10);
    auto ob = Placed(view, CRect(35, 47, 80, 90));
    CRect frame;
    ob->GetFrameRect(&frame, FALSE);
    EXPECT_EQ(frame, CRect(35, 47, 80, 90));
    view.m_bCenterSnap = TRUE;
    ob->GetFrameRect(&frame, FALSE);
    EXPECT_EQ(frame, CRect(4, 5, 5, 6));

    auto line = Placed(view, CRect(35, 47, 80, 90), new CStraightOb);
    line->GetFrameRect(&frame, FALSE);
    EXPECT_TRUE(frame.IsRectNull());
    view.m_selection.Add(line.get());
    line->GetFrameRect(&frame, FALSE);
    EXPECT_EQ(frame, CRect(4, 5, 5, 6));
}

TEST(HyperObTest, GroupRecordOfASelectedMemberInDesignMode)
{
    CTestRunView view;
    auto holder = Placed(view, CRect(0, 0, 10, 10));
    auto member = Placed(view, CRect(20, 0, 30, 10));
    holder->m_nGroupId = member->m_nGroupId = 0;
    holder->m_pGroupInfo = holder->CreateGroupInfo();
    view.m_selection.Add(member.get());
    view.m_selection.Add(holder.get());
    member->Select(TRUE);
    EXPECT_EQ(member->GetGroupInfo(), nullptr); // not designing
    view.m_bDesignMode = TRUE;
    EXPECT_EQ(member->GetGroupInfo(), holder->m_pGroupInfo);
    member->Deselect(FALSE);
    EXPECT_EQ(member->GetGroupInfo(), nullptr);
}

TEST(HyperObTest, ShownLockedAndSnapping)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(0, 0, 10, 10));
    EXPECT_TRUE(ob->IsShown());
    ob->m_bvVisible.SetValue(CBoundValue::kConstant, "0");
    EXPECT_FALSE(ob->IsShown());
    EXPECT_TRUE(ob->IsLocked());
    view.m_bDesignMode = TRUE;
    EXPECT_TRUE(ob->IsShown());
    EXPECT_FALSE(ob->IsLocked());
    ob->m_bLocked = 1;
    EXPECT_TRUE(ob->IsLocked());
    EXPECT_FALSE(ob->IsEditable());

    ob->m_nTabCtrlId = 7;
    ob->m_nTabPage = 2;
    EXPECT_FALSE(ob->IsShown());
    view.shownTab = 7;
    view.shownPage = 2;
    EXPECT_TRUE(ob->IsShown());

    ob->m_bvEnable.SetValue(CBoundValue::kConstant, "0");
    EXPECT_FALSE(ob->IsEnabledAndShown());

    // Line ends snap only in the snap-points mode, to ungrouped objects,
    // without a multiple selection; always without a view.
    EXPECT_FALSE(ob->CanSnapPoints());
    view.m_bSnapPointsMode = TRUE;
    EXPECT_TRUE(ob->CanSnapPoints());
    view.m_selection.Add(ob.get());
    EXPECT_FALSE(ob->CanSnapPoints());
    CHyperOb alone;
    EXPECT_TRUE(alone.CanSnapPoints());
}

TEST(HyperObTest, DefaultColoursAndFonts)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(0, 0, 10, 10));
    COLORREF colour = 0;
    EXPECT_TRUE(ob->GetForeColor(&colour));
    EXPECT_EQ(colour, GetSysColor(COLOR_BTNTEXT));
    EXPECT_TRUE(ob->GetBackColor(&colour));
    EXPECT_EQ(colour, ob->GetFormBackColor());
    EXPECT_TRUE(ob->GetBackColor(nullptr));
    ob->SetBackColor(0x123456);
    ob->GetBackColor(&colour);
    EXPECT_EQ(colour, 0x123456u);
    EXPECT_FALSE(ob->IsTransparent());

    // Height 0: the kit's default font.
    LOGFONT lf{};
    EXPECT_TRUE(ob->GetLogFont(&lf, TRUE));
    EXPECT_EQ(lf, CHyperOb::KitDefaultLogFont());
    LOGFONT own{};
    own.lfHeight = -20;
    ob->SetFontObject(own);
    ob->GetLogFont(&lf, TRUE);
    EXPECT_EQ(lf.lfHeight, -20);
}

TEST(HyperObTest, TextHitNeedsAReadableFontBelow100Percent)
{
    CTestRunView view;
    view.m_bTextEditMode = TRUE;
    auto ob = Placed(view, CRect(0, 0, 100, 40));
    ob->m_rcText = CRect(10, 10, 90, 30);
    EXPECT_TRUE(ob->HitTestInside(20, 20, 0));
    EXPECT_FALSE(ob->HitTestInside(5, 5, 0));

    LOGFONT small{};
    small.lfHeight = -10; // needs 90 %
    ob->SetFontObject(small);
    view.SetZoomValue(80);
    EXPECT_FALSE(ob->HitTestInside(20, 20, 0));
    view.SetZoomValue(90);
    EXPECT_TRUE(ob->HitTestInside(20, 20, 0));

    // A height of 0 is measured as the kit's default font, never divided by.
    ob->SetFontObject(LOGFONT{});
    const LONG height = std::abs(CHyperOb::KitDefaultLogFont().lfHeight);
    ASSERT_GT(height, 0);
    view.SetZoomValue(static_cast<int>(900 / height));
    EXPECT_TRUE(ob->HitTestInside(20, 20, 0));
    view.SetZoomValue(static_cast<int>(900 / height) - 1);
    EXPECT_FALSE(ob->HitTestInside(20, 20, 0));
    view.m_bTextEditMode = FALSE;
    view.SetZoomValue(100);
    EXPECT_FALSE(ob->HitTestInside(20, 20, 0));
}

TEST(HyperObTest, UpdateRecomputesTheGeometryAndTellsTheView)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(0, 0, 100, 40), new CRotatableOb);
    ob->SetRotation(90);
    ob->OnUpdate(TRUE, TRUE);
    EXPECT_EQ(ob->GetDrawRect(), CRect(30, -29, 70, 70));
    EXPECT_EQ(ob->m_rcPrevious, CRect(30, -29, 70, 70));
    EXPECT_EQ(view.changed, 1);
    EXPECT_EQ(view.modifiedCalls, 1);
    EXPECT_FALSE(view.IsUpdating());
    ob->Refresh(FALSE);
    EXPECT_EQ(view.changed, 2);
    EXPECT_EQ(view.modifiedCalls, 1);
}

} // namespace
