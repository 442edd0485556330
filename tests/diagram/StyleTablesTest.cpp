/*
 * Exercises the tables that hold pens, brushes and fonts by index, and the way their records end
 * up selected in a device context. The fixture fills the default pens and brushes and opens a
 * memory DC; a test then adds or finds a record, selects it by index and reads the DC back to see
 * which object was really chosen. Pointer comparison tells stock objects from the tables' own, and
 * the count of temporary objects shows when a monochrome selection had to make one. The start-up
 * test stands outside the fixture because it fills the tables through InitStyleTables instead.
 */
#include "diagram/GraphicStyles.h"
#include "platform/draw/DC.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A COLORREF keeps red in its lowest byte, then green, then blue, so 0x0000FF is pure red and
// 0x00FFFF is red plus green.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kYellow = 0x00FFFF;

// The tests compare these pointers with what the DC reports, so one stock handle has to give the
// same wrapper object at each call.
CPen* StockPen(int index) { return CPen::FromHandle(static_cast<HPEN>(GetStockObject(index))); }
CBrush* StockBrush(int index) { return CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(index))); }

// Two calls differ in weight alone, so the font checks show that weight by itself separates two
// records.
LOGFONT Arial(LONG weight)
{
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

class StyleTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pens and brushes get defaults but no font does, which is why the purge test can expect
        // an empty font table.
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a DC that
        // was not created.
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    }
    void TearDown() override
    {
        // Nothing of the tables may stay selected once they are gone.
        dc.SelectObject(StockPen(BLACK_PEN));
        dc.SelectObject(StockBrush(WHITE_BRUSH));
        dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))));
    }

    // Declared before the DC, so the DC is destroyed first.
    vtest::InstalledStyleTables tables;
    CDC dc;
};

} // namespace

TEST_F(StyleTables, DefaultsAreFiveColourSetsOfThreeShades)
{
    // Three shades of a set follow each other: shade k of set s has index 3 * (s - 1) + k, so the
    // second shade of set 4 is index 11, colours[10] = 0xC0C000. The sixteenth colour, black,
    // exists as a brush only.
    const COLORREF colours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x00FFFF, 0x00C0C0, 0x004040, 0x0000FF, 0x0000C0,
                                0x000040, 0xFFFF00, 0xC0C000, 0x404000, 0x00FF00, 0x00C000, 0x404000, 0x000000};
    EXPECT_EQ(tables.GetPenTable().GetCount(), 15);
    EXPECT_EQ(tables.GetBrushTable().GetCount(), 16);
    for (SHORT i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        if (i <= 15) {
            EXPECT_EQ(tables.GetPenData(i), (LOGPEN{PS_SOLID, POINT{1, 0}, colours[i - 1]}));
        }
        EXPECT_EQ(tables.GetBrushData(i), (LOGBRUSH{BS_SOLID, colours[i - 1], 0}));
    }
}

TEST_F(StyleTables, AddingSharesMatchingRecordsAndNumbersNewOnesFrom100)
{
    // The dark blue and dark green pens are the same colour: the first is found.
    EXPECT_EQ(tables.FindPen(PS_SOLID, 1, 0x404000), 12);
    EXPECT_EQ(tables.AddPen(PS_SOLID, 1, 0x404000, FALSE), 12);
    EXPECT_EQ(tables.GetPenTable().GetCount(), 15);
    // The defaults stop at 15, yet the first free number is 100, so added records stay apart from
    // the default range.
    EXPECT_EQ(tables.NextFreePenIndex(), 100);

    EXPECT_EQ(tables.AddPen(PS_DOT, 1, 0, FALSE), 100);
    EXPECT_EQ(tables.AddPen(PS_DASHDOT, 2, 0, FALSE), 101);
    // Repeating the first request gives its index back and uses up no number: the next free one is
    // 102, not 103.
    EXPECT_EQ(tables.AddPen(PS_DOT, 1, 0, FALSE), 100);
    EXPECT_EQ(tables.NextFreePenIndex(), 102);
    EXPECT_EQ(tables.GetPenData(101), (LOGPEN{PS_DASHDOT, POINT{2, 0}, 0}));

    // A freed index is given again; removing an index not held changes nothing.
    tables.RemovePen(100);
    tables.RemovePen(555);
    // The 15 defaults plus pen 101, which keeps its number although 100 is now free.
    EXPECT_EQ(tables.GetPenTable().GetCount(), 16);
    // Zero means "not found", so it cannot serve as the index of a record.
    EXPECT_EQ(tables.FindPen(PS_DOT, 1, 0), 0);
    EXPECT_EQ(tables.NextFreePenIndex(), 100);

    // Brushes and fonts count from 100 on their own, whatever the pens have used.
    EXPECT_EQ(tables.AddBrush(BS_HATCHED, kRed, HS_CROSS, FALSE), 100);
    EXPECT_EQ(tables.AddBrush(BS_HATCHED, kRed, HS_CROSS, FALSE), 100);
    EXPECT_EQ(tables.AddBrush(BS_SOLID, 0x808080, 0, FALSE), 3);

    EXPECT_EQ(tables.AddFont(Arial(FW_BOLD), FALSE), 100);
    EXPECT_EQ(tables.AddFont(Arial(FW_NORMAL), FALSE), 101);
    EXPECT_EQ(tables.AddFont(Arial(FW_BOLD), FALSE), 100);
    EXPECT_EQ(tables.GetLogFont(101), Arial(FW_NORMAL));
}

TEST_F(StyleTables, UnknownIndexesGiveEmptyRecordsAndSelectNothing)
{
    // Index 99 lies between the defaults and the first added number, so no table holds it here.
    EXPECT_EQ(tables.GetPenData(99), LOGPEN{});
    EXPECT_EQ(tables.GetBrushData(99), LOGBRUSH{});
    EXPECT_EQ(tables.GetLogFont(99), LOGFONT{});
    CPen* before = dc.GetCurrentPen();
    EXPECT_EQ(tables.SelectPen(&dc, 99, FALSE), nullptr);
    EXPECT_EQ(tables.SelectPen(&dc, 99, TRUE), nullptr);
    EXPECT_EQ(tables.SelectBrush(&dc, 99, FALSE), nullptr);
    EXPECT_EQ(tables.SelectFont(&dc, 99), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), before);
}

TEST_F(StyleTables, APenOfWidthOneIsOneDevicePixelAtEveryZoom)
{
    const SHORT index = tables.AddPen(PS_DASH, 1, kRed, TRUE);
    tables.SelectPen(&dc, index, FALSE);
    ASSERT_NE(dc.GetCurrentPen(), nullptr);
    // GDI draws a pen of width 0 one pixel wide under any mapping, so the object is made with 0
    // while the record keeps its 1. Wider pens, such as the one of width 3 below, pass through
    // unchanged.
    EXPECT_EQ(dc.GetCurrentPen()->LogPen(), (LOGPEN{PS_DASH, POINT{0, 0}, kRed}));
    EXPECT_EQ(tables.GetPenData(index).lopnWidth.x, 1);

    tables.SelectPen(&dc, tables.AddPen(PS_SOLID, 3, kRed, FALSE), FALSE);
    EXPECT_EQ(dc.GetCurrentPen()->LogPen().lopnWidth.x, 3);
}

TEST_F(StyleTables, MonochromeDrawsBlackLinesOnWhiteFills)
{
    // Solid pens of width 1 become the stock pens.
    tables.SelectPen(&dc, 7, TRUE); // red
    EXPECT_EQ(dc.GetCurrentPen(), StockPen(BLACK_PEN));
    tables.SelectPen(&dc, 1, TRUE); // white
    EXPECT_EQ(dc.GetCurrentPen(), StockPen(WHITE_PEN));

    // A coloured pen of another style becomes a temporary black one.
    const SHORT dashedRed = tables.AddPen(PS_DASH, 1, kRed, TRUE);
    tables.SelectPen(&dc, dashedRed, TRUE);
    // Kept to check further down that the pen outlives its removal from the temporary list.
    CPen* temporary = dc.GetCurrentPen();
    EXPECT_EQ(temporary->LogPen(), (LOGPEN{PS_DASH, POINT{0, 0}, 0}));
    EXPECT_EQ(tables.GetTemporaryGdiObjects().GetCount(), 1);
    // The black replacement is a separate object; the record keeps its red for later drawing in
    // colour.
    EXPECT_EQ(tables.GetPenData(dashedRed).lopnColor, kRed);

    // The next monochrome selection empties the list; the pen still drawn
    // with stays usable until the drawing ends.
    tables.SelectBrush(&dc, 4, TRUE); // solid yellow
    EXPECT_EQ(dc.GetCurrentBrush(), StockBrush(WHITE_BRUSH));
    EXPECT_EQ(tables.GetTemporaryGdiObjects().GetCount(), 0);
    EXPECT_EQ(dc.GetCurrentPen(), temporary);
    EXPECT_EQ(temporary->LogPen().lopnStyle, static_cast<UINT>(PS_DASH));

    // A black pen of another style is drawn as it is.
    const SHORT dashedBlack = tables.AddPen(PS_DASH, 1, 0, TRUE);
    tables.SelectPen(&dc, dashedBlack, TRUE);
    EXPECT_EQ(dc.GetCurrentPen()->LogPen(), (LOGPEN{PS_DASH, POINT{0, 0}, 0}));
    EXPECT_EQ(tables.GetTemporaryGdiObjects().GetCount(), 0);

    // Hatched fills keep their hatch, in white.
    const SHORT hatchedRed = tables.AddBrush(BS_HATCHED, kRed, HS_DIAGCROSS, TRUE);
    tables.SelectBrush(&dc, hatchedRed, TRUE);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush(), (LOGBRUSH{BS_HATCHED, 0xFFFFFF, HS_DIAGCROSS}));
    EXPECT_EQ(tables.GetTemporaryGdiObjects().GetCount(), 1);

    tables.SelectShadowBrush(&dc, TRUE);
    EXPECT_EQ(dc.GetCurrentBrush(), StockBrush(BLACK_BRUSH));
    dc.SetTextColor(kRed);
    // The former text colour is returned, and the yellow asked for is replaced by black.
    EXPECT_EQ(tables.SelectTextColor(&dc, kYellow, TRUE), kRed);
    EXPECT_EQ(dc.GetTextColor(), 0u);

    // The stock objects go in first because GDI does not delete a pen or brush properly while a DC
    // still has it selected.
    dc.SelectObject(StockPen(BLACK_PEN));
    dc.SelectObject(StockBrush(WHITE_BRUSH));
    tables.DeleteTemporaryGdiObjects();
    EXPECT_EQ(tables.GetTemporaryGdiObjects().GetCount(), 0);

    // In colour the records' own objects are drawn with.
    tables.SelectShadowBrush(&dc, FALSE);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush().lbColor, 0x808080u);
    tables.SelectTextColor(&dc, kYellow, FALSE);
    EXPECT_EQ(dc.GetTextColor(), kYellow);
}

TEST_F(StyleTables, ColourSetSelectionsTakeTheirShadeOfSetsOneToFive)
{
    tables.SelectSetPen1(&dc, 2);
    EXPECT_EQ(dc.GetCurrentPen()->LogPen().lopnColor, 0x00FFFFu);
    tables.SelectSetBrush2(&dc, 4);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush().lbColor, 0xC0C000u);

    // A successful selection returns the brush it replaces, so the caller can put it back.
    CBrush* previous = dc.GetCurrentBrush();
    EXPECT_EQ(tables.SelectSetBrush3(&dc, 5), previous);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush().lbColor, 0x404000u);
    EXPECT_EQ(dc.GetCurrentBrush(), tables.GetSetBrush3(5));

    CBrush* current = dc.GetCurrentBrush();
    // 0 and 6 lie just outside the five sets: the calls give null and the DC keeps its brush.
    for (int set : {0, 6}) {
        EXPECT_EQ(tables.SelectSetBrush3(&dc, set), nullptr);
        EXPECT_EQ(tables.SelectSetPen3(&dc, set), nullptr);
        EXPECT_EQ(tables.GetSetBrush3(set), nullptr);
    }
    EXPECT_EQ(dc.GetCurrentBrush(), current);

    tables.SelectNullPen(&dc);
    EXPECT_EQ(dc.GetCurrentPen(), StockPen(NULL_PEN));
}

TEST_F(StyleTables, PurgeWithNoViewOpenRemovesOnlyUnusedAddedRecords)
{
    tables.AddPen(PS_DOT, 1, 0, TRUE);
    tables.AddBrush(BS_HATCHED, kRed, HS_CROSS, TRUE);
    tables.AddFont(Arial(FW_BOLD), TRUE);

    tables.PurgeUnusedStyleItems();

    // No style uses the defaults either; they stay.
    EXPECT_EQ(tables.GetPenTable().GetCount(), 15);
    EXPECT_EQ(tables.GetBrushTable().GetCount(), 16);
    EXPECT_EQ(tables.GetFontTable().GetCount(), 0);
    EXPECT_EQ(tables.FindPen(PS_DOT, 1, 0), 0);
    // Had the defaults been renumbered or dropped, red would no longer be found at 7.
    EXPECT_EQ(tables.FindPen(PS_SOLID, 1, kRed), 7);
}

TEST(StyleTablesStartUp, MakesTheDrawingObjects)
{
    vtest::InstalledStyleTables tables;
    tables.InitStyleTables();
    CObject* ob = nullptr;
    ASSERT_TRUE(tables.GetPenTable().Lookup(7, ob));
    EXPECT_NE(static_cast<CVRPen*>(ob)->GetPen(), nullptr);

    tables.ReleaseStyleGdiObjects();
    // The record itself survives the release and loses only its drawing object, so ob can still be
    // used.
    EXPECT_EQ(static_cast<CVRPen*>(ob)->GetPen(), nullptr);
    // Released objects are made again when they are drawn with.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    tables.SelectPen(&dc, 7, FALSE);
    EXPECT_EQ(dc.GetCurrentPen(), static_cast<CVRPen*>(ob)->GetPen());
    dc.SelectObject(StockPen(BLACK_PEN));
}
