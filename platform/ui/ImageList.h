#pragma once
// CImageList: a row of pictures of one size, each with an optional mask, that
// trees, lists, tabs and tool bars draw by index. The handle (HIMAGELIST) is
// the list itself; CImageList objects speak for handles as CWnd objects speak
// for windows: the object that created or attached a handle owns it, and
// FromHandle answers that object, or a temporary one that never destroys the
// list. A control keeps the handle it is given; a list deleted while a control
// still holds its handle is simply no longer drawn (ImageList_IsValid).
//
// Images are kept as one strip of colour pixels (the "image" bitmap) and, for
// lists made with ILC_MASK, one strip of mask pixels: black where the picture
// shows, white where it is transparent (the "mask" bitmap).
//
// No Qt header is included here: images are only named.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"

class QImage;
class CDC;

// Create flags: the colour depth is only recorded (images keep 24-bit colour).
inline constexpr UINT ILC_MASK = 0x1;
inline constexpr UINT ILC_COLOR = 0x0;
inline constexpr UINT ILC_COLORDDB = 0xFE;
inline constexpr UINT ILC_COLOR4 = 0x4;
inline constexpr UINT ILC_COLOR8 = 0x8;
inline constexpr UINT ILC_COLOR16 = 0x10;
inline constexpr UINT ILC_COLOR24 = 0x18;
inline constexpr UINT ILC_COLOR32 = 0x20;

// Draw styles.
inline constexpr UINT ILD_NORMAL = 0x0;
inline constexpr UINT ILD_TRANSPARENT = 0x1;
inline constexpr UINT ILD_BLEND25 = 0x2;
inline constexpr UINT ILD_FOCUS = ILD_BLEND25;
inline constexpr UINT ILD_BLEND50 = 0x4;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr UINT ILD_BLEND = ILD_BLEND50;
inline constexpr UINT ILD_MASK = 0x10;
inline constexpr UINT ILD_IMAGE = 0x20;

struct IMAGEINFO {
    HBITMAP hbmImage = nullptr; // the list's colour strip
    HBITMAP hbmMask = nullptr;  // the list's mask strip; null without ILC_MASK
    int Unused1 = 0;
    int Unused2 = 0;
    RECT rcImage;               // the image's cell in both strips
};

class CImageList : public CObject {
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // The object that owns `list`, else a temporary one (kept until the list is destroyed); null for null.
    static CImageList* FromHandle(HIMAGELIST list);
    // The owning object only; null when the handle has none.
    static CImageList* FromHandlePermanent(HIMAGELIST list);
    // Takes ownership of `list`; FALSE when this object already has one or `list` is not a live list.
    BOOL Attach(HIMAGELIST list);
    // Gives up ownership and answers the handle, which stays alive.
    HIMAGELIST Detach();

    // An empty list of cx × cy images. `initial` and `grow` only reserve room.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // A list cut from a bitmap of the program's pictures: images `cx` wide
    // (the bitmap's height high), pixels of `mask` colour transparent
    // (CLR_NONE: no mask). FALSE when the bitmap is missing or cx < 1.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Create(LPCTSTR bitmapName, int cx, int grow, COLORREF mask);
    // Destroys the list this object owns (a temporary object only forgets it).
    BOOL DeleteImageList();

    int GetImageCount() const;
    // Drops images beyond `count` or adds black, opaque ones up to it.
    BOOL SetImageCount(UINT count);
    BOOL GetImageInfo(int image, IMAGEINFO* info) const;
    // The images' size; FALSE without a list.
    BOOL GetIconSize(int* cx, int* cy) const;

    // Appends as many images as `bitmap` holds whole cells side by side; the
    // index of the first, -1 on failure. With a mask bitmap, its white pixels
    // are transparent; with a mask colour, pixels of that colour are.
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF mask);
    // An icon, scaled to the list's size; transparent where the icon is.
    int Add(HICON icon);
    BOOL Replace(int image, CBitmap* bitmap, CBitmap* mask);
    // -1 appends; answers the index replaced or added, -1 on failure.
    int Replace(int image, HICON icon);
    // -1 removes every image; the images after `image` move down.
    BOOL Remove(int image);

    // Draws image `image` with its top-left corner at `point` (logical units of
    // `dc`), by `style`: ILD_NORMAL fills transparent pixels with the
    // background colour unless it is CLR_NONE, ILD_TRANSPARENT leaves them,
    // ILD_FOCUS / ILD_SELECTED blend the picture 25 % / 50 % with the highlight
    // colour, ILD_MASK draws the mask.
    BOOL Draw(CDC* dc, int image, POINT point, UINT style);
    // A new icon of the image (the caller destroys it); null for a bad index.
    HICON ExtractIcon(int image);
    // CLR_NONE (the default) draws transparently.
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;

private:
    friend struct _IMAGELIST;
    bool m_bTemporary = false;
};

// The handle-level calls the controls make on the lists they were given.
// Calls on a handle that is not a live list do nothing and answer 0 / FALSE.
BOOL ImageList_IsValid(HIMAGELIST list);
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_Draw(HIMAGELIST list, int image, HDC dc, int x, int y, UINT style);
// The image as the controls show it: transparent pixels have alpha 0, other
// pixels are opaque (ILD_SELECTED / ILD_FOCUS blend as Draw does). A null
// image for a bad handle or index.
QImage ImageList_Picture(HIMAGELIST list, int image, UINT style = ILD_TRANSPARENT);
