#pragma once
// Drawing helpers that the plain figures share: the width of a figure's
// pen, regions on the device, and icons that also print.

#include "platform/core/Geometry.h"
#include "platform/draw/GdiObjects.h"

class CDC;
class CFigure;

// The width of the pen of the figure's effective style; 0 without style tables.
LONG GetFigurePenWidth(const CFigure& figure);

// Whether the point lies within the band of the given half-width around the
// segment (across x for a steep segment, across y for a flat one).
BOOL PointInSegmentBand(CPoint point, CPoint from, CPoint to, LONG halfWidth);

// The normalised copy of a rectangle.
CRect NormalizedRect(const CRect& rect);

// Regions that are filled are kept in device pixels: these convert the
// logical shapes of a figure first.
void CreateDeviceRectRgn(CDC* pDC, CRgn& region, const CRect& rect);
void CreateDevicePolygonRgn(CDC* pDC, CRgn& region, const POINT* points, int count);
// The corner's ellipse is scaled with the rectangle.
void CreateDeviceRoundRectRgn(CDC* pDC, CRgn& region, const CRect& rect, CSize corner);

// Draws the icon at (x, y). On a printer that supports the line-cap escape
// icons do not print with their mask, so the icon goes through a white
// bitmap of the icon size, inverted onto the page.
void DrawFigureIcon(CDC* pDC, int x, int y, HICON icon);
