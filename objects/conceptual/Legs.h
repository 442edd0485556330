#pragma once
// The legs of conceptual models: the relationship leg with its cardinalities,
// and the legs that tie a constraint, an inheritance or a rule to the objects
// it acts on. Each is a link (CMessageLink) with its own fields archived after
// the link's part.

#include "foundation/LinksList.h"

class CVuePatte;

// Leg between a relationship (first end) and an entity (second end).
class CPatte : public CMessageLink {
    DECLARE_SERIAL(CPatte)
public:
    static constexpr WORD kTypeCode = 3;

    // Cardinality choices: the control ids of the leg's definition page.
    enum : WORD { kOneOne = 332, kOneMany = 333, kFree = 334, kZeroOne = 335, kZeroMany = 336 };

    CPatte();
    ~CPatte() override;

    // The fixed choices also overwrite both texts; kFree keeps them.
    void SetCardinality(WORD choice);
    // Derives the choice from the texts, then stores them.
    void SetCardinalityTexts(const CString& minimum, const CString& maximum);
    void SetMinCardinality(const CString& text);
    void SetMaxCardinality(const CString& text);
    // The stored texts, authoritative only for kFree.
    CString GetMinCardinality() const override { return m_strMin; }
    CString GetMaxCardinality() const override { return m_strMax; }
    // What the choice says, or the stored text for kFree.
    CString GetEffectiveMin() const;
    CString GetEffectiveMax() const;
    WORD GetCardinalityChoice() const override { return static_cast<WORD>(m_nChoice); }
    BOOL IsLocked() const override { return m_bLocked; }
    void SetLocked(BOOL locked);
    BOOL IsRelativeIdentifier() const override { return m_bRelative; }
    void SetRelativeIdentifier(BOOL relative);
    BOOL IsDefinitive() const { return m_bDefinitive; }
    void SetDefinitive(BOOL definitive);
    float GetAverageCardinality() const override { return m_fAverage; }
    void SetAverageCardinality(float average) override;
    BOOL IsAverageFixed() const override { return m_bAverageGiven; }
    void SetAverageFixed(BOOL given) override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    UINT GetKindLabelId() const override { return 2003; }
    // Définition 153, Chiffrage 154.
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetDefaultNameId() const override { return 18510; }
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    void SetCharacteristic(WORD code, const CString& text) override;
    BOOL HasSameCharacteristics(CMessageObject* other) override;
    // "min,max (avg) (RDV) role entity".
    CString GetLegLabel() const override;
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    CString GetExchangeText(WORD code) const override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CFigure* CreateViewer() override;
    // Reference replay of old files: kind 3 the entity, kind 4 the relationship.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

private:
    int m_nChoice = kZeroMany;
    CString m_strMin = "0";
    CString m_strMax = "n";
    BOOL m_bLocked = FALSE;
    BOOL m_bRelative = FALSE;
    float m_fAverage = 0.0F;
    BOOL m_bAverageGiven = FALSE;
    BOOL m_bDefinitive = FALSE;
    CObList m_legacyTexts; // CVuePatte, owned; read from files before version 100
};

// Leg from a constraint (first end) to a relationship, an entity or an
// inheritance. The second flag word marks the constraint's target.
class CPatteContrainte : public CMessageLink {
    DECLARE_SERIAL(CPatteContrainte)
public:
    static constexpr WORD kTypeCode = 16;

    CPatteContrainte();

    BOOL IsInheritanceEnd() const override { return m_bMark; }
    BOOL GetMarkFlag() const { return m_bMark; }
    void SetMarkFlag(BOOL flag);
    int GetEntityEndFlag() const override { return m_bEntity; }
    BOOL MayBeTarget() const override { return m_bMayBeTarget; }
    // Whether the constraint at the first end accepts this leg as its target.
    BOOL CanBeTarget() const;
    void SetMainLeg(CDiagramState* state, int flag) override;
    // Recomputes the leg's flags from the new end, unless the document is
    // being read or written.
    void SetSecondEnd(CMessageObject* end) override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2009; }
    // Définition 13012.
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetDefaultNameId() const override { return 18508; }
    BOOL HasSameCharacteristics(CMessageObject* other) override;
    CString GetLegLabel() const override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;
    // Kind 12 the constraint; 13 and 18 the constrained object.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

private:
    BOOL m_bMark = FALSE;
    BOOL m_bEntity = TRUE;
    BOOL m_bMayBeTarget = TRUE;
};

// Leg from an inheritance (first end) to its super-type or a sub-type; the
// second flag word marks the super-type leg, the label is the criterion.
class CPatteHeritage : public CMessageLink {
    DECLARE_SERIAL(CPatteHeritage)
public:
    static constexpr WORD kTypeCode = 19;

    CPatteHeritage();

    void SetMainLeg(CDiagramState* state, int flag) override;
    void SetSecondEnd(CMessageObject* end) override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2010; }
    // Définition 13013.
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetDefaultNameId() const override { return 18509; }
    BOOL HasSameCharacteristics(CMessageObject* other) override;
    CString GetLegLabel() const override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;
    // Kind 14 the inheritance, 15 the entity.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
};

// Leg from a rule to an object it governs, or from the object that owns a
// rule (owner leg) to the rule.
class CPatteRegle : public CMessageLink {
    DECLARE_SERIAL(CPatteRegle)
public:
    static constexpr WORD kTypeCode = 21;

    CPatteRegle();

    // "Lecture" / "Entrée".
    BOOL IsRead() const { return m_bRead; }
    void SetRead(BOOL read);
    // "Mise à jour" / "Sortie".
    BOOL IsUpdated() const { return m_bUpdate; }
    void SetUpdated(BOOL update);
    BOOL IsDataItemTarget() const { return m_bDataItem; }
    void SetDataItemTarget(BOOL flag);
    BOOL IsOwnerLeg() const { return m_bOwnerLeg; }
    void SetOwnerLeg(BOOL flag);
    BOOL GetFourthFlag() const { return m_bFourth; }
    void SetFourthFlag(BOOL flag);
    BOOL GetReturnFlag() const override { return m_bReturn; }
    void SetReturnFlag(BOOL flag);
    BOOL GetThirdFlag() const override { return m_bOwnerLeg; }
    BOOL GetSecondActionFlag() const override { return m_bUpdate; }
    // Recomputes the target and arrow flags from the new end, unless the
    // document is being read or written.
    void SetSecondEnd(CMessageObject* end) override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2015; }
    // Définition 13023.
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetDefaultNameId() const override { return 18512; }
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    CString GetExchangeText(WORD code) const override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CFigure* CreateViewer() override;
    // Kinds 20, 88, 142, 143 the first end; 21, 22, 89 the second end.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // The link kinds this leg reports to the model exchange for its first
    // and second end (0: not reported).
    void GetExchangeLinkKinds(WORD& firstKind, WORD& secondKind) const;

private:
    BOOL m_bDataItem = TRUE;
    BOOL m_bRead = TRUE;
    BOOL m_bUpdate = FALSE;
    BOOL m_bOwnerLeg = FALSE;
    BOOL m_bFourth = FALSE;
    BOOL m_bReturn = FALSE;
};
