/*
 * Implements the script language's built-in functions, together with the random sequence behind
 * Rnd and the host's default clock and locale. A caller finds a function by name or index;
 * CallBuiltin checks the argument count against the kBuiltins table, wraps arguments, host and
 * result in a Call and runs the table's function. The functions read their arguments through
 * Call's converters, leave on the first failure through TRY and store the answer through Call's
 * setters. Dates are worked on as linear day counts and become a DATE again when stored. The
 * random state belongs to the host, so Rnd and ScriptRandomize share it.
 */
#include "platform/interpreter/Builtins.h"

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ValueOps.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <sys/time.h>
#include <vector>

// ---------------------------------------------------------------------------
// Random sequence and host defaults

float ScriptRandom::Next()
{
    // The mask keeps 24 bits of state. Unsigned overflow in the product does no harm, because
    // wrapping at 32 bits leaves the low 24 bits unchanged.
    m_seed = (m_seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    // 16777216 is 2^24, so the result is at least 0 and below 1, and a float holds each 24-bit
    // state exactly.
    m_last = static_cast<float>(m_seed) / 16777216.0f;
    return m_last;
}

// Replaces the whole state, so the same value restarts the same sequence. The float's top byte,
// which the mask would drop, is first added to the low end: -1.0f has the bits BF800000, plus BF
// gives BF8000BF, and the seed becomes 8000BF.
void ScriptRandom::Reseed(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    m_seed = (bits + (bits >> 24)) & 0xFFFFFFu;
}

void ScriptRandom::Randomize(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t high = static_cast<std::uint32_t>(bits >> 32);
    const std::uint32_t mixed = ((high & 0xFFFFu) ^ (high >> 16)) & 0xFFFFu;
    m_seed = ((mixed << 8) | (m_seed & 0xFFu)) & 0xFFFFFFu;
}

// Local time in whole seconds. tm counts years from 1900 and months from 0, hence the two
// corrections.
DATE IBuiltinHost::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    double day = 0;
    ScriptMakeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, &day);
    return ScriptJoinDateTime(day, ScriptMakeTime(t.tm_hour, t.tm_min, t.tm_sec));
}

// Seconds since local midnight. gettimeofday supplies the microseconds that std::time in Now
// lacks.
double IBuiltinHost::Timer()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    const std::time_t now = tv.tv_sec;
    std::tm t{};
    localtime_r(&now, &t);
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + tv.tv_usec / 1e6;
}

const ScriptLocale& IBuiltinHost::Locale()
{
    return ScriptLocale::Current();
}

namespace {

// Turns a script error number into the HRESULT that the functions return and TRY passes up.
HRESULT Fail(int number)
{
    return ScriptErrorCode(number);
}

// One call: its arguments, host and result.
struct Call {
    // May hold references to variables, and gaps for arguments left out; Arg follows the first and
    // Has detects the second.
    const VARIANT* args;
    int count;
    IBuiltinHost& host;
    // Must hold a valid VARIANT when the call starts, because Set clears the old content.
    VARIANT* result;
    mutable const ScriptLocale* locale = nullptr; // asked of the host when first needed

    const ScriptLocale& Locale() const
    {
        if (!locale)
            locale = &host.Locale();
        return *locale;
    }

    // False both for an index past the count and for a gap inside the list, which arrives as
    // VT_ERROR with DISP_E_PARAMNOTFOUND.
    bool Has(int i) const
    {
        if (i >= count)
            return false;
        const VARIANT& v = VariantDeref(args[i]);
        return !(v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
    }
    // Does not check the index. Callers use it for arguments the table requires, or after Has.
    const VARIANT& Arg(int i) const { return VariantDeref(args[i]); }
    // An argument left out is not Null: this answers false for it.
    bool IsNull(int i) const { return Has(i) && Arg(i).vt == VT_NULL; }

    // Moves v into the result without copying, so whatever v owns now belongs to the result and
    // the caller must not clear it. The old content is released last, when the result already
    // holds its new value.
    void Set(VARIANT& v)
    {
        VARIANT old = *result;
        *result = v;
        VariantClear(&old);
    }
    void SetNull() { VARIANT v; v.vt = VT_NULL; Set(v); }
    void SetBool(bool b) { VARIANT v; v.vt = VT_BOOL; v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; Set(v); }
    // Narrows to 16 bits without a check, so the caller must pass a number that fits or want the
    // wrap.
    void SetShort(int i) { VARIANT v; v.vt = VT_I2; v.iVal = static_cast<SHORT>(i); Set(v); }
    // Narrows to 32 bits without a check; DateDiff, whose counts can be larger, tests the range
    // first.
    void SetLong(std::int64_t i) { VARIANT v; v.vt = VT_I4; v.lVal = static_cast<LONG>(i); Set(v); }
    // The one gate for computed doubles: infinity and NaN become an overflow error, so Exp(1000)
    // fails instead of storing infinity.
    HRESULT SetDouble(double d)
    {
        if (!std::isfinite(d))
            return Fail(kScriptErrOverflow);
        VARIANT v;
        v.vt = VT_R8;
        v.dblVal = d;
        Set(v);
        return S_OK;
    }
    // Takes a linear day count. A DATE before 30 December 1899 keeps its time as a positive
    // fraction on a negative day (-1.25 is 06:00 on the 29th), which breaks plain sums and floors,
    // so the conversion comes last. The range test is written as a negated "inside" so that NaN
    // fails it too, and its upper end lets in each moment of the last day.
    HRESULT SetDate(double linear)
    {
        if (!(linear >= kScriptMinDate && linear < std::floor(kScriptMaxDate) + 1))
            return Fail(kScriptErrInvalidCall);
        VARIANT v;
        v.vt = VT_DATE;
        v.date = ScriptDateFromLinear(linear);
        Set(v);
        return S_OK;
    }
    // A text over the limit is reported as out of memory before anything is allocated for the
    // result.
    HRESULT SetString(const CString& s)
    {
        if (s.GetLength() > kScriptMaxStringLength)
            return Fail(kScriptErrOutOfMemory);
        VARIANT v;
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(s);
        Set(v);
        return S_OK;
    }
    // Unlike Set this duplicates the value, so the source stays with its owner and can be a local
    // ScriptValue that dies on return.
    HRESULT Copy(const VARIANT& value) { return VariantCopy(result, &value); }

    HRESULT Convert(int i, VARTYPE vt, ScriptValue* out) const
    {
        return VariantChangeTypeEx(out, &args[i], Locale(), 0, vt);
    }
    HRESULT String(int i, CString* out) const
    {
        // A text is taken as it is, which spares the conversion and the question to the host for
        // its locale.
        if (const VARIANT& v = Arg(i); v.vt == VT_BSTR) {
            *out = VariantString(v);
            return S_OK;
        }
        return ScriptToString(args[i], out, &Locale());
    }
    HRESULT Long(int i, LONG* out) const
    {
        // The two common integer types are read directly; all others go through the general
        // conversion, which needs the locale.
        if (const VARIANT& v = Arg(i); v.vt == VT_I2 || v.vt == VT_I4) {
            *out = v.vt == VT_I4 ? v.lVal : v.iVal;
            return S_OK;
        }
        return ScriptToLong(args[i], out, &Locale());
    }
    // An optional whole number with its default.
    HRESULT Long(int i, LONG fallback, LONG* out) const
    {
        // Only a missing argument gets the default. An explicit Null goes on to the conversion.
        if (!Has(i)) {
            *out = fallback;
            return S_OK;
        }
        return Long(i, out);
    }
    HRESULT Double(int i, double* out) const { return ScriptToDouble(args[i], out, &Locale()); }
    HRESULT Bool(int i, bool fallback, bool* out) const
    {
        if (!Has(i)) {
            *out = fallback;
            return S_OK;
        }
        return ScriptToBool(args[i], out, &Locale());
    }
    // A date as a linear day count (see ScriptDateToLinear).
    HRESULT Date(int i, double* linear) const
    {
        DATE date = 0;
        const HRESULT hr = ScriptToDate(args[i], &date, &Locale());
        // The output is written only on success; on failure the caller's variable keeps its value.
        if (SUCCEEDED(hr))
            *linear = ScriptDateToLinear(date);
        return hr;
    }
    // A compare mode: 0 binary, 1 text (default binary).
    HRESULT Compare(int i, int* mode) const
    {
        LONG m = 0;
        HRESULT hr = Long(i, kScriptBinaryCompare, &m);
        if (FAILED(hr))
            return hr;
        if (m != kScriptBinaryCompare && m != kScriptTextCompare)
            return Fail(kScriptErrInvalidCall);
        *mode = static_cast<int>(m);
        return S_OK;
    }
};

using BuiltinFn = HRESULT (*)(Call&);

// Evaluates the expression once and leaves the calling function on failure. The do/while makes it
// a single statement, so it can stand under an if without braces.
#define TRY(expr)                      \
    do {                               \
        const HRESULT hr_ = (expr);    \
        if (FAILED(hr_))               \
            return hr_;                \
    } while (0)

// ---------------------------------------------------------------------------
// Helpers

bool SplitLinear(double linear, ScriptDateParts* p)
{
    return ScriptSplitDate(ScriptDateFromLinear(linear), p);
}

// Integer, Byte and Boolean answer 16-bit texts in Hex and Oct.
bool IsShortType(VARTYPE vt)
{
    return vt == VT_I2 || vt == VT_UI1 || vt == VT_BOOL || vt == VT_EMPTY;
}

// Answers 0 for equal and 1 for different, so it gives no order for sorting. Both pointers must
// have n readable characters; the callers check the bounds before they call. Text mode folds each
// character on its own with AsciiToUpper.
int FoldedCompare(const char* a, const char* b, int n, int mode)
{
    for (int i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (mode == kScriptTextCompare) {
            x = AsciiToUpper(x);
            y = AsciiToUpper(y);
        }
        if (x != y)
            return 1;
    }
    return 0;
}

// 1-based position of `what` in `text` from `start` (1-based), 0 if none.
int FindText(const CString& text, const CString& what, int start, int mode)
{
    const int n = text.GetLength(), m = what.GetLength();
    // start must be at least 1. The loop stops where `what` would run past the end, and does not
    // run at all if the text is too short. Searching "banana" for "an" from 3 tries "na" at index
    // 2, matches at index 3 and answers 4. An empty `what` matches at once, at start.
    for (int p = start - 1; p + m <= n; ++p)
        if (FoldedCompare(text.GetString() + p, what.GetString(), m, mode) == 0)
            return p + 1;
    return 0;
}

// month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400: 1900 has 28 days in February, 2000
    // has 29.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

// The first day of the week a locale uses (vbUseSystemDayOfWeek) and its
// first week of the year (vbUseSystem).
int SystemFirstDay(const ScriptLocale& locale) { return locale.IsFrench() ? 2 : 1; }
// The numbers are the cases of FirstWeekStart: 2 is the first week with at least four days in the
// year, 1 the week that holds 1 January.
int SystemFirstWeek(const ScriptLocale& locale) { return locale.IsFrench() ? 2 : 1; }

// Answers 1 to 7, with 1 for Sunday. A 0 is replaced by the locale's first day here, so the
// callers need no case for it. Leaving the argument out means 1, not the locale's day.
HRESULT FirstDayArg(const Call& c, int i, int* fdow)
{
    LONG v = 1;
    TRY(c.Long(i, 1, &v));
    if (v < 0 || v > 7)
        return Fail(kScriptErrInvalidCall);
    *fdow = v == 0 ? SystemFirstDay(c.Locale()) : static_cast<int>(v);
    return S_OK;
}

// Works like FirstDayArg for the week rule: 0 asks the locale, and callers get 1 to 3.
HRESULT FirstWeekArg(const Call& c, int i, int* fwoy)
{
    LONG v = 1;
    TRY(c.Long(i, 1, &v));
    if (v < 0 || v > 3)
        return Fail(kScriptErrInvalidCall);
    *fwoy = v == 0 ? SystemFirstWeek(c.Locale()) : static_cast<int>(v);
    return S_OK;
}

// Day of the week counted from `fdow` (1 = that day).
int RelativeWeekday(int weekday, int fdow)
{
    // Adding 7 keeps the remainder from going negative. Sunday (1) in a week starting on Monday
    // (2) gives (1 - 2 + 7) % 7 + 1 = 7, the last day.
    return (weekday - fdow + 7) % 7 + 1;
}

// Does not report whether the date could be made, so callers must pass a valid year, month and
// day. DateAdd and WeekOfYear keep the year within 100 to 9999 before they call.
double DayNumber(int year, int month, int day)
{
    double d = 0;
    ScriptMakeDate(year, month, day, &d);
    return d;
}

// The linear day on which week 1 of `year` starts.
double FirstWeekStart(int year, int fdow, int fwoy)
{
    const double jan1 = DayNumber(year, 1, 1);
    ScriptDateParts p;
    SplitLinear(jan1, &p);
    const int offset = RelativeWeekday(p.weekday, fdow) - 1; // days of Jan 1's week before it
    const double weekStart = jan1 - offset;
    // Case 2 wants at least four days of the week in the year, case 3 a full week, and the default
    // takes the week holding 1 January. In 2021 that day was a Friday: with weeks from Monday the
    // offset is 4, only 3 days fall in 2021, so cases 2 and 3 start on 4 January and the default
    // on 28 December 2020.
    switch (fwoy) {
    case 2: return 7 - offset >= 4 ? weekStart : weekStart + 7;
    case 3: return offset == 0 ? weekStart : weekStart + 7;
    default: return weekStart;
    }
}

// day must be a whole day that lies in `year`. Days at either end of a year can belong to a week
// of the neighbouring year, so the start of week 1 is first moved to the year that owns the day.
int WeekOfYear(double day, int year, int fdow, int fwoy)
{
    double start = FirstWeekStart(year, fdow, fwoy);
    // Days before week 1 count in the previous year's weeks. For 1 January 2021 with weeks from
    // Monday and rule 2, week 1 of 2021 starts on 4 January, so the count runs from 30 December
    // 2019: 368 days, which is week 53.
    if (day < start && year > 100) {
        start = FirstWeekStart(year - 1, fdow, fwoy);
    } else if (fwoy != 1 && year < 9999) {
        // The last days of December can already be in week 1 of the next year. Rule 1 is left out:
        // its week 1 may begin in December, and without the exception 31 December 2020 would
        // answer 1 instead of 53. The year limits here and above keep the neighbouring year within
        // the date range.
        const double next = FirstWeekStart(year + 1, fdow, fwoy);
        if (day >= next)
            start = next;
    }
    return static_cast<int>(std::floor((day - start) / 7)) + 1;
}

// DayOfYear, Day and Weekday stay separate although DateAdd treats them alike, because DatePart
// gives each its own answer and DateDiff counts whole weeks for Weekday.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

HRESULT IntervalArg(const Call& c, int i, Interval* out)
{
    CString s;
    TRY(c.String(i, &s));
    static const struct { const char* name; Interval interval; } kIntervals[] = {
        {"yyyy", Interval::Year}, {"q", Interval::Quarter}, {"m", Interval::Month}, {"y", Interval::DayOfYear},
        {"d", Interval::Day}, {"w", Interval::Weekday}, {"ww", Interval::Week}, {"h", Interval::Hour},
        {"n", Interval::Minute}, {"s", Interval::Second},
    };
    // The whole text must match, in upper or lower case. "m" is the month and "n" the minute; an
    // unknown text is an invalid call.
    for (const auto& e : kIntervals)
        if (s.CompareNoCase(e.name) == 0) {
            *out = e.interval;
            return S_OK;
        }
    return Fail(kScriptErrInvalidCall);
}

// Seconds of a linear date, rounded to the second.
std::int64_t Seconds(double linear)
{
    // Most times of day have no exact binary fraction, so truncating could lose a second; rounding
    // restores the second that was meant.
    return std::llround(linear * 86400.0);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division drops the fraction toward zero, which would put times just before day 0 on day
    // 0. The correction takes one off when the signs differ and there is a remainder: -1 by 86400
    // gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Hex and Oct: the digits of a whole number, negative ones in 16 or 32 bits.
HRESULT Radix(Call& c, int base)
{
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    // The value is fetched only for its type, which decides the width of a negative number; the
    // digits come from the conversion to Long below.
    ScriptValue v;
    TRY(ScriptValueOf(c.args[0], &v));
    LONG n = 0;
    TRY(c.Long(0, &n));
    std::uint32_t bits = static_cast<std::uint32_t>(n);
    // A negative Integer or Boolean is shown in 16 bits and a negative Long in 32: Hex of the
    // Integer -1 is FFFF, of the Long -1 FFFFFFFF.
    if (n < 0 && IsShortType(v.vt) && n >= -32768)
        bits &= 0xFFFFu;
    std::string digits;
    // Digits come out lowest first, so each goes in at the front. The test at the end makes zero
    // give "0" rather than an empty text.
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[bits % static_cast<unsigned>(base)]);
        bits /= static_cast<unsigned>(base);
    } while (bits);
    return c.SetString(CString::FromAnsi(digits));
}

// Builds a zero-based Variant array of strings; an empty list gives an array without elements.
// Each element owns its string, and Set hands the array itself to the result.
HRESULT MakeArray(Call& c, const std::vector<CString>& items)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
    if (!psa)
        return Fail(kScriptErrOutOfMemory);
    for (size_t i = 0; i < items.size(); ++i) {
        psa->data[i].vt = VT_BSTR;
        psa->data[i].bstrVal = SysAllocString(items[i]);
    }
    VARIANT v;
    v.vt = VT_ARRAY | VT_VARIANT;
    v.parray = psa;
    c.Set(v);
    return S_OK;
}

// A one-dimensional array argument.
HRESULT VectorArg(const Call& c, int i, const SAFEARRAY** out)
{
    const VARIANT& v = c.Arg(i);
    if (v.vt == VT_NULL)
        return Fail(kScriptErrInvalidNull);
    if (!(v.vt & VT_ARRAY))
        return Fail(kScriptErrTypeMismatch);
    // An array passed by reference has one more pointer to follow.
    const SAFEARRAY* psa = (v.vt & VT_BYREF) ? *v.pparray : v.parray;
    // A null array passes and reaches the caller as a null pointer, which Filter and Join treat as
    // having no elements. More than one dimension is a subscript error, which Join turns into
    // another one.
    if (psa && psa->cDims() != 1)
        return Fail(kScriptErrSubscript);
    *out = psa;
    return S_OK;
}

// The value of a number argument kept in its own type where the function
// does (Abs, Int, Fix, Round): Empty and Boolean become Integer, strings Double.
HRESULT NumberArg(const Call& c, int i, ScriptValue* out)
{
    // The value is first read into a local, so the conversions below do not touch the caller's
    // variable.
    TRY(ScriptValueOf(c.args[i], out));
    switch (out->vt) {
    case VT_EMPTY:
    case VT_BOOL:
        return VariantChangeTypeEx(out, out, c.Locale(), 0, VT_I2);
    case VT_BSTR:
        return VariantChangeTypeEx(out, out, c.Locale(), 0, VT_R8);
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return S_OK;
    // These types fit into a Long without loss.
    case VT_I1:
    case VT_UI2:
    case VT_INT:
        return VariantChangeTypeEx(out, out, c.Locale(), 0, VT_I4);
    // An unsigned 32-bit value can be above the largest Long, so it becomes a Double, which holds
    // it exactly.
    case VT_UI4:
    case VT_UINT:
        return VariantChangeTypeEx(out, out, c.Locale(), 0, VT_R8);
    default:
        return Fail(kScriptErrTypeMismatch);
    }
}

// Applies a rounding to a real kept in its type; whole types pass as they are.
template <class F>
HRESULT RoundReal(Call& c, ScriptValue& v, F round)
{
    // Integer and Long fall to the default case and are copied unchanged. A Date is rounded as a
    // linear count, so that days before day 0 round in the same direction as later ones.
    switch (v.vt) {
    case VT_R4: v.fltVal = static_cast<float>(round(static_cast<double>(v.fltVal))); break;
    case VT_R8: v.dblVal = round(v.dblVal); break;
    case VT_DATE: v.date = ScriptDateFromLinear(round(ScriptDateToLinear(v.date))); break;
    case VT_CY: {
        // Currency is stored as a scaled integer, so it is brought to units, rounded and scaled
        // back: -1.5 is -15000, floors to -2 and becomes -20000. The cast drops decimals, so the
        // rounding passed in must give a whole number.
        const double r = round(static_cast<double>(v.cyVal.int64) / CY_SCALE);
        v.cyVal.int64 = static_cast<std::int64_t>(r) * CY_SCALE;
        break;
    }
    default: break;
    }
    return c.Copy(v);
}

// Shared by functions that take any number and need no check of their domain. Log and Sqr test
// their argument first and so do not come through here.
HRESULT Math(Call& c, double (*fn)(double))
{
    double x = 0;
    TRY(c.Double(0, &x));
    return c.SetDouble(fn(x));
}

// The conversion goes into a local value, so a failure leaves the result as it was.
HRESULT ChangeTo(Call& c, VARTYPE vt)
{
    ScriptValue v;
    TRY(c.Convert(0, vt, &v));
    return c.Copy(v);
}

// FormatNumber's tristate arguments: -1 true, 0 false, -2 the default.
HRESULT Tristate(const Call& c, int i, bool fallback, bool* out)
{
    LONG v = -2;
    TRY(c.Long(i, -2, &v));
    if (v == -2) {
        *out = fallback;
        return S_OK;
    }
    if (v != -1 && v != 0)
        return Fail(kScriptErrInvalidCall);
    *out = v == -1;
    return S_OK;
}

// Reads the value and the four optional arguments that FormatNumber, FormatCurrency and
// FormatPercent share. They differ in the default for brackets around negative numbers, which the
// caller supplies.
HRESULT FormatArgs(const Call& c, double* value, int* digits, bool* leading, bool* parens, bool* groups, bool parensDefault)
{
    TRY(c.Double(0, value));
    LONG d = -1;
    TRY(c.Long(1, -1, &d));
    // -1 or a missing argument means two decimals; an explicit count may be 0 to 255.
    if (d < -1 || d > 255)
        return Fail(kScriptErrInvalidCall);
    *digits = d == -1 ? 2 : static_cast<int>(d);
    TRY(Tristate(c, 2, true, leading));
    TRY(Tristate(c, 3, parensDefault, parens));
    TRY(Tristate(c, 4, true, groups));
    return S_OK;
}

// ---------------------------------------------------------------------------
// The functions, in table order

HRESULT Abs(Call& c)
{
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    ScriptValue v;
    TRY(NumberArg(c, 0, &v));
    ScriptValue zero(static_cast<LONG>(0));
    int cmp = 0;
    // ScriptCompare works on the value in its own type, so Abs needs no case for each type and can
    // keep it.
    TRY(ScriptCompare(v, zero, kScriptBinaryCompare, 0, &cmp));
    if (cmp < 0)
        return ScriptNegate(v, c.result);
    return c.Copy(v);
}

HRESULT Array(Call& c)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(c.count));
    if (!psa)
        return Fail(kScriptErrOutOfMemory);
    // VariantCopyInd follows references, so the elements are copies and later changes to the
    // caller's variables do not show in the array.
    for (int i = 0; i < c.count; ++i)
        VariantCopyInd(&psa->data[static_cast<size_t>(i)], &c.args[i]);
    VARIANT v;
    v.vt = VT_ARRAY | VT_VARIANT;
    v.parray = psa;
    c.Set(v);
    return S_OK;
}

HRESULT Asc(Call& c)
{
    CString s;
    TRY(c.String(0, &s));
    if (s.IsEmpty())
        return Fail(kScriptErrInvalidCall);
    // char may be signed; without the cast a byte above 127 would come out negative, -23 instead
    // of 233.
    c.SetShort(static_cast<unsigned char>(s[0]));
    return S_OK;
}

// The Unicode code of the first character (texts are Windows-1252), as an
// Integer: codes above 32767 are negative.
HRESULT AscW(Call& c)
{
    CString s;
    TRY(c.String(0, &s));
    if (s.IsEmpty())
        return Fail(kScriptErrInvalidCall);
    // Maps the byte to its Unicode code first: byte 128, the euro sign, answers 8364, where Asc
    // answers 128.
    c.SetShort(static_cast<SHORT>(static_cast<std::uint16_t>(AnsiToCodePoint(static_cast<unsigned char>(s[0])))));
    return S_OK;
}

HRESULT Atn(Call& c) { return Math(c, [](double x) { return std::atan(x); }); }
HRESULT CBool(Call& c) { return ChangeTo(c, VT_BOOL); }
HRESULT CByte(Call& c)
{
    // True is all bits set: 255 as a Byte, not an overflow.
    if (const VARIANT& v = c.Arg(0); v.vt == VT_BOOL) {
        VARIANT b;
        b.vt = VT_UI1;
        b.bVal = v.boolVal ? 255 : 0;
        c.Set(b);
        return S_OK;
    }
    return ChangeTo(c, VT_UI1);
}
HRESULT CCur(Call& c) { return ChangeTo(c, VT_CY); }
HRESULT CDate(Call& c) { return ChangeTo(c, VT_DATE); }
HRESULT CDbl(Call& c) { return ChangeTo(c, VT_R8); }

HRESULT Chr(Call& c)
{
    LONG n = 0;
    TRY(c.Long(0, &n));
    if (n < 0 || n > 255)
        return Fail(kScriptErrInvalidCall);
    // Uses the constructor with a character and a count, so Chr(0) is a text of one zero character
    // and not an empty one.
    return c.SetString(CString(static_cast<char>(n), 1));
}

// The character of a Unicode code (-32768 to 65535); one Windows-1252 has not is "?".
HRESULT ChrW(Call& c)
{
    LONG n = 0;
    TRY(c.Long(0, &n));
    if (n < -32768 || n > 65535)
        return Fail(kScriptErrInvalidCall);
    // The cast maps negative codes to the upper half of the 16-bit range, so -1 means 65535. That
    // matches the signed answers of AscW.
    const char32_t code = static_cast<std::uint16_t>(n);
    return c.SetString(CString(CodePointToAnsi(code), 1));
}

HRESULT CInt(Call& c) { return ChangeTo(c, VT_I2); }
HRESULT CLng(Call& c) { return ChangeTo(c, VT_I4); }
HRESULT Cos(Call& c) { return Math(c, [](double x) { return std::cos(x); }); }
// Scripts create no outside objects.
HRESULT NoObjects(Call&) { return Fail(kScriptErrCannotCreateObject); }
HRESULT CSng(Call& c) { return ChangeTo(c, VT_R4); }
HRESULT CStr(Call& c) { return ChangeTo(c, VT_BSTR); }

HRESULT DateNow(Call& c) { return c.SetDate(std::floor(ScriptDateToLinear(c.host.Now()))); }

// Adds a number of intervals to a date. The interval is checked first, so an unknown one is an
// error even if another argument is Null.
HRESULT DateAdd(Call& c)
{
    Interval interval;
    TRY(IntervalArg(c, 0, &interval));
    if (c.IsNull(1) || c.IsNull(2)) {
        c.SetNull();
        return S_OK;
    }
    double number = 0, linear = 0;
    TRY(c.Double(1, &number));
    TRY(c.Date(2, &linear));
    // A fractional count is rounded, with halves going to the even number: 2.5 adds 2, 3.5 adds 4.
    const double k = ScriptRoundEven(number);
    // Keeps the month arithmetic below well inside the range of int.
    if (std::fabs(k) > 1e9)
        return Fail(kScriptErrInvalidCall);
    switch (interval) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
        ScriptDateParts p;
        if (!SplitLinear(linear, &p))
            return Fail(kScriptErrInvalidCall);
        const double months = interval == Interval::Year ? k * 12 : (interval == Interval::Quarter ? k * 3 : k);
        // Counts months from year 0 so that one floor handles carry both ways. January 2024 plus
        // one is 24289, giving year 2024 and month 2; minus one is 24287, giving 2023 and month
        // 12.
        const double total = static_cast<double>(p.year) * 12 + (p.month - 1) + months;
        const int year = static_cast<int>(std::floor(total / 12));
        const int month = static_cast<int>(total - year * 12.0) + 1;
        if (year < 100 || year > 9999)
            return Fail(kScriptErrInvalidCall);
        // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
        // February. The time of day is kept apart and added back.
        const int day = std::min(p.day, DaysInMonth(year, month));
        const double time = linear - std::floor(linear);
        return c.SetDate(DayNumber(year, month, day) + time);
    }
    case Interval::DayOfYear:
    case Interval::Day:
    // The three are the same here: "w" adds calendar days and does not skip weekends.
    case Interval::Weekday: return c.SetDate(linear + k);
    case Interval::Week: return c.SetDate(linear + 7 * k);
    // Hours, minutes and seconds are added to a whole number of seconds, so repeated small steps
    // do not pile up rounding errors in the day fraction.
    case Interval::Hour: return c.SetDate((static_cast<double>(Seconds(linear)) + k * 3600) / 86400.0);
    case Interval::Minute: return c.SetDate((static_cast<double>(Seconds(linear)) + k * 60) / 86400.0);
    case Interval::Second: return c.SetDate((static_cast<double>(Seconds(linear)) + k) / 86400.0);
    }
    return E_UNEXPECTED;
}

// Counts the interval boundaries between two dates, not the time elapsed: 31 December 2023 to 1
// January 2024 is one year, one quarter, one month and one day. The answer is negative when the
// second date is earlier.
HRESULT DateDiff(Call& c)
{
    Interval interval;
    TRY(IntervalArg(c, 0, &interval));
    if (c.IsNull(1) || c.IsNull(2)) {
        c.SetNull();
        return S_OK;
    }
    double a = 0, b = 0;
    int fdow = 1, fwoy = 1;
    TRY(c.Date(1, &a));
    TRY(c.Date(2, &b));
    TRY(FirstDayArg(c, 3, &fdow));
    TRY(FirstWeekArg(c, 4, &fwoy));
    ScriptDateParts p, q;
    if (!SplitLinear(a, &p) || !SplitLinear(b, &q))
        return Fail(kScriptErrInvalidCall);
    // The day numbers come from rounded seconds, so a time a hair below midnight counts on the day
    // it stands for. FloorDiv keeps this right for days before day 0.
    const std::int64_t da = FloorDiv(Seconds(a), 86400), db = FloorDiv(Seconds(b), 86400);
    std::int64_t r = 0;
    switch (interval) {
    case Interval::Year: r = q.year - p.year; break;
    case Interval::Quarter: r = (q.year * 4 + (q.month - 1) / 3) - (p.year * 4 + (p.month - 1) / 3); break;
    case Interval::Month: r = (q.year * 12 + q.month) - (p.year * 12 + p.month); break;
    case Interval::DayOfYear:
    case Interval::Day: r = db - da; break;
    // Counts complete spans of seven days, whatever the weekday: 13 days give 1.
    case Interval::Weekday: r = (db - da) / 7; break;
    case Interval::Week: {
        // Moves both dates back to the first day of their week, so the difference is a multiple of
        // 7. Saturday to the next Sunday is one week with weeks from Sunday, although only a day
        // has passed.
        const std::int64_t wa = da - (RelativeWeekday(p.weekday, fdow) - 1);
        const std::int64_t wb = db - (RelativeWeekday(q.weekday, fdow) - 1);
        r = (wb - wa) / 7;
        break;
    }
    // Each side is cut to its full hour before subtracting, so 10:59 to 11:00 is one hour.
    case Interval::Hour: r = FloorDiv(Seconds(b), 3600) - FloorDiv(Seconds(a), 3600); break;
    case Interval::Minute: r = FloorDiv(Seconds(b), 60) - FloorDiv(Seconds(a), 60); break;
    case Interval::Second: r = Seconds(b) - Seconds(a); break;
    }
    // Seconds can pass the limit of a Long after about 68 years, so the range is tested before
    // SetLong narrows.
    if (r < INT32_MIN || r > INT32_MAX)
        return Fail(kScriptErrOverflow);
    c.SetLong(r);
    return S_OK;
}

HRESULT DatePart(Call& c)
{
    Interval interval;
    TRY(IntervalArg(c, 0, &interval));
    if (c.IsNull(1)) {
        c.SetNull();
        return S_OK;
    }
    double linear = 0;
    int fdow = 1, fwoy = 1;
    TRY(c.Date(1, &linear));
    TRY(FirstDayArg(c, 2, &fdow));
    TRY(FirstWeekArg(c, 3, &fwoy));
    ScriptDateParts p;
    if (!SplitLinear(linear, &p))
        return Fail(kScriptErrInvalidCall);
    int r = 0;
    switch (interval) {
    case Interval::Year: r = p.year; break;
    // Months 1 to 3 give 0 after the division, 4 to 6 give 1 and so on; May is 4 / 3 + 1 = 2.
    case Interval::Quarter: r = (p.month - 1) / 3 + 1; break;
    case Interval::Month: r = p.month; break;
    case Interval::DayOfYear: r = p.dayOfYear; break;
    case Interval::Day: r = p.day; break;
    case Interval::Weekday: r = RelativeWeekday(p.weekday, fdow); break;
    // The time of day is removed first, because WeekOfYear compares and counts whole days.
    case Interval::Week: r = WeekOfYear(std::floor(linear), p.year, fdow, fwoy); break;
    case Interval::Hour: r = p.hour; break;
    case Interval::Minute: r = p.minute; break;
    case Interval::Second: r = p.second; break;
    }
    c.SetShort(r);
    return S_OK;
}

HRESULT DateSerial(Call& c)
{
    LONG y = 0, m = 0, d = 0;
    TRY(c.Long(0, &y));
    TRY(c.Long(1, &m));
    TRY(c.Long(2, &d));
    // Two-digit years are placed in a century: 0 to 29 become 2000 to 2029, 30 to 99 become 1930
    // to 1999. Other years stay as given.
    if (y >= 0 && y <= 99)
        y += y < 30 ? 2000 : 1900;
    double day = 0;
    if (!ScriptMakeDate(y, m, d, &day))
        return Fail(kScriptErrInvalidCall);
    return c.SetDate(day);
}

HRESULT DateValue(Call& c)
{
    double linear = 0;
    TRY(c.Date(0, &linear));
    return c.SetDate(std::floor(linear));
}

// Day, Month, Year, Hour, Minute, Second, one part of a date.
HRESULT DatePiece(Call& c, int ScriptDateParts::*piece)
{
    // Null answers Null. The callers differ only in the member pointer that picks the part.
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    double linear = 0;
    TRY(c.Date(0, &linear));
    ScriptDateParts p;
    if (!SplitLinear(linear, &p))
        return Fail(kScriptErrInvalidCall);
    c.SetShort(p.*piece);
    return S_OK;
}

HRESULT Day(Call& c) { return DatePiece(c, &ScriptDateParts::day); }

HRESULT Eval(Call& c)
{
    CString text;
    TRY(c.String(0, &text));
    ScriptValue value;
    // The host evaluates into a local value, so an error in the evaluated text leaves the result
    // untouched and goes up as it is.
    TRY(c.host.Eval(text, &value));
    return c.Copy(value);
}

HRESULT Exp(Call& c) { return Math(c, [](double x) { return std::exp(x); }); }

HRESULT GetRef(Call& c)
{
    CString name;
    TRY(c.String(0, &name));
    ScriptValue value;
    TRY(c.host.GetRef(name, &value));
    return c.Copy(value);
}

HRESULT Filter(Call& c)
{
    const SAFEARRAY* psa = nullptr;
    TRY(VectorArg(c, 0, &psa));
    CString value;
    bool include = true;
    int mode = 0;
    TRY(c.String(1, &value));
    TRY(c.Bool(2, true, &include));
    TRY(c.Compare(3, &mode));
    std::vector<CString> kept;
    if (psa)
        for (const VARIANT& e : psa->data) {
            ScriptValue s;
            TRY(VariantChangeTypeEx(&s, &e, c.Locale(), 0, VT_BSTR));
            // An empty search text is found in any element, so it keeps the whole list when
            // including and nothing when excluding.
            const bool found = FindText(VariantString(s), value, 1, mode) > 0;
            if (found == include)
                kept.push_back(VariantString(s));
        }
    return MakeArray(c, kept);
}

HRESULT Fix(Call& c)
{
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    ScriptValue v;
    TRY(NumberArg(c, 0, &v));
    // Cuts toward zero, where Int goes down: Fix(-1.5) is -1, Int(-1.5) is -2.
    return RoundReal(c, v, [](double x) { return std::trunc(x); });
}

HRESULT FormatCurrency(Call& c)
{
    double value = 0;
    int digits = 2;
    bool leading = true, parens = false, groups = true;
    // Brackets are the default for negative amounts, except in a French locale, which uses a
    // minus.
    TRY(FormatArgs(c, &value, &digits, &leading, &parens, &groups, !c.Locale().IsFrench()));
    // Formats without a sign, so that the minus or the brackets can go around the amount and the
    // symbol together.
    const CString magnitude = c.Locale().FormatFixed(std::fabs(value), digits, leading, false, groups);
    // Zero in the same format shows whether rounding left anything: -0.001 with two decimals looks
    // like zero, and so gets neither minus nor brackets.
    const CString zero = c.Locale().FormatFixed(0, digits, leading, false, groups);
    // French puts the symbol after the amount, with a no-break space between; otherwise it comes
    // directly before.
    CString text = c.Locale().IsFrench() ? magnitude + '\xA0' + c.Locale().CurrencySymbol() : c.Locale().CurrencySymbol() + magnitude;
    if (value < 0 && magnitude != zero)
        text = parens ? "(" + text + ")" : "-" + text;
    return c.SetString(text);
}

HRESULT FormatDateTime(Call& c)
{
    double linear = 0;
    LONG named = 0;
    TRY(c.Date(0, &linear));
    TRY(c.Long(1, 0, &named));
    if (named < 0 || named > 4)
        return Fail(kScriptErrInvalidCall);
    return c.SetString(c.Locale().FormatDate(ScriptDateFromLinear(linear), static_cast<int>(named)));
}

HRESULT FormatNumber(Call& c)
{
    double value = 0;
    int digits = 2;
    bool leading = true, parens = false, groups = true;
    TRY(FormatArgs(c, &value, &digits, &leading, &parens, &groups, false));
    return c.SetString(c.Locale().FormatFixed(value, digits, leading, parens, groups));
}

HRESULT FormatPercent(Call& c)
{
    double value = 0;
    int digits = 2;
    bool leading = true, parens = false, groups = true;
    TRY(FormatArgs(c, &value, &digits, &leading, &parens, &groups, false));
    const CString sign = c.Locale().IsFrench() ? CString("\xA0%", 2) : CString("%");
    CString text = c.Locale().FormatFixed(std::fabs(value * 100), digits, leading, false, groups) + sign;
    // Formatted again with its sign only to learn whether the locale's text has a minus; the sign
    // or brackets then go around the percent sign too.
    const CString signed_ = c.Locale().FormatFixed(value * 100, digits, leading, false, groups);
    if (signed_.GetLength() && signed_[0] == '-')
        text = parens ? "(" + text + ")" : "-" + text;
    return c.SetString(text);
}

HRESULT Hex(Call& c) { return Radix(c, 16); }
HRESULT Hour(Call& c) { return DatePiece(c, &ScriptDateParts::hour); }

HRESULT InputBox(Call& c)
{
    CString prompt, title, text;
    TRY(c.String(0, &prompt));
    if (c.Has(1))
        TRY(c.String(1, &title));
    if (c.Has(2))
        TRY(c.String(2, &text));
    const std::optional<CString> answer = c.host.InputBox(prompt, title, text);
    // No answer from the host becomes an empty text, so a script cannot tell it from an empty
    // entry.
    return c.SetString(answer ? *answer : CString());
}

HRESULT InStr(Call& c)
{
    int first = 0;
    LONG start = 1;
    // The optional start comes first in the list, so the argument count decides the layout: with
    // three or more, the texts are arguments 1 and 2, otherwise 0 and 1.
    if (c.count >= 3) {
        if (c.IsNull(0))
            return Fail(kScriptErrInvalidNull);
        TRY(c.Long(0, &start));
        first = 1;
    }
    if (start < 1)
        return Fail(kScriptErrInvalidCall);
    int mode = 0;
    // With two arguments this asks for index 2, which is past the count, and gets the default.
    // With a start the mode is at index 3.
    TRY(c.Compare(first + 2, &mode));
    if (c.IsNull(first) || c.IsNull(first + 1)) {
        c.SetNull();
        return S_OK;
    }
    CString text, what;
    TRY(c.String(first, &text));
    TRY(c.String(first + 1, &what));
    // Also covers an empty text, as start is at least 1.
    if (start > text.GetLength()) {
        c.SetLong(0);
        return S_OK;
    }
    // An empty search text is found where the search starts.
    c.SetLong(what.IsEmpty() ? start : FindText(text, what, start, mode));
    return S_OK;
}

HRESULT InStrRev(Call& c)
{
    LONG start = -1;
    int mode = 0;
    TRY(c.Long(2, -1, &start));
    TRY(c.Compare(3, &mode));
    if (start < 1 && start != -1)
        return Fail(kScriptErrInvalidCall);
    if (c.IsNull(0) || c.IsNull(1)) {
        c.SetNull();
        return S_OK;
    }
    CString text, what;
    TRY(c.String(0, &text));
    TRY(c.String(1, &what));
    const int n = text.GetLength(), m = what.GetLength();
    // -1, the default, means the end of the text.
    if (start == -1)
        start = n;
    if (start > n) {
        c.SetLong(0);
        return S_OK;
    }
    if (m == 0) {
        c.SetLong(start);
        return S_OK;
    }
    // A match must end at or before start, so the first candidate begins m characters back. In
    // "banana", "an" from 5 is found at 4, but from 4 at 2, because the later match would end at
    // 5.
    for (int p = start - m; p >= 0; --p)
        if (FoldedCompare(text.GetString() + p, what.GetString(), m, mode) == 0) {
            c.SetLong(p + 1);
            return S_OK;
        }
    c.SetLong(0);
    return S_OK;
}

HRESULT Int(Call& c)
{
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    ScriptValue v;
    TRY(NumberArg(c, 0, &v));
    return RoundReal(c, v, [](double x) { return std::floor(x); });
}

HRESULT IsArray(Call& c) { c.SetBool((c.Arg(0).vt & VT_ARRAY) != 0); return S_OK; }
HRESULT IsDate(Call& c) { c.SetBool(ScriptIsDate(c.Arg(0))); return S_OK; }
HRESULT IsEmpty(Call& c) { c.SetBool(c.Arg(0).vt == VT_EMPTY); return S_OK; }
HRESULT IsNull(Call& c) { c.SetBool(c.Arg(0).vt == VT_NULL); return S_OK; }
HRESULT IsNumeric(Call& c) { c.SetBool(ScriptIsNumeric(c.Arg(0))); return S_OK; }

HRESULT IsObject(Call& c)
{
    // The reference flag is masked so that an object held by reference counts too. The pointer is
    // not looked at, so Nothing is also an object.
    const VARTYPE t = static_cast<VARTYPE>(c.Arg(0).vt & ~VT_BYREF);
    c.SetBool(t == VT_DISPATCH || t == VT_UNKNOWN);
    return S_OK;
}

HRESULT Join(Call& c)
{
    const SAFEARRAY* psa = nullptr;
    // The result is kept instead of passed on with TRY, because one of the errors has to be
    // changed before it goes out.
    const HRESULT vector = VectorArg(c, 0, &psa);
    if (vector == Fail(kScriptErrSubscript))
        return Fail(kScriptErrInvalidCall); // more dimensions than one
    TRY(vector);
    CString separator(" ");
    if (c.Has(1))
        TRY(c.String(1, &separator));
    CString text;
    if (psa)
        for (size_t i = 0; i < psa->data.size(); ++i) {
            // A Null element is not text.
            if (VariantDeref(psa->data[i]).vt == VT_NULL)
                return Fail(kScriptErrTypeMismatch);
            ScriptValue s;
            TRY(VariantChangeTypeEx(&s, &psa->data[i], c.Locale(), 0, VT_BSTR));
            CString item = VariantString(s);
            if (i)
                text += separator;
            text += item;
            // Tested on each round, so an overlong result stops early and not after the whole text
            // has been built.
            if (text.GetLength() > kScriptMaxStringLength)
                return Fail(kScriptErrOutOfMemory);
        }
    return c.SetString(text);
}

HRESULT Bound(Call& c, bool upper)
{
    const VARIANT& v = c.Arg(0);
    if (!(v.vt & VT_ARRAY))
        return Fail(kScriptErrTypeMismatch);
    const SAFEARRAY* psa = (v.vt & VT_BYREF) ? *v.pparray : v.parray;
    LONG dim = 1;
    TRY(c.Long(1, 1, &dim));
    // Dimensions count from 1 and default to the first. Unlike VectorArg this takes arrays of
    // several dimensions, but one without storage is a subscript error here.
    if (!psa || dim < 1 || dim > static_cast<LONG>(psa->cDims()))
        return Fail(kScriptErrSubscript);
    LONG bound = 0;
    if (upper)
        SafeArrayGetUBound(psa, static_cast<UINT>(dim), &bound);
    else
        SafeArrayGetLBound(psa, static_cast<UINT>(dim), &bound);
    c.SetLong(bound);
    return S_OK;
}

HRESULT LBound(Call& c) { return Bound(c, false); }

// LCase, UCase, LTrim, RTrim, Trim: Null passes through.
template <class F>
HRESULT TextOp(Call& c, F op)
{
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    CString s;
    TRY(c.String(0, &s));
    op(s);
    return c.SetString(s);
}

HRESULT LCase(Call& c) { return TextOp(c, [](CString& s) { s.MakeLower(); }); }

// Left and Right: the first or the last n characters.
HRESULT Ends(Call& c, bool left)
{
    LONG n = 0;
    // A Null length is an error while a Null text answers Null. The length is checked first, so a
    // bad length is reported even with a Null text.
    if (c.IsNull(1))
        return Fail(kScriptErrInvalidNull);
    TRY(c.Long(1, &n));
    if (n < 0)
        return Fail(kScriptErrInvalidCall);
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    CString s;
    TRY(c.String(0, &s));
    return c.SetString(left ? s.Left(n) : s.Right(n));
}

HRESULT Left(Call& c) { return Ends(c, true); }

HRESULT Len(Call& c)
{
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    if (const VARIANT& text = c.Arg(0); text.vt == VT_BSTR) { // measured where it is
        c.SetLong(VariantString(text).GetLength());
        return S_OK;
    }
    CString s;
    TRY(c.String(0, &s));
    c.SetLong(s.GetLength());
    return S_OK;
}

HRESULT Log(Call& c)
{
    double x = 0;
    TRY(c.Double(0, &x));
    // Refused here, since the logarithm of zero or a negative number would otherwise reach
    // SetDouble as infinity or NaN and be reported as an overflow.
    if (x <= 0)
        return Fail(kScriptErrInvalidCall);
    return c.SetDouble(std::log(x));
}

// Strips spaces only; tabs and line breaks stay. RTrim and Trim do the same at their ends.
HRESULT LTrim(Call& c) { return TextOp(c, [](CString& s) { s.TrimLeft(' '); }); }

HRESULT Mid(Call& c)
{
    // A length of -1 stands for "to the end". A script cannot pass it, because negative lengths
    // are refused below.
    LONG start = 1, length = -1;
    if (c.IsNull(1))
        return Fail(kScriptErrInvalidNull);
    TRY(c.Long(1, &start));
    if (c.Has(2)) {
        if (c.IsNull(2))
            return Fail(kScriptErrInvalidNull);
        TRY(c.Long(2, &length));
        if (length < 0)
            return Fail(kScriptErrInvalidCall);
    }
    if (start < 1)
        return Fail(kScriptErrInvalidCall);
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    CString s;
    TRY(c.String(0, &s));
    // A start past the end gives an empty text, not an error.
    if (start > s.GetLength())
        return c.SetString(CString());
    // The length is capped at that of the text, so a huge one does not take part in the position
    // arithmetic.
    return c.SetString(length < 0 ? s.Mid(start - 1) : s.Mid(start - 1, std::min<LONG>(length, s.GetLength())));
}

HRESULT Minute(Call& c) { return DatePiece(c, &ScriptDateParts::minute); }
HRESULT Month(Call& c) { return DatePiece(c, &ScriptDateParts::month); }

HRESULT MonthName(Call& c)
{
    LONG m = 0;
    bool abbreviate = false;
    TRY(c.Long(0, &m));
    TRY(c.Bool(1, false, &abbreviate));
    if (m < 1 || m > 12)
        return Fail(kScriptErrInvalidCall);
    return c.SetString(c.Locale().MonthName(m, abbreviate));
}

HRESULT MsgBox(Call& c)
{
    CString prompt, title;
    LONG buttons = 0;
    TRY(c.String(0, &prompt));
    TRY(c.Long(1, 0, &buttons));
    if (c.Has(2))
        TRY(c.String(2, &title));
    c.SetShort(c.host.MessageBox(prompt, buttons, title));
    return S_OK;
}

HRESULT Now(Call& c) { return c.SetDate(ScriptDateToLinear(c.host.Now())); }
HRESULT Oct(Call& c) { return Radix(c, 8); }

HRESULT Replace(Call& c)
{
    for (int i = 0; i < std::min(c.count, 3); ++i)
        if (c.IsNull(i))
            return Fail(kScriptErrInvalidNull);
    CString text, find, with;
    LONG start = 1, limit = -1;
    int mode = 0;
    TRY(c.String(0, &text));
    TRY(c.String(1, &find));
    TRY(c.String(2, &with));
    TRY(c.Long(3, 1, &start));
    TRY(c.Long(4, -1, &limit));
    TRY(c.Compare(5, &mode));
    if (start < 1 || limit < -1)
        return Fail(kScriptErrInvalidCall);
    if (start > text.GetLength())
        return c.SetString(CString());
    // The result starts where the search starts, as the language has it.
    const CString rest = text.Mid(start - 1);
    // The loop below relies on this: an empty search text would match at each step without moving
    // forward.
    if (find.IsEmpty() || limit == 0)
        return c.SetString(rest);
    std::string out;
    const int n = rest.GetLength(), m = find.GetLength();
    int done = 0;
    int p = 0;
    // Goes through the text once. Matches do not overlap and the inserted text is not searched
    // again: "aaa" with "aa" replaced by "b" gives "ba". After `limit` replacements the remaining
    // characters are just copied.
    while (p < n) {
        if ((limit < 0 || done < limit) && p + m <= n && FoldedCompare(rest.GetString() + p, find.GetString(), m, mode) == 0) {
            out += with.Bytes();
            p += m;
            ++done;
        } else {
            out += rest.GetString()[p++];
        }
        // Tested at each step because a long replacement can make the output far larger than the
        // input.
        if (out.size() > static_cast<size_t>(kScriptMaxStringLength))
            return Fail(kScriptErrOutOfMemory);
    }
    return c.SetString(CString::FromAnsi(out));
}

HRESULT Right(Call& c) { return Ends(c, false); }

// Advances the random sequence of the host for a missing or positive argument; a negative one or
// zero changes what happens.
HRESULT Rnd(Call& c)
{
    ScriptRandom& random = c.host.Random();
    float r = 0;
    if (!c.Has(0)) {
        r = random.Next();
    } else {
        double x = 0;
        TRY(c.Double(0, &x));
        if (x < 0) {
            // A negative argument sets the seed from its own bits before drawing, so the same
            // argument gives the same number each time.
            random.Reseed(static_cast<float>(x));
            r = random.Next();
        } else if (x == 0) {
            // Zero repeats the last number without advancing, by scaling the current seed the way
            // Next does.
            r = static_cast<float>(random.Seed()) / 16777216.0f;
        } else {
            r = random.Next();
        }
    }
    VARIANT v;
    v.vt = VT_R4;
    v.fltVal = r;
    c.Set(v);
    return S_OK;
}

HRESULT Rgb(Call& c)
{
    LONG part[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        TRY(c.Long(i, &part[i]));
        // Negative parts are an error, but parts above 255 are lowered to 255.
        if (part[i] < 0)
            return Fail(kScriptErrInvalidCall);
        part[i] = std::min<LONG>(part[i], 255);
    }
    // Red is the lowest byte, then green, then blue: RGB(255, 128, 0) is 255 + 32768 = 33023.
    c.SetLong(part[0] + part[1] * 256 + part[2] * 65536);
    return S_OK;
}

HRESULT Round(Call& c)
{
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    if (c.Arg(0).vt == VT_BOOL)
        return c.Copy(c.Arg(0)); // a Boolean stays one
    LONG digits = 0;
    TRY(c.Long(1, 0, &digits));
    if (digits < 0)
        return Fail(kScriptErrInvalidCall);
    ScriptValue v;
    TRY(NumberArg(c, 0, &v));
    if (v.vt == VT_CY) {
        // Exact on the scaled value: four decimals at most.
        if (digits < 4) {
            // unit is the size of the last decimal to keep in the stored scale. With two digits it
            // is 100: 1.2350 is stored as 12350, 123.5 rounds to the even 124, and 12400 is 1.24.
            std::int64_t unit = 1;
            for (int i = digits; i < 4; ++i)
                unit *= 10;
            const double q = ScriptRoundEven(static_cast<double>(v.cyVal.int64) / static_cast<double>(unit));
            v.cyVal.int64 = static_cast<std::int64_t>(q) * unit;
        }
        return c.Copy(v);
    }
    // 10^22 is the largest power of ten that a double holds exactly, so more digits are treated as
    // 22.
    const double scale = std::pow(10.0, std::min<LONG>(digits, 22));
    return RoundReal(c, v, [scale](double x) {
        const double r = ScriptRoundEven(x * scale) / scale;
        // Scaling a very large number can overflow to infinity. Such a number has no decimals to
        // round, so it is answered as it is.
        return std::isfinite(r) ? r : x;
    });
}

HRESULT RTrim(Call& c) { return TextOp(c, [](CString& s) { s.TrimRight(' '); }); }
HRESULT ScriptEngine(Call& c) { return c.SetString("VBScript"); }
HRESULT ScriptEngineBuildVersion(Call& c) { c.SetLong(kScriptEngineBuildVersion); return S_OK; }
HRESULT ScriptEngineMajorVersion(Call& c) { c.SetLong(kScriptEngineMajorVersion); return S_OK; }
HRESULT ScriptEngineMinorVersion(Call& c) { c.SetLong(kScriptEngineMinorVersion); return S_OK; }
HRESULT Second(Call& c) { return DatePiece(c, &ScriptDateParts::second); }

HRESULT Sgn(Call& c)
{
    double x = 0;
    TRY(c.Double(0, &x));
    c.SetShort(x < 0 ? -1 : (x > 0 ? 1 : 0));
    return S_OK;
}

HRESULT Sin(Call& c) { return Math(c, [](double x) { return std::sin(x); }); }

HRESULT Space(Call& c)
{
    LONG n = 0;
    TRY(c.Long(0, &n));
    if (n < 0)
        return Fail(kScriptErrInvalidCall);
    // Checked before the text is built, so an excessive length does not allocate anything.
    if (n > kScriptMaxStringLength)
        return Fail(kScriptErrOutOfMemory);
    return c.SetString(CString(' ', n));
}

HRESULT Split(Call& c)
{
    CString text, separator(" ");
    LONG limit = -1;
    int mode = 0;
    TRY(c.String(0, &text));
    if (c.Has(1))
        TRY(c.String(1, &separator));
    TRY(c.Long(2, -1, &limit));
    TRY(c.Compare(3, &mode));
    if (limit < -1)
        return Fail(kScriptErrInvalidCall);
    std::vector<CString> parts;
    // An empty text or a limit of 0 gives an array without elements, so its UBound is -1.
    if (!text.IsEmpty() && limit != 0) {
        if (separator.IsEmpty()) {
            parts.push_back(text);
        } else {
            int from = 1;
            // Stops one piece short of the limit, as the last piece takes all that is left: "a b
            // c" with a limit of 2 gives "a" and "b c". Without a limit it runs until no separator
            // is found.
            while (limit < 0 || static_cast<LONG>(parts.size()) < limit - 1) {
                const int at = FindText(text, separator, from, mode);
                if (at == 0)
                    break;
                parts.push_back(text.Mid(from - 1, at - from));
                // After a separator at the very end this is one past the text. FindText then finds
                // nothing and the last piece is empty, so "a " gives "a" and "".
                from = at + separator.GetLength();
                if (parts.size() >= SAFEARRAY_MAX_ELEMENTS)
                    return Fail(kScriptErrOutOfMemory);
            }
            parts.push_back(text.Mid(from - 1));
        }
    }
    return MakeArray(c, parts);
}

HRESULT Sqr(Call& c)
{
    double x = 0;
    TRY(c.Double(0, &x));
    // Stops here so that a negative number is an invalid call; its NaN root would be reported as
    // an overflow.
    if (x < 0)
        return Fail(kScriptErrInvalidCall);
    return c.SetDouble(std::sqrt(x));
}

HRESULT StrComp(Call& c)
{
    int mode = 0;
    TRY(c.Compare(2, &mode));
    if (c.IsNull(0) || c.IsNull(1)) {
        c.SetNull();
        return S_OK;
    }
    CString a, b;
    TRY(c.String(0, &a));
    TRY(c.String(1, &b));
    const int r = mode == kScriptTextCompare ? a.CompareNoCase(b) : a.Compare(b);
    // The comparison may answer any number of the right sign; scripts get exactly -1, 0 or 1.
    c.SetShort(r < 0 ? -1 : (r > 0 ? 1 : 0));
    return S_OK;
}

HRESULT String(Call& c)
{
    LONG n = 0;
    if (c.IsNull(0) || c.IsNull(1)) {
        c.SetNull();
        return S_OK;
    }
    TRY(c.Long(0, &n));
    if (n < 0)
        return Fail(kScriptErrInvalidCall);
    if (n > kScriptMaxStringLength)
        return Fail(kScriptErrOutOfMemory);
    char ch = 0;
    // A text gives its first character, even if it looks like a number: "65" repeats "6", while
    // the number 65 repeats "A".
    if (c.Arg(1).vt == VT_BSTR) {
        const CString& s = VariantString(c.Arg(1));
        if (s.IsEmpty())
            return Fail(kScriptErrInvalidCall);
        ch = s[0];
    } else {
        LONG code = 0;
        TRY(c.Long(1, &code));
        // Brings any code into 0 to 255. The second step is needed because the C++ remainder keeps
        // the sign: -1 becomes 255, and 256 becomes 0.
        ch = static_cast<char>(((code % 256) + 256) % 256);
    }
    return c.SetString(CString(ch, n));
}

HRESULT StrReverse(Call& c)
{
    CString s;
    TRY(c.String(0, &s));
    s.MakeReverse();
    return c.SetString(s);
}

HRESULT Tan(Call& c) { return Math(c, [](double x) { return std::tan(x); }); }

HRESULT Time(Call& c)
{
    const double linear = ScriptDateToLinear(c.host.Now());
    // Only the fraction of the day is kept, so the date part is day 0.
    return c.SetDate(linear - std::floor(linear));
}

// Seconds since midnight, with their fractions.
HRESULT Timer(Call& c)
{
    VARIANT v;
    v.vt = VT_R4;
    // Single precision limits the fraction: above 65536 seconds, after about 18:12, neighbouring
    // values are 1/128 second apart.
    v.fltVal = static_cast<float>(c.host.Timer());
    c.Set(v);
    return S_OK;
}

HRESULT TimeSerial(Call& c)
{
    LONG h = 0, m = 0, s = 0;
    TRY(c.Long(0, &h));
    TRY(c.Long(1, &m));
    TRY(c.Long(2, &s));
    return c.SetDate(ScriptMakeTime(h, m, s));
}

HRESULT TimeValue(Call& c)
{
    double linear = 0;
    TRY(c.Date(0, &linear));
    // Subtracting the floor keeps the time positive before day 0 as well: -0.75 minus -1 is 0.25,
    // 06:00.
    return c.SetDate(linear - std::floor(linear));
}

HRESULT Trim(Call& c) { return TextOp(c, [](CString& s) { s.TrimLeft(' '); s.TrimRight(' '); }); }

HRESULT TypeName(Call& c) { return c.SetString(ScriptTypeName(c.Arg(0))); }
HRESULT UBound(Call& c) { return Bound(c, true); }
HRESULT UCase(Call& c) { return TextOp(c, [](CString& s) { s.MakeUpper(); }); }

HRESULT VarType(Call& c)
{
    const VARIANT& v = c.Arg(0);
    VARTYPE t = ScriptSubtype(v);
    // An object with a default member answers the type of its value.
    if (t == VT_DISPATCH && v.pdispVal) {
        ScriptValue value;
        // If the default value cannot be read, the error is dropped and the answer stays that of
        // an object.
        if (SUCCEEDED(ScriptValueOf(v, &value)))
            t = ScriptSubtype(value);
    }
    c.SetShort(t);
    return S_OK;
}

HRESULT Weekday(Call& c)
{
    int fdow = 1;
    // Checked before the date, so a bad first day is an error even for a Null date.
    TRY(FirstDayArg(c, 1, &fdow));
    if (c.IsNull(0)) {
        c.SetNull();
        return S_OK;
    }
    double linear = 0;
    TRY(c.Date(0, &linear));
    ScriptDateParts p;
    if (!SplitLinear(linear, &p))
        return Fail(kScriptErrInvalidCall);
    c.SetShort(RelativeWeekday(p.weekday, fdow));
    return S_OK;
}

HRESULT WeekdayName(Call& c)
{
    LONG w = 0;
    bool abbreviate = false;
    int fdow = 1;
    TRY(c.Long(0, &w));
    TRY(c.Bool(1, false, &abbreviate));
    TRY(FirstDayArg(c, 2, &fdow));
    if (w < 1 || w > 7)
        return Fail(kScriptErrInvalidCall);
    // w counts from the chosen first day and is turned back into a weekday from Sunday: with
    // Monday (2) first, 1 gives 2, Monday, and 7 gives 1, Sunday.
    return c.SetString(c.Locale().WeekdayName((w - 1 + fdow - 1) % 7 + 1, abbreviate));
}

HRESULT Year(Call& c) { return DatePiece(c, &ScriptDateParts::year); }

// One row of the table: the script's name for a function, the code behind it and how many
// arguments it takes.
struct BuiltinEntry {
    const char* name;
    BuiltinFn fn;
    // CallBuiltin makes sure that this many arguments are present, so the functions read them
    // without asking Has.
    int minArgs;
    int maxArgs; // -1: any
};

// In the order of ScriptBuiltins().
constexpr BuiltinEntry kBuiltins[] = {
    {"Abs", Abs, 1, 1},
    {"Array", Array, 0, -1},
    {"Asc", Asc, 1, 1},
    {"AscW", AscW, 1, 1},
    {"Atn", Atn, 1, 1},
    {"CBool", CBool, 1, 1},
    {"CByte", CByte, 1, 1},
    {"CCur", CCur, 1, 1},
    {"CDate", CDate, 1, 1},
    {"CDbl", CDbl, 1, 1},
    {"Chr", Chr, 1, 1},
    {"ChrW", ChrW, 1, 1},
    {"CInt", CInt, 1, 1},
    {"CLng", CLng, 1, 1},
    {"Cos", Cos, 1, 1},
    {"CreateObject", NoObjects, 1, 2},
    {"CSng", CSng, 1, 1},
    {"CStr", CStr, 1, 1},
    {"Date", DateNow, 0, 0},
    {"DateAdd", DateAdd, 3, 3},
    {"DateDiff", DateDiff, 3, 5},
    {"DatePart", DatePart, 2, 4},
    {"DateSerial", DateSerial, 3, 3},
    {"DateValue", DateValue, 1, 1},
    {"Day", Day, 1, 1},
    {"Eval", Eval, 1, 1},
    {"Exp", Exp, 1, 1},
    {"Filter", Filter, 2, 4},
    {"Fix", Fix, 1, 1},
    {"FormatCurrency", FormatCurrency, 1, 5},
    {"FormatDateTime", FormatDateTime, 1, 2},
    {"FormatNumber", FormatNumber, 1, 5},
    {"FormatPercent", FormatPercent, 1, 5},
    {"GetObject", NoObjects, 0, 2},
    {"GetRef", GetRef, 1, 1},
    {"Hex", Hex, 1, 1},
    {"Hour", Hour, 1, 1},
    {"InputBox", InputBox, 1, 7},
    {"InStr", InStr, 2, 4},
    {"InStrRev", InStrRev, 2, 4},
    {"Int", Int, 1, 1},
    {"IsArray", IsArray, 1, 1},
    {"IsDate", IsDate, 1, 1},
    {"IsEmpty", IsEmpty, 1, 1},
    {"IsNull", IsNull, 1, 1},
    {"IsNumeric", IsNumeric, 1, 1},
    {"IsObject", IsObject, 1, 1},
    {"Join", Join, 1, 2},
    {"LBound", LBound, 1, 2},
    {"LCase", LCase, 1, 1},
    {"Left", Left, 2, 2},
    {"Len", Len, 1, 1},
    {"LoadPicture", NoObjects, 1, 1},
    {"Log", Log, 1, 1},
    {"LTrim", LTrim, 1, 1},
    {"Mid", Mid, 2, 3},
    {"Minute", Minute, 1, 1},
    {"Month", Month, 1, 1},
    {"MonthName", MonthName, 1, 2},
    {"MsgBox", MsgBox, 1, 5},
    {"Now", Now, 0, 0},
    {"Oct", Oct, 1, 1},
    {"Replace", Replace, 3, 6},
    {"Right", Right, 2, 2},
    {"Rnd", Rnd, 0, 1},
    {"RGB", Rgb, 3, 3},
    {"Round", Round, 1, 2},
    {"RTrim", RTrim, 1, 1},
    {"ScriptEngine", ScriptEngine, 0, 0},
    {"ScriptEngineBuildVersion", ScriptEngineBuildVersion, 0, 0},
    {"ScriptEngineMajorVersion", ScriptEngineMajorVersion, 0, 0},
    {"ScriptEngineMinorVersion", ScriptEngineMinorVersion, 0, 0},
    {"Second", Second, 1, 1},
    {"Sgn", Sgn, 1, 1},
    {"Sin", Sin, 1, 1},
    {"Space", Space, 1, 1},
    {"Split", Split, 1, 4},
    {"Sqr", Sqr, 1, 1},
    {"StrComp", StrComp, 2, 3},
    {"String", String, 2, 2},
    {"StrReverse", StrReverse, 1, 1},
    {"Tan", Tan, 1, 1},
    {"Time", Time, 0, 0},
    {"Timer", Timer, 0, 0},
    {"TimeSerial", TimeSerial, 3, 3},
    {"TimeValue", TimeValue, 1, 1},
    {"Trim", Trim, 1, 1},
    {"TypeName", TypeName, 1, 1},
    {"UBound", UBound, 1, 2},
    {"UCase", UCase, 1, 1},
    {"VarType", VarType, 1, 1},
    {"Weekday", Weekday, 1, 2},
    {"WeekdayName", WeekdayName, 1, 3},
    {"Year", Year, 1, 1},
};
constexpr int kBuiltinCount = static_cast<int>(sizeof kBuiltins / sizeof kBuiltins[0]);
// The position in the table is the index that callers hold, so this stops the build when an entry
// is added or removed without changing the number here.
static_assert(kBuiltinCount == 94);

} // namespace

// Ignores case and searches the table in order. The index stays valid as long as the program runs,
// so a caller can look a name up once and keep it.
int FindBuiltin(const CString& name)
{
    for (int i = 0; i < kBuiltinCount; ++i)
        if (name.CompareNoCase(kBuiltins[i].name) == 0)
            return i;
    return -1;
}

// Leaves both outputs untouched for a bad index. A maxArgs of -1 means there is no upper limit.
bool GetBuiltinArity(int index, int* minArgs, int* maxArgs)
{
    if (index < 0 || index >= kBuiltinCount)
        return false;
    *minArgs = kBuiltins[index].minArgs;
    *maxArgs = kBuiltins[index].maxArgs;
    return true;
}

HRESULT CallBuiltin(int index, IBuiltinHost& host, const VARIANT* args, int count, VARIANT* result)
{
    if (index < 0 || index >= kBuiltinCount)
        return Fail(kScriptErrProcedureNotDefined);
    // args may be null only when count is 0; the result is required even from functions whose
    // answer is not wanted.
    if (!result || (count && !args) || count < 0)
        return E_POINTER;
    const BuiltinEntry& e = kBuiltins[index];
    if (count < e.minArgs || (e.maxArgs >= 0 && count > e.maxArgs))
        return Fail(kScriptErrWrongArgumentCount);
    // A required argument left out is no argument at all.
    for (int i = 0; i < e.minArgs; ++i) {
        const VARIANT& v = VariantDeref(args[i]);
        if (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND)
            return Fail(kScriptErrWrongArgumentCount);
    }
    // Lives for this one call, so the locale it remembers is asked for afresh by the next.
    Call call{args, count, host, result};
    return e.fn(call);
}

namespace {
// Short way for Len. False means "not handled": the caller must then use CallBuiltin, which also
// follows references and converts other types. The result is overwritten without being cleared, so
// it must not own anything.
bool QuickLen(const VARIANT& arg, VARIANT* result)
{
    if (arg.vt != VT_BSTR)
        return false;
    result->vt = VT_I4;
    // Writing 64 bits puts the length in the low half, where lVal lies on a little-endian machine,
    // and zeros in the high half.
    result->llVal = static_cast<std::uint32_t>(VariantString(arg).GetLength()); // the whole union at once
    return true;
}

// Short way for Chr under the same terms as QuickLen. A code outside 0 to 255 is declined, so that
// the full Chr reports the error.
bool QuickChr(const VARIANT& arg, VARIANT* result)
{
    if (arg.vt != VT_I2 && arg.vt != VT_I4)
        return false;
    LONG n = arg.vt == VT_I4 ? arg.lVal : arg.iVal;
    if (n < 0 || n > 255)
        return false;
    CString* text = SysAllocString(CString());
    *text = static_cast<char>(n);
    result->vt = VT_BSTR;
    result->bstrVal = text;
    return true;
}
} // namespace

ScriptQuickBuiltin QuickBuiltinOf(int index)
{
    if (index < 0 || index >= kBuiltinCount)
        return nullptr;
    // Goes by the function and not by a fixed index, so the table can change order. Null tells the
    // caller that there is no short way.
    const auto fn = kBuiltins[index].fn;
    return fn == Len ? QuickLen : fn == Chr ? QuickChr : nullptr;
}

// An unknown name arrives in the indexed call as -1 and comes back as an undefined procedure.
HRESULT CallBuiltin(const CString& name, IBuiltinHost& host, const VARIANT* args, int count, VARIANT* result)
{
    return CallBuiltin(FindBuiltin(name), host, args, count, result);
}

HRESULT ScriptRandomize(IBuiltinHost& host, const VARIANT* seed)
{
    double value = 0;
    // Without a seed, or with one left out, the clock decides; an explicit value must convert to a
    // Double or the call fails and the random state stays as it was.
    if (seed && !(VariantDeref(*seed).vt == VT_ERROR && VariantDeref(*seed).scode == DISP_E_PARAMNOTFOUND)) {
        ScriptValue v;
        HRESULT hr = VariantChangeTypeEx(&v, seed, host.Locale(), 0, VT_R8);
        if (FAILED(hr))
            return hr;
        value = v.dblVal;
    } else {
        value = host.Timer();
    }
    host.Random().Randomize(value);
    return S_OK;
}

CString ScriptTypeName(const VARIANT& value)
{
    const VARIANT& v = VariantDeref(value);
    // Tested first, because an array's type also carries the type of its elements and would not
    // match the cases below.
    if (v.vt & VT_ARRAY)
        return "Variant()";
    const VARTYPE t = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
    switch (t) {
    case VT_EMPTY: return "Empty";
    case VT_NULL: return "Null";
    case VT_I2: return "Integer";
    case VT_I4: return "Long";
    case VT_R4: return "Single";
    case VT_R8: return "Double";
    case VT_CY: return "Currency";
    case VT_DATE: return "Date";
    case VT_BSTR: return "String";
    case VT_DISPATCH: {
        // An object held by reference needs one more step to reach its pointer, and either pointer
        // may be null.
        IScriptObject* p = (v.vt & VT_BYREF) ? (v.ppdispVal ? *v.ppdispVal : nullptr) : v.pdispVal;
        // The object's own type name comes first if it offers one. A null pointer passes the cast
        // as null and so ends as "Nothing".
        if (const auto* named = dynamic_cast<const IScriptTypeName*>(p))
            return named->ScriptTypeName();
        return p ? "Object" : "Nothing";
    }
    case VT_ERROR: return "Error";
    case VT_BOOL: return "Boolean";
    case VT_VARIANT: return "Variant";
    case VT_UI1: return "Byte";
    default: return "Unknown";
    }
}
