// Run-time variables: display texts, reading from text, the set-state by
// the server's clock, the history of double arrays, the script members.

#include "tests/forms/script/VariableTestSupport.h"

#include "forms/script/VariableText.h"

#include "platform/interpreter/ValueOps.h"

#include <gtest/gtest.h>

#include <cstring>

using vartest::CStampServer;

namespace {

// Returns what FormatValue writes for a format. The length comes from the CString and not from a
// terminator, so trailing blanks and embedded zero bytes take part in the comparison.
std::string Text(const CVarGet& v, const char* format)
{
    // The preset text makes a FormatValue that writes nothing show up as a mismatch instead of
    // passing for an empty result.
    CString out("untouched");
    v.FormatValue(&out, format);
    return std::string(out.GetString(), static_cast<size_t>(out.GetLength()));
}

} // namespace

TEST(Variables, DisplayTextsFollowTheFormat)
{
    CStampServer server;
    auto* dbl = new CVarDouble;
    auto* scaled = new CVarDouble;
    auto* three = new CVarDouble;
    auto* yes = new CVarBool;
    auto* no = new CVarBool;
    auto* lng = new CVarLong;
    auto* dw = new CVarDword;
    auto* str = new CVarString;
    server.RegisterVariable(dbl, 1, 0, -1, nullptr);
    server.RegisterVariable(scaled, 2, 0, -1, nullptr);
    server.RegisterVariable(three, 3, 0, -1, nullptr);
    server.RegisterVariable(yes, 4, 0, -1, nullptr);
    server.RegisterVariable(no, 5, 0, -1, nullptr);
    server.RegisterVariable(lng, 6, 0, -1, nullptr);
    server.RegisterVariable(dw, 7, 0, -1, nullptr);
    server.RegisterVariable(str, 8, 0, -1, nullptr);
    dbl->SetValue(2.5);
    // SetValue takes the unscaled number and the scale applies to the text: 0.5 with scale 100
    // displays as 50.0.
    scaled->SetScale(100);
    scaled->SetValue(0.5);
    three->SetValue(3);
    yes->SetValue(1);
    no->SetValue(0);
    lng->SetValue(-42);
    dw->SetValue(0xFFFFFFFFu);
    str->SetValue("abc");

    // A width pads on the left, a negative one on the right. With "8.3", 2.5 becomes 2.500, its
    // two trailing zeros turn to blanks and three more blanks fill the front to 8 characters. "$"
    // shows a word by whether the value is nonzero, which is why -42 gives the same word as a true
    // bool. A format that is refused falls back to the text of the empty format, so 99999.3 gives
    // 2.5 and no huge padding.
    const struct {
        const CVarGet* var;
        const char* format;
        const char* text;
    } cases[] = {
        {dbl, "8.03", "   2.500"}, // a precision with a leading zero keeps its zeros
        {dbl, "8.3", "   2.5  "},  // otherwise blanks keep the width
        {dbl, "", "2.5"},
        {dbl, "-8.3", "2.5     "},
        {three, "", "3.0"},
        {scaled, "", "50.0"},
        {yes, "5$", "  Oui"},
        {no, "$", "Non"},
        {yes, "-5$", "Oui  "},
        {yes, "", "1"},
        {lng, "5", "  -42"},
        {lng, "$", "Oui"},
        {dw, "", "-1"}, // the unsigned value too shows as signed
        {str, "", "abc"},
        {str, "5", "  abc"},
        // A format that is no width and precision counts as empty.
        {lng, "5s%n", "-42"},
        {str, "*", "abc"},
        {dbl, "99999.3", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " -> " + c.text);
        EXPECT_EQ(Text(*c.var, c.format), c.text);
    }
}

// Uses the plain server, whose clock gives no usable stamp: the value is stored and readable, yet
// the variable displays as never set. A host that wants values shown has to override the clock as
// CStampServer does.
TEST(Variables, WithTheKitsServerNothingCountsAsSet)
{
    CHyperServer server;
    auto* dbl = new CVarDouble;
    server.RegisterVariable(dbl, 1, 0, -1, nullptr);
    dbl->SetValue(2.5);
    EXPECT_EQ(dbl->GetDoubleValue(TRUE), 2.5);
    // The flag decides whether the stamp is looked at: with TRUE the missing stamp makes the
    // variable unset, with FALSE the same variable passes.
    EXPECT_FALSE(dbl->IsSetWithin(TRUE));
    EXPECT_TRUE(dbl->IsSetWithin(FALSE));
    EXPECT_EQ(dbl->TimeSinceTouch(), -1);
    EXPECT_EQ(Text(*dbl, ""), "N/A");
    // The replacement text obeys the width but not the precision: 8 characters are five blanks and
    // the three of N/A.
    EXPECT_EQ(Text(*dbl, "8.3"), "     N/A");
    EXPECT_EQ(Text(*dbl, "-5"), "N/A  ");
    // Binary shows its bytes whatever the set-state.
    auto* bin = new CVarBinary;
    server.RegisterVariable(bin, 2, 0, -1, nullptr);
    bin->Allocate(2);
    const BYTE bytes[] = {0x0A, 0xFF};
    bin->SetData(bytes);
    EXPECT_EQ(Text(*bin, "5"), "0AFF");
}

TEST(Variables, TheTimeWindowCountsStampsOfTheServersClock)
{
    CStampServer server;
    auto* v = new CVarLong;
    // The fourth argument is the time window in stamps, here 5. The clock starts at 100, so a
    // value set then is still valid at 105 and has expired at 106.
    server.RegisterVariable(v, 1, 0, 5, nullptr);
    EXPECT_FALSE(v->IsSetWithin(TRUE));
    EXPECT_EQ(v->TimeSinceTouch(), -1);
    v->SetValue(7);
    EXPECT_TRUE(v->IsSetWithin(TRUE));
    // The window includes its last stamp: an age of exactly 5 still counts as set.
    server.m_clock += 5;
    EXPECT_TRUE(v->IsSetWithin(TRUE));
    EXPECT_EQ(v->TimeSinceTouch(), 5);
    // The age is now 6, past the window, so the display falls back to N/A although the stored 7
    // was not touched.
    server.m_clock += 1;
    EXPECT_FALSE(v->IsSetWithin(TRUE));
    EXPECT_EQ(Text(*v, "3"), "N/A");
    // Without a server a variable is never touched and cannot use the GUI.
    CVarLong alone;
    alone.SetValue(3);
    EXPECT_EQ(alone.GetTouched(), -1);
    EXPECT_FALSE(alone.CanUseGUI());
    // The GUI callback runs on the server.
    auto* gui = new CVarLong;
    EXPECT_TRUE(gui->LacksGUICallback());
    // The cast turns a pointer to a member of the derived server into the base's callback type.
    // Calling it is defined just because the server the variable is registered with really is a
    // CStampServer; with a plain CHyperServer it would be undefined behaviour.
    server.RegisterVariable(gui, 2, 0, -1, static_cast<VarServerCallback>(&CStampServer::Always));
    EXPECT_FALSE(gui->LacksGUICallback());
    EXPECT_TRUE(gui->CanUseGUI());
}

TEST(Variables, ParsingStoresWhatTheTextGivesOrRefusesIt)
{
    CStampServer server;
    auto* b = new CVarBool;
    auto* l = new CVarLong;
    auto* d = new CVarDouble;
    auto* s = new CVarString;
    server.RegisterVariable(b, 1, 0, -1, nullptr);
    server.RegisterVariable(l, 2, 0, -1, nullptr);
    server.RegisterVariable(d, 3, 0, -1, nullptr);
    server.RegisterVariable(s, 4, 0, -1, nullptr);

    EXPECT_TRUE(b->ParseValue("1"));
    EXPECT_EQ(b->GetBoolValue(TRUE), 1);
    // A bool takes 1 but refuses 2, and a refused text leaves the earlier value in place.
    EXPECT_FALSE(b->ParseValue("2"));
    EXPECT_EQ(b->GetBoolValue(TRUE), 1);
    // The number ends at the first character that does not fit, so trailing text is ignored and
    // not refused.
    EXPECT_TRUE(l->ParseValue("-12x"));
    EXPECT_EQ(l->GetLongValue(TRUE), -12);
    // A number too large for the type is clamped to the largest LONG and still reported as a
    // success.
    EXPECT_TRUE(l->ParseValue("99999999999999999999"));
    EXPECT_EQ(l->GetLongValue(TRUE), static_cast<LONG>(LONG_MAX));
    // Parsing undoes the display scale: the text 25 at scale 100 is stored as 25 / 100 = 0.25, so
    // a displayed number can be read back.
    d->SetScale(100);
    EXPECT_TRUE(d->ParseValue("25"));
    EXPECT_DOUBLE_EQ(d->GetDoubleValue(TRUE), 0.25);
    EXPECT_TRUE(s->ParseValue("caf\xe9"));
    CString text;
    EXPECT_EQ(s->GetStringValue(&text, TRUE)->GetLength(), 4); // byte for byte

    CVarBinary bin;
    EXPECT_FALSE(bin.ParseValue("")) << "no buffer";
    bin.Allocate(2);
    // Binary text needs exactly two digits per allocated byte, in either case: 2 bytes take 4
    // digits. The 3 and 5 digits tried below are refused and the first byte stays 0x0A.
    EXPECT_TRUE(bin.ParseValue("0aFf"));
    EXPECT_EQ(bin.GetData(TRUE)[0], 0x0A);
    EXPECT_EQ(bin.GetData(TRUE)[1], 0xFF);
    EXPECT_FALSE(bin.ParseValue("0aF"));
    EXPECT_FALSE(bin.ParseValue("0aFf0"));
    EXPECT_EQ(bin.GetData(TRUE)[0], 0x0A);
    // The length is checked but not the digits: a pair that is no hex number is accepted and
    // stores zero.
    EXPECT_TRUE(bin.ParseValue("zz01"));
    EXPECT_EQ(bin.GetData(TRUE)[0], 0x00);
}

TEST(Variables, ADoubleArrayKeepsOneEntryLessThanItsCapacityAndResetsOnRequest)
{
    CStampServer server;
    auto* reset = new CVarBool;
    auto* array = new CVarDoubleArray;
    server.RegisterVariable(reset, 9, 0, -1, nullptr);
    server.RegisterVariable(array, 1, 0, -1, nullptr);
    array->SetValue(1);
    EXPECT_EQ(array->GetHistoryLength(), 0) << "no record callback";
    // The capacity is 3, and 9 is the id under which the reset variable was registered above. The
    // callback answers TRUE, so each SetValue from here on is recorded; without one the history
    // stayed empty.
    array->SetHistoryOptions(3, 9, static_cast<VarServerCallback>(&CStampServer::Always));
    for (int i = 1; i <= 6; ++i) {
        // Advancing the clock before each value gives the entries different stamps. Of the values
        // 1 to 6 the last two remain, and the entry for 6 carries the clock's final stamp.
        ++server.m_clock;
        array->SetValue(i);
    }
    ASSERT_EQ(array->GetHistoryLength(), 2);
    EXPECT_EQ(array->GetHistory()[0].value, 5);
    EXPECT_EQ(array->GetHistory()[1].value, 6);
    EXPECT_EQ(array->GetHistory()[1].clock, server.m_clock);

    // Replay writes the entries and the end restores the value.
    size_t pos = array->BeginReplay();
    EXPECT_EQ(array->NextReplay(pos, TRUE)->value, 5);
    EXPECT_EQ(array->GetDoubleValue(TRUE), 5);
    // FALSE steps past the entry for 6 without asking for it to be written into the variable; the
    // next call then finds the end and returns null.
    ASSERT_NE(array->NextReplay(pos, FALSE), nullptr);
    EXPECT_EQ(array->NextReplay(pos, TRUE), nullptr);
    // Replay overwrites the current value, so it must be closed with EndReplay: the variable held
    // 5 during the replay and gets back its 6 here.
    array->EndReplay();
    EXPECT_EQ(array->GetDoubleValue(TRUE), 6);

    // Setting the reset variable does not clear the array by itself in this test; the check comes
    // after the array's next SetValue, which drops 5 and 6 and leaves 7 as the sole entry.
    reset->SetValue(1);
    array->SetValue(7);
    ASSERT_EQ(array->GetHistoryLength(), 1);
    EXPECT_EQ(array->GetHistory()[0].value, 7);
}

TEST(Variables, CopiesTakeTheTypedValueAndBinariesOnlyOfEqualLength)
{
    CVarDouble src;
    src.SetScale(10);
    src.SetValue(1.5);
    CVarDouble dst;
    // The source would display 15.0 (1.5 at scale 10); the copy gets 1.5, so a scale is not
    // applied twice when both sides have one.
    dst.SetFrom(&src);
    EXPECT_EQ(dst.GetDoubleValue(TRUE), 1.5) << "the value, not the value shown";

    CVarBinary two, three, other;
    two.Allocate(2);
    three.Allocate(3);
    other.Allocate(2);
    ASSERT_TRUE(two.ParseValue("ABCD"));
    // Two bytes do not fit a variable of three, so the copy does nothing: no partial fill and no
    // reallocation.
    three.SetFrom(&two);
    EXPECT_EQ(three.GetData(TRUE)[0], 0);
    other.SetFrom(&two);
    EXPECT_EQ(other.GetData(TRUE)[1], 0xCD);
}

TEST(Variables, TheTextHelpersTrimAndEscapeAsFilesNeedThem)
{
    // A zero fill ends the string at the trimmed zeros, while a blank fill keeps its length so
    // that columns stay aligned: " 2.50 " remains 6 characters. One zero is left after the point
    // unless drop is set, and text without a point is not touched, or 2500 would turn into 25.
    const struct {
        const char* in;
        char fill;
        BOOL drop;
        const char* out;
    } trims[] = {
        {"2.500000", '\0', FALSE, "2.5"}, {"3.000", '\0', FALSE, "3.0"}, {"3.000", '\0', TRUE, "3"},
        {" 2.50 ", ' ', FALSE, " 2.5  "}, {"2500", ' ', FALSE, "2500"},   {"", ' ', FALSE, ""},
    };
    for (const auto& t : trims) {
        char buffer[32];
        // The helper edits its buffer in place, so it gets a writable copy of the literal.
        std::strcpy(buffer, t.in);
        TrimDecimalZeros(buffer, t.fill, t.drop);
        EXPECT_STREQ(buffer, t.out) << t.in;
    }
    // Zeros are kept when the precision starts with 0 and is not zero as a whole: 03 and 09
    // qualify, while 10 starts with 1 and 00 is zero.
    EXPECT_TRUE(KeepsDecimalZeros("8.03"));
    EXPECT_FALSE(KeepsDecimalZeros("8.3"));
    EXPECT_FALSE(KeepsDecimalZeros("8.10"));
    EXPECT_FALSE(KeepsDecimalZeros(""));
    EXPECT_FALSE(KeepsDecimalZeros("8.00"));
    EXPECT_TRUE(KeepsDecimalZeros("5.09"));

    const struct {
        const char* in;
        const char* out;
    } escapes[] = {
        {"a\r\nb", "a\\r\\nb"}, {"a\nb\rc", "a\\r\\nb\\r\\nc"}, {"a\n\rb", "a\\r\\nb"}, {"plain", "plain"},
        // A blank line stays: two alike are two breaks.
        {"a\n\nb", "a\\r\\n\\r\\nb"}, {"a\r\n\r\nb", "a\\r\\n\\r\\nb"},
    };
    for (const auto& e : escapes) {
        CString text(e.in);
        EscapeLineBreaks(text);
        EXPECT_STREQ(text.GetString(), e.out) << e.in;
    }
    // Unescaping works in place, which is possible because the text can only shrink: the four
    // characters of an escaped break become two. The escaped \r at the end has no \n after it and
    // stays as text.
    char back[] = "x\\r\\ny\\r";
    UnescapeLineBreaks(back);
    EXPECT_STREQ(back, "x\r\ny\\r");
}

TEST(Variables, ScriptMembersAnswerByTheirFixedIds)
{
    CStampServer server;
    auto* d = new CVarDouble;
    server.RegisterVariable(d, 0x1234, 0, -1, nullptr);
    // A scale of 2 makes the two value members tell apart: ValueByGUI works on the scaled number,
    // Value on the stored one.
    d->SetScale(2);
    const struct {
        const char* name;
        DISPID id;
    } members[] = {{"GetVarID", 1281}, {"IsSetWithin", 1282}, {"CanSet", 1283}, {"CanUseGUI", 1284},
                   {"TimeSinceTouch", 1288}, {"Value", 1297},     {"ValueByGUI", 1299}};
    for (const auto& m : members) {
        DISPID id = 0;
        EXPECT_EQ(d->GetIDsOfNames(CString(m.name), &id), S_OK) << m.name;
        EXPECT_EQ(id, m.id) << m.name;
    }
    // Invokes a member by id and expects S_OK. A put passes its value as the one argument, named
    // DISPID_PROPERTYPUT as Automation requires; without a put the argument list stays empty.
    auto call = [](IScriptObject* object, DISPID id, WORD flags, VARIANT* put) {
        ScriptValue result;
        DISPPARAMS params;
        DISPID named = DISPID_PROPERTYPUT;
        if (put) {
            params.rgvarg = put;
            params.cArgs = 1;
            params.rgdispidNamedArgs = &named;
            params.cNamedArgs = 1;
        }
        EXPECT_EQ(object->Invoke(id, flags, params, &result, nullptr), S_OK);
        return result;
    };
    // 6 put through the GUI member is divided by the scale of 2, so Value then reads 3.
    ScriptValue six(6.0);
    call(d, 1299, DISPATCH_PROPERTYPUT, &six);
    EXPECT_EQ(d->GetDoubleValue(TRUE), 3.0);
    EXPECT_EQ(call(d, 1297, DISPATCH_PROPERTYGET, nullptr).dblVal, 3.0);
    EXPECT_EQ(call(d, 1281, DISPATCH_METHOD, nullptr).lVal, 0x1234);
    EXPECT_EQ(call(d, 1283, DISPATCH_METHOD, nullptr).boolVal, VARIANT_TRUE);

    // A read-only variable ignores a put; a binary one has no Value.
    CGetLong getter;
    ScriptValue five(static_cast<LONG>(5));
    // The put returns S_OK, as the helper checks, so a script gets no error from writing to a
    // read-only variable; the value simply stays 0 and CanSet tells the difference.
    call(&getter, 1297, DISPATCH_PROPERTYPUT, &five);
    EXPECT_EQ(call(&getter, 1297, DISPATCH_PROPERTYGET, nullptr).lVal, 0);
    EXPECT_EQ(call(&getter, 1283, DISPATCH_METHOD, nullptr).boolVal, VARIANT_FALSE);
    CVarBinary bin;
    DISPID id = 0;
    EXPECT_EQ(bin.GetIDsOfNames("Value", &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(bin.GetIDsOfNames("TimeSinceTouch", &id), S_OK);

    auto* str = new CVarString;
    server.RegisterVariable(str, 2, 0, -1, nullptr);
    ScriptValue hello("hello");
    call(str, 1297, DISPATCH_PROPERTYPUT, &hello);
    CString got;
    EXPECT_STREQ(str->GetStringValue(&got, TRUE)->GetString(), "hello");
}

// Creation by name depends on each class being registered with the runtime and having a default
// constructor; a class added to the list must meet both.
TEST(Variables, EveryClassIsCreatedByNameWithSchemaZero)
{
    for (const char* name : {"CVarGet", "CGetBool", "CGetDword", "CGetLong", "CGetDouble", "CGetString", "CVarSet",
                             "CVarBool", "CVarDword", "CVarLong", "CVarDouble", "CVarDoubleArray", "CVarString",
                             "CVarBinary", "CHyperServer"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->m_wSchema, 0u) << name;
        // CreateObject hands over a new object that belongs to the caller, hence the delete.
        CObject* object = cls->CreateObject();
        ASSERT_NE(object, nullptr);
        delete object;
    }
}
