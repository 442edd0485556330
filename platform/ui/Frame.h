#pragma once
// Frame windows. A frame holds its views (or, for the MDI main frame, the
// area of child frames), its control bars and a menu bar, and extends the
// command route: a command reaches the active view (and through it the
// view's document) first, then the frame, then, for the top frame, the
// application. The MDI main frame passes commands to its active child frame
// first, and shows the menu of the active document's template.

#include "platform/core/CommandIds.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

#include <vector>

class QMenuBar;
class CDocTemplate;
class CDocument;
class CView;
class CFrameWnd;
class CMDIChildWnd;
class CControlBar;
class CDockBar;
class CDockState;
class CMiniDockFrameWnd;

// Frame styles (low word of the style) and messages of the frame framework.
enum : DWORD { FWS_ADDTOTITLE = 0x00008000, FWS_PREFIXTITLE = 0x00004000 };
enum : UINT { WM_SIZEPARENT = 0x0361, WM_INITIALUPDATE = 0x0364 };
enum : UINT { MDITILE_VERTICAL = 0x0000, MDITILE_HORIZONTAL = 0x0001 };

// Command and window ids of the framework.
enum : UINT {
    ID_APP_EXIT = 0xE141,
    ID_WINDOW_NEW = 0xE130, ID_WINDOW_ARRANGE = 0xE131, ID_WINDOW_CASCADE = 0xE132, ID_WINDOW_TILE_HORZ = 0xE133,
    ID_WINDOW_TILE_VERT = 0xE134,
    AFX_IDW_TOOLBAR = 0xE800, AFX_IDW_STATUS_BAR = 0xE801, AFX_IDW_PANE_FIRST = 0xE900,
    // The open windows listed at the end of the Window menu: "&1 name", "&2 name"...
    AFX_IDM_FIRST_MDICHILD = 0xFF00,
};

// What a frame needs to make its views: passed through LoadFrame to OnCreateClient.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// WM_SIZEPARENT (lParam): a control bar takes its part of `rect` (the frame's
// free client area) and moves itself there; what is left goes to the views.
struct AFX_SIZEPARENTPARAMS {
    RECT rect{};
    SIZE sizeTotal{};
    BOOL bStretch = TRUE;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The frame of resource `resourceId`: its menu and accelerator table (when
    // it has them) and its title from the string of that id (up to the first '\n').
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                LPCTSTR menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr);
    BOOL DestroyWindow() override;
    // May change the class, styles and place of the window before it is made.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) { return TRUE; }

    // Makes the views of a new frame (the default: one view of the context's class).
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pViewActive; }
    // Tells the old and new views (OnActivateView) when `notify` is set.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: the frame itself, the active child for an MDI frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // The frame of a frame: null for a top frame.
    CFrameWnd* GetParentFrame() const;

    // Sends OnInitialUpdate to the views of this frame, picks an active view,
    // shows the frame when asked and updates its title.
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void ActivateFrame(int cmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    virtual void OnUpdateFrameMenu(HMENU menuAlt);
    void SetTitle(LPCTSTR title) { m_strTitle = title ? title : ""; }
    const CString& GetTitle() const { return m_strTitle; }

    // The menu bar: SetMenu shows a menu (not owned), GetMenu the one shown.
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const;
    void DrawMenuBar();

    // Control bars: the frame lays them out before its views (WM_SIZEPARENT).
    void AddControlBar(CWnd* bar);
    void RemoveControlBar(CWnd* bar);
    const std::vector<CWnd*>& GetControlBars() const { return m_listControlBars; }
    CWnd* GetControlBar(UINT id) const;
    // With `delay`, the layout waits for the next idle time (AfxIdleRecalcLayouts),
    // so that several bars shown or hidden together are placed once.
    void ShowControlBar(CWnd* bar, BOOL show, BOOL delay);
    // --- Docking (Docking.cpp) ----------------------------------------------------
    // Makes the dock bars of the sides in `style` (CBRS_ALIGN_...): top,
    // bottom, left, right, in that order, after the bars made so far.
    void EnableDocking(DWORD style);
    // Docks the bar on the dock bar `dockBarId` (0: the first side the bar
    // allows, in the order top, bottom, left, right), in the row under `rect`
    // (screen) or in a new row.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    void DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect = nullptr);
    // Floats the bar in a floating frame at `point` (screen), horizontal for
    // CBRS_ALIGN_TOP/BOTTOM, vertical for CBRS_ALIGN_LEFT/RIGHT.
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
    // A new, hidden floating frame owned by this frame.
    CMiniDockFrameWnd* CreateFloatingFrame(DWORD style);
    // The dock bar of this frame that a bar of dock style `style` may join
    // when its rectangle `rect` (screen) touches that side; null for none.
    CDockBar* CanDock(CRect rect, DWORD style) const;
    // Every bar's place (dock bars and floating frames included), and back.
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);

    // Places the bars, then the view (or the MDI area) in what is left.
    virtual void RecalcLayout(BOOL notify = TRUE);
    void DelayRecalcLayout();
    BOOL IsLayoutDelayed() const;

    // Active view, then the frame, then (top frame) the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

    int OnCreate(CREATESTRUCT* cs);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    // The focus given to the frame goes on to its active view.
    void OnSetFocus(CWnd* oldWnd);

    // WM_SETMESSAGESTRING: the prompt of command wParam (its string up to the
    // first "\n"), the idle text for AFX_IDS_IDLEMESSAGE, or the text in
    // lParam when wParam is 0, goes to the status bar: the frame's own, else
    // the one of the frame it is in. Answers the id shown before.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // The item highlighted in an open menu shows its prompt; a pop-up or a
    // separator shows nothing; the menu closing brings the idle text back.
    void OnMenuSelect(UINT itemId, UINT flags, HMENU menu);
    // The bar with the id of the status bar among this frame's bars; null when it has none.
    CWnd* GetMessageBar() const;
    UINT GetLastMessageId() const { return m_nIDLastMessage; }

    HMENU m_hMenuDefault = nullptr;
    CString m_strTitle;
    // A flag the destructor clears: whoever makes the frame learns whether a
    // failed creation ended it with its window or left it without one.
    bool* m_pbAlive = nullptr;
    // The number of this frame among the frames of its document (title "name:2"); 0 alone.
    int m_nWindow = 0;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void PostNcDestroy() override;
    // The window that fills the free client area (the view, or the MDI area).
    virtual CWnd* GetClientPane() const;
    void UpdateFrameTitleForDocument(LPCTSTR docName);

    CView* m_pViewActive = nullptr;
    std::vector<CWnd*> m_listControlBars;
    CMenu m_menuDefault; // the menu loaded by LoadFrame
    HMENU m_hMenuShown = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    BOOL m_bInRecalcLayout = FALSE;
    UINT m_nIDLastMessage = 0; // the prompt shown last (WM_SETMESSAGESTRING)
    CCreateContext* m_pCreateContext = nullptr; // while the window is being created
    std::vector<CDockBar*> m_dockBars; // made by EnableDocking, owned
    // Before the window goes: the floating frames it owns go first.
    void DestroyFloatingFrames();
    // The window is going: its bars forget it (they may outlive the frame).
    void DetachControlBars();
    // The frame object is going: its bars forget it and its dock bars go.
    void ReleaseControlBars();
    // A floating frame shows while it holds a visible bar.
    void ShowFloatingFrameOf(CWnd* bar);

    DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
    // Closes the child frames first.
    BOOL DestroyWindow() override;
    // The area of child frames.
    virtual BOOL CreateClient(CREATESTRUCT* cs, CMenu* windowMenu);
    CWnd* GetMDIClient() const { return m_pMDIClient; }

    void MDIActivate(CWnd* child);
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDITile(int how = MDITILE_HORIZONTAL);
    void MDIIconArrange();
    void MDIMaximize(CWnd* child);
    void MDIRestore(CWnd* child);
    // The child frames, the most recently activated first.
    const std::vector<CMDIChildWnd*>& GetMDIChildren() const { return m_children; }

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    // Keys: the frame's accelerators, then the active child frame's.
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The active child frame first, then the frame's own route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;
    // The active document window hears a command first, as a message of its
    // own (its OnCommand): a palette or bar of this window may act on it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The menu of the active child's template, or the frame's own without child.
    void OnUpdateFrameMenu(HMENU menuAlt) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;

    void OnWindowNew();
    void OnMDIWindowCmd(UINT id);
    void OnUpdateMDIWindowCmd(CCmdUI* cmdUI);
    // An item of the open-window list: activates its child frame.
    void OnWindowListCmd(UINT id);

    // The pop-up of `menu` that carries the window commands (the last one
    // holding an ID_WINDOW_ command), where the open windows are listed.
    static CMenu* FindWindowMenu(HMENU menu);
    // Rebuilds the list of open windows in the Window menu of the menu shown.
    void UpdateWindowList();

protected:
    CWnd* GetClientPane() const override { return m_pMDIClient; }
    // WM_ACTIVATE: the frame's activation gives the keyboard focus to the
    // active child frame when the frame has no focus of its own or had it in
    // another child (the focus decides which child is active).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CMDIChildWnd;
    void ChildCreated(CMDIChildWnd* child);
    void ChildDestroyed(CMDIChildWnd* child);

    CWnd* m_pMDIClient = nullptr;
    std::vector<CMDIChildWnd*> m_children;
    std::vector<CMDIChildWnd*> m_windowOrder; // creation order: the numbering of the list
    HMENU m_hWindowListMenu = nullptr;        // the pop-up that holds the list now
    CMDIChildWnd* m_pActiveChild = nullptr;
    bool m_activating = false;

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    virtual BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                        CCreateContext* context = nullptr);
    // The child frame of the template's resource: the template's shared menu is shown while it is active.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    BOOL DestroyWindow() override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy() { DestroyWindow(); }
    void MDIMaximize();
    void MDIRestore();
    void ActivateFrame(int cmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;

    // WM_MDIACTIVATE: the frame gained or lost the activation; tells its active view.
    virtual void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd);
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);

    HMENU m_hMenuShared = nullptr;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    void ApplyText(const CString& text) override;
    // WM_SETICON: the icon of the sub-window that holds the frame.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CMDIFrameWnd;
    QWidget* m_pSubWindow = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Numbers the frames of a document (m_nWindow) and updates their titles.
void AfxUpdateFrameCounts(CDocument* doc);

// Lays out the frames whose layout was delayed (idle processing).
void AfxIdleRecalcLayouts();
