#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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
    LRESULT OnShow(WPARAM show, LPARAM)
    {
        log += show ? "show " : "hide ";
        return 0;
    }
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
    ON_MESSAGE(WM_SHOWWINDOW, OnShow)
END_MESSAGE_MAP()

// Runs the event loop until `done`: each pass sleeps until the next event,
// the awaited one among them. A fault shows as a failure, not as a hang.
bool PumpUntil(const std::function<bool()>& done)
{
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(5000);
    while (!done() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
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
    EXPECT_TRUE(PumpUntil([&] { return probe.log.find("timer5") != std::string::npos; }));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(probe.GetWidget(), &press);
    probe.DestroyWindow();
    EXPECT_EQ(probe.log, "create ping3 timer5 down(12,34,L) destroy ");
    EXPECT_EQ(probe.GetSafeHwnd(), nullptr);
}

namespace {
// Writes its name and the end messages it hears into a log shared by a tree of windows.
class CEndProbe : public CWnd {
public:
    CEndProbe(std::string name, std::string& log, int childId = 0)
        : m_name(std::move(name)), m_log(log), m_childId(childId) {}
    void OnDestroy()
    {
        // While it hears WM_DESTROY, a window's children still exist.
        m_log += m_name + (m_childId && GetDlgItem(m_childId) ? ":destroy(with child) " : ":destroy ");
    }
    LRESULT OnNcDestroy(WPARAM, LPARAM)
    {
        m_log += m_name + ":ncdestroy ";
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
    std::string& m_log;
    int m_childId;
};

BEGIN_MESSAGE_MAP(CEndProbe, CWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_NCDESTROY, OnNcDestroy)
END_MESSAGE_MAP()
} // namespace

// Ending a window ends its child and owned windows in the order Windows
// documents: WM_DESTROY parent first, each WM_NCDESTROY after those below.
TEST(Window, DestroyingAWindowEndsTheWindowsBelowItInOrder)
{
    std::string log;
    CEndProbe parent("parent", log, 1), child("child", log, 2), grandchild("grandchild", log), popup("popup", log);
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP, CRect(10, 10, 210, 110), nullptr, 0));
    ASSERT_TRUE(child.Create("", "", WS_VISIBLE, CRect(0, 0, 100, 50), &parent, 1));
    ASSERT_TRUE(grandchild.Create("", "", WS_VISIBLE, CRect(0, 0, 50, 20), &child, 2));
    ASSERT_TRUE(popup.CreateEx(0, "", "Possédée", WS_POPUP, CRect(20, 20, 80, 60), &parent, 0));
    parent.DestroyWindow();
    EXPECT_EQ(log, "parent:destroy(with child) child:destroy(with child) grandchild:destroy "
                   "grandchild:ncdestroy child:ncdestroy popup:destroy popup:ncdestroy parent:ncdestroy ");
    for (const CWnd* wnd : {static_cast<CWnd*>(&child), static_cast<CWnd*>(&grandchild), static_cast<CWnd*>(&popup)})
        EXPECT_EQ(wnd->GetSafeHwnd(), nullptr);
}

TEST(Window, TheTopLevelCountTakesFramesAndPopUpsHiddenOrShownNotChildren)
{
    const int before = CountTopLevelWindows();
    {
        CWnd window, child, popup;
        ASSERT_TRUE(window.CreateEx(0, "", "Cadre", WS_POPUP, CRect(0, 0, 100, 80), nullptr, 0));
        EXPECT_EQ(CountTopLevelWindows(), before + 1) << "hidden";
        ASSERT_TRUE(child.Create("", "", WS_VISIBLE, CRect(0, 0, 50, 20), &window, 1));
        EXPECT_EQ(CountTopLevelWindows(), before + 1) << "a child";
        ASSERT_TRUE(popup.CreateEx(0, "", "Possédée", WS_POPUP, CRect(10, 10, 60, 40), &window, 0));
        window.ShowWindow(SW_SHOW);
        EXPECT_EQ(CountTopLevelWindows(), before + 2) << "shown, with an owned pop-up";
        popup.DestroyWindow();
        EXPECT_EQ(CountTopLevelWindows(), before + 1);
        window.DestroyWindow();
    }
    EXPECT_EQ(CountTopLevelWindows(), before);
}

// A window object that goes with its widget (as a tree's label editor does)
// is not spoken to once its parent's end has deleted it.
TEST(Window, AWindowThatGoesWithItsWidgetIsNotSpokenToAfterwards)
{
    std::string log;
    CEndProbe parent("parent", log);
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP, CRect(10, 10, 210, 110), nullptr, 0));
    auto* editor = new CEndProbe("editor", log);
    ASSERT_TRUE(editor->Create("", "", WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 1));
    QObject::connect(editor->GetWidget(), &QObject::destroyed, [editor] { delete editor; });
    parent.DestroyWindow();
    EXPECT_EQ(log, "parent:destroy editor:destroy parent:ncdestroy ");
}

// A bar's idle update greys the buttons whose command nobody handles; a
// list or a tree of the bar stays usable whatever its id.
TEST(Window, TheIdleUpdateDisablesOnlyButtonsWithoutHandler)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Barre", WS_POPUP, CRect(10, 10, 210, 110), nullptr, 0));
    CButton button;
    ASSERT_TRUE(button.Create("Bouton", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 20501));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 90), &parent, 20502));
    parent.UpdateDialogControls(&parent, TRUE);
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_TRUE(list.IsWindowEnabled());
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

TEST(Window, ShowingAndHidingIsToldOnceEachTime)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP, CRect(10, 10, 210, 110), nullptr, 0));
    CProbe child;
    ASSERT_TRUE(child.Create("", "", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 42));
    child.log.clear();
    // Its parent hidden, the child still counts as shown.
    child.ShowWindow(SW_SHOW);
    child.ShowWindow(SW_HIDE);
    child.ShowWindow(SW_HIDE);
    child.ShowWindow(SW_SHOWNA);
    EXPECT_EQ(child.log, "hide show ");
    parent.DestroyWindow();
}

TEST(Window, ATopLevelWindowShowsTheIconItIsGiven)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "", "Icône", WS_POPUP, CRect(0, 0, 100, 80), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create("", "", WS_VISIBLE, CRect(0, 0, 50, 20), &window, 42));
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    HICON icon = CreateIconFromImage(red);
    // Given through a child, the icon is its window's.
    child.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    DestroyIcon(icon);
    const QIcon shown = window.GetWidget()->windowIcon();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    window.DestroyWindow();
}

TEST(Window, CentringOnAnOwnerNearTheEdgeKeepsTheWindowOnTheScreen)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "", "Owner", WS_POPUP | WS_VISIBLE, CRect(width - 100, height - 80, width, height),
                               nullptr, 0));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "", "Popup", WS_POPUP, CRect(0, 0, 300, 200), &owner, 0));
    popup.CenterWindow();
    CRect placed;
    popup.GetWindowRect(&placed);
    EXPECT_EQ(placed.Size(), CSize(300, 200));
    EXPECT_LE(placed.right, width);
    EXPECT_LE(placed.bottom, height);
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);

    // Away from the edges it is centred on its owner.
    owner.MoveWindow(CRect(100, 100, 500, 400));
    popup.CenterWindow();
    popup.GetWindowRect(&placed);
    EXPECT_EQ(placed.CenterPoint(), CPoint(300, 250));
}

// The window manager frames a window once it shows; placed before, a window
// already counts the frame it will have, so that what is placed by its
// outer size lands where it was meant to (a window without title bar has
// no frame).
TEST(Window, AWindowNotYetShownCountsTheFrameItWillHave)
{
    CWnd framed;
    ASSERT_TRUE(framed.CreateEx(0, "", "Cadre", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CUiTestDriver::PumpUntil([] { return false; }, 20);
    CRect outer, inner;
    framed.GetWindowRect(&outer);
    framed.GetClientRect(&inner);
    if (outer.Size() == inner.Size())
        GTEST_SKIP() << "the platform gives windows no frame";
    const CSize frame = outer.Size() - inner.Size();

    for (const DWORD style : {DWORD(WS_POPUP | WS_CAPTION), DWORD(WS_POPUP)}) {
        SCOPED_TRACE(style);
        CWnd later;
        ASSERT_TRUE(later.CreateEx(0, "", "Plus tard", style, CRect(0, 0, 300, 200), nullptr, 0));
        later.SetWindowPos(nullptr, 40, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect placed;
        later.GetWindowRect(&placed);
        EXPECT_EQ(placed, CRect(40, 50, 340, 250));
        later.GetClientRect(&inner);
        EXPECT_EQ(inner.Size(), style & WS_CAPTION ? CSize(300, 200) - frame : CSize(300, 200));
        later.ShowWindow(SW_SHOWNA);
        CUiTestDriver::PumpUntil([] { return false; }, 20);
        CRect shown;
        later.GetWindowRect(&shown);
        EXPECT_EQ(shown, placed);
    }
}

// A frame made without a place leaves it to the window system, which opens
// it on the screen with its title bar. Asked for the screen's corner, a
// window manager put the client area there and the title bar above the
// screen: the frame must not ask for a place at all (the offscreen platform
// frames every window on the screen, so the request is what is checked).
TEST(Window, AFrameGivenNoPlaceOpensWhereTheWindowSystemPutsIt)
{
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "Cadre", WS_OVERLAPPEDWINDOW, CRect(0, 0, 0, 0)));
    EXPECT_FALSE(frame->GetWidget()->testAttribute(Qt::WA_Moved));
    frame->ShowWindow(SW_SHOWNORMAL);
    CUiTestDriver::PumpUntil([] { return false; }, 20);
    CRect outer;
    frame->GetWindowRect(&outer);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(outer.top, screen.top());
    EXPECT_GE(outer.left, screen.left());
    // A frame given its place keeps it.
    auto* placed = new CFrameWnd;
    ASSERT_TRUE(placed->Create(nullptr, "Placé", WS_OVERLAPPEDWINDOW, CRect(30, 40, 330, 240)));
    EXPECT_TRUE(placed->GetWidget()->testAttribute(Qt::WA_Moved));
    placed->DestroyWindow();
    frame->DestroyWindow();
}

TEST(Window, RedrawMessageTurnsPaintingOffAndOn)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "", "Fenêtre", WS_POPUP, CRect(0, 0, 50, 20), nullptr, 0));
    window.SendMessage(WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(window.GetWidget()->updatesEnabled());
    window.SendMessage(WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(window.GetWidget()->updatesEnabled());
}

// --- Exceptions at the edge of the event loop ----------------------------------------------

namespace {

enum : UINT { ID_TEST_OPEN_LIBRARY = 0x7200, ID_TEST_ABANDON = 0x7201 };
enum : UINT { WM_TEST_FAIL = WM_APP + 20, WM_TEST_AFTER = WM_APP + 21, WM_TEST_OOPS = WM_APP + 22 };

class CFailingFrame : public CFrameWnd {
public:
    std::string log;
    // Reads a library whose only name is cut short, as a damaged file is.
    void OnOpenLibrary()
    {
        CMemFile file(std::vector<BYTE>{5, 'F', 'i'});
        CArchive ar(&file, CArchive::load);
        CString name;
        ar >> name;
        log += "read ";
    }
    void OnAbandon() { AfxThrowUserException(); }
    LRESULT OnFail(WPARAM, LPARAM) { AfxThrowFileException(CFileException::accessDenied); }
    LRESULT OnOops(WPARAM, LPARAM) { throw std::runtime_error("plus de place"); }
    LRESULT OnAfter(WPARAM, LPARAM)
    {
        log += "after ";
        return 0;
    }
    void OnTimer(UINT_PTR id)
    {
        KillTimer(id);
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_OPEN_LIBRARY, OnOpenLibrary)
    ON_COMMAND(ID_TEST_ABANDON, OnAbandon)
    ON_MESSAGE(WM_TEST_FAIL, OnFail)
    ON_MESSAGE(WM_TEST_OOPS, OnOops)
    ON_MESSAGE(WM_TEST_AFTER, OnAfter)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// The frame's menu-bar item with that text, as the user would choose it.
QAction* MenuAction(CFrameWnd& frame, const QString& text)
{
    for (QMenuBar* bar : frame.GetWidget()->findChildren<QMenuBar*>())
        for (QAction* action : bar->findChildren<QAction*>())
            if (action->text() == text)
                return action;
    return nullptr;
}

} // namespace

TEST(Window, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn)
{
    CUiTestDriver driver;
    auto* frame = new CFailingFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "Cadre", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CMenu menu, file;
    ASSERT_TRUE(menu.CreateMenu() && file.CreatePopupMenu());
    file.AppendMenu(MF_STRING, ID_TEST_OPEN_LIBRARY, "Ouvrir la bibliothèque");
    file.AppendMenu(MF_STRING, ID_TEST_ABANDON, "Abandonner");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.GetSafeHmenu()), "Fichier");
    frame->SetMenu(&menu);
    const auto handled = [&] { return frame->log.find("after ") != std::string::npos; };

    // A message from the loop fails: the cause is shown, the next message is handled.
    frame->PostMessage(WM_TEST_FAIL);
    frame->PostMessage(WM_TEST_AFTER);
    ASSERT_TRUE(PumpUntil(handled));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CFileException(CFileException::accessDenied).GetErrorMessage());
    EXPECT_EQ(driver.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));

    // A damaged library opened from the menu (its command comes once the
    // choice has been delivered): its error is shown and the program goes on.
    QAction* open = MenuAction(*frame, "Ouvrir la bibliothèque");
    ASSERT_NE(open, nullptr);
    open->trigger();
    ASSERT_TRUE(PumpUntil([&] { return driver.MessageBoxes().size() == 2u; }));
    EXPECT_EQ(driver.MessageBoxes()[1].text, CArchiveException(CArchiveException::endOfFile).GetErrorMessage());
    EXPECT_EQ(frame->log, "after "); // the reading stopped at the damage

    // Abandoned: the user has been told already, nothing more is shown.
    QAction* abandon = MenuAction(*frame, "Abandonner");
    ASSERT_NE(abandon, nullptr);
    abandon->trigger();
    frame->log.clear();
    frame->PostMessage(WM_TEST_AFTER); // handled after the command
    ASSERT_TRUE(PumpUntil(handled));
    EXPECT_EQ(driver.MessageBoxes().size(), 2u);

    // A timer, and an error from outside the framework, end the same way.
    frame->log.clear();
    frame->PostMessage(WM_TEST_OOPS);
    ASSERT_TRUE(PumpUntil([&] { return driver.MessageBoxes().size() == 3u; }));
    EXPECT_EQ(driver.MessageBoxes()[2].text, CString("plus de place"));
    frame->SetTimer(3, 1);
    ASSERT_TRUE(PumpUntil([&] { return driver.MessageBoxes().size() == 4u; }));
    EXPECT_EQ(driver.MessageBoxes()[3].text, CArchiveException(CArchiveException::badClass).GetErrorMessage());
    frame->PostMessage(WM_TEST_AFTER);
    EXPECT_TRUE(PumpUntil(handled));

    // A slot of the toolkit's own (here a single-shot timer's) that reaches
    // failing window code is caught at the loop's edge as well.
    frame->log.clear();
    QTimer::singleShot(0, [] { AfxThrowFileException(CFileException::diskFull); });
    ASSERT_TRUE(PumpUntil([&] { return driver.MessageBoxes().size() == 5u; }));
    EXPECT_EQ(driver.MessageBoxes()[4].text, CFileException(CFileException::diskFull).GetErrorMessage());
    frame->PostMessage(WM_TEST_AFTER);
    EXPECT_TRUE(PumpUntil(handled));
    frame->DestroyWindow();
}
