// Drawing and printing of the design view: the grid's density and phase,
// the dotted guide lines of the margins, selection marks on top of every
// object, the reviewed pictures of a form being edited (grid dots, a guide
// line, the marks of an object behind another, the snap marker, the
// tab-order boxes), and a print to PDF that holds every object, those
// outside the window included, and no mark.

#include "forms/views/HyperView.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperOb.h"
#include "forms/objects/RectOb.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormDesignApp.h"
#include "support/forms/PrintedPages.h"
#include "support/forms/TestControlOb.h"
#include "support/formmodel/TestLine.h"

#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using vtest::CDesignViewHost;
using Mouse = CUiTestDriver::Mouse;

namespace {

const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/forms/";

BOOL IsBlue(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 80 && GetGValue(c) < 80; }
BOOL IsDark(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }

// The handles of a primary mark are filled cyan.
BOOL IsHandleFill(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) > 200 && GetBValue(c) > 200; }

int Count(const CUiTestDriver::Picture& p, const CRect& area, BOOL (*test)(COLORREF))
{
    int n = 0;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, p.height); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, p.width); ++x)
            n += test(p.Pixel(x, y)) ? 1 : 0;
    return n;
}

CRectOb* Filled(CRectOb* object, COLORREF colour, const char* text = "")
{
    object->m_crBack = colour;
    object->m_strText = text;
    return object;
}

// A rectangle that counts how often it paints.
class CCountingRectOb : public CRectOb {
public:
    int paints = 0;
    void Draw(CDC* dc) override
    {
        ++paints;
        CRectOb::Draw(dc);
    }
};

// A design view whose snap points mode a test switches on.
class CDrawView : public CHyperView {
public:
    void SetSnapPoints(BOOL on) { m_bSnapPoints = on; }
};

void Click(CWnd& view, CPoint at)
{
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, at);
    AfxPumpWaitingMessages();
}

} // namespace

// Dots closer than five pixels are not drawn; the dots follow the zoom;
// guide lines appear only for margins that are not 0.
TEST(DesignViewDraw, GridDensityAndGuideLines)
{
    CDesignViewHost host(200, 150);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetGridSteps(8, 8);
    view.SetGridFlags(kGridShown);
    const auto grid = [&](int zoom) {
        view.SetZoomValue(zoom);
        const CUiTestDriver::Picture p =
            CUiTestDriver::Drawn(CSize(200, 150), RGB(255, 255, 255), [&](CDC& dc) { view.DrawGrid(&dc); });
        view.SetZoomValue(100);
        return p;
    };
    struct Case {
        int zoom;
        int spacing; // 0: no dots
    };
    for (const Case& c : {Case{50, 0}, Case{75, 6}, Case{100, 8}, Case{200, 16}}) {
        SCOPED_TRACE(c.zoom);
        view.SetPrintMargins(CRect(0, 0, 0, 0));
        const CUiTestDriver::Picture p = grid(c.zoom);
        const int dots = Count(p, CRect(0, 0, 200, 150), IsDark);
        if (c.spacing == 0) {
            EXPECT_EQ(dots, 0);
            continue;
        }
        EXPECT_TRUE(IsDark(p.Pixel(0, 0)));
        EXPECT_TRUE(IsDark(p.Pixel(c.spacing, c.spacing)));
        EXPECT_FALSE(IsDark(p.Pixel(c.spacing - 1, c.spacing)));
        EXPECT_EQ(dots, ((199 / c.spacing) + 1) * ((149 / c.spacing) + 1));
        EXPECT_EQ(Count(p, CRect(0, 0, 200, 150), IsBlue), 0) << "no margins, no guide";
    }
    // A left margin of 10 draws a dotted blue line at x 10, and only there.
    view.SetPrintMargins(CRect(10, 0, 0, 0));
    const CUiTestDriver::Picture p = grid(100);
    EXPECT_GT(Count(p, CRect(10, 0, 11, 150), IsBlue), 40);
    EXPECT_LT(Count(p, CRect(10, 0, 11, 150), IsBlue), 150) << "dotted";
    EXPECT_EQ(Count(p, CRect(0, 0, 10, 150), IsBlue) + Count(p, CRect(11, 0, 200, 150), IsBlue), 0);
    // Hidden, the grid draws nothing.
    view.SetGridFlags(0);
    EXPECT_EQ(Count(grid(100), CRect(0, 0, 200, 150), IsDark), 0);
}

// What the screen shows of a form being edited: grid dots, the guide
// lines of the margins, the handles of a selected object that stands
// behind another (drawn over it), and the snap marker on a free snap point.
TEST(DesignViewDraw, DesignViewLooksAsReviewed)
{
    CDesignViewHost host(360, 260, new CDrawView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CDrawView>();
    view.SetGridSteps(8, 8);
    view.SetGridFlags(kGridShown | kGridSnap);
    view.SetPrintMargins(CRect(16, 16, 16, 16));
    CRectOb* back = Filled(host.AddRectangle(CRect(48, 48, 168, 128), "Back"), RGB(255, 255, 255), "Back");
    Filled(host.AddRectangle(CRect(112, 88, 232, 176), "Front"), RGB(255, 224, 160), "Front");
    auto* shape = static_cast<CTestShapeOb*>(host.Add(new CTestShapeOb, CRect(256, 40, 328, 96), "Shape"));
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), back));
    ASSERT_EQ(view.GetObjectAt(view.GetObjects().GetSize() - 1), back) << "Back stands behind the others";

    // Snap points shown, the pointer over the shape's first free snap point.
    view.SendMessage(WM_COMMAND, kCmdShowAnchors, 0);
    ASSERT_TRUE(view.IsSnapPointsOn());
    CPoint point(-1, -1);
    int ref = 0, colour = 0;
    shape->GetAnchorHolder(0)->GetSnapPoint(&point, &ref, &colour, TRUE);
    view.TrackSnapPoint(point.x + 2, point.y + 1);
    ASSERT_TRUE(view.IsSnapMarkerShown());
    view.Invalidate();
    view.UpdateWindow();

    const CUiTestDriver::Picture p = CUiTestDriver::ScreenPicture(view);
    ASSERT_FALSE(p.IsEmpty());
    // Back's bottom-right handle lies on Front and shows on top of it.
    const CRect handle(164, 124, 172, 132);
    EXPECT_GT(Count(p, handle, IsHandleFill), 8);
    // The guide at 16 from the left edge.
    EXPECT_GT(Count(p, CRect(16, 0, 17, 260), IsBlue), 30);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(view, kPictures + "design-view.png", 48, 40, &why)) << why;
}

// Tab-order mode numbers the controls of the front band in a box beside
// each; the current one's box is filled.
TEST(DesignViewDraw, TabOrderMarksLookAsReviewed)
{
    CDesignViewHost host(300, 200);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    host.AddRectangle(CRect(30, 130, 270, 180), "Shape");
    host.AddControl(CRect(40, 30, 140, 54), "Third")->m_strText = "Third";
    host.AddControl(CRect(160, 30, 260, 54), "Second")->m_strText = "Second";
    host.AddControl(CRect(40, 80, 140, 104), "First")->m_strText = "First";
    Click(view, CPoint(90, 92));
    ASSERT_EQ(view.GetCurrentObject(), host.Find("First"));
    view.SendMessage(WM_COMMAND, kCmdSetTabOrder, 0);
    ASSERT_TRUE(view.IsTabOrderMode());
    view.UpdateWindow();
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(view, kPictures + "design-view-tab-order.png", 48, 40, &why))
        << why;
    CUiTestDriver::SendKey(view, VK_ESCAPE);
    EXPECT_FALSE(view.IsTabOrderMode());
}

// Printing draws every object, those the window does not show included,
// and no selection mark; the screen skips what lies outside its clip.
TEST(DesignViewDraw, PrintingHoldsEveryObjectAndNoMark)
{
    vtest::TempDir dir;
    CDesignViewHost host(240, 160);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetPrintMargins(CRect(0, 0, 0, 0));
    CRectOb* inside = Filled(host.AddRectangle(CRect(20, 20, 140, 90), "Inside"), RGB(255, 0, 0), "Visible");
    auto* outside = static_cast<CCountingRectOb*>(host.Add(new CCountingRectOb, CRect(400, 300, 560, 380), "Outside"));
    Filled(outside, RGB(0, 0, 255), "Hidden");
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), inside));

    // On the screen the object beyond the window is never painted.
    view.Invalidate();
    view.UpdateWindow();
    ASSERT_FALSE(CUiTestDriver::ScreenPicture(view).IsEmpty());
    EXPECT_EQ(outside->paints, 0);

    const std::string pdf = dir.File("form.pdf");
    CUiTestDriver driver;
    vtest::AnswerPrintTo(driver, pdf);
    view.OnFilePrint();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), 1);
    const std::string text = CUiTestDriver::PdfPageText(pdf, 1);
    EXPECT_NE(text.find("Visible"), std::string::npos) << text;
    EXPECT_NE(text.find("Hidden"), std::string::npos) << "outside the window, still printed: " << text;
    EXPECT_EQ(outside->paints, 1);

    std::string why;
    const CUiTestDriver::Picture page = CUiTestDriver::PdfPage(pdf, 1, 50, dir.File("page"), &why);
    ASSERT_FALSE(page.IsEmpty()) << why;
    const CRect all(0, 0, page.width, page.height);
    const auto red = [](COLORREF c) -> BOOL { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    EXPECT_GT(Count(page, all, red), 100);
    EXPECT_GT(Count(page, all, IsBlue), 100);
    EXPECT_EQ(Count(page, all, IsHandleFill), 0) << "no handles on paper";
    EXPECT_TRUE(inside->IsSelected()) << "printing leaves the selection alone";
    EXPECT_FALSE(view.GetParentFrame()) << "no frame to maximise";
}

// Print preview shows the form's frame maximised and gives it back its
// place when the preview closes; printing leaves the frame alone.
TEST(DesignViewDraw, PreviewMaximisesTheFrameAndRestoresIt)
{
    vtest::FormDesignApp app;
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = vtest::FormDesignApp::FrameOf(doc);
    CHyperOleView* view = vtest::FormDesignApp::ViewOf(doc);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(view, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(10, 20, 400, 300);
    vtest::FormDesignApp::Pump();
    const auto placement = [&] {
        WINDOWPLACEMENT p{};
        p.length = sizeof(p);
        frame->GetWindowPlacement(&p);
        return p;
    };
    const WINDOWPLACEMENT before = placement();
    ASSERT_FALSE(frame->IsZoomed());

    CUiTestDriver driver;
    BOOL zoomedMeanwhile = FALSE;
    driver.OnDialog(IDD_PRINT_PREVIEW, [&](CDialog& dialog) {
        zoomedMeanwhile = frame->IsZoomed();
        CUiTestDriver::Click(dialog, AFX_ID_PREVIEW_CLOSE);
    });
    view->OnFilePrintPreview();
    EXPECT_TRUE(zoomedMeanwhile);
    EXPECT_FALSE(frame->IsZoomed());
    const WINDOWPLACEMENT after = placement();
    EXPECT_EQ(after.showCmd, before.showCmd);
    EXPECT_EQ(CRect(after.rcNormalPosition), CRect(before.rcNormalPosition));

    vtest::TempDir dir;
    const std::string pdf = dir.File("form.pdf");
    vtest::AnswerPrintTo(driver, pdf);
    view->OnFilePrint();
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(frame->IsZoomed()) << "printing does not touch the frame";
    EXPECT_EQ(CRect(placement().rcNormalPosition), CRect(before.rcNormalPosition));
}
