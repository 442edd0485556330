#include "diagram/GraphicStyles.h"
#include "platform/ui/DC.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kYellow = 0x00FFFF;

CPen* StockPen(int index) { return CPen::FromHandle(static_cast<HPEN>(GetStockObject(index))); }
CBrush* StockBrush(int index) { return CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(index))); }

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
        frame.CreateDefaultPens();
        frame.CreateDefaultBrushes();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    }
    void TearDown() override
    {
        // Nothing of the tables may stay selected once they are gone.
        dc.SelectObject(StockPen(BLACK_PEN));
        dc.SelectObject(StockBrush(WHITE_BRUSH));
        dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))));
    }

    CMainFrame frame;
    CDC dc;
};

} // namespace

TEST_F(StyleTables, DefaultsAreFiveColourSetsOfThreeShades)
{
    const COLORREF colours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x00FFFF, 0x00C0C0, 0x004040, 0x0000FF, 0x0000C0,
                                0x000040, 0xFFFF00, 0xC0C000, 0x404000, 0x00FF00, 0x00C000, 0x404000, 0x000000};
    EXPECT_EQ(frame.GetPenTable().GetCount(), 15);
    EXPECT_EQ(frame.GetBrushTable().GetCount(), 16);
    for (SHORT i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        if (i <= 15) {
            EXPECT_EQ(frame.GetPenData(i), (LOGPEN{PS_SOLID, POINT{1, 0}, colours[i - 1]}));
        }
        EXPECT_EQ(frame.GetBrushData(i), (LOGBRUSH{BS_SOLID, colours[i - 1], 0}));
    }
}

TEST_F(StyleTables, AddingSharesMatchingRecordsAndNumbersNewOnesFrom100)
{
    // The dark blue and dark green pens are the same colour: the first is found.
    EXPECT_EQ(frame.FindPen(PS_SOLID, 1, 0x404000), 12);
    EXPECT_EQ(frame.AddPen(PS_SOLID, 1, 0x404000, FALSE), 12);
    EXPECT_EQ(frame.GetPenTable().GetCount(), 15);
    EXPECT_EQ(frame.NextFreePenIndex(), 100);

    EXPECT_EQ(frame.AddPen(PS_DOT, 1, 0, FALSE), 100);
    EXPECT_EQ(frame.AddPen(PS_DASHDOT, 2, 0, FALSE), 101);
    EXPECT_EQ(frame.AddPen(PS_DOT, 1, 0, FALSE), 100);
    EXPECT_EQ(frame.NextFreePenIndex(), 102);
    EXPECT_EQ(frame.GetPenData(101), (LOGPEN{PS_DASHDOT, POINT{2, 0}, 0}));

    // A freed index is given again; removing an index not held changes nothing.
    frame.RemovePen(100);
    frame.RemovePen(555);
    EXPECT_EQ(frame.GetPenTable().GetCount(), 16);
    EXPECT_EQ(frame.FindPen(PS_DOT, 1, 0), 0);
    EXPECT_EQ(frame.NextFreePenIndex(), 100);

    EXPECT_EQ(frame.AddBrush(BS_HATCHED, kRed, HS_CROSS, FALSE), 100);
    EXPECT_EQ(frame.AddBrush(BS_HATCHED, kRed, HS_CROSS, FALSE), 100);
    EXPECT_EQ(frame.AddBrush(BS_SOLID, 0x808080, 0, FALSE), 3);

    EXPECT_EQ(frame.AddFont(Arial(FW_BOLD), FALSE), 100);
    EXPECT_EQ(frame.AddFont(Arial(FW_NORMAL), FALSE), 101);
    EXPECT_EQ(frame.AddFont(Arial(FW_BOLD), FALSE), 100);
    EXPECT_EQ(frame.GetLogFont(101), Arial(FW_NORMAL));
}

TEST_F(StyleTables, UnknownIndexesGiveEmptyRecordsAndSelectNothing)
{
    EXPECT_EQ(frame.GetPenData(99), LOGPEN{});
    EXPECT_EQ(frame.GetBrushData(99), LOGBRUSH{});
    EXPECT_EQ(frame.GetLogFont(99), LOGFONT{});
    CPen* before = dc.GetCurrentPen();
    EXPECT_EQ(frame.SelectPen(&dc, 99, FALSE), nullptr);
    EXPECT_EQ(frame.SelectPen(&dc, 99, TRUE), nullptr);
    EXPECT_EQ(frame.SelectBrush(&dc, 99, FALSE), nullptr);
    EXPECT_EQ(frame.SelectFont(&dc, 99), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), before);
}

TEST_F(StyleTables, APenOfWidthOneIsOneDevicePixelAtEveryZoom)
{
    const SHORT index = frame.AddPen(PS_DASH, 1, kRed, TRUE);
    frame.SelectPen(&dc, index, FALSE);
    ASSERT_NE(dc.GetCurrentPen(), nullptr);
    EXPECT_EQ(dc.GetCurrentPen()->LogPen(), (LOGPEN{PS_DASH, POINT{0, 0}, kRed}));
    EXPECT_EQ(frame.GetPenData(index).lopnWidth.x, 1);

    frame.SelectPen(&dc, frame.AddPen(PS_SOLID, 3, kRed, FALSE), FALSE);
    EXPECT_EQ(dc.GetCurrentPen()->LogPen().lopnWidth.x, 3);
}

TEST_F(StyleTables, MonochromeDrawsBlackLinesOnWhiteFills)
{
    // Solid pens of width 1 become the stock pens.
    frame.SelectPen(&dc, 7, TRUE); // red
    EXPECT_EQ(dc.GetCurrentPen(), StockPen(BLACK_PEN));
    frame.SelectPen(&dc, 1, TRUE); // white
    EXPECT_EQ(dc.GetCurrentPen(), StockPen(WHITE_PEN));

    // A coloured pen of another style becomes a temporary black one.
    const SHORT dashedRed = frame.AddPen(PS_DASH, 1, kRed, TRUE);
    frame.SelectPen(&dc, dashedRed, TRUE);
    CPen* temporary = dc.GetCurrentPen();
    EXPECT_EQ(temporary->LogPen(), (LOGPEN{PS_DASH, POINT{0, 0}, 0}));
    EXPECT_EQ(frame.GetTemporaryGdiObjects().GetCount(), 1);
    EXPECT_EQ(frame.GetPenData(dashedRed).lopnColor, kRed);

    // The next monochrome selection empties the list; the pen still drawn
    // with stays usable until the drawing ends.
    frame.SelectBrush(&dc, 4, TRUE); // solid yellow
    EXPECT_EQ(dc.GetCurrentBrush(), StockBrush(WHITE_BRUSH));
    EXPECT_EQ(frame.GetTemporaryGdiObjects().GetCount(), 0);
    EXPECT_EQ(dc.GetCurrentPen(), temporary);
    EXPECT_EQ(temporary->LogPen().lopnStyle, static_cast<UINT>(PS_DASH));

    // A black pen of another style is drawn as it is.
    const SHORT dashedBlack = frame.AddPen(PS_DASH, 1, 0, TRUE);
    frame.SelectPen(&dc, dashedBlack, TRUE);
    EXPECT_EQ(dc.GetCurrentPen()->LogPen(), (LOGPEN{PS_DASH, POINT{0, 0}, 0}));
    EXPECT_EQ(frame.GetTemporaryGdiObjects().GetCount(), 0);

    // Hatched fills keep their hatch, in white.
    const SHORT hatchedRed = frame.AddBrush(BS_HATCHED, kRed, HS_DIAGCROSS, TRUE);
    frame.SelectBrush(&dc, hatchedRed, TRUE);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush(), (LOGBRUSH{BS_HATCHED, 0xFFFFFF, HS_DIAGCROSS}));
    EXPECT_EQ(frame.GetTemporaryGdiObjects().GetCount(), 1);

    frame.SelectShadowBrush(&dc, TRUE);
    EXPECT_EQ(dc.GetCurrentBrush(), StockBrush(BLACK_BRUSH));
    dc.SetTextColor(kRed);
    EXPECT_EQ(frame.SelectTextColor(&dc, kYellow, TRUE), kRed);
    EXPECT_EQ(dc.GetTextColor(), 0u);

    dc.SelectObject(StockPen(BLACK_PEN));
    dc.SelectObject(StockBrush(WHITE_BRUSH));
    frame.DeleteTemporaryGdiObjects();
    EXPECT_EQ(frame.GetTemporaryGdiObjects().GetCount(), 0);

    // In colour the records' own objects are drawn with.
    frame.SelectShadowBrush(&dc, FALSE);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush().lbColor, 0x808080u);
    frame.SelectTextColor(&dc, kYellow, FALSE);
    EXPECT_EQ(dc.GetTextColor(), kYellow);
}

TEST_F(StyleTables, ColourSetSelectionsTakeTheirShadeOfSetsOneToFive)
{
    frame.SelectSetPen1(&dc, 2);
    EXPECT_EQ(dc.GetCurrentPen()->LogPen().lopnColor, 0x00FFFFu);
    frame.SelectSetBrush2(&dc, 4);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush().lbColor, 0xC0C000u);

    CBrush* previous = dc.GetCurrentBrush();
    EXPECT_EQ(frame.SelectSetBrush3(&dc, 5), previous);
    EXPECT_EQ(dc.GetCurrentBrush()->LogBrush().lbColor, 0x404000u);
    EXPECT_EQ(dc.GetCurrentBrush(), frame.GetSetBrush3(5));

    CBrush* current = dc.GetCurrentBrush();
    for (int set : {0, 6}) {
        EXPECT_EQ(frame.SelectSetBrush3(&dc, set), nullptr);
        EXPECT_EQ(frame.SelectSetPen3(&dc, set), nullptr);
        EXPECT_EQ(frame.GetSetBrush3(set), nullptr);
    }
    EXPECT_EQ(dc.GetCurrentBrush(), current);

    frame.SelectNullPen(&dc);
    EXPECT_EQ(dc.GetCurrentPen(), StockPen(NULL_PEN));
}

TEST_F(StyleTables, PurgeWithNoViewOpenRemovesOnlyUnusedAddedRecords)
{
    frame.AddPen(PS_DOT, 1, 0, TRUE);
    frame.AddBrush(BS_HATCHED, kRed, HS_CROSS, TRUE);
    frame.AddFont(Arial(FW_BOLD), TRUE);

    frame.PurgeUnusedStyleItems();

    // No style uses the defaults either; they stay.
    EXPECT_EQ(frame.GetPenTable().GetCount(), 15);
    EXPECT_EQ(frame.GetBrushTable().GetCount(), 16);
    EXPECT_EQ(frame.GetFontTable().GetCount(), 0);
    EXPECT_EQ(frame.FindPen(PS_DOT, 1, 0), 0);
    EXPECT_EQ(frame.FindPen(PS_SOLID, 1, kRed), 7);
}

TEST(MainFrame, StartUpMakesTheDrawingObjectsAndTheFirstFrameIsTheApplications)
{
    EXPECT_EQ(GetMainFrame(), nullptr);
    {
        CMainFrame frame;
        CMainFrame other;
        EXPECT_EQ(GetMainFrame(), &frame);
        frame.InitStyleTables();
        CObject* ob = nullptr;
        ASSERT_TRUE(frame.GetPenTable().Lookup(7, ob));
        EXPECT_NE(static_cast<CVRPen*>(ob)->GetPen(), nullptr);

        frame.ReleaseStyleGdiObjects();
        EXPECT_EQ(static_cast<CVRPen*>(ob)->GetPen(), nullptr);
        // Released objects are made again when they are drawn with.
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        frame.SelectPen(&dc, 7, FALSE);
        EXPECT_EQ(dc.GetCurrentPen(), static_cast<CVRPen*>(ob)->GetPen());
        dc.SelectObject(StockPen(BLACK_PEN));
    }
    EXPECT_EQ(GetMainFrame(), nullptr);
}
