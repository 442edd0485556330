#include "controls/VRBitmapButton.h"

#include "platform/ui/DC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/VRDLL.h"
#include "shell/Bubble.h"
#include "shell/MainFrame.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

enum : UINT { kFirst = 401, kSecond = 402 };

// A dialog-like host: logs the repeat notifications and the clicks.
class CHost : public CWnd {
public:
    std::vector<std::uint64_t> repeats; // GetTickCount64() of each
    int clicks = 0;
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
    void OnLButtonUp(UINT flags, CPoint point)
    {
        if (flags == kFirst)
            repeats.push_back(GetTickCount64());
    }
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_WM_LBUTTONUP()
    ON_BN_CLICKED(kFirst, OnClicked)
END_MESSAGE_MAP()

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Headless, moving the cursor makes moves of its own, sent to the widget under
// it whatever holds the mouse; the tests deliver each move themselves.
class DropSystemMoves : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::MouseMove && event->spontaneous();
    }
};

// The mouse moves to `at` (client point of `over`); the move reaches `receiver`,
// the button that holds the mouse, as it would with the capture.
void MoveOver(CWnd& over, QPoint at, CWnd& receiver)
{
    DropSystemMoves drop;
    qApp->installEventFilter(&drop);
    POINT screen{at.x(), at.y()};
    over.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&drop);
    POINT local = screen;
    receiver.ScreenToClient(&local);
    Mouse(receiver.GetWidget(), QEvent::MouseMove, QPoint(local.x, local.y), Qt::NoButton);
}

CString BubbleText(CMainFrame& frame) { return frame.GetBubble()->GetWindowText(); }

// What DrawItem copies, as a picture.
QImage Drawn(CVRBitmapButton& button, UINT state)
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(16, 15, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&target);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.itemState = state;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, 16, 15);
    button.DrawItem(&dis);
    dc.SelectObject(old);
    return target.Image()->copy();
}

QImage Picture(LPCTSTR name)
{
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(name)) << name;
    return bitmap.Image() ? bitmap.Image()->copy() : QImage();
}

bool Same(const QImage& a, const QImage& b) { return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32); }

} // namespace

TEST(VRBitmapButton, LoadBitmapsReportsEveryMissingPicture)
{
    EXPECT_STREQ(RUNTIME_CLASS(CVRBitmapButton)->m_lpszClassName, "CVRBitmapButton");
    EXPECT_EQ(RUNTIME_CLASS(CVRBitmapButton)->m_pBaseClass, RUNTIME_CLASS(CButton));
    struct Case {
        const char* label;
        LPCTSTR normal, pressed, focused, disabled;
        BOOL result;
        bool loaded[4]; // normal, pressed, focused, disabled
    };
    const Case cases[] = {
        {"all", "UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS", TRUE, {true, true, true, true}},
        {"normal only", "UPARROWU", nullptr, nullptr, nullptr, TRUE, {true, false, false, false}},
        {"no normal", "NOSUCHU", "UPARROWD", "UPARROWU", "UPARROWDIS", FALSE, {false, false, false, false}},
        {"no disabled", "UPARROWU", "UPARROWD", "UPARROWU", "NOSUCHDIS", FALSE, {true, true, true, false}},
        {"no pressed", "UPARROWU", "NOSUCHD", "UPARROWU", "UPARROWDIS", FALSE, {true, false, true, true}},
    };
    for (const Case& c : cases) {
        CVRBitmapButton button;
        // What an earlier call loaded goes first.
        ASSERT_TRUE(button.LoadBitmaps("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS"));
        EXPECT_EQ(button.LoadBitmaps(c.normal, c.pressed, c.focused, c.disabled), c.result) << c.label;
        const CBitmap* bitmaps[] = {&button.m_bitmapNormal, &button.m_bitmapPressed, &button.m_bitmapFocused,
                                    &button.m_bitmapDisabled};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bitmaps[i]->GetSafeHandle() != nullptr, c.loaded[i]) << c.label << " bitmap " << i;
        // The names of the first call stay.
        EXPECT_STREQ(button.m_lpszFirstNormal, "DWARROWU") << c.label;
        EXPECT_STREQ(button.m_lpszFirstPressed, "DWARROWD") << c.label;
    }
}

TEST(VRBitmapButton, DrawsTheBitmapOfItsState)
{
    struct Case {
        const char* label;
        bool withPressed, withFocused, withDisabled;
        UINT state;
        LPCTSTR expected;
    };
    const Case cases[] = {
        {"normal", true, true, true, 0, "UPARROWU"},
        {"pushed", true, true, true, ODS_SELECTED, "UPARROWD"},
        {"pushed wins over focus", true, true, true, ODS_SELECTED | ODS_FOCUS, "UPARROWD"},
        {"focus wins over disabled", true, true, true, ODS_FOCUS | ODS_DISABLED, "CLEARF"},
        {"disabled", true, true, true, ODS_DISABLED, "UPARROWDIS"},
        {"pushed without pressed image", false, true, true, ODS_SELECTED, "UPARROWU"},
        {"disabled without disabled image", true, true, false, ODS_DISABLED, "UPARROWU"},
        {"focused without focused image", true, false, true, ODS_FOCUS, "UPARROWU"},
    };
    for (const Case& c : cases) {
        CVRBitmapButton button;
        button.LoadBitmaps("UPARROWU", c.withPressed ? "UPARROWD" : nullptr, c.withFocused ? "CLEARF" : nullptr,
                           c.withDisabled ? "UPARROWDIS" : nullptr);
        EXPECT_TRUE(Same(Drawn(button, c.state), Picture(c.expected))) << c.label;
    }
}

TEST(VRBitmapButton, TwoStateSwitchSwapsItsImagesAndItsBubbleText)
{
    CHost host;
    CMainFrame frame;
    CVRBitmapButton pin;
    pin.m_bTwoState = TRUE;
    ASSERT_TRUE(pin.LoadBitmaps("BMP_CLOUUP", "BMP_CLOUDOWN"));
    ASSERT_TRUE(pin.Create("CLOU\n140\n141", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 60, 40), &host, kFirst));
    const QImage up = Picture("BMP_CLOUUP"), down = Picture("BMP_CLOUDOWN");

    pin.ShowBubbleHelp(TRUE);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(140, 1)));

    // Each press swaps; a later LoadBitmaps does not change the names swapped.
    Mouse(pin.GetWidget(), QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    Mouse(pin.GetWidget(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
    EXPECT_TRUE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), down));
    EXPECT_TRUE(Same(Drawn(pin, ODS_SELECTED), up));
    pin.ShowBubbleHelp(TRUE);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(141, 1)));

    pin.LoadBitmaps("UPARROWU", "UPARROWD");
    pin.Toggle();
    EXPECT_FALSE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), up));
    pin.Toggle();
    EXPECT_TRUE(Same(Drawn(pin, 0), down));

    pin.RestoreBitmaps();
    EXPECT_FALSE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), up));
    pin.LoadBitmaps("UPARROWU", "UPARROWD");
    pin.RestoreBitmaps(); // ordinary state: nothing changes
    EXPECT_TRUE(Same(Drawn(pin, 0), Picture("UPARROWU")));

    // Owners force a state by setting the opposite flag and toggling.
    pin.m_bAlternate = FALSE;
    pin.Toggle();
    EXPECT_TRUE(pin.m_bAlternate);
    EXPECT_TRUE(Same(Drawn(pin, 0), down));
}

TEST(VRBitmapButton, BubbleTextComesFromTheLastNumberOfTheWindowText)
{
    CHost host;
    CMainFrame frame;
    struct Case {
        const char* text;
        const char* bubble; // null: the bubble keeps what it had
    };
    const Case cases[] = {
        {"End\n100", GetDLLString(100, 1)},
        {">\n109\n105", GetDLLString(105, 1)}, // not a switch: the last number
        {"OL", nullptr},
        {"X\n", nullptr},      // no digits: text 0, which has none
        {"X\n99999", nullptr}, // a number without a text
    };
    for (const Case& c : cases) {
        CVRBitmapButton button;
        ASSERT_TRUE(button.LoadBitmaps("UPARROWU"));
        ASSERT_TRUE(button.Create(c.text, static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 60, 40), &host, kFirst));
        frame.GetBubble()->Show(0, 0, "avant", -1, 0);
        button.ShowBubbleHelp(TRUE);
        EXPECT_EQ(BubbleText(frame), CString(c.bubble ? c.bubble : "avant")) << c.text;
    }
}

TEST(VRBitmapButton, SizeToContentTakesTheNormalBitmapsSizeInPlace)
{
    CHost host;
    CVRBitmapButton button;
    ASSERT_TRUE(button.LoadBitmaps("ASSIST_NEW_FILEU", "ASSIST_NEW_FILED"));
    ASSERT_TRUE(button.Create("N\n100", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(20, 30, 120, 60), &host, kFirst));
    button.SizeToContent();
    CRect rect;
    button.GetWindowRect(&rect);
    host.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 76, 86));
}

TEST(VRBitmapButton, HeldButtonRepeatsFasterAndClicksOnRelease)
{
    CHost host;
    CVRBitmapButton button;
    button.m_bAutoRepeat = TRUE;
    ASSERT_TRUE(button.LoadBitmaps("DWARROWU", "DWARROWD"));
    ASSERT_TRUE(button.Create("v\n106", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 26, 25), &host, kFirst));
    QWidget* widget = button.GetWidget();
    // The button is let go during the twelfth pause.
    vtest::SteppedClock clock;
    clock.onPause = [&] {
        if (clock.pauses == 12)
            QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(3, 3),
                                                                QPointF(widget->mapToGlobal(QPoint(3, 3))),
                                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    const std::uint64_t start = GetTickCount64();
    Mouse(widget, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);

    EXPECT_EQ(button.m_hWndRepeatTarget, host.GetSafeHwnd());
    // Steps of 200 ms three times, then 150, 100, and 50 ms from then on.
    const std::uint64_t steps[] = {200, 200, 200, 150, 150, 150, 100, 100, 100, 50, 50, 50};
    ASSERT_EQ(host.repeats.size(), std::size(steps));
    std::uint64_t previous = start;
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(host.repeats[i] - previous, steps[i]) << "notification " << i;
        previous = host.repeats[i];
    }
    // The release lets the button go and reports one click.
    EXPECT_EQ(host.clicks, 1);
    EXPECT_FALSE(button.GetState() & BST_PUSHED);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST(VRBitmapButton, HoverShowsTheBubbleOfTheButtonUnderTheMouse)
{
    CHost host;
    CMainFrame frame;
    CVRBitmapButton first, second;
    ASSERT_TRUE(first.LoadBitmaps("UPARROWU"));
    ASSERT_TRUE(second.LoadBitmaps("DWARROWU"));
    ASSERT_TRUE(first.Create("^\n105", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 26, 25), &host, kFirst));
    ASSERT_TRUE(second.Create("v\n106", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(40, 10, 56, 25), &host, kSecond));
    host.SetForegroundWindow();
    QElapsedTimer wait;
    wait.start();
    while (GetActiveWindow() != host.GetSafeHwnd() && wait.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(GetActiveWindow(), host.GetSafeHwnd());
    CBubble* bubble = frame.GetBubble();

    MoveOver(first, QPoint(5, 5), first);
    EXPECT_TRUE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), &first);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(105, 1)));

    // Straight onto the other button: the first lets go, the first move over
    // the second shows its own text.
    MoveOver(second, QPoint(5, 5), first);
    EXPECT_FALSE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    MoveOver(second, QPoint(6, 5), second);
    EXPECT_TRUE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), &second);
    EXPECT_EQ(BubbleText(frame), CString(GetDLLString(106, 1)));

    // Onto the bubble: it hides, tracking goes on; back over the button it shows again.
    while (!bubble->IsWindowVisible() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(bubble->IsWindowVisible());
    MoveOver(*bubble, QPoint(2, 2), second);
    EXPECT_FALSE(bubble->IsWindowVisible());
    EXPECT_TRUE(frame.m_bBubbleTracking);
    EXPECT_EQ(second.m_nLastHoverId, -1);
    MoveOver(second, QPoint(5, 5), second);
    EXPECT_TRUE(bubble->IsWindowVisible());
    EXPECT_EQ(second.m_nLastHoverId, static_cast<int>(kSecond));

    // Elsewhere in the window: tracking ends and the bubble hides.
    MoveOver(host, QPoint(200, 150), second);
    EXPECT_FALSE(frame.m_bBubbleTracking);
    EXPECT_FALSE(bubble->IsWindowVisible());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // A press ends the tracking; so does a cancelled mode.
    MoveOver(first, QPoint(5, 5), first);
    ASSERT_TRUE(frame.m_bBubbleTracking);
    first.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(frame.m_bBubbleTracking);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    MoveOver(first, QPoint(5, 5), first);
    ASSERT_TRUE(frame.m_bBubbleTracking);
    Mouse(first.GetWidget(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_FALSE(frame.m_bBubbleTracking);
    Mouse(first.GetWidget(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
}

TEST(VRBitmapButton, WithoutMainFrameTheHoverLogicDoesNothing)
{
    ASSERT_EQ(GetFrameHost(), nullptr);
    CHost host;
    CVRBitmapButton button;
    ASSERT_TRUE(button.LoadBitmaps("UPARROWU"));
    ASSERT_TRUE(button.Create("^\n105", static_cast<DWORD>(BS_OWNERDRAW) | WS_VISIBLE, CRect(10, 10, 26, 25), &host, kFirst));
    MoveOver(button, QPoint(5, 5), button);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    button.SendMessage(WM_CANCELMODE);
    button.ShowBubbleHelp(TRUE);
    button.EndHoverTracking(TRUE);
    Mouse(button.GetWidget(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    Mouse(button.GetWidget(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    EXPECT_EQ(host.clicks, 1);
}
