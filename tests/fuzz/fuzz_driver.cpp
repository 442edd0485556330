// Feeds arbitrary bytes to the reader of DBMS driver files (every version,
// with its upgrade steps), then walks and writes back what was read. Nothing
// may crash, hang or allocate without bound.

#include "document/DriverSGBD.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load, 512);
    CDriverSGBD driver;
    try {
        driver.Serialize(ar);
        // The lookups walk every list read.
        (void)driver.IsReservedWord("SELECT");
        CString text;
        (void)driver.GetTypeText(50, text);
        (void)driver.FindCodeItem("X");
        (void)driver.FindOption(1, "X");
        driver.SetCapability(DriverCapability::OtherIndexes, TRUE);
        CMemFile out;
        CArchive store(&out, CArchive::store, 512);
        driver.Serialize(store);
        store.Close();
    } catch (const CException&) {
        // Refusing a corrupt file is the expected outcome.
    }
    return 0;
}
