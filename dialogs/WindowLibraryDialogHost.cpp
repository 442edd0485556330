/*
 * Opens the option sheets and the dialogs of the domain, typology and user type libraries. The
 * methods mostly pass the caller's object to the dialog and return its answer, with nothing copied
 * back here. EditTypologies first gathers its data from the libraries host and shows nothing if
 * that is incomplete.
 */
#include "dialogs/WindowLibraryDialogHost.h"

#include "document/LibrariesHost.h"
#include "diagram/view/MessageView.h"
#include "dialogs/libraries/DialogImportDomaine.h"
#include "dialogs/libraries/DialogTypesUtilisateur.h"
#include "dialogs/libraries/DomainDialogs.h"
#include "dialogs/libraries/TypologyDialogs.h"
#include "dialogs/options/DialogPreferences.h"
#include "document/Typologies.h"
#include "platform/ui/WinApp.h"
#include "records/ModelOptions.h"

#include <vector>

BOOL CWindowLibraryDialogHost::EditOptionsMCD(COptionsMCD& options)
{
    CDialogPreferencesMCD sheet(options);
    return sheet.DoModal() == IDOK;
}

BOOL CWindowLibraryDialogHost::EditOptionsMLDR(COptionsMLDR& options)
{
    CDialogPreferencesMLDR sheet(options);
    return sheet.DoModal() == IDOK;
}

BOOL CWindowLibraryDialogHost::EditOptionsMGA(COptionsMGA& options)
{
    CDialogPreferencesMGA sheet(options);
    return sheet.DoModal() == IDOK;
}

int CWindowLibraryDialogHost::AskDomainReplace(const CString& domainName)
{
    CDialogImportDomaine question(AfxGetMainWnd());
    question.m_strDomainName = domainName;
    // The dialog's closing code is returned unfiltered, so callers must also expect the code for
    // Cancel.
    return static_cast<int>(question.DoModal());
}

void CWindowLibraryDialogHost::EditTypologies(CWnd* parent)
{
    CLibrariesHost* frame = GetLibrariesHost();
    if (!frame)
        return;
    std::vector<CTypologie*> typologies;
    for (UINT id : {CTypologie::kInternalActors, CTypologie::kExternalActors, CTypologie::kMessageSupports,
                    CTypologie::kConceptualActivities, CTypologie::kOrganisationalActivities,
                    CTypologie::kLogicalActivities})
        if (CTypologie* typology = frame->GetTypologie(id))
            typologies.push_back(typology);
    // The dialog is shown only with all six typologies: if one lookup gives null, five are
    // collected and the call ends silently. The vector keeps the order of the ids above.
    if (typologies.size() != 6)
        return;
    CDialogTypologies dialog(typologies, parent);
    dialog.DoModal();
}

INT_PTR CWindowLibraryDialogHost::EditDomainLibrary(CListDomaines& working)
{
    CDialogGestionDomaines dialog(working);
    return dialog.DoModal();
}

void CWindowLibraryDialogHost::EditUserTypes(CDiagramState* state)
{
    // The same view serves as the dialog's subject and as its parent window.
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    CDialogTypesUtilisateur dialog(view, FALSE, view);
    dialog.DoModal();
}
