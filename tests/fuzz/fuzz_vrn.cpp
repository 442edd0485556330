// Feeds arbitrary bytes to the reader of naming-norm files (".VRN"). Nothing
// may crash, hang or allocate without bound; a norm that was read forms a
// name and is written back.

#include "objects/mockup/NormeMaq.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CNormeMaq norm;
    try {
        norm.ReadFrom(file);
        (void)norm.FormName(CNormeMaq::kKindEdit, 365, "T", "C", "L");
        (void)norm.GetControlPrefix(CNormeMaq::kKindEdit);
        (void)norm.NextSuffix(norm.NextSuffix(""));
        CMemFile out;
        norm.WriteTo(out);
    } catch (const CException&) {
        // Refusing a damaged norm is the expected outcome.
    }
    return 0;
}
