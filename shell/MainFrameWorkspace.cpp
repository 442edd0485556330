// The main frame's commands about the whole workspace: the shared domain
// library, the project file, the start-up assistant, the workspace's
// subscription updates, and the enabling of Save and Save As.

#include "shell/MainFrame.h"
#include "workspace/views/ExplorerView.h"

#include "dialogs/options/DialogOptionsGenerales.h"
#include "controls/libraries/ModelListFillers.h"
#include "dialogs/workspace/DialogAssistantDemarrage.h"
#include "dialogs/workspace/ProtectionDialogs.h"
#include "dialogs/workspace/WorkspaceDialogs.h"
#include "document/MessageDoc.h"
#include "document/DocumentDialogHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ComboBox.h"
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

#include <functional>

namespace {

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
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (POSITION t = app->GetFirstDocTemplatePosition(); t;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(t);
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

BOOL CMainFrame::ReserveDomainLibrary(CFile*& holder)
{
    const CString path = CListDomaines::GetLibraryPath();
    if (::IsFileLocked(path, FALSE)) {
        AfxMessageBox(GetDLLText(kDllDomainsHeld), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (AcquireFileLock(path, holder) != 0) {
        ReleaseFileLock(holder);
        AfxMessageBox(GetDLLText(kDllDomainsNotReserved), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CMainFrame::OnDomainEntry()
{
    m_pDomaines->Load();
    // The library's edit takes and releases its own reservation, saving before it lets go.
    // PENDING: CListDomaines::Consult: a protected library opens for consultation only, without a reservation or a save.
    m_pDomaines->Edit();
}

void CMainFrame::OnDomainReplace()
{
    m_pDomaines->Load();
    if (IsDomainLibraryReadOnly()) {
        // The notice replaces the command; the user may have asked not to see it again.
        ShowProtectionNotice(kDllDomainsProtected);
        return;
    }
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
    if (!newName.IsEmpty()) {
        AddDomaineName(newName);
        // Saved while still reserved, so that no other user writes in between.
        SaveDomaines(holder);
    }
    ReleaseFileLock(holder);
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
    fileDialog.m_ofn.lpstrTitle = title;
    if (fileDialog.DoModal() == IDOK) {
        try {
            CListDomaines imported;
            if (imported.LoadFile(fileDialog.GetPathName()))
                imported.ImportInto(*m_pDomaines, holder); // merges, then saves under the reservation
        } catch (const CException& error) {
            // A damaged import file leaves the library as it was; the user is told why.
            error.ReportError(MB_OK | MB_ICONEXCLAMATION);
        }
    }
    ReleaseFileLock(holder);
}

void CMainFrame::RemoveDomaineName(const CString& name)
{
    if (CDomaine* domain = m_pDomaines->FindDomaine(name)) {
        m_pDomaines->Remove(domain);
        delete domain;
    }
}

CString CMainFrame::GetCurrentDomaineName() const
{
    const CDomaine* current = m_pDomaines->GetCurrentDomaine();
    return current ? current->m_strName : CString();
}

void CMainFrame::FillDomainCombo(CComboBox* combo, CDomaine*& selected) const
{
    if (!combo)
        return;
    combo->SetRedraw(FALSE);
    ::FillDomainCombo(*m_pDomaines, combo, selected);
    combo->SetRedraw(TRUE);
}

void CMainFrame::GetDomainNames(CStringList& names) const { m_pDomaines->GetNames(names); }

BOOL CMainFrame::SaveDomaines(CFile* lockHolder) { return m_pDomaines->Save(lockHolder); }

BOOL CMainFrame::IsDomainUsed(const CString& name) const
{
    CWaitCursor wait;
    BOOL used = FALSE;
    ForEachModel([&](CMessageDoc& model) {
        for (CVRObject* object : model.GetObjects())
            if (auto* owner = DYNAMIC_DOWNCAST(CMessageObject, object); owner && owner->GetDomaine() == name)
                used = TRUE;
    });
    return used;
}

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
    if (invertedChanged) {
        CWaitCursor wait;
        // PENDING: CDicoView::Rebuild: the dictionary rebuilds its contents and re-applies its display options.
    }
}

void CMainFrame::OnStartupAssistant()
{
    PumpWaitingMessages();
    int choice = CDialogAssistantDemarrage::kQuit;
    try {
        CDialogAssistantDemarrage assistant(OwnerOf(this));
        if (assistant.DoModal() != IDOK)
            return;
        choice = assistant.m_nChoice;
    } catch (const CException& error) {
        error.ReportError();
        return;
    }
    RunAssistantChoice(choice);
}

void CMainFrame::RunAssistantChoice(int choice)
{
    switch (choice) {
    case CDialogAssistantDemarrage::kOpenModel: SendMessage(WM_COMMAND, ID_FILE_OPEN, 0); break;
    case CDialogAssistantDemarrage::kNewModel: SendMessage(WM_COMMAND, kCmdNewModel, 0); break;
    case CDialogAssistantDemarrage::kNewWorkspace:
        if (CExplorerView* explorer = CExplorerView::GetInstance())
            explorer->NewWorkspace();
        break;
    case CDialogAssistantDemarrage::kOpenWorkspace:
        if (CExplorerView* explorer = CExplorerView::GetInstance())
            explorer->OpenWorkspace(CString());
        break;
    case CDialogAssistantDemarrage::kLastWorkspace:
        ReopenLastWorkspace();
        // PENDING: CDialogNavigateurHierarchique::Refresh: the hierarchical navigator follows.
        break;
    case CDialogAssistantDemarrage::kDemoWorkspace:
        // PENDING: CExplorerView::OpenWorkspace: configured directory kind 13 + "VR_Demo.ws", then the navigator refreshes.
        break;
    case CDialogAssistantDemarrage::kReverse: SendMessage(WM_COMMAND, kCmdReverseDatabase, 0); break;
    default: break;
    }
}

void CMainFrame::ReopenLastWorkspace()
{
    CWaitCursor wait;
    const CString section = AfxLoadString(kIdsWorkspaceSection);
    m_bAutoUpdate = GetRegInt(section, GetDLLText(kDllAutoUpdateKey), 0) != 0;
    const CString path = GetRegString(section, AfxLoadString(kIdsWorkspacePath), "");
    CExplorerView* explorer = CExplorerView::GetInstance();
    if (!path.IsEmpty() && explorer)
        explorer->OpenWorkspace(path);
}

// --- Projects ------------------------------------------------------------------------------------

void CMainFrame::OnNewProject()
{
    // PENDING: CExplorerView::CloseWorkspaceModels: the open models close first (question 12021); a refusal stops.
    // PENDING: CProject::Lock: the project definition dialog (20180) in a loop, CreateProject under the file's lock (retry question 10066), the new project made current with the open models, the composition dialog, the path remembered.
}

void CMainFrame::OnProjectDefinition()
{
    // PENDING: CProject::Lock: under the project file's lock (10066), brought up to date, the definition dialog (20180); a new name is saved before the lock is released.
}

void CMainFrame::OnOpenProject()
{
    // PENDING: CProject::Load: the chosen ".PRJ" (filter 310, title 12007) is read unless it is the current one; retry 38152, missing 38157; its models join the workspace.
}

void CMainFrame::OnEditProjectComposition()
{
    // PENDING: CDialogCompositionProjet: dialog 9552 on a copy of the project; OK makes it current, saved and brought up to date.
}

void CMainFrame::OnCloseProject()
{
    // PENDING: CExplorerView::CloseWorkspaceModels: the models close (a refusal keeps the project); CProject: an empty project replaces the current one; a failure is reported.
    ShowProjectName(CString());
}

void CMainFrame::ShowProjectName(const CString& name)
{
    // Pane 1 shows the workspace's file.
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->SetPaneText(1, name);
}

// --- Workspace view ------------------------------------------------------------------------------

void CMainFrame::OnRenameWorkspace()
{
    if (CExplorerView* explorer = CExplorerView::GetInstance())
        explorer->RenameWorkspace();
}

void CMainFrame::OnToggleAutoUpdate()
{
    if (CExplorerView* explorer = CExplorerView::GetInstance()) {
        explorer->ToggleAutoUpdate();
        return;
    }
    SetAutoUpdate(!m_bAutoUpdate);
}

void CMainFrame::SetAutoUpdate(BOOL on)
{
    m_bAutoUpdate = on;
    WriteRegInt(AfxLoadString(kIdsWorkspaceSection), GetDLLText(kDllAutoUpdateKey), m_bAutoUpdate ? 1 : 0);
}

void CMainFrame::OnUpdateWorkspace()
{
    if (CExplorerView* explorer = CExplorerView::GetInstance())
        explorer->UpdateWorkspace();
}

void CMainFrame::OnSaveAll()
{
    if (CExplorerView* explorer = CExplorerView::GetInstance()) {
        explorer->SaveAll();
        return;
    }
    ForEachModel([](CMessageDoc& model) {
        if (model.IsModified() && CanSaveModel(&model))
            model.DoFileSave();
    });
}

void CMainFrame::OnCheckFileLinks()
{
    // PENDING: CMaquetteDoc: with a mock-up active, its links are checked in place of a model's.
    if (CMessageDoc* document = GetCurrentModelDocument())
        if (CDocumentDialogHost* host = GetDocumentDialogHost())
            host->CheckModelLinks(nullptr, document, FALSE);
}

void CMainFrame::OnExportMockups()
{
    // PENDING: CMaquetteDoc::ExportMaquette: dialog 25812, the output file (its target's extension appended), then the mock-up exports itself; with a model view, CMessageDoc::ExportMockups.
}

void CMainFrame::OnDataEnvironment()
{
    // PENDING: CDialogExportVB: the folder (profile 161/165), dialog 25838, then the model document exports its data environment.
}

// --- Enabling ------------------------------------------------------------------------------------

BOOL CMainFrame::CanSaveModel(const CMessageDoc* document) { return document && !document->IsLocked(); }

void CMainFrame::OnUpdateNeedsProject(CCmdUI* cmdUI)
{
    // PENDING: CProject::GetPath: enabled while the current project has a path; none until then.
    cmdUI->Enable(FALSE);
}

void CMainFrame::OnUpdateAutoUpdate(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_bAutoUpdate ? 1 : 0);
}

void CMainFrame::OnUpdateWaitingCommand(CCmdUI* cmdUI)
{
    // PENDING: CExplorerView, CProject::Load, CMaquetteDoc, CDialogExportVB,
    // CGenerateurL4G: each command takes its own enabling rule when its work exists (the
    // mock-up export with a current model or mock-up, the data environment with a current model
    // view); a user sees them disabled until then.
    cmdUI->Enable(FALSE);
}

void CMainFrame::OnUpdateCheckFileLinks(CCmdUI* cmdUI)
{
    // PENDING: CMaquetteDoc: a current mock-up enables the check too.
    cmdUI->Enable(GetCurrentModelDocument() != nullptr);
}

void CMainFrame::OnUpdateFileSave(CCmdUI* cmdUI)
{
    // PENDING: CMaquetteDoc::IsProtected: without a model view, the current mock-up when it is not protected.
    cmdUI->Enable(CanSaveModel(GetCurrentModelDocument()));
}

void CMainFrame::OnUpdateFileSaveAs(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetCurrentModelDocument() != nullptr || GetCurrentMockup() != nullptr);
}
