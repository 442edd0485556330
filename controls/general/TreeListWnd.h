#pragma once
// CTreeListWnd: the tree-list control as dialog templates place it, a custom
// control of the window class kTreeListClass. Once it takes over the
// template's control, it holds the header, the tree below it and a
// horizontal scroll bar that shifts the columns and the header together when
// they are wider than the window. A click on a heading sorts the tree by
// that column, ascending first, then the other way on each further click.

#include "controls/general/TreeListCtrl.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ScrollBar.h"

inline constexpr const char* kTreeListClass = "VandrelTreeList";

class CTreeListWnd : public CWnd {
public:
    static constexpr UINT kScrollBarId = 377;
    // Pixels of one step of the horizontal scroll bar.
    static constexpr int kScrollStep = 6;

    CTreeListWnd() = default;

    // Takes over the control `id` of `dialog` and creates the header, the tree and the scroll bar.
    BOOL SubclassControl(UINT id, CWnd* dialog);

    CTreeListCtrl& GetTree() { return m_tree; }
    CScrollBar& GetScrollBar() { return m_scrollBar; }

    // Places the scroll bar and the header after the columns' total width changed.
    void UpdateScrollBar();
    // Sorts the children of `first` and of each following sibling by the column, level by level down.
    void SortChildrenAll(int column, BOOL ascending, HTREEITEM first);
    // step × (value / step + 1).
    static int RoundUp(int value, int step) { return step * (value / step + 1); }

    BOOL m_bSortOnHeaderClick = TRUE;

protected:
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    // Forwarded to the dialog as it came.
    LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    DECLARE_MESSAGE_MAP()

private:
    void PlaceHeader();
    void OnHeaderClick(int column);
    void OnHeaderChanged();
    int TreeClientWidth() const;

    CFont m_font;
    CTreeListCtrl m_tree;
    CScrollBar m_scrollBar;
    int m_nHeaderHeight = 0;
};
