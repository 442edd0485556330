/*
 * Draws the small pieces of a form designer's screen through GDI: captions with an underlined
 * access letter, bevelled frames, pictures with a selection pattern, line glyphs and inverted
 * polyline bands. The checkerboard brush built here serves both the selection pattern and the
 * bands. A picture can also be kept ready in a memory DC, which the caller holds as a pair of
 * pointers and hands back to be released. Two path helpers at the end give lower-case file and
 * directory names.
 */
#include "forms/kit/DesignerDraw.h"

#include "forms/kit/ExtDib.h"

#include "platform/draw/Dib.h"
#include "platform/draw/DC.h"

#include <algorithm>
#include <memory>

// Rewrites `text` in place; `index` gets the position of the first marked letter in the cleaned
// text, or -1. "Save && E&xit" becomes "Save & Exit" with index 8. Later marks are removed too but
// do not move the index.
void StripMnemonic(CString& text, int* index)
{
    int found = -1;
    CString cleaned;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c != '&') {
            cleaned += c;
            continue;
        }
        if (i + 1 >= text.GetLength())
            break; // a mark with nothing after it
        if (text[i + 1] == '&') {
            cleaned += '&';
        } else {
            if (found < 0)
                found = cleaned.GetLength();
            cleaned += text[i + 1];
        }
        // The character after the mark is already dealt with, so a doubled "&&" is not read as a
        // second mark.
        ++i;
    }
    text = cleaned;
    if (index)
        *index = found;
}

void DrawMnemonicText(CDC* dc, int x, int y, UINT options, const RECT* clip, const CString& text)
{
    if (!dc)
        return;
    CString cleaned = text;
    int index = -1;
    StripMnemonic(cleaned, &index);
    dc->ExtTextOut(x, y, options, clip, cleaned);
    if (index < 0)
        return;
    const CSize whole = dc->GetTextExtent(cleaned);
    const int before = dc->GetTextExtent(cleaned.Left(index)).cx;
    const int letter = dc->GetTextExtent(cleaned.Mid(index, 1)).cx;
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    int left = x + before;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so centring has to be tested first and
    // against its whole mask; otherwise centred text would be taken for right-aligned.
    const UINT align = dc->GetTextAlign();
    if ((align & TA_CENTER) == TA_CENTER)
        left -= whole.cx / 2;
    else if (align & TA_RIGHT)
        left -= whole.cx;
    int right = left + letter;
    // The rectangle given to ExtTextOut does not bind MoveTo and LineTo, so the ends of the
    // underline are cut to it here.
    if (clip) {
        left = std::max<int>(left, clip->left);
        right = std::min<int>(right, clip->right);
    }
    if (right <= left)
        return;
    // Text height less descent is the baseline, and the line runs one pixel below it: y 10, height
    // 16 and descent 3 give 24.
    const int lineY = y + 1 + (whole.cy - tm.tmDescent);
    CPen pen(PS_SOLID, 1, dc->GetTextColor());
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(left, lineY);
    dc->LineTo(right, lineY);
    dc->SelectObject(old);
}

namespace {

// One-pixel lines along the edges of r, as far as the corners the frame
// leaves to the other colour: the bottom and right ones to the corner
// pixels, the top and left ones short of them.
void BottomRight(CDC* dc, const RECT& r)
{
    // LineTo leaves out its end point. For a rectangle 0,0,10,10 this fills row 9 and column 9
    // from 0 to 9, while TopLeft fills row 0 and column 0 from 0 to 8.
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.right, r.bottom - 1);
    dc->MoveTo(r.right - 1, r.top);
    dc->LineTo(r.right - 1, r.bottom);
}

void TopLeft(CDC* dc, const RECT& r)
{
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right - 1, r.top);
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.left, r.bottom - 1);
}

void Shrink(RECT& r)
{
    ++r.left;
    ++r.top;
    --r.right;
    --r.bottom;
}

} // namespace

// `r` is a copy, so shrinking it ring by ring does not reach the caller. Bit 0x4000 adds an outer
// frame in the button text colour; bit 1 replaces the two-coloured bevel with dark lines at the
// top and left.
void DrawBevelFrame(CDC* dc, RECT r, UINT flags, int lightWidth, COLORREF lightColour, int darkWidth,
                    COLORREF darkColour)
{
    if (!dc)
        return;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    if (flags & 0x4000) {
        CBrush frame(text);
        dc->FrameRect(&r, &frame);
        Shrink(r);
    }
    CPen textPen(PS_SOLID, 1, text), lightPen(PS_SOLID, 1, lightColour), darkPen(PS_SOLID, 1, darkColour);
    CPen* old = dc->SelectObject(&textPen);
    BottomRight(dc, r);
    // The text-coloured line has used up the last row and column; without this step the first dark
    // line would cover it.
    r.right -= 1;
    r.bottom -= 1;
    if (!(flags & 1)) {
        // Each turn draws one ring and moves inwards. With light 1 and dark 2, the first ring has
        // both colours and the second the dark one alone.
        for (int i = 0; i < std::max(lightWidth, darkWidth); ++i) {
            if (i < darkWidth) {
                dc->SelectObject(&darkPen);
                BottomRight(dc, r);
            }
            if (i < lightWidth) {
                dc->SelectObject(&lightPen);
                TopLeft(dc, r);
            }
            Shrink(r);
        }
    } else {
        dc->SelectObject(&darkPen);
        // Half the dark width, rounded down: 2 gives one line, 1 gives none. The right and bottom
        // edges stay where they are.
        for (int i = 0; i < darkWidth / 2; ++i) {
            TopLeft(dc, r);
            r.left += 1;
            r.top += 1;
        }
    }
    dc->SelectObject(old);
}

// The caller owns the brush; null when the bitmap or the brush cannot be made.
CBrush* MakeHalftoneBrush(CDC*)
{
    // Rows padded to 16 bits; a 0 bit is black.
    BYTE rows[8 * 2] = {};
    // The first byte of each two-byte row holds the eight pixels. 0x55 and 0xAA are each other's
    // complement, so alternating them gives a checkerboard.
    for (int row = 0; row < 8; ++row)
        rows[row * 2] = row % 2 ? 0xAA : 0x55;
    CBitmap pattern;
    if (!pattern.CreateBitmap(8, 8, 1, 1, rows))
        return nullptr;
    auto brush = std::make_unique<CBrush>();
    if (!brush->CreatePatternBrush(&pattern))
        return nullptr;
    return brush.release();
}

// Both pointers must be null or come from an earlier call, because the old cache is released
// first. The DC answered is the one in `*cache`, not a second one to delete. On failure `*cache`
// is null. With `force`, a DC is made even without an image.
CDC* PrepareDibMemDC(const CDib* picture, CSize* size, CDC** cache, CBitmap** savedBitmap, BOOL force)
{
    if (!cache || !savedBitmap)
        return nullptr;
    ReleaseDibMemDC(cache, *savedBitmap);
    *savedBitmap = nullptr;
    const bool hasImage = picture && picture->GetSize() && picture->GetBits();
    if (!force && !hasImage)
        return nullptr;
    auto dc = std::make_unique<CDC>();
    if (!dc->CreateCompatibleDC(nullptr))
        return nullptr;
    if (hasImage) {
        const CSize dims = picture->GetDimensions();
        auto bitmap = std::make_unique<CBitmap>();
        if (dims.cx <= 0 || dims.cy <= 0 || !bitmap->CreateBitmap(dims.cx, dims.cy, 1, 32, nullptr))
            return nullptr;
        *savedBitmap = dc->SelectObject(bitmap.get());
        // From here the bitmap is reachable only through the DC it is selected into, so the DC
        // must go through ReleaseDibMemDC.
        bitmap.release(); // the cache's until ReleaseDibMemDC
        picture->DrawAt(dc.get(), 0, 0);
        if (size)
            *size = dims;
    } else if (dynamic_cast<const CExtDib*>(picture)) {
        // A form picture without bits shows the not-found picture.
        CBitmap notFound;
        CSize dims;
        if (notFound.LoadBitmap(kNotFoundBitmapId) && (dims = notFound.GetSize()).cx > 0 && dims.cy > 0) {
            auto bitmap = std::make_unique<CBitmap>();
            CDC source;
            if (!bitmap->CreateBitmap(dims.cx, dims.cy, 1, 32, nullptr) || !source.CreateCompatibleDC(nullptr))
                return nullptr;
            *savedBitmap = dc->SelectObject(bitmap.get());
            bitmap.release(); // the cache's until ReleaseDibMemDC
            // `notFound` and `source` are local, so the pixels are copied into the heap bitmap
            // that stays in the cache, and the resource bitmap is deselected before both are
            // destroyed.
            CBitmap* old = source.SelectObject(&notFound);
            dc->BitBlt(0, 0, dims.cx, dims.cy, &source, 0, 0, SRCCOPY);
            source.SelectObject(old);
        }
        if (size)
            *size = dims;
    } else if (size) {
        *size = CSize(0, 0);
    }
    *cache = dc.release();
    return *cache;
}

void ReleaseDibMemDC(CDC** cache, CBitmap* savedBitmap)
{
    if (!cache || !*cache)
        return;
    CDC* dc = *cache;
    if (savedBitmap) {
        // Selecting the DC's first bitmap back hands out the cached picture, which GDI would not
        // delete while it is still selected.
        CBitmap* picture = dc->SelectObject(savedBitmap);
        if (picture != savedBitmap)
            delete picture;
    }
    dc->DeleteDC();
    delete dc;
    *cache = nullptr;
}

void DrawPictureSelected(const CDib* picture, POINT position, SIZE size, COLORREF colour, CDC* dc, UINT flags,
                         const RECT* clip)
{
    if (!picture || !dc)
        return;
    const int saved = dc->SaveDC();
    if (clip)
        dc->IntersectClipRect(clip);
    picture->StretchDraw(dc, position.x, position.y, size.cx, size.cy);
    if (!dc->IsPrinting() && (flags & 0x10) && size.cx > 0 && size.cy > 0) {
        // colour ^ picture, masked by the checkerboard, ^ picture: the colour
        // where the mask is white, the picture where it is black.
        CDC image;
        // The picture is drawn again off screen at the same scaled size, so its pixels match those
        // on `dc` one for one in the raster steps below.
        image.CreateCompatibleDC(dc);
        CBitmap imageBits;
        imageBits.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
        CBitmap* oldImage = image.SelectObject(&imageBits);
        picture->StretchDraw(&image, 0, 0, size.cx, size.cy);

        CDC mask;
        mask.CreateCompatibleDC(dc);
        CBitmap maskBits;
        maskBits.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
        CBitmap* oldMask = mask.SelectObject(&maskBits);
        std::unique_ptr<CBrush> halftone(MakeHalftoneBrush(dc));
        mask.SetTextColor(RGB(0, 0, 0));
        mask.SetBkColor(RGB(255, 255, 255));
        const RECT whole{0, 0, size.cx, size.cy};
        if (halftone)
            mask.FillRect(&whole, halftone.get());

        const RECT area{position.x, position.y, position.x + size.cx, position.y + size.cy};
        CBrush fill(colour);
        dc->FillRect(&area, &fill);
        // The order matters. With colour 0xF0 and picture 0x3C, the first XOR gives 0xCC; a white
        // mask keeps it and the second XOR gives 0xF0, while a black mask clears it and the second
        // gives 0x3C.
        dc->BitBlt(position.x, position.y, size.cx, size.cy, &image, 0, 0, SRCINVERT);
        dc->BitBlt(position.x, position.y, size.cx, size.cy, &mask, 0, 0, SRCAND);
        dc->BitBlt(position.x, position.y, size.cx, size.cy, &image, 0, 0, SRCINVERT);
        mask.SelectObject(oldMask);
        image.SelectObject(oldImage);
    }
    dc->RestoreDC(saved);
}

// The table starts with an offset, followed by lines of four numbers or pairs of -1 and a colour;
// a negative second number ends it. At 10,20 the table 2,3, 0,0,5,0, -1,-1 draws from 12,23
// towards 17,23. A line's starting y therefore cannot be negative.
void DrawLineGlyph(CDC* dc, int x, int y, const int* table)
{
    if (!dc || !table)
        return;
    const int ox = x + table[0], oy = y + table[1];
    auto pen = std::make_unique<CPen>(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc->SelectObject(pen.get());
    for (const int* entry = table + 2; entry[1] >= 0;) {
        if (entry[0] == -1) {
            auto next = std::make_unique<CPen>(PS_SOLID, 1, static_cast<COLORREF>(entry[1]));
            // The new pen is selected before the assignment below destroys the previous one.
            dc->SelectObject(next.get());
            pen = std::move(next);
            entry += 2;
        } else {
            dc->MoveTo(ox + entry[0], oy + entry[1]);
            dc->LineTo(ox + entry[2], oy + entry[3]);
            entry += 4;
        }
    }
    dc->SelectObject(old);
}

BOOL CreateWidePathRegion(CDC* dc, const POINT* points, int count, CRgn* region)
{
    if (!dc || !points || count < 2 || !region)
        return FALSE;
    // WidenPath takes its width from the pen selected at that moment, so this pen stays selected
    // until the path is a region.
    CPen pen(PS_SOLID, 2, GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc->SelectObject(&pen);
    dc->BeginPath();
    dc->Polyline(points, count);
    dc->EndPath();
    dc->WidenPath();
    const BOOL made = dc->PathToRegion(region);
    dc->SelectObject(old);
    return made;
}

// XOR undoes itself: the same call with the DC's settings and brush origin unchanged takes the
// band away again.
void InvertPolylineBand(CDC* dc, const POINT* points, int count)
{
    CRgn band;
    if (!CreateWidePathRegion(dc, points, count, &band))
        return;
    std::unique_ptr<CBrush> halftone(MakeHalftoneBrush(dc));
    if (!halftone)
        return;
    CRect box;
    band.GetRgnBox(&box);
    if (box.IsRectEmpty())
        return;
    const int saved = dc->SaveDC();
    // RGN_AND keeps whatever clipping the caller had set.
    dc->SelectClipRgn(&band, RGN_AND);
    // A region made from a path is in device units, while PatBlt takes logical ones.
    dc->DPtoLP(&box);
    // A monochrome pattern XORs black (nothing) and white (inverts).
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(RGB(255, 255, 255));
    CBrush* old = dc->SelectObject(halftone.get());
    dc->PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
    dc->SelectObject(old);
    dc->RestoreDC(saved);
}

namespace {

int LastSeparator(const CString& path)
{
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            cut = i;
    return cut;
}

} // namespace

CString GetLowerFileName(const CString& path)
{
    // With no slash the cut falls on a drive colon, so "C:Main.FRM" gives "main.frm"; with
    // neither, the cut is -1 and the whole path is the name.
    int cut = LastSeparator(path);
    if (cut < 0)
        cut = path.ReverseFind(':');
    CString name = path.Mid(cut + 1);
    name.MakeLower();
    return name;
}

CString GetLowerDirName(const CString& path)
{
    int cut = LastSeparator(path);
    if (cut < 0)
        cut = path.ReverseFind(':');
    CString directory = cut < 0 ? CString() : path.Left(cut);
    // A doubled separator before the name leaves one at the end, which is taken off here:
    // "C:\Forms\\Main.frm" gives "c:\forms".
    const int n = directory.GetLength();
    if (n > 0 && (directory[n - 1] == '\\' || directory[n - 1] == '/'))
        directory = directory.Left(n - 1);
    directory.MakeLower();
    return directory;
}
