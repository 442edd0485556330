// Date literals, Execute, ExecuteGlobal, Eval and GetRef, and the memory
// bounds a hostile script meets: each case is a script and what it prints,
// or the error it ends with.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

#include <new>

using namespace scripttest;

namespace {

// Output is compared for failing cases too, so a script that stops midway lists what it printed
// first: {"11"}, 11 means one line printed and then error 11.
struct ExecuteCase {
    const char* script;
    std::vector<std::string> output;
    int error = 0; // run-time or syntax number; 0: none
};

class ExecuteTest : public ::testing::Test {
protected:
    // The language is shared by the whole process, and the expected texts depend on it: English
    // gives 1/31/2026 and 2:05:00 PM. TearDown sets French outright rather than restoring what was
    // set before.
    void SetUp() override { ScriptLocale::SetCurrent(ScriptLocale::Language::English); }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }

    // Each case gets a rig of its own, so globals, procedures and reported errors from one script
    // cannot reach the next. With null limits the engine keeps the ones it was created with.
    static void RunCases(const std::vector<ExecuteCase>& cases, const ScriptLimits* limits = nullptr)
    {
        for (const ExecuteCase& c : cases) {
            // All cases share the same checks below, so the trace is what tells which script
            // failed.
            SCOPED_TRACE(c.script);
            ScriptRig rig;
            if (limits) {
                // Limits go in before Connect and Parse, so the script's first statement already
                // runs under them. A failed ASSERT leaves RunCases and skips the remaining cases,
                // but the calling test goes on.
                ASSERT_EQ(SetScriptEngineLimits(rig.engine, *limits), S_OK);
            }
            rig.Connect();
            HRESULT hr = rig.Parse(c.script);
            // Parse returns the same code whatever the script error was; the number itself is read
            // from the site.
            EXPECT_EQ(hr, c.error ? SCRIPT_E_REPORTED : S_OK);
            EXPECT_EQ(rig.host->lines, c.output);
            if (c.error) {
                // This must stop the case, since errors[0] is read next. It also checks that one
                // failure is reported once, not again at each level it passes through.
                ASSERT_EQ(rig.site.errors.size(), 1u);
                EXPECT_EQ(rig.site.errors[0].number, c.error);
            } else {
                // The streamed part is evaluated only when the check fails, so errors[0] is not
                // read while the list is empty.
                EXPECT_TRUE(rig.site.errors.empty()) << rig.site.errors[0].number;
            }
        }
    }
};

// Take fails as an allocation does when memory runs out.
class GreedyHost : public CScriptObjectBase {
public:
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    // The exception leaves through the member call and the running script, which is the path
    // AFailedAllocationIsOutOfMemory checks: it must end there as script error 7.
    HRESULT Take(ScriptCall&) { throw std::bad_alloc(); }
};
constexpr ScriptMemberEntry kGreedyMembers[] = {
    {"Take", 1, ScriptMemberKind::Method, VT_EMPTY, {}, &ScriptMember<GreedyHost, &GreedyHost::Take>, nullptr},
};
// The first field links to the base class's table, so the entries here add to the base members.
const ScriptMemberTable GreedyHost::memberTable = {&CScriptObjectBase::memberTable, kGreedyMembers};

// Fire(handler) calls the handler it is given, as a control calls its event
// procedure, and tells what the call returned.
class FiringHost : public CScriptObjectBase {
public:
    // One entry for each handler invoked, in call order. The test reads it after the run, because
    // the script itself is not told of a handler's failure.
    std::vector<HRESULT> returned;
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT Fire(ScriptCall& call)
    {
        const VARIANT& handler = call.ArgValue(0);
        // The type is checked first because pdispVal has meaning only for VT_DISPATCH. An object
        // variable holding Nothing has the right type but a null pointer, so it is refused as
        // well.
        if (handler.vt != VT_DISPATCH || !handler.pdispVal)
            return DISP_E_TYPEMISMATCH;
        DISPPARAMS none;
        ScriptValue result;
        returned.push_back(handler.pdispVal->Invoke(DISPID_VALUE, DISPATCH_METHOD, none, &result, nullptr));
        // Success is returned even when the handler failed. Passing its code on would turn the
        // handler's error into an error of the script statement that called Fire.
        return S_OK;
    }
};
constexpr ScriptMemberEntry kFiringMembers[] = {
    {"Fire", 1, ScriptMemberKind::Method, VT_EMPTY, kPrintParams, &ScriptMember<FiringHost, &FiringHost::Fire>, nullptr},
};
const ScriptMemberTable FiringHost::memberTable = {&CScriptObjectBase::memberTable, kFiringMembers};

} // namespace

TEST_F(ExecuteTest, DateLiterals)
{
    // Text between the signs that is no date gives 1002, as with February 30. A literal not closed
    // on its own line gives 1032, even if a # follows on the next line. Adding 1 moves a date by
    // one day, and + binds before =, so that case compares two dates.
    RunCases({
        {"Print #1/31/2026#", {"1/31/2026"}},
        {"Print #2026-01-31#", {"1/31/2026"}},
        {"Print #31 January 2026#", {"1/31/2026"}},
        {"Print #Jan 31, 2026#", {"1/31/2026"}},
        {"Print #1/31/2026 14:05:30#", {"1/31/2026 2:05:30 PM"}},
        {"Print #2:05 PM#", {"2:05:00 PM"}},
        {"Print #14:05#", {"2:05:00 PM"}},
        {"Print TypeName(#1/2/2026#) & \" \" & Month(#1/2/2026#)", {"Date 1"}},
        {"Print #1/31/2026# + 1 = #2/1/2026#", {"True"}},
        {"Const D = #3/4/2026#\r\nPrint Day(D)", {"4"}},
        {"d = #1/31/2026# ' # in a comment\r\nPrint \"#\" & [a#b]", {"#"}},
        {"d = #13/45/2026#", {}, 1002},
        {"d = #2/30/2026#", {}, 1002},
        {"d = #hello#", {}, 1002},
        {"d = ##", {}, 1002},
        {"d = #1/31/2026", {}, 1032},
        {"d = #1/31\r\n/2026#", {}, 1032},
    });
}

TEST_F(ExecuteTest, DateLiteralsReadTheSameInEveryLocale)
{
    // The literal's order is the language's; CStr writes it the user's way.
    struct Locale {
        ScriptLocale::Language language;
        const char* date;
        const char* time;
    } locales[] = {
        {ScriptLocale::Language::English, "1/31/2026", "1/31/2026 2:05:30 PM"},
        {ScriptLocale::Language::French, "31/01/2026", "31/01/2026 14:05:30"},
    };
    for (const Locale& l : locales) {
        // Set before RunCases creates the rig, so the whole script runs in this language. The loop
        // ends in French; the next test's SetUp puts English back.
        ScriptLocale::SetCurrent(l.language);
        RunCases({{"Print CStr(#1/31/2026#) : Print CStr(#1/31/2026 2:05:30 PM#)", {l.date, l.time}}});
    }
}

TEST_F(ExecuteTest, ExecuteRunsInTheCurrentScope)
{
    // In the first error 28 case, s is still empty when the first Execute reads it, so nothing
    // repeats; only once s holds "Execute s" does the text run itself without end. IsEmpty(c) is
    // True at module level because the c made by Execute inside P was local to P. Assigning F
    // inside an executed text sets the function's result.
    RunCases({
        // Module level: the text's variables and procedures stay.
        {"Execute \"x = 5\"\r\nPrint x", {"5"}},
        {"Execute \"Sub Hello : Print \"\"hi\"\" : End Sub\"\r\nHello", {"hi"}},
        // In a procedure: its locals are seen and changed, new names stay local.
        {"Sub P(a)\r\n  Dim b : b = 2\r\n  Execute \"b = a * b : c = 7\"\r\n  Print b : Print c\r\n"
         "  Execute \"Print c + 1\"\r\nEnd Sub\r\nP 10\r\nPrint IsEmpty(c)",
         {"20", "7", "8", "True"}},
        {"x = 1\r\nSub P\r\n  Execute \"Dim x : x = 2\"\r\n  Execute \"Print x\"\r\nEnd Sub\r\nP\r\nPrint x", {"2", "1"}},
        {"x = 1\r\nSub P\r\n  Execute \"x = 3\"\r\nEnd Sub\r\nP\r\nPrint x", {"3"}},
        {"Option Explicit\r\nSub P\r\n  Execute \"Dim y : y = 4\"\r\n  Execute \"Print y\"\r\nEnd Sub\r\nP", {"4"}},
        {"Function F(n)\r\n  Execute \"F = n * 3\"\r\nEnd Function\r\nPrint F(4)", {"12"}},
        // Its On Error stays inside the text.
        {"Execute \"On Error Resume Next : x = 1 / 0 : Print Err.Number\"\r\nPrint 1 / 0", {"11"}, 11},
        {"On Error Resume Next\r\nExecute \"x = 1 / 0\"\r\nPrint Err.Number", {"11"}},
        // Errors keep their numbers.
        {"Execute \"x = \"", {}, 1023},
        {"Execute \"Print 1 / 0\"", {}, 11},
        {"Sub P\r\n  Execute \"Dim z : Dim z\"\r\nEnd Sub\r\nP", {}, 1041},
        {"Sub P\r\n  Execute \"Sub Q : End Sub\"\r\nEnd Sub\r\nP", {}, 1024},
        {"Execute \"Execute s\"\r\ns = \"Execute s\"\r\nExecute s", {}, 28},
        {"Sub R : Execute \"R\" : End Sub\r\nR", {}, 28},
    });
}

TEST_F(ExecuteTest, ErrorsInAnExecutedTextAreTheStatements)
{
    ScriptRig rig;
    ASSERT_EQ(rig.Connect(), S_OK);
    EXPECT_EQ(rig.Parse("x = 1\r\n  Execute \"y = 2\" & vbCrLf & \"z = 1 / 0\"\r\n", 3), SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.site.errors.size(), 1u);
    EXPECT_EQ(rig.site.errors[0].number, 11);
    EXPECT_EQ(rig.site.errors[0].cookie, 3u);
    EXPECT_EQ(rig.site.errors[0].line, 1u);
    EXPECT_EQ(rig.site.errors[0].column, 2);
    // A text ExecuteGlobal added leaves the host's texts their own cookies.
    ASSERT_EQ(rig.Parse("ExecuteGlobal \"Sub Q : End Sub\"\r\n", 4), S_OK);
    EXPECT_EQ(rig.Parse("Q\r\nPrint 1 / 0\r\n", 5), SCRIPT_E_REPORTED);
    // The site keeps the error of the first text, so the new one is at index 1.
    ASSERT_EQ(rig.site.errors.size(), 2u);
    EXPECT_EQ(rig.site.errors[1].cookie, 5u);
    EXPECT_EQ(rig.site.errors[1].line, 1u);
}

TEST_F(ExecuteTest, ExecuteGlobalAndEval)
{
    // In the first case x = 9 goes to the global x although P has a local of that name: P still
    // prints 1, the module then prints 9, and Twice(9) gives 18. Eval("x = 2") yields True and
    // leaves x alone.
    RunCases({
        {"Sub P\r\n  Dim x : x = 1\r\n  ExecuteGlobal \"x = 9 : Function Twice(n) : Twice = 2 * n : End Function\"\r\n"
         "  Print x\r\nEnd Sub\r\nP\r\nPrint x : Print Twice(x)",
         {"1", "9", "18"}},
        {"ExecuteGlobal \"Dim g : g = 3\"\r\nPrint g", {"3"}},
        {"ExecuteGlobal \"Sub P : End Sub\"\r\nExecuteGlobal \"Sub P : End Sub\"", {}, 1041},
        // Eval: = compares; the current scope is read.
        {"x = 2\r\nPrint Eval(\"x = 2\") : Print x", {"True", "2"}},
        {"Function F(a)\r\n  Dim b : b = 5\r\n  F = Eval(\"a * b\")\r\nEnd Function\r\nPrint F(3)", {"15"}},
        {"Sub P\r\n  Execute \"k = 6\"\r\n  Print Eval(\"k + 1\")\r\nEnd Sub\r\nP", {"7"}},
        {"Print Eval(\"1 +\")", {}, 1023},
        {"Function F : F = Eval(\"F()\") : End Function\r\nx = F()", {}, 28},
    });
}

TEST_F(ExecuteTest, GetRefCallsProcedures)
{
    // GetRef finds "show" for Show, so case does not matter. Bump changes the caller's v from 1 to
    // 2, so arguments still go by reference. Inside a run, an error in the procedure reaches the
    // caller's On Error Resume Next, unlike one in a handler fired by a host.
    RunCases({
        {"Function Add(a, b) : Add = a + b : End Function\r\nSet f = GetRef(\"Add\") : Print f(1, 2)", {"3"}},
        {"Sub Show(s) : Print \"<\" & s & \">\" : End Sub\r\nSet f = GetRef(\"show\") : f \"x\" : Call f(\"y\")",
         {"<x>", "<y>"}},
        {"Sub Bump(n) : n = n + 1 : End Sub\r\nSet f = GetRef(\"Bump\") : v = 1 : f v : Print v", {"2"}},
        {"Function F(n) : F = n : End Function\r\nSet g = GetRef(\"F\") : Print IsObject(g) And g(5) = 5",
         {"True"}},
        {"ExecuteGlobal \"Function Later : Later = 8 : End Function\"\r\nSet f = GetRef(\"Later\") : Print f()", {"8"}},
        {"Set f = GetRef(\"Missing\")", {}, 5},
        {"Function Add(a, b) : Add = a + b : End Function\r\nSet f = GetRef(\"Add\") : Print f(1)", {}, 450},
        {"Function Bad : Bad = 1 / 0 : End Function\r\nSet f = GetRef(\"Bad\")\r\n"
         "On Error Resume Next : x = f() : Print Err.Number",
         {"11"}},
    });
}

TEST_F(ExecuteTest, HostCallsAProcedureReference)
{
    ScriptRig rig;
    ASSERT_EQ(rig.Connect(), S_OK);
    ASSERT_EQ(rig.Parse("Function Add(a, b) : Add = a + b : End Function\r\n"
                        "Function Bad : Bad = 1 / 0 : End Function\r\n"
                        "Set handler = GetRef(\"Add\") : Set broken = GetRef(\"Bad\")\r\n"),
              S_OK);
    // Reads a script's global variable from outside, by name, through the engine's dispatch
    // object.
    auto global = [&](const char* name) {
        IScriptObject* dispatch = nullptr;
        rig.engine->GetScriptDispatch(CString(), &dispatch);
        ScriptObjectPtr hold(dispatch, false);
        DISPID id = 0;
        dispatch->GetIDsOfNames(name, &id);
        DISPPARAMS none;
        ScriptValue value;
        dispatch->Invoke(id, DISPATCH_PROPERTYGET, none, &value, nullptr);
        return value;
    };
    // A host keeps the reference and calls it later, outside any run.
    ScriptValue handler = global("handler");
    ASSERT_EQ(handler.vt, VT_DISPATCH);
    // By the IDispatch convention arguments are stored last first, so 40 is b and 2 is a. The sum
    // is 42 in either order.
    ScriptValue args[2] = {ScriptValue(static_cast<LONG>(40)), ScriptValue(static_cast<LONG>(2))};
    DISPPARAMS params;
    params.rgvarg = args;
    params.cArgs = 2;
    ScriptValue result;
    EXPECT_EQ(handler.pdispVal->Invoke(DISPID_VALUE, DISPATCH_METHOD, params, &result, nullptr), S_OK);
    // Two Long arguments give a Long, even though 42 would fit an Integer.
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 42);
    // Its error goes to the site, as any entry's does.
    ScriptValue broken = global("broken");
    DISPPARAMS none;
    // No script is calling here, so the error has no caller to go to: it is reported, and the host
    // gets only the code that says so.
    EXPECT_EQ(broken.pdispVal->Invoke(DISPID_VALUE, DISPATCH_METHOD, none, &result, nullptr), SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.site.errors.size(), 1u);
    EXPECT_EQ(rig.site.errors[0].number, 11);
}

TEST_F(ExecuteTest, AHostFiresAHandlerDuringARun)
{
    // The handler's error is reported as its own entry's; the host and the
    // script calling it go on.
    ScriptRig rig;
    auto* button = new FiringHost;
    rig.AddItem("Button", button, SCRIPTITEM_ISVISIBLE);
    ASSERT_EQ(rig.Connect(), S_OK);
    ASSERT_EQ(rig.Parse("Sub Good : Print \"good\" : End Sub\r\nSub Bad : x = 1 / 0 : End Sub\r\n"
                        "Button.Fire GetRef(\"Good\") : Button.Fire GetRef(\"Bad\") : Print \"after\"\r\n"),
              S_OK);
    // The script has no On Error Resume Next, so "after" is printed only if Bad's error stayed out
    // of the calling statement.
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"good", "after"}));
    EXPECT_EQ(button->returned, (std::vector<HRESULT>{S_OK, SCRIPT_E_REPORTED}));
    ASSERT_EQ(rig.site.errors.size(), 1u);
    EXPECT_EQ(rig.site.errors[0].number, 11);
}

TEST_F(ExecuteTest, MemoryBoundsStopHostileScripts)
{
    ScriptLimits limits;
    // One value may take 1048576 bytes and the whole run 4194304. Passing either bound ends in
    // error 7, so the cases do not show which one was hit.
    limits.maxValueBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    const char* big = "big = String(524288, \"x\")\r\n";
    auto with = [&](const char* rest) { return std::string(big) + rest; };
    // Appending "" makes a new string for each element, while arrayCopy below stores big itself.
    // Both must be counted.
    std::string arrayStore = with("Dim a(200)\r\nFor i = 0 To 200 : a(i) = big & \"\" : Next");
    std::string arrayCopy = with("Dim a(200)\r\nFor i = 0 To 200 : a(i) = big : Next");
    // R runs for n from 100 down to 0, so 101 calls are open at once, each with its own ByVal s.
    // localsMade and executed do the same with strings made inside the call.
    std::string locals = with("Sub R(ByVal s, n)\r\n  If n > 0 Then R s, n - 1\r\nEnd Sub\r\nR big, 100");
    std::string localsMade = with("Sub R(n)\r\n  Dim s : s = big & \"\"\r\n  If n > 0 Then R n - 1\r\nEnd Sub\r\nR 100");
    std::string executed = with("Sub R(n)\r\n  Execute \"s = big & \"\"\"\"\"\r\n  If n > 0 Then R n - 1\r\nEnd Sub\r\nR 100");
    // The counterpart that must pass: four strings of 1000 characters joined give 4000, with big
    // still held.
    std::string light = with("Dim a(3)\r\nFor i = 0 To 3 : a(i) = Left(big, 1000) : Next\r\nPrint Len(Join(a, \"\"))");
    // A whole array weighs against the size bound even when each store is light enough.
    std::string heavyArray = "Dim a(20)\r\nFor i = 0 To 20 : a(i) = String(60000, \"y\") : Next";
    // The cases hold bare pointers into the strings above, so those must live until RunCases
    // returns. In the Space(1000) loop each string replaces the last, yet the run ends with 7: the
    // total counts what the run has made, not just what it still holds.
    RunCases(
        {
            {arrayStore.c_str(), {}, 7},
            {arrayCopy.c_str(), {}, 7},
            {locals.c_str(), {}, 7},
            {localsMade.c_str(), {}, 7},
            {executed.c_str(), {}, 7},
            {heavyArray.c_str(), {}, 7},
            {"On Error Resume Next\r\nDo : s = Space(1000) : Loop", {}, 7},
            {light.c_str(), {"4000"}},
        },
        &limits);
}

TEST_F(ExecuteTest, StepsAreCountedInsideExecutedTexts)
{
    ScriptLimits limits;
    limits.maxSteps = 5000;
    limits.pollInterval = 100;
    // An executed text adds to the count of the run around it. If each Eval started from zero, the
    // last loop would not end, since each "x + 1" is tiny. The second case shows that error 18 is
    // not passed over by On Error Resume Next, inside the text or outside.
    RunCases(
        {
            {"Execute \"Do : x = x + 1 : Loop\"", {}, 18},
            {"Sub P : Execute \"On Error Resume Next : Do : Loop\" : End Sub\r\nOn Error Resume Next\r\nP", {}, 18},
            {"Do : x = Eval(\"x + 1\") : Loop", {}, 18},
        },
        &limits);
}

TEST_F(ExecuteTest, TheTotalIsPerRun)
{
    // Handlers run one after another: each gets the whole total.
    ScriptLimits limits;
    limits.maxTotalBytes = 1 << 20;
    ScriptRig rig;
    ASSERT_EQ(SetScriptEngineLimits(rig.engine, limits), S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    // Parsing only defines Handler; each Call below is a run of its own.
    ASSERT_EQ(rig.Parse("Sub Handler : s = Space(300000) : End Sub\r\n"), S_OK);
    // Five calls make 1500000 characters, more than the 1048576 byte total, while a single call
    // stays under it. A total carried over between calls would fail before the loop ends.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rig.Call("Handler"), S_OK);
    }
    EXPECT_TRUE(rig.site.errors.empty());
}

TEST_F(ExecuteTest, AFailedAllocationIsOutOfMemory)
{
    ScriptRig rig;
    rig.AddItem("Greedy", new GreedyHost, SCRIPTITEM_ISVISIBLE);
    ASSERT_EQ(rig.Connect(), S_OK);
    ASSERT_EQ(rig.Parse("Sub Run : s = Space(10) : Greedy.Take : End Sub\r\n"), S_OK);
    // The exception must not come out of Call: the host sees an ordinary reported error.
    EXPECT_EQ(rig.Call("Run"), SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.site.errors.size(), 1u);
    EXPECT_EQ(rig.site.errors[0].number, 7);
    EXPECT_EQ(rig.site.errors[0].description, ScriptErrorDescription(7));
    // Each enter told to the site must be matched by a leave, also when an exception cuts the run
    // short.
    EXPECT_EQ(rig.site.enters, rig.site.leaves);
    // The engine goes on.
    ASSERT_EQ(rig.Parse("Print \"after\"\r\n"), S_OK);
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"after"}));
}
