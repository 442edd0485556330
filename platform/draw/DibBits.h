#pragma once
// Device-independent bitmaps: the structures of the bitmap file format and
// the functions that turn them into device bitmaps and back, or draw them.
// Pictures arrive from files, archives and the clipboard, so the checking
// functions below bound every size and offset of a header against the bytes
// that hold it; the drawing functions check the header again and draw nothing
// for one they cannot use.
//
// No Qt header is included here: images are only named.

#include "platform/draw/DC.h"

#include <cstdint>
#include <vector>

class QImage;

// The file header is 14 bytes, so the information header of a file image
// starts at offset 14: these structures are declared with 2-byte packing (the
// layout is the natural one; only their alignment drops to 2) so that they
// may be used in place there.
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: rows top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#pragma pack(pop)

static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);
static_assert(sizeof(BITMAPINFO) == 44);

// "BM" as a little-endian 16-bit value.
constexpr WORD BITMAP_FILE_TYPE = 0x4D42;
enum : DWORD { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };
enum : UINT { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };
constexpr DWORD CBM_INIT = 4;

// What an information header says, once it has been found usable: 1, 4, 8,
// 24 or 32 bits per pixel, no compression or run lengths of the matching
// depth (bottom-up only), sides up to 65535 and at most 2^24 pixels.
struct DIBFORMAT {
    LONG width = 0;
    LONG height = 0; // always positive
    BOOL topDown = FALSE;
    WORD bitCount = 0;
    DWORD compression = BI_RGB;
    DWORD colours = 0;    // entries in the colour table
    DWORD stride = 0;     // bytes per row, a multiple of 4
    DWORD tableBytes = 0; // header and colour table
    std::uint64_t bitsBytes = 0; // uncompressed: stride × height; run lengths: biSizeImage
};
BOOL DibGetFormat(const BITMAPINFOHEADER& header, DIBFORMAT* format = nullptr);

// A whole bitmap file image of `size` bytes: "BM", a usable information
// header, the colour table and the bits inside the bytes, the bits after the
// table.
BOOL DibCheckFileImage(const void* image, size_t size, DIBFORMAT* format = nullptr);
// A packed bitmap (information header, colour table, bits straight after it).
BOOL DibCheckPacked(const void* packed, size_t size, DIBFORMAT* format = nullptr);

// 4-bit run lengths (BI_RLE4) of `pixels`: one colour index (0-15) per
// byte, `width` per row, the bottom row first. Each row ends with an end of
// line, the picture with an end of bitmap; runs of one colour are encoded,
// the rest goes as literal runs of at least three pixels. Empty for a
// width or height below 1.
std::vector<BYTE> DibEncodeRunLengths4(const BYTE* pixels, LONG width, LONG height);

// The picture of `info` and `bits` (at most `bitsBytes` of them are read) as
// an RGB32 image; run lengths that leave the picture are dropped.
BOOL DibToImage(const BITMAPINFO* info, const void* bits, size_t bitsBytes, QImage* image);

// The bitmap's picture as a device-independent one. With null bits only the
// format is answered: a zero bit count asks for the bitmap's own; otherwise
// the colour table is filled and biSizeImage set: the encoded size for
// 4-bit run lengths, 0 for 8-bit ones (never produced here). With bits,
// `scanLines` rows from `startScan` (counted from the bottom for bottom-up
// rows) are copied, uncompressed; 4-bit run lengths (bottom-up, the whole
// picture, at most biSizeImage bytes: the size the first call answered) are
// encoded. Answers the rows copied, or non-zero for a format; 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info, UINT usage);

// A device bitmap from a device-independent one, monochrome when `dc` is a
// memory DC on a monochrome bitmap. Null on failure. The caller owns it:
// `delete CBitmap::FromHandle(bitmap)`.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);

// A section (CBitmap::CreateSection) of the header's size: 24 or 32 bits per
// pixel, no compression, rows top-down (a negative height), so that the DC
// that selects it draws in the order the bytes are read. A bottom-up header,
// another format or a mapping `section` gives null. `*bits` receives the
// pixels. The caller owns the bitmap: `delete CBitmap::FromHandle(bitmap)`.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);

// Draws the source rectangle (measured from the bottom-left corner for a
// bottom-up picture) into the destination rectangle (logical units) with the
// raster operation. Answers the picture's rows, 0 when nothing was drawn.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// Draws unscaled: `width` × `height` device pixels. The whole picture must be
// given (startScan 0, every row); bands are refused.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
