// A section of a driver file (encodings of platform/core/Archive.cpp):
//   WORD section id, WORD label id, WORD enabled, CString text
#include "document/BlocDriverSGBD.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CBlocDriverSGBD, CObject, 0)

void CBlocDriverSGBD::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_wSectionId << m_wLabelId << static_cast<WORD>(m_bEnabled) << m_strText;
    } else {
        WORD enabled = 1;
        ar >> m_wSectionId >> m_wLabelId >> enabled >> m_strText;
        m_bEnabled = enabled;
    }
}
