#include "foundation/Records16.h"

#include "platform/core/Archive.h"

#include <cstring>

namespace {
SHORT Low16(LONG v) { return static_cast<SHORT>(static_cast<WORD>(v & 0xFFFF)); }

// Copies a face name up to its NUL, at most LF_FACESIZE bytes including the NUL.
void CopyFaceName(char* dst, const char* src)
{
    size_t n = 0;
    while (n < LF_FACESIZE - 1 && src[n] != '\0') {
        dst[n] = src[n];
        ++n;
    }
    std::memset(dst + n, 0, LF_FACESIZE - n);
}
} // namespace

void Rect16ToRect(RECT& dst, const RECT16& src) { dst = RECT{src.left, src.top, src.right, src.bottom}; }
void Point16ToPoint(POINT& dst, const POINT16& src) { dst = POINT{src.x, src.y}; }

void LogPen16ToLogPen(LOGPEN& dst, const LOGPEN16& src)
{
    dst.lopnStyle = src.lopnStyle;
    Point16ToPoint(dst.lopnWidth, src.lopnWidth);
    dst.lopnColor = src.lopnColor;
}

void LogBrush16ToLogBrush(LOGBRUSH& dst, const LOGBRUSH16& src)
{
    dst.lbStyle = src.lbStyle;
    dst.lbColor = src.lbColor;
    dst.lbHatch = src.lbHatch;
}

void LogFont16ToLogFont(LOGFONT& dst, const LOGFONT16& src)
{
    dst.lfHeight = src.lfHeight;
    dst.lfWidth = src.lfWidth;
    dst.lfEscapement = src.lfEscapement;
    dst.lfOrientation = src.lfOrientation;
    dst.lfWeight = src.lfWeight;
    dst.lfItalic = src.lfItalic;
    dst.lfUnderline = src.lfUnderline;
    dst.lfStrikeOut = src.lfStrikeOut;
    dst.lfCharSet = src.lfCharSet;
    dst.lfOutPrecision = src.lfOutPrecision;
    dst.lfClipPrecision = src.lfClipPrecision;
    dst.lfQuality = src.lfQuality;
    dst.lfPitchAndFamily = src.lfPitchAndFamily;
    CopyFaceName(dst.lfFaceName, src.lfFaceName);
}

void RectToRect16(RECT16& dst, const RECT& src)
{
    dst = RECT16{Low16(src.left), Low16(src.top), Low16(src.right), Low16(src.bottom)};
}

void PointToPoint16(POINT16& dst, const POINT& src) { dst = POINT16{Low16(src.x), Low16(src.y)}; }

void LogPenToLogPen16(LOGPEN16& dst, const LOGPEN& src)
{
    dst.lopnStyle = static_cast<WORD>(src.lopnStyle);
    PointToPoint16(dst.lopnWidth, src.lopnWidth);
    dst.lopnColor = src.lopnColor;
}

void LogBrushToLogBrush16(LOGBRUSH16& dst, const LOGBRUSH& src)
{
    dst.lbStyle = static_cast<WORD>(src.lbStyle);
    dst.lbColor = src.lbColor;
    dst.lbHatch = Low16(src.lbHatch);
}

void LogFontToLogFont16(LOGFONT16& dst, const LOGFONT& src)
{
    dst.lfHeight = Low16(src.lfHeight);
    dst.lfWidth = Low16(src.lfWidth);
    dst.lfEscapement = Low16(src.lfEscapement);
    dst.lfOrientation = Low16(src.lfOrientation);
    dst.lfWeight = Low16(src.lfWeight);
    dst.lfItalic = src.lfItalic;
    dst.lfUnderline = src.lfUnderline;
    dst.lfStrikeOut = src.lfStrikeOut;
    dst.lfCharSet = src.lfCharSet;
    dst.lfOutPrecision = src.lfOutPrecision;
    dst.lfClipPrecision = src.lfClipPrecision;
    dst.lfQuality = src.lfQuality;
    dst.lfPitchAndFamily = src.lfPitchAndFamily;
    CopyFaceName(dst.lfFaceName, src.lfFaceName);
}

CArchive& operator<<(CArchive& ar, const RECT16& r)
{
    return ar << r.left << r.top << r.right << r.bottom;
}

CArchive& operator>>(CArchive& ar, RECT16& r)
{
    return ar >> r.left >> r.top >> r.right >> r.bottom;
}

CArchive& operator<<(CArchive& ar, const POINT16& p) { return ar << p.x << p.y; }
CArchive& operator>>(CArchive& ar, POINT16& p) { return ar >> p.x >> p.y; }

CArchive& operator<<(CArchive& ar, const LOGPEN16& p) { return ar << p.lopnStyle << p.lopnWidth << p.lopnColor; }
CArchive& operator>>(CArchive& ar, LOGPEN16& p) { return ar >> p.lopnStyle >> p.lopnWidth >> p.lopnColor; }

CArchive& operator<<(CArchive& ar, const LOGBRUSH16& b) { return ar << b.lbStyle << b.lbColor << b.lbHatch; }
CArchive& operator>>(CArchive& ar, LOGBRUSH16& b) { return ar >> b.lbStyle >> b.lbColor >> b.lbHatch; }

CArchive& operator<<(CArchive& ar, const LOGFONT16& f)
{
    ar << f.lfHeight << f.lfWidth << f.lfEscapement << f.lfOrientation << f.lfWeight;
    ar << f.lfItalic << f.lfUnderline << f.lfStrikeOut << f.lfCharSet;
    ar << f.lfOutPrecision << f.lfClipPrecision << f.lfQuality << f.lfPitchAndFamily;
    ar.Write(f.lfFaceName, LF_FACESIZE);
    return ar;
}

CArchive& operator>>(CArchive& ar, LOGFONT16& f)
{
    ar >> f.lfHeight >> f.lfWidth >> f.lfEscapement >> f.lfOrientation >> f.lfWeight;
    ar >> f.lfItalic >> f.lfUnderline >> f.lfStrikeOut >> f.lfCharSet;
    ar >> f.lfOutPrecision >> f.lfClipPrecision >> f.lfQuality >> f.lfPitchAndFamily;
    ar.ReadExact(f.lfFaceName, LF_FACESIZE); // kept as stored; the converter stops at 32 bytes
    return ar;
}
