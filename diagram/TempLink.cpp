/*
 * Saves and loads one link record as five 16-bit numbers and three strings, read back in the order
 * they were written.
 */
#include "diagram/TempLink.h"

IMPLEMENT_SERIAL(CTempLink, CObject, 0)

namespace {

// Reading through a signed SHORT keeps the sign: a stored 0xFFFF becomes -1, not 65535.
int ReadSigned16(CArchive& ar)
{
    SHORT value = 0;
    ar >> value;
    return value;
}

} // namespace

void CTempLink::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nKind) << static_cast<WORD>(m_nFirstType) << m_strFirstName
           << static_cast<WORD>(m_nSecondType) << m_strSecondName << m_strText << static_cast<WORD>(m_nFirstSide)
           << static_cast<WORD>(m_nSecondSide);
        return;
    }
    m_nKind = ReadSigned16(ar);
    m_nFirstType = ReadSigned16(ar);
    ar >> m_strFirstName;
    m_nSecondType = ReadSigned16(ar);
    ar >> m_strSecondName >> m_strText;
    m_nFirstSide = ReadSigned16(ar);
    m_nSecondSide = ReadSigned16(ar);
}
