#pragma once
// CNoeudDataItem: a node of the short-lived tree that mirrors a list of data
// items in which a composed item shows its components as sub-lines. The
// property and attribute lists read their lines into such a tree when the
// user moves lines, rearrange it, read it back depth first and delete the
// root, which deletes the whole tree. A node only refers to its item.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CDataItem;

class CNoeudDataItem : public CObject {
public:
    CNoeudDataItem();
    // Deletes the children (first first, null entries skipped), then the
    // array; never the item.
    ~CNoeudDataItem() override;

    CDataItem* m_pDataItem;       // null for the root
    LONG m_bSelected;             // non-zero when the item's line is selected
    CObArray* m_pChildren;        // owned: the components' nodes, in order
    CNoeudDataItem* m_pParent;    // null for the root

    int GetChildCount() const { return static_cast<int>(m_pChildren->GetSize()); }
    CNoeudDataItem* GetChild(int index) const;
    // Appended at the array's current count, with this node as its parent.
    CNoeudDataItem* AddChild(CDataItem* item, BOOL selected);

    // The moves of the lists' "up", "down", "into the group above" and "out
    // of the group" commands, over the whole subtree. The items' composition
    // follows the tree (components, composites, levels, and the lengths of
    // the composites a component leaves or joins going out), so they run
    // inside the caller's undo block; the order of the top-level lines is
    // the caller's to write back. A selected node moves one step with its
    // subtree, whose own selection does not move it again. TRUE when
    // something moved.
    BOOL MoveSelectedUp();
    BOOL MoveSelectedDown();
    BOOL MoveSelectedIntoGroupAbove();
    BOOL MoveSelectedOutOfGroup();

    // Depth first, a node before its children; the root itself is skipped.
    void CollectItems(CArray<CDataItem*, CDataItem*>& items) const;
    // The selection flags in the same order, for reselecting the lines.
    void CollectSelection(CArray<LONG, LONG>& selected) const;

private:
    int IndexOf(const CNoeudDataItem* child) const;
    BOOL MoveIntoPrecedingSibling();
    BOOL MoveAfterParent();
    void ClearSelection();
};
