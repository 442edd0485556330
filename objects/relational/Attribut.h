#pragma once
// CAttribut: the column of a relational table (or of an SQL view). To the
// data item it adds, by id, its table, the primary key it belongs to, the
// indexes that use it and, for a view column, the column or table it selects;
// an option clause and extended attributes for the generator bridge.
//
// PENDING: the rest of the attribute class (characteristics, checks, display
// name, property pages, copy to another table, prefix, propagation of a
// changed definition along referential links, legacy links).

#include "foundation/DataItem.h"

class CTable;
class CClePrimaire;

class CAttribut : public CDataItem {
    DECLARE_SERIAL(CAttribut)
public:
    static constexpr WORD kTypeCode = 6;

    CAttribut();
    // Deletes the extended attributes.
    ~CAttribut() override;

    // After the data item: table, key, origin and source ids (names through
    // the clipboard), logical name, expression, extended attributes, then the
    // index list and the derived columns (not through the clipboard).
    void Serialize(CArchive& ar) override;
    void SetDocument(CMessageDoc* document) override;
    // Leaves its table, its key and the indexes that use it, then the data item's part.
    WORD DeleteDependents(WORD mode) override;
    // The definition and the extended attributes; with identity also the ids and lists.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CString GetOption() const override { return m_strOption; }
    CMessageObject* GetOwner() const override;

    // --- Table and key ---------------------------------------------------------------------
    CTable* GetTable() const;
    LONG GetTableId() const { return m_lTable; }
    // Leaves the former table's attribute list; the caller inserts it into the new one.
    void SetTable(CTable* table);
    CClePrimaire* GetPrimaryKey() const;
    // Leaves the former key's attribute list; the caller adds it to the new key.
    void SetPrimaryKey(CClePrimaire* key);
    BOOL IsInPrimaryKey() const { return m_lPrimaryKey != 0; }
    void SetOption(const CString& option) { m_strOption = option; }

    // --- Indexes that use the attribute ----------------------------------------------------
    // -1 for an index already listed or a bad position.
    int InsertDependent(int position, CMessageObject* index);
    int RemoveDependent(CMessageObject* index);
    int GetFirstDependentPos() const { return m_indexes.GetFirstPosition(); }
    CMessageObject* GetNextDependent(int& position) const { return m_indexes.GetNextObject(position); }
    int GetDependentCount() const { return m_indexes.GetCount(); }

    CString GetLogicalName() const { return m_strLogicalName; }
    void SetLogicalName(const CString& name);
    CString GetExpression() const { return m_strExpression; }
    void SetExpression(const CString& expression);
    LONG GetOriginAttributeId() const { return m_lOriginAttribute; }
    LONG GetSourceTableId() const { return m_lSourceTable; }
    // SQL view columns: the attribute a column selects (the caller records the
    // column in the new origin's derived columns) and the table a "*" column
    // stands for (the caller records it in the table's linked attribute codes).
    CAttribut* GetOriginAttribute() const;
    void SetOriginAttribute(CAttribut* origin);
    CTable* GetSourceTable() const;
    void SetSourceTable(CTable* table);
    int GetDerivedColumnCount() const { return m_derivedColumns.GetSize(); }
    CAttribut* GetDerivedColumnAt(int index) const;
    // -1 appends; the position used.
    int InsertDerivedColumn(int position, CAttribut* column);
    int RemoveDerivedColumn(CAttribut* column);
    // Whether the attribute comes from the conceptual model.
    BOOL IsDerived() const;
    // A copy of the attribute in another table (keys that migrate); see the definition.
    CAttribut* CopyToTable(CTable* table, int* position, BOOL atStart, BOOL afterPrimaryKey, BOOL afterKeys,
                           CString suffix, BOOL suffixOnClash);
    CMapStringToOb& GetExtendedAttributes() { return m_extended; }

private:
    LONG m_lTable = 0;
    LONG m_lPrimaryKey = 0;
    CString m_strOption;
    CMapStringToOb m_extended{10}; // CExtendedAttributeItem, owned
    CListeDataItems m_indexes;
    CString m_strLogicalName;
    CString m_strExpression;
    LONG m_lOriginAttribute = 0;
    LONG m_lSourceTable = 0;
    VRLongDWordArray m_derivedColumns;
    // Clipboard only: the origin and source by name.
    CString m_strOriginName;
    WORD m_wSourceKind = 0;
    CString m_strSourceName;
};
