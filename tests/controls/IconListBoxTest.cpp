// The icon list box: cells of an icon and its margin, flowing down then
// across, and what one cell draws.

#include "controls/libraries/IconListBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

namespace {

// The drawing test reads pixels by their place in this cell: pixel 0 is the frame, 1 and 2 are
// blank margin, 3 to 34 the icon, 35 and 36 blank margin again, and 37 the far frame.
constexpr int kCell = 38; // a 32-pixel icon and 3 pixels around it
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class IconListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected rectangles are fixed numbers, so they hold only where the system icon is 32
        // pixels: 32 + 6 = 38. With another size the assertion ends SetUp and the test body does
        // not run.
        ASSERT_EQ(GetSystemMetrics(SM_CXICON) + 6, kCell);
        ASSERT_EQ(GetSystemMetrics(SM_CYICON) + 6, kCell);
        // A black, opaque icon.
        ASSERT_TRUE(images.Create(32, 32, ILC_COLOR32, 0, 1));
        ASSERT_TRUE(images.SetImageCount(1));
        icon = images.ExtractIcon(0);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_EXTENDEDSEL,
                               CRect(0, 0, 200, 100), &host, 8651));
    }
    // ExtractIcon gives the caller an icon of its own, which the image list does not free.
    void TearDown() override { DestroyIcon(icon); }

    // One cell drawn on white.
    CUiTestDriver::Picture Cell(UINT itemID, UINT action, UINT state, HICON shown)
    {
        // DrawItem is called directly with a hand-filled structure, so no window has to paint. The
        // cell starts at (0, 0), so picture coordinates are cell coordinates, and a pixel left
        // untouched stays white.
        return CUiTestDriver::Drawn(CSize(kCell, kCell), kWhite, [&](CDC& dc) {
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_LISTBOX;
            draw.itemID = itemID;
            draw.itemAction = action;
            draw.itemState = state;
            draw.hDC = dc.GetSafeHdc();
            draw.rcItem = CRect(0, 0, kCell, kCell);
            draw.itemData = reinterpret_cast<UINT_PTR>(shown);
            box.DrawItem(&draw);
        });
    }

    CImageList images;
    HICON icon = nullptr;
    CWnd host;
    CIconListBox box;
};

TEST_F(IconListBox, CellsHoldAnIconAndItsMarginDownThenAcross)
{
    // The handle travels in the string argument. An owner-drawn box without LBS_HASSTRINGS keeps
    // that value as item data and does not read it as text, which is why GetItemData(4) gives the
    // icon back.
    for (int i = 0; i < 5; ++i)
        box.AddString(reinterpret_cast<LPCTSTR>(icon));
    EXPECT_EQ(box.GetItemHeight(0), kCell);
    const auto rectOf = [&](int index) {
        RECT rect{};
        EXPECT_EQ(box.GetItemRect(index, &rect), 0);
        return CRect(rect);
    };
    // Two whole cells fit in 100 pixels: the third starts the next column.
    EXPECT_EQ(rectOf(0), CRect(0, 0, kCell, kCell));
    EXPECT_EQ(rectOf(1), CRect(0, kCell, kCell, 2 * kCell));
    EXPECT_EQ(rectOf(2), CRect(kCell, 0, 2 * kCell, kCell));
    // With two rows per column, entry 4 falls in column 4 / 2 = 2 and row 4 % 2 = 0, so its left
    // edge is 2 * 38 = 76.
    EXPECT_EQ(rectOf(4), CRect(2 * kCell, 0, 3 * kCell, kCell));
    EXPECT_EQ(reinterpret_cast<HICON>(box.GetItemData(4)), icon);
}

TEST_F(IconListBox, CellFramesInTheSelectionColourAndDrawsTheIconInsideItsMargin)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // A white highlight could not be told from the white the cell is drawn on, and the frame
    // checks would prove nothing.
    ASSERT_NE(highlight, kWhite);
    const struct {
        const char* name;
        UINT action;
        UINT state;
        HICON shown;
        COLORREF frame;
        bool iconDrawn;
    } cases[] = {
        {"selected", ODA_DRAWENTIRE, ODS_SELECTED, icon, highlight, true},
        {"not selected", ODA_DRAWENTIRE, 0, icon, window, true},
        {"selection change only", ODA_SELECT, ODS_SELECTED, icon, highlight, false},
        {"entry without an icon", ODA_DRAWENTIRE, ODS_SELECTED, nullptr, highlight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = Cell(0, c.action, c.state, c.shown);
        // A one-pixel frame on every side.
        for (const CPoint p : {CPoint(0, 0), CPoint(kCell - 1, kCell - 1), CPoint(0, kCell - 1), CPoint(kCell / 2, 0)})
            EXPECT_EQ(picture.Pixel(p.x, p.y), c.frame) << p.x << "," << p.y;
        EXPECT_EQ(picture.Pixel(1, 1), kWhite);
        EXPECT_EQ(picture.Pixel(2, 2), kWhite);
        // The icon covers (3, 3) to (34, 34).
        const COLORREF inside = c.iconDrawn ? kBlack : kWhite;
        EXPECT_EQ(picture.Pixel(3, 3), inside);
        EXPECT_EQ(picture.Pixel(34, 34), inside);
        EXPECT_EQ(picture.Pixel(35, 35), kWhite);
    }
}

TEST_F(IconListBox, NoLineDrawsOnlyTheFocusRectangle)
{
    // Windows sends item -1 when an empty list box takes the focus. The icon is passed all the
    // same, so the white centre shows that it is ignored.
    const auto picture = Cell(static_cast<UINT>(-1), ODA_FOCUS, ODS_FOCUS, icon);
    int marked = 0;
    // A focus rectangle is dotted, so the top row is searched for marks instead of expecting one
    // at a given pixel.
    for (int x = 0; x < kCell; ++x)
        marked += picture.Pixel(x, 0) != kWhite;
    EXPECT_GT(marked, 0);
    EXPECT_EQ(picture.Pixel(kCell / 2, kCell / 2), kWhite);
}

} // namespace
