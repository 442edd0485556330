// The main frame's commands about the whole workspace: the shared domain
// library, the project file, the start-up assistant, the workspace's
// subscription updates, and the enabling of Save and Save As.

#include "shell/MainFrame.h"
#include "workspace/views/ExplorerView.h"

#include "dialogs/options/DialogOptionsGenerales.h"
#include "controls/libraries/ModelListFillers.h"
#include "dialogs/general/DialogAssistantDemarrage.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/DocumentDialogHost.h"
#include "diagram/ModelViewsHost.h"
#include "document/ModelAccess.h"
#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "document/WorkspaceNotifier.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/export/MockupExport.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ComboBox.h"
#include "controls/general/FolderBrowser.h"
#include "platform/kx/KxMockup.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "document/AdminSettings.h"
#include "document/Domains.h"
#include "records/OptionsGenerales.h"
#include "platform/core/EventPump.h"
#include "workspace/Project.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ProjectDialogs.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The file of the demonstration workspace, beside its models.
constexpr const char* kDemoWorkspace = "VR_Demo.ws";

enum : int {
    kDllDomainsProtected = 10070,
    kDllDomainReplaced = 10159,
    kDllAutoUpdateKey = 10068,
};

enum : UINT {
    kIdsDomainFilter = 306,
    kIdsDomainImportTitle = 1090,
};

// Every open model document of the application's templates.
void ForEachModel(const std::function<void(CMessageDoc&)>& visit)
{
    // Without an application object there are no templates to walk, so the visitor is not called
    // and callers see zero models.
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (POSITION t = app->GetFirstDocTemplatePosition(); t;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(t);
        // A null template gives a null position, so its inner loop does not run. The position
        // moves on before the visitor runs, so the walk does not depend on the document just
        // visited.
        for (POSITION d = docTemplate ? docTemplate->GetFirstDocPosition() : nullptr; d;)
            if (auto* model = dynamic_cast<CMessageDoc*>(docTemplate->GetNextDoc(d)))
                visit(*model);
    }
}

// The owner of the commands' dialogs: the frame once its window exists.
CWnd* OwnerOf(CMainFrame* frame) { return frame->GetSafeHwnd() ? frame : nullptr; }

} // namespace

// --- Domain library ---------------------------------------------------------------------------

BOOL CMainFrame::IsDomainLibraryReadOnly() const { return m_adminSettings.IsProtected(CAdminSettings::kDomains); }

// On TRUE, holder carries the lock and the caller must pass it to ReleaseFileLock on every way
// out. On FALSE the user has already been told why and nothing is left to release.
BOOL CMainFrame::ReserveDomainLibrary(CFile*& holder)
{
    const CString path = CListDomaines::GetLibraryPath();
    // This first look only picks the clearer message for a library someone already holds. Another
    // user can still take the file before the next step, so the acquisition below is checked as
    // well.
    if (::IsFileLocked(path, FALSE)) {
        AfxMessageBox(GetDLLText(kDllDomainsHeld), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (AcquireFileLock(path, holder) != 0) {
        // A failed acquisition may still have filled holder, so it is released here; callers
        // return on FALSE without touching it.
        ReleaseFileLock(holder);
        AfxMessageBox(GetDLLText(kDllDomainsNotReserved), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CMainFrame::OnDomainEntry()
{
    m_pDomaines->Load();
    // A protected library opens for consultation only, without a reservation
    // or a save; the edit takes and releases its own reservation, saving
    // before it lets go.
    if (IsDomainLibraryReadOnly())
        m_pDomaines->Consult();
    else
        m_pDomaines->Edit();
}

void CMainFrame::OnDomainReplace()
{
    // The list is loaded before anything else, so the dialog and the save further down work from
    // the library's file and not from an earlier state in memory.
    m_pDomaines->Load();
    if (IsDomainLibraryReadOnly()) {
        // The notice replaces the command; the user may have asked not to see it again.
        ShowProtectionNotice(kDllDomainsProtected);
        return;
    }
    // From here the reservation spans the dialog and the save. It is a plain pointer with no
    // destructor behind it, so a new early return must release it too.
    CFile* holder = nullptr;
    if (!ReserveDomainLibrary(holder))
        return;
    CDialogChangementDomaine dialog(*m_pDomaines, OwnerOf(this));
    if (dialog.DoModal() != IDOK || dialog.m_strOld == dialog.m_strNew) {
        ReleaseFileLock(holder);
        return;
    }
    CString oldName = dialog.m_strOld;
    CString newName = dialog.m_strNew;
    TrimString(oldName);
    TrimString(newName);
    // An empty new name is not added to the library, yet it still goes on to the models below,
    // where it takes the place of the old name.
    if (!newName.IsEmpty()) {
        AddDomaineName(newName);
        // Saved while still reserved, so that no other user writes in between.
        SaveDomaines(holder);
    }
    ReleaseFileLock(holder);
    // The models are changed after the library is released, so other users are not kept waiting
    // while the result message is open.
    ReplaceDomainInModels(oldName, newName);
}

void CMainFrame::OnDomainImport()
{
    m_pDomaines->Load();
    CFile* holder = nullptr;
    if (!ReserveDomainLibrary(holder))
        return;
    const CString title = AfxLoadString(kIdsDomainImportTitle);
    CFileDialog fileDialog(TRUE, "DMN", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
        AfxLoadString(kIdsDomainFilter), OwnerOf(this));
    // The dialog structure keeps a bare pointer, so the title is held in a local that outlives
    // DoModal.
    fileDialog.m_ofn.lpstrTitle = title;
    if (fileDialog.DoModal() == IDOK) {
        try {
            // The file is read into a list of its own, so an exception while loading comes before
            // the shared list is touched.
            CListDomaines imported;
            if (imported.LoadFile(fileDialog.GetPathName()))
                imported.ImportInto(*m_pDomaines, holder); // merges, then saves under the reservation
        } catch (const CException& error) {
            // A damaged import file leaves the library as it was; the user is told why.
            error.ReportError(MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // Reached after an import, a Cancel and a caught exception alike, so one release is enough for
    // all three.
    ReleaseFileLock(holder);
}

void CMainFrame::RemoveDomaineName(const CString& name)
{
    // The domain leaves the list before it is deleted, so the list keeps no pointer to a freed
    // object. An unknown name does nothing, and the library file is not written here.
    if (CDomaine* domain = m_pDomaines->FindDomaine(name)) {
        m_pDomaines->Remove(domain);
        delete domain;
    }
}

CString CMainFrame::GetCurrentDomaineName() const
{
    // No current domain yields an empty string, so callers need not test for null.
    const CDomaine* current = m_pDomaines->GetCurrentDomaine();
    return current ? current->m_strName : CString();
}

void CMainFrame::FillDomainCombo(CComboBox* combo, CDomaine*& selected) const
{
    if (!combo)
        return;
    // Redrawing is off while the list is filled, to avoid flicker. The leading :: on the call
    // selects the free function; without it this method's own name would hide it.
    combo->SetRedraw(FALSE);
    ::FillDomainCombo(*m_pDomaines, combo, selected);
    combo->SetRedraw(TRUE);
}

void CMainFrame::GetDomainNames(CStringList& names) const { m_pDomaines->GetNames(names); }

// A caller that already reserved the library passes its holder, as the replace command does, so
// that the save works under that reservation.
BOOL CMainFrame::SaveDomaines(CFile* lockHolder) { return m_pDomaines->Save(lockHolder); }

// Looks at open models only, so FALSE does not prove that a closed model is free of the domain.
BOOL CMainFrame::IsDomainUsed(const CString& name) const
{
    CWaitCursor wait;
    BOOL used = FALSE;
    // The visitor cannot stop the walk, so the remaining models are still scanned after a hit; the
    // flag is only ever raised, so the result holds.
    ForEachModel([&](CMessageDoc& model) {
        for (CVRObject* object : model.GetObjects())
            if (auto* owner = DYNAMIC_DOWNCAST(CMessageObject, object); owner && owner->GetDomaine() == name)
                used = TRUE;
    });
    return used;
}

// Works on the open models only and returns the sum of their replacements: two models with 3 and 4
// give 7. The message appears even when the sum is 0.
int CMainFrame::ReplaceDomainInModels(const CString& oldName, const CString& newName)
{
    CWaitCursor wait;
    int count = 0;
    ForEachModel([&](CMessageDoc& model) { count += model.ReplaceDomainName(oldName, newName); });
    CString text;
    text.Format(static_cast<LPCTSTR>(GetDLLText(kDllDomainReplaced)), static_cast<LPCTSTR>(oldName), count);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return count;
}

// --- General options and the assistant ---------------------------------------------------------

void CMainFrame::OnGeneralOptions()
{
    BOOL invertedChanged = FALSE;
    EditGeneralOptions(OwnerOf(this), *GetOptionsGenerales(), invertedChanged);
    // The dictionary is rebuilt only when the options dialog reports this one change, since other
    // options do not call for it here.
    if (invertedChanged) {
        CWaitCursor wait;
        if (CDicoView* dictionary = m_explorerPane.GetDicoView())
            dictionary->Rebuild();
    }
}

void CMainFrame::OnStartupAssistant()
{
    // Messages already queued are handled first, before the modal dialog takes over.
    PumpWaitingMessages();
    int choice = CDialogAssistantDemarrage::kQuit;
    try {
        CDialogAssistantDemarrage assistant(OwnerOf(this));
        if (assistant.DoModal() != IDOK)
            return;
        // The choice is copied out so that the dialog object is gone before the command runs; the
        // commands open dialogs and documents of their own.
        choice = assistant.m_nChoice;
    } catch (const CException& error) {
        error.ReportError();
        return;
    }
    RunAssistantChoice(choice);
}

void CMainFrame::RunAssistantChoice(int choice)
{
    // Menu commands are sent through WM_COMMAND, so they take the same route as a menu click and
    // finish before this returns. Workspace choices need the explorer view and are passed over
    // without one. Quit and unknown values do nothing.
    switch (choice) {
    case CDialogAssistantDemarrage::kOpenModel: SendMessage(WM_COMMAND, ID_FILE_OPEN, 0); break;
    case CDialogAssistantDemarrage::kNewModel: SendMessage(WM_COMMAND, kCmdNewModel, 0); break;
    case CDialogAssistantDemarrage::kNewWorkspace:
        if (CExplorerView* explorer = GetExplorerView())
            explorer->NewWorkspace();
        break;
    case CDialogAssistantDemarrage::kOpenWorkspace:
        if (CExplorerView* explorer = GetExplorerView())
            explorer->OpenWorkspace(CString());
        break;
    case CDialogAssistantDemarrage::kLastWorkspace:
        ReopenLastWorkspace();
        m_pNavigator->Refresh();
        break;
    case CDialogAssistantDemarrage::kDemoWorkspace:
        if (CExplorerView* explorer = GetExplorerView())
            explorer->OpenWorkspace(GetDemoWorkspacePath());
        m_pNavigator->Refresh();
        break;
    case CDialogAssistantDemarrage::kReverse: SendMessage(WM_COMMAND, kCmdReverseDatabase, 0); break;
    default: break;
    }
}

CString CMainFrame::GetDemoWorkspacePath()
{
    CString directory;
    // A configured directory wins only if the demonstration file is really in it. The name is
    // appended without a separator, so the directory has to end with one.
    if (GetConfiguredDirectory(kDirOther, directory) && IsRegularFile(directory + kDemoWorkspace))
        return directory + kDemoWorkspace;
    // The shipped one, copied once where the user may change and save it;
    // files already there are the user's and stay.
    const CString own = GetUserDataDirectory() + "/demo/";
    CopyShippedFiles(GetProgramDataDirectory() + "/demo/", own, "*.*");
    return own + kDemoWorkspace;
}

void CMainFrame::ReopenLastWorkspace()
{
    CWaitCursor wait;
    const CString section = AfxLoadString(kIdsWorkspaceSection);
    // The setting is read before the workspace opens, and also when there is no path to reopen. A
    // missing value counts as 0, which is off.
    m_bAutoUpdate = GetRegInt(section, GetDLLText(kDllAutoUpdateKey), 0) != 0;
    const CString path = GetRegString(section, AfxLoadString(kIdsWorkspacePath), "");
    CExplorerView* explorer = GetExplorerView();
    // A first start, with no stored path, leaves the explorer as it is.
    if (!path.IsEmpty() && explorer)
        explorer->OpenWorkspace(path);
}

// --- Projects ------------------------------------------------------------------------------------

namespace {

// Base-library texts of the project commands.
enum : int {
    kDllOpenProjectTitle = 12007,
    kDllProjectDefinitionTitle = 12013,
    kDllProjectInUseRetry = 38152,
    kDllProjectMissingCreate = 38153,
    kDllProjectNotFound = 38157,
    kDllModelFilesFilter = 15810,
    kDllChooseModelsTitle = 7121,
};
constexpr UINT kIdsProjectFilter = 310;

CString FolderOf(const CString& path)
{
    // A path without a directory part is recognised by coming back unchanged. It then counts as no
    // folder, and the callers leave the dialog's initial directory alone.
    const CString folder = GetDirectoryPart(path);
    return folder == path ? CString() : folder;
}

// A new project file of that name, written at once; null when another user
// holds the file (after the retry question) or it cannot be written.
CProject* CreateProject(const CString& name, const CString& path)
{
    auto project = std::make_unique<CProject>();
    project->SetName(name);
    project->SetPath(path);
    // The lock is only a test that nobody else holds the file. It is given back before Save, and
    // on either failure the unique_ptr deletes the new project.
    if (project->LockFile(FALSE) != 0)
        return nullptr;
    project->UnlockFile();
    if (!project->Save())
        return nullptr;
    return project.release();
}

// The project of a ".PRJ" file; null when it cannot be read. `created`
// allows creating a missing file and tells whether it was.
CProject* OpenProjectFile(const CString& path, BOOL& created)
{
    // The parameter carries permission in and the outcome back, so the permission has to be read
    // before it is cleared.
    const BOOL mayCreate = created;
    created = FALSE;
    auto project = std::make_unique<CProject>();
    project->SetPath(path);
    // Each Yes tries the load again. A No leaves the result at kInUse, which falls to the default
    // case below and returns null.
    WORD result = project->Load(TRUE);
    while (result == CProject::kInUse
           && AfxMessageBox(FormatDllText(kDllProjectInUseRetry, path), MB_YESNO | MB_ICONQUESTION) == IDYES)
        result = project->Load(TRUE);
    // An empty file counts as read, just like a loaded one. Ownership passes to the caller with
    // every non-null result.
    switch (result) {
    case CProject::kLoaded:
    case CProject::kEmpty: return project.release();
    case CProject::kMissing:
        // Without permission to create, the user is told and the unloaded project, carrying only
        // its path, is returned rather than null.
        if (!mayCreate) {
            AfxMessageBox(FormatDllText(kDllProjectNotFound, path), MB_OK | MB_ICONEXCLAMATION);
            return project.release();
        }
        if (AfxMessageBox(FormatDllText(kDllProjectMissingCreate, path), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return nullptr;
        if (CProject* made = CreateProject(GetFileBaseName(path), path)) {
            created = TRUE;
            return made;
        }
        // When creation fails the caller gets a blank project without a path, and created stays
        // FALSE to tell the two cases apart.
        return new CProject;
    default: return nullptr;
    }
}

// The open models join the project: an entry and a header each.
void AddOpenModels(CProject& project)
{
    // A model that was never saved has no path to be listed under, so it is left out. The headers
    // follow once the entries are in.
    for (CMessageDoc* model : GetOpenModelDocuments())
        if (!model->GetPathName().IsEmpty())
            project.AddModel(model);
    project.AddOpenModelHeaders();
}

} // namespace

// FALSE tells the caller to give up its command; TRUE lets it go on, which does not mean that
// everything was closed. Mock-ups come first, and a refusal there leaves the models untouched.
BOOL CMainFrame::CloseProjectModels(BOOL ask)
{
    if (CExplorerView* explorer = GetExplorerView(); explorer && !explorer->CloseOpenMockups(ask))
        return FALSE;
    if (GetModelViewCount() == 0)
        return TRUE;
    // Declined, the models stay open and the caller goes on.
    if (ask && AfxMessageBox(GetDLLText(kDllCloseWorkspaceModels), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return TRUE;
    // The documents are gathered before any is closed, because closing destroys views and would
    // upset the walk. A document with several views is listed once: three views on two documents
    // give two entries.
    std::vector<CDocument*> documents;
    for (POSITION pos = GetFirstModelViewPosition(); pos;)
        if (CDocument* document = GetNextModelViewDocument(pos);
            document && std::find(documents.begin(), documents.end(), document) == documents.end())
            documents.push_back(document);
    for (CDocument* document : documents) {
        // A cancelled or failed save stops here. Documents closed earlier in the loop stay closed.
        if (!document->SaveModified())
            return FALSE;
        // The path is copied first, since OnCloseDocument can delete the document.
        const CString path = document->GetPathName();
        document->OnCloseDocument();
        // A model the project still sees open did not really close.
        if (const CDocumentHeader* header = path.IsEmpty() ? nullptr : GetWorkspaceProject().FindModelHeader(path);
            header && header->GetDocument())
            return FALSE;
    }
    return GetModelViewCount() == 0;
}

void CMainFrame::OnCloseOpenFiles() { CloseProjectModels(TRUE); }

void CMainFrame::OnNewProject()
{
    if (!CloseProjectModels(TRUE))
        return;
    CProject* created = nullptr;
    // The dialog comes back each time the file cannot be created, so the user can pick another
    // name or place; Cancel is the way out.
    for (;;) {
        CDialogDefinitionProjet dialog(this);
        dialog.m_ofn.lpstrTitle = GetDLLText(kDllProjectDefinitionTitle);
        if (dialog.DoModal() != IDOK)
            break;
        created = CreateProject(dialog.GetProjectName(), dialog.GetProjectPath());
        if (created)
            break;
    }
    // On Cancel the current project is kept, though its models may already have been closed.
    if (!created) {
        if (CExplorerView* explorer = GetExplorerView())
            explorer->UpdateSubscribers();
        return;
    }
    CProject& current = GetWorkspaceProject();
    // The outgoing project is saved before its contents are replaced; the other order would write
    // the new contents and lose the old changes.
    current.Save();
    current.ReplaceWith(*created);
    delete created;
    // Models can still be open here, because declining the close question lets the command go on.
    // They are entered in the new project.
    AddOpenModels(current);
    if (CDicoView* dictionary = m_explorerPane.GetDicoView())
        dictionary->RefreshTree();
    GetWorkspaceNotifier().RefreshNavigator();
    // An empty name leaves the choice of text to ShowProjectName.
    ShowProjectName(CString());
    OnEditProjectComposition();
    current.SaveWorkspacePathInProfile();
}

void CMainFrame::OnProjectDefinition()
{
    CProject& project = GetWorkspaceProject();
    // The lock is held while the dialog is open and released at the single exit below, so no
    // return may be added in between without an unlock.
    if (project.LockFile(FALSE) != 0)
        return;
    if (CExplorerView* explorer = GetExplorerView())
        explorer->UpdateSubscribers();
    CDialogDefinitionProjet dialog(project.GetName(), project.GetPath(), this);
    const CString title = GetDLLText(kDllProjectDefinitionTitle) + project.GetName();
    dialog.m_ofn.lpstrTitle = title;
    const CString folder = FolderOf(project.GetPath());
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    // Only a changed name is written back. Confirming the dialog with the same name leaves the
    // file alone.
    if (dialog.DoModal() == IDOK && dialog.GetProjectName() != project.GetName()) {
        project.SetName(dialog.GetProjectName());
        project.Save();
    }
    project.UnlockFile();
}

void CMainFrame::OnOpenProject()
{
    const CString filter = AfxLoadString(kIdsProjectFilter);
    CFileDialog dialog(TRUE, "PRJ", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    const CString title = GetDLLText(kDllOpenProjectTitle);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // Choosing the project that is already current does nothing. Case is ignored, so "A.PRJ" and
    // "a.prj" count as the same file.
    if (path.CompareNoCase(GetWorkspaceProject().GetPath()) == 0)
        return;
    // Passing FALSE forbids creation: opening reports a missing file instead of offering to make
    // one.
    BOOL created = FALSE;
    std::unique_ptr<CProject> read(OpenProjectFile(path, created));
    if (!read)
        return;
    // The file read is merged into the current project, not put in its place. The temporary object
    // is deleted on leaving, so the current project must not keep pointers into it.
    read->MergeIntoCurrentProject();
    if (CDicoView* dictionary = m_explorerPane.GetDicoView())
        dictionary->RefreshTree();
    GetWorkspaceNotifier().RefreshNavigator();
}

void CMainFrame::OnEditProjectComposition()
{
    CProject& current = GetWorkspaceProject();
    // The question flag is switched off for the whole edit and put back on the last line. An early
    // return in between would leave it off.
    const BOOL asked = current.GetAskKeepFile();
    current.SetAskKeepFile(FALSE);
    CDialogCompositionProjet dialog(current.GetPath(), GetDLLText(kDllModelFilesFilter), this);
    const CString title = GetDLLText(kDllChooseModelsTitle);
    dialog.m_ofn.lpstrTitle = title;
    const CString folder = FolderOf(current.GetPath());
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() == IDOK) {
        // TakeProject hands over ownership. A null result means there is nothing to apply, even
        // after OK.
        if (std::unique_ptr<CProject> changed{dialog.TakeProject()}) {
            CWaitCursor wait;
            // The new composition is in place and saved before the explorer and the open models'
            // views redraw, so they show the new state.
            current.ReplaceWith(*changed);
            current.Save();
            if (CExplorerView* explorer = GetExplorerView())
                explorer->RefreshFromOtherUsers();
            for (CMessageDoc* model : GetOpenModelDocuments())
                modeldoc::AsDocument(model)->UpdateAllViews(nullptr);
        }
    }
    // On Cancel too, the project's subscribers are brought up to date.
    if (CExplorerView* explorer = GetExplorerView())
        explorer->UpdateSubscribers();
    current.SetAskKeepFile(asked);
}

void CMainFrame::OnCloseProject()
{
    if (!CloseProjectModels(TRUE))
        return;
    try {
        CProject empty;
        GetWorkspaceProject().ReplaceWith(empty);
        // Models the user chose to keep open are entered again in the emptied project.
        AddOpenModels(GetWorkspaceProject());
        if (CDicoView* dictionary = m_explorerPane.GetDicoView())
            dictionary->RefreshTree();
        GetWorkspaceNotifier().RefreshNavigator();
    } catch (const CException&) {
    }
    // Placed after the try block so that the pane is brought up to date even when an exception cut
    // the replacement short.
    ShowProjectName(CString());
}

void CMainFrame::ShowProjectName(const CString& name)
{
    // Commands can run before the status bar's window exists; there is then nothing to show.
    if (!m_pStatusBar || !m_pStatusBar->GetSafeHwnd())
        return;
    // Pane 1 shows the workspace's file; without one, a mark while changes by
    // other users wait. The pane fits its text and has no frame when empty.
    CString shown = name;
    if (shown.IsEmpty())
        if (const CExplorerView* explorer = GetExplorerView())
            shown = GetFileNamePart(explorer->GetWorkspacePath());
    if (shown.IsEmpty() && GetWorkspaceProject().HasChangesByOthers())
        shown = "UPDATE";
    UINT id = 0, style = 0;
    int width = 0;
    // SetPaneInfo sets id, style and width together, so the id is read first and handed back
    // unchanged. The old style and width are discarded.
    m_pStatusBar->GetPaneInfo(1, id, style, width);
    m_pStatusBar->SetPaneInfo(1, id, shown.IsEmpty() ? SBPS_NOBORDERS : SBPS_NORMAL, m_pStatusBar->GetTextWidth(shown));
    m_pStatusBar->SetPaneText(1, shown);
}

// --- Workspace view ------------------------------------------------------------------------------

void CMainFrame::OnRenameWorkspace()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->RenameWorkspace();
}

void CMainFrame::OnToggleAutoUpdate()
{
    // With an explorer view the toggle is left to it. Otherwise the frame flips and stores its own
    // flag.
    if (CExplorerView* explorer = GetExplorerView()) {
        explorer->ToggleAutoUpdate();
        return;
    }
    SetAutoUpdate(!m_bAutoUpdate);
}

void CMainFrame::SetAutoUpdate(BOOL on)
{
    m_bAutoUpdate = on;
    // Written under the same section and key that ReopenLastWorkspace reads, so the choice lasts
    // to the next start. The two must stay in step.
    WriteRegInt(AfxLoadString(kIdsWorkspaceSection), GetDLLText(kDllAutoUpdateKey), m_bAutoUpdate ? 1 : 0);
}

void CMainFrame::OnUpdateWorkspace()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->UpdateWorkspace();
}

void CMainFrame::OnSaveAll()
{
    if (CExplorerView* explorer = GetExplorerView()) {
        explorer->SaveAll();
        return;
    }
    // Without an explorer, only modified models that are not locked are saved; a locked one is
    // passed over without a message.
    ForEachModel([](CMessageDoc& model) {
        if (model.IsModified() && CanSaveModel(&model))
            model.DoFileSave();
    });
}

void CMainFrame::OnCheckFileLinks()
{
    // With no model view, the links of the current mock-up (the dialog takes it without a model).
    CMessageDoc* document = GetCurrentModelDocument();
    if (!document && !GetCurrentMockup())
        return;
    if (CDocumentDialogHost* host = GetDocumentDialogHost())
        host->CheckModelLinks(nullptr, document, FALSE);
}

namespace {

// The directory of kind 11 holds the export's templates.
constexpr int kTemplatesDirectory = 11;
} // namespace

void CMainFrame::OnExportMockups()
{
    CDocument* mockup = GetCurrentMockup();
    const CMockupState* state = MockupStateOf(mockup);
    // With no mock-up current, the command exports from the current model instead, or does nothing
    // when there is none either.
    if (!state) {
        if (CMessageDoc* document = GetCurrentModelDocument())
            ExportMockupProject(*document);
        return;
    }
    CMockupExportChoice choice;
    if (!ChooseMockupExport(this, choice))
        return;
    // The target is an offset into consecutive texts: target 2 reads the third extension, and the
    // filter below uses the same offset. Both runs of texts must keep the order of the targets.
    const CString extension = GetDLLText(kDllFirstExportExtension + choice.target);
    CString filter;
    filter.Format(GetDLLText(kDllFirstExportFilter + choice.target), static_cast<LPCTSTR>(extension),
                  static_cast<LPCTSTR>(extension));
    // The form's name, else the file's, beside the mock-up's file.
    CString name = state->GetFormIdentifier();
    const CString mockupPath = mockup->GetPathName();
    if (name.IsEmpty())
        name = GetFileBaseName(mockupPath);
    CString fileName;
    if (!name.IsEmpty()) {
        const int separator = std::max(mockupPath.ReverseFind('\\'), mockupPath.ReverseFind('/'));
        fileName = (separator >= 0 ? mockupPath.Left(separator + 1) : CString()) + name + "." + extension;
    }
    CString title;
    title.Format(AfxLoadString(kIdsGeneratedFileTitle), static_cast<LPCTSTR>(mockup->GetTitle()));
    // This is an Open dialog without the must-exist flag, so a new file name can be typed as well
    // as an existing one chosen.
    CFileDialog fileDialog(TRUE, nullptr, fileName, OFN_HIDEREADONLY | OFN_EXPLORER, filter, OwnerOf(this));
    fileDialog.m_ofn.lpstrTitle = title;
    if (fileDialog.DoModal() != IDOK)
        return;
    CString path = fileDialog.GetPathName();
    // Only a name typed without an extension gets one; "Order.txt" is kept as typed.
    if (GetFileExtension(path).IsEmpty())
        path += "." + extension;
    // These options are not arguments of the export, so they have to be set before it starts.
    VRKXSetOptionsGeneration(choice.events ? 1 : 0, choice.rules ? 1 : 0);
    if (auto* document = dynamic_cast<CMaquetteDoc*>(mockup))
        document->ExportMaquette(choice.target, choice.directoryText, path, choice.dataSource, TRUE, TRUE);
}

void CMainFrame::OnDataEnvironment()
{
    // A current document counts only together with a current model view, matching the test that
    // enables the command.
    CMessageDoc* document = GetCurrentModelView() ? GetCurrentModelDocument() : nullptr;
    CMockupHost* host = GetMockupHost();
    if (!document || !host)
        return;
    const CString section = GetDLLText(kDllExportSection);
    const CString key = GetDLLText(kDllExportDirectory);
    CFolderBrowser browser;
    browser.m_strPrompt = GetDLLText(kDllExportFolderPrompt);
    browser.m_strInitialFolder = GetRegString(section, key, "");
    if (!browser.Browse(this))
        return;
    CString folder = browser.m_strPath;
    // The file name is appended directly further down, so "C:/out" must become "C:/out/". A folder
    // that already ends in either separator is left alone.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/' && folder[folder.GetLength() - 1] != '\\')
        folder += "/";
    // Stored before the next dialog, so the folder is remembered even if the user cancels there.
    WriteRegString(section, key, folder);
    CVBProjectChoice choice;
    choice.dataEnvironmentOnly = TRUE;
    // Confirming the dialog is not enough; the data environment must also be selected in it.
    if (!ChooseVBProject(this, document, choice) || !choice.generateDataEnv)
        return;
    CString templates;
    GetConfiguredDirectory(kTemplatesDirectory, templates);
    ExportDataEnvironment(*document, 0, templates + GetDLLText(kDllFirstExportDirectory), folder + choice.dataEnvFile,
                          choice.dataEnvName);
}

// --- Enabling ------------------------------------------------------------------------------------

BOOL CMainFrame::CanSaveModel(const CMessageDoc* document) { return document && !document->IsLocked(); }

// A project that has no file yet has an empty path, which disables the commands that need one.
void CMainFrame::OnUpdateNeedsProject(CCmdUI* cmdUI) { cmdUI->Enable(!GetWorkspaceProject().GetPath().IsEmpty()); }

void CMainFrame::OnUpdateAutoUpdate(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_bAutoUpdate ? 1 : 0);
}

void CMainFrame::OnUpdateWorkspaceCommand(CCmdUI* cmdUI) { cmdUI->Enable(GetExplorerView() != nullptr); }

void CMainFrame::OnUpdateWaitingCommand(CCmdUI* cmdUI)
{
    // A project file can always be made or opened.
    if (cmdUI->m_nID == kCmdOpenProject || cmdUI->m_nID == kCmdNewProject) {
        cmdUI->Enable(TRUE);
        return;
    }
    // The mock-up export with a current model view or mock-up, the data
    // environment with a current model view.
    const BOOL modelView = GetCurrentModelView() != nullptr && GetCurrentModelDocument() != nullptr;
    // Unlike the data environment, this export accepts a mock-up as well, in line with the two
    // routes of OnExportMockups.
    if (cmdUI->m_nID == kCmdExportMockups) {
        cmdUI->Enable(modelView || MockupStateOf(GetCurrentMockup()) != nullptr);
        return;
    }
    // Any other command routed here is disabled.
    cmdUI->Enable(cmdUI->m_nID == kCmdDataEnvironment && modelView);
}

void CMainFrame::OnUpdateCheckFileLinks(CCmdUI* cmdUI)
{
    // The same condition under which OnCheckFileLinks acts, so an enabled command finds something
    // to check.
    cmdUI->Enable(GetCurrentModelDocument() != nullptr || GetCurrentMockup() != nullptr);
}

void CMainFrame::OnUpdateFileSave(CCmdUI* cmdUI)
{
    // A current model decides alone: if it is locked, Save is disabled even when a mock-up is
    // current too.
    if (CMessageDoc* model = GetCurrentModelDocument()) {
        cmdUI->Enable(CanSaveModel(model));
        return;
    }
    // Without a model view, the current mock-up when it is not protected.
    CDocument* mockup = GetCurrentMockup();
    const CMockupState* state = MockupStateOf(mockup);
    // A mock-up document without a state has no protection to ask about and can be saved.
    cmdUI->Enable(mockup && !(state && state->IsSaveProtected()));
}

void CMainFrame::OnUpdateFileSaveAs(CCmdUI* cmdUI)
{
    // Locks and protection are not consulted here, so a locked model still offers Save As.
    cmdUI->Enable(GetCurrentModelDocument() != nullptr || GetCurrentMockup() != nullptr);
}
