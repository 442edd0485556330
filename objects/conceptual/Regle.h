#pragma once
// Rules of a model: a family, a rule type and two texts, one against the
// conceptual model and one against the logical model, each kept beside a
// stored form whose object references carry ids (so renamed objects show
// their current names and deleted ones are found).

#include "foundation/MethodObject.h"

class CSQLFormater;
class CMapStringToOb;
class CMapStringToPtr;

class CRegle : public CMethodObject {
    DECLARE_SERIAL(CRegle)
public:
    static constexpr WORD kTypeCode = 11;
    // Rule types 0 "Calcul" to 5 "Autre"; the label of type t is string 6000 + t.
    static constexpr short kRuleTypeCount = 6;
    static constexpr UINT kIdsFirstRuleType = 6000;

    CRegle();
    ~CRegle() override;

    // After the named-object part: family, type, both texts, the spare word;
    // the stored texts from version 137, their validity words from 138 (137:
    // the logical one alone); display records below 100; a logical model
    // below version 34 had its two texts the other way round.
    void Serialize(CArchive& ar) override;
    // Validity words and stored texts follow unless the clone-without-references flag is set.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    // Asked as a rule or constraint: 35 type label, 52 family, 53 and 59 the
    // texts without reference markers; another kind: passed on to the asker.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Check 25: no conceptual text.
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    // 35 by label (a text matching no label leaves the type), 52, 53, 59 (texts not encoded).
    void SetCharacteristic(WORD code, const CString& text) override;
    // Other tools' type codes: "1" Calcul, "3" Sélection, else Autre.
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;

    // --- Texts -----------------------------------------------------------------------------
    // Encoding (only in a model of the text's kind) turns "§name§" references
    // into their stored form; a bad text warns (5145) and leaves the validity
    // word 0. With `askComposition`, a text naming other objects than the
    // composition offers to bring the composition in line (5136).
    virtual void SetConceptualText(const CString& text, BOOL encode, CSQLFormater* formatter, BOOL askComposition);
    // Decoding shows each reference under the object's current name.
    virtual void GetConceptualText(CString& text, BOOL decode, CSQLFormater* formatter) const;
    virtual void SetLogicalText(const CString& text, BOOL encode, CSQLFormater* formatter, BOOL askComposition);
    virtual void GetLogicalText(CString& text, BOOL decode, CSQLFormater* formatter) const;
    virtual short GetRuleType() const { return m_nRuleType; }
    virtual BOOL HasRuleType() const { return TRUE; }
    virtual BOOL CanBeShownInView() const { return TRUE; }
    virtual BOOL IsComposedOf(CMessageObject* object, WORD typeCode) const;
    virtual CMessageObject* GetCompositionLink(CMessageObject* object, WORD typeCode) const;
    // Name map: display name -> internal id, as the reference encoder fills it.
    virtual void DropLinksNotInText(CMapStringToPtr* names);
    virtual BOOL CompositionMatchesText(CMapStringToPtr* names);
    virtual void RemoveReferenceMarkers();
    virtual short GetImplementationKind() const { return 0; }

    CString GetFamily() const { return m_strFamily; }
    void SetFamily(const CString& family);
    // The label of the rule type; empty for a stored type outside 0..5.
    CString GetRuleTypeLabel() const;
    // 0 "Calcul" to 5 "Autre", through PrepareModify.
    void SetRuleType(short type);
    LONG GetConceptualValidity() const { return m_lConceptualValid; }
    LONG GetLogicalValidity() const { return m_lLogicalValid; }
    const CString& GetConceptualStoredText() const { return m_strConceptualStored; }
    const CString& GetLogicalStoredText() const { return m_strLogicalStored; }
    LONG GetCloneWithoutReferences() const { return m_lCloneWithoutReferences; }
    void SetCloneWithoutReferences(LONG flag) { m_lCloneWithoutReferences = flag; }
    CObList& GetRuleDisplayRecords() { return m_displayRecords; }

protected:
    // The rule type of a label of strings 6000..6005 (ignoring case); -1 for none.
    static short RuleTypeOfLabel(const CString& label);

    CString m_strFamily;
    short m_nRuleType = 0;
    LONG m_lSpare = 0;
    CString m_strConceptualText;
    CString m_strLogicalText;
    LONG m_lConceptualValid = 0;
    CString m_strConceptualStored;
    LONG m_lLogicalValid = 0;
    CString m_strLogicalStored;
    LONG m_lCloneWithoutReferences = 0;
    CObList m_displayRecords; // CVueRegle, owned; files before version 100

private:
    // One text setter for both kinds: the conceptual pair in a conceptual
    // model, the logical pair in a logical model.
    void SetTextOfKind(BOOL logical, const CString& text, BOOL encode, CSQLFormater* formatter, BOOL askComposition);
    void GetTextOfKind(BOOL logical, CString& text, BOOL decode, CSQLFormater* formatter) const;
    // The legs that the map asks for (step after the user agreed to 5136).
    void ConnectLegsOfText(BOOL logical, CMapStringToPtr& names);
};
