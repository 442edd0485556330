// The picture buttons' bubble tips as the main frame shows them: the real
// frame's bubble window, its visibility and the hover tracking.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/VRDLL.h"
#include "shell/Bubble.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

namespace {

enum : UINT { kFirst = 401, kSecond = 402 };

// The window that holds the buttons.
class CHost : public CWnd {
public:
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
};

using Mouse = CUiTestDriver::Mouse;

CString BubbleText(CMainFrame& frame) { return frame.GetBubble()->GetWindowText(); }

} // namespace

TEST(VRBitmapButton, HoverShowsTheBubbleOfTheButtonUnderTheMouse)
{
    CHost host;
    CMainFrame frame;
    CVRBitmapButton first, second;
    ASSERT_TRUE(first.LoadBitmaps("UPARROWU"));
    ASSERT_TRUE(second.LoadBitmaps("DWARROWU"));
    ASSERT_TRUE(first.Create("^\n105", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 26, 25), &host, kFirst));
    ASSERT_TRUE(second.Create("v\n106", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(40, 10, 56, 25), &host, kSecond));
    host.SetForegroundWindow();
    CUiTestDriver::PumpUntil([&] { return GetActiveWindow() == host.GetSafeHwnd(); }, 2000);
    ASSERT_EQ(GetActiveWindow(), host.GetSafeHwnd());
    CBubble* bubble = frame.GetBubble();

    CUiTestDriver::MoveMouseOver(first, CPoint(5, 5), first);
    EXPECT_TRUE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), &first);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(105, 1)));

    // Straight onto the other button: the first lets go, the first move over
    // the second shows its own text.
    CUiTestDriver::MoveMouseOver(second, CPoint(5, 5), first);
    EXPECT_FALSE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    CUiTestDriver::MoveMouseOver(second, CPoint(6, 5), second);
    EXPECT_TRUE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), &second);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(106, 1)));

    // Onto the bubble: it hides, tracking goes on; back over the button it shows again.
    CUiTestDriver::PumpUntil([&] { return bubble->IsWindowVisible() != FALSE; }, 5000);
    ASSERT_TRUE(bubble->IsWindowVisible());
    CUiTestDriver::MoveMouseOver(*bubble, CPoint(2, 2), second);
    EXPECT_FALSE(bubble->IsWindowVisible());
    EXPECT_TRUE(frame.m_bBubbleTracking);
    EXPECT_EQ(second.m_nLastHoverId, -1);
    CUiTestDriver::MoveMouseOver(second, CPoint(5, 5), second);
    EXPECT_TRUE(bubble->IsWindowVisible());
    EXPECT_EQ(second.m_nLastHoverId, static_cast<int>(kSecond));

    // Elsewhere in the window: tracking ends and the bubble hides.
    CUiTestDriver::MoveMouseOver(host, CPoint(200, 150), second);
    EXPECT_FALSE(frame.m_bBubbleTracking);
    EXPECT_FALSE(bubble->IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // A press ends the tracking; so does a cancelled mode.
    CUiTestDriver::MoveMouseOver(first, CPoint(5, 5), first);
    ASSERT_TRUE(frame.m_bBubbleTracking);
    first.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    CUiTestDriver::MoveMouseOver(first, CPoint(5, 5), first);
    ASSERT_TRUE(frame.m_bBubbleTracking);
    CUiTestDriver::SendMouse(first, Mouse::LeftDown, CPoint(5, 5));
    EXPECT_FALSE(frame.m_bBubbleTracking);
    CUiTestDriver::SendMouse(first, Mouse::LeftUp, CPoint(5, 5));
}
