// Feeds arbitrary bytes to the archive reader and the model collections. The
// first byte chooses what reads, the second the model file version; nothing
// may crash, hang or allocate without bound, whatever follows.

#include "foundation/ArchiveHelpers.h"
#include "foundation/VRCollections.h"
#include "foundation/VRObject.h"
#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t reader = data[0];
    CMessageDoc& doc = NewFuzzDocument();
    doc.SetFileVersion(data[1] < 0x80 ? 99 : 142);
    CMemFile file(std::vector<BYTE>(data + 2, data + size));
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    try {
        switch (reader % 8) {
        case 0:
            for (int i = 0; i < 64 && ar.BytesRemaining(); ++i)
                ar.ReadObject(RUNTIME_CLASS(CObject));
            break;
        case 1: {
            VRObList list;
            list.Serialize(ar);
            break;
        }
        case 2: {
            CMapIdToOb map;
            map.Serialize(ar);
            break;
        }
        case 3: {
            VRMapStringToOb map;
            map.Serialize(ar);
            break;
        }
        case 4: {
            VRLongDWordArray ids;
            ids.Serialize(ar);
            break;
        }
        case 5: {
            CObList list;
            SerializeObListCount16(list, ar, RUNTIME_CLASS(CVRObject));
            break;
        }
        case 6: {
            CStringList texts;
            CMapStringToOb map;
            texts.Serialize(ar);
            map.Serialize(ar);
            break;
        }
        default:
            while (ar.BytesRemaining()) {
                CString text;
                ar >> text;
                (void)ar.ReadCount();
            }
            break;
        }
    } catch (const CException&) {
        // Refusing a corrupt archive is the expected outcome.
    }
    return 0;
}
