#include "forms/views/DropToolBar.h"
#include "forms/views/HyperBars.h"

#include "platform/core/Profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Buttons of the tests' bars, pictures from bitmap 167 (64 pictures of 16 × 15).
enum : UINT { kA = 32841, kB = 32855, kC = 33004, kD = 33006 };

// The main window of the tests: it logs the commands that reach it and
// shows or hides a bar on its id, as the program's frame does.
class CTestFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    CControlBar* toggled = nullptr;
    CTestFrame() { EXPECT_TRUE(Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 760, 300))); }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (code == CN_COMMAND && !extra && !info && id >= 18000) {
            commands.push_back(id);
            if (toggled && id == static_cast<UINT>(toggled->GetDlgCtrlID()))
                ShowControlBar(toggled, !toggled->IsVisible(), FALSE);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(id, code, extra, info);
    }
};

// A drop button whose face picture the tests can read.
class CSeenCombo : public CCoolCombo {
public:
    CUiTestDriver::Picture Face()
    {
        return CUiTestDriver::Drawn(CSize(16, 15), RGB(255, 0, 255), [this](CDC& dc) {
            m_faceImage.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
        });
    }
    std::vector<UINT> Commands() const { return m_commandIds; }
};

CUiTestDriver::Picture PictureOf(UINT bitmapId, int width, int index)
{
    CImageList strip;
    EXPECT_TRUE(strip.Create(bitmapId, width, 0, kDropButtonMask));
    return CUiTestDriver::Drawn(CSize(width, 15), RGB(255, 0, 255),
                                [&](CDC& dc) { strip.Draw(&dc, index, CPoint(0, 0), ILD_TRANSPARENT); });
}

// The second button has no picture of its own in the bar's bitmap.
class CSecondWithoutPicture : public CDropToolBar {
public:
    BOOL LacksOwnImage(UINT command) override { return command == kB; }
};

struct BarHost {
    vtest::IsolatedSettings settings;
    CTestFrame* frame = new CTestFrame;
    CWinApp app{"Vandrel"};
    BarHost()
    {
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        app.m_pMainWnd = frame;
    }
    ~BarHost()
    {
        app.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
        frame->DestroyWindow();
    }
    void Make(CDropToolBar& bar, const std::vector<UINT>& ids, UINT barId = 28000)
    {
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS,
                                 CRect(0, 0, 0, 0), barId));
        ASSERT_TRUE(bar.LoadButtons(ids.data(), static_cast<int>(ids.size()), 167));
    }
};

} // namespace

TEST(DropToolBar, ButtonsWithoutPicturesCountUpToTheButton)
{
    struct Case {
        const char* name;
        std::vector<UINT> ids;
        UINT command;
        int expected;
        bool secondImageless;
    };
    const Case cases[] = {
        {"no separator, third button", {kA, kB, kC}, kC, 0, false},
        {"a separator before", {kA, 0, kB, kC}, kB, 1, false},
        {"separators after do not count", {kA, 0, kB, 0, kC}, kB, 1, false},
        {"not on the bar", {kA, kB}, kD, -1, false},
        {"the button itself without a picture", {kA, kB, kC}, kB, 1, true},
        {"one without a picture before", {kA, kB, 0, kC}, kC, 2, true},
    };
    for (const Case& c : cases) {
        BarHost h;
        CDropToolBar plain;
        CSecondWithoutPicture imageless;
        CDropToolBar& bar = c.secondImageless ? imageless : plain;
        h.Make(bar, c.ids);
        EXPECT_EQ(bar.FindButtonByKey(c.command), c.expected) << c.name;
    }
}

TEST(DropToolBar, CommandPromptIsTheTextBeforeTheFirstLineFeed)
{
    CDropToolBar bar;
    const struct {
        UINT id;
        const char* prompt;
    } cases[] = {
        {60561, "Zoom plus"},                            // "Zoom plus\nZoom plus"
        {2, "Vandrel"},                                  // no line feed: the whole string
        {60417, "Aligner les symboles sur la gauche"},   // accents and spaces kept
        {1, ""},                                         // no such string
    };
    for (const auto& c : cases) {
        CString prompt = "old";
        bar.GetCommandPrompt(&prompt, c.id);
        EXPECT_EQ(prompt, CString(c.prompt)) << c.id;
    }
}

TEST(DropToolBar, PlacedButtonTakesTheButtonsPictureOverAWideSeparator)
{
    struct Case {
        const char* name;
        std::vector<UINT> ids;
        UINT command;
        int index;
        int picture; // of bitmap 167
    };
    const Case cases[] = {
        {"no separator: picture 2", {kA, kB, kC, kD}, kC, 2, 2},
        {"a separator before: one less", {kA, 0, kB, kC}, kC, 3, 2},
    };
    for (const Case& c : cases) {
        BarHost h;
        CDropToolBar bar;
        h.Make(bar, c.ids);
        CRect first;
        bar.GetItemRect(0, &first);
        CSeenCombo combo;
        ASSERT_TRUE(bar.PlaceButtonControl(&combo, c.command, -1)) << c.name;
        ASSERT_NE(combo.GetSafeHwnd(), nullptr) << c.name;
        EXPECT_EQ(combo.GetParent(), &bar);
        EXPECT_EQ(static_cast<UINT>(combo.GetDlgCtrlID()), c.command);
        // The entry is now a separator that keeps the command, one and a half buttons wide.
        UINT id = 0, style = 0;
        int width = 0;
        bar.GetButtonInfo(c.index, id, style, width);
        EXPECT_EQ(id, c.command) << c.name;
        EXPECT_TRUE(style & TBBS_SEPARATOR) << c.name;
        EXPECT_EQ(width, first.Width() + (first.Width() - 2) / 2) << c.name;
        CRect item, placed;
        bar.GetItemRect(c.index, &item);
        combo.GetWindowRect(&placed);
        bar.ScreenToClient(&placed);
        EXPECT_EQ(placed, item) << c.name;
        EXPECT_EQ(combo.Face(), PictureOf(167, 16, c.picture)) << c.name;
        CString prompt;
        bar.GetCommandPrompt(&prompt, c.command);
        EXPECT_EQ(combo.m_strPopupCaption, prompt);
        EXPECT_FALSE(combo.m_bTearOff);

        // A second placement keeps the window; a command not on the bar does nothing.
        const HWND window = combo.GetSafeHwnd();
        EXPECT_TRUE(bar.PlaceButtonControl(&combo, c.command, -1));
        EXPECT_EQ(combo.GetSafeHwnd(), window);
        CSeenCombo absent;
        EXPECT_TRUE(bar.PlaceButtonControl(&absent, 60999, -1));
        EXPECT_EQ(absent.GetSafeHwnd(), nullptr);
        EXPECT_EQ(bar.GetCount(), static_cast<int>(c.ids.size()));
    }
}

TEST(DropToolBar, GivenIndexKeepsTheButtonAndTakesTheToolBarResourcesPicture)
{
    BarHost h;
    CDropToolBar bar;
    ASSERT_TRUE(bar.CreateEx(h.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 28000));
    ASSERT_TRUE(bar.LoadToolBarById(167)); // 32855 shows picture 38 there
    CSeenCombo combo;
    ASSERT_TRUE(bar.PlaceButtonControl(&combo, kB, 1));
    ASSERT_NE(combo.GetSafeHwnd(), nullptr);
    EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(kB));
    EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_SEPARATOR);
    EXPECT_EQ(combo.Face(), PictureOf(167, 16, 38));
}

TEST(DropLayoutBar, CreatorsFillTheirButtonOnceAndChoicesReachTheFrame)
{
    BarHost h;
    CDropLayoutBar bar;
    h.Make(bar, {kA, 0, 60563, 60532});
    EXPECT_TRUE(bar.InitButtons());
    EXPECT_EQ(bar.m_zoomButton.GetSafeHwnd(), nullptr); // the base places none itself

    struct Creator {
        BOOL (CDropLayoutBar::*create)(UINT, int);
        CCoolCombo CDropLayoutBar::*button;
        int items;
        int columns;
    };
    const Creator creators[] = {
        {&CDropLayoutBar::CreateZoomButton, &CDropLayoutBar::m_zoomButton, 3, 1},
        {&CDropLayoutBar::CreateAlignButton, &CDropLayoutBar::m_alignButton, 4, 2},
        {&CDropLayoutBar::CreateCentreButton, &CDropLayoutBar::m_centreButton, 2, 1},
        {&CDropLayoutBar::CreateSpaceButton, &CDropLayoutBar::m_spaceButton, 2, 1},
        {&CDropLayoutBar::CreateSizeButton, &CDropLayoutBar::m_sizeButton, 3, 1},
        {&CDropLayoutBar::CreateOrderButton, &CDropLayoutBar::m_orderButton, 2, 1},
    };
    // Each creator over a command the bar lacks: success, no window.
    for (const Creator& c : creators) {
        EXPECT_TRUE((bar.*c.create)(60999, -1));
        EXPECT_EQ((bar.*c.button).GetSafeHwnd(), nullptr);
    }
    // Over a button of the bar, twice: one window, filled again.
    for (const Creator& c : {creators[0], creators[1]}) {
        const UINT command = c.button == &CDropLayoutBar::m_zoomButton ? 60563 : 60532;
        ASSERT_TRUE((bar.*c.create)(command, -1));
        CCoolCombo& button = bar.*c.button;
        const HWND window = button.GetSafeHwnd();
        ASSERT_NE(window, nullptr);
        button.m_nColumns = 8;
        ASSERT_TRUE((bar.*c.create)(command, -1));
        EXPECT_EQ(button.GetSafeHwnd(), window);
        EXPECT_EQ(button.m_nItemCount, c.items);
        EXPECT_EQ(button.m_nColumns, c.columns);
    }
    // The second alignment cell sends "align right" through the bar to the frame.
    NMCOOLCOMBO record;
    record.hdr.hwndFrom = bar.m_alignButton.GetSafeHwnd();
    record.hdr.idFrom = 1;
    record.hdr.code = CCN_SELENDOK;
    record.iItem = 1;
    bar.m_alignButton.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(h.frame->commands, std::vector<UINT>{60418});
}

TEST(DropToolBar, RightClickOffersHideWhichAsksTheMainWindowToHideTheBar)
{
    BarHost h;
    CDropToolBar bar;
    h.Make(bar, {kA, kB}, kLayoutBarId);
    h.frame->toggled = &bar;
    h.frame->RecalcLayout();
    ASSERT_TRUE(bar.IsVisible());

    std::vector<std::string> seen;
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT flags, CPoint at, CWnd* owner) {
        CString text;
        popup.GetMenuString(0, text, MF_BYPOSITION);
        CPoint expected(60, 5);
        bar.ClientToScreen(&expected);
        seen.push_back(std::to_string(popup.GetMenuItemCount()) + " " + text.ToUtf8() + " " +
                       std::to_string(popup.GetMenuItemID(0)) + ((flags & TPM_RIGHTBUTTON) ? " right" : "") +
                       (at == expected ? " at-click" : "") + (owner == &bar ? " bar" : "") +
                       (popup.GetMenuState(0, MF_BYPOSITION) == MF_ENABLED ? " enabled" : ""));
        return UINT(ID_DROPBAR_HIDE);
    });
    CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::RightDown, CPoint(60, 5));
    CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::RightUp, CPoint(60, 5));
    AfxSetTrackPopupMenuHook(previous);
    CUiTestDriver::PumpUntil([&] { return !h.frame->commands.empty(); }, 2000);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 &Hide 60606 right at-click bar enabled"}));
    // The bar's own id reached the main window, whose handler hid the bar.
    EXPECT_EQ(h.frame->commands, std::vector<UINT>{kLayoutBarId});
    EXPECT_FALSE(bar.IsVisible());

    // "Customize" is taken by the bar and goes nowhere.
    bar.SendMessage(WM_COMMAND, ID_DROPBAR_CUSTOMIZE, 0);
    EXPECT_EQ(h.frame->commands.size(), 1u);
}
