/*
 * Holds compile-time constants and one small record, with no functions. The values are those the
 * Windows common controls use themselves, so they form a fixed binary contract and cannot be
 * renumbered. Styles are bits to combine with |, while messages are offsets from WM_USER and mean
 * something only to a window of the matching class.
 */
#pragma once
// The styles and messages of the up-down and track bar controls, as plain
// numbers: windowless code (a form's slider and spinner objects) names them
// in the messages it has the window layer send (platform/ui/CommCtrl.h has
// the controls' notification records).

#include "platform/core/CmdTarget.h"

// Up-down control ("msctls_updown32", CSpinButtonCtrl).

inline constexpr DWORD UDS_WRAP = 0x1;
inline constexpr DWORD UDS_SETBUDDYINT = 0x2;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x4;
inline constexpr DWORD UDS_ALIGNLEFT = 0x8;
// The control takes the window just before it in z-order as its buddy, so the order in which the
// two are created matters. UDM_SETBUDDY names the buddy explicitly instead.
inline constexpr DWORD UDS_AUTOBUDDY = 0x10;
inline constexpr DWORD UDS_ARROWKEYS = 0x20;
inline constexpr DWORD UDS_HORZ = 0x40;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x80;
inline constexpr DWORD UDS_HOTTRACK = 0x100;
// UDM_SETRANGE packs both ends into one LPARAM as signed 16-bit words, hence limits of 32767 and
// -32767. A wider range goes through UDM_SETRANGE32.
inline constexpr int UD_MAXVAL = 0x7FFF;
inline constexpr int UD_MINVAL = -UD_MAXVAL;
inline constexpr UINT UDM_SETRANGE = WM_USER + 101;
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;
inline constexpr UINT UDM_SETPOS = WM_USER + 103;
inline constexpr UINT UDM_GETPOS = WM_USER + 104;
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETACCEL = WM_USER + 107;
inline constexpr UINT UDM_GETACCEL = WM_USER + 108;
inline constexpr UINT UDM_SETBASE = WM_USER + 109;
inline constexpr UINT UDM_GETBASE = WM_USER + 110;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;
// Notification codes are negative numbers held in an unsigned type: 0U - 721U wraps to 0xFFFFFD2F,
// and UDN_DELTAPOS is one lower, 0xFFFFFD2E. Compare them as UINT.
inline constexpr UINT UDN_FIRST = 0U - 721U;
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;
// One step of the acceleration table passed with UDM_SETACCEL: after nSec seconds of holding an
// arrow, the position moves by nInc. The control reads the memory directly, so the order and size
// of the fields must stay.
struct UDACCEL {
    UINT nSec = 0;
    UINT nInc = 0;
};
using LPUDACCEL = UDACCEL*;

// Track bar ("msctls_trackbar32", CSliderCtrl).

inline constexpr DWORD TBS_AUTOTICKS = 0x1;
inline constexpr DWORD TBS_VERT = 0x2;
// Zero is the default, not a bit: testing a style with & TBS_HORZ always gives 0. A horizontal bar
// is one without TBS_VERT; TBS_BOTTOM and TBS_RIGHT work the same way.
inline constexpr DWORD TBS_HORZ = 0x0;
inline constexpr DWORD TBS_TOP = 0x4;
inline constexpr DWORD TBS_BOTTOM = 0x0;
// The same bit as TBS_TOP; TBS_VERT decides which of the two it means.
inline constexpr DWORD TBS_LEFT = 0x4;
inline constexpr DWORD TBS_RIGHT = 0x0;
inline constexpr DWORD TBS_BOTH = 0x8;
inline constexpr DWORD TBS_NOTICKS = 0x10;
inline constexpr DWORD TBS_ENABLESELRANGE = 0x20;
inline constexpr DWORD TBS_FIXEDLENGTH = 0x40;
inline constexpr DWORD TBS_NOTHUMB = 0x80;
inline constexpr DWORD TBS_TOOLTIPS = 0x100;
inline constexpr UINT TBM_GETPOS = WM_USER + 0;
inline constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
inline constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
inline constexpr UINT TBM_GETTIC = WM_USER + 3;
inline constexpr UINT TBM_SETTIC = WM_USER + 4;
inline constexpr UINT TBM_SETPOS = WM_USER + 5;
inline constexpr UINT TBM_SETRANGE = WM_USER + 6;
inline constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
inline constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
inline constexpr UINT TBM_CLEARTICS = WM_USER + 9;
inline constexpr UINT TBM_SETSEL = WM_USER + 10;
inline constexpr UINT TBM_SETSELSTART = WM_USER + 11;
inline constexpr UINT TBM_SETSELEND = WM_USER + 12;
inline constexpr UINT TBM_GETNUMTICS = WM_USER + 16;
inline constexpr UINT TBM_GETSELSTART = WM_USER + 17;
inline constexpr UINT TBM_GETSELEND = WM_USER + 18;
inline constexpr UINT TBM_CLEARSEL = WM_USER + 19;
inline constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
inline constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
inline constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
inline constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
inline constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
inline constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
inline constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;
// The codes of a track bar's WM_HSCROLL / WM_VSCROLL (low word of wParam).
inline constexpr UINT TB_LINEUP = 0;
inline constexpr UINT TB_LINEDOWN = 1;
inline constexpr UINT TB_PAGEUP = 2;
inline constexpr UINT TB_PAGEDOWN = 3;
// For this code and TB_THUMBTRACK the high word of wParam carries the position; for the others,
// ask the control with TBM_GETPOS.
inline constexpr UINT TB_THUMBPOSITION = 4;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_TOP = 6;
inline constexpr UINT TB_BOTTOM = 7;
inline constexpr UINT TB_ENDTRACK = 8;
