#pragma once
// CUpdateDataBase: brings a database made from an earlier state of a
// logical model (its archived copy, opened as a second model) into line with
// the model as it is now: an update script through the driver's sections,
// or, for a driver that accepts DAO, the database file changed directly.
// The objects of the two models are paired through their counterparts.
//
// One class over several files:
//   UpdateDataBase.cpp  the run, its options and dialogs, the pairing of tables
//   UpdateScript.cpp    the script: table by table, then the foreign keys
//   UpdateDao.cpp       the database file changed directly

#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "platform/core/Collections.h"

class CDaoDatabase;
class CDaoDatabaseHelper;
class CDaoTableDef;
class CRegleGestion;

class CUpdateDataBase : public CTransformationMLDMPD {
    DECLARE_DYNCREATE(CUpdateDataBase)
public:
    CUpdateDataBase();
    ~CUpdateDataBase() override;

    void LoadOptions() override;
    void SaveOptions() override;
    void Run(CDiagramState* state) override;
    BOOL EditOptions(CDiagramState* state) override;
    // The update script proposed for a model: beside it, under a name of its
    // own, so that it never replaces the creation script (without the
    // driver's extension).
    static CString ProposedUpdatePath(const CMessageDoc& document);
    // The generated names of the archived model, then of the current one.
    void NormalizeArchivedThenCurrentNames();
    // The script of the update, from the catalogue to its end (the files are open).
    void WriteUpdateScript();

    // --- Script path (UpdateScript.cpp) ----------------------------------------------------------
    void CollectNewTables();
    void MatchTables();
    void CreateNewTables();
    void UpdateMatchedTables();
    void UpdateForeignKeys();
    void MatchAttributes(CTable* archived, CTable* current);
    // 1 when the table changed; `rebuild` when it cannot change in place.
    BOOL CompareTables(CTable* archived, CTable* current, BOOL& rebuild);
    void RenameTable(CTable* archived, CTable* current);
    void UpdateTableComment(CTable* archived, CTable* current);
    void UpdateColumns(CTable* archived, CTable* current);
    void ModifyColumn(CAttribut* archived, CAttribut* current);
    // TRUE when the primary key changed (and was dropped).
    BOOL DropChangedPrimaryKey(CTable* archived, CTable* current);
    void UpdateIndexes(CTable* archived, CTable* current, BOOL primaryKeyChanged);
    void UpdateTableRules(CTable* archived, CTable* current);
    void UpdateTableForeignKeys(CTable* current);
    void DropTableForeignKeys(CTable* archived);
    // The foreign keys of other tables that reference the archived table,
    // which a database refuses to drop while they stand.
    void DropIncomingForeignKeys(CTable* archived);
    // Section 5:123 for each key not dropped yet, with its own table current.
    void DropForeignKeys(const std::vector<CPatteCle*>& links);
    void DropTable(CTable* archived);
    void CompleteTable(CTable* table);
    // Section 5:22 expanded for the table (which must have a primary key).
    CString KeyClause(CTable* table);
    // The label of a driver section, for the message naming it.
    UINT Label(int list, WORD sectionId) const;

    // --- Direct path (UpdateDao.cpp) -------------------------------------------------------------
    void UpdateAccessDatabase();
    BOOL DaoUpdateRelations(CDaoDatabaseHelper& helper, CDaoDatabase* database);
    BOOL DaoUpdateQueries(CDaoDatabaseHelper& helper, CDaoDatabase* database);
    BOOL DaoUpdateTables(CDaoDatabaseHelper& helper, CDaoDatabase* database);
    BOOL DaoUpdatePrimaryKey(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef);
    BOOL DaoUpdateIndexes(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef);
    BOOL DaoUpdateFields(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef);
    // The references of other tables to the archived one taken away, their
    // namesakes kept for the relation step.
    void DaoDropIncomingRelations(CDaoDatabaseHelper& helper, CDaoDatabase* database, CTable* archived);

    // --- Finders and comparisons (UpdateDataBase.cpp) --------------------------------------------
    static CAttribut* FindAttributeByGeneratedName(CTable* table, const CString& name);
    static CIndex* FindIndexByGeneratedName(CTable* table, const CString& name);
    static CPatteCle* FindForeignKeyByGeneratedName(CTable* table, const CString& name);
    static CRegleGestion* FindRuleByName(CObList& rules, const CString& name);
    static BOOL IndexesDiffer(CIndex* a, CIndex* b);
    static BOOL ForeignKeysDiffer(CPatteCle* a, CPatteCle* b);
    static BOOL DaoFieldsDiffer(CAttribut* a, CAttribut* b);
    static BOOL PrimaryKeysDiffer(CTable* archived, CTable* current);

    // --- State -------------------------------------------------------------------------------------
    CMessageDoc* m_pArchivedDocument = nullptr; // not owned; stays open after the run
    CDiagramState* m_pCallingView = nullptr;
    CString m_strArchivePath;
    CMapStringToOb m_newTables;     // by exact generated name (two differing by case are both new)
    CMapStringToOb m_newAttributes; // by generated name, for one table pair
    CObList m_archivedTables;
    CObList m_foreignKeysToAdd;
    CObList m_queriesToCreate;
    CObList m_fieldsToCreate;
    CObList m_indexesToCreate;
    CObList m_droppedForeignKeys;
    DWORD m_bPrimaryKeyToCreate = 0;
};
