#include "objects/conceptual/Contrainte.h"

IMPLEMENT_SERIAL(CContrainte, CRegle, 0)
IMPLEMENT_SERIAL(CContrainteUnicite, CContrainte, 0)
IMPLEMENT_SERIAL(CContrainteInter, CContrainte, 0)
IMPLEMENT_SERIAL(CContrainteSpecialisation, CContrainte, 0)

CContrainte::CContrainte() { m_nRuleType = 3; }
CContrainte::~CContrainte() = default;

void CContrainte::Serialize(CArchive& ar) { CRegle::Serialize(ar); }

void CContrainte::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CContrainte;
    CRegle::Clone(copy, a, b, withIdentity);
}

void CContrainte::SetKind(short) {}

CMessageObject* CContrainte::GetTargetObject() const { return nullptr; }
void CContrainte::DeleteLegTo(CMessageObject*) {}

CContrainteUnicite::CContrainteUnicite() { m_wTypeCode = kTypeCode; }
CContrainteInter::CContrainteInter() { m_wTypeCode = kTypeCode; }
CContrainteSpecialisation::CContrainteSpecialisation() { m_wTypeCode = kTypeCode; }
