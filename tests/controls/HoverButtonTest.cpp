/*
 * Tests CHoverButton through both its mouse handling and its pixels. The fixture makes an ordinary
 * button in a popup window and lets a CTestHover take it over. Hover tests send mouse messages and
 * read the flag and the capture. Drawing tests mostly set the fields directly, have Draw paint the
 * button on a bitmap and search the picture for known colours. The last test uses a window of its
 * own and compares pictures of the screen. Text positions depend on the fake measurer, which is in
 * place before any window exists.
 */
#include "controls/general/HoverButton.h"

#include "platform/draw/DC.h"
#include "platform/draw/IconFile.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

enum : UINT { kButtonId = 100 };
// Pixels are compared exactly with these colours, so they must equal what the button paints for
// its face and edges.
const COLORREF kFace = RGB(192, 192, 192);
const COLORREF kHighlight = RGB(255, 255, 255);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kHoverText = RGB(0, 0, 200);
// The tests pass this red to GiveIcon as a literal, so the two must change together or Bounds
// finds no icon.
const COLORREF kIconColour = RGB(255, 0, 0);

// Gives the fields to the tests.
class CTestHover : public CHoverButton {
public:
    using CHoverButton::m_bDrawBorder;
    using CHoverButton::m_bIsFlat;
    using CHoverButton::m_bMouseOver;
    using CHoverButton::m_bShowCaption;
    using CHoverButton::m_cxIcon;
    using CHoverButton::m_cyIcon;
    using CHoverButton::m_hIconHover;
    using CHoverButton::m_hIconNormal;
    using CHoverButton::m_nIconAlign;

    // Builds the icon by way of an image list, so no resource is needed. The size is also stored
    // in BYTE fields and must not exceed 255.
    void GiveIcon(int size, COLORREF colour)
    {
        // An opaque square of the colour (0x00RRGGBB pixels).
        const DWORD rgb = static_cast<DWORD>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
        const std::vector<DWORD> pixels(static_cast<size_t>(size * size), rgb);
        CBitmap square;
        square.CreateBitmap(size, size, 1, 32, pixels.data());
        CImageList list;
        list.Create(size, size, ILC_COLOR32, 1, 0);
        list.Add(&square, static_cast<CBitmap*>(nullptr));
        // Both fields share one handle, so the icon looks the same whether or not the mouse is
        // over the button.
        m_hIconHover = m_hIconNormal = list.ExtractIcon(0);
        m_cxIcon = m_cyIcon = static_cast<BYTE>(size);
    }
};

using Picture = CUiTestDriver::Picture;

COLORREF Pixel(const Picture& image, int x, int y) { return image.Pixel(x, y); }

// The smallest rectangle holding every pixel of `colour`; empty when none.
CRect Bounds(const Picture& image, COLORREF colour)
{
    // Starts inside out, so the first match sets all four sides. Right and bottom are exclusive: a
    // single pixel at (3, 16) gives (3, 16, 4, 17).
    CRect r(image.width, image.height, 0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Pixel(image, x, y) == colour)
                r = CRect(std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                          std::max<LONG>(r.bottom, y + 1));
    // Without a match the rectangle is still inside out. It is replaced by a zero one, so that it
    // compares equal to the CRect() in the tables.
    return r.IsRectEmpty() ? CRect() : r;
}

// How many pixels of column `x` (between the edges) are not the face colour.
int NotFace(const Picture& image, int x)
{
    int count = 0;
    // Skips four rows at the top and bottom, so the horizontal edges do not count. A height of 40
    // leaves rows 4 to 35.
    for (int y = 4; y < image.height - 4; ++y)
        count += Pixel(image, x, y) != kFace;
    return count;
}

// A window holding a template-made push button that the hover button takes over.
class HoverButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        ASSERT_TRUE(m_host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0));
        // The rectangle makes the button 100 by 40 pixels, so 99 and 39 are the last column and
        // row throughout the tests.
        ASSERT_TRUE(m_plain.Create("Modèle", BS_PUSHBUTTON | WS_VISIBLE, CRect(20, 20, 120, 60), &m_host, kButtonId));
        // Finds the button by its id in the host, so both must exist by now. From here on m_button
        // handles that window's messages.
        ASSERT_TRUE(m_button.SubclassDlgItem(kButtonId, &m_host));
        m_button.SetFont(&m_font);
        m_button.SetHoverTextColor(kHoverText, FALSE);
        // Hovering is tested with an active window, so the host is brought to the front and the
        // resulting messages are handled first.
        m_host.SetForegroundWindow();
        AfxPumpWaitingMessages();
    }
    void TearDown() override
    {
        // A test that stops early can leave the capture with the button, so it is released before
        // the window goes.
        CWnd::ReleaseCapture();
        m_host.DestroyWindow();
    }

    void Move(UINT flags, int x, int y)
    {
        // Coordinates are relative to the button. A negative one survives the cast to WORD because
        // its low 16 bits are kept: -3 travels as 0xFFFD and is read back as signed.
        m_button.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }

    // Draws the button as its owner would ask it to, on a bitmap of its size.
    Picture Draw(UINT state)
    {
        CRect client;
        m_button.GetClientRect(&client);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(&client, RGB(0, 255, 0)); // what the button does not paint stays green
        DRAWITEMSTRUCT record;
        record.CtlType = ODT_BUTTON;
        record.CtlID = kButtonId;
        record.itemAction = ODA_DRAWENTIRE;
        record.itemState = state;
        record.hwndItem = m_button.GetSafeHwnd();
        record.hDC = dc.GetSafeHdc();
        record.rcItem = client;
        // Called directly, so the pressed, focused or disabled look comes from `state` alone,
        // while the hover look comes from m_bMouseOver.
        m_button.DrawItem(&record);
        // The bitmap is declared after dc and so destroyed before it; it must not still be
        // selected then, nor while its pixels are read.
        dc.SelectObject(old);
        return CUiTestDriver::PictureOf(bitmap);
    }

    // The order of these members matters: the scope needs the address of the fake, and both must
    // outlive the font and windows below. Destruction runs the other way.
    CFakeTextMeasurer m_fake;
    CTextMeasurerScope m_scope{&m_fake};
    CWinApp m_app{"Vandrel"};
    CFont m_font;
    CWnd m_host;
    CButton m_plain;
    CTestHover m_button;
};

} // namespace

TEST_F(HoverButtonTest, TakingOverMakesTheButtonOwnerDrawn)
{
    // The mask leaves only the button type. SetUp created a push button, so the owner-drawn type
    // can only come from the takeover.
    EXPECT_EQ(m_button.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    EXPECT_EQ(m_button.GetWindowText(), "Modèle");
}

TEST_F(HoverButtonTest, MouseOverFollowsEnterAndLeave)
{
    ASSERT_TRUE(GetActiveWindow());
    struct Step {
        const char* what;
        UINT flags;
        int x, y;
        BOOL over;
        bool captured;
    };
    // Each step starts from the state the previous one left, so the order is part of the test.
    // (99, 39) is the last pixel inside and (100, 39) the first outside. From there a held mouse
    // button keeps the capture but not the light, until a move without it at x = 150 gives up the
    // capture as well.
    const Step steps[] = {
        {"enter", 0, 5, 5, TRUE, true},
        {"inside", 0, 50, 20, TRUE, true},
        {"leave", 0, -3, 5, FALSE, false},
        {"enter pressed", MK_LBUTTON, 5, 5, FALSE, false}, // a drag from elsewhere does not light it
        {"enter again", 0, 99, 39, TRUE, true},
        {"drag out", MK_LBUTTON, 100, 39, FALSE, true},  // keeps the capture until the release
        {"drag back", MK_LBUTTON, 5, 5, FALSE, true},    // still held: lights only after the release
        {"released outside", 0, 150, 5, FALSE, false},
    };
    for (const Step& s : steps) {
        Move(s.flags, s.x, s.y);
        EXPECT_EQ(m_button.m_bMouseOver, s.over) << s.what;
        EXPECT_EQ(CWnd::GetCapture() == &m_button, s.captured) << s.what;
    }

    Move(0, 5, 5);
    ASSERT_TRUE(m_button.m_bMouseOver);
    // Losing the focus must end the hover even though no mouse move reports a leave.
    m_button.SendMessage(WM_KILLFOCUS);
    EXPECT_FALSE(m_button.m_bMouseOver);
}

TEST_F(HoverButtonTest, ClassicButtonIgnoresTheMouseAndShowsItsFocus)
{
    m_button.m_bIsFlat = FALSE;
    Move(0, 5, 5);
    EXPECT_FALSE(m_button.m_bMouseOver);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    const Picture plain = Draw(0);
    EXPECT_EQ(Pixel(plain, 0, 20), kHighlight);        // raised edge
    EXPECT_EQ(Pixel(plain, 99, 20), RGB(0, 0, 0));     // dark shadow outside
    EXPECT_EQ(Pixel(plain, 98, 20), kShadow);          // shadow inside it
    const Picture focused = Draw(ODS_FOCUS);
    EXPECT_EQ(Pixel(focused, 0, 20), RGB(0, 0, 0));    // black frame
    EXPECT_EQ(Pixel(focused, 1, 20), kHighlight);      // the edge moved in by one
    // The dotted focus rectangle, 3 further in.
    EXPECT_GT(NotFace(focused, 4), 0);
    // The same column is plain face without the focus, so the pixels counted above belong to the
    // focus rectangle and not to the caption.
    EXPECT_EQ(NotFace(plain, 4), 0);
}

TEST_F(HoverButtonTest, FlatBorderOnlyWhileHoveredOrPressed)
{
    struct Case {
        const char* what;
        BOOL over;
        BOOL border;
        UINT state;
        COLORREF topLeft, bottomRight;
    };
    // Pressing swaps the two edge colours. The last row is both hovered and pressed, yet without
    // m_bDrawBorder no edge may appear.
    const Case cases[] = {
        {"resting", FALSE, TRUE, 0, kFace, kFace},
        {"hovered", TRUE, TRUE, 0, kHighlight, kShadow},
        {"hovered without border", TRUE, FALSE, 0, kFace, kFace},
        {"pressed", FALSE, TRUE, ODS_SELECTED, kShadow, kHighlight},
        {"pressed without border", TRUE, FALSE, ODS_SELECTED, kFace, kFace},
    };
    for (const Case& c : cases) {
        m_button.m_bMouseOver = c.over;
        m_button.m_bDrawBorder = c.border;
        const Picture image = Draw(c.state);
        // The four samples lie near the middle of the left, top, right and bottom edges, away from
        // the corners where two colours meet.
        EXPECT_EQ(Pixel(image, 0, 20), c.topLeft) << c.what;
        EXPECT_EQ(Pixel(image, 50, 0), c.topLeft) << c.what;
        EXPECT_EQ(Pixel(image, 99, 20), c.bottomRight) << c.what;
        EXPECT_EQ(Pixel(image, 50, 39), c.bottomRight) << c.what;
        EXPECT_EQ(Pixel(image, 1, 20), kFace) << c.what; // one pixel wide, the face fills the rest
    }
}

TEST_F(HoverButtonTest, IconAndCaptionPlacement)
{
    m_button.GiveIcon(8, RGB(255, 0, 0));
    m_button.m_bMouseOver = TRUE; // caption in the hover text colour
    struct Case {
        const char* what;
        int align;
        BOOL caption;
        CRect icon;
        CRect text; // glyph boxes of the fake measurer: 6 characters of 5 pixels, 8 high
    };
    // The button is 100 by 40, so an 8 pixel icon is centred at x = (100 - 8) / 2 = 46 and y = (40
    // - 8) / 2 = 16. On the left the icon ends at 11 and leaves 89 pixels; the 30 pixel caption
    // starts at 11 + 29 = 40. Its painted part is one pixel narrower, so it ends at 69. The text
    // line is 11 high, hence the top at (40 - 11) / 2 = 14.
    const Case cases[] = {
        // Left: the caption is centred in what the icon leaves (left + 8 + 3).
        {"left", 0, TRUE, CRect(3, 16, 11, 24), CRect(11 + (89 - 30) / 2, 14, 11 + (89 - 30) / 2 + 29, 22)},
        {"left, no caption", 0, FALSE, CRect(46, 16, 54, 24), CRect()},
        // Above: the caption is centred in the part below the icon.
        {"above", 1, TRUE, CRect(46, 0, 54, 8), CRect(35, 8 + (32 - 11) / 2, 64, 8 + (32 - 11) / 2 + 8)},
        {"above, no caption", 1, FALSE, CRect(46, 16, 54, 24), CRect()},
    };
    for (const Case& c : cases) {
        m_button.m_nIconAlign = c.align;
        m_button.m_bShowCaption = c.caption;
        const Picture image = Draw(0);
        EXPECT_EQ(Bounds(image, kIconColour), c.icon) << c.what;
        EXPECT_EQ(Bounds(image, kHoverText), c.text) << c.what;
    }
    // Pressed: icon and caption move by one pixel down and right.
    m_button.m_nIconAlign = 0;
    // The loop ended with the caption hidden and the icon above, so both are set back to match the
    // first row of the table.
    m_button.m_bShowCaption = TRUE;
    const Picture pressed = Draw(ODS_SELECTED);
    EXPECT_EQ(Bounds(pressed, kIconColour), CRect(4, 17, 12, 25));
    EXPECT_EQ(Bounds(pressed, kHoverText).TopLeft(), CPoint(11 + (89 - 30) / 2 + 1, 15));
}

TEST_F(HoverButtonTest, IconsComeFromTheProgramsResources)
{
    m_button.SetIcon(134, 0, 32, 32);
    ASSERT_NE(m_button.m_hIconHover, nullptr);
    EXPECT_EQ(m_button.m_hIconNormal, m_button.m_hIconHover) << "without a normal icon the hover icon serves";
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(m_button.m_hIconHover, &info));
    EXPECT_EQ(CBitmap::FromHandle(info.hbmColor)->GetSize().cx, 32);
    // GetIconInfo hands its caller two new bitmaps, the colour and the mask, and both have to be
    // freed here.
    delete CBitmap::FromHandle(info.hbmColor);
    delete CBitmap::FromHandle(info.hbmMask);
    // An icon is already set at this point, so the check also shows that a failed load does not
    // keep the old one.
    m_button.SetIcon(65000, 0, 32, 32);
    EXPECT_EQ(m_button.m_hIconHover, nullptr) << "an unknown id gives no icon";
}

TEST_F(HoverButtonTest, DisabledDrawsIconAndCaptionGreyed)
{
    m_button.GiveIcon(8, RGB(255, 0, 0));
    // An enabled button would now show the red icon and the caption in the hover colour, so their
    // absence below is due to the disabled state.
    m_button.m_bMouseOver = TRUE;
    const Picture image = Draw(ODS_DISABLED);
    EXPECT_TRUE(Bounds(image, kIconColour).IsRectEmpty());
    EXPECT_TRUE(Bounds(image, kHoverText).IsRectEmpty());
    // Still drawn where they were, in the embossed greys.
    EXPECT_NE(Pixel(image, 6, 20), kFace);
}

TEST_F(HoverButtonTest, ScreenShowsTheBorderOnlyWhenHovered)
{
    // Owner-drawn from the start, as a template can make it.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0));
    CButton plain;
    ASSERT_TRUE(plain.Create("Modèle", BS_OWNERDRAW | WS_VISIBLE, CRect(20, 20, 120, 60), &host, kButtonId));
    CTestHover button;
    ASSERT_TRUE(button.SubclassDlgItem(kButtonId, &host));
    button.SetFont(&m_font);
    button.SetHoverTextColor(kHoverText, FALSE);
    host.SetForegroundWindow();
    AfxPumpWaitingMessages();

    const Picture before = CUiTestDriver::ScreenPicture(button);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(button.m_bMouseOver);
    const Picture after = CUiTestDriver::ScreenPicture(button);
    // The pictures are already taken. The capture is released before the ASSERT lines, which could
    // leave the test while this button still holds it.
    CWnd::ReleaseCapture();

    ASSERT_EQ(before.Size(), CSize(100, 40));
    ASSERT_EQ(after.Size(), CSize(100, 40));
    EXPECT_EQ(Pixel(before, 0, 20), kFace);
    EXPECT_EQ(Pixel(before, 99, 20), kFace);
    EXPECT_EQ(Pixel(after, 0, 20), kHighlight);
    EXPECT_EQ(Pixel(after, 99, 20), kShadow);
    // The caption changes to the hover colour.
    EXPECT_TRUE(Bounds(before, kHoverText).IsRectEmpty());
    // Together with the line above this proves the change: no pixel of the hover colour before the
    // move, some after it.
    EXPECT_FALSE(Bounds(after, kHoverText).IsRectEmpty());
}
