#pragma once
// The database classes the generations use to make and change a database
// file directly, and to read one back: a workspace (the engine and its
// version), a database, its table definitions and stored queries, the
// records that describe fields, indexes, relations and queries, and the
// exception every failing call throws. The file is an SQLite database:
// stored queries are views, relations table-level references, validation
// rules CHECKs. Foreign keys are enforced on every open database. Names are
// quoted and values bound: no name or value changes what a statement does.

#include "platform/core/Collections.h"
#include "platform/core/Exception.h"
#include "platform/core/String.h"
#include "platform/core/Time.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
class CAtomicFile;
namespace dao {
struct KnownTable;
struct Relation;
struct Table;
}

// --- Constants ---------------------------------------------------------------------------------
// Field types.
enum : short {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6, dbDouble = 7,
    dbDate = 8, dbText = 10, dbLongBinary = 11, dbMemo = 12, dbGUID = 15
};
// Field attributes.
enum : long { dbFixedField = 1, dbVariableField = 2, dbAutoIncrField = 16, dbUpdatableField = 32 };
// Relation attributes. dbRelationDeleteSetNull is this layer's own: the
// referencing columns become null when the referenced row goes.
enum : long {
    dbRelationUnique = 1, dbRelationDontEnforce = 2, dbRelationUpdateCascade = 256,
    dbRelationDeleteCascade = 4096, dbRelationDeleteSetNull = 8192
};
// Database formats (kept as the file's user version) and creation options.
enum : int { dbVersion10 = 1, dbVersion20 = 16, dbVersion30 = 32, dbVersion40 = 64, dbDecrypt = 4, dbEncrypt = 2 };
// What a GetXxxInfo call fills: the primary members, then the secondary, then all.
enum : DWORD { AFX_DAO_PRIMARY_INFO = 1, AFX_DAO_SECONDARY_INFO = 2, AFX_DAO_ALL_INFO = 3 };
// Query types.
enum : short { dbQSelect = 0 };
// The locale a database is created with.
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// The table in which the layer keeps what SQLite's own schema cannot say;
// the layer never lists it, and other readers of its files leave it out.
inline constexpr const char* kDaoRecordsTable = "_vandrel_dao";

// Error numbers the callers test.
enum : long {
    kDaoObjectExists = 3012,     // a relation of that name exists
    kDaoFileNotFound = 3024,     // the database file does not exist
    kDaoStorageFailed = 3040,    // the file could not be written or read (disk full, input/output error)
    kDaoFieldExists = 3191,      // a field of that name is in the definition already
    kDaoDatabaseExists = 3204,   // the database to create exists already
    kDaoNotInCollection = 3265,  // no object of that name
    kDaoIndexExists = 3284,      // an index of that name is in the definition already
    kDaoNotDatabase = 3343,      // the file is no database of this engine
};

// --- Exception -----------------------------------------------------------------------------------
struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    CString m_strSource;
    CString m_strDescription;
};

class CDaoException : public CException {
public:
    CDaoException() = default;
    CDaoException(long code, const CString& description);
    const char* what() const noexcept override { return "database error"; }
    // "Erreur n (description)" of the first error.
    CString GetErrorMessage() const override;
    // The errors the call met, the first one deciding.
    int GetErrorCount() const { return static_cast<int>(m_errors.size()); }
    const CDaoErrorInfo& GetErrorInfo(int index) const { return m_errors[static_cast<size_t>(index)]; }
    // The first error's number and description (0 and empty when none).
    long GetErrorCode() const { return m_errors.empty() ? 0 : m_errors.front().m_lErrorCode; }
    CString GetDescription() const { return m_errors.empty() ? CString() : m_errors.front().m_strDescription; }

    std::vector<CDaoErrorInfo> m_errors;
};

[[noreturn]] void AfxThrowDaoException(long code, const CString& description);

// --- Description records -------------------------------------------------------------------------
struct CDaoFieldInfo {
    CString m_strName;
    short m_nType = dbText;
    long m_lSize = 0;
    long m_lAttributes = dbFixedField;
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = FALSE;
    long m_lCollatingOrder = 0;
    CString m_strForeignName;
    CString m_strSourceField;
    CString m_strSourceTable;
    CString m_strValidationRule;
    CString m_strValidationText;
    CString m_strDefaultValue;
    // The type as the file declares it ("NUMERIC(12,2)"), filled when a
    // field is read; the layer writes m_nType and m_lSize only.
    CString m_strDeclaredType;
};

// The SQL type the layer writes for the field's m_nType, m_lSize and
// m_lAttributes ("VARCHAR(40)", "INTEGER"); an unknown type is refused.
CString DaoFieldTypeText(const CDaoFieldInfo& field);

struct CDaoIndexFieldInfo {
    CString m_strName;
    BOOL m_bDescending = FALSE;
};

struct CDaoIndexInfo {
    CString m_strName;
    CDaoIndexFieldInfo* m_pFieldInfos = nullptr; // m_nFields of them, owned by whoever filled the record
    short m_nFields = 0;
    BOOL m_bPrimary = FALSE;
    BOOL m_bUnique = FALSE;
    BOOL m_bClustered = FALSE;
    BOOL m_bIgnoreNulls = FALSE;
    BOOL m_bRequired = FALSE;
    BOOL m_bForeign = FALSE;
    // Read only: a UNIQUE constraint of the table's definition, which has no
    // index of its own (its name is made by the layer).
    BOOL m_bConstraint = FALSE;
    long m_lDistinctCount = 0;
    // Where a read record keeps its fields (m_pFieldInfos points into it).
    std::vector<CDaoIndexFieldInfo> m_fields;
};

struct CDaoRelationFieldInfo {
    CString m_strName;        // the referenced table's column
    CString m_strForeignName; // the referencing table's column
};

struct CDaoRelationInfo {
    CString m_strName;
    CString m_strTable;        // the referenced table
    CString m_strForeignTable; // the referencing table
    long m_lAttributes = 0;
    CDaoRelationFieldInfo* m_pFieldInfos = nullptr;
    short m_nFields = 0;
    std::vector<CDaoRelationFieldInfo> m_fields; // as for CDaoIndexInfo
};

struct CDaoTableDefInfo {
    CString m_strName;
    BOOL m_bUpdatable = TRUE;
    long m_lAttributes = 0;
    CTime m_dateCreated;
    CTime m_dateLastUpdated;
    CString m_strSrcTableName;
    CString m_strConnect;
    CString m_strValidationRule;
    CString m_strValidationText;
    long m_lRecordCount = 0;
};

struct CDaoQueryDefInfo {
    CString m_strName;
    short m_nType = dbQSelect;
    CTime m_dateCreated;
    CTime m_dateLastUpdated;
    BOOL m_bUpdatable = TRUE;
    BOOL m_bReturnsRecords = TRUE;
    CString m_strSQL;
    CString m_strConnect;
    short m_nODBCTimeout = 60;
};

// --- Workspace -----------------------------------------------------------------------------------
class CDaoWorkspace {
public:
    CDaoWorkspace();
    virtual ~CDaoWorkspace();
    // Opens a session of the engine; throws CDaoException.
    void Create(const CString& name, const CString& userName, const CString& password);
    // "3.6": the engine the program carries. Throws when not open.
    CString GetVersion() const;
    BOOL IsOpen() const { return m_bOpen; }
    void Close();

private:
    BOOL m_bOpen = FALSE;
    CString m_strName;
};

// --- Database ------------------------------------------------------------------------------------
class CDaoTableDef;
class CDaoQueryDef;

class CDaoDatabase {
public:
    explicit CDaoDatabase(CDaoWorkspace* workspace = nullptr);
    virtual ~CDaoDatabase(); // closes
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens an existing file: 3024 when there is none; anything that is no
    // database of this engine throws too. `connect` may hold ";PWD=...",
    // which the engine takes as data only (SQLite files have no password).
    void Open(const CString& path, BOOL exclusive = FALSE, BOOL readOnly = FALSE, const CString& connect = CString());
    // Makes a new file: 3204 when one exists. `options` holds the format
    // (dbVersion..., kept as the file's user version) and dbDecrypt/dbEncrypt.
    void Create(const CString& path, const CString& locale = dbLangGeneral, int options = 0);
    // As Create, but the file is made whole before it takes the place of
    // `path`: it is written in a temporary file beside it (beside the file a
    // link names, the link kept), with the mode, owner and group of the file
    // it replaces, and put in its place only by CommitReplacement; Close
    // without it removes the temporary, and `path` stays as it was. A file
    // at `path` is refused (3204) unless `replace` is set. Until then the
    // file takes the schema only: its references are not enforced.
    void CreateReplacement(const CString& path, BOOL replace, const CString& locale = dbLangGeneral, int options = 0);
    // Makes the file CreateReplacement made durable, puts it in place of its
    // target and closes the database. Throws when it cannot (3040 when the
    // file could not be written); the target then stays as it was and the
    // temporary is gone.
    void CommitReplacement();
    // Closes the database; a replacement not committed is discarded.
    void Close();
    BOOL IsOpen() const { return m_db != nullptr; }
    CString GetName() const { return m_strPath; }
    // The format the file was made in (dbVersion20, 30 or 40).
    int GetVersionFormat() const;

    // Tables (the program's own, not the engine's).
    short GetTableDefCount();
    void GetTableDefInfo(int index, CDaoTableDefInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(const CString& name, CDaoTableDefInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void DeleteTableDef(const CString& name);

    // Relations (references between tables).
    short GetRelationCount();
    void GetRelationInfo(int index, CDaoRelationInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void GetRelationInfo(const CString& name, CDaoRelationInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    // The referencing table is rebuilt, its rows kept, in one transaction.
    void CreateRelation(CDaoRelationInfo& info);
    void DeleteRelation(const CString& name);
    // Whether the relation can be enforced: its referenced table exists and
    // the referenced fields are that table's primary key or a unique index
    // (SQLite takes a reference to a table still to make, and refuses the
    // rows of one that never holds). Throws 3265 when there is no such
    // relation, else the reason it cannot; an unenforced one always can.
    void VerifyRelation(const CString& name);

    // Stored queries (views).
    short GetQueryDefCount();
    void GetQueryDefInfo(int index, CDaoQueryDefInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void GetQueryDefInfo(const CString& name, CDaoQueryDefInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void DeleteQueryDef(const CString& name);

    // Runs one statement of the caller (the program's own SQL, no outside text).
    void Execute(const CString& sql);

    // The changes from BeginTrans to CommitTrans are written to the file
    // together, as one change: many tables cost one write of the pages they
    // share instead of one each. Each change of the layer inside still
    // succeeds or fails alone; a relation or field change that rebuilds a
    // table is refused inside. CommitTrans throws when the file cannot take
    // them (3040 when it could not be written), and they are undone then, as
    // by Rollback. CommitReplacement commits one still open.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // The engine handle, for the table and query definitions of this layer.
    sqlite3* GetHandle() const { return m_db; }
    CDaoWorkspace* m_pWorkspace = nullptr;

private:
    friend class CDaoTableDef;
    friend class CDaoQueryDef;
    // Every relation: the enforced ones of each table, then those kept unenforced.
    const std::vector<dao::Relation>& Relations();
    void EnsureRelations();
    bool FindRelation(const CString& name, dao::Relation* relation);
    // The other tables whose enforced references point at `table`.
    std::vector<CString> Referencing(const CString& table);
    // After the layer's own change to `table` (none: its unenforced relations
    // or views), whose CREATE text (and references, for a table just made)
    // the caller gives when it knows them.
    void Touched(const CString& table, const std::string* sql = nullptr,
                 const std::vector<dao::Relation>* relations = nullptr);
    // A table of the file looked up as SQLite does (case aside), from what
    // the layer read of the schema; TableName throws 3265 when there is none.
    bool FindTable(const CString& name, CString* exact);
    CString TableName(const CString& name);
    // What the cache holds of a table of that exact name (nothing known when
    // there is none), for LoadTable; after EnsureRelations.
    dao::KnownTable Known(const CString& exactName);
    // The program's tables or views in name order, listed again only when the schema changed.
    const std::vector<CString>& ListedObjects(bool views);
    // After a change the layer cannot follow.
    void ForgetRelations();

    void OpenHandle(const std::string& nativePath, int flags, const CString& path);
    void StartNewFile(int options);

    sqlite3* m_db = nullptr;
    CString m_strPath;
    BOOL m_bMadeHere = FALSE; // made by Create in this session, not yet made durable
    std::unique_ptr<CAtomicFile> m_pReplacement; // the temporary a replacement is made in
    struct Cache;
    std::unique_ptr<Cache> m_pCache;
};

// --- Table definition ----------------------------------------------------------------------------
// A table being made (Create, then fields and indexes, then Append) or an
// existing one (Open), whose field and index changes take effect at once
// (the table is rebuilt with its rows when SQLite cannot alter it).
class CDaoTableDef {
public:
    explicit CDaoTableDef(CDaoDatabase* database);
    virtual ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    void Create(const CString& name, long attributes = 0, const CString& sourceTable = CString(),
                const CString& connect = CString());
    void Open(const CString& name);
    // Writes the table being made, with its fields, indexes and references,
    // in one transaction.
    void Append();
    void Close();
    BOOL IsOpen() const { return m_bOpen; }
    CString GetName() const { return m_strName; }
    // Renames the table; the other tables' references follow it.
    void SetName(const CString& name);

    short GetFieldCount();
    void GetFieldInfo(int index, CDaoFieldInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void GetFieldInfo(const CString& name, CDaoFieldInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void CreateField(CDaoFieldInfo& info);
    // Replaces a field (its name may change) keeping its values.
    void ModifyField(const CString& name, CDaoFieldInfo& info);
    void DeleteField(const CString& name);

    short GetIndexCount();
    void GetIndexInfo(int index, CDaoIndexInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void GetIndexInfo(const CString& name, CDaoIndexInfo& info, DWORD infoOptions = AFX_DAO_PRIMARY_INFO);
    void CreateIndex(CDaoIndexInfo& info);
    void DeleteIndex(const CString& name);

    // A relation this table makes (the referencing table of `info`). Before
    // Append it goes in the table's CREATE TABLE: its referencing fields
    // must be in the definition, the referenced table may still be to make
    // (CDaoDatabase::VerifyRelation tells once it is there); a name any
    // relation has is refused. After Append it is CDaoDatabase::CreateRelation.
    void CreateRelation(CDaoRelationInfo& info);

    CDaoDatabase* m_pDatabase = nullptr;

private:
    struct Definition;
    Definition& Def();
    void Reload();
    void Rebuild(const dao::Table& after, const std::vector<CString>& sources);

    std::unique_ptr<Definition> m_pDefinition; // fields and indexes, read or being made
    BOOL m_bOpen = FALSE;
    BOOL m_bNew = FALSE; // made by Create, not appended yet
    CString m_strName;
};

// --- Stored query --------------------------------------------------------------------------------
class CDaoQueryDef {
public:
    explicit CDaoQueryDef(CDaoDatabase* database);
    virtual ~CDaoQueryDef();
    CDaoQueryDef(const CDaoQueryDef&) = delete;
    CDaoQueryDef& operator=(const CDaoQueryDef&) = delete;

    void Create(const CString& name = CString(), const CString& sql = CString());
    void Open(const CString& name);
    void Append();
    void Close();
    BOOL IsOpen() const { return m_bOpen; }
    CString GetName() const { return m_strName; }
    void SetName(const CString& name);
    CString GetSQL() const { return m_strSQL; }
    void SetSQL(const CString& sql);

    CDaoDatabase* m_pDatabase = nullptr;

private:
    void Redefine(const CString& name, const CString& sql);

    BOOL m_bOpen = FALSE;
    BOOL m_bNew = FALSE;
    CString m_strName;
    CString m_strSQL;
};
