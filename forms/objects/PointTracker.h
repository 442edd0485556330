#pragma once
// Follows the mouse while the user drags one point of a polyline in the
// design view: a rubber band from the neighbour before the point, through
// it, to the neighbour after it; the point kept inside a rectangle and
// snapped to the grid or to its neighbours; the view scrolled when the mouse
// reaches its edge. One tracker serves one drag; the site's window layer
// runs it (forms/views/PointDrag.h).

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <vector>

class CWnd;
class CFormSite;

class CPointTracker {
public:
    // The view's timer that scrolls while the mouse is near its edge.
    static constexpr UINT_PTR kScrollTimer = 1;
    // Neighbours closer than this (pixels) take the point's x or y.
    static constexpr int kNeighbourSnap = 5;

    // The point, its neighbours, the grid step and the bounds, all in the
    // view's client coordinates.
    CPointTracker(int x, int y, int prevX, int prevY, int nextX, int nextY, int gridX, int gridY, int left, int top,
                  int right, int bottom);
    virtual ~CPointTracker();
    CPointTracker(const CPointTracker&) = delete;
    CPointTracker& operator=(const CPointTracker&) = delete;

    // Runs the drag, through the site, from the mouse position (x, y) with
    // the view holding the mouse; the band is drawn in `drawWindow`'s client
    // area when given.
    // Answers where the point was dropped: the start point when the drag was
    // cancelled, never moved the point, or could not start because another
    // window holds the mouse.
    POINT Track(CFormSite* site, int x, int y, CWnd* drawWindow);
    // Clamps a mouse position into the bounds and snaps it (grid unless Alt
    // is held; without a grid, to the neighbours' x and y).
    POINT AdjustPoint(int x, int y);
    // Called whenever the point moved; nothing here.
    virtual void OnPointMoved(int oldX, int oldY);

    BOOL m_bNoPrevious = FALSE; // the point is the first of an open shape
    BOOL m_bNoNext = FALSE;     // the point is the last of an open shape
    POINT m_pt;
    POINT m_ptPrevious;
    POINT m_ptNext;
    POINT m_grid;
    CRect m_rcBounds;
    std::vector<POINT> m_band; // the band on the screen, kept for erasing
    BOOL m_bBandShown = FALSE;
    BOOL m_bEnded = FALSE;
};
