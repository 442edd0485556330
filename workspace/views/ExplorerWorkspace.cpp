// The workspace file, opening, saving and locking.
#include "document/DictionaryNotifier.h"
#include "workspace/views/ExplorerView.h"

#include "document/FileLockHost.h"
#include "objects/mockup/MaquetteHeader.h"
#include "workspace/views/DialogDescriptionModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsGenerales.h"
#include "workspace/ExplorerLienFichier.h"
#include "workspace/VrItem.h"
#include "workspace/WorkspaceFile.h"
#include "workspace/views/WorkspaceFrame.h"

namespace {

// Reads, writes, opens, closes and locks the workspace file on behalf of the explorer view.
// CWorkspaceFile handles the text format and asks the view's project and tree for entries through
// the two adapter classes below. Opening first closes the current workspace, then builds a new
// tree from the file; saving formats the tree and records the written file's status in the
// project. That recorded status is what later checks compare with the disk to notice another
// program's change. The outer window is reached through GetWorkspaceFrame, and the commands enter
// through OnWorkspaceCommand.
constexpr UINT kIdsLockedForSave = 21;   // "Vandrel ne peut enregistrer l'espace de travail car ..."
constexpr UINT kIdsLockedForChange = 22; // "Vous ne pouvez pas modifier l'espace de travail car ..."
constexpr UINT kIdsSaveWorkspaceTitle = 23;
constexpr UINT kIdsOpenWorkspaceTitle = 24;
constexpr UINT kIdsSaveWorkspaceChanges = 30;
constexpr UINT kIdsWorkspaceChangedByOther = 159;

// Not owned here: SetWorkspaceFrame stores the pointer, and null means that no frame is installed.
CWorkspaceFrame* g_frame = nullptr;

// The explorer and its project as the workspace file asks them.
class CExplorerFileHost : public CWorkspaceFileHost {
public:
    explicit CExplorerFileHost(CExplorerView& view) : m_view(view) {}

    CDocumentHeader* OpenModelHeader(const CString& path, const CString& name, WORD kind) override
    {
        CProject& project = m_view.GetProject();
        // A header the project already has is reused, so a model met twice shares one header
        // instead of being read from disk again.
        CDocumentHeader* header = project.FindModelHeader(path);
        if (!header) {
            header = CProject::ReadModelHeader(path);
            if (!header)
                return nullptr;
            project.AddModelHeader(header);
        }
        // The header and the project entry are looked up separately: a known header may still lack
        // an entry, and a path that already has one keeps its first name and kind.
        if (!project.FindDocument(path)) {
            auto* entry = new CProjectDocument;
            entry->SetProject(&project);
            entry->SetName(name);
            entry->SetPathName(path);
            entry->SetKind(kind);
            entry->SetHeader(header);
            // When the project refuses the entry, ownership stays here and it is deleted; the
            // header is still returned.
            if (!project.AddDocument(entry))
                delete entry;
        }
        return header;
    }
    CObject* OpenMockup(const CString& path, const CString& name) override
    {
        CMaquetteHeader* header = m_view.ReadMockupHeader(path);
        if (!header)
            return nullptr;
        // The name comes from the workspace file, and is set before IncludeMockup receives the
        // header.
        header->m_strName = name;
        m_view.IncludeMockup(header, path);
        return header;
    }
    short GetLinkedFileImage(const CString& path) override
    {
        return static_cast<short>(m_view.GetLinkedFileImage(path));
    }
    BOOL GetModelEntryName(const CDocumentHeader* header, CString& name) const override
    {
        const CProjectDocument* entry = m_view.GetProject().FindDocument(header->GetPathName());
        // A header without a project entry gives FALSE and leaves the caller's name untouched.
        if (!entry)
            return FALSE;
        name = entry->GetName();
        return TRUE;
    }
    BOOL GetMockupEntry(const CObject* mockup, CString& path, CString& name) const override
    {
        const auto* header = DYNAMIC_DOWNCAST(CMaquetteHeader, const_cast<CObject*>(mockup));
        // Two cases give FALSE before either output is written: an object that is not a
        // CMaquetteHeader, and a mock-up whose path is not part of this workspace.
        if (!header || !m_view.IsWorkspaceMockup(header->m_strPath))
            return FALSE;
        path = header->m_strPath;
        name = header->m_strName;
        return TRUE;
    }

private:
    CExplorerView& m_view;
};

// The entries as the tree control shows them.
class CTreeEntries : public CWorkspaceEntries {
public:
    explicit CTreeEntries(const CDragTreeCtrl& tree) : m_tree(tree) {}
    void GetChildren(const CVrItem& entry, std::vector<CVrItem*>& children) const override
    {
        // The caller's vector is replaced, not appended to. It receives the direct children in
        // sibling order as pointers to the tree's own items, which the caller must not delete.
        children.clear();
        for (HTREEITEM child = m_tree.GetChildItem(entry.m_hTreeItem); child; child = m_tree.GetNextSiblingItem(child))
            children.push_back(m_tree.GetVrItem(child));
    }

private:
    const CDragTreeCtrl& m_tree;
};

} // namespace

// Returns the frame that was installed before, so that a caller can put it back; null uninstalls.
CWorkspaceFrame* SetWorkspaceFrame(CWorkspaceFrame* frame)
{
    CWorkspaceFrame* previous = g_frame;
    g_frame = frame;
    return previous;
}

CWorkspaceFrame& GetWorkspaceFrame()
{
    // CNoFrame overrides nothing: it carries the base class's default behaviour, so callers can
    // use the returned reference without testing for a frame.
    struct CNoFrame : CWorkspaceFrame {};
    static CNoFrame none;
    return g_frame ? *g_frame : none;
}

// --- The file ---------------------------------------------------------------------------

WORD CExplorerView::ReadWorkspaceFile(BOOL report)
{
    CExplorerFileHost host(*this);
    CWorkspaceFile file(host, m_strWorkspacePath);
    CVrItem* root = nullptr;
    CFileStatus status;
    const WORD result = file.Read(report, root, status);
    // The root goes into the tree whenever the reader delivers one, even if the result is not
    // kWorkspaceRead, so part of a workspace may show after a failed read.
    if (root) {
        m_strWorkspaceName = root->m_strLabel;
        // m_bBusy brackets the tree changes this code makes itself, here as in CloseWorkspace and
        // OpenWorkspace; it must be lowered again after each of them.
        m_bBusy = TRUE;
        m_hRoot = root->InsertInTree(&m_tree, TVI_ROOT, TVI_LAST);
        m_bBusy = FALSE;
        m_hCurrentModelsParent = m_hRoot;
    }
    // The status is recorded after a complete read and in no other case. FindChangesByOthers and
    // LockWorkspace compare the disk with it.
    if (result == kWorkspaceRead) {
        m_pProject->SetWorkspaceFileStatus(status);
        m_pProject->SaveWorkspacePathInProfile();
    }
    return result;
}

CString CExplorerView::FormatEntryLine(UINT level, const CVrItem& entry) const
{
    // The host needs a view it may change, hence the cast in this const method.
    CExplorerFileHost host(const_cast<CExplorerView&>(*this));
    return CWorkspaceFile(host, m_strWorkspacePath).FormatEntryLine(level, entry);
}

BOOL CExplorerView::WriteWorkspaceFile()
{
    // Our own lock on the file is released before the file is written.
    UnlockWorkspace();
    CExplorerFileHost host(*this);
    CWorkspaceFile file(host, m_strWorkspacePath);
    CWaitCursor wait;
    CString text;
    if (CVrItem* root = GetVrItem(m_hRoot))
        text = file.FormatWorkspace(m_strWorkspaceName, *root, CTreeEntries(m_tree));
    else
        text = file.FormatWorkspace(m_strWorkspaceName, CVrItem(), CWorkspaceEntries());
    const COptionsGenerales* options = GetOptionsGenerales();
    CFileStatus status;
    // A backup is requested if the general options exist and ask for one; without options none is
    // made. On failure the recorded status stays that of the earlier file.
    if (!file.Write(text, options && options->GetBackupFile(), status))
        return FALSE;
    // Recording the status of the file just written keeps our own save from looking like a change
    // by another program.
    m_pProject->SetWorkspaceFileStatus(status);
    m_pProject->SaveWorkspacePathInProfile();
    return TRUE;
}

// --- Locking ----------------------------------------------------------------------------

WORD CExplorerView::LockWorkspace(int purpose)
{
    // A workspace never saved has no file to lock, and 0 lets the caller go on as if the lock had
    // been obtained.
    if (m_strWorkspacePath.IsEmpty())
        return 0;
    // A change is refused with 2 when the file on disk differs from the one recorded, since it
    // would be made to outdated contents. No recorded name, or a file whose status cannot be read,
    // skips the test. Saving does not pass here: SaveWorkspace calls CanOverwrite instead.
    if (purpose == kLockForChange) {
        const CFileStatus& recorded = m_pProject->GetWorkspaceFileStatus();
        CFileStatus now;
        if (recorded.m_szFullName[0] && CFile::GetStatus(m_strWorkspacePath, now) && HasFileChanged(recorded, now)) {
            AfxMessageBox(AfxLoadString(kIdsWorkspaceChangedByOther), MB_OK);
            return 2;
        }
    }
    // Result 2 leads to the question, and Yes tries the lock again, as often as the user wants.
    // Any other result, 0 included, goes back to the caller at once; No gives 2.
    for (;;) {
        const int result = AcquireFileLock(m_strWorkspacePath, m_pLock);
        if (result != 2)
            return static_cast<WORD>(result);
        const UINT question = purpose == kLockForSave ? kIdsLockedForSave : kIdsLockedForChange;
        if (AfxMessageBox(AfxLoadString(question), MB_YESNO) != IDYES)
            return 2;
    }
}

void CExplorerView::UnlockWorkspace() { ReleaseFileLock(m_pLock); }

// --- Choosing, closing, opening ------------------------------------------------------------

CString CExplorerView::ChooseWorkspaceFile(int mode)
{
    const CString extension = AfxLoadString(kIdsWorkspaceExtension);
    CString filter;
    filter.Format(AfxLoadString(kIdsWorkspaceFilter).GetString(), extension.GetString());
    // The dialog expects description and pattern pairs closed by two bars. With the extension
    // "abc" the filter ends in "|*.abc||".
    filter += "|*." + extension + "||";
    const DWORD flags = OFN_HIDEREADONLY | (mode == kChooseOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dialog(mode == kChooseOpen, extension, nullptr, flags, filter, this);
    const CString title = AfxLoadString(mode == kChooseOpen ? kIdsOpenWorkspaceTitle : kIdsSaveWorkspaceTitle);
    // lpstrTitle and lpstrInitialDir keep bare pointers into these strings, so title and folder
    // must live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    const CString folder = GetDefaultDirectory();
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return CString();
    CString path = dialog.GetPathName();
    // The extension is added unless the name already ends in it, whatever the case. With "abc",
    // "plant" becomes "plant.abc" and "plant.txt" becomes "plant.txt.abc", while "plant.ABC"
    // stays. A cancelled dialog has already returned an empty string.
    if (GetFileExtension(GetFileNamePart(path)).CompareNoCase(extension) != 0)
        path += "." + extension;
    return path;
}

// Returns 1 once the workspace is empty and 0 if the user or the frame refused. The order matters:
// other files close first, then the save question is asked, then the models close, and the project
// and tree are emptied after the last point where the close can be refused. Each exit lowers
// m_bClosing and sets the keep-file question back to TRUE.
int CExplorerView::CloseWorkspace()
{
    CWorkspaceFrame& frame = GetWorkspaceFrame();
    m_bClosing = TRUE;
    UnlockWorkspace();
    m_pProject->SetAskKeepFile(!m_bQuiet);
    if (!frame.CloseOtherFiles()) {
        m_bClosing = FALSE;
        m_pProject->SetAskKeepFile(TRUE);
        RedrawTree();
        return 0;
    }
    // The question needs a modified workspace with at least one entry under the root; a quiet
    // close, or one with an empty tree, goes on without asking.
    if (!m_bQuiet && m_bModified && m_hRoot && m_tree.GetChildItem(m_hRoot)) {
        const int answer = AfxMessageBox(AfxLoadString(kIdsSaveWorkspaceChanges), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            m_bClosing = FALSE;
            m_pProject->SetAskKeepFile(TRUE);
            return 0;
        }
        if (answer == IDYES)
            SaveWorkspace(FALSE);
    }
    // A quiet close is a refresh: a modified model keeps its window and its changes.
    if (!frame.CloseModels(m_bQuiet)) {
        m_bClosing = FALSE;
        m_pProject->SetAskKeepFile(TRUE);
        RedrawTree();
        return 0;
    }
    m_pProject->RemoveAllDocuments(TRUE);
    // The dictionary empties with the workspace: only the open models' objects stay.
    GetDictionaryNotifier().RefreshDictionary();
    // Emptied here, which is why OpenWorkspace works on a copy of the path it is given.
    m_strWorkspacePath.Empty();
    m_strWorkspaceName = AfxLoadString(kIdsDefaultWorkspaceName);
    frame.ShowWorkspacePath(CString());
    m_bBusy = TRUE;
    if (m_hRoot) {
        // The root item is kept and renamed, so m_hRoot remains valid; its children go. A new root
        // is made in the other branch, for instance after OpenWorkspace deleted the old one and
        // the read failed.
        m_tree.DeleteChildItems(m_hRoot);
        if (CVrItem* root = GetVrItem(m_hRoot))
            root->m_strLabel = m_strWorkspaceName;
    } else {
        auto* root = new CVrItem;
        root->Set(m_strWorkspaceName, kExplorerWorkspace, nullptr);
        m_hRoot = root->InsertInTree(&m_tree, TVI_ROOT, TVI_LAST);
    }
    m_bBusy = FALSE;
    // These handles may point at items just deleted, so they are reset together with the tree.
    m_hCurrentModelsParent = m_hRoot;
    m_hCurrentSubModelsParent = nullptr;
    m_hCurrentSubModel = nullptr;
    m_bModified = FALSE;
    UnlockWorkspace();
    m_pProject->SetAskKeepFile(TRUE);
    RedrawTree();
    m_bClosing = FALSE;
    frame.RecomputeWorkingDirectory();
    return 1;
}

void CExplorerView::OpenWorkspace(const CString& pathGiven)
{
    // A copy: the path given may be the workspace's own, which closing empties.
    const CString path = pathGiven;
    CWorkspaceFrame& frame = GetWorkspaceFrame();
    m_bOpening = TRUE;
    if (!CloseWorkspace()) {
        m_bOpening = FALSE;
        return;
    }
    // The file is chosen after the old workspace has closed; cancelling the dialog therefore
    // leaves the empty default workspace.
    m_strWorkspacePath = path.IsEmpty() ? ChooseWorkspaceFile(kChooseOpen) : path;
    if (!m_strWorkspacePath.IsEmpty()) {
        m_bBusy = TRUE;
        // The root left by CloseWorkspace is removed because ReadWorkspaceFile inserts one of its
        // own; otherwise the tree would have two.
        m_tree.DeleteTreeItem(m_hRoot);
        m_hRoot = nullptr;
        m_bBusy = FALSE;
        // The flag covers the whole read, during which headers are loaded one after another;
        // RefreshPendingRegistrations runs after it is lowered.
        m_pProject->SetLoadingHeaders(TRUE);
        const WORD result = ReadWorkspaceFile(TRUE);
        m_pProject->SetLoadingHeaders(FALSE);
        if (result == kWorkspaceRead) {
            frame.AddRecentWorkspace(m_strWorkspacePath);
            m_pProject->RefreshPendingRegistrations();
            if (m_strWorkspaceName.IsEmpty())
                SetWorkspaceName(GetFileBaseName(m_strWorkspacePath));
            // A quiet opening leaves the redraw and the dictionary to RefreshFromOtherUsers, which
            // does both once the models are open again.
            if (!m_bQuiet) {
                RedrawTree();
                GetDictionaryNotifier().UpdateDictionaryModel(nullptr, 0, FALSE);
            }
        } else if (result == kWorkspaceNotFound || result == kWorkspaceOpenError) {
            m_bOpening = FALSE;
            // Closing again clears the path that could not be opened and rebuilds the default
            // root, since the old root is already gone.
            CloseWorkspace();
            return;
        }
        // A file whose header lines could not be read leaves an empty root,
        // so that every operation has one.
        if (!m_hRoot) {
            auto* root = new CVrItem;
            root->Set(m_strWorkspaceName, kExplorerWorkspace, nullptr);
            m_hRoot = root->InsertInTree(&m_tree, TVI_ROOT, TVI_LAST);
        }
        m_tree.Expand(m_hRoot, TVE_EXPAND);
        m_tree.SelectItem(nullptr);
    }
    m_hCurrentModelsParent = m_hRoot;
    m_hCurrentSubModelsParent = nullptr;
    m_hCurrentSubModel = nullptr;
    if (m_strWorkspaceName.IsEmpty() && !m_strWorkspacePath.IsEmpty())
        SetWorkspaceName(GetFileBaseName(m_strWorkspacePath));
    frame.ShowWorkspacePath(m_strWorkspacePath);
    // Cleared after the tree is built and the name set, so that opening does not count as a change
    // to save.
    m_bModified = FALSE;
    UnlockWorkspace();
    m_bOpening = FALSE;
    frame.RecomputeWorkingDirectory();
}

// --- Saving -----------------------------------------------------------------------------

void CExplorerView::SaveWorkspace(BOOL saveAs)
{
    CWorkspaceFrame& frame = GetWorkspaceFrame();
    const CString previousPath = m_strWorkspacePath;
    const CString previousName = m_strWorkspaceName;
    if (saveAs) {
        const CString chosen = ChooseWorkspaceFile(kChooseSaveAs);
        // Choosing the workspace's own file under "save as" does nothing, exactly like cancelling.
        if (chosen.IsEmpty() || chosen.CompareNoCase(m_strWorkspacePath) == 0)
            return;
        m_strWorkspacePath = chosen;
    } else if (m_strWorkspacePath.IsEmpty()) {
        const CString chosen = ChooseWorkspaceFile(kChooseSave);
        if (chosen.IsEmpty())
            return;
        m_strWorkspacePath = chosen;
        // From here a first save is treated as a "save as", so the CanOverwrite check below is
        // skipped for the newly picked path.
        saveAs = TRUE;
    }
    // A save that does not happen leaves the workspace where it was.
    const auto giveUp = [&] {
        m_strWorkspacePath = previousPath;
        // The name goes back as well, because a default name may already have been replaced by the
        // file's base name when the write fails.
        m_strWorkspaceName = previousName;
    };
    UnlockWorkspace();
    // The lock is taken as a test and released at once: it shows that nobody else holds the file,
    // and WriteWorkspaceFile then works without it.
    if (LockWorkspace(kLockForSave) != 0) {
        giveUp();
        return;
    }
    UnlockWorkspace();
    if (!saveAs && !CanOverwrite(m_strWorkspacePath)) {
        giveUp();
        return;
    }
    // A workspace still carrying the default name takes the base name of its file: saved as
    // "Plant" plus the extension, it becomes "Plant". A name the user gave is kept.
    const BOOL renamed = m_strWorkspaceName.CompareNoCase(AfxLoadString(kIdsDefaultWorkspaceName)) == 0;
    if (renamed)
        m_strWorkspaceName = GetFileBaseName(m_strWorkspacePath);
    if (!WriteWorkspaceFile()) {
        // Reported; the previous file and its copy are as they were, and the
        // workspace still has its changes to save.
        giveUp();
        return;
    }
    frame.ShowWorkspacePath(m_strWorkspacePath);
    // FindChangesByOthers returns at once while this flag is set, so it is cleared first to make
    // the project be examined afresh. Models changed by others raise it again.
    m_pProject->SetChangesByOthers(FALSE);
    FindChangesByOthers();
    frame.AddRecentWorkspace(m_strWorkspacePath);
    m_bModified = FALSE;
    UnlockWorkspace();
    // Applied after the write; the file already has the new name, because FormatWorkspace receives
    // m_strWorkspaceName and not the root's label.
    if (renamed)
        SetWorkspaceName(m_strWorkspaceName);
    frame.RecomputeWorkingDirectory();
}

void CExplorerView::RenameWorkspace()
{
    CDialogDescriptionModele dialog(CDialogDescriptionModele::kWorkspace, this);
    dialog.m_strPath = m_strWorkspacePath;
    dialog.m_strName = m_strWorkspaceName;
    dialog.m_strType = AfxLoadString(kIdsDefaultWorkspaceName);
    // The comparison respects case, so changing "plant" to "Plant" counts as a new name.
    if (dialog.DoModal() != IDOK || dialog.m_strName == m_strWorkspaceName)
        return;
    // On success the lock stays held after the method returns, to protect the unsaved change;
    // saving, closing or opening a workspace releases it.
    if (LockWorkspace(kLockForChange) != 0)
        return;
    SetWorkspaceName(dialog.m_strName);
    RedrawTree();
    m_bModified = TRUE;
}

void CExplorerView::ToggleAutoUpdate()
{
    CWorkspaceFrame& frame = GetWorkspaceFrame();
    const BOOL on = !frame.GetAutoUpdate();
    frame.SetAutoUpdate(on);
    // Switching the option on also catches up with changes already waiting; switching it off does
    // nothing more.
    if (on && FindChangesByOthers())
        RefreshFromOtherUsers();
}

// A refresh on demand runs without first asking FindChangesByOthers.
void CExplorerView::UpdateWorkspace() { RefreshFromOtherUsers(); }

void CExplorerView::SaveAll()
{
    const CFileLockHost* host = GetFileLockHost();
    for (CMessageDoc* model : CMessageDoc::GetOpenModels()) {
        const CString path = model->GetPathName();
        if (!model->IsModified() || model->IsLocked() || !m_pProject->FindDocument(path))
            continue;
        // A file may be saved if this program holds it or if nobody has it locked.
        if ((host && host->IsFileHeld(path)) || !IsFileLocked(path, FALSE))
            model->DoFileSave();
    }
    // The open mock-ups under the same condition, then those modified and not write-protected.
    if (CMockupFileHost* files = GetMockupFileHost()) {
        // The documents are collected first and saved afterwards, so the map is not being walked
        // while Save runs.
        std::vector<CDocument*> documents;
        for (POSITION pos = m_knownMockups.GetStartPosition(); pos;) {
            CString key;
            void* known = nullptr;
            m_knownMockups.GetNextAssoc(pos, key, known);
            const auto* header = static_cast<const CMaquetteHeader*>(known);
            // A null m_pDocument means the mock-up is known but not open, so there is nothing to
            // save.
            if (header->m_pDocument && ((host && host->IsFileHeld(header->m_strPath)) ||
                                        !IsFileLocked(header->m_strPath, FALSE)))
                documents.push_back(header->m_pDocument);
        }
        for (CDocument* document : documents) {
            const CMockupState* mockup = MockupStateOf(document);
            // A document without a mock-up state counts as not protected.
            if (document->IsModified() && !(mockup && mockup->IsSaveProtected()))
                files->Save(document);
        }
    }
    // The workspace file comes last, after its models and mock-ups. If it has no path yet,
    // SaveWorkspace asks for one.
    if (m_bModified)
        SaveWorkspace(FALSE);
    RedrawTree();
}

void CExplorerView::OnWorkspaceCommand(UINT id)
{
    switch (id) {
    // A new workspace is simply the state CloseWorkspace leaves: a default name, no path and an
    // empty root.
    case kCmdNewWorkspace: CloseWorkspace(); break;
    case kCmdOpenWorkspace: OpenWorkspace(CString()); break;
    case kCmdSaveWorkspace: SaveWorkspace(FALSE); break;
    case kCmdSaveWorkspaceAs: SaveWorkspace(TRUE); break;
    case kCmdRenameWorkspace: RenameWorkspace(); break;
    case kCmdAutoUpdateWorkspace: ToggleAutoUpdate(); break;
    case kCmdUpdateWorkspace: UpdateWorkspace(); break;
    case kCmdSaveAll: SaveAll(); break;
    default: break;
    }
}
