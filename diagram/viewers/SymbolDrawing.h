#pragma once
// What the constraint, inheritance and rule figures share to size and draw
// their symbols: one line of text measured with the figure's font, and the
// shadow, relief and plain body of a shape in the figure's style.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"

#include <functional>

class CDC;
class CFigure;
class CStyleSymbole;

namespace symbols {

// The offset of a shadow and the width of a relief's rim.
constexpr int kShadow = 5;
constexpr int kRelief = 5;

// One line measured in the DC's current font (centred, single line, no prefix).
CSize MeasureText(CDC& dc, const CString& text);
// The lines measured in the DC's current font: the widest line's width and
// the lines' total height; `lineHeight`, when given, gets the tallest line's.
CSize MeasureLines(CDC& dc, const CStringList& lines, int* lineHeight = nullptr);

// The size of the text on one line, measured in a client DC of the figure's
// view with its style's font (centred, no prefix), as on (0, 0, 10, 10).
CSize MeasureLine(const CFigure& figure, const CString& text);

// Draws the shape with the DC's current pen and brush.
using ShapeDrawer = std::function<void(CDC*, const CRect&)>;

// The shadow, when the style has one and the rectangle is wider and higher
// than its offset: the shape moved by the offset in the shadow brush without
// pen. Returns the rectangle left for the body.
CRect DrawShadow(CDC* pDC, const CStyleSymbole& style, CRect rect, BOOL monochrome, const ShapeDrawer& shape);

// The body without relief: opaque or transparent by the style, its pen and
// its brush (none when transparent).
void DrawPlainBody(CDC* pDC, const CStyleSymbole& style, const CRect& rect, BOOL monochrome,
                   const ShapeDrawer& shape);

// The raised body of a style with relief: the outer shape in the set's
// light colours, then `engrave` (when given) on the outer rectangle, the
// lower-right half of the rim dark, then, with `drawFace`, the inner face in
// the set's face colour. Returns the inner face. The relief keeps its
// colours in black and white printing.
enum class Outline { Rectangle, Ellipse, RoundRect };
CRect DrawRelief(CDC* pDC, const CStyleSymbole& style, const CRect& outer, Outline outline, BOOL drawFace,
                 const ShapeDrawer& engrave = nullptr);

// The figure's style, or a default style for a figure without one.
const CStyleSymbole& StyleOf(const CFigure& figure);

// A ShapeDrawer for rectangular symbols.
void DrawRectangle(CDC* pDC, const CRect& rect);

// The corner of the rounded outlines (messages, returns, states).
constexpr int kRoundCorner = 15;
void DrawRoundRect(CDC* pDC, const CRect& rect);

// The outer rectangle's inner face: 5 narrower on each side when wider than
// 10, 5 lower at top and bottom when higher than 10.
CRect ReliefInner(const CRect& outer);

} // namespace symbols
