#include "docgen/ListDossiers.h"

#include "docgen/Dossier.h"
#include "foundation/PathUtilities.h"
#include "platform/core/File.h"

IMPLEMENT_SERIAL(CListDossiers, CLibraryList, 0)

CListDossiers::CListDossiers() : CLibraryList(RUNTIME_CLASS(CDossier)) {}

BOOL CListDossiers::Load(SHORT modelKind)
{
    CString directory;
    if (!GetConfiguredDirectory(kDirDossiers, directory))
        return FALSE;
    CFileFind finder;
    BOOL more = finder.FindFile(directory + "*.DSR");
    const BOOL found = more;
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        auto* dossier = new CDossier;
        dossier->SetFileName(finder.GetFileName());
        try {
            dossier->Load();
        } catch (...) {
            // A damaged file must not leak the dossier; the error still goes
            // up to the command that asked for the list.
            delete dossier;
            throw;
        }
        if (dossier->GetModelKind() == modelKind)
            AddOnce(dossier);
        else
            delete dossier;
    }
    finder.Close();
    return found;
}

CDossier* CListDossiers::FindByName(const CString& name) const
{
    POSITION pos = m_list.GetHeadPosition();
    while (pos) {
        auto* dossier = static_cast<CDossier*>(m_list.GetNext(pos));
        if (dossier->GetName() == name)
            return dossier;
    }
    return nullptr;
}
