// What the Magic module's parts share.

#include "plugins/magic/MagicCommon.h"

#include "platform/vrdll/StringTable.h"

#include <cstdlib>

namespace magic {

ReverseSettings ReverseSettingsOfMagic()
{
    ReverseSettings settings;
    settings.delimiters = ",{}=\"-";
    settings.keywordCount = kKeywordCount;
    settings.firstKeywordId = kFirstKeywordId;
    settings.firstErrorTextId = 2000;
    // What was read before a syntax error is kept.
    settings.resultAfterError = 1;
    return settings;
}

char TypeLetterOfName(const CString& targetName)
{
    if (targetName.IsEmpty())
        return '\0';
    char letter = targetName[0];
    if (!kVersion6 && letter == 'B')
        letter = 'O';
    if (letter == 'L')
        letter = 'B';
    return letter;
}

char TypeLetterOfMagicType(int magicType) { return TypeLetterOfName(AfxLoadString(static_cast<UINT>(magicType))); }

int TextToInt(const CString& text)
{
    // Bounded so that a sum or a difference of two stays an int.
    constexpr long kBound = 1000000000L;
    const long value = std::strtol(text.GetString(), nullptr, 10);
    if (value > kBound)
        return static_cast<int>(kBound);
    if (value < -kBound)
        return static_cast<int>(-kBound);
    return static_cast<int>(value);
}

CString IntToText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace magic
