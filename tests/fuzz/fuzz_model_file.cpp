// Feeds arbitrary bytes to the reader of whole model files, as opening a
// model would: the version word first, then the body of that version, and
// for the files of earlier releases the conversion that their first display
// runs. Nothing may crash, hang or allocate without bound.

#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMessageDoc doc;
    doc.SetInteractive(FALSE); // refused versions read without a message box
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    try {
        doc.Serialize(ar);
        if (doc.IsLegacyModel())
            doc.UpgradeLegacyModel();
    } catch (const CException&) {
        // Refusing a damaged or unsupported file is the expected outcome.
    }
    return 0;
}
