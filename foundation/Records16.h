#pragma once
// The 16-bit forms in which model files store rectangles, points, pens,
// brushes and fonts, and their conversion to and from the 32-bit records.

#include "platform/core/Types.h"

struct RECT16 {
    SHORT left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT16 {
    SHORT x = 0, y = 0;
};
struct LOGPEN16 {
    WORD lopnStyle = 0;
    POINT16 lopnWidth;
    COLORREF lopnColor = 0;
};
struct LOGBRUSH16 {
    WORD lbStyle = 0;
    COLORREF lbColor = 0;
    SHORT lbHatch = 0;
};
struct LOGFONT16 {
    SHORT lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    BYTE lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    BYTE lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

// Sizes of the stored forms, in bytes.
constexpr UINT kRect16Size = 8;
constexpr UINT kPoint16Size = 4;
constexpr UINT kLogPen16Size = 10;
constexpr UINT kLogBrush16Size = 8;
constexpr UINT kLogFont16Size = 50;

void Rect16ToRect(RECT& dst, const RECT16& src);
void Point16ToPoint(POINT& dst, const POINT16& src);
void LogPen16ToLogPen(LOGPEN& dst, const LOGPEN16& src);
void LogBrush16ToLogBrush(LOGBRUSH& dst, const LOGBRUSH16& src);
void LogFont16ToLogFont(LOGFONT& dst, const LOGFONT16& src);
// Each number keeps its low 16 bits: out-of-range values wrap, as stored files expect.
void RectToRect16(RECT16& dst, const RECT& src);
void PointToPoint16(POINT16& dst, const POINT& src);
void LogPenToLogPen16(LOGPEN16& dst, const LOGPEN& src);
void LogBrushToLogBrush16(LOGBRUSH16& dst, const LOGBRUSH& src);
void LogFontToLogFont16(LOGFONT16& dst, const LOGFONT& src);

class CArchive;
// The stored byte layout of each 16-bit form (little-endian, no padding).
CArchive& operator<<(CArchive& ar, const RECT16& r);
CArchive& operator>>(CArchive& ar, RECT16& r);
CArchive& operator<<(CArchive& ar, const POINT16& p);
CArchive& operator>>(CArchive& ar, POINT16& p);
CArchive& operator<<(CArchive& ar, const LOGPEN16& p);
CArchive& operator>>(CArchive& ar, LOGPEN16& p);
CArchive& operator<<(CArchive& ar, const LOGBRUSH16& b);
CArchive& operator>>(CArchive& ar, LOGBRUSH16& b);
CArchive& operator<<(CArchive& ar, const LOGFONT16& f);
CArchive& operator>>(CArchive& ar, LOGFONT16& f);
