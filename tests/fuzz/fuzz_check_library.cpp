// Feeds arbitrary bytes to the reader of the check-profile library
// "VANDREL.CTL" (profiles of every version, upgraded as they are read).
// Nothing may crash, hang or allocate without bound.

#include "document/ListControles.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    CListControles list;
    try {
        list.Serialize(ar);
        // What was read must also write.
        CMemFile out;
        CArchive store(&out, CArchive::store);
        list.Serialize(store);
        store.Close();
    } catch (const CException&) {
        // Refusing a corrupt library is the expected outcome.
    }
    return 0;
}
