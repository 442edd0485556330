// Where the tabs of a tab control stand, without any window.

#include "forms/objects/TabLayout.h"

#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 12-pixel cells: "Tab n" is 5 × 6 = 30 wide, so an item is 42 × 20.
LOGFONT CellFont()
{
    // In a LOGFONT a negative height gives the character height, a positive one the cell height.
    // The braces zero the other fields, which leaves them at their defaults.
    LOGFONT lf{};
    lf.lfHeight = -12;
    return lf;
}

// The arguments of one Layout call and the result it must give. The loop reads items 0 to 2
// without checking the vector's size, so a new case needs three rectangles.
struct LayoutCase {
    const char* name;
    int layout;
    BOOL buttons;
    BOOL multiLine;
    CSize size;
    int current;
    int rows;
    // In the order of the captions, not of the screen: with two rows the third tab may stand above
    // the first.
    std::vector<CRect> items;
};

} // namespace

TEST(TabLayout, ItemsBySideRowsAndShape)
{
    CFakeTextMeasurer fake;
    // The scope keeps to the address of the fake, so the fake is declared first and outlives it.
    CTextMeasurerScope scope(&fake);
    const std::vector<CString> captions = {"Tab 1", "Tab 2", "Tab 3"};
    // Tabs stand 2 in from the edge: at the bottom the top is 100 - 2 - 20 = 78, on the right the
    // left is 150 - 2 - 20 = 128. Side tabs are turned, 20 wide and 42 high. A second row starts
    // at 2 + 20 = 22, or at 25 with buttons. The row holding the current tab lies next to the
    // page.
    const LayoutCase cases[] = {
        {"top, one row", CTabLayout::kTop, FALSE, FALSE, CSize(150, 100), 0, 1,
         {CRect(2, 2, 44, 22), CRect(44, 2, 86, 22), CRect(86, 2, 128, 22)}},
        {"bottom", CTabLayout::kBottom, FALSE, FALSE, CSize(150, 100), 0, 1,
         {CRect(2, 78, 44, 98), CRect(44, 78, 86, 98), CRect(86, 78, 128, 98)}},
        {"left", CTabLayout::kLeft, FALSE, FALSE, CSize(150, 150), 0, 1,
         {CRect(2, 2, 22, 44), CRect(2, 44, 22, 86), CRect(2, 86, 22, 128)}},
        {"right", CTabLayout::kRight, FALSE, FALSE, CSize(150, 150), 0, 1,
         {CRect(128, 2, 148, 44), CRect(128, 44, 148, 86), CRect(128, 86, 148, 128)}},
        {"buttons stand 3 apart", CTabLayout::kTop, TRUE, FALSE, CSize(150, 100), 0, 1,
         {CRect(2, 2, 44, 22), CRect(47, 2, 89, 22), CRect(92, 2, 134, 22)}},
        {"one row overflows rather than breaks", CTabLayout::kTop, FALSE, FALSE, CSize(100, 100), 0, 1,
         {CRect(2, 2, 44, 22), CRect(44, 2, 86, 22), CRect(86, 2, 128, 22)}},
        // 86 + 42 passes 100 - 4: the third tab opens a second row.
        {"two rows, first current", CTabLayout::kTop, FALSE, TRUE, CSize(100, 100), 0, 2,
         {CRect(2, 22, 44, 42), CRect(44, 22, 86, 42), CRect(2, 2, 44, 22)}},
        {"two rows, the current row moves to the page", CTabLayout::kTop, FALSE, TRUE, CSize(100, 100), 2, 2,
         {CRect(2, 2, 44, 22), CRect(44, 2, 86, 22), CRect(2, 22, 44, 42)}},
        {"two rows below", CTabLayout::kBottom, FALSE, TRUE, CSize(100, 100), 0, 2,
         {CRect(2, 58, 44, 78), CRect(44, 58, 86, 78), CRect(2, 78, 44, 98)}},
        // Side tabs break by the height; buttons keep 3 between rows too.
        {"buttons on the left in two columns", CTabLayout::kLeft, TRUE, TRUE, CSize(150, 100), 0, 2,
         {CRect(25, 2, 45, 44), CRect(25, 47, 45, 89), CRect(2, 2, 22, 44)}},
        {"right in two columns, second current", CTabLayout::kRight, FALSE, TRUE, CSize(150, 100), 2, 2,
         {CRect(128, 2, 148, 44), CRect(128, 44, 148, 86), CRect(108, 2, 128, 44)}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTabLayout layout;
        layout.Layout(captions, CellFont(), c.layout, c.buttons, c.multiLine, c.size, c.current);
        // An assertion, as the item checks below make sense only with three items.
        ASSERT_EQ(layout.GetItemCount(), 3);
        EXPECT_EQ(layout.GetRowCount(), c.rows);
        for (int i = 0; i < 3; ++i) {
            CRect r;
            ASSERT_TRUE(layout.GetItemRect(i, &r));
            EXPECT_EQ(r, c.items[static_cast<size_t>(i)]) << "item " << i;
        }
    }
}

TEST(TabLayout, HitTestAndUnion)
{
    CFakeTextMeasurer fake;
    CTextMeasurerScope scope(&fake);
    CTabLayout layout;
    // The buttons cover 2 to 44, 47 to 89 and 92 to 134 across, and 2 to 22 down.
    layout.Layout({"Tab 1", "Tab 2", "Tab 3"}, CellFont(), CTabLayout::kTop, TRUE, FALSE, CSize(150, 100), 0);
    EXPECT_EQ(layout.HitTest(CPoint(50, 10)), 1);
    EXPECT_EQ(layout.HitTest(CPoint(45, 10)), -1); // the gap between two buttons
    // 50 is within the second button across, but 30 is below its bottom of 22.
    EXPECT_EQ(layout.HitTest(CPoint(50, 30)), -1);
    // The union takes in the gaps between the buttons.
    EXPECT_EQ(layout.GetItemsRect(), CRect(2, 2, 134, 22));

    CTabLayout empty;
    // Current index 0 names no tab here. The layout must accept that and give no row, not one
    // empty row.
    empty.Layout({}, CellFont(), CTabLayout::kTop, FALSE, TRUE, CSize(150, 100), 0);
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(empty.GetRowCount(), 0);
    EXPECT_TRUE(empty.GetItemsRect().IsRectEmpty());
    CRect r;
    EXPECT_FALSE(empty.GetItemRect(0, &r));
}
