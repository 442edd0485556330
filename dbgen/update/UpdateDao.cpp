// CUpdateDataBase, direct path: the database file of a driver that accepts
// DAO is changed in place, object by object, keeping its rows. The table
// and column pairs are those of the script path (a renamed one is chosen in
// the same rename dialog), so a renamed table is renamed rather than dropped,
// and a changed or renamed field takes its new definition with its values.

#include "dbgen/update/UpdateDataBase.h"

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/access/DaoDatabaseHelper.h"
#include "dbgen/access/DaoProgress.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/Dao.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <vector>

namespace {

constexpr UINT kIdsDaoUpdateOf = 3713;          // "Mise à jour avec DAO d'une base de type %s"
constexpr UINT kIdsDaoUpdatedFile = 3714;       // "Nom du fichier mis à jour : %s"
constexpr UINT kIdsDaoDropTable = 3715;         // "\tSuppression table : %s"
constexpr UINT kIdsDaoDropRelation = 3716;      // "\tSuppression relation : %s"
constexpr UINT kIdsDaoDropQuery = 3717;         // "\tSuppression requête : %s"
constexpr UINT kIdsDaoDropField = 3718;         // "\t\tSuppression attribut : %s"
constexpr UINT kIdsDaoDropIndex = 3719;         // "\t\tSuppression index : %s"
constexpr UINT kIdsDaoDropPrimaryKey = 3722;    // "\tSuppression clé primaire : %s"
constexpr UINT kIdpDaoCannotOpen = 3723;        // "Impossible d'ouvrir la base de données !"
constexpr UINT kIdsDaoRelationsToDrop = 3724;   // "Analyse des relations à supprimer ..."
constexpr UINT kIdsDaoRelationsToAdd = 3725;    // "Analyse des relations à ajouter ..."
constexpr UINT kIdsDaoQueriesToDrop = 3726;     // "Analyse des requêtes à supprimer ..."
constexpr UINT kIdsDaoQueriesToAdd = 3727;      // "Analyse des requêtes à ajouter ..."
constexpr UINT kIdpDaoUpdateDirectly = 3728;    // "Attention la base de données va être mise à jour directement..."
constexpr UINT kIdsDaoTablesToChange = 3729;    // "Analyse des tables à supprimer et à modifier ..."
constexpr UINT kIdsDaoTablesToAdd = 3730;       // "Analyse des tables à ajouter ..."

// Kinds of results lines.
constexpr int kResultTeal = 1;
constexpr int kResultTealBold = 2;
constexpr int kResultPlain = 3;
constexpr int kResultError = 5;

CString Formatted(UINT id, const CString& argument)
{
    CString text;
    text.Format(AfxLoadString(id), static_cast<LPCTSTR>(argument));
    return text;
}

BOOL IsComposite(const CAttribut* attribute) { return attribute->GetComponentCount() > 0; }

std::vector<CAttribut*> AttributesOf(const CTable* table)
{
    std::vector<CAttribut*> attributes;
    for (int pos = table->GetFirstAttributePos(); pos >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(pos); attribute && !IsComposite(attribute))
            attributes.push_back(attribute);
    return attributes;
}

void AddOnce(CObList& list, CObject* object)
{
    if (object && !list.Find(object))
        list.AddTail(object);
}

// The open database and the progress window of one update, let go on every way out.
struct DirectRun {
    CDaoDatabaseHelper& helper;
    CDaoDatabase*& database;
    CGenerationProgressWindow*& progress;
    ~DirectRun()
    {
        helper.CloseDatabase(&database);
        delete progress;
        progress = nullptr;
    }
};

// A table definition the step opened, let go at the end of its table.
struct TableDefHolder {
    CDaoTableDef* tableDef = nullptr;
    ~TableDefHolder() { delete tableDef; }
};

} // namespace

void CUpdateDataBase::UpdateAccessDatabase()
{
    if (!m_pDocument || !m_pArchivedDocument)
        return;
    if (AfxMessageBox(AfxLoadString(kIdpDaoUpdateDirectly), MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    CDaoDatabaseHelper helper;
    if (helper.GetEngineVersion().IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdpDaoMissing), MB_OK);
        return;
    }
    // The file exists already: only the message of an engine too old matters here.
    ChooseDaoFormat(m_strDriverName, helper.GetEngineVersion(), TRUE);

    StartResults();
    AddResultLine(Formatted(kIdsDaoUpdateOf, m_strDriverName), kResultTeal, TRUE);
    AddResultLine(Formatted(kIdsDaoUpdatedFile, m_strTablesScriptPath), kResultTeal, TRUE);
    AddResultLine(CString(), kResultPlain, TRUE);

    // The tables are paired as the script pairs them, before the file is
    // touched: a cancel in the rename dialog leaves it as it was.
    m_archivedTables.RemoveAll();
    for (CObject* table : CollectObjects(m_pArchivedDocument, CTable::kTypeCode))
        m_archivedTables.AddTail(table);
    try {
        CollectNewTables();
        MatchTables();
        // A renamed column keeps its values too: the columns are paired as the script pairs them.
        for (POSITION pos = m_archivedTables.GetHeadPosition(); pos;) {
            auto* archived = static_cast<CTable*>(m_archivedTables.GetNext(pos));
            if (auto* current = dynamic_cast<CTable*>(archived->GetCounterpart()))
                MatchAttributes(archived, current);
        }
    } catch (const CUserException&) {
        AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
        return;
    }

    CGenerationDialogHost* dialogs = GetGenerationDialogHost();
    CWnd* parent = DiagramWindowOf(m_pCallingView);
    // The typed password is wiped on every way out: no copy stays in freed memory.
    CString password;
    struct Wiped {
        CString& text;
        ~Wiped() { text.Wipe(); }
    } wiped{password};
    if (!dialogs || !dialogs->AskDatabasePassword(parent, password))
        return;
    CDaoDatabase* database = nullptr;
    const int opened = helper.OpenDatabase(&database, m_strTablesScriptPath, password);
    password.Wipe();
    if (opened != 1) {
        AfxMessageBox(AfxLoadString(kIdpDaoCannotOpen), MB_ICONERROR | MB_OK);
        AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
        helper.CloseDatabase(&database);
        return;
    }

    delete m_pProgressWindow;
    m_pProgressWindow = dialogs->OpenProgressWindow(parent, kIdsDaoProgressCaption, kIdsDaoCancelButton);
    DirectRun run{helper, database, m_pProgressWindow};
    if (!DaoUpdateRelations(helper, database) || !DaoUpdateQueries(helper, database) ||
        !DaoUpdateTables(helper, database) || !DaoCreateRelations(helper, database, &m_foreignKeysToAdd) ||
        !DaoCreateQueries(helper, database, &m_queriesToCreate))
        AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
    helper.CloseDatabase(&database);
    if (!IsProgressCancelled()) {
        CString done;
        done.Format(AfxLoadString(kIdsDaoGenerationDone), static_cast<int>(m_nErrorCount));
        AddResultLine(done, kResultTealBold, TRUE);
    }
}

namespace {

// One analysing step: the range, the text and the heading; then, per object,
// one step and the waiting messages. FALSE once the user cancelled.
class StepProgress {
public:
    StepProgress(CTransformationMLDMPD& run, CGenerationProgressWindow* window, UINT textId, int count)
        : m_progress(window, textId, count)
    {
        run.AddResultHeading(textId, RGB(0, 0, 0), TRUE, TRUE);
    }
    BOOL Next()
    {
        if (m_progress.Cancelled())
            return FALSE;
        m_progress.Step();
        return !m_progress.Cancelled();
    }

private:
    CDaoPhaseProgress m_progress;
};

} // namespace

BOOL CUpdateDataBase::DaoUpdateRelations(CDaoDatabaseHelper& helper, CDaoDatabase* database)
{
    m_foreignKeysToAdd.RemoveAll();
    const std::vector<CObject*> archived = CollectObjects(m_pArchivedDocument, CPatteCle::kTypeCode);
    StepProgress dropping(*this, m_pProgressWindow, kIdsDaoRelationsToDrop, static_cast<int>(archived.size()));
    for (CObject* object : archived) {
        if (!dropping.Next())
            return FALSE;
        auto* key = dynamic_cast<CPatteCle*>(object);
        if (!key)
            continue;
        auto* current = dynamic_cast<CPatteCle*>(m_pDocument->FindObject(CPatteCle::kTypeCode, key->GetName()));
        if (current && !ForeignKeysDiffer(key, current))
            continue;
        AddResultLine(Formatted(kIdsDaoDropRelation, key->GetGeneratedName()), kResultPlain, TRUE);
        if (!helper.DeleteRelation(database, key->GetGeneratedName()) && !helper.GetErrorText().IsEmpty())
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
        if (current)
            AddOnce(m_foreignKeysToAdd, current);
    }
    const std::vector<CObject*> keys = CollectObjects(m_pDocument, CPatteCle::kTypeCode);
    StepProgress adding(*this, m_pProgressWindow, kIdsDaoRelationsToAdd, static_cast<int>(keys.size()));
    for (CObject* object : keys) {
        if (!adding.Next())
            return FALSE;
        auto* key = dynamic_cast<CPatteCle*>(object);
        if (key && !m_pArchivedDocument->FindObject(CPatteCle::kTypeCode, key->GetName()))
            AddOnce(m_foreignKeysToAdd, key);
    }
    return TRUE;
}

BOOL CUpdateDataBase::DaoUpdateQueries(CDaoDatabaseHelper& helper, CDaoDatabase* database)
{
    m_queriesToCreate.RemoveAll();
    // A view names tables and columns that the table step may rename, drop
    // or make again, which the database refuses under a view that stands:
    // then every stored query is made again (it holds no rows).
    BOOL tablesChange = FALSE;
    for (POSITION pos = m_archivedTables.GetHeadPosition(); pos && !tablesChange;) {
        auto* archived = static_cast<CTable*>(m_archivedTables.GetNext(pos));
        auto* current = dynamic_cast<CTable*>(archived->GetCounterpart());
        if (!current || archived->GetGeneratedName() != current->GetGeneratedName())
            tablesChange = TRUE;
        else
            for (CAttribut* attribute : AttributesOf(archived)) {
                auto* other = dynamic_cast<CAttribut*>(attribute->GetCounterpart());
                if (!other || other->GetGeneratedName() != attribute->GetGeneratedName() ||
                    DaoFieldsDiffer(attribute, other))
                    tablesChange = TRUE;
            }
    }

    const std::vector<CObject*> archived = CollectObjects(m_pArchivedDocument, CVueSQL::kTypeCode);
    StepProgress dropping(*this, m_pProgressWindow, kIdsDaoQueriesToDrop, static_cast<int>(archived.size()));
    for (CObject* object : archived) {
        if (!dropping.Next())
            return FALSE;
        auto* view = dynamic_cast<CVueSQL*>(object);
        if (!view)
            continue;
        auto* current = dynamic_cast<CVueSQL*>(m_pDocument->FindObject(CVueSQL::kTypeCode, view->GetName()));
        if (current && !tablesChange && GetDaoQuerySql(current) == GetDaoQuerySql(view))
            continue;
        // A view without "Requête" never became a stored query.
        if (helper.QueryDefExists(database, view->GetGeneratedName())) {
            AddResultLine(Formatted(kIdsDaoDropQuery, view->GetGeneratedName()), kResultPlain, TRUE);
            if (!helper.DeleteQueryDef(database, view->GetGeneratedName()))
                AddResultLine(helper.GetErrorText(), kResultError, TRUE);
        }
        if (current)
            AddOnce(m_queriesToCreate, current);
    }
    const std::vector<CObject*> views = CollectObjects(m_pDocument, CVueSQL::kTypeCode);
    StepProgress adding(*this, m_pProgressWindow, kIdsDaoQueriesToAdd, static_cast<int>(views.size()));
    for (CObject* object : views) {
        if (!adding.Next())
            return FALSE;
        auto* view = dynamic_cast<CVueSQL*>(object);
        if (view && !m_pArchivedDocument->FindObject(CVueSQL::kTypeCode, view->GetName()))
            AddOnce(m_queriesToCreate, view);
    }
    return TRUE;
}

BOOL CUpdateDataBase::DaoUpdateTables(CDaoDatabaseHelper& helper, CDaoDatabase* database)
{
    StepProgress changing(*this, m_pProgressWindow, kIdsDaoTablesToChange, m_archivedTables.GetCount());
    for (POSITION pos = m_archivedTables.GetHeadPosition(); pos;) {
        if (!changing.Next())
            return FALSE;
        auto* archived = static_cast<CTable*>(m_archivedTables.GetNext(pos));
        auto* current = dynamic_cast<CTable*>(archived->GetCounterpart());
        m_pSecondTable = archived;
        m_pTable = current;
        if (!current) {
            // Dropping a table still referenced would empty (or refuse) its referencing rows.
            DaoDropIncomingRelations(helper, database, archived);
            AddResultLine(Formatted(kIdsDaoDropTable, archived->GetGeneratedName()), kResultPlain, TRUE);
            if (!helper.DeleteTableDef(database, archived->GetGeneratedName()))
                AddResultLine(helper.GetErrorText(), kResultError, TRUE);
            continue;
        }
        TableDefHolder opened;
        helper.OpenTableDef(database, &opened.tableDef, archived->GetGeneratedName());
        if (!opened.tableDef) {
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
            continue;
        }
        // A table chosen in the rename dialog keeps its rows under its new name.
        if (archived->GetGeneratedName() != current->GetGeneratedName() &&
            !helper.RenameTableDef(opened.tableDef, current->GetGeneratedName())) {
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
            continue;
        }
        if (!DaoUpdatePrimaryKey(helper, database, opened.tableDef) ||
            !DaoUpdateIndexes(helper, database, opened.tableDef) ||
            !DaoUpdateFields(helper, database, opened.tableDef))
            AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
        m_pTable = current;
        BOOL done = DaoCreateFields(helper, database, opened.tableDef, &m_fieldsToCreate);
        if (done && m_bPrimaryKeyToCreate)
            done = DaoCreatePrimaryKeyIndex(helper, database, opened.tableDef);
        if (done)
            done = DaoCreateIndexes(helper, database, opened.tableDef, &m_indexesToCreate);
        if (!done)
            AddResultLineById(kIdsDaoGenerationCancelled, kResultTealBold, TRUE);
    }
    if (IsProgressCancelled())
        return FALSE;

    StepProgress adding(*this, m_pProgressWindow, kIdsDaoTablesToAdd, 0);
    m_tables.RemoveAll();
    for (CObject* object : CollectObjects(m_pDocument, CTable::kTypeCode))
        if (auto* table = dynamic_cast<CTable*>(object); table && !table->GetCounterpart())
            m_tables.AddTail(table);
    return DaoCreateTables(helper, database);
}

BOOL CUpdateDataBase::DaoUpdatePrimaryKey(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef)
{
    (void)database;
    m_bPrimaryKeyToCreate = 0;
    CClePrimaire* key = m_pSecondTable->GetPrimaryKey();
    if (!key) {
        m_bPrimaryKeyToCreate = 1;
        return TRUE;
    }
    if (!PrimaryKeysDiffer(m_pSecondTable, m_pTable))
        return TRUE;
    AddResultLine(Formatted(kIdsDaoDropPrimaryKey, key->GetGeneratedName()), kResultPlain, TRUE);
    if (helper.IndexExists(tableDef, key->GetGeneratedName()) && !helper.DeleteIndex(tableDef, key->GetGeneratedName()))
        AddResultLine(helper.GetErrorText(), kResultError, TRUE);
    m_bPrimaryKeyToCreate = 1;
    return TRUE;
}

BOOL CUpdateDataBase::DaoUpdateIndexes(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef)
{
    (void)database;
    m_indexesToCreate.RemoveAll();
    const std::vector<CIndex*> archived = IndexesOf(m_pSecondTable);
    for (CIndex* index : archived) {
        CIndex* current = FindIndexByGeneratedName(m_pTable, index->GetGeneratedName());
        m_pIndex = current;
        if (current && !IndexesDiffer(index, current))
            continue;
        // An index whose kind the generation left out was never made.
        if (helper.IndexExists(tableDef, index->GetGeneratedName())) {
            AddResultLine(Formatted(kIdsDaoDropIndex, index->GetGeneratedName()), kResultPlain, TRUE);
            if (!helper.DeleteIndex(tableDef, index->GetGeneratedName()))
                AddResultLine(helper.GetErrorText(), kResultError, TRUE);
        }
        if (current)
            AddOnce(m_indexesToCreate, current);
    }
    for (CIndex* index : IndexesOf(m_pTable))
        if (!FindIndexByGeneratedName(m_pSecondTable, index->GetGeneratedName()))
            AddOnce(m_indexesToCreate, index);
    m_pIndex = nullptr;
    return !IsProgressCancelled();
}

BOOL CUpdateDataBase::DaoUpdateFields(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef)
{
    (void)database;
    m_fieldsToCreate.RemoveAll();
    for (CAttribut* attribute : AttributesOf(m_pSecondTable)) {
        auto* current = dynamic_cast<CAttribut*>(attribute->GetCounterpart());
        m_pAttribute = current;
        if (current) {
            // The field takes its new definition, and its new name, with its
            // values (the database makes the table again when it must).
            if (current->GetGeneratedName() != attribute->GetGeneratedName() || DaoFieldsDiffer(attribute, current)) {
                CDaoFieldInfo field;
                FillDaoFieldInfo(field, 0);
                if (!helper.ModifyField(tableDef, attribute->GetGeneratedName(), &field))
                    AddResultLine(helper.GetErrorText(), kResultError, TRUE);
            }
            continue;
        }
        AddResultLine(Formatted(kIdsDaoDropField, attribute->GetGeneratedName()), kResultPlain, TRUE);
        if (!helper.DeleteField(tableDef, attribute->GetGeneratedName()))
            AddResultLine(helper.GetErrorText(), kResultError, TRUE);
    }
    for (CAttribut* attribute : AttributesOf(m_pTable))
        if (!attribute->GetCounterpart())
            AddOnce(m_fieldsToCreate, attribute);
    m_pAttribute = nullptr;
    return !IsProgressCancelled();
}

void CUpdateDataBase::DaoDropIncomingRelations(CDaoDatabaseHelper& helper, CDaoDatabase* database, CTable* archived)
{
    for (int pos = archived->GetFirstReferencingLinkPos(); pos >= 0;) {
        auto* key = dynamic_cast<CPatteCle*>(archived->GetNextReferencingLink(pos));
        if (!key)
            continue;
        // One that the relation step took away comes back with its namesake already.
        if (helper.RelationExists(database, key->GetGeneratedName())) {
            AddResultLine(Formatted(kIdsDaoDropRelation, key->GetGeneratedName()), kResultPlain, TRUE);
            if (!helper.DeleteRelation(database, key->GetGeneratedName())) {
                AddResultLine(helper.GetErrorText(), kResultError, TRUE);
                continue;
            }
        }
        AddOnce(m_foreignKeysToAdd, m_pDocument->FindObject(CPatteCle::kTypeCode, key->GetName()));
    }
}
