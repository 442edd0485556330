// "Générer Modèle Conceptuel": the run that makes a new conceptual model from
// the logical model of a view, and the objects it pairs on the way.

#include "transform/ReverseTransformation.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/ViewerInformation.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "document/TypeRegistryHost.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/EventPump.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "transform/TransformationService.h"
#include "transform/TransformationSteps.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

// Builds a new conceptual document from a logical one: tables become entities or relations,
// columns become properties, foreign keys become legs or whole relations, and informations, rules
// and external views are cloned across. The run is a fixed sequence started by TransformModel,
// where later steps look up what earlier ones recorded. Two kinds of record carry that state:
// pairs of logical and conceptual objects, and maps from logical sub-models and figures to their
// new counterparts, which let boxes and lines be redrawn in the same places. Transform codes are
// written on both sides of a pair, so the logical document is modified too. A new object belongs
// to the target document once AddObject accepts it; until then the code here deletes it on
// failure.
IMPLEMENT_DYNCREATE(CAssociationMLDMCD, CObject)
IMPLEMENT_DYNCREATE(CTransformationMLDMCD, CObject)

using namespace transform;

namespace {

constexpr UINT kIdsAskGenerateConceptual = 1203;
constexpr UINT kIdsStepTables = 1200;
constexpr UINT kIdsIdentifierName = 1201;
constexpr UINT kIdsIdentifierLabel = 1202;
// A leg's name and its number fit this many characters.
constexpr int kLegNameLength = 32;

// The map is keyed by the figure's number, not its address: the id is widened to pointer size only
// because the map takes pointer keys. The resulting pointer must not be dereferenced.
void* FigureKey(const CFigure* figure) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(figure->GetId())); }

// Takes a snapshot of the object's figures, so callers can add or change figures while they loop.
// A null object starts at position -1 and gives an empty list.
std::vector<CFigure*> FiguresOf(const CMessageObject* object)
{
    std::vector<CFigure*> figures;
    for (int p = object ? object->GetFirstViewerPosition() : -1; p >= 0;)
        if (CFigure* figure = object->GetNextViewer(p))
            figures.push_back(figure);
    return figures;
}

// Copies the document's list into a vector before any work starts, so objects or codes can change
// during the loop without disturbing the walk. Entries that are not message objects are dropped.
std::vector<CMessageObject*> ObjectsOfType(CMessageDoc* document, WORD typeCode)
{
    CObList list;
    document->CollectObjectsOfType(typeCode, &list);
    std::vector<CMessageObject*> objects;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (auto* object = DYNAMIC_DOWNCAST(CMessageObject, list.GetNext(pos)))
            objects.push_back(object);
    return objects;
}

// The table's outgoing links, those where it holds the foreign key. The links that point at it are
// walked separately in ClassifyTable.
std::vector<CPatteCle*> ForeignKeysOf(const CTable* table)
{
    std::vector<CPatteCle*> links;
    for (int p = table->GetFirstForeignKeyPos(); p >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(p)))
            links.push_back(link);
    return links;
}

// The name cut so that the name and its suffix fit `limit` characters.
CString WithSuffix(const CString& name, const CString& suffix, int limit)
{
    // The name gives way, not the suffix, so numbers stay distinct after cutting. With limit 8,
    // "COMMANDES" and "_1" give "COMMAN_1". A limit of 0 or less means no cutting.
    if (limit > 0 && name.GetLength() + suffix.GetLength() > limit)
        return name.Left(std::max(0, limit - suffix.GetLength())) + suffix;
    return name + suffix;
}

// The progress display of one step, ended however the step ends; none for no steps.
class StepProgress {
public:
    // With no steps m_shown is false, and the begin, step and end calls are then all skipped
    // together, which keeps them balanced.
    StepProgress(const CString& text, int steps) : m_shown(steps > 0)
    {
        if (m_shown)
            StatusProgressBegin(text, steps);
    }
    ~StepProgress()
    {
        if (m_shown)
            StatusProgressEnd();
    }
    void Step()
    {
        if (m_shown)
            StatusProgressStep();
    }
    // Not copyable: a copy's destructor would end the same progress display a second time.
    StepProgress(const StepProgress&) = delete;
    StepProgress& operator=(const StepProgress&) = delete;

private:
    BOOL m_shown;
};

} // namespace

CTransformationMLDMCD::CTransformationMLDMCD() { figureMap.InitHashTable(17); }

// Delegates to the default constructor so the figure map is set up on both paths. A null state
// leaves sourceDocument null, which GenerateConceptualModel tests before doing anything.
CTransformationMLDMCD::CTransformationMLDMCD(CDiagramState* state) : CTransformationMLDMCD()
{
    sourceView = state;
    sourceDocument = state ? state->GetDiagramDocument() : nullptr;
}

// Frees the pair records only. The objects they point to live in the two documents and outlast the
// run.
CTransformationMLDMCD::~CTransformationMLDMCD()
{
    while (!associations.IsEmpty())
        delete associations.RemoveHead();
    figureMap.RemoveAll();
}

// --- Pairs and codes -------------------------------------------------------------------------------

void CTransformationMLDMCD::AddAssociation(CMessageObject* logicalObject, CMessageObject* conceptualObject)
{
    // The list keeps each pair, even when an object is paired again, and owns the record. The two
    // maps only serve lookup, one for each direction.
    associations.AddTail(new CAssociationMLDMCD(logicalObject, conceptualObject));
    // The first pair of an object is the one found.
    m_toConceptual.emplace(logicalObject, conceptualObject);
    m_toLogical.emplace(conceptualObject, logicalObject);
}

// Any direction other than kToConceptual searches from conceptual to logical. A null object, or
// one with no pair, gives null, which callers use as the sign that the object was not transformed.
CMessageObject* CTransformationMLDMCD::FindAssociated(CMessageObject* object, int direction) const
{
    const auto& map = direction == kToConceptual ? m_toConceptual : m_toLogical;
    const auto found = object ? map.find(object) : map.end();
    return found == map.end() ? nullptr : found->second;
}

// Must run before a paired object is deleted, since the list and both maps hold plain pointers.
// The object may stand on either side of the pair.
void CTransformationMLDMCD::RemoveAssociations(CMessageObject* object)
{
    for (POSITION pos = associations.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the record is removed, so the walk goes on from a position
        // that is still valid; the saved one is used for the removal.
        const POSITION at = pos;
        auto* record = static_cast<CAssociationMLDMCD*>(associations.GetNext(pos));
        if (record->logical != object && record->conceptual != object)
            continue;
        m_toConceptual.erase(record->logical);
        m_toLogical.erase(record->conceptual);
        associations.RemoveAt(at);
        delete record;
    }
}

// Gives the logical object a code if it has none, and keeps the target's counter above the code in
// use. Callers then copy that code to the conceptual object, so this has to come before their
// SetTransformCode.
void CTransformationMLDMCD::EnsureInternalCode(CMessageObject* logicalObject)
{
    if (!logicalObject)
        return;
    if (logicalObject->GetTransformCode() == 0) {
        // 0 means "no code": the counter passes over it.
        WORD code = sourceDocument->GetNextTransformCode();
        if (code == 0)
            code = 1;
        sourceDocument->MarkModified(TRUE);
        logicalObject->SetTransformCode(code);
        // The counter is a WORD and wraps: after code 65535 it becomes 0, and the next call turns
        // that 0 into 1.
        sourceDocument->SetNextTransformCode(static_cast<WORD>(code + 1));
        targetDocument->SetNextTransformCode(static_cast<WORD>(code + 1));
    }
    // Covers objects that already had a code. With code 41 and a target counter at 10, the counter
    // moves to 42; a counter at 50 stays. For code 65535 the sum wraps to 0 and the counter is
    // left alone.
    const WORD above = static_cast<WORD>(logicalObject->GetTransformCode() + 1);
    if (above != 0 && targetDocument->GetNextTransformCode() < above)
        targetDocument->SetNextTransformCode(above);
}

// Cuts the base to the target's name limit, then tries numbers from `first` while an object of
// that type holds the name. Each try restarts from the uncut base, so suffixes do not pile up:
// "CLIENT" becomes "CLIENT_1", then "CLIENT_2". Names are compared within one type code only, so
// an entity and a relation may share a name.
CString CTransformationMLDMCD::UniqueName(const CString& base, WORD typeCode, int first) const
{
    const int limit = targetDocument->GetNameMaxLength();
    CString name = limit > 0 && base.GetLength() > limit ? base.Left(limit) : base;
    // Bounded: past the last possible number the clash is left as it is.
    for (int n = first; n < 100000 && targetDocument->FindObject(typeCode, name); ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        name = WithSuffix(base, suffix, limit);
    }
    return name;
}

// --- The command -------------------------------------------------------------------------------------

void CTransformationMLDMCD::GenerateConceptualModel()
{
    if (!sourceDocument)
        return;
    // Asked before the new document is opened, so any answer but yes leaves both models untouched.
    if (AfxMessageBox(AfxLoadString(kIdsAskGenerateConceptual), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    try {
        CreateTargetModel();
        TransformModel();
    } catch (...) {
        // The progress display is ended here for whatever step threw, and the exception then goes
        // on to the caller.
        StatusProgressEnd();
        throw;
    }
}

// The order matters. Sub-models come first because figures can only be placed in a counterpart
// sub-model. Tables, informations and rules come before the rule legs, which need the objects and
// figures at both ends to be mapped already.
void CTransformationMLDMCD::TransformModel()
{
    // The naming limits are the new model's own from now on.
    COptionsMLDR* logical = sourceDocument->GetOptionsMLDR();
    COptionsMCD* conceptual = targetDocument->GetOptionsMCD();
    if (logical && conceptual) {
        // Names and aliases change places between the models: a conceptual name comes from the
        // logical alias, and the logical name becomes the conceptual alias. The limits follow the
        // same exchange, except that with automatic names the name limit serves for both.
        conceptual->SetNameMaxLength(logical->GetAutoNames() ? logical->GetNameMaxLength()
                                                             : logical->GetAliasMaxLength());
        conceptual->SetAliasMaxLength(logical->GetNameMaxLength());
    }
    TransferSubModels();
    TransformTables();
    TransformInformations();
    TransferUserTypes();
    TransformRules();
    TransformExternalViews();
    ActivateTargetModel();
}

// Opens a blank document through the conceptual template; a null path asks for a new one. Without
// a template or a document the run stops with a user exception, so later steps can rely on
// targetDocument.
void CTransformationMLDMCD::CreateTargetModel()
{
    CTypeRegistryHost* application = GetTypeRegistryHost();
    CDocTemplate* conceptualTemplate = application ? application->GetDocTemplate(CMessageDoc::kConceptual) : nullptr;
    auto* document = conceptualTemplate ? dynamic_cast<CMessageDoc*>(conceptualTemplate->OpenDocumentFile(nullptr))
                                        : nullptr;
    if (!document)
        AfxThrowUserException();
    targetDocument = document;
    targetView = nullptr;
    // Takes the first view that is a diagram state. There may be none, so targetView can stay null
    // and its users test it.
    for (POSITION pos = document->GetFirstViewPosition(); pos && !targetView;)
        targetView = dynamic_cast<CDiagramState*>(document->GetNextView(pos));
    // The stamp ties the two models: a later run back to the logical model
    // finds its objects by code without asking.
    document->SetModelKey(sourceDocument->GetModelKey());
}

// Empties the new document of its own sub-models, then creates one for each logical sub-model and
// records the pair in m_subModels. The first one made becomes the current one and is shown in the
// target view. No figures are copied here; each transformation adds those of its own object.
void CTransformationMLDMCD::TransferSubModels()
{
    targetDocument->DeleteAllSubModels();
    m_subModels.clear();
    const int count = sourceDocument->GetSubModelCount();
    StepProgress progress(AfxLoadString(kIdsStepSubModels), count);
    CVuePartielle* first = nullptr;
    for (POSITION pos = sourceDocument->GetFirstSubModelPosition(); pos;) {
        auto* logical = static_cast<CVuePartielle*>(sourceDocument->GetSubModels().GetNext(pos));
        progress.Step();
        if (!logical)
            continue;
        auto* conceptual = new CVuePartielle(logical->GetName());
        m_subModels[logical] = conceptual;
        conceptual->SetLabel(logical->GetLabel());
        conceptual->SetProject(logical->GetProject());
        conceptual->SetVersion(logical->GetVersion());
        conceptual->SetAnnotation(logical->GetAnnotation());
        conceptual->SetNotes(logical->GetNotes());
        conceptual->SetLinkedFile(logical->GetLinkedFile(), 0);
        targetDocument->AddSubModel(conceptual);
        if (!first)
            first = conceptual;
    }
    if (first) {
        targetDocument->SetCurrentSubModelCode(static_cast<WORD>(first->GetId()));
        if (targetView)
            targetView->ActivateSubModel(first);
    }
    if (CCurrentModelHost* frame = GetCurrentModelHost(); frame && targetView)
        frame->SetCurrentModelView(targetView->Notifier().GetWindowView(), TRUE);
}

// --- Figures -----------------------------------------------------------------------------------------

CVuePartielle* CTransformationMLDMCD::CounterpartSubModel(CVuePartielle* logical) const
{
    const auto found = logical ? m_subModels.find(logical) : m_subModels.end();
    return found == m_subModels.end() ? nullptr : found->second;
}

// Finds a figure only if CopyFigures or TransformInformation has mapped it, so lines must be drawn
// after the boxes at both ends.
CFigure* CTransformationMLDMCD::MappedFigure(const CFigure* logical) const
{
    void* value = nullptr;
    if (!logical || !figureMap.Lookup(FigureKey(logical), value))
        return nullptr;
    return static_cast<CFigure*>(value);
}

void CTransformationMLDMCD::MapFigure(const CFigure* logical, CFigure* conceptual)
{
    figureMap.SetAt(FigureKey(logical), conceptual);
}

// Repeats the object's boxes at the same rectangles in the matching sub-models. Mapping each pair
// here is what later lets TransformRuleLinks attach its lines to the right boxes.
void CTransformationMLDMCD::CopyFigures(CMessageObject* logicalObject, CMessageObject* conceptualObject)
{
    for (CFigure* source : FiguresOf(logicalObject)) {
        CVuePartielle* subModel = CounterpartSubModel(source->GetSubModel());
        CFigure* figure = subModel ? subModel->AddFigure(conceptualObject, FALSE) : nullptr;
        if (!figure)
            continue;
        const CRect rect = source->GetRect();
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        MapFigure(source, figure);
    }
}

// Draws a leg once for each box of its relation, in that box's own sub-model. It relies on
// CreateLeg's order: the first end is the relation, the second the entity. Where the entity has no
// figure in the sub-model no line is drawn, but the leg itself remains in the model.
void CTransformationMLDMCD::ShowLeg(CMessageLink* leg)
{
    CMessageObject* relation = leg->GetFirstEnd();
    CMessageObject* entity = leg->GetSecondEnd();
    for (CFigure* relationFigure : FiguresOf(relation)) {
        CVuePartielle* subModel = relationFigure->GetSubModel();
        POINT centre = relationFigure->GetCenter();
        CFigure* entityFigure = subModel ? subModel->FindFigureOf(entity, &centre, nullptr) : nullptr;
        auto* a = DYNAMIC_DOWNCAST(CViewerMessageObject, relationFigure);
        auto* b = DYNAMIC_DOWNCAST(CViewerMessageObject, entityFigure);
        if (a && b)
            if (CViewerMessageLink* line = CreateLinkViewer(leg, a, b))
                line->Invalidate();
    }
}

// --- Tables ------------------------------------------------------------------------------------------

void CTransformationMLDMCD::TransformTables()
{
    std::vector<CTable*> tables;
    for (CMessageObject* object : ObjectsOfType(sourceDocument, kTable))
        if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
            tables.push_back(table);
    std::vector<CTable*> entities;
    std::vector<CTable*> relations;
    for (CTable* table : tables)
        (ClassifyTable(table) == kEntityTable ? entities : relations).push_back(table);
    // Entity tables are visited twice and relation tables once. With 5 entity tables and 2
    // relation tables that is 5 + 7 = 12 steps.
    StepProgress progress(AfxLoadString(kIdsStepTables), static_cast<int>(entities.size() + tables.size()));
    for (CTable* table : entities) {
        TableToEntity(table);
        progress.Step();
    }
    // Every referenced table has its entity before the legs are made.
    for (CTable* table : relations) {
        TableToRelation(table);
        progress.Step();
    }
    for (CTable* table : entities) {
        ForeignKeysToRelations(table);
        progress.Step();
    }
}

// Decides from keys alone whether a table stands for an entity or for a relation between entities.
// A relation is a table without a key that has at least two foreign keys, or one whose key is
// built wholly from foreign keys, at least two of them taking part, and that no other table refers
// to.
int CTransformationMLDMCD::ClassifyTable(CTable* table)
{
    // Without key columns only the number of foreign keys can decide: two or more make a relation,
    // none or one an entity.
    CClePrimaire* key = table->GetPrimaryKey();
    if (!key || key->GetAttributeCount() == 0)
        return table->GetForeignKeyCount() > 1 ? kRelationTable : kEntityTable;
    // One key column that belongs to no foreign key is enough: the table has an identity of its
    // own and is an entity.
    for (int k = 0; k < key->GetAttributeCount(); ++k)
        if (CAttribut* column = key->GetAttribute(k); column && table->CountForeignKeysWith(column) == 0)
            return kEntityTable;
    // A key made of foreign-key columns only.
    for (int p = table->GetFirstReferencingLinkPos(); p >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextReferencingLink(p));
            link && link->GetChildTable() != table)
            return kEntityTable;
    // Counts the foreign keys that have at least one column in the primary key; the break keeps a
    // key with several such columns from counting twice. A key (A, B) with A and B from two
    // different foreign keys gives 2, a relation. If both come from one foreign key it gives 1, an
    // entity that depends on its parent.
    int keyed = 0;
    for (CPatteCle* link : ForeignKeysOf(table))
        for (int p = link->GetFirstCouplePosition(); p >= 0;) {
            CCoupleAttributs* couple = link->GetNextCouple(p);
            CAttribut* column = couple ? couple->GetForeignKeyAttribute() : nullptr;
            if (column && column->IsInPrimaryKey()) {
                ++keyed;
                break;
            }
        }
    return keyed == 1 ? kEntityTable : kRelationTable;
}

// Makes and registers the entity, then fills it. The table must have its code before the
// attributes are transferred, since columns without a sub-code take the table's code as theirs.
// Null means the document refused the entity; no pair is recorded then, and later lookups skip the
// table.
CEntite* CTransformationMLDMCD::TableToEntity(CTable* table)
{
    const CString base = table->GetAlias().IsEmpty() ? table->GetName() : table->GetAlias();
    auto* entity = new CEntite;
    entity->SetName(UniqueName(base, kEntity, 1));
    if (!targetDocument->AddObject(entity)) {
        delete entity;
        return nullptr;
    }
    AddAssociation(table, entity);
    EnsureInternalCode(table);
    entity->SetTransformCode(table->GetTransformCode());
    CopyTableCharacteristics(table, entity);
    TransferAttributes(table, entity);
    // Runs after the identifier has been assembled, on the entity's final set of properties.
    MergeRepeatedProperties(entity);
    // The boxes were added before the properties existed, so their item lines are brought up to
    // date now.
    for (CFigure* figure : FiguresOf(entity)) {
        figure->SyncItemFigures();
        figure->Invalidate();
    }
    return entity;
}

// Follows the same path as TableToEntity and then adds the legs. Those come last: they take their
// names from the relation, and they are drawn from its boxes, which CopyTableCharacteristics has
// placed by then.
CRelation* CTransformationMLDMCD::TableToRelation(CTable* table)
{
    const CString base = table->GetAlias().IsEmpty() ? table->GetName() : table->GetAlias();
    auto* relation = new CRelation;
    // Two tables of one name would give two relations of one name: the
    // second is numbered, as entities are.
    relation->SetName(UniqueName(base, kRelation, 1));
    if (!targetDocument->AddObject(relation)) {
        delete relation;
        return nullptr;
    }
    AddAssociation(table, relation);
    EnsureInternalCode(table);
    relation->SetTransformCode(table->GetTransformCode());
    CopyTableCharacteristics(table, relation);
    TransferAttributes(table, relation);
    MergeRepeatedProperties(relation);
    for (CFigure* figure : FiguresOf(relation)) {
        figure->SyncItemFigures();
        figure->Invalidate();
    }
    ForeignKeysToLegs(table, relation);
    return relation;
}

// Copies the descriptive fields, the states and the figures. The table's own name goes into the
// alias: a table "CLI" with alias "Client" gives an entity "Client" with alias "CLI".
void CTransformationMLDMCD::CopyTableCharacteristics(CTable* table, CConceptualData* object)
{
    object->SetAlias(table->GetName());
    object->SetLibelle(table->GetLibelle());
    object->SetAnnotation(table->GetAnnotation());
    object->SetText(table->GetText());
    object->SetAssociatedFile(table->GetAssociatedFile(), table->GetAssociatedFileKind());
    object->SetAuteur(table->GetAuteur());
    object->SetDomaine(table->GetDomaine());
    object->SetCaractLibre1(table->GetCaractLibre1());
    object->SetCaractLibre2(table->GetCaractLibre2());
    object->SetCaractLibre3(table->GetCaractLibre3());
    object->SetActuelFlag(table->GetActuelFlag());
    object->SetFuturFlag(table->GetFuturFlag());
    object->SetValideFlag(table->GetValideFlag());
    object->SetOccurrences(table->GetOccurrences());
    object->SetEstimatedSize(table->GetEstimatedSize());
    object->SetCalculatedSize(table->GetCalculatedSize());
    object->DeleteStateTypes();
    for (POSITION pos = table->GetStateTypes().GetHeadPosition(); pos;) {
        const auto* stateType = static_cast<const CTypeEtat*>(table->GetStateTypes().GetNext(pos));
        // Types and states are rebuilt as new objects, so the conceptual model does not hold the
        // logical model's own entries.
        CObList states;
        for (POSITION s = stateType->GetStates().GetHeadPosition(); s;) {
            const auto* state = static_cast<const CEtatItem*>(stateType->GetStates().GetNext(s));
            states.AddTail(new CEtatItem(state->GetName(), state->GetDescription()));
        }
        object->AddStateType(new CTypeEtat(stateType->GetName(), stateType->GetDescription(), states), -1);
    }
    CopyFigures(table, object);
}

// Turns the table's own columns into properties. Foreign-key columns are left out, because the
// legs and relations made from the links stand for them.
void CTransformationMLDMCD::TransferAttributes(CTable* table, CConceptualData* object)
{
    std::vector<CAttribut*> attributes;
    for (int p = table->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(p))
            attributes.push_back(attribute);
    for (CAttribut* attribute : attributes)
        if (attribute->GetLevel() == 0 && table->CountForeignKeysWith(attribute) == 0)
            AttributeToProperty(attribute, object, nullptr);
    // Only an entity gets a composite identifier; a relation keeps its properties as they were
    // transferred.
    if (auto* entity = DYNAMIC_DOWNCAST(CEntite, object))
        BuildCompositeIdentifier(entity);
}

// Creates the property for one column and calls itself for the column's components, passing the
// new property as their composite. At the top level `composite` is null. If the document refuses
// the property, null is returned and the column's components are not visited either.
CDataItem* CTransformationMLDMCD::AttributeToProperty(CAttribut* attribute, CConceptualData* object,
                                                      CDataItem* composite)
{
    const CString base = attribute->GetAlias().IsEmpty() ? attribute->ShortName() : attribute->GetAlias();
    const int limit = targetDocument->GetNameMaxLength();
    CString shortName = base;
    // The name is tested in its qualified form, but the number goes on the short name. The second
    // "CODE" of one object therefore becomes "CODE_2" and is qualified afterwards.
    for (int n = 2; n < 100000 && targetDocument->FindObject(kProperty, object->QualifyItemName(shortName)); ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        shortName = WithSuffix(base, suffix, limit);
    }
    auto* property = new CPropriete;
    property->SetName(object->QualifyItemName(shortName));
    if (!targetDocument->AddObject(property)) {
        delete property;
        return nullptr;
    }
    AddAssociation(attribute, property);
    EnsureInternalCode(attribute);
    property->SetTransformCode(attribute->GetTransformCode());
    // A column with no sub-code takes its table's code. It is stored on the column itself and then
    // on the property, so both sides hold the same pair of numbers.
    if (attribute->GetTransformSubCode() == 0)
        if (CTable* table = attribute->GetTable())
            attribute->SetTransformSubCode(table->GetTransformCode());
    property->SetTransformSubCode(attribute->GetTransformSubCode());
    property->SetOwnerCode(object);
    object->InsertProperty(-1, property);
    // The characteristics include the identifier mark, which BuildCompositeIdentifier reads once
    // the columns have been transferred.
    CopyAttributeCharacteristics(attribute, property);
    if (composite) {
        property->SetParent(composite, TRUE);
        composite->InsertComponent(-1, property);
        composite->ResetViewerStyles();
        property->UpdateComponentLevels();
    }
    // A foreign-key component is left out, as at the top level. A column that has no table cannot
    // be tested, so its components are all kept.
    CTable* table = attribute->GetTable();
    std::vector<CDataItem*> components;
    for (int p = attribute->GetFirstComponentPos(); p >= 0;)
        if (CDataItem* component = attribute->GetNextComponent(p))
            components.push_back(component);
    for (CDataItem* component : components) {
        auto* column = DYNAMIC_DOWNCAST(CAttribut, component);
        if (column && (!table || table->CountForeignKeysWith(column) == 0))
            AttributeToProperty(column, object, property);
    }
    return property;
}

// Copies the column's characteristics to the property. Membership of the primary key becomes the
// identifier mark, and the column's short name goes into the alias. Most values pass unchanged;
// only length and decimals may be replaced by the target model's defaults.
void CTransformationMLDMCD::CopyAttributeCharacteristics(CAttribut* attribute, CDataItem* property)
{
    property->SetIdentifier(attribute->IsInPrimaryKey());
    property->SetAlias(attribute->ShortName());
    property->SetLibelle(attribute->GetLibelle());
    property->SetAnnotation(attribute->GetAnnotation());
    property->SetText(attribute->GetText());
    property->SetAssociatedFile(attribute->GetAssociatedFile(), attribute->GetAssociatedFileKind());
    property->SetAuteur(attribute->GetAuteur());
    property->SetDomaine(attribute->GetDomaine());
    property->SetCaractLibre1(attribute->GetCaractLibre1());
    property->SetCaractLibre2(attribute->GetCaractLibre2());
    property->SetCaractLibre3(attribute->GetCaractLibre3());
    property->SetActuelFlag(attribute->GetActuelFlag());
    property->SetFuturFlag(attribute->GetFuturFlag());
    property->SetValideFlag(attribute->GetValideFlag());
    property->SetMandatory(attribute->IsMandatory());
    property->SetOtherTypeName(attribute->GetOtherTypeName());
    property->SetOccurrences(attribute->GetOccurrences());
    property->SetStable(attribute->IsStable());
    property->SetComputed(attribute->IsComputed());
    property->SetRepeated(attribute->IsRepeated());
    property->SetFormat(attribute->GetFormat());
    property->SetMinValue(attribute->GetMinValue());
    property->SetMaxValue(attribute->GetMaxValue());
    property->SetDefaultValue(attribute->GetDefaultValue());
    property->SetCaseSensitive(attribute->IsCaseSensitive());
    property->SetUpperCase(attribute->IsUpperCase());
    property->SetLowerCase(attribute->IsLowerCase());
    // The user types come over with their codes.
    property->SetUserType(attribute->GetUserType());
    property->SetConstraintName(attribute->GetConstraintName());
    property->SetCounter(attribute->IsCounter());
    property->SetCounterInitialValue(attribute->GetCounterInitialValue());
    property->SetCounterIncrement(attribute->GetCounterIncrement());
    const DWORD type = attribute->GetDataType();
    property->SetDataType(type);
    // A length left at the logical default of its type takes the conceptual default.
    WORD length = attribute->GetLength();
    WORD decimals = attribute->GetDecimals();
    const COptionsMLDR* logicalOptions = sourceDocument->GetOptionsMLDR();
    const COptionsMCD* conceptualOptions = targetDocument->GetOptionsMCD();
    // The index is usable only for types in this range; other types keep their length and decimals
    // as they are.
    if (type >= kFirstType && type <= kFreeType && logicalOptions && conceptualOptions) {
        const int index = static_cast<int>(type - kFirstType);
        // The free type has no default in the logical options here, so 0 and 0 count as its
        // default.
        const WORD defaultLength = type == kFreeType ? 0 : static_cast<WORD>(logicalOptions->GetTypeLength(index));
        const WORD defaultDecimals = type == kFreeType ? 0 : static_cast<WORD>(logicalOptions->GetTypeDecimals(index));
        // Length and decimals must both match. If the logical default is 10,0 and the conceptual
        // one 20,0, a 10,0 column becomes 20,0 while a 12,0 column stays as it is.
        if (length == defaultLength && decimals == defaultDecimals) {
            length = static_cast<WORD>(conceptualOptions->GetTypeLength(index));
            const WORD conceptualDecimals = static_cast<WORD>(conceptualOptions->GetTypeDecimals(index));
            // 0xFFFF among the conceptual decimals is not a usable count; the column's own
            // decimals are then kept.
            if (conceptualDecimals != 0xFFFF)
                decimals = conceptualDecimals;
        }
    }
    property->SetLength(length);
    property->SetDecimals(decimals);
    property->DeleteCodedValues();
    CObArray values;
    attribute->GetCodedValues(values);
    for (int i = 0; i < values.GetSize(); ++i)
        property->AddCodedValue(static_cast<CValeurCodee*>(values[i]));
}

// Gathers an entity's identifying properties under one new composite property, which becomes the
// only identifier. With a single identifying property nothing is created and it keeps its mark.
// The composite gets no pair and no code here, because no column stands behind it.
void CTransformationMLDMCD::BuildCompositeIdentifier(CEntite* entity)
{
    std::vector<CDataItem*> identifiers;
    for (int p = entity->GetFirstPropertyPos(); p >= 0;)
        if (auto* property = DYNAMIC_DOWNCAST(CDataItem, entity->GetNextProperty(p));
            property && property->IsIdentifier())
            identifiers.push_back(property);
    // The identifiers are released from any former composite first, so each can be given the new
    // parent below. This happens even when there turns out to be only one.
    for (CDataItem* property : identifiers)
        if (property->GetParent())
            property->SetParent(nullptr, TRUE);
    if (identifiers.size() < 2)
        return;
    const CString base = AfxLoadString(kIdsIdentifierName);
    const int limit = targetDocument->GetNameMaxLength();
    CString shortName = base;
    for (int n = 2; n < 100000 && targetDocument->FindObject(kProperty, entity->QualifyItemName(shortName)); ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        shortName = WithSuffix(base, suffix, limit);
    }
    auto* composite = new CPropriete;
    composite->SetName(entity->QualifyItemName(shortName));
    if (!targetDocument->AddObject(composite)) {
        delete composite;
        return;
    }
    composite->SetLibelle(AfxLoadString(kIdsIdentifierLabel) + entity->GetName());
    composite->SetOwnerCode(entity);
    composite->SetDataType(kFirstType);
    const COptionsMCD* options = targetDocument->GetOptionsMCD();
    composite->SetLength(options ? static_cast<WORD>(options->GetTypeLength(0)) : 0);
    composite->SetDecimals(0);
    composite->SetMandatory(TRUE);
    // The composite goes to position 0 and its components follow from position 1 in their former
    // order. With two identifiers they take places 1 and 2, ahead of the remaining properties.
    entity->InsertProperty(0, composite);
    composite->SetIdentifier(TRUE);
    for (CFigure* figure : FiguresOf(entity))
        if (auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, figure))
            box->AddItemFigure(composite);
    int position = 1;
    UINT length = 0;
    for (CDataItem* property : identifiers) {
        // The mark moves from the parts to the composite; a part that kept it would count as an
        // identifier in its own right.
        property->SetIdentifier(FALSE);
        entity->RemoveProperty(property);
        entity->InsertProperty(position++, property);
        property->SetParent(composite, TRUE);
        composite->InsertComponent(-1, property);
        length += property->GetLength();
    }
    composite->ResetViewerStyles();
    composite->UpdateComponentLevels();
    // Replaces the default length given at creation by the sum of the parts: components of 4 and
    // 10 give 14.
    composite->SetLength(static_cast<WORD>(length));
    composite->SetDecimals(0);
    entity->UpdateCalculatedSize();
}

// Folds properties with the same transform code into the first of them. Three properties with code
// 12 leave one, marked as repeated with 3 occurrences. Code 0 means no code, so such properties
// are not compared with each other.
void CTransformationMLDMCD::MergeRepeatedProperties(CConceptualData* object)
{
    std::vector<CDataItem*> properties;
    for (int p = object->GetFirstPropertyPos(); p >= 0;)
        if (auto* property = DYNAMIC_DOWNCAST(CDataItem, object->GetNextProperty(p)))
            properties.push_back(property);
    // Properties sharing a first code came from one multivalued property.
    std::unordered_set<const CDataItem*> handled;
    for (size_t i = 0; i < properties.size(); ++i) {
        CDataItem* first = properties[i];
        if (handled.count(first) || first->GetTransformCode() == 0)
            continue;
        handled.insert(first);
        std::vector<CDataItem*> others;
        for (size_t j = i + 1; j < properties.size(); ++j)
            if (!handled.count(properties[j]) && properties[j]->GetTransformCode() == first->GetTransformCode()) {
                handled.insert(properties[j]);
                others.push_back(properties[j]);
            }
        if (others.empty())
            continue;
        first->SetRepeated(TRUE);
        first->SetOccurrences(static_cast<DWORD>(others.size() + 1));
        for (CDataItem* other : others) {
            // The pairs go first, then the place in the object, and the property itself last; in
            // another order a record or list would briefly point to a deleted object.
            RemoveAssociations(other);
            object->RemoveProperty(other);
            targetDocument->DeleteObject(other, 1);
        }
    }
}

// The relation is always the first end and the entity the second, and the reference numbers 1 and
// 2 match that order. The ends are attached only after the document has accepted the leg, so a
// refused leg can be deleted without leaving references behind.
CMessageLink* CTransformationMLDMCD::CreateLeg(CRelation* relation, CEntite* entity, const CString& name)
{
    auto* leg = new CPatte;
    leg->SetName(name);
    if (!targetDocument->AddObject(leg)) {
        delete leg;
        return nullptr;
    }
    leg->SetFirstEnd(relation);
    leg->SetSecondEnd(entity);
    relation->InsertReference(-1, leg, 1);
    entity->InsertReference(-1, leg, 2);
    // Zero to many is the starting value. ForeignKeyToRelation narrows it on the child's leg and
    // leaves it on the parent's.
    leg->SetCardinality(CPatte::kZeroMany);
    return leg;
}

// Makes one leg for each foreign key whose parent table became an entity. If the parent became a
// relation or was not created, the cast gives null and the link is passed over.
void CTransformationMLDMCD::ForeignKeysToLegs(CTable* table, CRelation* relation)
{
    if (!relation)
        return;
    for (CPatteCle* link : ForeignKeysOf(table))
        if (auto* entity = DYNAMIC_DOWNCAST(CEntite, FindAssociated(link->GetParentTable(), kToConceptual)))
            ForeignKeyToLeg(relation, entity, link);
}

// Adds and draws one leg of a relation that came from a table. The leg's number is the current leg
// count plus one, so a relation named "LIGNE" gets "LIGNE_1", then "LIGNE_2". A relation name of
// 31 characters is cut to 30 to leave room for the suffix.
CMessageLink* CTransformationMLDMCD::ForeignKeyToLeg(CRelation* relation, CEntite* entity, CPatteCle* link)
{
    CString suffix;
    suffix.Format("_%d", relation->GetLegCount() + 1);
    auto* leg =
        static_cast<CPatte*>(CreateLeg(relation, entity, WithSuffix(relation->GetName(), suffix, kLegNameLength)));
    if (!leg)
        return nullptr;
    // The leg is definitive only when the reference cannot change, cannot be null and goes with
    // its parent on deletion. It is also locked if new children are forbidden.
    if (link->IsPrimaryKeyUpdateRestricted() && !link->IsForeignKeyUpdateAllowed() && !link->IsNullAllowed() &&
        link->GetDeletionRule() == CPatteCle::kCascade) {
        leg->SetDefinitive(TRUE);
        leg->SetLocked(link->IsChildInsertionForbidden());
    }
    ShowLeg(leg);
    if (targetView)
        relation->UpdateLegArrows(targetView);
    return leg;
}

// Serves tables that became entities; a table without an entity is left alone. Both ends are
// looked up through the pairs, so the pass over the entities must be complete.
void CTransformationMLDMCD::ForeignKeysToRelations(CTable* table)
{
    auto* child = DYNAMIC_DOWNCAST(CEntite, FindAssociated(table, kToConceptual));
    if (!child)
        return;
    for (CPatteCle* link : ForeignKeysOf(table))
        if (auto* parent = DYNAMIC_DOWNCAST(CEntite, FindAssociated(link->GetParentTable(), kToConceptual)))
            ForeignKeyToRelation(child, parent, link);
}

// Turns one foreign key into a relation with two legs, the child's first and the parent's second.
// The child leg takes its cardinality and flags from the link. The relation is paired with the
// link and takes its code. If a leg cannot be added, the relation already in the model is returned
// without being drawn.
CRelation* CTransformationMLDMCD::ForeignKeyToRelation(CEntite* childEntity, CEntite* parentEntity, CPatteCle* link)
{
    CString base = link->GetLabel();
    base.TrimLeft();
    base.TrimRight();
    // The trimmed label names the relation; a label of spaces only counts as empty and gives way
    // to the link's name.
    if (base.IsEmpty())
        base = link->GetName();
    auto* relation = new CRelation;
    // Numbering starts at 2, so the second relation of a name reads as the second: "PASSER", then
    // "PASSER_2".
    relation->SetName(UniqueName(base, kRelation, 2));
    if (!targetDocument->AddObject(relation)) {
        delete relation;
        return nullptr;
    }
    EnsureInternalCode(link);
    relation->SetTransformCode(link->GetTransformCode());
    AddAssociation(link, relation);

    // Reads the leg count at the moment of the call, so it must be called just before each
    // CreateLeg. The first call gives "PASSER_1" and the second "PASSER_2". If a leg already has
    // the first name, the result is "PASSER_1_2".
    auto legName = [&]() {
        CString suffix;
        suffix.Format("_%d", relation->GetLegCount() + 1);
        return UniqueName(WithSuffix(relation->GetName(), suffix, kLegNameLength), kLeg, 2);
    };
    auto* childLeg = static_cast<CPatte*>(CreateLeg(relation, childEntity, legName()));
    if (!childLeg)
        return relation;
    // A child row refers to at most one parent, so the upper bound is one; a mandatory link raises
    // the lower bound from zero to one.
    childLeg->SetCardinality(link->IsMandatory() ? CPatte::kOneOne : CPatte::kZeroOne);
    BOOL inKey = FALSE;
    for (int p = link->GetFirstCouplePosition(); p >= 0 && !inKey;) {
        CCoupleAttributs* couple = link->GetNextCouple(p);
        CAttribut* column = couple ? couple->GetForeignKeyAttribute() : nullptr;
        inKey = column && column->IsInPrimaryKey();
    }
    // If any foreign-key column is in the child's primary key, the child is identified relative to
    // its parent. The cardinality then becomes one to one even if the link is not marked
    // mandatory, since the child cannot be identified without the parent.
    if (inKey) {
        childLeg->SetRelativeIdentifier(TRUE);
        childLeg->SetCardinality(CPatte::kOneOne);
    }
    const BOOL fixedKey = link->IsPrimaryKeyUpdateRestricted() && !link->IsForeignKeyUpdateAllowed() &&
                          !link->IsNullAllowed();
    // With a fixed key, two combinations make the leg definitive: restricted deletion while
    // children may still be inserted, and cascading deletion while they may not. The other
    // combinations leave the flag alone.
    if ((fixedKey && link->GetDeletionRule() == CPatteCle::kRestrict && !link->IsChildInsertionForbidden()) ||
        (fixedKey && link->GetDeletionRule() == CPatteCle::kCascade && link->IsChildInsertionForbidden()))
        childLeg->SetDefinitive(TRUE);
    CMessageLink* parentLeg = CreateLeg(relation, parentEntity, legName());
    if (!parentLeg)
        return relation;
    DrawForeignKeyRelation(relation, childLeg, parentLeg, link);
    for (CFigure* figure : FiguresOf(relation))
        figure->Invalidate();
    if (targetView)
        relation->UpdateLegArrows(targetView);
    return relation;
}

// Replaces each line of the foreign key by a relation box at the line's middle and two lines along
// the old route. The first half is taken as the child's side and the second as the parent's. Lines
// without points, or in a sub-model that was not copied, are skipped.
void CTransformationMLDMCD::DrawForeignKeyRelation(CRelation* relation, CMessageLink* childLeg,
                                                   CMessageLink* parentLeg, CPatteCle* link)
{
    for (CFigure* figure : FiguresOf(link)) {
        auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, figure);
        CVuePartielle* subModel = line ? CounterpartSubModel(line->GetSubModel()) : nullptr;
        const int count = line ? line->GetPointCount() : 0;
        if (!subModel || count < 1)
            continue;
        // The polyline is split at its middle: the central point, or the
        // middle of the two central points.
        const POINT* points = line->GetPoints();
        std::vector<POINT> firstHalf;
        std::vector<POINT> secondHalf;
        POINT middle;
        // With 5 points the middle is point 2, and the halves are points 0 to 2 and 2 to 4. Both
        // halves include the middle, so the two routes meet there.
        if (count % 2 == 1) {
            middle = points[count / 2];
            firstHalf.assign(points, points + count / 2 + 1);
            secondHalf.assign(points + count / 2, points + count);
        } else {
            // With 4 points the middle lies between points 1 and 2 and is added to both halves. A
            // line from (0,0) to (100,40) has its middle at (50,20).
            const POINT a = points[count / 2 - 1];
            const POINT b = points[count / 2];
            middle = POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
            firstHalf.assign(points, points + count / 2);
            firstHalf.push_back(middle);
            secondHalf.push_back(middle);
            secondHalf.insert(secondHalf.end(), points + count / 2, points + count);
        }
        CFigure* box = subModel->AddFigure(relation, FALSE);
        if (!box)
            continue;
        // A box 54 wide and 44 high, centred on the middle point: for (50,20) it runs from (23,-2)
        // to (77,42).
        box->SetRect(middle.x - 27, middle.y - 22, middle.x + 27, middle.y + 22);
        // Reversed because the leg lines are created from the relation box outwards, while this
        // half was stored from the child towards the middle.
        std::vector<POINT> towardsChild(firstHalf.rbegin(), firstHalf.rend());
        auto join = [&](CMessageLink* leg, CMessageObject* entity, const std::vector<POINT>& route) {
            for (CFigure* entityFigure : FiguresOf(entity)) {
                // Only the entity's boxes in the same sub-model can be joined to this relation
                // box.
                if (entityFigure->GetSubModel() != subModel)
                    continue;
                auto* a = DYNAMIC_DOWNCAST(CViewerMessageObject, box);
                auto* b = DYNAMIC_DOWNCAST(CViewerMessageObject, entityFigure);
                CViewerMessageLink* made = a && b ? CreateLinkViewer(leg, a, b) : nullptr;
                if (!made)
                    continue;
                // A single point is no route. The line then keeps the points it was created with.
                if (route.size() >= 2) {
                    made->ClearPoints();
                    made->AddPoints(route.data(), static_cast<int>(route.size()), FALSE);
                }
                made->Invalidate();
            }
        };
        join(childLeg, childLeg->GetSecondEnd(), towardsChild);
        join(parentLeg, parentLeg->GetSecondEnd(), secondHalf);
    }
}

// --- Informations, user types, rules, external views ---------------------------------------------

void CTransformationMLDMCD::TransformInformations()
{
    std::vector<CDataItem*> informations;
    for (CMessageObject* object : ObjectsOfType(sourceDocument, kInformation))
        if (auto* information = DYNAMIC_DOWNCAST(CDataItem, object))
            informations.push_back(information);
    if (informations.empty())
        return;
    StepProgress progress(AfxLoadString(kIdsStepInformations), static_cast<int>(informations.size()));
    for (CDataItem* information : informations) {
        if (information->GetLevel() != 0)
            continue;
        TransformInformation(information, nullptr);
        progress.Step();
    }
}

// Clones one information, registers the copy and then does the same for its components. Levels and
// figures are handled only at the top, once the whole tree has been built. A null result means the
// clone was of another type or was refused; its components are then not visited.
CDataItem* CTransformationMLDMCD::TransformInformation(CDataItem* information, CDataItem* composite)
{
    const CString base = information->GetAlias().IsEmpty() ? information->GetName() : information->GetAlias();
    CVRObject* copy = nullptr;
    information->Clone(&copy, 0, 0, FALSE);
    auto* made = DYNAMIC_DOWNCAST(CInformation, copy);
    if (!made) {
        delete copy;
        return nullptr;
    }
    // The id is cleared before the document receives the copy, so that it does not enter under the
    // source's number.
    made->SetId(0);
    // Two informations of one name would be one too many for the model.
    made->CMessageObject::SetName(UniqueName(base, kInformation, 1));
    made->SetAlias(information->GetName());
    if (!targetDocument->AddObject(made)) {
        delete made;
        return nullptr;
    }
    AddAssociation(information, made);
    EnsureInternalCode(information);
    made->SetTransformCode(information->GetTransformCode());
    if (composite) {
        made->SetParent(composite, TRUE);
        composite->InsertComponent(-1, made);
    } else {
        made->SetParent(nullptr, FALSE);
    }
    std::vector<CDataItem*> components;
    for (int p = information->GetFirstComponentPos(); p >= 0;)
        if (CDataItem* component = information->GetNextComponent(p))
            components.push_back(component);
    for (CDataItem* component : components)
        TransformInformation(component, made);
    // A component ends here: its line is part of the top-level box and is mapped together with
    // that box below.
    if (composite)
        return made;
    made->UpdateLevel();
    made->UpdateComponentLevels();
    for (CFigure* source : FiguresOf(information)) {
        auto* box = DYNAMIC_DOWNCAST(CViewerInformation, source);
        // Only top-level boxes are repeated, since RebuildComposition supplies the component lines
        // inside the new one.
        CVuePartielle* subModel = box && box->IsTopLevel() ? CounterpartSubModel(source->GetSubModel()) : nullptr;
        auto* figure = subModel ? DYNAMIC_DOWNCAST(CViewerInformation, subModel->AddFigure(made, FALSE)) : nullptr;
        if (!figure)
            continue;
        const CRect rect = source->GetRect();
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        figure->MakeTopLevel();
        figure->RebuildComposition();
        MapFigure(source, figure);
        // The component lines of both boxes, in the same order.
        for (int p = box->GetFirstComponentPosition(), q = figure->GetFirstComponentPosition(); p >= 0 && q >= 0;) {
            CFigure* from = box->GetNextComponent(&p);
            CFigure* to = figure->GetNextComponent(&q);
            if (from && to)
                MapFigure(from, to);
        }
    }
    return made;
}

// The properties already hold user type codes from CopyAttributeCharacteristics; this brings over
// the definitions behind them. Nothing is done unless both documents have a type table.
void CTransformationMLDMCD::TransferUserTypes()
{
    if (sourceDocument->GetUserTypes() && targetDocument->GetUserTypes())
        sourceDocument->GetUserTypes()->CopyTo(*targetDocument->GetUserTypes());
}

// Clones the rules first and their legs afterwards, because a leg between two rules needs both
// copies to exist.
void CTransformationMLDMCD::TransformRules()
{
    const std::vector<CMessageObject*> rules = ObjectsOfType(sourceDocument, kRule);
    if (rules.empty())
        return;
    {
        StepProgress progress(AfxLoadString(kIdsStepRules), static_cast<int>(rules.size()));
        for (CMessageObject* rule : rules) {
            progress.Step();
            CVRObject* copy = nullptr;
            rule->Clone(&copy, 0, 0, FALSE);
            auto* made = DYNAMIC_DOWNCAST(CRegleGestion, copy);
            if (!made) {
                delete copy;
                continue;
            }
            made->SetId(0);
            made->CMessageObject::SetName(rule->GetAlias().IsEmpty() ? rule->GetName() : rule->GetAlias());
            made->SetAlias(rule->GetName());
            // The logical text is emptied, so the conceptual rule does not carry over the one
            // belonging to the logical model.
            made->SetLogicalText(CString(), FALSE, nullptr, FALSE);
            if (!targetDocument->AddObject(made)) {
                delete made;
                continue;
            }
            AddAssociation(rule, made);
            EnsureInternalCode(rule);
            made->SetTransformCode(rule->GetTransformCode());
            // Besides drawing the boxes, this maps them, which the lines of the rule legs depend
            // on.
            CopyFigures(rule, made);
        }
    }
    TransformRuleLinks();
}

// Copies the composition, using and attachment legs of the rules. The far end may be any object
// that has a pair, not only a rule; a leg to an object without one is not copied.
void CTransformationMLDMCD::TransformRuleLinks()
{
    const std::vector<CMessageObject*> rules = ObjectsOfType(sourceDocument, kRule);
    StepProgress progress(AfxLoadString(kIdsStepRuleLinks), static_cast<int>(rules.size()));
    // A leg between two rules is in the lists of both: it is copied once.
    std::unordered_set<const CMessageObject*> copied;
    auto copyLeg = [&](CMessageLink* logical, CMessageObject* first, CMessageObject* second) {
        EnsureInternalCode(logical);
        // The insertion is tested last, so a leg counts as copied only once both ends are known.
        // On the second visit insert reports false and the leg is skipped.
        if (!first || !second || !copied.insert(logical).second)
            return;
        CVRObject* copy = nullptr;
        logical->Clone(&copy, 0, 0, FALSE);
        auto* leg = DYNAMIC_DOWNCAST(CPatteRegle, copy);
        if (!leg) {
            delete copy;
            return;
        }
        // The leg is new to both models: it has no code of its own.
        leg->SetId(0);
        leg->SetTransformCode(0);
        leg->SetTransformSubCode(0);
        if (!targetDocument->AddObject(leg)) {
            delete leg;
            return;
        }
        leg->SetFirstEnd(first);
        leg->SetSecondEnd(second);
        first->InsertReference(-1, leg, 1);
        second->InsertReference(-1, leg, 2);
        for (CFigure* figure : FiguresOf(logical)) {
            auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, figure);
            // Both end boxes must have been mapped earlier. If either is missing the line is left
            // out, but the leg stays in the model.
            auto* a = DYNAMIC_DOWNCAST(CViewerMessageObject, line ? MappedFigure(line->GetFirstEndFigure()) : nullptr);
            auto* b = DYNAMIC_DOWNCAST(CViewerMessageObject, line ? MappedFigure(line->GetSecondEndFigure()) : nullptr);
            if (!a || !b)
                continue;
            if (CViewerMessageLink* made = CreateLinkViewer(leg, a, b)) {
                // The points are taken unchanged, which fits because the copied boxes have the
                // same rectangles as their sources.
                made->ClearPoints();
                made->AddPoints(line->GetPoints(), line->GetPointCount(), FALSE);
                made->Invalidate();
            }
        }
    };
    for (CMessageObject* object : rules) {
        progress.Step();
        auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, object);
        CMessageObject* conceptual = FindAssociated(object, kToConceptual);
        if (!rule || !conceptual)
            continue;
        std::vector<CMessageLink*> outgoing;
        std::vector<CMessageLink*> incoming;
        // Sorts each leg by the end where this rule stands, so that copyLeg receives the ends in
        // their original direction and the copy points the same way.
        for (CRuleLinksList* list : {&rule->GetCompositionLegs(), &rule->GetUsingLegs(), &rule->GetAttachmentLegs()})
            for (int p = list->GetFirstPosition(); p >= 0;)
                if (CMessageLink* leg = list->GetNextLink(p))
                    (leg->GetFirstEnd() == rule ? outgoing : incoming).push_back(leg);
        for (CMessageLink* leg : outgoing)
            copyLeg(leg, conceptual, FindAssociated(leg->GetSecondEnd(), kToConceptual));
        for (CMessageLink* leg : incoming)
            copyLeg(leg, FindAssociated(leg->GetFirstEnd(), kToConceptual), conceptual);
    }
}

// Clones the external views and registers them; no figures are added for them here. The entries
// are copied last, when the new view is already in the target document and paired.
void CTransformationMLDMCD::TransformExternalViews()
{
    const std::vector<CMessageObject*> views = ObjectsOfType(sourceDocument, kExternalView);
    if (views.empty())
        return;
    StepProgress progress(GetDLLText(kDllStepExternalViews), static_cast<int>(views.size()));
    for (CMessageObject* object : views) {
        progress.Step();
        auto* view = DYNAMIC_DOWNCAST(CVueExterne, object);
        if (!view)
            continue;
        CVRObject* copy = nullptr;
        view->Clone(&copy, 0, 0, FALSE);
        auto* made = DYNAMIC_DOWNCAST(CVueExterne, copy);
        if (!made) {
            delete copy;
            continue;
        }
        made->SetId(0);
        // Name and alias are exchanged only if there is an alias to become the name; without one
        // the clone's name is not touched.
        if (!view->GetAlias().IsEmpty()) {
            made->CMessageObject::SetName(view->GetAlias());
            made->SetAlias(view->GetName());
        }
        if (!targetDocument->AddObject(made)) {
            delete made;
            continue;
        }
        AddAssociation(view, made);
        EnsureInternalCode(view);
        made->SetTransformCode(view->GetTransformCode());
        view->CopyEntriesTo(targetDocument, made);
    }
}

// Brings the new model to the front with its scroll and zoom reset, then redraws it, once the
// steps before have placed their figures. Without a target view there is nothing to show.
void CTransformationMLDMCD::ActivateTargetModel()
{
    if (!targetView)
        return;
    BringForward(targetView);
    targetView->Notifier().ResetScrollAndZoom();
    targetView->UpdateAllFigures();
}

// --- The transformation the diagram view reaches -------------------------------------------------

void CTransformationService::GenerateConceptualModel(CDiagramState* state)
{
    CMessageDoc* document = state ? state->GetDiagramDocument() : nullptr;
    // Only a logical model is turned back into a conceptual one.
    if (!document || document->GetModelKind() != CMessageDoc::kLogical)
        return;
    // The transformation lives only for this call. Its pairs and maps go with it, while the codes
    // written on the objects and the new document remain.
    CTransformationMLDMCD transformation(state);
    transformation.GenerateConceptualModel();
}
