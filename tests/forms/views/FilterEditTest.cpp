// The filtering edit of the form controls and the properties box: what each
// kind lets the user type (refusals beep), Backspace and Enter, Tab asking
// the parent to move on, the format word's length limit, and the owning
// object seeing every message first.

#include "forms/views/FilterEdit.h"

#include "forms/kit/HyperCtrl.h"
#include "forms/views/HyperRunView.h"

#include "support/TestSupport.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A top-level window that notes the focus-moving requests of its children.
class CNotingParent : public CWnd {
public:
    // Holds the wParam of each request in order of arrival; the Tab test reads 0 as forwards and 1
    // as backwards.
    std::vector<WPARAM> moves;

protected:
    // Notes the request and still hands it to CWnd, so the window behaves as it would without the
    // note.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgMoveFocus)
            moves.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// An owner that swallows the character "q" and notes what it is offered.
class CHookingOb : public CHyperCtrl {
public:
    BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        (void)lParam;
        // Noted before the verdict below, so a swallowed character counts as offered too.
        offered.push_back(message);
        // TRUE ends the message here. Only the character message for a lower-case q is ended; its
        // key-down goes on to the edit.
        return message == WM_CHAR && wParam == 'q';
    }
    std::vector<UINT> offered;
};

class FilterEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
        // The handler captures this fixture and counts beeps in it; the one it replaces is kept
        // for TearDown.
        previousBeep = SetBeepHandler([this](UINT) { ++beeps; });
    }
    void TearDown() override
    {
        // Put back before the fixture is gone, since the counting handler points into it.
        SetBeepHandler(previousBeep);
        parent.DestroyWindow();
    }
    // The parent window must exist by now. The caller holds the edit, which therefore goes at the
    // end of the test body, before TearDown destroys the parent.
    std::unique_ptr<CFilterEdit> Make(WORD format, CHyperCtrl* owner = nullptr)
    {
        auto edit = std::make_unique<CFilterEdit>(owner, format);
        EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 34), &parent, 100));
        edit->SetFocus();
        return edit;
    }
    static void Type(CWnd& edit, const CString& typed)
    {
        // One key press for each character, so that refusals can be counted one by one.
        for (int i = 0; i < typed.GetLength(); ++i)
            CUiTestDriver::SendKey(edit, 0, typed.Mid(i, 1));
    }

    vtest::IsolatedSettings settings;
    CNotingParent parent;
    BeepHandler previousBeep;
    int beeps = 0;
};

} // namespace

TEST_F(FilterEditTest, EachKindKeepsItsCharactersAndBeepsAtTheOthers)
{
    const CString typed = "-.09aZ:\\~$ é1"; // 13 characters
    struct Case {
        WORD kind;
        const char* kept;
        int refused;
    };
    // Kept and refused add up to the 13 typed: kind 1 keeps the 4 characters of "-091" and beeps 9
    // times. Kinds 0, 9 and 15 keep nothing.
    const Case cases[] = {
        {1, "-091", 9},          {2, "091", 10},     {3, "-.091", 8},          {4, ".091", 9},
        {5, "aZ", 11},           {6, ".09aZ:\\~$1", 3}, {7, "-.09aZ:\\~$ é1", 0}, {8, "01", 11},
        {0, "", 13},             {9, "", 13},        {15, "", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The counter belongs to the fixture and would otherwise run on from the case before.
        beeps = 0;
        auto edit = Make(c.kind);
        Type(*edit, typed);
        EXPECT_EQ(edit->GetWindowText(), CString(c.kept));
        EXPECT_EQ(beeps, c.refused);
        // Backspace and Enter always pass, without a beep.
        beeps = 0;
        CUiTestDriver::SendKey(*edit, VK_RETURN, "\r");
        CUiTestDriver::SendKey(*edit, VK_BACK, "\b");
        EXPECT_EQ(beeps, 0);
        const CString kept(c.kept);
        // Enter adds nothing and Backspace takes the last character, so "-091" becomes "-09". The
        // max keeps the length at 0 for kinds that kept nothing.
        EXPECT_EQ(edit->GetWindowText(), kept.Left(std::max(0, kept.GetLength() - 1)));
        edit->DestroyWindow();
    }
}

TEST_F(FilterEditTest, TabAsksTheParentToMoveOnShiftBackwardsCtrlNot)
{
    auto edit = Make(CFilterEdit::kPrintable);
    CUiTestDriver::SendKey(*edit, VK_TAB, "\t");
    CUiTestDriver::SendKey(*edit, VK_TAB, "\t", FSHIFT);
    CUiTestDriver::SendKey(*edit, VK_TAB, "\t", FCONTROL);
    // Two entries for three presses: Ctrl+Tab sends the parent no request.
    EXPECT_EQ(parent.moves, (std::vector<WPARAM>{0, 1}));
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(edit->GetWindowText(), CString());
}

TEST_F(FilterEditTest, TheFormatWordPacksKindAndLength)
{
    // The low four bits are the kind and the rest is the length: 0x0C81 gives kind 1 and 0x0C8,
    // which is 200. The getters answer without a window.
    CFilterEdit unmade(nullptr, 0x0C81);
    EXPECT_EQ(unmade.GetKind(), 1);
    EXPECT_EQ(unmade.GetMaxLength(), 200);
    EXPECT_EQ(unmade.GetFormat(), 0x0C81);

    auto edit = Make(0x0C81);
    EXPECT_EQ(edit->GetLimitText(), 200u);
    Type(*edit, "12");
    EXPECT_EQ(edit->GetWindowText(), CString("12"));
    // A new format on the live window limits it at once: 3 characters.
    edit->SetFormat(0x0032);
    EXPECT_EQ(edit->GetKind(), 2);
    EXPECT_EQ(edit->GetLimitText(), 3u);
    // "12" is still in the edit, so under the limit of 3 only the "3" fits.
    Type(*edit, "345");
    EXPECT_EQ(edit->GetWindowText(), CString("123"));
}

TEST_F(FilterEditTest, TheOwnerSeesEveryMessageFirstAndMayEndIt)
{
    CHookingOb owner;
    auto edit = Make(CFilterEdit::kPrintable, &owner);
    // Leaves out whatever making and focusing the edit offered the owner.
    owner.offered.clear();
    Type(*edit, "pqr");
    CUiTestDriver::SendKey(*edit, VK_LEFT);
    EXPECT_EQ(edit->GetWindowText(), CString("pr"));
    // Swallowed is not refused: the q leaves neither text nor a beep.
    EXPECT_EQ(beeps, 0);
    int chars = 0;
    for (UINT message : owner.offered)
        chars += message == WM_CHAR ? 1 : 0;
    // Three, not two: the q was offered before it was ended.
    EXPECT_EQ(chars, 3);
    EXPECT_NE(std::find(owner.offered.begin(), owner.offered.end(), static_cast<UINT>(WM_KEYDOWN)),
              owner.offered.end());
}
