// The shared workspace: the files other programs changed, the refresh that
// brings this one up to date, and the subscribers' update.
#include "document/DictionaryNotifier.h"
#include "document/WorkspaceNotifier.h"
#include "diagram/CurrentModelHost.h"
#include "document/FileLockHost.h"
#include "workspace/views/ExplorerView.h"

#include "controls/frame/MessageStatusBar.h"
#include "diagram/DiagramState.h"
#include "foundation/StatusHost.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "objects/mockup/MaquetteHeader.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "workspace/views/WorkspaceFrame.h"

#include <vector>

namespace {

// Compares the files of the workspace with the statuses recorded when they were last read, and
// brings the explorer up to date when they differ. FindChangesByOthers sets a flag in the project,
// ShowChangesByOthers turns it into a red status pane, and RefreshFromOtherUsers reloads and
// clears both. A changed workspace file causes the whole workspace to be opened again quietly;
// otherwise the models and open mock-ups that changed are replaced one by one. Documents with
// unsaved changes are left alone in both cases. CanOverwrite uses the same recorded statuses to
// warn before a save.
constexpr int kDllRefreshingWorkspace = 10067; // "Mise à jour de l'espace de travail"
constexpr UINT kIdsUpdatingSubscribers = 262;  // "Mise à jour des abonnés"

// Pane 1 of the status bar: red while changes by others wait, grey again after a refresh.
constexpr COLORREF kChangesWaiting = RGB(255, 0, 0);
constexpr COLORREF kNoChanges = RGB(192, 192, 192);

void PaintWorkspacePane(COLORREF background)
{
    const CStatusHost* host = GetStatusHost();
    // Without a status host or bar nothing is painted. The pane keeps its text colour; the
    // background alone changes.
    if (CMessageStatusBar* bar = host ? host->GetMessageStatusBar() : nullptr)
        bar->SetPaneColors(1, bar->GetPaneTextColor(1), background, TRUE);
}

// An empty full name marks a status that was never filled in, and there is then nothing to compare
// with.
BOOL Recorded(const CFileStatus& status) { return status.m_szFullName[0] != '\0'; }

// Whether the file at `path` is no longer the one recorded; a file that
// cannot be read counts when `goneCounts`.
BOOL ChangedOnDisk(const CString& path, const CFileStatus& recorded, BOOL goneCounts)
{
    CFileStatus now;
    if (!CFile::GetStatus(path, now))
        return goneCounts;
    // The file exists here, so the answer depends on HasFileChanged alone.
    return HasFileChanged(recorded, now);
}

FileStatusInfo InfoOf(const CFileStatus& status)
{
    FileStatusInfo info;
    info.created = status.m_ctime;
    info.modified = status.m_mtime;
    info.accessed = status.m_atime;
    // A negative size becomes 0; converted directly, -1 would turn into 18446744073709551615.
    info.size = static_cast<unsigned long long>(status.m_size < 0 ? 0 : status.m_size);
    info.attributes = status.m_attribute;
    info.fullName = CString::FromAnsi(status.m_szFullName);
    return info;
}

// The current sub-model of a model's first view.
WORD CurrentSubModelCode(CMessageDoc* model)
{
    CDiagramState* state = GetFirstDiagramState(model);
    CVuePartielle* subModel = state ? state->GetActiveSubModel() : nullptr;
    // 0 stands for a model without a view state or without an active sub-model.
    return subModel ? static_cast<WORD>(subModel->GetCode()) : 0;
}

} // namespace

// Returns FALSE in one case: the file changed since it was recorded and the user cancels the
// dialog. The recorded status is sought first for the workspace file, then among the model
// headers, then among the mock-ups. A path found in none of them may be written without a
// question.
BOOL CExplorerView::CanOverwrite(const CString& path)
{
    if (path.IsEmpty())
        return TRUE;
    CFileStatus recorded;
    BOOL known = FALSE;
    BOOL needsData = FALSE;
    if (!m_strWorkspacePath.IsEmpty() && path.CompareNoCase(m_strWorkspacePath) == 0) {
        recorded = m_pProject->GetWorkspaceFileStatus();
        known = Recorded(recorded);
    } else if (const CDocumentHeader* header = m_pProject->FindModelHeader(path)) {
        recorded = header->GetFileStatus();
        known = Recorded(recorded);
        // For models an empty file on disk raises no question, as it holds nothing that could be
        // lost.
        needsData = TRUE;
    } else if (const CMaquetteHeader* mockup = FindEntryByPath(path)) {
        recorded = mockup->m_fileStatus;
        known = Recorded(recorded);
    }
    CFileStatus now;
    // The tests run in this order so that `now` is read after GetStatus has filled it; a file that
    // is gone or unreadable also passes without a question.
    if (!known || !CFile::GetStatus(path, now) || (needsData && now.m_size <= 0) || !HasFileChanged(recorded, now))
        return TRUE;
    CDialogFichierModifie dialog(this, InfoOf(recorded), InfoOf(now));
    return dialog.DoModal() != IDCANCEL;
}

BOOL CExplorerView::FindChangesByOthers()
{
    // The flag is sticky: once a change is found, later calls answer from it without touching the
    // disk until SetChangesByOthers(FALSE).
    if (m_pProject->HasChangesByOthers())
        return TRUE;
    const CFileStatus& workspace = m_pProject->GetWorkspaceFileStatus();
    BOOL changed = !m_strWorkspacePath.IsEmpty() && Recorded(workspace) &&
                   ChangedOnDisk(m_strWorkspacePath, workspace, FALSE);
    // Each loop also stops on `changed`, so the first difference ends the search, and the mock-ups
    // are not examined if a model already differs.
    for (POSITION pos = m_pProject->GetFirstModelHeaderPosition(); pos && !changed;) {
        const CDocumentHeader* header = m_pProject->GetNextModelHeader(pos);
        const CString path = header->GetFullPath();
        CFileStatus now;
        // Missing and empty files are passed over, so a file caught while it is being rewritten
        // does not count.
        if (path.IsEmpty() || !CFile::GetStatus(path, now) || now.m_size <= 0)
            continue;
        // A changed file that is still locked is not reported yet; a later call finds it once the
        // lock is gone.
        changed = HasFileChanged(header->GetFileStatus(), now) && !IsFileLocked(path, TRUE);
    }
    for (POSITION pos = m_knownMockups.GetStartPosition(); pos && !changed;) {
        CString key;
        void* value = nullptr;
        m_knownMockups.GetNextAssoc(pos, key, value);
        const auto* mockup = static_cast<const CMaquetteHeader*>(value);
        // The path comes from the recorded status, so a mock-up whose status was never recorded is
        // skipped.
        const CString path = CString::FromAnsi(mockup->m_fileStatus.m_szFullName);
        CFileStatus now;
        if (path.IsEmpty() || !CFile::GetStatus(path, now) || now.m_size <= 0)
            continue;
        changed = HasFileChanged(mockup->m_fileStatus, now) && !IsFileLocked(path, TRUE);
    }
    if (changed)
        m_pProject->SetChangesByOthers(TRUE);
    return changed;
}

void CExplorerView::ShowChangesByOthers()
{
    // The disk is examined if no change is known yet. This method turns the pane red but never
    // back to grey; that is left to RefreshFromOtherUsers.
    if (!m_pProject->HasChangesByOthers())
        FindChangesByOthers();
    GetWorkspaceFrame().ShowWorkspaceName(m_strWorkspaceName);
    if (m_pProject->HasChangesByOthers())
        PaintWorkspacePane(kChangesWaiting);
}

void CExplorerView::RefreshFromOtherUsers()
{
    CCurrentModelHost* currentModel = GetCurrentModelHost();
    CFileLockHost* locks = GetFileLockHost();
    CStatusHost* status = GetStatusHost();
    m_pProject->SetReloading(TRUE);
    const CFileStatus& workspace = m_pProject->GetWorkspaceFileStatus();
    // Evaluated before anything is reloaded, because `workspace` refers to the project's own
    // status, which opening the workspace replaces.
    const BOOL workspaceChanged =
        !m_strWorkspacePath.IsEmpty() && Recorded(workspace) && ChangedOnDisk(m_strWorkspacePath, workspace, FALSE);
    if (workspaceChanged) {
        // The whole workspace is read again; the models open now open again
        // on the same sub-model, the current one last. A modified model is
        // not closed: it keeps its window and its changes.
        struct Reopen {
            CString path;
            WORD code = 0;
        };
        std::vector<Reopen> reopen;
        CMessageDoc* current = currentModel ? currentModel->GetCurrentModelDocument() : nullptr;
        Reopen currentModel;
        for (CMessageDoc* model : CMessageDoc::GetOpenModels()) {
            // A model without a path could not be opened again, and a modified one is not closed,
            // so neither is noted.
            if (model->GetPathName().IsEmpty() || model->IsModified())
                continue;
            const Reopen entry{model->GetPathName(), CurrentSubModelCode(model)};
            // The current model is kept aside and appended after the others, so that it is opened
            // last.
            if (model == current)
                currentModel = entry;
            else
                reopen.push_back(entry);
        }
        // Ten headers give a range of 24: two steps for each and four more.
        if (status)
            status->BeginStatusProgress(GetDLLText(kDllRefreshingWorkspace), m_pProject->GetModelHeaderCount() * 2 + 4);
        // While m_bQuiet is set, CloseWorkspace asks nothing and OpenWorkspace leaves out its
        // redraw and dictionary update; both follow below, after the models are open again.
        m_bQuiet = TRUE;
        OpenWorkspace(m_strWorkspacePath);
        m_bQuiet = FALSE;
        if (!currentModel.path.IsEmpty())
            reopen.push_back(currentModel);
        for (const Reopen& entry : reopen)
            m_pProject->OpenModel(entry.path, entry.code, CString(), TRUE);
        RedrawTree();
        GetDictionaryNotifier().UpdateDictionaryModel(nullptr, 0, FALSE);
        if (status)
            status->EndStatusProgress();
        m_pProject->SetChangesByOthers(FALSE);
        PaintWorkspacePane(kNoChanges);
    } else {
        // Here ten headers give a range of 20: one step for each header compared, and one more for
        // each that changed. With three changed, 13 steps are made.
        if (status && m_pProject->GetModelHeaderCount() > 0)
            status->BeginStatusProgress(GetDLLText(kDllRefreshingWorkspace), m_pProject->GetModelHeaderCount() * 2);
        // Collected first, because the second loop removes and adds headers in the list being
        // walked here.
        std::vector<CDocumentHeader*> changed;
        for (POSITION pos = m_pProject->GetFirstModelHeaderPosition(); pos;) {
            CDocumentHeader* header = m_pProject->GetNextModelHeader(pos);
            // A file that has disappeared counts as changed here, unlike in FindChangesByOthers;
            // the loop below decides what can be done with it.
            if (!header->GetFullPath().IsEmpty() && ChangedOnDisk(header->GetFullPath(), header->GetFileStatus(), TRUE))
                changed.push_back(header);
            if (status)
                status->StepStatusProgress();
        }
        for (CDocumentHeader* header : changed) {
            const CString path = header->GetFullPath();
            if (CMessageDoc* model = header->GetDocument()) {
                CFileStatus now;
                // A modified model keeps its window and its changes: its save
                // meets the changed-file notice.
                if (model->IsModified() || (locks && locks->IsFileHeld(path)) || !CFile::GetStatus(path, now) ||
                    now.m_size <= 0 || IsFileLocked(path, TRUE)) {
                    if (status)
                        status->StepStatusProgress();
                    continue;
                }
                // The sub-model and the path are copied before OnCloseDocument, since the document
                // must not be used afterwards.
                const WORD code = CurrentSubModelCode(model);
                const CString modelPath = model->GetPathName();
                const BOOL ask = m_pProject->GetAskKeepFile();
                // The keep-file question is switched off for this close alone and its earlier
                // value put back before the model is opened again.
                m_pProject->SetAskKeepFile(FALSE);
                model->SetModifiedFlag(FALSE);
                model->OnCloseDocument();
                m_pProject->SetAskKeepFile(ask);
                m_pProject->OpenModel(modelPath, code, CString(), TRUE);
            } else {
                // The new header is read before the old one is touched; if reading fails, the old
                // one stays in place.
                CDocumentHeader* fresh = CProject::ReadModelHeader(path);
                if (fresh) {
                    // Whatever refers to the old header is moved or told first: the project entry,
                    // the header list, the explorer through ReplaceModelHeader, and the
                    // dictionary. The deletion comes after them, so none is left with a dangling
                    // pointer.
                    if (CProjectDocument* entry = m_pProject->FindDocument(path))
                        entry->SetHeader(fresh);
                    m_pProject->RemoveModelHeader(header);
                    ReplaceModelHeader(header, fresh);
                    GetDictionaryNotifier().RemoveDictionaryModel(header);
                    delete header;
                    m_pProject->AddModelHeader(fresh);
                    GetDictionaryNotifier().UpdateDictionaryModel(fresh, 0, FALSE);
                }
            }
            if (status)
                status->StepStatusProgress();
        }
        // The open mock-ups changed by others close and open again, as the models do.
        if (CMockupFileHost* mockups = GetMockupFileHost()) {
            // Paths are kept instead of headers, since closing and opening mock-ups may change the
            // map and its entries.
            std::vector<CString> changedMockups;
            for (POSITION pos = m_knownMockups.GetStartPosition(); pos;) {
                CString key;
                void* known = nullptr;
                m_knownMockups.GetNextAssoc(pos, key, known);
                const auto* header = static_cast<const CMaquetteHeader*>(known);
                CDocument* document = header->m_pDocument;
                const CString& path = header->m_strPath;
                CFileStatus now;
                // Same conditions as for the models: open, unmodified, not held by this program,
                // changed, readable, not empty and not locked.
                if (document && !document->IsModified() && !(locks && locks->IsFileHeld(path)) &&
                    ChangedOnDisk(path, header->m_fileStatus, TRUE) && CFile::GetStatus(path, now) && now.m_size > 0 &&
                    !IsFileLocked(path, TRUE))
                    changedMockups.push_back(path);
            }
            for (const CString& path : changedMockups) {
                CString name;
                CDocument* document = nullptr;
                // The document is looked up again by path just before it is closed, and the
                // mock-up is skipped if it is no longer open.
                if (FindMockupEntry(path, name, document) && document) {
                    mockups->Close(document);
                    mockups->Open(path, TRUE);
                }
            }
        }
        GetDictionaryNotifier().RefreshDictionary();
        GetWorkspaceNotifier().RefreshNavigator();
        PaintWorkspacePane(kNoChanges);
        for (CMessageDoc* model : CMessageDoc::GetOpenModels())
            model->UpdateAllViews(nullptr);
        m_pProject->SetChangesByOthers(FALSE);
        if (status)
            status->EndStatusProgress();
    }
    // Runs after either kind of refresh, while the project is still marked as reloading.
    UpdateSubscribers();
    m_pProject->SetReloading(FALSE);
}

void CExplorerView::UpdateSubscribers()
{
    CStatusHost* host = GetStatusHost();
    // A copy of the list, so the progress range and the loop agree even if the open models change
    // meanwhile.
    const std::vector<CMessageDoc*> models = CMessageDoc::GetOpenModels();
    if (host)
        host->BeginStatusProgress(AfxLoadString(kIdsUpdatingSubscribers), static_cast<int>(models.size()));
    // The earlier value is restored at the end: called from RefreshFromOtherUsers the flag stays
    // TRUE, and on a direct call it falls back to what it was.
    const BOOL reloading = m_pProject->IsReloading();
    m_pProject->SetReloading(TRUE);
    for (CMessageDoc* model : models) {
        // A model without a header reads no mailboxes but still counts as a step, so the bar
        // reaches its end.
        if (model->GetHeader())
            model->ReadMailboxesAfterOpening();
        if (host)
            host->StepStatusProgress();
    }
    m_pProject->SetReloading(reloading);
    if (host)
        host->EndStatusProgress();
}
