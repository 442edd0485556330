/*
 * Docks, floats, drags and resizes control bars on a real frame window and checks the resulting
 * row lists, rectangles and parents. The fixture creates a visible frame with three bars whose ids
 * run from 101 to 103, and the tests move them by direct calls or by the mouse messages a user
 * would cause. Rows reads the order of a dock bar, WindowRect gives screen geometry, and At turns
 * a screen point into the message parameter a bar expects. The dock state tests carry positions
 * over to a second frame and scale them between screen sizes.
 */
#include "platform/ui/Docking.h"

#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A bar of a fixed length and thickness in either orientation.
class CFixedBar : public CControlBar {
public:
    explicit CFixedBar(int length = 100) : m_length(length) {}
    BOOL Create(CWnd* parent, UINT id) { return CreateBar(parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, id); }
    // A lying bar of length 100 is 100 by 24, an upright one 24 by 100. The row heights and column
    // widths expected in the tests come from this thickness of 24.
    CSize CalcFixedLayout(BOOL, BOOL horz) override { return horz ? CSize(m_length, 24) : CSize(24, m_length); }
    void OnUpdateCmdUI(CWnd*, BOOL) override {}
    int m_length;
};

// Returns the bar ids in dock order, with 0 as the mark between rows: {0, 101, 0, 102, 103} is one
// row with 101 and a second with 102 and 103. The id must name a dock bar the frame has, since the
// result is used directly.
std::vector<UINT_PTR> Rows(CFrameWnd* frame, UINT dockBarId)
{
    CControlBarInfo info;
    static_cast<CControlBar*>(frame->GetControlBar(dockBarId))->GetBarInfo(&info);
    return info.m_arrBarID;
}

CRect WindowRect(CWnd* wnd)
{
    CRect rect;
    wnd->GetWindowRect(&rect);
    return rect;
}

class DockingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Cadre", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->EnableDocking(CBRS_ALIGN_ANY);
        for (int i = 0; i < 3; ++i) {
            // Bar i gets id 101 + i. The dock state test gives the bars of its second frame the
            // same ids, which is how a saved place finds its bar.
            ASSERT_TRUE(m_bars[i].Create(m_frame, 101 + i));
            m_bars[i].SetWindowText(i == 0 ? "Un" : i == 1 ? "Deux" : "Trois");
            m_bars[i].EnableDocking(CBRS_ALIGN_ANY);
        }
    }
    // The window is destroyed here, before the m_bars members go, so the frame does not outlive
    // the bars docked in it.
    void TearDown() override { m_frame->DestroyWindow(); }
    // Client point of `bar` for a screen point.
    static LPARAM At(CWnd* bar, CPoint screen)
    {
        // The point is a by-value copy, so the caller's screen point stays as it was. The casts
        // keep the low 16 bits, which preserves negative coordinates: -5 travels as 0xFFFB. The
        // bar may move between two messages, so the conversion has to be made anew for each one.
        bar->ScreenToClient(&screen);
        return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    }

    CFrameWnd* m_frame = nullptr;
    CFixedBar m_bars[3];
};

TEST_F(DockingTest, BarsDockInRowsOnEverySideAndFloat)
{
    CFixedBar& one = m_bars[0];
    CFixedBar& two = m_bars[1];
    CFixedBar& three = m_bars[2];
    // Without a dock bar or rectangle the bar goes to the top side in a row of its own, hence the
    // separate rows of `one` and `two` below.
    m_frame->DockControlBar(&one);
    m_frame->DockControlBar(&two);
    // Just after `two`, in its row.
    CRect beside = WindowRect(&two);
    // One pixel to the right of `two` is enough to place the bar after it in the same row rather
    // than before it.
    beside.OffsetRect(1, 0);
    m_frame->DockControlBar(&three, AFX_IDW_DOCKBAR_TOP, &beside);
    EXPECT_EQ(Rows(m_frame, AFX_IDW_DOCKBAR_TOP), (std::vector<UINT_PTR>{0, 101, 0, 102, 103}));
    const CRect top = WindowRect(m_frame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    // Two rows of 24 pixels each.
    EXPECT_EQ(top.Height(), 48);
    EXPECT_EQ(WindowRect(&two).top, WindowRect(&one).bottom);
    EXPECT_EQ(WindowRect(&three).top, WindowRect(&two).top);
    EXPECT_GE(WindowRect(&three).left, WindowRect(&two).right);

    // On the left the bar stands upright and the top row it leaves closes.
    m_frame->DockControlBar(&one, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(one.IsHorizontal());
    // Only the row of 102 and 103 is left; an emptied row must not leave a second 0 behind.
    EXPECT_EQ(Rows(m_frame, AFX_IDW_DOCKBAR_TOP), (std::vector<UINT_PTR>{0, 102, 103}));
    EXPECT_EQ(WindowRect(m_frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)).Width(), 24);
    EXPECT_EQ(WindowRect(&one).Size(), CSize(24, 100));

    // Floating: a frame of its own, hidden and shown with the bar; a toggle brings it back.
    m_frame->FloatControlBar(&two, CPoint(300, 300));
    ASSERT_TRUE(two.IsFloating());
    // The bar's parent is the dock bar inside the floating frame, and that dock bar's parent is
    // the floating frame itself.
    CWnd* floating = two.GetParent()->GetParent();
    ASSERT_TRUE(floating && floating->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(floating->GetWindowText(), CString("Deux"));
    EXPECT_EQ(Rows(m_frame, AFX_IDW_DOCKBAR_TOP), (std::vector<UINT_PTR>{0, 103}));
    // The last argument asks for no delay, so the visibility can be checked right after the call.
    m_frame->ShowControlBar(&two, FALSE, FALSE);
    EXPECT_FALSE(floating->IsWindowVisible());
    m_frame->ShowControlBar(&two, TRUE, FALSE);
    EXPECT_TRUE(floating->IsWindowVisible());
    // The bar returns to the top side, where it was docked before it floated.
    two.m_pDockContext->ToggleDocking();
    EXPECT_FALSE(two.IsFloating());
    EXPECT_EQ(two.m_pDockBar, m_frame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
}

// A bar deleted while it floats takes its floating frame along: no empty
// frame stays on the screen; a frame that still holds a bar stays.
TEST_F(DockingTest, AFloatingBarDeletedTakesItsEmptyFrameAlong)
{
    // Allocated on the heap because the test deletes it while the frame is alive, which the
    // fixture's member bars do not allow.
    auto* gone = new CFixedBar;
    ASSERT_TRUE(gone->Create(m_frame, 110));
    gone->EnableDocking(CBRS_ALIGN_ANY);
    m_frame->FloatControlBar(gone, CPoint(300, 300));
    ASSERT_TRUE(gone->IsFloating());
    // The handle is kept rather than the pointer: the frame object will be gone, and looking the
    // handle up again shows whether the window still exists.
    const HWND frame = gone->GetParent()->GetParent()->GetSafeHwnd();
    m_frame->FloatControlBar(&m_bars[0], CPoint(100, 300));
    const HWND kept = m_bars[0].GetParent()->GetParent()->GetSafeHwnd();
    auto* second = new CFixedBar;
    ASSERT_TRUE(second->Create(m_frame, 111));
    second->EnableDocking(CBRS_ALIGN_ANY);
    CRect beside = WindowRect(&m_bars[0]);
    // Moved right by its width plus one, the rectangle lies just past m_bars[0], so `second` joins
    // the same floating dock bar instead of getting a frame of its own.
    beside.OffsetRect(beside.Width() + 1, 0);
    m_frame->DockControlBar(second, static_cast<CDockBar*>(m_bars[0].GetParent()), &beside);
    ASSERT_EQ(second->GetParent(), m_bars[0].GetParent());

    // The frame goes in two steps: it is hidden during the deletion, but its window can still be
    // found until events are processed.
    delete gone;
    ASSERT_NE(CWnd::FromHandle(frame), nullptr);
    EXPECT_FALSE(CWnd::FromHandle(frame)->IsWindowVisible()) << "hidden at once";
    // m_bars[0] remains in that frame, so this deletion must not take the frame with it.
    delete second;
    // Runs the postponed destruction. Without it the lookup below would still find the hidden
    // frame.
    QApplication::processEvents();
    EXPECT_EQ(CWnd::FromHandle(frame), nullptr) << "and destroyed";
    ASSERT_NE(CWnd::FromHandle(kept), nullptr);
    EXPECT_TRUE(CWnd::FromHandle(kept)->IsWindowVisible()) << "the frame of another bar stays";
}

TEST_F(DockingTest, ADraggedBarDocksWhereItIsDroppedOrFloats)
{
    CFixedBar& bar = m_bars[0];
    m_frame->DockControlBar(&bar);
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    // The bar is gripped 5 pixels in from its corner. The same offset comes back in the floating
    // position checked below.
    const CPoint grip = WindowRect(&bar).TopLeft() + CSize(5, 5);

    // Dropped against the bottom edge: docked there.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(&bar, grip));
    // Tracking starts with the press itself, before any movement.
    ASSERT_TRUE(bar.m_pDockContext->IsTracking());
    // Ten pixels inside the lower edge of the client area, in screen coordinates like `client`
    // after its conversion.
    const CPoint bottom(grip.x, client.bottom - 10);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(&bar, bottom));
    bar.SendMessage(WM_LBUTTONUP, 0, At(&bar, bottom));
    EXPECT_FALSE(bar.m_pDockContext->IsTracking());
    EXPECT_EQ(bar.m_pDockBar, m_frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(WindowRect(&bar).bottom, client.bottom);

    // Dropped in the middle: floating where it was dropped.
    const CPoint from = WindowRect(&bar).TopLeft() + CSize(5, 5);
    const CPoint middle(client.CenterPoint());
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(&bar, from));
    // No move is sent before this release, so the release point by itself has to decide where the
    // bar lands.
    bar.SendMessage(WM_LBUTTONUP, 0, At(&bar, middle));
    ASSERT_TRUE(bar.IsFloating());
    // The bar keeps its place under the pointer: its corner is the drop point less the 5 by 5 grip
    // offset.
    EXPECT_EQ(bar.m_pDockContext->m_ptMRUFloatPos, middle - CSize(5, 5));

    // A click without a move changes nothing; a double click docks it again.
    CWnd* dockBar = bar.m_pDockBar;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Released one pixel away from the press, which still counts as a click and not as a drag.
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
    EXPECT_EQ(bar.m_pDockBar, dockBar);
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    // The double click returns the bar to the side it last occupied, the bottom, not to the
    // default top.
    EXPECT_EQ(bar.m_pDockBar, m_frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
}

TEST_F(DockingTest, TheDockStateGivesEveryBarItsPlaceBack)
{
    m_frame->DockControlBar(&m_bars[0]);
    m_frame->DockControlBar(&m_bars[1], AFX_IDW_DOCKBAR_RIGHT);
    // The left alignment makes the floating bar stand upright, which the restored bar is checked
    // for too.
    m_frame->FloatControlBar(&m_bars[2], CPoint(200, 150), CBRS_ALIGN_LEFT);
    // Hidden but still docked: visibility and place are separate parts of the state, and both must
    // come back.
    m_frame->ShowControlBar(&m_bars[0], FALSE, FALSE);
    CDockState state;
    m_frame->GetDockState(state);

    // Another frame whose bars start on the top side.
    auto* other = new CFrameWnd;
    ASSERT_TRUE(other->Create(nullptr, "Autre", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    other->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar bars[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bars[i].Create(other, 101 + i));
        bars[i].EnableDocking(CBRS_ALIGN_ANY);
        // All three start on the top side, so a right-hand or floating place found later can only
        // come from the saved state.
        other->DockControlBar(&bars[i]);
    }
    other->SetDockState(state);
    EXPECT_FALSE(bars[0].IsVisible());
    EXPECT_EQ(bars[0].m_pDockBar, other->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(bars[1].m_pDockBar, other->GetControlBar(AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_FALSE(bars[1].IsHorizontal());
    ASSERT_TRUE(bars[2].IsFloating());
    EXPECT_FALSE(bars[2].IsHorizontal());
    EXPECT_EQ(WindowRect(bars[2].GetParent()->GetParent()).TopLeft(), CPoint(200, 150));
    // Destroyed before the local `bars` array goes out of scope, as the frame still refers to
    // those bars.
    other->DestroyWindow();
}

// Positions read from the settings may be anything: scaled, a rectangle
// keeps its size as far as the coordinates can hold it, and never wraps.
TEST(DockState, ScaledRectanglesKeepTheirSizeWithinRange)
{
    const CSize screen = AfxGetDockScreenSize();
    CDockState state;
    // Positions stored for a screen twice as large are halved. The corner (100, 10) becomes (50,
    // 5), while the size of 100 by 24 is kept, which gives 150 and 29 for the far edges.
    state.SetScreenSize(CSize(screen.cx * 2, screen.cy * 2));
    CRect rect(100, 10, 200, 34);
    state.ScaleRectPos(rect);
    EXPECT_EQ(rect, CRect(50, 5, 150, 29));

    // A stored screen of one pixel multiplies each coordinate by the real screen size, which
    // pushes the extreme values beyond what LONG can hold.
    state.SetScreenSize(CSize(1, 1));
    const LONG lowest = std::numeric_limits<LONG>::min();
    const LONG highest = std::numeric_limits<LONG>::max();
    CRect extreme(lowest, lowest, highest, highest);
    state.ScaleRectPos(extreme);
    // The expected corner comes from ScalePoint, so the check does not depend on the size of the
    // screen it runs on. The width from lowest to highest does not fit a LONG either, and the far
    // edges must stop at the highest value.
    CPoint corner(lowest, lowest);
    state.ScalePoint(corner);
    EXPECT_EQ(extreme, CRect(corner.x, corner.y, highest, highest));
}

} // namespace

namespace {

// A bar whose floating size follows the lengths its layout is asked for,
// recording each request.
class CStretchBar : public CFixedBar {
public:
    // The order of the cases matters. A docked request gets the fixed 100 by 24 and leaves m_size
    // alone, and a commit only records its length. Otherwise LM_LENGTHY means the length is a
    // height, and without it a width, unless the most recently used width is asked for.
    CSize CalcDynamicLayout(int length, DWORD mode) override
    {
        m_modes.push_back(mode);
        if (mode & (LM_HORZDOCK | LM_VERTDOCK))
            return CalcFixedLayout(FALSE, TRUE);
        if (mode & LM_COMMIT)
            m_committed = length;
        else if (mode & LM_LENGTHY)
            m_size.cy = length;
        else if (!(mode & LM_MRUWIDTH))
            m_size.cx = length;
        return m_size;
    }
    CSize m_size{100, 24};
    // -1 stands for nothing committed so far.
    int m_committed = -1;
    std::vector<DWORD> m_modes;
};

} // namespace

TEST_F(DockingTest, AFloatingFrameIsResizedFromItsBorder)
{
    CStretchBar bar;
    ASSERT_TRUE(bar.Create(m_frame, 110));
    // The dynamic size style makes the floating bar resizable, so that its layout is asked for
    // through CalcDynamicLayout.
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->FloatControlBar(&bar, CPoint(200, 200));
    auto* frame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, bar.GetParent()->GetParent());
    ASSERT_TRUE(frame);
    const int border = CMiniDockFrameWnd::kBorder;
    // The frame's own area: its client area and the sizing border around it.
    CRect before;
    frame->GetClientRect(&before);
    EXPECT_EQ(before.Size(), CSize(100, 24));
    frame->ClientToScreen(&before);
    // `before` now covers the client area plus the border on each side, in screen coordinates, so
    // one pixel inside its edges lies on the border.
    before.InflateRect(border, border);
    EXPECT_EQ(before.TopLeft(), WindowRect(&bar).TopLeft() - CSize(border, border));

    // The border's parts; with MFS_4THICKFRAME the corners are sides.
    auto hit = [&](CPoint screen) {
        // WM_NCHITTEST carries screen coordinates, so the point is sent without conversion.
        return static_cast<int>(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    };
    EXPECT_EQ(hit(CPoint(before.left + 1, before.top + 12)), HTLEFT);
    EXPECT_EQ(hit(CPoint(before.right - 1, before.top + 12)), HTRIGHT);
    EXPECT_EQ(hit(CPoint(before.left + 50, before.bottom - 1)), HTBOTTOM);
    EXPECT_EQ(hit(CPoint(before.left + 50, before.top + 12)), HTCLIENT);
    ASSERT_TRUE(frame->GetStyle() & MFS_4THICKFRAME);
    EXPECT_EQ(hit(CPoint(before.left + 1, before.top + 1)), HTLEFT);
    frame->ModifyStyle(MFS_4THICKFRAME, 0);
    EXPECT_EQ(hit(CPoint(before.left + 1, before.top + 1)), HTTOPLEFT);
    EXPECT_EQ(hit(CPoint(before.right - 1, before.bottom - 1)), HTBOTTOMRIGHT);

    // Pulling the bottom edge down by 30: the bar is asked for a height, the frame grows downwards.
    const CPoint start(before.left + 50, before.bottom - 1);
    // The press goes to the frame, which owns the border, while the moves and the release go to
    // the bar, whose dock context does the tracking.
    frame->SendMessage(WM_NCLBUTTONDOWN, HTBOTTOM, MAKELPARAM(start.x, start.y));
    ASSERT_TRUE(bar.m_pDockContext->IsResizing());
    EXPECT_EQ(bar.m_pDockContext->m_nHitTest, HTBOTTOM);
    bar.SendMessage(WM_MOUSEMOVE, 0, At(&bar, start + CSize(0, 30)));
    // The height goes from 24 to 54 and the width stays at 100.
    EXPECT_EQ(bar.m_size, CSize(100, 54));
    // Other layout requests are recorded too, so this looks for one with exactly these two bits: a
    // height asked of a horizontal bar.
    EXPECT_TRUE(std::find(bar.m_modes.begin(), bar.m_modes.end(), DWORD{LM_HORZ | LM_LENGTHY}) != bar.m_modes.end());
    bar.SendMessage(WM_LBUTTONUP, 0, At(&bar, start + CSize(0, 30)));
    EXPECT_EQ(WindowRect(&bar), CRect(before.left + border, before.top + border, before.right - border, before.bottom + 30 - border));
    EXPECT_FALSE(bar.m_pDockContext->IsTracking());
    EXPECT_EQ(bar.m_committed, 100); // the width is committed at the end

    // Pulling the left edge left by 20: a width, and the frame's right side stays.
    before = WindowRect(frame);
    // One pixel left of the bar lies on the frame's left border; 10 pixels down keeps clear of the
    // corners.
    const CPoint left(WindowRect(&bar).left - 1, WindowRect(&bar).top + 10);
    frame->SendMessage(WM_NCLBUTTONDOWN, HTLEFT, MAKELPARAM(left.x, left.y));
    bar.SendMessage(WM_MOUSEMOVE, 0, At(&bar, left - CSize(20, 0)));
    bar.SendMessage(WM_LBUTTONUP, 0, At(&bar, left - CSize(20, 0)));
    EXPECT_EQ(bar.m_size.cx, 120);
    EXPECT_EQ(bar.m_committed, 120);
    // The left edge moves by the 20 pixels pulled, taking the width from 100 to 120, and the other
    // three edges stay.
    EXPECT_EQ(WindowRect(frame), CRect(before.left - 20, before.top, before.right, before.bottom));
    // `bar` is a local and is destroyed before TearDown ends the main frame; it leaves its
    // floating frame here first.
    m_frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
}
