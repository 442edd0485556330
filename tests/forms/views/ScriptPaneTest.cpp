/*
 * Drives a form's script pane through the frame's edit-script command and simulated input, then
 * checks the editor text, the objects' stored expressions and DECLARE.BAS on disk. A fixture
 * builds a fresh form with one rectangle and one ellipse, and points the script directory at a
 * temporary folder. The usual path is to set an expression on an object, enter the pane, go to a
 * procedure, change its text, and leave with the same command. Leaving is the step that compiles
 * and stores, so checks on stored bodies and files come after it. Two tests need no pane: one
 * reads the member table from the view, the other restores a design with an error pending.
 */
#include "forms/views/HyperScriptView.h"

#include "forms/dialogs/BindingEditDlg.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperView.h"
#include "forms/script/HyperSettings.h"
#include "scripthost/view/ScriptViewEditCtrl.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"

#include "platform/interpreter/Formater.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vtest::FormDesignApp;
namespace fs = std::filesystem;

std::string FileText(const std::string& path)
{
    // Binary mode keeps "\r\n" as two characters, so tests can compare exact bytes. A file that
    // can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Members are destroyed in reverse order of declaration: m_app goes before m_boxes and m_driver,
// so a message box raised while the application closes still has its handler and its list. The
// temporary folder goes last.
class ScriptPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before anything that can fail. A fatal assertion in SetUp skips the test body but
        // still runs TearDown, which then puts back the right directory.
        m_keptScriptDir = HyperSettings()->m_strScriptDirectory;
        HyperSettings()->m_strScriptDirectory = CString(m_scripts.Path().c_str());
        // Each message box is answered with OK and its text kept, so no test waits for a user and
        // a test can assert that no box appeared.
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text.ToUtf8());
            return IDOK;
        });
        // The form is created after the directory is switched, so its scripts are looked up in the
        // temporary folder.
        m_doc = m_app.NewForm();
        ASSERT_NE(m_doc, nullptr);
        m_frame = FormDesignApp::FrameOf(m_doc);
        m_view = FormDesignApp::ViewOf(m_doc);
        m_rect = Place(new CRectOb, "Rect1", CRect(10, 10, 60, 40));
        m_ellipse = Place(new CCircleOb, "Ellipse1", CRect(80, 20, 140, 70));
        m_script = dynamic_cast<CHyperScriptView*>(m_frame->GetScriptView());
        ASSERT_NE(m_script, nullptr) << "the frame's script pane is the form's script view";
    }
    void TearDown() override { HyperSettings()->m_strScriptDirectory = m_keptScriptDir; }

    template <class T>
    T* Place(T* object, const char* code, CRect r)
    {
        // The object is attached to the view first, then named, then added to the form's list. The
        // code given here is the name scripts and the pane's object list know it by.
        object->AttachToView(m_view, &r, TRUE);
        object->m_strObjectCode = code;
        m_view->GetObjects().Add(object);
        return object;
    }
    // The command is a toggle: the first call enters the pane, the next one tries to leave it.
    // Leaving can be refused, so callers check InScriptPane afterwards.
    void EditScript()
    {
        m_frame->SendMessage(WM_COMMAND, kCmdEditScript);
        FormDesignApp::Pump();
    }
    BOOL InScriptPane() const { return m_frame->GetCurrentView() == m_frame->GetScriptView(); }
    CScriptViewEditCtrl& Edit() { return *m_script->GetEditControl(); }
    CString EditText()
    {
        CString text;
        Edit().GetWindowText(text);
        return text;
    }
    // The user types `text` over the procedure's body.
    void ReplaceBody(LPCTSTR object, LPCTSTR procedure, const CString& text)
    {
        // A fatal assertion here returns from this helper only; the calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(m_script->GoToProcedure(object, procedure, TRUE)) << procedure;
        int offset = 0;
        // LocateProcedure fills offset with the place where the procedure starts in the editor's
        // text; the record's lengths count from there.
        const CHHScriptProcRec* proc = m_script->LocateProcedure(object, procedure, offset);
        ASSERT_NE(proc, nullptr);
        const long start = offset + proc->m_nHeaderLength;
        // The last two characters of the body are its closing "\r\n" and stay unselected, so End
        // Sub keeps its own line. For a body "n = 1\r\n" of length 7, five characters are
        // replaced.
        Edit().SetSel(start, start + proc->m_nBodyLength - 2);
        Edit().ReplaceSel(text, TRUE);
        FormDesignApp::Pump();
    }
    std::string DeclareFile() const { return m_scripts.File("DECLARE.BAS"); }

    vtest::TempDir m_scripts;
    CString m_keptScriptDir;
    CUiTestDriver m_driver;
    std::vector<std::string> m_boxes;
    FormDesignApp m_app;
    CHyperOleDoc* m_doc = nullptr;
    CHyperFrame* m_frame = nullptr;
    CHyperOleView* m_view = nullptr;
    CRectOb* m_rect = nullptr;
    CCircleOb* m_ellipse = nullptr;
    CHyperScriptView* m_script = nullptr;
};

TEST_F(ScriptPaneTest, EditScriptShowsTheProcedureBetweenTheLinesTheScriptIsCompiledWith)
{
    m_rect->m_bvClick.SetExpression("n = n + 1");
    // A body of comments alone is the user's text too.
    m_ellipse->m_bvClick.SetExpression("' later");
    EditScript();
    ASSERT_TRUE(InScriptPane());
    ASSERT_TRUE(m_script->GoToProcedure("Rect1", "Click", TRUE));
    // The header is built from the object's code and the event name, and a second line binds This
    // to the object. Only the third line is the user's.
    EXPECT_EQ(EditText(), CString("Sub Rect1_Click()\r\nDim This : Set This = Rect1\r\nn = n + 1\r\nEnd Sub \r\n"));
    ASSERT_TRUE(m_script->GoToProcedure("Ellipse1", "Click", TRUE));
    EXPECT_NE(EditText().Find("' later"), -1);
    EXPECT_GE(m_script->FindObjectItem("Rect1"), 0) << "every form object is listed";
    EXPECT_TRUE(m_script->CheckCurrentProcedure());
}

TEST_F(ScriptPaneTest, EnterAndDeleteAreTheEditorsNotTheFramesAccelerators)
{
    m_rect->m_bvClick.SetExpression("ab");
    EditScript();
    ASSERT_TRUE(m_script->GoToProcedure("Rect1", "Click", TRUE));
    // These two lines take 19 and 29 characters with their breaks, so the caret is set at 48, just
    // before the "a".
    const CString header = "Sub Rect1_Click()\r\nDim This : Set This = Rect1\r\n";
    const int objects = m_view->GetObjectCount();
    // With an object selected on the form, a Delete taken by the frame would remove it. The
    // unchanged object count below shows that the key reached the editor instead.
    m_view->SelectObjectAt(0);
    Edit().SetFocus();
    Edit().SetSel(header.GetLength(), header.GetLength());
    CUiTestDriver::SendKey(Edit(), VK_DELETE);
    FormDesignApp::Pump();
    EXPECT_EQ(EditText(), header + "b\r\nEnd Sub \r\n");
    CUiTestDriver::SendKey(Edit(), VK_RETURN, "\r");
    FormDesignApp::Pump();
    // Delete left "b" with the caret before it, so Enter puts an empty line directly under the
    // header and pushes "b" down.
    EXPECT_NE(EditText().Find(header + "\r\n"), -1) << EditText().ToUtf8();
    EXPECT_EQ(m_view->GetObjectCount(), objects) << "no object of the form was deleted";
}

TEST_F(ScriptPaneTest, ThisListsTheObjectsPropertiesThenItsMethods)
{
    m_rect->m_bvClick.SetExpression("n = 1");
    EditScript();
    ASSERT_TRUE(m_script->GoToProcedure("Rect1", "Click", TRUE));
    WordContext context;
    // The lower-case spelling is deliberate input: the qualifier must match This whatever its
    // case, and stand for the procedure's object.
    context.qualifier = "this";
    CMemberItemArray items;
    m_script->GetMemberItems(context, items, 0);
    ASSERT_FALSE(items.IsEmpty());
    std::vector<std::string> properties, methods;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        // Flag 3 marks a method and 2 a property. Since each property requires that no method has
        // been collected yet, the loop proves the order as well as the kinds.
        if (items[i].flags == 3)
            methods.push_back(items[i].text.ToUtf8());
        else {
            EXPECT_EQ(items[i].flags, 2u);
            EXPECT_TRUE(methods.empty()) << items[i].text.ToUtf8() << " comes after a method";
            properties.push_back(items[i].text.ToUtf8());
        }
    }
    EXPECT_EQ(std::count(properties.begin(), properties.end(), "Text"), 1) << "a name given again is listed once";
    EXPECT_NE(std::find(properties.begin(), properties.end(), "Left"), properties.end()) << "the base's too";
    EXPECT_NE(std::find(methods.begin(), methods.end(), "Move"), methods.end());

    // The qualifier is still "this", so the signature asked for is that of Rect1's Move.
    context.word = "Move";
    EXPECT_EQ(m_script->GetSignatureText(context).Left(9), CString("Sub Move(")) << "a method's tip";

    // Typed in the procedure, "This." opens the list of Rect1's members.
    int offset = 0;
    const CHHScriptProcRec* proc = m_script->LocateProcedure("Rect1", "Click", offset);
    ASSERT_NE(proc, nullptr);
    Edit().SetFocus();
    Edit().SetSel(offset + proc->m_nHeaderLength, offset + proc->m_nHeaderLength);
    // Characters are sent as text with key code 0, one at a time, as typing would deliver them.
    // The period goes separately, after the queue is pumped, because it is the key that opens the
    // list.
    for (const char c : std::string("This"))
        CUiTestDriver::SendKey(Edit(), 0, CString(c));
    FormDesignApp::Pump();
    CUiTestDriver::SendKey(Edit(), 0, CString("."));
    ASSERT_TRUE(Edit().IsMemberListOpen()) << EditText().ToUtf8() << " sel=" << m_script->GetSelectedObject().ToUtf8();
    auto* list = static_cast<CListBox*>(Edit().GetMemberListBox());
    std::vector<std::string> shown;
    for (int i = 0; i < list->GetCount(); ++i)
        if (const auto* item = static_cast<const MemberItem*>(list->GetItemDataPtr(i)))
            shown.push_back(item->text.ToUtf8());
    // The popup must hold as many entries as GetMemberItems returned before, so typing and the
    // direct call agree.
    EXPECT_EQ(shown.size(), properties.size() + methods.size());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Move"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "HiliteColor"), shown.end());
}

TEST_F(ScriptPaneTest, MemberListsAndTipsFollowTheMemberTable)
{
    m_view->ResetScriptState();
    // Fills the member table without opening the pane. ShowMemberList and GetMemberTip below
    // answer from it, so this must come first, after the reset has cleared earlier state.
    m_view->DeclareObjects(&m_view->GetScriptMembers(), nullptr, TRUE);
    const CString form = m_view->GetFormOb()->GetObjectCode();
    struct Case {
        CString name;
        bool listsMembers;
    } cases[] = {
        {"Rect1", true},      // its class's members
        {"rect1.x", true},    // the object's own members
        {form, true},         // the form's class members
        {"UserForm", false},  // neither object nor members
        {"Nobody", false},
        {"Nobody.X", false},
    };
    for (const Case& c : cases) {
        CMemberItemArray items;
        m_view->ShowMemberList(c.name, items, 0);
        EXPECT_EQ(!items.IsEmpty(), c.listsMembers) << c.name.ToUtf8();
    }

    // Without a name: the table's entries of the kind asked, or every one.
    CMemberItemArray all, objects;
    m_view->ShowMemberList(CString(), all, 0);
    m_view->ShowMemberList(CString(), objects, 1);
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        names.push_back(objects[i].text.ToUtf8());
    EXPECT_NE(std::find(names.begin(), names.end(), "Rect1"), names.end());
    // UserForm is an entry of the table although, as a qualifier, it lists no members above.
    EXPECT_NE(std::find(names.begin(), names.end(), "UserForm"), names.end());
    EXPECT_GE(all.GetSize(), objects.GetSize());

    struct Tip {
        const char* qualifier;
        const char* word;
        const char* tip;
    } tips[] = {
        {"", "Rect1", "Rect1 As Object"},
        {"", "rect1", "Rect1 As Object"},
        {"Rect1", "Text", "Text As String"},
        {"Rect1", "left", "Left As Long"},
        {"Rect1", "Move", "Sub Move"},
        {"Rect1", "Unknown", ""},
        {"", "Unknown", ""},
        {"Nobody", "Text", ""},
    };
    for (const Tip& t : tips) {
        WordContext context;
        context.qualifier = t.qualifier;
        context.word = t.word;
        CString text;
        m_view->GetMemberTip(&text, context);
        // Only the start of the tip is compared, as long as the expected text: "Sub Move" checks
        // eight characters and leaves the parameters open. An empty expectation would match
        // anything this way, hence the separate IsEmpty check.
        EXPECT_EQ(text.Left(static_cast<int>(std::string(t.tip).size())), CString(t.tip)) << t.qualifier << "." << t.word;
        if (!*t.tip) {
            EXPECT_TRUE(text.IsEmpty()) << t.word;
        }
    }
    m_view->ResetScriptState();
}

TEST_F(ScriptPaneTest, ASyntaxErrorKeepsTheProcedureOnScreenWithTheCaretOnIt)
{
    m_rect->m_bvClick.SetExpression("a = 1\r\nx = (");
    m_ellipse->m_bvClick.SetExpression("b = 2");
    EditScript();
    ASSERT_TRUE(m_script->GoToProcedure("Rect1", "Click", TRUE));
    CComboBox& objects = m_script->GetObjectList();
    ASSERT_EQ(m_script->GetSelectedObject(), CString("Rect1"));
    objects.SetFocus();
    // Moving in the object list makes the pane check the procedure being left. Its syntax error
    // must put the selection back, so both the list's object and the pane's current object are
    // still Rect1.
    CUiTestDriver::SendKey(objects, VK_UP);
    FormDesignApp::Pump();
    EXPECT_EQ(m_script->GetSelectedObject(), CString("Rect1")) << "the other object is refused";
    EXPECT_EQ(m_script->GetCurrentObject(), CString("Rect1"));
    long caret = 0, end = 0;
    Edit().GetSel(caret, end);
    // Lines count from 0 here: Sub is 0, Dim This is 1, "a = 1" is 2 and "x = (" is 3.
    EXPECT_EQ(Edit().LineFromChar(caret), 3) << "the header, the This line, then the failing second line";
    EXPECT_EQ(m_script->GetErrorLine(), 3);

    // Nor can the pane be left.
    EditScript();
    EXPECT_TRUE(InScriptPane());

    // Mended, the procedure lets the user go.
    ReplaceBody("Rect1", "Click", "a = 1\r\nx = (1)");
    EditScript();
    EXPECT_FALSE(InScriptPane());
}

TEST_F(ScriptPaneTest, LeavingInDesignStoresTheBodiesAndRewritesOnlyAChangedDeclareFile)
{
    WriteFileText(DeclareFile(), "Dim g\r\nConst K = 1\r\n");
    // The time is set an hour back so that a rewrite would show as a different stamp, even on a
    // file system with coarse times.
    const auto stamp = fs::last_write_time(DeclareFile()) - std::chrono::hours(1);
    fs::last_write_time(DeclareFile(), stamp);
    m_rect->m_bvClick.SetExpression("n = 1");

    EditScript();
    CString global;
    m_script->GetProcedureText(nullptr, "(GlobalDeclarations)", global, nullptr, FALSE);
    // The pane's text lacks the file's final line break. That difference alone must not count as a
    // change, or the file would be rewritten on leaving.
    EXPECT_EQ(global, CString("Dim g\r\nConst K = 1"));
    ReplaceBody("Rect1", "Click", "n = 2");
    ReplaceBody("Ellipse1", "Click", "m = 3");
    EditScript();
    ASSERT_FALSE(InScriptPane());
    // The stored value is the body alone, without the Sub, Dim This and End Sub lines shown in the
    // editor.
    EXPECT_EQ(m_rect->m_bvClick.GetValueText(), CString("n = 2"));
    EXPECT_EQ(m_ellipse->m_bvClick.GetValueText(), CString("m = 3"));
    EXPECT_TRUE(m_ellipse->m_bvClick.IsScript());
    EXPECT_EQ(fs::last_write_time(DeclareFile()), stamp) << "an unchanged DECLARE.BAS is not touched";
    EXPECT_EQ(FileText(DeclareFile()), "Dim g\r\nConst K = 1\r\n");

    // A changed text replaces the file, which stays where its link points.
    const std::string real = m_scripts.File("shared.bas");
    fs::rename(DeclareFile(), real);
    // DECLARE.BAS becomes a link to shared.bas. Saving must write through it; putting a new file
    // in its place would drop the link and leave shared.bas with the old text.
    fs::create_symlink(real, DeclareFile());
    EditScript();
    ReplaceBody("(General)", "(GlobalDeclarations)", "Dim h\r\n\r\n");
    EditScript();
    ASSERT_FALSE(InScriptPane());
    EXPECT_TRUE(fs::is_symlink(DeclareFile()));
    EXPECT_EQ(FileText(real), "Dim h") << "the trailing line breaks are cut";
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ScriptPaneTest, LeavingInRunModeChangesNeitherBodiesNorDeclareFile)
{
    WriteFileText(DeclareFile(), "Dim g");
    m_rect->m_bvClick.SetExpression("n = 1");
    EditScript();
    ReplaceBody("Rect1", "Click", "n = 2");
    ReplaceBody("(General)", "(GlobalDeclarations)", "Dim other");
    // The edits are made in design mode and the mode changes only before leaving, so it is the
    // mode at that moment that decides whether anything is stored.
    m_view->SetDesignMode(FALSE);
    EditScript();
    m_view->SetDesignMode(TRUE);
    ASSERT_FALSE(InScriptPane());
    EXPECT_EQ(m_rect->m_bvClick.GetValueText(), CString("n = 1"));
    EXPECT_EQ(FileText(DeclareFile()), "Dim g");

    // Loaded while the form runs, the pane is read-only.
    m_view->SetDesignMode(FALSE);
    EditScript();
    EXPECT_TRUE(m_script->IsReadOnly());
    EditScript();
    m_view->SetDesignMode(TRUE);
}

TEST_F(ScriptPaneTest, BackInDesignAfterAnErrorTheProcedureOpensInTheScriptEditorOnItsLine)
{
    m_rect->m_bvClick.SetExpression("x = 1 / 0");
    const UINT click = m_rect->GetClickEventId();
    CString selected;
    // Stays 0 if the dialog never opens; the handler sets 1 when Rect1 is the primary object and
    // -1 otherwise.
    int primaryCode = 0;
    // Registered before the restore, since the dialog opens and closes inside that call. The
    // handler writes to locals by reference, and they are checked once the call returns.
    m_driver.OnDialog(CBindingEditDlg::IDD_SCRIPT, [&](CDialog& d) {
        auto& dialog = static_cast<CBindingEditDlg&>(d);
        ASSERT_NE(dialog.GetCodeEditor(), nullptr);
        selected = dialog.GetCodeEditor()->GetSelText();
        CHyperOb* primary = m_view->GetPrimaryObject();
        primaryCode = primary && primary->m_strObjectCode == "Rect1" ? 1 : -1;
        d.EndDialog(IDCANCEL);
    });
    // The line counts from 1 here: Sub is 1, Dim This is 2, and the only body line is 3. The event
    // id tells which of the object's scripts failed.
    m_view->SetPendingError(3, "Rect1", static_cast<int>(click), "Division by zero");
    // The design as it was before the run comes back.
    m_view->RestoreUndoState(new CHyperUndoState(m_view, -1), 0);
    EXPECT_EQ(primaryCode, 1) << "the failing object is the primary one";
    EXPECT_EQ(selected, CString("x = 1 / 0")) << "line 3, counted from the header";
    // A negative line means no error is pending, so a later return to design won't open the editor
    // again.
    EXPECT_LT(m_view->GetPendingErrorLine(), 0) << "shown once";
}

} // namespace
