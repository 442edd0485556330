#pragma once
// CVrItem: an item of the workspace explorer's and the documentation dossier's
// trees, kept as the tree item's data. Kinds 100 and above are workspace items
// whose data (CVrItemData) is shared between the copies of an item and
// reference-counted; lower kinds are the dossier's own items.

#include "platform/ui/TreeCtrl.h"

#include <vector>

// Shared data of workspace items: the object they stand for.
class CVrItemData {
public:
    explicit CVrItemData(CObject* object = nullptr, BOOL ownsObject = FALSE)
        : m_pObject(object), m_bOwnsObject(ownsObject)
    {
    }
    virtual ~CVrItemData();
    CVrItemData(const CVrItemData&) = delete;
    CVrItemData& operator=(const CVrItemData&) = delete;

    void AddRef() { ++m_nRefCount; }
    // Deletes the data at its last reference.
    void Release();

    CObject* m_pObject;
    int m_nRefCount = 1;
    BOOL m_bOwnsObject;
};

class CVrItem {
public:
    CVrItem() = default;
    // Deletes the child items and releases the shared data; a child item
    // leaves its parent's list, so either may be deleted first.
    virtual ~CVrItem();
    CVrItem(const CVrItem&) = delete;
    CVrItem& operator=(const CVrItem&) = delete;

    // The data pointer is taken over with the reference the caller holds.
    void SetFields(const CString& label, int kind, BOOL bold, DWORD value, CVrItemData* data);
    // Takes the child over; it is inserted below this item by InsertInTree.
    void AddChild(CVrItem* child);
    const std::vector<CVrItem*>& Children() const { return m_children; }

    // Inserts the item (bold when it has content) and its children below it,
    // each last; the item is its tree item's data. Answers the new tree item.
    HTREEITEM InsertInTree(CTreeCtrl* tree, HTREEITEM parent, HTREEITEM insertAfter);
    // Whether the item is shown in bold.
    BOOL HasContent() const;

    HTREEITEM m_hTreeItem = nullptr; // the tree item it was last inserted as
    CString m_strLabel;
    int m_nKind = 0;
    BOOL m_bBold = FALSE;
    DWORD m_dwValue = 0;
    CVrItemData* m_pData = nullptr;

private:
    CVrItem* m_pParent = nullptr;
    std::vector<CVrItem*> m_children;
};
