/*
 * Fills a workspace record from the mock-up part of a file, and unties the record from its open
 * document when it is destroyed.
 */
#include "objects/mockup/MaquetteHeader.h"

#include "foundation/PathUtilities.h"
#include "objects/mockup/MaquettePart.h"
#include "objects/mockup/MockupState.h"

IMPLEMENT_SERIAL(CMaquetteHeader, CObject, 0)

CMaquetteHeader::~CMaquetteHeader()
{
    // The document's state points back at this header, and that pointer must not outlive it.
    if (CMockupState* mockup = MockupStateOf(m_pDocument))
        mockup->SetHeader(nullptr);
}

BOOL CMaquetteHeader::ReadFromFile(const CString& path)
{
    // Reading into a local part leaves the record as it was when the file cannot be read.
    CMaquettePart part;
    if (CMaquettePart::ReadFile(path, part) != CMaquettePart::kRead)
        return FALSE;
    m_strPath = path;
    m_strIdentifier = part.m_strFormIdentifier;
    m_strSourceModelPath = part.m_strSourceModelPath;
    // As the document reads it: the path relative to the file wins when it differs.
    if (!part.m_strRelativeSourceModelPath.IsEmpty()) {
        const CString resolved = ResolveRelativePath(path, part.m_strRelativeSourceModelPath);
        // A resolved path that differs only in case keeps the stored spelling.
        if (!resolved.IsEmpty() && resolved.CompareNoCase(part.m_strSourceModelPath) != 0)
            m_strSourceModelPath = resolved;
    }
    m_strSourceObjectName = part.m_strSourceObjectName;
    CFile::GetStatus(path, m_fileStatus);
    return TRUE;
}
