// Feeds arbitrary bytes to the Magic v7 module's reader of a Magic export file, as VRL4GReverse reads
// it into KX (tests/fuzz/PluginReaderFuzz.h).

#include "plugins/magic/MagicReverse.h"
#include "tests/fuzz/PluginReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunPluginReader<magic::CMagicReverseReader>(data, size, "export.txt");
}
