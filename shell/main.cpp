// The workbench program: the application object starts the main window
// (opening the file named on the command line), runs until the window
// closes and keeps what the profile holds between runs.

#include "platform/ui/MessageBoxUI.h"
#include "shell/WorkbenchApp.h"

int main(int argc, char** argv)
{
    CWorkbenchApp app;
    InstallScreenMessageBoxes();
    app.SetCommandLine(argc, argv);
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    return app.Run();
}
