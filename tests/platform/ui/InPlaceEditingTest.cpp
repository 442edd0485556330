// What in-place editors of lists need of the window layer: a check box
// clicked among selected items, the label edits of lists and trees giving
// way to a window that took the focus, the list's scroll bars told to the list, an
// editor that ends itself when it loses the focus, Shift+Tab as the Tab key.
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TreeCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

enum : UINT { kList = 31, kEdit = 32, kTree = 33 };
using Mouse = CUiTestDriver::Mouse;

class CParent : public CWnd {
public:
    std::vector<std::string> changes; // "item:old>new" of the check state images

    BOOL Make() { return CreateEx(0, "", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }
    void OnItemChanged(NMHDR* hdr, LRESULT*)
    {
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if ((nm->uOldState ^ nm->uNewState) & LVIS_STATEIMAGEMASK)
            changes.push_back(std::to_string(nm->iItem) + ":" + std::to_string(STATEIMAGEMASKTOINDEX(nm->uOldState)) +
                              ">" + std::to_string(STATEIMAGEMASKTOINDEX(nm->uNewState)));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
END_MESSAGE_MAP()

// Records the scroll messages of its own bars.
class CScrollList : public CListCtrl {
public:
    std::vector<UINT> codes;
    void OnVScroll(UINT code, UINT, CScrollBar* bar)
    {
        codes.push_back(bar ? 999u : code);
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollList, CListCtrl)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

// Ends itself when it loses the focus, as in-place editors do.
class CSelfEndingEdit : public CEdit {
public:
    explicit CSelfEndingEdit(bool* gone) : m_gone(gone) {}
    ~CSelfEndingEdit() override { *m_gone = true; }
    void OnKillFocus(CWnd* newWnd)
    {
        CEdit::OnKillFocus(newWnd);
        DestroyWindow();
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    bool* m_gone;
};

BEGIN_MESSAGE_MAP(CSelfEndingEdit, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void Pump(DWORD ms) { CUiTestDriver::PumpUntil([] { return false; }, ms); }

TEST(InPlaceEditing, APressOnACheckBoxTogglesItAndKeepsTheSelection)
{
    CParent parent;
    ASSERT_TRUE(parent.Make());
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, kList));
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Nom", LVCFMT_LEFT, 150);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, "Ligne");
    for (int i = 0; i < 3; ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    parent.changes.clear();

    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    CPoint box(row.left, row.CenterPoint().y);
    UINT flags = 0;
    while (box.x < row.left + 40 && (list.HitTest(box, &flags), flags) != LVHT_ONITEMSTATEICON)
        ++box.x;
    ASSERT_EQ(flags, LVHT_ONITEMSTATEICON);

    CUiTestDriver::SendMouse(list, Mouse::LeftDown, box);
    CUiTestDriver::SendMouse(list, Mouse::LeftUp, box);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    // The second click unchecks: the first click's release did not toggle again.
    CUiTestDriver::SendMouse(list, Mouse::LeftDown, box);
    CUiTestDriver::SendMouse(list, Mouse::LeftUp, box);
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    EXPECT_EQ(parent.changes, (std::vector<std::string>{"1:1>2", "1:2>1"}));

    // A click beside the box selects as usual.
    CUiTestDriver::SendMouse(list, Mouse::LeftDown, CPoint(row.left + 100, box.y));
    CUiTestDriver::SendMouse(list, Mouse::LeftUp, CPoint(row.left + 100, box.y));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
}

TEST(InPlaceEditing, AClickOnTheSelectedItemEditsItsLabelOnlyWhileTheListKeepsTheFocus)
{
    for (const bool focusTaken : {false, true}) {
        CParent parent;
        ASSERT_TRUE(parent.Make());
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 300, 150), &parent, kList));
        CEdit other;
        ASSERT_TRUE(other.Create(WS_VISIBLE | WS_BORDER, CRect(0, 160, 200, 185), &parent, kEdit));
        list.InsertColumn(0, "Nom", LVCFMT_LEFT, 150);
        list.InsertItem(0, "Ancien");
        Pump(20);
        CRect label;
        list.GetItemRect(0, &label, LVIR_LABEL);
        const CPoint at = label.CenterPoint();
        CUiTestDriver::SendMouse(list, Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(list, Mouse::LeftUp, at);
        ASSERT_TRUE(list.GetItemState(0, LVIS_SELECTED));
        CUiTestDriver::SendMouse(list, Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(list, Mouse::LeftUp, at);
        if (focusTaken)
            other.SetFocus();
        Pump(QApplication::doubleClickInterval() + 200);
        EXPECT_EQ(list.GetEditControl() != nullptr, !focusTaken) << focusTaken;
    }
}

// A click on the selected item of a tree edits its label a moment later,
// unless the click was the first of a double-click (which opens what the
// item stands for), another window took the focus meanwhile, or the click
// gave the tree the focus (the explorer's entry clicked from a diagram).
TEST(InPlaceEditing, AClickOnTheSelectedTreeItemEditsItsLabelButADoubleClickOrAFocusTakenDoesNot)
{
    enum class Then { Nothing, FocusTaken, DoubleClick, FocusGiven };
    for (const Then then : {Then::Nothing, Then::FocusTaken, Then::DoubleClick, Then::FocusGiven}) {
        SCOPED_TRACE(static_cast<int>(then));
        CParent parent;
        ASSERT_TRUE(parent.Make());
        CTreeCtrl tree;
        ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE) | TVS_EDITLABELS, CRect(0, 0, 300, 150), &parent, kTree));
        CEdit other;
        ASSERT_TRUE(other.Create(WS_VISIBLE | WS_BORDER, CRect(0, 160, 200, 185), &parent, kEdit));
        const HTREEITEM item = tree.InsertItem("Ancien");
        tree.SetFocus();
        Pump(20);
        CRect label;
        ASSERT_TRUE(tree.GetItemRect(item, &label, TRUE));
        const CPoint at = label.CenterPoint();
        tree.SelectItem(item);
        if (then == Then::FocusGiven) {
            other.SetFocus();
            Pump(20);
            // As the window system gives it to the view pressed, just ahead of the press.
            reinterpret_cast<QWidget*>(tree.GetSafeHwnd())->setFocus(Qt::MouseFocusReason);
        }
        Pump(20);
        CUiTestDriver::SendMouse(tree, Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(tree, Mouse::LeftUp, at);
        if (then == Then::DoubleClick) {
            CUiTestDriver::SendMouse(tree, Mouse::LeftDoubleClick, at);
            CUiTestDriver::SendMouse(tree, Mouse::LeftUp, at);
        } else if (then == Then::FocusTaken) {
            other.SetFocus();
        }
        Pump(QApplication::doubleClickInterval() + 200);
        EXPECT_EQ(tree.GetEditControl() != nullptr, then == Then::Nothing);
    }
}

TEST(InPlaceEditing, TheListsOwnScrollBarsReachItAsScrollMessages)
{
    CParent parent;
    ASSERT_TRUE(parent.Make());
    CScrollList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 120), &parent, kList));
    list.InsertColumn(0, "Nom", LVCFMT_LEFT, 150);
    for (int i = 0; i < 40; ++i)
        list.InsertItem(i, "Ligne");
    Pump(20); // the bars get their range
    auto* view = static_cast<QTreeWidget*>(list.GetWidget());
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(list.codes, (std::vector<UINT>{SB_LINEDOWN, SB_PAGEDOWN}));
    EXPECT_GT(list.GetTopIndex(), 1);
    // Scrolling by the program says nothing.
    list.EnsureVisible(0, FALSE);
    EXPECT_EQ(list.codes.size(), 2u);
}

TEST(InPlaceEditing, AnEditorEndsItselfWhenItLosesTheFocus)
{
    CParent parent;
    ASSERT_TRUE(parent.Make());
    CEdit other;
    ASSERT_TRUE(other.Create(WS_VISIBLE | WS_BORDER, CRect(0, 160, 200, 185), &parent, kEdit));
    Pump(20);
    bool gone = false;
    auto* edit = new CSelfEndingEdit(&gone);
    ASSERT_TRUE(edit->Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 200, 25), &parent, kEdit + 1));
    edit->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), edit);
    other.SetFocus();
    EXPECT_TRUE(gone);
    EXPECT_EQ(CWnd::GetFocus(), &other);
    Pump(20); // its widget goes once Qt is done with the focus change
    EXPECT_EQ(parent.GetDlgItem(kEdit + 1), nullptr);
}

TEST(InPlaceEditing, ShiftTabIsTheTabKeyWithShiftHeld)
{
    CParent parent;
    ASSERT_TRUE(parent.Make());
    struct CKeys : CEdit {
        std::vector<WPARAM> keys;
        BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM) override
        {
            if (message == WM_KEYDOWN)
                keys.push_back(wParam);
            return TRUE;
        }
    } edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 200, 25), &parent, kEdit));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(edit.GetWidget(), &press);
    EXPECT_EQ(edit.keys, std::vector<WPARAM>{VK_TAB});
}

} // namespace
