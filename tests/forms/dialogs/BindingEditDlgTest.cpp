// The value binding editor (27921 with the code editor, 27936 without),
// opened through the design view's EditBinding on a test control and
// driven through its controls: the modes it offers, what each stores, the
// fixed head and tail of a procedure, the compile check that keeps the
// dialog open, the debug copy of the checked text, and the go-to-line dialog.

#include "forms/dialogs/BindingEditDlg.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperOb.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperView.h"
#include "forms/script/HyperSettings.h"
#include "tests/support/forms/DesignViewHost.h"
#include "tests/support/forms/TestControlOb.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using D = CBindingEditDlg;
// SetUp registers the test variable under this number. The choice list carries it as item data and
// a linked binding carries it as its kind, so both can be compared with this one constant.
constexpr WORD kLongVariable = 26626; // its text names it in the list
constexpr int kPropertyType = 3;      // a 32-bit property

// The cast is unchecked, so the id must name a combo box that exists on the open dialog.
CComboBox& Combo(CDialog& d, UINT id) { return *static_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(id))); }

// Texts come back in list order, so comparing the result with a vector checks the order of the
// entries as well as their presence.
std::vector<CString> Items(CComboBox& combo)
{
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

// With nothing selected GetCurSel is negative and the result is an empty string, which differs
// from every mode name the tests expect.
CString Selected(CComboBox& combo)
{
    CString text;
    if (combo.GetCurSel() >= 0)
        combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

// Chooses the item of that text in a combo of the dialog, as the user does.
void Pick(CDialog& d, UINT id, const CString& text)
{
    CComboBox& combo = Combo(d, id);
    // The search covers the whole list. A text that is not there gives -1, which clears the
    // selection instead of keeping the old one.
    combo.SetCurSel(combo.FindStringExact(-1, text));
    // SetCurSel sends no notification by itself, so the one a user's choice would cause is sent by
    // hand. Without it the dialog would not act on the new selection.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

// Chooses by item data where the text of the entry is not known to the test. Without a match the
// selection stays as it was, and the notification is sent all the same.
void PickData(CDialog& d, UINT id, DWORD_PTR data)
{
    CComboBox& combo = Combo(d, id);
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == data)
            combo.SetCurSel(i);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

// Typed on the keyboard into the editor, one key a character.
void Type(CWnd& editor, const std::string& text)
{
    for (char c : text) {
        UINT key = 0;
        // The virtual key of a letter is the code of its capital: 'x' (0x78) is sent as key 0x58,
        // while the text passed along keeps the small letter.
        if (c >= 'a' && c <= 'z')
            key = static_cast<UINT>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
            key = static_cast<UINT>(c);
        else if (c == '\r')
            key = 0x0D;
        // A character without a branch above, such as '=', goes out with key 0 and is carried by
        // its text alone.
        CUiTestDriver::SendKey(editor, key, CString(std::string(1, c).c_str()));
    }
}

// The handle is tested first, so a dialog whose window is gone counts as closed without being
// asked whether it is visible.
BOOL IsOpen(CDialog& d) { return d.GetSafeHwnd() && d.IsWindowVisible(); }

// Members are destroyed in reverse order of declaration: the server goes before the host that may
// still point to it, and the isolated settings go last. Keep the settings first and the detaching
// in TearDown when adding members.
class BindingEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cache is shared by the whole class of dialogs, so it is reset before each test to
        // keep results independent of the order in which tests run.
        CFlexSizeDialog::ResetSizeCacheForTests();
        ASSERT_TRUE(host.IsCreated());
        owner = host.AddControl(CRect(10, 10, 90, 34), "EditBox1");
        // The pointer is handed to the server and the fixture never deletes it.
        auto* variable = new CVarLong;
        server.RegisterVariable(variable, kLongVariable, 0, -1, nullptr);
        variable->SetValue(5);
    }
    // The view must let go of the server here, because the server member is destroyed before the
    // host.
    void TearDown() override { host.View().SetServer(nullptr); }
    // Called only by tests that need variables or actions; the others run the editor with no
    // server attached.
    void UseServer() { host.View().SetServer(&server); }
    // The editor on `binding`, as the properties open it.
    int Edit(CBoundValue& binding, int valueType, BOOL script, UINT id = 0)
    {
        // An id of 0 stands for the click event of the test control. The script flag also selects
        // the dialog template, so a handler registered with the driver must name the same one:
        // IDD_SCRIPT for TRUE, IDD_EQUATION for FALSE. The call returns only when the dialog has
        // ended.
        return host.View().EditBinding(&binding, 0, valueType, id ? id : owner->GetClickEventId(), 0, owner, script,
                                       script ? D::IDD_SCRIPT : D::IDD_EQUATION, -1);
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    vtest::CDesignViewHost host{400, 300};
    CHyperServer server;
    CHyperOb* owner = nullptr;
};

} // namespace

TEST_F(BindingEditTest, ModesOfferedFollowKindServerAndScript)
{
    // Kind and text are what the binding holds before the dialog opens; offered and selected are
    // what the mode combo must then show.
    struct Case {
        const char* what;
        int valueType;
        BOOL server;
        BOOL script;
        LONG kind;
        const char* text;
        std::vector<CString> offered;
        const char* selected;
    };
    // A server adds the two equations to a property and "C++ Action" to an event, while the script
    // flag adds "VBScript". Where the stored kind has no entry, another is selected: the script
    // binding of the second row opens on "CONST", and the constant of the first on "VBScript".
    const Case cases[] = {
        {"event without server", D::kValueTypeEvent, FALSE, TRUE, CBoundValue::kConstant, "0.0", {"VBScript"}, "VBScript"},
        {"property, no script, no server", kPropertyType, FALSE, FALSE, CBoundValue::kScript, "", {"CONST"}, "CONST"},
        {"property with server", kPropertyType, TRUE, TRUE, CBoundValue::kConstant, "1",
         {"CONST", "- EQ ($)", "+ EQ ($)", "VBScript"}, "CONST"},
        {"event with server", D::kValueTypeEvent, TRUE, TRUE, CBoundValue::CommandKind(0), "",
         {"VBScript", "C++ Action"}, "C++ Action"},
        {"declarations", D::kValueTypeDeclarations, TRUE, TRUE, CBoundValue::kScript, "Dim a", {"VBScript"},
         "VBScript"},
        {"event, no script, an empty procedure", D::kValueTypeEvent, TRUE, FALSE, CBoundValue::kScript, "' none",
         {"C++ Action"}, "C++ Action"},
    };
    for (const Case& c : cases) {
        // Set in both directions for each row, since the host is shared and would otherwise keep
        // the server of the row before.
        host.View().SetServer(c.server ? &server : nullptr);
        CBoundValue binding;
        binding.SetValue(c.kind, c.text);
        // The handler is registered before the dialog opens, because Edit blocks until the handler
        // has closed it.
        driver.OnDialog(c.script ? D::IDD_SCRIPT : D::IDD_EQUATION, [&](CDialog& d) {
            EXPECT_EQ(Items(Combo(d, D::IDC_MODE)), c.offered) << c.what;
            EXPECT_EQ(Selected(Combo(d, D::IDC_MODE)), CString(c.selected)) << c.what;
            // With a single mode there is nothing to choose, so the combo is disabled.
            EXPECT_EQ(Combo(d, D::IDC_MODE).IsWindowEnabled(), c.offered.size() > 1) << c.what;
            CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(Edit(binding, c.valueType, c.script), IDCANCEL) << c.what;
        // Cancel keeps the stored kind even in the rows where the combo had to show a different
        // mode.
        EXPECT_EQ(binding.GetKind(), c.kind) << c.what;
    }
}

TEST_F(BindingEditTest, VariableLinksActionsAndConstantsAsStored)
{
    UseServer();
    // A negated link shows as such and stores "-$".
    CBoundValue link;
    // The kind of a linked binding is the number of its variable, and the text holds the sign:
    // "-$" opens as "- EQ ($)".
    link.SetValue(kLongVariable, "-$");
    driver.OnDialog(D::IDD_EQUATION, [&](CDialog& d) {
        EXPECT_EQ(Selected(Combo(d, D::IDC_MODE)), CString("- EQ ($)"));
        CComboBox& choices = Combo(d, D::IDC_CHOICE);
        EXPECT_TRUE(choices.IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(D::IDC_CONSTANT)->IsWindowVisible());
        ASSERT_GE(choices.GetCurSel(), 0);
        EXPECT_EQ(choices.GetItemData(choices.GetCurSel()), static_cast<DWORD_PTR>(kLongVariable));
        EXPECT_EQ(Items(choices).front(), AfxLoadString(26625)); // "(None)" first
        // The other sign, then back, keeps the variable chosen by the user.
        Pick(d, D::IDC_MODE, "+ EQ ($)");
        // A change of mode drops the choice back to "(None)", which the next part relies on, so
        // the variable is picked again after each change.
        PickData(d, D::IDC_CHOICE, kLongVariable);
        Pick(d, D::IDC_MODE, "- EQ ($)");
        PickData(d, D::IDC_CHOICE, kLongVariable);
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
    });
    EXPECT_EQ(Edit(link, kPropertyType, FALSE), IDOK);
    EXPECT_EQ(link.GetKind(), static_cast<LONG>(kLongVariable));
    EXPECT_EQ(link.GetValueText(), CString("-$"));

    // "(None)" chosen links nothing: a constant 0.0.
    driver.OnDialog(D::IDD_EQUATION, [&](CDialog& d) {
        // The link still holds the variable stored above. Only the mode is changed and no variable
        // is picked afterwards, so "(None)" is what gets accepted.
        Pick(d, D::IDC_MODE, "+ EQ ($)");
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
    });
    EXPECT_EQ(Edit(link, kPropertyType, FALSE), IDOK);
    EXPECT_TRUE(link.IsConstant());
    EXPECT_EQ(link.GetValueText(), CString("0.0"));

    // C++ Action accepted without choosing one: no action.
    CBoundValue event;
    // An empty expression makes the binding a script, so the mode has to be switched before an
    // action can be stored.
    event.SetExpression("");
    driver.OnDialog(D::IDD_SCRIPT, [&](CDialog& d) {
        Pick(d, D::IDC_MODE, "C++ Action");
        EXPECT_EQ(Selected(Combo(d, D::IDC_CHOICE)), AfxLoadString(26625));
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
    });
    EXPECT_EQ(Edit(event, D::kValueTypeEvent, TRUE), IDOK);
    // The kind is a signed LONG, in which 0xFFFE0000 reads as -131072; the cast lets both sides be
    // compared as unsigned.
    EXPECT_EQ(static_cast<DWORD>(event.GetKind()), 0xFFFE0000u);

    // A constant longer than 20 characters is refused; the dialog stays.
    CBoundValue constant;
    constant.SetValue(CBoundValue::kConstant, "1");
    driver.OnDialog(D::IDD_EQUATION, [&](CDialog& d) {
        // This text has 21 characters, one more than the limit.
        d.SetDlgItemText(D::IDC_CONSTANT, "123456789012345678901");
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
        EXPECT_TRUE(IsOpen(d));
        EXPECT_EQ(Selected(Combo(d, D::IDC_MODE)), CString("CONST"));
        // Refusal and correction happen in the same run of the dialog, so Edit below returns the
        // result of this second attempt only.
        d.SetDlgItemText(D::IDC_CONSTANT, "-2.5");
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
    });
    EXPECT_EQ(Edit(constant, kPropertyType, FALSE), IDOK);
    EXPECT_EQ(constant.GetValueText(), CString("-2.5"));
}

TEST_F(BindingEditTest, HeadAndTailAreFixedABadBodyKeepsTheDialog)
{
    // The control's own click binding is edited here, by reference, so the checks further down
    // read what the dialog stored in the control.
    CBoundValue& click = owner->m_bvClick;
    click.SetExpression("");
    const CString head = "Sub EditBox1_Click()\r\nDim This : Set This = EditBox1\r\n";
    // The blank after "End Sub" belongs to the expected text, as the comparison is exact.
    const CString tail = "End Sub \r\n";
    driver.OnDialog(D::IDD_SCRIPT, [&](CDialog& d) {
        auto& dialog = static_cast<D&>(d);
        ASSERT_NE(dialog.GetCodeEditor(), nullptr);
        CBindingCodeEdit& editor = *dialog.GetCodeEditor();
        EXPECT_EQ(dialog.GetHeadText(), head);
        EXPECT_EQ(dialog.GetTailText(), tail);
        // An empty body still gets a line of its own between head and tail, hence the single line
        // break.
        EXPECT_EQ(editor.GetText(), head + "\r\n" + tail);
        // Typing in the head or the tail changes nothing.
        editor.SetSel(4, 4);
        // Offset 4 lies just behind "Sub ", within the head.
        Type(editor, "zz");
        // With a head of 54 characters, a line break of 2 and a tail of 10 the text is 66 long, so
        // the offset is 66 - 10 + 2 = 58, two characters into the tail.
        const long tailStart = editor.GetText().GetLength() - tail.GetLength() + 2;
        editor.SetSel(tailStart, tailStart);
        Type(editor, "q");
        EXPECT_EQ(editor.GetText(), head + "\r\n" + tail);
        // A body that does not compile: the error shows, the dialog stays.
        editor.SetSel(head.GetLength(), head.GetLength());
        // The '\r' is typed as Enter and makes two body lines. "If Then" lacks its condition, so
        // the second one cannot compile.
        Type(editor, "x = 1\rIf Then");
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
        EXPECT_TRUE(IsOpen(d));
        EXPECT_FALSE(dialog.GetLastError().IsEmpty());
        ASSERT_FALSE(driver.MessageBoxes().empty());
        // The message the user sees and the error the dialog keeps must be the same text.
        EXPECT_EQ(driver.MessageBoxes().back().text, dialog.GetLastError());
        // The failing line (the body's second) is the one selected.
        long start = 0, end = 0;
        editor.GetSel(start, end);
        EXPECT_EQ(editor.LineFromChar(start), 3);
        // A refused body must not reach the binding, even for the time the dialog stays open.
        EXPECT_EQ(click.GetValueText(), CString(""));
        // Corrected, it is taken.
        editor.SetSel(start, end);
        // The failing line is still selected, so the typing replaces it and leaves "x = 1" above
        // untouched.
        Type(editor, "y = 2");
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
    });
    EXPECT_EQ(Edit(click, D::kValueTypeEvent, TRUE), IDOK);
    EXPECT_TRUE(click.IsScript());
    // Only the body is stored: neither head nor tail, nor the line break in front of the tail.
    EXPECT_EQ(click.GetValueText(), CString("x = 1\r\ny = 2"));
}

// The code editor as the user types in it: keywords take their case and
// colour at once, Ctrl+Z takes the typing back, and the editor leaves the
// buttons beside it clear.
TEST_F(BindingEditTest, TypedKeywordsAreCasedAndColouredCtrlZUndoesAndTheButtonsStayClear)
{
    CBoundValue& click = owner->m_bvClick;
    click.SetExpression("");
    driver.OnDialog(D::IDD_SCRIPT, [&](CDialog& d) {
        auto& dialog = static_cast<D&>(d);
        ASSERT_NE(dialog.GetCodeEditor(), nullptr);
        CBindingCodeEdit& editor = *dialog.GetCodeEditor();
        const long body = dialog.GetHeadText().GetLength();
        // Kept as the state that undo has to reach again.
        const CString empty = editor.GetText();
        editor.SetSel(body, body);
        Type(editor, "dim x ");
        // The condition is never true, so this simply lets messages run for the given time before
        // the text is read.
        CUiTestDriver::PumpUntil([] { return false; }, 30);
        EXPECT_EQ(editor.GetText().Mid(body, 6), CString("Dim x "));
        // Reading a colour needs a selection, so the user's own is saved and put back. Otherwise
        // the check would move the caret between typing and undo.
        auto colourAt = [&editor](long at) {
            CHARRANGE kept;
            editor.GetSel(kept);
            editor.SetSel(at, at + 1);
            CHARFORMAT format;
            editor.GetSelectionCharFormat(format);
            editor.SetSel(kept);
            return format.crTextColor;
        };
        // "Dim " is four characters long, so body + 4 is the x.
        EXPECT_NE(colourAt(body), colourAt(body + 4)) << "the keyword is coloured, the name is not";

        // Sent without any text, so the key can act only as a command and types no letter.
        CUiTestDriver::SendKey(editor, 'Z', CString(), FCONTROL);
        CUiTestDriver::PumpUntil([] { return false; }, 30);
        EXPECT_NE(editor.GetText(), dialog.GetHeadText() + "Dim x " + "\r\n" + dialog.GetTailText())
            << "Ctrl+Z takes typing back";
        // How much one undo takes back is left open. Up to five more are tried, stopping as soon
        // as the text is back to its start so that nothing older is undone.
        for (int i = 0; i < 5 && editor.GetText() != empty; ++i) {
            CUiTestDriver::SendKey(editor, 'Z', CString(), FCONTROL);
            CUiTestDriver::PumpUntil([] { return false; }, 30);
        }
        EXPECT_EQ(editor.GetText(), empty);

        // The casts give both ids one type, which a braced list in a range-for needs.
        for (UINT id : {static_cast<UINT>(D::IDC_ACCEPT), static_cast<UINT>(IDCANCEL)}) {
            CRect button, edit, overlap;
            d.GetDlgItem(static_cast<int>(id))->GetWindowRect(&button);
            editor.GetWindowRect(&edit);
            // Both rectangles are in screen coordinates and can be compared directly;
            // IntersectRect returns FALSE when they share no area.
            EXPECT_FALSE(overlap.IntersectRect(button, edit)) << "the editor covers button " << id;
        }
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Edit(click, D::kValueTypeEvent, TRUE), IDCANCEL);
}

TEST_F(BindingEditTest, DebugCopyGoesToThePrivateDirectory)
{
    const std::string path = GetScriptCheckDebugFilePath().GetString();
    ASSERT_FALSE(path.empty());
    // Removes what an earlier run may have left, so that a file found later was written by this
    // one. A missing file is no error here.
    std::filesystem::remove(path);
    char cwd[4096] = {};
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // The working folder may already hold a file of this name, so the test checks that its
    // presence does not change, not that it is absent.
    const bool wasInCwd = std::filesystem::exists(std::string(cwd) + "/DBGCOMP.BAS");

    CBoundValue& click = owner->m_bvClick;
    click.SetExpression("MsgBox 1");
    SetScriptCheckDebugFile(TRUE);
    driver.OnDialog(D::IDD_SCRIPT, [&](CDialog& d) { CUiTestDriver::Click(d, D::IDC_ACCEPT); });
    // The result is kept in a variable so that the debug switch can be turned off before any
    // check; a failing ASSERT would otherwise leave it on for later tests.
    const int result = Edit(click, D::kValueTypeEvent, TRUE);
    SetScriptCheckDebugFile(FALSE);
    EXPECT_EQ(result, IDOK);

    // Beside the temporary forms, in the user's own directory; never the working folder.
    EXPECT_EQ(std::filesystem::path(path).parent_path().string(), std::string(GetTempFormDirectory().GetString()));
    struct stat st {};
    ASSERT_EQ(::stat(std::filesystem::path(path).parent_path().c_str(), &st), 0);
    // The mask leaves the permission bits: read, write and search for the owner, nothing for group
    // or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(std::filesystem::exists(std::string(cwd) + "/DBGCOMP.BAS"), wasInCwd);
    // Read as raw bytes, so the comparison covers the exact line ends.
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    // The procedure as the run writes it, with its closing empty line.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Sub EditBox1_Click()\r\nDim This : Set This = EditBox1\r\nMsgBox 1\r\nEnd Sub \r\n\r\n");
    // The file has to go before a folder can be created under the same name.
    std::filesystem::remove(path);

    // What the engine compiles is what was written there: a file that
    // cannot be made fails the check.
    std::filesystem::create_directory(path); // the name taken by a folder
    SetScriptCheckDebugFile(TRUE);
    driver.OnDialog(D::IDD_SCRIPT, [&](CDialog& d) {
        // The script is the one accepted above, so only the blocked file can make the check fail.
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
        EXPECT_TRUE(IsOpen(d));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Edit(click, D::kValueTypeEvent, TRUE), IDCANCEL);
    SetScriptCheckDebugFile(FALSE);
    // This also removes the folder, which works because it is empty.
    std::filesystem::remove(path);
}

TEST(GoToLine, RefusesLinesOutsideTheText)
{
    CUiTestDriver driver;
    // The handler runs inside DoModal below, by which time the line and the maximum have been set.
    driver.OnDialog(CGoToLineDlg::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CGoToLineDlg::IDC_LINE), CString("2"));
        // The maximum is 3, so 4 is the first line too many; 0 is the first too few, as lines
        // count from 1 here.
        d.SetDlgItemText(CGoToLineDlg::IDC_LINE, "4");
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(IsOpen(d));
        d.SetDlgItemText(CGoToLineDlg::IDC_LINE, "0");
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(IsOpen(d));
        // The maximum itself is still accepted.
        d.SetDlgItemText(CGoToLineDlg::IDC_LINE, "3");
        CUiTestDriver::Click(d, IDOK);
    });
    CGoToLineDlg dialog;
    dialog.m_nLine = 2;
    dialog.m_nMaximum = 3;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nLine, 3);
    EXPECT_EQ(driver.MessageBoxes().size(), 2u); // the range message, twice
}

TEST_F(BindingEditTest, TheCheckCompilesBehindTheFormsDeclarationsAndThisIsTheOwner)
{
    // Two lines of DECLARE.BAS and a line of the form's declarations come
    // ahead of the procedure; the error still lands on the editor's line.
    vtest::TempDir scripts;
    // The directory is changed for this test only; the old value is put back at the end.
    const CString keptScripts = HyperSettings()->m_strScriptDirectory;
    HyperSettings()->m_strScriptDirectory = CString(scripts.Path().c_str());
    {
        // The inner block closes the stream, so the text is on disk before the dialog opens.
        // Binary mode keeps the line ends as written.
        std::ofstream out(scripts.File("DECLARE.BAS"), std::ios::binary);
        out << "Dim g\r\nConst K = 1\r\n";
    }
    host.View().GetFormOb()->m_bvDeclarations.SetExpression("Dim local");
    CBoundValue& click = owner->m_bvClick;
    click.SetExpression("");
    // The results are collected outside the handler and checked after the dialog has closed; -1 is
    // no valid line.
    int errorLine = -1;
    CMemberItemArray items;
    CString tip;
    driver.OnDialog(D::IDD_SCRIPT, [&](CDialog& d) {
        auto& dialog = static_cast<D&>(d);
        CBindingCodeEdit& editor = *dialog.GetCodeEditor();
        WordContext context;
        // Given in capitals although the head declares "This", so the lookup has to ignore case.
        context.qualifier = "THIS";
        editor.GetMemberItems(context, items, 0);
        // The context is used again, now for a bare word without a qualifier.
        context.qualifier.Empty();
        context.word = "EditBox1";
        tip = editor.GetSignatureText(context);
        editor.SetSel(dialog.GetHeadText().GetLength(), dialog.GetHeadText().GetLength());
        Type(editor, "x = 1\rIf Then");
        CUiTestDriver::Click(d, D::IDC_ACCEPT);
        long start = 0, end = 0;
        editor.GetSel(start, end);
        // The three lines placed ahead of the procedure must not be counted: the failing line is 3
        // again, after two head lines and "x = 1".
        errorLine = editor.LineFromChar(start);
        // Ends the dialog directly, without storing the broken body.
        d.EndDialog(IDCANCEL);
    });
    Edit(click, D::kValueTypeEvent, TRUE);
    EXPECT_EQ(errorLine, 3);
    EXPECT_FALSE(items.IsEmpty()) << "This stands for EditBox1";
    EXPECT_EQ(tip, CString("EditBox1 As Object"));
    EXPECT_TRUE(host.View().GetScriptMembers().IsEmpty()) << "the table lives as long as the editor";
    HyperSettings()->m_strScriptDirectory = keptScripts;
}
