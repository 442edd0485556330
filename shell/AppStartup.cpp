// The application's start-up, message loop, idle processing with the
// automatic save, and shutdown.

#include "shell/WorkbenchApp.h"

#include "checks/views/DialogSelectionControle.h"
#include "dialogs/general/DialogAstuceDuJour.h"
#include "dbgen/views/DialogFichiersResultat.h"
#include "exchange/views/KxWindows.h"
#include "checks/views/WindowCheckDialogHost.h"
#include "controls/frame/VRMDIChildWnd.h"
#include "dialogs/WindowDialogHost.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "diagram/tools/DrawingTool.h"
#include "dbgen/views/WindowGenerationDialogHost.h"
#include "docgen/ListDossiers.h"
#include "docgen/views/WindowModelDialogHost.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "editor/text/EditDocument.h"
#include "exchange/ReverseEngineering.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "mockup/WindowMockupHost.h"
#include "objects/mockup/NormeMaq.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Path.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowSupport.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "shell/MainFrame.h"
#include "transform/views/WindowTransformDialogHost.h"
#include "workspace/views/ExplorerView.h"
#include "checks/views/ControlesDoc.h"
#include "checks/views/ControlesView.h"
#include "diagram/view/MessageView.h"
#include "workspace/Project.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/WorkspaceHostAdapter.h"

#include <filesystem>

namespace {

constexpr const char* kRegistryRoot = "Software\\Talmir\\Vandrel";
constexpr UINT kProductName = kIdsProfileSection;       // "Vandrel": product name and main section
constexpr int kDllReopenWorkspace = 19;
constexpr int kDllOpenFilterIndex = 10174;
constexpr UINT kVirtualProjectName = 256;
constexpr UINT kMainMenu = 2;
constexpr UINT kIdleTimerPeriod = 5000;

// Set by the idle timer, cleared by idle processing.
BOOL g_idleWake = FALSE;
UINT_PTR g_idleTimer = 0;

void IdleTimerProc(UINT_PTR) { g_idleWake = TRUE; }

BOOL UserKeyExists(const CString& path)
{
    CRegistryKey key;
    return key.Open(HKEY_CURRENT_USER, path);
}

// The splash window lives while start-up runs, whichever way it ends.
class CSplashWindow {
public:
    CSplashWindow()
    {
        if (m_dialog.Show())
            m_dialog.UpdateWindow();
    }
    CSplashWindow(const CSplashWindow&) = delete;
    CSplashWindow& operator=(const CSplashWindow&) = delete;

private:
    CDialogEcranAccueil m_dialog;
};

} // namespace

void CWorkbenchApp::SetCommandLine(int argc, char** argv)
{
    m_strCommandLineFile.Empty();
    if (argc > 1 && argv[1] && argv[1][0]) {
        // A relative name means the folder the program starts in: start-up then
        // changes to the default directory, where the model would be saved.
        m_strCommandLineFile = AbsoluteArgumentPath(argv[1]);
    }
}

BOOL CWorkbenchApp::InitInstance()
{
    CWaitCursor wait;
    ReadRegistryVersion();
    const CString product = AfxLoadString(kProductName);

    // A user without a complete profile starts from the machine's settings.
    const CString versionKey = CString(kRegistryRoot) + "\\" + GetRegistryVersion();
    const CString productKey = versionKey + "\\" + product;
    const CString pathsKey = versionKey + "\\" + GetDLLText(kDllPathsSection);
    if (!UserKeyExists(productKey) || !UserKeyExists(pathsKey)) {
        CRegistryKey::CopyKeyTree(HKEY_LOCAL_MACHINE, versionKey, HKEY_CURRENT_USER, versionKey);
        // Both sections exist from now on, even when the machine's defaults
        // lack one: the copy must not come back at every start over the user's values.
        for (const CString& section : {productKey, pathsKey}) {
            CRegistryKey key;
            key.Create(HKEY_CURRENT_USER, section);
        }
    }

    // A drivers directory without any driver gets the ones shipped with the program.
    CListDriverSGBD::InstallShipped(GetProgramDataDirectory() + "/drivers");
    // So does a norms directory without any norm: the frame reads the default one.
    CNormeRegistry::InstallShippedNorme();

    const int language = ::GetRegInt(product, "Langue", 0) == 1 ? 1 : 0;
    if (language == 1)
        AfxSetResourceLanguage(1);
    // Without the translation Qt's own dialogs stay in English; the program goes on.
    AfxLoadFrameworkTranslations(language);
    // Every window shows the program's icon unless it has its own (a model window).
    AfxSetProgramIcon(kMainMenu);

    // What the model asks of windows: its dialogs, and the frames and views of models.
    m_pDialogHosts = std::make_unique<CWindowDialogHosts>();
    static CWindowCheckDialogHost checkDialogs;
    SetCheckDialogHost(&checkDialogs);
    static CWindowModelDialogHost modelDialogs;
    SetModelDialogHost(&modelDialogs);
    static CWindowGenerationDialogHost generationDialogs;
    SetGenerationDialogHost(&generationDialogs);
    static CWindowTransformDialogHost transformDialogs;
    SetTransformDialogHost(&transformDialogs);
    CWorkspaceHostAdapter::Install();
    CDialogAstuceDuJour::Install();
    InstallCheckProfileDialogs();
    CDialogFichiersResultat::Install();
    InstallKxWindows();
    // KX's messages of a reverse run go to the results window.
    InstallReverseResultsTextSink();
    CModeleType::SetFrameClass(RUNTIME_CLASS(CVRMDIChildWnd));
    CModeleType::SetViewClass(RUNTIME_CLASS(CMessageView));
    // The mock-up editor answers for mock-up documents and gives kind 5 its classes.
    InstallWindowMockupHost();

    auto* frame = new CMainFrame;
    CSplashWindow splash;

    LoadRecentLists(4);
    LoadUserIdentity();
    LoadLastModelType();
    SetDefaultPage();

    // The object types look their tools up by id.
    m_pDrawingTools->CreateAllTools();
    m_pObjetTypes->CreateAll(this);
    m_pModelesTypes->CreateAll(this);
    InitMetaModel();
    LoadStyleLists();
    // A dossier directory without any dossier gets the standard ones shipped
    // with the program, their templates compiled onto the registries just read.
    CListDossiers::InstallShipped(GetProgramDataDirectory() + "/dossiers");

    // The check-results windows, which the diagram views open through the opener.
    m_pCheckTemplate = CControlesDoc::CreateTemplate();
    AddDocTemplate(m_pCheckTemplate);
    m_pCheckResultsOpener = std::make_unique<CControlesOpener>(m_pCheckTemplate);
    m_pPreviousCheckResultsOpener = SetCheckResultsOpener(m_pCheckResultsOpener.get());
    // The text editor's template, kept to open ".txt" and ".sql" files and objects' texts.
    m_pEditTemplate = CEditDocument::CreateTemplate();
    AddDocTemplate(m_pEditTemplate);

    if (!frame->LoadFrame(kMainMenu, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->GetBubble();
    const BOOL reopenWorkspace =
        ::GetRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllReopenWorkspace), 1);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    if (CDicoView* dictionary = frame->GetExplorerPane().GetDicoView())
        dictionary->BuildCategoryTable();
    SetFormKitDirectories();
    UpdateWorkingDirectory();
    if (reopenWorkspace)
        frame->ReopenLastWorkspace();
    frame->InitStyleTables();
    frame->SetMethodToolbarModel(0, CString(), nullptr);
    DragAcceptFiles(frame, TRUE);

    GetWorkspaceProject().SetName(AfxLoadString(kVirtualProjectName));
    m_bStarting = TRUE;
    if (m_strCommandLineFile.IsEmpty()) {
        const BOOL autoNew = ::GetRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllAutoNewModel), 1);
        if (autoNew && m_nLastModelType != CMessageDoc::kMockup)
            NewModelOfLastType();
    } else {
        GetWorkspaceProject().OpenModel(m_strCommandLineFile, 0, CString(), TRUE);
    }
    m_bStarting = FALSE;
    OnIdle(0);

    if (GetWorkspacePath().IsEmpty() && m_strCommandLineFile.IsEmpty()) {
        if (::GetRegInt(GetDLLText(kDllAssistantSection), GetDLLText(kDllShowAssistant), 1))
            frame->PostMessage(WM_COMMAND, kCmdStartupAssistant);
        else if (::GetRegInt(GetDLLText(kDllTipSection), GetDLLText(kDllShowTip), 0))
            frame->PostMessage(WM_COMMAND, kCmdTipOfTheDay);
    }

    const CString directory = GetDefaultDirectory();
    if (!directory.IsEmpty()) {
        std::error_code error;
        std::filesystem::current_path(ToNativePath(directory), error);
    }
    m_nOpenFilterIndex = ::GetRegInt(product, GetDLLText(kDllOpenFilterIndex), 1);
    if (!g_idleTimer)
        g_idleTimer = AfxSetThreadTimer(kIdleTimerPeriod, IdleTimerProc);
    return TRUE;
}

int CWorkbenchApp::RunProgram(int argc, char** argv)
{
    int code = 1;
    // Reported as the event loop reports what its handlers let go.
    AfxCallFromEventLoop([&] {
        SetCommandLine(argc, argv);
        if (!InitInstance()) {
            ExitInstance();
            return;
        }
        code = Run();
    });
    return code;
}

int CWorkbenchApp::Run()
{
    // A keyboard message ends the tracking of a bubble before it is handled.
    AfxSetKeyboardMessageHook([] {
        if (CMainFrame* frame = GetMainFrame(); frame && frame->IsBubbleTracking())
            frame->EndBubbleTracking();
    });
    const int code = CWinApp::Run();
    AfxSetKeyboardMessageHook(nullptr);
    return code;
}

BOOL CWorkbenchApp::OnIdle(LONG count)
{
    const BOOL more = CWinApp::OnIdle(count);
    CMainFrame* frame = GetMainFrame();
    if (frame) {
        const COptionsGenerales* options = ::GetOptionsGenerales();
        if (options && options->GetAutoSave() && options->GetAutoSaveMinutes() != 0 && !m_bAutoSaving) {
            const CTime now = m_clock ? m_clock() : CTime::GetCurrentTime();
            if (!m_bAutoSaveStamped) {
                m_autoSaveStamp = now;
                m_bAutoSaveStamped = TRUE;
            } else if (m_autoSaveStamp.GetTime() / 60 + options->GetAutoSaveMinutes() < now.GetTime() / 60) {
                // Stamped first: the save's own dialogs run idle processing again.
                m_autoSaveStamp = now;
                AutoSave();
            }
        }
        // Changes other programs made to the shared workspace: shown, or taken at once under automatic update.
        if (CExplorerView* explorer = frame->GetExplorerView()) {
            if (!frame->m_bAutoUpdate) {
                explorer->ShowChangesByOthers();
            } else if (explorer->FindChangesByOthers()) {
                frame->m_bAutoUpdate = FALSE;
                explorer->RefreshFromOtherUsers();
                frame->m_bAutoUpdate = TRUE;
            }
        }
        g_idleWake = FALSE;
        frame->RefreshNormes();
    }
    return g_idleWake || more;
}

void CWorkbenchApp::AutoSave()
{
    m_bAutoSaving = TRUE;
    BOOL savedAll = FALSE;
    CMainFrame* frame = GetMainFrame();
    const COptionsGenerales* options = ::GetOptionsGenerales();
    if (frame && frame->GetModelViewCount() > 0) {
        for (POSITION pos = frame->GetFirstModelViewPosition(); pos;) {
            CView* view = frame->GetNextModelView(pos);
            CDocument* document = view ? view->GetDocument() : nullptr;
            if (!document || !document->IsModified())
                continue;
            if (options && options->GetConfirmAutoSave()) {
                savedAll = TRUE;
                if (!SaveAllModified()) {
                    m_bAutoSaving = FALSE;
                    return;
                }
                break;
            }
            if (auto* model = DYNAMIC_DOWNCAST(CMessageDoc, document))
                model->OnFileSave();
            else
                document->DoFileSave();
        }
    }
    CExplorerView* explorer = GetMainExplorerView();
    if (!savedAll && explorer)
        explorer->SaveModifiedMockups();
    if (!savedAll && explorer && explorer->IsModified())
        explorer->SaveWorkspace(FALSE);
    m_bAutoSaving = FALSE;
}

BOOL CWorkbenchApp::SaveAllModified()
{
    // The texts first: a model's description may still be open in the editor.
    std::vector<CDocTemplate*> ordered;
    const CRuntimeClass* editorClass = m_pEditTemplate ? m_pEditTemplate->m_pDocClass : nullptr;
    auto firstDocument = [](CDocTemplate* docTemplate) -> CDocument* {
        POSITION pos = docTemplate->GetFirstDocPosition();
        return pos ? docTemplate->GetNextDoc(pos) : nullptr;
    };
    auto isEditor = [&](CDocument* document) {
        return document && editorClass && document->IsKindOf(editorClass);
    };
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        if (isEditor(firstDocument(docTemplate)))
            ordered.insert(ordered.begin(), docTemplate);
        else
            ordered.push_back(docTemplate);
    }
    for (CDocTemplate* docTemplate : ordered) {
        if (!docTemplate->SaveAllModified())
            return FALSE;
        if (CDocument* text = firstDocument(docTemplate); isEditor(text))
            text->SetModifiedFlag(FALSE);
    }
    return TRUE;
}

int CWorkbenchApp::ExitInstance()
{
    ::WriteRegInt(AfxLoadString(kProductName), GetDLLText(kDllOpenFilterIndex), m_nOpenFilterIndex);
    // The model types first: they share the object types' entries.
    m_pModelesTypes = std::make_unique<CListModelesTypes>();
    m_pObjetTypes->DeleteEntries();
    m_pDrawingTools->DeleteAllTools();
    if (g_idleTimer) {
        AfxKillThreadTimer(g_idleTimer);
        g_idleTimer = 0;
    }
    SaveRecentLists();
    return CWinApp::ExitInstance();
}
