// The designer's drawing routines: mnemonics, bevel frames, the halftone
// brush, glyph tables, point rotation (declared with the form object), the widened polyline band, cached and
// selected pictures, and the lower-case names shown for paths.

#include "support/draw/Canvas.h"
#include "forms/kit/DesignerDraw.h"

#include "platform/draw/Dib.h"
#include "forms/kit/HyperOb.h"
#include "platform/draw/DC.h"
#include "platform/draw/GuiApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A canvas pixel that nothing has touched reads white, so checks against kWhite below mean that
// nothing was drawn there.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

using vtest::Canvas;

// A doubled ampersand becomes one literal character and a single one marks the letter after it.
// The index counts in the cleaned text: "&&&x" gives "&x" with index 1. The first mark wins, later
// ones are just removed, and a trailing one marks nothing.
TEST(DesignerDraw, StripMnemonic)
{
    struct Case {
        const char* text;
        const char* cleaned;
        int index;
    } const cases[] = {
        {"&File", "File", 0}, {"A&&B", "A&B", -1}, {"Save &As", "Save As", 5}, {"&&&x", "&x", 1},
        {"ab&", "ab", -1},    {"&a&b", "ab", 0},   {"plain", "plain", -1},     {"", "", -1},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        // Starts at a value that no case expects, so the -1 for text without a mnemonic has to be
        // written.
        int index = 99;
        StripMnemonic(text, &index);
        EXPECT_EQ(text, c.cleaned) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
}

// Backslash, slash and colon all end the directory part, and the separators between it and the
// file name are dropped, however many there are. That is why "C:Main.MAQ" gives "c" without its
// colon.
TEST(DesignerDraw, LowerCaseNamesForDisplay)
{
    struct Case {
        const char* path;
        const char* file;
        const char* directory;
    } const cases[] = {
        {"C:\\Forms\\Main.MAQ", "main.maq", "c:\\forms"},
        {"Main.MAQ", "main.maq", ""},
        {"C:Main.MAQ", "main.maq", "c"},
        {"/home/Ann/Forms/A.MAQ", "a.maq", "/home/ann/forms"},
        {"C:\\Forms\\\\Main.MAQ", "main.maq", "c:\\forms"},
        {"C:\\Forms\\", "", "c:\\forms"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLowerFileName(c.path), c.file) << c.path;
        EXPECT_EQ(GetLowerDirName(c.path), c.directory) << c.path;
    }
}

// With y growing downwards, a positive angle turns clockwise on the screen: 90 degrees takes the
// point right of the centre to the one below it. At 45 degrees, 10 times 0.707 rounds to 7, hence
// 107.
TEST(DesignerDraw, RotatePoints)
{
    struct Case {
        double degrees;
        POINT rotated;
    } const cases[] = {
        {90, {100, 110}}, {-90, {100, 90}}, {270, {100, 90}}, {180, {90, 100}}, {0, {110, 100}}, {45, {107, 107}},
        {540, {90, 100}}, // one wrap: 180
        {600, {110, 100}}, // still outside after one wrap: no rotation
    };
    for (const Case& c : cases) {
        // With the same array as source and target, the points are absolute positions around the
        // centre (100, 100).
        POINT inPlace[] = {{110, 100}};
        RotatePoints(inPlace, inPlace, 1, c.degrees, 100, 100);
        EXPECT_EQ(CPoint(inPlace[0]), CPoint(c.rotated)) << c.degrees;
        // With a separate target, the source points are offsets from the centre, and the centre is
        // added even when no rotation takes place, as for 0 degrees.
        const POINT relative[] = {{10, 0}};
        POINT out[1] = {};
        RotatePoints(relative, out, 1, c.degrees, 100, 100);
        EXPECT_EQ(CPoint(out[0]), CPoint(c.rotated)) << c.degrees;
    }
}

// The table starts with an offset and goes on with lines of four numbers. A pair with -1 first
// changes the pen colour, here to 255, which is kRed; a pair with -1 second ends the table.
TEST(DesignerDraw, GlyphTable)
{
    Canvas c(30, 30);
    const int table[] = {0, 0, -1, 255, 0, 0, 4, 4, 0, -1};
    DrawLineGlyph(&c.dc, 10, 10, table);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.At(10 + i, 10 + i), kRed) << i;
    EXPECT_EQ(c.At(14, 14), kWhite);
    // Counts the whole canvas, so a stray pixel away from the diagonal fails too. The line from 0
    // to 4 inks four pixels, because its end point is not drawn.
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            inked += c.At(x, y) != kWhite;
    EXPECT_EQ(inked, 4);

    // The offset applies, the first pen is the button-text colour, and the
    // DC's own pen comes back.
    CPen mine(PS_SOLID, 1, kBlue);
    CPen* before = c.dc.SelectObject(&mine);
    const int offset[] = {2, 3, 0, 0, 3, 0, 5, -1};
    DrawLineGlyph(&c.dc, 20, 20, offset);
    EXPECT_EQ(c.At(22, 23), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(c.At(24, 23), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(c.At(25, 23), kWhite);
    EXPECT_EQ(c.dc.GetCurrentPen(), &mine);
    // Takes the pen out of the DC before it is destroyed; mine goes out of scope before the canvas
    // does.
    c.dc.SelectObject(before);
}

// The right and bottom edges of the rectangle are exclusive, so the frame {2, 2, 22, 22} covers
// pixels 2 to 21. In the raised state the text-coloured line runs along the right and bottom, and
// the dark steps lie inside it.
TEST(DesignerDraw, BevelFrameSteps)
{
    const COLORREF light = RGB(250, 250, 0), dark = RGB(0, 0, 128), text = GetSysColor(COLOR_BTNTEXT);
    {
        // Light width 1, dark width 2: one light and two dark steps inside the outer line.
        Canvas c(24, 24);
        DrawBevelFrame(&c.dc, RECT{2, 2, 22, 22}, 0, 1, light, 2, dark);
        EXPECT_EQ(c.At(12, 21), text);
        EXPECT_EQ(c.At(21, 12), text);
        EXPECT_EQ(c.At(12, 20), dark);
        EXPECT_EQ(c.At(12, 19), dark);
        EXPECT_EQ(c.At(20, 12), dark);
        EXPECT_EQ(c.At(19, 12), dark);
        EXPECT_EQ(c.At(12, 18), kWhite);
        EXPECT_EQ(c.At(12, 2), light);
        EXPECT_EQ(c.At(2, 12), light);
        EXPECT_EQ(c.At(12, 3), kWhite);
        EXPECT_EQ(c.At(20, 2), dark); // the dark edge owns the top-right corner
    }
    {
        // Default button: an outer frame first. Pressed: dark steps top and left.
        Canvas c(24, 24);
        // The outer frame takes one pixel on each side, so everything else moves inwards: the
        // lower line is now at 20 instead of 21, and the dark steps start at 3 instead of 2.
        DrawBevelFrame(&c.dc, RECT{2, 2, 22, 22}, 0x4001, 1, light, 4, dark);
        EXPECT_EQ(c.At(12, 2), text);
        EXPECT_EQ(c.At(2, 12), text);
        EXPECT_EQ(c.At(12, 20), text);
        EXPECT_EQ(c.At(12, 3), dark);
        EXPECT_EQ(c.At(12, 4), dark);
        EXPECT_EQ(c.At(12, 5), kWhite);
        EXPECT_EQ(c.At(4, 12), dark);
        EXPECT_EQ(c.At(12, 19), kWhite);
    }
}

TEST(DesignerDraw, HalftoneBrushIsACheckerboard)
{
    Canvas c(8, 8);
    // The caller owns the returned brush and has to delete it, which the unique_ptr does here.
    std::unique_ptr<CBrush> brush(MakeHalftoneBrush(&c.dc));
    ASSERT_TRUE(brush);
    // The colours are set after the brush was made and still show in the fill: the brush holds
    // just the pattern and takes both colours from the DC when it paints.
    c.dc.SetTextColor(RGB(0, 0, 0));
    c.dc.SetBkColor(kWhite);
    const RECT all{0, 0, 8, 8};
    c.dc.FillRect(&all, brush.get());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(c.At(x, y), (x + y) % 2 ? kWhite : RGB(0, 0, 0)) << x << "," << y;
}

TEST(DesignerDraw, MnemonicUnderline)
{
    Canvas c(120, 40);
    LOGFONT lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.SetTextColor(kBlue);
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);
    const CSize whole = c.dc.GetTextExtent(CString("File"));
    const int letter = c.dc.GetTextExtent(CString("i")).cx, before = c.dc.GetTextExtent(CString("F")).cx;
    // The text starts at y 5 and its baseline lies at the text height less the descent; the
    // underline is one pixel below that.
    const int lineY = 5 + 1 + whole.cy - tm.tmDescent;

    DrawMnemonicText(&c.dc, 10, 5, 0, nullptr, "F&ile");
    // The underline is exactly as wide as the marked letter: it starts after the "F" and stops
    // before the "l". The pixels on both sides must stay white.
    for (int x = 10 + before; x < 10 + before + letter; ++x)
        EXPECT_EQ(c.At(x, lineY), kBlue) << x;
    EXPECT_EQ(c.At(10 + before - 1, lineY), kWhite);
    EXPECT_EQ(c.At(10 + before + letter, lineY), kWhite);

    // Right-aligned text ends at x; a clip rectangle bounds the line.
    Canvas r(120, 40);
    r.dc.SelectObject(&font);
    r.dc.SetBkMode(TRANSPARENT);
    r.dc.SetTextColor(kBlue);
    r.dc.SetTextAlign(TA_RIGHT);
    DrawMnemonicText(&r.dc, 100, 5, 0, nullptr, "&File");
    const int fWidth = r.dc.GetTextExtent(CString("F")).cx;
    // The text is 100 less its full width from the left, so the underline of its first letter has
    // to start there and not at 100.
    EXPECT_EQ(r.At(100 - whole.cx, lineY), kBlue);
    EXPECT_EQ(r.At(100 - whole.cx + fWidth, lineY), kWhite);
    Canvas k(120, 40);
    k.dc.SelectObject(&font);
    k.dc.SetTextColor(kBlue);
    // The right edge is exclusive, so the clip leaves just the first pixel of the underline
    // visible.
    const RECT clip{0, 0, 10 + before + 1, 40};
    DrawMnemonicText(&k.dc, 10, 5, 0, &clip, "F&ile");
    EXPECT_EQ(k.At(10 + before, lineY), kBlue);
    EXPECT_EQ(k.At(10 + before + 1, lineY), kWhite);
}

// The region covers a narrow band along the line, including both legs of the corner. A single
// point makes no path, so the call reports failure.
TEST(DesignerDraw, WidePathRegionAndInvertedBand)
{
    Canvas c(60, 40);
    const POINT line[] = {{10, 10}, {40, 10}, {40, 30}};
    CRgn region;
    ASSERT_TRUE(CreateWidePathRegion(&c.dc, line, 3, &region));
    EXPECT_TRUE(region.PtInRegion(25, 10));
    EXPECT_TRUE(region.PtInRegion(40, 20));
    EXPECT_FALSE(region.PtInRegion(25, 13));
    EXPECT_FALSE(region.PtInRegion(25, 20));
    EXPECT_FALSE(CreateWidePathRegion(&c.dc, line, 1, &region));

    const std::vector<COLORREF> before = c.Copy();
    InvertPolylineBand(&c.dc, line, 3);
    const std::vector<COLORREF> once = c.Copy();
    EXPECT_NE(once, before);
    EXPECT_EQ(c.At(25, 20), kWhite); // outside the band
    int changed = 0;
    for (int x = 12; x < 38; ++x)
        changed += c.At(x, 10) != kWhite;
    // The row has 26 pixels from 12 to 37, so about 13 change; the limits leave room for where the
    // pattern starts.
    EXPECT_GE(changed, 10);
    EXPECT_LE(changed, 16); // every other pixel of the row
    // Inverting the same band again restores each pixel, so a drag outline can be removed by
    // drawing it a second time.
    InvertPolylineBand(&c.dc, line, 3);
    EXPECT_EQ(c.Copy(), before);
}

// A picture of `width` × `height` pixels of one colour.
void MakePicture(CDib& dib, int width, int height, COLORREF colour)
{
    Canvas c(width, height);
    c.dc.FillSolidRect(0, 0, width, height, colour);
    // A bitmap should not be selected in a DC while its bits are read, so it is taken out for the
    // copy and put back afterwards, leaving the canvas as it was set up.
    c.dc.SelectObject(c.old);
    ASSERT_TRUE(dib.CreateFromBitmap(nullptr, &c.bitmap, 24, FALSE));
    c.old = c.dc.SelectObject(&c.bitmap);
}

TEST(DesignerDraw, CachedPictureDC)
{
    CDib picture;
    MakePicture(picture, 4, 3, kRed);
    CDC* cache = nullptr;
    CBitmap* saved = nullptr;
    CSize size;
    // gtest takes both arguments by reference, so cache is compared after the call has filled it
    // in.
    ASSERT_EQ(PrepareDibMemDC(&picture, &size, &cache, &saved, FALSE), cache);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(size, CSize(4, 3));
    EXPECT_EQ(cache->GetPixel(3, 2), kRed);
    // A new preparation releases the old cache; an empty picture leaves none.
    CDib empty;
    // The call gets the cache of the first picture, which it must release before it stores null in
    // both pointers.
    EXPECT_EQ(PrepareDibMemDC(&empty, &size, &cache, &saved, FALSE), nullptr);
    EXPECT_EQ(cache, nullptr);
    EXPECT_EQ(saved, nullptr);
    // Forced, a cache exists even without an image.
    ASSERT_NE(PrepareDibMemDC(&empty, &size, &cache, &saved, TRUE), nullptr);
    EXPECT_EQ(size, CSize(0, 0));
    // Release needs the bitmap that the DC held originally, and it clears the caller's pointer, so
    // calling it again does no harm.
    ReleaseDibMemDC(&cache, saved);
    EXPECT_EQ(cache, nullptr);
    ReleaseDibMemDC(&cache, nullptr); // nothing to release
}

// The two canvases differ only in the flag 0x10, which adds the colour. Pixels whose coordinates
// add up to an odd number take it, and the others keep the picture.
TEST(DesignerDraw, SelectedPictureShowsTheColourOnEveryOtherPixel)
{
    CDib picture;
    MakePicture(picture, 4, 4, kBlue);
    Canvas plain(10, 10), selected(10, 10);
    DrawPictureSelected(&picture, POINT{2, 2}, SIZE{4, 4}, kRed, &plain.dc, 0, nullptr);
    DrawPictureSelected(&picture, POINT{2, 2}, SIZE{4, 4}, kRed, &selected.dc, 0x10, nullptr);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) {
            EXPECT_EQ(plain.At(x, y), kBlue);
            EXPECT_EQ(selected.At(x, y), (x + y) % 2 ? kRed : kBlue) << x << "," << y;
        }
    EXPECT_EQ(selected.At(6, 6), kWhite);
    // The clip rectangle bounds both the picture and the blend.
    Canvas clipped(10, 10);
    // The clip ends before pixel 4, so (4, 4) stays white although the picture itself reaches to
    // 5.
    const RECT clip{2, 2, 4, 4};
    DrawPictureSelected(&picture, POINT{2, 2}, SIZE{4, 4}, kRed, &clipped.dc, 0x10, &clip);
    EXPECT_EQ(clipped.At(2, 2), kBlue);
    EXPECT_EQ(clipped.At(4, 4), kWhite);
}

} // namespace
