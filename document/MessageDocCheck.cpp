// CMessageDoc: the model check run. The objects check themselves; the
// document decides which objects are visited, shows the progress and, for a
// conceptual model, first finds the entities caught in identification cycles.

#include "document/MessageDoc.h"

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "foundation/ConceptualData.h"
#include "foundation/LinksList.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/vrdll/StringTable.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"

#include <vector>

namespace {

// Runs a check over the model's objects and reports progress in the status bar. The profile in the
// result object narrows the walk to the selection, to the shown sub-model, or not at all. For a
// conceptual model, the inheritance links are first flattened into supertype and subtype pairs,
// and the entities are then whittled down to those whose identification never resolves. That list
// is kept in the document, so it must be built before the objects run their checks and query it.
constexpr UINT kIdsCheckInProgress = 3589; // "Contrôle en cours"

} // namespace

void CMessageDoc::CheckModel(CResultatControle* result)
{
    if (!result || m_objects.IsEmpty())
        return;

    // Without a profile all three flags are false and every object is checked. A
    // pre-transformation profile overrides both restrictions, and selection wins over sub-model.
    const CControle* profile = result->GetProfile();
    const BOOL wholeModel = profile && profile->IsPreTransformation();
    const BOOL selectionOnly = profile && !wholeModel && profile->IsApplyToSelection();
    const BOOL subModelOnly = profile && !wholeModel && profile->IsApplyToCurrentSubModel();

    CVuePartielle* subModel = GetShownSubModel();

    // The total must match the stepping below: unselected objects are skipped without a step,
    // while objects outside the sub-model still count as one.
    const int steps = selectionOnly ? (subModel ? subModel->GetSelectedCount() : 0) : m_objects.GetCount();
    StatusProgressBegin(AfxLoadString(kIdsCheckInProgress), steps);
    PumpWaitingMessages();

    if (m_wModelKind == kConceptual)
        FindIdentificationCycles();

    // Message handlers may run while messages are pumped: walk a snapshot.
    std::vector<CMessageObject*> objects;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        if (auto* object = DYNAMIC_DOWNCAST(CMessageObject, m_objects.GetNext(pos)))
            objects.push_back(object);
    }
    for (CMessageObject* object : objects) {
        if (selectionOnly) {
            BOOL selected = FALSE;
            // One selected figure in the shown sub-model is enough. With no sub-model shown,
            // nothing qualifies.
            for (int position = object->GetFirstViewerPosition(); position >= 0 && !selected;) {
                CFigure* figure = object->GetNextViewer(position);
                selected = figure && subModel && figure->GetSubModel() == subModel && subModel->IsSelected(figure);
            }
            if (!selected)
                continue;
        } else if (subModelOnly) {
            if (!subModel || !subModel->FindFigureOf(object, nullptr, nullptr)) {
                StatusProgressStep();
                continue;
            }
        }
        object->RunChecks(result);
        StatusProgressStep();
        PumpWaitingMessagesNowAndThen();
    }
    StatusProgressEnd();
}

// Fills two parallel lists: entries at the same rank form one pair. A supertype P with subtypes X
// and Y gives P, P and X, Y.
void CMessageDoc::CollectInheritancePairs(CObList* superTypes, CObList* subTypes)
{
    superTypes->RemoveAll();
    subTypes->RemoveAll();
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        auto* inheritance = DYNAMIC_DOWNCAST(CMessageObject, m_objects.GetNext(pos));
        if (!inheritance || inheritance->GetTypeCode() != CHeritageSurEntite::kTypeCode)
            continue;
        CMessageObject* superType = CInheritanceLinksList::GetSuperTypeOf(inheritance);
        // Skipped before either list grows, which keeps the ranks aligned.
        if (!superType)
            continue;
        CObList subs;
        CInheritanceLinksList::GetSubTypesOf(inheritance, &subs);
        for (POSITION sub = subs.GetHeadPosition(); sub;) {
            superTypes->AddTail(superType);
            subTypes->AddTail(subs.GetNext(sub));
        }
    }
}

void CMessageDoc::FindIdentificationCycles()
{
    CObList superTypes, subTypes;
    CollectInheritancePairs(&superTypes, &subTypes);

    m_identificationCycles.RemoveAll();
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        auto* object = DYNAMIC_DOWNCAST(CConceptualData, m_objects.GetNext(pos));
        if (object && object->GetTypeCode() == CEntite::kTypeCode)
            m_identificationCycles.AddTail(object);
    }

    // First filter: relative identification is tested before an own identifier.
    for (POSITION pos = m_identificationCycles.GetHeadPosition(); pos;) {
        // GetNext has already moved pos on, so removing the current node does not break the walk.
        const POSITION current = pos;
        auto* entity = static_cast<CConceptualData*>(m_identificationCycles.GetNext(pos));
        if (entity->GetLegs().HasRelativeIdentifier())
            continue;
        // What stays is either identified relatively or a subtype lacking its own identifier.
        if (entity->HasOwnIdentifier() || !subTypes.Find(entity))
            m_identificationCycles.RemoveAt(current);
    }

    // Reduction: an entity none of whose identifying entities is still listed
    // is identified in its own right; a removal counts at once for the rest of the walk.
    for (BOOL removed = TRUE; removed;) {
        // Repeats until a full pass removes nothing. With A identified by B, and B by C, which the
        // filter dropped, pass one removes B, pass two A, and pass three ends. D and E identifying
        // each other both stay, as does an entity depending on them.
        removed = FALSE;
        for (POSITION pos = m_identificationCycles.GetHeadPosition(); pos;) {
            const POSITION current = pos;
            auto* entity = static_cast<CConceptualData*>(m_identificationCycles.GetNext(pos));
            CObList identifying;
            entity->GetLegs().CollectIdentifyingEntities(&identifying);
            // Only the first pair naming this entity as subtype adds its supertype.
            for (POSITION super = superTypes.GetHeadPosition(), sub = subTypes.GetHeadPosition(); super && sub;) {
                CObject* superType = superTypes.GetNext(super);
                if (subTypes.GetNext(sub) == entity) {
                    if (!identifying.Find(superType))
                        identifying.AddTail(superType);
                    break;
                }
            }
            // An empty identifying list leaves this true, so the entity is removed.
            BOOL identified = TRUE;
            for (POSITION id = identifying.GetHeadPosition(); id && identified;)
                identified = !m_identificationCycles.Find(identifying.GetNext(id));
            if (identified) {
                m_identificationCycles.RemoveAt(current);
                removed = TRUE;
            }
        }
    }
}

// Compares pointers against the list left by the last FindIdentificationCycles and recomputes
// nothing; null gives FALSE.
BOOL CMessageDoc::IsInIdentificationCycle(CMessageObject* entity) const
{
    return entity && m_identificationCycles.Find(entity) != nullptr;
}
