// Feeds arbitrary bytes to the icon readers: as an icon file, as an
// executable (16-bit or 32-bit, through its resources), and as the icon
// library file "VANDREL.DBI" (no icon directory: its icon names are only
// checked, never opened). Nothing may crash, hang or allocate without bound.

#include "document/IconExtraction.h"
#include "document/IconLibrary.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MessageBoxHandler quiet = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    (void)quiet;
    const std::vector<BYTE> bytes(data, data + size);
    for (const char* name : {"fuzz.ico", "fuzz.exe"}) {
        CMemFile file(bytes);
        CObArray result;
        CLecteurIcones reader(result, FALSE);
        reader.ExtractFromOpenFile(file, name);
        for (INT_PTR i = 0; i < result.GetSize(); ++i)
            delete result[i];
        if (const auto image = reader.TakeImage())
            (void)image->IconFileBytes();
    }
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load, 512);
    CBibliothequeIcones library;
    try {
        library.Serialize(ar);
        CMemFile out;
        CArchive store(&out, CArchive::store);
        library.Serialize(store);
        store.Close();
    } catch (const CException&) {
        // Refusing a corrupt library is the expected outcome.
    }
    return 0;
}
