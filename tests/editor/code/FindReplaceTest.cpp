// Find and replace of the code editors, through their dialogs: a search run
// goes on from the match, wraps once to where it began and then beeps;
// "replace all" keeps to a selection over lines and ends even when the
// replacement holds the text; "replace" only replaces a selection that is
// the text; "mark all" bookmarks the lines of the matches.

#include "editor/code/FindReplace.h"
#include "tests/editor/code/CodeEditorFixture.h"

#include "platform/ui/ComboBox.h"

namespace codeedit_test {
namespace {

using FindReplaceTest = CodeEditorTest;

void Find(CUiTestDriver& driver, const char* text, UINT button = IDC_EDITFIND_NEXT)
{
    driver.OnDialog(CEditFindDlg::IDD, [text, button](CDialog& d) {
        d.SetDlgItemText(IDC_EDITFIND_TEXT, text);
        CUiTestDriver::Click(d, button);
    });
}

TEST_F(FindReplaceTest, FindGoesOnFromTheMatchWrapsOnceThenBeeps)
{
    editor.SetText("beta alpha beta");
    editor.SetSel(6, 6);
    const struct {
        LONG start, end;
        int beeps;
    } steps[] = {
        {11, 15, 0}, // on from the caret
        {0, 4, 0},   // the match is passed over: the run wraps to the start
        {0, 4, 1},   // back where it began: a beep, the selection stays
    };
    for (const auto& step : steps) {
        Find(driver, "beta");
        Command(ID_EDIT_FIND);
        EXPECT_EQ(Selection().cpMin, step.start);
        EXPECT_EQ(Selection().cpMax, step.end);
        EXPECT_EQ(beeps, step.beeps);
    }
    EXPECT_EQ(EditFindHistory().front(), "beta");
    // F3 after the failure starts a new run from the selection, and never beeps.
    Command(ID_EDIT_REPEAT);
    EXPECT_EQ(Selection().cpMin, 11);
    EXPECT_EQ(beeps, 1);

    // The text looked for is every editor's: F3 in another one goes on with it.
    CCodeEditCtrl other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 300, 200, 320), &frame, 450));
    other.Initialize(FALSE);
    other.SetText("x beta");
    other.SendMessage(WM_COMMAND, ID_EDIT_REPEAT, 0);
    CHARRANGE found{};
    other.GetSel(found);
    EXPECT_EQ(found.cpMin, 2);
    EXPECT_EQ(found.cpMax, 6);
}

TEST_F(FindReplaceTest, ReplaceAllKeepsToASelectionOverLinesAndEndsWhenTheReplacementHoldsTheText)
{
    editor.SetText("a1 a\r\na2 a\r\na3 a\r\na4 a");
    editor.SetSel(6, 16); // lines 2 and 3
    driver.OnDialog(CEditReplaceDlg::IDD, [](CDialog& d) {
        // Over two lines only "replace all" can be used, within the selection.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_EDITFIND_IN_SELECTION), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(d.GetDlgItem(IDC_EDITFIND_NEXT)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_EDITFIND_REPLACE)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_EDITFIND_REPLACE_ALL)->IsWindowEnabled());
        EXPECT_EQ(d.GetDefID() & 0xFFFF, IDC_EDITFIND_REPLACE_ALL);
        d.SetDlgItemText(IDC_EDITFIND_TEXT, "a");
        d.SetDlgItemText(IDC_EDITFIND_REPLACE_TEXT, "aa");
        CUiTestDriver::Click(d, IDC_EDITFIND_REPLACE_ALL);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Command(ID_EDIT_REPLACE);
    EXPECT_EQ(Text(), "a1 a\r\naa2 aa\r\naa3 aa\r\na4 a");
    EXPECT_EQ(Selection().cpMin, 6);
    EXPECT_EQ(Selection().cpMax, 20); // over the changed block
    EXPECT_EQ(beeps, 0);

    // Within one line the whole text is offered; its selection comes back afterwards.
    editor.SetSel(0, 2);
    driver.OnDialog(CEditReplaceDlg::IDD, [](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_EDITFIND_IN_FILE), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(d.GetDlgItem(IDC_EDITFIND_NEXT)->IsWindowEnabled());
        d.SetDlgItemText(IDC_EDITFIND_TEXT, "a");
        d.SetDlgItemText(IDC_EDITFIND_REPLACE_TEXT, "aa");
        CUiTestDriver::Click(d, IDC_EDITFIND_REPLACE_ALL);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Command(ID_EDIT_REPLACE);
    EXPECT_EQ(Text(), "aa1 aa\r\naaaa2 aaaa\r\naaaa3 aaaa\r\naa4 aa");
    EXPECT_EQ(Selection().cpMin, 0);
    EXPECT_EQ(Selection().cpMax, 2);
}

TEST_F(FindReplaceTest, ReplaceChangesOnlyASelectionThatIsTheTextThenFindsTheNext)
{
    editor.SetText("ab xy ab");
    editor.SetSel(3, 5); // "xy"
    std::vector<CString> texts;
    driver.OnDialog(CEditReplaceDlg::IDD, [&](CDialog& d) {
        d.SetDlgItemText(IDC_EDITFIND_TEXT, "ab");
        d.SetDlgItemText(IDC_EDITFIND_REPLACE_TEXT, "cd");
        for (int i = 0; i < 3; ++i) {
            CUiTestDriver::Click(d, IDC_EDITFIND_REPLACE);
            texts.push_back(Text());
        }
        // The last press found nothing: "Annuler" is the default.
        EXPECT_EQ(d.GetDefID() & 0xFFFF, static_cast<DWORD>(IDCANCEL));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Command(ID_EDIT_REPLACE);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "ab xy ab"); // "xy" is not the text: only a search
    EXPECT_EQ(texts[1], "ab xy cd"); // the match replaced, the search wrapped to the first
    EXPECT_EQ(texts[2], "cd xy cd");
    EXPECT_EQ(beeps, 1);
}

TEST_F(FindReplaceTest, MarkAllBookmarksEveryLineWithAMatch)
{
    editor.SetText("x = 1\r\ny = 2\r\nx = x + 3");
    Find(driver, "x", IDC_EDITFIND_MARK_ALL);
    Command(ID_EDIT_FIND);
    EXPECT_EQ(editor.GetLineMarks(0), kMarkBookmark);
    EXPECT_EQ(editor.GetLineMarks(1), 0);
    EXPECT_EQ(editor.GetLineMarks(2), kMarkBookmark);
}

} // namespace
} // namespace codeedit_test
