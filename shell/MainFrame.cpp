/*
 * Builds and runs the application's main MDI window. The constructor loads the libraries, options
 * and settings and registers the first frame for the rest of the program; OnCreate then makes the
 * bars, panes and navigators, docks them and restores the saved layout. After that the message map
 * sends commands to short handlers that show, hide or fill those windows, each paired with an
 * update handler that sets the menu state. Objects elsewhere hold plain pointers to this frame's
 * members, so the destructor withdraws them before the members go. DestroyWindow saves the layout
 * under the same name that OnCreate loads.
 */
#include "shell/MainFrame.h"
#include "workspace/views/ExplorerView.h"
#include "diagram/view/MessageView.h"

#include "shell/Bubble.h"
#include "checks/views/ControlesView.h"
#include "checks/views/DialogCoherence.h"
#include "platform/core/DocTemplate.h"
#include "shell/WorkbenchApp.h"

#include "document/ListControles.h"
#include "document/Domains.h"
#include "document/IconLibrary.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "document/Typologies.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "records/Outil.h"
#include "workspace/Project.h"
#include "workspace/views/WorkspaceHostAdapter.h"

#include <iterator>
#include <utility>

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

namespace {

// The first frame constructed and not yet destroyed. A further frame made meanwhile does not
// replace it, and the destructor clears it only for the frame it points to.
CMainFrame* g_mainFrame = nullptr;

// Texts of the program's string table.
enum : UINT {
    kIdsCrossReferences = 5,
    kIdsToolsBar = 65,
    kIdsLayoutBar = 70,
    kIdsResults = 281,
    kIdsExplorer = 38096,
};

// The coherence navigator's commands.
enum : UINT { kCmdShowCoherenceNavigator = 33015, kCmdHideCoherenceNavigator = 33016 };
// The tools menu's "close the open files".
constexpr UINT kCmdCloseOpenFiles = 25981;

// The six typologies, in the order they are made.
constexpr UINT kTypologyIds[6] = {CTypologie::kInternalActors,         CTypologie::kExternalActors,
                                  CTypologie::kMessageSupports,        CTypologie::kConceptualActivities,
                                  CTypologie::kOrganisationalActivities, CTypologie::kLogicalActivities};

// The status bar: two text panes, then Caps Lock, Num Lock and Scroll Lock.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The sub-model bar's buttons: command and image (separators image 3).
struct SubModelButton {
    UINT id;
    int image;
};
// The order here is the order on the bar, and an entry's position is its button index. OnCreate
// walks the table twice, once for the ids and once for the images.
constexpr SubModelButton kSubModelButtons[] = {
    {kCmdExplorerModels, 17}, {kCmdExplorerDictionary, 18}, {kCmdExplorerQueries, 19}, {ID_SEPARATOR, 3},
    {kCmdPreviousModel, 15}, {kCmdNextModel, 16}, {ID_SEPARATOR, 3},
    {kCmdPreviousSubModel, 0}, {kCmdNextSubModel, 1},
    {CMainFrame::kCmdPreviousSubModelShown, 2}, {ID_SEPARATOR, 3}, {kCmdCreateSubModel, 10},
    {CMainFrame::kCmdDeleteSubModel, 11},
};
constexpr UINT kSubModelBitmap = 5105;

// The style of the tool bars at the top, and of those at the bottom.
constexpr DWORD kTopBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE |
    CBRS_SIZE_DYNAMIC;
constexpr DWORD kBottomBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE |
    CBRS_SIZE_DYNAMIC;
// The panes' bars.
constexpr DWORD kPaneBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;

} // namespace

// Null before a frame has been constructed and again once the registered one is destroyed, so
// callers that may run early or late must test it.
CMainFrame* GetMainFrame() { return g_mainFrame; }

// The first matching entry wins, so an id added twice reaches only the earlier handler. For the
// command, tools, method and status bars the toggle command has the same id as the bar's window,
// while the sub-model, explorer and results bars have separate toggle ids. Range entries pass the
// command id to their handler, even those whose two ends are equal; the memory range covers five
// consecutive ids.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_ACTIVATE()
    ON_COMMAND(ID_VR_PROPERTIES, OnProperties)
    ON_COMMAND(CVREditView::ID_OBJECT_LIST, OnObjectList)
    ON_UPDATE_COMMAND_UI(CVREditView::ID_OBJECT_LIST, OnUpdateObjectList)
    ON_UPDATE_COMMAND_UI(ID_VR_PROPERTIES, OnUpdateProperties)
    ON_COMMAND(ID_VR_COMMAND_BAR, OnToggleCommandBar)
    ON_UPDATE_COMMAND_UI(ID_VR_COMMAND_BAR, OnUpdateCommandBar)
    ON_COMMAND(ID_VR_TOOLS_BAR, OnToggleToolsBar)
    ON_UPDATE_COMMAND_UI(ID_VR_TOOLS_BAR, OnUpdateToolsBar)
    ON_COMMAND(ID_VR_METHOD_BAR, OnToggleMethodBar)
    ON_UPDATE_COMMAND_UI(ID_VR_METHOD_BAR, OnUpdateMethodBar)
    ON_COMMAND(ID_VR_SUBMODEL_BAR_TOGGLE, OnToggleSubModelBar)
    ON_UPDATE_COMMAND_UI(ID_VR_SUBMODEL_BAR_TOGGLE, OnUpdateSubModelBar)
    ON_COMMAND(ID_VR_EXPLORER_TOGGLE, OnToggleExplorer)
    ON_UPDATE_COMMAND_UI(ID_VR_EXPLORER_TOGGLE, OnUpdateExplorer)
    ON_COMMAND(ID_VR_STATUS_BAR, OnToggleStatusBar)
    ON_UPDATE_COMMAND_UI(ID_VR_STATUS_BAR, OnUpdateStatusBar)
    ON_COMMAND(ID_VR_RESULTS_TOGGLE, OnToggleResults)
    ON_UPDATE_COMMAND_UI(ID_VR_RESULTS_TOGGLE, OnUpdateResults)
    ON_COMMAND(kCmdShowCoherenceNavigator, OnShowCoherenceNavigator)
    ON_COMMAND(kCmdHideCoherenceNavigator, OnHideCoherenceNavigator)
    ON_UPDATE_COMMAND_UI(kCmdShowCoherenceNavigator, OnUpdateShowCoherenceNavigator)
    ON_UPDATE_COMMAND_UI(kCmdHideCoherenceNavigator, OnUpdateHideCoherenceNavigator)
    ON_COMMAND(kCmdHierarchicalNavigator, OnHierarchicalNavigator)
    ON_UPDATE_COMMAND_UI(kCmdHierarchicalNavigator, OnUpdateHierarchicalNavigator)
    // --- Services: explorer tabs, object rebuilding (MainFrameServices.cpp)
    ON_COMMAND(kCmdExplorerModels, OnExplorerTab0)
    ON_COMMAND(kCmdExplorerDictionary, OnExplorerTab1)
    ON_COMMAND(kCmdExplorerQueries, OnExplorerTab2)
    ON_UPDATE_COMMAND_UI(kCmdExplorerModels, OnUpdateExplorerTab0)
    ON_UPDATE_COMMAND_UI(kCmdExplorerDictionary, OnUpdateExplorerTab1)
    ON_UPDATE_COMMAND_UI(kCmdExplorerQueries, OnUpdateExplorerTab2)
    ON_MESSAGE(WM_APP + 0x78, OnRebuildObject)
    ON_WM_MEASUREITEM()
    ON_WM_MENUCHAR()
    ON_WM_INITMENUPOPUP()
    // ==== The end of the frame's own entries. Blocks of commands of other files follow. ====
    // --- Commands: libraries, projects and workspace (MainFrameWorkspace.cpp)
    ON_COMMAND(kCmdDomainEdit, OnDomainEntry)
    ON_COMMAND(kCmdDomainReplace, OnDomainReplace)
    ON_COMMAND(kCmdDomainImport, OnDomainImport)
    ON_COMMAND(kCmdGeneralOptions, OnGeneralOptions)
    ON_COMMAND(kCmdStartupAssistant, OnStartupAssistant)
    ON_COMMAND(kCmdProjectDefinition, OnProjectDefinition)
    ON_COMMAND(kCmdCloseProject, OnCloseProject)
    ON_COMMAND(kCmdCloseOpenFiles, OnCloseOpenFiles)
    ON_COMMAND(kCmdDirectories, OnDirectories)
    ON_COMMAND(kCmdOpenProject, OnOpenProject)
    ON_COMMAND(kCmdEditProjectComposition, OnEditProjectComposition)
    ON_COMMAND(kCmdNewProject, OnNewProject)
    ON_COMMAND(kCmdRenameWorkspace, OnRenameWorkspace)
    ON_COMMAND(kCmdAutoUpdateWorkspace, OnToggleAutoUpdate)
    ON_COMMAND(kCmdUpdateWorkspace, OnUpdateWorkspace)
    ON_COMMAND(kCmdSaveAll, OnSaveAll)
    ON_COMMAND(kCmdCheckFileLinks, OnCheckFileLinks)
    ON_COMMAND(kCmdExportMockups, OnExportMockups)
    ON_COMMAND(kCmdDataEnvironment, OnDataEnvironment)
    ON_UPDATE_COMMAND_UI(kCmdProjectDefinition, OnUpdateNeedsProject)
    ON_UPDATE_COMMAND_UI(kCmdCloseProject, OnUpdateNeedsProject)
    ON_UPDATE_COMMAND_UI(kCmdEditProjectComposition, OnUpdateNeedsProject)
    ON_UPDATE_COMMAND_UI(kCmdAutoUpdateWorkspace, OnUpdateAutoUpdate)
    ON_UPDATE_COMMAND_UI(kCmdOpenProject, OnUpdateWaitingCommand)
    ON_UPDATE_COMMAND_UI(kCmdNewProject, OnUpdateWaitingCommand)
    ON_UPDATE_COMMAND_UI(kCmdRenameWorkspace, OnUpdateWorkspaceCommand)
    ON_UPDATE_COMMAND_UI(kCmdUpdateWorkspace, OnUpdateWorkspaceCommand)
    ON_UPDATE_COMMAND_UI(kCmdCheckFileLinks, OnUpdateCheckFileLinks)
    ON_UPDATE_COMMAND_UI(kCmdExportMockups, OnUpdateWaitingCommand)
    ON_UPDATE_COMMAND_UI(kCmdDataEnvironment, OnUpdateWaitingCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
    // --- Commands: options, tools, sub-models and imports (MainFrameCommands.cpp)
    ON_COMMAND(CMainFrame::kCmdReverseOptions, OnReverseOptions)
    ON_COMMAND_RANGE(kCmdReverseDatabase, kCmdReverseDatabase, OnReverseEngineering)
    ON_COMMAND_RANGE(kCmdLanguageReverse, kCmdLanguageReverse, OnReverseEngineering)
    ON_COMMAND(CMainFrame::kCmdDefineTools, OnDefineTools)
    ON_COMMAND(kCmdChooseTool, OnChooseTool)
    ON_COMMAND(CMainFrame::kCmdToolCategories, OnToolCategories)
    ON_COMMAND(CMainFrame::kCmdIconLibrary, OnIconLibrary)
    ON_COMMAND(CMainFrame::kCmdPreviousSubModelShown, OnPreviousSubModelShown)
    ON_UPDATE_COMMAND_UI(CMainFrame::kCmdPreviousSubModelShown, OnUpdatePreviousSubModelShown)
    ON_COMMAND(kCmdCreateSubModel, OnCreateSubModel)
    ON_UPDATE_COMMAND_UI(kCmdCreateSubModel, OnUpdateNeedsCurrentModel)
    ON_COMMAND(CMainFrame::kCmdDeleteSubModel, OnDeleteSubModel)
    ON_UPDATE_COMMAND_UI(CMainFrame::kCmdDeleteSubModel, OnUpdateNeedsCurrentModel)
    ON_COMMAND(kCmdPreviousSubModel, OnPreviousSubModel)
    ON_UPDATE_COMMAND_UI(kCmdPreviousSubModel, OnUpdateExplorerMove)
    ON_COMMAND(kCmdNextSubModel, OnNextSubModel)
    ON_UPDATE_COMMAND_UI(kCmdNextSubModel, OnUpdateExplorerMove)
    ON_COMMAND(CMainFrame::kCmdSubModelListOptions, OnSubModelListOptions)
    ON_UPDATE_COMMAND_UI(CMainFrame::kCmdSubModelListOptions, OnUpdateNoTextEditor)
    ON_COMMAND_RANGE(CMainFrame::kFirstMemoryCommand, CMainFrame::kFirstMemoryCommand + 4, OnMemory)
    ON_UPDATE_COMMAND_UI_RANGE(CMainFrame::kFirstMemoryCommand, CMainFrame::kFirstMemoryCommand + 4, OnUpdateMemory)
    ON_COMMAND(kCmdConsolidation, OnConsolidation)
    ON_UPDATE_COMMAND_UI(kCmdConsolidation, OnUpdateConsolidation)
    ON_COMMAND(CMainFrame::kCmdKeepLinkAspect, OnKeepLinkAspect)
    ON_UPDATE_COMMAND_UI(CMainFrame::kCmdKeepLinkAspect, OnUpdateKeepLinkAspect)
    ON_COMMAND(kCmdExtractSubModel, OnExtractSubModel)
    ON_UPDATE_COMMAND_UI(kCmdExtractSubModel, OnUpdateExtractSubModel)
    ON_COMMAND(kCmdTipOfTheDay, OnTipOfTheDay)
    ON_UPDATE_COMMAND_UI(kCmdTipOfTheDay, OnUpdateTipOfTheDay)
    ON_COMMAND(CMainFrame::kCmdAdministratorRights, OnAdministratorRights)
    ON_UPDATE_COMMAND_UI(CMainFrame::kCmdAdministratorRights, OnUpdateAdministratorRights)
    ON_COMMAND(CMainFrame::kCmdAdministration, OnAdministration)
    ON_COMMAND_RANGE(CMainFrame::kCmdImportAmc, CMainFrame::kCmdImportPorvel, OnImport)
    ON_COMMAND_RANGE(CMainFrame::kCmdImportOwn, CMainFrame::kCmdImportOwn, OnImport)
    ON_COMMAND(kCmdPreviousModel, OnPreviousModel)
    ON_UPDATE_COMMAND_UI(kCmdPreviousModel, OnUpdateExplorerMove)
    ON_COMMAND(kCmdNextModel, OnNextModel)
    ON_UPDATE_COMMAND_UI(kCmdNextModel, OnUpdateExplorerMove)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdNewWorkspace, kCmdSaveWorkspaceAs, OnUpdateWorkspaceCommand)
    ON_COMMAND(kCmdNewWorkspace, OnNewWorkspace)
    ON_COMMAND(kCmdOpenWorkspace, OnOpenWorkspace)
    ON_COMMAND(kCmdSaveWorkspace, OnSaveWorkspace)
    ON_COMMAND(kCmdSaveWorkspaceAs, OnSaveWorkspaceAs)
END_MESSAGE_MAP()

// --- Construction ------------------------------------------------------------------------------

CMainFrame::CMainFrame()
{
    // Only the first frame takes over the program-wide hooks. The previous style tables are kept
    // so that the destructor can put them back, and the same test on g_mainFrame there decides
    // whether there is anything to undo.
    if (!g_mainFrame) {
        g_mainFrame = this;
        m_pPreviousStyleTables = SetStyleTables(&m_styleTables);
        m_installedHosts.emplace(this);
        InstallWorkspaceFrame(this);
    }
    // A missing picture of the hierarchical navigator throws the resource exception too.
    m_pNavigator = std::make_unique<CDialogNavigateurHierarchique>();
    m_nFrameMode = 3;
    // One format for model objects between documents: same name, same number.
    m_nClipboardFormat = RegisterClipboardFormat(AfxLoadString(kIdsProductName));
    m_strRememberedText.Empty();
    LoadColours();
    // A damaged library is reported and left as it is: the program starts
    // without it (with the default check profiles).
    m_pControles = std::make_unique<CListControles>();
    // The check profiles and the typologies are the libraries here with built-in defaults to fall
    // back on. The domains, icons and templates ignore the result of their load, so a failure
    // there does not stop the frame from being made.
    if (!m_pControles->LoadReportingErrors())
        m_pControles->CreateDefaults();
    m_pDomaines = std::make_unique<CListDomaines>();
    m_pDomaines->LoadReportingErrors();
    m_pOptionsGenerales = std::make_unique<COptionsGenerales>();
    m_pOptionsGenerales->LoadFromProfile();
    m_pStatusBar = std::make_unique<CMessageStatusBar>();
    // A missing picture of the navigator throws the resource exception: the frame is not made.
    m_pCoherence = std::make_unique<CDialogCoherence>();
    m_pIconLibrary = std::make_unique<CBibliothequeIcones>();
    m_pIconLibrary->LoadReportingErrors();
    // The workspace's project is the one GetWorkspaceProject answers: the frame keeps no copy of it.
    LoadToolBox();
    m_strHistoryPath.Empty();
    m_nHistoryId = -1;
    m_wHistoryKind = 0;
    m_bStoreMemory = FALSE;
    m_bMemoryExplanation = FALSE;
    m_nSubModelListOption = 1;
    LoadMemories(CString());
    m_bKeepLinkAspect = GetRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllKeepLinkAspect), 1);
    m_adminSettings.Load();
    m_bBubbleTracking = FALSE;
    m_bBubbleShown = FALSE;
    // The index ties each typology to its place in kTypologyIds, so the loop bound, the id table
    // and the m_typologies array must keep the same size and order. Each one is loaded by itself:
    // if one fails, it alone gets defaults and the others keep what they read.
    for (int i = 0; i < 6; ++i) {
        m_typologies[i] = std::make_unique<CTypologie>(kTypologyIds[i]);
        if (!m_typologies[i]->Load())
            m_typologies[i]->CreateDefaults();
    }
    m_pTemplates = std::make_unique<CListModelesTraitement>();
    m_pTemplates->LoadReportingErrors();
    // The options sheet lives as long as the frame; its pages hold the values.
    m_pExplorerOptionsSheet = std::make_unique<CFeuilleOptionsExplorateur>();
    // The function captures this frame; the sheet belongs to the frame, so the captured pointer
    // stays good for as long as the sheet can call it.
    m_pExplorerOptionsSheet->SetSaveFunction([this] { SaveExplorerOptions(); });
    // Sheet and pane are linked both ways by plain pointers, before the options are loaded and
    // long before the pane has a window. OnCreate later copies the values to the views.
    m_pExplorerOptionsSheet->SetPane(&m_explorerPane);
    m_explorerPane.SetOptionsSheet(m_pExplorerOptionsSheet.get());
    LoadExplorerOptions();
    // The frame's norms are the run's; the default one is read at once.
    SetNormeRegistry(&m_normes);
    // A failure to read the default norm is shown to the user and stops here. Let out of the
    // constructor, it would prevent the frame from being made at all.
    try {
        GetNorme(CString());
    } catch (const CException& error) {
        error.ReportError();
    }
}

// Members are destroyed only after this body, so everything outside that points at them has to be
// detached here first.
CMainFrame::~CMainFrame()
{
    // The drawing styles go with m_styleTables; the owned libraries with their pointers.
    ClearToolBox();
    ReleaseAllFileLocks();
    // Withdrawn only if the registry in use is still this frame's, so that one installed since by
    // someone else is left in place.
    if (GetNormeRegistry() == &m_normes)
        SetNormeRegistry(nullptr);
    // The bubble's window is destroyed explicitly, while the frame object is still whole; either
    // the bubble or its window may not exist.
    if (m_pBubble && m_pBubble->GetSafeHwnd())
        m_pBubble->DestroyWindow();
    // A frame that was not the registered one leaves the hooks alone, since they still serve the
    // first frame.
    if (g_mainFrame == this) {
        CWorkspaceHostAdapter::SetNavigator(nullptr);
        CWorkspaceHostAdapter::SetExplorerPane(nullptr);
        g_mainFrame = nullptr;
        // m_styleTables is about to go with this object, so the earlier tables must be back in use
        // before that happens.
        SetStyleTables(m_pPreviousStyleTables);
        m_installedHosts.reset();
        InstallWorkspaceFrame(nullptr);
    }
}

// --- The window --------------------------------------------------------------------------------

BOOL CMainFrame::CreateToolBar(CCustToolBar& bar, UINT id, DWORD style)
{
    return bar.Create(this, style, id);
}

// Puts one of the frame's dialog panes inside a sizing bar with the caption read from the string
// table. The tooltip and sizing flags are added to the style once the bar exists, keeping what its
// creation set. The results, cross-references and explorer panes are all made this way.
BOOL CMainFrame::CreatePaneBar(CSizingDialogBar& bar, CDialog& pane, UINT captionId, UINT id)
{
    if (!bar.Create(this, &pane, AfxLoadString(captionId), id, kPaneBarStyle))
        return FALSE;
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    return TRUE;
}

// Returning -1 from any step makes Windows give up creating the frame. The order matters: bars are
// created first, then docking is enabled, then they are docked, and the saved layout is loaded
// only when every bar it may speak of exists.
int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    // The command and tools bars make their own buttons and show themselves.
    if (!m_wndCommandBar.CreateEx(this, TBSTYLE_FLAT, kTopBarStyle, CRect(0, 0, 0, 0), ID_VR_COMMAND_BAR)
        || !m_wndCommandBar.CreateBar(this, 0))
        return -1;
    if (!m_wndToolsBar.CreateEx(this, TBSTYLE_FLAT, kTopBarStyle, CRect(0, 0, 0, 0), ID_VR_TOOLS_BAR)
        || !m_wndToolsBar.CreateBar(this, 0))
        return -1;
    if (!CreateToolBar(m_wndDrawingBar, ID_VR_DRAWING_BAR, kTopBarStyle))
        return -1;
    BuildDrawingBar();
    if (!CreateToolBar(m_wndMethodBar, ID_VR_METHOD_BAR, kTopBarStyle) || !m_wndMethodBar.LoadBitmap(167))
        return -1;
    BuildMethodBar(nullptr);
    if (!CreateToolBar(m_wndStylesBar, ID_VR_STYLES_BAR, kTopBarStyle))
        return -1;
    BuildStylesBar();

    // Shares the style of the bottom bars, minus the two flags masked out here: it is neither
    // hidden in place nor resized dynamically.
    if (!CreateToolBar(m_wndSubModelBar, ID_VR_SUBMODEL_BAR,
                       (kBottomBarStyle & ~(CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC))))
        return -1;
    UINT ids[std::size(kSubModelButtons)];
    for (size_t i = 0; i < std::size(kSubModelButtons); ++i)
        ids[i] = kSubModelButtons[i].id;
    if (!m_wndSubModelBar.LoadButtons(ids, static_cast<int>(std::size(ids)), kSubModelBitmap))
        return -1;
    // The images do not follow the button order, so each button gets its own here: button 0 uses
    // image 17, while button 7, the previous sub-model, uses image 0. Separators get the separator
    // style instead of the button style.
    for (size_t i = 0; i < std::size(kSubModelButtons); ++i) {
        const SubModelButton& button = kSubModelButtons[i];
        m_wndSubModelBar.SetButtonInfo(static_cast<int>(i), button.id,
                                       button.id == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON, button.image);
    }
    m_wndSubModelBar.ShowWindow(SW_SHOW);
    RecalcBarLayout();

    // The status bar object has existed since the constructor; only its window is made here. The
    // indicator count comes from the array, so a pane is added by extending kIndicators.
    if (!m_pStatusBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, ID_VR_STATUS_BAR)
        || !m_pStatusBar->SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;

    // The mock-up bars make themselves, hidden until a mock-up shows them.
    if (!m_wndLayoutBar.CreateEx(this, TBSTYLE_FLAT, kBottomBarStyle, CRect(0, 0, 0, 0), ID_VR_LAYOUT_BAR)
        || !m_wndLayoutBar.CreateBar(this, 0))
        return -1;
    if (!m_wndScriptBar.CreateEx(this, TBSTYLE_FLAT, kBottomBarStyle, CRect(0, 0, 0, 0), ID_VR_SCRIPT_BAR)
        || !m_wndScriptBar.CreateBar(this, 0))
        return -1;

    // The properties window, hidden until asked for.
    if (!m_wndProperties.Create(this))
        return -1;
    // The object insertion palette of the text editor, hidden until an editor asks for it.
    if (!m_wndPalette.CreatePalette(this))
        return -1;
    // The hierarchical navigator, hidden until asked for; it hears the model's edits.
    if (!m_pNavigator->Create(this))
        return -1;
    // Registered only once its window exists. The adapter keeps being pointed at this object until
    // the destructor sets it back to null.
    CWorkspaceHostAdapter::SetNavigator(m_pNavigator.get());
    // The coherence navigator, hidden until a results window takes it.
    if (!m_pCoherence->CreateNavigator(this))
        return -1;

    // This has to precede the first DockControlBar, as it makes the dock areas along the frame's
    // edges that the bars are put into.
    EnableDocking(CBRS_ALIGN_ANY);
    if (!CreatePaneBar(m_wndResultsBar, m_resultsWindow, kIdsResults, ID_VR_RESULTS_BAR))
        return -1;
    m_wndResultsBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndResultsBar, AFX_IDW_DOCKBAR_BOTTOM);

    CCustToolBar* const bars[] = {&m_wndCommandBar, &m_wndToolsBar,  &m_wndDrawingBar, &m_wndMethodBar,
                                  &m_wndStylesBar,  &m_wndLayoutBar, &m_wndScriptBar,  &m_wndSubModelBar};
    for (CCustToolBar* bar : bars)
        bar->EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolsBar.SetWindowText(AfxLoadString(kIdsToolsBar));
    m_wndDrawingBar.SetWindowText(AfxLoadString(kIdsDrawingBar));
    m_wndMethodBar.SetWindowText(AfxLoadString(kIdsMethodBar));
    m_wndStylesBar.SetWindowText(AfxLoadString(kIdsStylesBar));
    m_wndLayoutBar.SetWindowText(AfxLoadString(kIdsLayoutBar));
    m_wndSubModelBar.SetWindowText(AfxLoadString(kIdsModelExplorer));

    DockControlBar(&m_wndCommandBar);
    DockControlBar(&m_wndToolsBar);
    // Each neighbour must be docked before the bar placed against it, because its window rectangle
    // decides the position. The tools, drawing and method bars therefore form a chain, and moving
    // one of these calls changes the arrangement.
    DockControlBarLeftOf(&m_wndDrawingBar, &m_wndToolsBar);
    DockControlBarLeftOf(&m_wndMethodBar, &m_wndDrawingBar);
    DockControlBar(&m_wndStylesBar);
    DockControlBarLeftOf(&m_wndLayoutBar, &m_wndCommandBar);
    DockControlBarLeftOf(&m_wndScriptBar, &m_wndLayoutBar);
    DockControlBar(&m_wndSubModelBar, AFX_IDW_DOCKBAR_BOTTOM);

    // The last argument is the delay flag: FALSE applies the change at once instead of waiting for
    // a later layout pass.
    ShowControlBar(&m_wndDrawingBar, FALSE, FALSE);
    ShowControlBar(&m_wndMethodBar, TRUE, FALSE);
    ShowControlBar(&m_wndStylesBar, FALSE, FALSE);
    // The mock-up bars show with a mock-up only.
    ShowControlBar(&m_wndLayoutBar, FALSE, FALSE);
    ShowControlBar(&m_wndScriptBar, FALSE, FALSE);

    // The pane is given the meta-model before its window is created; without an application object
    // it goes without one.
    if (CWorkbenchApp* app = GetWorkbenchApp())
        m_crossRefPane.SetMetaModel(&app->GetMetaModele());
    if (!CreatePaneBar(m_wndCrossRefBar, m_crossRefPane, kIdsCrossReferences, ID_VR_CROSSREF_BAR))
        return -1;
    m_wndCrossRefBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    if (!CreatePaneBar(m_wndExplorerBar, m_explorerPane, kIdsExplorer, ID_VR_EXPLORER_BAR))
        return -1;
    CWorkspaceHostAdapter::SetExplorerPane(&m_explorerPane);
    // The dictionary refreshes the cross-references pane, which leads back to it.
    m_crossRefPane.SetBar(&m_wndCrossRefBar);
    // The dictionary view is fetched from the explorer pane, so this comes after the explorer bar
    // has been created.
    m_crossRefPane.AttachDictionary(m_explorerPane.GetDicoView());
    m_wndExplorerBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockControlBar(&m_wndExplorerBar, AFX_IDW_DOCKBAR_LEFT);
    DockControlBarLeftOf(&m_wndCrossRefBar, &m_wndExplorerBar);
    m_wndExplorerBar.m_bDockedOnly = TRUE;
    // The options were loaded in the constructor, when the pane had no window yet; now the views
    // exist to receive them.
    m_pExplorerOptionsSheet->CopyToViews();

    LoadBarLayout("Vandrel");
    // Hidden after the layout is loaded, so these two bars start closed even if they were open
    // when the layout was saved.
    ShowControlBar(&m_wndCrossRefBar, FALSE, FALSE);
    ShowControlBar(&m_wndResultsBar, FALSE, FALSE);
    return 0;
}

// Docks a bar in the same row as one already docked, instead of in a row of its own. It hands
// DockControlBar the neighbour's rectangle moved by one pixel: a neighbour spanning 0 to 200 gives
// 1 to 201, which falls in that row just after the neighbour's start, so the two end up side by
// side.
void CMainFrame::DockControlBarLeftOf(CControlBar* bar, CControlBar* neighbour)
{
    // The layout is brought up to date first; otherwise a neighbour docked a moment ago would
    // still report its old rectangle.
    RecalcLayout(TRUE);
    CRect place;
    neighbour->GetWindowRect(&place);
    place.OffsetRect(1, 0);
    const DWORD style = neighbour->GetBarStyle();
    // The side is taken from the neighbour's alignment flags, tested in the order top, bottom,
    // left, right; with none of them set the bar goes to the top.
    UINT side = AFX_IDW_DOCKBAR_TOP;
    if (style & CBRS_ALIGN_TOP)
        side = AFX_IDW_DOCKBAR_TOP;
    else if (style & CBRS_ALIGN_BOTTOM)
        side = AFX_IDW_DOCKBAR_BOTTOM;
    else if (style & CBRS_ALIGN_LEFT)
        side = AFX_IDW_DOCKBAR_LEFT;
    else if (style & CBRS_ALIGN_RIGHT)
        side = AFX_IDW_DOCKBAR_RIGHT;
    DockControlBar(bar, side, &place);
}

// The layout must be saved before the base class destroys the window, as the bars go with it.
// Without a window there is nothing to save and only the base call is made.
BOOL CMainFrame::DestroyWindow()
{
    if (GetSafeHwnd())
        SaveBarLayout("Vandrel");
    return CMDIFrameWnd::DestroyWindow();
}

// Returning without calling the base class cancels the close, which is what happens when
// CloseWorkspace answers false. Without an explorer view the frame closes directly.
void CMainFrame::OnClose()
{
    // The workspace closes first: its save question, then every document.
    if (CExplorerView* explorer = GetExplorerView(); explorer && !explorer->CloseWorkspace())
        return;
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    CMDIFrameWnd::OnDestroy();
}

void CMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CMDIFrameWnd::OnActivate(state, other, minimized);
    // Only activation by a mouse click is passed on; switching to the frame by keyboard arrives as
    // WA_ACTIVE and does not count.
    if (state == WA_CLICKACTIVE && m_wndProperties.GetSafeHwnd())
        m_wndProperties.OnFrameClickActivated();
}

void CMainFrame::OnProperties()
{
    if (!m_wndProperties.GetSafeHwnd())
        return;
    // The window is filled only when the toggle answers true and the current view is a message
    // view; for another kind of view its content is left as it was.
    if (m_wndProperties.ToggleFromCommand())
        if (auto* view = dynamic_cast<CMessageView*>(m_pCurrentView))
            view->UpdatePropertiesWindow();
}

void CMainFrame::OnUpdateProperties(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_wndProperties.GetSafeHwnd() && m_wndProperties.IsWindowVisible());
}

// Notes whether the object list command came from a text editor before the normal routing reaches
// OnObjectList. Menus and accelerators send a zero lParam, and a handle that does not belong to a
// CVREditView fails the cast, so both leave the flag FALSE. Other commands do not touch it.
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(static_cast<DWORD>(wParam)) == CVREditView::ID_OBJECT_LIST)
        m_bPaletteAsked = lParam != 0
                          && dynamic_cast<CVREditView*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))) != nullptr;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

void CMainFrame::OnObjectList()
{
    // The flag is read and cleared in one step, ahead of the early return, so a request that is
    // refused cannot influence the next command.
    const BOOL asked = std::exchange(m_bPaletteAsked, FALSE);
    auto* document = dynamic_cast<CEditDocument*>(m_pCurrentTextDocument);
    if (!m_wndPalette.GetSafeHwnd() || !CDialogInsertionObjets::Accepts(document))
        return;
    m_wndPalette.SetDocument(document);
    // A request from an editor always asks for the palette to be shown. From a menu it toggles:
    // with the palette visible, FALSE || !TRUE passes FALSE.
    m_wndPalette.Show(asked || !m_wndPalette.IsWindowVisible());
    m_wndPalette.LoadDefaultDriver();
}

void CMainFrame::OnUpdateObjectList(CCmdUI* cmdUI)
{
    // Uses the same two conditions as OnObjectList, so the command is offered exactly when the
    // handler would act. The check mark also needs the command to be offered, even if the palette
    // is still visible.
    const BOOL offered = m_wndPalette.GetSafeHwnd()
                         && CDialogInsertionObjets::Accepts(dynamic_cast<CEditDocument*>(m_pCurrentTextDocument));
    cmdUI->Enable(offered);
    cmdUI->SetCheck(offered && m_wndPalette.IsWindowVisible());
}

// --- Showing and hiding the bars ---------------------------------------------------------------

void CMainFrame::ToggleBar(CControlBar* bar, BOOL recalc)
{
    // Applied without delay, so the update handler that runs next already sees the new state.
    // `recalc` is for bars whose change needs an explicit layout of the frame afterwards.
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    if (recalc)
        RecalcLayout();
}

void CMainFrame::UpdateBarCheck(CCmdUI* cmdUI, CControlBar* bar) { cmdUI->SetCheck(bar->IsVisible() ? 1 : 0); }

void CMainFrame::OnToggleCommandBar() { ToggleBar(&m_wndCommandBar, TRUE); }
void CMainFrame::OnUpdateCommandBar(CCmdUI* cmdUI) { UpdateBarCheck(cmdUI, &m_wndCommandBar); }
void CMainFrame::OnToggleToolsBar() { ToggleBar(&m_wndToolsBar, TRUE); }
void CMainFrame::OnUpdateToolsBar(CCmdUI* cmdUI) { UpdateBarCheck(cmdUI, &m_wndToolsBar); }
void CMainFrame::OnToggleMethodBar() { ToggleBar(&m_wndMethodBar, TRUE); }
void CMainFrame::OnUpdateMethodBar(CCmdUI* cmdUI) { UpdateBarCheck(cmdUI, &m_wndMethodBar); }
void CMainFrame::OnToggleSubModelBar() { ToggleBar(&m_wndSubModelBar, TRUE); }
void CMainFrame::OnUpdateSubModelBar(CCmdUI* cmdUI) { UpdateBarCheck(cmdUI, &m_wndSubModelBar); }
// The bar's own showing lays the frame out.
void CMainFrame::OnToggleExplorer() { ToggleBar(&m_wndExplorerBar, FALSE); }
void CMainFrame::OnUpdateExplorer(CCmdUI* cmdUI) { UpdateBarCheck(cmdUI, &m_wndExplorerBar); }
void CMainFrame::OnToggleStatusBar() { ToggleBar(m_pStatusBar.get(), TRUE); }
void CMainFrame::OnUpdateStatusBar(CCmdUI* cmdUI) { UpdateBarCheck(cmdUI, m_pStatusBar.get()); }
void CMainFrame::OnToggleResults() { ToggleBar(&m_wndResultsBar, FALSE); }
void CMainFrame::OnUpdateResults(CCmdUI* cmdUI)
{
    UpdateBarCheck(cmdUI, &m_wndResultsBar);
    // The command stays available whatever the bar's state, so the user can open the pane again
    // after closing it.
    cmdUI->Enable(TRUE);
}

// --- The hierarchical navigator ---------------------------------------------------------------

void CMainFrame::OnHierarchicalNavigator()
{
    // Refreshed while possibly still hidden, so it does not appear with old content. It may also
    // be open behind other windows, which is why it is raised as well as shown.
    m_pNavigator->Refresh();
    m_pNavigator->ShowWindow(SW_SHOW);
    m_pNavigator->BringWindowToTop();
}

// Only a project holding a processing model has something to navigate.
void CMainFrame::OnUpdateHierarchicalNavigator(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetWorkspaceProject().HasModelOfKind(CMessageDoc::kProcessing));
}

// --- The coherence navigator ------------------------------------------------------------------

namespace {

// The navigator follows the views of check results only.
CControlesView* AsResultsView(CView* view) { return dynamic_cast<CControlesView*>(view); }

// The height the coherence navigator must leave free at the bottom of the frame. A status bar that
// is absent, not yet created or hidden counts as 0.
int StatusBarHeight(const CMessageStatusBar* bar)
{
    if (!bar || !bar->GetSafeHwnd() || !bar->IsWindowVisible())
        return 0;
    CRect rect;
    bar->GetWindowRect(&rect);
    return rect.Height();
}

} // namespace

// Attaches the navigator to a results view. It is placed at the bottom left only while it has no
// owner, so that passing from one results view to another leaves it where the user put it. The
// test has to come before SetOwner, which would make it fail each time. A view of another kind is
// passed on as null.
void CMainFrame::ShowCoherenceNavigator(CView* owner, const CString& title)
{
    if (!m_pCoherence || !m_pCoherence->GetSafeHwnd())
        return;
    if (!m_pCoherence->GetOwner())
        m_pCoherence->PlaceAtBottomLeft(StatusBarHeight(m_pStatusBar.get()));
    m_pCoherence->SetOwner(AsResultsView(owner), title);
}

void CMainFrame::ReleaseCoherenceNavigator(CView* owner)
{
    if (m_pCoherence && m_pCoherence->GetSafeHwnd())
        m_pCoherence->ReleaseOwner(AsResultsView(owner));
}

void CMainFrame::RefreshCoherenceNavigator()
{
    // Only the object is tested here, not its window, unlike in the neighbouring methods.
    if (m_pCoherence)
        m_pCoherence->UpdateButtons();
}

// Closes every document of the check results template. Nothing happens when there is no
// application object or it has no such template. OnCloseDocument is called directly, so the user
// is not asked about saving.
void CMainFrame::CloseCheckResultsWindows()
{
    CWorkbenchApp* app = GetWorkbenchApp();
    CDocTemplate* results = app ? app->GetCheckResultsTemplate() : nullptr;
    if (!results)
        return;
    // The documents are collected before the first is closed, because closing one removes it from
    // the template's list and would invalidate the position being walked.
    std::vector<CDocument*> open;
    for (POSITION pos = results->GetFirstDocPosition(); pos;)
        open.push_back(results->GetNextDoc(pos));
    for (CDocument* document : open)
        document->OnCloseDocument();
}

// Clearing is just setting an empty model: kind 0, no name and a null pointer.
void CMainFrame::ClearMethodToolbar() { SetMethodToolbarModel(0, CString(), nullptr); }

void CMainFrame::OnShowCoherenceNavigator()
{
    if (!m_pCoherence || !m_pCoherence->GetSafeHwnd())
        return;
    // Same placing rule as in ShowCoherenceNavigator, but no owner is set here: the navigator
    // becomes visible and keeps whichever results view it had.
    if (!m_pCoherence->GetOwner())
        m_pCoherence->PlaceAtBottomLeft(StatusBarHeight(m_pStatusBar.get()));
    m_pCoherence->ShowWindow(SW_SHOW);
}

void CMainFrame::OnHideCoherenceNavigator()
{
    if (m_pCoherence && m_pCoherence->GetSafeHwnd())
        m_pCoherence->ShowWindow(SW_HIDE);
}

// Offered only when the navigator's window exists and is hidden; the hide command needs it
// visible. At most one of the two is enabled, and neither is when there is no window.
void CMainFrame::OnUpdateShowCoherenceNavigator(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_pCoherence && m_pCoherence->GetSafeHwnd() && !m_pCoherence->IsWindowVisible());
}

void CMainFrame::OnUpdateHideCoherenceNavigator(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_pCoherence && m_pCoherence->GetSafeHwnd() && m_pCoherence->IsWindowVisible());
}

// --- Tool bars a model view switches, and the lock button ------------------------------------

namespace {
// The place where the lock button is expected on the command bar. Adding or removing a button
// before it shifts the index, and then the two methods below do nothing until this number is
// changed to match.
constexpr int kLockButtonIndex = 18;
} // namespace

// Bars are numbered 0 for drawing, 1 for method and 2 for styles. ShowToolBar keeps its own copy
// of this table, so both must have the same order. Another number, or a bar without a window,
// answers FALSE. The test is for real visibility, so a hidden parent also gives FALSE.
BOOL CMainFrame::IsToolBarShown(int bar) const
{
    const CCustToolBar* bars[] = {&m_wndDrawingBar, &m_wndMethodBar, &m_wndStylesBar};
    if (bar < 0 || bar > 2 || !bars[bar]->GetSafeHwnd())
        return FALSE;
    return bars[bar]->IsWindowVisible();
}

// Numbers outside 0 to 2 and bars not yet created are ignored, so a view may call this before the
// frame's bars are complete.
void CMainFrame::ShowToolBar(int bar, BOOL show)
{
    CCustToolBar* bars[] = {&m_wndDrawingBar, &m_wndMethodBar, &m_wndStylesBar};
    if (bar < 0 || bar > 2 || !bars[bar]->GetSafeHwnd())
        return;
    ShowControlBar(bars[bar], show, FALSE);
}

// Answers -1 when the command bar has no window or when the button at the expected index is not
// the lock command. SetLockButtonImage relies on that value as its guard.
int CMainFrame::GetLockButtonImage() const
{
    if (!m_wndCommandBar.GetSafeHwnd() || m_wndCommandBar.CommandToIndex(kCmdFileLock) != kLockButtonIndex)
        return -1;
    UINT id = 0;
    UINT style = 0;
    int image = -1;
    m_wndCommandBar.GetButtonInfo(kLockButtonIndex, id, style, image);
    return image;
}

void CMainFrame::SetLockButtonImage(int image)
{
    // Asking for the current image first proves that the lock button is where it is expected;
    // without this, the call below could overwrite another button with the lock command.
    if (GetLockButtonImage() < 0)
        return;
    m_wndCommandBar.SetButtonInfo(kLockButtonIndex, kCmdFileLock, TBBS_BUTTON, image);
}
