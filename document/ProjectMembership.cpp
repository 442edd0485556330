// The header's registrations and sub-model entries, read for the model's file
// version v (encodings of platform/core/Archive.cpp):
//   CProjectObject  DWORD object id (a WORD before v 100), CString name, WORD
//                   type code, WORD owned item; CString detail path (relative
//                   from v 128), CString detail path absolute (v >= 128);
//                   CString detail sub-model name, WORD its code; WORD mark
//                   (v >= 35); CString reference object name (v >= 40);
//                   CString reference path absolute (v >= 128), CString
//                   reference path (relative from v 128; v >= 107);
//                   v >= 124: DWORD subscribed, DWORD referent, count, then
//                   objects CAbonnementObjet;
//                   v 126, 127: CString main mock-up file, WORD n, n CString paths;
//                   v >= 128: count, then the mock-up files (CAbonnementModele);
//                   CWordArray sub-model codes (count, WORDs)
//   CProjectVue     v >= 100: WORD code, CString name, CString second and third
//                   texts, then the objects shown: DWORD n, n CHeaderVueObject
//                   (DWORD object id, WORD state) (VRObList); before: WORD
//                   legacy code, the three texts, WORD code (from 0),
//                   CDWordArray of id | state << 16
#include "document/ProjectMembership.h"

#include "document/DocumentHeader.h"
#include "foundation/PathUtilities.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/ProjectHost.h"
#include "platform/core/Archive.h"

#include <unordered_set>

IMPLEMENT_SERIAL(CProjectObject, CObject, 0)
VR_IMPLEMENT_FIXED_ALLOC(CProjectObject)
IMPLEMENT_SERIAL(CProjectVue, CObject, 0)
IMPLEMENT_SERIAL(CHeaderVueObject, CObject, 0)

namespace {

// The text that stands for the model file itself in a stored path.
const char* const kSelf = "???";

CDocumentHeader* RequireHeader(const CArchive& ar)
{
    // Registrations and entries belong to the header of a model document.
    CDocumentHeader* header = CDocumentHeader::HeaderOf(ar);
    if (!header)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    return header;
}

} // namespace

// --- CProjectObject -----------------------------------------------------------------------

CProjectObject::~CProjectObject()
{
    if (m_pHeader) {
        for (int i = 0; i < m_subModelCodes.GetSize(); ++i)
            if (CProjectVue* entry = m_pHeader->FindProjectVue(m_subModelCodes[i]))
                entry->RemoveObject(m_lObjectId);
    }
    m_subModelCodes.RemoveAll();
    ReleaseEntries();
}

void CProjectObject::SetObject(CMessageObject* object)
{
    m_pObject = object;
    if (m_bListed && m_pHeader)
        m_pHeader->ObjectChanged(this);
}

void CProjectObject::ReleaseEntries()
{
    for (POSITION pos = m_subscriptions.GetHeadPosition(); pos;) {
        auto* entry = static_cast<CAbonnementObjet*>(m_subscriptions.GetNext(pos));
        if (m_pHeader)
            m_pHeader->ReleaseSharedRecord(static_cast<int>(entry->GetDirection()), entry->GetRecord());
        delete entry;
    }
    m_subscriptions.RemoveAll();
}

void CProjectObject::Serialize(CArchive& ar)
{
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        const CString& file = ar.m_strFileName;
        ar << static_cast<DWORD>(m_lObjectId) << m_strName << m_wTypeCode << static_cast<WORD>(m_dwOwnedItem);
        if (version >= kFirstVersionWithAbsolutePaths)
            ar << MakeRelativePath(file, m_strDetailPathAbsolute) << m_strDetailPathAbsolute;
        else
            ar << m_strDetailPathStored;
        ar << m_strDetailSubModelName << m_wDetailSubModelCode << static_cast<WORD>(m_dwMark)
           << m_strReferenceObjectName;
        // The reference pair goes absolute form first.
        if (version >= kFirstVersionWithAbsolutePaths)
            ar << m_strReferencePathAbsolute << MakeRelativePath(file, m_strReferencePathAbsolute);
        else if (version >= kFirstVersionWithReferencePath) // earlier files keep no reference path
            ar << m_strReferencePathStored;
        if (version >= kFirstVersionWithSubscriptions) {
            ar << m_dwSubscribed << m_dwReferent;
            m_subscriptions.Serialize(ar);
        }
        if (version == kFirstVersionWithMockupLinks || version == kFirstVersionWithRelativeSubscriptionPaths) {
            ar << m_strMainMockupFile << static_cast<WORD>(m_mockupFiles.GetCount());
            for (POSITION pos = m_mockupFiles.GetHeadPosition(); pos;)
                ar << static_cast<CAbonnementModele*>(m_mockupFiles.GetNext(pos))->GetPath();
        }
        if (version >= kFirstVersionWithAbsolutePaths)
            m_mockupFiles.Serialize(ar);
        m_subModelCodes.Serialize(ar);
        return;
    }

    m_pHeader = RequireHeader(ar);
    if (version < kFirstVersionWithObjectIds) {
        WORD id;
        ar >> id;
        m_lObjectId = id;
    } else {
        DWORD id;
        ar >> id;
        m_lObjectId = static_cast<LONG>(id);
    }
    WORD owned;
    ar >> m_strName >> m_wTypeCode >> owned;
    m_dwOwnedItem = owned;

    CString detailAbsolute;
    ar >> m_strDetailPathStored;
    if (version >= kFirstVersionWithAbsolutePaths)
        ar >> detailAbsolute;
    m_strDetailPathAbsolute = detailAbsolute;
    ResolvePairOnLoad(TRUE, detailAbsolute);
    ar >> m_strDetailSubModelName >> m_wDetailSubModelCode;
    if (version < kFirstVersionWithObjectIds)
        ++m_wDetailSubModelCode; // old files count sub-models from 0
    if (version >= kFirstVersionWithMembershipMark) {
        WORD mark;
        ar >> mark;
        m_dwMark = mark;
    }
    if (version >= kFirstVersionWithReferenceObjectName)
        ar >> m_strReferenceObjectName;
    CString referenceAbsolute;
    if (version >= kFirstVersionWithAbsolutePaths)
        ar >> referenceAbsolute;
    if (version >= kFirstVersionWithReferencePath) {
        ar >> m_strReferencePathStored;
    } else if (!m_strReferenceObjectName.IsEmpty()) {
        // Before the reference pair existed, its path sat in the detail slot.
        m_strReferencePathStored = m_strDetailPathStored;
        m_strDetailPathStored.Empty();
    }
    m_strReferencePathAbsolute = referenceAbsolute;
    ResolvePairOnLoad(FALSE, referenceAbsolute);
    // Sub-schemas, returns and data views are named after their detail: the
    // project names them again once it has read every header.
    if (GetTypeCode() == 67 || GetTypeCode() == 72 || GetTypeCode() == 73)
        GetProjectHost().NoteDetailRegistrationRead(this);

    if (version >= kFirstVersionWithSubscriptions) {
        ar >> m_dwSubscribed >> m_dwReferent;
        CObList entries;
        // An entry belongs to one registration: one the file names twice, or
        // that another registration took already, is not taken again.
        const auto claim = [&] {
            for (POSITION pos = entries.GetHeadPosition(); pos;) {
                auto* entry = static_cast<CAbonnementObjet*>(entries.GetNext(pos));
                if (entry && !entry->m_bClaimed) {
                    entry->m_bClaimed = TRUE;
                    m_subscriptions.AddTail(entry);
                }
            }
        };
        try {
            CDocumentHeader::ReadList(ar, entries, RUNTIME_CLASS(CAbonnementObjet));
        } catch (...) {
            // What was read before the damage goes with this half-read
            // registration, which releases the records it took.
            claim();
            throw;
        }
        claim();
    }
    if (version == kFirstVersionWithMockupLinks || version == kFirstVersionWithRelativeSubscriptionPaths) {
        ar >> m_strMainMockupFile;
        WORD count;
        ar >> count;
        ar.CheckCount(count, 1);
        std::unordered_set<CObject*> listed;
        for (POSITION pos = m_mockupFiles.GetHeadPosition(); pos;)
            listed.insert(m_mockupFiles.GetNext(pos));
        for (WORD i = 0; i < count; ++i) {
            CString path;
            ar >> path;
            CObject* record = nullptr;
            if (m_pHeader->m_linkedFilesByPath.Lookup(CAbonnementModele::PathKey(path), record)
                && listed.insert(record).second)
                m_mockupFiles.AddTail(record);
        }
    }
    if (version >= kFirstVersionWithAbsolutePaths) {
        try {
            CDocumentHeader::ReadList(ar, m_mockupFiles, RUNTIME_CLASS(CAbonnementModele));
        } catch (...) {
            // The records read before the damage go to the header, which
            // owns them, as if the list had been whole.
            MergeMockupFilesOnLoad();
            throw;
        }
        MergeMockupFilesOnLoad();
    }
    m_subModelCodes.Serialize(ar);
    if (HasLinks())
        m_pHeader->m_bLinksRead = TRUE;
    if (version < kFirstVersionWithObjectIds) {
        // Old codes are translated through the entries' legacy codes.
        for (int i = 0; i < m_subModelCodes.GetSize(); ++i) {
            for (POSITION pos = m_pHeader->m_projectVues.GetHeadPosition(); pos;) {
                auto* entry = static_cast<CProjectVue*>(m_pHeader->m_projectVues.GetNext(pos));
                if (entry->GetLegacyCode() == m_subModelCodes[i]) {
                    m_subModelCodes[i] = entry->GetCode();
                    break;
                }
            }
        }
    }
}

void CProjectObject::ResolvePairOnLoad(BOOL detail, const CString& absoluteRead)
{
    // Most registrations link to no model: their pair stays empty.
    if (absoluteRead.IsEmpty() && (detail ? m_strDetailPathStored : m_strReferencePathStored).IsEmpty()) {
        (detail ? m_strDetailPathAbsolute : m_strReferencePathAbsolute).Empty();
        return;
    }
    const CString resolved = detail ? GetDetailModelPath(TRUE) : GetReferenceModelPath(TRUE);
    CString& absolute = detail ? m_strDetailPathAbsolute : m_strReferencePathAbsolute;
    if (!resolved.IsEmpty() && FileExists(resolved))
        absolute = resolved;
    else if (!absoluteRead.IsEmpty() && FileExists(absoluteRead))
        detail ? SetDetailModelPath(absoluteRead, TRUE) : SetReferenceModelPath(absoluteRead, TRUE); // the linked model moved alone
    else
        absolute = resolved;
}

void CProjectObject::MergeMockupFilesOnLoad()
{
    // Most registrations have no mock-up: the header's list is not walked for them.
    if (m_mockupFiles.IsEmpty())
        return;
    CDocumentHeader& header = *m_pHeader;
    std::unordered_set<CObject*> listed;
    for (POSITION pos = m_mockupFiles.GetHeadPosition(); pos;)
        listed.insert(m_mockupFiles.GetNext(pos));
    std::unordered_set<CObject*> inHeaderList;
    for (POSITION pos = header.m_linkedFiles.GetHeadPosition(); pos;)
        inHeaderList.insert(header.m_linkedFiles.GetNext(pos));

    for (POSITION pos = m_mockupFiles.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        auto* element = static_cast<CAbonnementModele*>(m_mockupFiles.GetNext(pos));
        if (!element || !IsFullPath(element->GetPath())) {
            m_mockupFiles.RemoveAt(current);
            header.Discard(element);
            continue;
        }
        CObject* found = nullptr;
        if (!header.m_linkedFilesByPath.Lookup(element->GetKey(), found)) {
            element->SetUseCount(1);
            header.m_linkedFilesByPath.SetAt(element->GetKey(), element);
            if (inHeaderList.insert(element).second) {
                header.m_linkedFiles.AddTail(element);
                element->SetUseCount(2);
            }
        } else if (found == element) {
            element->AddUse();
        } else {
            header.Discard(element);
            if (listed.insert(found).second) {
                m_mockupFiles.SetAt(current, found);
                static_cast<CAbonnementModele*>(found)->AddUse();
            } else {
                m_mockupFiles.RemoveAt(current);
            }
        }
    }
}

BOOL CProjectObject::AddSubModel(WORD code)
{
    if (IsInSubModel(code))
        return FALSE;
    m_subModelCodes.Add(code);
    return TRUE;
}

BOOL CProjectObject::RemoveSubModel(WORD code)
{
    for (int i = 0; i < m_subModelCodes.GetSize(); ++i) {
        if (m_subModelCodes[i] == code) {
            m_subModelCodes.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CProjectObject::IsInSubModel(WORD code) const
{
    for (int i = 0; i < m_subModelCodes.GetSize(); ++i)
        if (m_subModelCodes[i] == code)
            return TRUE;
    return FALSE;
}

CProjectVue* CProjectObject::GetNextSubModelEntry(int& index) const
{
    if (index < 0 || index >= m_subModelCodes.GetSize())
        return nullptr;
    const WORD code = m_subModelCodes[index++];
    return m_pHeader ? m_pHeader->FindProjectVue(code) : nullptr;
}

BOOL CProjectObject::IsInDetailingSubModel() const
{
    if (!m_pHeader)
        return FALSE;
    for (int i = 0; i < m_subModelCodes.GetSize(); ++i) {
        CProjectVue* entry = m_pHeader->FindProjectVue(m_subModelCodes[i]);
        CHeaderVueObject* shown = entry ? entry->FindObject(m_lObjectId) : nullptr;
        if (entry && (!shown || shown->GetState() != 1)
            && GetDetailSubModelHost().IsDetailSubModel(m_pHeader->GetPathName(), m_subModelCodes[i]))
            return TRUE;
    }
    return FALSE;
}

namespace {

CString GetPairPath(const CDocumentHeader* header, const CString& stored, BOOL resolve)
{
    if (!header || stored.IsEmpty())
        return stored;
    if (stored.CompareNoCase(kSelf) == 0)
        return header->GetFullPath();
    return resolve ? ResolveRelativePath(header->GetFullPath(), stored) : stored;
}

void SetPairPath(const CDocumentHeader* header, CString& stored, CString& absolute, const CString& path,
                 BOOL makeRelative)
{
    if (path.IsEmpty()) {
        stored.Empty();
        absolute.Empty();
        return;
    }
    if (!header)
        return;
    const CString modelFile = header->GetFullPath();
    if (path.CompareNoCase(modelFile) == 0) {
        stored = absolute = kSelf;
        return;
    }
    absolute = path;
    stored = makeRelative ? MakeRelativePath(modelFile, path) : path;
}

} // namespace

CString CProjectObject::GetDetailModelPath(BOOL resolve) const
{
    return GetPairPath(m_pHeader, m_strDetailPathStored, resolve);
}

void CProjectObject::SetDetailModelPath(const CString& path, BOOL makeRelative)
{
    SetPairPath(m_pHeader, m_strDetailPathStored, m_strDetailPathAbsolute, path, makeRelative);
}

CString CProjectObject::GetReferenceModelPath(BOOL resolve) const
{
    return GetPairPath(m_pHeader, m_strReferencePathStored, resolve);
}

void CProjectObject::SetReferenceModelPath(const CString& path, BOOL makeRelative)
{
    SetPairPath(m_pHeader, m_strReferencePathStored, m_strReferencePathAbsolute, path, makeRelative);
}

// --- CHeaderVueObject ---------------------------------------------------------------------

void CHeaderVueObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_lObjectId) << m_wState;
    } else {
        DWORD id;
        ar >> id >> m_wState;
        m_lObjectId = static_cast<LONG>(id);
    }
}

// --- CProjectVue --------------------------------------------------------------------------

CProjectVue::~CProjectVue()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        auto* shown = static_cast<CHeaderVueObject*>(m_objects.GetNext(pos));
        if (m_pHeader)
            if (CProjectObject* registration = m_pHeader->FindRegistrationById(shown->GetObjectId()))
                registration->RemoveSubModel(m_wCode);
        delete shown;
    }
    m_objects.RemoveAll();
    m_byId.clear();
}

void CProjectVue::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_wCode << m_strName << m_strSecondText << m_strThirdText;
        m_objects.Serialize(ar);
        return;
    }
    m_pHeader = RequireHeader(ar);
    if (ar.GetFileVersion() >= kFirstVersionWithObjectIds) {
        ar >> m_wCode >> m_strName >> m_strSecondText >> m_strThirdText;
        VRObList read;
        read.SetElementClass(RUNTIME_CLASS(CHeaderVueObject));
        try {
            read.Serialize(ar);
        } catch (...) {
            std::unordered_set<CObject*> doomed;
            for (POSITION pos = read.GetHeadPosition(); pos;)
                doomed.insert(read.GetNext(pos));
            for (CObject* object : doomed)
                delete object;
            throw;
        }
        // One object per id: later repeats are dropped.
        std::unordered_set<CObject*> kept;
        std::unordered_set<LONG> ids;
        std::unordered_set<CObject*> dropped;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            auto* shown = static_cast<CHeaderVueObject*>(m_objects.GetNext(pos));
            kept.insert(shown);
            ids.insert(shown->GetObjectId());
        }
        for (POSITION pos = read.GetHeadPosition(); pos;) {
            // A repeat dropped already may be named again: not touched once gone.
            CObject* object = read.GetNext(pos);
            if (!object || kept.contains(object) || dropped.contains(object))
                continue;
            auto* shown = static_cast<CHeaderVueObject*>(object);
            if (ids.insert(shown->GetObjectId()).second) {
                kept.insert(shown);
                m_objects.AddTail(shown);
                m_byId[shown->GetObjectId()] = shown;
            } else {
                dropped.insert(shown);
                delete shown;
            }
        }
    } else {
        ar >> m_wLegacyCode >> m_strName >> m_strSecondText >> m_strThirdText >> m_wCode;
        ++m_wCode;
        CDWordArray shown;
        shown.Serialize(ar);
        std::unordered_set<LONG> ids;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;)
            ids.insert(static_cast<CHeaderVueObject*>(m_objects.GetNext(pos))->GetObjectId());
        // Low word the object id, high word its state.
        for (int i = 0; i < shown.GetSize(); ++i) {
            const DWORD value = shown[i];
            const LONG id = static_cast<LONG>(value & 0xFFFF);
            if (ids.insert(id).second) {
                auto* entry = new CHeaderVueObject(id, static_cast<WORD>(value >> 16));
                m_objects.AddTail(entry);
                m_byId[id] = entry;
            }
        }
    }
}

BOOL CProjectVue::AddObject(LONG objectId)
{
    if (FindObject(objectId))
        return FALSE;
    auto* entry = new CHeaderVueObject(objectId, 0);
    m_objects.AddTail(entry);
    m_byId[objectId] = entry;
    return TRUE;
}

BOOL CProjectVue::RemoveObject(LONG objectId)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        auto* shown = static_cast<CHeaderVueObject*>(m_objects.GetNext(pos));
        if (shown->GetObjectId() == objectId) {
            m_objects.RemoveAt(current);
            m_byId.erase(objectId);
            delete shown;
            return TRUE;
        }
    }
    return FALSE;
}

CHeaderVueObject* CProjectVue::FindObject(LONG objectId) const
{
    const auto found = m_byId.find(objectId);
    return found == m_byId.end() ? nullptr : found->second;
}
