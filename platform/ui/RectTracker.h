#pragma once
// CRectTracker: a rectangle the user moves and resizes with the mouse, with
// its eight handles, its hatched border and its cursors, as the class library
// of the original offered it. Track and TrackRubberBand run a modal loop of
// their own while the window holds the mouse (RunCaptureLoop), drawing the
// rectangle being dragged inverted on a client DC of the window (or of the
// clip window), so that drawing it again erases it.
//
// Coordinates are the window's client coordinates. Handles are numbered
// 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right,
// 6 bottom, 7 left; 8 is the inside (a move); −1 nothing. A handle names a
// corner or side of the rectangle as stored: when right < left or
// bottom < top (an inverted rectangle) it lies elsewhere on the screen,
// which NormalizeHit answers.

#include "platform/core/Geometry.h"
#include "platform/core/WinDefs.h"
#include "platform/ui/WindowSupport.h"

class CDC;
class CWnd;
class CBrush;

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

class CRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(const RECT* rect, UINT style);
    CRectTracker(const CRectTracker&) = default;
    CRectTracker& operator=(const CRectTracker&) = default;

    // Outline, hatching and the handles of the style, in the DC's logical
    // coordinates (the rectangle is taken as they are).
    void Draw(CDC* dc) const;
    // The rectangle normalised with what is drawn around it: grown by the
    // handle size when handles or the hatched border lie outside, then by 1.
    void GetTrueRect(RECT* trueRect) const;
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
    // The handle or inside at the point, as the numbering above; −1 outside.
    int HitTest(CPoint point) const;
    // The handle that lies on the screen where `handle` of the rectangle as
    // stored lies, for an inverted rectangle (the same handle otherwise).
    int NormalizeHit(int handle) const;

    // --- What derived trackers change (in this order) ---------------------
    // Draws the feedback of a drag at `rect`: the inverted frame; the frame
    // drawn last (m_rectLast, m_sizeLast) is erased first when m_bErase.
    virtual void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd);
    // Called with the proposed rectangle on every mouse move of a drag:
    // keeps it at least m_sizeMin (flipping it over when inverting is allowed).
    virtual void AdjustRect(int handle, RECT* rect);
    // Called after each change of m_rect during a drag; nothing in the base.
    virtual void OnChangedRect(const CRect& oldRect);
    // The handles shown (bit i for handle i): the corners, and the middles
    // of the sides long enough to hold three handles and a gap.
    virtual UINT GetHandleMask() const;
    virtual ~CRectTracker();
    // The size of the handles for that rectangle (null: m_rect): the handle
    // size, smaller for inside handles when the rectangle is too small.
    virtual int GetHandleSize(const RECT* rect = nullptr) const;

    UINT m_nStyle = 0;
    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize = 4;
    BOOL m_bAllowInvert = FALSE;
    // The rectangle and frame thickness drawn last during a drag, for its erasing.
    CRect m_rectLast;
    CSize m_sizeLast;
    // Set while DrawTrackerRect is to erase what it drew last; m_bFinalErase
    // for the last erase of a drag (nothing new is drawn).
    BOOL m_bErase = FALSE;
    BOOL m_bFinalErase = FALSE;

protected:
    // Shows the cursor of hit answer `hit` (a HitTest answer, not -1) over
    // `wnd`, `point` in the coordinates of the tracker's rectangle: over the
    // hatched border outside the rectangle the move cursor.
    void SetCursorForHit(CWnd* wnd, int hit, CPoint point) const;
    // The handle under the point (client coordinates), as HitTest without
    // the outer bound.
    int HitTestHandles(CPoint point) const;
    // The rectangle of handle `handle` (client coordinates).
    void GetHandleRect(int handle, CRect* handleRect) const;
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
    // Draws the feedback at m_rect after the rectangle changed by other means
    // (scrolling), erasing `oldRect`'s first when it is on the window.
    void RedrawTrackFeedback(const CRect& oldRect);

private:
    void Construct();
    // The coordinates of m_rect that the mouse moves for `handle`.
    void ModifiedSides(int handle, LONG** x, LONG** y) const;
    void DrawHandles(CDC* dc, const CRect& rect) const;

    int m_nTrackHandle = hitNothing;
    CRect m_rectTrackStart;
    CPoint m_trackAnchor;     // the mouse point minus the moved corner
    CPoint m_trackMouse;      // the mouse point last seen
    CSize m_trackStartSize;   // a move keeps it
    BOOL m_bTrackMoved = FALSE;
    CWnd* m_pTrackWnd = nullptr;
    CWnd* m_pTrackClip = nullptr;
};

// The brush of inverted drag feedback: a 50 % checkerboard, made once.
CBrush* AfxGetHalftoneBrush();
