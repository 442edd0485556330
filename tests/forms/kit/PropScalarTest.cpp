// The scalar descriptors: what the property list shows, what the getters
// and setters do to the member and how a typed text is taken back.

#include "forms/kit/PropScalar.h"

#include "platform/core/FrameworkTextIds.h"
#include "platform/vrdll/StringTable.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using vtest::ValueText;

} // namespace

// The text comes from the working value each descriptor takes from the member when it is built, so
// no Apply or Reload is needed before asking for it.
TEST(PropScalar, ValueTexts)
{
    int number = -12;
    LONG big = 123456;
    double real = 2.5;
    CString text = "Hello";
    // All bits set is the automatic colour, which has no RGB text of its own and shows as string
    // 26631 instead.
    COLORREF automatic = static_cast<COLORREF>(-1);
    COLORREF lilac = RGB(128, 128, 255);
    // This font names Arial too, yet its height is 0 and it shows as "(None)"; the one below, with
    // height -11, shows its face name. A face name alone is therefore not enough to count as a
    // font.
    CHyperLogFont font;
    ASSERT_TRUE(font.SetFromString("0,0,0,0,400,0,0,0,0,0,0,0,0,Arial"));
    CHyperLogFont arial;
    ASSERT_TRUE(arial.SetFromString("-11,0,0,0,400,0,0,0,0,1,2,1,34,Arial"));
    // Only the file name is shown, in lower case: "C:\Images\LOGO.BMP" gives "logo.bmp". The next
    // path has no backslash, so the drive's colon must end the folder part as well.
    CString path = "C:\\Images\\LOGO.BMP";
    CString drivePath = "A:FOND.DIB";
    CString noPath;

    // The table holds factories, not descriptors, so that each one is built and freed inside the
    // loop. The lambdas capture by reference, so the locals above have to outlive the table.
    const struct {
        std::function<CPropOb*()> make;
        CString shown;
    } cases[] = {
        {[&] { return new CPropInt(number, 1, FALSE, 0, 0); }, "-12"},
        {[&] { return new CPropLong(big, 1, FALSE, 0, 0); }, "123456"},
        {[&] { return new CPropDbl(real, 1, FALSE, 0, 0); }, "2.5"},
        {[&] { return new CPropStr(text, 1, FALSE, 0); }, "Hello"},
        {[&] { return new CPropColor(automatic, 1); }, AfxLoadString(26631)},
        {[&] { return new CPropCustColor(lilac, 1); }, "128.128.255"},
        {[&] { return new CPropFont(font, 1); }, AfxLoadString(26625)},
        {[&] { return new CPropFont(arial, 1); }, "Arial"},
        {[&] { return new CPropFile(path, 1, 0); }, "logo.bmp"},
        {[&] { return new CPropFile(drivePath, 1, 0); }, "fond.dib"},
        {[&] { return new CPropFile(noPath, 1, 0); }, AfxLoadString(26625)},
    };
    // Pins the two resource strings themselves. Without this, an empty string table would make
    // both sides of the comparisons below empty and let them pass.
    EXPECT_EQ(AfxLoadString(26631), CString("Automatic"));
    EXPECT_EQ(AfxLoadString(26625), CString("(None)"));
    for (const auto& c : cases) {
        std::unique_ptr<CPropOb> prop(c.make());
        EXPECT_EQ(ValueText(*prop), c.shown);
    }
}

// Descriptors hold two things: a reference to the member and a working value copied from it when
// they are built. The Get and Set calls go straight to the member, while Apply, Revert and Reload
// move values between the two.
TEST(PropScalar, GettersAndSettersWorkOnTheMember)
{
    int number = 3;
    CPropInt intProp(number, 1, FALSE, 0, 0);
    EXPECT_TRUE(intProp.SetInt(8));
    EXPECT_EQ(number, 8);
    EXPECT_EQ(intProp.m_nValue, 3) << "the working value is left alone";
    int readInt = 0;
    EXPECT_TRUE(intProp.GetInt(readInt));
    EXPECT_EQ(readInt, 8);

    COLORREF colour = 0x123456;
    CPropColor colourProp(colour, 1);
    LONG readLong = 0;
    EXPECT_TRUE(colourProp.GetLong(readLong));
    EXPECT_EQ(readLong, 0x123456);
    // -1 as a LONG has the same bits as the automatic COLORREF 0xFFFFFFFF, so the value passes
    // through the signed setter unchanged.
    EXPECT_TRUE(colourProp.SetLong(-1));
    EXPECT_EQ(colour, static_cast<COLORREF>(-1));
    EXPECT_FALSE(colourProp.IsCustomColor());
    EXPECT_EQ(colourProp.m_nEditorCtrl, kPropEditorColourList);
    CPropCustColor custom(colour, 1);
    EXPECT_TRUE(custom.IsCustomColor());
    EXPECT_EQ(custom.m_nEditorCtrl, kPropEditorButton);
    EXPECT_EQ(custom.m_nButtonCaption, 27151);

    CHyperLogFont font;
    CPropFont fontProp(font, 1);
    EXPECT_TRUE(fontProp.SetString("-12,0,0,0,400,0,0,0,0,3,2,1,49,Courier New"));
    CString text;
    EXPECT_TRUE(fontProp.GetAsText(text));
    EXPECT_EQ(text, CString("-12,0,0,0,400,0,0,0,0,3,2,1,49,Courier New"));
    // The refusal is not free of effects: the member that held Courier New is empty afterwards. A
    // caller that wants to keep the old font must save it before calling SetString.
    EXPECT_FALSE(fontProp.SetString("no font")) << "a text that does not parse is refused";
    EXPECT_TRUE(font.IsEmpty());

    CString path;
    CPropFile fileProp(path, 1, 27032);
    EXPECT_TRUE(fileProp.SetString("Pictures\\Fond.bmp"));
    EXPECT_EQ(path, CString("Pictures\\Fond.bmp")) << "the stored path keeps its case";
}

TEST(PropScalar, TwoFontsThatDifferOnlyInUnderlineAreEqual)
{
    CHyperLogFont a;
    CHyperLogFont b;
    ASSERT_TRUE(a.SetFromString("-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif"));
    // Differs from the first font in the seventh field, the underline (1 instead of 0), and in the
    // case of the face name. Neither counts for IsEqual.
    ASSERT_TRUE(b.SetFromString("-11,0,0,0,400,0,1,0,0,1,2,1,34,ms sans serif"));
    CPropFont left(a, 1);
    CPropFont right(b, 1);
    EXPECT_TRUE(left.IsEqual(right));
    // Changes the working value of the right descriptor only; b itself stays at 400.
    right.m_value.GetLogFont()->lfWeight = 700;
    EXPECT_FALSE(left.IsEqual(right));
    // CopyValue takes the whole font, including the underline that IsEqual ignores, so after Apply
    // the member has both weight 700 and underline 1.
    left.CopyValue(right);
    left.Apply();
    EXPECT_EQ(a.GetLogFont()->lfWeight, 700);
    EXPECT_EQ(a.GetLogFont()->lfUnderline, 1);
    // Revert restores the member as it was before Apply, weight 400 and no underline, although the
    // working value was overwritten in between.
    left.Revert();
    EXPECT_EQ(a.GetLogFont()->lfWeight, 400);
    EXPECT_EQ(a.GetLogFont()->lfUnderline, 0);
}

TEST(PropScalar, ATypedTextIsTakenBackWithinTheLimits)
{
    int number = 0;
    LONG big = 0;
    double real = 0;
    CString text;
    // The BOOL switches the limits on. With TRUE, 101 is refused against 0 to 100; the next
    // descriptor has the same bounds with FALSE and takes 101.
    CPropInt width(number, 1, TRUE, 0, 100);
    CPropInt free(number, 1, FALSE, 0, 100);
    CPropLong count(big, 1, TRUE, -5, 5);
    CPropDbl ratio(real, 1, TRUE, 0.5, 2);
    CPropDbl angle(real, 1, FALSE, 0, 0);
    CPropStr code(text, 1, TRUE, 3);
    // A maximum length of 0 means no limit even though checking is on.
    CPropStr unlimited(text, 1, TRUE, 0);
    CPropStr unchecked(text, 1, FALSE, 3);

    CString intRange;
    intRange.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_INT_RANGE)), 0, 100);
    CString longRange;
    longRange.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_INT_RANGE)), -5, 5);
    CString tooLong;
    tooLong.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_STRING_SIZE)), "3");
    const CString notInt = AfxLoadString(AFX_IDP_PARSE_INT);
    const CString notReal = AfxLoadString(AFX_IDP_PARSE_REAL);

    // The rows run in order and build on each other: " 42 " sets the working value, and the five
    // refusals after it must all leave 42 standing.
    const struct {
        CPropOb* prop;
        const char* typed;
        bool taken;
        CString refusal;
        CString shown; // the value text afterwards
    } cases[] = {
        {&width, " 42 ", true, "", "42"},
        {&width, "101", false, intRange, "42"},
        {&width, "-1", false, intRange, "42"},
        {&width, "4x", false, notInt, "42"},
        {&width, "", false, notInt, "42"},
        {&width, "99999999999", false, notInt, "42"},
        {&free, "101", true, "", "101"},
        {&count, "-5", true, "", "-5"},
        {&count, "6", false, longRange, "-5"},
        {&ratio, "1,5", true, "", "1.5"},
        {&ratio, "3", false, "Entrez un nombre entre 0.5 et 2.", "1.5"},
        {&ratio, "nan", false, notReal, "1.5"},
        {&ratio, "1.2.3", false, notReal, "1.5"},
        {&angle, "-720", true, "", "-720"},
        {&code, "abc", true, "", "abc"},
        {&code, "abcd", false, tooLong, "abc"},
        {&unlimited, "a long text", true, "", "a long text"},
        {&unchecked, "abcd", true, "", "abcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A marker that matches none of the expected messages, so a refusal that left the string
        // unwritten would fail the comparison.
        CString refusal = "unset";
        EXPECT_EQ(c.prop->ParseValue(c.typed, &refusal) != FALSE, c.taken);
        if (!c.taken)
            EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(ValueText(*c.prop), c.shown);
    }
}

TEST(PropScalar, EachDescriptorAppliesRevertsAndReloadsItsMember)
{
    int i = 1;
    LONG l = 1;
    double d = 1;
    CString s = "1";
    COLORREF c = 1;
    CString f = "1";
    int k = 1;
    CPropInt pi(i, 1, FALSE, 0, 0);
    CPropLong pl(l, 1, FALSE, 0, 0);
    CPropDbl pd(d, 1, FALSE, 0, 0);
    CPropStr ps(s, 1, FALSE, 0);
    CPropColor pc(c, 1);
    CPropFile pf(f, 1, 0);
    CPropCombo pk(k, 1);
    // From here the working values are 2 and the members still 1, so each step below shows which
    // side it touched.
    pi.m_nValue = 2;
    pl.m_lValue = 2;
    pd.m_dValue = 2;
    ps.m_strValue = "2";
    pc.m_crValue = 2;
    pf.m_strValue = "2";
    pk.m_nValue = 2;
    CPropOb* all[] = {&pi, &pl, &pd, &ps, &pc, &pf, &pk};
    for (CPropOb* p : all)
        p->Apply();
    EXPECT_TRUE(i == 2 && l == 2 && d == 2 && s == "2" && c == 2 && f == "2" && k == 2);
    // After Apply both sides are 2, so Reload finds nothing to take and returns FALSE. Revert then
    // puts the member back to 1 but leaves the working value at 2.
    for (CPropOb* p : all) {
        EXPECT_FALSE(p->Reload()) << p->GetRuntimeClass()->m_lpszClassName;
        p->Revert();
    }
    EXPECT_TRUE(i == 1 && l == 1 && d == 1 && s == "1" && c == 1 && f == "1" && k == 1);
    // The first Reload sees the member at 1 against a working 2, takes it and reports a change;
    // the second finds them equal.
    for (CPropOb* p : all) {
        EXPECT_TRUE(p->Reload()) << p->GetRuntimeClass()->m_lpszClassName;
        EXPECT_FALSE(p->Reload());
    }
    // The kinds and editors the box switches on.
    const struct {
        const CPropOb* prop;
        int kind;
        int editor;
    } kinds[] = {{&pi, 0, 27650}, {&pl, 1, 27650}, {&pd, 2, 27650}, {&ps, 3, 27650},
                 {&pk, 4, 27651}, {&pc, 5, 27649}, {&pf, 7, 27652}};
    for (const auto& kd : kinds) {
        EXPECT_EQ(kd.prop->m_nValueKind, kd.kind);
        EXPECT_EQ(kd.prop->m_nEditorCtrl, kd.editor);
    }
    EXPECT_EQ(pf.m_nButtonCaption, 26654);
}
