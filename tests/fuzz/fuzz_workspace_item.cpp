// Feeds arbitrary bytes to the reader of a dragged workspace item (the item,
// its shared data and whatever object the data carries). Nothing may crash,
// hang, leak or allocate without bound.

#include "workspace/VrItem.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        CVrItem* item = ar.ReadObjectOf<CVrItem>();
        delete item;
    } catch (const CException&) {
        // Refusing a corrupt item is the expected outcome.
    }
    return 0;
}
