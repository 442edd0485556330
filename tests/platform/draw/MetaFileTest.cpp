// Metafiles: the bytes the recorder writes, the placeable header, pictures
// that play back as they were drawn, and corrupt metafiles that must neither
// crash nor disturb the DC they play on.

#include "platform/draw/MetaFile.h"

#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BitsOf(HMETAFILE metafile)
{
    // The first call, with a null buffer, asks for the size. The parentheses matter: they make a
    // vector of that many bytes, where braces could make one holding a single value.
    Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    EXPECT_EQ(GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data()), bits.size());
    return bits;
}

Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    // A pair of digits advances `i` by two, once here and once below, and a blank by one. Digits
    // must therefore stand in unbroken pairs; stoi throws on text that is not a number.
    for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
        if (hex[i] == ' ' || hex[i] == '\n')
            continue;
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        ++i;
    }
    return bytes;
}

// A white colour bitmap with a memory DC drawing into it.
struct Canvas {
    // Declared before `dc` so that it outlives the DC it is selected into.
    CBitmap bitmap;
    CDC dc;
    Canvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        // The bitmap is created without bits, so it is made white here before anything is
        // compared.
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    // Refers to the bitmap's own image, so it is valid no longer than the canvas.
    const QImage& Image() const { return *bitmap.Image(); }
};

// Pixels whose colours differ by more than a few levels.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    // Walks the size of `a`; `b` must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel counts once however many channels differ. A difference of 8 levels still
            // passes, which leaves room for slight rounding in blended edges.
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 || std::abs(qBlue(p) - qBlue(q)) > 8)
                ++count;
        }
    return count;
}

// Most of what the drawing code does: mapping, saved states, every kind of
// object, the shapes, text, bit blocks and clipping.
void DrawScene(CDC& dc)
{
    // The mode comes first, because MM_TEXT takes no notice of extents. 400 × 300 units on 200 ×
    // 150 pixels is half a pixel to a unit, and the window origin puts logical (0, 0) at pixel (5,
    // 5).
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(-10, -10);
    dc.SetWindowExt(400, 300);
    dc.SetViewportExt(200, 150);

    CPen red(PS_SOLID, 4, RGB(200, 0, 0));
    CPen dashed(PS_DASH, 0, RGB(0, 0, 160));
    CBrush yellow(RGB(250, 220, 0));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 120, 0));
    LOGFONT lf;
    lf.lfHeight = -28;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);

    // The former objects are kept and selected again at the end: the ones made here are destroyed
    // on return, while the caller's DC lives on.
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&yellow);
    dc.Rectangle(0, 0, 120, 80);
    dc.Ellipse(140, 0, 260, 80);
    dc.RoundRect(280, 0, 380, 80, 30, 30);

    // Pen, brush and fill mode changed inside this pair are undone by RestoreDC, so the zigzag and
    // later shapes are drawn with the red pen and yellow brush again.
    const int saved = dc.SaveDC();
    dc.SelectObject(&dashed);
    dc.SelectObject(&hatch);
    const POINT star[] = {{60, 100}, {100, 200}, {10, 140}, {110, 140}, {20, 200}};
    // WINDING fills the middle of the star too; the default mode would leave it open.
    dc.SetPolyFillMode(WINDING);
    dc.Polygon(star, 5);
    dc.RestoreDC(saved);

    const POINT zigzag[] = {{130, 110}, {160, 180}, {190, 110}, {220, 180}};
    dc.Polyline(zigzag, 4);
    dc.Pie(240, 100, 340, 200, 340, 150, 290, 100);
    dc.Chord(240, 200, 340, 280, 240, 240, 340, 240);
    dc.Arc(130, 200, 230, 280, 230, 240, 130, 240);
    dc.MoveTo(0, 290);
    dc.LineTo(380, 220);

    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 200));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 220, CString("Modèle"));

    CBitmap picture;
    QImage image(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 40, 255 - x * 30));
    picture.CreateFromImage(image);
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* oldBitmap = source.SelectObject(&picture);
    // Takes 4 × 3 pixels from inside the picture, not from its corner, to 64 × 48 units, which are
    // 32 × 24 pixels here.
    dc.StretchBlt(300, 210, 64, 48, &source, 2, 1, 4, 3, SRCCOPY);
    source.SelectObject(oldBitmap);

    // From here on nothing right of x = 200 is drawn: the black bar from 150 to 250 is cut in
    // half, and the pixels from 370 on must not appear at all.
    dc.IntersectClipRect(0, 0, 200, 300);
    dc.PatBlt(150, 250, 100, 20, BLACKNESS);
    for (int i = 0; i < 10; ++i)
        dc.SetPixel(370 + i, 10, RGB(255, 0, 255));

    // A monochrome pattern brush: its bits draw in the text and background colours.
    static const WORD checks[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    CBitmap cell;
    // A monochrome row takes a whole WORD, of which the low byte holds the 8 pixels: 0xF0 sets the
    // left four, 0x0F the right four.
    cell.CreateBitmap(8, 8, 1, 1, checks);
    CBrush patterned(&cell);
    // A monochrome brush takes its colours from the DC when it paints, so this yellow and the blue
    // text colour set earlier both have to be recorded.
    dc.SetBkColor(RGB(255, 255, 0));
    dc.SelectObject(&patterned);
    dc.Rectangle(20, 250, 100, 290);

    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

HMETAFILE Record(void (*draw)(CDC&))
{
    // Takes a plain function pointer, so a lambda passed in cannot capture. The metafile returned
    // is the caller's to release with DeleteMetaFile.
    CMetaFileDC recorder;
    EXPECT_TRUE(recorder.Create());
    draw(recorder);
    return recorder.Close();
}

// The header's size in words and the data's length made to agree.
void SetSizeWords(Bytes& bits, std::size_t bytes)
{
    // The size field is at byte 6, four bytes with the lowest first, and counts 2-byte words, so
    // `bytes` has to be even: 164 bytes become 82, written 52 00 00 00. The resize cuts the data
    // or fills it with zeros.
    const auto words = static_cast<DWORD>(bytes / 2);
    bits.resize(bytes);
    for (int i = 0; i < 4; ++i)
        bits[6 + i] = static_cast<unsigned char>(words >> (8 * i));
}

} // namespace

TEST(MetaFile, RecordsAreWrittenInTheStandardLayout)
{
    CMetaFileDC dc;
    ASSERT_TRUE(dc.Create());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_METAFILE);
    // Pens of different width, style and colour, so that their records cannot be mistaken for each
    // other in the expected bytes.
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CPen blue(PS_DASH, 0, RGB(0, 0, 255));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(200, 100);
    // The creation record is written when a pen is first selected, not when the CPen is made: in
    // the bytes below it follows the window extent.
    dc.SelectObject(&red);
    dc.SelectObject(&red); // already selected: nothing new
    dc.MoveTo(10, 20);
    dc.LineTo(-5, 40000);  // clamped to 16 bits
    dc.SelectObject(&blue); // next slot, the first one deleted
    dc.SaveDC();
    // No DeleteObject for blue is expected here, although it is no longer selected: the saved
    // state still refers to it, and RestoreDC must find it in slot 1.
    dc.SelectObject(&red); // the free first slot again
    dc.RestoreDC(-1);       // blue again: the first slot goes
    HMETAFILE metafile = dc.Close();
    ASSERT_NE(metafile, nullptr);

    // Each record is a size in words, a function number and its parameters in reverse order, so
    // SetWindowExt(200, 100) holds 100 (64 00) before 200 (C8 00). The header's "largest" is the 8
    // words of a pen record.
    const Bytes expected = FromHex(
        "01 00 09 00 00 03 52 00 00 00 02 00 08 00 00 00 00 00"  // header: 82 words, 2 objects, largest 8
        "04 00 00 00 03 01 08 00"                                // SetMapMode(MM_ANISOTROPIC)
        "05 00 00 00 0C 02 64 00 C8 00"                          // SetWindowExt(200, 100)
        "08 00 00 00 FA 02 00 00 02 00 00 00 FF 00 00 00"        // CreatePenIndirect: slot 0
        "04 00 00 00 2D 01 00 00"                                // SelectObject(0)
        "05 00 00 00 14 02 14 00 0A 00"                          // MoveTo(10, 20)
        "05 00 00 00 13 02 FF 7F FB FF"                          // LineTo(-5, 32767)
        "08 00 00 00 FA 02 01 00 00 00 00 00 00 00 FF 00"        // CreatePenIndirect: slot 1
        "04 00 00 00 2D 01 01 00"                                // SelectObject(1)
        "04 00 00 00 F0 01 00 00"                                // DeleteObject(0)
        "03 00 00 00 1E 00"                                      // SaveDC
        "08 00 00 00 FA 02 00 00 02 00 00 00 FF 00 00 00"        // CreatePenIndirect: slot 0
        "04 00 00 00 2D 01 00 00"                                // SelectObject(0)
        "04 00 00 00 27 01 FF FF"                                // RestoreDC(-1)
        "04 00 00 00 F0 01 00 00"                                // DeleteObject(0)
        "03 00 00 00 00 00");                                    // end
    EXPECT_EQ(vtest::Hex(BitsOf(metafile)), vtest::Hex(expected));
    EXPECT_TRUE(DeleteMetaFile(metafile));
    // Deleting a second time must be refused, and asking a deleted metafile for its bits must give
    // 0 bytes.
    EXPECT_FALSE(DeleteMetaFile(metafile));
    EXPECT_EQ(GetMetaFileBitsEx(metafile, 0, nullptr), 0u);
}

TEST(MetaFile, TextAndPicturesAreWrittenInTheStandardLayout)
{
    // A font, ExtTextOut with its rectangle and widths, then a 2 x 1 bitmap stretched.
    CMetaFileDC dc;
    ASSERT_TRUE(dc.Create());
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    const RECT box{1, 2, 30, 40};
    // Three different advances, so that a missing or swapped one shows in the bytes.
    const int widths[] = {7, 8, 9};
    // This makes a record of 16 words: 3 for size and function, 4 for y, x, count and options, 4
    // for the rectangle, 2 for "abc" with its padding byte and 3 for the advances.
    dc.ExtTextOut(5, 6, ETO_OPAQUE, &box, "abc", 3, widths);
    CBitmap picture;
    QImage image(2, 1, QImage::Format_RGB32);
    // Six different channel values, so that a wrong channel or pixel order cannot go unnoticed.
    image.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));
    image.setPixel(1, 0, qRgb(0x44, 0x55, 0x66));
    picture.CreateFromImage(image);
    CDC source;
    source.CreateCompatibleDC(nullptr);
    source.SelectObject(&picture);
    // 14 words of record fields, 20 of picture header and 4 of pixels make the 38 words, or 26,
    // that are also the largest record in the header.
    dc.StretchBlt(10, 20, 4, 2, &source, 0, 0, 2, 1, SRCCOPY);
    HMETAFILE metafile = dc.Close();
    ASSERT_NE(metafile, nullptr);
    const Bytes bits = BitsOf(metafile);
    DeleteMetaFile(metafile);

    const Bytes expected = FromHex(
        "01 00 09 00 00 03 62 00 00 00 01 00 26 00 00 00 00 00"  // header: 98 words, 1 object, largest 38
        "1C 00 00 00 FB 02 F3 FF 00 00 00 00 00 00 BC 02"        // CreateFontIndirect: -13, bold,
        "01 00 00 00 00 00 00 00 41 72 69 61 6C 00 00 00"        // italic, "Arial" in 32 bytes
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00"
        "04 00 00 00 2D 01 00 00"                                // SelectObject(0)
        "10 00 00 00 32 0A 06 00 05 00 03 00 02 00"              // ExtTextOut(5, 6, 3 characters, ETO_OPAQUE)
        "01 00 02 00 1E 00 28 00"                                // the rectangle
        "61 62 63 00 07 00 08 00 09 00"                          // "abc" padded, the widths
        "26 00 00 00 43 0F 20 00 CC 00 00 00"                    // StretchDIB, SRCCOPY, RGB colours
        "01 00 02 00 00 00 00 00 02 00 04 00 14 00 0A 00"        // source 2 x 1 at (0, 0) to 4 x 2 at (10, 20)
        "28 00 00 00 02 00 00 00 01 00 00 00 01 00 18 00"        // 40-byte header, 2 x 1, 24 bits
        "00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00"
        "33 22 11 66 55 44 00 00"                                // blue, green, red per pixel, row padded
        "03 00 00 00 00 00");
    EXPECT_EQ(vtest::Hex(bits), vtest::Hex(expected));
}

TEST(MetaFile, PlaceableHeaderLayoutAndChecksum)
{
    // 1440 units at 576 to the inch make a box of 2.5 × 1.25 inches. The checksum is the XOR of
    // the ten words before it: CDD7, 9AC6, 05A0, 02D0 and 0240, the others being 0, give 5221,
    // stored as 21 52.
    const PlaceableMetaHeader header = MakePlaceableHeader(RECT{0, 0, 1440, 720}, 576);
    BYTE bytes[kPlaceableHeaderBytes];
    WritePlaceableHeader(header, bytes);
    EXPECT_EQ(vtest::Hex(Bytes(bytes, bytes + sizeof bytes)),
              "D7 CD C6 9A 00 00 00 00 00 00 A0 05 D0 02 40 02 00 00 00 00 21 52");

    PlaceableMetaHeader read;
    ASSERT_TRUE(ReadPlaceableHeader(bytes, sizeof bytes, &read));
    EXPECT_EQ(read, header);
    EXPECT_TRUE(IsPlaceableChecksumValid(read));
    // One changed bit in one field is enough to make the stored checksum wrong.
    read.right = 1441;
    EXPECT_FALSE(IsPlaceableChecksumValid(read));

    EXPECT_FALSE(ReadPlaceableHeader(bytes, sizeof bytes - 1, &read));
    // Damages the key at the start, by which the header is recognised at all; the length is right
    // this time.
    bytes[0] ^= 1;
    EXPECT_FALSE(ReadPlaceableHeader(bytes, sizeof bytes, &read));

    // The fields have 16 bits, so the edges are held at -32768 and 32767 instead of wrapping. The
    // checksum must be made from the clamped values.
    const PlaceableMetaHeader clamped = MakePlaceableHeader(RECT{-70000, 0, 70000, 5}, 1440);
    EXPECT_EQ(clamped.left, -32768);
    EXPECT_EQ(clamped.right, 32767);
    EXPECT_TRUE(IsPlaceableChecksumValid(clamped));
}

TEST(MetaFile, PlaysBackTheSamePicture)
{
    Canvas direct(200, 160);
    DrawScene(direct.dc);

    HMETAFILE metafile = Record(DrawScene);
    ASSERT_NE(metafile, nullptr);
    Canvas played(200, 160);
    EXPECT_TRUE(PlayMetaFile(played.dc, metafile));
    // Up to 160 of the 32000 pixels, half a percent, may differ from direct drawing.
    EXPECT_LE(DifferentPixels(direct.Image(), played.Image()), 200 * 160 / 200);
    // Something was drawn at all.
    Canvas blank(200, 160);
    // Without this, a recording and a direct drawing that both stayed white would pass. At least a
    // tenth of the canvas must be painted.
    EXPECT_GT(DifferentPixels(blank.Image(), played.Image()), 200 * 160 / 10);

    // Played into another metafile, it records the same picture again.
    CMetaFileDC copy;
    ASSERT_TRUE(copy.Create());
    EXPECT_TRUE(PlayMetaFile(copy, metafile));
    HMETAFILE second = copy.Close();
    ASSERT_NE(second, nullptr);
    Canvas replayed(200, 160);
    EXPECT_TRUE(PlayMetaFile(replayed.dc, second));
    // No tolerance here: both pictures come from played records, so the second recording may not
    // lose anything.
    EXPECT_EQ(DifferentPixels(played.Image(), replayed.Image()), 0);
    DeleteMetaFile(second);
    DeleteMetaFile(metafile);
}

TEST(MetaFile, PlayingStretchesWithTheCallersMappingAndLeavesItsObjects)
{
    // A picture without mapping records: 1440 x 720 units of black.
    HMETAFILE metafile = Record([](CDC& dc) {
        // Stock objects need no clean-up after the recording function returns, unlike a local pen
        // or brush.
        dc.SelectStockObject(BLACK_BRUSH);
        dc.SelectStockObject(BLACK_PEN);
        dc.Rectangle(0, 0, 1440, 720);
    });
    Canvas canvas(320, 170);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectObject(&brush);
    // Saved after the pen and brush are selected and before the mapping changes, so RestoreDC
    // takes back the mapping alone.
    const int saved = canvas.dc.SaveDC();
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    // 1440 × 720 units on 300 × 150 pixels from (10, 10): the rectangle covers pixels 10 to 309
    // across and 10 to 159 down, and the four pixels read below are its two corners and their
    // outer neighbours.
    canvas.dc.SetWindowExt(1440, 720);
    canvas.dc.SetViewportOrg(10, 10);
    canvas.dc.SetViewportExt(300, 150);
    EXPECT_TRUE(PlayMetaFile(canvas.dc, metafile));
    // The records select a brush and a pen of their own, and playing must put the caller's very
    // objects back, not equal ones.
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &pen);
    EXPECT_EQ(canvas.dc.GetCurrentBrush(), &brush);
    canvas.dc.RestoreDC(saved);
    DeleteMetaFile(metafile);

    const QImage& image = canvas.Image();
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(309, 159), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(310, 160), qRgb(255, 255, 255));
}

TEST(MetaFile, PlaysRecordsOfImportedPictures)
{
    // Records other programs write: a polygon with a hole, a moved window
    // origin and a bottom-up 2 x 2 bitmap copied at (0, 0).
    Bytes bits = FromHex(
        "01 00 09 00 00 03 00 00 00 00 02 00 00 00 00 00 00 00"
        "07 00 00 00 FC 02 00 00 FF 00 00 00 00 00"                 // red brush
        "04 00 00 00 2D 01 00 00"
        "08 00 00 00 FA 02 05 00 00 00 00 00 00 00 00 00"           // no pen
        "04 00 00 00 2D 01 01 00"
        "16 00 00 00 38 05 02 00 04 00 04 00"                       // PolyPolygon: 2 squares of 4 points
        "00 00 00 00 14 00 00 00 14 00 14 00 00 00 14 00"
        "05 00 05 00 0F 00 05 00 0F 00 0F 00 05 00 0F 00"
        "05 00 00 00 0F 02 00 00 E2 FF"                             // OffsetWindowOrg(-30, 0)
        "27 00 00 00 40 09 20 00 CC 00 00 00 00 00 02 00 02 00 00 00 00 00" // DIBBitBlt 2 x 2 to (0, 0)
        "28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 10 00 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "FF 00 00 00 FF 00 00 00"                                   // bottom row: blue, green
        "00 00 FF FF FF FF 00 00"                                   // top row: red, white
        "03 00 00 00 00 00");
    // The size in the header text above is left 0; without this call the metafile would be
    // refused.
    SetSizeWords(bits, bits.size());
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data());
    ASSERT_NE(metafile, nullptr);
    Canvas canvas(40, 24);
    EXPECT_TRUE(PlayMetaFile(canvas.dc, metafile));
    DeleteMetaFile(metafile);

    const QImage& image = canvas.Image();
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
    // The squares run from 0 to 20 and from 5 to 15. With the default fill mode the inner one is
    // left open.
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255)); // the hole
    EXPECT_EQ(image.pixel(19, 18), qRgb(255, 0, 0));
    // With the window origin at -30, logical (0, 0) is pixel (30, 0). The rows are stored bottom
    // first, so red and white belong on top, blue and green below.
    EXPECT_EQ(image.pixel(30, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(31, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(31, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(32, 2), qRgb(255, 255, 255));
}

TEST(MetaFile, PicturesLargerThan64KilobytesStayWhole)
{
    HMETAFILE metafile = Record([](CDC& dc) {
        // 160 rows of 480 bytes are 76800 bytes of pixels, more than a 16-bit length can state.
        QImage image(160, 160, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        // A lone red pixel in the far corner shows whether the picture arrives whole and the right
        // way round.
        image.setPixel(159, 159, qRgb(255, 0, 0));
        CBitmap picture;
        picture.CreateFromImage(image);
        CDC source;
        source.CreateCompatibleDC(nullptr);
        source.SelectObject(&picture);
        dc.BitBlt(0, 0, 160, 160, &source, 0, 0, SRCCOPY);
    });
    const Bytes bits = BitsOf(metafile);
    DeleteMetaFile(metafile);
    // Makes sure that the limit really is passed; a smaller recording would prove nothing.
    ASSERT_GT(bits.size(), 65535u);
    HMETAFILE copy = SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data());
    ASSERT_NE(copy, nullptr);
    Canvas canvas(170, 170);
    EXPECT_TRUE(PlayMetaFile(canvas.dc, copy));
    DeleteMetaFile(copy);
    EXPECT_EQ(canvas.Image().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.Image().pixel(159, 159), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.Image().pixel(160, 160), qRgb(255, 255, 255));
}

TEST(MetaFile, RecordsIntoAFile)
{
    vtest::TempDir dir;
    const std::string path = dir.File("met1.tmp");
    CMetaFileDC dc;
    ASSERT_TRUE(dc.Create(path.c_str()));
    DrawScene(dc);
    HMETAFILE metafile = dc.Close();
    ASSERT_NE(metafile, nullptr);
    const Bytes bits = BitsOf(metafile);
    // The file and the handle must give the same bytes, so the header's sizes are filled in on
    // disk too once the recording is closed.
    EXPECT_EQ(vtest::ReadAll(path), bits);
    // The header's first word tells where the metafile was recorded: 1 in memory, as in the layout
    // tests, 2 on disk.
    EXPECT_EQ(bits[0], 2); // recorded on disk

    HMETAFILE read = GetMetaFile(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(BitsOf(read), bits);
    DeleteMetaFile(read);
    DeleteMetaFile(metafile);

    CMetaFileDC nowhere;
    // The directory "missing" does not exist, so the file cannot be created. Closing a recorder
    // that never started gives null.
    EXPECT_FALSE(nowhere.Create(dir.File("missing/met2.tmp").c_str()));
    EXPECT_EQ(nowhere.Close(), nullptr);
}

TEST(MetaFile, WrongHeadersAreRefused)
{
    HMETAFILE good = Record([](CDC& dc) { dc.Rectangle(0, 0, 10, 10); });
    const Bytes bits = BitsOf(good);
    DeleteMetaFile(good);

    struct Case {
        const char* what;
        std::size_t offset;
        BYTE value;
        // The length to claim, or 0 for the whole recording.
        std::size_t size;
    };
    const Case cases[] = {
        {"short of a header", 0, 1, 10},
        {"type 3", 0, 3, 0},
        {"header of 8 words", 2, 8, 0},
        {"version 0x200", 5, 2, 0},
        {"more words than bytes", 6, static_cast<BYTE>(bits[6] + 1), 0},
        {"fewer words than the header", 6, 8, 0},
    };
    for (const Case& c : cases) {
        Bytes bad = bits;
        // One byte is changed for each case. The first case writes the 1 that is already there, so
        // that its short length is the sole reason for refusal.
        bad[c.offset] = c.value;
        const auto size = static_cast<UINT>(c.size ? c.size : bad.size());
        EXPECT_EQ(SetMetaFileBitsEx(size, bad.data()), nullptr) << c.what;
    }
    // The unchanged bytes are accepted, so the refusals above come from the altered byte or
    // length.
    HMETAFILE kept = SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data());
    EXPECT_NE(kept, nullptr);
    DeleteMetaFile(kept);
    EXPECT_FALSE(PlayMetaFile(nullptr, kept));
}

TEST(MetaFile, CorruptRecordsPlayWithoutHarm)
{
    HMETAFILE recorded = Record(DrawScene);
    const Bytes whole = BitsOf(recorded);
    DeleteMetaFile(recorded);

    Canvas canvas(60, 40);
    // A state of the caller's own, under whatever the metafiles save. Records that restore too
    // much must not reach it.
    const int callerLevel = canvas.dc.SaveDC();
    // Every truncation, with a header that agrees: records cut anywhere.
    for (std::size_t size = kMetaHeaderBytes; size <= whole.size(); size += 2) {
        Bytes cut = whole;
        SetSizeWords(cut, size);
        HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(cut.size()), cut.data());
        ASSERT_NE(metafile, nullptr) << size;
        // A recording that breaks off still counts as played. DrawScene saves a state, so many of
        // the cuts fall between a SaveDC and its RestoreDC.
        EXPECT_TRUE(PlayMetaFile(canvas.dc, metafile));
        DeleteMetaFile(metafile);
    }

    // Hand-made records that lie about their sizes, counts and objects.
    const char* records[] = {
        "02 00 00 00 13 02",                               // record smaller than its own header
        "FF FF FF 7F 13 02 00 00",                         // record larger than the data
        "05 00 00 00 25 03 FF 7F 00 00",                   // polyline of 32767 points with none
        "05 00 00 00 38 05 02 00 05 00",                   // polypolygon with missing counts
        "08 00 00 00 32 0A 00 00 00 00 FF 7F 06 00 00 00", // text longer than the record
        "06 00 00 00 21 05 FF FF 00 00 00 00",             // negative text length
        "04 00 00 00 2D 01 FF FF",                         // select outside the table
        "04 00 00 00 F0 01 07 00",                         // delete outside the table
        "04 00 00 00 27 01 FB FF",                         // restore states it never saved
        "04 00 00 00 27 01 01 00",
        "12 00 00 00 43 0F 20 00 CC 00 00 00 01 00 01 00 00 00 00 00 01 00 01 00 00 00 00 00"
        "28 00 00 00 FF 7F 00 00",                         // picture header cut short
        "22 00 00 00 43 0F 20 00 CC 00 00 00 01 00 01 00 00 00 00 00 01 00 01 00 00 00 00 00"
        "28 00 00 00 FF FF 00 00 FF FF 00 00 01 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                                           // 65535 x 65535 picture, no pixels
    };
    for (const char* record : records) {
        // A pen and a brush first, deleted while selected, then the bad record
        // and a rectangle that still uses them.
        Bytes bits = FromHex("01 00 09 00 00 03 00 00 00 00 02 00 00 00 00 00 00 00"
                             "08 00 00 00 FA 02 00 00 03 00 00 00 00 00 00 00"
                             "07 00 00 00 FC 02 00 00 00 FF 00 00 00 00"
                             "04 00 00 00 2D 01 00 00 04 00 00 00 2D 01 01 00"
                             "03 00 00 00 1E 00"
                             "04 00 00 00 F0 01 00 00 04 00 00 00 F0 01 01 00");
        // The base records before this one also save a state and never restore it, so playing has
        // to clear that up as well.
        const Bytes extra = FromHex(record);
        bits.insert(bits.end(), extra.begin(), extra.end());
        // A rectangle from (0, 0) to (30, 30) and the end record.
        const Bytes tail = FromHex("07 00 00 00 1B 04 1E 00 1E 00 00 00 00 00 03 00 00 00 00 00");
        bits.insert(bits.end(), tail.begin(), tail.end());
        SetSizeWords(bits, bits.size());
        HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bits.size()), bits.data());
        // The header is correct, so loading succeeds; the damage is met when the records are
        // played.
        ASSERT_NE(metafile, nullptr) << record;
        EXPECT_TRUE(PlayMetaFile(canvas.dc, metafile)) << record;
        DeleteMetaFile(metafile);
    }
    // The caller's own saved state is still there, and only once.
    EXPECT_TRUE(canvas.dc.RestoreDC(callerLevel));
    // Restoring the caller's level removes it and whatever was above it, so no state may be left
    // for -1 to find.
    EXPECT_FALSE(canvas.dc.RestoreDC(-1));
}

TEST(MetaFile, WmfFilesAreSplitIntoPlaceableHeaderAndMetafile)
{
    HMETAFILE recorded = Record([](CDC& dc) { dc.Rectangle(0, 0, 10, 10); });
    const Bytes bits = BitsOf(recorded);
    DeleteMetaFile(recorded);
    Bytes placeable(kPlaceableHeaderBytes);
    WritePlaceableHeader(MakePlaceableHeader(CRect(0, 0, 10, 10), 1440), placeable.data());
    placeable.insert(placeable.end(), bits.begin(), bits.end());
    // Bytes after the metafile (padding some writers leave) do not matter.
    Bytes padded = bits;
    // An odd number of bytes, so the rest of the file is not even a whole number of words.
    padded.resize(bits.size() + 7, 0);

    struct Case {
        const char* what;
        Bytes bytes;
        BOOL ok;
        BOOL placeable;
        std::size_t offset;
    };
    const Case cases[] = {
        {"plain", bits, TRUE, FALSE, 0},
        {"placeable", placeable, TRUE, TRUE, kPlaceableHeaderBytes},
        {"padded", padded, TRUE, FALSE, 0},
        {"ten bytes", Bytes(10, 0x41), FALSE, FALSE, 0},
        {"placeable header alone", Bytes(placeable.begin(), placeable.begin() + 30), FALSE, FALSE, 0},
        {"cut short", Bytes(bits.begin(), bits.end() - 2), FALSE, FALSE, 0},
        {"empty", Bytes(), FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        WmfFileLayout layout;
        // Asserted, since the layout is read below when parsing is meant to succeed. After a
        // refusal its fields are not looked at.
        ASSERT_EQ(ParseWmfFile(c.bytes.data(), c.bytes.size(), &layout), c.ok) << c.what;
        if (!c.ok)
            continue;
        EXPECT_EQ(layout.placeable, c.placeable) << c.what;
        EXPECT_EQ(layout.offset, c.offset) << c.what;
        // The length is the metafile's own, taken without the placeable header before it or the
        // padding after it.
        EXPECT_EQ(layout.bytes, bits.size()) << c.what;
    }
}

TEST(MetaFile, PlaceablePicturesMapTheirBoxOntoTheTarget)
{
    // A black box over the whole of a box that does not start at (0, 0).
    HMETAFILE metafile = Record([](CDC& dc) {
        dc.SelectStockObject(BLACK_BRUSH);
        dc.SelectStockObject(BLACK_PEN);
        dc.Rectangle(500, 300, 1940, 1020);
    });
    Canvas canvas(320, 170);
    // The box has the same edges as the rectangle recorded, so the black must fill the target
    // exactly.
    const PlaceableMetaHeader header = MakePlaceableHeader(CRect(500, 300, 1940, 1020), 1440);
    // The target in logical units of a DC that is scrolled.
    canvas.dc.SetViewportOrg(-5, -5);
    // The target runs from 15 to 315 and 15 to 165 in logical units. The viewport origin of -5
    // shifts it to pixels 10 to 309 and 10 to 159.
    EXPECT_TRUE(PlayPlaceableMetaFile(canvas.dc, metafile, header, CRect(15, 15, 315, 165)));
    // Playing sets a mapping of its own for the box; the caller's origin and mode have to be back
    // afterwards.
    EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(-5, -5));
    EXPECT_EQ(canvas.dc.GetMapMode(), MM_TEXT);
    const QImage& image = canvas.Image();
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(309, 159), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(310, 160), qRgb(255, 255, 255));

    // An empty box or target draws nothing.
    Canvas blank(60, 40);
    // The box has left and right both at 5, so its width is 0 and there is nothing to scale by.
    // The next call has a target of width 0 instead.
    EXPECT_FALSE(PlayPlaceableMetaFile(blank.dc, metafile, MakePlaceableHeader(CRect(5, 5, 5, 50), 1440),
                                       CRect(0, 0, 50, 30)));
    EXPECT_FALSE(PlayPlaceableMetaFile(blank.dc, metafile, header, CRect(10, 10, 10, 30)));
    EXPECT_EQ(blank.Image().pixel(20, 20), qRgb(255, 255, 255));
    DeleteMetaFile(metafile);
}

namespace {

// The records of a metafile: function and parameter words.
struct MetaRecord {
    WORD function;
    Bytes params;
    // Parameter word `i`, counted after the function number, low byte first and with its sign: FB
    // FF gives -5. The record must be long enough, as the index is not checked.
    int Word(std::size_t i) const { return static_cast<SHORT>(params[2 * i] | (params[2 * i + 1] << 8)); }
};

std::vector<MetaRecord> RecordsOf(HMETAFILE metafile)
{
    const Bytes bits = BitsOf(metafile);
    std::vector<MetaRecord> records;
    // A record needs at least 6 bytes for its size and function number.
    for (std::size_t at = kMetaHeaderBytes; at + 6 <= bits.size();) {
        const std::size_t words = bits[at] | (bits[at + 1] << 8) | (bits[at + 2] << 16);
        // A size under 3 words would not get past the record's own header, and 0 would keep the
        // loop in place. A size past the end would copy bytes that are not there.
        if (words < 3 || at + 2 * words > bits.size())
            break;
        records.push_back({static_cast<WORD>(bits[at + 4] | (bits[at + 5] << 8)),
                           Bytes(bits.begin() + at + 6, bits.begin() + at + 2 * words)});
        at += 2 * words;
    }
    return records;
}

// An ExtTextOut record: where it starts and the advance of each character.
struct RecordedText {
    int x = 0;
    std::vector<int> advances;
};

RecordedText TextOf(const MetaRecord& record)
{
    RecordedText text;
    // Word 0 is y and word 1 is x, then come the character count and the options.
    text.x = record.Word(1);
    const int length = record.Word(2);
    // Four fixed words, four more if a rectangle is present, and the characters two to a word.
    // "abc" with ETO_OPAQUE gives 4 + 4 + 2 = 10, so its advances are words 10 to 12.
    std::size_t at = 4 + ((record.Word(3) & (ETO_OPAQUE | ETO_CLIPPED)) ? 4 : 0) + (length + 1) / 2;
    for (int i = 0; i < length && at < record.params.size() / 2; ++i)
        text.advances.push_back(record.Word(at++));
    return text;
}

} // namespace

TEST(MetaFile, TextIsMeasuredAtThePicturesScale)
{
    // A picture recorded with a window extent alone (as diagram pictures
    // are) measures its text at one logical unit to a pixel, what the diagram
    // shows at its natural size; one that gives its viewport extent too, at
    // the scale the two make.
    LOGFONT lf;
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    const char* name = "NUM_CLIENT";

    struct Case {
        const char* mapping;
        int mode;
        CSize window, viewport; // 0 x 0: not set
        BOOL naturalSize;       // measured at one unit to a pixel
    };
    const Case cases[] = {
        {"window extent alone", MM_ANISOTROPIC, {477, 300}, {0, 0}, TRUE},
        {"window extent alone, isotropic", MM_ISOTROPIC, {477, 300}, {0, 0}, TRUE},
        {"window and viewport extents", MM_ANISOTROPIC, {400, 300}, {200, 150}, FALSE},
        {"no mapping", MM_TEXT, {0, 0}, {0, 0}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapping);
        // One mapping for both DCs, so that the screen and the recorder are measured under the
        // same conditions. An extent of 0 is not set at all.
        auto map = [&c](CDC& dc) {
            dc.SetMapMode(c.mode);
            if (c.window.cx)
                dc.SetWindowExt(c.window.cx, c.window.cy);
            if (c.viewport.cx)
                dc.SetViewportExt(c.viewport.cx, c.viewport.cy);
        };
        // The reference width. Where natural size is expected the screen DC stays unmapped, so the
        // recorder, though it has a window extent, must agree with plain pixels.
        Canvas screen(10, 10);
        if (!c.naturalSize)
            map(screen.dc);
        screen.dc.SelectObject(&font);
        const LONG width = screen.dc.GetTextExtent(name, 10).cx;
        // Guards against a font that measures next to nothing, with which the comparisons below
        // would say little.
        ASSERT_GT(width, 40);

        CMetaFileDC dc;
        ASSERT_TRUE(dc.Create());
        map(dc);
        dc.SelectObject(&font);
        EXPECT_EQ(dc.GetTextExtent(name, 10).cx, width);
        dc.TextOut(10, 20, name, 10);
        // 200 units wide, and centring in it depends on the measured width, which is checked at
        // the end.
        CRect box(0, 40, 200, 60);
        dc.DrawText(name, 10, &box, DT_CENTER | DT_SINGLELINE);
        HMETAFILE metafile = dc.Close();
        ASSERT_NE(metafile, nullptr);
        std::vector<RecordedText> texts;
        for (const MetaRecord& record : RecordsOf(metafile))
            if (record.function == META_EXTTEXTOUT)
                texts.push_back(TextOf(record));
        DeleteMetaFile(metafile);

        // One record from TextOut and one from DrawText; texts[1] is read below, so the count is
        // asserted first.
        ASSERT_EQ(texts.size(), 2u);
        for (const RecordedText& text : texts) {
            ASSERT_EQ(text.advances.size(), 10u);
            long long sum = 0;
            for (int advance : text.advances) {
                EXPECT_GT(advance, 0);
                sum += advance;
            }
            // The advances add up to the measured width exactly, so rounding them one by one must
            // not make the text drift.
            EXPECT_EQ(sum, width);
        }
        // Centred with that width.
        EXPECT_EQ(texts[1].x, (200 - width) / 2);
    }
}

TEST(MetaFile, IconsKeepTheirSizeInPixels)
{
    // A 32 x 32 icon in a picture whose window is 477 units wide.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 200));
    HICON icon = CreateIconFromImage(image);
    ASSERT_NE(icon, nullptr);
    CMetaFileDC dc;
    ASSERT_TRUE(dc.Create());
    dc.SetMapMode(MM_ANISOTROPIC);
    // A window extent with no viewport extent: here too one unit must count as one pixel, or the
    // icon would be recorded larger or smaller than 32.
    dc.SetWindowExt(477, 300);
    dc.DrawIcon(5, 6, icon);
    // The icon can go before the recording is closed, since DrawIcon has already put its pixels
    // into a record.
    DestroyIcon(icon);
    HMETAFILE metafile = dc.Close();
    ASSERT_NE(metafile, nullptr);
    std::vector<MetaRecord> pictures;
    for (const MetaRecord& record : RecordsOf(metafile))
        if (record.function == META_STRETCHDIB)
            pictures.push_back(record);
    DeleteMetaFile(metafile);
    // Exactly one picture record is expected for the icon, and the count is asserted because the
    // checks below index it.
    ASSERT_EQ(pictures.size(), 1u);
    // Destination height, width, y, x.
    EXPECT_EQ(pictures[0].Word(7), 32);
    EXPECT_EQ(pictures[0].Word(8), 32);
    EXPECT_EQ(pictures[0].Word(9), 6);
    EXPECT_EQ(pictures[0].Word(10), 5);
}
