#pragma once
// The designer's mouse work on a form object's geometry (CHyperTrackerBase,
// forms/kit/HyperTracker.h): Track and TrackRubberBand move and resize the
// object in the view's client coordinates with the geometry's grid
// snapping and Shift constraints and automatic scrolling, drawing the
// dragged outline of shaped objects; RotateTrack turns a CHyperTracker by
// dragging while a tip shows the angle. One drag object serves the drags of
// one geometry; the geometry without an owner is the design view's own
// rubber-band frame (its coordinates are then the view's client
// coordinates as they are).

#include "platform/ui/RectTracker.h"

#include <memory>

class CHyperTracker;
class CHyperTrackerBase;
class CString;
class CWnd;

class CHyperTrackerDrag : public CRectTrackerDrag {
public:
    // Drags `geometry` (not owned; it outlives the drag object).
    explicit CHyperTrackerDrag(CHyperTrackerBase& geometry);
    ~CHyperTrackerDrag() override;
    CHyperTrackerDrag(const CHyperTrackerDrag&) = delete;
    CHyperTrackerDrag& operator=(const CHyperTrackerDrag&) = delete;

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
    // Turns the object (the geometry is a CHyperTracker) by dragging from
    // the client point (x, y) of `wnd`, showing the angle in a tip; TRUE when
    // the angle changed. Escape or the right button restore it.
    BOOL RotateTrack(CWnd* wnd, int x, int y, CWnd* clipTo = nullptr);
    // Told each angle shown while rotating; nothing here.
    virtual void OnAngleChanged(double angle);

    // The dragged outline of the owner (its own feedback for lines).
    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;

protected:
    void OnTrackBegin(CWnd* wnd) override;
    BOOL OnTrackMessage(CWnd* wnd, const MSG& msg) override;
    void OnTrackEnd(CWnd* wnd, BOOL changed) override;

private:
    BOOL TrackFrom(int handle, CWnd* wnd, CPoint point, CWnd* clipTo);
    void AutoScroll(CWnd* wnd);

    CHyperTrackerBase& m_geo;
    CHyperTracker* m_pRotated; // the geometry when it rotates, else null
    CPoint m_trackStartPoint;  // the mouse point where the drag began (client)
};
