/*
 * Drives palette toolbars with simulated mouse input and checks which commands they drag, select
 * or send to their frame. The drag tests build a DragHost, which puts a small bar in a real frame,
 * swaps the clock for one the test steps by hand, and routes drags to CaptureDrag. That function
 * stores each drag's text in the shared list g_dragged, so a press, a wait and a move can be
 * judged by what the list holds. The later tests use a whole design application and a tabbed bar
 * whose owner frame records the commands it hears.
 */
#include "forms/views/PaletteBar.h"

#include "support/forms/FormDesignApp.h"

#include "platform/core/Clipboard.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/Profile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What the drags carried, as a drop reads it.
std::vector<std::string> g_dragged;

// Runs in place of the real drag loop, so a drag finishes at once inside the mouse move that
// started it. It takes over the data and deletes it, and reports a copy if the source allows one.
DROPEFFECT CaptureDrag(QMimeData* data, DROPEFFECT allowed)
{
    {
        // The inner block ends the object's life before the data it is attached to is deleted
        // below.
        COleDataObject object;
        object.AttachMimeData(data);
        std::string text;
        // GetGlobalData hands over a block that the caller must free, hence the GlobalFree after
        // the text is copied out.
        if (HGLOBAL block = object.GetGlobalData(CF_TEXT)) {
            const char* p = static_cast<const char*>(GlobalLock(block));
            // The length is bounded by the block's size, so text without a terminator cannot lead
            // the read past the end.
            text.assign(p, strnlen(p, GlobalSize(block)));
            GlobalUnlock(block);
            GlobalFree(block);
        }
        // A drag without text is recorded as an empty string, which keeps the list's size equal to
        // the number of drags.
        g_dragged.push_back(text);
    }
    DeleteDragData(data);
    return allowed & DROPEFFECT_COPY;
}

// Members are built in the order declared and destroyed in reverse after the destructor body, so
// the isolated settings and the stepped clock outlive the bar and the frame's window.
struct DragHost {
    vtest::IsolatedSettings settings;
    vtest::SteppedClock clock;
    CFrameWnd* frame = new CFrameWnd;
    CDragObjectBar* bar = nullptr;
    // Installs the capture and keeps the runner it replaces, which the destructor puts back for
    // later tests.
    DragRunner previous = SetDragRunner(CaptureDrag);
    DragHost()
    {
        // The list is global and outlives a host, so each new host starts it empty.
        g_dragged.clear();
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        EXPECT_TRUE(frame->Create(nullptr, "Palette", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)));
        bar = new CDragObjectBar(&bar, kCmdToggleObjectBar, frame);
        EXPECT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kPaletteBarId));
        // Tests address buttons by index: 0 is 60447, 1 is 60451, 2 is 60471.
        static constexpr UINT kButtons[] = {60447, 60451, 60471};
        bar->SetButtons(kButtons, 3);
        bar->SetSizes(28, 28, 20, 21);
        bar->LoadBitmap(27909);
        // The layout must be done before Centre asks for button rectangles to aim the mouse at.
        frame->RecalcLayout();
        vtest::FormDesignApp::Pump();
    }
    ~DragHost()
    {
        SetDragRunner(previous);
        delete bar;
        frame->DestroyWindow();
    }
    CPoint Centre(int button)
    {
        CRect r;
        bar->GetItemRect(button, &r);
        return r.CenterPoint();
    }
};

} // namespace

TEST(PaletteBar, WrapCountEndsEveryNthRow)
{
    DragHost h;
    // With a count of 2 the row ends at index 1, since 1 + 1 divides by 2; index 2 begins the next
    // row.
    h.bar->SetWrapCount(2);
    EXPECT_EQ(h.bar->GetButtonStyle(0) & TBBS_WRAPPED, 0u);
    EXPECT_NE(h.bar->GetButtonStyle(1) & TBBS_WRAPPED, 0u);
    EXPECT_EQ(h.bar->GetButtonStyle(2) & TBBS_WRAPPED, 0u);
    h.bar->SetWrapCount(3);
    // A new count must also clear the flag left by the old one: index 1 had it a moment ago.
    EXPECT_EQ(h.bar->GetButtonStyle(1) & TBBS_WRAPPED, 0u);
    EXPECT_NE(h.bar->GetButtonStyle(2) & TBBS_WRAPPED, 0u);
    // A count below one wraps nothing (and divides by nothing).
    h.bar->SetWrapCount(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.bar->GetButtonStyle(i) & TBBS_WRAPPED, 0u) << i;
    EXPECT_EQ(h.bar->GetButtonCountSet(), 3);
}

TEST(PaletteBar, ButtonDragStartsOnlyBetween200msAnd10s)
{
    struct Case {
        DWORD wait;
        BOOL drags;
    };
    // Both limits are exclusive: 200 and 10000 start nothing, while 201 and 9999 do.
    const Case cases[] = {{0, FALSE}, {150, FALSE}, {200, FALSE}, {201, TRUE}, {5000, TRUE}, {9999, TRUE},
                          {10000, FALSE}, {20000, FALSE}};
    for (const Case& c : cases) {
        DragHost h;
        const CPoint at = h.Centre(1);
        CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::LeftDown, at);
        // The press alone arms the command; the time is judged when the mouse moves.
        EXPECT_EQ(h.bar->GetDragCommand(), 60451);
        h.clock.Sleep(c.wait);
        CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::Move, CPoint(at.x + 3, at.y));
        // A failed assertion leaves the test here, which protects the g_dragged[0] below; the
        // host's destructor still restores the runner.
        ASSERT_EQ(g_dragged.size(), c.drags ? 1u : 0u) << c.wait;
        if (c.drags)
            EXPECT_EQ(g_dragged[0], "!60451");
        CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::LeftUp, at);
        // The release disarms the bar whether or not a drag took place.
        EXPECT_EQ(h.bar->GetDragCommand(), -1);
    }
}

TEST(PaletteBar, OnePressStartsOneDragAndAReleaseEndsIt)
{
    DragHost h;
    const CPoint at = h.Centre(2);
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::LeftDown, at);
    h.clock.Sleep(300);
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::Move, CPoint(at.x + 2, at.y));
    h.clock.Sleep(300);
    // This move comes 600 ms after the press, still inside the time window, so only the drag
    // already made holds it back.
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::Move, CPoint(at.x + 4, at.y));
    EXPECT_EQ(g_dragged, (std::vector<std::string>{"!60471"}));
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::LeftUp, at);
    // After the release, moves start nothing.
    h.clock.Sleep(300);
    // At 900 ms the first press would still be within its window, so it is the release that stops
    // this move.
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::Move, at);
    EXPECT_EQ(g_dragged.size(), 1u);
    // A press off the buttons starts nothing either.
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::LeftDown, CPoint(480, 5));
    // -1 means no command is armed; three buttons 28 wide end far left of x = 480.
    EXPECT_EQ(h.bar->GetDragCommand(), -1);
    h.clock.Sleep(300);
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::Move, CPoint(482, 5));
    EXPECT_EQ(g_dragged.size(), 1u);
    CUiTestDriver::SendMouse(*h.bar, CUiTestDriver::Mouse::LeftUp, CPoint(482, 5));
}

TEST(PaletteBar, DesignFrameShowsThePaletteWithTheKitsTwentySevenCommands)
{
    vtest::FormDesignApp app;
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = vtest::FormDesignApp::FrameOf(doc);
    ASSERT_NE(frame, nullptr);
    frame->ShowDesignBars(TRUE);
    vtest::FormDesignApp::Pump();
    CDragObjectBar* bar = frame->GetPaletteBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(app.Main().GetControlBar(kPaletteBarId), bar);
    CComboBox* combo = frame->GetPaletteControl(kPaletteComboId);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 27);
    std::vector<UINT> listed;
    for (int i = 0; i < combo->GetCount(); ++i)
        listed.push_back(static_cast<UINT>(combo->GetItemData(i)));
    // The combo box's own order is not under test, so both lists are compared in ascending order;
    // keep the expected one sorted.
    std::sort(listed.begin(), listed.end());
    const std::vector<UINT> kit = {60447, 60448, 60449, 60450, 60451, 60452, 60453, 60454, 60458,
                                   60459, 60460, 60461, 60462, 60463, 60464, 60465, 60466, 60467,
                                   60468, 60469, 60471, 60472, 60473, 60478, 60479, 60480, 60481};
    EXPECT_EQ(listed, kit);
    // Each item is its command's text before the line feed.
    const int ellipse = combo->FindStringExact(-1, "Ellipse");
    ASSERT_GE(ellipse, 0);
    EXPECT_EQ(combo->GetItemData(ellipse), 60471u);

    // Choosing "Ellipse" makes 60471 the tool; the bar hears it.
    combo->SetCurSel(ellipse);
    // SetCurSel sends no CBN_SELCHANGE, so the test sends the notification a user's choice would
    // cause.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kPaletteComboId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    vtest::FormDesignApp::Pump();
    EXPECT_EQ(frame->GetCurrentPaletteCommand(), 60471u);
    EXPECT_EQ(bar->GetCurrentCommand(), 60471u);
    // The selection tool command brings the selection tool back.
    frame->SendMessage(WM_COMMAND, kCmdPaletteSelect, 0);
    vtest::FormDesignApp::Pump();
    EXPECT_EQ(frame->GetCurrentPaletteCommand(), 60447u);
    EXPECT_EQ(combo->GetItemData(combo->GetCurSel()), 60447u);
    // Another command is no palette command: the palette leaves it.
    EXPECT_FALSE(frame->OnPaletteCommand(60415));
    EXPECT_EQ(frame->GetCurrentPaletteCommand(), 60447u);

    // Hiding the design bars deletes the palette.
    frame->ShowDesignBars(FALSE);
    // The local bar pointer is stale from here on, so the lookups ask afresh.
    EXPECT_EQ(frame->GetPaletteBar(), nullptr);
    EXPECT_EQ(app.Main().GetControlBar(kPaletteBarId), nullptr);
}

namespace {

// A frame that keeps the commands its palette sends it.
class CCommandFrame : public CFrameWnd {
public:
    std::vector<UINT> heard;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam is the command ID; returning TRUE marks it handled, and the base
        // class does not see it.
        heard.push_back(LOWORD(wParam));
        return TRUE;
    }
};

} // namespace

TEST(PaletteBar, TabbedPaletteAsksForThePageOfTheClickedTabAndKeepsControlsOnTheLast)
{
    vtest::IsolatedSettings settings;
    CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
    // One control is registered in the isolated settings; the LoadControls calls below are
    // measured against this count.
    CProfile::WriteProfileInt(kActiveXSection, kActiveXCountKey, 1);
    CProfile::WriteProfileString(kActiveXSection, "Ctrl0", "{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D}||A||TDB||Ant||");
    auto* frame = new CCommandFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Palette", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)));
    CTabsObjectBar* bar = new CTabsObjectBar(&bar, kCmdToggleObjectBar, frame);
    ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kPaletteBarId));
    // The combo box's place, two tools, the tabs' place beginning the second row, a tool.
    static constexpr UINT kButtons[] = {0, 60447, 60451, 0, 60471};
    bar->SetButtons(kButtons, 5);
    bar->SetSizes(28, 28, 20, 21);
    // Three to a row puts indices 0 to 2 in the first row and the tabs' place, index 3, at the
    // start of the second.
    bar->SetWrapCount(3);
    // Three tabs with commands from 60585 up: the tab at index 2 asks for 60585 + 2 = 60587.
    bar->SetTabs(3, 60585);
    ASSERT_TRUE(bar->CreateControls());
    CTabStatic* strip = bar->GetTabStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetDlgCtrlID(), static_cast<int>(kPaletteTabsId));
    EXPECT_EQ(bar->GetItemID(3), kPaletteTabsId);
    EXPECT_EQ(strip->GetMaxTabs(), 3);
    CRect button, place;
    bar->GetItemRect(3, &button);
    strip->GetWindowRect(&place);
    bar->ScreenToClient(&place);
    // The right edge, 84, equals three buttons of 28, so the strip reaches beyond its own button
    // and over the tool after it.
    EXPECT_EQ(place, CRect(button.left, button.top + 2, 84, button.bottom + 7));
    EXPECT_EQ(bar->GetCurrentTab(), 0);
    EXPECT_EQ(bar->GetLastTab(), 2);

    // The controls stay off every page but the last.
    EXPECT_TRUE(bar->LoadControls(kButtons, 5));
    // LoadControls still returns TRUE here: leaving the controls out on an earlier page is no
    // failure.
    EXPECT_EQ(bar->GetEntryCount(), 0);

    // A click on the third tab asks the owner for page 3 (60587); again on it, nothing.
    // (Off the tool that the strip's right end covers.)
    const CPoint third(place.left + place.Width() * 2 / 3 + 1, place.CenterPoint().y);
    // The point is one pixel into the last third: in a strip 84 wide, 84 * 2 / 3 + 1 = 57 from its
    // left.
    CRect fifth;
    bar->GetItemRect(4, &fifth);
    ASSERT_FALSE(fifth.PtInRect(third));
    CUiTestDriver::SendMouse(*bar, CUiTestDriver::Mouse::LeftDown, third);
    CUiTestDriver::SendMouse(*bar, CUiTestDriver::Mouse::LeftUp, third);
    CUiTestDriver::SendMouse(*bar, CUiTestDriver::Mouse::LeftDown, third);
    CUiTestDriver::SendMouse(*bar, CUiTestDriver::Mouse::LeftUp, third);
    // The list covers the frame's whole life, so this also shows that building the bar and its
    // tabs sent no command.
    EXPECT_EQ(frame->heard, (std::vector<UINT>{60587}));
    EXPECT_EQ(bar->GetCurrentTab(), 2);
    EXPECT_TRUE(bar->IsLastTab());
    EXPECT_TRUE(bar->LoadControls(kButtons, 5));
    // The same call now adds the one registered control, because the click made the last tab
    // current.
    EXPECT_EQ(bar->GetEntryCount(), 1);

    // One tab or none: that tab is the last.
    bar->SetTabs(1, 60585);
    EXPECT_EQ(bar->GetLastTab(), 0);
    delete bar;
    // The bar was given this pointer's address when built and clears it on deletion.
    EXPECT_EQ(bar, nullptr);
    frame->DestroyWindow();
}
