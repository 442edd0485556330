/*
 * Checks how CFolderBrowser turns its settings into a dialog request and its answer into
 * m_strPath. The first two tests answer the request from a lambda installed on CUiTestDriver, then
 * read the recorded requests back. The last one installs no such answer and looks at the real
 * dialog's labels and OK button while Browse runs. CPickyBrowser replaces the validation, so that
 * refusals are predictable and the paths asked about can be read afterwards.
 */
#include "controls/general/FolderBrowser.h"

#include "platform/core/Path.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Accepts only folders whose name ends with "ok", and says why not.
class CPickyBrowser : public CFolderBrowser {
public:
    // Holds the paths in call order, refused ones included. The tests read only its first and last
    // entries, so extra validation calls do not break them.
    std::vector<CString> asked;
    BOOL ValidateFolder(const CString& path, CString& statusText) override
    {
        asked.push_back(path);
        // This compares the end of the string, not a whole folder name: "/x/ok" and "/x/book" both
        // pass, while "/x/nope" fails because it ends with "pe".
        const BOOL ok = path.GetLength() >= 2 && path.Right(2) == "ok";
        // Success empties the text, so a refusal from an earlier call does not linger in the
        // caller's string.
        statusText = ok ? CString() : "Refusé: " + path;
        return ok;
    }
};

CommonDialogAnswer Chosen(const CString& path)
{
    CommonDialogAnswer answer;
    answer.result = IDOK;
    answer.paths.push_back(path);
    return answer;
}

} // namespace

TEST(FolderBrowser, InitialFolderIsTrimmedAndChosenFolderEndsWithOneSlash)
{
    vtest::TempDir dir;
    const CString folder = FromNativePath(dir.Path());
    struct Case {
        CString initial, expectedInitial, answer, expectedPath;
    };
    // In the first row the spaces go first and then the slash they hid, so the dialog starts in
    // the bare folder. In the second the answer already ends with a slash and must not get
    // another.
    const Case cases[] = {
        {folder + "/  ", folder, folder, folder + "/"},
        {folder + "\\", folder, folder + "/", folder + "/"},
        {"/ ", "/", "/", "/"}, // the root keeps its slash, both ways
        {"", "", "/usr", "/usr/"},
    };
    for (const Case& c : cases) {
        // A new driver for each case starts with an empty request list, which is why the count
        // below is 1 and index 0 belongs to this case.
        CUiTestDriver driver;
        driver.AnswerCommonDialogs([&](const CommonDialogRequest&) { return Chosen(c.answer); });
        CFolderBrowser browser;
        browser.m_strInitialFolder = c.initial;
        browser.m_strCaption = "Répertoire de travail";
        EXPECT_TRUE(browser.Browse(nullptr)) << c.initial;
        EXPECT_EQ(browser.m_strPath, c.expectedPath) << c.initial;
        ASSERT_EQ(driver.CommonDialogs().size(), 1u);
        const CommonDialogRequest& request = driver.CommonDialogs()[0];
        EXPECT_EQ(request.kind, CommonDialogKind::Folder);
        EXPECT_EQ(request.initialDir, c.expectedInitial) << c.initial;
        EXPECT_EQ(request.title, CString("Répertoire de travail"));
        EXPECT_EQ(request.prompt, CString("Ouvrir fichier")); // no prompt given: the standard one
    }
}

TEST(FolderBrowser, RefusedFolderCancelOrMissingRootLeaveThePathAsItWas)
{
    vtest::TempDir dir;
    const CString good = FromNativePath(dir.Path()) + "/ok";
    const CString bad = FromNativePath(dir.Path()) + "/nope";
    std::filesystem::create_directories(good.ToUtf8());
    std::filesystem::create_directories(bad.ToUtf8());

    CUiTestDriver driver;
    // The lambda captures this by reference, so assigning to it later changes the next answer
    // without installing another handler. An empty string makes the dialog cancel.
    CString answer = bad;
    int cancelled = 0;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        if (answer.IsEmpty()) {
            ++cancelled;
            return CommonDialogAnswer{};
        }
        return Chosen(answer);
    });
    CPickyBrowser browser;
    browser.m_strPath = "before";
    browser.m_strPrompt = "Choisissez";
    EXPECT_FALSE(browser.Browse(nullptr)); // refused, and the same answer again gives up
    EXPECT_EQ(browser.m_strPath, CString("before"));
    EXPECT_EQ(browser.asked.front(), bad);

    answer.Empty();
    EXPECT_FALSE(browser.Browse(nullptr));
    EXPECT_EQ(cancelled, 1);

    answer = good;
    browser.m_strRoot = FromNativePath(dir.Path()) + "/missing";
    EXPECT_FALSE(browser.Browse(nullptr));
    // The refused folder took two requests and the cancelled call one, 2 + 1 = 3, so the call with
    // the missing root added none.
    EXPECT_EQ(driver.CommonDialogs().size(), 3u); // never asked with a root that is no folder

    browser.m_strRoot = FromNativePath(dir.Path());
    EXPECT_TRUE(browser.Browse(nullptr));
    EXPECT_EQ(browser.m_strPath, good + "/");
    EXPECT_EQ(driver.CommonDialogs().back().rootFolder, browser.m_strRoot);
    EXPECT_EQ(driver.CommonDialogs().back().prompt, CString("Choisissez"));
}

// The real dialog: the validation's text is shown only in status-text mode,
// and OK follows the validation.
TEST(FolderBrowser, StatusTextShowsOnlyInStatusTextMode)
{
    vtest::TempDir dir;
    const CString bad = FromNativePath(dir.Path()) + "/nope";
    std::filesystem::create_directories(bad.ToUtf8());
    for (const BOOL statusMode : {TRUE, FALSE}) {
        AfxPumpWaitingMessages();
        CString shown;
        // Starts as true so that the check after Browse fails if the callback never runs.
        bool okEnabled = true;
        // This has to be installed before Browse, which does not return until the dialog has
        // closed. The callback only copies values out and presses no button.
        CUiTestDriver::LookAtNextModalWindow([&](const CUiTestDriver::ModalWindowView& dialog) {
            for (const CString& label : dialog.labels)
                if (label.Left(6) == CString("Refusé"))
                    shown += label;
            okEnabled = dialog.okEnabled != FALSE;
        });
        CPickyBrowser browser;
        browser.m_bStatusText = statusMode;
        browser.m_strInitialFolder = bad + "/";
        EXPECT_FALSE(browser.Browse(nullptr));
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(shown.ToUtf8(), statusMode ? "Refusé: " + bad.ToUtf8() : std::string()) << statusMode;
        EXPECT_EQ(browser.asked.back(), bad);
    }
}
