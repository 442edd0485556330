// 4-bit run-length pictures: the encoder's bytes, its round trip through the
// reader, and GetDIBits answering the encoded size, then the bits.

#include "platform/draw/DibBits.h"
#include "platform/draw/GdiObjects.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The 16 default colours, in table order.
const QRgb kColours[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// A packed 4-bit picture of the default colours holding `bits`.
Bytes Packed(LONG width, LONG height, const Bytes& bits)
{
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 4;
    h.biCompression = BI_RLE4;
    h.biSizeImage = DWORD(bits.size());
    Bytes out(40);
    std::memcpy(out.data(), &h, 40);
    for (QRgb c : kColours) {
        out.push_back(BYTE(qBlue(c)));
        out.push_back(BYTE(qGreen(c)));
        out.push_back(BYTE(qRed(c)));
        out.push_back(0);
    }
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// The indexes the picture decodes to, bottom row first.
Bytes DecodedIndexes(LONG width, LONG height, const Bytes& bits)
{
    const Bytes packed = Packed(width, height, bits);
    QImage image;
    if (!DibToImage(reinterpret_cast<const BITMAPINFO*>(packed.data()), packed.data() + 104, bits.size(), &image))
        return {};
    Bytes out;
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            const QRgb c = image.pixel(int(x), int(height - 1 - y)) | 0xFF000000u;
            BYTE index = 0xFF;
            for (BYTE i = 0; i < 16; ++i)
                if ((kColours[i] | 0xFF000000u) == c)
                    index = i;
            out.push_back(index);
        }
    return out;
}

} // namespace

TEST(DibRunLengths4, EncodesRunsLiteralsAndLineEnds)
{
    struct Case {
        const char* name;
        LONG width;
        Bytes row;
        const char* bytes;
    } cases[] = {
        {"one colour", 5, {3, 3, 3, 3, 3}, "05 33 00 01"},
        {"a literal run, padded to 16 bits", 3, {1, 2, 3}, "00 03 12 30 00 01"},
        {"an even literal run", 4, {1, 2, 3, 4}, "00 04 12 34 00 01"},
        {"one pixel", 1, {7}, "01 70 00 01"},
        {"two different pixels", 2, {7, 8}, "02 78 00 01"},
        {"a run after two odd pixels", 5, {1, 2, 5, 5, 5}, "02 12 03 55 00 01"},
    };
    for (const Case& c : cases) {
        const Bytes encoded = DibEncodeRunLengths4(c.row.data(), c.width, 1);
        EXPECT_EQ(vtest::Hex(encoded), c.bytes) << c.name;
        EXPECT_EQ(DecodedIndexes(c.width, 1, encoded), c.row) << c.name;
    }
    // Rows end with an end of line; only the last ends the picture.
    const Bytes two = {1, 1, 1, 2, 2, 2};
    EXPECT_EQ(vtest::Hex(DibEncodeRunLengths4(two.data(), 3, 2)), "03 11 00 00 03 22 00 01");
    EXPECT_TRUE(DibEncodeRunLengths4(two.data(), 0, 2).empty());
    EXPECT_TRUE(DibEncodeRunLengths4(nullptr, 3, 2).empty());
}

TEST(DibRunLengths4, LongRowsRoundTrip)
{
    // Rows longer than one run (255 pixels) and mixed content.
    for (LONG width : {254L, 255L, 256L, 300L, 511L, 600L}) {
        const LONG height = 3;
        Bytes pixels(size_t(width * height));
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x) {
                BYTE& p = pixels[size_t(y * width + x)];
                if (y == 0)
                    p = 9; // one colour
                else if (y == 1)
                    p = BYTE((x * 7 + x / 3) % 16); // no runs
                else
                    p = BYTE((x / 40) % 16); // runs of 40
            }
        const Bytes encoded = DibEncodeRunLengths4(pixels.data(), width, height);
        EXPECT_EQ(DecodedIndexes(width, height, encoded), pixels) << width;
    }
}

TEST(DibRunLengths4, GetDIBitsAnswersTheEncodedSizeThenTheBits)
{
    QImage image(6, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(image));

    Bytes info(104, 0);
    auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
    header->bmiHeader.biSize = 40;
    header->bmiHeader.biBitCount = 4;
    header->bmiHeader.biCompression = BI_RLE4;
    header->bmiHeader.biHeight = 2;
    ASSERT_NE(GetDIBits(nullptr, bitmap, 0, 2, nullptr, header, DIB_RGB_COLORS), 0);
    // Bottom row: white run of 6; top row: red, blue, then four white.
    EXPECT_EQ(header->bmiHeader.biSizeImage, 10u);
    Bytes bits(header->bmiHeader.biSizeImage, 0xEE);
    ASSERT_EQ(GetDIBits(nullptr, bitmap, 0, 2, bits.data(), header, DIB_RGB_COLORS), 2);
    EXPECT_EQ(vtest::Hex(bits), "06 FF 00 00 02 9C 04 FF 00 01");

    // A block smaller than the picture's bits is never written past.
    header->bmiHeader.biSizeImage = 9;
    Bytes small(9, 0xEE);
    EXPECT_EQ(GetDIBits(nullptr, bitmap, 0, 2, small.data(), header, DIB_RGB_COLORS), 0);
    EXPECT_EQ(small, Bytes(9, 0xEE));
    // Run lengths are made for the whole picture only.
    header->bmiHeader.biSizeImage = 10;
    EXPECT_EQ(GetDIBits(nullptr, bitmap, 1, 1, bits.data(), header, DIB_RGB_COLORS), 0);
}
