// CWnd: the classes of windows, a window's creation over its widget,
// subclassing and destruction.
#include "platform/ui/WndInternal.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowDC.h"

#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The window object of each widget that has one. A look-up here is asked
// for every message and every child walked; a widget's own property would
// search its class's properties by name first. Never destroyed: windows
// of static objects may go after it at exit.
std::unordered_map<const QWidget*, CWnd*>& WindowsOfWidgets()
{
    static auto* windows = new std::unordered_map<const QWidget*, CWnd*>;
    return *windows;
}

void ForgetWindowOf(const QWidget* widget, const CWnd* window)
{
    auto& windows = WindowsOfWidgets();
    if (const auto found = windows.find(widget); found != windows.end() && found->second == window)
        windows.erase(found);
}

std::map<std::string, WndFactory>& WindowClasses()
{
    static std::map<std::string, WndFactory> classes;
    return classes;
}

std::string ClassKey(const CString& name)
{
    CString upper = name;
    upper.MakeUpper();
    return upper.Bytes();
}

// A window that draws itself: its painting and input all go through messages.
class PlainWidget : public QWidget {
public:
    using QWidget::QWidget;
};

} // namespace

void RegisterWindowClass(const char* className, WndFactory factory) { WindowClasses()[ClassKey(className)] = factory; }

CWnd* CreateWindowObject(const CString& className)
{
    const auto it = WindowClasses().find(ClassKey(className));
    return it == WindowClasses().end() ? nullptr : it->second();
}

// ---------------------------------------------------------------------------

CWnd::CWnd() : m_impl(std::make_unique<Impl>()) {}

CWnd::~CWnd()
{
    // A window may delete itself while it handles a message (a pop-up closing
    // on a click): the calls still running on it must not touch it any more.
    for (MessageFrame& frame : m_impl->frames)
        if (frame.alive)
            *frame.alive = false;
    if (wndsupport::g_capture == this)
        wndsupport::g_capture = nullptr;
    DropWindowSurface(this);
    if (m_pWidget) {
        m_pWidget->removeEventFilter(m_impl->bridge.get());
        ForgetWindowOf(m_pWidget, this);
        if (m_impl->ownsWidget)
            delete m_pWidget;
    }
}

CString CWnd::GetWindowClassName() const { return m_impl->className; }

namespace {
// Raised by CancelToolTips: a tip asked in an earlier round is asked again.
unsigned g_tipRound = 0;
} // namespace

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* info)
{
    (void)point, (void)info;
    return -1;
}

void CWnd::CancelToolTips()
{
    ++g_tipRound;
    QToolTip::hideText();
}

void CWnd::RelayToolTip(CPoint point)
{
    auto& tip = m_impl->tip;
    TOOLINFO info;
    const INT_PTR hit = OnToolHitTest(point, &info);
    if (!m_pWidget)
        return;
    if (hit == -1) {
        // Only a tip this relay gave is taken away: others set their own.
        if (tip.shown) {
            m_pWidget->setToolTip(QString());
            QToolTip::hideText();
        }
        tip.shown = false;
        tip.hit = -1;
        return;
    }
    if (tip.shown && tip.hit == hit && tip.hwnd == info.hwnd && tip.id == info.uId && tip.round == g_tipRound)
        return;
    CString text;
    if (info.lpszText == LPSTR_TEXTCALLBACK) {
        // No tip window of its own: the request comes from the window that shows the tip.
        TOOLTIPTEXTA request;
        request.hdr.hwndFrom = m_hWnd;
        request.hdr.idFrom = info.uId;
        request.hdr.code = TTN_NEEDTEXTA;
        request.uFlags = info.uFlags;
        request.lParam = info.lParam;
        CWnd* asked = info.hwnd ? FromHandle(info.hwnd) : this;
        const QPointer<QObject> alive(m_impl->bridge.get());
        if (asked)
            asked->SendMessage(WM_NOTIFY, static_cast<WPARAM>(info.uId), reinterpret_cast<LPARAM>(&request));
        if (!alive || !m_pWidget)
            return;
        request.szText[sizeof request.szText - 1] = '\0';
        const bool own = request.lpszText && request.lpszText != LPSTR_TEXTCALLBACK && *request.lpszText;
        text = CString::FromAnsi(own ? request.lpszText : request.szText);
    } else if (info.lpszText) {
        text = CString::FromAnsi(info.lpszText);
    }
    const std::string utf8 = text.ToUtf8();
    m_pWidget->setToolTip(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    tip.shown = true;
    tip.hit = hit;
    tip.hwnd = info.hwnd;
    tip.id = info.uId;
    tip.round = g_tipRound;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    auto* widget = reinterpret_cast<QWidget*>(hWnd);
    if (!widget)
        return nullptr;
    const auto& windows = WindowsOfWidgets();
    const auto found = windows.find(widget);
    return found != windows.end() ? found->second : nullptr;
}

Qt::WindowFlags TopLevelWindowFlags(DWORD style, DWORD exStyle, Qt::WindowType kind)
{
    Qt::WindowFlags flags = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : kind;
    // The window manager's own choice of buttons is turned off: the style
    // says which the title bar has.
    flags |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) != WS_CAPTION) { // a border alone is no caption
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        // The buttons come with the system menu, as on Windows.
        if (style & WS_SYSMENU) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (style & WS_MINIMIZEBOX)
                flags |= Qt::WindowMinimizeButtonHint;
            if (style & WS_MAXIMIZEBOX)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void DecorateAsSystemDialog(QWidget* dialog)
{
    dialog->setWindowFlags(TopLevelWindowFlags(WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, Qt::Dialog));
}

QWidget* CWnd::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* widget = new PlainWidget(parent);
    if (!(cs.style & WS_CHILD))
        widget->setWindowFlags(TopLevelWindowFlags(cs.style, cs.dwExStyle, Qt::Window));
    widget->setMouseTracking(true);
    return widget;
}

void CWnd::Attach(QWidget* widget, const CREATESTRUCT& cs, CWnd* parent)
{
    m_pWidget = widget;
    m_impl->widget = widget;
    m_hWnd = reinterpret_cast<HWND>(widget);
    m_pParent = (cs.style & WS_CHILD) ? parent : nullptr;
    m_pOwner = (cs.style & WS_CHILD) ? nullptr : parent;
    m_nID = cs.id;
    m_dwStyle = cs.style;
    m_dwExStyle = cs.dwExStyle;
    m_impl->className = cs.lpszClass;
    WindowsOfWidgets()[widget] = this;
    if (!m_impl->bridge)
        m_impl->bridge = std::make_unique<CWndBridge>(this);
    widget->installEventFilter(m_impl->bridge.get());
    // A window hears every move of the mouse over it, button held or not.
    widget->setMouseTracking(true);
    QObject::connect(widget, &QObject::destroyed, m_impl->bridge.get(), [this, widget] {
        ForgetWindowOf(widget, this);
        m_pWidget = nullptr;
        m_hWnd = nullptr;
    });
}

QWidget* CWnd::Detach()
{
    QWidget* widget = m_pWidget;
    if (widget) {
        widget->removeEventFilter(m_impl->bridge.get());
        QObject::disconnect(widget, nullptr, m_impl->bridge.get(), nullptr);
        ForgetWindowOf(widget, this);
    }
    m_pWidget = nullptr;
    m_impl->widget = nullptr;
    m_hWnd = nullptr;
    DropWindowSurface(this);
    return widget;
}

namespace {
// The frame a sub-window draws round the document window in it. It comes
// from the sub-window itself: until it has shown, the window inside has not
// been laid out in it.
QMargins SubWindowMargins(const QWidget* sub)
{
    QMargins margins = sub->contentsMargins();
    if (const QLayout* layout = sub->layout())
        margins += layout->contentsMargins();
    return margins;
}

QRect SubWindowInside(const QWidget* sub) { return sub->rect().marginsRemoved(SubWindowMargins(sub)); }

} // namespace

void wndsupport::PlaceInSubWindow(QWidget* sub, QPoint at, QSize size, bool move, bool resize)
{
    const QMargins margins = SubWindowMargins(sub);
    QRect place = sub->geometry();
    if (move)
        place.moveTopLeft(at - QPoint(margins.left(), margins.top()));
    if (resize)
        place.setSize(size.grownBy(margins));
    sub->setGeometry(place);
    // A hidden sub-window lays its window out only once shown: the window
    // takes its new size now, as its owner reads it back at once.
    if (!sub->isVisible())
        if (auto* mdi = qobject_cast<QMdiSubWindow*>(sub); mdi && mdi->widget())
            mdi->widget()->setGeometry(SubWindowInside(sub));
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id)
{
    EnsureQtApplication();
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = CString(className);
    cs.lpszName = CString(windowName);
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.id = id;
    QWidget* parentWidget = parent ? parent->m_pWidget : nullptr;
    QWidget* widget = CreateWidget(cs, (style & WS_CHILD) ? parentWidget : nullptr);
    if (!widget)
        return FALSE;
    if (!(style & WS_CHILD) && parentWidget) {
        // An owned window stays above its owner, as Windows keeps it.
        const Qt::WindowFlags flags = widget->windowFlags();
        widget->setParent(parentWidget->window(), flags | Qt::Window);
    }
    Attach(widget, cs, parent);
    ConnectWidget();
    // As when a window is subclassed, the class sees its window before WM_CREATE.
    PreSubclassWindow();
    if (QWidget* sub = wndsupport::SizedWidget(widget); sub != widget) {
        // A document window fills its sub-window's inside, laid out or not yet.
        widget->setGeometry(SubWindowInside(sub));
    } else if (!(style & WS_CHILD) && cs.x == CW_USEDEFAULT) {
        // No place given: the window system places the window, frame and title on the screen.
        widget->resize(std::max(cs.cx, 0), std::max(cs.cy, 0));
    } else {
        const CPoint parentOrigin = (style & WS_CHILD) && parent ? parent->GetClientOrigin() : CPoint(0, 0);
        widget->setGeometry(cs.x + parentOrigin.x, cs.y + parentOrigin.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    }
    m_impl->ownsWidget = true;
    RecalcNonClient();
    ApplyText(cs.lpszName);
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == static_cast<LRESULT>(-1)) {
        DestroyWindow();
        return FALSE;
    }
    // A new window hears its first size and place before it shows, as its
    // class may lay itself out then (a frame sizes its views and bars).
    if (m_pWidget == widget)
        SendFirstPlacement();
    if (style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

namespace {
// The windows below `widget` end one by one, each with its own messages and
// its own windows below it; widgets no window speaks for are looked through.
void DestroyWindowsBelow(QWidget* widget)
{
    std::vector<QPointer<QWidget>> children;
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            children.emplace_back(childWidget);
    for (const QPointer<QWidget>& child : children) {
        if (!child)
            continue; // an earlier sibling's end took it along
        const auto handle = reinterpret_cast<HWND>(child.data());
        if (CWnd* wnd = CWnd::FromHandle(handle); wnd && wnd->GetSafeHwnd() == handle)
            wnd->DestroyWindow();
        else
            DestroyWindowsBelow(child);
    }
}
} // namespace

BOOL CWnd::DestroyWindow()
{
    if (!m_pWidget)
        return FALSE;
    SendMessage(WM_DESTROY);
    // As on Windows, the child and owned windows hear WM_DESTROY after their
    // parent and are gone before its WM_NCDESTROY.
    if (m_pWidget)
        DestroyWindowsBelow(m_pWidget);
    for (const auto& [id, qtId] : m_impl->timers)
        m_impl->bridge->killTimer(qtId);
    m_impl->timers.clear();
    // Some objects go with their widget (a tree's label editor): such an
    // object is not spoken to once the widget is deleted.
    const QPointer<QObject> alive(m_impl->bridge.get());
    QWidget* widget = Detach();
    if (m_impl->ownsWidget && widget) {
        if (widget->isWindow() || wndsupport::IsDelivering(widget)) {
            // A window often ends itself from one of its own events (a button
            // of it clicked, a pop-up closing on a click, an editor losing
            // the focus): Qt may still be delivering that event, so the
            // widgets go once it is done.
            widget->hide();
            widget->deleteLater();
        } else {
            delete widget;
        }
    }
    if (!alive)
        return TRUE;
    SendMessage(WM_NCDESTROY);
    PostNcDestroy();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* current = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return current ? SubclassWindow(current->m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    CWnd* previous = FromHandle(hWnd);
    auto* widget = reinterpret_cast<QWidget*>(hWnd);
    if (!widget || previous == this)
        return FALSE;
    CREATESTRUCT cs;
    CWnd* parent = nullptr;
    if (previous) {
        cs.style = previous->m_dwStyle;
        cs.dwExStyle = previous->m_dwExStyle;
        cs.id = previous->m_nID;
        cs.lpszClass = previous->m_impl->className;
        parent = previous->m_pParent ? previous->m_pParent : previous->m_pOwner;
        m_impl->text = previous->m_impl->text;
        m_pFont = previous->m_pFont;
        // The earlier object keeps existing but no longer speaks for the widget.
        previous->Detach();
    }
    m_impl->ownsWidget = false;
    Attach(widget, cs, parent);
    PreSubclassWindow();
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    Detach();
    return hWnd;
}
