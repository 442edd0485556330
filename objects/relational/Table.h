#pragma once
// CTable: the table of a logical or physical relational model. A data object
// that holds, by id, its attributes, primary key and indexes, the rule links
// and the referential links at both of its ends, the storage and tablespace
// it is placed in, and the SQL views and view columns that use it; plus the
// extended attributes that the generator bridge exchanges.

#include "foundation/DataObject.h"
#include "foundation/LinksList.h"
#include "objects/relational/ExtendedAttributes.h"

class CAttribut;
class CClePrimaire;
class CIndex;
class CStorage;
class CExtendedAttributeItem;
class CStringList;

class CTable : public CDataObject {
    DECLARE_SERIAL(CTable)
public:
    // Set by the name normalisation of the generations (not archived).
    using CMessageObject::SetGeneratedName;
    static constexpr WORD kTypeCode = 5;
    static constexpr WORD kAttributePrefixCode = 94;

    CTable();
    // Deletes the extended attributes and the old display records.
    ~CTable() override;

    // After the data object: key id, extended attributes, storage and
    // tablespace ids, attribute prefix (from 117), the five lists (from 100),
    // the view and view-column ids (from 101). Through the clipboard the ids
    // stay out and the key, indexes and attributes travel as objects.
    void Serialize(CArchive& ar) override;

    // --- Root object and model-object overrides ----------------------------------------------
    // Key, view columns, indexes, both kinds of referential links and the
    // attributes are deleted; views, storage and tablespace let go; rule links
    // are deleted; then the figures.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    // The data object's part, then the old display record of the entry's
    // sub-model, when there is one, is consumed.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    // The data object and copies of the extended attributes; with identity
    // also every id and list.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CString GetOption() const override { return m_strOption; }
    UINT GetKindLabelId() const override { return 2004; }
    UINT GetDefaultNameId() const override { return 18519; }
    // Rule links (21) and referential links (9: `which` 1 the foreign keys,
    // otherwise the referencing links); other objects only yield their type code.
    void RemoveReference(CMessageObject* object, int which) override;
    int InsertReference(int position, CMessageObject* object, int which) override;
    // The named-object rename; a changed name carries over to the items.
    BOOL Rename(const CString& newName) override;
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Pairs (end, link): each referencing table, each referenced table, each
    // rule of the table's rule links, the other end of its attributes' rule links.
    using CMessageObject::CollectReferencePairs;
    void CollectReferencePairs(CObList* ends, CObList* links) override;
    // Kinds 5, 36 and 71: 94 the attribute prefix, else the data object's
    // answer; another kind: an empty text, passed on to the asking object.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // How a table's item answers a question about its table: the table, when
    // there is one, answers with its own type code; otherwise an empty text.
    static int AnswerForItemTable(CTable* table, WORD code, CString& text, int index, BOOL formatted);
    void PlaceItemFigures(CObList* registrations) override;
    void CollectDependents(CObList* list) override;
    // Each foreign key's id to the link, the referenced table's id to the table.
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1217; }
    // The data object's checks, then 43, 44, 45 and 47.
    int RunChecks(CResultatControle* run) override;
    // Attributes, indexes, primary keys and foreign keys of the equivalents, by name.
    int CompareLinksForConsolidation(CObList* list) override;
    // 1 renames (refused when another table has the name other than by case), 94 the prefix.
    void SetCharacteristic(WORD code, const CString& text) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    CFigure* CreateViewer() override;
    // The calculated row length: the sum of the top-level attributes' lengths.
    void UpdateCalculatedSize() override;
    void SyncItemCount() override { StoreItemCount(GetAttributeCount()); }
    CMessageObject* AddNewItem(const CString& itemName, const CString& label) override;
    // Paste over a table of the same name (`target`): the pasted attributes,
    // indexes and key are merged into it as the options of "Coller une
    // table" say; what is not taken over goes to `deletions`.
    void RestructureItems(CMapIdToOb* oldToNew, CMessageObject* target, CObList* deletions,
                          CUserTypesMap* pastedUserTypes) override;
    // A copy with copies of the key, the indexes and the attributes.
    CMessageObject* Duplicate(CMessageDoc* document, const CString& prefix) override;

    // Links of files before version 100: 5 an attribute, 8 the primary key,
    // 37 an index, 143, 154 and 155 a reference; other kinds are ignored.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // --- Attributes --------------------------------------------------------------------------
    int GetFirstAttributePos() const { return m_attributes.GetFirstPosition(); }
    CAttribut* GetNextAttribute(int& position) const;
    CAttribut* GetAttributeAt(int index) const;
    int GetAttributeCount() const { return m_attributes.GetCount(); }
    int FindAttributeIndex(LONG id) const { return m_attributes.FindId(id); }
    // -1 for an attribute already listed or a bad position.
    int InsertAttribute(int position, CAttribut* attribute);
    int RemoveAttribute(CAttribut* attribute);
    CAttribut* FindAttribute(const CString& name, BOOL shortName) const;
    int GetAttributeNames(CStringList* names) const;
    void MoveAttribute(CAttribut* attribute, int index);
    // Each figure's attribute goes to the front, in list order.
    void MoveAttributesToFront(CObList* figures);
    void RefreshFigureRows();

    // --- Indexes -----------------------------------------------------------------------------
    int GetFirstIndexPos() const { return m_indexes.GetFirstPosition(); }
    CIndex* GetNextIndex(int& position) const;
    CIndex* GetIndexAt(int index) const;
    int GetIndexCount() const { return m_indexes.GetCount(); }
    int InsertIndex(int position, CIndex* index);
    int RemoveIndex(CIndex* index);
    CIndex* FindIndex(const CString& name) const;

    // --- Links -------------------------------------------------------------------------------
    int GetFirstRuleLinkPos() const { return m_ruleLinks.GetFirstPosition(); }
    CMessageLink* GetNextRuleLink(int& position) const { return m_ruleLinks.GetNextLink(position); }
    int GetFirstForeignKeyPos() const { return m_foreignKeys.GetFirstPosition(); }
    CMessageLink* GetNextForeignKey(int& position) const { return m_foreignKeys.GetNextLink(position); }
    int GetForeignKeyCount() const { return m_foreignKeys.GetCount(); }
    int GetFirstReferencingLinkPos() const { return m_referencingLinks.GetFirstPosition(); }
    CMessageLink* GetNextReferencingLink(int& position) const { return m_referencingLinks.GetNextLink(position); }
    int GetReferencingLinkCount() const { return m_referencingLinks.GetCount(); }
    CRuleLinksList& GetRuleLinks() { return m_ruleLinks; }

    // --- SQL views and their columns (ids) ----------------------------------------------------
    int GetFirstUsingViewPos() const { return m_usingViews.GetSize() > 0 ? 0 : -1; }
    CMessageObject* GetNextUsingView(int& position) const;
    CMessageObject* GetUsingViewAt(int index) const;
    int GetUsingViewCount() const { return m_usingViews.GetSize(); }
    // -1 for a view already listed or a bad position.
    int InsertViewCode(int position, CMessageObject* view);
    int RemoveViewCode(CMessageObject* view);
    CMessageObject* GetLinkedAttributeAt(int index) const;
    int GetLinkedAttributeCount() const { return m_linkedAttributes.GetSize(); }
    int InsertLinkedAttributeCode(int position, CMessageObject* column);
    int RemoveLinkedAttributeCode(CMessageObject* column);

    // --- Key and placement ---------------------------------------------------------------------
    CClePrimaire* GetPrimaryKey() const;
    // Asks memory for the table's key and links, ahead of a step that reads
    // them: they lie far from the table and from each other.
    void PrefetchKeyAndLinks() const;
    // With the flag, a former key forgets the table.
    void SetPrimaryKey(CClePrimaire* key, BOOL detach);
    CStorage* GetStorage() const;
    CStorage* GetTablespace() const;
    // The former storage (tablespace) drops the table from its list.
    void SetStorage(CStorage* storage);
    void SetTablespace(CStorage* tablespace);
    CString GetAttributePrefix() const { return m_strAttributePrefix; }
    void SetAttributePrefix(const CString& prefix);
    void SetOption(const CString& option) { m_strOption = option; }
    LONG GetExchangeHandle() const { return m_lExchangeHandle; }
    void SetExchangeHandle(LONG handle) { m_lExchangeHandle = handle; }

    // --- Extended attributes -------------------------------------------------------------------
    // The table takes the value.
    void SetExtendedAttribute(WORD target, WORD key, CExtendedAttributeItem* value);
    void ClearExtendedAttributes(WORD target);
    void GetExtendedAttributes(WORD target, CObArray* out) const;
    const CMapStringToOb& GetExtendedAttributeMap() const { return m_extended.Map(); }

    // --- Rules and references ------------------------------------------------------------------
    BOOL IsLinkedByRule(CMessageObject* object) const;
    void CollectRules(CObList* out, BOOL attributes, BOOL clear) const;
    BOOL IsNonKeyLink(CMessageLink* link) const;
    BOOL HasSingleKeyForeignKey() const;
    BOOL AllKeyAttributesInPrimaryKey(CMessageLink* link) const;
    // A mandatory link whose foreign-key attributes all belong to a primary
    // key: the referencing table is identified through it.
    BOOL IsIdentifyingLink(CMessageLink* link) const;
    int CountForeignKeysWith(CAttribut* attribute) const;
    int GetReferenceFlags(int* references, int* either, int* referenced) const;
    void PropagatePrimaryKey();
    void DeleteMigratedColumns(CAttribut* attribute);
    // The foreign-key columns move next to the key columns; the key follows the table's order.
    void ReorderKeyAttributes();
    // The foreign-key columns lead, link by link, those of the links that
    // feed the primary key first; the key follows the table's order.
    void OrderAttributesByForeignKeys();
    // Steps of an attribute's deletion: another attribute may take its place
    // in the referential links (TRUE when one did); otherwise the links let
    // go of it, with the foreign-key copies and emptied links (the mode is
    // given back); then the SQL views drop what they built on it.
    BOOL OfferAttributeMerge(CAttribut* attribute);
    WORD DeleteAttributeLinks(WORD mode, CAttribut* attribute);
    void NotifyViewsOfDeletedAttribute(CAttribut* attribute);
    // Shows the table's triggers made with the logical options' trigger driver.
    void GenerateTriggers(CWnd* context);
    // Deletion when references point at the table, insertion when it has
    // foreign keys, modification for either; returns the foreign-key count.
    int GetNeededTriggerKinds(BOOL& insertion, BOOL& modification, BOOL& deletion) const;
    // The items' owner part, the default names of key and indexes, and the
    // state types named after the table follow a rename.
    void RenameItems(const CString& oldName, const CString& newName);

    // While the table travels through the clipboard: its key, indexes and attributes.
    CClePrimaire* GetPastePrimaryKey() const { return m_pPastePrimaryKey; }
    CObList& GetPasteIndexes() { return m_pasteIndexes; }
    CObList& GetPasteAttributes() { return m_pasteAttributes; }
    CObList& GetOldDisplayRecords() { return m_oldDisplayRecords; }

private:
    CMessageObject* IdAt(const VRLongDWordArray& ids, int index) const;
    int InsertIdCode(VRLongDWordArray& ids, int position, CMessageObject* object);
    void ReadClipboardPart(CArchive& ar);

    CObList m_oldDisplayRecords{10}; // owned, files before version 100
    CClePrimaire* m_pPastePrimaryKey = nullptr; // not owned
    CObList m_pasteIndexes{10};     // not owned
    CObList m_pasteAttributes{10};  // not owned
    LONG m_lPrimaryKey = 0;
    CString m_strAttributePrefix;
    CString m_strOption;
    relational::CExtendedAttributeMap m_extended; // CExtendedAttributeItem, owned
    LONG m_lExchangeHandle = -1;
    DWORD m_dwReserved1 = 0;
    DWORD m_dwReserved2 = 0;
    CListeDataItems m_attributes;
    CListeDataItems m_indexes;
    CRuleLinksList m_ruleLinks;
    CLinksList m_foreignKeys;
    CLinksList m_referencingLinks;
    LONG m_lStorage = 0;
    LONG m_lTablespace = 0;
    VRLongDWordArray m_usingViews;
    VRLongDWordArray m_linkedAttributes;
};
