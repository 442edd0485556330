// A tree painted into a device context it is given: at the DC's viewport
// origin, inside its clipping, the tree's own lines and buttons drawn.

#include "platform/draw/DC.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TreeCtrl.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kWidth = 160;
constexpr int kHeight = 90;

struct TreeFixture {
    CWnd host;
    CTreeCtrl tree;
    TreeFixture()
    {
        EXPECT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0));
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                CRect(0, 0, kWidth, kHeight), &host, 1001));
        const HTREEITEM root = tree.InsertItem("Racine");
        tree.InsertItem("Enfant", root);
        tree.InsertItem("Autre", root);
        tree.InsertItem("Fermé", tree.InsertItem("Second"));
        tree.Expand(root, TVE_EXPAND);
    }
    // The tree painted into a red bitmap, the DC prepared by `prepare`.
    CUiTestDriver::Picture Paint(const std::function<void(CDC&)>& prepare)
    {
        CBitmap bitmap;
        bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kWidth, kHeight, kRed);
        prepare(dc);
        tree.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        dc.SelectObject(old);
        return CUiTestDriver::PictureOf(bitmap);
    }
};

int CountOf(const CUiTestDriver::Picture& picture, COLORREF colour, const CRect& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += picture.Pixel(x, y) == colour;
    return count;
}

} // namespace

TEST(TreePaint, TheTreePaintsItselfAtTheViewportOriginOfTheDC)
{
    TreeFixture f;
    const CUiTestDriver::Picture plain = f.Paint([](CDC&) {});
    const CRect all(0, 0, kWidth, kHeight);
    // Its background and something dark (lines, buttons, texts) cover the client area.
    EXPECT_EQ(CountOf(plain, kRed, all), 0);
    EXPECT_GT(CountOf(plain, RGB(0, 0, 0), all), 20);

    // Shifted left and down by the origin: the same pixels, moved.
    const CUiTestDriver::Picture shifted = f.Paint([](CDC& dc) { dc.SetViewportOrg(-20, 7); });
    int differing = 0;
    for (int y = 7; y < kHeight; ++y)
        for (int x = 0; x < kWidth - 20; ++x)
            differing += shifted.Pixel(x, y) != plain.Pixel(x + 20, y - 7);
    EXPECT_EQ(differing, 0);
    // Above the shifted tree nothing was painted.
    EXPECT_EQ(CountOf(shifted, kRed, CRect(0, 0, kWidth, 7)), kWidth * 7);
}

TEST(TreePaint, TheTreeStaysInsideTheClippingOfTheDC)
{
    TreeFixture f;
    const CUiTestDriver::Picture clipped = f.Paint([](CDC& dc) { dc.IntersectClipRect(0, 0, 50, kHeight); });
    EXPECT_EQ(CountOf(clipped, kRed, CRect(0, 0, 50, kHeight)), 0);
    EXPECT_EQ(CountOf(clipped, kRed, CRect(50, 0, kWidth, kHeight)), (kWidth - 50) * kHeight);
    // A DC without a device measures only: nothing happens.
    CDC measuring;
    EXPECT_EQ(f.tree.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(measuring.GetSafeHdc()), 0), 0);
}
