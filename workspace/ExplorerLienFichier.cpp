#include "workspace/ExplorerLienFichier.h"

#include "platform/core/Archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CExplorerLienFichier, CObject, 0)

void CExplorerLienFichier::SetPath(const CString& path, BOOL setName)
{
    m_strPath = path;
    if (!setName)
        return;
    const int separator = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    m_strName = separator < 0 ? CString() : path.Mid(separator + 1);
}

void CExplorerLienFichier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_strPath << static_cast<LONG>(m_nRole) << m_nImage << static_cast<LONG>(m_nReferenceOnly);
        return;
    }
    LONG role = 0, referenceOnly = 0;
    ar >> m_strName >> m_strPath >> role >> m_nImage >> referenceOnly;
    m_nRole = role;
    m_nReferenceOnly = referenceOnly;
}
