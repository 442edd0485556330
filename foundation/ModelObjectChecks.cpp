// The checks every model object runs on itself, and the comparison of an
// object with its equivalents in other models for consolidation. The model
// classes call these first and add their own.

#include "records/CaractConsolidation.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "foundation/SharedUtilities.h"

#include <vector>

namespace {

// Asks the run, then tests; a check the profile does not activate is skipped whole.
template <class Condition>
void Check(CResultatControle* run, CMessageObject* object, short code, Condition failed)
{
    // The run pointer is used without a null test, so callers must return on a null run first. The
    // callable returns true when the object fails the check, and it is evaluated only after the
    // run has said yes.
    if (run->IsCheckActive(code, static_cast<short>(object->GetTypeCode()),
                           static_cast<short>(object->GetActivityKind())) &&
        failed())
        run->AddMessage(object, code, CString());
}

} // namespace

// --- Checks --------------------------------------------------------------------------------------

int CMessageObject::RunChecks(CResultatControle* run)
{
    // With a null run nothing happens at all, not even the figure repairs. Otherwise the return
    // value is still 0: findings reach the caller only as messages in the run.
    CMessageDoc* document = m_pDocument;
    if (!run)
        return 0;

    if (document) {
        // Figure repairs. Deleting a figure may change the viewer list: walk a copy.
        std::vector<LONG> ids;
        for (int i = 0; i < m_viewers.GetSize(); ++i)
            ids.push_back(static_cast<LONG>(m_viewers[i]));
        // Strays are only collected in the first pass and deleted in a second one, so an owner's
        // figures are not removed while the geometry is still being examined.
        CMapIdToOb strayItems; // item figure id -> owner figure
        for (LONG id : ids) {
            CFigure* figure = document->FindFigureById(id);
            // Each id is looked up again because deleting an earlier figure may have taken this
            // one with it.
            if (!figure)
                continue;
            // A figure without a model object is deleted through the document, and the loop must
            // move on at once because the pointer is no longer usable.
            if (!figure->GetModelObject()) {
                document->DeleteObject(figure, 99);
                continue;
            }
            // An icon id is set but no icon is found for it, so the figure is given a null icon.
            if (figure->GetAttachedIconId() && !figure->GetAttachedIcon())
                figure->SetAttachedIcon(nullptr);
            if (!figure->IsItemViewer())
                continue;
            auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
            CFigure* owner = viewer ? viewer->GetOptionsHolder() : nullptr;
            if (!owner || owner == figure)
                continue;
            // The union equals the owner's rectangle exactly when the item lies inside it. With an
            // owner of (0,0,100,50) and an item of (10,40,90,60), the union is (0,0,100,60); its
            // bottom of 60 is not 50, so the item sticks out.
            CRect both;
            both.UnionRect(figure->GetRect(), owner->GetRect());
            const CRect ownerRect = owner->GetRect();
            const BOOL sticksOut = both.left != ownerRect.left || both.top != ownerRect.top ||
                                   both.right != ownerRect.right || both.bottom != ownerRect.bottom;
            CObject* known = nullptr;
            if (sticksOut && !strayItems.Lookup(id, known))
                strayItems.SetAt(id, owner);
        }
        for (POSITION pos = strayItems.GetStartPosition(); pos;) {
            LONG id = 0;
            CObject* owner = nullptr;
            strayItems.GetNextAssoc(pos, id, owner);
            auto* box = DYNAMIC_DOWNCAST(CViewerDataObject, owner);
            // Sticking out is not enough for deletion. The item goes only if its owner is a
            // CViewerDataObject that does not hold the id; under any other kind of owner it stays.
            const BOOL held = !box || box->HoldsItemFigure(id);
            if (held)
                continue;
            CFigure* item = document->FindFigureById(id);
            if (!item)
                continue;
            // Every reference is dropped before the delete: the document's registration, this
            // object's viewer list, then the sub-model, which has to be read from the item while
            // it still exists.
            document->UnregisterFigure(item);
            RemoveViewer(item);
            if (CVuePartielle* subModel = item->GetSubModel())
                subModel->RemoveFigure(item);
            delete item;
        }
    }

    // A transformation code the counter has not passed yet would be given twice.
    if (document && m_wTransformCode != 0 && m_wTransformCode >= document->GetNextTransformCode())
        document->SetNextTransformCode(static_cast<WORD>(m_wTransformCode + 1));

    // Checks 1 and 41 concern the name and apply to selectable items only; the three after this
    // block apply to every object.
    if (IsSelectableItem()) {
        Check(run, this, 1, [&] { return m_strName.IsEmpty(); });
        // Without a document there is nothing to check the name against, so the check counts as
        // passed. The return type is spelled out because FALSE is an int and the negated result
        // may be a bool, which a lambda cannot deduce together.
        Check(run, this, 41, [&]() -> BOOL {
            if (!document)
                return FALSE;
            CString shortName = GetShortName();
            return !document->CheckObjectName(static_cast<short>(document->GetModelKind()), nullptr, &shortName,
                                              FALSE);
        });
    }
    Check(run, this, 4, [&] { return m_strAnnotation.IsEmpty(); });
    Check(run, this, 5, [&] { return m_strText.IsEmpty(); });
    Check(run, this, 6, [&] { return m_strFilePath.IsEmpty(); });
    return 0;
}

int CMethodObject::RunChecks(CResultatControle* run)
{
    const int result = CMessageObject::RunChecks(run);
    // The base call accepts a null run, but Check does not, so this test has to come before the
    // first check below.
    if (!run)
        return result;
    Check(run, this, 2, [&] { return m_strAlias.IsEmpty(); });
    Check(run, this, 42, [&]() -> BOOL {
        if (!m_pDocument)
            return FALSE;
        CString alias = m_strAlias;
        return !m_pDocument->CheckObjectAlias(static_cast<short>(m_pDocument->GetModelKind()), nullptr, &alias,
                                              FALSE);
    });
    Check(run, this, 3, [&] { return m_strLibelle.IsEmpty(); });
    Check(run, this, 7, [&] { return m_strAuteur.IsEmpty(); });
    Check(run, this, 8, [&] { return AdminText(kDomaine).IsEmpty(); });
    // Codes 9, 10 and 11 pair with kCaractLibre1 plus 0, 1 and 2, so the three constants must stay
    // consecutive.
    for (short i = 0; i < 3; ++i)
        Check(run, this, static_cast<short>(9 + i), [&] { return AdminText(kCaractLibre1 + i).IsEmpty(); });
    Check(run, this, 12, [&] { return !m_bValide; });
    return result;
}

// --- Consolidation -------------------------------------------------------------------------------

BOOL ValuesDiffer(const CStringArray& texts)
{
    // Comparing neighbours is enough, since a list with two different values has at least one
    // unequal neighbouring pair. Zero or one text gives FALSE, and an empty text counts as a
    // value: "" and "A" differ.
    for (int i = 1; i < texts.GetSize(); ++i) {
        if (texts[i] != texts[i - 1])
            return TRUE;
    }
    return FALSE;
}

POSITION CMessageObject::AddEquivalent(CMessageObject* object)
{
    // An object already in the list is not added twice; its existing position is returned. Its
    // leader is set again in both cases, and GetEquivalentRankText depends on that link.
    POSITION pos = m_equivalents.Find(object);
    if (!pos)
        pos = m_equivalents.AddTail(object);
    if (object)
        object->SetLeader(this);
    return pos;
}

// A null list asks only whether the values differ. With a list, a header entry is added, followed
// by one entry per equivalent. CObList does not delete its elements, so the entries allocated here
// must be freed by whoever empties the list.
BOOL CMessageObject::CompareEquivalents(WORD code, CObList* list)
{
    CStringArray texts;
    CObList objects;
    int kind = 0;
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* equivalent = static_cast<CMessageObject*>(m_equivalents.GetNext(pos));
        CString text;
        kind = equivalent->GetCharacteristic(nullptr, equivalent->GetTypeCode(), code, text, -1, TRUE);
        TrimString(text);
        texts.Add(text);
        // The objects are kept in the same order as the texts, so one index serves both here and
        // in ChooseConsolidatedValue.
        objects.AddTail(equivalent);
    }
    const BOOL differs = ValuesDiffer(texts);
    if (list) {
        // The choice is an index into the texts, or -1 for none. In that case no index matches
        // below and the header receives no value.
        const int choice = ChooseConsolidatedValue(&texts, &objects);
        auto* header = new CCaractConsolidation(static_cast<short>(code), static_cast<short>(kind));
        header->SetDiffers(differs);
        list->AddTail(header);
        int index = 0;
        for (POSITION pos = objects.GetHeadPosition(); pos; ++index) {
            auto* equivalent = static_cast<CMessageObject*>(objects.GetNext(pos));
            auto* entry = new CCaractConsolidation(static_cast<short>(code), static_cast<short>(kind),
                                                   texts[index], equivalent);
            entry->SetDiffers(differs);
            list->AddTail(entry);
            if (index == choice)
                header->SetValue(texts[index]);
        }
    }
    return differs;
}

int CMessageObject::CompareForConsolidation(CObList* list)
{
    // Both run, so the list receives the entries of each.
    const BOOL name = CompareEquivalents(1, list);
    const BOOL links = CompareLinksForConsolidation(list);
    return name || links;
}

int CMethodObject::CompareForConsolidation(CObList* list)
{
    BOOL differs = CMessageObject::CompareForConsolidation(list);
    // The order of the codes is the order in which their entries appear in the list.
    for (WORD code : {6, 5, 7, 8, 9, 13, 18, 19, 20, 14, 15, 16}) {
        if (code == 13 && !HasDomaine())
            continue;
        // The comparison stands on the left of the || so that it runs for every code. The other
        // way round, the first difference would stop later codes from adding their entries.
        differs = CompareEquivalents(code, list) || differs;
    }
    return differs;
}

int CMessageObject::ChooseConsolidatedValue(CStringArray*, CObList*) { return 0; }

// Picks the most recently modified object among those with a non-empty value. For "", "A", "B"
// modified at 12:00, 10:00 and 11:00 the result is 2: the newest is passed over because it is
// empty. If all are empty the result is -1.
int CMethodObject::ChooseConsolidatedValue(CStringArray* values, CObList* objects)
{
    if (!values)
        return -1;
    int choice = -1;
    CTime chosenTime;
    POSITION pos = objects ? objects->GetHeadPosition() : nullptr;
    for (int i = 0; i < values->GetSize(); ++i) {
        // The object position advances before the empty test; skipping it for empty values would
        // pair later values with the wrong objects.
        auto* object = pos ? static_cast<CMessageObject*>(objects->GetNext(pos)) : nullptr;
        if ((*values)[i].IsEmpty())
            continue;
        CTime modified;
        if (object)
            object->GetModificationTime(modified);
        // The strict comparison keeps the earlier entry when two times are equal.
        if (choice < 0 || modified.GetTime() > chosenTime.GetTime()) {
            choice = i;
            chosenTime = modified;
        }
    }
    return choice;
}

int CMessageObject::ReportLinkDifference(CObList* list, DWORD owner, BOOL differs)
{
    // The difference is returned only when there is no list. With a list it is stored in the entry
    // and the result is 0, so callers cannot read it from the return value.
    if (!list)
        return differs ? 1 : 0;
    auto* entry = new CCaractConsolidation(0, 0);
    entry->SetDiffers(differs);
    entry->SetOwnerWord(owner);
    list->AddTail(entry);
    return 0;
}

BOOL CMessageObject::CompareItemsForConsolidation(CMapStringToOb* items, CObList* list, DWORD owner)
{
    auto addEntry = [&](BOOL differs) {
        if (list)
            ReportLinkDifference(list, owner, differs);
    };
    if (!items)
        return FALSE;
    const int groupSize = m_equivalents.GetCount();
    BOOL differs = FALSE;
    // An item with fewer equivalents than this object has no counterpart for some member of the
    // group. With a group of 3, an item with 2 equivalents is a difference.
    for (POSITION pos = items->GetStartPosition(); pos && !differs;) {
        CString key;
        CObject* value = nullptr;
        items->GetNextAssoc(pos, key, value);
        auto* item = static_cast<CMessageObject*>(value);
        differs = item && item->GetEquivalents().GetCount() < groupSize;
    }
    // Only if the counts raise no difference are the items themselves compared. They get a null
    // list, so their details stay out of the caller's list, which receives at most one entry for
    // the whole map.
    for (POSITION pos = items->GetStartPosition(); pos && !differs;) {
        CString key;
        CObject* value = nullptr;
        items->GetNextAssoc(pos, key, value);
        auto* item = static_cast<CMessageObject*>(value);
        differs = item && item->CompareForConsolidation(nullptr);
    }
    if (differs) {
        addEntry(TRUE);
        return TRUE;
    }
    // A filled map without differences is still reported as equal, while an empty or null map adds
    // no entry.
    if (!items->IsEmpty())
        addEntry(FALSE);
    return FALSE;
}

void CMessageObject::ApplyToEquivalents(WORD code, const CString& text)
{
    CString trimmed = text;
    // Trimmed as in CompareEquivalents, so the stored text has the form that is compared there.
    TrimString(trimmed);
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* equivalent = static_cast<CMessageObject*>(m_equivalents.GetNext(pos));
        equivalent->SetCharacteristic(code, trimmed);
        // Equivalents belong to different models, so each one's own document is marked, not this
        // object's.
        if (CMessageDoc* document = equivalent->GetDocument())
            document->MarkModified(TRUE);
    }
}

void CMessageObject::ApplyConsolidationChoices(CObList* list)
{
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        // Entries that carry an object are the single values of the equivalents; only the header,
        // which has no object, holds the value to apply to all of them.
        auto* entry = DYNAMIC_DOWNCAST(CCaractConsolidation, list->GetNext(pos));
        // Component entries (code 0) are applied by their own dialogs.
        if (entry && !entry->GetObject() && entry->GetCode() != 0)
            ApplyToEquivalents(static_cast<WORD>(entry->GetCode()), entry->GetValue());
    }
}

CString CMessageObject::GetEquivalentRankText() const
{
    if (!m_pLeader)
        return CString();
    // The rank is the position in the leader's list counted from 1, so the third equivalent gives
    // "3. ". Without a leader, or when absent from its list, the object gets an empty text.
    int rank = 1;
    for (POSITION pos = m_pLeader->GetEquivalents().GetHeadPosition(); pos; ++rank) {
        if (m_pLeader->GetEquivalents().GetNext(pos) == this) {
            CString text;
            text.Format("%d. ", rank);
            return text;
        }
    }
    return CString();
}

BOOL CMessageObject::HasSameCharacteristics(CMessageObject* other)
{
    // The name is not compared, so objects with different names can still match.
    return other && m_strAnnotation == other->m_strAnnotation && m_strText == other->m_strText &&
           m_strFilePath == other->m_strFilePath;
}

BOOL CMethodObject::HasSameCharacteristics(CMessageObject* other)
{
    // The cast gives null for a null object as well as for one of another class, and both count as
    // different.
    auto* method = DYNAMIC_DOWNCAST(CMethodObject, other);
    if (!method || !CMessageObject::HasSameCharacteristics(other))
        return FALSE;
    // The negations reduce each flag to true or false, so two non-zero values such as 1 and 2
    // count as equal.
    return !m_bActuel == !method->m_bActuel && !m_bFutur == !method->m_bFutur && !m_bValide == !method->m_bValide &&
           m_strAlias == method->m_strAlias && m_strLibelle == method->m_strLibelle &&
           m_strAuteur == method->m_strAuteur && AdminText(kDomaine) == method->AdminText(kDomaine) &&
           AdminText(kCaractLibre1) == method->AdminText(kCaractLibre1) &&
           AdminText(kCaractLibre2) == method->AdminText(kCaractLibre2) &&
           AdminText(kCaractLibre3) == method->AdminText(kCaractLibre3);
}
