// Feeds arbitrary bytes to the reader of the administrator settings
// ("VANDREL.ADM"). Nothing may crash or hang; what is accepted writes back
// to a text that reads the same.

#include "document/AdminSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CAdminSettings settings;
    if (!settings.Parse(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    CAdminSettings again;
    if (!again.Parse(settings.Format()) || again.GetPasswordHash() != settings.GetPasswordHash())
        std::abort();
    return 0;
}
