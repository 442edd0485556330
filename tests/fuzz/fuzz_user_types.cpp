// Feeds arbitrary bytes to the reader of user types, as the installation's
// file and as the part of a model file (the first byte chooses the model
// file version, which decides the record version written back). Nothing
// may crash, hang or allocate without bound.

#include "document/UserTypes.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The merge asks about every name it meets again: keep the first of each.
    static const bool quiet = (SetMessageBoxHandler([](const MessageBoxRequest&) { return static_cast<int>(IDNO); }), true);
    (void)quiet;
    if (size < 1)
        return 0;
    CMessageDoc& doc = NewFuzzDocument();
    doc.SetFileVersion(data[0] < 0x80 ? 131 : 142);
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    CArchive ar(&file, CArchive::load);
    if (data[0] & 1)
        doc.AttachArchive(ar);
    CUserTypesMap map;
    try {
        map.Serialize(ar);
        // The lookups and a copy walk every type read.
        (void)map.FindByName("X");
        CUserTypesMap copy;
        map.CopyTo(copy);
        copy.MergeFrom(map);
        CMemFile out;
        CArchive store(&out, CArchive::store);
        if (data[0] & 1)
            doc.AttachArchive(store);
        copy.Serialize(store);
        store.Close();
    } catch (const CException&) {
        // Refusing a corrupt file is the expected outcome.
    }
    return 0;
}
