// The link records of a model file, read for its file version v (encodings
// of platform/core/Archive.cpp):
//   CAbonnementModele    CString path, DWORD model key, DWORD use count  v >= 124
//                        CString path relative to the model              v >= 127
//   CAbonnementObjet     DWORD object id, object CAbonnementModele       v >= 124
//                        DWORD direction                                 v >= 125
//   CAbonnementReferent  DWORD kind, DWORD source model key, CString source path,
//                        DWORD source object id, DWORD subscriber model key,
//                        CString subscriber path, DWORD subscriber object id
#include "document/Subscriptions.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"

// The schema number stays 0 for the three classes; where the layout differs between files,
// Serialize goes by the file version of the archive.
IMPLEMENT_SERIAL(CAbonnementModele, CObject, 0)
IMPLEMENT_SERIAL(CAbonnementObjet, CObject, 0)
IMPLEMENT_SERIAL(CAbonnementReferent, CObject, 0)

namespace {

// Removes by pointer and leaves the item itself alive: [A, B, A] without A becomes [B].
void RemoveEvery(CObList& list, CObject* item)
{
    // The search starts again from the head after each removal, so no position is used once its
    // node is gone.
    while (POSITION pos = list.Find(item))
        list.RemoveAt(pos);
}

} // namespace

// --- CAbonnementModele --------------------------------------------------------------------

CAbonnementModele::CAbonnementModele(DWORD modelKey, const CString& path)
    : m_strPath(path), m_strRelativePath(path), m_dwModelKey(modelKey)
{
}

// The key of the path maps. Upper-casing makes spellings that differ only in case share one
// record, in line with the CompareNoCase tests on paths below; a lookup with the raw path could
// miss.
CString CAbonnementModele::PathKey(const CString& path)
{
    CString key = path;
    key.MakeUpper();
    return key;
}

// TRUE tells the caller that the last use is gone and that it must take the record out of its map
// and destroy it. From a count of 2, the first call leaves 1 and returns FALSE, the second leaves
// 0 and returns TRUE.
BOOL CAbonnementModele::DropUse()
{
    // Counts of 0 and 1 both end here, so the unsigned count cannot wrap below zero.
    if (m_dwUseCount <= 1) {
        m_dwUseCount = 0;
        return TRUE;
    }
    --m_dwUseCount;
    return FALSE;
}

// Writing and reading test the same versions in the same order; a field added to one side only
// would shift everything read after it.
void CAbonnementModele::Serialize(CArchive& ar)
{
    const WORD version = ar.GetFileVersion();
    const CString& file = ar.m_strFileName;
    if (ar.IsStoring()) {
        if (version >= kFirstVersionWithSubscriptions)
            ar << m_strPath << m_dwModelKey << m_dwUseCount;
        if (version >= kFirstVersionWithRelativeSubscriptionPaths) {
            // Worked out anew at each save, since it depends on where the file being written lies;
            // saving thus also updates the record in memory.
            m_strRelativePath = MakeRelativePath(file, m_strPath);
            ar << m_strRelativePath;
        }
        return;
    }
    if (version >= kFirstVersionWithSubscriptions)
        ar >> m_strPath >> m_dwModelKey >> m_dwUseCount;
    if (version >= kFirstVersionWithRelativeSubscriptionPaths)
        ar >> m_strRelativePath;
    // The relative path wins when it leads to a file: models moved together
    // keep their links. Failing that, the absolute path gives a new relative
    // one.
    const CString resolved = m_strRelativePath.IsEmpty() ? CString() : ResolveRelativePath(file, m_strRelativePath);
    // The order of the tests matters: with a file at both places, the one found from the model's
    // own location is taken and the stored absolute path is replaced.
    if (!resolved.IsEmpty() && FileExists(resolved))
        m_strPath = resolved;
    else if (!m_strPath.IsEmpty() && FileExists(m_strPath))
        m_strRelativePath = MakeRelativePath(file, m_strPath);
    else
        m_strPath = resolved;
}

// --- CAbonnementObjet ---------------------------------------------------------------------

void CAbonnementObjet::Serialize(CArchive& ar)
{
    // The record is written as an object and read back as one, but the entry does not keep the
    // instance read: it ends up with a record from the header's map for its direction.
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        if (version >= kFirstVersionWithSubscriptions) {
            ar << static_cast<DWORD>(m_lObjectId);
            ar.WriteObject(m_pRecord);
        }
        if (version >= kFirstVersionWithSubscriptionDirection)
            ar << m_dwDirection;
        return;
    }
    // Loading needs the header that owns the shared records, so an archive without one is refused
    // before anything is read.
    CDocumentHeader* header = CDocumentHeader::HeaderOf(ar);
    if (!header)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    CAbonnementModele* read = nullptr;
    if (version >= kFirstVersionWithSubscriptions) {
        DWORD id;
        ar >> id;
        m_lObjectId = static_cast<LONG>(id);
        read = static_cast<CAbonnementModele*>(ar.ReadObject(RUNTIME_CLASS(CAbonnementModele)));
        // The record read is only a description: the header lets it go at
        // the end of the load (or of a load that breaks off below), unless a
        // mock-up list kept it.
        header->Discard(read);
    }
    // Read before the record is looked up, because the direction chooses the map. It is also read
    // ahead of the null test below, so that an entry without a record still leaves the archive at
    // the start of the next item.
    if (version >= kFirstVersionWithSubscriptionDirection)
        ar >> m_dwDirection;
    if (!read)
        return;
    // The entry takes the header's record of that path, so that one record
    // serves every entry that names the same model, whatever the file shared.
    CObject* existing = nullptr;
    CMapStringToOb& map = header->RecordMap(static_cast<int>(m_dwDirection));
    // The lookup uses the key of the path after CAbonnementModele::Serialize has resolved it, not
    // the path as written in the file.
    if (map.Lookup(read->GetKey(), existing)) {
        m_pRecord = static_cast<CAbonnementModele*>(existing);
        m_pRecord->AddUse();
    } else {
        // Only model key and paths are copied. The use count from the file is left behind: uses
        // are counted afresh from the entries that are loaded.
        m_pRecord = new CAbonnementModele(read->GetModelKey(), read->GetPath());
        m_pRecord->SetRelativePath(read->GetRelativePath());
        map.SetAt(m_pRecord->GetKey(), m_pRecord);
    }
}

// --- CAbonnementReferent ------------------------------------------------------------------

void CAbonnementReferent::SetSource(DWORD kind, LONG sourceObjectId, DWORD sourceModelKey, const CString& sourcePath)
{
    m_dwKind = kind;
    m_lSourceObjectId = sourceObjectId;
    m_dwSourceModelKey = sourceModelKey;
    m_strSourcePath = sourcePath;
}

void CAbonnementReferent::SetSubscriber(DWORD subscriberModelKey, const CString& subscriberPath)
{
    m_dwSubscriberModelKey = subscriberModelKey;
    m_strSubscriberPath = subscriberPath;
}

// The layout is the same for every file version. Object ids travel as DWORD and are cast back to
// LONG, so an id of -1 is written as 4294967295 and comes back as -1.
void CAbonnementReferent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwKind << m_dwSourceModelKey << m_strSourcePath << static_cast<DWORD>(m_lSourceObjectId)
           << m_dwSubscriberModelKey << m_strSubscriberPath << static_cast<DWORD>(m_lSubscriberObjectId);
    } else {
        DWORD source;
        DWORD subscriber;
        ar >> m_dwKind >> m_dwSourceModelKey >> m_strSourcePath >> source >> m_dwSubscriberModelKey
            >> m_strSubscriberPath >> subscriber;
        m_lSourceObjectId = static_cast<LONG>(source);
        m_lSubscriberObjectId = static_cast<LONG>(subscriber);
    }
}

// --- The header's shared records ------------------------------------------------------------

CAbonnementModele* CDocumentHeader::TakeSharedRecord(int direction, DWORD modelKey, const CString& path)
{
    // The path alone identifies a record within a direction. When it is already known, `modelKey`
    // is ignored: asking with key 7 for a path held with key 5 returns the record with key 5.
    CMapStringToOb& map = RecordMap(direction);
    CObject* existing = nullptr;
    if (map.Lookup(CAbonnementModele::PathKey(path), existing)) {
        auto* record = static_cast<CAbonnementModele*>(existing);
        record->AddUse();
        return record;
    }
    // No AddUse here: the caller that causes the creation is the first user, and DropUse treats a
    // count of 1 as the last use. Each later caller adds one, and each needs a matching
    // ReleaseSharedRecord.
    auto* record = new CAbonnementModele(modelKey, path);
    map.SetAt(record->GetKey(), record);
    return record;
}

// Gives back one use taken with TakeSharedRecord, with the same direction. The record may be
// destroyed here, so the caller must copy what it still needs from it beforehand. Null is accepted
// and does nothing.
void CDocumentHeader::ReleaseSharedRecord(int direction, CAbonnementModele* record)
{
    if (!record || !record->DropUse())
        return;
    CMapStringToOb& map = RecordMap(direction);
    CObject* held = nullptr;
    // The key is removed only if it leads to this very record; another record stored under the
    // same path must stay reachable.
    if (map.Lookup(record->GetKey(), held) && held == record)
        map.RemoveKey(record->GetKey());
    delete record;
}

// The counterpart of ReleaseSharedRecord for linked files, which the header's list and the
// registrations' mock-up lists share through m_linkedFilesByPath.
void CDocumentHeader::ReleaseLinkedFileRecord(CAbonnementModele* record)
{
    if (!record || !record->DropUse())
        return;
    CObject* held = nullptr;
    // Must come before the delete, as the key is computed from the record's path.
    if (m_linkedFilesByPath.Lookup(record->GetKey(), held) && held == record)
        m_linkedFilesByPath.RemoveKey(record->GetKey());
    // A count that went wrong must not leave a list naming a destroyed record.
    RemoveEvery(m_linkedFiles, record);
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;)
        RemoveEvery(GetNextRegistration(pos)->m_mockupFiles, record);
    delete record;
}

// The two lists own their notices, so each notice is deleted before its list is emptied.
void CDocumentHeader::DeletePendingNotices()
{
    for (CObList* list : {&m_pendingSubscriptionNotices, &m_pendingSubscriberNotices}) {
        for (POSITION pos = list->GetHeadPosition(); pos;)
            delete list->GetNext(pos);
        list->RemoveAll();
    }
}

// --- Registration level -------------------------------------------------------------------

CAbonnementModele* CProjectObject::FindSubscription(DWORD modelKey, const CString& path) const
{
    // A `modelKey` of 0 matches any model, leaving the path, compared without case, to decide.
    // Entries without a record are passed over; loading can leave an entry in that state.
    for (POSITION pos = m_subscriptions.GetHeadPosition(); pos;) {
        CAbonnementModele* record = static_cast<CAbonnementObjet*>(m_subscriptions.GetNext(pos))->GetRecord();
        if (record && (modelKey == 0 || record->GetModelKey() == modelKey) && record->GetPath().CompareNoCase(path) == 0)
            return record;
    }
    return nullptr;
}

// Does nothing without a header, or when an entry for that model and path is already there, so a
// repeated call neither takes a second use nor queues a second notice.
void CProjectObject::AddSubscription(LONG sourceObjectId, DWORD sourceModelKey, const CString& sourcePath)
{
    if (!m_pHeader || FindSubscription(sourceModelKey, sourcePath))
        return;
    CAbonnementModele* record = m_pHeader->TakeSharedRecord(0, sourceModelKey, sourcePath);
    m_subscriptions.AddTail(new CAbonnementObjet(sourceObjectId, record, 0));
    m_dwSubscribed = 1;
    // The notice waits in the header's pending list, which owns it from then on. Only the
    // subscriber's object id is filled in; its model key and path are not set here.
    auto* notice = new CAbonnementReferent;
    notice->SetSource(CAbonnementReferent::kCreated, sourceObjectId, sourceModelKey, sourcePath);
    notice->SetSubscriberObjectId(m_lObjectId);
    m_pHeader->m_pendingSubscriptionNotices.AddTail(notice);
    m_pHeader->NotifyRegistrationChanged(this);
}

// With `notify`, one removal notice per entry is queued; without it, the links go silently.
// Observers of the registration are told once, at the end, in both cases.
void CProjectObject::ClearSubscriptions(BOOL notify)
{
    m_dwSubscribed = 0;
    for (POSITION pos = m_subscriptions.GetHeadPosition(); pos;) {
        auto* entry = static_cast<CAbonnementObjet*>(m_subscriptions.GetNext(pos));
        CAbonnementModele* record = entry->GetRecord();
        if (notify && m_pHeader) {
            // Built before the record is released: the release can destroy the record whose key
            // and path the notice copies.
            auto* notice = new CAbonnementReferent;
            notice->SetSource(CAbonnementReferent::kRemoved, entry->GetObjectId(), record ? record->GetModelKey() : 0,
                              record ? record->GetPath() : CString());
            notice->SetSubscriberObjectId(m_lObjectId);
            m_pHeader->m_pendingSubscriptionNotices.AddTail(notice);
        }
        // The entry is deleted after this call because its direction selects the map to release
        // from. Without a header the entries still go, but no use is given back.
        if (m_pHeader)
            m_pHeader->ReleaseSharedRecord(static_cast<int>(entry->GetDirection()), record);
        delete entry;
    }
    // Until this point the list still names deleted entries, so it is emptied before the change is
    // announced.
    m_subscriptions.RemoveAll();
    if (m_pHeader)
        m_pHeader->NotifyRegistrationChanged(this);
}

// The mirror of AddSubscription for direction 1: this object is the source and the other model
// uses it. No notice is queued, only the registration change is announced.
void CProjectObject::AddSubscriber(LONG subscriberObjectId, DWORD subscriberModelKey, const CString& subscriberPath)
{
    if (!m_pHeader || FindSubscription(subscriberModelKey, subscriberPath))
        return;
    CAbonnementModele* record = m_pHeader->TakeSharedRecord(1, subscriberModelKey, subscriberPath);
    m_subscriptions.AddTail(new CAbonnementObjet(subscriberObjectId, record, 1));
    m_dwReferent = 1;
    m_pHeader->NotifyRegistrationChanged(this);
}

// Removes the first entry that matches and stops. An object id or model key of 0 stands for any
// value, while the path must match: (0, 0, path) takes the first entry for that model whatever its
// object.
void CProjectObject::RemoveSubscriber(LONG subscriberObjectId, DWORD subscriberModelKey, const CString& subscriberPath)
{
    for (POSITION pos = m_subscriptions.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        auto* entry = static_cast<CAbonnementObjet*>(m_subscriptions.GetNext(pos));
        CAbonnementModele* record = entry->GetRecord();
        if (!record || (subscriberObjectId != 0 && entry->GetObjectId() != subscriberObjectId)
            || (subscriberModelKey != 0 && record->GetModelKey() != subscriberModelKey)
            || record->GetPath().CompareNoCase(subscriberPath) != 0)
            continue;
        // GetNext has already moved on, so `current` still names this entry's node. The node goes
        // first, then the use of the record, then the entry that held the direction.
        m_subscriptions.RemoveAt(current);
        if (m_pHeader)
            m_pHeader->ReleaseSharedRecord(static_cast<int>(entry->GetDirection()), record);
        delete entry;
        // The mark stays set as long as at least one entry is left.
        if (m_subscriptions.IsEmpty())
            m_dwReferent = 0;
        if (m_pHeader)
            m_pHeader->NotifyRegistrationChanged(this);
        return;
    }
}

void CProjectObject::ClearSubscribers(BOOL notify)
{
    m_dwReferent = 0;
    for (POSITION pos = m_subscriptions.GetHeadPosition(); pos;) {
        auto* entry = static_cast<CAbonnementObjet*>(m_subscriptions.GetNext(pos));
        CAbonnementModele* record = entry->GetRecord();
        if (notify && m_pHeader) {
            auto* notice = new CAbonnementReferent;
            // The roles are reversed compared with ClearSubscriptions: the source is this object,
            // given by its id with key 0 and an empty path, and the entry supplies the subscriber.
            // These notices go to the separate subscriber list.
            notice->SetSource(CAbonnementReferent::kRemoved, m_lObjectId, 0, CString());
            notice->SetSubscriber(record ? record->GetModelKey() : 0, record ? record->GetPath() : CString());
            notice->SetSubscriberObjectId(entry->GetObjectId());
            m_pHeader->m_pendingSubscriberNotices.AddTail(notice);
        }
        if (m_pHeader)
            m_pHeader->ReleaseSharedRecord(static_cast<int>(entry->GetDirection()), record);
        delete entry;
    }
    m_subscriptions.RemoveAll();
    if (m_pHeader)
        m_pHeader->NotifyRegistrationChanged(this);
}

// Moves the first entry for `oldPath` to the shared record of `newPath`, creating that record if
// needed. The record's own path is not edited, since other registrations may still use it.
void CProjectObject::RenameModel(int direction, const CString& oldPath, const CString& newPath)
{
    if (!m_pHeader)
        return;
    for (POSITION pos = m_subscriptions.GetHeadPosition(); pos;) {
        auto* entry = static_cast<CAbonnementObjet*>(m_subscriptions.GetNext(pos));
        CAbonnementModele* record = entry->GetRecord();
        if (!record || record->GetPath().CompareNoCase(oldPath) != 0)
            continue;
        // Copied first, because the release may destroy the record. Until SetRecord runs, the
        // entry can name a destroyed record, so nothing may read it in between.
        const DWORD key = record->GetModelKey();
        m_pHeader->ReleaseSharedRecord(direction, record);
        entry->SetRecord(m_pHeader->TakeSharedRecord(direction, key, newPath));
        break;
    }
    m_pHeader->RefreshDictionaryTree();
}

void CProjectObject::RenameSubscribedModel(const CString& oldPath, const CString& newPath)
{
    RenameModel(0, oldPath, newPath);
}

void CProjectObject::RenameSubscriberModel(const CString& oldPath, const CString& newPath)
{
    RenameModel(1, oldPath, newPath);
}

// Links a file to this registration, sharing the record if the header already knows the path. A
// path that is not full is ignored. `makeMain` takes effect even when the file was linked before.
void CProjectObject::AddMockupFile(DWORD modelKey, const CString& path, BOOL makeMain)
{
    if (!m_pHeader || !IsFullPath(path))
        return;
    CObject* existing = nullptr;
    if (m_pHeader->m_linkedFilesByPath.Lookup(CAbonnementModele::PathKey(path), existing)) {
        // One use per registration: adding the same file again must not raise the count, because
        // RemoveMockupFile gives back only one.
        if (!m_mockupFiles.Find(existing)) {
            m_mockupFiles.AddTail(existing);
            static_cast<CAbonnementModele*>(existing)->AddUse();
        }
    } else {
        // A record made here enters the path map but not the header's m_linkedFiles; AddLinkedFile
        // adds it there if asked later.
        auto* record = new CAbonnementModele(modelKey, path);
        m_pHeader->m_linkedFilesByPath.SetAt(record->GetKey(), record);
        m_mockupFiles.AddTail(record);
    }
    if (makeMain)
        m_strMainMockupFile = path;
    m_pHeader->RefreshDictionaryTree();
}

// TRUE when a link was removed, which RenameLinkedFile relies on to know whether to add the new
// one. Here a model key of 0 is compared like any other, unlike in RemoveSubscriber.
BOOL CProjectObject::RemoveMockupFile(DWORD modelKey, const CString& path)
{
    if (!m_pHeader || !IsFullPath(path))
        return FALSE;
    for (POSITION pos = m_mockupFiles.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        auto* record = static_cast<CAbonnementModele*>(m_mockupFiles.GetNext(pos));
        if (record->GetModelKey() != modelKey || record->GetPath().CompareNoCase(path) != 0)
            continue;
        // Taken out of this list before the release, which may destroy the record; from there on
        // only `path` is used.
        m_mockupFiles.RemoveAt(current);
        m_pHeader->ReleaseLinkedFileRecord(record);
        if (m_strMainMockupFile.CompareNoCase(path) == 0)
            m_strMainMockupFile.Empty();
        m_pHeader->RefreshDictionaryTree();
        return TRUE;
    }
    return FALSE;
}

// --- Header level -------------------------------------------------------------------------

void CDocumentHeader::UnsubscribeRegistration(LONG objectId, BOOL notify)
{
    // An id without a registration is ignored, as in the four forwarding methods that follow.
    if (CProjectObject* registration = FindRegistrationById(objectId))
        registration->ClearSubscriptions(notify);
}

void CDocumentHeader::AddSubscriberToRegistration(LONG objectId, LONG subscriberObjectId, DWORD modelKey,
                                                  const CString& path)
{
    if (CProjectObject* registration = FindRegistrationById(objectId))
        registration->AddSubscriber(subscriberObjectId, modelKey, path);
}

void CDocumentHeader::RemoveSubscriberFromRegistration(LONG objectId, LONG subscriberObjectId, DWORD modelKey,
                                                       const CString& path)
{
    if (CProjectObject* registration = FindRegistrationById(objectId))
        registration->RemoveSubscriber(subscriberObjectId, modelKey, path);
}

void CDocumentHeader::AddRegistrationMockupFile(LONG objectId, DWORD modelKey, const CString& path, BOOL makeMain)
{
    if (CProjectObject* registration = FindRegistrationById(objectId))
        registration->AddMockupFile(modelKey, path, makeMain);
}

void CDocumentHeader::RemoveRegistrationMockupFile(LONG objectId, DWORD modelKey, const CString& path)
{
    if (CProjectObject* registration = FindRegistrationById(objectId))
        registration->RemoveMockupFile(modelKey, path);
}

namespace {

// Renames a shared record of one of the two maps: when another record
// already has the new path, every registration moves over to it.
template <class MoveRegistration>
void RenameSharedRecord(CMapStringToOb& map, CAbonnementModele* record, const CString& newPath,
                        const MoveRegistration& moveAll)
{
    CObject* existing = nullptr;
    // Finding the record itself means that only the case of the path changes, which needs no
    // merge.
    if (map.Lookup(CAbonnementModele::PathKey(newPath), existing) && existing != record) {
        // The path is copied because moving the last entry destroys the record while the remaining
        // registrations are still being compared with it. With record A used by two registrations
        // and B by one, the moves take A from 2 to 0 and B from 1 to 3.
        moveAll(CString(record->GetPath()));
        return;
    }
    const CString oldKey = record->GetKey();
    // Changed in place, so every entry that shares the record sees the new path at once.
    record->SetPath(newPath);
    map.SetAt(record->GetKey(), record);
    // When only the case changed, both keys are equal and the old key is the one just set;
    // removing it would lose the record.
    if (oldKey != record->GetKey()) {
        CObject* held = nullptr;
        if (map.Lookup(oldKey, held) && held == record)
            map.RemoveKey(oldKey);
    }
}

} // namespace

// For direction 0: `record` must come from m_subscriptionRecords. After a merge it may have been
// destroyed, so the caller must not use it again.
void CDocumentHeader::RenameSubscribedModel(CAbonnementModele* record, const CString& newPath)
{
    if (!record)
        return;
    RenameSharedRecord(m_subscriptionRecords, record, newPath, [&](const CString& oldPath) {
        for (POSITION pos = m_registrations.GetHeadPosition(); pos;)
            GetNextRegistration(pos)->RenameSubscribedModel(oldPath, newPath);
    });
}

void CDocumentHeader::RenameSubscriberModel(CAbonnementModele* record, const CString& newPath)
{
    if (!record)
        return;
    RenameSharedRecord(m_subscriberRecords, record, newPath, [&](const CString& oldPath) {
        for (POSITION pos = m_registrations.GetHeadPosition(); pos;)
            GetNextRegistration(pos)->RenameSubscriberModel(oldPath, newPath);
    });
}

void CDocumentHeader::RemoveSubscriberModel(CAbonnementModele* record)
{
    if (!record)
        return;
    const CString path = record->GetPath(); // the record may go with its last entry
    // With 0 for both id and key, the path alone selects the entry in each registration.
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;)
        GetNextRegistration(pos)->RemoveSubscriber(0, 0, path);
}

void CDocumentHeader::DropSubscriptionsToModel(CAbonnementModele* record)
{
    if (!record)
        return;
    // Copied because clearing a registration can release the last use of the record and destroy it
    // before the loop ends.
    const CString path = record->GetPath();
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;) {
        CProjectObject* registration = GetNextRegistration(pos);
        // One match on the path clears the registration's whole list, not just the matching entry,
        // and queues no notices.
        if (registration->FindSubscription(0, path))
            registration->ClearSubscriptions(FALSE);
    }
}

void CDocumentHeader::AddLinkedFile(DWORD modelKey, const CString& path)
{
    if (!IsFullPath(path))
        return;
    CObject* existing = nullptr;
    if (m_linkedFilesByPath.Lookup(CAbonnementModele::PathKey(path), existing)) {
        // The header's own list counts as one use, taken once, beside those of the registrations.
        // For a new record that first use needs no AddUse.
        if (!m_linkedFiles.Find(existing)) {
            m_linkedFiles.AddTail(existing);
            static_cast<CAbonnementModele*>(existing)->AddUse();
        }
        return;
    }
    auto* record = new CAbonnementModele(modelKey, path);
    m_linkedFilesByPath.SetAt(record->GetKey(), record);
    m_linkedFiles.AddTail(record);
}

BOOL CDocumentHeader::HasLinkedFile(const CString& path) const
{
    CObject* record = nullptr;
    // Asks the path map, so a file linked only by a registration counts too.
    return m_linkedFilesByPath.Lookup(CAbonnementModele::PathKey(path), record);
}

void CDocumentHeader::RemoveLinkedFile(DWORD modelKey, const CString& path, BOOL fromRegistrations)
{
    if (!IsFullPath(path))
        return;
    const CString key = CAbonnementModele::PathKey(path);
    CObject* found = nullptr;
    if (m_linkedFilesByPath.Lookup(key, found)) {
        auto* record = static_cast<CAbonnementModele*>(found);
        // A file known under another model key is left alone.
        if (record->GetModelKey() != modelKey)
            return;
        if (fromRegistrations && record->GetUseCount() != 0) {
            // Key copied, since the record may be destroyed by one of the calls in the loop.
            const DWORD recordKey = record->GetModelKey();
            for (POSITION pos = m_registrations.GetHeadPosition(); pos;)
                GetNextRegistration(pos)->RemoveMockupFile(recordKey, path);
        }
    }
    // Looked up again because the loop may have destroyed the record. Held by two registrations
    // only, its count goes from 2 to 0, its key leaves the map and the work ends here. Held by the
    // header's list as well, it goes from 3 to 1 and is removed below.
    if (!m_linkedFilesByPath.Lookup(key, found))
        return;
    m_linkedFilesByPath.RemoveKey(key);
    RemoveModelMockupObject(path);
    RemoveEvery(m_linkedFiles, found);
    // Registrations asked to keep their links would otherwise name a
    // destroyed record.
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;)
        RemoveEvery(GetNextRegistration(pos)->m_mockupFiles, found);
    // Destroyed whatever its count, which is why it has just been taken out of the map and every
    // list.
    delete found;
}

void CDocumentHeader::RemoveModelMockupObject(const CString& path)
{
    CProjectObject* registration = FindRegistrationByName(73, path);
    // Fetched now, as the object is reached through the registration that is removed below. The
    // order is document, registration, then the object itself, so that neither still names it when
    // it is deleted.
    CMessageObject* object = registration ? registration->GetObject() : nullptr;
    if (!object || !m_pDocument)
        return;
    m_pDocument->RemoveObject(object, 0);
    // Nothing keeps a mock-up object once its file is gone: it is never stored.
    RemoveRegistration(73, path);
    delete object;
}

// Either renames the record in place or, when another record already has the new path, merges into
// that one and removes this one. After a merge `record` may no longer exist.
void CDocumentHeader::RenameLinkedFile(CAbonnementModele* record, const CString& newPath)
{
    if (!record)
        return;
    const CString newKey = CAbonnementModele::PathKey(newPath);
    CObject* existing = nullptr;
    if (m_linkedFilesByPath.Lookup(newKey, existing) && existing != record) {
        // Merge: the registrations move to the record that has the new path.
        const DWORD oldKey = record->GetModelKey();
        // Copies, because removing the last link in the loop destroys the record.
        const CString oldPath = record->GetPath();
        const DWORD survivorKey = static_cast<CAbonnementModele*>(existing)->GetModelKey();
        if (record->GetUseCount() != 0) {
            for (POSITION pos = m_registrations.GetHeadPosition(); pos;) {
                CProjectObject* registration = GetNextRegistration(pos);
                // Asked before the removal, which empties the main file name when it equals this
                // path; AddMockupFile then makes the new path the main one.
                const BOOL wasMain = registration->GetMainMockupFile().CompareNoCase(oldPath) == 0;
                if (registration->RemoveMockupFile(oldKey, oldPath))
                    registration->AddMockupFile(survivorKey, newPath, wasMain);
            }
        }
        // Takes away what the header still holds under the old path; it does nothing when the loop
        // has already removed the record.
        RemoveLinkedFile(oldKey, oldPath, FALSE);
        return;
    }
    const CString oldKey = record->GetKey();
    const CString oldPath = record->GetPath();
    record->SetPath(newPath);
    m_linkedFilesByPath.SetAt(newKey, record);
    // Equal keys mean a change of case only, and the entry just set must stay.
    if (oldKey != newKey) {
        CObject* held = nullptr;
        if (m_linkedFilesByPath.Lookup(oldKey, held) && held == record)
            m_linkedFilesByPath.RemoveKey(oldKey);
    }
    if (!m_linkedFiles.Find(record))
        m_linkedFiles.AddTail(record);
    // The mock-up object is named by its path, so the one with the old name is dropped and one
    // with the new name is added, unless that is already registered.
    RemoveModelMockupObject(oldPath);
    // Named by the path as it is (not its upper-cased key): the object opens its file by its name.
    if (!FindRegistrationByName(73, newPath) && m_pDocument)
        m_pDocument->AddMockupObject(newPath);
}
