// Shared objects through the dictionary: an entry's object copied into
// another model or placed in one of its diagrams.

#include "workspace/views/DicoView.h"

#include "controls/general/DragTreeCtrl.h"
#include "diagram/Figure.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/view/SubscriptionCommands.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "foundation/MessageObject.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "records/OptionsGenerales.h"
#include "workspace/Project.h"

#include <memory>

namespace {

// A model read only for one operation goes at its end.
struct LoadedModel {
    // Stays null when the model was already open, because that model belongs to others. Only a
    // model loaded for the operation is put here, and it is destroyed with everything in it at the
    // end of the scope. Objects found in it must be copied out before then.
    CMessageDoc* doc = nullptr;
    ~LoadedModel()
    {
        if (doc) {
            doc->ClearModel(FALSE);
            delete doc;
        }
    }
};

// "Objet existant": copy by default, subscribing only when offered. The
// dialog has no Cancel: however it closes, the choice shown is the answer.
class CDialogObjetExistant : public CDialog {
public:
    CDialogObjetExistant(BOOL canSubscribe, CWnd* parent)
        : CDialog(CDicoView::kIddExistingObject, parent), m_bCanSubscribe(canSubscribe)
    {
    }
    // Holds the answer even when no radio button is checked, since ReadChoice then leaves it
    // alone.
    int m_nChoice = CDicoView::kIdcCopyExisting;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CheckRadioButton(CDicoView::kIdcCopyExisting, CDicoView::kIdcLeaveExisting, CDicoView::kIdcCopyExisting);
        // A type that cannot be subscribed to, or an object with no candidate model, leaves the
        // button visible but greyed, so the choice can only be copy or leave.
        if (CWnd* subscribe = GetDlgItem(CDicoView::kIdcSubscribeExisting))
            subscribe->EnableWindow(m_bCanSubscribe);
        return TRUE;
    }
    void OnOK() override
    {
        ReadChoice();
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        // Read before the base class ends the dialog, while the buttons can still be asked. Escape
        // and the close box therefore give the same answer as OK.
        ReadChoice();
        CDialog::OnCancel();
    }

private:
    void ReadChoice()
    {
        // GetCheckedRadioButton gives 0 when nothing in the range is checked.
        const int checked = GetCheckedRadioButton(CDicoView::kIdcCopyExisting, CDicoView::kIdcLeaveExisting);
        if (checked)
            m_nChoice = checked;
    }
    BOOL m_bCanSubscribe;
};

// Whether the general option asks names to be looked up in the workspace.
BOOL LooksUpNames()
{
    // Without an options object the answer is no, so both import paths stay silent.
    const COptionsGenerales* options = GetOptionsGenerales();
    return options && options->GetCheckRenameInDictionary();
}

// Paths keep their case; one path is noted once whatever its case.
void NoteOnce(CStringList& list, const CString& path)
{
    // Callers may pass the empty path that GetSubscriptionReferencePath gives when there is no
    // reference.
    if (path.IsEmpty())
        return;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (list.GetNext(pos).CompareNoCase(path) == 0)
            return;
    list.AddTail(path);
}

// The single path of `paths`, or the one the user picks in "Sélection d'un
// modèle"; empty when cancelled.
CString ChooseModelPath(const CStringList& paths, CWnd* parent)
{
    // A single candidate is taken without asking. An empty list would open an empty dialog, so
    // callers test for that first.
    if (paths.GetCount() == 1)
        return paths.GetHead();
    CDialogSelectionModele dialog(6, CString(), parent);
    dialog.AddFiles(paths);
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetSelectedPath();
}

// A definition copied from another model (the object alone, no figure)
// takes the place of its namesake in the view's model, pasted at once.
// `imposed`: the namesake follows it as a subscriber, its items included.
void PasteDefinition(CMessageView& view, CFile& transfer, BOOL subscribe, BOOL imposed)
{
    CMessageDoc* document = view.GetDocument();
    if (!document)
        return;
    // The overwrite and subscribing states are saved because the document may already be in the
    // middle of another operation; they are put back after the paste. The forced subscription is
    // not saved: it ends as FALSE whatever it was.
    const BOOL overwrite = document->GetOverwriteOnPaste();
    const BOOL subscribing = document->IsSubscribingInProgress();
    document->SetOverwriteOnPaste(TRUE);
    if (subscribe)
        document->SetForcedSubscription(TRUE);
    if (imposed)
        document->SetSubscribingInProgress(TRUE);
    // The copy has just been written to this file, so its position is at the end; without the
    // rewind the paste would read nothing.
    transfer.SeekToBegin();
    const BOOL withTool = view.GetPasteWithTool();
    // With the tool mode on, the paste would wait for the user to place something. It is switched
    // off for this one call and then given back to the view.
    view.SetPasteWithTool(FALSE);
    const POINT at{0, 0};
    document->PasteFromFile(transfer, view.GetActiveSubModel(), &at);
    view.SetPasteWithTool(withTool);
    document->SetSubscribingInProgress(subscribing);
    document->SetForcedSubscription(FALSE);
    document->SetOverwriteOnPaste(overwrite);
}

} // namespace

CString CDicoView::GetSubscriptionReferencePath(const CDocumentHeader* header, WORD typeCode, const CString& name)
{
    // Each step passes null on, so a missing header, registration or subscription ends in an empty
    // path. Of several subscriptions only the first one counts.
    const CProjectObject* registration = header ? header->FindRegistrationByName(typeCode, name) : nullptr;
    const CObList* subscriptions = registration ? &registration->GetSubscriptions() : nullptr;
    if (!subscriptions || subscriptions->IsEmpty())
        return CString();
    const auto* first = dynamic_cast<const CAbonnementObjet*>(subscriptions->GetHead());
    return first && first->GetRecord() ? first->GetRecord()->GetPath() : CString();
}

HTREEITEM CDicoView::FindModelEntryByPath(HTREEITEM objectEntry, const CString& path) const
{
    // A null entry skips the loop and gives null. Paths compare without case, as in NoteOnce, so a
    // path picked from such a list finds its entry again.
    for (HTREEITEM model = objectEntry ? m_pTree->GetChildItem(objectEntry) : nullptr; model;
         model = m_pTree->GetNextSiblingItem(model))
        if (const CItemDico* record = GetItemDico(model);
            record && record->m_nEntryKind == kDicoModel && record->GetModelPath().CompareNoCase(path) == 0)
            return model;
    return nullptr;
}

void CDicoView::HandleExistingObject(CMessageObject* object, const CString& newName)
{
    // Objects that belong to another object and objects of type 12 are never looked up, nor is
    // anything when the general option is off.
    if (!object || !LooksUpNames() || object->GetOwner() || object->GetTypeCode() == 12)
        return;
    CMessageDoc* document = object->GetDocument();
    if (!document)
        return;
    const WORD typeCode = object->GetTypeCode();
    // The path the dictionary knows the model by (its title before it has one).
    const CString ownPath = document->GetPathOrTitle();
    const HTREEITEM entry = FindObjectEntry(typeCode, newName);
    // An object entry without model entries offers nothing to copy from.
    if (!entry || !m_pTree->GetChildItem(entry))
        return;
    // `all` feeds the copy choice, the other two the subscription choice. Suppose A is a
    // reference, B subscribes to A and C is plain: `all` gets A, B and C, `references` gets A
    // once, though both A and B lead to it, and `plain` gets C.
    CStringList all, references, plain;
    for (HTREEITEM model = m_pTree->GetChildItem(entry); model; model = m_pTree->GetNextSiblingItem(model)) {
        const CItemDico* record = GetItemDico(model);
        if (!record || record->m_nEntryKind != kDicoModel)
            continue;
        const CString path = record->GetModelPath();
        // The object's own model cannot be its source.
        if (path.CompareNoCase(ownPath) == 0)
            continue;
        NoteOnce(all, path);
        const CDocumentHeader* header = GetWorkspaceProject().FindModelHeader(path);
        if (record->m_bReference) {
            NoteOnce(references, path);
        } else if (record->m_bSubscribed) {
            // A subscriber is not offered itself: the path it follows is noted in its place.
            NoteOnce(references, GetSubscriptionReferencePath(header, typeCode, newName));
        } else if (header && !header->GetFullPath().IsEmpty()) {
            // A plain model can become a reference only if the project knows it and it has a file
            // path, since a subscription records a path.
            NoteOnce(plain, path);
        }
    }
    if (all.IsEmpty())
        return;
    // Subscribing needs a suitable type and at least one path, so the list chosen below for a
    // subscription is not empty.
    const BOOL canSubscribe = GetWorkspaceProject().IsSubscribableType(typeCode) && (!references.IsEmpty() || !plain.IsEmpty());
    CDialogObjetExistant dialog(canSubscribe, this);
    dialog.DoModal();
    CString source;
    BOOL subscribe = FALSE;
    if (dialog.m_nChoice == kIdcCopyExisting) {
        source = ChooseModelPath(all, this);
    } else if (dialog.m_nChoice == kIdcSubscribeExisting) {
        // Existing references come first; a plain model is proposed only when no reference exists,
        // which avoids a second reference for the same name.
        source = ChooseModelPath(references.IsEmpty() ? plain : references, this);
        // A cancelled choice leaves the source empty, and the method then stops without changing
        // the document.
        subscribe = !source.IsEmpty();
    }
    if (source.IsEmpty())
        return;
    // A reference path read from a subscription may have no model entry under this object; nothing
    // is copied then.
    const HTREEITEM model = FindModelEntryByPath(entry, source);
    CMemFile transfer;
    if (!model || !CopyEntryObject(model, transfer))
        return;
    // The paste goes through a diagram view, so a document without one is left as it is.
    if (CMessageView* view = GetFirstDiagramView(document))
        PasteDefinition(*view, transfer, subscribe, FALSE);
}

BOOL CDicoView::AskImportExistingObject(WORD typeCode, const CString& name, CString& path)
{
    // Emptied first, so the caller finds no stale path after any refusal. TRUE is returned only
    // together with a path.
    path.Empty();
    if (!LooksUpNames() || name.IsEmpty() || typeCode == 12)
        return FALSE;
    const HTREEITEM entry = FindObjectEntry(typeCode, name);
    CStringList paths;
    // Unlike HandleExistingObject, no model is left out here: the name alone is known, not the
    // model it is meant for.
    for (HTREEITEM model = entry ? m_pTree->GetChildItem(entry) : nullptr; model;
         model = m_pTree->GetNextSiblingItem(model))
        if (const CItemDico* record = GetItemDico(model); record && record->m_nEntryKind == kDicoModel)
            NoteOnce(paths, record->GetModelPath());
    if (paths.IsEmpty())
        return FALSE;
    if (AfxMessageBox(AfxLoadString(kIdsImportExisting), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    path = ChooseModelPath(paths, this);
    return !path.IsEmpty();
}

CProjectObject* CDicoView::GetActiveRegistration(HTREEITEM node, CItemDico** record) const
{
    CItemDico* entry = GetItemDico(node);
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* active = frame && frame->GetCurrentModelView() ? frame->GetCurrentModelDocument() : nullptr;
    // The subscription commands act on the active diagram's model alone. An entry of any other
    // model, or an entry that is not a model entry, gives null, and this is what disables the
    // commands. The path is compared with the title when the model has no file yet.
    if (!entry || entry->m_nEntryKind != kDicoModel || !active || !active->GetHeader() ||
        entry->GetModelPath().CompareNoCase(active->GetPathOrTitle()) != 0)
        return nullptr;
    CProjectObject* registration =
        active->GetHeader()->FindRegistrationByName(static_cast<WORD>(entry->m_nTypeCode), entry->m_strName);
    // The record is handed over only along with a registration; callers therefore test the
    // registration before they use the record.
    if (registration && record)
        *record = entry;
    return registration;
}

namespace {

// The active model changed through the dictionary: it is marked and redrawn.
void ActiveModelChanged()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    if (CMessageDoc* active = frame ? frame->GetCurrentModelDocument() : nullptr)
        active->MarkModified(TRUE);
    // SendMessage returns after the view has handled the redraw command, so the diagram shows the
    // change when the caller goes on.
    if (CView* view = frame ? frame->GetCurrentModelView() : nullptr)
        view->SendMessage(WM_COMMAND, kCmdRedraw);
}

} // namespace

void CDicoView::Unsubscribe(HTREEITEM node)
{
    CItemDico* record = nullptr;
    CProjectObject* registration = GetActiveRegistration(node, &record);
    if (!registration)
        return;
    // The registration changes first, then the record's mark, which the tree reads to pick its
    // image. Setting the mark by hand spares a rebuild of the entry.
    registration->ClearSubscriptions(TRUE);
    record->m_bSubscribed = FALSE;
    ActiveModelChanged();
}

void CDicoView::UnsubscribeAll(HTREEITEM node)
{
    CItemDico* record = nullptr;
    CProjectObject* registration = GetActiveRegistration(node, &record);
    if (!registration)
        return;
    // The opposite end of Unsubscribe: the object stops being a reference for others, so its
    // subscribers are cleared and not its own subscriptions.
    registration->ClearSubscribers(TRUE);
    record->m_bReference = FALSE;
    ActiveModelChanged();
}

void CDicoView::Subscribe(HTREEITEM node)
{
    CItemDico* record = nullptr;
    CProjectObject* registration = GetActiveRegistration(node, &record);
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* active = frame ? frame->GetCurrentModelDocument() : nullptr;
    // When SubscribeToReference reports failure, the mark, the definition and the diagram all stay
    // as they were.
    if (!registration || !active || !SubscribeToReference(*active, *registration))
        return;
    record->m_bSubscribed = TRUE;
    // Needs the subscription just made, since it reads there which object to copy. The redraw
    // comes last so that it shows the copied definition.
    CopyReferenceDefinition(*registration);
    ActiveModelChanged();
}

void CDicoView::ChangeReferencePath(HTREEITEM node)
{
    CProjectObject* registration = GetActiveRegistration(node, nullptr);
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* active = frame ? frame->GetCurrentModelDocument() : nullptr;
    // The leading :: picks the free function; without it the member would be looked up instead.
    if (registration && active)
        ::ChangeReferencePath(this, *active, *registration);
}

void CDicoView::CopyReferenceDefinition(CProjectObject& registration)
{
    const CObList& subscriptions = registration.GetSubscriptions();
    const auto* first =
        subscriptions.IsEmpty() ? nullptr : dynamic_cast<const CAbonnementObjet*>(subscriptions.GetHead());
    CCurrentModelHost* frame = GetCurrentModelHost();
    auto* view = frame ? dynamic_cast<CMessageView*>(frame->GetCurrentModelView()) : nullptr;
    CMessageDoc* target = view ? view->GetDocument() : nullptr;
    // A frozen dictionary, a missing subscription record or an active view that is not a diagram
    // view ends the copy; the subscription itself stays.
    if (!first || !first->GetRecord() || !target || m_bFrozen)
        return;
    int wasLoaded = 0;
    LoadedModel loaded;
    CMessageDoc* reference = CMessageDoc::GetOrLoadModel(first->GetRecord()->GetPath(), &wasLoaded, FALSE);
    // wasLoaded tells whether this call opened the model. If it did, the guard destroys it on any
    // return below; if not, the open model must be left alone.
    if (wasLoaded)
        loaded.doc = reference;
    // The object is found by its id and not by its name, so a rename in the reference model does
    // not lose it. A model that follows itself is refused.
    const CProjectObject* followed =
        reference && reference != target && reference->GetHeader()
            ? reference->GetHeader()->FindRegistrationById(first->GetObjectId())
            : nullptr;
    CMessageObject* object = followed ? followed->GetObject() : nullptr;
    // An id of another kind there is not the object followed.
    if (!object || object->GetTypeCode() != registration.GetTypeCode())
        return;
    CObList objects;
    objects.AddTail(object);
    CMemFile transfer;
    reference->CopyToFile(transfer, nullptr, &objects, 2);
    // The subscription already exists, so it is not forced again; the namesake is pasted as an
    // imposed one, items included.
    PasteDefinition(*view, transfer, FALSE, TRUE);
}

void CDicoView::OnUpdateSubscribe(CCmdUI* cmdUI)
{
    const CProjectObject* registration = GetActiveRegistration(m_hCurrent, nullptr);
    // An object takes one role at a time: a subscriber or a reference cannot subscribe.
    cmdUI->Enable(registration && !registration->IsSubscribed() && !registration->IsReferent());
}

void CDicoView::OnUpdateUnsubscribe(CCmdUI* cmdUI)
{
    // Also decides for the change of reference path, which makes sense for a subscriber only.
    const CProjectObject* registration = GetActiveRegistration(m_hCurrent, nullptr);
    cmdUI->Enable(registration && registration->IsSubscribed());
}

void CDicoView::OnUpdateUnsubscribeAll(CCmdUI* cmdUI)
{
    const CProjectObject* registration = GetActiveRegistration(m_hCurrent, nullptr);
    cmdUI->Enable(registration && registration->IsReferent());
}

// Finds the object a record names, opening its model if need be. When `loaded` comes back set, the
// caller owns that model and must clear and delete it after its last use of the object; a
// LoadedModel does this.
CMessageObject* CDicoView::FindEntryObject(const CItemDico& record, const CString& path, CMessageDoc** loaded)
{
    // Cleared before any return, so a caller's guard never sees an old pointer.
    if (loaded)
        *loaded = nullptr;
    if (path.IsEmpty() || m_bFrozen)
        return nullptr;
    const WORD typeCode = static_cast<WORD>(record.m_nTypeCode);
    // The workspace's open model of that path first.
    if (CMessageObject* object = GetWorkspaceProject().FindObjectInModel(typeCode, record.m_strName, path))
        return object;
    int wasLoaded = 0;
    CMessageDoc* model = CMessageDoc::GetOrLoadModel(path, &wasLoaded, FALSE);
    if (!model)
        return nullptr;
    if (wasLoaded) {
        if (loaded)
            *loaded = model;
        else {
            // With nobody to take the model over, it is closed again at once. The object would go
            // with it, so null is the answer.
            model->ClearModel(FALSE);
            delete model;
            return nullptr;
        }
    }
    return model->FindObject(typeCode, record.m_strName);
}

BOOL CDicoView::CopyEntryObject(HTREEITEM node, CFile& transfer)
{
    const CItemDico* record = GetItemDico(node);
    if (!record || (record->m_nEntryKind != kDicoModel && record->m_nEntryKind != kDicoSubModel))
        return FALSE;
    const CString path = GetEntryModelPath(*record);
    LoadedModel loaded;
    // The guard receives the model if one was loaded and keeps it open until the copy below is
    // written.
    CMessageObject* object = FindEntryObject(*record, path, &loaded.doc);
    if (!object)
        return FALSE;
    CMessageDoc* model = object->GetDocument();
    if (!model)
        return FALSE;
    CObList objects;
    objects.AddTail(object);
    // The object with the objects it gathers (its properties, say).
    model->CopyToFile(transfer, nullptr, &objects, 2);
    if (m_options.bInvisibleOnly)
        RemoveObject(static_cast<WORD>(record->m_nTypeCode), record->m_strName, path);
    return TRUE;
}

CFigure* CDicoView::PlaceEntryObject(HTREEITEM node, CVuePartielle* target, CPoint drop)
{
    const CItemDico* record = GetItemDico(node);
    CMessageDoc* targetModel = target ? target->GetDocument() : nullptr;
    if (!record || !targetModel || (record->m_nEntryKind != kDicoModel && record->m_nEntryKind != kDicoSubModel))
        return nullptr;
    LoadedModel loaded;
    CMessageObject* object = FindEntryObject(*record, GetEntryModelPath(*record), &loaded.doc);
    // An object that belongs to another one gets no figure of its own.
    if (!object || object->GetOwner())
        return nullptr;
    targetModel->BeginUndo(kUndoPlaceEntry);
    // The duplicate is made in the target model, so it outlives the source model that the guard
    // may close on return.
    CMessageObject* duplicate = object->Duplicate(targetModel, CString());
    CFigure* figure = duplicate ? target->AddFigure(duplicate, FALSE) : nullptr;
    if (figure) {
        // An empty rectangle at the drop point: only the position is given here.
        figure->SetRect(drop.x, drop.y, drop.x, drop.y);
        target->AddToSelection(figure);
    }
    // Runs whether or not a figure was made, so that the undo step opened above is closed in both
    // cases.
    targetModel->EndUndo(kUndoPlaceEntry);
    return figure;
}
