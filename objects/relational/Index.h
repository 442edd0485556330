#pragma once
// CIndex: an index of one table — its ordered columns (CItemIndex: an
// attribute and its sort order), the unique and alternate-key flags, the key
// it supports (the primary key or a referential link) and its storage and
// tablespace. Everything is held by id and resolved through the document.
//
// PENDING: the rest of the index class (kind labels, characteristics, checks,
// editions, consolidation, property pages, RebuildFromKey, default-name
// renaming, pending keys of the reverse engineering, legacy links).

#include "foundation/DataItem.h"

class CTable;
class CAttribut;
class CStorage;

// One column: the attribute's id and its order (1 ascending, 0 descending).
class CItemIndex : public CObject {
    DECLARE_SERIAL(CItemIndex)
public:
    CItemIndex() = default;
    CItemIndex(LONG attribute, LONG order, CMessageDoc* document)
        : m_lAttribute(attribute), m_lOrder(order), m_pDocument(document)
    {
    }

    LONG GetAttributeId() const { return m_lAttribute; }
    CAttribut* GetAttribute() const;
    LONG GetOrder() const { return m_lOrder; }
    void SetOrder(LONG order) { m_lOrder = order; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }

    // Attribute id (32-bit), order (16-bit).
    void Serialize(CArchive& ar) override;

private:
    LONG m_lAttribute = 0;
    LONG m_lOrder = 1;
    CMessageDoc* m_pDocument = nullptr;
};

class CIndex : public CDataItem {
    DECLARE_SERIAL(CIndex)
public:
    static constexpr WORD kTypeCode = 10;

    CIndex();
    // Deletes the columns and the extended attributes.
    ~CIndex() override;

    // After the data item: unique flag, key id, option, extended attributes,
    // table id, storage and tablespace (from version 120), alternate-key flag
    // (from 133), the columns; ids stay out of the clipboard.
    void Serialize(CArchive& ar) override;
    void SetDocument(CMessageDoc* document) override;
    // The columns' attributes, the key, the table and the storages let go of it.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CString GetOption() const override { return m_strOption; }
    CMessageObject* GetOwner() const override;

    // --- Columns ----------------------------------------------------------------------------
    // Null for an attribute already a column or a position outside -1..count.
    CItemIndex* InsertColumn(int position, CAttribut* attribute, LONG order);
    void RemoveColumn(CAttribut* attribute);
    CItemIndex* FindColumn(const CAttribut* attribute) const;
    int GetFirstColumnPos() const { return m_columns.GetSize() > 0 ? 0 : -1; }
    CItemIndex* GetNextColumn(int& position) const;
    CAttribut* GetNextAttribute(int& position) const;
    int GetColumnCount() const { return m_columns.GetSize(); }

    // --- Links ------------------------------------------------------------------------------
    CTable* GetTable() const;
    // With the flag, the index first leaves the former table's index list.
    void SetTable(CTable* table, BOOL detach);
    CMessageObject* GetKey() const;
    // Leaves the former key's index list; null detaches. The removal's result.
    int SetKey(CMessageObject* key);
    // Appends the index to its key's index list when missing.
    void RegisterWithKey();
    CStorage* GetStorage() const;
    CStorage* GetTablespace() const;
    // The former storage (tablespace) drops the index from its list.
    void SetStorage(CStorage* storage);
    void SetTablespace(CStorage* tablespace);

    // 4 alternate key, 3 simple, 1 primary key, 2 foreign key (also a key that does not resolve).
    WORD GetKind() const;
    // The columns follow the key: the primary key's attributes or the link's foreign-key attributes.
    void RebuildFromKey();

    BOOL IsUnique() const { return m_bUnique; }
    void SetUnique(BOOL unique);
    BOOL IsAlternateKey() const { return m_bAlternateKey; }
    void SetAlternateKey(BOOL alternate);
    void SetOption(const CString& option);
    CMapStringToOb& GetExtendedAttributes() { return m_extended; }

private:
    void DeleteColumns();

    BOOL m_bUnique = FALSE;
    LONG m_lLegacyKeyKind = 5;
    CString m_strOption;
    BOOL m_bAlternateKey = FALSE;
    LONG m_lKey = 0;
    LONG m_lTable = 0;
    CObArray m_columns; // CItemIndex, owned
    CMapStringToOb m_extended{10}; // CExtendedAttributeItem, owned
    WORD m_wLegacyDisplay = 0;
    LONG m_lStorage = 0;
    LONG m_lTablespace = 0;
};
