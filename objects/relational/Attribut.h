#pragma once
// CAttribut: the column of a relational table (or of an SQL view). To the
// data item it adds, by id, its table, the primary key it belongs to, the
// indexes that use it and, for a view column, the column or table it selects;
// an option clause and extended attributes for the generator bridge.

#include "foundation/DataItem.h"
#include "objects/relational/ExtendedAttributes.h"

class CTable;
class CClePrimaire;
class CExtendedAttributeItem;
class CWnd;

class CAttribut : public CDataItem {
    DECLARE_SERIAL(CAttribut)
public:
    // Set by the name normalisation of the generations (not archived).
    using CMessageObject::SetGeneratedName;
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
    // A "*" column: its logical name (or its source table's name) and ".*";
    // any other: owner part, ".", short name (reversed when the options say so).
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    // A changed short name carries over to the derived view columns of the old one.
    void OnRenamed(const CString& previousName) override;
    UINT GetKindLabelId() const override { return 5051; }
    // Not for a "*" column.
    BOOL IsSelectableItem() const override;
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Kinds 5 and 36 by the table; 6 and 54 the attribute's own answer.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // When its table has a figure in the sub-model.
    BOOL CanBeShownIn(CVuePartielle* subModel) const override;
    // Links of files before version 100: 5 the table, 6 the primary key, 22 a
    // reference, 38 an index; the others go to the data item.
    using CDataItem::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side,
                            const CString& text) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 19230; }
    // The named-object checks; for a table's attribute 24, 39, 40, 54 and 55.
    int RunChecks(CResultatControle* run) override;
    CString GetLegLabel() const override { return ShortName(); }
    // 57 "C"/"U...": joins (or creates) its table's primary key; 58 ignored.
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    CFigure* CreateViewer() override;
    // Then the logical-model options' default length (and decimals) of the type, but for "Autre".
    void ApplyTypeDefaults() override;

    // --- Table and key ---------------------------------------------------------------------
    CTable* GetTable() const;
    LONG GetTableId() const { return m_lTable; }
    // Leaves the former table's attribute list; the caller inserts it into the new one.
    void SetTable(CTable* table);
    CClePrimaire* GetPrimaryKey() const;
    // Leaves the former key's attribute list; the caller adds it to the new key.
    void SetPrimaryKey(CClePrimaire* key);
    BOOL IsInPrimaryKey() const { return m_lPrimaryKey != 0; }
    // One of its indexes is an alternate key.
    BOOL IsInAlternateKey() const;
    // In the primary key, in a mandatory foreign key of its table, or in an alternate key.
    BOOL IsKeyAttribute() const;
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
    // Read from the clipboard: the origin's name, the source's type code and name.
    CString GetTransferOriginName() const { return m_strOriginName; }
    WORD GetTransferSourceKind() const { return m_wSourceKind; }
    CString GetTransferSourceName() const { return m_strSourceName; }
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
    // Appends every attribute it references through its table's foreign keys,
    // and theirs in turn, each once.
    void CollectReferencedChain(CObList* list) const;
    // The table's attribute prefix changed from oldPrefix: the short name follows.
    void ApplyAttributePrefix(const CString& oldPrefix);
    // Copies the definition along referential links (down, and up unless
    // downOnly) to every joined attribute once; *mode 0 nothing, 1 ask, 2 copy.
    void PropagateChange(CWnd* parent, int* mode, BOOL downOnly);

    // --- KX: the 4GL hand-over (neither archived nor copied) -------------------------------
    // The attribute's index in its KX table; -1 when it was not handed over.
    LONG GetKxIndex() const { return m_lKxIndex; }
    void SetKxIndex(LONG index) { m_lKxIndex = index; }
    // Two numbers and a flag a plug-in may give back, only kept.
    LONG GetKxFirstNumber() const { return m_lKxFirstNumber; }
    LONG GetKxSecondNumber() const { return m_lKxSecondNumber; }
    DWORD GetKxFlag() const { return m_dwKxFlag; }
    void SetKxValues(LONG first, LONG second, DWORD flag)
    {
        m_lKxFirstNumber = first;
        m_lKxSecondNumber = second;
        m_dwKxFlag = flag;
    }
    // A view column's table alias is its logical name.
    void SetViewTableAlias(const CString& alias) { SetLogicalName(alias); }

    const CMapStringToOb& GetExtendedAttributes() const { return m_extended.Map(); }
    // Set 0: every set.
    void ClearExtendedAttributes(WORD set);
    // Empties the map, then files the set's values (every set for 0) under their attribute keys; not owned.
    void GetExtendedAttributeSet(WORD set, CMapWordToOb& map) const;
    // The attribute takes the value.
    void SetExtendedAttribute(WORD set, WORD key, CExtendedAttributeItem* value);

private:
    // The definition of this attribute onto the target, as *mode says (may ask and change it).
    void CopyDefinitionAlongJoin(CWnd* parent, CAttribut* target, int* mode);
    void PropagateFrom(CWnd* parent, int* mode, BOOL down, BOOL up, CObList& visited, CObList& repaint);

    LONG m_lTable = 0;
    LONG m_lPrimaryKey = 0;
    CString m_strOption;
    relational::CExtendedAttributeMap m_extended; // CExtendedAttributeItem, owned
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
    // KX.
    LONG m_lKxIndex = -1;
    LONG m_lKxFirstNumber = 0;
    LONG m_lKxSecondNumber = 0;
    DWORD m_dwKxFlag = 0;
};
