// CDC's lines, shapes and pixels, its fills and frames, and its paths.
#include "platform/draw/DCInternal.h"

#include "platform/draw/QtRect.h"

#include <QPainterPathStroker>

#include <cmath>
#include <utility>

namespace {

// Goes through the channel accessors because the two types order their bytes differently: a QRgb
// holds blue in its lowest byte, a COLORREF red. Alpha is dropped.
COLORREF RefOf(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

} // namespace

// --- Lines and shapes ----------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    // The position is kept in logical units and mapped by P at the moment of use, so a later
    // change of mapping affects where the next line starts. With neither an open path nor a
    // recorder, storing it is all there is to do, since LineTo reads it back.
    Impl& d = *m_impl;
    const CPoint old = d.st.cur;
    d.st.cur = POINT{x, y};
    if (d.pathOpen)
        d.PathMoveTo(d.P(x, y));
    else if (d.recorder)
        d.recorder->MoveTo(x, y);
    return old;
}

// An open path takes precedence over a recorder, which hears nothing of the line, and a recorder
// over the painter. The shape methods below that support paths test in the same order.
BOOL CDC::LineTo(int x, int y)
{
    Impl& d = *m_impl;
    if (d.pathOpen) {
        d.PathLineTo(d.P(d.st.cur.x, d.st.cur.y), d.P(x, y));
    } else if (d.recorder) {
        d.recorder->LineTo(x, y);
    } else if (QPainter* p = d.Painter(); p && d.BeginShape(p)) {
        const QPoint a = d.P(d.st.cur.x, d.st.cur.y), b = d.P(x, y);
        // Compared after mapping, so two different logical points that land on one pixel draw
        // nothing.
        if (a != b)
            d.Stroke(p, [&] { p->drawLine(a, b); });
    }
    // The position moves even when nothing could be drawn, so a chain of LineTo calls keeps its
    // geometry.
    d.st.cur = POINT{x, y};
    return TRUE;
}

CPoint CDC::GetCurrentPosition() const { return m_impl->st.cur; }

// Takes its start from points[0], not from the current position, and leaves that position as it
// was. Fewer than two points fail before any output is touched.
BOOL CDC::Polyline(const POINT* points, int count)
{
    Impl& d = *m_impl;
    if (!points || count < 2)
        return FALSE;
    if (d.pathOpen) {
        d.PathMoveTo(d.P(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i)
            d.path.lineTo(d.P(points[i].x, points[i].y));
        return TRUE;
    }
    if (d.recorder) {
        d.recorder->Polyline(points, count);
        return TRUE;
    }
    if (QPainter* p = d.Painter(); p && d.BeginShape(p)) {
        QPolygon poly;
        poly.reserve(count);
        for (int i = 0; i < count; ++i)
            poly << d.P(points[i].x, points[i].y);
        d.Stroke(p, [&] { p->drawPolyline(poly); });
    }
    return TRUE;
}

// Differs from Polyline in closing the figure itself, so callers need not repeat the first point.
// A count of two is accepted and gives a line there and back.
BOOL CDC::Polygon(const POINT* points, int count)
{
    Impl& d = *m_impl;
    if (!points || count < 2)
        return FALSE;
    if (d.pathOpen) {
        d.PathMoveTo(d.P(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i)
            d.path.lineTo(d.P(points[i].x, points[i].y));
        d.path.closeSubpath();
        return TRUE;
    }
    if (d.recorder) {
        d.recorder->Polygon(points, count);
        return TRUE;
    }
    if (QPainter* p = d.Painter(); p && d.BeginShape(p)) {
        QPolygon poly;
        poly.reserve(count + 1);
        for (int i = 0; i < count; ++i)
            poly << d.P(points[i].x, points[i].y);
        QPainterPath path;
        path.addPolygon(QPolygonF(poly));
        path.closeSubpath();
        // The fill mode decides what happens where the outline crosses itself: under WINDING the
        // middle of a five-pointed star drawn in one stroke is filled, otherwise it stays a hole.
        path.setFillRule(d.st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        d.Fill(p, path);
        // drawPolyline does not close the figure, so the first point is appended for the last
        // side. The fill path was built earlier and has its own closing.
        poly << poly.first();
        d.Stroke(p, [&] { p->drawPolyline(poly); });
    }
    return TRUE;
}

// Right and bottom are exclusive, as in GDI. The rectangle is mapped to device pixels by R before
// its size is tested, so one that comes out empty there draws nothing yet still returns TRUE.
BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    if (d.pathOpen) {
        const CRect r = d.R(left, top, right, bottom);
        if (r.Width() > 0 && r.Height() > 0) {
            // The path runs through the last pixels inside the rectangle: for 10 to 20 the corners
            // lie at 10 and 19.
            const QPoint a(r.left, r.top), b(r.right - 1, r.bottom - 1);
            d.PathMoveTo(a);
            d.path.lineTo(b.x(), a.y());
            d.path.lineTo(b);
            d.path.lineTo(a.x(), b.y());
            d.path.closeSubpath();
        }
        return TRUE;
    }
    if (d.recorder) {
        d.recorder->Rectangle(left, top, right, bottom);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p || !d.BeginShape(p))
        return TRUE;
    const CRect r = d.R(left, top, right, bottom);
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0)
        return TRUE;
    if (d.PenIsNull()) {
        // Without a pen the rectangle loses its right and bottom pixel rows.
        if (w > 1 && h > 1 && d.Brush().style() != Qt::NoBrush)
            p->fillRect(QRect(r.left, r.top, w - 1, h - 1), d.Brush());
        return TRUE;
    }
    // A one-pixel pen covers exactly the border, so the fill can stay inside it; a 10 by 10
    // rectangle gets an 8 by 8 interior, and one of two pixels or less in either direction is all
    // border. For other widths the fill reaches under the stroke, so that no gap shows between
    // them.
    const int pw = d.PenPixels();
    if (d.Brush().style() != Qt::NoBrush) {
        if (pw == 1) {
            if (w > 2 && h > 2)
                p->fillRect(QRect(r.left + 1, r.top + 1, w - 2, h - 2), d.Brush());
        } else {
            p->fillRect(QRect(r.left, r.top, w - 1, h - 1), d.Brush());
        }
    }
    // Qt's drawRect with a one-pixel pen covers one pixel more than the size it is given, hence
    // the minus one: a width of 10 starting at 10 is passed as 9 and marks columns 10 to 19.
    d.Stroke(p, [&] { p->drawRect(QRect(r.left, r.top, w - 1, h - 1)); });
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    Impl& d = *m_impl;
    if (d.recorder) {
        d.recorder->RoundRect(left, top, right, bottom, width, height);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p || !d.BeginShape(p))
        return TRUE;
    const CRect r = d.R(left, top, right, bottom);
    if (r.Width() <= 0 || r.Height() <= 0)
        return TRUE;
    const QRectF box(r.left, r.top, r.Width() - 1, r.Height() - 1);
    // Width and height are the full axes of the corner ellipse, so they are halved after scaling,
    // and their sign is ignored. The radius is capped at half the box: with a scale of 1, a corner
    // width of 20 in a rectangle 8 wide gives min(10, 3.5) = 3.5, and the two corners meet in the
    // middle.
    const qreal rx = std::min<qreal>(d.SX(std::abs(width)) / 2.0, box.width() / 2);
    const qreal ry = std::min<qreal>(d.SY(std::abs(height)) / 2.0, box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, rx, ry);
    d.Fill(p, path);
    d.Stroke(p, [&] { p->drawPath(path); });
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    // addEllipse starts and closes a subpath of its own, so no PathMoveTo is needed here, unlike
    // in Rectangle.
    if (d.pathOpen) {
        const CRect r = d.R(left, top, right, bottom);
        if (r.Width() > 0 && r.Height() > 0)
            d.path.addEllipse(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1));
        return TRUE;
    }
    if (d.recorder) {
        d.recorder->Ellipse(left, top, right, bottom);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p || !d.BeginShape(p))
        return TRUE;
    const CRect r = d.R(left, top, right, bottom);
    if (r.Width() <= 0 || r.Height() <= 0)
        return TRUE;
    const QRect box(r.left, r.top, r.Width() - 1, r.Height() - 1);
    // Fill and outline are drawn separately: the first pass has no pen, and the outline is left to
    // Stroke, which sees the same box so that both follow the same curve.
    if (d.Brush().style() != Qt::NoBrush) {
        p->setPen(Qt::NoPen);
        p->setBrush(d.Brush());
        p->drawEllipse(box);
    }
    d.Stroke(p, [&] { p->drawEllipse(box); });
    return TRUE;
}

namespace {
enum class ArcKind { Arc, Chord, Pie };

// The arc of the ellipse in `box` from the radial through `start` to the one
// through `end`, counterclockwise on the device.
QPainterPath ArcPath(const QRectF& box, QPoint start, QPoint end, ArcKind kind)
{
    const QPointF c = box.center();
    // Device y grows downwards, so it is negated to make the angles counterclockwise.
    const double a1 = std::atan2(-(start.y() - c.y()), start.x() - c.x()) * 180.0 / M_PI;
    const double a2 = std::atan2(-(end.y() - c.y()), end.x() - c.x()) * 180.0 / M_PI;
    double span = a2 - a1;
    // The span has to be positive, or arcTo would run clockwise. Testing for zero as well makes
    // two points on the same radial yield the whole ellipse.
    while (span <= 0)
        span += 360.0;
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        // Starting at the centre makes arcTo add the first radial by itself, and closing the
        // subpath adds the second. The other kinds start on the curve through arcMoveTo, so no
        // line from the centre appears.
        path.moveTo(c);
        path.arcTo(box, a1, span);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a1);
        path.arcTo(box, a1, span);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    return path;
}
} // namespace

// Shared body of the three arc methods. The first two points span the bounding box, the third
// gives the starting radial and the fourth the ending one. The recorder gets the logical
// coordinates untouched; on the painter an empty box draws nothing and still counts as success.
#define VR_DC_ARC(Name, kind, fill)                                                                                  \
    BOOL CDC::Name(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)                                   \
    {                                                                                                                \
        Impl& d = *m_impl;                                                                                           \
        if (d.recorder) {                                                                                            \
            d.recorder->Name(x1, y1, x2, y2, x3, y3, x4, y4);                                                        \
            return TRUE;                                                                                             \
        }                                                                                                            \
        QPainter* p = d.Painter();                                                                                   \
        if (!p || !d.BeginShape(p))                                                                                  \
            return TRUE;                                                                                             \
        const CRect r = d.R(x1, y1, x2, y2);                                                                         \
        if (r.Width() <= 0 || r.Height() <= 0)                                                                       \
            return TRUE;                                                                                             \
        const QPainterPath path =                                                                                    \
            ArcPath(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1), d.P(x3, y3), d.P(x4, y4), kind);          \
        if (fill)                                                                                                    \
            d.Fill(p, path);                                                                                         \
        d.Stroke(p, [&] { p->drawPath(path); });                                                                     \
        return TRUE;                                                                                                 \
    }

// Arc stays open and is not filled, Chord joins its ends with a straight line, Pie joins them
// through the centre.
VR_DC_ARC(Arc, ArcKind::Arc, false)
VR_DC_ARC(Chord, ArcKind::Chord, true)
VR_DC_ARC(Pie, ArcKind::Pie, true)
#undef VR_DC_ARC

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    Impl& d = *m_impl;
    if (d.recorder) {
        d.recorder->SetPixel(x, y, colour);
        return colour;
    }
    QPainter* p = d.Painter();
    if (!p)
        return CLR_INVALID;
    // The composition mode stays set on the painter between calls, and DrawFocusRect or InvertRgn
    // may have left a raster operation there. Source makes the pixel replace what was there.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(d.P(x, y), QSize(1, 1)), dcsupport::ColourOf(d.Dev(colour)));
    // On a painter the caller gets the colour as converted by Dev for this device, which may
    // differ from the one asked for; the recorder branch hands back the colour unchanged.
    return d.Dev(colour);
}

// Reads the pixel memory directly, so it needs an image behind the DC: the selected bitmap of a
// memory DC, or a painter whose device is a QImage. Other targets, points outside the image and
// points outside the clip give CLR_INVALID.
COLORREF CDC::GetPixel(int x, int y) const
{
    const Impl& d = *m_impl;
    const QImage* image = nullptr;
    // The device type is checked before the cast, since a painter may equally well draw on
    // something that is not a QImage.
    if (d.memory)
        image = d.bitmap ? d.bitmap->Image() : nullptr;
    else if (d.painter && d.painter->device() && d.painter->device()->devType() == QInternal::Image)
        image = static_cast<const QImage*>(d.painter->device());
    if (!image)
        return CLR_INVALID;
    const QPoint p = d.P(x, y);
    // A window's client DC is moved to the client area inside the window's pixels.
    const QPoint at = d.memory ? p : d.painter->worldTransform().map(p);
    // Two coordinate systems meet here: the image bounds are tested with the translated point, the
    // clip with the untranslated one. If the client area starts at (4, 20), device point (1, 1) is
    // looked up at (5, 21) but clipped as (1, 1).
    if (!image->rect().contains(at) || (d.st.clipped && !d.st.clip.contains(p)))
        return CLR_INVALID;
    return RefOf(image->pixel(at));
}

// --- Fills and frames -------------------------------------------------------------------------

// Runs `draw` with `brush` selected in place of the current brush, telling a
// recorder about both changes.
template <class F>
static void WithBrush(DCState& st, IDrawingRecorder* recorder, bool& brushValid, const CBrush& brush, F&& draw)
{
    const LOGBRUSH oldLog = st.logBrush;
    const QImage oldPattern = st.pattern;
    const bool oldMono = st.monoPattern;
    st.logBrush = brush.LogBrush();
    st.pattern = brush.Pattern() ? *brush.Pattern() : QImage();
    st.monoPattern = brush.IsMonochromePattern() != FALSE;
    // Clearing the flag both here and after the restore keeps a brush cached for one setting from
    // being used under the other.
    brushValid = false;
    if (recorder)
        recorder->SelectBrush(st.logBrush, st.pattern.isNull() ? nullptr : &st.pattern, st.monoPattern);
    draw();
    st.logBrush = oldLog;
    st.pattern = oldPattern;
    st.monoPattern = oldMono;
    brushValid = false;
    if (recorder)
        recorder->SelectBrush(st.logBrush, st.pattern.isNull() ? nullptr : &st.pattern, st.monoPattern);
}

// Goes through PatBlt so that mapping, recording and clipping are left to one place; a null
// rectangle or a brush without a handle is ignored.
void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->GetSafeHandle())
        return;
    Impl& d = *m_impl;
    WithBrush(d.st, d.recorder, d.brushValid, *brush, [&] {
        PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, PATCOPY);
    });
}

// Fills by asking ExtTextOut for an opaque background without any text, which is why the
// background colour must be set first. That colour stays set afterwards, as in MFC; callers that
// must preserve it, such as DrawEdge, save and restore it themselves.
void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    if (!rect)
        return;
    SetBkColor(colour);
    const CRect r = dcsupport::Normalized(rect->left, rect->top, rect->right, rect->bottom);
    ExtTextOut(r.left, r.top, ETO_OPAQUE, &r, nullptr, 0);
}

// Negative sizes are allowed and extend to the left or upwards, because the other overload puts
// the edges in order. Draw3dRect relies on this.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->GetSafeHandle())
        return;
    const CRect r = dcsupport::Normalized(rect->left, rect->top, rect->right, rect->bottom);
    if (r.IsRectEmpty())
        return;
    Impl& d = *m_impl;
    // The border is one logical unit thick and lies inside the rectangle. The top and bottom rows
    // include the corners, so the side columns skip a row at each end and are dropped when there
    // is nothing between.
    WithBrush(d.st, d.recorder, d.brushValid, *brush, [&] {
        PatBlt(r.left, r.top, r.Width(), 1, PATCOPY);
        PatBlt(r.left, r.bottom - 1, r.Width(), 1, PATCOPY);
        if (r.Height() > 2) {
            PatBlt(r.left, r.top + 1, 1, r.Height() - 2, PATCOPY);
            PatBlt(r.right - 1, r.top + 1, 1, r.Height() - 2, PATCOPY);
        }
    });
}

// Inverting is its own undo: a second call with the same rectangle restores the pixels.
void CDC::InvertRect(const RECT* rect)
{
    if (rect)
        PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

void CDC::DrawFocusRect(const RECT* rect)
{
    if (!rect)
        return;
    Impl& d = *m_impl;
    // A recorder gets a solid inverted frame in place of the dotted one. The sides leave out the
    // corner rows, since a pixel inverted twice would come out unchanged.
    if (d.recorder) {
        const CRect r = dcsupport::Normalized(rect->left, rect->top, rect->right, rect->bottom);
        d.recorder->PatBlt(r.left, r.top, r.Width(), 1, DSTINVERT);
        d.recorder->PatBlt(r.left, r.bottom - 1, r.Width(), 1, DSTINVERT);
        d.recorder->PatBlt(r.left, r.top + 1, 1, r.Height() - 2, DSTINVERT);
        d.recorder->PatBlt(r.right - 1, r.top + 1, 1, r.Height() - 2, DSTINVERT);
        return;
    }
    QPainter* p = d.Painter();
    if (!p)
        return;
    const CRect r = d.R(rect->left, rect->top, rect->right, rect->bottom);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // Every other pixel of the frame inverted, aligned on the device so that
    // the same call restores what was there.
    static const QBrush dots = [] {
        // A new QImage has undefined contents, so all four pixels are set. Under XOR white inverts
        // the colour below and black leaves it alone, which yields the checkerboard.
        QImage cell(2, 2, QImage::Format_RGB32);
        cell.setPixel(0, 0, qRgb(255, 255, 255));
        cell.setPixel(1, 1, qRgb(255, 255, 255));
        cell.setPixel(1, 0, qRgb(0, 0, 0));
        cell.setPixel(0, 1, qRgb(0, 0, 0));
        return QBrush(cell);
    }();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setBrushOrigin(0, 0);
    // The frame is built as a region because its rectangles do not overlap, so no pixel is XORed
    // twice. At two pixels or less in either direction there is no interior to cut out and the
    // whole rectangle is dotted.
    QRegion frame(ToQRect(r));
    if (r.Width() > 2 && r.Height() > 2)
        frame -= QRegion(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2);
    for (const QRect& part : frame)
        p->fillRect(part, dots);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// The bottom-right colour owns the top-right and bottom-left corners, the first two strips
// stopping one short of them. With x = 10 and cx = 20 the top strip covers columns 10 to 28; the
// right one starts at 30 with width -1 and so covers column 29. The background colour is left at
// bottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

// Draws up to two nested rings, outer before inner, each shrinking `r` for what follows. BF_MONO
// wins over BF_FLAT, and without either the colours come from the raised and sunken bits, raised
// winning if both are set for one ring.
BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    CRect r = dcsupport::Normalized(rect->left, rect->top, rect->right, rect->bottom);
    const COLORREF savedBk = GetBkColor();
    // One ring of the edge: its top-left and bottom-right colours.
    auto ring = [&](COLORREF tl, COLORREF br) {
        if (r.IsRectEmpty())
            return;
        if (flags & BF_TOP)
            FillSolidRect(r.left, r.top, r.Width(), 1, tl);
        if (flags & BF_LEFT)
            FillSolidRect(r.left, r.top, 1, r.Height(), tl);
        if (flags & BF_BOTTOM)
            FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
        if (flags & BF_RIGHT)
            FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
        // A side gives up a pixel only if it was drawn, so the next ring and the middle reach
        // right up to an omitted side. After two full rings a rectangle of 0 to 20 has become 2 to
        // 18.
        if (flags & BF_TOP) ++r.top;
        if (flags & BF_LEFT) ++r.left;
        if (flags & BF_BOTTOM) --r.bottom;
        if (flags & BF_RIGHT) --r.right;
    };
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), hilight = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    if (flags & BF_MONO) {
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
            ring(GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
            ring(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
    } else if (flags & BF_FLAT) {
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
            ring(shadow, shadow);
        if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
            ring(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));
    } else {
        if (edge & BDR_RAISEDOUTER)
            ring(light, dark);
        else if (edge & BDR_SUNKENOUTER)
            ring(shadow, hilight);
        if (edge & BDR_RAISEDINNER)
            ring(hilight, shadow);
        else if (edge & BDR_SUNKENINNER)
            ring(dark, light);
    }
    if ((flags & BF_MIDDLE) && !r.IsRectEmpty())
        FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
    // Each FillSolidRect above changed the background colour, so it is put back before returning.
    SetBkColor(savedBk);
    // The caller gets back what is left inside the edge, with its sides in order even if they came
    // in reversed. The check box in DrawFrameControl uses this to find its field.
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

// Composes each control from the other drawing methods, so it works on a recorder as well as on a
// painter. Null or empty rectangles fail before anything is selected; past that point all branches
// run on to the restoring code at the end, which a new early return would skip.
BOOL CDC::DrawFrameControl(RECT* rect, UINT type, UINT state)
{
    if (!rect)
        return FALSE;
    const CRect r = dcsupport::Normalized(rect->left, rect->top, rect->right, rect->bottom);
    if (r.IsRectEmpty())
        return FALSE;
    const COLORREF savedBk = GetBkColor();
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    const bool pushed = (state & DFCS_PUSHED) != 0;
    const COLORREF ink = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    CPen inkPen(PS_SOLID, 0, ink);
    CBrush inkBrush(ink);
    CPen* oldPen = SelectObject(&inkPen);
    CBrush* oldBrush = SelectObject(&inkBrush);
    BOOL done = TRUE;
    // The order of the button tests matters: a push button must match all five low bits, a radio
    // button needs just its own bit, and the remaining button states are drawn as check boxes.
    if (type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONPUSH) {
        CRect face = r;
        DrawEdge(&face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? static_cast<UINT>(BF_FLAT) : 0u));
    } else if (type == DFC_BUTTON && (state & DFCS_BUTTONRADIO)) {
        // A round box of the rectangle's smaller side, a dot when checked.
        const LONG side = std::min(r.Width(), r.Height());
        const CRect box(r.left, r.top, r.left + side, r.top + side);
        CPen shadow(PS_SOLID, 0, GetSysColor(COLOR_3DSHADOW));
        CBrush field(GetSysColor(inactive || pushed ? COLOR_3DFACE : COLOR_WINDOW));
        SelectObject(&shadow);
        SelectObject(&field);
        Ellipse(&box);
        // `shadow` and `field` end with this block, so the ink pen and brush, which outlive it,
        // are selected again first. They also draw the dot.
        SelectObject(&inkPen);
        SelectObject(&inkBrush);
        if (state & DFCS_CHECKED) {
            // About a third of the box, and at least two units. With a side of 13 the dot is 4
            // across and runs from 4 to 8 inside the box.
            const LONG d = std::max<LONG>(2, side / 3);
            const LONG c = side / 2;
            Ellipse(box.left + c - d / 2, box.top + c - d / 2, box.left + c - d / 2 + d, box.top + c - d / 2 + d);
        }
    } else if (type == DFC_BUTTON) {
        // A square box with a sunken edge, a tick when checked.
        const LONG side = std::min(r.Width(), r.Height());
        CRect box(r.left, r.top, r.left + side, r.top + side);
        DrawEdge(&box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillSolidRect(&box, GetSysColor(inactive || pushed ? COLOR_3DFACE : COLOR_WINDOW));
        if (state & DFCS_CHECKED) {
            // The tick is scaled to the field left by DrawEdge, not to the whole box. A 13-pixel
            // box leaves 9, which puts the points at (1, 4), (3, 6) and (7, 2) from the field's
            // corner.
            const LONG w = box.Width();
            const POINT tick[] = {{box.left + w / 5, box.top + w / 2},
                                  {box.left + w * 2 / 5, box.top + w * 7 / 10},
                                  {box.left + w * 4 / 5, box.top + w / 4}};
            // Drawn twice, one row apart, for a thicker tick without needing a wider pen.
            for (int dy = 0; dy < 2; ++dy) {
                POINT line[3];
                for (int i = 0; i < 3; ++i)
                    line[i] = POINT{tick[i].x, tick[i].y + dy};
                Polyline(line, 3);
            }
        }
    } else if (type == DFC_CAPTION) {
        // A caption button: a raised face with its glyph in the middle.
        CRect face = r;
        DrawEdge(&face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? static_cast<UINT>(BF_FLAT) : 0u));
        // Leaves about three pixels around the glyph: a face of 18 by 16 gives a side of 10, set 4
        // in and 3 down. A pushed button shifts the glyph one pixel right and down.
        const LONG side = std::max<LONG>(3, std::min(r.Width(), r.Height()) - 6);
        const LONG left = r.left + (r.Width() - side) / 2 + (pushed ? 1 : 0);
        const LONG top = r.top + (r.Height() - side) / 2 + (pushed ? 1 : 0);
        switch (state & 0xF) {
        case DFCS_CAPTIONCLOSE:
            // A cross two pixels thick.
            for (LONG i = 0; i < side; ++i) {
                FillSolidRect(left + i, top + i, 2, 1, ink);
                FillSolidRect(left + side - 1 - i, top + i, 2, 1, ink);
            }
            break;
        case DFCS_CAPTIONMIN: FillSolidRect(left, top + side - 2, side, 2, ink); break;
        // The caption states other than close and minimize share this glyph.
        default: {
            // A window: a frame with a thick top.
            FillSolidRect(left, top, side, 2, ink);
            FillSolidRect(left, top + side - 1, side, 1, ink);
            FillSolidRect(left, top, 1, side, ink);
            FillSolidRect(left + side - 1, top, 1, side, ink);
            break;
        }
        }
    } else if (type == DFC_SCROLL) {
        CRect face = r;
        DrawEdge(&face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? static_cast<UINT>(BF_FLAT) : 0u));
        // A solid triangle in the middle pointing the arrow's way, built of
        // lines one pixel shorter at each end, so that it stays sharp when small.
        const UINT way = (state & 0xF) == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : (state & 0xF);
        const LONG depth = std::max<LONG>(2, (std::min(r.Width(), r.Height()) + 2) / 4);
        const LONG cx = r.left + r.Width() / 2 + (pushed ? 1 : 0), cy = r.top + r.Height() / 2 + (pushed ? 1 : 0);
        // For a 16-pixel face the depth is (16 + 2) / 4 = 4, so the lines are 7, 5, 3 and 1 long
        // at offsets -2 to 1. Up and left subtract the offset and down and right add it, which
        // turns the tip the right way.
        for (LONG i = 0; i < depth; ++i) {
            const LONG half = depth - 1 - i; // the tip row has half-length 0
            const LONG at = i - depth / 2;   // rows from the base to the tip
            switch (way) {
            case DFCS_SCROLLUP: FillSolidRect(cx - half, cy - at, 2 * half + 1, 1, ink); break;
            case DFCS_SCROLLDOWN: FillSolidRect(cx - half, cy + at, 2 * half + 1, 1, ink); break;
            case DFCS_SCROLLLEFT: FillSolidRect(cx - at, cy - half, 1, 2 * half + 1, ink); break;
            default: FillSolidRect(cx + at, cy - half, 1, 2 * half + 1, ink); break;
            }
        }
    } else {
        done = FALSE;
    }
    // The ink pen and brush are locals of this method, so the caller's objects must be selected
    // again before they are destroyed.
    SelectObject(oldPen);
    SelectObject(oldBrush);
    SetBkColor(savedBk);
    return done;
}

// Region rectangles are in device units. The painter takes them as they are, while a recorder
// expects logical units, so there they are converted back through DPtoLP first.
BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (!region || !brush || !brush->GetSafeHandle())
        return FALSE;
    Impl& d = *m_impl;
    WithBrush(d.st, d.recorder, d.brushValid, *brush, [&] {
        for (const QRect& part : region->Region()) {
            if (d.recorder) {
                CRect r = FromQRect(part);
                DPtoLP(&r);
                d.recorder->PatBlt(r.left, r.top, r.Width(), r.Height(), PATCOPY);
            } else if (QPainter* p = d.Painter(); p && d.Brush().style() != Qt::NoBrush) {
                p->setCompositionMode(QPainter::CompositionMode_SourceOver);
                p->setBrushOrigin(0, 0);
                p->fillRect(part, d.Brush());
            }
        }
    });
    return TRUE;
}

// A pixel belongs to the interior if the pixels `width` to its left and right and `height` above
// and below it are in the region too; the rest is the frame. For a 10 by 10 region with width 2
// and height 1 the interior is 6 by 8, leaving 52 pixels to fill. FillRgn checks the brush's
// handle.
BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (!region || !brush)
        return FALSE;
    const QRegion& r = region->Region();
    const QRegion inner = r & r.translated(width, 0) & r.translated(-width, 0) & r.translated(0, height) &
                          r.translated(0, -height);
    CRgn frame;
    frame.SetRegion(r - inner);
    return FillRgn(&frame, brush);
}

BOOL CDC::InvertRgn(CRgn* region)
{
    if (!region)
        return FALSE;
    Impl& d = *m_impl;
    for (const QRect& part : region->Region()) {
        if (d.recorder) {
            CRect r = FromQRect(part);
            DPtoLP(&r);
            d.recorder->PatBlt(r.left, r.top, r.Width(), r.Height(), DSTINVERT);
        } else if (QPainter* p = d.Painter()) {
            // This operation ignores the source colour, so black merely marks which pixels to
            // invert.
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            p->fillRect(part, Qt::black);
        }
    }
    return TRUE;
}

// --- Paths ------------------------------------------------------------------------------------

BOOL CDC::BeginPath()
{
    Impl& d = *m_impl;
    d.path = QPainterPath();
    d.pathOpen = true;
    d.pathClosed = false;
    return TRUE;
}

// Leaves the path finished but stored, the state WidenPath and PathToRegion require. Here
// `pathClosed` means that collecting has ended; open subpaths are not joined up.
BOOL CDC::EndPath()
{
    Impl& d = *m_impl;
    if (!d.pathOpen)
        return FALSE;
    d.pathOpen = false;
    d.pathClosed = true;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    Impl& d = *m_impl;
    d.path = QPainterPath();
    d.pathOpen = d.pathClosed = false;
    return TRUE;
}

// Replaces the path with the outline of its stroke, using the width of the pen selected now, not
// when the path was built. The path stays finished, so PathToRegion can follow.
BOOL CDC::WidenPath()
{
    Impl& d = *m_impl;
    if (!d.pathClosed)
        return FALSE;
    QPainterPathStroker stroker;
    stroker.setWidth(d.PenPixels());
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The outline of a stroke overlaps itself at joins; merged, it reads the
    // same under either fill mode.
    d.path = stroker.createStroke(d.path).simplified();
    return TRUE;
}

// Uses up the path on success: a second call without a new BeginPath and EndPath returns FALSE. A
// null region is refused before that and leaves the path in place.
BOOL CDC::PathToRegion(CRgn* region)
{
    Impl& d = *m_impl;
    if (!d.pathClosed || !region)
        return FALSE;
    QPainterPath path = d.path;
    d.path = QPainterPath();
    d.pathClosed = false;
    path.setFillRule(d.st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Filled as Polygon fills (aliased: a pixel whose centre is inside), then
    // read back row by row into bands of rectangles.
    const QRect box = path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    QRegion result;
    // The product is taken in 64 bits because two large int sides could overflow. Above 64 Mi
    // pixels, the area of 8192 by 8192, no mask is made, and the region is set empty while the
    // result is still TRUE.
    if (!path.isEmpty() && box.width() > 0 && box.height() > 0 &&
        static_cast<long long>(box.width()) * box.height() <= 64LL * 1024 * 1024) {
        QImage mask(box.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        {
            // The inner scope ends the painter before the mask is read. The translation brings the
            // box's corner to the mask's origin, and the rectangles add it back later.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.translate(-box.left(), -box.top());
            p.fillPath(path, QColor(255, 255, 255));
        }
        // Rows with the same runs make one band, as a region keeps them.
        QList<QRect> rects;
        std::vector<std::pair<int, int>> band, runs;
        int bandTop = 0;
        const auto flush = [&](int bottom) {
            for (const auto& [from, to] : band)
                rects.append(QRect(box.left() + from, box.top() + bandTop, to - from, bottom - bandTop));
        };
        // Runs one row past the end, where `runs` stays empty, so that a band reaching the last
        // row is still flushed. If rows 1 and 2 hold the run 1 to 4 and row 3 holds 1 to 6, the
        // change at row 3 emits one rectangle 3 wide and 2 high.
        for (int y = 0; y <= mask.height(); ++y) {
            runs.clear();
            if (y < mask.height()) {
                const uchar* line = mask.constScanLine(y);
                for (int x = 0; x < mask.width();) {
                    if (!line[x]) {
                        ++x;
                        continue;
                    }
                    const int start = x;
                    while (x < mask.width() && line[x])
                        ++x;
                    runs.emplace_back(start, x);
                }
            }
            if (runs != band) {
                flush(y);
                band = runs;
                bandTop = y;
            }
        }
        // setRects takes the list as given and expects it sorted by row and then column, without
        // overlaps and with equal neighbouring bands merged. The scan order and the comparison of
        // runs provide that.
        result.setRects(rects.constData(), static_cast<int>(rects.size()));
    }
    region->SetRegion(result);
    return TRUE;
}

// --- Free functions ---------------------------------------------------------------------------

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    // A null handle is answered here, before FromHandle is asked for a CDC.
    return dc ? CDC::FromHandle(dc)->DrawFrameControl(rect, type, state) : FALSE;
}
