// The main frame's commands about options, the user's tools, sub-models and
// imports: most check what they need and hand over; the sub-model memories
// and the administrator commands carry their own logic.

#include "shell/MainFrame.h"
#include "workspace/views/ExplorerView.h"
#include "checks/Consolidation.h"
#include "diagram/view/MessageView.h"

#include "dbgen/views/DialogOptionsReverse.h"
#include "dialogs/libraries/IconLibraryDialogs.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "dialogs/diagram/SubModelDialogs.h"
#include "dialogs/general/ToolBoxDialogs.h"
#include "document/IconLibrary.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "exchange/ImportFichier.h"
#include "document/TypeRegistryHost.h"
#include "foundation/ExternalPrograms.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "records/Outil.h"
#include "shell/WorkbenchApp.h"
#include "workspace/Project.h"
#include "workspace/views/ExplorerView.h"

#include <string>

namespace {

enum : int {
    kDllNoModelView = 38122,
    kDllAlreadyExtracted = 12027,
    kDllExtractLabel = 40526,
    kDllAdminUnlocked = 9035,
    kDllAdminLocked = 9036,
    kDllImportFilterAmc = 51018,
    kDllImportFilterAmcModels = 51000,
    kDllImportTitleAmc = 51035,
};

enum : UINT {
    kStrOnlySubModel = 1210,
    kStrAllFilesFilter = kIdsAllFilesFilter,
    kStrExchangeFilter = kIdsExchangeFilter,
    kStrImportPorvelTitle = 248,
    kStrImportOwnTitle = 249,
    kStrSettingsSection = kIdsProfileSection, // "Vandrel"
    kStrExtractOf = 164,
};


// The value of the machine settings that names the administration program
// (the workbench does not ship one): a path, by default "Admin.exe" in the
// program's folder.
constexpr char kAdminProgramKey[] = "Administration";
constexpr char kAdminProgramName[] = "Admin.exe";

// The sub-model that the document shows.
CVuePartielle* CurrentSubModel(const CMessageDoc* document)
{
    return document ? document->GetShownSubModel() : nullptr;
}

// The open model document of that path (letter case ignored), else none.
CMessageDoc* FindOpenModel(const CString& path)
{
    CWinApp* app = AfxGetApp();
    for (POSITION t = app ? app->GetFirstDocTemplatePosition() : nullptr; t;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(t);
        for (POSITION d = docTemplate ? docTemplate->GetFirstDocPosition() : nullptr; d;)
            if (auto* model = dynamic_cast<CMessageDoc*>(docTemplate->GetNextDoc(d)))
                if (model->GetPathName().CompareNoCase(path) == 0)
                    return model;
    }
    return nullptr;
}

CView* FirstView(CDocument* document)
{
    POSITION position = document ? document->GetFirstViewPosition() : nullptr;
    return position ? dynamic_cast<CView*>(document->GetNextView(position)) : nullptr;
}

} // namespace

// The tool box sheet, made once "Choisir un outil..." asks for it.
struct CMainFrame::ToolSheets {
    std::unique_ptr<CDialogBoiteOutils> chooser;
    ~ToolSheets()
    {
        if (chooser && chooser->GetSafeHwnd())
            chooser->DestroyWindow();
    }
};

void CMainFrame::ToolSheetsDeleter::operator()(ToolSheets* sheets) const { delete sheets; }

// --- Reverse engineering ------------------------------------------------------------------------

void CMainFrame::OnReverseOptions()
{
    CDialogOptionsReverse dialog(nullptr);
    dialog.DoModal();
}

void CMainFrame::OnReverseEngineering(UINT id)
{
    // The reverse fills a new logical model: its view runs the command.
    CTypeRegistryHost* host = GetTypeRegistryHost();
    CDocTemplate* logical = host ? host->GetDocTemplate(CMessageDoc::kLogical) : nullptr;
    CDocument* document = logical ? logical->OpenDocumentFile(nullptr) : nullptr;
    if (!document)
        return;
    AfxPumpWaitingMessages();
    // The view answers 33064 with the reverse dialog, 33093 through the 4GL bridge.
    if (CMessageView* view = GetFirstDiagramView(document))
        view->SendMessage(WM_COMMAND, id, 0);
}

// --- Tools --------------------------------------------------------------------------------------

void CMainFrame::OnDefineTools()
{
    CDialogDefinitionOutils sheet(m_toolBox, this);
    sheet.DoModal();
    // Removed tools are gone: a tool box on screen shows the tools as they are now.
    if (m_pToolSheets && m_pToolSheets->chooser && m_pToolSheets->chooser->GetSafeHwnd() && m_pToolSheets->chooser->IsWindowVisible())
        m_pToolSheets->chooser->ShowToolBox(this);
}

void CMainFrame::OnChooseTool()
{
    if (!m_pToolSheets)
        m_pToolSheets.reset(new ToolSheets);
    if (!m_pToolSheets->chooser)
        m_pToolSheets->chooser = std::make_unique<CDialogBoiteOutils>(m_toolBox, this);
    m_pToolSheets->chooser->ShowToolBox(this);
}

void CMainFrame::OnToolCategories()
{
    CDialogCategoriesOutils dialog(this);
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        dialog.m_categories[i] = m_toolBox.m_categories[i];
    dialog.m_nFocus = 0;
    if (dialog.DoModal() != IDOK)
        return;
    for (int i = 0; i < COutil::kCategoryCount; ++i)
        m_toolBox.m_categories[i] = dialog.m_categories[i];
}

CDialogBoiteOutils* CMainFrame::GetToolBoxSheet() const
{
    return m_pToolSheets ? m_pToolSheets->chooser.get() : nullptr;
}

// --- Icon library -------------------------------------------------------------------------------

void CMainFrame::OnIconLibrary()
{
    CWaitCursor wait;
    // Read again: another user may have changed the file since the frame loaded it.
    m_pIconLibrary = std::make_unique<CBibliothequeIcones>();
    m_pIconLibrary->LoadReportingErrors();
    CDialogBibliothequeIcones::EditLibrary(*m_pIconLibrary, this);
}

// --- Sub-models ---------------------------------------------------------------------------------

void CMainFrame::OnPreviousSubModelShown() { ShowRememberedSubModel(); }

void CMainFrame::OnUpdatePreviousSubModelShown(CCmdUI* cmdUI)
{
    cmdUI->Enable(!GetHistoryPath().IsEmpty() && !IsTextEditorActive());
}

void CMainFrame::OnCreateSubModel()
{
    if (CMessageDoc* document = GetCurrentModelDocument())
        document->CreateSubModel();
}

void CMainFrame::OnUpdateNeedsCurrentModel(CCmdUI* cmdUI) { cmdUI->Enable(GetCurrentModelDocument() != nullptr); }

void CMainFrame::OnDeleteSubModel()
{
    CMessageDoc* document = GetCurrentModelDocument();
    CVuePartielle* subModel = CurrentSubModel(document);
    if (!document || !subModel)
        return;
    if (document->GetSubModelCount() == 1) {
        AfxMessageBox(AfxLoadString(kStrOnlySubModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString question;
    question.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsConfirmSubModelDelete)),
                    static_cast<LPCTSTR>(subModel->GetName()));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    document->BeginUndo(kDllUndoDeleteSubModel);
    document->DeleteObject(subModel, 99);
    document->EndUndo(kDllUndoDeleteSubModel);
    if (CVuePartielle* first = document->GetFirstSubModel())
        document->ShowSubModel(first);
    if (CMessageView* view = GetFirstDiagramView(document))
        view->ResetScrollAndZoom();
    RefreshCurrentModel();
}

void CMainFrame::OnPreviousSubModel()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->SelectPreviousSubModel(nullptr, TRUE);
}

void CMainFrame::OnNextSubModel()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->SelectNextSubModel(nullptr, TRUE);
}

void CMainFrame::OnUpdateExplorerMove(CCmdUI* cmdUI)
{
    // The explorer is asked without moving whether there is an entry to go to.
    CExplorerView* explorer = GetExplorerView();
    BOOL exists = FALSE;
    if (explorer) {
        switch (cmdUI->m_nID) {
        case kCmdPreviousModel: exists = explorer->SelectPreviousModel(nullptr, FALSE); break;
        case kCmdNextModel: exists = explorer->SelectNextModel(nullptr, FALSE); break;
        case kCmdPreviousSubModel: exists = explorer->SelectPreviousSubModel(nullptr, FALSE); break;
        case kCmdNextSubModel: exists = explorer->SelectNextSubModel(nullptr, FALSE); break;
        default: break;
        }
    }
    cmdUI->Enable(exists);
}

void CMainFrame::OnSubModelListOptions()
{
    // The dialog offers the project's model types and edits the excluded ones in place.
    CStringList modelTypes;
    GetWorkspaceProject().GetModelTypeNames(modelTypes);
    CDialogOptionsGestionnaireSousModeles dialog(m_excludedSubModelTypes, modelTypes, this);
    dialog.m_bActiveModelOnly = m_nSubModelListOption != 0;
    if (dialog.DoModal() == IDOK)
        m_nSubModelListOption = dialog.m_bActiveModelOnly ? 1 : 0;
}

void CMainFrame::OnUpdateNoTextEditor(CCmdUI* cmdUI) { cmdUI->Enable(!IsTextEditorActive()); }

// --- Memories -----------------------------------------------------------------------------------

void CMainFrame::OnMemory(UINT id)
{
    const int index = static_cast<int>(id) - kFirstMemoryCommand;
    if (index < 0 || index >= kMemoryCount)
        return;
    const BOOL filled = !GetMemoryPath(index).IsEmpty() && !GetMemorySubModel(index).IsEmpty();
    if (!IsStoreMemoryRequested() && filled) {
        RecallMemory(index);
        return;
    }
    CMessageDoc* document = GetCurrentModelDocument();
    if (!document) {
        AfxMessageBox(GetDLLText(kDllNoModelView), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CString path = document->GetPathName();
    if (!path.IsEmpty() && !IsStoreMemoryRequested() && IsMemoryExplanationShown()) {
        // The notice tells how to store a memory; its box "Ne plus afficher ce message" ends it.
        CDialogMemorisationSousModeles notice(this);
        notice.DoModal();
        if (!CDialogMemorisationSousModeles::IsWanted())
            SetMemoryExplanationShown(FALSE);
    }
    const CVuePartielle* subModel = CurrentSubModel(document);
    // An unsaved model is refused there with its warning.
    StoreMemory(index, path, subModel ? subModel->GetName() : CString());
}

void CMainFrame::RecallMemory(int index)
{
    const CString path = GetMemoryPath(index);
    const CString name = GetMemorySubModel(index);
    // The current project opens the model (or brings it forward) and shows it.
    CDocument* opened = GetWorkspaceProject().OpenModel(path, 0, CString(), TRUE);
    CMessageDoc* document = opened ? DYNAMIC_DOWNCAST(CMessageDoc, opened) : nullptr;
    // Without an application to open files, a model open in the frame's views is taken as it is.
    if (!opened && GetCurrentModelDocument() && GetCurrentModelDocument()->GetPathName().CompareNoCase(path) == 0)
        document = GetCurrentModelDocument();
    for (POSITION position = GetFirstModelViewPosition(); position && !opened && !document;) {
        CView* view = GetNextModelView(position);
        auto* model = view ? DYNAMIC_DOWNCAST(CMessageDoc, view->GetDocument()) : nullptr;
        if (model && model->GetPathName().CompareNoCase(path) == 0)
            document = model;
    }
    if (!opened && !document)
        document = FindOpenModel(path);
    if (!document)
        return;
    CVuePartielle* subModel = document->FindSubModelByName(name);
    if (!subModel) {
        CString text;
        text.Format(static_cast<LPCTSTR>(GetDLLText(kDllSubModelMissing)), static_cast<LPCTSTR>(name));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    document->ShowSubModel(subModel);
    if (CView* view = FirstView(document))
        SetCurrentModelView(view, TRUE);
}

void CMainFrame::OnUpdateMemory(CCmdUI* cmdUI)
{
    const int index = static_cast<int>(cmdUI->m_nID) - kFirstMemoryCommand;
    if (index < 0 || index >= kMemoryCount)
        return;
    const CMessageDoc* document = GetCurrentModelDocument();
    const BOOL filled = !GetMemoryPath(index).IsEmpty() && !GetMemorySubModel(index).IsEmpty();
    cmdUI->Enable(document != nullptr || filled);
    const CVuePartielle* subModel = CurrentSubModel(document);
    cmdUI->SetCheck(document && filled && subModel && GetMemoryPath(index).CompareNoCase(document->GetPathName()) == 0 &&
                    GetMemorySubModel(index) == subModel->GetName());
}

// --- Consolidation, link aspect, extraction, tip of the day ------------------------------------

void CMainFrame::OnConsolidation()
{
    CConsolidation run;
    run.Run();
}

void CMainFrame::OnUpdateConsolidation(CCmdUI* cmdUI)
{
    // Consolidating wants at least two models of the project.
    int models = 0;
    const CProject& project = GetWorkspaceProject();
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos && models < 2; project.GetNextModelHeader(pos))
        ++models;
    cmdUI->Enable(models >= 2 && !IsTextEditorActive());
}

void CMainFrame::OnKeepLinkAspect()
{
    m_bKeepLinkAspect = !m_bKeepLinkAspect;
    WriteRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllKeepLinkAspect), m_bKeepLinkAspect ? 1 : 0);
}

void CMainFrame::OnUpdateKeepLinkAspect(CCmdUI* cmdUI) { cmdUI->SetCheck(GetKeepLinkAspect() ? 1 : 0); }

BOOL CMainFrame::CanExtractSubModel() const
{
    const CMessageDoc* document = GetCurrentModelDocument();
    // An extract is not extracted again: its header names the model it came from.
    return document && document->GetObjectCount() > 0 && document->GetHeader() &&
           document->GetHeader()->GetOriginPath().IsEmpty();
}

void CMainFrame::OnUpdateExtractSubModel(CCmdUI* cmdUI) { cmdUI->Enable(CanExtractSubModel()); }

void CMainFrame::OnExtractSubModel()
{
    if (!CanExtractSubModel())
        return;
    CMessageDoc* document = GetCurrentModelDocument();
    const CVuePartielle* subModel = CurrentSubModel(document);
    if (!subModel)
        return;
    // A sub-model of a saved model that a model of the project was extracted from already is refused.
    const CString source = modeldoc::AsDocument(document)->GetPathName();
    if (!source.IsEmpty()
        && GetWorkspaceProject().HasModelWithOrigin(static_cast<WORD>(subModel->GetCode()), source)) {
        CString text;
        text.Format(GetDLLText(kDllAlreadyExtracted), static_cast<LPCTSTR>(subModel->GetName()));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_bExtractionInProgress = TRUE;
    ExtractSubModel(document, const_cast<CVuePartielle*>(subModel));
    m_bExtractionInProgress = FALSE;
}

void CMainFrame::ExtractSubModel(CMessageDoc* document, CVuePartielle* subModel)
{
    CMessageView* view = GetFirstDiagramView(document);
    CWorkbenchApp* app = GetWorkbenchApp();
    if (!view || !app)
        return;
    view->SelectFigure(nullptr);
    // Every shape, shown or not: the links follow the shapes they join.
    const BOOL iterateAll = subModel->GetIterateAll();
    subModel->SetIterateAll(TRUE);
    for (int position = subModel->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;)
        if (CFigure* figure = subModel->GetNextFigure(position, CVuePartielle::kDrawingOrder))
            subModel->AddToSelection(figure);
    subModel->SetIterateAll(iterateAll);
    view->OnUpdate(nullptr, 2, nullptr); // the selection shows
    if (subModel->GetSelectedCount() == 0)
        return;

    view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    const CString modelType = document->GetModelKind() == CMessageDoc::kProcessing ? subModel->GetModelType() : CString();
    const CView* before = GetCurrentModelView();
    app->NewModel(FALSE, modelType.IsEmpty() ? nullptr : static_cast<LPCTSTR>(modelType));
    CView* current = GetCurrentModelView();
    auto* target = current && current != before ? DYNAMIC_DOWNCAST(CMessageView, current) : nullptr;
    CMessageDoc* extract = target ? target->GetDocument() : nullptr;
    if (!extract)
        return;
    SetCurrentModelView(target, TRUE);

    // The shapes land where they were, without the paste tool or a lock of the workspace.
    COptionsGenerales* options = GetOptionsGenerales();
    const BOOL autoLock = options ? options->GetAutoLock() : FALSE;
    const BOOL withTool = target->GetPasteWithTool();
    if (options)
        options->SetAutoLock(FALSE);
    target->SetPasteWithTool(FALSE);
    target->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    target->SetPasteWithTool(withTool);
    if (options)
        options->SetAutoLock(autoLock);

    const CString sourcePath = document->GetPathName();
    CDocumentHeader* header = extract->GetHeader();
    if (sourcePath.IsEmpty() || !header)
        return;
    header->SetOrigin(sourcePath, static_cast<WORD>(subModel->GetCode()));
    if (CVuePartielle* extracted = extract->GetShownSubModel()) {
        CString label;
        label.Format(static_cast<LPCTSTR>(GetDLLText(kDllExtractLabel)),
                     static_cast<LPCTSTR>(GetFileNamePart(sourcePath)), static_cast<LPCTSTR>(subModel->GetName()));
        extracted->SetLabel(label);
        extract->RenameSubModel(extracted->GetName(), subModel->GetName());
    }
    CString workspaceName;
    workspaceName.Format(static_cast<LPCTSTR>(AfxLoadString(kStrExtractOf)),
                         static_cast<LPCTSTR>(document->GetWorkspaceName()));
    extract->SetWorkspaceName(workspaceName);
    header->SetNewModel(FALSE);
}

void CMainFrame::OnTipOfTheDay()
{
    CString directory;
    GetConfiguredDirectory(kDirProgram, directory);
    CWinApp* app = AfxGetApp();
    const CString name = app ? app->m_pszAppName : CString();
    // The profile here is named after the application.
    ExecAstuceOnDay(GetSafeHwnd(), name, directory, name);
}

void CMainFrame::OnUpdateTipOfTheDay(CCmdUI* cmdUI)
{
    CString directory;
    GetConfiguredDirectory(kDirProgram, directory);
    CFileStatus status;
    cmdUI->Enable(CFile::GetStatus(directory + GetDLLText(kDllTipsFile), status));
}

// --- Administrator ------------------------------------------------------------------------------

void CMainFrame::UnlockAdministrator(const CString& typedPassword)
{
    GetAdminSettings()->SetUnlocked(TRUE);
    m_strAdministratorPassword = typedPassword;
}

void CMainFrame::LockAdministrator()
{
    GetAdminSettings()->SetUnlocked(FALSE);
    m_strAdministratorPassword.Empty();
}

void CMainFrame::OnAdministratorRights()
{
    if (GetAdminSettings()->IsUnlocked()) {
        LockAdministrator();
        return;
    }
    // The administrator's password, checked by the settings (9025 on a mismatch, the dialog stays).
    CAdminSettings* settings = GetAdminSettings();
    CDialogDeprotegerModele dialog(CDialogDeprotegerModele::kAdministrator, nullptr, this,
                                   [settings](const CString& typed) { return settings->CheckPassword(typed); });
    if (dialog.DoModal() == IDOK)
        UnlockAdministrator(dialog.m_strPassword);
}

void CMainFrame::OnUpdateAdministratorRights(CCmdUI* cmdUI)
{
    CAdminSettings* settings = GetAdminSettings();
    cmdUI->Enable(settings->HasAdministrator());
    cmdUI->SetText(GetDLLText(settings->IsUnlocked() ? kDllAdminUnlocked : kDllAdminLocked));
}

CString CMainFrame::GetAdministrationProgram()
{
    // The program receives the administrator's password: the installation
    // names it, never the user's own settings.
    CString program = GetProgramDirectory() + "/" + kAdminProgramName;
    CRegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, GetSectionKeyPath(AfxLoadString(kStrSettingsSection))))
        key.ReadString(kAdminProgramKey, program);
    return program;
}

void CMainFrame::OnAdministration()
{
    const CString program = GetAdministrationProgram();
    // The password goes on the program's standard input, never among its
    // arguments, which any user of the machine can list; without the rights
    // the program reads an empty line.
    const std::string input =
        (GetAdminSettings()->IsUnlocked() ? std::string(static_cast<LPCTSTR>(m_strAdministratorPassword)) : std::string()) +
        "\n";
    const UINT result = StartProgram(program, CStringArray(), &input);
    if (result <= 32)
        ReportWinExecError(program, result);
}

// --- Imports ------------------------------------------------------------------------------------

void CMainFrame::OnImport(UINT id)
{
    CString filter;
    CString title;
    CString extension = "EXP";
    int kind = 0;
    switch (id) {
    case kCmdImportAmc:
        kind = 1;
        extension = "MCD";
        filter = GetDLLText(kDllImportFilterAmc) + GetDLLText(kDllImportFilterAmcModels) + AfxLoadString(kStrAllFilesFilter);
        title = GetDLLText(kDllImportTitleAmc);
        break;
    case kCmdImportPorvel:
        kind = 2;
        filter = AfxLoadString(kStrExchangeFilter);
        title = AfxLoadString(kStrImportPorvelTitle);
        break;
    default:
        kind = 3;
        filter = AfxLoadString(kStrExchangeFilter);
        title = AfxLoadString(kStrImportOwnTitle);
        break;
    }
    CFileDialog dialog(TRUE, extension, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    CImportFichier(kind, dialog.GetPathName()).Run();
}

// --- Models of the workspace --------------------------------------------------------------------

void CMainFrame::OnPreviousModel()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->SelectPreviousModel(nullptr, TRUE);
}

void CMainFrame::OnNextModel()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->SelectNextModel(nullptr, TRUE);
}

void CMainFrame::OnNewWorkspace()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->NewWorkspace();
}

void CMainFrame::OnOpenWorkspace()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->OpenWorkspace(CString());
}

void CMainFrame::OnSaveWorkspace()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->SaveWorkspace(FALSE);
}

void CMainFrame::OnSaveWorkspaceAs()
{
    if (CExplorerView* explorer = GetExplorerView())
        explorer->SaveWorkspace(TRUE);
}
