/*
 * Wraps the DAO calls on databases, tables, fields, indexes, queries and relations so that their
 * engine and memory exceptions become return values. Nearly all the work goes through Attempt,
 * which runs one action and records a failure in m_lErrorCode, m_strErrorText and
 * m_bStorageFailed. The public methods call ClearError on entry, so a caller has to read the error
 * before its next call, even if that call is only an existence test. Creations generally answer 1
 * for made, 0 for a name already in use and -1 for a failure, while the other operations mostly
 * answer TRUE or FALSE.
 */
#include "dbgen/access/DaoDatabaseHelper.h"

#include "platform/core/Exception.h"

#include <new>

namespace {
// The texts of one operation: the prefix of the engine's description, the
// memory text, and the text for a name that is taken already.
struct OperationTexts {
    const char* prefix;
    const char* memory;
    // Null for the operations that never report a taken name; the two creation helpers below read
    // it, so the texts passed to them need one.
    const char* exists;
};

const OperationTexts kOpenDatabase{"Impossible d'ouvrir la base de données ",
                                   "Impossible d'ouvrir la base de données : problème de mémoire", nullptr};
const OperationTexts kCreateDatabase{"Impossible de créer la base de données : ",
                                     "Impossible de créer la base de données : problème de mémoire", nullptr};
const OperationTexts kCreateTableDef{"Impossible de créer la table : ", "Impossible de créer la table : problème de mémoire",
                                     "Une table avec le même nom existe déjà"};
const OperationTexts kOpenTableDef{"Impossible d'ouvrir la table : ", "Impossible d'ouvrir la table : problème de mémoire", nullptr};
const OperationTexts kAppendTableDef{"Impossible d'ajouter la table : ", "Impossible d'ajouter la table : problème de mémoire",
                                     nullptr};
const OperationTexts kDeleteTableDef{"Impossible de supprimer la table : ",
                                     "Impossible de supprimer la table : problème de mémoire", nullptr};
const OperationTexts kCreateField{"Impossible de créer le champ : ", "Impossible de créer le champ : problème de mémoire",
                                  "Un champ avec le même nom existe déjà"};
const OperationTexts kDeleteField{"Impossible de supprimer le champ : ", "Impossible de supprimer le champ : problème de mémoire",
                                  nullptr};
const OperationTexts kModifyField{"Impossible de modifier le champ : ", "Impossible de modifier le champ : problème de mémoire",
                                  nullptr};
const OperationTexts kRenameTableDef{"Impossible de renommer la table : ",
                                     "Impossible de renommer la table : problème de mémoire", nullptr};
const OperationTexts kCreateIndex{"Impossible de créer l'index : ", "Impossible de créer l'index : problème de mémoire",
                                  "Un index avec le même nom existe déjà"};
const OperationTexts kDeleteIndex{"Impossible de supprimer l'index : ", "Impossible de supprimer l'index : problème de mémoire",
                                  nullptr};
const OperationTexts kCreateQueryDef{"Impossible de créer la requête : ", "Impossible de créer la requête : problème de mémoire",
                                     "Une requête avec le même nom existe déjà"};
const OperationTexts kAppendQueryDef{"Impossible d'ajouter la requête : ",
                                     "Impossible d'ajouter la requête : problème de mémoire", nullptr};
const OperationTexts kModifyQueryDef{"Impossible de modifier la requête : ",
                                     "Impossible de modifier la requête : problème de mémoire", nullptr};
const OperationTexts kDeleteQueryDef{"Impossible de supprimer la requête : ",
                                     "Impossible de supprimer la requête : problème de mémoire", nullptr};
const OperationTexts kCreateRelation{"Impossible de créer la relation : ",
                                     "Impossible de créer la relation : problème de mémoire",
                                     "Une relation avec le même nom existe déjà"};
const OperationTexts kDeleteRelation{"Impossible de supprimer la relation : ",
                                     "Impossible de supprimer la relation : problème de mémoire", nullptr};

const char* const kCannotAllocate = "Impossible d'allouer le pointeur de la base de données";

// Runs one action of the engine; false, with the error recorded, when it
// failed (`storage` set when the file itself failed).
template <class Action>
bool Attempt(const OperationTexts& texts, long& code, CString& text, BOOL& storage, Action&& action)
{
    // Nothing is written on success, so the caller clears the old error first. An exception of a
    // kind not caught below passes through to the caller.
    try {
        action();
        return true;
    } catch (const CDaoException& e) {
        code = e.GetErrorCode();
        text = CString(texts.prefix) + e.GetDescription();
        // The flag is only ever raised here, never lowered: a later success does not hide that the
        // file failed earlier.
        if (code == kDaoStorageFailed)
            storage = TRUE;
    } catch (const CMemoryException&) {
        // -1 stands for an error the engine gave no code for: memory here, a taken name in the
        // creation helpers.
        code = -1;
        text = texts.memory;
    } catch (const std::bad_alloc&) {
        code = -1;
        text = texts.memory;
    }
    return false;
}

// A creation after its existence test: 0 with the text for an existing name
// when the name is taken, else 1 made or -1 failed.
template <class Taken, class Action>
int CreateUnlessTaken(const OperationTexts& texts, long& code, CString& text, BOOL& storage, Taken&& taken,
                      Action&& action)
{
    // Exists answers TRUE for a lookup that fails for another reason than absence, so such a
    // failure also ends here as a taken name, and the creation is not tried.
    if (taken()) {
        code = -1;
        text = texts.exists;
        return 0;
    }
    return Attempt(texts, code, text, storage, action) ? 1 : -1;
}

// A creation the engine refuses with `taken` when the name is in use: 0
// with the text for an existing name then, else 1 made or -1 failed.
template <class Action>
int CreateRefusingTaken(const OperationTexts& texts, long taken, long& code, CString& text, BOOL& storage,
                        Action&& action)
{
    // The action is tried without a lookup, and the engine's refusal is the test. For a field
    // whose name is in use, Attempt records kDaoFieldExists, the comparison below matches, and the
    // caller gets 0 with code -1 and the `exists` text in place of the engine's.
    if (Attempt(texts, code, text, storage, action))
        return 1;
    // Any other code is a real failure and keeps the text Attempt recorded.
    if (code != taken)
        return -1;
    code = -1;
    text = texts.exists;
    return 0;
}

// The answer of the existence tests: only "not in the collection" says no.
template <class Lookup>
BOOL Exists(long* code, CString* text, Lookup&& lookup)
{
    // The lookup's result is thrown away: returning without an exception is what proves that the
    // name is there.
    try {
        lookup();
        return TRUE;
    } catch (const CDaoException& e) {
        // `code` and `text` are passed together or both null; only `code` is tested. With them,
        // the plain "not found" answer is recorded as an error too, which is why the callers of
        // TableExists clear it before they go on.
        if (code) {
            *code = e.GetErrorCode();
            *text = e.GetDescription();
        }
        return e.GetErrorCode() == kDaoNotInCollection ? FALSE : TRUE;
    } catch (const CMemoryException&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached after a memory failure: the name counts as present, and no error is recorded.
    return TRUE;
}
} // namespace

// Leaves m_bStorageFailed alone, so a storage failure stays known over a series of operations;
// MakeDatabase lowers it when it starts on a new database.
void CDaoDatabaseHelper::ClearError()
{
    m_lErrorCode = 0;
    m_strErrorText.Empty();
}

CDaoDatabaseHelper::CDaoDatabaseHelper()
{
    // A workspace is made only to read the engine's version and is closed at once. When the engine
    // throws a CDaoException, the version stays empty and the helper is still constructed.
    try {
        CDaoWorkspace workspace;
        workspace.Create("VersionWorkspace", "Admin", CString());
        m_strEngineVersion = workspace.GetVersion();
        workspace.Close();
    } catch (const CDaoException&) {
        m_strEngineVersion.Empty();
    }
}

CString CDaoDatabaseHelper::ConnectString(const CString& password)
{
    // A ";PWD=" text would be one more copy of the password that the engine never reads.
    (void)password;
    return CString();
}

template <class Make>
int CDaoDatabaseHelper::MakeDatabase(CDaoDatabase** database, long absent, Make&& make)
{
    // The shared path of the open and create methods. `*database` has to be null or a database
    // allocated with new, because the old one is closed and deleted first, even if the new one
    // then fails. The answer is 1 with the new object in `*database`, 0 when the engine's code
    // equals `absent`, and -1 for the rest; the pointer is null after both kinds of failure.
    ClearError();
    if (!database)
        return -1;
    CloseDatabase(database);
    // A new database starts without the storage failure of the one before.
    m_bStorageFailed = FALSE;
    *database = new (std::nothrow) CDaoDatabase();
    if (!*database) {
        m_lErrorCode = -1;
        m_strErrorText = kCannotAllocate;
        return -1;
    }
    // `make` returns Attempt's result, so when it fails m_lErrorCode already holds the code
    // compared with `absent` below.
    if (make(**database))
        return 1;
    delete *database;
    *database = nullptr;
    return m_lErrorCode == absent ? 0 : -1;
}

int CDaoDatabaseHelper::OpenDatabase(CDaoDatabase** database, const CString& path, const CString& password)
{
    // 0 means here that the file was not found, so a caller can tell a missing database from one
    // that would not open.
    return MakeDatabase(database, kDaoFileNotFound, [&](CDaoDatabase& db) {
        return Attempt(kOpenDatabase, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                       [&] { db.Open(path, FALSE, FALSE, ConnectString(password)); });
    });
}

void CDaoDatabaseHelper::CloseDatabase(CDaoDatabase** database)
{
    // This also wipes the error of the operation before, so a caller that wants to report it reads
    // it before closing.
    ClearError();
    if (!database || !*database)
        return;
    if ((*database)->IsOpen())
        (*database)->Close();
    // The pointer is reset with the object, which makes a second close of the same variable do
    // nothing.
    delete *database;
    *database = nullptr;
}

int CDaoDatabaseHelper::CreateDatabase(CDaoDatabase** database, const CString& path, int options)
{
    // `absent` has the opposite sense here: 0 says that a database already exists at the path.
    return MakeDatabase(database, kDaoDatabaseExists, [&](CDaoDatabase& db) {
        return Attempt(kCreateDatabase, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                       [&] { db.Create(path, dbLangGeneral, options); });
    });
}

int CDaoDatabaseHelper::CreateReplacingDatabase(CDaoDatabase** database, const CString& path, int options, BOOL replace)
{
    // Same answers as CreateDatabase, but through CreateReplacement. The database made this way is
    // finished by CommitDatabase, which calls CommitReplacement on it.
    return MakeDatabase(database, kDaoDatabaseExists, [&](CDaoDatabase& db) {
        return Attempt(kCreateDatabase, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                       [&] { db.CreateReplacement(path, replace, dbLangGeneral, options); });
    });
}

BOOL CDaoDatabaseHelper::CommitDatabase(CDaoDatabase** database)
{
    ClearError();
    if (!database || !*database)
        return FALSE;
    // A failure here is reported with the creation texts, since the commit is the last step of a
    // creation.
    const bool committed = Attempt(kCreateDatabase, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                                   [&] { (*database)->CommitReplacement(); });
    // The object goes whether or not the commit worked, so the caller must not use or close it
    // afterwards. It is deleted directly because CloseDatabase would begin by clearing the error
    // just recorded.
    delete *database;
    *database = nullptr;
    return committed;
}

BOOL CDaoDatabaseHelper::TableExists(CDaoDatabase* database, const CString& name)
{
    ClearError();
    if (!database)
        return FALSE;
    // Unlike the other existence tests, this one hands over the error fields: after a FALSE for a
    // missing table, m_lErrorCode is kDaoNotInCollection and not 0.
    return Exists(&m_lErrorCode, &m_strErrorText, [&] {
        CDaoTableDefInfo info;
        database->GetTableDefInfo(name, info, AFX_DAO_PRIMARY_INFO);
    });
}

int CDaoDatabaseHelper::CreateTableDef(CDaoDatabase* database, CDaoTableDef** tableDef, const CString& name)
{
    ClearError();
    if (!database || !tableDef)
        return -1;
    // On this path `*tableDef` is not touched, so only an answer of 1 says that it holds a new
    // definition.
    if (TableExists(database, name)) {
        m_lErrorCode = -1;
        m_strErrorText = kCreateTableDef.exists;
        return 0;
    }
    // Drops the "not in the collection" error that the successful test above has just left, which
    // would otherwise outlive a creation that worked.
    ClearError();
    *tableDef = new (std::nothrow) CDaoTableDef(database);
    if (!*tableDef) {
        m_lErrorCode = -1;
        m_strErrorText = kCreateTableDef.memory;
        return -1;
    }
    // The definition is made in memory; it joins the database's tables through AppendTableDef,
    // once CreateField and CreateIndex have filled it.
    if (Attempt(kCreateTableDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { (*tableDef)->Create(name, 0, CString(), CString()); }))
        return 1;
    delete *tableDef;
    *tableDef = nullptr;
    return -1;
}

int CDaoDatabaseHelper::OpenTableDef(CDaoDatabase* database, CDaoTableDef** tableDef, const CString& name)
{
    ClearError();
    if (!database || !tableDef)
        return -1;
    *tableDef = new (std::nothrow) CDaoTableDef(database);
    if (!*tableDef) {
        m_lErrorCode = -1;
        m_strErrorText = kOpenTableDef.memory;
        return -1;
    }
    if (Attempt(kOpenTableDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { (*tableDef)->Open(name); }))
        return -1; // the callers tell an opened table by the pointer
    delete *tableDef;
    *tableDef = nullptr;
    // 0 says that the database has no such table. The engine's code and text stay recorded for
    // both answers.
    return m_lErrorCode == kDaoNotInCollection ? 0 : -1;
}

BOOL CDaoDatabaseHelper::AppendTableDef(CDaoDatabase* database, CDaoTableDef* tableDef)
{
    ClearError();
    if (!database || !tableDef)
        return FALSE;
    return Attempt(kAppendTableDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { tableDef->Append(); });
}

BOOL CDaoDatabaseHelper::BeginTables(CDaoDatabase* database)
{
    ClearError();
    if (!database)
        return FALSE;
    // Opens the transaction that CommitTables ends. Its failures carry the texts for appending a
    // table, as do those of the commit.
    return Attempt(kAppendTableDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { database->BeginTrans(); });
}

BOOL CDaoDatabaseHelper::CommitTables(CDaoDatabase* database)
{
    ClearError();
    if (!database)
        return FALSE;
    if (Attempt(kAppendTableDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { database->CommitTrans(); }))
        return TRUE;
    // A commit that fails counts as a storage failure whatever the code, while Attempt raises the
    // flag for kDaoStorageFailed alone.
    m_bStorageFailed = TRUE;
    return FALSE;
}

BOOL CDaoDatabaseHelper::DeleteTableDef(CDaoDatabase* database, const CString& name)
{
    ClearError();
    // For a missing table the answer is FALSE with the lookup's error still recorded; for a null
    // database the error is empty.
    if (!database || !TableExists(database, name))
        return FALSE;
    // TableExists may answer TRUE after a failed lookup and leave its error behind, so the fields
    // are cleared before the deletion is tried.
    ClearError();
    return Attempt(kDeleteTableDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { database->DeleteTableDef(name); });
}

BOOL CDaoDatabaseHelper::FieldExists(CDaoTableDef* tableDef, const CString& name)
{
    ClearError();
    if (!tableDef)
        return FALSE;
    // With null error pointers a missing field leaves the error fields cleared, so a FALSE here
    // does not look like a failure.
    return Exists(nullptr, nullptr, [&] {
        CDaoFieldInfo info;
        tableDef->GetFieldInfo(name, info, AFX_DAO_PRIMARY_INFO);
    });
}

int CDaoDatabaseHelper::CreateField(CDaoTableDef* tableDef, CDaoFieldInfo* field)
{
    ClearError();
    if (!tableDef || !field)
        return -1;
    // The definition refuses a name it has: no lookup of its own first.
    return CreateRefusingTaken(kCreateField, kDaoFieldExists, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                               [&] { tableDef->CreateField(*field); });
}

BOOL CDaoDatabaseHelper::DeleteField(CDaoTableDef* tableDef, const CString& name)
{
    ClearError();
    if (!tableDef)
        return FALSE;
    // No lookup comes first: a missing field shows up as the engine's own error, with FALSE.
    return Attempt(kDeleteField, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { tableDef->DeleteField(name); });
}

BOOL CDaoDatabaseHelper::ModifyField(CDaoTableDef* tableDef, const CString& name, CDaoFieldInfo* field)
{
    ClearError();
    if (!tableDef || !field)
        return FALSE;
    return Attempt(kModifyField, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { tableDef->ModifyField(name, *field); });
}

BOOL CDaoDatabaseHelper::RenameTableDef(CDaoTableDef* tableDef, const CString& name)
{
    ClearError();
    if (!tableDef)
        return FALSE;
    // A name the engine refuses comes back as FALSE with its description; there is no separate
    // answer for a taken one.
    return Attempt(kRenameTableDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { tableDef->SetName(name); });
}

BOOL CDaoDatabaseHelper::IndexExists(CDaoTableDef* tableDef, const CString& name)
{
    ClearError();
    if (!tableDef)
        return FALSE;
    return Exists(nullptr, nullptr, [&] {
        CDaoIndexInfo info;
        tableDef->GetIndexInfo(name, info, AFX_DAO_PRIMARY_INFO);
    });
}

int CDaoDatabaseHelper::CreateIndex(CDaoTableDef* tableDef, CDaoIndexInfo* index)
{
    ClearError();
    if (!tableDef || !index)
        return -1;
    // Works as CreateField does: the engine's kDaoIndexExists becomes 0 with the text for a taken
    // name.
    return CreateRefusingTaken(kCreateIndex, kDaoIndexExists, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                               [&] { tableDef->CreateIndex(*index); });
}

BOOL CDaoDatabaseHelper::DeleteIndex(CDaoTableDef* tableDef, const CString& name)
{
    ClearError();
    if (!tableDef)
        return FALSE;
    return Attempt(kDeleteIndex, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { tableDef->DeleteIndex(name); });
}

BOOL CDaoDatabaseHelper::QueryDefExists(CDaoDatabase* database, const CString& name)
{
    ClearError();
    if (!database)
        return FALSE;
    return Exists(nullptr, nullptr, [&] {
        CDaoQueryDefInfo info;
        database->GetQueryDefInfo(name, info, AFX_DAO_PRIMARY_INFO);
    });
}

int CDaoDatabaseHelper::CreateQueryDef(CDaoDatabase* database, CDaoQueryDef** query, const CString& name)
{
    ClearError();
    if (!database || !query)
        return -1;
    // The caller's previous query object is deleted first, so `*query` has to be null or allocated
    // with new. It is reset before the name is tested, so it is null after an answer of 0 or -1.
    delete *query;
    *query = nullptr;
    if (QueryDefExists(database, name)) {
        m_lErrorCode = -1;
        m_strErrorText = kCreateQueryDef.exists;
        return 0;
    }
    *query = new (std::nothrow) CDaoQueryDef(database);
    if (!*query) {
        m_lErrorCode = -1;
        m_strErrorText = kCreateQueryDef.memory;
        return -1;
    }
    // Only the name is given at this point; the SQL arrives through ModifyQueryDef, and
    // AppendQueryDef then adds the query to the database.
    if (Attempt(kCreateQueryDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { (*query)->Create(name, CString()); }))
        return 1;
    delete *query;
    *query = nullptr;
    return -1;
}

BOOL CDaoDatabaseHelper::ModifyQueryDef(CDaoDatabase* database, CDaoQueryDef* query, CDaoQueryDefInfo* info)
{
    ClearError();
    if (!database || !query || !info)
        return FALSE;
    // Both changes form one action: when SetSQL throws, the name is left as it was and FALSE
    // covers the two.
    return Attempt(kModifyQueryDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] {
        query->SetSQL(info->m_strSQL);
        query->SetName(info->m_strName);
    });
}

BOOL CDaoDatabaseHelper::AppendQueryDef(CDaoDatabase* database, CDaoQueryDef* query)
{
    ClearError();
    if (!database || !query)
        return FALSE;
    return Attempt(kAppendQueryDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { query->Append(); });
}

int CDaoDatabaseHelper::AddQueryDef(CDaoDatabase* database, CDaoQueryDef** query, CDaoQueryDefInfo* info)
{
    ClearError();
    if (!database || !query || !info)
        return 0;
    // This method answers only 1 or 0, so a taken name (0) and a failed creation (-1) both become
    // 0; the error fields tell them apart.
    if (CreateQueryDef(database, query, info->m_strName) != 1)
        return 0;
    // The query is appended only after its text and name are set. When the change fails, && skips
    // the append, and the error recorded is that of the change.
    return ModifyQueryDef(database, *query, info) && AppendQueryDef(database, *query) ? 1 : 0;
}

BOOL CDaoDatabaseHelper::DeleteQueryDef(CDaoDatabase* database, const CString& name)
{
    ClearError();
    if (!database)
        return FALSE;
    return Attempt(kDeleteQueryDef, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { database->DeleteQueryDef(name); });
}

BOOL CDaoDatabaseHelper::RelationExists(CDaoDatabase* database, const CString& name)
{
    ClearError();
    if (!database)
        return FALSE;
    return Exists(nullptr, nullptr, [&] {
        CDaoRelationInfo info;
        database->GetRelationInfo(name, info, AFX_DAO_PRIMARY_INFO);
    });
}

int CDaoDatabaseHelper::CreateRelation(CDaoDatabase* database, CDaoRelationInfo* relation)
{
    ClearError();
    if (!database || !relation)
        return -1;
    // The name is looked up first here, and a relation already present gives 0 without calling the
    // engine's creation.
    return CreateUnlessTaken(kCreateRelation, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                             [&] { return RelationExists(database, relation->m_strName); },
                             [&] { database->CreateRelation(*relation); });
}

int CDaoDatabaseHelper::CreateTableRelation(CDaoTableDef* tableDef, CDaoRelationInfo* relation)
{
    ClearError();
    if (!tableDef || !relation)
        return -1;
    if (Attempt(kCreateRelation, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                [&] { tableDef->CreateRelation(*relation); }))
        return 1;
    // A relation that exists gives 0 as in CreateRelation, but the engine's code and description
    // stay recorded in place of -1 and the fixed text.
    return m_lErrorCode == kDaoObjectExists ? 0 : -1;
}

int CDaoDatabaseHelper::VerifyRelation(CDaoDatabase* database, CDaoRelationInfo* relation)
{
    ClearError();
    if (!database || !relation)
        return -1;
    if (Attempt(kCreateRelation, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                [&] { database->VerifyRelation(relation->m_strName); }))
        return 1;
    // Saved because both calls below overwrite the error: RelationExists clears it on entry, and a
    // deletion that fails records its own.
    const long code = m_lErrorCode;
    const CString text = m_strErrorText;
    // A relation that fails its verification is not kept. The result of the deletion is ignored,
    // and the answer is -1 either way.
    if (RelationExists(database, relation->m_strName))
        Attempt(kDeleteRelation, m_lErrorCode, m_strErrorText, m_bStorageFailed,
                [&] { database->DeleteRelation(relation->m_strName); });
    // The reason the relation could not be kept is what the caller reports.
    m_lErrorCode = code;
    m_strErrorText = text;
    return -1;
}

BOOL CDaoDatabaseHelper::DeleteRelation(CDaoDatabase* database, const CString& name)
{
    ClearError();
    // A missing relation gives FALSE with the error fields empty, since RelationExists records
    // nothing; a deletion that fails gives FALSE with a code and a text.
    if (!database || !RelationExists(database, name))
        return FALSE;
    return Attempt(kDeleteRelation, m_lErrorCode, m_strErrorText, m_bStorageFailed, [&] { database->DeleteRelation(name); });
}
