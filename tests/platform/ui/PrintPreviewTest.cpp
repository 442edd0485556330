/*
 * Drives the print preview window with a small fake document and checks what is painted, which
 * buttons are enabled and what is reported back. The document hooks its lambdas into the preview's
 * callback members and records what they receive. A test then clicks buttons or calls the window,
 * and compares those records with the CPrintInfo shared with the window or with a saved picture.
 * The document is wired before Create or DoModal, and painting is forced with UpdateWindow before
 * drawn pages or pixels are examined.
 */
#include "platform/ui/PrintPreview.h"

#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// The resolution is a parameter because pixel counts and scales follow from it: at 100 dots per
// inch, actual size on a 96 dpi screen is a scale of 0.96.
DEVMODE A4(short dpi = 300)
{
    DEVMODE mode;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmPrintQuality = dpi;
    mode.dmMargins = RECT{100, 100, 100, 100}; // 10 mm all round
    return mode;
}

// What a view's page layout reads of its device: metrics, mapping and text sizes.
std::vector<long> LayoutNumbers(CDC* dc, const CRect& drawArea)
{
    // The mapping mode comes first because CreatePointFont turns the point size (100 tenths, so 10
    // points) into logical units through the mapping of the context it is given.
    dc->SetMapMode(MM_LOENGLISH);
    CFont font;
    font.CreatePointFont(100, "Arial", dc);
    CFont* old = dc->SelectObject(&font);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const CSize text = dc->GetTextExtent(CString("Modèle conceptuel des données"));
    CRect page(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    // In MM_LOENGLISH a unit is 0.01 inch and y grows upwards, so the bottom becomes negative: at
    // 300 dpi, 300 pixels down is -100.
    dc->DPtoLP(&page);
    // The font is a local object, so it has to leave the context before it is destroyed.
    dc->SelectObject(old);
    return {dc->GetDeviceCaps(HORZRES),        dc->GetDeviceCaps(VERTRES),        dc->GetDeviceCaps(LOGPIXELSX),
            dc->GetDeviceCaps(PHYSICALWIDTH),  dc->GetDeviceCaps(PHYSICALOFFSETX), dc->GetDeviceCaps(TECHNOLOGY),
            tm.tmHeight,                       text.cx,                           text.cy,
            page.right,                        page.bottom,                       drawArea.right,
            drawArea.bottom};
}

// A document of `pages` pages (0: as many as the view says before clearing
// m_bContinuePrinting): page 1 is red, page 2 blue, over most of the page.
struct TwoPageDocument {
    // Page numbers in painting order. A repaint adds its pages again, so a test that counts one
    // repaint clears the list first.
    std::vector<UINT> drawn;
    std::vector<UINT> changes;
    std::vector<UINT> ends;
    int prints = 0;
    UINT pages = 2;
    std::vector<long> numbers; // of the last page drawn
    // Kept only to compare its address with the preview's own context; it is not owned here.
    CDC* lastDC = nullptr;
    double scale = 0; // screen pixels per printer pixel of the last page drawn

    // The lambdas hold `this`, so the document must outlive the preview's use of them; the tests
    // declare it before the preview. A test that wants its own callback assigns it after this
    // call, which would otherwise overwrite it.
    void Wire(CPrintPreviewWnd& preview)
    {
        // Asked about page 3 of a 2-page document, this clears m_bContinuePrinting, and so a
        // preview that was given no real length can find the end.
        preview.m_prepareDC = [this](CDC* dc, CPrintInfo* info) {
            dc->SetMapMode(MM_TEXT);
            if (info->m_nCurPage > pages)
                info->m_bContinuePrinting = FALSE;
        };
        preview.m_drawPage = [this](CDC* dc, CPrintInfo* info) {
            drawn.push_back(info->m_nCurPage);
            lastDC = dc;
            if (auto* preview = DYNAMIC_DOWNCAST(CPreviewDC, dc))
                scale = preview->GetScale();
            // LayoutNumbers changes the mapping mode. Without the restore, the fill below would
            // read m_rectDraw in the wrong units.
            const int save = dc->SaveDC();
            numbers = LayoutNumbers(dc, info->m_rectDraw);
            dc->RestoreDC(save);
            CRect area = info->m_rectDraw;
            // Takes a tenth off each side, also when y grows upwards: from top 0 to bottom -1000
            // the height is -1000, the step -100, and the result runs from -100 to -900.
            area.DeflateRect(area.Width() / 10, area.Height() / 10);
            dc->FillSolidRect(&area, info->m_nCurPage == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        };
        preview.m_pageChanged = [this](UINT page) { changes.push_back(page); };
        preview.m_endPreview = [this](CDC*, CPrintInfo* info) { ends.push_back(info->m_nCurPage); };
        preview.m_print = [this] { ++prints; };
    }
};

int CountPixels(const QImage& image, const QRect& area, QRgb colour)
{
    // Counts exact matches, ignoring alpha, so blended edge pixels do not count. QRect's bottom()
    // and right() are the last pixels inside, hence the <= in both loops, and the area is clipped
    // to the image.
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

// Runs LayoutNumbers once on the printer itself and once through the preview. Equal vectors mean
// that a view breaks lines and pages in the preview as it does on paper.
TEST(PrintPreview, PagesAreLaidOutWithThePrintersNumbers)
{
    CPrinterDC printer(A4());
    CPrintInfo info;
    info.SetMaxPage(2);
    CRect printerArea(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    // LayoutNumbers passes the draw area through as it is, so it is converted to MM_LOENGLISH
    // here, the units in which the preview hands it over.
    const std::vector<long> onPrinter = [&] {
        printer.SetMapMode(MM_LOENGLISH);
        CRect area = printerArea;
        printer.DPtoLP(&area);
        printer.SetMapMode(MM_TEXT);
        return LayoutNumbers(&printer, area);
    }();

    TwoPageDocument doc;
    CPrintPreviewWnd preview(&info, &printer);
    doc.Wire(preview);
    // The draw area handed to the page is in the mapping the view prepared.
    preview.m_prepareDC = [](CDC* dc, CPrintInfo*) { dc->SetMapMode(MM_LOENGLISH); };
    ASSERT_TRUE(preview.Create());
    AfxPumpWaitingMessages();
    preview.UpdateWindow();
    // Stops here if nothing was painted, since the recorded numbers and context would still be
    // unset.
    ASSERT_FALSE(doc.drawn.empty());
    EXPECT_EQ(doc.numbers, onPrinter);

    // The page is drawn on the preview's own context, whose attribute side is the printer.
    CPreviewDC* dc = preview.GetPreviewDC();
    EXPECT_EQ(doc.lastDC, dc);
    EXPECT_EQ(dc->m_hAttribDC, printer.m_hDC);
    EXPECT_NE(dc->m_hDC, dc->m_hAttribDC);
    EXPECT_TRUE(dc->IsPrinting());
    // Both sides count the same pixels per inch: scaling by their ratio changes nothing.
    EXPECT_EQ(GetDeviceCaps(dc->m_hDC, LOGPIXELSX), GetDeviceCaps(dc->m_hAttribDC, LOGPIXELSX));
    EXPECT_TRUE(info.m_bPreview);
    preview.Close();
}

TEST(PrintPreview, TwoPagesShowSideBySideAndTheWindowSavesAsAPicture)
{
    vtest::TempDir dir;
    CPrinterDC printer(A4(150));
    CPrintInfo info;
    info.SetMaxPage(2);
    info.m_nNumPreviewPages = 2;
    TwoPageDocument doc;
    CPrintPreviewWnd preview(&info, &printer);
    doc.Wire(preview);
    ASSERT_TRUE(preview.Create());
    preview.MoveWindow(0, 0, 600, 800); // tall: two pages are as narrow as their halves
    AfxPumpWaitingMessages();
    preview.UpdateWindow();

    const std::string png = dir.File("preview.png");
    ASSERT_TRUE(CUiTestDriver::SaveImage(preview, png));
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    const QRect left(0, 0, image.width() / 2, image.height());
    // The right half takes the odd pixel: for a width of 601 the left covers 0 to 299 and the
    // right 300 to 600.
    const QRect right(image.width() / 2, 0, image.width() - image.width() / 2, image.height());
    EXPECT_GT(CountPixels(image, left, qRgb(255, 0, 0)), 1000);
    EXPECT_EQ(CountPixels(image, left, qRgb(0, 0, 255)), 0);
    EXPECT_GT(CountPixels(image, right, qRgb(0, 0, 255)), 1000);
    EXPECT_EQ(CountPixels(image, right, qRgb(255, 0, 0)), 0);
    CString desc = preview.GetDlgItemText(IDC_PREVIEW_PAGEDESC);
    EXPECT_STREQ(desc, "Pages 1-2");

    // One page: the red page alone, larger; the choice is kept for the next preview.
    CUiTestDriver::Click(preview, AFX_ID_PREVIEW_NUMPAGE);
    AfxPumpWaitingMessages();
    preview.UpdateWindow();
    // Writes over the first picture's file. `image` was read into memory when it was constructed,
    // so it can still be compared below.
    ASSERT_TRUE(CUiTestDriver::SaveImage(preview, png));
    const QImage one(QString::fromStdString(png));
    EXPECT_EQ(CountPixels(one, one.rect(), qRgb(0, 0, 255)), 0);
    EXPECT_GT(CountPixels(one, one.rect(), qRgb(255, 0, 0)), CountPixels(image, left, qRgb(255, 0, 0)));
    EXPECT_EQ(info.m_nNumPreviewPages, 1u);
    // Without an application object the comparison is 1 with 1 and passes.
    EXPECT_EQ(AfxGetApp() ? AfxGetApp()->m_nNumPreviewPages : 1u, 1u);
    EXPECT_STREQ(preview.GetDlgItemText(IDC_PREVIEW_PAGEDESC), "Page 1");
    EXPECT_STREQ(preview.GetDlgItemText(AFX_ID_PREVIEW_NUMPAGE), "&Deux pages");
    preview.Close();
}

TEST(PrintPreview, MovingBetweenPagesNotifiesAndStopsAtTheDocumentsEnd)
{
    CPrinterDC printer(A4(100));
    struct Case {
        UINT maxPage;     // what the job knows of its length
        UINT realPages;   // what the view says when asked
    };
    // The second case starts with a length of 65535, so the end is found only when the view
    // refuses page 3.
    for (const Case c : {Case{2, 2}, Case{0xFFFF, 2}}) {
        SCOPED_TRACE(c.maxPage);
        CPrintInfo info;
        info.SetMaxPage(c.maxPage);
        TwoPageDocument doc;
        doc.pages = c.realPages;
        CPrintPreviewWnd preview(&info, &printer);
        doc.Wire(preview);
        ASSERT_TRUE(preview.Create());
        AfxPumpWaitingMessages();

        CUiTestDriver::Click(preview, AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(preview.GetCurrentPage(), 2u);
        CUiTestDriver::Click(preview, AFX_ID_PREVIEW_NEXT); // no page 3
        preview.SetCurrentPage(3);
        EXPECT_EQ(preview.GetCurrentPage(), 2u);
        // In the second case the refused move has brought the maximum down from 65535 to 2, which
        // also disables the Next button.
        EXPECT_EQ(info.GetMaxPage(), 2u);
        EXPECT_FALSE(preview.GetDlgItem(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());
        CUiTestDriver::Click(preview, AFX_ID_PREVIEW_PREV);
        // Only real moves are reported: neither the opening page nor the two refused attempts at
        // page 3 appear.
        EXPECT_EQ(doc.changes, (std::vector<UINT>{2, 1}));
        EXPECT_FALSE(preview.GetDlgItem(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());

        // Closing reports the page shown once, and the window goes.
        CUiTestDriver::Click(preview, AFX_ID_PREVIEW_NEXT);
        CUiTestDriver::Click(preview, AFX_ID_PREVIEW_CLOSE);
        // The button has already ended the preview; this second close must not add another entry
        // to doc.ends.
        preview.Close();
        EXPECT_EQ(doc.ends, std::vector<UINT>{2});
        EXPECT_EQ(info.m_nCurPage, 2u);
        EXPECT_TRUE(preview.IsEnded());
        EXPECT_FALSE(preview.IsWindowVisible());
        EXPECT_EQ(doc.prints, 0);
    }
}

TEST(PrintPreview, ModalPreviewEndsByCloseByPrintOrByNobodyAnswering)
{
    CPrinterDC printer(A4(100));
    CUiTestDriver driver;
    struct Case {
        const char* name;
        UINT button; // 0: nobody answers
        INT_PTR result;
        int prints;
    };
    for (const Case c : {Case{"close", AFX_ID_PREVIEW_CLOSE, IDCANCEL, 0},
                         Case{"print", AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_PRINT, 1}, Case{"nobody", 0, IDCANCEL, 0}}) {
        SCOPED_TRACE(c.name);
        CPrintInfo info;
        info.SetMaxPage(2);
        info.m_nCurPage = 2; // opens at the page the view asks for
        TwoPageDocument doc;
        CPrintPreviewWnd preview(&info, &printer);
        doc.Wire(preview);
        // Stays -1 if printing never starts, which differs from 0, printing before the preview has
        // ended.
        int endsBeforePrint = -1;
        // Replaces the callback set by Wire, so it has to count the print itself.
        preview.m_print = [&] {
            endsBeforePrint = static_cast<int>(doc.ends.size());
            ++doc.prints;
        };
        if (c.button)
            driver.OnDialog(IDD_PRINT_PREVIEW, [&](CDialog& dialog) {
                EXPECT_EQ(static_cast<CPrintPreviewWnd&>(dialog).GetCurrentPage(), 2u);
                CUiTestDriver::Click(dialog, AFX_ID_PREVIEW_PREV);
                CUiTestDriver::Click(dialog, c.button);
            });
        EXPECT_EQ(preview.DoModal(), c.result);
        EXPECT_EQ(doc.ends.size(), 1u);
        EXPECT_EQ(doc.prints, c.prints);
        if (c.prints) {
            EXPECT_EQ(endsBeforePrint, 1); // printing starts once the preview has ended
        }
        // The handler goes back from page 2 to page 1 before it answers, and the job keeps that
        // page. With no answer, the page stays at 2.
        EXPECT_EQ(info.m_nCurPage, c.button ? 1u : 2u);
    }
}

TEST(PrintPreview, ZoomShowsOnePageLargerAndBackToWholePages)
{
    CPrinterDC printer(A4(100));
    CPrintInfo info;
    info.SetMaxPage(2);
    info.m_nNumPreviewPages = 2;
    TwoPageDocument doc;
    CPrintPreviewWnd preview(&info, &printer);
    doc.Wire(preview);
    ASSERT_TRUE(preview.Create());
    preview.MoveWindow(0, 0, 700, 500);
    AfxPumpWaitingMessages();
    preview.UpdateWindow();
    CUiTestDriver::Click(preview, AFX_ID_PREVIEW_ZOOMIN);
    CUiTestDriver::Click(preview, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview.GetZoom(), 2);
    EXPECT_FALSE(preview.GetDlgItem(AFX_ID_PREVIEW_ZOOMIN)->IsWindowEnabled());
    EXPECT_FALSE(preview.GetDlgItem(AFX_ID_PREVIEW_NUMPAGE)->IsWindowEnabled());
    EXPECT_STREQ(preview.GetDlgItemText(IDC_PREVIEW_PAGEDESC), "Page 1");
    // Forgets the pages painted before the zoom, so that the list shows just the repaint at actual
    // size.
    doc.drawn.clear();
    preview.UpdateWindow();
    AfxPumpWaitingMessages();
    // Actual size: the page is drawn at the screen's pixels per inch, here 96/100 of the printer's.
    EXPECT_EQ(doc.drawn, std::vector<UINT>{1});
    EXPECT_NEAR(doc.scale, 0.96, 1e-9);
    CUiTestDriver::Click(preview, AFX_ID_PREVIEW_ZOOMOUT);
    CUiTestDriver::Click(preview, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview.GetZoom(), 0);
    // Zooming in showed a single page without losing the two-page choice, which returns at zoom 0.
    EXPECT_STREQ(preview.GetDlgItemText(IDC_PREVIEW_PAGEDESC), "Pages 1-2");
    preview.Close();
}
