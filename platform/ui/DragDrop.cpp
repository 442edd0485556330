/*
 * Runs the drags the program starts and turns those that reach a registered window into drop
 * target calls. Going out, DoDragDrop limits the effects, packs its formats as Qt mime data and
 * hands them to the installed runner, or to a QDrag when none is set. Coming in, an event filter
 * on the window's widget calls the COleDropTarget, whose default methods pass on to the window's
 * CDropHandler. The filter keeps the answer of the last enter or move, because it decides what a
 * later drop does. The last part installs a runner that sends made-up drag events to a chosen
 * widget.
 */
#include "platform/ui/DragDrop.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtBridge.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

constexpr DROPEFFECT kBasicEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

DragRunner g_runner = nullptr;

Qt::DropActions ToQtActions(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK) actions |= Qt::LinkAction;
    return actions;
}

DROPEFFECT FromQtActions(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction) effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction) effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction) effects |= DROPEFFECT_LINK;
    return effects;
}

// The one action the system shows for an answer; a copy wins over a move, so
// that an undecided answer never makes the source delete what it gave.
Qt::DropAction OneAction(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
    if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
    if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Runs the system's drag loop, which lasts until the drop or its cancelling. QDrag needs a widget
// as source, so the one under the mouse is tried first, then the focus, then the active window.
// The data belongs to this function: without a source it is deleted here, otherwise setMimeData
// gives it to the drag.
DROPEFFECT DefaultRunner(QMimeData* data, DROPEFFECT allowed)
{
    QWidget* source = QApplication::widgetAt(QCursor::pos());
    if (!source) source = QApplication::focusWidget();
    if (!source) source = QApplication::activeWindow();
    if (!source) {
        delete data;
        return DROPEFFECT_NONE;
    }
    auto* drag = new QDrag(source); // the drag machinery deletes it when the drag ends
    drag->setMimeData(data);
    // With copy and move both allowed the drag starts as a move; OneAction would pick the copy.
    const Qt::DropAction preferred = (allowed & DROPEFFECT_MOVE) ? Qt::MoveAction : OneAction(allowed);
    return FromQtActions(drag->exec(ToQtActions(allowed), preferred));
}

} // namespace

DragRunner SetDragRunner(DragRunner runner)
{
    DragRunner previous = g_runner;
    g_runner = runner;
    return previous;
}

void DeleteDragData(QMimeData* data)
{
    delete data;
}

// CreateMimeData is called after both tests, since its result is owned by the runner and an early
// return would leave it without an owner. The runner's answer is cut to what was allowed, so the
// source does not act on an effect it did not offer.
DROPEFFECT COleDataSource::DoDragDrop(DWORD allowedEffects, const RECT*, void*)
{
    EnsureQtApplication();
    const DROPEFFECT allowed = allowedEffects & kBasicEffects;
    if (allowed == DROPEFFECT_NONE || m_formats.empty())
        return DROPEFFECT_NONE;
    const DragRunner runner = g_runner ? g_runner : DefaultRunner;
    return runner(CreateMimeData(), allowed) & allowed;
}

// --- CDropHandler ------------------------------------------------------------

DROPEFFECT CDropHandler::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT CDropHandler::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CDropHandler::OnDragLeave() {}
BOOL CDropHandler::OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT CDropHandler::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return static_cast<DROPEFFECT>(-1); }

// --- COleDropTarget ----------------------------------------------------------

// Turns the drag events of the registered window into the target's calls.
class CDropTargetFilter : public QObject {
public:
    CDropTargetFilter(COleDropTarget* target, QWidget* widget) : m_widget(widget), m_target(target) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    QPointer<QWidget> m_widget; // may go before the target does

private:
    COleDropTarget* m_target;
    DROPEFFECT m_lastAnswer = DROPEFFECT_NONE; // of the last enter or over: what a drop takes
};

// Returning true keeps the drag events from the widget's own handlers; other events pass through.
bool CDropTargetFilter::eventFilter(QObject*, QEvent* event)
{
    CWnd* wnd = m_target->m_wnd;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* e = static_cast<QDragMoveEvent*>(event);
        COleDataObject data;
        data.AttachMimeData(e->mimeData());
        const DWORD keys = CWndBridge::MouseFlags(e->buttons(), e->modifiers());
        const CPoint point(e->position().toPoint().x(), e->position().toPoint().y());
        // Kept as the window gave it, with bits that Qt has no action for, because the drop hands
        // those on.
        m_lastAnswer = event->type() == QEvent::DragEnter ? m_target->OnDragEnter(wnd, &data, keys, point)
                                                          : m_target->OnDragOver(wnd, &data, keys, point);
        const DROPEFFECT usable = m_lastAnswer & FromQtActions(e->possibleActions());
        e->setDropAction(OneAction(usable));
        // The enter is always taken, so that the moves that follow may still
        // be accepted where the window answers otherwise.
        e->setAccepted(event->type() == QEvent::DragEnter || usable != DROPEFFECT_NONE);
        return true;
    }
    case QEvent::DragLeave:
        m_lastAnswer = DROPEFFECT_NONE;
        m_target->OnDragLeave(wnd);
        event->accept();
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const DROPEFFECT allowed = FromQtActions(e->possibleActions());
        // The stored answer is cleared here, so that the next drag does not start with it. An
        // answer of copy and move with just move allowed makes `chosen` a move.
        const DROPEFFECT answer = m_lastAnswer;
        m_lastAnswer = DROPEFFECT_NONE;
        // A drop where the window last refused is a leave, as on the original system.
        if ((answer & allowed) == DROPEFFECT_NONE) {
            m_target->OnDragLeave(wnd);
            e->ignore();
            return true;
        }
        // Bits beyond the three effects are the window's own and reach OnDrop as they were.
        const DROPEFFECT chosen = (answer & ~kBasicEffects) | (answer & allowed & kBasicEffects);
        COleDataObject data;
        data.AttachMimeData(e->mimeData());
        const CPoint point(e->position().toPoint().x(), e->position().toPoint().y());
        // OnDropEx goes first; -1 means it left the drop to OnDrop, whose TRUE stands for the
        // chosen effect.
        DROPEFFECT result = m_target->OnDropEx(wnd, &data, chosen, allowed, point);
        if (result == static_cast<DROPEFFECT>(-1))
            result = m_target->OnDrop(wnd, &data, chosen, point) ? chosen : DROPEFFECT_NONE;
        // The window's own bits and effects the source did not allow are taken out before Qt hears
        // the result; with nothing left the drop counts as refused.
        result &= allowed;
        e->setDropAction(OneAction(result));
        e->setAccepted(result != DROPEFFECT_NONE);
        return true;
    }
    default:
        return false;
    }
}

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { Revoke(); }

// The tests come before Revoke, so a failed call leaves an earlier registration in force. A target
// serves one window at a time.
BOOL COleDropTarget::Register(CWnd* wnd)
{
    if (!wnd || !wnd->GetWidget())
        return FALSE;
    Revoke();
    m_wnd = wnd;
    QWidget* widget = wnd->GetWidget();
    // A scrolled window receives drags on its viewport, whose coordinates are the client's.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    m_filter = new CDropTargetFilter(this, widget);
    widget->setAcceptDrops(true);
    widget->installEventFilter(m_filter);
    return TRUE;
}

// Does nothing when there is no registration. The widget may have been destroyed first, which
// empties the filter's QPointer; then just the filter is deleted.
void COleDropTarget::Revoke()
{
    if (auto* filter = static_cast<CDropTargetFilter*>(m_filter)) {
        if (QWidget* widget = filter->m_widget) {
            widget->removeEventFilter(filter);
            widget->setAcceptDrops(false);
        }
        delete filter;
    }
    m_filter = nullptr;
    m_wnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    // A cross cast: a window class may have CDropHandler as a second base next to CWnd, and a
    // window without it gives null.
    auto* handler = dynamic_cast<CDropHandler*>(wnd);
    return handler ? handler->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    auto* handler = dynamic_cast<CDropHandler*>(wnd);
    return handler ? handler->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* wnd)
{
    if (auto* handler = dynamic_cast<CDropHandler*>(wnd))
        handler->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    auto* handler = dynamic_cast<CDropHandler*>(wnd);
    return handler ? handler->OnDrop(data, dropEffect, point) : FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                    CPoint point)
{
    auto* handler = dynamic_cast<CDropHandler*>(wnd);
    return handler ? handler->OnDropEx(data, dropDefault, dropList, point) : static_cast<DROPEFFECT>(-1);
}

// --- a drag loop for tests -----------------------------------------------------

namespace {

// Empties itself when the widget is destroyed, which DeliverToWidget tests between its events.
QPointer<QWidget> g_deliveryWidget;
CPoint g_deliveryPoint;
DragRunner g_runnerBeforeDelivery = nullptr;

DROPEFFECT DeliverToWidget(QMimeData* data, DROPEFFECT allowed)
{
    const std::unique_ptr<QMimeData> owned(data);
    QWidget* widget = g_deliveryWidget;
    if (!widget)
        return DROPEFFECT_NONE;
    const BYTE held = AfxGetHeldModifierKeys();
    Qt::KeyboardModifiers modifiers;
    if (held & FSHIFT) modifiers |= Qt::ShiftModifier;
    if (held & FCONTROL) modifiers |= Qt::ControlModifier;
    if (held & FALT) modifiers |= Qt::AltModifier;
    const Qt::DropActions actions = ToQtActions(allowed);
    const QPoint at(g_deliveryPoint.x, g_deliveryPoint.y);
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &enter);
    // A handler may destroy the window during the event, so the widget is looked at again before
    // the next one is sent.
    if (!g_deliveryWidget)
        return DROPEFFECT_NONE;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &move);
    if (!g_deliveryWidget)
        return DROPEFFECT_NONE;
    QDropEvent drop(QPointF(at), actions, data, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted() ? FromQtActions(drop.dropAction()) : DROPEFFECT_NONE;
}

} // namespace

void DeliverDragsTo(CWnd* window, CPoint at)
{
    QWidget* widget = window ? window->GetWidget() : nullptr;
    // The same choice as in Register, so that the events reach the widget that carries the filter.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    if (!widget) {
        // Puts the earlier runner back only while this one is installed; a runner set since then
        // stays.
        if (g_runner == DeliverToWidget)
            g_runner = g_runnerBeforeDelivery;
        g_deliveryWidget = nullptr;
        return;
    }
    // A second call with another window just changes the target; saving again would record
    // DeliverToWidget as its own predecessor and lose the earlier runner.
    if (g_runner != DeliverToWidget)
        g_runnerBeforeDelivery = std::exchange(g_runner, DeliverToWidget);
    g_deliveryWidget = widget;
    g_deliveryPoint = at;
}
