// A picture in an archive (encodings of platform/core/Archive.cpp):
//   WORD 0x4142 "BA", DWORD n, n bytes: the bitmap file image (platform/draw/DibBits.cpp)
//   WORD 0x5A42 "BZ", DWORD n, n bytes: that image through the compression hook
//   n 0: no picture; another tag, or "BZ" without a hook: the n bytes are skipped
#include "platform/draw/Dib.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/IconFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// Holds a picture as one locked memory block laid out like a bitmap file: file header, info
// header, colour table, bits. Device bitmaps, packed DIBs, icons, files and archives are converted
// to that layout, so writing a file or copying a picture is a plain copy of the block. The member
// pointers point into the block, so SetPointers must run whenever the block moves or bfOffBits
// changes. Whole file images from outside enter through AdoptFileImage, which checks them before
// storing. A size of 0 means no picture, and the drawing methods also need m_pBits.
IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {

// The file types read natively even when a load hook is set.
const char kNativeFilter[] = "Bitmaps (*.ico, *.bmp, *.dib)|*.ico; *.bmp;*.dib||";

// No picture we accept needs more: 2^24 pixels of 32 bits, headers and table.
constexpr DWORD kMaxImageBytes = 256u << 20;

// Used for reading, examining and painting icons alike, so that the mask and colour pixels have
// the same indices.
constexpr int kIconSide = 32;

// Transparent-colour candidates for icons, in the order they are tried.
constexpr COLORREF kCandidates[16] = {
    RGB(0, 0, 0),     RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(128, 0, 0),   RGB(255, 0, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),
    RGB(0, 128, 0),   RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 255, 255),
    RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(128, 0, 128),   RGB(255, 0, 255),
};

// The extension from the name's first dot, compared with the filter's patterns.
bool IsNativeExtension(const CString& name)
{
    // With several dots the extension is long: "a.b.bmp" gives ".b.bmp", which matches no pattern.
    const int dot = name.Find('.');
    if (dot < 0)
        return false;
    const CString extension = name.Mid(dot);
    // Takes the part between the first two bars, "*.ico; *.bmp;*.dib". The loop splits it at the
    // semicolons and strips blanks and the star, which leaves ".ico", ".bmp" and ".dib".
    CString patterns = CString(kNativeFilter).Mid(CString(kNativeFilter).Find('|') + 1);
    patterns = patterns.Left(patterns.Find('|'));
    int start = 0;
    // The last pattern sets start to the length plus 1, which ends the loop.
    while (start <= patterns.GetLength()) {
        int end = patterns.Find(';', start);
        if (end < 0)
            end = patterns.GetLength();
        CString pattern = patterns.Mid(start, end - start);
        pattern.TrimLeft();
        pattern.TrimRight();
        pattern.TrimLeft('*');
        if (!pattern.IsEmpty() && extension.CompareNoCase(pattern) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The bitmap's pixels, top row first, as blue, green, red, 0.
std::vector<BYTE> Pixels32(CBitmap* bitmap, CSize size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    // A negative height asks for rows from the top down.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<BYTE> pixels(size_t(size.cx) * size.cy * 4);
    // Fewer rows than asked for count as failure, reported as an empty vector, which the callers
    // test for.
    if (GetDIBits(nullptr, *bitmap, 0, UINT(size.cy), pixels.data(), &info, DIB_RGB_COLORS) != size.cy)
        pixels.clear();
    return pixels;
}

COLORREF PixelColour(const BYTE* p) { return RGB(p[2], p[1], p[0]); }

// Reads what is left of the file, at most `limit` bytes; empty when it is longer.
std::vector<BYTE> ReadWholeFile(CFile* file, DWORD limit)
{
    // Reads from the first byte wherever the file stood, so an earlier attempt at another format
    // does no harm. An empty file or a short read also gives an empty result.
    file->SeekToBegin();
    const DWORD length = file->GetLength();
    if (length == 0 || length > limit)
        return {};
    std::vector<BYTE> bytes(length);
    if (file->Read(bytes.data(), length) != length)
        return {};
    return bytes;
}

} // namespace

CDib::CDib() = default;

CDib::~CDib() { Free(); }

BOOL CDib::HasResourceId() const { return FALSE; }

// The block stays locked while it is held, hence the unlock first. The hooks and the device bitmap
// made by SelectIntoDC are left alone.
void CDib::Free()
{
    if (m_hBlock) {
        GlobalUnlock(m_hBlock);
        GlobalFree(m_hBlock);
    }
    m_hBlock = nullptr;
    m_pBlock = nullptr;
    m_dwSize = 0;
    m_nBitCount = 0;
    m_pFileHeader = nullptr;
    m_pInfoHeader = nullptr;
    m_pBitmapInfo = nullptr;
    m_pBits = nullptr;
}

// Creates the block or resizes it. Resizing keeps the old contents and zeroes what is added, which
// CreateFromBitmap relies on to keep its headers and colour table. The block may move, so pointers
// and references into it from before the call are invalid. On failure the picture is gone.
BOOL CDib::AllocateBlock(DWORD size)
{
    if (m_hBlock) {
        GlobalUnlock(m_hBlock);
        if (!GlobalReAlloc(m_hBlock, size, GMEM_MOVEABLE | GMEM_ZEROINIT)) {
            Free();
            return FALSE;
        }
    } else {
        m_hBlock = GlobalAlloc(GHND, size);
    }
    m_pBlock = static_cast<BYTE*>(GlobalLock(m_hBlock));
    // At least 54 bytes, the two headers, because SetPointers reads the file header at once. A
    // failed allocation ends here too, since locking a null handle gives null.
    if (!m_pBlock || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) {
        Free();
        return FALSE;
    }
    m_dwSize = size;
    SetPointers();
    return TRUE;
}

void CDib::SetPointers()
{
    m_pFileHeader = reinterpret_cast<BITMAPFILEHEADER*>(m_pBlock);
    m_pInfoHeader = reinterpret_cast<BITMAPINFOHEADER*>(m_pBlock + sizeof(BITMAPFILEHEADER));
    m_pBitmapInfo = reinterpret_cast<BITMAPINFO*>(m_pInfoHeader);
    const DWORD offset = m_pFileHeader->bfOffBits;
    // In a new block the offset is still 0, so m_pBits is null until the file header is filled in
    // and SetPointers runs again. An offset beyond the block also gives null.
    m_pBits = offset && offset <= m_dwSize ? m_pBlock + offset : nullptr;
}

// Frees the old picture first, so `image` must not point into this object's own block. When the
// image is refused, the object is left empty.
BOOL CDib::AdoptFileImage(const BYTE* image, size_t size)
{
    Free();
    DIBFORMAT format;
    if (size > kMaxImageBytes || !DibCheckFileImage(image, size, &format))
        return FALSE;
    if (!AllocateBlock(static_cast<DWORD>(size)))
        return FALSE;
    std::memcpy(m_pBlock, image, size);
    // AllocateBlock set the pointers from a zeroed header; the copied one now supplies the real
    // bfOffBits.
    SetPointers();
    m_nBitCount = format.bitCount;
    return TRUE;
}

// Gives 0 without a picture or when the header cannot be interpreted, so loops over the table then
// do nothing.
DWORD CDib::ColourEntries() const
{
    DIBFORMAT format;
    return m_pInfoHeader && DibGetFormat(*m_pInfoHeader, &format) ? format.colours : 0;
}

// Found through biSize, so headers longer than BITMAPINFOHEADER work too. There must be a picture:
// the pointers are not tested.
RGBQUAD* CDib::ColourTable() const
{
    return reinterpret_cast<RGBQUAD*>(m_pBlock + sizeof(BITMAPFILEHEADER) + m_pInfoHeader->biSize);
}

// --- Making pictures ---------------------------------------------------------------------

BOOL CDib::CreateFromDC(CDC* dc, int bitsPerPixel, BOOL compress)
{
    if (!dc || !dc->GetSelectedBitmap()) {
        Free();
        return FALSE;
    }
    return CreateFromBitmap(dc, dc->GetSelectedBitmap(), bitsPerPixel, compress);
}

// Asks GetDIBits twice. The first call, on a block of headers and table alone, yields the size of
// the image; the block then grows and the second call fetches the bits.
BOOL CDib::CreateFromBitmap(CDC* dc, CBitmap* bitmap, int bitsPerPixel, BOOL compress)
{
    Free();
    BITMAP description;
    if (!bitmap || !bitmap->GetBitmap(&description))
        return FALSE;
    // Any other depth, such as the 0 passed by LoadFromFile, means the bitmap's own.
    const int bitCount = (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24)
                             ? bitsPerPixel
                             : description.bmPlanes * description.bmBitsPixel;
    const DWORD colours = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes. The
    // 64-bit arithmetic keeps large sizes from wrapping before the limit is tested.
    const std::uint64_t stride = (std::uint64_t(description.bmWidth) * bitCount + 31) / 32 * 4;
    // For 8 bits this is 14 + 40 + 1024 = 1078.
    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 4 * colours;
    if (!AllocateBlock(offset))
        return FALSE;
    BITMAPINFOHEADER& header = *m_pInfoHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = description.bmWidth;
    header.biHeight = description.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitCount);
    // Run-length encoding exists for 4 and 8 bits; at other depths `compress` has no effect.
    header.biCompression = compress && bitCount == 4 ? BI_RLE4 : compress && bitCount == 8 ? BI_RLE8 : BI_RGB;
    m_nBitCount = DWORD(bitCount);

    const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    if (!GetDIBits(hdc, *bitmap, 0, UINT(description.bmHeight), nullptr, m_pBitmapInfo, DIB_RGB_COLORS)) {
        Free();
        return FALSE;
    }
    std::uint64_t imageBytes = m_pInfoHeader->biSizeImage;
    // No size was reported, so the size of plain rows is used, and the header must then say that
    // they are uncompressed.
    if (imageBytes == 0) {
        imageBytes = stride * std::uint64_t(description.bmHeight);
        m_pInfoHeader->biCompression = BI_RGB;
    }
    if (offset + imageBytes > kMaxImageBytes) {
        Free();
        return FALSE;
    }
    // May move the block, so `header` must not be used from here on.
    if (!AllocateBlock(DWORD(offset + imageBytes)))
        return FALSE;
    m_pFileHeader->bfType = BITMAP_FILE_TYPE;
    m_pFileHeader->bfSize = m_dwSize;
    m_pFileHeader->bfReserved1 = 0;
    m_pFileHeader->bfReserved2 = 0;
    m_pFileHeader->bfOffBits = offset;
    // The offset has just been set, and m_pBits, the target of the next call, follows from it.
    SetPointers();
    if (GetDIBits(hdc, *bitmap, 0, UINT(description.bmHeight), m_pBits, m_pBitmapInfo, DIB_RGB_COLORS) == 0) {
        Free(); // the device could not give its bits: no picture, and the caller is told
        return FALSE;
    }
    return TRUE;
}

// A packed DIB is a file image without its 14-byte file header, which is added here. The caller
// keeps the handle; it is unlocked again but not freed.
BOOL CDib::CreateFromPackedDIB(HGLOBAL packed)
{
    Free();
    const size_t size = GlobalSize(packed);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(packed));
    if (!bytes)
        return FALSE;
    DIBFORMAT format;
    // Evaluated from left to right, so memory is allocated last, and the size limit ensures that
    // the cast to DWORD loses nothing.
    BOOL ok = DibCheckPacked(bytes, size, &format) && format.bitsBytes <= size - format.tableBytes &&
              size + sizeof(BITMAPFILEHEADER) <= kMaxImageBytes &&
              AllocateBlock(DWORD(size + sizeof(BITMAPFILEHEADER)));
    if (ok) {
        std::memcpy(m_pBlock + sizeof(BITMAPFILEHEADER), bytes, size);
        m_pFileHeader->bfType = BITMAP_FILE_TYPE;
        m_pFileHeader->bfSize = m_dwSize;
        // tableBytes covers the info header and the colour table, so the bits follow directly
        // after them.
        m_pFileHeader->bfOffBits = DWORD(sizeof(BITMAPFILEHEADER) + format.tableBytes);
        SetPointers();
        m_nBitCount = format.bitCount;
    }
    GlobalUnlock(packed);
    return ok;
}

// The caller owns the handle returned. Null means no usable picture or no memory.
HGLOBAL CDib::CopyToPackedDIB() const
{
    DIBFORMAT format;
    if (!m_dwSize || !m_pBits || !DibGetFormat(*m_pInfoHeader, &format))
        return nullptr;
    // Header and table, then the bits straight after them, even when the
    // file image kept a gap before its bits.
    const size_t bitsBytes = m_dwSize - m_pFileHeader->bfOffBits;
    HGLOBAL packed = GlobalAlloc(GHND, format.tableBytes + bitsBytes);
    // Locking a null handle gives null, so this also catches a failed allocation.
    auto* out = static_cast<BYTE*>(GlobalLock(packed));
    if (!out) {
        GlobalFree(packed);
        return nullptr;
    }
    std::memcpy(out, m_pInfoHeader, format.tableBytes);
    std::memcpy(out + format.tableBytes, m_pBits, bitsBytes);
    GlobalUnlock(packed);
    return packed;
}

BOOL CDib::CopyFrom(const CDib& other)
{
    // Without this test Free would destroy the source before it is copied.
    if (&other == this)
        return TRUE;
    Free();
    // The hooks are copied even from an empty picture; the device bitmap is not copied.
    m_pfnLoad = other.m_pfnLoad;
    m_pfnCompress = other.m_pfnCompress;
    if (!other.m_dwSize)
        return TRUE;
    if (!AllocateBlock(other.m_dwSize))
        return FALSE;
    std::memcpy(m_pBlock, other.m_pBlock, other.m_dwSize);
    SetPointers();
    m_nBitCount = other.m_nBitCount;
    return TRUE;
}

// --- Files -------------------------------------------------------------------------------------

BOOL CDib::LoadFromFile(CFile* file, COLORREF& colour, BOOL flag)
{
    Free();
    if (!file)
        return FALSE;
    try {
        HBITMAP bitmap = nullptr;
        int bitCount = 0; // the bitmap's own
        if (m_pfnLoad && !IsNativeExtension(file->GetFileName()))
            bitmap = m_pfnLoad(file, &colour, flag);
        if (!bitmap) {
            if (HICON icon = ReadIcon(file)) {
                bitmap = IconToBitmap(icon, colour);
                bitCount = 24;
                DestroyIcon(icon);
            }
        }
        if (bitmap) {
            // Takes over the bitmap, from the hook or the icon alike. `memory` is declared later
            // and so is destroyed first, and the old selection is put back before either goes.
            std::unique_ptr<CBitmap> owned(CBitmap::FromHandle(bitmap));
            CDC memory;
            memory.CreateCompatibleDC(nullptr);
            CBitmap* old = memory.SelectObject(owned.get());
            const BOOL made = CreateFromBitmap(&memory, owned.get(), bitCount, FALSE);
            if (old)
                memory.SelectObject(old);
            return made;
        }
        const std::vector<BYTE> bytes = ReadWholeFile(file, kMaxImageBytes);
        return AdoptFileImage(bytes.data(), bytes.size());
    } catch (const CException&) {
        // An exception while reading leaves an empty object, not half a picture.
        Free();
        return FALSE;
    }
}

HICON CDib::ReadIcon(CFile* file) const
{
    // Files without a path, such as memory files, are not tried as icons.
    if (file->GetFilePath().IsEmpty())
        return nullptr;
    const std::vector<BYTE> bytes = ReadWholeFile(file, kMaxImageBytes);
    file->SeekToBegin();
    return bytes.empty() ? nullptr : CreateIconFromIconFile(bytes.data(), bytes.size(), kIconSide, kIconSide);
}

// Paints the icon on a background colour that stands for its transparent pixels and reports that
// colour. The caller owns the result.
HBITMAP CDib::IconToBitmap(HICON icon, COLORREF& colour) const
{
    const CSize side(kIconSide, kIconSide);
    ICONINFO info;
    if (!GetIconInfo(icon, &info))
        return nullptr;
    std::unique_ptr<CBitmap> mask(CBitmap::FromHandle(info.hbmMask));
    std::unique_ptr<CBitmap> colours(CBitmap::FromHandle(info.hbmColor));
    const std::vector<BYTE> maskPixels = Pixels32(mask.get(), side);
    const std::vector<BYTE> colourPixels = Pixels32(colours.get(), side);
    if (maskPixels.empty() || colourPixels.empty())
        return nullptr;

    bool transparent = false;
    int counts[16] = {};
    for (size_t i = 0; i < maskPixels.size(); i += 4) {
        // In the mask, black marks opaque pixels. The others are left out of the count, since
        // their colour is not shown.
        if (PixelColour(&maskPixels[i]) != RGB(0, 0, 0)) {
            transparent = true;
            continue;
        }
        for (int c = 0; c < 16; ++c)
            if (PixelColour(&colourPixels[i]) == kCandidates[c])
                ++counts[c];
    }

    auto picture = std::make_unique<CBitmap>();
    CDC memory;
    if (!picture->CreateBitmap(kIconSide, kIconSide, 1, 32, nullptr) || !memory.CreateCompatibleDC(nullptr))
        return nullptr;
    CBitmap* old = memory.SelectObject(picture.get());
    if (transparent) {
        // The first candidate after black absent from the icon, else the rarest.
        int chosen = -1;
        for (int c = 1; c < 16 && chosen < 0; ++c)
            if (counts[c] == 0)
                chosen = c;
        // Every candidate after black occurs, so black joins in and the least used wins, the
        // earlier one on a tie. Opaque pixels of that colour then count as transparent too.
        if (chosen < 0) {
            chosen = 0;
            for (int c = 1; c < 16; ++c)
                if (counts[c] < counts[chosen])
                    chosen = c;
        }
        colour = kCandidates[chosen];
        // Filled before the icon is drawn, so the colour remains where the icon is transparent.
        memory.FillSolidRect(0, 0, kIconSide, kIconSide, colour);
    }
    memory.DrawIcon(0, 0, icon);
    if (old)
        memory.SelectObject(old);
    // Gives up ownership; LoadFromFile picks the bitmap up again with FromHandle and deletes it
    // when done.
    return *picture.release();
}

// The block already has the layout of a file. An empty picture writes nothing and still succeeds.
BOOL CDib::WriteToFile(CFile* file) const
{
    if (!file)
        return FALSE;
    try {
        if (m_dwSize)
            file->Write(m_pBlock, m_dwSize);
    } catch (const CException&) {
        return FALSE;
    }
    return TRUE;
}

// --- Archives ---------------------------------------------------------------------------------

void CDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!m_pfnCompress) {
            // Without a picture the length written is 0 and no bytes follow.
            ar << WORD(kPlainTag) << m_dwSize;
            if (m_dwSize)
                ar.Write(m_pBlock, m_dwSize);
            return;
        }
        ar << WORD(kCompressedTag);
        BYTE* output = nullptr;
        DWORD length = 0;
        // An empty picture or a failed compression is stored as length 0, so the reader finds no
        // picture but stays in step. The first argument is 1 to compress and 0 to expand.
        if (!m_dwSize || !m_pfnCompress(1, m_pBlock, m_dwSize, &output, &length) || !output)
            length = 0;
        ar << length;
        if (length)
            ar.Write(output, length);
        // The hook's buffer must come from new[]; it is released here even when its contents were
        // not used.
        delete[] output;
        return;
    }

    WORD tag = 0;
    DWORD length = 0;
    ar >> tag >> length;
    if (length == 0)
        return;
    // The length comes from the archive, so it is checked before a buffer is sized by it.
    ar.CheckCount(length, 1);
    if ((tag != kPlainTag && tag != kCompressedTag) || (tag == kCompressedTag && !m_pfnCompress)) {
        // Unreadable here: stepped over, so that what follows stays in step.
        BYTE skipped[4096];
        // For 10000 bytes the steps are 4096, 4096 and 1808.
        for (DWORD left = length; left;) {
            const UINT chunk = UINT(std::min<DWORD>(left, sizeof skipped));
            ar.ReadExact(skipped, chunk);
            left -= chunk;
        }
        return;
    }
    std::vector<BYTE> data(length);
    ar.ReadExact(data.data(), length);
    if (tag == kPlainTag) {
        // An image that fails the checks leaves no picture, but its bytes have been consumed, so
        // later reads are unaffected.
        AdoptFileImage(data.data(), data.size());
        return;
    }
    BYTE* output = nullptr;
    DWORD outputLength = 0;
    if (m_pfnCompress(0, data.data(), length, &output, &outputLength) && output)
        AdoptFileImage(output, outputLength);
    delete[] output;
}

// --- Drawing ----------------------------------------------------------------------------------

BOOL CDib::DrawAt(CDC* dc, int x, int y) const
{
    if (!dc || !m_dwSize || !m_pBits)
        return FALSE;
    const CSize size = GetDimensions();
    return SetDIBitsToDevice(dc->GetSafeHdc(), x, y, DWORD(size.cx), DWORD(size.cy), 0, 0, 0, UINT(size.cy), m_pBits,
                             m_pBitmapInfo, DIB_RGB_COLORS) != 0;
}

BOOL CDib::StretchDraw(CDC* dc, int x, int y, int width, int height) const
{
    if (!dc || !m_dwSize || !m_pBits)
        return FALSE;
    const CSize size = GetDimensions();
    return StretchDIBits(dc->GetSafeHdc(), x, y, width, height, 0, 0, size.cx, size.cy, m_pBits, m_pBitmapInfo,
                         DIB_RGB_COLORS, SRCCOPY) != 0;
}

// Draws in two passes: ANDing the mask blackens the destination where the picture will show, then
// ORing the picture fills those places in. Both passes stretch by the same rectangles, so they
// stay aligned.
BOOL CDib::DrawTransparent(CDC* dc, int x, int y, int width, int height, COLORREF colour) const
{
    if (!dc || !m_dwSize || !m_pBits)
        return FALSE;
    const CSize size = GetDimensions();
    // Decoding to a device bitmap first lets the code below work on 32-bit pixels whatever the
    // depth or compression.
    std::unique_ptr<CBitmap> decoded(
        CBitmap::FromHandle(CreateDIBitmap(nullptr, m_pInfoHeader, CBM_INIT, m_pBits, m_pBitmapInfo, DIB_RGB_COLORS)));
    if (!decoded)
        return FALSE;
    std::vector<BYTE> pixels = Pixels32(decoded.get(), size);
    if (pixels.empty())
        return FALSE;
    // The mask is white where the colour is (the destination stays), black
    // elsewhere; the picture is black where the colour is (OR leaves it).
    const size_t maskStride = (size_t(size.cx) + 15) / 16 * 2;
    std::vector<BYTE> mask(maskStride * size_t(size.cy), 0);
    // Drops the high byte, which PixelColour leaves 0, so that the comparison is of red, green and
    // blue alone.
    colour &= 0x00FFFFFF;
    for (LONG row = 0; row < size.cy; ++row)
        for (LONG column = 0; column < size.cx; ++column) {
            BYTE* p = &pixels[(size_t(row) * size.cx + column) * 4];
            if (PixelColour(p) != colour)
                continue;
            // The leftmost pixel is the highest bit: column 10 sets 0x20 in the second byte.
            mask[size_t(row) * maskStride + column / 8] |= BYTE(0x80 >> (column % 8));
            p[0] = p[1] = p[2] = 0;
        }
    CBitmap maskBitmap;
    CBitmap pictureBitmap;
    CDC maskDC;
    CDC pictureDC;
    if (!maskBitmap.CreateBitmap(size.cx, size.cy, 1, 1, mask.data()) ||
        !pictureBitmap.CreateBitmap(size.cx, size.cy, 1, 32, pixels.data()) || !maskDC.CreateCompatibleDC(dc) ||
        !pictureDC.CreateCompatibleDC(dc))
        return FALSE;
    CBitmap* oldMask = maskDC.SelectObject(&maskBitmap);
    CBitmap* oldPicture = pictureDC.SelectObject(&pictureBitmap);
    // This mode drops pixels instead of combining them, which would blur the mask and the picture
    // differently at their edges.
    const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    // A monochrome source takes the text colour for its 0 bits and the background colour for its 1
    // bits, so the mask needs exactly black and white here.
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    // The second pass runs only if the first succeeded; the settings are restored in either case.
    const BOOL drawn = dc->StretchBlt(x, y, width, height, &maskDC, 0, 0, size.cx, size.cy, SRCAND) &&
                       dc->StretchBlt(x, y, width, height, &pictureDC, 0, 0, size.cx, size.cy, SRCPAINT);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
    dc->SetStretchBltMode(oldMode);
    if (oldPicture)
        pictureDC.SelectObject(oldPicture);
    if (oldMask)
        maskDC.SelectObject(oldMask);
    return drawn;
}

// Returns the bitmap that was selected before, or null on failure. The new bitmap belongs to this
// object, so the caller must select the returned one back before calling again or destroying the
// object.
CBitmap* CDib::SelectIntoDC(CDC* dc, CSize& size)
{
    size = CSize(0, 0);
    if (!dc || !dc->IsMemoryDC() || !m_dwSize || !m_pBits)
        return nullptr;
    // A placeholder of the right kind makes the device bitmap monochrome for a
    // 1-bit picture and of the screen's depth otherwise.
    auto placeholder = std::make_unique<CBitmap>();
    if (!placeholder->CreateBitmap(1, 1, 1, m_nBitCount == 1 ? 1 : 32, nullptr))
        return nullptr;
    CBitmap* previous = dc->SelectObject(placeholder.get());

    RGBQUAD saved[2] = {};
    const DWORD entries = m_nBitCount == 1 ? std::min<DWORD>(ColourEntries(), 2) : 0;
    RGBQUAD* table = entries ? ColourTable() : nullptr;
    // The table is made black and white for the conversion, so that index 0 becomes a 0 bit and
    // index 1 a 1 bit whatever the picture's own colours, which are restored straight afterwards.
    if (table) {
        std::memcpy(saved, table, entries * sizeof(RGBQUAD));
        const RGBQUAD blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        std::memcpy(table, blackWhite, entries * sizeof(RGBQUAD));
    }
    HBITMAP made = CreateDIBitmap(dc->GetSafeHdc(), m_pInfoHeader, CBM_INIT, m_pBits, m_pBitmapInfo, DIB_RGB_COLORS);
    if (table)
        std::memcpy(table, saved, entries * sizeof(RGBQUAD));
    if (!made) {
        dc->SelectObject(previous);
        return nullptr;
    }
    std::unique_ptr<CBitmap> device(CBitmap::FromHandle(made));
    // Selecting the new bitmap releases the placeholder, which can then be deleted.
    dc->SelectObject(device.get());
    placeholder.reset();
    size = device->GetSize();
    m_pDeviceBitmap = std::move(device);
    return previous;
}

// --- Reading the picture --------------------------------------------------------------------

LONG CDib::GetWidth() const { return m_dwSize ? m_pInfoHeader->biWidth : 0; }

// Rows stored from the top down have a negative height: -48 is reported as 48.
LONG CDib::GetHeight() const { return m_dwSize ? std::abs(m_pInfoHeader->biHeight) : 0; }

BOOL CDib::GetInfoHeader(BITMAPINFOHEADER& header) const
{
    if (!m_dwSize)
        return FALSE;
    std::memcpy(&header, m_pInfoHeader, sizeof header);
    return TRUE;
}

// BITMAPINFO has room for one colour entry. If the block holds less than that after the file
// header, the remainder stays zero.
BOOL CDib::GetBitmapInfo(BITMAPINFO& info) const
{
    if (!m_dwSize)
        return FALSE;
    std::memset(&info, 0, sizeof info);
    std::memcpy(&info, m_pInfoHeader, std::min<size_t>(sizeof info, m_dwSize - sizeof(BITMAPFILEHEADER)));
    return TRUE;
}

// Writes 256 triples in the order blue, green, red, so the buffer needs 768 bytes. Entries beyond
// the picture's table are black.
BOOL CDib::GetPalette256(BYTE* palette) const
{
    if (!m_dwSize || m_nBitCount != 8 || !palette)
        return FALSE;
    const DWORD entries = ColourEntries();
    const RGBQUAD* table = ColourTable();
    for (DWORD i = 0; i < 256; ++i) {
        const RGBQUAD entry = i < entries ? table[i] : RGBQUAD{0, 0, 0, 0};
        palette[i * 3] = entry.rgbBlue;
        palette[i * 3 + 1] = entry.rgbGreen;
        palette[i * 3 + 2] = entry.rgbRed;
    }
    return TRUE;
}

// Changes the stored table itself, so later drawing, copying and saving use the new colours. A
// table with fewer than two entries is not overrun.
void CDib::SetMonoColours(COLORREF colour0, COLORREF colour1)
{
    if (!m_dwSize || m_nBitCount != 1)
        return;
    const DWORD entries = ColourEntries();
    RGBQUAD* table = ColourTable();
    const COLORREF colours[2] = {colour0, colour1};
    for (DWORD i = 0; i < 2 && i < entries; ++i)
        table[i] = RGBQUAD{GetBValue(colours[i]), GetGValue(colours[i]), GetRValue(colours[i]), 0};
}

BOOL CDib::GetMonoColours(COLORREF& colour0, COLORREF& colour1) const
{
    if (!m_dwSize || m_nBitCount != 1)
        return FALSE;
    const DWORD entries = ColourEntries();
    const RGBQUAD* table = ColourTable();
    COLORREF* colours[2] = {&colour0, &colour1};
    // An entry missing from the table is reported as black.
    for (DWORD i = 0; i < 2; ++i)
        *colours[i] = i < entries ? RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue) : 0;
    return TRUE;
}

// True with a compression hook, even without a picture, or when the picture itself is stored in an
// encoding other than BI_RGB.
BOOL CDib::IsCompressible() const
{
    return m_pfnCompress != nullptr || (m_dwSize && m_pInfoHeader->biCompression != BI_RGB);
}
