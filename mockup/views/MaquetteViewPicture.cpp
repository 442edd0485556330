// Pictures of a whole mock-up: drawn into any DC, and written as a 16-colour
// run-length bitmap file for the documentation.

#include "mockup/views/MaquetteView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"

#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/DibBits.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Wnd.h"

#include <cstring>
#include <vector>

namespace {

// Header and the 16-entry colour table of the file's picture.
constexpr DWORD kPictureBits = 4;
constexpr DWORD kPictureColours = 16;
// With the 40-byte header and 16 entries of 4 bytes this is 104 bytes, the distance from the info
// header to the pixel data in the blocks below.
constexpr DWORD kPictureTableBytes = sizeof(BITMAPINFOHEADER) + 4 * kPictureColours;

} // namespace

// Borrows the view's own drawing code for a foreign DC: design mode and off-screen drawing are
// forced on for the call, then put back as they were, so the window's later paints are unaffected.
// A null DC draws nothing, and the last argument has no effect.
void CMaquetteView::DrawFormTo(CDC* dc, int x, int y, int width, int height, int flag)
{
    (void)flag;
    if (!dc)
        return;
    const BOOL design = IsDesignMode();
    const BOOL offscreen = IsDrawingOffscreen();
    const BOOL printing = dc->m_bPrinting;
    SetDesignMode(TRUE);
    SetDrawingOffscreen(TRUE);
    const CRect area(x, y, x + width, y + height);
    CHyperViewOb* form = GetFormOb();
    const COLORREF stored = form ? form->m_crColor : static_cast<COLORREF>(-1);
    // A stored colour of -1, or no form at all, means the system's button face colour.
    dc->FillSolidRect(&area, stored == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : stored);
    // As on paper: no selection marks.
    dc->m_bPrinting = TRUE;
    DrawForm(dc, area);
    dc->m_bPrinting = printing;
    SetDesignMode(design);
    SetDrawingOffscreen(offscreen);
}

// Draws the form into a screen-compatible bitmap, then has GDI convert that to 4-bit run-length
// data in two calls, one for the size and one for the bits. Returns FALSE when there is nothing to
// draw, or when a GDI step or the writing fails.
BOOL CMaquetteView::SaveFormPicture(CMaquetteView* view, const char* path)
{
    if (!view || !path || !*path)
        return FALSE;
    CSize size(0, 0);
    CHyperViewOb* form = view->GetFormOb();
    // A form with scroll bars can be larger than its window, so its full size is taken; otherwise
    // the client area less 4 pixels each way.
    if (form && form->m_nScrollBars) {
        size = form->GetFormSize();
    } else if (view->GetSafeHwnd()) {
        CRect client;
        view->GetClientRect(&client);
        size = CSize(client.Width() - 4, client.Height() - 4);
    }
    // Also catches a view without a window whose form has no scroll bars, as the size is then
    // still 0 by 0.
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;

    CClientDC screen(view->GetSafeHwnd() ? view : nullptr);
    CDC memory;
    if (!memory.CreateCompatibleDC(&screen))
        return FALSE;
    CBitmap bitmap;
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    if (!bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy))
        return FALSE;
    CBitmap* previous = memory.SelectObject(&bitmap);
    view->DrawFormTo(&memory, 0, 0, size.cx, size.cy, 1);
    // GetDIBits requires that the bitmap is not selected into a DC, so it is taken out before the
    // conversion.
    memory.SelectObject(previous);

    // The device-independent picture: the size the first call reports,
    // else the uncompressed size with room to spare.
    std::vector<BYTE> info(kPictureTableBytes, 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = size.cx;
    // A positive height means bottom-up rows; run-length bitmaps cannot be top-down.
    header->biHeight = size.cy;
    header->biPlanes = 1;
    header->biBitCount = kPictureBits;
    header->biCompression = BI_RLE4;
    auto* bitmapInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    if (!GetDIBits(memory.GetSafeHdc(), bitmap, 0, UINT(size.cy), nullptr, bitmapInfo, DIB_RGB_COLORS))
        return FALSE;
    std::uint64_t imageBytes = header->biSizeImage;
    // For 100 by 50 pixels: (400 + 31) / 32 gives 13 words, so 52 bytes a row, 2600 in all, and
    // 3900 with the extra half.
    if (imageBytes == 0)
        imageBytes = (std::uint64_t(4) * std::uint64_t(size.cx) + 31) / 32 * 4 * std::uint64_t(size.cy) * 3 / 2;
    // Keeps headers, colour table and pixels together within a signed 32-bit size, so the
    // narrowing casts below lose nothing.
    if (imageBytes > 0x7FFFFFFF - kPictureTableBytes - sizeof(BITMAPFILEHEADER))
        return FALSE;
    header->biSizeImage = static_cast<DWORD>(imageBytes);
    std::vector<BYTE> block(kPictureTableBytes + size_t(imageBytes), 0);
    std::memcpy(block.data(), info.data(), kPictureTableBytes);
    auto* blockInfo = reinterpret_cast<BITMAPINFO*>(block.data());
    if (!GetDIBits(memory.GetSafeHdc(), bitmap, 0, UINT(size.cy), block.data() + kPictureTableBytes, blockInfo,
                   DIB_RGB_COLORS))
        return FALSE;
    // The block as far as the bits written.
    const DWORD written = blockInfo->bmiHeader.biSizeImage;
    block.resize(kPictureTableBytes + written);

    BITMAPFILEHEADER file{};
    file.bfType = BITMAP_FILE_TYPE;
    file.bfSize = static_cast<DWORD>(block.size() + sizeof(BITMAPFILEHEADER));
    // 14 + 40 + 64 = 118, the offset of the first pixel byte from the start of the file.
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 4 * (DWORD(1) << kPictureBits);
    CAtomicFile out;
    if (!out.Open(CString::FromAnsi(path), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    try {
        out.Write(&file, sizeof file);
        out.Write(block.data(), static_cast<UINT>(block.size()));
        out.Commit();
    } catch (const CException&) {
        out.Abort();
        return FALSE;
    }
    return TRUE;
}
