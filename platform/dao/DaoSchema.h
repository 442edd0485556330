#pragma once
// What the database classes share inside the layer: statements with bound
// values, quoting, the description of one table as the layer reads it from a
// file and writes it, and the rebuild through which SQLite takes the changes
// ALTER TABLE cannot make. Not for use outside platform/dao.

#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace dao {

// The table where the layer keeps what SQLite's own schema cannot say
// (unenforced relations, auto-increment of a field that is no row key, the
// required and foreign flags of an index). Never listed as a table.
inline constexpr const char* kMetaTable = kDaoRecordsTable;
// The temporary table a table's rows wait in while it is rebuilt.
inline constexpr const char* kRebuildTable = "_vandrel_dao_rebuild";

// Error numbers of the layer's own refusals (the callers test only those of Dao.h).
enum : long {
    kEngineError = 3000,     // SQLite refused a statement; its message is the description
    kObjectExists = kDaoObjectExists, // a relation of that name exists
    kInvalidName = 3125,     // an empty name or one with a null character
    kFieldExists = kDaoFieldExists, // a field of that name is in the definition already
    kInvalidType = 3259,     // a field type the layer does not know
    kFieldInUse = 3280,      // the field is part of an index or relation
    kPrimaryExists = 3283,   // the table has a primary index already
    kIndexExists = kDaoIndexExists, // an index of that name is in the definition already
    kNotOpen = 3420,         // the object is not open
    kRowsRefused = 3201,     // kept rows break a reference
};

[[noreturn]] void Throw(long code, const CString& description);
// SQLite's last error: kDaoStorageFailed when the file itself failed (disk
// full, input/output error, read-only or damaged file), kDaoNotDatabase for
// no database, kEngineError for a refused statement.
[[noreturn]] void ThrowEngine(sqlite3* db);

// Text to and from the engine (UTF-8 there, Windows-1252 here).
std::string Utf8(const CString& text);
CString FromEngine(const unsigned char* text);

// One statement of the layer, prepared whole: text after the first statement
// is refused, so no part of it can run a second one.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& Bind(int index, const CString& value);
    Statement& Bind(int index, long long value);
    bool Step(); // true while a row is there
    void Run();  // to the end
    CString Text(int column) const;
    std::string Raw(int column) const;
    long long Int(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};
void Exec(sqlite3* db, const std::string& sql);

// The only ways a name or a value enters a statement's text.
std::string QuoteName(const CString& name);
std::string QuoteLiteral(const CString& value);
void CheckName(const CString& name);
// True when the text is one expression that cannot close what encloses it:
// balanced parentheses, closed strings and names, no comment, no ";".
bool IsEnclosedExpression(const std::string& utf8);

// ASCII-folded equality, as SQLite compares names; the folded bytes, for keys.
bool SameName(const CString& a, const CString& b);
std::string FoldedName(const CString& name);

struct Index {
    CString name;
    std::vector<CDaoIndexFieldInfo> fields;
    bool primary = false, unique = false, required = false, foreign = false;
    bool constraint = false; // a UNIQUE constraint of another program's table (no index of its own to drop)
};

struct Relation {
    CString name;
    CString table;        // referenced
    CString foreignTable; // referencing
    long attributes = 0;
    std::vector<CDaoRelationFieldInfo> fields;
};

struct Table {
    CString name;
    std::vector<CDaoFieldInfo> fields;
    std::vector<Index> indexes;
    std::vector<Relation> relations; // enforced references this table makes
};

int FindField(const Table& table, const CString& name);
int FindIndex(const Table& table, const CString& name);
int FindPrimary(const Table& table);

// The exact name of a table (or view) of the program, looked up as SQLite does.
bool FindObject(sqlite3* db, const char* type, const CString& name, CString* exact);
std::vector<CString> ListObjects(sqlite3* db, const char* type);
std::string ObjectSql(sqlite3* db, const CString& exactName);

// One record the layer keeps of a table: the auto-increment of a field or
// the flags of an index.
struct TableRecord {
    std::string kind;
    CString name;
    std::string a;
};

// What the layer has read of a table already; LoadTable reads the rest.
struct KnownTable {
    const std::string* sql = nullptr;                   // SQLite's CREATE text
    const std::vector<Relation>* relations = nullptr;   // the references it makes
    int hasRecords = -1;                                // whether the file holds the layer's table (-1: not known)
    const std::vector<TableRecord>* records = nullptr;  // the layer's records of it (with hasRecords 1)
};
Table LoadTable(sqlite3* db, const CString& exactName, const KnownTable& known = KnownTable());
bool HasRecordsTable(sqlite3* db);
// Every record of the layer's table but the relations', by the table's folded name.
std::unordered_map<std::string, std::vector<TableRecord>> LoadTableRecords(sqlite3* db);
// The references one table makes, from its CREATE text and SQLite's list.
std::vector<Relation> LoadRelations(sqlite3* db, const CString& exactName, const std::string& createSql);
std::vector<Relation> LoadLooseRelations(sqlite3* db);

// A field's definition in a CREATE TABLE or ALTER TABLE ADD COLUMN.
std::string ColumnSql(const Table& table, const CDaoFieldInfo& field);
// Makes the table (its references in its CREATE TABLE), its indexes and what
// the layer keeps of it, inside the caller's transaction; answers the CREATE
// TABLE text, which SQLite keeps as it was written.
std::string CreateTable(sqlite3* db, const Table& table);
void CreateIndexOf(sqlite3* db, const Table& table, const Index& index);
void ForgetTable(sqlite3* db, const CString& name);
// Writes what the layer keeps of a table (after ForgetTable, when it changed).
void SaveTableRecords(sqlite3* db, const Table& table);
void SaveLooseRelation(sqlite3* db, const Relation& relation);
void ForgetLooseRelation(sqlite3* db, const CString& name);
void EnsureMeta(sqlite3* db);

// Rebuilds `before` as `after` in one transaction, keeping the rows of every
// field of `after` whose name (or the name `sources` gives, same order as
// after.fields, empty for none) was in `before`; the references of the
// rebuilt table and of `alsoCheck` are checked before it is committed.
void RebuildTable(sqlite3* db, const Table& before, const Table& after, const std::vector<CString>& sources,
                  const std::vector<CString>& alsoCheck);

// An open transaction, rolled back unless committed; inside one the caller
// opened (CDaoDatabase::BeginTrans), a part of it that is undone alone.
class Transaction {
public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    void Commit();

private:
    sqlite3* m_db;
    bool m_nested;
    bool m_open = false;
};

// The SQL text after the AS of a CREATE VIEW.
CString ViewSelect(const std::string& createSql);

} // namespace dao
