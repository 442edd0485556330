/*
 * Turns stored descriptions of pens, brushes and fonts into drawing objects on demand, and matches
 * a requested font against the installed ones. A record is filled by Set or by reading an archive;
 * the first selection into a device context then makes the object, which the record owns and
 * reuses until it is released or destroyed. Changing a description leaves an object already made
 * as it is, so the new values show only after a release and a new creation.
 */
#include "diagram/GraphicStyles.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/FontEnum.h"

#include <cstring>

IMPLEMENT_SERIAL(CVRPen, CObject, 0)
IMPLEMENT_SERIAL(CVRBrush, CObject, 0)
IMPLEMENT_SERIAL(CVRFont, CObject, 0)

namespace {

// Marks a record not yet set; as 32 bits it is 0xFFFFFFFF, which the archive stores and returns
// unchanged.
constexpr UINT kUnset = static_cast<UINT>(-1);

// The face name up to its NUL, the rest of the 32 bytes zero, so that what
// is written never carries stray bytes and what is read is always terminated.
void CopyFaceName(char* dst, const char* src)
{
    // The loop stops at 31 characters at most, so the fill below writes at least one zero. "Arial"
    // gives n = 5 and 27 zeros. Source and destination may be the same buffer.
    size_t n = 0;
    while (n < LF_FACESIZE - 1 && src[n] != '\0') {
        dst[n] = src[n];
        ++n;
    }
    std::memset(dst + n, 0, LF_FACESIZE - n);
}

} // namespace

// --- CVRPen ---------------------------------------------------------------------

CVRPen::CVRPen() : m_nStyle(kUnset), m_width{-1, 0} {}

CVRPen::~CVRPen() { ReleasePen(); }

void CVRPen::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nIndex << static_cast<DWORD>(m_nStyle) << m_width.x << m_width.y << static_cast<DWORD>(m_color);
    } else {
        DWORD style = 0, colour = 0;
        // Must read the fields in the order the storing branch writes them; a change to one branch
        // needs the same change in the other.
        ar >> m_nIndex >> style >> m_width.x >> m_width.y >> colour;
        m_nStyle = style;
        m_color = colour;
    }
}

void CVRPen::Set(UINT style, LONG width, COLORREF colour)
{
    m_nStyle = style;
    m_width = POINT{width, 0};
    m_color = colour;
}

BOOL CVRPen::Matches(UINT style, LONG width, COLORREF colour) const
{
    // The width's y is not compared, since Set always stores 0 there.
    return m_nStyle == style && m_width.x == width && m_color == colour;
}

LOGPEN CVRPen::GetLogPen() const { return LOGPEN{m_nStyle, m_width, m_color}; }

void CVRPen::CreatePen()
{
    if (m_pPen)
        return;
    m_pPen = new CPen;
    m_pPen->CreatePen(static_cast<int>(m_nStyle), m_width.x == 1 ? 0 : m_width.x, m_color);
}

void CVRPen::ReleasePen()
{
    delete m_pPen;
    // CreatePen tests this pointer, so clearing it is what lets a new pen be made from the current
    // description.
    m_pPen = nullptr;
}

CPen* CVRPen::SelectInto(CDC* pDC)
{
    CreatePen();
    return pDC->SelectObject(m_pPen);
}

// --- CVRBrush -------------------------------------------------------------------

CVRBrush::CVRBrush() : m_nStyle(kUnset) {}

CVRBrush::~CVRBrush() { ReleaseBrush(); }

void CVRBrush::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The hatch is cut to 16 bits: -1 is written as 0xFFFF, which the SHORT read below takes
        // as -1 again.
        ar << m_nIndex << static_cast<DWORD>(m_nStyle) << static_cast<DWORD>(m_color)
           << static_cast<WORD>(m_nHatch & 0xFFFF);
    } else {
        DWORD style = 0, colour = 0;
        SHORT hatch = 0;
        ar >> m_nIndex >> style >> colour >> hatch;
        m_nStyle = style;
        m_color = colour;
        // Sign-extended, so that every value written (the unset -1 included) reads back as it was.
        m_nHatch = hatch;
    }
}

void CVRBrush::Set(UINT style, LONG hatch, COLORREF colour)
{
    m_nStyle = style;
    m_nHatch = hatch;
    m_color = colour;
}

// Hatch and colour come in the opposite order to Set, and both are integers, so swapped arguments
// would still compile.
BOOL CVRBrush::Matches(UINT style, COLORREF colour, LONG hatch) const
{
    return m_nStyle == style && m_color == colour && m_nHatch == hatch;
}

LOGBRUSH CVRBrush::GetLogBrush() const { return LOGBRUSH{m_nStyle, m_color, m_nHatch}; }

void CVRBrush::CreateBrush()
{
    if (m_pBrush)
        return;
    auto* brush = new CBrush;
    const LOGBRUSH lb = GetLogBrush();
    // The brush is kept only once it has been created; after a failure m_pBrush stays null and the
    // next call tries again.
    if (!brush->CreateBrushIndirect(&lb)) {
        delete brush;
        return;
    }
    m_pBrush = brush;
}

void CVRBrush::ReleaseBrush()
{
    delete m_pBrush;
    m_pBrush = nullptr;
}

CBrush* CVRBrush::GetBrush()
{
    CreateBrush();
    return m_pBrush;
}

CBrush* CVRBrush::SelectInto(CDC* pDC)
{
    CBrush* brush = GetBrush();
    // When no brush can be made, the device context keeps its current one and null is returned, so
    // there is no previous brush to put back.
    return brush ? pDC->SelectObject(brush) : nullptr;
}

// --- CVRFont --------------------------------------------------------------------

CVRFont::CVRFont()
{
    m_logFont.lfHeight = m_logFont.lfWidth = m_logFont.lfEscapement = m_logFont.lfOrientation = -1;
    m_logFont.lfWeight = -1;
}

CVRFont::~CVRFont() { ReleaseFont(); }

void CVRFont::Serialize(CArchive& ar)
{
    LOGFONT& lf = m_logFont;
    if (ar.IsStoring()) {
        ar << m_nIndex << lf.lfHeight << lf.lfWidth << lf.lfEscapement << lf.lfOrientation << lf.lfWeight;
        ar << lf.lfItalic << lf.lfUnderline << lf.lfStrikeOut << lf.lfCharSet << lf.lfOutPrecision
           << lf.lfClipPrecision << lf.lfQuality << lf.lfPitchAndFamily;
        char face[LF_FACESIZE];
        // The name goes through a local buffer so that exactly 32 bytes are written, with zeros
        // after its end.
        CopyFaceName(face, lf.lfFaceName);
        ar.Write(face, LF_FACESIZE);
    } else {
        ar >> m_nIndex >> lf.lfHeight >> lf.lfWidth >> lf.lfEscapement >> lf.lfOrientation >> lf.lfWeight;
        ar >> lf.lfItalic >> lf.lfUnderline >> lf.lfStrikeOut >> lf.lfCharSet >> lf.lfOutPrecision >>
            lf.lfClipPrecision >> lf.lfQuality >> lf.lfPitchAndFamily;
        char face[LF_FACESIZE];
        ar.ReadExact(face, LF_FACESIZE);
        // A stored name that fills all 32 bytes without a NUL is cut here to its first 31
        // characters.
        CopyFaceName(lf.lfFaceName, face);
    }
}

void CVRFont::Set(const LOGFONT& font)
{
    m_logFont = font;
    // The assignment above copied all 32 bytes of the name; this pass clears those after the NUL.
    CopyFaceName(m_logFont.lfFaceName, font.lfFaceName);
}

BOOL CVRFont::Matches(const LOGFONT& font) const
{
    const LOGFONT& a = m_logFont;
    return a.lfHeight == font.lfHeight && a.lfWidth == font.lfWidth && a.lfEscapement == font.lfEscapement &&
           a.lfOrientation == font.lfOrientation && a.lfWeight == font.lfWeight && a.lfItalic == font.lfItalic &&
           a.lfUnderline == font.lfUnderline && a.lfStrikeOut == font.lfStrikeOut && a.lfCharSet == font.lfCharSet &&
           a.lfOutPrecision == font.lfOutPrecision && a.lfClipPrecision == font.lfClipPrecision &&
           a.lfQuality == font.lfQuality && a.lfPitchAndFamily == font.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, font.lfFaceName, LF_FACESIZE) == 0;
}

void CVRFont::CreateFont()
{
    if (m_pFont)
        return;
    m_pFont = new CFont;
    m_pFont->CreateFontIndirect(&m_logFont);
}

void CVRFont::ReleaseFont()
{
    delete m_pFont;
    m_pFont = nullptr;
}

CFont* CVRFont::SelectInto(CDC* pDC)
{
    CreateFont();
    return pDC->SelectObject(m_pFont);
}

// --- Installed fonts ------------------------------------------------------------

namespace {

// Carries the request into the enumeration callback, and its answer back, through the single
// LPARAM.
struct FontMatch {
    LOGFONT request;
    LOGFONT found;
    bool matched = false;
};

// Compares flags as set or not set, so 1 and 255 agree while 0 and 1 do not.
bool SameFlag(BYTE a, BYTE b) { return (a != 0) == (b != 0); }

int MatchFontProc(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM data)
{
    auto* match = reinterpret_cast<FontMatch*>(data);
    const LOGFONT& want = match->request;
    // Returning 1 asks for the next font. Character set, precisions and pitch are not compared,
    // because the result takes them from the installed font.
    if (font->lfWeight != want.lfWeight || !SameFlag(font->lfItalic, want.lfItalic) ||
        !SameFlag(font->lfUnderline, want.lfUnderline) || !SameFlag(font->lfStrikeOut, want.lfStrikeOut))
        return 1;
    match->found = *font;
    // The enumeration reports a size of its own, so the requested one is put back: a request of
    // height -13 returns -13 whatever height was listed.
    match->found.lfHeight = want.lfHeight;
    match->found.lfWidth = want.lfWidth;
    match->matched = true;
    return 0; // the first that agrees is taken
}

} // namespace

LOGFONT MatchInstalledFont(const LOGFONT& requested)
{
    FontMatch match;
    match.request = requested;
    char face[LF_FACESIZE];
    // The local copy is terminated even if the requested name is not. The callback runs before
    // EnumFontFamilies returns, so it can be given the address of the local match.
    CopyFaceName(face, requested.lfFaceName);
    // Every device of the drawing layer has the same fonts, the screen's included.
    EnumFontFamilies(nullptr, face, MatchFontProc, reinterpret_cast<LPARAM>(&match));
    return match.matched ? match.found : requested;
}
