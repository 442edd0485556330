#pragma once
// The system's metrics: the classic look's fixed values, so that layouts
// never depend on the desktop's theme; only the screen's size is the real
// one, which the window layer tells once it is loaded (0 without it).

#include "platform/core/Types.h"

enum : int {
    SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15,
    SM_CXMIN = 28, SM_CYMIN = 29, SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CYSMCAPTION = 51,
};
// The client area of a full-screen window on the primary screen: the
// screen less the classic caption's 19 pixels in height.
enum : int { SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17 };
// The width of a vertical scroll bar and the height of a horizontal one.
enum : int { SM_CXVSCROLL = 2, SM_CYHSCROLL = 3 };
// The height of a vertical scroll bar's arrow and the width of a horizontal one's.
enum : int { SM_CYVSCROLL = 20, SM_CXHSCROLL = 21 };
// 0 for an index that has no value.
int GetSystemMetrics(int index);

// The primary screen's size in pixels; FALSE without a screen. Returns the
// handler it replaces (null for none).
using ScreenSizeHandler = BOOL (*)(int& width, int& height);
ScreenSizeHandler SetScreenSizeHandler(ScreenSizeHandler handler);
