// The device context: mapping, the pixel rules drawing code relies on,
// text layout, recording, and each primitive against a reference picture.
#include "platform/draw/DC.h"
#include "platform/draw/DrawingRecorder.h"
#include "platform/draw/GuiApplication.h"

#include "PictureMatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC on a white colour bitmap.
struct Canvas {
    // The DC is declared before its bitmap, so the bitmap is destroyed first. The destructor
    // therefore has to put the old bitmap back while both still exist.
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int width, int height)
    {
        EnsureGuiApplication();
        dc.CreateCompatibleDC(nullptr);
        // No initial bits are passed, so the picture has no defined content until the WHITENESS
        // fill below gives Inked and At a known background.
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        // This runs before a test sets a mapping, so width and height are still device pixels and
        // the fill reaches the whole bitmap.
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    ~Canvas() { dc.SelectObject(old); }
    // Refers to the live picture, so later drawing shows through it. Take a copy() to keep an
    // earlier state for comparison.
    const QImage& Image() const { return *bitmap.Image(); }
    // x and y are device pixels, whatever mapping the DC has. QRgb and COLORREF store their
    // channels in a different order, so the colour is rebuilt channel by channel and alpha is
    // dropped.
    COLORREF At(int x, int y) const
    {
        const QRgb p = Image().pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // The device pixels that are not white, as a bounding rectangle (right and bottom outside).
    CRect Inked() const
    {
        // The bounds start inside out, so the first inked pixel sets all four sides. A single
        // pixel at (3, 4) gives (3, 4, 4, 5).
        CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < Image().height(); ++y)
            for (int x = 0; x < Image().width(); ++x)
                if (Image().pixel(x, y) != qRgb(255, 255, 255)) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        // If left was never lowered, nothing was inked. The empty rectangle returned then compares
        // equal to CRect() and keeps the INT_MAX sentinels from leaking out.
        return r.left == INT_MAX ? CRect() : r;
    }
};

// The diagram view's mapping at a zoom in thousandths, scrolled by `scroll` device pixels.
void Zoom(CDC& dc, int zoom, POINT scroll = {})
{
    // The mode has to come first: in MM_TEXT the extents are refused, and the zoom would stay at
    // 1:1. The recording test also depends on the order of these four calls.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(zoom, zoom);
    // The origin is in device pixels and is added after scaling, so scrolling does not depend on
    // the zoom. At zoom 750 with scroll 15, logical 400 becomes 300 - 15 = 285.
    dc.SetViewportOrg(-scroll.x, -scroll.y);
}

// A negative height asks for the character height without internal leading. Escapement is in
// tenths of a degree counterclockwise, so 900 is a quarter turn.
LOGFONT Font(LONG height, LONG escapement = 0)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

} // namespace

// --- Mapping -------------------------------------------------------------------

TEST(DCMapping, ZoomConvertsBothWaysWithRounding)
{
    struct Case {
        int zoom;
        POINT scroll;
        POINT logical;
        POINT device;
    };
    const Case cases[] = {
        {1000, {0, 0}, {123, -45}, {123, -45}},
        {1000, {30, 40}, {100, 100}, {70, 60}},
        {750, {0, 0}, {10, 3}, {8, 2}},     // 7.5 rounds up, 2.25 down
        {750, {0, 0}, {-10, -3}, {-8, -2}}, // half away from zero
        {750, {15, 0}, {400, 1}, {285, 1}},
        {2000, {0, 0}, {7, -7}, {14, -14}},
        {2000, {100, 50}, {60, 30}, {20, 10}},
        {50, {0, 0}, {30, 29}, {2, 1}}, // 1.5 -> 2, 1.45 -> 1
    };
    for (const Case& c : cases) {
        // The mapping is pure arithmetic held in the DC, so these cases need no bitmap. A new DC
        // for each case keeps one zoom from affecting the next.
        CDC dc;
        Zoom(dc, c.zoom, c.scroll);
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.device) << "zoom " << c.zoom << " logical " << c.logical.x << "," << c.logical.y;
    }
    // Back from the device: at 2000 an odd pixel lies half way and rounds away from zero.
    CDC dc;
    // At 2000 a device pixel is half a logical unit: 21 becomes 10.5 and then 11, -21 becomes -11,
    // while 20 gives exactly 10.
    Zoom(dc, 2000);
    POINT back[] = {{21, -21}, {20, 0}};
    dc.DPtoLP(back, 2);
    EXPECT_EQ(back[0], (POINT{11, -11}));
    EXPECT_EQ(back[1], (POINT{10, 0}));
    Zoom(dc, 750);
    SIZE size{100, -100};
    dc.LPtoDP(&size);
    EXPECT_EQ(size, (SIZE{75, -75})); // sizes scale without origins or signs of extents
}

TEST(DCMapping, ModesAndExtents)
{
    CDC dc;
    // Extents are refused outside the scalable modes, and a zero extent always.
    EXPECT_EQ(dc.SetWindowExt(10, 10), CSize(1, 1));
    // The setter returns the previous extent, so its (1, 1) above does not show whether the call
    // was refused. Reading the extent back does.
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    dc.SetMapMode(MM_ANISOTROPIC);
    // Here the refusal shows as a returned (0, 0). The next line checks that the stored extent was
    // left as it was, not half updated to (1, 5).
    EXPECT_EQ(dc.SetWindowExt(0, 5), CSize(0, 0));
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));

    // Isotropic: the larger scale shrinks to the smaller, signs kept.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    // The scales asked for are 300/100 = 3 across and 150/100 = 1.5 down. The smaller one wins, so
    // the width is cut to 150 and logical (10, 10) lands on (15, -15).
    dc.SetViewportExt(300, -150);
    EXPECT_EQ(dc.GetViewportExt(), CSize(150, -150));
    POINT p{10, 10};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (POINT{15, -15}));

    // Metric modes: y grows upwards, 254 tenths of a millimetre are one inch of 96 pixels.
    dc.SetMapMode(MM_LOMETRIC);
    // One inch right and one inch down: because y grows upwards, logical -254 is device +96.
    POINT q{254, -254};
    dc.LPtoDP(&q);
    EXPECT_EQ(q, (POINT{96, 96}));
    dc.SetMapMode(MM_TWIPS);
    // A twip is 1/1440 inch, so 1440 gives 96 pixels, and 720 upwards gives half of that with the
    // sign turned.
    POINT t{1440, 720};
    dc.LPtoDP(&t);
    EXPECT_EQ(t, (POINT{96, -48}));
}

TEST(DCMapping, SaveAndRestoreBringBackMappingAndObjects)
{
    CDC dc;
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    // The returned level names the state before Zoom and the pen. Restoring it later undoes
    // everything above it, however many saves came in between.
    const int level = dc.SaveDC();
    Zoom(dc, 500);
    dc.SelectObject(&pen);
    dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    // -1 is relative and drops just the latest save, so the MM_TEXT switch is undone while the
    // zoom and the pen stay.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    // This also takes the local pen out of the DC, which matters because the pen is destroyed
    // before the DC at the end of the test.
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_NE(dc.GetCurrentPen(), &pen);
    EXPECT_FALSE(dc.RestoreDC(level)); // that level is gone
}

// --- Pixel rules ------------------------------------------------------------------

TEST(DCPixels, RightAndBottomEdgesLieOutside)
{
    struct Case {
        int zoom;
        RECT logical;
        RECT inked;
    };
    // At 750 the edges are rounded one by one: 2 gives 1.5 and then 2, 3 gives 2.25 and then 2, 10
    // gives 7.5 and then 8, and 8 gives 6. Scaling a rounded width instead could move the right
    // edge.
    const Case cases[] = {
        {1000, {2, 3, 10, 8}, {2, 3, 10, 8}},
        {2000, {2, 3, 10, 8}, {4, 6, 20, 16}},
        {750, {2, 3, 10, 8}, {2, 2, 8, 6}},
    };
    for (const Case& c : cases) {
        Canvas canvas(32, 24);
        Zoom(canvas.dc, c.zoom);
        // Outline and interior are both black, so Inked measures the whole figure.
        canvas.dc.SelectStockObject(BLACK_BRUSH);
        canvas.dc.Rectangle(&c.logical);
        EXPECT_EQ(canvas.Inked(), CRect(c.inked)) << "zoom " << c.zoom;
    }
    // A line leaves its last point undrawn; a null pen shrinks the filled rectangle by one pixel.
    Canvas line(16, 16);
    // x runs from 1 to 8 and the end point 9 stays white, so the exclusive right bound is 9.
    line.dc.MoveTo(1, 1);
    line.dc.LineTo(9, 1);
    EXPECT_EQ(line.Inked(), CRect(1, 1, 9, 2));
    Canvas filled(16, 16);
    filled.dc.SelectStockObject(NULL_PEN);
    filled.dc.SelectStockObject(BLACK_BRUSH);
    // With no pen the last column and row that the outline would have covered stay unpainted, so
    // the fill ends at 7 instead of 8.
    filled.dc.Rectangle(2, 2, 8, 8);
    EXPECT_EQ(filled.Inked(), CRect(2, 2, 7, 7));
    // FillRect and FillSolidRect cover exactly the rectangle.
    Canvas fill(16, 16);
    CRect r(3, 4, 9, 7);
    fill.dc.FillSolidRect(&r, kBlack);
    EXPECT_EQ(fill.Inked(), r);
    // FillSolidRect leaves its colour behind as the DC's background colour. Callers that draw
    // opaque text afterwards will see it.
    EXPECT_EQ(fill.dc.GetBkColor(), kBlack);
}

TEST(DCPixels, OnePixelPensAtEveryZoomWiderPensScale)
{
    // The default pen must neither vanish when zoomed out nor thicken when zoomed in. At 250 the
    // end points round to x 1 and 5, which still leaves a line to measure.
    for (int zoom : {250, 1000, 2000}) {
        Canvas canvas(64, 64);
        Zoom(canvas.dc, zoom);
        canvas.dc.MoveTo(2, 10);
        canvas.dc.LineTo(20, 10);
        EXPECT_EQ(canvas.Inked().Height(), 1) << "zoom " << zoom;
    }
    Canvas wide(64, 64);
    Zoom(wide.dc, 2000);
    // Width 2 at zoom 2000 scales to 4 device pixels, unlike the default pen above.
    CPen pen(PS_SOLID, 2, kBlack);
    wide.dc.SelectObject(&pen);
    wide.dc.MoveTo(2, 10);
    wide.dc.LineTo(20, 10);
    EXPECT_EQ(wide.Inked().Height(), 4);
}

TEST(DCPixels, InvertedFeedbackErasesItself)
{
    // Each entry is run twice on the same DC, so it has to set up whatever it needs itself and
    // must give the same pixels when it starts from the state its own first run left.
    const std::vector<std::pair<const char*, std::function<void(CDC&)>>> cases = {
        {"R2_NOT rectangle",
         [](CDC& dc) {
             dc.SetROP2(R2_NOT);
             dc.SelectStockObject(NULL_BRUSH);
             dc.Rectangle(3, 3, 30, 20);
         }},
        {"R2_NOT line",
         [](CDC& dc) {
             dc.SetROP2(R2_NOT);
             dc.MoveTo(0, 0);
             dc.LineTo(31, 17);
         }},
        {"R2_XORPEN dotted polyline",
         [](CDC& dc) {
             CPen dots(PS_DOT, 0, RGB(255, 0, 0));
             dc.SelectObject(&dots);
             // In opaque mode the gaps between the dots would be drawn too, in the background
             // colour. Transparent mode limits the drawing to the dots.
             dc.SetBkMode(TRANSPARENT);
             dc.SetROP2(R2_XORPEN);
             const POINT pts[] = {{1, 1}, {20, 5}, {5, 22}};
             dc.Polyline(pts, 3);
             // Takes the local pen out of the DC before the lambda ends and destroys it.
             dc.SelectStockObject(BLACK_PEN);
         }},
        {"focus rectangle", [](CDC& dc) { CRect r(2, 2, 25, 15); dc.DrawFocusRect(&r); }},
        {"InvertRect", [](CDC& dc) { CRect r(5, 5, 12, 9); dc.InvertRect(&r); }},
        {"PATINVERT",
         [](CDC& dc) {
             CBrush b(HS_DIAGCROSS, RGB(0, 0, 255));
             CBrush* old = dc.SelectObject(&b);
             dc.PatBlt(1, 1, 20, 10, PATINVERT);
             dc.SelectObject(old);
         }},
    };
    for (const auto& [name, draw] : cases) {
        Canvas canvas(40, 30);
        canvas.dc.MoveTo(0, 12);
        canvas.dc.LineTo(40, 12); // something under the feedback
        // The deep copy is needed because Image() refers to the picture that is about to change.
        const QImage before = canvas.Image().copy();
        draw(canvas.dc);
        // Without this check, a primitive that paints nothing would pass the erase test below.
        EXPECT_NE(canvas.Image(), before) << name << " drew nothing";
        draw(canvas.dc);
        EXPECT_EQ(canvas.Image(), before) << name << " left traces";
    }
}

TEST(DCPixels, ClippingInLogicalUnitsStaysOnTheDevice)
{
    Canvas canvas(40, 40);
    Zoom(canvas.dc, 2000);
    canvas.dc.IntersectClipRect(2, 2, 10, 10); // device 4..20
    canvas.dc.ExcludeClipRect(2, 2, 4, 4);     // device 4..8 removed
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    // The rectangle covers device 0..40, far past the clip on all sides, so the clip region alone
    // decides what is inked.
    canvas.dc.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(canvas.Inked(), CRect(4, 4, 20, 20));
    // The bounding box cannot show the removed corner, since the remaining L shape still touches
    // all four sides. A pixel inside the corner has to be probed.
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    CRect box;
    // The box comes back in logical units, device 4..20 divided by 2. The result is COMPLEXREGION
    // because an L shape is not a single rectangle.
    EXPECT_EQ(canvas.dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(2, 2, 10, 10));
    // The points are logical too: (9, 3) is device (18, 6), inside the clip, and (3, 3) is device
    // (6, 6), inside the excluded corner.
    EXPECT_TRUE(canvas.dc.PtVisible(9, 3));
    EXPECT_FALSE(canvas.dc.PtVisible(3, 3));
}

TEST(DCPixels, BitBlocksConvertBetweenMonochromeAndColour)
{
    Canvas dest(8, 4);
    CDC mono;
    mono.CreateCompatibleDC(&dest.dc);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateCompatibleBitmap(&mono, 4, 1)); // a new memory DC is monochrome
    EXPECT_TRUE(mask.IsMonochrome());
    CBitmap* old = mono.SelectObject(&mask);
    mono.PatBlt(0, 0, 4, 1, WHITENESS);
    mono.SetPixel(1, 0, kBlack);
    // A monochrome bitmap has just two values, so this grey is stored as black. It must come out
    // in the text colour below, exactly like pixel 1.
    mono.SetPixel(3, 0, RGB(40, 40, 40)); // near black on a monochrome bitmap
    // On a monochrome to colour copy, black source pixels take the destination's text colour and
    // white ones its background colour. The row becomes blue, red, blue, red.
    dest.dc.SetTextColor(RGB(255, 0, 0));
    dest.dc.SetBkColor(RGB(0, 0, 255));
    ASSERT_TRUE(dest.dc.BitBlt(0, 0, 4, 1, &mono, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(3, 0), RGB(255, 0, 0));

    // Colour to monochrome: the source's background colour turns white.
    dest.dc.SetBkColor(RGB(0, 0, 255));
    // The source row is blue, red, blue, red. Blue equals the source DC's background and turns
    // white; red does not and turns black, which gives back the original mask.
    mono.BitBlt(0, 0, 4, 1, &dest.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.GetPixel(0, 0), kWhite);
    EXPECT_EQ(mono.GetPixel(1, 0), kBlack);
    // A stretch with a negative width mirrors.
    dest.dc.StretchBlt(7, 2, -4, 1, &mono, 0, 0, 4, 1, SRCCOPY);
    // Starting at 7 with width -4 covers pixels 3 to 6 from right to left, so source column 0
    // lands on 6 and column 1 on 5.
    EXPECT_EQ(dest.At(6, 2), dest.At(0, 0));
    EXPECT_EQ(dest.At(5, 2), dest.At(1, 0));
    // The mask is destroyed before the DC that holds it, so it has to be deselected first.
    mono.SelectObject(old);
    EXPECT_FALSE(dest.dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(DCPixels, StretchCopiesOnlyWhatTheSourceBitmapHolds)
{
    Canvas source(4, 4);
    source.dc.PatBlt(0, 0, 4, 4, BLACKNESS);
    // Twice the bitmap's size asked: the bitmap lands in the top-left quarter.
    Canvas dest(40, 40);
    // The scale follows the rectangle asked for, 40 / 8 = 5 pixels per source pixel. The 4
    // existing pixels fill 20, and the rest of the destination stays untouched.
    ASSERT_TRUE(dest.dc.StretchBlt(0, 0, 40, 40, &source.dc, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(dest.Inked(), CRect(0, 0, 20, 20));
    // Mirrored, the bitmap lands at the other end.
    Canvas mirrored(40, 40);
    // Source column 0 now sits at the right edge, x = 40, and the 4 columns run left to x = 20.
    ASSERT_TRUE(mirrored.dc.StretchBlt(40, 0, -40, 40, &source.dc, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(mirrored.Inked(), CRect(20, 0, 40, 20));
    // A source rectangle far larger than any bitmap copies nothing more.
    Canvas huge(10, 10);
    // One destination pixel stands for 6000 source pixels, so the 4 × 4 bitmap shrinks to far less
    // than a pixel and nothing is inked. The call still reports success.
    ASSERT_TRUE(huge.dc.StretchBlt(0, 0, 10, 10, &source.dc, -30000, -30000, 60000, 60000, SRCCOPY));
    EXPECT_TRUE(huge.Inked().IsRectEmpty());
}

// --- Text --------------------------------------------------------------------------

TEST(DCPixels, RoundRectPointTestAnswersAsItsRegion)
{
    // Small corners, corners past a third of the box (their ellipses
    // overlap), corners larger than the box, none, a negative width; the
    // rectangle given either way round.
    const struct {
        RECT rect;
        int width;
        int height;
    } cases[] = {{{10, 20, 50, 44}, 10, 8},  {{10, 20, 50, 44}, 30, 20}, {{50, 44, 10, 20}, 100, 100},
                 {{0, 0, 7, 5}, 0, 0},       {{3, 3, 40, 30}, -12, 9},   {{5, 5, 6, 30}, 4, 4}};
    for (const auto& c : cases) {
        CRgn region;
        ASSERT_TRUE(region.CreateRoundRectRgn(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, c.width, c.height));
        // The grid reaches past every box on all sides, so points outside are compared as well as
        // those on edges and corners. The assertion ends the test at the first point where the two
        // answers differ.
        for (int y = -2; y < 56; ++y)
            for (int x = -2; x < 56; ++x)
                ASSERT_EQ(CRgn::PtInRoundRectRgn(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, c.width,
                                                 c.height, POINT{x, y}),
                          region.PtInRegion(x, y))
                    << c.rect.left << "," << c.rect.top << " corner " << c.width << " at " << x << "," << y;
    }
}

TEST(DCText, DrawTextLaysOutWithTheMeasurer)
{
    // The measurer is declared before the scope that points to it, so it outlives the scope.
    CFakeTextMeasurer fake; // 10 pixels a character, 20 a line for a height of 20
    CTextMeasurerScope scope(&fake);
    CFont font;
    const LOGFONT lf = Font(-20);
    font.CreateFontIndirect(&lf);
    struct Case {
        const char* text;
        RECT rect;
        UINT format;
        RECT result;
        int height;
    };
    // "aa bb" takes 50 of the 55 allowed and "cc" would make it 80, so it wraps to a second line.
    // The tab moves from 10 to the stop at 80, and "b" ends at 90. With the ellipsis, five cells
    // of 10 fit into 55.
    const Case cases[] = {
        {"abc", {5, 5, 15, 15}, DT_CALCRECT | DT_SINGLELINE | DT_CENTER | DT_NOPREFIX, {5, 5, 35, 25}, 20},
        {"&File", {0, 0, 10, 10}, DT_CALCRECT | DT_SINGLELINE, {0, 0, 40, 20}, 20},
        {"a&&b", {0, 0, 10, 10}, DT_CALCRECT | DT_SINGLELINE, {0, 0, 30, 20}, 20},
        {"one\r\ntwo lines", {0, 0, 10, 10}, DT_CALCRECT | DT_NOPREFIX, {0, 0, 90, 40}, 40},
        {"aa bb cc", {0, 0, 55, 10}, DT_CALCRECT | DT_WORDBREAK, {0, 0, 50, 40}, 40},
        {"longword x", {0, 0, 55, 10}, DT_CALCRECT | DT_WORDBREAK, {0, 0, 80, 40}, 40}, // a word never splits
        {"a\tb", {0, 0, 10, 10}, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS, {0, 0, 90, 20}, 20}, // stops every 8 average widths
        {"abcdefgh", {0, 0, 55, 10}, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 50, 20}, 20},
        {"", {0, 0, 10, 10}, DT_CALCRECT, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        CDC dc;
        dc.SelectObject(&font);
        // DT_CALCRECT writes the measured size into the rectangle, so a copy is passed. The left
        // and top stay as given, as the first case shows with its 5, 5.
        RECT r = c.rect;
        EXPECT_EQ(dc.DrawText(c.text, -1, &r, c.format), c.height) << c.text;
        EXPECT_EQ(r, c.result) << c.text;
    }
    // Measured at a zoom, logical sizes stay those of the unscaled font.
    CDC zoomed;
    Zoom(zoomed, 2000);
    zoomed.SelectObject(&font);
    // On the device the text would take 80 × 40. The extent is given in logical units, so layout
    // code gets the same numbers at any zoom.
    EXPECT_EQ(zoomed.GetTextExtent("abcd"), CSize(40, 20));
    TEXTMETRIC tm;
    zoomed.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent, 16);
}

TEST(DCText, AlignmentPlacesTheTextCell)
{
    CFakeTextMeasurer fake;
    CTextMeasurerScope scope(&fake);
    CFont font;
    const LOGFONT lf = Font(-10); // cells 5 × 10, ascent 8
    font.CreateFontIndirect(&lf);
    struct Case {
        UINT align;
        RECT inked; // boxes 4 wide, 8 high above the baseline
    };
    // Three cells of 5 make 15, and the last box ends one pixel short of its cell, so the ink is
    // 14 wide. Right-aligned it starts at 20 - 15 = 5. Centred it starts at 20 - 7.5 = 12.5,
    // rounded to 13. On the baseline it reaches from 20 - 8 = 12 down to 20.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {20, 20, 34, 28}},
        {TA_RIGHT | TA_BOTTOM, {5, 10, 19, 18}},
        {TA_CENTER | TA_BASELINE, {13, 12, 27, 20}},
    };
    for (const Case& c : cases) {
        Canvas canvas(60, 40);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.SetTextAlign(c.align);
        canvas.dc.TextOut(20, 20, "abc");
        EXPECT_EQ(canvas.Inked(), CRect(c.inked)) << c.align;
    }
    // An opaque background fills the whole cell; the current position moves on.
    Canvas opaque(60, 40);
    opaque.dc.SelectObject(&font);
    opaque.dc.SetBkColor(RGB(0, 255, 0));
    // With TA_UPDATECP the coordinates passed to TextOut are ignored. The text starts at the
    // position set by MoveTo, and the position then moves on by the width, 2 + 10 = 12.
    opaque.dc.SetTextAlign(TA_UPDATECP);
    opaque.dc.MoveTo(2, 3);
    opaque.dc.TextOut(0, 0, "ab");
    EXPECT_EQ(opaque.Inked(), CRect(2, 3, 12, 13));
    EXPECT_EQ(opaque.dc.GetCurrentPosition(), CPoint(12, 3));
    // ETO_CLIPPED keeps the text inside its rectangle.
    Canvas clipped(60, 40);
    clipped.dc.SelectObject(&font);
    // The second box spans x 5 to 9 and is cut at 7, so the clip runs through a glyph instead of
    // between two.
    CRect box(0, 0, 7, 40);
    clipped.dc.ExtTextOut(0, 0, ETO_CLIPPED, &box, "abc");
    EXPECT_EQ(clipped.Inked(), CRect(0, 0, 7, 8)); // the white cell does not show
}

TEST(DCText, EscapementTurnsTextCounterclockwise)
{
    CFakeTextMeasurer fake;
    CTextMeasurerScope scope(&fake);
    CFont font;
    const LOGFONT lf = Font(-10, 900);
    font.CreateFontIndirect(&lf);
    Canvas canvas(40, 40);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(10, 30, "abc"); // upwards from (10, 30), the cell to its right
    // The run of 14 pixels now goes upwards, 30 - 14 = 16. The 8 pixels of box height go to the
    // right, 10 + 8 = 18.
    const CRect inked = canvas.Inked();
    EXPECT_EQ(inked.bottom, 30);
    EXPECT_EQ(inked.top, 16);
    EXPECT_EQ(inked.left, 10);
    EXPECT_EQ(inked.right, 18);
}

// --- Recording --------------------------------------------------------------------------

namespace {
// Turns each call into a short entry ended by a semicolon, so one string comparison checks the
// calls, their order and the logged arguments. Some overrides log just a name or a count, so a
// wrong argument there would not show in the log.
class LogRecorder : public IDrawingRecorder {
public:
    std::string log;
    void Add(const std::string& s) { log += s + ";"; }
    static std::string N(long v) { return std::to_string(v); }
    void SaveDC() override { Add("save"); }
    void RestoreDC(int s) override { Add("restore " + N(s)); }
    void SetMapMode(int m) override { Add("map " + N(m)); }
    void SetWindowOrg(int x, int y) override { Add("worg " + N(x) + "," + N(y)); }
    void SetWindowExt(int x, int y) override { Add("wext " + N(x) + "," + N(y)); }
    void SetViewportOrg(int x, int y) override { Add("vorg " + N(x) + "," + N(y)); }
    void SetViewportExt(int x, int y) override { Add("vext " + N(x) + "," + N(y)); }
    void SetTextColor(COLORREF c) override { Add("text " + N(c)); }
    void SetBkColor(COLORREF c) override { Add("bk " + N(c)); }
    void SetBkMode(int m) override { Add("bkmode " + N(m)); }
    void SetROP2(int m) override { Add("rop2 " + N(m)); }
    void SetTextAlign(UINT a) override { Add("align " + N(a)); }
    void SetPolyFillMode(int m) override { Add("fill " + N(m)); }
    void SetStretchBltMode(int m) override { Add("stretch " + N(m)); }
    void SelectPen(const LOGPEN& p) override { Add("pen " + N(p.lopnStyle)); }
    void SelectBrush(const LOGBRUSH& b, const QImage*, bool) override { Add("brush " + N(b.lbStyle) + " " + N(b.lbColor)); }
    void SelectFont(const LOGFONT& f) override { Add("font " + N(f.lfHeight)); }
    void IntersectClipRect(int l, int t, int r, int b) override { Add("clip " + N(l) + "," + N(t) + "," + N(r) + "," + N(b)); }
    void ExcludeClipRect(int, int, int, int) override { Add("exclude"); }
    void MoveTo(int x, int y) override { Add("move " + N(x) + "," + N(y)); }
    void LineTo(int x, int y) override { Add("line " + N(x) + "," + N(y)); }
    void Polyline(const POINT*, int n) override { Add("polyline " + N(n)); }
    void Polygon(const POINT*, int n) override { Add("polygon " + N(n)); }
    void Rectangle(int l, int t, int r, int b) override { Add("rect " + N(l) + "," + N(t) + "," + N(r) + "," + N(b)); }
    void RoundRect(int, int, int, int, int, int) override { Add("roundrect"); }
    void Ellipse(int, int, int, int) override { Add("ellipse"); }
    void Arc(int, int, int, int, int, int, int, int) override { Add("arc"); }
    void Chord(int, int, int, int, int, int, int, int) override { Add("chord"); }
    void Pie(int, int, int, int, int, int, int, int) override { Add("pie"); }
    void SetPixel(int, int, COLORREF) override { Add("pixel"); }
    void ExtTextOut(int x, int y, UINT o, const RECT* r, const char* text, int n, const int* widths) override
    {
        // An opaque fill arrives here without text and with n equal to 0, which logs as ''. The
        // null check keeps std::string from being built on a null pointer.
        std::string s = "exttext " + N(x) + "," + N(y) + " o" + N(o) + " '" + std::string(text ? text : "", n) + "'";
        if (r)
            s += " [" + N(r->left) + "," + N(r->top) + "," + N(r->right) + "," + N(r->bottom) + "]";
        // The widths array is optional. When it is present it holds one advance per character.
        for (int i = 0; widths && i < n; ++i)
            s += " " + N(widths[i]);
        Add(s);
    }
    void PatBlt(int x, int y, int w, int h, DWORD rop) override
    {
        // The raster operation is logged in decimal: PATCOPY, 0x00F00021, appears as 15728673.
        Add("patblt " + N(x) + "," + N(y) + "," + N(w) + "," + N(h) + " " + N(static_cast<long>(rop)));
    }
    void StretchBlt(int, int, int, int, const CBitmap&, int, int, int, int, DWORD) override { Add("stretchblt"); }
};
} // namespace

TEST(DCRecording, CallsReachTheRecorderInsteadOfThePicture)
{
    CFakeTextMeasurer fake;
    CTextMeasurerScope scope(&fake);
    Canvas canvas(20, 20);
    LogRecorder recorder;
    // Attached after the canvas has painted itself white, so that fill is not in the log, and
    // before Zoom, so the mapping calls are.
    canvas.dc.SetRecorder(&recorder);
    Zoom(canvas.dc, 2000);
    canvas.dc.Rectangle(1, 2, 3, 4);
    CRect r(0, 0, 5, 5);
    // Reaches the recorder as a background colour and an empty opaque text output over the
    // rectangle, not as a brush fill. RGB(1, 0, 0) is logged as 1 because red is the low byte.
    canvas.dc.FillSolidRect(&r, RGB(1, 0, 0));
    CBrush brush(RGB(0, 0, 2));
    // Logged as three steps: select the brush, PatBlt with PATCOPY, select the previous white
    // brush again. Blue is the third byte, so RGB(0, 0, 2) is 2 × 65536 = 131072.
    canvas.dc.FillRect(&r, &brush);
    CFont font;
    const LOGFONT lf = Font(-10);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.TextOut(1, 1, "ab");
    // The recorder is destroyed before the canvas, whose destructor still calls SelectObject on
    // the DC, so it is detached here. It also ends the log before that call.
    canvas.dc.SetRecorder(nullptr);
    // Coordinates and character widths are logged in logical units: the rectangle stays 1,2,3,4
    // and the advances stay 5 although the zoom is 2000. The scaling is carried by the mapping
    // entries at the start.
    EXPECT_EQ(recorder.log,
              "map 8;wext 1000,1000;vext 2000,2000;vorg 0,0;"
              "rect 1,2,3,4;"
              "bk 1;exttext 0,0 o2 '' [0,0,5,5];"
              "brush 0 131072;patblt 0,0,5,5 15728673;brush 0 16777215;"
              "font -10;exttext 1,1 o0 'ab' 5 5;");
    EXPECT_EQ(canvas.Inked(), CRect()); // nothing painted
}

// --- Reference pictures --------------------------------------------------------------------
// tests/data/drawing holds one picture per primitive group, each looked at
// against its drawing code below before it was kept.

namespace {

std::string DrawingDir() { return std::string(VANDREL_TEST_DATA_DIR) + "/drawing"; }

struct Picture {
    // Also the file name of the reference without its extension, so renaming a picture means
    // renaming its file. The name "text" selects the font check and the looser comparison as well.
    const char* name;
    std::function<void(CDC&)> draw;
};

void Styled(CDC& dc)
{
    CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 200));
    CPen dash(PS_DASH, 0, RGB(200, 0, 0));
    dc.SelectObject(&hatch);
    dc.SelectObject(&dash);
}

const std::vector<Picture>& Pictures()
{
    static const std::vector<Picture> pictures = {
        {"lines",
         [](CDC& dc) {
             // The style values run from 0 to 4 and also serve as row numbers, which puts the
             // lines at y = 4, 10, 16, 22 and 28.
             for (UINT style : {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT}) {
                 CPen pen(static_cast<int>(style), 0, RGB(0, 0, 160));
                 CPen* old = dc.SelectObject(&pen);
                 dc.MoveTo(4, 4 + static_cast<int>(style) * 6);
                 dc.LineTo(60, 4 + static_cast<int>(style) * 6);
                 // Each pen lives for one pass of the loop, so it has to leave the DC before the
                 // pass ends.
                 dc.SelectObject(old);
             }
             CPen wide(PS_SOLID, 3, RGB(0, 128, 0));
             dc.SelectObject(&wide);
             const POINT pts[] = {{4, 40}, {30, 34}, {60, 44}};
             dc.Polyline(pts, 3);
             dc.SelectStockObject(BLACK_PEN);
         }},
        {"shapes",
         [](CDC& dc) {
             CBrush grey(RGB(200, 200, 200));
             dc.SelectObject(&grey);
             dc.Rectangle(2, 2, 20, 14);
             dc.RoundRect(24, 2, 44, 14, 8, 8);
             dc.Ellipse(48, 2, 62, 14);
             const POINT tri[] = {{4, 44}, {18, 18}, {30, 44}};
             dc.Polygon(tri, 3);
             Styled(dc);
             dc.Rectangle(34, 18, 62, 44);
             dc.SelectStockObject(BLACK_PEN);
             dc.SelectStockObject(WHITE_BRUSH);
         }},
        {"arcs",
         [](CDC& dc) {
             CBrush yellow(RGB(240, 220, 0));
             dc.SelectObject(&yellow);
             // The last two points give the start and end directions, and GDI goes
             // counterclockwise between them. From the right (22, 12) to the top (12, 2) this is
             // the upper right quarter; the chord below goes from right to left and closes the
             // upper half.
             dc.Arc(2, 2, 22, 22, 22, 12, 12, 2);
             dc.Chord(24, 2, 44, 22, 44, 12, 24, 12);
             dc.Pie(44, 2, 64, 22, 64, 12, 54, 2);
             dc.SelectStockObject(WHITE_BRUSH);
         }},
        {"frames",
         [](CDC& dc) {
             CRect r(2, 2, 30, 20);
             // The colours here come from GetSysColor, so the reference picture stays valid only
             // while those values stay the same.
             dc.Draw3dRect(&r, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
             CRect e(34, 2, 62, 20);
             dc.FillSolidRect(&e, GetSysColor(COLOR_3DFACE));
             dc.DrawEdge(&e, EDGE_SUNKEN, BF_RECT);
             CRect f(2, 24, 30, 44);
             CBrush red(RGB(200, 0, 0));
             dc.FrameRect(&f, &red);
             CRect g(34, 24, 62, 44);
             dc.DrawFocusRect(&g);
         }},
        {"controls",
         [](CDC& dc) {
             CRect check(2, 2, 15, 15), checked(18, 2, 31, 15), radio(34, 2, 47, 15), dot(50, 2, 63, 15);
             dc.DrawFrameControl(&check, DFC_BUTTON, DFCS_BUTTONCHECK);
             dc.DrawFrameControl(&checked, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
             dc.DrawFrameControl(&radio, DFC_BUTTON, DFCS_BUTTONRADIO);
             dc.DrawFrameControl(&dot, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
             CRect push(2, 20, 30, 44), left(34, 20, 50, 36), down(50, 20, 64, 36);
             dc.DrawFrameControl(&push, DFC_BUTTON, DFCS_BUTTONPUSH);
             dc.DrawFrameControl(&left, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE);
             dc.DrawFrameControl(&down, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
         }},
        {"text",
         [](CDC& dc) {
             CFont font;
             LOGFONT lf = Font(-11);
             font.CreateFontIndirect(&lf);
             CFont bold;
             lf = Font(-13);
             lf.lfWeight = FW_BOLD;
             lf.lfUnderline = 1;
             std::strcpy(lf.lfFaceName, "Times New Roman");
             bold.CreateFontIndirect(&lf);
             CFont turned;
             lf = Font(-10, 900);
             turned.CreateFontIndirect(&lf);
             CFont* old = dc.SelectObject(&font);
             CRect r(2, 2, 50, 30);
             const CString name = "Entité liée";
             dc.DrawText(name, &r, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
             dc.SelectObject(&bold);
             dc.SetTextColor(RGB(0, 0, 160));
             // The background mode is still opaque here, so the cell behind "Abc" is filled with
             // this colour. The turned text further down is drawn after the switch to transparent.
             dc.SetBkColor(RGB(255, 255, 180));
             dc.TextOut(2, 30, "Abc");
             dc.SelectObject(&turned);
             dc.SetBkMode(TRANSPARENT);
             dc.TextOut(52, 46, "Zoom");
             // The three fonts are local, so the previous font goes back before they are
             // destroyed.
             dc.SelectObject(old);
         }},
    };
    return pictures;
}

} // namespace

TEST(DCPictures, EachPrimitiveMatchesItsReference)
{
    // VANDREL_UPDATE_PICTURES=1 rewrites the references (look at them before keeping them).
    const bool update = std::getenv("VANDREL_UPDATE_PICTURES") != nullptr;
    CString reason;
    const bool fonts = CReferenceTextMeasurer::CheckFonts(&reason);
    for (const Picture& picture : Pictures()) {
        const bool text = std::string(picture.name) == "text";
        // Missing fonts count as a failure, not as a skip, and the other pictures are still
        // compared. The check comes before the update branch, so a text reference is never
        // rewritten with substitute fonts.
        if (text && !fonts) {
            ADD_FAILURE() << reason.GetString();
            continue;
        }
        // A new canvas for each picture keeps colours, modes and pens left by one drawing out of
        // the next. All drawing code above has to fit into 64 × 48 pixels.
        Canvas canvas(64, 48);
        picture.draw(canvas.dc);
        const QString path = QString::fromStdString(DrawingDir() + "/" + picture.name + ".png");
        // Only the presence of the variable counts, so setting it to 0 also rewrites the
        // references. In this mode nothing is compared.
        if (update) {
            QDir().mkpath(QString::fromStdString(DrawingDir()));
            canvas.Image().save(path);
            continue;
        }
        // Glyph edges may shade differently with another rasteriser version.
        EXPECT_TRUE(PictureMatches(canvas.Image(), path, text ? 96 : 8, text ? 40 : 0)) << picture.name;
    }
}
