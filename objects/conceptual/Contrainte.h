#pragma once
// Constraints of a conceptual model, drawn as small symbols joined by
// constraint legs to the objects they constrain: uniqueness, between
// relationships, and on a specialisation. A constraint is a rule.

#include "foundation/LinksList.h"
#include "objects/conceptual/Regle.h"

class CPatteContrainte;
class CDiagramState;

class CContrainte : public CRegle {
    DECLARE_SERIAL(CContrainte)
public:
    // The symbol text characteristic (kind of constraint).
    static constexpr WORD kSymbolCode = 51;

    CContrainte();
    ~CContrainte() override;

    // After the rule part: the leg ids (not through the clipboard; read from
    // version 100, older files give them back through their link records).
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    // --- Model-object overrides -----------------------------------------------------------
    // The legs go first, then the figures.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    void RemoveReference(CMessageObject* object, int which) override;
    int InsertReference(int position, CMessageObject* object, int which) override;
    // 44, 45, 46: the objects of the wanted type across the legs.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Asked as a constraint (13, 14, 15, 59): 51 the symbol, other codes the
    // rule's; asked as another kind: passed on to the asking object.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // 1 the entities, 2 the relationships, 58 the inheritances, each with its leg.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    int CompareLinksForConsolidation(CObList* list) override;
    // 51 sets the kind from the symbol ("T", "XT", "S", "I", anything else 0).
    void SetCharacteristic(WORD code, const CString& text) override;
    void ListConsolidationEntries(CObList* list) override;
    BOOL ApplyConsolidation(BOOL testOnly) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    CFigure* CreateViewer() override { return nullptr; }
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;

    // --- Rule overrides -------------------------------------------------------------------
    short GetRuleType() const override { return 3; }
    BOOL HasRuleType() const override { return FALSE; }
    BOOL CanBeShownInView() const override { return FALSE; }
    // With an object: whether a leg reaches it; without: whether there is a leg.
    BOOL IsComposedOf(CMessageObject* object, WORD typeCode) const override;
    CMessageObject* GetCompositionLink(CMessageObject* object, WORD typeCode) const override;

    // --- What each kind of constraint accepts ---------------------------------------------
    virtual short GetHighestKind() const { return 0; }
    virtual void SetKind(short kind);
    virtual short GetKind() const { return -1; }
    // "X", "T", "XT", "S", "I" by kind; without a kind the model's
    // uniqueness-constraint name option.
    virtual CString GetSymbolText() const;
    virtual BOOL CanHaveTargetOn(BOOL entitySide) const { return FALSE; }
    virtual void SelectDefaultTarget(CDiagramState* state) {}
    virtual BOOL HasLegToType(short typeCode) const;
    virtual BOOL AllowsSeveralOn(BOOL entitySide) const { return TRUE; }
    virtual BOOL CanLinkTo(CMessageObject* object) const;
    virtual BOOL AcceptsSide(BOOL entitySide) const { return TRUE; }
    virtual BOOL AcceptsInheritanceLeg() const { return FALSE; }

    // --- Legs -----------------------------------------------------------------------------
    int GetFirstLegPos() const { return m_legs.GetFirstPosition(); }
    CPatteContrainte* GetNextLeg(int& position) const;
    int GetLegCount() const { return m_legs.GetCount(); }
    // The second end of the first leg marked as target; null when none.
    CMessageObject* GetTargetObject() const;
    // Deletes (with its figures) the first leg whose second end is the object.
    void DeleteLegTo(CMessageObject* object);
    void ClearTargetMarks(CDiagramState* state);
    CLinksList& GetLegs() { return m_legs; }

    // Whether the link tool may join this constraint to the object.
    BOOL AcceptsLegTo(CMessageObject* object);
    // The link tool's join: refused with a beep (null), or a new leg from
    // this constraint to the object, connected. The caller holds the undo
    // block and shows the leg.
    CPatteContrainte* JoinTo(CMethodObject* object);

    // Consolidation: makes the member's legs match this constraint's.
    BOOL ConsolidateLegsInto(CContrainte* member, BOOL testOnly);

    // Links of files before version 100: 12 inserts the leg at the position.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // --- Creation from the diagram --------------------------------------------------------
    // The type code the selected figures suggest (13, 14, 15), or -1.
    static short GuessTypeFromSelection(CObList* figures);
    // The type code to create: the selection's, else the one chosen in
    // "Sélection du type de contrainte"; 0 when cancelled. `fromSelection`
    // tells whether the selection decided it.
    static WORD ChooseType(CObList* figures, CWnd* parent, BOOL* fromSelection);
    // A new constraint of that type code added to the document (the caller
    // holds the undo block that also takes its figure); null for a type code
    // that is not a constraint's.
    static CContrainte* Create(WORD typeCode, CMessageDoc* document);

protected:
    void CheckPivot(CResultatControle* run, short code);
    BOOL IsLoading() const;
    // What the constraints with a kind share: the kind word after the
    // constraint part of the archive, its change, its copy.
    void SerializeKind(CArchive& ar);
    // The three pages of the concrete constraints.
    int ConstraintPages(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId);
    void StoreKind(short kind);
    void CopyKindTo(CVRObject* copy) const;
    // The export of a concrete constraint: the named-object part, then its
    // own record with its characteristics and links.
    void ExportAsRecord(CImpexpTarget* receiver, CWnd* progress);

    CConstraintLinksList m_legs;
    short m_nKind = 0; // read only by the classes that have a kind
};

class CContrainteUnicite : public CContrainte {
    DECLARE_SERIAL(CContrainteUnicite)
public:
    static constexpr WORD kTypeCode = 13;
    CContrainteUnicite();

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2007; }
    UINT GetDefaultNameId() const override { return 18514; }
    int InsertReference(int position, CMessageObject* object, int which) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                            CWnd* parent) override;
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    CFigure* CreateViewer() override;

    BOOL CanHaveTargetOn(BOOL entitySide) const override { return entitySide; }
    void SelectDefaultTarget(CDiagramState* state) override;
    BOOL AllowsSeveralOn(BOOL entitySide) const override { return entitySide; }
};

class CContrainteInter : public CContrainte {
    DECLARE_SERIAL(CContrainteInter)
public:
    static constexpr WORD kTypeCode = 14;
    CContrainteInter();

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2006; }
    UINT GetDefaultNameId() const override { return 18516; }
    int InsertReference(int position, CMessageObject* object, int which) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                            CWnd* parent) override;
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    CFigure* CreateViewer() override;

    short GetHighestKind() const override { return 4; }
    void SetKind(short kind) override;
    short GetKind() const override { return m_nKind; }
    BOOL CanHaveTargetOn(BOOL entitySide) const override { return !entitySide && m_nKind == 4; }
    void SelectDefaultTarget(CDiagramState* state) override;

};

class CContrainteSpecialisation : public CContrainte {
    DECLARE_SERIAL(CContrainteSpecialisation)
public:
    static constexpr WORD kTypeCode = 15;
    CContrainteSpecialisation();

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2008; }
    UINT GetDefaultNameId() const override { return 18515; }
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                            CWnd* parent) override;
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    CFigure* CreateViewer() override;
    // Also true, without a leg, for the generic object of its inheritance.
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;

    short GetHighestKind() const override { return 2; }
    void SetKind(short kind) override;
    short GetKind() const override { return m_nKind; }
    BOOL CanLinkTo(CMessageObject* object) const override;
    BOOL AcceptsSide(BOOL entitySide) const override;
    BOOL AcceptsInheritanceLeg() const override { return TRUE; }

};
