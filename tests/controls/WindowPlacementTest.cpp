/*
 * Opens popup windows of known size away from the centre, centres them, and compares the resulting
 * rectangle with the screen's metrics.
 */
#include "controls/general/WindowPlacement.h"

#include "platform/core/WinDefs.h"
#include "platform/ui/WindowSupport.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, CentringKeepsTheSizeAndStaysOnScreen)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The second window is 40 pixels wider than the screen: plain centring would put its left edge
    // at -20, so 0 is expected there.
    struct Case {
        int cx, cy;
    } const cases[] = {{200, 100}, {screenWidth + 40, 100}};
    for (const Case& c : cases) {
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, "", "Centrée", WS_POPUP, CRect(3, 4, 3 + c.cx, 4 + c.cy), nullptr, 0));
        CenterOnScreen(&window);
        RECT rect{};
        window.GetWindowRect(&rect);
        EXPECT_EQ(rect.right - rect.left, c.cx);
        EXPECT_EQ(rect.bottom - rect.top, c.cy);
        EXPECT_EQ(rect.left, c.cx > screenWidth ? 0 : (screenWidth - c.cx) / 2) << c.cx;
        EXPECT_EQ(rect.top, (screenHeight - c.cy) / 2) << c.cx;
        window.DestroyWindow();
    }
}
