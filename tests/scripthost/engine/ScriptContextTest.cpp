// The script context as the form views drive it: a script compiled,
// connected and called by procedure name on a named host object; errors
// arriving at the form's handler as notices; a runaway loop stopped by
// Escape; a host member's exception reaching the caller.

#include "scripthost/engine/ScriptContext.h"

#include "tests/scripthost/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

#include "platform/interpreter/ScriptErrors.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

using enginetest::CFakeScriptError;
using enginetest::CTestButton;

namespace {

// Owns its message as a std::string, so a notice can still be checked after the handler has
// returned.
struct Notice {
    ULONG line;
    SHORT column;
    std::string message;
};
// Filled by RecordNotice and emptied by each new ContextFixture. It is a global because the
// handler is a plain function that receives the notice and nothing else.
std::vector<Notice> gNotices;

// Checks here the three fields that are the same for every notice these tests expect, and keeps
// the ones that differ. A test that expects silence has to check that gNotices is empty.
int RecordNotice(const ScriptErrorNotice* notice)
{
    EXPECT_EQ(notice->kind, 1);
    EXPECT_EQ(notice->code, -1);
    EXPECT_STREQ(notice->file, "");
    gNotices.push_back({notice->line, notice->column, notice->message});
    return 0;
}

// A context with the recording handler, compiled from `source`, holding
// `button` as "Button1"; connected unless told otherwise.
class ContextFixture {
public:
    // The order of the steps matters. The handler is set before compiling, so that a syntax error
    // is recorded, and the button is added before connecting, because connecting runs the global
    // code, which may already name Button1.
    explicit ContextFixture(const char* source, CTestButton* button = nullptr, bool connect = true)
    {
        gNotices.clear();
        EXPECT_TRUE(CreateScriptContext(nullptr, nullptr, &context));
        // A fatal assertion cannot be used in a constructor, so a failed creation leaves context
        // null and both results at -1.
        if (!context)
            return;
        SetScriptErrorHandler(context, RecordNotice);
        SetScriptSource(context, source);
        compiled = CompileScriptSource(context);
        if (button)
            AddScriptNamedItem(context, "Button1", button, FALSE, TRUE);
        if (connect)
            connected = ConnectScript(context);
    }
    // Locals are destroyed in reverse order, so a fixture declared after a button on the stack
    // deletes its context while that button still exists.
    ~ContextFixture() { DeleteScriptContext(context); }

    CScriptContext* context = nullptr;
    // These are result codes despite their type: 0 is success, and -1 means the step has not run.
    BOOL compiled = -1;
    BOOL connected = -1;
};

} // namespace

TEST(ScriptContext, AnEventProcedureRunsOnItsNamedObjectWhateverTheCaseOfItsName)
{
    // Only the spelling inside the procedure body varies. The item is registered as "Button1" and
    // the procedure is called as "Button1_Click" in all three passes.
    for (const char* spelling : {"Button1", "BUTTON1", "button1"}) {
        SCOPED_TRACE(spelling);
        CTestButton button;
        const CString source = CString("Sub Button1_Click\r\n    ") + spelling + ".Caption = \"x\"\r\nEnd Sub\r\n";
        ContextFixture f(source, &button);
        ASSERT_NE(f.context, nullptr);
        EXPECT_EQ(f.compiled, 0);
        EXPECT_EQ(f.connected, 0);
        // Connecting defines the procedure but does not run its body, so the put counted below can
        // only come from the call.
        EXPECT_TRUE(button.puts.empty());
        EXPECT_EQ(InvokeScriptProcedure(f.context, "Button1_Click", nullptr, nullptr), 0);
        ASSERT_EQ(button.puts.size(), 1u);
        EXPECT_EQ(button.puts[0].value, "x");
        // Tested as a bit, so other flags set on the same call do not matter.
        EXPECT_TRUE(button.puts[0].flags & DISPATCH_PROPERTYPUT);
        EXPECT_TRUE(gNotices.empty());
    }
}

TEST(ScriptContext, GlobalCodeRunsAtConnectionAndAFunctionHandsBackItsResult)
{
    CTestButton button;
    // The fixture does not connect here, so the test can look at the button on both sides of
    // ConnectScript: no put after compiling, one after connecting.
    ContextFixture f("Button1.Caption = \"g\"\r\nFunction Twice(n)\r\n    Twice = n * 2\r\nEnd Function\r\n", &button,
                     false);
    EXPECT_EQ(f.compiled, 0);
    EXPECT_TRUE(button.puts.empty());
    EXPECT_EQ(ConnectScript(f.context), 0);
    ASSERT_EQ(button.puts.size(), 1u);
    EXPECT_EQ(button.puts[0].value, "g");

    ScriptValue argument(static_cast<LONG>(21));
    DISPPARAMS params;
    // Points at the local argument, which has to outlive the call.
    params.rgvarg = &argument;
    params.cArgs = 1;
    ScriptValue result;
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Twice", &result, &params), 0);
    ScriptValue number;
    // The engine chooses the type of the result. Converting to VT_I4 first makes lVal the valid
    // member to read: 21 goes in and 42 comes out.
    ASSERT_TRUE(SUCCEEDED(number.ChangeType(VT_I4, &result)));
    EXPECT_EQ(number.lVal, 42);
}

TEST(ScriptContext, AnUndefinedProcedureAnswersOneWithoutANotice)
{
    ContextFixture f("Sub Known\r\nEnd Sub\r\n");
    // A run-time error answers 1 as well. What tells the two apart is the notice, which an unknown
    // name does not produce.
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Unknown", nullptr, nullptr), 1);
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Known", nullptr, nullptr), 0);
    EXPECT_TRUE(gNotices.empty());
}

TEST(ScriptContext, ASyntaxErrorFailsTheCompilationWithItsOneBasedLine)
{
    ContextFixture f("Sub A\r\n    x = 1 +* 2\r\nEnd Sub\r\n", nullptr, false);
    EXPECT_NE(f.compiled, 0);
    ASSERT_EQ(gNotices.size(), 1u);
    EXPECT_EQ(gNotices[0].line, 2u);
}

// The mend: a run-time error handled by the form's handler leaves the
// script disconnected, and its procedures can still be called.
TEST(ScriptContext, AfterARunTimeErrorTheNextInvokeRuns)
{
    CTestButton button;
    ContextFixture f("Sub Bad\r\n    x = 1 / 0\r\nEnd Sub\r\nSub Button1_Click\r\n    Button1.Caption = \"x\"\r\nEnd Sub\r\n",
                     &button);
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Bad", nullptr, nullptr), 1);
    ASSERT_EQ(gNotices.size(), 1u);
    EXPECT_EQ(gNotices[0].line, 2u);
    EXPECT_EQ(f.context->m_engine.GetScriptState(), SCRIPTSTATE_DISCONNECTED);
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Button1_Click", nullptr, nullptr), 0);
    // The answer 0 alone would not prove that the body ran; the recorded put does.
    EXPECT_EQ(button.puts.size(), 1u);
}

// The context holds what an owner may delete through its proxy: once the
// owner has deleted it, the script finds no object there.
TEST(ScriptContext, AnObjectItsOwnerDeletedIsNoLongerReached)
{
    // Allocated on the heap because the test deletes it while the context still holds the name
    // "Button1".
    auto* button = new CTestButton;
    ContextFixture f("Sub Button1_Click\r\n    Button1.Caption = \"x\"\r\nEnd Sub\r\n", button);
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Button1_Click", nullptr, nullptr), 0);
    delete button;
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Button1_Click", nullptr, nullptr), 1);
    // The count covers both calls, so it also shows that the first one, made while the button
    // existed, raised nothing.
    ASSERT_EQ(gNotices.size(), 1u);
    EXPECT_EQ(gNotices[0].line, 2u);
    // rfind from position 0 is a starts-with test. The message may go on after the description
    // with the source line.
    EXPECT_EQ(gNotices[0].message.rfind(ScriptErrorDescription(424).GetString(), 0), 0u);
}

TEST(ScriptContext, AHostMembersExceptionReachesTheCallerAndTheNextInvokeRuns)
{
    CTestButton button;
    ContextFixture f("Sub Boom\r\n    Button1.Fail\r\nEnd Sub\r\nSub Button1_Click\r\n    Button1.Caption = \"x\"\r\nEnd Sub\r\n",
                     &button);
    // The exception keeps its type on the way through the engine and is not turned into a notice,
    // as the empty gNotices at the end confirms.
    EXPECT_THROW(InvokeScriptProcedure(f.context, "Boom", nullptr, nullptr), CNotSupportedException);
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Button1_Click", nullptr, nullptr), 0);
    EXPECT_EQ(button.puts.size(), 1u);
    EXPECT_TRUE(gNotices.empty());
}

// The notice the form's handler gets from an engine error: line + 1,
// column - 1, the description or "Error", the source line after it.
TEST(ScriptContext, AnEngineErrorBecomesANoticeForTheHandler)
{
    // The first four fields are what the engine reports, the last three what the handler should
    // receive.
    struct Case {
        ULONG line;
        LONG column;
        const char* sourceLine;
        const char* description;
        ULONG noticeLine;
        SHORT noticeColumn;
        const char* message;
    };
    const Case cases[] = {
        {0, 1, "", "", 1, 0, "Error"},
        {4, 7, "", "Division by zero", 5, 6, "Division by zero"},
        {2, 0, "x = 1 / 0", "", 3, -1, "Error\nSource line: x = 1 / 0"},
        {9, 3, "y = z", "Type mismatch", 10, 2, "Type mismatch\nSource line: y = z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ContextFixture f("Sub A\r\nEnd Sub\r\n");
        CFakeScriptError error(c.line, c.column, c.sourceLine, c.description);
        // The relay handles the error: no dialog comes up.
        CUiTestDriver driver;
        // Handing the error straight to the site lets each case choose its own line and column,
        // which a running script would not allow.
        f.context->m_engine.GetSite()->OnScriptError(&error);
        EXPECT_TRUE(driver.DialogsShown().empty());
        ASSERT_EQ(gNotices.size(), 1u);
        EXPECT_EQ(gNotices[0].line, c.noticeLine);
        EXPECT_EQ(gNotices[0].column, c.noticeColumn);
        EXPECT_EQ(gNotices[0].message, c.message);
    }
}

TEST(ScriptContext, MsgBoxIsAMessageBoxOfTheProgram)
{
    CTestButton button;
    // The sum 4 + 32 + 256 is 292, the same value as the three MB_ flags checked below.
    ContextFixture f("Sub Ask\r\n    Button1.Caption = MsgBox(\"Sure?\", 4 + 32 + 256, \"Form1\")\r\nEnd Sub\r\n", &button);
    CUiTestDriver driver;
    // Has to be set up before the call, because the message box opens and is answered while the
    // procedure runs.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Ask", nullptr, nullptr), 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "Sure?");
    EXPECT_EQ(driver.MessageBoxes()[0].caption, "Form1");
    EXPECT_EQ(driver.MessageBoxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    // IDNO is 7. The script gets it as a number, and the button's Caption converts it to text.
    EXPECT_EQ(button.caption, "7");
}

namespace {

// The timer callbacks capture nothing, so they reach the window and the context, and hand back the
// time, through these globals.
CWnd* gEscapeTarget = nullptr;
CScriptContext* gRunaway = nullptr;
std::chrono::steady_clock::time_point gEscapeTyped;

} // namespace

TEST(ScriptContext, EscapeStopsARunawayLoopWithinASecondAndTheErrorIsReported)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "", "Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ContextFixture f("Sub Spin\r\n    Do : Loop\r\nEnd Sub\r\nSub Fine\r\nEnd Sub\r\n");
    gEscapeTarget = &window;
    gRunaway = f.context;
    // Escape is typed while the loop runs; a stop request much later keeps
    // a failing engine from hanging the test.
    AfxSetThreadTimer(150, [](UINT_PTR id) {
        // A timer repeats until it is killed, so the callback ends its own after the first call.
        AfxKillThreadTimer(id);
        // Taken before the key is posted, so the measured time includes the key's delivery.
        gEscapeTyped = std::chrono::steady_clock::now();
        CUiTestDriver::PostKey(*gEscapeTarget, 0x1B, "\x1b");
    });
    // If Escape has no effect, the loop runs until about 5000 ms. That is some 4850 ms after the
    // key was typed, so the one-second limit below reports the failure.
    const UINT_PTR guard = AfxSetThreadTimer(5000, [](UINT_PTR id) {
        AfxKillThreadTimer(id);
        gRunaway->m_engine.RequestStop();
    });
    // Blocks until the loop is stopped, so both timers have to be set before it.
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Spin", nullptr, nullptr), 1);
    const auto stopped = std::chrono::steady_clock::now();
    // Left running, the guard could fire in a later test, when gRunaway points to a deleted
    // context.
    AfxKillThreadTimer(guard);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(stopped - gEscapeTyped).count(), 1000);
    ASSERT_EQ(gNotices.size(), 1u);
    EXPECT_EQ(gNotices[0].line, 2u);
    // The engine stays usable.
    EXPECT_EQ(InvokeScriptProcedure(f.context, "Fine", nullptr, nullptr), 0);
}

TEST(ScriptContext, LoadingTheSourceTakesTheWholeRegularFile)
{
    vtest::TempDir dir;
    const std::string script = dir.File("script.bas");
    // Binary mode keeps each "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(script, std::ios::binary) << "Sub A\r\nEnd Sub\r\n";
    const std::string empty = dir.File("empty.bas");
    std::ofstream(empty, std::ios::binary).flush();
    struct Case {
        std::string path;
        BOOL loaded;
        const char* text; // null: no source at all
    };
    // An empty file loads as an empty source, which is not the same as having none. A missing file
    // and a directory both fail and leave the source null.
    const Case cases[] = {
        {script, TRUE, "Sub A\r\nEnd Sub\r\n"},
        {empty, TRUE, ""},
        {dir.File("missing.bas"), FALSE, nullptr},
        {dir.Path(), FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CScriptContext* context = nullptr;
        ASSERT_TRUE(CreateScriptContext(nullptr, nullptr, &context));
        EXPECT_EQ(LoadScriptSource(context, c.path.c_str()), c.loaded);
        if (c.text) {
            ASSERT_TRUE(context->m_pszSource);
            EXPECT_STREQ(context->m_pszSource.get(), c.text);
            // An empty source compiles too.
            EXPECT_EQ(CompileScriptSource(context), 0);
        } else {
            EXPECT_FALSE(context->m_pszSource);
        }
        DeleteScriptContext(context);
    }
}

TEST(ScriptContext, NoDebuggerCanBeRegistered)
{
    EXPECT_FALSE(RegisterScriptDebugger("Vandrel"));
    // The same name again: a refused registration leaves nothing behind that would make the second
    // attempt succeed.
    EXPECT_FALSE(RegisterScriptDebugger("Vandrel"));
    EXPECT_FALSE(RegisterScriptDebugger(nullptr));
    // Unregistering succeeds even though no debugger was ever registered.
    EXPECT_TRUE(RegisterScriptDebugger(kUnregisterScriptDebugger));
    EXPECT_FALSE(GetSharedDebugApplication().IsRegistered());
}
