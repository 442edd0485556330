// The device contexts of windows: painting only what was invalidated,
// feedback drawn outside the paint message, owner-drawn controls.
#include "platform/ui/ListBox.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/Static.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowDC.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

namespace {

class CPainted : public CWnd {
public:
    std::vector<CRect> painted;
    int erased = 0;
    COLORREF fill = RGB(0, 0, 200);
    void OnPaint()
    {
        CPaintDC dc(this);
        painted.push_back(dc.m_ps.rcPaint);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, fill);
    }
    BOOL OnEraseBkgnd(CDC* dc)
    {
        ++erased;
        return CWnd::OnEraseBkgnd(dc);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainted, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class COwnerStatic : public CStatic {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        CDC* dc = CDC::FromHandle(item->hDC);
        CRect r = item->rcItem;
        r.DeflateRect(2, 2);
        dc->FillSolidRect(&r, RGB(200, 0, 0));
    }
};

class COwnerList : public CListBox {
public:
    std::vector<UINT> drawn;
    LOGFONT font;     // the DC's, at the last item drawn
    TEXTMETRIC metrics;
    CRect rect;
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        EXPECT_EQ(item->CtlType, static_cast<UINT>(ODT_LISTBOX));
        drawn.push_back(item->itemID);
        CDC* dc = CDC::FromHandle(item->hDC);
        font = dc->GetCurrentFont()->LogFont();
        dc->GetTextMetrics(&metrics);
        rect = item->rcItem;
        dc->FillSolidRect(&item->rcItem, item->itemData == 2 ? RGB(0, 160, 0) : RGB(160, 0, 0));
    }
};

} // namespace

TEST(DCWindows, PaintDCPaintsOnlyWhatWasInvalidated)
{
    EnsureQtApplication();
    CPainted wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(wnd);
    ASSERT_FALSE(wnd.painted.empty());
    EXPECT_EQ(wnd.painted.back(), CRect(0, 0, 60, 40));
    EXPECT_EQ(shown.Pixel(30, 20), RGB(0, 0, 200));

    // Only the invalidated part repaints; the rest keeps its pixels.
    wnd.painted.clear();
    wnd.erased = 0;
    wnd.fill = RGB(0, 150, 0);
    CRect part(10, 10, 20, 15);
    wnd.InvalidateRect(&part, FALSE);
    shown = CUiTestDriver::ScreenPicture(wnd);
    ASSERT_EQ(wnd.painted.size(), 1u);
    EXPECT_EQ(wnd.painted.back(), part);
    EXPECT_EQ(wnd.erased, 0);
    EXPECT_EQ(shown.Pixel(12, 12), RGB(0, 150, 0));
    EXPECT_EQ(shown.Pixel(30, 20), RGB(0, 0, 200));
    wnd.Invalidate();
    CUiTestDriver::ScreenPicture(wnd);
    EXPECT_EQ(wnd.erased, 1);
    wnd.DestroyWindow();
}

// A hidden window keeps no pixels: what changed in it while hidden, without a
// repaint asked (a tip's new text), shows once it is shown again; so do its
// children.
TEST(DCWindows, AWindowShownAgainPaintsAllOfItself)
{
    EnsureQtApplication();
    CPainted wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    CPainted child;
    ASSERT_TRUE(child.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 25), &wnd, 1));
    child.fill = RGB(200, 0, 0);
    ASSERT_EQ(CUiTestDriver::ScreenPicture(wnd).Pixel(30, 30), RGB(0, 0, 200));
    std::string why;
    for (int cmdShow : {SW_SHOW, SW_SHOWNA}) {
        SCOPED_TRACE(cmdShow);
        wnd.ShowWindow(SW_HIDE);
        wnd.fill = wnd.fill == RGB(0, 150, 0) ? RGB(0, 0, 200) : RGB(0, 150, 0);
        child.fill = child.fill == RGB(200, 0, 0) ? RGB(200, 200, 0) : RGB(200, 0, 0);
        wnd.ShowWindow(cmdShow);
        const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(wnd);
        EXPECT_EQ(shown.Pixel(30, 30), wnd.fill);
        EXPECT_EQ(shown.Pixel(10, 10), child.fill);
        EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(wnd, &why)) << why;
    }
    wnd.DestroyWindow();
}

TEST(DCWindows, ClientDCFeedbackShowsAndErasesWithoutRepaint)
{
    EnsureQtApplication();
    CPainted wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    CUiTestDriver::ScreenPicture(wnd); // the first paint
    ASSERT_EQ(wnd.painted.size(), 1u);
    const CRect band(5, 5, 40, 30);
    auto toggle = [&] {
        CClientDC dc(&wnd);
        dc.SetROP2(R2_NOT);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&band);
    };
    toggle();
    CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(wnd);
    EXPECT_EQ(shown.Pixel(5, 5), RGB(255, 255, 55)); // inverted blue
    EXPECT_EQ(shown.Pixel(20, 20), RGB(0, 0, 200));  // inside the band: untouched
    toggle();
    shown = CUiTestDriver::ScreenPicture(wnd);
    EXPECT_EQ(shown.Pixel(5, 5), RGB(0, 0, 200));
    EXPECT_EQ(wnd.painted.size(), 1u) << "feedback never asks the window to paint";

    // An invalidated area is painted over, feedback there included.
    toggle();
    wnd.Invalidate(FALSE);
    shown = CUiTestDriver::ScreenPicture(wnd);
    EXPECT_EQ(wnd.painted.size(), 2u);
    EXPECT_EQ(shown.Pixel(5, 5), RGB(0, 0, 200));

    // A client DC of a window that does not paint itself only measures.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, "", "", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    CClientDC measuring(&plain);
    EXPECT_GT(measuring.GetTextExtent("abc").cx, 0);
    EXPECT_EQ(measuring.GetPixel(1, 1), CLR_INVALID);
}

TEST(DCWindows, OwnerDrawnStaticDrawsThroughItsDC)
{
    EnsureQtApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 80, 40), nullptr, 0));
    COwnerStatic item;
    ASSERT_TRUE(item.Create("", static_cast<DWORD>(SS_OWNERDRAW) | WS_VISIBLE, CRect(5, 5, 45, 25), &parent, 7));
    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(item);
    EXPECT_EQ(shown.Pixel(20, 10), RGB(200, 0, 0));
    EXPECT_NE(shown.Pixel(0, 0), RGB(200, 0, 0));
}

TEST(DCWindows, OwnerDrawnListItemsAndWindowFonts)
{
    EnsureQtApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    QFont dialogFont(QStringLiteral("MS Sans Serif"));
    dialogFont.setPointSize(8);
    parent.GetWidget()->setFont(dialogFont);
    COwnerList list;
    ASSERT_TRUE(list.Create(static_cast<DWORD>(LBS_OWNERDRAWFIXED) | WS_VISIBLE, CRect(0, 0, 80, 80), &parent, 9));
    list.AddString(reinterpret_cast<LPCTSTR>(1));
    list.AddString(reinterpret_cast<LPCTSTR>(2));
    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(list);
    ASSERT_GE(list.drawn.size(), 2u);
    EXPECT_EQ(shown.Pixel(10, 2), RGB(160, 0, 0));
    bool second = false;
    for (int y = 0; y < shown.height; ++y)
        second = second || shown.Pixel(10, y) == RGB(0, 160, 0);
    EXPECT_TRUE(second);

    // The items are drawn in the font the list shows text in (a dialog's
    // template font here), and they are as high as a line of it.
    EXPECT_EQ(list.font.lfHeight, -11);
    EXPECT_EQ(list.font.lfWeight, FW_NORMAL);
    EXPECT_EQ(list.rect.Height(), list.metrics.tmHeight);

    // WM_SETFONT reaches the widget in the bundled face; WM_GETFONT gives the object back.
    CFont font;
    LOGFONT lf;
    lf.lfHeight = -15;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    font.CreateFontIndirect(&lf);
    parent.SetFont(&font);
    EXPECT_EQ(parent.GetFont(), &font);
    EXPECT_EQ(parent.GetWidget()->font().pixelSize(), 15);
    EXPECT_EQ(parent.GetWidget()->font().family(), QString("Liberation Serif"));
    EXPECT_TRUE(parent.GetWidget()->font().bold());
    // A list's own font is the one its items are drawn in.
    list.SetFont(&font);
    CUiTestDriver::ScreenPicture(list); // the list repaints in its new font
    EXPECT_EQ(list.font, lf);
}
