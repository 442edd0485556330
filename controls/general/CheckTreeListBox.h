#pragma once
// CCheckTreeListBox: a tree of labelled nodes in an owner-drawn list box.
// Each shown node is one line whose item data is the node; a node is shown
// exactly when every ancestor below the invisible root is expanded, and the
// lines of its shown descendants follow it depth first. A node draws an
// expander, an empty box or a two- or three-state check box in front of its
// label; clicks on that bitmap expand, collapse or check without the list's
// own click handling. The nodes belong to the box; their data objects belong
// to the dialog that fills it.

#include "controls/general/BubbleListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"

#include "platform/core/Collections.h"

#include <vector>

class CCheckTreeListBox;

// One node. The node owns its children; the dialogs write the text colour,
// dimmed flag, bitmap name and check state directly.
class CCheckTreeListItem : public CObject {
public:
    CCheckTreeListItem(CCheckTreeListBox* owner, CCheckTreeListItem* parent);
    ~CCheckTreeListItem() override;
    CCheckTreeListItem(const CCheckTreeListItem&) = delete;
    CCheckTreeListItem& operator=(const CCheckTreeListItem&) = delete;

    // Places a child among the others: before the first label that is equal
    // or greater (letter case aside) when this node sorts, else last.
    void InsertChild(CCheckTreeListItem* child);
    // Takes a child out of the children without deleting it.
    void RemoveChild(CCheckTreeListItem* child);
    void SwapChildren(int first, int second);

    // -1 when there is no child; GetNextChild gives -1 after the last one.
    int GetFirstChildPosition() const { return m_children.empty() ? -1 : 0; }
    CCheckTreeListItem* GetNextChild(int& position) const;
    CCheckTreeListItem* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    BOOL HasChildren() const { return !m_children.empty(); }
    int IndexOfChild(const CCheckTreeListItem* child) const;

    // These repaint the node's line when it is shown.
    void SetEnabled(BOOL enabled);
    void SetText(const CString& text);
    void SetSecondText(const CString& text);

    CCheckTreeListBox* m_pOwner;
    CCheckTreeListItem* m_pParent;
    CCheckTreeListItem* m_pPrevious = nullptr;
    CCheckTreeListItem* m_pNext = nullptr;
    BOOL m_bExpanded = FALSE;
    BOOL m_bSortChildren = TRUE;
    BOOL m_bShowChildIcons = TRUE;
    BOOL m_bDimmed = FALSE;
    BOOL m_bToggleOnDblClk = TRUE;
    int m_nLevel;
    CString m_strText;
    CObject* m_pData = nullptr;
    BOOL m_bChildTips = FALSE;
    CString m_strSecondText;
    // When set, the bitmap of that name replaces the expander or check box.
    CString m_strBitmap;
    COLORREF m_crText;
    // 0 not checked, 1 checked, 2 undefined.
    int m_nCheck = 0;
    BOOL m_bHasCheckBox = FALSE;
    BOOL m_bThreeState = FALSE;
    int m_nTag = 0;
    BOOL m_bEnabled = TRUE;

private:
    void Relink();
    void Repaint();

    std::vector<CCheckTreeListItem*> m_children;
};

class CCheckTreeListBox : public CBubbleListBox {
public:
    // WM_COMMAND of an expander click goes to `notify`.
    explicit CCheckTreeListBox(CWnd* notify);
    ~CCheckTreeListBox() override;

    // The new node, one level below `parent` (null: the top level), placed
    // among its siblings and shown when the parent is. `select` selects its
    // line.
    CCheckTreeListItem* AddItem(CCheckTreeListItem* parent, const CString& label, CObject* data = nullptr,
        BOOL expanded = FALSE, BOOL sortChildren = TRUE, BOOL showChildIcons = TRUE, BOOL select = FALSE,
        BOOL toggleOnDblClk = TRUE, BOOL childTips = FALSE, const CString& secondText = CString());
    // A check node: no sorting, child icons or double-click toggling of its
    // own; never selected.
    CCheckTreeListItem* AddCheckItem(CCheckTreeListItem* parent, const CString& label, int check = 0,
        BOOL threeState = FALSE, int tag = 0, BOOL enabled = TRUE, BOOL childTips = FALSE,
        const CString& secondText = CString(), CObject* data = nullptr);
    // Whether the top-level nodes sort; clear it before adding for insertion order.
    void SetSorted(BOOL sorted) { m_root.m_bSortChildren = sorted; }
    CCheckTreeListItem* GetRoot() { return &m_root; }

    using CBubbleListBox::DeleteItem;
    void DeleteItem(int line);
    void DeleteNode(CCheckTreeListItem* node);
    // Empties the box and deletes every node below the root.
    virtual void RemoveAll();

    void Expand(int line);
    void Collapse(int line);
    // The node and every descendant.
    void ExpandAll(CCheckTreeListItem* node);
    // Swaps the node with its previous or next sibling; FALSE when the
    // parent sorts or there is no such sibling.
    BOOL MoveItem(int line, BOOL up);
    // Places the node again among its siblings (after a label change); FALSE
    // when it cannot be shown again.
    BOOL Reposition(int line);
    // Ends a filling done with redrawing off and repaints at once.
    void EndUpdate();

    CCheckTreeListItem* GetItem(int line) const;
    int FindItemIndex(const CCheckTreeListItem* node) const;
    int FindLineByData(const CObject* data) const;
    // Exact, case-sensitive label.
    int FindLineByText(const CString& text) const;
    // Depth first, shown or not; `level` -1 for any.
    CCheckTreeListItem* FindNode(const CObject* data, int level = -1) const;

    int GetFirstSelected() const;
    CCheckTreeListItem* GetSelectedItem() const;
    // The data objects of the selected lines, in line order, of `level` (-1
    // any); nodes without data are skipped. The count.
    int GetSelectedObjects(CObList& objects, int level = -1) const;
    int GetSelectedCount(int level = -1) const;
    // -1: the number of lines; else the shown nodes of that level that carry data.
    int GetCount(int level = -1) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }
    void GetTipText(CString& text, int index) override;

    BOOL IsPressedInIconZone() const { return m_bPressedInIcon; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // A node below `parent` (the root when null, which `parent` then becomes).
    CCheckTreeListItem* NewNode(CCheckTreeListItem*& parent, const CString& label, CObject* data, BOOL childTips,
        const CString& secondText);
    CCheckTreeListItem* Add(CCheckTreeListItem* parent, CCheckTreeListItem* node);
    // The line a shown node takes (or has), from the tree alone.
    int LineFor(const CCheckTreeListItem* node) const;
    BOOL IsShown(const CCheckTreeListItem* node) const;
    static int ShownLines(const CCheckTreeListItem* node);
    // Inserts the children of `node` after `line` (with the shown subtrees of
    // expanded children; with `all`, every descendant expanded). Lines added.
    int ShowChildren(CCheckTreeListItem* node, int line, bool all);
    void Toggle(int line, CCheckTreeListItem& node);
    void SelectLine(int line);
    int VisibleLines() const;
    void NotifyToggled();
    CBitmap& BitmapFor(const CCheckTreeListItem& node);

    CListBoxColours m_colours;
    CBitmap m_open;
    CBitmap m_close;
    CBitmap m_void;
    CBitmap m_checks[3];
    CBitmap m_checksDisabled[3];
    // Usually the dialog, whose window may not exist yet at construction.
    CWnd* m_pNotify;
    CCheckTreeListItem m_root;
    BOOL m_bPressedInIcon = FALSE;
};
