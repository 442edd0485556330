/*
 * Puts the Win32 button control on top of Qt widgets. CreateWidget picks the Qt class from the
 * type bits of the style, and ConnectWidget turns Qt's click signal into BN_CLICKED. The CButton
 * accessors send BM_ messages, which DefWindowProc answers from the live widget, so the check
 * state is held by Qt and not copied into CButton. Caption and bitmap handle sit beside it in
 * RawCaption, a second base of the widgets. Click and paint handlers read the style afresh each
 * time, so a later BM_SETSTYLE can change how an existing widget behaves.
 */
#include "platform/ui/Button.h"

#include "platform/draw/GdiObjects.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/ControlDefs.h"

#include <QCheckBox>
#include <QPaintEvent>
#include <QPainter>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <type_traits>
#include <vector>

IMPLEMENT_DYNCREATE(CButton, CWnd)

namespace {

// Decoding replaces malformed UTF-8, so text taken back from the widget could differ from what was
// set; ReadText therefore uses RawCaption::raw.
QString ToQt(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }

// The caption as the program gave it, so that it reads back byte for byte.
struct RawCaption {
    virtual ~RawCaption() = default;
    CString raw;
    // The bitmap of BM_SETIMAGE, which its owner keeps.
    HBITMAP image = nullptr;
};

int CheckOf(const QAbstractButton* button)
{
    if (const auto* box = dynamic_cast<const QCheckBox*>(button))
        return box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
               : box->checkState() == Qt::Checked        ? BST_CHECKED
                                                         : BST_UNCHECKED;
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// `type` decides whether a third state exists. With a three-state type on a check box, 2 gives
// partially checked and other nonzero values give checked; otherwise any nonzero value simply
// checks. A plain push button is not checkable, so the call leaves it alone.
void SetCheckOf(QAbstractButton* button, int check, DWORD type)
{
    auto* box = dynamic_cast<QCheckBox*>(button);
    const bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
    if (box && threeState)
        box->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                           : check ? Qt::Checked
                                   : Qt::Unchecked);
    else if (button->isCheckable())
        button->setChecked(check != BST_UNCHECKED);
}

// Checks `button` and clears the other automatic radio buttons of its group:
// the siblings from the nearest WS_GROUP window at or before it up to the next one.
void CheckInGroup(QAbstractButton* button)
{
    QWidget* parent = button->parentWidget();
    std::vector<QWidget*> windows;
    if (parent)
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // An HWND here is the QWidget pointer itself. Child widgets with no CWnd behind them
            // are skipped, since they have no window style to test for WS_GROUP.
            if (widget && CWnd::FromHandle(reinterpret_cast<HWND>(widget)))
                windows.push_back(widget);
        }
    const auto styleAt = [&](size_t i) { return ctl::StyleOf(reinterpret_cast<HWND>(windows[i])); };
    const auto self = std::find(windows.begin(), windows.end(), button);
    // Without a parent, or without a CWnd of its own, the button has no group to search, so only
    // it is checked.
    if (self == windows.end()) {
        button->setChecked(true);
        return;
    }
    const size_t at = static_cast<size_t>(self - windows.begin());
    // The button's own WS_GROUP counts as a start, but the forward search begins one past it. With
    // A(WS_GROUP), B, C, D(WS_GROUP) and a click on C, `at` is 2, `first` falls to 0 and `last`
    // stops at 3, so A and B are cleared and D is untouched.
    size_t first = at;
    while (first > 0 && !(styleAt(first) & WS_GROUP))
        --first;
    size_t last = at + 1;
    while (last < windows.size() && !(styleAt(last) & WS_GROUP))
        ++last;
    for (size_t i = first; i < last; ++i) {
        // The cast has to come before the type test: other control classes use the same low style
        // bits for their own meanings. Radio buttons of the non-automatic type keep their state,
        // as the program manages them.
        auto* other = dynamic_cast<QAbstractButton*>(windows[i]);
        if (other && (i == at || (styleAt(i) & BS_TYPEMASK) == BS_AUTORADIOBUTTON))
            other->setChecked(i == at);
    }
}

// A click changes the check state only for the automatic styles, in the
// order the original cycles: cleared, checked, indeterminate.
template <class Base>
class ButtonWidget : public Base, public RawCaption {
public:
    using Base::Base;

protected:
    // The parent may choose the colours (WM_CTLCOLORBTN): a push button's
    // face and caption, a check box's or radio button's background and text.
    void paintEvent(QPaintEvent* event) override
    {
        constexpr bool push = std::is_same_v<Base, QPushButton>;
        const bool changed =
            ctl::ApplyParentColours(this, WM_CTLCOLORBTN, QPalette::Button, QPalette::ButtonText, m_coloured);
        // Check boxes and radio buttons draw no background of their own, so the parent's colour
        // needs a fill behind them; a push button paints its whole face.
        if (!push) {
            this->setAutoFillBackground(m_coloured);
            // This paint's background was filled (or not) before the colours changed.
            if (changed)
                QPainter(this).fillRect(event->rect(), this->palette().color(QPalette::Button));
        }
        // Runs last, over the fill. The temporary painter above has ended by now, which matters
        // because Qt allows one active painter per widget and the base class opens its own.
        Base::paintEvent(event);
    }
    bool m_coloured = false; // the parent's colours are applied

    // Qt calls this during a click before it emits clicked, so the owner already sees the new
    // check when BN_CLICKED arrives. For the types in the default branch nothing changes, where Qt
    // would have toggled; the program sets the check itself.
    void nextCheckState() override
    {
        // The cast to QWidget* comes first so that the handle is the address of the QWidget part,
        // the same value used elsewhere as HWND.
        const DWORD type = ctl::StyleOf(reinterpret_cast<HWND>(static_cast<QWidget*>(this))) & BS_TYPEMASK;
        switch (type) {
        case BS_AUTOCHECKBOX: SetCheckOf(this, CheckOf(this) ? BST_UNCHECKED : BST_CHECKED, type); break;
        // Relies on the values BST_UNCHECKED 0, BST_CHECKED 1 and BST_INDETERMINATE 2: 0 goes to
        // 1, 1 to 2, and 2 back to 0.
        case BS_AUTO3STATE: SetCheckOf(this, (CheckOf(this) + 1) % 3, type); break;
        case BS_AUTORADIOBUTTON: CheckInGroup(this); break;
        default: break;
        }
    }
};

// A push button; while its style says BS_OWNERDRAW (given at creation or
// later through BM_SETSTYLE) its owner draws its face through WM_DRAWITEM.
class PushButtonWidget : public ButtonWidget<QPushButton> {
public:
    using ButtonWidget<QPushButton>::ButtonWidget;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const HWND hWnd = reinterpret_cast<HWND>(static_cast<QWidget*>(this));
        CWnd* wnd = CWnd::FromHandle(hWnd);
        if (!wnd || (ctl::StyleOf(hWnd) & BS_TYPEMASK) != BS_OWNERDRAW)
            return ButtonWidget<QPushButton>::paintEvent(event);
        // The flags add up: a button held down with the focus gives ODS_SELECTED | ODS_FOCUS,
        // 0x11.
        UINT state = 0;
        if (isDown())
            state |= ODS_SELECTED;
        if (hasFocus())
            state |= ODS_FOCUS;
        if (!isEnabled())
            state |= ODS_DISABLED;
        QPainter painter(this);
        const RECT client{0, 0, width(), height()};
        // Each paint asks for the entire item, never just a focus or selection change. A button
        // has a single item, hence index and data 0.
        ctl::DrawOwnerItem(wnd, painter, client, ODT_BUTTON, 0, ODA_DRAWENTIRE, state, client, 0);
    }
};

class GroupWidget : public QGroupBox, public RawCaption {
public:
    using QGroupBox::QGroupBox;
};

// Gives null for a group box and for a null widget, which is how the message handlers below tell
// that there is no check or pressed state.
QAbstractButton* ButtonOf(QWidget* widget) { return dynamic_cast<QAbstractButton*>(widget); }

// The comma expression yields true after the call, so initialising this constant registers the
// factory during static initialisation, under the same name that Create passes to CreateEx.
[[maybe_unused]] const bool registered =
    (RegisterWindowClass("BUTTON", [] { return static_cast<CWnd*>(new CButton); }), true);

} // namespace

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, "BUTTON", caption, style | WS_CHILD, rect, parent, id);
}

// The widget class is fixed here for the life of the window. Types not listed, owner-drawn ones
// included, become a PushButtonWidget.
QWidget* CButton::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    const DWORD type = cs.style & BS_TYPEMASK;
    QWidget* widget = nullptr;
    switch (type) {
    case BS_GROUPBOX: {
        auto* group = new GroupWidget(parent);
        group->setFocusPolicy(Qt::NoFocus);
        widget = group;
        break;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        QAbstractButton* button = nullptr;
        const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        // A push-like check or radio button is a checkable QPushButton. It still cycles through
        // nextCheckState, and being checkable keeps it out of the default-button handling in
        // BM_SETSTYLE.
        if (cs.style & BS_PUSHLIKE) {
            button = new ButtonWidget<QPushButton>(parent);
            button->setCheckable(true);
        } else if (radio) {
            button = new ButtonWidget<QRadioButton>(parent);
        } else {
            auto* box = new ButtonWidget<QCheckBox>(parent);
            box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            button = box;
        }
        // Groups follow WS_GROUP, not Qt's sibling rule.
        button->setAutoExclusive(false);
        // Mirroring the layout puts the text left of the indicator.
        if (cs.style & BS_LEFTTEXT)
            button->setLayoutDirection(Qt::RightToLeft);
        widget = button;
        break;
    }
    default: {
        auto* push = new PushButtonWidget(parent);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        widget = push;
        break;
    }
    }
    return widget;
}

// Needs m_hWnd to be set already, because the handler copies it. The button is also the
// connection's context object, so the connection ends with it. Only clicks notify, BM_CLICK among
// them; BM_SETCHECK does not emit clicked.
void CButton::ConnectWidget()
{
    if (QAbstractButton* button = ButtonOf(m_pWidget)) {
        const HWND hWnd = m_hWnd;
        QObject::connect(button, &QAbstractButton::clicked, button, [hWnd] { ctl::Notify(hWnd, BN_CLICKED); });
    }
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QAbstractButton* button = ButtonOf(m_pWidget);
    const DWORD type = GetStyle() & BS_TYPEMASK;
    switch (message) {
    case BM_GETCHECK:
        return button && button->isCheckable() ? CheckOf(button) : BST_UNCHECKED;
    case BM_SETCHECK:
        if (button)
            SetCheckOf(button, static_cast<int>(wParam), type);
        return 0;
    case BM_GETSTATE: {
        if (!button)
            return 0;
        // Check value and flags share one number: checked (1) with the focus (8) reads as 9.
        UINT state = button->isCheckable() ? static_cast<UINT>(CheckOf(button)) : 0;
        if (button->isDown())
            state |= BST_PUSHED;
        if (button->hasFocus())
            state |= BST_FOCUS;
        return state;
    }
    case BM_SETSTATE:
        // Changes the pressed look only; no click follows.
        if (button)
            button->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        if (button)
            button->click();
        return 0;
    case BM_SETIMAGE: {
        // A bitmap button (BS_BITMAP) shows the picture in place of its text.
        auto* holder = dynamic_cast<RawCaption*>(m_pWidget);
        if (!button || !holder || wParam != IMAGE_BITMAP)
            return 0;
        // The old handle goes back to the caller, null the first time, because the widget owns
        // neither bitmap.
        const HBITMAP previous = holder->image;
        holder->image = reinterpret_cast<HBITMAP>(lParam);
        const CBitmap* bitmap = holder->image ? CBitmap::FromHandle(holder->image) : nullptr;
        if (bitmap && bitmap->Image()) {
            button->setIcon(QIcon(QPixmap::fromImage(*bitmap->Image())));
            // Without this, Qt would shrink a larger picture to the style's default icon size.
            button->setIconSize(bitmap->Image()->size());
        } else {
            button->setIcon(QIcon());
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    case BM_GETIMAGE: {
        const auto* holder = dynamic_cast<const RawCaption*>(m_pWidget);
        return holder && wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(holder->image) : 0;
    }
    case BM_SETSTYLE: {
        // Only the low word is replaced, so window bits such as WS_GROUP and WS_VISIBLE survive:
        // 0x50010000 with wParam 0x000B becomes 0x5001000B.
        m_dwStyle = (m_dwStyle & 0xFFFF0000u) | LOWORD(static_cast<DWORD>(wParam));
        // The kind of widget stays; a push button follows the default and owner-drawn types.
        if (auto* push = dynamic_cast<QPushButton*>(button); push && !push->isCheckable())
            push->setDefault((m_dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        if (lParam && m_pWidget)
            m_pWidget->update();
        return 0;
    }
    case OCM_DRAWITEM:
        // A drawing request reflected from the parent: the flag marks it as taken by the control,
        // and DrawItem gets the structure from lParam.
        ctl::ReflectedFlag() = true;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CButton::ApplyText(const CString& text)
{
    // Casts sideways from QWidget to the second base; null for a null widget or one without
    // RawCaption, which then falls back to CWnd as ReadText does.
    auto* holder = dynamic_cast<RawCaption*>(m_pWidget);
    if (!holder)
        return CWnd::ApplyText(text);
    holder->raw = text;
    if (auto* group = dynamic_cast<QGroupBox*>(m_pWidget))
        group->setTitle(ToQt(text));
    else if (QAbstractButton* button = ButtonOf(m_pWidget))
        button->setText(ToQt(text));
}

CString CButton::ReadText() const
{
    const auto* holder = dynamic_cast<const RawCaption*>(m_pWidget);
    return holder ? holder->raw : CWnd::ReadText();
}

// The accessors from here on share the message path with programs that send BM_ messages directly,
// so both get the same results.
int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
UINT CButton::GetState() const { return static_cast<UINT>(const_cast<CButton*>(this)->SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
// Returns the whole low word, so flags such as BS_PUSHLIKE come along with the type; mask with
// BS_TYPEMASK to compare types.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }

// Returns the bitmap shown before. The caller keeps ownership of both and must keep the new one
// alive while GetBitmap may return it; null removes the picture.
HBITMAP CButton::SetBitmap(HBITMAP bitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

HBITMAP CButton::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}
