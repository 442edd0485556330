#pragma once
// CVrItem: an item of the workspace explorer's and the documentation dossier's
// trees, kept as the tree item's data. Kinds 100 and above are workspace items
// whose data (CVrItemData) is shared between the copies of an item and
// reference-counted, so that an object shown in several places goes once,
// with its last item; lower kinds are the dossier's own items, whose data is
// a documentation object (the dossier, an edition, a level). CVrGroupe is the
// explorer's folder object.

#include "platform/core/Collections.h"
#include "platform/core/FixedAlloc.h"
#include "platform/ui/TreeCtrl.h"

#include <vector>

class CDossier;
class CListCtrl;

// Data kinds of an item: a workspace item's shared data, or a documentation
// object (a page of the dossier, an edition, an entry of an edition).
enum : int { kVrDataPage = 0, kVrDataEdition = 2, kVrDataEntry = 3, kVrDataWorkspace = 10 };

// Shared data of workspace items: the object they stand for, which the items
// delete (or not) by their kind.
class CVrItemData : public CObject {
    DECLARE_SERIAL(CVrItemData)
    VR_DECLARE_FIXED_ALLOC(CVrItemData) // one per item of a tree
public:
    explicit CVrItemData(CObject* object = nullptr) : m_pObject(object) {}
    // An object that came whole with data read from an archive is the data's
    // own and goes with it, whoever deletes the data.
    ~CVrItemData() override;
    CVrItemData(const CVrItemData&) = delete;
    CVrItemData& operator=(const CVrItemData&) = delete;

    void AddRef() { ++m_nRefCount; }
    // Deletes the data (never an object of the program's) at its last reference.
    void Release();

    // Count, archived flag, then the object itself or a number standing for
    // it. Such a number is only good in the running program that wrote it:
    // read anywhere else (or once that program forgot it) it gives no object.
    void Serialize(CArchive& ar) override;

    CObject* m_pObject;
    int m_nRefCount = 1;
    BOOL m_bArchiveObject = FALSE;
    // Read from an archive (a drag): the items that hold it own it whatever
    // their kind, and an object read with it.
    BOOL m_bRead = FALSE;
};

// The explorer's folder: a group of items, the project node, a group of the
// queries tab.
class CVrGroupe : public CObject {
    DECLARE_SERIAL(CVrGroupe)
public:
    // Where a group stands, which whoever creates it sets.
    enum : int { kUnderWorkspace = 1, kUnderModel = 2, kUnderLabelItem = 3, kUnderSubModel = 4, kQuery = 5 };

    CVrGroupe(); // named "Nouveau groupe"
    ~CVrGroupe() override;

    // Name, description, kind.
    void Serialize(CArchive& ar) override;

    CString m_strName;
    CString m_strDescription; // the project node's project file
    int m_nGroupKind = 0;
};

class CVrItem : public CObject {
    DECLARE_SERIAL(CVrItem)
    VR_DECLARE_FIXED_ALLOC(CVrItem) // one per item of a tree
public:
    CVrItem() = default;
    // A documentation item; an edition (kind 8) gets one child per entry of
    // the edition, nested by their depth.
    CVrItem(const CString& label, int kind, DWORD option, int dataKind, CObject* data);
    // Deletes the child items, then lets go of the data: at the last reference
    // of a workspace item's data (kind 106 excepted, unless the data was read
    // from a drag) the data goes, with its object for the kinds that own
    // theirs and for an object read with the data. A child item leaves its
    // parent's list, so either may be deleted first.
    ~CVrItem() override;
    CVrItem(const CVrItem&) = delete;
    CVrItem& operator=(const CVrItem&) = delete;

    // A workspace item: the data pointer is taken over with the reference the caller holds.
    void Set(const CString& label, int kind, CVrItemData* data, DWORD option = 0);
    // A documentation item, or a copy of an item (its data shared as it is).
    void SetDocumentationItem(const CString& label, int kind, DWORD option, int dataKind, CObject* data);
    // Takes the child over; it is inserted below this item by InsertInTree.
    void AddChild(CVrItem* child);
    const std::vector<CVrItem*>& Children() const { return m_children; }

    // Inserts the item (bold when it has content) and its children below it,
    // each last; the item is its tree item's data. Answers the new tree item.
    HTREEITEM InsertInTree(CTreeCtrl* tree, HTREEITEM parent, HTREEITEM insertAfter);
    // Into an icon list at `position`; the list index. Items other than the
    // dossier and the editions sit 16 pixels right of where the list put them.
    int InsertInList(CListCtrl* list, int position);
    // Whether the item is shown in bold.
    BOOL HasContent() const;
    // The documentation property page and image of the item's kind.
    int GetPropertyPage() const;
    int GetImage() const;
    // The place of the item's edition in `editions` (edition codes), once the
    // editions without a usable template are dropped from it; -1 when absent.
    // The codes are looked up in `dossier`, by default the edition's own
    // (which only the mock-up editions keep).
    int FindEditionIndex(CWordArray& editions, const CDossier* dossier = nullptr) const;

    // The shared data of a workspace item; null for other items.
    CVrItemData* GetVrItemData() const;
    // The object of the item's shared data; null without.
    CObject* GetDataObject() const;
    void SetDataObject(CObject* object);

    // Tree handle (meaningless once read: set again by InsertInTree), label,
    // kind, data kind, data object. The children and the option are not
    // archived. An item read holds its data alone.
    void Serialize(CArchive& ar) override;

    HTREEITEM m_hTreeItem = nullptr; // the tree item it was last inserted as
    CString m_strLabel;
    int m_nKind = 0;
    DWORD m_dwOption = 0;
    int m_nDataKind = kVrDataWorkspace;
    CObject* m_pData = nullptr;

private:
    // Drops the data as the destructor says.
    void ReleaseData();
    // The documentation entries of an edition as nested children.
    void AddEditionEntries();

    CVrItem* m_pParent = nullptr;
    std::vector<CVrItem*> m_children;
    // A documentation object read from an archive belongs to the item.
    BOOL m_bOwnsData = FALSE;
};
