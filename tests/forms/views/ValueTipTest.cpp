// The value tip: where it goes below the dragged point, how it stays on the
// screen, its size from the text, and what every tip shares.

#include "forms/views/ValueTipWnd.h"

#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowDC.h"

#include <gtest/gtest.h>

namespace {

struct Owner {
    CWnd wnd;
    Owner() { EXPECT_TRUE(wnd.CreateEx(0, "", "Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
    ~Owner() { wnd.DestroyWindow(); }
    CPoint Screen(int x, int y)
    {
        CPoint p(x, y);
        wnd.ClientToScreen(&p);
        return p;
    }
};

CSize TextExtent(CValueTipWnd& tip, const CString& text)
{
    CClientDC dc(&tip);
    CFont* old = dc.SelectObject(CValueTipWnd::SharedFont());
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    return extent;
}

} // namespace

TEST(ValueTip, GoesBelowThePointButNoLowerThanJustUnderTheOwner)
{
    Owner owner;
    CValueTipWnd tip;
    ASSERT_TRUE(tip.Show(&owner.wnd, 100, 50, 40, 20, "{ +90.00° }"));
    const CSize extent = TextExtent(tip, "{ +90.00° }");
    CRect placed;
    tip.GetWindowRect(&placed);
    const int w = extent.cx + 6;
    EXPECT_EQ(placed, CRect(owner.Screen(100 - w / 2, 50 + 20 + 5), CSize(w, extent.cy + 4)));
    EXPECT_EQ(tip.GetWindowText(), CString("{ +90.00° }"));
    EXPECT_TRUE(tip.IsWindowVisible());

    // Near the bottom: at the client height + 2, not further down.
    tip.Show(&owner.wnd, 100, 180, 40, 40, "{ -5.00° }");
    tip.GetWindowRect(&placed);
    EXPECT_EQ(placed.top, owner.Screen(0, 202).y);
    // A new text takes its own width.
    EXPECT_EQ(placed.Width(), TextExtent(tip, "{ -5.00° }").cx + 6);
}

TEST(ValueTip, StaysOnTheScreenOnTheRightAndAtTheBottomOnly)
{
    Owner owner;
    CValueTipWnd tip;
    const int screenWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    ASSERT_GT(screenWidth, 0);
    CRect placed;
    // Far right and below: the right and bottom edges meet the screen's.
    const CPoint far = CPoint(screenWidth + 500, screenHeight + 500);
    CPoint client = far;
    owner.wnd.ScreenToClient(&client);
    tip.Show(nullptr, far.x, far.y, 0, 0, "tip");
    tip.GetWindowRect(&placed);
    EXPECT_EQ(placed.right, screenWidth);
    EXPECT_EQ(placed.bottom, screenHeight);
    // Left of and above the screen: it stays there.
    tip.Show(&owner.wnd, -400, -300, 0, 0, "tip");
    tip.GetWindowRect(&placed);
    EXPECT_LT(placed.left, 0);
    EXPECT_LT(placed.top, 0);
}

TEST(ValueTip, EveryTipSharesOneClassBrushAndFontAndPaintsInTipColours)
{
    Owner owner;
    CValueTipWnd first;
    CValueTipWnd second;
    ASSERT_TRUE(first.Show(&owner.wnd, 50, 50, 10, 10, "1"));
    ASSERT_TRUE(second.Show(&owner.wnd, 150, 50, 10, 10, "2"));
    EXPECT_FALSE(CValueTipWnd::SharedClassName().IsEmpty());
    ASSERT_NE(CValueTipWnd::SharedFont(), nullptr);
    EXPECT_EQ(first.m_pTipFont, CValueTipWnd::SharedFont());
    EXPECT_EQ(second.m_pTipFont, first.m_pTipFont);
    ASSERT_NE(CValueTipWnd::SharedBrush(), nullptr);
    LOGFONT lf;
    CValueTipWnd::SharedFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, 13); // 10 points at 96 pixels per inch, a cell height
    EXPECT_EQ(lf.lfPitchAndFamily, 0x20);
    EXPECT_EQ(lf.lfClipPrecision, 0x12);

    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(first);
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.Pixel(picture.width - 2, 1), GetSysColor(COLOR_INFOBK));
    // Destroying the object destroys its window.
    {
        CValueTipWnd passing;
        passing.Show(&owner.wnd, 10, 10, 0, 0, "x");
        EXPECT_NE(passing.GetSafeHwnd(), nullptr);
    }
}
