// Feeds arbitrary bytes to the NatStar module's reader of a file of classes, as VRL4GReverse reads
// it into KX (tests/fuzz/PluginReaderFuzz.h).

#include "plugins/natstar/Readers.h"
#include "tests/fuzz/PluginReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunPluginReader<natstar::CNatstarClassesReader>(data, size, "script.exp");
}
