/*
 * Checks that symbol styles, which hold indexes into shared pen, brush and font tables, keep their
 * look when they are created, stored, reloaded and copied. The fixture fills the default pens and
 * brushes before each test; a test then creates the default styles or builds its own. A style goes
 * out as plain values, in a profile text or an archive, and reading turns those values back into
 * table indexes. Many checks therefore compare indexes to show that equal values lead to the same
 * record.
 */
#include "diagram/GraphicStyles.h"
#include "diagram/SymbolStyles.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using vtest::Load;
using vtest::Store;

// The three fixed precision and quality values reach the archive, where they form the run "03 02
// 01" in kStyleBytes. Changing them here breaks the byte comparison.
LOGFONT Font(const char* face, LONG height, LONG weight)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    std::strcpy(lf.lfFaceName, face);
    return lf;
}

class SymbolStyles : public ::testing::Test {
protected:
    // Default pens and brushes must exist before any style refers to them, since the expected
    // styles use low indexes such as pen 1 and brush 10. The symbol styles are left out here, so a
    // test that needs them calls CreateDefaults itself.
    void SetUp() override
    {
        SetRegistryVersion("4.2");
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
    }

    vtest::IsolatedSettings settings;
    vtest::InstalledStyleTables tables;
    // Refers to the list held by the tables, so it must be declared after them: members are
    // initialised in declaration order.
    CListStylesSymbole& styles = *tables.GetSymbolStyles();
};

// Pen 10 bytes, brush 8, font 50 ("Zeta", -11, bold: a face not installed,
// so reading keeps it as written), text colour, shadow, relief, opacity.
const std::string kStyleBytes =
    "00 00 01 00 00 00 00 00 00 00 "
    "00 00 FF FF E8 00 00 00 "
    "F5 FF 00 00 00 00 00 00 BC 02 00 00 00 00 03 02 01 00 5A 65 74 61 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 FF 00 01 00 03 00 00 00";

} // namespace

TEST_F(SymbolStyles, DefaultStylesUseTheirOwnRecordsAndTheDefaultBrushes)
{
    ASSERT_TRUE(styles.CreateDefaults());
    // The count is of styles present, not the highest index plus one: indexes run up to at least
    // 67, with gaps such as 11 and 27.
    EXPECT_EQ(styles.GetCount(), 54);
    EXPECT_EQ(styles.GetStyle(11), nullptr);
    EXPECT_EQ(styles.GetStyle(27), nullptr);

    // Black pens are new records from 100; the white one is default pen 1.
    EXPECT_EQ(tables.GetPenData(styles.GetDefaultPen(1)), (LOGPEN{PS_SOLID, POINT{1, 0}, 0}));
    EXPECT_GE(styles.GetDefaultPen(1), 100);
    EXPECT_EQ(tables.GetPenData(styles.GetDefaultPen(4)), (LOGPEN{PS_DASHDOT, POINT{2, 0}, 0}));
    EXPECT_EQ(styles.GetDefaultPen(3), 1);
    // A COLORREF keeps red in the low byte, so 0x808000 is blue 128, green 128, red 0.
    EXPECT_EQ(tables.GetBrushData(styles.GetDefaultBrush(5)).lbColor, 0x808000u);
    const LOGFONT f7 = tables.GetLogFont(styles.GetDefaultFont(7));
    // Negative heights are character heights in pixels. 10 points give 10 * 96 / 72 = 13.3, hence
    // -13; 6 points give -8.
    EXPECT_EQ(f7.lfHeight, -13);
    EXPECT_EQ(f7.lfWeight, 700);
    EXPECT_EQ(f7.lfItalic, 1);
    EXPECT_EQ(tables.GetLogFont(styles.GetDefaultFont(6)).lfHeight, -8);

    struct Row {
        SHORT index;
        int type, label;
        SHORT pen, brush, font;
        BOOL penEd, fillEd, shadowEd, reliefEd, shadow;
        int relief;
        BOOL opaque;
        COLORREF text;
    };
    // The index and the type code are separate: rows 1 and 62 both have type 1 but differ in label
    // and pen. Small literal pen and brush numbers are default records; the others are looked up
    // because their indexes are given out at run time.
    const Row rows[] = {
        {0, 0, 8000, styles.GetDefaultPen(1), 10, styles.GetDefaultFont(1), 1, 1, 1, 1, 1, 0, 1, 0},
        {1, 1, 8001, styles.GetDefaultPen(1), styles.GetDefaultBrush(1), styles.GetDefaultFont(1), 1, 1, 1, 1, 1, 0,
         1, 0},
        {21, 17, 8021, styles.GetDefaultPen(1), 4, styles.GetDefaultFont(3), 1, 1, 1, 0, 1, 0, 1, 0},
        {38, 6, 5155, styles.GetDefaultPen(1), 10, styles.GetDefaultFont(2), 0, 0, 0, 0, 0, 0, 0, 0xFF0000},
        {39, 61, 20019, 1, 1, styles.GetDefaultFont(1), 1, 1, 1, 1, 1, 0, 1, 0},
        {55, 69, 20216, styles.GetDefaultPen(1), styles.GetDefaultBrush(1), styles.GetDefaultFont(7), 1, 1, 1, 1, 0, 1,
         1, 0},
        {62, 1, 8037, styles.GetDefaultPen(4), styles.GetDefaultBrush(1), styles.GetDefaultFont(1), 1, 1, 1, 1, 1, 0,
         1, 0},
        {67, 6, 5157, styles.GetDefaultPen(1), 14, styles.GetDefaultFont(3), 0, 0, 0, 0, 0, 0, 0, 0x008000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const CStyleSymbole* s = styles.GetStyle(r.index);
        // Stops the test at a missing style, since the checks below read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_nIndex, r.index);
        EXPECT_EQ(s->m_nTypeCode, r.type);
        EXPECT_EQ(s->m_nLabelId, r.label);
        EXPECT_EQ(s->m_nPen, r.pen);
        EXPECT_EQ(s->m_nBrush, r.brush);
        EXPECT_EQ(s->m_nFont, r.font);
        EXPECT_EQ(s->m_bPenEditable, r.penEd);
        EXPECT_EQ(s->m_bFillEditable, r.fillEd);
        EXPECT_EQ(s->m_bShadowEditable, r.shadowEd);
        EXPECT_EQ(s->m_bReliefEditable, r.reliefEd);
        EXPECT_EQ(s->m_bShadow, r.shadow);
        EXPECT_EQ(s->m_nRelief, r.relief);
        EXPECT_EQ(s->m_bOpaque, r.opaque);
        EXPECT_EQ(s->m_crText, r.text);
    }
}

TEST_F(SymbolStyles, ProfileTextReadsBackToTheSameRecords)
{
    styles.CreateDefaults();
    CStyleSymbole* entity = styles.GetStyle(1);
    const CString text = entity->FormatProfileText();
    const CString face = tables.GetLogFont(entity->m_nFont).lfFaceName;
    // The leading 1 is the shadow and the third field the relief. Pen style, width and colour
    // follow, then the brush, whose colour 0xE8FFFF is written as red 255, green 255, blue 232.
    // The text colour and the font description close the line.
    EXPECT_EQ(text, "1,1,0,0,1,0,0,0,0,0,255,255,232,0,0,0," + face + ", 8");
    entity->SaveToProfile();
    EXPECT_EQ(GetRegString("Styles", "Entité", ""), text);

    // A style without a profile text keeps its values.
    CStyleSymbole* table = styles.GetStyle(19);
    table->m_nPen = 1;
    EXPECT_FALSE(table->LoadFromProfile());
    EXPECT_EQ(table->m_nPen, 1);

    const SHORT pen = entity->m_nPen, brush = entity->m_nBrush, font = entity->m_nFont;
    // Overwrites the indexes so that only a real load can bring them back. Getting the earlier
    // numbers again shows that reading finds the equal records already in the tables instead of
    // adding duplicates.
    entity->m_nPen = entity->m_nBrush = entity->m_nFont = 1;
    entity->m_bShadow = FALSE;
    ASSERT_TRUE(entity->LoadFromProfile());
    EXPECT_EQ(entity->m_nPen, pen);
    EXPECT_EQ(entity->m_nBrush, brush);
    EXPECT_EQ(entity->m_nFont, font);
    EXPECT_TRUE(entity->m_bShadow);
}

TEST_F(SymbolStyles, FontDescriptionWords)
{
    CStyleSymbole style;
    // The label id alone selects the profile entry: 8001 leads to the key "Entité". No other field
    // has to be set before loading.
    style.m_nLabelId = 8001;
    // Shadow 0 and relief 2 differ from the entity defaults, and 1,2,3 gives each brush colour
    // part its own value, so swapped fields would show.
    WriteRegString("Styles", "Entité", "0,1,2,0,1,0,0,0,0,0,1,2,3,0,0,255,Arial, 10, Gras, Souligné");
    ASSERT_TRUE(style.LoadFromProfile());
    const LOGFONT lf = tables.GetLogFont(style.m_nFont);
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(style.m_nRelief, 2);
    EXPECT_FALSE(style.m_bShadow);
    EXPECT_EQ(style.m_crText, RGB(0, 0, 255));
    EXPECT_EQ(tables.GetBrushData(style.m_nBrush).lbColor, RGB(1, 2, 3));

    // "Gras" only above the normal weight.
    const struct {
        LONG weight;
        BYTE italic, underline, strike;
        const char* text;
    } cases[] = {
        {400, 0, 0, 0, "Times, 9"},
        {401, 0, 0, 0, "Times, 9, Gras"},
        {700, 1, 1, 1, "Times, 9, Gras, Italique, Souligné, Barré"},
    };
    for (const auto& c : cases) {
        LOGFONT f = Font("Times", -12, c.weight);
        f.lfItalic = c.italic;
        f.lfUnderline = c.underline;
        f.lfStrikeOut = c.strike;
        style.m_nFont = tables.AddFont(f);
        EXPECT_EQ(style.GetFontText(), c.text);
    }
}

TEST_F(SymbolStyles, ReloadingRemovesAddedRecordsNoStyleUsesAnyMore)
{
    styles.AddStyle(new CStyleSymbole(0, 0, 8000, tables.AddPen(PS_DOT, 3, 0x123456), 4,
                                      tables.AddFont(Font("Arial", -11, 400)), 1, 1, 1, 1, 1, 1, 0, 0));
    styles.AddStyle(new CStyleSymbole(1, 1, 8001, 5, 5, tables.AddFont(Font("Arial", -11, 700)), 1, 1, 1, 1, 1, 1, 0,
                                      0));
    // Taken before the reload, which replaces the style's pen index. It must be 100 or more,
    // because records below that are kept even when unused.
    const SHORT onlyPen = styles.GetStyle(0)->m_nPen;
    ASSERT_GE(onlyPen, 100);
    WriteRegString("Styles", "Figure libre", "1,1,0,0,1,255,255,255,0,0,1,1,1,0,0,0,Arial, 8");
    WriteRegString("Styles", "Entité", "1,1,0,0,1,255,255,255,0,0,1,1,1,0,0,0,Arial, 8");
    // Both texts name the same white pen and the same font, so afterwards the two styles share one
    // record of each and the dotted pen has no user left.
    styles.LoadFromProfile();

    EXPECT_EQ(styles.GetStyle(0)->m_nPen, 1); // the white default pen
    CObject* record = nullptr;
    EXPECT_FALSE(tables.GetPenTable().Lookup(static_cast<WORD>(onlyPen), record));
    EXPECT_TRUE(tables.GetPenTable().Lookup(5, record)); // below 100: stays
    EXPECT_EQ(styles.CountPenUsers(1), 2);
    EXPECT_EQ(styles.CountFontUsers(styles.GetStyle(0)->m_nFont), 2);
}

TEST_F(SymbolStyles, ArchiveIsByValueAndOlderFilesSkipReservedWords)
{
    CMessageDoc doc;
    CStyleSymbole style;
    style.m_nPen = tables.AddPen(PS_SOLID, 1, 0);
    style.m_nBrush = tables.AddBrush(BS_SOLID, 0xE8FFFF, 0);
    style.m_nFont = tables.AddFont(Font("Zeta", -11, 700));
    style.m_crText = 0xFF0000;
    style.m_nRelief = 3;
    style.m_bShadow = TRUE;
    style.m_bOpaque = FALSE;
    // The pen, brush and font are written out in full, not as indexes, so the bytes do not depend
    // on the table numbering.
    const auto bytes = Store(doc, [&](CArchive& ar) { style.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), kStyleBytes);

    // Two styles read with equal pens share one record; the stored form comes back byte for byte.
    CStyleSymbole a, b;
    Load(doc, bytes, [&](CArchive& ar) { a.Serialize(ar); });
    Load(doc, bytes, [&](CArchive& ar) { b.Serialize(ar); });
    EXPECT_EQ(a.m_nPen, style.m_nPen);
    EXPECT_EQ(a.m_nPen, b.m_nPen);
    EXPECT_EQ(a.m_nRelief, 3);
    EXPECT_FALSE(a.m_bOpaque);
    EXPECT_EQ(a.m_nLabelId, 0); // not stored
    // Not read from the archive either: the value comes from the constructor.
    EXPECT_TRUE(a.m_bPenEditable);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { a.Serialize(ar); })), kStyleBytes);

    // Version 10: four words before the pen, five before the opacity.
    doc.SetFileVersion(10);
    // 0xAA filler stands in the reserved words, so a reader that fails to skip them takes visibly
    // wrong values. The 78 bytes become 8 + 76 + 10 + 2 = 96.
    std::vector<BYTE> old(8, 0xAA);
    old.insert(old.end(), bytes.begin(), bytes.end() - 2);
    old.insert(old.end(), 10, 0xAA);
    old.insert(old.end(), bytes.end() - 2, bytes.end());
    // Low byte of the final word, the opacity. It changes from 0 to 1, so this style must read as
    // opaque while the stored one was not.
    old[old.size() - 2] = 1;
    CStyleSymbole c;
    Load(doc, old, [&](CArchive& ar) { c.Serialize(ar); });
    EXPECT_EQ(c.m_nRelief, 3);
    EXPECT_TRUE(c.m_bOpaque);
    EXPECT_EQ(c.m_nFont, style.m_nFont);
    EXPECT_EQ(c.m_crText, 0xFF0000u);
}

TEST_F(SymbolStyles, CopyValuesKeepsTheStyleObjects)
{
    styles.CreateDefaults();
    CListStylesSymbole edited;
    styles.CopyTo(edited);
    CStyleSymbole* before = styles.GetStyle(2);
    // Had the copy shared its objects, the edit below would change the original directly and prove
    // nothing about CopyValuesFrom.
    ASSERT_NE(edited.GetStyle(2), before);
    edited.GetStyle(2)->m_nRelief = 4;
    styles.CopyValuesFrom(edited);
    // Values are written into the existing objects, so pointers to styles obtained earlier remain
    // usable after the copy.
    EXPECT_EQ(styles.GetStyle(2), before);
    EXPECT_EQ(before->m_nRelief, 4);
    // The style sheet is not there yet: editing changes nothing.
    EXPECT_FALSE(tables.EditSymbolStyles(1, nullptr));
}
