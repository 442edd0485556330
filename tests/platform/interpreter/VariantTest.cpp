/*
 * Checks the value layer of the script interpreter directly, without starting an engine:
 * operators, comparisons, coercions, copies, arrays, dates, locale texts and error texts. Many of
 * the tests walk a table of cases. For operators and coercions, short helpers build the operands,
 * Outcome turns the status and the result into one string such as "Long 32768" or "#13", and that
 * string is compared with the row. Since the string carries the type name, a right number in a
 * wrong type still fails. The current locale and the resource language are state shared between
 * tests, so a test that changes them puts them back.
 */
#include "platform/interpreter/Builtins.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ScriptLocale.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/interpreter/Variant.h"

#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lang = ScriptLocale::Language;

// The cast fixes the subtype, and the tests depend on it: I2(32767) + I2(1) has to overflow an
// Integer to become a Long, which a LONG operand would not do.
ScriptValue I2(int v) { return ScriptValue(static_cast<SHORT>(v)); }
ScriptValue I4(LONG v) { return ScriptValue(v); }
ScriptValue R4(float v) { return ScriptValue(v); }
ScriptValue R8(double v) { return ScriptValue(v); }
ScriptValue U1(int v) { return ScriptValue(static_cast<BYTE>(v)); }
ScriptValue B(bool v) { return ScriptValue(v); }
ScriptValue S(const char* v) { return ScriptValue(v); }
// Takes the raw integer of a CY, which counts ten-thousandths: Cy(15000) is 1.5.
ScriptValue Cy(std::int64_t scaled) { CY c; c.int64 = scaled; return ScriptValue(c); }
// A date is a count of days from 30 December 1899, with the time of day as the fraction: 46385 is
// 29 December 2026 and 46385.5 is noon on that day.
ScriptValue Dt(double serial) { return ScriptValue::Date(serial); }
ScriptValue Nul() { return ScriptValue::Null(); }
ScriptValue Emp() { return ScriptValue(); }

// "Type text" of a value as English writes it, "#n" for error n.
std::string Show(const VARIANT& v)
{
    const std::string type = ScriptTypeName(v).ToUtf8();
    // Null has no text (converting it to VT_BSTR is error 94) and Empty gives an empty one, so
    // both are shown by the type name alone.
    if (v.vt == VT_NULL || v.vt == VT_EMPTY)
        return type;
    ScriptValue text;
    // English is passed explicitly and the current locale plays no part, so one expected string
    // serves whatever language a case runs in.
    if (FAILED(VariantChangeTypeEx(&text, &v, ScriptLocale(Lang::English), 0, VT_BSTR)))
        return type + " ?";
    return type + " " + VariantString(text).ToUtf8();
}

// The status decides first, and on failure the value is not looked at, so a result the call never
// filled does no harm. DISP_E_OVERFLOW, for example, gives "#6".
std::string Outcome(HRESULT hr, const VARIANT& v)
{
    if (FAILED(hr))
        return "#" + std::to_string(ScriptErrorOfStatus(hr));
    return Show(v);
}

// The operators take no locale argument, so the current one is pinned to English for each test.
// Setting nullopt afterwards goes back to following the resource language, so the override does
// not leak into later tests.
class ScriptValues : public ::testing::Test {
protected:
    void SetUp() override { ScriptLocale::SetCurrent(Lang::English); }
    void TearDown() override { ScriptLocale::SetCurrent(std::nullopt); }
};

// A host object with a default member (when it has a value) that counts
// its references.
class ValueObject final : public IScriptObject {
public:
    // A null pointer means there is no default member. The separate flag keeps that case apart
    // from a default member whose value is Empty.
    explicit ValueObject(const VARIANT* value) { if (value) { m_value = *value; m_hasValue = true; } }
    ULONG AddRef() override { return ++refs; }
    // Only counts and never deletes: the test creates these objects on the stack, and refs starts
    // at 1 for that owner.
    ULONG Release() override { return --refs; }
    HRESULT GetIDsOfNames(const CString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, WORD, DISPPARAMS&, VARIANT* result, EXCEPINFO*) override
    {
        // Only the default member exists. The refusal is what a script sees as error 438 when such
        // an object is used as a value.
        if (id != DISPID_VALUE || !m_hasValue)
            return DISP_E_MEMBERNOTFOUND;
        return VariantCopy(result, &m_value);
    }
    ULONG refs = 1;

private:
    ScriptValue m_value;
    bool m_hasValue = false;
};

// A result that does not fit its type moves to a wider one: Byte 255 + 1 is Integer 256, Integer
// 32767 + 1 is Long 32768, Long 2147483647 + 1 is a Double. Double has nothing wider, so 1e308 *
// 10 is error 6.
TEST_F(ScriptValues, BinaryOperatorsFollowTheLanguagesTypeRules)
{
    using O = ScriptBinary;
    struct Case {
        O op;
        ScriptValue a, b;
        const char* expected;
    };
    const Case cases[] = {
        {O::Add, I2(32767), I2(1), "Long 32768"},
        {O::Add, I4(2147483647), I4(1), "Double 2147483648"},
        {O::Subtract, I2(-32768), I2(1), "Long -32769"},
        {O::Add, U1(255), U1(1), "Integer 256"},
        {O::Add, U1(2), U1(3), "Byte 5"},
        {O::Add, B(true), B(true), "Integer -2"},
        {O::Add, I2(1), S("2"), "Double 3"},
        {O::Add, S("1"), S("2"), "String 12"},
        {O::Add, Emp(), Emp(), "Integer 0"},
        {O::Add, Emp(), S("abc"), "String abc"},
        {O::Add, Nul(), I2(1), "Null"},
        {O::Add, S("a"), I2(1), "#13"},
        {O::Multiply, R4(2), I4(3), "Double 6"},
        {O::Multiply, R4(2), I2(3), "Single 6"},
        {O::Add, Cy(15000), I2(1), "Currency 2.5"},
        {O::Multiply, Cy(15000), Cy(15000), "Currency 2.25"},
        {O::Multiply, R8(1e308), I2(10), "#6"},
        {O::Add, Dt(46385), I2(1), "Date 12/30/2026"},
        {O::Subtract, Dt(46385.5), Dt(46384), "Double 1.5"},
        {O::Divide, I2(1), I2(2), "Double 0.5"},
        {O::Divide, I2(1), I2(0), "#11"},
        {O::Divide, I2(0), I2(0), "#6"},
        {O::IntDivide, I2(-7), I2(2), "Integer -3"},
        {O::Modulo, I2(-7), I2(2), "Integer -1"},
        {O::Modulo, I2(7), I2(-2), "Integer 1"},
        {O::IntDivide, R8(7.5), I2(2), "Long 4"},    // 7.5 rounds to 8
        {O::Modulo, R8(6.5), I2(4), "Long 2"},       // 6.5 rounds to 6
        {O::IntDivide, I4(100000), I2(3), "Long 33333"},
        {O::IntDivide, I2(5), I2(0), "#11"},
        {O::Modulo, R8(1e10), I2(3), "#6"},
        {O::Power, I2(2), I2(10), "Double 1024"},
        {O::Power, I2(-8), R8(1.0 / 3), "#5"},
        {O::Concat, S("1"), I2(2), "String 12"},
        {O::Concat, Nul(), S("a"), "String a"},
        {O::Concat, Nul(), Nul(), "Null"},
        {O::Concat, B(false), R8(1.5), "String False1.5"},
        {O::And, B(true), B(false), "Boolean False"},
        {O::And, I2(12), I2(10), "Integer 8"},
        {O::Or, I2(12), I4(3), "Long 15"},
        {O::Xor, I2(5), I2(3), "Integer 6"},
        {O::Eqv, B(true), B(true), "Boolean True"},
        {O::Imp, B(true), B(false), "Boolean False"},
        {O::And, Nul(), B(false), "Boolean False"},
        {O::And, Nul(), B(true), "Null"},
        {O::Or, Nul(), B(true), "Boolean True"},
        {O::Or, Nul(), B(false), "Null"},
        {O::Imp, B(false), Nul(), "Boolean True"},
        {O::Imp, Nul(), B(false), "Null"},
        {O::Xor, Nul(), B(true), "Null"},
    };
    for (const Case& c : cases) {
        // A fresh result for each row, so a value left by the previous row cannot pass for this
        // one.
        ScriptValue r;
        const HRESULT hr = ScriptBinaryOp(c.op, c.a, c.b, &r);
        EXPECT_EQ(Outcome(hr, r), c.expected) << "op " << static_cast<int>(c.op) << " " << Show(c.a) << ", " << Show(c.b);
    }
}

// True counts as -1, so negating it gives Integer 1. Not works on the bits of numbers within their
// own type, turning 0 into 255 for a Byte and -1 for an Integer, and is logical only for a
// Boolean. Negating the lowest Integer or Long widens the type, because its positive counterpart
// does not fit.
TEST_F(ScriptValues, UnaryOperators)
{
    struct Case {
        bool negate;
        ScriptValue a;
        const char* expected;
    };
    const Case cases[] = {
        {true, I2(-32768), "Long 32768"},
        {true, I4(INT32_MIN), "Double 2147483648"},
        {true, Emp(), "Integer 0"},
        {true, S("2"), "Double -2"},
        {true, B(true), "Integer 1"},
        {true, Nul(), "Null"},
        {false, B(true), "Boolean False"},
        {false, I2(0), "Integer -1"},
        {false, U1(0), "Byte 255"},
        {false, I4(0), "Long -1"},
        {false, Nul(), "Null"},
        {false, S("x"), "#13"},
    };
    for (const Case& c : cases) {
        ScriptValue r;
        const HRESULT hr = c.negate ? ScriptNegate(c.a, &r) : ScriptNot(c.a, &r);
        EXPECT_EQ(Outcome(hr, r), c.expected) << (c.negate ? "-" : "Not ") << Show(c.a);
    }
}

// The outcome is -1, 0 or 1, or kScriptCompareNull when an operand is Null. In binary mode "a"
// (97) comes after "B" (66); in text mode case is ignored and it comes before. With
// kScriptRightIsLiteral a number and a string compare as numbers: 10 against "9" gives 1, where
// comparing the texts would give -1.
TEST_F(ScriptValues, ComparisonsOfMixedValues)
{
    struct Case {
        ScriptValue a, b;
        int mode, flags;
        int expected;
    };
    const Case cases[] = {
        {I2(1), I2(2), 0, 0, -1},
        {I4(70000), R8(70000), 0, 0, 0},
        {Cy(15000), R8(1.5), 0, 0, 0},
        {B(true), I2(-1), 0, 0, 0},
        {S("a"), S("B"), kScriptBinaryCompare, 0, 1},
        {S("a"), S("B"), kScriptTextCompare, 0, -1},
        {S("abc"), S("ABC"), kScriptTextCompare, 0, 0},
        {S("abc"), S("abcd"), 0, 0, -1},
        {Emp(), I2(0), 0, 0, 0},
        {Emp(), S(""), 0, 0, 0},
        {Emp(), S("a"), 0, 0, -1},
        {I2(1), S("1"), 0, 0, -1},                     // a number in a variable is less than any string
        {S("1"), I2(1), 0, 0, 1},
        {I2(1), S("1"), 0, kScriptRightIsLiteral, 0},  // x = "1"
        {I2(10), S("9"), 0, kScriptRightIsLiteral, 1},
        {Nul(), I2(1), 0, 0, kScriptCompareNull},
        {Dt(46385), R8(46385), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Preset to a value that is not -1, 0 or 1, so a call that reports S_OK without writing an
        // ordering is noticed.
        int outcome = 99;
        ASSERT_EQ(ScriptCompare(c.a, c.b, c.mode, c.flags, &outcome), S_OK);
        EXPECT_EQ(outcome, c.expected) << Show(c.a) << " vs " << Show(c.b);
    }
    ScriptValue r;
    ASSERT_EQ(ScriptRelational(ScriptRelation::LessEqual, I2(2), R8(2.5), &r), S_OK);
    EXPECT_EQ(Show(r), "Boolean True");
    // Null = Null is Null and not True, hence the check on the type instead of on a Boolean.
    ASSERT_EQ(ScriptRelational(ScriptRelation::Equal, Nul(), Nul(), &r), S_OK);
    EXPECT_EQ(r.vt, VT_NULL);
}

TEST_F(ScriptValues, ObjectsStandForTheirDefaultMemberAndIsComparesIdentity)
{
    ScriptValue seven = I2(7);
    ValueObject withValue(&seven);
    ValueObject withoutValue(nullptr);
    {
        // a and b each hold a reference on withValue, so its count goes from 1 to 3. The cast on
        // the null pointer selects the object constructor, which makes the value a Nothing.
        ScriptValue a(&withValue), b(&withValue), c(&withoutValue), nothing(static_cast<IScriptObject*>(nullptr));
        EXPECT_EQ(withValue.refs, 3u);

        ScriptValue r;
        ASSERT_EQ(ScriptBinaryOp(ScriptBinary::Add, a, I2(1), &r), S_OK);
        EXPECT_EQ(Show(r), "Integer 8");
        // The two failures differ: an object without a default member gives 438, while Nothing,
        // which has no object to ask, gives 91.
        EXPECT_EQ(ScriptErrorOfStatus(ScriptBinaryOp(ScriptBinary::Add, c, I2(1), &r)), 438);
        EXPECT_EQ(ScriptErrorOfStatus(ScriptBinaryOp(ScriptBinary::Concat, nothing, S("x"), &r)), 91);
        // VARIANT_NOVALUEPROP forbids reading the default member, so the 7 inside the object is
        // not used and the conversion is a type mismatch.
        EXPECT_EQ(ScriptErrorOfStatus(VariantChangeType(&r, &a, VARIANT_NOVALUEPROP, VT_I4)), 13);

        bool same = false;
        ASSERT_EQ(ScriptIs(a, b, &same), S_OK);
        EXPECT_TRUE(same);
        ASSERT_EQ(ScriptIs(a, c, &same), S_OK);
        EXPECT_FALSE(same);
        ASSERT_EQ(ScriptIs(nothing, nothing, &same), S_OK);
        EXPECT_TRUE(same);
        // Is compares identities and does not coerce, so an operand that is no object is error
        // 424.
        EXPECT_EQ(ScriptErrorOfStatus(ScriptIs(a, I2(1), &same)), 424);

        // A reference to a variable holding the object is the object.
        VARIANT ref;
        ref.vt = VT_BYREF | VT_VARIANT;
        ref.pvarVal = &b;
        ASSERT_EQ(ScriptIs(ref, a, &same), S_OK);
        EXPECT_TRUE(same);
    }
    // Checked after the inner block has closed, because a and b release their references there. A
    // count above 1 would mean that one of the calls kept a reference.
    EXPECT_EQ(withValue.refs, 1u);
}

TEST_F(ScriptValues, ChangeTypeCoercions)
{
    struct Case {
        Lang lang;
        ScriptValue v;
        VARTYPE vt;
        const char* expected;
    };
    const Lang En = Lang::English, Fr = Lang::French;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 32767.5 would become
    // 32768 and overflows an Integer. Hex text of four digits is read as a signed 16-bit number,
    // so &HFFFF is -1, but &H10000 is 65536. An empty string is a type mismatch where Empty
    // converts to 0. A date's text drops a midnight time, and drops the day when the serial's day
    // is 0. The fraction .729641203704 is 63041 seconds, or 17:30:41.
    const Case cases[] = {
        {En, R8(2.5), VT_I2, "Integer 2"},
        {En, R8(3.5), VT_I2, "Integer 4"},
        {En, R8(-2.5), VT_I2, "Integer -2"},
        {En, R8(32767.5), VT_I2, "#6"},
        {En, R8(255.4), VT_UI1, "Byte 255"},
        {En, I2(256), VT_UI1, "#6"},
        {En, S(" 12 "), VT_I4, "Long 12"},
        {En, S("&HFFFF"), VT_I4, "Long -1"},
        {En, S("&H10000"), VT_I4, "Long 65536"},
        {En, S("1,234.5"), VT_R8, "Double 1234.5"},
        {En, S("1e3"), VT_R8, "Double 1000"},
        {En, S("abc"), VT_I2, "#13"},
        {En, S(""), VT_R8, "#13"},
        {En, Nul(), VT_I2, "#94"},
        {En, Nul(), VT_BSTR, "#94"},
        {En, Emp(), VT_I4, "Long 0"},
        {En, Emp(), VT_BSTR, "String "},
        {En, R8(1.23456), VT_CY, "Currency 1.2346"},
        {En, S("False"), VT_BOOL, "Boolean False"},
        {En, S("0"), VT_BOOL, "Boolean False"},
        {En, S("yes"), VT_BOOL, "#13"},
        {En, R8(1e15), VT_BSTR, "String 1E+15"},
        {En, R8(123456789012345.0), VT_BSTR, "String 123456789012345"},
        {En, R8(0.00001), VT_BSTR, "String 1E-05"},
        {En, R8(-0.0001), VT_BSTR, "String -0.0001"},
        {En, R4(1.0f / 3), VT_BSTR, "String 0.3333333"},
        {En, Dt(46385.729641203704), VT_BSTR, "String 12/29/2026 5:30:41 PM"},
        {En, Dt(0.5), VT_BSTR, "String 12:00:00 PM"},
        {En, Dt(0), VT_BSTR, "String 12:00:00 AM"},
        {En, S("12/29/2026"), VT_DATE, "Date 12/29/2026"},
        {En, S("29/12/2026"), VT_DATE, "Date 12/29/2026"}, // day and month taken the way they can be read
        {En, S("2026-12-29 17:30"), VT_DATE, "Date 12/29/2026 5:30:00 PM"},
        {En, S("December 29, 2026"), VT_DATE, "Date 12/29/2026"},
        {En, S("5:30:41 PM"), VT_DATE, "Date 5:30:41 PM"},
        {En, S("2/30/2026"), VT_DATE, "#13"},
        {Fr, B(true), VT_BSTR, "String Vrai"},
        {Fr, R8(1.5), VT_BSTR, "String 1,5"},
        {Fr, S("1,5"), VT_R8, "Double 1.5"},
        {Fr, S("Faux"), VT_BOOL, "Boolean False"},
        {Fr, S("29/12/2026 17:30:41"), VT_DATE, "Date 12/29/2026 5:30:41 PM"},
        {Fr, S("3 janvier 2026"), VT_DATE, "Date 1/3/2026"},
        {Fr, Dt(46385.729641203704), VT_BSTR, "String 29/12/2026 17:30:41"},
        {Fr, Dt(0.25), VT_BSTR, "String 06:00:00"},
    };
    for (const Case& c : cases) {
        ScriptValue r;
        // Each row hands over its own locale, so the fixture's English setting does not decide the
        // result. A French row that yields a date is still expected in English form, because Show
        // writes it.
        const HRESULT hr = VariantChangeTypeEx(&r, &c.v, ScriptLocale(c.lang), 0, c.vt);
        std::string got = Outcome(hr, r);
        if (SUCCEEDED(hr) && c.vt == VT_BSTR) // the text itself, in its language
            got = "String " + VariantString(r).ToUtf8();
        EXPECT_EQ(got, c.expected) << Show(c.v) << " to " << c.vt << (c.lang == Fr ? " (fr)" : " (en)");
    }
}

TEST_F(ScriptValues, CopiesAreDeepAndReferencesReachHostMemory)
{
    ScriptValue text = S("abc");
    ScriptValue copy = text;
    // Different storage is required before the contents are compared: two values sharing one
    // string would show the same text as well.
    ASSERT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(VariantString(copy), "abc");

    LONG hostLong = 41;
    CString hostText = "host";
    VARIANT refLong;
    // The variant only points at the host's variable. hostLong and hostText must therefore outlive
    // the references made here.
    refLong.vt = VT_BYREF | VT_I4;
    refLong.plVal = &hostLong;
    VARIANT refText;
    refText.vt = VT_BYREF | VT_BSTR;
    refText.pbstrVal = &hostText;

    ScriptValue sum;
    ASSERT_EQ(ScriptBinaryOp(ScriptBinary::Add, refLong, I2(1), &sum), S_OK);
    EXPECT_EQ(Show(sum), "Long 42");
    ScriptValue value;
    // VariantCopyInd follows the reference and copies what it finds, so the result is a plain
    // string. That is why changing hostText afterwards leaves "host" in value.
    ASSERT_EQ(VariantCopyInd(&value, &refText), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    hostText = "changed";
    EXPECT_EQ(VariantString(value), "host");
    // A plain copy keeps the reference: it still sees host memory.
    ScriptValue stillRef(refText);
    EXPECT_EQ(stillRef.pbstrVal, &hostText);

    // An array copy owns its own elements.
    ScriptValue array = ScriptValue::Array(SafeArrayCreateVector(VT_VARIANT, 0, 2));
    array.parray->data[0].vt = VT_BSTR;
    array.parray->data[0].bstrVal = SysAllocString("x");
    ScriptValue arrayCopy = array;
    // Stops the test if both values share one array, since the element checks below would then
    // compare an element with itself.
    ASSERT_NE(arrayCopy.parray, array.parray);
    EXPECT_EQ(VariantString(arrayCopy.parray->data[0]), "x");
    EXPECT_NE(arrayCopy.parray->data[0].bstrVal, array.parray->data[0].bstrVal);
}

TEST_F(ScriptValues, ArraysKeepBoundsLayoutAndLocks)
{
    // Each bound is an element count followed by a lower bound, so this makes 3 * 2 = 6 elements.
    // The calls below number the dimensions from 1.
    const SAFEARRAYBOUND bounds[2] = {{3, 0}, {2, 1}}; // (0 To 2, 1 To 2)
    SAFEARRAY* psa = SafeArrayCreate(VT_VARIANT, 2, bounds);
    ASSERT_NE(psa, nullptr);
    LONG lo = 0, hi = 0;
    ASSERT_EQ(SafeArrayGetLBound(psa, 2, &lo), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(psa, 2, &hi), S_OK);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 2);
    EXPECT_EQ(SafeArrayGetUBound(psa, 3, &hi), DISP_E_BADINDEX);

    VARIANT* e = nullptr;
    // With the first index running fastest, the place is (2 - 0) + (1 - 1) * 3 = 2.
    const LONG at[2] = {2, 1};
    ASSERT_EQ(SafeArrayPtrOfIndex(psa, at, 2, &e), S_OK);
    EXPECT_EQ(e, &psa->data[2]); // the first index runs fastest
    e->vt = VT_I4;
    e->lVal = 7;
    // The first dimension ends at 2, so index 3 is refused even though a place computed from it
    // would still lie within the six elements.
    const LONG outside[2] = {3, 1};
    EXPECT_EQ(SafeArrayPtrOfIndex(psa, outside, 2, &e), DISP_E_BADINDEX);

    // Growing the last dimension keeps every element in place.
    const SAFEARRAYBOUND wider = {4, 1};
    // Only the last dimension can change. Its index runs slowest, so going from 2 to 4 adds
    // elements at the end: 3 * 4 = 12 in all, with the old ones at the same places.
    ASSERT_EQ(SafeArrayRedim(psa, &wider), S_OK);
    // The pointer is asked for again, because resizing may move the elements and leave the earlier
    // one dangling.
    ASSERT_EQ(SafeArrayPtrOfIndex(psa, at, 2, &e), S_OK);
    EXPECT_EQ(e->lVal, 7);
    EXPECT_EQ(SafeArrayElementCount(psa), 12u);

    // A lock blocks both resizing and destruction, as someone may hold a pointer into the
    // elements. It has to be undone before the final destroy can succeed.
    SafeArrayLock(psa);
    EXPECT_EQ(SafeArrayRedim(psa, &bounds[1]), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    SafeArrayUnlock(psa);
    // A fixed array refuses to be resized with the same status as a locked one, but it can still
    // be destroyed. The destroy that follows frees psa, so it must not be used after that.
    psa->fixed = true;
    EXPECT_EQ(SafeArrayRedim(psa, &bounds[1]), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);

    // 8192 * 8192 is 67,108,864 elements, more than is allowed, and the answer is a null pointer.
    // An array without dimensions is refused the same way.
    const SAFEARRAYBOUND huge[2] = {{1u << 13, 0}, {1u << 13, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, huge), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 0, bounds), nullptr);
}

TEST_F(ScriptValues, CalendarArithmetic)
{
    struct Case {
        int y, m, d;
        double serial;
    };
    const Case cases[] = {
        {1899, 12, 30, 0}, {2026, 12, 29, 46385}, {2000, 2, 29, 36585}, {100, 1, 1, -657434},
        {2026, 13, 1, 46388},  // month 13 is January of the next year
        {2026, 3, 0, 46081},   // day 0 is the last day of February
        {2026, 1, -1, 46021},  // and day -1 the one before it
    };
    for (const Case& c : cases) {
        // No row expects -1, so a call that returns true without writing the serial fails, even
        // for the epoch row, whose serial is 0.
        double serial = -1;
        ASSERT_TRUE(ScriptMakeDate(c.y, c.m, c.d, &serial)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(serial, c.serial) << c.y << "-" << c.m << "-" << c.d;
    }
    double serial = 0;
    // The years run from 100 to 9999; the years just outside both ends are refused.
    EXPECT_FALSE(ScriptMakeDate(99, 12, 31, &serial));
    EXPECT_FALSE(ScriptMakeDate(10000, 1, 1, &serial));

    // Before the epoch the fraction still counts forward into the day.
    ScriptDateParts p;
    // The whole part -1 is 29 December 1899 and the fraction .25 is 06:00 on that day, so -1.25
    // lies later in time than -1.
    ASSERT_TRUE(ScriptSplitDate(-1.25, &p));
    EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, 18991229);
    EXPECT_EQ(p.hour, 6);
    // The fraction is joined to the day by magnitude: day -1 at 06:00 is -1.25, where plain
    // addition would give -0.75.
    EXPECT_EQ(ScriptJoinDateTime(-1, 0.25), -1.25);
    // Serials before the epoch do not grow evenly with time, since -3.75 is 18:00 on day -3. Going
    // to the linear form and back must restore the same serial.
    EXPECT_EQ(ScriptDateFromLinear(ScriptDateToLinear(-3.75)), -3.75);

    ASSERT_TRUE(ScriptSplitDate(46385.99999999, &p)); // rounds to the next midnight
    EXPECT_EQ(p.day, 30);
    EXPECT_EQ(p.hour, 0);
    ASSERT_TRUE(ScriptSplitDate(46385, &p));
    // Weekdays count from Sunday as 1. The day of the year below counts from 1 too: 31 December
    // 2026 is day 365, so the 29th is 363.
    EXPECT_EQ(p.weekday, 3); // a Tuesday
    EXPECT_EQ(p.dayOfYear, 363);
}

TEST_F(ScriptValues, LocaleTexts)
{
    const ScriptLocale fr(Lang::French), en(Lang::English);
    // The literal is split after each \xA0 because a hex escape would otherwise take the digits
    // that follow into itself. The 12 is the length in bytes: 1 + 1 + 3 + 1 + 6.
    EXPECT_EQ(fr.FormatFixed(1234567.891, 2, true, false, true), CString("1\xA0" "234\xA0" "567,89", 12));
    EXPECT_EQ(en.FormatFixed(1234567.891, 2, true, false, true), "1,234,567.89");
    // After the number of decimals, the flags ask for a leading zero, for parentheses around
    // negatives and for digit grouping. Without the first and with the second, -0.5 becomes
    // "(.5)".
    EXPECT_EQ(en.FormatFixed(-0.5, 1, false, true, true), "(.5)");
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The expected 1.01 comes from rounding the decimal digits.
    EXPECT_EQ(en.FormatFixed(1.005, 2, true, false, false), "1.01");
    // A negative number that rounds to zero loses its sign.
    EXPECT_EQ(en.FormatFixed(-0.001, 2, true, false, false), "0.00");
    EXPECT_EQ(en.FormatFixed(999.999, 2, true, false, true), "1,000.00");
    // Formatting rounds a half away from zero, unlike the conversion to Integer, where 2.5 becomes
    // 2.
    EXPECT_EQ(en.FormatFixed(2.5, 0, true, false, true), "3");

    const double when = 46385.729641203704;
    EXPECT_EQ(fr.FormatDate(when, kScriptLongDate), "mardi 29 décembre 2026");
    EXPECT_EQ(en.FormatDate(when, kScriptLongDate), "Tuesday, December 29, 2026");
    EXPECT_EQ(fr.FormatDate(when, kScriptShortDate), "29/12/2026");
    EXPECT_EQ(en.FormatDate(46025, kScriptShortDate), "1/3/2026");
    EXPECT_EQ(en.FormatDate(when, kScriptLongTime), "5:30:41 PM");
    EXPECT_EQ(fr.FormatDate(when, kScriptShortTime), "17:30");
    EXPECT_EQ(fr.MonthName(2, true), "févr.");
    EXPECT_EQ(en.WeekdayName(1, false), "Sunday");

    double d = 0;
    EXPECT_FALSE(fr.ParseNumber("1.5", &d)); // the French decimal separator is the comma
    ASSERT_TRUE(fr.ParseNumber("1 234,5", &d));
    EXPECT_EQ(d, 1234.5);
    // A number too large for a double is refused instead of becoming infinity, and text left over
    // after the digits is refused as well.
    EXPECT_FALSE(en.ParseNumber("1e999", &d));
    EXPECT_FALSE(en.ParseNumber("12abc", &d));
    bool b = false;
    EXPECT_TRUE(fr.ParseBoolean(" vrai ", &b) && b);
    // The French locale reads the English word too. b is still true from the line above, so this
    // also shows that false was written.
    EXPECT_TRUE(fr.ParseBoolean("False", &b) && !b);
}

TEST(ScriptLocaleCurrent, FollowsTheProgramLanguageUntilSet)
{
    // Saved here and restored at the end. The checks in between are EXPECTs, which carry on after
    // a failure, so the restoring line is still reached; a failed ASSERT would return before it.
    const int before = AfxGetResourceLanguage();
    ScriptLocale::SetCurrent(std::nullopt);
    AfxSetResourceLanguage(1);
    EXPECT_EQ(ScriptLocale::Current().GetLanguage(), Lang::English);
    AfxSetResourceLanguage(0);
    EXPECT_EQ(ScriptLocale::Current().GetLanguage(), Lang::French);
    // The resource language is still 0, French, so an English answer shows that the explicit
    // setting wins. After nullopt the answer is French again without another change of language.
    ScriptLocale::SetCurrent(Lang::English);
    EXPECT_EQ(ScriptLocale::Current().GetLanguage(), Lang::English);
    ScriptLocale::SetCurrent(std::nullopt);
    EXPECT_EQ(ScriptLocale::Current().GetLanguage(), Lang::French);
    AfxSetResourceLanguage(before);
}

TEST(ScriptErrorTexts, DescriptionsInBothLanguages)
{
    struct Case {
        int number;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {5, "Invalid procedure call or argument", "Appel de procédure ou argument incorrect"},
        {11, "Division by zero", "Division par zéro"},
        {13, "Type mismatch", "Type incompatible"},
        {424, "Object required", "Objet requis"},
        {500, "Variable is undefined", "Variable non définie"},
        {1002, "Syntax error", "Erreur de syntaxe"},
        {1025, "Expected end of statement", "Fin d'instruction attendue"},
        {1044, "Cannot use parentheses when calling a Sub", "Impossible d'utiliser des parenthèses lors de l'appel d'une Sub"},
    };
    const int before = AfxGetResourceLanguage();
    for (const Case& c : cases) {
        // 1 selects the English texts and 0 the French ones. Switching within each row shows that
        // the description follows the language at the time of the call.
        AfxSetResourceLanguage(1);
        EXPECT_EQ(ScriptErrorDescription(c.number), c.english);
        AfxSetResourceLanguage(0);
        EXPECT_EQ(ScriptErrorDescription(c.number), c.french);
    }
    // An unknown number gives an empty text and no failure, which is why the loop below can find a
    // missing entry by testing for emptiness.
    EXPECT_EQ(ScriptErrorDescription(12345), "");
    // Every number the engine raises has its text in both tables.
    for (int n : {6, 7, 9, 10, 18, 28, 35, 91, 92, 94, 429, 438, 449, 450, 451, 501, 506, 1003, 1005, 1006, 1010, 1011,
                  1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1026, 1032, 1033, 1041,
                  1045, 1048, 5017, 5018, 5019, 5020, 5021}) {
        for (int language : {0, 1}) {
            AfxSetResourceLanguage(language);
            EXPECT_FALSE(ScriptErrorDescription(n).IsEmpty()) << n << " in language " << language;
        }
    }
    AfxSetResourceLanguage(before);
    EXPECT_TRUE(IsScriptSyntaxError(1099));
    EXPECT_FALSE(IsScriptSyntaxError(500));
}

// The mapping is many to one: an unknown name and a missing member both become 438. A status built
// by ScriptErrorCode gives back its own number, success is 0, and the general failure E_FAIL
// becomes 5.
TEST(ScriptErrorTexts, StatusesMapToScriptNumbers)
{
    const std::pair<HRESULT, int> cases[] = {
        {S_OK, 0}, {ScriptErrorCode(424), 424}, {DISP_E_TYPEMISMATCH, 13}, {DISP_E_OVERFLOW, 6},
        {DISP_E_UNKNOWNNAME, 438}, {DISP_E_MEMBERNOTFOUND, 438}, {DISP_E_BADINDEX, 9},
        {DISP_E_BADPARAMCOUNT, 450}, {E_OUTOFMEMORY, 7}, {E_FAIL, 5},
    };
    for (const auto& [hr, number] : cases)
        EXPECT_EQ(ScriptErrorOfStatus(hr), number) << std::hex << hr;
}

} // namespace
