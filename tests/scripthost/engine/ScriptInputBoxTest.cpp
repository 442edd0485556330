// A script's InputBox through the engine host: the dialog shows the prompt,
// the caption and the default text selected where the keys go; what the user
// typed reaches the script byte for byte on OK, and "" on Cancel.

#include "scripthost/engine/ScriptContext.h"
#include "scripthost/engine/ScriptInputBox.h"

#include "tests/scripthost/engine/EngineTestSupport.h"

#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using enginetest::CTestButton;

namespace {

using Box = CScriptInputBox;

struct Shown {
    CString caption;
    CString prompt;
    CString text;
    int selStart = -1;
    int selEnd = -1;
    BOOL editHasFocus = FALSE;
};

// Runs `call` (an InputBox call) in a form script and answers its dialog
// with `answer`; what the script then holds, with its type, comes back in the
// button's caption as "Type:text".
CString RunInputBox(const CString& call, const std::function<void(CDialog&)>& answer, Shown* shown)
{
    CTestButton button;
    CScriptContext* context = nullptr;
    EXPECT_TRUE(CreateScriptContext(nullptr, nullptr, &context));
    if (!context)
        return "";
    const CString source = "Sub Ask\r\n    x = " + call + "\r\n    Button1.Caption = TypeName(x) & \":\" & x\r\nEnd Sub\r\n";
    SetScriptSource(context, source);
    EXPECT_EQ(CompileScriptSource(context), 0);
    AddScriptNamedItem(context, "Button1", &button, FALSE, TRUE);
    EXPECT_EQ(ConnectScript(context), 0);

    CUiTestDriver driver;
    driver.OnDialog(Box::IDD, [&](CDialog& d) {
        // As the window manager activates a window that opens.
        d.SetForegroundWindow();
        CUiTestDriver::PumpUntil([&d] { return GetActiveWindow() == d.GetSafeHwnd(); }, 2000);
        auto* edit = DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(Box::IDC_TEXT));
        ASSERT_NE(edit, nullptr);
        shown->caption = d.GetWindowText();
        shown->prompt = d.GetDlgItemText(Box::IDC_PROMPT);
        shown->text = edit->GetWindowText();
        edit->GetSel(shown->selStart, shown->selEnd);
        shown->editHasFocus = CWnd::GetFocus() == edit;
        answer(d);
    });
    EXPECT_EQ(InvokeScriptProcedure(context, "Ask", nullptr, nullptr), 0);
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{Box::IDD});
    DeleteScriptContext(context);
    return button.caption;
}

// What the user types goes to the widget that holds the focus, replacing
// the selection there.
void Type(const CString& text)
{
    EXPECT_TRUE(CUiTestDriver::SendKeyToFocus(0, text));
}

} // namespace

TEST(ScriptInputBox, TheDialogShowsThePromptTheCaptionAndTheDefaultTextSelected)
{
    CWinApp app("Vandrel");
    struct Case {
        const char* call;
        const char* caption;
        const char* prompt;
        const char* text;
    };
    const Case cases[] = {
        {"InputBox(\"Name?\", \"T\", \"abc\")", "T", "Name?", "abc"},
        // Without a title the caption is the program's name, as for MsgBox.
        {"InputBox(\"First line\" & vbCrLf & \"Second & last\")", "Vandrel", "First line\r\nSecond & last", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Shown shown;
        RunInputBox(c.call, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); }, &shown);
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.prompt, c.prompt);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.selStart, 0);
        EXPECT_EQ(shown.selEnd, CString(c.text).GetLength());
        EXPECT_TRUE(shown.editHasFocus);
    }
}

TEST(ScriptInputBox, OkGivesTheTextTypedAndCancelGivesAnEmptyText)
{
    const CString typed = CString("Say \"hi\" to C:\\Zo") + CString::FromAnsi("\xEB") + "!";
    struct Case {
        const char* how;
        std::function<void(CDialog&)> answer;
        CString expected;
    };
    const Case cases[] = {
        {"typed, OK", [&](CDialog& d) { Type(typed); CUiTestDriver::Click(d, IDOK); }, "String:" + typed},
        {"typed, Enter", [&](CDialog&) { Type(typed); CUiTestDriver::SendKeyToFocus(0x0D, "\r"); }, "String:" + typed},
        {"untouched, OK", [](CDialog& d) { CUiTestDriver::Click(d, IDOK); }, "String:abc"},
        {"emptied, OK", [](CDialog& d) {
             d.SetDlgItemText(Box::IDC_TEXT, "");
             CUiTestDriver::Click(d, IDOK);
         }, "String:"},
        {"typed, Cancel", [&](CDialog& d) { Type(typed); CUiTestDriver::Click(d, IDCANCEL); }, "String:"},
        {"typed, Escape", [&](CDialog& d) { Type(typed); CUiTestDriver::SendKey(d, 0x1B, "\x1b"); }, "String:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Shown shown;
        EXPECT_EQ(RunInputBox("InputBox(\"Name?\", \"T\", \"abc\")", c.answer, &shown), c.expected);
    }
}
