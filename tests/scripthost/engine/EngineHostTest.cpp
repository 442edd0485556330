// The engine host: creating engines, the error text, who decides about an
// error (the client or the user in the error dialog) and what becomes of a
// connected script after it, and the named items the engine looks up.

#include "scripthost/engine/EngineHost.h"
#include "scripthost/engine/ScriptErrorDialog.h"

#include "tests/scripthost/engine/EngineTestSupport.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <vector>

using enginetest::CFakeScriptError;
using enginetest::CTestButton;

TEST(EngineHost, EnginesAreMadeByLanguageNameOnly)
{
    struct Case {
        const char* language;
        bool made;
    };
    // Case does not matter in the name. A class id in braces is refused just like an unknown or
    // empty name.
    const Case cases[] = {
        {"VBScript", true},
        {"vbscript", true},
        {"{B54F3741-5B07-11CF-A4B0-00AA004A55E8}", false},
        {"Perl", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        CHHEngine host;
        const HRESULT hr = host.CreateEngineByName(c.language, nullptr, nullptr, nullptr, FALSE);
        EXPECT_EQ(SUCCEEDED(hr), c.made);
        EXPECT_EQ(host.GetEngine() != nullptr, c.made);
        // Without an engine the host stays usable as an object, but Run declines.
        if (!c.made)
            EXPECT_EQ(host.Run(FALSE), E_UNEXPECTED);
    }
    // The plain host fails here, although StartHost passes the same arguments to a
    // CHHVBScriptEngine and succeeds.
    CHHEngine plain;
    EXPECT_EQ(plain.CreateScriptEngine(nullptr, "Form1", nullptr, FALSE), E_FAIL);
}

TEST(EngineHost, NamesDefaultToUntitledAndADebugDocumentCannotBeHad)
{
    CHHDebugApplication debugApplication;
    CHHVBScriptEngine host;
    // S_FALSE is still a success code: the engine exists and reaches the initialized state, only
    // the debug document is lacking. Without a debug application the same request gives S_OK
    // below.
    EXPECT_EQ(host.CreateScriptEngine(&debugApplication, nullptr, nullptr, TRUE), S_FALSE);
    EXPECT_EQ(host.GetName(), "Untitled");
    EXPECT_EQ(host.GetLongName(), "Untitled");
    EXPECT_EQ(host.GetScriptState(), SCRIPTSTATE_INITIALIZED);
    // The same host may be created again and takes the new name. A null long name falls back on
    // the short one, here "Form1".
    EXPECT_EQ(host.CreateScriptEngine(nullptr, "Form1", nullptr, TRUE), S_OK);
    EXPECT_EQ(host.GetLongName(), "Form1");
    host.Close();
    // Closing brings the host back to the state without an engine, hence the same refusal from
    // Run.
    EXPECT_EQ(host.GetScriptState(), SCRIPTSTATE_UNINITIALIZED);
    EXPECT_EQ(host.Run(FALSE), E_UNEXPECTED);
}

TEST(EngineHost, TheErrorTextGivesPositionSourceLineAndDescription)
{
    struct Case {
        ULONG line;
        LONG column;
        const char* sourceLine;
        const char* description;
        const char* text;
    };
    // The position line ends in one line feed. A blank line follows only if there is a source line
    // or a description, and an empty part is left out with its heading. With both present, a
    // single line feed parts them and none ends the text.
    const Case cases[] = {
        {0, 0, "", "", "Line 0, Column 0\n"},
        {3, 7, "x = 1 / 0", "", "Line 3, Column 7\n\nSource line: x = 1 / 0"},
        {12, 4, "", "Division by zero", "Line 12, Column 4\n\nDescription: Division by zero"},
        {1, 2, "y = z", "Type mismatch", "Line 1, Column 2\n\nSource line: y = z\nDescription: Type mismatch"},
    };
    // Formatting works from the error record alone, so no engine is created.
    CHHEngineRaw host;
    for (const Case& c : cases) {
        CHHScriptError error;
        error.m_nLine = c.line;
        error.m_nColumn = c.column;
        error.m_strSourceLine = c.sourceLine;
        error.m_strDescription = c.description;
        EXPECT_EQ(host.FormatScriptError(error), c.text);
    }
}

namespace {

// The log is global because the client callback is a plain function. It outlives a single test, so
// each user has to reset it first.
struct ClientLog {
    // Returned for an error only: 0 leaves the decision to the dialog, -1 says the client has
    // dealt with it, and a button's id acts as if that button had been pressed.
    LONG answer = 0;
    std::vector<DWORD> codes;
    BOOL syntax = FALSE;
    CString message;
} gClient;

LONG RecordClient(DWORD code, UINT_PTR userData, void* argument)
{
    // The user data carries the host's address, so each host must be registered with its own.
    auto* host = reinterpret_cast<CHHEngine*>(userData);
    gClient.codes.push_back(code);
    if (code == kScriptClientError) {
        // The argument is read as an error record only under this code. What is needed is copied
        // out, as the test looks at it after the callback has returned.
        const auto* error = static_cast<const CHHScriptError*>(argument);
        gClient.syntax = error->m_bSyntax;
        gClient.message = host->FormatScriptError(*error);
        return gClient.answer;
    }
    return 0;
}

// A VBScript host with the recording client, connected unless told otherwise.
void StartHost(CHHVBScriptEngine& host, bool connect)
{
    // This also sets the answer back to 0, so a test must choose its answer after calling
    // StartHost.
    gClient = ClientLog();
    ASSERT_TRUE(SUCCEEDED(host.CreateScriptEngine(nullptr, "Form1", nullptr, FALSE)));
    ASSERT_TRUE(SUCCEEDED(host.ParseScript("Sub A\r\nEnd Sub\r\n", nullptr, nullptr, FALSE)));
    if (connect)
        ASSERT_TRUE(SUCCEEDED(host.Run(FALSE)));
    // Set only after parsing and running, so that the log holds what the test itself provokes and
    // not the start-up.
    host.SetClientCallback(RecordClient, reinterpret_cast<UINT_PTR>(&host));
    gClient.codes.clear();
}

} // namespace

// After a run-time error the client's answer, or the button the user
// presses when the client leaves it to the dialog, decides: End tells the
// client and leaves the script disconnected, -1 leaves it disconnected,
// any other command reconnects it.
TEST(EngineHost, TheClientOrTheDialogDecidesWhatBecomesOfAConnectedScript)
{
    struct Case {
        const char* name;
        LONG clientAnswer;
        UINT pressed; // in the dialog, 0 when none should come up
        SCRIPTSTATE after;
        bool endTold;
    };
    // With answer 0 and IDC_END pressed, the client hears of the error, the dialog comes up, the
    // client is told of the end and the script stays disconnected. Closing the dialog gives
    // IDCANCEL, which counts as any other command and reconnects.
    const Case cases[] = {
        {"handled by the client", -1, 0, SCRIPTSTATE_DISCONNECTED, false},
        {"client chose Continue", CHHScriptErrorDialog::IDC_CONTINUE, 0, SCRIPTSTATE_CONNECTED, false},
        {"client chose End", CHHScriptErrorDialog::IDC_END, 0, SCRIPTSTATE_DISCONNECTED, true},
        {"user pressed Continue", 0, CHHScriptErrorDialog::IDC_CONTINUE, SCRIPTSTATE_CONNECTED, false},
        {"user pressed End", 0, CHHScriptErrorDialog::IDC_END, SCRIPTSTATE_DISCONNECTED, true},
        {"user closed the dialog", 0, IDCANCEL, SCRIPTSTATE_CONNECTED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHHVBScriptEngine host;
        StartHost(host, true);
        gClient.answer = c.clientAnswer;
        CUiTestDriver driver;
        // Both start as the opposite of what is expected, so a handler that never ran would fail
        // the checks.
        BOOL continueEnabled = FALSE, debugEnabled = TRUE;
        CString shown;
        // The handler must be in place before the error is raised, since the dialog is shown and
        // answered inside OnScriptError.
        driver.OnDialog(CHHScriptErrorDialog::IDD_RUNTIME, [&](CDialog& d) {
            continueEnabled = d.GetDlgItem(CHHScriptErrorDialog::IDC_CONTINUE)->IsWindowEnabled();
            debugEnabled = d.GetDlgItem(CHHScriptErrorDialog::IDC_DEBUG)->IsWindowEnabled();
            shown = d.GetDlgItemText(CHHScriptErrorDialog::IDC_MESSAGE);
            if (c.pressed == IDCANCEL)
                d.EndDialog(IDCANCEL);
            else
                CUiTestDriver::Click(d, c.pressed);
        });
        // The error goes straight to the site, so no failing script has to run and its position
        // and texts are known exactly.
        CFakeScriptError error(3, 7, "x = 1 / 0", "Division by zero");
        host.GetSite()->OnScriptError(&error);

        EXPECT_EQ(host.GetScriptState(), c.after);
        EXPECT_FALSE(gClient.syntax);
        const std::vector<DWORD> told = c.endTold ? std::vector<DWORD>{kScriptClientError, kScriptClientEnd}
                                                  : std::vector<DWORD>{kScriptClientError};
        // State changes come to the client too; only the error and the end matter here.
        std::vector<DWORD> decisions;
        for (DWORD code : gClient.codes)
            if (code != kScriptClientStateChanged)
                decisions.push_back(code);
        EXPECT_EQ(decisions, told);
        if (c.pressed) {
            // Exactly one dialog may have appeared, showing the same text that FormatScriptError
            // gave the client.
            ASSERT_EQ(driver.DialogsShown(), std::vector<UINT>{CHHScriptErrorDialog::IDD_RUNTIME});
            EXPECT_TRUE(continueEnabled);
            EXPECT_FALSE(debugEnabled);
            EXPECT_EQ(shown, gClient.message);
        } else {
            EXPECT_TRUE(driver.DialogsShown().empty());
        }
    }
}

TEST(EngineHost, AnErrorWhileParsingIsASyntaxErrorWithOnlyEnd)
{
    CHHVBScriptEngine host;
    // The script is parsed but not run, so the host is only initialized when the error arrives.
    // The answer stays 0, which brings up the dialog.
    StartHost(host, false);
    CUiTestDriver driver;
    std::vector<bool> present;
    driver.OnDialog(CHHScriptErrorDialog::IDD_SYNTAX, [&](CDialog& d) {
        for (UINT id : {CHHScriptErrorDialog::IDC_CONTINUE, CHHScriptErrorDialog::IDC_END, CHHScriptErrorDialog::IDC_DEBUG})
            present.push_back(d.GetDlgItem(id) != nullptr);
        CUiTestDriver::Click(d, CHHScriptErrorDialog::IDC_END);
    });
    CFakeScriptError error(0, 5, "If x", "Expected 'Then'");
    host.GetSite()->OnScriptError(&error);
    EXPECT_TRUE(gClient.syntax);
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{CHHScriptErrorDialog::IDD_SYNTAX});
    EXPECT_EQ(present, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(gClient.codes, (std::vector<DWORD>{kScriptClientError, kScriptClientEnd}));
    // A script that was never connected has nothing to disconnect, so End leaves the state as it
    // was.
    EXPECT_EQ(host.GetScriptState(), SCRIPTSTATE_INITIALIZED);

    // A real syntax error comes the same way while the state is 5.
    CHHVBScriptEngine other;
    ASSERT_TRUE(SUCCEEDED(other.CreateScriptEngine(nullptr, nullptr, nullptr, FALSE)));
    other.SetClientCallback(RecordClient, reinterpret_cast<UINT_PTR>(&other));
    gClient = ClientLog();
    // The client handles this error itself, so the driver, which watches both hosts, still counts
    // only the first dialog.
    gClient.answer = -1;
    EXPECT_TRUE(FAILED(other.ParseScript("Sub B\r\n    x = 1 +* 2\r\nEnd Sub\r\n", nullptr, nullptr, FALSE)));
    EXPECT_TRUE(gClient.syntax);
    EXPECT_EQ(driver.DialogsShown().size(), 1u);
}

TEST(EngineHost, NamedItemsAreFoundWithoutRegardToCase)
{
    CHHVBScriptEngine host;
    ASSERT_TRUE(SUCCEEDED(host.CreateScriptEngine(nullptr, nullptr, nullptr, FALSE)));
    CTestButton button;
    host.AddNamedItemObject("Button1", &button, SCRIPTITEM_ISVISIBLE, TRUE);
    // A name may be entered without an object. Looking it up gives E_FAIL, which tells it apart
    // from an unknown name with E_UNEXPECTED.
    host.AddNamedItemObject("Empty", nullptr, SCRIPTITEM_ISVISIBLE, FALSE);
    struct Case {
        const char* name;
        DWORD mask;
        HRESULT hr;
    };
    // The last case shows that asking for type information is refused even for a name that exists.
    const Case cases[] = {
        {"Button1", SCRIPTINFO_IUNKNOWN, S_OK},
        {"BUTTON1", SCRIPTINFO_IUNKNOWN, S_OK},
        {"button1", SCRIPTINFO_IUNKNOWN, S_OK},
        {"Button2", SCRIPTINFO_IUNKNOWN, E_UNEXPECTED},
        {"Empty", SCRIPTINFO_IUNKNOWN, E_FAIL},
        {"Button1", SCRIPTINFO_ITYPEINFO, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer starts out non-null, so the check below proves that a failed lookup clears
        // it.
        IScriptObject* item = &button;
        EXPECT_EQ(host.GetSite()->GetItemInfo(c.name, c.mask, &item), c.hr);
        const ScriptObjectPtr held(item, false);
        EXPECT_EQ(item != nullptr, c.hr == S_OK);
        if (item) {
            DISPID id = 0;
            // Finding a member by name shows that the pointer leads to a working object.
            EXPECT_EQ(item->GetIDsOfNames("caption", &id), S_OK);
        }
    }
    // One entry per name whatever its case; a second add replaces the first.
    host.AddNamedItemObject("BUTTON1", &button, SCRIPTITEM_ISVISIBLE, FALSE);
    // "Button1" and "Empty" are the two; "BUTTON1" took the place of the former.
    EXPECT_EQ(host.GetNamedItemCount(), 2);
    host.RemoveAllNamedItems();
    IScriptObject* item = nullptr;
    EXPECT_EQ(host.GetSite()->GetItemInfo("Button1", SCRIPTINFO_IUNKNOWN, &item), E_UNEXPECTED);
}
