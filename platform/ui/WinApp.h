#pragma once
// The application object: the Qt application underneath, the message loop
// with idle processing, the pump that long operations call to let waiting
// messages through (platform/core/EventPump.h), the wait cursor and the profile.

#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/core/Module.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

// The help commands of WinHelp.
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_FINDER = 0x000B;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    // A module's application object (platform/core/Module.h): AfxGetApp
    // answers it while the module is current; it never replaces the program's.
    CWinApp(LPCTSTR appName, ModuleId module);
    ~CWinApp() override;

    // Start-up and shutdown, as the program's application object overrides them.
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // The message loop: runs until the main window closes or PostQuitMessage.
    virtual int Run();
    // Called when no message waits; return TRUE to be called again (count + 1)
    // before the loop sleeps.
    virtual BOOL OnIdle(LONG count);

    // Handles the messages that are waiting, without sleeping. FALSE once the
    // application is ending.
    BOOL PumpMessage();
    // TRUE once PostQuitMessage was called.
    BOOL IsQuitting() const;

    void BeginWaitCursor();
    void EndWaitCursor();

    // Profile values under the registry root of the application.
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    // --- Documents (DocTemplate.cpp) -------------------------------------
    // The application owns its templates (its document manager, AfxGetDocManager).
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Opens the file through the template that suits it best; an open document
    // is activated instead. Null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR path);
    // ID_FILE_NEW and ID_FILE_OPEN, for the application's message map.
    void OnFileNew();
    void OnFileOpen();
    // Asks to save each modified document; FALSE once one is cancelled.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);

    // Puts the path at the head of the documents' recent-file list, when there is one.
    virtual void AddToRecentFileList(LPCTSTR path);
    // ID_APP_EXIT: closes the main window as its close box does (its questions first).
    void OnAppExit();

    // Help: the program ships no help content, so a request is recorded and
    // nothing is shown; tests read what was asked.
    struct HelpRequest {
        DWORD data = 0;
        UINT command = 0;
    };
    virtual void WinHelp(DWORD data, UINT command = HELP_CONTEXT);
    const std::vector<HelpRequest>& GetHelpRequests() const { return m_helpRequests; }
    void ClearHelpRequests() { m_helpRequests.clear(); }

    CString m_pszAppName;
    CWnd* m_pMainWnd = nullptr;
    // The documents' recent-file list; the application makes it at start-up.
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    // Pages shown side by side by the print preview (0: one); the preview keeps the user's last choice here.
    UINT m_nNumPreviewPages = 0;

    DECLARE_MESSAGE_MAP()

private:
    int m_waitCursorCount = 0;
    std::vector<HelpRequest> m_helpRequests;
    ModuleId m_module = kProgramModule;
    CDocManager m_docManager; // installed while the application lives
};

CWinApp* AfxGetApp();

CWnd* AfxGetMainWnd();

// An ended top-level window waits for the event loop to be deleted (it may
// have ended from one of its own events). Outside any event this deletes the
// waiting ones now, so that a run without a loop keeps none of the windows it
// opened; within an event it does nothing.
void AfxDeleteEndedWindows();

// Called before each keyboard message is delivered (empty: none).
void AfxSetKeyboardMessageHook(std::function<void()> hook);
// Called before each mouse button press is delivered, on a window's client
// or non-client area (empty: none).
void AfxSetMouseMessageHook(std::function<void()> hook);

// A timer without a window: the message loop calls `callback` with the
// timer's id every `elapse` milliseconds until it is killed. Returns the
// timer's id, never 0.
using AFX_TIMER_CALLBACK = void (*)(UINT_PTR id);
UINT_PTR AfxSetThreadTimer(UINT elapse, AFX_TIMER_CALLBACK callback);
// FALSE for an id that is not running.
BOOL AfxKillThreadTimer(UINT_PTR id);
void AfxPostQuitMessage(int exitCode);
// Qt's own windows (the labels and buttons of the file dialogs) speak the
// program's language: 0 French, from the system's Qt translations; 1 the
// English variant, Qt's own texts. The application's default locale follows,
// so that Qt's dates and numbers read in that language whatever the system's.
// Each call replaces the previous choice. FALSE when the translation is
// missing (Qt's English texts then stay).
BOOL AfxLoadFrameworkTranslations(int language);
// The program's icon (icon `iconId` of the resources), which every window
// without an icon of its own shows; FALSE when the resources have none.
BOOL AfxSetProgramIcon(UINT iconId);
