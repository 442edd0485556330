#pragma once
// The drag of one point of a polyline in the design view, for a point
// tracker (forms/objects/PointTracker.h): the loop that follows the mouse
// while the view holds it, the rubber band inverted on the window and the
// scrolling near the view's edge. One drag object serves one drag.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <vector>

class CFormSite;
class CPointTracker;
class CView;
class CWnd;

class CPointDrag {
public:
    // The tracker and the site whose window holds the mouse (neither owned).
    CPointDrag(CPointTracker& tracker, CFormSite& site);
    CPointDrag(const CPointDrag&) = delete;
    CPointDrag& operator=(const CPointDrag&) = delete;

    // CPointTracker::Track's drag.
    POINT Track(int x, int y, CWnd* drawWindow);

private:
    // The band for the present point, in the drawing window's coordinates.
    std::vector<POINT> MakeBand() const;
    void DrawBand();
    void EraseBand();
    CWnd* BandWindow() const;
    // Scrolls the view one line toward the edge the mouse is near; answers the
    // pixels it moved.
    CSize AutoScroll();

    CPointTracker& m_tracker;
    CFormSite* m_pSite;
    CView* m_pWindow = nullptr;
    CWnd* m_pDrawWindow = nullptr;
};
