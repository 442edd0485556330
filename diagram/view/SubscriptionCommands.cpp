/*
 * Runs the two commands by which a registered object follows a reference object kept in another
 * model. Both ask the user first and return with nothing changed on a cancel or a failed check.
 * SubscribeToReference adds a subscription built from the dialog's answer, while
 * ChangeReferencePath points the existing one at another file. The model is marked modified as the
 * last step, once the registration has changed.
 */
#include "diagram/view/SubscriptionCommands.h"

#include "checks/SubscriptionTexts.h"
#include "document/DocumentDialogHost.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "document/TypeRegistryHost.h"
#include "foundation/PathUtilities.h"
#include "document/DictionaryHost.h"
#include "document/DictionaryNotifier.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/Project.h"

namespace {

enum : UINT {
    kIdsNewReferencePathTitle = 251,
    kIdsInvalidInternalId = 38101,
};

} // namespace

BOOL SubscribeToReference(CMessageDoc& document, CProjectObject& registration)
{
    CStringList candidates;
    BOOL single = FALSE;
    for (const CString& path : GetDictionaryHost().CollectObjectModels(&registration, &single))
        candidates.AddTail(path);
    CDocumentDialogHost* host = GetDocumentDialogHost();
    SubscriptionReference chosen;
    if (!host || !host->ChooseSubscriptionReference(candidates, single, registration.GetTypeCode(),
                                                    registration.GetName(), document.GetPathOrTitle(),
                                                    document.GetModelKind(), chosen))
        return FALSE;
    registration.AddSubscription(chosen.objectId, chosen.modelKey, chosen.path);
    GetDictionaryNotifier().RefreshDictionaryItem(&registration);
    document.MarkModified(TRUE);
    return TRUE;
}

void ChangeReferencePath(CWnd* parent, CMessageDoc& document, CProjectObject& registration)
{
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    const CDocTemplate* docTemplate = app ? app->GetDocTemplate(document.GetModelKind()) : nullptr;
    // The dialog's filter list has to end in two bars, so one is added to the template's own
    // filter. Without a template or a filter, every file is offered.
    const CString filter = docTemplate && !docTemplate->GetFileFilter().IsEmpty() ? docTemplate->GetFileFilter() + "|"
                                                                                  : CString("*.*|*.*||");
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, parent);
    // The dialog structure keeps bare pointers, so title and directory are named variables that
    // live past DoModal.
    const CString title = AfxLoadString(kIdsNewReferencePathTitle);
    dialog.m_ofn.lpstrTitle = title;
    const CString directory = GetDefaultDirectory();
    if (!directory.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = directory;
    // The list is tested here because GetHead below needs at least one subscription.
    if (dialog.DoModal() != IDOK || registration.GetSubscriptions().IsEmpty())
        return;
    const CString path = dialog.GetPathName();
    CObjectLocation location;
    if (!GetWorkspaceProject().LocateObjectInModel(path, registration.GetTypeCode(), registration.GetName(), location)) {
        AfxMessageBox(AfxLoadString(kIdsObjectNotFound), MB_OK);
        return;
    }
    const auto* followed = static_cast<const CAbonnementObjet*>(registration.GetSubscriptions().GetHead());
    // Another object of the same name is not the one the subscription follows.
    if (location.lObjectId != followed->GetObjectId() || !followed->GetRecord()) {
        AfxMessageBox(AfxLoadString(kIdsInvalidInternalId), MB_OK);
        return;
    }
    // The old path comes from the followed record, which is why a subscription without a record
    // was turned away above.
    registration.RenameSubscribedModel(followed->GetRecord()->GetPath(), path);
    document.MarkModified(TRUE);
}
