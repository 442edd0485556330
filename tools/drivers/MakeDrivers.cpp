// Makes the shipped ".VRD" driver files from their text form, at build time:
//   vandrel_make_drivers <settings folder> <output folder> <text file>...
// Each text's driver is saved by the driver class itself, into the output
// folder under the file name the text gives, with the text's times, so that
// the same texts always give the same bytes. The settings folder keeps the
// run's own settings away from the user's.

#include "document/DriverSGBD.h"
#include "document/DriverText.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <settings folder> <output folder> <driver text>...\n", argv[0]);
        return 2;
    }
    ::setenv("VANDREL_CONFIG_DIR", argv[1], 1);
    OverrideProgramDataDirectory(CString::FromUtf8(argv[1]));
    SetMessageBoxHandler([](const MessageBoxRequest& request) -> int {
        std::fprintf(stderr, "%s\n", request.text.ToUtf8().c_str());
        return IDOK;
    });
    std::string output = argv[2];
    if (output.empty() || output.back() != '/')
        output += '/';
    const CString section = CString::FromAnsi(GetDLLString(30, 1));
    WriteRegString(section, CString::FromAnsi(GetDLLString(31 + kDirDrivers, 1)), CString::FromUtf8(output));
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto driver = ReadDriverText(text.str(), &error);
        if (driver == nullptr) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 1;
        }
        if (driver->GetFileName().IsEmpty() || driver->Save(FALSE) != 1) {
            std::fprintf(stderr, "%s: the driver file could not be written\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
