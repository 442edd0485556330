// Drawing an AMC*Designor import: the graphic records' coordinates, their
// placement in a sub-model, and the grid of a file without graphics.

#include "exchange/AmcPlacement.h"

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Cartouche.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a headless logical model with one current sub-model and checks where imported drawings
// put their figures. Symbol and Link queue graphic entries that point at objects already in the
// model; PlaceAmcGraphics turns the queue into figures, which the tests look up again in the
// sub-model. The grid tests skip the queue and hand tables and links straight to PlaceAmcGrid.
// Point decoding and unit conversion are checked without the fixture.
struct LogicalDiagram {
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr;
    CAmcGraphicList entries;

    LogicalDiagram()
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kLogical);
        doc.SetInteractive(FALSE);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
        doc.SetCurrentSubModelCode(1);
    }
    // The entries are raw pointers that the list does not free, so the fixture deletes them here,
    // after the placement has used them. This body runs before the members are destroyed, so the
    // model the entries point into still exists. The sub-model was handed to the document and is
    // not deleted here.
    ~LogicalDiagram()
    {
        for (CObject* entry : entries)
            delete entry;
    }
    CTable* Table(const char* name)
    {
        auto* table = new CTable;
        table->SetName(name);
        doc.AddObject(table);
        return table;
    }
    CPatteCle* Reference(CTable* child, CTable* parent)
    {
        CMessageObject* link = new CPatteCle;
        BOOL reuse = FALSE;
        ConnectLink(link, child, parent, reuse);
        return static_cast<CPatteCle*>(link);
    }
    // The rectangle is in pixels with y growing upwards, as in the file, so its top is the larger
    // number: CRect(40, 10, 90, -20) is 50 wide and 30 high.
    void Symbol(CMessageObject* object, CRect rect, int kind = 257)
    {
        auto* entry = new CAmcGraphicEntry;
        entry->kind = kind;
        entry->rect = rect;
        entry->object = object;
        entry->subModel = sub;
        entries.push_back(entry);
    }
    void Link(CMessageObject* link, std::vector<POINT> points)
    {
        auto* entry = new CAmcGraphicEntry;
        entry->kind = 259;
        entry->object = link;
        entry->points = std::move(points);
        // Counted from the entry, since the parameter has been moved from by now.
        entry->pointCount = static_cast<int>(entry->points.size());
        entry->subModel = sub;
        entries.push_back(entry);
    }
    int LinkFigures(CMessageObject* link) const
    {
        int count = 0;
        // GetNextViewer moves the position on and a negative one ends the walk; figures in other
        // sub-models are not counted.
        for (int p = link->GetFirstViewerPosition(); p >= 0;)
            if (CFigure* figure = link->GetNextViewer(p); figure && figure->GetSubModel() == sub)
                ++count;
        return count;
    }
};

} // namespace

// Each point takes 16 hexadecimal digits, x before y: 0A000000 is the bytes 0A 00 00 00, lowest
// first, hence 10, and 14000000 gives 20.
TEST(AmcGraphics, PointsAreLittleEndianPairsBoundedByTheirText)
{
    struct Case {
        const char* text;
        long long count;
        std::vector<POINT> points;
    };
    // The announced count is an upper limit and no more. With 1LL << 40 announced and 16 digits
    // present the result is one point, so the count must not size anything before the text has
    // been measured; zero and negative counts give none.
    const Case cases[] = {
        {"0A00000014000000", 1, {{10, 20}}},
        {"FFFFFFFF00000080", 1, {{-1, static_cast<LONG>(0x80000000)}}},
        {"0a000000140000001E00000028000000", 2, {{10, 20}, {30, 40}}},
        // More points announced than the text holds: only the whole ones.
        {"0A000000140000001E000000", 5, {{10, 20}}},
        {"0A00000014000000", 1LL << 40, {{10, 20}}},
        {"0A00000014000000", 0, {}},
        {"0A00000014000000", -3, {}},
        {"", 4, {}},
    };
    for (const Case& c : cases) {
        const std::vector<POINT> points = DecodeAmcPoints(c.text, c.count);
        ASSERT_EQ(points.size(), c.points.size()) << c.text << " " << c.count;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].x, c.points[i].x) << c.text;
            EXPECT_EQ(points[i].y, c.points[i].y) << c.text;
        }
    }
    EXPECT_TRUE(DecodeAmcPoints(nullptr, 3).empty());
}

// The scale is value * dpi / 7200 with the fraction dropped: -500 * 96 / 7200 is -6.67 and gives
// -6, where rounding down would give -7. 1LL << 62 times 96 does not fit 64 bits; values beyond
// the int range count as its nearest end.
TEST(AmcGraphics, UnitsBecomePixelsTowardsZeroWithoutOverflow)
{
    EXPECT_EQ(AmcToScreen(7200, 96), 96);
    EXPECT_EQ(AmcToScreen(-500, 96), -6);
    EXPECT_EQ(AmcToScreen(1000, 96), 13);
    EXPECT_EQ(AmcToScreen(1LL << 62, 96), AmcToScreen(INT_MAX, 96));
    EXPECT_EQ(AmcToScreen(-(1LL << 62), 96), AmcToScreen(INT_MIN, 96));
    EXPECT_EQ(ShapeOfAmcGraphic(21), AmcGraphicShape::TitleBlock);
    EXPECT_EQ(ShapeOfAmcGraphic(289), AmcGraphicShape::Symbol);
    EXPECT_EQ(ShapeOfAmcGraphic(290), AmcGraphicShape::Link);
    EXPECT_EQ(ShapeOfAmcGraphic(260), AmcGraphicShape::None);
}

TEST(AmcGraphics, DrawingIsMovedToTheTopLeftMarginWithYTurnedDown)
{
    LogicalDiagram d;
    CTable* client = d.Table("CLIENT");
    CTable* order = d.Table("COMMANDE");
    CPatteCle* reference = d.Reference(order, client);
    // x1 = -500, y1 = 1000, x2 = 1000, y2 = 2000 in file units at 96 pixels an inch.
    d.Symbol(client, CRect(AmcToScreen(-500, 96), AmcToScreen(2000, 96), AmcToScreen(1000, 96), AmcToScreen(1000, 96)));
    d.Symbol(order, CRect(40, 10, 90, -20));
    d.Symbol(nullptr, CRect(0, 0, 30, -10), CAmcGraphicEntry::kTitleBlock);
    d.Link(reference, {{60, 0}, {60, 20}, {0, 20}, {0, 10}});
    d.Link(reference, {{1, 1}, {2, 2}});
    // The drawing's extremes are the client's left edge, -6, and its top, 26. A file point
    // therefore goes to x + 6 + 50 and 26 - y + 50, so the order table's corner (40, 10) lands on
    // (96, 66).
    PlaceAmcGraphics(d.entries, d.sub, nullptr);

    CFigure* clientBox = d.sub->FindFigureOf(client, nullptr, nullptr);
    ASSERT_NE(clientBox, nullptr);
    EXPECT_EQ(clientBox->GetRect().left, 50);
    EXPECT_EQ(clientBox->GetRect().top, 50);
    // Its bottom (file y 13) lies 13 pixels under its top (file y 26).
    EXPECT_EQ(clientBox->GetRect().bottom, 63);
    CFigure* orderBox = d.sub->FindFigureOf(order, nullptr, nullptr);
    ASSERT_NE(orderBox, nullptr);
    EXPECT_EQ(orderBox->GetRect().left, 40 + 6 + 50);
    EXPECT_EQ(orderBox->GetRect().top, 26 - 10 + 50);

    int titleBlocks = 0;
    // The title block entry has no object to look up, so its figure is found by walking the whole
    // sub-model and comparing type codes.
    for (int p = d.sub->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); p >= 0;)
        if (CFigure* figure = d.sub->GetNextFigure(p, CVuePartielle::kDrawingOrder))
            titleBlocks += figure->GetTypeCode() == CCartouche::kTypeCode;
    EXPECT_EQ(titleBlocks, 1);

    // The second entry of the same link is passed by; the route is the first's, reversed.
    EXPECT_EQ(d.LinkFigures(reference), 1);
    int position = reference->GetFirstViewerPosition();
    auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, reference->GetNextViewer(position));
    ASSERT_NE(line, nullptr);
    // The route keeps the file's bends (its ends follow the boxes).
    ASSERT_EQ(line->GetPointCount(), 4);
    const POINT* route = line->GetPoints();
    EXPECT_EQ(route[1].y, 26 - 20 + 50);
    EXPECT_EQ(route[2].y, 26 - 20 + 50);
}

TEST(AmcGraphics, EntriesOfAnotherSubModelAreLeftAlone)
{
    LogicalDiagram d;
    CTable* client = d.Table("CLIENT");
    d.Symbol(client, CRect(0, 0, 40, -40));
    auto* other = new CVuePartielle("AUTRE");
    other->SetId(2);
    d.doc.AddSubModel(other);
    // The entries name the first sub-model, so asking for the other one draws nothing in either.
    PlaceAmcGraphics(d.entries, other, nullptr);
    EXPECT_EQ(other->FindFigureOf(client, nullptr, nullptr), nullptr);
    EXPECT_EQ(d.sub->FindFigureOf(client, nullptr, nullptr), nullptr);
}

TEST(AmcGrid, TenTablesLieFourARowFromOneHundred)
{
    LogicalDiagram d;
    std::vector<CMessageObject*> tables;
    // The expected corners below carry no centring offset, so the ten boxes have to come out
    // equally large; the names differ in one digit.
    for (int n = 0; n < 10; ++n) {
        CString name;
        name.Format("T%d", n);
        tables.push_back(d.Table(name.GetString()));
    }
    CPatteCle* reference = d.Reference(static_cast<CTable*>(tables[9]), static_cast<CTable*>(tables[0]));
    int shown = 0;
    PlaceAmcGrid(d.sub, tables, {reference}, [&](CVuePartielle* sub) { shown += sub == d.sub; });
    EXPECT_EQ(shown, 1);

    std::vector<CRect> rects;
    for (CMessageObject* table : tables) {
        CFigure* box = d.sub->FindFigureOf(table, nullptr, nullptr);
        ASSERT_NE(box, nullptr);
        rects.push_back(box->GetRect());
    }
    const int cellWidth = rects[0].Width() + 20;
    const int cellHeight = rects[0].Height() + 20;
    EXPECT_EQ(rects[0].left, 100);
    EXPECT_EQ(rects[0].top, 100);
    for (int n = 0; n < 10; ++n) {
        // Table 9 falls in column 9 % 4 = 1 and row 9 / 4 = 2.
        EXPECT_EQ(rects[n].left, 100 + (n % 4) * cellWidth) << n;
        EXPECT_EQ(rects[n].top, 100 + (n / 4) * cellHeight) << n;
    }
    EXPECT_EQ(d.LinkFigures(reference), 1);
}

TEST(AmcGrid, SmallerFiguresAreCentredInTheirCell)
{
    LogicalDiagram d;
    WriteRegInt("Optimisation Placement", "Espacement Horizontal", 1000); // out of range: 20
    CTable* wide = d.Table("UNE_TABLE_AU_NOM_TRES_LONG");
    CTable* narrow = d.Table("T");
    PlaceAmcGrid(d.sub, {wide, narrow}, {}, nullptr);
    const CRect big = d.sub->FindFigureOf(wide, nullptr, nullptr)->GetRect();
    const CRect small = d.sub->FindFigureOf(narrow, nullptr, nullptr)->GetRect();
    ASSERT_GT(big.Width(), small.Width());
    EXPECT_EQ(big.left, 100);
    // The cell is as wide as the largest box. With widths of 200 and 60 the small box starts at
    // 100 + 200 + 20 + 70 = 390.
    EXPECT_EQ(small.left, 100 + big.Width() + 20 + (big.Width() - small.Width()) / 2);
    EXPECT_EQ(small.top, 100 + (big.Height() - small.Height()) / 2);
}
