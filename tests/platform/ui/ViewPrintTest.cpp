/*
 * Runs a view's print, direct print and preview commands from the menu command to the finished
 * PDF, with a test driver answering the dialogs. The fixture builds a frame, a document and a
 * scrolled view; the view logs each stage of the print loop in a shared list. The tests compare
 * that list with the expected order, then check the page count of the file, the dialogs asked for
 * and the messages shown. Since stages are appended, the list has to be emptied before each run
 * that is compared whole.
 */
#include "platform/ui/Frame.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/Printing.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Filled by the view's overrides and read by the tests. SetUp empties it, and a test that prints
// more than once empties it again between runs.
std::vector<std::string> g_steps;

class CPrintDoc : public CDocument {
    DECLARE_DYNCREATE(CPrintDoc)
};
IMPLEMENT_DYNCREATE(CPrintDoc, CDocument)

// A scrolled view of `m_pages` pages (0: it does not say how many) that
// records the steps of the print loop.
class CPagesView : public CScrollView {
    // The frame makes the view from its runtime class, which this macro and its IMPLEMENT
    // counterpart supply.
    DECLARE_DYNCREATE(CPagesView)
public:
    // Read when a job is prepared, so a test sets it before sending the command.
    UINT m_pages = 3;
    // Device position of the logical origin on the last page printed. (-1, -1) means that no page
    // has been drawn since it was reset.
    CPoint m_printedOrigin{-1, -1};

    void OnDraw(CDC* dc) override
    {
        // Screen paints come through here too and must not overwrite the recorded origin.
        if (!dc->IsPrinting())
            return;
        CPoint origin(0, 0);
        dc->LPtoDP(&origin, 1);
        m_printedOrigin = origin;
        dc->FillSolidRect(0, 0, 50, 50, RGB(0, 0, 0));
    }

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // Logged before any dialog, so a cancelled job still leaves this step.
        g_steps.push_back(info->m_bPreview ? "prepare preview" : info->m_bDirect ? "prepare direct" : "prepare");
        if (m_pages)
            info->SetMaxPage(m_pages);
        // The page count is set first because this call settles what will be printed. A FALSE
        // result ends the job here, with neither "begin" nor "end" logged.
        return DoPreparePrinting(info);
    }
    // "begin?" matches no expected list, so a DC that is not in printing mode fails the test.
    void OnBeginPrinting(CDC* dc, CPrintInfo*) override { g_steps.push_back(dc->IsPrinting() ? "begin" : "begin?"); }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        g_steps.push_back("page " + std::to_string(info->m_nCurPage));
        // The base class draws the page through OnDraw, which records the origin.
        CScrollView::OnPrint(dc, info);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_steps.push_back("end"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPagesView, CScrollView)
BEGIN_MESSAGE_MAP(CPagesView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

int PdfPageCount(const std::string& pdf)
{
    // Asks the pdfinfo program. The result is -1 if it cannot start, takes over 30 seconds, fails
    // on the file or prints no page line; as the tests expect at least one page, such a failure
    // shows as a wrong count.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class ViewPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_steps.clear();
        m_doc = new CPrintDoc;
        // Otherwise the document would delete itself when its last view closes, and TearDown would
        // delete it a second time.
        m_doc->m_bAutoDelete = FALSE;
        CCreateContext context;
        // Tells the frame which view to create as its content and which document to attach it to.
        context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
        context.m_pCurrentDoc = m_doc;
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Pages", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0,
                                    &context));
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        m_view = static_cast<CPagesView*>(m_frame->GetActiveView());
        // Fatal, because the lines below and the tests use the view without checking it.
        ASSERT_NE(m_view, nullptr);
        m_doc->SetTitle("Plan");
        // Printing starts at the document's origin, wherever the screen is scrolled.
        m_view->SetScrollSizes(MM_TEXT, CSize(4000, 4000));
        // A scroll offset leaking into print would move the recorded origin away from (0, 0).
        m_view->ScrollToPosition(CPoint(300, 200));
    }
    void TearDown() override
    {
        // The frame object frees itself once its window is destroyed, so only the document is
        // deleted, after the view attached to it has gone.
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        delete m_doc;
    }
    // The print dialog answers `choices` with the output `pdf`; the file
    // dialog asked at the start of a document without output answers `asked`.
    static void Answer(CUiTestDriver& driver, const std::string& pdf, PrintDialogChoices choices,
                       const std::string& asked)
    {
        // Captured by value: the driver calls this later, when the arguments may no longer exist.
        driver.AnswerCommonDialogs([=](const CommonDialogRequest& request) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString::FromUtf8(request.kind == CommonDialogKind::Print ? pdf : asked)};
            answer.print = choices;
            return answer;
        });
    }
    // The kinds of common dialogs the driver met, in the order they were asked for.
    static std::vector<CommonDialogKind> Asked(const CUiTestDriver& driver)
    {
        std::vector<CommonDialogKind> kinds;
        for (const CommonDialogRequest& r : driver.CommonDialogs())
            kinds.push_back(r.kind);
        return kinds;
    }

    vtest::TempDir m_dir;
    // Used by the preview test. The other two make a driver for each case, so that its record of
    // dialogs and messages starts empty.
    CUiTestDriver m_driver;
    CPrintDoc* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
    CPagesView* m_view = nullptr;
};

using Steps = std::vector<std::string>;

TEST_F(ViewPrintTest, PrintsTheChosenPagesIntoThePdf)
{
    struct Case {
        const char* name;
        UINT command;
        UINT pages;
        DWORD range;
        // Page bounds that matter for PD_PAGENUMS; the other cases leave them at 1.
        WORD from, to;
        Steps steps;
        std::vector<CommonDialogKind> asked;
    };
    const auto P = CommonDialogKind::Print;
    const auto F = CommonDialogKind::FileSave;
    const Case cases[] = {
        {"all", ID_FILE_PRINT, 3, PD_ALLPAGES, 1, 1, {"prepare", "begin", "page 1", "page 2", "page 3", "end"}, {P}},
        {"range", ID_FILE_PRINT, 5, PD_PAGENUMS, 2, 3, {"prepare", "begin", "page 2", "page 3", "end"}, {P}},
        // A document that does not say its length prints its first page.
        {"unknown length", ID_FILE_PRINT, 0, PD_ALLPAGES, 1, 1, {"prepare", "begin", "page 1", "end"}, {P}},
        // No dialog: the default printer, which asks for its file.
        {"direct", ID_FILE_PRINT_DIRECT, 2, PD_ALLPAGES, 1, 1, {"prepare direct", "begin", "page 1", "page 2", "end"},
         {F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_steps.clear();
        const std::string pdf = m_dir.File(std::string(c.name) + ".pdf");
        PrintDialogChoices choices;
        choices.range = c.range;
        choices.fromPage = c.from;
        choices.toPage = c.to;
        CUiTestDriver driver;
        // The print command gets its path from the print dialog. The direct one shows no such
        // dialog, so the path can only come through the file dialog.
        Answer(driver, c.command == ID_FILE_PRINT ? pdf : std::string(), choices, pdf);
        m_view->m_pages = c.pages;
        // Reset so that an origin left by the previous case cannot pass for this one's.
        m_view->m_printedOrigin = CPoint(-1, -1);
        AfxSendMenuCommand(m_frame, c.command, 0);
        EXPECT_EQ(g_steps, c.steps);
        // Every expected list holds "prepare", "begin" and "end" besides its pages: the range case
        // has five steps and so two pages.
        EXPECT_EQ(PdfPageCount(pdf), static_cast<int>(c.steps.size()) - 3);
        EXPECT_EQ(m_view->m_printedOrigin, CPoint(0, 0));
        EXPECT_EQ(Asked(driver), c.asked);
        EXPECT_TRUE(driver.MessageBoxes().empty());
    }
}

TEST_F(ViewPrintTest, CancelPrintsNothingAndAFailureLeavesNoFileAndIsReported)
{
    struct Case {
        const char* name;
        bool printOk;
        std::string output; // chosen in the print dialog
        std::string asked;  // the file asked for when none was chosen
        Steps steps;
        bool reported;
    };
    // Neither folder is created, so opening the output fails.
    const std::string unwritable = m_dir.File("missing/folder/out.pdf");
    // The cases stop at different stages: at the print dialog, at the file dialog that follows an
    // empty path, and after the job has begun. In the last, no page is printed but "end" still
    // follows "begin".
    const Case cases[] = {
        {"dialog cancelled", false, m_dir.File("a.pdf"), "", {"prepare"}, false},
        {"file declined", true, "", "", {"prepare"}, false},
        {"file cannot be written", true, unwritable, "", {"prepare", "begin", "end"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_steps.clear();
        CUiTestDriver driver;
        driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
            CommonDialogAnswer answer;
            // Any other request gets the answer as constructed, which counts as a refusal. That is
            // how the second case declines the file dialog.
            if (request.kind == CommonDialogKind::Print && c.printOk) {
                answer.result = IDOK;
                answer.paths = {CString::FromUtf8(c.output)};
            }
            return answer;
        });
        AfxSendMenuCommand(m_frame, ID_FILE_PRINT, 0);
        EXPECT_EQ(g_steps, c.steps);
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("a.pdf")));
        EXPECT_FALSE(std::filesystem::exists(unwritable));
        // Fatal, since the text of the first message is read next.
        ASSERT_EQ(driver.MessageBoxes().size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Impossible d'imprimer le document."));
        }
    }
    // Catches leftovers of any name, including folders made on the way to the unwritable path.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));
}

TEST_F(ViewPrintTest, PreviewDrawsThePagesEndsTheJobOnceAndCanPrint)
{
    m_view->m_pages = 2;
    const std::string pdf = m_dir.File("from-preview.pdf");
    // Set once for both previews below. The first must not use it, which the empty dialog list and
    // the absent file confirm.
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(pdf)};
        (void)request;
        return answer;
    });
    UINT shownFirst = 0;
    // Runs while the preview is open; its clicks turn to page 2 and then close it, which lets the
    // menu command return.
    m_driver.OnDialog(IDD_PRINT_PREVIEW, [&](CDialog& dialog) {
        auto& preview = static_cast<CPrintPreviewWnd&>(dialog);
        shownFirst = preview.GetCurrentPage();
        CUiTestDriver::Click(dialog, AFX_ID_PREVIEW_NEXT);
        EXPECT_TRUE(CUiTestDriver::SaveImage(dialog, m_dir.File("preview.png"))); // paints the page shown
        std::filesystem::remove(m_dir.File("preview.png"));
        CUiTestDriver::Click(dialog, AFX_ID_PREVIEW_CLOSE);
    });
    AfxSendMenuCommand(m_frame, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_EQ(shownFirst, 1u);
    // Fatal, because the checks below read the first two steps and the last.
    ASSERT_GE(g_steps.size(), 3u);
    EXPECT_EQ(g_steps.front(), "prepare preview");
    EXPECT_EQ(g_steps[1], "begin");
    EXPECT_EQ(g_steps.back(), "end");
    // A repaint may draw a page again, so the page steps are not compared as an exact list, but
    // the job must end exactly once.
    EXPECT_EQ(std::count(g_steps.begin(), g_steps.end(), "end"), 1);
    // The pages shown were drawn by the view's own printing.
    EXPECT_NE(std::find(g_steps.begin(), g_steps.end(), "page 2"), g_steps.end());
    EXPECT_TRUE(m_driver.CommonDialogs().empty()); // a preview asks nothing
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // "Imprimer..." ends the preview, then prints as the print command does.
    g_steps.clear();
    m_driver.OnDialog(IDD_PRINT_PREVIEW, [](CDialog& dialog) { CUiTestDriver::Click(dialog, AFX_ID_PREVIEW_PRINT); });
    AfxSendMenuCommand(m_frame, ID_FILE_PRINT_PREVIEW, 0);
    // The first "end" closes the preview's job. What follows has to be one complete ordinary
    // print, from a plain "prepare" that goes through the print dialog.
    const auto ended = std::find(g_steps.begin(), g_steps.end(), "end");
    ASSERT_NE(ended, g_steps.end());
    EXPECT_EQ(Steps(ended + 1, g_steps.end()), Steps({"prepare", "begin", "page 1", "page 2", "end"}));
    EXPECT_EQ(PdfPageCount(pdf), 2);
}

} // namespace
