// Feeds arbitrary bytes as "RegKey.ini" beside the program's data, the file
// that names the registry version every setting of the run lives under.
// Nothing may crash or hang; the version keeps its bound, and a setting
// written under it reads back.

#include "FuzzSettings.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string settings = FuzzSettingsFile();
    static const std::string ini = (std::filesystem::path(settings).parent_path() / "RegKey.ini").string();
    // Each input starts from an empty profile.
    RegistryReloadForTests();
    std::remove(settings.c_str());
    if (FILE* f = std::fopen(ini.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ReadRegistryVersion();
    if (GetRegistryVersion().GetLength() > 24)
        std::abort();
    if (WriteRegString("Options", "Essai", "valeur") && GetRegString("Options", "Essai", "") != "valeur")
        std::abort();
    if (WriteRegInt("Options", "Nombre", 42) && GetRegInt("Options", "Nombre", 0) != 42)
        std::abort();
    return 0;
}
