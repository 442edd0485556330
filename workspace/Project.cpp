// The project file, as CProject::Serialize reads it (encodings of
// platform/core/Archive.cpp; empty: no entry):
//   CString  "VR_PROJ" (anything else: not a project)
//   WORD     format version (1), CString project name
//   count, then per model: CString key (its path relative to the project
//            file, upper-cased), object CProjectDocument (CString name,
//            CString path, relative when another tool wrote it; WORD model kind)
#include "workspace/Project.h"

#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/HeaderWatch.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "document/TypeRegistryHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "diagram/viewers/ViewerMessage.h"
#include "document/ModelAccess.h"
#include "foundation/DataObject.h"
#include "foundation/DetailSubModelHost.h"
#include "objects/mockup/MockupState.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/conceptual/UniteActive.h"
#include "objects/relational/Attribut.h"
#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/FileVersion.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/core/PointerSet.h"
#include "platform/core/Prefetch.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "workspace/ItemDico.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

// Both classes can be created by name from an archive. CProject::Serialize depends on this for its
// entries, which it writes and reads as objects, while Load and Save call the project's own
// Serialize directly, so that no object record stands around the project's contents.
IMPLEMENT_SERIAL(CProject, CObject, 0)
IMPLEMENT_SERIAL(CProjectDocument, CObject, 0)

namespace {

constexpr UINT kIdsShowButton = 1111; // "&Afficher"

// The explorer, when `project` is the one it owns.
CWorkspaceOwner* OwnerOf(const CProject* project)
{
    // The addresses are compared, so a project read apart from the explorer's own gets null here.
    // Callers use that to leave the explorer's tree alone: work on such a project changes its own
    // lists and nothing on the screen.
    CWorkspaceOwner* owner = GetWorkspaceOwner();
    return owner && &owner->GetOwnedProject() == project ? owner : nullptr;
}

// The first string of every project file. Serialize writes it and refuses a file that starts
// otherwise, and Load compares it once more to choose its result, so a changed text would make the
// existing project files unreadable.
const char kProjectSignature[] = "VR_PROJ";
// Written by each save. Reading keeps the number found in m_wFormatVersion without comparing it,
// so a change of the layout also needs a test of that number in CProject::Serialize.
constexpr WORD kProjectFormatVersion = 1;
// Type codes of the objects the project treats apart.
constexpr WORD kAttributeType = CAttribut::kTypeCode;
constexpr WORD kDomainType = CDomaineObject::kTypeCode;
constexpr WORD kActivityType = CActivite::kTypeCode;
constexpr WORD kMockupType = CMessageDoc::kMockupTypeCode;
// Model files older than this are converted by the application before use.
constexpr WORD kOldestReadableModelVersion = 30;
constexpr int kHeaderReadBuffer = 64 * 1024; // see ReadModelHeader

// The project asks its questions through the base library's texts.
constexpr UINT kDllProjectHeld = 38156;     // "Le projet %s est utilisé par un autre utilisateur..."
constexpr UINT kDllFileHeldRetry = 10066;   // "Le fichier %s est utilisé par un autre utilisateur..."
constexpr UINT kDllOfferStates = 38201;     // "L'objet %s a des états..."

// Null without an application host or when the host has no template for the kind. Callers test for
// it and go on with an empty extension or label.
CDocTemplate* TemplateOfKind(WORD kind)
{
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    return app ? app->GetDocTemplate(kind) : nullptr;
}

// The open model views' documents, in the frame's order; without a frame the open models.
std::vector<CMessageDoc*> OpenModels() { return GetOpenModelDocuments(); }

// An open model that was never saved has an empty path and is passed over, so an empty `path`
// finds nothing. The comparison is the string's own equality, where FindModelView below ignores
// case.
CDocument* FindOpenDocument(const CString& path)
{
    for (CMessageDoc* model : CMessageDoc::GetOpenModels())
        if (!model->GetPathName().IsEmpty() && model->GetPathName() == path)
            return model;
    return nullptr;
}

// The view of the frame that shows a document of that path (its title when it has none).
CView* FindModelView(const CString& path)
{
    // Views whose document is not a model are passed over. Since the comparison uses the path or
    // else the title, an unsaved model can be found here by its title, which FindOpenDocument does
    // not do.
    const CModelViewsHost* frame = GetModelViewsHost();
    if (!frame)
        return nullptr;
    for (POSITION pos = frame->GetFirstModelViewPosition(); pos;) {
        CView* view = frame->GetNextModelView(pos);
        auto* model = view ? DYNAMIC_DOWNCAST(CMessageDoc, view->GetDocument()) : nullptr;
        if (model && model->GetPathOrTitle().CompareNoCase(path) == 0)
            return view;
    }
    return nullptr;
}

// Empty both without a current view and when the current model was never saved. Callers take the
// empty text for "no active model" and must test it before comparing, or each header without a
// path would seem active.
CString ActiveModelPath()
{
    const CCurrentModelHost* frame = GetCurrentModelHost();
    CView* view = frame ? frame->GetCurrentModelView() : nullptr;
    CDocument* document = view ? view->GetDocument() : nullptr;
    return document ? document->GetPathName() : CString();
}

// False when no model is current. The test on `current` also keeps a closed model's header, whose
// document is null, from matching a null current document.
BOOL IsActiveHeader(const CDocumentHeader* header)
{
    const CCurrentModelHost* frame = GetCurrentModelHost();
    const CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr;
    return current && header->GetDocument() == current;
}

// The owner of "owner.item"; empty for a name without ".".
CString OwnerOf(const CString& name)
{
    // The split is at the first point: "Sales.Check.Late" gives "Sales". A name that starts with a
    // point gives the empty text, so callers treat it like a name without owner.
    const int point = name.Find('.');
    return point < 0 ? CString() : name.Left(point);
}

// Null counts as a link, so that callers refuse both with one test before they read the type code
// or the name.
BOOL IsLinkOrNull(const CMessageObject* object) { return !object || object->IsLink(); }

// One line of the parallel sub-model lists.
void AppendSubModel(const CDocumentHeader* header, const CProjectVue* entry, CStringArray& paths, CWordArray& codes,
                    CStringArray& names, CStringArray& titles)
{
    // The four arrays grow together: index i must name the same sub-model in each, so nothing may
    // be added to one alone. Mind the order of the arguments, since CollectSubModelsShowing takes
    // titles before names and the compiler cannot tell two string arrays apart.
    paths.Add(header->GetPathName());
    names.Add(entry->GetName());
    titles.Add(entry->GetSecondText());
    codes.Add(entry->GetCode());
}

// Inserts at the place that keeps `names` ascending ignoring case, after equal names.
int SortedPosition(const CStringArray& names, const CString& name)
{
    // With "Achat" and "Vente" listed, "achat" compares equal to the first and lands at 1, "Stock"
    // also at 1, and "Zone" at 2, the end. The array must already be in this order, because the
    // walk stops at the first greater name.
    int at = 0;
    while (at < names.GetSize() && CompareTextNoCase(names[at], name) <= 0)
        ++at;
    return at;
}

} // namespace

// --- Entries -------------------------------------------------------------------------------------

CProjectDocument::CProjectDocument(CProject* project, CMessageDoc* document) : m_pProject(project)
{
    // Without a document only the project is set, the state in which an entry waits for Serialize
    // to fill it. For a saved model the name starts as the whole path, until
    // MakeUniqueDocumentName gives it a short one; an unsaved model takes its title.
    if (!document)
        return;
    m_strPath = document->GetPathName();
    m_strName = m_strPath.IsEmpty() ? document->GetTitle() : m_strPath;
    m_wKind = document->GetModelKind();
    m_pHeader = document->GetHeader();
}

// The order of the three fields is the file's layout and must stay the same both ways. Neither the
// project nor the header is archived: CProject::Serialize sets the project after reading, and the
// header is linked later, once the model's header is listed.
void CProjectDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_strPath << m_wKind;
    else
        ar >> m_strName >> m_strPath >> m_wKind;
}

// A template's ".abc" becomes "ABC", the form that GetModelDisplayName puts before a name. Without
// a template for the kind the result is empty.
CString CProjectDocument::GetKindExtension() const
{
    CString extension;
    if (const CDocTemplate* docTemplate = TemplateOfKind(m_wKind))
        docTemplate->GetDocString(extension, CDocTemplate::filterExt);
    extension.TrimLeft('.');
    extension.MakeUpper();
    return extension;
}

// Having a header is not enough: the header of a closed model, read from its file, has no document
// behind it.
BOOL CProjectDocument::IsModelOpen() const { return m_pHeader && m_pHeader->GetDocument(); }

namespace {
// Set once GetWorkspaceProject has installed the handler for deleted headers, and cleared by the
// destructor of the project that handler serves, so that the handler is installed once per life of
// that project.
bool g_workspaceProjectAlive = false;
}

CProject::CProject()
{
    // The type codes that IsSubscribableType accepts from the start.
    m_subscribableTypes.Add(1);
    m_subscribableTypes.Add(5);
}

CProject::~CProject()
{
    // The handler for deleted headers goes before any header does. It calls RemoveModelHeader on
    // the workspace project, which here is the very object being destroyed, so a header deleted
    // below must no longer reach it.
    UnlockFile();
    if (this == &GetWorkspaceProject()) {
        SetHeaderGoneHandler(nullptr);
        g_workspaceProjectAlive = false;
    }
    // The project deletes just the headers it read from files, which m_readHeaders lists; the
    // header of an open model belongs to its document. They are copied out and the lists emptied
    // first, so that no list still names a header while it is being deleted.
    std::vector<CDocumentHeader*> owned;
    for (POSITION pos = m_readHeaders.GetHeadPosition(); pos;)
        owned.push_back(static_cast<CDocumentHeader*>(m_readHeaders.GetNext(pos)));
    m_readHeaders.RemoveAll();
    m_headers.RemoveAll();
    m_headerIndex.clear();
    m_pendingRegistrations.RemoveAll();
    for (CDocumentHeader* header : owned)
        delete header;
    DeleteEntries();
}

// The entries leave the map before the first is deleted, so that the map never holds a dead
// pointer. The headers they point at are not touched, since an entry does not own its header.
void CProject::DeleteEntries()
{
    std::vector<CProjectDocument*> entries;
    for (POSITION pos = GetStartPosition(); pos;)
        entries.push_back(GetNextDocument(pos));
    m_entries.RemoveAll();
    for (CProjectDocument* entry : entries)
        delete entry;
}

// Takes over the file, lock and entries of `other`, which is left without entries or lock and can
// be destroyed at once. The headers this project lists already are kept and linked to the new
// entries, so that models need not be read twice. Replacing a project with itself does nothing, as
// its entries would otherwise be deleted first.
void CProject::ReplaceWith(CProject& other)
{
    if (&other == this)
        return;
    DeleteEntries();
    UnlockFile();
    // The lock moves rather than being taken again, so the file is not free in between. `other`
    // must forget it, or its destructor would release the lock this project now relies on.
    m_pLockFile = other.m_pLockFile;
    other.m_pLockFile = nullptr;
    // The path has to be in place before AddDocument runs below, because MakeEntryKey makes each
    // key relative to it.
    m_strPath = other.m_strPath;
    m_strName = other.m_strName;
    m_wFormatVersion = other.m_wFormatVersion;
    m_strSignatureRead = other.m_strSignatureRead;
    std::vector<CProjectDocument*> taken;
    for (POSITION pos = other.GetStartPosition(); pos;)
        taken.push_back(other.GetNextDocument(pos));
    other.m_entries.RemoveAll();
    const BOOL wasLoading = m_bLoadingHeaders;
    // While this is set, ReadModelHeader leaves the registrations that name a detail sub-model
    // waiting. Their names can come from a model further down the list, so they are brought up to
    // date once, after the loop. The former value is restored because the caller may itself be in
    // the middle of a load.
    m_bLoadingHeaders = TRUE;
    for (CProjectDocument* document : taken) {
        // An entry's header pointer from the other project means nothing here, so it is dropped
        // and looked up again in this project's list. An entry whose path is filed already is
        // refused and deleted, as nobody else owns it by now.
        document->SetHeader(nullptr);
        if (!AddDocument(document)) {
            delete document;
            continue;
        }
        if (CDocumentHeader* header = FindModelHeader(document->GetPathName())) {
            document->SetHeader(header);
        } else if (CDocumentHeader* read = ReadModelHeader(document->GetPathName())) {
            AddModelHeader(read);
            // The header is looked up again rather than taken from `read`, because AddModelHeader
            // deletes a header whose path is listed already. When the file cannot be read, the
            // entry stays in the project without a header.
            document->SetHeader(FindModelHeader(document->GetPathName()));
        }
    }
    m_bLoadingHeaders = wasLoading;
    RefreshPendingRegistrations();
}

// The position moves on before the entry is returned and becomes null after the last one, which
// ends the callers' loops. A null position gives null.
CProjectDocument* CProject::GetNextDocument(POSITION& position) const
{
    if (!position)
        return nullptr;
    CString key;
    CObject* entry = nullptr;
    m_entries.GetNextAssoc(position, key, entry);
    return static_cast<CProjectDocument*>(entry);
}

// With the project file C:\work\shop.prj, the model C:\work\sub\stock.abc gets the key
// SUB\STOCK.ABC; without a project path the whole path is used. The key follows m_strPath, so an
// entry filed before that path changes is no longer found under the key made after it.
CString CProject::MakeEntryKey(const CString& path) const
{
    CString key = m_strPath.IsEmpty() ? path : MakeRelativePath(m_strPath, path);
    key.MakeUpper();
    return key;
}

// An empty path is never found, so unsaved models do not count as listed, however many there are.
CProjectDocument* CProject::FindDocument(const CString& path) const
{
    if (path.IsEmpty())
        return nullptr;
    CObject* entry = nullptr;
    return m_entries.Lookup(MakeEntryKey(path), entry) ? static_cast<CProjectDocument*>(entry) : nullptr;
}

// On 1 the map owns the entry. On 0 the entry is left as it was and still belongs to the caller,
// who has to delete it; AddModel, ReplaceWith and MergeIntoCurrentProject each do so.
int CProject::AddDocument(CProjectDocument* entry)
{
    if (!entry || FindDocument(entry->GetPathName()))
        return 0;
    entry->SetProject(this);
    m_entries.SetAt(MakeEntryKey(entry->GetPathName()), entry);
    return 1;
}

// The entry is taken out and not deleted: the caller has it back and may file it elsewhere, which
// is how MergeIntoCurrentProject moves entries from one project to another.
void CProject::RemoveDocument(CProjectDocument* entry)
{
    if (!entry)
        return;
    // Under the key it was filed by, whatever the path became since.
    CString key;
    CObject* listed = nullptr;
    for (POSITION pos = m_entries.GetStartPosition(); pos;) {
        m_entries.GetNextAssoc(pos, key, listed);
        if (listed == entry) {
            // The walk ends with the removal, as the position may not outlive a change to the map.
            m_entries.RemoveKey(key);
            return;
        }
    }
}

// Null when there is no document or its path is listed already; otherwise the project owns the
// entry returned. The new entry points at the document's header, but the header itself is not
// listed here: that takes AddModelHeader.
CProjectDocument* CProject::AddModel(CMessageDoc* document)
{
    if (!document || FindDocument(document->GetPathName()))
        return nullptr;
    auto* entry = new CProjectDocument(this, document);
    if (!AddDocument(entry)) {
        delete entry;
        return nullptr;
    }
    return entry;
}

BOOL CProject::IsModelInProject(const CDocument* document) const
{
    return document && !document->GetPathName().IsEmpty() && FindDocument(document->GetPathName()) != nullptr;
}

// With `except`, only entries of the same kind are compared and `except` itself is left out, so a
// conceptual and a logical model may share a name. Without it, the first entry of any kind with
// the name is returned.
CProjectDocument* CProject::FindDocumentByName(const CString& name, const CProjectDocument* except) const
{
    for (POSITION pos = GetStartPosition(); pos;) {
        CProjectDocument* entry = GetNextDocument(pos);
        if (entry == except)
            continue;
        if ((!except || entry->GetKind() == except->GetKind()) && CompareTextNoCase(entry->GetName(), name) == 0)
            return entry;
    }
    return nullptr;
}

// If "Stock" is taken by another entry of the kind, "Stock_2" is tried, then "Stock_3", until one
// is free. The entry itself is excepted from the search, so it can keep the name it has. Blanks
// around the file's base name are trimmed before the comparison.
void CProject::MakeUniqueDocumentName(CProjectDocument* entry, const CString& path) const
{
    if (!entry)
        return;
    CString base = GetFileBaseName(path);
    base.TrimLeft();
    base.TrimRight();
    CString name = base;
    for (int suffix = 2; FindDocumentByName(name, entry); ++suffix)
        name.Format("%s_%d", static_cast<LPCTSTR>(base), suffix);
    entry->SetName(name);
}

int CProject::RemoveAllDocuments(BOOL removeClosedModels)
{
    // Out of the map first: a header's deletion is heard by whoever walks the entries.
    std::vector<CProjectDocument*> entries;
    for (POSITION pos = GetStartPosition(); pos;)
        entries.push_back(GetNextDocument(pos));
    m_entries.RemoveAll();
    for (CProjectDocument* entry : entries) {
        // Only the header of a closed model can go with its entry; the header of an open one
        // belongs to its document. RemoveModelHeader first takes it out of the project's lists,
        // then the explorer drops its tree entries while the header can still be read, and the
        // deletion comes last.
        CDocumentHeader* header = entry->GetHeader();
        if (removeClosedModels && header && !header->GetDocument() && ContainsModelHeader(header)) {
            RemoveModelHeader(header);
            if (CWorkspaceOwner* owner = OwnerOf(this))
                owner->RemoveModelEntries(header);
            delete header;
        }
        delete entry;
    }
    // The explorer keeps the mock-up entries itself, so they are cleared through it, and only when
    // this is its own project.
    if (CWorkspaceOwner* owner = OwnerOf(this))
        owner->ClearMockupEntries(removeClosedModels);
    return 1;
}

// --- The project file ----------------------------------------------------------------------------

WORD CProject::Load(BOOL report)
{
    // The old entries go before the file is opened, so the project is empty after any failed
    // opening. The file is opened so that others may read it but not write to it while it is read.
    DeleteEntries();
    CFile file;
    CFileException error;
    if (!file.Open(m_strPath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // A missing file and one in use are left to the caller to explain, without a message here.
        // Other causes are shown, but only when `report` asks for it.
        switch (error.m_cause) {
        case CFileException::fileNotFound: return kMissing;
        case CFileException::accessDenied:
        case CFileException::sharingViolation: return kInUse;
        default:
            if (report)
                ReportFileError(m_strPath, error);
            return kOpenFailed;
        }
    }
    // An empty file is told apart before an archive is made on it: it has no signature to read and
    // would otherwise pass for a file of another kind.
    if (file.GetLength() == 0)
        return kEmpty;
    // Serialize throws the user exception for a wrong signature, so it is caught before the
    // general CException, which would swallow it. Any other failure counts as damage further on in
    // the file.
    try {
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_strFileName = m_strPath;
        Serialize(ar);
        ar.Close();
    } catch (const CUserException&) {
        return kNotAProject;
    } catch (const CException&) {
        // What was read before the damage stays.
    } catch (const std::exception&) {
    }
    // The signature is read before everything else, so a file damaged after it still gives
    // kLoaded, with the entries read up to the damage. Of ten entries with the fourth unreadable,
    // three remain.
    return m_strSignatureRead == kProjectSignature ? kLoaded : kNotAProject;
}

// The order of the writes is the file format, and the reading half must follow it step by step.
// Model headers are not part of it: only the entries are stored, and whoever loads a project has
// to read the headers from the model files.
void CProject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << CString(kProjectSignature) << kProjectFormatVersion << m_strName;
        ar.WriteCount(static_cast<DWORD>(m_entries.GetCount()));
        for (POSITION pos = GetStartPosition(); pos;) {
            CProjectDocument* entry = GetNextDocument(pos);
            // The key is worked out anew from the entry's present path, so the file is right for
            // the paths and the project's place at the time of saving, whatever key the map filed
            // the entry by.
            ar << MakeEntryKey(entry->GetPathName());
            ar.WriteObject(entry);
        }
        return;
    }
    m_strSignatureRead.Empty();
    ar >> m_strSignatureRead;
    // Checked before anything else is read, as the rest of a foreign file would be nonsense. Load
    // turns this exception into kNotAProject.
    if (m_strSignatureRead != kProjectSignature)
        AfxThrowUserException();
    ar >> m_wFormatVersion >> m_strName;
    // The owner is asked for directly and not through OwnerOf, so each project that is read gets
    // its group in the explorer, also one read into a separate object to be merged later.
    if (CWorkspaceOwner* owner = GetWorkspaceOwner())
        owner->AddProjectGroup(m_strName, m_strPath);
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 3);
    for (DWORD i = 0; i < count; ++i) {
        CString entryKey;
        ar >> entryKey;
        auto* entry = static_cast<CProjectDocument*>(ar.ReadOwnedObject(RUNTIME_CLASS(CProjectDocument)));
        CObject* listed = nullptr;
        // A missing object and a key met twice are both treated as damage. The map does not own
        // the entry yet, so it is deleted here before the exception leaves; the entries filed
        // earlier stay in the map.
        if (!entry || m_entries.Lookup(entryKey, listed)) {
            delete entry;
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        }
        entry->SetProject(this);
        // Other tools write paths relative to the project file.
        entry->SetPathName(ResolveRelativePath(m_strPath, entry->GetPathName()));
        // The key from the file is kept as it was read and not worked out again from the resolved
        // path. RemoveDocument therefore searches for the entry itself instead of relying on a key
        // made from its path.
        m_entries.SetAt(entryKey, entry);
    }
}

// Returns 1 when the file is written, and also when the project has no path yet, in which case
// nothing is done. On 0 the failure has already been shown to the user.
int CProject::Save()
{
    if (m_strPath.IsEmpty())
        return 1;
    // The lock held on the project file would stand in the way of the exclusive opening below. It
    // is not taken again here, so a caller that wants to go on holding the file calls LockFile
    // after saving.
    UnlockFile();
    CWaitCursor wait;
    CAtomicFile file;
    CFileException error;
    if (!file.Open(m_strPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(m_strPath, error);
        return 0;
    }
    try {
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_strFileName = m_strPath;
        Serialize(ar);
        ar.Close();
        // Close writes out what the archive still buffers, so Commit can only come after it:
        // committed earlier, the file could lack its end. If either step throws, Abort gives up
        // what was written.
        file.Commit();
    } catch (const CFileException& failed) {
        file.Abort();
        ReportFileError(m_strPath, failed);
        return 0;
    } catch (const CException& failed) {
        file.Abort();
        ReportFileReadError(m_strPath, failed);
        return 0;
    }
    return 1;
}

// Without a workspace path nothing is written, so the value stored earlier remains.
void CProject::SaveWorkspacePathInProfile() const
{
    const CString path = GetWorkspacePath();
    if (!path.IsEmpty())
        WriteRegString(AfxLoadString(kIdsWorkspaceSection), AfxLoadString(kIdsWorkspacePath), path);
}

// A result of 2 means that someone else holds the file. The user can then have it tried again as
// often as wanted, and 2 is returned only once the user declines. Any other result goes back at
// once. `reopening` changes nothing but the wording of the question.
WORD CProject::LockFile(BOOL reopening)
{
    for (;;) {
        const int result = AcquireFileLock(m_strPath, m_pLockFile);
        if (result != 2)
            return static_cast<WORD>(result);
        const CString question = FormatDllText(reopening ? kDllProjectHeld : kDllFileHeldRetry, m_strPath);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 2;
    }
}

void CProject::UnlockFile() { ReleaseFileLock(m_pLockFile); }

BOOL CProject::IsSubscribableType(WORD typeCode) const
{
    for (int i = 0; i < m_subscribableTypes.GetSize(); ++i)
        if (m_subscribableTypes[i] == typeCode)
            return TRUE;
    return FALSE;
}

// --- Headers -------------------------------------------------------------------------------------

CDocumentHeader* CProject::GetNextModelHeader(POSITION& position) const
{
    return position ? static_cast<CDocumentHeader*>(m_headers.GetNext(position)) : nullptr;
}

// The index maps a lower-case path to its header, but a model's path can change after it was filed
// there. A hit counts only if the header still has that path; otherwise the list is walked and the
// index corrected, or the stale key dropped. The check reads the header, so the index must never
// hold a deleted one, which RemoveModelHeader sees to.
CDocumentHeader* CProject::FindModelHeader(const CString& path) const
{
    CString lower = path;
    lower.MakeLower();
    const std::string key = lower.Bytes();
    if (const auto found = m_headerIndex.find(key);
        found != m_headerIndex.end() && found->second->GetPathName().CompareNoCase(path) == 0)
        return found->second;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (header->GetPathName().CompareNoCase(path) == 0) {
            m_headerIndex[key] = header;
            return header;
        }
    }
    m_headerIndex.erase(key);
    return nullptr;
}

// Takes charge of a header read from a file and may delete it at once, so a caller must not use
// its pointer afterwards but look the path up again. The header of an open model stays its
// document's property. The result is 1 in each case, also for null or a header already listed.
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
        // Remembered apart from m_headers, because these are the headers the destructor has to
        // delete.
        m_readHeaders.AddTail(header);
    } else if (listed && !listed->GetDocument()) {
        // The order matters. The explorer moves its entries while both headers exist, then
        // RemoveModelHeader clears the pointers to the old one, the project entry's included, and
        // only then is it deleted. The entry, now without a header, receives the new one below.
        if (CWorkspaceOwner* owner = OwnerOf(this))
            owner->ReplaceModelEntries(listed, header);
        RemoveModelHeader(listed);
        delete listed;
    }
    m_headers.AddTail(header);
    // An entry that already has a header keeps it; only one still waiting for its model, or just
    // cleared by the replacement above, is linked.
    if (CProjectDocument* entry = FindDocument(header->GetPathName()); entry && !entry->GetHeader())
        entry->SetHeader(header);
    return 1;
}

// Takes the header out of each place where the project keeps it: the list, the index, the entries,
// the waiting registrations and the headers it has to delete. The header is only compared by
// address and never read, so this also serves when it is called while the header is being deleted.
// Removing a header that is not listed changes nothing.
int CProject::RemoveModelHeader(CDocumentHeader* header)
{
    if (POSITION pos = m_headers.Find(header))
        m_headers.RemoveAt(pos);
    // The whole index is searched, not just the key of the present path: after a renaming the same
    // header can stand under its old and its new path, and each of those would be left pointing at
    // it.
    std::erase_if(m_headerIndex, [&](const auto& entry) { return entry.second == header; });
    // Entries and waiting registrations must not name a header that left.
    for (POSITION pos = GetStartPosition(); pos;)
        if (CProjectDocument* entry = GetNextDocument(pos); entry->GetHeader() == header)
            entry->SetHeader(nullptr);
    for (POSITION pos = m_pendingRegistrations.GetHeadPosition(); pos;) {
        // The position is kept before GetNext moves on, so that the node just read can be removed
        // while `pos` already stands on the following one.
        const POSITION at = pos;
        if (static_cast<CProjectObject*>(m_pendingRegistrations.GetNext(pos))->GetHeader() == header)
            m_pendingRegistrations.RemoveAt(at);
    }
    // Not deleted: whoever removes it has it back.
    if (POSITION pos = m_readHeaders.Find(header))
        m_readHeaders.RemoveAt(pos);
    return 1;
}

int CProject::RemoveModelHeaderByPath(const CString& path)
{
    CDocumentHeader* header = FindModelHeader(path);
    return header ? RemoveModelHeader(header) : 1;
}

// Compares addresses only; the cast is there because the list's search takes a pointer to a
// non-const object.
BOOL CProject::ContainsModelHeader(const CDocumentHeader* header) const
{
    return header && m_headers.Find(const_cast<CDocumentHeader*>(header)) != nullptr;
}

void CProject::AddOpenModelHeaders()
{
    // Headers listed already are left as they are, and one read earlier from the file of a model
    // now open is replaced by the model's own; AddModelHeader sees to both.
    for (CMessageDoc* model : OpenModels())
        AddModelHeader(model->GetHeader());
}

BOOL CProject::HasModelOfKind(WORD kind) const
{
    for (POSITION pos = m_headers.GetHeadPosition(); pos;)
        if (static_cast<CDocumentHeader*>(m_headers.GetNext(pos))->GetModelKind() == kind)
            return TRUE;
    return FALSE;
}

// Returns 0 when none of the three kinds has the file's extension. Leading points and case do not
// matter. An empty filter is passed over, or a file without extension would be taken for a kind
// that has no template.
WORD CProject::KindOfExtension(const CString& path)
{
    const CString extension = GetFileExtension(path);
    for (const WORD kind : {WORD{1}, WORD{3}, WORD{4}}) {
        CString filter;
        if (const CDocTemplate* docTemplate = TemplateOfKind(kind))
            docTemplate->GetDocString(filter, CDocTemplate::filterExt);
        filter.TrimLeft('.');
        if (!filter.IsEmpty() && filter.CompareNoCase(extension) == 0)
            return kind;
    }
    return 0;
}

namespace {

// Paths read from project and workspace files name model files: anything
// else (a folder, a device, a pipe) is never opened as one.
BOOL IsRegularFileOrMissing(const CString& path)
{
    // A missing file passes, so that the opening that follows reports it as missing rather than as
    // refused. The error-code form of status does not throw; when the state cannot be determined
    // its type is neither of the two, and the path is refused.
    std::error_code error;
    const auto status = std::filesystem::status(ToNativePath(path), error);
    return status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::regular;
}

} // namespace

// Reads a model file just far enough to get its header, using a temporary document that is gone
// when this returns. The caller owns the header returned and usually passes it to AddModelHeader.
// Null means the failure has been shown to the user already.
CDocumentHeader* CProject::ReadModelHeader(const CString& path)
{
    if (!IsRegularFileOrMissing(path)) {
        ReportFileError(path, CFileException(CFileException::accessDenied, -1, path));
        return nullptr;
    }
    auto document = std::make_unique<CMessageDoc>(CMessageDoc::HeaderReading());
    document->SetInteractive(FALSE);
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportFileError(path, error);
        return nullptr;
    }
    CProject& project = GetWorkspaceProject();
    // A single read brings the waiting registrations up to date itself at the end. Within a batch,
    // marked by m_bLoadingHeaders, that is left to the caller, which does it once after the last
    // model. The waiting list is the workspace project's, whichever project asked for the read.
    const BOOL single = !project.m_bLoadingHeaders;
    if (single)
        project.m_bRefreshPending = TRUE;
    // A failed read leaves no waiting registration of the header that goes.
    auto failed = [&project, &document, single]() {
        // For a single read the whole waiting list can go. In a batch it also holds registrations
        // of models read before this one, so only those of the failed header are taken out. It has
        // to run while `document` still holds the header it compares with.
        if (single) {
            project.m_bRefreshPending = FALSE;
            project.m_pendingRegistrations.RemoveAll();
        } else {
            for (POSITION pos = project.m_pendingRegistrations.GetHeadPosition(); pos;) {
                const POSITION at = pos;
                auto* registration = static_cast<CProjectObject*>(project.m_pendingRegistrations.GetNext(pos));
                if (registration->GetHeader() == document->GetHeader())
                    project.m_pendingRegistrations.RemoveAt(at);
            }
        }
        return nullptr;
    };
    try {
        // A header of a large model runs to hundreds of kilobytes: read in
        // large pieces, it costs a few calls to the system rather than one
        // each 4 KB.
        CArchive ar(&file, CArchive::load, kHeaderReadBuffer);
        document->AttachArchive(ar);
        ar.m_strFileName = path;
        CFileStatus status;
        if (CFile::GetStatus(path, status))
            document->GetHeader()->SetFileStatus(status);
        WORD version = 0;
        ar >> version;
        document->SetFileVersion(version);
        ar.SetFileVersion(version);
        // A file from a later version is refused before more is read, as its layout from here on
        // is unknown. The exception is reported below like any other failed read.
        if (version > kCurrentFileVersion)
            AfxThrowArchiveException(CArchiveException::badSchema, path);
        if (version >= kOldestModelVersion) {
            // What a model file keeps before its header.
            CString password;
            WORD kind = 0;
            DWORD key = 0;
            WORD nextTransformCode = 0;
            // These values lie between the version and the header, so each must be read in this
            // order to reach it, even though only the kind and the key are kept. The reserved text
            // follows in files that have it; left unread, it would be taken for the start of the
            // header.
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
    } catch (const CException& failure) {
        ReportFileReadError(path, failure);
        return failed();
    } catch (const std::exception&) {
        ReportFileError(path, CFileException(CFileException::invalidFile, -1, path));
        return failed();
    }
    // The header has to leave the document before the end of this function deletes the document.
    // The kind is noted on the header because from here on it has no document to ask.
    CDocumentHeader* header = document->DetachHeader();
    header->SetReadModelKind(document->GetModelKind());
    // Done only after the header is detached and has its kind. This header itself is not listed
    // yet: a detail sub-model is found here only in a model the workspace project lists already.
    if (single && project.m_bRefreshPending) {
        project.m_bRefreshPending = FALSE;
        project.RefreshPendingRegistrations();
    }
    return header;
}

// TRUE also when the file cannot be opened or holds fewer than two bytes, so that no caller goes
// on to read it as a current one. The version is the first 16 bits of a model file: 29 is too old
// and 30 is not.
BOOL CProject::IsModelFileTooOld(const CString& path)
{
    CFile file;
    CFileException error;
    if (!IsRegularFileOrMissing(path) || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // When the path was refused before any opening, `error` still has no cause, and an access
        // error is reported in its place.
        ReportFileError(path, error.m_cause ? error : CFileException(CFileException::accessDenied, -1, path));
        return TRUE;
    }
    WORD version = 0;
    if (file.Read(&version, sizeof(version)) != sizeof(version))
        return TRUE;
    return version < kOldestReadableModelVersion;
}

// Null and a registration already waiting are ignored. The list only points at registrations that
// belong to their headers, which is why a header that leaves must take its own out of it.
void CProject::AddPendingRegistration(CProjectObject* registration)
{
    if (registration && !m_pendingRegistrations.Find(registration))
        m_pendingRegistrations.AddTail(registration);
}

// A registration for a detail sub-model is named "model path : sub-model name". If the sub-model
// was renamed in its own model since, the name no longer fits, so it is looked up by its code and
// the registration renamed. It needs the headers of the models concerned to be listed, so batches
// call it last.
void CProject::RefreshPendingRegistrations()
{
    for (POSITION pos = m_pendingRegistrations.GetHeadPosition(); pos;) {
        auto* registration = static_cast<CProjectObject*>(m_pendingRegistrations.GetNext(pos));
        const WORD code = registration->GetDetailSubModelCode();
        if (code == 0 || !registration->GetHeader())
            continue;
        const CString modelPath = registration->GetDetailModelPath(TRUE);
        const CDocumentHeader* model = FindModelHeader(modelPath);
        const CProjectVue* entry = model ? model->FindProjectVue(code) : nullptr;
        // When the model is not listed or has no sub-model with the code, the registration keeps
        // its old name. It does not wait for another turn, since the list is emptied at the end
        // whatever was found.
        if (!entry)
            continue;
        const CString name = modelPath + " : " + entry->GetName();
        if (registration->GetName() == name)
            continue;
        CDocumentHeader* own = registration->GetHeader();
        // The rename goes first and the detail is recorded after it, so that the name and the
        // recorded sub-model name agree again.
        own->RenameRegistrationTo(registration, name);
        own->SetDetailSubModel(registration, entry->GetName(), code, modelPath);
    }
    m_pendingRegistrations.RemoveAll();
}

// Carries the entries of a project read from another file into the workspace project, reading each
// model that is not listed there yet. A model that cannot be read is skipped and the others go on;
// its entry stays with this project and is deleted with it. The result is 1 whatever was skipped.
int CProject::MergeIntoCurrentProject()
{
    CProject& current = GetWorkspaceProject();
    const BOOL wasLoading = current.m_bLoadingHeaders;
    current.m_bLoadingHeaders = TRUE;
    std::vector<CProjectDocument*> mine;
    // The entries are copied out first because RemoveDocument below changes the map this walk
    // would stand on.
    for (POSITION pos = GetStartPosition(); pos;)
        mine.push_back(GetNextDocument(pos));
    CTypeRegistryHost* app = GetTypeRegistryHost();
    for (CProjectDocument* read : mine) {
        CProjectDocument* entry = current.FindDocument(read->GetPathName());
        const BOOL fromHere = entry == nullptr;
        // For a path the workspace project has already, its own entry is used and brought up to
        // date, and the one read stays here.
        if (!entry)
            entry = read;
        const CString path = entry->GetPathName();
        if (CDocumentHeader* header = current.FindModelHeader(path)) {
            entry->SetHeader(header);
            if (CWorkspaceOwner* owner = OwnerOf(&current))
                owner->AddModelEntry(header);
            continue;
        }
        // Opening the file in the application converts it; the document is then closed again so
        // that the header can be read from the converted file. Without an application, or when the
        // opening fails, the model is left out.
        if (IsModelFileTooOld(path)) {
            CDocument* converted = app ? app->OpenFile(path, TRUE) : nullptr;
            if (!converted)
                continue;
            converted->OnCloseDocument();
        }
        CDocumentHeader* header = ReadModelHeader(path);
        if (!header)
            continue;
        if (fromHere) {
            // Out of this map before it goes into the other, so that no two projects own the
            // entry. If the other refuses it, nobody owns the entry or the header any more and
            // both are deleted here.
            RemoveDocument(read);
            if (!current.AddDocument(read)) {
                delete read;
                delete header;
                continue;
            }
        }
        current.AddModelHeader(header);
        // A header read for a path listed meanwhile is let go by AddModelHeader.
        entry->SetHeader(current.FindModelHeader(path));
        if (CWorkspaceOwner* owner = OwnerOf(&current); owner && entry->GetHeader())
            owner->AddModelEntry(entry->GetHeader());
    }
    // The flag is restored first, then the waiting registrations are brought up to date in one go,
    // now that each model that could be read is listed.
    current.m_bLoadingHeaders = wasLoading;
    current.RefreshPendingRegistrations();
    return 1;
}

// --- Opening models and showing objects ----------------------------------------------------------

CDocument* CProject::OpenOrActivateModel(const CString& path, BOOL& newlyOpened, WORD subModelCode,
                                         const CString& subModelName, BOOL activate)
{
    // A model already shown in a view is brought forward, anything else is opened through the
    // application or taken from the explorer's mock-ups. After that, and only with `activate`, the
    // wanted sub-model is shown. `newlyOpened` tells the caller whether this call opened the
    // document, so it is cleared before the first return.
    newlyOpened = FALSE;
    if (path.IsEmpty())
        return nullptr;
    // Held by pointer so that it can be ended early: the message about a missing sub-model must
    // not appear under a wait cursor.
    std::unique_ptr<CWaitCursor> wait = std::make_unique<CWaitCursor>();
    CCurrentModelHost* frame = GetCurrentModelHost();
    CDocument* document = nullptr;
    if (CView* view = FindModelView(path)) {
        document = view->GetDocument();
        if (!activate)
            return document;
        auto* model = static_cast<CMessageDoc*>(document);
        // The window of the model's first diagram is preferred over the view that was found, since
        // a model can have more than one view. The view found serves when the model has no diagram
        // window.
        CView* first = nullptr;
        if (CDiagramState* state = GetFirstDiagramState(model))
            first = state->Notifier().GetWindowView();
        if (!first)
            first = view;
        // Activating the frame is needed only when another view is current. When the model is in
        // front already, the frame is just told again which sub-model is shown.
        if (frame->GetCurrentModelView() != first)
            frame->ActivateModelViewFrame(first);
        else if (CDiagramState* state = GetFirstDiagramState(model))
            frame->SetCurrentSubModel(state->GetActiveSubModel());
    } else {
        // A mock-up the explorer holds open is used as it is.
        CString mockupName;
        CDocument* mockup = nullptr;
        if (const CWorkspaceOwner* owner = OwnerOf(this))
            owner->FindMockupEntry(path, mockupName, mockup);
        CTypeRegistryHost* app = GetTypeRegistryHost();
        // Asked before OpenFile runs: afterwards the document would always be found open and
        // `newlyOpened` could never become true.
        const BOOL wasOpen = mockup || FindOpenDocument(path) != nullptr;
        document = mockup ? mockup : app ? app->OpenFile(path, activate) : nullptr;
        if (!document)
            return nullptr;
        newlyOpened = !wasOpen;
    }
    if (!activate)
        return document;
    if (auto* model = DYNAMIC_DOWNCAST(CMessageDoc, document)) {
        if (subModelCode || !subModelName.IsEmpty()) {
            CVuePartielle* subModel = nullptr;
            // The code has priority, and the name is used only when the code is 0. It is
            // upper-cased first because FindSubModelByName is given its key in that form. When the
            // sub-model is missing the result is null although the model stays open, so null does
            // not mean that nothing was opened.
            if (subModelCode) {
                subModel = model->FindSubModelByCode(subModelCode);
            } else {
                CString key = subModelName;
                key.MakeUpper();
                subModel = model->FindSubModelByName(key);
            }
            if (!subModel) {
                wait.reset();
                AfxMessageBox(FormatDllText(kDllSubModelMissing, subModelName), MB_OK | MB_ICONEXCLAMATION);
                return nullptr;
            }
            model->ShowSubModel(subModel);
        }
        if (CDiagramState* state = GetFirstDiagramState(model)) {
            state->Notifier().ResetScrollAndZoom();
            if (frame)
                frame->SetCurrentModelView(state->Notifier().GetWindowView(), TRUE);
        }
    } else if (MockupStateOf(document)) {
        // A mock-up leaves the frame without a current model view, its explorer entry selected.
        if (frame) {
            frame->SetCurrentModelView(nullptr, FALSE);
            frame->SetCurrentMockup(document);
        }
        if (CWorkspaceOwner* owner = OwnerOf(this))
            owner->SelectMockupEntry(path);
    }
    return document;
}

CDocument* CProject::OpenModel(const CString& path, WORD subModelCode, const CString& subModelName, BOOL activate)
{
    BOOL newlyOpened = FALSE;
    return OpenOrActivateModel(path, newlyOpened, subModelCode, subModelName, activate);
}

BOOL CProject::IsModelOpen(const CString& path) const
{
    const CDocumentHeader* header = FindModelHeader(path);
    return header && header->GetDocument();
}

// The bits are 1 for kind 4, 2 for kind 1 and 4 for kind 3, so they are not the kind numbers
// themselves. A mask of 5 lets kinds 4 and 3 through but not 1. A mask of 0 lets every kind
// through, and it is the only one that an unlisted kind passes.
BOOL CProject::KindPasses(WORD kind, int kindMask)
{
    if (kindMask == 0)
        return TRUE;
    switch (kind) {
    case 4: return (kindMask & 1) != 0;
    case 1: return (kindMask & 2) != 0;
    case 3: return (kindMask & 4) != 0;
    default: return FALSE;
    }
}

// Finds the object in each model by type and name, since the same object can be registered in
// several of them, and adds a line for each sub-model that shows it. The arrays are appended to
// and not emptied, while the result counts only the lines added by this call.
int CProject::CollectSubModelsShowing(WORD typeCode, const CString& name, CStringArray& paths, CStringArray& titles,
                                      CStringArray& names, CWordArray& codes, int kindMask) const
{
    int count = 0;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (!KindPasses(header->GetModelKind(), kindMask))
            continue;
        const CProjectObject* registration = header->FindRegistrationByName(typeCode, name);
        if (!registration)
            continue;
        const CWordArray& shown = registration->GetSubModelCodes();
        for (int i = 0; i < shown.GetSize(); ++i) {
            // The code is looked up in the header that holds the registration, because sub-model
            // codes belong to one model. A code without an entry is passed over and not counted.
            const CProjectVue* entry = header->FindProjectVue(shown[i]);
            if (!entry)
                continue;
            AppendSubModel(header, entry, paths, codes, names, titles);
            ++count;
        }
    }
    return count;
}

namespace {

// Centres the view of the document on the object's figure in its current
// sub-model and selects that figure alone.
void CentreAndSelect(CMessageDoc* model, CMessageObject* object)
{
    CDiagramState* state = GetFirstDiagramState(model);
    CVuePartielle* shown = state ? state->GetActiveSubModel() : nullptr;
    // Without a diagram, a shown sub-model or a figure for the object nothing happens. The callers
    // have shown the wanted sub-model before, since only the current one is searched.
    CFigure* figure = shown ? shown->FindFigureOf(object, nullptr, nullptr) : nullptr;
    if (!figure)
        return;
    state->Notifier().CenterOnFigure(figure, 0);
    // Messages waiting after the view was moved are handled before the figure is selected.
    AfxPumpWaitingMessages();
    state->Notifier().SelectFigure(figure, FALSE);
}

} // namespace

// The search goes by the registration's type and name over the whole project, so sub-models of
// other models that show the same object are offered too. None gives a message, one is shown
// directly, and with several the user chooses; the result is 0 when nothing was shown.
int CProject::ShowRegisteredObject(const CProjectObject* registration)
{
    if (!registration)
        return 0;
    CStringArray paths;
    CStringArray titles;
    CStringArray names;
    CWordArray codes;
    const int found = CollectSubModelsShowing(registration->GetTypeCode(), registration->GetName(), paths, titles,
                                              names, codes, 0);
    if (found == 0) {
        AfxMessageBox(AfxLoadString(kIdsObjectInNoSubModel), MB_OK);
        return 0;
    }
    if (found == 1)
        return ShowObjectInSubModel(registration, paths[0], names[0], codes[0]);
    // Several show it: the user chooses where.
    SubModelSelectionRequest request;
    for (int i = 0; i < found; ++i)
        request.subModels.push_back({paths[i], codes[i], names[i], titles[i]});
    request.okText = AfxLoadString(kIdsShowButton);
    const SubModelSelectionResult chosen = GetDetailSubModelHost().ChooseSubModel(request);
    // A choice without a sub-model code is treated like a cancelled one, since the code is what
    // leads to the sub-model.
    if (!chosen.ok || chosen.code == 0)
        return 0;
    return ShowObjectInSubModel(registration, chosen.path, chosen.typedName, chosen.code);
}

// The object must be registered in the model that was opened, which need not be the one
// `registration` comes from; hence the search by type and name there. The result is 0 when it is
// absent, although the model has been opened by then.
int CProject::ShowObjectInSubModel(const CProjectObject* registration, const CString& modelPath,
                                   const CString& subModelName, WORD subModelCode)
{
    if (!registration)
        return 0;
    auto* model = DYNAMIC_DOWNCAST(CMessageDoc, OpenModel(modelPath, subModelCode, subModelName, TRUE));
    if (!model || !model->GetHeader()->FindRegistrationByName(registration->GetTypeCode(), registration->GetName()))
        return 0;
    CMessageObject* object = model->FindObject(registration->GetTypeCode(), registration->GetName());
    if (!object)
        return 0;
    CentreAndSelect(model, object);
    return 1;
}

// Unlike ShowObjectInSubModel, this returns 1 as soon as the model is open, even when it holds no
// such object. In that case the sub-model is shown and nothing is selected.
int CProject::ShowObject(WORD typeCode, const CString& name, const CString& modelPath, const CString& subModelName,
                         WORD subModelCode)
{
    auto* model = DYNAMIC_DOWNCAST(CMessageDoc, OpenModel(modelPath, subModelCode, subModelName, TRUE));
    if (!model)
        return 0;
    if (CMessageObject* object = model->FindObject(typeCode, name)) {
        CDiagramState* state = GetFirstDiagramState(model);
        CVuePartielle* shown = state ? state->GetActiveSubModel() : nullptr;
        CPropertiesHost* properties = GetPropertiesHost();
        // The properties follow the object only when their window is visible and the shown
        // sub-model has a figure of the right class for it; the centring below does not depend on
        // it.
        if (properties && shown && properties->IsPropertiesWindowVisible())
            if (auto* figure = dynamic_cast<CViewerMessageObject*>(shown->FindFigureOf(object, nullptr, nullptr))) {
                properties->ShowFigureProperties(figure);
                properties->RefreshPropertiesPanes();
            }
        CentreAndSelect(model, object);
    }
    return 1;
}

// With a path only that model is searched, and a closed one gives null. Without a path the open
// models are searched in the order of their headers and the first hit is returned. Nothing is
// loaded from a file here.
CMessageObject* CProject::FindObject(WORD typeCode, const CString& name, const CString& modelPath) const
{
    if (!modelPath.IsEmpty()) {
        const CDocumentHeader* header = FindModelHeader(modelPath);
        CMessageDoc* document = header ? header->GetDocument() : nullptr;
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

BOOL CProject::LocateObjectInModel(const CString& path, WORD typeCode, const CString& name,
                                   CObjectLocation& location) const
{
    // `location` carries the question in and the answer out. With neither flag set any object of
    // the name will do, bSubscriber asks for one that is subscribed, and bReferent for a referent.
    // The flags are read before the answer overwrites them, and on FALSE the structure stays as it
    // was given.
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
            // Only a document that this call loaded is cleared and deleted; one that was open
            // already belongs to the program. As a destructor this runs at each return below,
            // after the results have been stored in `location`, which therefore holds no pointer
            // into the document.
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
        // The source is taken from the first subscription. Without one, or when it has no record,
        // the source numbers are 0. For a subscriber strText is the object's name, and for any
        // other object below it is the model's path.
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
    // Reached only for an object that is not subscribed. It answers a question without flags, or
    // one for a referent when it is a referent; a question for a subscriber ends here with FALSE.
    // Such an object is its own source, so the source fields repeat its own numbers.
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

// --- Names shown ---------------------------------------------------------------------------------

CString CProject::GetModelDisplayName(const CString& path, BOOL withKind) const
{
    // The project's entries are asked first, then the explorer's mock-ups, and the path itself is
    // the last resort. With the kind, an entry "Stock" whose template has the extension ".abc"
    // reads "ABC Stock". An empty name gets no extension, which would stand there alone.
    if (const CProjectDocument* entry = FindDocument(path)) {
        const CString& name = entry->GetName();
        return withKind && !name.IsEmpty() ? entry->GetKindExtension() + " " + name : name;
    }
    CString name;
    CDocument* document = nullptr;
    if (const CWorkspaceOwner* owner = OwnerOf(this); owner && owner->FindMockupEntry(path, name, document)) {
        if (!withKind || name.IsEmpty())
            return name;
        CString extension;
        if (CDocTemplate* docTemplate = TemplateOfKind(5))
            docTemplate->GetDocString(extension, CDocTemplate::filterExt);
        extension.TrimLeft('.');
        extension.MakeUpper();
        return extension + " " + name;
    }
    return path;
}

// The sub-model's third text goes in front of its name. When the model or the sub-model is
// unknown, or there is no such text, the name passed in is returned as it is.
CString CProject::GetSubModelDisplayName(const CString& modelPath, const CString& subModelName) const
{
    const CDocumentHeader* header = FindModelHeader(modelPath);
    const CProjectVue* entry = header ? header->FindProjectVueByName(subModelName) : nullptr;
    if (!entry || entry->GetThirdText().IsEmpty())
        return subModelName;
    return entry->GetThirdText() + " " + entry->GetName();
}

void CProject::GetModelTypeNames(CStringList& names) const
{
    names.RemoveAll();
    auto addOnce = [&names](const CString& text) {
        if (!names.Find(text))
            names.AddTail(text);
    };
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        // For kind 4 each sub-model adds its second text, so one model can give several names. Any
        // other kind adds the single label of its template. Each text is listed once, in the order
        // met.
        if (header->GetModelKind() == 4) {
            for (POSITION e = header->GetProjectVues().GetHeadPosition(); e;)
                addOnce(static_cast<const CProjectVue*>(header->GetProjectVues().GetNext(e))->GetSecondText());
        } else if (const CDocTemplate* docTemplate = TemplateOfKind(header->GetModelKind())) {
            CString label;
            docTemplate->GetDocString(label, CDocTemplate::fileNewName);
            addOnce(label);
        }
    }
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

} // namespace

// Fills a map from type label to the list of model paths of that type. The lists are created here
// and handed over in the map, so whoever owns the map must delete them. Lists already present
// under a label are added to, not replaced.
void CProject::CollectModelsByKind(CMapStringToOb& models, int mask, BOOL includeActive) const
{
    // The mock-up bit excludes the others: when it is set, only mock-ups are collected and the
    // rest of the mask is ignored. Without any mock-up no label is added, so no empty list
    // appears.
    if (mask & kCollectMockups) {
        const CWorkspaceOwner* owner = OwnerOf(this);
        CStringList paths;
        if (owner)
            owner->CollectMockupPaths(paths);
        if (paths.IsEmpty())
            return;
        CString label;
        if (CDocTemplate* docTemplate = TemplateOfKind(5))
            docTemplate->GetDocString(label, CDocTemplate::fileNewName);
        CObject* list = nullptr;
        if (!models.Lookup(label, list)) {
            list = new CStringList(10);
            models.SetAt(label, list);
        }
        for (POSITION pos = paths.GetHeadPosition(); pos;)
            static_cast<CStringList*>(list)->AddTail(paths.GetNext(pos));
        return;
    }
    // A mask with none of the three kind bits stands for all kinds, which is why the filter below
    // first tests that `kinds` is not 0. `active` stays empty when the active model is wanted too,
    // and then nothing is left out.
    const int kinds = mask & (kCollectProcessing | kCollectConceptual | kCollectLogical);
    const CString active = includeActive ? CString() : ActiveModelPath();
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
        if (CDocTemplate* docTemplate = TemplateOfKind(kind))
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
// Not owned here. While it is set, the explorer's project takes the place of the static one in
// GetWorkspaceProject, so callers should ask for the project again rather than keep a reference
// across a change of owner.
CWorkspaceOwner* g_workspaceOwner = nullptr;
} // namespace

void SetWorkspaceOwner(CWorkspaceOwner* owner) { g_workspaceOwner = owner; }

CWorkspaceOwner* GetWorkspaceOwner() { return g_workspaceOwner; }

// The text behind `id` must take exactly one string argument, as this argument is passed to the
// formatting unchecked.
CString FormatDllText(UINT id, const CString& argument)
{
    CString text;
    text.Format(GetDLLText(static_cast<int>(id)), static_cast<LPCTSTR>(argument));
    return text;
}

// With an explorer, its own project is returned; without one, a static project that is created at
// the first call and lives until the program ends.
CProject& GetWorkspaceProject()
{
    if (g_workspaceOwner)
        return g_workspaceOwner->GetOwnedProject();
    static CProject project;
    if (!g_workspaceProjectAlive) {
        // A header deleted with its model must not stay listed.
        g_workspaceProjectAlive = true;
        // The handler asks for the project again at each call instead of keeping this one, so it
        // reaches the project that is current when the header goes. It only takes the header off
        // the lists; the deletion is already under way elsewhere.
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

// The first model, in header order, whose registration of the object has a reference name gives
// the answer. The two results are emptied first, so a return of 0 always leaves them empty, also
// for a null object or a link.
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

// The reference is written into every model that registers the object, so that GetReferenceObject,
// which stops at the first one, gives the same answer whatever the order of the headers. TRUE does
// not tell whether any model had the object.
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
    if (CMessageObject* found = FindObject(typeCode, name, path))
        return found;
    // A model open in the program that the project does not list yet.
    auto* open = path.IsEmpty() ? nullptr : DYNAMIC_DOWNCAST(CMessageDoc, FindOpenDocument(path));
    return open ? open->FindObject(typeCode, name) : nullptr;
}

// --- Detail sub-models ---------------------------------------------------------------------------

const CProjectObject* CProject::FirstDetailRegistration(const CMessageObject* object, BOOL needEntry) const
{
    if (!IsReferable(object))
        return nullptr;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const CProjectObject* registration = header->FindRegistrationByName(object->GetTypeCode(), object->GetName());
        if (!registration || registration->GetDetailSubModelCode() == 0)
            continue;
        if (!needEntry)
            return registration;
        // With `needEntry` it is not enough that a detail was recorded: its model must be listed
        // and still have the sub-model. Models that fail this are passed over, and a later one may
        // answer. Without it, the first recorded detail is returned even if it leads nowhere.
        const CDocumentHeader* detail = FindModelHeader(registration->GetDetailModelPath(TRUE));
        if (detail && detail->FindProjectVue(registration->GetDetailSubModelCode()))
            return registration;
    }
    return nullptr;
}

BOOL CProject::HasDetailSubModel(const CMessageObject* object) const
{
    return FirstDetailRegistration(object, FALSE) != nullptr;
}

// `recordedName` is the sub-model name noted when the detail was set, which can differ from the
// present one, while `title` is read from the sub-model's entry. All four results are cleared
// first, so 0 leaves them empty.
int CProject::GetDetailSubModel(const CMessageObject* object, CString& path, WORD& code, CString& recordedName,
                                CString& title) const
{
    path.Empty();
    code = 0;
    recordedName.Empty();
    title.Empty();
    const CProjectObject* registration = FirstDetailRegistration(object, TRUE);
    if (!registration)
        return 0;
    path = registration->GetDetailModelPath(TRUE);
    code = registration->GetDetailSubModelCode();
    recordedName = registration->GetDetailSubModelName();
    // Neither pointer needs a test here: FirstDetailRegistration was called with needEntry, so it
    // has just found both the header and the entry with the same path and code. Calling it with
    // FALSE would break this line.
    title = FindModelHeader(path)->FindProjectVue(code)->GetSecondText();
    return 1;
}

namespace {

BOOL HasStateTypes(CMessageObject* object)
{
    auto* data = DYNAMIC_DOWNCAST(CDataObject, object);
    return data && !data->GetStateTypes().IsEmpty();
}

// The object's states that the model lacks, one column of figures per
// state type in the shown sub-model, the first figure of each column
// showing the type; each creation is one undo block.
void CreateStateFigures(CMessageDoc* target, CMessageObject* object)
{
    auto* data = DYNAMIC_DOWNCAST(CDataObject, object);
    CVuePartielle* subModel = target->GetShownSubModel();
    if (!data || !subModel)
        return;
    // x is the left edge of the current column, y the top of the next figure and `right` the
    // furthest right edge so far. With figures 80 wide and 20 high, the first column has tops at
    // 0, 22 and 44, and the next column starts at x = 85.
    int x = 0;
    int right = 0;
    for (POSITION t = data->GetStateTypes().GetHeadPosition(); t;) {
        const auto* type = static_cast<const CTypeEtat*>(data->GetStateTypes().GetNext(t));
        int y = 0;
        int counter = 0;
        for (POSITION s = type->GetStates().GetHeadPosition(); s;) {
            const auto* state = static_cast<const CEtatItem*>(type->GetStates().GetNext(s));
            // The full name joins object, type and state, as in "Order.Status.Open". A state whose
            // name exists already is skipped before `counter` and y change, so a second run adds
            // only what is missing, leaves no gaps, and the first figure really created is the one
            // that shows the type.
            const CString name = object->GetName() + "." + type->GetName() + "." + state->GetName();
            if (target->FindObject(CEtatObject::kTypeCode, name))
                continue;
            // Begin and end must enclose the creation of both the object and its figure, so that
            // one undo takes back the two together. No statement may leave the loop's turn between
            // them. The object has its type, description and name before AddObject hands it to the
            // document.
            modeldoc::BeginUndo(target, CEtatObject::kUndoCreation);
            auto* created = new CEtatObject;
            created->SetObjectType(static_cast<short>(object->GetTypeCode()));
            created->SetDescription(state->GetDescription());
            created->SetName(name);
            modeldoc::AddObject(target, created);
            if (CFigure* figure = subModel->AddFigure(created, FALSE)) {
                if (auto* symbol = DYNAMIC_DOWNCAST(CViewerEtatObject, figure)) {
                    symbol->SetShowType(counter == 0);
                    symbol->SetShowLabel(FALSE);
                }
                // The figure is first placed with no size at its top left corner and then, for a
                // message figure, grown to fit its text. Only after that is its real rectangle
                // read, because the next figure's place depends on the final height and width.
                figure->SetRect(x, y, x, y);
                if (auto* message = DYNAMIC_DOWNCAST(CViewerMessage, figure))
                    message->FitToContents();
                figure->Invalidate();
                const CRect placed = figure->GetRect();
                right = std::max(right, static_cast<int>(placed.right));
                y = placed.bottom + 2;
            }
            modeldoc::EndUndo(target, CEtatObject::kUndoCreation);
            ++counter;
        }
        // `right` is never reset, so columns only move to the right. A type that created nothing
        // takes no width: the next one starts at the same `right` plus 5.
        x = right + 5;
    }
}

} // namespace

// Records the sub-model that details the object and can first create figures for the object's
// states in it. The user is asked only when the caller allows it, a model is given and the object
// has state types; answering no still records the detail.
BOOL CProject::SetDetailSubModel(CMessageObject* object, const CString& modelPath, WORD code,
                                 const CString& subModelName, BOOL offerStates)
{
    if (IsLinkOrNull(object))
        return FALSE;
    if (offerStates && !modelPath.IsEmpty() && HasStateTypes(object)
        && AfxMessageBox(FormatDllText(kDllOfferStates, object->GetName()), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        auto* target = DYNAMIC_DOWNCAST(CMessageDoc, OpenModel(modelPath, code, CString(), TRUE));
        // When the user wanted the states but the model did not open, the whole operation stops
        // and no detail is recorded.
        if (!target)
            return FALSE;
        CreateStateFigures(target, object);
    }
    // The detail is recorded in the header of the object's own model alone, unlike a reference
    // object, which goes into every model. When the object has no document or no registration,
    // nothing is recorded and the result is still TRUE.
    CMessageDoc* own = object->GetDocument();
    CDocumentHeader* header = own ? own->GetHeader() : nullptr;
    CProjectObject* registration = header ? header->FindRegistrationByName(object->GetTypeCode(), object->GetName())
                                          : nullptr;
    if (registration)
        header->SetDetailSubModel(registration, subModelName, code, modelPath);
    return TRUE;
}

// A mock-up object has no sub-model; it opens the file it is linked to. For the others the
// recorded detail is tried even if its entry is gone, so that OpenOrActivateModel can tell the
// user which sub-model is missing.
BOOL CProject::OpenDetailSubModel(const CMessageObject* object)
{
    if (IsLinkOrNull(object))
        return FALSE;
    if (object->GetTypeCode() == kMockupType) {
        CTypeRegistryHost* app = GetTypeRegistryHost();
        return app && app->OpenFile(object->GetLinkedObjectName(), TRUE) != nullptr;
    }
    const CProjectObject* registration = FirstDetailRegistration(object, FALSE);
    if (!registration)
        return FALSE;
    return OpenModel(registration->GetDetailModelPath(TRUE), registration->GetDetailSubModelCode(),
                     registration->GetDetailSubModelName(), TRUE) != nullptr;
}

// An unsaved model has no path and code 0 means that no detail is set, so neither can match a
// recorded detail; without the test, such values might be compared with empty records.
BOOL CProject::IsDetailOfObject(const CString& modelPath, WORD subModelCode) const
{
    if (modelPath.IsEmpty() || subModelCode == 0)
        return FALSE;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;)
        if (static_cast<CDocumentHeader*>(m_headers.GetNext(pos))->FindRegistrationByDetail(subModelCode, modelPath))
            return TRUE;
    return FALSE;
}

namespace {

// The open model of the project's headers that holds the sub-model.
const CMessageDoc* DocumentOfSubModel(const CObList& headers, const CVuePartielle* subModel)
{
    if (!subModel)
        return nullptr;
    for (POSITION pos = headers.GetHeadPosition(); pos;) {
        const CMessageDoc* model = static_cast<const CDocumentHeader*>(headers.GetNext(pos))->GetDocument();
        // Codes are unique only within a model, so another model can have a sub-model of the same
        // code. The address is therefore compared too, and only the model that really holds this
        // sub-model is returned.
        if (model && model->FindSubModelByCode(static_cast<WORD>(subModel->GetCode())) == subModel)
            return model;
    }
    return nullptr;
}

} // namespace

// The details of other objects are recorded by path and code. A sub-model in a model that was
// never saved has no path to be recorded by, so the answer for it is no.
BOOL CProject::IsSubModelDetailOfObject(const CVuePartielle* subModel) const
{
    const CMessageDoc* document = DocumentOfSubModel(m_headers, subModel);
    if (!document || document->GetPathName().IsEmpty())
        return FALSE;
    return IsDetailOfObject(document->GetPathName(), static_cast<WORD>(subModel->GetCode()));
}

// The reverse way of OpenDetailSubModel: from the sub-model back to the object it details. Only
// the first object found is shown, although several can have the same detail, and
// ShowRegisteredObject may then ask in which sub-model.
int CProject::ShowObjectDetailedBy(const CVuePartielle* subModel)
{
    const CMessageDoc* document = DocumentOfSubModel(m_headers, subModel);
    if (!document || document->GetPathName().IsEmpty())
        return 0;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (const CProjectObject* registration =
                header->FindRegistrationByDetail(static_cast<WORD>(subModel->GetCode()), document->GetPathName()))
            return ShowRegisteredObject(registration);
    }
    return 0;
}

BOOL CProject::IsObjectFileInWorkspace(const CMessageObject* object) const
{
    if (!object)
        return FALSE;
    CString name;
    CDocument* document = nullptr;
    const CWorkspaceOwner* owner = OwnerOf(this);
    return owner && owner->FindMockupEntry(object->GetName(), name, document);
}

// Sets the state of the object's lines in one sub-model, matched by the object's number and not by
// its name. State 1 has a meaning for the collectors below, which leave such an object out of the
// units of that sub-model.
void CProject::SetUnitLinkKind(CDocumentHeader* header, const CMessageObject* object, WORD subModelCode, WORD kind)
{
    if (!header || IsLinkOrNull(object))
        return;
    const CProjectObject* registration = header->FindRegistrationByName(object->GetTypeCode(), object->GetName());
    CProjectVue* entry = registration ? header->FindProjectVue(subModelCode) : nullptr;
    if (!entry)
        return;
    for (POSITION pos = entry->GetObjects().GetHeadPosition(); pos;) {
        auto* shown = static_cast<CHeaderVueObject*>(entry->GetObjects().GetNext(pos));
        if (shown->GetObjectId() == registration->GetObjectId())
            shown->SetState(kind);
    }
}

namespace {

// Only activities and domains count as units here; anything else in a detail sub-model is passed
// over by the two collectors below.
BOOL IsDetailUnitType(WORD type) { return type == kActivityType || type == kDomainType; }

void InsertUnit(CStringArray& names, CWordArray& types, CStringArray& paths, CWordArray& codes,
                const CProjectObject* unit)
{
    // The place is computed once and used for all four arrays, which must have the same length on
    // entry. With "Bill" and "Send" listed, "Pack" goes to index 1 in each, and its type, path and
    // code stay on its line. The path and code are those of the unit's own detail.
    const int at = SortedPosition(names, unit->GetName());
    names.InsertAt(at, unit->GetName());
    types.InsertAt(at, unit->GetTypeCode());
    paths.InsertAt(at, unit->GetDetailModelPath(TRUE));
    codes.InsertAt(at, unit->GetDetailSubModelCode());
}

} // namespace

// From each model that registers the object the search goes on to its detail sub-model, and the
// activities and domains shown there are listed with their own details, so that a caller can go
// down one level at a time. A unit without a detail of its own is listed with code 0.
void CProject::CollectDetailUnits(WORD typeCode, const CString& name, CStringArray& names, CWordArray& types,
                                  CStringArray& paths, CWordArray& codes) const
{
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const CProjectObject* registration = header->FindRegistrationByName(typeCode, name);
        if (!registration || registration->GetDetailSubModelCode() == 0)
            continue;
        const CDocumentHeader* detail = FindModelHeader(registration->GetDetailModelPath(TRUE));
        const CProjectVue* entry = detail ? detail->FindProjectVue(registration->GetDetailSubModelCode()) : nullptr;
        if (!entry)
            continue;
        for (POSITION o = entry->GetObjects().GetHeadPosition(); o;) {
            const auto* shown = static_cast<const CHeaderVueObject*>(entry->GetObjects().GetNext(o));
            if (shown->GetState() == 1)
                continue;
            // The number is looked up in the header of the detail model, not in the one the search
            // started from: object numbers belong to the model whose sub-model shows them.
            const CProjectObject* unit = detail->FindRegistrationById(shown->GetObjectId());
            if (unit && IsDetailUnitType(unit->GetTypeCode()))
                InsertUnit(names, types, paths, codes, unit);
        }
    }
}

// The starting points for walking down the levels: activities and domains that have a detail but
// are not themselves units inside the detail of another object. The arrays should come in empty,
// as the result is their whole length and not only what was added.
int CProject::CollectTopLevelDetailedUnits(CStringArray& names, CWordArray& types, CStringArray& paths,
                                           CWordArray& codes) const
{
    CMapStringToPtr seen;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        for (POSITION r = header->GetFirstRegistrationPosition(); r;) {
            const CProjectObject* registration = header->GetNextRegistration(r);
            if (!registration || !IsDetailUnitType(registration->GetTypeCode())
                || registration->GetDetailSubModelCode() == 0)
                continue;
            // Shown as a unit in a sub-model that details another object: not at the top.
            BOOL nested = FALSE;
            const CWordArray& shownIn = registration->GetSubModelCodes();
            for (int i = 0; i < shownIn.GetSize() && !nested; ++i) {
                const CProjectVue* entry = header->FindProjectVue(shownIn[i]);
                const CHeaderVueObject* shown = entry ? entry->FindObject(registration->GetObjectId()) : nullptr;
                // All three parts are needed: the sub-model shows the object, its state there is
                // not 1, and the sub-model is the detail of some object. The loop ends at the
                // first sub-model for which this holds.
                nested = shown && shown->GetState() != 1 && IsDetailOfObject(header->GetPathName(), shownIn[i]);
            }
            if (nested)
                continue;
            // The key joins type and name, so an object registered in several models is listed
            // once, from the first model in which it passes the tests above.
            const CString key = CDocumentHeader::MakeKey(registration->GetTypeCode(), registration->GetName());
            void* known = nullptr;
            if (seen.Lookup(key, known))
                continue;
            seen.SetAt(key, nullptr);
            InsertUnit(names, types, paths, codes, registration);
        }
    }
    return static_cast<int>(names.GetSize());
}

// Works on the open detail model itself and gives live objects, where CollectDetailUnits reads
// headers and also serves closed models. The first model whose recorded detail is open ends the
// search, and the result is then 1 even if no unit fitted. 0 means that no detail could be looked
// at.
int CProject::CollectDetailUnitObjects(const CMessageObject* object, WORD typeCode, CObList& list) const
{
    list.RemoveAll();
    if (IsLinkOrNull(object))
        return 0;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const CProjectObject* registration = header->FindRegistrationByName(object->GetTypeCode(), object->GetName());
        if (!registration || registration->GetDetailSubModelCode() == 0)
            continue;
        const CDocumentHeader* detail = FindModelHeader(registration->GetDetailModelPath(TRUE));
        CMessageDoc* document = detail ? detail->GetDocument() : nullptr;
        if (!document)
            continue;
        if (CVuePartielle* subModel = document->FindSubModelByCode(registration->GetDetailSubModelCode())) {
            for (int u = subModel->GetFirstUnitPosition(); u >= 0;) {
                CFigure* figure = subModel->GetNextUnitFigure(u);
                CMessageObject* unit = figure ? figure->GetModelObject() : nullptr;
                // An expanded figure is left out, as is a figure without an object or with one of
                // another type.
                if (unit && unit->GetTypeCode() == typeCode && !figure->IsExpanded())
                    list.AddTail(unit);
            }
        }
        return 1;
    }
    return 0;
}

// The opposite of CollectDetailUnitObjects: from the sub-models that show the object it goes to
// the objects those sub-models detail. Parents are added to what the list holds already, each
// once. The result is 1 whenever the arguments are usable, so an empty list has to be tested by
// the caller.
int CProject::CollectParentUnits(const CMessageObject* object, WORD typeCode, CObList* list) const
{
    if (!object || !list)
        return 0;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        // Details are recorded by the path of their model, so no parent could name a sub-model of
        // a model that was never saved.
        if (header->GetDocument() && header->GetDocument()->GetPathName().IsEmpty())
            continue;
        const CProjectObject* registration = header->FindRegistrationByName(object->GetTypeCode(), object->GetName());
        if (!registration)
            continue;
        const CWordArray& shownIn = registration->GetSubModelCodes();
        for (int i = 0; i < shownIn.GetSize(); ++i) {
            const CProjectVue* entry = header->FindProjectVue(shownIn[i]);
            const CHeaderVueObject* shown = entry ? entry->FindObject(registration->GetObjectId()) : nullptr;
            if (!shown || shown->GetState() == 1)
                continue;
            // The first open model whose object of the type this sub-model details.
            for (POSITION o = m_headers.GetHeadPosition(); o;) {
                auto* other = static_cast<CDocumentHeader*>(m_headers.GetNext(o));
                if (!other->GetDocument())
                    continue;
                const CProjectObject* parent = other->FindRegistrationByDetail(shownIn[i], header->GetPathName());
                // The parent must be in an open model, since the list takes objects and not
                // registrations. A match of another type does not end the search; the first one of
                // the wanted type does, so each sub-model gives at most one parent.
                if (parent && parent->GetTypeCode() == typeCode && parent->GetObject()) {
                    if (!list->Find(parent->GetObject()))
                        list->AddTail(parent->GetObject());
                    break;
                }
            }
        }
    }
    return 1;
}

// Adds to the arrays without emptying them and returns the number of lines added. Unsaved open
// models are left out, because a sub-model is named by the path of its model and they have none.
int CProject::CollectSubModels(CStringArray& paths, CWordArray& codes, CStringArray& names, CStringArray& titles,
                               int kindMask, BOOL skipActive) const
{
    int count = 0;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (!KindPasses(header->GetModelKind(), kindMask))
            continue;
        if (header->GetDocument() && header->GetDocument()->GetPathName().IsEmpty())
            continue;
        count += CollectModelSubModels(header, paths, codes, names, titles, skipActive);
    }
    return count;
}

int CProject::CollectModelSubModels(const CDocumentHeader* header, CStringArray& paths, CWordArray& codes,
                                    CStringArray& names, CStringArray& titles, BOOL skipActive) const
{
    if (!header)
        return 0;
    // `skipActive` leaves out only the sub-model on display in the current model; the model's
    // other sub-models are still listed. For any other model `shown` stays null and nothing is
    // left out.
    const CVuePartielle* shown = nullptr;
    if (skipActive && IsActiveHeader(header))
        if (CDiagramState* state = GetFirstDiagramState(header->GetDocument()))
            shown = state->GetActiveSubModel();
    int count = 0;
    for (POSITION pos = header->GetProjectVues().GetHeadPosition(); pos;) {
        const auto* entry = static_cast<const CProjectVue*>(header->GetProjectVues().GetNext(pos));
        if (shown && static_cast<WORD>(shown->GetCode()) == entry->GetCode())
            continue;
        AppendSubModel(header, entry, paths, codes, names, titles);
        ++count;
    }
    return count;
}

// --- Registrations across the models -------------------------------------------------------------

void CProject::CollectRegistrations(WORD typeCode, const CString& ownerPrefix, CObList& list,
                                    const CDocumentHeader* onlyHeader, BOOL inProject, BOOL openModels,
                                    BOOL unplacedOnly, const CVuePartielle* subModel, WORD kind) const
{
    // What the list holds already, so that a workspace's hundred thousand
    // registrations are each checked once, not against the whole list. A
    // header lists each of its registrations once, and a registration is of
    // one header: those of the headers met need no other check.
    CPointerSet<CObject> listed;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        listed.insert(list.GetNext(pos));
    VisitRegistrations(typeCode, ownerPrefix, onlyHeader, inProject, openModels, unplacedOnly, subModel, kind,
                       [&](CProjectObject* registration) {
                           if (!listed.contains(registration))
                               list.AddTail(registration);
                       });
}

// Calls `visit` for each registration that passes the filters; a filter left at 0, empty, null or
// FALSE lets everything through. The callback must not add or remove headers or registrations,
// because three positions stand in those lists while it runs, one of them several registrations
// ahead.
void CProject::VisitRegistrations(WORD typeCode, const CString& ownerPrefix, const CDocumentHeader* onlyHeader,
                                  BOOL inProject, BOOL openModels, BOOL unplacedOnly, const CVuePartielle* subModel,
                                  WORD kind, const std::function<void(CProjectObject*)>& visit) const
{
    CPointerSet<CDocumentHeader> headersMet;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (onlyHeader && header != onlyHeader)
            continue;
        // A header that turns up twice in the list is visited once. CollectRegistrations counts on
        // this, as it checks only against what its list held before the walk.
        if (!headersMet.insert(header))
            continue;
        if (kind && header->GetModelKind() != kind)
            continue;
        const BOOL open = header->GetDocument() != nullptr;
        const BOOL hasEntry = FindDocument(header->GetFullPath()) != nullptr;
        // The two flags widen each other: with both set a model passes if it is open or has a
        // project entry. openModels alone passes only open models, inProject alone only those with
        // an entry, and with neither set every model passes.
        if (openModels) {
            if (!open && !(inProject && hasEntry))
                continue;
        } else if (inProject && !hasEntry) {
            continue;
        }
        // The workspace shows a closed model by its reference objects when asked to.
        const BOOL referentsOnly = !open && header->GetReferenceOnly() == 1;
        // The registrations lie wherever their header was read: each is asked
        // of memory a few turns ahead, so that the walk does not wait for it.
        constexpr int kAhead = 8;
        // `ahead` runs through the same list as the loop below, 8 registrations in front. The
        // short loop gives it that lead and each turn then moves it on by one; once it reaches the
        // end it does nothing more. It affects speed only, never which registrations are visited.
        POSITION ahead = header->GetFirstRegistrationPosition();
        const auto prefetch = [&] {
            if (!ahead)
                return;
            const char* next = reinterpret_cast<const char*>(header->GetNextRegistration(ahead));
            PrefetchBytes(next, 128);
        };
        for (int i = 0; i < kAhead; ++i)
            prefetch();
        for (POSITION r = header->GetFirstRegistrationPosition(); r;) {
            prefetch();
            CProjectObject* registration = header->GetNextRegistration(r);
            if (!registration)
                continue;
            if (unplacedOnly && registration->GetSubModelCodes().GetSize() > 0)
                continue;
            if (subModel && !registration->IsInSubModel(static_cast<WORD>(subModel->GetCode())))
                continue;
            if (typeCode && registration->GetTypeCode() != typeCode)
                continue;
            // The owner part has to equal the prefix as a whole, ignoring case: "sales" accepts
            // "Sales.Check" but not "SalesOld.Check". A name without a point has an empty owner
            // and never passes a given prefix.
            if (!ownerPrefix.IsEmpty() && OwnerOf(registration->GetName()).CompareNoCase(ownerPrefix) != 0)
                continue;
            const CString& name = registration->GetName();
            // Attributes whose name ends in ")_*", such as "Total(Price)_*", are kept out of every
            // collection. The length is tested first, so that shorter names are not cut.
            if (registration->GetTypeCode() == kAttributeType && name.GetLength() >= 3
                && name.Right(3) == ")_*")
                continue;
            if (registration->GetTypeCode() == kMockupType && header->GetModelKind() == CMessageDoc::kLogical)
                continue;
            if (referentsOnly && !registration->IsReferent())
                continue;
            visit(registration);
        }
    }
}

// Each path is added once, also against those the caller has put in the list. `unplacedOnly` keeps
// the models where the object is registered but no sub-model shows it.
void CProject::CollectObjectModelPaths(WORD typeCode, const CString& name, CStringList& paths, BOOL openOnly,
                                       BOOL unplacedOnly) const
{
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (openOnly && !header->GetDocument())
            continue;
        const CProjectObject* registration = header->FindRegistrationByName(typeCode, name);
        if (!registration || (unplacedOnly && registration->GetSubModelCodes().GetSize() > 0))
            continue;
        const CString path = header->GetPathName();
        if (!paths.Find(path))
            paths.AddTail(path);
    }
}

// With `stopAtFirst` the result is 0 or 1, which answers whether any model has the object without
// searching the rest.
int CProject::CountModelsWithObject(WORD typeCode, const CString& name, BOOL openOnly, BOOL stopAtFirst) const
{
    int count = 0;
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (openOnly && !header->GetDocument())
            continue;
        if (header->FindRegistrationByName(typeCode, name)) {
            ++count;
            if (stopAtFirst)
                break;
        }
    }
    return count;
}

// The path leads to a header, the header to a registration, and the last step lists the names.
// Each step passes null on to the next, so an unknown model or object adds nothing to the list.
void CProject::CollectObjectSubModels(WORD typeCode, const CString& name, const CString& modelPath,
                                      CStringList& names) const
{
    CollectHeaderSubModels(FindModelHeader(modelPath), typeCode, name, names);
}

void CProject::CollectHeaderSubModels(const CDocumentHeader* header, WORD typeCode, const CString& name,
                                      CStringList& names)
{
    CollectRegistrationSubModels(header ? header->FindRegistrationByName(typeCode, name) : nullptr, names);
}

void CProject::CollectRegistrationSubModels(const CProjectObject* registration, CStringList& names)
{
    if (!registration)
        return;
    int index = 0;
    // GetNextSubModelEntry moves the index on itself, so this loop must not. It ends when the
    // index leaves the array or turns negative, and a code without an entry adds no name.
    while (index >= 0 && index < registration->GetSubModelCodes().GetSize()) {
        if (const CProjectVue* entry = registration->GetNextSubModelEntry(index))
            names.AddTail(entry->GetName());
    }
}

CString CProject::GetFirstSubModelOfObject(const CDocumentHeader* header, WORD typeCode, const CString& name)
{
    CStringList names;
    CollectHeaderSubModels(header, typeCode, name, names);
    return names.IsEmpty() ? CString() : names.GetHead();
}

// Without a current model the active mode lets every header through, so the whole project is
// searched then. A caller that wants nothing in that case has to test it, as
// CollectActivitiesForConditions does. Mode 2 is for open models, and any other value lets all
// through.
BOOL CProject::HeaderInMode(const CDocumentHeader* header, int mode) const
{
    switch (mode) {
    case kActiveModel: {
        const CCurrentModelHost* frame = GetCurrentModelHost();
        const CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr;
        return !current || header->GetDocument() == current;
    }
    case 2: return header->GetDocument() != nullptr;
    default: return TRUE;
    }
}

// Lists the distinct owners of the activity names. Case is ignored and the first spelling met is
// kept: "Sales.Check" and "SALES.Print" give the single entry "Sales". Activities without an owner
// add nothing.
int CProject::CollectActivityPrefixes(CStringArray& owners, int mode) const
{
    owners.RemoveAll();
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (!HeaderInMode(header, mode))
            continue;
        for (POSITION r = header->GetFirstRegistrationPosition(); r;) {
            const CProjectObject* registration = header->GetNextRegistration(r);
            if (!registration || registration->GetTypeCode() != kActivityType)
                continue;
            const CString owner = OwnerOf(registration->GetName());
            if (owner.IsEmpty())
                continue;
            BOOL known = FALSE;
            for (int i = 0; i < owners.GetSize() && !known; ++i)
                known = owners[i].CompareNoCase(owner) == 0;
            if (!known)
                owners.Add(owner);
        }
    }
    return static_cast<int>(owners.GetSize());
}

// Fills two maps together: each owner with its activity names, and each name with the paths of the
// models that have it. They should come in empty, because a name already in `byName` is not added
// to `byOwner` again. The result is the number of owners.
int CProject::CollectActivitiesForConditions(std::map<CString, std::vector<CString>>& byOwner,
                                             std::map<CString, std::vector<CString>>& byName, int mode,
                                             const CString& exclude) const
{
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        const BOOL active = IsActiveHeader(header);
        // Without a current model the current model's scope holds nothing.
        if (mode == kActiveModel ? !active : !HeaderInMode(header, mode))
            continue;
        CMessageDoc* open = header->GetDocument();
        for (POSITION r = header->GetFirstRegistrationPosition(); r;) {
            const CProjectObject* registration = header->GetNextRegistration(r);
            if (!registration || registration->GetTypeCode() != kActivityType)
                continue;
            const CString& name = registration->GetName();
            const CString owner = OwnerOf(name);
            // `exclude` counts only in the active model; an activity of the same name in another
            // model is still offered.
            if (owner.IsEmpty() || (active && name == exclude))
                continue;
            // An open model shows what its activity holds now: one without a condition offers nothing.
            if (open) {
                // The condition can be checked only in an open model, where the object itself is
                // at hand. Activities of a closed model are listed unchecked, since their header
                // is all there is to read.
                auto* activity = DYNAMIC_DOWNCAST(CActivite, open->FindObject(kActivityType, name));
                if (!activity || activity->GetConditions().IsEmpty())
                    continue;
            }
            // For "Sales.Check" found in two models, the first turn adds the name to the owner
            // "Sales" and the first path to the name; the second turn finds the name and adds only
            // its path. The name thus appears once under its owner, with two paths.
            auto [models, added] = byName.try_emplace(name);
            if (added)
                byOwner[owner].push_back(name);
            models->second.push_back(header->GetPathName());
        }
    }
    return static_cast<int>(byOwner.size());
}

BOOL CProject::HasModelWithOrigin(WORD subModelCode, const CString& originPath) const
{
    for (POSITION pos = m_headers.GetHeadPosition(); pos;) {
        auto* header = static_cast<CDocumentHeader*>(m_headers.GetNext(pos));
        if (header->GetOriginSubModelCode() == subModelCode && header->GetOriginPath() == originPath)
            return TRUE;
    }
    return FALSE;
}

// --- Names across the models ---------------------------------------------------------------------

void CProject::CollectObjectNames(WORD typeCode, CMapStringToOb& names, int models, const CString& excluded) const
{
    // Each name gets the list of the paths of the models that have it. The lists are created here
    // and left in the map, so they must be deleted by whoever owns it. The excluded name is passed
    // over in the active model only, so its occurrences elsewhere still count.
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
    // The cut is at the first point, so "a.b.c" becomes "b.c.a".
    const int point = name.Find('.');
    return point < 0 ? name : name.Mid(point + 1) + "." + name.Left(point);
}

// Without the options at hand, names are shown as they are stored.
BOOL Inverted(int modelKind)
{
    const COptionsGenerales* options = GetOptionsGenerales();
    return options && options->GetInvertedNames(modelKind);
}

} // namespace

// Changes only how a name is shown; the result must not be used to look an object up, because
// registrations are found by the stored name. The type code decides which setting applies:
// conceptual for 4, logical for 6, 7 and 10, processing for 66. Types not listed here keep their
// name.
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
        const CString item = name.Mid(point + 1);
        // Under its owner's category the dictionary shows the item alone.
        if (IsDicoPrefixPass())
            return item;
        const CString separator = AfxLoadString(1019);
        const CString owner = name.Left(point);
        return Inverted(CMessageDoc::kProcessing) ? item + separator + owner : owner + separator + item;
    }
    case 67:
    case 72: {
        // Such names have the form "model path : sub-model", as RefreshPendingRegistrations builds
        // them. The 3 skips the separator, so with a project entry shown as "ABC Stock" the path's
        // name ending in " : Orders" reads "Orders (ABC Stock)". A model that the project does not
        // list is shown by its path, and a name with nothing before the separator stays as it is.
        const int at = name.Find(" : ");
        if (at < 0)
            return name;
        const CString model = name.Left(at);
        if (model.IsEmpty())
            return name;
        const CString shown = FindDocument(model) ? GetModelDisplayName(model, TRUE) : model;
        return name.Mid(at + 3) + " (" + shown + ")";
    }
    case 73: {
        // A mock-up object is named after its file.
        CString shown;
        CDocument* document = nullptr;
        if (const CWorkspaceOwner* owner = OwnerOf(this); owner && owner->FindMockupEntry(name, shown, document))
            return shown;
        return name;
    }
    default:
        return name;
    }
}
