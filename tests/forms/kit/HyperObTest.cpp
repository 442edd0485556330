// The positioned form object: a new object's geometry and bindings, the
// default contour and its rotation, moving with a group, hit testing (the
// group's rectangle, a rotated outline, handles at run time), selection
// styles and the outline of a multiple selection, the frame rectangle on a
// centre-snapping view, the shown state, colours and fonts, painting plain
// and rotated objects on the view's zoomed DC, and the places invalidated
// and painted at once in a zoomed or scrolled form.

#include "forms/kit/FormContent.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperRunView.h"
#include "forms/script/HyperSettings.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/core/WinDefs.h"
#include "platform/ui/WindowSupport.h"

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

// The tests' view double, counting the notifications objects send it and
// showing one tab page.
class CTestRunView : public vtest::CFormViewDouble {
public:
    CTestRunView() { ShowContent(m_pages); }
    void OnObjectSelected(CHyperOb*) override { ++selected; }
    void OnObjectDeselected(CHyperOb*) override { ++deselected; }
    void OnObjectMoved(CHyperOb*) override { ++moved; }
    void OnObjectResized(CHyperOb*) override { ++resized; }
    void OnObjectChanged(CHyperBaseOb*) override { ++changed; }
    void SetDocModified(BOOL modified) override { modifiedCalls += modified ? 1 : 0; }
    void DrawRunObjects(CDC* dc, RECT clip) override
    {
        drawnClips.push_back(clip);
        if (forwardDraws)
            CFormViewDouble::DrawRunObjects(dc, clip);
    }

    std::shared_ptr<CShownPageContent> m_pages = std::make_shared<CShownPageContent>();
    std::vector<CRect> drawnClips;
    BOOL forwardDraws = FALSE;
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

// Counts its drawing; its text rectangle is set while it draws.
class CCountingOb : public CHyperOb {
public:
    void Draw(CDC* dc) override
    {
        (void)dc;
        ++draws;
        m_rcText = CRect(1, 1, 5, 5);
    }
    int draws = 0;
};

// The cursor id the window reports after showing `cursorId`.
int GetWindowCursorFor(int cursorId, CWnd& wnd)
{
    SetWindowCursor(&wnd, cursorId);
    return GetWindowCursor(&wnd);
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
    EXPECT_EQ(RunViewOf(&ob), &view);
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

TEST(HyperObTest, CursorOverTheObject)
{
    vtest::CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    vtest::CFormViewDouble& view = windowed.View();
    auto* ob = new CRotatableOb; // the view owns it
    const CRect place(20, 20, 120, 70);
    view.AddObject(ob, &place, FALSE, TRUE);
    ob->RecalcRect();

    // Free rotation: one cursor on a handle, another over the rest.
    view.m_bFreeRotateMode = TRUE;
    view.m_bDesignMode = TRUE;
    EXPECT_TRUE(ob->HitTestRun(70, 45, HTCLIENT));
    EXPECT_EQ(GetWindowCursor(&view), CHyperOb::kCursorRotate);
    ob->Select(TRUE);
    CRect handle;
    ob->GetGeometry()->GetHandleRect(2, &handle, FALSE);
    EXPECT_TRUE(ob->HitTestRun(handle.CenterPoint().x, handle.CenterPoint().y, HTCLIENT));
    EXPECT_EQ(GetWindowCursor(&view), CHyperOb::kCursorRotateHandle);
    view.m_bFreeRotateMode = FALSE;

    // Over the text while texts are edited: the text cursor.
    view.m_bTextEditMode = TRUE;
    ob->m_rcText = CRect(30, 30, 60, 40);
    EXPECT_TRUE(ob->HitTestRun(40, 35, HTCLIENT));
    EXPECT_EQ(GetWindowCursor(&view), CHyperOb::kCursorText);
    view.m_bTextEditMode = FALSE;

    // A rotated body has its own move cursor; nothing hit: the arrow.
    Turn(*ob, 30);
    EXPECT_TRUE(ob->HitTestRun(70, 45, HTCLIENT));
    EXPECT_EQ(GetWindowCursor(&view), GetWindowCursorFor(CHyperOb::kCursorRotatedBody, view));
    EXPECT_FALSE(ob->HitTestRun(300, 250, HTCLIENT));
    EXPECT_EQ(GetWindowCursor(&view), IDC_ARROW);
}

TEST(HyperObTest, DirectPaintingRedrawsTheOldAndNewPlacesAtOnce)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(0, 0, 50, 50));
    ob->StorePosition();
    const CRect moved(100, 100, 150, 150);
    ob->SetPosition(&moved);
    ob->OnUpdate(TRUE, FALSE);
    EXPECT_TRUE(view.drawnClips.empty()); // no direct painting: invalidated only

    view.SetDirectPaint(TRUE);
    ob->StorePosition();
    const CRect back(0, 0, 50, 50);
    ob->SetPosition(&back);
    ob->OnUpdate(TRUE, FALSE);
    ASSERT_EQ(view.drawnClips.size(), 1u);
    EXPECT_EQ(view.drawnClips[0], CRect(-3, -3, 153, 153));
    EXPECT_FALSE(view.IsUpdating());
}

// A memory DC on a white square colour bitmap.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    explicit Canvas(int side = 100)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(side, side, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, side, side, WHITENESS);
    }
    ~Canvas() { dc.SelectObject(old); }
};

TEST(HyperObTest, PaintDrawsShownObjectsAndBoxesContainedOnes)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(10, 10, 30, 30), new CCountingOb);
    auto& counting = static_cast<CCountingOb&>(*ob);
    Canvas canvas;
    ob->Paint(&canvas.dc);
    EXPECT_EQ(counting.draws, 1);
    ob->m_bvVisible.SetValue(CBoundValue::kConstant, "0");
    ob->Paint(&canvas.dc);
    EXPECT_EQ(counting.draws, 1);
    EXPECT_EQ(ob->m_rcText, CRect(1, 1, 5, 5)); // not emptied: nothing drawn

    // An object inside another stands as a box in the button-text colour.
    CHyperOb owner;
    ob->SetOwnerObject(&owner);
    ob->Paint(&canvas.dc);
    EXPECT_EQ(counting.draws, 1);
    EXPECT_EQ(canvas.dc.GetPixel(20, 20), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(canvas.dc.GetPixel(35, 20), 0xFFFFFFu);
    ob->SetOwnerObject(nullptr);
}

TEST(HyperObTest, TransparentRotatedRectanglePaintsOnlyItsOutline)
{
    CTestRunView view;
    auto ob = Placed(view, CRect(20, 20, 80, 80), new CRotatableOb);
    Turn(*ob, 45);
    ob->SetForeColor(0x000000);
    {
        Canvas canvas;
        ob->DrawRotated(&canvas.dc);
        EXPECT_EQ(canvas.dc.GetPixel(50, 50), 0xFFFFFFu); // inside: untouched
        // The left corner of the turned square, on the outline.
        const POINT left = ob->GetRotatedContour()[3];
        EXPECT_EQ(canvas.dc.GetPixel(left.x, left.y), 0x000000u);
    }
    ob->SetBackColor(0x0000FF);
    {
        Canvas canvas;
        ob->DrawRotated(&canvas.dc);
        EXPECT_EQ(canvas.dc.GetPixel(50, 50), 0x0000FFu); // opaque: filled in the back colour
        EXPECT_EQ(canvas.dc.GetPixel(21, 21), 0xFFFFFFu); // the box's corner stays
    }
}

// Fills its rectangle in its back colour, or its turned outline.
class CFilledOb : public CRotatableOb {
public:
    void Draw(CDC* dc) override
    {
        if (IsRotated()) {
            DrawRotated(dc);
            return;
        }
        const CRect r = GetDrawRect(dc);
        dc->FillSolidRect(&r, m_crBack);
    }
};

// A form object for `view` (which owns it) with the given scroll bars.
void GiveForm(CHyperRunView& view, int scrollBars)
{
    auto* form = new CHyperViewOb;
    form->m_nScrollBars = scrollBars;
    form->m_nScrollWidth = 400;
    form->m_nScrollHeight = 1000;
    view.SetFormOb(form);
}

TEST(HyperObTest, PlainAndTurnedObjectsPaintAtTheZoomOfTheViewsDc)
{
    for (int scrollBars : {0, 3}) {
        SCOPED_TRACE(scrollBars);
        CTestRunView view;
        GiveForm(view, scrollBars);
        view.SetZoomValue(200);
        auto plain = Placed(view, CRect(10, 10, 30, 30), new CFilledOb);
        plain->SetBackColor(0x0000FF);
        auto turned = Placed(view, CRect(60, 10, 100, 50), new CFilledOb);
        turned->SetBackColor(0xFF0000);
        Turn(*turned, 45);
        // The rectangle every class draws in is the form's, on any DC.
        Canvas canvas(200);
        view.OnPrepareDC(&canvas.dc);
        EXPECT_EQ(plain->GetDrawRect(&canvas.dc), CRect(10, 10, 30, 30));
        plain->Paint(&canvas.dc);
        turned->Paint(&canvas.dc);
        // Twice the size on the device, once: not zoomed again.
        canvas.dc.SetMapMode(MM_TEXT); // pixels read in device units
        EXPECT_EQ(canvas.dc.GetPixel(50, 50), 0x0000FFu);
        EXPECT_EQ(canvas.dc.GetPixel(65, 65), 0xFFFFFFu);
        EXPECT_EQ(canvas.dc.GetPixel(80, 15), 0xFFFFFFu);
        // The turned square about (80, 30), its box's corner left out.
        EXPECT_EQ(canvas.dc.GetPixel(160, 60), 0xFF0000u);
        EXPECT_EQ(canvas.dc.GetPixel(124, 24), 0xFFFFFFu);
        EXPECT_EQ(canvas.dc.GetPixel(160, 18), 0xFF0000u);
    }
}

// A view double with a window, for what needs the client area.
struct WindowedTestView {
    explicit WindowedTestView(int scrollBars, int zoom)
    {
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        view = new CTestRunView; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &parent, 1));
        GiveForm(*view, scrollBars);
        view->SetZoomValue(zoom);
        view->m_bDesignMode = TRUE; // the designer sets the scroll sizes of any form
        view->SetFormExtent(400, 1000);
        view->m_bDesignMode = FALSE;
    }
    ~WindowedTestView()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    CHyperOb* Add(const CRect& r, CHyperOb* object = nullptr)
    {
        if (!object)
            object = new CHyperOb;
        view->AddObject(object, &r, FALSE, TRUE);
        object->RecalcBounds();
        object->RecalcRect();
        return object;
    }
    CWnd parent;
    CTestRunView* view = nullptr;
};

TEST(HyperObTest, InvalidatedPlacesAreTheBoundsGrownBy3OnTheScreen)
{
    // Run mode at 100 %: the object's rectangle grown by 3.
    {
        WindowedTestView windowed(0, 100);
        CHyperOb* ob = windowed.Add(CRect(50, 50, 100, 80));
        EXPECT_EQ(ob->InvalidateSelection(nullptr), CRect(47, 47, 103, 83));
    }
    // Designing at 200 %, scrolled: the handles' margin ((7 + 1) x 100 / 200)
    // and 3 more, zoomed and shifted by the scroll position; the old place
    // also gets a handle's width on the screen.
    for (int scrollBars : {0, 3}) {
        SCOPED_TRACE(scrollBars);
        WindowedTestView windowed(scrollBars, 200);
        CTestRunView& view = *windowed.view;
        view.m_bDesignMode = TRUE;
        view.ScrollToPosition(CPoint(40, 20));
        CHyperOb* ob = windowed.Add(CRect(50, 50, 100, 80));
        ob->Select(TRUE);
        CRect bounds;
        ob->GetBoundingRect(&bounds, nullptr);
        EXPECT_GT(bounds.Width(), 50 + 2 * 4 - 1); // with the handles
        bounds.InflateRect(3, 3);
        const CRect onScreen(2 * bounds.left - 40, 2 * bounds.top - 20, 2 * bounds.right - 40, 2 * bounds.bottom - 20);
        CRect place;
        ob->InvalidateSelection(&place);
        EXPECT_EQ(place, onScreen);
        ob->StorePosition();
        const CRect moved(150, 50, 200, 80);
        ob->SetPosition(&moved);
        CRect old = onScreen;
        old.InflateRect(7, 7);
        EXPECT_EQ(ob->InvalidateOldRect(nullptr), old);
    }
}

TEST(HyperObTest, DirectPaintingOfAScrolledFormDrawsTheUnionWhereTheObjectIs)
{
    WindowedTestView windowed(3, 100);
    CTestRunView& view = *windowed.view;
    view.ScrollToPosition(CPoint(0, 200));
    auto* ob = static_cast<CCountingOb*>(windowed.Add(CRect(20, 300, 60, 340), new CCountingOb));
    ob->StorePosition();
    const CRect moved(20, 320, 60, 360);
    ob->SetPosition(&moved);
    view.forwardDraws = TRUE;
    view.SetDirectPaint(TRUE);
    ob->OnUpdate(TRUE, FALSE);
    // The old and the new places, grown by 3, in client coordinates; the
    // object meets them there and is drawn.
    ASSERT_EQ(view.drawnClips.size(), 1u);
    EXPECT_EQ(view.drawnClips[0], CRect(17, 97, 63, 163));
    EXPECT_EQ(ob->draws, 1);
    EXPECT_FALSE(view.IsUpdating());
}

} // namespace
