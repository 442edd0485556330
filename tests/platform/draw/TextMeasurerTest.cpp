// The reference measurer gives the same sizes on every machine: these
// numbers are the layout of the program's diagrams and must never drift.
// The extents and vertical sizes were computed a second time from the font
// files' own tables (advances, OS/2 and hhea), read without Qt.
#include "platform/draw/DC.h"
#include "platform/draw/GuiApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Builds the font request the tests vary. The sign of the height matters: -11 asks for characters
// 11 high, 13 for a whole cell 13 high. A width of 0 leaves the width to the face, and a face name
// longer than LF_FACESIZE - 1 characters is cut.
LOGFONT Face(const char* face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0, LONG width = 0)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Restores the font directory a test changed.
class FontDirScope {
public:
    explicit FontDirScope(const char* dir)
    {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv below.
        if (const char* old = std::getenv("VANDREL_FONT_DIR"))
            m_old = old, m_had = true;
        setenv("VANDREL_FONT_DIR", dir, 1);
    }
    ~FontDirScope()
    {
        if (m_had)
            setenv("VANDREL_FONT_DIR", m_old.c_str(), 1);
        else
            unsetenv("VANDREL_FONT_DIR");
    }

private:
    std::string m_old;
    // Tells a variable that was unset from one set to an empty string, so that the destructor
    // removes the first and puts back the second.
    bool m_had = false;
};

} // namespace

TEST(ReferenceTextMeasurer, GivesFixedSizes)
{
    EnsureGuiApplication();
    CString reason;
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    struct Case {
        LOGFONT font;
        const char* text; // UTF-8, measured as Windows-1252
        SIZE extent;
        LONG height, ascent, descent, internalLeading, externalLeading, average, maximum;
    };
    // In each row the height is ascent plus descent. For a negative request, height less internal
    // leading gives back the size asked for: bold Arial at -16 gives 17 - 1 = 16. The row with
    // width 10 must report exactly that as its average width.
    const Case cases[] = {
        {Face("Arial", -11), "Modèle conceptuel", {91, 12}, 12, 10, 2, 1, 0, 5, 15},
        {Face("MS Sans Serif", 13), "Modèle conceptuel", {104, 13}, 13, 11, 2, 1, 0, 5, 16},
        {Face("Arial", -16, FW_BOLD), "ENTITÉ", {58, 17}, 17, 14, 3, 1, 1, 8, 21},
        {Face("Times New Roman", -13, FW_NORMAL, 1), "Relation", {47, 15}, 15, 12, 3, 2, 1, 5, 17},
        {Face("Courier New", -13), "iiiWWW", {48, 15}, 15, 11, 4, 2, 0, 8, 8},
        {Face("Arial", -11, FW_NORMAL, 0, 10), "Modèle", {76, 12}, 12, 10, 2, 1, 0, 10, 30},
        {Face("System", 0, FW_BOLD), "Abc", {27, 16}, 16, 13, 3, 2, 0, 7, 19},
    };
    for (const Case& c : cases) {
        CDC dc;
        CFont font;
        font.CreateFontIndirect(&c.font);
        dc.SelectObject(&font);
        const CString text = c.text;
        EXPECT_EQ(dc.GetTextExtent(text), CSize(c.extent)) << c.font.lfFaceName << " " << c.text;
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        // Same order as the array below, so "metric 3" in a failure message is the internal
        // leading.
        const LONG got[] = {tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading,
                            tm.tmAveCharWidth, tm.tmMaxCharWidth};
        const LONG want[] = {c.height, c.ascent, c.descent, c.internalLeading, c.externalLeading, c.average, c.maximum};
        for (size_t i = 0; i < std::size(got); ++i)
            EXPECT_EQ(got[i], want[i]) << c.font.lfFaceName << " metric " << i;
    }
}

TEST(ReferenceTextMeasurer, HeightSignRuleAndFaces)
{
    EnsureGuiApplication();
    CReferenceTextMeasurer& m = CReferenceTextMeasurer::Instance();
    for (LONG h : {8L, 13L, 24L, 40L}) {
        TEXTMETRIC cell, character;
        m.GetMetrics(Face("Arial", h), cell);
        m.GetMetrics(Face("Arial", -h), character);
        EXPECT_EQ(cell.tmHeight, h) << "a positive height is the cell";
        EXPECT_EQ(character.tmHeight - character.tmInternalLeading, h) << "a negative height is the character";
    }
    struct Family {
        const char* face;
        BYTE pitchAndFamily;
        int family;
    };
    // A face name decides before the pitch and family bits do. With an empty name FIXED_PITCH
    // gives 2 and FF_ROMAN gives 1, but a name that is not known gives 0 even with FF_ROMAN.
    const Family families[] = {
        {"Arial", 0, 0},          {"MS Sans Serif", 0, 0},      {"Times New Roman", 0, 1},
        {"Courier New", 0, 2},    {"Fixedsys", 0, 2},           {"", FIXED_PITCH, 2},
        {"", FF_ROMAN, 1},        {"Plain Sans", 0, 0}, {"Unknown Face", FF_ROMAN, 0},
    };
    for (const Family& f : families) {
        LOGFONT lf = Face(f.face, -12);
        lf.lfPitchAndFamily = f.pitchAndFamily;
        EXPECT_EQ(CReferenceTextMeasurer::FamilyOf(lf), f.family) << f.face;
    }
    // In the first two arrays index 0 is the m, 1 the W and 2 the i. The fixed-pitch face must
    // give even the space and the full stop the advance of the W.
    int regular[3], bold[3], mono[4];
    m.GetAdvances(Face("Arial", -20), "mWi", 3, regular);
    m.GetAdvances(Face("Arial", -20, FW_BOLD), "mWi", 3, bold);
    m.GetAdvances(Face("Courier New", -20), "iW .", 4, mono);
    EXPECT_GT(bold[0], regular[0]);
    EXPECT_LT(regular[2], regular[1]);
    EXPECT_TRUE(mono[0] == mono[1] && mono[1] == mono[2] && mono[2] == mono[3]);
}

TEST(ReferenceTextMeasurer, SizesAsFilesMayStoreThemAreBounded)
{
    // Heights and widths at the ends of their type measure without overflow,
    // as the largest size the platform draws.
    EnsureGuiApplication();
    CReferenceTextMeasurer& m = CReferenceTextMeasurer::Instance();
    CFakeTextMeasurer fake;
    TEXTMETRIC largest, tm;
    // The bound is measured, not written as 0x4000: a negative height leaves out the internal
    // leading, so this cell may be taller than that.
    m.GetMetrics(Face("Arial", -0x4000), largest);
    // The lowest LONG cannot be negated within its type, while the second value is the lowest that
    // can.
    for (LONG h : {std::numeric_limits<LONG>::min(), -0x7FFFFFFF, std::numeric_limits<LONG>::max()}) {
        LOGFONT lf = Face("Arial", h);
        lf.lfWidth = h;
        m.GetMetrics(lf, tm);
        EXPECT_GT(tm.tmHeight, 0) << h;
        EXPECT_LE(tm.tmHeight, largest.tmHeight) << h;
        EXPECT_LE(tm.tmAveCharWidth, 0x4000) << h;
        int advances[2];
        // The advances are not compared; the call only has to come through at these sizes.
        m.GetAdvances(lf, "ab", 2, advances);
        fake.GetMetrics(lf, tm);
        // The fake treats both signs alike, so its limit can be checked exactly.
        EXPECT_EQ(tm.tmHeight, 0x4000) << h;
    }
}

TEST(ReferenceTextMeasurer, MissingFacesAreReportedNotGuessed)
{
    EnsureGuiApplication();
    // Must stand before the calls below. Other tests in this process may already have measured
    // Arial, and a font kept from then must not hide the missing directory.
    FontDirScope scope("/nonexistent/fonts");
    CString reason;
    EXPECT_FALSE(CReferenceTextMeasurer::CheckFonts(&reason));
    EXPECT_NE(reason.Find("fonts-liberation2"), -1) << reason.GetString();
    TEXTMETRIC tm;
    EXPECT_THROW(CReferenceTextMeasurer::Instance().GetMetrics(Face("Arial", -12), tm), std::runtime_error);
}

TEST(FakeTextMeasurer, FixedCells)
{
    CFakeTextMeasurer fake;
    TEXTMETRIC tm;
    // The fake splits its height four to one: 20 becomes 16 above the baseline and 4 below. A
    // height of 0 falls back to 16.
    fake.GetMetrics(Face("Anything", -20, FW_BOLD), tm);
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent, 16);
    EXPECT_EQ(tm.tmDescent, 4);
    fake.GetMetrics(Face("Anything", 0), tm);
    EXPECT_EQ(tm.tmHeight, 16);
    int advances[2];
    // Advances are half the height, as the four characters below show with 32 / 4 = 8 at height
    // 16. Half of 1 would be 0 in whole numbers, hence the lower limit.
    fake.GetAdvances(Face("Anything", 1), "ab", 2, advances);
    EXPECT_EQ(advances[0], 1); // never narrower than one pixel

    // Installed for a scope, then the previous one is back; the DC's measurements follow.
    CDC dc;
    {
        // The DC was made before this scope, so it has to look up the current measurer when it
        // measures, not keep one from its construction. The fake is declared outside the block
        // because it must outlive its installation.
        CTextMeasurerScope installed(&fake);
        EXPECT_EQ(&GetTextMeasurer(), &fake);
        EXPECT_EQ(dc.GetTextExtent("abcd"), CSize(32, 16)); // the stock system font is 16 high
    }
    EXPECT_NE(&GetTextMeasurer(), &fake);
}
