#pragma once
// How scripts write and read numbers, dates and booleans: in French
// (decimal comma, dd/mm/yyyy, 24-hour times, "Vrai"/"Faux") or in English
// (decimal point, m/d/yyyy, 12-hour times with AM/PM, "True"/"False"), the
// program's language choosing. The host sets the current locale (from the
// profile value "Langue"); until it does, it follows the language of the
// string table.

#include "platform/interpreter/Variant.h"

#include "platform/core/String.h"

#include <optional>

// Named date formats, as FormatDateTime takes them.
constexpr int kScriptGeneralDate = 0;
constexpr int kScriptLongDate = 1;
constexpr int kScriptShortDate = 2;
constexpr int kScriptLongTime = 3;
constexpr int kScriptShortTime = 4;

class ScriptLocale {
public:
    enum class Language { French = 0, English = 1 };

    explicit ScriptLocale(Language language = Language::French) : m_language(language) {}
    Language GetLanguage() const { return m_language; }
    bool IsFrench() const { return m_language == Language::French; }

    // The locale scripts use now: the one set, else the program's language
    // (that of the string table, which follows "Langue").
    static const ScriptLocale& Current();
    // Sets it; nothing goes back to following the program's language.
    static void SetCurrent(std::optional<Language> language);
    // The language of the program: 1 for English (the profile's "Langue"),
    // French otherwise.
    static Language FromProgramLanguage(int langue) { return langue == 1 ? Language::English : Language::French; }

    char DecimalSeparator() const { return IsFrench() ? ',' : '.'; }
    // French groups digits with a no-break space (byte 0xA0).
    char ThousandsSeparator() const { return IsFrench() ? '\xA0' : ','; }
    CString TrueText() const { return IsFrench() ? "Vrai" : "True"; }
    CString FalseText() const { return IsFrench() ? "Faux" : "False"; }
    CString BooleanText(bool value) const { return value ? TrueText() : FalseText(); }
    CString CurrencySymbol() const;

    // Month 1-12; weekday 1 Sunday ... 7 Saturday ("" outside).
    CString MonthName(int month, bool abbreviate) const;
    CString WeekdayName(int weekday, bool abbreviate) const;

    // A Double as CStr writes it: 15 significant digits, no trailing zeros,
    // an exponent ("1E+15", "1E-05") for very large or small numbers.
    CString FormatDouble(double value) const;
    // A Single: 7 significant digits.
    CString FormatSingle(float value) const;
    // Currency: up to four decimals, no trailing zeros.
    CString FormatCurrencyValue(CY value) const;
    // A date in one of the named formats. The general form leaves out a
    // zero time ("29/12/2026") and a zero date ("17:30:41").
    CString FormatDate(DATE value, int namedFormat = kScriptGeneralDate) const;

    // FormatNumber's layout: `digits` decimals, rounded half away from zero;
    // a leading zero before the separator, parentheses for a negative value,
    // digit groups as asked.
    CString FormatFixed(double value, int digits, bool leadingZero, bool parentheses, bool groups) const;

    // Reads a number as a script does: blanks around it, a sign, digits with
    // the locale's decimal separator (and its digit groups), an exponent, or
    // "&H" hexadecimal / "&O" octal. FALSE when the whole text is no number.
    bool ParseNumber(const CString& text, double* value) const;
    // Reads a date and/or time: day, month and year in the locale's order
    // (or year first with four digits), separated by "/", "-" or ".", month
    // names allowed; hours:minutes[:seconds] with AM/PM. FALSE when the
    // text is no valid date.
    bool ParseDate(const CString& text, DATE* value) const;
    // "True"/"False" in the locale's words or in English, any case.
    bool ParseBoolean(const CString& text, bool* value) const;

private:
    Language m_language;
};
