#pragma once
// Inheritances: a generic object (super-type) specialised into sub-types,
// joined to them by inheritance legs; on entities or on relationships. An
// inheritance carries a constraint kind, a specialisation criterion (a
// property or a management rule, which lists the inheritance in return) and
// the options the conceptual-to-logical transformation applies to it.

#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "platform/vrdll/TextIds.h"

class CHeritage : public CMethodObject, public CInheritanceLegsOwner {
    DECLARE_SERIAL(CHeritage)
public:
    // Constraint kinds.
    enum : short { kNoConstraint = 0, kExclusive = 1, kTotal = 2, kPartition = 3 };
    static constexpr WORD kKindCode = 51;     // characteristic: the kind letters
    static constexpr WORD kAnyInheritance = 58; // characteristic kind: either subclass
    static constexpr WORD kCriterionUndoLabel = kUndoProperties;

    // Kind "XT", generation mode 1 (complete duplication into the sub-types).
    CHeritage();
    ~CHeritage() override;

    // After the named-object part: kind, generation mode; older files then
    // their placement records and nothing more; the criterion (its id, or
    // through the clipboard its name and type code), the SQL view flag and,
    // outside the clipboard, the inheritance-leg and constraint-leg lists.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CInheritanceLinksList& GetOwnInheritanceLegs() override { return m_inheritanceLegs; }

    // Both leg lists' legs leave the model, the criterion is released.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    UINT GetKindLabelId() const override { return 2011; }
    UINT GetDefaultNameId() const override { return 18517; }
    // A leaving inheritance leg also takes the constraints' legs to its
    // sub-type with it, unless the document suspends such side effects.
    void RemoveReference(CMessageObject* leg, int which) override;
    // Inheritance legs (19) and constraint legs (16) at the position (-1 appends).
    int InsertReference(int position, CMessageObject* leg, int which) override;
    // 47, 48 the generic object; 49, 50 the sub-types; 56 the constraints of
    // the wanted type; 62, 63 a rule criterion; 64, 65 a property criterion.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // 17, 18, 58: 51 the kind letters; 56 the criterion answers, 57 the
    // generic object answers; any other kind: the asking object answers.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Kinds 1 and 2: the sub-types, each with its leg.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // The paste's inheritance takes the criterion of the copy's criterion
    // name and type in the target model, when there is one.
    void AdjustPastedNames(CMapIdToOb* oldToNew, CMessageObject* object, const CString& text) override;
    // Each leg, its far end (once), then the far end's own links.
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    // Définition 147, Critères 13015, Transfo. MLR 13050, Admin. 115.
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                            CWnd* parent) override;
    // 27 no generic object, 28 no sub-type, after the named-object checks.
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    int CompareLinksForConsolidation(CObList* list) override;
    // 51: "X", "T", "XT" (exact), anything else no constraint.
    void SetCharacteristic(WORD code, const CString& text) override;
    // The generic leg, then the others by their sub-types' names.
    void ListConsolidationEntries(CObList* list) override;
    BOOL ApplyConsolidation(BOOL testOnly) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    // A specialisation constraint among the constraint legs, anything else
    // among the inheritance legs.
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;

    // Links of files before version 100: 14 and 18 a leg, 16 and 17 the criterion.
    using CMessageObject::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    virtual void SetKind(short kind);
    virtual short GetKind() const { return m_nKind; }
    // "X", "T", "XT", or a single blank without constraint.
    CString GetKindLetters() const;
    long GetGenerationMode() const { return m_lGenerationMode; }
    void SetGenerationMode(long mode);
    BOOL GetSqlViewFlag() const { return m_lSqlView != 0; }
    void SetSqlViewFlag(BOOL flag);
    // The second end of the first leg marked generic; null when none.
    CMessageObject* GetGenericObject() const;
    void GetSubTypes(CObList* subTypes) const;
    CConstraintLinksList& GetConstraintLegs() { return m_constraintLegs; }

    // --- Criterion --------------------------------------------------------------------------
    // Null without criterion or for an id that no longer resolves.
    CMessageObject* GetCriterion() const;
    LONG GetCriterionId() const { return m_lCriterion; }
    // The former criterion drops the inheritance from its linked codes; the
    // caller adds it to the new one's.
    void SetCriterion(CMessageObject* criterion);
    // The "Critères" page's choice: none, a property or a management rule;
    // both sides and the generic leg's label follow, and the choice closes
    // the page's undo block.
    void ChooseCriterion(CMessageObject* criterion);
    // Carried only through the clipboard.
    const CString& GetCriterionName() const { return m_strCriterionName; }
    WORD GetCriterionType() const { return m_wCriterionType; }

    // --- Legs ---------------------------------------------------------------------------------
    void SetGenericLegLabel(const CString& text);
    // Clears the generic mark of every leg but the given one.
    void ClearGenericMarks(CMessageLink* leg);
    BOOL AllSubTypesHaveOwnIdentifier() const;
    BOOL NoSubTypeHasOwnIdentifier() const;
    BOOL IsConstraintLinkedTo(CMessageObject* object) const;
    BOOL SubTypeOutsideConstraint(CMessageObject* constraint) const;
    // Start 0 (or -1 for an empty list); -1 after the last leg.
    CMessageLink* GetNextLeg(int& position) const;
    int GetLegCount() const { return m_inheritanceLegs.GetCount(); }
    // Placement records of files before version 100, consumed as figures are placed.
    CObList& GetLegacyPlacements() { return m_legacyPlacements; }

protected:
    LONG m_lSqlView = 0;
    short m_nKind = 3;
    LONG m_lGenerationMode = 1;
    LONG m_lCriterion = 0;
    CConstraintLinksList m_constraintLegs;
    CInheritanceLinksList m_inheritanceLegs;
    CObList m_legacyPlacements; // CVueHeritage, owned
    CString m_strCriterionName;
    WORD m_wCriterionType = 0;

private:
    // Applies this inheritance's legs to one equivalent; FALSE when it cannot.
    BOOL ConsolidateInto(CHeritage* target, BOOL testOnly);
    void RefreshViewers();
};

class CHeritageSurEntite : public CHeritage {
    DECLARE_SERIAL(CHeritageSurEntite)
public:
    static constexpr WORD kTypeCode = 17;
    CHeritageSurEntite();
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CFigure* CreateViewer() override;
};

class CHeritageSurRelation : public CHeritage {
    DECLARE_SERIAL(CHeritageSurRelation)
public:
    static constexpr WORD kTypeCode = 18;
    CHeritageSurRelation();
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CFigure* CreateViewer() override;
};
