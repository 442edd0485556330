#include "platform/ui/Wnd.h"

#include "platform/core/Exception.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ControlDefs.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <QAbstractEventDispatcher>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The window object of each widget that has one. A look-up here is asked
// for every message and every child walked; a widget's own property would
// search its class's properties by name first. Never destroyed: windows
// of static objects may go after it at exit.
std::unordered_map<const QWidget*, CWnd*>& WindowsOfWidgets()
{
    static auto* windows = new std::unordered_map<const QWidget*, CWnd*>;
    return *windows;
}

void ForgetWindowOf(const QWidget* widget, const CWnd* window)
{
    auto& windows = WindowsOfWidgets();
    if (const auto found = windows.find(widget); found != windows.end() && found->second == window)
        windows.erase(found);
}

std::map<std::string, WndFactory>& WindowClasses()
{
    static std::map<std::string, WndFactory> classes;
    return classes;
}

std::string ClassKey(const CString& name)
{
    CString upper = name;
    upper.MakeUpper();
    return upper.Bytes();
}

CWnd* g_capture = nullptr;

// A window that draws itself: its painting and input all go through messages.
class PlainWidget : public QWidget {
public:
    using QWidget::QWidget;
};

} // namespace

void RegisterWindowClass(const char* className, WndFactory factory) { WindowClasses()[ClassKey(className)] = factory; }

CWnd* CreateWindowObject(const CString& className)
{
    const auto it = WindowClasses().find(ClassKey(className));
    return it == WindowClasses().end() ? nullptr : it->second();
}

// One frame per message being handled, so that Default() knows what to run.
struct MessageFrame {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool defaultCalled = false;
    bool* alive = nullptr; // cleared when the object is deleted while it handles the message
};

// One of a window's own scroll bars, in Windows' numbers; the Qt bar exists
// once the bar has been shown on a window.
struct WindowBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    bool shown = false;
    bool enabled = true;
    QPointer<QScrollBar> widget;

    int Limit() const { return page > 0 ? std::max(min, max - static_cast<int>(page) + 1) : max; }
};

struct CWnd::Impl {
    QPointer<QWidget> widget;
    WindowBarState bars[2]; // SB_HORZ, SB_VERT
    std::unique_ptr<CWndBridge> bridge;
    std::vector<MessageFrame> frames;
    std::map<UINT_PTR, int> timers; // program id -> Qt timer id
    CString text;
    bool ownsWidget = true;
    RECT inset{0, 0, 0, 0}; // the non-client area on each side (WM_NCCALCSIZE)
    CString className;
    // The tool whose tip the window shows (OnToolHitTest), and the round of
    // CancelToolTips it was asked in.
    struct {
        bool shown = false;
        INT_PTR hit = -1;
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        unsigned round = 0;
    } tip;
};

// ---------------------------------------------------------------------------
// The bridge turns the widget's events into the window's messages.

CWndBridge::CWndBridge(CWnd* wnd) : m_wnd(wnd) {}

UINT CWndBridge::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (mods & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

UINT CWndBridge::VirtualKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<UINT>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<UINT>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<UINT>(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

namespace {
// Offers a key press or a mouse message to the window and its parents
// before the window handles it.
HWND g_preTranslating = nullptr;
bool PreTranslateInput(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND outer = std::exchange(g_preTranslating, wnd->GetSafeHwnd());
    bool taken = false;
    // A window that took the message may be gone (an editor closed by its
    // key): nothing more is asked of it, not even its parent.
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (w->PreTranslateMessage(message, wParam, lParam)) {
            taken = true;
            break;
        }
    g_preTranslating = outer;
    return taken;
}
// The dialog (a box, a pane) that `wnd` or one of its parents is: the
// dialog keeps the keys of its controls.
bool InDialog(CWnd* wnd)
{
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (w->GetWindowClassName() == "#32770")
            return true;
    return false;
}
bool PreTranslateKey(CWnd* wnd, UINT message, WPARAM key)
{
    QPointer<QWidget> top = wnd->GetWidget() ? wnd->GetWidget()->window() : nullptr;
    const bool dialog = InDialog(wnd);
    if (PreTranslateInput(wnd, message, key, MAKELPARAM(1, 0)))
        return true;
    // Last chance, as the original system gives it: a key that no window of a
    // modeless pop-up took (a floating bar, a tool window activated by its
    // title bar) goes through the main window's shortcuts, the active
    // document window's included; not while a modal window runs.
    CWnd* main = AfxGetMainWnd();
    QWidget* mainWidget = main ? main->GetWidget() : nullptr;
    if (!top || dialog || !mainWidget || top == mainWidget->window() || !main->IsWindowEnabled() ||
        QApplication::activeModalWidget())
        return false;
    return PreTranslateInput(main, message, key, MAKELPARAM(1, 0));
}
} // namespace

bool CWndBridge::Deliver(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool defaultCalled = false;
    const bool handled = m_wnd->DispatchFromWidget(message, wParam, lParam, defaultCalled);
    return handled && !defaultCalled;
}

namespace {
// The widgets whose events are being turned into messages, innermost last.
std::vector<const QObject*>& Delivering()
{
    static std::vector<const QObject*> delivering;
    return delivering;
}
bool IsDelivering(const QObject* widget)
{
    return std::find(Delivering().begin(), Delivering().end(), widget) != Delivering().end();
}
} // namespace

bool ScrollStepCode(int action, UINT& code)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; return true;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; return true;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; return true;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; return true;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; return true;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; return true;
    default: return false;
    }
}

bool CWndBridge::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_wnd->m_pWidget)
        return false;
    bool taken = false;
    // The window may end from its own handler (and this bridge with it):
    // nothing of it is used after the call.
    Delivering().push_back(watched);
    const BOOL completed = AfxCallFromEventLoop([&] { taken = Filter(event); });
    Delivering().pop_back();
    // An event whose handler failed has been dealt with: Qt does nothing more with it.
    if (!completed)
        return true;
    return taken;
}

bool CWndBridge::Filter(QEvent* event)
{
    // Mouse positions are client coordinates.
    const CPoint origin = m_wnd->GetClientOrigin();
    auto pointParam = [origin](const QPointF& p) {
        return MAKELPARAM(static_cast<WORD>(static_cast<int>(p.x()) - origin.x),
                          static_cast<WORD>(static_cast<int>(p.y()) - origin.y));
    };
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (OfferToCaptureLoop(m_wnd, WM_MOUSEMOVE, MouseFlags(e->buttons(), e->modifiers()), pointParam(e->position())))
            return true;
        bool taken = false;
        if (NonClientMouse(WM_MOUSEMOVE, e, taken))
            return taken;
        // The window's tip follows the tool under the mouse.
        const QPointer<CWndBridge> alive(this);
        m_wnd->RelayToolTip(CPoint(GET_X_LPARAM(pointParam(e->position())), GET_Y_LPARAM(pointParam(e->position()))));
        if (!alive)
            return true;
        // The window and its parents see a move first, as they see a button
        // (a designer follows the mouse over the controls it lays out).
        if (PreTranslateInput(m_wnd, WM_MOUSEMOVE, MouseFlags(e->buttons(), e->modifiers()), pointParam(e->position())))
            return true;
        if (!alive)
            return true;
        return Deliver(WM_MOUSEMOVE, MouseFlags(e->buttons(), e->modifiers()), pointParam(e->position()));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool right = e->button() == Qt::RightButton;
        UINT message;
        if (event->type() == QEvent::MouseButtonPress) message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        else if (event->type() == QEvent::MouseButtonRelease) message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
        else message = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
        if (OfferToCaptureLoop(m_wnd, message, MouseFlags(e->buttons(), e->modifiers()), pointParam(e->position())))
            return true;
        const QPointer<CWndBridge> alive(this);
        if (event->type() != QEvent::MouseButtonRelease && !MouseActivate(message, e))
            return true;
        if (!alive)
            return true;
        bool taken = false;
        if (NonClientMouse(message, e, taken))
            return taken;
        // The window and its parents see a button first (a designer keeps
        // the clicks on the controls it lays out).
        if (PreTranslateInput(m_wnd, message, MouseFlags(e->buttons(), e->modifiers()), pointParam(e->position())))
            return true;
        if (!alive)
            return true;
        return Deliver(message, MouseFlags(e->buttons(), e->modifiers()), pointParam(e->position()));
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        const UINT vk = VirtualKey(e->key());
        bool consumed = false;
        // A loop tracking the mouse reads the keys before any accelerator.
        if (vk ? OfferToCaptureLoop(m_wnd, press ? WM_KEYDOWN : WM_KEYUP, vk, MAKELPARAM(1, 0))
               : press && !e->text().isEmpty() &&
                     OfferToCaptureLoop(m_wnd, WM_CHAR, static_cast<BYTE>(Utf8ToAnsi(e->text().toUtf8().toStdString())[0]),
                                        MAKELPARAM(1, 0)))
            return true;
        if (press) {
            const Qt::KeyboardModifiers mods = e->modifiers();
            AfxSetKeyModifiers(static_cast<BYTE>(((mods & Qt::ShiftModifier) ? FSHIFT : 0) |
                                                 ((mods & Qt::ControlModifier) ? FCONTROL : 0) |
                                                 ((mods & Qt::AltModifier) ? FALT : 0)));
            // The focused window and its parents see the key first (accelerators).
            if (vk && PreTranslateKey(m_wnd, WM_KEYDOWN, vk))
                return true;
        }
        // A key may end the window (an editor moving on): the bridge goes with it.
        const QPointer<CWndBridge> alive(this);
        if (vk)
            consumed = Deliver(press ? WM_KEYDOWN : WM_KEYUP, vk, MAKELPARAM(1, 0));
        if (alive && press && !consumed && !e->text().isEmpty()) {
            const std::string ansi = Utf8ToAnsi(e->text().toUtf8().toStdString());
            for (char c : ansi) {
                if (!alive)
                    break;
                consumed = Deliver(WM_CHAR, static_cast<BYTE>(c), MAKELPARAM(1, 0)) || consumed;
            }
        }
        return consumed;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        // Only the top-level window hears its activation, as on Windows.
        if (!m_wnd->m_pWidget->isWindow())
            return false;
        UINT state = WA_INACTIVE;
        if (event->type() == QEvent::WindowActivate)
            state = QApplication::mouseButtons() != Qt::NoButton ? WA_CLICKACTIVE : WA_ACTIVE;
        Deliver(WM_ACTIVATE, MAKEWPARAM(state, m_wnd->m_pWidget->isMinimized() ? 1 : 0), 0);
        return false;
    }
    case QEvent::Leave:
        Deliver(WM_MOUSELEAVE, 0, 0);
        return false;
    case QEvent::Show:
        // A hidden window keeps no pixels: once shown it paints all of itself,
        // whatever changed in it meanwhile without a repaint being asked.
        InvalidateWindowSurface(m_wnd, nullptr, TRUE);
        return false;
    case QEvent::FocusIn:
        return Deliver(WM_SETFOCUS, 0, 0);
    case QEvent::FocusOut:
        return Deliver(WM_KILLFOCUS, 0, 0);
    case QEvent::Resize: {
        auto* e = static_cast<QResizeEvent*>(event);
        m_wnd->RecalcNonClient();
        Deliver(WM_SIZE, m_wnd->SizeType(), m_wnd->ClientSizeParam(e->size()));
        return false;
    }
    case QEvent::Move:
        Deliver(WM_MOVE, 0, m_wnd->ClientCornerParam());
        return false;
    case QEvent::Close: {
        if (Deliver(WM_CLOSE, 0, 0)) {
            event->ignore();
            return true;
        }
        return false;
    }
    case QEvent::Paint:
        // Windows whose map paints get WM_ERASEBKGND and WM_PAINT; others paint as their widget does.
        return PaintWindowSurface(m_wnd, static_cast<QPaintEvent*>(event)->region()) != FALSE;
    default:
        if (event->type() == PostedMessageEvent::kType) {
            auto* e = static_cast<PostedMessageEvent*>(event);
            m_wnd->SendMessage(e->message, e->wParam, e->lParam);
            return true;
        }
        return false;
    }
}

bool CWndBridge::MouseActivate(UINT buttonMessage, QMouseEvent* event)
{
    // Top-level windows are activated by the window system; a window that
    // holds the mouse takes its clicks as they come.
    if (m_wnd->m_pWidget->isWindow() || CWnd::GetCapture())
        return true;
    const QPoint global = event->globalPosition().toPoint();
    const LPARAM screen = MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y()));
    QPointer<QWidget> widget = m_wnd->m_pWidget;
    const UINT hit = m_wnd->FindMessageEntry(WM_NCHITTEST, 0, 0)
                         ? static_cast<UINT>(m_wnd->SendMessage(WM_NCHITTEST, 0, screen))
                         : static_cast<UINT>(HTCLIENT);
    if (!widget)
        return false;
    const auto topLevel = reinterpret_cast<WPARAM>(m_wnd->m_pWidget->window());
    const LRESULT answer =
        m_wnd->SendMessage(WM_MOUSEACTIVATE, topLevel, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(buttonMessage)));
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

bool CWndBridge::NonClientMouse(UINT clientMessage, QMouseEvent* event, bool& taken)
{
    // Only windows that answer the hit test have a frame of their own to
    // click on; a window holding the mouse gets client messages wherever it is.
    if (!m_wnd->FindMessageEntry(WM_NCHITTEST, 0, 0) || CWnd::GetCapture() == m_wnd)
        return false;
    const QPoint global = event->globalPosition().toPoint();
    const LPARAM screen = MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y()));
    QPointer<QWidget> widget = m_wnd->m_pWidget;
    const UINT hit = static_cast<UINT>(m_wnd->SendMessage(WM_NCHITTEST, 0, screen));
    if (!widget)
        return taken = true;
    if (clientMessage == WM_MOUSEMOVE && m_wnd->FindMessageEntry(WM_SETCURSOR, 0, 0)) {
        if (!m_wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_wnd->m_hWnd), MAKELPARAM(hit, WM_MOUSEMOVE)))
            SetWindowCursor(m_wnd, IDC_ARROW);
        if (!widget)
            return taken = true;
    }
    if (hit == static_cast<UINT>(HTCLIENT))
        return false;
    UINT message = 0;
    switch (clientMessage) {
    case WM_MOUSEMOVE: message = WM_NCMOUSEMOVE; break;
    case WM_LBUTTONDOWN: message = WM_NCLBUTTONDOWN; break;
    case WM_LBUTTONUP: message = WM_NCLBUTTONUP; break;
    case WM_LBUTTONDBLCLK: message = WM_NCLBUTTONDBLCLK; break;
    default: break; // other buttons do nothing on a frame
    }
    if (message)
        m_wnd->SendMessage(message, hit, screen);
    // The frame is the window's own: its clicks never go on to the parent.
    return taken = true;
}

void CWndBridge::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : m_wnd->m_impl->timers)
        if (qtId == event->timerId()) {
            const UINT_PTR timer = id;
            AfxCallFromEventLoop([&] {
                if (!OfferToCaptureLoop(m_wnd, WM_TIMER, timer, 0))
                    m_wnd->SendMessage(WM_TIMER, timer, 0);
            });
            return;
        }
}

// ---------------------------------------------------------------------------

BOOL AfxCallFromEventLoop(const std::function<void()>& call)
{
    try {
        call();
        return TRUE;
    } catch (const CUserException&) {
        // Abandoned: whoever threw it has told the user.
    } catch (const CException& e) {
        e.ReportError(MB_OK | MB_ICONEXCLAMATION);
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError(MB_OK | MB_ICONEXCLAMATION);
    } catch (const std::exception& e) {
        AfxMessageBox(CString(e.what()), MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        CException().ReportError(MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------

CWnd::CWnd() : m_impl(std::make_unique<Impl>()) {}

CWnd::~CWnd()
{
    // A window may delete itself while it handles a message (a pop-up closing
    // on a click): the calls still running on it must not touch it any more.
    for (MessageFrame& frame : m_impl->frames)
        if (frame.alive)
            *frame.alive = false;
    if (g_capture == this)
        g_capture = nullptr;
    DropWindowSurface(this);
    if (m_pWidget) {
        m_pWidget->removeEventFilter(m_impl->bridge.get());
        ForgetWindowOf(m_pWidget, this);
        if (m_impl->ownsWidget)
            delete m_pWidget;
    }
}

CString CWnd::GetWindowClassName() const { return m_impl->className; }

namespace {
// Raised by CancelToolTips: a tip asked in an earlier round is asked again.
unsigned g_tipRound = 0;
} // namespace

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* info)
{
    (void)point, (void)info;
    return -1;
}

void CWnd::CancelToolTips()
{
    ++g_tipRound;
    QToolTip::hideText();
}

void CWnd::RelayToolTip(CPoint point)
{
    auto& tip = m_impl->tip;
    TOOLINFO info;
    const INT_PTR hit = OnToolHitTest(point, &info);
    if (!m_pWidget)
        return;
    if (hit == -1) {
        // Only a tip this relay gave is taken away: others set their own.
        if (tip.shown) {
            m_pWidget->setToolTip(QString());
            QToolTip::hideText();
        }
        tip.shown = false;
        tip.hit = -1;
        return;
    }
    if (tip.shown && tip.hit == hit && tip.hwnd == info.hwnd && tip.id == info.uId && tip.round == g_tipRound)
        return;
    CString text;
    if (info.lpszText == LPSTR_TEXTCALLBACK) {
        // No tip window of its own: the request comes from the window that shows the tip.
        TOOLTIPTEXTA request;
        request.hdr.hwndFrom = m_hWnd;
        request.hdr.idFrom = info.uId;
        request.hdr.code = TTN_NEEDTEXTA;
        request.uFlags = info.uFlags;
        request.lParam = info.lParam;
        CWnd* asked = info.hwnd ? FromHandle(info.hwnd) : this;
        const QPointer<QObject> alive(m_impl->bridge.get());
        if (asked)
            asked->SendMessage(WM_NOTIFY, static_cast<WPARAM>(info.uId), reinterpret_cast<LPARAM>(&request));
        if (!alive || !m_pWidget)
            return;
        request.szText[sizeof request.szText - 1] = '\0';
        const bool own = request.lpszText && request.lpszText != LPSTR_TEXTCALLBACK && *request.lpszText;
        text = CString::FromAnsi(own ? request.lpszText : request.szText);
    } else if (info.lpszText) {
        text = CString::FromAnsi(info.lpszText);
    }
    const std::string utf8 = text.ToUtf8();
    m_pWidget->setToolTip(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    tip.shown = true;
    tip.hit = hit;
    tip.hwnd = info.hwnd;
    tip.id = info.uId;
    tip.round = g_tipRound;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    auto* widget = reinterpret_cast<QWidget*>(hWnd);
    if (!widget)
        return nullptr;
    const auto& windows = WindowsOfWidgets();
    const auto found = windows.find(widget);
    return found != windows.end() ? found->second : nullptr;
}

Qt::WindowFlags TopLevelWindowFlags(DWORD style, DWORD exStyle, Qt::WindowType kind)
{
    Qt::WindowFlags flags = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : kind;
    // The window manager's own choice of buttons is turned off: the style
    // says which the title bar has.
    flags |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) != WS_CAPTION) { // a border alone is no caption
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        // The buttons come with the system menu, as on Windows.
        if (style & WS_SYSMENU) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (style & WS_MINIMIZEBOX)
                flags |= Qt::WindowMinimizeButtonHint;
            if (style & WS_MAXIMIZEBOX)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void DecorateAsSystemDialog(QWidget* dialog)
{
    dialog->setWindowFlags(TopLevelWindowFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, Qt::Dialog));
}

QWidget* CWnd::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* widget = new PlainWidget(parent);
    if (!(cs.style & WS_CHILD))
        widget->setWindowFlags(TopLevelWindowFlags(cs.style, cs.dwExStyle, Qt::Window));
    widget->setMouseTracking(true);
    return widget;
}

void CWnd::Attach(QWidget* widget, const CREATESTRUCT& cs, CWnd* parent)
{
    m_pWidget = widget;
    m_impl->widget = widget;
    m_hWnd = reinterpret_cast<HWND>(widget);
    m_pParent = (cs.style & WS_CHILD) ? parent : nullptr;
    m_pOwner = (cs.style & WS_CHILD) ? nullptr : parent;
    m_nID = cs.id;
    m_dwStyle = cs.style;
    m_dwExStyle = cs.dwExStyle;
    m_impl->className = cs.lpszClass;
    WindowsOfWidgets()[widget] = this;
    if (!m_impl->bridge)
        m_impl->bridge = std::make_unique<CWndBridge>(this);
    widget->installEventFilter(m_impl->bridge.get());
    // A window hears every move of the mouse over it, button held or not.
    widget->setMouseTracking(true);
    QObject::connect(widget, &QObject::destroyed, m_impl->bridge.get(), [this, widget] {
        ForgetWindowOf(widget, this);
        m_pWidget = nullptr;
        m_hWnd = nullptr;
    });
}

QWidget* CWnd::Detach()
{
    QWidget* widget = m_pWidget;
    if (widget) {
        widget->removeEventFilter(m_impl->bridge.get());
        QObject::disconnect(widget, nullptr, m_impl->bridge.get(), nullptr);
        ForgetWindowOf(widget, this);
    }
    m_pWidget = nullptr;
    m_impl->widget = nullptr;
    m_hWnd = nullptr;
    DropWindowSurface(this);
    return widget;
}

namespace {
// The widget whose state is the window's size state: a document window's
// sub-window in the main window's area, else the widget itself.
QWidget* SizedWidget(QWidget* widget)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget()); sub && sub->widget() == widget)
        return sub;
    return widget;
}

// The frame a sub-window draws round the document window in it. It comes
// from the sub-window itself: until it has shown, the window inside has not
// been laid out in it.
QMargins SubWindowMargins(const QWidget* sub)
{
    QMargins margins = sub->contentsMargins();
    if (const QLayout* layout = sub->layout())
        margins += layout->contentsMargins();
    return margins;
}

QRect SubWindowInside(const QWidget* sub) { return sub->rect().marginsRemoved(SubWindowMargins(sub)); }

// A document window lies in the sub-window that frames it: the sub-window
// moves and sizes so that the window takes the place asked.
void PlaceInSubWindow(QWidget* sub, QPoint at, QSize size, bool move, bool resize)
{
    const QMargins margins = SubWindowMargins(sub);
    QRect place = sub->geometry();
    if (move)
        place.moveTopLeft(at - QPoint(margins.left(), margins.top()));
    if (resize)
        place.setSize(size.grownBy(margins));
    sub->setGeometry(place);
    // A hidden sub-window lays its window out only once shown: the window
    // takes its new size now, as its owner reads it back at once.
    if (!sub->isVisible())
        if (auto* mdi = qobject_cast<QMdiSubWindow*>(sub); mdi && mdi->widget())
            mdi->widget()->setGeometry(SubWindowInside(sub));
}
} // namespace

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id)
{
    EnsureQtApplication();
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = CString(className);
    cs.lpszName = CString(windowName);
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.id = id;
    QWidget* parentWidget = parent ? parent->m_pWidget : nullptr;
    QWidget* widget = CreateWidget(cs, (style & WS_CHILD) ? parentWidget : nullptr);
    if (!widget)
        return FALSE;
    if (!(style & WS_CHILD) && parentWidget) {
        // An owned window stays above its owner, as Windows keeps it.
        const Qt::WindowFlags flags = widget->windowFlags();
        widget->setParent(parentWidget->window(), flags | Qt::Window);
    }
    Attach(widget, cs, parent);
    ConnectWidget();
    // As when a window is subclassed, the class sees its window before WM_CREATE.
    PreSubclassWindow();
    if (QWidget* sub = SizedWidget(widget); sub != widget) {
        // A document window fills its sub-window's inside, laid out or not yet.
        widget->setGeometry(SubWindowInside(sub));
    } else if (!(style & WS_CHILD) && cs.x == CW_USEDEFAULT) {
        // No place given: the window system places the window, frame and title on the screen.
        widget->resize(std::max(cs.cx, 0), std::max(cs.cy, 0));
    } else {
        const CPoint parentOrigin = (style & WS_CHILD) && parent ? parent->GetClientOrigin() : CPoint(0, 0);
        widget->setGeometry(cs.x + parentOrigin.x, cs.y + parentOrigin.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    }
    m_impl->ownsWidget = true;
    RecalcNonClient();
    ApplyText(cs.lpszName);
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == static_cast<LRESULT>(-1)) {
        DestroyWindow();
        return FALSE;
    }
    // A new window hears its first size and place before it shows, as its
    // class may lay itself out then (a frame sizes its views and bars).
    if (m_pWidget == widget)
        SendFirstPlacement();
    if (style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

namespace {
// The windows below `widget` end one by one, each with its own messages and
// its own windows below it; widgets no window speaks for are looked through.
void DestroyWindowsBelow(QWidget* widget)
{
    std::vector<QPointer<QWidget>> children;
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            children.emplace_back(childWidget);
    for (const QPointer<QWidget>& child : children) {
        if (!child)
            continue; // an earlier sibling's end took it along
        const auto handle = reinterpret_cast<HWND>(child.data());
        if (CWnd* wnd = CWnd::FromHandle(handle); wnd && wnd->GetSafeHwnd() == handle)
            wnd->DestroyWindow();
        else
            DestroyWindowsBelow(child);
    }
}
} // namespace

BOOL CWnd::DestroyWindow()
{
    if (!m_pWidget)
        return FALSE;
    SendMessage(WM_DESTROY);
    // As on Windows, the child and owned windows hear WM_DESTROY after their
    // parent and are gone before its WM_NCDESTROY.
    if (m_pWidget)
        DestroyWindowsBelow(m_pWidget);
    for (const auto& [id, qtId] : m_impl->timers)
        m_impl->bridge->killTimer(qtId);
    m_impl->timers.clear();
    // Some objects go with their widget (a tree's label editor): such an
    // object is not spoken to once the widget is deleted.
    const QPointer<QObject> alive(m_impl->bridge.get());
    QWidget* widget = Detach();
    if (m_impl->ownsWidget && widget) {
        if (widget->isWindow() || IsDelivering(widget)) {
            // A window often ends itself from one of its own events (a button
            // of it clicked, a pop-up closing on a click, an editor losing
            // the focus): Qt may still be delivering that event, so the
            // widgets go once it is done.
            widget->hide();
            widget->deleteLater();
        } else {
            delete widget;
        }
    }
    if (!alive)
        return TRUE;
    SendMessage(WM_NCDESTROY);
    PostNcDestroy();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* current = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return current ? SubclassWindow(current->m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    CWnd* previous = FromHandle(hWnd);
    auto* widget = reinterpret_cast<QWidget*>(hWnd);
    if (!widget || previous == this)
        return FALSE;
    CREATESTRUCT cs;
    CWnd* parent = nullptr;
    if (previous) {
        cs.style = previous->m_dwStyle;
        cs.dwExStyle = previous->m_dwExStyle;
        cs.id = previous->m_nID;
        cs.lpszClass = previous->m_impl->className;
        parent = previous->m_pParent ? previous->m_pParent : previous->m_pOwner;
        m_impl->text = previous->m_impl->text;
        m_pFont = previous->m_pFont;
        // The earlier object keeps existing but no longer speaks for the widget.
        previous->Detach();
    }
    m_impl->ownsWidget = false;
    Attach(widget, cs, parent);
    PreSubclassWindow();
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    Detach();
    return hWnd;
}

// ---------------------------------------------------------------------------
// Messages

bool CWnd::DispatchFromWidget(UINT message, WPARAM wParam, LPARAM lParam, bool& defaultCalled)
{
    bool alive = true;
    m_impl->frames.push_back(MessageFrame{message, wParam, lParam, false, &alive});
    LRESULT result = 0;
    BOOL handled = FALSE;
    try {
        handled = OnWndMsg(message, wParam, lParam, &result);
    } catch (...) {
        if (alive)
            m_impl->frames.pop_back();
        throw;
    }
    if (!alive)
        return handled;
    defaultCalled = m_impl->frames.back().defaultCalled;
    m_impl->frames.pop_back();
    return handled;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool alive = true;
    m_impl->frames.push_back(MessageFrame{message, wParam, lParam, false, &alive});
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (...) {
        if (alive)
            m_impl->frames.pop_back();
        throw;
    }
    if (alive)
        m_impl->frames.pop_back();
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pWidget)
        return FALSE;
    QCoreApplication::postEvent(m_pWidget, new PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

LRESULT CWnd::Default()
{
    if (m_impl->frames.empty())
        return 0;
    MessageFrame& frame = m_impl->frames.back();
    frame.defaultCalled = true;
    return DefWindowProc(frame.message, frame.wParam, frame.lParam);
}

HWND AfxGetPreTranslateWindow() { return g_preTranslating; }

BOOL CWnd::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hAccelTable)
        return FALSE;
    MSG msg;
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return TranslateAccelerator(m_hWnd, m_hAccelTable, &msg) != 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    *result = entry->handler(this, 0, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const int code = HIWORD(static_cast<DWORD>(wParam));
    // A command chosen in a menu or by an accelerator follows the route that
    // enabled its item; commands sent by code stay with this window.
    if (lParam == 0 && AfxTakeMenuCommandOrigin())
        return AfxRouteCmdMsg(this, id, CN_COMMAND, nullptr);
    return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header)
        return FALSE;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, header->code, header->idFrom);
    if (!entry)
        return FALSE;
    *result = entry->handler(this, header->idFrom, 0, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        ApplyText(CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : ""));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return ReadText().GetLength();
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        const CString text = ReadText();
        const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        case SC_CLOSE: PostMessage(WM_CLOSE); break;
        default: break;
        }
        return 0;
    case WM_SETICON:
        if (m_pWidget && lParam)
            if (const QImage* image = IconImage(reinterpret_cast<HICON>(lParam))) {
                QWidget* window = m_pWidget->window();
                // Sizes of its own icon, not of the program's that it shows meanwhile.
                QIcon icon = window->testAttribute(Qt::WA_SetWindowIcon) ? window->windowIcon() : QIcon();
                icon.addPixmap(QPixmap::fromImage(*image));
                window->setWindowIcon(icon);
            }
        return 0;
    case WM_MOUSEACTIVATE:
        // A child window lets its parents answer first.
        if ((m_dwStyle & WS_CHILD) && m_pParent)
            if (const LRESULT answer = m_pParent->SendMessage(WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        return MA_ACTIVATE;
    case WM_SETREDRAW:
        SetRedraw(wParam != 0);
        return 0;
    case WM_ERASEBKGND: {
        // The class background: the widget's own background colour.
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (!dc || !m_pWidget)
            return 0;
        const QColor c = m_pWidget->palette().color(m_pWidget->backgroundRole());
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(c.red(), c.green(), c.blue()));
        return 1;
    }
    case WM_PAINT: {
        // Nothing drawn: the invalid area is validated.
        CPaintDC dc(this);
        return 0;
    }
    case WM_NCCALCSIZE:
        return 0; // no frame: the client area is the whole window
    case WM_NCHITTEST: {
        if (!m_pWidget)
            return HTNOWHERE;
        const QPoint at = m_pWidget->mapFromGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (!m_pWidget->rect().contains(at))
            return HTNOWHERE;
        return GetClientAreaInWindow().PtInRect(CPoint(at.x(), at.y())) ? HTCLIENT : HTBORDER;
    }
    case WM_NCPAINT: {
        // The non-client area takes the window's background.
        if (!m_pWidget)
            return 0;
        CWindowDC dc(this);
        const QColor c = m_pWidget->palette().color(m_pWidget->backgroundRole());
        CRect window(0, 0, m_pWidget->width(), m_pWidget->height()), client;
        GetClientRect(&client);
        client.OffsetRect(GetClientOrigin());
        dc.ExcludeClipRect(&client);
        dc.FillSolidRect(&window, RGB(c.red(), c.green(), c.blue()));
        return 0;
    }
    case WM_SETFONT:
        m_pFont = reinterpret_cast<CFont*>(wParam);
        if (m_pWidget && m_pFont && m_pFont->GetSafeHandle()) {
            m_pWidget->setFont(WidgetFontOf(m_pFont->LogFont()));
            if (LOWORD(static_cast<DWORD>(lParam)))
                m_pWidget->update();
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_pFont);
    case WM_INITMENUPOPUP:
        // Not for the system menu (high word set).
        if (!HIWORD(static_cast<DWORD>(lParam)))
            AfxUpdateMenuPopup(this, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // A menu item names a menu, not a control (both records start with the type).
        if (lParam && reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU)
            return AfxDefaultMenuOwnerItem(message, lParam);
        [[fallthrough]];
    case WM_COMPAREITEM:
    case WM_DELETEITEM: {
        // The owner did not answer: the control answers for itself.
        CWnd* control = OwnerDrawControl(message, wParam, lParam);
        return control ? control->SendMessage(OCM__BASE + message, wParam, lParam) : 0;
    }
    default:
        return 0;
    }
}

CWnd* CWnd::OwnerDrawControl(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!lParam)
        return nullptr;
    switch (message) {
    case WM_DRAWITEM: return FromHandle(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem);
    case WM_COMPAREITEM: return FromHandle(reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem);
    case WM_DELETEITEM: return FromHandle(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem);
    case WM_MEASUREITEM: return GetDlgItem(static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
    default: return nullptr;
    }
}

void CWnd::NotifyParent(UINT code)
{
    // Controls report from their widgets' signals, inside Qt's code.
    if (CWnd* parent = m_pParent ? m_pParent : m_pOwner)
        AfxCallFromEventLoop([&] {
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_nID), static_cast<WORD>(code)),
                                reinterpret_cast<LPARAM>(m_hWnd));
        });
}

void CWnd::UpdateDialogControls(CWnd* target, BOOL disableIfNoHandler)
{
    if (!m_pWidget || !target)
        return;
    for (QWidget* child : m_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(child));
        if (!control || control->GetDlgCtrlID() <= 0 || control->GetDlgCtrlID() == IDC_STATIC)
            continue;
        CWindowCmdUI state;
        state.m_nID = static_cast<UINT>(control->GetDlgCtrlID());
        state.m_pOther = control;
        // Only a button stands for a command: a list, a tree or a page
        // without a handler of its id stays usable.
        state.DoUpdate(target, disableIfNoHandler && qobject_cast<QAbstractButton*>(child) != nullptr);
    }
}

void CWnd::ApplyText(const CString& text)
{
    m_impl->text = text;
    if (m_pWidget && m_pWidget->isWindow())
        m_pWidget->setWindowTitle(QString::fromUtf8(text.ToUtf8()));
}

CString CWnd::ReadText() const { return m_impl->text; }

// ---------------------------------------------------------------------------
// Identity, text, state and geometry

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_pWidget)
        return nullptr;
    // The children sit among the widget's descendants, under widgets of no
    // window of their own (a scroll area's viewport). Looking through them
    // only, not inside the child windows' own widgets, keeps a form of
    // hundreds of controls from a search of every widget at each call.
    std::vector<QWidget*> pending{m_pWidget};
    for (size_t next = 0; next < pending.size(); ++next) {
        for (QObject* object : pending[next]->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child)
                continue;
            CWnd* wnd = FromHandle(reinterpret_cast<HWND>(child));
            if (!wnd)
                pending.push_back(child);
            else if (wnd->m_pParent == this && wnd->m_nID == static_cast<UINT>(id))
                return wnd;
        }
    }
    // A child whose widget another window holds.
    const auto children = m_pWidget->findChildren<QWidget*>();
    for (QWidget* child : children) {
        CWnd* wnd = FromHandle(reinterpret_cast<HWND>(child));
        if (wnd && wnd->m_pParent == this && wnd->m_nID == static_cast<UINT>(id))
            return wnd;
    }
    return nullptr;
}

void CWnd::SetWindowText(LPCTSTR text) { SetWindowText(CString(text)); }

void CWnd::SetWindowText(const CString& text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString())); }

CString CWnd::GetWindowText() const
{
    auto* self = const_cast<CWnd*>(this);
    const auto length = static_cast<int>(self->SendMessage(WM_GETTEXTLENGTH));
    CString text;
    char* buffer = text.GetBuffer(length + 1);
    self->SendMessage(WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) { SetDlgItemText(id, CString(text)); }

void CWnd::SetDlgItemText(int id, const CString& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

CString CWnd::GetDlgItemText(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : CString();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString text;
    if (isSigned)
        text.Format("%d", static_cast<int>(value));
    else
        text.Format("%u", value);
    SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString text = GetDlgItemText(id);
    text.TrimLeft();
    text.TrimRight();
    char* end = nullptr;
    const long long v = isSigned ? std::strtoll(text.GetString(), &end, 10)
                                 : static_cast<long long>(std::strtoull(text.GetString(), &end, 10));
    const bool ok = !text.IsEmpty() && end && *end == '\0' && (text[0] != '-' || isSigned) &&
                    v >= (isSigned ? INT32_MIN : 0) && v <= (isSigned ? INT32_MAX : UINT32_MAX);
    if (translated)
        *translated = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    if (CWnd* item = GetDlgItem(id))
        item->SendMessage(BM_SETCHECK, check);
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    const DWORD before = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~remove) | add;
    if ((before ^ m_dwStyle) & WS_VISIBLE)
        ShowWindow((m_dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if ((before ^ m_dwStyle) & WS_DISABLED)
        EnableWindow(!(m_dwStyle & WS_DISABLED));
    return before != m_dwStyle;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT)
{
    const DWORD before = m_dwExStyle;
    m_dwExStyle = (m_dwExStyle & ~remove) | add;
    return before != m_dwExStyle;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    const BOOL wasDisabled = !IsWindowEnabled();
    if (m_pWidget)
        m_pWidget->setEnabled(enable != FALSE);
    m_dwStyle = enable ? (m_dwStyle & ~WS_DISABLED) : (m_dwStyle | WS_DISABLED);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_pWidget && m_pWidget->isEnabled(); }

BOOL CWnd::ShowWindow(int cmdShow)
{
    if (!m_pWidget)
        return FALSE;
    const BOOL wasVisible = m_pWidget->isVisible();
    // The window hears first that it is shown or hidden (a child of a hidden
    // parent counts as shown once shown itself).
    const BOOL wasShown = (m_dwStyle & WS_VISIBLE) != 0;
    if (wasShown != (cmdShow != SW_HIDE))
        SendMessage(WM_SHOWWINDOW, cmdShow != SW_HIDE, 0);
    if (!m_pWidget)
        return wasVisible;
    switch (cmdShow) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMAXIMIZED: {
        QWidget* sized = SizedWidget(m_pWidget);
        // A window shown maximised the first time has that size when this
        // returns, as on the original system, not only once the window
        // manager has answered: what is made in it next is laid out for it.
        if (sized->isWindow() && !wasVisible)
            if (const QScreen* screen = sized->screen())
                sized->setGeometry(screen->availableGeometry());
        sized->showMaximized();
        break;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: SizedWidget(m_pWidget)->showMinimized(); break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating);
        m_pWidget->show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        SizedWidget(m_pWidget)->showNormal();
        m_pWidget->show();
        break;
    default: m_pWidget->show(); break;
    }
    m_dwStyle = m_pWidget->isVisible() || cmdShow != SW_HIDE ? (m_dwStyle | WS_VISIBLE) : (m_dwStyle & ~WS_VISIBLE);
    if (cmdShow == SW_HIDE)
        m_dwStyle &= ~WS_VISIBLE;
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }
BOOL CWnd::IsZoomed() const { return m_pWidget && SizedWidget(m_pWidget)->isMaximized(); }

BOOL CWnd::IsIconic() const { return m_pWidget && SizedWidget(m_pWidget)->isMinimized(); }

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    if (!m_pWidget || !placement)
        return FALSE;
    *placement = WINDOWPLACEMENT{};
    placement->showCmd = IsIconic() ? SW_SHOWMINIMIZED : IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    CRect rect;
    GetWindowRect(&rect);
    if (placement->showCmd != SW_SHOWNORMAL) {
        // Minimised or maximised: the place it had before, kept by the sized widget.
        const QWidget* sized = SizedWidget(m_pWidget);
        const QRect normal = sized->normalGeometry();
        if (normal.isValid()) {
            const QRect inner = m_pWidget->geometry();
            const int dx = sized == m_pWidget ? 0 : inner.x();
            const int dy = sized == m_pWidget ? 0 : inner.y();
            const int dw = sized == m_pWidget ? 0 : sized->width() - inner.width();
            const int dh = sized == m_pWidget ? 0 : sized->height() - inner.height();
            placement->rcNormalPosition =
                RECT{normal.x() + dx, normal.y() + dy, normal.x() + dx + normal.width() - dw,
                     normal.y() + dy + normal.height() - dh};
            return TRUE;
        }
    }
    if (m_pParent && (m_dwStyle & WS_CHILD))
        m_pParent->ScreenToClient(&rect);
    placement->rcNormalPosition = rect;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    if (!m_pWidget || !placement)
        return FALSE;
    if (IsIconic() || IsZoomed())
        ShowWindow(SW_RESTORE);
    const CRect r(placement->rcNormalPosition);
    MoveWindow(r.left, r.top, r.Width(), r.Height());
    if (placement->showCmd == SW_SHOWMINIMIZED || placement->showCmd == SW_MINIMIZE)
        ShowWindow(SW_MINIMIZE);
    else if (placement->showCmd == SW_SHOWMAXIMIZED)
        ShowWindow(SW_SHOWMAXIMIZED);
    return TRUE;
}

namespace {
// A child's position is given in its parent's client coordinates.
CPoint ParentClientOrigin(const QWidget* widget)
{
    if (!widget || widget->isWindow())
        return CPoint(0, 0);
    const CWnd* parent = CWnd::FromHandle(reinterpret_cast<HWND>(widget->parentWidget()));
    return parent ? parent->GetClientOrigin() : CPoint(0, 0);
}
} // namespace

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL)
{
    if (!m_pWidget)
        return;
    const QRect before = m_pWidget->geometry();
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (QWidget* sub = SizedWidget(m_pWidget); sub != m_pWidget) {
        PlaceInSubWindow(sub, QPoint(x, y), QSize(width, height), true, true);
    } else {
        // A window of fixed size (a dialog) takes the new size as its fixed one.
        if (m_pWidget->minimumSize() == m_pWidget->maximumSize())
            m_pWidget->setFixedSize(width, height);
        const CPoint origin = ParentClientOrigin(m_pWidget);
        m_pWidget->setGeometry(x + origin.x, y + origin.y, width, height);
    }
    RecalcNonClient();
    NotifyPositionChanged(before, SWP_NOZORDER);
}

// The kind of change: the window's state, as it stands now.
WPARAM CWnd::SizeType() const { return IsIconic() ? SIZE_MINIMIZED : IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED; }

LPARAM CWnd::ClientSizeParam(const QSize& size) const
{
    const RECT& inset = m_impl->inset;
    const int width = std::max(0, static_cast<int>(size.width() - inset.left - inset.right));
    const int height = std::max(0, static_cast<int>(size.height() - inset.top - inset.bottom));
    return MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height));
}

// The client area's corner: on the screen for a top-level window, in its
// parent's client area for a child.
LPARAM CWnd::ClientCornerParam() const
{
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    if (CWnd* parent = GetParent(); parent && !m_pWidget->isWindow())
        parent->ScreenToClient(&origin);
    return MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y));
}

void CWnd::SendFirstPlacement()
{
    SendMessage(WM_SIZE, SizeType(), ClientSizeParam(m_pWidget->size()));
    if (m_pWidget)
        SendMessage(WM_MOVE, 0, ClientCornerParam());
}

void CWnd::NotifyPositionChanged(const QRect& before, UINT flags)
{
    if (!m_pWidget)
        return;
    const QRect after = m_pWidget->geometry();
    const CPoint origin = ParentClientOrigin(m_pWidget);
    WINDOWPOS pos;
    pos.hwnd = m_hWnd;
    pos.x = after.x() - origin.x;
    pos.y = after.y() - origin.y;
    pos.cx = after.width();
    pos.cy = after.height();
    pos.flags = flags;
    if (after.size() == before.size())
        pos.flags |= SWP_NOSIZE;
    if (after.topLeft() == before.topLeft())
        pos.flags |= SWP_NOMOVE;
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

namespace {

// A top-level window the window manager decorates: not a popup, tooltip or
// splash, and not made frameless.
bool IsDecoratedWindow(const QWidget* widget)
{
    if (!widget->isWindow() || widget->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen && type != Qt::Desktop;
}

QMargins FrameMarginsOf(const QWidget* widget)
{
    const QRect frame = widget->frameGeometry();
    const QRect inner = widget->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The window's rectangle with its frame. The window manager frames a window
// only once it shows: until then a decorated window is given the margins of
// one already framed (of its own kind when there is one), its frame's corner
// where it was placed, as it will be once shown.
QRect WindowFrameRect(const QWidget* widget)
{
    const QRect geometry = widget->geometry();
    if (widget->isVisible() || !IsDecoratedWindow(widget) || widget->frameGeometry() != geometry)
        return widget->frameGeometry();
    QMargins margins;
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown == widget || !shown->isVisible() || !IsDecoratedWindow(shown))
            continue;
        const QMargins framed = FrameMarginsOf(shown);
        if (framed.isNull())
            continue;
        if (shown->windowType() == widget->windowType()) {
            margins = framed;
            break;
        }
        if (margins.isNull())
            margins = framed;
    }
    return QRect(geometry.topLeft(), geometry.size().grownBy(margins));
}

} // namespace

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_pWidget)
        return FALSE;
    const QRect before = m_pWidget->geometry();
    // The window itself moves and sizes unless its sub-window does it for it.
    UINT own = flags;
    if (QWidget* sub = SizedWidget(m_pWidget); sub != m_pWidget) {
        PlaceInSubWindow(sub, QPoint(x, y), QSize(std::max(cx, 0), std::max(cy, 0)), !(flags & SWP_NOMOVE),
                         !(flags & SWP_NOSIZE));
        own |= SWP_NOSIZE | SWP_NOMOVE;
    }
    if (!(own & SWP_NOMOVE)) {
        const CPoint origin = ParentClientOrigin(m_pWidget);
        m_pWidget->move(x + origin.x, y + origin.y);
    }
    if (!(own & SWP_NOSIZE)) {
        QSize size(std::max(cx, 0), std::max(cy, 0));
        // A window's size counts its frame, as GetWindowRect gives it.
        if (m_pWidget->isWindow())
            size = (size - (WindowFrameRect(m_pWidget).size() - m_pWidget->size())).expandedTo(QSize(0, 0));
        // A window of fixed size (a dialog) takes the new size as its fixed one.
        if (m_pWidget->minimumSize() == m_pWidget->maximumSize())
            m_pWidget->setFixedSize(size);
        else
            m_pWidget->resize(size);
    }
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED))
        RecalcNonClient();
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    NotifyPositionChanged(before, flags & (SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW));
    return TRUE;
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!m_pWidget) {
        *rect = RECT{};
        return;
    }
    const QRect r = m_pWidget->isWindow() ? WindowFrameRect(m_pWidget)
                                          : QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

namespace {
int WindowBarExtent(const QWidget* host) { return host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host); }
} // namespace

void CWnd::GetClientRect(RECT* rect) const
{
    if (!m_pWidget) {
        *rect = RECT{};
        return;
    }
    // The window's own scroll bars lie along the right and bottom edges, outside the client area.
    const int extent = WindowBarExtent(m_pWidget);
    const RECT& inset = m_impl->inset;
    const int width = m_pWidget->width() - inset.left - inset.right - (m_impl->bars[SB_VERT].shown ? extent : 0);
    const int height = m_pWidget->height() - inset.top - inset.bottom - (m_impl->bars[SB_HORZ].shown ? extent : 0);
    *rect = RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

CPoint CWnd::GetClientOrigin() const { return CPoint(m_impl->inset.left, m_impl->inset.top); }

CRect CWnd::GetClientAreaInWindow() const
{
    if (!m_pWidget)
        return CRect(0, 0, 0, 0);
    const RECT& inset = m_impl->inset;
    return CRect(inset.left, inset.top, std::max<LONG>(inset.left, m_pWidget->width() - inset.right),
                 std::max<LONG>(inset.top, m_pWidget->height() - inset.bottom));
}

void CWnd::RecalcNonClient()
{
    if (!m_pWidget)
        return;
    RECT inset{0, 0, 0, 0};
    // Only windows that take the message have a frame: the others keep their whole widget.
    if (FindMessageEntry(WM_NCCALCSIZE, 0, 0)) {
        const QRect g = m_pWidget->geometry();
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        const RECT window = params.rgrc[0];
        SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
        if (!m_pWidget)
            return;
        // The client area never reaches outside the window.
        const RECT& c = params.rgrc[0];
        inset.left = std::clamp<LONG>(c.left - window.left, 0, g.width());
        inset.top = std::clamp<LONG>(c.top - window.top, 0, g.height());
        inset.right = std::clamp<LONG>(window.right - c.right, 0, g.width() - inset.left);
        inset.bottom = std::clamp<LONG>(window.bottom - c.bottom, 0, g.height() - inset.top);
    }
    RECT& now = m_impl->inset;
    if (now.left == inset.left && now.top == inset.top && now.right == inset.right && now.bottom == inset.bottom)
        return;
    now = inset;
    InvalidateWindowSurface(this, nullptr, TRUE);
    m_pWidget->update();
}

void CWnd::ClientToScreen(POINT* point) const
{
    if (!m_pWidget)
        return;
    const CPoint origin = GetClientOrigin();
    const QPoint p = m_pWidget->mapToGlobal(QPoint(point->x + origin.x, point->y + origin.y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(RECT* rect) const
{
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(POINT* point) const
{
    if (!m_pWidget)
        return;
    const CPoint origin = GetClientOrigin();
    const QPoint p = m_pWidget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x() - origin.x, p.y() - origin.y};
}

void CWnd::ScreenToClient(RECT* rect) const
{
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

namespace {
// The top-left corner that keeps a frame of that size on the screen holding
// `near` (the primary screen when none does), its top-left corner first.
QPoint WithinScreen(QPoint topLeft, QSize size, QPoint near)
{
    QScreen* screen = QGuiApplication::screenAt(near);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    const QRect visible = screen->availableGeometry();
    return QPoint(std::max(visible.left(), std::min(topLeft.x(), visible.right() + 1 - size.width())),
                  std::max(visible.top(), std::min(topLeft.y(), visible.bottom() + 1 - size.height())));
}
} // namespace

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_pWidget)
        return;
    QRect area;
    CWnd* owner = alternateOwner ? alternateOwner : GetOwner();
    if (owner && owner->m_pWidget && owner->m_pWidget->isVisible())
        area = owner->m_pWidget->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    const QSize size = m_pWidget->isWindow() ? WindowFrameRect(m_pWidget).size() : m_pWidget->size();
    QPoint at(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
    // Centred on an owner near the edge, the window still stays on the screen.
    if (m_pWidget->isWindow())
        at = WithinScreen(at, size, area.center());
    m_pWidget->move(at);
}

void CWnd::KeepWithinScreen()
{
    if (!m_pWidget || !m_pWidget->isWindow())
        return;
    const QRect frame = WindowFrameRect(m_pWidget);
    const QPoint at = WithinScreen(frame.topLeft(), frame.size(), frame.center());
    if (at != frame.topLeft())
        m_pWidget->move(at);
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    if (!m_pWidget)
        return;
    InvalidateWindowSurface(this, rect, erase);
    const CPoint origin = GetClientOrigin();
    const QRect area = rect ? QRect(rect->left + origin.x, rect->top + origin.y, rect->right - rect->left,
                                    rect->bottom - rect->top)
                            : m_pWidget->rect();
    m_pWidget->update(area);
    // A control that scrolls (a list, a tree) paints its items in its viewport.
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(m_pWidget))
        scrolled->viewport()->update(area.translated(-scrolled->viewport()->pos()));
}

void CWnd::UpdateWindow() { if (m_pWidget) m_pWidget->repaint(); }

void CWnd::SetRedraw(BOOL redraw) { if (m_pWidget) m_pWidget->setUpdatesEnabled(redraw != FALSE); }

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_pWidget)
        m_pWidget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = FromHandle(reinterpret_cast<HWND>(w)))
            return wnd;
    return nullptr;
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = g_capture;
    if (m_pWidget) {
        m_pWidget->grabMouse();
        g_capture = this;
        // The window that held the mouse hears that it lost it.
        if (previous && previous != this)
            previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    return previous;
}

CWnd* CWnd::GetCapture() { return g_capture; }

void CWnd::ReleaseCapture()
{
    CWnd* previous = g_capture;
    if (g_capture && g_capture->m_pWidget)
        g_capture->m_pWidget->releaseMouse();
    g_capture = nullptr;
    if (previous)
        previous->SendMessage(WM_CAPTURECHANGED, 0, 0);
}

CWnd* CWnd::SetParent(CWnd* newParent)
{
    CWnd* previous = m_pParent;
    if (!m_pWidget || !newParent || !newParent->m_pWidget || newParent == m_pParent)
        return previous;
    const bool hidden = m_pWidget->isHidden();
    const QPoint place = m_pWidget->pos();
    m_pWidget->setParent(newParent->m_pWidget);
    m_pWidget->move(place);
    m_pParent = newParent;
    // A widget given a new parent starts hidden.
    if (!hidden)
        m_pWidget->show();
    return previous;
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* wnd = this;
    while (wnd->m_pParent)
        wnd = wnd->m_pParent;
    return const_cast<CWnd*>(wnd);
}

BOOL CWnd::SetForegroundWindow()
{
    if (!m_pWidget)
        return FALSE;
    m_pWidget->window()->raise();
    m_pWidget->window()->activateWindow();
    return TRUE;
}

void CWnd::BringWindowToTop() { if (m_pWidget) m_pWidget->raise(); }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    m_pFont = font;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

CFont* CWnd::GetFont() const
{
    return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT));
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*)
{
    if (!m_pWidget)
        return 0;
    KillTimer(id);
    const int qtId = m_impl->bridge->startTimer(static_cast<int>(std::max<UINT>(elapse, 1)));
    if (!qtId)
        return 0;
    m_impl->timers[id] = qtId;
    return id;
}

std::vector<UINT_PTR> CWnd::GetTimerIds() const
{
    std::vector<UINT_PTR> ids;
    for (const auto& [id, qtId] : m_impl->timers)
        ids.push_back(id);
    return ids;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    const auto it = m_impl->timers.find(id);
    if (it == m_impl->timers.end())
        return FALSE;
    m_impl->bridge->killTimer(it->second);
    m_impl->timers.erase(it);
    return TRUE;
}

void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnClose() { Default(); }

// ---------------------------------------------------------------------------
// Window scroll bars

namespace {

// A window's own bar over the edge of its widget. Like the control, it tells
// the window what the user did and shows only the positions the window sets.
class WindowBarWidget : public QScrollBar {
public:
    WindowBarWidget(int which, QWidget* host)
        : QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, host), m_which(which)
    {
        setTracking(false);
        setFocusPolicy(Qt::NoFocus);
        QObject::connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
        QObject::connect(this, &QAbstractSlider::sliderMoved, this, [this](int pos) {
            if (!quiet)
                Tell(SB_THUMBTRACK, pos);
        });
    }

    // Shows the window's numbers: Windows' maximum counts the page in, Qt's does not.
    void Show(const WindowBarState& state)
    {
        ++quiet;
        setRange(state.min, state.Limit());
        setPageStep(state.page > 0 ? static_cast<int>(state.page) : std::max(1, (state.max - state.min) / 10));
        setValue(state.pos);
        setSliderPosition(state.pos);
        setEnabled(state.enabled);
        --quiet;
        m_pos = state.pos;
    }

    int quiet = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool dragging = isSliderDown();
        const int released = sliderPosition();
        QScrollBar::mouseReleaseEvent(e);
        if (dragging) {
            Restore();
            Tell(SB_THUMBPOSITION, released);
        }
        if (dragging || m_acted)
            Tell(SB_ENDSCROLL);
        m_acted = false;
    }

private:
    void Restore()
    {
        ++quiet;
        setSliderPosition(m_pos);
        --quiet;
    }

    void OnAction(int action)
    {
        if (quiet)
            return;
        UINT code;
        if (!ScrollStepCode(action, code))
            return; // thumb moves are told by sliderMoved and the release
        Restore();
        m_acted = true;
        Tell(code);
    }

    void Tell(UINT code, int pos = 0)
    {
        // The window may have been replaced since (subclassing): ask the widget.
        if (CWnd* wnd = CWnd::FromHandle(reinterpret_cast<HWND>(parentWidget())))
            wnd->SendMessage(m_which == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                             MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
    }

    int m_which;
    int m_pos = 0;
    bool m_acted = false;
};

// Keeps the bars on the edges of their window when it is resized.
class WindowBarLayout : public QObject {
public:
    explicit WindowBarLayout(QWidget* host) : QObject(host), m_host(host)
    {
        setObjectName(kName);
        host->installEventFilter(this);
    }

    static constexpr const char* kName = "vandrel-window-bars";

    QPointer<QScrollBar> horz;
    QPointer<QScrollBar> vert;

    void Layout()
    {
        const bool h = horz && !horz->isHidden();
        const bool v = vert && !vert->isHidden();
        const int extent = WindowBarExtent(m_host);
        if (v) {
            vert->setGeometry(m_host->width() - extent, 0, extent, std::max(m_host->height() - (h ? extent : 0), 0));
            vert->raise();
        }
        if (h) {
            horz->setGeometry(0, m_host->height() - extent, std::max(m_host->width() - (v ? extent : 0), 0), extent);
            horz->raise();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_host && event->type() == QEvent::Resize)
            Layout();
        return false;
    }

private:
    QWidget* m_host;
};

WindowBarLayout* LayoutOf(QWidget* host)
{
    // Found by name: the class has no meta-object of its own to search by.
    if (auto* layout = host->findChild<QObject*>(WindowBarLayout::kName, Qt::FindDirectChildrenOnly))
        return static_cast<WindowBarLayout*>(layout);
    return new WindowBarLayout(host);
}

bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// The bar hides (or greys out) when its page covers the whole range.
bool Scrollable(const WindowBarState& state)
{
    const long long span = static_cast<long long>(state.max) - state.min + 1;
    return span > std::max<long long>(state.page, 1);
}

// Brings the Qt bar of a window in line with its state.
void ApplyWindowBar(QWidget* host, WindowBarState& state, int which)
{
    if (!host)
        return;
    if (!state.widget && state.shown)
        state.widget = new WindowBarWidget(which, host);
    if (!state.widget)
        return;
    auto* bar = static_cast<WindowBarWidget*>(state.widget.data());
    bar->Show(state);
    bar->setVisible(state.shown);
    WindowBarLayout* layout = LayoutOf(host);
    (which == SB_VERT ? layout->vert : layout->horz) = bar;
    layout->Layout();
}
} // namespace

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL)
{
    if (!IsWindowBar(bar) || !info)
        return FALSE;
    WindowBarState& state = m_impl->bars[bar];
    if (info->fMask & SIF_RANGE) {
        state.min = info->nMin;
        state.max = std::max(info->nMax, info->nMin);
    }
    if (info->fMask & SIF_PAGE)
        state.page = info->nPage;
    const long long span = static_cast<long long>(state.max) - state.min + 1;
    state.page = static_cast<UINT>(std::min<long long>(state.page, span));
    if (info->fMask & SIF_POS)
        state.pos = info->nPos;
    state.pos = std::clamp(state.pos, state.min, state.Limit());
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        const bool scrollable = Scrollable(state);
        state.shown = scrollable || (info->fMask & SIF_DISABLENOSCROLL);
        state.enabled = scrollable;
    }
    ApplyWindowBar(m_pWidget, state, bar);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const
{
    if (!IsWindowBar(bar) || !info)
        return FALSE;
    const WindowBarState& state = m_impl->bars[bar];
    info->fMask = mask;
    if (mask & SIF_RANGE) {
        info->nMin = state.min;
        info->nMax = state.max;
    }
    if (mask & SIF_PAGE)
        info->nPage = state.page;
    if (mask & SIF_POS)
        info->nPos = state.pos;
    if (mask & SIF_TRACKPOS)
        info->nTrackPos = state.widget && state.widget->isSliderDown() ? state.widget->sliderPosition() : state.pos;
    return TRUE;
}

int CWnd::GetScrollPos(int bar) const { return IsWindowBar(bar) ? m_impl->bars[bar].pos : 0; }

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw)
{
    if (!IsWindowBar(bar))
        return 0;
    const int previous = m_impl->bars[bar].pos;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(bar, &info, redraw);
    return previous;
}

void CWnd::GetScrollRange(int bar, int* min, int* max) const
{
    const bool known = IsWindowBar(bar);
    if (min)
        *min = known ? m_impl->bars[bar].min : 0;
    if (max)
        *max = known ? m_impl->bars[bar].max : 0;
}

void CWnd::SetScrollRange(int bar, int min, int max, BOOL redraw)
{
    if (!IsWindowBar(bar))
        return;
    // A range alone leaves the page as it is; an empty range hides the bar.
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    SetScrollInfo(bar, &info, redraw);
}

int CWnd::GetScrollLimit(int bar) const { return IsWindowBar(bar) ? m_impl->bars[bar].Limit() : 0; }

void CWnd::ShowScrollBar(UINT bar, BOOL show)
{
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar != static_cast<UINT>(which) && bar != static_cast<UINT>(SB_BOTH))
            continue;
        m_impl->bars[which].shown = show != FALSE;
        ApplyWindowBar(m_pWidget, m_impl->bars[which], which);
    }
}
