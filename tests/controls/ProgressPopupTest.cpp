/*
 * Drives a progress popup with real windows and checks its caption, layout, cancelling, modal
 * state and saved position. Each test runs in a fixture that points the registry at a temporary
 * folder first, because popups read and write their screen position there. A test then builds a
 * popup, feeds it positions or posted input, pumps messages where the effect is delivered late,
 * and reads the child controls through a subclass that exposes them. The saved position is state
 * shared by successive popups within one test.
 */
#include "controls/general/ProgressPopup.h"

#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr UINT kCaptionId = 3703;
constexpr UINT kButtonId = 3702;
// The caption as it stands while no percentage has been added to it.
const char* const kCaption = "Traitement en cours...";

// Gives the fields to the tests.
class CTestPopup : public CProgressPopup {
public:
    CTestPopup() : CProgressPopup(nullptr, kCaptionId, kButtonId, FALSE) {}
    using CProgressPopup::m_bModal;
    using CProgressPopup::m_bar;
    using CProgressPopup::m_cancel;
    using CProgressPopup::m_text;
};

CRect WindowRect(CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

class ProgressPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistryReloadForTests();
        ::setenv("VANDREL_CONFIG_DIR", m_config.Path().c_str(), 1);
        // Loading again after the variable has changed makes the registry come from this test's
        // folder and not from settings an earlier test left in memory.
        RegistryReloadForTests();
        // The root has to be set before a test builds a popup, since the constructor already looks
        // up the saved position.
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\4.2");
        AfxSetResourceLanguage(0);
    }
    // TearDown runs before the fixture's members are destroyed, so the temporary folder still
    // exists during this reload.
    void TearDown() override { RegistryReloadForTests(); }

    // Declared before the application object and therefore destroyed after it.
    vtest::TempDir m_config;
    CWinApp m_app{"Vandrel"};
};

} // namespace

TEST_F(ProgressPopupTest, CaptionShowsThePercentageOnlyWhenItChanges)
{
    CTestPopup popup;
    ASSERT_TRUE(popup.GetSafeHwnd());
    EXPECT_EQ(popup.GetWindowText(), kCaption);
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_EQ(popup.m_cancel.GetWindowText(), "Annuler");

    // With bounds 0 to 4, each position is worth a quarter: position 1 gives 1 * 100 / 4 = 25 %.
    popup.SetBounds(0, 4, 1);
    struct Step {
        int position;
        const char* caption;
    };
    const Step steps[] = {
        {0, "Traitement en cours..."}, // 0 %: nothing to show yet
        {1, "Traitement en cours... [25%]"},
        {2, "Traitement en cours... [50%]"},
        {3, "Traitement en cours... [75%]"},
        {4, "Traitement en cours... [100%]"},
    };
    // SetPosition answers with the position it replaces, so each step expects the one before it; a
    // new popup starts at 0.
    int previous = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(popup.SetPosition(s.position), previous) << s.position;
        EXPECT_EQ(popup.GetWindowText(), s.caption) << s.position;
        EXPECT_EQ(popup.m_bar.GetPos(), s.position);
        previous = s.position;
    }
    // The same percentage again leaves the caption as it is.
    popup.SetWindowText("inchangé");
    // Position 4 of 4 is again 100 %, which the caption showed last, so the popup must not write
    // over the text set from outside.
    popup.SetPosition(4);
    EXPECT_EQ(popup.GetWindowText(), "inchangé");

    // Advance steps from the stored position by the stored step.
    popup.SetBounds(0, 10, 5);
    popup.SetPosition(0);
    // Advance also returns the old position: it answers 0, moves the bar by the step of 5, and 5
    // of 10 makes 50 %.
    EXPECT_EQ(popup.Advance(), 0);
    EXPECT_EQ(popup.m_bar.GetPos(), 5);
    EXPECT_EQ(popup.GetWindowText(), "Traitement en cours... [50%]");
}

TEST_F(ProgressPopupTest, PercentageEdgesOfTheRange)
{
    struct Case {
        int lower, upper, position;
        const char* caption;
    };
    // The percentage is measured from the lower bound: for -10..10 at 5 it is (5 + 10) * 100 / 20
    // = 75. The reversed range would give (6 - 10) / (2 - 10) = 50 % by plain arithmetic, yet has
    // to show nothing. In the last case 50000000 * 100 is 5000000000, beyond 32 bits.
    const Case cases[] = {
        {5, 5, 5, "Traitement en cours..."},          // empty range: always 0 %
        {10, 2, 6, "Traitement en cours..."},         // reversed range: always 0 %
        {-10, 10, 5, "Traitement en cours... [75%]"}, // negative lower bound
        // Large counts: the product must not overflow 32 bits.
        {0, 100000000, 50000000, "Traitement en cours... [50%]"},
    };
    for (const Case& c : cases) {
        // A new popup for each case, so that a caption left by the previous one cannot satisfy the
        // check.
        CTestPopup popup;
        popup.SetBounds(c.lower, c.upper, 1);
        popup.SetPosition(c.position);
        EXPECT_EQ(popup.GetWindowText(), c.caption) << c.lower << ".." << c.upper;
    }
}

TEST_F(ProgressPopupTest, WithoutItsWindowOnlyTheStoredPositionAnswers)
{
    CTestPopup popup;
    popup.SetBounds(0, 10, 2);
    popup.SetPosition(3);
    popup.Close();
    ASSERT_FALSE(popup.GetSafeHwnd());
    // Without a window the new position is dropped: the 7 is not stored, so Advance on the next
    // line still answers 3 and does not move on by its step of 2.
    EXPECT_EQ(popup.SetPosition(7), 3);
    EXPECT_EQ(popup.Advance(), 3);
    // These calls must do nothing quietly once the window is gone; above all, none of them may
    // create it again.
    popup.SetBounds(0, 50, 1);
    popup.SetMessage(61702, 1, 2);
    popup.MakeVisible();
    EXPECT_FALSE(popup.GetSafeHwnd());
}

TEST_F(ProgressPopupTest, MessageIsFormattedIntoTheTextLine)
{
    CTestPopup popup;
    // The string with this id has two places for numbers, filled in the order of the arguments.
    popup.SetMessage(61702, 3, 12);
    EXPECT_EQ(popup.m_text.GetWindowText(), "Entrez un entier compris entre 3 et 12.");
}

TEST_F(ProgressPopupTest, LayoutFollowsTheMessageFont)
{
    // Fixed cells: the 8-point message font is 11 pixels high, 5 wide per character.
    CFakeTextMeasurer fake;
    // The fake measurer has to be in place before the popup is built, because the layout is worked
    // out from its text sizes. Being declared first, the scope also outlasts the popup.
    CTextMeasurerScope scope(&fake);
    CTestPopup popup;
    CRect client;
    popup.GetClientRect(&client);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    // Seven letters and two spaces make nine cells of 5 pixels, with four edge widths added for
    // the button's frame.
    const int buttonWidth = 5 * 9 + 4 * edge; // "Annuler" and two spaces
    const int buttonHeight = 11 + 3 * edge;
    // The height is the 11-pixel text line, the button, and three gaps of 10: above the text,
    // between text and button, and below the button.
    EXPECT_EQ(client, CRect(0, 0, 410, 11 + buttonHeight + 30));

    // GetWindowRect answers in screen coordinates; converting to the popup's client area makes the
    // checks independent of where the popup opened.
    auto place = [&](CWnd& child) {
        CRect r = WindowRect(child);
        popup.ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(place(popup.m_text), CRect(10, 10, 400, 21));
    const CRect button(400 - buttonWidth, 31, 400, 31 + buttonHeight);
    EXPECT_EQ(place(popup.m_cancel), button);
    // The bar shares the button's row: it starts at the left margin, stops 10 pixels short of the
    // button and is one edge lower in height at both top and bottom.
    EXPECT_EQ(place(popup.m_bar), CRect(10, button.top + edge, button.left - 10, button.bottom - edge));
}

TEST_F(ProgressPopupTest, CancelButtonAndEscapeCancel)
{
    {
        CTestPopup popup;
        // The click takes effect at once: the popup is cancelled and hidden before messages are
        // pumped.
        CUiTestDriver::Click(popup, 10);
        EXPECT_TRUE(popup.Cancelled());
        EXPECT_FALSE(popup.IsWindowVisible());
        // Not modal: the window stays until it is closed.
        AfxPumpWaitingMessages();
        EXPECT_TRUE(popup.GetSafeHwnd());
    }
    // Escape counts as a cancel just when the caller of PumpMessages asks for it; with FALSE the
    // same key has no effect.
    for (const BOOL cancelOnEscape : {FALSE, TRUE}) {
        CTestPopup popup;
        CUiTestDriver::PostKey(popup, 0x1B, "\x1b"); // Escape
        popup.PumpMessages(cancelOnEscape);
        EXPECT_EQ(popup.Cancelled(), cancelOnEscape);
        // Once cancelled, always cancelled.
        popup.PumpMessages(FALSE);
        EXPECT_EQ(popup.Cancelled(), cancelOnEscape);
    }
}

TEST_F(ProgressPopupTest, ReleaseOverTheCancelButtonCancelsOnlyWhenModal)
{
    // The run without BeginModal is the counterpart: the same stray release must leave that popup
    // uncancelled.
    for (const bool modal : {false, true}) {
        CTestPopup popup;
        if (modal) {
            ASSERT_TRUE(popup.BeginModal(FALSE));
        }
        CRect button;
        popup.m_cancel.GetClientRect(&button);
        // A release without a press: only the look at the waiting messages sees it.
        CUiTestDriver::PostMouse(popup.m_cancel, CUiTestDriver::Mouse::LeftUp, button.CenterPoint());
        popup.PumpMessages(FALSE);
        EXPECT_EQ(popup.Cancelled(), modal);
        if (modal) {
            // The modal window closes itself once the close request is delivered.
            EXPECT_TRUE(popup.GetSafeHwnd());
            AfxPumpWaitingMessages();
            EXPECT_FALSE(popup.GetSafeHwnd());
        }
    }
}

TEST_F(ProgressPopupTest, ModalDisablesTheMainWindowUntilItIsDestroyed)
{
    CWnd main;
    ASSERT_TRUE(
        main.CreateEx(0, "", "Principale", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    // BeginModal finds the window to disable through the application's main window, so it must be
    // set first.
    m_app.m_pMainWnd = &main;
    {
        // Held by pointer so that the popup can be destroyed in the middle of the block, showing
        // that destruction alone, without Close, enables the main window again.
        auto popup = std::make_unique<CTestPopup>();
        EXPECT_TRUE(main.IsWindowEnabled());
        ASSERT_TRUE(popup->BeginModal(FALSE));
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_TRUE(popup->IsWindowEnabled());
        popup.reset();
        EXPECT_TRUE(main.IsWindowEnabled());
    }
    {
        // Cancelled while modal: the window goes, the main window comes back at Close.
        CTestPopup popup;
        ASSERT_TRUE(popup.BeginModal(FALSE));
        CUiTestDriver::Click(popup, 10);
        AfxPumpWaitingMessages();
        EXPECT_FALSE(popup.GetSafeHwnd());
        // The popup's window is already gone here, yet Close still has to undo the disabling; a
        // Close that returned early for lack of a window would leave the main window dead.
        popup.Close();
        EXPECT_TRUE(main.IsWindowEnabled());
    }
    {
        // BeginModal makes the window again when it was closed.
        CTestPopup popup;
        popup.Close();
        ASSERT_TRUE(popup.BeginModal(FALSE));
        EXPECT_TRUE(popup.GetSafeHwnd());
        EXPECT_FALSE(main.IsWindowEnabled());
    }
    EXPECT_TRUE(main.IsWindowEnabled());
    // The application object outlives this local window, so the pointer is cleared before the
    // window is destroyed.
    m_app.m_pMainWnd = nullptr;
}

TEST_F(ProgressPopupTest, PositionComesBackFromTheProfile)
{
    {
        CTestPopup popup;
        // SWP_NOSIZE makes the two zero sizes ignored. The position is saved when the popup goes
        // at the end of this block.
        popup.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // The default of -1 cannot be mistaken for a saved 40, so a missing entry fails the check.
    EXPECT_EQ(CProfile::GetProfileInt("Settings", "X", -1), 40u);
    EXPECT_EQ(CProfile::GetProfileInt("Settings", "Y", -1), 30u);
    {
        CTestPopup popup;
        EXPECT_EQ(WindowRect(popup).TopLeft(), CPoint(40, 30));
    }

    // Off a screen smaller than the last one, or never saved: in the centre.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int x, y;
    };
    // Each case spoils one coordinate and keeps the other usable; one bad value is enough to
    // centre the popup in both directions. A value equal to the screen size is the first one off
    // the screen, as coordinates start at 0.
    for (const Case c : {Case{width, 10}, Case{10, height}, Case{-1, 10}, Case{10, -5}}) {
        CProfile::WriteProfileInt("Settings", "X", c.x);
        CProfile::WriteProfileInt("Settings", "Y", c.y);
        CTestPopup popup;
        // Within the width of a window frame of the centre.
        const CRect r = WindowRect(popup);
        EXPECT_NEAR(r.CenterPoint().x, width / 2, 4) << c.x << "," << c.y;
        EXPECT_NEAR(r.CenterPoint().y, height / 2, 4) << c.x << "," << c.y;
        popup.DestroyWindow(); // leaves the profile for the next case
    }
}

TEST_F(ProgressPopupTest, BackgroundIsTheButtonFace)
{
    CTestPopup popup;
    const std::string path = m_config.File("popup.png");
    ASSERT_TRUE(CUiTestDriver::SaveImage(popup, path));
    const CUiTestDriver::Picture image = CUiTestDriver::ScreenPicture(popup);
    ASSERT_FALSE(image.IsEmpty());
    // Both sample points lie in the 10-pixel margin that the layout keeps around the child
    // controls, so what shows there is the popup's own background.
    EXPECT_EQ(image.Pixel(5, 5), RGB(192, 192, 192));
    EXPECT_EQ(image.Pixel(image.width - 3, image.height - 3), RGB(192, 192, 192));
}
