// Page setup and printing of the code editors: margins go to the page-setup
// dialog in thousandths of an inch rounded to tens and come back as twips,
// for this editor and the ones made later; pagination finds the pages in
// front of the one asked for, and a page past the text stops printing.

#include "editor/code/SyntaxEditCtrl.h"
#include "tests/editor/code/CodeEditorFixture.h"

#include "platform/ui/Printing.h"

namespace codeedit_test {
namespace {

class PageSetupTest : public CodeEditorTest {
protected:
    void TearDown() override
    {
        CSyntaxEditCtrl::DefaultPrintMargins() = CRect(720, 720, 720, 720);
        CodeEditorTest::TearDown();
    }
};

TEST_F(PageSetupTest, MarginsShowInThousandthsOfAnInchAndComeBackRoundedToTens)
{
    EXPECT_EQ(editor.GetPrintMargins(), CRect(720, 720, 720, 720));
    CommonDialogRequest asked;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        asked = request;
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.print = request.print;
        answer.margins = RECT{333, 500, 1004, 995};
        return answer;
    });
    Command(kCmdEditorPageSetup);
    EXPECT_EQ(asked.kind, CommonDialogKind::PageSetup);
    EXPECT_EQ(asked.margins, (RECT{500, 500, 500, 500}));
    // 333 -> 330 (475 twips); 1004 -> 1000 and 995 -> 1000 (1440 twips).
    EXPECT_EQ(editor.GetPrintMargins(), CRect(475, 720, 1440, 1440));
    EXPECT_EQ(editor.GetPageSize(), CSize(12240, 15840));

    // An editor made afterwards starts with them; a cancelled set-up changes nothing.
    CCodeEditCtrl later;
    EXPECT_EQ(later.GetPrintMargins(), CRect(475, 720, 1440, 1440));
    driver.AnswerCommonDialogs({});
    Command(kCmdEditorPageSetup);
    EXPECT_EQ(editor.GetPrintMargins(), CRect(475, 720, 1440, 1440));
}

TEST_F(PageSetupTest, PaginationFindsThePagesInFrontAndAPagePastTheTextStopsPrinting)
{
    CPrinterDC dc;
    {
        editor.SetText("Sub Main()\r\nEnd Sub");
        CPrintInfo info;
        editor.BeginPrinting();
        editor.PreparePrinterDC(&dc, &info);
        EXPECT_TRUE(info.m_bContinuePrinting);
        editor.PrintPage(&dc, &info);
        EXPECT_EQ(info.GetMaxPage(), 1u);
        info.m_nCurPage = 2;
        editor.PreparePrinterDC(&dc, &info);
        EXPECT_FALSE(info.m_bContinuePrinting);
        editor.EndPrinting();
        EXPECT_EQ(editor.GetPageStarts().GetSize(), 0);
    }

    CString text;
    for (int i = 0; i < 400; ++i)
        text += "x = x + 1\r\n";
    editor.SetText(text);
    // Page by page, as printing goes.
    std::vector<DWORD> inOrder;
    {
        CPrintInfo info;
        editor.BeginPrinting();
        for (UINT page = 1; info.m_bContinuePrinting && page <= 50; ++page) {
            info.m_nCurPage = page;
            editor.PreparePrinterDC(&dc, &info);
            if (info.m_bContinuePrinting)
                editor.PrintPage(&dc, &info);
            if (info.GetMaxPage() == page)
                break;
        }
        for (INT_PTR i = 0; i < editor.GetPageStarts().GetSize(); ++i)
            inOrder.push_back(editor.GetPageStarts()[i]);
        editor.EndPrinting();
    }
    ASSERT_GE(inOrder.size(), 3u);
    for (size_t i = 1; i < inOrder.size(); ++i)
        EXPECT_GT(inOrder[i], inOrder[i - 1]);
    // Asked for the third page first, the same breaks are found in front of it.
    CPrintInfo info;
    editor.BeginPrinting();
    info.m_nCurPage = 3;
    editor.PreparePrinterDC(&dc, &info);
    EXPECT_TRUE(info.m_bContinuePrinting);
    EXPECT_EQ(info.m_nCurPage, 3u);
    ASSERT_GE(editor.GetPageStarts().GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_EQ(editor.GetPageStarts()[i], inOrder[static_cast<size_t>(i)]) << i;
    editor.EndPrinting();
}

} // namespace
} // namespace codeedit_test
