#pragma once
// CIndex: an index of one table — its ordered columns (CItemIndex: an
// attribute and its sort order), the unique and alternate-key flags, the key
// it supports (the primary key or a referential link) and its storage and
// tablespace. Everything is held by id and resolved through the document.

#include "objects/relational/TableItem.h"

class CTable;
class CAttribut;
class CStorage;
class CPatteCle;
class CExtendedAttributeItem;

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

class CIndex : public CTableItem {
    DECLARE_SERIAL(CIndex)
public:
    // Set by the name normalisation of the generations (not archived).
    using CMessageObject::SetGeneratedName;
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
    // Files before version 100: by the legacy key kind, 1 attaches the index
    // to the table's primary key, 2 to the first foreign key covering its columns.
    void PlaceFigures(CVRObject* source, CObList* list) override;
    UINT GetKindLabelId() const override { return 5061; }
    // 38 the columns' attributes, 69 the table, 177 storage and tablespace.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Kind 5: the table answers; kind 10: 57, 58, 60, 61, 62, 64, 67, 113, else the data item.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Kind 6 the columns' attributes, 38 storage and tablespace.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Links of files before version 100: 37 the table, 38 a column (the text
    // tells a descending one); other kinds go to the data item.
    using CDataItem::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side,
                            const CString& text) override;
    int CompareForConsolidation(CObList* list) override;
    int CompareLinksForConsolidation(CObList* list) override;
    // 57, 58 and 67 choose the key, 62 unique, 64 option, 113 alternate key.
    void SetCharacteristic(WORD code, const CString& text) override;
    void ListConsolidationEntries(CObList* list) override;
    BOOL ApplyConsolidation(BOOL testOnly) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    CFigure* CreateViewer() override;

    // --- Columns ----------------------------------------------------------------------------
    // Null for an attribute already a column or a position outside -1..count.
    CItemIndex* InsertColumn(int position, CAttribut* attribute, LONG order);
    void RemoveColumn(CAttribut* attribute);
    CItemIndex* FindColumn(const CAttribut* attribute) const;
    // Through the modification hook, as every other column edit; FALSE when
    // the attribute is no column or already has that order.
    BOOL SetColumnOrder(const CAttribut* attribute, LONG order);
    int GetFirstColumnPos() const { return m_columns.GetSize() > 0 ? 0 : -1; }
    int GetFirstMemberPos() const override { return GetFirstColumnPos(); }
    CAttribut* GetNextMember(int& position) const override { return GetNextAttribute(position); }
    CItemIndex* GetNextColumn(int& position) const;
    CAttribut* GetNextAttribute(int& position) const;
    int GetColumnCount() const { return m_columns.GetSize(); }

    // --- Links ------------------------------------------------------------------------------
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

    // 4 alternate key, 3 simple (also a key id that no longer resolves), 1
    // primary key, 2 foreign key.
    WORD GetKind() const;
    // The columns follow the key: the primary key's attributes or the link's
    // foreign-key attributes; descending columns stay descending. A simple or
    // alternate-key index keeps its columns.
    void RebuildFromKey();
    // The first foreign key of the table whose couples hold every column's
    // attribute as foreign-key attribute; null when none does.
    CPatteCle* FindCoveringForeignKey() const;
    // The key named by the reverse engineering: the table's primary key, or
    // the referential link of the pending name.
    void ResolvePendingKey();
    void SetPendingPrimaryKey(BOOL pending) { m_bPendingPrimaryKey = pending; }
    void SetPendingForeignKey(const CString& linkName)
    {
        m_bPendingForeignKey = TRUE;
        m_strPendingLink = linkName;
    }
    CString GetPendingLinkName() const { return m_strPendingLink; }
    // The default name ("IDX_", "PK_" or "AK_" by kind, table name) follows a
    // rename of the table; another name is kept.
    void FollowTableRename(const CString& newTableName);
    CString GetDefaultName(const CString& tableName) const;

    BOOL IsUnique() const { return m_bUnique; }
    void SetUnique(BOOL unique);
    BOOL IsAlternateKey() const { return m_bAlternateKey; }
    void SetAlternateKey(BOOL alternate);
    void SetOption(const CString& option);
    // KX: the index's number in its KX table; -1 when it was not handed over
    // (neither archived nor copied).
    LONG GetKxNumber() const { return m_lKxNumber; }
    void SetKxNumber(LONG number) { m_lKxNumber = number; }
    LONG GetLegacyKeyKind() const { return m_lLegacyKeyKind; }

    // Every column goes, each attribute dropping the index from its list.
    void RemoveAllColumns();
    // Key cleared, then the given one taken and told.
    void AttachToKey(CMessageObject* key);

private:
    void DeleteColumns();

    BOOL m_bUnique = FALSE;
    LONG m_lLegacyKeyKind = 5;
    BOOL m_bAlternateKey = FALSE;
    LONG m_lKey = 0;
    CObArray m_columns; // CItemIndex, owned
    // Set by the reverse engineering, resolved by ResolvePendingKey.
    CString m_strPendingLink;
    BOOL m_bPendingPrimaryKey = FALSE;
    BOOL m_bPendingForeignKey = FALSE;
    LONG m_lStorage = 0;
    LONG m_lTablespace = 0;
    LONG m_lKxNumber = -1; // KX
};
