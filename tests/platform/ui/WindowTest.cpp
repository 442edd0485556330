#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <string>

namespace {

class CProbe : public CWnd {
public:
    std::string log;
    bool consumeClicks = true;
    void OnTimer(UINT_PTR id)
    {
        log += "timer" + std::to_string(id) + " ";
        KillTimer(id);
    }
    LRESULT OnPing(WPARAM w, LPARAM) { log += "ping" + std::to_string(w) + " "; return 0; }
    void OnLButtonDown(UINT flags, CPoint p)
    {
        log += "down(" + std::to_string(p.x) + "," + std::to_string(p.y) + (flags & MK_LBUTTON ? ",L" : "") + ") ";
        if (!consumeClicks)
            CWnd::OnLButtonDown(flags, p);
    }
    int OnCreate(CREATESTRUCT* cs)
    {
        log += "create ";
        return 0;
    }
    void OnDestroy() { log += "destroy "; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbe, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_APP + 7, OnPing)
END_MESSAGE_MAP()

void PumpFor(int milliseconds)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds)
        AfxPumpWaitingMessages();
}

} // namespace

TEST(Window, MessagesReachTheMapFromCodeTheLoopAndTheWidget)
{
    CProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, "", "Sonde", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    EXPECT_EQ(probe.GetWindowText(), CString("Sonde"));
    EXPECT_EQ(CWnd::FromHandle(probe.GetSafeHwnd()), &probe);

    probe.PostMessage(WM_APP + 7, 3, 0);
    EXPECT_EQ(probe.log, "create "); // posted: not yet
    probe.SetTimer(5, 1);
    PumpFor(50);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(probe.GetWidget(), &press);
    probe.DestroyWindow();
    EXPECT_EQ(probe.log, "create ping3 timer5 down(12,34,L) destroy ");
    EXPECT_EQ(probe.GetSafeHwnd(), nullptr);
}

TEST(Window, ChildTextsAndGeometry)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP, CRect(10, 10, 210, 110), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create("", "Enfant é", WS_VISIBLE, CRect(5, 6, 55, 26), &parent, 42));
    EXPECT_EQ(parent.GetDlgItem(42), &child);
    EXPECT_EQ(child.GetWindowText(), CString("Enfant é"));
    EXPECT_EQ(child.GetWindowTextLength(), 8);
    CRect r;
    child.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 50, 20));
    child.EnableWindow(FALSE);
    EXPECT_FALSE(child.IsWindowEnabled());
    EXPECT_TRUE(child.GetStyle() & WS_DISABLED);
    EXPECT_EQ(parent.GetDlgItem(43), nullptr);
}
