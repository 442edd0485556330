#pragma once
// CDC: a device context over a Qt painter, with the semantics the drawing
// code of the program was written for:
//  - coordinates are logical units, mapped to device pixels by the mapping
//    mode (window and viewport origins and extents) with integer rounding,
//    so what lands on which pixel is decided here, never by Qt's transforms;
//  - a rectangle's right and bottom edges lie outside it, LineTo leaves its
//    last point undrawn;
//  - pens of width 0 are one device pixel wide at every scale, wider pens
//    scale with the mapping; the raster operation (SetROP2) and the bit-block
//    operations (BitBlt) combine with what is already drawn;
//  - text sizes come from the installed text measurer (TextMeasurer.h).
// A DC draws on a bitmap (a memory DC from CreateCompatibleDC) or on any
// painter attached to it (printing, pictures); the window layer's DCs
// (platform/ui/WindowDC.h) draw on a window's pixels. A DC without a device
// still measures.
//
// No Qt header is included here: the painter is only named.

#include "platform/core/String.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/TextMeasurer.h"

#include <memory>

class QPainter;
class IDrawingRecorder;

struct HDC__;
using HDC = HDC__*;
struct HMETAFILE__;
using HMETAFILE = HMETAFILE__*;

// Mapping modes.
enum : int {
    MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
    MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8,
};
// Background modes, drawing modes (SetROP2), fill modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int {
    R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5, R2_NOT = 6,
    R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16,
};
// Raster operations of the bit-block functions.
enum : DWORD {
    SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGEPAINT = 0x00BB0226,
    PATCOPY = 0x00F00021, PATINVERT = 0x005A0049, DSTINVERT = 0x00550009, BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};
// Text alignment (SetTextAlign).
enum : UINT {
    TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
// ExtTextOut options.
enum : UINT { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004 };
// DrawText formats.
enum : UINT {
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80, DT_NOCLIP = 0x100,
    DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_INTERNAL = 0x1000,
    DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000,
    DT_WORD_ELLIPSIS = 0x40000, DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000,
};
// DrawEdge edges and borders.
enum : UINT {
    BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
    EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9,
    BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_TOPLEFT = 0x3, BF_BOTTOMRIGHT = 0xC,
    BF_RECT = 0xF, BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000,
};
// DrawState kinds and states.
enum : UINT {
    DST_TEXT = 0x1, DST_PREFIXTEXT = 0x2, DST_ICON = 0x3, DST_BITMAP = 0x4, DSS_NORMAL = 0x0, DSS_DISABLED = 0x20,
};
// DrawFrameControl kinds and states.
enum : UINT {
    DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4,
    DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIO = 0x4, DFCS_BUTTON3STATE = 0x8, DFCS_BUTTONPUSH = 0x10,
    DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3,
    DFCS_CAPTIONCLOSE = 0x0, DFCS_CAPTIONMIN = 0x1, DFCS_CAPTIONMAX = 0x2, DFCS_CAPTIONRESTORE = 0x3,
    DFCS_SCROLLCOMBOBOX = 0x5, DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400,
    DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000,
};
// SetBoundsRect flags.
enum : UINT { DCB_RESET = 0x1, DCB_ACCUMULATE = 0x2, DCB_SET = 0x3, DCB_ENABLE = 0x4, DCB_DISABLE = 0x8 };
// GetDeviceCaps indexes and the technologies it answers.
enum : int {
    TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14,
    NUMCOLORS = 24, RASTERCAPS = 38, LOGPIXELSX = 88, LOGPIXELSY = 90,
};
// Escape: QUERYESCSUPPORT asks whether the escape whose number the input
// holds is supported; SETLINECAP is the printers' line-end escape.
enum : int { QUERYESCSUPPORT = 8, SETLINECAP = 21 };
enum : int { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_METAFILE = 5 };
enum : int { RC_BITBLT = 0x1, RC_STRETCHBLT = 0x800 };
// Stretching modes (recorded; stretching always takes the nearest pixel).
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;       // this object's address while it can draw or measure
    HDC m_hAttribDC = nullptr; // the same
    BOOL m_bPrinting = FALSE;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* FromHandle(HDC h) { return reinterpret_cast<CDC*>(h); }

    // --- Devices ---------------------------------------------------------------
    // A memory DC (on a 1 × 1 monochrome bitmap until one is selected). `like`
    // only gives its resolution.
    BOOL CreateCompatibleDC(CDC* like);
    BOOL DeleteDC();
    // Draws through `painter` (not owned) on a device of `bounds` pixels at
    // `dpi`; the painting, printing and picture code attach their painters here.
    void AttachPainter(QPainter* painter, const RECT& bounds, int technology = DT_RASDISPLAY, int dpi = kScreenDpi);
    void DetachPainter();
    QPainter* GetPainter() const;
    // The painter with this DC's clipping applied, for a control that paints
    // itself into the DC; null when the DC only measures or records.
    QPainter* GetClippedPainter();
    // While a recorder is attached, every call goes to it (in logical units)
    // instead of drawing; text is still measured with this DC's mapping.
    void SetRecorder(IDrawingRecorder* recorder);
    IDrawingRecorder* GetRecorder() const;
    BOOL IsPrinting() const { return m_bPrinting; }
    BOOL IsMemoryDC() const;
    CBitmap* GetSelectedBitmap() const;
    // Virtual: a printer answers the indexes of its paper too.
    virtual int GetDeviceCaps(int index) const;
    // A device's own requests; above 0 when done (supported). The screen
    // answers none of them.
    virtual int Escape(int escape, int inputSize, const char* input, void* output);
    // The device's pixels as a rectangle (0, 0, width, height).
    CRect GetDeviceRect() const;

    // The bounds rectangle is kept as given (logical units); drawing does not
    // widen it. Answers the previous state (DCB_RESET / DCB_SET, DCB_ENABLE).
    UINT SetBoundsRect(const RECT* rect, UINT flags);
    UINT GetBoundsRect(RECT* rect, UINT flags) const;

    int SaveDC();
    // `saved` is a number SaveDC gave, or -1 for the last one saved.
    BOOL RestoreDC(int saved);

    // --- Objects -----------------------------------------------------------------
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    // Memory DCs only: draws into the bitmap from now on.
    CBitmap* SelectObject(CBitmap* bitmap);
    // Same as SelectClipRgn.
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;

    // --- Colours and modes ----------------------------------------------------------
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int GetROP2() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;

    // --- Mapping --------------------------------------------------------------------------
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    // Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC (else the old
    // extent is returned and nothing changes); a zero extent is refused.
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    // device = (logical - window origin) × viewport extent / window extent +
    // viewport origin, rounded half away from zero; DPtoLP is the inverse.
    void LPtoDP(POINT* points, int count = 1) const;
    void LPtoDP(RECT* rect) const;
    // Sizes scale without origins or signs.
    void LPtoDP(SIZE* size) const;
    void DPtoLP(POINT* points, int count = 1) const;
    void DPtoLP(RECT* rect) const;
    void DPtoLP(SIZE* size) const;

    // --- Clipping (kept in device pixels, given in logical units) -------------------------
    int GetClipBox(RECT* rect) const;
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT* rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    // The region is in device pixels; null removes the clipping.
    int SelectClipRgn(CRgn* region, int mode = RGN_COPY);
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
    BOOL RectVisible(const RECT* rect) const;

    // --- Lines and shapes -------------------------------------------------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(const RECT* r, POINT corner) { return RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // Counterclockwise from the radial through (x3, y3) to the one through (x4, y4).
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(const RECT* r, POINT start, POINT end) { return Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y); }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(const RECT* r, POINT start, POINT end) { return Chord(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(const RECT* r, POINT start, POINT end) { return Pie(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF SetPixel(POINT p, COLORREF colour) { return SetPixel(p.x, p.y, colour); }
    // CLR_INVALID outside the device or without a readable device.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // --- Fills and frames ------------------------------------------------------------------
    void FillRect(const RECT* rect, CBrush* brush);
    // Leaves the background colour set to `colour`, as the drawing code expects.
    void FillSolidRect(const RECT* rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FrameRect(const RECT* rect, CBrush* brush);
    void InvertRect(const RECT* rect);
    // A dotted frame drawn by inversion: drawing it twice removes it.
    void DrawFocusRect(const RECT* rect);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
    // Buttons (check box, radio button, push button) and scroll arrows in the
    // classic 3D look; other kinds draw nothing and answer FALSE.
    BOOL DrawFrameControl(RECT* rect, UINT type, UINT state);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* region);

    // --- Bit blocks ---------------------------------------------------------------------------
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    // `source` must draw into a bitmap (a memory DC); FALSE otherwise.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    // Negative extents mirror the picture.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    // Plays a recorded picture here (see MetaFile.h).
    BOOL PlayMetaFile(HMETAFILE metafile);
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }
    // An icon, a bitmap or a text, normal or disabled (embossed in the 3D colours).
    BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, LPCTSTR text, UINT flags, BOOL prefixText = TRUE, int length = 0,
                   CBrush* brush = nullptr);

    // --- Text -------------------------------------------------------------------------------------
    BOOL TextOut(int x, int y, LPCTSTR text, int length);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    // `widths` (logical units, one per character) replace the font's advances when given.
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT length, const int* widths = nullptr);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* widths = nullptr)
    {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), widths);
    }
    // The height of the text; with DT_CALCRECT only measures, setting the
    // rectangle's right edge to the widest line and its bottom to the last line.
    int DrawText(LPCTSTR text, int length, RECT* rect, UINT format);
    int DrawText(const CString& text, RECT* rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }
    CSize GetTextExtent(LPCTSTR text, int length) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    CSize GetTabbedTextExtent(const CString& text, int tabCount, const int* tabStops) const;
    BOOL GetTextMetrics(TEXTMETRIC* tm) const;

    // --- Paths ---------------------------------------------------------------------------------------
    // Between BeginPath and EndPath, MoveTo, LineTo, Polyline, Polygon,
    // Rectangle and Ellipse draw nothing: they add their figures to the path,
    // in device pixels and where the DC would stroke them (a rectangle's and
    // an ellipse's outline along their last pixel column and row). A new
    // BeginPath forgets the path; EndPath closes the bracket (FALSE without one).
    BOOL BeginPath();
    BOOL EndPath();
    // Forgets the path and any open bracket.
    BOOL AbortPath();
    // The closed path becomes the outline of its figures stroked with the
    // current pen's width (round ends and joins); FALSE without a closed path.
    BOOL WidenPath();
    // The closed path's inside, filled by the DC's fill mode, as a region of
    // device pixels; the path is used up. FALSE without a closed path.
    BOOL PathToRegion(CRgn* region);

    // Inside the layer: a bitmap selected into this DC is being destroyed.
    void BitmapGone(CBitmap* bitmap);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    friend struct DCPainting;
};

// The same measurements on a device context handle.
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int length, SIZE* size);
inline BOOL GetTextExtentPoint(HDC dc, LPCTSTR text, int length, SIZE* size) { return GetTextExtentPoint32(dc, text, length, size); }
int GetDeviceCaps(HDC dc, int index);
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
