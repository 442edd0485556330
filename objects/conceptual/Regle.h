#pragma once
// Rules of a model: a family, a rule type and two texts, one against the
// conceptual model and one against the logical model, each kept beside a
// stored form whose object references carry ids (so renamed objects show
// their current names and deleted ones are found).

#include "foundation/MethodObject.h"

class CSQLFormater;
class CMapStringToOb;

class CRegle : public CMethodObject {
    DECLARE_SERIAL(CRegle)
public:
    static constexpr WORD kTypeCode = 11;

    CRegle();
    ~CRegle() override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    // --- Texts -----------------------------------------------------------------------------
    virtual void SetConceptualText(const CString& text, BOOL encode, CSQLFormater* formatter, BOOL askComposition);
    virtual void GetConceptualText(CString& text, BOOL decode, CSQLFormater* formatter) const;
    virtual void SetLogicalText(const CString& text, BOOL encode, CSQLFormater* formatter, BOOL askComposition);
    virtual void GetLogicalText(CString& text, BOOL decode, CSQLFormater* formatter) const;
    virtual short GetRuleType() const { return m_nRuleType; }
    virtual BOOL HasRuleType() const { return TRUE; }
    virtual BOOL CanBeShownInView() const { return TRUE; }
    virtual BOOL IsComposedOf(CMessageObject* object, WORD typeCode) const;
    virtual CMessageObject* GetCompositionLink(CMessageObject* object, WORD typeCode) const;

    CString GetFamily() const { return m_strFamily; }
    void SetFamily(const CString& family);

protected:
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
};
