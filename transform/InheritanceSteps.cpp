// The step "Héritages Phase 1": each inheritance between a generic entity
// and a sub-type reshapes their two tables by the inheritance's option: the
// sub-type refers to the generic table (0), also takes its plain columns
// (1), takes its links too while the generic table goes (2), or the generic
// table takes the sub-type's columns and links while the sub-type's table
// goes (3). The emptied tables leave after the history tables are made.

#include "transform/TransformationRun.h"

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Heritage.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <set>
#include <vector>

using namespace transform;

// The records derive from CObject because they are kept in a CObList, which stores CObject
// pointers. That is why they are cast back each time they are read.
IMPLEMENT_DYNCREATE(CAssociationHeritage, CObject)

namespace {

// Heritages with another type code are passed over, both when the records are collected and when
// MovedByInheritance walks the model.
constexpr WORD kEntityInheritance = 17;
constexpr int kDllAlternateKeyPrefix = 22; // "AK_"
constexpr LONG kAscending = 1;

// These numbers are compared directly with what GetGenerationMode returns, so they cannot be
// reordered or renumbered on their own.
enum : long { kDuplicateIdentifier = 0, kDuplicateContent = 1, kRemoveGeneric = 2, kRemoveSubTypes = 3 };

long OptionOf(const CAssociationHeritage* record) { return record->inheritance->GetGenerationMode(); }

// Gives nullptr for a null object, for one without a counterpart and for one whose counterpart is
// not a table. The answer changes during the run: RemoveMergedTables clears the counterpart of the
// entities whose tables go.
CTable* TableOf(CMessageObject* object)
{
    return object ? DYNAMIC_DOWNCAST(CTable, object->GetCounterpart()) : nullptr;
}

// Guards the renames in these steps: when the user's changes are kept in an existing target model,
// an object found again keeps its name.
BOOL Keeping(const CTransformationRun& run) { return run.options.keepChanges == 1 && run.newTargetModel == 0; }

// The column joins the index once, and the column lists the index.
void AddIndexColumn(CIndex* index, CAttribut* column)
{
    if (index->FindColumn(column))
        return;
    index->InsertColumn(-1, column, kAscending);
    column->InsertDependent(-1, index);
}

// An index on one column, by its codes or its name "I_<column>", found
// again, made or renamed.
CIndex* SingleColumnIndex(CTransformationRun& run, CTable* table, CAttribut* column, BOOL unique)
{
    // The short name is checked before it is qualified with the table. A column with short name
    // NUM gives I_NUM.
    CString shortName = "I_" + column->ShortName();
    run.targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &shortName, FALSE);
    const CString name = table->QualifyItemName(shortName);
    const WORD first = column->GetTransformCode();
    const WORD second = column->GetTransformSubCode();
    CIndex* index = FindPreviousIndex(run, table, name, first, second);
    if (!index)
        index = DYNAMIC_DOWNCAST(CIndex, run.CreateIndex(table, name, second, first));
    else if (!Keeping(run) && index->GetName().CompareNoCase(name) != 0)
        run.RenameGenerated(index, run.MakeUnique(name, kIndex, index));
    if (!index)
        return nullptr;
    // From here on a found index is treated like a new one, so its counterpart, uniqueness and
    // column are brought up to date on each run.
    index->SetCounterpart(column);
    index->SetUnique(unique);
    AddIndexColumn(index, column);
    index->RebuildFromKey();
    run.PlaceIndexFigures(table, index);
    return index;
}

} // namespace

CAssociationHeritage::CAssociationHeritage(CMessageObject* generic, CMessageObject* subType, CHeritage* heritage,
                                           CMessageObject* generic_leg, CMessageObject* subType_leg)
    : inheritance(heritage), genericLeg(generic_leg), subTypeLeg(subType_leg)
{
    // Source is the side whose content moves, destination the side that receives it. For options 0
    // to 2 the generic entity is the source; for option 3 the sub-type is. The two legs keep their
    // roles whatever the option.
    const BOOL folded = heritage->GetGenerationMode() == kRemoveSubTypes;
    source = folded ? subType : generic;
    destination = folded ? generic : subType;
}

// The records outlive this step: IsInheritancePair reads them, and RemoveMergedTables uses them to
// find the emptied tables before it deletes them.
void CTransformationRun::TransformInheritances()
{
    CollectInheritances();
    if (inheritances.IsEmpty())
        return;
    SortInheritances();
    // Counted after the sort, which may have dropped records.
    const int count = static_cast<int>(inheritances.GetCount());
    StatusProgressBegin(AfxLoadString(kIdsStepInheritances), count);
    for (POSITION pos = inheritances.GetHeadPosition(); pos;) {
        TransformInheritance(static_cast<CAssociationHeritage*>(inheritances.GetNext(pos)));
        StatusProgressStep();
    }
    StatusProgressEnd();
}

// Makes one record per sub-type, so an inheritance with three sub-types gives three records
// sharing the same heritage and generic leg. Records left from an earlier call are deleted first.
void CTransformationRun::CollectInheritances()
{
    DeleteRecordList(inheritances);
    for (const IndexedSource& source : indexedSourceObjects) {
        auto* inheritance = source.typeCode == kEntityInheritance ? DYNAMIC_DOWNCAST(CHeritage, source.object) : nullptr;
        if (!inheritance)
            continue;
        std::vector<CMessageLink*> legs;
        for (int p = inheritance->GetLegCount() > 0 ? 0 : -1; p >= 0;)
            if (CMessageLink* leg = inheritance->GetNextLeg(p))
                legs.push_back(leg);
        CMessageLink* genericLeg = nullptr;
        // The second flag marks the leg of the generic entity; the first leg carrying it is taken.
        for (CMessageLink* leg : legs)
            if (leg->GetSecondFlag()) {
                genericLeg = leg;
                break;
            }
        CMessageObject* generic = genericLeg ? genericLeg->GetSecondEnd() : nullptr;
        // Without a flagged leg, or with one that leads nowhere, the inheritance gives no record
        // at all.
        if (!generic)
            continue;
        CObList subTypes;
        inheritance->GetSubTypes(&subTypes);
        for (POSITION s = subTypes.GetHeadPosition(); s;) {
            auto* subType = static_cast<CMessageObject*>(subTypes.GetNext(s));
            // Stays null when no leg ends at this sub-type. The record is still made, so readers
            // of subTypeLeg must allow for null.
            CMessageLink* subTypeLeg = nullptr;
            for (CMessageLink* leg : legs)
                if (leg->GetSecondEnd() == subType) {
                    subTypeLeg = leg;
                    break;
                }
            inheritances.AddTail(new CAssociationHeritage(generic, subType, inheritance, genericLeg, subTypeLeg));
        }
    }
}

// Orders the records so that a table is complete before its content moves on. With A generic of B,
// B generic of C and option 1, the record from A to B comes before the one from B to C, so C also
// receives what B took from A. With option 3 the order turns round: C folds into B before B folds
// into A.
int CTransformationRun::SortInheritances()
{
    // A record comes after every record that fills its source side.
    std::vector<CAssociationHeritage*> waiting;
    for (POSITION pos = inheritances.GetHeadPosition(); pos;)
        waiting.push_back(static_cast<CAssociationHeritage*>(inheritances.GetNext(pos)));
    // This empties the list without deleting the records, which the waiting vector holds in the
    // meantime.
    inheritances.RemoveAll();
    while (!waiting.empty()) {
        auto ready = waiting.end();
        // The search restarts at the front each round and takes the first record that is ready, so
        // records independent of each other keep their order.
        for (auto it = waiting.begin(); it != waiting.end() && ready == waiting.end(); ++it) {
            BOOL filledLater = FALSE;
            // The record is compared with itself too, so one whose source and destination are the
            // same entity never becomes ready and is handled as a cycle.
            for (CAssociationHeritage* other : waiting)
                if (other->destination == (*it)->source)
                    filledLater = TRUE;
            if (!filledLater)
                ready = it;
        }
        // Records that merely wait on the cycle are dropped with it. Those already moved to the
        // list stay.
        if (ready == waiting.end()) {
            // A cycle: its records are dropped.
            for (CAssociationHeritage* record : waiting)
                delete record;
            break;
        }
        inheritances.AddTail(*ready);
        waiting.erase(ready);
    }
    return 1;
}

// The option selects the steps. Option 0 makes the link between the tables; 1 copies plain columns
// as well; 2 also moves the foreign keys and the links that reach the source; 3 copies and moves,
// but makes no link, as the source table is going away.
void CTransformationRun::TransformInheritance(CAssociationHeritage* record)
{
    CTable* source = TableOf(record->source);
    CTable* destination = TableOf(record->destination);
    // An entity without a table leaves the inheritance without effect, and so do two entities
    // sharing one table.
    if (!source || !destination || source == destination)
        return;
    const long option = OptionOf(record);
    if (record->inheritance->GetSqlViewFlag()) {
        if (option != kDuplicateIdentifier) {
            // Here the view starts with the destination's own columns. MigrateAttributes adds the
            // copied ones as it makes them, as long as buildingInheritanceView is set.
            inheritanceView = BuildMergedView(record);
            buildingInheritanceView = 1;
        } else {
            // Nothing is copied for option 0, so the view can take its columns from both tables at
            // once and the flag stays off.
            inheritanceView = BuildIdentifierView(record);
        }
    }
    // The copies come before any key is moved: MigrateForeignKeys looks for them through the
    // second counterpart set here.
    if (option != kDuplicateIdentifier)
        MigrateAttributes(source, destination, record);
    // Precedes the moved keys as well, since CopyInDestination falls back on the columns of this
    // link when the source's column was not copied.
    if (option != kRemoveSubTypes)
        LinkSubTypeTable(source, destination, record);
    if (option == kRemoveGeneric || option == kRemoveSubTypes) {
        MigrateForeignKeys(source, destination, record);
        // The keys moved next lie in child tables other than the destination, so the view stops
        // collecting columns before them. The view itself is kept until its figure is placed.
        buildingInheritanceView = 0;
        MigrateReferencingKeys(source, destination, record);
    }
    // The view is drawn beside the sub-type's table (the generic one's when sub-types fold).
    if (inheritanceView)
        PlaceViewFigures(inheritanceView, record->inheritance, destination);
    // Both members belong to the run, so they are reset here; otherwise the next record would add
    // its columns and joins to this view.
    inheritanceView = nullptr;
    buildingInheritanceView = 0;
    // Where every entity has its own identifier, the generic key's copies
    // in the sub-type table become an optional, uniquely indexed column.
    auto* generic = DYNAMIC_DOWNCAST(CConceptualData, record->inheritance->GetGenericObject());
    // What follows concerns option 2 alone, and only when the generic entity and all the sub-types
    // have identifiers of their own.
    if (option != kRemoveGeneric || !generic || !generic->HasOwnIdentifier() ||
        !record->inheritance->AllSubTypesHaveOwnIdentifier())
        return;
    CClePrimaire* key = source->GetPrimaryKey();
    for (int k = 0; key && k < key->GetAttributeCount(); ++k) {
        CAttribut* member = key->GetAttribute(k);
        // The name is tried first, then the couples of the links to the source table. Key columns
        // with no copy in the destination are passed over.
        CAttribut* namesake =
            member ? destination->FindAttribute(destination->QualifyItemName(member->ShortName()), FALSE) : nullptr;
        // The copy a link to the generic table made carries that table's name as a suffix.
        for (int p = destination->GetFirstForeignKeyPos(); p >= 0 && member && !namesake;)
            if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, destination->GetNextForeignKey(p));
                link && link->GetParentTable() == source)
                namesake = link->FindForeignKeyAttribute(member);
        if (!namesake)
            continue;
        // Membership is recorded on both sides, in the key's list and in the column's pointer, so
        // both are undone.
        if (CClePrimaire* destinationKey = destination->GetPrimaryKey(); destinationKey && namesake->IsInPrimaryKey()) {
            destinationKey->RemoveAttribute(namesake);
            namesake->SetPrimaryKey(nullptr);
        }
        namesake->SetMandatory(FALSE);
        namesake->ResetViewerStyles();
        SingleColumnIndex(*this, destination, namesake, TRUE);
    }
}

// Copies columns and records each pair in both directions. A copy made by an earlier run is found
// again and updated rather than made twice.
void CTransformationRun::MigrateAttributes(CTable* source, CTable* destination, CAssociationHeritage* record)
{
    const long option = OptionOf(record);
    const WORD inheritanceCode = record->inheritance->GetTransformCode();
    std::vector<CAttribut*> attributes;
    for (int p = source->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = source->GetNextAttribute(p))
            attributes.push_back(attribute);
    for (CAttribut* attribute : attributes) {
        // With options 1 and 2 the key columns reach the sub-type through the link of
        // LinkSubTypeTable, so copying them as well would double them. Foreign key columns are
        // left out too, and option 2 moves their keys later. Option 3 makes no such link and
        // therefore copies every column.
        if (option != kRemoveSubTypes &&
            (attribute->IsInPrimaryKey() || source->CountForeignKeysWith(attribute) > 0))
            continue;
        const CString name = destination->QualifyItemName(attribute->ShortName());
        // The copy is identified by the column's code together with the inheritance's code: column
        // 12 brought by inheritance 4 carries 12 and 4. This tells it from a copy brought by
        // another inheritance.
        CAttribut* copy = FindPreviousAttribute(destination, name, attribute->GetTransformCode(), inheritanceCode);
        if (!copy) {
            int position = -1;
            copy = attribute->CopyToTable(destination, &position, FALSE, FALSE, FALSE, CString(), FALSE);
            if (!copy)
                continue;
            // When the tables' prefixes differ by more than case, the source's prefix is
            // remembered under the id of the copy.
            if (options.attributePrefixes == 1 &&
                source->GetAttributePrefix().CompareNoCase(destination->GetAttributePrefix()) != 0)
                prefixByAttribute[copy->GetId()] = source->GetAttributePrefix();
            // The sub code also tells the view builders which columns of the destination came
            // through this inheritance.
            if (options.searchByName == 0) {
                copy->SetTransformCode(attribute->GetTransformCode());
                copy->SetTransformSubCode(inheritanceCode);
            }
            targetObjects.AddByName(copy);
            RecordCreated(copy);
        } else if (!Keeping(*this) && copy->GetName().CompareNoCase(name) != 0) {
            RenameGenerated(copy, MakeUnique(name, kAttribute, copy));
        }
        // Folded into the generic table, a sub-type's column holds nothing for the other rows.
        if (option == kRemoveSubTypes)
            copy->SetMandatory(FALSE);
        // The view column refers to the copy in the destination, not to the source's column, so it
        // does not depend on a table that may be removed.
        if (buildingInheritanceView && inheritanceView)
            AddViewColumn(inheritanceView, destination, copy, copy->ShortName(), nullptr, CString());
        PlaceColumnFigures(destination, copy, attribute);
        copy->SetCounterpart(attribute);
        // The back link goes into the second counterpart and leaves the source column's first one
        // untouched. It holds one copy at a time: a generic column copied into two sub-types
        // remembers the later one.
        attribute->SetSecondCounterpart(copy);
        // The component is hung under the copy of its composite, which exists by now only if the
        // composite comes earlier in the source's list. A copy already under the right parent is
        // not inserted again.
        if (CDataItem* composite = attribute->GetParent())
            if (auto* compositeCopy = DYNAMIC_DOWNCAST(CAttribut, composite->GetSecondCounterpart());
                compositeCopy && copy->GetParent() != compositeCopy) {
                copy->SetParent(compositeCopy, TRUE);
                compositeCopy->InsertComponent(-1, copy);
                compositeCopy->ResetViewerStyles();
                compositeCopy->UpdateLevel();
            }
        // Folded sub-types that all have their own identifier keep an index on it.
        if (option == kRemoveSubTypes && attribute->IsInPrimaryKey() &&
            record->inheritance->AllSubTypesHaveOwnIdentifier())
            SingleColumnIndex(*this, destination, copy, FALSE);
    }
}

// Makes the destination the child and the source the parent of a foreign key. The caller skips it
// for option 3, where the sub-type's table is not kept.
void CTransformationRun::LinkSubTypeTable(CTable* source, CTable* destination, CAssociationHeritage* record)
{
    // A foreign key needs a primary key to refer to, so nothing is made without one.
    if (!source->GetPrimaryKey())
        return;
    CHeritage* inheritance = record->inheritance;
    const long option = OptionOf(record);
    // Read before CreateForeignKey, because the choice rests on the key the sub-type had by
    // itself.
    CClePrimaire* destinationKey = destination->GetPrimaryKey();
    // The link becomes part of the sub-type's key when that table has no key columns yet, or when
    // no sub-type of the inheritance has an identifier of its own.
    const BOOL identifying = !destinationKey || destinationKey->GetAttributeCount() == 0 ||
                             (option != kRemoveSubTypes && inheritance->NoSubTypeHasOwnIdentifier());
    const CString name = ComposeName(inheritance->GetName(), inheritance->GetAlias(), FALSE, CString());
    CPatteCle* link = CreateForeignKey(destination, source, name, inheritance->GetTransformCode(), TRUE, identifying,
                                       TRUE);
    if (!link)
        return;
    SetReferentialRules(link, TRUE, identifying, FALSE, FALSE, FALSE, inheritance->GetName());
    PlaceInheritanceLinkFigures(record->genericLeg, record->destination, link);
    // The view needs the couples of this link to join the two tables, which is why it has to be
    // built before the link is made.
    if (inheritanceView)
        AddViewJoins(inheritanceView, link);
    inheritance->SetCounterpart(link);
    link->SetCounterpart(inheritance);
    // A sub-type with its own identifier still reaches one generic row at most.
    if (option == kRemoveSubTypes || inheritance->NoSubTypeHasOwnIdentifier())
        return;
    // Reached when some sub-type has its own identifier, so the link's columns need not form the
    // primary key. The unique alternate key is what then limits the sub-type to one row per
    // generic row.
    CString shortName;
    shortName.Format("%s%s%s", static_cast<LPCTSTR>(GetDLLText(kDllIndexPrefix)),
                     static_cast<LPCTSTR>(GetDLLText(kDllAlternateKeyPrefix)), static_cast<LPCTSTR>(source->GetName()));
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &shortName, FALSE);
    const CString indexName = destination->QualifyItemName(shortName);
    // Looked up by its name alone, and made with both codes at 0, unlike the indexes of
    // SingleColumnIndex.
    CIndex* index = destination->FindIndex(indexName);
    if (!index)
        index = DYNAMIC_DOWNCAST(CIndex, CreateIndex(destination, indexName, 0, 0));
    else if (!Keeping(*this) && index->GetName().CompareNoCase(indexName) != 0)
        RenameGenerated(index, MakeUnique(indexName, kIndex, index));
    if (!index)
        return;
    index->SetCounterpart(destination);
    index->SetAlternateKey(TRUE);
    index->SetUnique(TRUE);
    // All the foreign key columns share one index, so a key of two columns is unique as a pair and
    // not column by column. AddIndexColumn leaves out those already there from an earlier run.
    for (int p = link->GetFirstCouplePosition(); p >= 0;)
        if (CCoupleAttributs* couple = link->GetNextCouple(p); couple && couple->GetForeignKeyAttribute())
            AddIndexColumn(index, couple->GetForeignKeyAttribute());
    PlaceIndexFigures(destination, index);
}

// The order of the arguments counts: the first table must be the source and the second the
// destination. The answer depends on the records and on the entities' counterparts, so after
// RemoveMergedTables it is FALSE for any pair.
BOOL CTransformationRun::IsInheritancePair(CTable* table, CTable* other) const
{
    for (POSITION pos = inheritances.GetHeadPosition(); pos;) {
        const auto* record = static_cast<const CAssociationHeritage*>(inheritances.GetNext(pos));
        if (TableOf(record->source) == table && TableOf(record->destination) == other)
            return TRUE;
    }
    return FALSE;
}

// Walks the inheritances from entity to entity, breadth first, so it also finds moves over several
// levels. If G passes its links to S and S to T, both with option 2, the answer for G and T is
// TRUE although no single inheritance joins them.
BOOL CTransformationRun::MovedByInheritance(CTable* from, CTable* to) const
{
    CMessageObject* start = from ? from->GetCounterpart() : nullptr;
    CMessageObject* goal = to ? to->GetCounterpart() : nullptr;
    if (!start || !goal || start == goal)
        return FALSE;
    // The links of a removed generic table go down to its sub-types (2),
    // those of removed sub-types up to their generic table (3), level by level.
    std::vector<CMessageObject*> reached{start};
    // An entity enters the queue once, which ends the walk even when inheritances form a cycle.
    std::set<CMessageObject*> seen{start};
    // The vector grows inside the loop, so it is walked by index; an iterator would become invalid
    // when the storage moves.
    for (size_t i = 0; i < reached.size(); ++i) {
        auto* data = DYNAMIC_DOWNCAST(CConceptualData, reached[i]);
        for (int p = data ? data->GetFirstInheritanceLegPos() : -1; p >= 0;) {
            CMessageLink* leg = data->GetNextInheritanceLeg(p);
            auto* inheritance = leg ? DYNAMIC_DOWNCAST(CHeritage, leg->GetFirstEnd()) : nullptr;
            if (!inheritance || inheritance->GetTypeCode() != kEntityInheritance || leg->GetSecondEnd() != reached[i])
                continue;
            CObList next;
            // On a flagged leg the entity is the generic one, and its links go down with option 2
            // only. On another leg it is a sub-type, and its links go up with option 3 only. The
            // remaining options leave the links where they are, and next stays empty.
            if (leg->GetSecondFlag() && inheritance->GetGenerationMode() == kRemoveGeneric)
                inheritance->GetSubTypes(&next);
            else if (!leg->GetSecondFlag() && inheritance->GetGenerationMode() == kRemoveSubTypes)
                if (CMessageObject* generic = inheritance->GetGenericObject())
                    next.AddTail(generic);
            for (POSITION pos = next.GetHeadPosition(); pos;)
                if (auto* entity = static_cast<CMessageObject*>(next.GetNext(pos)); seen.insert(entity).second)
                    reached.push_back(entity);
        }
    }
    return seen.count(goal) != 0;
}

namespace {

// A copy of a link between other tables, with no couples yet.
CPatteCle* CopyLink(CTransformationRun& run, CPatteCle* model, CTable* child, CTable* parent, const CString& name)
{
    // Returns nullptr when the clone is not a foreign key or the document refuses it; the clone is
    // deleted in both cases. Registering the link and filling in its couples are left to the
    // caller.
    CVRObject* made = nullptr;
    model->Clone(&made, 0, 0, FALSE);
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, made);
    if (!link) {
        delete made;
        return nullptr;
    }
    // The clone must enter the document as a new object, so the id, the document and the codes
    // taken from the model are cleared first. The transform code is set again below when earlier
    // objects are looked up by code.
    link->SetId(0);
    link->CVRObject::SetDocument(nullptr);
    link->SetTransformCode(0);
    link->SetTransformSubCode(0);
    link->CMessageObject::SetName(run.MakeUnique(name, kForeignKey, nullptr));
    if (!run.targetDocument->AddObject(link)) {
        delete link;
        return nullptr;
    }
    link->SetFirstEnd(child);
    link->SetSecondEnd(parent);
    child->InsertReference(-1, link, 1);
    parent->InsertReference(-1, link, 2);
    if (run.options.searchByName == 0)
        link->SetTransformCode(model->GetTransformCode());
    return link;
}

// The destination's copy of a column of the source table: the plain copy
// this run made of it, else the column of the destination's link to the
// source that pairs it.
CAttribut* CopyInDestination(CTable* source, CTable* destination, CAttribut* column)
{
    // The table has to be checked, because the second counterpart may point to a copy in another
    // sub-type's table.
    if (auto* copy = DYNAMIC_DOWNCAST(CAttribut, column->GetSecondCounterpart());
        copy && copy->GetTable() == destination)
        return copy;
    for (int p = destination->GetFirstForeignKeyPos(); p >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, destination->GetNextForeignKey(p));
            link && link->GetParentTable() == source)
            if (CAttribut* copy = link->FindForeignKeyAttribute(column))
                return copy;
    return nullptr;
}

} // namespace

// Gives the destination its own version of each key by which the source refers to other tables.
// The source's keys are left in place here. Keys without a counterpart are not moved.
void CTransformationRun::MigrateForeignKeys(CTable* source, CTable* destination, CAssociationHeritage* record)
{
    const long option = OptionOf(record);
    // Collected before anything is created, so the list is not walked while links are being added.
    std::vector<CPatteCle*> keys;
    for (int p = source->GetFirstForeignKeyPos(); p >= 0;)
        if (auto* key = DYNAMIC_DOWNCAST(CPatteCle, source->GetNextForeignKey(p)); key && key->GetCounterpart())
            keys.push_back(key);
    for (CPatteCle* key : keys) {
        CTable* parent = key->GetParentTable();
        // A key to the inheritance partner is not moved. With option 3, a sub-type's key to its
        // generic table would otherwise turn into a link from the generic table to itself.
        if (!parent || IsInheritancePair(source, parent))
            continue;
        CPatteCle* link = FindPreviousLink(destination, parent, key->GetTransformCode(), 0);
        if (!link) {
            link = CopyLink(*this, key, destination, parent, key->GetName());
            if (!link)
                continue;
            RegisterTarget(link);
        } else if (!Keeping(*this) && link->GetName().CompareNoCase(key->GetName()) != 0) {
            RenameGenerated(link, MakeUnique(key->GetName(), kForeignKey, link));
        }
        // In the folded table the rows of the generic entity and of other sub-types have no value
        // for this link, so it cannot be mandatory there.
        link->SetMandatory(option == kRemoveSubTypes ? FALSE : key->IsMandatory());
        // A link keeps its columns in the key only where they were key columns.
        const BOOL identifying = source->AllKeyAttributesInPrimaryKey(key) && option != kRemoveSubTypes;
        link->SetSource(identifying ? 1 : 0);
        // A column of the link the destination holds already (copied with
        // the source's content, or a key column its link to the source
        // brought) carries the moved link rather than a second copy of it.
        for (int p = key->GetFirstCouplePosition(); p >= 0;) {
            CCoupleAttributs* couple = key->GetNextCouple(p);
            CAttribut* column = couple ? couple->GetForeignKeyAttribute() : nullptr;
            CAttribut* referenced = couple ? couple->GetReferencedAttribute() : nullptr;
            // A link found from an earlier run may already pair this referenced column, and then
            // keeps the couple it has.
            if (!column || !referenced || link->FindForeignKeyAttribute(referenced))
                continue;
            // A copy already serving another couple of the same link is not used twice. Where no
            // copy is found, no couple is made here.
            if (CAttribut* copy = CopyInDestination(source, destination, column);
                copy && !link->FindReferencedAttribute(copy))
                link->AddCouple(copy, referenced);
        }
        // Called after the couples are in place, so that it works on a link already holding the
        // columns the destination had.
        MigrateKey(link, record->inheritance->GetName(), identifying, FALSE);
        // Every sub-model showing both tables shows the moved link.
        link->ShowInOtherSubModels(TRUE, nullptr);
        // The moved link stands for the same conceptual object as the key. That object's own
        // counterpart is not changed here.
        link->SetCounterpart(key->GetCounterpart());
    }
}

// The opposite direction of MigrateForeignKeys: tables that referred to the source now refer to
// the destination, and the child table stays the same.
void CTransformationRun::MigrateReferencingKeys(CTable* source, CTable* destination, CAssociationHeritage* record)
{
    const long option = OptionOf(record);
    std::vector<CPatteCle*> keys;
    for (int p = source->GetFirstReferencingLinkPos(); p >= 0;)
        if (auto* key = DYNAMIC_DOWNCAST(CPatteCle, source->GetNextReferencingLink(p)); key && key->GetCounterpart())
            keys.push_back(key);
    for (CPatteCle* key : keys) {
        CTable* child = key->GetChildTable();
        // With option 2 the link LinkSubTypeTable has just made also reaches the source and has a
        // counterpart. Its child is the destination, so moving it would make that table refer to
        // itself.
        if (!child || IsInheritancePair(source, child) || child == destination)
            continue;
        // Built from both tables instead of taken from the key, because option 2 turns one key
        // into a link per sub-type. A key from X to a generic table with sub-types S1 and S2 gives
        // names ending in X_S1 and X_S2.
        const CString name = AfxLoadString(kIdsForeignKeyPrefix) + child->GetName() + "_" + destination->GetName();
        // Those links share the key's code, so the parent table is what tells them apart.
        CPatteCle* link = FindPreviousLink(child, destination, key->GetTransformCode(), 0);
        if (!link) {
            link = CopyLink(*this, key, child, destination, name);
            if (!link)
                continue;
            RegisterTarget(link);
        } else if (!Keeping(*this) && link->GetName().CompareNoCase(name) != 0) {
            RenameGenerated(link, MakeUnique(name, kForeignKey, link));
        }
        // The generic table's link goes with it, and so do its columns: each
        // sub-type's link brings its own.
        if (option == kRemoveGeneric)
            key->SetDeleteForeignKeyAttributes(TRUE);
        link->SetMandatory(key->IsMandatory());
        // Taken from the old key, whose columns still exist in the child at this point.
        const BOOL identifying = child->AllKeyAttributesInPrimaryKey(key);
        link->SetSource(identifying ? 1 : 0);
        MigrateKey(link, record->inheritance->GetName(), identifying, option == kRemoveGeneric);
        // Every sub-model showing both tables shows the moved link.
        link->ShowInOtherSubModels(TRUE, nullptr);
        link->SetCounterpart(key->GetCounterpart());
    }
}

// Has to come after the steps that still need the emptied tables or the records, as it removes
// both.
void CTransformationRun::RemoveMergedTables()
{
    std::vector<CTable*> emptied;
    std::set<CTable*> seen;
    for (POSITION pos = inheritances.GetHeadPosition(); pos;) {
        const auto* record = static_cast<const CAssociationHeritage*>(inheritances.GetNext(pos));
        const long option = OptionOf(record);
        if (option != kRemoveGeneric && option != kRemoveSubTypes)
            continue;
        // A generic entity with three sub-types appears in three records. The first one finds the
        // table and clears the entity's counterpart, so the others find none. The set covers
        // different entities that share one table.
        if (CTable* table = TableOf(record->source); table && seen.insert(table).second)
            emptied.push_back(table);
        // The entity's table is about to go: nothing later reaches it through the entity.
        record->source->SetCounterpart(nullptr);
    }
    // Deleted only once all records are read, so that no lookup in the loop above can meet a table
    // already gone.
    for (CTable* table : emptied)
        DeleteGenerated(table);
    DeleteRecordList(inheritances);
}

// --- SQL views of inheritances -------------------------------------------------------------------

CVueSQL* CTransformationRun::FindOrCreateSqlView(CTable* table, const CString& prefix)
{
    // The prefix is the name of the other table: CLIENT with the prefix PERSONNE gives
    // PERSONNE_CLIENT. An empty prefix leaves the table's name alone.
    CString name = prefix.IsEmpty() ? table->GetName() : prefix + "_" + table->GetName();
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &name, FALSE);
    auto* view = DYNAMIC_DOWNCAST(CVueSQL, FindPrevious(kSqlView, table));
    if (!view) {
        view = new CVueSQL;
        view->CMessageObject::SetName(MakeUnique(name, kSqlView, nullptr));
        // Copied at creation only, so a view found again keeps the label it has.
        view->SetLibelle(table->GetLibelle());
        if (!targetDocument->AddObject(view)) {
            delete view;
            return nullptr;
        }
        if (options.searchByName == 0)
            view->SetTransformCode(table->GetTransformCode());
        RegisterTarget(view);
    } else if (!Keeping(*this) && view->GetName().CompareNoCase(name) != 0) {
        RenameTable(view, MakeUnique(name, kSqlView, view));
    }
    view->SetCounterpart(table);
    return view;
}

// Relies on the caller having checked that both entities have tables. The generic table's columns
// come first, then the sub-type's own.
CVueSQL* CTransformationRun::BuildIdentifierView(CAssociationHeritage* record)
{
    CTable* source = TableOf(record->source);
    CTable* destination = TableOf(record->destination);
    CVueSQL* view = FindOrCreateSqlView(destination, source->GetName());
    if (!view)
        return nullptr;
    const WORD inheritanceCode = record->inheritance->GetTransformCode();
    for (int p = source->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = source->GetNextAttribute(p))
            AddViewColumn(view, source, attribute, attribute->ShortName(), nullptr, CString());
    // Columns that came through this inheritance are left out, as the generic table has already
    // supplied them to the view.
    for (int p = destination->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = destination->GetNextAttribute(p);
            attribute && attribute->GetTransformSubCode() != inheritanceCode)
            AddViewColumn(view, destination, attribute, attribute->ShortName(), nullptr, CString());
    return view;
}

// Starts the view with the destination's columns only and relies on MigrateAttributes for the
// rest, so it has to be called before the copies are made.
CVueSQL* CTransformationRun::BuildMergedView(CAssociationHeritage* record)
{
    CTable* source = TableOf(record->source);
    CTable* destination = TableOf(record->destination);
    CVueSQL* view = FindOrCreateSqlView(source, destination->GetName());
    if (!view)
        return nullptr;
    // A property as criterion picks the sub-type's rows by the leg's label.
    CMessageObject* discriminant = record->inheritance->GetCriterion();
    CString selection;
    // A criterion of another kind is set to null, and AddViewColumn then adds no condition. A
    // missing leg or an empty label has the same effect.
    if (discriminant && discriminant->GetTypeCode() == kProperty) {
        if (auto* leg = DYNAMIC_DOWNCAST(CMessageLink, record->subTypeLeg))
            selection = leg->GetLabel();
    } else {
        discriminant = nullptr;
    }
    const WORD inheritanceCode = record->inheritance->GetTransformCode();
    // Copies left from an earlier run are skipped here, because MigrateAttributes passes them to
    // the view itself.
    for (int p = destination->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = destination->GetNextAttribute(p);
            attribute && attribute->GetTransformSubCode() != inheritanceCode)
            AddViewColumn(view, destination, attribute, attribute->ShortName(), discriminant, selection);
    return view;
}

// Both the origin and the source table must match. Returns nullptr when the view has no such
// column.
CAttribut* CTransformationRun::FindViewColumn(CVueSQL* view, CAttribut* attribute, CTable* table)
{
    for (int p = view->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* column = view->GetNextAttribute(p);
            column && column->GetOriginAttribute() == attribute && column->GetSourceTable() == table)
            return column;
    return nullptr;
}

// Gives the place just after the table's last column, so its columns stay together. For a view
// whose columns come from A, A and B, the answer for A is 2 and for B is 3. A table not yet in the
// view gives -1.
int CTransformationRun::TablePositionInView(CVueSQL* view, CTable* table)
{
    int last = -1;
    int position = 0;
    for (int p = view->GetFirstAttributePos(); p >= 0; ++position)
        if (CAttribut* column = view->GetNextAttribute(p); column && column->GetSourceTable() == table)
            last = position;
    return last < 0 ? -1 : last + 1;
}

// Adds the column if it is missing, then deals with the condition. The second part also runs for a
// column already there, so a repeated call can refresh its value.
void CTransformationRun::AddViewColumn(CVueSQL* view, CTable* table, CAttribut* attribute,
                                          const CString& columnName, CMessageObject* discriminant,
                                          const CString& selection)
{
    if (!view || !table || !attribute)
        return;
    if (!FindViewColumn(view, attribute, table)) {
        auto* column = new CAttribut;
        column->CMessageObject::SetName(MakeUnique(view->QualifyItemName(columnName), kAttribute, nullptr));
        // A refused column is deleted at once and the condition is not added either.
        if (!targetDocument->AddObject(column)) {
            delete column;
            return;
        }
        const int position = TablePositionInView(view, table);
        // If the computed place is refused, the column is still inserted, without a particular
        // position.
        if (view->InsertAttribute(position, column) < 0)
            view->InsertAttribute(-1, column);
        column->SetTable(view);
        // FindViewColumn recognises a column by its origin and source table, so without these two
        // a later call would add it again.
        column->SetOriginAttribute(attribute);
        column->SetSourceTable(table);
        attribute->InsertDerivedColumn(-1, column);
        table->InsertLinkedAttributeCode(-1, column);
        // The view and the table are tied once, by the first column that comes from that table.
        if (view->FindTableCode(table->GetId()) < 0) {
            view->InsertTableCode(-1, table);
            table->InsertViewCode(-1, view);
        }
    }
    // The condition goes on the column that stands for the criterion itself; other columns get
    // none.
    if (!discriminant || selection.IsEmpty() || attribute->GetCounterpart() != discriminant)
        return;
    // A selection already on this column is reused, so the view holds one condition for it and the
    // latest value replaces the earlier one.
    CSqlSelection* condition = nullptr;
    for (int i = 0; i < view->GetSelectionCount() && !condition; ++i)
        if (view->GetSelectionAt(i)->m_lColumn == attribute->GetId())
            condition = view->GetSelectionAt(i);
    if (!condition) {
        condition = new CSqlSelection;
        view->AddSelection(condition);
    }
    condition->m_lColumn = attribute->GetId();
    condition->m_lTable = table->GetId();
    condition->m_wOperator = 0;
    condition->m_strValue = selection;
}

// Turns each complete couple into one join, so a key of two columns gives two.
void CTransformationRun::AddViewJoins(CVueSQL* view, CPatteCle* key)
{
    CTable* parent = key->GetParentTable();
    CTable* child = key->GetChildTable();
    if (!view || !parent || !child)
        return;
    for (int p = key->GetFirstCouplePosition(); p >= 0;) {
        CCoupleAttributs* couple = key->GetNextCouple(p);
        CAttribut* referenced = couple ? couple->GetReferencedAttribute() : nullptr;
        CAttribut* foreign = couple ? couple->GetForeignKeyAttribute() : nullptr;
        // The lookup uses the same order as the join below, referenced column first. Joins made by
        // an earlier run are therefore recognised and not added again.
        if (!referenced || !foreign || view->FindJoin(referenced->GetId(), 0, foreign->GetId()))
            continue;
        auto* join = new CSqlJointure;
        join->m_lFirstColumn = referenced->GetId();
        join->m_lFirstTable = parent->GetId();
        join->m_lSecondColumn = foreign->GetId();
        join->m_lSecondTable = child->GetId();
        join->m_wOperator = 0;
        view->AddJoin(join);
    }
}
