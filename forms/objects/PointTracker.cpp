#include "forms/objects/PointTracker.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/script/FormSite.h"

#include "platform/draw/KeyState.h"

#include <algorithm>
#include <cstdlib>

CPointTracker::CPointTracker(int x, int y, int prevX, int prevY, int nextX, int nextY, int gridX, int gridY, int left,
                             int top, int right, int bottom)
    : m_pt{x, y}
    , m_ptPrevious{prevX, prevY}
    , m_ptNext{nextX, nextY}
    , m_grid{gridX, gridY}
    , m_rcBounds(left, top, right, bottom)
{
}

CPointTracker::~CPointTracker() = default;

void CPointTracker::OnPointMoved(int oldX, int oldY) { (void)oldX, (void)oldY; }

POINT CPointTracker::AdjustPoint(int x, int y)
{
    if (m_rcBounds.IsRectEmpty())
        return POINT{x, y};
    x = std::clamp(x, static_cast<int>(m_rcBounds.left), static_cast<int>(m_rcBounds.right) - 1);
    y = std::clamp(y, static_cast<int>(m_rcBounds.top), static_cast<int>(m_rcBounds.bottom) - 1);
    if (m_grid.x > 0 && m_grid.y > 0) {
        if (GetKeyState(VK_MENU) >= 0) {
            SnapToGrid(&x, m_grid.x);
            SnapToGrid(&y, m_grid.y);
        }
        return POINT{x, y};
    }
    const auto snap = [](int v, int a, int b) {
        if (std::abs(v - a) < kNeighbourSnap)
            return a;
        if (std::abs(v - b) < kNeighbourSnap)
            return b;
        return v;
    };
    return POINT{snap(x, m_ptPrevious.x, m_ptNext.x), snap(y, m_ptPrevious.y, m_ptNext.y)};
}

POINT CPointTracker::Track(CFormSite* site, int x, int y, CWnd* drawWindow)
{
    return site ? site->Design().TrackPoint(*this, x, y, drawWindow) : m_pt;
}
