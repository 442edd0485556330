// Feeds arbitrary bytes to the reader of mailbox files (the notice lists
// that linked models leave each other). Nothing may crash, hang or allocate
// without bound; what was read is written back.

#include "document/Mailbox.h"
#include "document/Subscriptions.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CObList notices;
    try {
        CArchive ar(&file, CArchive::load);
        CMailbox::ReadList(ar, notices);
        ar.Close();
        CMemFile out;
        CArchive store(&out, CArchive::store);
        CMailbox::WriteList(store, notices);
        store.Close();
    } catch (const CException&) {
        // Refusing a corrupt mailbox is the expected outcome.
    }
    CMailbox::DeleteAll(notices);
    return 0;
}
