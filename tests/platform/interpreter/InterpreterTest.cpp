// The interpreter against the conformance table (tests/data/script), and
// the engine's states, errors, invokes and stop requests.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace scripttest;

namespace {

// One entry of the table. The defaults describe a script that runs to its end: with `error` at 0
// the test demands an empty error list, and a negative `column` leaves the column unchecked.
struct ConformanceCase {
    std::string name;
    std::string script;
    std::vector<std::string> output;
    bool syntax = false;
    int error = 0; // 0: none expected
    int line = 0;  // 1-based
    int column = -1;
};

std::vector<ConformanceCase> LoadCases()
{
    std::ifstream in(std::string(VANDREL_TEST_DATA_DIR) + "/script/conformance.txt");
    std::vector<ConformanceCase> cases;
    std::string line;
    enum { None, Script, Output } part = None;
    while (std::getline(in, line)) {
        // std::getline keeps the '\r' of a CRLF line end. Left in place it would defeat the exact
        // comparison with `--- output` below and end up in names and expected lines.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("=== ", 0) == 0) {
            cases.push_back({});
            cases.back().name = line.substr(4);
            part = Script;
            continue;
        }
        // Text ahead of the first `=== ` line is skipped. The check also keeps back() from being
        // called on an empty vector.
        if (cases.empty())
            continue;
        ConformanceCase& c = cases.back();
        if (line == "--- output") {
            part = Output;
            continue;
        }
        if (line.rfind("--- error ", 0) == 0 || line.rfind("--- syntax ", 0) == 0) {
            c.syntax = line.rfind("--- syntax ", 0) == 0;
            // Skips the marker with its trailing space: 11 characters for `--- syntax `, 10 for
            // `--- error `.
            std::istringstream fields(line.substr(c.syntax ? 11 : 10));
            std::string at, where;
            // The word between the number and the position is read into `at` only to step over it.
            fields >> c.error >> at >> where;
            // The column is optional. For `3:5` the line is 3 and the column 5; for a plain `3`,
            // find gives npos, substr takes the whole text and the column stays -1. Text that is
            // no number makes std::stoi throw.
            size_t colon = where.find(':');
            c.line = std::stoi(where.substr(0, colon));
            if (colon != std::string::npos)
                c.column = std::stoi(where.substr(colon + 1));
            // Lines after an error line belong to nothing until the next marker, so a blank
            // separator there is not added to the script.
            part = None;
            continue;
        }
        // Script lines get CRLF ends whatever the data file uses. Blank lines are kept in a
        // script, because they count in the line numbers of errors, but dropped from the output,
        // so a case cannot expect an empty printed line.
        if (part == Script)
            c.script += line + "\r\n";
        else if (part == Output && !line.empty())
            c.output.push_back(line);
    }
    return cases;
}

// The tests compare printed numbers and Booleans, whose texts depend on the current language, so
// each starts in English. TearDown sets French whatever the test itself selected.
class InterpreterTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptLocale::SetCurrent(ScriptLocale::Language::English); }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }
};

} // namespace

TEST_F(InterpreterTest, ConformanceTable)
{
    std::vector<ConformanceCase> cases = LoadCases();
    // A data file that cannot be opened yields no cases at all. Without this check the loop would
    // have nothing to do and the test would pass.
    ASSERT_GT(cases.size(), 30u);
    for (const ConformanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps variables, printed lines and recorded errors from reaching
        // the next one.
        ScriptRig rig;
        HRESULT parsed = rig.Parse(CString(c.script.c_str()));
        if (c.syntax) {
            // A script that fails to parse is not connected; the checks below then look at the
            // error that the parse reported.
            EXPECT_EQ(parsed, SCRIPT_E_REPORTED);
        } else {
            // The condition in the message guards against a parse that fails without reporting
            // anything, where errors[0] would not exist. ASSERT leaves the whole test, so later
            // cases are not run after such a failure.
            ASSERT_EQ(parsed, S_OK) << (rig.site.errors.empty() ? 0 : rig.site.errors[0].number);
            HRESULT ran = rig.Connect();
            EXPECT_EQ(ran, c.error ? SCRIPT_E_REPORTED : S_OK);
        }
        // Compared before the error is looked at, so a case with a run-time error must also print
        // exactly the lines that come before it.
        EXPECT_EQ(rig.host->lines, c.output);
        if (!c.error) {
            // The streamed message is evaluated only when the expectation fails, that is when
            // there is an errors[0] to read.
            EXPECT_TRUE(rig.site.errors.empty()) << rig.site.errors[0].number << " at " << rig.site.errors[0].line << ": "
                                                 << rig.site.errors[0].description.GetString();
            continue;
        }
        ASSERT_EQ(rig.site.errors.size(), 1u);
        const RecordedError& e = rig.site.errors[0];
        EXPECT_EQ(e.number, c.error);
        EXPECT_EQ(static_cast<int>(e.line), c.line - 1);
        if (c.column >= 0) {
            EXPECT_EQ(e.column, c.column);
        }
        EXPECT_EQ(e.cookie, 7u);
        EXPECT_FALSE(e.description.IsEmpty());
        // A syntax error comes while the engine is initialised, a run-time one while it runs.
        EXPECT_EQ(e.state, c.syntax ? SCRIPTSTATE_INITIALIZED : SCRIPTSTATE_CONNECTED);
    }
}

// The language name is matched without regard to case. A text that opens with a brace is answered
// as an unregistered class, even a lone "{", and any other unknown name, the empty one included,
// as a bad class string.
TEST_F(InterpreterTest, EngineIsCreatedByLanguageNameOnly)
{
    struct Case {
        const char* name;
        HRESULT expected;
    } cases[] = {
        {"VBScript", S_OK},
        {"vbscript", S_OK},
        {"{01234567-89AB-CDEF-0123-456789ABCDEF}", REGDB_E_CLASSNOTREG},
        {"{", REGDB_E_CLASSNOTREG},
        {"OtherScript", CO_E_CLASSSTRING},
        {"", CO_E_CLASSSTRING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as null so that the check below can tell that a failed call handed out no engine.
        IActiveScript* engine = nullptr;
        EXPECT_EQ(CreateScriptEngine(c.name, &engine), c.expected);
        EXPECT_EQ(engine != nullptr, c.expected == S_OK);
        if (engine)
            engine->Release();
    }
}

// Takes one engine from initialised through connected, disconnected and connected again to closed.
// The error list and printed lines build up on the way, so the later checks depend on the calls
// before them.
TEST_F(InterpreterTest, StatesGlobalCodeAndProcedureInvokes)
{
    ScriptRig rig;
    EXPECT_EQ(rig.site.states, (std::vector<SCRIPTSTATE>{SCRIPTSTATE_INITIALIZED}));
    ASSERT_EQ(rig.Parse("Dim total\r\n"
                        "total = 10\r\n"
                        "Print \"global\"\r\n"
                        "Function Add(a, b)\r\n"
                        "    Add = a + b + total\r\n"
                        "End Function\r\n"
                        "Sub Bad()\r\n"
                        "    x = 1\r\n"
                        "    x = x / 0\r\n"
                        "End Sub\r\n"),
              S_OK);
    EXPECT_TRUE(rig.host->lines.empty()); // parsing runs nothing
    ASSERT_EQ(rig.Connect(), S_OK);
    EXPECT_EQ(rig.site.states.back(), SCRIPTSTATE_CONNECTED);
    ScriptValue sum;
    // 1 + 2 + 10 gives 13, which shows that the global code has set `total` before the call. The
    // name is found in another case than its declaration, and the sum of small integers stays
    // VT_I2.
    ASSERT_EQ(rig.Call("add", {ScriptValue(static_cast<SHORT>(1)), ScriptValue(static_cast<SHORT>(2))}, &sum), S_OK);
    EXPECT_EQ(sum.vt, VT_I2);
    EXPECT_EQ(sum.iVal, 13);
    // An unknown name fails in the lookup and reports nothing to the site, which is why only two
    // errors are counted below.
    EXPECT_EQ(rig.Call("Missing"), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(rig.Call("Add", {ScriptValue(static_cast<SHORT>(1))}), SCRIPT_E_REPORTED); // 450

    // Disconnected: invokes still run; reconnecting runs no global code again.
    ASSERT_EQ(rig.engine->SetScriptState(SCRIPTSTATE_DISCONNECTED), S_OK);
    EXPECT_EQ(rig.Call("Bad"), SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.engine->SetScriptState(SCRIPTSTATE_CONNECTED), S_OK);
    // One "global" after two connections: the second did not repeat the global code.
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"global"}));
    ASSERT_EQ(rig.site.errors.size(), 2u);
    EXPECT_EQ(rig.site.errors[0].number, 450);
    EXPECT_EQ(rig.site.errors[1].number, 11);
    EXPECT_EQ(rig.site.errors[1].line, 8u);
    EXPECT_EQ(rig.site.errors[1].sourceLine, "    x = x / 0");
    EXPECT_EQ(rig.site.errors[1].state, SCRIPTSTATE_DISCONNECTED);
    // Every entry into script code is paired with a leave, also for the calls that ended in an
    // error.
    EXPECT_EQ(rig.site.enters, rig.site.leaves);

    // The global dispatch reads module variables too.
    ScriptValue total;
    IScriptObject* dispatch = nullptr;
    ASSERT_EQ(rig.engine->GetScriptDispatch(CString(), &dispatch), S_OK);
    // Keeps the dispatch alive past Close, so that the Invoke after it reaches an existing object
    // and can be seen to answer E_UNEXPECTED.
    ScriptObjectPtr hold(dispatch, false);
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames("TOTAL", &id), S_OK);
    DISPPARAMS none;
    ASSERT_EQ(dispatch->Invoke(id, DISPATCH_PROPERTYGET, none, &total, nullptr), S_OK);
    EXPECT_EQ(total.iVal, 10);

    // Closing is final: a dispatch fetched earlier stops answering, and the engine cannot be
    // connected again.
    ASSERT_EQ(rig.engine->Close(), S_OK);
    EXPECT_EQ(rig.site.states.back(), SCRIPTSTATE_CLOSED);
    EXPECT_EQ(dispatch->Invoke(id, DISPATCH_PROPERTYGET, none, &total, nullptr), E_UNEXPECTED);
    EXPECT_EQ(rig.engine->SetScriptState(SCRIPTSTATE_CONNECTED), E_UNEXPECTED);
}

TEST_F(InterpreterTest, ErrorHandlerMayDisconnectAndReconnect)
{
    // The host's usual handling: disconnect while the error is shown, then reconnect.
    ScriptRig rig;
    // The handler runs inside Connect, while the failing global code is still on its way out, so
    // both state changes re-enter the engine.
    rig.site.onError = [&](const RecordedError&) {
        EXPECT_EQ(rig.engine->SetScriptState(SCRIPTSTATE_DISCONNECTED), S_OK);
        EXPECT_EQ(rig.engine->SetScriptState(SCRIPTSTATE_CONNECTED), S_OK);
    };
    ASSERT_EQ(rig.Parse("Print 1\r\nx = 1 / 0\r\nPrint 2\r\nSub Later()\r\nPrint 3\r\nEnd Sub\r\n"), S_OK);
    // Reconnecting in the handler neither hides the error from the caller nor resumes the global
    // code: `Print 2` stays unrun, while `Later` can be called and prints 3.
    EXPECT_EQ(rig.Connect(), SCRIPT_E_REPORTED);
    EXPECT_EQ(rig.Call("Later"), S_OK);
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"1", "3"}));
}

// Eval sees the scope it is called from. In `Local(3)` it takes the parameter y and the global x,
// 3 * 10 + 2 = 32, and at global level 1 + 2 = 3.
TEST_F(InterpreterTest, EvalStaysInsideTheScript)
{
    ScriptRig rig;
    ASSERT_EQ(rig.Parse("x = 2\r\n"
                        "Function Local(y)\r\n"
                        "    Local = Eval(\"y * 10 + x\")\r\n"
                        "End Function\r\n"
                        "Print Eval(\"1 + x\")\r\n"
                        "Print Local(3)\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"3", "32"}));
    // The host evaluates an expression text the same way.
    ScriptValue value;
    ASSERT_EQ(rig.engine->GetParse()->ParseScriptText("x * 21", CString(), nullptr, CString(), 3, 40, SCRIPTTEXT_ISEXPRESSION,
                                                      &value, nullptr),
              S_OK);
    EXPECT_EQ(value.vt, VT_I2);
    EXPECT_EQ(value.iVal, 42);
    EXPECT_EQ(rig.engine->GetParse()->ParseScriptText("x / 0", CString(), nullptr, CString(), 3, 40, SCRIPTTEXT_ISEXPRESSION,
                                                      &value, nullptr),
              SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.site.errors.size(), 1u);
    EXPECT_EQ(rig.site.errors[0].number, 11);
    EXPECT_EQ(rig.site.errors[0].cookie, 3u);
    EXPECT_EQ(rig.site.errors[0].line, 40u);
    EXPECT_EQ(rig.site.errors[0].column, 0);
    EXPECT_EQ(rig.site.errors[0].sourceLine, "x / 0");
}

TEST_F(InterpreterTest, BoundsStopRunawayScripts)
{
    struct Case {
        const char* script;
        ScriptLimits limits;
        int error;
    };
    ScriptLimits small;
    // Doubling a two-character text passes 65536 within sixteen rounds, so the loop ends quickly.
    small.maxValueBytes = 1 << 16;
    ScriptLimits steps;
    steps.maxSteps = 10000;
    steps.pollInterval = 100;
    ScriptLimits total;
    // Each round of the `Space(1000)` loop replaces the value before it, so little is held at one
    // time. The bound is still reached, which means it adds up what is allocated over the run.
    total.maxTotalBytes = 1 << 20;
    ScriptLimits stack;
    // The depth is set out of reach so that the 256 KiB of stack are used up first and end the
    // recursion.
    stack.maxDepth = 1000000;
    stack.maxStackBytes = 256 << 10;
    // Four of the scripts run under or beside loops that would never end by themselves, and three
    // open with `On Error Resume Next`: the errors of these bounds end the script all the same.
    Case cases[] = {
        {"Function F(n)\r\n  F = F(n + 1)\r\nEnd Function\r\nx = F(1)\r\n", stack, 28},
        {"s = \"ab\"\r\nDo\r\n  s = s & s\r\nLoop\r\n", small, 7},
        {"ReDim a(100000000)\r\n", ScriptLimits(), 7},
        {"On Error Resume Next\r\nDo\r\n  x = x + 1\r\nLoop\r\n", steps, 18},
        {"On Error Resume Next\r\nDo While 1 / 0\r\nLoop\r\n", steps, 18},
        {"On Error Resume Next\r\nDo\r\n  s = Space(1000)\r\nLoop\r\n", total, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRig rig;
        // The limits are set before the script is parsed and run.
        ASSERT_EQ(SetScriptEngineLimits(rig.engine, c.limits), S_OK);
        ASSERT_EQ(rig.Parse(c.script), S_OK);
        EXPECT_EQ(rig.Connect(), SCRIPT_E_REPORTED);
        ASSERT_EQ(rig.site.errors.size(), 1u);
        EXPECT_EQ(rig.site.errors[0].number, c.error);
    }
}

// A second thread raises a flag after 200 ms, and the engine learns of it only through the site's
// queryContinue, which it has to ask while the empty loop runs.
TEST_F(InterpreterTest, DoLoopStopsSoonAfterTheHostAsks)
{
    ScriptRig rig;
    std::atomic<bool> stop{false};
    // Needs no lock: the thread writes it before it ends, and it is read only after join.
    std::chrono::steady_clock::time_point asked;
    rig.site.queryContinue = [&] { return stop.load() ? FALSE : TRUE; };
    ASSERT_EQ(rig.Parse("On Error Resume Next\r\nDo : Loop\r\n"), S_OK);
    // No ASSERT may stand between here and the join. It would return early and destroy a
    // std::thread that is still joinable, which calls std::terminate.
    std::thread escape([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        asked = std::chrono::steady_clock::now();
        stop = true;
    });
    HRESULT hr = rig.Connect();
    auto stopped = std::chrono::steady_clock::now();
    escape.join();
    EXPECT_EQ(hr, SCRIPT_E_REPORTED);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(stopped - asked).count(), 1000);
    ASSERT_EQ(rig.site.errors.size(), 1u);
    // The same number as for the step bound, and `On Error Resume Next` does not catch it here
    // either.
    EXPECT_EQ(rig.site.errors[0].number, 18);
    EXPECT_EQ(rig.site.errors[0].line, 1u);
    // The engine runs again afterwards.
    ASSERT_EQ(rig.Parse("Print \"after\"\r\n"), S_OK);
    // Parse alone ran this text, as the engine had been connected before. `stop` is still set, yet
    // so short a script runs to its end.
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"after"}));
}

// Only texts follow the language: the literal 1.5 keeps its dot in the source but prints as "1,5",
// True prints as "Vrai", and CDbl reads "2,5" as 2.5, doubled to 5.
TEST_F(InterpreterTest, TextsFollowTheProgramLanguage)
{
    ScriptLocale::SetCurrent(ScriptLocale::Language::French);
    ScriptRig rig;
    ASSERT_EQ(rig.Parse("Print 1.5 & \" \" & (1 = 1)\r\nPrint CDbl(\"2,5\") * 2\r\n"), S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"1,5 Vrai", "5"}));
}

namespace {
// A site that answers message and input boxes as a user would.
class AnsweringSite : public TestSite {
public:
    std::vector<std::string> shown;
    // Records prompt, button value and title in one string, so that a single comparison covers all
    // three.
    HRESULT ShowMessageBox(const CString& prompt, int buttons, const CString& title, int* pressed) override
    {
        shown.push_back(std::string(prompt.GetString()) + "|" + std::to_string(buttons) + "|" + title.GetString());
        *pressed = 6; // vbYes
        return S_OK;
    }
    HRESULT ShowInputBox(const CString& prompt, const CString&, const CString& defaultText, CString* text) override
    {
        shown.push_back(prompt.GetString());
        // A default text of "cancel" plays the user who cancels: S_FALSE is returned and `text` is
        // left alone. Otherwise the added "!" proves that the answer came from the site.
        if (defaultText == "cancel")
            return S_FALSE;
        *text = defaultText + "!";
        return S_OK;
    }
};
} // namespace

// Sets up by hand what ScriptRig does elsewhere, since the engine needs this site in place of the
// rig's.
TEST_F(InterpreterTest, MessageAndInputBoxesGoThroughTheSite)
{
    AnsweringSite site;
    // The test keeps its own reference until the last line, because it reads host->lines after the
    // script has run.
    OutputHost* host = new OutputHost;
    site.items["HOST"] = host;
    IActiveScript* engine = nullptr;
    ASSERT_EQ(CreateScriptEngine("VBScript", &engine), S_OK);
    site.engine = engine;
    ASSERT_EQ(engine->SetScriptSite(&site), S_OK);
    // SCRIPTITEM_GLOBALMEMBERS lets the script write `Print` without naming Host.
    ASSERT_EQ(engine->AddNamedItem("Host", SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS), S_OK);
    ASSERT_EQ(engine->GetParse()->ParseScriptText("Print MsgBox(\"Sure?\", vbYesNo, \"Ask\") = vbYes\r\n"
                                                  "Print InputBox(\"Name\", \"T\", \"Bob\")\r\n"
                                                  "Print Len(InputBox(\"Again\", \"T\", \"cancel\"))\r\n",
                                                  CString(), nullptr, CString(), 0, 0, 0, nullptr, nullptr),
              S_OK);
    ASSERT_EQ(engine->SetScriptState(SCRIPTSTATE_CONNECTED), S_OK);
    EXPECT_EQ(site.shown, (std::vector<std::string>{"Sure?|4|Ask", "Name", "Again"}));
    // The pressed button 6 equals vbYes, "Bob" returns with its "!", and the cancelled box gives
    // an empty text of length 0.
    EXPECT_EQ(host->lines, (std::vector<std::string>{"True", "Bob!", "0"}));
    engine->Close();
    engine->Release();
    host->Release();
}

