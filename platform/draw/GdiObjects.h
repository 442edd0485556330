#pragma once
// Drawing objects: pens, brushes, fonts, bitmaps and regions, the stock
// objects and the system colours. An object keeps its logical record
// (LOGPEN, LOGBRUSH, LOGFONT) as the model code gave it; the device context
// turns it into device terms when it draws. A handle is the address of its
// object, so FromHandle finds the object that speaks for it.
//
// No Qt header is included here: images and regions are only named.

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

#include <memory>

class QImage;
class QRegion;
class CDC;

using HGDIOBJ = void*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HRGN__;
using HRGN = HRGN__*;
struct HICON__;
using HICON = HICON__*;
struct HFONT__;
using HFONT = HFONT__*;

// number × numerator / denominator through 64 bits, rounded half away from
// zero; -1 when the denominator is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator);

// Stock objects.
enum : int {
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17,
};
// The stock object, or null for an index that has none. Never deleted.
HGDIOBJ GetStockObject(int index);

// System colours, with the fixed values of the classic grey scheme so that
// pictures and layouts never depend on the desktop's theme.
enum : int {
    COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_DESKTOP = 1, COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_3DFACE = 15,
    COLOR_BTNSHADOW = 16, COLOR_3DSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20, COLOR_BTNHILIGHT = 20, COLOR_3DHIGHLIGHT = 20,
    COLOR_3DHILIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
};
// 0 for an index that has no colour.
COLORREF GetSysColor(int index);

// Kinds of objects (GetObjectType).
enum : UINT { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8 };
// Kinds of brushes beyond Types.h.
enum : UINT { BS_PATTERN = 3, BS_DIBPATTERNPT = 6 };
// Region results and combinations.
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// Polygon fill modes.
enum : int { ALTERNATE = 1, WINDING = 2 };

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ h) { return static_cast<CGdiObject*>(h); }
    virtual UINT GetObjectType() const = 0;

    // Forgets the object (its handle becomes null); stock objects stay.
    virtual BOOL DeleteObject();
    // Makes this object a copy of the stock object `index` of its kind.
    BOOL CreateStockObject(int index);
    BOOL IsStock() const { return m_bStock; }

protected:
    void SetCreated() { m_hObject = this; }
    virtual BOOL CopyFrom(const CGdiObject& other) = 0;

private:
    friend HGDIOBJ GetStockObject(int);
    bool m_bStock = false;
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    int GetLogPen(LOGPEN* logPen) const;
    const LOGPEN& LogPen() const { return m_log; }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN h) { return reinterpret_cast<CPen*>(h); }
    UINT GetObjectType() const override { return OBJ_PEN; }

protected:
    BOOL CopyFrom(const CGdiObject& other) override;

private:
    LOGPEN m_log;
};

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    CBrush(int hatch, COLORREF colour) { CreateHatchBrush(hatch, colour); }
    explicit CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }
    ~CBrush() override;
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int hatch, COLORREF colour);
    // A copy of the bitmap's picture (at most 8 × 8 used as it is: larger
    // pictures repeat whole). A monochrome pattern draws its 0 bits in the
    // text colour and its 1 bits in the background colour of the DC.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    BOOL CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }
    int GetLogBrush(LOGBRUSH* logBrush) const;
    const LOGBRUSH& LogBrush() const { return m_log; }
    const QImage* Pattern() const { return m_pattern.get(); }
    BOOL IsMonochromePattern() const { return m_bMonoPattern; }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH h) { return reinterpret_cast<CBrush*>(h); }
    UINT GetObjectType() const override { return OBJ_BRUSH; }
    BOOL DeleteObject() override;

protected:
    BOOL CopyFrom(const CGdiObject& other) override;

private:
    LOGBRUSH m_log;
    std::shared_ptr<const QImage> m_pattern;
    bool m_bMonoPattern = false;
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName);
    // `pointSize` in tenths of a point, converted with the vertical pixels per
    // inch of `dc` (the screen when null) into a character height.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const;
    const LOGFONT& LogFont() const { return m_log; }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT h) { return reinterpret_cast<CFont*>(h); }
    UINT GetObjectType() const override { return OBJ_FONT; }

protected:
    BOOL CopyFrom(const CGdiObject& other) override;

private:
    LOGFONT m_log;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// A picture in memory, drawn into by a memory DC that selects it. A
// monochrome bitmap holds black (0) and white (1) pixels only.
class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap();
    ~CBitmap() override;
    // `bits` rows of `width` pixels, each row padded to 16 bits (1 bit per
    // pixel) or given as 32-bit 0x00RRGGBB pixels; null bits leave it black.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A colour bitmap, or a monochrome one when `dc` is a memory DC whose
    // selected bitmap is monochrome (a new memory DC holds a 1 × 1 one).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A copy of `image` (the resources and the tests give pictures this way).
    BOOL CreateFromImage(const QImage& image);
    // A bitmap of the program's pictures (ResourcePictures.h), by name or by
    // number; FALSE when there is none.
    BOOL LoadBitmap(LPCTSTR name);
    BOOL LoadBitmap(UINT id);
    // A section: `width` × `height` pixels of 24 or 32 bits per pixel held
    // in SectionBits(), rows top-down, each pixel blue, green, red (and an
    // unused byte at 32 bits), each row padded to 4 bytes. A memory DC that
    // selects it draws straight into those bytes, and what is written there
    // is what the DC blits. Black at first.
    BOOL CreateSection(int width, int height, UINT bitsPerPixel);
    // The section's pixels; null for a bitmap that is no section.
    void* SectionBits();
    int GetBitmap(BITMAP* info) const;
    CSize GetSize() const;
    BOOL IsMonochrome() const { return m_bMono; }
    QImage* Image() { return m_image.get(); }
    const QImage* Image() const { return m_image.get(); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP h) { return reinterpret_cast<CBitmap*>(h); }
    UINT GetObjectType() const override { return OBJ_BITMAP; }
    BOOL DeleteObject() override;

protected:
    BOOL CopyFrom(const CGdiObject& other) override;

private:
    friend class CDC;
    std::unique_ptr<QImage> m_image;
    bool m_bMono = false;
    UINT m_nSectionBits = 0;        // a section's bits per pixel, else 0
    CDC* m_pSelectedInto = nullptr; // the memory DC drawing into it
};

// An area of device pixels (regions are never mapped).
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn();
    ~CRgn() override;
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const RECT* rect);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // Whether the point lies in the polygon as CreatePolygonRgn would fill it,
    // without making the region: a hit test on a large shape stays cheap.
    static BOOL PtInPolygon(const POINT* points, int count, int fillMode, POINT point);
    // The inside of the closed path of `dc` (CDC::PathToRegion); the path is used up.
    BOOL CreateFromPath(CDC* dc);
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
    // Whether the point lies in the region CreateRoundRectRgn makes of the
    // same arguments, without making it: its two bands answer at once, the
    // corners' ellipses only for a point outside both.
    static BOOL PtInRoundRectRgn(int left, int top, int right, int bottom, int width, int height, POINT point);
    void SetRectRgn(int left, int top, int right, int bottom);
    // This region becomes src1 combined with src2 (src2 unused with RGN_COPY).
    int CombineRgn(const CRgn* src1, const CRgn* src2, int mode);
    int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    int GetRgnBox(RECT* rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const RECT* rect) const;
    BOOL EqualRgn(const CRgn* other) const;
    const QRegion& Region() const { return *m_region; }
    void SetRegion(const QRegion& region);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN h) { return reinterpret_cast<CRgn*>(h); }
    UINT GetObjectType() const override { return OBJ_REGION; }
    BOOL DeleteObject() override;

protected:
    BOOL CopyFrom(const CGdiObject& other) override;

private:
    int Kind() const;
    std::unique_ptr<QRegion> m_region;
};

// Icons: a picture with transparency, drawn at its own size. The program's
// own icons load with LoadIcon and LoadImage (ResourcePictures.h).
HICON CreateIconFromImage(const QImage& image);
BOOL DestroyIcon(HICON icon);
const QImage* IconImage(HICON icon);
