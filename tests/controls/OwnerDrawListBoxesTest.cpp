// The shared scheme of the owner-drawn list boxes: expander zone and toggling
// through a small tree box, sibling links, tree lines, selection queries and
// the sort rules (the criteria rule through the criteria list itself).

#include "checks/views/CheckCriteriaListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"
#include "controls/libraries/ModelTreeListBox.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;

// Drives list boxes with simulated mouse messages and calls the tree helpers, comparison functions
// and drawing code directly, then checks the resulting lines, links, selection or pixels. In the
// small tree box an item's data is a pointer to a heap record. Inserting a line links that record
// to its neighbours, and the press and release handlers share one toggle object that settles
// whether a click expands a node or goes to the list. The fixture puts such a box, with two
// first-level lines, in a host window and turns line numbers into click points.
struct CTextLine : CTreeLineRecord {
    CString text;
};

// A tree box whose every line toggles; a node expands to two children.
class CTestTreeBox : public CListBox {
public:
    // Carries the pending press from OnLButtonDown to OnLButtonUp, so both handlers must use this
    // same object.
    CTreeToggle toggle;

    // Returns the index the line really got; the default of -1 appends at the end. InsertString
    // does not sort, so the caller must pick a position that fits the level.
    int AddLine(const CString& text, int level, int at = -1)
    {
        auto* line = new CTextLine;
        line->text = text;
        line->level = level;
        // The box is owner-drawn without LBS_HASSTRINGS, so the list stores this pointer as item
        // data instead of copying a text.
        const int index = InsertString(at, reinterpret_cast<LPCTSTR>(line));
        // Linking comes after the insertion because it works from the line's index in the box; the
        // level must be set by then too.
        LinkNewLine(*this, index);
        return index;
    }
    CString TextAt(int index) const { return static_cast<CTextLine*>(TreeRecordAt(*this, index))->text; }
    ~CTestTreeBox() override
    {
        // The records can be reached only through the list's items, so they are freed while the
        // window still exists.
        if (GetSafeHwnd())
            DeleteTreeLines(*this);
    }

protected:
    void OnLButtonDown(UINT, CPoint point)
    {
        // The predicate accepts every line as expandable. When Press takes the click, Default is
        // not called, so the list never sees the press and selects nothing.
        if (!toggle.Press(*this, point, [](int, const CTreeLineRecord&) { return true; }))
            Default();
    }
    void OnLButtonUp(UINT, CPoint point)
    {
        // A negative result means that nothing is to be toggled, for example because the press was
        // outside the zone or the release missed it.
        const int line = toggle.Release(*this, point);
        if (line >= 0) {
            CTreeLineRecord* node = TreeRecordAt(*this, line);
            if (node->expanded) {
                // The expanded flag is not touched here: CollapseLines resets it, whereas the
                // branch below has to set it itself.
                CollapseLines(*this, line);
            } else {
                const CString base = static_cast<CTextLine*>(node)->text;
                // Both children go in at line + 1, so the second is inserted first: for "A" at 0,
                // "A.2" lands at 1, then "A.1" takes 1 and pushes "A.2" to 2.
                AddLine(base + ".2", node->level + 1, line + 1);
                AddLine(base + ".1", node->level + 1, line + 1);
                node->expanded = TRUE;
            }
        }
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestTreeBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

struct TreeFixture {
    // Declared before the box so that it is destroyed after it. The other way round, the child
    // window would go down with its host before the box's destructor could read the records from
    // it.
    CWnd host;
    CTestTreeBox box;
    int height = 0;

    explicit TreeFixture(DWORD extra = 0)
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        EXPECT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | extra, CRect(0, 0, 250, 180), &host, 8650));
        box.AddLine("A", 1);
        box.AddLine("B", 1);
        // Measured from a real item, so the click points follow whatever height the box gives its
        // lines.
        height = box.GetItemHeight(0);
    }
    // Gives a point at mid-height of the line, in the box's client coordinates. It holds only
    // while the box is not scrolled, which is so with these few lines.
    CPoint At(int line, int x) const { return CPoint(x, line * height + height / 2); }
    void Click(CPoint down, CPoint up)
    {
        // Press and release may lie at different points or on different lines; the toggle rules
        // depend on both.
        CUiTestDriver::SendMouse(box, Mouse::LeftDown, down);
        CUiTestDriver::SendMouse(box, Mouse::LeftUp, up);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetCount(); ++i)
            lines.push_back(box.TextAt(i).ToUtf8());
        return lines;
    }
};

// What DrawTreeLines draws for `line` in a 60 × 16 item, as a picture.
CUiTestDriver::Picture DrawnLines(const CTreeLineRecord& line)
{
    // The white ground lets the tests tell a line from its absence by looking for black pixels.
    return CUiTestDriver::Drawn(CSize(60, 16), RGB(255, 255, 255),
        [&](CDC& dc) { DrawTreeLines(dc, CRect(0, 0, 60, 16), line); });
}

} // namespace

TEST(OwnerDrawListBoxes, ExpanderZoneIncludesBothEnds)
{
    for (int level = 1; level <= 4; ++level) {
        // With an indent of 15 the zone is 3 to 15 for level 1 and 18 to 30 for level 2; the
        // clicks in the tests below use these numbers.
        const int l15 = level * kTreeIndent;
        EXPECT_TRUE(InExpanderZone(l15 - 12, level)) << level;
        EXPECT_TRUE(InExpanderZone(l15, level)) << level;
        EXPECT_FALSE(InExpanderZone(l15 - 13, level)) << level;
        EXPECT_FALSE(InExpanderZone(l15 + 1, level)) << level;
    }
    // At the same level and offset the text starts 15 pixels, one indent, to the right of the
    // bitmap.
    EXPECT_EQ(TreeTextX(10, 2), 43);
    EXPECT_EQ(TreeBitmapX(10, 2), 28);
}

TEST(OwnerDrawListBoxes, PressAndReleaseOnTheExpanderToggleWithoutSelecting)
{
    TreeFixture f;
    // Pressed on the right end of the zone and released on the left end: both ends count, and the
    // two points need not be equal.
    f.Click(f.At(0, 15), f.At(0, 3));
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"A", "A.1", "A.2", "B"}));
    EXPECT_EQ(f.box.GetCurSel(), -1);
    // The second level's zone is further right.
    f.Click(f.At(1, 30), f.At(1, 18));
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"A", "A.1", "A.1.1", "A.1.2", "A.2", "B"}));
    // Collapsing the first line takes every deeper line with it.
    f.Click(f.At(0, 3), f.At(0, 15));
    // Four lines go at once, on two levels: "A.1", its children "A.1.1" and "A.1.2", and "A.2".
    // "B" stays because it is on the same level as "A".
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(TreeRecordAt(f.box, 0)->expanded);
    EXPECT_EQ(f.box.GetCurSel(), -1);
}

TEST(OwnerDrawListBoxes, PressInTheZoneReleasedOutsideChangesNothing)
{
    TreeFixture f;
    struct Case {
        CPoint down;
        CPoint up;
    };
    const std::vector<Case> cases = {
        {f.At(0, 3), f.At(0, 16)}, // just right of the zone
        {f.At(0, 3), f.At(0, 2)}, // just left of it
        {f.At(0, 10), CPoint(10, 5 * f.height)}, // below the last line
    };
    // The cases share one box, so a toggle or a press left over from one of them would also upset
    // the next.
    for (const Case& c : cases) {
        f.Click(c.down, c.up);
        EXPECT_EQ(f.Lines(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(f.box.GetCurSel(), -1);
        // A release outside must still end the press; otherwise a later release in the zone could
        // toggle a line without a press of its own.
        EXPECT_FALSE(f.box.toggle.IsPressed());
    }
    // A press outside selects as usual; its release in the zone toggles nothing.
    f.Click(f.At(1, 60), f.At(1, 10));
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"A", "B"}));
    // At x = 60 the press is right of the level 1 zone, so it reached the list's own handling,
    // which selected "B".
    EXPECT_EQ(f.box.GetCurSel(), 1);
}

TEST(OwnerDrawListBoxes, NewLinesJoinTheirSiblingsAndParent)
{
    TreeFixture f;
    // Positions count the lines present at that moment. The box goes from A, B to A, A.b, B, then
    // A, A.a, A.b, B, then "A.c" at 3 and finally "A.a.x" at 2, which moves the later lines down
    // by one.
    f.box.AddLine("A.b", 2, 1);
    f.box.AddLine("A.a", 2, 1); // before an existing sibling
    f.box.AddLine("A.c", 2, 3); // after the last one
    f.box.AddLine("A.a.x", 3, 2); // first child
    ASSERT_EQ(f.Lines(), (std::vector<std::string>{"A", "A.a", "A.a.x", "A.b", "A.c", "B"}));
    const auto at = [&](int i) { return TreeRecordAt(f.box, i); };
    EXPECT_EQ(at(1)->parent, at(0));
    EXPECT_EQ(at(3)->parent, at(0));
    EXPECT_EQ(at(4)->parent, at(0));
    EXPECT_EQ(at(2)->parent, at(1));
    EXPECT_EQ(at(1)->previous, nullptr);
    // Sibling links skip deeper lines: "A.a" at 1 points to "A.b" at 3, past its own child at 2.
    EXPECT_EQ(at(1)->next, at(3));
    EXPECT_EQ(at(3)->previous, at(1));
    EXPECT_EQ(at(3)->next, at(4));
    EXPECT_EQ(at(4)->previous, at(3));
    EXPECT_EQ(at(4)->next, nullptr);
    // "A" and "B" were linked while adjacent; the four lines inserted between them must leave that
    // link alone.
    EXPECT_EQ(at(0)->next, at(5));
    EXPECT_EQ(at(5)->previous, at(0));
    EXPECT_EQ(at(2)->previous, nullptr);
    EXPECT_EQ(at(2)->next, nullptr);

    // Taking "A.a" away (with its child) joins its neighbours.
    CollapseLines(f.box, 1); // removes "A.a.x"
    // Fetched before the deletion, since afterwards index 1 holds "A.b".
    CTreeLineRecord* gone = at(1);
    // Unlinking needs the record's own links, so it comes before the delete; otherwise "A.b" would
    // keep a pointer to freed memory.
    UnlinkLine(*gone);
    // This removes only the list's entry; the record is deleted separately on the next line.
    f.box.DeleteString(1);
    delete gone;
    EXPECT_EQ(at(1)->previous, nullptr);
    EXPECT_EQ(at(1)->next, at(2));
}

TEST(OwnerDrawListBoxes, TreeLinesStopAtTheLastChildAndSkipEndedAncestors)
{
    const COLORREF black = RGB(0, 0, 0);
    // Level 3: the node's vertical at x = 23 and horizontal at mid = 8; its
    // parent's column at x = 8.
    for (const bool hasNext : {false, true}) {
        for (const bool parentHasNext : {false, true}) {
            // The records are linked by hand, without a list box: drawing needs only the line
            // itself and its chain of parents.
            CTreeLineRecord grand, parent, line, other;
            grand.level = 1;
            parent.level = 2;
            parent.parent = &grand;
            parent.next = parentHasNext ? &other : nullptr;
            line.level = 3;
            line.parent = &parent;
            line.next = hasNext ? &other : nullptr;
            const auto picture = DrawnLines(line);
            // Labels a failure with both flags, so "01" means that the line is the last child
            // while its parent has a next sibling.
            const std::string at = std::to_string(hasNext) + std::to_string(parentHasNext);
            EXPECT_EQ(picture.Pixel(23, 2), black) << at;
            EXPECT_EQ(picture.Pixel(28, 8), black) << at;
            // Comparing with the flag checks both directions: below the middle the vertical must
            // be there for a line with a next sibling and missing for a last child.
            EXPECT_EQ(picture.Pixel(23, 12) == black, hasNext) << at;
            // The parent's column is drawn only if the parent has a next sibling to lead down to.
            EXPECT_EQ(picture.Pixel(8, 4) == black, parentHasNext) << at;
            EXPECT_NE(picture.Pixel(33, 8), black) << at;
        }
    }
    // A line without a parent has nothing to be joined to, so not one black pixel may appear.
    CTreeLineRecord top;
    const auto none = DrawnLines(top);
    EXPECT_EQ(std::count(none.pixels.begin(), none.pixels.end(), black), 0);
}

TEST(OwnerDrawListBoxes, SelectionQueriesOnEmptyUnselectedAndSelectedBoxes)
{
    TreeFixture f(LBS_MULTIPLESEL);
    CListBox& box = f.box;
    EXPECT_EQ(GetFirstSelected(box), -1);
    EXPECT_EQ(GetFirstSelectedIndex(box), -1);
    EXPECT_EQ(GetFirstSelectedObject(box), nullptr);
    f.box.AddLine("C", 1);
    // Selected in the order 2, then 1: the answer must be the lowest index, not the line selected
    // first.
    box.SetSel(2);
    box.SetSel(1);
    EXPECT_EQ(GetFirstSelected(box), 1);
    EXPECT_EQ(GetFirstSelectedIndex(box), 1);
    // The object is the item's data pointer, here the record of "B".
    EXPECT_EQ(GetFirstSelectedObject(box), box.GetItemDataPtr(1));

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Vide", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // A box without any line must give the same answers as one with lines but no selection.
    CListBox empty;
    ASSERT_TRUE(empty.Create(WS_CHILD | LBS_MULTIPLESEL, CRect(0, 0, 90, 90), &host, 1));
    EXPECT_EQ(GetFirstSelected(empty), -1);
    EXPECT_EQ(GetFirstSelectedIndex(empty), -1);
    EXPECT_EQ(GetFirstSelectedObject(empty), nullptr);
}

// Under one name, "Zed.a" precedes "Alpha.a" because the items compare by the part after the dot:
// both give "a", and the empty model comes first. "plain" has no dot, counts whole and so follows
// "b".
TEST(OwnerDrawListBoxes, NamedTreesOrderByNameThenItemThenModel)
{
    const auto byFileName = [](const CString& a, const CString& b) {
        // Without a slash ReverseFind returns -1, so Mid starts at 0 and takes the whole text.
        // This order puts "/z/b.mcd" before "/a/c.mcd", as the folders do not count.
        return a.Mid(a.ReverseFind('/') + 1).Compare(b.Mid(b.ReverseFind('/') + 1));
    };
    // In the expected order; every line an insertion could meet.
    const std::vector<CNamedTreeKey> ordered = {
        {"Alpha", "", ""},
        {"Alpha", "Zed.a", ""},
        {"Alpha", "Alpha.a", "/z/b.mcd"},
        {"Alpha", "Alpha.a", "/a/c.mcd"},
        {"Alpha", "Alpha.b", ""},
        {"Alpha", "plain", ""},
        {"Beta", "", ""},
        {"Beta", "Beta.a", ""},
    };
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = 0; j < ordered.size(); ++j) {
            // Each pair is tested both ways round and each key against itself, so the rule must be
            // consistent for sorting; the result has to be exactly -1, 0 or 1.
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(CompareNamedTreeLines(ordered[i], ordered[j], byFileName), expected) << i << " " << j;
        }
}

// The keys compare as texts, which is why the list numbers are padded with zeros: "00009" sorts
// before "00010", whereas "9" would sort after "10".
TEST(OwnerDrawListBoxes, FilterTreesKeepTheListOrderUnderTheParent)
{
    // Children in the list's order ("%05d"), each after its parent and before
    // the parent's next sibling, whatever their names.
    const std::vector<CFilterTreeKeys> ordered = {
        MakeFilterTreeKeys(1, "Client", "", false),
        MakeFilterTreeKeys(2, "Client.zone", "00000", false),
        MakeFilterTreeKeys(2, "Client.age", "00001", false),
        MakeFilterTreeKeys(1, "Commande", "", false),
        MakeFilterTreeKeys(2, "Commande.date", "00000", false),
    };
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = 0; j < ordered.size(); ++j) {
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            // "Client.zone" with 00000 must come before "Client.age" with 00001, although the
            // names alone would give the reverse.
            EXPECT_EQ(CompareFilterTreeLines(ordered[i], ordered[j]), expected) << i << " " << j;
        }
    // Alphabetical mode orders by the whole qualified name.
    EXPECT_EQ(CompareFilterTreeLines(MakeFilterTreeKeys(2, "Client.age", "", true),
                  MakeFilterTreeKeys(2, "Client.zone", "", true)),
        -1);
    const CFilterTreeKeys flat = MakeFilterTreeKeys(2, "sans_point", "00003", false);
    // A name without a dot cannot be split into parent and child, so both keys are the whole name
    // followed by the list number.
    EXPECT_EQ(flat.first, CString("sans_point00003"));
    EXPECT_EQ(flat.second, CString("sans_point00003"));
}

TEST(CheckCriteriaListBox, ErrorsFirstThenWarningsInformationAndIgnored)
{
    // number, level, forced
    std::vector<CCheckCriterion> criteria = {
        {7, 100, 0, FALSE}, {3, 100, 3, FALSE}, {5, 100, 2, FALSE}, {9, 100, 1, FALSE},
        {2, 100, 2, FALSE}, {4, 100, 0, TRUE}, {1, 100, 1, FALSE}, {6, 100, 0, FALSE},
        {8, 100, 3, TRUE},
    };
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Critères", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CCheckCriteriaListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | LBS_SORT | LBS_OWNERDRAWFIXED, CRect(0, 0, 190, 190), &host, 8088));
    // With LBS_SORT and no stored strings, AddString passes the pointer and the box's own
    // comparison finds the place. The items point into the vector, which must therefore not grow
    // or go away while the box is in use.
    for (const CCheckCriterion& criterion : criteria)
        box.AddString(reinterpret_cast<LPCTSTR>(&criterion));
    std::vector<int> numbers;
    for (int i = 0; i < box.GetCount(); ++i)
        numbers.push_back(static_cast<const CCheckCriterion*>(box.GetItemDataPtr(i))->number);
    // Forced criteria 4 (level 0) and 8 (level 3) rank as errors beside 1 and 9. Then come level 2
    // (2, 5), level 3 (3) and last level 0 (6, 7), although 0 is the smallest level; within a
    // group the number decides.
    EXPECT_EQ(numbers, (std::vector<int>{1, 4, 8, 9, 2, 5, 3, 6, 7}));

    // Forcing wins over the level for the colour as well: level 2 gives red here but green when
    // not forced.
    EXPECT_EQ(CCheckCriteriaListBox::ColourOf({1, 1, 2, TRUE}), kListRed);
    EXPECT_EQ(CCheckCriteriaListBox::ColourOf({1, 1, 1, FALSE}), kListRed);
    EXPECT_EQ(CCheckCriteriaListBox::ColourOf({1, 1, 2, FALSE}), kListGreen);
    EXPECT_EQ(CCheckCriteriaListBox::ColourOf({1, 1, 3, FALSE}), kListBlue);
    EXPECT_EQ(CCheckCriteriaListBox::ColourOf({1, 1, 0, FALSE}), kListSilver);
}

TEST(ModelTreeListBox, NamesExpandToTheirModelsInOrderAndModelLinesOnlyTakeThePress)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Association", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CModelTreeListBox box;
    // The paths are given in the order b, a on purpose of the check below, which expects a before
    // b.
    box.m_pathsByName["Ventes"] = {"/m/b.mcd", "/m/a.mcd"};
    box.m_pathsByName["Achats"] = {"/m/c.mcd"};
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_OWNERDRAWFIXED, CRect(0, 0, 250, 180), &host, 8650));
    box.AddNameLine("Ventes");
    box.AddNameLine("Achats");
    const int height = box.GetItemHeight(0);
    const auto at = [&](int line, int x) { return CPoint(x, line * height + height / 2); };
    const auto click = [&](CPoint down, CPoint up) {
        CUiTestDriver::SendMouse(box, Mouse::LeftDown, down);
        CUiTestDriver::SendMouse(box, Mouse::LeftUp, up);
    };
    const auto lines = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i) {
            const auto* line = static_cast<const CModelTreeLine*>(TreeRecordAt(box, i));
            // First-level lines show their name; deeper lines are told apart by their path.
            out.push_back((line->level == 1 ? line->name : line->path).ToUtf8());
        }
        return out;
    };

    click(at(1, 10), at(1, 10));
    ASSERT_EQ(lines(), (std::vector<std::string>{"Achats", "Ventes", "/m/a.mcd", "/m/b.mcd"}));
    EXPECT_EQ(TreeRecordAt(box, 2)->parent, TreeRecordAt(box, 1));
    EXPECT_EQ(TreeRecordAt(box, 2)->next, TreeRecordAt(box, 3));
    EXPECT_EQ(box.GetCurSel(), -1);
    // A model line's expander takes the press (no selection) but toggles nothing.
    click(at(2, 20), at(2, 20));
    EXPECT_EQ(box.GetCount(), 4);
    EXPECT_EQ(box.GetCurSel(), -1);

    // Starts non-empty to prove that GetTipText clears the text for a name line rather than
    // leaving it as it was.
    CString tip = "x";
    box.GetTipText(tip, 1);
    EXPECT_TRUE(tip.IsEmpty());
    box.GetTipText(tip, 3);
    EXPECT_EQ(tip, CString("b.mcd"));
    // An empty path looks for the name line itself, not for one of its models.
    EXPECT_EQ(box.FindLine("Ventes", ""), 1);
    EXPECT_EQ(box.FindLine("Ventes", "/m/b.mcd"), 3);
    // The third argument is where the search starts: the name line at 1 lies before 2 and is not
    // found, so the search does not wrap round.
    EXPECT_EQ(box.FindLine("Ventes", "", 2), -1);

    click(at(1, 15), at(1, 3));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Achats", "Ventes"}));
}

TEST(OwnerDrawListBoxes, BackgroundFollowsTheActionAndLinesWithoutDataStayUndrawn)
{
    // No window is created: DrawItem is called directly and works only from the structure it is
    // given.
    CCheckCriteriaListBox box;
    CCheckCriterion criterion{1, 100, 1, FALSE};
    // A colour unlike the expected fills, so a pixel still holding it shows that nothing was
    // painted there.
    const COLORREF blank = RGB(1, 2, 3);
    const auto drawn = [&](UINT itemId, UINT action, UINT state, const CCheckCriterion* data) {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        CBitmap target;
        // With 32 bits per pixel the colours come back unrounded and can be compared exactly.
        target.CreateBitmap(40, 16, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&target);
        const CRect item(0, 0, 40, 16);
        CBrush fill(blank);
        dc.FillRect(&item, &fill);
        const int mode = dc.SetBkMode(OPAQUE);
        const COLORREF colour = dc.SetTextColor(RGB(9, 9, 9));
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTBOX;
        draw.itemID = itemId;
        draw.itemAction = action;
        draw.itemState = state;
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = item;
        draw.itemData = reinterpret_cast<UINT_PTR>(data);
        box.DrawItem(&draw);
        // DrawItem must put back the text colour it found in the caller's device context.
        EXPECT_EQ(dc.GetTextColor(), RGB(9, 9, 9));
        dc.SetTextColor(colour);
        dc.SetBkMode(mode);
        // The bitmap is taken out of the device context before its pixels are read and before it
        // is destroyed.
        dc.SelectObject(old);
        // The bottom right corner belongs to the background, so this one pixel tells which fill
        // was used, if any.
        return CUiTestDriver::PictureOf(target).Pixel(39, 15);
    };
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(drawn(0, ODA_DRAWENTIRE, 0, &criterion), window);
    EXPECT_EQ(drawn(0, ODA_DRAWENTIRE, ODS_SELECTED, &criterion), highlight);
    EXPECT_EQ(drawn(0, ODA_SELECT, ODS_SELECTED, &criterion), highlight);
    EXPECT_EQ(drawn(0, ODA_SELECT, 0, &criterion), window);
    // A change of focus alone must not repaint the background, even on a selected line.
    EXPECT_EQ(drawn(0, ODA_FOCUS, ODS_SELECTED, &criterion), blank);
    EXPECT_EQ(drawn(0, ODA_DRAWENTIRE, 0, nullptr), blank);
    // An item number of -1 means that there is no line, so nothing is drawn even though data is
    // supplied.
    EXPECT_EQ(drawn(static_cast<UINT>(-1), ODA_DRAWENTIRE, 0, &criterion), blank);
}
