#include "controls/general/VRBitmapButton.h"

#include "platform/draw/DC.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/view/WindowBubbleFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

enum : UINT { kFirst = 401, kSecond = 402 };

// A dialog-like host: logs the repeat notifications and the clicks.
class CHost : public CWnd {
public:
    std::vector<std::uint64_t> repeats; // GetTickCount64() of each
    int clicks = 0;
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
    // A repeat notification arrives as WM_LBUTTONUP with the id of the button in place of the key
    // flags. Other values are ignored, so a genuine button-up with ordinary flags is not counted.
    void OnLButtonUp(UINT flags, CPoint point)
    {
        if (flags == kFirst)
            repeats.push_back(GetTickCount64());
    }
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_WM_LBUTTONUP()
    ON_BN_CLICKED(kFirst, OnClicked)
END_MESSAGE_MAP()

using Mouse = CUiTestDriver::Mouse;

CString BubbleText(const vtest::BubbleFrame& frame) { return frame.shown; }

// What DrawItem copies, as a picture.
CUiTestDriver::Picture Drawn(CVRBitmapButton& button, UINT state)
{
    // The target is 16 by 15 pixels and whole pictures are compared, so this helper suits
    // resources of that size.
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(16, 15, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&target);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.itemState = state;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, 16, 15);
    button.DrawItem(&dis);
    // The target leaves the DC before it is read, and the DC gets its original bitmap back before
    // it is destroyed, as GDI expects.
    dc.SelectObject(old);
    return CUiTestDriver::PictureOf(target);
}

CUiTestDriver::Picture Picture(LPCTSTR name)
{
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(name)) << name;
    return CUiTestDriver::PictureOf(bitmap);
}

bool Same(const CUiTestDriver::Picture& a, const CUiTestDriver::Picture& b) { return a == b; }

} // namespace

TEST(VRBitmapButton, LoadBitmapsReportsEveryMissingPicture)
{
    EXPECT_STREQ(RUNTIME_CLASS(CVRBitmapButton)->m_lpszClassName, "CVRBitmapButton");
    EXPECT_EQ(RUNTIME_CLASS(CVRBitmapButton)->m_pBaseClass, RUNTIME_CLASS(CButton));
    // A missing normal picture ends the load with nothing loaded. A missing picture of another
    // state also gives FALSE, but the remaining ones are still loaded. A null name means that no
    // picture is wanted, which is no failure.
    struct Case {
        const char* label;
        LPCTSTR normal, pressed, focused, disabled;
        BOOL result;
        bool loaded[4]; // normal, pressed, focused, disabled
    };
    const Case cases[] = {
        {"all", "UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS", TRUE, {true, true, true, true}},
        {"normal only", "UPARROWU", nullptr, nullptr, nullptr, TRUE, {true, false, false, false}},
        {"no normal", "NOSUCHU", "UPARROWD", "UPARROWU", "UPARROWDIS", FALSE, {false, false, false, false}},
        {"no disabled", "UPARROWU", "UPARROWD", "UPARROWU", "NOSUCHDIS", FALSE, {true, true, true, false}},
        {"no pressed", "UPARROWU", "NOSUCHD", "UPARROWU", "UPARROWDIS", FALSE, {true, false, true, true}},
    };
    for (const Case& c : cases) {
        CVRBitmapButton button;
        // What an earlier call loaded goes first.
        ASSERT_TRUE(button.LoadBitmaps("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS"));
        // All four bitmaps are filled before this call. "no normal" expects four empty ones, so
        // the old pictures are dropped even when the new load fails.
        EXPECT_EQ(button.LoadBitmaps(c.normal, c.pressed, c.focused, c.disabled), c.result) << c.label;
        // The order must match that of `loaded` in the cases.
        const CBitmap* bitmaps[] = {&button.m_bitmapNormal, &button.m_bitmapPressed, &button.m_bitmapFocused,
                                    &button.m_bitmapDisabled};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bitmaps[i]->GetSafeHandle() != nullptr, c.loaded[i]) << c.label << " bitmap " << i;
        // The names of the first call stay.
        EXPECT_STREQ(button.m_lpszFirstNormal, "DWARROWU") << c.label;
        EXPECT_STREQ(button.m_lpszFirstPressed, "DWARROWD") << c.label;
    }
}

TEST(VRBitmapButton, DrawsTheBitmapOfItsState)
{
    // The cases fix the precedence: pressed, then focused, then disabled, then normal. A state
    // whose bitmap was not loaded falls back to the normal one.
    struct Case {
        const char* label;
        bool withPressed, withFocused, withDisabled;
        UINT state;
        LPCTSTR expected;
    };
    const Case cases[] = {
        {"normal", true, true, true, 0, "UPARROWU"},
        {"pushed", true, true, true, ODS_SELECTED, "UPARROWD"},
        {"pushed wins over focus", true, true, true, ODS_SELECTED | ODS_FOCUS, "UPARROWD"},
        {"focus wins over disabled", true, true, true, ODS_FOCUS | ODS_DISABLED, "CLEARF"},
        {"disabled", true, true, true, ODS_DISABLED, "UPARROWDIS"},
        {"pushed without pressed image", false, true, true, ODS_SELECTED, "UPARROWU"},
        {"disabled without disabled image", true, true, false, ODS_DISABLED, "UPARROWU"},
        {"focused without focused image", true, false, true, ODS_FOCUS, "UPARROWU"},
    };
    for (const Case& c : cases) {
        CVRBitmapButton button;
        // "CLEARF" serves as the focused picture because it differs from "UPARROWU"; with the same
        // picture for both, a focused button could not be told from a normal one.
        button.LoadBitmaps("UPARROWU", c.withPressed ? "UPARROWD" : nullptr, c.withFocused ? "CLEARF" : nullptr,
                           c.withDisabled ? "UPARROWDIS" : nullptr);
        EXPECT_TRUE(Same(Drawn(button, c.state), Picture(c.expected))) << c.label;
    }
}

TEST(VRBitmapButton, TwoStateSwitchSwapsItsImagesAndItsBubbleText)
{
    CHost host;
    vtest::WindowBubbleFrame frame;
    CVRBitmapButton pin;
    // For a switch the window text carries two numbers after the caption: 140 is the bubble text
    // of the ordinary state and 141 that of the alternate one.
    pin.m_bTwoState = TRUE;
    ASSERT_TRUE(pin.LoadBitmaps("BMP_CLOUUP", "BMP_CLOUDOWN"));
    ASSERT_TRUE(pin.Create("CLOU\n140\n141", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 60, 40), &host, kFirst));
    const CUiTestDriver::Picture up = Picture("BMP_CLOUUP"), down = Picture("BMP_CLOUDOWN");

    pin.ShowBubbleHelp(TRUE);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(140, 1)));

    // Each press swaps; a later LoadBitmaps does not change the names swapped.
    CUiTestDriver::SendMouse(pin, Mouse::LeftDown, CPoint(2, 2));
    CUiTestDriver::SendMouse(pin, Mouse::LeftUp, CPoint(2, 2));
    EXPECT_TRUE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), down));
    // The swap exchanges the two pictures, so a pressed button in the alternate state shows what
    // was the normal picture.
    EXPECT_TRUE(Same(Drawn(pin, ODS_SELECTED), up));
    pin.ShowBubbleHelp(TRUE);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(141, 1)));

    // The arrows replace the pictures on show, but Toggle() works with the names of the first
    // load, so the next two swaps bring back the "BMP_CLOU" pictures.
    pin.LoadBitmaps("UPARROWU", "UPARROWD");
    pin.Toggle();
    EXPECT_FALSE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), up));
    pin.Toggle();
    EXPECT_TRUE(Same(Drawn(pin, 0), down));

    pin.RestoreBitmaps();
    EXPECT_FALSE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), up));
    pin.LoadBitmaps("UPARROWU", "UPARROWD");
    // The arrows are still drawn afterwards: in the ordinary state the first pictures are not
    // loaded again.
    pin.RestoreBitmaps(); // ordinary state: nothing changes
    EXPECT_TRUE(Same(Drawn(pin, 0), Picture("UPARROWU")));

    // Owners force a state by setting the opposite flag and toggling.
    pin.m_bAlternate = FALSE;
    // The arrows are on show and the flag is FALSE, yet one toggle ends in the alternate state
    // with its own picture. The result depends on the flag alone, not on what was drawn before.
    pin.Toggle();
    EXPECT_TRUE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), down));
}

TEST(VRBitmapButton, BubbleTextComesFromTheLastNumberOfTheWindowText)
{
    CHost host;
    vtest::WindowBubbleFrame frame;
    // The texts come from GetDLLString, so the cases hold for whatever wording the numbers have.
    struct Case {
        const char* text;
        const char* bubble; // null: the bubble keeps what it had
    };
    const Case cases[] = {
        {"End\n100", GetDLLString(100, 1)},
        {">\n109\n105", GetDLLString(105, 1)}, // not a switch: the last number
        {"OL", nullptr},
        {"X\n", nullptr},      // no digits: text 0, which has none
        {"X\n99999", nullptr}, // a number without a text
    };
    for (const Case& c : cases) {
        CVRBitmapButton button;
        ASSERT_TRUE(button.LoadBitmaps("UPARROWU"));
        ASSERT_TRUE(button.Create(c.text, static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 60, 40), &host, kFirst));
        // "avant" is a marker: if it is still there after the call, the button left the bubble
        // alone, which is what the cases without a text expect.
        frame.shown = "avant";
        button.ShowBubbleHelp(TRUE);
        EXPECT_EQ(BubbleText(frame), CString(c.bubble ? c.bubble : "avant")) << c.text;
    }
}

TEST(VRBitmapButton, SizeToContentTakesTheNormalBitmapsSizeInPlace)
{
    CHost host;
    CVRBitmapButton button;
    ASSERT_TRUE(button.LoadBitmaps("ASSIST_NEW_FILEU", "ASSIST_NEW_FILED"));
    ASSERT_TRUE(button.Create("N\n100", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(20, 30, 120, 60), &host, kFirst));
    button.SizeToContent();
    CRect rect;
    button.GetWindowRect(&rect);
    host.ScreenToClient(&rect);
    // The button starts 100 by 30 and ends 56 by 56, while its top left corner stays at (20, 30):
    // 20 + 56 = 76 and 30 + 56 = 86. The window rectangle is in screen coordinates, hence the
    // conversion before the comparison.
    EXPECT_EQ(rect, CRect(20, 30, 76, 86));
}

TEST(VRBitmapButton, HeldButtonRepeatsFasterAndClicksOnRelease)
{
    CHost host;
    CVRBitmapButton button;
    button.m_bAutoRepeat = TRUE;
    ASSERT_TRUE(button.LoadBitmaps("DWARROWU", "DWARROWD"));
    ASSERT_TRUE(button.Create("v\n106", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 26, 25), &host, kFirst));
    // The button is let go during the twelfth pause.
    vtest::SteppedClock clock;
    // The release is posted and not sent, because the press below is still being handled at that
    // moment. It has to come out of the message queue while the button is repeating.
    clock.onPause = [&] {
        if (clock.pauses == 12)
            CUiTestDriver::PostMouse(button, Mouse::LeftUp, CPoint(3, 3));
    };
    const std::uint64_t start = GetTickCount64();
    // This call returns after the repeating has ended, so the checks that follow read a finished
    // log.
    CUiTestDriver::SendMouse(button, Mouse::LeftDown, CPoint(3, 3));

    // The test never sets a target: the button took its parent.
    EXPECT_EQ(button.m_hWndRepeatTarget, host.GetSafeHwnd());
    // Steps of 200 ms three times, then 150, 100, and 50 ms from then on.
    const std::uint64_t steps[] = {200, 200, 200, 150, 150, 150, 100, 100, 100, 50, 50, 50};
    // The loop below indexes the log by step, so a wrong count must stop the test here. Twelve
    // entries mean that the pause in which the release was posted still gave its notification.
    ASSERT_EQ(host.repeats.size(), std::size(steps));
    std::uint64_t previous = start;
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Each time is compared with the one before, the first with the start of the press, so a
        // failure names the pause that was off.
        EXPECT_EQ(host.repeats[i] - previous, steps[i]) << "notification " << i;
        previous = host.repeats[i];
    }
    // The release lets the button go and reports one click.
    EXPECT_EQ(host.clicks, 1);
    EXPECT_FALSE(button.GetState() & BST_PUSHED);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST(VRBitmapButton, WithoutMainFrameTheHoverLogicDoesNothing)
{
    // The test rests on this condition: a bubble host left over from elsewhere would make it check
    // something else.
    ASSERT_EQ(GetBubbleHost(), nullptr);
    CHost host;
    CVRBitmapButton button;
    ASSERT_TRUE(button.LoadBitmaps("UPARROWU"));
    ASSERT_TRUE(button.Create("^\n105", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 26, 25), &host, kFirst));
    // Hovering would need the mouse capture to notice the pointer leaving; without a bubble host
    // it must not be taken.
    CUiTestDriver::MoveMouseOver(button, CPoint(5, 5), button);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    button.SendMessage(WM_CANCELMODE);
    button.ShowBubbleHelp(TRUE);
    button.EndHoverTracking(TRUE);
    CUiTestDriver::SendMouse(button, Mouse::LeftDown, CPoint(5, 5));
    CUiTestDriver::SendMouse(button, Mouse::LeftUp, CPoint(5, 5));
    // The press and release still count as an ordinary click, so clicking does not depend on the
    // bubble help.
    EXPECT_EQ(host.clicks, 1);
}
