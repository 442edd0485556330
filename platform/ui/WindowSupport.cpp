#include "platform/ui/WindowSupport.h"

#include "platform/core/Path.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WinApp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

struct HDROP__ {
    std::vector<CString> files;
};

namespace {

const char* const kDropFilterName = "vandrelDropFiles";
const char* const kEditReflectedProperty = "vandrelEditUpdateReflected";

HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

std::vector<CString> LocalFiles(const QMimeData* data)
{
    std::vector<CString> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.push_back(FromNativePath(url.toLocalFile().toStdString()));
    return files;
}

// Turns drops of files on a window and its inner widgets (the edit field of a
// combo box takes the drops) into WM_DROPFILES for the window's object.
class DropFilter : public QObject {
public:
    explicit DropFilter(QWidget* window) : QObject(window), m_window(window) { setObjectName(kDropFilterName); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (LocalFiles(e->mimeData()).empty())
                return false;
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            HDROP__ drop{LocalFiles(e->mimeData())};
            if (drop.files.empty())
                return false;
            e->acceptProposedAction();
            if (CWnd* wnd = m_window ? CWnd::FromHandle(HandleOf(m_window)) : nullptr)
                wnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
            return true;
        }
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_window;
};

QComboBox* ComboOf(const CComboBox* combo)
{
    return combo ? dynamic_cast<QComboBox*>(combo->GetWidget()) : nullptr;
}

} // namespace

void DragAcceptFiles(CWnd* wnd, BOOL accept)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return;
    auto* filter = widget->findChild<DropFilter*>(kDropFilterName, Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> targets{widget};
    for (QWidget* child : widget->findChildren<QWidget*>())
        targets.push_back(child);
    if (accept && !filter) {
        filter = new DropFilter(widget);
        for (QWidget* target : targets) {
            target->setAcceptDrops(true);
            target->installEventFilter(filter);
        }
    } else if (!accept && filter) {
        delete filter;
        widget->setAcceptDrops(false);
    }
}

UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size)
{
    if (!drop)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    const CString& file = drop->files[index];
    if (!buffer)
        return static_cast<UINT>(file.GetLength());
    if (size == 0)
        return 0;
    const UINT n = std::min(static_cast<UINT>(file.GetLength()), size - 1);
    std::memcpy(buffer, file.GetString(), n);
    buffer[n] = '\0';
    return n;
}

void DragFinish(HDROP drop)
{
    if (drop)
        drop->files.clear();
}

namespace ctlsupport {

void ReflectEditUpdate(CComboBox* combo)
{
    QComboBox* widget = ComboOf(combo);
    QLineEdit* edit = widget ? widget->lineEdit() : nullptr;
    if (!edit || widget->property(kEditReflectedProperty).toBool())
        return;
    widget->setProperty(kEditReflectedProperty, true);
    const HWND hWnd = HandleOf(widget);
    // Whichever object speaks for the combo now (it may be subclassed later).
    QObject::connect(edit, &QLineEdit::textEdited, widget, [hWnd] {
        if (CWnd* wnd = CWnd::FromHandle(hWnd))
            wnd->SendMessage(kReflectedCommand,
                             MAKEWPARAM(static_cast<WORD>(wnd->GetDlgCtrlID()), static_cast<WORD>(CBN_EDITUPDATE)),
                             reinterpret_cast<LPARAM>(hWnd));
    });
}

int ComboTextWidth(const CComboBox* combo, const CString& text)
{
    const QComboBox* widget = ComboOf(combo);
    return widget ? widget->fontMetrics().horizontalAdvance(QString::fromUtf8(text.ToUtf8())) : 0;
}

int VerticalScrollBarWidth(const CComboBox* combo)
{
    const QComboBox* widget = ComboOf(combo);
    return widget ? widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget) : 0;
}

void SetComboDroppedWidth(CComboBox* combo, int width)
{
    if (QComboBox* widget = ComboOf(combo))
        widget->view()->setMinimumWidth(std::max(width, 0));
}

int GetComboDroppedWidth(const CComboBox* combo)
{
    const QComboBox* widget = ComboOf(combo);
    return widget ? std::max(widget->width(), widget->view()->minimumWidth()) : 0;
}

} // namespace ctlsupport

// ---------------------------------------------------------------------------
// System metrics and parameters

namespace {
BOOL PrimaryScreenSize(int& width, int& height)
{
    EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return FALSE;
    width = screen->geometry().width();
    height = screen->geometry().height();
    return TRUE;
}

// The metrics know the real screen as soon as the window layer is loaded.
[[maybe_unused]] const bool g_installed = (SetScreenSizeHandler(&PrimaryScreenSize), true);
} // namespace

BOOL SystemParametersInfo(UINT action, UINT, void* data, UINT)
{
    if (action != SPI_GETNONCLIENTMETRICS || !data)
        return FALSE;
    auto* metrics = static_cast<NONCLIENTMETRICS*>(data);
    if (metrics->cbSize != sizeof(NONCLIENTMETRICS))
        return FALSE;
    LOGFONT font;
    font.lfHeight = -11; // 8 points at 96 DPI
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(font.lfFaceName, "MS Sans Serif", sizeof(font.lfFaceName) - 1);
    *metrics = NONCLIENTMETRICS{};
    metrics->iBorderWidth = 1;
    metrics->iScrollWidth = metrics->iScrollHeight = 16;
    metrics->iCaptionWidth = metrics->iCaptionHeight = 18;
    metrics->iSmCaptionWidth = metrics->iSmCaptionHeight = 12;
    metrics->iMenuWidth = metrics->iMenuHeight = 18;
    metrics->lfCaptionFont = metrics->lfSmCaptionFont = metrics->lfMenuFont = metrics->lfStatusFont =
        metrics->lfMessageFont = font;
    metrics->lfCaptionFont.lfWeight = FW_BOLD;
    return TRUE;
}

void SetWindowCursor(CWnd* wnd, int cursorId)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return;
    switch (cursorId) {
    case IDC_CROSS: widget->setCursor(Qt::CrossCursor); break;
    case IDC_WAIT: widget->setCursor(Qt::WaitCursor); break;
    case IDC_APPSTARTING: widget->setCursor(Qt::BusyCursor); break;
    case IDC_NO: widget->setCursor(Qt::ForbiddenCursor); break;
    case IDC_SIZEWE: widget->setCursor(Qt::SizeHorCursor); break;
    case IDC_SIZENS: widget->setCursor(Qt::SizeVerCursor); break;
    case IDC_SIZENWSE: widget->setCursor(Qt::SizeFDiagCursor); break;
    case IDC_SIZENESW: widget->setCursor(Qt::SizeBDiagCursor); break;
    case IDC_SIZEALL: widget->setCursor(Qt::SizeAllCursor); break;
    case IDC_UPARROW: widget->setCursor(Qt::UpArrowCursor); break;
    default: widget->unsetCursor(); break;
    }
}

int GetWindowCursor(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget || !widget->testAttribute(Qt::WA_SetCursor))
        return IDC_ARROW;
    switch (widget->cursor().shape()) {
    case Qt::CrossCursor: return IDC_CROSS;
    case Qt::WaitCursor: return IDC_WAIT;
    case Qt::BusyCursor: return IDC_APPSTARTING;
    case Qt::ForbiddenCursor: return IDC_NO;
    case Qt::SizeHorCursor: return IDC_SIZEWE;
    case Qt::SizeVerCursor: return IDC_SIZENS;
    case Qt::SizeFDiagCursor: return IDC_SIZENWSE;
    case Qt::SizeBDiagCursor: return IDC_SIZENESW;
    case Qt::SizeAllCursor: return IDC_SIZEALL;
    case Qt::UpArrowCursor: return IDC_UPARROW;
    default: return IDC_ARROW;
    }
}

void CenterOnScreen(CWnd* window)
{
    if (!window)
        return;
    RECT rect{};
    window->GetWindowRect(&rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int x = width > screenWidth ? 0 : (screenWidth - width) / 2;
    const int y = height > screenHeight ? 0 : (screenHeight - height) / 2;
    window->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
}

// ---------------------------------------------------------------------------
// Looking at waiting messages

namespace {

// Notes the typed characters and left-button releases the application
// delivers, once each: a key or mouse event that a widget ignores travels on
// to its parents, and the same event seen again on an ancestor of the widget
// that had it last is that same message.
class MessageWatcher : public QObject {
public:
    std::vector<MSG> seen;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress;
        const bool release = type == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (!key && !release)
            return false;
        if (event == m_last && m_lastWidget && widget != m_lastWidget && widget->isAncestorOf(m_lastWidget))
            return false;
        m_last = event;
        m_lastWidget = widget;
        MSG msg;
        msg.hwnd = HandleOf(widget);
        if (key) {
            const std::string ansi = Utf8ToAnsi(static_cast<QKeyEvent*>(event)->text().toUtf8().toStdString());
            const QPoint cursor = QCursor::pos();
            for (char c : ansi) {
                msg.message = WM_CHAR;
                msg.wParam = static_cast<BYTE>(c);
                msg.lParam = MAKELPARAM(1, 0);
                msg.pt = POINT{cursor.x(), cursor.y()};
                seen.push_back(msg);
            }
        } else {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint local = e->position().toPoint();
            const QPoint global = e->globalPosition().toPoint();
            msg.message = WM_LBUTTONUP;
            msg.wParam = CWndBridge::MouseFlags(e->buttons(), e->modifiers());
            msg.lParam = MAKELPARAM(static_cast<WORD>(local.x()), static_cast<WORD>(local.y()));
            msg.pt = POINT{global.x(), global.y()};
            seen.push_back(msg);
        }
        return false;
    }

private:
    const QEvent* m_last = nullptr;
    QPointer<QWidget> m_lastWidget;
};

} // namespace

BOOL PumpWaitingMessagesPeek(const std::function<void(const MSG&)>& peek)
{
    EnsureQtApplication();
    MessageWatcher watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
    const BOOL running = AfxPumpWaitingMessages();
    QCoreApplication::instance()->removeEventFilter(&watcher);
    if (peek)
        for (const MSG& msg : watcher.seen)
            peek(msg);
    return running;
}
