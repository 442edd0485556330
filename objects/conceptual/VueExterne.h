#pragma once
// External views: the data a user or an application sees, as an ordered
// list of data items and data groups, each with a repetition text, filed
// under a family. Built from the same entries as data groups.

#include "objects/conceptual/Groupe.h"

class CVueExterne : public CEntryHolder<CMethodObject, CVueExterne> {
    DECLARE_SERIAL(CVueExterne)
public:
    static constexpr WORD kTypeCode = 34;
    static constexpr WORD kFamilyCode = 52;
    static constexpr int (CDataItem::*kMemberLeaves)(CMessageObject*) = &CDataItem::RemoveExternalView;

    CVueExterne();
    ~CVueExterne() override;

    // After the named-object part: the family, then the entries.
    void Serialize(CArchive& ar) override;

    // The family goes with the entries' copy.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2016; }
    // 150 the members of the wanted type; nothing for other links.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Asked as an external view: 52 the family; asked as another kind: an
    // empty text, passed on to the asking object when there is one.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // 4, 6, 12 and 35: the members of that type, each with the view as its link.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    BOOL ApplyConsolidation(BOOL testOnly) override;

    // Links of files before version 100: 150 makes the object an entry.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // --- Entries -------------------------------------------------------------------------
    // Null for an object already listed or a position neither -1 nor within
    // 0..count. The caller also calls CDataItem::InsertExternalView.
    CItemRepeat* AddEntry(int position, CMessageObject* object, const CString& repeatText);
    CString GetFamily() const { return m_strFamily; }
    void SetFamily(const CString& family);
    void CollectSubGroupNames(CStringList* names) const;
    CItemRepeat* FindEntry(const CString& name, WORD kind, int& count, CString& text, BOOL recurse) const;
    void CopyEntriesTo(CMessageDoc* viewModel, CVueExterne* target) const;

private:
    // The item joins the view, which it lists then among its views.
    static void AddMember(CVueExterne* target, CDataItem* item, const CString& repeatText);

    CString m_strFamily;
};

extern template class CEntryHolder<CMethodObject, CVueExterne>;
