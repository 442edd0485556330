// The tree-list control: column records, the column order, text fitting,
// sorting by header clicks, check propagation, dragging a branch and the
// horizontal scroll bar.

#include "controls/general/TreeListWnd.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
constexpr UINT kControlId = 25846;

TEST(TreeListItemTest, ColumnTextsAreCutAtTheSeparator)
{
    CTreeListItem record;
    record.SetColumnText(2, "c");
    // Setting column 2 on an empty record first makes room for the columns before it: two "\xB6"
    // separators stand for the empty columns 0 and 1, so "c" lands in the third place.
    EXPECT_EQ(record.m_strText, CString("\xB6\xB6") + "c");
    record.SetColumnText(0, "a");
    record.SetColumnText(1, "b");
    // Replacing a middle column with a longer text must leave its neighbours alone: "b" becomes
    // "bb" between the same two separators, and columns 0 and 2 still read "a" and "c".
    record.SetColumnText(1, "bb");
    EXPECT_EQ(record.GetColumnText(0), "a");
    EXPECT_EQ(record.GetColumnText(1), "bb");
    EXPECT_EQ(record.GetColumnText(2), "c");
    // Column 3 lies past the last separator, and reading it gives an empty text.
    EXPECT_EQ(record.GetColumnText(3), "");
}

TEST(TreeListCompareTest, NumbersAfterTheSamePrefixCompareByValue)
{
    // The expected sign holds for an ascending comparison. "Item9" and "Item10" share the prefix
    // "Item", so 9 < 10 gives -1, although plain text order puts "Item10" first because '1' is
    // below '9'. The pair after "v" has 20 and 21 digits, more than a 64-bit integer holds, so a
    // comparison that overflows or falls back to the texts would get it wrong.
    struct Case {
        const char* a;
        const char* b;
        int ascending;
    } cases[] = {
        {"Item9", "Item10", -1},
        {"Item10", "Item9", 1},
        {"a10", "b2", -1}, // different prefixes: whole texts
        {"b2", "a10", 1},
        {"abc", "ABD", -1}, // no numbers: whole texts without case
        {"x7", "X7", 0},    // equal numbers: whole texts without case
        {"v99999999999999999999", "v100000000000000000000", -1},
        {"same", "same", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTreeListCtrl::CompareTexts(c.a, c.b, TRUE), c.ascending) << c.a << " / " << c.b;
        // Descending is the exact negation, so equal texts stay at 0. The results are compared
        // with -1, 0 and 1 themselves, not just by their sign.
        EXPECT_EQ(CTreeListCtrl::CompareTexts(c.a, c.b, FALSE), -c.ascending) << c.a << " / " << c.b;
    }
}

TEST(TreeListFitTest, ATextTooWideLosesTwoCharactersAndEndsWithDots)
{
    // Six pixels a character: "abcdef" is 36 wide and fits a column of 44 (44 - 8).
    auto measure = [](const CString& t) { return 6 * t.GetLength(); };
    EXPECT_EQ(CTreeListCtrl::FitText("abcdef", 44, measure), "abcdef");
    // One pixel less leaves room for 35, and the text needs 36, so "ef" goes and the dots take its
    // place.
    EXPECT_EQ(CTreeListCtrl::FitText("abcdef", 43, measure), "abcd...");
    // The room is negative here (0 - 8), yet an empty text stays empty and gets no dots.
    EXPECT_EQ(CTreeListCtrl::FitText("", 0, measure), "");
    // With 5 - 8 = -3 pixels of room no character can stay, so the dots are left alone.
    EXPECT_EQ(CTreeListCtrl::FitText("ab", 5, measure), "...");
}

// A dialog-like window holding the custom control that a CTreeListWnd takes over.
struct Fixture {
    // The order of the members matters: `tree` is bound to a part of `list`, so `list` must be
    // built before it. Destruction runs the other way round, which keeps the host alive until the
    // list and the control are gone.
    CWnd host;
    std::unique_ptr<CWnd> control;
    CTreeListWnd list;
    CTreeListCtrl& tree = list.GetTree();
    std::vector<UINT> parentNotifications;

    explicit Fixture(int width = 300)
    {
        // `width` is the width of the tree control, not of the host. A width of 200 puts the
        // control at x = 10 to 210 in a host 240 wide.
        EXPECT_TRUE(host.CreateEx(0, "", "Normalisation", WS_POPUP | WS_VISIBLE, CRect(0, 0, width + 40, 260), nullptr, 0));
        control.reset(CreateWindowObject(kTreeListClass));
        EXPECT_TRUE(control);
        EXPECT_TRUE(control->CreateEx(0, kTreeListClass, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + width, 210), &host,
                                      kControlId));
        // The list gets just an id and a parent, so the child window must already exist under that
        // id when the takeover is asked for.
        EXPECT_TRUE(list.SubclassControl(kControlId, &host));
    }
    // The destructor body runs before the members are destroyed, so the items and their records go
    // while the windows still exist.
    ~Fixture() { tree.DeleteAllItems(); }

    std::vector<CString> Column(int column, HTREEITEM first) const
    {
        std::vector<CString> texts;
        // The walk follows siblings and does not go down, so a call covers one level from `first`
        // on. A null `first`, as for a node without children, gives an empty list.
        for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item))
            texts.push_back(tree.GetItemText(item, column));
        return texts;
    }
    void ClickHeading(int column)
    {
        CRect r;
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // without a click.
        ASSERT_TRUE(tree.GetHeader().GetItemRect(column, &r));
        CUiTestDriver::SendMouse(tree.GetHeader(), Mouse::LeftDown, r.CenterPoint());
        CUiTestDriver::SendMouse(tree.GetHeader(), Mouse::LeftUp, r.CenterPoint());
    }
};

TEST(TreeListWndTest, HeaderClicksSortAscendingThenDescending)
{
    Fixture f;
    f.tree.InsertColumn(0, "Type", 0, 120);
    f.tree.InsertColumn(1, "Code", 1, 80);
    const char* names[][2] = {{"Item10", "b2"}, {"Item9", "a10"}, {"Item1", "c1"}};
    // After the loop `parent` is "Item1", the last one inserted, so the two children below show
    // whether a sort also reaches a nested level.
    HTREEITEM parent = nullptr;
    for (const auto& n : names) {
        HTREEITEM item = f.tree.InsertItem(n[0]);
        f.tree.SetItemText(item, 1, n[1]);
        parent = item;
    }
    f.tree.InsertItem("z2", parent);
    f.tree.InsertItem("z10", parent);
    f.tree.Expand(parent, TVE_EXPAND);
    // The expectations of this test fix the meaning of the image: 0 for ascending, 1 for
    // descending and -1 for a column that is not the sorted one. Column 0 has its ascending mark
    // before any click.
    EXPECT_EQ(f.tree.GetHeader().GetSortImage(0), 0);
    EXPECT_EQ(f.tree.GetHeader().GetSortImage(1), -1);

    // The first column comes sorted ascending: its first click sorts the other way, every level.
    f.ClickHeading(0);
    EXPECT_EQ(f.Column(0, f.tree.GetRootItem()), (std::vector<CString>{"Item10", "Item9", "Item1"}));
    // In descending order "Item1" is the third sibling, two steps after the root item.
    HTREEITEM item1 = f.tree.GetNextSiblingItem(f.tree.GetNextSiblingItem(f.tree.GetRootItem()));
    EXPECT_EQ(f.Column(0, f.tree.GetChildItem(item1)), (std::vector<CString>{"z10", "z2"}));
    EXPECT_EQ(f.tree.GetHeader().GetSortImage(0), 1);

    // A column never sorted sorts ascending, then descending.
    f.ClickHeading(1);
    // The prefixes a, b and c differ, so the numbers play no part here, and "a10" comes before
    // "b2".
    EXPECT_EQ(f.Column(1, f.tree.GetRootItem()), (std::vector<CString>{"a10", "b2", "c1"}));
    EXPECT_EQ(f.tree.GetHeader().GetSortImage(0), -1);
    EXPECT_EQ(f.tree.GetHeader().GetSortImage(1), 0);
    f.ClickHeading(1);
    EXPECT_EQ(f.Column(1, f.tree.GetRootItem()), (std::vector<CString>{"c1", "b2", "a10"}));
    EXPECT_EQ(f.tree.GetHeader().GetSortImage(1), 1);

    // Column 0 was last sorted descending, so this click gives ascending again, by value: 1, 9,
    // 10, with 2 before 10 among the children.
    f.ClickHeading(0);
    EXPECT_EQ(f.Column(0, f.tree.GetRootItem()), (std::vector<CString>{"Item1", "Item9", "Item10"}));
    EXPECT_EQ(f.Column(0, f.tree.GetChildItem(f.tree.GetRootItem())), (std::vector<CString>{"z2", "z10"}));
}

TEST(TreeListWndTest, UncheckingWalksUpToTheFirstParentWithAnotherCheckedChild)
{
    Fixture f;
    f.tree.InsertColumn(0, "Type", 0, 150);
    HTREEITEM top = f.tree.InsertItem("top");
    HTREEITEM middle = f.tree.InsertItem("middle", top);
    HTREEITEM other = f.tree.InsertItem("other", top);
    HTREEITEM a = f.tree.InsertItem("a", middle);
    HTREEITEM b = f.tree.InsertItem("b", middle);
    f.tree.SetCheckAndPropagate(a, TRUE);
    f.tree.SetCheckAndPropagate(b, TRUE);
    f.tree.SetCheckAndPropagate(other, TRUE);
    // Checks go up as well: just the three leaves were checked, yet both parents are now checked.
    EXPECT_TRUE(f.tree.GetCheck(middle));
    EXPECT_TRUE(f.tree.GetCheck(top));

    f.tree.SetCheckAndPropagate(a, FALSE);
    EXPECT_TRUE(f.tree.GetCheck(middle)); // b is still checked
    // "middle" loses its last checked child and is unchecked. The walk then stops at "top".
    f.tree.SetCheckAndPropagate(b, FALSE);
    EXPECT_FALSE(f.tree.GetCheck(middle));
    EXPECT_TRUE(f.tree.GetCheck(top)); // "other" still is
    // "middle" is already unchecked, so no child keeps "top" checked any more.
    f.tree.SetCheckAndPropagate(other, FALSE);
    EXPECT_FALSE(f.tree.GetCheck(top));

    // With propagation, the children follow; the walk in order finds the checked ones.
    f.tree.m_bPropagateChecks = TRUE;
    // Nothing is checked at this point, so this one call produces all that the walk finds: "top"
    // above, then "middle", "a" and "b". "other" comes after them in tree order but is unchecked,
    // so the walk ends with null.
    f.tree.SetCheckAndPropagate(middle, TRUE);
    EXPECT_EQ(f.tree.GetFirstChecked(), top);
    EXPECT_EQ(f.tree.GetNextChecked(top), middle);
    EXPECT_EQ(f.tree.GetNextChecked(middle), a);
    EXPECT_EQ(f.tree.GetNextChecked(a), b);
    EXPECT_EQ(f.tree.GetNextChecked(b), nullptr);
}

TEST(TreeListWndTest, DraggingMovesABranchButNeverIntoItself)
{
    Fixture f;
    f.tree.InsertColumn(0, "Type", 0, 150);
    f.tree.InsertColumn(1, "Code", 0, 80);
    HTREEITEM a = f.tree.InsertItem("A");
    f.tree.SetItemText(a, 1, "codeA");
    HTREEITEM child = f.tree.InsertItem("A1", a);
    HTREEITEM b = f.tree.InsertItem("B");
    // The child needs a visible row, because its rectangle is used as a drop place.
    f.tree.Expand(a, TVE_EXPAND);
    f.tree.m_bDragEnabled = TRUE;
    f.tree.m_bDragOnMove = TRUE;
    auto centre = [&](HTREEITEM item) {
        CRect r;
        EXPECT_TRUE(f.tree.GetItemRect(item, &r, FALSE));
        return CPoint(40, r.CenterPoint().y);
    };
    // No button press is sent: with m_bDragOnMove set, a move with the left button held starts the
    // drag. Both points are measured before the first message, while the rows still stand where
    // they were.
    auto drag = [&](HTREEITEM from, HTREEITEM onto) {
        const CPoint start = centre(from), end = centre(onto);
        f.tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x, start.y));
        f.tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
        f.tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
    };

    // A drop on its own child would cut the branch off from the tree, so it must change nothing.
    drag(a, child);
    EXPECT_EQ(f.tree.GetRootItem(), a);
    EXPECT_EQ(f.tree.GetChildItem(a), child);
    EXPECT_EQ(f.tree.GetRecordCount(), 3);

    drag(a, b);
    ASSERT_EQ(f.tree.GetRootItem(), b);
    EXPECT_EQ(f.tree.GetNextSiblingItem(b), nullptr);
    // The branch is looked up again below B and recognised by its texts; the old handle `a` is not
    // used after the move.
    HTREEITEM moved = f.tree.GetChildItem(b);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(f.tree.GetItemText(moved, 0), "A");
    EXPECT_EQ(f.tree.GetItemText(moved, 1), "codeA");
    EXPECT_EQ(f.tree.GetItemText(f.tree.GetChildItem(moved), 0), "A1");
    EXPECT_EQ(f.tree.GetSelectedItem(), moved);
    // A record left behind by the move, or one made twice, would show in this count.
    EXPECT_EQ(f.tree.GetRecordCount(), 3);
}

TEST(TreeListWndTest, TheScrollBarShowsOnlyWhileTheColumnsAreWiderThanTheTree)
{
    Fixture f(200);
    // The two columns take 120 pixels together and fit the 200 of the control.
    f.tree.InsertColumn(0, "Type", 0, 60);
    f.tree.InsertColumn(1, "Code", 0, 60);
    f.list.UpdateScrollBar();
    EXPECT_FALSE(f.list.GetScrollBar().IsWindowEnabled());
    EXPECT_FALSE(f.list.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(f.tree.m_nOffset, 0);

    // Now the columns need 420 pixels, more than twice the width available.
    f.tree.InsertColumn(2, "Libellé", 0, 300);
    f.list.UpdateScrollBar();
    EXPECT_TRUE(f.list.GetScrollBar().IsWindowEnabled());
    EXPECT_TRUE(f.list.GetScrollBar().IsWindowVisible());

    // A step to the right shifts the columns and the header six pixels left.
    f.list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(f.list.GetScrollBar().GetSafeHwnd()));
    // The offset is zero or negative: it is what gets added to the column positions, so scrolling
    // right makes it smaller.
    EXPECT_EQ(f.tree.m_nOffset, -6);
    CRect header;
    f.tree.GetHeader().GetWindowRect(&header);
    f.list.ScreenToClient(&header);
    // Measured in the client area of the list, the left edge of the header equals the offset,
    // which keeps headings and columns aligned.
    EXPECT_EQ(header.left, -6);
    f.list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), reinterpret_cast<LPARAM>(f.list.GetScrollBar().GetSafeHwnd()));
    EXPECT_EQ(f.tree.m_nOffset, 0);
}

TEST(TreeListWndTest, DeletingFreesTheRecordsOfTheBranch)
{
    Fixture f;
    f.tree.InsertColumn(0, "Type", 0, 150);
    HTREEITEM a = f.tree.InsertItem("A");
    f.tree.InsertItem("A1", a);
    f.tree.InsertItem("B");
    EXPECT_EQ(f.tree.GetRecordCount(), 3);
    // Deleting "A" takes the record of its child "A1" along, so of three records just that of "B"
    // remains.
    f.tree.DeleteItem(a);
    EXPECT_EQ(f.tree.GetRecordCount(), 1);
    f.tree.DeleteAllItems();
    EXPECT_EQ(f.tree.GetRecordCount(), 0);
}

} // namespace
