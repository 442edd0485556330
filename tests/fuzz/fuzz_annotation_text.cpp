// Feeds arbitrary bytes as a text file to the free text editor's loader:
// a file up to the size limit gives its text up to the first zero byte, a
// larger one is refused. Nothing may crash.

#include "dialogs/DialogAnnotation.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CString text = "before";
    try {
        const auto result = CDialogAnnotation::ReadTextFile(file, text);
        if (result == CDialogAnnotation::LoadResult::kLoaded &&
            (size > CDialogAnnotation::kLargestFile || static_cast<std::size_t>(text.GetLength()) > size))
            std::abort();
        if (result == CDialogAnnotation::LoadResult::kTooLarge && text != "before")
            std::abort();
    } catch (const CException&) {
    }
    return 0;
}
