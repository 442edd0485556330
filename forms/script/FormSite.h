#pragma once
// CFormSite: what a form's objects need of the window that shows them. An
// object reaches it through CHyperVBPSOb::GetSite; the run view implements
// it and the design view, deriving from the run view, answers its
// design-time questions. A form read without a window has no site: objects
// check for one and ask nothing then.
//
// Queries read what the window decides (its state, zoom and mapping, snap
// steps, the content); the notices tell it what happened to an object
// (OnObjectEvent). What only some objects ask goes through the site's
// roles, each in its own header: the design view's (Design: selection,
// drags, undo), a running form's (Running: commands, busy flag, control
// ids, accelerators, the event procedures of their bindings) and the
// platform window's (Window: control windows, cursor, focus, frame).

#include "forms/script/FormDesignSite.h"
#include "forms/script/FormRunSite.h"
#include "forms/script/FormWindowSite.h"

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CDC;
class CDocument;
class CFormContent;
class CHyperBaseOb;
class CHyperOb;
class CHyperServer;
class CObject;
class CString;
class CView;
class IVarServerView;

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
    // Paints the client rectangle again (null: the whole window); with
    // `update` at once. Nothing without a window.
    virtual void InvalidateClient(const RECT* rect, BOOL update) = 0;
    // A running form paints the client rectangle at once (direct painting).
    virtual void PaintNow(const RECT& rect) = 0;
    // Draws the form's background, or the objects from `first` on (`clip`
    // in client units), on a DC the caller prepared.
    virtual BOOL PaintBackground(CDC* dc, const RECT* rect) = 0;
    virtual void DrawObjectsEx(CDC* dc, RECT clip, int first) = 0;
    // The object is the embedded object active in place in the site.
    virtual BOOL IsActiveInPlace(const CHyperOb* object) const = 0;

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

    // --- the site's roles ---
    // What the design view, a running form and the platform window answer.
    // Every site has all three, so none is null: a site that designs nothing
    // or has no window answers as such.
    virtual CFormDesignSite& Design() = 0;
    virtual CFormRunSite& Running() = 0;
    virtual CFormWindowSite& Window() = 0;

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
