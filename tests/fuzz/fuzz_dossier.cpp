// Feeds arbitrary bytes to the reader of documentation dossier files (every
// layout version, with the upgrade of older ones). Nothing may crash, hang or
// allocate without bound.

#include "docgen/Dossier.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    CDossier dossier;
    try {
        dossier.Serialize(ar);
        // What was read must also write.
        CMemFile out;
        CArchive store(&out, CArchive::store);
        dossier.Serialize(store);
        store.Close();
    } catch (const CException&) {
        // Refusing a corrupt dossier is the expected outcome.
    }
    return 0;
}
