/*
 * Checks that scroll bars appear when the content needs them, that positions stay within range and
 * that the drawing follows the position. The fixture puts a 400 by 200 view in a parent window; a
 * separate test uses the bars of a plain window. A visible bar takes room from the client area, so
 * expected sizes and limits are derived from the bar thickness of the current Qt style. Pixel
 * checks go through Shown, which repaints the view and reads it back as an image.
 */
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <string>

namespace {

// A white page with a red square at (300, 300)-(340, 340) in logical units.
class CSquareView : public CScrollView {
public:
    void OnDraw(CDC* dc) override
    {
        CRect client;
        GetClientRect(&client);
        const CPoint pos = GetDeviceScrollPosition();
        // The white area is moved by the scroll position so that it covers what is visible. Filled
        // from (0, 0), it would scroll away with the page and leave the rest unpainted.
        const CRect page(pos.x, pos.y, pos.x + client.Width(), pos.y + client.Height());
        dc->FillSolidRect(&page, RGB(255, 255, 255));
        dc->FillSolidRect(300, 300, 40, 40, RGB(255, 0, 0));
    }
};

// The thickness depends on the Qt style in use, so the tests ask for it instead of assuming a
// number.
int BarExtent(CWnd& wnd) { return wnd.GetWidget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, wnd.GetWidget()); }

CSize ClientSize(CWnd& wnd)
{
    CRect client;
    wnd.GetClientRect(&client);
    return client.Size();
}

// Finds bars whether they are visible or hidden, and returns nullptr when the window has none of
// that orientation.
QScrollBar* QtBar(CWnd& wnd, Qt::Orientation orientation)
{
    for (QScrollBar* bar : wnd.GetWidget()->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation)
            return bar;
    return nullptr;
}

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
        m_view = new CSquareView; // ends with its window
        ASSERT_TRUE(m_view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 400, 200),
                                   &m_parent, 1));
        m_extent = BarExtent(*m_view);
    }
    // Destroying the parent ends the view as well; deleting m_view here would free it twice.
    void TearDown() override { m_parent.DestroyWindow(); }

    QImage Shown()
    {
        // Invalidate marks the view, UpdateWindow paints it, and the event loop then lets Qt
        // finish before the picture is taken.
        m_view->Invalidate();
        m_view->UpdateWindow();
        QApplication::processEvents();
        // Each call overwrites the same file. Images returned earlier stay valid, since they were
        // already loaded into memory.
        const std::string path = std::string(VANDREL_TEST_OUTPUT_DIR) + "/scrollview.png";
        EXPECT_TRUE(CUiTestDriver::SaveImage(*m_view, path));
        return QImage(QString::fromStdString(path));
    }

    CWnd m_parent;
    CSquareView* m_view = nullptr;
    int m_extent = 0;
};

TEST_F(ScrollViewTest, BarsAppearOnlyWhereTheTotalExceedsTheClient)
{
    struct Case {
        CSize total;
        bool horz, vert;
    };
    // In order on one view: bars come and go as the total changes. 395 wide
    // only needs the horizontal bar once the vertical one has taken its room.
    const Case cases[] = {
        {{1000, 800}, true, true},
        {{150, 50}, false, false},
        {{150, 500}, false, true},
        {{395, 500}, true, true},
        {{1000, 100}, true, false},
        {{400, 200}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total.cx << " x " << c.total.cy);
        m_view->SetScrollSizes(MM_TEXT, c.total);
        const CSize client = ClientSize(*m_view);
        // The vertical bar narrows the client and the horizontal one lowers it. A total of 400 by
        // 200 fits exactly, so it needs neither.
        EXPECT_EQ(client, CSize(400 - (c.vert ? m_extent : 0), 200 - (c.horz ? m_extent : 0)));
        const struct {
            int bar;
            bool shown;
            LONG total, page;
        } axes[] = {{SB_HORZ, c.horz, c.total.cx, client.cx}, {SB_VERT, c.vert, c.total.cy, client.cy}};
        for (const auto& axis : axes) {
            SCROLLINFO info;
            ASSERT_TRUE(m_view->GetScrollInfo(axis.bar, &info));
            if (axis.shown) {
                EXPECT_EQ(info.nMin, 0);
                // The maximum is inclusive: a total of 1000 gives the range 0 to 999.
                EXPECT_EQ(info.nMax, axis.total - 1);
                EXPECT_EQ(info.nPage, static_cast<UINT>(axis.page));
            } else {
                // A hidden bar has to fall back to 0, or the content would stay shifted with no
                // bar to move it back.
                EXPECT_EQ(info.nPos, 0);
            }
        }
    }
    EXPECT_EQ(m_view->GetDeviceScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, BarActionsScrollByThePageAndRedrawAtTheNewOrigin)
{
    m_view->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    // Read after the first call, when both bars have taken their room; the second call then passes
    // this size as the page.
    const CSize client = ClientSize(*m_view);
    m_view->SetScrollSizes(MM_TEXT, CSize(1000, 800), client, CSize(10, 10));
    const CPoint insideSquare(310, 310);
    ASSERT_GT(insideSquare.y, client.cy); // below the window at first
    // The last visible row is above 300, where the square begins, so it is white. The mask drops
    // the alpha byte.
    EXPECT_EQ(Shown().pixel(insideSquare.x, client.cy - 1) & 0xFFFFFF, 0xFFFFFFu);

    // A page down on the vertical bar, as the user clicks below its thumb.
    QScrollBar* vert = QtBar(*m_view, Qt::Vertical);
    ASSERT_NE(vert, nullptr);
    vert->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_view->GetDeviceScrollPosition(), CPoint(0, client.cy));
    EXPECT_EQ(m_view->GetScrollPos(SB_VERT), client.cy);
    EXPECT_EQ(vert->value(), client.cy);
    const QImage after = Shown();
    // After scrolling by one client height, page row 310 appears at 310 - client.cy.
    EXPECT_EQ(after.pixel(insideSquare.x, insideSquare.y - client.cy) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(after.pixel(insideSquare.x, 295 - client.cy) & 0xFFFFFF, 0xFFFFFFu);

    // The other requests of the bars, within the range.
    const LONG maxY = 800 - client.cy, maxX = 1000 - client.cx;
    // Each step starts where the one before ended: from client.cy a line down adds 10, a page up
    // leaves 10, a line up reaches 0 and another stays there. The bottom and an oversized thumb
    // position stop at total minus client.
    const struct {
        UINT message, code, pos;
        CPoint expected;
    } steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, 0, {0, client.cy + 10}},
        {WM_VSCROLL, SB_PAGEUP, 0, {0, 10}},
        {WM_VSCROLL, SB_LINEUP, 0, {0, 0}},
        {WM_VSCROLL, SB_LINEUP, 0, {0, 0}},
        {WM_VSCROLL, SB_BOTTOM, 0, {0, maxY}},
        {WM_VSCROLL, SB_PAGEDOWN, 0, {0, maxY}},
        {WM_HSCROLL, SB_THUMBTRACK, 123, {123, maxY}},
        {WM_HSCROLL, SB_THUMBPOSITION, 5000, {maxX, maxY}},
        {WM_HSCROLL, SB_ENDSCROLL, 0, {maxX, maxY}},
        {WM_HSCROLL, SB_TOP, 0, {0, maxY}},
    };
    for (const auto& s : steps) {
        // The thumb position travels in the high word of the parameter, so it has to fit in 16
        // bits.
        m_view->SendMessage(s.message, MAKEWPARAM(static_cast<WORD>(s.code), static_cast<WORD>(s.pos)), 0);
        EXPECT_EQ(m_view->GetDeviceScrollPosition(), s.expected) << "code " << s.code;
        EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), s.expected.x);
    }

    // Setting the bar's position (as zooming does) moves the drawing with it.
    m_view->SetScrollPos(SB_VERT, 250);
    EXPECT_EQ(Shown().pixel(insideSquare.x, insideSquare.y - 250) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ScrollViewTest, GrowingTheWindowHidesBarsAndPullsThePositionBack)
{
    m_view->SetScrollSizes(MM_TEXT, CSize(450, 250));
    m_view->ScrollToPosition(CPoint(1000, 1000));
    // Both bars show, so the limit is the total minus the reduced client: with a bar of 16 it
    // would be 450 - 384 = 66 across.
    EXPECT_EQ(m_view->GetDeviceScrollPosition(), CPoint(450 - (400 - m_extent), 250 - (200 - m_extent)));
    m_view->MoveWindow(0, 0, 480, 260);
    EXPECT_EQ(ClientSize(*m_view), CSize(480, 260));
    // The whole content now fits, so the old position would show empty space beyond its end and
    // has to return to 0.
    EXPECT_EQ(m_view->GetDeviceScrollPosition(), CPoint(0, 0));
}

TEST(WindowScrollBarTest, InfoIsClampedAndAnUncoveredRangeHidesTheBar)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "", "", WS_POPUP, CRect(0, 0, 120, 90), nullptr, 0));
    const int extent = BarExtent(wnd);

    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 10;
    info.nMax = 109;
    info.nPage = 30;
    info.nPos = 500;
    ASSERT_TRUE(wnd.SetScrollInfo(SB_VERT, &info));
    // The last position is the one at which the page ends on the maximum: 80 to 109 is 30 units.
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 80); // 109 - 30 + 1
    EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 80);
    EXPECT_EQ(ClientSize(wnd), CSize(120 - extent, 90));
    // Returns the position before the call, while the new one is raised from -4 to the minimum of
    // 10.
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, -4), 80);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 10);

    // A page larger than the range is cut to it, and the bar goes away...
    info.fMask = SIF_PAGE;
    info.nPage = 1000;
    wnd.SetScrollInfo(SB_VERT, &info);
    SCROLLINFO back;
    wnd.GetScrollInfo(SB_VERT, &back);
    // The range 10 to 109 holds 100 positions, which caps the page.
    EXPECT_EQ(back.nPage, 100u);
    EXPECT_EQ(ClientSize(wnd), CSize(120, 90));
    // ...unless it is to stay, greyed out.
    info.fMask = SIF_PAGE | SIF_DISABLENOSCROLL;
    wnd.SetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(ClientSize(wnd), CSize(120 - extent, 90));
    EXPECT_FALSE(QtBar(wnd, Qt::Vertical)->isEnabled());

    // A range with one position hides the bar; a real one shows it.
    wnd.SetScrollRange(SB_HORZ, 0, 50);
    EXPECT_EQ(ClientSize(wnd), CSize(120 - extent, 90 - extent));
    int min = -1, max = -1;
    wnd.GetScrollRange(SB_HORZ, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 50);
    // The vertical bar stays, since the earlier flag keeps it visible though disabled; just the
    // horizontal one gives its room back.
    wnd.SetScrollRange(SB_HORZ, 7, 7);
    EXPECT_EQ(ClientSize(wnd), CSize(120 - extent, 90));
    // An explicit hide also removes the bar that was being kept greyed out.
    wnd.ShowScrollBar(SB_BOTH, FALSE);
    EXPECT_EQ(ClientSize(wnd), CSize(120, 90));
    wnd.DestroyWindow();
}

} // namespace
