// The editable list: editors opened by clicks and moved by keys, what the
// parent hears when an edit ends, check changes given to every selected row,
// and the context menu.

#include "controls/general/CellEdit.h"
#include "controls/general/EditableListCtrl.h"

#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
constexpr UINT kListId = 9200;
constexpr UINT kMenuId = 20300;
// Kept to one digit, because the key cases write cells as "row,column" and read the digits by
// position.
constexpr int kRows = 5;
// Three columns take 240 of the list's 380 pixels, which leaves empty space to the right of the
// cells for hit tests that must miss.
constexpr int kColumnWidth = 80;

// Records what the list tells it; answers end-of-edit notifications with `endAnswer`.
class CHost : public CWnd {
public:
    // Zero accepts the new text; the "refused" case answers 1 and the cell keeps its old text.
    LRESULT endAnswer = 0;
    std::vector<std::string> edits; // "row,column=text" or "row,column=null"
    std::vector<int> changedRows;   // rows of LVN_ITEMCHANGED
    // Counts Enter, Escape and Tab keys that got past the editor to the parent. The tests expect 0
    // while an editor is open.
    int buttonKeys = 0;

    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // As a dialog's default and cancel buttons and focus moves would.
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)) {
            ++buttonKeys;
            return TRUE;
        }
        return CWnd::PreTranslateMessage(message, wParam, lParam);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        // Both notification structures begin with an NMHDR, so the code is read through it first
        // and decides which cast is valid.
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        *result = 0;
        if (hdr->code == LVN_ENDLABELEDIT) {
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            // A null text is how a cancelled edit arrives, and it is recorded as "null" to keep it
            // apart from an empty text.
            edits.push_back(std::to_string(info->item.iItem) + "," + std::to_string(info->item.iSubItem) + "=" +
                            (info->item.pszText ? info->item.pszText : "null"));
            *result = endAnswer;
        } else if (hdr->code == LVN_ITEMCHANGED) {
            changedRows.push_back(reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
        }
        return TRUE;
    }
};

// The host is declared before the list, so the list is destroyed first, while its parent still
// exists.
struct Fixture {
    CHost host;
    CEditableListCtrl list;

    explicit Fixture(DWORD exStyle = 0)
    {
        // No border: the test driver's client points are then the list's own.
        EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS,
                                CRect(0, 0, 380, 200), &host, kListId));
        list.SetExtendedStyle(exStyle);
        list.InsertColumn(0, "A", LVCFMT_LEFT, kColumnWidth);
        list.InsertColumn(1, "B", LVCFMT_LEFT, kColumnWidth);
        list.InsertColumn(2, "C", LVCFMT_RIGHT, kColumnWidth);
        for (int r = 0; r < kRows; ++r) {
            // InsertItem sets the text of column 0 only; the inner loop therefore starts at column
            // 1.
            list.InsertItem(r, Text(r, 0));
            for (int c = 1; c < 3; ++c)
                list.SetItemText(r, c, Text(r, c));
        }
        CUiTestDriver::PumpUntil([] { return false; }, 20); // the window becomes the active one
        // Filling the list may already have notified the host, and the tests count only the
        // changes they cause.
        host.changedRows.clear();
    }
    static CString Text(int row, int column)
    {
        return CString(("r" + std::to_string(row) + "c" + std::to_string(column)).c_str());
    }
    // The open editor: the window with the focus, when it is one.
    static CCellEdit* Editor() { return dynamic_cast<CCellEdit*>(CWnd::GetFocus()); }
    // Gives "none" when there is no editor, so a missing editor fails a comparison with a readable
    // text.
    static std::string Cell(const CCellEdit* edit)
    {
        return edit ? std::to_string(edit->GetRow()) + "," + std::to_string(edit->GetColumn()) : "none";
    }
    CPoint CellCentre(int row, int column)
    {
        CRect rect;
        list.GetSubItemRect(row, column, LVIR_BOUNDS, &rect);
        // With three columns of 80 the row's centre would be 120 pixels in, inside column 1.
        // Cutting the rectangle to one column puts it at 40.
        if (column == 0) // the row's bounds: keep to the first column
            rect.right = rect.left + kColumnWidth;
        return rect.CenterPoint();
    }
    void Click(CPoint at)
    {
        CUiTestDriver::SendMouse(list, Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(list, Mouse::LeftUp, at);
    }
    // Types `key` into the open editor, Shift or Control held as asked.
    static void Key(UINT key, BYTE held = 0)
    {
        CCellEdit* edit = Editor();
        ASSERT_NE(edit, nullptr);
        // The held keys are global state, so they are released right after the key; otherwise a
        // Shift or Control would carry over into later keys.
        AfxSetHeldModifierKeys(held);
        CUiTestDriver::SendKey(*edit, key);
        AfxSetHeldModifierKeys(0);
    }
};

TEST(EditableListCtrl, ASecondClickOnARowOpensTheEditorOverTheCell)
{
    // Column 0 is the item's label and column 2 a right-aligned sub-item; the editor's placement
    // and style differ between them.
    for (const int column : {0, 2}) {
        Fixture f;
        f.Click(f.CellCentre(1, column));
        EXPECT_EQ(f.Editor(), nullptr) << column; // the first click only selects
        EXPECT_TRUE(f.list.GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);

        f.Click(f.CellCentre(1, column));
        CCellEdit* edit = f.Editor();
        ASSERT_NE(edit, nullptr) << column;
        EXPECT_EQ(Fixture::Cell(edit), "1," + std::to_string(column));
        EXPECT_EQ(edit->GetDlgCtrlID(), 1050);
        EXPECT_EQ(edit->GetWindowText(), Fixture::Text(1, column));
        int start = -1;
        int end = -1;
        edit->GetSel(start, end);
        // The whole text starts out selected, so typing replaces it.
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, Fixture::Text(1, column).GetLength());
        EXPECT_EQ((edit->GetStyle() & ES_RIGHT) != 0, column == 2);

        // Over the cell: 4 pixels in (the first column: its label), 3 short of its right edge.
        CRect cell;
        CRect rect;
        f.list.GetSubItemRect(1, column, LVIR_BOUNDS, &cell);
        edit->GetWindowRect(&rect);
        // The window rectangle is in screen coordinates and the cell's in the list's client
        // coordinates, so it is converted before the two are compared.
        f.list.ScreenToClient(&rect);
        EXPECT_EQ(rect.top, cell.top);
        EXPECT_EQ(rect.bottom, cell.bottom);
        if (column == 0) {
            CRect label;
            f.list.GetItemRect(1, &label, LVIR_LABEL);
            EXPECT_EQ(rect.left, label.left);
        } else {
            EXPECT_EQ(rect.left, cell.left + 4);
            // The editor starts 4 pixels in and is 77 wide, the column's 80 less 3, so its right
            // edge is at cell.left + 81.
            EXPECT_EQ(rect.right, cell.left + 4 + kColumnWidth - 3);
        }

        // The list's own label editor never comes up under it.
        CUiTestDriver::PumpUntil([] { return false; }, 700);
        EXPECT_EQ(f.list.GetEditControl(), nullptr);
        EXPECT_EQ(f.Editor(), edit);
        // Giving the list the focus ends the open editor before the fixture is torn down.
        f.list.SetFocus();
    }
}

TEST(EditableListCtrl, KeysMoveTheEditorFromCellToCell)
{
    // Tab walks the editable cells in reading order, skipping column 1 and wrapping between rows:
    // from "0,2" to "1,0", and back with Shift. Enter goes to the first column of the next row.
    // The arrows, the page keys and Control with Home or End change the row and keep the column,
    // stopping at the first and last rows.
    struct Case {
        const char* start; // row,column
        UINT key;
        BYTE held;
        const char* after;
    };
    // Column 1 is read-only.
    const Case cases[] = {
        {"0,0", VK_TAB, 0, "0,2"},
        {"0,2", VK_TAB, 0, "1,0"},
        {"1,0", VK_TAB, FSHIFT, "0,2"},
        {"0,2", VK_TAB, FSHIFT, "0,0"},
        {"4,2", VK_TAB, 0, "4,2"},    // the last editable cell: nowhere to go
        {"0,0", VK_TAB, FSHIFT, "0,0"}, // the first
        {"1,2", VK_RETURN, 0, "2,0"},
        {"4,2", VK_RETURN, 0, "4,2"},
        {"2,2", VK_DOWN, 0, "3,2"},
        {"2,2", VK_UP, 0, "1,2"},
        {"0,2", VK_UP, 0, "0,2"},
        {"4,0", VK_DOWN, 0, "4,0"},
        {"2,2", VK_HOME, FCONTROL, "0,2"},
        {"2,0", VK_END, FCONTROL, "4,0"},
        {"1,0", VK_NEXT, 0, "4,0"}, // a page below the last row: the last
        {"3,0", VK_PRIOR, 0, "0,0"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.list.AddReadOnlyColumn(1);
        const int row = c.start[0] - '0';
        const int column = c.start[2] - '0';
        CCellEdit* first = f.list.EditSubItem(row, column);
        // Also stops the case when no editor opened, as the cell is then "none".
        ASSERT_EQ(Fixture::Cell(first), c.start);
        Fixture::Key(c.key, c.held);
        EXPECT_EQ(Fixture::Cell(Fixture::Editor()), c.after) << c.start << " key " << c.key;
        // When Tab has nowhere to go, the very same editor must stay open. For the other keys that
        // stay in place only the cell is checked, not whether the editor was opened anew.
        if (std::string(c.start) == c.after && c.key == VK_TAB) {
            EXPECT_EQ(Fixture::Editor(), first); // left open, unchanged
        }
        EXPECT_EQ(f.host.buttonKeys, 0) << c.start << " key " << c.key;
        f.list.SetFocus();
    }
}

TEST(EditableListCtrl, ReadOnlyAndHiddenColumnsGetNoEditor)
{
    Fixture f;
    f.list.AddReadOnlyColumn(1);
    // A column 4 pixels wide counts as hidden.
    f.list.SetColumnWidth(2, 4);
    EXPECT_EQ(f.list.EditSubItem(0, 1), nullptr);
    EXPECT_EQ(f.list.EditSubItem(0, 2), nullptr);
    // Column 3 and row kRows each lie one past the end; the call must answer null for them.
    EXPECT_EQ(f.list.EditSubItem(0, 3), nullptr);
    EXPECT_EQ(f.list.EditSubItem(kRows, 0), nullptr);

    // Tab into the hidden column closes the editor and opens none.
    ASSERT_NE(f.list.EditSubItem(0, 0), nullptr);
    // Tab skips read-only column 1 and arrives at column 2, which is too narrow for an editor. It
    // does not go on to the next row.
    Fixture::Key(VK_TAB);
    EXPECT_EQ(Fixture::Editor(), nullptr);

    // A click on a read-only cell of a selected row opens nothing either.
    f.Click(f.CellCentre(2, 1));
    f.Click(f.CellCentre(2, 1));
    EXPECT_EQ(Fixture::Editor(), nullptr);
}

TEST(EditableListCtrl, TheParentHearsOfChangedTextsOnlyAndMayRefuseThem)
{
    // The parent hears of an edit when the text differs at the end or when Escape discards typed
    // text, the latter as a null text. An Escape with nothing typed, or the old text typed again,
    // is not reported.
    struct Case {
        const char* name;
        const char* typed; // null: nothing typed
        UINT endKey;       // how the edit ends (0: the list takes the focus)
        LRESULT answer;
        const char* heard; // "" for nothing
        const char* cell;  // the text afterwards
    };
    const Case cases[] = {
        {"kept", "neuf", VK_TAB, 0, "1,2=neuf", "neuf"},
        {"refused", "neuf", 0, 1, "1,2=neuf", "r1c2"},
        {"escape after typing", "neuf", VK_ESCAPE, 0, "1,2=null", "r1c2"},
        {"escape alone", nullptr, VK_ESCAPE, 0, "", "r1c2"},
        {"typed back the same", "r1c2", 0, 0, "", "r1c2"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.host.endAnswer = c.answer;
        CCellEdit* edit = f.list.EditSubItem(1, 2);
        ASSERT_NE(edit, nullptr);
        if (c.typed)
            edit->SetWindowText(c.typed);
        if (c.endKey)
            Fixture::Key(c.endKey);
        else
            f.list.SetFocus();
        // All recorded edits are joined, so a second notification for the same edit would fail the
        // comparison too.
        std::string heard;
        for (const std::string& e : f.host.edits)
            heard += e;
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(f.list.GetItemText(1, 2), CString(c.cell)) << c.name;
        EXPECT_EQ(f.host.buttonKeys, 0) << c.name;
        // In the "kept" case Tab has opened an editor in the next cell, and this closes it.
        f.list.SetFocus();
        CUiTestDriver::PumpUntil([] { return false; }, 10); // closed editors go
    }
}

TEST(EditableListCtrl, TypingWidensTheEditorUpToTheListsEdge)
{
    Fixture f;
    CCellEdit* edit = f.list.EditSubItem(0, 1);
    ASSERT_NE(edit, nullptr);
    CRect before;
    edit->GetWindowRect(&before);
    f.list.ScreenToClient(&before);
    // Drops the selection the editor opens with, so the letters are added after "r0c1" instead of
    // replacing it.
    edit->SetSel(-1, -1);
    for (int i = 0; i < 6; ++i)
        CUiTestDriver::SendKey(*edit, 0, "W");
    CRect wider;
    edit->GetWindowRect(&wider);
    f.list.ScreenToClient(&wider);
    EXPECT_EQ(wider.left, before.left);
    EXPECT_GT(wider.right, before.right);
    EXPECT_EQ(edit->GetWindowText(), CString("r0c1WWWWWW"));

    // Far more text than the list can show: the editor stops growing at the right edge of the
    // client area.
    for (int i = 0; i < 60; ++i)
        CUiTestDriver::SendKey(*edit, 0, "W");
    CRect client;
    f.list.GetClientRect(&client);
    edit->GetWindowRect(&wider);
    f.list.ScreenToClient(&wider);
    EXPECT_EQ(wider.right, client.right);
    f.list.SetFocus();
}

TEST(EditableListCtrl, CheckingOneSelectedRowChecksEverySelectedRowAndTellsTheParentOnce)
{
    // With m_bCheckSelection set, one click checks all five selected rows, but the parent is told
    // only of the clicked row 2. Without it only row 2 is checked.
    for (const BOOL propagate : {TRUE, FALSE}) {
        Fixture f(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        f.list.m_bCheckSelection = propagate;
        for (int r = 0; r < kRows; ++r)
            f.list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
        f.host.changedRows.clear();

        // The check box of row 2, at the start of its first column.
        CRect row;
        f.list.GetItemRect(2, &row, LVIR_BOUNDS);
        CPoint box(row.left, row.CenterPoint().y);
        UINT flags = 0;
        // HitTest fills `flags` and the comma operator then hands them to the comparison. The
        // point moves right one pixel at a time, at most 40, so the test does not depend on where
        // the check box is drawn.
        while (box.x < row.left + 40 && (f.list.HitTest(box, &flags), flags) != LVHT_ONITEMSTATEICON)
            ++box.x;
        ASSERT_EQ(flags, LVHT_ONITEMSTATEICON);
        CUiTestDriver::SendMouse(f.list, Mouse::LeftDown, box);
        CUiTestDriver::SendMouse(f.list, Mouse::LeftUp, box);

        EXPECT_EQ(f.list.CountChecked(), propagate ? kRows : 1) << propagate;
        // The click on the check box must leave the selection as it was, not reduce it to the
        // clicked row.
        EXPECT_EQ(f.list.GetSelectedCount(), UINT(kRows)) << propagate;
        // Without propagation the parent hears nothing at all, as the owners know.
        EXPECT_EQ(f.host.changedRows, propagate ? std::vector<int>{2} : std::vector<int>{}) << propagate;

        // Selection changes alone are never passed on.
        f.host.changedRows.clear();
        f.list.SetItemState(0, 0, LVIS_SELECTED);
        EXPECT_TRUE(f.host.changedRows.empty());
        f.list.SetFocus();
    }
}

TEST(EditableListCtrl, ARightClickNotesTheRowAndOpensTheMenuWhereAsked)
{
    struct Case {
        BOOL onItemsOnly;
        bool overRow;
        int clicked;
        bool menu;
    };
    const Case cases[] = {
        {TRUE, true, 3, true},
        {TRUE, false, -1, false},
        {FALSE, false, -1, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        CWnd target;
        f.list.m_nMenuId = kMenuId;
        f.list.m_bMenuOnItemsOnly = c.onItemsOnly;
        // No row has index 7, so both a row number and the -1 for empty space show that the click
        // wrote the field.
        f.list.m_nClickedItem = 7;
        std::vector<CWnd*> owners;
        // The hook takes the place of the real menu, which would wait for the user. It notes the
        // owner and returns 0, meaning no command was chosen.
        const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu&, UINT, CPoint, CWnd* owner) {
            owners.push_back(owner);
            return UINT(0);
        });
        const CPoint at = c.overRow ? f.CellCentre(3, 1) : CPoint(200, 190);
        CPoint screen = at;
        f.list.ClientToScreen(&screen);
        // The mouse messages carry client coordinates while the cursor has a screen position; both
        // are set to the same point so that either gives the same row.
        CUiTestDriver::PlaceCursor(screen);
        CUiTestDriver::SendMouse(f.list, Mouse::RightDown, at);
        CUiTestDriver::SendMouse(f.list, Mouse::RightUp, at);
        // The hook is global and refers to the local `owners`, so it must be put back before this
        // pass of the loop ends.
        AfxSetTrackPopupMenuHook(previous);
        EXPECT_EQ(f.list.m_nClickedItem, c.clicked);
        // One entry means the menu opened exactly once, with the list's parent as its owner.
        EXPECT_EQ(owners, c.menu ? std::vector<CWnd*>{&f.host} : std::vector<CWnd*>{});
    }
}

TEST(EditableListCtrl, AColumnOutOfSightIsScrolledIntoViewBeforeItsEditorOpens)
{
    Fixture f;
    // In a list 120 wide, with columns of 80 and 200 ahead of it, column 2 starts at 280 and is
    // out of sight.
    f.list.MoveWindow(CRect(0, 0, 120, 200));
    f.list.SetColumnWidth(1, 200);
    CUiTestDriver::PumpUntil([] { return false; }, 20);
    CCellEdit* edit = f.list.EditSubItem(1, 2);
    ASSERT_NE(edit, nullptr);
    CRect cell;
    CRect rect;
    CRect client;
    // The cell is measured after the editor opens, so its rectangle already reflects the
    // scrolling.
    f.list.GetSubItemRect(1, 2, LVIR_BOUNDS, &cell);
    f.list.GetClientRect(&client);
    edit->GetWindowRect(&rect);
    f.list.ScreenToClient(&rect);
    EXPECT_GE(cell.left, client.left);
    EXPECT_LT(cell.left, client.right);
    EXPECT_EQ(rect.left, cell.left + 4);
    // The editor is kept within the visible part of the list even where the cell reaches beyond
    // it.
    EXPECT_LE(rect.right, client.right);
    f.list.SetFocus();
}

TEST(EditableListCtrl, AnOpenEditorEndsWithTheList)
{
    // The first pass destroys the window and expects the editor to be gone. The second has no
    // check of its own: it passes if the fixture's destruction copes with an open editor.
    for (const bool destroyed : {true, false}) {
        Fixture f;
        ASSERT_NE(f.list.EditSubItem(1, 1), nullptr);
        if (destroyed) {
            f.list.DestroyWindow();
            EXPECT_EQ(Fixture::Editor(), nullptr);
        }
        // Otherwise the list's object goes with the editor still open.
    }
}

TEST(EditableListCtrl, FindsRowsByDataAndCellsByPoint)
{
    Fixture f;
    int marker = 0;
    f.list.SetItemData(3, reinterpret_cast<DWORD_PTR>(&marker));
    EXPECT_EQ(f.list.FindItemByData(&marker), 3);
    // The address of `f` was not stored with any row, so the search must end with -1.
    EXPECT_EQ(f.list.FindItemByData(&f), -1);

    CRect row;
    f.list.GetItemRect(2, &row, LVIR_BOUNDS);
    const int y = row.CenterPoint().y;
    // Column 0 covers 0 to 80 from the row's left, both included, so 80 still gives column 0 and
    // 81 gives column 1. At 260 the point is past the last column's end at 240, and no row is
    // found.
    struct Case {
        int x;
        int row;
        int column;
    };
    // Both edges of a column belong to it: the first one that has the point wins.
    const Case cases[] = {{row.left + 1, 2, 0},
                          {row.left + kColumnWidth, 2, 0},
                          {row.left + kColumnWidth + 1, 2, 1},
                          {row.left + 3 * kColumnWidth - 1, 2, 2},
                          {row.left + 3 * kColumnWidth + 20, -1, 0}};
    for (const Case& c : cases) {
        // Starts at a value no column has, so a hit that leaves it unwritten fails. After a miss
        // its value is not checked.
        int column = -7;
        EXPECT_EQ(f.list.HitTestCell(CPoint(c.x, y), &column), c.row) << c.x;
        if (c.row >= 0) {
            EXPECT_EQ(column, c.column) << c.x;
        }
    }
}

} // namespace
