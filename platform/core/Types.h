/*
 * Gives the platform code its integer names, its small plain records and the numbers stored in
 * pens, brushes and fonts. Nothing here holds state or calls the system: the functions are
 * constexpr bit packing, and the records are aggregates whose members start at zero or empty. The
 * packing functions and their readers are pairs, so one cannot change its bit layout without the
 * other. Records compare member by member through defaulted equality.
 */
#pragma once
// Fixed-width types and plain records under the names the model code uses.
// Widths are those of the original 32-bit program: LONG and DWORD are 32 bits.

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LPARAM = std::intptr_t;
using WPARAM = std::uintptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using LPCTSTR = const char*;
using LPTSTR = char*;

#ifndef TRUE
// The guard lets a definition from another header stand if it came first.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Red is in the lowest byte and the top byte stays zero: RGB(1, 2, 3) is 0x00030201. GetRValue and
// its companions shift back by the same 0, 8 and 16 bits.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The high half is widened to DWORD before the shift; as a promoted int, 0xABCD shifted by 16
// would not fit. MAKELONG(0x1234, 0xABCD) is 0xABCD1234.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Nothing orders the edges, so a rectangle with left and right swapped is a different value to
// operator==.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

// Pen, brush and font records with the original field layout and meaning.
struct LOGPEN {
    UINT lopnStyle = 0;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
    friend bool operator==(const LOGPEN&, const LOGPEN&) = default;
};

struct LOGBRUSH {
    UINT lbStyle = 0;
    COLORREF lbColor = 0;
    LONG lbHatch = 0;
    friend bool operator==(const LOGBRUSH&, const LOGBRUSH&) = default;
};

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
    // The comparison covers all 32 characters of lfFaceName, also those behind the terminating
    // zero, so leftovers of a longer name make two fonts differ.
    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

// Pen, brush and font constants the model records store.
enum : UINT {
    PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6,
    // BS_NULL and BS_HOLLOW are one value, so a switch cannot have a case for both.
    BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2,
    HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5,
    FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700,
    ANSI_CHARSET = 0, DEFAULT_CHARSET = 1,
};

// Opaque handle to a position inside one of the collections.
struct __POSITION;
using POSITION = __POSITION*;
