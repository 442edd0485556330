// The hierarchical check list box: lines of the shown nodes, clicks on
// expanders and check boxes, moving, scrolling on expand, the queries.

#include "controls/general/CheckTreeListBox.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
using Lines = std::vector<std::string>;

constexpr UINT kBoxId = 8650;
// The click points are computed from this height, so the list box must be given the same one.
constexpr int kLineHeight = 16;

// Hears the box's WM_COMMAND notifications.
class CNotifyHost : public CWnd {
public:
    // The notifications in order of arrival: wParam holds the control id in its low word and the
    // code in its high word, lParam the box's window handle.
    std::vector<std::pair<WPARAM, LPARAM>> commands;

protected:
    // Returning TRUE marks the command as handled, so it goes no further.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.emplace_back(wParam, lParam);
        return TRUE;
    }
};

// What the lines carry: any object.
class CItemObject : public CObject {};

// A tree box in its parent window, with helpers that click by line and read back the result. The
// host is declared first because the box takes its address and must be destroyed before it.
struct Box {
    CNotifyHost host;
    CCheckTreeListBox box{&host};

    // Ten lines fit in the box.
    explicit Box(DWORD selection = LBS_EXTENDEDSEL)
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 260), nullptr, 0));
        // The box has no border, so its 160 pixels of height are exactly ten lines of 16.
        EXPECT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | selection,
            CRect(0, 0, 250, 10 * kLineHeight), &host, kBoxId));
        box.SetItemHeight(0, kLineHeight);
    }
    // A client point on a line (counted from the top line) at x.
    CPoint At(int line, int x) const { return CPoint(x, (line - box.GetTopIndex()) * kLineHeight + kLineHeight / 2); }
    // The press and release of a click on the bitmap of a line's node.
    void ClickIcon(int line, Mouse down = Mouse::LeftDown, Mouse up = Mouse::LeftUp)
    {
        // Top nodes have level 1 and each level moves the bitmap 15 pixels right, so the click
        // falls at x 9 on level 1 and at x 24 on level 2. The line must be scrolled into view, as
        // At counts from the top line.
        const CPoint p = At(line, box.GetItem(line)->m_nLevel * 15 - 6);
        CUiTestDriver::SendMouse(box, down, p);
        CUiTestDriver::SendMouse(box, up, p);
    }
    void ClickLabel(int line)
    {
        // Past the bitmap and on the text: x 35 for a node of level 1.
        const CPoint p = At(line, box.GetItem(line)->m_nLevel * 15 + 20);
        CUiTestDriver::SendMouse(box, Mouse::LeftDown, p);
        CUiTestDriver::SendMouse(box, Mouse::LeftUp, p);
    }
    Lines Shown() const
    {
        Lines lines;
        for (int i = 0; i < box.GetCount(); ++i)
            lines.push_back(box.GetItem(i)->m_strText.ToUtf8());
        return lines;
    }
    // GetSel returns a negative value on error, hence the test for more than zero.
    std::vector<int> Selected() const
    {
        std::vector<int> lines;
        for (int i = 0; i < box.GetCount(); ++i)
            if (box.GetSel(i) > 0)
                lines.push_back(i);
        return lines;
    }
    // Parents "P0".."P<n-1>", each with `children` leaves "P<i>.c<j>".
    std::vector<CCheckTreeListItem*> Fill(int parents, int children, BOOL expanded = FALSE)
    {
        // The returned pointers belong to the tree and are good until their node is deleted.
        std::vector<CCheckTreeListItem*> nodes;
        for (int i = 0; i < parents; ++i) {
            const CString name = CString("P") + CString(std::to_string(i).c_str());
            CCheckTreeListItem* parent = box.AddItem(nullptr, name, nullptr, expanded);
            for (int j = 0; j < children; ++j)
                box.AddItem(parent, name + ".c" + CString(std::to_string(j).c_str()));
            nodes.push_back(parent);
        }
        return nodes;
    }
};

} // namespace

TEST(CheckTreeListBox, NodesAreShownDepthFirstOnceTheirParentsAreExpanded)
{
    Box b;
    CCheckTreeListItem* fruits = b.box.AddItem(nullptr, "fruits", nullptr, TRUE);
    CCheckTreeListItem* apple = b.box.AddItem(fruits, "pomme");
    b.box.AddItem(fruits, "Abricot");
    CCheckTreeListItem* legumes = b.box.AddItem(nullptr, "Légumes");
    b.box.AddItem(legumes, "chou");
    b.box.AddItem(apple, "reinette");
    // Sorted, letter case aside; a collapsed parent keeps its children out.
    EXPECT_EQ(b.Shown(), (Lines{"fruits", "Abricot", "pomme", "Légumes"}));
    // Levels count from 1 for the top nodes, so their children are at 2.
    EXPECT_EQ(apple->m_nLevel, 2);
    // A node that exists but is not shown has no line.
    EXPECT_EQ(b.box.FindItemIndex(apple->GetChild(0)), -1);

    b.box.Expand(1 + 2 + 0); // Légumes
    b.box.Expand(2); // pomme
    EXPECT_EQ(b.Shown(), (Lines{"fruits", "Abricot", "pomme", "reinette", "Légumes", "chou"}));
    EXPECT_EQ(b.box.FindItemIndex(legumes->GetChild(0)), 5);
    // A child added to an expanded parent lands among the shown subtrees.
    b.box.AddItem(fruits, "Poire");
    EXPECT_EQ(b.Shown(), (Lines{"fruits", "Abricot", "Poire", "pomme", "reinette", "Légumes", "chou"}));
    // The sibling links have to follow the insertion in both directions, not just the lines.
    EXPECT_EQ(fruits->GetChild(1)->m_pPrevious, fruits->GetChild(0));
    EXPECT_EQ(fruits->GetChild(1)->m_pNext, apple);
    EXPECT_EQ(apple->m_pPrevious, fruits->GetChild(1));

    // Collapsing hides every shown descendant and marks them collapsed.
    b.box.Collapse(0);
    // Four lines go, the grandchild "reinette" among them, while Légumes stays expanded.
    EXPECT_EQ(b.Shown(), (Lines{"fruits", "Légumes", "chou"}));
    EXPECT_FALSE(apple->m_bExpanded);
    b.box.Expand(0);
    // "reinette" does not come back, because its parent was marked collapsed as well.
    EXPECT_EQ(b.Shown(), (Lines{"fruits", "Abricot", "Poire", "pomme", "Légumes", "chou"}));

    // A node created expanded under a hidden parent brings its children
    // along when the parent shows.
    CCheckTreeListItem* zone = b.box.AddItem(nullptr, "zone");
    CCheckTreeListItem* open = b.box.AddItem(zone, "ouvert", nullptr, TRUE);
    b.box.AddItem(open, "dedans");
    // Six lines and "zone" make seven; the expanded child adds none while its own parent is
    // collapsed.
    EXPECT_EQ(b.box.GetCount(), 7);
    b.box.Expand(6);
    EXPECT_EQ(b.Shown(), (Lines{"fruits", "Abricot", "Poire", "pomme", "Légumes", "chou", "zone", "ouvert", "dedans"}));
}

TEST(CheckTreeListBox, SiblingOrderFollowsTheParentsSorting)
{
    struct Case {
        BOOL sorted;
        Lines expected;
    };
    const std::vector<Case> cases = {
        // Equal labels letter case aside: the later one goes first.
        {TRUE, {"Alpha", "beta", "Beta", "gamma"}},
        {FALSE, {"gamma", "Beta", "Alpha", "beta"}},
    };
    for (const Case& c : cases) {
        Box b;
        // Set before the nodes are added, since the place of a node is chosen when it is inserted.
        b.box.SetSorted(c.sorted);
        for (const char* label : {"gamma", "Beta", "Alpha", "beta"})
            b.box.AddItem(nullptr, label);
        EXPECT_EQ(b.Shown(), c.expected) << c.sorted;
        // Check nodes never sort their own children.
        CCheckTreeListItem* check = b.box.AddCheckItem(nullptr, "zz", 0);
        // Were these sorted, "a" would come first; they keep the order in which they were added.
        b.box.AddCheckItem(check, "b");
        b.box.AddCheckItem(check, "a");
        EXPECT_EQ(check->GetChild(0)->m_strText, "b");
    }
}

TEST(CheckTreeListBox, ExpanderClickTogglesWithoutSelecting)
{
    // Runs with extended and with single selection, as the list box handles a press differently in
    // the two.
    for (DWORD selection : {DWORD(LBS_EXTENDEDSEL), DWORD(0)}) {
        Box b(selection);
        b.Fill(2, 2);
        b.ClickIcon(0);
        EXPECT_EQ(b.Shown(), (Lines{"P0", "P0.c0", "P0.c1", "P1"}));
        EXPECT_TRUE(b.Selected().empty());
        ASSERT_EQ(b.host.commands.size(), 1u);
        // The code 1 is LBN_SELCHANGE: the parent hears of a toggle in the same way as of a
        // changed selection.
        EXPECT_EQ(b.host.commands[0].first, MAKEWPARAM(kBoxId, 1));
        EXPECT_EQ(b.host.commands[0].second, reinterpret_cast<LPARAM>(b.box.GetSafeHwnd()));
        b.ClickIcon(0);
        EXPECT_EQ(b.Shown(), (Lines{"P0", "P1"}));
        EXPECT_EQ(b.host.commands.size(), 2u);
        EXPECT_TRUE(b.Selected().empty());
        // A leaf's empty box and a label click toggle nothing; the label selects.
        b.ClickIcon(1);
        b.ClickIcon(1); // P1 expanded by the first, collapsed by the second
        b.ClickLabel(0);
        EXPECT_EQ(b.Shown(), (Lines{"P0", "P1"}));
        EXPECT_EQ(b.Selected(), std::vector<int>{0});
        // The list's own selection change, with the same code.
        EXPECT_EQ(b.host.commands.size(), 5u);
        b.box.Expand(0);
        b.ClickIcon(1); // leaf P0.c0
        EXPECT_EQ(b.Shown(), (Lines{"P0", "P0.c0", "P0.c1", "P1"}));
        EXPECT_EQ(b.Selected(), std::vector<int>{0});
        // The five are two toggles of P0, two of P1 and the label click. Expanding by a call and
        // clicking a leaf's empty box send nothing.
        EXPECT_EQ(b.host.commands.size(), 5u);
    }
}

TEST(CheckTreeListBox, PressOnTheIconReleasedElsewhereDoesNothing)
{
    Box b;
    b.Fill(2, 2);
    // Released right of the zone, then below the last line.
    CUiTestDriver::SendMouse(b.box, Mouse::LeftDown, b.At(0, 3));
    // On level 1 the zone reaches up to x 15: here 16 is outside, while the release at 15 further
    // down still counts.
    CUiTestDriver::SendMouse(b.box, Mouse::LeftUp, b.At(0, 16));
    CUiTestDriver::SendMouse(b.box, Mouse::LeftDown, b.At(0, 3));
    CUiTestDriver::SendMouse(b.box, Mouse::LeftUp, b.At(5, 3));
    EXPECT_EQ(b.Shown(), (Lines{"P0", "P1"}));
    EXPECT_TRUE(b.Selected().empty());
    EXPECT_TRUE(b.host.commands.empty());
    // The release acts on the line under it.
    CUiTestDriver::SendMouse(b.box, Mouse::LeftDown, b.At(0, 3));
    CUiTestDriver::SendMouse(b.box, Mouse::LeftUp, b.At(1, 15));
    // P1 expands although P0 was pressed: the press just has to be on a bitmap, and the release
    // picks the node.
    EXPECT_EQ(b.Shown(), (Lines{"P0", "P1", "P1.c0", "P1.c1"}));
}

TEST(CheckTreeListBox, CheckBoxClicksCycleTheStateAndSelect)
{
    struct Case {
        BOOL threeState;
        std::vector<int> states;
    };
    // States after successive clicks, starting from 0: three states run 1, 2, 0 and round again,
    // two states alternate between 1 and 0.
    const std::vector<Case> cases = {
        {TRUE, {1, 2, 0, 1}},
        {FALSE, {1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Box b;
        CCheckTreeListItem* group = b.box.AddItem(nullptr, "Options", nullptr, TRUE);
        CCheckTreeListItem* check = b.box.AddCheckItem(group, "Afficher", 0, c.threeState, 7);
        std::vector<int> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            b.ClickIcon(1);
            states.push_back(check->m_nCheck);
        }
        EXPECT_EQ(states, c.states) << c.threeState;
        // Unlike an expander, a check box selects its line when clicked.
        EXPECT_EQ(b.Selected(), std::vector<int>{1});
        // Only the list's selection change of the first click: states send nothing.
        EXPECT_EQ(b.host.commands.size(), 1u);
        EXPECT_EQ(check->m_nTag, 7);
    }
}

TEST(CheckTreeListBox, DisabledNodeTakesAClickOnItsBoxAsAnOrdinaryClick)
{
    Box b;
    // Starts at state 1 and, by the last argument, disabled.
    CCheckTreeListItem* check = b.box.AddCheckItem(nullptr, "Grisé", 1, TRUE, 0, FALSE);
    CCheckTreeListItem* parent = b.box.AddItem(nullptr, "Parent");
    b.box.AddItem(parent, "enfant");
    parent->SetEnabled(FALSE);
    b.ClickIcon(0);
    // The click changes no state but still selects the line, like a click on the label.
    EXPECT_EQ(check->m_nCheck, 1);
    EXPECT_EQ(b.Selected(), std::vector<int>{0});
    b.ClickIcon(1);
    EXPECT_EQ(b.Shown(), (Lines{"Grisé", "Parent"}));
    EXPECT_EQ(b.Selected(), std::vector<int>{1});
    // A press taken on an enabled bitmap does not toggle a disabled one.
    b.box.AddCheckItem(nullptr, "Actif", 0);
    CUiTestDriver::SendMouse(b.box, Mouse::LeftDown, b.At(0, 9));
    EXPECT_EQ(b.box.GetItem(0)->m_strText, "Actif");
    CUiTestDriver::SendMouse(b.box, Mouse::LeftUp, b.At(1, 9));
    EXPECT_EQ(check->m_nCheck, 1);
}

TEST(CheckTreeListBox, RightClickOnAnExpanderExpandsTheWholeSubtree)
{
    Box b;
    CCheckTreeListItem* root = b.box.AddItem(nullptr, "A");
    CCheckTreeListItem* mid = b.box.AddItem(root, "A1");
    b.box.AddItem(mid, "A1x");
    b.box.AddItem(root, "A2");
    // The left press lands on the bitmap and the right release then acts on the whole subtree.
    b.ClickIcon(0, Mouse::LeftDown, Mouse::RightUp);
    EXPECT_EQ(b.Shown(), (Lines{"A", "A1", "A1x", "A2"}));
    // A left release would have shown just A1 and A2; here A1 is expanded too.
    EXPECT_TRUE(mid->m_bExpanded);
    // In contrast to a left click, no notification is sent.
    EXPECT_TRUE(b.host.commands.empty());
    b.ClickIcon(0, Mouse::LeftDown, Mouse::RightUp);
    // The second time the same gesture collapses the node.
    EXPECT_EQ(b.Shown(), (Lines{"A"}));
    // Below the last line nothing happens.
    CUiTestDriver::SendMouse(b.box, Mouse::LeftDown, b.At(0, 9));
    CUiTestDriver::SendMouse(b.box, Mouse::RightUp, b.At(6, 9));
    EXPECT_EQ(b.Shown(), (Lines{"A"}));
}

TEST(CheckTreeListBox, DoubleClickTogglesTheSelectedNodeWhenItAsks)
{
    Box b;
    CCheckTreeListItem* toggles = b.box.AddItem(nullptr, "A");
    b.box.AddItem(toggles, "A1");
    // The last FALSE keeps this node from toggling on a double click; the other arguments spell
    // out what comes before it.
    CCheckTreeListItem* keeps = b.box.AddItem(nullptr, "B", nullptr, FALSE, TRUE, TRUE, FALSE, FALSE);
    b.box.AddItem(keeps, "B1");
    // Sends the double click message itself, with the point packed into lParam as x in the low
    // word and y in the high word.
    const auto doubleClick = [&](CPoint p) {
        b.box.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    };
    b.ClickLabel(0);
    doubleClick(b.At(0, 40));
    EXPECT_EQ(b.Shown(), (Lines{"A", "A1", "B"}));
    // An index of -1 clears the whole selection, so that the double click finds just the node
    // clicked next.
    b.box.SetSel(-1, FALSE);
    b.ClickLabel(2);
    doubleClick(b.At(2, 40));
    EXPECT_EQ(b.Shown(), (Lines{"A", "A1", "B"}));
    // After a click on a bitmap the second click of the pair is ignored.
    b.ClickIcon(0);
    EXPECT_EQ(b.Shown(), (Lines{"A", "B"}));
    b.box.SetSel(-1, FALSE);
    b.box.SetSel(0, TRUE);
    doubleClick(b.At(0, 9));
    // Two quick clicks on an expander arrive as a click and a double click. If both toggled, the
    // node would change and at once change back.
    EXPECT_EQ(b.Shown(), (Lines{"A", "B"}));
    // The box still remembers that the last press was on a bitmap, which is how it knows to ignore
    // the double click.
    EXPECT_TRUE(b.box.IsPressedInIconZone());
}

TEST(CheckTreeListBox, MoveItemSwapsWithASiblingUnlessRefused)
{
    Box b;
    // This concerns the top nodes; the children of each parent keep their default sorting.
    b.box.SetSorted(FALSE);
    std::vector<CCheckTreeListItem*> parents = b.Fill(3, 2);
    b.box.Expand(0);
    b.box.Expand(3);
    ASSERT_EQ(b.Shown(), (Lines{"P0", "P0.c0", "P0.c1", "P1", "P1.c0", "P1.c1", "P2"}));
    // P0's children sort (the default), the first cannot go up, the last not down.
    struct Refused {
        int line;
        BOOL up;
    };
    for (const Refused& r : std::vector<Refused>{{1, FALSE}, {2, TRUE}, {0, TRUE}, {6, FALSE}})
        EXPECT_FALSE(b.box.MoveItem(r.line, r.up)) << r.line;
    EXPECT_EQ(b.Shown(), (Lines{"P0", "P0.c0", "P0.c1", "P1", "P1.c0", "P1.c1", "P2"}));

    // Down past an expanded sibling's lines; the selection follows.
    b.box.SetSel(0, TRUE);
    EXPECT_TRUE(b.box.MoveItem(0, FALSE));
    EXPECT_EQ(b.Shown(), (Lines{"P1", "P1.c0", "P1.c1", "P0", "P2"}));
    EXPECT_EQ(b.Selected(), std::vector<int>{3});
    EXPECT_FALSE(parents[0]->m_bExpanded);
    // The tree must change along with the lines: the order under the root and the links of all
    // three siblings are checked.
    EXPECT_EQ(b.box.GetRoot()->GetChild(1), parents[0]);
    EXPECT_EQ(parents[0]->m_pPrevious, parents[1]);
    EXPECT_EQ(parents[0]->m_pNext, parents[2]);
    EXPECT_EQ(parents[1]->m_pNext, parents[0]);
    EXPECT_EQ(parents[2]->m_pPrevious, parents[0]);
    // And up again.
    EXPECT_TRUE(b.box.MoveItem(3, TRUE));
    // P1 keeps its children shown while P0 moves back over them.
    EXPECT_EQ(b.Shown(), (Lines{"P0", "P1", "P1.c0", "P1.c1", "P2"}));
    EXPECT_EQ(b.Selected(), std::vector<int>{0});
}

TEST(CheckTreeListBox, SingleSelectionBoxSelectsThroughItsCurrentSelection)
{
    Box b(0);
    b.box.SetSorted(FALSE);
    b.box.AddItem(nullptr, "A");
    // The final TRUE selects the new node. SetSel works on multiple selection boxes alone, so here
    // the box has to go through the current selection.
    b.box.AddItem(nullptr, "B", nullptr, FALSE, TRUE, TRUE, TRUE);
    EXPECT_EQ(b.box.GetCurSel(), 1);
    EXPECT_EQ(b.box.GetFirstSelected(), 1);
    EXPECT_TRUE(b.box.MoveItem(1, TRUE));
    EXPECT_EQ(b.Shown(), (Lines{"B", "A"}));
    EXPECT_EQ(b.box.GetCurSel(), 0);
    b.box.GetItem(0)->SetText("C");
    EXPECT_TRUE(b.box.Reposition(0));
    // The renamed node lands behind "A", and the current selection goes with it.
    EXPECT_EQ(b.box.GetCurSel(), 1);
}

TEST(CheckTreeListBox, RepositionPlacesARenamedNodeAnew)
{
    Box b;
    b.Fill(3, 0);
    CCheckTreeListItem* p0 = b.box.GetItem(0);
    b.box.SetSel(0, TRUE);
    // Changing the text does not move the line; Reposition has to be called afterwards.
    p0->SetText("Z");
    EXPECT_TRUE(b.box.Reposition(0));
    EXPECT_EQ(b.Shown(), (Lines{"P1", "P2", "Z"}));
    EXPECT_EQ(b.Selected(), std::vector<int>{2});
    // The node is moved, not replaced, so the old pointer is still valid and now has P2 before it
    // and nothing after.
    EXPECT_EQ(p0->m_pPrevious, b.box.GetItem(1));
    EXPECT_EQ(p0->m_pNext, nullptr);
}

TEST(CheckTreeListBox, ExpandScrollsToShowTheChildren)
{
    struct Case {
        const char* what;
        int top;       // top line before
        int line;      // line of the node expanded
        int children;
        int topAfter;
    };
    // Ten lines fit; 30 parents.
    const std::vector<Case> cases = {
        {"all fit below", 0, 2, 5, 0},
        {"just enough to show the last child", 0, 7, 4, 2},
        {"more than fit: the node goes to the top", 0, 5, 12, 5},
        {"the node would leave the top", 10, 11, 12, 11},
        {"the node is below the visible lines", 0, 15, 5, 15},
        {"scrolled box", 10, 18, 3, 12},
    };
    for (const Case& c : cases) {
        Box b;
        // Sorted, "N10" would come before "N2" and the line numbers would no longer match i.
        b.box.SetSorted(FALSE);
        for (int i = 0; i < 30; ++i) {
            CCheckTreeListItem* parent = b.box.AddItem(nullptr, CString("N") + CString(std::to_string(i).c_str()));
            // The other parents get one child each, which stays hidden.
            for (int j = 0; j < (i == c.line ? c.children : 1); ++j)
                b.box.AddItem(parent, "c");
        }
        b.box.SetTopIndex(c.top);
        // A list box limits the top line near its end, so the start position is confirmed first.
        ASSERT_EQ(b.box.GetTopIndex(), c.top) << c.what;
        b.box.Expand(c.line);
        EXPECT_EQ(b.box.GetTopIndex(), c.topAfter) << c.what;
        EXPECT_EQ(b.box.GetCount(), 30 + c.children) << c.what;
    }
}

TEST(CheckTreeListBox, CollapseKeepsTheTopLineUnlessEverythingFits)
{
    Box b;
    b.Fill(6, 8);
    b.box.Expand(0);
    b.box.Expand(9);
    ASSERT_EQ(b.box.GetCount(), 22);
    b.box.SetTopIndex(3);
    b.box.Collapse(9); // 14 lines left: more than fit
    EXPECT_EQ(b.box.GetTopIndex(), 3);
    b.box.SetTopIndex(4);
    b.box.Collapse(0); // 6 lines left
    EXPECT_EQ(b.box.GetCount(), 6);
    // The six lines left fit in ten, so the box scrolls back to show them from the start.
    EXPECT_EQ(b.box.GetTopIndex(), 0);
}

TEST(CheckTreeListBox, QueriesByDataTextLevelAndSelection)
{
    Box b;
    // These live on the stack: the nodes hold their addresses without owning them, and searches
    // compare the addresses.
    CItemObject table;
    CItemObject column;
    CItemObject other;
    CCheckTreeListItem* group = b.box.AddItem(nullptr, "Tables", nullptr, TRUE);
    CCheckTreeListItem* t = b.box.AddItem(group, "CLIENT", &table, TRUE);
    b.box.AddItem(t, "NOM", &column);
    b.box.AddItem(group, "client", nullptr);
    CCheckTreeListItem* hidden = b.box.AddItem(nullptr, "Vues");
    CCheckTreeListItem* deep = b.box.AddItem(hidden, "V", &column);
    ASSERT_EQ(b.Shown(), (Lines{"Tables", "client", "CLIENT", "NOM", "Vues"}));

    EXPECT_EQ(b.box.FindLineByText("CLIENT"), 2);
    EXPECT_EQ(b.box.FindLineByText("Client"), -1);
    EXPECT_EQ(b.box.FindLineByData(&column), 3);
    EXPECT_EQ(b.box.FindLineByData(&other), -1);
    // FindNode searches the tree and not the lines, so with a level given it also reaches "V"
    // under its collapsed parent.
    EXPECT_EQ(b.box.FindNode(&column), t->GetChild(0));
    EXPECT_EQ(b.box.FindNode(&column, 2), deep);
    EXPECT_EQ(b.box.FindNode(&other), nullptr);
    EXPECT_EQ(b.box.GetCount(), 5);
    EXPECT_EQ(b.box.GetCount(2), 1); // "client" carries nothing, "V" is not shown
    EXPECT_EQ(b.box.GetCount(3), 1);

    EXPECT_EQ(b.box.GetFirstSelected(), -1);
    EXPECT_EQ(b.box.GetSelectedItem(), nullptr);
    for (int line : {0, 1, 2, 3})
        b.box.SetSel(line, TRUE);
    CObList objects;
    // An object put in beforehand shows that the list is emptied before it is filled.
    objects.AddTail(&other);
    // Four lines are selected, but "Tables" and "client" carry no object and are left out.
    EXPECT_EQ(b.box.GetSelectedObjects(objects), 2);
    ASSERT_EQ(objects.GetCount(), 2);
    EXPECT_EQ(objects.GetHead(), &table);
    EXPECT_EQ(objects.GetTail(), &column);
    EXPECT_EQ(b.box.GetSelectedCount(3), 1);
    // With several lines selected, the first one is returned.
    EXPECT_EQ(b.box.GetSelectedItem(), group);

    // Walking the children.
    std::vector<CString> labels;
    // GetNextChild moves the position on and sets it to -1 after the last child, so the loop has
    // no step of its own.
    for (int pos = group->GetFirstChildPosition(); pos != -1;)
        labels.push_back(group->GetNextChild(pos)->m_strText);
    EXPECT_EQ(labels, (std::vector<CString>{"client", "CLIENT"}));
    EXPECT_EQ(hidden->GetChild(0)->GetFirstChildPosition(), -1);
}

TEST(CheckTreeListBox, BubbleShowsTheSecondTextWhereTheParentAsks)
{
    Box b;
    // The last TRUE asks for tips on this node's children, not on the node itself.
    CCheckTreeListItem* tips = b.box.AddItem(nullptr, "A", nullptr, TRUE, TRUE, TRUE, FALSE, TRUE, TRUE);
    b.box.AddItem(tips, "A1", nullptr, FALSE, TRUE, TRUE, FALSE, TRUE, FALSE, "aide A1");
    CCheckTreeListItem* quiet = b.box.AddItem(nullptr, "B", nullptr, TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, "aide B");
    b.box.AddCheckItem(quiet, "B1", 0, FALSE, 0, TRUE, FALSE, "aide B1");
    CString text;
    b.box.GetTipText(text, 1);
    EXPECT_EQ(text, "aide A1");
    for (int line : {0, 2, 3}) {
        b.box.GetTipText(text, line);
        EXPECT_TRUE(text.IsEmpty()) << line;
    }
}

TEST(CheckTreeListBox, DeletingTakesTheSubtreeAndItsLines)
{
    Box b;
    std::vector<CCheckTreeListItem*> parents = b.Fill(3, 2, TRUE);
    // Fill already made P1 expanded; expanding it again must not add its children twice.
    b.box.Expand(1 + 2); // P1, shown
    b.box.AddItem(parents[1]->GetChild(0), "deep");
    b.box.Expand(4);
    ASSERT_EQ(b.Shown(), (Lines{"P0", "P0.c0", "P0.c1", "P1", "P1.c0", "deep", "P1.c1", "P2", "P2.c0", "P2.c1"}));
    // Takes the node with its three descendants. The pointer in parents[1] is dead from here on
    // and is not used again.
    b.box.DeleteNode(parents[1]);
    EXPECT_EQ(b.Shown(), (Lines{"P0", "P0.c0", "P0.c1", "P2", "P2.c0", "P2.c1"}));
    // The neighbours are linked to each other across the gap.
    EXPECT_EQ(parents[0]->m_pNext, parents[2]);
    EXPECT_EQ(parents[2]->m_pPrevious, parents[0]);
    b.box.DeleteItem(1);
    EXPECT_EQ(b.Shown(), (Lines{"P0", "P0.c1", "P2", "P2.c0", "P2.c1"}));
    EXPECT_EQ(parents[0]->GetChildCount(), 1);
    // Empties the tree but keeps the root, so nodes can be added again.
    b.box.RemoveAll();
    EXPECT_EQ(b.box.GetCount(), 0);
    EXPECT_EQ(b.box.GetRoot()->GetChildCount(), 0);
    // Destroying the window deletes what was added since.
    b.Fill(2, 2, TRUE);
    // The root belongs to the box object and not to its window, so it can still be asked
    // afterwards.
    b.box.DestroyWindow();
    EXPECT_EQ(b.box.GetRoot()->GetChildCount(), 0);
}

TEST(CheckTreeListBox, DrawsTheHighlightOverTheLabelOnly)
{
    Box b;
    CCheckTreeListItem* a = b.box.AddItem(nullptr, "Alpha", nullptr, TRUE);
    b.box.AddCheckItem(a, "coché", 1);
    b.box.SetSel(0, TRUE);
    // Paints at once what is still pending; otherwise the picture could show the state before the
    // selection.
    b.box.UpdateWindow();
    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(b.box);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto pixel = [&](int x, int y) { return picture.Pixel(x, y); };
    const int mid = kLineHeight / 2;
    // Taken near the top of the line, since at half height a letter could cover the background.
    EXPECT_EQ(pixel(19, 1), highlight); // the label's first column
    EXPECT_NE(pixel(17, mid), highlight); // left of it
    // Still inside the 250 pixel wide box: the highlight ends with the text and does not fill the
    // line.
    EXPECT_NE(pixel(240, mid), highlight); // far right of the label
}
