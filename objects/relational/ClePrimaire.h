#pragma once
// CClePrimaire: the primary key of one table — the ordered ids of its member
// attributes, the ids of the indexes that support it, and its extended
// attributes. The table refers to its key by id; each member attribute and
// each supporting index refers back to it.

#include "objects/relational/TableItem.h"
#include "platform/vrdll/StringIds.h"

#include <vector>

class CTable;
class CAttribut;
class CIndex;
class CExtendedAttributeItem;

class CClePrimaire : public CTableItem {
    DECLARE_SERIAL(CClePrimaire)
public:
    // Set by the name normalisation of the generations (not archived).
    using CMessageObject::SetGeneratedName;
    static constexpr WORD kTypeCode = 7;
    // "PK_": the prefix of the names the program gives keys.
    static constexpr UINT kDefaultPrefixId = kIdsPrimaryKeyPrefix;

    CClePrimaire();
    ~CClePrimaire() override;

    // After the data item: table id, extended attributes (from 110), members and
    // supporting indexes (the two lists alone through the clipboard; a single
    // display word before version 100). Ids 0 are dropped from the members.
    void Serialize(CArchive& ar) override;
    // Mode 0 asks what becomes of the referential links that point at the
    // table (unless all are in the shown sub-model), mode 1 leaves them, any
    // other mode deletes them in that mode; then the table forgets the key,
    // the members leave it and the supporting indexes are deleted.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 5054; }
    // Links of files before version 100: 6 a member (by name for the oldest
    // files), 8 the table, 36 a reference kept by name; others to the data item.
    using CDataItem::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side,
                            const CString& text) override;
    int CompareLinksForConsolidation(CObList* list) override;
    void ListConsolidationEntries(CObList* list) override;
    BOOL ApplyConsolidation(BOOL testOnly) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;

    // With the flag, a former table forgets the key.
    void SetTable(CTable* table, BOOL detach);

    // --- Members ----------------------------------------------------------------------------
    int GetFirstAttributePos() const { return m_attributes.GetSize() > 0 ? 0 : -1; }
    int GetFirstMemberPos() const override { return GetFirstAttributePos(); }
    CAttribut* GetNextMember(int& position) const override { return GetNextAttribute(position); }
    CAttribut* GetNextAttribute(int& position) const;
    CAttribut* GetAttribute(int index) const;
    int GetAttributeCount() const { return m_attributes.GetSize(); }
    LONG GetAttributeId(int index) const { return static_cast<LONG>(m_attributes[index]); }
    int FindAttribute(LONG id) const;
    // -1 appends; the caller also calls CAttribut::SetPrimaryKey.
    int InsertAttribute(int position, CAttribut* attribute);
    int RemoveAttribute(CAttribut* attribute);

    // --- Supporting indexes ------------------------------------------------------------------
    int GetIndexCount() const { return m_indexes.GetSize(); }
    CMessageObject* GetIndexAt(int index) const;
    int FindIndex(LONG id) const;
    int InsertIndex(int position, CMessageObject* index);
    int RemoveIndex(CMessageObject* index);

    // A supporting index named after the key, made unique, attached and built from the key.
    CIndex* CreateIndex();
    // Every supporting index rebuilds its columns from the key.
    void RebuildIndexes();

    // A key named "PK_" and the old table name (its owner part) takes "PK_"
    // and the new name; any other name is kept.
    void FollowTableRename(const CString& newTableName);
    // KX: -1 before the hand-over, 0 after it (neither archived nor copied).
    LONG GetKxMark() const { return m_lKxMark; }
    void SetKxMark(LONG mark) { m_lKxMark = mark; }
    // "%05d%s" entries (type code, name) of files before version 100.
    const CStringList& GetLegacyReferences() const { return m_legacyReferences; }

private:
    void DropNullMembers();
    // Every member leaves the key.
    void RemoveAllMembers();
    // The attributes of the other key's table named as this key's members, in
    // key order; FALSE when one is missing.
    BOOL MatchMembers(const CClePrimaire* other, std::vector<CAttribut*>& found) const;

    VRLongDWordArray m_attributes;
    CStringList m_legacyReferences;
    VRLongDWordArray m_indexes;
    LONG m_lKxMark = -1; // KX
};
