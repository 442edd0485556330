// The list box's bubble tips (through a frame double whose bubble window the
// test places over the box) and what it hands on to its parent.

#include "controls/general/BubbleListBox.h"

#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"
#include "support/view/WindowBubbleFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
constexpr UINT kListId = 8650;
constexpr UINT kVkInsert = 0x2D;
constexpr UINT kVkDown = 0x28;

// The window that holds the box: records what the box hands on, with the
// line selected when it arrives.
class CHost : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int selected;
    };
    std::vector<Received> received;
    CListBox* list = nullptr;

    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RBUTTONDOWN || message == WM_KEYDOWN)
            received.push_back({message, wParam, lParam, list ? list->GetCurSel() : -2});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Lines "Ventes", "Clients", "" (no tip) and "Stock" in an active window.
struct Fixture {
    vtest::WindowBubbleFrame frame;
    CHost host;
    CBubbleListBox list;
    CWnd bubble;
    int height = 0;

    Fixture()
    {
        EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_BORDER, CRect(10, 10, 210, 190), &host, kListId));
        host.list = &list;
        for (LPCTSTR line : {"Ventes", "Clients", "", "Stock"})
            list.AddString(line);
        height = list.GetItemHeight(0);
        Activate();
        // The bubble covers the box's last line, as it may when it is shown.
        CRect over(0, 3 * height, 60, 4 * height);
        list.ClientToScreen(&over);
        EXPECT_TRUE(bubble.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "", "", WS_POPUP, over, nullptr, 0));
        frame.bubbleWindow = &bubble;
    }
    void Activate()
    {
        host.SetForegroundWindow();
        CUiTestDriver::PumpUntil([&] { return GetActiveWindow() == host.GetSafeHwnd(); }, 2000);
        EXPECT_EQ(GetActiveWindow(), host.GetSafeHwnd());
    }
    CPoint Line(int line) const { return CPoint(20, line * height + height / 2); }
    void MoveTo(int line) { CUiTestDriver::MoveMouseOver(list, Line(line), list); }
};

} // namespace

TEST(BubbleListBox, ShowsTheTipOfTheLineUnderTheMouse)
{
    Fixture f;
    ASSERT_GT(f.height, 0);

    f.MoveTo(0);
    EXPECT_TRUE(f.frame.tracking);
    EXPECT_EQ(CWnd::GetCapture(), &f.list);
    EXPECT_EQ(f.frame.shown, "Ventes");
    EXPECT_EQ(f.frame.wrapWidth, 80);
    EXPECT_EQ(f.bubble.GetOwner(), &f.host);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(f.frame.shownAt, CPoint(cursor.x, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2));

    // Moving within one line shows it once; another line replaces the text.
    f.MoveTo(0);
    const int shows = f.frame.shows;
    CUiTestDriver::MoveMouseOver(f.list, CPoint(f.Line(0).x + 3, f.Line(0).y + 1), f.list);
    EXPECT_EQ(f.frame.shows, shows);
    f.MoveTo(1);
    EXPECT_EQ(f.frame.shown, "Clients");
    EXPECT_EQ(f.list.m_nLastTipLine, 1);

    // Onto the bubble: hidden, still tracking; back on the line it shows again.
    f.bubble.ShowWindow(SW_SHOWNOACTIVATE);
    // (The test's window system may give the shown bubble the activation.)
    f.Activate();
    CUiTestDriver::MoveMouseOver(f.bubble, CPoint(5, f.height / 2), f.list);
    EXPECT_FALSE(f.frame.visible);
    EXPECT_TRUE(f.frame.tracking);
    EXPECT_EQ(f.list.m_nLastTipLine, -1);
    f.bubble.ShowWindow(SW_HIDE);
    f.MoveTo(1);
    EXPECT_TRUE(f.frame.visible);
    EXPECT_EQ(f.frame.shown, "Clients");

    // A line without a tip, the space below the lines, outside the box and a
    // press each end the tracking and let the mouse go.
    struct Case {
        const char* what;
        std::function<void(Fixture&)> act;
    };
    const Case cases[] = {
        {"empty tip", [](Fixture& x) { x.MoveTo(2); }},
        {"below the lines", [](Fixture& x) { x.MoveTo(6); }},
        {"outside the box", [](Fixture& x) { CUiTestDriver::MoveMouseOver(x.host, CPoint(250, 100), x.list); }},
        {"left press", [](Fixture& x) { CUiTestDriver::SendMouse(x.list, Mouse::LeftDown, x.Line(0)); }},
    };
    for (const Case& c : cases) {
        f.MoveTo(0);
        ASSERT_TRUE(f.frame.tracking) << c.what;
        c.act(f);
        EXPECT_FALSE(f.frame.tracking) << c.what;
        EXPECT_FALSE(f.frame.visible) << c.what;
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.what;
        CUiTestDriver::SendMouse(f.list, Mouse::LeftUp, f.Line(0));
    }
}

TEST(BubbleListBox, AnEmptyBoxShowsNothingAndEndsALeftOverBubble)
{
    Fixture f;
    f.list.ResetContent();
    f.frame.tracking = TRUE; // a bubble left by another window
    f.frame.visible = TRUE;
    f.MoveTo(0);
    EXPECT_FALSE(f.frame.tracking);
    EXPECT_FALSE(f.frame.visible);
    EXPECT_EQ(f.frame.shows, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST(BubbleListBox, TipTextsComeFromTheDerivedBox)
{
    struct CNumbered : CBubbleListBox {
        void GetTipText(CString& text, int index) override { text.Format("ligne %d", index); }
    };
    vtest::WindowBubbleFrame frame;
    CHost host;
    CNumbered list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 190), &host, kListId));
    list.AddString(""); // no text of its own, a tip all the same
    host.SetForegroundWindow();
    CUiTestDriver::PumpUntil([&] { return GetActiveWindow() == host.GetSafeHwnd(); }, 2000);
    CUiTestDriver::MoveMouseOver(list, CPoint(5, 2), list);
    EXPECT_EQ(frame.shown, "ligne 0");
    frame.EndBubbleTracking();
}

TEST(BubbleListBox, RightPressesAndInsertReachTheParentAfterTheBox)
{
    Fixture f;
    f.MoveTo(0);
    ASSERT_TRUE(f.frame.tracking);
    const CPoint at = f.Line(1);
    CUiTestDriver::SendMouse(f.list, Mouse::RightDown, at);
    EXPECT_FALSE(f.frame.tracking);
    CUiTestDriver::SendMouse(f.list, Mouse::RightUp, at);
    CUiTestDriver::PumpUntil([&] { return !f.host.received.empty(); }, 2000);
    ASSERT_EQ(f.host.received.size(), 1u);
    EXPECT_EQ(f.host.received[0].message, static_cast<UINT>(WM_RBUTTONDOWN));
    EXPECT_EQ(f.host.received[0].wParam, kListId);
    // The press point, in the box's client points (a pixel of frame aside).
    const CPoint got(GET_X_LPARAM(f.host.received[0].lParam), GET_Y_LPARAM(f.host.received[0].lParam));
    EXPECT_LE(std::abs(got.x - at.x), 2);
    EXPECT_LE(std::abs(got.y - at.y), 2);
    EXPECT_EQ(f.host.received[0].selected, 1) << "the press selects its line first";
    EXPECT_EQ(f.list.m_hWndForward, f.host.GetSafeHwnd());

    // Only Insert is handed on; other keys stay with the box.
    f.list.SetFocus();
    CUiTestDriver::SendKey(f.list, kVkDown);
    CUiTestDriver::SendKey(f.list, kVkInsert);
    CUiTestDriver::PumpUntil([&] { return f.host.received.size() > 1; }, 2000);
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    ASSERT_EQ(f.host.received.size(), 2u);
    EXPECT_EQ(f.host.received[1].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(f.host.received[1].wParam, kListId);
    EXPECT_EQ(f.host.received[1].lParam, static_cast<LPARAM>(kVkInsert));
    EXPECT_EQ(f.host.received[1].selected, 2) << "the down key moved the selection in the box";
}
