/*
 * Writes numbers, currency amounts and dates as French or English text, and reads numbers,
 * booleans and dates back. Current picks one of two shared objects, by the language stored through
 * SetCurrent or else by the program's resource language. Numbers pass through the C form:
 * formatting replaces its point by the locale's separator, and ParseNumber rebuilds it for strtod.
 * ParseDate cuts the text into tokens, sorts them into numbers, a month and a time, then decides
 * which number is the day, month or year. The Parse methods return false on text they can't read
 * and leave the output unwritten.
 */
#include "platform/interpreter/ScriptLocale.h"

#include "platform/interpreter/ValueOps.h"

#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

// Empty means that no language was set and Current follows the program's. Returned by reference
// because SetCurrent assigns through it.
std::optional<ScriptLocale::Language>& CurrentLanguage()
{
    static std::optional<ScriptLocale::Language> language;
    return language;
}

const char* const kFrenchMonths[12] = {"janvier", "février", "mars", "avril", "mai", "juin",
                                       "juillet", "août", "septembre", "octobre", "novembre", "décembre"};
// The dots stay in the table because MonthName returns these texts as they stand; MonthOfWord
// strips them before it compares.
const char* const kFrenchMonthsShort[12] = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                            "juil.", "août", "sept.", "oct.", "nov.", "déc."};
const char* const kEnglishMonths[12] = {"January", "February", "March", "April", "May", "June",
                                        "July", "August", "September", "October", "November", "December"};
const char* const kEnglishMonthsShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kFrenchDays[7] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
const char* const kFrenchDaysShort[7] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
const char* const kEnglishDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kEnglishDaysShort[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }
// Bytes from 0xC0 up count as letters, so that an accented one, such as the Latin-1 é (0xE9),
// doesn't cut a month name in two. The cast is needed because a plain char may be signed and would
// then compare as negative.
bool IsLetter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0xC0;
}

CString Trimmed(const CString& text)
{
    const std::string& s = text.Bytes();
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return CString::FromAnsi(std::string_view(s).substr(b, e - b));
}

// Replaces the decimal point of a C-formatted number by the locale's.
CString WithSeparator(std::string text, char separator)
{
    for (char& c : text)
        if (c == '.')
            c = separator;
    return CString::FromAnsi(text);
}

// %G drops trailing zeros and turns to an exponent when the integer part needs more than `digits`
// digits: with 15, 0.1 + 0.2 gives 0.3 and 1e15 gives 1E+15. Zero, infinity and NaN all give "0".
CString FormatSignificant(double value, int digits, char separator)
{
    if (value == 0 || !std::isfinite(value))
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return WithSeparator(buffer, separator);
}

int CurrentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts.tm_year + 1900;
}

CString Two(int n)
{
    CString s;
    s.Format("%02d", n);
    return s;
}

} // namespace

const ScriptLocale& ScriptLocale::Current()
{
    // Both objects live until the program ends, so the returned reference stays valid. The choice
    // is made on each call; a reference kept across SetCurrent goes on using the old language.
    static const ScriptLocale french(Language::French);
    static const ScriptLocale english(Language::English);
    const std::optional<Language>& set = CurrentLanguage();
    const Language language = set ? *set : FromProgramLanguage(AfxGetResourceLanguage());
    return language == Language::English ? english : french;
}

void ScriptLocale::SetCurrent(std::optional<Language> language)
{
    CurrentLanguage() = language;
}

CString ScriptLocale::CurrencySymbol() const
{
    return IsFrench() ? "€" : "$";
}

CString ScriptLocale::MonthName(int month, bool abbreviate) const
{
    if (month < 1 || month > 12)
        return CString();
    if (IsFrench())
        return abbreviate ? kFrenchMonthsShort[month - 1] : kFrenchMonths[month - 1];
    return abbreviate ? kEnglishMonthsShort[month - 1] : kEnglishMonths[month - 1];
}

// Weekdays run from 1 for Sunday to 7 for Saturday, matching the order of the tables. Another
// number gives an empty string.
CString ScriptLocale::WeekdayName(int weekday, bool abbreviate) const
{
    if (weekday < 1 || weekday > 7)
        return CString();
    if (IsFrench())
        return abbreviate ? kFrenchDaysShort[weekday - 1] : kFrenchDays[weekday - 1];
    return abbreviate ? kEnglishDaysShort[weekday - 1] : kEnglishDays[weekday - 1];
}

CString ScriptLocale::FormatDouble(double value) const
{
    return FormatSignificant(value, 15, DecimalSeparator());
}

CString ScriptLocale::FormatSingle(float value) const
{
    return FormatSignificant(value, 7, DecimalSeparator());
}

CString ScriptLocale::FormatCurrencyValue(CY value) const
{
    const std::int64_t v = value.int64;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart and -v
    // would overflow.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string text = v < 0 ? "-" : "";
    text += std::to_string(magnitude / CY_SCALE);
    // Adding CY_SCALE and cutting off the leading 1 keeps the zeros at the front of the fraction.
    // A CY counts ten-thousandths, so 10050 is 1 with 50 left over: 50 + 10000 gives 10050, cut to
    // 0050, then trimmed to 005.
    std::string fraction = std::to_string(magnitude % CY_SCALE + CY_SCALE).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += DecimalSeparator() + fraction;
    return CString::FromAnsi(text);
}

CString ScriptLocale::FormatDate(DATE value, int namedFormat) const
{
    ScriptDateParts p;
    if (!ScriptSplitDate(value, &p))
        return CString();
    const bool french = IsFrench();
    CString dateText;
    if (french)
        dateText.Format("%02d/%02d/%04d", p.day, p.month, p.year);
    else
        dateText.Format("%d/%d/%04d", p.month, p.day, p.year);
    CString longTime;
    if (french) {
        longTime.Format("%02d:%02d:%02d", p.hour, p.minute, p.second);
    } else {
        // Hours 0 and 12 both show as 12: hour 0 is 12 AM, hour 12 is 12 PM, and hour 15 is 3 PM.
        const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        longTime.Format("%d:%02d:%02d %s", h12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
    }
    switch (namedFormat) {
    case kScriptLongDate: {
        CString s;
        if (french)
            s.Format("%s %d %s %04d", WeekdayName(p.weekday, false).GetString(), p.day,
                     MonthName(p.month, false).GetString(), p.year);
        else
            s.Format("%s, %s %d, %04d", WeekdayName(p.weekday, false).GetString(),
                     MonthName(p.month, false).GetString(), p.day, p.year);
        return s;
    }
    case kScriptShortDate:
        return dateText;
    case kScriptLongTime:
        return longTime;
    case kScriptShortTime:
        return Two(p.hour) + ":" + Two(p.minute);
    default: {
        // The general form leaves out a part that is zero. Day zero counts as no date, so 0.5
        // shows as a time alone, and 0 shows as midnight rather than as an empty text.
        const bool hasDate = std::trunc(value) != 0;
        const bool hasTime = p.hour || p.minute || p.second;
        if (hasDate && hasTime)
            return dateText + " " + longTime;
        return hasDate ? dateText : longTime;
    }
    }
}

// Works on decimal digits held as text, so that rounding is done by hand. For 1.005 and two
// digits, the digits are 100500000000000 with one before the point. Three are kept and the next is
// a 5, so 100 becomes 101 and the result is 1.01.
CString ScriptLocale::FormatFixed(double value, int digits, bool leadingZero, bool parentheses, bool groups) const
{
    if (!std::isfinite(value))
        return FormatDouble(value);
    digits = std::clamp(digits, 0, 255);
    // Rounded on the 15 significant digits a double holds, half away from
    // zero, so 1.005 gives 1.01 as written rather than as stored.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string mantissa;
    for (const char* c = buffer; *c && *c != 'e'; ++c)
        if (IsDigit(*c))
            mantissa += *c;
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // Digits of the integer part and of the fraction, the decimal point
    // placed by the exponent.
    std::string all = mantissa;
    int pointAt = exponent + 1; // digits before the point
    // A value below 0.1 needs zeros between the point and its first digit. 0.00123 has exponent
    // -3, so pointAt is -2, two zeros go in front, and all the digits belong to the fraction.
    if (pointAt <= 0) {
        all.insert(0, static_cast<size_t>(-pointAt), '0');
        pointAt = 0;
    } else if (static_cast<int>(all.size()) < pointAt) {
        all.append(static_cast<size_t>(pointAt) - all.size(), '0');
    }
    const int keep = pointAt + digits;
    if (static_cast<int>(all.size()) < keep)
        all.append(static_cast<size_t>(keep - static_cast<int>(all.size())), '0');
    const bool roundUp = static_cast<int>(all.size()) > keep && all[static_cast<size_t>(keep)] >= '5';
    all.resize(static_cast<size_t>(keep));
    if (roundUp) {
        // Carries through the nines. If the carry runs off the front, a 1 is put there and the
        // point moves with it: 9.99 to one digit goes from 99 to 00 to 100 and reads 10.0. With no
        // digit kept, 0.5 becomes 1 the same way.
        int i = keep - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9')
            all[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++all[static_cast<size_t>(i)];
        else {
            all.insert(0, 1, '1');
            ++pointAt;
        }
    }
    std::string integer = all.substr(0, static_cast<size_t>(pointAt));
    std::string fraction = all.substr(static_cast<size_t>(pointAt));
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    // Judged on the rounded digits, before a leading 0 is added. It drops the minus from a value
    // that rounds to nothing: -0.001 to two digits is 0.00.
    const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    if (integer.empty() && leadingZero)
        integer.assign(1, '0');
    if (groups && integer.size() > 3) {
        std::string grouped;
        // The first group takes what groups of three leave over: 1234567 has seven digits, so it
        // splits into 1, 234 and 567.
        const size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
        grouped = integer.substr(0, first);
        for (size_t i = first; i < integer.size(); i += 3) {
            grouped += ThousandsSeparator();
            grouped += integer.substr(i, 3);
        }
        integer = grouped;
    }
    std::string text = integer;
    if (digits > 0)
        text += DecimalSeparator() + fraction;
    if (value < 0 && !zero)
        text = parentheses ? "(" + text + ")" : "-" + text;
    return CString::FromAnsi(text);
}

// The whole text must be a number: once the blanks at both ends are trimmed, a single character
// left over makes it fail.
bool ScriptLocale::ParseNumber(const CString& raw, double* value) const
{
    const CString trimmed = Trimmed(raw);
    const std::string& s = trimmed.Bytes();
    if (s.empty())
        return false;
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const bool hex = s[1] == 'H' || s[1] == 'h';
        std::uint64_t n = 0;
        size_t digits = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d = -1;
            if (IsDigit(c))
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0 || (!hex && d > 7))
                return false;
            n = n * (hex ? 16 : 8) + static_cast<unsigned>(d);
            // Tested at each digit, so n can't wrap around however long the text is.
            if (n > 0xFFFFFFFFull)
                return false;
            ++digits;
        }
        // Four hex digits (six octal) are an Integer's bits, more a Long's.
        const bool isShort = hex ? digits <= 4 : n <= 0xFFFF;
        // Hex goes by the number of digits written, leading zeros included: &HFFFF is -1, but
        // &H0FFFF is 65535.
        if (isShort)
            *value = static_cast<SHORT>(static_cast<USHORT>(n));
        else
            *value = static_cast<LONG>(static_cast<ULONG>(n));
        return true;
    }
    // Rebuilt in the C form, digit groups dropped, then read.
    std::string c;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-')
        c += s[i++];
    bool digits = false;
    const char group = ThousandsSeparator();
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            c += s[i];
            digits = true;
        } else if (digits && (s[i] == group || (IsFrench() && s[i] == ' ')) && i + 1 < s.size() && IsDigit(s[i + 1])) {
            // A group separator is dropped when it stands between two digits; the size of the
            // groups isn't checked. French also takes a plain blank, so 1 234 reads as 1234.
            continue;
        } else {
            break;
        }
    }
    // Digits on one side of the separator are enough, so a number may begin or end with it. A
    // separator alone fails the test below.
    if (i < s.size() && s[i] == DecimalSeparator()) {
        c += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            c += s[i];
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            c += s[i++];
        // An exponent without digits makes the text invalid, so 1e and 1e+ don't read as 1.
        if (i >= s.size() || !IsDigit(s[i]))
            return false;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            c += s[i];
    }
    if (i != s.size())
        return false;
    char* end = nullptr;
    const double d = std::strtod(c.c_str(), &end);
    if (!std::isfinite(d))
        return false;
    *value = d;
    return true;
}

// Takes the locale's words and the English ones, whatever the language and the case. Numbers are
// not handled here: "1" returns false.
bool ScriptLocale::ParseBoolean(const CString& raw, bool* value) const
{
    const CString text = Trimmed(raw);
    // "#TRUE#" and "#FALSE#": the spelling values written to files take.
    if (text.CompareNoCase(TrueText()) == 0 || text.CompareNoCase("True") == 0 ||
        text.CompareNoCase("#TRUE#") == 0) {
        *value = true;
        return true;
    }
    if (text.CompareNoCase(FalseText()) == 0 || text.CompareNoCase("False") == 0 ||
        text.CompareNoCase("#FALSE#") == 0) {
        *value = false;
        return true;
    }
    return false;
}

namespace {

// The month a word names (1-12, full or abbreviated, French or English), 0 if none.
int MonthOfWord(const CString& word)
{
    // The dot is stripped from both sides of the comparison, so janv and janv. name the same
    // month.
    CString w = word;
    w.TrimRight('.');
    for (int m = 0; m < 12; ++m) {
        CString shortFr = kFrenchMonthsShort[m];
        shortFr.TrimRight('.');
        if (w.CompareNoCase(kFrenchMonths[m]) == 0 || w.CompareNoCase(shortFr) == 0 ||
            w.CompareNoCase(kEnglishMonths[m]) == 0 || w.CompareNoCase(kEnglishMonthsShort[m]) == 0)
            return m + 1;
    }
    return 0;
}

// ParseDate lets such a word pass and ignores it; it doesn't check that the weekday fits the date.
bool IsWeekdayWord(const CString& word)
{
    CString w = word;
    w.TrimRight('.');
    for (int d = 0; d < 7; ++d) {
        CString shortFr = kFrenchDaysShort[d];
        shortFr.TrimRight('.');
        if (w.CompareNoCase(kFrenchDays[d]) == 0 || w.CompareNoCase(shortFr) == 0 ||
            w.CompareNoCase(kEnglishDays[d]) == 0 || w.CompareNoCase(kEnglishDaysShort[d]) == 0)
            return true;
    }
    return false;
}

// Number fills value and digits, Word fills text. The digit count is kept because 05 and 0005 have
// the same value, yet FullYear makes them 2005 and 5.
struct DateToken {
    enum Type { Number, Word, Colon, Separator };
    explicit DateToken(Type t) : type(t) {}
    Type type;
    int value = 0;
    int digits = 0;
    CString text;
};

// Separators make tokens too, although ParseDate ignores them in most places. They matter beside a
// colon: "10 :30" fails because the blank keeps 10 from standing right before it.
bool Tokenize(const std::string& s, std::vector<DateToken>* tokens)
{
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (IsDigit(c)) {
            DateToken t(DateToken::Number);
            while (i < s.size() && IsDigit(s[i])) {
                // Nine digits are the limit, so that value fits an int; a tenth makes the text
                // invalid.
                if (t.digits >= 9)
                    return false;
                t.value = t.value * 10 + (s[i] - '0');
                ++t.digits;
                ++i;
            }
            tokens->push_back(t);
        } else if (IsLetter(c)) {
            size_t b = i;
            // Dots stay inside a word, so p.m. and janv. are one token each, while in 3.4.2024
            // they separate numbers.
            while (i < s.size() && (IsLetter(s[i]) || s[i] == '.'))
                ++i;
            DateToken t(DateToken::Word);
            t.text = CString::FromAnsi(std::string_view(s).substr(b, i - b));
            tokens->push_back(t);
        } else if (c == ':') {
            tokens->push_back(DateToken(DateToken::Colon));
            ++i;
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || IsBlank(c)) {
            tokens->push_back(DateToken(DateToken::Separator));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// The month must be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

// One or two digits stand for 1930 to 2029: 29 is 2029 and 30 is 1930. Longer years are taken as
// written.
int FullYear(const DateToken& t)
{
    if (t.digits <= 2)
        return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

} // namespace

// Collects the parts, then settles the time, then the date. "3/4/2024 5:06 PM" gives the numbers
// 3, 4 and 2024 and the time 17:06; French reads 3 April, English 4 March.
bool ScriptLocale::ParseDate(const CString& raw, DATE* value) const
{
    const CString trimmed = Trimmed(raw);
    std::vector<DateToken> tokens;
    if (trimmed.IsEmpty() || !Tokenize(trimmed.Bytes(), &tokens))
        return false;

    std::vector<DateToken> dateNumbers;
    int monthFromWord = 0;
    int hour = -1, minute = 0, second = 0;
    int meridiem = 0; // 1 AM, 2 PM
    for (size_t i = 0; i < tokens.size(); ++i) {
        const DateToken& t = tokens[i];
        if (t.type == DateToken::Number && i + 1 < tokens.size() && tokens[i + 1].type == DateToken::Colon) {
            // A number right before a colon opens the time, and a second time is refused. i then
            // jumps over the minute and, if given, the seconds. A colon left over, as in "10:30:",
            // fails below.
            if (hour >= 0)
                return false;
            hour = t.value;
            if (i + 2 >= tokens.size() || tokens[i + 2].type != DateToken::Number)
                return false;
            minute = tokens[i + 2].value;
            i += 2;
            if (i + 2 < tokens.size() && tokens[i + 1].type == DateToken::Colon && tokens[i + 2].type == DateToken::Number) {
                second = tokens[i + 2].value;
                i += 2;
            }
        } else if (t.type == DateToken::Number) {
            if (dateNumbers.size() >= 3)
                return false;
            dateNumbers.push_back(t);
        } else if (t.type == DateToken::Word) {
            if (t.text.CompareNoCase("AM") == 0 || t.text.CompareNoCase("A.M.") == 0)
                meridiem = 1;
            else if (t.text.CompareNoCase("PM") == 0 || t.text.CompareNoCase("P.M.") == 0)
                meridiem = 2;
            else if (int m = MonthOfWord(t.text); m && !monthFromWord)
                monthFromWord = m;
            else if (!IsWeekdayWord(t.text))
                return false;
        } else if (t.type == DateToken::Colon) {
            return false;
        }
    }
    // "3 PM": an hour alone with its half of the day.
    if (meridiem && hour < 0 && dateNumbers.size() == 1 && !monthFromWord) {
        // Moved over before the range tests, so that the hour goes through them. The list is
        // cleared so that the text counts as a time without a date.
        hour = dateNumbers[0].value;
        dateNumbers.clear();
    }
    if (hour >= 0) {
        if (meridiem) {
            if (hour < 1 || hour > 12)
                return false;
            // hour % 12 turns 12 into 0, so 12 AM is 0, 12 PM is 12 and 3 PM is 15.
            hour = hour % 12 + (meridiem == 2 ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
    } else if (meridiem) {
        return false;
    }

    int year = 0, month = 0, day = 0;
    bool hasDate = true;
    const bool french = IsFrench();
    if (monthFromWord) {
        month = monthFromWord;
        if (dateNumbers.size() == 1) {
            // A lone number beside a month is a year when it has more than two digits or is above
            // 31, otherwise a day: "mars 2024" is 1 March 2024, and "3 mars" falls in the current
            // year.
            if (dateNumbers[0].digits > 2 || dateNumbers[0].value > 31) {
                year = FullYear(dateNumbers[0]);
                day = 1;
            } else {
                day = dateNumbers[0].value;
                year = CurrentYear();
            }
        } else if (dateNumbers.size() == 2) {
            const bool yearFirst = dateNumbers[0].digits > 2;
            day = dateNumbers[yearFirst ? 1 : 0].value;
            year = FullYear(dateNumbers[yearFirst ? 0 : 1]);
        } else {
            return false;
        }
    } else if (dateNumbers.size() == 3) {
        // A year in front fixes the order as year, month, day in both languages: 2024-03-05 is 5
        // March.
        if (dateNumbers[0].digits > 2) {
            year = dateNumbers[0].value;
            month = dateNumbers[1].value;
            day = dateNumbers[2].value;
        } else {
            day = dateNumbers[french ? 0 : 1].value;
            month = dateNumbers[french ? 1 : 0].value;
            year = FullYear(dateNumbers[2]);
        }
    } else if (dateNumbers.size() == 2) {
        // 3/2024 and 3/45 are a month with a year, 2024 and 1945, and get day 1. 3/4 is a day and
        // a month of the current year, in the locale's order.
        if (dateNumbers[1].digits > 2 || dateNumbers[1].value > 31) {
            month = dateNumbers[0].value;
            year = FullYear(dateNumbers[1]);
            day = 1;
        } else {
            day = dateNumbers[french ? 0 : 1].value;
            month = dateNumbers[french ? 1 : 0].value;
            year = CurrentYear();
        }
    } else if (dateNumbers.empty() && hour >= 0) {
        hasDate = false;
    } else {
        return false;
    }
    double dayNumber = 0;
    // In English, 25/12/2024 first gives month 25 and day 12; the swap makes it 25 December.
    // 13/14/2024 can't be read either way and fails.
    if (hasDate) {
        // A day and month the other way round are taken as they can be read.
        if (month > 12 && day <= 12)
            std::swap(month, day);
        // Comes after the swap, to judge the final values. The month is tested before DaysInMonth
        // uses it as an index. A year under 100 can still arrive here when written with more than
        // two digits, such as 0045.
        if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
            return false;
        if (!ScriptMakeDate(year, month, day, &dayNumber))
            return false;
    }
    // A date without a time gets midnight; a time without a date keeps day number 0.
    const double time = hour >= 0 ? ScriptMakeTime(hour, minute, second) : 0;
    *value = ScriptJoinDateTime(dayNumber, time);
    return true;
}
