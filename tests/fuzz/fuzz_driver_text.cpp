// Feeds arbitrary bytes to the reader of the drivers' text form. Nothing may
// crash or hang; a text it accepts, written again, must read back to the
// same text (the writer's output is what the reader gives back).

#include "document/DriverSGBD.h"
#include "document/DriverText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto driver = ReadDriverText(text);
    if (driver == nullptr)
        return 0;
    const std::string written = WriteDriverText(*driver);
    const auto again = ReadDriverText(written);
    if (again == nullptr || WriteDriverText(*again) != written)
        std::abort();
    return 0;
}
