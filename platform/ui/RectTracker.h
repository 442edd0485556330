#pragma once
// CRectTrackerDrag: the mouse work of a tracker rectangle (CRectTracker,
// platform/draw/RectTracker.h): the cursor of the handle under the mouse,
// and the drags. Track and TrackRubberBand run a modal loop of their own
// while the window holds the mouse (RunCaptureLoop), drawing the rectangle
// being dragged inverted on a client DC of the window (or of the clip
// window), so that drawing it again erases it. A drag works on its own
// rectangle, as the class library's tracker did, or on the rectangle, the
// rules and the feedback fields of another tracker given to it (a form
// object's geometry, which knows no window).

#include "platform/core/Geometry.h"
#include "platform/core/WinDefs.h"
#include "platform/draw/RectTracker.h"
#include "platform/ui/WindowSupport.h"

class CDC;
class CWnd;

// The tracker's cursors (the class library's resource numbers). The window
// layer shows them as the matching system cursors (SetWindowCursor).
enum : int {
    AFX_IDC_TRACKNWSE = 30983, // handles 0 and 2
    AFX_IDC_TRACKNESW = 30984, // handles 1 and 3
    AFX_IDC_TRACKNS = 30985,   // handles 4 and 6
    AFX_IDC_TRACKWE = 30986,   // handles 5 and 7
    AFX_IDC_TRACK4WAY = 30987, // inside
    AFX_IDC_MOVE4WAY = 30988,  // on the hatched border
};

class CRectTrackerDrag : public CRectTracker {
public:
    CRectTrackerDrag();
    CRectTrackerDrag(const RECT* rect, UINT style);
    // Drags `target`'s rectangle (not owned; it outlives the drag).
    explicit CRectTrackerDrag(CRectTracker& target);
    CRectTrackerDrag(const CRectTrackerDrag&) = default;
    CRectTrackerDrag& operator=(const CRectTrackerDrag&) = default;

    // For WM_SETCURSOR: with hit code HTCLIENT and the cursor over the
    // tracker, shows the cursor of the handle (or the move cursor) on the
    // window and answers TRUE; otherwise FALSE and nothing changes.
    BOOL SetCursor(CWnd* wnd, UINT hitTest) const;
    // Drags the handle under `point` (client coordinates of `wnd`) until the
    // left button goes up: TRUE when the rectangle changed; FALSE when no
    // handle was hit, the mouse did not move the rectangle before the button
    // went up, the drag was cancelled (Escape, the right button, the mouse
    // taken elsewhere: the rectangle comes back) or another window holds the mouse. The
    // rectangle is normalised at the end unless `allowInvert`. With
    // `clipTo`, feedback is drawn in that window (points converted to it).
    BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // A new rectangle drawn from `point` (the bottom-right corner follows the mouse).
    BOOL TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);

    // Draws the feedback of a drag at `rect`: the inverted frame; the frame
    // drawn last (m_rectLast, m_sizeLast) is erased first when m_bErase.
    virtual void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd);

protected:
    // The tracker dragged: the one given, else this one.
    CRectTracker& Target() const { return m_pTarget ? *m_pTarget : const_cast<CRectTrackerDrag&>(*this); }
    // Shows the cursor of hit answer `hit` (a HitTest answer, not -1) over
    // `wnd`, `point` in the coordinates of the tracker's rectangle: over the
    // hatched border outside the rectangle the move cursor.
    void SetCursorForHit(CWnd* wnd, int hit, CPoint point) const;
    // The drag loop of Track and TrackRubberBand.
    BOOL TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo);

    // Steps of the drag loop for derived trackers (nothing in the base):
    // the loop begins (the window holds the mouse); a message the loop does
    // not take itself (TRUE when the hook took it); the loop ended, `changed`
    // when the drag succeeded and changed the rectangle.
    virtual void OnTrackBegin(CWnd* wnd);
    virtual BOOL OnTrackMessage(CWnd* wnd, const MSG& msg);
    virtual void OnTrackEnd(CWnd* wnd, BOOL changed);
    // While a drag runs: the handle dragged, the rectangle at its start (what
    // a cancel restores), the mouse point last seen (client coordinates).
    int TrackingHandle() const { return m_nTrackHandle; }
    const CRect& TrackStartRect() const { return m_rectTrackStart; }
    void OffsetTrackStart(int dx, int dy) { m_rectTrackStart.OffsetRect(dx, dy); }
    CPoint TrackMousePoint() const { return m_trackMouse; }
    // The feedback drawn is gone (the window repainted): nothing to erase.
    void ForgetTrackFeedback() { m_bTrackMoved = FALSE; }
    // Draws the feedback at the rectangle after it changed by other means
    // (scrolling), erasing `oldRect`'s first when it is on the window.
    void RedrawTrackFeedback(const CRect& oldRect);

private:
    CRectTracker* m_pTarget = nullptr;
    int m_nTrackHandle = hitNothing;
    CRect m_rectTrackStart;
    CPoint m_trackAnchor;     // the mouse point minus the moved corner
    CPoint m_trackMouse;      // the mouse point last seen
    CSize m_trackStartSize;   // a move keeps it
    BOOL m_bTrackMoved = FALSE;
    CWnd* m_pTrackWnd = nullptr;
    CWnd* m_pTrackClip = nullptr;
};
