/*
 * Presses and releases a menu button inside a real parent window and checks what reaches that
 * parent. The parent writes clicks and menu commands into one string, so their order is tested
 * along with their content. The first test follows the button's flag through a press and a
 * release; the second replaces the popup's tracking with a hook that picks an entry, then checks
 * how long the loaded menu lives. The parent's button pointer must be set before the first click.
 */
#include "controls/general/ButtonMenu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum : UINT { kButton = 400 };

// Logs each click with what the button's flag said at that moment.
class CHost : public CWnd {
public:
    // Must be set before a click arrives, as OnClicked reads through it without a check.
    CButtonMenu* button = nullptr;
    std::string log;
    // EXPECT is used because the fatal ASSERT macros return from the function and do not compile
    // in a constructor.
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
    void OnClicked() { log += button->m_bMenuShown ? "click(menu) " : "click "; }
    void OnType(UINT id) { log += "type " + std::to_string(id) + " "; }
    DECLARE_MESSAGE_MAP()
};

// One handler takes the whole range of ids. Its presence is also what lets the framework enable
// those entries in the popup.
BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_BN_CLICKED(kButton, OnClicked)
    ON_COMMAND_RANGE(9600, 9623, OnType)
END_MESSAGE_MAP()

using Mouse = CUiTestDriver::Mouse;

} // namespace

TEST(ButtonMenu, ReleaseOverTheButtonMarksTheMenuBeforeTheClick)
{
    EXPECT_STREQ(RUNTIME_CLASS(CButtonMenu)->m_lpszClassName, "CButtonMenu");
    EXPECT_EQ(RUNTIME_CLASS(CButtonMenu)->m_pBaseClass, RUNTIME_CLASS(CButton));

    struct Case {
        const char* name;
        UINT menu;
        CPoint release;
        std::string log;
        BOOL shown;
    };
    // Release points are in the button's client coordinates: (5, 5) lies on the 100 by 25 button,
    // (-20, -20) outside it, where no click is sent.
    const Case cases[] = {
        {"menu", 20299, CPoint(5, 5), "click(menu) ", TRUE},
        {"dragged off", 20299, CPoint(-20, -20), "", FALSE},
        {"no menu", 0, CPoint(5, 5), "click ", FALSE},
    };
    for (const Case& c : cases) {
        // The parent is declared before the button, so the button is destroyed first.
        CHost host;
        CButtonMenu button;
        host.button = &button;
        ASSERT_TRUE(button.Create("Attributs", static_cast<DWORD>(BS_PUSHBUTTON) | WS_VISIBLE, CRect(10, 10, 110, 35), &host, kButton));
        button.m_nIDMenu = c.menu;
        button.m_bMenuShown = TRUE; // left from an earlier release: the press clears it
        CUiTestDriver::SendMouse(button, Mouse::LeftDown, CPoint(5, 5));
        CUiTestDriver::SendMouse(button, Mouse::LeftUp, c.release);
        EXPECT_EQ(host.log, c.log) << c.name;
        EXPECT_EQ(button.m_bMenuShown, c.shown) << c.name;
    }
}

TEST(ButtonMenu, DropsTheFirstPopupBesideItselfAndItsCommandsGoToTheParent)
{
    CHost host;
    CButtonMenu button;
    host.button = &button;
    ASSERT_TRUE(button.Create("Types", static_cast<DWORD>(BS_PUSHBUTTON) | WS_VISIBLE, CRect(10, 10, 110, 35), &host, kButton));
    button.m_nIDMenu = 20300;

    std::vector<std::string> seen;
    // The hook runs in place of the real popup, and the id it returns counts as the chosen entry.
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT flags, CPoint at, CWnd* owner) {
        CString text;
        popup.GetMenuString(5, text, MF_BYPOSITION);
        CRect rect;
        button.GetWindowRect(&rect);
        // Each condition that holds adds a word, so one comparison covers them all and a failure
        // names the missing one.
        seen.push_back(std::to_string(popup.GetMenuItemCount()) + " " + text.ToUtf8() +
                       ((flags & TPM_RIGHTBUTTON) ? " right" : "") + (at == CPoint(rect.right, rect.top) ? " beside" : "") +
                       (owner == &host ? " parent" : "") +
                       // the parent handles the types: they are enabled
                       (popup.GetMenuState(9605, MF_BYCOMMAND) == MF_ENABLED ? " enabled" : ""));
        return UINT(9605);
    });
    CUiTestDriver::SendMouse(button, Mouse::LeftDown, CPoint(5, 5));
    CUiTestDriver::SendMouse(button, Mouse::LeftUp, CPoint(5, 5));
    const HMENU first = button.m_menu.GetSafeHmenu();
    EXPECT_TRUE(IsMenu(first)); // kept after the menu closed
    // Waiting messages are pumped before the log is read, so that a command that was posted is in
    // it too.
    for (int i = 0; i < 5; ++i)
        AfxPumpWaitingMessages();
    EXPECT_EQ(host.log, "click(menu) type 9605 ");
    EXPECT_EQ(seen, (std::vector<std::string>{"6 Plus... right beside parent enabled"}));

    // The next release loads the menu afresh.
    CUiTestDriver::SendMouse(button, Mouse::LeftDown, CPoint(5, 5));
    CUiTestDriver::SendMouse(button, Mouse::LeftUp, CPoint(5, 5));
    // Loading the menu again destroyed the earlier one, so a handle must not be kept across
    // releases.
    EXPECT_FALSE(IsMenu(first));
    EXPECT_TRUE(IsMenu(button.m_menu.GetSafeHmenu()));
    // The hook refers to locals of this test and has to be removed before they go.
    AfxSetTrackPopupMenuHook(previous);
}
