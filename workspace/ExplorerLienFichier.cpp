/*
 * Holds a linked file's path, derives its display name from it when asked, and stores or loads the
 * fields in one order that both directions of Serialize must keep.
 */
#include "workspace/ExplorerLienFichier.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CExplorerLienFichier, CObject, 0)

void CExplorerLienFichier::SetPath(const CString& path, BOOL setName)
{
    m_strPath = path;
    if (!setName)
        return;
    // Paths read from workspace files may be written either way.
    int last = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            last = i;
    // In "C:\a/b.txt" the last separator is at 4, so the name is "b.txt".
    m_strName = last < 0 ? CString() : path.Mid(last + 1);
}

void CExplorerLienFichier::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_strPath << m_nRole << m_wImage << m_nReferenceOnly;
    else
        ar >> m_strName >> m_strPath >> m_nRole >> m_wImage >> m_nReferenceOnly;
}
