#include "docgen/views/DossierPageHost.h"

#include "docgen/DialogAssocierMaquette.h"
#include "docgen/views/DialogDossier.h"
#include "foundation/ExternalPrograms.h"
#include "foundation/PathUtilities.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/VrItem.h"

namespace {

inline constexpr UINT kIdsNotPlainFileName = 47050; // "Le nom de fichier \"%s\" lu dans le dossier..."

} // namespace

void CDialogDossierPageHost::MarkModified()
{
    if (!m_pDialog)
        return;
    m_pDialog->SetModified(TRUE);
    m_pDialog->UpdateButtons();
}

void CDialogDossierPageHost::ApplyElementState(CVrItem* element, BOOL hasContent)
{
    if (m_pDialog && element)
        m_pDialog->GetPropertySheet().RefreshElementState(element, hasContent);
    else
        MarkModified();
}

void CDialogDossierPageHost::RemoveSelectedEntries()
{
    if (!m_pDialog)
        return;
    m_pDialog->OnRemove();
    m_pDialog->GetTree().SetFocus();
}

void CDialogDossierPageHost::SetHeaderFooterReady(BOOL ready)
{
    if (m_pDialog)
        m_pDialog->SetHeaderFooterReady(ready);
}

BOOL CDialogDossierPageHost::ChooseFile(int fileKind, CString& name)
{
    CDialogAssocierMaquette chooser(fileKind, m_pDialog);
    chooser.m_strFileName = name;
    if (chooser.DoModal() != IDOK)
        return FALSE;
    name = chooser.m_strFileName;
    return TRUE;
}

BOOL IsPlainFileName(const CString& name)
{
    return !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name != "." && name != "..";
}

BOOL AcceptDossierFileName(CString& name)
{
    if (name.IsEmpty() || IsPlainFileName(name))
        return TRUE;
    CString text;
    text.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsNotPlainFileName)), static_cast<LPCTSTR>(name));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    name.Empty();
    return FALSE;
}

void OpenDocumentationFile(int directoryKind, const CString& name)
{
    CWaitCursor wait;
    CString directory;
    if (name.IsEmpty() || !GetConfiguredDirectory(directoryKind, directory))
        return;
    // A path is its own short form: the short-names option changes nothing here.
    OpenInWordProcessor(directory + name);
}
