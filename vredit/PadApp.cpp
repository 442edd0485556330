/*
 * Takes the editor from its command line to its exit. InitInstance reads the settings, then makes
 * the frame, the recent files and the socket server, and last runs what the command line asked
 * for; a finished print also leaves through its FALSE return, told from a failure by m_bPrinted.
 * While the program runs, one timer answers other editors and a second opens the paths they handed
 * over. ExitInstance stops these and stores settings and recent files, using the copies read at
 * start as the state to compare with.
 */
#include "vredit/PadApp.h"

#include "vredit/PadFrames.h"
#include "vredit/PadView.h"
#include "vredit/VREditResources.h"

#include "platform/core/CommandIds.h"
#include "platform/core/Path.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Time.h"
#include "platform/ui/Printing.h"

#include <filesystem>
#include <strings.h>
#include <vector>

BEGIN_MESSAGE_MAP(CPadApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(CPadApp::ID_PAGE_SETUP, OnPageSetup)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 3, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

constexpr char kRecentSection[] = "Recent File List";
// The message map's command range ends at ID_FILE_MRU_FILE1 + 3, which is these four entries; the
// two must change together.
constexpr int kRecentFiles = 4;
// How often the hand-over socket is looked at.
constexpr UINT kPollMilliseconds = 200;

} // namespace

// Null also when the running application is of another class, so callers test the result.
CPadApp* GetPadApp() { return dynamic_cast<CPadApp*>(AfxGetApp()); }

CPadApp::CPadApp() : CWinApp("VRedit") {}

CPadApp::~CPadApp()
{
    // After ExitInstance both ids are 0 and nothing happens here; this serves an application
    // destroyed without it, whose timers would otherwise go on firing.
    for (const UINT_PTR timer : {m_serverTimer, m_openTimer})
        if (timer)
            AfxKillThreadTimer(timer);
}

CMainFrame* CPadApp::GetMainFrame() const { return dynamic_cast<CMainFrame*>(m_pMainWnd); }

namespace {

// "/name" or "-name", in any case.
bool IsSwitch(const char* argument, const char* name)
{
    // The whole rest of the argument must match, so "/home/a.txt" stays a parameter although it
    // begins with a slash, and "/pt" is not taken for "/p".
    return (argument[0] == '/' || argument[0] == '-') && ::strcasecmp(argument + 1, name) == 0;
}

} // namespace

PadCommandLine PadCommandLine::Parse(int argc, char** argv)
{
    PadCommandLine line;
    std::vector<const char*> parameters;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!argument || !*argument)
            continue;
        if (IsSwitch(argument, "pt"))
            line.command = FilePrintTo;
        else if (IsSwitch(argument, "p"))
            line.command = FilePrint;
        else
            parameters.push_back(argument);
    }
    // The first parameter is the file; a print on a named printer takes the printer, its driver and its port next.
    if (!parameters.empty()) {
        // Made absolute here, while the current folder is still the one the user typed the name
        // in.
        line.file = AbsoluteArgumentPath(parameters[0]);
        // Only the default command changes, so the switch may stand before or after the file: "/p
        // a.txt" and "a.txt /p" both give FilePrint.
        if (line.command == FileNew)
            line.command = FileOpen;
    }
    if (line.command == FilePrintTo) {
        // Parameters left out come back empty: "/pt a.txt laser" gives the printer "laser" and an
        // empty driver and port.
        const auto parameter = [&](size_t i) {
            return i < parameters.size() ? CString::FromAnsi(parameters[i]) : CString();
        };
        line.printer = parameter(1);
        line.driver = parameter(2);
        line.port = parameter(3);
        // The port is the file the pages go to; "FILE:" asks for it, as an empty one does.
        if (line.port.CompareNoCase("FILE:") == 0)
            line.port.Empty();
        else if (!line.port.IsEmpty())
            line.port = AbsoluteArgumentPath(parameters[3]);
    }
    return line;
}

void CPadApp::SetCommandLine(int argc, char** argv) { m_cmdInfo = PadCommandLine::Parse(argc, argv); }

BOOL CPadApp::InitInstance()
{
    // The program's resources number apart from the platform's.
    AfxSetDefaultModule(VREditModule());
    const CPrivateProfile profile(CPadSettings::ProfilePath());
    m_settingsRead = CPadSettings::Load(profile);
    // Two copies from here on: the dialogs change this one, while m_settingsRead stays as read
    // until ExitInstance saves.
    PadSettingsNow() = m_settingsRead;

    m_pTemplate = new CMultiDocTemplate(kTextDocument, RUNTIME_CLASS(CPadDoc), RUNTIME_CLASS(CPadFrame),
                                        RUNTIME_CLASS(CPadView));
    AddDocTemplate(m_pTemplate);

    auto* frame = new CMainFrame;
    // Turns false if the frame is destroyed inside LoadFrame. The pointer then dangles, so the
    // failure path below touches the frame only while this is true.
    bool alive = true;
    frame->m_pbAlive = &alive;
    const BOOL created = frame->LoadFrame(kMainFrame);
    // The frame outlives this local flag, so its pointer to it is taken away before the method
    // returns.
    if (alive)
        frame->m_pbAlive = nullptr;
    if (!created) {
        // A frame whose window failed went with it; one that never got a window goes now.
        if (alive) {
            if (frame->GetSafeHwnd())
                frame->DestroyWindow();
            else
                delete frame;
        }
        return FALSE;
    }
    // Set before ShowMainWindow, which works on m_pMainWnd.
    m_pMainWnd = frame;
    // The windows show the program's icon, not the toolkit's.
    AfxSetProgramIcon(kMainFrame);
    ShowMainWindow();
    // A print shows no splash, nor does a window that starts as an icon.
    if (!frame->IsIconic() && m_cmdInfo.ShowSplash()) {
        auto splash = std::make_unique<CSplashWnd>();
        if (splash->Create(frame)) {
            m_pSplash = std::move(splash);
            // A key or a mouse button pressed ends it at once (the hooks stay, harmless, until the end).
            const auto endSplash = [] {
                if (CPadApp* app = GetPadApp())
                    app->DestroySplash();
            };
            AfxSetKeyboardMessageHook(endSplash);
            AfxSetMouseMessageHook(endSplash);
        }
    }
    // OnIdle measures the splash's time from here.
    m_startTick = GetTickCount64();

    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, kRecentSection, "File%d", kRecentFiles, 40);
    ReadRecentFiles();

    // Files a second editor of this user hands over open here; not to one
    // that only prints and ends.
    const BOOL listening = !m_cmdInfo.IsPrint() && m_server.Listen([this](const CString& path) {
        // The window comes to the front only when the file did open.
        if (OpenDocumentFile(path) && m_pMainWnd)
            m_pMainWnd->SetForegroundWindow();
    });
    if (listening) {
        // Both timers exist only while the server listens; otherwise their ids stay 0 and the
        // clean-up passes over them.
        m_serverTimer = AfxSetThreadTimer(kPollMilliseconds, &CPadApp::PollInstanceServer);
        m_openTimer = AfxSetThreadTimer(kPollMilliseconds, &CPadApp::OpenHandedOverFiles);
    }

    // Comes last, as it needs the template, the main window and the recent files in place. FALSE
    // sends RunProgram to ExitInstance without entering the message loop.
    if (!ProcessShellCommand())
        return FALSE;
    frame->UpdateWindow();
    return TRUE;
}

BOOL CPadApp::ProcessShellCommand()
{
    switch (m_cmdInfo.command) {
    case PadCommandLine::FileNew:
        OnFileNew();
        return TRUE;
    case PadCommandLine::FileOpen:
        // A file that cannot be opened ends the program, with exit code 1.
        return OpenDocumentFile(m_cmdInfo.file) != nullptr;
    case PadCommandLine::FilePrint:
    case PadCommandLine::FilePrintTo: {
        auto* doc = m_cmdInfo.file.IsEmpty() ? nullptr : dynamic_cast<CPadDoc*>(OpenDocumentFile(m_cmdInfo.file));
        CPadView* view = doc ? doc->GetView() : nullptr;
        if (!view)
            return FALSE;
        // Printed without a question, on the printer the command line names; then the program ends.
        m_pPrintJob = &m_cmdInfo;
        // SendMessage returns only after the command was handled, so m_pPrintJob is set during the
        // handler and can be cleared right after; a posted message would find it null.
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        m_pPrintJob = nullptr;
        // Tells RunProgram that the FALSE below is no failure: the exit code becomes 0.
        m_bPrinted = TRUE;
        return FALSE;
    }
    }
    return FALSE;
}

void CPadApp::ShowMainWindow()
{
    CWnd* frame = m_pMainWnd;
    const CPrivateProfile profile(CPadSettings::ProfilePath());
    PadPlacement placement;
    // Without a readable kept place the window is just shown with the start's show command.
    if (!PadPlacement::Parse(profile.GetString(kSettingsSection, kWindowPosKey), placement)) {
        frame->ShowWindow(m_nCmdShow);
        return;
    }
    // A show command asked for at start wins over the one kept.
    if (m_nCmdShow != SW_SHOWNORMAL)
        placement.showCmd = static_cast<UINT>(m_nCmdShow);
    // An empty or inverted rectangle is passed over, and the window keeps the place it was created
    // with. Edges 100 and 900 give a width of 800.
    if (placement.right > placement.left && placement.bottom > placement.top)
        frame->MoveWindow(placement.left, placement.top, placement.right - placement.left,
                          placement.bottom - placement.top);
    frame->ShowWindow(static_cast<int>(placement.showCmd));
}

void CPadApp::PollInstanceServer(UINT_PTR)
{
    if (CPadApp* app = GetPadApp())
        app->m_server.Poll();
}

void CPadApp::OpenHandedOverFiles(UINT_PTR)
{
    if (CPadApp* app = GetPadApp())
        app->m_server.OpenPending();
}

int CPadApp::ExitInstance()
{
    // RunProgram also calls this method after a failed InitInstance, so each step must bear what
    // was never made: no splash, timer ids of 0, a closed server, no recent files list.
    DestroySplash();
    AfxSetKeyboardMessageHook(nullptr);
    AfxSetMouseMessageHook(nullptr);
    for (UINT_PTR* timer : {&m_serverTimer, &m_openTimer})
        if (*timer) {
            AfxKillThreadTimer(*timer);
            *timer = 0;
        }
    m_server.Close();
    CPrivateProfile profile = CPadSettings::ProfileToWrite();
    PadSettingsNow().Save(profile, m_settingsRead);
    // The saved state becomes the new base, so a further save would compare with what was just
    // written.
    m_settingsRead = PadSettingsNow();
    WriteRecentFiles();
    return CWinApp::ExitInstance();
}

int CPadApp::RunProgram(int argc, char** argv)
{
    int code = 1;
    AfxCallFromEventLoop([&] {
        // Must precede InitInstance, which consults the command line for the splash, the server
        // and the first document.
        SetCommandLine(argc, argv);
        if (!InitInstance()) {
            ExitInstance();
            // A print of the command line ends the program once it is done.
            code = m_bPrinted ? 0 : 1;
            return;
        }
        code = Run(); // ends with ExitInstance
    });
    return code;
}

// Splash time is checked only here. With a start at tick 10000 it still shows at 12500 and goes at
// the first idle call after that.
BOOL CPadApp::OnIdle(LONG count)
{
    // The splash's timer wakes the loop, so that idle time comes back while it shows.
    if (m_pSplash && GetTickCount64() - m_startTick > kSplashMilliseconds)
        DestroySplash();
    return CWinApp::OnIdle(count);
}

void CPadApp::DestroySplash()
{
    if (!m_pSplash)
        return;
    m_pSplash->DestroyWindow();
    m_pSplash.reset();
    // Repaints at once the part of the main window the splash had covered.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->UpdateWindow();
}

void CPadApp::ReadRecentFiles()
{
    const CPrivateProfile profile(CPadSettings::ProfilePath());
    // Kept index for index beside the list, so that WriteRecentFiles can tell which entries
    // changed.
    m_recentRead.clear();
    for (int i = 0; i < kRecentFiles; ++i) {
        const CString path = profile.GetString(kRecentSection, m_pRecentFileList->GetEntryName(i));
        m_pRecentFileList->SetEntry(i, path);
        m_recentRead.push_back(path);
    }
}

void CPadApp::WriteRecentFiles()
{
    // The list is missing when InitInstance failed before making it; there is then nothing to
    // write.
    if (!m_pRecentFileList)
        return;
    CPrivateProfile profile = CPadSettings::ProfileToWrite();
    for (int i = 0; i < m_pRecentFileList->GetSize() && i < static_cast<int>(m_recentRead.size()); ++i) {
        const CString& path = (*m_pRecentFileList)[i];
        // Unchanged entries are not written. If the list was A, B at the start and is now C, A,
        // both places differ and both are stored; had only the first changed, the second would be
        // skipped.
        if (path == m_recentRead[static_cast<size_t>(i)])
            continue;
        const CString entry = m_pRecentFileList->GetEntryName(i);
        if (path.IsEmpty())
            profile.RemoveKey(kRecentSection, entry);
        else
            profile.WriteString(kRecentSection, entry, path);
        m_recentRead[static_cast<size_t>(i)] = path;
    }
}

void CPadApp::OnOpenRecentFile(UINT id)
{
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    // The id counts from the first entry, so ID_FILE_MRU_FILE1 + 2 means index 2, the third file.
    // An empty entry has nothing to open.
    if (!m_pRecentFileList || index < 0 || index >= m_pRecentFileList->GetSize() ||
        (*m_pRecentFileList)[index].IsEmpty())
        return;
    // A file that does not open leaves the list, and ExitInstance stores the change.
    if (!OpenDocumentFile((*m_pRecentFileList)[index]))
        m_pRecentFileList->Remove(index);
}

void CPadApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(cmdUI);
}

void CPadApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

void CPadApp::OnPageSetup()
{
    // A reference to the live settings: the dialog edits its own copies, which are taken over only
    // after OK and reach the profile in ExitInstance.
    CPadSettings& settings = PadSettingsNow();
    CPageSetupDlg dialog(m_pMainWnd);
    dialog.m_strHeader = settings.header;
    dialog.m_strFooter = settings.footer;
    dialog.m_nHeaderTime = settings.headerTime;
    dialog.m_nFooterTime = settings.footerTime;
    if (dialog.DoModal() != IDOK)
        return;
    settings.header = dialog.m_strHeader;
    settings.footer = dialog.m_strFooter;
    settings.headerTime = dialog.m_nHeaderTime;
    settings.footerTime = dialog.m_nFooterTime;
}

void CPadApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    dialog.DoModal();
}
