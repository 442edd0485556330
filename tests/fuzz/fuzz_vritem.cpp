// Feeds arbitrary bytes to the reader of a dragged dictionary entry: the
// item, its shared data and the dictionary record it carries, whose model
// and sub-model are keys of the program that wrote them. With a registry
// alive here, nothing read may name one of its entries unless the key is
// this run's; nothing may crash, hang, leak or allocate without bound.

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "workspace/ItemDico.h"
#include "workspace/VrItem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CListeModelesDico registry;
    if (registry.GetCount() == 0)
        registry.FindOrAdd("/models/m1.mcd")->AddSubModel("Principal");
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        CVrItem* item = ar.ReadObjectOf<CVrItem>();
        if (const auto* record = dynamic_cast<const CItemDico*>(item ? item->GetDataObject() : nullptr)) {
            // A position read names an entry of this registry, or nothing.
            if (record->m_pModel && !registry.Holds(record->m_pModel))
                __builtin_trap();
            (void)record->GetModelPath();
            (void)record->GetSubModelName();
        }
        delete item;
    } catch (const CException&) {
        // Refusing a corrupt item is the expected outcome.
    }
    return 0;
}
