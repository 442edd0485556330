// Feeds arbitrary bytes to the reader of the RTF style registries that the
// documentation templates share ("FONTS.LST" in the templates' directory,
// read at start-up as "COLORS.LST" is). Nothing may crash, hang or allocate
// without bound; a registry read serves its tables, takes new descriptions,
// and writes and reads back the same.

#include "FuzzSettings.h"
#include "docgen/ListeStyleRTF.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The registry's file in the templates' directory of the run, which the
// profile names; what the reader reports is answered unseen.
std::string RegistryFile()
{
    static const std::string file = [] {
        const std::string settings = FuzzSettingsFile();
        SetRegistryVersion("4.2");
        const std::string templates = std::filesystem::path(settings).parent_path() / "templates";
        std::filesystem::create_directories(templates);
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), templates.c_str());
        SetMessageBoxHandler([](const MessageBoxRequest&) { return static_cast<int>(IDOK); });
        return templates + "/FONTS.LST";
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = RegistryFile();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CListeStyleRTF registry;
    if (!registry.Load("FONTS.LST"))
        return 0;
    CMemFile tables;
    registry.WriteFontTable(tables);
    registry.WriteColorTable(tables);
    int oldNumber = 0;
    int newNumber = 0;
    registry.MapFont("\\f2\\fswiss Arial", oldNumber, newNumber);
    registry.MapColor("\\red0\\green0\\blue255", 1, newNumber);
    if (!registry.Save("FONTS.LST"))
        std::abort();
    CListeStyleRTF again;
    if (!again.Load("FONTS.LST") || again.GetSize() != registry.GetSize())
        std::abort();
    for (int i = 0; i < registry.GetSize(); ++i)
        if (again.GetAt(i) != registry.GetAt(i))
            std::abort();
    return 0;
}
