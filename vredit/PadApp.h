#pragma once
// CPadApp: the text editor program. Start-up reads the settings, makes the
// main window where it was left, opens the file of the command line and
// listens for the files a second `vredit` hands over; the end writes the
// settings that changed.

#include "vredit/InstanceChannel.h"
#include "vredit/PadDialogs.h"
#include "vredit/PadSettings.h"

#include "platform/core/DocTemplate.h"
#include "platform/ui/WinApp.h"

#include <memory>
#include <vector>

class CMainFrame;

// What the command line asks for: a file to open (`vredit file`), or a file
// to print and end, on the default printer (`vredit /p file`) or on the named
// one (`vredit /pt file printer driver port`, the port being the output
// file). The switches are also taken with "-" and in any case.
struct PadCommandLine {
    enum Command { FileNew, FileOpen, FilePrint, FilePrintTo };
    Command command = FileNew;
    CString file; // absolute
    CString printer;
    CString driver;
    CString port;

    static PadCommandLine Parse(int argc, char** argv);
    BOOL IsPrint() const { return command == FilePrint || command == FilePrintTo; }
    // A print ends the program at once: no splash for it.
    BOOL ShowSplash() const { return !IsPrint(); }
};

class CPadApp : public CWinApp {
public:
    // Commands of the application (help is not delivered: its items stay greyed).
    enum : UINT { ID_PAGE_SETUP = 32769 };
    // The resources of the main frame and of the text documents.
    enum : UINT { kMainFrame = 1, kTextDocument = 2 };
    // The splash goes at idle time once it was shown this long.
    static constexpr UINT kSplashMilliseconds = 2500;

    CPadApp();
    ~CPadApp() override;

    void SetCommandLine(int argc, char** argv);
    const CString& GetCommandLineFile() const { return m_cmdInfo.file; }
    // The print job of the command line while its document prints, else null.
    const PadCommandLine* GetShellPrintJob() const { return m_pPrintJob; }

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    // Start, loop and end, as main() runs them.
    int RunProgram(int argc, char** argv);

    CMainFrame* GetMainFrame() const;
    CDocTemplate* GetTextTemplate() const { return m_pTemplate; }
    CInstanceServer& GetInstanceServer() { return m_server; }
    BOOL IsSplashShown() const { return m_pSplash != nullptr; }
    void DestroySplash();

    void OnAppAbout();
    void OnPageSetup();
    void OnFilePrintSetup();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    void ShowMainWindow();
    void ReadRecentFiles();
    void WriteRecentFiles();
    static void PollInstanceServer(UINT_PTR id);
    static void OpenHandedOverFiles(UINT_PTR id);

    // Opens the command line's file, and prints it when asked; FALSE ends the program.
    BOOL ProcessShellCommand();

    PadCommandLine m_cmdInfo;
    const PadCommandLine* m_pPrintJob = nullptr;
    // The command line's print ran (the program then ends without an error).
    BOOL m_bPrinted = FALSE;
    // The show command the program was started with.
    int m_nCmdShow = SW_SHOWNORMAL;
    CDocTemplate* m_pTemplate = nullptr;
    CPadSettings m_settingsRead;
    std::vector<CString> m_recentRead;
    std::unique_ptr<CSplashWnd> m_pSplash;
    std::uint64_t m_startTick = 0;
    CInstanceServer m_server;
    UINT_PTR m_serverTimer = 0;
    UINT_PTR m_openTimer = 0; // apart from the server's: an open may show a box, which Poll must outlive
};

// The application running now (null outside one).
CPadApp* GetPadApp();
