#pragma once
// CDaoDatabaseHelper: the one wrapper of the database classes for the direct
// generation and update of a database file. Each operation does one action,
// catches the database and memory exceptions, records an error code and a
// French text, and answers a result; nothing leaves it and it shows nothing:
// callers write its text into the results window or tell the user.

#include "platform/core/String.h"
#include "platform/dao/Dao.h"

class CDaoDatabaseHelper {
public:
    // Reads the engine's version through a passing workspace ("VersionWorkspace",
    // user "Admin", no password); an error leaves it empty.
    CDaoDatabaseHelper();
    virtual ~CDaoDatabaseHelper() = default;

    CString GetErrorText() const { return m_strErrorText; }
    long GetErrorCode() const { return m_lErrorCode; }
    // Empty when no engine is there.
    CString GetEngineVersion() const { return m_strEngineVersion; }

    // 1 opened; 0 no such file (3024); -1 any other failure. The password
    // goes into the connect string only, and is kept nowhere.
    int OpenDatabase(CDaoDatabase** database, const CString& path, const CString& password);
    // The connect string a database is opened with: none, whatever the
    // password, for the engine's files hold no password.
    static CString ConnectString(const CString& password);
    void CloseDatabase(CDaoDatabase** database);
    // 1 made; 0 the file exists (3204); -1 any other failure.
    int CreateDatabase(CDaoDatabase** database, const CString& path, int options);
    // As CreateDatabase, but the file is made whole before it takes the place
    // of `path` (CDaoDatabase::CreateReplacement): a file at `path` answers 0
    // unless `replace` is set, and stays as it was until CommitDatabase.
    int CreateReplacingDatabase(CDaoDatabase** database, const CString& path, int options, BOOL replace);
    // Puts the database CreateReplacingDatabase made in place of its target
    // and closes it; FALSE, the target as it was, when it cannot. Closing one
    // not committed discards it.
    BOOL CommitDatabase(CDaoDatabase** database);
    // Whether the file itself failed (disk full, input/output error) since it
    // was created or opened: nothing after can be trusted to be written.
    BOOL HasStorageFailed() const { return m_bStorageFailed; }

    BOOL TableExists(CDaoDatabase* database, const CString& name);
    // 1 made (not appended); 0 a table of the name exists; -1 otherwise.
    int CreateTableDef(CDaoDatabase* database, CDaoTableDef** tableDef, const CString& name);
    // 0 no such table (3265); -1 in every other case, an opened one too:
    // the definition is open exactly when the pointer is not null afterwards.
    int OpenTableDef(CDaoDatabase* database, CDaoTableDef** tableDef, const CString& name);
    BOOL AppendTableDef(CDaoDatabase* database, CDaoTableDef* tableDef);
    // The tables appended from here on go to the file together, at
    // CommitTables (CDaoDatabase::BeginTrans); FALSE when the file cannot
    // group them, each table then going alone.
    BOOL BeginTables(CDaoDatabase* database);
    // Writes the tables appended since BeginTables. FALSE when the file
    // cannot take them, with the append's text: they are undone and, as
    // after a failed write, nothing after can be trusted (HasStorageFailed).
    BOOL CommitTables(CDaoDatabase* database);
    BOOL DeleteTableDef(CDaoDatabase* database, const CString& name);

    BOOL FieldExists(CDaoTableDef* tableDef, const CString& name);
    int CreateField(CDaoTableDef* tableDef, CDaoFieldInfo* field);
    BOOL DeleteField(CDaoTableDef* tableDef, const CString& name);
    // The field `name` takes the description (its values kept); FALSE tableDef
    // or description null, or failure.
    BOOL ModifyField(CDaoTableDef* tableDef, const CString& name, CDaoFieldInfo* field);
    // The table takes the name (its rows and the references to it kept).
    BOOL RenameTableDef(CDaoTableDef* tableDef, const CString& name);

    BOOL IndexExists(CDaoTableDef* tableDef, const CString& name);
    int CreateIndex(CDaoTableDef* tableDef, CDaoIndexInfo* index);
    BOOL DeleteIndex(CDaoTableDef* tableDef, const CString& name);

    BOOL QueryDefExists(CDaoDatabase* database, const CString& name);
    int CreateQueryDef(CDaoDatabase* database, CDaoQueryDef** query, const CString& name);
    BOOL ModifyQueryDef(CDaoDatabase* database, CDaoQueryDef* query, CDaoQueryDefInfo* info);
    BOOL AppendQueryDef(CDaoDatabase* database, CDaoQueryDef* query);
    // 1 when made, changed and appended; 0 otherwise. The caller deletes the query in every case.
    int AddQueryDef(CDaoDatabase* database, CDaoQueryDef** query, CDaoQueryDefInfo* info);
    BOOL DeleteQueryDef(CDaoDatabase* database, const CString& name);

    BOOL RelationExists(CDaoDatabase* database, const CString& name);
    int CreateRelation(CDaoDatabase* database, CDaoRelationInfo* relation);
    // A reference of a table being made, written with it by AppendTableDef:
    // 1 taken; 0 a relation has the name; -1 otherwise.
    int CreateTableRelation(CDaoTableDef* tableDef, CDaoRelationInfo* relation);
    // 1 when the relation the file holds can be enforced (its referenced
    // table made, its fields that table's key); else -1 with the reason
    // recorded, and the reference taken out of its table, whose rows would
    // otherwise all be refused.
    int VerifyRelation(CDaoDatabase* database, CDaoRelationInfo* relation);
    BOOL DeleteRelation(CDaoDatabase* database, const CString& name);

private:
    void ClearError();
    // A new database object that `make` opens or makes (true when it did,
    // the error recorded else): 1 done, 0 when the engine answered `absent`
    // (no such file, or one already there), -1 failed; no object is left
    // after a failure.
    template <class Make>
    int MakeDatabase(CDaoDatabase** database, long absent, Make&& make);

    CString m_strErrorText;
    long m_lErrorCode = 0;
    BOOL m_bStorageFailed = FALSE;
    CString m_strEngineVersion;
};
