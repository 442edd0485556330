#pragma once
// CTransformationRun: one run of the conceptual-to-logical transformation,
// from the command to the last step. It reads its options from the record
// of the source model (CTransformationMCDMLD), links the target model
// there, and holds what the run works with: the indexes of both models,
// the lists of what it made, the counterparts of figures and sub-models.
// A run lasts as long as the command (or the test) that makes it.

#include "foundation/MapCodeToOb.h"
#include "platform/core/Collections.h"
#include "platform/core/IdSet.h"
#include "platform/core/PointerSet.h"

#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CMessageDoc;
class CDiagramState;
class CMessageObject;
class CTable;
class CAttribut;
class CClePrimaire;
class CPatteCle;
class CPatte;
class CDataItem;
class CFigure;
class CIndex;
class CVuePartielle;
class CHeritage;
class CVueSQL;
class CAssociationHeritage;
class CUserType;
class CMessageLink;
class CRegleGestion;
class CVueExterne;
class CTransformationMCDMLD;

class CTransformationRun {
public:
    explicit CTransformationRun(CTransformationMCDMLD& record);
    // The inheritance records a run left (one that stopped half-way).
    ~CTransformationRun();
    CTransformationRun(const CTransformationRun&) = delete;
    CTransformationRun& operator=(const CTransformationRun&) = delete;

    // The record of the source model: the options the run reads (a run
    // into a model of another conceptual model may switch to the search
    // by name), and the link between the two models.
    CTransformationMCDMLD& options;
    // The two models of this run, from PrepareRun on.
    CMessageDoc* sourceDocument = nullptr;
    CMessageDoc* targetDocument = nullptr;
    int newTargetModel = 0; // 1: the target was made for this run
    int maxNameLength = 0;

    // --- The working state --------------------------------------------------------------------
    CMapCodeToOb sourceObjects;       // "%05d%s": type code, name
    CMapCodeToOb targetObjects;       // "%05d%s", kept as objects are made, renamed, deleted
    // The objects `sourceObjects` holds by name, in the model's order (of
    // two of a kind and name, the later): what the steps walk. Each comes
    // with its type code, so that a step passes over the objects of other
    // kinds without reading them (a large model's objects are far apart in
    // memory, and each step would read every one of them).
    struct IndexedSource {
        CMessageObject* object;
        WORD typeCode;
    };
    std::vector<IndexedSource> indexedSourceObjects;
    // While the source object at `at` is transformed, the next one of its
    // kind is asked of memory: its characteristics are read from lines far
    // apart in a large object. `ahead` keeps the place of that next one, so
    // that a walk over the sources looks at each once.
    void PrefetchNextSource(std::size_t at, std::size_t& ahead) const;
    CObList targetTables{10};
    CObList targetSqlViews{10};
    CObList targetForeignKeys{10};
    CObList targetInformations{10};
    CObList targetRules{10};
    CObList inheritances{10};
    CObList targetExternalViews{10};
    CObList targetGroups{10};
    CObList createdObjects{10};
    CObList keyAttributes{10}; // through AddKeyAttribute, which keeps it searchable
    CObList relationTables{10}; // through AddRelationTable
    int foreignKeyCreated = 0;
    CMapPtrToPtr figureMap;
    std::unordered_map<LONG, CString> prefixByAttribute;
    std::unordered_map<LONG, CString> prefixByTable;

    // --- The run -----------------------------------------------------------------------------
    // "&Générer Modèle Logique" from a view of the conceptual model: the
    // options, the check of the model, the target, then the run; the busy
    // flag and the wait cursor last as long as the run.
    void GenerateLogicalModel(CDiagramState* state);
    // FALSE when the user cancels.
    BOOL EditOptions(CDiagramState* state);
    // FALSE when the check of the conceptual model finds errors (told).
    BOOL CheckSourceModel(CDiagramState* state);
    // Finds, opens or makes the target logical model and links it as the
    // record's `targetDocument` (`newTargetModel` says which); FALSE when
    // there is none.
    BOOL PrepareTargetModel();
    // The steps of a run into the prepared target, in their fixed order,
    // inside one exception frame; the name of the step that threw, or empty.
    CString RunSteps();
    // Links `target` as the target of a run from `source` (emptied first
    // when changes are not kept and it was not made for this run), then
    // the name lengths and the correspondence of the two models.
    void PrepareRun(CMessageDoc* source, CMessageDoc* target, BOOL newTarget);

    // Correspondence, naming and merge rules.
    void PrepareCorrespondence();
    void IndexSourceObjects();
    void IndexTargetObjects();
    CMessageObject* FindByCode(WORD typeCode, CObList* list, WORD first, WORD second);
    CMessageObject* FindPrevious(WORD typeCode, CMessageObject* conceptual);
    CAttribut* FindPreviousAttribute(CTable* table, const CString& name, WORD first, WORD second);
    // By codes, a link that the inheritances moved from `parent` to another
    // table is passed over: the inheritance step finds it again.
    CPatteCle* FindPreviousForeignKey(CTable* table, const CString& name, WORD first, WORD second,
                                      CTable* parent = nullptr);
    CPatteCle* FindPreviousLink(CTable* table, CTable* parent, WORD first, WORD second);
    CString ComposeName(const CString& name, const CString& logicalName, BOOL prefixFlag, const CString& prefix);
    CString MakeUnique(const CString& name, WORD typeCode, CMessageObject* self);
    void RenameGenerated(CMessageObject* object, const CString& newName);
    // The logical object of `source` (a `kept` kind found again, else a new
    // `made` one added under a unique name), renamed when changes are not
    // kept, and the two tied as counterparts; null when the model refused
    // the new object. `created` says whether it was made now.
    CMessageObject* PairNamedObject(CMessageObject* source, WORD typeCode, const CRuntimeClass* kept,
                                    const CRuntimeClass* made, BOOL& created);
    // PairNamedObject for a kind whose logical object is of its own class;
    // null without `conceptual`.
    template <class T>
    T* PairSameClass(T* conceptual, WORD typeCode, BOOL& created)
    {
        return conceptual ? DYNAMIC_DOWNCAST(T, PairNamedObject(conceptual, typeCode, T::GetThisClass(),
                                                                T::GetThisClass(), created))
                          : nullptr;
    }
    void RenameTable(CTable* table, const CString& newName);
    CString MergeText(const CString& newText, const CString& existing, BOOL freeText, WORD characteristic);
    DWORD MergeValue(DWORD newValue, DWORD existing, WORD characteristic);
    DWORD MergeNonZero(DWORD newValue, DWORD existing, WORD characteristic);
    WORD MergeNonZeroWord(WORD newValue, WORD existing, WORD characteristic);
    void RecordCreated(CMessageObject* object);
    // For an object about to be made under a name: the places that finding
    // the name taken and filing the object read (the run's index by name,
    // the target model's registrations), asked of memory while the object
    // is made. The indexes are large and read at random.
    void PrefetchFiling(WORD typeCode, const CString& name) const;
    // For an object just made: the place its filing in the target model
    // (AddObject) reads, asked of memory while its name is made.
    void PrefetchCreated(const CMessageObject* object) const;
    // Whether the run made the object, one of the target model's (its id says).
    BOOL WasCreated(CMessageObject* object) const;
    // Once into `keyAttributes`.
    void AddKeyAttribute(CAttribut* attribute);
    BOOL IsKeyAttribute(const CAttribut* attribute) const;
    // Once into `relationTables`.
    void AddRelationTable(CTable* table);
    void RemoveFromList(CObList* list, CObject* object);
    void DeleteGenerated(CMessageObject* object);
    void DeleteForeignKeysWithCode(WORD code);
    BOOL IsIdentifierPart(CDataItem* property) const;
    void RemoveObsoleteObjects();

    // The frame of the logical model, before any table: user types, a
    // logical sub-model for each conceptual one, the explorer's groups.
    void TransferUserTypes();
    void TransferSubModels();
    void PlaceInExplorer();
    // The logical sub-model of the conceptual one's name, made (and
    // recorded as made) when there is none; it is its counterpart for the run.
    CVuePartielle* PairSubModel(CVuePartielle* conceptual);

    // Entities to tables.
    void TransformEntities();
    void TransformEntity(CMessageObject* entity);
    CTable* CreateTable(const CString& name, WORD code);
    CClePrimaire* CreatePrimaryKey(CTable* table, WORD code);
    void TransformProperties(CMessageObject* conceptualObject, CTable* table);
    void TransformComponents(CTable* table, CDataItem* composite, CAttribut* compositeAttribute,
                             BOOL identifierBelow, WORD ownerCode);
    CAttribut* TransformProperty(CTable* table, CDataItem* property, BOOL splitRepetition, WORD ownerCode);
    void RemoveObsoleteAttributes(CTable* table, WORD ownerCode);
    void OrderAttributes(CTable* table);

    // Characteristics.
    void CopyDataObjectCharacteristics(CMessageObject* conceptualObject, CTable* table);
    void CopyPropertyCharacteristics(CDataItem* property, CAttribut* attribute, BOOL splitRepetition, BOOL created);
    // The property's length and decimals, those left at the conceptual
    // default of their type taking the logical default.
    void ApplyDefaultLength(CDataItem* property, CAttribut* attribute);
    void CopyCodedValues(CDataItem* from, CAttribut* attribute);
    // A kept attribute takes the definition of the logical user type of its property's type's name.
    void ApplyUserType(CDataItem* property, CAttribut* attribute, CUserType* type);

    // Relations to foreign keys and tables.
    struct LegRecord {
        BOOL definitive = FALSE;
        BOOL identifying = FALSE;
        BOOL locked = FALSE;
        CString role;
        CTable* table = nullptr;
        CPatte* leg = nullptr;
        WORD code = 0;
    };
    void TransformRelations();
    BOOL ClassifyRelation(CMessageObject* relation, int& legCount, int& shape);
    // The legs ClassifyRelation read last, as the child's and the parent's.
    void DescribeLegs(int shape, BOOL& mandatory, LegRecord& child, LegRecord& parent);
    void TransformRelationToForeignKey(CMessageObject* relation, int shape);
    CPatteCle* CreateForeignKey(CTable* child, CTable* parent, const CString& roleText, WORD code, BOOL mandatory,
                                BOOL identifying, BOOL roleFromRelation);
    void SetReferentialRules(CPatteCle* link, BOOL mandatory, BOOL identifying, BOOL definitive, BOOL locked,
                             BOOL otherDefinitive, const CString& roleLabel);
    void MigrateKey(CPatteCle* link, const CString& roleText, BOOL identifying, BOOL roleFromRelation);
    void MigrateKeyToReferencingTables(CTable* table);
    // Whether a foreign key of `table` (but `except`) pairs `column`.
    BOOL HeldByLink(CTable* table, CAttribut* column, const CPatteCle* except = nullptr) const;
    // `column` leaves the key of `table`; each link to the table drops its
    // copy of it, which leaves its own table's key in turn.
    void ReleaseKeyColumn(CTable* table, CAttribut* column);
    // A copy no link pairs any more leaves its table's key and, when an
    // earlier run made it, is left for the removal of obsolete objects.
    void ForgetCopy(CTable* table, CAttribut* copy);
    // Both work on the legs ClassifyRelation read for `relation`.
    void TransformRelationToTable(CMessageObject* relation, int shape);
    void TransformNaryRelation(CMessageObject* relation);

    // Keys made coherent, indexes.
    void ReconcileKeys();
    void CreateIndexes();
    void CreateTableIndexes(CTable* table);
    CMessageObject* CreateIndex(CTable* table, const CString& name, WORD second, WORD first);
    void CreatePrimaryKeyIndex(CTable* table);
    void CreateForeignKeyIndex(CTable* table, CPatteCle* key);

    // Figures of the generated objects, where the conceptual ones are.
    void PlaceFigures(CMessageObject* conceptual, CTable* table, int dx, int dy);
    void PlaceAttributeFigures(CDataItem* property, CAttribut* attribute);
    void PlaceIndexFigures(CTable* table, CIndex* index);
    // The column's row in every figure of the table; with `shownLike`, only
    // when a figure of that column's table shows it.
    void PlaceColumnFigures(CTable* table, CAttribut* column, CAttribut* shownLike);
    void PlaceInformationFigures(CMessageObject* conceptual, CMessageObject* logical);
    void PlaceRuleFigures(CMessageObject* conceptual, CMessageObject* logical);
    void PlaceLinkFigures(CMessageObject* conceptualLink, CMessageObject* logicalLink);
    // The foreign key of an inheritance drawn along its generic leg, from
    // the destination side's table to the other one.
    void PlaceInheritanceLinkFigures(CMessageObject* genericLeg, CMessageObject* destination, CPatteCle* link);
    void PlaceViewFigures(CTable* view, CMessageObject* inheritance, CTable* table);
    void PlaceForeignKeyFigures(CMessageObject* relation, CPatte* childLeg, CPatteCle* link);
    // The logical sub-model drawn for a conceptual one during this run: the
    // one of that name, made when the logical model has none.
    CVuePartielle* CounterpartSubModel(CVuePartielle* conceptual);
    CFigure* MappedFigure(const CFigure* conceptual) const;
    // Inheritances reshaping the tables of their entities.
    void TransformInheritances();
    void CollectInheritances();
    int SortInheritances();
    void TransformInheritance(CAssociationHeritage* record);
    void MigrateAttributes(CTable* source, CTable* destination, CAssociationHeritage* record);
    void LinkSubTypeTable(CTable* source, CTable* destination, CAssociationHeritage* record);
    void MigrateForeignKeys(CTable* source, CTable* destination, CAssociationHeritage* record);
    void MigrateReferencingKeys(CTable* source, CTable* destination, CAssociationHeritage* record);
    void RemoveMergedTables();
    BOOL IsInheritancePair(CTable* table, CTable* other) const;
    // Whether the inheritances of the conceptual model move the links of
    // `from` (a table of this run's entity) to `to`, in one step or more.
    BOOL MovedByInheritance(CTable* from, CTable* to) const;
    // The SQL view of an inheritance with "Générer vue SQL".
    CVueSQL* BuildIdentifierView(CAssociationHeritage* record);
    CVueSQL* BuildMergedView(CAssociationHeritage* record);
    CVueSQL* FindOrCreateSqlView(CTable* table, const CString& prefix);
    void AddViewJoins(CVueSQL* view, CPatteCle* key);
    void AddViewColumn(CVueSQL* view, CTable* table, CAttribut* attribute, const CString& columnName,
                       CMessageObject* discriminant, const CString& selection);
    CAttribut* FindViewColumn(CVueSQL* view, CAttribut* attribute, CTable* table);
    int TablePositionInView(CVueSQL* view, CTable* table);
    CVueSQL* inheritanceView = nullptr; // the view of the inheritance being processed
    int buildingInheritanceView = 0;    // 1: migrated columns join that view

    // History tables of historised entities, relations and properties.
    void TransformHistorisedEntities();
    void TransformHistorisedProperties(CMessageObject* object);
    void CreateHistoryTable(CMessageObject* object, CDataItem* property, CDataItem* codeSource);
    void CopyAttributesToHistoryTable(CTable* table, CTable* historyTable);
    void CopyPropertyToHistoryTable(CDataItem* property, CAttribut* attribute, CTable* historyTable);
    CAttribut* CopyAttributeToHistoryTable(CAttribut* attribute, CTable* historyTable);

    // Informations and management rules, with the rule links between them
    // and the generated objects.
    void TransformInformations();
    CDataItem* TransformInformation(CDataItem* information);
    void CopyInformationCharacteristics(CDataItem* conceptual, CDataItem* logical, BOOL created);
    void TransformRules();
    void TransformRule(CMessageObject* rule);
    void CopyRuleCharacteristics(CRegleGestion* conceptual, CRegleGestion* logical, BOOL created);
    void TransformRuleLinks();
    void TransformLinksOfRule(CMessageObject* rule);
    void TransformRuleLink(CMessageObject* logicalRule, CMessageLink* conceptualLink, CMessageObject* target);

    // External views and the data groups they hold.
    void TransformExternalViews();
    CDataItem* TransformGroup(CDataItem* group);
    void CopyExternalViewCharacteristics(CVueExterne* conceptual, CVueExterne* logical, BOOL created);
    void CopyGroupCharacteristics(CDataItem* conceptual, CDataItem* logical, BOOL created);
    void TransferViewEntries(CVueExterne* conceptual, CVueExterne* logical);
    void TransferGroupItems(CMessageObject* conceptual, CMessageObject* logical);

private:
    // `target` becomes the target of the runs and shares the record; a
    // former target takes a record of its own.
    void LinkTarget(CMessageDoc* target);
    // What a run adds to the lists is also filed here, so that the searches
    // by code words and the created-object test stay fast on large models.
    using CodeIndex = std::pmr::unordered_map<std::uint64_t, std::pmr::vector<CMessageObject*>>;
    static std::uint64_t CodeIndexKey(WORD typeCode, WORD first, WORD second);
    CObList* ListOfType(WORD typeCode);
    void FileInList(CMessageObject* object);
    void RegisterTarget(CMessageObject* object);
    // The objects that left the model, each with the id it had.
    using GoneObjects = std::unordered_map<const CObject*, LONG>;
    void PurgeGone(const GoneObjects& gone);
    // The memory of the indexes by code below: a node or a list per object
    // of the model, taken from a few large blocks that go with the run
    // rather than allocated and freed one by one.
    std::pmr::monotonic_buffer_resource m_codeMemory;
    CodeIndex m_byCode{&m_codeMemory};
    // The type codes and code words (CodeIndexKey) of the source objects:
    // the check that gives a copied object a code of its own.
    std::pmr::unordered_set<std::uint64_t> m_sourceCodes{&m_codeMemory};
    // Foreign keys by their first code word as they were filed (a
    // candidate's code is checked again where it is used).
    std::pmr::unordered_map<WORD, std::pmr::vector<CMessageObject*>> m_foreignKeysByCode{&m_codeMemory};
    // What the run made, by id (the ids it hands out follow the model's
    // last one); an object without an id, by address.
    CIdSet m_created;
    CPointerSet<CObject> m_createdWithoutId;
    CPointerSet<CObject> m_keyAttributes;  // what `keyAttributes` holds
    CPointerSet<CObject> m_relationTables; // what `relationTables` holds
    // The legs of the relation being transformed, as the classification read
    // them, and their effective cardinalities: one pair of buffers for all.
    std::vector<CPatte*> m_legs;
    std::vector<WORD> m_legCardinalities;
    // The values of `figureMap`, so that a figure is mapped once without a walk of the map.
    std::unordered_set<const CFigure*> m_mappedFigures;
    std::unordered_map<const CVuePartielle*, CVuePartielle*> m_subModelCounterparts;
    std::unordered_set<const CVuePartielle*> m_createdSubModels;
    // The figure of the logical object for a conceptual figure, in its
    // counterpart sub-model: the nearest one not mapped yet, else a new one.
    CFigure* ChooseFigure(CFigure* conceptual, CMessageObject* logical, BOOL atBottom, BOOL& created);
    void MapFigure(const CFigure* conceptual, CFigure* logical);
    void ShowForeignKeyColumns(CPatteCle* link);
    // Each attribute's copy in the history table being made, so that
    // components follow their composite there.
    std::unordered_map<const CDataItem*, CAttribut*> m_historyCopies;
    // The informations being transformed down one composition path: a
    // component that is its own composite (a damaged file) ends the walk.
    std::unordered_set<const CDataItem*> m_informationPath;
    // The same for groups nested in groups.
    std::unordered_set<const CMessageObject*> m_groupPath;
};

// Deletes each object of the list, then empties it.
void DeleteRecordList(CObList& list);

// One inheritance between a generic entity and one of its sub-types, as the
// run processes it: the source side gives its table's content to the
// destination side (the sub-type receives it, but under the option that
// folds the sub-types into the generic entity).
class CAssociationHeritage : public CObject {
    DECLARE_DYNCREATE(CAssociationHeritage)
public:
    CAssociationHeritage() = default;
    CAssociationHeritage(CMessageObject* generic, CMessageObject* subType, CHeritage* inheritance,
                         CMessageObject* genericLeg, CMessageObject* subTypeLeg);

    CMessageObject* source = nullptr;
    CMessageObject* destination = nullptr;
    CHeritage* inheritance = nullptr;
    CMessageObject* genericLeg = nullptr;
    CMessageObject* subTypeLeg = nullptr;
};
