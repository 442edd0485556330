#include "platform/ui/ScrollBar.h"

#include "platform/ui/QtBridge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

IMPLEMENT_DYNCREATE(CScrollBar, CWnd)

namespace {

// Qt's bar shows the control's numbers: Windows' maximum counts the page in
// (the thumb reaches max - page + 1), Qt's does not.
class ScrollWidget : public QScrollBar {
public:
    explicit ScrollWidget(QWidget* parent) : QScrollBar(parent)
    {
        setTracking(false);
        QObject::connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
        QObject::connect(this, &QAbstractSlider::sliderMoved, this, [this](int pos) {
            if (!quiet) {
                trackPos = pos;
                Tell(SB_THUMBTRACK, pos);
            }
        });
    }

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<ScrollWidget*>(this)); }
    bool Vertical() const { return (ctl::StyleOf(Handle()) & SBS_VERT) != 0; }
    void Tell(UINT code, int p = 0) { ctl::SendScroll(Handle(), Vertical(), code, p); }

    int Limit() const { return page > 0 ? std::max(min, max - static_cast<int>(page) + 1) : max; }

    void Show()
    {
        ++quiet;
        setRange(min, Limit());
        setPageStep(page > 0 ? static_cast<int>(page) : std::max(1, (max - min) / 10));
        setValue(pos);
        setSliderPosition(pos);
        --quiet;
    }

    int SetPos(int p)
    {
        const int previous = pos;
        pos = std::clamp(p, min, std::max(min, Limit()));
        Show();
        return previous;
    }

    void OnAction(int action)
    {
        if (quiet)
            return;
        UINT code;
        if (action == QAbstractSlider::SliderMove) {
            // The thumb was let go: the bar keeps its position until the parent sets one.
            if (isSliderDown())
                return;
            code = SB_THUMBPOSITION;
        } else if (!ScrollStepCode(action, code)) {
            return;
        }
        const int target = sliderPosition();
        ++quiet;
        setSliderPosition(pos);
        --quiet;
        acted = true;
        if (code == SB_THUMBPOSITION) {
            thumbTold = true;
            Tell(code, target);
        } else {
            Tell(code);
        }
    }

    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    int quiet = 0;
    bool acted = false;
    bool dragging = false;
    bool thumbTold = false;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        acted = dragging = thumbTold = false;
        QScrollBar::mousePressEvent(e);
        dragging = isSliderDown();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool wasDragging = isSliderDown() || dragging;
        const int released = sliderPosition();
        QScrollBar::mouseReleaseEvent(e);
        if (wasDragging && !thumbTold) {
            ++quiet;
            setSliderPosition(pos);
            --quiet;
            Tell(SB_THUMBPOSITION, released);
        }
        if (acted || wasDragging)
            Tell(SB_ENDSCROLL);
        acted = dragging = thumbTold = false;
    }

    // Windows' keys; the bar tells its parent and stays where it is.
    void keyPressEvent(QKeyEvent* e) override
    {
        UINT code;
        switch (e->key()) {
        case Qt::Key_Left: case Qt::Key_Up: code = SB_LINEUP; break;
        case Qt::Key_Right: case Qt::Key_Down: code = SB_LINEDOWN; break;
        case Qt::Key_PageUp: code = SB_PAGEUP; break;
        case Qt::Key_PageDown: code = SB_PAGEDOWN; break;
        case Qt::Key_Home: code = SB_TOP; break;
        case Qt::Key_End: code = SB_BOTTOM; break;
        default: QScrollBar::keyPressEvent(e); return;
        }
        acted = true;
        Tell(code);
        e->accept();
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        QScrollBar::keyReleaseEvent(e);
        if (acted && !e->isAutoRepeat()) {
            acted = false;
            Tell(SB_ENDSCROLL);
        }
    }
};

ScrollWidget* BarOf(const CWnd* wnd) { return wnd ? dynamic_cast<ScrollWidget*>(wnd->GetWidget()) : nullptr; }

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("SCROLLBAR", [] { return static_cast<CWnd*>(new CScrollBar); }), true);

} // namespace

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "SCROLLBAR", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CScrollBar::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* bar = new ScrollWidget(parent);
    bar->setOrientation((cs.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    bar->setSingleStep(1);
    bar->Show();
    return bar;
}

LRESULT CScrollBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ScrollWidget* bar = BarOf(this);
    if (!bar)
        return CWnd::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case SBM_SETPOS:
        return bar->SetPos(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case SBM_GETPOS:
        return bar->pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int previous = bar->pos;
        bar->min = static_cast<int>(static_cast<INT_PTR>(wParam));
        bar->max = static_cast<int>(lParam);
        bar->SetPos(bar->pos);
        return previous;
    }
    case SBM_GETRANGE:
        if (auto* low = reinterpret_cast<int*>(wParam))
            *low = bar->min;
        if (auto* high = reinterpret_cast<int*>(lParam))
            *high = bar->max;
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!info)
            return bar->pos;
        if (info->fMask & SIF_RANGE) {
            bar->min = info->nMin;
            bar->max = info->nMax;
        }
        if (info->fMask & SIF_PAGE)
            bar->page = std::min<UINT>(info->nPage, static_cast<UINT>(std::max(0, bar->max - bar->min + 1)));
        if (info->fMask & SIF_POS)
            bar->pos = info->nPos;
        bar->SetPos(bar->pos);
        if (info->fMask & SIF_DISABLENOSCROLL)
            bar->setEnabled(bar->max > bar->min && bar->Limit() > bar->min);
        return bar->pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return FALSE;
        if (info->fMask & SIF_RANGE) {
            info->nMin = bar->min;
            info->nMax = bar->max;
        }
        if (info->fMask & SIF_PAGE)
            info->nPage = bar->page;
        if (info->fMask & SIF_POS)
            info->nPos = bar->pos;
        if (info->fMask & SIF_TRACKPOS)
            info->nTrackPos = bar->isSliderDown() ? bar->trackPos : bar->pos;
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        // Both arrows go together in Qt's bar.
        bar->setEnabled(wParam != ESB_DISABLE_BOTH);
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

namespace {
LRESULT Send(const CScrollBar* s, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CScrollBar*>(s)->SendMessage(message, wParam, lParam);
}
} // namespace

int CScrollBar::GetScrollPos() const { return static_cast<int>(Send(this, SBM_GETPOS)); }
int CScrollBar::SetScrollPos(int pos, BOOL redraw) { return static_cast<int>(Send(this, SBM_SETPOS, static_cast<WPARAM>(static_cast<INT_PTR>(pos)), redraw)); }

void CScrollBar::GetScrollRange(int* min, int* max) const
{
    Send(this, SBM_GETRANGE, reinterpret_cast<WPARAM>(min), reinterpret_cast<LPARAM>(max));
}

void CScrollBar::SetScrollRange(int min, int max, BOOL redraw)
{
    Send(this, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(static_cast<INT_PTR>(min)), max);
}

BOOL CScrollBar::SetScrollInfo(SCROLLINFO* info, BOOL redraw)
{
    Send(this, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info));
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const
{
    if (!info)
        return FALSE;
    info->fMask = mask;
    return static_cast<BOOL>(Send(this, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

int CScrollBar::GetScrollLimit() const
{
    SCROLLINFO info;
    GetScrollInfo(&info, SIF_RANGE | SIF_PAGE);
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

void CScrollBar::ShowScrollBar(BOOL show) { ShowWindow(show ? SW_SHOW : SW_HIDE); }

BOOL CScrollBar::EnableScrollBar(UINT arrows) { return static_cast<BOOL>(Send(this, SBM_ENABLE_ARROWS, arrows)); }
