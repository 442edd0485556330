#pragma once
// What the fuzz targets of the plug-ins' readers share: each writes the
// input as the file the user would choose and runs its module's reader on
// it, as VRL4GReverse does, into an empty KX. Nothing may crash or hang, and
// what the reader leaves in KX must read back whole. The module is compiled
// into the target (one module a target: the statics are its own).

#include "plugins/framework/PluginApp.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Module.h"
#include "platform/kx/KX.h"
#include "tests/support/kx/KxDump.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vfuzz {

// A private folder for the file and the module's settings; windows on no
// display; every message box answered with its default button.
inline std::string PluginFolder()
{
    static const std::string folder = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "vandrel-fuzz-XXXXXX").string();
        if (!mkdtemp(dir.data()))
            std::abort();
        setenv("VANDREL_CONFIG_DIR", dir.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        return dir;
    }();
    return folder;
}

// The input as the file `name`, read by a reader of class `Reader` made on its path.
template <class Reader>
int RunPluginReader(const std::uint8_t* data, std::size_t size, const char* name)
{
    const std::string path = PluginFolder() + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CModuleScope module(L4GModule());
    VRKXDeleteAll();
    Reader(CString::FromAnsi(path)).Run();
    const std::string dump = vtest::KxDump();
    (void)dump;
    VRKXDeleteAll();
    return 0;
}

} // namespace vfuzz
