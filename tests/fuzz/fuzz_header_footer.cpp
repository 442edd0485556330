// Feeds arbitrary bytes to the reader of compiled page header and footer
// files (the ".BIN" beside a dossier's header/footer RTF file). Nothing may
// crash, hang or allocate without bound; what was read writes its blocks and
// stores again.

#include "docgen/Edition.h"
#include "docgen/EntetePiedDocument.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    CDossier* dossier = nullptr;
    CEntetePiedDocument document("ep.rtf", &dossier);
    try {
        document.Serialize(ar);
        CMemFile output;
        CEdition edition;
        edition.SetOutputFile(&output);
        document.WriteHeader(&edition);
        document.WriteFooter(&edition);
        CMemFile stored;
        CArchive store(&stored, CArchive::store);
        document.Serialize(store);
        store.Close();
    } catch (const CException&) {
        // Refusing a corrupt compiled file is the expected outcome.
    }
    return 0;
}
