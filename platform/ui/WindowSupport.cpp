/*
 * Answers Win32-style window calls with Qt: file drops, combo box helpers, system metrics,
 * cursors, centring, and looking at input as it is delivered. The parts share little beyond the
 * handle, which is the widget's own address, so Qt events are turned into messages for whichever
 * window object the handle finds. Drops and watched input come in through event filters. A modal
 * mouse loop keeps a stack of running loops: RunCaptureLoop pushes one and processes events, while
 * OfferToCaptureLoop hands messages to the innermost one, whose callback decides when it ends.
 */
#include "platform/ui/WindowSupport.h"

#include "platform/core/Path.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/RectTracker.h"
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
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

// What an HDROP points to. DropFilter builds it on the stack for one WM_DROPFILES, so the handle
// is good only until that message has been handled.
struct HDROP__ {
    std::vector<CString> files;
};

namespace {

// DropFilter has no Q_OBJECT macro, so findChild cannot tell its type from a plain QObject; this
// name is what identifies the filter among the widget's children.
const char* const kDropFilterName = "vandrelDropFiles";
const char* const kEditReflectedProperty = "vandrelEditUpdateReflected";

HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

// Keeps only the URLs that name local files, in their order: a web link dropped together with one
// file gives a list of one. An empty list makes the filter leave the event to the widget.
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

    // Returning true ends the event here, before the widget's own drop handling sees it; false
    // lets that handling go on, as for dragged text. Enter and move are both answered, since Qt
    // asks again while the drag moves.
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
            // The object is looked up at the time of the drop, and m_window turns null if the
            // widget goes first. SendMessage returns before `drop` leaves scope, which keeps the
            // handle valid for the handler.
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

// The filter's presence is the record of whether drops are on, so repeating a call with the same
// value changes nothing. The inner widgets are gathered at the time of the call, so a control must
// have them before drops are turned on.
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
        // Qt takes a destroyed filter off every object it was installed on, so the targets need no
        // removeEventFilter.
        delete filter;
        widget->setAcceptDrops(false);
    }
}

// The index 0xFFFFFFFF asks for the number of files, and a null buffer for a path's length without
// its terminator. Otherwise the path is copied, cut to fit: with a size of 5, a path of 10
// characters gives 4 characters and the terminator, and returns 4.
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
    // Without this test `size - 1` would wrap around to the largest UINT and the copy would have
    // no limit.
    if (size == 0)
        return 0;
    const UINT n = std::min(static_cast<UINT>(file.GetLength()), size - 1);
    std::memcpy(buffer, file.GetString(), n);
    buffer[n] = '\0';
    return n;
}

// Empties the list and does not delete the handle, which DropFilter holds on its stack. Queries
// made afterwards find 0 files.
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
    // Marks the combo so that a second call does not connect again, which would send each
    // CBN_EDITUPDATE twice. textEdited reports the user's typing and not text set by the program.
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

// In pixels, in the widget's current font; 0 when the combo has no widget yet.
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

// The list is at least as wide as the combo itself: with a combo of 120 pixels, a set width of 80
// reads back as 120 and one of 200 as 200.
int GetComboDroppedWidth(const CComboBox* combo)
{
    const QComboBox* widget = ComboOf(combo);
    return widget ? std::max(widget->width(), widget->view()->minimumWidth()) : 0;
}

} // namespace ctlsupport

// ---------------------------------------------------------------------------
// System metrics and parameters

namespace {
// On FALSE both arguments keep the values they had.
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

// Answers SPI_GETNONCLIENTMETRICS alone. The caller must fill in cbSize first; another size
// returns FALSE and leaves the structure untouched.
BOOL SystemParametersInfo(UINT action, UINT, void* data, UINT)
{
    if (action != SPI_GETNONCLIENTMETRICS || !data)
        return FALSE;
    auto* metrics = static_cast<NONCLIENTMETRICS*>(data);
    if (metrics->cbSize != sizeof(NONCLIENTMETRICS))
        return FALSE;
    LOGFONT font;
    // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign asks for the height of the characters,
    // not of the whole cell.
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
    // Set after the shared copy, so only the caption font is bold and the small caption, menu,
    // status and message fonts stay normal.
    metrics->lfCaptionFont.lfWeight = FW_BOLD;
    return TRUE;
}

namespace {
// The text cursor (IDC_IBEAM), and the form kit's own cursors, shown as the
// system's nearest shapes: over a hot spot, over a handle and elsewhere over
// an object in the designer's free-rotate mode.
constexpr int kTextCursor = 32513;
constexpr int kHotSpotCursor = 27913;
constexpr int kRotateHandleCursor = 27956;
constexpr int kRotateCursor = 27957;
// The point-editing cursors and the free end of a connector: pictures of the
// set (icons by number), their hot spots at the arrow's tip or the cross.
constexpr int kDeletePointCursor = 27964;
constexpr int kInsertPointCursor = 27967;
constexpr int kMovePointCursor = 27968;
constexpr int kFreeEndCursor = 30982;
// The widget property that keeps which picture cursor a widget shows.
constexpr const char* kPictureCursorProperty = "vandrelPictureCursor";

// On FALSE the widget's cursor is unchanged and the caller chooses what to show. The number is
// kept as a property because Qt reports every picture cursor as the same BitmapCursor shape, from
// which GetWindowCursor could not tell them apart.
BOOL SetPictureCursor(QWidget* widget, int cursorId)
{
    HICON icon = LoadIcon(nullptr, static_cast<UINT>(cursorId));
    const QImage* image = icon ? IconImage(icon) : nullptr;
    if (!image || image->isNull()) {
        if (icon)
            DestroyIcon(icon);
        return FALSE;
    }
    // The free-end cursor points with its centre: a picture 32 pixels wide gives 32 / 2 - 1 = 15
    // for both x and y. The others point with their top-left corner.
    const int hot = cursorId == kFreeEndCursor ? image->width() / 2 - 1 : 0;
    widget->setCursor(QCursor(QPixmap::fromImage(*image), hot, hot));
    widget->setProperty(kPictureCursorProperty, cursorId);
    // Released only now, as the picture was read through the icon up to the making of the pixmap.
    DestroyIcon(icon);
    return TRUE;
}
} // namespace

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
    // The rectangle tracker's own cursors (RectTracker.h) are the system's
    // of the same directions.
    case AFX_IDC_TRACKNWSE: widget->setCursor(Qt::SizeFDiagCursor); break;
    case AFX_IDC_TRACKNESW: widget->setCursor(Qt::SizeBDiagCursor); break;
    case AFX_IDC_TRACKNS: widget->setCursor(Qt::SizeVerCursor); break;
    case AFX_IDC_TRACKWE: widget->setCursor(Qt::SizeHorCursor); break;
    case AFX_IDC_TRACK4WAY:
    case AFX_IDC_MOVE4WAY: widget->setCursor(Qt::SizeAllCursor); break;
    case kTextCursor: widget->setCursor(Qt::IBeamCursor); break;
    case kHotSpotCursor: widget->setCursor(Qt::PointingHandCursor); break;
    case kRotateHandleCursor: widget->setCursor(Qt::ClosedHandCursor); break;
    case kRotateCursor: widget->setCursor(Qt::OpenHandCursor); break;
    case kDeletePointCursor:
    case kInsertPointCursor:
    case kMovePointCursor:
    case kFreeEndCursor:
        if (!SetPictureCursor(widget, cursorId))
            widget->unsetCursor();
        break;
    // IDC_ARROW comes here too, like any unknown number: the widget gives up its own cursor and
    // shows its parent's, and GetWindowCursor then answers IDC_ARROW.
    default: widget->unsetCursor(); break;
    }
}

// Reads the number back from the Qt shape, so numbers that share a shape come back as the
// system's: after AFX_IDC_TRACKNS it returns IDC_SIZENS.
int GetWindowCursor(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    // Without a cursor of its own a widget reports the one it inherits, which was not set for this
    // window.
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
    case Qt::IBeamCursor: return kTextCursor;
    case Qt::PointingHandCursor: return kHotSpotCursor;
    case Qt::ClosedHandCursor: return kRotateHandleCursor;
    case Qt::OpenHandCursor: return kRotateCursor;
    case Qt::BitmapCursor: {
        const QVariant picture = widget->property(kPictureCursorProperty);
        return picture.isValid() ? picture.toInt() : IDC_ARROW;
    }
    default: return IDC_ARROW;
    }
}

// A 400 by 300 window on a 1920 by 1080 screen goes to 760, 390. In a direction where the window
// is larger than the screen it starts at 0, so its top-left corner stays in view.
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

    // Only watches: each path returns false, so the widgets receive their input as usual.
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
        // The address alone does not prove a repeat, since a later event may be built at the same
        // place. It counts as one only on an ancestor of the last widget; the same address on the
        // same widget is a new message.
        if (event == m_last && m_lastWidget && widget != m_lastWidget && widget->isAncestorOf(m_lastWidget))
            return false;
        m_last = event;
        m_lastWidget = widget;
        MSG msg;
        msg.hwnd = HandleOf(widget);
        if (key) {
            // One WM_CHAR for each byte of the ANSI text, so a key without text, such as an arrow
            // key, notes nothing.
            const std::string ansi = Utf8ToAnsi(static_cast<QKeyEvent*>(event)->text().toUtf8().toStdString());
            const QPoint cursor = QCursor::pos();
            for (char c : ansi) {
                msg.message = WM_CHAR;
                // Through BYTE, so that a character above 127 stays positive: 0xE9 gives 233 even
                // where char is signed.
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
            // Each coordinate keeps its low 16 bits, so a release outside the widget survives: -5
            // is stored as 65531 and GET_X_LPARAM reads it as -5 again.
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

// The messages are shown to `peek` after they have been delivered, so it can neither stop nor
// change them, and a window named in one may be gone by then. The filter is off by that time, so
// events that `peek` itself sets off do not grow the list being walked.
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

// Only painting is dispatched: a range that includes WM_PAINT delivers the posted update requests
// of all widgets, and any other range does nothing.
void DispatchWaitingMessages(UINT first, UINT last)
{
    EnsureQtApplication();
    if (first <= WM_PAINT && WM_PAINT <= last)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// --- A modal loop while a window holds the mouse ------------------------------------

namespace {
// Lives on the stack of RunCaptureLoop, and `take` points to that caller's function, so neither
// may be used once the loop has returned.
struct CaptureLoop {
    CWnd* wnd;
    const std::function<BOOL(const MSG&, BOOL&)>* take;
    BOOL done = FALSE;
};
// The loops running, innermost last.
std::vector<CaptureLoop*>& CaptureLoops()
{
    static std::vector<CaptureLoop*> loops;
    return loops;
}
} // namespace

// True means the loop took the message and the window should not handle it. Messages of other
// windows are offered as well as those of the window holding the mouse; the callback can tell them
// apart by msg.hwnd. It ends the loop by setting `done`, which it gets by reference.
bool OfferToCaptureLoop(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CaptureLoops().empty() || !wnd)
        return false;
    CaptureLoop* loop = CaptureLoops().back();
    // Input after the loop's end goes on as usual, as after GetMessage's last.
    if (loop->done)
        return false;
    MSG msg;
    msg.hwnd = wnd->GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    const QPoint screen = QCursor::pos();
    msg.pt = POINT{screen.x(), screen.y()};
    // Mouse messages carry client coordinates, while msg.pt is in screen coordinates. Other
    // messages keep the cursor position read above.
    if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) {
        // The point the message carries is where the mouse is for the loop.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        wnd->ClientToScreen(&at);
        msg.pt = at;
    }
    return (*loop->take)(msg, loop->done) != FALSE;
}

// `wnd` must hold the mouse capture before the call, or the loop ends without processing an event.
// It returns when the callback sets `done`, the capture is lost, or the program is quitting.
void RunCaptureLoop(CWnd* wnd, const std::function<BOOL(const MSG& msg, BOOL& done)>& take)
{
    EnsureQtApplication();
    if (!wnd || !take)
        return;
    CaptureLoop loop{wnd, &take};
    CaptureLoops().push_back(&loop);
    // Takes the loop off the stack however the function is left, an exception included, so the
    // stack never keeps a pointer to a loop that is gone.
    struct Pop {
        ~Pop() { CaptureLoops().pop_back(); }
    } pop;
    CWinApp* app = AfxGetApp();
    // Waiting for events avoids a busy loop, and it means the conditions are tested again only
    // after some event has been processed.
    while (!loop.done && CWnd::GetCapture() == wnd && !(app && app->IsQuitting()) &&
           !QCoreApplication::closingDown())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
