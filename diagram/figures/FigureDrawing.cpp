/*
 * Turns figure geometry given in logical units into hit tests, device regions and icon output. The
 * functions keep no state between calls. The three region builders map their shape through the DC
 * first, so a region fits only the mapping in force when it was built. Hit testing stays in the
 * coordinates of its arguments and needs no DC.
 */
#include "diagram/figures/FigureDrawing.h"

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "foundation/PrinterPageHost.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

LONG GetFigurePenWidth(const CFigure& figure)
{
    const CStyleSymbole* style = figure.GetStyle();
    const CStyleTables* tables = GetStyleTables();
    // The x of lopnWidth holds a LOGPEN's width; its y is unused. A figure without a style gives 0
    // too.
    return style && tables ? tables->GetPenData(style->m_nPen).lopnWidth.x : 0;
}

BOOL PointInSegmentBand(CPoint point, CPoint from, CPoint to, LONG halfWidth)
{
    const LONG t = halfWidth;
    POINT band[4];
    // Widening across the axis the segment mostly crosses keeps the band from collapsing. From
    // (0,0) to (10,6) with half-width 2, 6 > 5 widens across x, giving (-2,0), (2,0), (12,6),
    // (8,6). To (10,5), 5 > 5 fails and y is widened.
    if (std::abs(from.y - to.y) > std::abs(from.x - to.x) / 2) {
        band[0] = {from.x - t, from.y};
        band[1] = {from.x + t, from.y};
        band[2] = {to.x + t, to.y};
        band[3] = {to.x - t, to.y};
    } else {
        band[0] = {from.x, from.y - t};
        band[1] = {from.x, from.y + t};
        band[2] = {to.x, to.y + t};
        band[3] = {to.x, to.y - t};
    }
    // The band lies within its corners' box: a point outside it is a miss
    // without building a region (hit searches test every figure).
    LONG left = band[0].x, right = band[0].x, top = band[0].y, bottom = band[0].y;
    for (const POINT& corner : band) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    if (point.x < left || point.x > right || point.y < top || point.y > bottom)
        return FALSE;
    CRgn region;
    if (!region.CreatePolygonRgn(band, 4, ALTERNATE))
        return FALSE;
    return region.PtInRegion(point);
}

CRect NormalizedRect(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return r;
}

void CreateDeviceRectRgn(CDC* pDC, CRgn& region, const CRect& rect)
{
    CRect device = rect;
    pDC->LPtoDP(&device);
    // A mapping whose y axis points up swaps top and bottom, so the order is restored after the
    // conversion.
    device.NormalizeRect();
    region.CreateRectRgn(device.left, device.top, device.right, device.bottom);
}

void CreateDevicePolygonRgn(CDC* pDC, CRgn& region, const POINT* points, int count)
{
    std::vector<POINT> device(points, points + count);
    pDC->LPtoDP(device.data(), count);
    region.CreatePolygonRgn(device.data(), count, ALTERNATE);
}

void CreateDeviceRoundRectRgn(CDC* pDC, CRgn& region, const CRect& rect, CSize corner)
{
    CRect device = rect;
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    pDC->LPtoDP(&corner);
    // The corner can come out negative under an inverted axis, while an ellipse needs positive
    // sizes.
    region.CreateRoundRectRgn(device.left, device.top, device.right, device.bottom, std::abs(corner.cx),
                              std::abs(corner.cy));
}

void DrawFigureIcon(CDC* pDC, int x, int y, HICON icon)
{
    if (!pDC || !icon)
        return;
    const CPrinterPageHost* app = GetPrinterPageHost();
    if (!pDC->IsPrinting() || !app || !app->GetLineCapsSupported()) {
        pDC->DrawIcon(x, y, icon);
        return;
    }
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, cx, cy))
        return;
    CBitmap* previous = memory.SelectObject(&bitmap);
    // The icon leaves its transparent pixels untouched, so they need a defined background first.
    memory.PatBlt(0, 0, cx, cy, WHITENESS);
    memory.DrawIcon(0, 0, icon);
    pDC->StretchBlt(x, y, cx, cy, &memory, 0, 0, cx, cy, SRCINVERT);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected.
    memory.SelectObject(previous);
}
