/*
 * Builds small bitmaps and icon files byte by byte in memory, then checks what the DIB and icon
 * readers make of them. A packed picture goes through DibCheckPacked and DibToImage, and the
 * resulting pixels are compared as text, so a failure prints the whole picture. The refusal tests
 * start from a valid file and damage a fresh copy for each case, so one case cannot affect the
 * next. The remaining tests go through bitmap handles and check the header, bits and monochrome
 * state that GetDIBits and CreateDIBitmap produce.
 */
#include "platform/draw/DibBits.h"
#include "platform/draw/IconFile.h"

#include "support/TestSupport.h"
#include "BitmapBytes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace bitmap_bytes;

// A packed picture: information header, `table` (BGR0 entries), `bits`.
Bytes Packed(LONG width, LONG height, WORD bitCount, DWORD compression, const Bytes& table, const Bytes& bits)
{
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bitCount;
    h.biCompression = compression;
    // Uncompressed pictures may leave the size 0, because it follows from width, height and depth.
    // Run lengths have no such formula, so their byte count must be given.
    h.biSizeImage = compression == BI_RGB ? 0 : DWORD(bits.size());
    h.biClrUsed = DWORD(table.size() / 4);
    Bytes out(40);
    std::memcpy(out.data(), &h, 40);
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// The same as a file image: "BM", size, bits offset.
Bytes FileImage(const Bytes& packed)
{
    Bytes out(14);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, DWORD(14 + packed.size()));
    BITMAPINFOHEADER h;
    std::memcpy(&h, packed.data(), 40);
    // The bits start after both headers and the colour table: with four colours that is 14 + 40 +
    // 16 = 70. The count comes from biClrUsed, so it must match the table that was really
    // appended.
    Put32(out, 10, 14 + 40 + h.biClrUsed * 4);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Returns a null image when the check refuses the header. Rows turns that into an empty string,
// which matches no expected picture, so a refusal fails the test. tableBytes counts the header and
// colour table together, which is why adding it to the start of the data reaches the bits.
QImage Decode(const Bytes& packed)
{
    DIBFORMAT f;
    QImage image;
    if (!DibCheckPacked(packed.data(), packed.size(), &f))
        return image;
    DibToImage(reinterpret_cast<const BITMAPINFO*>(packed.data()), packed.data() + f.tableBytes,
               packed.size() - f.tableBytes, &image);
    return image;
}

// Pixels as "RRGGBB" per pixel, rows top first, separated by "/".
std::string Rows(const QImage& image)
{
    std::string out;
    // Six hex digits and the terminating zero need 7 bytes. The 0xFFFFFF mask below drops the
    // alpha byte, which would otherwise make eight digits.
    char buffer[8];
    for (int y = 0; y < image.height(); ++y) {
        if (y)
            out += "/";
        for (int x = 0; x < image.width(); ++x) {
            std::snprintf(buffer, sizeof buffer, "%06X", image.pixel(x, y) & 0xFFFFFF);
            out += (x ? " " : "") + std::string(buffer);
        }
    }
    return out;
}

const Bytes kFourColours = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}; // black, red, green, blue

} // namespace

// The 2 × 2 picture red, green / blue, white in each depth and row order.
TEST(DibBits, DecodesEveryDepthAndRowOrder)
{
    // Bits are listed bottom row first unless the height is negative, and each row is padded to 4
    // bytes. In the 1-bit case 0x40 is the bottom row, black then white, and 0x80 the top row,
    // white then black. kFourColours has no white, so the 4-bit and 8-bit cases end in black. The
    // fourth byte of the 32-bit pixels is 9 to show that it does not reach the colour.
    const Bytes wb = {0, 0, 0, 0, 255, 255, 255, 0};
    struct Case {
        const char* name;
        Bytes packed;
        const char* expected;
    } cases[] = {
        {"1-bit", Packed(2, 2, 1, BI_RGB, wb, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), "FFFFFF 000000/000000 FFFFFF"},
        {"4-bit", Packed(2, 2, 4, BI_RGB, kFourColours, {0x30, 0, 0, 0, 0x12, 0, 0, 0}), "FF0000 00FF00/0000FF 000000"},
        {"8-bit", Packed(2, 2, 8, BI_RGB, kFourColours, {3, 0, 0, 0, 1, 2, 0, 0}), "FF0000 00FF00/0000FF 000000"},
        {"24-bit", Packed(2, 2, 24, BI_RGB, {}, {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}),
         "FF0000 00FF00/0000FF FFFFFF"},
        {"32-bit top-down", Packed(2, -2, 32, BI_RGB, {}, {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 255, 255, 255, 9}),
         "FF0000 00FF00/0000FF FFFFFF"},
        // An index beyond the table is black, not a read past it.
        {"index past table", Packed(1, 1, 8, BI_RGB, {1, 2, 3, 0}, {200, 0, 0, 0}), "000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(Decode(c.packed)), c.expected) << c.name;
}

// Pixels that no run reaches stay index 0, black. In "overlong run" the first run fills the 3
// pixels of the bottom row and the other 252 are dropped rather than wrapped into the row above.
// In "cut literal" 200 pixels are announced but two bytes follow, so two blue pixels are drawn and
// decoding stops.
TEST(DibBits, RunLengthsStayInsideThePicture)
{
    struct Case {
        const char* name;
        WORD bitCount;
        Bytes runs;
        const char* expected;
    } cases[] = {
        // 3 × 2: row 0 (bottom) by a run and end of row, row 1 by literal pixels.
        {"rle8", 8, {3, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 1}, "00FF00 0000FF 00FF00/FF0000 FF0000 FF0000"},
        // A delta skips to the second pixel of the top row.
        {"rle8 delta", 8, {0, 2, 1, 1, 1, 3, 0, 1}, "000000 0000FF 000000/000000 000000 000000"},
        {"rle4", 4, {3, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1}, "0000FF FF0000 00FF00/FF0000 00FF00 FF0000"},
        // Runs longer than a row, deltas past the top and a cut literal end quietly.
        {"overlong run", 8, {255, 1, 255, 2}, "000000 000000 000000/FF0000 FF0000 FF0000"},
        {"delta past top", 8, {0, 2, 0, 200, 5, 3}, "000000 000000 000000/000000 000000 000000"},
        {"cut literal", 8, {0, 200, 3, 3}, "000000 000000 000000/0000FF 0000FF 000000"},
        {"lone byte", 4, {7}, "000000 000000 000000/000000 000000 000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(Decode(Packed(3, 2, c.bitCount, c.bitCount == 8 ? BI_RLE8 : BI_RLE4, kFourColours, c.runs))),
                  c.expected)
            << c.name;
}

// The good file is 78 bytes: 14 + 40 + 16 for the table + 8 for two rows of 4. Offsets in the
// cases are 14 more than in the information header, so 18 is the width, 22 the height, 28 the bit
// count, 30 the compression, 34 the image size and 46 the colour count. "run lengths past end"
// therefore claims 9 bytes where 8 remain.
TEST(DibBits, FileImageChecksEveryOffsetAndSize)
{
    const Bytes good = FileImage(Packed(2, 2, 8, BI_RGB, kFourColours, Bytes(8, 1)));
    DIBFORMAT f;
    ASSERT_TRUE(DibCheckFileImage(good.data(), good.size(), &f));
    EXPECT_EQ(f.stride, 4u);
    EXPECT_EQ(f.colours, 4u);

    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
    } cases[] = {
        {"type", [](Bytes& b) { b[1] = 'X'; }},
        {"bits cut short", [](Bytes& b) { b.pop_back(); }},
        {"bits offset past end", [](Bytes& b) { Put32(b, 10, DWORD(b.size() + 1)); }},
        {"bits offset inside table", [](Bytes& b) { Put32(b, 10, 60); }},
        {"header size", [](Bytes& b) { Put32(b, 14, 12); }},
        {"header past end", [](Bytes& b) { Put32(b, 14, 124); b.resize(100); }},
        {"width 0", [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { Put32(b, 18, DWORD(-2)); }},
        {"height 0", [](Bytes& b) { Put32(b, 22, 0); }},
        {"height INT_MIN", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
        {"too many pixels", [](Bytes& b) { Put32(b, 18, 60000); Put32(b, 22, 60000); }},
        {"bit count 16", [](Bytes& b) { Put16(b, 28, 16); }},
        {"run lengths of another depth", [](Bytes& b) { Put32(b, 30, BI_RLE4); }},
        {"bit fields", [](Bytes& b) { Put32(b, 30, BI_BITFIELDS); }},
        {"more colours than the depth has", [](Bytes& b) { Put32(b, 46, 257); }},
        {"colour table past end", [](Bytes& b) { Put32(b, 46, 200); }},
        {"run lengths without size", [](Bytes& b) { Put32(b, 30, BI_RLE8); Put32(b, 34, 0); }},
        {"run lengths past end", [](Bytes& b) { Put32(b, 30, BI_RLE8); Put32(b, 34, 9); }},
        {"top-down run lengths", [](Bytes& b) { Put32(b, 30, BI_RLE8); Put32(b, 34, 8); Put32(b, 22, DWORD(-2)); }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.corrupt(bad);
        EXPECT_FALSE(DibCheckFileImage(bad.data(), bad.size())) << c.name;
    }
}

TEST(DibBits, GetDIBitsAnswersFormatThenBits)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(image));

    // BITMAPINFO itself has room for one colour. The 8-bit request below needs 256 entries after
    // the header, so the buffer is sized for the largest table.
    std::vector<BYTE> info(40 + 256 * 4, 0);
    auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
    // With biBitCount still 0 and no bits pointer, the call fills in the bitmap's own format: 32
    // bits, 2 × 2 × 4 = 16 bytes.
    header->bmiHeader.biSize = 40;
    ASSERT_NE(GetDIBits(nullptr, bitmap, 0, 2, nullptr, header, DIB_RGB_COLORS), 0);
    EXPECT_EQ(header->bmiHeader.biBitCount, 32);
    EXPECT_EQ(header->bmiHeader.biSizeImage, 16u);

    header->bmiHeader.biBitCount = 24;
    ASSERT_NE(GetDIBits(nullptr, bitmap, 0, 2, nullptr, header, DIB_RGB_COLORS), 0);
    EXPECT_EQ(header->bmiHeader.biSizeImage, 16u); // rows of 6 bytes padded to 8
    // The 0xEE filling shows whether the two padding bytes at the end of each row are really
    // written as 0.
    Bytes bits(16, 0xEE);
    ASSERT_EQ(GetDIBits(nullptr, bitmap, 0, 2, bits.data(), header, DIB_RGB_COLORS), 2);
    // Bottom row first, blue green red.
    EXPECT_EQ(vtest::Hex(bits), "FF 00 00 FF FF FF 00 00 00 00 FF 00 FF 00 00 00");

    // Run lengths are never written: the size is 0, so callers fall back.
    header->bmiHeader.biBitCount = 8;
    // This concerns 8-bit run lengths. For 4 bits with BI_RLE4, GetDIBits does answer an encoded
    // size and bits, as DibRunLengths4Test checks.
    header->bmiHeader.biCompression = BI_RLE8;
    ASSERT_NE(GetDIBits(nullptr, bitmap, 0, 2, nullptr, header, DIB_RGB_COLORS), 0);
    EXPECT_EQ(header->bmiHeader.biSizeImage, 0u);

    // 8 bits with the default table decode back to the same colours.
    header->bmiHeader.biCompression = BI_RGB;
    // Two rows of 2 indexes, each padded to 4 bytes. Decoding them uses the colour table that
    // GetDIBits left in `info`, so the table and the indexes are checked together.
    Bytes indexes(8, 0);
    ASSERT_EQ(GetDIBits(nullptr, bitmap, 0, 2, indexes.data(), header, DIB_RGB_COLORS), 2);
    QImage back;
    ASSERT_TRUE(DibToImage(header, indexes.data(), indexes.size(), &back));
    EXPECT_EQ(Rows(back), "FF0000 00FF00/0000FF FFFFFF");
}

// The same 24-bit pixels, white and dark red, are created twice. The memory DC holds a monochrome
// bitmap, so dark red becomes black there; with no DC the colour C80000 survives. The bits start
// at byte 40 because a 24-bit picture has no table here.
TEST(DibBits, CreateDIBitmapFollowsTheMemoryDCKind)
{
    const Bytes packed = Packed(2, 1, 24, BI_RGB, {}, {255, 255, 255, 0, 0, 200, 0, 0});
    const auto* info = reinterpret_cast<const BITMAPINFO*>(packed.data());
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr)); // on a monochrome bitmap
    std::unique_ptr<CBitmap> mono(
        CBitmap::FromHandle(CreateDIBitmap(memory, &info->bmiHeader, CBM_INIT, packed.data() + 40, info, DIB_RGB_COLORS)));
    ASSERT_TRUE(mono);
    EXPECT_TRUE(mono->IsMonochrome());
    EXPECT_EQ(Rows(*mono->Image()), "FFFFFF 000000");

    std::unique_ptr<CBitmap> colour(
        CBitmap::FromHandle(CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, packed.data() + 40, info, DIB_RGB_COLORS)));
    ASSERT_TRUE(colour);
    EXPECT_FALSE(colour->IsMonochrome());
    EXPECT_EQ(Rows(*colour->Image()), "FFFFFF C80000");
}

namespace {

// An icon file of square entries: `sides` (24 bits, AND mask) of which the
// one of side 32 draws `colour(x, y)` and is transparent where `hole(x, y)`.
Bytes IconFile(const std::vector<int>& sides, std::function<QRgb(int, int)> colour,
               std::function<bool(int, int)> hole)
{
    std::vector<Bytes> entries;
    for (int side : sides) {
        Bytes bits;
        // Colour rows are padded to 4 bytes and mask rows to 32 bits. Side 16 gives 48 and 4
        // bytes, side 48 gives 144 and 8.
        const int stride = (side * 3 + 3) / 4 * 4;
        const int maskStride = (side + 31) / 32 * 4;
        Bytes xorBits(size_t(stride) * side, 0), andBits(size_t(maskStride) * side, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Rows are stored bottom first, so y = 0 goes to the last row of both the colours
                // and the mask.
                const int row = side - 1 - y;
                const QRgb c = side == 32 ? colour(x, y) : qRgb(1, 2, 3);
                BYTE* p = &xorBits[size_t(row) * stride + x * 3];
                p[0] = BYTE(qBlue(c));
                p[1] = BYTE(qGreen(c));
                p[2] = BYTE(qRed(c));
                // A set mask bit means transparent, with the leftmost pixel in the highest bit: x
                // = 10 sets 0x20 in byte 1.
                if (side == 32 && hole(x, y))
                    andBits[size_t(row) * maskStride + x / 8] |= BYTE(0x80 >> (x % 8));
            }
        // An icon's header gives twice the real height, because the colour rows and the mask rows
        // are counted together.
        Bytes entry = Packed(side, side * 2, 24, BI_RGB, {}, xorBits);
        entry.insert(entry.end(), andBits.begin(), andBits.end());
        entries.push_back(entry);
    }
    Bytes out(6 + 16 * sides.size(), 0);
    Put16(out, 2, 1);
    Put16(out, 4, WORD(sides.size()));
    for (size_t i = 0; i < sides.size(); ++i) {
        // This pointer is valid until the insert at the end of the loop, which may move the
        // buffer, so it is taken anew for each entry.
        BYTE* e = &out[6 + 16 * i];
        e[0] = e[1] = BYTE(sides[i]);
        Put16(out, 6 + 16 * i + 4, 1);
        Put16(out, 6 + 16 * i + 6, 24);
        Put32(out, 6 + 16 * i + 8, DWORD(entries[i].size()));
        // The current size is the offset at which this entry's data will land, so it must be
        // stored before the data is appended. With three entries the first offset is 6 + 48 = 54.
        Put32(out, 6 + 16 * i + 12, DWORD(out.size()));
        out.insert(out.end(), entries[i].begin(), entries[i].end());
    }
    return out;
}

} // namespace

// The 16 and 48 entries are filled with another colour, so taking the wrong one shows in the
// pixels as well as in the size. qRgb carries alpha 255, so the comparisons at (1, 0) and (31, 31)
// also prove those pixels opaque.
TEST(IconFile, TakesTheEntryOfTheSizeAskedAndItsMask)
{
    const Bytes file = IconFile({16, 32, 48}, [](int x, int) { return x < 16 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); },
                                [](int x, int y) { return x == 0 && y == 0; });
    HICON icon = CreateIconFromIconFile(file.data(), file.size(), 32, 32);
    ASSERT_TRUE(icon);
    const QImage* image = IconImage(icon);
    ASSERT_EQ(image->size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image->pixel(0, 0)), 0);
    EXPECT_EQ(image->pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image->pixel(31, 31), qRgb(0, 0, 255));

    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // GetIconInfo hands out bitmaps that the caller must release, separately from the icon. The
    // mask is white where the icon is transparent and black where it is drawn.
    std::unique_ptr<CBitmap> mask(CBitmap::FromHandle(info.hbmMask)), colours(CBitmap::FromHandle(info.hbmColor));
    EXPECT_TRUE(mask->IsMonochrome());
    EXPECT_EQ(mask->Image()->pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(mask->Image()->pixel(1, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(colours->Image()->pixel(1, 0) & 0xFFFFFF, 0xFF0000u);
    DestroyIcon(icon);
}

// With one entry, the directory record starts at byte 6 and its picture at 22, so writing 7 there
// spoils the header size. The entry really has 40 + 3072 + 128 = 3240 bytes, and the last case
// claims 100.
TEST(IconFile, RefusesCorruptDirectories)
{
    const Bytes good = IconFile({32}, [](int, int) { return qRgb(9, 9, 9); }, [](int, int) { return false; });
    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
    } cases[] = {
        {"not an icon", [](Bytes& b) { Put16(b, 2, 2); }},
        {"no entries", [](Bytes& b) { Put16(b, 4, 0); }},
        {"more entries than bytes", [](Bytes& b) { Put16(b, 4, 5000); }},
        {"entry past end", [](Bytes& b) { Put32(b, 6 + 12, DWORD(b.size())); }},
        {"entry longer than file", [](Bytes& b) { Put32(b, 6 + 8, 0xFFFFFFF0u); }},
        {"odd header in entry", [](Bytes& b) { Put32(b, 22, 7); }},
        {"colours cut short", [](Bytes& b) { Put32(b, 6 + 8, 100); }},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        c.corrupt(bad);
        EXPECT_EQ(CreateIconFromIconFile(bad.data(), bad.size(), 32, 32), nullptr) << c.name;
    }
}
