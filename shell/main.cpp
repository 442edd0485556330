// The workbench program. The application shell is not built yet: the program
// checks its command line and exits.

#include "platform/core/Path.h"

#include <cstdio>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc > 1) {
        struct stat st {};
        if (stat(argv[1], &st) != 0) {
            std::fprintf(stderr, "vandrel: %s: no such file\n", argv[1]);
            return 1;
        }
    }
    std::printf("Vandrel 4.2 (data: %s)\n", GetProgramDataDirectory().ToUtf8().c_str());
    return 0;
}
