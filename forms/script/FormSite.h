#pragma once
// CFormSite: what a form's objects need of the window that shows them. An
// object reaches it through CHyperVBPSOb::GetSite; the run view implements
// it and the design view, deriving from the run view, answers its
// design-time questions. A form read without a window has no site: objects
// check for one and ask nothing then.
//
// Queries read what the window decides (its state, zoom and mapping, snap
// steps, the selection); the notices tell it what happened to an object
// (OnObjectEvent and the few with arguments of their own); the run part
// gives the objects what a running form lends them (busy flag, control ids,
// accelerators, the event procedures of their bindings).

#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/Types.h"
#include "platform/core/WinDefs.h"
#include "platform/interpreter/Variant.h"

#include <functional>

class CBoundValue;
class IDataExchange;
class CDC;
class CDocument;
class CExtDib;
class CFormContent;
class CHyperBaseOb;
class CHyperCtrl;
class CHyperOb;
class CHyperServer;
class CHyperTrackerBase;
class CHyperUndoState;
class CNativeControl;
class CObArray;
class CObject;
class CPointTracker;
class CString;
class CView;
class CWnd;
class IControlPeer;
class IVarServerView;

// The design view's format defaults that new objects take when set.
struct HyperFormatDefaults {
    BOOL bSet = FALSE;
    COLORREF crBack = static_cast<COLORREF>(-1);
    COLORREF crFore = static_cast<COLORREF>(-1);
    int nPenWidth = 1;
    int nPenStyle = 0;
    int nHatch = 99;
    int nShadow = 0;
    int nTextAlign = 0;
    int nArrowhead = 0;
};

// The colours the design view draws handles with.
struct HyperHandleColors {
    COLORREF crFill = 0x000000;
    COLORREF crFrame = 0x000000;
    COLORREF crSecondFill = 0xFFFFFF;
    COLORREF crSecondFrame = 0x000000;
    COLORREF crHighlight = 0x0000FF;
    COLORREF crHandle = 0x000000;   // the pen of a connector's end boxes
    COLORREF crAttached = 0x0000FF; // the brush of an attached end's box
};

class CFormSite {
public:
    // What Is() answers about the site.
    enum State {
        kWindowed,           // the site has a window (else it only holds the form)
        kWindowShown,        // ... and that window is visible
        kActive,             // the site is the active view
        kDesigning,          // the design view edits the form
        kSelecting,          // objects are selected
        kSelectionHidden,    // selection marks are not drawn
        kHandlesUsable,      // the objects' handles can be used
        kTextEditMode,       // the text tool is chosen
        kTextBeingEdited,    // an object's text is being edited
        kEditingPoints,      // line points can be moved
        kFreeRotating,       // objects rotate freely
        kShowingSnapPoints,  // snap points shown and line ends snapping
        kSnappingToCentres,  // line ends snap to centres too
        kGridUnits,          // the form counts in grid units
        kRecordingChanges,   // each change becomes an undo step
        kLoading,            // the form is being read
        kScrollBars,         // the form has scroll bars
        kDrawingOffscreen,   // the form draws into a buffer
        kPaintingDirectly,   // a running form paints changes at once
        kDeferringPaint,     // direct painting waits for the end of the update
        kShowingGeometry,    // the design view shows the dragged geometry
        kPumpLocked,         // the data pump is locked
        kLiveRedraw,         // the pump redraws the objects it changes
        kStateChanged,       // values changed and not recorded yet
        kPasting,            // objects are being pasted
        kPointToolChosen,    // the design view's current tool draws points (a new line starts as one)
    };
    // What a form's script asks of its window, through RunFormCommand.
    enum Command {
        kPumpData,           // the objects take the variables' values (value: the pump's argument)
        kGUIEvent,           // the objects run their GUI event (value)
        kClearData,          // the objects empty their run-time data
        kRecord,             // the values are recorded (value: ask first)
        kCloseForm,          // the form closes (value: cancelled)
        kOpenDocument,       // the document at `text` opens
        kGotoForm,           // the form at `text` replaces this one (value: close this)
    };
    // What happened to an object, told by OnObjectEvent.
    enum Event {
        kValueChanged,       // a run-time value changed
        kChanged,            // the object pushed a change (script or box)
        kSelected,
        kDeselected,
        kMoved,
        kResized,
        kModified,           // the form document is modified (object: null)
        kUnmodified,         // ... or holds what was saved (object: null)
        kSelectionRefreshed, // the selection marks are drawn again (object: null)
        kSelectionCleared,   // the selection is emptied (object: null)
        kInPlaceEditEnded,   // an in-place edit of a control ends (object: null)
        kUpdateBegun,        // an object's update begins (direct painting waits for it)
        kUpdateEnded,        // ... and ends
        kGroupsResized,      // an object changed its own size: the selected groups' rectangles follow
        kDeleteRequested,    // the object asks to be deleted once the current message is done
        kFormReshaped,       // the form object's size or zoom changed: the design view keeps its
                             // zoom within bounds, clears the selection, keeps the objects inside
    };

    virtual BOOL Is(State state) const = 0;
    virtual void OnObjectEvent(Event event, CHyperBaseOb* object) = 0;

    // --- the window ---
    // The window object the form is shown in (whether its window exists
    // yet or not: Is(kWindowed)) and the form's document; null when none.
    virtual CView* GetSiteWindow() = 0;
    virtual CDocument* GetFormDocument() const = 0;
    // The design frame's rulers mark the client rectangle (null: the form's
    // new size); nothing outside a design frame.
    virtual void MarkRulers(const RECT* rect) = 0;
    // Paints the client rectangle again (null: the whole window); with
    // `update` at once. Nothing without a window.
    virtual void InvalidateClient(const RECT* rect, BOOL update) = 0;
    // A running form paints the client rectangle at once (direct painting).
    virtual void PaintNow(const RECT& rect) = 0;
    // Draws the form's background, or the objects from `first` on (`clip`
    // in client units), on a DC the caller prepared.
    virtual BOOL PaintBackground(CDC* dc, const RECT* rect) = 0;
    virtual void DrawObjectsEx(CDC* dc, RECT clip, int first) = 0;
    // Posts (`post`) or sends a message to the site's window; 0 without one.
    virtual LRESULT SendNotice(UINT message, WPARAM wParam, LPARAM lParam, BOOL post) = 0;
    // Shows the first popup of menu `menuId` at the client point for the
    // object (its commands go to it), owned by the site's window or with
    // `notify` by its frame; what the popup answers, FALSE when the menu
    // cannot load.
    virtual BOOL ShowContextMenu(CHyperOb* object, POINT point, UINT menuId, BOOL notify) = 0;
    // The object is the embedded object active in place in the site.
    virtual BOOL IsActiveInPlace(const CHyperOb* object) const = 0;
    // The peer of a control object's platform window, made for it by the
    // site's window layer (the object owns it; the window is made by the
    // peer's Create): a button (`option`: the designer's flag of
    // CHyperButtonWnd), an edit box filtering by the format word `option`, a
    // slider, a spinner, a list box, a combo box, a tree view. The window
    // offers its messages to the object's ControlWindowProc.
    enum ControlWindow {
        kButtonWindow,
        kEditWindow,
        kSliderWindow,
        kSpinnerWindow,
        kListBoxWindow,
        kComboBoxWindow,
        kTreeWindow,
    };
    virtual IControlPeer* MakeControlWindow(ControlWindow kind, CHyperCtrl* owner, WORD option) = 0;
    // A mouse message of an object's control window, at a client point of
    // the site, fires the object's events as the site's own would.
    virtual void OnControlMouse(CHyperOb* object, UINT message, DWORD keyState, POINT point) = 0;

    // --- zoom and mapping ---
    virtual int GetZoom() const = 0;
    // Form (logical) to client (device) coordinates or back, through `dc`
    // or a client DC the site prepares as its paints; nothing while the form
    // is drawn 1:1.
    virtual void MapPoints(POINT* points, int count, BOOL toClient, CDC* dc) = 0;
    void DocToClient(POINT* point, CDC* dc = nullptr) { MapPoints(point, 1, TRUE, dc); }
    void ClientToDoc(POINT* point, CDC* dc = nullptr) { MapPoints(point, 1, FALSE, dc); }
    void DocToClientRect(RECT* rect, CDC* dc = nullptr) { MapRect(rect, TRUE, dc); }
    void ClientToDocRect(RECT* rect, CDC* dc = nullptr) { MapRect(rect, FALSE, dc); }
    // The scroll position (device units); the origin without scrolling.
    virtual CPoint GetScrollPosition() const = 0;
    // Prepares a DC as the site's paints prepare theirs.
    virtual void PrepareDC(CDC* dc) = 0;
    // The grid steps, or (`snap`) the steps a drag snaps to: the grid's
    // while snapping to it, else 1.
    virtual CSize GetStep(BOOL snap) const = 0;

    // --- the form ---
    // The content the site shows (the form's objects, form object and frame
    // object, and what the view part archives with them).
    virtual CFormContent* GetContent() const = 0;
    virtual CHyperServer* GetServer() const = 0;
    // The name the site shows for an object's type.
    virtual CString* GetObjectTypeName(CString* out, CObject* object) = 0;
    // The run-time layout follows the object's anchoring rules.
    virtual void SetFlexRules(CHyperOb* object, int horizontal, int vertical) = 0;
    // What the variable server asks of the form's window.
    virtual IVarServerView* GetVarServerView() = 0;

    // --- design ---
    // The objects selected together (not owned; null when none) and the current index.
    virtual CObArray* GetMultiSelection() = 0;
    virtual int GetCurrentIndex() const = 0;
    virtual void SetCurrentIndex(int index) = 0;
    // Null when new objects take no defaults.
    virtual const HyperFormatDefaults* GetFormatDefaults() const = 0;
    virtual const HyperHandleColors& GetHandleColors() const = 0;
    // Keeps a dragged rectangle (form coordinates) inside the form; TRUE
    // when it changed it.
    virtual BOOL ConstrainTrackRect(RECT* rect, int flip, BOOL resizing, BOOL freePlacement) = 0;
    // After a drag changed an object's rectangle (form coordinates).
    virtual void OnObjectDragged(POINT start, POINT end, BOOL shift, BOOL ctrl) = 0;
    // A line end was attached to (`attached`) or detached from snap point
    // `snapId` of the object with `code`.
    virtual void OnEndLinked(CHyperOb* line, const char* code, BOOL firstEnd, int snapId, BOOL attached) = 0;
    // The properties box's picture dialog on a new picture's copy; FALSE when
    // cancelled or when the site designs nothing.
    virtual BOOL EditPicture(CExtDib& picture) = 0;
    // The insert-control dialog chooses the class a new hosted control object
    // hosts: FALSE on Cancel or when the site designs nothing, else the class
    // id, type name and description are set.
    virtual BOOL ChooseControlClass(CLSID* clsid, CString* typeName, CString* description) = 0;
    // Records an undo step; the site owns it from then on. Null empties the history.
    virtual void PushUndo(CHyperUndoState* state, BOOL keepRedo) = 0;

    // --- a running form ---
    // The command's answer (FALSE when it failed or was refused).
    virtual BOOL RunFormCommand(Command command, int value = 0, const char* text = nullptr) = 0;
    // Raises or lowers the busy flag; answers the previous value.
    virtual int SetBusy(int busy) = 0;
    // Runs a binding with the arguments (or none): TRUE at once when it has
    // nothing to run; FALSE when the run was ended by the end-run signal.
    virtual BOOL RunEventProcedure(CBoundValue* binding, DISPPARAMS* args) = 0;
    // The proxy of the form's script object ("UserForm"), with a reference
    // for the caller; null when there is none.
    virtual IScriptObject* GetScriptProxy() const = 0;
    // Answers the next control id and advances it (a window-based object
    // is entered in the control-id map); a control's child window's id
    // reaches `object` too.
    virtual UINT AllocControlId(CHyperOb* object) = 0;
    virtual void MapControlId(UINT id, CHyperOb* object) = 0;
    // Forgets a control window of the control container.
    virtual BOOL ForgetControlWindow(HWND window) = 0;
    // The object under an accelerator key (upper-cased); removing takes the
    // key out when `object` holds it (any object when null).
    virtual void RegisterAccelerator(UINT key, CHyperOb* object) = 0;
    virtual void RemoveAccelerator(UINT key, CHyperOb* object = nullptr) = 0;
    virtual CHyperOb* ObjectFromAccelerator(UINT key) const = 0;
    // What a hosted control asks of its form: user mode (-709) and the back
    // colour (-701); FALSE for any other property.
    virtual BOOL OnAmbientProperty(DISPID id, VARIANT* out) = 0;

    // --- hosted controls ---
    // Makes the window that shows a hosted control, a child of the site's
    // window with `style` in `rect` (client coordinates) and control id
    // `id`, and gives it to `holder` as its control window. The window
    // paints `control` and offers its messages to the control's site, then
    // to the control. FALSE when it could not be made (the holder keeps
    // none).
    virtual BOOL MakeNativeControlWindow(CHyperCtrl* holder, CNativeControl& control, DWORD style, const RECT& rect,
                                         UINT id) = 0;
    // The site's window takes the focus.
    virtual void FocusSiteWindow() = 0;

    // --- what the kit asks of the site's window and its frame ---
    // The window's client rectangle, and its rectangle on the screen (ask
    // only when Is(kWindowed)).
    virtual void GetClientArea(RECT* out) = 0;
    virtual void GetWindowArea(RECT* out) = 0;
    // The window shows the cursor (an IDC_ value of platform/core/CursorIds.h,
    // a tracker cursor or a point-editing cursor of the kit).
    virtual void ShowCursor(int cursorId) = 0;
    // The main window's status bar shows an object's frame rectangle.
    virtual void ShowFrameRect(const RECT& frame) = 0;
    // The frame window around the site's window (opaque to the kit: the
    // frame object hands it to the window layer); null when none.
    virtual CWnd* GetFrameWindow() = 0;
    // The frame window is asked to close (once the current message is done).
    virtual void CloseFrameWindow() = 0;
    // The program shows one document at a time (a single-document main window).
    virtual BOOL IsSingleDocument() const = 0;
    // The mouse drags an object's geometry from the client point (x, y) of
    // `wnd` (the site's window), feedback drawn in `clipTo`, as
    // CHyperTrackerBase::Track tells; TRUE when the rectangle changed.
    virtual BOOL TrackGeometry(CHyperTrackerBase& geometry, CWnd* wnd, int x, int y, BOOL allowInvert,
                               CWnd* clipTo) = 0;
    // For WM_SETCURSOR with HTCLIENT: the window shows the cursor of the
    // geometry's handle under the mouse; FALSE, the cursor left alone, on no hit.
    virtual BOOL SetGeometryCursor(const CHyperTrackerBase& geometry, UINT hitTest) = 0;
    // The mouse drags a polyline's point from the client point (x, y), as
    // CPointTracker::Track tells; where the point was dropped.
    virtual POINT TrackPoint(CPointTracker& tracker, int x, int y, CWnd* drawWindow) = 0;

    // --- the form's script ---
    // Calls the procedure `name` of the running form's script with
    // `arguments` (null: none), its result in `result` (null: none): 0 when
    // it ran or the form has no script, 1 when it is not defined or failed
    // (its error was reported). A host member's exception passes through.
    virtual int CallScriptProcedure(const char* name, VARIANT* result, DISPPARAMS* arguments) = 0;

    // --- what window controls ask of the application ---
    // The handle of the site's window; null without one.
    virtual HWND GetSiteHandle() const = 0;
    // Draws at once on the client area of the site's window, on a DC made
    // for it (not prepared); nothing without a window.
    virtual void DrawOnClient(const std::function<void(CDC& dc)>& draw) = 0;
    // Opens the help topic (a context number of the application's help).
    virtual void OpenHelpTopic(DWORD topic) = 0;
    // Opens the document at `path` as the application opens a file; FALSE
    // when none opened.
    virtual BOOL OpenDocumentFile(const char* path) = 0;
    // A saving exchange refuses a value outside [minimum, maximum] as the
    // dialogs' range checks do (`whole`: the integers' prompt), abandoning it.
    virtual void CheckValueRange(IDataExchange* dx, double value, double minimum, double maximum, BOOL whole) = 0;

protected:
    ~CFormSite() = default;

private:
    void MapRect(RECT* rect, BOOL toClient, CDC* dc)
    {
        POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
        MapPoints(corners, 2, toClient, dc);
        *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
};
