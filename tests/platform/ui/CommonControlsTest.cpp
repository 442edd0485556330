// The common controls as the program's dialogs use them: each one a child of a
// plain window whose message map records what the control tells it.
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/TreeCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Control ids double as routing keys: the recorder's ON_NOTIFY entries are bound to them, so a
// control created under another id (50, 61, kRich + 1) gets no notification recorded. Scroll
// messages are logged with the sender's id, hence the 13, 15 and 16 in the expected logs.
enum : UINT { kTree = 10, kList = 11, kTab = 12, kSpin = 13, kBuddy = 14, kSlider = 15, kBar = 16, kRich = 17 };

std::string Utf8(const CString& s) { return s.ToUtf8(); }

// The parent: records the notifications, answers as told.
class CRecorder : public CWnd {
public:
    // Entries are appended in order of arrival and the tests compare the joined text, so the order
    // of the notifications is checked along with their contents. Tests clear it before a step
    // whose notifications they want alone.
    std::vector<std::string> log;
    // The refuse flags are copied into the notification's result by the matching handler; a
    // nonzero result tells the control to drop the change it has announced.
    bool refuseExpand = false;
    bool refuseSelChange = false;
    bool refuseTab = false;
    bool refuseDelta = false;
    bool refuseProtected = false;
    // With this off, OnHScroll still logs but leaves the bar where it is, which shows whether the
    // control moves without its parent.
    bool followScroll = true;
    // -2 stands for "not asked yet" or "no tab control known"; it cannot be mistaken for -1, the
    // answer of a tab control without a selection.
    int tabDuringChanging = -2;
    // The last structures are copied by value because the header a handler receives points at the
    // sender's data, which need not outlive the notification. lastTree is filled by OnSelChanged
    // and not by the other tree handlers.
    NMTREEVIEW lastTree;
    NMLISTVIEW lastList;
    NMUPDOWN lastDelta;
    ENPROTECTED lastProtected;
    // Borrowed pointers which the test sets to its own controls. Left null, the handlers still
    // work: the tab handlers report -2 and OnHScroll moves nothing.
    CScrollBar* bar = nullptr;
    CTabCtrl* tab = nullptr;

    // A popup without an owner serves as parent. It has to succeed before a control is created in
    // it, so the tests assert on it first.
    BOOL Make()
    {
        return CreateEx(0, "", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    }

    void Add(const std::string& s) { log.push_back(s); }
    // Tree items appear in the log as their lParam, not their text, so a test that wants to tell
    // items apart gives them different data. An item without data, or no item at all, shows as 0.
    std::string Text(LPARAM item) const { return std::to_string(item); }

    // The log keeps the action number that came with the change: 0 when the program selected the
    // item, 1 for the mouse. Selecting the item with data 3 from the one with data 1 in code gives
    // "selchanging 1>3 by 0".
    void OnSelChanging(NMHDR* hdr, LRESULT* result)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        Add("selchanging " + Text(nm->itemOld.lParam) + ">" + Text(nm->itemNew.lParam) + " by " + std::to_string(nm->action));
        *result = refuseSelChange;
    }
    void OnSelChanged(NMHDR* hdr, LRESULT*)
    {
        lastTree = *reinterpret_cast<NMTREEVIEW*>(hdr);
        Add("selchanged " + Text(lastTree.itemOld.lParam) + ">" + Text(lastTree.itemNew.lParam));
    }
    // Every action other than TVE_EXPAND is logged as "close". The request is logged before the
    // answer is given, so a refused opening leaves an "expanding" entry with no "expanded" after
    // it.
    void OnExpanding(NMHDR* hdr, LRESULT* result)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        Add("expanding " + Text(nm->itemNew.lParam) + (nm->action == TVE_EXPAND ? " open" : " close"));
        *result = refuseExpand;
    }
    // This reads the item's resulting state, not the action, so the entry tells how the item ended
    // up.
    void OnExpanded(NMHDR* hdr, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        Add("expanded " + Text(nm->itemNew.lParam) + ((nm->itemNew.state & TVIS_EXPANDED) ? " open" : " close"));
    }
    // A deletion describes its item in itemOld; itemNew is of no use here.
    void OnDeleteItem(NMHDR* hdr, LRESULT*) { Add("delete " + Text(reinterpret_cast<NMTREEVIEW*>(hdr)->itemOld.lParam)); }
    void OnTreeClick(NMHDR*, LRESULT*) { Add("click"); }
    // A null text means that the editing was cancelled. TRUE accepts the new label; with FALSE the
    // tree would keep the old one even after a normal end of editing.
    void OnEndLabelEdit(NMHDR* hdr, LRESULT* result)
    {
        auto* nm = reinterpret_cast<NMTVDISPINFO*>(hdr);
        Add(std::string("endlabel ") + (nm->item.pszText ? nm->item.pszText : "(cancelled)"));
        *result = TRUE;
    }

    // States are logged as plain decimal numbers. The low bits are LVIS_FOCUSED (1) and
    // LVIS_SELECTED (2), so a row gaining both goes up by 3; the state image index starts at bit
    // 12, which is why it counts in steps of 4096.
    void OnItemChanged(NMHDR* hdr, LRESULT*)
    {
        lastList = *reinterpret_cast<NMLISTVIEW*>(hdr);
        Add("itemchanged " + std::to_string(lastList.iItem) + " " + std::to_string(lastList.uOldState) + ">" +
            std::to_string(lastList.uNewState));
    }
    void OnColumnClick(NMHDR* hdr, LRESULT*) { Add("columnclick " + std::to_string(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem)); }

    // The selection is read while the question is still open, to prove that the old tab is the
    // current one at that moment. OnTabChange reads it again once the change is made.
    void OnTabChanging(NMHDR*, LRESULT* result)
    {
        tabDuringChanging = tab ? tab->GetCurSel() : -2;
        Add("tabchanging");
        *result = refuseTab;
    }
    void OnTabChange(NMHDR*, LRESULT*) { Add("tabchange " + std::to_string(tab ? tab->GetCurSel() : -2)); }

    // iPos is the position before the step and iDelta the step proposed: going from 1999 to 2000
    // logs "deltapos 1999 1".
    void OnDeltaPos(NMHDR* hdr, LRESULT* result)
    {
        lastDelta = *reinterpret_cast<NMUPDOWN*>(hdr);
        Add("deltapos " + std::to_string(lastDelta.iPos) + " " + std::to_string(lastDelta.iDelta));
        *result = refuseDelta;
    }

    // The position travels in 16 bits, so it goes through SHORT to keep its sign; taken as an
    // unsigned number, -1 would print as 65535. The sender is typed as a scroll bar but may be a
    // slider, so nothing beyond its id is asked of it unless it is the known bar.
    void OnHScroll(UINT code, UINT pos, CScrollBar* from)
    {
        Add("h " + std::to_string(code) + " " + std::to_string(static_cast<SHORT>(pos)) + " " +
            std::to_string(from ? from->GetDlgCtrlID() : 0));
        // A scroll bar leaves the moving to its parent, so the recorder plays that part here. Line
        // steps and the thumb's final position are followed; page steps and the other codes are
        // logged without moving the bar.
        if (from && from == bar && followScroll) {
            int p = bar->GetScrollPos();
            if (code == SB_LINERIGHT) bar->SetScrollPos(p + 1);
            if (code == SB_LINELEFT) bar->SetScrollPos(p - 1);
            if (code == SB_THUMBPOSITION) bar->SetScrollPos(static_cast<SHORT>(pos));
        }
    }
    // Vertical messages come from the spin control and the vertical slider. They are logged in the
    // same form as the horizontal ones, and nothing is moved in answer.
    void OnVScroll(UINT code, UINT pos, CScrollBar* from)
    {
        Add("v " + std::to_string(code) + " " + std::to_string(static_cast<SHORT>(pos)) + " " +
            std::to_string(from ? from->GetDlgCtrlID() : 0));
    }

    // msg is the message that would change the text: 194 is EM_REPLACESEL, 258 WM_CHAR and 256
    // WM_KEYDOWN. The range is the text about to be touched, counted with two characters to a line
    // break.
    void OnProtected(NMHDR* hdr, LRESULT* result)
    {
        lastProtected = *reinterpret_cast<ENPROTECTED*>(hdr);
        Add("protected " + std::to_string(lastProtected.msg) + " " + std::to_string(lastProtected.chrg.cpMin) + "-" +
            std::to_string(lastProtected.chrg.cpMax));
        *result = refuseProtected;
    }
    void OnRichSelChange(NMHDR* hdr, LRESULT*)
    {
        auto* nm = reinterpret_cast<SELCHANGE*>(hdr);
        Add("sel " + std::to_string(nm->chrg.cpMin) + "-" + std::to_string(nm->chrg.cpMax));
    }
    // The change notice comes as a command without a structure, so there is no range or reason to
    // log.
    void OnRichChange() { Add("change"); }

    DECLARE_MESSAGE_MAP()
};

// The notification entries match one code from one id. The two scroll entries at the end carry no
// id, so scroll messages from whichever child sends them reach the recorder, the slider with id
// 115 included.
BEGIN_MESSAGE_MAP(CRecorder, CWnd)
    ON_NOTIFY(TVN_SELCHANGING, kTree, OnSelChanging)
    ON_NOTIFY(TVN_SELCHANGED, kTree, OnSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDING, kTree, OnExpanding)
    ON_NOTIFY(TVN_ITEMEXPANDED, kTree, OnExpanded)
    ON_NOTIFY(TVN_DELETEITEM, kTree, OnDeleteItem)
    ON_NOTIFY(TVN_ENDLABELEDIT, kTree, OnEndLabelEdit)
    ON_NOTIFY(NM_CLICK, kTree, OnTreeClick)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, kList, OnColumnClick)
    ON_NOTIFY(TCN_SELCHANGING, kTab, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, kTab, OnTabChange)
    ON_NOTIFY(UDN_DELTAPOS, kSpin, OnDeltaPos)
    ON_NOTIFY(EN_PROTECTED, kRich, OnProtected)
    ON_NOTIFY(EN_SELCHANGE, kRich, OnRichSelChange)
    ON_EN_CHANGE(kRich, OnRichChange)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

std::string Joined(const std::vector<std::string>& log)
{
    std::string s;
    // The separator goes in only once there is text before it, so {"a", "b"} becomes "a; b" and an
    // empty log gives an empty string.
    for (const auto& l : log)
        s += (s.empty() ? "" : "; ") + l;
    return s;
}

// sendEvent delivers at once and returns after the widget has handled the event, so a test can
// check the result on its next line, with no event loop and no focus needed. Typing a character
// needs the text argument as well as the key code. The events may live on the stack because
// sendEvent does not take them over.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// The point is in the widget's own coordinates. For a tree or list view, pass the viewport, since
// that is the widget which receives the mouse there. The release names the button that changed but
// reports no button as still held, as a real release does.
void Click(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace

// ---------------------------------------------------------------------------

TEST(CommonControls, CreatedByWindowClassName)
{
    // Two rich edit names, "RichEdit20A" and "RICHEDIT", must lead to the same class; the other
    // names have one class each.
    const struct {
        const char* name;
        const CRuntimeClass* cls;
    } table[] = {
        {"SysTreeView32", RUNTIME_CLASS(CTreeCtrl)},       {"SysListView32", RUNTIME_CLASS(CListCtrl)},
        {"SysTabControl32", RUNTIME_CLASS(CTabCtrl)},      {"msctls_progress32", RUNTIME_CLASS(CProgressCtrl)},
        {"msctls_updown32", RUNTIME_CLASS(CSpinButtonCtrl)}, {"msctls_trackbar32", RUNTIME_CLASS(CSliderCtrl)},
        {"SCROLLBAR", RUNTIME_CLASS(CScrollBar)},          {"RichEdit20A", RUNTIME_CLASS(CRichEditCtrl)},
        {"RICHEDIT", RUNTIME_CLASS(CRichEditCtrl)},
    };
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    for (const auto& row : table) {
        // The factory gives back an object without a window, owned by the caller. The window comes
        // with CreateEx below, under the same class name.
        std::unique_ptr<CWnd> wnd(CreateWindowObject(row.name));
        ASSERT_NE(wnd, nullptr) << row.name;
        EXPECT_TRUE(wnd->IsKindOf(row.cls)) << row.name;
        EXPECT_TRUE(wnd->CreateEx(0, row.name, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), &parent, 50)) << row.name;
        EXPECT_EQ(parent.GetDlgItem(50), wnd.get()) << row.name;
        // Every row uses id 50, so the window goes before the next row makes its own; otherwise
        // GetDlgItem(50) could find the wrong one.
        wnd->DestroyWindow();
    }
}

// Sibling walks stay right while the list changes under them: a deletion or
// an insertion before the walk's item moves the positions it knew.
TEST(CommonControls, TreeSiblingWalksFollowChangesOfTheList)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE), CRect(0, 0, 200, 200), &parent, kTree));
    std::vector<HTREEITEM> items;
    for (const char* text : {"a", "b", "c", "d", "e"})
        items.push_back(tree.InsertItem(text));
    // Two steps forward first, so that the tree has already walked these siblings when the list
    // changes.
    EXPECT_EQ(tree.GetNextSiblingItem(items[0]), items[1]);
    EXPECT_EQ(tree.GetNextSiblingItem(items[1]), items[2]);
    // With "a" gone the list is b c d e: "c" moves from the third place to the second, and "b"
    // becomes the first, with nothing before it.
    tree.DeleteItem(items[0]);
    EXPECT_EQ(tree.GetNextSiblingItem(items[2]), items[3]);
    EXPECT_EQ(tree.GetPrevSiblingItem(items[2]), items[1]);
    EXPECT_EQ(tree.GetPrevSiblingItem(items[1]), nullptr);
    // An insertion in front shifts everything the other way: z b c d e.
    const HTREEITEM first = tree.InsertItem("z", TVI_ROOT, TVI_FIRST);
    EXPECT_EQ(tree.GetPrevSiblingItem(items[1]), first);
    EXPECT_EQ(tree.GetNextSiblingItem(items[3]), items[4]);
    EXPECT_EQ(tree.GetNextSiblingItem(items[4]), nullptr);
    // An only child has no siblings, and it must not slip into its parent's row: before "e" comes
    // "d", not the "x" under "d".
    const HTREEITEM child = tree.InsertItem("x", items[3]);
    EXPECT_EQ(tree.GetNextSiblingItem(child), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(items[4]), items[3]);
}

// A walk down a long branch whose items have children of their own, as the
// dictionary's is freed (each item's data taken back), then the branch
// deleted: the walk goes back and forth between the branch and each item, and
// neither it, the data's change nor the deletion's notices make the tree look
// for an item among its siblings. A search per
// item made the walk grow with the square of the branch: 4 times the items
// took 16 times as long.
TEST(CommonControls, TreeWalksDownALongBranchInTimeItsItemsGive)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    // Processor time of this thread, not wall-clock time, so that a busy machine or a pause does
    // not count against the tree.
    const auto cpuSeconds = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    };
    // Builds one branch of the given number of entries, each with one child, and returns the
    // seconds spent on the walk and the deletion; the building comes before the clock starts. The
    // changes counter is the caller's and adds up over all the runs.
    const auto walk = [&](int entries, int& changes) {
        CTreeCtrl tree;
        EXPECT_TRUE(tree.Create(DWORD(WS_VISIBLE), CRect(0, 0, 200, 200), &parent, kTree));
        const HTREEITEM branch = tree.InsertItem("Entités");
        for (int i = 0; i < entries; ++i) {
            const HTREEITEM entry = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "E", 0, 0, 0, 0, i + 1, branch, TVI_LAST);
            tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Modèle", 0, 0, 0, 0, i + 1, entry, TVI_LAST);
        }
        auto* view = static_cast<QTreeWidget*>(tree.GetWidget());
        tree.Expand(branch, TVE_EXPAND);
        QEvent nudge(QEvent::User); // the view takes the items, as a shown tree has them
        QApplication::sendEvent(view, &nudge);
        // Connected after the filling, so the count covers the walk and the deletion alone. An
        // item's data is of no interest to the view, and a dataChanged signal for each SetItemData
        // would cost time on every step.
        QObject::connect(view->model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
        int visited = 0;
        const double start = cpuSeconds();
        // Depth first, each step from the last item: down to its child, else
        // to the next sibling of the nearest item above that has one.
        for (HTREEITEM item = tree.GetChildItem(branch); item;) {
            tree.SetItemData(item, 0);
            ++visited;
            if (HTREEITEM child = tree.GetChildItem(item)) {
                item = child;
                continue;
            }
            // From a leaf with no sibling the climb goes to its entry, whose next sibling becomes
            // the next item: from the "Modèle" of entry 1 to entry 2. Stopping at the branch keeps
            // the walk from leaving it, and after the last entry item stays null, which ends the
            // outer loop.
            HTREEITEM up = item;
            item = nullptr;
            for (; up && up != branch && !item; up = tree.GetParentItem(up))
                item = tree.GetNextSiblingItem(up);
        }
        // The entries and their children are visited, the branch itself is not: 5000 entries give
        // 10,000 visits.
        EXPECT_EQ(visited, entries * 2);
        EXPECT_EQ(tree.GetItemData(tree.GetChildItem(tree.GetChildItem(branch))), 0u);
        tree.DeleteItem(branch);
        EXPECT_EQ(tree.GetCount(), 0u);
        return cpuSeconds() - start;
    };
    int changes = 0;
    walk(500, changes); // the first tree's setting up
    const double small = walk(5000, changes);
    const double large = walk(20000, changes);
    EXPECT_EQ(changes, 0);
    // Four times the items should take about 4 times as long, while a search among the siblings
    // would take about 16 times; the limit of 8 lies between the two. The 0.05 s keeps tiny
    // measurements from failing by chance: with small at 0.02 s the limit is 0.21 s.
    EXPECT_LT(large, 8 * small + 0.05) << small << " s for 10,000 items, " << large << " s for 40,000";
}

TEST(CommonControls, TreeInsertsFirstLastAndSorted)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE) | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &parent, kTree));
    HTREEITEM root = tree.InsertItem("Modèles");
    tree.InsertItem("Mika", root, TVI_LAST);
    tree.InsertItem("alpha", root, TVI_FIRST);
    tree.InsertItem("Zèbre", root, TVI_LAST);
    tree.InsertItem("beta", root, TVI_SORT);
    // The first child is "alpha" at this point, so its handle serves as the place to insert after.
    // Before this call the order is alpha, beta, Mika, Zèbre.
    HTREEITEM after = tree.InsertItem("après alpha", root, tree.GetChildItem(root));
    std::vector<std::string> order;
    for (HTREEITEM h = tree.GetChildItem(root); h; h = tree.GetNextSiblingItem(h))
        order.push_back(Utf8(tree.GetItemText(h)));
    // TVI_SORT puts "beta" before the first text that is greater (ASCII case folded): "Mika".
    EXPECT_EQ(order, (std::vector<std::string>{"alpha", "après alpha", "beta", "Mika", "Zèbre"}));
    EXPECT_EQ(tree.GetParentItem(after), root);
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_FALSE(tree.ItemHasChildren(after));

    EXPECT_TRUE(tree.SetItemData(after, 4711));
    EXPECT_EQ(tree.GetItemData(after), 4711u);
    EXPECT_TRUE(tree.SetItemImage(after, 3, 4));
    int image = 0, selected = 0;
    EXPECT_TRUE(tree.GetItemImage(after, image, selected));
    // One number checks both images: 3 * 10 + 4. Had the two been swapped, it would be 43.
    EXPECT_EQ(image * 10 + selected, 34);
    EXPECT_TRUE(tree.SetItemState(after, TVIS_BOLD, TVIS_BOLD));
    EXPECT_EQ(tree.GetItemState(after, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));

    // Deleting a branch tells each item, children first.
    tree.SetItemData(root, 1);
    // The item "after" keeps its 4711 and the other children get 2, so the place of 4711 in the
    // log shows that the children are told in list order, with the root's 1 last.
    for (HTREEITEM h = tree.GetChildItem(root); h; h = tree.GetNextSiblingItem(h))
        if (h != after)
            tree.SetItemData(h, 2);
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(Joined(parent.log), "delete 2; delete 4711; delete 2; delete 2; delete 2; delete 1");
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetItemText(after), CString()); // a stale handle is refused
}

// A tree with buttons in a parent that records its notifications, and its view.
struct TreeWithView {
    // The order of the members matters twice: the tree is destroyed before the parent that
    // receives its notifications, and the tests unpack the structure as [parent, tree, view] by
    // position.
    CRecorder parent;
    CTreeCtrl tree;
    QTreeWidget* view = nullptr;
    bool Make()
    {
        // If either window fails, view stays null and the caller's ASSERT stops the test before it
        // is used.
        if (!parent.Make() || !tree.Create(DWORD(WS_VISIBLE) | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, kTree))
            return false;
        view = static_cast<QTreeWidget*>(tree.GetWidget());
        return true;
    }
};

// A fill of many items, each with children, reaches the view in one
// insertion per container, not one per item, and a branch never opened not
// at all; the tree answers as if each item were in place at once, and the
// view holds what it shows by its next event.
TEST(CommonControls, TreeTellsItsViewOnceForItemsAddedTogether)
{
    TreeWithView fixture;
    ASSERT_TRUE(fixture.Make());
    auto& [parent, tree, view] = fixture;
    int insertions = 0;
    // One signal stands for one insertion, however many rows it brings, so the counter tells a
    // batch from a row-by-row fill. It is connected before the first item goes in.
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });

    const HTREEITEM kinds = tree.InsertItem("Entités");
    std::vector<HTREEITEM> names;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "E" + std::to_string(i);
        names.push_back(tree.InsertItem(TVIF_TEXT | TVIF_PARAM, name.c_str(), 0, 0, 0, 0, i, kinds, TVI_LAST));
        const HTREEITEM model = tree.InsertItem("Modèle", names.back());
        tree.InsertItem("Sous-modèle", model);
        // Asked in the middle of the fill, while the view has not yet been given the item.
        EXPECT_EQ(tree.GetItemData(names.back()), static_cast<DWORD_PTR>(i));
    }
    // One branch plus 300 names with two items below each: 1 + 300 * 3.
    EXPECT_EQ(tree.GetCount(), 901u);
    EXPECT_TRUE(tree.ItemHasChildren(names[7]));
    // Another event than the tree's messages: the view holds the items it
    // shows when it handles it, and nothing of a branch never opened.
    QEvent nudge(QEvent::User);
    QApplication::sendEvent(view, &nudge);
    // The single insertion is the top item itself. Its branch is closed, so its 300 children stay
    // out of the view, yet the indicator must show that there is something to open.
    EXPECT_EQ(insertions, 1);
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(view->topLevelItem(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Opened, the branch's items go in together; theirs wait for their own opening.
    EXPECT_TRUE(tree.Expand(kinds, TVE_EXPAND));
    // Opening puts the rows in straight away, without waiting for another event.
    EXPECT_EQ(insertions, 2);
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 300);
    EXPECT_EQ(view->topLevelItem(0)->child(299)->childCount(), 0);
    // This item is two levels below one that the view holds; the tree has to answer for it
    // although the view has no row for it.
    EXPECT_EQ(Utf8(tree.GetItemText(tree.GetChildItem(tree.GetChildItem(names[299])))), "Sous-modèle");
    // Items added to an open branch wait, then go in together.
    for (int i = 0; i < 10; ++i)
        tree.InsertItem("Plus", kinds);
    QApplication::sendEvent(view, &nudge);
    EXPECT_EQ(insertions, 3);
    EXPECT_EQ(view->topLevelItem(0)->childCount(), 310);

    EXPECT_EQ(tree.GetParentItem(names[299]), kinds);

    // Items waiting for the view keep their place against those put elsewhere
    // (after one of them, sorted, first).
    const HTREEITEM links = tree.InsertItem("Relations");
    tree.InsertItem("b", links);
    const HTREEITEM d = tree.InsertItem("d", links);
    tree.InsertItem("e", links, d);
    tree.InsertItem("f", links);
    // "c" goes before the first greater text, "d". Step by step: b; bd; bde (after d); bdef; bcdef
    // (sorted); abcdef (first).
    tree.InsertItem("c", links, TVI_SORT);
    tree.InsertItem("a", links, TVI_FIRST);
    std::string order;
    for (HTREEITEM h = tree.GetChildItem(links); h; h = tree.GetNextSiblingItem(h))
        order += Utf8(tree.GetItemText(h));
    EXPECT_EQ(order, "abcdef");
    // A child asked open when it is put in opens under an item still waiting.
    const HTREEITEM branch = tree.InsertItem("B", kinds);
    const HTREEITEM open = tree.InsertItem(TVIF_TEXT | TVIF_STATE, "O", 0, 0, TVIS_EXPANDED, TVIS_EXPANDED, 0, branch, TVI_LAST);
    tree.InsertItem("O1", open);
    EXPECT_EQ(tree.GetItemState(open, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
    // Deleting waiting items tells each one, as for the others.
    tree.SetItemData(tree.InsertItem("W", kinds), 99);
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteItem(kinds));
    EXPECT_EQ(tree.GetCount(), 7u); // "Relations" and its six
    // The log holds hundreds of deletions by now, so only the entry of the waiting item is looked
    // for.
    EXPECT_NE(Joined(parent.log).find("delete 99"), std::string::npos);
}

// The items of a branch never opened are the view's only once shown: the
// tree's messages answer for them the same, and whatever shows one of them
// (selecting it, opening it or its branch, in the program or in the view)
// puts it in the view.
TEST(CommonControls, TreeAnswersForABranchNeverOpened)
{
    TreeWithView fixture;
    ASSERT_TRUE(fixture.Make());
    auto& [parent, tree, view] = fixture;
    const HTREEITEM top = tree.InsertItem("haut");
    const HTREEITEM middle = tree.InsertItem("milieu", top);
    const HTREEITEM deep = tree.InsertItem("fond", middle);
    tree.SetItemData(deep, 3);
    tree.SetItemData(tree.InsertItem("frère", middle), 4);
    QEvent nudge(QEvent::User);
    QApplication::sendEvent(view, &nudge);
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(tree.GetParentItem(deep), middle);
    // There and back: the next sibling is "frère", and the one before that must be the same handle
    // again.
    EXPECT_EQ(tree.GetPrevSiblingItem(tree.GetNextSiblingItem(deep)), deep);
    EXPECT_TRUE(tree.ItemHasChildren(middle));
    CRect rect;
    // An item the view does not hold has no place on the screen, so the rectangle is refused and
    // not made up.
    EXPECT_FALSE(tree.GetItemRect(deep, &rect, FALSE));

    // Selecting the deepest opens its branch and shows it.
    EXPECT_TRUE(tree.SelectItem(deep));
    EXPECT_EQ(tree.GetSelectedItem(), deep);
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 1);
    ASSERT_EQ(view->topLevelItem(0)->child(0)->childCount(), 2);
    // "fond" was put in before "frère", so it is the first child of "milieu". The view's current
    // item must agree with the tree's selection.
    EXPECT_EQ(view->currentItem(), view->topLevelItem(0)->child(0)->child(0));
    EXPECT_TRUE(tree.GetItemRect(deep, &rect, FALSE));

    // Opened in the view by the user, a branch shows its items.
    const HTREEITEM other = tree.InsertItem("autre");
    tree.InsertItem("dessous", other);
    QApplication::sendEvent(view, &nudge);
    QTreeWidgetItem* shown = view->topLevelItem(1);
    ASSERT_EQ(shown->childCount(), 0);
    // This goes through the view and not through the tree's own Expand, as a user's click on the
    // button would; the tree has to notice it and bring in the waiting child.
    view->expandItem(shown);
    EXPECT_EQ(shown->childCount(), 1);
    EXPECT_EQ(tree.GetItemState(other, TVIS_EXPANDED) & TVIS_EXPANDED, static_cast<UINT>(TVIS_EXPANDED));

    // Opened by its state, deleted, sorted: as any item.
    const HTREEITEM closed = tree.InsertItem("fermé");
    const HTREEITEM inner = tree.InsertItem("intérieur", closed);
    tree.SetItemData(tree.InsertItem("b", inner), 10);
    tree.SetItemData(tree.InsertItem("a", inner), 11);
    EXPECT_TRUE(tree.SortChildren(inner));
    EXPECT_EQ(Utf8(tree.GetItemText(tree.GetChildItem(inner))), "a");
    tree.SetItemState(inner, TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ(tree.GetItemState(inner, TVIS_EXPANDED) & TVIS_EXPANDED, static_cast<UINT>(TVIS_EXPANDED));
    parent.log.clear();
    const HTREEITEM gone = tree.InsertItem("parti", closed);
    tree.SetItemData(tree.InsertItem("x", gone), 20);
    EXPECT_TRUE(tree.DeleteItem(gone));
    EXPECT_NE(Joined(parent.log).find("delete 20"), std::string::npos);
    // Four under "haut" with itself, two for "autre", four for "fermé", "intérieur", "a" and "b";
    // "parti" and its child are gone. Deleting "haut" then takes four away and leaves 6.
    EXPECT_EQ(tree.GetCount(), 10u);
    EXPECT_TRUE(tree.DeleteItem(top));
    EXPECT_EQ(tree.GetCount(), 6u);
}

// The items of a branch never opened are the tree's alone until it opens:
// they keep their handles, texts, data, states and children when the view
// takes them; a walk answers the same before and after; they have no place
// on the screen before, nor once their branch is closed again; deleted
// before ever shown, each is told, children first, and its handle names
// nothing after, though a new item takes its place.
TEST(CommonControls, TreeItemsOfABranchNeverOpenedKeepEverythingWhenShown)
{
    TreeWithView fixture;
    ASSERT_TRUE(fixture.Make());
    auto& [parent, tree, view] = fixture;
    const HTREEITEM top = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Entités", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
    const HTREEITEM bold = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
                                           "CLIENT \"gras\"", 4, 5, TVIS_BOLD, TVIS_BOLD, 10, top, TVI_LAST);
    const HTREEITEM cut = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_STATE, "C:\\coupé\nsuite", 0, 0, TVIS_CUT,
                                          TVIS_CUT, 11, top, TVI_LAST);
    // The structure form is used because the overload with separate arguments has none for
    // cChildren. This item announces children without having any, so it must show a button while
    // its list is empty.
    TVINSERTSTRUCT announced{};
    announced.hParent = top;
    announced.hInsertAfter = TVI_LAST;
    announced.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    announced.item.pszText = const_cast<LPTSTR>("promis"); // bytes as the program holds them
    announced.item.cChildren = 1;
    announced.item.lParam = 12;
    const HTREEITEM promised = tree.InsertItem(&announced);
    const HTREEITEM inner = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "dessous", 0, 0, 0, 0, 20, bold, TVI_LAST);
    tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "fond", 0, 0, 0, 0, 30, inner, TVI_LAST);
    const HTREEITEM first = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "premier", 0, 0, 0, 0, 13, top, TVI_FIRST);
    // The sorted insertion stops at the first greater text, even in a list that is not in order.
    // "premier" stands first and is greater than "B trié", so the new item goes to the front.
    const HTREEITEM sorted = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "B trié", 0, 0, 0, 0, 14, top, TVI_SORT);

    // The walk turns each child into "text/data/state/+" or "-" and checks the links to parent and
    // neighbour on the way, so two equal strings mean that nothing was lost. The tree is captured
    // by an initialiser because C++17 does not let a lambda capture a structured binding by name.
    const auto walk = [&tree = tree](HTREEITEM container) {
        std::string s;
        for (HTREEITEM h = tree.GetChildItem(container); h; h = tree.GetNextSiblingItem(h)) {
            s += Utf8(tree.GetItemText(h)) + "/" + std::to_string(tree.GetItemData(h)) + "/" +
                 std::to_string(tree.GetItemState(h, TVIS_BOLD | TVIS_CUT | TVIS_EXPANDED)) + "/" +
                 (tree.ItemHasChildren(h) ? "+" : "-") + ";";
            EXPECT_EQ(tree.GetParentItem(h), container);
            if (HTREEITEM next = tree.GetNextSiblingItem(h))
                EXPECT_EQ(tree.GetPrevSiblingItem(next), h);
        }
        return s;
    };
    QEvent nudge(QEvent::User);
    QApplication::sendEvent(view, &nudge);
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 0);
    const std::string before = walk(top);
    EXPECT_EQ(before, "B trié/14/0/-;premier/13/0/-;CLIENT \"gras\"/10/" + std::to_string(TVIS_BOLD) +
                          "/+;C:\\coupé\nsuite/11/" + std::to_string(TVIS_CUT) + "/-;promis/12/0/+;");
    CRect rect;
    EXPECT_FALSE(tree.GetItemRect(bold, &rect, FALSE));
    EXPECT_FALSE(tree.GetItemRect(bold, &rect, TRUE));
    EXPECT_EQ(tree.GetNextVisibleItem(top), nullptr);
    // The values start at -1 so that a call which succeeds without filling them would be caught.
    int image = -1, selected = -1;
    EXPECT_TRUE(tree.GetItemImage(bold, image, selected));
    EXPECT_EQ(image, 4);
    EXPECT_EQ(selected, 5);

    // Opened: the view holds the five rows, as the tree gave them.
    EXPECT_TRUE(tree.Expand(top, TVE_EXPAND));
    QApplication::sendEvent(view, &nudge);
    QTreeWidgetItem* row = view->topLevelItem(0);
    ASSERT_EQ(row->childCount(), 5);
    EXPECT_EQ(row->child(0)->text(0), QString::fromUtf8("B trié"));
    EXPECT_EQ(row->child(2)->text(0), QString::fromUtf8("CLIENT \"gras\""));
    // The states given before the item had a row must appear in its look: bold as the font, cut as
    // grey text. The indicators follow the same idea: shown for real or announced children, absent
    // for the childless row.
    EXPECT_TRUE(row->child(2)->font(0).bold());
    EXPECT_EQ(row->child(3)->text(0), QString::fromUtf8("C:\\coupé\nsuite"));
    EXPECT_EQ(row->child(3)->foreground(0).color(), QColor(Qt::gray));
    EXPECT_EQ(row->child(2)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(row->child(4)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(row->child(3)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    EXPECT_EQ(row->child(2)->childCount(), 0); // its own branch waits for its opening
    // The string holds the states of the children, not of "Entités" itself, so opening or closing
    // that branch must leave it unchanged. Once "CLIENT" is opened further down, its own state
    // would differ.
    EXPECT_EQ(walk(top), before);
    EXPECT_EQ(tree.GetChildItem(top), sorted);
    EXPECT_EQ(tree.GetNextSiblingItem(sorted), first);
    EXPECT_EQ(tree.GetNextVisibleItem(top), sorted);
    EXPECT_TRUE(tree.GetItemRect(bold, &rect, TRUE));
    EXPECT_FALSE(tree.GetItemRect(inner, &rect, FALSE)); // under a branch still closed
    EXPECT_EQ(walk(inner), "fond/30/0/-;");
    EXPECT_TRUE(tree.Expand(top, TVE_COLLAPSE));
    // Closed again, the rows exist in the view but have no place on the screen, so the answer is
    // the same as before the first opening.
    EXPECT_FALSE(tree.GetItemRect(bold, &rect, FALSE));
    EXPECT_EQ(walk(top), before);
    EXPECT_TRUE(tree.Expand(top, TVE_EXPAND));
    EXPECT_TRUE(tree.Expand(bold, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemRect(inner, &rect, FALSE));
    EXPECT_EQ(tree.GetPrevSiblingItem(promised), cut);

    // Deleted before ever shown: told children first, gone for good.
    const HTREEITEM closed = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "fermé", 0, 0, 0, 0, 40, TVI_ROOT, TVI_LAST);
    const HTREEITEM staged = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "en attente", 0, 0, 0, 0, 41, closed, TVI_LAST);
    const HTREEITEM below = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "sous", 0, 0, 0, 0, 42, staged, TVI_LAST);
    const HTREEITEM kept = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "gardé", 0, 0, 0, 0, 43, closed, TVI_LAST);
    // The count is taken as it stands and compared by difference: the deleted item and its child
    // make two.
    const UINT count = tree.GetCount();
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteItem(staged));
    EXPECT_EQ(Joined(parent.log), "delete 42; delete 41");
    EXPECT_EQ(tree.GetCount(), count - 2);
    EXPECT_EQ(tree.GetChildItem(closed), kept);
    EXPECT_EQ(tree.GetPrevSiblingItem(kept), nullptr);
    // Inserted after the deletion so that it could take over the memory of a deleted item. The old
    // handles must still be refused: data 0, deletion FALSE, and not equal to the new one.
    const HTREEITEM again = tree.InsertItem("nouveau", closed);
    for (HTREEITEM h : {staged, below}) {
        EXPECT_NE(h, again);
        EXPECT_EQ(tree.GetItemData(h), 0u);
        EXPECT_FALSE(tree.DeleteItem(h));
    }
    EXPECT_TRUE(tree.Expand(closed, TVE_EXPAND));
    QApplication::sendEvent(view, &nudge);
    ASSERT_EQ(view->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(view->topLevelItem(1)->child(1)->text(0), QString::fromUtf8("nouveau"));
}

// The children an owner defers are made by its maker the first time
// anything reads or shows them, once; an item deleted first, or a walk that
// suspends the making, makes none.
TEST(CommonControls, TreeMakesDeferredChildrenWhenFirstNeeded)
{
    TreeWithView fixture;
    ASSERT_TRUE(fixture.Make());
    auto& [parent, tree, view] = fixture;
    std::vector<HTREEITEM> made;
    // Called by the tree from inside a reading or opening call, it inserts into that same tree.
    // The list of handles shows which items were asked for, in what order and how often. It goes
    // through the fixture because the structured binding cannot be captured in C++17.
    tree.SetChildrenMaker([&fixture, &made](HTREEITEM item) {
        made.push_back(item);
        fixture.tree.InsertItem("un", item);
        fixture.tree.InsertItem("deux", item);
    });
    const HTREEITEM read = tree.InsertItem("lu");
    const HTREEITEM opened = tree.InsertItem("ouvert");
    const HTREEITEM shown = tree.InsertItem("montré");
    const HTREEITEM counted = tree.InsertItem("compté");
    const HTREEITEM gone = tree.InsertItem("parti");
    for (HTREEITEM item : {read, opened, shown, counted, gone})
        ASSERT_TRUE(tree.DeferChildren(item));
    // Having children can be answered from the deferral alone, so the maker must not run for it.
    EXPECT_TRUE(tree.ItemHasChildren(read));
    EXPECT_TRUE(made.empty());

    // While suspended, the item reads as empty and stays deferred: the first read after the
    // suspension ends makes the children. A walk over existing items can use this to avoid
    // creating new ones.
    tree.SuspendChildrenMaking(TRUE);
    EXPECT_EQ(tree.GetChildItem(read), nullptr);
    tree.SuspendChildrenMaking(FALSE);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(Utf8(tree.GetItemText(tree.GetChildItem(read))), "un");
    // The second read finds the children already there; "made" must still hold a single handle.
    EXPECT_EQ(Utf8(tree.GetItemText(tree.GetChildItem(read))), "un");
    EXPECT_EQ(made, std::vector<HTREEITEM>{read});

    parent.log.clear();
    EXPECT_TRUE(tree.Expand(opened, TVE_EXPAND));
    EXPECT_EQ(made.back(), opened);
    EXPECT_EQ(tree.GetItemState(opened, TVIS_EXPANDED) & TVIS_EXPANDED, static_cast<UINT>(TVIS_EXPANDED));

    QEvent nudge(QEvent::User); // the items waiting for the view go in
    QApplication::sendEvent(view, &nudge);
    // The third top-level item is "montré". It has an indicator without children, and opening it
    // in the view must call the maker just as the tree's own Expand does.
    QTreeWidgetItem* row = view->topLevelItem(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    view->expandItem(row);
    EXPECT_EQ(made.back(), shown);
    QApplication::sendEvent(view, &nudge);
    EXPECT_EQ(row->childCount(), 2);

    EXPECT_TRUE(tree.DeleteItem(gone));
    // Four items remain, three of them have had their two children made, and the last two come
    // from "compté", which is made by the counting itself: 12 in all. "parti" was deleted while
    // still deferred and does not appear in "made".
    EXPECT_EQ(tree.GetCount(), 4u + 3u * 2u + 2u); // the counting makes what is left
    EXPECT_EQ(made.back(), counted);
    EXPECT_EQ(made.size(), 4u);
}

namespace {

// A tree class declared to take insertions without a message round; one
// declared too whose message map takes them; one derived from the first,
// not declared, whose window procedure watches its messages.
class CDirectTree : public CTreeCtrl {};
// Initialised at namespace scope, so the declaration is in place before main runs a test and thus
// before a tree of this class exists. Only the side effect counts; the constant itself is not
// read.
[[maybe_unused]] const bool directTree = CTreeCtrl::DeclareDirectInsertions<CDirectTree>();

class CMappedInsertionsTree : public CTreeCtrl {
public:
    int insertions = 0;

protected:
    // Default() passes the message on to the tree's own handling. Without it the insertion would
    // be counted but no item made.
    LRESULT OnInsertItem(WPARAM, LPARAM)
    {
        ++insertions;
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMappedInsertionsTree, CTreeCtrl)
    ON_MESSAGE(TVM_INSERTITEM, OnInsertItem)
END_MESSAGE_MAP()
[[maybe_unused]] const bool mappedTree = CTreeCtrl::DeclareDirectInsertions<CMappedInsertionsTree>();

// The base class has been declared for direct insertions and this class has not. The override
// below must still see the messages, so the declaration must not carry over to a derived class.
class CWatchedTree : public CDirectTree {
public:
    int insertions = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TVM_INSERTITEM)
            ++insertions;
        return CDirectTree::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// Insertions skip the message only where nothing but the tree's handling
// would take it: a message map or a window procedure of the class's own
// sees each one, and the items come out the same in every case.
TEST(CommonControls, TreeInsertionsReachWhateverTakesTheirMessage)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CDirectTree direct;
    CMappedInsertionsTree mapped;
    CWatchedTree watched;
    ASSERT_TRUE(direct.Create(DWORD(WS_VISIBLE), CRect(0, 0, 100, 100), &parent, 61));
    ASSERT_TRUE(mapped.Create(DWORD(WS_VISIBLE), CRect(100, 0, 200, 100), &parent, 62));
    ASSERT_TRUE(watched.Create(DWORD(WS_VISIBLE), CRect(0, 100, 100, 200), &parent, 63));
    // All three trees get the same insertions through a base pointer, so the path is chosen by the
    // object's real class. The text with quotes and a backslash checks that both routes carry it
    // unchanged.
    for (CTreeCtrl* tree : std::initializer_list<CTreeCtrl*>{&direct, &mapped, &watched}) {
        const HTREEITEM top = tree->InsertItem("haut");
        const HTREEITEM b = tree->InsertItem("b", top);
        tree->InsertItem("d", top);
        tree->InsertItem("c", top, b);
        tree->InsertItem("a", top, TVI_FIRST);
        tree->InsertItem("e \"guillemets\"\\", top, TVI_SORT);
        std::string order;
        for (HTREEITEM h = tree->GetChildItem(top); h; h = tree->GetNextSiblingItem(h))
            order += Utf8(tree->GetItemText(h)) + ";";
        EXPECT_EQ(order, "a;b;c;d;e \"guillemets\"\\;");
        EXPECT_EQ(tree->GetCount(), 6u);
    }
    // One for "haut" and five below it. The direct tree has no counter; its result is checked
    // through the order and the count.
    EXPECT_EQ(mapped.insertions, 6);
    EXPECT_EQ(watched.insertions, 6);
}

// A handle names its item only while the item lives, in its own tree: not
// once deleted, though a new item takes its place in memory, and not in
// another tree.
TEST(CommonControls, TreeRefusesHandlesOfDeletedItemsAndOfOtherTrees)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree, other;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE), CRect(0, 0, 200, 100), &parent, kTree));
    ASSERT_TRUE(other.Create(DWORD(WS_VISIBLE), CRect(0, 100, 200, 200), &parent, 50));
    const HTREEITEM gone = tree.InsertItem("parti");
    ASSERT_TRUE(tree.DeleteItem(gone));
    const HTREEITEM next = tree.InsertItem("suivant");
    EXPECT_NE(next, gone);
    EXPECT_EQ(tree.GetItemText(gone), CString());
    EXPECT_EQ(tree.GetParentItem(gone), nullptr);
    EXPECT_FALSE(tree.DeleteItem(gone));
    EXPECT_EQ(Utf8(tree.GetItemText(next)), "suivant");
    EXPECT_EQ(tree.GetCount(), 1u);

    // Each tree has one live item. Asking with the other's handle must give nothing, even though
    // that handle is valid in its own tree.
    const HTREEITEM mine = other.InsertItem("autre");
    EXPECT_EQ(other.GetItemText(next), CString());
    EXPECT_EQ(tree.GetItemText(mine), CString());
    EXPECT_EQ(Utf8(other.GetItemText(mine)), "autre");
}

TEST(CommonControls, TreeExpandsWithNotificationsUntilExpandedOnce)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE) | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, kTree));
    // A branch whose children come when it is first opened.
    HTREEITEM lazy = tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN, "Tables", 0, 0, 0, 0, 7, TVI_ROOT, TVI_LAST);
    // The overload above has no argument for the number of children, so the mark is set here:
    // cChildren = 1 makes the tree show a button for a branch that is still empty.
    TVITEM tv;
    tv.hItem = lazy;
    tv.mask = TVIF_CHILDREN;
    tv.cChildren = 1;
    tree.SetItem(&tv);
    EXPECT_TRUE(tree.ItemHasChildren(lazy));

    // The refused opening must leave the item closed and not count as its first one, so the next
    // Expand asks again.
    parent.refuseExpand = true;
    EXPECT_FALSE(tree.Expand(lazy, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(lazy, TVIS_EXPANDED), 0u);
    parent.refuseExpand = false;
    tree.InsertItem("CLIENT", lazy);
    EXPECT_TRUE(tree.Expand(lazy, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(lazy, TVIS_EXPANDED | TVIS_EXPANDEDONCE), static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
    EXPECT_TRUE(tree.Expand(lazy, TVE_COLLAPSE));
    EXPECT_TRUE(tree.Expand(lazy, TVE_TOGGLE));
    // Two requests, one of them refused, then one opening. The collapse and the toggle after it
    // add nothing: the branch has been expanded once, and the program's own changes are no longer
    // told from then on.
    EXPECT_EQ(Joined(parent.log), "expanding 7 open; expanding 7 open; expanded 7 open");

    // The user's expansions are always told.
    parent.log.clear();
    auto* view = static_cast<QTreeWidget*>(tree.GetWidget());
    view->collapseItem(view->topLevelItem(0));
    EXPECT_EQ(Joined(parent.log), "expanding 7 close; expanded 7 close");

    // TVE_COLLAPSERESET drops the children and the expanded-once state.
    EXPECT_TRUE(tree.Expand(lazy, TVE_COLLAPSE | TVE_COLLAPSERESET));
    EXPECT_EQ(tree.GetChildItem(lazy), nullptr);
    EXPECT_EQ(tree.GetItemState(lazy, TVIS_EXPANDEDONCE), 0u);
}

TEST(CommonControls, TreeSelectionChangesAreToldAndMayBeRefused)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE) | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &parent, kTree));
    HTREEITEM a = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "A", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
    HTREEITEM b = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "B", 0, 0, 0, 0, 2, TVI_ROOT, TVI_LAST);
    HTREEITEM b1 = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "B1", 0, 0, 0, 0, 3, b, TVI_LAST);

    // There was no selection before, so the old item's data appears as 0 in "0>1".
    EXPECT_TRUE(tree.SelectItem(a));
    EXPECT_EQ(tree.GetSelectedItem(), a);
    EXPECT_TRUE(tree.GetItemState(a, TVIS_SELECTED));
    // Selecting an item inside a closed branch opens the branch first.
    EXPECT_TRUE(tree.SelectItem(b1));
    EXPECT_EQ(Joined(parent.log), "selchanging 0>1 by 0; selchanged 0>1; expanding 2 open; expanded 2 open; "
                                  "selchanging 1>3 by 0; selchanged 1>3");
    EXPECT_EQ(parent.lastTree.itemNew.hItem, b1);
    EXPECT_EQ(parent.lastTree.itemOld.hItem, a);

    // The refusal has to reach the caller as FALSE and leave both the item and its selection
    // alone.
    parent.log.clear();
    parent.refuseSelChange = true;
    EXPECT_FALSE(tree.SelectItem(a));
    EXPECT_EQ(tree.GetSelectedItem(), b1);

    // A click on an item selects it by mouse, then NM_CLICK follows.
    parent.refuseSelChange = false;
    parent.log.clear();
    RECT r;
    // TRUE asks for the rectangle of the text alone, so a point 2 pixels inside it hits the label
    // and not the button or the indent.
    ASSERT_TRUE(tree.GetItemRect(a, &r, TRUE));
    auto* view = static_cast<QTreeWidget*>(tree.GetWidget());
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(r.left + 2, (r.top + r.bottom) / 2), &flags), a);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMLABEL));
    Click(view->viewport(), QPoint(r.left + 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(Joined(parent.log), "selchanging 3>1 by 1; selchanged 3>1; click");
    EXPECT_EQ(tree.GetSelectedItem(), a);

    // Deleting the selected item moves the selection to its neighbour.
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(tree.GetSelectedItem(), b);
}

TEST(CommonControls, TreeSortsWithTheProgramsComparison)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE), CRect(0, 0, 200, 200), &parent, kTree));
    HTREEITEM root = tree.InsertItem("racine");
    const char* names[] = {"c", "A", "b", "D"};
    int values[] = {30, 10, 40, 20};
    // Texts and values are paired so that the two sorts give different orders: c 30, A 10, b 40, D
    // 20.
    for (int i = 0; i < 4; ++i)
        tree.SetItemData(tree.InsertItem(names[i], root), static_cast<DWORD_PTR>(values[i]));
    tree.InsertItem("z", tree.GetChildItem(root)); // a grandchild, untouched by the sort

    auto texts = [&] {
        std::string s;
        for (HTREEITEM h = tree.GetChildItem(root); h; h = tree.GetNextSiblingItem(h))
            s += Utf8(tree.GetItemText(h));
        return s;
    };
    TVSORTCB sort;
    sort.hParent = root;
    sort.lParam = -1; // descending
    // A lambda without captures converts to the plain function pointer that the structure needs;
    // the order comes in through lParam. With -1, comparing 30 and 40 gives (30 - 40) * -1 = 10,
    // so 40 goes first and the result is b, c, D, A.
    sort.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM order) { return static_cast<int>((a - b) * order); };
    EXPECT_TRUE(tree.SortChildrenCB(&sort));
    EXPECT_EQ(texts(), "bcDA");
    EXPECT_TRUE(tree.SortChildren(root));
    EXPECT_EQ(texts(), "AbcD");
    // Sorted by text without regard to case, "c" is the third child. Its own child "z" must have
    // moved with it.
    EXPECT_EQ(Utf8(tree.GetItemText(tree.GetChildItem(tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetChildItem(root)))))), "z");
}

namespace {

// A tree that sees its own selection changes first (ON_NOTIFY_REFLECT_EX).
struct CWatchingTree : CTreeCtrl {
    std::string seen;
    // The handler's answer decides the route: FALSE lets the notification go on to the parent,
    // TRUE ends it at the tree.
    BOOL keep = FALSE;
    BOOL OnSel(NMHDR*, LRESULT*)
    {
        seen += "reflected ";
        return keep;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchingTree, CTreeCtrl)
    ON_NOTIFY_REFLECT_EX(TVN_SELCHANGED, OnSel)
END_MESSAGE_MAP()

// A tree that names its items itself, on request (TVN_GETDISPINFO, reflected).
struct CNamingTree : CTreeCtrl {
    // The text goes into the buffer the tree provides, cut to cchTextMax. The name is built from
    // the item's lParam, so the answer shows which item was asked about.
    void OnGetDispInfo(NMHDR* header, LRESULT* result)
    {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
        CString text;
        text.Format("named %ld", static_cast<long>(info->item.lParam));
        ctl::CopyToBuffer(text, info->item.pszText, info->item.cchTextMax);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNamingTree, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_GETDISPINFO, OnGetDispInfo)
END_MESSAGE_MAP()

} // namespace

TEST(CommonControls, ReflectedNotificationReachesTheControlFirst)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CWatchingTree tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE), CRect(0, 0, 200, 200), &parent, kTree));
    HTREEITEM a = tree.InsertItem("A");
    HTREEITEM b = tree.InsertItem("B");
    tree.SelectItem(a);
    EXPECT_EQ(Joined(parent.log), "selchanging 0>0 by 0; selchanged 0>0"); // passed on
    tree.keep = TRUE;
    parent.log.clear();
    tree.SelectItem(b);
    // The tree has seen both changes. The parent still gets the second "selchanging", because the
    // reflected entry covers only TVN_SELCHANGED.
    EXPECT_EQ(tree.seen, "reflected reflected ");
    EXPECT_EQ(Joined(parent.log), "selchanging 0>0 by 0"); // kept by the tree this time
}

TEST(CommonControls, ReportListWithColumnsSubitemsAndSort)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CListCtrl list;
    ASSERT_TRUE(list.Create(DWORD(WS_VISIBLE) | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 300, 200), &parent, kList));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.InsertColumn(0, "Nom", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, "Libellé", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    LVCOLUMN column;
    char heading[32] = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    // The text comes back in the caller's buffer, so both its address and its size must be set
    // before the call; the mask says which fields to fill.
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    ASSERT_TRUE(list.GetColumn(1, &column));
    EXPECT_EQ(CString::FromAnsi(heading), CString("Libellé"));
    EXPECT_EQ(column.fmt, LVCFMT_RIGHT);

    const char* names[] = {"CLIENT", "COMMANDE", "ARTICLE"};
    const char* labels[] = {"Clients", "Commandes", "Été"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.InsertItem(i, names[i]), i);
        EXPECT_TRUE(list.SetItemText(i, 1, labels[i]));
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 1), CString("Été"));
    // A column that does not exist gives an empty text and no error.
    EXPECT_EQ(list.GetItemText(2, 5), CString());
    EXPECT_EQ(list.GetCheck(0), FALSE);
    EXPECT_TRUE(list.SetCheck(0));
    EXPECT_EQ(list.GetCheck(0), TRUE);

    // Sorting by the item data, descending.
    EXPECT_TRUE(list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0));
    EXPECT_EQ(list.GetItemText(0, 0), CString("ARTICLE"));
    EXPECT_EQ(list.GetItemText(2, 0), CString("CLIENT"));
    EXPECT_EQ(list.GetItemText(2, 1), CString("Clients")); // subitems move with their item
    // CLIENT was checked as row 0 and is now row 2: the check belongs to the item, not to the row.
    EXPECT_EQ(list.GetCheck(2), TRUE);

    LVFINDINFO find;
    find.flags = LVFI_PARAM;
    find.lParam = 101;
    EXPECT_EQ(list.FindItem(&find), 1);
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    // A partial search matches the start of the text and ignores case, so "comm" finds "COMMANDE".
    find.psz = "comm";
    EXPECT_EQ(list.FindItem(&find), 1);

    // Selection changes are told per item, with the old and new states.
    parent.log.clear();
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(Joined(parent.log), "itemchanged 1 4096>4099"); // 4096: state image 1, an unchecked box
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    POSITION pos = list.GetFirstSelectedItemPosition();
    // The call returns the current row and moves the position on; it becomes null after the last
    // selected row, which is how a loop over the selection ends.
    EXPECT_EQ(list.GetNextSelectedItem(pos), 1);
    EXPECT_EQ(pos, nullptr);

    // A click on another row: the old row loses its states first.
    parent.log.clear();
    RECT r;
    ASSERT_TRUE(list.GetItemRect(2, &r, LVIR_BOUNDS));
    auto* view = static_cast<QTreeWidget*>(list.GetWidget());
    // The item rectangle is in the list's coordinates, headings included, while the viewport
    // starts below them, so the header's height is taken off. HitTest further down takes the
    // list's own coordinates and needs no correction. 60 pixels in is still within the first
    // column, which is 80 wide.
    Click(view->viewport(), QPoint(r.left + 60, (r.top + r.bottom) / 2) - QPoint(0, view->header()->height()));
    EXPECT_EQ(Joined(parent.log), "itemchanged 1 4099>4096; itemchanged 2 8192>8195"); // 8192: a checked box
    EXPECT_EQ(list.HitTest(CPoint(r.left + 60, (r.top + r.bottom) / 2)), 2);

    // A click on a heading.
    parent.log.clear();
    Click(view->header()->viewport(), QPoint(view->header()->sectionPosition(1) + 5, 5));
    EXPECT_EQ(Joined(parent.log), "columnclick 1");

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 2);
    // Row 0 is COMMANDE after the deletion above. Without the first column, its label moves up to
    // become the main text.
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetItemText(0, 0), CString("Commandes"));
}

TEST(CommonControls, TabSelectionChangeMayBeRefused)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTabCtrl tab;
    parent.tab = &tab;
    ASSERT_TRUE(tab.Create(DWORD(WS_VISIBLE) | TCS_BOTTOM, CRect(0, 0, 300, 200), &parent, kTab));
    EXPECT_EQ(tab.InsertItem(0, "Général"), 0);
    EXPECT_EQ(tab.InsertItem(1, "Options"), 1);
    // An index past the end adds the tab at the end and returns the place it really got, 2.
    EXPECT_EQ(tab.InsertItem(5, "Index"), 2);
    EXPECT_EQ(tab.GetItemCount(), 3);
    EXPECT_EQ(tab.GetCurSel(), 0);
    // Returns the tab selected before, 0. A selection made by the program does not ask the parent.
    EXPECT_EQ(tab.SetCurSel(2), 0); // no notification
    EXPECT_TRUE(parent.log.empty());
    TCITEM item;
    char text[32] = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tab.GetItem(0, &item));
    EXPECT_EQ(CString::FromAnsi(text), CString("Général"));

    // A click on a tab: the parent may refuse while the old tab is still selected.
    auto* bar = tab.GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    parent.refuseTab = true;
    Click(bar, bar->tabRect(1).center());
    EXPECT_EQ(tab.GetCurSel(), 2);
    EXPECT_EQ(parent.tabDuringChanging, 2);
    parent.refuseTab = false;
    Click(bar, bar->tabRect(1).center());
    EXPECT_EQ(tab.GetCurSel(), 1);
    // The refused click leaves "tabchanging" alone; the accepted one adds the second pair.
    EXPECT_EQ(Joined(parent.log), "tabchanging; tabchanging; tabchange 1");

    TCHITTESTINFO hit;
    RECT r;
    ASSERT_TRUE(tab.GetItemRect(2, &r));
    hit.pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(tab.HitTest(&hit), 2);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_ONITEMLABEL));
    // The page area lies above the tabs at the bottom.
    RECT page{0, 0, 300, 200};
    // FALSE turns the control's rectangle into that of the page, TRUE turns it back, so the two
    // calls together must restore the original.
    tab.AdjustRect(FALSE, &page);
    EXPECT_LE(page.bottom, r.top);
    tab.AdjustRect(TRUE, &page);
    EXPECT_EQ(page, (RECT{0, 0, 300, 200}));
    EXPECT_EQ(tab.GetStyle() & TCS_BOTTOM, static_cast<DWORD>(TCS_BOTTOM));

    EXPECT_TRUE(tab.DeleteItem(1)); // the selected tab: the one before it is selected
    EXPECT_EQ(tab.GetCurSel(), 0);
    EXPECT_EQ(tab.GetRowCount(), 1);
}

TEST(CommonControls, SpinShowsItsPositionInTheBuddy)
{
    // The default locale applies to the whole process and decides the digit grouping in the
    // buddy's text, so it is fixed before the spin control writes there.
    QLocale::setDefault(QLocale::c()); // thousands separated by ","
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CWnd buddy;
    // The buddy must exist before the spin control: UDS_AUTOBUDDY picks the control created just
    // before it.
    ASSERT_TRUE(buddy.Create("", "", WS_VISIBLE, CRect(10, 10, 110, 30), &parent, kBuddy));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(DWORD(WS_VISIBLE) | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS,
                            CRect(0, 0, 16, 20), &parent, kSpin));
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    RECT b, s;
    buddy.GetWindowRect(&b);
    spin.GetWindowRect(&s);
    // Window rectangles are in screen coordinates. The buddy's right edge was at 110 in the
    // parent; the spin control now ends there and the buddy stops where it begins.
    EXPECT_EQ(s.left, b.right); // placed at the buddy's right edge, the buddy narrowed
    EXPECT_EQ(s.right, 110 + parent.GetWidget()->mapToGlobal(QPoint(0, 0)).x());

    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower * 1000 + upper, 100 * 1000 + 0); // Windows' default: 100 down to 0
    spin.SetRange(0, 2000);
    EXPECT_EQ(spin.SetPos(1500), 0);
    EXPECT_EQ(buddy.GetWindowText(), CString("1,500"));
    spin.ModifyStyle(0, UDS_NOTHOUSANDS);
    spin.SetPos(1999);
    EXPECT_EQ(buddy.GetWindowText(), CString("1999"));

    // The up arrow: UDN_DELTAPOS first, then WM_VSCROLL with the new position, then the end.
    auto buttons = spin.GetWidget()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QToolButton* up = buttons[0]->arrowType() == Qt::UpArrow ? buttons[0] : buttons[1];
    Click(up, QPoint(3, 3));
    // Code 4 is SB_THUMBPOSITION with the new position, 8 is SB_ENDSCROLL, and 13 is the spin
    // control's id.
    EXPECT_EQ(Joined(parent.log), "deltapos 1999 1; v 4 2000 13; v 8 2000 13");
    EXPECT_EQ(buddy.GetWindowText(), CString("2000"));
    parent.log.clear();
    Click(up, QPoint(3, 3)); // at the top without UDS_WRAP
    EXPECT_EQ(buddy.GetWindowText(), CString("2000"));
    spin.ModifyStyle(0, UDS_WRAP);
    // With UDS_WRAP a step beyond 2000 continues at the lower end, 0.
    Click(up, QPoint(3, 3));
    EXPECT_EQ(buddy.GetWindowText(), CString("0"));

    // The parent may refuse a step.
    parent.refuseDelta = true;
    // With UDS_ARROWKEYS the spin control reacts to keys pressed in its buddy, so the key goes to
    // the buddy's widget.
    Key(buddy.GetWidget(), Qt::Key_Up);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(spin.GetPos())), 0);
    parent.refuseDelta = false;

    // The position is read back from the buddy's text.
    buddy.SetWindowText("42");
    EXPECT_EQ(spin.GetPos(), 42);
    buddy.SetWindowText("beaucoup");
    // The position is in the low word, and a nonzero high word says that the buddy's text could
    // not be read as a number.
    EXPECT_NE(HIWORD(static_cast<DWORD>(spin.GetPos())), 0);
    EXPECT_EQ(spin.SetBase(16), 10);
    spin.SetPos(255);
    EXPECT_EQ(buddy.GetWindowText(), CString("0x00FF"));

    UDACCEL accel[10];
    EXPECT_EQ(spin.GetAccel(10, accel), 3u);
    // The three default steps are replaced by one. GetAccel returns how many there are, so the
    // count drops from 3 to 1.
    accel[0].nInc = 5;
    EXPECT_TRUE(spin.SetAccel(1, accel));
    EXPECT_EQ(spin.GetAccel(10, accel), 1u);
    EXPECT_EQ(accel[0].nInc, 5u);
}

TEST(CommonControls, SliderMovesItselfAndTellsTheParent)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(DWORD(WS_VISIBLE) | TBS_AUTOTICKS | TBS_BOTH, CRect(0, 0, 200, 40), &parent, kSlider));
    EXPECT_EQ(slider.GetRangeMax(), 100);
    slider.SetRange(0, 50);
    slider.SetPos(80);
    EXPECT_EQ(slider.GetPos(), 50); // kept inside the range
    slider.SetPos(10);
    slider.SetTicFreq(10);
    EXPECT_EQ(slider.GetPageSize(), 10);
    EXPECT_TRUE(parent.log.empty());

    Key(slider.GetWidget(), Qt::Key_Right);
    Key(slider.GetWidget(), Qt::Key_PageDown);
    Key(slider.GetWidget(), Qt::Key_End);
    // Codes 1, 3 and 7 are one step, one page and the end, each followed by 8, the end of the
    // movement. The position is sent as 0 with these codes, so a parent has to read it from the
    // slider, which goes 10, 11, 21, 50.
    EXPECT_EQ(Joined(parent.log), "h 1 0 15; h 8 0 15; h 3 0 15; h 8 0 15; h 7 0 15; h 8 0 15");
    EXPECT_EQ(slider.GetPos(), 50);

    CSliderCtrl vertical;
    ASSERT_TRUE(vertical.Create(DWORD(WS_VISIBLE) | TBS_VERT, CRect(0, 50, 40, 250), &parent, kSlider + 100));
    parent.log.clear();
    // A vertical slider sends WM_VSCROLL, and Down makes its position larger, from 0 to 1.
    Key(vertical.GetWidget(), Qt::Key_Down);
    EXPECT_EQ(Joined(parent.log), "v 1 0 115; v 8 0 115");
    EXPECT_EQ(vertical.GetPos(), 1);
}

TEST(CommonControls, ScrollBarWaitsForItsParentToMove)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CScrollBar bar;
    parent.bar = &bar;
    ASSERT_TRUE(bar.Create(DWORD(WS_VISIBLE) | SBS_HORZ, CRect(0, 0, 200, 16), &parent, kBar));
    bar.SetScrollRange(0, 100);
    EXPECT_EQ(bar.SetScrollPos(10), 0);
    // Returns the position before the call, 10; the 500 itself is brought back to the end of the
    // range, 100.
    EXPECT_EQ(bar.SetScrollPos(500), 10);
    EXPECT_EQ(bar.GetScrollPos(), 100);
    bar.SetScrollPos(10);

    Key(bar.GetWidget(), Qt::Key_Right); // the parent follows SB_LINERIGHT
    EXPECT_EQ(bar.GetScrollPos(), 11);
    parent.followScroll = false;
    Key(bar.GetWidget(), Qt::Key_Right); // this time it does not
    EXPECT_EQ(bar.GetScrollPos(), 11);
    // The parent is told the same in both cases, so the log cannot show that the second key left
    // the bar at 11; the position checks do that.
    EXPECT_EQ(Joined(parent.log), "h 1 0 16; h 8 0 16; h 1 0 16; h 8 0 16");

    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 95;
    bar.SetScrollInfo(&info);
    // With range 0 to 99 and a page of 10, the last position is 99 - 10 + 1 = 90, so 95 is cut to
    // it. GetScrollLimit reports the same value.
    EXPECT_EQ(bar.GetScrollPos(), 90); // the last page starts at max - page + 1
    EXPECT_EQ(bar.GetScrollLimit(), 90);
    SCROLLINFO back;
    EXPECT_TRUE(bar.GetScrollInfo(&back));
    EXPECT_EQ(back.nPage, 10u);
    EXPECT_EQ(back.nMax, 99);
}

TEST(CommonControls, ProgressRangePositionAndSteps)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(DWORD(WS_VISIBLE) | PBS_SMOOTH, CRect(0, 0, 200, 20), &parent, 20));
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    progress.SetRange32(10, 50);
    EXPECT_EQ(progress.GetPos(), 10); // the new range takes the position in
    EXPECT_EQ(progress.SetPos(5), 10);
    EXPECT_EQ(progress.GetPos(), 10); // the nearest end
    EXPECT_EQ(progress.SetStep(15), 10);
    // StepIt returns the position before the step, so the three calls give 10, 25 and 40 while the
    // bar moves on to 25, 40 and beyond the end.
    EXPECT_EQ(progress.StepIt(), 10);
    EXPECT_EQ(progress.StepIt(), 25);
    EXPECT_EQ(progress.StepIt(), 40);
    EXPECT_EQ(progress.GetPos(), 15); // 55 is past the end: it starts over, (55 - 10) mod 40 + 10
    // Unlike StepIt, an offset does not start over: 15 + 100 stops at the end, 50.
    EXPECT_EQ(progress.OffsetPos(100), 15);
    EXPECT_EQ(progress.GetPos(), 50);
    EXPECT_EQ(progress.GetStyle() & PBS_SMOOTH, static_cast<DWORD>(PBS_SMOOTH));
}

namespace {

// Serves both directions of streaming: the writer appends to data, the reader moves read forward
// through it. The stream gets its address as the cookie, so the object must live until the
// streaming call returns.
struct Buffer {
    std::string data;
    size_t read = 0;
};
DWORD ReadChunk(DWORD_PTR cookie, LPBYTE out, LONG size, LONG* done)
{
    auto* b = reinterpret_cast<Buffer*>(cookie);
    // At most 7 bytes a call, whatever is asked, so that control words are cut across calls and
    // the reader has to join them. Once read reaches the end, n is 0, which tells the control that
    // the stream is finished.
    const size_t n = std::min<size_t>(static_cast<size_t>(size), std::min<size_t>(7, b->data.size() - b->read));
    std::memcpy(out, b->data.data() + b->read, n);
    b->read += n;
    *done = static_cast<LONG>(n);
    return 0;
}
DWORD WriteChunk(DWORD_PTR cookie, LPBYTE in, LONG size, LONG* done)
{
    reinterpret_cast<Buffer*>(cookie)->data.append(reinterpret_cast<const char*>(in), static_cast<size_t>(size));
    *done = size;
    return 0;
}

CHARFORMAT FormatAt(CRichEditCtrl& edit, long pos)
{
    // Reading a format moves the selection to that one character and leaves it there, so callers
    // that go on to act on the selection set it again first.
    edit.SetSel(pos, pos + 1);
    CHARFORMAT cf;
    edit.GetSelectionCharFormat(cf);
    return cf;
}

} // namespace

TEST(CommonControls, RichEditPlainTextCountsLineBreaksAsTwo)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(DWORD(WS_VISIBLE) | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, CRect(0, 0, 300, 200), &parent, kRich));
    const CString text = "Générer l'entité\r\nÉté « chaud »\r\n\tfin";
    edit.SetWindowText(text);
    EXPECT_EQ(edit.GetWindowText(), text);
    EXPECT_EQ(edit.GetTextLength(), text.GetLength());
    EXPECT_EQ(edit.GetLineCount(), 3);
    // The first line has 16 characters and its break two, so the second starts at 18. That one has
    // 13 characters plus two, so the third starts at 33. A line that does not exist gives -1.
    EXPECT_EQ(edit.LineIndex(1), 18);
    EXPECT_EQ(edit.LineIndex(2), 33);
    EXPECT_EQ(edit.LineIndex(3), -1);
    EXPECT_EQ(edit.LineFromChar(20), 1);
    // The argument is a character position, not a line number: 20 lies in the second line, whose
    // length is 13 without its break.
    EXPECT_EQ(edit.LineLength(20), 13);

    edit.SetSel(18, 21);
    EXPECT_EQ(edit.GetSelText(), CString("Été"));
    long start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start * 100 + end, 18 * 100 + 21);
    edit.ReplaceSel("Hiver");
    CString range;
    // "Hiver" is two characters longer than "Été" and now fills 18 to 23; starting at 16 adds the
    // line break, which makes 7.
    EXPECT_EQ(edit.GetTextRange(16, 23, range), 7);
    EXPECT_EQ(range, CString("\r\nHiver"));
    char line[64] = {};
    // The line is copied without a closing zero being relied on; the returned count gives its
    // length.
    const int n = edit.GetLine(1, line, sizeof line);
    EXPECT_EQ(CString::FromAnsi(std::string(line, static_cast<size_t>(n))), CString("Hiver « chaud »"));

    FINDTEXTEX find;
    // -1 as the end means up to the end of the text. FR_MATCHCASE is not given, so the capitals
    // match: "chaud" starts at 26, after "Hiver « " which begins at 18.
    find.chrg = CHARRANGE{0, -1};
    find.lpstrText = "CHAUD";
    EXPECT_EQ(edit.FindText(FR_DOWN, &find), 26);
    EXPECT_EQ(find.chrgText.cpMax, 31);

    Buffer out;
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    stream.pfnCallback = WriteChunk;
    edit.StreamOut(SF_TEXT, stream);
    EXPECT_EQ(CString::FromAnsi(out.data), edit.GetWindowText());
}

TEST(CommonControls, RichEditStreamsTheRtfOfTheSyntaxEditor)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(DWORD(WS_VISIBLE) | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, kRich));
    // As the syntax editor builds it: a colour table group, colour switches, bold entries, escapes.
    Buffer in;
    // The space after a control word only ends it, so the second space before "A" is the one in
    // the text. Line breaks in the source count for nothing; \par makes them, and the one at the
    // very end adds no empty line.
    in.data = "{{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}\r\n"
              "\\cf1\\b0 Sub\\cf0\\b0  A\\cf0\\b \\{\\\\\\}\r\n\\par \\tab \\cf2\\b0 ' r\xE9sum\xE9\r\n\\par }";
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&in);
    stream.pfnCallback = ReadChunk;
    EXPECT_GT(edit.StreamIn(SF_RTF, stream), 0);
    EXPECT_EQ(stream.dwError, 0u);
    EXPECT_EQ(edit.GetWindowText(), CString("Sub A{\\}\r\n\t' résumé"));

    // Positions in "Sub A{\}", line break, tab, "' résumé": 0 is in the blue word, 5 is the bold
    // brace, 13 is the r of the green comment.
    CHARFORMAT cf = FormatAt(edit, 0);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 255));
    EXPECT_EQ(cf.dwEffects & CFE_BOLD, 0u);
    cf = FormatAt(edit, 5);
    EXPECT_EQ(cf.dwEffects & CFE_BOLD, static_cast<DWORD>(CFE_BOLD));
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 0));
    cf = FormatAt(edit, 13);
    EXPECT_EQ(cf.crTextColor, RGB(0, 128, 0));

    // Colour and bold set on a range, as the colouring does; the rest keeps its format.
    CHARFORMAT red;
    // Only the attributes named in the mask are applied; the font and size of the selection stay
    // as they are.
    red.dwMask = CFM_COLOR | CFM_BOLD;
    red.crTextColor = RGB(255, 0, 0);
    red.dwEffects = CFE_BOLD;
    edit.SetSel(0, 3);
    EXPECT_TRUE(edit.SetSelectionCharFormat(red));
    cf = FormatAt(edit, 1);
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(cf.dwEffects & CFE_BOLD, static_cast<DWORD>(CFE_BOLD));
    // Characters 2 to 4 cover the red "b" and the black " A". Attributes that differ within the
    // selection are reported by clearing their bit in the mask, not by a value.
    edit.SetSel(2, 5);
    edit.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.dwMask & CFM_COLOR, 0u); // red and black: no common colour

    // Out as RTF and in again: same text, same colours.
    Buffer out;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    stream.pfnCallback = WriteChunk;
    edit.StreamOut(SF_RTF, stream);
    // rfind from position 0 finds the text only at the very start, so this is a test for the
    // prefix.
    EXPECT_EQ(out.data.rfind("{\\rtf1", 0), 0u);
    CRichEditCtrl copy;
    ASSERT_TRUE(copy.Create(DWORD(WS_VISIBLE) | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, kRich + 1));
    // A fresh Buffer starts reading at 0. It is passed in the same small pieces as before, this
    // time with the control's own output.
    Buffer back{out.data};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&back);
    stream.pfnCallback = ReadChunk;
    copy.StreamIn(SF_RTF, stream);
    EXPECT_EQ(copy.GetWindowText(), edit.GetWindowText());
    EXPECT_EQ(FormatAt(copy, 1).crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(FormatAt(copy, 13).crTextColor, RGB(0, 128, 0));
    EXPECT_EQ(FormatAt(copy, 5).dwEffects & CFE_BOLD, static_cast<DWORD>(CFE_BOLD));
    // The converter that works without a control must read the same RTF to the same text.
    EXPECT_EQ(ctl::RtfToPlainText(out.data), edit.GetWindowText());
}

TEST(CommonControls, RichEditAnnouncesChangesOfProtectedText)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(DWORD(WS_VISIBLE) | ES_MULTILINE | ES_WANTRETURN, CRect(0, 0, 300, 200), &parent, kRich));
    CHARFORMAT cf;
    cf.dwMask = CFM_PROTECTED | CFM_FACE | CFM_SIZE;
    cf.dwEffects = CFE_PROTECTED;
    cf.yHeight = 200;
    std::strcpy(cf.szFaceName, "Courier New");
    EXPECT_TRUE(edit.SetDefaultCharFormat(cf));
    // Set while the default format is protected, so the whole text takes that protection; the size
    // of 200 is in twips, 10 points.
    edit.SetWindowText("ab\r\ncd");
    // The control sends these notifications only for the bits in its event mask, which starts
    // empty; so the text is set first and the mask after it.
    EXPECT_EQ(edit.GetEventMask(), 0u);
    edit.SetEventMask(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);
    parent.log.clear();

    // The range 1 to 4 covers "b" and both characters of the line break, so the accepted
    // replacement gives "aXcd".
    edit.SetSel(1, 4);
    parent.refuseProtected = true;
    edit.ReplaceSel("X");
    EXPECT_EQ(edit.GetWindowText(), CString("ab\r\ncd"));
    parent.refuseProtected = false;
    edit.ReplaceSel("X");
    EXPECT_EQ(edit.GetWindowText(), CString("aXcd"));
    // The refused attempt adds one "protected" entry and no change. The accepted one asks again,
    // then reports the caret behind the "X" and the change, in that order.
    EXPECT_EQ(Joined(parent.log), "sel 1-4; protected 194 1-4; protected 194 1-4; sel 2-2; change");
    EXPECT_EQ(parent.lastProtected.msg, static_cast<UINT>(EM_REPLACESEL));

    // Typing: WM_CHAR at the caret, then the change.
    parent.log.clear();
    Key(edit.GetWidget(), Qt::Key_Y, Qt::NoModifier, "y");
    EXPECT_EQ(edit.GetWindowText(), CString("aXycd"));
    EXPECT_EQ(Joined(parent.log), "protected 258 2-2; sel 3-3; change");
    // Backspace over a line break covers both of its characters.
    edit.SetWindowText("ab\r\ncd");
    // Position 4 is the start of the second line, just after the break at 2 and 3, so Backspace
    // removes both and joins the lines.
    edit.SetSel(4, 4);
    parent.log.clear();
    Key(edit.GetWidget(), Qt::Key_Backspace);
    EXPECT_EQ(edit.GetWindowText(), CString("abcd"));
    EXPECT_EQ(parent.log.front(), "protected 256 2-4");
    CHARFORMAT typed = FormatAt(edit, 0);
    EXPECT_EQ(typed.dwEffects & CFE_PROTECTED, static_cast<DWORD>(CFE_PROTECTED));
    EXPECT_EQ(typed.yHeight, 200);

    // Text protected after it was set, an empty line included: typing on
    // that line is announced too (its line break took the format).
    cf.dwEffects = 0;
    // The mask still names the protection while the effects are now empty, so this takes the
    // protection off the default format. The text set next starts unprotected.
    EXPECT_TRUE(edit.SetDefaultCharFormat(cf));
    edit.SetWindowText("ab\r\n\r\ncd");
    edit.SetSel(0, -1);
    CHARFORMAT protect;
    protect.dwMask = CFM_PROTECTED;
    protect.dwEffects = CFE_PROTECTED;
    EXPECT_TRUE(edit.SetSelectionCharFormat(protect));
    edit.SetSel(4, 4);
    parent.log.clear();
    Key(edit.GetWidget(), Qt::Key_Z, Qt::NoModifier, "z");
    EXPECT_EQ(edit.GetWindowText(), CString("ab\r\nz\r\ncd"));
    EXPECT_EQ(parent.log.front(), "protected 258 4-4");
}

TEST(CommonControls, LabelEditingAsksTheParent)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE) | TVS_EDITLABELS, CRect(0, 0, 200, 200), &parent, kTree));
    HTREEITEM item = tree.InsertItem("Ancien");
    // EditLabel returns the edit window of the label, which the tree keeps until the editing ends;
    // GetEditControl must name the same one meanwhile.
    CEdit* edit = tree.EditLabel(item);
    ASSERT_NE(edit, nullptr); // the "EDIT" window over the label
    EXPECT_EQ(tree.GetEditControl(), edit);
    EXPECT_EQ(edit->GetWindowText(), CString("Ancien"));
    edit->SetWindowText("Nouveau nom");
    // FALSE ends the editing and keeps the new text, provided that the parent answers TRUE, as the
    // recorder does. TRUE, further down, cancels: the parent is told with a null text and the old
    // label stays.
    EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
    EXPECT_EQ(tree.GetItemText(item), CString("Nouveau nom"));
    EXPECT_EQ(tree.GetEditControl(), nullptr);

    ASSERT_NE(tree.EditLabel(item), nullptr);
    tree.GetEditControl()->SetWindowText("Perdu");
    EXPECT_TRUE(tree.EndEditLabelNow(TRUE));
    EXPECT_EQ(tree.GetItemText(item), CString("Nouveau nom"));
    EXPECT_EQ(parent.log.back(), "endlabel (cancelled)");
    QApplication::processEvents(); // the editors go
}

TEST(CommonControls, SpinInATemplateTakesThePreviousControlAsBuddy)
{
    // UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS = 0x36
    const char* const text = R"(
DIALOG 901 0 0 120 40 "Quantité"
  STYLE WS_POPUP WS_CAPTION
  CONTROL 200 EDIT "" 7 7 60 12 ES_AUTOHSCROLL WS_BORDER
  CONTROL 201 msctls_updown32 "" 67 7 10 12 0x36
  CONTROL 202 msctls_trackbar32 "" 7 22 100 12 0x11
END
)";
    std::vector<ResourceError> errors;
    const std::vector<DialogTemplate> templates = ParseDialogTemplates(text, &errors);
    // Stop here on a parse error: the template list may be empty then, and at(0) below would
    // throw.
    ASSERT_TRUE(errors.empty());
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&templates.at(0)));
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(201));
    ASSERT_NE(spin, nullptr);
    // In a template the buddy is the control listed just before the spin control, here the edit
    // field 200.
    EXPECT_EQ(spin->GetBuddy(), dialog.GetDlgItem(200));
    spin->SetRange32(0, 10);
    spin->SetPos32(7);
    EXPECT_EQ(dialog.GetDlgItemText(200), CString("7"));
    // The key is sent to the edit field; the spin control steps from 7 to 8 and writes the result
    // back into it.
    Key(dialog.GetDlgItem(200)->GetWidget(), Qt::Key_Up);
    EXPECT_EQ(dialog.GetDlgItemText(200), CString("8"));
    EXPECT_NE(dynamic_cast<CSliderCtrl*>(dialog.GetDlgItem(202)), nullptr);
    dialog.DestroyWindow();
}

TEST(CommonControls, TreeTextsGivenOnRequestThroughEveryOverload)
{
    CRecorder parent;
    ASSERT_TRUE(parent.Make());
    CNamingTree tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE), CRect(0, 0, 200, 200), &parent, kTree));
    // LPSTR_TEXTCALLBACK stores no text: the tree asks for it when it is read, and CNamingTree
    // answers from the item's data, 7.
    const HTREEITEM asked = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, LPSTR_TEXTCALLBACK, 0, 0, 0, 0, 7, TVI_ROOT,
                                            TVI_LAST);
    EXPECT_EQ(tree.GetItemText(asked), "named 7");
    const HTREEITEM plain = tree.InsertItem("B");
    tree.SetItemData(plain, 8);
    // The mask names the text alone, so the 0 passed for lParam is ignored and the data 8 stays;
    // the answer "named 8" depends on that.
    ASSERT_TRUE(tree.SetItem(plain, TVIF_TEXT, LPSTR_TEXTCALLBACK, 0, 0, 0, 0, 0));
    EXPECT_EQ(tree.GetItemText(plain), "named 8");
}
