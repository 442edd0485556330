#pragma once
// Files dropped on a window (WM_DROPFILES and the dropped set), the changes
// the user makes in a combo box's edit field reported back to the combo itself
// (the reflected CBN_EDITUPDATE), the width of a combo box's dropped list,
// the system's metrics, window cursors and a look at the waiting messages.

#include "platform/core/SystemMetrics.h"
#include "platform/core/CursorIds.h"
#include "platform/core/Types.h"
#include "platform/ui/ComboBox.h"

#include <functional>

enum : UINT { WM_DROPFILES = 0x0233 };

struct HDROP__;
using HDROP = HDROP__*;

// Files dropped on the window (and its inner widgets) from now on arrive as
// WM_DROPFILES with the dropped set in wParam; FALSE stops taking them.
void DragAcceptFiles(CWnd* wnd, BOOL accept = TRUE);
// Index 0xFFFFFFFF: the number of files. Otherwise the length of file
// `index`, copied (zero-terminated, cut to `size`) when a buffer is given.
UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size);
// Ends the use of the dropped set; it holds no file afterwards.
void DragFinish(HDROP drop);

#ifndef ON_WM_DROPFILES
#define ON_WM_DROPFILES() \
    VR_MSG_ENTRY(WM_DROPFILES, 0, 0, 0, VR_MSG_TARGET->OnDropFiles(reinterpret_cast<HDROP>(wParam_)); return 0;)
#endif

namespace ctlsupport {

// A control notification reflected back to the control that sent it:
// wParam is MAKEWPARAM(id, code), lParam the control's handle.
enum : UINT { kReflectedCommand = static_cast<UINT>(OCM__BASE) + static_cast<UINT>(WM_COMMAND) };

// Each change the user makes in the combo's edit field is also sent to the
// window speaking for the combo as kReflectedCommand with CBN_EDITUPDATE,
// after the parent heard it. Asking twice changes nothing.
void ReflectEditUpdate(CComboBox* combo);

// Width in pixels of `text` in the combo's font; width of a vertical scroll bar.
int ComboTextWidth(const CComboBox* combo, const CString& text);
int VerticalScrollBarWidth(const CComboBox* combo);
// The least width of the dropped list (never narrower than the combo).
void SetComboDroppedWidth(CComboBox* combo, int width);
int GetComboDroppedWidth(const CComboBox* combo);

} // namespace ctlsupport

// --- System parameters ----------------------------------------------------------
// The metrics are windowless (platform/core/SystemMetrics.h); this layer
// tells them the screen's size.
struct NONCLIENTMETRICS {
    UINT cbSize = sizeof(NONCLIENTMETRICS);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONT lfCaptionFont;
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONT lfSmCaptionFont;
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
};
enum : UINT { SPI_GETNONCLIENTMETRICS = 0x0029 };
// SPI_GETNONCLIENTMETRICS fills a NONCLIENTMETRICS whose cbSize is right: every
// font is the dialog font (8 points of the sans-serif face at 96 DPI).
// FALSE for another action or a wrong size.
BOOL SystemParametersInfo(UINT action, UINT param, void* data, UINT winIni);

// --- Cursors of windows ---------------------------------------------------------
// The cursor shown over the window (one of the IDC_ values, or a tracker
// cursor AFX_IDC_TRACK..., RectTracker.h, shown as the system one of its direction;
// the form kit's point-editing cursors are pictures of the set, by number).
void SetWindowCursor(CWnd* wnd, int cursorId);
// The IDC_ value of the cursor shown over the window (IDC_ARROW when it has its own).
int GetWindowCursor(CWnd* wnd);

// Moves the window, without resizing, activating, redrawing or changing its
// z-order, to the centre of the primary screen (0 on an axis where it is
// larger than the screen).
void CenterOnScreen(CWnd* window);

// --- Looking at waiting messages --------------------------------------------------
// A message of the application's queue, as PeekMessage showed it.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    POINT pt{}; // screen coordinates of the mouse
};
// Lets the waiting messages through like AfxPumpWaitingMessages and then shows
// `peek` the characters typed (WM_CHAR) and the releases of the left mouse
// button (WM_LBUTTONUP) among them, in their order, wherever they went. Long
// operations that poll for Escape or a click on their cancel button use it.
// FALSE once the application is ending.
BOOL PumpWaitingMessagesPeek(const std::function<void(const MSG&)>& peek);
// Dispatches, without waiting, the waiting messages whose numbers lie in
// first..last. The window system here queues only the repaints apart from
// input: a range holding WM_PAINT lets the waiting repaints through, any
// other range finds nothing waiting.
void DispatchWaitingMessages(UINT first, UINT last);

// --- A modal loop while a window holds the mouse ------------------------------------
// A drag that runs inside the call that began it (a rectangle tracker, a
// rotation) reads its input as the original system's own loop did: while
// `wnd` holds the mouse (CWnd::SetCapture), every mouse, key and timer
// message that would reach a window of the program goes to `take` first,
// as GetMessage gives it (hwnd the window it was for, lParam its client point
// for mouse messages, pt the screen point); a message `take` answers TRUE for
// reaches no window and no accelerator. Everything else (painting, posted
// and sent messages) is delivered as usual, so windows repaint meanwhile.
// The loop returns once `take` sets `done`, once `wnd` no longer holds the
// mouse, or once the application is ending; it leaves the capture as it is.
// Loops nest: the innermost one reads the input.
void RunCaptureLoop(CWnd* wnd, const std::function<BOOL(const MSG& msg, BOOL& done)>& take);
