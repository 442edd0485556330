// Feeds arbitrary bytes to the compiler of documentation templates, as the
// RTF file of a template: reading, line breaks, font and colour tables,
// keywords and placeholders. Nothing may crash, hang or allocate without
// bound; a template that compiles saves, reads back and writes its blocks.

#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "platform/core/File.h"
#include "tests/fuzz/FuzzTemplates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& directory = FuzzTemplatesDirectory();
    WriteFuzzFile(directory + "/fuzz.rtf", data, size);
    CDossier* dossier = nullptr;
    CMaquetteDocument doc("fuzz.rtf", &dossier);
    if (!doc.Compile())
        return 0;
    if (!doc.SaveCompiled())
        std::abort();
    CMaquetteDocument read("fuzz.rtf", &dossier);
    if (!read.LoadCompiled())
        std::abort();
    CMemFile output;
    CEdition edition;
    edition.SetOutputFile(&output);
    read.WriteHeaderBlock(&edition);
    read.WriteBodyBlock(&edition, nullptr, nullptr, -1);
    read.WriteFooterBlock(&edition);
    return 0;
}
