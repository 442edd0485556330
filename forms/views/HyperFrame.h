#pragma once
// The design frame: the MDI child frame in which a form is designed and
// run. Around the design view it keeps the script pane, the two rulers, the
// frame object (the form's window settings), the palette and the design
// bars of the main window, the switch between design and run mode and the
// auto-save timer. Members are defined by theme: HyperFrame.cpp (members,
// creation, panes, frame object, activation, sizing, closing),
// HyperFrameBars.cpp (palette, bar and ruler commands), HyperFrameModes.cpp
// (modes, restoring after a run, forms loaded at run time, auto-save).

#include "forms/views/HyperRunFrame.h"
#include "forms/views/PaletteBar.h"

#include "platform/core/CommandIds.h"
#include "platform/core/String.h"
#include "platform/core/WinDefs.h"

class CCmdUI;
class CDocument;
class CHHScriptViewBase;
class CHyperFrameOb;
class CHyperUndoState;
class CComboBox;
class CControlBar;
class CDragObjectBar;
class CRulerBar;
class CView;
struct CCreateContext;

// Command ids of the frame's modes (the program's names for two of them).
inline constexpr UINT kCmdEditView = kCmdRunMockup;
inline constexpr UINT kCmdRunPreview = 60435;
inline constexpr UINT kCmdEditScript = kCmdShowMockupScript;
// The auto-save timer and the profile keys of the frame.
inline constexpr UINT_PTR kAutoSaveTimer = 61;
inline constexpr const char* kFrameSettingsSection = "Settings";
inline constexpr const char* kAutoSaveKey = "AutoSave";
inline constexpr const char* kRulerUnitsKey = "RulerUnits";
// The menu of the kit's form frames (its document template's resource).
inline constexpr UINT kFormFrameMenu = 27908;
// " (Run Preview)": appended to the caption of a previewed form.
inline constexpr UINT kIdsRunPreviewSuffix = 26656;

class CHyperFrame : public CHyperRunFrame {
    DECLARE_DYNCREATE(CHyperFrame)
public:
    CHyperFrame();
    ~CHyperFrame() override;

    // --- members, creation, panes, frame object, activation (HyperFrame.cpp) ---
    // The script pane (the script view base), made hidden with id 0xE901.
    virtual CView* CreateScriptPane(CCreateContext* context);
    // The design bars follow the frame's activation (not while minimised).
    virtual void OnDesignActivate(BOOL activate);
    // Releases the frame object's local variables and deletes it, and the
    // pre-run snapshot.
    virtual void DestroyFrameObject();
    virtual CHyperFrameOb* GetFrameObject();
    // A new frame object, attached to the main view.
    virtual void CreateFrameObject();
    // Run-time values changed and not recorded in any view (main view first).
    virtual BOOL IsAnyViewFlagSet();
    virtual void SetViewsFlag(BOOL set);
    // Records the main view, then each other view while the previous succeeded.
    virtual BOOL RecordAllViews();
    virtual BOOL IsFormViewActive();
    // Tells the status bar (0x8100, 1) the form's size: the scrolled form's,
    // else the view area; in grid units when the view counts in them.
    virtual void UpdateStatusSize();
    virtual CRulerBar* GetHorzRulerBar();
    virtual CRulerBar* CreateHorzRulerBar();
    virtual CRulerBar* GetVertRulerBar();
    virtual CRulerBar* CreateVertRulerBar();

    // The rulers mark the rectangle (client coordinates of the form view):
    // its left and width, its top and height; null repaints them (the form
    // size changed).
    void UpdateRulers(const RECT* rect);
    // Both ruler bars shown or hidden at once (the frame lays them out).
    void ShowRulerBars(BOOL show);
    // A bar of the main window shown or hidden there, at once.
    static void ShowMainWindowBar(CWnd* bar, BOOL show);
    BOOL AreRulersOn() const { return m_bRulersShown; }
    void SetRulersOn(BOOL on) { m_bRulersShown = on; }
    CView* GetFormView() const { return m_pFormView; }
    CHHScriptViewBase* GetScriptView() const { return m_pScriptView; }
    CView* GetCurrentView() const { return m_pCurrentView; }
    int GetPendingSwitch() const { return m_nPendingSwitch; }
    void SetPendingSwitch(int keepMode) { m_nPendingSwitch = keepMode; }
    CHyperUndoState* GetRunSnapshot() const { return m_pRunSnapshot; }

    // --- the run frame's slots ---
    // Less the rulers (16 right, 19 bottom) while designing with rulers on.
    void GetViewArea(RECT* out) override;
    // Before the first activation the first view also gets the frame object;
    // after it a view is not attached, its selection is cleared instead.
    void AddFrameChild(CObject* view) override;
    BOOL IsDesignMode() override;
    BOOL IsRunOnly() override;

    // --- the framework's ---
    // What the frame writes first in the form file: the caption, then the frame object.
    void Serialize(CArchive& ar) override;
    BOOL DestroyWindow() override;
    // The first activation enters the main view's mode and registers the
    // frame; a later one performs a pending switch.
    void ActivateFrame(int cmdShow = -1) override;
    // The form pane (the template's view, 0xE900) and the script pane.
    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
    void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) override;

    int OnCreate(CREATESTRUCT* cs);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcDestroyFrame(WPARAM wParam, LPARAM lParam);

    // --- palette, bars and rulers (HyperFrameBars.cpp) ---
    // The palette bar object (a CDragObjectBar) the frame shows; a derived
    // frame may make another palette class.
    virtual CDragObjectBar* NewToolBar(CDragObjectBar** owner, UINT id, CHyperFrame* frame);
    // The palette bar in the main window (id 28550), docked or floating as
    // the kit's settings say. FALSE, no bar, when it cannot be made.
    virtual BOOL CreateToolBars();
    // The palette's buttons, combo box items and ActiveX controls;
    // keepControls TRUE only gives the combo box its place again.
    virtual BOOL LoadPaletteBar(BOOL keepControls);
    // The kit's palette: bitmap 27909 and its 27 commands. TRUE.
    virtual BOOL GetPaletteButtons(UINT* bitmapId, const UINT** ids, int* count);
    // Posts the current palette command to the palette bar (0x8100); FALSE without bar.
    virtual BOOL RefreshPalette();
    // The main window's bars by id (null when missing): status 59393,
    // layout 28545, script 28548, format 28560 + n.
    virtual CControlBar* GetStatusBar();
    virtual CDragObjectBar* GetPaletteBar();
    // The palette bar's descendant of that id when it is a combo box with a window.
    virtual CComboBox* GetPaletteControl(int id);
    virtual CControlBar* GetLayoutBar();
    virtual CControlBar* GetScriptBar();
    virtual CControlBar* GetFormatBar(int n);
    // Shows or hides the palette, layout, script and format bars and the
    // properties box (not the rulers).
    virtual void ShowDesignBars(BOOL show);
    // Deletes the palette bar (WM_NCDESTROY, hiding the design bars); the member becomes null.
    void DeletePaletteBar();
    // Where the palette floats: where it was left, unless that lies over the
    // main window's menus and bars (as the first place does, 40 pixels in
    // from the screen's corner), where it would hide them: over this frame then.
    CPoint PaletteFloatPlace(CFrameWnd* main);
    // Makes a palette command the current tool; FALSE when it is not one.
    BOOL OnPaletteCommand(UINT id);
    UINT GetCurrentPaletteCommand() const { return m_nPaletteCommand; }
    BOOL AreDesignBarsShown() const { return m_bDesignBarsShown; }
    // Whether `id` is a palette command: the selection tool, an ActiveX
    // control's or one of the palette's list.
    BOOL IsPaletteCommand(UINT id);
    // Palette commands first in design mode, then the views' in-place editors.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Update requests of every palette command go to that of 60447.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void OnPaletteSelChange();
    void OnUpdatePaletteCommand(CCmdUI* cmdUI);
    void OnToggleObjectBar();
    void OnUpdateObjectBar(CCmdUI* cmdUI);
    void OnToggleLayoutBar();
    void OnUpdateLayoutBar(CCmdUI* cmdUI);
    void OnToggleScriptBar();
    void OnUpdateScriptBar(CCmdUI* cmdUI);
    void OnToggleFormatBar(UINT id);
    void OnUpdateFormatBar(CCmdUI* cmdUI);
    void OnToggleRulers();
    void OnUpdateRulers(CCmdUI* cmdUI);
    void OnPalettePage(UINT id);
    // 0x8100 from a ruler bar: wParam 1 inches, 0 centimetres; both rulers
    // take the units, the profile keeps them ("Settings", "RulerUnits").
    LRESULT OnRulerUnits(WPARAM wParam, LPARAM lParam);
    // The frame's bar commands (the palette's own are in PaletteBar.h).
    enum : UINT {
        kCmdToggleLayoutBar = 60430, kCmdToggleScriptBar = 60618, kCmdFirstFormatBar = 60590,
        kCmdLastFormatBar = 60594, kCmdFirstPalettePage = kCmdFirstPalettePageTab,
        kCmdLastPalettePage = kCmdLastPalettePageTab,
    };
    // Command 60447 outside design mode (in design mode OnCommand gives it to OnPaletteCommand).
    void OnPaletteSelect();

    // --- modes, script pane, restoring after a run, auto-save (HyperFrameModes.cpp) ---
    // keepMode TRUE: the frame enters the mode its main view is in; FALSE
    // toggles (a design starts running, a run returns to design).
    virtual void SwitchMode(BOOL keepMode);
    // After a run: run-time values go into the snapshot, the view goes back
    // to it, and a form with a persistent local variable is saved (a
    // read-only file is not: a message says so). TRUE when the document has
    // a path.
    virtual BOOL RestoreAfterRun(CDocument* doc);
    // At run time, loads the form file in place of the running form: the
    // path as given, else its file name in the forms directory. FALSE in
    // design mode or when neither is a form file.
    virtual BOOL OpenFormInPlace(const char* path);
    // The auto-save file of `path` (of the active document's when null): "~"
    // before its file name, in its directory.
    virtual CString GetAutoSaveName(const char* path);

    // Commands: Edit View (60415), Run Preview (60435), Edit Script (60599).
    void OnEditView();
    void OnUpdateEditView(CCmdUI* cmdUI);
    void OnRunPreview();
    void OnUpdateRunPreview(CCmdUI* cmdUI);
    void OnEditScript();
    void OnUpdateEditScript(CCmdUI* cmdUI);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    // 0x8213 from the form document after a save: the views hear the path,
    // the path's auto-save file goes.
    LRESULT OnDocumentSaved(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

    CHyperFrameOb* m_pFrameOb = nullptr;         // owned
    CHyperUndoState* m_pRunSnapshot = nullptr;   // owned: the form as it was when the run started
    int m_nPendingSwitch = 0;                    // a mode switch for the next activation
    CRulerBar* m_pHorzRuler = nullptr;           // owned
    CRulerBar* m_pVertRuler = nullptr;           // owned
    CView* m_pFormView = nullptr;                // the form pane
    CHHScriptViewBase* m_pScriptView = nullptr;  // the script pane
    CView* m_pCurrentView = nullptr;             // the pane shown
    WINDOWPLACEMENT m_formPlacement{};           // the frame's placement when the form pane was left
    WINDOWPLACEMENT m_scriptPlacement{};         // ... when the script pane was left
    CString m_strScriptObject;                   // what the script editor showed last
    CString m_strScriptProcedure;
    BOOL m_bRulersShown = TRUE;                  // the user's choice (60576)
    CDragObjectBar* m_pPaletteBar = nullptr;     // owned; exists while the design bars are shown
    UINT m_nPaletteCommand = 60447;              // the palette tool in use (the selection tool)
    BOOL m_bDesignBarsShown = FALSE;
    CString m_strClosingDocPath;                 // the document's path as the window is destroyed
};
