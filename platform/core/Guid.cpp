/*
 * Compares class ids and converts them to and from their registry text. The parser checks the
 * length, then the punctuation, then the digits group by group through ReadHex, and stops at the
 * first mismatch. The caller's id is cleared at the start and written again only after the last
 * digit is read, so a failed parse never leaves it half filled.
 */
#include "platform/core/Guid.h"

#include <cstdio>
#include <cstring>

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

CString StringFromCLSID(const CLSID& g)
{
    char text[kGuidTextLength + 1];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3),
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return CString(text);
}

namespace {

// `digits` hexadecimal digits from `text`; FALSE on any other character.
bool ReadHex(const char* text, int digits, std::uint32_t* value)
{
    std::uint32_t v = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexDigitValue(text[i]);
        if (d < 0)
            return false;
        // Each digit shifts the earlier ones up four bits: "1F" gives 1, then 16 + 15 = 31. Eight
        // digits just fill the 32 bits.
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    *value = v;
    return true;
}

} // namespace

BOOL CLSIDFromString(LPCTSTR text, CLSID* clsid)
{
    if (!clsid)
        return FALSE;
    *clsid = GUID_NULL;
    // Length first: nothing past the end of a shorter text is read.
    if (!text || std::strlen(text) != static_cast<size_t>(kGuidTextLength))
        return FALSE;
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' ||
        text[37] != '}')
        return FALSE;
    GUID g;
    std::uint32_t v = 0;
    if (!ReadHex(text + 1, 8, &v))
        return FALSE;
    g.Data1 = v;
    if (!ReadHex(text + 10, 4, &v))
        return FALSE;
    g.Data2 = static_cast<WORD>(v);
    if (!ReadHex(text + 15, 4, &v))
        return FALSE;
    g.Data3 = static_cast<WORD>(v);
    // Offsets of the two-digit bytes; the jump from 22 to 25 steps over the hyphen at 24.
    static constexpr int kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text + kByteAt[i], 2, &v))
            return FALSE;
        g.Data4[i] = static_cast<BYTE>(v);
    }
    *clsid = g;
    return TRUE;
}
