/*
 * Checks CDib from outside: pictures are built from lists of 32-bit pixels, turned into bytes
 * through a memory file, and compared as whole blocks or pixel by pixel after drawing. Helpers
 * ahead of the first test make the pictures, pass them through an archive and give a small grey
 * surface to draw on; a second group further down supplies a load hook and icon files. The
 * load-hook test relies on two globals: a counter cleared before each load it counts, and an
 * answer that the hook gives once and then drops.
 */
#include "platform/draw/Dib.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "BitmapBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace bitmap_bytes;

// A picture given as 0x00RRGGBB pixels, row by row from the top.
struct Pixels {
    int width, height;
    std::vector<DWORD> rgb;
    // At 32 bits a row has no padding whatever its width, so the vector serves as the bitmap's
    // bits unchanged; it must hold width × height entries. On a little-endian machine 0x00RRGGBB
    // lies in memory as blue, green, red, 0, the byte order of such a bitmap.
    BOOL MakeBitmap(CBitmap& bitmap) const { return bitmap.CreateBitmap(width, height, 1, 32, rgb.data()); }
};

Pixels Filled(int width, int height, DWORD rgb)
{
    return {width, height, std::vector<DWORD>(static_cast<size_t>(width * height), rgb)};
}

// Red, green / blue, white.
Pixels FourPixels() { return {2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}}; }

// A failed ASSERT in a void helper leaves this helper alone, not the test that called it. The test
// then goes on with whatever `dib` holds, so the first failure reported is the one to look at.
void MakePicture(CDib& dib, const Pixels& image, int bitsPerPixel = 24)
{
    CBitmap bitmap;
    ASSERT_TRUE(image.MakeBitmap(bitmap));
    ASSERT_TRUE(dib.CreateFromBitmap(nullptr, &bitmap, bitsPerPixel, FALSE));
}

// Gives the block as a file would hold it, 14-byte file header included, so comparing two of them
// compares headers, colour table and bits at once. FourPixels at 24 bits gives 14 + 40 + 2 rows of
// 8 = 70 bytes.
Bytes Block(const CDib& dib)
{
    CMemFile file;
    dib.WriteToFile(&file);
    return file.Data();
}

// A memory DC drawing on a grey 8 × 8 picture.
struct Surface {
    // Declared before `dc` so that it is destroyed after it: the DC goes first, while the bitmap
    // selected into it still exists.
    CBitmap bitmap;
    CDC dc;
    Surface()
    {
        bitmap.CreateBitmap(8, 8, 1, 32, nullptr);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        // The bitmap was made without bits, so its contents are undefined until this fill.
        dc.FillSolidRect(0, 0, 8, 8, kGrey);
    }
    // Differs from the four colours of FourPixels, so a pixel still grey after drawing is one that
    // the drawing left alone.
    static constexpr COLORREF kGrey = RGB(50, 50, 50);
};

Bytes Store(CDib& dib)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        dib.Serialize(ar);
        ar << DWORD(0xCAFE); // what follows must stay in step
        // The archive buffers what it is given, so it is closed before the file's bytes are taken.
        ar.Close();
    }
    return file.Data();
}

// Loads `bytes` into `dib`; answers the marker read after the record.
DWORD Load(CDib& dib, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    dib.Serialize(ar);
    // If the record took too few or too many bytes, the next read does not give 0xCAFE. That is
    // how the callers notice a lost position.
    DWORD marker = 0;
    ar >> marker;
    return marker;
}

// Reverses the bytes both ways; fails on inputs of 13 bytes.
BOOL Reverse(int, const BYTE* input, DWORD length, BYTE** output, DWORD* outputLength)
{
    // Refuses before touching either output. No real block is this short, since the two headers
    // alone take 54 bytes, so the length can stand for a failing hook.
    if (length == 13)
        return FALSE;
    *output = new BYTE[length];
    // Reversing twice gives the input back, so one function serves for packing and unpacking and
    // the first argument can be ignored. The output is as long as the input, and the new[] buffer
    // is left to the caller.
    std::reverse_copy(input, input + length, *output);
    *outputLength = length;
    return TRUE;
}

} // namespace

TEST(Dib, BlockSizeFollowsTheDepth)
{
    // Ten pixels a row make the padding to 4 bytes visible: 10 bits take 4 bytes, 40 bits take 8,
    // 80 bits take 12, 240 bits take 32 and 320 bits take 40. At 8 bits that gives 14 + 40 + 1024
    // + 10 × 12 = 1198.
    const Pixels image = Filled(10, 10, 0xFF0000);
    struct Case {
        int requested;
        BOOL compress;
        DWORD bitCount, size, bitsOffset;
    } cases[] = {
        {4, FALSE, 4, 198, 118},   // 14 + 40 + 64 + 10 rows of 8 bytes
        {1, FALSE, 1, 102, 62},    // rows of 4 bytes
        {8, TRUE, 8, 1198, 1078},  // run lengths are not produced: stored plain
        {24, FALSE, 24, 374, 54},  // rows of 32 bytes
        {16, FALSE, 32, 454, 54},  // not a depth of its own: the bitmap's
    };
    for (const Case& c : cases) {
        CBitmap bitmap;
        ASSERT_TRUE(image.MakeBitmap(bitmap));
        CDib dib;
        ASSERT_TRUE(dib.CreateFromBitmap(nullptr, &bitmap, c.requested, c.compress)) << c.requested;
        EXPECT_EQ(dib.GetBitCount(), c.bitCount) << c.requested;
        EXPECT_EQ(dib.GetSize(), c.size) << c.requested;
        // Read back for the compression field: even where compression was requested, the header
        // must say BI_RGB, or readers would take plain rows for run lengths.
        BITMAPINFOHEADER header;
        ASSERT_TRUE(dib.GetInfoHeader(header));
        EXPECT_EQ(header.biCompression, BI_RGB);
        EXPECT_EQ(header.biWidth, 10);
        const Bytes block = Block(dib);
        DWORD offset;
        // The offset to the bits is at byte 10 of the file header, which is not a multiple of 4,
        // so it is copied out rather than read through a DWORD pointer.
        std::memcpy(&offset, &block[10], 4);
        EXPECT_EQ(offset, c.bitsOffset) << c.requested;
        // These pictures have neither a compression hook nor run-length bits. Tests further down
        // show each of the two making the answer TRUE.
        EXPECT_FALSE(dib.IsCompressible());
    }
}

TEST(Dib, ArchiveRoundTripWithGoldenBytes)
{
    // One red pixel is the smallest case that still shows padding: 3 bytes of blue, green, red and
    // 1 byte to fill the row. The length is 14 + 40 + 4 = 58, or 3A, in the archive record and in
    // the file header alike.
    const Pixels red = Filled(1, 1, 0xFF0000);
    CDib dib;
    MakePicture(dib, red);
    const Bytes stored = Store(dib);
    EXPECT_EQ(vtest::Hex(stored),
              "42 41 3A 00 00 00 "                                                         // tag, length
              "42 4D 3A 00 00 00 00 00 00 00 36 00 00 00 "                                 // file header
              "28 00 00 00 01 00 00 00 01 00 00 00 01 00 18 00 00 00 00 00 04 00 00 00 "   // information header
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 FF 00 "                                                               // bits
              "FE CA 00 00");
    CDib back;
    EXPECT_EQ(Load(back, stored), 0xCAFEu);
    EXPECT_EQ(Block(back), Block(dib));
    EXPECT_EQ(back.GetBitCount(), 24u);

    // Through the compression hook: tag "BZ" and the hook's bytes.
    dib.SetCompressionHook(Reverse);
    const Bytes compressed = Store(dib);
    // Tag, length and the first four data bytes. The block ends in 00 00 FF 00, so its reversal
    // starts with 00 FF 00 00; the length stays 3A because the hook keeps the size.
    EXPECT_EQ(vtest::Hex(Bytes(compressed.begin(), compressed.begin() + 10)), "42 5A 3A 00 00 00 00 FF 00 00");
    CDib unpacked;
    // The hook is not part of the record: the picture that loads needs its own, set before the
    // load.
    unpacked.SetCompressionHook(Reverse);
    EXPECT_EQ(Load(unpacked, compressed), 0xCAFEu);
    EXPECT_EQ(Block(unpacked), Block(dib));

    // Without a hook a compressed record is stepped over and the picture stays empty.
    CDib plain;
    EXPECT_EQ(Load(plain, compressed), 0xCAFEu);
    EXPECT_EQ(plain.GetSize(), 0u);

    // An empty picture writes its tag and length 0.
    CDib empty;
    EXPECT_EQ(vtest::Hex(Store(empty)), "42 41 00 00 00 00 FE CA 00 00");
}

TEST(Dib, ArchiveRecordsThatAreNotReadLeaveThePicture)
{
    CDib original;
    MakePicture(original, FourPixels());
    const Bytes picture = Block(original);
    // Builds a record as Store would leave it: 2 bytes of tag, 4 of length, the data, then the
    // marker. The tags read backwards as numbers: 0x4142 is stored as 42 41, and 0x5A42 as 42 5A.
    auto record = [](WORD tag, const Bytes& data) {
        Bytes out(6);
        Put16(out, 0, tag);
        Put32(out, 2, DWORD(data.size()));
        out.reserve(6 + data.size() + 4);
        out.insert(out.end(), data.begin(), data.end());
        out.insert(out.end(), {0xFE, 0xCA, 0, 0});
        return out;
    };
    Bytes corrupt = picture;
    // The block is 70 bytes long, so an offset of 4000 lies well outside it, while the record
    // around it remains well formed.
    Put32(corrupt, 10, 4000); // bits offset past the end

    struct Case {
        const char* name;
        Bytes bytes;
        bool hook;
        bool kept; // the picture that was there stays
    } cases[] = {
        {"unknown tag", record(0x1234, Bytes(20, 7)), false, true},
        {"length 0", record(0x4142, {}), false, true},
        {"compressed without hook", record(0x5A42, Bytes(13, 1)), false, true},
        {"hook fails", record(0x5A42, Bytes(13, 1)), true, true},
        {"inconsistent block", record(0x4142, corrupt), false, false},
    };
    for (const Case& c : cases) {
        CDib dib;
        // Starting from a loaded picture tells the two outcomes apart: a record that is passed
        // over leaves 70 bytes, while an inconsistent block leaves 0 and does not bring the old
        // picture back.
        MakePicture(dib, FourPixels());
        if (c.hook)
            dib.SetCompressionHook(Reverse);
        // The marker must arrive whatever became of the record, so a record that is not used still
        // has its data consumed to the last byte.
        EXPECT_EQ(Load(dib, c.bytes), 0xCAFEu) << c.name;
        EXPECT_EQ(dib.GetSize(), c.kept ? picture.size() : 0u) << c.name;
    }

    // A length beyond the rest of the archive is refused, not allocated.
    Bytes tooLong = record(0x4142, Bytes(10, 0));
    // Only the length field is changed: 10 data bytes and the marker follow, while the record
    // claims nearly 2 GB.
    Put32(tooLong, 2, 0x7FFFFFF0);
    CDib dib;
    // EXPECT_THROW matches an exception thrown as an object. One thrown as a pointer, in the MFC
    // manner, would fail here.
    EXPECT_THROW(Load(dib, tooLong), CArchiveException);
}

TEST(Dib, DrawsUnscaledScaledAndTransparent)
{
    CDib dib;
    MakePicture(dib, FourPixels());
    const COLORREF grey = Surface::kGrey;
    {
        Surface s;
        // The picture covers x 3 to 4 and y 4 to 5, so (5, 4) and (3, 6) are the first pixels
        // outside it to the right and below.
        ASSERT_TRUE(dib.DrawAt(&s.dc, 3, 4));
        EXPECT_EQ(s.dc.GetPixel(3, 4), RGB(255, 0, 0));
        EXPECT_EQ(s.dc.GetPixel(4, 4), RGB(0, 255, 0));
        EXPECT_EQ(s.dc.GetPixel(3, 5), RGB(0, 0, 255));
        EXPECT_EQ(s.dc.GetPixel(4, 5), RGB(255, 255, 255));
        EXPECT_EQ(s.dc.GetPixel(5, 4), grey);
        EXPECT_EQ(s.dc.GetPixel(3, 6), grey);
    }
    {
        Surface s;
        // Doubling turns each source pixel into a 2 × 2 square. The pixels read lie in four
        // different squares, and (4, 4) is just outside the target.
        ASSERT_TRUE(dib.StretchDraw(&s.dc, 0, 0, 4, 4));
        EXPECT_EQ(s.dc.GetPixel(1, 1), RGB(255, 0, 0));
        EXPECT_EQ(s.dc.GetPixel(3, 0), RGB(0, 255, 0));
        EXPECT_EQ(s.dc.GetPixel(0, 3), RGB(0, 0, 255));
        EXPECT_EQ(s.dc.GetPixel(3, 3), RGB(255, 255, 255));
        EXPECT_EQ(s.dc.GetPixel(4, 4), grey);
    }
    {
        Surface s;
        ASSERT_TRUE(dib.DrawTransparent(&s.dc, 0, 0, 4, 4, RGB(0, 255, 0)));
        EXPECT_EQ(s.dc.GetPixel(1, 1), RGB(255, 0, 0));
        EXPECT_EQ(s.dc.GetPixel(3, 1), grey); // green left out
        EXPECT_EQ(s.dc.GetPixel(0, 3), RGB(0, 0, 255));
        EXPECT_EQ(s.dc.GetPixel(3, 3), RGB(255, 255, 255));
    }
    Surface s;
    CDib empty;
    EXPECT_FALSE(empty.DrawAt(&s.dc, 0, 0));
    EXPECT_FALSE(empty.StretchDraw(&s.dc, 0, 0, 4, 4));
    EXPECT_FALSE(empty.DrawTransparent(&s.dc, 0, 0, 4, 4, 0));
}

TEST(Dib, SelectIntoDCMakesAMonochromeBitmapOfAOneBitPicture)
{
    Pixels image = Filled(3, 2, 0x000000);
    // Entry 1 is pixel (1, 0), the single white one, so a mix-up of rows, columns or bit order
    // would show.
    image.rgb[1] = 0xFFFFFF;
    CDib dib;
    MakePicture(dib, image, 1);
    // Red and blue replace the picture's own two colours. The bitmap must nevertheless come out
    // black and white, and this table must be back in place afterwards.
    dib.SetMonoColours(RGB(255, 0, 0), RGB(0, 0, 255));

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    // A size the picture does not have, so that the check below proves it was written.
    CSize size(9, 9);
    CBitmap* previous = dib.SelectIntoDC(&memory, size);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(size, CSize(3, 2));
    ASSERT_TRUE(memory.GetSelectedBitmap()->IsMonochrome());
    EXPECT_EQ(memory.GetPixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(memory.GetPixel(0, 0), RGB(0, 0, 0));
    // Puts the DC's former bitmap back before the DC is used for the next picture.
    memory.SelectObject(previous);
    COLORREF c0 = 0, c1 = 0;
    ASSERT_TRUE(dib.GetMonoColours(c0, c1)); // the table is given back
    EXPECT_EQ(c0, RGB(255, 0, 0));
    EXPECT_EQ(c1, RGB(0, 0, 255));

    // A colour picture becomes a colour bitmap; no picture selects nothing.
    CDib colour;
    MakePicture(colour, FourPixels());
    previous = colour.SelectIntoDC(&memory, size);
    EXPECT_FALSE(memory.GetSelectedBitmap()->IsMonochrome());
    EXPECT_EQ(memory.GetPixel(0, 1), RGB(0, 0, 255));
    memory.SelectObject(previous);
    CDib empty;
    EXPECT_EQ(empty.SelectIntoDC(&memory, size), nullptr);
    // The size is cleared as well, so a caller cannot go on with the one from an earlier picture.
    EXPECT_EQ(size, CSize(0, 0));
}

TEST(Dib, PackedCopiesAndTables)
{
    CDib dib;
    MakePicture(dib, FourPixels(), 8);
    BYTE palette[768];
    ASSERT_TRUE(dib.GetPalette256(palette));
    // Three bytes an entry in the order blue, green, red, so entry 1 is at bytes 3 to 5.
    EXPECT_EQ(vtest::Hex(Bytes(palette + 3, palette + 6)), "00 00 80"); // entry 1: dark red

    HGLOBAL packed = dib.CopyToPackedDIB();
    ASSERT_TRUE(packed);
    // A packed picture starts at the information header; the 14 bytes of file header are left off.
    EXPECT_EQ(GlobalSize(packed), dib.GetSize() - 14);
    CDib back;
    ASSERT_TRUE(back.CreateFromPackedDIB(packed));
    EXPECT_EQ(Block(back), Block(dib));
    // A packed picture of an unknown depth is refused.
    static_cast<BYTE*>(GlobalLock(packed))[14] = 16;
    GlobalUnlock(packed);
    EXPECT_FALSE(back.CreateFromPackedDIB(packed));
    // `back` held a picture from the earlier call; a refused one empties it.
    EXPECT_EQ(back.GetSize(), 0u);
    // The block is still the test's to change and free, even after being read twice.
    GlobalFree(packed);

    CDib copy;
    dib.SetCompressionHook(Reverse);
    ASSERT_TRUE(copy.CopyFrom(dib));
    EXPECT_EQ(Block(copy), Block(dib));
    // The hook travels with the picture, and copying an empty picture below clears both and still
    // succeeds.
    EXPECT_EQ(copy.GetCompressionHook(), &Reverse);
    EXPECT_TRUE(copy.IsCompressible());
    CDib empty;
    ASSERT_TRUE(copy.CopyFrom(empty));
    EXPECT_EQ(copy.GetSize(), 0u);
    EXPECT_EQ(copy.GetCompressionHook(), nullptr);

    CDib colour;
    MakePicture(colour, FourPixels());
    EXPECT_FALSE(colour.GetPalette256(palette));
    COLORREF c0, c1;
    EXPECT_FALSE(colour.GetMonoColours(c0, c1));
}

namespace {

int g_hookCalls = 0;
// Handed out once by CountingHook and then null again, so one answer cannot be given to two loads.
HBITMAP g_hookAnswer = nullptr;

HBITMAP CountingHook(CFile*, COLORREF* colour, BOOL)
{
    ++g_hookCalls;
    *colour = RGB(1, 2, 3);
    // Null means the hook has no picture to offer, and LoadFromFile then reads the file itself:
    // "pic.png" holding bitmap bytes still loads.
    HBITMAP answer = g_hookAnswer;
    g_hookAnswer = nullptr;
    return answer;
}

// A 32 × 32 icon file of 24 bits whose pixel i (rows from the top) is
// colours[i], or (10, 20, 30) past the list, transparent where `hole`.
Bytes IconFile(const std::vector<COLORREF>& colours, std::function<bool(int)> hole)
{
    const int side = 32;
    // Directory header, one directory entry and the information header. The image data therefore
    // starts at 6 + 16 = 22, the offset written into the entry.
    Bytes out(6 + 16 + 40, 0);
    Put16(out, 2, 1);
    Put16(out, 4, 1);
    out[6] = out[7] = side;
    Put16(out, 6 + 4, 1);
    Put16(out, 6 + 6, 24);
    // 40 + 3072 bytes of colour + 128 of mask = 3240. A colour row is 96 bytes and a mask row 4,
    // so neither needs padding.
    Put32(out, 6 + 8, 40 + side * side * 3 + side * 4);
    Put32(out, 6 + 12, 22);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = side;
    // An icon's header counts the colour rows and the mask rows together, hence 64 for 32 visible
    // rows.
    h.biHeight = side * 2;
    h.biPlanes = 1;
    h.biBitCount = 24;
    std::memcpy(&out[22], &h, 40);
    Bytes mask(size_t(side) * 4, 0);
    // Rows are stored from the bottom up, while `i` counts from the top, as the callers do.
    for (int row = side - 1; row >= 0; --row)
        for (int x = 0; x < side; ++x) {
            const size_t i = size_t(row) * side + x;
            const COLORREF c = i < colours.size() ? colours[i] : RGB(10, 20, 30);
            out.insert(out.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
            // The mask is bottom-up as well, with the leftmost pixel in the highest bit. Pixel
            // 1023, at (31, 31), sets bit 0x01 of mask byte 3.
            if (hole(int(i)))
                mask[size_t(side - 1 - row) * 4 + x / 8] |= BYTE(0x80 >> (x % 8));
        }
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    vtest::WriteAll(path, std::string(bytes.begin(), bytes.end()));
}

} // namespace

TEST(Dib, IconTransparentColourIsTheFirstAbsentCandidate)
{
    // Not one of the candidates, so finding it afterwards means that the load did not touch the
    // variable.
    const COLORREF unchanged = RGB(7, 7, 7);
    std::vector<COLORREF> allCandidates; // each candidate after black 3 times, magenta once, black twice
    const COLORREF order[] = {RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 0, 0),
                              RGB(255, 0, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),   RGB(0, 128, 0),
                              RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 255, 255),   RGB(0, 0, 128),
                              RGB(0, 0, 255),     RGB(128, 0, 128)};
    for (COLORREF c : order)
        allCandidates.insert(allCandidates.end(), 3, c);
    std::vector<COLORREF> magentaRarest = allCandidates;
    magentaRarest.insert(magentaRarest.end(), {RGB(255, 0, 255), RGB(0, 0, 0), RGB(0, 0, 0)});
    std::vector<COLORREF> blackAbsent = allCandidates;
    blackAbsent.insert(blackAbsent.end(), 3, RGB(255, 0, 255));
    std::vector<COLORREF> tie = allCandidates;
    tie.insert(tie.end(), {RGB(255, 0, 255), RGB(0, 0, 0), RGB(0, 0, 0)});
    // Blue is entry 12 of `order`, so its three pixels are 36 to 38. Two of them become the filler
    // colour, which leaves blue and magenta with one pixel each.
    tie[12 * 3] = tie[12 * 3 + 1] = RGB(10, 20, 30); // blue once as well: the earlier wins

    // Pixel (31, 31), which lies past every colour list and so has the filler colour, not a
    // candidate.
    auto lastPixel = [](int i) { return i == 32 * 32 - 1; };
    struct Case {
        const char* name;
        std::vector<COLORREF> colours;
        std::function<bool(int)> hole;
        COLORREF expected;
    } cases[] = {
        {"white present, grey absent", {RGB(255, 255, 255)}, lastPixel, RGB(128, 128, 128)},
        {"no candidate after black", {RGB(0, 0, 0)}, lastPixel, RGB(255, 255, 255)},
        {"all present: rarest", magentaRarest, lastPixel, RGB(255, 0, 255)},
        {"all present, black absent", blackAbsent, lastPixel, RGB(0, 0, 0)},
        {"all present: tie", tie, lastPixel, RGB(0, 0, 255)},
        {"no transparent pixel", {RGB(255, 255, 255)}, [](int) { return false; }, unchanged},
    };
    vtest::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.File("pic.ico");
        WriteFile(path, IconFile(c.colours, c.hole));
        CFile file(path.c_str(), CFile::modeRead);
        CDib dib;
        // The search starts at white. Black is not taken merely for being absent, as the first
        // case shows; it comes in when the other candidates are all present and the rarest is
        // looked for.
        COLORREF colour = unchanged;
        ASSERT_TRUE(dib.LoadFromFile(&file, colour, FALSE)) << c.name;
        EXPECT_EQ(colour, c.expected) << c.name;
        EXPECT_EQ(dib.GetBitCount(), 24u);
        EXPECT_EQ(dib.GetDimensions(), CSize(32, 32));
        CBitmap big;
        big.CreateBitmap(32, 32, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&big);
        ASSERT_TRUE(dib.DrawAt(&dc, 0, 0));
        const COLORREF first = c.colours[0];
        EXPECT_EQ(dc.GetPixel(0, 0), first) << c.name;
        if (c.expected != unchanged) {
            // The chosen colour is also painted into the picture where the mask has its hole, so
            // drawing with that colour left out makes the hole transparent.
            EXPECT_EQ(dc.GetPixel(31, 31), c.expected) << c.name; // the transparent pixel
        }
    }
}

TEST(Dib, LoadFromFileSendsForeignExtensionsToTheHook)
{
    vtest::TempDir dir;
    CDib source;
    MakePicture(source, FourPixels());
    const Bytes bmp = Block(source);
    const Bytes ico = IconFile({RGB(255, 0, 0)}, [](int) { return false; });
    struct Case {
        const char* name;
        const Bytes* content;
        bool hook;
    } cases[] = {
        {"PIC.ICO", &ico, false}, {"pic.Bmp", &bmp, false}, {"pic.dib", &bmp, false},
        {"pic.png", &bmp, true},  {"pic", &bmp, true},      {"a.b.bmp", &bmp, true},
    };
    for (const Case& c : cases) {
        // The table fixes two rules: upper or lower case makes no difference, and "a.b.bmp" counts
        // as foreign although it ends in .bmp.
        WriteFile(dir.File(c.name), *c.content);
        CFile file(dir.File(c.name).c_str(), CFile::modeRead);
        CDib dib;
        dib.SetLoadHook(CountingHook);
        g_hookCalls = 0;
        COLORREF colour = 0;
        ASSERT_TRUE(dib.LoadFromFile(&file, colour, FALSE)) << c.name;
        EXPECT_EQ(g_hookCalls, c.hook ? 1 : 0) << c.name;
        // The icon becomes 14 + 40 + 3072 = 3126 bytes, without its mask. For the bitmap the block
        // is as long as the file, also when the hook was asked first and had no answer.
        EXPECT_EQ(dib.GetSize(), c.content == &bmp ? bmp.size() : 14 + 40 + 32 * 32 * 3u) << c.name;
    }

    // A bitmap from the hook becomes the picture, in its own depth.
    CBitmap* made = new CBitmap;
    FourPixels().MakeBitmap(*made);
    g_hookAnswer = *made;
    // Five zero bytes are no picture in any format read here, so the load can succeed through the
    // hook's bitmap alone.
    WriteFile(dir.File("pic.png"), Bytes(5, 0));
    CFile file(dir.File("pic.png").c_str(), CFile::modeRead);
    CDib dib;
    dib.SetLoadHook(CountingHook);
    COLORREF colour = 0;
    ASSERT_TRUE(dib.LoadFromFile(&file, colour, TRUE));
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(dib.GetBitCount(), 32u);
    EXPECT_EQ(dib.GetDimensions(), CSize(2, 2));
}

TEST(Dib, CorruptFilesAreRefused)
{
    CDib source;
    MakePicture(source, FourPixels(), 8);
    const Bytes good = Block(source);
    // Offsets in the block: 10 bits offset, 18 width, 30 compression, 34 image size, 46 colour
    // count. Several values are picked to wrap in 32 bits: 0x40000000 colours of 4 bytes come to
    // 0, and 0xFFFFFFFF plus the bits offset 1078 comes to 1077, inside the 1086-byte block.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
    } cases[] = {
        {"not BM", [](Bytes& b) { b[0] = 'X'; }},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"bits offset past end", [](Bytes& b) { Put32(b, 10, 0xFFFFFF00u); }},
        {"colour count", [](Bytes& b) { Put32(b, 46, 0x40000000u); }},
        {"huge width", [](Bytes& b) { Put32(b, 18, 0x7FFFFFFFu); }},
        {"run lengths past end", [](Bytes& b) { Put32(b, 30, BI_RLE8); Put32(b, 34, 0xFFFFFFFFu); }},
        {"only a file header", [](Bytes& b) { b.resize(14); }},
    };
    vtest::TempDir dir;
    for (const Case& c : cases) {
        // A fresh copy each time, so that one case's damage does not reach the next.
        Bytes bad = good;
        c.corrupt(bad);
        WriteFile(dir.File("bad.bmp"), bad);
        CFile file(dir.File("bad.bmp").c_str(), CFile::modeRead);
        CDib dib;
        COLORREF colour = 0;
        EXPECT_FALSE(dib.LoadFromFile(&file, colour, FALSE)) << c.name;
        EXPECT_EQ(dib.GetSize(), 0u) << c.name;
        Surface s;
        EXPECT_FALSE(dib.DrawAt(&s.dc, 0, 0)) << c.name;
    }

    // A run-length file is read, drawn and counts as compressible.
    Bytes rle(14 + 40 + 8 + 6, 0);
    rle[0] = 'B';
    rle[1] = 'M';
    // 14 + 40 + two colours of 4 bytes = 62.
    Put32(rle, 10, 62);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 3;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RLE8;
    h.biSizeImage = 6;
    h.biClrUsed = 2;
    std::memcpy(&rle[14], &h, 40);
    // Two colours, red and white, as blue, green, red, 0. Then the runs: 2 pixels of colour 1, 1
    // pixel of colour 0, and 0 1 for the end of the bitmap, which makes white, white, red.
    const BYTE tail[] = {0, 0, 255, 0, 255, 255, 255, 0, 2, 1, 1, 0, 0, 1};
    std::memcpy(&rle[54], tail, sizeof tail);
    WriteFile(dir.File("rle.bmp"), rle);
    CFile file(dir.File("rle.bmp").c_str(), CFile::modeRead);
    CDib dib;
    COLORREF colour = 0;
    ASSERT_TRUE(dib.LoadFromFile(&file, colour, FALSE));
    EXPECT_TRUE(dib.IsCompressible());
    Surface s;
    ASSERT_TRUE(dib.DrawAt(&s.dc, 0, 0));
    EXPECT_EQ(s.dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(s.dc.GetPixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(s.dc.GetPixel(2, 0), RGB(255, 0, 0));
}
