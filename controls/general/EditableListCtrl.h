#pragma once
// CEditableListCtrl: a report list whose cells the user edits in place, like a
// small spreadsheet. A click on a cell of an already selected row opens a
// CCellEdit over the cell; the editor's keys move it from cell to cell.
// Columns may be read-only; the owner may ask for a context menu on right
// clicks and, for check-box lists, for a check change on a selected row to
// reach every selected row.

#include "platform/ui/ListCtrl.h"

#include <vector>

class CCellEdit;

class CEditableListCtrl : public CListCtrl {
public:
    CEditableListCtrl() = default;
    ~CEditableListCtrl() override;

    // The editor opened on the cell; null when the cell cannot be edited
    // (read-only, hidden or missing column, row that cannot be shown).
    CCellEdit* EditSubItem(int row, int column);
    // The row under the client point and, in `column`, the column there; -1 for none.
    int HitTestCell(CPoint point, int* column) const;

    void AddReadOnlyColumn(int column) { m_readOnlyColumns.push_back(static_cast<short>(column)); }
    BOOL IsColumnEditable(int column) const;
    // From the cell (row, column), the next or previous editable cell, going
    // to the next or previous row past the last or first column: its row,
    // `column` set to its column; -1 when there is none.
    int NextEditableCell(int row, int& column) const;
    int PrevEditableCell(int row, int& column) const;

    int FindItemByData(const void* data) const;
    int CountChecked() const;

    // Set by the owner: a check change on a selected row is given to every selected row.
    BOOL m_bCheckSelection = FALSE;
    // Set by the owner: it hears of every change of a row (selection included).
    BOOL m_bNotifyParent = FALSE;
    // Set by the owner: the menu resource whose first sub-menu is the context menu (0: none).
    UINT m_nMenuId = 0;
    // Set by the owner: the context menu opens only over a row.
    BOOL m_bMenuOnItemsOnly = FALSE;
    // Set by the owner: receives the context menu's commands (null: the parent).
    CWnd* m_pMenuTarget = nullptr;
    // The row under the last right click, -1 for none; for the owner's menu commands.
    int m_nClickedItem = -1;

protected:
    void OnBeginLabelEdit(NMHDR* hdr, LRESULT* result);
    BOOL OnEndLabelEdit(NMHDR* hdr, LRESULT* result);
    BOOL OnItemChanged(NMHDR* hdr, LRESULT* result);
    void OnRClick(NMHDR* hdr, LRESULT* result);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // An editor still open when the list goes ends with it, its edit dropped.
    void CloseEditor();
    // Scrolls the list sideways so that the column starting `offset` pixels from the row's left edge shows.
    void ScrollColumnIntoView(int row, int offset);

    BOOL m_bPropagating = FALSE;
    std::vector<short> m_readOnlyColumns;
};
