// Feeds arbitrary bytes to the reader of whole model files, as opening a
// model would: the version word first, then the body of that version, and
// for the files of earlier releases the conversion that their first display
// runs. Nothing may crash, hang or allocate without bound. A model that
// reads is saved, and that save read and saved again: the two saves must be
// the same bytes.

#include "document/MessageDoc.h"
#include "document/Protection.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// FALSE when the reader refuses the bytes.
BOOL Read(CMessageDoc& doc, const std::vector<BYTE>& bytes)
{
    doc.SetInteractive(FALSE); // refused versions read without a message box
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    try {
        doc.Serialize(ar);
        if (doc.IsLegacyModel())
            doc.UpgradeLegacyModel();
    } catch (const CException&) {
        return FALSE;
    }
    return TRUE;
}

std::vector<BYTE> Save(CMessageDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.AttachArchive(ar);
        doc.Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A clear password is hashed at the save: the slow hash's cost is not
    // what is fuzzed here.
    static const bool cheapHashes = (protection::UseMinimalHashCost(TRUE), true);
    (void)cheapHashes;
    CMessageDoc& doc = NewFuzzDocument();
    if (!Read(doc, std::vector<BYTE>(data, data + size)))
        return 0; // refusing a damaged or unsupported file is the expected outcome
    std::vector<BYTE> saved = Save(doc);
    // Each save stamps the model with the current second: a pair of saves
    // that straddles a second is made again.
    for (int attempt = 0;; ++attempt) {
        const CTime stamp = doc.GetModificationTime();
        NewFuzzDocument(); // the same document, new again
        if (!Read(doc, saved))
            __builtin_trap(); // a save that its own reader refuses
        std::vector<BYTE> resaved = Save(doc);
        if (resaved == saved)
            return 0;
        if (doc.GetModificationTime() == stamp || attempt == 2)
            __builtin_trap(); // the save of the re-read model differs
        saved = std::move(resaved);
    }
}
