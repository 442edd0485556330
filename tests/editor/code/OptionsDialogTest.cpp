// The editor options (command 60705, dialog 28169): a tab width outside 1..20
// keeps the dialog open with the range message; colours are shown as the
// nearest palette entry but kept exact unless one is chosen; "Keyword Case"
// follows "Syntax Coloring"; OK applies the choices and stores them under
// "ScriptEditor".

#include "editor/code/EditorOptionsDlg.h"
#include "tests/editor/code/CodeEditorFixture.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

namespace codeedit_test {
namespace {

using OptionsDialogTest = CodeEditorTest;
using D = CEditOptionsDlg;

// Sends the dialog the WM_COMMAND a control sends its parent: the id in the low word, the code in
// the high word, the control's window in lParam. The tests need it after SetCurSel and
// CheckDlgButton, which change a control without notifying the dialog.
void Notify(CDialog& d, UINT id, UINT code)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                  reinterpret_cast<LPARAM>(d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
}

TEST_F(OptionsDialogTest, TabWidthOutsideOneToTwentyKeepsTheDialogOpenWithTheRangeMessage)
{
    // The nearest values outside each end of the range: 0 is one below 1, 21 is one above 20.
    for (const char* refused : {"0", "21"}) {
        // The driver's list of messages carries over from one pass to the next, so each pass
        // compares with the count before it. Exactly one more means that "0" or "21" brought the
        // message and "8" brought none.
        const size_t shown = driver.MessageBoxes().size();
        BOOL stayedOpen = FALSE;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            d.SetDlgItemText(D::IDC_TAB_WIDTH, refused);
            CUiTestDriver::Click(d, IDOK);
            // Noted between the two OKs, while the dialog should still be up; the check itself
            // waits until the command has returned.
            stayedOpen = d.GetSafeHwnd() && d.IsWindowVisible();
            d.SetDlgItemText(D::IDC_TAB_WIDTH, "8");
            CUiTestDriver::Click(d, IDOK);
        });
        Command(kCmdEditorOptions);
        EXPECT_TRUE(stayedOpen) << refused;
        ASSERT_EQ(driver.MessageBoxes().size(), shown + 1) << refused;
        EXPECT_EQ(driver.MessageBoxes().back().text, "Entrez un entier compris entre 1 et 20.");
        EXPECT_EQ(editor.GetTabSize(), 8);
    }
    // OK stored the settings: a new editor finds them.
    CCodeEditCtrl other;
    // Initialize(FALSE) leaves the stored settings unread, so the explicit LoadSettings is what
    // brings the 8, and its result can be checked.
    ASSERT_TRUE(other.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 50), &frame, 450));
    other.Initialize(FALSE);
    EXPECT_TRUE(other.LoadSettings());
    EXPECT_EQ(other.GetTabSize(), 8);
}

TEST_F(OptionsDialogTest, ColoursShowTheNearestEntryAndStayExactUntilOneIsChosen)
{
    // Five steps of red away from the palette's RGB(255, 0, 0): close enough to be shown as that
    // entry, yet different enough to tell if OK wrote the shown colour back.
    const COLORREF notInPalette = RGB(250, 0, 0);
    editor.SetColorEntry(1, notInPalette, FALSE);
    editor.SetColorEntry(2, RGB(0, 128, 0), FALSE);
    driver.OnDialog(D::IDD, [](CDialog& d) {
        auto& elements = *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_ELEMENTS));
        auto& colours = *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_COLOR));
        EXPECT_EQ(elements.GetCount(), kSyntaxColorCount);
        EXPECT_EQ(colours.GetCount(), kEditorPaletteCount);
        elements.SetCurSel(1);
        Notify(d, D::IDC_ELEMENTS, LBN_SELCHANGE);
        EXPECT_EQ(static_cast<COLORREF>(colours.GetItemData(colours.GetCurSel())), RGB(255, 0, 0));
        // Element 2 takes blue and bold.
        elements.SetCurSel(2);
        Notify(d, D::IDC_ELEMENTS, LBN_SELCHANGE);
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_BOLD), static_cast<UINT>(BST_UNCHECKED));
        // Blue is found by its item data, so the test does not depend on the order of the palette.
        for (int i = 0; i < colours.GetCount(); ++i)
            if (static_cast<COLORREF>(colours.GetItemData(i)) == RGB(0, 0, 255))
                colours.SetCurSel(i);
        // Colour and bold are both notified while element 2 is still the selected one, so both
        // changes go to it.
        Notify(d, D::IDC_COLOR, CBN_SELENDOK);
        d.CheckDlgButton(D::IDC_BOLD, BST_CHECKED);
        Notify(d, D::IDC_BOLD, BN_CLICKED);
        CUiTestDriver::Click(d, IDOK);
    });
    Command(kCmdEditorOptions);
    // Element 1 was selected and shown as 255, but no CBN_SELENDOK came for it, so it keeps 250.
    EXPECT_EQ(editor.GetColorEntry(1).color, notInPalette);
    EXPECT_EQ(editor.GetColorEntry(2).color, RGB(0, 0, 255));
    EXPECT_TRUE(editor.GetColorEntry(2).bold);
}

TEST_F(OptionsDialogTest, KeywordCaseFollowsSyntaxColouringAndTheFontTextIsRewrittenAfterACancelledChoice)
{
    editor.SetSyntaxColoring(FALSE);
    driver.OnDialog(D::IDD, [](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(D::IDC_KEYWORD_CASE)->IsWindowEnabled());
        CUiTestDriver::Click(d, D::IDC_SYNTAX_COLORING);
        EXPECT_TRUE(d.GetDlgItem(D::IDC_KEYWORD_CASE)->IsWindowEnabled());
        CUiTestDriver::Click(d, D::IDC_SYNTAX_COLORING);
        EXPECT_FALSE(d.GetDlgItem(D::IDC_KEYWORD_CASE)->IsWindowEnabled());
        const CString before = d.GetDlgItemText(D::IDC_FONT_TEXT);
        // "Courier New, " is 13 characters with its comma and space; the size between it and " pt"
        // is left open.
        EXPECT_EQ(before.Left(13), "Courier New, ");
        EXPECT_EQ(before.Right(3), " pt");
        // Blanked first, as otherwise the text would equal the earlier one even if nothing had
        // rewritten it.
        d.SetDlgItemText(D::IDC_FONT_TEXT, "");
        CUiTestDriver::Click(d, D::IDC_FONT); // the font dialog is cancelled
        EXPECT_EQ(d.GetDlgItemText(D::IDC_FONT_TEXT), before);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Command(kCmdEditorOptions);
    ASSERT_EQ(driver.CommonDialogs().size(), 1u);
    EXPECT_EQ(driver.CommonDialogs().front().kind, CommonDialogKind::Font);
    EXPECT_FALSE(editor.GetSyntaxColoring());
    EXPECT_EQ(CString(editor.GetEditorLogFont().lfFaceName), "Courier New");
}

} // namespace
} // namespace codeedit_test
