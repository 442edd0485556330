// The application's printer page: the default printer's page, the page kept
// aside while a document prints elsewhere, the printer set-up command, the
// printable area; and the RTF style lists and the model-type look-ups.

#include "document/ModelTypes.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Printing.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "shell/WorkbenchApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The PDF printer's A4 at 300 dots per inch, without unprinted margins
// (the width in pixels rounded down by the printer).
const CSize kA4Mm(210, 297);
const CSize kA4Pixels(2479, 3508);
const CSize kA4Twips(11899, 16838);

TEST(WorkbenchAppPrinter, TheDefaultPrintersPageAndThePageKeptAside)
{
    CWorkbenchApp app;
    app.SetDefaultPage();
    app.ReadDefaultPage();
    EXPECT_TRUE(app.IsPageSizeRead());
    EXPECT_EQ(kA4Mm, app.GetPageSize(1));
    EXPECT_EQ(kA4Pixels, app.GetPageSize(2));
    EXPECT_EQ(kA4Twips, app.GetPageSize(4));
    EXPECT_TRUE(app.GetLineCapsSupported());

    // Without a saved copy nothing is restored.
    app.RestorePage();
    EXPECT_EQ(kA4Mm, app.GetPageSize(1));

    // A document prints on a landscape A5 printer: its page, then the old one back.
    DEVMODE mode;
    mode.dmPaperSize = DMPAPER_A5;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    mode.dmPrintQuality = 150;
    const DEVNAMES names;
    app.UsePrinterPage(&names, &mode, FALSE);
    EXPECT_EQ(CSize(210, 148), app.GetPageSize(1));
    EXPECT_EQ(CSize(1240, 875), app.GetPageSize(2));
    EXPECT_EQ(CSize(11904, 8400), app.GetPageSize(4)) << "twips at the printer's own resolution";
    // A second printer for the same document keeps the first copy.
    mode.dmOrientation = DMORIENT_PORTRAIT;
    app.UsePrinterPage(&names, &mode, TRUE);
    EXPECT_EQ(CSize(148, 210), app.GetPageSize(1));
    EXPECT_TRUE(app.HasSavedPage());
    app.RestorePage();
    EXPECT_EQ(kA4Mm, app.GetPageSize(1));
    EXPECT_EQ(kA4Pixels, app.GetPageSize(2));
    EXPECT_EQ(kA4Twips, app.GetPageSize(4));
    EXPECT_FALSE(app.HasSavedPage()) << "restored once";

    // Keeping aside without a printer only saves; reading the default drops the copy.
    app.UsePrinterPage(nullptr, nullptr, FALSE);
    EXPECT_TRUE(app.HasSavedPage());
    app.ReadDefaultPage();
    EXPECT_FALSE(app.HasSavedPage());
}

TEST(WorkbenchAppPrinter, ThePrinterSetUpCommandTakesTheChosenPrinter)
{
    CWorkbenchApp app;
    app.SetDefaultPage();
    CUiTestDriver driver;
    driver.AnswerCommonDialogs([](const CommonDialogRequest&) { return CommonDialogAnswer(); });
    EXPECT_TRUE(app.OnCmdMsg(57606, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(1u, driver.CommonDialogs().size());
    EXPECT_EQ(CommonDialogKind::Print, driver.CommonDialogs()[0].kind);
    EXPECT_TRUE(driver.CommonDialogs()[0].flags & PD_PRINTSETUP);
    EXPECT_FALSE(app.IsPageSizeRead()) << "cancelled: the start-up page stays";
    EXPECT_EQ(CSize(197, 287), app.GetPageSize(1));
    EXPECT_EQ(nullptr, app.GetDevMode());

    driver.AnswerCommonDialogs([](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.print.orientation = DMORIENT_LANDSCAPE;
        return answer;
    });
    app.UsePrinterPage(nullptr, nullptr, FALSE);
    app.OnFilePrintSetup();
    EXPECT_TRUE(app.IsPageSizeRead());
    EXPECT_EQ(CSize(kA4Mm.cy, kA4Mm.cx), app.GetPageSize(1));
    ASSERT_NE(nullptr, app.GetDevMode());
    EXPECT_EQ(DMORIENT_LANDSCAPE, app.GetDevMode()->dmOrientation);
    EXPECT_FALSE(app.HasSavedPage()) << "a new printer drops the page kept aside";

    // The next set-up starts from the application's printer.
    driver.AnswerCommonDialogs([](const CommonDialogRequest&) { return CommonDialogAnswer(); });
    app.OnFilePrintSetup();
    EXPECT_EQ(DMORIENT_LANDSCAPE, app.GetDevMode()->dmOrientation);
    EXPECT_EQ(CSize(kA4Mm.cy, kA4Mm.cx), app.GetPageSize(1));
}

TEST(WorkbenchAppPrinter, ThePrintableAreaBetweenMargins)
{
    CWorkbenchApp app;
    // 20 mm on each side of A4 (no unprinted margin): 236 pixels at 300 DPI.
    CRect margins(20, 20, 20, 20);
    CSize printable, screen;
    ASSERT_TRUE(app.ComputePrintableArea(margins, printable, screen));
    EXPECT_EQ(CRect(1133, 1133, 1133, 1133), margins) << "236 pixels: 1132.8 twips";
    // (2479 - 472) and (3508 - 472) pixels in twips, rounded.
    EXPECT_EQ(CSize(9634, 14573), printable);
    // (8.2677 - 1.5748) inches at 96 DPI, and (11.6933 - 1.5748) inches.
    EXPECT_EQ(CSize(642, 971), screen);
}

class WorkbenchAppStyleLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetRegistryVersion("4.2");
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), CString(m_templates.Path().c_str()));
    }
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_templates;
};

TEST_F(WorkbenchAppStyleLists, TheListsSurviveARestart)
{
    {
        CWorkbenchApp app;
        app.LoadStyleLists();
        EXPECT_EQ(0, app.GetFontList()->GetSize());
        int oldNumber = 0, newNumber = 0;
        app.GetFontList()->MapFont("\\f0\\fswiss Arial", oldNumber, newNumber);
        app.GetColorList()->MapColor("\\red1\\green2\\blue3", 0, newNumber);
        app.GetColorList()->MapColor("\\red4\\green5\\blue6", 1, newNumber);
        app.SaveStyleLists();
    }
    CWorkbenchApp app;
    app.LoadStyleLists();
    ASSERT_EQ(1, app.GetFontList()->GetSize());
    EXPECT_EQ(CString("\\fswiss Arial"), app.GetFontList()->GetAt(0));
    ASSERT_EQ(2, app.GetColorList()->GetSize());
    EXPECT_EQ(CString("\\red4\\green5\\blue6"), app.GetColorList()->GetAt(1));
}

TEST(WorkbenchAppModelTypes, LookUpsOnTheRegistries)
{
    CWorkbenchApp app;
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);
    EXPECT_EQ(4, app.GetModelTypeList().GetCount());
    EXPECT_EQ(3, app.GetModelTypeId(app.GetDocTemplate(3)));
    EXPECT_EQ(0, app.GetModelTypeId(nullptr));
    EXPECT_EQ(1, app.FindModelTypeByExtension(".mcd"));
    EXPECT_EQ(1, app.FindModelTypeByExtension(".MCD"));
    EXPECT_EQ(0, app.FindModelTypeByExtension("mcd")) << "the dot belongs to the extension";
    EXPECT_TRUE(app.ModelTypeHasObjectType(3, 36));
    EXPECT_FALSE(app.ModelTypeHasObjectType(2, 36)) << "a kind that is not registered";
}

} // namespace
