/*
 * Checks the script language's built-in functions: the table that lists them, and their results
 * when called by name through CallBuiltin. Call runs one function against a TestHost and gives the
 * status and value to Show, which turns both into a single text such as "Long 3" or "#13";
 * RunTable does this for a table of rows under one language. The host supplies a fixed clock,
 * fixed dialog answers and a locale, so the expected texts can be written out in full. The
 * language is set in two places, the host's locale and the current one of ScriptLocale, and
 * RunTable sets both. Tests that share an array or a random sequence between calls keep their own
 * host and use Call directly.
 */
#include "platform/interpreter/Builtins.h"
#include "platform/interpreter/BuiltinTable.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ValueOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lang = ScriptLocale::Language;

// The cast picks the 16-bit constructor, which is what makes the value an Integer for the script.
// The width matters to the results: Hex of I2(-1) is FFFF, of I4(-1) FFFFFFFF.
ScriptValue I2(int v) { return ScriptValue(static_cast<SHORT>(v)); }
ScriptValue I4(LONG v) { return ScriptValue(v); }
ScriptValue R8(double v) { return ScriptValue(v); }
ScriptValue B(bool v) { return ScriptValue(v); }
ScriptValue S(const char* v) { return ScriptValue(v); }
ScriptValue Dt(double serial) { return ScriptValue::Date(serial); }
ScriptValue Nul() { return ScriptValue::Null(); }
// Marks an argument left out between two others, as in Split(text, , 2). An optional one then
// takes its default; a required one gives error 450, as the Mid row shows.
ScriptValue Miss() { return ScriptValue::Missing(); }

// 29/12/2026 17:30:41, a Tuesday.
constexpr double kNow = 46385.729641203704;

// Answers what a built-in asks of its surroundings with fixed values and records each dialog in
// shown. The random generator, reached as Random() in the last test, comes from the base class, so
// each host has a sequence of its own.
class TestHost : public IBuiltinHost {
public:
    explicit TestHost(Lang lang) : m_locale(lang) {}
    int MessageBox(const CString& prompt, int buttons, const CString& title) override
    {
        // The three parts are joined with bars so that one comparison also checks the defaults: a
        // MsgBox call with a prompt alone must record "Hi|0|".
        shown.push_back(prompt.ToUtf8() + "|" + std::to_string(buttons) + "|" + title.ToUtf8());
        return 6; // vbYes
    }
    std::optional<CString> InputBox(const CString& prompt, const CString&, const CString& defaultText) override
    {
        shown.push_back(prompt.ToUtf8());
        // Tested after the prompt is recorded, so a cancelled box still appears in shown.
        if (cancel)
            return std::nullopt;
        // The added mark proves that the default text reached the host and that the host's answer,
        // not the default itself, came back: "Bob" returns as "Bob!".
        return defaultText + "!";
    }
    HRESULT Eval(const CString& expression, VARIANT* result) override
    {
        // Knows a single expression. Anything else fails with a script error, which lets a test
        // see that the host's error number passes through the built-in unchanged.
        if (expression != "6*7")
            return ScriptErrorCode(1002);
        ScriptValue v(static_cast<LONG>(42));
        return VariantCopy(result, &v);
    }
    // The fraction of kNow times 86400 is 63041 seconds, that is 17 h (61200) + 30 min (1800) + 41
    // s, the values that the Hour, Minute and Second rows expect.
    DATE Now() override { return kNow; }
    // Differs from the time of day in kNow; the last test seeds a second host with this same
    // number to prove that Randomize without a seed reads it.
    double Timer() override { return 1234.5; }
    const ScriptLocale& Locale() override { return m_locale; }

    std::vector<std::string> shown;
    bool cancel = false;

private:
    ScriptLocale m_locale;
};

// "Type text" of a result, arrays as "Variant()[a,b]", "#n" for error n.
std::string Show(HRESULT hr, const VARIANT& v)
{
    // On failure the value is ignored and the error number alone is shown, so a row cannot pass
    // with the right value and a failed status.
    if (FAILED(hr))
        return "#" + std::to_string(ScriptErrorOfStatus(hr));
    const std::string type = ScriptTypeName(v).ToUtf8();
    if (v.vt & VT_ARRAY) {
        std::string items;
        // Start as the bounds of an empty array, so a bound that cannot be read shows as "0 To
        // -1".
        LONG lo = 0, hi = -1;
        SafeArrayGetLBound(v.parray, 1, &lo);
        SafeArrayGetUBound(v.parray, 1, &hi);
        bool first = true;
        // Walks the flat element storage, while the bounds shown are those of the first dimension,
        // so the text describes arrays of one dimension.
        for (const VARIANT& e : v.parray->data) {
            ScriptValue text;
            // The English locale is fixed here whatever language is under test. A date result
            // therefore reads "12/29/2026 5:30:41 PM" in the French table too; language
            // differences show only where the built-in itself made the string.
            VariantChangeTypeEx(&text, &e, ScriptLocale(Lang::English), 0, VT_BSTR);
            items += (first ? "" : ",") + VariantString(text).ToUtf8();
            first = false;
        }
        return type + "(" + std::to_string(lo) + " To " + std::to_string(hi) + ")[" + items + "]";
    }
    // Null and Empty are told apart by their type name alone. Converting Empty would add an empty
    // text, and Null has none.
    if (v.vt == VT_NULL || v.vt == VT_EMPTY)
        return type;
    ScriptValue text;
    // A value without a text form still yields something readable, because RunTable also shows the
    // arguments, and some of those are objects.
    if (FAILED(VariantChangeTypeEx(&text, &v, ScriptLocale(Lang::English), 0, VT_BSTR)))
        return type + " ?";
    return type + " " + VariantString(text).ToUtf8();
}

// Takes the arguments by value: CallBuiltin gets a writable pointer to this copy, so whatever it
// does to the elements, the caller's row or shared array is still the same for the next call.
std::string Call(TestHost& host, const char* name, std::vector<ScriptValue> args)
{
    ScriptValue r;
    const HRESULT hr = CallBuiltin(name, host, args.data(), static_cast<int>(args.size()), &r);
    return Show(hr, r);
}

// One row of a table: a function, its arguments, and the text that Show must give for the outcome.
struct Case {
    const char* name;
    std::vector<ScriptValue> args;
    const char* expected;
};

// Runs the rows under one language. The checks inside are EXPECT ones, so a wrong row does not
// hide those after it, and the reset at the end is still reached.
void RunTable(Lang lang, const std::vector<Case>& cases)
{
    ScriptLocale::SetCurrent(lang);
    for (const Case& c : cases) {
        // A new host for each row keeps rows independent of their order: no recorded prompt or
        // random state carries over.
        TestHost host(lang);
        std::string call = c.name;
        for (const ScriptValue& a : c.args)
            call += " " + Show(S_OK, a);
        EXPECT_EQ(Call(host, c.name, c.args), c.expected) << call;
    }
    // Without this the language of the table would stay current for whichever test runs next in
    // the process.
    ScriptLocale::SetCurrent(std::nullopt);
}

// FindBuiltin must return a name's own position in the table. Two entries with the same name would
// fail here, since one lookup result cannot equal both positions.
TEST(ScriptBuiltins, EveryTableNameHasItsImplementationInTableOrder)
{
    const auto table = ScriptBuiltins();
    // An ASSERT, so that a changed table size ends the test before the loop. Adding or removing a
    // built-in means changing this number.
    ASSERT_EQ(table.size(), 94u);
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(FindBuiltin(table[i].name), static_cast<int>(i)) << table[i].name;
    // Names are found whatever their case, as the language requires. A name that is not in the
    // table gives -1, which is not a valid position.
    EXPECT_EQ(FindBuiltin("mid"), FindBuiltin("Mid"));
    EXPECT_EQ(FindBuiltin("Execute"), -1);
}

TEST(ScriptBuiltins, ConversionsMathAndTypes)
{
    // RGB caps a part above 255 but refuses a negative one: 1 + 2*256 + 255*65536 = 16712193 for a
    // blue of 300. Null passes through Abs and Hex, yet is error 94 for CDbl. Too few arguments,
    // too many, or a missing required one are all error 450.
    RunTable(Lang::English, {
        {"TypeName", {I2(32767)}, "String Integer"},
        {"TypeName", {I4(32768)}, "String Long"},
        {"TypeName", {R8(2147483648.0)}, "String Double"},
        {"TypeName", {Nul()}, "String Null"},
        {"TypeName", {ScriptValue()}, "String Empty"},
        {"TypeName", {ScriptValue(static_cast<IScriptObject*>(nullptr))}, "String Nothing"},
        {"VarType", {S("x")}, "Integer 8"},
        {"VarType", {Dt(1)}, "Integer 7"},
        {"CInt", {R8(2.5)}, "Integer 2"},
        {"CInt", {R8(3.5)}, "Integer 4"},
        {"CInt", {R8(-3.5)}, "Integer -4"},
        {"CInt", {R8(32767.6)}, "#6"},
        {"CLng", {S("12.5")}, "Long 12"},
        {"CLng", {S("x")}, "#13"},
        {"CDbl", {Nul()}, "#94"},
        {"CStr", {B(true)}, "String True"},
        {"CBool", {I2(3)}, "Boolean True"},
        {"CByte", {I2(-1)}, "#6"},
        {"CCur", {R8(1.23456)}, "Currency 1.2346"},
        {"CSng", {R8(0.1)}, "Single 0.1"},
        {"CDate", {S("12/29/2026")}, "Date 12/29/2026"},
        {"Abs", {I2(-32768)}, "Long 32768"},
        {"Abs", {R8(-1.5)}, "Double 1.5"},
        {"Abs", {Nul()}, "Null"},
        {"Int", {R8(-2.5)}, "Double -3"},
        {"Fix", {R8(-2.5)}, "Double -2"},
        {"Int", {I2(7)}, "Integer 7"},
        {"Fix", {S("3.7")}, "Double 3"},
        {"Round", {R8(2.5)}, "Double 2"},
        {"Round", {R8(3.5)}, "Double 4"},
        {"Round", {R8(1.2345), I2(2)}, "Double 1.23"},
        {"Round", {R8(1), I2(-1)}, "#5"},
        {"Sgn", {R8(-0.1)}, "Integer -1"},
        {"Sgn", {I2(0)}, "Integer 0"},
        {"Sqr", {I2(16)}, "Double 4"},
        {"Sqr", {I2(-1)}, "#5"},
        {"Log", {I2(0)}, "#5"},
        {"Log", {R8(1)}, "Double 0"},
        {"Exp", {I2(1000)}, "#6"},
        {"Atn", {I2(0)}, "Double 0"},
        {"Hex", {I2(-1)}, "String FFFF"},
        {"Hex", {I4(-1)}, "String FFFFFFFF"},
        {"Hex", {I2(255)}, "String FF"},
        {"Hex", {Nul()}, "Null"},
        {"Oct", {I2(8)}, "String 10"},
        {"RGB", {I2(1), I2(2), I2(300)}, "Long 16712193"},
        {"RGB", {I2(-1), I2(0), I2(0)}, "#5"},
        {"IsNumeric", {S(" 12 ")}, "Boolean True"},
        {"IsNumeric", {S("12a")}, "Boolean False"},
        {"IsNumeric", {Dt(1)}, "Boolean False"},
        {"IsNumeric", {ScriptValue()}, "Boolean True"},
        {"IsDate", {S("12/29/2026")}, "Boolean True"},
        {"IsDate", {S("hello")}, "Boolean False"},
        {"IsEmpty", {ScriptValue()}, "Boolean True"},
        {"IsNull", {Nul()}, "Boolean True"},
        {"IsObject", {ScriptValue(static_cast<IScriptObject*>(nullptr))}, "Boolean True"},
        {"IsArray", {I2(1)}, "Boolean False"},
        {"ScriptEngine", {}, "String VBScript"},
        {"ScriptEngineMajorVersion", {}, "Long 5"},
        {"ScriptEngineMinorVersion", {}, "Long 8"},
        {"CreateObject", {S("Scripting.FileSystemObject")}, "#429"},
        {"GetObject", {S("x")}, "#429"},
        {"LoadPicture", {S("a.bmp")}, "#429"},
        {"Abs", {}, "#450"},
        {"Left", {S("abc")}, "#450"},
        {"Abs", {I2(1), I2(2)}, "#450"},
        {"Mid", {Miss(), I2(1)}, "#450"},
    });
}

// Positions are 1-based and count from the start of the whole string, even when the search starts
// later: InStr from 4 in "abcabc" finds "c" at 6. InStrRev from 4 accepts only a match that ends
// by position 4, hence 2 and not 5. Comparison is by character code unless the last argument is 1,
// so "a" (97) sorts after "B" (66) by default and before it in text mode.
TEST(ScriptBuiltins, Strings)
{
    // Replace with a start returns the text from that start on: "abcabc" from 3 is "cabc", which
    // without "b" is "cac". Replaced text is not searched again, so two replacements in "aaa" give
    // "bbbba". A Split limit leaves the rest unsplit in the last element. String keeps the low
    // byte of a code: 321 - 256 = 65, the letter A. An empty text splits into an array without
    // elements, bounds 0 To -1.
    RunTable(Lang::English, {
        {"Len", {S("abc")}, "Long 3"},
        {"Len", {I2(1234)}, "Long 4"},
        {"Len", {Nul()}, "Null"},
        {"Left", {S("abcdef"), I2(2)}, "String ab"},
        {"Left", {S("abc"), I2(-1)}, "#5"},
        {"Right", {S("abcdef"), I2(10)}, "String abcdef"},
        {"Mid", {S("abcdef"), I2(2), I2(3)}, "String bcd"},
        {"Mid", {S("abcdef"), I2(5)}, "String ef"},
        {"Mid", {S("abc"), I2(9)}, "String "},
        {"Mid", {S("abc"), I2(0)}, "#5"},
        {"Mid", {Nul(), I2(1)}, "Null"},
        {"InStr", {S("abcabc"), S("c")}, "Long 3"},
        {"InStr", {I2(4), S("abcabc"), S("c")}, "Long 6"},
        {"InStr", {I2(1), S("ABC"), S("b"), I2(1)}, "Long 2"},
        {"InStr", {I2(1), S("ABC"), S("b"), I2(0)}, "Long 0"},
        {"InStr", {S("abc"), S("")}, "Long 1"},
        {"InStr", {S(""), S("a")}, "Long 0"},
        {"InStr", {I2(0), S("abc"), S("a")}, "#5"},
        {"InStr", {Nul(), S("a")}, "Null"},
        {"InStrRev", {S("abcabc"), S("bc")}, "Long 5"},
        {"InStrRev", {S("abcabc"), S("bc"), I2(4)}, "Long 2"},
        {"InStrRev", {S("abc"), S("x")}, "Long 0"},
        {"Replace", {S("aXbxc"), S("x"), S("-")}, "String aXb-c"},
        {"Replace", {S("aXbxc"), S("x"), S("-"), I2(1), I2(-1), I2(1)}, "String a-b-c"},
        {"Replace", {S("abcabc"), S("b"), S(""), I2(3)}, "String cac"},
        {"Replace", {S("aaa"), S("a"), S("bb"), I2(1), I2(2)}, "String bbbba"},
        {"Replace", {Nul(), S("a"), S("b")}, "#94"},
        {"StrComp", {S("a"), S("B")}, "Integer 1"},
        {"StrComp", {S("a"), S("B"), I2(1)}, "Integer -1"},
        {"StrComp", {S("a"), S("A"), I2(1)}, "Integer 0"},
        {"StrComp", {S("a"), S("b"), I2(2)}, "#5"},
        {"StrReverse", {S("abc")}, "String cba"},
        {"String", {I2(3), S("xy")}, "String xxx"},
        {"String", {I2(3), I2(321)}, "String AAA"},
        {"Space", {I2(2)}, "String   "},
        {"Space", {I2(-1)}, "#5"},
        {"Space", {I4(1 << 30)}, "#7"},
        {"LCase", {S("AbC")}, "String abc"},
        {"UCase", {S("AbC")}, "String ABC"},
        {"Trim", {S("  a b  ")}, "String a b"},
        {"LTrim", {S("  a ")}, "String a "},
        {"RTrim", {S(" a  ")}, "String  a"},
        {"Asc", {S("A")}, "Integer 65"},
        {"Asc", {S("")}, "#5"},
        {"Chr", {I2(66)}, "String B"},
        {"Chr", {I2(256)}, "#5"},
        {"Split", {S("a,b,,c"), S(",")}, "Variant()(0 To 3)[a,b,,c]"},
        {"Split", {S("a b c"), Miss(), I2(2)}, "Variant()(0 To 1)[a,b c]"},
        {"Split", {S("aXbxc"), S("x"), I2(-1), I2(1)}, "Variant()(0 To 2)[a,b,c]"},
        {"Split", {S("")}, "Variant()(0 To -1)[]"},
        {"Array", {I2(1), S("b")}, "Variant()(0 To 1)[1,b]"},
        {"Array", {}, "Variant()(0 To -1)[]"},
        {"Join", {S("x")}, "#13"},
    });
}

// These functions need a real array as argument, which a static row cannot hold as a literal, so
// one array is built first and passed to each call.
TEST(ScriptBuiltins, ArraysJoinFilterAndBounds)
{
    TestHost host(Lang::English);
    ScriptValue array;
    {
        std::vector<ScriptValue> items = {S("apple"), S("Banana"), S("cherry")};
        // Calls CallBuiltin directly because Call returns only text, while the array value itself
        // is needed below. If it fails the rest has nothing to work on, hence the ASSERT.
        ASSERT_EQ(CallBuiltin("Array", host, items.data(), 3, &array), S_OK);
    }
    EXPECT_EQ(Call(host, "Join", {array, S("-")}), "String apple-Banana-cherry");
    EXPECT_EQ(Call(host, "Join", {array}), "String apple Banana cherry");
    // Case counts by default, so "an" matches Banana alone. With comparison 1 the "A" of the next
    // check also matches apple; with False as third argument the elements that do not match are
    // kept.
    EXPECT_EQ(Call(host, "Filter", {array, S("an")}), "Variant()(0 To 0)[Banana]");
    EXPECT_EQ(Call(host, "Filter", {array, S("A"), B(true), I2(1)}), "Variant()(0 To 1)[apple,Banana]");
    EXPECT_EQ(Call(host, "Filter", {array, S("an"), B(false)}), "Variant()(0 To 1)[apple,cherry]");
    EXPECT_EQ(Call(host, "UBound", {array}), "Long 2");
    EXPECT_EQ(Call(host, "LBound", {array}), "Long 0");
    // An array that lacks the dimension is error 9, while a value that is no array at all is error
    // 13.
    EXPECT_EQ(Call(host, "UBound", {array, I2(2)}), "#9");
    EXPECT_EQ(Call(host, "UBound", {S("x")}), "#13");
    EXPECT_EQ(Call(host, "IsArray", {array}), "Boolean True");
    EXPECT_EQ(Call(host, "TypeName", {array}), "String Variant()");
    // 8204 is 8192, the array flag, plus 12 for Variant elements.
    EXPECT_EQ(Call(host, "VarType", {array}), "Integer 8204");

    // A dynamic array never dimensioned has no bounds.
    EXPECT_EQ(Call(host, "UBound", {ScriptValue::Array(nullptr)}), "#9");
    // Each bound is a count followed by a lower limit: two elements from 1 give 1 to 2, three from
    // -1 give -1 to 1. The differing lower limits show that the second argument really selects the
    // dimension.
    const SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, -1}};
    ScriptValue twoDims = ScriptValue::Array(SafeArrayCreate(VT_VARIANT, 2, bounds));
    EXPECT_EQ(Call(host, "LBound", {twoDims, I2(2)}), "Long -1");
    EXPECT_EQ(Call(host, "UBound", {twoDims, I2(2)}), "Long 1");
    EXPECT_EQ(Call(host, "UBound", {twoDims, I2(1)}), "Long 2");
    EXPECT_EQ(Call(host, "Join", {twoDims}), "#5");
}

// Parts out of range carry over: month 14 of 2026 is February 2027, and day 0 of January is 31
// December. Hour 25 runs into the day after the zero date, 12/30/1899, so it shows as 12/31/1899
// 1:00 AM. DateAdd by months or years instead keeps to the end of a shorter month: 1/31 plus a
// month is 2/28.
TEST(ScriptBuiltins, DatesInBothLanguages)
{
    // DateDiff counts boundaries crossed, not elapsed time: two minutes across midnight are one
    // day. "w" counts whole weeks, so 13 days give 1, while "ww" counts week starts, so Saturday
    // to Sunday is 1, or 0 when weeks start on Monday. A year past 9999 is error 5.
    RunTable(Lang::English, {
        {"Now", {}, "Date 12/29/2026 5:30:41 PM"},
        {"Date", {}, "Date 12/29/2026"},
        {"Time", {}, "Date 5:30:41 PM"},
        {"DateSerial", {I2(2026), I2(14), I2(1)}, "Date 2/1/2027"},
        {"DateSerial", {I2(26), I2(1), I2(0)}, "Date 12/31/2025"},
        {"DateSerial", {I2(75), I2(1), I2(1)}, "Date 1/1/1975"},
        {"DateSerial", {I4(10000), I2(1), I2(1)}, "#5"},
        {"TimeSerial", {I2(25), I2(0), I2(0)}, "Date 12/31/1899 1:00:00 AM"},
        {"TimeSerial", {I2(12), I2(-30), I2(0)}, "Date 11:30:00 AM"},
        {"DateValue", {S("12/29/2026 17:30")}, "Date 12/29/2026"},
        {"TimeValue", {S("12/29/2026 17:30")}, "Date 5:30:00 PM"},
        {"DateValue", {S("nonsense")}, "#13"},
        {"Year", {Dt(kNow)}, "Integer 2026"},
        {"Month", {S("12/29/2026")}, "Integer 12"},
        {"Day", {Dt(kNow)}, "Integer 29"},
        {"Hour", {Dt(kNow)}, "Integer 17"},
        {"Minute", {Dt(kNow)}, "Integer 30"},
        {"Second", {Dt(kNow)}, "Integer 41"},
        {"Day", {Nul()}, "Null"},
        {"Weekday", {Dt(kNow)}, "Integer 3"},
        {"Weekday", {Dt(kNow), I2(2)}, "Integer 2"},
        {"Weekday", {Dt(kNow), I2(8)}, "#5"},
        {"DateAdd", {S("m"), I2(1), S("1/31/2026")}, "Date 2/28/2026"},
        {"DateAdd", {S("yyyy"), I2(-1), S("2/29/2024")}, "Date 2/28/2023"},
        {"DateAdd", {S("q"), I2(1), S("11/15/2026")}, "Date 2/15/2027"},
        {"DateAdd", {S("d"), I2(3), Dt(kNow)}, "Date 1/1/2027 5:30:41 PM"},
        {"DateAdd", {S("ww"), I2(-1), S("1/3/2026")}, "Date 12/27/2025"},
        {"DateAdd", {S("h"), I2(7), Dt(kNow)}, "Date 12/30/2026 12:30:41 AM"},
        {"DateAdd", {S("n"), I2(-31), S("1/1/2026")}, "Date 12/31/2025 11:29:00 PM"},
        {"DateAdd", {S("s"), I2(19), Dt(kNow)}, "Date 12/29/2026 5:31:00 PM"},
        {"DateAdd", {S("x"), I2(1), Dt(kNow)}, "#5"},
        {"DateAdd", {S("yyyy"), I4(9000), Dt(kNow)}, "#5"},
        {"DateDiff", {S("d"), S("12/31/2025 23:59"), S("1/1/2026 00:01")}, "Long 1"},
        {"DateDiff", {S("yyyy"), S("12/31/2025"), S("1/1/2026")}, "Long 1"},
        {"DateDiff", {S("m"), S("3/31/2026"), S("1/1/2026")}, "Long -2"},
        {"DateDiff", {S("q"), S("3/31/2026"), S("4/1/2026")}, "Long 1"},
        {"DateDiff", {S("h"), S("1/1/2026 10:59"), S("1/1/2026 11:00")}, "Long 1"},
        {"DateDiff", {S("n"), S("1/1/2026 10:00"), S("1/1/2026 09:00")}, "Long -60"},
        {"DateDiff", {S("s"), S("1/1/2026"), S("1/2/2026")}, "Long 86400"},
        {"DateDiff", {S("w"), S("1/1/2026"), S("1/14/2026")}, "Long 1"},
        {"DateDiff", {S("ww"), S("1/3/2026"), S("1/4/2026")}, "Long 1"},  // Saturday to Sunday
        {"DateDiff", {S("ww"), S("1/3/2026"), S("1/4/2026"), I2(2)}, "Long 0"},
        {"DatePart", {S("q"), Dt(kNow)}, "Integer 4"},
        {"DatePart", {S("y"), Dt(kNow)}, "Integer 363"},
        {"DatePart", {S("w"), Dt(kNow)}, "Integer 3"},
        {"DatePart", {S("ww"), S("1/1/2026")}, "Integer 1"},
        {"DatePart", {S("ww"), Dt(kNow)}, "Integer 53"},
        {"DatePart", {S("ww"), S("1/1/2027"), I2(2), I2(2)}, "Integer 53"}, // ISO: the last week of 2026
        {"DatePart", {S("ww"), S("1/4/2027"), I2(2), I2(2)}, "Integer 1"},
        {"DatePart", {S("ww"), S("1/3/2026"), I2(1), I2(3)}, "Integer 52"}, // before the first full week
        {"MonthName", {I2(2)}, "String February"},
        {"MonthName", {I2(2), B(true)}, "String Feb"},
        {"MonthName", {I2(13)}, "#5"},
        {"WeekdayName", {I2(1)}, "String Sunday"},
        {"WeekdayName", {I2(1), B(true), I2(2)}, "String Mon"},
        {"FormatDateTime", {Dt(kNow)}, "String 12/29/2026 5:30:41 PM"},
        {"FormatDateTime", {Dt(kNow), I2(1)}, "String Tuesday, December 29, 2026"},
        {"FormatDateTime", {Dt(kNow), I2(4)}, "String 17:30"},
        {"FormatDateTime", {Dt(kNow), I2(5)}, "#5"},
    });
    // A first day of 0 takes the locale's, Monday here, so Tuesday is weekday 2. Left out, it
    // stays Sunday even in French, which is why WeekdayName(3) is mardi.
    RunTable(Lang::French, {
        {"Now", {}, "Date 12/29/2026 5:30:41 PM"},
        {"CDate", {S("29/12/2026")}, "Date 12/29/2026"},
        {"CStr", {Dt(kNow)}, "String 29/12/2026 17:30:41"},
        {"CStr", {R8(-1.25)}, "String -1,25"},
        {"CStr", {B(false)}, "String Faux"},
        {"MonthName", {I2(8)}, "String août"},
        {"MonthName", {I2(12), B(true)}, "String déc."},
        {"WeekdayName", {I2(3)}, "String mardi"},
        {"WeekdayName", {I2(1), B(false), I2(0)}, "String lundi"},
        {"Weekday", {Dt(kNow), I2(0)}, "Integer 2"},
        {"FormatDateTime", {Dt(kNow), I2(1)}, "String mardi 29 décembre 2026"},
        {"FormatDateTime", {Dt(kNow), I2(2)}, "String 29/12/2026"},
        {"FormatDateTime", {Dt(kNow), I2(3)}, "String 17:30:41"},
    });
}

// The optional arguments are digits, leading zero, parentheses for negatives, and grouping, each
// of the last three -1 or 0, or left out for the locale's habit; 3 is error 5. Halves round away
// from zero here, unlike in Round: -1234.5 without decimals is -1,235.
TEST(ScriptBuiltins, NumberFormatsInBothLanguages)
{
    RunTable(Lang::English, {
        {"FormatNumber", {R8(1234.5)}, "String 1,234.50"},
        {"FormatNumber", {R8(-1234.5), I2(0)}, "String -1,235"},
        {"FormatNumber", {R8(0.5), I2(1), I2(0)}, "String .5"},
        {"FormatNumber", {R8(-2), I2(1), Miss(), I2(-1)}, "String (2.0)"},
        {"FormatNumber", {R8(1234.5), I2(1), Miss(), Miss(), I2(0)}, "String 1234.5"},
        {"FormatNumber", {S("x")}, "#13"},
        {"FormatNumber", {R8(1), I2(2), I2(3)}, "#5"},
        {"FormatCurrency", {R8(1234.5)}, "String $1,234.50"},
        {"FormatCurrency", {R8(-1234.5)}, "String ($1,234.50)"},
        {"FormatCurrency", {R8(-1), I2(0), Miss(), I2(0)}, "String -$1"},
        {"FormatPercent", {R8(0.125)}, "String 12.50%"},
        {"FormatPercent", {R8(-0.5), I2(0)}, "String -50%"},
    });
    // The group separator and the gap before the sign are no-break spaces, bytes C2 A0 in UTF-8.
    // The literal is broken before 234 because a hex escape takes every hex digit that follows and
    // would swallow those figures.
    RunTable(Lang::French, {
        {"FormatNumber", {R8(1234.5)}, "String 1\xC2\xA0" "234,50"},
        {"FormatCurrency", {R8(-1234.5)}, "String -1\xC2\xA0" "234,50\xC2\xA0€"},
        {"FormatPercent", {R8(0.125)}, "String 12,50\xC2\xA0%"},
    });
}

// Uses one host through the dialog calls so that shown can be checked as a sequence, then separate
// hosts wherever the state of the generator matters.
TEST(ScriptBuiltins, HostCallsAndRandomSequence)
{
    TestHost host(Lang::English);
    EXPECT_EQ(Call(host, "MsgBox", {S("Hello"), I2(4), S("Title")}), "Integer 6");
    EXPECT_EQ(Call(host, "MsgBox", {S("Hi")}), "Integer 6");
    EXPECT_EQ(Call(host, "InputBox", {S("Name?"), S("T"), S("Bob")}), "String Bob!");
    host.cancel = true;
    // Cancelling yields an empty string, not Null or Empty, so a script can compare the result as
    // text.
    EXPECT_EQ(Call(host, "InputBox", {S("Again?")}), "String ");
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Hello|4|Title", "Hi|0|", "Name?", "Again?"}));
    EXPECT_EQ(Call(host, "Eval", {S("6*7")}), "Long 42");
    EXPECT_EQ(Call(host, "Eval", {S("6*")}), "#1002");

    // The sequence is the language's: a fixed first number, Rnd(0) repeats
    // the last one, a negative argument restarts the sequence.
    TestHost fresh(Lang::English);
    EXPECT_EQ(Call(fresh, "Rnd", {}), "Single 0.7055475");
    EXPECT_EQ(Call(fresh, "Rnd", {I2(0)}), "Single 0.7055475");
    // A positive argument only moves on to the next number, as no argument would.
    EXPECT_EQ(Call(fresh, "Rnd", {I2(1)}), "Single 0.533424");
    // The number depends on the argument alone, not on what was drawn before, so the repeated call
    // must give the same.
    EXPECT_EQ(Call(fresh, "Rnd", {I2(-1)}), "Single 0.224007");
    EXPECT_EQ(Call(fresh, "Rnd", {I2(-1)}), "Single 0.224007");

    // Randomize with the same seed gives the same numbers; without one it
    // takes the host's timer.
    TestHost a(Lang::English), b(Lang::English);
    ScriptValue seed = I2(10);
    ASSERT_EQ(ScriptRandomize(a, &seed), S_OK);
    ASSERT_EQ(ScriptRandomize(b, &seed), S_OK);
    EXPECT_EQ(Call(a, "Rnd", {}), Call(b, "Rnd", {}));
    TestHost c(Lang::English), d(Lang::English);
    ASSERT_EQ(ScriptRandomize(c, nullptr), S_OK);
    ScriptValue timer = R8(1234.5);
    ASSERT_EQ(ScriptRandomize(d, &timer), S_OK);
    // Host d was seeded with the very number that TestHost::Timer returns, so equal states prove
    // that a null seed reads the timer.
    EXPECT_EQ(c.Random().Seed(), d.Random().Seed());
    // Guards against a Randomize that does nothing: c and d would then be equal too, but also
    // equal to an unseeded host.
    EXPECT_NE(c.Random().Seed(), TestHost(Lang::English).Random().Seed());
}

} // namespace
