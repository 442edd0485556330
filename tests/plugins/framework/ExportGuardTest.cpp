// A module's exports run under its own state: its texts, its application
// (the caption of its message boxes), the caller's window as main window,
// all restored when the export returns; through a real module.

#include "plugins/framework/PluginApp.h"
#include "tests/plugins/PluginHarness.h"

#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

TEST(ExportGuardTest, AnExportRunsUnderItsModuleAndRestoresTheCallers)
{
    vtest::IsolatedSettings settings;
    CPluginHarness module("vrmagic7");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError().ToUtf8();
    const auto update = module.Export<VRL4GUpdateProc>("VRL4GUpdate");
    const auto generate = module.Export<VRL4GGenerateProc>("VRL4GGenerate");
    const auto validate = module.Export<VRL4GValidateCodeProc>("VRL4GValidateCode");
    ASSERT_TRUE(update && generate && validate);

    CWinApp* const callersApp = AfxGetApp();
    CWnd* const callersMain = AfxGetMainWnd();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Programme", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CUiTestDriver driver;
    CString caption;
    CWnd* mainWindow = nullptr;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        caption = request.caption;
        mainWindow = AfxGetMainWnd();
        return IDOK;
    });
    char buffer[260] = "untouched";
    EXPECT_EQ(update(parent.GetSafeHwnd(), buffer), 2);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Cette fonction n'est pas disponible pour le L4G Magic !"));
    EXPECT_EQ(caption, CString("Interface Magic v7"));
    EXPECT_EQ(mainWindow, &parent); // the caller's window owns the module's boxes
    EXPECT_EQ(AfxGetApp(), callersApp);
    EXPECT_EQ(AfxGetMainWnd(), callersMain);

    // A cancelled file choice: 2, the buffer as it was.
    CString title;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        title = request.title;
        return CommonDialogAnswer{};
    });
    EXPECT_EQ(generate(nullptr, buffer, -1), 2);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(title, CString("Sélection d'un fichier destination"));

    EXPECT_STREQ(validate("a.b c"), "a.b c");
}

TEST(ExportGuardTest, AModulesTemplateStandsForTheFrameworksInEveryLanguage)
{
    // The Magic module has a French type-association dialog only: in
    // English it still shows it (its control ids), not the framework's.
    vtest::IsolatedSettings settings;
    CPluginHarness module("vrmagic7");
    ASSERT_TRUE(module.IsLoaded()) << module.GetError().ToUtf8();
    const auto associations = module.Export<VRL4GTypesAssociationsProc>("VRL4GTypesAssociations");
    ASSERT_TRUE(associations);
    for (const int language : {1, 0}) {
        AfxSetResourceLanguage(language);
        CUiTestDriver driver;
        BOOL own = FALSE;
        driver.OnDialog(109, [&](CDialog& d) {
            own = d.GetDlgItem(1023) != nullptr && d.GetDlgItem(1100) == nullptr;
            CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(associations(nullptr), 2);
        EXPECT_TRUE(own) << "language " << language;
    }
}

TEST(ExportGuardTest, NoExceptionLeavesAnExport)
{
    CUiTestDriver driver;
    CString app;
    EXPECT_EQ(L4GRunExport(nullptr, 2, [&]() -> int {
                  app = AfxGetApp() ? AfxGetApp()->m_pszAppName : CString();
                  AfxThrowFileException(CFileException::diskFull, -1, "/tmp/x.df");
              }),
              2);
    EXPECT_EQ(app, CString(g_l4gPlugin.applicationName)); // the module's application while it runs
    EXPECT_EQ(L4GRunExport(nullptr, 0, []() -> int { throw std::runtime_error("panne"); }), 0);
    EXPECT_EQ(L4GRunExport(nullptr, 2, []() -> int { AfxThrowUserException(); }), 2);
    EXPECT_EQ(L4GRunExport(nullptr, 2, []() -> int { throw 7; }), 2);
    // One box each, but for the user exception, whose user knows.
    ASSERT_EQ(driver.MessageBoxes().size(), 3u);
    EXPECT_EQ(driver.MessageBoxes()[1].text, CString("panne"));
    EXPECT_TRUE(driver.MessageBoxes()[0].type & MB_ICONSTOP);
    EXPECT_EQ(driver.MessageBoxes()[0].caption, CString(g_l4gPlugin.applicationName));
}

} // namespace
