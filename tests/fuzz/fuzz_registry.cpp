// Feeds arbitrary bytes to the settings file reader: the bytes become the
// user's settings file, which is loaded and walked through the registry calls.

#include "FuzzSettings.h"
#include "platform/core/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Keys visited in one run; a walk must stay linear in the size of the file.
int g_budget = 0;

void Walk(HKEY key, int depth)
{
    if (++g_budget > 100000)
        std::abort();
    char name[256];
    BYTE data[2048];
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name;
        DWORD dataLength = sizeof data;
        DWORD type = 0;
        const LONG r = RegEnumValue(key, i, name, &nameLength, nullptr, &type, data, &dataLength);
        if (r == ERROR_NO_MORE_ITEMS || i > 4096)
            break;
    }
    if (depth > 64)
        return;
    for (DWORD i = 0; i < 4096; ++i) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyEx(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY sub = nullptr;
        if (RegOpenKeyEx(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            Walk(sub, depth + 1);
            RegCloseKey(sub);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzSettingsFile();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    RegistryReloadForTests();
    g_budget = 0;
    Walk(HKEY_CURRENT_USER, 0);
    return 0;
}
