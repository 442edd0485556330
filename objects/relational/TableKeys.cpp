// A table's items kept consistent when the table is pasted over another one,
// duplicated, regrouped after key changes, or loses an attribute.

#include "platform/core/Collections.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "objects/relational/RelationalDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr UINT kIdsReplaceTable = 5168;
constexpr UINT kIdsKeyNeedsNewAttributes = 92;
constexpr int kDeleteLinkQuestion = 10139;
constexpr SHORT kDeleteWithFigures = 99;
// DeleteAttributeLinks reads these two modes. With kSilentDeletion it detaches the pairs and stops
// there; with kNoQuestions it goes on to delete the copied columns and the emptied links without
// asking. With other modes it asks first.
constexpr WORD kSilentDeletion = 1;
constexpr WORD kNoQuestions = 2;

// Lists an object for deletion once, however many paths lead to it, since the list is later used
// to delete. The object is not deleted here, so the merge can still read a pasted item after
// discarding it. Null is ignored.
void Discard(CObList* deletions, CObject* object)
{
    if (object && !deletions->Find(object))
        deletions->AddTail(object);
}

// Turns an id of the source model into the object that stands for it in the target. An id that was
// never mapped gives null, as when a pasted attribute was refused; callers then skip the column or
// key member concerned.
CMessageObject* Translate(CMapIdToOb* oldToNew, LONG oldId)
{
    CObject* standing = nullptr;
    return oldToNew->Lookup(oldId, standing) ? DYNAMIC_DOWNCAST(CMessageObject, standing) : nullptr;
}

// A new object of the target model made from a pasted one: its content
// without its id nor the lists of ids it carried from the source model.
template <class T> T* FreshCopy(CMessageDoc* doc, T* pasted)
{
    CVRObject* copy = nullptr;
    pasted->Clone(&copy, 0, 0, FALSE);
    auto* fresh = static_cast<T*>(copy);
    // The id and both transform codes are cleared before AddObject, so the copy does not enter the
    // target model under the identity of its source. If the document refuses it, the copy is
    // deleted here and the caller gets null.
    fresh->SetId(0);
    fresh->SetTransformCode(0);
    fresh->SetTransformSubCode(0);
    if (!doc->AddObject(fresh, -1)) {
        delete fresh;
        return nullptr;
    }
    return fresh;
}

// Takes a snapshot in the table's order. Callers move, remove or delete attributes while they go
// through the result, which would upset a walk by position over the table itself.
std::vector<CAttribut*> AttributesOf(const CTable& table)
{
    std::vector<CAttribut*> attributes;
    for (int position = table.GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = table.GetNextAttribute(position))
            attributes.push_back(attribute);
    return attributes;
}

// Also a snapshot, of the links in which this table holds the foreign key. Entries that are not
// CPatteCle are left out.
std::vector<CPatteCle*> ForeignKeysOf(const CTable& table)
{
    std::vector<CPatteCle*> links;
    for (int position = table.GetFirstForeignKeyPos(); position >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table.GetNextForeignKey(position)))
            links.push_back(link);
    return links;
}

// The opposite direction: the links through which tables reference this one. A caller that needs
// both sides of a table's links has to go through both lists.
std::vector<CPatteCle*> ReferencingLinksOf(const CTable& table)
{
    std::vector<CPatteCle*> links;
    for (int position = table.GetFirstReferencingLinkPos(); position >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table.GetNextReferencingLink(position)))
            links.push_back(link);
    return links;
}

void RebuildComposition(const CTable& table)
{
    // The list only points to the attributes and is dropped on return; the levels are read in the
    // table's order, so the attributes must be in their final places before this is called.
    CObList attributes;
    for (CAttribut* attribute : AttributesOf(table))
        attributes.AddTail(attribute);
    RebuildCompositionFromLevels(attributes);
}

// What the user selected in the model's view goes with the deletion: the
// deletion steps leave it alone.
BOOL IsProtectedByView(CMessageObject* object)
{
    // A null object, or a document without a diagram state, counts as not protected. Only the
    // first diagram state of the document is consulted.
    const CDiagramState* state = object ? GetFirstDiagramState(object->GetDocument()) : nullptr;
    return state && state->IsObjectSelected(object);
}

// Every attribute reached from `attribute` through the foreign keys of its
// table: the attribute each pair references, then recursively. The visited
// set ends cycles of references.
void CollectReferencedChain(CAttribut* attribute, std::set<CAttribut*>& chain)
{
    // The starting attribute is not put in the set here, so callers seed it themselves. An
    // attribute already in the set is not followed again: with A referencing B and B referencing
    // A, a set seeded with A gains B, then the second visit to A stops the recursion.
    CTable* table = attribute ? attribute->GetTable() : nullptr;
    if (!table)
        return;
    for (CPatteCle* link : ForeignKeysOf(*table))
        if (CAttribut* referenced = link->FindReferencedAttribute(attribute);
            referenced && chain.insert(referenced).second)
            CollectReferencedChain(referenced, chain);
}

// Whether `a` and `b` carry the same key value through different paths: a
// foreign key of each whose chains of referenced attributes meet, while the
// two links lead to different tables.
BOOL ShareKeyValue(CAttribut* a, CAttribut* b)
{
    // Both attributes are looked for in the links of a's table, so b is expected to belong to it
    // too. Example: a references P.x and b references Q.y, and both P.x and Q.y reference R.k. The
    // chains are {P.x, R.k} and {Q.y, R.k}; they meet at R.k, so the answer is TRUE.
    CTable* table = a ? a->GetTable() : nullptr;
    if (!table)
        return FALSE;
    for (CPatteCle* first : ForeignKeysOf(*table)) {
        CAttribut* fromA = first->FindReferencedAttribute(a);
        if (!fromA)
            continue;
        std::set<CAttribut*> chainA{fromA};
        // The set already holds fromA, so two links also match when one chain ends directly on the
        // attribute the other passes through.
        CollectReferencedChain(fromA, chainA);
        for (CPatteCle* second : ForeignKeysOf(*table)) {
            CAttribut* fromB = second->FindReferencedAttribute(b);
            if (!fromB || second->GetParentTable() == first->GetParentTable())
                continue;
            std::set<CAttribut*> chainB{fromB};
            CollectReferencedChain(fromB, chainB);
            for (CAttribut* shared : chainB)
                if (chainA.count(shared))
                    return TRUE;
        }
    }
    return FALSE;
}

} // namespace

// --- Paste merge ------------------------------------------------------------------------------

void CTable::RestructureItems(CMapIdToOb* oldToNew, CMessageObject* target, CObList* deletions,
                              CUserTypesMap* pastedUserTypes)
{
    // Merges what was pasted with a table into the target table. Attributes come first, then
    // indexes, then the primary key, because index columns and key members are found through the
    // old-to-new map that the earlier steps fill. Pasted items that the target does not take over
    // go to the deletions list, which the caller disposes of.
    auto* owner = DYNAMIC_DOWNCAST(CTable, target);
    CMessageDoc* doc = owner ? owner->GetDocument() : nullptr;
    if (!owner || !doc || !oldToNew || !deletions) {
        // Nothing can be merged: what came with the table goes back to the caller.
        if (deletions)
            CollectDependents(deletions);
        m_pasteAttributes.RemoveAll();
        m_pasteIndexes.RemoveAll();
        m_pPastePrimaryKey = nullptr;
        return;
    }
    const BOOL fromOther = doc->IsPasteFromOtherModel();
    // Existing items are overwritten only when the paste comes from another model and overwriting
    // is on. Each later replace option is tested together with this flag.
    const BOOL replacing = fromOther && doc->GetOverwriteOnPaste();

    TablePasteChoices options;
    if (doc->IsSubscribingInProgress()) {
        options.deleteMissing = TRUE;
    } else if (replacing && owner->GetAttributeCount() > 0) {
        CString question;
        question.Format(AfxLoadString(kIdsReplaceTable), static_cast<LPCTSTR>(owner->GetName()));
        CRelationalDialogHost* host = GetRelationalDialogHost();
        // The question is put again only while the choices contradict each other: replacing the
        // key without adding attributes could leave key members with nothing to stand for them.
        // Without a dialog host the answer counts as a cancel, so the loop ends at its first turn.
        for (;;) {
            const INT_PTR answer = host ? host->AskTablePaste(question, options) : static_cast<INT_PTR>(IDCANCEL);
            if (!options.replaceKey || options.addAttributes)
                break;
            // A dialog closed without a valid choice would come back forever:
            // the key is then kept rather than replaced without its attributes.
            if (answer != IDOK) {
                options.replaceKey = FALSE;
                break;
            }
            AfxMessageBox(AfxLoadString(kIdsKeyNeedsNewAttributes), MB_OK | MB_ICONEXCLAMATION);
        }
    }

    // The source model's ids of the pasted items, read before any of them is renumbered.
    std::vector<std::pair<CAttribut*, LONG>> pastedAttributes;
    for (POSITION pos = m_pasteAttributes.GetHeadPosition(); pos;)
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, m_pasteAttributes.GetNext(pos)))
            pastedAttributes.emplace_back(attribute, attribute->GetId());
    std::vector<std::pair<CIndex*, LONG>> pastedIndexes;
    for (POSITION pos = m_pasteIndexes.GetHeadPosition(); pos;)
        if (auto* index = DYNAMIC_DOWNCAST(CIndex, m_pasteIndexes.GetNext(pos)))
            pastedIndexes.emplace_back(index, index->GetId());

    // Attributes.
    int b = 0;
    for (auto& [item, oldId] : pastedAttributes) {
        // Counts every pasted attribute, also those skipped below, so that the position stays the
        // one it had in the source table.
        const int at = b++;
        // A damaged payload can list one item twice: once taken it is not taken again.
        if (doc->ContainsObject(item))
            continue;
        if (CAttribut* same = owner->FindAttribute(item->GetName(), FALSE)) {
            // The mapping is recorded even if the existing attribute is left unchanged. Pasted
            // indexes and the pasted key can then refer to the attribute of the same name that the
            // target already had.
            oldToNew->SetAt(oldId, same);
            Discard(deletions, item);
            if (!options.replaceAttributes || !replacing)
                continue;
            same->MoveComponents(nullptr, FALSE);
            // The attribute is already counted in the table, so the last valid place is the count
            // minus one. With 2 attributes, one pasted at place 5 moves its namesake to 1, whereas
            // a new attribute, not yet counted, would be inserted at 2.
            owner->MoveAttribute(same, std::min(at, owner->GetAttributeCount() - 1));
            doc->CloneIntoExisting(same, item);
            same->RemapUserType(pastedUserTypes);
            continue;
        }
        if (!options.addAttributes) {
            Discard(deletions, item);
            continue;
        }
        // Unlike an index or a key, the pasted attribute itself enters the model. Its former id is
        // cleared here, which is why the map below is filled from the saved oldId.
        item->SetId(0);
        item->SetTransformCode(0);
        item->SetTransformSubCode(0);
        // Nothing has been linked to the table yet, so a refused attribute only has to be
        // discarded. As it gets no entry in the map, index columns and key members that name it
        // are dropped later.
        if (!doc->AddObject(item, -1)) {
            Discard(deletions, item);
            continue;
        }
        item->SetTable(owner);
        owner->InsertAttribute(std::min(at, owner->GetAttributeCount()), item);
        oldToNew->SetAt(oldId, item);
        item->RemapUserType(pastedUserTypes);
    }
    if (options.deleteMissing) {
        // By id: one deletion can take other attributes with it.
        std::vector<LONG> missing;
        // Runs after the additions: a column just added bears a pasted name and so is not missing.
        // Case is ignored, so a pasted "Code" keeps an existing "CODE".
        for (CAttribut* attribute : AttributesOf(*owner)) {
            BOOL pasted = FALSE;
            for (const auto& entry : pastedAttributes)
                pasted = pasted || CompareTextNoCase(entry.first->GetName(), attribute->GetName()) == 0;
            if (!pasted)
                missing.push_back(attribute->GetId());
        }
        // Each id is looked up again just before the deletion, and one that no longer leads to an
        // attribute is passed over.
        for (LONG id : missing)
            if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, doc->FindById(id)))
                doc->DeleteObject(attribute, kDeleteWithFigures);
    }
    m_pasteAttributes.RemoveAll();
    RebuildComposition(*owner);

    // Indexes: the pasted columns name source attributes, so they are set
    // aside and given, translated, to the index that is kept.
    for (auto& [pasted, oldId] : pastedIndexes) {
        std::vector<std::pair<LONG, LONG>> columns;
        for (int position = pasted->GetFirstColumnPos(); position >= 0;)
            if (CItemIndex* column = pasted->GetNextColumn(position))
                columns.emplace_back(column->GetAttributeId(), column->GetOrder());
        CIndex* retained = nullptr;
        if (CIndex* existing = owner->FindIndex(pasted->GetName())) {
            oldToNew->SetAt(oldId, existing);
            Discard(deletions, pasted);
            if (options.modifyIndexes && replacing) {
                doc->CloneIntoExisting(existing, pasted);
                // The columns are emptied after the content is copied, because the pasted ones
                // have to be translated to the target's attributes before they can be put in
                // below.
                existing->RemoveAllColumns();
                retained = existing;
            } else if (!options.modifyIndexes) {
                retained = existing;
            }
        } else if (options.addIndexes) {
            if (CIndex* fresh = FreshCopy(doc, pasted)) {
                fresh->SetTable(owner, FALSE);
                owner->InsertIndex(-1, fresh);
                oldToNew->SetAt(oldId, fresh);
                retained = fresh;
            }
            // Discarded whether or not the copy succeeded: the copy is what enters the model,
            // never the pasted index itself.
            Discard(deletions, pasted);
        } else {
            Discard(deletions, pasted);
        }
        if (!retained)
            continue;
        for (const auto& [attributeId, order] : columns) {
            // A column whose attribute did not make it into the target translates to null and is
            // left out. The index becomes a dependent of the attribute only when InsertColumn
            // accepted the column, which keeps the two sides in step.
            auto* attribute = DYNAMIC_DOWNCAST(CAttribut, Translate(oldToNew, attributeId));
            if (attribute && retained->InsertColumn(-1, attribute, order))
                attribute->InsertDependent(-1, retained);
        }
    }
    m_pasteIndexes.RemoveAll();

    // Primary key.
    CClePrimaire* pastedKey = m_pPastePrimaryKey;
    m_pPastePrimaryKey = nullptr;
    if (!pastedKey)
        return;
    // Pairs of place in the pasted key and source id, so that sorting restores the key's own
    // order. If the table lists ids 10 and 20 but the key lists 20 then 10, the pairs are (1, 10)
    // and (0, 20), and sorting puts 20 first.
    std::vector<std::pair<int, LONG>> keyAttributeIds;
    for (const auto& [attribute, oldId] : pastedAttributes)
        if (const int at = pastedKey->FindAttribute(oldId); at >= 0)
            keyAttributeIds.emplace_back(at, oldId);
    std::sort(keyAttributeIds.begin(), keyAttributeIds.end());
    std::vector<std::pair<int, LONG>> keyIndexIds;
    for (const auto& [index, oldId] : pastedIndexes)
        if (const int at = pastedKey->FindIndex(oldId); at >= 0)
            keyIndexIds.emplace_back(at, oldId);
    std::sort(keyIndexIds.begin(), keyIndexIds.end());

    CClePrimaire* key = owner->GetPrimaryKey();
    std::vector<CAttribut*> former;
    // The pasted key is never put in the model: its content goes to the existing key or to a fresh
    // copy. It can still be read below, since being discarded only puts it on the list.
    Discard(deletions, pastedKey);
    if (key) {
        oldToNew->SetAt(pastedKey->GetId(), key);
        // The map entry is made before this exit, so references to the pasted key lead to the
        // existing one even when that key is left as it is.
        if (!options.replaceKey || !replacing)
            return;
        doc->CloneIntoExisting(key, pastedKey);
        for (int position = key->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = key->GetNextAttribute(position))
                former.push_back(attribute);
        // The indexes are gathered before any is detached, so that SetKey cannot disturb the walk
        // by index number. Those that the pasted key names are attached again at the end.
        std::vector<CIndex*> supporting;
        for (int i = 0; i < key->GetIndexCount(); ++i)
            if (auto* index = DYNAMIC_DOWNCAST(CIndex, key->GetIndexAt(i)))
                supporting.push_back(index);
        for (CIndex* index : supporting)
            index->SetKey(nullptr);
    } else {
        key = FreshCopy(doc, pastedKey);
        if (!key)
            return;
        key->SetTable(owner, FALSE);
        owner->SetPrimaryKey(key, FALSE);
        oldToNew->SetAt(pastedKey->GetId(), key);
    }

    // Example: the former key has A and B, the pasted one B and C. The members become B and C; B
    // is already in place, C is inserted and propagated, then A is removed along with the columns
    // it had migrated. A member translated twice to the same attribute counts once.
    std::vector<CAttribut*> members;
    BOOL added = FALSE;
    for (const auto& entry : keyAttributeIds) {
        auto* attribute = DYNAMIC_DOWNCAST(CAttribut, Translate(oldToNew, entry.second));
        if (!attribute || std::find(members.begin(), members.end(), attribute) != members.end())
            continue;
        members.push_back(attribute);
        if (std::find(former.begin(), former.end(), attribute) != former.end())
            continue;
        key->InsertAttribute(-1, attribute);
        attribute->SetPrimaryKey(key);
        added = TRUE;
    }
    // One propagation is enough for all the new members, and it comes after the last insertion so
    // that it sees them together.
    if (added)
        owner->PropagatePrimaryKey();
    for (CAttribut* attribute : former) {
        if (std::find(members.begin(), members.end(), attribute) != members.end())
            continue;
        // The attribute leaves the key before its migrated columns are deleted. Those columns only
        // existed because it was a member.
        key->RemoveAttribute(attribute);
        attribute->SetPrimaryKey(nullptr);
        owner->DeleteMigratedColumns(attribute);
    }
    for (const auto& entry : keyIndexIds) {
        auto* index = DYNAMIC_DOWNCAST(CIndex, Translate(oldToNew, entry.second));
        if (!index)
            continue;
        // The attributes of the key are settled by now, which RebuildFromKey needs. The FindIndex
        // test keeps an index from being listed twice in the key.
        index->SetKey(key);
        if (key->FindIndex(index->GetId()) < 0)
            key->InsertIndex(-1, index);
        index->RebuildFromKey();
    }
}

// --- Duplication ------------------------------------------------------------------------------

CMessageObject* CTable::Duplicate(CMessageDoc* document, const CString& prefix)
{
    (void)prefix; // the copy is named after this table; its items after the copy
    // The copy is filled in a set order: the key and the indexes are duplicated first, then each
    // attribute is duplicated and at once entered in the new key and the new indexes that match
    // those of its original. A table that cannot be duplicated gives null.
    auto* copy = DYNAMIC_DOWNCAST(CTable, CDataObject::Duplicate(document, CString()));
    if (!copy)
        return copy;
    const CString owner = copy->GetName();
    CClePrimaire* key = GetPrimaryKey();
    CClePrimaire* newKey = nullptr;
    if (key) {
        newKey = DYNAMIC_DOWNCAST(CClePrimaire, key->Duplicate(document, owner));
        if (newKey) {
            newKey->SetTable(copy, FALSE);
            copy->SetPrimaryKey(newKey, FALSE);
        }
    }
    // Only this table's own indexes, collected once: the list is gone through again for every
    // attribute below.
    std::vector<CIndex*> indexes;
    for (int position = GetFirstIndexPos(); position >= 0;)
        if (CIndex* index = GetNextIndex(position))
            indexes.push_back(index);
    for (CIndex* index : indexes)
        if (auto* newIndex = DYNAMIC_DOWNCAST(CIndex, index->Duplicate(document, owner))) {
            newIndex->SetTable(copy, FALSE);
            copy->InsertIndex(-1, newIndex);
        }
    for (CAttribut* attribute : AttributesOf(*this)) {
        auto* newAttribute = DYNAMIC_DOWNCAST(CAttribut, attribute->Duplicate(document, owner));
        if (!newAttribute)
            continue;
        newAttribute->SetTable(copy);
        copy->InsertAttribute(-1, newAttribute);
        // Membership is decided on the original attribute and the original key, then repeated on
        // the copies. If the key could not be duplicated, the attributes are still copied, without
        // a key.
        if (newKey && key && key->FindAttribute(attribute->GetId()) >= 0) {
            newKey->InsertAttribute(-1, newAttribute);
            newAttribute->SetPrimaryKey(newKey);
        }
        for (CIndex* index : indexes) {
            const CItemIndex* column = index->FindColumn(attribute);
            if (!column)
                continue;
            // The new index is found by its short name, the link between an index and its copy
            // here. The order of the column is carried over, and the attribute registers the index
            // as a dependent only if the column was accepted.
            for (int position = copy->GetFirstIndexPos(); position >= 0;) {
                CIndex* newIndex = copy->GetNextIndex(position);
                if (newIndex && newIndex->GetShortName() == index->GetShortName() &&
                    newIndex->InsertColumn(-1, newAttribute, column->GetOrder()))
                    newAttribute->InsertDependent(-1, newIndex);
            }
        }
    }
    // Comes last, once all the attributes of the copy are in place, because the composition is
    // read from their levels and order.
    RebuildComposition(*copy);
    return copy;
}

// --- Key attributes ---------------------------------------------------------------------------

void CTable::ReorderKeyAttributes()
{
    CClePrimaire* key = GetPrimaryKey();
    if (!key)
        return;
    std::vector<CAttribut*> keyAttributes;
    for (int position = key->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = key->GetNextAttribute(position))
            keyAttributes.push_back(attribute);
    // The first key attribute of each sort, in the key's order: one that is also in a foreign key,
    // and one that is the table's own.
    CAttribut* inForeignKey = nullptr;
    CAttribut* ownKey = nullptr;
    for (CAttribut* attribute : keyAttributes) {
        CAttribut*& slot = CountForeignKeysWith(attribute) > 0 ? inForeignKey : ownKey;
        if (!slot)
            slot = attribute;
    }
    // The columns go just after the table's own key attribute, unless the migrated one already
    // stands before it. With the own one at 2 and the migrated one at 4, insertion is 3; with the
    // migrated one at 0, it becomes 0. Without an own key attribute it is 0.
    int insertion = ownKey ? FindAttributeIndex(ownKey->GetId()) + 1 : 0;
    const int foreignAt = inForeignKey ? FindAttributeIndex(inForeignKey->GetId()) : 0;
    if (foreignAt < insertion - 1)
        insertion = foreignAt;

    // Links whose first pair migrates a key attribute come first.
    std::vector<CPatteCle*> keyLinks;
    std::vector<CPatteCle*> otherLinks;
    for (CPatteCle* link : ForeignKeysOf(*this)) {
        CCoupleAttributs* couple = link->GetCoupleAt(0);
        CAttribut* first = couple ? couple->GetForeignKeyAttribute() : nullptr;
        (first && key->FindAttribute(first->GetId()) >= 0 ? keyLinks : otherLinks).push_back(link);
    }
    keyLinks.insert(keyLinks.end(), otherLinks.begin(), otherLinks.end());
    for (CPatteCle* link : keyLinks)
        for (int position = link->GetFirstCouplePosition(); position >= 0;) {
            CCoupleAttributs* couple = link->GetNextCouple(position);
            CAttribut* attribute = couple ? couple->GetForeignKeyAttribute() : nullptr;
            if (!attribute || FindAttributeIndex(attribute->GetId()) < 0)
                continue;
            RemoveAttribute(attribute);
            // The removal has just lowered the count by one, hence the clamp: in a table of 3
            // attributes an insertion at 3 becomes 2.
            InsertAttribute(std::clamp(insertion, 0, GetAttributeCount()), attribute);
            ++insertion;
        }

    // The key lists its attributes in the table's order.
    for (CAttribut* attribute : keyAttributes)
        key->RemoveAttribute(attribute);
    // Going through the table and adding at the end of the key is what gives the key the table's
    // order. Each attribute is told its key again as it goes back in.
    for (CAttribut* attribute : AttributesOf(*this))
        if (std::find(keyAttributes.begin(), keyAttributes.end(), attribute) != keyAttributes.end()) {
            key->InsertAttribute(-1, attribute);
            attribute->SetPrimaryKey(key);
        }
    RefreshFigureRows();
}

void CTable::OrderAttributesByForeignKeys()
{
    // The columns of the links that feed the key first, then those of the
    // other links, each link's in its couples' order; then the rest as they were.
    CClePrimaire* key = GetPrimaryKey();
    std::vector<CPatteCle*> keyLinks;
    std::vector<CPatteCle*> otherLinks;
    for (CPatteCle* link : ForeignKeysOf(*this)) {
        // One pair that leads to a key attribute is enough, wherever it stands in the link, and
        // the walk stops there. Without a primary key all the links count as others.
        BOOL feedsKey = FALSE;
        for (int position = link->GetFirstCouplePosition(); position >= 0 && !feedsKey;) {
            CCoupleAttributs* couple = link->GetNextCouple(position);
            CAttribut* attribute = couple ? couple->GetForeignKeyAttribute() : nullptr;
            feedsKey = attribute && key && key->FindAttribute(attribute->GetId()) >= 0;
        }
        (feedsKey ? keyLinks : otherLinks).push_back(link);
    }
    keyLinks.insert(keyLinks.end(), otherLinks.begin(), otherLinks.end());
    // Everything before this place is settled. Example: columns A, B, C, D, a first link on C and
    // a second on B and C. C moves to 0, giving C, A, B, D; B moves to 1, giving C, B, A, D; C is
    // then found at 0, below 2, and stays.
    int insertion = 0;
    for (CPatteCle* link : keyLinks)
        for (int position = link->GetFirstCouplePosition(); position >= 0;) {
            CCoupleAttributs* couple = link->GetNextCouple(position);
            CAttribut* attribute = couple ? couple->GetForeignKeyAttribute() : nullptr;
            const int at = attribute ? FindAttributeIndex(attribute->GetId()) : -1;
            if (at < insertion) // not in this table, or placed already by an earlier link
                continue;
            MoveAttribute(attribute, insertion);
            ++insertion;
        }
    if (!key)
        return;
    std::vector<CAttribut*> keyAttributes;
    for (int position = key->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = key->GetNextAttribute(position))
            keyAttributes.push_back(attribute);
    // The key is emptied and filled again from the table, so that its members follow the new
    // column order.
    for (CAttribut* attribute : keyAttributes)
        key->RemoveAttribute(attribute);
    for (CAttribut* attribute : AttributesOf(*this))
        if (std::find(keyAttributes.begin(), keyAttributes.end(), attribute) != keyAttributes.end()) {
            key->InsertAttribute(-1, attribute);
            attribute->SetPrimaryKey(key);
        }
    RefreshFigureRows();
}

// --- Attribute deletion -----------------------------------------------------------------------

BOOL CTable::OfferAttributeMerge(CAttribut* attribute)
{
    // Offers to let another attribute of the table take the place of one that carries the same key
    // value. TRUE means the links now use the chosen attribute; each FALSE exit comes before any
    // link is changed.
    if (!attribute)
        return FALSE;
    std::vector<CPatteCle*> foreignKeys;
    // FindReferencedAttribute gives a result when the attribute is a foreign key column of the
    // link. The second list holds the links where the attribute is the referenced side. Links
    // selected in the view are kept out of both.
    for (CPatteCle* link : ForeignKeysOf(*this))
        if (!IsProtectedByView(link) && link->FindReferencedAttribute(attribute))
            foreignKeys.push_back(link);
    std::vector<CPatteCle*> referencing;
    for (CPatteCle* link : ReferencingLinksOf(*this))
        if (!IsProtectedByView(link) && link->FindForeignKeyAttribute(attribute))
            referencing.push_back(link);
    if (foreignKeys.empty() && referencing.empty())
        return FALSE;

    CObList candidates;
    for (CAttribut* other : AttributesOf(*this)) {
        // A candidate must have the same definition as the attribute, besides carrying the same
        // key value.
        if (other == attribute || IsProtectedByView(other) || !CompareDataItemDefinitions(other, attribute, nullptr))
            continue;
        // When other links reference the attribute, its replacement will be referenced in turn, so
        // it has to be in the primary key.
        if (!referencing.empty() && !other->IsInPrimaryKey())
            continue;
        if (ShareKeyValue(attribute, other))
            candidates.AddTail(other);
    }
    if (candidates.IsEmpty())
        return FALSE;
    CRelationalDialogHost* host = GetRelationalDialogHost();
    CDataItem* answer = host ? host->ChooseMergeAttribute(attribute, candidates) : nullptr;
    // The answer must be one of the candidates offered; closing the dialog without a choice, or
    // having no host, changes nothing.
    if (!answer || !candidates.Find(answer))
        return FALSE;
    auto* chosen = DYNAMIC_DOWNCAST(CAttribut, answer);
    if (!chosen)
        return FALSE;
    const auto replace = [&](CPatteCle* link, BOOL foreignKeySide) {
        // Goes backwards because removing a pair shifts those after it. The new pair goes in at
        // the same place, so the order of the pairs is kept.
        for (int i = link->GetCoupleCount() - 1; i >= 0; --i) {
            CCoupleAttributs* couple = link->GetCoupleAt(i);
            CAttribut* foreignKey = couple->GetForeignKeyAttribute();
            CAttribut* referenced = couple->GetReferencedAttribute();
            if ((foreignKeySide ? foreignKey : referenced) != attribute)
                continue;
            link->RemoveCoupleAt(i);
            CAttribut* newForeignKey = foreignKeySide ? chosen : foreignKey;
            CAttribut* newReferenced = foreignKeySide ? referenced : chosen;
            // The link may already hold the new pair. With pairs a to P.x and b to P.x, replacing
            // a by b would give b to P.x twice, so the first is just removed and the link has one
            // pair fewer.
            if (!link->HasCouple(newForeignKey, newReferenced))
                link->InsertCouple(newForeignKey, newReferenced, i);
        }
    };
    for (CPatteCle* link : foreignKeys)
        replace(link, TRUE);
    for (CPatteCle* link : referencing)
        replace(link, FALSE);
    return TRUE;
}

WORD CTable::DeleteAttributeLinks(WORD mode, CAttribut* attribute)
{
    if (!attribute)
        return mode;
    // Works in two stages: first the pairs that use the attribute are taken out of the links, then
    // the user is asked about what they leave behind, namely the copied columns and the links
    // without pairs. Nothing is deleted while the links are being walked.
    std::vector<CAttribut*> copies;
    std::vector<CPatteCle*> emptied;
    // A link the transformation made (its source set) stays, even emptied.
    const auto collectEmptied = [&](CPatteCle* link) {
        if (link->GetCoupleCount() == 0 && link->GetSource() == 0 && !IsProtectedByView(link) &&
            std::find(emptied.begin(), emptied.end(), link) == emptied.end())
            emptied.push_back(link);
    };
    for (CPatteCle* link : ForeignKeysOf(*this)) {
        if (IsProtectedByView(link))
            continue;
        // Backwards again, so that a removal does not make the loop skip the next pair.
        for (int i = link->GetCoupleCount() - 1; i >= 0; --i)
            if (link->GetCoupleAt(i)->GetForeignKeyAttribute() == attribute)
                link->RemoveCoupleAt(i);
        collectEmptied(link);
    }
    for (CPatteCle* link : ReferencingLinksOf(*this)) {
        if (IsProtectedByView(link))
            continue;
        for (int i = link->GetCoupleCount() - 1; i >= 0; --i) {
            CCoupleAttributs* couple = link->GetCoupleAt(i);
            if (couple->GetReferencedAttribute() != attribute)
                continue;
            // The column on the foreign key side is remembered before the pair that leads to it is
            // removed. It is kept once, though several links may reach it, so the user is not
            // asked twice.
            if (CAttribut* copy = couple->GetForeignKeyAttribute();
                copy && !IsProtectedByView(copy) && std::find(copies.begin(), copies.end(), copy) == copies.end())
                copies.push_back(copy);
            link->RemoveCoupleAt(i);
        }
        collectEmptied(link);
    }
    // From here on objects are deleted, which needs a document. In silent mode the copied columns
    // and the emptied links stay where they are.
    if (mode == kSilentDeletion || !m_pDocument)
        return mode;

    BOOL all = FALSE;
    for (CAttribut* copy : copies) {
        // An earlier deletion may have taken this one with it, so its presence in the document is
        // checked before it is used.
        if (!m_pDocument->ContainsObject(copy))
            continue;
        if (mode != kNoQuestions && !all) {
            CObList attached;
            attached.AddTail(copy);
            CRelationalDialogHost* host = GetRelationalDialogHost();
            // Without a dialog host the copied column is kept. Keeping one does not end the loop:
            // the next is asked about in turn.
            const LONG answer = host ? host->AskDeleteAttached(attribute, attached) : CRelationalDialogHost::kKeepAttached;
            if (answer == CRelationalDialogHost::kKeepAttached)
                continue;
            // Spares the questions for the remaining columns only; the emptied links below are
            // still asked about one by one.
            all = answer == CRelationalDialogHost::kDeleteAllAttached;
        }
        m_pDocument->DeleteObject(copy, static_cast<SHORT>(mode));
    }
    for (CPatteCle* link : emptied) {
        if (!m_pDocument->ContainsObject(link))
            continue;
        if (mode != kNoQuestions) {
            CString question;
            question.Format(GetDLLText(kDeleteLinkQuestion), static_cast<LPCTSTR>(link->GetName()));
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
                continue;
        }
        m_pDocument->DeleteObject(link, static_cast<SHORT>(mode));
    }
    return mode;
}

void CTable::NotifyViewsOfDeletedAttribute(CAttribut* attribute)
{
    std::vector<CVueSQL*> views;
    // The views are collected first, so that one leaving the list while it drops the attribute
    // does not shift the numbers of the others.
    for (int i = 0; i < GetUsingViewCount(); ++i)
        if (auto* view = DYNAMIC_DOWNCAST(CVueSQL, GetUsingViewAt(i)))
            views.push_back(view);
    for (CVueSQL* view : views)
        view->DropAttribute(attribute);
}
