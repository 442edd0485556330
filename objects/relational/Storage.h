#pragma once
// Storage clauses and tablespaces: named physical placement objects of a
// relational model. One class serves both kinds, told apart by a flag. Each
// keeps an ordered list of option values that the DBMS driver sections turn
// into clauses, the ids of the tables and indexes placed in it and, for a
// storage, of the tablespaces that use it; a tablespace may use a storage.

#include "foundation/MethodObject.h"

// One option of a storage or tablespace: a name and a value.
class COptionValeur : public CObject {
    DECLARE_SERIAL(COptionValeur)
public:
    COptionValeur() = default;
    COptionValeur(const CString& name, const CString& value) : m_strName(name), m_strValue(value) {}

    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    CString GetValue() const { return m_strValue; }
    void SetValue(const CString& value) { m_strValue = value; }

    // The name, then the value.
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CString m_strValue;
};

class CStorage : public CMethodObject {
    DECLARE_SERIAL(CStorage)
public:
    // Set by the name normalisation of the generations (not archived).
    using CMessageObject::SetGeneratedName;
    static constexpr WORD kTypeCode = 38;
    static constexpr WORD kOptionsCode = 39;
    static constexpr WORD kIsTablespaceCode = 239;

    CStorage();
    // Deletes the option values.
    ~CStorage() override;

    // After the named part: the kind (16-bit); outside the clipboard the used
    // storage and (from version 120) the index ids; the option values; outside
    // the clipboard the table ids and (from 113) the tablespace ids. Files of
    // versions 107 to 112 hold a single tablespace id before the used storage.
    void Serialize(CArchive& ar) override;
    // Tables and indexes placed here lose their storage (or tablespace); the
    // object becomes a storage using no other.
    WORD DeleteDependents(WORD mode) override;
    // The kind; with identity the used storage, the three id lists and copies of the options.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CString GetOption() const override { return m_strOption; }
    UINT GetKindLabelId() const override { return 2018; }
    UINT GetDefaultNameId() const override { return m_bStorage ? 18523 : 18524; }
    // 174 the tables, 175 the used storage, 176 the tablespaces using it, 178 the indexes.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // As a storage (38): 239 "OUI" for a tablespace, "NON" for a storage;
    // the options' sub-table (39), by row: 1 the name, 49 the value; another
    // kind: an empty text, passed on to the asking object when there is one.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // 5 the tables, 10 the indexes, 38 with sub-kind 123 the used storage and
    // with 124 the tablespaces using it.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    BOOL IsContainer() const override { return TRUE; }

    // Same kind, same count, and pairwise the same names and values ignoring case.
    virtual BOOL HasSameOptions(CStorage* other) const;

    BOOL IsStorage() const { return m_bStorage; }
    BOOL IsTablespace() const { return !m_bStorage; }
    void SetStorageKind(BOOL storage);
    void SetOption(const CString& option) { m_strOption = option; }

    // --- Tables, indexes, tablespaces (ids) --------------------------------------------------
    // -1 or a position outside the list appends; an object already listed
    // keeps its place. The position used.
    int InsertTableCode(int position, CMessageObject* table);
    // The former index, or -1.
    int RemoveTableCode(CMessageObject* table);
    int GetFirstTablePos() const { return m_tables.GetSize() > 0 ? 0 : -1; }
    CMessageObject* GetNextTable(int& position) const { return NextOf(m_tables, position); }
    CMessageObject* GetTableAt(int index) const { return At(m_tables, index); }
    int GetTableCount() const { return m_tables.GetSize(); }
    int InsertIndexCode(int position, CMessageObject* index);
    int RemoveIndexCode(CMessageObject* index);
    int GetFirstIndexPos() const { return m_indexes.GetSize() > 0 ? 0 : -1; }
    CMessageObject* GetNextIndex(int& position) const { return NextOf(m_indexes, position); }
    CMessageObject* GetIndexAt(int index) const { return At(m_indexes, index); }
    int GetIndexCount() const { return m_indexes.GetSize(); }
    int InsertTablespaceCode(int position, CStorage* tablespace);
    int RemoveTablespaceCode(CStorage* tablespace);
    int FindTablespaceCode(const CStorage* tablespace) const;
    int GetFirstTablespacePos() const { return m_tablespaces.GetSize() > 0 ? 0 : -1; }
    CStorage* GetNextTablespace(int& position) const;
    int GetTablespaceCount() const { return m_tablespaces.GetSize(); }

    // With the flag, a former storage drops this tablespace from its list.
    void SetUsedStorage(CStorage* storage, BOOL detach);
    CStorage* GetUsedStorage() const;

    // --- Options ----------------------------------------------------------------------------
    // Created and inserted (appended for -1 or the count); the new value.
    COptionValeur* AddOptionValue(int position, const CString& name, const CString& value);
    // Without undo note; the storage takes (or gives back) the value.
    void InsertOptionValue(int position, COptionValeur* value);
    void RemoveOptionValue(COptionValeur* value);
    void ClearOptionValues();
    COptionValeur* FindOptionValue(const CString& name) const;
    int GetFirstOptionPos() const { return m_options.GetSize() > 0 ? 0 : -1; }
    COptionValeur* GetNextOptionValue(int& position) const;
    COptionValeur* GetOptionValueAt(int index) const;
    int GetOptionCount() const { return m_options.GetSize(); }

private:
    CMessageObject* At(const VRLongDWordArray& ids, int index) const;
    CMessageObject* NextOf(const VRLongDWordArray& ids, int& position) const;
    int InsertCode(VRLongDWordArray& ids, int position, CMessageObject* object);
    int RemoveCode(VRLongDWordArray& ids, CMessageObject* object);
    void DeleteOptions();

    CString m_strOption;
    CObArray m_options; // COptionValeur, owned
    BOOL m_bStorage = TRUE;
    VRLongDWordArray m_tables;
    VRLongDWordArray m_indexes;
    VRLongDWordArray m_tablespaces;
    LONG m_lUsedStorage = 0;
};
