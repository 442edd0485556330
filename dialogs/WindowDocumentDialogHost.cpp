#include "dialogs/WindowDialogHost.h"

#include "checks/SubscriptionDialogs.h"
#include "dialogs/DialogDescriptionSousModele.h"
#include "dialogs/DialogLiensModele.h"
#include "dialogs/ProtectionDialogs.h"
#include "dialogs/SmallEntryDialogs.h"
#include "platform/ui/CommonDialogs.h"

BOOL CWindowDocumentDialogHost::AskSubscription(BOOL& dontPropose)
{
    CDialogConfirmationAbonnement dialog;
    const BOOL subscribe = dialog.DoModal() == IDOK;
    dontPropose = dialog.m_bDontPropose;
    return subscribe;
}

BOOL CWindowDocumentDialogHost::ChooseSubscriptionReference(const CStringList& candidates, WORD typeCode,
                                                    const CString& objectName, const CString& targetPath,
                                                    WORD modelKind, SubscriptionReference& chosen)
{
    CDialogAbonnement dialog;
    for (POSITION pos = candidates.GetHeadPosition(); pos;)
        dialog.m_candidates.AddTail(candidates.GetNext(pos));
    dialog.m_wTypeCode = typeCode;
    dialog.m_strObjectName = objectName;
    dialog.m_strTargetPath = targetPath;
    dialog.m_wModelKind = modelKind;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = {dialog.m_strResultPath, dialog.m_lResultObjectId, dialog.m_dwResultModelKey};
    return TRUE;
}

BOOL CWindowDocumentDialogHost::EditDescription(CMessageDoc* document, CVuePartielle* subModel,
                                        ModelDescription& description)
{
    CDialogDescriptionSousModele dialog(document, subModel);
    dialog.m_strPath = description.path;
    dialog.m_strModelType = description.modelType;
    dialog.m_bNew = description.isNew;
    dialog.m_strModified = CDialogDescriptionSousModele::FormatDate(description.modified);
    dialog.m_strCreated = CDialogDescriptionSousModele::FormatDate(description.created);
    dialog.m_strVersion = description.version;
    dialog.m_strLabel = description.label;
    dialog.m_strAuthor = description.author;
    dialog.m_strName = description.name;
    dialog.m_strProject = description.project;
    dialog.m_strAnnotation = description.annotation;
    dialog.m_strNotes = description.notes;
    dialog.m_strDocument = description.document;
    dialog.m_strFormerName = dialog.m_strName;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    description.version = dialog.m_strVersion;
    description.label = dialog.m_strLabel;
    description.author = dialog.m_strAuthor;
    description.name = dialog.m_strName;
    description.project = dialog.m_strProject;
    description.annotation = dialog.m_strAnnotation;
    description.notes = dialog.m_strNotes;
    description.document = dialog.m_strDocument;
    return TRUE;
}

BOOL CWindowDocumentDialogHost::AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password)
{
    CDialogProtegerModele dialog(modelName, parent);
    const BOOL ok = dialog.DoModal() == IDOK;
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
    return dialog.m_nForGood ? 2 : 1;
}

BOOL CWindowDocumentDialogHost::AskModelPassword(CWnd* parent, CMessageDoc* document)
{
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
    CFileDialog dialog(FALSE, extension, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
    return TRUE;
}

BOOL CWindowDocumentDialogHost::ChooseFileToOpen(const CString& title, const CString& filter, CString& path)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}
