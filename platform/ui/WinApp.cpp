#include "platform/ui/WinApp.h"

#include "platform/ui/ControlBars.h"

#include "platform/core/Profile.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GuiApplication.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/QtBridge.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {
CWinApp* g_app = nullptr;
bool g_quitting = false;
bool g_running = false; // the message loop of Run is running
int g_exitCode = 0;

int g_argc = 1;
char g_arg0[] = "vandrel";
char* g_argv[] = {g_arg0, nullptr};

// Every event the loop delivers, and every slot a signal runs while it is
// handled (a dialog's Escape, an item view's selection, a sub-window's
// activation), ends here: an exception that escapes our own window code is
// reported and the loop goes on instead of ending the program.
std::function<void()> g_keyboardHook;
std::function<void()> g_mouseHook;

bool IsMousePress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::NonClientAreaMouseButtonPress || type == QEvent::NonClientAreaMouseButtonDblClick;
}

// Events being delivered now, one inside the other.
int g_eventsDelivering = 0;

class CLoopApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        struct Delivering {
            Delivering() { ++g_eventsDelivering; }
            ~Delivering() { --g_eventsDelivering; }
        } delivering;
        if (g_keyboardHook && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            receiver->isWidgetType())
            g_keyboardHook();
        if (g_mouseHook && IsMousePress(event->type()) && receiver->isWidgetType())
            g_mouseHook();
        bool result = false;
        AfxCallFromEventLoop([&] { result = QApplication::notify(receiver, event); });
        return result;
    }
};
} // namespace

void AfxDeleteEndedWindows()
{
    // Within an event the window it is for may be among them: they wait for the loop.
    if (g_eventsDelivering == 0 && QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AfxSetKeyboardMessageHook(std::function<void()> hook) { g_keyboardHook = std::move(hook); }

void AfxSetMouseMessageHook(std::function<void()> hook) { g_mouseHook = std::move(hook); }

namespace {
// A disabled caption is drawn in the system's grey text: the style's own
// disabled grey is nearly the button face that dialogs paint under it. The
// grey goes into the palette the application starts from, not into an
// application palette set over it: Qt gives every widget a palette of its
// own when one is set, and the style's pixmap cache fills with copies drawn
// for each of them.
class CSystemStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    void polish(QPalette& palette) override
    {
        QProxyStyle::polish(palette);
        const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
        const QColor ink(GetRValue(grey), GetGValue(grey), GetBValue(grey));
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, ink);
        // Nothing marked as set: a widget would otherwise clear the marks
        // on a copy of its own.
        palette.setResolveMask(0);
    }
};
} // namespace

void EnsureQtApplication()
{
    if (QCoreApplication::instance())
        return;
    new CLoopApplication(g_argc, g_argv); // lives for the whole run
    QApplication::setStyle(new CSystemStyle); // the application owns it
}

namespace {
// Where the drawing layer needs an application first, it makes this one.
[[maybe_unused]] const bool g_drawingMakesThisApplication = (SetGuiApplicationMaker(&EnsureQtApplication), true);
} // namespace

namespace {

// The application objects of the modules that have one (platform/core/Module.h).
std::map<ModuleId, CWinApp*>& ModuleApps()
{
    static std::map<ModuleId, CWinApp*> apps;
    return apps;
}

void ForgetAppOf(ModuleId module) { ModuleApps().erase(module); }

} // namespace

CWinApp::CWinApp(LPCTSTR appName, ModuleId module) : m_pszAppName(appName ? appName : ""), m_module(module)
{
    // A module's application answers AfxGetApp while the module runs; the
    // program's stays the program's.
    AfxAddModuleUnloadHook(&ForgetAppOf);
    ModuleApps()[module] = this;
}

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName ? appName : "")
{
    g_app = this;
    SetDocManager(&m_docManager);
    // A new application object starts a new run (tests start several in turn).
    g_quitting = false;
    g_exitCode = 0;
    // A document opened or saved under a path heads the recent-file list.
    SetDocumentPathHook([](const CString& path) {
        if (g_app)
            g_app->AddToRecentFileList(path);
    });
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::AddToRecentFileList(LPCTSTR path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

CWinApp::~CWinApp()
{
    if (m_module != kProgramModule) {
        const auto it = ModuleApps().find(m_module);
        if (it != ModuleApps().end() && it->second == this)
            ModuleApps().erase(it);
        return;
    }
    if (AfxGetDocManager() == &m_docManager)
        SetDocManager(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* AfxGetApp()
{
    const ModuleId module = AfxGetCurrentModule();
    if (module != kProgramModule) {
        const auto it = ModuleApps().find(module);
        if (it != ModuleApps().end())
            return it->second;
    }
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

void AfxPostQuitMessage(int exitCode)
{
    g_quitting = true;
    g_exitCode = exitCode;
    // Only the running loop is told: Qt's exit outside its loop would end at
    // once every modal loop of the process from then on, those of a later run
    // too; a loop not yet started sees the quit when it starts.
    if (g_running && QCoreApplication::instance())
        QCoreApplication::exit(exitCode);
}

BOOL AfxLoadFrameworkTranslations(int language)
{
    EnsureQtApplication();
    static QTranslator* installed = nullptr; // lives for the whole run
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    QLocale::setDefault(language == 1 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                      : QLocale(QLocale::French, QLocale::France));
    if (language == 1)
        return TRUE;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return FALSE;
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return TRUE;
}

BOOL AfxSetProgramIcon(UINT iconId)
{
    EnsureQtApplication();
    HICON icon = LoadIcon(nullptr, iconId);
    const QImage* image = IconImage(icon);
    if (image)
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(*image)));
    DestroyIcon(icon);
    return image != nullptr;
}

namespace {
BOOL PumpQtEvents()
{
    EnsureQtApplication();
    QEventLoop loop;
    for (int i = 0; i < 1000 && loop.processEvents(QEventLoop::AllEvents); ++i) {
    }
    return !g_quitting;
}

BOOL AppWaitCursor(BOOL begin)
{
    if (!g_app)
        return FALSE;
    if (begin)
        g_app->BeginWaitCursor();
    else
        g_app->EndWaitCursor();
    return TRUE;
}

// Code without windows lets events through and shows the wait cursor through
// these as soon as the window layer is loaded.
[[maybe_unused]] const bool g_installed = (SetMessagePumpHandler(&PumpQtEvents), SetWaitCursorHandler(&AppWaitCursor), true);
} // namespace

BOOL CWinApp::PumpMessage() { return AfxPumpWaitingMessages(); }

BOOL CWinApp::IsQuitting() const { return g_quitting; }

BOOL CWinApp::OnIdle(LONG count)
{
    // The first idle pass lays out the frames whose bars were shown or hidden
    // with a delay, then brings the bars' buttons and panes up to date.
    if (count == 0)
        AfxIdleRecalcLayouts();
    if (count == 0 && m_pMainWnd)
        AfxIdleUpdateControlBars(m_pMainWnd);
    return FALSE;
}

namespace {

int g_terminateRequests = -1; // the write end of the running loop's pipe

void OnTerminateSignal(int)
{
    const int saved = errno;
    const char request = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_terminateRequests, &request, 1);
    errno = saved;
}

// While the loop runs, SIGTERM (the end of the desktop session, `kill`)
// closes the main window as its close box does, asking to save what
// changed; while a question is on screen it is left to the user. The
// handler only writes to a pipe that the loop watches.
class CCloseOnTerminate {
public:
    explicit CCloseOnTerminate(CWinApp* app)
    {
        if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            m_pipe[0] = m_pipe[1] = -1;
            return;
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, app] {
            char requests[16];
            while (::read(m_pipe[0], requests, sizeof requests) > 0) {
            }
            if (QApplication::activeModalWidget())
                return;
            if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
                app->m_pMainWnd->PostMessage(WM_CLOSE);
            else
                AfxPostQuitMessage(0);
        });
        g_terminateRequests = m_pipe[1];
        struct sigaction action {};
        action.sa_handler = &OnTerminateSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &m_previous);
    }
    ~CCloseOnTerminate()
    {
        if (m_pipe[0] < 0)
            return;
        ::sigaction(SIGTERM, &m_previous, nullptr);
        g_terminateRequests = -1;
        m_notifier.reset();
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
    CCloseOnTerminate(const CCloseOnTerminate&) = delete;
    CCloseOnTerminate& operator=(const CCloseOnTerminate&) = delete;

private:
    int m_pipe[2];
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous {};
};

} // namespace

int CWinApp::Run()
{
    EnsureQtApplication();
    const CCloseOnTerminate terminate(this);
    LONG idleCount = 0;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Before the loop sleeps, idle processing runs until it asks for no more.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, &idleCount] {
        while (!g_quitting && OnIdle(idleCount++)) {
        }
    });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&idleCount] { idleCount = 0; });
    g_running = !g_quitting;
    const int code = g_quitting ? g_exitCode : QApplication::exec();
    g_running = false;
    QObject::disconnect(dispatcher, nullptr, nullptr, nullptr);
    const int exitResult = ExitInstance();
    return exitResult ? exitResult : code;
}

void CWinApp::BeginWaitCursor()
{
    EnsureQtApplication();
    if (m_waitCursorCount++ == 0)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CWinApp::EndWaitCursor()
{
    if (m_waitCursorCount > 0 && --m_waitCursorCount == 0)
        QGuiApplication::restoreOverrideCursor();
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    return CProfile::GetProfileString(section, entry, defaultValue ? defaultValue : "");
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    return CProfile::WriteProfileString(section, entry, value);
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    return CProfile::GetProfileInt(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    return CProfile::WriteProfileInt(section, entry, value);
}

namespace {
std::map<UINT_PTR, QTimer*>& ThreadTimers()
{
    static std::map<UINT_PTR, QTimer*> timers;
    return timers;
}
UINT_PTR g_nextThreadTimer = 1;
} // namespace

UINT_PTR AfxSetThreadTimer(UINT elapse, AFX_TIMER_CALLBACK callback)
{
    EnsureQtApplication();
    const UINT_PTR id = g_nextThreadTimer++;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [callback, id] {
        if (callback)
            callback(id);
    });
    timer->start(static_cast<int>(std::max<UINT>(elapse, 1)));
    ThreadTimers()[id] = timer;
    return id;
}

BOOL AfxKillThreadTimer(UINT_PTR id)
{
    const auto found = ThreadTimers().find(id);
    if (found == ThreadTimers().end())
        return FALSE;
    found->second->stop();
    found->second->deleteLater();
    ThreadTimers().erase(found);
    return TRUE;
}

void CWinApp::WinHelp(DWORD data, UINT command)
{
    m_helpRequests.push_back(HelpRequest{data, command});
}
