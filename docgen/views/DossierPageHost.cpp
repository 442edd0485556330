/*
 * Forwards what the property pages ask to the dossier dialog, and adds two helpers for the file
 * names the dossier holds. The dialog pointer may be null: changes then have no effect here, while
 * the file chooser still opens, without a parent window.
 */
#include "docgen/views/DossierPageHost.h"

#include "docgen/views/DialogAssocierMaquette.h"
#include "docgen/TemplateText.h"
#include "docgen/views/DialogDossier.h"
#include "foundation/ExternalPrograms.h"
#include "foundation/PathUtilities.h"
#include "platform/core/EventPump.h"
#include "workspace/VrItem.h"

void CDialogDossierPageHost::MarkModified()
{
    if (!m_pDialog)
        return;
    m_pDialog->SetModified(TRUE);
    m_pDialog->UpdateButtons();
}

void CDialogDossierPageHost::ApplyElementState(CVrItem* element, BOOL hasContent)
{
    // With no element there is no state to refresh, so the change just marks the dossier; with no
    // dialog, MarkModified returns at once.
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
    // After a cancel `name` still holds what the caller passed in.
    if (chooser.DoModal() != IDOK)
        return FALSE;
    name = chooser.m_strFileName;
    return TRUE;
}

BOOL AcceptDossierFileName(CString& name)
{
    if (AcceptPlainFileName(name))
        return TRUE;
    name.Empty();
    return FALSE;
}

void OpenDocumentationFile(int directoryKind, const CString& name)
{
    CWaitCursor wait;
    CString directory;
    // An empty name is refused first: the directory alone would otherwise be opened.
    if (name.IsEmpty() || !GetConfiguredDirectory(directoryKind, directory))
        return;
    // A path is its own short form: the short-names option changes nothing here.
    OpenInWordProcessor(directory + name);
}
