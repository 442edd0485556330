#pragma once
// What the files of CDC share: the state a DC keeps (what SaveDC saves), the
// mapping of logical units to device pixels, and the Qt pen, brush and font
// made from that state. Not for callers outside platform/draw.

#include "platform/core/Geometry.h"
#include "platform/draw/DC.h"
#include "platform/draw/DrawingRecorder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace dcsupport {

inline CRect Normalized(LONG l, LONG t, LONG r, LONG b)
{
    return CRect(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
}

inline QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A colour as a monochrome device keeps it: the nearer of black and white.
inline COLORREF MonoOf(COLORREF c)
{
    const int lum = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return lum >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// The 8 × 8 hatch cells: which pixels carry the hatch colour.
inline bool HatchBit(int hatch, int x, int y)
{
    switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

// Dash lengths of the styled one-pixel pens.
inline QList<qreal> DashesOf(UINT style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Composition of the line and fill drawing modes; R2_BLACK, R2_WHITE and
// R2_NOP are handled by the caller.
inline QPainter::CompositionMode ModeOfRop2(int rop)
{
    switch (rop) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Measurements per font and measurer: layout code measures the same few
// fonts thousands of times per paint.
struct FontEntry {
    TEXTMETRIC tm;
    int advances[256];
};

// The measurements of `font` by the installed measurer (DCText.cpp).
const FontEntry& MeasuredFont(const LOGFONT& font);

} // namespace dcsupport

struct DCState {
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    LOGPEN logPen;
    LOGBRUSH logBrush;
    QImage pattern;
    bool monoPattern = false;
    LOGFONT logFont;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT align = TA_LEFT | TA_TOP;
    int polyFill = ALTERNATE;
    int stretch = BLACKONWHITE;
    int mapMode = MM_TEXT;
    POINT wOrg, vOrg;
    SIZE wExt{1, 1}, vExt{1, 1};
    bool viewportExtSet = false; // by SetViewportExt, in the isotropic and anisotropic modes
    POINT cur;
    bool clipped = false;
    QRegion clip; // device pixels
};

struct CDC::Impl {
    DCState st;
    std::vector<DCState> saved;

    QPainter* painter = nullptr;          // the external painter, or ownPainter
    std::unique_ptr<QPainter> ownPainter; // on the selected bitmap or a window surface
    bool external = false;
    bool baseClipped = false;
    QRegion baseClip;
    QRect bounds;
    int technology = DT_RASDISPLAY;
    int dpi = kScreenDpi;

    bool memory = false;
    std::unique_ptr<CBitmap> defaultBitmap;
    CBitmap* bitmap = nullptr;

    IDrawingRecorder* recorder = nullptr;
    CRect boundsRect; // SetBoundsRect

    // BeginPath .. EndPath: figures go to `path` (device pixels) instead of the device.
    bool pathOpen = false;
    bool pathClosed = false;
    QPainterPath path;
    void PathMoveTo(QPoint p) { path.moveTo(p); }
    void PathLineTo(QPoint from, QPoint to)
    {
        if (path.elementCount() == 0 || path.currentPosition() != QPointF(from))
            path.moveTo(from);
        path.lineTo(to);
    }
    bool boundsEnabled = false;

    // Qt objects made from the state, rebuilt only when it changes.
    bool penValid = false, brushValid = false, clipValid = false, fontValid = false;
    QPen qpen;
    QBrush qbrush;
    LOGFONT deviceFont;
    const dcsupport::FontEntry* fontEntry = nullptr; // measurements of deviceFont
    unsigned fontGeneration = 0;          // of the measurer that gave them

    bool Mono() const { return memory && bitmap && bitmap->IsMonochrome(); }
    COLORREF Dev(COLORREF c) const { return Mono() ? dcsupport::MonoOf(c) : c; }
    void Dirty() { penValid = brushValid = clipValid = fontValid = false; }

    // --- Mapping ---
    LONG X(LONG x) const { return ScaleRound(static_cast<long long>(x) - st.wOrg.x, st.vExt.cx, st.wExt.cx) + st.vOrg.x; }
    LONG Y(LONG y) const { return ScaleRound(static_cast<long long>(y) - st.wOrg.y, st.vExt.cy, st.wExt.cy) + st.vOrg.y; }
    LONG LX(LONG x) const { return ScaleRound(static_cast<long long>(x) - st.vOrg.x, st.wExt.cx, st.vExt.cx) + st.wOrg.x; }
    LONG LY(LONG y) const { return ScaleRound(static_cast<long long>(y) - st.vOrg.y, st.wExt.cy, st.vExt.cy) + st.wOrg.y; }
    LONG SX(LONG v) const { return ScaleRound(v, std::abs(st.vExt.cx), std::abs(st.wExt.cx)); }
    LONG SY(LONG v) const { return ScaleRound(v, std::abs(st.vExt.cy), std::abs(st.wExt.cy)); }
    LONG LSX(LONG v) const { return ScaleRound(v, std::abs(st.wExt.cx), std::abs(st.vExt.cx)); }
    LONG LSY(LONG v) const { return ScaleRound(v, std::abs(st.wExt.cy), std::abs(st.vExt.cy)); }
    // Sizes measured in pixels (text, icons) and the logical sizes they come
    // from. A picture being recorded has no device: a window extent given
    // alone says how large the picture is for its player, not a scale, so
    // until a viewport extent is given it measures one logical unit to a pixel.
    bool OwnScale() const
    {
        return recorder && !st.viewportExtSet && (st.mapMode == MM_ANISOTROPIC || st.mapMode == MM_ISOTROPIC);
    }
    LONG PixelsX(LONG v) const { return OwnScale() ? v : SX(v); }
    LONG PixelsY(LONG v) const { return OwnScale() ? v : SY(v); }
    LONG UnitsX(LONG v) const { return OwnScale() ? v : LSX(v); }
    LONG UnitsY(LONG v) const { return OwnScale() ? v : LSY(v); }
    QPoint P(LONG x, LONG y) const { return QPoint(X(x), Y(y)); }
    // The device rectangle of a logical one, normalised (right and bottom outside).
    CRect R(LONG l, LONG t, LONG r, LONG b) const { return dcsupport::Normalized(X(l), Y(t), X(r), Y(b)); }

    void FixIsotropic()
    {
        if (st.mapMode != MM_ISOTROPIC)
            return;
        const double rx = std::abs(static_cast<double>(st.vExt.cx) / st.wExt.cx);
        const double ry = std::abs(static_cast<double>(st.vExt.cy) / st.wExt.cy);
        // The larger scale shrinks to the smaller one, keeping the signs.
        if (rx < ry) {
            const LONG v = ScaleRound(std::abs(st.wExt.cy), std::abs(st.vExt.cx), std::abs(st.wExt.cx));
            st.vExt.cy = st.vExt.cy < 0 ? -v : v;
        } else if (ry < rx) {
            const LONG v = ScaleRound(std::abs(st.wExt.cx), std::abs(st.vExt.cy), std::abs(st.wExt.cy));
            st.vExt.cx = st.vExt.cx < 0 ? -v : v;
        }
        if (st.vExt.cx == 0)
            st.vExt.cx = 1;
        if (st.vExt.cy == 0)
            st.vExt.cy = 1;
    }

    // --- Device ---
    QPainter* Painter()
    {
        if (!painter)
            return nullptr;
        if (!clipValid) {
            clipValid = true;
            if (st.clipped)
                painter->setClipRegion(baseClipped ? (st.clip & baseClip) : st.clip);
            else if (baseClipped)
                painter->setClipRegion(baseClip);
            else
                painter->setClipping(false);
        }
        return painter;
    }

    QRect DeviceRect() const
    {
        if (memory)
            return bitmap && bitmap->Image() ? bitmap->Image()->rect() : QRect(0, 0, 1, 1);
        return bounds;
    }

    void BeginBitmapPainter()
    {
        ownPainter.reset();
        painter = nullptr;
        if (bitmap && bitmap->Image()) {
            ownPainter = std::make_unique<QPainter>(bitmap->Image());
            painter = ownPainter.get();
        }
        clipValid = false;
    }

    // --- Pens and brushes ---
    bool PenIsNull() const { return st.logPen.lopnStyle == PS_NULL; }

    int PenPixels() const
    {
        const LONG w = st.logPen.lopnWidth.x;
        return w <= 0 ? 1 : std::max<LONG>(1, SX(w));
    }

    const QPen& Pen()
    {
        if (!penValid) {
            penValid = true;
            if (PenIsNull()) {
                qpen = QPen(Qt::NoPen);
            } else {
                COLORREF c = st.logPen.lopnColor;
                if (st.rop2 == R2_BLACK)
                    c = RGB(0, 0, 0);
                else if (st.rop2 == R2_WHITE)
                    c = RGB(255, 255, 255);
                const int w = PenPixels();
                qpen = QPen(dcsupport::ColourOf(Dev(c)), w == 1 ? 0 : w);
                if (w == 1) {
                    // Flat ends leave the last pixel of a line undrawn.
                    qpen.setCapStyle(Qt::FlatCap);
                    qpen.setJoinStyle(Qt::MiterJoin);
                    const QList<qreal> dashes = dcsupport::DashesOf(st.logPen.lopnStyle);
                    if (!dashes.isEmpty())
                        qpen.setDashPattern(dashes);
                } else {
                    qpen.setCapStyle(Qt::RoundCap);
                    qpen.setJoinStyle(Qt::RoundJoin);
                }
            }
        }
        return qpen;
    }

    bool StyledOpaque() const
    {
        return st.bkMode == OPAQUE && !PenIsNull() && PenPixels() == 1 && !dcsupport::DashesOf(st.logPen.lopnStyle).isEmpty();
    }

    QBrush MakeBrush(const LOGBRUSH& lb, const QImage& pattern, bool monoPattern) const
    {
        switch (lb.lbStyle) {
        case BS_NULL: return QBrush(Qt::NoBrush);
        case BS_HATCHED: {
            QImage cell(8, 8, QImage::Format_ARGB32);
            const QRgb ink = dcsupport::ColourOf(Dev(lb.lbColor)).rgba();
            const QRgb paper = st.bkMode == OPAQUE ? dcsupport::ColourOf(Dev(st.bk)).rgba() : qRgba(0, 0, 0, 0);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    cell.setPixel(x, y, dcsupport::HatchBit(lb.lbHatch, x, y) ? ink : paper);
            return QBrush(cell);
        }
        case BS_PATTERN: {
            if (pattern.isNull())
                return QBrush(Qt::NoBrush);
            QImage cell = pattern.convertToFormat(QImage::Format_RGB32);
            if (monoPattern) {
                const QRgb ink = dcsupport::ColourOf(Dev(st.text)).rgb(), paper = dcsupport::ColourOf(Dev(st.bk)).rgb();
                for (int y = 0; y < cell.height(); ++y)
                    for (int x = 0; x < cell.width(); ++x)
                        cell.setPixel(x, y, qRed(cell.pixel(x, y)) ? paper : ink);
            }
            return QBrush(cell);
        }
        default: return QBrush(dcsupport::ColourOf(Dev(lb.lbColor)));
        }
    }

    const QBrush& Brush()
    {
        if (!brushValid) {
            brushValid = true;
            if (st.rop2 == R2_BLACK || st.rop2 == R2_WHITE) {
                qbrush = st.logBrush.lbStyle == BS_NULL
                             ? QBrush(Qt::NoBrush)
                             : QBrush(st.rop2 == R2_BLACK ? QColor(Qt::black) : QColor(Qt::white));
            } else {
                qbrush = MakeBrush(st.logBrush, st.pattern, st.monoPattern);
            }
        }
        return qbrush;
    }

    // Sets the line and fill drawing mode; false when nothing is to be drawn.
    bool BeginShape(QPainter* p)
    {
        if (st.rop2 == R2_NOP)
            return false;
        p->setCompositionMode(dcsupport::ModeOfRop2(st.rop2));
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setBrushOrigin(0, 0);
        return true;
    }

    // Strokes with the pen, the gaps of a styled pen first in the background colour.
    template <class F> void Stroke(QPainter* p, F&& draw)
    {
        if (PenIsNull())
            return;
        p->setBrush(Qt::NoBrush);
        if (StyledOpaque()) {
            QPen gap(dcsupport::ColourOf(Dev(st.bk)), 0);
            gap.setCapStyle(Qt::FlatCap);
            p->setPen(gap);
            draw();
        }
        p->setPen(Pen());
        draw();
    }

    void Fill(QPainter* p, const QPainterPath& path)
    {
        if (Brush().style() == Qt::NoBrush)
            return;
        p->fillPath(path, Brush());
    }

    // --- Fonts ---
    // The selected font with its height in device pixels.
    const LOGFONT& DeviceFont()
    {
        if (!fontValid) {
            fontValid = true;
            fontEntry = nullptr;
            deviceFont = st.logFont;
            const LONG h = st.logFont.lfHeight;
            if (h != 0) {
                const LONG d = std::max<LONG>(1, PixelsY(std::abs(h)));
                deviceFont.lfHeight = h < 0 ? -d : d;
            }
            if (st.logFont.lfWidth != 0)
                deviceFont.lfWidth = std::max<LONG>(1, PixelsX(std::abs(st.logFont.lfWidth)));
        }
        return deviceFont;
    }

    const dcsupport::FontEntry& Font()
    {
        const LOGFONT& font = DeviceFont();
        if (!fontEntry || fontGeneration != TextMeasurerGeneration()) {
            fontGeneration = TextMeasurerGeneration();
            fontEntry = &dcsupport::MeasuredFont(font);
        }
        return *fontEntry;
    }

    // Device advances of the text; `widths` (logical) replace the font's.
    std::vector<int> Advances(const char* text, int length, const int* widths)
    {
        std::vector<int> adv(static_cast<size_t>(std::max(length, 0)));
        if (widths) {
            long long sum = 0;
            LONG prev = 0;
            for (int i = 0; i < length; ++i) {
                sum += widths[i];
                const LONG pos = PixelsX(static_cast<LONG>(sum));
                adv[i] = pos - prev;
                prev = pos;
            }
        } else {
            const dcsupport::FontEntry& f = Font();
            for (int i = 0; i < length; ++i)
                adv[i] = f.advances[static_cast<unsigned char>(text[i])];
        }
        return adv;
    }
};
