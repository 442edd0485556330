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
#include <unordered_set>
#include <vector>

namespace {

// The objects the reads hand back, read whole or not: this program is their
// owner, as a document is of what it reads. Each is deleted once, however
// often the collections name it; what they own goes with them.
class HandedBack {
public:
    ~HandedBack()
    {
        for (CObject* object : m_order)
            delete object;
    }
    void Take(CObject* object)
    {
        if (object && m_seen.insert(object).second)
            m_order.push_back(object);
    }
    void Take(const CObList& list)
    {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            Take(list.GetNext(pos));
    }
    template <class KEY, class ARG_KEY>
    void Take(const CMap<KEY, ARG_KEY, CObject*, CObject*>& map)
    {
        KEY key;
        CObject* object;
        for (POSITION pos = map.GetStartPosition(); pos;) {
            map.GetNextAssoc(pos, key, object);
            Take(object);
        }
    }

private:
    std::unordered_set<CObject*> m_seen;
    std::vector<CObject*> m_order;
};

} // namespace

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
    // Declared before the collections, so that it deletes after they are gone.
    HandedBack owned;
    VRObList vrList;
    CObList list;
    CMapIdToOb idMap;
    VRMapStringToOb vrMap;
    CMapStringToOb map;
    try {
        switch (reader % 8) {
        case 0:
            for (int i = 0; i < 64 && ar.BytesRemaining(); ++i)
                owned.Take(ar.ReadObject(RUNTIME_CLASS(CObject)));
            break;
        case 1:
            vrList.Serialize(ar);
            break;
        case 2:
            idMap.Serialize(ar);
            break;
        case 3:
            vrMap.Serialize(ar);
            break;
        case 4: {
            VRLongDWordArray ids;
            ids.Serialize(ar);
            break;
        }
        case 5:
            SerializeObListCount16(list, ar, RUNTIME_CLASS(CVRObject));
            break;
        case 6: {
            CStringList texts;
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
    // What a refused read had already added is handed back too.
    owned.Take(vrList);
    owned.Take(list);
    owned.Take(idMap);
    owned.Take(vrMap);
    owned.Take(map);
    return 0;
}
