// An ".ico" file as read here (little-endian):
//   WORD 0, WORD 1 (an icon), WORD n (> 0)
//   n entries of 16 bytes: BYTE width, BYTE height (0: 256), BYTE colours,
//     BYTE 0, WORD planes, WORD bits, DWORD length, DWORD offset (an entry
//     outside the file is passed over)
//   at the chosen entry's offset: a PNG (its signature first), or an info
//     header (RGB, height twice the image's: colours, then mask) with its
//     colour table, the colour rows, then the 1-bit AND mask rows, each padded
//     to 4 bytes; 32-bit colours carry their alpha
#include "platform/draw/IconFile.h"

#include "platform/draw/DibBits.h"

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

WORD Word(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD Dword(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }

// An entry's picture stored as a bitmap: the colours (XOR) at twice the
// icon's height in the header, then the 1-bit mask (AND), both bottom-up.
QImage DecodeBitmapEntry(const BYTE* entry, size_t size)
{
    if (size < sizeof(BITMAPINFOHEADER))
        return {};
    BITMAPINFOHEADER header;
    std::memcpy(&header, entry, sizeof header);
    if (header.biHeight <= 0 || header.biCompression != BI_RGB)
        return {};
    header.biHeight /= 2;
    DIBFORMAT f;
    if (!DibGetFormat(header, &f) || f.tableBytes > size || f.bitsBytes > size - f.tableBytes)
        return {};
    // The header with the colours' height, then the colour table.
    std::vector<BYTE> info(entry, entry + f.tableBytes);
    std::memcpy(info.data(), &header, sizeof header);
    QImage colours;
    const BYTE* bits = entry + f.tableBytes;
    if (!DibToImage(reinterpret_cast<const BITMAPINFO*>(info.data()), bits, size_t(f.bitsBytes), &colours))
        return {};
    QImage image = colours.convertToFormat(QImage::Format_ARGB32);

    bool alpha = false;
    if (f.bitCount == 32)
        for (LONG y = 0; y < f.height && !alpha; ++y)
            for (LONG x = 0; x < f.width && !alpha; ++x)
                alpha = bits[size_t(y) * f.stride + size_t(x) * 4 + 3] != 0;
    if (alpha) {
        for (LONG y = 0; y < f.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(f.height - 1 - y));
            for (LONG x = 0; x < f.width; ++x)
                line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(bits[size_t(y) * f.stride + size_t(x) * 4 + 3]) << 24);
        }
        return image;
    }
    const size_t maskStride = (size_t(f.width) + 31) / 32 * 4;
    const size_t maskOffset = f.tableBytes + size_t(f.bitsBytes);
    if (maskStride * size_t(f.height) > size - maskOffset)
        return image; // no mask: opaque
    const BYTE* mask = entry + maskOffset;
    for (LONG y = 0; y < f.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(f.height - 1 - y));
        for (LONG x = 0; x < f.width; ++x)
            if (mask[size_t(y) * maskStride + size_t(x) / 8] & (0x80 >> (x % 8)))
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

HICON IconAtSize(QImage image, int cx, int cy)
{
    if (image.isNull())
        return nullptr;
    if (image.width() != cx || image.height() != cy)
        image = image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return CreateIconFromImage(image);
}

} // namespace

HICON CreateIconFromIconFile(const void* data, size_t size, int cx, int cy)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    if (!bytes || size < 6 || cx <= 0 || cy <= 0 || Word(bytes) != 0 || Word(bytes + 2) != 1)
        return nullptr;
    const size_t count = Word(bytes + 4);
    if (count == 0 || 6 + 16 * count > size)
        return nullptr;

    const BYTE* best = nullptr;
    long bestDistance = 0;
    int bestDepth = 0;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* e = bytes + 6 + 16 * i;
        const int width = e[0] ? e[0] : 256;
        const int height = e[1] ? e[1] : 256;
        const int depth = Word(e + 6);
        const DWORD length = Dword(e + 8);
        const DWORD offset = Dword(e + 12);
        if (length == 0 || offset > size || length > size - offset)
            continue;
        const long distance = std::labs(long(width) - cx) + std::labs(long(height) - cy);
        if (!best || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = e;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    if (!best)
        return nullptr;
    const BYTE* entry = bytes + Dword(best + 12);
    const size_t length = Dword(best + 8);
    static const BYTE png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    QImage image;
    if (length >= sizeof png && std::memcmp(entry, png, sizeof png) == 0)
        image = QImage::fromData(entry, static_cast<int>(std::min<size_t>(length, 0x7FFFFFFF)), "PNG");
    else
        image = DecodeBitmapEntry(entry, length);
    return IconAtSize(image, cx, cy);
}

HICON CreateIconFromIconImage(const void* image, size_t size, int cx, int cy)
{
    if (!image || cx <= 0 || cy <= 0)
        return nullptr;
    return IconAtSize(DecodeBitmapEntry(static_cast<const BYTE*>(image), size), cx, cy);
}

HICON CopyIcon(HICON icon)
{
    const QImage* image = IconImage(icon);
    return image ? CreateIconFromImage(*image) : nullptr;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    const QImage* picture = IconImage(icon);
    if (!picture || !info)
        return FALSE;
    const QImage image = picture->convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const int maskStride = (width + 15) / 16 * 2;
    std::vector<BYTE> mask(size_t(maskStride) * height, 0);
    std::vector<BYTE> colours(size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            BYTE* c = &colours[(size_t(y) * width + x) * 4];
            if (qAlpha(line[x]) == 0) {
                mask[size_t(y) * maskStride + x / 8] |= BYTE(0x80 >> (x % 8));
                continue;
            }
            c[0] = BYTE(qBlue(line[x]));
            c[1] = BYTE(qGreen(line[x]));
            c[2] = BYTE(qRed(line[x]));
        }
    }
    auto maskBitmap = std::make_unique<CBitmap>();
    auto colourBitmap = std::make_unique<CBitmap>();
    if (!maskBitmap->CreateBitmap(width, height, 1, 1, mask.data()) ||
        !colourBitmap->CreateBitmap(width, height, 1, 32, colours.data()))
        return FALSE;
    *info = ICONINFO{};
    info->xHotspot = DWORD(width / 2);
    info->yHotspot = DWORD(height / 2);
    info->hbmMask = *maskBitmap.release();
    info->hbmColor = *colourBitmap.release();
    return TRUE;
}
