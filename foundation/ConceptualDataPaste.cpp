// Pasting an entity or a relationship: what becomes of the properties it
// carries and of those of the object it replaces.

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/Propriete.h"
#include "foundation/SharedUtilities.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kIdsReplaceEntity = 1085;
constexpr UINT kIdsReplaceRelationship = 1086;
constexpr SHORT kDeleteWithFigures = 99;

// Returns a snapshot, so callers can delete properties while looping without disturbing a walk
// over the live list. Entries that are null or not a CDataItem are left out.
std::vector<CDataItem*> PropertiesOf(const CConceptualData& owner)
{
    std::vector<CDataItem*> properties;
    for (int position = owner.GetFirstPropertyPos(); position >= 0;)
        if (auto* property = DYNAMIC_DOWNCAST(CDataItem, owner.GetNextProperty(position)))
            properties.push_back(property);
    return properties;
}

} // namespace

void CConceptualData::RestructureItems(CMapIdToOb* oldToNew, CMessageObject* target, CObList* deletions,
                                       CUserTypesMap* pastedUserTypes)
{
    auto* owner = DYNAMIC_DOWNCAST(CConceptualData, target);
    CMessageDoc* doc = owner ? owner->GetDocument() : nullptr;
    // Puts an object on the caller's deletion list at most once; nothing is deleted here.
    const auto discard = [deletions](CObject* object) {
        if (!deletions->Find(object))
            deletions->AddTail(object);
    };
    if (!owner || !doc || !oldToNew || !deletions) {
        // Nothing to take them into (an object of another class): they go with the copy.
        if (deletions)
            for (POSITION pos = m_carriedItems.GetHeadPosition(); pos;)
                if (CObject* item = m_carriedItems.GetNext(pos))
                    discard(item);
        m_carriedItems.RemoveAll();
        return;
    }
    const BOOL fromOther = doc->IsPasteFromOtherModel();
    const BOOL replacing = fromOther && doc->GetOverwriteOnPaste();
    ItemPasteChoices choices; // "Modifier la description", "Ajouter"
    // A subscription update asks nothing and also removes the properties the copy does not carry.
    // The question is put only when another model's copy overwrites an object that already has
    // properties.
    if (doc->IsSubscribingInProgress()) {
        choices.deleteMissing = TRUE;
    } else if (replacing && owner->GetPropertyCount() > 0) {
        CString question;
        question.Format(
            AfxLoadString(owner->GetTypeCode() == CEntite::kTypeCode ? kIdsReplaceEntity : kIdsReplaceRelationship),
            static_cast<const char*>(owner->GetName()));
        if (CConceptualDialogHost* host = GetConceptualDialogHost())
            host->AskPropertiesPaste(question, choices);
        // Choice 2 deletes the target's own properties before the loop below looks for names, and
        // the deleteMissing pass further down is then skipped.
        if (choices.existing == 2)
            for (CDataItem* property : PropertiesOf(*owner))
                doc->DeleteObject(property, kDeleteWithFigures);
    } else if (!fromOther) {
        // Within one model nothing is overwritten or added: a carried item is mapped to the
        // target's property of the same name if there is one, and is discarded either way.
        choices.existing = 0;
        choices.added = 0;
    }

    int n = 0;
    for (POSITION pos = m_carriedItems.GetHeadPosition(); pos; ++n) {
        auto* item = DYNAMIC_DOWNCAST(CDataItem, m_carriedItems.GetNext(pos));
        // A damaged payload can carry one item for two owners: once taken
        // into the model it is not taken (nor discarded) a second time.
        if (!item || doc->ContainsObject(item))
            continue;
        // n also advances for skipped and discarded entries, so it can exceed what the target
        // holds. With n = 4 and two properties in the target, the item goes to position 2.
        const int at = std::min(n, owner->GetPropertyCount());
        if (CMessageObject* same = owner->FindPropertyByName(item->GetName())) {
            // The existing property stands in for the carried id from here on; the carried item
            // goes to the deletion list even when its content is copied below.
            oldToNew->SetAt(item->GetId(), same);
            discard(item);
            auto* property = DYNAMIC_DOWNCAST(CDataItem, same);
            if (choices.existing != 1 || !replacing || !property)
                continue;
            property->MoveComponents(nullptr, FALSE);
            owner->RemoveProperty(property);
            // The count is taken again because the removal shortened the list: with three
            // properties and n = 3 the end was position 3 and is now 2.
            owner->InsertProperty(std::min(n, owner->GetPropertyCount()), property);
            doc->CloneIntoExisting(property, item);
            property->RemapUserType(pastedUserTypes);
            continue;
        }
        if (choices.added != 1) {
            discard(item);
            continue;
        }
        // Kept aside because the id is cleared before the item joins the model, while the map
        // needs the old id as its key.
        const LONG oldId = item->GetId();
        item->SetId(0);
        item->SetTransformCode(0);
        item->SetTransformSubCode(0);
        if (!doc->AddObject(item, -1)) {
            discard(item);
            continue;
        }
        if (auto* added = DYNAMIC_DOWNCAST(CPropriete, item))
            added->SetOwnerCode(owner);
        owner->InsertProperty(at, item);
        oldToNew->SetAt(oldId, item);
        // Has to follow AddObject, since the remapping looks up user types through the item's own
        // document.
        item->RemapUserType(pastedUserTypes);
    }

    if (choices.deleteMissing && choices.existing != 2)
        for (CDataItem* property : PropertiesOf(*owner)) {
            BOOL carried = FALSE;
            for (POSITION pos = m_carriedItems.GetHeadPosition(); pos && !carried;)
                carried = CompareTextNoCase(static_cast<CMessageObject*>(m_carriedItems.GetNext(pos))->GetName(),
                                            property->GetName()) == 0;
            if (!carried)
                doc->DeleteObject(property, kDeleteWithFigures);
        }
    m_carriedItems.RemoveAll();
    if (!replacing)
        return;

    // The composition follows the levels the properties now carry.
    owner->RebuildCompositionFromLevels();
}

// Passes the properties, in list order, to the free function of the same name. The leading :: is
// required: the unqualified name would find this member.
void CConceptualData::RebuildCompositionFromLevels()
{
    CObList properties;
    for (CDataItem* property : PropertiesOf(*this))
        properties.AddTail(property);
    ::RebuildCompositionFromLevels(properties);
}
