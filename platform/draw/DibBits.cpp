// A bitmap as read here (little-endian; a packed bitmap starts at the info header):
//   file header, 14 bytes   WORD "BM", DWORD size, 2 x WORD reserved, DWORD offset of the bits
//   info header, biSize     DWORD biSize (40 to 124), LONG width (1 to 65535),
//                           LONG height (< 0: top-down), WORD planes, WORD bits
//                           (1, 4, 8, 24, 32), DWORD compression (RGB; RLE8 with 8
//                           bits, RLE4 with 4, bottom-up only), DWORD image size
//                           (needed with RLE), 2 x LONG resolution, DWORD colours
//                           used (0: all of 1, 4, 8 bits; at most 256), DWORD important
//   colour table            colours x RGBQUAD (blue, green, red, 0)
//   bits                    at the offset (not before the table's end): rows padded
//                           to 4 bytes, or the RLE stream of image-size bytes
#include "platform/draw/DibBits.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Hands a made bitmap to the caller.
HBITMAP Release(std::unique_ptr<CBitmap>& bitmap) { return static_cast<HBITMAP>(*bitmap.release()); }

constexpr LONG kMaxSide = 65535;
// 64 MB of decoded pixels: far beyond any picture of a form, and a corrupt
// header cannot make a small file claim more.
constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 24;
// The largest information header in use (the fifth version).
constexpr DWORD kMaxHeaderSize = 124;

const BYTE* Bytes(const void* p) { return static_cast<const BYTE*>(p); }

const RGBQUAD* ColourTable(const BITMAPINFO* info)
{
    return reinterpret_cast<const RGBQUAD*>(Bytes(info) + info->bmiHeader.biSize);
}

// The default colour tables of pictures taken from device bitmaps: black and
// white; the 16 standard colours; those 16, a 6 × 6 × 6 cube and a grey ramp.
std::vector<QRgb> DefaultPalette(int bitCount)
{
    static const QRgb standard[16] = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    if (bitCount == 1)
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    std::vector<QRgb> palette(standard, standard + 16);
    if (bitCount == 4)
        return palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; palette.size() < 256; ++i)
        palette.push_back(qRgb(8 + i * 10, 8 + i * 10, 8 + i * 10));
    return palette;
}

// Nearest colour of a palette, remembered per colour: pictures have few.
class NearestIndex {
public:
    explicit NearestIndex(const std::vector<QRgb>& palette) : m_palette(palette) {}
    BYTE operator()(QRgb colour)
    {
        colour |= 0xFF000000u;
        const auto found = m_cache.find(colour);
        if (found != m_cache.end())
            return found->second;
        int best = 0;
        long bestDistance = -1;
        for (size_t i = 0; i < m_palette.size(); ++i) {
            const long dr = qRed(colour) - qRed(m_palette[i]);
            const long dg = qGreen(colour) - qGreen(m_palette[i]);
            const long db = qBlue(colour) - qBlue(m_palette[i]);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = distance;
            }
        }
        m_cache.emplace(colour, static_cast<BYTE>(best));
        return static_cast<BYTE>(best);
    }

private:
    const std::vector<QRgb>& m_palette;
    std::unordered_map<QRgb, BYTE> m_cache;
};

// Run-length bits, rows from the bottom. Every pixel is checked against the
// picture and every byte against the input, so a corrupt run can neither
// write outside the image nor read past the data; each step consumes input,
// so decoding ends.
void DecodeRunLengths(const BYTE* src, size_t size, int bitCount, const QRgb* palette, QImage& image)
{
    const long long width = image.width();
    const long long height = image.height();
    long long x = 0;
    long long y = 0;
    auto put = [&](int index) {
        if (x < width && y < height)
            reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(height - 1 - y)))[x] = palette[index];
        ++x;
    };
    size_t i = 0;
    while (i + 1 < size && y < height) {
        const BYTE count = src[i];
        const BYTE value = src[i + 1];
        i += 2;
        if (count) {
            if (x >= width) {
                x += count;
                continue;
            }
            for (int k = 0; k < count; ++k)
                put(bitCount == 8 ? value : (k & 1) ? (value & 0x0F) : (value >> 4));
            continue;
        }
        switch (value) {
        case 0: // end of row
            x = 0;
            ++y;
            break;
        case 1: // end of picture
            return;
        case 2: // move right and up
            if (i + 1 >= size)
                return;
            x += src[i];
            y += src[i + 1];
            i += 2;
            break;
        default: { // literal pixels, padded to 16 bits
            const size_t bytes = bitCount == 8 ? value : (value + 1u) / 2;
            for (int k = 0; k < value; ++k) {
                const size_t at = i + (bitCount == 8 ? k : k / 2);
                if (at >= size)
                    return;
                put(bitCount == 8 ? src[at] : (k & 1) ? (src[at] & 0x0F) : (src[at] >> 4));
            }
            i += (bytes + 1) & ~size_t(1);
            break;
        }
        }
    }
}

// How many pixels from `x` on repeat the colour at `x` (at most 255).
LONG SameRun(const BYTE* row, LONG x, LONG width)
{
    LONG n = 1;
    while (x + n < width && n < 255 && row[x + n] == row[x])
        ++n;
    return n;
}

} // namespace

std::vector<BYTE> DibEncodeRunLengths4(const BYTE* pixels, LONG width, LONG height)
{
    std::vector<BYTE> out;
    if (!pixels || width < 1 || height < 1)
        return out;
    for (LONG y = 0; y < height; ++y) {
        const BYTE* row = pixels + size_t(y) * size_t(width);
        LONG x = 0;
        while (x < width) {
            const LONG same = SameRun(row, x, width);
            if (same >= 3) {
                out.push_back(BYTE(same));
                out.push_back(BYTE(((row[x] & 0x0F) << 4) | (row[x] & 0x0F)));
                x += same;
                continue;
            }
            // Literal pixels up to the next run of three, at most 255.
            LONG end = x;
            while (end < width && end - x < 255 && SameRun(row, end, width) < 3)
                ++end;
            const LONG count = end - x;
            if (count < 3) {
                // Too short for a literal run: one encoded run of one or two pixels.
                const BYTE second = count == 2 ? BYTE(row[x + 1] & 0x0F) : BYTE(0);
                out.push_back(BYTE(count));
                out.push_back(BYTE(((row[x] & 0x0F) << 4) | second));
            } else {
                out.push_back(0);
                out.push_back(BYTE(count));
                const size_t bytes = (size_t(count) + 1) / 2;
                for (size_t b = 0; b < bytes; ++b) {
                    const LONG at = x + LONG(b) * 2;
                    const BYTE high = BYTE(row[at] & 0x0F);
                    const BYTE low = at + 1 < end ? BYTE(row[at + 1] & 0x0F) : BYTE(0);
                    out.push_back(BYTE((high << 4) | low));
                }
                if (bytes & 1)
                    out.push_back(0); // literal runs end on a 16-bit boundary
            }
            x = end;
        }
        out.push_back(0);
        out.push_back(y + 1 < height ? 0 : 1); // end of line, or of the picture
    }
    return out;
}

namespace {

// The bitmap's pixels as indexes of the 16 default colours, bottom row first.
std::vector<BYTE> NearestIndexes4(const QImage& image, const std::vector<QRgb>& palette)
{
    NearestIndex nearest(palette);
    const LONG width = image.width();
    const LONG height = image.height();
    std::vector<BYTE> pixels(size_t(width) * size_t(height));
    for (LONG y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(int(height - 1 - y)));
        for (LONG x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = nearest(line[x]);
    }
    return pixels;
}

} // namespace

BOOL DibGetFormat(
const BITMAPINFOHEADER& header, DIBFORMAT* format)
{
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > kMaxHeaderSize)
        return FALSE;
    const LONG width = header.biWidth;
    const long long signedHeight = header.biHeight;
    const long long height = std::llabs(signedHeight);
    if (width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide)
        return FALSE;
    if (std::uint64_t(width) * std::uint64_t(height) > kMaxPixels)
        return FALSE;
    const WORD bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return FALSE;
    const DWORD compression = header.biCompression;
    const bool runLengths = (compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4);
    if (compression != BI_RGB && !runLengths)
        return FALSE;
    if (runLengths && signedHeight < 0)
        return FALSE;
    DWORD colours = header.biClrUsed;
    if (bits <= 8) {
        const DWORD full = DWORD(1) << bits;
        if (colours == 0)
            colours = full;
        if (colours > full)
            return FALSE;
    } else if (colours > 256) {
        return FALSE;
    }
    DIBFORMAT f;
    f.width = width;
    f.height = static_cast<LONG>(height);
    f.topDown = signedHeight < 0;
    f.bitCount = bits;
    f.compression = compression;
    f.colours = colours;
    f.stride = static_cast<DWORD>((std::uint64_t(width) * bits + 31) / 32 * 4);
    f.tableBytes = header.biSize + 4 * colours;
    f.bitsBytes = runLengths ? std::uint64_t(header.biSizeImage) : std::uint64_t(f.stride) * std::uint64_t(height);
    if (runLengths && f.bitsBytes == 0)
        return FALSE;
    if (format)
        *format = f;
    return TRUE;
}

BOOL DibCheckFileImage(const void* image, size_t size, DIBFORMAT* format)
{
    if (!image || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPFILEHEADER file;
    std::memcpy(&file, image, sizeof file);
    if (file.bfType != BITMAP_FILE_TYPE)
        return FALSE;
    DIBFORMAT f;
    if (!DibCheckPacked(Bytes(image) + sizeof file, size - sizeof file, &f))
        return FALSE;
    // The bits may sit further than straight after the table, never before it
    // nor past the end.
    const std::uint64_t tableEnd = sizeof file + std::uint64_t(f.tableBytes);
    if (file.bfOffBits < tableEnd || file.bfOffBits > size || f.bitsBytes > size - file.bfOffBits)
        return FALSE;
    if (format)
        *format = f;
    return TRUE;
}

BOOL DibCheckPacked(const void* packed, size_t size, DIBFORMAT* format)
{
    if (!packed || size < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed, sizeof header);
    DIBFORMAT f;
    if (!DibGetFormat(header, &f) || f.tableBytes > size)
        return FALSE;
    // A packed picture's bits follow the table; a file image checks its own offset.
    if (format)
        *format = f;
    return TRUE;
}

BOOL DibToImage(const BITMAPINFO* info, const void* bits, size_t bitsBytes, QImage* image)
{
    DIBFORMAT f;
    if (!info || !bits || !image || !DibGetFormat(info->bmiHeader, &f))
        return FALSE;
    if (f.compression == BI_RGB && bitsBytes < f.bitsBytes)
        return FALSE;
    QRgb palette[256];
    std::fill(std::begin(palette), std::end(palette), qRgb(0, 0, 0));
    const RGBQUAD* table = ColourTable(info);
    for (DWORD i = 0; i < f.colours && i < 256; ++i)
        palette[i] = qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);

    QImage out(f.width, f.height, QImage::Format_RGB32);
    if (out.isNull())
        return FALSE;
    out.fill(palette[0]);
    const BYTE* src = Bytes(bits);
    if (f.compression != BI_RGB) {
        DecodeRunLengths(src, std::min<std::uint64_t>(bitsBytes, f.bitsBytes), f.bitCount, palette, out);
        *image = std::move(out);
        return TRUE;
    }
    for (LONG row = 0; row < f.height; ++row) {
        const BYTE* in = src + size_t(row) * f.stride;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(f.topDown ? row : f.height - 1 - row));
        for (LONG x = 0; x < f.width; ++x) {
            switch (f.bitCount) {
            case 1: line[x] = palette[(in[x / 8] >> (7 - x % 8)) & 1]; break;
            case 4: line[x] = palette[(x & 1) ? (in[x / 2] & 0x0F) : (in[x / 2] >> 4)]; break;
            case 8: line[x] = palette[in[x]]; break;
            case 24: line[x] = qRgb(in[x * 3 + 2], in[x * 3 + 1], in[x * 3]); break;
            default: line[x] = qRgb(in[x * 4 + 2], in[x * 4 + 1], in[x * 4]); break;
            }
        }
    }
    *image = std::move(out);
    return TRUE;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info, UINT usage)
{
    const CBitmap* source = CBitmap::FromHandle(bitmap);
    if (!source || !source->GetSafeHandle() || !source->Image() || !info || usage != DIB_RGB_COLORS)
        return 0;
    const QImage& image = *source->Image();
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > kMaxHeaderSize)
        return 0;
    const bool topDown = header.biHeight < 0;
    header.biWidth = image.width();
    header.biHeight = topDown ? -image.height() : image.height();
    header.biPlanes = 1;
    if (header.biBitCount == 0) {
        if (bits)
            return 0;
        header.biBitCount = source->IsMonochrome() ? 1 : 32;
        header.biCompression = BI_RGB;
    }
    if (header.biCompression == BI_RLE4 && header.biBitCount == 4 && !topDown) {
        // 16 colours, run lengths: the first call answers the encoded size,
        // the second writes at most the size the header then holds.
        const std::vector<QRgb> palette = DefaultPalette(4);
        header.biClrUsed = 0;
        auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + header.biSize);
        for (size_t i = 0; i < palette.size(); ++i)
            table[i] = RGBQUAD{BYTE(qBlue(palette[i])), BYTE(qGreen(palette[i])), BYTE(qRed(palette[i])), 0};
        if (startScan != 0 || scanLines < UINT(image.height()))
            return 0; // run lengths are made for the whole picture only
        const std::vector<BYTE> encoded =
            DibEncodeRunLengths4(NearestIndexes4(image, palette).data(), image.width(), image.height());
        if (encoded.empty())
            return 0;
        if (!bits) {
            header.biSizeImage = static_cast<DWORD>(encoded.size());
            return 1;
        }
        if (encoded.size() > header.biSizeImage)
            return 0;
        std::memcpy(bits, encoded.data(), encoded.size());
        header.biSizeImage = static_cast<DWORD>(encoded.size());
        return image.height();
    }
    if (header.biCompression != BI_RGB) {
        // Other run lengths are read, never written: a zero size tells the caller so.
        BITMAPINFOHEADER plain = header;
        plain.biCompression = BI_RGB;
        const bool runLengths = (header.biCompression == BI_RLE8 && header.biBitCount == 8) ||
                                (header.biCompression == BI_RLE4 && header.biBitCount == 4);
        if (bits || !runLengths || !DibGetFormat(plain))
            return 0;
        header.biSizeImage = 0;
        return 1;
    }
    DIBFORMAT f;
    if (!DibGetFormat(header, &f))
        return 0;
    std::vector<QRgb> palette;
    if (f.bitCount <= 8) {
        palette = DefaultPalette(f.bitCount);
        header.biClrUsed = 0;
        auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + header.biSize);
        for (size_t i = 0; i < palette.size(); ++i)
            table[i] = RGBQUAD{BYTE(qBlue(palette[i])), BYTE(qGreen(palette[i])), BYTE(qRed(palette[i])), 0};
    }
    header.biSizeImage = static_cast<DWORD>(f.bitsBytes);
    if (!bits)
        return 1;

    NearestIndex nearest(palette);
    const UINT last = static_cast<UINT>(std::min<std::uint64_t>(std::uint64_t(startScan) + scanLines, f.height));
    int copied = 0;
    for (UINT scan = startScan; scan < last; ++scan, ++copied) {
        BYTE* out = static_cast<BYTE*>(bits) + size_t(scan - startScan) * f.stride;
        std::memset(out, 0, f.stride);
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(topDown ? scan : f.height - 1 - scan));
        for (LONG x = 0; x < f.width; ++x) {
            const QRgb c = line[x];
            switch (f.bitCount) {
            case 1: out[x / 8] |= BYTE(nearest(c) << (7 - x % 8)); break;
            case 4: out[x / 2] |= BYTE((x & 1) ? nearest(c) : nearest(c) << 4); break;
            case 8: out[x] = nearest(c); break;
            case 24:
                out[x * 3] = BYTE(qBlue(c));
                out[x * 3 + 1] = BYTE(qGreen(c));
                out[x * 3 + 2] = BYTE(qRed(c));
                break;
            default:
                out[x * 4] = BYTE(qBlue(c));
                out[x * 4 + 1] = BYTE(qGreen(c));
                out[x * 4 + 2] = BYTE(qRed(c));
                break;
            }
        }
    }
    return copied;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD)
{
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB ||
        (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight >= 0 ||
        h.biHeight == std::numeric_limits<LONG>::min())
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateSection(h.biWidth, -h.biHeight, h.biBitCount))
        return nullptr;
    if (bits)
        *bits = bitmap->SectionBits();
    return Release(bitmap);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    if (!header)
        return nullptr;
    const CDC* target = CDC::FromHandle(dc);
    const bool mono = target && target->IsMemoryDC() &&
                      (!target->GetSelectedBitmap() || target->GetSelectedBitmap()->IsMonochrome());
    auto bitmap = std::make_unique<CBitmap>();
    if (!(init & CBM_INIT)) {
        DIBFORMAT f;
        if (!DibGetFormat(*header, &f) || !bitmap->CreateBitmap(f.width, f.height, 1, mono ? 1 : 32, nullptr))
            return nullptr;
        return Release(bitmap);
    }
    DIBFORMAT f;
    QImage image;
    if (!info || usage != DIB_RGB_COLORS || !DibGetFormat(info->bmiHeader, &f) ||
        !DibToImage(info, bits, static_cast<size_t>(f.bitsBytes), &image))
        return nullptr;
    if (!mono)
        return bitmap->CreateFromImage(image) ? Release(bitmap) : nullptr;
    // Monochrome rows padded to 16 bits, 1 for the colours nearer white.
    const int rowBytes = (image.width() + 15) / 16 * 2;
    std::vector<BYTE> rows(size_t(rowBytes) * image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) >= 384)
                rows[size_t(y) * rowBytes + x / 8] |= BYTE(0x80 >> (x % 8));
    }
    return bitmap->CreateBitmap(image.width(), image.height(), 1, 1, rows.data()) ? Release(bitmap) : nullptr;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    CDC* target = CDC::FromHandle(dc);
    DIBFORMAT f;
    QImage image;
    if (!target || !info || usage != DIB_RGB_COLORS || !DibGetFormat(info->bmiHeader, &f) ||
        !DibToImage(info, bits, static_cast<size_t>(f.bitsBytes), &image))
        return 0;
    CBitmap picture;
    if (!picture.CreateFromImage(image))
        return 0;
    CDC source;
    if (!source.CreateCompatibleDC(target))
        return 0;
    CBitmap* old = source.SelectObject(&picture);
    const int top = f.topDown ? ySrc : f.height - ySrc - srcHeight;
    const BOOL drawn =
        target->StretchBlt(xDest, yDest, destWidth, destHeight, &source, xSrc, top, srcWidth, srcHeight, rop);
    if (old)
        source.SelectObject(old);
    return drawn ? f.height : 0;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    CDC* target = CDC::FromHandle(dc);
    DIBFORMAT f;
    if (!target || !info || !DibGetFormat(info->bmiHeader, &f) || startScan != 0 || scanLines < UINT(f.height) ||
        width > UINT(kMaxSide) || height > UINT(kMaxSide))
        return 0;
    // The size is in device pixels whatever the mapping.
    SIZE extent{LONG(width), LONG(height)};
    target->DPtoLP(&extent);
    return StretchDIBits(dc, xDest, yDest, extent.cx, extent.cy, xSrc, ySrc, int(width), int(height), bits, info, usage,
                         SRCCOPY);
}
