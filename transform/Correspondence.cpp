// The machinery every step of the conceptual-to-logical transformation
// shares: internal codes and model stamps, the indexes of both models, the
// search for what an earlier run made, names made unique, renaming, the
// merge rules, and the deletion of what a run no longer produces.

#include "transform/TransformationRun.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/WindowUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Time.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Prefetch.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

namespace {

constexpr UINT kIdsOtherConceptualModel = 77;

// The type codes whose generated objects sit in a list of their own.
BOOL IsListedKind(WORD typeCode)
{
    // These codes must match the ones for which ListOfType gives a list: FindPrevious searches by
    // code only for a kind accepted here, and a kind without a list would find nothing that way.
    switch (typeCode) {
    case transform::kTable:
    case transform::kForeignKey:
    case transform::kInformation:
    case transform::kRule:
    case transform::kRuleLink:
    case transform::kExternalView:
    case transform::kGroup:
    case transform::kSqlView: return TRUE;
    default: return FALSE;
    }
}

} // namespace

// --- Indexes of the two models -------------------------------------------------------------------

std::uint64_t CTransformationRun::CodeIndexKey(WORD typeCode, WORD first, WORD second)
{
    // Each WORD gets 16 bits of its own, so two different triples cannot share a key: type 2 with
    // codes 3 and 4 gives 0x200030004.
    return (static_cast<std::uint64_t>(typeCode) << 32) | (static_cast<std::uint64_t>(first) << 16) | second;
}

// Rules and rule links share one list, so a list alone does not tell the kind of its objects; the
// type code in CodeIndexKey keeps the two apart. Other kinds give null, which FileInList and
// FindByCode both accept.
CObList* CTransformationRun::ListOfType(WORD typeCode)
{
    switch (typeCode) {
    case transform::kTable: return &targetTables;
    case transform::kForeignKey: return &targetForeignKeys;
    case transform::kInformation: return &targetInformations;
    case transform::kRule:
    case transform::kRuleLink: return &targetRules;
    case transform::kExternalView: return &targetExternalViews;
    case transform::kGroup: return &targetGroups;
    case transform::kSqlView: return &targetSqlViews;
    default: return nullptr;
    }
}

// The object is filed under the codes it has at this moment. Setting its transform code later
// would leave it under the old key, so a new object needs its codes before it gets here.
void CTransformationRun::FileInList(CMessageObject* object)
{
    CObList* list = ListOfType(object->GetTypeCode());
    if (!list)
        return;
    list->AddTail(object);
    // Foreign keys are also filed by their first code alone, so that DeleteForeignKeysWithCode
    // reaches them whatever their sub code.
    if (object->GetTypeCode() == transform::kForeignKey)
        m_foreignKeysByCode[object->GetTransformCode()].push_back(object);
    m_byCode[CodeIndexKey(object->GetTypeCode(), object->GetTransformCode(), object->GetTransformSubCode())]
        .push_back(object);
}

// Takes an object made by this run, once its name and codes are set, since both serve as keys.
// Objects already in the target go through IndexTargetObjects instead, which does not record them
// as created.
void CTransformationRun::RegisterTarget(CMessageObject* object)
{
    targetObjects.AddByName(object);
    FileInList(object);
    RecordCreated(object);
}

// Deleted objects leave every list and map of the run. They may be freed
// already: they are compared, never read.
void CTransformationRun::PurgeGone(const GoneObjects& gone)
{
    if (gone.empty())
        return;
    for (CObList* list : {&targetTables, &targetSqlViews, &targetForeignKeys, &targetInformations, &targetRules,
                          &targetExternalViews, &targetGroups, &createdObjects, &relationTables, &keyAttributes})
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            // GetNext moves pos on before the entry is removed, so the walk does not stand on a
            // removed node.
            const POSITION at = pos;
            if (gone.count(list->GetNext(pos)))
                list->RemoveAt(at);
        }
    for (CodeIndex::value_type& entry : m_byCode)
        std::erase_if(entry.second, [&gone](CMessageObject* object) { return gone.count(object) != 0; });
    for (auto& entry : m_foreignKeysByCode)
        std::erase_if(entry.second, [&gone](CMessageObject* object) { return gone.count(object) != 0; });
    // The ids were noted before the deletion, because the object can no longer be asked for its
    // own. Id 0 means the object was recorded by address, in m_createdWithoutId.
    for (const auto& [object, id] : gone) {
        if (id != 0)
            m_created.erase(id);
        m_createdWithoutId.erase(object);
        m_keyAttributes.erase(object);
        m_relationTables.erase(object);
    }
    // The keys are gathered first and removed after the walk, so the map does not change under the
    // position that walks it.
    std::vector<CString> keys;
    for (POSITION pos = targetObjects.GetStartPosition(); pos;) {
        CString key;
        CObject* object = nullptr;
        targetObjects.GetNextAssoc(pos, key, object); // never cast: it may be freed
        if (gone.count(object))
            keys.push_back(key);
    }
    for (const CString& key : keys)
        targetObjects.RemoveKey(key);
}

// Must run before any search or pairing. The order inside matters too: the question about the
// stamps settles how the searches work, and the room is reserved only after both models are
// indexed, because the estimate reads indexedSourceObjects and IndexTargetObjects empties the
// maps.
void CTransformationRun::PrepareCorrespondence()
{
    CMessageDoc* source = sourceDocument;
    CMessageDoc* target = targetDocument;
    // A next code of 0 means that no code was given out yet, or that the counter wrapped after
    // 0xFFFF. Either way the source gets a new stamp below, so a target stamped earlier is seen as
    // coming from another model.
    if (source->GetNextTransformCode() == 0)
        source->SetModelKey(0);
    if (source->GetModelKey() == 0) {
        source->SetModelKey(static_cast<DWORD>(GetTickCount64()));
        source->MarkModified(TRUE);
    }
    // An unstamped target takes the source's stamp. With a different stamp the codes may match
    // unrelated objects, so the user can switch the run to searching by name; the question is not
    // asked when the run already searches by name.
    if (target->GetModelKey() == 0)
        target->SetModelKey(source->GetModelKey());
    else if (target->GetModelKey() != source->GetModelKey() && options.searchByName == 0 &&
             AfxMessageBox(AfxLoadString(kIdsOtherConceptualModel), MB_YESNO | MB_ICONQUESTION) == IDYES)
        options.searchByName = 1;
    target->ClearUndo();
    IndexSourceObjects();
    IndexTargetObjects();
    // A run makes about one logical object for each conceptual one (a table
    // for an entity, a column for a property, a link for a leg), and for
    // each entity or relation up to two more (a key and an index, a link's
    // index): the indexes that file each of them take their room at once
    // rather than growing by doubling, a new table and a move of every entry
    // each time.
    int tablesAtMost = 0;
    for (const IndexedSource& indexed : indexedSourceObjects)
        if (indexed.typeCode == transform::kEntity || indexed.typeCode == transform::kRelation)
            ++tablesAtMost;
    // For example, 100 source objects of which 10 are entities or relations give 100 + 2 * 10 =
    // 120 expected objects.
    const int expected = source->GetObjectCount() + 2 * tablesAtMost;
    target->ReserveObjects(expected);
    targetObjects.Reserve(targetObjects.GetCount() + expected);
    m_created.StartAfter(target->GetHeader()->GetLastObjectId());
    m_created.reserve(static_cast<std::size_t>(expected));
    m_byCode.reserve(m_byCode.size() + static_cast<std::size_t>(expected));
    prefixByTable.reserve(static_cast<std::size_t>(tablesAtMost));
}

void CTransformationRun::IndexSourceObjects()
{
    sourceObjects.RemoveAll();
    m_sourceCodes.clear();
    figureMap.RemoveAll();
    m_mappedFigures.clear();
    m_subModelCounterparts.clear();
    m_createdSubModels.clear();
    CMessageDoc* source = sourceDocument;
    // The next code, never 0 (0 means "no code").
    auto nextCode = [source]() {
        // The stored value is the code to give out next. After 0xFFFF the cast stores 0, and the
        // following call gives 1 and stores 2.
        WORD code = source->GetNextTransformCode();
        if (code == 0)
            code = 1;
        source->SetNextTransformCode(static_cast<WORD>(code + 1));
        source->MarkModified(TRUE);
        return code;
    };
    // One walk of the model: the objects in order, less those a later one of
    // their kind and name takes the place of in the name index.
    const auto objectCount = static_cast<std::size_t>(source->GetObjectCount());
    m_sourceCodes.reserve(objectCount);
    sourceObjects.Reserve(static_cast<int>(objectCount));
    std::vector<CMessageObject*> walked;
    walked.reserve(objectCount);
    indexedSourceObjects.reserve(objectCount);
    CPointerSet<CObject> replaced;
    // Each object is read where it lies, far from the last: the one a few
    // places ahead is asked for meanwhile.
    POSITION ahead = source->GetFirstObjectPosition();
    // This second position starts four objects ahead of the walk and moves one step with it, until
    // it reaches the end and becomes null.
    for (int skip = 0; skip < 4 && ahead; ++skip)
        source->GetNext(ahead);
    for (POSITION pos = source->GetFirstObjectPosition(); pos;) {
        if (ahead)
            PrefetchBytes(source->GetNext(ahead), sizeof(CMessageObject));
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, source->GetNext(pos));
        if (!object)
            continue;
        walked.push_back(object);
        // An object that has a code keeps it from run to run, unless it clashes below; this is
        // what lets FindByCode recognise what an earlier run made from it.
        if (object->GetTransformCode() == 0)
            object->SetTransformCode(nextCode());
        // Copied objects share codes: the later one takes a new code, at
        // most once per possible code.
        const auto codeKey = [object] {
            return CodeIndexKey(object->GetTypeCode(), object->GetTransformCode(), object->GetTransformSubCode());
        };
        // codeKey is worked out again on each try because the code has just changed. If a copy
        // shares type, code 5 and sub code 0 with an earlier object and the next code is 12, it
        // becomes 12 with sub code 0, provided that key is free.
        for (int tries = 0; tries < 0x10000 && m_sourceCodes.count(codeKey()); ++tries)
            object->SetTransformCode(nextCode());
        // AddByName hands back the object whose place in the name index was taken. That one is
        // left out of indexedSourceObjects below, but its code stays in m_sourceCodes and cannot
        // be given to another object of its kind.
        if (CMessageObject* earlier = sourceObjects.AddByName(object))
            replaced.insert(earlier);
        if (object->GetTransformCode() != 0)
            m_sourceCodes.insert(codeKey());
        // During a run a null counterpart means "not paired yet", so links left by an earlier run
        // must go before the first search.
        object->SetCounterpart(nullptr);
        object->SetSecondCounterpart(nullptr);
    }
    indexedSourceObjects.clear();
    for (CMessageObject* object : walked)
        if (!replaced.contains(object))
            indexedSourceObjects.push_back({object, object->GetTypeCode()});
}

// The caller keeps ahead between calls, and at must be a valid index. With kinds A, B, A, A, a
// call at 0 looks ahead to 2 and asks for that object; the call at 2 moves on to 3. When no
// further object of the kind exists, ahead becomes the size of the list and later calls return at
// once.
void CTransformationRun::PrefetchNextSource(std::size_t at, std::size_t& ahead) const
{
    if (ahead > at)
        return;
    const WORD typeCode = indexedSourceObjects[at].typeCode;
    for (ahead = at + 1; ahead < indexedSourceObjects.size() && indexedSourceObjects[ahead].typeCode != typeCode;)
        ++ahead;
    if (ahead < indexedSourceObjects.size())
        PrefetchBytes(indexedSourceObjects[ahead].object, sizeof(CConceptualData));
}

// Forgets what the last run collected, then files the target's present objects by name and by
// code. Their counterparts are reset, so each can be claimed again, and those still unclaimed at
// the end can be told apart by RemoveObsoleteObjects.
void CTransformationRun::IndexTargetObjects()
{
    targetObjects.RemoveAll();
    for (CObList* list : {&targetTables, &targetSqlViews, &targetForeignKeys, &targetInformations, &targetRules,
                          &targetExternalViews, &targetGroups, &createdObjects, &relationTables, &keyAttributes})
        list->RemoveAll();
    m_byCode.clear();
    m_foreignKeysByCode.clear();
    m_created.clear();
    m_createdWithoutId.clear();
    m_keyAttributes.clear();
    m_relationTables.clear();
    prefixByAttribute.clear();
    prefixByTable.clear();
    m_legs.clear();
    m_legCardinalities.clear();
    for (POSITION pos = targetDocument->GetFirstObjectPosition(); pos;) {
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, targetDocument->GetNext(pos));
        if (!object)
            continue;
        targetObjects.AddByName(object);
        FileInList(object);
        object->SetCounterpart(nullptr);
        object->SetSecondCounterpart(nullptr);
    }
}

// --- Searches for what an earlier run made -------------------------------------------------------

CMessageObject* CTransformationRun::FindByCode(WORD typeCode, CObList* list, WORD first, WORD second)
{
    // The map stands in for the list only when the list is the one ListOfType gives for this kind.
    // Any other list is walked below with the same conditions.
    if (list && list == ListOfType(typeCode)) {
        auto found = m_byCode.find(CodeIndexKey(typeCode, first, second));
        if (found == m_byCode.end())
            return nullptr;
        // Several objects may share a key. Those already paired in this run are passed over, so
        // repeated searches with the same codes give one object after another as the caller sets
        // the counterparts.
        for (CMessageObject* object : found->second)
            if (!object->GetCounterpart())
                return object;
        return nullptr;
    }
    if (!list)
        return nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* object = static_cast<CMessageObject*>(list->GetNext(pos));
        if (object->GetTypeCode() == typeCode && object->GetTransformCode() == first &&
            object->GetTransformSubCode() == second && !object->GetCounterpart())
            return object;
    }
    return nullptr;
}

// Looks by code first, unless the run searches by name, and falls back to the name when the code
// finds nothing or the kind has no list of its own.
CMessageObject* CTransformationRun::FindPrevious(WORD typeCode, CMessageObject* conceptual)
{
    if (options.searchByName == 0 && IsListedKind(typeCode))
        if (CMessageObject* found = FindByCode(typeCode, ListOfType(typeCode), conceptual->GetTransformCode(),
                                               conceptual->GetTransformSubCode()))
            return found;
    // The alias is passed as the existing text: it wins when changes are being kept and it is not
    // empty, or when the name is empty. Otherwise the name is searched for.
    CString name = MergeText(conceptual->GetName(), conceptual->GetAlias(), FALSE, transform::kNoCharacteristic);
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &name, FALSE);
    CMessageObject* found = targetObjects.FindByName(typeCode, name);
    // What this run already claimed is not taken twice.
    return found && !found->GetCounterpart() ? found : nullptr;
}

// Gives the logical object for a conceptual one, reusing an earlier one where possible, and links
// the two both ways. A null result means the target refused the new object; the source then stays
// without a counterpart. created tells the caller whether the object is new.
CMessageObject* CTransformationRun::PairNamedObject(CMessageObject* source, WORD typeCode,
                                                      const CRuntimeClass* kept, const CRuntimeClass* made,
                                                      BOOL& created)
{
    const BOOL keeping = options.keepChanges == 1 && newTargetModel == 0;
    const CString name = ComposeName(source->GetName(), source->GetAlias(), FALSE, CString());
    CMessageObject* logical = FindPrevious(typeCode, source);
    created = FALSE;
    // An object of the right kind code but of another class than kept is treated as not found, and
    // a new one is made beside it.
    if (logical && !logical->IsKindOf(kept))
        logical = nullptr;
    if (!logical) {
        auto* fresh = static_cast<CMessageObject*>(made->CreateObject());
        fresh->CMessageObject::SetName(MakeUnique(name, typeCode, nullptr));
        if (!targetDocument->AddObject(fresh)) {
            delete fresh;
            return nullptr;
        }
        // The code has to be set before RegisterTarget, which files the object under it. When
        // searching by name the source's code is not copied.
        if (options.searchByName == 0)
            fresh->SetTransformCode(source->GetTransformCode());
        RegisterTarget(fresh);
        logical = fresh;
        created = TRUE;
    } else if (!keeping && logical->GetName().CompareNoCase(name) != 0) {
        // Reached only when changes are not kept and the names differ by more than case: "Client"
        // is left alone when "CLIENT" is wanted. Passing the object itself to MakeUnique keeps its
        // own entry from counting as taken.
        RenameGenerated(logical, MakeUnique(name, typeCode, logical));
    }
    source->SetCounterpart(logical);
    // This link marks the logical object as claimed: later searches by code pass over it, and
    // RemoveObsoleteObjects leaves it in place.
    logical->SetCounterpart(source);
    return logical;
}

// Codes are compared within the one table, and paired attributes are passed over. The search by
// name that follows does not look at the counterpart, so it can return an attribute this run has
// already paired.
CAttribut* CTransformationRun::FindPreviousAttribute(CTable* table, const CString& name, WORD first, WORD second)
{
    if (options.searchByName == 0)
        for (int p = table->GetFirstAttributePos(); p >= 0;) {
            CAttribut* attribute = table->GetNextAttribute(p);
            if (attribute && attribute->GetTransformCode() == first && attribute->GetTransformSubCode() == second &&
                !attribute->GetCounterpart())
                return attribute;
        }
    return table->FindAttribute(name, FALSE);
}

CPatteCle* CTransformationRun::FindPreviousForeignKey(CTable* table, const CString& name, WORD first, WORD second,
                                                      CTable* parent)
{
    // By name the search covers the target's whole index and does not look at table or parent. By
    // code it stays within the table and has no fallback to the name.
    if (options.searchByName != 0)
        return DYNAMIC_DOWNCAST(CPatteCle, targetObjects.FindByName(transform::kForeignKey, name));
    for (int p = table->GetFirstForeignKeyPos(); p >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(p));
        // With a parent given, a link to a different parent is refused only when
        // MovedByInheritance holds for the two tables. Without a parent, matching codes are
        // enough.
        if (link && link->GetTransformCode() == first && link->GetTransformSubCode() == second &&
            !link->GetCounterpart() &&
            !(parent && link->GetParentTable() != parent && MovedByInheritance(parent, link->GetParentTable())))
            return link;
    }
    return nullptr;
}

// Unlike FindPreviousForeignKey, this requires exactly the given parent. When searching by name
// the codes are ignored, and the first unpaired link between the two tables is taken.
CPatteCle* CTransformationRun::FindPreviousLink(CTable* table, CTable* parent, WORD first, WORD second)
{
    for (int p = table->GetFirstForeignKeyPos(); p >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextForeignKey(p));
        if (!link || link->GetParentTable() != parent || link->GetCounterpart())
            continue;
        if (options.searchByName == 1 || (link->GetTransformCode() == first && link->GetTransformSubCode() == second))
            return link;
    }
    return nullptr;
}

// --- Names ---------------------------------------------------------------------------------------

CString CTransformationRun::ComposeName(const CString& name, const CString& logicalName, BOOL prefixFlag,
                                           const CString& prefix)
{
    CString result = prefixFlag && options.attributePrefixes == 1 ? prefix : CString();
    // With both options on, prefix "CLI_", name "Nom" and logical name "NOM_CLIENT" give
    // "CLI_NOM_CLIENT" before the target checks it. An empty logical name falls back to the name.
    result += options.useLogicalNames == 1 && !logicalName.IsEmpty() ? logicalName : name;
    targetDocument->CheckObjectName(CMessageDoc::kLogical, nullptr, &result, FALSE);
    return result;
}

// Returns a name of this kind that no object other than self holds in the index. The length limit
// applies to the part after the first dot; the owner before it is neither counted nor cut.
CString CTransformationRun::MakeUnique(const CString& name, WORD typeCode, CMessageObject* self)
{
    const int limit = targetDocument->GetNameMaxLength();
    // Without a dot this is -1, so dot + 1 below is 0 and the whole name is measured. A leading
    // dot gives 0 and takes the longer path, where the dot is dropped.
    const int dot = name.Find('.');
    auto taken = [&](const CString& text) {
        CMessageObject* holder = targetObjects.FindByName(typeCode, text);
        return holder && holder != self;
    };
    // Most names fit and are free: the name itself, without taking it apart.
    if (dot != 0 && name.GetLength() - (dot + 1) <= limit && !taken(name))
        return name;
    const CString owner = dot >= 0 ? name.Left(dot) : CString();
    CString base = dot >= 0 ? name.Mid(dot + 1) : name;
    if (base.GetLength() > limit)
        base = base.Left(limit);
    auto qualify = [&owner](const CString& part) { return owner.IsEmpty() ? part : owner + "." + part; };
    CString candidate = qualify(base);
    // Bounded: past 99999 suffixes the last candidate stands.
    for (int n = 2; taken(candidate) && n < 100000; ++n) {
        CString suffix;
        suffix.Format("_%d", n);
        // The base is shortened to make room for the suffix. With a limit of 10, a taken
        // "COMMANDES1" leaves 8 characters and becomes "COMMANDE_2". Each try starts from the base
        // again, so suffixes do not pile up.
        const int room = limit - suffix.GetLength();
        candidate = qualify((room > 0 ? base.Left(room) : CString()) + suffix);
    }
    return candidate;
}

void CTransformationRun::RenameGenerated(CMessageObject* object, const CString& newName)
{
    const CString oldName = object->GetName();
    // The index holds one object per kind and name. If another object has taken this entry, it
    // must stay, or that object could no longer be found by name.
    if (targetObjects.FindByName(object->GetTypeCode(), oldName) == object)
        targetObjects.RemoveByName(object->GetTypeCode(), oldName);
    object->CMessageObject::SetName(newName);
    targetObjects.AddByName(object);
    targetDocument->RenameObject(object, oldName);
}

// Renames the table's attributes, primary key and indexes under the new owner name before the
// table itself, and brings the name index and the document up to date for each.
void CTransformationRun::RenameTable(CTable* table, const CString& newName)
{
    const CString oldName = table->GetName();
    auto requalify = [&](CDataItem* item) {
        const CString before = item->GetName();
        if (targetObjects.FindByName(item->GetTypeCode(), before) == item)
            targetObjects.RemoveByName(item->GetTypeCode(), before);
        item->SetOwnerName(newName);
        targetObjects.AddByName(item);
        targetDocument->RenameObject(item, before);
    };
    for (int p = table->GetFirstAttributePos(); p >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(p))
            requalify(attribute);
    if (CClePrimaire* key = table->GetPrimaryKey()) {
        const CString prefix = AfxLoadString(kIdsPrimaryKeyPrefix);
        // The key's own name follows the table only if it is still the prefix plus the old table
        // name. If the prefix were "PK_", "PK_CLIENT" would become "PK_CUSTOMER", while a name
        // chosen by hand would stay.
        if (key->ShortName() == prefix + oldName)
            key->RenameShortName(prefix + newName);
        requalify(key);
    }
    for (int p = table->GetFirstIndexPos(); p >= 0;)
        if (CIndex* index = table->GetNextIndex(p))
            requalify(index);
    // State types are matched in the same way, by the whole text built from the old table name; a
    // state type with any other name is left as it is.
    CString oldStates;
    CString newStates;
    oldStates.Format(GetDLLText(kDllStatesOf), static_cast<LPCTSTR>(oldName));
    newStates.Format(GetDLLText(kDllStatesOf), static_cast<LPCTSTR>(newName));
    CObList& states = table->GetStateTypes();
    for (POSITION pos = states.GetHeadPosition(); pos;)
        if (auto* state = DYNAMIC_DOWNCAST(CMessageObject, states.GetNext(pos)); state && state->GetName() == oldStates)
            state->CMessageObject::SetName(newStates);
    RenameGenerated(table, newName);
}

// --- Merge rules ---------------------------------------------------------------------------------

#define TRANSFORM_KEEPING(characteristic)                                                                      \
    const BOOL keeping = options.keepChanges == 1 && newTargetModel == 0;                                      \
    const BOOL exception = keeping && (characteristic) != transform::kNoCharacteristic &&                      \
                           (characteristic) < options.updatedCharacteristics.GetSize() &&                      \
                           options.updatedCharacteristics[characteristic] != 0

// Chooses between the text just worked out and the one already there. A characteristic marked as
// updated takes the new text even if it is empty; otherwise an empty new text does not erase an
// existing one.
CString CTransformationRun::MergeText(const CString& newText, const CString& existing, BOOL freeText,
                                         WORD characteristic)
{
    TRANSFORM_KEEPING(characteristic);
    if (exception)
        return newText;
    if (newText.IsEmpty())
        return existing;
    // Free texts follow their own option and not the keeping of changes: an empty one is filled,
    // and a filled one is replaced only when updateFreeTexts is 1.
    if (freeText)
        return existing.IsEmpty() || options.updateFreeTexts == 1 ? newText : existing;
    // With "Nom" existing and "Name" new, the result is "Nom" when changes are kept and "Name"
    // when they are not.
    return !existing.IsEmpty() && keeping ? existing : newText;
}

// Here 0 is a value like any other: when changes are not kept, a new 0 replaces an existing 5.
// MergeNonZero would keep the 5.
DWORD CTransformationRun::MergeValue(DWORD newValue, DWORD existing, WORD characteristic)
{
    TRANSFORM_KEEPING(characteristic);
    return exception || !keeping ? newValue : existing;
}

DWORD CTransformationRun::MergeNonZero(DWORD newValue, DWORD existing, WORD characteristic)
{
    TRANSFORM_KEEPING(characteristic);
    if (exception)
        return newValue;
    // Zero counts as "nothing to say" here, except for a characteristic marked as updated, which
    // was answered above. When changes are kept the existing value stays, even if it is 0.
    return newValue != 0 && !keeping ? newValue : existing;
}

WORD CTransformationRun::MergeNonZeroWord(WORD newValue, WORD existing, WORD characteristic)
{
    return static_cast<WORD>(MergeNonZero(newValue, existing, characteristic));
}

#undef TRANSFORM_KEEPING

// --- Bookkeeping and deletion --------------------------------------------------------------------

void CTransformationRun::RecordCreated(CMessageObject* object)
{
    // Both sets report whether the entry was new, so an object recorded twice stands only once in
    // createdObjects. WasCreated must choose between the sets by the same test on the id.
    const LONG id = object->GetId();
    if (id != 0 ? m_created.insert(id) : m_createdWithoutId.insert(object))
        createdObjects.AddTail(object);
}

void CTransformationRun::PrefetchFiling(WORD typeCode, const CString& name) const
{
    targetObjects.PrefetchName(typeCode, name);
    targetDocument->GetHeader()->PrefetchRegistration(typeCode, name);
}

void CTransformationRun::PrefetchCreated(const CMessageObject* object) const { targetDocument->PrefetchObject(object); }

BOOL CTransformationRun::WasCreated(CMessageObject* object) const
{
    if (!object)
        return FALSE;
    const LONG id = object->GetId();
    return (id != 0 ? m_created.contains(id) : m_createdWithoutId.contains(object)) ? TRUE : FALSE;
}

void CTransformationRun::AddKeyAttribute(CAttribut* attribute)
{
    // The set answers IsKeyAttribute quickly and stops duplicates, while the list keeps the order
    // of adding. PurgeGone has to clean both; relation tables are held in the same way.
    if (m_keyAttributes.insert(attribute))
        keyAttributes.AddTail(attribute);
}

BOOL CTransformationRun::IsKeyAttribute(const CAttribut* attribute) const
{
    return m_keyAttributes.count(attribute) != 0;
}

void CTransformationRun::AddRelationTable(CTable* table)
{
    if (m_relationTables.insert(table))
        relationTables.AddTail(table);
}

void CTransformationRun::RemoveFromList(CObList* list, CObject* object)
{
    if (POSITION pos = list->Find(object))
        list->RemoveAt(pos);
}

void CTransformationRun::DeleteGenerated(CMessageObject* object)
{
    CMessageDoc* target = targetDocument;
    // The model is asked before the object is read, since an earlier deletion may already have
    // freed it. Only its address is used up to here.
    if (!object || !target->ContainsObject(object))
        return;
    // The attributes' prefixes are dropped while the attributes still exist, because their ids are
    // read from them.
    if (object->GetTypeCode() == transform::kTable)
        if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
            for (int p = table->GetFirstAttributePos(); p >= 0;)
                if (CAttribut* attribute = table->GetNextAttribute(p))
                    prefixByAttribute.erase(attribute->GetId());
    // The object takes its dependents with it (attributes, keys, links):
    // whatever of them the run holds leaves its lists and maps too.
    prefixByAttribute.erase(object->GetId());
    prefixByTable.erase(object->GetId());
    // Starts as everything the model holds and loses what is still there after the deletion; the
    // rest is what went. If 50 objects become 43, the 7 left are the object and its dependents.
    // Ids are noted now, as they cannot be read afterwards.
    GoneObjects gone;
    for (POSITION pos = target->GetFirstObjectPosition(); pos;) {
        const CVRObject* held = target->GetNext(pos);
        gone.emplace(held, held ? held->GetId() : 0);
    }
    target->DeleteObject(object, 1);
    for (POSITION pos = target->GetFirstObjectPosition(); pos;)
        gone.erase(target->GetNext(pos));
    PurgeGone(gone);
}

void CTransformationRun::DeleteForeignKeysWithCode(WORD code)
{
    const auto found = m_foreignKeysByCode.find(code);
    if (found == m_foreignKeysByCode.end())
        return;
    // The links are copied out first, because DeleteGenerated ends in PurgeGone, which shrinks the
    // very vector being walked. The code is compared again because a link may have changed it
    // since it was filed.
    std::vector<CMessageObject*> doomed;
    for (CMessageObject* link : found->second)
        if (link->GetTransformCode() == code)
            doomed.push_back(link);
    for (CMessageObject* link : doomed)
        DeleteGenerated(link);
}

// A property made of components is itself no part; its components are. If an address is an
// identifier, its street answers TRUE and the address FALSE.
BOOL CTransformationRun::IsIdentifierPart(CDataItem* property) const
{
    if (!property || property->GetComponentCount() > 0)
        return FALSE;
    // At most eight levels are examined, the property included, so a chain of parents that loops
    // still ends.
    int depth = 0;
    for (CDataItem* item = property; item && depth < 8; item = item->GetParent(), ++depth)
        if (item->IsIdentifier())
            return TRUE;
    return FALSE;
}

// Must come after the steps that pair objects, since whatever has a code and no counterpart by
// then is deleted. When searching by name nothing is removed, because that run does not rely on
// codes to tell what was generated.
void CTransformationRun::RemoveObsoleteObjects()
{
    if (options.searchByName != 0)
        return;
    CMessageDoc* target = targetDocument;
    const int count = target->GetObjectCount();
    if (count > 0)
        StatusProgressBegin(GetDLLText(kDllRemovingObsolete), count);
    // Most runs leave nothing obsolete: a first look reads only each
    // object's codes, the walk in model order comes when there is something.
    const auto isObsolete = [](const CMessageObject* object) {
        // A code of 0 marks an object that did not come from a conceptual one through its code,
        // such as one added by hand, so it is kept.
        return object->GetTransformCode() != 0 && !object->GetCounterpart();
    };
    if (!target->AnyObject(isObsolete)) {
        if (count > 0)
            StatusProgressEnd();
        return;
    }
    // Deleting during the walk could remove the object the position stands on, so the obsolete
    // ones are listed first.
    std::vector<CMessageObject*> obsolete;
    for (POSITION pos = target->GetFirstObjectPosition(); pos;) {
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, target->GetNext(pos));
        if (count > 0)
            StatusProgressStep();
        if (object && isObsolete(object))
            obsolete.push_back(object);
    }
    // An earlier deletion may have taken a later one with it: DeleteGenerated
    // asks the model first.
    for (CMessageObject* object : obsolete)
        DeleteGenerated(object);
    if (count > 0)
        StatusProgressEnd();
}
