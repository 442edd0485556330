#pragma once
// CTreeListCtrl: a tree whose items carry several columns of text under a
// header (CTreeListHeader). The tree draws its lines, buttons and check
// boxes in the first column; the control paints every column's text over it.
// Each item holds a CTreeListItem with its texts; the items' own labels stay
// empty. It adds multiple selection (Ctrl and Shift clicks), check boxes that
// carry their state up to the parents (and down to the children when asked),
// and dragging a branch onto another item.

#include "controls/general/TreeListHeader.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeCtrl.h"

#include <functional>

class CDC;

// The texts of one tree item, all columns in one string.
class CTreeListItem {
public:
    // Between two column texts: byte 0xB6, which names do not hold.
    static constexpr char kSeparator = static_cast<char>(0xB6);

    // The text of the column; empty when the record has fewer columns.
    CString GetColumnText(int column) const;
    // Adds separators first when the record has fewer columns.
    void SetColumnText(int column, const CString& text);

    CString m_strText;
    void* m_pObject = nullptr;
    BOOL m_bBold = FALSE;
    COLORREF m_crText = 0;
};

class CTreeListCtrl : public CTreeCtrl {
public:
    // (tree, dragged item, target, insert-after, testing) -> accept. Out of a
    // test, the callback may change the target and the insert-after item.
    using AcceptDrop = std::function<BOOL(CTreeListCtrl&, HTREEITEM, HTREEITEM&, HTREEITEM&, BOOL)>;

    static constexpr UINT kTreeId = 373;
    static constexpr UINT kHeaderId = 337;

    CTreeListCtrl();
    ~CTreeListCtrl() override;

    CTreeListHeader& GetHeader() { return m_header; }
    CImageList& GetSortImages() { return m_sortImages; }

    // --- Columns -------------------------------------------------------------
    // `align` 0 left, 1 right, 2 centre; `width` -1 leaves the header's default.
    int InsertColumn(int index, LPCTSTR title, int align = 0, int width = -1);
    int GetColumnWidth(int column) const;
    int GetColumnAlign(int column) const;
    int GetColumnCount() const { return m_nColumns; }
    int GetTotalWidth() const { return m_nTotalWidth; }
    // Adds up the widths of the header's columns again.
    void RecalcTotalWidth();

    // --- Items ---------------------------------------------------------------
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM InsertItemWithImage(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                                  HTREEITEM insertAfter = TVI_LAST);
    BOOL SetItemText(HTREEITEM item, int column, LPCTSTR text);
    CString GetItemText(HTREEITEM item, int column) const;
    BOOL SetItemColor(HTREEITEM item, COLORREF colour, BOOL redraw = TRUE);
    BOOL SetItemBold(HTREEITEM item, BOOL bold, BOOL redraw = TRUE);
    void SetItemObject(HTREEITEM item, void* object);
    void* GetItemObject(HTREEITEM item) const;
    CTreeListItem* GetRecord(HTREEITEM item) const;
    // Records made and not yet freed.
    int GetRecordCount() const { return m_nItems; }

    // Sorts the children of `parent` (TVI_ROOT: the top level) by a column's texts.
    BOOL SortChildren(int column, BOOL ascending, HTREEITEM parent);
    // Frees the records of the branch, then deletes it.
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    // A copy of the item (record, overlay and check state) under `newParent`.
    HTREEITEM CopyItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM CopyBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM MoveBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter = TVI_LAST);

    // Depth first: first child, else next sibling, else an ancestor's next sibling.
    HTREEITEM GetNextItemInOrder(HTREEITEM item) const;
    HTREEITEM GetFirstChecked() const;
    HTREEITEM GetNextChecked(HTREEITEM item) const;
    // Whether `item` is `ancestor` or lies inside its branch.
    BOOL IsInBranch(HTREEITEM item, HTREEITEM ancestor) const;

    // Checks or unchecks the item as a click on its box does: the parents follow
    // (and the children, with check propagation on).
    void SetCheckAndPropagate(HTREEITEM item, BOOL check);

    // --- Options ---------------------------------------------------------------
    BOOL m_bDblClickInColumns = FALSE;
    BOOL m_bPropagateChecks = FALSE;
    BOOL m_bMultipleSelection = FALSE;
    BOOL m_bDragEnabled = FALSE;
    BOOL m_bDragOnMove = FALSE;
    UINT m_nContextMenu = 0;
    AcceptDrop m_acceptDrop;
    // 0 or negative: where the columns start while the owner scrolls them.
    int m_nOffset = 0;

    // --- Shared rules ------------------------------------------------------------
    // The order of two column texts: texts with the same prefix before their
    // first digit compare by the number that follows it ("Item9" before
    // "Item10"); otherwise, and for equal numbers, the whole texts without case.
    static int CompareTexts(const CString& a, const CString& b, BOOL ascending);
    // The text as a column of `width` shows it: a text wider than width - 8
    // loses characters from its end until it fits, then one more, and ends with "...".
    static CString FitText(const CString& text, int width, const std::function<int(const CString&)>& measure);

    // Paints the column texts of the visible items (the tree has drawn its own part).
    void DrawColumns(CDC* dc);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnDestroy();
    void OnCustomDraw(NMHDR* hdr, LRESULT* result);
    void OnBeginDrag(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    struct SortParams {
        int column;
        BOOL ascending;
    };
    static int CompareItems(LPARAM record1, LPARAM record2, LPARAM params);

    CTreeListItem* NewRecord(LPCTSTR text);
    void FreeRecords(HTREEITEM item);
    void ClearSelection();
    void SelectRange(HTREEITEM from, HTREEITEM to);
    void UpdateParents(HTREEITEM item, BOOL checked);
    void CheckDescendants(HTREEITEM item, BOOL checked);
    void StartDrag(HTREEITEM item);
    // Redoes the owner window's layout (scroll bar and header).
    void UpdateOwnerLayout();
    CWnd* NotifyWindow();

    CTreeListHeader m_header;
    CImageList m_sortImages;
    int m_nColumns = 0;
    int m_nTotalWidth = 0;
    int m_nItems = 0;
    HTREEITEM m_hAnchor = nullptr;
    BOOL m_bDragging = FALSE;
    HTREEITEM m_hDragged = nullptr;
    HTREEITEM m_hDropTarget = nullptr;
    int m_nArrowCursor = 0;
    int m_nNoDropCursor = 0;
    // A click on a check box that this control answered itself: its release stays here too.
    BOOL m_bSwallowRelease = FALSE;
    CWnd* m_pNotify = nullptr;
};
