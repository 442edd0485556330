#pragma once
// The design view: the view in which a form is drawn and edited. It derives
// from the run view, which owns the objects and runs the form; here the
// user selects, moves, resizes, groups, aligns, rotates and formats objects
// with an undo history of whole-form snapshots, sets the tab order, edits
// properties and runs the form in place. One class; its members are defined
// in files by theme (HyperView*.cpp).

#include "forms/kit/HyperUndoState.h"
#include "forms/objects/PropAngleDbl.h"
#include "forms/views/HyperRunView.h"
#include "forms/views/HyperTextEdit.h"
#include "editor/code/ScriptEditCtrl.h"
#include "platform/draw/GdiObjects.h"
#include "platform/core/CommandIds.h"

#include <functional>

class CScrollBar;
class CConnectOb;
class CGroupInfo;
class CGenericOcx;
class CHyperUndoState;
class CHHScriptViewBase;
class CPropertyBox;
struct WordContext;
class CCmdUI;

class CHyperView : public CHyperRunView {
    DECLARE_DYNCREATE(CHyperView)
public:
    CHyperView();
    ~CHyperView() override;

    // --- core: members, modes, the run view's questions (HyperView.cpp) ---
    // The design zoom steps, in the zoom table's order.
    static constexpr int kDesignZooms[] = {50, 100, 150, 200, 300, 400};
    // The file-name prefix of a form that may only run.
    static constexpr const char* kRunOnlyPrefix = "~VOV";

    // Loading empties the selection and the objects first, gives blank codes
    // a code of their type and makes a "~VOV" file run-only; storing is the
    // run view's.
    void Serialize(CArchive& ar) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    // The primary object while it is selected alone; null otherwise.
    CHyperOb* GetCurrentObject() const;
    // The primary index (-1: nothing selected) and the selection array: empty
    // while one object is selected; else every selected object, the primary
    // one first.
    int GetPrimaryIndex() const { return m_nPrimary; }
    void SetPrimaryIndex(int index) { m_nPrimary = index; }
    CObArray& GetSelection() { return m_selection; }
    const CObArray& GetSelection() const { return m_selection; }
    // The object at `index` of the view's array, or null.
    CHyperOb* GetPrimaryObject() const { return GetObjectAt(m_nPrimary); }

    // Modes and switches.
    void SetDesignMode(BOOL design) { m_bDesignMode = design; }
    virtual void SetRunOnly(BOOL runOnly) { m_bRunOnly = runOnly; }
    BOOL IsUndoRecording() const { return m_bRecordUndo; }
    void SetUndoRecording(BOOL record) { m_bRecordUndo = record; }
    BOOL IsInserting() const { return m_bInserting; }
    void SetInserting(BOOL inserting) { m_bInserting = inserting; }
    int GetTabOrderPosition() const { return m_nTabOrderPos; }
    BOOL IsTabOrderMode() const { return m_nTabOrderPos >= 0; }
    BOOL IsSnapPointsOn() const { return m_bSnapPoints; }
    BOOL IsFreeRotateOn() const { return m_bFreeRotate; }
    BOOL IsEditPointsOn() const { return m_bEditPoints; }
    // Handles may resize, objects may move, text may be typed in place.
    BOOL CanResizeCurrent() const;
    BOOL CanMoveObjects() const { return m_bAllowMove; }
    BOOL CanEditTextInPlace() const { return m_bAllowTextEdit; }
    void SetAllowResize(BOOL allow) { m_bAllowResize = allow; }
    void SetAllowMove(BOOL allow) { m_bAllowMove = allow; }
    void SetAllowTextEdit(BOOL allow) { m_bAllowTextEdit = allow; }
    // The property box or the Objects dialog is open.
    BOOL IsPropertyUIOpen() const { return m_bPropBoxShown || m_bObjectsDlgOpen; }
    // A run-time error to show in the script editor back in design mode.
    void SetPendingError(int line, const CString& objectCode, int eventId, const CString& text);
    int GetPendingErrorLine() const { return m_nErrorLine; }
    CPoint GetPasteOffset() const { return m_ptPasteOffset; }
    int GetNextGroupNumber() const { return m_nNextGroup; }
    void SetNextGroupNumber(int number) { m_nNextGroup = number; }
    // The highest group number of the objects (-1 with none).
    int FindHighestGroupNumber() const;
    // The format defaults new objects take while they apply.
    HyperFormatDefaults& FormatDefaults() { return m_format; }
    void ResetFormatDefaults();
    // The grid steps while the grid is shown (snapping is on), else 1.
    virtual int GetGridStepX() const;
    virtual int GetGridStepY() const;
    virtual BOOL IsGridShown() const { return (GetGridFlags() & kGridShown) != 0; }
    virtual BOOL IsSnapOn() const { return (GetGridFlags() & kGridSnap) != 0; }
    // The form's current layer is shown and not locked.
    virtual BOOL IsCurrentLayerEditable() const;

    // The run view's questions, answered for the design view.
    BOOL IsDesignMode() const override { return m_bDesignMode; }
    BOOL IsRunOnly() const override { return m_bRunOnly; }
    BOOL IsRunOnlyView() const override { return FALSE; }
    BOOL IsActiveView() const override;
    CFrameWnd* GetHyperFrame() const override;
    CString* GetObjectTypeName(CString* out, CObject* object) override;
    CString* GetClassDisplayName(CString* out, const CRuntimeClass* cls) override;
    BOOL IsSelectionSuppressed() const override { return m_bInserting; }
    BOOL IsCenterSnapOn() const override;
    BOOL UsesGridUnits() const override { return IsCenterSnapOn(); }
    BOOL IsSnapPointsMode() const override { return m_bSnapPoints; }
    BOOL IsFreeRotateMode() const override { return m_bFreeRotate; }
    BOOL IsEditPointsMode() const override { return m_bEditPoints; }
    BOOL IsTextEditMode() const override { return m_bDesignMode && m_bAllowTextEdit; }
    BOOL CanUseHandles() const override { return m_bDesignMode && CanResizeCurrent(); }
    int GetSnapStepX() const override;
    int GetSnapStepY() const override;
    BOOL CanInsertObjects() const override { return m_bDesignMode && IsCurrentLayerEditable(); }
    BOOL IsRecordingChanges() const override { return m_bDesignMode && m_bRecordUndo; }
    const HyperFormatDefaults* GetFormatDefaults() const override { return m_format.bSet ? &m_format : nullptr; }
    // The script's design-time side: without run only the directives are
    // collected; an error shows dialog 28248 (HyperViewRunScript.cpp).
    BOOL CompileScript(BOOL run) override;
    void ShowScriptErrorDialog(BOOL noMessage, LONG line, LONG bodyLine, const CString& objectCode, UINT eventId,
                               const CString& text) override;
    // Keeps the rest of every line of DECLARE.BAS and the general
    // declarations (`text`, else the form's) that begins with "'$$".
    virtual void CollectScriptDirectives(const char* text);
    const CStringArray& GetScriptDirectives() const { return m_scriptDirectives; }
    void AbortRun(BOOL abort) override;
    void EndRun() override;
    void ResetForm(BOOL design) override;
    void ReleaseForm() override;
    // Marks the document modified, but only one that has a file path.
    void SetDocModified(BOOL modified) override;
    BOOL Record(BOOL ask) override;
    BOOL IsTextBeingEdited() const override { return m_textEditor.IsEditing(); }
    CHyperTextEdit& GetTextEditor() { return m_textEditor; }

    // --- selection (HyperViewSelection.cpp) ---
    // With `keepPrimary` the primary object stays selected alone (no
    // announcement then); otherwise nothing stays selected.
    void ClearSelection(BOOL keepPrimary) override;
    BOOL HasSelection() const override { return m_selection.GetSize() > 0; }
    CObArray* GetMultiSelection() override { return &m_selection; }
    int GetCurrentIndex() const override { return m_nPrimary; }
    void SetCurrentIndex(int index) override { m_nPrimary = index; }
    // Announces a selection change: the properties box follows at once, or
    // once at the end of a bracketed change. Answers whether changes are
    // being deferred.
    virtual BOOL OnSelectionChanged(BOOL force);
    // Brackets several changes: the box is refreshed once at the end, and
    // not at all when primary index and count end as they began (unless
    // `force`).
    void BeginSelectionChange(BOOL force) override;
    void EndSelectionChange() override;
    // Whether the last bracketed change ended with a refresh.
    BOOL DidLastSelectionChange() const { return m_bLastBracketChanged; }
    // Marks the primary object and the selection again after a restore.
    void RestoreSelection() override;
    // Collapses a one-entry array and announces the change; repaints with `redraw`.
    void RefreshSelection(BOOL redraw) override;
    // The index in the object array of the first object (from the front, or
    // from the back) that is one of the selection entries from `fromEntry` on.
    virtual int FindSelectedObject(int fromEntry, BOOL fromBack);
    // Shift-click and Ctrl-click at (x, y) (form coordinates); `entry` is
    // the clicked selection entry, or the array's size or more when none.
    virtual BOOL ToggleObjectSelection(int x, int y, int entry);
    virtual BOOL PromoteToPrimary(int x, int y, int entry);
    // Selects every unlocked object wholly inside the band `band` (form
    // coordinates, normalised) in array order.
    BOOL SelectObjectsInBand(const RECT& band);
    // Tab: the next unselected, unlocked object towards the front
    // (`forward` FALSE) or the back becomes the primary one.
    BOOL SelectNextObject(BOOL forward);
    // Selects the object at `index` alone as the primary one.
    void SelectObjectAt(int index);
    // Group number -> members (a CObArray each, the triggering member
    // first; the caller deletes them).
    virtual void CollectGroups(CObArray* objects, CMapWordToOb* out, BOOL onlyChanged);
    virtual CObject* PromoteGroupLeader();
    // Members of a group follow their first member's selection state.
    virtual int SyncGroupSelection();
    virtual BOOL UpdateGroupRects();
    BOOL SelectionHasGroup() const;
    static int CommonGroupId(CObArray* objects);
    // Union of the object's rectangle (null: every selected object), widened
    // to the grid with `snapToCentre` while snapping to centres.
    RECT* GetSelectionBounds(RECT* out, CHyperOb* object, BOOL snapToCentre);
    // Removes what the mend of deletions asks: an object no longer in the
    // array leaves the selection; the primary index follows the array.
    void ForgetObject(CHyperOb* object, int oldIndex);
    // Drops selection entries that are no longer objects of the view.
    void PruneSelection();
    void OnObjectDeselected(CHyperOb* object) override { (void)object; }

    // --- undo and redo (HyperViewUndo.cpp) ---
    // The action kinds of undo steps: forms/kit/HyperUndoState.h.
    // The kinds that may merge and those that drop the memory of the last
    // ungrouped set.
    static BOOL IsMergingKind(int kind);
    static BOOL IsStructuralKind(int kind);
    virtual BOOL CanMergeUndo(CHyperUndoState* state, CHyperUndoState* current);
    // Records an undo step (the view owns it from then on); null empties the
    // history. Without `keepRedo` the redo side is emptied.
    void PushUndo(CHyperUndoState* state, BOOL keepRedo) override;
    virtual void PushRedo(CHyperUndoState* state);
    // Puts the form back as the step holds it, deletes the step, then shows
    // a pending script error.
    void RestoreUndoState(CHyperUndoState* state, int flags) override;
    // The top undo (or redo) step, or null: the layout bar's tips read it.
    CHyperUndoState* GetUndoState(BOOL redo) const { return redo ? m_pRedoTop : m_pUndoTop; }
    // How many steps an Undo (Redo) can take back.
    int GetUndoCount() const;
    int GetRedoCount() const;
    // The oldest recorded step (the top one when the history is empty).
    CHyperUndoState* GetOldestUndoState() const;
    // Empties both sides.
    void ClearUndoHistory();
    // Detaches the oldest step (for discarding every change); the caller owns it.
    CHyperUndoState* TakeOldestUndoState();
    // The Undo and Redo commands.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* cmdUI);
    void OnUpdateEditRedo(CCmdUI* cmdUI);
    // Forgets the last ungrouped members and deletes their record copy.
    void ForgetLastUngrouped();

    // --- adding, naming and deleting objects (HyperViewObjects.cpp) ---
    // Default width and height of a click placement (the object's own) and
    // the tolerance for closing a point sequence.
    static constexpr int kCloseTolerance = 4;
    // A new object of the class registered for a palette command; null when none.
    virtual CHyperOb* CreateObjectForCommand(UINT command);
    // Creates, places, names and selects a palette object at (x, y) (form
    // coordinates; client coordinates with `atPoint`).
    virtual void InsertObjectAt(int x, int y, UINT command, BOOL pointTool, BOOL atPoint);
    // Puts an object into the form; FALSE when it was refused (and deleted).
    virtual BOOL AddObject(CHyperOb* object, BOOL recordUndo, BOOL keepPosition);
    // Deletes one object when it and its group allow it; the selection and
    // the primary index follow.
    virtual BOOL DeleteObjectAt(int index);
    // Where the z-order puts a new object: window-based objects in front,
    // tab containers at the back, the others between.
    int GetInsertionIndex(CHyperOb* object) const;
    // Gives the object its code: type name and the class's next number.
    void MakeCodeFor(CHyperOb* object);
    // The next number to try for codes of `cls` (1 when none was made yet).
    int GetNextCodeNumber(const CRuntimeClass* cls) const;
    virtual BOOL IsPointTool(UINT command) { (void)command; return FALSE; }
    virtual CHyperOb* NewPolylineObject(CObArray* points) { (void)points; return nullptr; }
    BOOL FinishPointTool(UINT command);
    BOOL CombineIntoPolyline();
    int GetPointCount() const { return m_nPointCount; }
    BOOL ReportDuplicateCodes(const char* codes, CObArray* objects) override;
    void RenumberGroups(CMapWordToPtr* newToOld);
    virtual void NameGroup(CGroupInfo* record);
    // The message an object posts to remove itself (lParam: the object).
    static constexpr UINT kMsgDeleteObject = 0x8216;
    // Message 0x8216: an object removes itself (lParam); ignored when it is
    // no longer in the array.
    LRESULT OnDeleteObject(WPARAM wParam, LPARAM lParam);
    // The rubber band that selects, from `start` (form coordinates).
    virtual void SelectInRect(POINT start);
    // The steps of InsertObjectAt once the object's rectangle is drawn (or
    // the click is known): default size, point-tool rules, set-up, adding.
    void PlaceNewObject(CHyperOb* object, int x, int y, BOOL point, BOOL atPoint, BOOL dragged, BOOL& placed,
                        const CRect& defaults, CSize minimum);
    // A press at (x, y) (form coordinates) with a connector: a new one is
    // added to the form and its end dragged from there; one in the form has
    // the end under the press dragged. TRUE when the press was the
    // connector's (then a new one is in the form or dropped).
    BOOL ConnectAt(CHyperOb* object, int x, int y);
    // Drags the connector's end whose box holds (x, y) (with snap points
    // shown and point editing off), one undo step; TRUE on an end box.
    BOOL DragConnectorEnd(CConnectOb* connector, int x, int y);

    // --- drawing and printing (HyperViewDraw.cpp) ---
    // The guide lines' colour.
    static constexpr COLORREF kGuideColor = 0x00FF0000;
    void DrawForm(CDC* dc, RECT clip) override;
    // The objects back to front, then (on the screen) the selection marks of
    // every painted object on top and the snap marker.
    virtual void DrawDesignObjects(CDC* dc, RECT clip);
    // Grid dots, guide lines and the form's edges.
    virtual void DrawGrid(CDC* dc);
    // The tab-position box of one object in tab-order mode.
    virtual void DrawTabOrderMark(CDC* dc, CHyperOb* object, int number, BOOL current);
    // The tab-order overlay: a box on each window-based object of the leading run.
    void DrawTabOrderMarks(CDC* dc);
    // The snap-point marker: a small inverted cross at the snap point (form coordinates).
    void DrawSnapMarker(CDC* dc);
    void SetSnapMarker(CPoint point, BOOL shown);
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // While set, objects show their selection marks (cleared while the
    // objects paint, so that marks are drawn on top of every object).
    BOOL ShowsGeometry() const override { return m_bShowMarks; }
    // The tab number of the current object in tab-order mode (-1 when none).
    int GetTabCurrentNumber() const;

    // --- mouse and keyboard input (HyperViewInput.cpp) ---
    // The palette's select tool and the tools whose objects snap their ends.
    static constexpr UINT kSelectTool = kCmdToolSelect;
    static constexpr UINT kLineTool = kCmdToolLine;
    static constexpr UINT kConnectorTool = 60481;
    // The cursor over the body of a selected object of a multiple selection.
    static constexpr int kGroupMoveCursor = 30987;
    // The frame's current palette command (the select tool without a frame).
    UINT GetPaletteCommand() const;
    // The frame makes the select tool current.
    void ChooseSelectTool();
    // The first call of every button handler, and of WM_CHAR: nothing here.
    virtual void OnMouseHook(int x, int y, BOOL dbl, BOOL right, BOOL shift, BOOL ctrl)
    {
        (void)x, (void)y, (void)dbl, (void)right, (void)shift, (void)ctrl;
    }
    virtual void OnCharHook(UINT ch, BOOL shift, BOOL ctrl) { (void)ch, (void)shift, (void)ctrl; }
    // The snap-point marker follows the mouse (form coordinates) over the
    // snap points that still take an end; ToggleSnapMarker draws or erases
    // it (the same inversion).
    void TrackSnapPoint(int x, int y);
    void ToggleSnapMarker();
    BOOL IsSnapMarkerShown() const { return m_bSnapMarkerShown; }
    CPoint GetSnapMarkerPoint() const { return m_ptSnapMarker; }
    // Every selected object is of one group that passes typing to its members.
    BOOL GroupPassesTyping();

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    LRESULT OnRButtonDblClkMessage(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, CPoint point);
    // --- Controls active in place (ActiveX objects) ---
    // The ActiveX object whose control is active in place; null when none,
    // or when the kit does not activate controls in design.
    CGenericOcx* GetUIActiveObject();
    // Ends the in-place activation of the active control, if any.
    void DeactivateUIActive();
    void EndControlInPlaceEdit() override;
    // A press in form coordinates: a quick second click (released within
    // 250 ms) on the selected ActiveX object pressed through its window
    // activates it in place; with a control active, a press inside it is
    // its own and one outside ends the activation. TRUE when the press is
    // taken (the view does nothing more with it).
    BOOL ActivatePressedControl(UINT flags, int x, int y);
    // Tells every live control that the form's ambient properties changed.
    void NotifyAmbientChange();
    // In design the keys meant for a form control's window go to the view
    // instead, so the control never reacts; outside design the run view's.
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The first window-based object whose control window is `window` or
    // one of its parents; null when none.
    CHyperOb* FindObjectOfWindow(HWND window);
    // The properties box follows the activation when the frame shows other views too.
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnKillFocus(CWnd* newWnd);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);

protected:
    // A left press with the select tool (form coordinates), after the
    // checks common to every tool.
    void PressWithSelectTool(UINT flags, CPoint at);
    // In edit points mode, the current object takes a press (client point
    // *point, form point (x, y)) on its contour points: moved, inserted or
    // deleted. FALSE when it declines or the mode is off.
    BOOL DragContourPoint(CPoint* point, int x, int y);
    // At the end of a scroll the position goes back onto the grid; then the
    // view scrolls and the ruler follows.
    void ScrollOnGrid(BOOL horizontal, UINT code, UINT pos);

public:
    // The in-place text editor paints in the edited object's colours: its
    // fore colour for the text, its back colour (the form's for -1) for the
    // field, through a brush the view keeps.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    // --- tracking, moving, resizing and rotating (HyperViewTrack.cpp) ---
    // A plain object spanning the selection bounds (the anchor's common
    // properties and selection state, no group record), attached to the
    // view, with which a whole selection shows and tracks its handles; the
    // caller deletes it.
    CHyperOb* CloneForTracking(CHyperOb* object, BOOL snapToCentre);
    // A press on the primary object (form coordinates): move, resize or,
    // with Ctrl, copy it. `outIndex` takes the primary index when a drag
    // starts. FALSE when the press missed it (the selection is cleared).
    virtual BOOL TrackObject(int* outIndex, POINT point);
    // Selects the frontmost pickable object under the point and tracks it;
    // with `from` >= 0 it is only selected.
    virtual BOOL SelectAndTrackAt(int from, POINT point);
    // A press inside a multiple selection: Shift and Ctrl rules, then a
    // move, a group resize or (Ctrl) a copy of the whole selection.
    virtual BOOL DragSelection(POINT point);
    // Moves every selected object (but the primary one with `skipPrimary`)
    // as one block kept inside the form: one "Move/Resize" step.
    virtual void MoveSelection(int dx, int dy, BOOL skipPrimary);
    // Maps the objects proportionally from `from` to `to`; in group mode
    // the group rectangle keeps what the caller set and every object redraws.
    virtual void ScaleObjects(CObArray* objects, const RECT* from, const RECT* to, BOOL groupMode);
    // Keeps a rectangle (form coordinates) inside the form, its edges put on
    // the grid when snapping unless `freePlacement`; TRUE when it changed.
    BOOL ConstrainTrackRect(RECT* rect, int flip, BOOL resizing, BOOL freePlacement) override;
    // Design-time keys: tab order, Tab traversal, arrows (Ctrl: grid steps,
    // Shift: resize). TRUE when the key was taken.
    virtual BOOL OnDesignKeyDown(UINT key, UINT repeat);
    virtual BOOL OnDesignKeyUp(UINT key, UINT repeat);
    // Sets (`delta` 0) or adds a rotation angle on the selected objects.
    void RotateSelection(double angle, double delta);
    // A press on the current object in free-rotate mode rotates it (TRUE);
    // outside it a press on a handle of a rotated object becomes a press on
    // its centre (`point` changes; FALSE).
    BOOL TrackRotation(POINT* point, int x, int y);
    // The object belongs to a group whose record is locked.
    BOOL IsInLockedGroup(CHyperOb* object) const;
    // Whether a group's outline may be resized by its handles.
    static BOOL GroupCanResize(CGroupInfo* record);

protected:
    // MoveSelection recording a step of `kind` (arrow keys merge theirs).
    void MoveSelectionAs(int dx, int dy, BOOL skipPrimary, int kind);
    // Copies the selection and pastes it at the offset (dx, dy).
    void DuplicateSelection(int dx, int dy);
    // The point-editing cursor of the current object under the mouse.
    void RefreshPointCursor();

public:

    // --- tab-order mode (HyperViewTabOrder.cpp) ---
    // The cursor of tab-order mode.
    static constexpr int kTabOrderCursor = 27911;
    // The one entry of tab-order mode: starts it (on the current,
    // window-backed object with the select tool), moves the number (Tab,
    // Shift+Tab), ends it (Esc) or commits the new place (any other key).
    // FALSE when the key was not taken.
    BOOL StepTabOrder(BOOL shift, UINT key);
    // Redraws the numbered marks, or clears them when the mode is off.
    void RedrawTabOrder();
    // The tab number (from 0) that the object at `index` shows, the move in
    // progress counted.
    int GetTabNumberShown(int index) const;
    int GetLastTabPosition() const { return m_nLastTabPos; }

protected:
    void EndTabOrderMode();

public:

    // --- edit commands (HyperViewEdit.cpp) ---
    // Group numbers of pasted objects are raised by this until they are
    // renumbered, so that they never meet the form's own.
    static constexpr int kPastedGroupOffset = 10000;
    // Delete, Copy and Cut act on the in-place editor's selection while it
    // is open, else Copy and Cut copy the primary object or the selection;
    // in design mode the kit's Delete (and so Cut) removes no object.
    BOOL CanEditSelection() const;
    void OnUpdateEditSelection(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    void OnUpdateEditSelectAll(CCmdUI* cmdUI);
    void OnEditClear();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditSelectAll();
protected:
    // Deletes the selected objects (the primary one alone when the array is
    // empty) as one "Delete" step; what cannot be deleted stays and nothing
    // remains selected. TRUE when any was deleted. The kit's own Delete
    // command deletes nothing in design mode: derived views that let the
    // user delete objects call this from their Delete and Cut commands.
    virtual BOOL DeleteSelection();

public:
    // In design mode: copies of the selected objects, back-most first, into
    // the kit's object clipboard, and their picture on the clipboard; Paste
    // inserts copies of what it holds. At run time: the focused control's.
    void RunCopy() override;
    void RunPaste() override;
    // Inserts `count` objects (the view owns them from here on) as the new
    // selection: at `dropPoint` (client coordinates) when given, else moved
    // by the paste offset or, when they lie outside the form, centred in
    // the view; one "Insert" step; pasted groups take fresh numbers.
    virtual void PasteObjects(CObject** objects, int count, POINT* dropPoint);
    // Message 0x8217: its value goes to OnObjectMessage, which does nothing here.
    static constexpr UINT kMsgObjectNotify = 0x8217;
    LRESULT OnObjectNotify(WPARAM wParam, LPARAM lParam);
    virtual void OnObjectMessage(LPARAM value) { (void)value; }
    // The properties box may open: in design mode (derived views add their
    // own conditions).
    virtual BOOL CanShowProperties() const;
    // "&Properties..." (60416): closes an open box, else opens it; nothing
    // in tab-order mode. Checked while the box is shown.
    void OnProperties();
    void OnUpdateProperties(CCmdUI* cmdUI);

    // --- arrange: grid, tab order, alignment, spacing, z-order, zoom (HyperViewArrange.cpp) ---
    // Alignment kinds: an edge, the middles (4: on one horizontal line, 5:
    // on one vertical line) or a size of the primary object; any other kind
    // moves by a given offset.
    static constexpr int kAlignBottom = 0;
    static constexpr int kAlignLeft = 1;
    static constexpr int kAlignRight = 2;
    static constexpr int kAlignTop = 3;
    static constexpr int kAlignMiddles = 4;
    static constexpr int kAlignCentres = 5;
    static constexpr int kSameSize = 6;
    static constexpr int kSameHeight = 7;
    static constexpr int kSameWidth = 8;
    static constexpr int kAlignByOffset = -1;
    // Message 0x8100 to the view: zoom to lParam per cent.
    static constexpr UINT kMsgSetZoom = 0x8100;
    // One object's new rectangle against `reference`: TRUE for the size
    // kinds; the offset kinds give their offset (zero for sizes); the
    // given-offset kind moves `in` too.
    BOOL ComputeAlignment(int kind, const RECT* reference, RECT* in, RECT* out, POINT* offsetOut, const POINT* given);
    // Aligns the selection (each group as one block) on the primary object
    // or its group as one "Aligning" step; with `given` every selected
    // object moves by it, the primary one included.
    void AlignSelection(int kind, const POINT* given);
    // Centres the selection in the form (4 horizontally, 5 vertically).
    void CenterInForm(int kind);
    // The selection to the front or back of its bands (60439, 60440), or
    // one step (60601, 60602): one "Z-Order" step.
    void BringToFrontOrBack(UINT command);
    void MoveZOrderStep(UINT command);
    void ReorderSelection(const std::function<void(CObArray& listed)>& reorder);
    // Equal gaps between the selected objects, across or down, as one
    // "Spacing" step; nothing when one of them is grouped.
    BOOL SpaceSelection(BOOL across);
    // The zoom within the table's limits: a form without scroll bars gets
    // them (a "Property" step) to zoom; the view's centre stays, or the view
    // scrolls to `scrollTo` (form coordinates at the new zoom).
    void SetZoom(int percent, int flags) override;
    void SetZoomAt(int percent, const POINT* scrollTo);
    // Zooms so that `rect` (form coordinates) fills the window, or by `factor`.
    virtual void ZoomToRect(RECT rect, const double* factor);
    // After the grid dialog's OK: scroll sizes, objects inside the form,
    // repaint, modified.
    void ApplyGridSettings();
    void MarkDocumentModified();
    // The commands and their update handlers.
    void OnUpdateDesignMode(CCmdUI* cmdUI);
    void OnGridToggle();
    void OnUpdateGridToggle(CCmdUI* cmdUI);
    void OnGridSettings();
    void OnSetTabOrder();
    void OnUpdateSetTabOrder(CCmdUI* cmdUI);
    void OnObjectSheet();
    void OnUpdateObjectSheet(CCmdUI* cmdUI);
    void OnAlign(UINT command);
    void OnUpdateAlign(CCmdUI* cmdUI);
    void OnCentreInForm(UINT command);
    void OnUpdatePrimaryCommand(CCmdUI* cmdUI);
    void OnSpace(UINT command);
    void OnUpdateSpace(CCmdUI* cmdUI);
    void OnZOrder(UINT command);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomNormal();
    void OnUpdateZoomIn(CCmdUI* cmdUI);
    void OnUpdateZoomOut(CCmdUI* cmdUI);
    void OnUpdateZoomNormal(CCmdUI* cmdUI);
    LRESULT OnSetZoomMessage(WPARAM wParam, LPARAM lParam);
    void OnSnapPoints();
    void OnUpdateSnapPoints(CCmdUI* cmdUI);
    // Appends the objects of `selection` to `out` in the order of `objects`,
    // from the back to the front.
    static void CollectInZOrder(CObArray* objects, CObArray* selection, CObArray* out);

    // --- groups, layers, rotation, contour points, routing (HyperViewGroups.cpp) ---
    // Messages: make layer lParam current; rotate (kMsgRotateBy of
    // forms/objects/PropAngleDbl.h) by (wParam non-zero) or to (0) the
    // 32-bit float angle whose bits lParam holds.
    static constexpr UINT kMsgSetCurrentLayer = 0x8211;
    // Disables the command when a selected object leads a symbol group;
    // TRUE when it did.
    virtual BOOL DisableForSymbolGroups(CCmdUI* cmdUI);
    // A primary object, no grouped object selected, and every selected one rotates.
    BOOL CanRotateSelection();
    void OnGroup();
    void OnUngroup();
    void OnRegroup();
    void OnUpdateGroup(CCmdUI* cmdUI);
    void OnUpdateUngroup(CCmdUI* cmdUI);
    void OnUpdateRegroup(CCmdUI* cmdUI);
    void OnLayers();
    LRESULT OnSetCurrentLayer(WPARAM wParam, LPARAM lParam);
    void OnFreeRotate();
    void OnUpdateFreeRotate(CCmdUI* cmdUI);
    void OnRotateRight();
    void OnUpdateRotateRight(CCmdUI* cmdUI);
    void OnUnrotate();
    LRESULT OnRotateBy(WPARAM wParam, LPARAM lParam);
    void OnEditPoints();
    void OnUpdateEditPoints(CCmdUI* cmdUI);
    void OnOpenClose();
    void OnUpdateOpenClose(CCmdUI* cmdUI);
    void OnRoute();

    // --- the properties box (HyperViewProps.cpp) ---
    // Makes the box object for template 27930, three pages from 27027 on;
    // ShowPropertyBox makes its window.
    virtual CPropertyBox* CreatePropertyBox(CWnd* parent);
    BOOL EditPicture(CExtDib& picture) override;
    // The palette's point tools, then the run view's answers.
    BOOL Is(State state) const override;
    // The selected groups follow an object that changed its own size.
    void OnObjectEvent(Event event, CHyperBaseOb* object) override;
    // Shows the box, making it (modeless, at its last place) when needed.
    void ShowPropertyBox();
    // Refills the box for the selection; an unpinned box that shows
    // something closes instead.
    void UpdatePropertyBox(BOOL drill) override;
    // One-by-one mode: the properties of one entry of the selection (an
    // entry out of range: the first).
    virtual void FillPropertyBox(int entry);
    // Fills `lists` with one list per selected object reduced to the
    // properties they share (codes read-only, no events); answers one
    // same-value flag per shared property (new[], the caller's).
    virtual int* CollectCommonProperties(class CPropObArraySet* lists);
    BOOL IsPropertyBoxPinned() const override;
    void SetPropertyBoxPinned(BOOL pinned) override;
    CPropertyBox* GetPropertyBox() const { return m_pPropertyBox; }
    // Destroys and deletes the box (its close message, and the view's end).
    void DestroyPropertyBox();
    LRESULT OnClosePropertyBox(WPARAM, LPARAM);
    LRESULT OnPropertyBoxChoice(WPARAM, LPARAM);
    LRESULT OnBeforePropertyApply(WPARAM, LPARAM);
    // A descriptor of the form's font, else, while the format defaults
    // apply, of one of the defaults new objects take (PenWidth 1 to 10),
    // else of the form's back colour; null for any other id.
    virtual CPropOb* CreateFormatProperty(UINT propId);

    // --- clipboard and drag of the form views (HyperOleView.cpp / HyperViewClipboard.cpp) ---
    // A picture of `objects` as they look at run time, at 100 % and without
    // design marks, offered as CF_DIB on `source`, or (no source) on a new
    // data source put on the clipboard. Nothing for an empty list.
    virtual void RenderSelection(COleDataSource* source, CObArray* objects);
    // The picture of `objects` within `bounds` (form coordinates) scaled to
    // `size`; FALSE when it could not be made (the user is told).
    virtual BOOL CreateSelectionPicture(COleDataSource* source, CObArray* objects, SIZE size, RECT bounds);
    // Draws `objects` back to front into `dc` with `bounds` at its origin.
    virtual void DrawSelectionPicture(CDC* dc, CObArray* objects, SIZE size, RECT bounds);
    // Pastes and drops are taken while the form's current layer is shown and unlocked.
    BOOL CanAcceptPaste() const override { return IsCurrentLayerEditable(); }

    // --- frames, modes and files (HyperViewFrame.cpp) ---
    // The properties box window shown or hidden without activation, moving
    // or sizing (the frame's panes and design bars follow the frame); nothing
    // without a box.
    void ShowPropertyBoxWindow(BOOL show);

    // --- mnemonic check and resource export (HyperViewResource.cpp) ---
    // "Check M&nemonics" (60437): the accelerator characters that more than
    // one window-based object uses; on Yes those objects are selected.
    void OnCheckMnemonics();
    void OnUpdateCheckMnemonics(CCmdUI* cmdUI);
    // "Save As Res..." (60438): the form as a user-defined resource script.
    void OnSaveAsResource();
    void OnUpdateSaveAsResource(CCmdUI* cmdUI);
    // The characters (lower-case letters for A-Z, 1-255) that more than one
    // accelerator of the window-based objects uses, in increasing order.
    CString FindDuplicateMnemonics();
    // --- script editing (HyperViewScript.cpp) ---
    // The form's procedures, its declarations and DECLARE.BAS into the script
    // pane (read-only unless in design mode; an undo step in design mode).
    virtual void LoadScriptIntoEditor(CHHScriptViewBase* view);
    // The pane's texts back: in design mode the bodies and DECLARE.BAS (only
    // when its text changed); the breakpoint marks in every mode. FALSE when
    // DECLARE.BAS could not be written (the user was told; the old file stays).
    virtual BOOL StoreScriptFromEditor(CHHScriptViewBase* view);
    // The binding editor as asked (template, script flag), `line` selected.
    virtual int RunMiniEditor(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                              CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, int line);
    // The editors' member list of `name` ("Obj", "Obj.X"; empty: by kind)
    // and the tip of a word, from the member table.
    void ShowMemberList(const CString& name, CMemberItemArray& items, int kind);
    CString* GetMemberTip(CString* out, const WordContext& context);
    // Replaces DECLARE.BAS when `text` differs from it.
    BOOL WriteDeclarationsFile(const CString& text);
    // The member-table entry a name asks for (".X" rule); null when none.
    const CScriptMember* FindScriptMember(const CString& name, BOOL* xRequest) const;
    // Runs the binding editor (template and script flag as the caller
    // chose; 0: the script editor) with `line` selected, the member table
    // built for it; with Ctrl held the equation editor. IDOK when the binding
    // was changed. (HyperViewScript.cpp)
    int EditBinding(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                    CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, int line) override;

protected:
    DECLARE_MESSAGE_MAP()

    // Data members, by theme, each theme adding its own.
    BOOL m_bDesignMode = TRUE;
    BOOL m_bRunOnly = FALSE;
    int m_nTabOrderPos = -1;          // -1: tab-order mode off
    int m_nLastTabPos = 0;            // the last window-based object of the leading run
    CStringArray m_scriptDirectives;
    int m_nErrorLine = -99;           // a run-time error to show once back in design mode
    CString m_strErrorObject;
    int m_nErrorEventId = 0;
    CString m_strErrorText;
    BOOL m_bRecordUndo = TRUE;
    CPoint m_ptPasteOffset{0, 0};     // the kit's setting when the view was made
    WINDOWPLACEMENT m_previewPlacement{}; // the frame's, during print preview
    BOOL m_bAllowResize = TRUE;
    BOOL m_bAllowMove = TRUE;
    BOOL m_bAllowTextEdit = TRUE;
    int m_nPrimary = -1;              // index of the primary object in m_objects
    CObArray m_selection;             // not owned; empty while one object is selected
    BOOL m_bPropBoxShown = FALSE;
    CPropertyBox* m_pPropertyBox = nullptr; // owned, made by the props theme
    BOOL m_bObjectsDlgOpen = FALSE;
    BOOL m_bInserting = FALSE;
    BOOL m_bDeferSelection = FALSE;
    int m_nDeferredChanges = 0;
    DWORD m_dwSelectionSnapshot = 0xFFFF0000; // primary index (high word) and count (low word)
    CHyperUndoState* m_pUndoTop = nullptr;    // owned
    CObArray m_undoHistory;                   // owned, oldest first
    CHyperUndoState* m_pRedoTop = nullptr;    // owned
    CObArray m_redoHistory;                   // owned
    CStringList m_directives{10};
    CMapPtrToPtr m_codeNumbers{10};   // object class -> next number to try for codes
    int m_nNextGroup = 0;
    BOOL m_bSyncingGroups = FALSE;
    CObArray m_lastUngrouped;         // not owned
    CGroupInfo* m_pLastUngroupedInfo = nullptr; // owned copy
    BOOL m_bSnapPoints = FALSE;
    BOOL m_bFreeRotate = FALSE;
    BOOL m_bEditPoints = FALSE;
    int m_nPointCount = 0;
    CPoint m_ptLastPoint{0, 0};
    HyperFormatDefaults m_format;
    BOOL m_bSnapMarkerShown = FALSE;
    CPoint m_ptSnapMarker{-1, -1};
    CHyperTextEdit m_textEditor;       // the in-place text editor
    BOOL m_bLastBracketChanged = FALSE;
    BOOL m_bShowMarks = TRUE;
    CBrush m_editBackBrush; // the in-place editor's field
    CHyperOb* m_pPressedControl = nullptr; // an ActiveX object pressed through its window; not owned
    unsigned long long m_nPressedControlTick = 0;    // when it was pressed
    unsigned long long m_nPressedControlRelease = 0; // when the button came up over it; 0: not yet
};
