/*
 * Keeps the drawing objects of this layer (pens, brushes, fonts, bitmaps, regions, icons) as plain
 * descriptions or Qt images and regions, so drawing itself happens elsewhere. The Create calls
 * check their input, store it and finish with SetCreated; they refuse an object whose m_hObject is
 * already set, so it must pass through DeleteObject before it can be created again. Stock objects
 * are built on the first request and shared; CreateStockObject gives a caller its own copy through
 * the virtual CopyFrom. A bitmap also knows the DC it is selected into, which blocks its deletion
 * and is told when the bitmap is destroyed.
 */
#include "platform/draw/GdiObjects.h"

#include "platform/draw/DC.h"

#include <QImage>
#include <QPolygon>
#include <QRegion>

#include <climits>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

int MulDiv(int number, int numerator, int denominator)
{
    // -1 reports failure here and for a result outside int, but it is also a genuine quotient, as
    // in MulDiv(-1, 1, 1), so callers cannot tell the two apart.
    if (denominator == 0)
        return -1;
    // The product is formed in 64 bits, since two ints can overflow 32 long before the quotient
    // does.
    long long product = static_cast<long long>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const long long d = std::llabs(static_cast<long long>(denominator));
    // Adding half the divisor to the magnitudes rounds halves away from zero, with the sign put
    // back afterwards: MulDiv(-5, 1, 2) gives (5 + 1) / 2 = 3, then -3.
    const long long q = (std::llabs(product) + d / 2) / d;
    const long long result = negative ? -q : q;
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}

// The palette is fixed in code and does not follow the desktop's theme. An index without a case
// gives 0, which is the same value as black, so the answer cannot be used to test whether an index
// exists.
COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_SCROLLBAR: return RGB(192, 192, 192);
    case COLOR_BACKGROUND: return RGB(0, 128, 128);
    case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(192, 192, 192);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_INACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(192, 192, 192);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(0, 0, 0);
    case COLOR_3DLIGHT: return RGB(192, 192, 192);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 0, 255);
    case COLOR_GRADIENTACTIVECAPTION: return RGB(16, 132, 208);
    case COLOR_GRADIENTINACTIVECAPTION: return RGB(181, 181, 181);
    default: return 0;
    }
}

// --- CGdiObject -----------------------------------------------------------------

CGdiObject::~CGdiObject() = default;

// Answers FALSE for a stock object and for one never created or already deleted. The overrides
// call this first and free their own data only on TRUE, so a refused deletion leaves a stock
// object's contents whole.
BOOL CGdiObject::DeleteObject()
{
    if (m_bStock || !m_hObject)
        return FALSE;
    m_hObject = nullptr;
    return TRUE;
}

// The type test must come before CopyFrom, which casts its argument to the object's own class
// without checking. The result is an independent object: CopyFrom does not carry m_bStock over, so
// the copy can be deleted while the shared one cannot.
BOOL CGdiObject::CreateStockObject(int index)
{
    auto* stock = FromHandle(GetStockObject(index));
    if (!stock || stock->GetObjectType() != GetObjectType())
        return FALSE;
    return CopyFrom(*stock);
}

namespace {

// At most LF_FACESIZE - 1 characters of the name are copied; CreateFontIndirect later writes the
// terminator into the last byte.
LOGFONT StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

} // namespace

// Answers the handle of a shared object, or null for an index out of range or one that no line
// below fills. The first call of any index builds the whole set.
HGDIOBJ GetStockObject(int index)
{
    // Built once, never deleted: objects of the whole run, as on the original system.
    static CGdiObject* stock[DEFAULT_GUI_FONT + 1] = {};
    static bool built = false;
    if (!built) {
        built = true;
        // The lambdas need no capture because `stock` is static.
        auto brush = [](int i, COLORREF c, UINT style) {
            auto* b = new CBrush;
            LOGBRUSH lb{style, c, 0};
            b->CreateBrushIndirect(&lb);
            stock[i] = b;
        };
        brush(WHITE_BRUSH, RGB(255, 255, 255), BS_SOLID);
        brush(LTGRAY_BRUSH, RGB(192, 192, 192), BS_SOLID);
        brush(GRAY_BRUSH, RGB(128, 128, 128), BS_SOLID);
        brush(DKGRAY_BRUSH, RGB(64, 64, 64), BS_SOLID);
        brush(BLACK_BRUSH, RGB(0, 0, 0), BS_SOLID);
        brush(NULL_BRUSH, 0, BS_NULL);
        stock[WHITE_PEN] = new CPen(PS_SOLID, 0, RGB(255, 255, 255));
        stock[BLACK_PEN] = new CPen(PS_SOLID, 0, RGB(0, 0, 0));
        stock[NULL_PEN] = new CPen(PS_NULL, 0, 0);
        auto font = [](int i, const LOGFONT& lf) {
            auto* f = new CFont;
            f->CreateFontIndirect(&lf);
            stock[i] = f;
        };
        // The faces map onto the bundled ones (TextMeasurer.h); heights are the
        // classic sizes of these fonts on a 96 DPI screen.
        font(OEM_FIXED_FONT, StockFont(12, FW_NORMAL, FIXED_PITCH | 0x30, "Terminal"));
        font(ANSI_FIXED_FONT, StockFont(13, FW_NORMAL, FIXED_PITCH | 0x30, "Courier"));
        font(ANSI_VAR_FONT, StockFont(13, FW_NORMAL, VARIABLE_PITCH | 0x20, "MS Sans Serif"));
        font(SYSTEM_FONT, StockFont(16, FW_BOLD, VARIABLE_PITCH | 0x20, "System"));
        font(DEVICE_DEFAULT_FONT, StockFont(16, FW_BOLD, VARIABLE_PITCH | 0x20, "System"));
        font(SYSTEM_FIXED_FONT, StockFont(15, FW_NORMAL, FIXED_PITCH | 0x30, "Fixedsys"));
        // A negative height gives the character height, without internal leading; the positive
        // heights above give the whole cell.
        font(DEFAULT_GUI_FONT, StockFont(-11, FW_NORMAL, VARIABLE_PITCH | 0x20, "MS Shell Dlg"));
        // Marked only after creation, and from then on DeleteObject refuses them. Unfilled slots
        // are null and have to be skipped.
        for (auto* o : stock)
            if (o)
                o->m_bStock = true;
    }
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    return stock[index] ? stock[index]->m_hObject : nullptr;
}

// --- CPen ---------------------------------------------------------------------------

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    // A pen's width travels in the x of a POINT; y is not used and stays 0.
    LOGPEN lp{static_cast<UINT>(style), POINT{width, 0}, colour};
    return CreatePenIndirect(&lp);
}

// The description is stored as given, without checking style or width. An existing pen is never
// overwritten, so changing one means DeleteObject first.
BOOL CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    if (!logPen || m_hObject)
        return FALSE;
    m_log = *logPen;
    SetCreated();
    return TRUE;
}

// Answers the bytes written, or 0 with the caller's structure untouched when there is no pen or no
// place to write.
int CPen::GetLogPen(LOGPEN* logPen) const
{
    if (!m_hObject || !logPen)
        return 0;
    *logPen = m_log;
    return sizeof(LOGPEN);
}

// `other` must really be a CPen, which CreateStockObject makes sure of. Going through
// CreatePenIndirect keeps the refusal of an object already in use.
BOOL CPen::CopyFrom(const CGdiObject& other)
{
    return CreatePenIndirect(&static_cast<const CPen&>(other).m_log);
}

// --- CBrush -------------------------------------------------------------------------

CBrush::~CBrush() = default;

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    LOGBRUSH lb{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour)
{
    // Hatch styles are one continuous range, so two comparisons are enough to refuse an unknown
    // one.
    if (hatch < static_cast<int>(HS_HORIZONTAL) || hatch > static_cast<int>(HS_DIAGCROSS))
        return FALSE;
    LOGBRUSH lb{BS_HATCHED, colour, hatch};
    return CreateBrushIndirect(&lb);
}

// The picture is copied deeply, so the bitmap may be redrawn or deleted afterwards without
// changing the brush. The monochrome flag is kept beside it because the stored image is RGB32
// either way and no longer shows which kind it was.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    if (m_hObject || !bitmap || !bitmap->Image())
        return FALSE;
    m_log = LOGBRUSH{BS_PATTERN, 0, 0};
    m_pattern = std::make_shared<const QImage>(bitmap->Image()->copy());
    m_bMonoPattern = bitmap->IsMonochrome();
    SetCreated();
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    // A LOGBRUSH has no picture to offer, so a pattern style is refused here and has to come
    // through CreatePatternBrush or CopyFrom.
    if (!logBrush || m_hObject || logBrush->lbStyle == BS_PATTERN)
        return FALSE;
    m_log = *logBrush;
    SetCreated();
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    if (!m_hObject || !logBrush)
        return 0;
    *logBrush = m_log;
    return sizeof(LOGBRUSH);
}

// Releases only this brush's share of the pattern; brushes made from it by CopyFrom keep theirs.
BOOL CBrush::DeleteObject()
{
    if (!CGdiObject::DeleteObject())
        return FALSE;
    m_pattern.reset();
    return TRUE;
}

// Copies the fields directly, because CreateBrushIndirect would refuse a pattern brush. Both
// brushes then share one image, which is harmless since it is held as const.
BOOL CBrush::CopyFrom(const CGdiObject& other)
{
    const auto& o = static_cast<const CBrush&>(other);
    if (m_hObject)
        return FALSE;
    m_log = o.m_log;
    m_pattern = o.m_pattern;
    m_bMonoPattern = o.m_bMonoPattern;
    SetCreated();
    return TRUE;
}

// --- CFont --------------------------------------------------------------------------

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont || m_hObject)
        return FALSE;
    m_log = *logFont;
    // The caller's structure may hold a name that fills the array, so the last byte is forced to
    // zero and later readers can treat it as a string.
    m_log.lfFaceName[LF_FACESIZE - 1] = 0;
    SetCreated();
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// `pointSize` is in tenths of a point, hence the divisor 720 = 72 points per inch × 10. At 96 DPI
// a size of 120 gives 120 × 96 / 720 = 16 pixels, and 100 gives 13.3, rounded to 13. Without a DC
// the screen's resolution is used and pixels count as logical units.
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : kScreenDpi;
    // Device pixels of the character height, then logical units of that DC.
    SIZE size{0, MulDiv(pointSize, dpi, 720)};
    if (dc)
        dc->DPtoLP(&size);
    // The conversion to logical units can flip the sign, so it is dropped and then set negative to
    // ask for a character height rather than a cell height.
    lf.lfHeight = -std::abs(size.cy);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    if (!m_hObject || !logFont)
        return 0;
    *logFont = m_log;
    return sizeof(LOGFONT);
}

BOOL CFont::CopyFrom(const CGdiObject& other)
{
    return CreateFontIndirect(&static_cast<const CFont&>(other).m_log);
}

// --- CBitmap ------------------------------------------------------------------------

CBitmap::CBitmap() = default;

// The DC still points at this bitmap, so it is told while the image exists: members are destroyed
// only after this body has run.
CBitmap::~CBitmap()
{
    if (m_pSelectedInto)
        m_pSelectedInto->BitmapGone(this);
}

// Takes one plane of 1 or 32 bits per pixel and stores both as RGB32. `bits`, when given, must
// hold the row size computed below times `height` bytes, top row first; its length cannot be
// checked here. Null bits leave the picture black.
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (m_hObject || width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return FALSE;
    // Sizes can come from files: a picture too large to hold is refused, not allocated.
    if (static_cast<long long>(width) * height > 64LL * 1024 * 1024)
        return FALSE;
    m_image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    if (m_image->isNull()) {
        m_image.reset();
        return FALSE;
    }
    // A new QImage has undefined contents, so it is cleared even when no bits follow.
    m_image->fill(Qt::black);
    m_bMono = bitsPerPixel == 1;
    if (bits) {
        const auto* bytes = static_cast<const unsigned char*>(bits);
        // Monochrome rows are padded to 16 bits: a width of 17 gives (32 / 16) × 2 = 4 bytes.
        // 32-bit rows need no padding.
        const int stride = m_bMono ? ((width + 15) / 16) * 2 : width * 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* row = bytes + y * stride;
                QRgb value;
                // The highest bit is the leftmost pixel: x = 10 reads byte 1 with mask 0x80 >> 2 =
                // 0x20. A set bit becomes white, a clear one black.
                if (m_bMono)
                    value = (row[x / 8] & (0x80 >> (x % 8))) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                else
                    value = 0xFF000000u | (row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16));
                m_image->setPixel(x, y, value);
            }
    }
    SetCreated();
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // A memory DC with no bitmap selected counts as monochrome. To get a colour bitmap, pass the
    // DC that will be drawn to, or null, rather than a fresh memory DC.
    const bool mono = dc && dc->IsMemoryDC() && (!dc->GetSelectedBitmap() || dc->GetSelectedBitmap()->IsMonochrome());
    // Sizes below 1 are raised to 1, so an empty area still yields a usable bitmap.
    return CreateBitmap(std::max(width, 1), std::max(height, 1), 1, mono ? 1 : 32, nullptr);
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (m_hObject || image.isNull())
        return FALSE;
    // Converting to RGB32 drops transparency, and the result counts as a colour bitmap even if the
    // source had only two colours.
    m_image = std::make_unique<QImage>(image.convertToFormat(QImage::Format_RGB32));
    m_bMono = false;
    SetCreated();
    return TRUE;
}

// Creates a bitmap whose pixel memory the caller may write directly. Unlike CreateBitmap it keeps
// 24-bit pixels as they are, and m_nSectionBits records the depth and marks the bitmap as a
// section.
BOOL CBitmap::CreateSection(int width, int height, UINT bitsPerPixel)
{
    if (m_hObject || width <= 0 || height <= 0 || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return FALSE;
    // The product is taken in 64 bits so that it cannot wrap; 8192 × 8192 is exactly the limit and
    // still passes.
    if (static_cast<long long>(width) * height > 64LL * 1024 * 1024)
        return FALSE;
    // Qt pads every row to 4 bytes, as the bitmap format does, and keeps 24-bit
    // pixels blue first in memory: the image's bytes are the section's.
    m_image = std::make_unique<QImage>(width, height,
                                       bitsPerPixel == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    if (m_image->isNull()) {
        m_image.reset();
        return FALSE;
    }
    m_image->fill(Qt::black);
    m_bMono = false;
    m_nSectionBits = bitsPerPixel;
    SetCreated();
    return TRUE;
}

// Null unless the bitmap came from CreateSection. The pointer ends with the image, at DeleteObject
// or destruction. QImage::bits() also detaches from a shared copy, which moves the pixels, so an
// older pointer may no longer reach this bitmap.
void* CBitmap::SectionBits()
{
    return m_nSectionBits && m_image ? m_image->bits() : nullptr;
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!m_hObject || !info)
        return 0;
    *info = BITMAP{};
    info->bmWidth = m_image->width();
    info->bmHeight = m_image->height();
    // A section reports its real row length and memory: 5 pixels of 24 bits take 15 bytes, padded
    // to 16. constBits() is used because it does not detach, so the address stays that of the live
    // image.
    if (m_nSectionBits) {
        info->bmBitsPixel = static_cast<WORD>(m_nSectionBits);
        info->bmWidthBytes = static_cast<LONG>(m_image->bytesPerLine());
        info->bmBits = const_cast<uchar*>(m_image->constBits());
        return sizeof(BITMAP);
    }
    info->bmBitsPixel = m_bMono ? 1 : 32;
    // For other bitmaps this is the row size CreateBitmap reads, not that of the stored RGB32
    // image, and no pixel address is given.
    info->bmWidthBytes = m_bMono ? ((info->bmWidth + 15) / 16) * 2 : info->bmWidth * 4;
    return sizeof(BITMAP);
}

CSize CBitmap::GetSize() const
{
    return m_image ? CSize(m_image->width(), m_image->height()) : CSize();
}

BOOL CBitmap::DeleteObject()
{
    if (m_pSelectedInto)
        return FALSE; // a bitmap selected into a DC stays until it is deselected
    if (!CGdiObject::DeleteObject())
        return FALSE;
    // Pointers handed out by SectionBits or GetBitmap die here. The section depth must be cleared
    // as well, since CreateBitmap does not set it and a reused object would still pass for a
    // section.
    m_image.reset();
    m_nSectionBits = 0;
    return TRUE;
}

// The pixels are copied, so the two bitmaps are independent. The section depth is not taken over:
// SectionBits of the copy answers null.
BOOL CBitmap::CopyFrom(const CGdiObject& other)
{
    const auto& o = static_cast<const CBitmap&>(other);
    if (m_hObject || !o.m_image)
        return FALSE;
    m_image = std::make_unique<QImage>(o.m_image->copy());
    m_bMono = o.m_bMono;
    SetCreated();
    return TRUE;
}

// --- CRgn ---------------------------------------------------------------------------

CRgn::CRgn() : m_region(std::make_unique<QRegion>()) {}
// Defined here because destroying the unique_ptr needs the complete QRegion type.
CRgn::~CRgn() = default;

// The QRegion exists from construction on, so m_region can be used before any Create call;
// m_hObject alone tells whether the region counts as created.
BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    if (m_hObject)
        return FALSE;
    SetRectRgn(left, top, right, bottom);
    SetCreated();
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* r)
{
    return r && CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (m_hObject)
        return FALSE;
    CRect r(left, top, right, bottom);
    // Corners may come in any order; without this a negative width or height would reach QRect.
    r.NormalizeRect();
    *m_region = QRegion(QRect(r.left, r.top, r.Width(), r.Height()), QRegion::Ellipse);
    SetCreated();
    return TRUE;
}

// Succeeds only on a region not yet created, and otherwise passes on the answer of PathToRegion,
// which receives this region.
BOOL CRgn::CreateFromPath(CDC* dc)
{
    return !m_hObject && dc && dc->PathToRegion(this);
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* r)
{
    return r && CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}

// The outline need not repeat its first point: Qt closes it. A fill mode other than WINDING is
// taken as odd-even.
BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (m_hObject || !points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    *m_region = QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    SetCreated();
    return TRUE;
}

// Tests the point against the outline directly and touches none of the region's own data. The fill
// mode is read as in CreatePolygonRgn.
BOOL CRgn::PtInPolygon(const POINT* points, int count, int fillMode, POINT point)
{
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon.containsPoint(QPoint(point.x, point.y), fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

namespace {

// What a rounded rectangle's region unites: a band across, a band down and
// the boxes of the four corners' ellipses.
struct RoundRectParts {
    // Full height, inset by the corner radius at left and right.
    QRegion across;
    // Full width, inset by the corner radius at top and bottom.
    QRegion down;
    // Where the bands leave gaps, the ellipses inscribed in these boxes fill them.
    QRect corners[4];
};

RoundRectParts RoundRectPartsOf(int left, int top, int right, int bottom, int width, int height)
{
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    // `width` and `height` are the ellipse's diameters; the radii are capped at half the sides so
    // that the bands never get a negative size. For a 100 × 60 rectangle at the origin with 20 ×
    // 20 corners both radii are 10: the bands are 80 × 60 and 100 × 40, and the boxes start at x 0
    // and 80, y 0 and 40. A zero diameter leaves the plain rectangle.
    const int rx = std::min(std::abs(width) / 2, r.Width() / 2), ry = std::min(std::abs(height) / 2, r.Height() / 2);
    RoundRectParts parts{QRegion(r.left + rx, r.top, r.Width() - 2 * rx, r.Height()),
                         QRegion(r.left, r.top + ry, r.Width(), r.Height() - 2 * ry),
                         {}};
    int corner = 0;
    for (int cx : {r.left, r.right - 2 * rx})
        for (int cy : {r.top, r.bottom - 2 * ry})
            parts.corners[corner++] = QRect(cx, cy, 2 * rx, 2 * ry);
    return parts;
}

} // namespace

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    if (m_hObject)
        return FALSE;
    const RoundRectParts parts = RoundRectPartsOf(left, top, right, bottom, width, height);
    QRegion region = parts.across + parts.down;
    for (const QRect& corner : parts.corners)
        region += QRegion(corner, QRegion::Ellipse);
    *m_region = region;
    SetCreated();
    return TRUE;
}

// Uses the same parts as CreateRoundRectRgn, so both agree on every point. The bands are tested
// first, and ellipse regions are built only for points that fall outside them.
BOOL CRgn::PtInRoundRectRgn(int left, int top, int right, int bottom, int width, int height, POINT point)
{
    const RoundRectParts parts = RoundRectPartsOf(left, top, right, bottom, width, height);
    const QPoint p(point.x, point.y);
    if (parts.across.contains(p) || parts.down.contains(p))
        return TRUE;
    for (const QRect& corner : parts.corners)
        if (QRegion(corner, QRegion::Ellipse).contains(p))
            return TRUE;
    return FALSE;
}

// Replaces the area and leaves the created state to the caller. Right and bottom are exclusive:
// (10, 10, 4, 4) is turned round and covers pixels 4 to 9 each way.
void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    CRect r(left, top, right, bottom);
    r.NormalizeRect();
    *m_region = QRegion(r.left, r.top, r.Width(), r.Height());
}

int CRgn::Kind() const
{
    if (m_region->isEmpty())
        return NULLREGION;
    // Qt holds a region as separate rectangles, so exactly one of them means a plain rectangle.
    return m_region->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// `src2` may be null only for RGN_COPY. This region may itself be one of the sources, because each
// result is complete before it is assigned. On ERROR the region keeps its old area; on success one
// not yet created becomes created, even if the result is empty.
int CRgn::CombineRgn(const CRgn* src1, const CRgn* src2, int mode)
{
    if (!src1 || (mode != RGN_COPY && !src2))
        return ERROR;
    const QRegion a = *src1->m_region;
    switch (mode) {
    case RGN_AND: *m_region = a & *src2->m_region; break;
    case RGN_OR: *m_region = a | *src2->m_region; break;
    case RGN_XOR: *m_region = a ^ *src2->m_region; break;
    // The order matters here alone: what remains is `src1` without `src2`.
    case RGN_DIFF: *m_region = a - *src2->m_region; break;
    case RGN_COPY: *m_region = a; break;
    default: return ERROR;
    }
    if (!m_hObject)
        SetCreated();
    return Kind();
}

int CRgn::OffsetRgn(int dx, int dy)
{
    m_region->translate(dx, dy);
    return Kind();
}

int CRgn::GetRgnBox(RECT* rect) const
{
    const QRect b = m_region->boundingRect();
    // QRect's right() and bottom() name the last pixel inside, so the exclusive edges are built
    // from width and height: a region over pixels 0 to 9 gives 0 and 10. A null `rect` just asks
    // for the kind.
    if (rect)
        *rect = m_region->isEmpty() ? RECT{} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return Kind();
}

BOOL CRgn::PtInRegion(int x, int y) const { return m_region->contains(QPoint(x, y)); }

// TRUE as soon as part of the rectangle overlaps the region; it need not lie inside.
BOOL CRgn::RectInRegion(const RECT* r) const
{
    if (!r)
        return FALSE;
    CRect n(*r);
    n.NormalizeRect();
    return m_region->intersects(QRect(n.left, n.top, n.Width(), n.Height()));
}

BOOL CRgn::EqualRgn(const CRgn* other) const { return other && *m_region == *other->m_region; }

// Works on a created region too, replacing its area while its handle stays the same.
void CRgn::SetRegion(const QRegion& region)
{
    *m_region = region;
    if (!m_hObject)
        SetCreated();
}

BOOL CRgn::DeleteObject()
{
    // The region is emptied rather than freed, because the other methods use m_region without
    // testing it.
    if (!CGdiObject::DeleteObject())
        return FALSE;
    *m_region = QRegion();
    return TRUE;
}

BOOL CRgn::CopyFrom(const CGdiObject& other)
{
    *m_region = *static_cast<const CRgn&>(other).m_region;
    SetCreated();
    return TRUE;
}

// --- Icons ---------------------------------------------------------------------------

struct HICON__ {
    // The handle is a pointer to this structure, which owns the picture.
    QImage image;
};

// Unlike CBitmap::CreateFromImage this keeps the alpha channel. The caller owns the icon and ends
// it with DestroyIcon.
HICON CreateIconFromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    return new HICON__{image.convertToFormat(QImage::Format_ARGB32_Premultiplied)};
}

// Null is accepted and answers FALSE. Pointers obtained from IconImage end here too.
BOOL DestroyIcon(HICON icon)
{
    delete icon;
    return icon != nullptr;
}

const QImage* IconImage(HICON icon) { return icon ? &icon->image : nullptr; }
