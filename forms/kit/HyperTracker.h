#pragma once
// The geometry record of a form object and the designer's mouse work on it.
// CHyperTrackerBase keeps the object's rectangle in form coordinates, with
// the unrotated reference rectangle (whose centre is the rotation centre),
// and draws and hit-tests the eight handles at any zoom; Track and
// TrackRubberBand move and resize the object in the view's client
// coordinates with grid snapping, Shift constraints and automatic
// scrolling, drawing the dragged outline of shaped objects. CHyperTracker
// adds the rotation angle and RotateTrack, which turns the object by
// dragging while a tip shows the angle. The design view also uses the base,
// without an owner, for its own rubber-band frame (its coordinates are then
// the view's client coordinates as they are).

#include "platform/ui/RectTracker.h"

#include <memory>
#include <vector>

class CHyperOb;
class CFormSite;
class CString;
class CWnd;

// The tip beside a drag that shows the value being dragged (the angle of a
// rotation). The window layer makes it (forms/views/ValueTipWnd.h) and
// installs its maker; without a maker a drag shows no tip.
class IValueTip {
public:
    virtual ~IValueTip() = default;
    // (x, y): the point in the owner's client coordinates; (width, height):
    // the extent of what is dragged there. FALSE when it cannot be shown.
    virtual BOOL Show(CWnd* owner, int x, int y, int width, int height, const CString& text) = 0;
    // The tip goes away.
    virtual void Close() = 0;
};
using ValueTipMaker = std::unique_ptr<IValueTip> (*)();
// Installs the maker; answers the previous one.
ValueTipMaker SetValueTipMaker(ValueTipMaker maker);

// Style bits of the designer on top of the tracker's own.
enum : UINT {
    kTrackerSecondary = 128,       // the second pair of handle colours (a secondary selection)
    kTrackerHighlightFirst = 256,  // << i: handle i highlighted
};

class CHyperTrackerBase : public CRectTracker {
public:
    CHyperTrackerBase();
    CHyperTrackerBase(const CHyperTrackerBase&) = default;
    CHyperTrackerBase& operator=(const CHyperTrackerBase&) = default;
    ~CHyperTrackerBase() override;

    // The centre of the reference rectangle (integer halves).
    CPoint GetCenter() const;
    // The owner's view; null without owner.
    CFormSite* GetSite() const;

    // The rectangle, grown on every side by (handle size + 1) × 100 / zoom
    // when the tracker shows handles (style not 0); form coordinates.
    void GetTrueRect(RECT* trueRect) const;
    // (x, y) in form coordinates: −1 outside GetTrueRect; with resize
    // handles HitTestHandles; otherwise 8.
    int HitTest(int x, int y) const;
    // The first visible handle under the point (form coordinates), else 8
    // inside the rectangle grown by 1 (no hatched border), else −1.
    int HitTestHandles(int x, int y) const;
    // For WM_SETCURSOR with HTCLIENT: the cursor of the handle under the
    // mouse (AFX_IDC_TRACK...); FALSE, with the cursor left alone, on no hit.
    BOOL SetCursor(CWnd* wnd, UINT hitTest) const;
    // A move or resize from the client point (x, y) of `wnd`: TRUE when the
    // rectangle changed (then back in form coordinates); FALSE on no hit or
    // a cancelled drag (the rectangle comes back).
    BOOL Track(CWnd* wnd, int x, int y, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // A new rectangle drawn from the client point (x, y). Without a change
    // the remembered rectangle is moved so that its centre lies at the point.
    BOOL TrackRubberBand(CWnd* wnd, int x, int y, BOOL allowInvert = TRUE);
    // Whether a line drawn in `rect` runs from bottom-left to top-right.
    BOOL GetDiagonalFlip(const RECT* rect) const;

    // The handles drawn and hit at the view's zoom.
    UINT GetVisibleHandleMask() const;
    // Handle `handle` in client coordinates (plus the scroll position when asked).
    void GetHandleRect(int handle, CRect* handleRect, BOOL withScroll) const;

    // The library's slots.
    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;
    void AdjustRect(int handle, RECT* rect) override;
    void OnChangedRect(const CRect& oldRect) override;
    UINT GetHandleMask() const override;

    // The handles of the selection (only with resize styles).
    virtual void Draw(CDC* dc);
    // Grid snapping of a dragged rectangle (form coordinates).
    virtual void SnapRectToGrid(int handle, RECT* rect);
    virtual void SnapCenterToGrid(RECT* rect);

    // Fields, in their order.
    int m_nDragHandle = hitNothing; // the handle of the current or last drag
    BOOL m_bChanged = FALSE;        // set by each change notification of a drag not yet final
    CRect m_rectReference;          // the unrotated rectangle
    CRect m_rectContour;            // the rectangle the contour was last built for
    CRect m_rectSaved;              // the rectangle at the start of a track
    CHyperOb* m_pOwner = nullptr;   // null for the view's own tracker
    std::vector<POINT> m_lastOutline; // the outline drawn last as drag feedback, for its erasing

protected:
    void OnTrackBegin(CWnd* wnd) override;
    BOOL OnTrackMessage(CWnd* wnd, const MSG& msg) override;
    void OnTrackEnd(CWnd* wnd, BOOL changed) override;

    // The zoom of the owner's view in percent (100 without one).
    int Zoom() const;
    // Form and client coordinates through the owner's view (unchanged without one).
    void FormToClient(RECT* rect) const;
    void ClientToForm(RECT* rect) const;
    void FormToClient(POINT* point) const;
    void ClientToForm(POINT* point) const;
    // Inverts the outline (client points; (−999, −999) separates sub-outlines)
    // along a 2-pixel band in a halftone pattern.
    static void InvertOutline(CDC* dc, const std::vector<POINT>& outline);
    // Erases the outline drawn last (and forgets it).
    void EraseLastOutline(CDC* dc);

private:
    BOOL TrackFrom(int handle, CWnd* wnd, CPoint point, CWnd* clipTo);
    void AutoScroll(CWnd* wnd);
    void ConstrainLineEnd(int handle, RECT* rect) const;

    CPoint m_trackStartPoint; // the mouse point where the drag began (client)
    CPoint m_trackLastPoint;  // the mouse point last seen (client)
    BOOL m_bTrackShift = FALSE;
    BOOL m_bTrackCtrl = FALSE;
};

class CHyperTracker : public CHyperTrackerBase {
public:
    CHyperTracker() = default;
    CHyperTracker(const CHyperTracker&) = default;
    CHyperTracker& operator=(const CHyperTracker&) = default;

    // In free-rotate mode, the handles as circles; otherwise the base.
    void Draw(CDC* dc) override;
    // Told each angle shown while rotating; nothing here.
    virtual void OnAngleChanged(double angle);

    // Turns the object by dragging from the client point (x, y) of `wnd`,
    // showing the angle in a tip; TRUE when the angle changed. Escape or the
    // right button restore it.
    BOOL RotateTrack(CWnd* wnd, int x, int y, CWnd* clipTo = nullptr);

    // Set by the classes whose objects only a drag can place: a plain
    // click with their tool places nothing. Not archived (each class sets
    // it again).
    BOOL m_bDragOnly = FALSE;
    // Degrees, clockwise on the screen, kept in (−180, 180]; 0 when not rotated.
    double m_dAngle = 0.0;

    // The tip text of an angle: "{ +90.00° }", ' ' for 0, '-' below.
    static CString FormatAngleTip(double angle);
};
