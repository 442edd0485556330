// The model-file header, as Serialize reads it for the model's file version v
// (encodings of platform/core/Archive.cpp):
//   WORD     last sub-model code
//   DWORD    last object id (v >= 51; a WORD before)
//   CString  origin path, WORD origin sub-model code                  v >= 33
//   map      linked files: count, (CString, object CAbonnementModele)  v == 126 or 127
//   linked files: count, then objects CAbonnementModele                v >= 135
//   sub-model entries: count, then objects CProjectVue
//   registrations: DWORD count, then objects CProjectObject, the object
//            numbering reset before, after and every 1000 objects (VRObList);
//            before v 100 a count and the objects, as above
//   maps     subscriptions, then subscribers, as the linked files'     v == 124
#include "document/DocumentHeader.h"
#include "document/HeaderWatch.h"

#include "diagram/FrameNotifier.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/TypeRegistryHost.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "document/DictionaryNotifier.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/core/Archive.h"
#include "platform/core/DocTemplate.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

// The schema number is 0 whatever the format: Serialize tells the formats apart by the archive's
// file version.
IMPLEMENT_SERIAL(CDocumentHeader, CObject, 0)

namespace {

// The registration indexes start at this size and grow with the model.
constexpr UINT kIndexBuckets = 2039;

// The sub-model name index is filled and searched with keys in this form, so "Stock" and "STOCK"
// are one key. A key entered without it would not be found again.
CString Upper(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    return upper;
}

// Removes the key only while it still names `value`: a key that another
// entry took over since stays with it.
void RemoveKeyIfHolds(CMapStringToOb& map, const CString& key, CObject* value)
{
    CObject* held = nullptr;
    if (map.Lookup(key, held) && held == value)
        map.RemoveKey(key);
}

// The name index's key of a registration: the five digits of the type code,
// then the name, compared ignoring case, as MakeKey spells it.
using NameKey = CTextIndex::CodedKey;

// The set makes an object named by several maps, or under several keys, count once; this is what
// lets DeleteOwned delete the gathered records without freeing one twice. Nulls are left out.
void CollectStringMapValues(const CMapStringToOb& map, std::unordered_set<CObject*>& into)
{
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        CObject* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        if (value)
            into.insert(value);
    }
}

void CollectList(const CObList& list, std::unordered_set<CObject*>& into)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (CObject* item = list.GetNext(pos))
            into.insert(item);
}

} // namespace

CDocumentHeader::CDocumentHeader(CMessageDoc* document) : m_pDocument(document)
{
    // Ids are handed out one after the other: they are their own hash.
    m_registrationsById.SetHashFunction([](LONG id) { return static_cast<UINT>(id); });
    // FALSE puts off making the buckets until something is entered: ids that run in sequence go to
    // the dense vector instead, so this map can stay empty.
    m_registrationsById.InitHashTable(kIndexBuckets, FALSE);
    m_registrationsById.SetGrowing(TRUE);
    m_registrations.SetElementClass(RUNTIME_CLASS(CProjectObject));
}

namespace {
HeaderGoneHandler g_headerGone = nullptr;
}

HeaderGoneHandler SetHeaderGoneHandler(HeaderGoneHandler handler) { return std::exchange(g_headerGone, handler); }

void NotifyHeaderGone(CDocumentHeader* header)
{
    if (g_headerGone)
        g_headerGone(header);
}

CDocumentHeader::~CDocumentHeader()
{
    // The handler is told first, while the registrations, entries and records still exist. After
    // DeleteOwned it would receive a header whose collections name destroyed records.
    NotifyHeaderGone(this);
    DeleteOwned();
}

void CDocumentHeader::ResetToNew()
{
    // DeleteOwned frees the records but leaves the linked-file, subscription, leftover and discard
    // collections naming them, so these must be emptied before anything reads them. The lists of
    // sub-model entries and registrations are already empty by then.
    DeleteOwned();
    m_linkedFilesByPath.RemoveAll();
    m_linkedFiles.RemoveAll();
    m_subscriptionRecords.RemoveAll();
    m_subscriberRecords.RemoveAll();
    m_legacyLeftovers.RemoveAll();
    m_discards.RemoveAll();
    m_wLastSubModelCode = 0;
    m_lLastObjectId = 0;
    m_fileStatus = CFileStatus();
    m_strOriginPath.Empty();
    m_wOriginSubModelCode = 0;
    // Stays set until Serialize has stored the header or read it to its end.
    m_dwNewModel = 1;
}

void CDocumentHeader::DeleteOwned()
{
    // Registrations go before the records deleted below, because their subscriptions and mock-up
    // files refer to those records.
    DeleteProjectVues();
    DeleteRegistrations();
    DeletePendingNotices();
    // The linked-file records, and whatever an unfinished load left in the
    // shared maps: each once, whichever collections still name it.
    std::unordered_set<CObject*> records;
    CollectStringMapValues(m_linkedFilesByPath, records);
    CollectList(m_linkedFiles, records);
    CollectStringMapValues(m_subscriptionRecords, records);
    CollectStringMapValues(m_subscriberRecords, records);
    CollectList(m_legacyLeftovers, records);
    CollectList(m_discards, records);
    for (CObject* record : records)
        delete record;
}

// --- Archive ------------------------------------------------------------------------------

CMessageDoc* CDocumentHeader::DocumentOf(const CArchive& ar) { return CMessageDoc::OfArchive(ar); }

CDocumentHeader* CDocumentHeader::HeaderOf(const CArchive& ar)
{
    CMessageDoc* document = DocumentOf(ar);
    return document ? document->GetHeader() : nullptr;
}

void CDocumentHeader::ReadList(CArchive& ar, CObList& list, const CRuntimeClass* expected)
{
    // The count is checked before the loop relies on it. Objects join the list as they are read,
    // so when ReadObject throws, the caller's list still names the earlier ones and can take
    // charge of them. A null read from the file is added too, which is why the users of these
    // lists test for null.
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i)
        list.AddTail(ar.ReadObject(expected));
}

void CDocumentHeader::ReadRecordMap(CArchive& ar, CMapStringToOb& map)
{
    LoadObjectMap(ar, map, RUNTIME_CLASS(CAbonnementModele));
}

void CDocumentHeader::Serialize(CArchive& ar)
{
    // Storing and loading go through the fields in the same order, so a field added to one side
    // has to be added at the same place in the other. A load fills the collections in file order
    // and brings the sub-model and registration indexes up to date at the end.
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        ar << m_wLastSubModelCode << static_cast<DWORD>(m_lLastObjectId) << m_strOriginPath << m_wOriginSubModelCode;
        // An equality and not a lower bound: later versions do not hold this map, and reading it
        // from them would take the bytes of the next field for its count.
        if (version == kFirstVersionWithMockupLinks || version == kFirstVersionWithRelativeSubscriptionPaths)
            m_linkedFilesByPath.Serialize(ar);
        if (version >= kFirstVersionWithLinkedFileList)
            m_linkedFiles.Serialize(ar);
        m_projectVues.Serialize(ar);
        m_registrations.Serialize(ar);
        if (version == kFirstVersionWithSubscriptions) {
            m_subscriptionRecords.Serialize(ar);
            m_subscriberRecords.Serialize(ar);
        }
        m_dwNewModel = 0;
        return;
    }

    // A load that threw may have left discards waiting, since it did not reach the call at the
    // end. They are settled before this load queues its own.
    DestroyDiscards();
    ar >> m_wLastSubModelCode;
    if (version >= kFirstVersionWithHeaderId) {
        DWORD id;
        ar >> id;
        m_lLastObjectId = static_cast<LONG>(id);
    } else {
        // The older id takes 16 bits; reading 32 here would swallow the two bytes that follow and
        // shift the rest of the header.
        WORD id;
        ar >> id;
        m_lLastObjectId = id;
    }
    if (version >= kFirstVersionWithOriginPath)
        ar >> m_strOriginPath >> m_wOriginSubModelCode;
    if (version == kFirstVersionWithMockupLinks || version == kFirstVersionWithRelativeSubscriptionPaths) {
        ReadRecordMap(ar, m_linkedFilesByPath);
        RekeyLinkedFileMap();
    }
    if (version >= kFirstVersionWithLinkedFileList) {
        ReadList(ar, m_linkedFiles, RUNTIME_CLASS(CAbonnementModele));
        MergeLinkedFileList();
    }

    // A sub-model entry named twice by the file is kept once. The entries
    // read before a broken one are the header's too, so that they go with it.
    {
        CObList entries;
        const auto adopt = [&] {
            // The set starts with the entries the header already lists, so an entry is refused
            // whether it repeats one of this list or one adopted before. A repeat in m_projectVues
            // would be deleted twice by DeleteProjectVues.
            std::unordered_set<CObject*> seen;
            CollectList(m_projectVues, seen);
            for (POSITION pos = entries.GetHeadPosition(); pos;) {
                CObject* entry = entries.GetNext(pos);
                if (entry && seen.insert(entry).second)
                    m_projectVues.AddTail(entry);
            }
        };
        try {
            ReadList(ar, entries, RUNTIME_CLASS(CProjectVue));
        } catch (...) {
            adopt();
            throw;
        }
        adopt();
    }

    // Registrations: nulls and repeats are skipped; a logical model
    // recreates its mock-up objects from the linked files instead.
    VRObList read;
    read.SetElementClass(RUNTIME_CLASS(CProjectObject));
    // Cleared before the registrations are read, so that the later test of it speaks of this load
    // and not of an earlier one.
    m_bLinksRead = FALSE;
    try {
        if (version >= kFirstVersionWithObjectIds)
            read.Serialize(ar);
        else
            ReadList(ar, read, RUNTIME_CLASS(CProjectObject));
    } catch (...) {
        // The set drops nulls and repeats, so each object read before the failure is deleted once.
        // One already marked as listed belongs to m_registrations and is left for
        // DeleteRegistrations.
        std::unordered_set<CObject*> doomed;
        CollectList(read, doomed);
        for (CObject* registration : doomed)
            if (!static_cast<CProjectObject*>(registration)->m_bListed)
                delete registration;
        throw;
    }
    // The kind is asked of the document, so a header without one keeps its mock-up registrations.
    const BOOL dropMockups = version >= kFirstVersionWithObjectIds && m_pDocument && m_pDocument->GetModelKind() == 3;
    // Whether the rebuild below has links to express again: most models have none.
    const BOOL links = !m_registrations.IsEmpty() || m_bLinksRead;
    std::unordered_set<CObject*> dropped;
    for (POSITION pos = read.GetHeadPosition(); pos;) {
        // A dropped registration may be named again: not touched once gone.
        CObject* object = read.GetNext(pos);
        if (!object || dropped.contains(object))
            continue;
        auto* registration = static_cast<CProjectObject*>(object);
        // The mark set below makes a repeated registration cost one test here instead of a search
        // through the list, which matters with thousands of them.
        if (registration->m_bListed)
            continue;
        if (dropMockups && registration->GetTypeCode() == 73) {
            dropped.insert(registration);
            delete registration;
            continue;
        }
        registration->m_bListed = TRUE;
        m_registrations.AddTail(registration);
    }

    if (version == kFirstVersionWithSubscriptions) {
        // The records read before a map broke off are the header's too, so
        // that they go with it: each once, whichever maps name it.
        CMapStringToOb subscriptions;
        CMapStringToOb subscribers;
        try {
            ReadRecordMap(ar, subscriptions);
            ReadRecordMap(ar, subscribers);
        } catch (...) {
            MergeLegacySubscriptionMaps(subscriptions, subscribers);
            throw;
        }
        MergeLegacySubscriptionMaps(subscriptions, subscribers);
    }

    RebuildProjectVueIndex();
    // "links" was worked out before the loop filled m_registrations: a list that already held
    // registrations forces the full rebuild, since those may carry links even if this load met
    // none.
    if (links)
        RebuildRegistrationIndex();
    else
        ClearRegistrationIndexes();
    // Has to follow the loop that fills m_registrations: DestroyDiscards spares the records which
    // listed registrations use, and before that loop it could not see the ones just read.
    DestroyDiscards();
    m_dwNewModel = 0;
}

// Redundant objects are queued and not deleted on the spot, because a registration may still refer
// to the same record. DestroyDiscards decides once the registrations are known.
void CDocumentHeader::Discard(CObject* object)
{
    if (object)
        m_discards.AddTail(object);
}

void CDocumentHeader::DestroyDiscards()
{
    if (m_discards.IsEmpty())
        return;
    // Whatever a collection of the header still holds is not redundant.
    std::unordered_set<CObject*> held;
    CollectStringMapValues(m_linkedFilesByPath, held);
    CollectList(m_linkedFiles, held);
    CollectStringMapValues(m_subscriptionRecords, held);
    CollectStringMapValues(m_subscriberRecords, held);
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;) {
        auto* registration = static_cast<CProjectObject*>(m_registrations.GetNext(pos));
        CollectList(registration->m_mockupFiles, held);
        // A subscription does not own its record but points to it, so the record is counted as
        // held even when no map or list names it. A null put into the set does no harm, as Discard
        // queues no nulls.
        for (POSITION e = registration->m_subscriptions.GetHeadPosition(); e;)
            held.insert(static_cast<CAbonnementObjet*>(registration->m_subscriptions.GetNext(e))->GetRecord());
    }
    std::unordered_set<CObject*> destroyed;
    for (POSITION pos = m_discards.GetHeadPosition(); pos;) {
        CObject* object = m_discards.GetNext(pos);
        // An object may have been queued twice; the second insert fails and so prevents a second
        // delete.
        if (!held.contains(object) && destroyed.insert(object).second)
            delete object;
    }
    m_discards.RemoveAll();
}

void CDocumentHeader::RekeyLinkedFileMap()
{
    // Each record goes under its own path; a second record of the same path
    // hands its uses to the first.
    std::vector<CObject*> records;
    // The values are copied out first, since the map is emptied and refilled under other keys. The
    // keys read from the file are dropped in favour of the records' own.
    for (POSITION pos = m_linkedFilesByPath.GetStartPosition(); pos;) {
        CString key;
        CObject* value = nullptr;
        m_linkedFilesByPath.GetNextAssoc(pos, key, value);
        records.push_back(value);
    }
    m_linkedFilesByPath.RemoveAll();
    for (CObject* value : records) {
        auto* record = static_cast<CAbonnementModele*>(value);
        if (!record)
            continue;
        const CString key = record->GetKey();
        CObject* existing = nullptr;
        // With two records of one path counting 2 and 3 uses, the first met stays with 5 and the
        // other is discarded. A record that stood under two keys of the file meets itself the
        // second time, and its count is left as it is.
        if (!m_linkedFilesByPath.Lookup(key, existing)) {
            m_linkedFilesByPath.SetAt(key, record);
        } else if (existing != record) {
            auto* kept = static_cast<CAbonnementModele*>(existing);
            kept->SetUseCount(kept->GetUseCount() + record->GetUseCount());
            Discard(record);
        }
    }
}

void CDocumentHeader::MergeLinkedFileList()
{
    for (POSITION pos = m_linkedFiles.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the element may be removed, so removing at the saved
        // position leaves the walk intact.
        const POSITION current = pos;
        auto* record = static_cast<CAbonnementModele*>(m_linkedFiles.GetNext(pos));
        // A null or a record without a full path leaves the list. It must also be discarded, since
        // after the removal nothing else would free it.
        if (!record || !IsFullPath(record->GetPath())) {
            m_linkedFiles.RemoveAt(current);
            Discard(record);
            continue;
        }
        const CString key = record->GetKey();
        CObject* existing = nullptr;
        if (!m_linkedFilesByPath.Lookup(key, existing)) {
            // The uses are counted afresh from the list, whatever count the record had. For a list
            // A, A, B where B has A's path, A starts at 1, goes to 2 on its repeat and to 3 for B.
            // A stays in the list twice, and B is removed and discarded.
            record->SetUseCount(1);
            m_linkedFilesByPath.SetAt(key, record);
        } else if (existing == record) {
            record->AddUse();
        } else {
            m_linkedFiles.RemoveAt(current);
            static_cast<CAbonnementModele*>(existing)->AddUse();
            Discard(record);
        }
    }
}

void CDocumentHeader::MergeLegacySubscriptionMaps(CMapStringToOb& subscriptions, CMapStringToOb& subscribers)
{
    // The entries have already entered the records they use; a record of the
    // old maps that none uses is kept under its path with no use.
    std::unordered_set<CObject*> entered;
    // Direction 0 is the subscriptions and 1 the subscribers, matching what RecordMap expects. The
    // set is shared by both passes, so a record named by both maps is entered in the first
    // direction alone.
    for (int direction = 0; direction < 2; ++direction) {
        CMapStringToOb& read = direction == 0 ? subscriptions : subscribers;
        for (POSITION pos = read.GetStartPosition(); pos;) {
            CString key;
            CObject* value = nullptr;
            read.GetNextAssoc(pos, key, value);
            auto* record = static_cast<CAbonnementModele*>(value);
            if (!record || entered.contains(record))
                continue;
            CObject* existing = nullptr;
            // A record already in use under this key wins. A different one goes to the leftovers,
            // which keep it alive until DeleteOwned frees it; without that nobody would own it. If
            // both are the same record, there is nothing to do.
            if (RecordMap(direction).Lookup(record->GetKey(), existing)) {
                if (existing != record)
                    m_legacyLeftovers.AddTail(record);
                continue;
            }
            record->SetUseCount(0);
            RecordMap(direction).SetAt(record->GetKey(), record);
            entered.insert(record);
        }
    }
}

// --- The model described ------------------------------------------------------------------

void CDocumentHeader::SetOrigin(const CString& path, WORD subModelCode)
{
    m_strOriginPath = path;
    m_wOriginSubModelCode = subModelCode;
}

WORD CDocumentHeader::GetModelKind() const
{
    if (m_pDocument)
        return m_pDocument->GetModelKind();
    // The project's entry knows the kind of a closed model; else the file's.
    WORD kind = 0;
    CString name;
    // Kind 0 from the project counts as not known, and the kind read from the file is given
    // instead.
    if (GetProjectHost().FindProjectEntry(GetPathName(), kind, name) && kind != 0)
        return kind;
    return m_wReadModelKind;
}

CString CDocumentHeader::GetModelName() const
{
    // The project's entry and the document share their name.
    WORD kind = 0;
    CString name;
    if (GetProjectHost().FindProjectEntry(GetPathName(), kind, name) && !name.IsEmpty())
        return name;
    // A closed model without a named project entry gives an empty name and not its path. The path
    // or title serves as a name for an open document alone, when its workspace name is empty too.
    if (!m_pDocument)
        return CString();
    if (!m_pDocument->GetWorkspaceName().IsEmpty())
        return m_pDocument->GetWorkspaceName();
    return GetPathName();
}

CString CDocumentHeader::GetPathName() const
{
    if (m_pDocument)
        return m_pDocument->GetPathOrTitle();
    return GetFullPath();
}

CString CDocumentHeader::GetKindExtension() const
{
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    const CDocTemplate* docTemplate = app ? app->GetDocTemplate(GetModelKind()) : nullptr;
    CString extension;
    if (!docTemplate || !docTemplate->GetDocString(extension, CDocTemplate::filterExt))
        return CString();
    // The template gives the extension with its dot: ".abc" comes out as "ABC". The result is
    // empty when there is no registry host, no template for the kind or no extension string.
    if (!extension.IsEmpty() && extension[0] == '.')
        extension = extension.Mid(1);
    extension.MakeUpper();
    return extension;
}

WORD CDocumentHeader::CurrentSubModelCode() const
{
    // 0 means that no document is attached or that it shows no sub-model.
    const CVuePartielle* shown = m_pDocument ? m_pDocument->GetShownSubModel() : nullptr;
    return shown ? static_cast<WORD>(shown->GetCode()) : 0;
}

void CDocumentHeader::NotifyRegistrationRenamed(CProjectObject* registration, const CString& upperOldName) const
{
    GetDictionaryNotifier().RenameDictionaryItem(registration, upperOldName, GetPathName());
}

void CDocumentHeader::NotifyRegistrationChanged(CProjectObject* registration) const
{
    GetDictionaryNotifier().RefreshDictionaryItem(registration);
}

void CDocumentHeader::RefreshDictionaryTree() const
{
    GetDictionaryNotifier().RefreshDictionary();
}

CString CDocumentHeader::MakeKey(WORD code, const CString& text)
{
    // A 16-bit code has at most five digits. Spelt out by hand into one
    // buffer, the text upper-cased as it is copied: keys are made for every
    // registration at each load and at each look-up by name.
    const std::string& bytes = text.Bytes();
    char shortKey[64];
    std::string longKey;
    char* key = shortKey;
    // A text of up to 59 bytes fits the stack buffer with its five digits; from 60 bytes the key
    // is built in longKey. key points into one of the two, so both must outlive the CString made
    // at the end.
    if (bytes.size() + 5 > sizeof shortKey) {
        longKey.resize(bytes.size() + 5);
        key = longKey.data();
    }
    // Digits are written from the right and padded with zeros: code 42 and "Client" give
    // "00042CLIENT". The fixed width keeps code and text apart: code 1 with "2X" gives "000012X",
    // code 12 with "X" gives "00012X".
    for (int i = 4, rest = code; i >= 0; --i, rest /= 10)
        key[i] = static_cast<char>('0' + rest % 10);
    for (size_t i = 0; i < bytes.size(); ++i)
        key[5 + i] = AsciiToUpper(bytes[i]);
    return CString(key, static_cast<int>(bytes.size() + 5));
}

// --- Sub-model entries --------------------------------------------------------------------

CProjectVue* CDocumentHeader::FindProjectVue(WORD code) const
{
    CObject* entry = nullptr;
    return m_projectVuesByCode.Lookup(code, entry) ? static_cast<CProjectVue*>(entry) : nullptr;
}

CProjectVue* CDocumentHeader::FindProjectVueByName(const CString& name) const
{
    CObject* entry = nullptr;
    if (name.IsEmpty() || !m_projectVuesByName.Lookup(Upper(name), entry))
        return nullptr;
    return static_cast<CProjectVue*>(entry);
}

BOOL CDocumentHeader::AddProjectVue(CProjectVue* entry)
{
    // On TRUE the header owns the entry and will delete it; on FALSE the caller keeps it. Another
    // entry with the same code or name is not refused: it stays in the list, but the new one takes
    // over its key in the index.
    if (!entry || m_projectVues.Find(entry))
        return FALSE;
    m_projectVues.AddTail(entry);
    m_projectVuesByCode.SetAt(entry->GetCode(), entry);
    m_projectVuesByName.SetAt(Upper(entry->GetName()), entry);
    return TRUE;
}

BOOL CDocumentHeader::RemoveProjectVue(const CString& name)
{
    CProjectVue* entry = FindProjectVueByName(name);
    const POSITION pos = entry ? m_projectVues.Find(entry) : nullptr;
    if (!pos)
        return FALSE;
    CObject* held = nullptr;
    // Two entries can share a code, and the index then names the later one. Removing the earlier
    // must leave that key in place.
    if (m_projectVuesByCode.Lookup(entry->GetCode(), held) && held == entry)
        m_projectVuesByCode.RemoveKey(entry->GetCode());
    RemoveKeyIfHolds(m_projectVuesByName, Upper(entry->GetName()), entry);
    // The entry's code and name were needed for the keys above, so it is deleted last. Pointers to
    // it that the caller kept are invalid from here on.
    m_projectVues.RemoveAt(pos);
    delete entry;
    return TRUE;
}

BOOL CDocumentHeader::RenameProjectVue(const CString& oldName, const CString& newName)
{
    CProjectVue* entry = FindProjectVueByName(oldName);
    if (!entry)
        return FALSE;
    entry->SetName(newName);
    // A change of case alone, such as "Stock" to "STOCK", gives the same key: the entry takes the
    // new spelling, while the index and the recent sub-models are left as they are. If another
    // entry has the new name, this one takes over its key.
    if (Upper(oldName) != Upper(newName)) {
        if (CFrameNotifier* frame = GetFrameNotifier())
            frame->RenameRecentSubModel(GetPathName(), oldName, newName);
        RemoveKeyIfHolds(m_projectVuesByName, Upper(oldName), entry);
        m_projectVuesByName.SetAt(Upper(newName), entry);
    }
    return TRUE;
}

void CDocumentHeader::CollectSubModelTexts(CStringList& texts) const
{
    for (POSITION pos = m_projectVues.GetHeadPosition(); pos;) {
        // The texts are added to what the caller's list already holds, each different one once, in
        // the order of the entries.
        const CString& text = static_cast<CProjectVue*>(m_projectVues.GetNext(pos))->GetSecondText();
        if (!texts.Find(text))
            texts.AddTail(text);
    }
}

void CDocumentHeader::DeleteProjectVues()
{
    // The list alone is used for deleting, since the two indexes name the same objects.
    for (POSITION pos = m_projectVues.GetHeadPosition(); pos;)
        delete m_projectVues.GetNext(pos);
    m_projectVues.RemoveAll();
    m_projectVuesByCode.RemoveAll();
    m_projectVuesByName.RemoveAll();
}

void CDocumentHeader::RebuildProjectVueIndex()
{
    m_projectVuesByCode.RemoveAll();
    m_projectVuesByName.RemoveAll();
    // Walking in list order makes the last entry win a shared code or name, the same outcome as
    // adding them one by one through AddProjectVue.
    for (POSITION pos = m_projectVues.GetHeadPosition(); pos;) {
        auto* entry = static_cast<CProjectVue*>(m_projectVues.GetNext(pos));
        m_projectVuesByCode.SetAt(entry->GetCode(), entry);
        m_projectVuesByName.SetAt(Upper(entry->GetName()), entry);
    }
}

// --- Registrations ------------------------------------------------------------------------

BOOL CDocumentHeader::AddRegistration(CProjectObject* registration)
{
    // The mark is on the registration itself, so one listed by another header is refused as well.
    // On TRUE this header owns it; on FALSE it stays the caller's.
    if (!registration || registration->m_bListed)
        return FALSE;
    registration->m_bListed = TRUE;
    // Asked before the list grows, so the indexes are those of the earlier registrations and the
    // new one is entered by the lines below.
    Indexed();
    m_registrations.AddTail(registration);
    NameIndex().SetAt(NameKey(registration->GetTypeCode(), registration->GetName()), registration);
    IndexId(registration->GetObjectId(), registration);
    return TRUE;
}

void CDocumentHeader::ReserveRegistrations(int count)
{
    if (count <= 0)
        return;
    const auto more = static_cast<size_t>(count);
    // This makes room and changes no content. With a last id of 5000 and 200 more to come, the
    // vector gets room for 5201 slots, ids 0 to 5200, slot 0 being unused. A negative last id is
    // skipped, as its conversion to size_t would ask for an enormous size.
    NameIndex().Reserve(static_cast<size_t>(m_registrations.GetCount()) + more);
    // The next ids go to the vector as they come (IndexId): its room is made once.
    if (m_lLastObjectId >= 0)
        m_registrationsByDenseId.reserve(static_cast<size_t>(m_lLastObjectId) + more + 1);
}

void CDocumentHeader::IndexId(LONG id, CProjectObject* registration) const
{
    // The vector grows only for ids up to twice the registrations (and a
    // margin): beyond, the ids are no sequence and the map keeps them. An id
    // is in one of the two: one that the vector takes leaves the map.
    const auto place = static_cast<size_t>(id);
    // With 100 registrations the limit is 1224: id 1223 may enlarge the vector, 1224 may not.
    // Growth at least doubles the size, so ids arriving in sequence do not resize it each time:
    // from 1000 slots, id 1000 leads to 2000.
    if (id > 0 && place >= m_registrationsByDenseId.size() &&
        place < 2 * static_cast<size_t>(m_registrations.GetCount()) + 1024)
        m_registrationsByDenseId.resize(std::max(place + 1, 2 * m_registrationsByDenseId.size()));
    if (id > 0 && place < m_registrationsByDenseId.size()) {
        // The slot also copies the registration's object pointer, so that FindObjectById need not
        // read the registration. ObjectChanged has to keep this copy current.
        m_registrationsByDenseId[place] = {registration, registration ? registration->GetObject() : nullptr};
        if (!m_registrationsById.IsEmpty())
            m_registrationsById.RemoveKey(id);
        return;
    }
    // Zero and negative ids end here too, since they can be no place in the vector.
    m_registrationsById.SetAt(id, registration);
}

void CDocumentHeader::ForgetId(LONG id, const CProjectObject* registration)
{
    Indexed();
    CObject* held = nullptr;
    // Both places are cleared only where they still name this registration; if another has taken
    // the id since, its entry stays.
    if (m_registrationsById.Lookup(id, held) && held == registration)
        m_registrationsById.RemoveKey(id);
    if (DenseSlot* slot = DenseSlotOf(id); slot && slot->registration == registration)
        *slot = {};
}

void CDocumentHeader::ObjectChanged(const CProjectObject* registration) const
{
    // Without this FindObjectById would go on returning the former object. Ids kept in the map
    // need nothing, as their object is read from the registration. Before the indexes are built
    // there is no slot to correct, and IndexId will read the current object.
    if (DenseSlot* slot = DenseSlotOf(registration->GetObjectId()); slot && slot->registration == registration)
        slot->object = registration->GetObject();
}

CDocumentHeader::DenseSlot* CDocumentHeader::DenseSlotOf(LONG id) const
{
    const auto place = static_cast<size_t>(id);
    // The pointer leads into the vector and is valid until the vector next grows or is cleared, so
    // it must not be kept.
    return id > 0 && place < m_registrationsByDenseId.size() ? &m_registrationsByDenseId[place] : nullptr;
}

BOOL CDocumentHeader::RemoveRegistration(WORD typeCode, const CString& name)
{
    CProjectObject* registration = FindRegistrationByName(typeCode, name);
    const POSITION pos = registration && registration->m_bListed ? m_registrations.Find(registration) : nullptr;
    if (!pos)
        return FALSE;
    // An empty detail with code 0 takes the registration out of the detail map, which would
    // otherwise go on naming a deleted object. This needs the registration's old code and path, so
    // it comes before the delete.
    SetDetailSubModel(registration, CString(), 0, CString());
    SetReferenceObject(registration, CString(), CString());
    NameIndex().RemoveKeyIfHolds(NameKey(typeCode, registration->GetName()), registration);
    ForgetId(registration->GetObjectId(), registration);
    m_registrations.RemoveAt(pos);
    // The subscribed list names registrations without owning them, so this pointer must leave it
    // before the object is destroyed.
    if (POSITION subscribed = m_subscribedRegistrations.Find(registration))
        m_subscribedRegistrations.RemoveAt(subscribed);
    delete registration;
    return TRUE;
}

CProjectObject* CDocumentHeader::FindRegistrationById(LONG id) const
{
    Indexed();
    // An empty slot does not settle the question: the vector may have grown over an id that had
    // gone to the map earlier, so the map is asked as well.
    if (const DenseSlot* slot = DenseSlotOf(id); slot && slot->registration)
        return slot->registration;
    CObject* registration = nullptr;
    return !m_registrationsById.IsEmpty() && m_registrationsById.Lookup(id, registration)
               ? static_cast<CProjectObject*>(registration)
               : nullptr;
}

CMessageObject* CDocumentHeader::FindObjectById(LONG id) const
{
    if (!m_pDocument)
        return nullptr;
    Indexed();
    // A known registration without an object gives null straight away; the slower way is for ids
    // that have no filled slot.
    if (const DenseSlot* slot = DenseSlotOf(id); slot && slot->registration)
        return slot->object;
    CProjectObject* registration = FindRegistrationById(id);
    return registration ? registration->GetObject() : nullptr;
}

CProjectObject* CDocumentHeader::FindRegistrationByName(WORD typeCode, const CString& name) const
{
    return static_cast<CProjectObject*>(NameIndex().Find(NameKey(typeCode, name)));
}

void CDocumentHeader::PrefetchRegistration(WORD typeCode, const CString& name) const
{
    NameIndex().Prefetch(NameKey(typeCode, name));
}

CProjectObject* CDocumentHeader::FindRegistrationByDetail(WORD subModelCode, const CString& path) const
{
    CObject* registration = nullptr;
    // SetDetailSubModel enters domains and activities alone, so other registrations are not found
    // here even if they have a detail sub-model. The path has to be spelt as it was given there,
    // apart from case.
    return m_detailMap.Lookup(MakeKey(subModelCode, path), registration) ? static_cast<CProjectObject*>(registration)
                                                                         : nullptr;
}

BOOL CDocumentHeader::RenameRegistration(CMessageObject* object, const CString& oldName)
{
    const CString newName = object->GetName();
    if (newName == oldName)
        return TRUE;
    // The object already bears its new name, so its registration is still to be found under the
    // old one. FALSE means that the old name was not registered.
    CProjectObject* registration = FindRegistrationByName(object->GetTypeCode(), oldName);
    if (!registration)
        return FALSE;
    registration->SetName(newName);
    // Names that differ in case alone share their key: the registration takes the new spelling,
    // but neither the index nor the dictionary is touched.
    if (Upper(oldName) != Upper(newName)) {
        NameIndex().RemoveKeyIfHolds(NameKey(object->GetTypeCode(), oldName), registration);
        NameIndex().SetAt(NameKey(object->GetTypeCode(), newName), registration);
        NotifyRegistrationRenamed(registration, Upper(oldName));
    }
    return TRUE;
}

BOOL CDocumentHeader::RenameRegistrationTo(CProjectObject* registration, const CString& newName)
{
    if (!registration)
        return FALSE;
    // Copied before SetName replaces it, because the old key is made from it. Unlike
    // RenameRegistration, this method does not tell the dictionary, so a caller that needs its
    // entry to follow must see to that.
    const CString oldName = registration->GetName();
    if (oldName.Collate(newName) != 0) {
        registration->SetName(newName);
        if (Upper(oldName) != Upper(newName)) {
            NameIndex().RemoveKeyIfHolds(NameKey(registration->GetTypeCode(), oldName), registration);
            NameIndex().SetAt(NameKey(registration->GetTypeCode(), newName), registration);
        }
    }
    return TRUE;
}

void CDocumentHeader::SetDetailSubModel(CProjectObject* registration, const CString& subModelName, WORD subModelCode,
                                        const CString& path)
{
    if (!registration)
        return;
    const WORD type = registration->GetTypeCode();
    if (type == CDomaineObject::kTypeCode || type == CActivite::kTypeCode) {
        // The old key is made from the code and path the registration still holds, so it must be
        // removed before the fields are overwritten below. Code 0 means no detail sub-model and
        // has no key. If another registration has taken the key over, it keeps it.
        if (registration->m_wDetailSubModelCode != 0)
            RemoveKeyIfHolds(m_detailMap,
                             MakeKey(registration->m_wDetailSubModelCode, registration->GetDetailModelPath(TRUE)),
                             registration);
        if (subModelCode != 0)
            m_detailMap.SetAt(MakeKey(subModelCode, path), registration);
    }
    registration->m_strDetailSubModelName = subModelName;
    registration->m_wDetailSubModelCode = subModelCode;
    registration->SetDetailModelPath(path, TRUE);
}

void CDocumentHeader::SetReferenceObject(CProjectObject* registration, const CString& objectName, const CString& path)
{
    if (!registration)
        return;
    // No index is keyed by the reference, so changing it means changing the two fields.
    registration->m_strReferenceObjectName = objectName;
    registration->SetReferenceModelPath(path, TRUE);
}

DWORD CDocumentHeader::GetRegistrationMark(WORD typeCode, const CString& name) const
{
    CProjectObject* registration = FindRegistrationByName(typeCode, name);
    // 0 is returned both for a name that is not registered and for a mark of 0; callers cannot
    // tell them apart here.
    return registration ? registration->GetMark() : 0;
}

void CDocumentHeader::SetRegistrationMark(WORD typeCode, const CString& name, DWORD mark)
{
    if (CProjectObject* registration = FindRegistrationByName(typeCode, name))
        registration->SetMark(mark);
}

int CDocumentHeader::GetReferenceFlag(short typeCode, const CString& name) const
{
    const CProjectObject* registration = FindRegistrationByName(static_cast<WORD>(typeCode), name);
    return registration ? static_cast<int>(registration->m_dwReferent) : 0;
}

void CDocumentHeader::SetReferenceFlag(short typeCode, const CString& name, int flag)
{
    if (CProjectObject* registration = FindRegistrationByName(static_cast<WORD>(typeCode), name))
        registration->m_dwReferent = static_cast<DWORD>(flag);
}

WORD CDocumentHeader::GetRegistrationStateInSubModel(LONG objectId, WORD subModelCode) const
{
    // Code 0 stands for the sub-model shown at the moment. If none is shown, or no document is
    // attached, the look-up goes on with 0. A missing entry or an object absent from it gives
    // state 0.
    if (subModelCode == 0 && m_pDocument)
        subModelCode = CurrentSubModelCode();
    CProjectVue* entry = FindProjectVue(subModelCode);
    CHeaderVueObject* shown = entry ? entry->FindObject(objectId) : nullptr;
    return shown ? shown->GetState() : 0;
}

WORD CDocumentHeader::GetObjectStateInSubModel(CMessageObject* object, WORD subModelCode) const
{
    // The object is matched by type and name, not by id, so one whose current name is not
    // registered gives 0.
    CProjectObject* registration = object ? FindRegistrationByName(object->GetTypeCode(), object->GetName()) : nullptr;
    return registration ? GetRegistrationStateInSubModel(registration->GetObjectId(), subModelCode) : 0;
}

CProjectObject* CDocumentHeader::GetNextRegistration(POSITION& pos) const
{
    // pos must not be null. It has moved on by the time the registration is returned, so that
    // registration may be removed without upsetting the walk.
    return static_cast<CProjectObject*>(m_registrations.GetNext(pos));
}

void CDocumentHeader::DeleteRegistrations()
{
    // The list owns the registrations; the indexes, the detail map and the subscribed list hold
    // the same pointers and are just emptied.
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;)
        delete m_registrations.GetNext(pos);
    m_registrations.RemoveAll();
    m_registrationsById.RemoveAll();
    m_registrationsByDenseId.clear();
    m_registrationsByName.RemoveAll();
    m_bIndexed = TRUE; // of no registration
    // Nothing may keep naming the destroyed registrations.
    m_detailMap.RemoveAll();
    m_subscribedRegistrations.RemoveAll();
}

void CDocumentHeader::IndexAll() const
{
    // Set before the walk, so that a look-up made during it would not start a second one. Nothing
    // is cleared here: the indexes are expected to be empty. Where registrations share a type and
    // name, or an id, the last in the list wins.
    m_bIndexed = TRUE;
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;) {
        auto* registration = static_cast<CProjectObject*>(m_registrations.GetNext(pos));
        m_registrationsByName.SetAt(NameKey(registration->GetTypeCode(), registration->GetName()), registration);
        IndexId(registration->GetObjectId(), registration);
    }
}

CTextIndex& CDocumentHeader::NameIndex() const
{
    // Methods reach the name index through here, since m_registrationsByName used directly may not
    // be filled yet. IndexAll uses the member itself because it is the one filling it.
    Indexed();
    return m_registrationsByName;
}

void CDocumentHeader::ClearRegistrationIndexes()
{
    m_registrationsById.RemoveAll();
    m_registrationsByDenseId.clear();
    m_registrationsByName.RemoveAll();
    // FALSE, unlike in DeleteRegistrations, because the list may still hold registrations that the
    // emptied indexes do not know.
    m_bIndexed = FALSE;
    // IndexAll does not refill this map. Clearing alone is therefore enough only when no
    // registration has links; otherwise RebuildRegistrationIndex must enter them again.
    m_detailMap.RemoveAll();
}

void CDocumentHeader::RebuildRegistrationIndex()
{
    // Emptied first, so that detail keys made from earlier paths do not stay behind. The setters
    // below then find no old key to remove and enter the current ones.
    ClearRegistrationIndexes();
    for (POSITION pos = m_registrations.GetHeadPosition(); pos;) {
        auto* registration = static_cast<CProjectObject*>(m_registrations.GetNext(pos));
        // What follows would set again what a registration without links holds.
        if (!registration->HasLinks())
            continue;
        // Re-enters domains and activities in the detail map and expresses
        // every path relative to where the model file is now.
        SetDetailSubModel(registration, registration->m_strDetailSubModelName, registration->m_wDetailSubModelCode,
                          registration->GetDetailModelPath(TRUE));
        SetReferenceObject(registration, registration->m_strReferenceObjectName,
                           registration->GetReferenceModelPath(TRUE));
    }
}
