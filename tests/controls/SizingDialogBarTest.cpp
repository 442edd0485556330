// The sizing dialog bar: its frame on each side (gripper, buttons, splitter
// edge), resizing by the edge, closing, floating, and docked-only bars.

#include "controls/frame/SizingDialogBar.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

namespace {

// A child dialog template of the resources.
constexpr UINT kPaneTemplate = 20333;

CRect WindowRect(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

class SizingDialogBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Cadre", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700)));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_bar.Create(m_frame, &m_dialog, "Résultats", kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        Dock(AFX_IDW_DOCKBAR_BOTTOM);
    }
    void TearDown() override { m_frame->DestroyWindow(); }

    void Dock(UINT dockBarId) { m_frame->DockControlBar(&m_bar, dockBarId); }
    // The hit of a window point of the bar.
    int HitAt(CPoint window)
    {
        const CRect place = WindowRect(m_bar);
        CPoint screen = window;
        screen.Offset(place.left, place.top);
        return static_cast<int>(m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    }
    // A window point of the bar as a client point, for the test driver.
    CPoint Client(CPoint window) const
    {
        const CPoint origin = m_bar.GetClientOrigin();
        return CPoint(window.x - origin.x, window.y - origin.y);
    }
    // Presses on the splitter edge's middle, moves by `by` and releases.
    void DragEdge(CSize by)
    {
        const CPoint from = Client(m_bar.GetSplitterRect().CenterPoint());
        CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftDown, from);
        ASSERT_TRUE(m_bar.IsTracking());
        CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::Move, from + by);
        CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftUp, from + by);
    }

    CFrameWnd* m_frame = nullptr;
    CDialog m_dialog{kPaneTemplate};
    CSizingDialogBar m_bar;
};

TEST_F(SizingDialogBar, TheDialogsSizeGivesTheBarsSizes)
{
    const CSize dialog = m_bar.GetFloatSize();
    ASSERT_GT(dialog.cx, 0);
    EXPECT_EQ(CSize(dialog.cx, dialog.cy + 9), m_bar.GetHorzSize());
    EXPECT_EQ(CSize(dialog.cx + 9, dialog.cy), m_bar.GetVertSize());
    EXPECT_EQ(static_cast<int>(kPaneTemplate), m_bar.GetDlgCtrlID());
    EXPECT_EQ(&m_dialog, m_bar.GetDialog());
    EXPECT_EQ(&m_bar, m_dialog.GetParent());

    // Docked at the bottom: across the frame, the bar's height, the dialog in its client area.
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(client.Width(), WindowRect(m_bar).Width());
    EXPECT_EQ(dialog.cy + 9, WindowRect(m_bar).Height());
    CRect inside;
    m_bar.GetClientRect(&inside);
    m_bar.ClientToScreen(&inside);
    EXPECT_EQ(inside, WindowRect(m_dialog));
    EXPECT_EQ(CPoint(20, 6), m_bar.GetClientOrigin());
}

TEST_F(SizingDialogBar, TheFrameOnEachSide)
{
    struct Case {
        UINT dockBarId;
        CPoint clientOrigin; // the gripper's and borders' insets
        bool horz;
    };
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_TOP, {20, 3}, true},
        {AFX_IDW_DOCKBAR_BOTTOM, {20, 6}, true},
        {AFX_IDW_DOCKBAR_LEFT, {3, 20}, false},
        {AFX_IDW_DOCKBAR_RIGHT, {6, 20}, false},
    };
    for (const Case& c : cases) {
        Dock(c.dockBarId);
        SCOPED_TRACE(c.dockBarId);
        ASSERT_EQ(c.dockBarId, static_cast<UINT>(m_bar.GetParent()->GetDlgCtrlID()));
        EXPECT_EQ(c.clientOrigin, m_bar.GetClientOrigin());
        const CRect window(CPoint(0, 0), WindowRect(m_bar).Size());
        const CRect edge = m_bar.GetSplitterRect();
        EXPECT_EQ(6, c.horz ? edge.Height() : edge.Width());
        if (c.horz) {
            // The buttons at the top left, above the gripper down the left side.
            EXPECT_EQ(CRect(7, 10, 19, 22), m_bar.GetCloseButtonRect());
            EXPECT_EQ(CRect(7, 23, 19, 35), m_bar.GetUndockButtonRect());
            EXPECT_EQ(CRect(0, 40, 20, window.bottom), m_bar.GetGripperRect());
            EXPECT_EQ(c.dockBarId == AFX_IDW_DOCKBAR_TOP ? window.bottom - 6 : 0, edge.top);
        } else {
            // The buttons at the top right, the gripper along the top.
            EXPECT_EQ(CRect(window.right - 21, 7, window.right - 10, 18), m_bar.GetCloseButtonRect());
            EXPECT_EQ(CRect(window.right - 34, 7, window.right - 23, 18), m_bar.GetUndockButtonRect());
            EXPECT_EQ(CRect(0, 0, window.right - 40, 20), m_bar.GetGripperRect());
            EXPECT_EQ(c.dockBarId == AFX_IDW_DOCKBAR_LEFT ? window.right - 6 : 0, edge.left);
        }
        EXPECT_EQ(HTSYSMENU, HitAt(m_bar.GetCloseButtonRect().CenterPoint()));
        EXPECT_EQ(HTMINBUTTON, HitAt(m_bar.GetUndockButtonRect().CenterPoint()));
        EXPECT_EQ(HTCAPTION, HitAt(m_bar.GetGripperRect().CenterPoint()));
        EXPECT_EQ(HTSIZE, HitAt(edge.CenterPoint()));
        EXPECT_EQ(HTCLIENT, HitAt(window.CenterPoint()));

        // The pointer over the edge shows the way it resizes.
        CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::Move, Client(edge.CenterPoint()));
        EXPECT_EQ(c.horz ? IDC_SIZENS : IDC_SIZEWE, GetWindowCursor(&m_bar));
        CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::Move, Client(m_bar.GetGripperRect().CenterPoint()));
        EXPECT_EQ(IDC_ARROW, GetWindowCursor(&m_bar));
    }
}

TEST_F(SizingDialogBar, DraggingTheEdgeResizesTheBar)
{
    const int height = WindowRect(m_bar).Height();
    DragEdge(CSize(0, -50));
    EXPECT_FALSE(m_bar.IsTracking());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_EQ(height + 50, m_bar.GetHorzSize().cy);
    EXPECT_EQ(height + 50, WindowRect(m_bar).Height()) << "the frame laid out again";

    // Never smaller than the minimum.
    DragEdge(CSize(0, height + 200));
    EXPECT_EQ(32, m_bar.GetHorzSize().cy);
    EXPECT_EQ(32, WindowRect(m_bar).Height());

    // On the left side the width follows the edge to the right, exactly.
    Dock(AFX_IDW_DOCKBAR_LEFT);
    const int width = WindowRect(m_bar).Width();
    DragEdge(CSize(30, 0));
    EXPECT_EQ(width + 30, WindowRect(m_bar).Width());
    // On the right side, to the left.
    Dock(AFX_IDW_DOCKBAR_RIGHT);
    DragEdge(CSize(-20, 0));
    EXPECT_EQ(width + 50, WindowRect(m_bar).Width());
}

TEST_F(SizingDialogBar, AResizeEndsWithoutChangeWhenTheMouseIsTakenAway)
{
    const CSize before = m_bar.GetHorzSize();
    const CPoint from = Client(m_bar.GetSplitterRect().CenterPoint());
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftDown, from);
    ASSERT_TRUE(m_bar.IsTracking());
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::Move, from + CSize(0, -40));
    m_frame->SetCapture();
    EXPECT_FALSE(m_bar.IsTracking());
    EXPECT_EQ(m_frame, CWnd::GetCapture()) << "the new holder keeps the mouse";
    CWnd::ReleaseCapture();
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftUp, from + CSize(0, -40));
    EXPECT_EQ(before, m_bar.GetHorzSize());
}

TEST_F(SizingDialogBar, TheButtonsCloseAndFloatTheBar)
{
    // The undock button floats it; a double click docks it again.
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftDown, Client(m_bar.GetUndockButtonRect().CenterPoint()));
    ASSERT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(CPoint(0, 0), m_bar.GetClientOrigin()) << "no frame while floating";
    EXPECT_EQ(m_bar.GetFloatSize(), WindowRect(m_bar).Size());
    EXPECT_EQ(HTCLIENT, HitAt(CPoint(5, 5))) << "a floating bar has no parts";
    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    ASSERT_FALSE(m_bar.IsFloating());
    EXPECT_EQ(static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM), static_cast<UINT>(m_bar.GetParent()->GetDlgCtrlID()));

    // The close button hides it until the frame shows it again.
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftDown, Client(m_bar.GetCloseButtonRect().CenterPoint()));
    EXPECT_FALSE(m_bar.IsVisible());
    m_frame->ShowControlBar(&m_bar, TRUE, FALSE);
    EXPECT_TRUE(m_bar.IsVisible());
}

TEST_F(SizingDialogBar, ADockedOnlyBarComesBackWhenFloated)
{
    m_bar.m_bDockedOnly = TRUE;
    Dock(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(m_bar.GetUndockButtonRect().IsRectEmpty());
    EXPECT_NE(HTMINBUTTON, HitAt(CRect(m_bar.GetCloseButtonRect()).CenterPoint() - CSize(13, 0)));
    // The gripper's caption floats nothing on a double click either.
    CPoint grip = m_bar.GetGripperRect().CenterPoint();
    grip.Offset(WindowRect(m_bar).left, WindowRect(m_bar).top);
    m_bar.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(grip.x, grip.y));
    EXPECT_FALSE(m_bar.IsFloating());

    // Dragged off the frame by the gripper: floating for a moment, then docked again.
    const CPoint grip2 = Client(m_bar.GetGripperRect().CenterPoint());
    const CPoint away = grip2 + CSize(WindowRect(*m_frame).Width() + 300, 0);
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftDown, grip2);
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::Move, away);
    CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftUp, away);
    EXPECT_TRUE(m_bar.IsFloating());
    CUiTestDriver::PumpUntil([this] { return !m_bar.IsFloating(); }, 2000);
    EXPECT_FALSE(m_bar.IsFloating());
    EXPECT_EQ(static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT), static_cast<UINT>(m_bar.GetParent()->GetDlgCtrlID()));
}

TEST_F(SizingDialogBar, AFloatingBarFollowsThePointerFromACornerOfItsFrame)
{
    // An owner that lets the bar size itself when floating.
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    m_frame->FloatControlBar(&m_bar, CPoint(300, 200));
    ASSERT_TRUE(m_bar.IsFloating());
    auto* floating = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_bar.GetParent()->GetParent());
    ASSERT_TRUE(floating);
    // The frame is sized from its corners too.
    EXPECT_FALSE(floating->GetStyle() & MFS_4THICKFRAME);

    // The pointer's place from the frame's edges; the expected floating size
    // (caption 16, border 3) and where the frame's top-left corner goes.
    struct Case {
        int hit;
        CSize fromTopLeft;     // pointer from the top-left corner (right and bottom corners)
        CSize fromBottomRight; // pointer from the bottom-right corner (left and top corners)
        CSize floatSize;
        bool movesLeft, movesTop;
    };
    const Case cases[] = {
        {HTBOTTOMRIGHT, {300, 250}, {0, 0}, {300, 234}, false, false},
        {HTTOPLEFT, {0, 0}, {-300, -250}, {297, 233}, true, true},
        {HTTOPRIGHT, {300, 0}, {0, -250}, {300, 233}, false, true},
        {HTBOTTOMLEFT, {0, 250}, {-300, 0}, {297, 234}, true, false},
        // Never smaller than the smallest window.
        {HTBOTTOMRIGHT, {5, 5}, {0, 0}, {112, 27}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        const CRect frame = WindowRect(*floating);
        const bool left = c.hit == HTTOPLEFT || c.hit == HTBOTTOMLEFT;
        const bool top = c.hit == HTTOPLEFT || c.hit == HTTOPRIGHT;
        const CPoint corner(left ? frame.left : frame.right - 1, top ? frame.top : frame.bottom - 1);
        const CPoint pointer(left ? frame.right + c.fromBottomRight.cx : frame.left + c.fromTopLeft.cx,
                             top ? frame.bottom + c.fromBottomRight.cy : frame.top + c.fromTopLeft.cy);
        floating->SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(c.hit), MAKELPARAM(corner.x, corner.y));
        CPoint at = pointer;
        m_bar.ScreenToClient(&at);
        CUiTestDriver::MoveMouseOver(m_bar, at, m_bar);
        EXPECT_EQ(c.floatSize, m_bar.GetFloatSize());
        CUiTestDriver::SendMouse(m_bar, CUiTestDriver::Mouse::LeftUp, at);
        EXPECT_EQ(c.floatSize, m_bar.GetFloatSize());
        const CRect after = WindowRect(*floating);
        EXPECT_EQ(c.movesLeft ? pointer.x - 1 : frame.left, after.left);
        EXPECT_EQ(c.movesTop ? pointer.y - 3 : frame.top, after.top);
        EXPECT_EQ(c.floatSize, WindowRect(m_bar).Size());
        EXPECT_FALSE(m_bar.m_pDockContext->IsTracking());
    }
    // Any other part of the border: as docked, a height asked is the floating height.
    EXPECT_EQ(CSize(112, 80), m_bar.CalcDynamicLayout(80, LM_HORZ | LM_LENGTHY));
    EXPECT_EQ(80, m_bar.GetFloatSize().cy);
}

} // namespace
