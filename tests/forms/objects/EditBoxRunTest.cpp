// The edit boxes in a running form, typed into as a user types: the window
// each makes, the range check of the number boxes with its message and the
// focus kept, the bound variable written only when the value passes, the
// multi-line box's lines and caret, and the window going when the run ends.

#include "forms/kit/HotSpot.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/EditLongOb.h"
#include "forms/objects/MLEditOb.h"
#include "forms/script/Variables.h"
#include "forms/views/FilterEdit.h"
#include "tests/forms/objects/LineScriptCalls.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/MessageBox.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/core/WinDefs.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr WORD kValueId = 5;

// A running form holding one box bound to one variable.
struct RunningBox {
    // `byUser`: the user may change the variable through controls.
    explicit RunningBox(CEditCtrlOb* made, CVarSet* bound, const CRect& place = CRect(10, 10, 130, 34),
                        BOOL byUser = TRUE)
        : box(made), variable(bound)
    {
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        server.RegisterVariable(variable, kValueId, 1, -1,
                                byUser ? static_cast<VarServerCallback>(&vartest::CStampServer::Always) : nullptr);
        view().SetServer(&server);
        view().CreateFormOb();
        box->m_strObjectCode = "Box1";
        box->m_nValueId = kValueId;
        view().AddObject(box, &place);
    }
    ~RunningBox()
    {
        view().StopRun(FALSE);
        view().ShutdownScript(FALSE);
    }
    vtest::CFormViewDouble& view() { return windowed.View(); }
    CWnd* window() { return box->GetControlWindow(FALSE); }
    CString text()
    {
        CString shown;
        window()->GetWindowText(shown);
        return shown;
    }
    // Selects everything in the box and types `typed` over it.
    void Type(const char* typed)
    {
        window()->SetFocus();
        CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == window(); }, 2000);
        window()->SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
        for (const char* c = typed; *c; ++c)
            CUiTestDriver::SendKey(*window(), 0, CString(std::string(1, *c).c_str()));
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    vartest::CStampServer server;
    vtest::CWindowedFormView windowed;
    CEditCtrlOb* box;     // the view's
    CVarSet* variable;    // the server's
};

} // namespace

TEST(EditBoxRun, TheWindowIsAFilteringEditOfTheBoxStyleAndGoesWithTheRun)
{
    auto* value = new CVarString;
    RunningBox f(new CEditCtrlOb, value);
    value->SetValue(CString("bonjour  "));
    f.box->m_nAlignment = 1;
    f.box->m_nCaseOrPassword = ES_UPPERCASE;
    ASSERT_TRUE(f.view().StartRun(FALSE));
    auto* edit = dynamic_cast<CFilterEdit*>(f.window());
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->GetSafeHwnd(), nullptr);
    EXPECT_EQ(edit->GetKind(), CFilterEdit::kPrintable);
    EXPECT_EQ(edit->GetMaxLength(), 0);
    EXPECT_EQ(edit->GetStyle(), f.box->GetWindowStyle());
    EXPECT_EQ(edit->GetStyle() & (ES_CENTER | ES_UPPERCASE | ES_MULTILINE), ES_CENTER | ES_UPPERCASE | ES_MULTILINE);
    EXPECT_TRUE(edit->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(f.view().ObjectFromControlId(static_cast<UINT>(edit->GetDlgCtrlID())), f.box);
    CRect r;
    edit->GetWindowRect(&r);
    f.view().ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 10, 130, 34));
    // The variable's text shows without its trailing blanks.
    EXPECT_EQ(f.text(), CString("bonjour"));
    EXPECT_TRUE(edit->IsWindowEnabled());

    // What the user types goes to the variable at the next recording.
    f.view().SetStateFlag(FALSE);
    f.Type("salut");
    // Each change of the window reaches the box and marks the form changed.
    EXPECT_EQ(f.box->m_strText, CString("SALUT"));
    EXPECT_TRUE(f.view().GetStateFlag());
    EXPECT_TRUE(f.view().Record(TRUE));
    CString stored;
    value->GetStringValue(&stored, FALSE);
    EXPECT_EQ(stored, CString("SALUT"));

    // Stopping keeps the window's text and drops the window.
    EXPECT_TRUE(f.view().StopRun(FALSE));
    EXPECT_EQ(f.box->GetControlWindow(FALSE), nullptr);
    EXPECT_EQ(f.box->m_strText, CString("SALUT"));
}

TEST(EditBoxRun, TheIntegerBoxRefusesAValueOutOfRangeAndKeepsTheFocus)
{
    auto* value = new CVarLong;
    RunningBox f(new CEditLongOb, value);
    value->SetValue(20);
    ASSERT_TRUE(f.view().StartRun(FALSE));
    ASSERT_NE(f.window(), nullptr);
    EXPECT_EQ(f.text(), CString("20"));
    EXPECT_EQ(dynamic_cast<CFilterEdit*>(f.window())->GetFormat(), CEditLongOb::kFilterFormat);
    // Loading the controls checks nothing and never fails.
    EXPECT_TRUE(f.view().UpdateData(FALSE));

    // Letters cannot be typed.
    f.Type("1a5b0");
    EXPECT_EQ(f.text(), CString("150"));
    EXPECT_FALSE(f.view().Record(TRUE));
    ASSERT_EQ(f.driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(f.driver.MessageBoxes().back().text, CString("Entrez un entier entre 0 et 100."));
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == f.window(); }, 2000);
    EXPECT_EQ(CWnd::GetFocus(), f.window());
    EXPECT_EQ(value->GetLongValue(FALSE), 20);
    EXPECT_EQ(f.text(), CString("150")) << "the text stays as typed";

    f.Type("50");
    EXPECT_TRUE(f.view().Record(TRUE));
    EXPECT_EQ(value->GetLongValue(FALSE), 50);
    EXPECT_EQ(f.driver.MessageBoxes().size(), 1u);

    // A bound set by a script moves the range at the next check; an empty text counts as 0.
    EXPECT_EQ(linetest::Put(*f.box, "MaximumEq", ScriptValue(LONG(250))), S_OK);
    f.Type("250");
    EXPECT_TRUE(f.view().Record(TRUE));
    EXPECT_EQ(value->GetLongValue(FALSE), 250);
    f.window()->SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
    f.window()->SendMessage(WM_CLEAR);
    EXPECT_TRUE(f.view().Record(TRUE)) << "an empty text passes as 0";
    EXPECT_EQ(f.driver.MessageBoxes().size(), 1u);
}

TEST(EditBoxRun, TheNumberBoxChecksDecimalsAndShowsTheVariableTrimmed)
{
    auto* value = new CVarDouble;
    RunningBox f(new CEditDblOb, value);
    value->SetValue(12.5);
    ASSERT_TRUE(f.view().StartRun(FALSE));
    ASSERT_NE(f.window(), nullptr);
    EXPECT_EQ(f.text(), CString("12.5"));

    f.Type("100.5");
    EXPECT_FALSE(f.view().Record(TRUE));
    ASSERT_EQ(f.driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(f.driver.MessageBoxes().back().text, CString("Entrez un nombre entre 0 et 100."));
    EXPECT_DOUBLE_EQ(value->GetDoubleValue(FALSE), 12.5);

    f.Type("-0.25");
    EXPECT_FALSE(f.view().Record(TRUE));
    f.Type("99.75");
    EXPECT_TRUE(f.view().Record(TRUE));
    EXPECT_DOUBLE_EQ(value->GetDoubleValue(FALSE), 99.75);
}

TEST(EditBoxRun, AVariableTheUserMayNotChangeDisablesTheBox)
{
    auto* value = new CVarLong;
    RunningBox f(new CEditLongOb, value, CRect(10, 10, 130, 34), FALSE);
    value->SetValue(7);
    ASSERT_TRUE(f.view().StartRun(FALSE));
    ASSERT_NE(f.window(), nullptr);
    EXPECT_EQ(f.text(), CString("7"));
    EXPECT_FALSE(f.window()->IsWindowEnabled());
    EXPECT_TRUE(f.view().Record(TRUE));
}

TEST(EditBoxRun, TheHelpButtonNarrowsTheWindowAndOpensTheTopic)
{
    std::unique_ptr<CWinApp> own;
    if (!AfxGetApp())
        own = std::make_unique<CWinApp>("Vandrel");
    AfxGetApp()->ClearHelpRequests();
    auto* value = new CVarString;
    RunningBox f(new CEditCtrlOb, value);
    f.box->m_bHelpButton = 1;
    f.box->RecalcRect();
    ASSERT_TRUE(f.view().StartRun(FALSE));
    ASSERT_NE(f.window(), nullptr);
    CRect r;
    f.window()->GetWindowRect(&r);
    f.view().ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 10, 100, 34));
    ASSERT_NE(f.box->GetHotSpots(), nullptr);
    ASSERT_EQ(f.box->GetHotSpots()->GetSize(), 1);
    EXPECT_TRUE(f.box->OnRunCommand(CHotSpotOb::kHelpBitmapId, nullptr, 0, 0, WM_LBUTTONDOWN));
    ASSERT_FALSE(AfxGetApp()->GetHelpRequests().empty());
    EXPECT_EQ(AfxGetApp()->GetHelpRequests().back().data, 0x30000u + kValueId);
    EXPECT_EQ(AfxGetApp()->GetHelpRequests().back().command, HELP_CONTEXT);
    AfxGetApp()->ClearHelpRequests();
}

TEST(EditBoxRun, TheMultiLineBoxAnswersItsLinesAndCaret)
{
    auto* value = new CVarString;
    RunningBox f(new CMLEditOb, value, CRect(10, 10, 210, 110));
    ASSERT_TRUE(f.view().StartRun(FALSE));
    ASSERT_NE(f.window(), nullptr);
    EXPECT_TRUE(f.window()->GetStyle() & ES_WANTRETURN);
    // Enter makes a new line.
    f.Type("ab");
    CUiTestDriver::SendKey(*f.window(), VK_RETURN, CString("\r"));
    CUiTestDriver::SendKey(*f.window(), 0, CString("c"));
    EXPECT_EQ(linetest::Call(*f.box, "GetLineCount", {}).lVal, 2);

    const CString longLine(std::string(300, 'x').c_str());
    f.window()->SetWindowText(CString("first\r\n") + longLine + CString("\r\nlast"));
    EXPECT_EQ(linetest::Call(*f.box, "GetLineCount", {}).lVal, 3);
    CString line;
    EXPECT_EQ(ScriptToString(linetest::Call(*f.box, "GetLineOfText", {1}), &line), S_OK);
    EXPECT_EQ(line, CString(std::string(240, 'x').c_str()));
    EXPECT_EQ(ScriptToString(linetest::Call(*f.box, "GetLineOfText", {0}), &line), S_OK);
    EXPECT_EQ(line, CString("first"));

    // The caret by line and column; a column past the line goes on into the next.
    EXPECT_EQ(linetest::Put(*f.box, "CurrLine", ScriptValue(LONG(2))), S_OK);
    EXPECT_EQ(linetest::GetLong(*f.box, "CurrLine"), 2);
    EXPECT_EQ(linetest::GetLong(*f.box, "CurrCol"), 0);
    EXPECT_EQ(linetest::Put(*f.box, "CurrCol", ScriptValue(LONG(3))), S_OK);
    EXPECT_EQ(linetest::GetLong(*f.box, "CurrCol"), 3);
    EXPECT_EQ(linetest::Put(*f.box, "CurrLine", ScriptValue(LONG(0))), S_OK);
    EXPECT_EQ(linetest::Put(*f.box, "CurrCol", ScriptValue(LONG(10))), S_OK);
    EXPECT_EQ(linetest::GetLong(*f.box, "CurrLine"), 1);
    EXPECT_EQ(linetest::GetLong(*f.box, "CurrCol"), 3);

    f.window()->SendMessage(EM_SETSEL, 2, 5);
    EXPECT_EQ(ScriptToString(linetest::Call(*f.box, "GetSelectedText", {}), &line), S_OK);
    EXPECT_EQ(line, CString("rst"));

    // A script sets the text as the user would: the box and the variable follow.
    EXPECT_EQ(linetest::Put(*f.box, "Text", ScriptValue(CString("neuf"))), S_OK);
    EXPECT_EQ(f.box->m_strText, CString("neuf"));
    CString read;
    EXPECT_EQ(ScriptToString(linetest::Get(*f.box, "Text"), &read), S_OK);
    EXPECT_EQ(read, CString("neuf"));
    EXPECT_TRUE(f.view().Record(TRUE));
    value->GetStringValue(&read, FALSE);
    EXPECT_EQ(read, CString("neuf"));

    // No horizontal scrolling: the window wraps.
    EXPECT_EQ(linetest::Put(*f.box, "HorizontalScroll", ScriptValue(LONG(0))), S_OK);
    EXPECT_EQ(f.window()->GetStyle() & ES_AUTOHSCROLL, 0u);
}
