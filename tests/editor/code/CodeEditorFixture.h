#pragma once
// A code editor in a window of its own, with the profile isolated and the
// beeps counted: what the find, replace, options, block and page-setup tests
// drive through the window system's messages.

#include "editor/code/CodeEditCtrl.h"
#include "platform/core/CommandIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace codeedit_test {

class CodeEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, "STATIC", "Editeur", WS_POPUP | WS_CAPTION, CRect(100, 100, 700, 420), nullptr, 0));
        frame.ShowWindow(SW_SHOW);
        ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, CRect(30, 10, 580, 300), &frame, 449));
        ASSERT_TRUE(editor.Initialize(FALSE));
        previousBeep = SetBeepHandler([this](UINT) { ++beeps; });
    }
    void TearDown() override { SetBeepHandler(previousBeep); }

    // Sends a command to the editor as a menu or an accelerator does.
    void Command(UINT id) { editor.SendMessage(WM_COMMAND, id, 0); }
    CHARRANGE Selection()
    {
        CHARRANGE range{};
        editor.GetSel(range);
        return range;
    }
    CString Text() { return editor.GetText(); }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWnd frame;
    CCodeEditCtrl editor;
    int beeps = 0;
    BeepHandler previousBeep;
};

} // namespace codeedit_test
