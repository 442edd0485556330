// Linked models: reaching another model file, and the mailbox notices that
// subscriptions and mock-up files exchange with a model that is not open.
#include "document/DocumentHeader.h"
#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "document/FileLockHost.h"
#include "document/Mailbox.h"
#include "document/MessageDoc.h"
#include "document/DictionaryHost.h"
#include "document/ProjectObjectsHost.h"
#include "foundation/ProjectHost.h"
#include "records/OptionsGenerales.h"
#include "diagram/VuePartielle.h"
#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/DocTemplate.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The first two ids are looked up with AfxLoadString and the last one with GetDLLText. They belong
// to two separate string sources, so an id cannot be moved from one call to the other.
enum : UINT {
    kIdsSubscribersChanged = 15,
    kIdsUpdateSubscribed = 42,
    kDllTooOld = 10069,
};

// Every open model whose path is one of `keys` (upper-cased paths).
std::vector<CMessageDoc*> OpenModelsOf(const CStringList& keys)
{
    // The keys must already be upper-cased, as NoteOnce leaves them, because the list search is
    // case-sensitive. A model without a path yet has an empty key and is skipped.
    std::vector<CMessageDoc*> models;
    for (CMessageDoc* model : CMessageDoc::GetOpenModels()) {
        CString key = model->GetPathName();
        key.MakeUpper();
        if (!key.IsEmpty() && keys.Find(key))
            models.push_back(model);
    }
    return models;
}

// The path is taken by value, so upper-casing leaves the caller's string alone. "C:\M\a" and
// "c:\m\A" both become "C:\M\A" and give one entry, so a model that receives several notices is
// told to read its mailbox once.
void NoteOnce(CStringList& keys, CString path)
{
    path.MakeUpper();
    if (!keys.Find(path))
        keys.AddTail(path);
}

// Ownership passes to the caller: the list holds bare pointers, so whoever takes a notice must
// delete it or queue it again. The list must not be empty, and the entry returned may be null,
// which the callers check.
CAbonnementReferent* TakeNotice(CObList& notices)
{
    return static_cast<CAbonnementReferent*>(notices.RemoveHead());
}

} // namespace

// Returns an already open model if one matches, otherwise reads the file into a new model that
// belongs to no view. The caller tells them apart through loaded: 0 means the model belongs to the
// open documents and must not be deleted, 1 means the caller has to clear and delete it. A null
// result can come with loaded at 1, so the pointer is to be tested first.
CMessageDoc* CMessageDoc::GetOrLoadModel(const CString& path, int* loaded, BOOL reportErrors)
{
    if (loaded)
        *loaded = 0;
    for (CMessageDoc* model : CMessageDoc::GetOpenModels())
        if (CompareTextNoCase(model->GetPathOrTitle(), path) == 0)
            return model;
    if (loaded)
        *loaded = 1;
    // The dictionary hears nothing of a model read for a lookup.
    struct DictionaryPause {
        // The previous setting is kept and put back by the destructor, so every return below
        // restores it, including the early ones and the one in the catch block. A caller that had
        // already paused the dictionary finds it still paused.
        BOOL before = GetDictionaryHost().SetDictionaryUpdates(FALSE);
        ~DictionaryPause() { GetDictionaryHost().SetDictionaryUpdates(before); }
    } pause;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        if (reportErrors)
            ReportFileError(path, error);
        return nullptr;
    }
    // An empty file has no version word to read. It gives null without a message, even when
    // reportErrors is set, since that flag covers the failure to open.
    if (file.GetLength() == 0)
        return nullptr;
    auto* model = new CMessageDoc;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        model->AttachArchive(ar);
        ar.m_strFileName = path;
        WORD version = 0;
        ar >> version;
        if (version < kOldestLinkedVersion) {
            CString text;
            text.Format(GetDLLText(kDllTooOld), static_cast<LPCTSTR>(path));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            delete model;
            return nullptr;
        }
        // The version word has already been taken from the archive above, so the model receives it
        // here and its read-version switch is off while Serialize runs. Both switches go back on
        // after a successful read; on an exception the model is deleted, so they need no
        // restoring.
        model->SetFileVersion(version);
        model->m_strOpeningPath = path;
        model->SetReadVersion(FALSE);
        model->SetInteractive(FALSE);
        model->Serialize(ar);
        model->SetReadVersion(TRUE);
        model->SetInteractive(TRUE);
        ar.Close();
    } catch (const std::exception&) {
        delete model;
        return nullptr;
    }
    model->m_strPathName = path;
    model->SetNewDocument(FALSE);
    return model;
}

// --- Delivering the queued notices ---------------------------------------------------------

void CMessageDoc::DeliverNotices(BOOL asSubscriber)
{
    CObList& pending = asSubscriber ? m_pHeader->GetPendingSubscriptionNotices()
                                    : m_pHeader->GetPendingSubscriberNotices();
    if (pending.IsEmpty())
        return;
    CStringList affected;
    // Failures wait in a list of their own, because putting them back on the queue being emptied
    // would keep the loop from ending. With three notices of which the second fails, the first and
    // third are written and deleted, and the queue ends up holding the second alone.
    CObList undelivered;
    while (!pending.IsEmpty()) {
        CAbonnementReferent* notice = TakeNotice(pending);
        if (!notice)
            continue;
        // This model's key and path are stamped at delivery rather than trusted from when the
        // notice was queued, so they match the file just saved, for instance after a save under
        // another name.
        if (asSubscriber)
            notice->SetSubscriber(m_dwModelKey, GetPathName());
        else
            notice->SetSource(notice->GetKind(), notice->GetSourceObjectId(), m_dwModelKey, GetPathName());
        const CString mailbox = asSubscriber
                                    ? CMailbox::PathOf(CMailbox::kSubscriberMailbox, m_wModelKind, notice->GetSourceModelKey())
                                    : CMailbox::PathOf(CMailbox::kSourceMailbox, m_wModelKind, notice->GetSubscriberModelKey());
        // Without a mailbox folder, or when the mailbox cannot take it, the
        // notice stays queued for the next save rather than being lost.
        if (mailbox.IsEmpty() || CMailbox::Append(mailbox, *notice) != CMailbox::kDone) {
            undelivered.AddTail(notice);
            continue;
        }
        NoteOnce(affected, asSubscriber ? notice->GetSourcePath() : notice->GetSubscriberPath());
        delete notice;
    }
    // This hands the pointers back to the header's queue, which owns them again; the local list
    // goes away without deleting its elements.
    pending.AddTail(&undelivered);
    for (CMessageDoc* model : OpenModelsOf(affected)) {
        if (model == this)
            continue;
        if (asSubscriber)
            model->ReadSubscriberMailbox();
        else
            model->ReadSourceMailbox();
    }
}

void CMessageDoc::DeliverSubscriptionNotices()
{
    DeliverNotices(TRUE);
}

void CMessageDoc::DeliverSubscriberNotices()
{
    DeliverNotices(FALSE);
}

// --- Reading the mailboxes -------------------------------------------------------------------

void CMessageDoc::ReadSubscriberMailbox()
{
    // The count is reset before anything can fail, so an unreadable mailbox leaves nothing to
    // acknowledge. Reading does not take notices out of the mailbox: that waits for
    // AcknowledgeMailbox after a save, so a model closed without saving meets the same notices
    // again.
    int& counter = m_mailboxReadCounts[CMailbox::kSubscriberMailbox];
    counter = 0;
    const CString mailbox = CMailbox::PathOf(CMailbox::kSubscriberMailbox, m_wModelKind, m_dwModelKey);
    CObList notices;
    if (mailbox.IsEmpty() || CMailbox::Read(mailbox, notices) != CMailbox::kDone)
        return;
    while (!notices.IsEmpty()) {
        std::unique_ptr<CAbonnementReferent> notice(TakeNotice(notices));
        // Counted before the filter below, since a notice that is not applied must still be
        // removed from the mailbox later.
        ++counter;
        // Only notices meant for this model, about objects it still
        // registers, are applied.
        if (!notice || notice->GetSourceModelKey() != m_dwModelKey
            || !m_pHeader->FindRegistrationById(notice->GetSourceObjectId()))
            continue;
        if (notice->GetKind() == CAbonnementReferent::kCreated)
            m_pHeader->AddSubscriberToRegistration(notice->GetSourceObjectId(), notice->GetSubscriberObjectId(),
                                                   notice->GetSubscriberModelKey(), notice->GetSubscriberPath());
        else if (notice->GetKind() == CAbonnementReferent::kRemoved)
            m_pHeader->RemoveSubscriberFromRegistration(notice->GetSourceObjectId(), notice->GetSubscriberObjectId(),
                                                        notice->GetSubscriberModelKey(), notice->GetSubscriberPath());
    }
    const COptionsGenerales* options = GetOptionsGenerales();
    // The message depends on the number of notices read, not on the number applied.
    if (counter > 0 && options && options->GetWarnNewSubscribers()) {
        CString text;
        text.Format(AfxLoadString(kIdsSubscribersChanged), static_cast<LPCTSTR>(GetPathOrTitle()));
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
}

void CMessageDoc::ReadSourceMailbox()
{
    int& counter = m_mailboxReadCounts[CMailbox::kSourceMailbox];
    counter = 0;
    const CString mailbox = CMailbox::PathOf(CMailbox::kSourceMailbox, m_wModelKind, m_dwModelKey);
    CObList notices;
    if (mailbox.IsEmpty() || CMailbox::Read(mailbox, notices) != CMailbox::kDone)
        return;
    while (!notices.IsEmpty()) {
        std::unique_ptr<CAbonnementReferent> notice(TakeNotice(notices));
        ++counter;
        // Here this model is the subscriber, so the notice's subscriber side is checked against
        // its key and registrations. Only removals have an effect: the source has dropped the
        // link, and the local registration is unsubscribed in turn. Notices of other kinds are
        // counted and passed over.
        if (notice && notice->GetKind() == CAbonnementReferent::kRemoved
            && notice->GetSubscriberModelKey() == m_dwModelKey
            && m_pHeader->FindRegistrationById(notice->GetSubscriberObjectId()))
            m_pHeader->UnsubscribeRegistration(notice->GetSubscriberObjectId(), FALSE);
    }
}

void CMessageDoc::ReadMockupMailbox()
{
    int& counter = m_mailboxReadCounts[CMailbox::kMockupMailbox];
    counter = 0;
    // This mailbox is looked up under kLogical whatever the kind of this model. AcknowledgeMailbox
    // has to make the same choice, or it would address another mailbox than the one read.
    const CString mailbox = CMailbox::PathOf(CMailbox::kMockupMailbox, kLogical, m_dwModelKey);
    CObList notices;
    if (mailbox.IsEmpty() || CMailbox::Read(mailbox, notices) != CMailbox::kDone)
        return;
    while (!notices.IsEmpty()) {
        std::unique_ptr<CAbonnementReferent> notice(TakeNotice(notices));
        if (!notice || !IsFullPath(notice->GetSubscriberPath()))
            continue;
        ++counter;
        const CString path = notice->GetSubscriberPath();
        const DWORD stamp = notice->GetSubscriberModelKey();
        const LONG object = notice->GetSourceObjectId();
        // Object notices apply only to objects this model still registers.
        if (object != 0 && !m_pHeader->FindRegistrationById(object))
            continue;
        switch (notice->GetKind()) {
        case 2:
        case 3:
            // Object id 0 concerns the model as a whole: the file is linked in the header and gets
            // a mock-up object of its own. Any other id attaches the file to that one
            // registration, where kinds 2 and 3 differ by the last argument.
            if (object == 0) {
                m_pHeader->AddLinkedFile(stamp, path);
                AddMockupObject(path);
            } else {
                m_pHeader->AddRegistrationMockupFile(object, stamp, path, notice->GetKind() == 3);
            }
            break;
        case 4:
            if (object == 0) {
                m_pHeader->RemoveLinkedFile(stamp, path, TRUE);
                // The mock-up object is found by its path, the name AddMockupObject was given.
                // RemoveObject takes it out of the model but leaves it to the caller, hence the
                // delete.
                if (CMessageObject* mockup = FindObject(kMockupTypeCode, path)) {
                    RemoveObject(mockup, 99);
                    delete mockup;
                }
            } else {
                m_pHeader->RemoveRegistrationMockupFile(object, stamp, path);
            }
            break;
        default:
            break;
        }
    }
}

// --- Acknowledging ---------------------------------------------------------------------------

void CMessageDoc::AcknowledgeMailbox(int mailbox)
{
    // A count of 0 means nothing was read or the notices are already acknowledged, so a second
    // save removes nothing more. If three notices were read and two have been appended since, the
    // first three are removed and the two newcomers stay for the next reading.
    int& counter = m_mailboxReadCounts[mailbox];
    if (counter == 0)
        return;
    const WORD kind = mailbox == CMailbox::kMockupMailbox ? static_cast<WORD>(kLogical) : m_wModelKind;
    const CString path = CMailbox::PathOf(static_cast<CMailbox::Kind>(mailbox), kind, m_dwModelKey);
    if (path.IsEmpty())
        return;
    // A mailbox held elsewhere or not rewritten keeps its count for the next
    // save; only this model takes notices out of it, so the first ones are
    // still those it read.
    const CMailbox::Result result = CMailbox::RemoveFirst(path, counter);
    if (result == CMailbox::kDone || result == CMailbox::kUnreadable || !FileExists(path))
        counter = 0;
}

void CMessageDoc::AcknowledgeSubscriberMailbox()
{
    AcknowledgeMailbox(CMailbox::kSubscriberMailbox);
}

void CMessageDoc::AcknowledgeSourceMailbox()
{
    AcknowledgeMailbox(CMailbox::kSourceMailbox);
}

void CMessageDoc::AcknowledgeMockupMailbox()
{
    AcknowledgeMailbox(CMailbox::kMockupMailbox);
}

// --- The subscription update -----------------------------------------------------------------

namespace {

// The source's figure of the followed object is copied, with its subscription,
// and pasted over each of the target's sub-models named: the target's object
// takes the source's contents. Through a private transfer: the user's
// clipboard stays as it was.
void PasteFollowedObject(CMessageDoc& target, CMessageDoc& source, CMessageObject* followed,
                         const std::vector<CString>& subModelNames)
{
    // The first sub-model that shows the object in the source supplies the figure. If there is
    // none, or the figure is not found in it, the target is left unchanged.
    const CString first = GetProjectObjectsHost().GetFirstSubModelNameOfObject(source.GetHeader(), followed->GetTypeCode(),
                                                                         followed->GetName());
    CVuePartielle* sourceSubModel = first.IsEmpty() ? nullptr : source.FindSubModelByName(first);
    CFigure* figure = sourceSubModel ? sourceSubModel->FindFigureOf(followed, nullptr, nullptr) : nullptr;
    if (!figure)
        return;
    CDiagramState* targetView = GetFirstDiagramState(&target);
    if (targetView)
        targetView->Notifier().SelectFigure(nullptr, FALSE);
    if (CDiagramState* sourceView = GetFirstDiagramState(&source))
        sourceView->Notifier().SelectFigure(nullptr, FALSE);
    source.SetForcedSubscription(TRUE);
    sourceSubModel->ClearSelection();
    sourceSubModel->AddToSelection(figure);
    CMemFile transfer;
    source.CopyToFile(transfer, sourceSubModel, nullptr, 3);
    for (const CString& name : subModelNames) {
        CVuePartielle* shown = target.FindSubModelByName(name);
        if (!shown)
            continue;
        // At once, where the source has it: not with the paste tool.
        const BOOL withTool = targetView && targetView->GetPasteWithTool();
        // The paste-with-tool setting belongs to the view, so it is switched off just for this
        // paste and put back after it. A target without a view is still pasted into.
        if (targetView) {
            targetView->ActivateSubModel(shown);
            targetView->SetPasteWithTool(FALSE);
        }
        // Each paste ends the forced subscription: it is asked again for the next.
        target.SetForcedSubscription(TRUE);
        // The same transfer file serves every sub-model; without the rewind, a paste would start
        // where the copy or the previous paste stopped.
        transfer.SeekToBegin();
        target.PasteFromFile(transfer, shown, nullptr);
        if (targetView)
            targetView->SetPasteWithTool(withTool);
    }
    target.SetForcedSubscription(FALSE);
    source.SetForcedSubscription(FALSE);
}

} // namespace

// For each object followed in another model, fetches that model, then pastes the source's current
// contents over the object wherever it is shown here, or unsubscribes if the source no longer has
// it.
void CMessageDoc::UpdateSubscribedObjects()
{
    CStringList failed;
    // A copy: unsubscribing takes registrations off the header's list.
    std::vector<CProjectObject*> registrations;
    for (POSITION pos = m_pHeader->GetSubscribedRegistrations().GetHeadPosition(); pos;)
        registrations.push_back(static_cast<CProjectObject*>(m_pHeader->GetSubscribedRegistrations().GetNext(pos)));
    for (CProjectObject* registration : registrations) {
        if (!registration->GetObject())
            continue;
        CMessageObject* shownHere = registration->GetObject();
        const std::vector<CString> subModelNames =
            GetProjectObjectsHost().GetSubModelNamesOfObject(m_pHeader, shownHere->GetTypeCode(), shownHere->GetName());
        // Ids and paths are copied out for the same reason as the registrations: the subscription
        // list may change while the entries are processed.
        std::vector<std::pair<LONG, CString>> entries;
        for (POSITION pos = registration->GetSubscriptions().GetHeadPosition(); pos;) {
            auto* entry = static_cast<CAbonnementObjet*>(registration->GetSubscriptions().GetNext(pos));
            if (entry->GetRecord())
                entries.emplace_back(entry->GetObjectId(), entry->GetRecord()->GetPath());
        }
        for (const auto& [objectId, recordPath] : entries) {
            // Paths are lower-cased so that a file that cannot be loaded is tried and reported
            // once, however many objects follow it. A successful load is not kept: two entries in
            // the same closed file read it twice.
            CString path = recordPath;
            path.MakeLower();
            if (failed.Find(path))
                continue;
            int loaded = 0;
            CMessageDoc* source = GetOrLoadModel(path, &loaded, TRUE);
            if (!source) {
                failed.AddTail(path);
                continue;
            }
            // The entry is searched for again by object id, since an earlier pass may have
            // unsubscribed it. When it is gone, record stays null and nothing is pasted or
            // unsubscribed.
            CAbonnementModele* record = nullptr;
            for (POSITION pos = registration->GetSubscriptions().GetHeadPosition(); pos && !record;) {
                auto* entry = static_cast<CAbonnementObjet*>(registration->GetSubscriptions().GetNext(pos));
                if (entry->GetObjectId() == objectId)
                    record = entry->GetRecord();
            }
            // The path alone is no proof, as another model may now be stored under it. With a
            // different key the subscription is left as it is, rather than being dropped because
            // the id is not found in the wrong model.
            if (record && record->GetModelKey() == source->GetModelKey()) {
                if (CMessageObject* followed = source->FindById(objectId)) {
                    PasteFollowedObject(*this, *source, followed, subModelNames);
                } else {
                    m_pHeader->UnsubscribeRegistration(registration->GetObjectId(), FALSE);
                }
            }
            // A model that was already open stays with its own document template; one read for
            // this lookup is released here.
            if (loaded == 1) {
                source->ClearModel(FALSE);
                delete source;
            }
        }
    }
}

// --- The steps around opening and saving -----------------------------------------------------

void CMessageDoc::ReadMailboxesAfterOpening()
{
    ReadSubscriberMailbox();
    ReadMockupMailbox();
    ReadSourceMailbox();
    // Notices from these two mailboxes change this model and are acknowledged when it is saved, so
    // the file is locked unless someone else already holds it. The source mailbox does not count
    // here.
    if ((m_mailboxReadCounts[CMailbox::kSubscriberMailbox] > 0 || m_mailboxReadCounts[CMailbox::kMockupMailbox] > 0)
        && !IsFileHeldElsewhere(GetPathName())) {
        // Reserved for the acknowledging save.
        LockFileInFrame(GetPathName());
    }
    // The question comes last in the condition, so it is asked only when neither the option nor a
    // busy workspace has already decided for the update.
    if (!m_pHeader->GetSubscribedRegistrations().IsEmpty()) {
        const COptionsGenerales* options = GetOptionsGenerales();
        // At once too while the workspace is processed without the user.
        if ((options && options->GetAutoUpdateSubscribers()) || GetProjectHost().IsWorkspaceBusy()
            || AfxMessageBox(AfxLoadString(kIdsUpdateSubscribed), MB_YESNO | MB_ICONQUESTION, 32) == IDYES)
            UpdateSubscribedObjects();
    }
}

// Must run after the file is written: the notices applied are then part of the saved model and can
// leave the mailboxes. Before that, a failed save would lose them. Notices that cannot be
// delivered stay in the header's queues for the next call.
void CMessageDoc::ExchangeMailboxesAfterSaving()
{
    AcknowledgeSubscriberMailbox();
    AcknowledgeSourceMailbox();
    if (!m_pHeader->GetPendingSubscriptionNotices().IsEmpty())
        DeliverSubscriptionNotices();
    if (!m_pHeader->GetPendingSubscriberNotices().IsEmpty())
        DeliverSubscriberNotices();
    AcknowledgeMockupMailbox();
}

std::vector<CMessageDoc*> CMessageDoc::GetOpenModels()
{
    std::vector<CMessageDoc*> models;
    const CDocManager* manager = AfxGetDocManager();
    if (!manager)
        return models;
    for (POSITION tpos = manager->GetFirstDocTemplatePosition(); tpos;) {
        CDocTemplate* docTemplate = manager->GetNextDocTemplate(tpos);
        // The position is advanced by GetNextDoc itself. Documents of another class give null in
        // the downcast and are left out.
        for (POSITION dpos = docTemplate->GetFirstDocPosition(); dpos;)
            if (auto* model = DYNAMIC_DOWNCAST(CMessageDoc, docTemplate->GetNextDoc(dpos)))
                models.push_back(model);
    }
    return models;
}
