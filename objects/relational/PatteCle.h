#pragma once
// CPatteCle: the referential link (foreign key) of logical models. It joins
// the child table (first end, which holds the foreign-key attributes) to the
// parent table (second end), pairs each foreign-key attribute with the parent
// key attribute it references (CCoupleAttributs, owned), carries the
// referential-integrity rules and lists the indexes built for it.

#include "foundation/LinksList.h"
#include "foundation/VRCollections.h"

class CAttribut;
class CIndex;
class CTable;

// One pair: a foreign-key attribute of the child and the attribute it
// references. Ids are resolved through the document; the referenced name is
// cached so that a pasted couple can be paired again by name.
class CCoupleAttributs : public CObject {
    DECLARE_SERIAL(CCoupleAttributs)
public:
    CCoupleAttributs() = default;
    CCoupleAttributs(CMessageDoc* document, CAttribut* foreignKey, CAttribut* referenced);

    CAttribut* GetForeignKeyAttribute() const;
    CAttribut* GetReferencedAttribute() const;
    LONG GetForeignKeyId() const { return m_lForeignKey; }
    LONG GetReferencedId() const { return m_lReferenced; }
    void SetForeignKeyId(LONG id) { m_lForeignKey = id; }
    void SetReferencedId(LONG id) { m_lReferenced = id; }
    CString GetReferencedName() const { return m_strReferencedName; }
    void SetReferencedName(const CString& name) { m_strReferencedName = name; }
    CMessageDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }
    // Foreign-key name, " Référence ", referenced name.
    CString GetDescription() const;

    // Foreign-key id, referenced id, then through the clipboard (referenced
    // id not 0) the referenced attribute's name.
    void Serialize(CArchive& ar) override;

private:
    CMessageDoc* m_pDocument = nullptr;
    LONG m_lReferenced = 0;
    CString m_strReferencedName;
    LONG m_lForeignKey = 0;
};

class CPatteCle : public CMessageLink {
    DECLARE_SERIAL(CPatteCle)
public:
    // Set by the name normalisation of the generations (not archived).
    using CMessageObject::SetGeneratedName;
    static constexpr WORD kTypeCode = 9;
    // Deletion rules of the parent.
    enum DeletionRule : LONG { kRestrict = 1, kCascade = 2, kSetNull = 3 };

    // The name of a new link to the parent: "FK_" and the parent's name, then
    // "_1", "_2"... while a referential link of the model has it.
    static CString MakeNewName(CMessageDoc* document, const CString& parentName);

    // Restrict / restrict, foreign-key update allowed, mandatory, arrowhead at the parent.
    CPatteCle();
    // Deletes the couples.
    ~CPatteCle() override;

    CTable* GetChildTable() const;
    CTable* GetParentTable() const;

    // --- Couples -----------------------------------------------------------------------------
    int GetFirstCouplePosition() const { return m_couples.GetSize() > 0 ? 0 : -1; }
    CCoupleAttributs* GetNextCouple(int& position) const;
    CCoupleAttributs* GetCoupleAt(int index) const;
    int GetCoupleCount() const { return m_couples.GetSize(); }
    CCoupleAttributs* AddCouple(CAttribut* foreignKey, CAttribut* referenced);
    // -1 appends.
    CCoupleAttributs* InsertCouple(CAttribut* foreignKey, CAttribut* referenced, int position);
    CCoupleAttributs* AddCoupleByName(CAttribut* foreignKey, const CString& referencedName, int position);
    void AddCouplesFromLists(CObList* foreignKeys, CObList* referenced);
    void RemoveCoupleByForeignKey(CAttribut* attribute);
    void RemoveCoupleByReferenced(CAttribut* attribute);
    void RemoveAllCouples();
    // The couple leaves the link and is deleted.
    void RemoveCoupleAt(int index);
    CAttribut* FindForeignKeyAttribute(CAttribut* referenced) const;
    CAttribut* FindReferencedAttribute(CAttribut* foreignKey) const;
    BOOL HasCouple(CAttribut* foreignKey, CAttribut* referenced) const;
    void GetCoupleLists(CObList* foreignKeys, CObList* referenced) const;
    void SetForeignKeyMandatory(BOOL mandatory);
    BOOL HasRenamedCouple() const;
    void SortCouplesByPrimaryKey();
    BOOL CompleteFromPrimaryKey();

    // --- Indexes built for the reference -------------------------------------------------------
    int GetFirstIndexPosition() const { return m_indexes.GetSize() > 0 ? 0 : -1; }
    CIndex* GetNextIndex(int& position) const;
    CIndex* GetIndexAt(int index) const;
    int GetIndexCount() const { return m_indexes.GetSize(); }
    int FindIndex(CIndex* index) const;
    // -1 appends; the position used.
    int InsertIndex(int position, CIndex* index);
    int RemoveIndex(CIndex* index);
    CIndex* CreateIndex();
    void UpdateIndexes();
    void RefreshForeignKeyFigures();

    // --- Rules --------------------------------------------------------------------------------
    BOOL IsPrimaryKeyUpdateRestricted() const { return m_lKeyUpdateRestricted != 0; }
    void SetPrimaryKeyUpdateRestricted(BOOL flag);
    LONG GetDeletionRule() const { return m_lDeletionRule; }
    void SetDeletionRule(LONG rule);
    BOOL IsForeignKeyUpdateAllowed() const { return m_lForeignKeyUpdate != 0; }
    void SetForeignKeyUpdateAllowed(BOOL flag);
    BOOL IsNullAllowed() const { return m_lNullAllowed != 0; }
    void SetNullAllowed(BOOL flag);
    BOOL IsChildInsertionForbidden() const { return m_lInsertionForbidden != 0; }
    void SetChildInsertionForbidden(BOOL flag);
    BOOL IsMandatory() const { return m_lMandatory != 0; }
    void SetMandatory(BOOL flag);
    BOOL GetDeleteForeignKeyAttributes() const { return m_lDeleteAttributes != 0; }
    void SetDeleteForeignKeyAttributes(BOOL flag);
    // Set by the conceptual-to-logical transformation; kept and copied only.
    LONG GetSource() const { return m_lSource; }
    void SetSource(LONG source) { m_lSource = source; }
    CString GetKeyObjectName() const { return m_strKeyObjectName; }

    // --- Model-object overrides ----------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CString GetOption() const override { return m_strOption; }
    CString GetAlias() const override { return m_strAlias; }
    void SetAlias(const CString& alias) override;
    CString GetLibelle() const override { return GetLabel(); }
    void SetLibelle(const CString& label) override { SetLabel(label); }
    UINT GetKindLabelId() const override { return 5058; }
    UINT GetDefaultNameId() const override { return 18521; }
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Links of files before version 100: 33 the key object's name, 154 the
    // child, 155 the parent, 156 a couple by the referenced name.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side,
                            const CString& text) override;
    void AdjustPastedNames(CMapIdToOb* oldToNew, CMessageObject* target, const CString& name) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1213; }
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    int CompareLinksForConsolidation(CObList* list) override;
    void SetCharacteristic(WORD code, const CString& text) override;
    void ListConsolidationEntries(CObList* list) override;
    BOOL ApplyConsolidation(BOOL testOnly) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;

    // --- Consolidation and deletion steps ------------------------------------------------------
    BOOL CouplesDifferFromCounterparts() const;
    BOOL MergeCouplesInto(CPatteCle* counterpart, BOOL testOnly);
    BOOL CanKeepForeignKeyAttributes(CObList* selection) const;
    void DeleteForeignKeyAttributes(WORD mode, BOOL remove);

private:
    LONG m_lKeyUpdateRestricted = 1;
    LONG m_lDeletionRule = kRestrict;
    LONG m_lForeignKeyUpdate = 1;
    LONG m_lNullAllowed = 0;
    LONG m_lInsertionForbidden = 0;
    LONG m_lMandatory = 1;
    CObArray m_couples; // CCoupleAttributs, owned
    LONG m_lDeleteAttributes = 0;
    LONG m_lSource = 0;
    CString m_strOption;
    CString m_strAlias;
    VRLongDWordArray m_indexes;
    CString m_strKeyObjectName;
};
