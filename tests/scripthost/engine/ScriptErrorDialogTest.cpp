// The script error dialog in its two flavours, through the test driver: the
// button pressed is the result, the flags disable their buttons, the syntax
// flavour offers End alone.

#include "scripthost/engine/ScriptErrorDialog.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Dlg = CHHScriptErrorDialog;

struct Shown {
    CString caption;
    CString message;
    std::vector<int> buttons; // per id of Continue, End, Debug: -1 missing, 0 disabled, 1 enabled
};

Shown Look(CDialog& d)
{
    Shown shown{d.GetWindowText(), d.GetDlgItemText(Dlg::IDC_MESSAGE), {}};
    for (UINT id : {Dlg::IDC_CONTINUE, Dlg::IDC_END, Dlg::IDC_DEBUG}) {
        CWnd* button = d.GetDlgItem(id);
        shown.buttons.push_back(button ? (button->IsWindowEnabled() ? 1 : 0) : -1);
    }
    return shown;
}

} // namespace

TEST(ScriptErrorDialog, EachFlavourShowsItsButtonsAndAnswersThePressedOne)
{
    struct Case {
        UINT templateId;
        BOOL noContinue;
        BOOL noDebug;
        UINT press;
        const char* caption;
        std::vector<int> buttons;
    };
    const Case cases[] = {
        {Dlg::IDD_RUNTIME, FALSE, TRUE, Dlg::IDC_CONTINUE, "Run-Time Error", {1, 1, 0}},
        {Dlg::IDD_RUNTIME, FALSE, TRUE, Dlg::IDC_END, "Run-Time Error", {1, 1, 0}},
        {Dlg::IDD_RUNTIME, TRUE, FALSE, Dlg::IDC_DEBUG, "Run-Time Error", {0, 1, 1}},
        {Dlg::IDD_SYNTAX, TRUE, TRUE, Dlg::IDC_END, "Syntax Error", {-1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        CUiTestDriver driver;
        Shown shown;
        driver.OnDialog(c.templateId, [&](CDialog& d) {
            shown = Look(d);
            CUiTestDriver::Click(d, c.press);
        });
        Dlg dialog(c.templateId);
        dialog.m_strMessage = "Line 3, Column 7\n";
        // Set before the window exists: applied when the dialog opens.
        dialog.SetNoContinue(c.noContinue);
        dialog.SetNoDebug(c.noDebug);
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(c.press));
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.message, "Line 3, Column 7\n");
        EXPECT_EQ(shown.buttons, c.buttons);
    }
}

TEST(ScriptErrorDialog, TheFlagsFollowWhileTheDialogIsOpenAndEscapeCancels)
{
    CUiTestDriver driver;
    std::vector<int> before, after;
    driver.OnDialog(Dlg::IDD_RUNTIME, [&](CDialog& d) {
        auto& dialog = static_cast<Dlg&>(d);
        before = Look(d).buttons;
        dialog.SetNoContinue(TRUE);
        dialog.SetNoDebug(FALSE);
        after = Look(d).buttons;
        // A disabled button cannot end the dialog.
        CUiTestDriver::Click(d, Dlg::IDC_CONTINUE);
        CUiTestDriver::SendKey(d, 0x1B, "\x1b");
    });
    Dlg dialog(Dlg::IDD_RUNTIME);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(before, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(after, (std::vector<int>{0, 1, 1}));
}

// The message holds the failing line as the script has it: an "&" in it is
// shown, never taken for a mnemonic.
TEST(ScriptErrorDialog, TheFailingLineIsShownAsItIs)
{
    CUiTestDriver driver;
    std::string why;
    BOOL matches = FALSE;
    driver.OnDialog(Dlg::IDD_RUNTIME, [&](CDialog& d) {
        matches = CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-28248.png",
                                                  96, 60, &why);
        CUiTestDriver::Click(d, Dlg::IDC_END);
    });
    Dlg dialog(Dlg::IDD_RUNTIME);
    dialog.m_strMessage = "Type incompatible\nLigne 2 : Texte1.Text = \"Prix & taxes\" & Total";
    EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(Dlg::IDC_END));
    EXPECT_TRUE(matches) << why;
}
