// Feeds arbitrary bytes to the reader of the stored queries' file
// (Requete.dat): its item records, groups and query definitions. Nothing may
// crash, hang, leak or allocate without bound.

#include "workspace/QueryDefinitions.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    CQueryFileItems items;
    try {
        ReadQueryFile(ar, items);
        // What was read writes again.
        CMemFile out;
        CArchive store(&out, CArchive::store);
        WriteQueryFile(store, items.items);
        store.Close();
    } catch (const CException&) {
        // Refusing a damaged file is the expected outcome.
    }
    return 0;
}
