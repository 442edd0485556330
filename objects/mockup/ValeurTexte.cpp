#include "objects/mockup/ValeurTexte.h"

#include "platform/core/Archive.h"

void CValeurTexte::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}
