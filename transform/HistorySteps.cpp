// The step "Entités historisées": a history table for each historised
// entity or relation (its plain columns) and for each historised property
// (that property's column), keyed on the table's key plus a dating column
// and referring to the table whose rows it records.

#include "transform/TransformationRun.h"

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Heritage.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Prefetch.h"
#include "platform/vrdll/StringTable.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <vector>

using namespace transform;

namespace {

constexpr UINT kIdsHistoryLabel = 1170;
// Transform code that marks the dating column, together with sub-code 0, so that a later run finds
// it again by code. Copied columns take their codes from the source attribute instead.
constexpr WORD kDatingCode = 0xFFFF;
constexpr WORD kDateAndTime = 3; // the "Datation" choice "Date+Heure"
constexpr DWORD kTypeDateTime = 378;
constexpr DWORD kTypeDate = 376;
constexpr long kMergeSubTypes = 3;

// True only when changes are kept in a target model that already existed. The steps below then
// leave the names of tables and columns they find as they are.
BOOL Keeping(const CTransformationRun& run) { return run.options.keepChanges == 1 && run.newTargetModel == 0; }

} // namespace

// A historised entity or relation gets one table for all its plain columns; otherwise its
// properties are examined one by one. The tables are read through the objects' counterparts, which
// is why merged tables are removed only after the loop.
void CTransformationRun::TransformHistorisedEntities()
{
    const int count = static_cast<int>(sourceObjects.GetCount() + inheritances.GetCount());
    if (count > 0)
        StatusProgressBegin(AfxLoadString(kIdsStepHistory), count);
    // Links each source column to its copy, so that components can be put under the copy of their
    // composite. It starts empty so that no pair from an earlier pass is used.
    m_historyCopies.clear();
    std::size_t ahead = 0;
    for (std::size_t i = 0; i < indexedSourceObjects.size(); ++i) {
        // Stepped before the tests on type, so skipped objects also move the progress bar.
        if (count > 0)
            StatusProgressStep();
        const IndexedSource& source = indexedSourceObjects[i];
        if (source.typeCode != kEntity && source.typeCode != kRelation)
            continue;
        PrefetchNextSource(i, ahead);
        CMessageObject* object = source.object;
        auto* data = DYNAMIC_DOWNCAST(CConceptualData, object);
        if (!data)
            continue;
        if (!data->IsHistorised()) {
            TransformHistorisedProperties(object);
            continue;
        }
        // The first property lends its transform code to the history table, and that code is how
        // the table is found again. An object without properties gets no history table.
        CDataItem* first = nullptr;
        for (int p = data->GetFirstPropertyPos(); p >= 0 && !first;)
            first = DYNAMIC_DOWNCAST(CDataItem, data->GetNextProperty(p));
        if (first)
            CreateHistoryTable(object, nullptr, first);
    }
    // Emptied before the merged tables go, so the map holds no column pointers while tables are
    // being removed.
    m_historyCopies.clear();
    // The tables the inheritances emptied were needed until now.
    RemoveMergedTables();
    if (count > 0)
        StatusProgressEnd();
}

// Serves objects that are not historised themselves. The properties are gathered into a vector so
// that the loop can look ahead and skip a whole composition.
void CTransformationRun::TransformHistorisedProperties(CMessageObject* object)
{
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, object);
    if (!data)
        return;
    std::vector<CDataItem*> properties;
    for (int p = data->GetFirstPropertyPos(); p >= 0;)
        if (auto* property = DYNAMIC_DOWNCAST(CDataItem, data->GetNextProperty(p)))
            properties.push_back(property);
    for (size_t i = 0; i < properties.size(); ++i) {
        CDataItem* property = properties[i];
        if (i + 1 < properties.size())
            PrefetchBytes(properties[i + 1], sizeof(CDataItem));
        if (!property->IsHistorised())
            continue;
        // The property is both the subject and the source of the code. With levels 0, 1, 1, 0, a
        // historised first property takes the next two along: i moves to the third, and the loop
        // goes on with the fourth. Components skipped this way get no table of their own.
        CreateHistoryTable(object, property, property);
        // A composed property's history holds its components already.
        if (property->GetComponentCount() > 0)
            while (i + 1 < properties.size() && properties[i + 1]->GetLevel() > property->GetLevel())
                ++i;
    }
}

// Builds or updates one history table; a null property means the whole object. The order counts:
// the table and its key, the dating column, the foreign keys, then the dating column's entry into
// the key, and the copied columns last.
void CTransformationRun::CreateHistoryTable(CMessageObject* object, CDataItem* property, CDataItem* codeSource)
{
    auto* table = DYNAMIC_DOWNCAST(CTable, object->GetCounterpart());
    // The object's table must be in the target document and have a primary key, since the history
    // refers to it.
    if (!table || !targetDocument->ContainsObject(table) || !table->GetPrimaryKey() || !codeSource)
        return;
    CAttribut* attribute = nullptr;
    CString itemName;
    if (property) {
        // A composed property that is not generated as a column has no attribute to copy. The name
        // then comes from the property, and attribute stays null so that only its components are
        // copied.
        if (property->GetComponentCount() > 0 && options.generateComposedProperties == 0) {
            itemName = property->ShortName();
        } else {
            attribute = DYNAMIC_DOWNCAST(CAttribut, property->GetCounterpart());
            if (!attribute)
                return;
            itemName = attribute->ShortName();
        }
    }
    // For a table CLIENT this gives H_CLIENT, and for its column PRICE it gives H_PRICE_CLIENT.
    CString name = itemName.IsEmpty() ? "H_" + table->GetName() : "H_" + itemName + "_" + table->GetName();
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &name, FALSE);
    const WORD code = codeSource->GetTransformCode();

    // A table found under this code is reused. It is renamed only when names are not being kept,
    // and a difference of case alone does not count.
    auto* history = DYNAMIC_DOWNCAST(CTable, FindByCode(kTable, &targetTables, code, 0));
    if (!history)
        history = CreateTable(name, code);
    else if (!Keeping(*this) && history->GetName().CompareNoCase(name) != 0)
        RenameTable(history, MakeUnique(MakeUnique(name, kTable, history), kSqlView, history));
    if (!history)
        return;
    if (!history->GetPrimaryKey())
        CreatePrimaryKey(history, code);
    history->SetCounterpart(object);
    if (CClePrimaire* key = history->GetPrimaryKey())
        key->SetCounterpart(object);
    CopyDataObjectCharacteristics(object, history);
    // Set after the characteristics are copied, so that these values stand whatever the copying
    // wrote.
    history->SetAlias(history->GetName());
    history->SetLibelle(AfxLoadString(kIdsHistoryLabel) + table->GetName());
    // The history table is drawn beside the object's figures.
    if (options.showHistoryTables)
        PlaceFigures(object, history, 20, -20);

    // The dating column.
    const CString datingName = history->QualifyItemName(options.datingAttributeName);
    CAttribut* dating = FindPreviousAttribute(history, datingName, kDatingCode, 0);
    if (!dating) {
        dating = new CAttribut;
        dating->CMessageObject::SetName(MakeUnique(datingName, kAttribute, nullptr));
        // A column the document refuses is still owned here and has to be deleted.
        if (!targetDocument->AddObject(dating)) {
            delete dating;
            return;
        }
        dating->SetMandatory(TRUE);
        dating->SetOtherTypeName(CString());
        auto* data = DYNAMIC_DOWNCAST(CConceptualData, object);
        // Date and time only for an object whose datation is 3; any other choice gives a plain
        // date.
        dating->SetDataType(data && data->GetDatation() == kDateAndTime ? kTypeDateTime : kTypeDate);
        dating->SetLength(8);
        dating->SetDecimals(0);
        // Codes are written only when columns are matched by code; with matching by name they are
        // left unset.
        if (options.searchByName == 0) {
            dating->SetTransformCode(kDatingCode);
            dating->SetTransformSubCode(0);
        }
        targetObjects.AddByName(dating);
        RecordCreated(dating);
        dating->SetTable(history);
        history->InsertAttribute(-1, dating);
    } else if (!Keeping(*this) && dating->GetName().CompareNoCase(datingName) != 0) {
        RenameGenerated(dating, MakeUnique(datingName, kAttribute, dating));
    }
    dating->SetCounterpart(object);
    if (options.showHistoryTables)
        PlaceColumnFigures(history, dating, nullptr);

    // A sub-type folded into its generic entity is recorded against the generic table.
    std::vector<CTable*> referenced;
    // Collects the tables of the generic entities this object is merged into. Several such
    // inheritances give several parents, each with its own foreign key.
    if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, object))
        for (int p = data->GetFirstInheritanceLegPos(); p >= 0;) {
            CMessageLink* leg = data->GetNextInheritanceLeg(p);
            auto* inheritance = leg ? DYNAMIC_DOWNCAST(CHeritage, leg->GetFirstEnd()) : nullptr;
            if (!inheritance || leg->GetSecondEnd() != object || leg->GetSecondFlag() ||
                inheritance->GetGenerationMode() != kMergeSubTypes)
                continue;
            CMessageObject* generic = inheritance->GetGenericObject();
            if (auto* genericTable = generic ? DYNAMIC_DOWNCAST(CTable, generic->GetCounterpart()) : nullptr)
                referenced.push_back(genericTable);
        }
    // Without a merge the history refers to the object's own table.
    if (referenced.empty())
        referenced.push_back(table);
    for (CTable* parent : referenced) {
        CPatteCle* link = CreateForeignKey(history, parent, history->GetName(), history->GetTransformCode(), TRUE,
                                           TRUE, TRUE);
        if (!link)
            return;
        SetReferentialRules(link, TRUE, TRUE, FALSE, FALSE, FALSE, CString());
        if (options.showHistoryTables)
            link->ShowInOtherSubModels(TRUE, nullptr);
        link->SetCounterpart(codeSource);
    }
    // The dating column joins the key after the foreign keys are made. The test keeps a further
    // run from inserting it twice.
    if (CClePrimaire* key = history->GetPrimaryKey(); key && !dating->IsInPrimaryKey()) {
        key->InsertAttribute(-1, dating);
        dating->SetPrimaryKey(key);
    }
    if (property)
        CopyPropertyToHistoryTable(property, attribute, history);
    else
        CopyAttributesToHistoryTable(table, history);
}

// Copies the columns that are in neither the primary key nor a foreign key, then rebuilds
// compositions among the copies. A composite has to precede its components in the table's order,
// or its copy is not yet in the map.
void CTransformationRun::CopyAttributesToHistoryTable(CTable* table, CTable* historyTable)
{
    std::vector<CAttribut*> attributes;
    for (int p = table->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(p))
            attributes.push_back(attribute);
    for (CAttribut* attribute : attributes) {
        if (attribute->IsInPrimaryKey() || table->CountForeignKeysWith(attribute) > 0)
            continue;
        CAttribut* copy = CopyAttributeToHistoryTable(attribute, historyTable);
        const auto composite = m_historyCopies.find(attribute->GetParent());
        // A copy already under the right composite is left alone, so a further run does not insert
        // it twice.
        if (!copy || composite == m_historyCopies.end() || copy->GetParent() == composite->second)
            continue;
        // The parent is set on the copy and the copy is inserted into the parent, so both sides
        // agree before the level is updated.
        copy->SetParent(composite->second, TRUE);
        composite->second->InsertComponent(-1, copy);
        composite->second->UpdateLevel();
        composite->second->ResetViewerStyles();
    }
}

// Copies the property's own column, if it has one, then its components. These are recognised by
// position and level alone: they follow the property and lie deeper than it.
void CTransformationRun::CopyPropertyToHistoryTable(CDataItem* property, CAttribut* attribute,
                                                       CTable* historyTable)
{
    if (attribute)
        CopyAttributeToHistoryTable(attribute, historyTable);
    if (property->GetComponentCount() == 0)
        return;
    auto* owner = DYNAMIC_DOWNCAST(CConceptualData, property->GetOwner());
    if (!owner)
        return;
    // The components: the properties after it, deeper in the composition.
    BOOL after = FALSE;
    for (int p = owner->GetFirstPropertyPos(); p >= 0;) {
        auto* component = DYNAMIC_DOWNCAST(CDataItem, owner->GetNextProperty(p));
        if (!component)
            continue;
        if (component == property) {
            after = TRUE;
            continue;
        }
        if (!after)
            continue;
        // The first property at the same level or above ends the composition: with levels 0, 1, 2,
        // 1, 0 the three in the middle are taken.
        if (component->GetLevel() <= property->GetLevel())
            break;
        auto* source = DYNAMIC_DOWNCAST(CAttribut, component->GetCounterpart());
        // A nested composite is passed over when composites are not generated, but the loop goes
        // on to its components, which are deeper still.
        if (!source || (component->GetComponentCount() > 0 && options.generateComposedProperties == 0))
            continue;
        CAttribut* copy = CopyAttributeToHistoryTable(source, historyTable);
        if (!copy)
            continue;
        const auto composite = m_historyCopies.find(source->GetParent());
        // Copies are nested only when composites are generated and the parent has been copied
        // already; otherwise a copy without a parent just has its level updated.
        if (options.generateComposedProperties == 1 && composite != m_historyCopies.end()) {
            if (copy->GetParent() != composite->second) {
                copy->SetParent(composite->second, TRUE);
                composite->second->InsertComponent(-1, copy);
                composite->second->UpdateLevel();
                composite->second->ResetViewerStyles();
            }
        } else if (!copy->GetParent()) {
            copy->UpdateLevel();
        }
    }
}

// Finds the copy made by an earlier run or makes a new one, and returns null only if the copying
// fails.
CAttribut* CTransformationRun::CopyAttributeToHistoryTable(CAttribut* attribute, CTable* historyTable)
{
    const CString name = historyTable->QualifyItemName(attribute->ShortName());
    CAttribut* copy = FindPreviousAttribute(historyTable, name, attribute->GetTransformCode(),
                                            attribute->GetTransformSubCode());
    if (!copy) {
        int position = -1;
        copy = attribute->CopyToTable(historyTable, &position, FALSE, FALSE, FALSE, CString(), FALSE);
        if (!copy)
            return nullptr;
        copy->UpdateLevel();
        // The copy takes the source's codes, by which FindPreviousAttribute can recognise it in
        // the next run.
        if (options.searchByName == 0) {
            copy->SetTransformCode(attribute->GetTransformCode());
            copy->SetTransformSubCode(attribute->GetTransformSubCode());
        }
        targetObjects.AddByName(copy);
        RecordCreated(copy);
    } else if (!Keeping(*this) && copy->GetName().CompareNoCase(name) != 0) {
        RenameGenerated(copy, MakeUnique(name, kAttribute, copy));
    }
    copy->SetCounterpart(attribute);
    // Recorded for reused copies as well as new ones, since the callers look up composites here
    // whichever way they were obtained.
    m_historyCopies[attribute] = copy;
    return copy;
}
