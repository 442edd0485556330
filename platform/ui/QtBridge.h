#pragma once
// Inside the user-interface layer only: what joins a window object to its Qt
// widget. Never included by code outside platform/ui.

#include "platform/ui/Wnd.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Makes sure a QApplication exists (tests and windowless starts create one on demand).
void EnsureQtApplication();

// The window flags of a top-level window of that style: a tool window for
// WS_EX_TOOLWINDOW, else `kind` (Qt::Window, Qt::Dialog), with the title bar
// of WS_CAPTION (none without it) and only the buttons the style asks for:
// close with WS_SYSMENU, and with it minimise and maximise for
// WS_MINIMIZEBOX and WS_MAXIMIZEBOX.
Qt::WindowFlags TopLevelWindowFlags(DWORD style, DWORD exStyle, Qt::WindowType kind);
// A dialog of the window system's own (message box, file, colour, font,
// folder and print dialogs): a title bar with a close button, no other.
void DecorateAsSystemDialog(QWidget* dialog);

// The widget of GetDefaultOwner (WindowQueries.h): the active window even
// when no window object speaks for it (a message box over a message box).
QWidget* DefaultOwnerWidget();

// The SB_ code of a scroll bar's step action (a QAbstractSlider::SliderAction);
// false for a thumb move and the other actions.
bool ScrollStepCode(int action, UINT& code);

// Held while a modal window runs: when it goes, the window that had the
// activation when it came gets it back, with the keyboard focus on the widget
// that had it, as when a dialog of the original system closes. Left to the
// window manager, another window may take it, and a frame that gets it back
// without its focus widget hands the focus (and the activation) to its first
// document window.
class CActivationKeeper {
public:
    CActivationKeeper();
    ~CActivationKeeper();
    CActivationKeeper(const CActivationKeeper&) = delete;
    CActivationKeeper& operator=(const CActivationKeeper&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// The input of a window while a capture loop runs (RunCaptureLoop,
// WindowSupport.h): TRUE when the innermost loop took the message, which
// then reaches neither the window nor its accelerators.
bool OfferToCaptureLoop(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);

// A message posted with PostMessage, delivered by the event loop.
class PostedMessageEvent : public QEvent {
public:
    static inline const QEvent::Type kType = static_cast<QEvent::Type>(QEvent::registerEventType());
    PostedMessageEvent(UINT m, WPARAM w, LPARAM l) : QEvent(kType), message(m), wParam(w), lParam(l) {}
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Watches the widget's events and hands them to the window as messages; a
// message the window's map takes (without asking for the default) is consumed.
class QMouseEvent;

class CWndBridge : public QObject {
public:
    explicit CWndBridge(CWnd* wnd);
    bool eventFilter(QObject* watched, QEvent* event) override;
    static UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    static UINT VirtualKey(int qtKey);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool Filter(QEvent* event);
    bool Deliver(UINT message, WPARAM wParam, LPARAM lParam);
    // A mouse event on a window that answers the hit test: its non-client
    // message when the hit is not the client area. TRUE when it was one
    // (`taken`: nothing more to do with the event).
    bool NonClientMouse(UINT clientMessage, QMouseEvent* event, bool& taken);
    // Before a button press reaches a child window: WM_MOUSEACTIVATE, which
    // its parents answer first (a view makes itself active there). FALSE when
    // the answer drops the click.
    bool MouseActivate(UINT buttonMessage, QMouseEvent* event);
    CWnd* m_wnd;
};
