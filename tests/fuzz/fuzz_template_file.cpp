// Feeds arbitrary bytes to the reader of compiled documentation templates
// (the ".BIN" beside each template). Nothing may crash, hang or allocate
// without bound; a file read writes its blocks, saves and reads back the same.

#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "platform/core/File.h"
#include "tests/fuzz/FuzzTemplates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<BYTE> Written(const CMaquetteDocument& doc)
{
    CMemFile output;
    CEdition edition;
    edition.SetOutputFile(&output);
    doc.WriteHeaderBlock(&edition);
    doc.WriteBodyBlock(&edition, nullptr, nullptr, -1);
    doc.WriteFooterBlock(&edition);
    return output.Detach();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& directory = FuzzTemplatesDirectory();
    WriteFuzzFile(directory + "/fuzz.BIN", data, size);
    CDossier* dossier = nullptr;
    CMaquetteDocument doc("fuzz.rtf", &dossier);
    if (!doc.LoadCompiled())
        return 0;
    const std::vector<BYTE> written = Written(doc);
    if (!doc.SaveCompiled())
        std::abort();
    CMaquetteDocument read("fuzz.rtf", &dossier);
    if (!read.LoadCompiled() || Written(read) != written)
        std::abort();
    return 0;
}
