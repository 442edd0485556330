#pragma once
// Drawing routines of the form designer shared by the form objects, the
// bars and views and the mock-up controls: captions with an underlined
// mnemonic letter, three-dimensional button frames, the halftone brush,
// pictures in a cached memory DC and their "selected" blend, glyphs from
// tables of line segments, the widened band of a polyline,
// and the lower-case file and directory names shown to the user (display
// only: stored paths keep their case).

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CBitmap;
class CBrush;
class CDC;
class CDib;
class CRgn;

// Removes the mnemonic marks: "&&" becomes "&", a single "&" goes and the
// character after it is the mnemonic letter. `*index` (may be null) receives
// that letter's position in the cleaned text, -1 when there is none; when
// several single marks are present the first one counts.
void StripMnemonic(CString& text, int* index);
// Draws the cleaned text with ExtTextOut (options, clip rectangle) and
// underlines its mnemonic letter with a 1-pixel line in the text colour,
// following the DC's horizontal text alignment and kept within the clip
// rectangle's left and right.
void DrawMnemonicText(CDC* dc, int x, int y, UINT options, const RECT* clip, const CString& text);
// A button frame on `rect`: flag 0x4000 (default button) frames it in the
// button-text colour first; the bottom and right edges in the button-text
// colour; then, not pressed (flag 1 clear), `darkWidth` dark steps along the
// bottom and right and `lightWidth` light steps along the top and left,
// each one pixel further in; pressed, darkWidth / 2 dark steps along the top
// and left.
void DrawBevelFrame(CDC* dc, RECT rect, UINT flags, int lightWidth, COLORREF lightColour, int darkWidth,
                    COLORREF darkColour);
// A new 8 × 8 checkerboard pattern brush (black where the column and the row
// have the same parity); the caller deletes it.
CBrush* MakeHalftoneBrush(CDC* dc);

// Replaces the cached memory DC of a picture: the previous one is released
// (ReleaseDibMemDC); unless `force` is set or the picture holds an image,
// nothing more. Otherwise a new memory DC (owned by the cache) gets a bitmap
// of the picture's size with the picture drawn on it (a form picture
// without bits: the not-found picture); `*savedBitmap` receives the DC's
// bitmap before it and `*size` the picture's size.
// Answers the new cache, or null. Screens here have no palettes, so no
// colours are ever reduced.
CDC* PrepareDibMemDC(const CDib* picture, CSize* size, CDC** cache, CBitmap** savedBitmap, BOOL force);
// Selects the saved bitmap back, deletes the picture's bitmap and the DC,
// and clears the cache; nothing without one.
void ReleaseDibMemDC(CDC** cache, CBitmap* savedBitmap);
// Draws the picture stretched to `size` at `position`, clipped to `clip`
// when given. With flag 0x10 on a DC that is not printing, every other pixel
// (a checkerboard) shows `colour` instead: the selected look.
void DrawPictureSelected(const CDib* picture, POINT position, SIZE size, COLORREF colour, CDC* dc, UINT flags,
                         const RECT* clip);
// Draws a glyph: the table starts with an offset (dx, dy); then a segment
// is four numbers (x1, y1, x2, y2) drawn from (x + dx + x1, y + dy + y1) to
// (x + dx + x2, y + dy + y2), the pair (-1, colour) switches to a 1-pixel
// pen of that colour, and the first entry whose second number is negative
// ends the table. The first pen has the button-text colour; the DC's pen is
// restored.
void DrawLineGlyph(CDC* dc, int x, int y, const int* table);

// The region of the polyline widened by a solid pen 2 units wide.
BOOL CreateWidePathRegion(CDC* dc, const POINT* points, int count, CRgn* region);
// Inverts, through the halftone brush, the polyline's band 2 pixels wide;
// drawing the same band twice restores the screen.
void InvertPolylineBand(CDC* dc, const POINT* points, int count);

// For display: the part of the path after the last "\" or "/" (else after
// the last ":", else all of it), in lower case.
CString GetLowerFileName(const CString& path);
// For display: the part before the last "\" or "/" (else before the last
// ":", else empty), without one trailing separator, in lower case.
CString GetLowerDirName(const CString& path);
