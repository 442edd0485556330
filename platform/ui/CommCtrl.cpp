/*
 * Turns events of Qt widgets into Windows messages for CWnd objects, and runs in-place label
 * editing in tree views. A notification is offered first to the control's own message map and then
 * to its parent or owner, while scroll messages go straight to the latter. Mouse events on an
 * inner widget become messages to the control, and Qt handles the event itself only if NoteDefault
 * is called meanwhile. Label editing runs through a delegate that is found again by a property of
 * the view and reports through the caller's hooks. The last two functions read and answer tooltip
 * text requests.
 */
#include "platform/ui/CommCtrl.h"

#include "platform/ui/QtBridge.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ctl {

namespace {

// Without a parent the owner gets the message. The result may still be null, so callers test it
// and then send nothing.
CWnd* Receiver(CWnd* control) { return control->GetParent() ? control->GetParent() : control->GetOwner(); }

} // namespace

// Notifications come from the controls' widgets, inside Qt's code: each is
// its own call from the event loop.
LRESULT SendNotify(CWnd* control, NMHDR* hdr, UINT code)
{
    if (!control)
        return 0;
    hdr->hwndFrom = control->GetSafeHwnd();
    hdr->idFrom = static_cast<UINT>(control->GetDlgCtrlID());
    hdr->code = code;
    LRESULT result = 0;
    // The lambda writes to locals by reference, and result is read right after it, so this relies
    // on the call finishing before it returns.
    AfxCallFromEventLoop([&] {
        if (const AFX_MSGMAP_ENTRY* entry = control->FindMessageEntry(OCM_NOTIFY, code, 0)) {
            ReflectedNotify reflected{hdr, 0};
            // Two answers come back: reflected.result is what the sender gets, while a nonzero
            // return value keeps the notification from the parent. If the handler returns 0 and
            // there is a parent or owner, that window's result replaces the handler's.
            const LRESULT kept = entry->handler(control, 0, 0, reinterpret_cast<LPARAM>(&reflected));
            result = reflected.result;
            if (kept)
                return;
        }
        if (CWnd* parent = Receiver(control))
            result = parent->SendMessage(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
    });
    return result;
}

LRESULT SendNotify(HWND hWnd, NMHDR* hdr, UINT code) { return SendNotify(CWnd::FromHandle(hWnd), hdr, code); }

// Unlike SendNotify this has no result to hand back. The control ID goes in the low word and the
// code in the high word: ID 5 with code 1 gives 0x00010005.
void SendCommandNotify(HWND hWnd, UINT code)
{
    CWnd* control = CWnd::FromHandle(hWnd);
    if (!control)
        return;
    AfxCallFromEventLoop([&] {
        if (const AFX_MSGMAP_ENTRY* entry = control->FindMessageEntry(OCM_COMMAND, code, 0))
            if (entry->handler(control, 0, 0, 0))
                return;
        if (CWnd* parent = Receiver(control))
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->GetDlgCtrlID()), static_cast<WORD>(code)),
                                reinterpret_cast<LPARAM>(hWnd));
    });
}

void SendScroll(HWND hWnd, bool vertical, UINT code, int pos)
{
    CWnd* control = CWnd::FromHandle(hWnd);
    if (CWnd* parent = control ? Receiver(control) : nullptr)
        AfxCallFromEventLoop([&] {
            // The position shares wParam with the code, so just its low 16 bits travel: 70000
            // arrives as 4464.
            parent->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL,
                                MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(hWnd));
        });
}

void CopyToBuffer(const CString& text, LPTSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // size counts the terminator. With size 5, "toolbar" gives min(7, 4) = 4, so the buffer gets
    // "tool" and a closing zero.
    const int n = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
    buffer[n] = '\0';
}

// ---------------------------------------------------------------------------
// Mouse messages from inner widgets

namespace {

struct PendingDefault {
    UINT message;
    bool reached = false;
};
// A stack, because a handler may cause another forwarded mouse message before its own returns. The
// entries point to locals of eventFilter, which pops each one as soon as SendMessage is back.
std::vector<PendingDefault*>& Pending()
{
    static std::vector<PendingDefault*> pending;
    return pending;
}

class MouseForwarder : public QObject {
public:
    MouseForwarder(QWidget* inner, QWidget* control, std::function<void(UINT, POINT)> after)
        : QObject(inner), m_control(control), m_after(std::move(after))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sending the event on to the inner widget below passes through this filter again.
        // Returning false then lets the widget have it instead of forwarding it a second time.
        if (m_busy)
            return false;
        UINT message = 0;
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse)
            return false;
        const bool right = mouse->button() == Qt::RightButton;
        switch (event->type()) {
        case QEvent::MouseButtonPress: message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN; break;
        case QEvent::MouseButtonRelease: message = right ? WM_RBUTTONUP : WM_LBUTTONUP; break;
        case QEvent::MouseButtonDblClick: message = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK; break;
        case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
        default: return false;
        }
        CWnd* wnd = m_control ? CWnd::FromHandle(reinterpret_cast<HWND>(m_control.data())) : nullptr;
        auto* inner = qobject_cast<QWidget*>(watched);
        if (!wnd || !inner)
            return false;
        QPoint p = inner->mapTo(m_control, mouse->position().toPoint());
        // Points are relative to the control's contents, inside its frame. If the contents start
        // at (2, 2) and the mapped point is (12, 27), the message carries (10, 25).
        if (auto* frame = qobject_cast<QFrame*>(m_control.data()))
            p -= frame->contentsRect().topLeft();
        const POINT point{p.x(), p.y()};
        PendingDefault pending{message};
        Pending().push_back(&pending);
        const QPointer<QWidget> alive(inner);
        wnd->SendMessage(message, CWndBridge::MouseFlags(mouse->buttons(), mouse->modifiers()),
                         MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        Pending().pop_back();
        // The filter is a child of inner, so a handler that destroys inner destroys this object
        // too. No member may be touched in that case. If the default was not reached, returning
        // true keeps the event from the widget.
        if (!pending.reached || !alive)
            return true;
        m_busy = true;
        QCoreApplication::sendEvent(inner, event);
        m_busy = false;
        // Runs after the widget has handled the event, so the callback sees its updated state.
        if (m_after && m_control)
            m_after(message, point);
        return true;
    }

private:
    QPointer<QWidget> m_control;
    std::function<void(UINT, POINT)> m_after;
    bool m_busy = false;
};

} // namespace

void ForwardMouse(QWidget* inner, QWidget* control, std::function<void(UINT message, POINT point)> after)
{
    inner->installEventFilter(new MouseForwarder(inner, control, std::move(after)));
}

// Marks the innermost pending message only, and only if the number matches, so a different message
// sent from within a mouse handler does not release the Qt event.
void NoteDefault(UINT message)
{
    if (!Pending().empty() && Pending().back()->message == message)
        Pending().back()->reached = true;
}

// ---------------------------------------------------------------------------
// Label editing

namespace {

const char* const kDelegateProperty = "vandrelLabelDelegate";

class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(QTreeWidget* view, LabelEditHooks hooks) : QStyledItemDelegate(view), m_view(view), m_hooks(std::move(hooks))
    {
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // The state is copied and cleared before the hook runs, so a hook that asks for the
            // editor or ends the edit finds none open. A close without a commit is reported as a
            // null text; after a commit the hook has already been called.
            const QModelIndex index = m_index;
            const bool committed = m_committed;
            m_editor = nullptr;
            m_index = QPersistentModelIndex();
            if (!committed && index.isValid() && m_hooks.end)
                m_hooks.end(index, nullptr);
            (void)hint;
        });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* self = const_cast<LabelDelegate*>(this);
        QWidget* editor = nullptr;
        CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(m_view));
        if (CWnd* edit = control ? CreateWindowObject("EDIT") : nullptr) {
            if (edit->CreateEx(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, RECT{0, 0, 10, 10}, control, 1)) {
                editor = edit->GetWidget();
                editor->setParent(parent);
                // The widget now belongs to the Qt parent, so the CWnd is deleted when the widget
                // goes. If creation failed, the CWnd is deleted at once and a plain QLineEdit is
                // used.
                QObject::connect(editor, &QObject::destroyed, [edit] { delete edit; });
            } else {
                delete edit;
            }
        }
        if (!editor) {
            auto* line = new QLineEdit(parent);
            line->setFrame(true);
            editor = line;
        }
        editor->setGeometry(Place(index, option.rect));
        self->m_editor = editor;
        self->m_index = index;
        self->m_committed = false;
        // The editor is recorded first so that LabelEditorOf can find it from within the begin
        // hook. If the hook refuses, returning null makes the view open no editor, and the end
        // hook is not called.
        if (m_hooks.begin && !m_hooks.begin(index)) {
            self->m_editor = nullptr;
            self->m_index = QPersistentModelIndex();
            delete editor;
            return nullptr;
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const CString text = m_hooks.text ? m_hooks.text(index) : CString();
        if (CWnd* edit = CWnd::FromHandle(reinterpret_cast<HWND>(editor))) {
            edit->SetWindowText(text);
            edit->SendMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(QString::fromUtf8(text.ToUtf8()));
            line->selectAll();
        }
    }

    // The model is not written here: the text goes to the end hook, which decides what to do with
    // it. An empty string means the user cleared the label, whereas null means the edit was
    // cancelled.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* self = const_cast<LabelDelegate*>(this);
        if (self->m_committed)
            return;
        // Set before the hook is called, so a second commit arriving while it runs, such as one
        // caused by losing focus, is ignored.
        self->m_committed = true;
        CString text;
        if (CWnd* edit = CWnd::FromHandle(reinterpret_cast<HWND>(editor)))
            text = edit->GetWindowText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = CString::FromUtf8(line->text().toUtf8().toStdString());
        if (m_hooks.end)
            m_hooks.end(index, &text);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        editor->setGeometry(Place(index, option.rect));
    }
    QRect Place(const QModelIndex& index, const QRect& cell) const
    {
        const QRect r = m_hooks.place ? m_hooks.place(index, cell) : cell;
        // A rectangle without width or height is not valid, so a hook can return QRect() to have
        // the editor fill the cell.
        return r.isValid() ? r : cell;
    }

    QTreeWidget* m_view;
    LabelEditHooks m_hooks;
    QPointer<QWidget> m_editor;
    // Persistent, so it follows its row when others are inserted or removed, and turns invalid if
    // the row itself goes; closing the editor then reports nothing.
    QPersistentModelIndex m_index;
    bool m_committed = false;
};

LabelDelegate* DelegateOf(QTreeWidget* view)
{
    return view ? reinterpret_cast<LabelDelegate*>(view->property(kDelegateProperty).value<quintptr>()) : nullptr;
}

} // namespace

void InstallLabelEditing(QTreeWidget* view, LabelEditHooks hooks)
{
    // setItemDelegate does not take ownership. The view as parent is what frees the delegate and
    // keeps the stored pointer good for the view's lifetime.
    auto* delegate = new LabelDelegate(view, std::move(hooks));
    view->setItemDelegate(delegate);
    view->setProperty(kDelegateProperty, QVariant::fromValue(reinterpret_cast<quintptr>(delegate)));
}

bool MayOpenDelayedLabelEdit(const QTreeWidget* view, bool asked, const PressFocus& press)
{
    // Unless the edit was asked for, the view must have had focus at the press and still have it
    // now. A click that merely brings focus, or a delay that ends after focus moved on, opens
    // nothing.
    return asked || (press.HadFocus() && view->hasFocus());
}

// The delegate stays installed, but closing an editor later no longer calls into the hooks or
// whatever they captured.
void DetachLabelEditing(QTreeWidget* view)
{
    if (LabelDelegate* delegate = DelegateOf(view)) {
        delegate->m_hooks = LabelEditHooks();
        delegate->m_index = QPersistentModelIndex();
    }
}

HWND LabelEditorOf(QTreeWidget* view)
{
    LabelDelegate* delegate = DelegateOf(view);
    return delegate && delegate->m_editor ? reinterpret_cast<HWND>(delegate->m_editor.data()) : nullptr;
}

bool EndLabelEdit(QTreeWidget* view, bool cancel)
{
    LabelDelegate* delegate = DelegateOf(view);
    if (!delegate || !delegate->m_editor)
        return false;
    QWidget* editor = delegate->m_editor;
    // The commit must come first: it makes the view call setModelData, which reports the text and
    // sets m_committed. Closing first would report a cancelled edit.
    if (!cancel)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, cancel ? QAbstractItemDelegate::RevertModelCache
                                              : QAbstractItemDelegate::SubmitModelCache);
    return true;
}

} // namespace ctl

UINT GetToolTipRequestId(const NMHDR* header)
{
    if (!header || (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW))
        return 0;
    // The flags lie behind a text array whose element size differs between the two structures, so
    // the code decides which layout to read.
    const UINT flags = header->code == TTN_NEEDTEXTA ? reinterpret_cast<const TOOLTIPTEXTA*>(header)->uFlags
                                                     : reinterpret_cast<const TOOLTIPTEXTW*>(header)->uFlags;
    if (!(flags & TTF_IDISHWND))
        return static_cast<UINT>(header->idFrom);
    // With TTF_IDISHWND, idFrom holds a window handle instead of an ID, so the ID is taken from
    // that window, or 0 if no CWnd belongs to it.
    CWnd* tool = CWnd::FromHandle(reinterpret_cast<HWND>(static_cast<UINT_PTR>(header->idFrom)));
    return tool ? static_cast<UINT>(tool->GetDlgCtrlID()) : 0;
}

void SetToolTipRequestText(NMHDR* header, const CString& text)
{
    // The request's field holds 80 characters with the terminator.
    constexpr size_t kLength = 79;
    if (!header)
        return;
    if (header->code == TTN_NEEDTEXTA) {
        auto* request = reinterpret_cast<TOOLTIPTEXTA*>(header);
        // Clearing the whole field supplies the terminator: a text of 100 characters is cut to 79,
        // and the last element stays zero.
        std::memset(request->szText, 0, sizeof request->szText);
        std::memcpy(request->szText, text.GetString(), std::min(static_cast<size_t>(text.GetLength()), kLength));
    } else if (header->code == TTN_NEEDTEXTW) {
        auto* request = reinterpret_cast<TOOLTIPTEXTW*>(header);
        std::memset(request->szText, 0, sizeof request->szText);
        // The wide form is cut by UTF-16 units, so a character outside the basic plane counts as
        // two of the 79.
        const std::u16string wide = QString::fromUtf8(text.ToUtf8().c_str()).toStdU16String();
        std::copy_n(wide.begin(), std::min(wide.size(), kLength), request->szText);
    }
}
