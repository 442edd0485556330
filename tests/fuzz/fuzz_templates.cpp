// Feeds arbitrary bytes to the reader of the processing-model template
// library, as a library file and as the part of a model file (the first
// byte chooses the model file version). Nothing may crash, hang or allocate
// without bound.

#include "document/ProcessingTemplates.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    CMessageDoc& doc = NewFuzzDocument();
    doc.SetFileVersion(data[0] < 0x80 ? 100 : 142);
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    CArchive ar(&file, CArchive::load);
    if (data[0] & 1)
        doc.AttachArchive(ar);
    CListModelesTraitement list;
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
