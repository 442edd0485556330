#pragma once
// CClePrimaire: the primary key of one table — the ordered ids of its member
// attributes, the ids of the indexes that support it, and its extended
// attributes. The table refers to its key by id; each member attribute and
// each supporting index refers back to it.
//
// PENDING: the rest of the primary key class (characteristics, checks,
// editions, consolidation, property pages, CreateIndex and RebuildIndexes,
// legacy links).

#include "foundation/DataItem.h"

class CTable;
class CAttribut;
class CIndex;
class CExtendedAttributeItem;

class CClePrimaire : public CDataItem {
    DECLARE_SERIAL(CClePrimaire)
public:
    static constexpr WORD kTypeCode = 7;
    // "PK_": the prefix of the names the program gives keys.
    static constexpr UINT kDefaultPrefixId = 5126;

    CClePrimaire();
    ~CClePrimaire() override;

    // After the data item: table id, extended attributes (from 110), members and
    // supporting indexes (the two lists alone through the clipboard; a single
    // display word before version 100). Ids 0 are dropped from the members.
    void Serialize(CArchive& ar) override;
    // The members leave the key and the table forgets it.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CString GetOption() const override { return m_strOption; }
    UINT GetKindLabelId() const override { return 5054; }
    CMessageObject* GetOwner() const override;

    CTable* GetTable() const;
    // With the flag, a former table forgets the key.
    void SetTable(CTable* table, BOOL detach);

    // --- Members ----------------------------------------------------------------------------
    int GetFirstAttributePos() const { return m_attributes.GetSize() > 0 ? 0 : -1; }
    CAttribut* GetNextAttribute(int& position) const;
    CAttribut* GetAttribute(int index) const;
    int GetAttributeCount() const { return m_attributes.GetSize(); }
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
    CMapStringToOb& GetExtendedAttributes() { return m_extended; }
    // The key takes the value, filed under "%05u%05u".
    void SetExtendedAttribute(WORD set, WORD key, CExtendedAttributeItem* value);
    WORD GetLegacyDisplayWord() const { return m_wLegacyDisplay; }

private:
    void DropNullMembers();

    LONG m_lTable = 0;
    VRLongDWordArray m_attributes;
    CString m_strOption;
    CStringList m_legacyReferences;
    VRLongDWordArray m_indexes;
    WORD m_wLegacyDisplay = 0;
    CMapStringToOb m_extended{10}; // CExtendedAttributeItem, owned
};
