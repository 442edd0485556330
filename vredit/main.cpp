// The text editor program: a second `vredit file` hands the file to the
// editor this user runs already and ends; otherwise the editor starts. A
// print of the command line always runs in a program of its own.

#include "vredit/InstanceChannel.h"
#include "vredit/PadApp.h"

#include "platform/ui/MessageBoxUI.h"

#include <clocale>

int main(int argc, char** argv)
{
    // Dates print in the user's own way.
    std::setlocale(LC_ALL, "");
    const PadCommandLine line = PadCommandLine::Parse(argc, argv);
    if (line.command == PadCommandLine::FileOpen && HandToRunningEditor(line.file))
        return 0;
    CPadApp app;
    InstallScreenMessageBoxes();
    return app.RunProgram(argc, argv);
}
