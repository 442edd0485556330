// Paths (BeginPath .. EndPath, WidenPath, PathToRegion) and device-independent
// sections, which the form designer uses for line hit areas and for
// pixel-level tinting of off-screen drawing.
#include "platform/draw/DC.h"
#include "platform/draw/DibBits.h"
#include "platform/draw/GuiApplication.h"

#include "support/draw/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

using vtest::Canvas;

TEST(PathTest, FiguresInABracketDrawNothingAndWidenByThePen)
{
    Canvas c(60, 40);
    CPen pen(PS_SOLID, 4, RGB(0, 0, 0));
    c.dc.SelectObject(&pen);
    ASSERT_TRUE(c.dc.BeginPath());
    c.dc.MoveTo(10, 10);
    c.dc.LineTo(40, 10);
    c.dc.Rectangle(5, 20, 15, 30);
    ASSERT_TRUE(c.dc.EndPath());
    EXPECT_TRUE(c.AllWhite());
    ASSERT_TRUE(c.dc.WidenPath());
    CRgn region;
    ASSERT_TRUE(region.CreateFromPath(&c.dc));

    // Two pixels either side of the line, round ends reaching 2 beyond it.
    struct Case {
        int x, y;
        BOOL inside;
    } const cases[] = {
        {25, 10, TRUE}, {25, 8, TRUE}, {25, 11, TRUE}, {25, 13, FALSE}, {25, 6, FALSE},
        {9, 10, TRUE},  {43, 10, FALSE}, {5, 25, TRUE}, {10, 25, FALSE}, {14, 25, TRUE},
    };
    for (const Case& k : cases)
        EXPECT_EQ(region.PtInRegion(k.x, k.y), k.inside) << k.x << "," << k.y;
    // The path is used up.
    CRgn again;
    EXPECT_FALSE(c.dc.PathToRegion(&again));
    // Drawing goes to the device again.
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(10, 0);
    EXPECT_FALSE(c.AllWhite());
}

TEST(PathTest, ARegionIsFilledByTheFillMode)
{
    Canvas c(40, 40);
    for (int mode : {ALTERNATE, WINDING}) {
        c.dc.SetPolyFillMode(mode);
        c.dc.BeginPath();
        c.dc.Rectangle(0, 0, 21, 21);
        c.dc.Rectangle(10, 10, 31, 31);
        c.dc.EndPath();
        CRgn region;
        ASSERT_TRUE(c.dc.PathToRegion(&region));
        EXPECT_TRUE(region.PtInRegion(5, 5));
        EXPECT_TRUE(region.PtInRegion(25, 25));
        EXPECT_EQ(region.PtInRegion(15, 15), mode == WINDING) << mode;
        EXPECT_FALSE(region.PtInRegion(35, 35));
    }
}

TEST(PathTest, ARectanglesRegionIsItsOutlinesInside)
{
    // The outline runs along the last column and row, as Rectangle strokes it;
    // its inside is the region a polygon through those corners gives.
    Canvas c(40, 40);
    c.dc.BeginPath();
    c.dc.Rectangle(10, 10, 20, 30);
    c.dc.EndPath();
    CRgn region, expected;
    ASSERT_TRUE(c.dc.PathToRegion(&region));
    expected.CreateRectRgn(10, 10, 19, 29);
    EXPECT_TRUE(region.EqualRgn(&expected));
}

TEST(PathTest, PathsLieInDevicePixelsAndNeedAClosedBracket)
{
    Canvas c(60, 40);
    CRgn region;
    EXPECT_FALSE(c.dc.WidenPath());
    EXPECT_FALSE(c.dc.PathToRegion(&region));
    EXPECT_FALSE(c.dc.EndPath());
    c.dc.BeginPath();
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(5, 5);
    EXPECT_FALSE(c.dc.PathToRegion(&region)); // still open
    c.dc.AbortPath();
    EXPECT_FALSE(c.dc.EndPath());

    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1, 1);
    c.dc.SetViewportExt(2, 2);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0)); // 2 device pixels at this scale
    c.dc.SelectObject(&pen);
    const POINT line[] = {{5, 5}, {20, 5}};
    c.dc.BeginPath();
    c.dc.Polyline(line, 2);
    c.dc.EndPath();
    c.dc.WidenPath();
    ASSERT_TRUE(c.dc.PathToRegion(&region));
    CRect box;
    region.GetRgnBox(&box);
    EXPECT_LE(box.left, 10);
    EXPECT_GE(box.right, 40);
    EXPECT_TRUE(region.PtInRegion(25, 10));
    EXPECT_FALSE(region.PtInRegion(25, 5));
}

BITMAPINFO SectionHeader(LONG width, LONG height, WORD bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

TEST(PathTest, ASectionsBytesAreWhatItsDCDrawsAndBlits)
{
    EnsureGuiApplication();
    for (WORD depth : {WORD(24), WORD(32)}) {
        const int pixel = depth / 8, stride = depth == 24 ? 16 : 20; // 5 pixels a row, padded to 4 bytes
        const BITMAPINFO info = SectionHeader(5, -3, depth);
        void* bits = nullptr;
        HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(bits, nullptr);
        CBitmap* section = CBitmap::FromHandle(handle);
        BITMAP described;
        ASSERT_TRUE(section->GetBitmap(&described));
        EXPECT_EQ(described.bmBitsPixel, depth);
        EXPECT_EQ(described.bmWidthBytes, stride);
        EXPECT_EQ(described.bmBits, bits);

        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* old = memory.SelectObject(section);
        memory.FillSolidRect(1, 0, 1, 1, RGB(255, 0, 0));
        auto* bytes = static_cast<BYTE*>(bits);
        EXPECT_EQ(bytes[pixel + 0], 0);   // blue
        EXPECT_EQ(bytes[pixel + 1], 0);   // green
        EXPECT_EQ(bytes[pixel + 2], 255); // red

        // Row 2, pixel 3 written in the bytes shows in a blit.
        BYTE* p = bytes + 2 * stride + 3 * pixel;
        p[0] = 255;
        p[1] = 128;
        p[2] = 0;
        Canvas target(5, 3);
        ASSERT_TRUE(target.dc.BitBlt(0, 0, 5, 3, &memory, 0, 0, SRCCOPY));
        EXPECT_EQ(target.At(3, 2), RGB(0, 128, 255)) << depth;
        EXPECT_EQ(target.At(1, 0), RGB(255, 0, 0));
        EXPECT_EQ(target.At(0, 0), RGB(0, 0, 0));
        memory.SelectObject(old);
        delete section;
    }
    // Bottom-up rows, other depths, compression and mapped sections are refused.
    void* bits = reinterpret_cast<void*>(1);
    BITMAPINFO upward = SectionHeader(5, 3, 24);
    EXPECT_EQ(CreateDIBSection(nullptr, &upward, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    // The lowest height has no positive counterpart: it must not be negated.
    BITMAPINFO lowest = SectionHeader(5, std::numeric_limits<LONG>::min(), 24);
    EXPECT_EQ(CreateDIBSection(nullptr, &lowest, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    BITMAPINFO eight = SectionHeader(5, -3, 8);
    EXPECT_EQ(CreateDIBSection(nullptr, &eight, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    BITMAPINFO packed = SectionHeader(5, -3, 24);
    packed.bmiHeader.biCompression = BI_RLE8;
    EXPECT_EQ(CreateDIBSection(nullptr, &packed, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    int mapping = 0;
    BITMAPINFO plain = SectionHeader(5, -3, 24);
    EXPECT_EQ(CreateDIBSection(nullptr, &plain, DIB_RGB_COLORS, &bits, &mapping, 0), nullptr);
}

} // namespace
