#include "platform/ui/WindowQueries.h"

#include "platform/ui/QtBridge.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWidget>

namespace {

HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

// The document window that holds the widget; null outside one.
QMdiSubWindow* SubWindowOf(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea())
            return sub;
    return nullptr;
}

// Takes the left release aimed at one widget and drops other user input.
class ReleaseCatcher : public QObject {
public:
    explicit ReleaseCatcher(QWidget* target) : m_target(target) {}
    bool caught = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (watched == m_target && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                caught = true;
            return watched->isWidgetType();
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
            return watched->isWidgetType();
        default:
            return false;
        }
    }

private:
    QWidget* m_target;
};

} // namespace

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    EnsureQtApplication();
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    EnsureQtApplication();
    QCursor::setPos(x, y);
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    EnsureQtApplication();
    // Inner widgets of a control answer for the control.
    for (QWidget* w = QApplication::widgetAt(point.x, point.y); w; w = w->parentWidget())
        if (CWnd::FromHandle(HandleOf(w)))
            return HandleOf(w);
    return nullptr;
}

CActivationKeeper::CActivationKeeper()
{
    EnsureQtApplication();
    m_window = QApplication::activeWindow();
    m_focus = QApplication::focusWidget();
}

CActivationKeeper::~CActivationKeeper()
{
    if (!m_window || !m_window->isVisible() || !m_window->isEnabled())
        return;
    QPointer<QWidget> focus = m_focus;
    // A document window the modal window made active (a new document's)
    // keeps the activation: the focus goes to it, not back to the one that
    // had it, whose window would come to the front again.
    if (QMdiSubWindow* sub = SubWindowOf(focus)) {
        QMdiSubWindow* active = sub->mdiArea()->activeSubWindow();
        if (active && active != sub)
            focus = active->focusWidget() ? active->focusWidget() : active->widget();
    }
    if (focus && focus->window() == m_window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    // Asked even when the window still seems active: the activation of the
    // modal window may still be on its way, and would leave none active.
    m_window->activateWindow();
}

HWND GetActiveWindow()
{
    EnsureQtApplication();
    return HandleOf(QApplication::activeWindow());
}

int CountTopLevelWindows()
{
    EnsureQtApplication();
    int count = 0;
    // Widgets of Qt's own (a menu's pop-up, a tip) are no window of the program's.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (CWnd::FromHandle(HandleOf(top)))
            ++count;
    return count;
}

BOOL IsChild(HWND parent, HWND child)
{
    auto* p = reinterpret_cast<QWidget*>(parent);
    auto* w = reinterpret_cast<QWidget*>(child);
    if (!p || !w)
        return FALSE;
    while (!w->isWindow()) {
        w = w->parentWidget();
        if (!w)
            return FALSE;
        if (w == p)
            return TRUE;
    }
    return FALSE;
}

BOOL IsOwnedBy(HWND window, HWND owner)
{
    auto* w = reinterpret_cast<QWidget*>(window);
    auto* o = reinterpret_cast<QWidget*>(owner);
    if (!w || !o)
        return FALSE;
    o = o->window();
    // A top-level widget's parent is the window that owns it.
    for (w = w->window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == o)
            return TRUE;
    return FALSE;
}

QWidget* DefaultOwnerWidget()
{
    EnsureQtApplication();
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active->isEnabled())
        return active;
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

CWnd* GetDefaultOwner()
{
    QWidget* owner = DefaultOwnerWidget();
    CWnd* wnd = owner ? CWnd::FromHandle(HandleOf(owner)) : nullptr;
    return wnd ? wnd : AfxGetMainWnd();
}

void MakeTipWindow(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget || !widget->isWindow())
        return;
    const bool visible = widget->isVisible();
    widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    if (visible)
        widget->show();
}

BOOL TakeWaitingButtonUp(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return FALSE;
    ReleaseCatcher catcher(widget);
    qApp->installEventFilter(&catcher);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&catcher);
    return catcher.caught;
}
