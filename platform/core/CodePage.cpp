/*
 * Converts text between Windows-1252 and code page 850 through two byte tables, and reads and
 * writes file text in Windows-1252 or UTF-8. GuessTextEncoding picks the encoding, DecodeFileText
 * reads with it, and passing the same value to EncodeFileText keeps the file's form, its mark
 * included.
 */
#include "platform/core/CodePage.h"

#include <algorithm>
#include <array>

namespace {

// The characters of the bytes 0x80..0xFF of code page 850; the lower half is ASCII in both.
constexpr char32_t kOemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Both directions for every byte, built once.
struct Tables {
    std::array<char, 256> toOem{};
    std::array<char, 256> toAnsi{};
    Tables()
    {
        for (int b = 0; b < 256; ++b) {
            toOem[b] = b < 0x80 ? static_cast<char>(b) : '?';
            toAnsi[b] = b < 0x80 ? static_cast<char>(b) : CodePointToAnsi(kOemHigh[b - 0x80]);
        }
        // Inverts the table: é is entry 2 of kOemHigh, so its Windows-1252 byte 0xE9 gets 0x82.
        // Upper bytes that no entry reaches keep the "?" set above.
        for (int i = 0; i < 128; ++i) {
            const char ansi = CodePointToAnsi(kOemHigh[i]);
            // Without this test, characters Windows-1252 lacks would overwrite the entry of "?"
            // itself, and real question marks would turn into box drawing characters.
            if (ansi != '?')
                toOem[static_cast<unsigned char>(ansi)] = static_cast<char>(0x80 + i);
        }
    }
};

const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}

CString Convert(const CString& text, const std::array<char, 256>& table)
{
    std::string bytes = text.Bytes();
    // The cast matters where char is signed: a byte above 127 would otherwise be a negative index.
    // Each byte yields one byte, so the length stays the same.
    for (char& c : bytes)
        c = table[static_cast<unsigned char>(c)];
    return CString::FromAnsi(bytes);
}

} // namespace

CString AnsiToOem(const CString& text) { return Convert(text, GetTables().toOem); }
CString OemToAnsi(const CString& text) { return Convert(text, GetTables().toAnsi); }

bool HasUtf8Mark(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF"; }

TextEncoding GuessTextEncoding(std::string_view bytes)
{
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    // The mark's own bytes are above 127, so a marked file with otherwise plain ASCII text still
    // counts as UTF-8.
    if (!high || !IsValidUtf8(bytes))
        return TextEncoding::Windows1252;
    return HasUtf8Mark(bytes) ? TextEncoding::Utf8WithMark : TextEncoding::Utf8;
}

CString DecodeFileText(std::string_view bytes, TextEncoding encoding, size_t* replaced)
{
    if (replaced)
        *replaced = 0;
    if (encoding == TextEncoding::Windows1252)
        return CString::FromAnsi(bytes);
    if (encoding == TextEncoding::Utf8WithMark && HasUtf8Mark(bytes))
        bytes.remove_prefix(3);
    std::string text = Utf8ToAnsi(bytes);
    // A "?" of the text that no "?" of the bytes stands for replaced something.
    if (replaced)
        *replaced = static_cast<size_t>(std::count(text.begin(), text.end(), '?') -
                                        std::count(bytes.begin(), bytes.end(), '?'));
    return CString::FromAnsi(text);
}

std::string EncodeFileText(const CString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return text.ToUtf8();
    case TextEncoding::Utf8WithMark: return "\xEF\xBB\xBF" + text.ToUtf8();
    case TextEncoding::Windows1252: break;
    }
    return text.Bytes();
}
