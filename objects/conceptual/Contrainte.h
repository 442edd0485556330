#pragma once
// Constraints of a conceptual model, drawn as small symbols joined by
// constraint legs to the objects they constrain: uniqueness, between
// relationships, and on a specialisation. A constraint is a rule.

#include "foundation/LinksList.h"
#include "objects/conceptual/Regle.h"

class CContrainte : public CRegle {
    DECLARE_SERIAL(CContrainte)
public:
    CContrainte();
    ~CContrainte() override;

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    virtual void SetKind(short kind);
    virtual short GetKind() const { return -1; }
    // The second end of the first leg marked as target; null when none.
    CMessageObject* GetTargetObject() const;
    // Deletes (with its figures) the first leg whose second end is the object.
    void DeleteLegTo(CMessageObject* object);
    CLinksList& GetLegs() { return m_legs; }

protected:
    CLinksList m_legs;
};

class CContrainteUnicite : public CContrainte {
    DECLARE_SERIAL(CContrainteUnicite)
public:
    static constexpr WORD kTypeCode = 13;
    CContrainteUnicite();
};

class CContrainteInter : public CContrainte {
    DECLARE_SERIAL(CContrainteInter)
public:
    static constexpr WORD kTypeCode = 14;
    CContrainteInter();
    short GetKind() const override { return m_nKind; }

protected:
    short m_nKind = 0;
};

class CContrainteSpecialisation : public CContrainte {
    DECLARE_SERIAL(CContrainteSpecialisation)
public:
    static constexpr WORD kTypeCode = 15;
    CContrainteSpecialisation();
    short GetKind() const override { return m_nKind; }

protected:
    short m_nKind = 0;
};
