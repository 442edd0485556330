// Feeds arbitrary bytes to the reader of the script view's records, then
// writes what was read back. Nothing may crash, hang or allocate without
// bound; a corrupt archive raises the archive exception.

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "scripthost/view/ScriptRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    CHHScriptObjectArray records;
    try {
        records.Serialize(ar);
    } catch (const CException&) {
        // Refusing a corrupt archive is the expected outcome.
        return 0;
    }
    // What was read holds its lengths and totals as the strings give them.
    for (int i = 0; i < records.GetSize(); ++i) {
        const CHHScriptObjectRec& rec = records[i];
        int bodies = 0;
        int frames = 0;
        for (int p = 0; p < rec.m_procs.GetSize(); ++p) {
            const CHHScriptProcRec& proc = rec.m_procs[p];
            if (proc.m_nBodyLength != proc.m_strBody.GetLength() || !proc.m_marks.IsEmpty())
                std::abort();
            bodies += proc.m_nBodyLength;
            frames += proc.GetFrameLength();
        }
        if (bodies != rec.m_nBodyTotal || frames != rec.m_nFrameTotal)
            std::abort();
    }
    CMemFile out;
    CArchive store(&out, CArchive::store);
    records.Serialize(store);
    store.Close();
    return 0;
}
