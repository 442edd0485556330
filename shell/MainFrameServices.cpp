// The main frame's services: the bars' layout between runs, the explorer
// tabs and the results pane, the command routing of the tips, the word
// processor and text editor of the general options, the model views going
// away, the naming norms and the working directory.

#include "shell/MainFrame.h"

#include "controls/frame/VrDockState.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "document/Domains.h"
#include "document/IconLibrary.h"
#include "document/ModelAccess.h"
#include "document/ProcessingTemplates.h"
#include "editor/text/EditDocument.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "document/DictionaryNotifier.h"
#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/Path.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "forms/script/HyperSettings.h"
#include "workspace/Project.h"
#include "workspace/views/RequetesTreeView.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

// --- Bar layout --------------------------------------------------------------------------------

void CMainFrame::LoadBarLayout(LPCTSTR prefix)
{
    CVrDockState state;
    state.LoadState(prefix);
    ApplyBarLayout(state);
}

void CMainFrame::ApplyBarLayout(CDockState& state)
{
    // The platform's application creates the floating frames at their stored
    // places, skips the entries whose bar is gone, shows the floating frames
    // that hold a visible bar and asks for a layout at the next idle time.
    SetDockState(state);
}

void CMainFrame::SaveBarLayout(LPCTSTR prefix)
{
    CVrDockState state;
    GetDockState(state);
    state.SaveState(prefix);
}

void CMainFrame::ShowCommandBarDefaultSet()
{
    if (m_wndCommandBar.GetSafeHwnd())
        m_wndCommandBar.RestoreOwnButtons();
    RepaintCommandBarEnd();
}

void CMainFrame::ShowCommandBarModelSet()
{
    static const UINT kIds[] = {ID_FILE_NEW,        ID_FILE_OPEN, ID_FILE_SAVE, kCmdObjectList, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
                                ID_EDIT_PASTE,        ID_SEPARATOR, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_SEPARATOR, ID_CONTEXT_HELP};
    static const int kImages[] = {0, 1, 2, 17, 0, 6, 7, 8, 0, 4, 18, 0, 15};
    if (!m_wndCommandBar.GetSafeHwnd())
        return;
    if (m_wndCommandBar.LoadOtherButtons(kIds, static_cast<int>(std::size(kIds)), 2))
        for (int i = 0; i < static_cast<int>(std::size(kIds)); ++i)
            if (kIds[i] != ID_SEPARATOR)
                m_wndCommandBar.SetButtonInfo(i, kIds[i], TBBS_BUTTON, kImages[i]);
    RepaintCommandBarEnd();
}

void CMainFrame::RepaintCommandBarEnd()
{
    if (!m_wndCommandBar.GetSafeHwnd())
        return;
    const int count = m_wndCommandBar.GetToolBarCtrl().GetButtonCount();
    CRect bar;
    m_wndCommandBar.GetClientRect(&bar);
    if (count > 0) {
        CRect last;
        m_wndCommandBar.GetItemRect(count - 1, &last);
        bar.left = last.left;
    }
    m_wndCommandBar.InvalidateRect(&bar);
}

CSize CMainFrame::GetFullScreenClientSize() const
{
    CSize size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYMENU));
    for (const CControlBar* bar : {static_cast<const CControlBar*>(m_pStatusBar.get()),
                                   static_cast<const CControlBar*>(&m_wndCommandBar),
                                   static_cast<const CControlBar*>(&m_wndToolsBar)})
        if (bar->GetSafeHwnd() && bar->IsVisible()) {
            CRect place;
            bar->GetWindowRect(&place);
            size.cy -= place.Height();
        }
    size.cx -= 10;
    size.cy -= 10;
    return size;
}

// --- Panes -------------------------------------------------------------------------------------

void CMainFrame::ExplorerTabCommand(int tab)
{
    // A click on a tab of the pane changes the tab too.
    if (m_explorerPane.GetSelectedTab() >= 0)
        m_nExplorerTab = m_explorerPane.GetSelectedTab();
    if (m_nExplorerTab != tab)
        ShowControlBar(&m_wndExplorerBar, TRUE, FALSE);
    else
        ShowControlBar(&m_wndExplorerBar, !m_wndExplorerBar.IsVisible(), FALSE);
    if (m_wndExplorerBar.IsVisible()) {
        m_nExplorerTab = tab;
        m_explorerPane.SelectTab(tab);
    }
}

void CMainFrame::UpdateExplorerTab(CCmdUI* cmdUI, int tab)
{
    const int shown = m_explorerPane.GetSelectedTab() >= 0 ? m_explorerPane.GetSelectedTab() : m_nExplorerTab;
    cmdUI->SetCheck(m_wndExplorerBar.GetSafeHwnd() && m_wndExplorerBar.IsVisible() && shown == tab);
    // Without a project file the tabs have only the current model to show.
    cmdUI->Enable(!GetWorkspaceProject().GetPath().IsEmpty() || GetCurrentModelView() != nullptr);
}

void CMainFrame::OnExplorerTab0() { ExplorerTabCommand(0); }
void CMainFrame::OnExplorerTab1() { ExplorerTabCommand(1); }
void CMainFrame::OnExplorerTab2() { ExplorerTabCommand(2); }
void CMainFrame::OnUpdateExplorerTab0(CCmdUI* cmdUI) { UpdateExplorerTab(cmdUI, 0); }
void CMainFrame::OnUpdateExplorerTab1(CCmdUI* cmdUI) { UpdateExplorerTab(cmdUI, 1); }
void CMainFrame::OnUpdateExplorerTab2(CCmdUI* cmdUI) { UpdateExplorerTab(cmdUI, 2); }

void CMainFrame::ShowExplorerTab(BOOL show)
{
    if (show) {
        ShowControlBar(&m_wndExplorerBar, TRUE, FALSE);
        if (m_wndExplorerBar.IsVisible())
            m_nExplorerTab = 1;
    } else if (m_wndExplorerBar.IsVisible()) {
        ShowControlBar(&m_wndExplorerBar, FALSE, FALSE);
    }
}

void CMainFrame::ShowResultsWindow(BOOL clear)
{
    if (!m_resultsWindow.GetSafeHwnd())
        return;
    ShowControlBar(&m_wndResultsBar, TRUE, FALSE);
    if (clear)
        m_resultsWindow.Clear();
}

BOOL CMainFrame::HasResultsText() const { return m_resultsWindow.GetSafeHwnd() && m_resultsWindow.IsSetUp(); }

void CMainFrame::AddResultsText(const CString& text, COLORREF colour, BOOL bold)
{
    if (!HasResultsText())
        return;
    m_resultsWindow.SetColorEntry(0, colour, bold);
    m_resultsWindow.InsertText(text, -1);
}

CRect CMainFrame::GetClientArea()
{
    CRect area;
    GetClientRect(&area);
    return area;
}

// --- Routing -----------------------------------------------------------------------------------

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The layout and script bars' combo boxes ask for their command state with
    // code 1984 from control 0: nothing answers it.
    if (nID == 0 && nCode == 1984)
        return TRUE;
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == 1984) {
        *result = 1;
        return TRUE;
    }
    if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW) && OnActivityToolTip(reinterpret_cast<NMHDR*>(lParam))) {
        *result = 0;
        return TRUE;
    }
    return CMDIFrameWnd::OnNotify(wParam, lParam, result);
}

BOOL CMainFrame::OnActivityToolTip(NMHDR* header)
{
    if (GetToolTipRequestId(header) != kActivityToolCommand)
        return FALSE;
    // The activity tool names the activity as the current sub-model's template calls it.
    auto* view = dynamic_cast<CMessageView*>(GetCurrentModelView());
    CMessageDoc* document = view ? view->GetDocument() : nullptr;
    CVuePartielle* subModel = view ? view->GetActiveSubModel() : nullptr;
    CListModelesTraitement* templates = document ? modeldoc::GetProcessingTemplates(document) : nullptr;
    const CModeleTraitement* modelTemplate =
        templates && subModel ? templates->FindByName(subModel->GetModelType()) : nullptr;
    if (!modelTemplate)
        return FALSE;
    SetToolTipRequestText(header, modelTemplate->GetActivityName());
    return TRUE;
}

LRESULT CMainFrame::OnRebuildObject(WPARAM wParam, LPARAM lParam)
{
    // Posted by the objects themselves to rebuild what they show later; one
    // that went meanwhile is no longer registered anywhere, so only live
    // objects of an open model are taken.
    CEditDocument::OnObjectTextClosed(wParam, lParam);
    return 0;
}

// --- Owner-drawn menus -------------------------------------------------------------------------

namespace {
COwnerDrawMenu* RegisteredOwnerDrawMenu(HMENU handle)
{
    if (!IsMenu(handle) || !COwnerDrawMenu::IsRegisteredMenu(handle))
        return nullptr;
    return dynamic_cast<COwnerDrawMenu*>(CMenu::FromHandle(handle));
}
} // namespace

void CMainFrame::OnMeasureItem(int, LPMEASUREITEMSTRUCT measure)
{
    if (measure && measure->CtlType == ODT_MENU)
        if (COwnerDrawMenu* menu = RegisteredOwnerDrawMenu(AfxGetMeasuredMenu())) {
            menu->MeasureItem(measure);
            return;
        }
    Default();
}

LRESULT CMainFrame::OnMenuChar(UINT ch, UINT flags, CMenu* menu)
{
    if (COwnerDrawMenu* owned = RegisteredOwnerDrawMenu(menu ? menu->GetSafeHmenu() : nullptr))
        return owned->FindMnemonic(ch, flags, menu);
    return Default();
}

void CMainFrame::OnInitMenuPopup(CMenu* popup, UINT, BOOL system)
{
    // The framework's update first: the records then follow the texts and states it set.
    Default();
    if (!system)
        if (COwnerDrawMenu* menu = RegisteredOwnerDrawMenu(popup ? popup->GetSafeHmenu() : nullptr))
            menu->RebuildFromMenu();
}

// --- The general options' programs --------------------------------------------------------------

CString CMainFrame::GetWordProcessorPath() const { return m_pOptionsGenerales->GetWordProcessor(); }

int CMainFrame::GetWordProcessorTexts(CString& application, CString& topic, CString& message) const
{
    application = m_pOptionsGenerales->GetDdeApplication();
    topic = m_pOptionsGenerales->GetDdeTopic();
    message = m_pOptionsGenerales->GetDdeMessage();
    return m_pOptionsGenerales->GetUseDde();
}

CString CMainFrame::GetTextEditorPath() const { return m_pOptionsGenerales->GetTextEditor(); }

// --- The built-in text editor ---------------------------------------------------------------------

BOOL CMainFrame::GetTextEditorPath(CString& path) const
{
    path = GetTextEditorPath();
    return !path.IsEmpty();
}

void CMainFrame::SetCurrentTextDocument(CDocument* document)
{
    m_pCurrentTextDocument = document;
    m_bTextEditorActive = document != nullptr;
    if (document)
        ShowCommandBarModelSet();
    else
        ShowCommandBarDefaultSet();
    m_wndPalette.SetDocument(dynamic_cast<CEditDocument*>(document));
    if (GetSafeHwnd())
        RecalcLayout();
}

BOOL CMainFrame::IsToolsBarVisible() const
{
    return m_wndToolsBar.GetSafeHwnd() && m_wndToolsBar.IsWindowVisible();
}

void CMainFrame::EnableToolsBar(BOOL enable)
{
    if (m_wndToolsBar.GetSafeHwnd())
        m_wndToolsBar.EnableWindow(enable);
}

// --- Model views going away ---------------------------------------------------------------------

void CMainFrame::OnModelViewClosed(CView* view)
{
    if (!FindViewKey(view))
        return;
    UnregisterView(view);
    if (m_pCurrentView == view)
        m_pCurrentView = nullptr;
    auto* document = view ? modeldoc::AsModelDocument(view->GetDocument()) : nullptr;
    // The workspace's entry of a closing model reads its header again as the
    // document closes (CExplorerView::OnModelClosing).
    if (document && !modeldoc::AsDocument(document)->GetPathName().IsEmpty())
        LoadMemories(modeldoc::AsDocument(document)->GetPathName());
    // The hierarchical navigator and the dictionary follow.
    m_pNavigator->Refresh();
    GetDictionaryNotifier().RefreshDictionary();
}

// --- Naming norms ------------------------------------------------------------------------------

CString CMainFrame::GetDefaultNormeName()
{
    return CNormeRegistry::GetDefaultNormeName();
}

CNormeMaq* CMainFrame::GetNorme(const CString& name)
{
    return m_normes.GetNorme(name);
}

CNormeMaq* CMainFrame::LoadNorme(const CString& name)
{
    return m_normes.LoadNorme(name);
}

void CMainFrame::RefreshNormes()
{
    // From idle processing: a damaged norm file is reported here, once.
    try {
        m_normes.RefreshNormes();
    } catch (const CException& error) {
        error.ReportError();
    }
}

// --- Working directory -------------------------------------------------------------------------

void CMainFrame::OnDirectories()
{
    // The queries changed so far belong to the folder they were read from.
    CRequetesTreeView* queries = m_explorerPane.GetRequetesView();
    if (queries && queries->GetSafeHwnd())
        queries->Save();
    CDialogRepertoires dialog(GetSafeHwnd() ? this : nullptr);
    if (dialog.DoModal() == IDOK)
        DirectoriesChanged();
}

void CMainFrame::DirectoriesChanged()
{
    CWaitCursor wait;
    UpdateWorkingDirectory();
    // Files named without a folder are the working directory's, as at start-up.
    if (const CString directory = GetDefaultDirectory(); !directory.IsEmpty()) {
        std::error_code error;
        std::filesystem::current_path(ToNativePath(directory), error);
    }
    if (CRequetesTreeView* queries = m_explorerPane.GetRequetesView(); queries && queries->GetSafeHwnd())
        queries->FollowQueryFolder();
    // A folder without a library file gives an empty library.
    m_pDomaines->DeleteAll(TRUE);
    m_pDomaines->LoadReportingErrors();
    m_pIconLibrary = std::make_unique<CBibliothequeIcones>();
    m_pIconLibrary->LoadReportingErrors();
}

void UpdateWorkingDirectory()
{
    // The working folder the user configured, none else: the program's own
    // folders stand in for the libraries' kinds, not for where files are
    // looked for and proposed (GetDefaultDirectory's options come next).
    CString fallback = GetDirectorySetting(kDirWorking);
    const CString section = GetDLLText(kDllMockupSection);
    CString directory = GetRegString(section, GetDLLText(kDllWorkingPath), fallback);
    if (!directory.IsEmpty() && directory[directory.GetLength() - 1] == '\\')
        directory = directory.Left(directory.GetLength() - 1);
    if (directory.IsEmpty())
        directory = fallback;
    if (GetRegInt(section, GetDLLText(kDllMockupUseWorkspace), 0) != 0) {
        // With a workspace open, the folder of its file.
        const CString workspace = GetWorkspacePath();
        const int separator = std::max(workspace.ReverseFind('\\'), workspace.ReverseFind('/'));
        if (separator > 0)
            directory = workspace.Left(separator);
    }
    SetWorkingDirectory(directory);
    // The form kit looks for DECLARE.BAS where the declarations are: the
    // program's own script folder when nobody chose one.
    HyperSettings()->m_strScriptDirectory = directory.IsEmpty() ? GetOwnDeclarationsDirectory() : directory;
}

void CMainFrame::UpdateWorkingDirectory()
{
    ::UpdateWorkingDirectory();
}

void SetFormKitDirectories()
{
    CHyperSettings& kit = *HyperSettings();
    const CString mockups = GetDirectorySetting(kDirMockups);
    kit.m_strDocumentDirectory = mockups;
    kit.m_strPictureDirectory = mockups;
    kit.m_strPictureFileDirectory = mockups;
    kit.m_strWorkingDirectory = GetDirectorySetting(kDirWorking);
    CString defaults = GetUserConfigDirectory();
    if (!defaults.IsEmpty() && defaults[defaults.GetLength() - 1] != '/')
        defaults += '/';
    kit.m_strObjectDefaultsDirectory = defaults + "formdefaults";
}
