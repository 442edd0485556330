// Windows-1252 to code page 850 and back: letters move to their OEM bytes,
// what the other side lacks becomes "?".

#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

#include <string>

TEST(CodePage, WindowsTextToOem)
{
    struct Case {
        const char* ansi; // Windows-1252 bytes
        const char* oem;
    } cases[] = {
        {"SELECT 1;\r\n", "SELECT 1;\r\n"},
        {"\xE9t\xE9", "\x82t\x82"},       // é
        {"\xC7\xE0\xFC", "\x80\x85\x81"}, // Ç à ü
        {"\xA7\xB0\xFF", "\xF5\xF8\x98"}, // § ° ÿ
        {"\x83", "\x9F"},                 // ƒ, the one letter of 0x80..0x9F that 850 has
        {"\x80\x93\x94\x85", "????"},     // € “ ” …
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiToOem(CString::FromAnsi(c.ansi)).Bytes(), std::string(c.oem)) << c.ansi;
}

TEST(CodePage, OemTextToWindows)
{
    EXPECT_EQ(OemToAnsi(CString::FromAnsi("\x82t\x82 \x80")).Bytes(), std::string("\xE9t\xE9 \xC7"));
    // Box drawing and the dotless i have no Windows-1252 counterpart.
    EXPECT_EQ(OemToAnsi(CString::FromAnsi("\xB0\xC4\xD5")).Bytes(), std::string("???"));
}

TEST(CodePage, EveryLatinCharacterSurvivesTheRoundTrip)
{
    for (int b = 0xA0; b <= 0xFF; ++b) {
        const CString ansi = CString::FromAnsi(std::string(1, static_cast<char>(b)));
        const CString oem = AnsiToOem(ansi);
        EXPECT_NE(oem.Bytes(), "?") << b;
        EXPECT_EQ(OemToAnsi(oem), ansi) << b;
    }
}
