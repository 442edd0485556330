#include "platform/core/SystemMetrics.h"

#include <algorithm>
#include <utility>

namespace {
ScreenSizeHandler& CurrentScreenSize()
{
    static ScreenSizeHandler handler = nullptr;
    return handler;
}
} // namespace

ScreenSizeHandler SetScreenSizeHandler(ScreenSizeHandler handler) { return std::exchange(CurrentScreenSize(), handler); }

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN: {
        int width = 0;
        int height = 0;
        if (!CurrentScreenSize() || !CurrentScreenSize()(width, height))
            return 0;
        if (index == SM_CYFULLSCREEN)
            return std::max(0, height - 19);
        return index == SM_CXSCREEN || index == SM_CXFULLSCREEN ? width : height;
    }
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXCURSOR:
    case SM_CYCURSOR:
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 16;
    case SM_CYMENU: return 19; // the menu bar: the menu font's line (NONCLIENTMETRICS) and its border
    case SM_CXMIN: return 112; // the smallest window: its caption's buttons and a little of its title
    case SM_CYMIN: return 27;
    case SM_CYSMCAPTION: return 16; // a tool window's caption
    default: return 0;
    }
}
