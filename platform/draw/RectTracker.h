#pragma once
// CRectTracker: a rectangle the user moves and resizes with the mouse, with
// its eight handles, its hatched border and the feedback a drag draws, as the
// class library of the original offered it. This is its part without
// windows: the rectangle, the handles, hit-testing, drawing and the rules a
// dragged rectangle follows; the mouse work (the cursors, the drag loop and
// its feedback on a window) is CRectTrackerDrag (platform/ui/RectTracker.h).
//
// Coordinates are the window's client coordinates. Handles are numbered
// 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right,
// 6 bottom, 7 left; 8 is the inside (a move); −1 nothing. A handle names a
// corner or side of the rectangle as stored: when right < left or
// bottom < top (an inverted rectangle) it lies elsewhere on the screen,
// which NormalizeHit answers.

#include "platform/core/Geometry.h"
#include "platform/core/WinDefs.h"

class CDC;
class CBrush;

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
    // The handle or inside at the point, as the numbering above; −1 outside.
    int HitTest(CPoint point) const;
    // The handle that lies on the screen where `handle` of the rectangle as
    // stored lies, for an inverted rectangle (the same handle otherwise).
    int NormalizeHit(int handle) const;
    // The handle under the point (client coordinates), as HitTest without
    // the outer bound.
    int HitTestHandles(CPoint point) const;
    // The rectangle of handle `handle` (client coordinates).
    void GetHandleRect(int handle, CRect* handleRect) const;
    // The coordinates of m_rect that the mouse moves for `handle` (a move
    // drags the top-left corner; a side handle moves one coordinate).
    void ModifiedSides(int handle, LONG** x, LONG** y) const;

    // --- What derived trackers change (in this order) ---------------------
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
    // Set while the drag's feedback is to erase what it drew last;
    // m_bFinalErase for the last erase of a drag (nothing new is drawn).
    BOOL m_bErase = FALSE;
    BOOL m_bFinalErase = FALSE;

private:
    void Construct();
    void DrawHandles(CDC* dc, const CRect& rect) const;
};

// The brush of inverted drag feedback: a 50 % checkerboard, made once.
CBrush* AfxGetHalftoneBrush();
