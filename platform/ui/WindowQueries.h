#pragma once
// Where the mouse is and which window lies under it, which window is active,
// how windows nest, and the release of a button held down: what hover
// tracking and buttons that repeat while held ask of the window system.

#include "platform/ui/Wnd.h"

// Ends whatever mode a window is in (mouse capture, tracking).
enum : UINT { WM_CANCELMODE = 0x001F };
#ifndef ON_WM_CANCELMODE
#define ON_WM_CANCELMODE() VR_MSG_ENTRY(WM_CANCELMODE, 0, 0, 0, VR_MSG_TARGET->OnCancelMode(); return 0;)
#endif

// The icon a top-level window shows (lParam: the HICON, copied; wParam:
// ICON_BIG or ICON_SMALL, both kept as sizes of one window icon).
enum : UINT { WM_SETICON = 0x0080 };
enum : WPARAM { ICON_SMALL = 0, ICON_BIG = 1 };

// Screen coordinates of the mouse.
BOOL GetCursorPos(POINT* point);
// Moves the mouse (tests use it to hover over windows).
BOOL SetCursorPos(int x, int y);
// The innermost window under the screen point, null over no window of the program.
HWND WindowFromPoint(POINT point);
// The top-level window that has the keyboard focus's activation, null when none.
HWND GetActiveWindow();
// How many top-level windows of the program exist, shown or hidden, owned
// pop-ups included: what code that should open no window is checked by.
int CountTopLevelWindows();
// TRUE when `child` lies inside `parent` through child windows (owned pop-ups
// are not children).
BOOL IsChild(HWND parent, HWND child);
// TRUE when the top-level window of `window` is `owner`'s, or is owned by it
// directly or through its own owners (a dialog opened from a dialog of it).
BOOL IsOwnedBy(HWND window, HWND owner);
// The owner of a pop-up opened without one (a dialog, a message box): the
// program's active window, shown and enabled, which is where the user asked
// for it (the properties window, a floating box); else the main window.
CWnd* GetDefaultOwner();
// A pop-up that is never activated, shown or clicked, and floats above the
// other windows: what a tip window is.
void MakeTipWindow(CWnd* wnd);

// For a button held down: lets the waiting events through and TRUE when a
// release of the left button for `wnd` was among them; that release is taken
// out of the queue, so it reaches no window. Other mouse and keyboard input
// arriving meanwhile is dropped, as the holder reads nothing but the release;
// painting, timers and posted messages run.
BOOL TakeWaitingButtonUp(CWnd* wnd);
