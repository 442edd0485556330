#pragma once
// CFormDesignSite: what a form's objects ask of the design view that edits
// them: the selection, the defaults new objects take, how handles are drawn,
// the drags of rectangles, line ends and points, the designer's dialogs and
// the undo history. The site hands it out (CFormSite::Design); a running
// form answers as nothing is designed.

#include "platform/core/Guid.h"
#include "platform/core/Types.h"

class CExtDib;
class CHyperOb;
class CHyperTrackerBase;
class CHyperUndoState;
class CObArray;
class CPointTracker;
class CString;
class CWnd;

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

class CFormDesignSite {
public:
    // The design frame's rulers mark the client rectangle (null: the form's
    // new size); nothing outside a design frame.
    virtual void MarkRulers(const RECT* rect) = 0;
    // The main window's status bar shows an object's frame rectangle.
    virtual void ShowFrameRect(const RECT& frame) = 0;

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

protected:
    ~CFormDesignSite() = default;
};
