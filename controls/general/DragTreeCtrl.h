#pragma once
// CDragTreeCtrl: the tree control of the workspace explorer, the dossier
// dialog and the choice dialogs. Its owner drags items with the mouse (the
// tree leaves mouse moves to it); keys meant for an open label editor reach
// the editor before the dialog's buttons; and it walks trees whose item data
// are CVrItem. A walk is depth first, an item before its children.

#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WindowSupport.h"
#include "workspace/VrItem.h"

#include <vector>

class CDragTreeCtrl : public CTreeCtrl {
public:
    CDragTreeCtrl() = default;

    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The item data of a tree item; null without.
    CVrItem* GetVrItem(HTREEITEM item) const { return item ? reinterpret_cast<CVrItem*>(GetItemData(item)) : nullptr; }

    // From `start` (null: the first root) to the end of the tree: the first
    // item data that wraps `object`; null at the first item without data.
    CVrItem* FindTreeItemByObject(const CObject* object, HTREEITEM start = nullptr) const;
    // Every item data that wraps `object`, once each, walking as above.
    void CollectTreeItemsByObject(std::vector<CVrItem*>& items, const CObject* object, HTREEITEM start = nullptr) const;

    void DeleteTreeItemOf(CVrItem* data);
    // Frees the item data of the branch, then deletes the branch.
    void DeleteTreeItem(HTREEITEM item);
    void DeleteChildItems(HTREEITEM item);
    // Deletes the workspace item data (kinds 100 and above) of the branch (null:
    // the whole tree) and clears the items' data, up to the first dossier item.
    void FreeTreeItemData(HTREEITEM item = nullptr);

    // Kind -1 matches any item data.
    HTREEITEM FindNextItemOfKind(HTREEITEM root, HTREEITEM start, int kind) const;
    HTREEITEM FindLastItemOfKind(HTREEITEM root, int kind) const;
    HTREEITEM FindPrevItemOfKind(HTREEITEM stop, HTREEITEM start, int kind) const;
    HTREEITEM FindAncestorOfKind(HTREEITEM item, int kind) const;

    // The copies share the source's data (one more reference for workspace items).
    HTREEITEM CopyTreeItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter);
    HTREEITEM CopyTreeBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter);
    // Copies first and deletes the source afterwards, so shared data survives.
    HTREEITEM MoveTreeBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter);

    WORD CountChildItems(HTREEITEM item) const;
    void CollapseAll();
    void CollapseBranch(HTREEITEM item);

    // Set by the owner while it drags an item.
    BOOL m_bDragging = FALSE;
    int m_nArrowCursor = IDC_ARROW;
    // For the owner's feedback over a place that takes no drop.
    int m_nNoDropCursor = IDC_NO;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // The item after `item` in a walk that ends on climbing back to `stop`
    // (null: the end of the tree); `children` lets it go down into `item`.
    HTREEITEM NextInWalk(HTREEITEM item, HTREEITEM stop, bool children = true) const;
    bool HasKind(HTREEITEM item, int kind) const;
};
