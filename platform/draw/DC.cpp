#include "platform/core/Geometry.h"
#include "platform/draw/DC.h"

#include "platform/draw/DrawingRecorder.h"
#include "platform/draw/GuiApplication.h"
#include "platform/draw/QtRect.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

CRect Normalized(LONG l, LONG t, LONG r, LONG b)
{
    return CRect(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
}

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF RefOf(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// A colour as a monochrome device keeps it: the nearer of black and white.
COLORREF MonoOf(COLORREF c)
{
    const int lum = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return lum >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// The 8 × 8 hatch cells: which pixels carry the hatch colour.
bool HatchBit(int hatch, int x, int y)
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
QList<qreal> DashesOf(UINT style)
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
QPainter::CompositionMode ModeOfRop2(int rop)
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

// Composition of a bit-block operation between source (or pattern) and
// destination; `usesSource` tells which of the two it combines.
bool ModeOfRop3(DWORD rop, QPainter::CompositionMode& mode, bool& usesSource)
{
    usesSource = true;
    switch (rop) {
    case SRCCOPY: mode = QPainter::CompositionMode_Source; return true;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; return true;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; return true;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; return true;
    case SRCERASE: mode = QPainter::RasterOp_SourceAndNotDestination; return true;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; return true;
    case NOTSRCERASE: mode = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case MERGEPAINT: mode = QPainter::RasterOp_NotSourceOrDestination; return true;
    default: break;
    }
    usesSource = false;
    switch (rop) {
    case PATCOPY: mode = QPainter::CompositionMode_Source; return true;
    case PATINVERT: mode = QPainter::RasterOp_SourceXorDestination; return true;
    case DSTINVERT: mode = QPainter::RasterOp_NotDestination; return true;
    case BLACKNESS: mode = QPainter::RasterOp_ClearDestination; return true;
    case WHITENESS: mode = QPainter::RasterOp_SetDestination; return true;
    default: return false;
    }
}

// Measurements per font and measurer: layout code measures the same few
// fonts thousands of times per paint.
struct FontEntry {
    TEXTMETRIC tm;
    int advances[256];
};

std::mutex g_fontCacheLock;
std::unordered_map<std::string, std::unique_ptr<FontEntry>> g_fontCache;

const FontEntry& MeasuredFont(const LOGFONT& font)
{
    ITextMeasurer& measurer = GetTextMeasurer();
    LOGFONT key = font;
    const size_t n = strnlen(key.lfFaceName, LF_FACESIZE);
    std::memset(key.lfFaceName + n, 0, LF_FACESIZE - n);
    const std::string k(reinterpret_cast<const char*>(&key), sizeof key);
    std::lock_guard lock(g_fontCacheLock);
    static unsigned generation = 0;
    if (generation != TextMeasurerGeneration()) {
        generation = TextMeasurerGeneration();
        g_fontCache.clear();
    }
    auto& slot = g_fontCache[k];
    if (!slot) {
        auto entry = std::make_unique<FontEntry>();
        measurer.GetMetrics(key, entry->tm);
        char all[256];
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        measurer.GetAdvances(key, all, 256, entry->advances);
        slot = std::move(entry);
    }
    return *slot;
}

LOGFONT StockFontOf(int index) { return static_cast<CFont*>(GetStockObject(index))->LogFont(); }

} // namespace

// ---------------------------------------------------------------------------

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
    const FontEntry* fontEntry = nullptr; // measurements of deviceFont
    unsigned fontGeneration = 0;          // of the measurer that gave them

    bool Mono() const { return memory && bitmap && bitmap->IsMonochrome(); }
    COLORREF Dev(COLORREF c) const { return Mono() ? MonoOf(c) : c; }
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
    CRect R(LONG l, LONG t, LONG r, LONG b) const { return Normalized(X(l), Y(t), X(r), Y(b)); }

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
                qpen = QPen(ColourOf(Dev(c)), w == 1 ? 0 : w);
                if (w == 1) {
                    // Flat ends leave the last pixel of a line undrawn.
                    qpen.setCapStyle(Qt::FlatCap);
                    qpen.setJoinStyle(Qt::MiterJoin);
                    const QList<qreal> dashes = DashesOf(st.logPen.lopnStyle);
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
        return st.bkMode == OPAQUE && !PenIsNull() && PenPixels() == 1 && !DashesOf(st.logPen.lopnStyle).isEmpty();
    }

    QBrush MakeBrush(const LOGBRUSH& lb, const QImage& pattern, bool monoPattern) const
    {
        switch (lb.lbStyle) {
        case BS_NULL: return QBrush(Qt::NoBrush);
        case BS_HATCHED: {
            QImage cell(8, 8, QImage::Format_ARGB32);
            const QRgb ink = ColourOf(Dev(lb.lbColor)).rgba();
            const QRgb paper = st.bkMode == OPAQUE ? ColourOf(Dev(st.bk)).rgba() : qRgba(0, 0, 0, 0);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    cell.setPixel(x, y, HatchBit(lb.lbHatch, x, y) ? ink : paper);
            return QBrush(cell);
        }
        case BS_PATTERN: {
            if (pattern.isNull())
                return QBrush(Qt::NoBrush);
            QImage cell = pattern.convertToFormat(QImage::Format_RGB32);
            if (monoPattern) {
                const QRgb ink = ColourOf(Dev(st.text)).rgb(), paper = ColourOf(Dev(st.bk)).rgb();
                for (int y = 0; y < cell.height(); ++y)
                    for (int x = 0; x < cell.width(); ++x)
                        cell.setPixel(x, y, qRed(cell.pixel(x, y)) ? paper : ink);
            }
            return QBrush(cell);
        }
        default: return QBrush(ColourOf(Dev(lb.lbColor)));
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
        p->setCompositionMode(ModeOfRop2(st.rop2));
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
            QPen gap(ColourOf(Dev(st.bk)), 0);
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

    const FontEntry& Font()
    {
        const LOGFONT& font = DeviceFont();
        if (!fontEntry || fontGeneration != TextMeasurerGeneration()) {
            fontGeneration = TextMeasurerGeneration();
            fontEntry = &MeasuredFont(font);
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
            const FontEntry& f = Font();
            for (int i = 0; i < length; ++i)
                adv[i] = f.advances[static_cast<unsigned char>(text[i])];
        }
        return adv;
    }
};

// ---------------------------------------------------------------------------

CDC::CDC() : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.st.pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    d.st.brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    d.st.font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    d.st.logPen = d.st.pen->LogPen();
    d.st.logBrush = d.st.brush->LogBrush();
    d.st.logFont = StockFontOf(SYSTEM_FONT);
}

CDC::~CDC()
{
    if (m_impl->bitmap && m_impl->bitmap != m_impl->defaultBitmap.get())
        m_impl->bitmap->m_pSelectedInto = nullptr;
    m_impl->ownPainter.reset();
    if (m_impl->external && m_impl->painter)
        m_impl->painter->restore();
}

BOOL CDC::CreateCompatibleDC(CDC* like)
{
    Impl& d = *m_impl;
    if (m_hDC)
        return FALSE;
    EnsureGuiApplication();
    d.memory = true;
    d.dpi = like ? like->m_impl->dpi : kScreenDpi;
    d.defaultBitmap = std::make_unique<CBitmap>();
    d.defaultBitmap->CreateBitmap(1, 1, 1, 1, nullptr);
    d.bitmap = d.defaultBitmap.get();
    d.BeginBitmapPainter();
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    Impl& d = *m_impl;
    if (!m_hDC)
        return FALSE;
    d.ownPainter.reset();
    if (d.external && d.painter)
        d.painter->restore();
    d.painter = nullptr;
    d.external = false;
    if (d.bitmap && d.bitmap != d.defaultBitmap.get())
        d.bitmap->m_pSelectedInto = nullptr;
    d.bitmap = nullptr;
    d.defaultBitmap.reset();
    d.memory = false;
    m_hDC = m_hAttribDC = nullptr;
    return TRUE;
}

void CDC::AttachPainter(QPainter* painter, const RECT& bounds, int technology, int dpi)
{
    Impl& d = *m_impl;
    DetachPainter();
    d.painter = painter;
    d.external = painter != nullptr;
    d.bounds = ToQRect(bounds);
    d.technology = technology;
    d.dpi = dpi > 0 ? dpi : kScreenDpi;
    m_bPrinting = technology == DT_RASPRINTER ? TRUE : FALSE;
    if (painter) {
        painter->save();
        d.baseClipped = painter->hasClipping();
        d.baseClip = d.baseClipped ? painter->clipRegion() : QRegion();
    }
    d.Dirty();
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(this);
}

void CDC::DetachPainter()
{
    Impl& d = *m_impl;
    if (d.external && d.painter)
        d.painter->restore();
    if (d.external)
        d.painter = nullptr;
    d.external = false;
    d.baseClipped = false;
    d.baseClip = QRegion();
}

QPainter* CDC::GetPainter() const { return m_impl->painter; }
QPainter* CDC::GetClippedPainter() { return m_impl->recorder ? nullptr : m_impl->Painter(); }
BOOL CDC::IsMemoryDC() const { return m_impl->memory; }
CBitmap* CDC::GetSelectedBitmap() const { return m_impl->memory ? m_impl->bitmap : nullptr; }

int CDC::Escape(int, int, const char*, void*) { return 0; }

int CDC::GetDeviceCaps(int index) const
{
    const Impl& d = *m_impl;
    const QRect r = d.DeviceRect();
    switch (index) {
    case TECHNOLOGY: return d.recorder ? DT_METAFILE : d.technology;
    case HORZSIZE: return MulDiv(r.width(), 254, d.dpi * 10);
    case VERTSIZE: return MulDiv(r.height(), 254, d.dpi * 10);
    case HORZRES: return r.width();
    case VERTRES: return r.height();
    case BITSPIXEL: return d.Mono() ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return d.Mono() ? 2 : -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return d.dpi;
    default: return 0;
    }
}

CRect CDC::GetDeviceRect() const
{
    const QRect r = m_impl->DeviceRect();
    return CRect(0, 0, r.width(), r.height());
}

void CDC::SetRecorder(IDrawingRecorder* recorder)
{
    m_impl->recorder = recorder;
    m_impl->Dirty(); // the font is measured at another scale
}
IDrawingRecorder* CDC::GetRecorder() const { return m_impl->recorder; }

UINT CDC::SetBoundsRect(const RECT* rect, UINT flags)
{
    Impl& d = *m_impl;
    const UINT previous = (d.boundsRect.IsRectEmpty() ? DCB_RESET : DCB_SET) | (d.boundsEnabled ? DCB_ENABLE : DCB_DISABLE);
    if (flags & DCB_RESET)
        d.boundsRect = CRect();
    if ((flags & DCB_ACCUMULATE) && rect) {
        const CRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
        d.boundsRect = d.boundsRect.IsRectEmpty() ? r : CRect(std::min(d.boundsRect.left, r.left), std::min(d.boundsRect.top, r.top),
                                                             std::max(d.boundsRect.right, r.right), std::max(d.boundsRect.bottom, r.bottom));
    }
    if (flags & DCB_ENABLE)
        d.boundsEnabled = true;
    if (flags & DCB_DISABLE)
        d.boundsEnabled = false;
    return previous;
}

UINT CDC::GetBoundsRect(RECT* rect, UINT flags) const
{
    const Impl& d = *m_impl;
    if (rect)
        *rect = d.boundsRect;
    const UINT state = (d.boundsRect.IsRectEmpty() ? DCB_RESET : DCB_SET) | (d.boundsEnabled ? DCB_ENABLE : DCB_DISABLE);
    if (flags & DCB_RESET)
        m_impl->boundsRect = CRect();
    return state;
}

int CDC::SaveDC()
{
    Impl& d = *m_impl;
    d.saved.push_back(d.st);
    if (d.recorder)
        d.recorder->SaveDC();
    return static_cast<int>(d.saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    Impl& d = *m_impl;
    const int level = saved < 0 ? static_cast<int>(d.saved.size()) + 1 + saved : saved;
    if (level < 1 || level > static_cast<int>(d.saved.size()))
        return FALSE;
    d.st = d.saved[static_cast<size_t>(level - 1)];
    d.saved.resize(static_cast<size_t>(level - 1));
    d.Dirty();
    if (d.recorder)
        d.recorder->RestoreDC(saved);
    return TRUE;
}

// --- Objects -------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen)
{
    Impl& d = *m_impl;
    if (!pen || !pen->GetSafeHandle())
        return nullptr;
    CPen* old = d.st.pen;
    d.st.pen = pen;
    d.st.logPen = pen->LogPen();
    d.penValid = false;
    if (d.recorder)
        d.recorder->SelectPen(d.st.logPen);
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    Impl& d = *m_impl;
    if (!brush || !brush->GetSafeHandle())
        return nullptr;
    CBrush* old = d.st.brush;
    d.st.brush = brush;
    d.st.logBrush = brush->LogBrush();
    d.st.pattern = brush->Pattern() ? *brush->Pattern() : QImage();
    d.st.monoPattern = brush->IsMonochromePattern() != FALSE;
    d.brushValid = false;
    if (d.recorder)
        d.recorder->SelectBrush(d.st.logBrush, d.st.pattern.isNull() ? nullptr : &d.st.pattern, d.st.monoPattern);
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    Impl& d = *m_impl;
    if (!font || !font->GetSafeHandle())
        return nullptr;
    CFont* old = d.st.font;
    d.st.font = font;
    d.st.logFont = font->LogFont();
    d.fontValid = false;
    if (d.recorder)
        d.recorder->SelectFont(d.st.logFont);
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    Impl& d = *m_impl;
    if (!d.memory || !bitmap || !bitmap->GetSafeHandle() || !bitmap->Image())
        return nullptr;
    if (bitmap->m_pSelectedInto && bitmap->m_pSelectedInto != this)
        return nullptr; // a bitmap is drawn into by one DC at a time
    CBitmap* old = d.bitmap;
    d.ownPainter.reset();
    d.painter = nullptr;
    if (old && old != d.defaultBitmap.get())
        old->m_pSelectedInto = nullptr;
    d.bitmap = bitmap;
    if (bitmap != d.defaultBitmap.get())
        bitmap->m_pSelectedInto = this;
    d.BeginBitmapPainter();
    d.Dirty();
    return old;
}

int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    switch (object->GetObjectType()) {
    case OBJ_PEN: return SelectObject(static_cast<CPen*>(object));
    case OBJ_BRUSH: return SelectObject(static_cast<CBrush*>(object));
    case OBJ_FONT: return SelectObject(static_cast<CFont*>(object));
    case OBJ_BITMAP: return SelectObject(static_cast<CBitmap*>(object));
    case OBJ_REGION: SelectClipRgn(static_cast<CRgn*>(object)); return nullptr;
    default: return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(CGdiObject::FromHandle(GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return m_impl->st.pen; }
CBrush* CDC::GetCurrentBrush() const { return m_impl->st.brush; }
CFont* CDC::GetCurrentFont() const { return m_impl->st.font; }

// --- Colours and modes ---------------------------------------------------------------

#define VR_DC_SETTER(Type, Name, field, ...)                                                                         \
    Type CDC::Set##Name(Type value)                                                                                  \
    {                                                                                                                \
        Impl& d = *m_impl;                                                                                           \
        const Type old = d.st.field;                                                                                 \
        d.st.field = value;                                                                                          \
        __VA_ARGS__;                                                                                                 \
        if (d.recorder)                                                                                              \
            d.recorder->Set##Name(value);                                                                            \
        return old;                                                                                                  \
    }                                                                                                                \
    Type CDC::Get##Name() const { return m_impl->st.field; }

VR_DC_SETTER(COLORREF, TextColor, text, d.brushValid = false)
VR_DC_SETTER(COLORREF, BkColor, bk, d.brushValid = false)
VR_DC_SETTER(int, BkMode, bkMode, d.brushValid = false)
VR_DC_SETTER(int, ROP2, rop2, d.penValid = d.brushValid = false)
VR_DC_SETTER(UINT, TextAlign, align, (void)0)
VR_DC_SETTER(int, PolyFillMode, polyFill, (void)0)
VR_DC_SETTER(int, StretchBltMode, stretch, (void)0)
#undef VR_DC_SETTER

// --- Mapping ----------------------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    Impl& d = *m_impl;
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = d.st.mapMode;
    d.st.mapMode = mode;
    const LONG dpi = d.dpi;
    auto metric = [&](LONG units) {
        d.st.wExt = SIZE{units, units};
        d.st.vExt = SIZE{dpi, -dpi};
    };
    switch (mode) {
    case MM_TEXT: d.st.wExt = SIZE{1, 1}; d.st.vExt = SIZE{1, 1}; break;
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    case MM_ISOTROPIC: d.FixIsotropic(); break;
    default: break; // MM_ANISOTROPIC keeps the extents it had
    }
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        d.st.viewportExtSet = false;
    d.Dirty();
    if (d.recorder)
        d.recorder->SetMapMode(mode);
    return old;
}

int CDC::GetMapMode() const { return m_impl->st.mapMode; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    Impl& d = *m_impl;
    const CPoint old = d.st.wOrg;
    d.st.wOrg = POINT{x, y};
    d.fontValid = false;
    if (d.recorder)
        d.recorder->SetWindowOrg(x, y);
    return old;
}

CPoint CDC::GetWindowOrg() const { return m_impl->st.wOrg; }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    const POINT o = m_impl->st.wOrg;
    return SetWindowOrg(o.x + dx, o.y + dy);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    Impl& d = *m_impl;
    const CPoint old = d.st.vOrg;
    d.st.vOrg = POINT{x, y};
    if (d.recorder)
        d.recorder->SetViewportOrg(x, y);
    return old;
}

CPoint CDC::GetViewportOrg() const { return m_impl->st.vOrg; }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const POINT o = m_impl->st.vOrg;
    return SetViewportOrg(o.x + dx, o.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const CSize old = d.st.wExt;
    if (d.st.mapMode != MM_ISOTROPIC && d.st.mapMode != MM_ANISOTROPIC)
        return old;
    if (cx == 0 || cy == 0)
        return CSize(0, 0);
    d.st.wExt = SIZE{cx, cy};
    d.FixIsotropic();
    d.Dirty();
    if (d.recorder)
        d.recorder->SetWindowExt(cx, cy);
    return old;
}

CSize CDC::GetWindowExt() const { return m_impl->st.wExt; }

CSize CDC::SetViewportExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const CSize old = d.st.vExt;
    if (d.st.mapMode != MM_ISOTROPIC && d.st.mapMode != MM_ANISOTROPIC)
        return old;
    if (cx == 0 || cy == 0)
        return CSize(0, 0);
    d.st.vExt = SIZE{cx, cy};
    d.st.viewportExtSet = true;
    d.FixIsotropic();
    d.Dirty();
    if (d.recorder)
        d.recorder->SetViewportExt(cx, cy);
    return old;
}

CSize CDC::GetViewportExt() const { return m_impl->st.vExt; }

void CDC::LPtoDP(POINT* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->X(points[i].x), m_impl->Y(points[i].y)};
}

void CDC::LPtoDP(RECT* r) const
{
    if (r)
        *r = RECT{m_impl->X(r->left), m_impl->Y(r->top), m_impl->X(r->right), m_impl->Y(r->bottom)};
}

void CDC::LPtoDP(SIZE* s) const
{
    if (s)
        *s = SIZE{m_impl->SX(s->cx), m_impl->SY(s->cy)};
}

void CDC::DPtoLP(POINT* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = POINT{m_impl->LX(points[i].x), m_impl->LY(points[i].y)};
}

void CDC::DPtoLP(RECT* r) const
{
    if (r)
        *r = RECT{m_impl->LX(r->left), m_impl->LY(r->top), m_impl->LX(r->right), m_impl->LY(r->bottom)};
}

void CDC::DPtoLP(SIZE* s) const
{
    if (s)
        *s = SIZE{m_impl->LSX(s->cx), m_impl->LSY(s->cy)};
}

// --- Clipping --------------------------------------------------------------------------

namespace {
int KindOf(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

int CDC::GetClipBox(RECT* rect) const
{
    const Impl& d = *m_impl;
    const QRegion visible = d.st.clipped ? (d.st.clip & d.DeviceRect()) : QRegion(d.DeviceRect());
    if (rect) {
        const QRect b = visible.boundingRect();
        CRect r = visible.isEmpty() ? CRect() : CRect(FromQRect(b));
        DPtoLP(&r);
        *rect = Normalized(r.left, r.top, r.right, r.bottom);
    }
    return KindOf(visible);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    const QRegion area(ToQRect(d.R(left, top, right, bottom)));
    d.st.clip = d.st.clipped ? (d.st.clip & area) : area;
    d.st.clipped = true;
    d.clipValid = false;
    if (d.recorder)
        d.recorder->IntersectClipRect(left, top, right, bottom);
    return KindOf(d.st.clip);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    const QRegion area(ToQRect(d.R(left, top, right, bottom)));
    d.st.clip = (d.st.clipped ? d.st.clip : QRegion(d.DeviceRect())) - area;
    d.st.clipped = true;
    d.clipValid = false;
    if (d.recorder)
        d.recorder->ExcludeClipRect(left, top, right, bottom);
    return KindOf(d.st.clip);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    Impl& d = *m_impl;
    d.clipValid = false;
    if (!region) {
        if (mode != RGN_COPY)
            return ERROR;
        d.st.clipped = false;
        d.st.clip = QRegion();
        return SIMPLEREGION;
    }
    const QRegion current = d.st.clipped ? d.st.clip : QRegion(d.DeviceRect());
    const QRegion& r = region->Region();
    switch (mode) {
    case RGN_AND: d.st.clip = current & r; break;
    case RGN_OR: d.st.clip = current | r; break;
    case RGN_XOR: d.st.clip = current ^ r; break;
    case RGN_DIFF: d.st.clip = current - r; break;
    case RGN_COPY: d.st.clip = r; break;
    default: return ERROR;
    }
    d.st.clipped = true;
    return KindOf(d.st.clip);
}

BOOL CDC::PtVisible(int x, int y) const
{
    const Impl& d = *m_impl;
    const QPoint p = d.P(x, y);
    if (!d.DeviceRect().contains(p))
        return FALSE;
    return !d.st.clipped || d.st.clip.contains(p);
}

BOOL CDC::RectVisible(const RECT* rect) const
{
    if (!rect)
        return FALSE;
    const Impl& d = *m_impl;
    const QRect r = ToQRect(d.R(rect->left, rect->top, rect->right, rect->bottom)) & d.DeviceRect();
    if (r.isEmpty())
        return FALSE;
    return !d.st.clipped || d.st.clip.intersects(r);
}

// --- Lines and shapes ----------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    Impl& d = *m_impl;
    const CPoint old = d.st.cur;
    d.st.cur = POINT{x, y};
    if (d.pathOpen)
        d.PathMoveTo(d.P(x, y));
    else if (d.recorder)
        d.recorder->MoveTo(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    Impl& d = *m_impl;
    if (d.pathOpen) {
        d.PathLineTo(d.P(d.st.cur.x, d.st.cur.y), d.P(x, y));
    } else if (d.recorder) {
        d.recorder->LineTo(x, y);
    } else if (QPainter* p = d.Painter(); p && d.BeginShape(p)) {
        const QPoint a = d.P(d.st.cur.x, d.st.cur.y), b = d.P(x, y);
        if (a != b)
            d.Stroke(p, [&] { p->drawLine(a, b); });
    }
    d.st.cur = POINT{x, y};
    return TRUE;
}

CPoint CDC::GetCurrentPosition() const { return m_impl->st.cur; }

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
        path.setFillRule(d.st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        d.Fill(p, path);
        poly << poly.first();
        d.Stroke(p, [&] { p->drawPolyline(poly); });
    }
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    if (d.pathOpen) {
        const CRect r = d.R(left, top, right, bottom);
        if (r.Width() > 0 && r.Height() > 0) {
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
    const int pw = d.PenPixels();
    if (d.Brush().style() != Qt::NoBrush) {
        if (pw == 1) {
            if (w > 2 && h > 2)
                p->fillRect(QRect(r.left + 1, r.top + 1, w - 2, h - 2), d.Brush());
        } else {
            p->fillRect(QRect(r.left, r.top, w - 1, h - 1), d.Brush());
        }
    }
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
    const double a1 = std::atan2(-(start.y() - c.y()), start.x() - c.x()) * 180.0 / M_PI;
    const double a2 = std::atan2(-(end.y() - c.y()), end.x() - c.x()) * 180.0 / M_PI;
    double span = a2 - a1;
    while (span <= 0)
        span += 360.0;
    QPainterPath path;
    if (kind == ArcKind::Pie) {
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
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(d.P(x, y), QSize(1, 1)), ColourOf(d.Dev(colour)));
    return d.Dev(colour);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const Impl& d = *m_impl;
    const QImage* image = nullptr;
    if (d.memory)
        image = d.bitmap ? d.bitmap->Image() : nullptr;
    else if (d.painter && d.painter->device() && d.painter->device()->devType() == QInternal::Image)
        image = static_cast<const QImage*>(d.painter->device());
    if (!image)
        return CLR_INVALID;
    const QPoint p = d.P(x, y);
    // A window's client DC is moved to the client area inside the window's pixels.
    const QPoint at = d.memory ? p : d.painter->worldTransform().map(p);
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

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->GetSafeHandle())
        return;
    Impl& d = *m_impl;
    WithBrush(d.st, d.recorder, d.brushValid, *brush, [&] {
        PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, PATCOPY);
    });
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    if (!rect)
        return;
    SetBkColor(colour);
    const CRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
    ExtTextOut(r.left, r.top, ETO_OPAQUE, &r, nullptr, 0);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || !brush->GetSafeHandle())
        return;
    const CRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
    if (r.IsRectEmpty())
        return;
    Impl& d = *m_impl;
    WithBrush(d.st, d.recorder, d.brushValid, *brush, [&] {
        PatBlt(r.left, r.top, r.Width(), 1, PATCOPY);
        PatBlt(r.left, r.bottom - 1, r.Width(), 1, PATCOPY);
        if (r.Height() > 2) {
            PatBlt(r.left, r.top + 1, 1, r.Height() - 2, PATCOPY);
            PatBlt(r.right - 1, r.top + 1, 1, r.Height() - 2, PATCOPY);
        }
    });
}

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
    if (d.recorder) {
        const CRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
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
        QImage cell(2, 2, QImage::Format_RGB32);
        cell.setPixel(0, 0, qRgb(255, 255, 255));
        cell.setPixel(1, 1, qRgb(255, 255, 255));
        cell.setPixel(1, 0, qRgb(0, 0, 0));
        cell.setPixel(0, 1, qRgb(0, 0, 0));
        return QBrush(cell);
    }();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setBrushOrigin(0, 0);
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

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    CRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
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
    SetBkColor(savedBk);
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

BOOL CDC::DrawFrameControl(RECT* rect, UINT type, UINT state)
{
    if (!rect)
        return FALSE;
    const CRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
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
        SelectObject(&inkPen);
        SelectObject(&inkBrush);
        if (state & DFCS_CHECKED) {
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
            const LONG w = box.Width();
            const POINT tick[] = {{box.left + w / 5, box.top + w / 2},
                                  {box.left + w * 2 / 5, box.top + w * 7 / 10},
                                  {box.left + w * 4 / 5, box.top + w / 4}};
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
    SelectObject(oldPen);
    SelectObject(oldBrush);
    SetBkColor(savedBk);
    return done;
}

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
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            p->fillRect(part, Qt::black);
        }
    }
    return TRUE;
}

// --- Bit blocks -----------------------------------------------------------------------------

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    Impl& d = *m_impl;
    QPainter::CompositionMode mode;
    bool usesSource;
    if (!ModeOfRop3(rop, mode, usesSource) || usesSource)
        return FALSE;
    if (d.recorder) {
        d.recorder->PatBlt(x, y, width, height, rop);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const CRect r = d.R(x, y, x + width, y + height);
    if (r.IsRectEmpty())
        return TRUE;
    const QRect area = ToQRect(r);
    p->setBrushOrigin(0, 0);
    switch (rop) {
    case BLACKNESS:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(area, Qt::black);
        break;
    case WHITENESS:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(area, Qt::white);
        break;
    case DSTINVERT:
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(area, Qt::black);
        break;
    default: {
        // The drawing mode does not apply to bit blocks: R2_BLACK and R2_WHITE must not colour the brush.
        const bool plain = d.st.rop2 != R2_BLACK && d.st.rop2 != R2_WHITE;
        const QBrush brush = plain ? d.Brush() : d.MakeBrush(d.st.logBrush, d.st.pattern, d.st.monoPattern);
        if (brush.style() == Qt::NoBrush)
            break;
        p->setCompositionMode(rop == PATCOPY ? QPainter::CompositionMode_SourceOver : mode);
        p->fillRect(area, brush);
        break;
    }
    }
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop)
{
    Impl& d = *m_impl;
    QPainter::CompositionMode mode;
    bool usesSource;
    if (!ModeOfRop3(rop, mode, usesSource))
        return FALSE;
    if (!usesSource)
        return PatBlt(x, y, width, height, rop);
    if (!source || !source->IsMemoryDC() || !source->GetSelectedBitmap() || !source->GetSelectedBitmap()->Image())
        return FALSE;
    CBitmap* bitmap = source->GetSelectedBitmap();
    if (d.recorder) {
        d.recorder->StretchBlt(x, y, width, height, *bitmap, xSrc, ySrc, srcWidth, srcHeight, rop);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    const Impl& s = *source->m_impl;
    const int dl = d.X(x), dt = d.Y(y), dr = d.X(x + width), db = d.Y(y + height);
    const int sl = s.X(xSrc), st = s.Y(ySrc), sr = s.X(xSrc + srcWidth), sb = s.Y(ySrc + srcHeight);
    if (dl == dr || dt == db || sl == sr || st == sb)
        return TRUE;
    const QRect wanted(std::min(sl, sr), std::min(st, sb), std::abs(sr - sl), std::abs(sb - st));
    // Only the part of the source inside the bitmap is copied (a source
    // rectangle from a file can be huge); the destination shrinks to match.
    const QRect from = wanted.intersected(bitmap->Image()->rect());
    if (from.isEmpty())
        return TRUE;
    const bool flipX = (dr < dl) != (sr < sl), flipY = (db < dt) != (sb < st);
    QRect to(std::min(dl, dr), std::min(dt, db), std::abs(dr - dl), std::abs(db - dt));
    if (from != wanted) {
        const auto span = [](int start, int length, int partStart, int partEnd, int wholeStart, int wholeLength,
                             bool flip, int& outStart, int& outLength) {
            double a = double(partStart - wholeStart) / wholeLength, b = double(partEnd - wholeStart) / wholeLength;
            if (flip) {
                const double t = 1.0 - b;
                b = 1.0 - a;
                a = t;
            }
            const int first = start + static_cast<int>(std::lround(a * length));
            const int last = start + static_cast<int>(std::lround(b * length));
            outStart = first;
            outLength = last - first;
        };
        int left, width, top, height;
        span(to.left(), to.width(), from.left(), from.left() + from.width(), wanted.left(), wanted.width(), flipX, left,
             width);
        span(to.top(), to.height(), from.top(), from.top() + from.height(), wanted.top(), wanted.height(), flipY, top,
             height);
        if (width <= 0 || height <= 0)
            return TRUE;
        to = QRect(left, top, width, height);
    }
    QImage part = bitmap->Image()->copy(from).convertToFormat(QImage::Format_RGB32);
    if (flipX || flipY)
        part = part.mirrored(flipX, flipY);
    if (bitmap->IsMonochrome() && !d.Mono()) {
        // Monochrome to colour: black takes the text colour, white the background colour.
        const QRgb ink = ColourOf(d.st.text).rgb(), paper = ColourOf(d.st.bk).rgb();
        for (int yy = 0; yy < part.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(yy));
            for (int xx = 0; xx < part.width(); ++xx)
                line[xx] = qRed(line[xx]) ? paper : ink;
        }
    } else if (!bitmap->IsMonochrome() && d.Mono()) {
        // Colour to monochrome: the source's background colour becomes white, the rest black.
        const QRgb paper = ColourOf(s.st.bk).rgb() & 0xFFFFFF;
        for (int yy = 0; yy < part.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(yy));
            for (int xx = 0; xx < part.width(); ++xx)
                line[xx] = (line[xx] & 0xFFFFFF) == paper ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setCompositionMode(mode);
    p->drawImage(to, part);
    return TRUE;
}

namespace {
// A copy of an icon on white, for recorders, which take bitmaps only.
void RecordImage(IDrawingRecorder* recorder, int x, int y, int cx, int cy, const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    CBitmap bitmap;
    bitmap.CreateFromImage(flat);
    recorder->StretchBlt(x, y, cx, cy, bitmap, 0, 0, flat.width(), flat.height(), SRCCOPY);
}

// The shape of a picture (its opaque pixels, or for a bitmap its dark ones),
// filled with one colour: the two layers of a disabled picture.
QImage Silhouette(const QImage& image, bool byAlpha, QColor colour)
{
    QImage out(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            const bool on = byAlpha ? qAlpha(px) >= 128 : qGray(px) < 192;
            out.setPixel(x, y, on ? colour.rgba() : qRgba(0, 0, 0, 0));
        }
    return out;
}
} // namespace

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    const QImage* image = IconImage(icon);
    if (!image)
        return FALSE;
    Impl& d = *m_impl;
    const int cx = d.UnitsX(image->width()), cy = d.UnitsY(image->height());
    if (d.recorder) {
        RecordImage(d.recorder, x, y, cx, cy, *image);
        return TRUE;
    }
    if (QPainter* p = d.Painter()) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->drawImage(d.P(x, y), *image);
    }
    return TRUE;
}

namespace {
BOOL DrawPicture(CDC* dc, CPoint point, CSize size, const QImage& image, bool byAlpha, UINT flags)
{
    QPainter* p = dc->GetPainter();
    CPoint at = point;
    dc->LPtoDP(&at);
    QSize target = image.size();
    if (size.cx > 0 && size.cy > 0) {
        SIZE s = size;
        dc->LPtoDP(&s);
        target = QSize(s.cx, s.cy);
    }
    if (!p)
        return TRUE;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect box(at.x, at.y, target.width(), target.height());
    if (flags & DSS_DISABLED) {
        p->drawImage(box.translated(1, 1), Silhouette(image, byAlpha, ColourOf(GetSysColor(COLOR_3DHILIGHT))));
        p->drawImage(box, Silhouette(image, byAlpha, ColourOf(GetSysColor(COLOR_3DSHADOW))));
    } else {
        p->drawImage(box, image);
    }
    return TRUE;
}
} // namespace

BOOL CDC::DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush*)
{
    const QImage* image = IconImage(icon);
    if (!image)
        return FALSE;
    if (m_impl->recorder) {
        RecordImage(m_impl->recorder, point.x, point.y, m_impl->UnitsX(image->width()), m_impl->UnitsY(image->height()), *image);
        return TRUE;
    }
    return DrawPicture(this, point, size, *image, true, flags);
}

BOOL CDC::DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush*)
{
    if (!bitmap || !bitmap->Image())
        return FALSE;
    if (m_impl->recorder) {
        const CSize s = bitmap->GetSize();
        RecordImage(m_impl->recorder, point.x, point.y, m_impl->UnitsX(s.cx), m_impl->UnitsY(s.cy), *bitmap->Image());
        return TRUE;
    }
    return DrawPicture(this, point, size, *bitmap->Image(), false, flags);
}

BOOL CDC::DrawState(CPoint point, CSize size, LPCTSTR text, UINT flags, BOOL prefixText, int length, CBrush*)
{
    if (!text)
        return FALSE;
    const int n = length > 0 ? length : static_cast<int>(std::strlen(text));
    const UINT format = DT_SINGLELINE | DT_NOCLIP | ((prefixText && (flags & 0xF) == DST_PREFIXTEXT) ? 0u : static_cast<UINT>(DT_NOPREFIX));
    const CSize extent = size.cx > 0 && size.cy > 0 ? size : GetTextExtent(text, n);
    CRect r(point.x, point.y, point.x + extent.cx, point.y + extent.cy);
    const int oldMode = SetBkMode(TRANSPARENT);
    const COLORREF oldColour = GetTextColor();
    if (flags & DSS_DISABLED) {
        CRect shifted = r;
        shifted.OffsetRect(1, 1);
        SetTextColor(GetSysColor(COLOR_3DHILIGHT));
        DrawText(text, n, &shifted, format);
        SetTextColor(GetSysColor(COLOR_3DSHADOW));
    }
    DrawText(text, n, &r, format);
    SetTextColor(oldColour);
    SetBkMode(oldMode);
    return TRUE;
}

// --- Text ------------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int length)
{
    return ExtTextOut(x, y, 0, nullptr, text, static_cast<UINT>(std::max(length, 0)));
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT length, const int* widths)
{
    Impl& d = *m_impl;
    const int n = text ? static_cast<int>(length) : 0;
    const bool updateCp = (d.st.align & TA_UPDATECP) != 0;
    if (updateCp) {
        x = d.st.cur.x;
        y = d.st.cur.y;
    }
    const std::vector<int> adv = d.Advances(text, n, widths);
    long long total = 0;
    for (int a : adv)
        total += a;
    if (updateCp && (d.st.align & TA_CENTER) != TA_CENTER) {
        const LONG w = d.UnitsX(static_cast<LONG>(total));
        const bool leftward = (d.st.align & TA_RIGHT) != 0;
        const bool flipped = (d.st.vExt.cx < 0) != (d.st.wExt.cx < 0);
        d.st.cur.x += (leftward != flipped) ? -w : w;
    }
    if (d.recorder) {
        // Logical advances, so that playback puts each character where it was measured.
        std::vector<int> logical(static_cast<size_t>(n));
        if (widths) {
            std::copy(widths, widths + n, logical.begin());
        } else {
            long long pos = 0;
            LONG previous = 0;
            for (int i = 0; i < n; ++i) {
                pos += adv[static_cast<size_t>(i)];
                const LONG l = d.UnitsX(static_cast<LONG>(pos));
                logical[static_cast<size_t>(i)] = l - previous;
                previous = l;
            }
        }
        d.recorder->ExtTextOut(x, y, options, rect, text, n, n ? logical.data() : nullptr);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    QRect box;
    if (rect)
        box = ToQRect(d.R(rect->left, rect->top, rect->right, rect->bottom));
    if (rect && (options & ETO_OPAQUE) && !box.isEmpty())
        p->fillRect(box, ColourOf(d.Dev(d.st.bk)));
    if (n <= 0)
        return TRUE;
    const TEXTMETRIC& tm = d.Font().tm;
    const int w = static_cast<int>(total);
    int dx = 0;
    if ((d.st.align & TA_CENTER) == TA_CENTER)
        dx = -w / 2;
    else if (d.st.align & TA_RIGHT)
        dx = -w;
    int baseline = tm.tmAscent;
    if ((d.st.align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (d.st.align & TA_BOTTOM)
        baseline = -tm.tmDescent;
    p->save();
    if (rect && (options & ETO_CLIPPED))
        p->setClipRect(box, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p->translate(d.P(x, y));
    if (d.st.logFont.lfEscapement) {
        // Escapement turns counterclockwise as the user sees it.
        const bool yUp = (d.st.vExt.cy < 0) != (d.st.wExt.cy < 0);
        const double angle = d.st.logFont.lfEscapement / 10.0;
        p->rotate(yUp ? angle : -angle);
    }
    if (d.st.bkMode == OPAQUE)
        p->fillRect(QRect(dx, baseline - tm.tmAscent, w, tm.tmHeight), ColourOf(d.Dev(d.st.bk)));
    p->setPen(QPen(ColourOf(d.Dev(d.st.text))));
    p->setBrush(Qt::NoBrush);
    GetTextMeasurer().DrawGlyphs(*p, d.DeviceFont(), dx, baseline, text, n, adv.data());
    if (d.st.logFont.lfUnderline || d.st.logFont.lfStrikeOut) {
        // Lines at the usual proportions of the em square, the glyphs' own tables aside.
        const int em = std::max<LONG>(1, tm.tmHeight - tm.tmInternalLeading);
        const int thickness = std::max(1, static_cast<int>(std::lround(em * 0.07)));
        const QColor ink = ColourOf(d.Dev(d.st.text));
        if (d.st.logFont.lfUnderline)
            p->fillRect(QRect(dx, baseline + std::max(1, static_cast<int>(std::lround(em * 0.1))), w, thickness), ink);
        if (d.st.logFont.lfStrikeOut)
            p->fillRect(QRect(dx, baseline - static_cast<int>(std::lround(em * 0.27)), w, thickness), ink);
    }
    p->restore();
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const
{
    Impl& d = *m_impl;
    const FontEntry& f = d.Font();
    long long w = 0;
    for (int i = 0; text && i < length; ++i)
        w += f.advances[static_cast<unsigned char>(text[i])];
    return CSize(d.UnitsX(static_cast<LONG>(w)), d.UnitsY(f.tm.tmHeight));
}

namespace {
// The device position after a tab at `pos`: tab stops are logical positions
// (one repeats; none gives stops every eight average characters).
long long NextTab(long long pos, int tabCount, const int* tabStops, const std::vector<long long>& stops, int every)
{
    if (tabCount > 1 && tabStops) {
        for (long long s : stops)
            if (s > pos)
                return s;
        return pos;
    }
    const long long step = std::max(1, every);
    return (pos / step + 1) * step;
}
} // namespace

CSize CDC::GetTabbedTextExtent(const CString& text, int tabCount, const int* tabStops) const
{
    Impl& d = *m_impl;
    const FontEntry& f = d.Font();
    std::vector<long long> stops;
    for (int i = 0; tabStops && i < tabCount; ++i)
        stops.push_back(d.PixelsX(tabStops[i]));
    const int every = (tabCount == 1 && tabStops) ? d.PixelsX(tabStops[0]) : 8 * static_cast<int>(f.tm.tmAveCharWidth);
    long long pos = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.GetString()[i]);
        pos = c == '\t' ? NextTab(pos, tabCount, tabStops, stops, every) : pos + f.advances[c];
    }
    return CSize(d.UnitsX(static_cast<LONG>(pos)), d.UnitsY(f.tm.tmHeight));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm)
        return FALSE;
    Impl& d = *m_impl;
    *tm = d.Font().tm;
    for (LONG* v : {&tm->tmHeight, &tm->tmAscent, &tm->tmDescent, &tm->tmInternalLeading, &tm->tmExternalLeading})
        *v = d.UnitsY(*v);
    for (LONG* v : {&tm->tmAveCharWidth, &tm->tmMaxCharWidth, &tm->tmOverhang})
        *v = d.UnitsX(*v);
    return TRUE;
}

namespace {
struct TextLine {
    std::string text;
    int prefixAt = -1; // the character underlined by '&', or -1
    LONG width = 0;    // logical
};
} // namespace

int CDC::DrawText(LPCTSTR text, int length, RECT* rect, UINT format)
{
    if (!text || !rect)
        return 0;
    Impl& d = *m_impl;
    const int n = length < 0 ? static_cast<int>(std::strlen(text)) : length;
    const FontEntry& f = d.Font();
    auto widthOf = [&](const std::string& s) {
        long long w = 0;
        for (unsigned char c : s)
            w += f.advances[c];
        return d.UnitsX(static_cast<LONG>(w));
    };
    const LONG lineHeight = d.UnitsY(f.tm.tmHeight + ((format & DT_EXTERNALLEADING) ? f.tm.tmExternalLeading : 0));
    const LONG rectWidth = rect->right - rect->left;
    const LONG tabStep = d.UnitsX(8 * f.tm.tmAveCharWidth);

    // Lines as written.
    std::vector<std::string> raw(1);
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (format & DT_SINGLELINE)
                continue;
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            raw.emplace_back();
            continue;
        }
        raw.back() += c;
    }

    // Prefix characters and tabs.
    std::vector<TextLine> lines;
    for (const std::string& r : raw) {
        TextLine line;
        for (size_t i = 0; i < r.size(); ++i) {
            char c = r[i];
            if (c == '&' && !(format & DT_NOPREFIX)) {
                if (i + 1 < r.size() && r[i + 1] == '&') {
                    ++i;
                } else if (i + 1 < r.size()) {
                    line.prefixAt = static_cast<int>(line.text.size());
                    continue;
                } else {
                    continue;
                }
                c = '&';
            }
            if (c == '\t' && (format & DT_EXPANDTABS)) {
                // Spaces up to the next stop (at least one, whatever the space's width).
                const LONG pos = widthOf(line.text);
                const LONG next = tabStep > 0 ? (pos / tabStep + 1) * tabStep : pos;
                const LONG space = std::max<LONG>(1, d.UnitsX(f.advances[static_cast<unsigned char>(' ')]));
                line.text.append(static_cast<size_t>(std::max<LONG>(1, (next - pos + space - 1) / space)), ' ');
                continue;
            }
            line.text += c;
        }
        lines.push_back(std::move(line));
    }

    // Word breaks: a line longer than the rectangle breaks at its last space
    // that fits; a word longer than the rectangle stays whole.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        std::vector<TextLine> broken;
        for (const TextLine& line : lines) {
            const std::string& t = line.text;
            const size_t count = t.size();
            std::vector<long long> pre(count + 1, 0); // device widths of the first i characters
            for (size_t i = 0; i < count; ++i)
                pre[i + 1] = pre[i] + f.advances[static_cast<unsigned char>(t[i])];
            auto width = [&](size_t from, size_t to) { return d.UnitsX(static_cast<LONG>(pre[to] - pre[from])); };
            auto piece = [&](size_t from, size_t to) {
                TextLine part;
                part.text = t.substr(from, to - from);
                const int p = line.prefixAt;
                part.prefixAt = p >= static_cast<int>(from) && p < static_cast<int>(to) ? p - static_cast<int>(from) : -1;
                broken.push_back(std::move(part));
            };
            size_t from = 0;
            while (from < count && width(from, count) > rectWidth) {
                size_t cut = std::string::npos;
                for (size_t i = from + 1; i < count && width(from, i) <= rectWidth; ++i)
                    if (t[i] == ' ')
                        cut = i;
                if (cut == std::string::npos) {
                    cut = t.find(' ', from + 1);
                    if (cut == std::string::npos)
                        break;
                }
                piece(from, cut);
                from = cut;
                while (from < count && t[from] == ' ')
                    ++from;
            }
            piece(from, count);
        }
        lines = std::move(broken);
    }

    // Ellipses on lines wider than the rectangle.
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (TextLine& line : lines) {
            if (widthOf(line.text) <= rectWidth)
                continue;
            if (format & DT_PATH_ELLIPSIS) {
                // Keeps the last part of a path whole, cutting before it.
                const size_t slash = line.text.find_last_of("\\/");
                const std::string tail = slash == std::string::npos ? std::string() : line.text.substr(slash);
                std::string head = line.text.substr(0, slash == std::string::npos ? line.text.size() : slash);
                while (!head.empty() && widthOf(head + "..." + tail) > rectWidth)
                    head.pop_back();
                line.text = head + "..." + tail;
            } else {
                std::string head = line.text;
                while (!head.empty() && widthOf(head + "...") > rectWidth)
                    head.pop_back();
                line.text = head + "...";
            }
            if (line.prefixAt >= static_cast<int>(line.text.size()) - 3)
                line.prefixAt = -1;
        }
    }

    LONG widest = 0;
    for (TextLine& line : lines) {
        line.width = widthOf(line.text);
        widest = std::max(widest, line.width);
    }
    const bool empty = n == 0;
    const LONG height = empty ? 0 : lineHeight * static_cast<LONG>(lines.size());
    const bool yUp = (d.st.vExt.cy < 0) != (d.st.wExt.cy < 0);
    const LONG down = yUp ? -1 : 1;

    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + down * height;
        return height;
    }
    if (empty)
        return 0;

    LONG y = rect->top;
    if (format & DT_SINGLELINE) {
        const LONG rectHeight = (rect->bottom - rect->top) * down;
        if (format & DT_VCENTER)
            y = rect->top + down * ((rectHeight - lineHeight) / 2);
        else if (format & DT_BOTTOM)
            y = rect->bottom - down * lineHeight;
    }
    const LONG offset = (y - rect->top) * down;

    const UINT oldAlign = GetTextAlign();
    if (oldAlign != (TA_LEFT | TA_TOP | TA_NOUPDATECP))
        SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const UINT options = (format & DT_NOCLIP) ? 0u : static_cast<UINT>(ETO_CLIPPED);
    for (const TextLine& line : lines) {
        LONG x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rectWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        if (!line.text.empty())
            ExtTextOut(x, y, options, rect, line.text.data(), static_cast<UINT>(line.text.size()));
        if (line.prefixAt >= 0 && !(format & DT_HIDEPREFIX)) {
            // The underline of the prefixed character, one pixel under the baseline.
            const LONG from = x + widthOf(line.text.substr(0, static_cast<size_t>(line.prefixAt)));
            const LONG to = from + widthOf(line.text.substr(static_cast<size_t>(line.prefixAt), 1));
            const LONG under = y + down * d.UnitsY(f.tm.tmAscent + 1);
            const COLORREF bk = GetBkColor();
            FillSolidRect(from, under, to - from, down * std::max<LONG>(1, d.UnitsY(1)), GetTextColor());
            SetBkColor(bk);
        }
        y += down * lineHeight;
    }
    if (oldAlign != GetTextAlign())
        SetTextAlign(oldAlign);
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? offset + height : height;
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
    if (!path.isEmpty() && box.width() > 0 && box.height() > 0 &&
        static_cast<long long>(box.width()) * box.height() <= 64LL * 1024 * 1024) {
        QImage mask(box.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        {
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
        result.setRects(rects.constData(), static_cast<int>(rects.size()));
    }
    region->SetRegion(result);
    return TRUE;
}

void CDC::BitmapGone(CBitmap* bitmap)
{
    Impl& d = *m_impl;
    if (d.bitmap != bitmap)
        return;
    d.ownPainter.reset();
    d.painter = nullptr;
    d.bitmap = d.defaultBitmap.get();
    d.BeginBitmapPainter();
    d.Dirty();
}

// --- Free functions ---------------------------------------------------------------------------

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int length, SIZE* size)
{
    if (!dc || !size)
        return FALSE;
    *size = CDC::FromHandle(dc)->GetTextExtent(text, length);
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) { return dc ? CDC::FromHandle(dc)->GetDeviceCaps(index) : 0; }

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    return dc ? CDC::FromHandle(dc)->DrawFrameControl(rect, type, state) : FALSE;
}
