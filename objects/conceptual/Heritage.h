#pragma once
// Inheritances: a generic object (super-type) specialised into sub-types,
// joined to them by inheritance legs; on entities or on relationships.

#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"

class CHeritage : public CMethodObject, public CInheritanceLegsOwner {
    DECLARE_SERIAL(CHeritage)
public:
    CHeritage();
    ~CHeritage() override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    CInheritanceLinksList& GetOwnInheritanceLegs() override { return m_inheritanceLegs; }

    virtual void SetKind(short kind);
    virtual short GetKind() const { return m_nKind; }
    long GetGenerationMode() const { return m_lGenerationMode; }
    // The second end of the first leg marked generic; null when none.
    CMessageObject* GetGenericObject() const;
    void GetSubTypes(CObList* subTypes) const;
    CConstraintLinksList& GetConstraintLegs() { return m_constraintLegs; }

protected:
    LONG m_lSqlView = 0;
    short m_nKind = 3;
    LONG m_lGenerationMode = 1;
    LONG m_lCriterion = 0;
    CConstraintLinksList m_constraintLegs;
    CInheritanceLinksList m_inheritanceLegs;
};

class CHeritageSurEntite : public CHeritage {
    DECLARE_SERIAL(CHeritageSurEntite)
public:
    static constexpr WORD kTypeCode = 17;
    CHeritageSurEntite();
};

class CHeritageSurRelation : public CHeritage {
    DECLARE_SERIAL(CHeritageSurRelation)
public:
    static constexpr WORD kTypeCode = 18;
    CHeritageSurRelation();
};
