// The workbench program: the application object starts the main window
// (opening the file named on the command line), runs until the window
// closes and keeps what the profile holds between runs; what goes wrong on
// the way is shown in a message box before the program ends.

#include "platform/ui/MessageBoxUI.h"
#include "shell/WorkbenchApp.h"

int main(int argc, char** argv)
{
    CWorkbenchApp app;
    InstallScreenMessageBoxes();
    return app.RunProgram(argc, argv);
}
