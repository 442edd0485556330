// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL).
#include "platform/ui/WndInternal.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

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
        const int extent = wndsupport::WindowBarExtent(m_host);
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
