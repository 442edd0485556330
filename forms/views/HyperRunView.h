#pragma once
// The run view: the view that shows one form. It shows the form's content
// (CFormContent: the objects, the form object and the frame object, and
// what the view part archives with them), finds objects by control id,
// converts between client (device) and form (logical) coordinates, draws
// the objects, keeps the zoom table and the grid, and keeps objects placed
// on the pages of tab controls in step with them. It is the base of every
// form view: the design view derives from it and answers the design-time
// questions that objects ask of their view (modes, snap steps, selection,
// undo steps, groups); here those questions get the answers of a running
// form.
//
// Objects reach their view through their site (CFormSite) and their
// content through the site; the window code reaches an object's view
// through RunViewOf. A view shows one content: its own from its making, or
// one it is given (ShowContent); its form document, once it found its
// views, holds the content of each too. The frame object belongs to the
// frame window and the variable server is shared.
//
// The form object and the frame object are held by pointer only; the view
// reaches the parts of them it needs through a few private helpers.

#include "forms/kit/FormContent.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperServer.h"
#include "forms/script/HyperVBPSOb.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/EventArguments.h"
#include "forms/kit/HyperLogFont.h"

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/HostObject.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

class CAnchorLayout;
class CArchive;
class CBoundValue;
class CDC;
class CFile;
class CFrameWnd;
class CHyperBaseOb;
class CHyperFrameOb;
class CHyperOb;
class CHyperServer;
class CHyperUndoState;
class CHyperViewOb;
class CLongObject;
class CMenu;
class COleDataObject;
class CPrintInfo;
class CScriptContext;
class CHyperRunView;

// The control ids handed to run-time controls, and the command ids the
// view claims for them.
constexpr UINT kFirstRunControlId = 0x6F00;
constexpr UINT kLastRunControlId = 0x6F7F;
// The command the view posts to itself when a run ends (reset and run again).
constexpr UINT kRerunFormCommand = 60444;
// The message that closes the design view's properties box.
constexpr UINT kMsgClosePropertyBox = 0x8102;
// A control asks to move the focus to the next control (wParam non-zero) or
// the previous one.
constexpr UINT kMsgMoveFocus = 0x8101;
// A child control asks for the view's query value (lParam: a LONG* for it).
constexpr UINT kMsgChildQueryValue = 0x8105;
// The text of the signal that ends a run is kIdsEndRunSignal
// (forms/kit/DesignerRoutines.h); the kit's default fonts are in
// forms/kit/HyperLogFont.h.

// The script object of the view ("UserForm", "gpHyperCallingView"): a
// property per object, named by the object's code as copied when the view
// built it (CHyperRunView::BuildDispatchMap): the form object, the frame
// object, then every object of the view in array order. A property answers
// the object's script proxy.
class CHyperViewScriptObject : public CScriptObjectBase {
public:
    CHyperViewScriptObject() = default;
    ~CHyperViewScriptObject() override { ClearEntries(); }

    // The entry holds a reference on the object's proxy (none for a null
    // object: never matched), so a deleted object answers "Object required".
    void AddEntry(const CString& name, CScriptObjectBase* object);
    void ClearEntries();
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const CString& GetEntryName(int index) const { return m_entries[static_cast<size_t>(index)].name; }

    // The first entry whose name equals `name` without regard to case.
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override;
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override;

private:
    struct Entry {
        CString name;
        IScriptObject* proxy; // one reference
    };
    std::vector<Entry> m_entries;
};

// Window kinds run mode asks about: FALSE for a null window or one without
// handle; else whether its class name (up to 256 characters) equals
// `className`, without regard to case. An edit is of class "edit", a button
// of the platform's button class "button".
BOOL IsWindowOfClass(CWnd* window, const char* className);
BOOL IsEditWindow(CWnd* window);
BOOL IsButtonWindow(CWnd* window);

// The kinds of the sections of an assembled form script (string ids that
// name them), and the texts of an error's location.
constexpr UINT kIdsSegmentEventProcedure = 27365;      // < Object: "%s", Event: "%s", Line: %d >
constexpr UINT kIdsSegmentGlobalDeclarations = 27366;  // "(GlobalDeclarations)": DECLARE.BAS
constexpr UINT kIdsSegmentDeclarations = 27367;        // the form's general declarations
constexpr UINT kIdsSegmentVariableDeclarations = 27368; // "(VariableDeclarations)"
constexpr UINT kIdsSegmentLocation = 27369;            // "<%s, Line %d>\n"
constexpr UINT kIdsScriptUserForm = 27362;             // "UserForm"
constexpr UINT kIdsScriptWarningCaption = 27363;       // "VBS Mini-Editor"
constexpr UINT kIdsScriptEngineFailed = 27376;         // the engine cannot be made

// One section of an assembled form script: its generated lines (0-based,
// first and last), what kind of section it is and whose. The lines of an
// event procedure count from its header line, which the body offset skips.
struct CCodeSegment {
    LONG nFirstLine = 0;
    LONG nLastLine = -1;
    UINT nKind = 0;
    LONG nBodyOffset = 0;
    CString strObjectCode;
    CString strProcedure;   // the event name, or the kind's text
    UINT nProcedureId = 0;  // the event name's string id (27286 for the declarations)
};

// One named item of a form's script. The run binds the table into the
// engine; the script editor lists its entries' members (from `pMembers`).
struct CScriptMember {
    static constexpr UINT kVariable = 0x4001;
    static constexpr UINT kObject = 1;
    static constexpr UINT kFunction = 0x8001;

    CString strName;
    IScriptObject* pDispatch = nullptr;          // not counted; null: found when bound
    BOOL bLate = FALSE;                          // the dispatch is taken when the items are bound
    const ScriptMemberTable* pMembers = nullptr; // the item's class members, or null
    CObject* pObject = nullptr;                  // the form object, or null
    UINT nKind = kObject;
    BOOL bGlobalMembers = FALSE;
    BOOL bEventSource = FALSE;
};

// Every open form view with a window and not in design mode pumps its data.
void HyperPumpAllViews(int value);
// Every open form view runs its GUI event.
void HyperGUIEventAllViews(int value);

class CHyperRunView : public CScrollView,
                      public CDropHandler,
                      public IVarServerView,
                      public CFormSite,
                      public CFormDesignSite,
                      public CFormRunSite,
                      public CFormWindowSite {
    DECLARE_SERIAL(CHyperRunView)
public:
    CHyperRunView();
    ~CHyperRunView() override;

    // The view's part of the form archive (its grid, margins, custom colours,
    // objects and form object); defined with the form archive.
    void Serialize(CArchive& ar) override;

    // --- the site of the form's objects (CFormSite and its roles) ---
    BOOL Is(State state) const override;
    void OnObjectEvent(Event event, CHyperBaseOb* object) override;
    CView* GetSiteWindow() override;
    CDocument* GetFormDocument() const override;
    void InvalidateClient(const RECT* rect, BOOL update) override;
    void MapPoints(POINT* points, int count, BOOL toClient, CDC* dc) override;
    CPoint GetScrollPosition() const override;
    void PrepareDC(CDC* dc) override;
    CSize GetStep(BOOL snap) const override;
    void OnEndLinked(CHyperOb* line, const char* code, BOOL firstEnd, int snapId, BOOL attached) override;
    void MarkRulers(const RECT* rect) override;
    void PaintNow(const RECT& rect) override;
    LRESULT SendNotice(UINT message, WPARAM wParam, LPARAM lParam, BOOL post) override;
    void OnControlMouse(CHyperOb* object, UINT message, DWORD keyState, POINT point) override;
    IControlPeer* MakeControlWindow(ControlWindow kind, CHyperCtrl* owner, WORD option) override;
    BOOL ShowContextMenu(CHyperOb* object, POINT point, UINT menuId, BOOL notify) override;
    BOOL IsActiveInPlace(const CHyperOb* object) const override { return (void)object, FALSE; }
    BOOL RunFormCommand(Command command, int value, const char* text) override;
    // hosted controls
    BOOL MakeNativeControlWindow(CHyperCtrl* holder, CNativeControl& control, DWORD style, const RECT& rect,
                                 UINT id) override;
    void FocusSiteWindow() override;
    // The window questions of the kit (the site's roles).
    void GetClientArea(RECT* out) override;
    void GetWindowArea(RECT* out) override;
    void ShowCursor(int cursorId) override;
    void ShowFrameRect(const RECT& frame) override;
    CWnd* GetFrameWindow() override;
    void CloseFrameWindow() override;
    BOOL IsSingleDocument() const override;
    BOOL TrackGeometry(CHyperTrackerBase& geometry, CWnd* wnd, int x, int y, BOOL allowInvert, CWnd* clipTo) override;
    BOOL SetGeometryCursor(const CHyperTrackerBase& geometry, UINT hitTest) override;
    POINT TrackPoint(CPointTracker& tracker, int x, int y, CWnd* drawWindow) override;
    // The site's roles: the view answers them all itself.
    CFormDesignSite& Design() override { return *this; }
    CFormRunSite& Running() override { return *this; }
    CFormWindowSite& Window() override { return *this; }

    // --- objects, names and classes ---
    // Enters the palette commands of the kit's object classes (those
    // registered by class name; the others are skipped).
    virtual void RegisterObjectClasses();
    // Refreshes the objects of the list from `first` on, then moves the
    // attached ends of connectors among them onto their snap points.
    virtual void RefreshObjects(CObArray* objects, int first);
    virtual void DrawForm(CDC* dc, RECT clip);
    // Repaints what shows pictures in every open form view.
    virtual void RefreshPictureUsers();
    // The duplicate-code check: 1 without duplicates, else the answer of
    // ReportDuplicateCodes.
    virtual BOOL CheckObjectCodes();
    // `codes` lists each duplicated code once (` "A"`); `objects` every
    // object that shares a code. 0 here: the design view reports.
    virtual BOOL ReportDuplicateCodes(const char* codes, CObArray* objects);
    // The cursor id of the hot spot under the point (run mode); 0 when none.
    virtual UINT GetRunCursorAt(int x, int y, UINT message);
    virtual int CollectObjectsInside(RECT r, CObArray* out);
    virtual void MoveTabContents(CHyperOb* tab, RECT oldRect, RECT newRect);
    // A new default form object, attached to the view; the old one is deleted.
    virtual void CreateFormOb();
    CHyperViewOb* GetFormOb() const { return m_pContent->GetFormOb(); }
    CHyperFrameOb* GetFrameOb() const { return m_pContent->GetFrameOb(); }
    virtual BOOL IsActiveView() const { return TRUE; }
    // Enters code -> object among the content's names of the run.
    void RegisterObjectName(const char* code, CHyperBaseOb* object) { m_pContent->RegisterObjectName(code, object); }
    // The content's object with that code (CFormContent::FindObjectByCode).
    CHyperBaseOb* FindObjectByCode(const char* code, const CRuntimeClass* cls = nullptr) const
    {
        return m_pContent->FindObjectByCode(code, cls);
    }
    CString* GetObjectTypeName(CString* out, CObject* object) override;
    virtual CString* GetClassDisplayName(CString* out, const CRuntimeClass* cls);
    virtual void OnDocumentSaved() {}
    virtual void SetServer(CHyperServer* server) { m_pServer = server; }
    CHyperServer* GetServer() const override { return m_pServer; }
    IVarServerView* GetVarServerView() override { return this; }
    // The run state flag (values changed and not recorded yet).
    virtual BOOL GetStateFlag() const { return m_bStateFlag; }
    virtual void SetStateFlag(BOOL set) { m_bStateFlag = set; }
    // Answers the next control id and advances it; only a window-based
    // object is entered in the control-id map.
    UINT AllocControlId(CHyperOb* object) override;
    virtual void SetNextControlId(int id) { m_nNextControlId = id; }
    // Runs a binding with the arguments (or none): TRUE at once when it has
    // nothing to run; FALSE when the run was ended by the end-run signal.
    BOOL RunEventProcedure(CBoundValue* binding, DISPPARAMS* args) override;
    // Runs `call` as every script call runs: under the server lock, the
    // end-run signal (raised in the call or after it) ending the run once;
    // FALSE then. Anything else leaves the server unlocked and goes on.
    BOOL CallUnderLock(const std::function<void()>& call);
    // The object under the client point (run mode).
    virtual CHyperOb* ObjectFromPoint(int x, int y, UINT message);

    // --- events: each forwards to the object or the form object ---
    virtual int FireObjectClick(CHyperOb* object);
    virtual int FireFormClick(CHyperViewOb* form);
    virtual int FireObjectDblClick(CHyperOb* object);
    virtual int FireFormDblClick(CHyperViewOb* form);
    virtual int FireObjectMouseMove(CHyperOb* object, int button, DWORD keyState, int x, int y);
    virtual int FireFormMouseMove(CHyperViewOb* form, int button, DWORD keyState, int x, int y);
    virtual int FireObjectMouseDown(CHyperOb* object, int button, DWORD keyState, int x, int y);
    virtual int FireFormMouseDown(CHyperViewOb* form, int button, DWORD keyState, int x, int y);
    virtual int FireObjectMouseUp(CHyperOb* object, int button, DWORD keyState, int x, int y);
    virtual int FireFormMouseUp(CHyperViewOb* form, int button, DWORD keyState, int x, int y);
    virtual int FireObjectDragOver(CHyperOb* object, COleDataObject* data, DWORD keyState, int x, int y);
    virtual int FireFormDragOver(CHyperViewOb* form, COleDataObject* data, DWORD keyState, int x, int y);
    // `effect`: where the procedure's Effect goes (by reference), or none.
    virtual int FireObjectDragDrop(CHyperOb* object, COleDataObject* data, DWORD keyState, int x, int y,
                                   LONG* effect = nullptr);
    virtual int FireFormDragDrop(CHyperViewOb* form, COleDataObject* data, DWORD keyState, int x, int y,
                                 LONG* effect = nullptr);
    virtual int FireFormDragEnter(CHyperViewOb* form, COleDataObject* data, DWORD keyState, int x, int y);

    // The window-based object of a control id; null when none.
    virtual CHyperOb* ObjectFromControlId(UINT id);
    // A scroll notification of a run-time control (not one of the view's own
    // bars) reaches its object under the protection that ends a run cleanly;
    // an object with a change event of its own is left alone.
    virtual void OnRunScroll(UINT code, UINT pos, CWnd* scrollBar);
    LRESULT OnRunHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunVScrollMessage(WPARAM wParam, LPARAM lParam);
    // A tab control's new page reaches its object while the view is not busy.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Enters the object under its accelerator key (upper-cased).
    void RegisterAccelerator(UINT key, CHyperOb* object) override;
    // Forgets the object of an accelerator key (upper-cased).
    virtual void UnregisterAccelerator(UINT key);
    // Enters a child window of a control (a combo box's edit field) in the
    // control-id map, so that what it reports reaches `object`.
    void MapControlId(UINT id, CHyperOb* object) override;
    CHyperOb* ObjectFromAccelerator(UINT key) const override;
    // Takes the key (upper-cased) out of the map, when `object` holds it
    // (any object when null): a control whose accelerator changed.
    void RemoveAccelerator(UINT key, CHyperOb* object = nullptr) override;

    // --- run mode ---
    // Ends the run once (posts the re-run command); later calls do nothing
    // until the next reset.
    virtual void EndRun();
    virtual void ResetForm(BOOL design);
    // Run TRUE: the object codes must be unique. FALSE when the view cannot run.
    virtual BOOL SetRunMode(BOOL run);
    virtual BOOL StartRun(BOOL keepFrame);
    virtual BOOL StopRun(BOOL keepFrame);
    virtual BOOL ReplaceForm(const char* name);
    virtual BOOL GotoForm(const char* name, BOOL closeThis);
    // TRUE sets the abort flag; the next ThrowIfAborted raises the end-run signal.
    virtual void AbortRun(BOOL abort);
    // Throws the end-run signal (a CNotSupportedException) when the abort
    // flag is set.
    virtual void ThrowIfAborted();
    // TRUE marks the run as ended.
    virtual BOOL CancelRun(BOOL cancel);
    // Closes the form (script "Cancel").
    virtual void CloseForm(BOOL cancel);
    // Raises or lowers the busy flag; answers the previous value.
    int SetBusy(int busy) override;
    int IsBusy() const { return m_nBusy; }
    // Routes a command of a control window to its object (run mode), under
    // the server lock; the end-run signal ends the run. TRUE for an id the
    // view hands out (0x6F00 to 0x6F7F), owned or not.
    virtual BOOL DispatchControlCommand(UINT id, UINT code);
    // The object handles (id, code) under the server lock and the end-run signal.
    void RunControlNotification(CHyperOb* object, UINT id, UINT code);
    // Removes a control window from the control container's map.
    BOOL ForgetControlWindow(HWND window) override;

    // --- design-time questions: a running form's answers ---
    virtual void OnObjectDeselected(CHyperOb* object) { (void)object; }
    virtual void OnObjectSelected(CHyperOb* object) { (void)object; }
    // After an object pushed a change (CHyperVBPSOb::OnUpdate).
    virtual void OnObjectChanged(CHyperBaseOb* object) { (void)object; }
    virtual void OnObjectMoved(CHyperOb* object) { (void)object; }
    virtual void OnObjectResized(CHyperOb* object) { (void)object; }
    // After a drag changed an object's rectangle (form coordinates).
    void OnObjectDragged(POINT start, POINT end, BOOL shift, BOOL ctrl) override
    {
        (void)start, (void)end, (void)shift, (void)ctrl;
    }
    // A line end was attached to (detached from) snap point `snapId` of the
    // object with `code`.
    virtual void OnEndAttached(CHyperOb* line, const char* code, BOOL firstEnd, int snapId)
    {
        (void)line, (void)code, (void)firstEnd, (void)snapId;
    }
    virtual void OnEndDetached(CHyperOb* line, const char* code, BOOL firstEnd, int snapId)
    {
        (void)line, (void)code, (void)firstEnd, (void)snapId;
    }
    virtual void OnObjectAdded(CHyperOb* object, BOOL selected) { (void)object, (void)selected; }
    virtual void OnObjectRemoved(const char* code) { (void)code; }
    virtual BOOL CanInsertAtPoint(POINT point)
    {
        (void)point;
        return TRUE;
    }
    virtual BOOL CanInsertRect(const RECT* rect)
    {
        (void)rect;
        return TRUE;
    }
    virtual void OnKeyDownHook(UINT key, UINT repeat, UINT flags) { (void)key, (void)repeat, (void)flags; }
    virtual void OnKeyUpHook(UINT key, UINT repeat, UINT flags) { (void)key, (void)repeat, (void)flags; }
    virtual void OnBeforePropertyRefresh() {}
    // The view's check of a new text for an object.
    virtual BOOL CheckObjectText(CHyperOb* object, const char* text)
    {
        (void)object, (void)text;
        return TRUE;
    }
    virtual void ClearSelection(BOOL keepCurrent) { (void)keepCurrent; }
    virtual void SetDocModified(BOOL modified) { (void)modified; }
    virtual BOOL CanUseHandles() const { return FALSE; }
    virtual BOOL IsSelectionSuppressed() const { return FALSE; }
    virtual BOOL DefersDirectPaint() const { return FALSE; }
    virtual BOOL ShowsGeometry() const { return FALSE; }
    // Not designing, direct painting on and an update in progress.
    virtual BOOL PaintsDirectly() const;
    // Registers the object with the run-time layout manager.
    void SetFlexRules(CHyperOb* object, int horizontal, int vertical) override;
    virtual BOOL IsTextEditMode() const { return FALSE; }
    virtual BOOL IsTextBeingEdited() const { return FALSE; }
    virtual BOOL IsEditPointsMode() const { return FALSE; }
    virtual BOOL IsFreeRotateMode() const { return FALSE; }
    // Snap points shown and line ends snapping.
    virtual BOOL IsSnapPointsMode() const { return FALSE; }
    virtual BOOL IsCenterSnapOn() const { return FALSE; }
    virtual BOOL HasSelection() const { return FALSE; }
    // The objects selected together (not owned) and the current index;
    // none here.
    CObArray* GetMultiSelection() override { return nullptr; }
    int GetCurrentIndex() const override { return -1; }
    void SetCurrentIndex(int index) override { (void)index; }
    virtual void BeginSelectionChange(BOOL remember) { (void)remember; }
    virtual void EndSelectionChange() {}
    virtual void RefreshSelection(BOOL redraw) { (void)redraw; }
    // Whether the form counts in grid units (grid flags 4 and 8).
    virtual BOOL UsesGridUnits() const { return FALSE; }
    // The grid steps while snapping to the grid, else 1.
    virtual int GetSnapStepX() const { return 1; }
    virtual int GetSnapStepY() const { return 1; }
    // Keeps a dragged rectangle (form coordinates) inside the form; TRUE
    // when it changed it.
    BOOL ConstrainTrackRect(RECT* rect, int flip, BOOL resizing, BOOL freePlacement) override;
    // Records an undo step; the view owns it from then on. Null empties the
    // history.
    void PushUndo(CHyperUndoState* state, BOOL keepRedo) override;
    BOOL EditPicture(CExtDib& picture) override { return (void)picture, FALSE; }
    BOOL ChooseControlClass(CLSID* clsid, CString* typeName, CString* description) override;
    // Puts the form back as the step recorded it and deletes the step.
    virtual void RestoreUndoState(CHyperUndoState* state, int flags);
    // Sets each group's rectangle to the union of its objects'.
    virtual BOOL UpdateGroups();
    virtual BOOL CanInsertObjects() const { return FALSE; }
    virtual BOOL CanAcceptPaste() const { return FALSE; }
    const HyperFormatDefaults* GetFormatDefaults() const override { return nullptr; }
    const HyperHandleColors& GetHandleColors() const override { return m_handleColors; }
    // Runs the binding editor; IDCANCEL here.
    virtual int EditBinding(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                            CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, int line);
    virtual void EndControlInPlaceEdit() {}
    virtual CFrameWnd* GetHyperFrame() const { return nullptr; }
    virtual void RefreshScriptProcedures(const char* text) { (void)text; }
    // The properties box follows the selection again; the selection marks
    // are shown again. Nothing here: a running form has neither.
    virtual void UpdatePropertyBox(BOOL drill) { (void)drill; }
    virtual void RestoreSelection() {}
    virtual BOOL IsPropertyBoxPinned() const { return FALSE; }
    virtual void SetPropertyBoxPinned(BOOL pinned) { (void)pinned; }
    // The design view's change recording (undo steps for each change).
    virtual BOOL IsRecordingChanges() const { return FALSE; }

    // --- form, grid, coordinates ---
    virtual BOOL LoadFormFile(const char* path);
    virtual int GetGridX() const { return m_pContent->GetGridX(); }
    virtual int GetGridY() const { return m_pContent->GetGridY(); }
    RECT* GetPrintMargins(RECT* out) const { return m_pContent->GetPrintMargins(out); }
    virtual BOOL IsDesignMode() const { return FALSE; }
    virtual BOOL IsRunOnly() const { return FALSE; }
    virtual BOOL IsRunOnlyView() const { return TRUE; }
    virtual void SetPumpLock(BOOL lock) { m_bPumpLock = lock; }
    BOOL GetPumpLock() const { return m_bPumpLock; }
    virtual void SetLiveRedraw(BOOL redraw) { m_bLiveRedraw = redraw; }
    BOOL GetLiveRedraw() const { return m_bLiveRedraw; }
    // The form object's ScrollBars is set.
    virtual BOOL HasScrollBars() const;
    virtual LONG GetChildQueryValue() const { return 0; }
    // Fills the rectangle with white; FALSE without a form object.
    BOOL PaintBackground(CDC* dc, const RECT* rect) override;
    // The form's size (logical units) as the scroll sizes.
    virtual void SetFormExtent(int cx, int cy);
    // The pump redraw option is on and the run redraws after a pump.
    virtual BOOL IsPumpDrawing() const { return m_bPumpRedrawOption && m_bPumpDrawing; }

    DWORD GetGridFlags() const { return m_pContent->GetGridFlags(); }
    void SetGridFlags(DWORD flags) { m_pContent->SetGridFlags(flags); }
    DWORD GetGridSteps() const { return m_pContent->GetGridSteps(); }
    void SetGridSteps(int x, int y) { m_pContent->SetGridSteps(x, y); }
    void SetPrintMargins(const RECT& margins) { m_pContent->SetPrintMargins(margins); }

    // Device <-> form coordinates, through `dc` or a client DC the view
    // prepares. Nothing happens while the form is drawn 1:1 in client
    // coordinates: no scroll bars, and the view neither zooms nor scrolls
    // it (a running form). A zoomed or scrolled view maps its points like
    // its drawing, scroll bars or not.
    BOOL DrawsOneToOne() const;
    // With `useForm` and scroll bars the form's size, else the client area
    // in form coordinates; inset by the margins.
    virtual RECT* GetFormRect(RECT* out, BOOL useForm);

    // --- script slots: assembling, compiling and binding the form's script ---
    virtual void RegisterScriptFunctions();
    // Empties the member table and rebuilds the view's script object (empty).
    virtual void ResetScriptState();
    // Drops the context, the segments and the named items; with `restart`
    // makes a new context (FALSE, after a warning, when it cannot).
    virtual BOOL ShutdownScript(BOOL restart);
    // Records the section written since the segment start (body offset 0).
    virtual CCodeSegment* AddCodeSegment(UINT kind);
    // DECLARE.BAS in the kit's script directory.
    static CString GetDeclarationsPath();
    // DECLARE.BAS of the kit's script directory, line by line (`resource` is
    // not used: no such resources here).
    virtual BOOL AppendDeclarations(CFile* target, const char* resource);
    // The form's general declarations (`text`, else the form's value);
    // breakpoint marks add their output positions to `breakpoints`.
    virtual BOOL AppendGeneralSection(const char* text, CFile* target, CDWordArray* breakpoints);
    virtual BOOL DeclareVariables(CMapStringToPtr* names, CFile* target);
    // With `fill`, appends the named items (owned CScriptMember) to `members`.
    virtual BOOL DeclareObjects(CPtrArray* members, CFile* target, BOOL fill);
    // `body`, else the binding's text; empty when blank.
    virtual CString* GetProcedureText(CString* out, CBoundValue* binding, const char* body);
    virtual BOOL AppendEventProcedure(CHyperBaseOb* object, CBoundValue* binding, int returnType, UINT eventId,
                                      int index, const char* body, CFile* target);
    // The form object's, the frame object's, then every object's procedures.
    virtual BOOL AppendAllObjectProcedures(CFile* target, CDWordArray* breakpoints);
    virtual void AddNamedItems(CMapStringToPtr* names);
    // Adds the table's items to the engine (null: the view's member table)
    // and empties the table.
    virtual void BindNamedItems(CPtrArray* members);
    // The segment of an error notice's line (the engine's line + 1); the
    // last one when none holds it; null (text "N/A") when there is none.
    virtual const CCodeSegment* FindCodeSegment(LONG line, CString* text, LONG* bodyLine);
    virtual void ReportScriptError(const char* message, LONG line);
    virtual void ShowErrorLine(LONG line, LONG column, LONG length) { (void)line, (void)column, (void)length; }
    virtual void ShowScriptErrorDialog(BOOL noMessage, LONG line, LONG bodyLine, const CString& objectCode,
                                       UINT eventId, const CString& text)
    {
        (void)noMessage, (void)line, (void)bodyLine, (void)objectCode, (void)eventId, (void)text;
    }
    virtual BOOL CompileScript(BOOL run);
    // The assembled text of the last compilation (what the engine was given).
    const CString& GetCompiledText() const { return m_strCompiledText; }
    LONG GetScriptLineCount() const { return m_nLineCount; }
    void SetScriptLines(LONG segmentStart, LONG lineCount)
    {
        m_nSegmentStart = segmentStart;
        m_nLineCount = lineCount;
    }
    int GetCodeSegmentCount() const { return static_cast<int>(m_codeSegments.size()); }
    const CCodeSegment* GetCodeSegment(int index) const { return m_codeSegments[static_cast<size_t>(index)].get(); }
    // The named items of the compiled form (CScriptMember*, owned); emptied
    // when they are bound.
    CPtrArray& GetScriptMembers() { return m_memberTable; }
    BOOL AreNamedItemsBound() const { return m_bNamedItemsBound; }
    // The frame object's local variable of that name (any case), once declared.
    CVarGet* FindLocalVariable(const CString& name) const;
    // Writes `text` to `target`, counting its line feeds.
    void WriteScriptText(CFile* target, const CString& text);
    // The re-run command: releases the form, makes a fresh form object.
    void OnRerunForm();
    // What a hosted control asks of its form: user mode (-709, a boolean 1
    // outside design mode; a disabled view is enabled) and the back colour
    // (-701, a 32-bit integer). FALSE for any other property.
    BOOL OnAmbientProperty(DISPID id, VARIANT* out) override;
    // --- what window controls ask of the application ---
    HWND GetSiteHandle() const override { return GetSafeHwnd(); }
    void DrawOnClient(const std::function<void(CDC& dc)>& draw) override;
    void OpenHelpTopic(DWORD topic) override;
    BOOL OpenDocumentFile(const char* path) override;
    void CheckValueRange(IDataExchange* dx, double value, double minimum, double maximum, BOOL whole) override;
    // Outside design mode, keeps the focused child of the view as the
    // remembered focus; TRUE when it was kept.
    BOOL RememberRunFocus();
    // Connects the script under the server lock (its global code runs);
    // FALSE when that ended the run.
    BOOL RunScriptStart();
    // Brackets a call into the script: a context shut down while one runs
    // (a script that replaces its form) is deleted when the last returns.
    void EnterScriptCall() { ++m_nScriptCalls; }
    void LeaveScriptCall();

    // --- view operations ---
    // Releases the form when the view goes away.
    virtual void ReleaseForm();
    // At run time, WM_COPY and WM_PASTE to the window with the focus.
    virtual void RunCopy();
    virtual void RunPaste();
    // Enters palette command -> object class.
    virtual void RegisterObjectClass(UINT command, const CRuntimeClass* cls);
    const CRuntimeClass* GetObjectClass(UINT command) const;
    // Every object whose rectangle meets `r` (an empty rectangle counts
    // inflated by 1); answers the new size of `out`.
    virtual int CollectObjectsInRect(CObArray* out, const RECT* r, BOOL rotated);
    // Moves the objects back inside the form; TRUE when any moved.
    virtual BOOL KeepObjectsInForm(CObArray* objects);
    // The design view sets the zoom within GetMinZoom..GetMaxZoom.
    virtual void SetZoom(int percent, int flags) { (void)percent, (void)flags; }
    virtual int NextZoom(int current);
    virtual int PrevZoom(int current);
    // The largest entry of the zoom table at which the larger side of the
    // form stays within 32768 device units; never below the smallest entry.
    virtual int GetMaxZoom();
    virtual int GetMinZoom();
    // Designing, Alt down and Shift up.
    virtual BOOL IsAltKeyDrag();
    void DrawObjectsEx(CDC* dc, RECT clip, int first) override;
    virtual void DrawRunObjects(CDC* dc, RECT clip);
    // Draws the listed objects, back first, under the server lock; 0 when
    // nothing was drawn or the end-run signal stopped the drawing.
    virtual int DrawObjectList(CDC* dc, RECT clip, CObArray* toDraw, CObArray* pumped);
    virtual int DrawPumpedObjects(CDC* dc, RECT clip, CObArray* toDraw, CObArray* windowBased);
    virtual void OnValueChanged(CHyperOb* object);
    virtual BOOL Record(BOOL ask);
    virtual void FireFormTerminate();
    virtual void MoveFocus(int from, int step);
    // Two passes over the window-based objects: their exchange, stopping on a
    // refusal (the exchanging object is left on it), then their idle pass;
    // a save writes the variable groups that changed.
    void DoDataExchange(CDataExchange* dx) override;
    // The window-based objects leading the object array.
    int GetWindowBasedCount() const;
    // The object whose exchange is under way or refused; null when none.
    CHyperOb* GetExchangingObject() const { return m_pExchangingOb; }
    virtual BOOL PumpData(int value) override;
    // Unless the pump is suspended: the server's array variables lose their
    // history and every object empties its run-time data; TRUE when one had some.
    virtual BOOL ClearData();
    virtual void GUIEvent(int value);
    // TRUE: the next form frame opens where the parent frame is (kept in
    // the kit's settings); FALSE: at its own stored placement.
    virtual void RememberFramePosition(BOOL remember);
    virtual BOOL OpenDoc(const char* path);
    // Dispatches the waiting messages numbered first..last (15, 15: the
    // repaints), without waiting.
    virtual void PumpMessages(UINT first, UINT last);
    // Loads menu resource `menuId` into `menu` and tracks its first popup at
    // the client point (x, y) of the object's view, which remembers the object
    // as the menu's; the popup's owner is the view, or with `notify` its
    // parent frame. What the popup answers; FALSE when the menu cannot load.
    virtual BOOL TrackContextMenu(CHyperOb* object, int x, int y, CMenu* menu, UINT menuId, BOOL notify);
    // The object whose context menu the view showed last.
    CObject* GetContextMenuOwner() const { return m_pContextMenuOwner; }
    void SetContextMenuOwner(CObject* owner) { m_pContextMenuOwner = owner; }
    // The object the commands of its context menu go to once the menu closed.
    CObject* GetCommandTarget() const { return m_pCommandTarget; }
    void SetCommandTarget(CObject* target) { m_pCommandTarget = target; }
    // Rebuilds the view's script object: empty, or (with objects) the form
    // object, the frame object and every object by code.
    virtual void BuildDispatchMap(BOOL withObjects);

    // --- the content shown ---
    CFormContent* GetContent() const override { return m_pContent.get(); }
    // A share of the content, for the form document that holds it.
    std::shared_ptr<CFormContent> ShareContent() const { return m_pContent; }
    // Shows `content` from now on (null: nothing changes); the view becomes
    // its site and the content shown before is left.
    void ShowContent(std::shared_ptr<CFormContent> content);
    // The content's objects, front to back.
    CHyperObArray& GetObjects() { return m_pContent->GetObjects(); }
    const CHyperObArray& GetObjects() const { return m_pContent->GetObjects(); }
    int GetObjectCount() const { return m_pContent->GetObjectCount(); }
    CHyperOb* GetObjectAt(int index) const { return m_pContent->GetObjectAt(index); }
    // The content's form and frame objects as form objects (null when none).
    CHyperBaseOb* GetFormBase() const { return m_pContent->GetFormBase(); }
    CHyperBaseOb* GetFrameBase() const { return m_pContent->GetFrameBase(); }
    // Appends the objects of `in` that belong to a group.
    int CollectGroupedObjects(CObArray* in, CObArray* out);
    // The content takes the form object (owned) or the frame object (not owned).
    void SetFormOb(CHyperViewOb* form) { m_pContent->SetFormOb(form); }
    void SetFrameOb(CHyperFrameOb* frame) { m_pContent->SetFrameOb(frame); }
    int GetZoom() const override { return m_nZoom; }
    void SetZoomValue(int zoom) { m_nZoom = zoom; }
    CDWordArray& GetZoomTable() { return m_zoomTable; }
    COLORREF* GetCustomColors() { return m_pContent->GetCustomColors(); }
    BOOL IsLoading() const { return m_bLoading; }
    void SetLoading(BOOL loading) { m_bLoading = loading; }
    // A view part that was cut short when read.
    BOOL WasCutShort() const { return m_pContent->WasCutShort(); }
    void SetCutShort(BOOL cut) { m_pContent->SetCutShort(cut); }
    BOOL IsPasting() const { return m_bPasting; }
    void SetPasting(BOOL pasting) { m_bPasting = pasting; }
    BOOL IsDrawingOffscreen() const { return m_bOffscreen; }
    void SetDrawingOffscreen(BOOL offscreen) { m_bOffscreen = offscreen; }
    int GetActiveState() const { return m_nActiveState; }
    void SetActiveState(int state) { m_nActiveState = state; }
    BOOL IsUpdating() const { return m_bUpdating; }
    void SetUpdating(BOOL updating) { m_bUpdating = updating; }
    void SetDirectPaint(BOOL direct) { m_bDirectPaint = direct; }
    void SetPumpDrawing(BOOL drawing) { m_bPumpDrawing = drawing; }
    void SetPumpRedrawOption(BOOL option) { m_bPumpRedrawOption = option; }
    BOOL IsEndRequested() const { return m_bEndRequested; }
    BOOL IsAborted() const { return m_bAbort; }
    void SetPumpSuspended(BOOL suspended) { m_bPumpSuspended = suspended; }
    BOOL IsPumpSuspended() const { return m_bPumpSuspended; }
    CHyperBaseOb* GetPressedObject() const { return m_pPressedObject; }
    void SetPressedObject(CHyperBaseOb* object) { m_pPressedObject = object; }
    // The tab positions the design view marks; -1 when none.
    void GetTabOrderMarks(LONG* first, LONG* last) const
    {
        *first = m_nTabMarkFirst;
        *last = m_nTabMarkLast;
    }
    void SetTabOrderMarks(LONG first, LONG last)
    {
        m_nTabMarkFirst = first;
        m_nTabMarkLast = last;
    }
    // Object code -> dispatch pointer of embedded objects (the OLE view's).
    CMapStringToPtr& GetDispatchTable() { return m_dispatchTable; }
    CMapStringToOb& GetNameMap() { return m_pContent->GetNameMap(); }
    // The view's script object; the view keeps its own reference.
    CHyperViewScriptObject* GetScriptObject() const { return m_pScriptObject; }
    IScriptObject* GetScriptProxy() const override;
    // The engine context of the running form's script, through which
    // bindings run their procedures; null when the form has none. The view
    // owns it: CompileScript makes it, ShutdownScript deletes it.
    CScriptContext* GetScriptContext() const { return m_pScriptContext; }
    void SetScriptContext(CScriptContext* context) { m_pScriptContext = context; }
    // Through the context of GetScriptContext (0 at once without one).
    int CallScriptProcedure(const char* name, VARIANT* result, DISPPARAMS* arguments) override;

    // --- what the variable server asks of the view ---
    BOOL HasFrameObject() const override { return GetFrameOb() != nullptr; }
    LONG GetVarBlockBase() const override;
    int GetLocalCount() const override;
    int GetLocalType(int index) const override;
    CString GetLocalName(int index) const override;
    void SetRedrawOnPump(BOOL redraw) override { SetLiveRedraw(redraw); }
    void InvalidateAll() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    LONG PostPrintCommand() override;

    // --- window ---
    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // The object whose context menu chose the command is offered it first
    // (once: the target is cleared in every case), then a control window's
    // object at run time, then the usual route.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A form with scroll bars gets its scroll extent; every object
    // remembers where it stands.
    void OnInitialUpdate() override;
    // A form without scroll bars takes the client size as its scroll size.
    void OnSize(UINT type, int cx, int cy);
    // The form object of a new view; the first creation also takes drops
    // and the kit's object classes.
    int OnCreate(CREATESTRUCT* cs);
    // The popup of TrackContextMenu closed (wParam TRUE): its object becomes
    // the command target.
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    // Tool tips. ToolHitTest finds the tip of the client point: in design
    // mode a snap point's, then the first object hit from the front that has
    // a tip and is shown, else (the bare form) the form object's; a
    // window-based object at run time shows its own. TRUE when the view shows
    // the tip (GetToolTipText) itself; the shown tip is cancelled when the
    // tool changes.
    virtual BOOL ToolHitTest(CPoint point);
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) override;
    const CString& GetToolTipText() const { return m_strToolTip; }
    // The tip's tool: an object's index, the object count for the bare form,
    // 0x10000 + object index * 256 + snap point index for a snap point,
    // -(index + 2) for a window-based object's own, -1 for none.
    int GetToolTipIndex() const { return m_nToolTipIndex; }
    // TTN_NEEDTEXTA for the view's own window: its tip, cut to 79 characters.
    void OnNeedToolTipText(NMHDR* header, LRESULT* result);
    // At run time the first control takes the focus on activation when none
    // is remembered, and the focused child is remembered; the active state
    // follows (a design view repaints when it changes).
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    // A design view keeps its active state through some of its own states.
    virtual BOOL KeepsActiveState() const { return FALSE; }
    // At run time the remembered focus window, while it exists, takes the focus.
    void OnSetFocus(CWnd* oldWnd);
    HWND GetRememberedFocus() const { return m_hFocusWnd; }
    // The view's window ends: the form is released first.
    LRESULT OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);
    // Copy: enabled when the focused window is an edit with a selection;
    // Paste: when it is an edit and text is on the clipboard.
    void UpdateEditCopyCmd(CCmdUI* cmdUI);
    void UpdateEditPasteCmd(CCmdUI* cmdUI);
    // The run view's Copy and Paste commands (the paste under the pasting flag).
    void OnRunCopyCommand();
    void OnRunPasteCommand();
    // A child control asks for the view's query value (lParam: where it goes).
    LRESULT OnChildQueryValue(WPARAM wParam, LPARAM lParam);
    // --- run-time input (design mode: the default handling) ---
    // Mouse messages fire the object under the point, else the form object;
    // a left press and release on the same object is a click.
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    LRESULT OnRunRButtonDblClk(WPARAM wParam, LPARAM lParam);
    // The hot spot's, the object's or the form object's cursor.
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    // In both modes: a control window takes its object's colours (kit option).
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    // Delete, Cut and Undo go to the focused control.
    void OnRunClearCommand();
    void OnRunCutCommand();
    void OnRunUndoCommand();
    void UpdateEditUndoCmd(CCmdUI* cmdUI);
    // A control asks to move the focus (wParam non-zero: forward).
    LRESULT OnMoveFocusRequest(WPARAM wParam, LPARAM lParam);
    // Enter presses the focused or the default button, Alt with a letter
    // jumps to its control, Tab and Shift+Tab move the focus along the controls.
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Drags over a running form fire its DragEnter, DragOver and DragDrop.
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    // The run-time layout of anchored objects; null until a run makes one.
    CAnchorLayout* GetAnchorLayout() const { return m_pAnchorLayout.get(); }
    BOOL OnEraseBkgnd(CDC* dc);

protected:
    // The form object and frame object as the form objects they are; null
    // when there is none.
    CHyperBaseOb* FormBase() const;
    CHyperBaseOb* FrameBase() const;
    // The form's ScrollBars, ScrollWidth, ScrollHeight, colour (as stored:
    // -1 is the default) and print scale.
    BOOL FormScrollBars() const;
    CSize FormScrollSize() const;
    COLORREF FormBackColor() const;
    void SetFormBackColor(COLORREF colour);
    double FormPrintScale() const;
    // GetMaxZoom for a form whose larger side is `side`.
    int MaxZoomForSide(int side) const;
    void ReloadDefaultFonts();

    DECLARE_MESSAGE_MAP()

    // Shared with the form document that holds it: neither outliving the
    // other leaves the view without its content.
    std::shared_ptr<CFormContent> m_pContent;
    CHyperServer* m_pServer = nullptr;       // shared
    int m_nActiveState = 1;
    int m_nToolTipIndex = -1;
    CString m_strToolTip;
    // Run state.
    BOOL m_bEndRequested = FALSE;
    BOOL m_bStateFlag = FALSE;
    int m_nNextControlId = static_cast<int>(kFirstRunControlId);
    HWND m_hFocusWnd = nullptr;
    BOOL m_bAbort = FALSE;
    BOOL m_bRunPrepared = FALSE;
    BOOL m_bPumpSuspended = FALSE;
    int m_nBusy = 0;
    CHyperOb* m_pExchangingOb = nullptr;
    CHyperBaseOb* m_pPressedObject = nullptr;
    BOOL m_bPumpLock = FALSE;
    BOOL m_bLiveRedraw = TRUE;
    BOOL m_bPumpRedrawOption = FALSE;
    BOOL m_bPumpDrawing = FALSE;
    BOOL m_bDirectPaint = FALSE;
    BOOL m_bUpdating = FALSE;
    BOOL m_bOffscreen = FALSE;
    CMapWordToOb m_controlIdMap{10};
    CMapWordToOb m_acceleratorMap{10};
    CMapWordToPtr m_classMap{10};
    COleDropTarget m_dropTarget;
    BOOL m_bPasting = FALSE;
    CObject* m_pContextMenuOwner = nullptr;
    CObject* m_pCommandTarget = nullptr;
    CMapStringToPtr m_scriptFunctions{10};
    CPtrList m_namedItems;
    CMapStringToPtr m_dispatchTable{10};
    BOOL m_bLoading = FALSE;
    int m_nZoom = 100;
    CDWordArray m_zoomTable;
    LONG m_nTabMarkFirst = -1;
    LONG m_nTabMarkLast = -1;
    HyperHandleColors m_handleColors;
    // The assembled script (owned here: the context, segments, named items).
    LONG m_nSegmentStart = 0;
    LONG m_nLineCount = 0;
    std::vector<std::unique_ptr<CCodeSegment>> m_codeSegments;
    CPtrArray m_memberTable;          // CScriptMember*, owned
    CMapStringToPtr m_namedItemMap{10}; // name -> IScriptObject* (one reference)
    BOOL m_bNamedItemsBound = FALSE;
    CString m_strCompiledText;
    int m_nScriptCalls = 0;
    std::vector<CScriptContext*> m_retiredContexts; // shut down while a call ran
    CHyperViewScriptObject* m_pScriptObject = nullptr; // one reference held
    CScriptContext* m_pScriptContext = nullptr;        // not owned
    std::unique_ptr<CAnchorLayout> m_pAnchorLayout;   // replaced by each run
    CBrush m_controlBrush;                            // the last control colour answered
};

// The view an object is shown in: its site when that is a run or design
// view; null for no object, no site or a site that is no view.
CHyperRunView* RunViewOf(const CHyperBaseOb* object);
