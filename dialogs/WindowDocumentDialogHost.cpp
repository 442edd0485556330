/*
 * Asks the questions that concern a whole model document: subscriptions, description, passwords,
 * links, authors and file names. Each call builds its own dialog, and results go to the caller's
 * variables on OK, apart from the "don't propose" flag, which is copied back after any answer. The
 * password methods empty the dialog's text members before they return, and the two file methods
 * use the common file dialog.
 */
#include "dialogs/WindowDocumentDialogHost.h"

#include "dialogs/document/DialogDescriptionSousModele.h"
#include "dialogs/document/DialogLiensModele.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "dialogs/document/SubscriptionDialogs.h"
#include "dialogs/general/SmallEntryDialogs.h"
#include "platform/ui/CommonDialogs.h"

BOOL CWindowDocumentDialogHost::AskSubscription(BOOL& dontPropose)
{
    CDialogConfirmationAbonnement dialog;
    const BOOL subscribe = dialog.DoModal() == IDOK;
    // Taken whatever the button, so a user can decline and still have the flag recorded.
    dontPropose = dialog.m_bDontPropose;
    return subscribe;
}

BOOL CWindowDocumentDialogHost::ChooseSubscriptionReference(const CStringList& candidates, BOOL singleReference,
                                                    WORD typeCode, const CString& objectName,
                                                    const CString& targetPath, WORD modelKind,
                                                    SubscriptionReference& chosen)
{
    CDialogAbonnement dialog(candidates, typeCode, objectName, targetPath, modelKind);
    dialog.m_bSingleReference = singleReference;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The chosen reference is copied out while the dialog still exists; after Cancel the caller's
    // stays unchanged.
    chosen = dialog.m_chosen;
    return TRUE;
}

BOOL CWindowDocumentDialogHost::EditDescription(CMessageDoc* document, CVuePartielle* subModel,
                                        ModelDescription& description)
{
    CDialogDescriptionSousModele dialog(document, subModel, description);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    description = dialog.m_description;
    return TRUE;
}

BOOL CWindowDocumentDialogHost::AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password)
{
    CDialogProtegerModele dialog(modelName, parent);
    const BOOL ok = dialog.DoModal() == IDOK;
    // The copy has to come before the members are emptied below, or the caller would receive an
    // empty password.
    if (ok)
        password = dialog.m_strPassword;
    // The typed text lives no longer than needed.
    dialog.m_strPassword.Empty();
    dialog.m_strConfirmation.Empty();
    return ok;
}

int CWindowDocumentDialogHost::ChooseUnprotection(CWnd* parent)
{
    CDialogTypeDeprotection dialog(parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    // Gives 0 for Cancel, 2 when m_nForGood is set and 1 when it is not.
    return dialog.m_nForGood ? 2 : 1;
}

BOOL CWindowDocumentDialogHost::AskModelPassword(CWnd* parent, CMessageDoc* document)
{
    // The dialog works on the document itself; the caller gets only the yes or no, not the typed
    // text.
    CDialogDeprotegerModele dialog(CDialogDeprotegerModele::kModel, document, parent);
    const BOOL ok = dialog.DoModal() == IDOK;
    dialog.m_strPassword.Empty();
    return ok;
}

BOOL CWindowDocumentDialogHost::AskFilePassword(CWnd* parent, const CString& path, const CString& storedPassword)
{
    CDialogDeprotection dialog(parent);
    dialog.m_strPath = path;
    dialog.m_strProtectionPassword = storedPassword;
    return dialog.DoModal() == IDOK;
}

INT_PTR CWindowDocumentDialogHost::CheckModelLinks(CWnd* parent, CMessageDoc* document, BOOL silent)
{
    CDialogLiensModele dialog(CDialogLiensModele::kAll, silent, parent, document);
    // VerifyLinks is called in place of DoModal, and its result is returned without translation.
    return dialog.VerifyLinks();
}

void CWindowDocumentDialogHost::ChangeAuthors(CWnd* parent, CMessageDoc* document)
{
    CDialogChangementAuteur dialog(document, parent);
    dialog.DoModal();
}

BOOL CWindowDocumentDialogHost::ChooseFileToSave(const CString& title, const CString& filter,
                                                 const CString& extension, const CString& proposed,
                                                 const CString& folder, CString& path, int& filterIndex)
{
    // FALSE makes this a save dialog. The extension is the default one: with "txt", a typed "plan"
    // becomes "plan.txt". An existing file brings up the overwrite question.
    CFileDialog dialog(FALSE, extension, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    // The structure stores bare pointers into the caller's strings, so title and folder must stay
    // alive and unchanged until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    // The index counts from 1: the first filter pair gives 1, not 0. It is written only on OK,
    // like the path.
    filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    return TRUE;
}

BOOL CWindowDocumentDialogHost::ChooseFileToOpen(const CString& title, const CString& filter, CString& path)
{
    // TRUE makes this an open dialog, and OFN_FILEMUSTEXIST refuses names of files that do not
    // exist.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}
