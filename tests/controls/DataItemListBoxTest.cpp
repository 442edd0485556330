// The data-item grid: filling order with components, the multiple-selection
// normalisation, what each column shows (a copied column shows its origin's
// definition) and where the columns are drawn.

#include "controls/relational/DataItemListBox.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Joins a document with one table, a host window and the list box. The box is declared last and so
// is destroyed first, before its parent window and before the document whose items its lines point
// to.
class DataItemListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetInteractive(FALSE);
        table = vtest::AddTable(doc, "T");
        ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        // The extended selection style allows several selected lines, which SetSel and GetSel need
        // here; the owner-drawn style goes with the DrawItem calls further down.
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL, CRect(0, 0, 380, 280),
                               &host, 8650));
        // Setting the owner fills nothing; the lines appear with the next Refresh.
        box.m_pOwner = table;
    }

    // Without a composite the item is a top-level one of the table, otherwise a component of that
    // item. The length is 10 unless a test changes it.
    CAttribut* Add(const char* name, CAttribut* composite = nullptr)
    {
        return vtest::AddAttribute(doc, table, name, 10, composite);
    }

    // The short names of the lines, a component's prefixed by a "-" per level.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetCount(); ++i) {
            const auto* item = static_cast<const CDataItem*>(box.GetItemDataPtr(i));
            // GetItemClass serves as the depth, so a component of a component gets two dashes.
            lines.push_back(std::string(item->GetItemClass(), '-') + item->ShortName().ToUtf8());
        }
        return lines;
    }

    // GetSel returns a negative value on error, so only results above 0 count as selected.
    std::set<int> Selected() const
    {
        std::set<int> lines;
        for (int i = 0; i < box.GetCount(); ++i)
            if (box.GetSel(i) > 0)
                lines.insert(i);
        return lines;
    }

    CMessageDoc doc;
    CTable* table = nullptr;
    CWnd host;
    CDataItemListBox box;
};

} // namespace

TEST_F(DataItemListBox, TopLevelItemsInTableOrderOrByNameEachFollowedByItsComponents)
{
    // The creation order mixes the levels and repeats a name, so the list cannot match by merely
    // following the order of creation.
    CAttribut* zed = Add("ZED");
    CAttribut* first = Add("ABC");
    Add("Z_B", zed);
    CAttribut* second = Add("ABC");
    CAttribut* za = Add("Z_A", zed);
    Add("Z_AA", za);

    box.Refresh();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ZED", "-Z_B", "-Z_A", "--Z_AA", "ABC", "ABC"}));
    // Two lines read "ABC"; only the pointer shows which of the two items stands first.
    EXPECT_EQ(box.GetItemDataPtr(4), first);
    EXPECT_EQ(table->GetItemCount(), 6); // each refill has the owner record its item count
    EXPECT_EQ(table->GetAgreedItemCount(), 6);

    // Equal names keep the table's order; components are never sorted.
    box.m_bSorted = TRUE;
    // Refills the list and returns the item's new line: the second "ABC" stays behind the first
    // and lands on 1.
    EXPECT_EQ(box.RefreshAndFind(second), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ABC", "ABC", "ZED", "-Z_B", "-Z_A", "--Z_AA"}));
    EXPECT_EQ(box.GetItemDataPtr(0), first);
    EXPECT_EQ(box.FindLine(za), 4);
    EXPECT_EQ(box.FindLine(nullptr), -1);

    // Without an owner a refill empties the list instead of keeping the old lines.
    box.m_pOwner = nullptr;
    box.Refresh();
    EXPECT_EQ(box.GetCount(), 0);
}

TEST_F(DataItemListBox, DropSelectedComponentsKeepsOnlyTheSelectedItemsHighestInTheirBranch)
{
    CAttribut* a = Add("A");
    Add("A1", a);
    Add("B");
    CAttribut* c = Add("C");
    CAttribut* c1 = Add("C1", c);
    // The list has not been filled yet, hence 0. In the cases below the result is 5 whatever is
    // selected: the number of lines, not of the items dropped.
    EXPECT_EQ(box.DropSelectedComponents(), 0);
    box.Refresh(); // A, A1, B, C, C1

    struct Case {
        std::set<int> selected;
        std::set<int> kept;
    };
    // The numbers are lines of the list above. With 0, 1 and 2 selected, A1 goes because A is
    // selected too; with 1 and 2 it stays, as A is not.
    const std::vector<Case> cases = {
        {{0, 1, 2}, {0, 2}},
        {{1, 2}, {1, 2}},
        // A's branch ends at B: C1 is below an unselected item.
        {{0, 4}, {0, 4}},
        {{3, 4}, {3}},
        {{0, 1, 3, 4}, {0, 3}},
    };
    for (const Case& c : cases) {
        // Line -1 addresses the whole list, which clears the previous case's selection.
        box.SetSel(-1, FALSE);
        for (int line : c.selected)
            box.SetSel(line);
        EXPECT_EQ(box.DropSelectedComponents(), 5);
        EXPECT_EQ(Selected(), c.kept) << *c.selected.begin() << " .. " << c.selected.size();
    }
    EXPECT_TRUE(box.IsObjectSelected(a));
    EXPECT_FALSE(box.IsObjectSelected(c1));
    EXPECT_EQ(box.GetFirstSelected(), 0);
    box.SetSel(-1, FALSE);
    EXPECT_FALSE(box.IsObjectSelected(a));
    EXPECT_EQ(box.GetFirstSelected(), -1);
}

TEST_F(DataItemListBox, ACopiedColumnShowsItsOwnNameWithItsOriginsDefinition)
{
    CTable* parent = vtest::AddTable(doc, "P");
    CAttribut* origin = vtest::AddAttribute(doc, parent, "ID", 8);
    origin->SetDataType(371); // "N"
    origin->SetDecimals(2);
    origin->SetIdentifier(TRUE);
    origin->SetText("note");
    origin->SetTransformCode(3);
    vtest::AddIndex(doc, parent, "IX", {origin});
    CAttribut* column = Add("ID_P");
    // Alias and length differ from the origin's, so the checks show whose value is taken.
    column->SetAlias("own alias");
    column->SetLength(3);
    column->SetOriginAttribute(origin);

    const CDataItemLine line = box.DescribeLine(*column);
    EXPECT_EQ(line.name, "ID_P");
    // The alias column names the origin as table and item, in place of the column's own alias.
    EXPECT_EQ(line.alias, "P.ID");
    EXPECT_EQ(line.type, "N");
    EXPECT_EQ(line.length, 8);
    EXPECT_EQ(line.decimals, 2);
    EXPECT_TRUE(line.identifier);
    using M = CDataItemLine;
    // The column itself was given just a name, an alias and a length, so the four filled marks
    // come with its origin.
    EXPECT_EQ(line.marks, (std::array<M::MarkState, M::kMarkCount>{M::kFilledMark, M::kNoMark, M::kFilledMark,
                              M::kFilledMark, M::kNoMark, M::kFilledMark, M::kNoMark}));

    // Without an origin: the column's own alias and marks; E for a foreign-key member.
    column->SetOriginAttribute(nullptr);
    column->SetAssociatedFile("/tmp/doc.txt", 0);
    // Pairs the column with the item it refers to in the parent table, which makes it a
    // foreign-key member without making it a copy again.
    vtest::AddLink(doc, table, parent, {{column, origin}});
    const CDataItemLine own = box.DescribeLine(*column);
    EXPECT_EQ(own.alias, "own alias");
    EXPECT_EQ(own.length, 3);
    EXPECT_EQ(own.marks, (std::array<M::MarkState, M::kMarkCount>{M::kNoMark, M::kFilledMark, M::kNoMark,
                             M::kNoMark, M::kNoMark, M::kNoMark, M::kFilledMark}));
}

TEST_F(DataItemListBox, TypeColumnShowsTheShortTypeTheFreeNameAndTheOccurrences)
{
    CAttribut* item = Add("X");
    struct Case {
        DWORD type;
        BOOL repeated;
        const char* shown;
    };
    // Free name and occurrences stay set through all the cases: the name shows for type 388 only,
    // and the count only while the item is repeated.
    item->SetOtherTypeName("Chaine");
    item->SetOccurrences(3);
    for (const Case& c : {Case{365, FALSE, "A"}, Case{387, FALSE, "SON"}, Case{388, FALSE, "Chaine"},
             Case{388, TRUE, "Chaine[3]"}, Case{376, TRUE, "D[3]"}}) {
        item->SetDataType(c.type);
        item->SetRepeated(c.repeated);
        EXPECT_EQ(box.DescribeLine(*item).type, c.shown) << c.type;
    }
}

namespace {

// One line drawn by the box into a picture of 380 × 16 on the window colour.
CUiTestDriver::Picture Draw(CDataItemListBox& box, const CDataItem& item, bool selected)
{
    return CUiTestDriver::Drawn(CSize(380, 16), GetSysColor(COLOR_WINDOW), [&](CDC& dc) {
        DRAWITEMSTRUCT draw;
        draw.itemID = 0;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = selected ? UINT(ODS_SELECTED) : 0u;
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = CRect(0, 0, 380, 16);
        // The item travels in itemData, so it can be drawn without being a line of the box, and no
        // Refresh is needed first.
        draw.itemData = reinterpret_cast<UINT_PTR>(&item);
        box.DrawItem(&draw);
    });
}

// The first and last x in [from, to) where a pixel differs from `background`; -1 when none.
std::pair<int, int> Ink(const CUiTestDriver::Picture& picture, int from, int to, COLORREF background)
{
    int first = -1;
    int last = -1;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (picture.Pixel(x, y) != background) {
                // Set once, at the first differing column, while the last one moves on with each
                // hit. One such pixel settles a column, hence the break.
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

TEST_F(DataItemListBox, ColumnsAreDrawnWhereThePageSaysAndOnlyTheNameIsIndented)
{
    box.m_nNameColumn = 20;
    box.m_nAliasColumn = 120;
    box.m_nTypeColumn = 200;
    box.m_nLengthColumn = 240;
    const int marks[] = {300, 310, 320, 330, 340, 350, 360};
    // One x position for each mark, in the order in which DescribeLine lists them.
    std::copy(std::begin(marks), std::end(marks), box.m_nMarkColumns.begin());
    CAttribut* top = Add("NAME");
    top->SetAlias("ALIAS");
    top->SetMandatory(TRUE);
    CAttribut* component = Add("NAME", top);
    component->SetAlias("ALIAS");
    const COLORREF window = GetSysColor(COLOR_WINDOW);

    const auto topPicture = Draw(box, *top, false);
    const auto componentPicture = Draw(box, *component, false);
    // Same name at both levels, so the starting points differ by the indent alone: 10 pixels for
    // one level. The aliases on the next line must match exactly.
    EXPECT_EQ(Ink(componentPicture, 20, 99, window).first, Ink(topPicture, 20, 99, window).first + 10);
    EXPECT_EQ(Ink(componentPicture, 120, 189, window), Ink(topPicture, 120, 189, window));
    // The "O" mark only, a dot of 5 pixels.
    EXPECT_EQ(Ink(topPicture, 290, 380, window), std::make_pair(330, 334));

    // The length leaves room for ",00" on the right; decimals fill it.
    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    // The length column starts at 240 and the marks at 300. The edge is where the whole digits
    // must stop if ",00" is to fit before 299.
    const int edge = 299 - measure.GetTextExtent(",00").cx;
    top->SetLength(12);
    const int lengthEnd = Ink(Draw(box, *top, false), 240, 299, window).second;
    EXPECT_LT(lengthEnd, edge);
    // The lower bound shows that the number is set against the edge and not at the left of its
    // column.
    EXPECT_GT(lengthEnd, edge - 20);
    top->SetDecimals(5);
    EXPECT_GE(Ink(Draw(box, *top, false), 240, 299, window).second, edge);

    // A selected line is highlighted from the name column on.
    const auto selected = Draw(box, *component, true);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Pixel 19 lies just before the name column and keeps the window colour; 379 is the last pixel
    // of the line.
    EXPECT_EQ(selected.Pixel(19, 8), window);
    EXPECT_EQ(selected.Pixel(20, 8), highlight);
    EXPECT_EQ(selected.Pixel(379, 8), highlight);
}
