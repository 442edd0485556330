#pragma once
// Font enumeration over the faces the drawing layer really draws with: the
// bundled faces of the reference measurer (TextMeasurer.h) under the face
// names that map to them. Every device has the same fonts.
//
// Each installed face has four styles: regular and bold (weights 400 and
// 700), upright and italic. They are described as scalable outline fonts of
// the Western character set: character set ANSI_CHARSET, output precision
// OUT_STROKE_PRECIS, clip precision CLIP_STROKE_PRECIS, quality DRAFT_QUALITY,
// pitch and family VARIABLE_PITCH | FF_SWISS (sans-serif faces),
// VARIABLE_PITCH | FF_ROMAN (serif faces) or FIXED_PITCH | FF_MODERN
// (monospaced faces); underline and strike-out are never set.

#include "platform/draw/DC.h"

constexpr int LF_FULLFACESIZE = 64;

struct ENUMLOGFONT {
    LOGFONT elfLogFont;
    char elfFullName[LF_FULLFACESIZE] = {}; // "Arial Bold Italic"
    char elfStyle[LF_FACESIZE] = {};        // "Bold Italic"
};

struct NEWTEXTMETRIC : TEXTMETRIC {
    DWORD ntmFlags = 0;
    UINT ntmSizeEM = 0;
    UINT ntmCellHeight = 0;
    UINT ntmAvgWidth = 0;
};

enum : DWORD { RASTER_FONTTYPE = 0x1, DEVICE_FONTTYPE = 0x2, TRUETYPE_FONTTYPE = 0x4 };
enum : DWORD { NTM_ITALIC = 0x1, NTM_BOLD = 0x20, NTM_REGULAR = 0x40 };
enum : BYTE {
    OUT_DEFAULT_PRECIS = 0, OUT_STRING_PRECIS = 1, OUT_CHARACTER_PRECIS = 2, OUT_STROKE_PRECIS = 3,
    OUT_TT_PRECIS = 4, CLIP_DEFAULT_PRECIS = 0, CLIP_CHARACTER_PRECIS = 1, CLIP_STROKE_PRECIS = 2,
    DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2,
};

// Called once per font: `font` is an ENUMLOGFONT, `metrics` a NEWTEXTMETRIC,
// `fontType` TRUETYPE_FONTTYPE. Return 0 to stop the enumeration.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType, LPARAM data);

// With a face name (compared without regard to case): the styles of that
// face, regular, bold, italic, bold italic, under the face's installed
// spelling; nothing for a face that is not installed. Without one (null or
// empty): the regular style of every installed face. The sizes are those of
// the measurer's default cell (a LOGFONT height of 0). Returns the last value
// the callback returned, 1 when it was never called. `dc` may be null.
int EnumFontFamilies(HDC dc, LPCTSTR face, FONTENUMPROC proc, LPARAM data);
