#pragma once
// Class ids: the 128-bit GUID and its registry text form,
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hexadecimal, the
// first three groups as the numbers Data1 to Data3, the last two the eight
// bytes of Data4 in order).

#include "platform/core/String.h"
#include "platform/core/Types.h"

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {};

    friend bool operator==(const GUID& a, const GUID& b);
    friend bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
};
using CLSID = GUID;

// All zeros.
inline constexpr GUID GUID_NULL{};

inline BOOL IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }

// Length of the text form without its terminating zero.
inline constexpr int kGuidTextLength = 38;

// The text form, braces included.
CString StringFromCLSID(const CLSID& clsid);
// Reads the text form: exactly 38 characters, braces and hyphens in place,
// hexadecimal digits of either case. FALSE, `clsid` set to GUID_NULL, for
// anything else (null included).
BOOL CLSIDFromString(LPCTSTR text, CLSID* clsid);
