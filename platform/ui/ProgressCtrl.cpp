/*
 * Runs a progress bar as a message-driven control over a Qt bar. The public methods only pack
 * their arguments into PBM_ messages; DefWindowProc carries them out, so a caller that sends the
 * raw message gets the same result. Range, position, step and colours live in the ProgressWidget
 * that CreateWidget makes, and each change of range or position ends in its Show, which hands Qt
 * values it can draw. A static initialiser registers the window class that Create names.
 */
#include "platform/ui/ProgressCtrl.h"

#include <QProgressBar>
#include <QStyle>

#include <algorithm>

IMPLEMENT_DYNCREATE(CProgressCtrl, CWnd)

namespace {

// The bar keeps the control's numbers; Qt's bar only shows them.
class ProgressWidget : public QProgressBar {
public:
    explicit ProgressWidget(QWidget* parent) : QProgressBar(parent)
    {
        setTextVisible(false);
        Show();
    }

    // For 0 to 100 at 40, Qt gets the same numbers. For an empty range 5 to 5, it gets 5 to 6 with
    // value 5, so nothing is filled.
    void Show()
    {
        // Qt's bar needs low < high to show anything; an empty range shows an empty bar.
        setRange(low, std::max(high, low + 1));
        setValue(std::clamp(pos, low, std::max(high, low)));
    }

    // The bounds are sorted first because std::clamp needs its lower bound not above its upper
    // one, and a range may be set the wrong way round. The old position is returned, as the PBM_
    // messages answer it.
    int SetPos(int value)
    {
        const int previous = pos;
        pos = std::clamp(value, std::min(low, high), std::max(low, high));
        Show();
        return previous;
    }

    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    COLORREF bar = CLR_DEFAULT;
    COLORREF back = CLR_DEFAULT;
};

// Null when the window has no widget or one of another kind; DefWindowProc then leaves the message
// to the base class.
ProgressWidget* BarOf(const CWnd* wnd) { return wnd ? dynamic_cast<ProgressWidget*>(wnd->GetWidget()) : nullptr; }

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("msctls_progress32", [] { return static_cast<CWnd*>(new CProgressCtrl); }), true);

} // namespace

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "msctls_progress32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CProgressCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* bar = new ProgressWidget(parent);
    bar->setOrientation((cs.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    // PBS_SMOOTH: a continuous bar, as Qt's styles draw it anyway; without it Windows draws blocks.
    return bar;
}

LRESULT CProgressCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ProgressWidget* bar = BarOf(this);
    if (!bar)
        return CWnd::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The answer packs 16 bits of each old end into one value; PBM_GETRANGE gives both in
        // full.
        const LRESULT previous = MAKELPARAM(static_cast<WORD>(bar->low), static_cast<WORD>(bar->high));
        if (message == PBM_SETRANGE) {
            bar->low = LOWORD(static_cast<DWORD>(lParam));
            bar->high = HIWORD(static_cast<DWORD>(lParam));
        } else {
            bar->low = static_cast<int>(static_cast<INT_PTR>(wParam));
            bar->high = static_cast<int>(lParam);
        }
        // The old position is clamped again into the new range: 80 becomes 50 when the range
        // shrinks to 0 to 50. This call also redraws the bar.
        bar->SetPos(bar->pos);
        return previous;
    }
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = bar->low;
            range->iHigh = bar->high;
        }
        return wParam ? bar->low : bar->high;
    }
    case PBM_SETPOS:
        return bar->SetPos(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_GETPOS:
        return bar->pos;
    case PBM_DELTAPOS:
        return bar->SetPos(bar->pos + static_cast<int>(static_cast<INT_PTR>(wParam)));
    case PBM_SETSTEP: {
        const int previous = bar->step;
        bar->step = static_cast<int>(static_cast<INT_PTR>(wParam));
        return previous;
    }
    // A position that lands exactly on an end stays there; the wrap comes only beyond it. With 0
    // to 100, 95 and step 10 give 105, then 105 % 100 = 5. Backwards, 5 and step -10 give -5, and
    // the remainder -5 plus 100 is 95. An empty or reversed range skips the remainder, which would
    // divide by zero for equal ends, and SetPos clamps instead.
    case PBM_STEPIT: {
        const int previous = bar->pos;
        int pos = bar->pos + bar->step;
        const int span = bar->high - bar->low;
        if (span > 0) {
            if (pos > bar->high)
                pos = (pos - bar->low) % span + bar->low;
            if (pos < bar->low)
                pos = (pos - bar->low) % span + bar->high;
        }
        bar->SetPos(pos);
        return previous;
    }
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
        COLORREF& slot = message == PBM_SETBARCOLOR ? bar->bar : bar->back;
        const COLORREF previous = slot;
        slot = static_cast<COLORREF>(lParam);
        QPalette palette = bar->palette();
        const QPalette::ColorRole role = message == PBM_SETBARCOLOR ? QPalette::Highlight : QPalette::Base;
        // CLR_DEFAULT takes the colour back from the style's own palette, so a custom colour can
        // be undone.
        palette.setColor(role, slot == CLR_DEFAULT ? bar->style()->standardPalette().color(role) : ToQColor(slot));
        bar->setPalette(palette);
        return static_cast<LRESULT>(previous);
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CProgressCtrl::SetRange(short lower, short upper)
{
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(lower), static_cast<WORD>(upper)));
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    // The lower end passes through INT_PTR so that a negative value keeps its sign on the way
    // through the unsigned WPARAM.
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(static_cast<INT_PTR>(lower)), upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    PBRANGE range;
    const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}

int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(static_cast<INT_PTR>(pos)))); }
int CProgressCtrl::GetPos() const { return static_cast<int>(const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETPOS)); }
int CProgressCtrl::OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(static_cast<INT_PTR>(delta)))); }
int CProgressCtrl::SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(static_cast<INT_PTR>(step)))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, color)); }
COLORREF CProgressCtrl::SetBkColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, color)); }
