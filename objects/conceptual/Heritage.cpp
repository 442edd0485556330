#include "objects/conceptual/Heritage.h"

IMPLEMENT_SERIAL(CHeritage, CMethodObject, 0)
IMPLEMENT_SERIAL(CHeritageSurEntite, CHeritage, 0)
IMPLEMENT_SERIAL(CHeritageSurRelation, CHeritage, 0)

CHeritage::CHeritage() = default;
CHeritage::~CHeritage() = default;

void CHeritage::Serialize(CArchive& ar) { CMethodObject::Serialize(ar); }

void CHeritage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CHeritage;
    CMethodObject::Clone(copy, a, b, withIdentity);
}

void CHeritage::SetKind(short kind)
{
    PrepareModify();
    m_nKind = kind;
}

CMessageObject* CHeritage::GetGenericObject() const
{
    return CInheritanceLinksList::GetSuperTypeOf(const_cast<CHeritage*>(this));
}

void CHeritage::GetSubTypes(CObList* subTypes) const
{
    CInheritanceLinksList::GetSubTypesOf(const_cast<CHeritage*>(this), subTypes);
}

CHeritageSurEntite::CHeritageSurEntite() { m_wTypeCode = kTypeCode; }
CHeritageSurRelation::CHeritageSurRelation() { m_wTypeCode = kTypeCode; }
