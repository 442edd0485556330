#pragma once
// A code editor in a window of its own, driven by real input: keys go to its
// widget as the window system gives them, the parent counts the editor's
// change notifications and beeps are counted.

#include "editor/code/CodeEditCtrl.h"
#include "editor/code/EditUndo.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/interpreter/VBScriptFormater.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edtest {

constexpr UINT kEditorId = 449;

// Counts the editor's WM_COMMAND 768 (wParam 768, lParam 0).
class CEditorParent : public CWnd {
public:
    int changes = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (wParam == kEditorChangedNotify && lParam == 0) {
            ++changes;
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Whether the update handlers along a target's command route enable a command.
class CStateUI : public CCmdUI {
public:
    BOOL enabled = -1;
    void Enable(BOOL on) override
    {
        enabled = on;
        CCmdUI::Enable(on);
    }
};

inline BOOL IsEnabled(CCmdTarget& target, UINT id)
{
    CStateUI state;
    state.m_nID = id;
    target.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.enabled;
}

struct EditorHost {
    vtest::IsolatedSettings settings;
    CHHVBScriptFormater vbscript;
    CEditorParent parent;
    CCodeEditCtrl edit;
    int beeps = 0;
    BeepHandler previousBeep;

    explicit EditorHost(BOOL loadSettings = TRUE, CHHFormater* formater = nullptr)
    {
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        previousBeep = SetBeepHandler([this](UINT) { ++beeps; });
        parent.CreateEx(0, "", "Editor", WS_POPUP | WS_VISIBLE, CRect(0, 0, 520, 320), nullptr, 0);
        EXPECT_TRUE(edit.Create(WS_VISIBLE | WS_CHILD | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL,
                                CRect(10, 10, 500, 300), &parent, kEditorId));
        EXPECT_TRUE(edit.Initialize(loadSettings));
        edit.SetFormater(formater ? formater : &vbscript);
    }
    ~EditorHost()
    {
        SetBeepHandler(previousBeep);
        if (edit.GetSafeHwnd())
            edit.DestroyWindow();
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }

    // Typed on the keyboard, one key a character ("\r" is Enter, "\t" Tab).
    void Type(const std::string& text)
    {
        for (char c : text) {
            // Letters and digits have keys of their own; other characters
            // come without one (their codes would be the arrow keys').
            UINT key = 0;
            if (c >= 'a' && c <= 'z')
                key = static_cast<UINT>(c - 'a' + 'A');
            else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
                key = static_cast<UINT>(c);
            else if (c == '\r')
                key = 0x0D;
            else if (c == '\t')
                key = 0x09;
            CUiTestDriver::SendKey(edit, key, CString(std::string(1, c).c_str()));
        }
    }
    void Press(UINT key, int times = 1, BYTE modifiers = 0)
    {
        for (int i = 0; i < times; ++i)
            CUiTestDriver::SendKey(edit, key, CString(), modifiers);
    }
    void Caret(long position) { edit.SetSel(position, position); }
    // Lets posted messages (commands of the editor's keys, its caret keys) through.
    static void Pump() { CUiTestDriver::PumpUntil([] { return false; }, 30); }

    CHARFORMAT FormatAt(long position)
    {
        CHARRANGE saved;
        edit.GetSel(saved);
        edit.SetSel(position, position + 1);
        CHARFORMAT cf;
        edit.GetSelectionCharFormat(cf);
        edit.SetSel(saved);
        return cf;
    }
    COLORREF ColorAt(long position) { return FormatAt(position).crTextColor; }
    BOOL BoldAt(long position) { return (FormatAt(position).dwEffects & CFE_BOLD) != 0; }
    CString Text() { return edit.GetText(); }
};

} // namespace edtest
