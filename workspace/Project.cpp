#include "workspace/Project.h"

#include "diagram/FrameHost.h"
#include "document/DocumentHeader.h"
#include "document/HeaderWatch.h"
#include "document/MessageDoc.h"
#include "document/Subscriptions.h"
#include "foundation/ApplicationHost.h"
#include "foundation/FileUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/FileVersion.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"
#include "platform/vrdll/StringTable.h"
#include "document/ProjectMembership.h"
#include "foundation/MessageObject.h"
#include "records/OptionsGenerales.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CProject, CObject)

namespace {

CDocument* FindOpenDocument(const CString& path)
{
    for (CMessageDoc* model : CMessageDoc::GetOpenModels())
        if (!model->GetPathName().IsEmpty() && model->GetPathName() == path)
            return model;
    return nullptr;
}

} // namespace

CDocument* CProject::OpenOrActivateModel(const CString& path, BOOL& newlyOpened, WORD subModelCode,
                                         const CString& subModelName, BOOL activate)
{
    newlyOpened = FALSE;
    CApplicationHost* app = GetApplicationHost();
    if (!app || path.IsEmpty())
        return nullptr;
    const BOOL wasOpen = FindOpenDocument(path) != nullptr;
    CDocument* document = app->OpenFile(path, activate);
    if (!document)
        return nullptr;
    newlyOpened = !wasOpen;
    if (auto* model = DYNAMIC_DOWNCAST(CMessageDoc, document)) {
        CVuePartielle* subModel = subModelCode ? model->FindSubModelByCode(subModelCode) : nullptr;
        if (!subModel && !subModelName.IsEmpty()) {
            CString key = subModelName;
            key.MakeUpper();
            subModel = model->FindSubModelByName(key);
        }
        if (subModel)
            model->ShowSubModel(subModel);
    }
    return document;
}

CDocument* CProject::OpenModel(const CString& path, WORD subModelCode, const CString& subModelName, BOOL activate)
{
    BOOL newlyOpened = FALSE;
    return OpenOrActivateModel(path, newlyOpened, subModelCode, subModelName, activate);
}

CDocumentHeader* CProject::GetNextModelHeader(POSITION& position) const
{
    return position ? static_cast<CDocumentHeader*>(m_headers.GetNext(position)) : nullptr;
}

CDocumentHeader* CProject::FindModelHeader(const CString& path) const
{
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (header->GetPathName().CompareNoCase(path) == 0)
            return header;
    }
    return nullptr;
}

namespace {
bool g_workspaceProjectAlive = false;
}

CProject::~CProject()
{
    if (this == &GetWorkspaceProject()) {
        SetHeaderGoneHandler(nullptr);
        g_workspaceProjectAlive = false;
    }
    std::vector<CDocumentHeader*> owned;
    for (POSITION pos = m_readHeaders.GetHeadPosition(); pos;)
        owned.push_back(static_cast<CDocumentHeader*>(m_readHeaders.GetNext(pos)));
    m_readHeaders.RemoveAll();
    m_headers.RemoveAll();
    for (CDocumentHeader* header : owned)
        delete header;
}

int CProject::AddModelHeader(CDocumentHeader* header)
{
    if (!header || m_headers.Find(header))
        return 1;
    // One header per path: an open model's header takes the place of the
    // one read from its file; a header read from a file whose path is
    // listed already is not wanted.
    CDocumentHeader* listed = header->GetPathName().IsEmpty() ? nullptr : FindModelHeader(header->GetPathName());
    if (!header->GetDocument()) {
        if (listed) {
            delete header;
            return 1;
        }
        m_readHeaders.AddTail(header);
    } else if (listed && !listed->GetDocument()) {
        RemoveModelHeader(listed);
        delete listed;
    }
    m_headers.AddTail(header);
    return 1;
}

int CProject::RemoveModelHeader(CDocumentHeader* header)
{
    if (POSITION pos = m_headers.Find(header))
        m_headers.RemoveAt(pos);
    // Not deleted: whoever removes it has it back.
    if (POSITION pos = m_readHeaders.Find(header))
        m_readHeaders.RemoveAt(pos);
    return 1;
}

void CProject::AddOpenModelHeaders()
{
    for (CMessageDoc* model : CMessageDoc::GetOpenModels())
        AddModelHeader(model->GetHeader());
}

CDocumentHeader* CProject::ReadModelHeader(const CString& path)
{
    auto document = std::make_unique<CMessageDoc>();
    document->SetInteractive(FALSE);
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportFileError(path, error);
        return nullptr;
    }
    try {
        CArchive ar(&file, CArchive::load, 4096);
        document->AttachArchive(ar);
        ar.m_strFileName = path;
        CFileStatus status;
        if (CFile::GetStatus(path, status))
            document->GetHeader()->SetFileStatus(status);
        WORD version = 0;
        ar >> version;
        document->SetFileVersion(version);
        ar.SetFileVersion(version);
        if (version > kCurrentFileVersion)
            AfxThrowArchiveException(CArchiveException::badSchema, path);
        if (version >= kOldestModelVersion) {
            // What a model file keeps before its header.
            CString password;
            WORD kind = 0;
            DWORD key = 0;
            WORD nextTransformCode = 0;
            ar >> password >> kind >> key >> nextTransformCode;
            if (version >= kFirstVersionWithReservedText) {
                CString reserved;
                ar >> reserved;
            }
            document->SetModelKind(kind);
            document->SetModelKey(key);
        }
        document->GetHeader()->Serialize(ar);
        ar.Close();
    } catch (const CException& failed) {
        ReportFileReadError(path, failed);
        return nullptr;
    } catch (const std::exception&) {
        ReportFileError(path, CFileException(CFileException::invalidFile, -1, path));
        return nullptr;
    }
    CDocumentHeader* header = document->DetachHeader();
    header->SetReadModelKind(document->GetModelKind());
    return header;
}

BOOL CProject::LocateObjectInModel(const CString& path, WORD typeCode, const CString& name,
                                   CObjectLocation& location) const
{
    const BOOL any = !location.bSubscriber && !location.bReferent;
    int loaded = 0;
    CMessageDoc* document = CMessageDoc::GetOrLoadModel(path, &loaded, FALSE);
    if (!document)
        return FALSE;
    // A model read here for the lookup goes again whatever the answer.
    struct Release {
        CMessageDoc* document;
        int loaded;
        ~Release()
        {
            if (loaded) {
                document->ClearModel(FALSE);
                delete document;
            }
        }
    } release{document, loaded};

    const CProjectObject* registration = document->GetHeader()->FindRegistrationByName(typeCode, name);
    if (!registration || !registration->GetObject())
        return FALSE;
    const LONG objectId = registration->GetObjectId();
    const DWORD modelKey = document->GetModelKey();
    if (registration->IsSubscribed()) {
        if (!any && !location.bSubscriber)
            return FALSE;
        const auto* followed = registration->GetSubscriptions().IsEmpty()
                                   ? nullptr
                                   : static_cast<const CAbonnementObjet*>(registration->GetSubscriptions().GetHead());
        location.lObjectId = objectId;
        location.dwModelKey = modelKey;
        location.bSubscriber = TRUE;
        location.bReferent = FALSE;
        location.lSourceObjectId = followed ? followed->GetObjectId() : 0;
        location.dwSourceModelKey = followed && followed->GetRecord() ? followed->GetRecord()->GetModelKey() : 0;
        location.strText = registration->GetName();
        return TRUE;
    }
    const BOOL referent = registration->IsReferent() != 0;
    if (!any && !(referent && location.bReferent))
        return FALSE;
    location.lObjectId = objectId;
    location.dwModelKey = modelKey;
    location.bSubscriber = FALSE;
    location.bReferent = referent;
    location.lSourceObjectId = objectId;
    location.dwSourceModelKey = modelKey;
    location.strText = path;
    return TRUE;
}

CString CProject::GetModelDisplayName(const CString& path, BOOL withKind) const
{
    (void)withKind;
    // PENDING: CProjectDocument: the project entry's name, after its kind's extension and a blank when withKind is set.
    // PENDING: CExplorerView::FindEntryByPath: the explorer entry's name for a mock-up file, likewise prefixed.
    return path;
}

namespace {

// The mask bit of a model kind: 4 processing, 1 conceptual, 3 logical.
int CollectBitOf(WORD kind)
{
    switch (kind) {
    case 4: return CProject::kCollectProcessing;
    case 1: return CProject::kCollectConceptual;
    case 3: return CProject::kCollectLogical;
    default: return 0;
    }
}

CString ActiveModelPath()
{
    const CFrameHost* frame = GetFrameHost();
    CView* view = frame ? frame->GetCurrentModelView() : nullptr;
    CDocument* document = view ? view->GetDocument() : nullptr;
    return document ? document->GetPathName() : CString();
}

} // namespace

void CProject::CollectModelsByKind(CMapStringToOb& models, int mask, BOOL includeActive) const
{
    if (mask & kCollectMockups) {
        // PENDING: CExplorerView: every mock-up file of the explorer, under the mock-up template's file-new name.
        return;
    }
    const int kinds = mask & (kCollectProcessing | kCollectConceptual | kCollectLogical);
    const CString active = includeActive ? CString() : ActiveModelPath();
    const CApplicationHost* app = GetApplicationHost();
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const WORD kind = header->GetModelKind();
        if (kinds && !(kinds & CollectBitOf(kind)))
            continue;
        if ((mask & kCollectSavedOnly) && header->GetFullPath().IsEmpty())
            continue;
        const CString path = header->GetPathName();
        if (!active.IsEmpty() && path.CompareNoCase(active) == 0)
            continue;
        CString label;
        if (CDocTemplate* docTemplate = app ? app->GetDocTemplate(kind) : nullptr)
            docTemplate->GetDocString(label, CDocTemplate::fileNewName);
        CObject* list = nullptr;
        if (!models.Lookup(label, list)) {
            list = new CStringList(10);
            models.SetAt(label, list);
        }
        static_cast<CStringList*>(list)->AddTail(path);
    }
}

namespace {
CWorkspaceOwner* g_workspaceOwner = nullptr;
} // namespace

void SetWorkspaceOwner(CWorkspaceOwner* owner) { g_workspaceOwner = owner; }

CProject& GetWorkspaceProject()
{
    if (g_workspaceOwner)
        return g_workspaceOwner->GetOwnedProject();
    static CProject project;
    if (!g_workspaceProjectAlive) {
        // A header deleted with its model must not stay listed.
        g_workspaceProjectAlive = true;
        SetHeaderGoneHandler([](CDocumentHeader* header) { GetWorkspaceProject().RemoveModelHeader(header); });
    }
    return project;
}

CString GetWorkspacePath() { return g_workspaceOwner ? g_workspaceOwner->GetOpenWorkspacePath() : CString(); }

// --- Reference objects ---------------------------------------------------------------------------

namespace {

BOOL IsReferable(const CMessageObject* object) { return object && !object->IsLink(); }

} // namespace

BOOL CProject::HasReferenceObject(const CMessageObject* object) const
{
    CString path;
    CString name;
    return GetReferenceObject(object, path, name);
}

int CProject::GetReferenceObject(const CMessageObject* object, CString& referencePath, CString& referenceName) const
{
    referencePath.Empty();
    referenceName.Empty();
    if (!IsReferable(object))
        return 0;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const CProjectObject* registration = header->FindRegistrationByName(object->GetTypeCode(), object->GetName());
        if (registration && !registration->GetReferenceObjectName().IsEmpty()) {
            referencePath = registration->GetReferenceModelPath(TRUE);
            referenceName = registration->GetReferenceObjectName();
            return 1;
        }
    }
    return 0;
}

BOOL CProject::SetReferenceObject(const CMessageObject* object, const CString& referencePath,
                                  const CString& referenceName)
{
    if (!IsReferable(object))
        return FALSE;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (CProjectObject* registration = header->FindRegistrationByName(object->GetTypeCode(), object->GetName()))
            header->SetReferenceObject(registration, referenceName, referencePath);
    }
    return TRUE;
}

CMessageObject* CProject::FindReferencedObject(WORD typeCode, const CString& name, const CString& path) const
{
    if (!path.IsEmpty()) {
        const CDocumentHeader* header = FindModelHeader(path);
        CMessageDoc* document = header ? header->GetDocument() : nullptr;
        if (!document)
            document = DYNAMIC_DOWNCAST(CMessageDoc, FindOpenDocument(path));
        return document ? document->FindObject(typeCode, name) : nullptr;
    }
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (CMessageDoc* document = header->GetDocument())
            if (CMessageObject* found = document->FindObject(typeCode, name))
                return found;
    }
    return nullptr;
}

// --- Names across the models ---------------------------------------------------------------------

void CProject::CollectObjectNames(WORD typeCode, CMapStringToOb& names, int models, const CString& excluded) const
{
    const CString active = ActiveModelPath();
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const CString path = header->GetPathName();
        const BOOL isActive = !active.IsEmpty() && path.CompareNoCase(active) == 0;
        if (models == kActiveModel && !isActive)
            continue;
        if (models == kUnloadedModels && header->GetDocument())
            continue;
        for (POSITION r = header->GetFirstRegistrationPosition(); r;) {
            const CProjectObject* registration = header->GetNextRegistration(r);
            if (!registration || registration->GetTypeCode() != typeCode)
                continue;
            const CString& name = registration->GetName();
            if (isActive && !excluded.IsEmpty() && name == excluded)
                continue;
            CObject* list = nullptr;
            if (!names.Lookup(name, list)) {
                list = new CStringList(10);
                names.SetAt(name, list);
            }
            static_cast<CStringList*>(list)->AddTail(path);
        }
    }
}

namespace {

// "owner.item" as "item.owner"; a name without "." stays.
CString SwapQualified(const CString& name)
{
    const int point = name.Find('.');
    return point < 0 ? name : name.Mid(point + 1) + "." + name.Left(point);
}

BOOL Inverted(int modelKind)
{
    const COptionsGenerales* options = GetOptionsGenerales();
    return options && options->GetInvertedNames(modelKind);
}

} // namespace

CString CProject::FormatObjectName(WORD typeCode, const CString& name) const
{
    switch (typeCode) {
    case 4:
        return Inverted(CMessageDoc::kConceptual) ? SwapQualified(name) : name;
    case 6:
    case 7:
    case 10:
        return Inverted(CMessageDoc::kLogical) ? SwapQualified(name) : name;
    case 66: {
        const int point = name.Find('.');
        if (point < 0)
            return name;
        // PENDING: CDicoView: the item alone while the dictionary pane hides the activities' owners.
        const CString separator = AfxLoadString(1019);
        const CString owner = name.Left(point);
        const CString item = name.Mid(point + 1);
        return Inverted(CMessageDoc::kProcessing) ? item + separator + owner : owner + separator + item;
    }
    case 67:
    case 72: {
        const int at = name.Find(" : ");
        if (at < 0)
            return name;
        const CString model = name.Left(at);
        if (model.IsEmpty())
            return name;
        const CString shown = FindModelHeader(model) ? GetModelDisplayName(model, TRUE) : model;
        return name.Mid(at + 3) + " (" + shown + ")";
    }
    case 73:
        // PENDING: CExplorerView::FindEntryByPath: the explorer's name for the mock-up file.
        return name;
    default:
        return name;
    }
}
