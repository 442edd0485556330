/*
 * Runs the arrows as one QWidget holding two tool buttons that take no mouse events of their own.
 * Mouse presses, the repeat timer and the buddy's arrow keys all end in Step, which reads the
 * buddy's text, asks the parent, moves the position, shows it in the buddy and sends the scroll
 * message. The CSpinButtonCtrl methods only pack their arguments into UDM_ messages, and
 * DefWindowProc answers those on the widget's fields. The two ends of the range may stand in
 * either order, so direction is worked out from them wherever it matters.
 */
#include "platform/ui/SpinButtonCtrl.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNCREATE(CSpinButtonCtrl, CWnd)

namespace {

// Used by Align when the widget has no width yet.
constexpr int kDefaultWidth = 16;

class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(QWidget* parent, bool horizontal)
        : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this)), horizontal(horizontal)
    {
        // The arrows are parts of this one window, as the system's control is: a
        // press reaches the window (and what looks at its messages first) and
        // the window presses the arrow under it.
        for (QToolButton* b : {up, down}) {
            b->setFocusPolicy(Qt::NoFocus);
            b->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
        down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
        // A step when an arrow goes down, then repeated while it is held; the end when it is let go.
        repeat.setSingleShot(false);
        // The first tick comes after the 400 ms set in Pressed and switches the timer to 100 ms,
        // giving a pause and then a steady run. A tick with neither arrow down does nothing.
        QObject::connect(&repeat, &QTimer::timeout, this, [this] {
            repeat.setInterval(100);
            if (up->isDown() || down->isDown())
                Step(up->isDown());
        });
        QObject::connect(up, &QToolButton::pressed, this, [this] { Pressed(true); });
        QObject::connect(down, &QToolButton::pressed, this, [this] { Pressed(false); });
        QObject::connect(up, &QToolButton::released, this, [this] { Released(); });
        QObject::connect(down, &QToolButton::released, this, [this] { Released(); });
    }

    void Pressed(bool increment)
    {
        // The clock starts before the first step, so that step counts as held for 0 seconds and
        // uses the first increment.
        held.start();
        // Step calls out to the parent, whose handler may destroy this widget; the timer is a
        // member, so it is touched only if the widget still exists.
        const QPointer<UpDownWidget> alive(this);
        Step(increment);
        if (alive) {
            repeat.setInterval(400);
            repeat.start();
        }
    }

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<UpDownWidget*>(this)); }
    DWORD Style() const { return ctl::StyleOf(Handle()); }
    CWnd* Buddy() const { return buddy ? CWnd::FromHandle(reinterpret_cast<HWND>(buddy.data())) : nullptr; }

    // Both ends count as inside, whichever is larger: with minVal 100 and maxVal 0, the values 0
    // to 100 pass. When the ends are equal only that one value does.
    bool InBounds(int v) const { return maxVal > minVal ? (v >= minVal && v <= maxVal) : (v >= maxVal && v <= minVal); }
    // std::clamp needs its low bound first, so the ends are sorted here.
    int Clamp(int v) const { return std::clamp(v, std::min(minVal, maxVal), std::max(minVal, maxVal)); }

    // The increment for how long the arrow has been held (accelerators).
    int Increment() const
    {
        // An arrow key on the buddy does not start the clock, so by itself it counts as 0 seconds.
        const qint64 seconds = held.isValid() ? held.elapsed() / 1000 : 0;
        int inc = 1;
        // The last entry whose time has passed wins, so the table has to be in rising order of
        // nSec. With the default table, 3 seconds gives 5 and 5 seconds gives 20.
        for (const UDACCEL& a : accel)
            if (static_cast<qint64>(a.nSec) <= seconds)
                inc = static_cast<int>(a.nInc);
        return inc;
    }

    // Moves by `delta`: past an end to the other end with UDS_WRAP, else to that end.
    bool Offset(int delta)
    {
        int target = pos + delta;
        if (!InBounds(target)) {
            // Tells which end was overrun. With minVal 100, maxVal 0 and pos 0, a delta of -1
            // gives -1, which is past maxVal: pos stays 0, or becomes 100 with UDS_WRAP. Wrapping
            // lands on the end itself and drops the remainder.
            const bool towardMax = maxVal >= minVal ? delta > 0 : delta < 0;
            if (Style() & UDS_WRAP)
                target = towardMax ? minVal : maxVal;
            else
                target = towardMax ? maxVal : minVal;
        }
        // False when the position was already at the end, so that Step leaves the buddy's text
        // alone.
        const bool moved = target != pos;
        pos = target;
        return moved;
    }

    // The locale's thousands separator in Windows-1252 (a no-break space where it has none).
    static std::string Separator()
    {
        const std::string sep = Utf8ToAnsi(QLocale().groupSeparator().toUtf8().toStdString());
        return sep.empty() || sep == "?" ? std::string("\xA0") : sep;
    }

    CString BuddyText() const
    {
        CString text;
        // Hexadecimal shows the low 16 bits in four digits, without separators: 255 gives 0x00FF
        // and -1 gives 0xFFFF.
        if (base == 16) {
            text.Format("0x%04X", static_cast<unsigned>(pos) & 0xFFFFu);
            return text;
        }
        text.Format("%d", pos);
        if (Style() & UDS_NOTHOUSANDS)
            return text;
        const std::string sep = Separator();
        std::string digits = text.Bytes();
        // The sign is taken off before grouping, since it would count as a digit: -123 would come
        // out with a separator right after the minus.
        const bool negative = !digits.empty() && digits[0] == '-';
        if (negative)
            digits.erase(0, 1);
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            // A separator goes in where the number of digits left is a multiple of three: 1234567
            // gets one before the 2 and one before the 5.
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += sep;
            grouped += digits[i];
        }
        return CString::FromAnsi((negative ? "-" : "") + grouped);
    }

    void ShowInBuddy()
    {
        if (!(Style() & UDS_SETBUDDYINT))
            return;
        if (CWnd* b = Buddy())
            b->SetWindowText(BuddyText());
    }

    // Reads the position back from the buddy; false when its text is not a number in range.
    bool ReadBuddy()
    {
        CWnd* b = Buddy();
        if (!b || !(Style() & UDS_SETBUDDYINT))
            return false;
        std::string text = b->GetWindowText().Bytes();
        if (base != 16) {
            // Undoes the grouping of BuddyText and also accepts a comma or a no-break space in any
            // locale, so "1,234" reads as 1234. An empty separator would be found without end,
            // hence the check.
            for (const std::string& s : {Separator(), std::string(","), std::string("\xA0")})
                if (!s.empty())
                    for (size_t at; (at = text.find(s)) != std::string::npos;)
                        text.erase(at, s.size());
        }
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.erase(0, 1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        if (text.empty())
            return false;
        char* end = nullptr;
        // In base 16 strtol accepts the 0x prefix that BuddyText writes.
        const long value = std::strtol(text.c_str(), &end, base == 16 ? 16 : 10);
        // The whole text must be a number: "12a" stops at the "a" and is refused, and pos keeps
        // its last value.
        if (!end || *end != '\0' || !InBounds(static_cast<int>(value)))
            return false;
        pos = static_cast<int>(value);
        return true;
    }

    // One press of an arrow (or of an arrow key on the buddy).
    void Step(bool increment)
    {
        // Picks up what the user typed, so the step starts from the number on show. If it can't be
        // read, the step starts from the last position.
        ReadBuddy();
        // The up arrow moves toward maxVal. With the default ends of 100 and 0 that makes the
        // delta -1, so 50 becomes 49.
        int delta = Increment() * (increment ? 1 : -1) * (maxVal < minVal ? -1 : 1);
        NMUPDOWN nm;
        nm.iPos = pos;
        nm.iDelta = delta;
        const QPointer<UpDownWidget> alive(this);
        // A non-zero answer refuses the move. The delta is read from nm afterwards because the
        // handler may have changed it, and the handler may also have destroyed the widget.
        if (!ctl::SendNotify(Handle(), &nm.hdr, UDN_DELTAPOS)) {
            if (!alive)
                return;
            if (Offset(nm.iDelta))
                ShowInBuddy();
        }
        // Sent even when the step was refused or the position was already at its end. The widget
        // is checked again because the buddy's text may have been set in between.
        if (alive)
            ctl::SendScroll(Handle(), !(Style() & UDS_HORZ), SB_THUMBPOSITION, pos);
    }

    void Released()
    {
        // The timer stops and the clock is made invalid before the parent is told, so later key
        // steps begin again at the first increment. No member is used after the message.
        repeat.stop();
        held.invalidate();
        ctl::SendScroll(Handle(), !(Style() & UDS_HORZ), SB_ENDSCROLL, pos);
    }

    // Beside the buddy, which gives up room for the arrows.
    void Align()
    {
        QWidget* b = buddy;
        const DWORD style = Style();
        // The two geometries can be compared only within one parent, so a buddy that lives
        // elsewhere is left where it is.
        if (!b || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || b->parentWidget() != parentWidget())
            return;
        const int w = width() > 0 ? width() : kDefaultWidth;
        QRect r = b->geometry();
        if (style & UDS_ALIGNRIGHT) {
            // QRect::right() is the last pixel inside. A buddy from 10 to 109 with w 16 ends at
            // 93, and the arrows take 94 to 109.
            r.setRight(r.right() - w);
            setGeometry(r.right() + 1, r.top(), w, r.height());
        } else {
            setGeometry(r.left(), r.top(), w, r.height());
            r.setLeft(r.left() + w);
        }
        b->setGeometry(r);
    }

    void SetBuddy(QWidget* widget)
    {
        // The old buddy loses the filter first, or its arrow keys would go on moving this control.
        if (buddy && keys)
            buddy->removeEventFilter(keys);
        buddy = widget;
        if (widget && (Style() & UDS_ARROWKEYS)) {
            // Made once at the first need and reused for later buddies; as a child of this widget
            // it is deleted with it.
            if (!keys)
                keys = new KeyFilter(this);
            widget->installEventFilter(keys);
        }
        Align();
    }

    // The previous window of the parent, in creation order (UDS_AUTOBUDDY).
    QWidget* PreviousSibling() const
    {
        QWidget* parent = parentWidget();
        if (!parent)
            return nullptr;
        QWidget* previous = nullptr;
        for (QObject* child : parent->children()) {
            // The search ends at this widget and answers the last sibling that qualified, or null
            // when none came before. Top-level windows and widgets without a CWnd are passed over.
            if (child == this)
                return previous;
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow() && CWnd::FromHandle(reinterpret_cast<HWND>(w)))
                previous = w;
        }
        return nullptr;
    }

    class KeyFilter : public QObject {
    public:
        explicit KeyFilter(UpDownWidget* owner) : QObject(owner), m_owner(owner) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Up && key != Qt::Key_Down)
                return false;
            // The key is swallowed after the step, so the buddy does not act on it as well.
            m_owner->Step(key == Qt::Key_Up);
            return true;
        }
        UpDownWidget* m_owner;
    };

    QToolButton* up;
    QToolButton* down;
    bool horizontal;
    // Becomes null by itself when the buddy is destroyed, which Buddy and Align check for.
    QPointer<QWidget> buddy;
    KeyFilter* keys = nullptr;
    // Valid only between Pressed and Released.
    QElapsedTimer held;
    QTimer repeat;
    int minVal = 100; // the "lower" end
    int maxVal = 0;   // the "upper" end
    int pos = 0;
    int base = 10;
    std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(e);
            return;
        }
        const QPoint at = e->position().toPoint();
        QToolButton* arrow = up->geometry().contains(at) ? up : down->geometry().contains(at) ? down : nullptr;
        if (!arrow)
            return;
        // setDown emits no pressed signal, so Pressed is called by hand. The arrow must be down
        // first, because the repeat ticks look at isDown to choose the direction.
        arrow->setDown(true);
        Pressed(arrow == up);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release counts only if a press had put an arrow down, so no stray SB_ENDSCROLL is
        // sent.
        if (e->button() != Qt::LeftButton || !(up->isDown() || down->isDown())) {
            QWidget::mouseReleaseEvent(e);
            return;
        }
        up->setDown(false);
        down->setDown(false);
        Released();
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (horizontal) {
            // The odd pixel goes to the second arrow: a width of 17 gives 8 to down and 9 to up.
            const int half = width() / 2;
            down->setGeometry(0, 0, half, height());
            up->setGeometry(half, 0, width() - half, height());
        } else {
            const int half = height() / 2;
            up->setGeometry(0, 0, width(), half);
            down->setGeometry(0, half, width(), height() - half);
        }
    }
};

UpDownWidget* SpinOf(const CWnd* wnd) { return wnd ? dynamic_cast<UpDownWidget*>(wnd->GetWidget()) : nullptr; }

// Registers the class during static initialisation; the comma expression only supplies a value for
// the constant.
[[maybe_unused]] const bool registered =
    (RegisterWindowClass("msctls_updown32", [] { return static_cast<CWnd*>(new CSpinButtonCtrl); }), true);

} // namespace

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "msctls_updown32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CSpinButtonCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    // The orientation is fixed here; a later style change does not turn the arrows.
    return new UpDownWidget(parent, (cs.style & UDS_HORZ) != 0);
}

LRESULT CSpinButtonCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    UpDownWidget* spin = SpinOf(this);
    if (!spin)
        return CWnd::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // The buddy is looked up at creation, so it has to exist before the arrows do.
        if (GetStyle() & UDS_AUTOBUDDY)
            spin->SetBuddy(spin->PreviousSibling());
        return 0;
    case UDM_SETRANGE:
        // The upper end travels in the low word and the lower end in the high word. The SHORT
        // casts bring back the sign: 0xFFF6 becomes -10.
        spin->maxVal = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        spin->minVal = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(spin->maxVal), static_cast<WORD>(spin->minVal)));
    case UDM_SETRANGE32:
        spin->minVal = static_cast<int>(static_cast<INT_PTR>(wParam));
        spin->maxVal = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (auto* low = reinterpret_cast<int*>(wParam))
            *low = spin->minVal;
        if (auto* high = reinterpret_cast<int*>(lParam))
            *high = spin->maxVal;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int previous = spin->pos;
        const int wanted = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))) : static_cast<int>(lParam);
        // A position outside the range is moved to the nearer end: with 0 to 100, 150 becomes 100.
        spin->pos = spin->InBounds(wanted) ? wanted : spin->Clamp(wanted);
        spin->ShowInBuddy();
        return previous;
    }
    case UDM_GETPOS: {
        // Asking for the position also stores what the buddy shows. With no buddy to read there is
        // no error; if reading fails, the high word is 1 and the low word holds the last good
        // position.
        const bool fromBuddy = !(GetStyle() & UDS_SETBUDDYINT) || !spin->Buddy() || spin->ReadBuddy();
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(spin->pos), fromBuddy ? 0 : 1));
    }
    case UDM_GETPOS32: {
        const bool fromBuddy = !(GetStyle() & UDS_SETBUDDYINT) || !spin->Buddy() || spin->ReadBuddy();
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = fromBuddy ? FALSE : TRUE;
        return spin->pos;
    }
    case UDM_SETBUDDY: {
        const HWND previous = reinterpret_cast<HWND>(spin->buddy.data());
        spin->SetBuddy(reinterpret_cast<QWidget*>(wParam));
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(spin->buddy.data());
    case UDM_SETACCEL: {
        auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        // An empty table is refused and the old one stays. The entries are copied, so the caller's
        // array may go away.
        if (!accel || wParam == 0)
            return FALSE;
        spin->accel.assign(accel, accel + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* accel = reinterpret_cast<UDACCEL*>(lParam);
        const size_t n = std::min<size_t>(wParam, spin->accel.size());
        if (accel)
            std::copy_n(spin->accel.begin(), n, accel);
        // Answers the full table size even if fewer entries were copied, so a call with count 0
        // tells how much room is needed.
        return static_cast<LRESULT>(spin->accel.size());
    }
    case UDM_SETBASE: {
        // 0 means refused; it can't be mistaken for an earlier base, which is 10 or 16.
        if (wParam != 10 && wParam != 16)
            return 0;
        const int previous = spin->base;
        spin->base = static_cast<int>(wParam);
        spin->ShowInBuddy();
        return previous;
    }
    case UDM_GETBASE:
        return spin->base;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CSpinButtonCtrl::SetAccel(int count, UDACCEL* accel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}

UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const
{
    return static_cast<UINT>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}

int CSpinButtonCtrl::SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETBASE)); }

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->GetSafeHwnd() : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETBUDDY)));
}

// Only 16 bits travel here: 70000 would arrive as 4464. SetPos32 carries the full int.
int CSpinButtonCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(pos), 0))); }
// The low word has no sign after the cast to int, so -1 reads as 65535 there; cast it to short for
// ranges below zero.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS)); }
int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }

int CSpinButtonCtrl::GetPos32(BOOL* error) const
{
    return static_cast<int>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

void CSpinButtonCtrl::SetRange(short lower, short upper)
{
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<INT_PTR>(lower)), upper);
}

DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE)); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const DWORD range = GetRange();
    // SHORT restores negative ends, which GetRange hands over as plain 16-bit words.
    lower = static_cast<SHORT>(HIWORD(range));
    upper = static_cast<SHORT>(LOWORD(range));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
