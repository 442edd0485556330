// The storage option records of a driver file (encodings of platform/core/Archive.cpp):
//   COptionsBase    CString name, CString definition ("///.default///:other...")
//   COptionStorage  CString name, CString value (drivers of version 14 to 29)
#include "records/OptionsBase.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(COptionsBase, CObject, 1)
IMPLEMENT_SERIAL(COptionStorage, CObject, 1)

CString COptionsBase::GetFirstValue() const
{
    if (m_strDefinition.GetLength() < 4)
        return CString();
    CString value = m_strDefinition.Mid(4);
    const int next = value.Find("///");
    return next < 0 ? value : value.Left(next);
}

void COptionsBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_strDefinition;
    else
        ar >> m_strName >> m_strDefinition;
}

void COptionStorage::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_strValue;
    else
        ar >> m_strName >> m_strValue;
}
