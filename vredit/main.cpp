// The text editor program: a second `vredit file` hands the file to the
// editor this user runs already and ends; otherwise the editor starts.

#include "vredit/InstanceChannel.h"
#include "vredit/PadApp.h"

#include "platform/ui/MessageBoxUI.h"

#include <clocale>
#include <filesystem>

int main(int argc, char** argv)
{
    // Dates print in the user's own way.
    std::setlocale(LC_ALL, "");
    if (argc > 1 && argv[1] && argv[1][0]) {
        std::error_code error;
        const std::filesystem::path named = std::filesystem::absolute(argv[1], error).lexically_normal();
        if (!error && HandToRunningEditor(CString::FromAnsi(named.string())))
            return 0;
    }
    CPadApp app;
    InstallScreenMessageBoxes();
    return app.RunProgram(argc, argv);
}
