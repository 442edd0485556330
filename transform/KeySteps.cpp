// The last steps of a run: the keys made coherent (couples in the order of
// the referenced key, the tables of relations ordered by their links) and
// the indexes of the generated tables' keys.

#include "transform/TransformationRun.h"

#include "document/MessageDoc.h"
#include "foundation/WindowUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Prefetch.h"
#include "platform/vrdll/StringTable.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <algorithm>
#include <set>

using namespace transform;

// Four passes share one progress bar: links, relation tables, foreign-key columns of the prefixed
// tables, then the attributes still listed in prefixByAttribute. The third pass must come before
// the fourth, because it strikes off the list the columns it has handled.
void CTransformationRun::ReconcileKeys()
{
    // The total has to equal the number of StatusProgressStep calls below. Each list entry steps
    // once even when its cast fails, and the tables are counted only when the prefix pass will
    // run. The last pass takes no step.
    int steps = static_cast<int>(targetForeignKeys.GetCount() + relationTables.GetCount());
    if (options.attributePrefixes == 1)
        steps += static_cast<int>(targetTables.GetCount());
    StatusProgressBegin(AfxLoadString(kIdsStepKeys), steps);
    for (POSITION pos = targetForeignKeys.GetHeadPosition(); pos;) {
        // The list holds only what is still in the model (deletions purge it).
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, targetForeignKeys.GetNext(pos)))
            link->SortCouplesByPrimaryKey();
        StatusProgressStep();
    }
    for (POSITION pos = relationTables.GetHeadPosition(); pos;) {
        if (auto* table = DYNAMIC_DOWNCAST(CTable, relationTables.GetNext(pos)))
            table->OrderAttributesByForeignKeys();
        StatusProgressStep();
    }
    // The foreign-key columns take the attribute prefix of the table that holds them.
    if (options.attributePrefixes == 1)
        for (POSITION pos = targetTables.GetHeadPosition(); pos;) {
            auto* table = DYNAMIC_DOWNCAST(CTable, targetTables.GetNext(pos));
            // The step is taken before the test for an empty prefix, so tables passed over still
            // count towards the total.
            StatusProgressStep();
            const CString prefix = table ? table->GetAttributePrefix() : CString();
            if (prefix.IsEmpty())
                continue;
            const auto recorded = prefixByTable.find(table->GetId());
            // Length of the prefix recorded for this table, which is cut from the names before the
            // present one is put on. Without a record it is 0 and nothing is cut.
            const int oldLength = recorded == prefixByTable.end() ? 0 : recorded->second.GetLength();
            for (int p = table->GetFirstForeignKeyPos(); p >= 0;) {
                auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(p));
                for (int c = link ? link->GetFirstCouplePosition() : -1; c >= 0;) {
                    CCoupleAttributs* couple = link->GetNextCouple(c);
                    CAttribut* attribute = couple ? couple->GetForeignKeyAttribute() : nullptr;
                    if (!attribute)
                        continue;
                    // Without this the last pass would apply a prefix again to a column that is
                    // named here.
                    prefixByAttribute.erase(attribute->GetId());
                    // With a recorded prefix "CU_" and a present prefix "CLI_", "CU_ID" loses 3
                    // characters and becomes "CLI_ID". The minimum keeps the cut inside names
                    // shorter than the old prefix.
                    CString shortName = prefix + attribute->ShortName().Mid(std::min(oldLength, attribute->ShortName().GetLength()));
                    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &shortName, FALSE);
                    CString candidate = table->QualifyItemName(shortName);
                    // A name is free when no attribute holds it or when this attribute holds it
                    // itself. Each number is added to shortName and not to the last candidate, so
                    // the tries run "CLI_ID", "CLI_ID_1", "CLI_ID_2" and the suffixes do not pile
                    // up.
                    for (int counter = 1; counter < 100000; ++counter) {
                        CMessageObject* holder = targetDocument->FindObject(kAttribute, candidate);
                        if (!holder || holder == attribute)
                            break;
                        CString numbered;
                        numbered.Format("%s_%d", static_cast<LPCTSTR>(shortName), counter);
                        candidate = table->QualifyItemName(numbered);
                    }
                    if (candidate != attribute->GetName())
                        RenameGenerated(attribute, candidate);
                }
            }
        }
    // Attributes copied between tables of other prefixes that are no foreign-key columns.
    for (const auto& [id, oldPrefix] : prefixByAttribute)
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, targetDocument->FindByIdAndType(kAttribute, id))) {
            const CString before = attribute->GetName();
            attribute->ApplyAttributePrefix(oldPrefix);
            if (attribute->GetName() != before) {
                // The old name's entry goes only if it still leads to this attribute, since
                // another object may be filed under that name by now. The new entry is added in
                // both cases.
                if (targetObjects.FindByName(kAttribute, before) == attribute)
                    targetObjects.RemoveByName(kAttribute, before);
                targetObjects.AddByName(attribute);
            }
        }
    StatusProgressEnd();
}

void CTransformationRun::CreateIndexes()
{
    // The model's tables in model order, from its index by type: the walk
    // reads no other object (a large model holds many more).
    const std::vector<CMessageObject*> tables = targetDocument->ObjectsOfType(kTable);
    // The vector is a local value, so index objects added to the document during the walk do not
    // change it. With no tables the progress is neither begun nor ended.
    const int count = static_cast<int>(tables.size());
    if (count > 0)
        StatusProgressBegin(AfxLoadString(kIdsStepIndexes), count);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (count > 0)
            StatusProgressStep();
        // The tables ahead are asked of memory while this one's indexes are
        // made: the one after next, and the key and links of the next one.
        if (i + 2 < tables.size())
            PrefetchBytes(tables[i + 2], sizeof(CTable));
        if (i + 1 < tables.size())
            if (const auto* next = DYNAMIC_DOWNCAST(CTable, tables[i + 1]))
                next->PrefetchKeyAndLinks();
        auto* table = DYNAMIC_DOWNCAST(CTable, tables[i]);
        // A transform code of 0 leaves the table out, so it gets no index here.
        if (table && table->GetTransformCode() != 0)
            CreateTableIndexes(table);
    }
    if (count > 0)
        StatusProgressEnd();
}

// The primary key's index is made first and whatever the size of the table. It is therefore
// already among the table's indexes when CreateForeignKeyIndex looks for one with the same columns
// as a link.
void CTransformationRun::CreateTableIndexes(CTable* table)
{
    if (table->GetPrimaryKey())
        CreatePrimaryKeyIndex(table);
    const DWORD occurrences = table->GetOccurrences();
    // Small tables get no foreign-key indexes. With a threshold of 1000, 200 occurrences stop here
    // while 1000 go on. A 0 on either side switches the test off, so a table without a count is
    // treated like a large one.
    if (options.indexThreshold != 0 && occurrences != 0 && occurrences < options.indexThreshold)
        return;
    // The links are gathered before any index is made, so the walk by position is over when the
    // table begins to change.
    std::vector<CPatteCle*> links;
    for (int p = table->GetFirstForeignKeyPos(); p >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(p)))
            links.push_back(link);
    for (CPatteCle* link : links)
        CreateForeignKeyIndex(table, link);
}

// Note the parameter order: the sub code comes before the code. Returns null when the document
// does not take the index, which is then deleted here; callers must test for that.
CMessageObject* CTransformationRun::CreateIndex(CTable* table, const CString& name, WORD second, WORD first)
{
    PrefetchFiling(kIndex, name);
    auto* index = new CIndex;
    PrefetchCreated(index);
    // The qualified call runs the base class's SetName even if CIndex overrides it. The name is
    // set before AddObject, so the index enters the document already named.
    index->CMessageObject::SetName(MakeUnique(name, kIndex, nullptr));
    if (!targetDocument->AddObject(index)) {
        delete index;
        return nullptr;
    }
    // Both directions are set: the index knows its table and the table lists the index.
    index->SetTable(table, TRUE);
    table->InsertIndex(-1, index);
    // The key's codes are what FindPreviousIndex compares in a later run, and it does so under
    // this same option. The two conditions must stay alike.
    if (options.searchByName == 0) {
        index->SetTransformSubCode(second);
        index->SetTransformCode(first);
    }
    targetObjects.AddByName(index);
    RecordCreated(index);
    return index;
}

// The table's index that a run made for a key before: by the key's codes
// (not yet claimed), else by name.
CIndex* transform::FindPreviousIndex(CTransformationRun& run, CTable* table, const CString& name, WORD first,
                                    WORD second)
{
    // CreatePrimaryKeyIndex and CreateForeignKeyIndex claim an index by setting its counterpart.
    // The test for none keeps two keys with equal codes from being given the same index by this
    // search.
    if (run.options.searchByName == 0)
        for (int p = table->GetFirstIndexPos(); p >= 0;) {
            CIndex* index = table->GetNextIndex(p);
            if (index && index->GetTransformCode() == first && index->GetTransformSubCode() == second &&
                !index->GetCounterpart())
                return index;
        }
    return table->FindIndex(name);
}

// The table must have a primary key, as it is used without a test; CreateTableIndexes checks it
// before the call.
void CTransformationRun::CreatePrimaryKeyIndex(CTable* table)
{
    CClePrimaire* key = table->GetPrimaryKey();
    CString shortName = "I_" + key->ShortName();
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &shortName, FALSE);
    const CString name = table->QualifyItemName(shortName);
    CIndex* index = FindPreviousIndex(*this, table, name, key->GetTransformCode(), key->GetTransformSubCode());
    // A missing index is created. One that was found keeps its name unless changes are not to be
    // kept or the target model is new, and a difference in case alone never causes a rename.
    if (!index)
        index = DYNAMIC_DOWNCAST(CIndex, CreateIndex(table, name, key->GetTransformSubCode(), key->GetTransformCode()));
    else if ((options.keepChanges == 0 || newTargetModel == 1) && index->GetName().CompareNoCase(name) != 0)
        RenameGenerated(index, MakeUnique(name, kIndex, index));
    if (!index)
        return;
    index->SetCounterpart(key);
    index->SetUnique(TRUE);
    // Registration happens only when the key changes, so an index found with this key already set
    // is not registered again.
    if (index->GetKey() != key) {
        index->SetKey(key);
        index->RegisterWithKey();
    }
    // Runs for found indexes as well, so that their columns follow the key as it is now.
    index->RebuildFromKey();
    PlaceIndexFigures(table, index);
}

void CTransformationRun::CreateForeignKeyIndex(CTable* table, CPatteCle* key)
{
    if (!table || !key)
        return;
    CString shortName = "I_" + key->NameRef();
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &shortName, FALSE);
    const CString name = table->QualifyItemName(shortName);
    CIndex* index = FindPreviousIndex(*this, table, name, key->GetTransformCode(), key->GetTransformSubCode());
    // An index with exactly the link's columns serves it already.
    std::set<const CAttribut*> columns;
    for (int p = key->GetFirstCouplePosition(); p >= 0;)
        if (CCoupleAttributs* couple = key->GetNextCouple(p); couple && couple->GetForeignKeyAttribute())
            columns.insert(couple->GetForeignKeyAttribute());
    // Order plays no part in the comparison. For a link on A and B, an index on B, A matches,
    // while one on A alone or on A, B, C fails the count test. The index found above for this link
    // is left out, or it would match itself.
    for (int p = table->GetFirstIndexPos(); p >= 0;) {
        CIndex* other = table->GetNextIndex(p);
        if (!other || other == index || other->GetColumnCount() != static_cast<int>(columns.size()))
            continue;
        BOOL same = TRUE;
        for (int c = other->GetFirstColumnPos(); c >= 0 && same;) {
            CAttribut* attribute = other->GetNextAttribute(c);
            same = attribute && columns.count(attribute) != 0;
        }
        // Leaving here also leaves an index found above as it was: not renamed, claimed or
        // rebuilt.
        if (same)
            return;
    }
    if (!index)
        index = DYNAMIC_DOWNCAST(CIndex, CreateIndex(table, name, key->GetTransformSubCode(), key->GetTransformCode()));
    else if ((options.keepChanges == 0 || newTargetModel == 1) && index->GetName().CompareNoCase(name) != 0)
        RenameGenerated(index, MakeUnique(name, kIndex, index));
    if (!index)
        return;
    // Unlike the primary key's index, this one is not set unique, since many rows may refer to the
    // same parent row.
    index->SetCounterpart(key);
    if (index->GetKey() != key) {
        index->SetKey(key);
        index->RegisterWithKey();
    }
    index->RebuildFromKey();
    PlaceIndexFigures(table, index);
}
