#pragma once
// What a device context hands to a recorder instead of drawing: a picture
// being recorded (a metafile) receives each call as one record, in the
// logical units the caller used, with the mapping mode itself recorded.
// Composite calls (FillRect, FrameRect, FillSolidRect, Draw3dRect, DrawEdge,
// DrawFocusRect, InvertRect, DrawText, TextOut) reach the recorder as the
// primitives they are made of; text arrives measured and placed.

#include "platform/core/Types.h"

struct LOGPEN;
struct LOGBRUSH;
struct LOGFONT;
class CBitmap;
class QImage;

class IDrawingRecorder {
public:
    virtual ~IDrawingRecorder() = default;

    // State.
    virtual void SaveDC() = 0;
    // `saved` as RestoreDC takes it: a positive level or -1 for the last one.
    virtual void RestoreDC(int saved) = 0;
    virtual void SetMapMode(int mode) = 0;
    virtual void SetWindowOrg(int x, int y) = 0;
    virtual void SetWindowExt(int cx, int cy) = 0;
    virtual void SetViewportOrg(int x, int y) = 0;
    virtual void SetViewportExt(int cx, int cy) = 0;
    virtual void SetTextColor(COLORREF colour) = 0;
    virtual void SetBkColor(COLORREF colour) = 0;
    virtual void SetBkMode(int mode) = 0;
    virtual void SetROP2(int mode) = 0;
    virtual void SetTextAlign(UINT flags) = 0;
    virtual void SetPolyFillMode(int mode) = 0;
    virtual void SetStretchBltMode(int mode) = 0;
    // The object now selected (a stock object arrives as its description).
    virtual void SelectPen(const LOGPEN& pen) = 0;
    // `pattern` is the picture of a pattern brush (null otherwise); a
    // monochrome one draws its 0 bits in the text colour and its 1 bits in the
    // background colour.
    virtual void SelectBrush(const LOGBRUSH& brush, const QImage* pattern, bool monoPattern) = 0;
    virtual void SelectFont(const LOGFONT& font) = 0;
    virtual void IntersectClipRect(int left, int top, int right, int bottom) = 0;
    virtual void ExcludeClipRect(int left, int top, int right, int bottom) = 0;

    // Drawing.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const POINT* points, int count) = 0;
    virtual void Polygon(const POINT* points, int count) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int width, int height) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void SetPixel(int x, int y, COLORREF colour) = 0;
    // `rect` may be null; `widths` (one per character, logical units) may be null.
    virtual void ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int length,
                            const int* widths) = 0;
    virtual void PatBlt(int x, int y, int width, int height, DWORD rop) = 0;
    // A picture from a memory DC, the part (xSrc, ySrc, srcWidth, srcHeight) of it.
    virtual void StretchBlt(int x, int y, int width, int height, const CBitmap& source, int xSrc, int ySrc,
                            int srcWidth, int srcHeight, DWORD rop) = 0;
};
