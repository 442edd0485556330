// The run view's core: the zoom table and its limits, finding objects by
// code and by control id, the object classes, painting in Z order, the
// coordinates of zoomed and scrolled forms, the prepared DC, the paint and
// its background, the object collections and keeping objects inside the
// form, the design-time answers of the test double; and as a window: tips
// under the mouse, the focus across activation, the states of Copy and
// Paste, and the release of the form as the window ends.

#include "forms/views/HyperRunView.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "support/forms/FormViewDouble.h"
#include "support/formmodel/TestLine.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GuiApplication.h"
#include "platform/core/MessageBox.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/TestDriver.h"
#include "forms/script/HyperSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using vtest::CFormViewDouble;
using vtest::CWindowedFormView;

namespace {

// An object that notes where it is painted and fills its rectangle.
class CNotedOb : public CHyperOb {
public:
    CNotedOb(std::vector<std::string>* log, const char* code, COLORREF colour = RGB(0, 0, 0))
        : m_log(log), m_colour(colour)
    {
        m_strObjectCode = code;
    }
    void Draw(CDC* dc) override
    {
        if (m_log)
            m_log->push_back(m_strObjectCode.ToUtf8());
        GetBackColor(&m_seenBack);
        const CRect r = GetDrawRect(dc);
        dc->FillSolidRect(&r, m_colour);
    }
    void ResetBindings(BOOL clear) override
    {
        if (m_log)
            m_log->push_back(m_strObjectCode.ToUtf8() + (clear ? " stop" : " start"));
        CHyperOb::ResetBindings(clear);
    }
    void PrepareRun() override
    {
        if (m_log)
            m_log->push_back(m_strObjectCode.ToUtf8() + " prepare");
        CHyperOb::PrepareRun();
    }

    COLORREF m_seenBack = 0; // the back colour when last drawn (the form's: -1)

private:
    std::vector<std::string>* m_log;
    COLORREF m_colour;
};

// A window-based object (as the controls are).
class CWindowOb : public CHyperOb {
public:
    CWindowOb() { m_nClassFlag = 1; }
};

CNotedOb* Add(CFormViewDouble& view, const char* code, const CRect& rect, std::vector<std::string>* log = nullptr,
              COLORREF colour = RGB(0, 0, 0))
{
    auto* object = new CNotedOb(log, code, colour);
    view.AddObject(object, &rect);
    return object;
}

void Place(CHyperOb* object, CRect rect) { object->SetPosition(&rect); }

// A form object for `view` (which owns it) with the given scroll bars.
CHyperViewOb* GiveForm(CHyperRunView& view, int scrollBars, int width = 600, int height = 500)
{
    auto* form = new CHyperViewOb;
    form->m_nScrollBars = scrollBars;
    form->m_nScrollWidth = width;
    form->m_nScrollHeight = height;
    view.SetFormOb(form);
    return form;
}

// A memory DC on a white colour bitmap.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    explicit Canvas(int width = 200, int height = 200)
    {
        EnsureGuiApplication();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    ~Canvas() { dc.SelectObject(old); }
};

void FillZoomTable(CHyperRunView& view)
{
    for (DWORD zoom : {50, 100, 150, 200, 300, 400})
        view.GetZoomTable().Add(zoom);
}

} // namespace

TEST(RunView, ZoomStepsFollowTheTable)
{
    CFormViewDouble view;
    // Fewer than two entries: every limit and step is 100.
    for (int entries : {0, 1}) {
        view.GetZoomTable().RemoveAll();
        if (entries)
            view.GetZoomTable().Add(300);
        EXPECT_EQ(view.GetMinZoom(), 100);
        EXPECT_EQ(view.GetMaxZoom(), 100);
        EXPECT_EQ(view.NextZoom(300), 100);
        EXPECT_EQ(view.PrevZoom(300), 100);
        EXPECT_EQ(view.MaxZoomFor(1000000), 100);
    }
    view.GetZoomTable().RemoveAll();
    FillZoomTable(view);
    struct Case {
        int current, next, previous;
    };
    const Case cases[] = {{100, 150, 50}, {400, 400, 300}, {120, 200, 50}, {50, 100, 50}, {1000, 400, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(view.NextZoom(c.current), c.next);
        EXPECT_EQ(view.PrevZoom(c.current), c.previous);
    }
    EXPECT_EQ(view.GetMinZoom(), 50);
}

TEST(RunView, MaxZoomKeepsTheLargerSideWithin32768DeviceUnits)
{
    CFormViewDouble view;
    FillZoomTable(view);
    // The larger side of the form -> the largest zoom; size 0 sets no limit,
    // and the answer never falls below the smallest entry.
    const std::pair<int, int> cases[] = {{2000, 400}, {10000, 300}, {20000, 150}, {50000, 50},
                                         {1000000, 50}, {0, 400}, {6000, 400}};
    for (const auto& [side, zoom] : cases) {
        SCOPED_TRACE(side);
        EXPECT_EQ(view.MaxZoomFor(side), zoom);
    }
    // Rounding below the largest entry: 25 under 200, 50 under 500, else 100.
    view.GetZoomTable().Add(1600);
    EXPECT_EQ(view.MaxZoomFor(3000), 1000);  // 1092
    EXPECT_EQ(view.MaxZoomFor(8000), 400);   // 409
    EXPECT_EQ(view.MaxZoomFor(18000), 175);  // 182
    // A view without a form object reads as a form of size 0.
    EXPECT_EQ(view.GetMaxZoom(), 1600);
}

TEST(RunView, FindObjectByCodeUsesTheNameMapAtRunTimeThenScansWithoutCase)
{
    CFormViewDouble view;
    CNotedOb* first = Add(view, "Rect1", CRect(0, 0, 10, 10));
    CNotedOb* second = Add(view, "rect2", CRect(0, 0, 10, 10));
    CNotedOb* unnamed = Add(view, "", CRect(0, 0, 10, 10));
    auto* base = new CHyperBaseOb; // not a positioned object
    base->m_strObjectCode = "Base";
    view.GetObjects().Add(base);

    EXPECT_EQ(view.FindObjectByCode("RECT2"), second);
    EXPECT_EQ(view.FindObjectByCode("rect1", RUNTIME_CLASS(CHyperOb)), first);
    EXPECT_EQ(view.FindObjectByCode("Base", RUNTIME_CLASS(CHyperOb)), nullptr);
    EXPECT_EQ(view.FindObjectByCode("Base"), base);
    EXPECT_EQ(view.FindObjectByCode("Nothing"), nullptr);
    // An empty code skips the map; the scan still finds the first without a code.
    view.RegisterObjectName("", first);
    EXPECT_EQ(view.FindObjectByCode(""), unnamed);

    // A name registered for the run answers first, as registered...
    view.RegisterObjectName("Alias", second);
    EXPECT_EQ(view.FindObjectByCode("Alias"), second);
    // ... unless it is of another class than asked for.
    view.RegisterObjectName("Base", base);
    EXPECT_EQ(view.FindObjectByCode("Base", RUNTIME_CLASS(CHyperOb)), nullptr);
    // Designing, the map is not consulted.
    view.m_bDesignMode = TRUE;
    EXPECT_EQ(view.FindObjectByCode("Alias"), nullptr);
    EXPECT_EQ(view.FindObjectByCode("RECT1"), first);
}

TEST(RunView, ControlIdsMapOnlyWindowBasedObjects)
{
    CFormViewDouble view;
    auto* control = new CWindowOb;
    auto* shape = new CNotedOb(nullptr, "Shape");
    view.AddObject(control, nullptr);
    view.AddObject(shape, nullptr);

    view.SetNextControlId(0x6F00);
    EXPECT_EQ(view.AllocControlId(shape), 0x6F00u);
    EXPECT_EQ(view.AllocControlId(control), 0x6F01u);
    EXPECT_EQ(view.ObjectFromControlId(0x6F00), nullptr);
    EXPECT_EQ(view.ObjectFromControlId(0x6F01), control);
    EXPECT_EQ(view.ObjectFromControlId(0x6F02), nullptr);

    view.RegisterAccelerator('a', control);
    EXPECT_EQ(view.ObjectFromAccelerator('A'), control);
    EXPECT_EQ(view.ObjectFromAccelerator('b'), nullptr);
}

TEST(RunView, RegisterObjectClassesEntersOnlyClassesThatExist)
{
    CFormViewDouble view;
    view.RegisterObjectClasses();
    // None of the palette's classes is built yet: nothing is entered, nothing fails.
    EXPECT_EQ(view.GetObjectClass(60451), CRuntimeClass::FromName("CRectOb"));
    view.RegisterObjectClass(60451, RUNTIME_CLASS(CTestShapeOb));
    EXPECT_EQ(view.GetObjectClass(60451), RUNTIME_CLASS(CTestShapeOb));
    CString name;
    EXPECT_EQ(*view.GetClassDisplayName(&name, RUNTIME_CLASS(CTestShapeOb)), "CTestShapeOb");
    CTestShapeOb shape;
    EXPECT_EQ(*view.GetObjectTypeName(&name, &shape), "CTestShapeOb");
}

TEST(RunView, ObjectsPaintBackFirstSkippingHiddenAndClippedOnes)
{
    EnsureGuiApplication();
    CFormViewDouble view;
    std::vector<std::string> log;
    // Index 0 is the front: "Front" covers "Back" where they overlap.
    Add(view, "Front", CRect(20, 20, 60, 60), &log, RGB(255, 0, 0));
    CNotedOb* hidden = Add(view, "Hidden", CRect(0, 0, 100, 100), &log);
    Add(view, "Back", CRect(40, 40, 90, 90), &log, RGB(0, 0, 255));
    Add(view, "Away", CRect(300, 300, 320, 320), &log);
    hidden->m_bvVisible.SetValue(0, "0");

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 200, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 200, 200, WHITENESS);
    view.DrawRunObjects(&dc, CRect(0, 0, 200, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(dc.GetPixel(50, 50), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(80, 80), RGB(0, 0, 255));

    // An empty clip draws nothing.
    log.clear();
    EXPECT_EQ(view.DrawObjectList(&dc, CRect(0, 0, 0, 0), &view.GetObjects(), nullptr), 0);
    EXPECT_TRUE(log.empty());
    dc.SelectObject(old);
}

TEST(RunView, CollectsObjectsByRectangleAndKind)
{
    CFormViewDouble view;
    Add(view, "Box", CRect(10, 10, 50, 50));
    auto* line = new CTestLineOb;
    line->m_strObjectCode = "Line";
    view.AddObject(line, nullptr);
    Place(line, CRect(0, 60, 100, 60)); // a horizontal line of height 0
    auto* shape = new CTestShapeOb;
    shape->m_strObjectCode = "Shape";
    const CRect shapeRect(200, 200, 260, 240);
    view.AddObject(shape, &shapeRect, FALSE, TRUE);

    // The line lies on the bottom edge of the rectangle: it is still met.
    CObArray found;
    const CRect area(0, 0, 100, 60);
    EXPECT_EQ(view.CollectObjectsInRect(&found, &area, FALSE), 2);
    EXPECT_EQ(found.GetAt(1), line);
    // Wholly inside: the box only (an empty rectangle is never inside).
    CObArray inside;
    EXPECT_EQ(view.CollectObjectsInside(CRect(100, 100, 0, 0), &inside), 1);
    EXPECT_EQ(inside.GetAt(0), view.GetObjectAt(0));

    CObArray connectable, connectors, attached;
    EXPECT_EQ(view.GetContent()->CollectConnectableObjects(&connectable), 1);
    EXPECT_EQ(connectable.GetAt(0), shape);
    EXPECT_EQ(view.GetContent()->CollectConnectors(&connectors, FALSE), 1);
    EXPECT_EQ(view.GetContent()->CollectConnectors(&attached, TRUE), 0);

    view.GetObjectAt(0)->m_nGroupId = 0;
    CObArray grouped;
    EXPECT_EQ(view.CollectGroupedObjects(&view.GetObjects(), &grouped), 1);
    EXPECT_EQ(FindObjectIndex(&view.GetObjects(), shape), 2);
    EXPECT_EQ(FindObjectIndex(&view.GetObjects(), nullptr), -1);
}

TEST(RunView, KeepObjectsInFormShiftsTogetherOrOneByOne)
{
    CWindowedFormView window(400, 300);
    ASSERT_TRUE(window.IsCreated());
    CFormViewDouble& view = window.View();
    CRect form;
    view.GetFormRect(&form, TRUE);
    ASSERT_EQ(form, CRect(10, 10, 390, 290)); // the client less the margins

    // Overhanging the left edge only: all move right by the largest overhang.
    CNotedOb* a = Add(view, "A", CRect(5, 50, 45, 90));
    CNotedOb* b = Add(view, "B", CRect(-20, 100, 20, 140));
    CObArray list;
    list.Add(a);
    list.Add(b);
    EXPECT_TRUE(view.KeepObjectsInForm(&list));
    EXPECT_EQ(a->GetDrawRect(), CRect(35, 50, 75, 90));
    EXPECT_EQ(b->GetDrawRect(), CRect(10, 100, 50, 140));

    // Overhanging left and right: each is pushed in on its own.
    Place(a, CRect(0, 50, 40, 90));
    Place(b, CRect(370, 100, 410, 140));
    EXPECT_TRUE(view.KeepObjectsInForm(&list));
    EXPECT_EQ(a->GetDrawRect(), CRect(10, 50, 50, 90));
    EXPECT_EQ(b->GetDrawRect(), CRect(350, 100, 390, 140));
    // Inside already: nothing moves.
    EXPECT_FALSE(view.KeepObjectsInForm(&list));
}

TEST(RunView, TheDoubleAnswersWhatTheTestSets)
{
    CFormViewDouble view;
    CHyperRunView& asView = view;
    EXPECT_FALSE(asView.IsDesignMode());
    EXPECT_EQ(asView.GetSnapStepX(), 1);
    view.m_bDesignMode = view.m_bSnapPointsMode = view.m_bFreeRotateMode = TRUE;
    view.m_nSnapStepX = 10;
    view.m_nSnapStepY = 5;
    EXPECT_TRUE(asView.IsDesignMode());
    EXPECT_TRUE(asView.IsSnapPointsMode());
    EXPECT_TRUE(asView.IsFreeRotateMode());
    EXPECT_FALSE(asView.IsEditPointsMode());
    EXPECT_EQ(asView.GetSnapStepX(), 10);
    EXPECT_EQ(asView.GetSnapStepY(), 5);

    CNotedOb* object = Add(view, "A", CRect(0, 0, 10, 10));
    EXPECT_FALSE(asView.HasSelection());
    view.m_selection.Add(object);
    EXPECT_TRUE(asView.HasSelection());
    asView.ClearSelection(FALSE);
    EXPECT_FALSE(asView.HasSelection());

    FillZoomTable(view);
    asView.SetZoom(1000, 0);
    EXPECT_EQ(view.GetZoom(), 400);
    asView.SetZoom(10, 0);
    EXPECT_EQ(view.GetZoom(), 50);

    EXPECT_EQ(asView.GetFormatDefaults(), nullptr);
    view.m_format.bSet = TRUE;
    view.m_format.crBack = RGB(1, 2, 3);
    ASSERT_NE(asView.GetFormatDefaults(), nullptr);
    EXPECT_EQ(asView.GetFormatDefaults()->crBack, RGB(1, 2, 3));

    // Undo steps are kept in order; null empties the list.
    asView.PushUndo(nullptr, FALSE);
    EXPECT_EQ(view.m_nUndoResets, 1);
    EXPECT_TRUE(view.m_undoStates.empty());
}

TEST(RunView, TheRunViewAnswersDesignQuestionsAsARunningForm)
{
    CFormViewDouble double_;
    CHyperRunView& view = double_;
    // The run view's own answers (the double keeps them until told otherwise).
    EXPECT_FALSE(view.HasSelection());
    EXPECT_FALSE(view.CanUseHandles());
    EXPECT_FALSE(view.UsesGridUnits());
    EXPECT_TRUE(view.IsRunOnlyView());
    EXPECT_TRUE(view.CheckObjectText(nullptr, "x"));
    EXPECT_EQ(view.GetGridX(), 10);
    EXPECT_EQ(view.GetGridY(), 10);
    EXPECT_EQ(double_.GetGridFlags(), 6u);
    EXPECT_EQ(double_.GetZoom(), 100);
    CRect margins;
    EXPECT_EQ(CRect(*view.GetPrintMargins(&margins)), CRect(10, 10, 10, 10));
    RECT r{0, 0, 10, 10};
    EXPECT_FALSE(view.ConstrainTrackRect(&r, 0, TRUE, FALSE));
    EXPECT_EQ(view.EditBinding(nullptr, 0, 0, 0, 0, nullptr, TRUE, 27921, 0), IDCANCEL);
}

TEST(RunView, CoordinatesAreConvertedUnlessTheFormIsDrawnOneToOne)
{
    CWindowedFormView window(400, 300);
    ASSERT_TRUE(window.IsCreated());
    CFormViewDouble& view = window.View();
    const auto toClient = [&](POINT p) {
        view.DocToClient(&p);
        return CPoint(p);
    };
    const auto toForm = [&](RECT r) {
        view.ClientToDocRect(&r);
        return CRect(r);
    };
    // A running form without scroll bars: client and form coordinates agree.
    EXPECT_EQ(toClient(CPoint(50, 50)), CPoint(50, 50));
    CRect form;
    EXPECT_EQ(CRect(*view.GetFormRect(&form, TRUE)), CRect(10, 10, 390, 290));

    // Zoomed, scroll bars or not, the points follow the drawing.
    view.SetZoomValue(200);
    EXPECT_EQ(toClient(CPoint(50, 50)), CPoint(100, 100));
    EXPECT_EQ(toForm(CRect(100, 100, 200, 200)), CRect(50, 50, 100, 100));
    EXPECT_EQ(CRect(*view.GetFormRect(&form, FALSE)), CRect(10, 10, 190, 140));

    // A scrolling form: its own size, and the scroll position counts.
    GiveForm(view, 3);
    view.SetZoomValue(100);
    view.SetFormExtent(600, 500);
    view.ScrollToPosition(CPoint(30, 40));
    EXPECT_EQ(toClient(CPoint(50, 50)), CPoint(20, 10));
    EXPECT_EQ(CRect(*view.GetFormRect(&form, TRUE)), CRect(10, 10, 590, 490));
    CPoint back(20, 10);
    view.ClientToDoc(&back);
    EXPECT_EQ(back, CPoint(50, 50));
    EXPECT_EQ(view.GetTotalSize(), CSize(600, 500));
    view.SetZoomValue(150);
    view.SetFormExtent(600, 500);
    EXPECT_EQ(view.GetTotalSize(), CSize(900, 750));
}

TEST(RunView, PreparedDcsZoomTheScreenAndScaleThePrinter)
{
    CFormViewDouble view;
    CHyperViewOb* form = GiveForm(view, 0);
    Canvas canvas;
    const int dpi = canvas.dc.GetDeviceCaps(LOGPIXELSX);
    view.SetZoomValue(150);
    view.OnPrepareDC(&canvas.dc);
    EXPECT_EQ(canvas.dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(canvas.dc.GetViewportExt(), CSize(150 * dpi / 100, 150 * dpi / 100));
    EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(dpi, dpi));

    // Printing ignores the zoom: one unit is a screen pixel at true size,
    // times the job's scale or else the form's.
    canvas.dc.m_bPrinting = TRUE;
    form->m_dPrintScale = 0.5;
    view.OnPrepareDC(&canvas.dc);
    const int trueSize = MulDiv(dpi, dpi, 96);
    EXPECT_EQ(canvas.dc.GetViewportExt().cx, static_cast<int>(trueSize * 0.5 + 0.5));
    CPrintInfo info;
    double scale = 2.0;
    info.m_lpUserData = &scale;
    view.OnPrepareDC(&canvas.dc, &info);
    EXPECT_EQ(canvas.dc.GetViewportExt(), CSize(trueSize * 2, trueSize * 2));
    EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(dpi, dpi));
}

TEST(RunView, APaintClipsInClientCoordinatesAndPrintsOnWhite)
{
    CFormViewDouble view;
    CHyperViewOb* form = GiveForm(view, 3, 400, 600);
    form->m_crColor = RGB(1, 2, 3);
    std::vector<std::string> log;
    CNotedOb* shown = Add(view, "Shown", CRect(10, 110, 50, 150), &log, RGB(255, 0, 0));
    Add(view, "Above", CRect(10, 10, 50, 50), &log);
    view.SetFormExtent(400, 600);
    view.ScrollToPosition(CPoint(0, 100)); // no window: the view's own position

    // The scrolled-out object is not painted; the other lands where the
    // scroll position puts it, once.
    Canvas canvas;
    view.OnPrepareDC(&canvas.dc);
    view.OnDraw(&canvas.dc);
    canvas.dc.SetMapMode(MM_TEXT); // pixels read in device units
    canvas.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Shown"}));
    EXPECT_EQ(canvas.dc.GetPixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(20, 120), RGB(255, 255, 255));
    EXPECT_EQ(shown->m_seenBack, RGB(1, 2, 3));

    // Printed, the form is white while it is drawn, and its colour comes back.
    log.clear();
    Canvas page;
    page.dc.m_bPrinting = TRUE;
    view.OnPrepareDC(&page.dc);
    view.OnDraw(&page.dc);
    EXPECT_EQ(log, (std::vector<std::string>{"Above", "Shown"}));
    EXPECT_EQ(shown->m_seenBack, RGB(255, 255, 255));
    EXPECT_EQ(form->m_crColor, RGB(1, 2, 3));
}

TEST(RunView, TheBackgroundIsTheFormsColourAndPaintBackgroundWhite)
{
    CFormViewDouble view;
    Canvas canvas(20, 20);
    // Without a form nothing is painted, yet the erasing counts as done.
    EXPECT_TRUE(view.OnEraseBkgnd(&canvas.dc));
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(255, 255, 255));
    const CRect area(0, 0, 10, 10);
    EXPECT_FALSE(view.PaintBackground(&canvas.dc, &area));

    CHyperViewOb* form = GiveForm(view, 0);
    EXPECT_TRUE(view.OnEraseBkgnd(&canvas.dc));
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), GetSysColor(COLOR_BTNFACE)); // the form's colour -1
    form->m_crColor = RGB(10, 20, 30);
    EXPECT_TRUE(view.OnEraseBkgnd(&canvas.dc));
    EXPECT_EQ(canvas.dc.GetPixel(15, 15), RGB(10, 20, 30));
    EXPECT_TRUE(view.PaintBackground(&canvas.dc, &area));
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(15, 15), RGB(10, 20, 30));
}

TEST(RunView, AHiddenObjectJoinsNoTabPageUnlessPasted)
{
    CFormViewDouble view;
    CNotedOb* hidden = Add(view, "Hidden", CRect(10, 10, 40, 40));
    hidden->m_bvVisible.SetValue(0, "0");
    hidden->m_nTabCtrlId = 5;
    EXPECT_FALSE(view.GetContent()->AssignObjectToTab(nullptr));
    EXPECT_FALSE(view.GetContent()->AssignObjectToTab(hidden));
    EXPECT_EQ(hidden->m_nTabCtrlId, 5); // unchanged
    // While pasting it is placed like any other; with no tab control, on none.
    view.SetPasting(TRUE);
    EXPECT_FALSE(view.GetContent()->AssignObjectToTab(hidden));
    view.SetPasting(FALSE);
    EXPECT_EQ(view.GetContent()->FindTabControl(0), nullptr);
    EXPECT_EQ(view.GetContent()->FindTabControl(5), nullptr);
    EXPECT_FALSE(view.GetContent()->IsTabPageShown(5, 0));
}

TEST(RunView, RefreshedLinesFindWhereTheirObjectsAre)
{
    CFormViewDouble view;
    view.m_bDesignMode = TRUE;
    view.m_bSnapPointsMode = TRUE;
    vtest::LinkedShapes shapes(view);
    ASSERT_TRUE(shapes.connected);
    const POINT onA = shapes.EndOnA();
    const POINT onB = shapes.EndOnB();

    // B placed anew without an update; then only the line (from index 2) is
    // refreshed, as after pasting it: its ends find where their objects are.
    const RECT moved{200, 40, 300, 90};
    shapes.b->SetPosition(&moved);
    ASSERT_EQ(shapes.EndOnB(), onB);
    view.RefreshObjects(&view.GetObjects(), 2);
    EXPECT_EQ(shapes.EndOnB(), (POINT{onB.x, onB.y + 40}));
    EXPECT_EQ(shapes.EndOnA(), onA);
    EXPECT_EQ(view.GetContent()->GetConnectorList(), nullptr) << "the connector list lives as long as the refresh";
}

namespace {

// A window that notes the edit messages it is sent and the paints it does.
class CNotingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COPY || message == WM_PASTE)
            messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        messages.push_back(WM_PAINT);
    }
    std::vector<UINT> messages;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotingWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST(RunView, RunTimeEditCommandsGoToTheFocusAndRepaintsCanBePumped)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    CFormViewDouble& view = windowed.View();
    CNotingWnd focus;
    ASSERT_TRUE(focus.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &windowed.Parent(), 77));
    windowed.Parent().SetForegroundWindow();
    focus.SetFocus();
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == &focus; }, 2000);
    ASSERT_EQ(CWnd::GetFocus(), &focus);
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    focus.messages.clear();

    view.m_bDesignMode = TRUE;
    view.RunCopy();
    view.RunPaste();
    EXPECT_TRUE(focus.messages.empty()) << "the design view's own commands";
    view.m_bDesignMode = FALSE;
    view.RunCopy();
    view.RunPaste();
    EXPECT_EQ(focus.messages, (std::vector<UINT>{WM_COPY, WM_PASTE}));

    // A waiting repaint goes through; a range without WM_PAINT lets nothing through.
    focus.messages.clear();
    focus.Invalidate(FALSE);
    view.PumpMessages(WM_COPY, WM_PASTE);
    EXPECT_TRUE(focus.messages.empty());
    view.PumpMessages(WM_PAINT, WM_PAINT);
    EXPECT_EQ(focus.messages, (std::vector<UINT>{WM_PAINT}));
}

TEST(RunView, AContextMenuIsTheFirstPopupAtTheScreenPointOfTheObjectsView)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    CFormViewDouble& view = windowed.View();
    auto* shape = new CTestShapeOb;
    const RECT r{10, 10, 60, 40};
    view.AddObject(shape, &r);
    CPoint expected(20, 30);
    view.ClientToScreen(&expected);
    CPoint shownAt(0, 0);
    CWnd* shownBy = nullptr;
    CString firstItem;
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint at, CWnd* owner) {
        shownAt = at;
        shownBy = owner;
        popup.GetMenuString(0, firstItem, MF_BYPOSITION);
        return UINT(57634);
    });
    CMenu menu;
    EXPECT_TRUE(view.TrackContextMenu(shape, 20, 30, &menu, 10007, FALSE));
    AfxSetTrackPopupMenuHook(previous);
    EXPECT_EQ(shownAt, expected);
    EXPECT_EQ(shownBy, &view);
    EXPECT_FALSE(firstItem.IsEmpty());
    // The menu's object, handed on when the menu closed: its commands go to it first.
    EXPECT_EQ(view.GetContextMenuOwner(), nullptr);
    EXPECT_EQ(view.GetCommandTarget(), shape);

    CMenu missing;
    EXPECT_FALSE(view.TrackContextMenu(shape, 0, 0, &missing, 1, FALSE)) << "no such menu";
}

namespace {
// A shape that hears the commands its view offers it.
class CMenuShapeOb : public CTestShapeOb {
public:
    int OnViewMessage(UINT id, UINT code) override
    {
        heard.push_back(id);
        (void)code;
        return takes;
    }
    std::vector<UINT> heard;
    BOOL takes = FALSE;
};
} // namespace

TEST(RunView, TheObjectOfAContextMenuIsOfferedItsCommandOnce)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    CFormViewDouble& view = windowed.View();
    auto* shape = new CMenuShapeOb;
    const RECT r{10, 10, 60, 40};
    view.AddObject(shape, &r);
    CMenuShapeOb gone; // not (or no more) in the view

    struct Case {
        const char* what;
        CObject* target;
        BOOL takes;
        std::vector<UINT> heard;
    };
    const Case cases[] = {
        {"declined: the usual route follows", shape, FALSE, {57634}},
        {"taken", shape, TRUE, {57634}},
        {"no target: nobody asked", nullptr, TRUE, {}},
        {"an object the view no longer holds", &gone, TRUE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shape->heard.clear();
        gone.heard.clear();
        shape->takes = c.takes;
        view.SetCommandTarget(c.target);
        view.SendMessage(WM_COMMAND, 57634);
        EXPECT_EQ(shape->heard, c.heard);
        EXPECT_TRUE(gone.heard.empty());
        EXPECT_EQ(view.GetCommandTarget(), nullptr) << "cleared in every case";
        // A later command (from the main menu) no longer reaches the object.
        view.SendMessage(WM_COMMAND, 57634);
        EXPECT_EQ(shape->heard, c.heard);
    }

    // The whole way: the object's menu closes, then its choice arrives.
    shape->heard.clear();
    shape->takes = FALSE;
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([](CMenu&, UINT, CPoint, CWnd*) { return UINT(0); });
    CMenu menu;
    EXPECT_TRUE(view.TrackContextMenu(shape, 20, 30, &menu, 10007, FALSE));
    AfxSetTrackPopupMenuHook(previous);
    EXPECT_EQ(view.GetContextMenuOwner(), nullptr) << "the closed menu handed its object on";
    AfxSendMenuCommand(&view, 57634, 0);
    EXPECT_EQ(shape->heard, std::vector<UINT>{57634});
    EXPECT_EQ(view.GetCommandTarget(), nullptr);
}

TEST(RunView, AFormWithoutScrollBarsFollowsTheWindowsSize)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    CFormViewDouble& view = windowed.View();
    view.CreateFormOb();
    view.SetWindowPos(nullptr, 0, 0, 320, 210, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    view.GetClientRect(&client);
    EXPECT_EQ(view.GetTotalSize(), client.Size());
    // With scroll bars the form keeps its own extent.
    view.GetFormOb()->m_nScrollBars = 1;
    view.SetFormExtent(900, 700);
    view.SetWindowPos(nullptr, 0, 0, 250, 180, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(view.GetTotalSize(), CSize(900, 700));
}

TEST(RunView, AChildControlAsksTheQueryValue)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    LONG value = 7;
    EXPECT_EQ(windowed.View().SendMessage(kMsgChildQueryValue, 0, reinterpret_cast<LPARAM>(&value)), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(windowed.View().SendMessage(kMsgChildQueryValue, 0, 0), 0) << "nowhere to put it";
}

TEST(RunView, WithoutAFrameNoPositionIsRememberedForTheNextForm)
{
    CFormViewDouble view;
    HyperSettings()->m_ptRunFramePosition = CPoint(5, 5);
    view.RememberFramePosition(TRUE);
    EXPECT_EQ(HyperSettings()->m_ptRunFramePosition, CPoint(-1, -1));
    HyperSettings()->m_ptRunFramePosition = CPoint(5, 5);
    view.RememberFramePosition(FALSE);
    EXPECT_EQ(HyperSettings()->m_ptRunFramePosition, CPoint(-1, -1));
}

namespace {

// An object with run-time data until it is cleared.
class CDataShapeOb : public CTestShapeOb {
public:
    BOOL ClearData() override
    {
        const BOOL had = hasData;
        hasData = FALSE;
        return had;
    }
    BOOL hasData = TRUE;
};

} // namespace

TEST(RunView, ClearingDataEmptiesHistoriesAndObjectsUnlessThePumpIsSuspended)
{
    CFormViewDouble view;
    CHyperServer server;
    view.SetServer(&server);
    auto* curve = new CVarDoubleArray; // the server's
    server.RegisterVariable(curve, 100, 0, -1, nullptr);
    curve->SetHistoryOptions(100, 0, &CHyperServer::AcceptAlways);
    curve->SetValue(1.0);
    curve->SetValue(2.0);
    ASSERT_EQ(curve->GetHistoryLength(), 2);
    auto* holder = new CDataShapeOb;
    const RECT r{0, 0, 20, 20};
    view.AddObject(holder, &r);
    view.AddObject(new CDataShapeOb, &r);
    static_cast<CDataShapeOb*>(view.GetObjectAt(1))->hasData = FALSE;

    view.SetPumpSuspended(TRUE);
    EXPECT_FALSE(view.ClearData());
    EXPECT_EQ(curve->GetHistoryLength(), 2);
    EXPECT_TRUE(holder->hasData);

    view.SetPumpSuspended(FALSE);
    EXPECT_TRUE(view.ClearData());
    EXPECT_EQ(curve->GetHistoryLength(), 0);
    EXPECT_FALSE(holder->hasData);
    EXPECT_FALSE(view.ClearData()) << "nothing left to clear";
    view.SetServer(nullptr);
}

namespace {

struct Enabled : CCmdUI {
    BOOL enabled = -1;
    void Enable(BOOL on) override { enabled = on; }
};

// An object with a tip; window-based (as the controls are) when asked.
CTestShapeOb* AddTipped(CFormViewDouble& view, const CRect& r, const char* tip, BOOL windowBased = FALSE)
{
    auto* shape = new CTestShapeOb;
    view.AddObject(shape, &r, FALSE, TRUE);
    shape->m_strToolTip = tip;
    shape->m_nClassFlag = windowBased ? 1 : 0;
    return shape;
}

CString TipAfterMove(CFormViewDouble& view, CPoint at)
{
    CUiTestDriver::SendMouse(view, CUiTestDriver::Mouse::Move, at);
    return CToolTipCtrl::GetShownTip(&view);
}

} // namespace

TEST(RunView, TheTipFollowsTheObjectUnderTheMouse)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    CFormViewDouble& view = windowed.View();
    view.CreateFormOb();
    view.GetFormOb()->m_strToolTipText = "Form tip";
    const std::string longTip(100, 'b');
    // Front to back: an object without a tip covers one with a tip.
    AddTipped(view, CRect(10, 200, 60, 250), "");
    AddTipped(view, CRect(10, 10, 110, 60), "Tip A");
    AddTipped(view, CRect(150, 10, 250, 60), longTip.c_str());
    AddTipped(view, CRect(10, 100, 110, 150), "");
    AddTipped(view, CRect(150, 100, 250, 150), "Own", TRUE);
    AddTipped(view, CRect(10, 200, 110, 250), "Behind");

    struct Case {
        const char* what;
        CPoint at;
        std::string tip;
        int index;
    };
    const Case cases[] = {
        {"an object's tip", {50, 30}, "Tip A", 1},
        {"the same object: the same tip", {60, 40}, "Tip A", 1},
        {"another object's, cut to 79 characters", {200, 30}, std::string(79, 'b'), 2},
        {"the bare form: the form's", {300, 250}, "Form tip", 6},
        {"an object without a tip hides the form's", {50, 120}, "", -1},
        {"a control shows its own tips at run time", {200, 120}, "", -6},
        {"the tip of an object behind one without", {30, 220}, "Behind", 5},
        {"back to the first object", {50, 30}, "Tip A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TipAfterMove(view, c.at), CString(c.tip.c_str()));
        EXPECT_EQ(view.GetToolTipIndex(), c.index);
    }

    // While designing, a snap point's tip comes first; the middle point has
    // none, so the object's own tip shows there.
    view.m_bDesignMode = TRUE;
    CTestShapeOb* a = static_cast<CTestShapeOb*>(view.GetObjectAt(1));
    CAnchorSnap* top = a->m_anchors.GetFormat()->GetSnap(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->m_nType, kSnapTop);
    top->m_strTip = "Top point";
    EXPECT_EQ(TipAfterMove(view, CPoint(62, 14)), CString("Top point"));
    EXPECT_EQ(view.GetToolTipIndex(), 0x10000 + 1 * 256 + 0);
    EXPECT_EQ(TipAfterMove(view, CPoint(60, 35)), CString("Tip A"));
    EXPECT_EQ(TipAfterMove(view, CPoint(200, 120)), CString("Own")) << "designing, a control's tip is the view's";

    // A request for a tool that is no window is not the view's.
    TOOLTIPTEXTA request;
    request.hdr.code = TTN_NEEDTEXTA;
    view.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_STREQ(request.szText, "");
}

TEST(RunView, AtRunTimeTheFocusedControlComesBackWithTheView)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    CFormViewDouble& view = windowed.View();
    CEdit firstEdit, secondEdit;
    CEdit* first = &firstEdit;
    CEdit* second = &secondEdit;
    ASSERT_TRUE(first->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &view, 101));
    ASSERT_TRUE(second->Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 100, 60), &view, 102));
    CNotingWnd elsewhere;
    ASSERT_TRUE(elsewhere.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &windowed.Parent(), 77));
    windowed.Parent().SetForegroundWindow();
    auto focusOn = [](CWnd* window) {
        window->SetFocus();
        CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == window; }, 2000);
        return CWnd::GetFocus() == window;
    };

    ASSERT_TRUE(focusOn(second));
    view.OnActivateView(FALSE, nullptr, &view);
    EXPECT_EQ(view.GetRememberedFocus(), second->GetSafeHwnd());
    EXPECT_EQ(view.GetActiveState(), 0);
    ASSERT_TRUE(focusOn(&elsewhere));
    view.OnActivateView(TRUE, &view, nullptr);
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == second; }, 2000);
    EXPECT_EQ(CWnd::GetFocus(), second) << "the view's focus goes on to the control";
    EXPECT_EQ(view.GetActiveState(), 1);

    // A control that is gone is forgotten: the view keeps the focus.
    const HWND gone = second->GetSafeHwnd();
    second->DestroyWindow();
    ASSERT_EQ(view.GetRememberedFocus(), gone);
    ASSERT_TRUE(focusOn(&elsewhere));
    ASSERT_TRUE(focusOn(&view));
    EXPECT_EQ(view.GetRememberedFocus(), nullptr);

    // While designing the view keeps the focus it is given.
    ASSERT_TRUE(focusOn(first));
    view.OnActivateView(FALSE, nullptr, &view);
    ASSERT_EQ(view.GetRememberedFocus(), first->GetSafeHwnd());
    view.m_bDesignMode = TRUE;
    ASSERT_TRUE(focusOn(&elsewhere));
    EXPECT_TRUE(focusOn(&view));
}

TEST(RunView, EditCommandsFollowTheKindOfTheFocusedWindow)
{
    CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    CFormViewDouble& view = windowed.View();
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &view, 101));
    edit.SetWindowText("Hello");
    CButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 40, 100, 60), &view, 102));
    CWnd never; // no window

    struct Kind {
        CWnd* window;
        BOOL edit;
        BOOL button;
    };
    const Kind kinds[] = {{nullptr, FALSE, FALSE}, {&never, FALSE, FALSE}, {&view, FALSE, FALSE},
                          {&edit, TRUE, FALSE},    {&button, FALSE, TRUE}};
    for (const Kind& k : kinds) {
        EXPECT_EQ(IsEditWindow(k.window), k.edit);
        EXPECT_EQ(IsButtonWindow(k.window), k.button);
    }
    EXPECT_TRUE(IsWindowOfClass(&edit, "EDIT")) << "without regard to case";
    EXPECT_FALSE(IsWindowOfClass(&edit, "edi"));

    windowed.Parent().SetForegroundWindow();
    auto put = [](const char* text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (text) {
            const size_t size = std::strlen(text) + 1;
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
            std::memcpy(GlobalLock(block), text, size);
            GlobalUnlock(block);
            SetClipboardData(CF_TEXT, block);
        }
        CloseClipboard();
    };
    struct Case {
        const char* what;
        CWnd* focus;
        int selStart, selEnd;
        const char* clipboard;
        BOOL copy, paste;
    };
    const Case cases[] = {
        {"an edit without a selection", &edit, 2, 2, "text", FALSE, TRUE},
        {"an edit with a selection", &edit, 0, 3, "text", TRUE, TRUE},
        {"no text to paste", &edit, 0, 3, nullptr, TRUE, FALSE},
        {"a button", &button, 0, 0, "text", FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.clipboard);
        c.focus->SetFocus();
        CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == c.focus; }, 2000);
        ASSERT_EQ(CWnd::GetFocus(), c.focus);
        edit.SetSel(c.selStart, c.selEnd);
        Enabled copy, paste;
        view.UpdateEditCopyCmd(&copy);
        view.UpdateEditPasteCmd(&paste);
        EXPECT_EQ(copy.enabled, c.copy);
        EXPECT_EQ(paste.enabled, c.paste);
    }
}

namespace {

// An object that counts its deletions.
class CCountedOb : public CTestShapeOb {
public:
    explicit CCountedOb(int* deleted) : m_deleted(deleted) {}
    ~CCountedOb() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// A view that counts the releases of its form.
class CReleaseCountingView : public CFormViewDouble {
public:
    explicit CReleaseCountingView(int* releases) : m_releases(releases) {}
    void ReleaseForm() override
    {
        ++*m_releases;
        CFormViewDouble::ReleaseForm();
    }

private:
    int* m_releases;
};

} // namespace

TEST(RunView, TheFormIsReleasedOnceAsTheWindowEnds)
{
    int releases = 0;
    int deleted = 0;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    auto* view = new CReleaseCountingView(&releases); // deleted with its window
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 1));
    const RECT r{10, 10, 50, 50};
    view->AddObject(new CCountedOb(&deleted), &r);
    ASSERT_GE(FindObjectIndex(&HyperSettings()->m_aRunViews, view), 0);

    parent.DestroyWindow();
    EXPECT_EQ(releases, 1) << "as the window ends; the view's end releases nothing again";
    EXPECT_EQ(deleted, 1);
    EXPECT_LT(FindObjectIndex(&HyperSettings()->m_aRunViews, view), 0);
}
