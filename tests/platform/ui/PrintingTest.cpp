/*
 * Checks printing to PDF from the dialog to the finished file: the geometry a CPrinterDC reports,
 * the order its document calls must follow, what is left on disk after a failure, and the choices
 * the print dialogs return. Page content is tested by drawing known shapes, turning the PDF page
 * back into an image and looking at its dark pixels. Dialogs are answered by CUiTestDriver, with
 * ready-made choices or a handler for a template, or by WhenModal, which works the Qt dialog on
 * the screen. A PDF is read back only after EndDoc has succeeded.
 */
#include "platform/ui/Printing.h"

#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {

// Leaves the margins at DEVMODE's defaults. The geometry test depends on that: it expects zero
// offsets and a printable area as large as the paper.
DEVMODE Mode(short paper, short orientation, short dpi = 300)
{
    DEVMODE mode;
    mode.dmPaperSize = paper;
    mode.dmOrientation = orientation;
    mode.dmPrintQuality = dpi;
    return mode;
}

// Page `page` of a PDF as the test driver rasterises it, read back as an image.
QImage Rasterise(const std::string& pdf, int page, int dpi, const std::string& prefix)
{
    // A failure is recorded without ending the test, and a null image is returned, so callers
    // check isNull before they read pixels.
    std::string why;
    if (CUiTestDriver::PdfPage(pdf, page, dpi, prefix, &why).IsEmpty()) {
        ADD_FAILURE() << why;
        return {};
    }
    return QImage(QString::fromStdString(prefix + ".png"));
}

int PdfPageCount(const std::string& pdf) { return CUiTestDriver::PdfPageCount(pdf); }

std::vector<std::vector<bool>> DarkMask(const QImage& image, int width, int height)
{
    // The mask has the requested size whatever the image's size, and pixels beyond the image stay
    // light. Two masks made with the same width and height can therefore be compared index by
    // index. Dark means a grey value below 128, so the sample's grey of 96 counts as dark.
    std::vector<std::vector<bool>> mask(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width)));
    for (int y = 0; y < height && y < image.height(); ++y)
        for (int x = 0; x < width && x < image.width(); ++x)
            mask[static_cast<size_t>(y)][static_cast<size_t>(x)] = qGray(image.pixel(x, y)) < 128;
    return mask;
}

// Dark pixels of `a` with no dark pixel of `b` within `tolerance` pixels.
int Unmatched(const std::vector<std::vector<bool>>& a, const std::vector<std::vector<bool>>& b, int tolerance)
{
    // Works in one direction only, so a full comparison calls it twice with the masks swapped.
    // With a tolerance of 2, a dark pixel at (10, 10) is matched by any dark pixel from 8 to 12 in
    // both directions. `b` must be at least as large as `a`, because the bounds come from `a`.
    const int h = static_cast<int>(a.size());
    const int w = h ? static_cast<int>(a[0].size()) : 0;
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!a[static_cast<size_t>(y)][static_cast<size_t>(x)])
                continue;
            bool found = false;
            for (int dy = -tolerance; dy <= tolerance && !found; ++dy)
                for (int dx = -tolerance; dx <= tolerance && !found; ++dx) {
                    const int yy = y + dy;
                    const int xx = x + dx;
                    // The bounds are tested first; the short-circuit keeps the lookup from going
                    // outside the mask near the edges.
                    found = yy >= 0 && yy < h && xx >= 0 && xx < w && b[static_cast<size_t>(yy)][static_cast<size_t>(xx)];
                }
            count += found ? 0 : 1;
        }
    return count;
}

int DarkCount(const std::vector<std::vector<bool>>& mask)
{
    int count = 0;
    for (const auto& row : mask)
        count += static_cast<int>(std::count(row.begin(), row.end(), true));
    return count;
}

// A small diagram in screen pixels: framed and filled boxes, an ellipse, thick
// and thin lines, a polygon and a text.
void DrawSample(CDC& dc)
{
    CPen thick(PS_SOLID, 3, RGB(0, 0, 0));
    CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush grey(RGB(96, 96, 96));
    CBrush black(RGB(0, 0, 0));

    CPen* oldPen = dc.SelectObject(&thick);
    // With no brush the first rectangle is an outline only, so the inner box filled later stays
    // apart from its frame.
    CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    dc.Rectangle(20, 20, 200, 120);
    dc.SelectObject(&black);
    dc.Ellipse(240, 30, 360, 110);
    dc.MoveTo(20, 160);
    dc.LineTo(360, 250);
    dc.SelectObject(&thin);
    dc.SelectObject(&grey);
    const POINT triangle[] = {{40, 300}, {140, 200}, {180, 310}};
    dc.Polygon(triangle, 3);
    dc.FillSolidRect(60, 50, 100, 40, RGB(0, 0, 0));

    LOGFONT lf;
    // A negative height asks for the character height without the internal leading. It is in
    // logical units: under MapScreenPixels at 300 dpi, 36 units are 36/96 inch, or 112.5 printer
    // pixels.
    lf.lfHeight = -36;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&font);
    // In MFC FillSolidRect leaves its colour behind as the background colour. Opaque text would
    // then be black on black, and the mask would see a solid block instead of letters.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(230, 270, CString("Mcd"));
    // Font, pen and brushes are locals, so the earlier objects go back into the context before
    // these are destroyed.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Screen pixels as the printer's: one logical unit is 1/96 inch.
void MapScreenPixels(CDC& dc, int dpi)
{
    // The mode must be set first, since the extents are ignored in the fixed mapping modes. At 300
    // dpi, 96 units become 300 pixels, so x = 20 lands at 62.5.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(kScreenDpi, kScreenDpi);
    dc.SetViewportExt(dpi, dpi);
}

// The answer is an acceptance. The output may be empty: the dialog then reports "FILE:" as its
// port, and the file is asked for when the document starts.
CommonDialogAnswer PrintAnswer(const CString& output, PrintDialogChoices choices)
{
    CommonDialogAnswer answer;
    answer.result = IDOK;
    answer.paths = {output};
    answer.print = choices;
    return answer;
}

// Runs `action` on the modal Qt dialog once it is up; rejects it if the action
// leaves it open, so that the test never hangs.
void WhenModal(std::function<void(QDialog*)> action)
{
    // Call this before DoModal, which blocks. Waiting messages are pumped before the timer is set;
    // in the other order the timer could fire here, with no dialog up, and the action would be
    // lost.
    AfxPumpWaitingMessages();
    // The action is captured by copy because the timer fires after this function has returned.
    // Whatever the action itself refers to must last until DoModal ends.
    QTimer::singleShot(0, [action] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            action(dialog);
            if (dialog->isVisible())
                dialog->reject();
        }
    });
}

} // namespace

TEST(PrinterDC, PageGeometryFollowsPaperOrientationAndResolution)
{
    // Pixels come from whole points, rounded to the nearest: A4 at 300 dpi is 595 × 300 / 72 =
    // 2479.2, so 2479, and 842 points give 3508. Each resolution is rounded by itself, so the
    // height at 600 dpi is 7016.7, hence 7017 and not twice 3508. Landscape swaps both the pixel
    // and the millimetre sizes.
    struct Case {
        short paper, orientation, dpi;
        int horzres, vertres, horzsize, vertsize;
    };
    // The paper of a PDF page is a whole number of points (A4: 595 × 842).
    const Case cases[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, 300, 2479, 3508, 210, 297},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, 300, 3508, 2479, 297, 210},
        {DMPAPER_A4, DMORIENT_PORTRAIT, 600, 4958, 7017, 210, 297},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 300, 2550, 3300, 216, 279},
        {DMPAPER_A3, DMORIENT_LANDSCAPE, 150, 2481, 1754, 420, 297},
        {DMPAPER_A4, 0, 0, 2479, 3508, 210, 297}, // unknown values: portrait at 300 dots per inch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "paper " << c.paper << " orientation " << c.orientation << " dpi " << c.dpi);
        CPrinterDC dc(Mode(c.paper, c.orientation, c.dpi));
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), c.horzres);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), c.vertres);
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), c.horzsize);
        EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), c.vertsize);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), c.dpi ? c.dpi : 300);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), c.dpi ? c.dpi : 300);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), c.horzres);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), c.vertres);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 0);
        // Through the device context's own interface as the drawing code sees it.
        EXPECT_EQ(static_cast<CDC&>(dc).GetDeviceCaps(HORZRES), c.horzres);
        EXPECT_EQ(static_cast<CDC&>(dc).GetDeviceCaps(LOGPIXELSY), c.dpi ? c.dpi : 300);
        EXPECT_EQ(dc.GetDeviceRect(), CRect(0, 0, c.horzres, c.vertres));
    }
}

TEST(PrinterDC, MarginsMoveThePrintableAreaOnThePaper)
{
    DEVMODE mode = Mode(DMPAPER_A4, DMORIENT_PORTRAIT);
    mode.dmMargins = {100, 200, 100, 200}; // 10 mm left and right, 20 mm top and bottom
    CPrinterDC dc(mode);
    const int offsetX = dc.GetDeviceCaps(PHYSICALOFFSETX);
    const int offsetY = dc.GetDeviceCaps(PHYSICALOFFSETY);
    // 10 mm is 10 / 25.4 × 300 = 118.1 pixels and 20 mm is 236.2. The tolerance leaves room for
    // rounding, here and in the printable sizes, which lose the margin on both sides.
    EXPECT_NEAR(offsetX, 118, 2); // 10 mm at 300 dots per inch
    EXPECT_NEAR(offsetY, 236, 2);
    EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 2479 - 2 * offsetX, 2);
    EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 3508 - 2 * offsetY, 2);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2479);
    // HORZSIZE measures the printable width, not the paper: 210 - 2 × 10 = 190 mm.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 190);

    // Margins that would leave nothing printable are cut back.
    mode.dmMargins = {5000, 5000, 5000, 5000};
    // 500 mm on each side is more than the whole sheet, yet a usable area must remain, so that
    // code dividing by the page size never meets zero or a negative number.
    CPrinterDC huge(mode);
    EXPECT_GT(huge.GetDeviceCaps(HORZRES), 400);
    EXPECT_GT(huge.GetDeviceCaps(VERTRES), 600);
}

TEST(PrinterDC, PrintedPageHasTheShapesOfTheScreenPicture)
{
    vtest::TempDir dir;
    const int width = 400;
    const int height = 340;

    QImage screen(width, height, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is saved and read. The context is
        // detached first, so it no longer refers to the painter when that goes away.
        QPainter painter(&screen);
        CDC dc;
        dc.AttachPainter(&painter, CRect(0, 0, width, height), DT_RASDISPLAY, kScreenDpi);
        DrawSample(dc);
        dc.DetachPainter();
    }
    // The pictures go outside the temporary folder, so they can still be looked at after the run;
    // the PDF itself is temporary.
    const std::string output = std::string(VANDREL_TEST_OUTPUT_DIR) + "/printing";
    std::filesystem::create_directories(output);
    ASSERT_TRUE(screen.save(QString::fromStdString(output + "/sample-screen.png")));

    const std::string pdf = dir.File("sample.pdf");
    {
        CPrinterDC dc(Mode(DMPAPER_A4, DMORIENT_PORTRAIT));
        DOCINFO info;
        info.lpszDocName = "Échantillon";
        info.lpszOutput = pdf.c_str();
        ASSERT_GT(dc.StartDoc(&info), 0);
        ASSERT_GT(dc.StartPage(), 0);
        MapScreenPixels(dc, 300);
        DrawSample(dc);
        ASSERT_GT(dc.EndPage(), 0);
        ASSERT_GT(dc.EndDoc(), 0);
    }
    // Rasterising at the screen's resolution brings each logical unit back to one pixel, so both
    // pictures share their coordinates. The width is 595 × 96 / 72 = 793.3, rounded up to 794.
    const QImage printed = Rasterise(pdf, 1, kScreenDpi, output + "/sample-printed");
    ASSERT_FALSE(printed.isNull());
    EXPECT_EQ(printed.width(), 794); // 595 points at 96 dots per inch

    const auto a = DarkMask(screen, width, height);
    const auto b = DarkMask(printed, width, height);
    // Two blank pictures would match perfectly, so the sample must first have left enough dark
    // pixels.
    EXPECT_GT(DarkCount(a), 5000);
    EXPECT_EQ(Unmatched(a, b, 2), 0) << "drawn on the screen, missing on paper";
    EXPECT_EQ(Unmatched(b, a, 2), 0) << "on paper, not on the screen";
    // Nothing else on the page.
    EXPECT_EQ(DarkCount(DarkMask(printed, printed.width(), printed.height())), DarkCount(b));
}

TEST(PrinterDC, EachPageOfADocumentIsAPageOfThePdf)
{
    vtest::TempDir dir;
    const std::string pdf = dir.File("two.pdf");
    CPrinterDC dc(Mode(DMPAPER_A4, DMORIENT_LANDSCAPE, 150), CString::FromUtf8(pdf));
    ASSERT_GT(dc.StartDoc("Deux pages"), 0);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        MapScreenPixels(dc, 150);
        // Page 1 a box on the left, page 2 on the right.
        dc.FillSolidRect(page == 0 ? 50 : 500, 100, 100, 100, RGB(0, 0, 0));
        ASSERT_GT(dc.EndPage(), 0);
    }
    EXPECT_EQ(dc.GetPageCount(), 2);
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage image = Rasterise(pdf, page, kScreenDpi, dir.File("page"));
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), image.height());
        // The boxes span x 50 to 149 and 500 to 599, so the two probes sit in their centres. Each
        // probe must be dark on its own page and light on the other, which catches swapped pages
        // as well as pages drawn over each other.
        EXPECT_EQ(qGray(image.pixel(100, 150)) < 128, page == 1);
        EXPECT_EQ(qGray(image.pixel(550, 150)) < 128, page == 2);
    }
}

TEST(PrinterDC, DocumentCallsOutOfOrderFail)
{
    vtest::TempDir dir;
    CPrinterDC dc(DEVMODE(), CString::FromUtf8(dir.File("order.pdf")));
    // Nothing is open yet, so each page or end call fails, and none of them may prevent the
    // StartDoc below from working.
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
    EXPECT_EQ(dc.EndPage(), SP_ERROR);
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    EXPECT_EQ(dc.AbortDoc(), SP_ERROR);
    ASSERT_GT(dc.StartDoc("order"), 0);
    EXPECT_EQ(dc.StartDoc("again"), SP_ERROR);
    // An open document is not enough: EndPage needs a page begun by StartPage, and pages do not
    // nest.
    EXPECT_EQ(dc.EndPage(), SP_ERROR);
    EXPECT_GT(dc.StartPage(), 0);
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
    EXPECT_GT(dc.EndDoc(), 0); // ends the open page too
    EXPECT_EQ(PdfPageCount(dir.File("order.pdf")), 1);
}

TEST(PrinterDC, OutputThatCannotBeWrittenFailsAndLeavesNoFile)
{
    vtest::TempDir dir;
    const std::string missingFolder = dir.File("missing/out.pdf");
    // A folder carrying the output's name makes the path impossible to open as a file, while the
    // other path fails because its parent folder does not exist.
    std::filesystem::create_directories(dir.File("folder.pdf"));
    for (const std::string& path : {missingFolder, dir.File("folder.pdf")}) {
        SCOPED_TRACE(path);
        CPrinterDC dc(DEVMODE(), CString::FromUtf8(path));
        EXPECT_LE(dc.StartDoc("unwritable"), 0);
        EXPECT_EQ(dc.StartPage(), SP_ERROR);
        EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    }
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    // The folder goes away while the document is printed: the end reports it.
    std::filesystem::create_directories(dir.File("gone"));
    {
        CPrinterDC dc(DEVMODE(), CString::FromUtf8(dir.File("gone/out.pdf")));
        ASSERT_GT(dc.StartDoc("gone"), 0);
        dc.StartPage();
        dc.Rectangle(0, 0, 100, 100);
        dc.EndPage();
        std::filesystem::remove_all(dir.File("gone"));
        // StartDoc had succeeded, so this return value is the only place where the caller learns
        // that no file was produced.
        EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    }

    // An aborted or abandoned document leaves nothing, and an earlier file as it was.
    const std::string kept = dir.File("kept.pdf");
    vtest::WriteAll(kept, "earlier");
    {
        CPrinterDC dc(DEVMODE(), CString::FromUtf8(kept));
        ASSERT_GT(dc.StartDoc("aborted"), 0);
        dc.StartPage();
        dc.Rectangle(0, 0, 100, 100);
        EXPECT_GT(dc.AbortDoc(), 0);
        // The same context takes a new document after an abort. This one is never ended: the
        // closing brace destroys the context with a page still open.
        ASSERT_GT(dc.StartDoc("abandoned"), 0);
        dc.StartPage();
    }
    const auto bytes = vtest::ReadAll(kept);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier");
    // The two entries are folder.pdf and kept.pdf: "missing" was never created and "gone" was
    // removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2); // no temporary left
}

TEST(PrinterDC, WithoutAnOutputFileTheFileIsAskedForAtTheStart)
{
    vtest::TempDir dir;
    const CString chosen = CString::FromUtf8(dir.File("asked.pdf"));
    CUiTestDriver driver;
    // The handler reads this flag by reference, so the first start is declined and the second
    // accepted without registering another handler.
    bool answer = false;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer a;
        a.result = answer ? IDOK : IDCANCEL;
        a.paths = {chosen};
        return a;
    });
    CPrinterDC dc;
    // Declining makes StartDoc fail but leaves the context usable, and the next start asks again.
    EXPECT_EQ(dc.StartDoc("Modèle/A"), SP_ERROR); // declined
    answer = true;
    ASSERT_GT(dc.StartDoc("Modèle/A"), 0);
    dc.StartPage();
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("asked.pdf")));
    ASSERT_EQ(driver.CommonDialogs().size(), 2u);
    EXPECT_EQ(driver.CommonDialogs()[1].kind, CommonDialogKind::FileSave);
    // The proposed name comes from the document's title. The slash would be read as a folder
    // separator, so it becomes an underscore.
    EXPECT_EQ(driver.CommonDialogs()[1].initialFile, CString("Modèle_A.pdf"));
}

TEST(PrintDialog, ChoicesComeBackInTheDialogAndItsDeviceContext)
{
    vtest::TempDir dir;
    const CString output = CString::FromUtf8(dir.File("choix.pdf"));
    CUiTestDriver driver;
    PrintDialogChoices choices;
    choices.range = PD_PAGENUMS;
    choices.fromPage = 2;
    choices.toPage = 3;
    choices.copies = 4;
    choices.orientation = DMORIENT_LANDSCAPE;
    choices.paperSize = DMPAPER_A3;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) { return PrintAnswer(output, choices); });

    CPrintInfo info;
    info.SetMaxPage(5);
    CPrintDialog& dialog = *info.m_pPD;
    // While this flag is set, a page range in the answer is turned into all pages, as the next
    // test shows.
    dialog.m_pd.Flags &= ~PD_NOPAGENUMS;
    ASSERT_EQ(dialog.DoModal(), IDOK);

    ASSERT_EQ(driver.CommonDialogs().size(), 1u);
    const CommonDialogRequest& request = driver.CommonDialogs()[0];
    EXPECT_EQ(request.kind, CommonDialogKind::Print);
    EXPECT_EQ(request.title, CString("Imprimer"));
    // The request records what the dialog offered before the answer: the limits come from the
    // job's SetMaxPage(5), and the paper starts as A4.
    EXPECT_EQ(request.print.minPage, 1);
    EXPECT_EQ(request.print.maxPage, 5);
    EXPECT_EQ(request.print.paperSize, DMPAPER_A4);

    EXPECT_TRUE(dialog.PrintRange());
    EXPECT_EQ(info.GetFromPage(), 2u);
    EXPECT_EQ(info.GetToPage(), 3u);
    EXPECT_EQ(dialog.GetCopies(), 4);
    ASSERT_NE(dialog.GetDevMode(), nullptr);
    EXPECT_EQ(dialog.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dialog.GetPortName(), output);

    ASSERT_NE(dialog.GetPrinterDC(), nullptr);
    // GetPrinterDC gives a bare handle. FromHandle finds the object behind it, and the downcast
    // yields null if that is not a CPrinterDC.
    auto* dc = DYNAMIC_DOWNCAST(CPrinterDC, CDC::FromHandle(dialog.GetPrinterDC()));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetOutput(), output);
    EXPECT_GT(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    EXPECT_EQ(dc->GetDeviceCaps(HORZSIZE), 420);
}

TEST(PrintDialog, AnswersOutsideTheDocumentAreBroughtBackAndCancelChangesNothing)
{
    struct Case {
        DWORD flags;
        PrintDialogChoices answer;
        DWORD range;
        WORD from, to;
    };
    // The document has 8 pages. A range of 0 to 99 is cut to 1 to 8, and 6 to 3 is put in order as
    // 3 to 6. A kind of range that the flags rule out falls back to all pages, and then the limits
    // are 1 to 8 whatever was typed.
    const Case cases[] = {
        {0, {PD_PAGENUMS, 0, 99, 1, 0xFFFF, 1, 1, 9}, PD_PAGENUMS, 1, 8},
        {0, {PD_PAGENUMS, 6, 3, 1, 0xFFFF, 1, 1, 9}, PD_PAGENUMS, 3, 6},
        {PD_NOPAGENUMS, {PD_PAGENUMS, 2, 3, 1, 0xFFFF, 1, 1, 9}, PD_ALLPAGES, 1, 8},
        {PD_NOSELECTION, {PD_SELECTION, 2, 3, 1, 0xFFFF, 1, 1, 9}, PD_ALLPAGES, 1, 8},
        {0, {PD_SELECTION, 2, 3, 1, 0xFFFF, 1, 1, 9}, PD_SELECTION, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " from " << c.answer.fromPage);
        CUiTestDriver driver;
        driver.AnswerCommonDialogs([&](const CommonDialogRequest&) { return PrintAnswer("", c.answer); });
        CPrintDialog dialog(FALSE, c.flags);
        dialog.m_pd.nMaxPage = 8;
        dialog.m_pd.nToPage = 8;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // PD_ALLPAGES is zero, so "all pages" shows as neither of the two bits being set.
        EXPECT_EQ(dialog.m_pd.Flags & (PD_PAGENUMS | PD_SELECTION), c.range);
        EXPECT_EQ(dialog.m_pd.nFromPage, c.from);
        EXPECT_EQ(dialog.m_pd.nToPage, c.to);
        EXPECT_EQ(dialog.GetPortName(), CString("FILE:")); // no file yet: asked at the start
        // The caller owns the context that the dialog created, so each pass deletes its own.
        DeleteDC(dialog.GetPrinterDC());
    }

    CUiTestDriver driver; // cancels
    CPrintDialog setup(TRUE);
    setup.GetDefaults();
    // The handle is kept to show that a cancelled dialog leaves the earlier settings in place
    // instead of replacing them.
    const auto mode = setup.m_pd.hDevMode;
    EXPECT_EQ(setup.GetPrinterDC(), nullptr); // the set-up dialog makes no device context
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
    EXPECT_EQ(setup.m_pd.hDevMode, mode);
    EXPECT_EQ(driver.CommonDialogs().at(0).title, CString("Configuration de l'impression"));
}

TEST(PrintDialog, TheDialogOnTheScreenGivesTheUsersChoices)
{
    vtest::TempDir dir;
    const QString file = QString::fromStdString(dir.File("écran.pdf"));
    // No test driver is present here, so the Qt dialog really opens. The action has to be queued
    // before DoModal and must end with accept, since WhenModal rejects a dialog that is still
    // open.
    WhenModal([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("output"))->setText(file);
        for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
            if (button->text() == QLatin1String("Paysage"))
                button->setChecked(true);
        auto* paper = dialog->findChild<QComboBox*>();
        paper->setCurrentIndex(paper->findText(QStringLiteral("Letter")));
        dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(3);
        dialog->accept();
    });
    CPrintDialog dialog(FALSE, PD_ALLPAGES);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPortName(), CString::FromUtf8(file.toStdString()));
    EXPECT_EQ(dialog.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dialog.GetDevMode()->dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(dialog.GetCopies(), 3);
    EXPECT_TRUE(dialog.PrintAll());
    // Deleting reports whether there was something to delete: true for the context the dialog
    // made, false for null.
    EXPECT_TRUE(DeleteDC(dialog.GetPrinterDC()));
    EXPECT_FALSE(DeleteDC(nullptr));
}

TEST(PrintDialog, ACustomTemplateShowsThePrinterAndGivesTheCopies)
{
    std::vector<ResourceError> errors;
    // The template has just the printer's name, the number of copies and two buttons, so the
    // dialog has to work without the other controls of a print dialog.
    const std::vector<DialogTemplate> templates = ParseDialogTemplates(
        "DIALOG 1538 0 0 200 80 \"Mise en page\"\n"
        "  STYLE DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU\n"
        "  CONTROL 1088 STATIC \"\" 5 5 150 10\n"
        "  CONTROL 1154 EDIT \"\" 5 20 40 12 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP\n"
        "  CONTROL 1 BUTTON \"OK\" 5 40 50 14 BS_DEFPUSHBUTTON WS_TABSTOP\n"
        "  CONTROL 2 BUTTON \"Annuler\" 60 40 50 14 WS_TABSTOP\n"
        "END\n",
        &errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(templates.size(), 1u);

    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        CUiTestDriver driver;
        CString shownPrinter, shownCopies;
        driver.OnDialog(1538, [&](CDialog& d) {
            shownPrinter = d.GetDlgItemText(1088);
            shownCopies = d.GetDlgItemText(1154);
            // The same number is typed in both passes. After Cancel, GetCopies must still give 1,
            // so the text is taken over only on OK.
            d.SetDlgItemText(1154, "3");
            CUiTestDriver::Click(d, ok ? IDOK : IDCANCEL);
        });
        CPrintDialog dialog(FALSE, PD_ENABLEPRINTTEMPLATE | PD_NOSELECTION | PD_USEDEVMODECOPIES);
        dialog.m_pd.nPrintTemplate = 1538;
        // The dialog is given a pointer to the template, and the vector that holds it lives
        // outside the loop, longer than each dialog.
        dialog.InitModalIndirect(&templates[0]);
        EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(shownPrinter, CString("PDF"));
        EXPECT_EQ(shownCopies, CString("1"));
        EXPECT_EQ(dialog.GetCopies(), ok ? 3 : 1);
        EXPECT_EQ(dialog.GetDevMode() != nullptr, ok);
        EXPECT_EQ(dialog.GetPrinterDC() != nullptr, ok);
        // After Cancel the handle is null, for which DeleteDC merely returns false, so both passes
        // can share this line.
        DeleteDC(dialog.GetPrinterDC());
    }
}
