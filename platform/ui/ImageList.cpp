/*
 * Keeps image lists in memory as separate cells and turns them into pictures, icons or bitmap
 * strips on request. A handle is the address of an _IMAGELIST, and a registry of live lists lets
 * the calls recognise a handle whose list is gone before they touch it. Bitmaps and icons are cut
 * or scaled into cells by the struct, and drawing goes from a cell through ImageList_Picture to a
 * short-lived icon on the target DC. CImageList objects and the list point at each other, so
 * attaching, detaching and destroying must update both sides. Code that changes cells must also
 * call Changed, or GetImageInfo goes on answering the old strips.
 */
#include "platform/ui/ImageList.h"

#include "platform/draw/DC.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <unordered_set>
#include <vector>

IMPLEMENT_DYNCREATE(CImageList, CObject)

// One picture and its mask (true: transparent). Masked pixels of the picture
// are kept black, so the picture alone draws as the mask expects.
struct ImageCell {
    QImage picture; // cx × cy, RGB32
    // One flag per pixel, row by row: in a list 16 wide, pixel (3, 2) is entry 2 * 16 + 3 = 35. In
    // a list without ILC_MASK the flags all stay false.
    std::vector<bool> clear;
};

struct _IMAGELIST {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<ImageCell> cells;
    // The attached object, not owned by the list; null while the handle stands alone. Attach
    // refuses a second owner.
    CImageList* owner = nullptr;
    // Made by FromHandle when there is no owner and deleted with the list, so pointers to it must
    // not outlive the handle.
    std::unique_ptr<CImageList> temporary;
    // The strips GetImageInfo answers, rebuilt after a change.
    CBitmap imageStrip;
    CBitmap maskStrip;
    // Starts true so that the first GetImageInfo builds the strips.
    bool stripsStale = true;

    bool Masked() const { return (flags & ILC_MASK) != 0; }

    ImageCell Blank() const
    {
        ImageCell cell{QImage(cx, cy, QImage::Format_RGB32), std::vector<bool>(static_cast<size_t>(cx) * cy, false)};
        // A new QImage has undefined pixels, so the fill is what makes uncovered parts of a cell
        // black.
        cell.picture.fill(Qt::black);
        return cell;
    }

    // The cell at `left` of `source`, with the cell of `maskSource` (white is
    // transparent) or pixels of `maskColour` transparent. Parts outside the
    // source stay black and shown.
    ImageCell Cut(const QImage& source, int left, const QImage* maskSource, COLORREF maskColour) const
    {
        ImageCell cell = Blank();
        const QRgb key = qRgb(GetRValue(maskColour), GetGValue(maskColour), GetBValue(maskColour));
        // A mask bitmap takes precedence over a mask colour, and without ILC_MASK both are ignored
        // and the cell is fully opaque.
        const bool byColour = Masked() && !maskSource && maskColour != CLR_NONE;
        // Clips to the source: a bitmap 10 wide cut into a cell 16 wide fills columns 0 to 9 and
        // leaves the other six as Blank made them.
        const int w = std::min(cx, source.width() - left), h = std::min(cy, source.height());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The key from qRgb has alpha 255, so the pixel's alpha is forced to 255 too;
                // otherwise a pixel of the same colour with another alpha would not match.
                const QRgb px = source.pixel(left + x, y) | 0xFF000000;
                bool clear = false;
                if (byColour)
                    clear = px == key;
                else if (Masked() && maskSource && left + x < maskSource->width() && y < maskSource->height())
                    clear = qGray(maskSource->pixel(left + x, y)) >= 128;
                // Flag and picture are written together to keep the rule that transparent pixels
                // are black.
                cell.clear[static_cast<size_t>(y) * cx + x] = clear;
                cell.picture.setPixel(x, y, clear ? qRgb(0, 0, 0) : px);
            }
        return cell;
    }

    ImageCell FromIcon(const QImage& icon) const
    {
        ImageCell cell = Blank();
        // Smooth scaling yields partly transparent edge pixels. The mask has one bit per pixel, so
        // the loop splits them at alpha 128: 127 becomes transparent, 128 fully opaque.
        const QImage scaled = icon.convertToFormat(QImage::Format_ARGB32)
                                  .scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                const QRgb px = scaled.pixel(x, y);
                // Without a mask the icon's transparent pixels show the background it was meant for.
                const bool clear = qAlpha(px) < 128;
                if (clear && !Masked()) {
                    // The background is baked into the cell here, so a later SetBkColor does not
                    // recolour icons already added to a list without a mask.
                    const COLORREF bk = background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : background;
                    cell.picture.setPixel(x, y, qRgb(GetRValue(bk), GetGValue(bk), GetBValue(bk)));
                    continue;
                }
                cell.clear[static_cast<size_t>(y) * cx + x] = clear && Masked();
                cell.picture.setPixel(x, y, clear ? qRgb(0, 0, 0) : (px | 0xFF000000));
            }
        return cell;
    }

    // Must follow each change to cells, including a change in their number, since the strips are
    // laid out by index.
    void Changed() { stripsStale = true; }
};

namespace {
// The set is created on first use, so lists may be made while other static objects are still being
// constructed.
std::unordered_set<const _IMAGELIST*>& LiveLists()
{
    static std::unordered_set<const _IMAGELIST*> lists;
    return lists;
}

// Looks the address up without dereferencing it, which is why the handle of a destroyed list can
// be tested at all.
_IMAGELIST* Live(HIMAGELIST list) { return list && LiveLists().count(list) ? list : nullptr; }

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Integer mix of one colour channel: a = 200, b = 100 at 25 percent gives (200 * 75 + 100 * 25) /
// 100 = 175.
int Blend(int a, int b, int percentOfB) { return (a * (100 - percentOfB) + b * percentOfB) / 100; }
} // namespace

// --- Handle-level calls --------------------------------------------------------

BOOL ImageList_IsValid(HIMAGELIST list) { return Live(list) != nullptr; }

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int /*initial*/, int /*grow*/)
{
    // Sizes of at least 1 are relied on later: the Add methods divide the bitmap width by cx.
    if (cx < 1 || cy < 1)
        return nullptr;
    auto* list = new _IMAGELIST;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    LiveLists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    _IMAGELIST* list = Live(handle);
    if (!list)
        return FALSE;
    // Unregistered first, so the handle counts as dead from here on. Clearing the handles in the
    // owner and the temporary object then keeps their destructors from destroying the list a
    // second time.
    LiveLists().erase(list);
    if (list->owner)
        list->owner->m_hImageList = nullptr;
    if (list->temporary)
        list->temporary->m_hImageList = nullptr;
    delete list; // may delete the temporary object whose DeleteImageList called here; it touches nothing after
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    const _IMAGELIST* list = Live(handle);
    return list ? static_cast<int>(list->cells.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    const _IMAGELIST* list = Live(handle);
    if (!list)
        return FALSE;
    if (cx)
        *cx = list->cx;
    if (cy)
        *cy = list->cy;
    return TRUE;
}

QImage ImageList_Picture(HIMAGELIST handle, int image, UINT style)
{
    const _IMAGELIST* list = Live(handle);
    if (!list || image < 0 || image >= static_cast<int>(list->cells.size()))
        return QImage();
    const ImageCell& cell = list->cells[static_cast<size_t>(image)];
    QImage out(list->cx, list->cy, QImage::Format_ARGB32);
    // ILD_MASK wins over the other styles and answers an opaque black and white picture; a list
    // without a mask gives plain black.
    if (style & ILD_MASK) {
        for (int y = 0; y < list->cy; ++y)
            for (int x = 0; x < list->cx; ++x)
                out.setPixel(x, y, cell.clear[static_cast<size_t>(y) * list->cx + x] ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        return out;
    }
    // The background is filled in only when one is set and the style does not ask for
    // transparency.
    const bool transparent = (style & ILD_TRANSPARENT) || list->background == CLR_NONE;
    // With both blend bits set, 50 percent applies. Transparent pixels are skipped before
    // blending, so the highlight tints just the visible part of the image.
    const int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
    const QRgb highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
    for (int y = 0; y < list->cy; ++y)
        for (int x = 0; x < list->cx; ++x) {
            if (cell.clear[static_cast<size_t>(y) * list->cx + x]) {
                out.setPixel(x, y, transparent ? qRgba(0, 0, 0, 0) : Rgb(list->background));
                continue;
            }
            QRgb px = cell.picture.pixel(x, y);
            if (blend)
                px = qRgb(Blend(qRed(px), qRed(highlight), blend), Blend(qGreen(px), qGreen(highlight), blend),
                          Blend(qBlue(px), qBlue(highlight), blend));
            out.setPixel(x, y, px | 0xFF000000);
        }
    return out;
}

BOOL ImageList_Draw(HIMAGELIST list, int image, HDC dc, int x, int y, UINT style)
{
    CDC* target = CDC::FromHandle(dc);
    const QImage picture = ImageList_Picture(list, image, style);
    if (!target || picture.isNull())
        return FALSE;
    // DrawIcon takes an icon, so the picture is wrapped in one for this call and destroyed
    // afterwards whether or not drawing succeeded.
    HICON icon = CreateIconFromImage(picture);
    const BOOL drawn = target->DrawIcon(x, y, icon);
    DestroyIcon(icon);
    return drawn;
}

// --- CImageList -------------------------------------------------------------------

CImageList::~CImageList()
{
    // A temporary object belongs to its list and dies while that list is being deleted, so it must
    // not start another destruction.
    if (m_hImageList && !m_bTemporary)
        DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST handle)
{
    _IMAGELIST* list = Live(handle);
    if (!list)
        return nullptr;
    if (list->owner)
        return list->owner;
    // Created once and reused, so repeated calls for an unowned handle answer the same pointer.
    if (!list->temporary) {
        list->temporary = std::make_unique<CImageList>();
        list->temporary->m_bTemporary = true;
        list->temporary->m_hImageList = list;
    }
    return list->temporary.get();
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST handle)
{
    _IMAGELIST* list = Live(handle);
    return list ? list->owner : nullptr;
}

BOOL CImageList::Attach(HIMAGELIST handle)
{
    _IMAGELIST* list = Live(handle);
    // Keeps ownership one to one: one list per object, one owner per list, and no ownership for
    // temporary objects.
    if (m_hImageList || m_bTemporary || !list || list->owner)
        return FALSE;
    list->owner = this;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST handle = m_hImageList;
    // The owner link is cleared only if it points here, so detaching some other object cannot take
    // the list from its real owner.
    if (_IMAGELIST* list = Live(handle); list && list->owner == this)
        list->owner = nullptr;
    m_hImageList = nullptr;
    return handle;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // Checked before the list is made, because Attach would refuse it and leave a new list without
    // an owner.
    if (m_hImageList)
        return FALSE;
    HIMAGELIST list = ImageList_Create(cx, cy, flags, initial, grow);
    return list && Attach(list);
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    CBitmap bitmap;
    if (cx < 1 || !bitmap.LoadBitmap(bitmapId))
        return FALSE;
    const CSize size = bitmap.GetSize();
    // The bitmap's height becomes the image height: a 64 × 16 bitmap with cx 16 gives four 16 × 16
    // images. ILC_MASK is set only for a real mask colour, as Cut ignores the colour without it.
    if (!Create(cx, size.cy, ILC_COLOR | (mask == CLR_NONE ? 0U : ILC_MASK), size.cx / cx, grow))
        return FALSE;
    Add(&bitmap, mask);
    return TRUE;
}

BOOL CImageList::Create(LPCTSTR bitmapName, int cx, int grow, COLORREF mask)
{
    CBitmap bitmap;
    if (cx < 1 || !bitmap.LoadBitmap(bitmapName))
        return FALSE;
    const CSize size = bitmap.GetSize();
    if (!Create(cx, size.cy, ILC_COLOR | (mask == CLR_NONE ? 0U : ILC_MASK), size.cx / cx, grow))
        return FALSE;
    Add(&bitmap, mask);
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // Detach runs first and unlinks this object, so ImageList_Destroy finds no owner to clear.
    return ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

BOOL CImageList::SetImageCount(UINT count)
{
    _IMAGELIST* list = Live(m_hImageList);
    if (!list || count > 0xFFFF)
        return FALSE;
    // Existing images up to the new count keep their contents and indexes.
    list->cells.resize(count, list->Blank());
    list->Changed();
    return TRUE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }

BOOL CImageList::GetImageInfo(int image, IMAGEINFO* info) const
{
    _IMAGELIST* list = Live(m_hImageList);
    if (!list || !info || image < 0 || image >= static_cast<int>(list->cells.size()))
        return FALSE;
    // Building the strips visits each pixel of the list, so it is put off until someone asks and
    // done once per change.
    if (list->stripsStale) {
        const int count = static_cast<int>(list->cells.size());
        QImage strip(list->cx * count, list->cy, QImage::Format_RGB32);
        QImage mask(list->cx * count, list->cy, QImage::Format_RGB32);
        for (int i = 0; i < count; ++i) {
            const ImageCell& cell = list->cells[static_cast<size_t>(i)];
            for (int y = 0; y < list->cy; ++y)
                for (int x = 0; x < list->cx; ++x) {
                    strip.setPixel(i * list->cx + x, y, cell.picture.pixel(x, y));
                    mask.setPixel(i * list->cx + x, y,
                                  cell.clear[static_cast<size_t>(y) * list->cx + x] ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
                }
        }
        // The old bitmaps are released before new ones are made. Handles answered earlier belong
        // to the list and end here, so callers should fetch them again after a change.
        list->imageStrip.DeleteObject();
        list->maskStrip.DeleteObject();
        list->imageStrip.CreateFromImage(strip);
        if (list->Masked())
            list->maskStrip.CreateFromImage(mask);
        list->stripsStale = false;
    }
    info->hbmImage = list->imageStrip;
    info->hbmMask = list->Masked() ? static_cast<HBITMAP>(list->maskStrip) : nullptr;
    // Right and bottom are exclusive: image 2 in a list 16 wide spans x from 32 to 48.
    info->rcImage = CRect(image * list->cx, 0, (image + 1) * list->cx, list->cy);
    return TRUE;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    _IMAGELIST* list = Live(m_hImageList);
    if (!list || !bitmap || !bitmap->Image())
        return -1;
    const QImage& source = *bitmap->Image();
    // Whole cells only: a bitmap 40 wide in a list 16 wide gives 2 images and the last 8 columns
    // are dropped.
    const int count = source.width() / list->cx;
    if (count < 1)
        return -1;
    const QImage* maskImage = mask ? mask->Image() : nullptr;
    // Taken before appending, so it is the index of the first new image.
    const int first = static_cast<int>(list->cells.size());
    for (int i = 0; i < count; ++i)
        list->cells.push_back(list->Cut(source, i * list->cx, maskImage, CLR_NONE));
    list->Changed();
    return first;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    _IMAGELIST* list = Live(m_hImageList);
    if (!list || !bitmap || !bitmap->Image())
        return -1;
    const QImage& source = *bitmap->Image();
    const int count = source.width() / list->cx;
    if (count < 1)
        return -1;
    const int first = static_cast<int>(list->cells.size());
    for (int i = 0; i < count; ++i)
        list->cells.push_back(list->Cut(source, i * list->cx, nullptr, mask));
    list->Changed();
    return first;
}

int CImageList::Add(HICON icon) { return Replace(-1, icon); }

BOOL CImageList::Replace(int image, CBitmap* bitmap, CBitmap* mask)
{
    _IMAGELIST* list = Live(m_hImageList);
    if (!list || !bitmap || !bitmap->Image() || image < 0 || image >= static_cast<int>(list->cells.size()))
        return FALSE;
    // Takes just the leftmost cell of the bitmap, however wide it is; a null mask leaves the image
    // opaque.
    list->cells[static_cast<size_t>(image)] = list->Cut(*bitmap->Image(), 0, mask ? mask->Image() : nullptr, CLR_NONE);
    list->Changed();
    return TRUE;
}

int CImageList::Replace(int image, HICON icon)
{
    _IMAGELIST* list = Live(m_hImageList);
    const QImage* picture = IconImage(icon);
    // The lower bound is -1, not 0, because -1 asks for an append, which is how Add(HICON) works.
    if (!list || !picture || image < -1 || image >= static_cast<int>(list->cells.size()))
        return -1;
    ImageCell cell = list->FromIcon(*picture);
    if (image == -1) {
        list->cells.push_back(std::move(cell));
        image = static_cast<int>(list->cells.size()) - 1;
    } else {
        list->cells[static_cast<size_t>(image)] = std::move(cell);
    }
    list->Changed();
    return image;
}

BOOL CImageList::Remove(int image)
{
    _IMAGELIST* list = Live(m_hImageList);
    if (!list || image < -1 || image >= static_cast<int>(list->cells.size()))
        return FALSE;
    if (image == -1)
        list->cells.clear();
    else
        list->cells.erase(list->cells.begin() + image);
    list->Changed();
    return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT style)
{
    return dc && ImageList_Draw(m_hImageList, image, dc->GetSafeHdc(), point.x, point.y, style);
}

// Uses the default ILD_TRANSPARENT style, so the icon keeps its transparent pixels even when a
// background colour is set.
HICON CImageList::ExtractIcon(int image) { return CreateIconFromImage(ImageList_Picture(m_hImageList, image)); }

COLORREF CImageList::SetBkColor(COLORREF colour)
{
    _IMAGELIST* list = Live(m_hImageList);
    if (!list)
        return CLR_NONE;
    const COLORREF previous = list->background;
    // The strips need no rebuild, since they hold cell pixels and mask but not the background.
    list->background = colour;
    return previous;
}

COLORREF CImageList::GetBkColor() const
{
    const _IMAGELIST* list = Live(m_hImageList);
    return list ? list->background : CLR_NONE;
}
