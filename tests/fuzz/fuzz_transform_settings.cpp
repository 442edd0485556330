// Feeds arbitrary bytes to the reader of the generation options kept in a
// conceptual model file; the first byte chooses the model file version.

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "tests/fuzz/FuzzDocument.h"
#include "records/TransformationMCDMLD.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    CMessageDoc& doc = NewFuzzDocument();
    doc.SetFileVersion(static_cast<WORD>(100 + data[0] % 43));
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    CTransformationMCDMLD settings;
    try {
        settings.Serialize(ar);
    } catch (const CException&) {
        // Refusing corrupt options is the expected outcome.
    }
    return 0;
}
