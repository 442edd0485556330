#pragma once
// What each 4GL generator plug-in module shares: its identity, its
// application object, and the guard every export runs in. The framework is
// compiled into each module, so each has these statics of its own.
//
// A module defines, once, in its exports' file:
//     const L4GPluginInfo g_l4gPlugin = {"VRMAGIC7", "Interface Magic v7", 27148};
// and each export as
//     VR_L4G_EXPORT int VRL4GDisplayDialogTable(void* parent, int table)
//     {
//         return L4GRunExport(parent, 2, [&] { return CTableDlg(table).DoModal() == IDOK ? 1 : 2; });
//     }

#include "platform/core/MessageBox.h"
#include "platform/core/Module.h"
#include "platform/core/String.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/ui/WinApp.h"

#include <exception>
#include <functional>

// A module's identity, defined by the module.
struct L4GPluginInfo {
    const char* libraryName;     // "VRMAGIC7": its profile is "<libraryName>.INI"
    const char* applicationName; // the caption of every message box of the module
    UINT notAvailableTextId;     // the module's "Cette fonction n'est pas disponible ..." text
};
extern const L4GPluginInfo g_l4gPlugin;

// The module's application object, one per module; it never replaces the
// program's (AfxGetApp answers it while the module is current).
class CL4GPluginApp : public CWinApp {
public:
    CL4GPluginApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_unused; // kept as the original had it; nothing reads it
};

// The module's number (its resources are registered under it).
ModuleId L4GModule();
// The path of the module's own profile: "<libraryName>.INI" in the user's
// configuration folder.
CString L4GProfilePath();

// One export's call: the module current (resources, application object,
// profile), the parent as the application's main window, both restored on
// every way out.
class CL4GExportScope {
public:
    explicit CL4GExportScope(void* parentWindow);
    ~CL4GExportScope();
    CL4GExportScope(const CL4GExportScope&) = delete;
    CL4GExportScope& operator=(const CL4GExportScope&) = delete;

    // The caller's window, as the module's dialogs take it as parent (may be null).
    CWnd* Parent() const { return m_parent; }

private:
    CModuleScope m_module;
    CWnd* m_parent;
    CWnd* m_previousMainWnd;
};

// Shows what an exception that reached an export said, with the module's
// caption (a CUserException silently: its user knows).
void L4GReportException(const std::exception* e);

// Runs `work` inside a CL4GExportScope; any exception is caught, shown with
// the module's caption, and the export answers `failureResult`.
template <class Work>
int L4GRunExport(void* parentWindow, int failureResult, Work&& work)
{
    try {
        CL4GExportScope scope(parentWindow);
        try {
            return work();
        } catch (const std::exception& e) {
            L4GReportException(&e);
        } catch (...) {
            L4GReportException(nullptr);
        }
    } catch (...) {
    }
    return failureResult;
}

// A message box with the library's application name as caption.
int L4GMessageBox(const CString& text, UINT type = MB_OK);

// The module's not-available text in a message box with an OK button; answers 2.
int L4GNotAvailable();
// `text` in an information box with an OK button; answers `result`.
int L4GInformation(const CString& text, int result = 2);

// Copies `path` into the caller's 260-byte result buffer, terminated. FALSE,
// with a message, and the buffer untouched, when the path does not fit.
BOOL L4GCopyResultPath(char* resultPath, const CString& path);

// Keeps `code` as the library's answer of VRL4GValidateCode (valid until the
// next call) and returns it.
const char* L4GReturnCode(const CString& code);
