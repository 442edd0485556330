// The workbench program. The application shell is not built yet: the program
// starts its user interface, checks its command line and exits.

#include "controls/DialogAstuceDuJour.h"
#include "controls/VRMDIChildWnd.h"
#include "dialogs/WindowDialogHost.h"
#include "document/ModelTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/MessageBoxUI.h"
#include "platform/ui/WinApp.h"

#include <cstdio>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    CWinApp app("Vandrel");
    InstallScreenMessageBoxes();
    CDialogAstuceDuJour::Install();
    // What the model asks in the program's own dialogs, and its windows' frame.
    CWindowDialogHost dialogs;
    SetModelDialogHost(&dialogs);
    CModeleType::SetFrameClass(RUNTIME_CLASS(CVRMDIChildWnd));
    if (argc > 1) {
        struct stat st {};
        if (stat(argv[1], &st) != 0) {
            CString text;
            text.Format("Le fichier spécifié est introuvable !\n\"%s\"",
                        static_cast<LPCTSTR>(FromNativePath(argv[1])));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
    }
    AfxPumpWaitingMessages();
    std::printf("Vandrel 4.2 (data: %s)\n", GetProgramDataDirectory().ToUtf8().c_str());
    return app.ExitInstance();
}
