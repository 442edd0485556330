// Feeds arbitrary bytes to the mock-up part of a ".maq" file read alone, as
// the workspace reads a mock-up file it lists: a refused or cut file must
// end cleanly, and a part read whole is written back and read again equal.

#include "objects/mockup/MaquettePart.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMaquettePart part;
    CMaquettePart::Result result = CMaquettePart::kNotAMockup;
    try {
        CMemFile file(std::vector<BYTE>(data, data + size));
        CArchive ar(&file, CArchive::load);
        result = part.Read(ar);
    } catch (const CException&) {
        return 0;
    }
    if (result != CMaquettePart::kRead)
        return 0;
    if (part.m_wVersion > CMaquettePart::kCurrentVersion || part.m_wKind != CMaquettePart::kMockupKind)
        std::abort();
    CMemFile out;
    {
        CArchive store(&out, CArchive::store);
        part.Write(store);
        store.Close();
    }
    CMaquettePart again;
    CMemFile in(out.Detach());
    CArchive load(&in, CArchive::load);
    if (again.Read(load) != CMaquettePart::kRead || again.m_strSourceModelPath != part.m_strSourceModelPath
        || again.m_strPassword != part.m_strPassword || again.m_strFormIdentifier != part.m_strFormIdentifier)
        std::abort();
    return 0;
}
