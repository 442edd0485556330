// The keyboard of a dialog box over any window's child controls: Tab and
// Shift+Tab move the focus along the controls that take it.
#include "platform/ui/Wnd.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowQueries.h"

#include <QApplication>
#include <QWidget>

namespace {

// The control inside `owner` that Tab stops at when it reaches `widget` (a
// control's own widget or one inside it); null when Tab passes it by.
CWnd* TabStopOf(QWidget* owner, QWidget* widget)
{
    if (!widget || !owner->isAncestorOf(widget) || !widget->isVisibleTo(owner) || !widget->isEnabled() ||
        !(widget->focusPolicy() & Qt::TabFocus))
        return nullptr;
    for (QWidget* w = widget; w && w != owner; w = w->parentWidget())
        if (CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(w)))
            return control;
    return nullptr;
}

} // namespace

BOOL CWnd::IsDialogMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (!m_pWidget || message != WM_KEYDOWN || wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    CWnd* focus = GetFocus();
    if (!focus || focus == this || !focus->GetWidget() || !m_pWidget->isAncestorOf(focus->GetWidget()))
        return FALSE;
    // A control that takes Tab itself keeps it.
    if (focus->SendMessage(WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_WANTMESSAGE))
        return FALSE;
    const bool back = GetKeyState(VK_SHIFT) < 0;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return FALSE;
    CWnd* target = nullptr;
    for (QWidget* next = start; !target;) {
        next = back ? next->previousInFocusChain() : next->nextInFocusChain();
        if (!next || next == start)
            break;
        if (CWnd* stop = TabStopOf(m_pWidget, next); stop && stop != focus)
            target = stop;
    }
    if (target)
        target->SetFocus();
    return TRUE;
}
