#pragma once
// "Collection" (20229): the collections of one group of objects (the legs of
// relations, the columns of indexes and primary keys, the attribute pairs of
// foreign keys, the members of data groups...), model by model; the analyst
// picks one model's collection and "&Consolider" imposes it on every model.

#include "platform/core/Object.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <memory>
#include <vector>

class CMessageObject;

// A line of the list: a member's own line (no entry) or one of its entries.
class CItemCollection : public CObject {
public:
    CItemCollection(CMessageObject* member, CObject* entry) : m_pMember(member), m_pEntry(entry) {}
    CMessageObject* m_pMember = nullptr;
    CObject* m_pEntry = nullptr;
};

// 8650, not sorted: a member's model name in blue, its entries indented.
class CListeCollection : public CListBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    CItemCollection* GetItem(int index) const;
    // The text of an entry of the owner's kind.
    static CString EntryText(WORD ownerType, CObject* entry);

    WORD m_wOwnerType = 0;
};

class CDialogCollection : public CDialog {
public:
    enum { IDD = 20229 };
    enum : UINT { IDC_LIST = 8650, IDC_NOTE = 8750 };

    // `owner` is the leader of the group.
    CDialogCollection(CMessageObject* owner, CWnd* parent = nullptr);
    ~CDialogCollection() override;

    CListeCollection& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;     // "&Consolider"
    void OnCancel() override; // "&Sortir"
    void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void AddLine(CMessageObject* member, CObject* entry);
    // Empties the list and deletes its items.
    void FreeItems();
    // The question asked before a collection that cannot be imposed whole.
    UINT LossQuestionId() const;

    CMessageObject* m_pOwner = nullptr;
    CListeCollection m_list;
    std::vector<std::unique_ptr<CItemCollection>> m_items;
};
