#pragma once
// The application's main frame: the workbench's MDI main window. Besides its
// tool bars, status bar and docking panes it owns, for the whole program, the
// style tables that figures draw with (diagram/StyleTables.h), the bubble
// help, the general options, the shared libraries (check profiles, domains,
// typologies, processing-model templates), the locks on the open model
// files, the map of open model views with the current one, the sub-model
// history and memories, the tool box and the administrator settings.
//
// The frame object is made before its window (the application's start-up);
// the first one made installs its style tables and itself as each of the
// frame's hosts, through which the model reaches it (diagram/FrameHosts.h).
//
// Files: MainFrame.cpp (construction, bars, layout, close and destroy),
// MainFrameServices.cpp (bar layout, panes, menus, working directory),
// MainFrameState.cpp (locks, views, current model, memories, tool box,
// colours, explorer options, method and drawing bars), MainFrameBubble.cpp.

#include "controls/frame/MessageStatusBar.h"
#include "controls/frame/SizingDialogBar.h"
#include "controls/frame/ToolBarEx.h"
#include "controls/general/OwnerDrawMenu.h"
#include "diagram/FrameHosts.h"
#include "diagram/StyleTables.h"
#include "dbgen/views/DialogResultats.h"
#include "editor/text/DialogInsertionObjets.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/AdminSettings.h"
#include "forms/views/HyperBars.h"
#include "mockup/document/MainBars.h"
#include "objects/mockup/NormeMaq.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "records/Outil.h"
#include "workspace/views/CrossReferences.h"
#include "workspace/views/ExplorerOptions.h"
#include "workspace/views/DialogNavigateurHierarchique.h"
#include "workspace/views/PanneauExplorateur.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CBibliothequeIcones;
class CBubble;
class CCmdUI;
class CComboBox;
class CDockState;
class CDomaine;
class CFile;
class CListControles;
class CListDomaines;
class CListModelesTraitement;
class CMessageDoc;
class CModeleTraitement;
class COptionsGenerales;
class COutil;
class CTypologie;
class CView;
// --- Commands: options, tools, sub-models and imports
class CDialogBoiteOutils;
class CDialogCoherence;
class CToolBox;

// Control ids of the frame's bars and panes, which are also the commands that show them.
enum : UINT {
    ID_VR_DRAWING_BAR = kCmdShowDrawingBar,
    ID_VR_METHOD_BAR = 33052,
    ID_VR_STYLES_BAR = kCmdShowStylesBar,
    ID_VR_SUBMODEL_BAR_TOGGLE = 32837,
    ID_VR_EXPLORER_BAR = 20381,
    ID_VR_EXPLORER_TOGGLE = 20115,
    ID_VR_CROSSREF_BAR = 25800,
    ID_VR_RESULTS_BAR = 26050,
    ID_VR_RESULTS_TOGGLE = 25932,
    ID_VR_STATUS_BAR = 59393,
    ID_VR_PROPERTIES = kCmdShowProperties, // shows or hides the properties window
};

class CMainFrame : public CMDIFrameWnd,
                   public CBubbleHost,
                   public CStatusHost,
                   public CLibrariesHost,
                   public CSettingsHost,
                   public CModelViewsHost,
                   public CCurrentModelHost,
                   public CFileLockHost,
                   public CFrameBarsHost,
                   public CFrameNotifier {
    DECLARE_DYNAMIC(CMainFrame)
public:
    // The first main frame made becomes the application's (GetMainFrame).
    CMainFrame();
    ~CMainFrame() override;

    // --- Framework --------------------------------------------------------------------
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;
    // The combo boxes' command-state query (1984) is answered with 1; the
    // activity tool's tip is the activity word of the current sub-model's template.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Answers a tip request for the activity tool (20090); FALSE leaves it to the framework.
    BOOL OnActivityToolTip(NMHDR* header);
    static constexpr UINT kActivityToolCommand = kCmdToolActivity;
    // Saves the bar layout under "Vandrel" first.
    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override { return CMDIFrameWnd::PreCreateWindow(cs); }

    // --- Style tables (diagram/StyleTables.h) ------------------------------------
    void InitStyleTables() { m_styleTables.InitStyleTables(); }
    void CreateDefaultPens() { m_styleTables.CreateDefaultPens(); }
    void CreateDefaultBrushes() { m_styleTables.CreateDefaultBrushes(); }
    SHORT FindPen(UINT style, LONG width, COLORREF colour) const { return m_styleTables.FindPen(style, width, colour); }
    SHORT FindBrush(UINT style, COLORREF colour, LONG hatch) const
    {
        return m_styleTables.FindBrush(style, colour, hatch);
    }
    SHORT FindFont(const LOGFONT& font) const { return m_styleTables.FindFont(font); }
    SHORT AddPen(UINT style, LONG width, COLORREF colour, BOOL create = FALSE)
    {
        return m_styleTables.AddPen(style, width, colour, create);
    }
    SHORT AddBrush(UINT style, COLORREF colour, LONG hatch, BOOL create = FALSE)
    {
        return m_styleTables.AddBrush(style, colour, hatch, create);
    }
    SHORT AddFont(const LOGFONT& font, BOOL create = FALSE) { return m_styleTables.AddFont(font, create); }
    SHORT NextFreePenIndex() const { return m_styleTables.NextFreePenIndex(); }
    void RemovePen(SHORT index) { m_styleTables.RemovePen(index); }
    void RemoveBrush(SHORT index) { m_styleTables.RemoveBrush(index); }
    void RemoveFont(SHORT index) { m_styleTables.RemoveFont(index); }
    LOGPEN GetPenData(SHORT index) const { return m_styleTables.GetPenData(index); }
    LOGBRUSH GetBrushData(SHORT index) const { return m_styleTables.GetBrushData(index); }
    LOGFONT GetLogFont(SHORT index) const { return m_styleTables.GetLogFont(index); }
    CPen* SelectPen(CDC* pDC, SHORT index, BOOL monochrome) { return m_styleTables.SelectPen(pDC, index, monochrome); }
    CBrush* SelectBrush(CDC* pDC, SHORT index, BOOL monochrome)
    {
        return m_styleTables.SelectBrush(pDC, index, monochrome);
    }
    CFont* SelectFont(CDC* pDC, SHORT index) { return m_styleTables.SelectFont(pDC, index); }
    COLORREF SelectTextColor(CDC* pDC, COLORREF colour, BOOL monochrome)
    {
        return m_styleTables.SelectTextColor(pDC, colour, monochrome);
    }
    CPen* SelectSetPen1(CDC* pDC, int set) { return m_styleTables.SelectSetPen1(pDC, set); }
    CPen* SelectSetPen2(CDC* pDC, int set) { return m_styleTables.SelectSetPen2(pDC, set); }
    CPen* SelectSetPen3(CDC* pDC, int set) { return m_styleTables.SelectSetPen3(pDC, set); }
    CBrush* SelectSetBrush1(CDC* pDC, int set) { return m_styleTables.SelectSetBrush1(pDC, set); }
    CBrush* SelectSetBrush2(CDC* pDC, int set) { return m_styleTables.SelectSetBrush2(pDC, set); }
    CBrush* SelectSetBrush3(CDC* pDC, int set) { return m_styleTables.SelectSetBrush3(pDC, set); }
    CBrush* GetSetBrush3(int set) { return m_styleTables.GetSetBrush3(set); }
    CPen* SelectNullPen(CDC* pDC) { return m_styleTables.SelectNullPen(pDC); }
    CBrush* SelectShadowBrush(CDC* pDC, BOOL monochrome) { return m_styleTables.SelectShadowBrush(pDC, monochrome); }
    void CreateStyleGdiObjects() { m_styleTables.CreateStyleGdiObjects(); }
    void ReleaseStyleGdiObjects() { m_styleTables.ReleaseStyleGdiObjects(); }
    void DeleteTemporaryGdiObjects() { m_styleTables.DeleteTemporaryGdiObjects(); }
    void DeletePens() { m_styleTables.DeletePens(); }
    void DeleteBrushes() { m_styleTables.DeleteBrushes(); }
    void DeleteFonts() { m_styleTables.DeleteFonts(); }
    void PurgeUnusedStyleItems() { m_styleTables.PurgeUnusedStyleItems(); }
    CStyleSymbole* GetSymbolStyle(SHORT index) const { return m_styleTables.GetSymbolStyle(index); }
    BOOL EditSymbolStyles(int modelKind, CFigure* figure) { return m_styleTables.EditSymbolStyles(modelKind, figure); }

    // --- Bubble help and the hover tracking of the picture buttons ----------------
    // (shell/MainFrameBubble.cpp) One bubble and one tracking state for the
    // whole program, so that only one button tracks the mouse at a time.

    // The frame's bubble window.
    CBubble* GetBubble();
    // Empties the bubble's lines, releases the mouse when it was captured for
    // a bubble, clears both flags and hides the bubble (the next tip waits for
    // the delay again).
    void EndBubbleTracking() override;
    // The text in the bubble at the mouse, moved right by half the cursor's
    // width and down by half its height; no command prompt, 70 characters a line.
    void ShowBubbleAtCursor(const CString& text);

    // The frame's hosts (diagram/FrameHosts.h)
    void ClearBubbleLines() override;
    void AddBubbleLine(const CString& text) override;
    int GetBubbleLineCount() const override;
    void ShowBubbleAt(int x, int y, const CString& text, int wrapWidth) override;
    void HideBubbleWindow() override;
    CWnd* GetBubbleWindow() override;
    BOOL IsBubbleTracking() const override { return m_bBubbleTracking; }
    void SetBubbleTracking(BOOL tracking) override { m_bBubbleTracking = tracking; }
    void ClearBubbleShown() override { m_bBubbleShown = FALSE; }
    CMessageStatusBar* GetMessageStatusBar() const override { return m_pStatusBar.get(); }
    // The coherence navigator, made hidden with the frame.
    void ShowCoherenceNavigator(CView* owner, const CString& title) override;
    void ReleaseCoherenceNavigator(CView* owner) override;
    void RefreshCoherenceNavigator() override;
    void HideCoherenceNavigator() override { OnHideCoherenceNavigator(); }
    void CloseCheckResultsWindows() override;
    CDialogCoherence* GetCoherenceNavigator() const { return m_pCoherence.get(); }
    void ClearMethodToolbar() override;

    BOOL m_bBubbleTracking = FALSE; // the mouse is captured for a bubble
    BOOL m_bBubbleShown = FALSE;    // a bubble is shown

    // --- Bars and panes (MainFrame.cpp) -----------------------------------------------
    CDropMainBar* GetCommandBar() { return &m_wndCommandBar; }
    CDropOutilsBar* GetToolsBar() { return &m_wndToolsBar; }
    CCustToolBar* GetDrawingBar() { return &m_wndDrawingBar; }
    CCustToolBar* GetMethodBar() { return &m_wndMethodBar; }
    CCustToolBar* GetStylesBar() { return &m_wndStylesBar; }
    // The mock-up layout and script bars.
    CHyperLayoutBar* GetLayoutBar() { return &m_wndLayoutBar; }
    CHyperScriptBar* GetScriptBar() { return &m_wndScriptBar; }
    CCustToolBar* GetSubModelBar() { return &m_wndSubModelBar; }
    CMessageStatusBar* GetStatusBar() const { return m_pStatusBar.get(); }
    CSizingDialogBar* GetExplorerBar() { return &m_wndExplorerBar; }
    CSizingDialogBar* GetCrossReferencesBar() { return &m_wndCrossRefBar; }
    CSizingDialogBar* GetResultsBar() { return &m_wndResultsBar; }
    CPropertiesWindow* GetPropertiesWindow() { return &m_wndProperties; }
    CDialogNavigateurHierarchique* GetHierarchicalNavigator() const { return m_pNavigator.get(); }
    CDialogInsertionObjets* GetInsertionPalette() { return &m_wndPalette; }

    // Docks `bar` in `neighbour`'s row, just after it, on the neighbour's side.
    void DockControlBarLeftOf(CControlBar* bar, CControlBar* neighbour);
    // 3 when the frame shows its full bars: the method bar is built only then.
    int GetFrameMode() const { return m_nFrameMode; }

    // --- Services (MainFrameServices.cpp) ---------------------------------------------
    // The docking layout under `prefix` (profile sections "%s-Summary", "%s-Bar%d").
    void LoadBarLayout(LPCTSTR prefix);
    void ApplyBarLayout(CDockState& state);
    void SaveBarLayout(LPCTSTR prefix);
    // The command bar's own button set, and the text editor's.
    void ShowCommandBarDefaultSet();
    void ShowCommandBarModelSet();
    void RepaintCommandBarEnd();
    // The screen less the menu, the status, command and tools bars when shown, less 10 each way.
    CSize GetFullScreenClientSize() const;
    // Shows the explorer on its dictionary tab (`show`), or hides it.
    void ShowExplorerTab(BOOL show);
    // The results pane: shown (emptied when asked), and written at its end in a colour and weight.
    void ShowResultsWindow(BOOL clear) override;
    BOOL HasResultsText() const override;
    void AddResultsText(const CString& text, COLORREF colour, BOOL bold) override;
    CDialogResultats& GetResultsWindow() { return m_resultsWindow; }
    CRect GetClientArea();
    CString GetWordProcessorPath() const;
    // The three texts after the word processor in the general options; returns the integer after them.
    int GetWordProcessorTexts(CString& application, CString& topic, CString& message) const;
    CString GetTextEditorPath() const;
    // A model view's window goes: it leaves the view map; the memories of its model are reloaded.
    void OnModelViewClosed(CView* view);
    // "&Répertoires..." (20275): the directories dialog; what its OK changed
    // takes effect at once (DirectoriesChanged).
    void OnDirectories();
    // After the configured directories changed: the working directory is
    // computed again, and what the frame read from a folder is read from the
    // new one (the queries tab, the domain and icon libraries).
    void DirectoriesChanged();
    // Mock-up naming norms by name (the default one for an empty name), read
    // on first use; null when the norm cannot be read. The frame's registry
    // is the one installed for the run (GetNormeRegistry).
    CNormeMaq* GetNorme(const CString& name);
    // Reads "<name>.VRN" of the norms directory again and registers it.
    CNormeMaq* LoadNorme(const CString& name);
    // Norms whose files changed are read again (idle processing, the mock-up options).
    void RefreshNormes();
    static CString GetDefaultNormeName();
    CNormeRegistry& GetNormes() { return m_normes; }

    // --- Shared state (MainFrameState.cpp) --------------------------------------------
    CAdminSettings* GetAdminSettings() { return &m_adminSettings; }
    // CLibrariesHost: the icon library and its protection.
    CBibliothequeIcones* GetIconLibrary() override { return m_pIconLibrary.get(); }
    BOOL IsIconLibraryProtected() const override
    {
        return m_adminSettings.IsProtected(CAdminSettings::kIconLibrary);
    }
    BOOL IsDriverLibraryProtected() const override { return m_adminSettings.IsProtected(CAdminSettings::kDrivers); }
    // The notice "Protection administrateur" with the base-library text, while
    // the user has not asked to see it no more.
    void ShowProtectionNotice(UINT textId) override;
    BOOL IsProtectionNoticeShown() const { return m_bShowProtectionNotice; }
    void SetProtectionNoticeShown(BOOL shown) { m_bShowProtectionNotice = shown; }

    // Files of the models held with writing denied to other programs.
    BOOL IsFileHeld(const CString& path) const override;
    BOOL IsFileLocked(const CString& path) const { return IsFileHeld(path); }
    int LockFile(const CString& path) override;
    void UnlockFile(const CString& path) override;
    void ReleaseAllFileLocks();
    // A file's lock state changed: 38126 is a warning; any other message asks
    // yes/no and, on yes, locks the file.
    void OfferFileLock(const CString& path, UINT messageId) override;

    // Open model views, by 16-bit key from 1.
    void RegisterView(CView* view);
    WORD FindViewKey(CView* view) const;
    void UnregisterView(CView* view);
    CView* GetViewByKey(WORD key) const;
    int GetModelViewCount() const { return static_cast<int>(m_views.size()); }
    POSITION GetFirstModelViewPosition() const override;
    CView* GetNextModelView(POSITION& position) const override;
    CDocument* GetNextModelViewDocument(POSITION& position) const override;

    // The current model: the one place that tells the dictionary, the method
    // bar and the properties window which model the user works on.
    void SetCurrentModelView(CView* view, BOOL force) override;
    CView* GetCurrentModelView() const override { return m_pCurrentView; }
    void ActivateModelViewFrame(CView* view) override;
    CMessageDoc* GetCurrentModelDocument() const override;
    CDocument* GetCurrentMockup() const override { return m_pCurrentMockup; }
    void RefreshCurrentModel() override;
    void SetMethodToolbarModel(WORD modelTypeId, const CString& templateName, CModeleTraitement* modelTemplate);
    WORD GetMethodToolbarModelType() const { return m_wMethodModelType; }
    void SetToolbarButtonImage(int index, UINT id, UINT style, int image);
    const CString& GetRememberedText() const { return m_strRememberedText; }
    void SetRememberedText(const CString& text) { m_strRememberedText = text; }
    BOOL IsTextEditorActive() const { return m_bTextEditorActive; }
    void SetTextEditorActive(BOOL active) { m_bTextEditorActive = active; }

    // Sub-model history: the sub-model shown last.
    void SetCurrentSubModel(CVuePartielle* subModel) override;
    // The current mock-up document (null: none); a mock-up is also remembered as the sub-model history.
    void SetCurrentMockup(CDocument* mockup) override;
    // The history remembers the mock-up (its path, or its title without one; kind 5).
    void RememberMockup(CDocument* mockup) override;
    BOOL ShowRememberedSubModel();
    const CString& GetHistoryPath() const { return m_strHistoryPath; }
    SHORT GetHistoryId() const { return m_nHistoryId; }
    WORD GetHistoryKind() const { return m_wHistoryKind; }

    // The five sub-model memories (profile, "Mémoires").
    static constexpr int kMemoryCount = 5;
    void LoadMemories(const CString& modelPath);
    void SaveMemories(const CString& modelPath);
    void RenameMemorySubModel(const CString& modelPath, const CString& oldName, const CString& newName);
    void RenameRecentSubModel(const CString& modelPath, const CString& oldName, const CString& newName) override;
    // Memory `index` (0-4) takes the model's path (as given) and the
    // sub-model name, and is written; FALSE (after message 38121) for a model
    // never saved (empty path).
    BOOL StoreMemory(int index, const CString& modelPath, const CString& subModelName);
    // The request to store rather than recall, set while the memory button is held.
    BOOL IsStoreMemoryRequested() const { return m_bStoreMemory; }
    void SetStoreMemoryRequest(BOOL store) { m_bStoreMemory = store; }
    void SetMemoryExplanationShown(BOOL shown);
    int GetSubModelListOption() const { return m_nSubModelListOption; }
    void SetSubModelListOption(int option) { m_nSubModelListOption = option; }
    const CStringList& GetExcludedSubModelTypes() const { return m_excludedSubModelTypes; }
    const CString& GetMemoryPath(int index) const { return m_memoryPaths[index]; }
    const CString& GetMemorySubModel(int index) const { return m_memorySubModels[index]; }
    BOOL IsMemoryExplanationShown() const { return m_bMemoryExplanation; }

    // The two display colours of the owner-drawn lists and views.
    void LoadColours();
    void SaveColours() const;
    COLORREF GetBackgroundColour() const { return m_crBackground; }
    COLORREF GetTextColour() const { return m_crText; }
    void SetColours(COLORREF text, COLORREF background);
    // The diagram views' colours: 0 the window (the background colour), 1 the page limits (the text colour).
    COLORREF GetViewColour(int which) const override { return which == 0 ? m_crBackground : m_crText; }
    void SetViewColour(int which, COLORREF colour) override;
    void RegisterModelView(CView* view) override;
    void UnregisterModelView(CView* view) override { OnModelViewClosed(view); }
    void GetMaximisedViewSize(int& width, int& height) const override;
    void OnModelViewActivated(CView* view, BOOL activate, CVuePartielle* subModel) override;

    // The explorer's display options (models page: six values and nine colours;
    // dictionary page: seven values and three colours), kept by the options
    // sheet's pages. A colour absent or stored empty takes its default.
    using CExplorerOptions = CExplorerDisplayOptions;
    void LoadExplorerOptions();
    void SaveExplorerOptions() const;
    CExplorerOptions& GetExplorerOptions() { return m_pExplorerOptionsSheet->GetOptions(); }
    CFeuilleOptionsExplorateur& GetExplorerOptionsSheet() { return *m_pExplorerOptionsSheet; }
    // The explorer pane with its three views, and the cross-references pane.
    CPanneauExplorateur& GetExplorerPane() { return m_explorerPane; }
    // The pane's workspace view: the one way the program reaches the explorer.
    CExplorerView* GetExplorerView() const { return m_explorerPane.GetExplorerView(); }
    CDialogReferencesCroisees& GetCrossReferencesPane() { return m_crossRefPane; }

    // The user's tool box, in profile order, and its four category names.
    void LoadToolBox();
    // Writes the tools and the category names; the entry after the last tool is emptied.
    void SaveToolBox();
    void ClearToolBox();
    // The tool box that the tool sheets edit and show.
    CToolBox& GetToolBox() { return m_toolBox; }
    const std::vector<COutil*>& GetTools() const { return m_toolBox.m_tools; }
    int GetToolCount() const { return m_toolBox.GetCount(); }
    const CString& GetToolCategory(int index) const { return m_toolBox.m_categories[index]; }
    void SetToolCategory(int index, const CString& name) { m_toolBox.m_categories[index] = name; }

    // The drawing, method and styles bars' buttons.
    void BuildDrawingBar();
    void BuildMethodBar(CModeleTraitement* modelTemplate);
    void BuildStylesBar();
    // Repaints the tools bar's end and lays the frame out again.
    void RecalcBarLayout();

    // The libraries the frame owns.
    COptionsGenerales* GetOptionsGenerales() const override { return m_pOptionsGenerales.get(); }
    CListControles* GetControles() const override { return m_pControles.get(); }
    BOOL IsToolBarShown(int bar) const override;
    void ShowToolBar(int bar, BOOL show) override;
    int GetLockButtonImage() const override;
    void SetLockButtonImage(int image) override;
    CListDomaines* GetDomaines() const override { return m_pDomaines.get(); }
    void AddDomaineName(const CString& name) override;
    CTypologie* GetTypologie(UINT id) const override;
    CListModelesTraitement* GetModelesTraitement() const override { return m_pTemplates.get(); }
    UINT GetClipboardFormat() const override { return m_nClipboardFormat; }
    void ShowMessageOverWindow(CWnd* owner, const CString& text, const CString& caption) override;
    BOOL GetKeepLinkAspect() const override { return m_bKeepLinkAspect; }

    // The status bar's progress and busy state, for the model.
    void BeginStatusProgress(const CString& text, int steps) override;
    void StepStatusProgress() override;
    void EndStatusProgress() override;
    void SetStatusBusy(BOOL busy) override;
    // CFrameNotifier, CFrameBarsHost, CSettingsHost: text editor (MainFrameServices.cpp)
    BOOL GetTextEditorPath(CString& path) const override;
    void SetCurrentTextDocument(CDocument* document) override;
    BOOL IsToolsBarVisible() const override;
    void UpdateWorkingDirectory() override;
    void EnableToolsBar(BOOL enable) override;
    CDocument* GetCurrentTextDocument() const { return m_pCurrentTextDocument; }

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnClose();
    void OnDestroy();
    // A click that activates the frame hides the unpinned properties window.
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnProperties();
    void OnUpdateProperties(CCmdUI* cmdUI);
    // "&Liste objets...": for an editor document the palette serves, shows the
    // palette when the editor asks for it or when it is hidden, hides it
    // otherwise, then reloads the default driver.
    void OnObjectList();
    void OnUpdateObjectList(CCmdUI* cmdUI);
    // Notes whether "&Liste objets..." comes from an editor view (its window
    // in lParam): that request shows the palette rather than toggling it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSysColorChange();
    void OnToggleCommandBar();
    void OnUpdateCommandBar(CCmdUI* cmdUI);
    void OnToggleToolsBar();
    void OnUpdateToolsBar(CCmdUI* cmdUI);
    void OnToggleMethodBar();
    void OnUpdateMethodBar(CCmdUI* cmdUI);
    void OnToggleSubModelBar();
    void OnUpdateSubModelBar(CCmdUI* cmdUI);
    void OnToggleExplorer();
    void OnUpdateExplorer(CCmdUI* cmdUI);
    void OnToggleStatusBar();
    void OnUpdateStatusBar(CCmdUI* cmdUI);
    void OnToggleResults();
    void OnUpdateResults(CCmdUI* cmdUI);
    void OnShowCoherenceNavigator();
    void OnHideCoherenceNavigator();
    void OnUpdateShowCoherenceNavigator(CCmdUI* cmdUI);
    void OnUpdateHideCoherenceNavigator(CCmdUI* cmdUI);
    void OnHierarchicalNavigator();
    void OnUpdateHierarchicalNavigator(CCmdUI* cmdUI);
    void OnExplorerTab0();
    void OnExplorerTab1();
    void OnExplorerTab2();
    void OnUpdateExplorerTab0(CCmdUI* cmdUI);
    void OnUpdateExplorerTab1(CCmdUI* cmdUI);
    void OnUpdateExplorerTab2(CCmdUI* cmdUI);
    LRESULT OnRebuildObject(WPARAM wParam, LPARAM lParam);
    // The owner-drawn menus' messages: theirs for a registered menu, the framework's otherwise.
    void OnMeasureItem(int controlId, LPMEASUREITEMSTRUCT measure);
    LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL system);

private:
    // Shows or hides a bar; the layout follows when `recalc` is set.
    void ToggleBar(CControlBar* bar, BOOL recalc);
    void UpdateBarCheck(CCmdUI* cmdUI, CControlBar* bar);
    void ExplorerTabCommand(int tab);
    void UpdateExplorerTab(CCmdUI* cmdUI, int tab);
    BOOL CreateToolBar(CCustToolBar& bar, UINT id, DWORD align);
    BOOL CreatePaneBar(CSizingDialogBar& bar, CDialog& pane, UINT captionId, UINT id);

    // Members in the order they are made; they go in the reverse order.
    COwnerDrawMenu m_menus[7];
    CDropMainBar m_wndCommandBar;
    CDropOutilsBar m_wndToolsBar;
    CCustToolBar m_wndDrawingBar;
    CCustToolBar m_wndMethodBar;
    CCustToolBar m_wndStylesBar;
    CHyperLayoutBar m_wndLayoutBar;
    CHyperScriptBar m_wndScriptBar;
    CCustToolBar m_wndSubModelBar;
    int m_nFrameMode = 3;
    UINT m_nClipboardFormat = 0;
    std::unique_ptr<COptionsGenerales> m_pOptionsGenerales;
    std::unique_ptr<CMessageStatusBar> m_pStatusBar;
    BOOL m_bTextEditorActive = FALSE;
    CDocument* m_pCurrentTextDocument = nullptr; // the active text view's document
    CString m_strRememberedText;
    CPropertiesWindow m_wndProperties;
    CDialogInsertionObjets m_wndPalette;
    BOOL m_bPaletteAsked = FALSE; // the pending "&Liste objets..." comes from an editor view
    // The hierarchical navigator (20104), made hidden with the frame.
    std::unique_ptr<CDialogNavigateurHierarchique> m_pNavigator;
    std::unique_ptr<CDialogCoherence> m_pCoherence;
    CString m_memoryPaths[kMemoryCount];
    CString m_memorySubModels[kMemoryCount];
    BOOL m_bStoreMemory = FALSE;
    BOOL m_bMemoryExplanation = TRUE;
    int m_nSubModelListOption = 1;
    // The model types left out of the sub-model list, as its options dialog last left them.
    CStringList m_excludedSubModelTypes;
    CPanneauExplorateur m_explorerPane;
    CSizingDialogBar m_wndExplorerBar;
    int m_nExplorerTab = 0;
    CDialogReferencesCroisees m_crossRefPane;
    CSizingDialogBar m_wndCrossRefBar;
    std::unique_ptr<CFeuilleOptionsExplorateur> m_pExplorerOptionsSheet;
    std::unique_ptr<CListControles> m_pControles;
    std::unique_ptr<CListDomaines> m_pDomaines;
    CToolBox m_toolBox;
    std::unique_ptr<CListModelesTraitement> m_pTemplates;
    std::map<WORD, CView*> m_views;
    CView* m_pCurrentView = nullptr;
    CDocument* m_pCurrentMockup = nullptr;
    WORD m_wMethodModelType = 0;
    CString m_strMethodTemplate;
    std::unique_ptr<CBibliothequeIcones> m_pIconLibrary;
    std::unique_ptr<CTypologie> m_typologies[6];
    CStyleTables m_styleTables;
    CString m_strHistoryPath;
    SHORT m_nHistoryId = -1;
    WORD m_wHistoryKind = 0;
    std::map<CString, CFile*> m_lockedFiles;
    BOOL m_bKeepLinkAspect = TRUE;
    CAdminSettings m_adminSettings;
    CNormeRegistry m_normes;
    BOOL m_bShowProtectionNotice = TRUE;
    COLORREF m_crBackground = 0;
    COLORREF m_crText = 0;
    CDialogResultats m_resultsWindow;
    CSizingDialogBar m_wndResultsBar;

    // What the first frame replaced when it installed itself.
    CStyleTables* m_pPreviousStyleTables = nullptr;
    std::optional<CFrameHostsInstallation> m_installedHosts;
    // Made on first use; deleted through the function that made it.
    std::unique_ptr<CBubble, void (*)(CBubble*)> m_pBubble{nullptr, nullptr};

    DECLARE_MESSAGE_MAP()

    // ==== The end of the frame's own members. Blocks of commands of other files follow. ====

    // --- Commands: libraries, projects and workspace
    // (shell/MainFrameWorkspace.cpp) The shared domain library, the project
    // file, the start-up assistant and the workspace's commands. The shared
    // files are locked before any dialog that can change them and released
    // on every way out, after their save.
public:
    void OnDomainEntry();     // 33029
    void OnDomainReplace();   // 33030
    void OnDomainImport();    // 33031
    void OnGeneralOptions();  // 33050
    void OnStartupAssistant(); // 20259
    void OnProjectDefinition(); // 20260
    void OnCloseProject();    // 20261
    void OnOpenProject();     // 20262
    void OnEditProjectComposition(); // 20263
    void OnNewProject();      // 20264
    void OnCloseOpenFiles();  // 25981
    // The open models close before the project is replaced (asking first
    // when `ask`); FALSE when one refuses.
    BOOL CloseProjectModels(BOOL ask);
    void OnRenameWorkspace(); // 25911
    void OnToggleAutoUpdate(); // 25912
    void OnUpdateWorkspace(); // 25913
    void OnSaveAll();         // 25914
    void OnCheckFileLinks();  // 25927
    void OnUpdateCheckFileLinks(CCmdUI* cmdUI);
    void OnExportMockups();   // 25928
    void OnDataEnvironment(); // 25993
    void OnUpdateNeedsProject(CCmdUI* cmdUI);   // 20260, 20261, 20263
    void OnUpdateAutoUpdate(CCmdUI* cmdUI);     // 25912
    // Commands whose work is not in the program yet (projects, workspace file,
    // link check, mock-up export, data environment, reverse engineering): disabled.
    void OnUpdateWaitingCommand(CCmdUI* cmdUI);
    // The workspace's commands, answered by the explorer of the pane.
    void OnUpdateWorkspaceCommand(CCmdUI* cmdUI);
    void OnUpdateFileSave(CCmdUI* cmdUI);       // 57603
    void OnUpdateFileSaveAs(CCmdUI* cmdUI);     // 57604

    // The domain library's services (the library is the frame's, GetDomaines).
    void RemoveDomaineName(const CString& name);
    CString GetCurrentDomaineName() const;
    void FillDomainCombo(CComboBox* combo, CDomaine*& selected) const;
    void GetDomainNames(CStringList& names) const;
    BOOL SaveDomaines(CFile* lockHolder = nullptr);
    BOOL IsDomainUsed(const CString& name) const override;
    // Replaces the domain in every open model and reports the count; the count.
    int ReplaceDomainInModels(const CString& oldName, const CString& newName) override;
    // The library is protected by the administrator and the rights are not unlocked.
    BOOL IsDomainLibraryReadOnly() const;
    // A model may be saved: it is not protected by a password.
    static BOOL CanSaveModel(const CMessageDoc* document);
    void ShowProjectName(const CString& name);
    void ReopenLastWorkspace();
    // The demonstration workspace: "VR_Demo.ws" of the configured folder of
    // other files when it is there, else the shipped one, copied first into
    // the user's own folder.
    static CString GetDemoWorkspacePath();
    // The action of an assistant's choice.
    void RunAssistantChoice(int choice);

    BOOL m_bAutoUpdate = FALSE; // the profile's "PROJET" automatic update
    // The setting, kept in the profile.
    void SetAutoUpdate(BOOL on);

private:
    // Reserves "VANDREL.DMN" for a change; FALSE after the warning when another
    // user holds it or it cannot be reserved.
    BOOL ReserveDomainLibrary(CFile*& holder);
    // --- Commands: options, tools, sub-models and imports
    // (shell/MainFrameCommands.cpp) Reverse-engineering entries, the user's
    // tools and their categories, the icon library, the sub-model commands
    // and the five memories, consolidation, the link-aspect preference,
    // extraction, the tip of the day, the administrator commands, imports,
    // the workspace's previous and next model and its file commands.
public:
    enum : UINT {
        kCmdReverseOptions = 25933,
        kCmdDefineTools = 32774,
        kCmdToolCategories = 33069,
        kCmdIconLibrary = 20119,
        kCmdPreviousSubModelShown = 20252,
        kCmdDeleteSubModel = 32874,
        kCmdSubModelListOptions = 32877,
        kFirstMemoryCommand = 32879, // to 32883
        kCmdKeepLinkAspect = 20265,
        kCmdAdministratorRights = 20178,
        kCmdAdministration = 20179,
        kCmdImportAmc = 25719,
        kCmdImportPorvel = 25720,
        kCmdImportOwn = 35052,
        kCmdHierarchicalNavigator = 20134,
    };
    void OnReverseOptions();
    void OnReverseEngineering(UINT id);
    void OnDefineTools();
    void OnChooseTool();
    void OnToolCategories();
    void OnIconLibrary();
    void OnPreviousSubModelShown();
    void OnUpdatePreviousSubModelShown(CCmdUI* cmdUI);
    void OnCreateSubModel();
    void OnDeleteSubModel();
    void OnUpdateNeedsCurrentModel(CCmdUI* cmdUI);
    void OnPreviousSubModel();
    void OnNextSubModel();
    void OnUpdateExplorerMove(CCmdUI* cmdUI);
    void OnSubModelListOptions();
    void OnUpdateNoTextEditor(CCmdUI* cmdUI);
    void OnMemory(UINT id);
    void OnUpdateMemory(CCmdUI* cmdUI);
    void OnConsolidation();
    void OnUpdateConsolidation(CCmdUI* cmdUI);
    void OnKeepLinkAspect();
    void OnUpdateKeepLinkAspect(CCmdUI* cmdUI);
    void OnExtractSubModel();
    void OnUpdateExtractSubModel(CCmdUI* cmdUI);
    void OnTipOfTheDay();
    void OnUpdateTipOfTheDay(CCmdUI* cmdUI);
    void OnAdministratorRights();
    void OnUpdateAdministratorRights(CCmdUI* cmdUI);
    void OnAdministration();
    void OnImport(UINT id);
    void OnPreviousModel();
    void OnNextModel();
    void OnNewWorkspace();
    void OnOpenWorkspace();
    void OnSaveWorkspace();
    void OnSaveWorkspaceAs();

    // The administrator rights for the session: the password typed is kept
    // in memory only, for the administration program's standard input.
    void UnlockAdministrator(const CString& typedPassword);
    void LockAdministrator();
    // The administration program: "Vandrel"/"Administration" of the machine
    // settings (never the user's), by default "Admin.exe" in the program's folder.
    static CString GetAdministrationProgram();
    BOOL CanExtractSubModel() const;
    // Copies the sub-model's shapes into a new model that records where they came from.
    void ExtractSubModel(CMessageDoc* document, CVuePartielle* subModel);
    BOOL IsExtractionInProgress() const { return m_bExtractionInProgress; }
    // The tool box sheet once "Choisir un outil..." made it.
    CDialogBoiteOutils* GetToolBoxSheet() const;

private:
    struct ToolSheets;
    struct ToolSheetsDeleter {
        void operator()(ToolSheets* sheets) const;
    };
    void RecallMemory(int index);

    std::unique_ptr<ToolSheets, ToolSheetsDeleter> m_pToolSheets;
    CString m_strAdministratorPassword;
    BOOL m_bExtractionInProgress = FALSE;
};

// The application's main frame, null before it is made and after it is gone.
CMainFrame* GetMainFrame();
// The main frame's explorer view, null without a frame.
inline CExplorerView* GetMainExplorerView()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetExplorerView() : nullptr;
}

// Computes the program's working directory (start-up, and after the
// directories or the workspace change): the profile's setting without its
// final backslash, else the configured working directory.
void UpdateWorkingDirectory();
// The form kit's directories as the program's settings give them (mock-ups,
// the working folder, the per-class defaults in the user's configuration).
void SetFormKitDirectories();
// The frame answers the explorer's workspace operations (null: no more).
void InstallWorkspaceFrame(CMainFrame* frame);
