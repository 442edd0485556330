// The explorer's entries: adding, removing and finding them for the
// models, sub-models, mock-ups, groups and files, and the navigation from
// model to model.
#include "workspace/views/ExplorerView.h"

#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "document/DictionaryNotifier.h"
#include "objects/mockup/MaquetteHeader.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/FrameworkTextIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "workspace/ExplorerLienFichier.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The item after `item` in a walk of the branch of `root`, an item before its children.
HTREEITEM NextInBranch(const CTreeCtrl& tree, HTREEITEM item, HTREEITEM root)
{
    if (HTREEITEM child = tree.GetChildItem(item))
        return child;
    // With no child to enter, the climb looks for the nearest ancestor that has a next sibling. It
    // stops at root, whose own siblings lie outside the branch. With a null root nothing stops it
    // before the top, so the walk covers the rest of the tree: for a model M holding a group G
    // with a sub-model S, followed by a model N, the order is M, G, S, N.
    for (HTREEITEM up = item; up && up != root; up = tree.GetParentItem(up))
        if (HTREEITEM next = tree.GetNextSiblingItem(up))
            return next;
    return nullptr;
}

// The next (previous) item in tree order, expanded or not.
HTREEITEM StepInTree(const CTreeCtrl& tree, HTREEITEM item, BOOL forward)
{
    if (forward)
        return NextInBranch(tree, item, nullptr);
    // Going back mirrors the forward walk. The item before N in the order M, G, S, N is S, the
    // deepest last descendant of N's previous sibling M; the item before G, which has no previous
    // sibling, is its parent M.
    HTREEITEM previous = tree.GetPrevSiblingItem(item);
    if (!previous)
        return tree.GetParentItem(item);
    // The last item of the previous sibling's branch.
    for (HTREEITEM child = tree.GetChildItem(previous); child; child = tree.GetChildItem(previous)) {
        previous = child;
        while (HTREEITEM next = tree.GetNextSiblingItem(previous))
            previous = next;
    }
    return previous;
}

// Keys for the mock-up maps are upper case, so two spellings of a path that differ in case reach
// the same entry. Every lookup, insertion and removal by path must go through here.
CString KeyOf(const CString& path)
{
    CString key = path;
    key.MakeUpper();
    return key;
}

} // namespace

// --- Shared item data and insertion ----------------------------------------------------------------

CVrItemData* CExplorerView::ShareItemData(CObject* object)
{
    // Entries that show the same object share one reference-counted CVrItemData. The count is
    // raised here for the new item, and a fresh data object is made when the tree holds no entry
    // for the object or when the object is null.
    if (object)
        if (CVrItem* existing = m_tree.FindTreeItemByObject(object, m_hRoot))
            if (CVrItemData* shared = existing->GetVrItemData()) {
                shared->AddRef();
                return shared;
            }
    return new CVrItemData(object);
}

// A null parent stands for the workspace root and a null insertAfter for the end of the siblings,
// so callers may pass a current parent that has been reset.
HTREEITEM CExplorerView::InsertEntry(CVrItem* item, HTREEITEM parent, HTREEITEM insertAfter)
{
    return item->InsertInTree(&m_tree, parent ? parent : m_hRoot, insertAfter ? insertAfter : TVI_LAST);
}

// The modified flag is set in both cases, but the lock is skipped for additions while the
// workspace is opening and for removals while it is closing. The result of the lock is not used
// here, unlike in IncludeMockup.
void CExplorerView::MarkModifiedAndLock(BOOL adding)
{
    SetModified(TRUE);
    if (adding ? !m_bOpening : !m_bClosing)
        LockWorkspace(0);
}

// Adding or removing entries changes the workspace only if the project lists the model's path as
// one of its documents. Once the workspace is modified the rule returns at once, so the lock is
// not asked for again by each further entry.
void CExplorerView::ApplyModifiedRule(const CString& modelPath, BOOL adding)
{
    if (m_bModified || !m_pProject->FindDocument(modelPath))
        return;
    MarkModifiedAndLock(adding);
}

void CExplorerView::ApplyMockupModifiedRule(const CString& path, BOOL adding)
{
    // Same rule as for models, except that membership is decided by m_workspaceMockups. A mock-up
    // that is merely known to the explorer leaves the workspace unmodified.
    if (m_bModified || !IsWorkspaceMockup(path))
        return;
    MarkModifiedAndLock(adding);
}

// --- Models and sub-models -----------------------------------------------------------------------

CVrItem* CExplorerView::AddModelItem(CDocumentHeader* header, BOOL addSubModels, HTREEITEM insertAfter)
{
    if (!header || !m_hRoot)
        return nullptr;
    auto* item = new CVrItem;
    item->Set(header->GetModelName(), kExplorerModel, ShareItemData(header));
    const HTREEITEM handle = InsertEntry(item, m_hCurrentModelsParent, insertAfter);
    // This must be set before the loop below: AddSubModelItems is called with FALSE and so hangs
    // each sub-model under the current parent, which has to be the entry just inserted.
    m_hCurrentSubModelsParent = handle;
    if (addSubModels)
        for (POSITION pos = header->GetProjectVues().GetHeadPosition(); pos;)
            AddSubModelItems(static_cast<CProjectVue*>(header->GetProjectVues().GetNext(pos)), FALSE);
    ApplyModifiedRule(CString::FromAnsi(header->GetFileStatus().m_szFullName), TRUE);
    RedrawTree();
    return item;
}

void CExplorerView::RemoveModelItems(CDocumentHeader* header)
{
    if (!header || !m_hRoot)
        return;
    m_bReactToClick = FALSE;
    for (POSITION pos = header->GetProjectVues().GetHeadPosition(); pos;)
        RemoveSubModelItems(static_cast<CProjectVue*>(header->GetProjectVues().GetNext(pos)));
    // One header can stand under several entries, so the search is repeated until it finds
    // nothing. Each pass deletes the item it found, which is what brings the loop to an end.
    while (CVrItem* item = m_tree.FindTreeItemByObject(header, m_hRoot)) {
        const HTREEITEM handle = item->m_hTreeItem;
        if (handle == m_hCurrentSubModelsParent)
            m_hCurrentSubModelsParent = nullptr;
        DeleteItemOf(handle);
    }
    // The workspace left empty: the dictionary keeps no emptied category.
    if (!m_tree.GetChildItem(m_hRoot))
        GetDictionaryNotifier().RefreshDictionary();
    m_bReactToClick = TRUE;
    ApplyModifiedRule(CString::FromAnsi(header->GetFileStatus().m_szFullName), FALSE);
    RedrawTree();
}

// Entries keep their place in the tree and only change the object they stand for. Sub-models of
// the two headers are paired by code, so one that was renamed but kept its code is still matched.
// Neither header is deleted here.
void CExplorerView::ReplaceModelHeader(CDocumentHeader* oldHeader, CDocumentHeader* newHeader)
{
    if (!oldHeader || !newHeader || oldHeader == newHeader)
        return;
    // The reference-only state is carried over from the old header, overriding whatever the new
    // one holds.
    newHeader->SetReferenceOnly(oldHeader->GetReferenceOnly());
    if (CVrItem* item = m_tree.FindTreeItemByObject(oldHeader, m_hRoot))
        item->SetDataObject(newHeader);
    for (POSITION pos = oldHeader->GetProjectVues().GetHeadPosition(); pos;) {
        auto* oldVue = static_cast<CProjectVue*>(oldHeader->GetProjectVues().GetNext(pos));
        CProjectVue* newVue = newHeader->FindProjectVue(oldVue->GetCode());
        if (!newVue) {
            // A sub-model the new header lacks goes with the old record.
            RemoveSubModelItems(oldVue);
            continue;
        }
        if (CVrItem* item = m_tree.FindTreeItemByObject(oldVue, m_hRoot))
            item->SetDataObject(newVue);
    }
    RedrawTree();
}

// A model the project lists and the tree shows keeps its entry after its document closes, now
// backed by a header read again from the file. A model without a path, not in the project, not in
// the tree, or whose file gives no header loses its entries instead.
void CExplorerView::OnModelClosing(CDocumentHeader* header)
{
    if (!header)
        return;
    const CString path = header->GetPathName();
    // An empty path finds no project entry, which leads to the removal below.
    CProjectDocument* entry = path.IsEmpty() ? nullptr : m_pProject->FindDocument(path);
    CDocumentHeader* reread = nullptr;
    if (entry && m_tree.FindTreeItemByObject(header, m_hRoot)) {
        // The file says what the closed model is, not the changes let go.
        reread = CProject::ReadModelHeader(path);
    }
    if (!reread) {
        // The entry forgets the header that dies with its document.
        if (entry && entry->GetHeader() == header)
            entry->SetHeader(nullptr);
        RemoveModelItems(header);
        return;
    }
    // The tree is switched to the new header first, while the old one and its sub-models can still
    // be walked and compared. The dictionary and the project then drop the old header before they
    // receive the new one.
    ReplaceModelHeader(header, reread);
    GetDictionaryNotifier().RemoveDictionaryModel(header);
    m_pProject->RemoveModelHeader(header);
    m_pProject->AddModelHeader(reread);
    entry->SetHeader(reread);
    GetDictionaryNotifier().UpdateDictionaryModel(reread, reread->GetModelKind(), FALSE);
    RedrawTree();
}

// With underEveryModelEntry the sub-model is added below each entry of its model; otherwise, or
// when no such entry is found, it goes below m_hCurrentSubModelsParent. With neither available
// nothing is inserted and the result is null.
CVrItem* CExplorerView::AddSubModelItems(CProjectVue* subModel, BOOL underEveryModelEntry)
{
    if (!subModel || !m_hRoot)
        return nullptr;
    // The parents are gathered before anything is inserted, so the walk does not run over a tree
    // that is changing under it.
    std::vector<HTREEITEM> parents;
    if (underEveryModelEntry && subModel->GetHeader()) {
        for (HTREEITEM it = m_hRoot; it; it = NextInBranch(m_tree, it, m_hRoot))
            if (const CVrItem* entry = GetVrItem(it);
                entry && entry->m_nKind == kExplorerModel && entry->GetDataObject() == subModel->GetHeader())
                parents.push_back(it);
    }
    if (parents.empty() && m_hCurrentSubModelsParent)
        parents.push_back(m_hCurrentSubModelsParent);
    CVrItem* current = nullptr;
    for (HTREEITEM parent : parents) {
        auto* item = new CVrItem;
        item->Set(subModel->GetName(), kExplorerSubModel, ShareItemData(subModel));
        const HTREEITEM handle = InsertEntry(item, parent, TVI_LAST);
        // The first item inserted is current until one lands under m_hCurrentSubModelsParent,
        // which takes precedence. With parents A and B and B the current parent, A's item is
        // chosen first and then replaced by B's; with A the current parent, B's item changes
        // nothing.
        if (parent == m_hCurrentSubModelsParent || !current) {
            m_hCurrentSubModel = handle;
            current = item;
        }
    }
    if (subModel->GetHeader())
        ApplyModifiedRule(CString::FromAnsi(subModel->GetHeader()->GetFileStatus().m_szFullName), TRUE);
    RedrawTree();
    return current;
}

void CExplorerView::RemoveSubModelItems(CProjectVue* subModel)
{
    if (!subModel || !m_hRoot)
        return;
    // The sub-model may have been added below several model entries, so it is removed from all of
    // them, one per pass.
    while (CVrItem* item = m_tree.FindTreeItemByObject(subModel, m_hRoot)) {
        if (item->m_hTreeItem == m_hCurrentSubModel)
            m_hCurrentSubModel = nullptr;
        DeleteItemOf(item->m_hTreeItem);
    }
    const CDocumentHeader* header = subModel->GetHeader();
    const CMessageDoc* document = header ? header->GetDocument() : nullptr;
    // When the document is closing, its sub-models leave the tree with it, and that does not count
    // as a change to the workspace. A header without a document, or with one that stays open, goes
    // through the usual rule.
    if (header && !(document && document->IsClosing()))
        ApplyModifiedRule(CString::FromAnsi(header->GetFileStatus().m_szFullName), FALSE);
}

CVrItem* CExplorerView::AddGroupItem(CVrGroupe* group, HTREEITEM parent, BOOL makeCurrent, HTREEITEM insertAfter)
{
    if (!group || !m_hRoot)
        return nullptr;
    auto* item = new CVrItem;
    item->Set(group->m_strName, kExplorerGroup, ShareItemData(group));
    const HTREEITEM handle = InsertEntry(item, parent, insertAfter);
    if (makeCurrent) {
        // The group's kind decides what it will receive next: a group under the workspace or under
        // a label item becomes the parent for models, any other kind the parent for sub-models.
        if (group->m_nGroupKind == CVrGroupe::kUnderWorkspace || group->m_nGroupKind == CVrGroupe::kUnderLabelItem)
            m_hCurrentModelsParent = handle;
        else
            m_hCurrentSubModelsParent = handle;
    }
    // Unlike a model, a group has no path to look up in the project, so adding one marks the
    // workspace modified whatever it contains, even while opening. Only the lock is skipped then.
    SetModified(TRUE);
    if (!m_bOpening)
        LockWorkspace(0);
    return item;
}

CVrItem* CExplorerView::AddLinkedFileItem(CExplorerLienFichier* link, HTREEITEM parent, HTREEITEM insertAfter)
{
    if (!link || !m_hRoot)
        return nullptr;
    auto* item = new CVrItem;
    // A linked file gets item data of its own instead of going through ShareItemData. The modified
    // flag is also left alone, so a caller that needs it must set it.
    item->Set(link->m_strName, kExplorerLinkedFile, new CVrItemData(link));
    InsertEntry(item, parent, insertAfter);
    return item;
}

// Entries are to be deleted through here so that no remembered handle is left pointing into the
// removed branch. MoveItem is the exception, since it redirects the handles itself.
void CExplorerView::DeleteItemOf(HTREEITEM item)
{
    if (!item)
        return;
    // Each remembered handle is followed up to the top, because deleting an item also deletes
    // everything below it. If m_hCurrentSubModel is S in a group G of a model M and M is deleted,
    // the climb S, G, M meets the item and the handle becomes null. The models' parent falls back
    // to the root instead. This has to precede the deletion, as the climb needs live items.
    for (HTREEITEM* current : {&m_hCurrentModelsParent, &m_hCurrentSubModelsParent, &m_hCurrentSubModel, &m_hClicked})
        for (HTREEITEM up = *current; up; up = m_tree.GetParentItem(up))
            if (up == item) {
                *current = current == &m_hCurrentModelsParent ? m_hRoot : nullptr;
                break;
            }
    m_tree.DeleteTreeItem(item);
}

// --- Mock-ups ------------------------------------------------------------------------------------

CVrItem* CExplorerView::AddOpenMockupItem(CDocument* document, BOOL newEntry, HTREEITEM insertAfter)
{
    if (!document)
        return nullptr;
    // A document that has never been saved has no path, so its title serves as the key.
    // RemoveMockupDocItems makes the same choice and must stay in step with this.
    const CString path = document->GetPathName().IsEmpty() ? document->GetTitle() : document->GetPathName();
    // The header already attached to the document wins over one registered under the path; a new
    // header is created and registered only when both are absent.
    CMockupState* mockup = MockupStateOf(document);
    CMaquetteHeader* header = mockup ? mockup->GetHeader() : nullptr;
    if (!header)
        header = FindEntryByPath(path);
    if (!header) {
        header = new CMaquetteHeader;
        header->m_strPath = path;
        header->m_strName = document->GetTitle();
        CFile::GetStatus(path, header->m_fileStatus);
        m_knownMockups.SetAt(KeyOf(path), header);
    }
    // Linked both ways: the header takes the document's source model and source object.
    header->m_pDocument = document;
    if (mockup)
        mockup->SetHeader(header);
    // The links above are refreshed even when an existing entry is returned, so a mock-up listed
    // while closed is tied to its document once it opens. With newEntry set, a second item is
    // added that shares the same data.
    if (!newEntry)
        if (CVrItem* existing = m_tree.FindTreeItemByObject(header, m_hRoot))
            return existing;
    auto* item = new CVrItem;
    item->Set(header->m_strName, kExplorerMockup, ShareItemData(header));
    m_hCurrentSubModelsParent = InsertEntry(item, m_hCurrentModelsParent, insertAfter);
    ApplyMockupModifiedRule(path, TRUE);
    return item;
}

// Adds an entry for a mock-up that need not be open. The header must have a path, since that is
// what it is registered and looked up by.
CVrItem* CExplorerView::AddMockupItem(CMaquetteHeader* header, HTREEITEM parent, BOOL newEntry, HTREEITEM insertAfter)
{
    if (!header || header->m_strPath.IsEmpty())
        return nullptr;
    // A header already registered under this path keeps its registration; the one passed in does
    // not replace it.
    void* known = nullptr;
    if (!m_knownMockups.Lookup(KeyOf(header->m_strPath), known))
        m_knownMockups.SetAt(KeyOf(header->m_strPath), header);
    if (!newEntry)
        if (CVrItem* existing = m_tree.FindTreeItemByObject(header, m_hRoot))
            return existing;
    auto* item = new CVrItem;
    item->Set(header->m_strName, kExplorerMockup, ShareItemData(header));
    m_hCurrentSubModelsParent = InsertEntry(item, parent ? parent : m_hCurrentModelsParent, insertAfter);
    ApplyMockupModifiedRule(header->m_strPath, TRUE);
    return item;
}

void CExplorerView::RemoveMockupItems(const CString& path)
{
    // The path is resolved through m_knownMockups, so a mock-up that is not registered there is
    // left untouched.
    CMaquetteHeader* header = FindEntryByPath(path);
    if (!header)
        return;
    m_bReactToClick = FALSE;
    // The items are found by the address of their header, so they must go before the header is
    // deleted at the end.
    while (CVrItem* item = m_tree.FindTreeItemByObject(header, m_hRoot))
        DeleteItemOf(item->m_hTreeItem);
    m_bReactToClick = TRUE;
    const CString key = KeyOf(path);
    // RemoveKey tells whether the mock-up belonged to the workspace. If it was only known to the
    // explorer, its removal neither modifies nor locks the workspace.
    if (m_workspaceMockups.RemoveKey(key)) {
        SetModified(TRUE);
        if (!m_bClosing)
            LockWorkspace(0);
    }
    m_knownMockups.RemoveKey(key);
    // The map and the mock-up state both hold the raw header pointer. Both have to let go of it
    // before the delete below, or they would keep a dangling pointer.
    if (CMockupState* mockup = MockupStateOf(header->m_pDocument))
        mockup->SetHeader(nullptr);
    header->m_pDocument = nullptr;
    delete header;
    RedrawTree();
}

void CExplorerView::RemoveMockupDocItems(CDocument* document)
{
    if (!document)
        return;
    RemoveMockupItems(document->GetPathName().IsEmpty() ? document->GetTitle() : document->GetPathName());
}

void CExplorerView::RenameEntryPath(const CString& oldPath, const CString& newPath)
{
    const CString oldKey = KeyOf(oldPath);
    const CString newKey = KeyOf(newPath);
    // Paths that differ only in case give the same key, so there is nothing to move in either map.
    if (oldKey == newKey)
        return;
    void* header = nullptr;
    if (m_workspaceMockups.Lookup(oldKey, header)) {
        m_workspaceMockups.RemoveKey(oldKey);
        m_workspaceMockups.SetAt(newKey, header);
        SetModified(TRUE);
        if (!m_bOpening)
            LockWorkspace(0);
    }
    // Both maps can hold the same header under the same key, so each is re-keyed on its own. The
    // path stored in the header is updated here, through the map of known mock-ups, and the
    // entry's displayed name stays as it was.
    if (m_knownMockups.Lookup(oldKey, header)) {
        m_knownMockups.RemoveKey(oldKey);
        m_knownMockups.SetAt(newKey, header);
        static_cast<CMaquetteHeader*>(header)->m_strPath = newPath;
    }
}

void CExplorerView::AddLinkedFile(CDocument* mockupDocument, const CString& path)
{
    const CMockupState* mockup = MockupStateOf(mockupDocument);
    IncludeMockup(mockup ? mockup->GetHeader() : nullptr, path);
}

// Makes a mock-up part of the workspace without adding a tree item. A null header or a path
// already included is ignored.
void CExplorerView::IncludeMockup(CMaquetteHeader* header, const CString& path)
{
    if (!header || IsWorkspaceMockup(path))
        return;
    // The lock comes before any change: a non-zero result leaves the map, the header and the
    // modified flag as they were. While the workspace is opening no lock is requested.
    if (!m_bOpening && LockWorkspace(0) != 0)
        return;
    m_workspaceMockups.SetAt(KeyOf(path), header);
    header->m_strPath = path;
    SetModified(TRUE);
}

// Only the membership ends here. The tree items, the header and its registration in m_knownMockups
// stay, in contrast to RemoveMockupItems.
void CExplorerView::ExcludeMockup(const CString& path)
{
    if (!m_workspaceMockups.RemoveKey(KeyOf(path)))
        return;
    SetModified(TRUE);
    if (!m_bClosing)
        LockWorkspace(0);
}

BOOL CExplorerView::IsWorkspaceMockup(const CString& path) const
{
    // Lookup requires somewhere to put the value; only its result matters here.
    void* header = nullptr;
    return !path.IsEmpty() && m_workspaceMockups.Lookup(KeyOf(path), header);
}

CMaquetteHeader* CExplorerView::FindEntryByPath(const CString& path) const
{
    void* header = nullptr;
    if (path.IsEmpty() || !m_knownMockups.Lookup(KeyOf(path), header))
        return nullptr;
    return static_cast<CMaquetteHeader*>(header);
}

CMaquetteHeader* CExplorerView::ReadMockupHeader(const CString& path)
{
    // A registered mock-up is returned as it is, without reading the file again.
    if (CMaquetteHeader* known = FindEntryByPath(path))
        return known;
    // The header is held by the unique_ptr until it has been read and registered, so a failed read
    // frees it and leaves no trace in the map.
    auto header = std::make_unique<CMaquetteHeader>();
    header->m_strPath = path;
    header->m_strName = GetFileBaseName(path);
    CMockupFileHost* host = GetMockupFileHost();
    if (!host || !host->ReadHeader(path, *header)) {
        AfxMessageBox(path + "\n" + AfxLoadString(AFX_IDP_FAILED_TO_OPEN_DOC), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    CFile::GetStatus(path, header->m_fileStatus);
    // From here on the map's raw pointer keeps the header reachable, and RemoveMockupItems is what
    // deletes it.
    m_knownMockups.SetAt(KeyOf(path), header.get());
    return header.release();
}

// Returns 1 when no known mock-up is left open and 0 as soon as one stays open, be it through the
// user's answer, a missing host or a failed save. Documents closed before that point stay closed.
int CExplorerView::CloseOpenMockups(BOOL ask)
{
    // The documents first: closing one removes entries of the map walked.
    std::vector<std::pair<CString, CDocument*>> open;
    for (POSITION pos = m_knownMockups.GetStartPosition(); pos;) {
        CString key;
        void* header = nullptr;
        m_knownMockups.GetNextAssoc(pos, key, header);
        if (CDocument* document = static_cast<CMaquetteHeader*>(header)->m_pDocument)
            open.emplace_back(static_cast<CMaquetteHeader*>(header)->m_strPath, document);
    }
    CMockupFileHost* host = GetMockupFileHost();
    for (const auto& [path, document] : open) {
        // The question is put again for each open document, and any answer but yes ends the whole
        // operation.
        if (ask && AfxMessageBox(GetDLLText(kDllCloseWorkspaceModels), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        if (!host)
            return 0;
        // While the host saves and closes, the busy flag makes the navigation methods refuse to
        // move, since they test it first. It is cleared before either result is acted on.
        m_bBusy = TRUE;
        const BOOL saved = host->SaveModified(document);
        if (saved)
            host->Close(document);
        m_bBusy = FALSE;
        if (!saved)
            return 0;
        // The entry is looked up again by path because closing may have deleted the header. A
        // header that still has a document means the close did not take place.
        if (const CMaquetteHeader* header = FindEntryByPath(path); header && header->m_pDocument)
            return 0;
    }
    return 1;
}

void CExplorerView::ClearWorkspaceMockups(BOOL removeClosed)
{
    // With removeClosed, mock-ups without an open document lose their entries and headers
    // altogether. Open ones keep both and only stop belonging to the workspace when the map is
    // emptied.
    if (removeClosed) {
        // The paths are copied out first: RemoveMockupItems takes keys out of the map walked here
        // and deletes the headers the paths come from.
        std::vector<CString> closed;
        for (POSITION pos = m_workspaceMockups.GetStartPosition(); pos;) {
            CString key;
            void* header = nullptr;
            m_workspaceMockups.GetNextAssoc(pos, key, header);
            if (!static_cast<CMaquetteHeader*>(header)->m_pDocument)
                closed.push_back(static_cast<CMaquetteHeader*>(header)->m_strPath);
        }
        for (const CString& path : closed)
            RemoveMockupItems(path);
    }
    m_workspaceMockups.RemoveAll();
}

BOOL CExplorerView::IsInWorkspace(const CString& path, BOOL isMockup) const
{
    // Being known is enough in this case: a registered model header or a known mock-up counts even
    // if the workspace does not list it. The other case asks for actual membership.
    if (isMockup)
        return m_pProject->FindModelHeader(path) != nullptr || FindEntryByPath(path) != nullptr;
    return m_pProject->FindDocument(path) != nullptr || IsWorkspaceMockup(path);
}

BOOL CExplorerView::ContainsModelPath(const CString& path) const
{
    return m_pProject->FindDocument(path) != nullptr || FindEntryByPath(path) != nullptr;
}

void CExplorerView::SaveModifiedMockups()
{
    // The documents are collected first, so no save or prompt runs while the map is being walked.
    std::vector<CDocument*> open;
    for (POSITION pos = m_workspaceMockups.GetStartPosition(); pos;) {
        CString key;
        void* header = nullptr;
        m_workspaceMockups.GetNextAssoc(pos, key, header);
        if (CDocument* document = static_cast<CMaquetteHeader*>(header)->m_pDocument)
            open.push_back(document);
    }
    CMockupFileHost* host = GetMockupFileHost();
    const COptionsGenerales* options = ::GetOptionsGenerales();
    for (CDocument* document : open) {
        if (!document->IsModified())
            continue;
        // Confirmed saves: the application's prompt once, for every document.
        if (options && options->GetConfirmAutoSave()) {
            // SaveAllModified goes through all the application's open documents, so the first
            // modified mock-up triggers it and the loop then ends. Without confirmation, each
            // modified document is saved directly by the host.
            if (CWinApp* app = AfxGetApp())
                app->SaveAllModified();
            return;
        }
        if (host)
            host->Save(document);
    }
}

// Recreates below `to` the group structure found below `from`, and places the target model's own
// sub-models into it. Groups are copied, whereas sub-models are moved from where they stand in the
// target. The first call may leave modelEntry and header null; the recursion passes them on so
// that nested groups still resolve to the same model.
void CExplorerView::CopyGroupsAndSubModels(HTREEITEM from, HTREEITEM to, HTREEITEM modelEntry,
                                           CDocumentHeader* header)
{
    if (!from || !to)
        return;
    if (!modelEntry)
        modelEntry = to;
    if (!header) {
        const CVrItem* model = GetVrItem(modelEntry);
        if (!model || model->m_nKind != kExplorerModel)
            return;
        header = static_cast<CDocumentHeader*>(model->GetDataObject());
    }
    if (!header)
        return;
    // The insertion point follows the last entry placed, which reproduces the source order. For a
    // source with S1 and then a group G holding S2, S1 is moved to the front, G is created after
    // it, and the recursive call moves S2 into G.
    HTREEITEM position = TVI_FIRST;
    for (HTREEITEM child = m_tree.GetChildItem(from); child; child = m_tree.GetNextSiblingItem(child)) {
        const CVrItem* entry = GetVrItem(child);
        if (!entry)
            continue;
        if (entry->m_nKind == kExplorerGroup) {
            const auto* group = static_cast<const CVrGroupe*>(entry->GetDataObject());
            if (!group)
                continue;
            HTREEITEM found = nullptr;
            // The search starts below `to`, so `to` itself is never a match. The first group of
            // that name is reused, which keeps a repeated copy from creating the group again.
            for (HTREEITEM it = NextInBranch(m_tree, to, to); it; it = NextInBranch(m_tree, it, to)) {
                const CVrItem* candidate = GetVrItem(it);
                const auto* other = candidate && candidate->m_nKind == kExplorerGroup
                                        ? static_cast<const CVrGroupe*>(candidate->GetDataObject())
                                        : nullptr;
                if (other && other->m_strName == group->m_strName) {
                    found = it;
                    break;
                }
            }
            if (!found) {
                // The copy takes over name, description and kind. It is not made current, so later
                // additions keep their parent.
                auto* copy = new CVrGroupe;
                copy->m_strName = group->m_strName;
                copy->m_strDescription = group->m_strDescription;
                copy->m_nGroupKind = group->m_nGroupKind;
                found = AddGroupItem(copy, to, FALSE, position)->m_hTreeItem;
            }
            position = found;
            if (m_tree.ItemHasChildren(child))
                CopyGroupsAndSubModels(child, found, modelEntry, header);
        } else if (entry->m_nKind == kExplorerSubModel) {
            const auto* vue = static_cast<const CProjectVue*>(entry->GetDataObject());
            if (!vue || vue->GetName().IsEmpty())
                continue;
            // The two headers hold different sub-model objects, so the name links them. Sub-models
            // without a counterpart in the target are skipped, and the insertion point stays where
            // it was.
            CProjectVue* target = header->FindProjectVueByName(vue->GetName());
            if (!target)
                continue;
            if (CVrItem* existing = m_tree.FindTreeItemByObject(target, modelEntry))
                if (const HTREEITEM moved = MoveItem(existing->m_hTreeItem, to, position))
                    position = moved;
        }
    }
}

HTREEITEM CExplorerView::GetSelectedModelEntry() const
{
    const HTREEITEM selected = m_tree.GetSelectedItem();
    const CVrItem* entry = GetVrItem(selected);
    if (!entry)
        return nullptr;
    switch (entry->m_nKind) {
    case kExplorerModel:
    case kExplorerMockup: return selected;
    case kExplorerSubModel: return GetModelAncestor(selected);
    case kExplorerGroup: {
        const auto* group = static_cast<const CVrGroupe*>(entry->GetDataObject());
        // A group under a model leads to that model, while any other group stands for itself, so
        // the result is not necessarily a model or mock-up entry.
        return group && group->m_nGroupKind == CVrGroupe::kUnderModel ? GetModelAncestor(selected) : selected;
    }
    default: return nullptr;
    }
}

// --- Navigation ----------------------------------------------------------------------------------

BOOL CExplorerView::SelectNextModel(HTREEITEM start, BOOL select) { return StepToModel(start, select, TRUE); }

BOOL CExplorerView::SelectPreviousModel(HTREEITEM start, BOOL select) { return StepToModel(start, select, FALSE); }

// Moves to the nearest model or mock-up before or after the starting entry. There is no
// wrap-around: reaching the end of the tree gives FALSE.
BOOL CExplorerView::StepToModel(HTREEITEM start, BOOL select, BOOL forward)
{
    if (m_bBusy || !m_hRoot)
        return FALSE;
    // The starting point is the one given, else the current parent of sub-models, else the
    // selection, else the first item of the tree.
    HTREEITEM item = start ? start : m_hCurrentSubModelsParent;
    if (!item)
        item = m_tree.GetSelectedItem();
    if (!item)
        item = m_tree.GetRootItem();
    // The step is taken before the first test, so the starting entry is never its own result.
    for (item = StepInTree(m_tree, item, forward); item; item = StepInTree(m_tree, item, forward)) {
        const CVrItem* entry = GetVrItem(item);
        if (entry && entry->GetVrItemData() && (entry->m_nKind == kExplorerModel || entry->m_nKind == kExplorerMockup))
            break;
    }
    if (item && select) {
        // SelectItem calls the click handler directly, before it returns, so the flag applies to
        // this one click and can be cleared right after.
        m_bActivateOnClick = TRUE;
        SelectItem(item, TRUE);
        m_bActivateOnClick = FALSE;
    }
    return item != nullptr;
}

BOOL CExplorerView::SelectNextSubModel(HTREEITEM start, BOOL select)
{
    if (m_bBusy)
        return FALSE;
    HTREEITEM item = start ? start : m_hCurrentSubModel;
    if (!item)
        return FALSE;
    const HTREEITEM model = GetModelAncestor(item);
    if (!model)
        return FALSE;
    // Passing the model as the root keeps the walk inside its branch. Sub-models in nested groups
    // are reached, but the next model's are not.
    HTREEITEM next = NextInBranch(m_tree, item, model);
    while (next && (!GetVrItem(next) || GetVrItem(next)->m_nKind != kExplorerSubModel))
        next = NextInBranch(m_tree, next, model);
    if (!next)
        return FALSE;
    return select ? SelectItem(next, TRUE) : TRUE;
}

BOOL CExplorerView::SelectPreviousSubModel(HTREEITEM start, BOOL select)
{
    if (m_bBusy)
        return FALSE;
    HTREEITEM item = start ? start : m_hCurrentSubModel;
    if (!item)
        return FALSE;
    const HTREEITEM model = GetModelAncestor(item);
    if (!model)
        return FALSE;
    // StepInTree knows no branch limit, so the loop has to stop at the model itself. The model
    // precedes all its descendants in the walk, so going back from any of them meets it before
    // leaving the branch.
    HTREEITEM previous = StepInTree(m_tree, item, FALSE);
    while (previous && previous != model && (!GetVrItem(previous) || GetVrItem(previous)->m_nKind != kExplorerSubModel))
        previous = StepInTree(m_tree, previous, FALSE);
    if (!previous || previous == model)
        return FALSE;
    return select ? SelectItem(previous, TRUE) : TRUE;
}

// Brings the tree in line with the sub-model shown in a view. The result is 0 only when the
// explorer is busy; a view without a header or active sub-model, or a sub-model without an entry,
// still gives 1.
int CExplorerView::SelectSubModel(CMessageView* view)
{
    if (m_bBusy)
        return 0;
    CMessageDoc* document = view ? view->GetDocument() : nullptr;
    CDocumentHeader* header = document ? document->GetHeader() : nullptr;
    const CDiagramState* state = document ? GetFirstDiagramState(document) : nullptr;
    const CVuePartielle* shown = state ? state->GetActiveSubModel() : nullptr;
    if (!header || !shown)
        return 1;
    CProjectVue* subModel = header->FindProjectVue(static_cast<WORD>(shown->GetCode()));
    CVrItem* entry = subModel ? m_tree.FindTreeItemByObject(subModel, m_hRoot) : nullptr;
    if (entry) {
        // The flag is down during the click that SelectItem passes on, and raised again once it
        // has been handled.
        m_bReactToClick = FALSE;
        SelectItem(entry->m_hTreeItem, TRUE);
        m_bReactToClick = TRUE;
    }
    return 1;
}

int CExplorerView::SelectEntry(const CObject* object)
{
    if (m_bBusy)
        return 0;
    if (CVrItem* entry = m_tree.FindTreeItemByObject(object, m_hRoot)) {
        m_bReactToClick = FALSE;
        SelectItem(entry->m_hTreeItem, TRUE);
        m_bReactToClick = TRUE;
    }
    return 1;
}

// Selects the item and, if act is set, passes it on as if it had been clicked. The value returned
// is that of the selection, not of the click handler.
BOOL CExplorerView::SelectItem(HTREEITEM item, BOOL act)
{
    const BOOL selected = m_tree.SelectItem(item);
    if (act && item) {
        // The click handler acts on the selected item when the notification comes from here.
        NMHDR notify{};
        notify.hwndFrom = m_tree.GetSafeHwnd();
        notify.idFrom = kSelectSource;
        notify.code = NM_CLICK;
        LRESULT result = 0;
        OnClick(&notify, &result);
    }
    return selected;
}

// The search starts at the parent, so a model passed in does not count as its own ancestor. An
// entry without item data or the workspace entry ends it with null.
HTREEITEM CExplorerView::GetModelAncestor(HTREEITEM item) const
{
    for (HTREEITEM up = item ? m_tree.GetParentItem(item) : nullptr; up; up = m_tree.GetParentItem(up)) {
        const CVrItem* entry = GetVrItem(up);
        if (!entry || entry->m_nKind == kExplorerWorkspace)
            return nullptr;
        if (entry->m_nKind == kExplorerModel)
            return up;
    }
    return nullptr;
}

// Falls back to the root when no group lies above the item, so callers get a usable parent even
// for a null item. Entries without item data are passed over here, not treated as the end.
HTREEITEM CExplorerView::GetGroupAncestor(HTREEITEM item) const
{
    for (HTREEITEM up = item ? m_tree.GetParentItem(item) : nullptr; up; up = m_tree.GetParentItem(up)) {
        const CVrItem* entry = GetVrItem(up);
        if (entry && entry->m_nKind == kExplorerGroup)
            return up;
    }
    return m_hRoot;
}

HTREEITEM CExplorerView::MoveItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    if (!m_tree.GetSafeHwnd() || !item)
        return nullptr;
    // The current entries follow the branch to its new place.
    const HTREEITEM moved = m_tree.CopyTreeBranch(item, newParent, insertAfter);
    if (!moved)
        return nullptr;
    // The copied branch has new handles, so old and new are paired by walking both branches side
    // by side. If A with children B and C is copied to A' with B' and C', the pairs are A and A',
    // C and C', B and B'.
    std::vector<std::pair<HTREEITEM, HTREEITEM>> pairs;
    std::vector<std::pair<HTREEITEM, HTREEITEM>> stack{{item, moved}};
    while (!stack.empty()) {
        auto [from, to] = stack.back();
        stack.pop_back();
        pairs.emplace_back(from, to);
        HTREEITEM a = m_tree.GetChildItem(from);
        HTREEITEM b = m_tree.GetChildItem(to);
        for (; a && b; a = m_tree.GetNextSiblingItem(a), b = m_tree.GetNextSiblingItem(b))
            stack.emplace_back(a, b);
    }
    // Any remembered handle in the old branch is redirected to its copy. This must happen before
    // the old branch is deleted, after which its handles mean nothing.
    for (auto [from, to] : pairs)
        for (HTREEITEM* current : {&m_hCurrentModelsParent, &m_hCurrentSubModelsParent, &m_hCurrentSubModel, &m_hClicked})
            if (*current == from)
                *current = to;
    m_tree.DeleteTreeItem(item);
    return moved;
}

// --- What the project asks of the explorer ----------------------------------------------------------

void CExplorerView::AddModelEntry(CDocumentHeader* header)
{
    if (!header || !m_hRoot)
        return;
    // AddModelItem inserts under m_hCurrentModelsParent, so the root is put there for the one call
    // and the former parent restored. The new model does remain the current parent for sub-models.
    const HTREEITEM parent = m_hCurrentModelsParent;
    m_hCurrentModelsParent = m_hRoot;
    AddModelItem(header, TRUE, TVI_LAST);
    m_hCurrentModelsParent = parent;
    RedrawTree();
}

void CExplorerView::AddProjectGroup(const CString& name, const CString& path)
{
    if (!m_hRoot)
        return;
    auto* group = new CVrGroupe;
    group->m_strName = name;
    // A project's node keeps its file.
    group->m_strDescription = path;
    group->m_nGroupKind = CVrGroupe::kUnderWorkspace;
    // Being made current and of the workspace kind, the group becomes the parent for the models
    // added next through AddModelItem. AddModelEntry still places its model directly under the
    // root.
    AddGroupItem(group, m_hRoot, TRUE, TVI_LAST);
    RedrawTree();
}

BOOL CExplorerView::FindMockupEntry(const CString& path, CString& name, CDocument*& document) const
{
    // When the path is unknown, name and document are left as the caller set them. For a known
    // mock-up that is not open, the result is TRUE with a null document.
    const CMaquetteHeader* header = FindEntryByPath(path);
    if (!header)
        return FALSE;
    name = header->m_strName;
    document = header->m_pDocument;
    return TRUE;
}

void CExplorerView::SelectMockupEntry(const CString& path) { SelectEntry(FindEntryByPath(path)); }

// Appends to the list without clearing it. The paths come from the headers, which keep their
// original spelling, and not from the upper-case keys; mock-ups outside the workspace are
// included.
void CExplorerView::CollectMockupPaths(CStringList& paths) const
{
    for (POSITION pos = m_knownMockups.GetStartPosition(); pos;) {
        CString key;
        void* header = nullptr;
        m_knownMockups.GetNextAssoc(pos, key, header);
        paths.AddTail(static_cast<const CMaquetteHeader*>(header)->m_strPath);
    }
}
