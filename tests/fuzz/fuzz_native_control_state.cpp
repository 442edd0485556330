// Feeds arbitrary bytes to the test native control as its saved block (see
// FuzzControlState.h).

#include "tests/fuzz/FuzzControlState.h"
#include "tests/support/formmodel/TestNativeControl.h"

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
    return FuzzControlState<vtest::CTestNativeControl>(data, size, 80, 40);
}
