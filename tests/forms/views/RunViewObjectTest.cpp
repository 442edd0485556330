// The positioned form object in the run view: the cursor over it, direct
// painting, painting plain and rotated objects on the view's zoomed DC, and
// the places invalidated and painted at once in a zoomed or scrolled form.

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperRunView.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/core/WinDefs.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The tests' view double, counting the notifications objects send it.
class CTestRunView : public vtest::CFormViewDouble {
public:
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

    std::vector<CRect> drawnClips;
    BOOL forwardDraws = FALSE;
    int selected = 0, deselected = 0, moved = 0, resized = 0, changed = 0, modifiedCalls = 0;
};

// An object that may be rotated (as arcs, borders and circles are).
class CRotatableOb : public CHyperOb {
public:
    BOOL CanRotate() override { return TRUE; }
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
