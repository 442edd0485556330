/*
 * Measures text and paints the shadow, plain body or raised body of a symbol in its style. A
 * figure first has its shadow drawn, which returns a smaller rectangle, and then draws its body in
 * that rectangle through one of the two body functions. Each painting step that selects pens or
 * brushes saves the DC and restores it, so callers get their own selections back.
 */
#include "diagram/viewers/SymbolDrawing.h"

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"

#include <algorithm>

namespace symbols {

CSize MeasureText(CDC& dc, const CString& text)
{
    CRect measured(0, 0, 10, 10);
    dc.DrawText(text, &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_CENTER);
    return CSize(measured.Width(), measured.Height());
}

CSize MeasureLines(CDC& dc, const CStringList& lines, int* lineHeight)
{
    // Widths are compared and heights added up, so lines of 40 by 12 and 60 by 16 give 60 by 28
    // with a tallest line of 16. An empty list gives zeros.
    CSize total(0, 0);
    int tallest = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CSize line = MeasureText(dc, lines.GetNext(pos));
        tallest = std::max<int>(tallest, line.cy);
        total.cx = std::max<LONG>(total.cx, line.cx);
        total.cy += line.cy;
    }
    if (lineHeight)
        *lineHeight = tallest;
    return total;
}

CSize MeasureLine(const CFigure& figure, const CString& text)
{
    CScreenDC dc;
    const CStyleSymbole* style = figure.GetStyle();
    CStyleTables* tables = GetStyleTables();
    const int saved = dc.SaveDC();
    if (style && tables)
        tables->SelectFont(&dc, style->m_nFont);
    const CSize measured = MeasureText(dc, text);
    // Puts the former font back before the DC goes out of scope. Without a style or style tables
    // the text is measured in the DC's own font.
    dc.RestoreDC(saved);
    return measured;
}

// A rectangle from (0, 0) to (100, 60) has its shadow drawn from (5, 5) to (100, 60) and leaves
// (0, 0) to (95, 55) for the body, so both together stay within the figure. A rectangle too small
// for this comes back whole, without shadow.
CRect DrawShadow(CDC* pDC, const CStyleSymbole& style, CRect rect, BOOL monochrome, const ShapeDrawer& shape)
{
    if (!style.m_bShadow || rect.Width() <= kShadow || rect.Height() <= kShadow)
        return rect;
    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectNullPen(pDC);
        tables->SelectShadowBrush(pDC, monochrome);
    }
    shape(pDC, CRect(rect.left + kShadow, rect.top + kShadow, rect.right, rect.bottom));
    pDC->RestoreDC(saved);
    rect.right -= kShadow;
    rect.bottom -= kShadow;
    return rect;
}

void DrawPlainBody(CDC* pDC, const CStyleSymbole& style, const CRect& rect, BOOL monochrome, const ShapeDrawer& shape)
{
    const int saved = pDC->SaveDC();
    pDC->SetBkMode(style.m_bOpaque ? OPAQUE : TRANSPARENT);
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectPen(pDC, style.m_nPen, monochrome);
        if (style.m_bOpaque)
            tables->SelectBrush(pDC, style.m_nBrush, monochrome);
        else
            pDC->SelectStockObject(NULL_BRUSH);
    }
    shape(pDC, rect);
    pDC->RestoreDC(saved);
}

CRect ReliefInner(const CRect& outer)
{
    CRect inner = outer;
    // Width and height are judged apart, which keeps the inner face from turning inside out: 8 by
    // 40 becomes 8 by 30.
    if (outer.Width() > 2 * kRelief)
        inner.DeflateRect(kRelief, 0);
    if (outer.Height() > 2 * kRelief)
        inner.DeflateRect(0, kRelief);
    return inner;
}

const CStyleSymbole& StyleOf(const CFigure& figure)
{
    // Static, so the returned reference stays valid after the call for a figure without a style.
    static const CStyleSymbole plain;
    const CStyleSymbole* style = figure.GetStyle();
    return style ? *style : plain;
}

void DrawRectangle(CDC* pDC, const CRect& rect) { pDC->Rectangle(&rect); }

void DrawRoundRect(CDC* pDC, const CRect& rect) { pDC->RoundRect(&rect, CPoint(kRoundCorner, kRoundCorner)); }

CRect DrawRelief(CDC* pDC, const CStyleSymbole& style, const CRect& outer, Outline outline, BOOL drawFace,
                 const ShapeDrawer& engrave)
{
    const CRect inner = ReliefInner(outer);
    CStyleTables* tables = GetStyleTables();
    if (!tables)
        return inner;
    const int set = style.m_nRelief;
    const int saved = pDC->SaveDC();
    const auto draw = [&](const CRect& r) {
        if (outline == Outline::Ellipse)
            pDC->Ellipse(&r);
        else if (outline == Outline::RoundRect)
            DrawRoundRect(pDC, r);
        else
            pDC->Rectangle(&r);
    };
    tables->SelectSetPen2(pDC, set);
    tables->SelectSetBrush1(pDC, set);
    draw(outer);
    if (engrave) {
        // A nested save keeps what the callback selects away from the steps that follow.
        const int engraved = pDC->SaveDC();
        engrave(pDC, outer);
        pDC->RestoreDC(engraved);
    }

    // The dark lower-right half of the rim: the band below the diagonal, cut
    // to the outline. Filled regions are in device pixels.
    const POINT bevel[5] = {{outer.left, outer.bottom},
                            {outer.right, outer.bottom},
                            {outer.right, outer.top},
                            {inner.right, inner.top},
                            {inner.left, inner.bottom}};
    CRgn lower;
    CreateDevicePolygonRgn(pDC, lower, bevel, 5);
    CRect device = outer;
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    CRgn shape;
    if (outline == Outline::Ellipse)
        shape.CreateEllipticRgn(device.left, device.top, device.right, device.bottom);
    else if (outline == Outline::RoundRect)
        CreateDeviceRoundRectRgn(pDC, shape, outer, CSize(kRoundCorner, kRoundCorner));
    else
        shape.CreateRectRgn(device.left, device.top, device.right, device.bottom);
    // The band has straight edges, so it is cut to the outline; otherwise its corners would stick
    // out of an ellipse or rounded box.
    lower.CombineRgn(&lower, &shape, RGN_AND);
    if (CBrush* dark = tables->GetSetBrush3(set))
        pDC->FillRgn(&lower, dark);

    // The face is painted after the rim and covers what the rim left inside it. Without it the
    // interior keeps the outer shape's fill.
    if (drawFace) {
        tables->SelectSetBrush2(pDC, set);
        draw(inner);
    }
    pDC->RestoreDC(saved);
    return inner;
}

} // namespace symbols
