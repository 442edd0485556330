#pragma once
// The user's settings file of a fuzzing process: a private folder, made once,
// that the settings registry reads its user and machine roots from.

#include "foundation/RegistryKey.h"
#include "platform/core/Path.h"
#include "platform/core/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string FuzzSettingsFile()
{
    static const std::string file = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "vandrel-fuzz-XXXXXX").string();
        if (!mkdtemp(dir.data()))
            std::abort();
        setenv("VANDREL_CONFIG_DIR", dir.c_str(), 1);
        OverrideProgramDataDirectory(CString(dir.c_str()));
        return dir + "/registry.reg";
    }();
    return file;
}

// For a target that drives real windows: they show on no display, and read
// and write the settings of the folder above. Call before the first window.
inline void UseOffscreenWindows()
{
    static const bool ready = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        FuzzSettingsFile();
        return true;
    }();
    (void)ready;
}

// The input becomes the user's settings file, under the program's settings
// version, read afresh at the next use of the settings: what the previous
// input wrote goes to the file before the input replaces it.
inline void UseAsSettingsFile(const std::uint8_t* data, std::size_t size)
{
    static const std::string file = [] {
        const std::string made = FuzzSettingsFile();
        SetRegistryVersion("4.2");
        return made;
    }();
    RegistryReloadForTests();
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
