// The form's script as a run assembles it: the text made of DECLARE.BAS,
// the general declarations and the event procedures, the sections that map
// an engine error back to its procedure and line, the named items, and the
// copy written to COMPILE.BAS.

#include "forms/views/HyperRunView.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LocalFmt.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "scripthost/engine/ScriptContext.h"
#include "platform/interpreter/HostObject.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/TextOb.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"
#include "support/forms/FormViewDouble.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using vtest::CFormViewDouble;

namespace {

// A view that keeps the errors the run reports instead of showing them.
class CReportingView : public CFormViewDouble {
public:
    struct Shown {
        LONG line;
        LONG bodyLine;
        std::string object;
        UINT eventId;
        std::string text;
    };
    std::vector<Shown> shown;
    // Recording replaces the dialog, so a failing script leaves an entry the test can compare and
    // the test does not wait for a user.
    void ShowScriptErrorDialog(BOOL noMessage, LONG line, LONG bodyLine, const CString& objectCode, UINT eventId,
                               const CString& text) override
    {
        (void)noMessage;
        shown.push_back({line, bodyLine, objectCode.ToUtf8(), eventId, text.ToUtf8()});
    }
};

// A script object whose method shuts the running form's script down, as
// a script that replaces its own form does.
class CRestarter : public CScriptObjectBase {
public:
    // Borrowed, not owned. It has to be set before a script calls Restart, which uses it without a
    // null check.
    CHyperRunView* view = nullptr;
    const ScriptMemberTable* GetMemberTable() const override { return &table; }

private:
    // Runs inside the script engine's own call, so the shutdown happens while a procedure is still
    // on the stack. Returning S_OK lets that procedure go on to its next statement.
    static HRESULT Restart(CScriptObjectBase& self, ScriptCall&)
    {
        static_cast<CRestarter&>(self).view->ShutdownScript(FALSE);
        return S_OK;
    }
    static constexpr ScriptMemberEntry kMembers[] = {
        {"Restart", 1, ScriptMemberKind::Method, VT_EMPTY, {}, &Restart, nullptr},
    };
    // The link to the base class's table keeps the inherited members reachable beside Restart.
    static inline const ScriptMemberTable table = {&CScriptObjectBase::memberTable, kMembers};
};

class RunScriptTest : public ::testing::Test {
protected:
    // The settings are global to the process, so the two values changed here are saved first and
    // put back in TearDown. Pointing the script directory at the temporary one means DECLARE.BAS
    // exists only in tests that create it.
    void SetUp() override
    {
        CHyperSettings* settings = HyperSettings();
        m_previousDirectory = settings->m_strScriptDirectory;
        m_previousToFile = settings->m_bCompileToFile;
        settings->m_strScriptDirectory = CString(m_scripts.Path().c_str());
        settings->m_bCompileToFile = 0;
        m_view.CreateFormOb();
    }
    void TearDown() override
    {
        // This also runs after tests that have already shut the script down, so the shutdown has
        // to tolerate being repeated.
        m_view.ShutdownScript(FALSE);
        HyperSettings()->m_strScriptDirectory = m_previousDirectory;
        HyperSettings()->m_bCompileToFile = m_previousToFile;
    }
    void WriteDeclarations(const std::string& text)
    {
        // Binary mode keeps the line ends as given. A text-mode stream may translate them on some
        // platforms, and BuildForm mixes CR LF with a bare LF on purpose.
        std::ofstream(m_scripts.File("DECLARE.BAS"), std::ios::binary) << text;
    }
    // Puts an object on the form under its script name, which becomes the prefix of its
    // procedures: "Rect1" with a Click gives Sub Rect1_Click. The returned pointer lets the caller
    // set the bindings afterwards, before compiling.
    template <class T>
    T* Place(const char* code, CRect r)
    {
        auto* object = new T;
        object->AttachToView(&m_view, &r, TRUE);
        object->m_strObjectCode = code;
        m_view.GetObjects().Add(object);
        return object;
    }
    // The form of the done-when: declarations, DECLARE.BAS, Rect1's Click,
    // Txt1's ValueEq and an object without code.
    void BuildForm()
    {
        // The second line ends in a bare LF, yet kAssembled expects CR LF after both, so this
        // input covers the normalising of line ends.
        WriteDeclarations("Const A = 1\r\nConst B = 2\n");
        m_view.GetFormOb()->m_bvDeclarations.SetExpression("Dim n");
        Place<CRectOb>("Rect1", CRect(10, 10, 60, 40))->m_bvClick.SetExpression("n = n + 1");
        Place<CTextRt>("Txt1", CRect(10, 50, 90, 70))->m_bvValue.SetExpression("Retn = n * 2");
        // A code of blanks counts as no code. The object has a Click expression, but "n = 5" must
        // not appear in the text, the sections or the named items.
        Place<CRectOb>("  ", CRect(100, 10, 140, 40))->m_bvClick.SetExpression("n = 5");
    }

    // Members are destroyed in reverse order, so the view goes first, while the temporary
    // directory and the isolated settings still exist. Keep m_view last and m_isolated first.
    vtest::IsolatedSettings m_isolated;
    vtest::TempDir m_scripts;
    CString m_previousDirectory;
    DWORD m_previousToFile = 0;
    CReportingView m_view;
};

const char* const kAssembled = "Const A = 1\r\n"
                               "Const B = 2\r\n"
                               "Dim n\r\n"
                               "Sub Rect1_Click()\r\n"
                               "Dim This : Set This = Rect1\r\n"
                               "n = n + 1\r\n"
                               "End Sub \r\n"
                               "\r\n"
                               "Function Txt1_ValueEq()\r\n"
                               "Dim This : Set This = Txt1\r\n"
                               "Retn = n * 2\r\n"
                               "Txt1_ValueEq = Retn\r\n"
                               "End Function \r\n"
                               "\r\n";

TEST_F(RunScriptTest, AssemblesTheFormsScriptWithOneSectionPerPiece)
{
    BuildForm();
    ASSERT_TRUE(m_view.CompileScript(TRUE));
    EXPECT_EQ(m_view.GetCompiledText().Bytes(), kAssembled);
    EXPECT_NE(m_view.GetScriptContext(), nullptr);

    struct Expected {
        UINT kind;
        LONG first, last, bodyOffset;
        const char* object;
        const char* procedure;
    };
    const Expected expected[] = {
        {kIdsSegmentVariableDeclarations, 0, -1, 0, "", ""},
        {kIdsSegmentGlobalDeclarations, 0, 1, 0, "", ""},
        {kIdsSegmentDeclarations, 2, 2, 0, "TheView", "(Declarations)"},
        {kIdsSegmentEventProcedure, 3, 7, 1, "Rect1", "Click"},
        {kIdsSegmentEventProcedure, 8, 13, 1, "Txt1", "ValueEq"},
    };
    // Must stop the test on a mismatch, since the loop below uses the view's count to index the
    // expected array.
    ASSERT_EQ(m_view.GetCodeSegmentCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < m_view.GetCodeSegmentCount(); ++i) {
        const CCodeSegment* segment = m_view.GetCodeSegment(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(segment->nKind, expected[i].kind);
        EXPECT_EQ(segment->nFirstLine, expected[i].first);
        EXPECT_EQ(segment->nLastLine, expected[i].last);
        EXPECT_EQ(segment->nBodyOffset, expected[i].bodyOffset);
        EXPECT_EQ(segment->strObjectCode.ToUtf8(), expected[i].object);
        EXPECT_EQ(segment->strProcedure.ToUtf8(), expected[i].procedure);
    }

    // Named items: "UserForm", the coded objects, the form object; the
    // object without code is none of them.
    std::vector<std::string> names;
    // The items can be read here because CompileScript alone leaves them in the view. After
    // StartRun the list is empty.
    CPtrArray& members = m_view.GetScriptMembers();
    for (INT_PTR i = 0; i < members.GetSize(); ++i)
        names.push_back(static_cast<CScriptMember*>(members.GetAt(i))->strName.ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"UserForm", "Rect1", "Txt1", "TheView"}));

    // A second compilation starts from nothing: one context, the same
    // sections and items.
    ASSERT_TRUE(m_view.CompileScript(TRUE));
    EXPECT_EQ(m_view.GetCodeSegmentCount(), static_cast<int>(std::size(expected)));
    EXPECT_EQ(m_view.GetScriptMembers().GetSize(), static_cast<INT_PTR>(names.size()));
    EXPECT_EQ(m_view.GetCompiledText().Bytes(), kAssembled);
}

TEST_F(RunScriptTest, AFormWithoutScriptCompilesToItsDeclarationsAlone)
{
    // No DECLARE.BAS, no declarations: the two fixed sections, empty.
    Place<CRectOb>("Rect1", CRect(10, 10, 60, 40));
    ASSERT_TRUE(m_view.CompileScript(TRUE));
    EXPECT_EQ(m_view.GetCompiledText().Bytes(), "");
    ASSERT_EQ(m_view.GetCodeSegmentCount(), 2);
    EXPECT_EQ(m_view.GetCodeSegment(0)->nKind, kIdsSegmentVariableDeclarations);
    EXPECT_EQ(m_view.GetCodeSegment(1)->nKind, kIdsSegmentGlobalDeclarations);
}

TEST_F(RunScriptTest, AnErrorLineMapsToItsProcedureAndLine)
{
    BuildForm();
    ASSERT_TRUE(m_view.CompileScript(TRUE));
    // Lines as the engine's notice counts them (its own line + 1).
    struct Case {
        LONG line;
        const char* text;
        const char* object;
    };
    const Case cases[] = {
        {6, "< Object: \"Rect1\", Event: \"Click\", Line: 3 >\n", "Rect1"}, // the first body line
        {1, "<(GlobalDeclarations), Line 2>\n", ""},                        // first line of DECLARE.BAS
        {2, "<(GlobalDeclarations), Line 3>\n", ""},                        // its last line
        {3, "<(Declarations), Line 2>\n", "TheView"},
        {100, "< Object: \"Txt1\", Event: \"ValueEq\", Line: 92 >\n", "Txt1"}, // past the end: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CString text;
        LONG body = 0;
        const CCodeSegment* segment = m_view.FindCodeSegment(c.line, &text, &body);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(text.ToUtf8(), c.text);
        EXPECT_EQ(segment->strObjectCode.ToUtf8(), c.object);
    }

    // The report: the location, an empty line, the message.
    m_view.ReportScriptError("Division by zero", 6);
    ASSERT_EQ(m_view.shown.size(), 1u);
    // The location already ends in a line feed and the report adds another, which makes the empty
    // line. "N/A" has no line feed of its own, so its message follows on the next line.
    EXPECT_EQ(m_view.shown[0].text, "< Object: \"Rect1\", Event: \"Click\", Line: 3 >\n\nDivision by zero");
    EXPECT_EQ(m_view.shown[0].bodyLine, 3);
    EXPECT_EQ(m_view.shown[0].object, "Rect1");
    EXPECT_TRUE(m_view.IsPumpSuspended());

    // Without sections the message is still shown, after "N/A".
    m_view.ShutdownScript(FALSE);
    CString text;
    // The body line may be passed as null, and the text is filled in even when no section is
    // found.
    EXPECT_EQ(m_view.FindCodeSegment(6, &text, nullptr), nullptr);
    EXPECT_EQ(text.ToUtf8(), "N/A");
    m_view.ReportScriptError("Oops", 6);
    ASSERT_EQ(m_view.shown.size(), 2u);
    EXPECT_EQ(m_view.shown[1].text, "N/A\nOops");
    EXPECT_EQ(m_view.shown[1].object, "");
}

TEST_F(RunScriptTest, ASyntaxErrorIsReportedAtItsProcedureAndRefusesTheCompilation)
{
    // The view is an open form view: the engine's error finds it.
    HyperSettings()->m_aRunViews.Add(&m_view);
    WriteDeclarations("Const A = 1\r\n");
    // The block If has no End If, so the parser fails when it meets the procedure's End Sub, which
    // still belongs to the Click section.
    Place<CRectOb>("Rect1", CRect(10, 10, 60, 40))->m_bvClick.SetExpression("If n Then\r\nn = 1");
    EXPECT_FALSE(m_view.CompileScript(TRUE));
    CObArray& views = HyperSettings()->m_aRunViews;
    // Taken out before the first ASSERT, which would leave the function on failure and keep a
    // pointer to this test's view in the global list.
    views.RemoveAt(FindObjectIndex(&views, &m_view));
    ASSERT_EQ(m_view.shown.size(), 1u);
    EXPECT_EQ(m_view.shown[0].object, "Rect1");
    EXPECT_NE(m_view.shown[0].text.find("Event: \"Click\""), std::string::npos) << m_view.shown[0].text;
}

TEST_F(RunScriptTest, CompileToFileWritesTheCompiledTextInThePrivateDirectory)
{
    BuildForm();
    HyperSettings()->m_bCompileToFile = 1;
    ASSERT_TRUE(m_view.CompileScript(TRUE));
    const std::string directory = GetTempFormDirectory().ToUtf8();
    const std::string path = directory + "/COMPILE.BAS";
    std::ifstream in(path, std::ios::binary);
    // Read in binary so that the CR LF pairs compare byte for byte. A file that could not be
    // opened gives an empty string and fails the comparison.
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, kAssembled);
    // The mask leaves just the read, write and execute bits of owner, group and others. The
    // directory must grant all three to the owner and none to the rest.
    EXPECT_EQ(std::filesystem::status(directory).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    std::filesystem::remove(path);
}

TEST_F(RunScriptTest, ADeclarationsPathThatIsNoRegularFileIsLeftOut)
{
    // A directory under the expected name exists but cannot be read as a script, and the
    // compilation has to succeed without it.
    std::filesystem::create_directory(m_scripts.File("DECLARE.BAS"));
    Place<CRectOb>("Rect1", CRect(10, 10, 60, 40))->m_bvClick.SetExpression("n = 1");
    ASSERT_TRUE(m_view.CompileScript(TRUE));
    // "Sub Rect1_Click()" is 17 characters long. Finding it at the very start shows that nothing
    // was put before the procedure.
    EXPECT_EQ(m_view.GetCompiledText().Left(17).Bytes(), "Sub Rect1_Click()");
}

TEST_F(RunScriptTest, ScriptsNameTheServersVariablesAndTheFramesLocals)
{
    CHyperServer server;
    auto* speed = new CVarDword;
    server.RegisterNamedVariable(speed, 5, "Speed", -1, nullptr);
    speed->SetValue(2);
    CHyperFrameOb frame;
    // The local starts at 1 under the name "count". The test later looks it up as "COUNT", so the
    // lookup must ignore case.
    frame.GetLocals().AddItem(new CLocalVarRecord(0, kVarTypeLong, "count", "1", FALSE));
    // The server and the frame are set before StartRun, so their names are known when the run
    // begins.
    m_view.SetServer(&server);
    m_view.SetFrameOb(&frame);
    CRectOb* rect = Place<CRectOb>("Rect1", CRect(10, 10, 60, 40));
    rect->m_bvClick.SetExpression("count.Value = count.Value + 40 + Speed.Value");
    ASSERT_TRUE(m_view.StartRun(FALSE));
    EXPECT_EQ(m_view.GetScriptMembers().GetSize(), 0) << "the items went to the engine";
    m_view.FireObjectClick(rect);
    CVarGet* count = m_view.FindLocalVariable("COUNT");
    ASSERT_NE(count, nullptr);
    // The message after the stream operator is evaluated only on failure, when shown has at least
    // one entry, so reading shown[0] is valid.
    ASSERT_TRUE(m_view.shown.empty()) << m_view.shown[0].text;
    // 1 from the local's initial value, plus 40, plus 2 from Speed.
    EXPECT_EQ(count->GetLongValue(FALSE), 43);
    // The server and the frame are locals of this test and are gone before TearDown runs. The run
    // is stopped first, then both pointers are cleared, so the view's later shutdown does not meet
    // them.
    m_view.StopRun(FALSE);
    m_view.SetFrameOb(nullptr);
    m_view.SetServer(nullptr);
}

TEST_F(RunScriptTest, AScriptThatShutsItsFormDownFinishesOnItsOwnEngine)
{
    CRectOb* rect = Place<CRectOb>("Rect1", CRect(10, 10, 60, 40));
    // The statement after Restart matters: it makes the engine carry on after the view has let go
    // of it.
    rect->m_bvClick.SetExpression("Restarter.Restart\r\nn = 1");
    ASSERT_TRUE(m_view.StartRun(FALSE));
    CRestarter restarter;
    restarter.view = &m_view;
    // Added after StartRun, because the script context it needs is created there. The procedure
    // compiles without the name, which is looked up only when the click runs.
    AddScriptNamedItem(m_view.GetScriptContext(), "Restarter", &restarter, FALSE, FALSE);
    // The engine that runs the procedure outlives the shutdown inside it.
    EXPECT_TRUE(m_view.FireObjectClick(rect) >= 0);
    // The view has dropped its context although the procedure ran to its end, and the empty error
    // list below shows that "n = 1" raised nothing.
    EXPECT_EQ(m_view.GetScriptContext(), nullptr);
    EXPECT_TRUE(m_view.shown.empty());
}

} // namespace
