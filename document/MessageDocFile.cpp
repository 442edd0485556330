// The model file of CMessageDoc: the archive body of the current versions,
// the loader of older files and their conversion, and saving and opening.
//
// A model file of version 100 to 142 (encodings of platform/core/Archive.cpp;
// 31 to 99 go to LoadLegacyModel, anything else is refused):
//   WORD     file version
//   CString  password (its stored hash), WORD model kind, DWORD model key,
//            WORD next transformation code
//   CString  reserved                                      >= 130
//   the model-file header (CDocumentHeader::Serialize)
//   DWORD    model key                                     >= 136
//   DWORD    reserved flag                                 >= 142
//   4 x WORD page layout, WORD generator choice
//   map      generator options: count, (CString, object CExtendedAttributeItem) each
//   processing templates, user types (CUserTypesMap)
//   conceptual model only: the transformation record (CTransformationMCDMLD)
//   option records: conceptual, logical, processing; display options (>= 102)
//   count, then the sub-models (object CVuePartielle each)
//   DWORD    last figure id; figures: DWORD n, n x (LONG id, object CFigure),
//            the object numbering reset as for the registrations (CDocumentHeader)
//   the model objects: a list with a 16-bit count (SerializeObListCount16)
//   the informations list                                  >= 119
//   WORD     shown sub-model code, CStringList texts       >= 115
//   >= 116:  CString workspace, label, project; CTime created, modified;
//            CString version, author, annotation, free text;
//            CString associated path (>= 132); CString associated path relative
//            to the model; WORD reserved; CString DBMS name (>= 136);
//            CString physical target (>= 139)

#include "document/MessageDoc.h"
#include "document/DocumentDialogHost.h"
#include "diagram/DiagramState.h"

#include "diagram/ModelViewsHost.h"
#include "document/FileLockHost.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/ProjectHost.h"
#include "platform/vrdll/StringIds.h"
#include "records/OptionsAffichage.h"
#include "records/OptionsGenerales.h"
#include "records/ModelOptions.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerInformation.h"
#include "diagram/TempLink.h"
#include "document/DocumentHeader.h"
#include "document/ProcessingTemplates.h"
#include "document/Subscriptions.h"
#include "document/Protection.h"
#include "document/UserTypes.h"
#include "document/TypeRegistryHost.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/mockup/MaquetteMLR.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/CleEtrangere.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/EventPump.h"
#include "platform/core/DocTemplate.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/TransformationMCDMLD.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Texts of the program's string table.
enum : UINT {
    kIdsEmptyFile = 76,
    kIdsVersionOfFilter = 436, // minus the filter index
    kIdsNameInWorkspace = 25721,
    kIdsVersionTooOld = 38097,
    kIdsTooManyObjects = 38199,
    kIdsProtectedOlderVersion = 38108,
    kIdsOpenFailed = 61697,
    kIdsSaveFailed = 61698,
};
// Texts of the base library.
enum : int { kMsgNameUsedByOpenModel = 10059, kMsgConverting = 12025 };


// Older files hold their legacy lists in archives of 99 objects, then 100.
constexpr DWORD kLegacyFirstChunk = 99;
constexpr DWORD kLegacyChunk = 100;


// The 32-bit tick count that stamps a model.
DWORD TickCount()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CMessageObject* AsModelObject(CObject* object) { return DYNAMIC_DOWNCAST(CMessageObject, object); }

// Reads a text-keyed map whose values must be of `cls`, as CMapStringToOb writes it.
void ReadTypedMap(CArchive& ar, CMapStringToOb& map, const CRuntimeClass* cls)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 3);
    for (DWORD i = 0; i < count; ++i) {
        CString key;
        ar >> key;
        CObject* value = ar.ReadOwnedObject(cls);
        CObject* previous = nullptr;
        if (map.Lookup(key, previous) && previous != value) {
            ar.ForgetObject(previous); // a later reference to it must not reach freed memory
            delete previous;
        }
        map.SetAt(key, value);
    }
}

// The path that a relative associated path of the file is resolved against.
CString ArchivePath(const CArchive& ar, const CString& preferred)
{
    if (!preferred.IsEmpty())
        return preferred;
    if (!ar.m_strFileName.IsEmpty())
        return ar.m_strFileName;
    return ar.GetFile() ? ar.GetFile()->GetFilePath() : CString();
}

BOOL SamePathNoCase(const CString& a, const CString& b) { return CompareTextNoCase(a, b) == 0; }

// A damaged file can leave an empty entry in the figure map, or one figure
// under two ids; the document holds, and later deletes, each figure once.
void KeepEachFigureOnce(CMapIdToOb& figures)
{
    std::unordered_set<CObject*> seen;
    std::vector<LONG> dropped;
    for (POSITION pos = figures.GetStartPosition(); pos;) {
        LONG id = 0;
        CObject* figure = nullptr;
        figures.GetNextAssoc(pos, id, figure);
        if (!figure || !seen.insert(figure).second)
            dropped.push_back(id);
    }
    for (LONG id : dropped)
        figures.RemoveKey(id);
}

// Reading a map reverses the order of the entries that share a hash bucket;
// re-entered from the highest key down (every byte compared, as the map
// tells keys apart), the entries are written in one order every time.
void ReenterInKeyOrder(CMapStringToOb& map)
{
    std::vector<std::pair<std::string, CObject*>> entries;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        CObject* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        entries.emplace_back(std::string(static_cast<LPCTSTR>(key), static_cast<size_t>(key.GetLength())), value);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    map.RemoveAll();
    for (const auto& [key, value] : entries)
        map.SetAt(CString(key.data(), static_cast<int>(key.size())), value);
}

} // namespace

CMessageDoc::OwningObList::~OwningObList() { DeleteAll(); }

void CMessageDoc::OwningObList::DeleteAll()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    RemoveAll();
}

// --- Archive body ------------------------------------------------------------------------

void CMessageDoc::Serialize(CArchive& ar)
{
    CWaitCursor wait;
    if (ar.IsLoading()) {
        CFileStatus status;
        const CString path = ArchivePath(ar, m_strOpeningPath);
        if (!path.IsEmpty() && CFile::GetStatus(path, status))
            m_pHeader->SetFileStatus(status);
    }
    m_bArchiving = TRUE;
    try {
        if (ar.IsStoring()) {
            ar.SetFileVersion(m_wFileVersion);
            StoreModel(ar);
        } else {
            if (m_bReadVersion)
                ar >> m_wFileVersion;
            ar.SetFileVersion(m_wFileVersion);
            const WORD version = m_wFileVersion;
            if (version > kCurrentFileVersion) {
                if (m_bInteractive)
                    AfxMessageBox(AfxLoadString(kIdsVersionTooNew), MB_OK);
                AfxThrowUserException();
            }
            if (version < kOldestLegacyVersion) {
                if (m_bInteractive)
                    AfxMessageBox(AfxLoadString(kIdsVersionTooOld), MB_OK | MB_ICONERROR);
                AfxThrowUserException();
            }
            if (version < kCurrentFileVersion)
                MarkModified(TRUE);
            if (version >= kOldestModelVersion) {
                LoadModel(ar);
                if (version < kCurrentFileVersion) {
                    m_wFileVersion = kCurrentFileVersion;
                    MarkModified(TRUE);
                }
            } else {
                LoadLegacyModel(ar);
            }
        }
    } catch (...) {
        m_bArchiving = FALSE;
        throw;
    }
    m_bArchiving = FALSE;
    ClearUndo();
}

void CMessageDoc::SetPassword(const CString& typed) { m_strPassword = protection::HashPassword(typed); }

BOOL CMessageDoc::CanStorePasswordIn(WORD version) const
{
    // Earlier releases keep the password in the clear: they could never
    // match it against the hash, and the clear text is not known any more.
    return version >= kCurrentFileVersion || m_strPassword.IsEmpty();
}

void CMessageDoc::StoreModel(CArchive& ar)
{
    const WORD version = m_wFileVersion;
    if (m_objects.GetCount() > kMaxModelObjects || !CanStorePasswordIn(version))
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);

    // Objects the written version must not hold leave the model while it is
    // written and come back afterwards, in their places: mock-up objects of
    // logical models are never stored (they are rebuilt from the header's
    // linked files), and version 121 and below do not know mock-ups at all.
    // The open model keeps them either way.
    std::vector<CVRObject*> order = GetObjects();
    std::vector<CVRObject*> setAside;
    const BOOL remakeMockups = m_wModelKind == kLogical;
    if (remakeMockups) {
        // A logical model's mock-up objects go for good: new ones are made
        // from the header's linked files once the model is written.
        RemoveMockupObjects();
        order = GetObjects();
    }
    for (CVRObject* object : order) {
        CMessageObject* modelObject = AsModelObject(object);
        if (modelObject && modelObject->GetTypeCode() == kMockupTypeCode && version < kFirstVersionWithMockups) {
            RemoveObject(object, 99);
            setAside.push_back(object);
        }
    }
    auto restore = [&] {
        if (remakeMockups)
            RecreateMockupObjects();
        if (setAside.empty())
            return;
        std::vector<CVRObject*> lost;
        for (CVRObject* object : setAside)
            if (!ContainsObject(object) && !AddObject(object)) {
                lost.push_back(object); // its id was taken meanwhile
                delete object;
            }
        m_objects.RemoveAll();
        m_objectIndex.clear();
        ForgetObjectsByType();
        for (CVRObject* object : order)
            if (std::find(lost.begin(), lost.end(), object) == lost.end()) {
                m_objects.AddTail(object);
                m_objectIndex.insert(object);
            }
    };

    try {
        // A clear password of an earlier release is replaced by its hash.
        m_strPassword = protection::StorePassword(m_strPassword);
        ar << version << m_strPassword << m_wModelKind << m_dwModelKey << m_wNextTransformCode;
        if (version >= kFirstVersionWithReservedText)
            ar << CString();
        m_pHeader->Serialize(ar);
        if (version >= kFirstVersionWithModelKey)
            ar << m_dwModelKey;
        if (version >= kFirstVersionWithReservedFlag)
            ar << m_dwReservedFlag;
        for (WORD word : m_wPageLayout)
            ar << word;
        ar << m_wGeneratorChoice;
        ReenterInKeyOrder(m_generatorOptions);
        m_generatorOptions.Serialize(ar);
        m_pTemplates->Serialize(ar);
        m_pUserTypes->Serialize(ar);
        if (m_wModelKind == kConceptual) {
            CTransformationMCDMLD blank;
            (m_pTransformation ? m_pTransformation : &blank)->Serialize(ar);
        }
        m_pOptionsMCD->Serialize(ar);
        m_pOptionsMLDR->Serialize(ar);
        m_pOptionsMGA->Serialize(ar);
        if (version >= kFirstVersionWithDisplayOptions)
            m_pDisplayOptions->Serialize(ar);
        m_subModels.Serialize(ar);
        ar << static_cast<DWORD>(m_lLastFigureId);
        // In ascending order of ids whatever the map's history, so that a
        // model read and written again gives the same bytes.
        m_figures.StoreInKeyOrder(ar);
        SerializeObListCount16(m_objects, ar, RUNTIME_CLASS(CMessageObject));
        if (version >= kFirstVersionWithInformations)
            m_pInformations->Serialize(ar);
        if (version >= kFirstVersionWithShownSubModel) {
            // What the first view shows; the code read with the model without one.
            const CVuePartielle* shown = GetShownSubModel();
            ar << (shown ? static_cast<WORD>(shown->GetCode()) : m_wCurrentSubModelCode);
            m_textList.Serialize(ar);
        }
        if (version >= kFirstVersionWithModelDescription) {
            m_timeModified = CTime::GetCurrentTime();
            ar << m_strWorkspaceName << m_strLabel << m_strProject << m_timeCreated << m_timeModified
               << m_strVersionText << m_strAuthor << m_strAnnotation << m_strFreeText;
            if (version >= kFirstVersionWithCounters)
                ar << m_strAssociatedPath;
            if (!m_strAssociatedPath.IsEmpty())
                m_strAssociatedRelativePath = MakeRelativePath(ArchivePath(ar, CString()), m_strAssociatedPath);
            ar << m_strAssociatedRelativePath << m_wReservedWord;
            if (version >= kFirstVersionWithModelKey)
                ar << m_strDbmsName;
            if (version >= kFirstVersionWithPhysicalTarget)
                ar << m_strPhysicalTarget;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    ClearUndo();
}

void CMessageDoc::LoadModel(CArchive& ar)
{
    const WORD version = m_wFileVersion;
    m_wCurrentSubModelCode = 0;

    ar >> m_strPassword;
    m_bLocked = !m_strPassword.IsEmpty();
    ar >> m_wModelKind >> m_dwModelKey >> m_wNextTransformCode;
    if (version >= kFirstVersionWithReservedText) {
        CString reserved;
        ar >> reserved;
    }
    m_pHeader->Serialize(ar);
    if (version >= kFirstVersionWithModelKey)
        ar >> m_dwModelKey;
    if (version >= kFirstVersionWithReservedFlag)
        ar >> m_dwReservedFlag;
    for (WORD& word : m_wPageLayout)
        ar >> word;
    ar >> m_wGeneratorChoice;
    DeleteGeneratorOptions(0);
    ReadTypedMap(ar, m_generatorOptions, RUNTIME_CLASS(CExtendedAttributeItem));
    m_pTemplates->Serialize(ar);
    m_pUserTypes->Serialize(ar);
    if (m_wModelKind == kConceptual) {
        CTransformationMCDMLD blank;
        (m_pTransformation ? m_pTransformation : &blank)->Serialize(ar);
    }
    m_pOptionsMCD->Serialize(ar);
    m_pOptionsMLDR->Serialize(ar);
    m_pOptionsMGA->Serialize(ar);
    if (version >= kFirstVersionWithDisplayOptions) {
        m_pDisplayOptions->Serialize(ar);
    } else {
        m_pDisplayOptions->SetKind(m_wModelKind);
        m_pDisplayOptions->LoadFromProfile();
    }

    {
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, 2);
        for (DWORD i = 0; i < count; ++i) {
            auto* subModel = static_cast<CVuePartielle*>(ar.ReadOwnedObject(RUNTIME_CLASS(CVuePartielle)));
            if (!subModel)
                continue;
            subModel->SetDocument(this);
            m_subModels.AddTail(subModel);
        }
    }
    DWORD lastFigure = 0;
    ar >> lastFigure;
    m_lLastFigureId = static_cast<LONG>(lastFigure);
    m_figures.SetElementClass(RUNTIME_CLASS(CFigure));
    try {
        m_figures.Serialize(ar);
    } catch (...) {
        KeepEachFigureOnce(m_figures);
        throw;
    }
    KeepEachFigureOnce(m_figures);
    {
        // Empty entries and repeats of a damaged file are dropped: the
        // document holds, and later deletes, each object once.
        CObList read;
        std::unordered_set<CObject*> held;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;)
            held.insert(m_objects.GetNext(pos));
        auto take = [&] {
            ForgetObjectsByType();
            for (POSITION pos = read.GetHeadPosition(); pos;)
                if (CObject* object = read.GetNext(pos); object && held.insert(object).second) {
                    m_objects.AddTail(object);
                    m_objectIndex.insert(object);
                }
        };
        try {
            SerializeObListCount16(read, ar, RUNTIME_CLASS(CMessageObject));
        } catch (...) {
            take();
            throw;
        }
        take();
    }
    if (version >= kFirstVersionWithInformations) {
        m_pInformations->Serialize(ar);
    } else {
        m_pInformations->RemoveAll();
        for (POSITION pos = m_objects.GetHeadPosition(); pos;)
            if (CMessageObject* object = AsModelObject(m_objects.GetNext(pos));
                object && object->GetTypeCode() == CInformation::kTypeCode)
                m_pInformations->InsertId(-1, object->GetId());
    }
    m_pInformations->SetDocument(this);
    if (version >= kFirstVersionWithShownSubModel) {
        ar >> m_wCurrentSubModelCode;
        m_textList.RemoveAll();
        m_textList.Serialize(ar);
    }
    if (version >= kFirstVersionWithModelDescription) {
        ar >> m_strWorkspaceName >> m_strLabel >> m_strProject >> m_timeCreated >> m_timeModified >>
            m_strVersionText >> m_strAuthor >> m_strAnnotation >> m_strFreeText;
        CString storedAbsolute;
        if (version >= kFirstVersionWithCounters)
            ar >> storedAbsolute;
        CString storedRelative;
        ar >> storedRelative >> m_wReservedWord;
        // A file moved with the model is found through the relative form; one
        // left in place through the stored absolute path.
        const CString modelPath = ArchivePath(ar, m_strOpeningPath);
        const CString resolved = ResolveRelativePath(modelPath, storedRelative);
        m_strAssociatedRelativePath = storedRelative;
        if (!resolved.IsEmpty() && FileExists(resolved)) {
            m_strAssociatedPath = resolved;
        } else if (!storedAbsolute.IsEmpty() && FileExists(storedAbsolute)) {
            m_strAssociatedPath = storedAbsolute;
            m_strAssociatedRelativePath = MakeRelativePath(modelPath, storedAbsolute);
        } else {
            m_strAssociatedPath = resolved;
        }
        if (version >= kFirstVersionWithModelKey) {
            ar >> m_strDbmsName;
            if (m_wModelKind == kLogical)
                SelectDriver();
        }
        if (version >= kFirstVersionWithPhysicalTarget)
            ar >> m_strPhysicalTarget;
    }

    AttachRegistrations();
    if (m_wCurrentSubModelCode == 0 && !m_subModels.IsEmpty())
        m_wCurrentSubModelCode = static_cast<WORD>(static_cast<CVuePartielle*>(m_subModels.GetHead())->GetCode());
    for (CVRObject* object : GetObjects()) {
        CMessageObject* modelObject = AsModelObject(object);
        const WORD type = modelObject ? modelObject->GetTypeCode() : 0;
        if (type == CSousSchema::kTypeCode || type == CRenvoi::kTypeCode || type == kMockupTypeCode)
            modelObject->UpdateExternalLink();
    }
    if (m_wModelKind == kLogical)
        RecreateMockupObjects();
    ReapplySymbolStyles();
    if (version < kFirstVersionWithCodedTexts)
        for (POSITION pos = m_subModels.GetHeadPosition(); pos;)
            static_cast<CVuePartielle*>(m_subModels.GetNext(pos))->RecomputeFigures();

    // References that no longer resolve are dropped from the information
    // list and from the components of its top-level informations (which
    // also lose repeated ids), from the highest index down so that the
    // remaining indexes stay valid.
    for (int i = m_pInformations->GetCount() - 1; i >= 0; --i)
        if (!FindById(m_pInformations->GetIdAt(i)))
            m_pInformations->RemoveAt(i);
    for (int i = 0; i < m_pInformations->GetCount(); ++i)
        if (auto* information = DYNAMIC_DOWNCAST(CDataItem, FindById(m_pInformations->GetIdAt(i)));
            information && information->GetItemClass() == 0)
            information->DropUnresolvedComponents();
    // Information figures of older files are boxes without their own id as
    // box id: each becomes a box of its own so that it reads its options
    // and can show its components.
    if (version < kFirstVersionWithInformationFigures)
        CViewerInformation::MakeAllTopLevel(this);
    ClearUndo();
}

void CMessageDoc::AttachRegistrations()
{
    CObList& subscribed = m_pHeader->GetSubscribedRegistrations();
    subscribed.RemoveAll();
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CMessageObject* object = AsModelObject(m_objects.GetNext(pos));
        if (!object)
            continue;
        if (CProjectObject* registration = m_pHeader->FindRegistrationById(object->GetId())) {
            registration->SetObject(object);
            if (registration->IsSubscribed())
                subscribed.AddTail(registration);
        }
    }
    CDiagramState* firstView = GetFirstDiagramState(this);
    for (POSITION pos = m_subModels.GetHeadPosition(); pos;) {
        auto* subModel = static_cast<CVuePartielle*>(m_subModels.GetNext(pos));
        if (firstView)
            subModel->SetView(firstView);
        if (CProjectVue* entry = m_pHeader->FindProjectVueByName(subModel->GetName()))
            entry->SetSubModel(subModel);
    }
}

void CMessageDoc::RemoveMockupObjects()
{
    for (CVRObject* object : GetObjects())
        if (CMessageObject* modelObject = AsModelObject(object); modelObject && modelObject->GetTypeCode() == kMockupTypeCode) {
            RemoveObject(object, 99);
            delete object;
        }
}

void CMessageDoc::RecreateMockupObjects()
{
    // The file never holds these objects: their ids leave the counter it keeps
    // as it was, so that saving a model read unchanged writes the same file
    // (a later object skips the ids they took).
    const LONG lastStoredId = m_pHeader->GetLastObjectId();
    for (POSITION pos = m_pHeader->GetLinkedFiles().GetHeadPosition(); pos;) {
        const auto* record = DYNAMIC_DOWNCAST(CAbonnementModele, m_pHeader->GetLinkedFiles().GetNext(pos));
        if (record && !record->GetPath().IsEmpty())
            AddMockupObject(record->GetPath());
    }
    m_pHeader->SetLastObjectId(lastStoredId);
}

CMessageObject* CMessageDoc::AddMockupObject(const CString& path)
{
    if (CMessageObject* existing = FindObject(kMockupTypeCode, path))
        return existing;
    auto mockup = std::make_unique<CMaquetteMLR>(path);
    if (!AddObject(mockup.get()))
        return nullptr;
    return mockup.release();
}

// --- Older files -------------------------------------------------------------------------

namespace {

// One legacy list: fresh archives on the same file, the first with the count
// and 99 objects, each further one with 100.
void ReadChunkedObjectList(CMessageDoc* document, CObList& list, CArchive& ar)
{
    ar.Flush();
    CFile* file = ar.GetFile();
    auto chunk = std::make_unique<CArchive>(file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    document->AttachArchive(*chunk);
    chunk->m_strFileName = ar.m_strFileName;
    WORD count = 0;
    *chunk >> count;
    chunk->CheckCount(count, 2);
    for (DWORD read = 1; read <= count; ++read) {
        list.AddTail(chunk->ReadOwnedObject(RUNTIME_CLASS(CObject)));
        const bool boundary = read == kLegacyFirstChunk || (read > kLegacyFirstChunk && (read - kLegacyFirstChunk) % kLegacyChunk == 0);
        if (boundary && read < count) {
            chunk->Flush();
            chunk = std::make_unique<CArchive>(file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
            document->AttachArchive(*chunk);
            chunk->m_strFileName = ar.m_strFileName;
        }
    }
    chunk->Flush(); // gives back what it read ahead: the outer archive goes on from here
}

} // namespace

void CMessageDoc::LoadLegacyModel(CArchive& ar)
{
    const WORD version = m_wFileVersion;
    m_pHeader->Serialize(ar);
    WORD skippedWord = 0;
    for (int i = 0; i < 3; ++i)
        ar >> skippedWord;
    for (WORD& word : m_wPageLayout)
        ar >> word;
    ar >> m_wNextTransformCode >> m_dwModelKey;
    DWORD skippedDword = 0;
    ar >> skippedDword >> m_wModelKind;
    CString skippedText;
    ar >> skippedText >> m_wGeneratorChoice;
    if (version >= kFirstVersionWithPassword) {
        ar >> m_strPassword;
        m_bLocked = !m_strPassword.IsEmpty();
    }
    // The templates have no default content: the file's replace the document's.
    m_pTemplates->DeleteAll(TRUE);
    m_pTemplates->Serialize(ar);
    if (version >= kFirstVersionWithUserTypes)
        m_pUserTypes->Serialize(ar);
    if (version >= kFirstVersionWithTransformation && m_wModelKind == kConceptual) {
        CTransformationMCDMLD blank;
        (m_pTransformation ? m_pTransformation : &blank)->Serialize(ar);
    }
    ReadChunkedObjectList(this, m_legacyObjects, ar);
    ReadChunkedObjectList(this, m_legacyItems, ar);
    DeleteAllSubModels(); // the file's sub-models replace the document's own
    ReadChunkedObjectList(this, m_legacySubModels, ar);
    ReadChunkedObjectList(this, m_legacyLinks, ar);
    DWORD embedded = 0;
    ar >> embedded;
    ar.CheckCount(embedded, 2);
    for (DWORD i = 0; i < embedded; ++i)
        m_embeddedItems.AddTail(ar.ReadOwnedObject(RUNTIME_CLASS(CObject)));

    // Registrations with a detail sub-model are kept aside for the figures;
    // the upgrade rebuilds the others through the registry.
    m_legacyRegistrations.DeleteAll();
    for (POSITION pos = m_pHeader->GetFirstRegistrationPosition(); pos;) {
        CProjectObject* registration = m_pHeader->GetNextRegistration(pos);
        if (!registration || registration->GetDetailSubModelCode() == 0)
            continue;
        auto* copy = new CProjectObject(m_pHeader);
        copy->SetName(registration->GetName());
        copy->SetTypeCode(registration->GetTypeCode());
        copy->SetDetailModelPath(registration->GetDetailModelPath(FALSE), FALSE);
        m_pHeader->SetDetailSubModel(copy, registration->GetDetailSubModelName(), registration->GetDetailSubModelCode(),
                                     registration->GetDetailModelPath(TRUE));
        copy->SetOwnedItem(registration->GetOwnedItem());
        copy->SetMark(registration->GetMark());
        m_pHeader->SetReferenceObject(copy, registration->GetReferenceObjectName(),
                                      registration->GetReferenceModelPath(FALSE));
        m_legacyRegistrations.AddTail(copy);
    }
    m_pHeader->DeleteProjectVues();
    m_pHeader->DeleteRegistrations();
    m_bLegacyModel = TRUE;
}

void CMessageDoc::UpgradeLegacyModel()
{
    if (!m_bLegacyModel)
        return;
    CWaitCursor wait;
    // The view gave the empty document a first sub-model; the file brings its own.
    if (CVuePartielle* created = GetFirstSubModel())
        DeleteObject(created, 99);
    StatusProgressBegin(GetDLLText(kMsgConverting), m_legacyLinks.GetCount() + 3 * m_legacyObjects.GetCount() +
                                                        2 * m_legacyItems.GetCount() + m_legacySubModels.GetCount());
    AddLegacySubModels();
    ConvertLegacyObjects();
    CViewerInformation::MakeAllTopLevel(this);
    m_legacyRegistrations.DeleteAll();
    StatusProgressEnd();
    if (CDiagramState* state = GetFirstDiagramState(this))
        state->RebuildAllSubModels();
    m_bLegacyModel = FALSE;
    m_wFileVersion = kCurrentFileVersion;
}

void CMessageDoc::AddLegacySubModels()
{
    while (!m_legacySubModels.IsEmpty()) {
        // What a damaged file put in the list and is no sub-model goes.
        CObject* entry = m_legacySubModels.RemoveHead();
        if (auto* subModel = DYNAMIC_DOWNCAST(CVuePartielle, entry))
            AddSubModel(subModel);
        else
            delete entry;
        StatusProgressStep();
    }
    if (m_wCurrentSubModelCode == 0 && !m_subModels.IsEmpty())
        m_wCurrentSubModelCode = static_cast<WORD>(static_cast<CVuePartielle*>(m_subModels.GetHead())->GetCode());
}

void CMessageDoc::ConvertLegacyObjects()
{
    // Extra occurrences ("NAME:2") of an object drawn in another sub-model
    // only place figures for that object.
    std::vector<CMessageObject*> occurrences;
    std::vector<CObject*> listA;
    while (!m_legacyObjects.IsEmpty()) {
        CObject* entry = m_legacyObjects.RemoveHead();
        StatusProgressStep();
        CMessageObject* object = AsModelObject(entry);
        if (object && EndsWithColonNumber(object->GetName())) {
            occurrences.push_back(object);
            continue;
        }
        listA.push_back(entry);
        if (object && !AddObject(object)) {
            listA.pop_back();
            delete object; // its id belongs to another object of the file
        }
    }
    std::vector<CObject*> listB;
    while (!m_legacyItems.IsEmpty()) {
        CObject* entry = m_legacyItems.RemoveHead();
        StatusProgressStep();
        CMessageObject* object = AsModelObject(entry);
        if (object && !AddObject(object)) {
            delete object;
            continue;
        }
        listB.push_back(entry);
    }

    ResolveLegacyLinks();
    if (m_wModelKind == kLogical)
        ConvertLegacyKeys();
    // The orphans found now leave list B as well.
    std::vector<CVRObject*> before = GetObjects();
    DropOrphanObjects();
    auto gone = [&](CObject* entry) {
        CMessageObject* object = AsModelObject(entry);
        return object && !ContainsObject(object);
    };
    listA.erase(std::remove_if(listA.begin(), listA.end(), gone), listA.end());
    listB.erase(std::remove_if(listB.begin(), listB.end(), gone), listB.end());

    auto place = [&](CObject* entry, CVRObject* target) {
        if (auto* object = DYNAMIC_DOWNCAST(CVRObject, entry))
            object->PlaceFigures(target, &m_legacyRegistrations);
    };
    for (CObject* entry : listA) {
        CMessageObject* object = AsModelObject(entry);
        if (!object || !object->IsLink())
            place(entry, DYNAMIC_DOWNCAST(CVRObject, entry));
    }
    for (CMessageObject* occurrence : occurrences) {
        CString name = occurrence->GetName();
        name = name.Left(name.ReverseFind(':'));
        if (CMessageObject* original = FindObject(occurrence->GetTypeCode(), name))
            occurrence->PlaceFigures(original, &m_legacyRegistrations);
        delete occurrence;
    }
    for (CObject* entry : listB) {
        CMessageObject* object = AsModelObject(entry);
        if (!object || object->GetTypeCode() == CInformation::kTypeCode)
            place(entry, DYNAMIC_DOWNCAST(CVRObject, entry));
    }
    for (CObject* entry : listA) {
        CMessageObject* object = AsModelObject(entry);
        if (object && object->IsLink())
            place(entry, object);
    }
    // Plain figures that did not join a sub-model have no owner left.
    for (CObject* entry : listA)
        if (!AsModelObject(entry)) {
            auto* figure = DYNAMIC_DOWNCAST(CFigure, entry);
            if (!figure || FindFigureById(figure->GetId()) != figure)
                delete entry;
        }
    for (CObject* entry : listB)
        if (!AsModelObject(entry)) {
            auto* figure = DYNAMIC_DOWNCAST(CFigure, entry);
            if (!figure || FindFigureById(figure->GetId()) != figure)
                delete entry;
        }
}

void CMessageDoc::ResolveLegacyLinks()
{
    for (POSITION pos = m_legacyLinks.GetHeadPosition(); pos;) {
        const auto* record = DYNAMIC_DOWNCAST(CTempLink, m_legacyLinks.GetNext(pos));
        if (!record)
            continue;
        CMessageObject* first = FindObject(static_cast<WORD>(record->GetFirstType()), record->GetFirstName());
        CMessageObject* second = FindObject(static_cast<WORD>(record->GetSecondType()), record->GetSecondName());
        if (!first || !second)
            continue;
        // A side of -1 means that end is not told.
        if (record->GetFirstSide() != -1)
            first->AttachLinkedObject(record->GetLinkKind(), second, record->GetFirstSide(), 1, record->GetText());
        if (record->GetSecondSide() != -1)
            second->AttachLinkedObject(record->GetLinkKind(), first, record->GetSecondSide(), 2, record->GetText());
    }
    DeleteLegacyLinks();
}

void CMessageDoc::DeleteLegacyLinks() { m_legacyLinks.DeleteAll(); }

void CMessageDoc::DeleteLegacyLists()
{
    for (OwningObList* list : {&m_legacyRegistrations, &m_legacyLinks, &m_legacySubModels, &m_legacyItems,
                               &m_legacyObjects, &m_embeddedItems})
        list->DeleteAll();
}

void CMessageDoc::DropOrphanObjects()
{
    for (CVRObject* entry : GetObjects()) {
        CMessageObject* object = AsModelObject(entry);
        if (!object || !ContainsObject(object))
            continue;
        if (object->IsLink()) {
            auto* link = DYNAMIC_DOWNCAST(CMessageLink, object);
            if (link && (!link->GetFirstEnd() || !link->GetSecondEnd()))
                DeleteObject(object, 1);
        } else if (object->IsOwnedItem() && object->GetTypeCode() != CInformation::kTypeCode && !object->GetOwner()) {
            DeleteObject(object, 1);
        }
    }
}

void CMessageDoc::ConvertLegacyKeys()
{
    // Each primary key's stored names ("%05d" type code, then a name) become its
    // members: an attribute directly, a foreign key through its own names.
    const auto attributeOf = [](CTable* table, const CString& name) {
        CAttribut* attribute = table->FindAttribute(name, FALSE);
        return attribute ? attribute : table->FindAttribute(name, TRUE);
    };
    CObList primaryKeys;
    CollectObjectsOfType(CClePrimaire::kTypeCode, &primaryKeys);
    for (POSITION pos = primaryKeys.GetHeadPosition(); pos;) {
        auto* key = DYNAMIC_DOWNCAST(CClePrimaire, primaryKeys.GetNext(pos));
        CTable* table = key ? key->GetTable() : nullptr;
        if (!table)
            continue;
        const auto addMember = [&](const CString& name) {
            CAttribut* attribute = attributeOf(table, name);
            if (attribute && key->FindAttribute(attribute->GetId()) < 0 && key->InsertAttribute(-1, attribute) >= 0)
                attribute->SetPrimaryKey(key);
        };
        const CStringList& entries = key->GetLegacyReferences();
        for (POSITION at = entries.GetHeadPosition(); at;) {
            const CString& entry = entries.GetNext(at);
            if (entry.GetLength() < 5)
                continue;
            const CString name = entry.Mid(5);
            if (atoi(static_cast<LPCTSTR>(entry.Left(5))) == CAttribut::kTypeCode) {
                addMember(name);
            } else if (auto* legacy = DYNAMIC_DOWNCAST(CCleEtrangere, FindObject(CCleEtrangere::kTypeCode, name))) {
                const CStringList& names = legacy->GetAttributeNames();
                for (POSITION n = names.GetHeadPosition(); n;)
                    addMember(names.GetNext(n));
            }
        }
    }

    CObList legacyKeys;
    CollectObjectsOfType(CCleEtrangere::kTypeCode, &legacyKeys);
    for (POSITION pos = legacyKeys.GetHeadPosition(); pos;) {
        auto* legacy = DYNAMIC_DOWNCAST(CCleEtrangere, legacyKeys.GetNext(pos));
        if (!legacy)
            continue;
        auto* table = DYNAMIC_DOWNCAST(CTable, FindObject(CTable::kTypeCode, legacy->GetTableName()));
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, FindObject(CPatteCle::kTypeCode, legacy->GetLinkName()));
        auto* key = link ? DYNAMIC_DOWNCAST(CClePrimaire, FindObject(CClePrimaire::kTypeCode, link->GetKeyObjectName()))
                         : nullptr;
        CTable* parent = key ? key->GetTable() : nullptr;
        if (!table || !link || !parent)
            continue;
        // The link joins the two tables: the referenced end is the key's table,
        // which is what every user of a referential link resolves.
        link->SetFirstEnd(table);
        table->InsertReference(-1, link, 1);
        link->SetSecondEnd(parent);
        parent->InsertReference(-1, link, 2);
        link->PrepareModify();
        link->SetMandatory(legacy->IsMandatory());
        link->SetTransformCode(legacy->GetTransformCode());
        if (!legacy->GetAlias().IsEmpty())
            link->SetAlias(legacy->GetAlias());
        if (!legacy->GetLibelle().IsEmpty())
            link->SetLibelle(legacy->GetLibelle());
        int member = 0;
        const CStringList& names = legacy->GetAttributeNames();
        for (POSITION at = names.GetHeadPosition(); at && member < key->GetAttributeCount(); ++member) {
            CAttribut* foreignKey = attributeOf(table, names.GetNext(at));
            if (foreignKey && key->GetAttribute(member))
                link->AddCouple(foreignKey, key->GetAttribute(member));
        }
        const CString oldName = link->GetName();
        const CString base = legacy->ShortName();
        CString name = base;
        for (int counter = 2; counter < 100000; ++counter) {
            CMessageObject* other = FindObject(CPatteCle::kTypeCode, name);
            if (!other || other == link)
                break;
            name.Format("%s_%d", static_cast<LPCTSTR>(base), counter);
        }
        link->SetName(name);
        RenameObject(link, oldName);
    }
    // List B forgets them with every other object that left the model.
    for (POSITION pos = legacyKeys.GetHeadPosition(); pos;)
        if (auto* legacy = DYNAMIC_DOWNCAST(CVRObject, legacyKeys.GetNext(pos)); legacy && ContainsObject(legacy))
            DeleteObject(legacy, 99);
}

// --- Saving and opening ------------------------------------------------------------------

WORD CMessageDoc::FileVersionOfFilter(int filterIndex)
{
    if (filterIndex < 2 || filterIndex > 5)
        return kCurrentFileVersion;
    const int version = atoi(static_cast<LPCTSTR>(AfxLoadString(kIdsVersionOfFilter - static_cast<UINT>(filterIndex))));
    return version > 0 ? static_cast<WORD>(version) : kCurrentFileVersion;
}

BOOL CMessageDoc::OnFileSave()
{
    const CString& path = GetPathName();
    // A name without its folder (an import's) is no file yet: the save asks
    // where, rather than write over a file of that name where the program runs.
    if (!IsFullPath(path))
        return DoSave(nullptr, TRUE);
    // A file this program holds (a reservation, a consolidation run) cannot
    // be opened for writing beside that hold; the save releases it around
    // the write.
    if (const CFileLockHost* frame = GetFileLockHost(); frame && frame->IsFileHeld(path))
        return DoSave(path, TRUE);
    CFile probe;
    if (probe.Open(path, CFile::modeReadWrite | CFile::shareDenyNone)) {
        probe.Close();
        return DoSave(path, TRUE);
    }
    return DoSave(nullptr, TRUE);
}

BEGIN_MESSAGE_MAP(CMessageDoc, CDocument)
    // Its own save commands, for the model's versions and protection.
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

void CMessageDoc::OnFileSaveAs()
{
    // The copy keeps the protection: a protected model saved elsewhere stays protected.
    if (DoSave(nullptr, TRUE)) {
        m_pHeader->RebuildProjectVueIndex();
        m_pHeader->RebuildRegistrationIndex();
    }
}

BOOL CMessageDoc::DoSave(LPCTSTR pathArg, BOOL replace)
{
    // The filter extension of the kind's document template; the kinds' own
    // extensions when no application has registered the templates (headless).
    CString extension = m_wModelKind == kLogical ? "mlr" : m_wModelKind == kProcessing ? "MGA" : "mcd";
    if (const CTypeRegistryHost* app = GetTypeRegistryHost())
        if (const CDocTemplate* docTemplate = app->GetDocTemplate(m_wModelKind)) {
            CString own;
            if (docTemplate->GetDocString(own, CDocTemplate::filterExt) && own.GetLength() > 1 && own[0] == '.')
                extension = own.Mid(1);
        }
    CString path = pathArg ? CString(pathArg) : CString();
    if (path.IsEmpty()) {
        CString filter;
        for (int index = 1; index <= 5; ++index) {
            CString label;
            label.Format(static_cast<LPCTSTR>(AfxLoadString(index == 1 ? kIdsFilterCurrent : kIdsFilterCurrent + 6 - index)),
                         static_cast<LPCTSTR>(extension));
            filter += label + "|*." + extension + "|";
        }
        filter += "|";
        CString proposed = GetPathName().IsEmpty() ? m_strBaseTitle + "." + extension : GetPathName();
        proposed = proposed.Mid(std::max(proposed.ReverseFind('/'), proposed.ReverseFind('\\')) + 1);
        const CString title = AfxLoadString(replace ? kIdsSaveAs : kIdsSaveCopyAs);
        CString folder = GetDefaultDirectory();
        // A model made from another (a logical model generated from its
        // conceptual model) is proposed beside it until it has a file.
        if (const CMessageDoc* source = m_pTransformation ? m_pTransformation->sourceDocument : nullptr;
            GetPathName().IsEmpty() && source && source != this && IsFullPath(source->GetPathName()))
            folder = GetDirectoryPart(source->GetPathName());
        CDocumentDialogHost* host = GetDocumentDialogHost();
        int filterIndex = 1;
        if (!host || !host->ChooseFileToSave(title, filter, extension, proposed, folder, path, filterIndex))
            return FALSE;
        if (CompareTextNoCase(GetFileExtension(path), extension) != 0)
            path += "." + extension;
        m_wFileVersion = FileVersionOfFilter(filterIndex);
    }

    if (!SamePathNoCase(path, GetPathName())) {
        for (CMessageDoc* other : GetOpenModelDocuments())
            if (other != this && SamePathNoCase(other->GetPathName(), path)) {
                AfxMessageBox(GetDLLText(kMsgNameUsedByOpenModel), MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
        // Nor the file of another model of the workspace.
        if (const CDocumentHeader* known = GetProjectHost().FindProjectModelHeader(path);
            known && known != m_pHeader) {
            AfxMessageBox(AfxLoadString(kIdsNameInWorkspace), MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    const BOOL saved = OnSaveDocument(path);
    m_wFileVersion = kCurrentFileVersion;
    if (!saved)
        return FALSE;
    // The ".bak" copy survives only with the backup option.
    const COptionsGenerales* options = GetOptionsGenerales();
    if (!options || !options->GetBackupFile()) {
        try {
            CFile::Remove(path + ".bak");
        } catch (const CException&) {
            // no copy to remove
        }
    }
    if (replace)
        SetPathName(path);
    return TRUE;
}

BOOL CMessageDoc::OnSaveDocument(LPCTSTR pathArg)
{
    const CString path = pathArg ? CString(pathArg) : CString();
    const CString previous = GetPathOrTitle();
    // The frame's own lock on the file is released for the write and taken
    // again afterwards, on the written file, or on the old one after a failure.
    struct FrameLock {
        CString path;
        BOOL held = FALSE;
        BOOL written = FALSE;
        ~FrameLock()
        {
            if (held && !written)
                LockFileInFrame(path);
        }
    };
    const CFileLockHost* frame = GetFileLockHost();
    FrameLock ownLock{GetPathName(), frame && !GetPathName().IsEmpty() && frame->IsFileHeld(GetPathName())};
    const BOOL targetHeld = frame && !path.IsEmpty() && frame->IsFileHeld(path);
    if (ownLock.held)
        UnlockFileInFrame(GetPathName());
    if (targetHeld)
        UnlockFileInFrame(path);
    // The workspace's check against changes by other users may refuse.
    if (!GetProjectHost().CheckBeforeSave(this, path))
        return FALSE;
    if (path.IsEmpty() || (FileExists(path) && IsFileLocked(path, FALSE))) {
        CString text;
        text.Format(static_cast<LPCTSTR>(GetDLLText(kDllFileLockedByOther)), static_cast<LPCTSTR>(path));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_bLocked) {
        AfxMessageBox(GetDLLText(kDllModelProtected), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!CanStorePasswordIn(m_wFileVersion)) {
        AfxMessageBox(AfxLoadString(kIdsProtectedOlderVersion), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // A wrong count would make the file unreadable: refuse before touching anything.
    if (m_objects.GetCount() > kMaxModelObjects) {
        AfxMessageBox(AfxLoadString(kIdsTooManyObjects), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_pHeader->IsNewModel()) {
        const CString base = GetFileBaseName(path);
        if (!base.IsEmpty()) {
            m_strWorkspaceName = base;
            GetProjectHost().SetProjectEntryName(GetPathName(), base);
        }
        m_pHeader->SetNewModel(FALSE);
    }

    // The previous file is kept as "<file>.bak". Both the copy and the new
    // model are written beside their files and take their names only once
    // the new model is whole, so a failed save leaves the model and any
    // earlier copy as they were. The copy has the model's mode, owner and
    // group: it holds the same data.
    CAtomicFile backup;
    StartBackupCopy(path, backup);

    const DWORD formerKey = m_dwModelKey;
    const CString formerName = m_strWorkspaceName;
    const bool otherName = !GetPathName().IsEmpty() && !SamePathNoCase(path, previous);
    if (otherName) {
        m_dwModelKey = TickCount();
        CString copyName;
        copyName.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsCopyOf)), static_cast<LPCTSTR>(formerName));
        m_strWorkspaceName = copyName;
        m_pHeader->SetNewModel(FALSE);
    }

    CAtomicFile file;
    CFileException fileError;
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fileError)) {
        m_dwModelKey = formerKey;
        m_strWorkspaceName = formerName;
        ReportSaveLoadException(path, fileError, TRUE);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        AttachArchive(ar);
        ar.m_strFileName = path;
        Serialize(ar);
        ar.Close();
        file.Commit();
    } catch (const CUserException&) {
        file.Abort();
        m_dwModelKey = formerKey;
        m_strWorkspaceName = formerName;
        return FALSE;
    } catch (const std::exception& error) {
        file.Abort();
        m_dwModelKey = formerKey;
        m_strWorkspaceName = formerName;
        ReportSaveLoadException(path, error, TRUE);
        return FALSE;
    }
    if (backup.IsOpen()) {
        try {
            backup.Commit();
        } catch (const CException&) {
            // the model is saved; only its copy is missing
        }
    }
    SetModifiedFlag(FALSE);
    m_bNewDocument = FALSE;

    const CString oldPath = m_strPathName;
    m_strPathName = path;
    ExchangeMailboxesAfterSaving();
    if (ownLock.held || targetHeld) {
        ownLock.written = TRUE;
        LockFileInFrame(path);
    }
    GetWorkspaceNotifier().OnModelSaved(this, oldPath);
    CFileStatus status;
    if (CFile::GetStatus(path, status))
        m_pHeader->SetFileStatus(status);
    SetTitle(CString());
    return TRUE;
}

BOOL CMessageDoc::OnOpenDocument(LPCTSTR pathArg)
{
    const CString path = pathArg ? CString(pathArg) : CString();
    m_strOpeningPath = path;
    m_bOpening = TRUE;
    {
        CFile probe;
        if (!probe.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            m_bOpening = FALSE;
            return FALSE;
        }
        const DWORD length = probe.GetLength();
        probe.Close();
        if (length == 0) {
            if (m_bInteractive)
                AfxMessageBox(AfxLoadString(kIdsEmptyFile), MB_OK | MB_ICONEXCLAMATION);
            m_bOpening = FALSE;
            return FALSE;
        }
    }
    if (!CDocument::OnOpenDocument(path)) {
        m_bOpening = FALSE;
        return FALSE;
    }
    WORD entryKind = 0;
    CString entryName;
    if (GetProjectHost().FindProjectEntry(path, entryKind, entryName) && !entryName.IsEmpty())
        m_strWorkspaceName = entryName;
    if (m_strWorkspaceName.IsEmpty())
        m_strWorkspaceName = GetFileBaseName(path);
    m_strPathName = path;
    m_bNewDocument = FALSE;
    ReadMailboxesAfterOpening();
    // A protected model stays locked (it cannot be saved) unless its password is typed now.
    if (m_bLocked && m_bInteractive)
        if (CDocumentDialogHost* host = GetDocumentDialogHost(); host && host->AskFilePassword(nullptr, path, m_strPassword))
            m_bLocked = FALSE;
    SetTitle(CString());
    m_bOpening = FALSE;
    return TRUE;
}

CString CMessageDoc::GetModelName() const
{
    if (m_strPathName.IsEmpty())
        return m_strBaseTitle;
    return m_strPathName.Mid(std::max(m_strPathName.ReverseFind('/'), m_strPathName.ReverseFind('\\')) + 1);
}

void CMessageDoc::SetTitle(const CString& title)
{
    if (!title.IsEmpty())
        m_strBaseTitle = title;
    // A model of the workspace goes by its entry's name.
    WORD entryKind = 0;
    CString entryName;
    const BOOL named = GetProjectHost().FindProjectEntry(GetPathName(), entryKind, entryName) && !entryName.IsEmpty();
    const CString name = named ? entryName : GetModelName();
    const CString kindPart = m_wModelKind == kLogical      ? CString("Modèle Logique de Données")
                             : m_wModelKind == kProcessing ? CString("Modèle de Traitements")
                                                           : CString("Modèle Conceptuel de Données");
    CString subModelPart = AfxLoadString(kIdsFirstSubModel);
    if (CVuePartielle* shown = GetSubModelById(static_cast<SHORT>(m_wCurrentSubModelCode)))
        subModelPart = shown->GetName();
    CDocument::SetTitle(name + " - " + kindPart + " : " + subModelPart);
}

void CMessageDoc::ReportSaveLoadException(LPCTSTR path, const std::exception& error, BOOL saving)
{
    CString text = AfxLoadString(saving ? kIdsSaveFailed : kIdsOpenFailed);
    if (path && *path)
        text += "\n" + CString::FromAnsi(path);
    const CString reason(error.what());
    if (!reason.IsEmpty())
        text += "\n" + reason;
    if (m_bInteractive || saving)
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
