// The step of the external views: each conceptual external view made again
// in the logical model and filled with the logical counterparts of its
// entries (the attributes and informations the earlier steps made, and the
// data groups made here on demand).

#include "transform/TransformationRun.h"

#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/vrdll/VRDLL.h"
#include "transform/TransformationSteps.h"

#include <vector>

using namespace transform;

void CTransformationRun::TransformExternalViews()
{
    m_groupPath.clear();
    ForEachSourceObject(*this, 0, GetDLLText(kDllStepExternalViews), kExternalView, [this](CMessageObject* view) {
        BOOL created = FALSE;
        auto* conceptual = DYNAMIC_DOWNCAST(CVueExterne, view);
        if (CVueExterne* logical = PairSameClass(conceptual, kExternalView, created)) {
            CopyExternalViewCharacteristics(conceptual, logical, created);
            TransferViewEntries(conceptual, logical);
        }
    });
}

CDataItem* CTransformationRun::TransformGroup(CDataItem* group)
{
    if (!group)
        return nullptr;
    BOOL created = FALSE;
    auto* logical = DYNAMIC_DOWNCAST(
        CDataItem, PairNamedObject(group, kGroup, RUNTIME_CLASS(CDataItem), RUNTIME_CLASS(CGroupe), created));
    if (!logical)
        return nullptr;
    CopyGroupCharacteristics(group, logical, created);
    return logical;
}

void CTransformationRun::CopyExternalViewCharacteristics(CVueExterne* conceptual, CVueExterne* logical,
                                                            BOOL created)
{
    const ObjectMerge merge{*this, created};
    MergeAdministeredCharacteristics(merge, conceptual, logical, conceptual->GetName());
    logical->SetFamily(merge.Text(conceptual->GetFamily(), logical->GetFamily()));
}

void CTransformationRun::CopyGroupCharacteristics(CDataItem* conceptual, CDataItem* logical, BOOL created)
{
    const ObjectMerge merge{*this, created};
    MergeAdministeredCharacteristics(merge, conceptual, logical, conceptual->ShortName());
    MergeItemFormat(merge, conceptual, logical);
}

namespace {

// The logical object an entry stands for: what an earlier step made of it,
// or, for a data group, the group made for it now.
CDataItem* CounterpartOf(CTransformationRun& run, CMessageObject* object)
{
    if (!object)
        return nullptr;
    if (auto* made = DYNAMIC_DOWNCAST(CDataItem, object->GetCounterpart()))
        return made;
    if (object->GetTypeCode() == kGroup && !object->GetCounterpart())
        return run.TransformGroup(DYNAMIC_DOWNCAST(CDataItem, object));
    return nullptr;
}

} // namespace

void CTransformationRun::TransferViewEntries(CVueExterne* conceptual, CVueExterne* logical)
{
    if (conceptual->GetEntryCount() == 0)
        return;
    for (int p = conceptual->GetFirstEntryPos(); p >= 0;) {
        CItemRepeat* entry = conceptual->GetNextEntry(p);
        CMessageObject* object = entry ? entry->GetObject() : nullptr;
        CDataItem* counterpart = CounterpartOf(*this, object);
        if (!counterpart)
            continue;
        TransferGroupItems(object, counterpart);
        if (counterpart->FindExternalView(logical) < 0 && logical->AddEntry(-1, counterpart, entry->GetRepeatText()))
            counterpart->InsertExternalView(-1, logical);
    }
}

void CTransformationRun::TransferGroupItems(CMessageObject* conceptual, CMessageObject* logical)
{
    auto* group = DYNAMIC_DOWNCAST(CGroupe, conceptual);
    auto* target = DYNAMIC_DOWNCAST(CGroupe, logical);
    if (!group || !target || group->GetEntryCount() == 0)
        return;
    // A group that holds itself (a damaged file) is walked once.
    if (!m_groupPath.insert(group).second)
        return;
    for (int p = group->GetFirstEntryPos(); p >= 0;) {
        CItemRepeat* item = group->GetNextEntry(p);
        CMessageObject* object = item ? item->GetObject() : nullptr;
        CDataItem* counterpart = CounterpartOf(*this, object);
        if (!counterpart)
            continue;
        TransferGroupItems(object, counterpart);
        // The group refuses what would make it hold itself.
        if (counterpart->FindGroup(target) < 0 && target->InsertItem(-1, counterpart, item->GetRepeatText()))
            counterpart->InsertGroup(-1, target);
    }
    m_groupPath.erase(group);
}
