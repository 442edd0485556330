// CDC's bit blocks (pattern, copy and stretch) and its pictures (icons,
// bitmaps and text drawn disabled).
#include "platform/draw/DCInternal.h"

#include "platform/draw/QtRect.h"

#include <cmath>
#include <cstring>

namespace {

// Composition of a bit-block operation between source (or pattern) and
// destination; `usesSource` tells which of the two it combines.
bool ModeOfRop3(DWORD rop, QPainter::CompositionMode& mode, bool& usesSource)
{
    // The flag is set before each switch, so it matches the group the code is found in. On a false
    // return `mode` is left unset, so callers must test the result before using it.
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

} // namespace

// --- Bit blocks -----------------------------------------------------------------------------

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    Impl& d = *m_impl;
    QPainter::CompositionMode mode;
    bool usesSource;
    // Codes that need a source are refused here, as there is none to read. StretchBlt sends the
    // others this way.
    if (!ModeOfRop3(rop, mode, usesSource) || usesSource)
        return FALSE;
    if (d.recorder) {
        d.recorder->PatBlt(x, y, width, height, rop);
        return TRUE;
    }
    QPainter* p = d.Painter();
    if (!p)
        return TRUE;
    // R maps both corners and sorts them, so negative sizes and reversed axes work: with a
    // one-to-one mapping, x 10 and width -4 fill pixels 6 to 9.
    const CRect r = d.R(x, y, x + width, y + height);
    if (r.IsRectEmpty())
        return TRUE;
    const QRect area = ToQRect(r);
    // Patterns start from the device origin and not from the block, so the pattern runs on without
    // a seam across neighbouring blocks.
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
        // The colour has no effect here, because this mode inverts the destination and ignores the
        // source.
        p->fillRect(area, Qt::black);
        break;
    default: {
        // The drawing mode does not apply to bit blocks: R2_BLACK and R2_WHITE must not colour the brush.
        const bool plain = d.st.rop2 != R2_BLACK && d.st.rop2 != R2_WHITE;
        // Brush() would give solid black or white under those two modes. MakeBrush works from the
        // logical brush and leaves the cached one untouched.
        const QBrush brush = plain ? d.Brush() : d.MakeBrush(d.st.logBrush, d.st.pattern, d.st.monoPattern);
        if (brush.style() == Qt::NoBrush)
            break;
        // SourceOver keeps the destination visible through the gaps of a hatched brush, which are
        // transparent when the background mode is not OPAQUE. Source would overwrite them.
        p->setCompositionMode(rop == PATCOPY ? QPainter::CompositionMode_SourceOver : mode);
        p->fillRect(area, brush);
        break;
    }
    }
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // Equal logical sizes can still scale, since each DC maps its own rectangle to pixels.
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
    // This comes before the source is checked, so a null source is accepted for codes that do not
    // read one.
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
    // Edges are mapped rather than sizes, so blocks that share a logical edge share a pixel edge
    // after rounding. They stay unsorted because their order tells below whether to mirror. The
    // source uses its own DC's mapping.
    const int dl = d.X(x), dt = d.Y(y), dr = d.X(x + width), db = d.Y(y + height);
    const int sl = s.X(xSrc), st = s.Y(ySrc), sr = s.X(xSrc + srcWidth), sb = s.Y(ySrc + srcHeight);
    // An empty rectangle on either side draws nothing; it would also make `span` divide by zero.
    if (dl == dr || dt == db || sl == sr || st == sb)
        return TRUE;
    const QRect wanted(std::min(sl, sr), std::min(st, sb), std::abs(sr - sl), std::abs(sb - st));
    // Only the part of the source inside the bitmap is copied (a source
    // rectangle from a file can be huge); the destination shrinks to match.
    const QRect from = wanted.intersected(bitmap->Image()->rect());
    if (from.isEmpty())
        return TRUE;
    // An axis is mirrored only when one side runs backwards and the other does not. Widths of -10
    // and 10 mirror; -10 and -10 cancel out.
    const bool flipX = (dr < dl) != (sr < sl), flipY = (db < dt) != (sb < st);
    QRect to(std::min(dl, dr), std::min(dt, db), std::abs(dr - dl), std::abs(db - dt));
    if (from != wanted) {
        // Converts the visible part of the source to fractions of the whole and applies them to
        // the destination. For a source of 100 from -20, a bitmap 50 wide and a destination of 50
        // from 10, the fractions 0.2 and 0.7 give 20 to 45. Flipped, they become 0.3 and 0.8,
        // giving 25 to 50.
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
        // The end is left plus width because QRect's right() is the last pixel inside, one short
        // of the edge needed here.
        span(to.left(), to.width(), from.left(), from.left() + from.width(), wanted.left(), wanted.width(), flipX, left,
             width);
        span(to.top(), to.height(), from.top(), from.top() + from.height(), wanted.top(), wanted.height(), flipY, top,
             height);
        // The visible part can round to no pixels at all when the block is shrunk strongly.
        if (width <= 0 || height <= 0)
            return TRUE;
        to = QRect(left, top, width, height);
    }
    // The copy is separate from the bitmap, so the changes below do not touch the source, and a
    // block can be copied within one bitmap. RGB32 lets the loops read each pixel as a QRgb.
    QImage part = bitmap->Image()->copy(from).convertToFormat(QImage::Format_RGB32);
    if (flipX || flipY)
        part = part.mirrored(flipX, flipY);
    if (bitmap->IsMonochrome() && !d.Mono()) {
        // Monochrome to colour: black takes the text colour, white the background colour.
        const QRgb ink = dcsupport::ColourOf(d.st.text).rgb(), paper = dcsupport::ColourOf(d.st.bk).rgb();
        for (int yy = 0; yy < part.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(yy));
            for (int xx = 0; xx < part.width(); ++xx)
                line[xx] = qRed(line[xx]) ? paper : ink;
        }
    } else if (!bitmap->IsMonochrome() && d.Mono()) {
        // Colour to monochrome: the source's background colour becomes white, the rest black.
        const QRgb paper = dcsupport::ColourOf(s.st.bk).rgb() & 0xFFFFFF;
        for (int yy = 0; yy < part.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(yy));
            for (int xx = 0; xx < part.width(); ++xx)
                line[xx] = (line[xx] & 0xFFFFFF) == paper ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    // Smoothing would blend neighbouring pixels into colours the source does not have, which would
    // spoil masks combined by AND or XOR.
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
    // The temporary painter ends with this statement, so drawing is finished before `flat` is
    // read.
    QPainter(&flat).drawImage(0, 0, image);
    // This bitmap lives only until the function returns, so a recorder must not keep a pointer to
    // it.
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
            // Transparent and faint pixels drop out of an icon. In a bitmap, light ones do: grey
            // 192 is left out, grey 191 is kept.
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
    // Recorders take logical sizes, so the pixel size is converted back: at two pixels to a unit,
    // a 32-pixel icon is 16 units wide. The painter below maps only the position and draws the
    // icon at its pixel size.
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
    // The caller's size counts only if both sides are positive; otherwise the picture keeps its
    // own size in pixels.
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
        // The light layer goes first, one pixel down and right. The dark layer then covers all but
        // its edge, which gives the engraved look; the reverse order would put the highlight on
        // top.
        p->drawImage(box.translated(1, 1), Silhouette(image, byAlpha, dcsupport::ColourOf(GetSysColor(COLOR_3DHILIGHT))));
        p->drawImage(box, Silhouette(image, byAlpha, dcsupport::ColourOf(GetSysColor(COLOR_3DSHADOW))));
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
    // Icons carry transparency, so their shape is taken from alpha; the bitmap overload passes
    // false and goes by darkness.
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
    // A length of zero or less means the text runs to its terminating null.
    const int n = length > 0 ? length : static_cast<int>(std::strlen(text));
    // An ampersand marks an underlined letter only if the caller allows prefixes and the low four
    // bits of the flags say DST_PREFIXTEXT. DT_NOCLIP lets text run past a size that is too small.
    const UINT format = DT_SINGLELINE | DT_NOCLIP | ((prefixText && (flags & 0xF) == DST_PREFIXTEXT) ? 0u : static_cast<UINT>(DT_NOPREFIX));
    const CSize extent = size.cx > 0 && size.cy > 0 ? size : GetTextExtent(text, n);
    CRect r(point.x, point.y, point.x + extent.cx, point.y + extent.cy);
    // With an opaque background the second pass would paint over the highlight left by the first.
    const int oldMode = SetBkMode(TRANSPARENT);
    const COLORREF oldColour = GetTextColor();
    if (flags & DSS_DISABLED) {
        CRect shifted = r;
        shifted.OffsetRect(1, 1);
        SetTextColor(GetSysColor(COLOR_3DHILIGHT));
        DrawText(text, n, &shifted, format);
        SetTextColor(GetSysColor(COLOR_3DSHADOW));
    }
    // Both cases end here: disabled text in the shadow colour over its highlight, other text in
    // the DC's current colour.
    DrawText(text, n, &r, format);
    // Colour and background mode belong to the DC, so both are put back for the caller's next
    // drawing.
    SetTextColor(oldColour);
    SetBkMode(oldMode);
    return TRUE;
}
