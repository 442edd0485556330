// A window's own frame: hit testing and the non-client mouse messages, the
// cursor asked of the window, the capture taken away, and the position
// changes a window hears.

#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window with a 10-pixel frame whose top strip is a caption.
class CFramedProbe : public CWnd {
public:
    // One non-client mouse message as it arrived: its id, the hit-test code sent with it, and the
    // point in screen coordinates.
    struct Heard {
        UINT message;
        UINT hit;
        CPoint point;
    };
    std::vector<Heard> heard;
    std::vector<WINDOWPOS> moves;
    // One entry per WM_CAPTURECHANGED, naming the window that took the mouse; nullptr means it was
    // released to nobody.
    std::vector<CWnd*> captureLostTo;
    int cursorQueries = 0;
    int clientDowns = 0;

    // rgrc[0] comes in as the window rectangle and goes out as the client rectangle, edited in
    // place. The 100 × 80 probe thus keeps an 80 × 60 client area, and client coordinates from -10
    // to -1 lie on its frame.
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) { reinterpret_cast<CRect*>(&params->rgrc[0])->DeflateRect(10, 10); }
    // The point is in screen coordinates, hence the comparison with GetWindowRect. The height test
    // alone would also accept points above the window or beside the strip; PtInRect rules those
    // out. The rest of the frame and the client area are left to the default answer.
    LRESULT OnNcHitTest(CPoint point)
    {
        CRect window;
        GetWindowRect(&window);
        if (point.y - window.top < 10 && window.PtInRect(point))
            return HTCAPTION;
        return Default();
    }
    void OnNcMouseMove(UINT hit, CPoint point) { heard.push_back({WM_NCMOUSEMOVE, hit, point}); }
    void OnNcLButtonDown(UINT hit, CPoint point) { heard.push_back({WM_NCLBUTTONDOWN, hit, point}); }
    void OnNcLButtonUp(UINT hit, CPoint point) { heard.push_back({WM_NCLBUTTONUP, hit, point}); }
    void OnLButtonDown(UINT, CPoint) { ++clientDowns; }
    // The last argument is the mouse message behind the query. It is expected to be a move every
    // time, so a query raised by a button press fails whichever test caused it. TRUE keeps the
    // shape set here; FALSE leaves the choice to the default handling.
    BOOL OnSetCursor(CWnd*, UINT hit, UINT message)
    {
        ++cursorQueries;
        EXPECT_EQ(static_cast<UINT>(WM_MOUSEMOVE), message);
        if (hit != static_cast<UINT>(HTCAPTION))
            return FALSE;
        SetWindowCursor(this, IDC_SIZENS);
        return TRUE;
    }
    void OnCaptureChanged(CWnd* wnd) { captureLostTo.push_back(wnd); }
    // Copied, because the structure belongs to the sender and is good only during the message.
    void OnWindowPosChanged(WINDOWPOS* pos) { moves.push_back(*pos); }

    DECLARE_MESSAGE_MAP()
};

// The macros bind handlers by their fixed names. A handler without its entry here is not called,
// and what it records stays empty.
BEGIN_MESSAGE_MAP(CFramedProbe, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

class NonClient : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on both
    // windows existing.
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, "", "Parent", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_probe.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 100), &m_parent, 7));
    }
    CPoint Screen(CPoint client) const
    {
        m_probe.ClientToScreen(&client);
        return client;
    }
    // Declared before the probe so that the child is destroyed first.
    CWnd m_parent;
    CFramedProbe m_probe;
};

TEST_F(NonClient, TheFrameHearsItsOwnMouseMessages)
{
    // The window's caption (client y = -5), its side frame (x = -5) and its client area.
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::LeftDown, CPoint(30, -5));
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::LeftUp, CPoint(30, -5));
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::LeftDown, CPoint(-5, 30));
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::Move, CPoint(-5, 30));
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::LeftDown, CPoint(30, 30));
    // Five events were sent; the last one fell in the client area and is counted in clientDowns
    // instead.
    ASSERT_EQ(4u, m_probe.heard.size());
    EXPECT_EQ(static_cast<UINT>(WM_NCLBUTTONDOWN), m_probe.heard[0].message);
    EXPECT_EQ(static_cast<UINT>(HTCAPTION), m_probe.heard[0].hit);
    EXPECT_EQ(Screen(CPoint(30, -5)), m_probe.heard[0].point) << "screen points";
    EXPECT_EQ(static_cast<UINT>(WM_NCLBUTTONUP), m_probe.heard[1].message);
    EXPECT_EQ(static_cast<UINT>(HTBORDER), m_probe.heard[2].hit) << "the default: the frame is a border";
    EXPECT_EQ(static_cast<UINT>(WM_NCMOUSEMOVE), m_probe.heard[3].message);
    EXPECT_EQ(1, m_probe.clientDowns) << "only the client click is a client message";

    // The default hit test: client, border, nowhere.
    EXPECT_EQ(HTCLIENT, m_probe.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(Screen(CPoint(50, 50)).x, Screen(CPoint(50, 50)).y)));
    // The window ends at client x = 90 (80 of client area and 10 of frame), so x = 200 is well
    // past it.
    const CPoint outside = Screen(CPoint(200, 50));
    EXPECT_EQ(HTNOWHERE, m_probe.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(outside.x, outside.y)));

    // A window holding the mouse gets client messages wherever the mouse is.
    m_probe.SetCapture();
    // The same caption point gave WM_NCLBUTTONDOWN above; with the capture held it raises
    // clientDowns from 1 to 2 and adds nothing to heard.
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::LeftDown, CPoint(30, -5));
    CWnd::ReleaseCapture();
    EXPECT_EQ(4u, m_probe.heard.size());
    EXPECT_EQ(2, m_probe.clientDowns);
}

TEST_F(NonClient, TheWindowSetsThePointersShape)
{
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::Move, CPoint(30, -5));
    EXPECT_EQ(IDC_SIZENS, GetWindowCursor(&m_probe));
    CUiTestDriver::SendMouse(m_probe, CUiTestDriver::Mouse::Move, CPoint(30, 30));
    EXPECT_EQ(IDC_ARROW, GetWindowCursor(&m_probe)) << "FALSE leaves the arrow";
    EXPECT_EQ(2, m_probe.cursorQueries);
}

TEST_F(NonClient, TheHolderHearsWhenItLosesTheMouse)
{
    CFramedProbe other;
    ASSERT_TRUE(other.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(150, 20, 200, 60), &m_parent, 8));
    m_probe.SetCapture();
    other.SetCapture();
    // The old holder is told as soon as the other window takes the mouse, before any release.
    ASSERT_EQ(1u, m_probe.captureLostTo.size());
    EXPECT_EQ(&other, m_probe.captureLostTo[0]);
    EXPECT_TRUE(other.captureLostTo.empty());
    CWnd::ReleaseCapture();
    ASSERT_EQ(1u, other.captureLostTo.size());
    EXPECT_EQ(nullptr, other.captureLostTo[0]);
    EXPECT_EQ(1u, m_probe.captureLostTo.size());
    // Taking the mouse again while holding it tells nobody.
    m_probe.SetCapture();
    m_probe.SetCapture();
    CWnd::ReleaseCapture();
    // One more than before: the release counts, the repeated SetCapture does not.
    EXPECT_EQ(2u, m_probe.captureLostTo.size());
}

TEST_F(NonClient, MovesAndSizesAreReported)
{
    // Drops whatever was reported while the window was being created, so the indexes below start
    // at this test's first change.
    m_probe.moves.clear();
    m_probe.MoveWindow(30, 20, 100, 80);
    ASSERT_EQ(1u, m_probe.moves.size());
    EXPECT_EQ(30, m_probe.moves[0].x);
    EXPECT_EQ(100, m_probe.moves[0].cx);
    // The probe already measures 100 × 80, so only its x changes from 20 to 30. The size is
    // flagged as unchanged, yet cx still carries it.
    EXPECT_TRUE(m_probe.moves[0].flags & SWP_NOSIZE);
    EXPECT_FALSE(m_probe.moves[0].flags & SWP_NOMOVE);

    m_probe.SetWindowPos(nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(2u, m_probe.moves.size());
    EXPECT_EQ(120, m_probe.moves[1].cx);
    EXPECT_EQ(90, m_probe.moves[1].cy);
    EXPECT_FALSE(m_probe.moves[1].flags & SWP_NOSIZE);
    EXPECT_TRUE(m_probe.moves[1].flags & SWP_NOMOVE);

    // A frame change moves nothing and says so.
    m_probe.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    ASSERT_EQ(3u, m_probe.moves.size());
    EXPECT_EQ(static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED), m_probe.moves[2].flags);
    // The call passed x = 0, which SWP_NOMOVE makes meaningless; the report carries the actual
    // position left by the first move.
    EXPECT_EQ(30, m_probe.moves[2].x) << "the place it has";
}

} // namespace
