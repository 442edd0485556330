#include "objects/conceptual/Regle.h"

IMPLEMENT_SERIAL(CRegle, CMethodObject, 0)

CRegle::CRegle() { m_wTypeCode = kTypeCode; }
CRegle::~CRegle() = default;

void CRegle::Serialize(CArchive& ar) { CMethodObject::Serialize(ar); }

void CRegle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CRegle;
    CMethodObject::Clone(copy, a, b, withIdentity);
}

void CRegle::SetConceptualText(const CString& text, BOOL, CSQLFormater*, BOOL)
{
    PrepareModify();
    m_strConceptualText = text;
}

void CRegle::GetConceptualText(CString& text, BOOL, CSQLFormater*) const { text = m_strConceptualText; }

void CRegle::SetLogicalText(const CString& text, BOOL, CSQLFormater*, BOOL)
{
    PrepareModify();
    m_strLogicalText = text;
}

void CRegle::GetLogicalText(CString& text, BOOL, CSQLFormater*) const { text = m_strLogicalText; }
BOOL CRegle::IsComposedOf(CMessageObject*, WORD) const { return FALSE; }
CMessageObject* CRegle::GetCompositionLink(CMessageObject*, WORD) const { return nullptr; }

void CRegle::SetFamily(const CString& family)
{
    PrepareModify();
    m_strFamily = family;
}
