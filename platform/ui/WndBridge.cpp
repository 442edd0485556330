// The bridge that turns a window's widget events into its messages, and the
// calls from the event loop.
#include "platform/ui/WndInternal.h"

#include "platform/core/Exception.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <new>
#include <vector>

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
} // namespace

bool wndsupport::IsDelivering(const QObject* widget)
{
    return std::find(Delivering().begin(), Delivering().end(), widget) != Delivering().end();
}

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

HWND AfxGetPreTranslateWindow() { return g_preTranslating; }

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
