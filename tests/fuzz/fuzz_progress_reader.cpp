// Feeds arbitrary bytes to the Progress module's reader of a data definition (.df), as VRL4GReverse reads
// it into KX (tests/fuzz/PluginReaderFuzz.h).

#include "plugins/progress/ProgressReverse.h"
#include "tests/fuzz/PluginReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vfuzz::RunPluginReader<progress::CProgressReverseReader>(data, size, "base.df");
}
