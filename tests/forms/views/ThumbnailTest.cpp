// Pictures of a form: the bitmap file built from a pasted packed bitmap
// (golden bytes, sizes left 0, blocks that overrun), the thumbnail trailer
// written behind a form and read back from the end of a file, and files
// whose trailer lies.

#include "platform/draw/Dib.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/Thumbnail.h"
#include "support/TestSupport.h"
#include "tests/support/forms/DesignViewHost.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A packed bitmap: its information header, then `tail` (colours and bits).
Bytes Packed(LONG width, LONG height, WORD bits, DWORD imageSize, DWORD coloursUsed, const Bytes& tail)
{
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biSizeImage = imageSize;
    header.biClrUsed = coloursUsed;
    Bytes out(sizeof header);
    std::memcpy(out.data(), &header, sizeof header);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// n bytes counting up from `first`: a wrong offset shows as wrong values.
Bytes Counting(size_t n, BYTE first)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<BYTE>(first + i);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Built(const Bytes& packed)
{
    Bytes file;
    EXPECT_TRUE(BuildBitmapFileFromDib(packed.data(), packed.size(), file));
    return file;
}

} // namespace

TEST(BitmapFileBuilder, GoldenFilesFromPackedBitmaps)
{
    // 2 × 2 at 4 bits, colour count 0: the colour table takes 16 entries
    // (64 bytes); rows of 4 bytes, 8 bytes of bits.
    const Bytes colours16 = Counting(64, 0x10);
    const Bytes bits4 = Counting(8, 0xA0);
    EXPECT_EQ(vtest::Hex(Built(Packed(2, 2, 4, 8, 0, Concat({colours16, bits4})))),
              vtest::Hex(Concat({vtest::FromHex("42 4D 7E 00 00 00 00 00 00 00 76 00 00 00"),
                                 vtest::FromHex("28 00 00 00 02 00 00 00 02 00 00 00 01 00 04 00 "
                                                "00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 "
                                                "00 00 00 00 00 00 00 00"),
                                 colours16, bits4})));

    // 3 × 2 at 24 bits: no colour table; rows padded to 12 bytes.
    const Bytes bits24 = Counting(24, 0x40);
    EXPECT_EQ(vtest::Hex(Built(Packed(3, 2, 24, 24, 0, bits24))),
              vtest::Hex(Concat({vtest::FromHex("42 4D 4E 00 00 00 00 00 00 00 36 00 00 00"),
                                 vtest::FromHex("28 00 00 00 03 00 00 00 02 00 00 00 01 00 18 00 "
                                                "00 00 00 00 18 00 00 00 00 00 00 00 00 00 00 00 "
                                                "00 00 00 00 00 00 00 00"),
                                 bits24})));

    // The same bitmap with image size 0 (allowed uncompressed): the bits
    // are not dropped, their size comes from width, height and depth and
    // goes into the built header.
    EXPECT_EQ(vtest::Hex(Built(Packed(3, 2, 24, 0, 0, bits24))), vtest::Hex(Built(Packed(3, 2, 24, 24, 0, bits24))));
    // Rows stored top-down (negative height) count as many rows.
    const Bytes topDown = Built(Packed(3, -2, 24, 0, 0, bits24));
    ASSERT_EQ(topDown.size(), 14u + 40u + 24u);
    EXPECT_EQ(topDown[34], 24);
}

TEST(BitmapFileBuilder, ColourCountsAndImageSizes)
{
    struct Case {
        const char* what;
        WORD bits;
        DWORD coloursUsed;
        LONG width;
        size_t colourBytes;
        size_t imageBytes;
    };
    const Case cases[] = {
        {"1 bit, count 0: 2 entries", 1, 0, 8, 8, 8},
        {"4 bits, count 3: 3 entries", 4, 3, 2, 12, 8},
        {"8 bits, count 0: 256 entries", 8, 0, 4, 1024, 8},
        {"16 bits: no table", 16, 0, 2, 0, 8},
        {"32 bits, a stray count: no table", 32, 5, 1, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes packed = Packed(c.width, 2, c.bits, 0, c.coloursUsed, Counting(c.colourBytes + c.imageBytes, 1));
        Bytes file;
        ASSERT_TRUE(BuildBitmapFileFromDib(packed.data(), packed.size(), file));
        EXPECT_EQ(file.size(), 14 + 40 + c.colourBytes + c.imageBytes);
        DWORD offset = 0;
        std::memcpy(&offset, file.data() + 10, 4);
        EXPECT_EQ(offset, 14 + 40 + c.colourBytes);
    }
}

TEST(BitmapFileBuilder, BlocksThatOverrunOrMakeNoBitmapBuildNothing)
{
    const Bytes colours16 = Counting(64, 0);
    const Bytes bits4 = Counting(8, 0);
    const Bytes whole = Packed(2, 2, 4, 8, 0, Concat({colours16, bits4}));
    struct Case {
        const char* what;
        Bytes packed;
    };
    Bytes bigHeader = whole;
    bigHeader[0] = 0xF0; // biSize beyond the block
    Bytes oldHeader = whole;
    oldHeader[0] = 12; // the old core header: fields of another size
    const Case cases[] = {
        {"shorter than a header", Bytes(whole.begin(), whole.begin() + 39)},
        {"header size beyond the block", bigHeader},
        {"header of the old kind", oldHeader},
        {"colour table cut (16 entries asked, 2 there)", Packed(2, 2, 4, 8, 0, Counting(8, 0))},
        {"bits cut by one byte", Bytes(whole.begin(), whole.end() - 1)},
        {"stated image size beyond the block", Packed(3, 2, 24, 4096, 0, Counting(24, 0))},
        {"computed image size beyond the block", Packed(300, 200, 24, 0, 0, Counting(24, 0))},
        {"more colours than the depth has", Packed(2, 2, 4, 8, 17, Counting(17 * 4 + 8, 0))},
        {"zero width", Packed(0, 2, 24, 0, 0, Counting(24, 0))},
        {"zero height", Packed(2, 0, 24, 0, 0, Counting(24, 0))},
        {"depth 7", Packed(2, 2, 7, 8, 0, Counting(64, 0))},
        {"a huge width whose rows overflow 32 bits", Packed(0x7FFFFFFF, 0x7FFF, 32, 0, 0, Counting(24, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file{1, 2, 3};
        EXPECT_FALSE(BuildBitmapFileFromDib(c.packed.data(), c.packed.size(), file));
        EXPECT_TRUE(file.empty());
    }
    Bytes file;
    EXPECT_FALSE(BuildBitmapFileFromDib(nullptr, 100, file));
}

namespace {

// A form of two rectangles whose scroll area gives the thumbnail its size
// (a view without a window has no client area).
struct ThumbnailForm {
    ThumbnailForm()
    {
        view.CreateFormOb();
        CHyperViewOb* form = view.GetFormOb();
        form->m_nScrollBars = 1;
        form->m_nScrollWidth = 64;
        form->m_nScrollHeight = 48;
        form->m_crColor = RGB(255, 255, 255);
        for (const CRect& r : {CRect(4, 4, 30, 20), CRect(20, 24, 60, 44)}) {
            auto* rect = new CRectOb;
            rect->AttachToView(&view, &r, TRUE);
            view.GetObjects().Add(rect);
        }
    }
    vtest::CFormViewDouble view;
};

// Writes `prefix` then the thumbnail through an archive on a file.
void WriteWithThumbnail(const std::string& path, const std::string& prefix, CThumbnail& thumbnail)
{
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar.Write(prefix.data(), static_cast<UINT>(prefix.size()));
    thumbnail.Serialize(ar);
    ar.Close();
    file.Close();
}

} // namespace

TEST(Thumbnail, TrailerEndsTheFileAndReadsBack)
{
    ThumbnailForm form;
    CThumbnail thumbnail;
    EXPECT_EQ(thumbnail.GetSignature(), kThumbnailSignature);
    ASSERT_TRUE(thumbnail.CreateFromView(&form.view));
    ASSERT_NE(thumbnail.GetPicture(), nullptr);
    EXPECT_EQ(thumbnail.GetPicture()->GetBitCount(), 4u);
    EXPECT_EQ(thumbnail.GetPicture()->GetDimensions(), CSize(64, 48));

    vtest::TempDir dir;
    const std::string path = dir.File("form.frm");
    const std::string prefix = "the document's own bytes";
    WriteWithThumbnail(path, prefix, thumbnail);
    const Bytes bytes = vtest::ReadAll(path);
    ASSERT_GT(bytes.size(), prefix.size() + 8);
    // ... picture | n | 33 9B DF A2, the picture starting where the document ends.
    EXPECT_EQ(vtest::Hex(Bytes(bytes.end() - 4, bytes.end())), "33 9B DF A2");
    DWORD length = 0;
    std::memcpy(&length, &bytes[bytes.size() - 8], 4);
    EXPECT_EQ(length, bytes.size() - 8 - prefix.size());

    CThumbnail read;
    ASSERT_TRUE(read.ReadFromFile(path.c_str()));
    ASSERT_NE(read.GetPicture(), nullptr);
    EXPECT_EQ(read.GetPicture()->GetDimensions(), CSize(64, 48));
    EXPECT_EQ(read.GetPicture()->GetSize(), thumbnail.GetPicture()->GetSize());
    EXPECT_EQ(0, std::memcmp(read.GetPicture()->GetBits(), thumbnail.GetPicture()->GetBits(),
                             thumbnail.GetPicture()->GetSize() - 54 - 64));
}

TEST(Thumbnail, NoPictureWritesNothing)
{
    // A form without scroll bars in a view without a window has no area.
    vtest::CFormViewDouble view;
    view.CreateFormOb();
    CThumbnail thumbnail;
    EXPECT_TRUE(thumbnail.CreateFromView(&view));
    EXPECT_EQ(thumbnail.GetPicture(), nullptr);
    vtest::TempDir dir;
    WriteWithThumbnail(dir.File("plain.frm"), "abc", thumbnail);
    EXPECT_EQ(vtest::ReadAll(dir.File("plain.frm")).size(), 3u);
    CThumbnail read;
    EXPECT_FALSE(read.ReadFromFile(dir.File("plain.frm").c_str()));
}

TEST(Thumbnail, FilesWithoutAnHonestTrailerHaveNone)
{
    ThumbnailForm form;
    CThumbnail thumbnail;
    ASSERT_TRUE(thumbnail.CreateFromView(&form.view));
    vtest::TempDir dir;
    WriteWithThumbnail(dir.File("good.frm"), "doc", thumbnail);
    const Bytes good = vtest::ReadAll(dir.File("good.frm"));
    auto withLength = [&](DWORD n) {
        Bytes bytes = good;
        std::memcpy(&bytes[bytes.size() - 8], &n, 4);
        return std::string(bytes.begin(), bytes.end());
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"the signature alone", std::string("\x33\x9B\xDF\xA2", 4)},
        {"a length of 0 and the signature only", std::string("\0\0\0\0\x33\x9B\xDF\xA2", 8)},
        {"a length reaching before the file", withLength(static_cast<DWORD>(good.size() - 7))},
        {"the largest length", withLength(0xFFFFFFFFu)},
        {"no signature", std::string(good.begin(), good.end() - 1) + "X"},
        {"a length pointing into the document's bytes", withLength(static_cast<DWORD>(good.size() - 8))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vtest::WriteAll(dir.File("bad.frm"), c.bytes);
        CThumbnail read;
        EXPECT_FALSE(read.ReadFromFile(dir.File("bad.frm").c_str()));
    }
    CThumbnail read;
    EXPECT_FALSE(read.ReadFromFile(dir.Path().c_str())) << "a folder";
    EXPECT_FALSE(read.ReadFromFile(dir.File("missing.frm").c_str()));
    EXPECT_FALSE(read.ReadFromFile(nullptr));
}

namespace {

// The colour of pixel (x, y) (from the top) of a packed 24-bit DIB stored bottom-up.
COLORREF PixelOf(const Bytes& packed, int x, int y)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed.data(), sizeof header);
    const size_t stride = (static_cast<size_t>(header.biWidth) * 3 + 3) / 4 * 4;
    const size_t row = static_cast<size_t>(header.biHeight - 1 - y);
    const BYTE* at = packed.data() + header.biSize + row * stride + static_cast<size_t>(x) * 3;
    return RGB(at[2], at[1], at[0]);
}

Bytes ClipboardDib()
{
    COleDataObject data;
    if (!data.AttachClipboard())
        return {};
    HGLOBAL block = data.GetGlobalData(CF_DIB);
    if (!block)
        return {};
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    Bytes out(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return out;
}

} // namespace

TEST(SelectionPicture, StartsAtTheSelectionsCornerAtFullSizeWithoutHandles)
{
    vtest::CDesignViewHost host(300, 200);
    CHyperView& view = host.View();
    CRectOb* red = host.AddRectangle(CRect(100, 100, 140, 130), "Red");
    CRectOb* blue = host.AddRectangle(CRect(150, 110, 170, 150), "Blue");
    for (CRectOb* rect : {red, blue}) {
        rect->m_nBorderWidth = 0;
        rect->m_nBorderStyle = 0;
    }
    red->SetBackColor(RGB(255, 0, 0));
    blue->SetBackColor(RGB(0, 0, 255));
    for (CRectOb* rect : {red, blue})
        view.GetSelection().Add(rect);
    view.SetPrimaryIndex(0);
    // Zoomed and scrolled away from the origin, as the user left it.
    view.SetZoom(200, 0);
    view.ScrollToPosition(CPoint(60, 40));
    const CPoint scrolled = view.GetDeviceScrollPosition();

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    CObArray none;
    view.RenderSelection(nullptr, &none);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB)) << "an empty selection renders nothing";

    CObArray both;
    both.Add(red);
    both.Add(blue);
    view.RenderSelection(nullptr, &both);
    const Bytes dib = ClipboardDib();
    ASSERT_GE(dib.size(), 40u);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    // The union of the two, at 100 %: 70 by 50.
    EXPECT_EQ(header.biWidth, 70);
    EXPECT_EQ(header.biHeight, 50);
    ASSERT_EQ(header.biBitCount, 24);
    ASSERT_GE(dib.size(), 40u + (70 * 3 + 2) / 4 * 4 * 50);
    struct Probe {
        CPoint at;
        COLORREF colour;
    };
    // Inside each rectangle, where the handles of a design drawing would
    // lie (corners, middles of the edges), only its colour.
    const Probe probes[] = {
        {{2, 2}, RGB(255, 0, 0)},      // the red one's corner
        {{20, 2}, RGB(255, 0, 0)},     // the middle of its top edge
        {{37, 27}, RGB(255, 0, 0)},    // its far corner
        {{20, 15}, RGB(255, 0, 0)},
        {{52, 12}, RGB(0, 0, 255)},    // the blue one, 50 to the right, 10 down
        {{52, 30}, RGB(0, 0, 255)},    // the middle of its left edge
        {{67, 47}, RGB(0, 0, 255)},
        {{45, 5}, RGB(255, 255, 255)}, // between them
        {{10, 45}, RGB(255, 255, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelOf(dib, p.at.x, p.at.y), p.colour) << p.at.x << "," << p.at.y;
    // The view is as it was.
    EXPECT_EQ(view.GetZoom(), 200);
    EXPECT_EQ(view.GetDeviceScrollPosition(), scrolled);
    EXPECT_TRUE(view.IsDesignMode());
}
