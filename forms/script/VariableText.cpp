/*
 * Converts between numbers, texts and display formats with the point as decimal sign. A format
 * passes ParseVarFormat first, and its checked middle then goes to a FormatVar function, which
 * sets the thread's locale to C around snprintf; parsing hands that locale directly to strtod_l.
 * The trimming and escaping helpers work on finished text.
 */
#include "forms/script/VariableText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <vector>

namespace {

// Numbers in group files and display texts use the point, whatever locale
// the user interface runs in.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

class InCLocale {
public:
    // snprintf takes no locale argument, so the calling thread's locale is switched, and the
    // destructor puts the old one back on every way out.
    InCLocale() : m_previous(uselocale(CLocale())) {}
    ~InCLocale() { uselocale(m_previous); }
    InCLocale(const InCLocale&) = delete;
    InCLocale& operator=(const InCLocale&) = delete;

private:
    locale_t m_previous;
};

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

template <class T>
CString FormatOne(const std::string& pattern, T value)
{
    InCLocale inC;
    // The first pass only measures; 0 (empty text) and a negative result (failure) both give an
    // empty string. The pattern must hold one conversion that fits T.
    const int needed = std::snprintf(nullptr, 0, pattern.c_str(), value);
    if (needed <= 0)
        return CString();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), value);
    return CString(buffer.data(), needed);
}

// The format middle without the flags a conversion does not define.
std::string KeepFlags(const std::string& middle, const char* allowed)
{
    // "-08.3" with only '-' allowed becomes "-8.3".
    std::string out;
    size_t i = 0;
    for (; i < middle.size() && std::strchr("-+ #0", middle[i]); ++i)
        if (std::strchr(allowed, middle[i]))
            out += middle[i];
    return out + middle.substr(i);
}

} // namespace

void TrimDecimalZeros(char* text, char fill, BOOL dropPoint)
{
    char* point = std::strchr(text, '.');
    if (!point)
        return;
    char* p = text + std::strlen(text) - 1;
    // "12.500" becomes "12.5" with a NUL fill, and "12.5" plus two blanks with a blank fill;
    // "3.000" stops at "3.0", which dropPoint shortens to "3".
    while (p > point + 1 && (*p == '0' || *p == ' ')) {
        *p = fill;
        --p;
    }
    if (dropPoint && p == point + 1 && *p == '0') {
        *p = fill;
        *point = fill;
    }
}

BOOL KeepsDecimalZeros(const char* format)
{
    // Read from the digits themselves: in binary 8.1 - 8 lies just below 0.1.
    char* end = nullptr;
    const double number = strtod_l(format, &end, CLocale());
    const std::string_view read(format, static_cast<size_t>(end - format));
    // Exponent, hexadecimal, infinity and not-a-number forms have no plain decimal digits to look
    // at, so the value decides.
    if (read.find_first_of("eExXnN") != std::string_view::npos) {
        const double fraction = number - std::trunc(number);
        return fraction > 0.0 && fraction < 0.1;
    }
    const size_t point = read.find('.');
    if (number < 0.0 || read.find('-') != std::string_view::npos || point == std::string_view::npos)
        return FALSE;
    const std::string_view digits = read.substr(point + 1);
    // "8.03" answers TRUE; "8.3", "8.0" and "8.00" answer FALSE.
    return digits.size() >= 2 && digits[0] == '0' && digits.find_first_not_of('0') != std::string_view::npos;
}

void EscapeLineBreaks(CString& text)
{
    // The view points into `text`, so the result is built apart and assigned at the end.
    const std::string_view in(text.GetString(), static_cast<size_t>(text.GetLength()));
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (!IsLineBreak(in[i])) {
            out += in[i];
            continue;
        }
        // CR LF or LF CR is one break; two alike (LF LF) are two, or a
        // blank line of the text would be lost.
        if (i + 1 < in.size() && IsLineBreak(in[i + 1]) && in[i + 1] != in[i])
            ++i;
        out += "\\r\\n";
    }
    text = CString(out.data(), static_cast<int>(out.size()));
}

void UnescapeLineBreaks(char* text)
{
    // Four characters read give two written, so `out` never overtakes `in`.
    char* out = text;
    for (const char* in = text; *in;) {
        if (std::strncmp(in, "\\r\\n", 4) == 0) {
            *out++ = '\r';
            *out++ = '\n';
            in += 4;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
}

// "8.3$" gives middle "8.3", dollar set and leading number 8; "5x" gives an empty middle but still
// 5.
VarFormat ParseVarFormat(const char* format)
{
    VarFormat result;
    std::string text = format ? format : "";
    // atoi, bounded: a width no display could use counts as none.
    {
        size_t i = 0;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negative = text[i++] == '-';
        long n = 0;
        // Stopping at the first value above the limit keeps `n` from overflowing on a long row of
        // digits.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n <= kMaxVarFormatWidth)
            n = n * 10 + (text[i++] - '0');
        if (n <= kMaxVarFormatWidth)
            result.leadingNumber = static_cast<int>(negative ? -n : n);
    }
    bool dollar = false;
    if (!text.empty() && text.back() == '$') {
        dollar = true;
        text.pop_back();
    }
    size_t i = 0;
    while (i < text.size() && std::strchr("-+ #0", text[i]))
        ++i;
    // No digits at all is accepted, so width and precision may each be missing.
    auto number = [&](void) -> bool {
        long n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            n = n * 10 + (text[i++] - '0');
            if (n > kMaxVarFormatWidth)
                return false;
        }
        return true;
    };
    bool valid = number();
    if (valid && i < text.size() && text[i] == '.') {
        ++i;
        valid = number();
    }
    if (!valid || i != text.size())
        return VarFormat{std::string(), false, result.leadingNumber};
    result.middle = text;
    result.dollar = dollar;
    return result;
}

CString FormatVarNumber(const std::string& middle, const char* conversion, double value)
{
    return FormatOne("%" + middle + conversion, value);
}

CString FormatVarNumber(const std::string& middle, const char* conversion, long value)
{
    return FormatOne("%" + KeepFlags(middle, "-+ 0") + conversion, value);
}

CString FormatVarText(const std::string& middle, const CString& text)
{
    // The text is an argument, not part of the pattern, so a percent sign in it prints as it is. A
    // precision cuts it: "5.2" turns "abcd" into three blanks and "ab".
    return FormatOne("%" + KeepFlags(middle, "-") + "s", text.GetString());
}

double ParseVarDouble(const char* text)
{
    return strtod_l(text, nullptr, CLocale());
}
