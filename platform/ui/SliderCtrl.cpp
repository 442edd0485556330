#include "platform/ui/SliderCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <set>

IMPLEMENT_DYNCREATE(CSliderCtrl, CWnd)

namespace {

class TrackBar : public QSlider {
public:
    explicit TrackBar(QWidget* parent) : QSlider(parent)
    {
        setTracking(true);
        QObject::connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
    }

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<TrackBar*>(this)); }
    // The window's style; before the window object is attached, the style it is created with.
    DWORD Style() const
    {
        const CWnd* wnd = CWnd::FromHandle(Handle());
        return wnd ? wnd->GetStyle() : (appliedStyle == 0xFFFFFFFF ? 0 : appliedStyle);
    }
    bool Vertical() const { return (Style() & TBS_VERT) != 0; }
    void Tell(UINT code, int pos = 0) { ctl::SendScroll(Handle(), Vertical(), code, pos); }

    void SyncStyle()
    {
        if (CWnd::FromHandle(Handle()) && Style() != appliedStyle)
            ApplyStyle(Style());
    }

    void ApplyStyle(DWORD style)
    {
        appliedStyle = style;
        const bool vertical = (style & TBS_VERT) != 0;
        setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
        // Windows puts the minimum at the top of a vertical track bar.
        setInvertedAppearance(vertical);
        setInvertedControls(vertical);
        ShowTicks(style);
    }

    void ShowTicks() { ShowTicks(CWnd::FromHandle(Handle()) ? Style() : appliedStyle); }
    void ShowTicks(DWORD style)
    {
        if (style & TBS_NOTICKS) {
            setTickPosition(QSlider::NoTicks);
            return;
        }
        if (style & TBS_BOTH)
            setTickPosition(QSlider::TicksBothSides);
        else if (style & TBS_TOP)
            setTickPosition(QSlider::TicksAbove);
        else
            setTickPosition(QSlider::TicksBelow);
        // Without TBS_AUTOTICKS Windows marks the two ends only.
        const int span = std::max(1, maximum() - minimum());
        setTickInterval((style & TBS_AUTOTICKS) ? std::max(1, frequency) : span);
        // Ticks are drawn at regular intervals only; TBM_SETTIC positions are kept for TBM_GETTIC.
    }

    void SetRange(int low, int high)
    {
        ++quiet;
        setRange(low, std::max(low, high));
        --quiet;
        if (!pageSet)
            setPageStep(std::max(1, (maximum() - minimum()) / 5));
        ShowTicks();
    }

    void OnAction(int action)
    {
        if (quiet)
            return;
        UINT code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = TB_THUMBTRACK; dragged = true; break;
        default: return;
        }
        // The bar moves first, then tells its parent.
        ++quiet;
        setValue(sliderPosition());
        --quiet;
        acted = true;
        Tell(code, code == TB_THUMBTRACK ? value() : 0);
    }

    int quiet = 0;
    int frequency = 1;
    bool pageSet = false;
    bool acted = false;
    bool dragged = false;
    int selStart = 0;
    int selEnd = 0;
    std::set<int> tics;
    DWORD appliedStyle = 0xFFFFFFFF;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        acted = dragged = false;
        QSlider::mousePressEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QSlider::mouseReleaseEvent(e);
        if (dragged)
            Tell(TB_THUMBPOSITION, value());
        if (acted || dragged)
            Tell(TB_ENDTRACK);
        acted = dragged = false;
    }

    // Windows' keys: left and up lower the position, right and down raise it, whatever the orientation.
    void keyPressEvent(QKeyEvent* e) override
    {
        int pos = value();
        UINT code;
        switch (e->key()) {
        case Qt::Key_Left: case Qt::Key_Up: code = TB_LINEUP; pos -= singleStep(); break;
        case Qt::Key_Right: case Qt::Key_Down: code = TB_LINEDOWN; pos += singleStep(); break;
        case Qt::Key_PageUp: code = TB_PAGEUP; pos -= pageStep(); break;
        case Qt::Key_PageDown: code = TB_PAGEDOWN; pos += pageStep(); break;
        case Qt::Key_Home: code = TB_TOP; pos = minimum(); break;
        case Qt::Key_End: code = TB_BOTTOM; pos = maximum(); break;
        default: QSlider::keyPressEvent(e); return;
        }
        ++quiet;
        setValue(std::clamp(pos, minimum(), maximum()));
        --quiet;
        Tell(code);
        e->accept();
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        QSlider::keyReleaseEvent(e);
        switch (e->key()) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
            if (!e->isAutoRepeat())
                Tell(TB_ENDTRACK);
            break;
        default: break;
        }
    }

    void paintEvent(QPaintEvent* e) override
    {
        SyncStyle();
        QSlider::paintEvent(e);
    }
};

TrackBar* BarOf(const CWnd* wnd) { return wnd ? dynamic_cast<TrackBar*>(wnd->GetWidget()) : nullptr; }

RECT SubControl(TrackBar* bar, QStyle::SubControl which)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.maximum = bar->maximum();
    opt.minimum = bar->minimum();
    opt.tickPosition = bar->tickPosition();
    opt.tickInterval = bar->tickInterval();
    opt.upsideDown = bar->invertedAppearance() != (bar->orientation() == Qt::Vertical);
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    const QRect r = bar->style()->subControlRect(QStyle::CC_Slider, &opt, which, bar);
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("msctls_trackbar32", [] { return static_cast<CWnd*>(new CSliderCtrl); }), true);

} // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "msctls_trackbar32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CSliderCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* bar = new TrackBar(parent);
    bar->ApplyStyle(cs.style);
    bar->SetRange(0, 100);
    bar->setSingleStep(1);
    return bar;
}

LRESULT CSliderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    TrackBar* bar = BarOf(this);
    if (!bar)
        return CWnd::DefWindowProc(message, wParam, lParam);
    bar->SyncStyle();
    auto setQuietly = [bar](int pos) {
        ++bar->quiet;
        bar->setValue(pos);
        --bar->quiet;
    };
    switch (message) {
    case TBM_GETPOS:
        return bar->value();
    case TBM_SETPOS:
        setQuietly(std::clamp(static_cast<int>(lParam), bar->minimum(), bar->maximum()));
        return 0;
    case TBM_GETRANGEMIN:
        return bar->minimum();
    case TBM_GETRANGEMAX:
        return bar->maximum();
    case TBM_SETRANGE:
        bar->SetRange(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))), static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
        return 0;
    case TBM_SETRANGEMIN:
        bar->SetRange(static_cast<int>(lParam), bar->maximum());
        return 0;
    case TBM_SETRANGEMAX:
        bar->SetRange(bar->minimum(), static_cast<int>(lParam));
        return 0;
    case TBM_SETTICFREQ:
        bar->frequency = std::max(1, static_cast<int>(static_cast<INT_PTR>(wParam)));
        bar->ShowTicks();
        return 0;
    case TBM_SETTIC:
        if (lParam < bar->minimum() || lParam > bar->maximum())
            return FALSE;
        bar->tics.insert(static_cast<int>(lParam));
        return TRUE;
    case TBM_GETTIC: {
        const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (i < 0 || i >= static_cast<int>(bar->tics.size()))
            return -1;
        return *std::next(bar->tics.begin(), i);
    }
    case TBM_CLEARTICS:
        bar->tics.clear();
        return 0;
    case TBM_GETNUMTICS: {
        if (GetStyle() & TBS_NOTICKS)
            return 0;
        int n = 2 + static_cast<int>(bar->tics.size());
        if (GetStyle() & TBS_AUTOTICKS) {
            const int span = bar->maximum() - bar->minimum();
            n = 2 + std::max(0, (span - 1) / std::max(1, bar->frequency));
        }
        return n;
    }
    case TBM_SETSEL:
        bar->selStart = LOWORD(static_cast<DWORD>(lParam));
        bar->selEnd = HIWORD(static_cast<DWORD>(lParam));
        return 0;
    case TBM_SETSELSTART:
        bar->selStart = static_cast<int>(lParam);
        return 0;
    case TBM_SETSELEND:
        bar->selEnd = static_cast<int>(lParam);
        return 0;
    case TBM_GETSELSTART:
        return bar->selStart;
    case TBM_GETSELEND:
        return bar->selEnd;
    case TBM_CLEARSEL:
        bar->selStart = bar->selEnd = 0;
        return 0;
    case TBM_SETPAGESIZE: {
        const int previous = bar->pageStep();
        bar->pageSet = true;
        bar->setPageStep(static_cast<int>(lParam));
        return previous;
    }
    case TBM_GETPAGESIZE:
        return bar->pageStep();
    case TBM_SETLINESIZE: {
        const int previous = bar->singleStep();
        bar->setSingleStep(static_cast<int>(lParam));
        return previous;
    }
    case TBM_GETLINESIZE:
        return bar->singleStep();
    case TBM_GETCHANNELRECT:
    case TBM_GETTHUMBRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = SubControl(bar, message == TBM_GETTHUMBRECT ? QStyle::SC_SliderHandle : QStyle::SC_SliderGroove);
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

namespace {
LRESULT Send(const CSliderCtrl* s, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CSliderCtrl*>(s)->SendMessage(message, wParam, lParam);
}
} // namespace

int CSliderCtrl::GetPos() const { return static_cast<int>(Send(this, TBM_GETPOS)); }
void CSliderCtrl::SetPos(int pos) { Send(this, TBM_SETPOS, TRUE, pos); }

void CSliderCtrl::GetRange(int& min, int& max) const
{
    min = GetRangeMin();
    max = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(Send(this, TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(Send(this, TBM_GETRANGEMAX)); }

void CSliderCtrl::SetRange(int min, int max, BOOL redraw)
{
    Send(this, TBM_SETRANGEMIN, FALSE, min);
    Send(this, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max);
}

void CSliderCtrl::SetRangeMin(int min, BOOL redraw) { Send(this, TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), min); }
void CSliderCtrl::SetRangeMax(int max, BOOL redraw) { Send(this, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(Send(this, TBM_GETLINESIZE)); }
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(Send(this, TBM_SETLINESIZE, 0, size)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(Send(this, TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(Send(this, TBM_SETPAGESIZE, 0, size)); }
void CSliderCtrl::SetTicFreq(int frequency) { Send(this, TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
BOOL CSliderCtrl::SetTic(int pos) { return static_cast<BOOL>(Send(this, TBM_SETTIC, 0, pos)); }
void CSliderCtrl::ClearTics(BOOL redraw) { Send(this, TBM_CLEARTICS, static_cast<WPARAM>(redraw)); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(Send(this, TBM_GETNUMTICS)); }

void CSliderCtrl::SetSelection(int min, int max)
{
    Send(this, TBM_SETSELSTART, FALSE, min);
    Send(this, TBM_SETSELEND, FALSE, max);
}

void CSliderCtrl::GetSelection(int& min, int& max) const
{
    min = static_cast<int>(Send(this, TBM_GETSELSTART));
    max = static_cast<int>(Send(this, TBM_GETSELEND));
}

void CSliderCtrl::ClearSel(BOOL redraw) { Send(this, TBM_CLEARSEL, static_cast<WPARAM>(redraw)); }
void CSliderCtrl::GetChannelRect(RECT* rect) const { Send(this, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CSliderCtrl::GetThumbRect(RECT* rect) const { Send(this, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }
