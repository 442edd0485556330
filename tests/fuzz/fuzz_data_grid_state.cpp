// Feeds arbitrary bytes to the mock-up's data grid control as its saved
// block (see FuzzControlState.h), its columns drawn; nor may it allocate
// without bound.

#include "mockup/controls/WrapDataGrid.h"
#include "tests/fuzz/FuzzControlState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzControlState<CWrapDataGrid>(data, size, 160, 60);
}
