// The print set-up of the diagram views: the scale fits the drawing on the
// page grid or follows the percentage chosen or typed (at most 200), the grid
// holds the pages a scale needs, pages are picked on the preview, the drawing
// is dragged within the grid, and OK hands the choices to the view while
// Cancel leaves them as they were.

#include "dialogs/WindowViewDialogHost.h"
#include "dialogs/diagram/DialogImpressionModele.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A diagram of one rectangle over its whole bounds.
class FakeDiagram : public CModelPrintSource {
public:
    // Tests set this before a run, and one changes it while the dialog is open to see whether the
    // bounds are read again.
    CRect bounds;
    int drawn = 0;
    // -1 is neither TRUE nor FALSE, so it stands for "not drawn yet".
    BOOL lastBlackWhite = -1;
    CRect GetPrintBounds() override { return bounds; }
    void DrawPrintPreview(CDC* dc, BOOL blackAndWhite) override
    {
        ++drawn;
        lastBlackWhite = blackAndWhite;
        CBrush blue(RGB(0, 0, 160));
        CBrush* old = dc->SelectObject(&blue);
        dc->Rectangle(&bounds);
        // The former brush goes back before `blue` is destroyed, since a brush must not be deleted
        // while it is selected in a device context.
        dc->SelectObject(old);
    }
};

// The page of the installed application: 794 × 1123 screen pixels.
constexpr int kPageWidth = 794;
// The expected scales and grids below are all worked out from this page size.
constexpr int kPageHeight = 1123;

// One test can run the dialog several times on the same `chosen`, so a run closed with OK changes
// how the next one opens, while a cancelled run does not.
struct PrintFixture {
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    CUiTestDriver driver;
    FakeDiagram diagram;
    ModelPrintSettings chosen;
    CWindowViewDialogHost host;

    // Runs the dialog with the host, `look` acting in it; the answer of DoModal.
    INT_PTR Run(const std::function<void(CDialogImpressionModele&)>& look)
    {
        // Stands in for the view, which gives its bounds along with the settings.
        chosen.bounds = diagram.bounds;
        std::unique_ptr<CPrintDialog> dialog(host.CreateModelPrintDialog(&diagram, chosen));
        driver.OnDialog(CDialogImpressionModele::IDD, [&](CDialog& d) {
            // The host returns a plain CPrintDialog; the cast proves that it made the dialog for
            // diagrams before `look` uses its members.
            auto* print = dynamic_cast<CDialogImpressionModele*>(&d);
            ASSERT_NE(print, nullptr);
            look(*print);
        });
        const INT_PTR result = dialog->DoModal();
        // A print dialog leaves the device context it created to its caller, so it is freed here
        // after the dialog closes.
        if (dialog->m_pd.hDC)
            ::DeleteDC(dialog->m_pd.hDC);
        return result;
    }
};

// Sends a control's notification directly, with the id in the low word and the code in the high
// word. It is needed for CBN_KILLFOCUS, because setting a text moves no focus.
void Command(CDialog& d, UINT id, UINT code = BN_CLICKED)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

void Click(CDialog& d, UINT id)
{
    CUiTestDriver::Click(d, id);
}

} // namespace

TEST(ModelPrintDialog, ScaleFitsTypedOrChosen)
{
    PrintFixture f;
    struct Case {
        const char* what;
        CSize drawing; // in page units
        const char* typed; // typed percentage, or null for the fit at opening
        // In tenths of a percent: 1000 is 100%. A drawing of 1588 units on a page of 794 fits at
        // one half, hence 500.
        int scale;
        // Pages needed at that scale, rounded up. The 400 x 300 drawing at 200% measures 800 x
        // 600: wider than 794, so two across, but lower than 1123, so one down.
        int across, down;
        CString shown;
    };
    const Case cases[] = {
        {"fits within one page", CSize(400, 300), nullptr, 1000, 1, 1, "100"},
        {"twice as wide as a page", CSize(2 * kPageWidth, 300), nullptr, 500, 1, 1, "50"},
        {"typed above the largest", CSize(400, 300), "350", 2000, 2, 1, "200"},
        // 1.2 × 0.5 pages at 150% need 1.8 × 0.75 pages: a grid of 2 × 1.
        {"150% of 1.2 by 0.5 pages", CSize(kPageWidth * 12 / 10, kPageHeight / 2), "150", 1500, 2, 1, "150"},
        {"typed 0 counts as 1%", CSize(400, 300), "0", 10, 1, 1, "1"},
    };
    for (const Case& c : cases) {
        // The origin is off zero to show that the size alone decides the scale.
        f.diagram.bounds = CRect(CPoint(30, 40), c.drawing);
        int scale = 0, across = 0, down = 0;
        CString shown;
        f.Run([&](CDialogImpressionModele& d) {
            if (c.typed) {
                // The scale field is disabled while the drawing is fitted, so the mode is switched
                // first. The typed text takes effect when the field loses the focus.
                Click(d, CDialogImpressionModele::IDC_SCALE_MODE);
                d.SetDlgItemText(CDialogImpressionModele::IDC_SCALE, c.typed);
                Command(d, CDialogImpressionModele::IDC_SCALE, CBN_KILLFOCUS);
            }
            scale = d.m_nScale;
            across = d.m_nPagesAcross;
            down = d.m_nPagesDown;
            shown = d.GetDlgItemText(CDialogImpressionModele::IDC_SCALE);
            // Cancelling leaves `chosen` untouched, so the next case opens in the fitted mode
            // again.
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(scale, c.scale) << c.what;
        EXPECT_EQ(across, c.across) << c.what;
        EXPECT_EQ(down, c.down) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(ModelPrintDialog, PagesPickedOnThePreview)
{
    PrintFixture f;
    f.diagram.bounds = CRect(0, 0, kPageWidth * 12 / 10, kPageHeight / 2);
    // OK without a page brings up a message box, which needs an answer for the run to go on.
    f.driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    const INT_PTR result = f.Run([&](CDialogImpressionModele& d) {
        Click(d, CDialogImpressionModele::IDC_MANUAL);
        EXPECT_TRUE(d.m_bManual);
        Click(d, CDialogImpressionModele::IDC_SELECTED_PAGES);
        EXPECT_FALSE(d.m_bManual) << "choosing the selection switches manual adjustment off";
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogImpressionModele::IDC_MANUAL), static_cast<UINT>(BST_UNCHECKED));

        // 150%: a grid of 2 × 1 pages, the selection empty.
        Click(d, CDialogImpressionModele::IDC_SCALE_MODE);
        d.SetDlgItemText(CDialogImpressionModele::IDC_SCALE, "150");
        Command(d, CDialogImpressionModele::IDC_SCALE, CBN_KILLFOCUS);
        ASSERT_EQ(d.m_nPagesAcross, 2);

        // OK without a page: a warning, the dialog stays.
        Click(d, IDOK);
        ASSERT_EQ(f.driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(f.driver.MessageBoxes()[0].text, GetDLLText(38147));
        EXPECT_TRUE(d.IsWindowVisible());

        // The middle of the first cell of the preview; the second point lies one cell to the
        // right, on the same row.
        const CPoint first(d.m_rectGrid.left + d.m_nCellWidth / 2, d.m_rectGrid.top + d.m_nCellHeight / 2);
        const CPoint second(first.x + d.m_nCellWidth, first.y);
        // Pages count from 1, which leaves 0 to mean a point outside the grid.
        EXPECT_EQ(d.PageAt(second), 2);
        EXPECT_EQ(d.PageAt(CPoint(d.m_rectGrid.left - 1, first.y)), 0);
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftUp, first);
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftUp, second);
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftUp, first); // twice: unselected again
        // Releasing the button on a page toggles it: first, second and first again leave page 2
        // alone.
        ASSERT_EQ(d.m_pages.GetSize(), 1);
        EXPECT_EQ(d.m_pages[0], 2);
        // A new grid size empties the selection.
        d.SetGrid(3, 1);
        EXPECT_EQ(d.m_pages.GetSize(), 0);
        // Going back to 2 x 1 does not bring the old selection back, so page 2 has to be picked
        // again before OK.
        d.SetGrid(2, 1);
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftUp, second);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(f.chosen.pageMode, CDialogImpressionModele::IDC_SELECTED_PAGES);
    ASSERT_EQ(f.chosen.pages.GetSize(), 1);
    EXPECT_EQ(f.chosen.pages[0], 2);
    EXPECT_EQ(f.chosen.scale, 1500);
    EXPECT_EQ(f.chosen.columns, 2);
    EXPECT_EQ(f.chosen.rows, 1);
}

TEST(ModelPrintDialog, OkHandsTheChoicesCancelKeepsThem)
{
    PrintFixture f;
    // Exactly two pages wide and one high, so 100% gives a grid of 2 x 1 without remainder.
    f.diagram.bounds = CRect(100, 50, 100 + 2 * kPageWidth, 50 + kPageHeight);
    // Cancel: nothing comes back.
    f.chosen.frame = 0;
    EXPECT_EQ(f.Run([&](CDialogImpressionModele& d) {
                  Click(d, CDialogImpressionModele::IDC_FRAME_DOUBLE);
                  Click(d, IDCANCEL);
              }),
              IDCANCEL);
    // The frame clicked in the dialog must not reach the settings when it is cancelled.
    EXPECT_EQ(f.chosen.frame, 0);
    EXPECT_EQ(f.chosen.pages.GetSize(), 0);

    // OK, every page: the pages of the grid, the options kept for the next time.
    const INT_PTR result = f.Run([&](CDialogImpressionModele& d) {
        // Taking a picture makes the dialog paint itself, and with it the preview, which is what
        // raises the counter.
        CUiTestDriver::ScreenPicture(d);
        EXPECT_GT(f.diagram.drawn, 0) << "the view draws the preview";
        Click(d, CDialogImpressionModele::IDC_FRAME_SIMPLE);
        Click(d, CDialogImpressionModele::IDC_SHADOW);
        Click(d, CDialogImpressionModele::IDC_BLACK_WHITE);
        Click(d, CDialogImpressionModele::IDC_SCALE_MODE);
        d.SetDlgItemText(CDialogImpressionModele::IDC_SCALE, "100");
        Command(d, CDialogImpressionModele::IDC_SCALE, CBN_KILLFOCUS);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(f.chosen.frame, CDialogImpressionModele::IDC_FRAME_SIMPLE);
    EXPECT_TRUE(f.chosen.shadow);
    EXPECT_TRUE(f.chosen.blackAndWhite);
    EXPECT_EQ(f.chosen.scale, 1000);
    EXPECT_EQ(f.chosen.columns, 2);
    EXPECT_EQ(f.chosen.rows, 1);
    // Printing every page still fills the list, here with 1 and 2, so the receiver needs no
    // special case for it.
    ASSERT_EQ(f.chosen.pages.GetSize(), 2);
    EXPECT_EQ(f.chosen.pages[0], 1);
    EXPECT_EQ(f.chosen.pages[1], 2);
    // The drawing starts at the corner of its bounds, not at zero.
    EXPECT_EQ(f.chosen.from, CPoint(100, 50));
    // Centred on a grid exactly as large as the drawing: no shift.
    EXPECT_LE(std::abs(f.chosen.to.x), kPageWidth / 100);
    // The position is converted back from preview pixels, each worth several page units, so a
    // small rounding is allowed: 7 units across and 22 down.
    EXPECT_LE(std::abs(f.chosen.to.y), kPageHeight / 50);

    // A dialog that is only constructed already has the options of the last OK. The fitted mode is
    // off because a percentage was used there.
    CDialogImpressionModele again(&f.diagram, &f.chosen);
    EXPECT_EQ(again.m_nFrame, CDialogImpressionModele::IDC_FRAME_SIMPLE);
    EXPECT_TRUE(again.m_bShadow);
    EXPECT_FALSE(again.m_bFitMode);

    // "Options par Défaut": no frame, no shadow, black and white, every page, fit.
    f.Run([&](CDialogImpressionModele& d) {
        Click(d, CDialogImpressionModele::IDC_DEFAULTS);
        EXPECT_EQ(d.m_nFrame, CDialogImpressionModele::IDC_FRAME_NONE);
        EXPECT_FALSE(d.m_bShadow);
        EXPECT_TRUE(d.m_bBlackWhite);
        EXPECT_TRUE(d.m_bFitMode);
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogImpressionModele::IDC_FIT), static_cast<UINT>(BST_CHECKED));
        // A fitted scale is computed and not typed, so the field is closed to input.
        EXPECT_FALSE(d.GetDlgItem(CDialogImpressionModele::IDC_SCALE)->IsWindowEnabled());
        Click(d, IDCANCEL);
    });
}

TEST(ModelPrintDialog, DrawingDraggedStaysOnTheGrid)
{
    PrintFixture f;
    // Smaller than one page, so the drawing has room to move within the grid.
    f.diagram.bounds = CRect(0, 0, kPageWidth / 2, kPageHeight / 4);
    f.Run([&](CDialogImpressionModele& d) {
        Click(d, CDialogImpressionModele::IDC_MANUAL);
        const CRect before = d.m_rectDrawing;
        const CPoint grab = before.CenterPoint();
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftDown, grab);
        EXPECT_TRUE(d.m_bDragging);
        // Far beyond the top left corner: the drawing must stop at the edge of the grid, keep its
        // size and report the position (0, 0).
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::Move, CPoint(grab.x - 1000, grab.y - 1000));
        CUiTestDriver::SendMouse(d, CUiTestDriver::Mouse::LeftUp, CPoint(grab.x - 1000, grab.y - 1000));
        EXPECT_FALSE(d.m_bDragging);
        EXPECT_EQ(d.m_rectDrawing.TopLeft(), d.m_rectGrid.TopLeft());
        EXPECT_EQ(d.m_rectDrawing.Size(), before.Size());
        EXPECT_EQ(d.GetPositionOnPages(), CPoint(0, 0));
        Click(d, CDialogImpressionModele::IDC_CENTRE);
        // Centring gives back the rectangle of the opening, which shows that the drawing starts
        // out centred.
        EXPECT_EQ(d.m_rectDrawing, before);
        Click(d, IDCANCEL);
    });
}

TEST(ModelPrintDialog, LooksAsReviewed)
{
    PrintFixture f;
    f.diagram.bounds = CRect(0, 0, kPageWidth * 3 / 2, kPageHeight / 2);
    f.Run([&](CDialogImpressionModele& d) {
        Click(d, CDialogImpressionModele::IDC_FRAME_DOUBLE);
        Click(d, CDialogImpressionModele::IDC_SHADOW);
        Click(d, CDialogImpressionModele::IDC_SCALE_MODE);
        d.SetDlgItemText(CDialogImpressionModele::IDC_SCALE, "100");
        Command(d, CDialogImpressionModele::IDC_SCALE, CBN_KILLFOCUS);
        // The name of the printer depends on the machine, so a fixed text replaces it before the
        // pictures are compared.
        d.SetDlgItemText(CDialogImpressionModele::IDC_PRINTER, "PDF");
        std::string why;
        // Glyph edges may shade differently with another rasteriser version.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-1538.png", 96, 60, &why))
            << why;
        Click(d, IDCANCEL);
    });
}

namespace {

// An application that counts the changes of its printer page.
class PrinterApplication : public vtest::InstalledApplication {
public:
    int used = 0;
    int restored = 0;
    BOOL lastKeep = -1;
    // Neither override calls the base class, so the page keeps its size throughout and the scale
    // expected below can be computed from kPageWidth.
    void UsePrinterPage(const DEVNAMES*, const DEVMODE*, BOOL keep) override
    {
        ++used;
        lastKeep = keep;
    }
    void RestorePage() override { ++restored; }
};

} // namespace

TEST(ModelPrintDialog, PrinterChangedThenCancelledPutsThePageBack)
{
    vtest::IsolatedSettings settings;
    PrinterApplication app;
    CUiTestDriver driver;
    FakeDiagram diagram;
    diagram.bounds = CRect(0, 0, 300, 200);
    ModelPrintSettings chosen;
    chosen.bounds = diagram.bounds;
    // The set-up asks for the print dialog, which is answered with OK; other common dialogs are
    // cancelled.
    driver.AnswerCommonDialogs([](const CommonDialogRequest& request) {
        CommonDialogAnswer answer;
        answer.result = request.kind == CommonDialogKind::Print ? IDOK : IDCANCEL;
        return answer;
    });
    // Built directly and kept on the stack, so that its members can still be read after it has
    // closed.
    CDialogImpressionModele dialog(&diagram, &chosen);
    CString printer;
    driver.OnDialog(CDialogImpressionModele::IDD, [&](CDialog& d) {
        diagram.bounds = CRect(0, 0, 3 * kPageWidth, 200); // the view's bounds are taken again
        // Two changes in a row: the page has to be kept aside both times, yet put back once, by
        // Cancel.
        Click(d, CDialogImpressionModele::IDC_SETUP);
        Click(d, CDialogImpressionModele::IDC_SETUP);
        printer = d.GetDlgItemText(CDialogImpressionModele::IDC_PRINTER);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(app.used, 2);
    EXPECT_TRUE(app.lastKeep) << "the page kept aside is the one before the first change";
    EXPECT_EQ(app.restored, 1);
    EXPECT_TRUE(dialog.m_bPrinterChanged);
    EXPECT_EQ(printer, "Imprimante par défaut : " + dialog.GetDeviceName() + " sur " + dialog.GetPortName());
    // The drawing is now three pages wide: 1000 / 3 gives 333, the fraction being dropped.
    EXPECT_EQ(dialog.m_nScale, 333) << "fitted again to the new bounds";
    EXPECT_EQ(chosen.pages.GetSize(), 0);
}
