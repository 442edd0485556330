#pragma once
// What the files of CWnd share: the window's own state beside its widget, the
// frames of the messages it is handling, its scroll bars, and the few facts
// about widgets that creation, geometry and scroll bars all read. Not for
// callers outside platform/ui.

#include "platform/ui/QtBridge.h"
#include "platform/ui/Wnd.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class QObject;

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

namespace wndsupport {

// The window that has the mouse captured (SetCapture), or null.
extern CWnd* g_capture;

// Whether the widget's events are being turned into messages just now.
bool IsDelivering(const QObject* widget);

// The widget whose state is the window's size state: a document window's
// sub-window in the main window's area, else the widget itself.
inline QWidget* SizedWidget(QWidget* widget)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget()); sub && sub->widget() == widget)
        return sub;
    return widget;
}

// A document window lies in the sub-window that frames it: the sub-window
// moves and sizes so that the window takes the place asked.
void PlaceInSubWindow(QWidget* sub, QPoint at, QSize size, bool move, bool resize);

// The thickness of a window's own scroll bar.
inline int WindowBarExtent(const QWidget* host) { return host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host); }

} // namespace wndsupport
