/*
 * Presents SQLite files through DAO-style workspace, database, table and query classes, with the
 * SQL for tables and records coming from the schema helpers. CDaoDatabase owns the connection and
 * a cache of table texts, relations and name lists; table and query definitions borrow the
 * database by pointer and go through its handle. A lookup first calls EnsureRelations, which
 * compares version numbers and rereads what changed. A change made by the layer runs in SQLite
 * first, and then Touched or ForgetRelations brings the cache in line. New tables and queries live
 * in memory until Append, while changes to stored ones reach the file at once.
 */
#include "platform/dao/Dao.h"

#include "platform/dao/DaoSchema.h"

#include "platform/core/File.h"

#include <filesystem>
#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

using namespace dao;

// --- Exception -----------------------------------------------------------------------------------
CDaoException::CDaoException(long code, const CString& description)
{
    // The exception carries one error record, from which GetErrorMessage takes its code and
    // description.
    CDaoErrorInfo info;
    info.m_lErrorCode = code;
    info.m_strSource = "DAO.Database";
    info.m_strDescription = description;
    m_errors.push_back(info);
}

CString CDaoException::GetErrorMessage() const
{
    CString text;
    text.Format("Erreur %ld (%s)", GetErrorCode(), GetDescription().GetString());
    return text;
}

void AfxThrowDaoException(long code, const CString& description) { throw CDaoException(code, description); }

// --- Workspace -----------------------------------------------------------------------------------
CDaoWorkspace::CDaoWorkspace() = default;
CDaoWorkspace::~CDaoWorkspace() { Close(); }

void CDaoWorkspace::Create(const CString& name, const CString& userName, const CString& password)
{
    // SQLite has neither users nor passwords: the session is the library itself.
    m_strName = name;
    m_bOpen = TRUE;
}

// Answers a fixed text, not the version of the SQLite library, and only between Create and Close.
CString CDaoWorkspace::GetVersion() const
{
    if (!m_bOpen)
        Throw(kNotOpen, "the workspace is not open");
    return "3.6";
}

void CDaoWorkspace::Close()
{
    m_bOpen = FALSE;
    m_strName.Empty();
}

// --- Database ------------------------------------------------------------------------------------
// The relations of every table, read whole when the schema changed under
// the layer (another program, a statement of the caller) and table by table
// after the layer's own changes: a generation looks relations up by name
// once for each it makes, in a file of thousands of tables.
struct CDaoDatabase::Cache {
    // Case is ignored first and the bytes decide a tie, so names that differ just in case remain
    // two keys: "ABC" comes before "abc".
    struct NameOrder {
        bool operator()(const std::string& a, const std::string& b) const
        {
            const int folded = CString(a.c_str(), static_cast<int>(a.size())).CompareNoCase(CString(b.c_str(), static_cast<int>(b.size())));
            return folded != 0 ? folded < 0 : a < b;
        }
    };
    // The text does double duty: Known hands it out, and EnsureRelations compares it with the
    // file's text to tell whether the relations read earlier still hold.
    struct Entry {
        std::string sql;
        std::vector<Relation> relations;
    };
    std::map<std::string, Entry, NameOrder> tables; // by exact name's bytes, in SQLite's name order
    // Relations with dbRelationDontEnforce. No table's text declares them, so they are loaded
    // separately and belong to no entry.
    std::vector<Relation> loose;
    std::vector<Relation> all; // tables' then loose, made on demand
    bool allMade = false;
    // The tables' relations by folded name: the exact name of the table
    // whose entry holds each (the loose ones, few, are looked through).
    std::multimap<std::string, std::string> byName;
    // The exact name of each table by its folded name: SQLite's own lookups
    // go through its whole schema.
    std::unordered_map<std::string, std::string> exactByFolded;
    // The sorted names of the tables and of the views, listed once for the
    // schema they were listed in.
    std::vector<CString> tableList, viewList;
    // The revision at which each list was made. Since `revision` starts at 0 and only grows, -1
    // matches nothing and the first request lists the objects.
    long long tableListRevision = -1, viewListRevision = -1;
    long long revision = 0; // moves with every change of the schema the cache follows
    // The pair of numbers Versions gave when the cache was last known to be true; a difference
    // from the file's present pair means a new reading.
    long long schemaVersion = -1, dataVersion = -1;
    // Cleared by ForgetRelations. The entries stay in place even then, because their texts let the
    // next reading reuse relations.
    bool valid = false;
    int hasRecords = -1; // whether the layer's own table is there; -1 not known
    // The layer's records of the tables, read at once when first needed.
    std::unordered_map<std::string, std::vector<TableRecord>> records;
    bool recordsRead = false;
    // Asked before each use of what is cached: prepared once.
    sqlite3_stmt* versions = nullptr;

    Cache() = default;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    // Finalizing a null statement does nothing, so a cache that was never asked is fine. The cache
    // owns the statement, which is why it cannot be copied, and it must go before the connection
    // is closed.
    ~Cache() { sqlite3_finalize(versions); }

    // Adds one pair for each relation. The index is a multimap because two tables may each have a
    // relation of the same name.
    void Index(const std::string& table, const Entry& entry)
    {
        for (const Relation& r : entry.relations)
            byName.emplace(FoldedName(r.name), table);
    }
    // Takes out one pair for each relation, matched by relation name and table, so another table's
    // relation of the same name stays indexed.
    void Unindex(const std::string& table, const Entry& entry)
    {
        for (const Relation& r : entry.relations) {
            auto [from, to] = byName.equal_range(FoldedName(r.name));
            for (auto at = from; at != to; ++at)
                if (at->second == table) {
                    byName.erase(at);
                    // The erased iterator can no longer be advanced, so the inner loop has to end
                    // here.
                    break;
                }
        }
    }
    // The entry of a table replaced (null entry: the table went).
    void Replace(const std::string& table, const Entry* entry)
    {
        const std::string folded = FoldedName(CString(table.c_str(), static_cast<int>(table.size())));
        // The old relations leave the index while the entry still exists, as their names are the
        // keys to look for. `entry` must not point into `tables`: the old entry is erased before
        // the new one is read.
        if (auto old = tables.find(table); old != tables.end()) {
            Unindex(old->first, old->second);
            tables.erase(old);
            exactByFolded.erase(folded);
        }
        if (entry) {
            Index(table, *entry);
            tables.emplace(table, *entry);
            exactByFolded[folded] = table;
        }
        // `all` holds copies of the relations, so it has to be put together again after any
        // replacement.
        allMade = false;
    }
};

namespace {
// Turns a closed database into a kNotOpen exception, so that no SQLite call below gets a null
// connection.
sqlite3* Handle(sqlite3* db)
{
    if (!db)
        Throw(kNotOpen, "the database is not open");
    return db;
}

// The exact name of a table or view of the file: 3265 when there is none.
CString ExactName(sqlite3* db, const char* type, const CString& name)
{
    // FindObject fills in the name as the file spells it, and later statements are built from that
    // spelling.
    CString exact;
    if (!FindObject(db, type, name, &exact))
        Throw(kDaoNotInCollection, CString(std::string(type) == "view" ? "no such query: " : "no such table: ") + name);
    return exact;
}
CString ViewName(sqlite3* db, const CString& name) { return ExactName(db, "view", name); }

// What a database path stands for, links followed: nothing, a plain file, or
// something SQLite must never open (a pipe would hang its first read, a
// device never ends).
enum class PathKind { kNone, kPlainFile, kOther };

PathKind KindOfPath(const CString& path)
{
    std::error_code error;
    // The overload with an error code does not throw: a missing file comes back as a status that
    // does not exist. A directory exists without being a regular file, so it gives kOther.
    const std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(path.ToUtf8()), error);
    if (!std::filesystem::exists(status))
        return PathKind::kNone;
    return std::filesystem::is_regular_file(status) ? PathKind::kPlainFile : PathKind::kOther;
}

// Whether anything has the name, a link to nothing among them.
bool NameTaken(const CString& path)
{
    // symlink_status looks at the link itself. A link whose target is gone is kNone to KindOfPath
    // but taken here, which keeps Create from writing through it.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::path(path.ToUtf8()), error));
}
} // namespace

CDaoDatabase::CDaoDatabase(CDaoWorkspace* workspace) : m_pWorkspace(workspace) {}

// Going out of scope ends a replacement that was not committed by dropping it, as Close does.
CDaoDatabase::~CDaoDatabase() { Close(); }

// `nativePath` is the file SQLite opens and `path` the name the object reports. They differ for a
// replacement, which is written under a temporary name. The members are set only once both
// statements have run, so a failure leaves the database closed.
void CDaoDatabase::OpenHandle(const std::string& nativePath, int flags, const CString& path)
{
    sqlite3* db = nullptr;
    // SQLite usually gives a connection even when opening fails. It holds the message, so the text
    // is copied first, and then the connection still has to be closed.
    if (sqlite3_open_v2(nativePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const CString message = db ? CString::FromUtf8(sqlite3_errmsg(db)) : CString("out of memory");
        sqlite3_close(db);
        Throw(kEngineError, message);
    }
    try {
        // Reading the schema is where a file that is no database shows.
        Exec(db, "SELECT count(*) FROM sqlite_master");
        Exec(db, "PRAGMA foreign_keys = ON");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    m_db = db;
    m_strPath = path;
    m_pCache = std::make_unique<Cache>();
}

void CDaoDatabase::Open(const CString& path, BOOL exclusive, BOOL readOnly, const CString& connect)
{
    // `connect` may carry a password: SQLite files have none, so it is not read.
    Close();
    // The previous database is closed by now, so an Open that fails leaves none open. The kind is
    // checked before SQLite sees the path, and an empty path counts as no file.
    const PathKind kind = path.IsEmpty() ? PathKind::kNone : KindOfPath(path);
    if (kind == PathKind::kOther)
        Throw(kDaoNotDatabase, "'" + path + "' is no plain file: not a database");
    if (kind == PathKind::kNone)
        Throw(kDaoFileNotFound, "could not find file '" + path + "'");
    // Neither set of flags includes SQLITE_OPEN_CREATE, so a file that vanishes after the check is
    // an error and not a new empty database.
    OpenHandle(path.ToUtf8(), readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, path);
    if (exclusive) {
        Exec(m_db, "PRAGMA locking_mode = EXCLUSIVE");
    }
}

void CDaoDatabase::Create(const CString& path, const CString& locale, int options)
{
    Close();
    // Any name that is there, a link to nothing among them, is not made over.
    if (!path.IsEmpty() && NameTaken(path))
        Throw(kDaoDatabaseExists, "database already exists");
    if (path.IsEmpty())
        Throw(kEngineError, "unable to open database file");
    // SQLITE_OPEN_CREATE also opens a file that exists, so only the name check above keeps Create
    // from taking over an existing one.
    OpenHandle(path.ToUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
    StartNewFile(options);
}

void CDaoDatabase::StartNewFile(int options)
{
    // `options` may hold other flags too, so only the version bits are looked at. None of them, or
    // two together, matches no single version and becomes dbVersion40.
    int format = options & (dbVersion10 | dbVersion20 | dbVersion30 | dbVersion40);
    if (format != dbVersion10 && format != dbVersion20 && format != dbVersion30 && format != dbVersion40)
        format = dbVersion40;
    try {
        // Writes the file's header: the file is a database from here on.
        Exec(m_db, "PRAGMA user_version = " + std::to_string(format));
        // A file being made is written without waiting for the disk at each
        // change; Close makes it durable at once. A crash before that loses a
        // file that is made again, never a file that held the user's rows.
        Exec(m_db, "PRAGMA synchronous = OFF");
        // Nobody else reads a replacement before it is committed: it is
        // locked once for the whole run, its transactions roll back from
        // memory, without a journal file beside, and as it takes no rows
        // before it is committed, its references have nothing to enforce
        // (SQLite then skips their upkeep at each change of the schema).
        if (m_pReplacement) {
            // These depend on m_pReplacement, which CreateReplacement therefore sets before it
            // calls here.
            Exec(m_db, "PRAGMA locking_mode = EXCLUSIVE");
            Exec(m_db, "PRAGMA journal_mode = MEMORY");
            Exec(m_db, "PRAGMA foreign_keys = OFF");
        }
        // Set last, so that the Close in the handler below does not attempt the final flush on a
        // file whose setup failed.
        m_bMadeHere = TRUE;
    } catch (...) {
        Close();
        throw;
    }
}

// Builds a database in a temporary file beside the normal flow: CAtomicFile supplies the file,
// SQLite fills it, and CommitReplacement puts it in place. Until then Close or the destructor
// abandons it. With `replace` false, a name that is already taken is refused at the start.
void CDaoDatabase::CreateReplacement(const CString& path, BOOL replace, const CString& locale, int options)
{
    Close();
    if (path.IsEmpty())
        Throw(kEngineError, "unable to open database file");
    if (!replace && NameTaken(path))
        Throw(kDaoDatabaseExists, "database already exists");
    auto file = std::make_unique<CAtomicFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeWrite | CFile::shareDenyWrite, &error)) {
        // A full disk gets its own code, so a caller can tell it from a path that cannot be
        // written.
        const long code = error.m_cause == CFileException::diskFull ? long{kDaoStorageFailed} : long{kEngineError};
        Throw(code, "unable to open database file: " + error.GetErrorMessage());
    }
    const std::string temporary = file->GetTemporaryNativePath();
    // Handed to the member before SQLite opens the file, because StartNewFile and Close choose
    // their behaviour by it.
    m_pReplacement = std::move(file);
    try {
        OpenHandle(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
    } catch (...) {
        // OpenHandle has closed its own connection by now. Dropping the file object as well leaves
        // the database plainly closed, with no replacement pending.
        m_pReplacement.reset();
        throw;
    }
    StartNewFile(options);
}

// Finishes the file and puts it in the target's place. The steps depend on their order: end the
// open transaction, flush, drop the cache's statement, close SQLite, then commit the file. On
// success the object is closed too, so a caller that wants to go on must Open the target.
void CDaoDatabase::CommitReplacement()
{
    if (!m_db || !m_pReplacement)
        Throw(kNotOpen, "no database is being made to replace a file");
    // Copied because Close empties m_strPath before the message below is put together.
    const CString target = m_strPath;
    try {
        // Autocommit is off only inside a transaction, so this completes one the caller left open;
        // its changes would otherwise be missing from the file.
        if (!sqlite3_get_autocommit(m_db))
            Exec(m_db, "COMMIT");
        // One synchronous write (the header's format again) flushes everything written before.
        const std::string format = "PRAGMA user_version = " + std::to_string(GetVersionFormat());
        // Must come before the write below, since the setting governs how that write is flushed.
        Exec(m_db, "PRAGMA synchronous = FULL");
        Exec(m_db, format);
        m_pCache.reset(); // its statement goes before the connection
        // Unlike sqlite3_close_v2 used elsewhere, sqlite3_close refuses while a statement is still
        // unfinalized and leaves the connection open. The target is then not replaced, and
        // ThrowEngine can still read the error from m_db.
        if (sqlite3_close(m_db) != SQLITE_OK)
            ThrowEngine(m_db);
        // Cleared before the file is committed: if Commit throws, the Close in the handler must
        // not close this connection a second time.
        m_db = nullptr;
        m_pReplacement->Commit();
    } catch (const CFileException& error) {
        Close();
        Throw(kDaoStorageFailed, "the database file could not replace '" + target + "': " + error.GetErrorMessage());
    } catch (...) {
        Close();
        throw;
    }
    m_pReplacement.reset();
    m_bMadeHere = FALSE;
    m_pCache.reset();
    m_strPath.Empty();
}

// Can be called at any time and more than once, as each part checks what is there. A pending
// replacement is abandoned, a file made by Create is flushed, and any other database is just
// closed.
void CDaoDatabase::Close()
{
    m_pCache.reset(); // its statement goes before the connection
    if (m_pReplacement) {
        // Not committed: the file made goes, the one it was to replace stays.
        m_bMadeHere = FALSE;
        // SQLite lets go of the temporary file before Abort deals with it. m_db is null
        // afterwards, so the two blocks below are passed over.
        if (m_db) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
        m_pReplacement->Abort();
        m_pReplacement.reset();
    }
    if (m_db && m_bMadeHere) {
        // One synchronous write (the header's format again) flushes everything written before.
        try {
            // GetVersionFormat is inside the try as well, because it runs a statement that can
            // fail.
            const std::string format = "PRAGMA user_version = " + std::to_string(GetVersionFormat());
            Exec(m_db, "PRAGMA synchronous = FULL");
            Exec(m_db, format);
        } catch (const CDaoException&) {
            // Closing goes on: SQLite writes what it holds as it closes.
        }
    }
    m_bMadeHere = FALSE;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_pCache.reset();
    m_strPath.Empty();
}

// Reads back the number StartNewFile wrote. A value that is none of the known versions, such as
// the 0 SQLite gives a file where nobody set it, is reported as dbVersion40.
int CDaoDatabase::GetVersionFormat() const
{
    Statement s(Handle(m_db), "PRAGMA user_version");
    const long long version = s.Step() ? s.Int(0) : 0;
    return version == dbVersion10 || version == dbVersion20 || version == dbVersion30 ? static_cast<int>(version) : dbVersion40;
}

void CDaoDatabase::Execute(const CString& sql)
{
    // The caller's SQL may change the schema in ways the layer does not follow. The cache is
    // dropped before running it, so that it is reread even if Exec throws after part of the SQL
    // took effect.
    ForgetRelations();
    Exec(Handle(m_db), Utf8(sql));
}

void CDaoDatabase::BeginTrans() { Exec(Handle(m_db), "BEGIN"); }

void CDaoDatabase::CommitTrans()
{
    // A COMMIT can fail and leave the transaction open, for instance while another connection is
    // reading. It is then undone, so that after an exception no transaction is pending, and the
    // caller gets the COMMIT's error.
    try {
        Exec(Handle(m_db), "COMMIT");
    } catch (...) {
        Rollback();
        throw;
    }
}

// Does nothing to the file when no database is open or no transaction is running. It ignores the
// result of ROLLBACK and throws nothing for it, so CommitTrans can call it while handling an
// exception.
void CDaoDatabase::Rollback()
{
    // SQLite may have rolled back already (a full disk): there is nothing to undo then.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // What the layer knew of the schema may be undone with it.
    ForgetRelations();
}

// Tables
short CDaoDatabase::GetTableDefCount()
{
    // Capped before the cast: 40000 tables would turn into -25536 in a short, and are given as
    // 32767.
    return static_cast<short>(std::min<size_t>(ListedObjects(false).size(), 0x7FFF));
}

namespace {
void FillTableInfo(sqlite3* db, const CString& name, CDaoTableDefInfo& info, DWORD options)
{
    info = CDaoTableDefInfo();
    info.m_strName = name;
    // Counting makes SQLite go through the table, so it is done only when the caller asks for
    // secondary information; otherwise the count keeps its initial value.
    if (options & AFX_DAO_SECONDARY_INFO) {
        Statement count(db, "SELECT count(*) FROM " + QuoteName(name));
        info.m_lRecordCount = count.Step() ? static_cast<long>(count.Int(0)) : 0;
    }
}
} // namespace

void CDaoDatabase::GetTableDefInfo(int index, CDaoTableDefInfo& info, DWORD infoOptions)
{
    // Positions refer to the cached list and hold only until the schema changes. ListedObjects
    // also throws for a closed database, so m_db can be used directly afterwards.
    const std::vector<CString>& tables = ListedObjects(false);
    if (index < 0 || static_cast<size_t>(index) >= tables.size())
        Throw(kDaoNotInCollection, "item not found in this collection");
    FillTableInfo(m_db, tables[static_cast<size_t>(index)], info, infoOptions);
}

void CDaoDatabase::GetTableDefInfo(const CString& name, CDaoTableDefInfo& info, DWORD infoOptions)
{
    const CString exact = TableName(name);
    FillTableInfo(m_db, exact, info, infoOptions);
}

void CDaoDatabase::DeleteTableDef(const CString& name)
{
    const CString exact = TableName(name);
    // The table, its records and the unenforced relations that name it on either side go in one
    // transaction, so none of them can outlive the others. The cache is told only after the
    // commit, when Touched finds no text for the table and drops its entry.
    Transaction transaction(m_db);
    Exec(m_db, "DROP TABLE " + QuoteName(exact));
    ForgetTable(m_db, exact);
    for (const Relation& r : LoadLooseRelations(m_db))
        if (SameName(r.table, exact) || SameName(r.foreignTable, exact))
            ForgetLooseRelation(m_db, r.name);
    transaction.Commit();
    Touched(exact);
}

// Relations
namespace {
// The schema's version and the file's data version (which another
// connection's change moves), through the statement `cached` keeps prepared.
std::pair<long long, long long> Versions(sqlite3* db, sqlite3_stmt*& cached)
{
    // Prepared on the first call and kept in the caller's variable, which the cache finalizes.
    if (!cached && sqlite3_prepare_v2(db, "SELECT schema_version, data_version FROM pragma_schema_version, pragma_data_version",
                                      -1, &cached, nullptr) != SQLITE_OK)
        ThrowEngine(db);
    const int rc = sqlite3_step(cached);
    std::pair<long long, long long> versions(-1LL, -1LL);
    if (rc == SQLITE_ROW)
        versions = {sqlite3_column_int64(cached, 0), sqlite3_column_int64(cached, 1)};
    // Reset before the error check, so that it also happens on a failure. A statement left in
    // mid-step would keep its read transaction, and with it a lock on the file.
    sqlite3_reset(cached);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        ThrowEngine(db);
    return versions;
}
} // namespace

// Brings the cache up to date and is the gate in front of the lookups below. When the versions
// match, the cost is one small statement. Otherwise it goes through the whole schema, but loads
// relations only for tables whose text changed. It may replace entries, so pointers and references
// from an earlier Known or Relations do not survive it.
void CDaoDatabase::EnsureRelations()
{
    sqlite3* db = Handle(m_db);
    Cache& cache = *m_pCache;
    // A replacement being made changes only through the layer, which keeps
    // the cache true; another file may change under it at any time.
    if (cache.valid && m_pReplacement)
        return;
    // Another connection's commit moves the data version even if it changed only rows, and so
    // causes a reading too. Row changes through this connection move neither number.
    const auto [schema, data] = Versions(db, cache.versions);
    if (cache.valid && schema == cache.schemaVersion && data == cache.dataVersion)
        return;
    std::map<std::string, Cache::Entry, Cache::NameOrder> tables;
    // The underscore is escaped because LIKE takes a bare one for any character: a user's table
    // called "sqlitedata" would otherwise be left out together with SQLite's own tables.
    Statement s(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    // Assume there is no records table until the loop meets it. The records read earlier may be
    // out of date and are read again when Known needs them.
    cache.hasRecords = 0;
    cache.recordsRead = false;
    while (s.Step()) {
        const CString name = s.Text(0);
        if (name == kMetaTable) {
            cache.hasRecords = 1;
            // The layer's own table gets no entry, so neither FindTable nor Relations shows it to
            // callers.
            continue;
        }
        Cache::Entry entry;
        entry.sql = s.Raw(1);
        // A table whose text did not change keeps the references read before.
        if (auto known = cache.tables.find(name.Bytes()); known != cache.tables.end() && known->second.sql == entry.sql)
            entry.relations = std::move(known->second.relations);
        else
            entry.relations = LoadRelations(db, name, entry.sql);
        tables[name.Bytes()] = std::move(entry);
    }
    cache.tables = std::move(tables);
    // Both indexes are rebuilt from the new map, since tables may have gone or been renamed.
    cache.byName.clear();
    cache.exactByFolded.clear();
    for (const auto& [name, entry] : cache.tables) {
        cache.Index(name, entry);
        cache.exactByFolded[FoldedName(CString(name.c_str(), static_cast<int>(name.size())))] = name;
    }
    cache.loose = LoadLooseRelations(db);
    cache.allMade = false;
    // These are the numbers taken before the schema was read. If another program changed it during
    // the reading, the next call sees a difference and reads again.
    cache.schemaVersion = schema;
    cache.dataVersion = data;
    cache.valid = true;
    // Makes the table list and the view list out of date together.
    ++cache.revision;
}

// Updates the cache after the layer has changed one table, without rereading the others. An empty
// name means that no table's text changed, only a view or an unenforced relation. A caller that
// has just written a table passes its text and relations to save reading them back.
void CDaoDatabase::Touched(const CString& table, const std::string* knownSql, const std::vector<Relation>* known)
{
    // A cache already marked invalid needs no patching: the next EnsureRelations reads everything
    // anyway.
    if (!m_pCache || !m_pCache->valid)
        return;
    Cache& cache = *m_pCache;
    if (!table.IsEmpty()) {
        // SQLite's own text of the table is read by going through every row of
        // its schema: a caller that just wrote the table gives it, and its
        // references, instead.
        const std::string sql = knownSql ? *knownSql : ObjectSql(m_db, table);
        // The table is no longer in the schema, so its entry goes.
        if (sql.empty()) {
            cache.Replace(table.Bytes(), nullptr);
        } else {
            Cache::Entry entry{sql, {}};
            if (known) {
                entry.relations = *known;
                // The caller's relations may carry other attribute bits. Just the delete and
                // update actions are kept in the cached copy.
                for (Relation& r : entry.relations)
                    r.attributes &= dbRelationDeleteCascade | dbRelationDeleteSetNull | dbRelationUpdateCascade;
            } else {
                entry.relations = LoadRelations(m_db, table, sql);
            }
            cache.Replace(table.Bytes(), &entry);
        }
    }
    // A table just made holds no unenforced relation yet.
    if (!known)
        cache.loose = LoadLooseRelations(m_db);
    // The change may have created the layer's records table or altered what it holds, so both
    // facts go back to unknown and Known asks again.
    cache.hasRecords = -1;
    cache.recordsRead = false;
    cache.allMade = false;
    ++cache.revision;
    // The layer's own change has moved the schema version. Taking the new numbers here keeps the
    // next EnsureRelations from mistaking it for someone else's change and reading the whole
    // schema. A replacement's numbers are not compared, so they are not fetched.
    if (!m_pReplacement)
        std::tie(cache.schemaVersion, cache.dataVersion) = Versions(m_db, cache.versions);
}

// Looks the name up without regard to case, so "orders" finds "Orders". `exact` gets the file's
// spelling and is left untouched when nothing is found.
bool CDaoDatabase::FindTable(const CString& name, CString* exact)
{
    EnsureRelations();
    const auto found = m_pCache->exactByFolded.find(FoldedName(name));
    if (found == m_pCache->exactByFolded.end())
        return false;
    if (exact)
        *exact = CString(found->second.c_str(), static_cast<int>(found->second.size()));
    return true;
}

CString CDaoDatabase::TableName(const CString& name)
{
    CString exact;
    if (!FindTable(name, &exact))
        Throw(kDaoNotInCollection, "no such table: " + name);
    return exact;
}

// Collects what the cache knows of a table, so that LoadTable need not query it. The pointers lead
// into the cache and last only until it changes next. The name must be the exact one, and the
// caller has to bring the cache up to date first, which TableName does, because nothing here
// checks it.
dao::KnownTable CDaoDatabase::Known(const CString& exactName)
{
    Cache& cache = *m_pCache;
    KnownTable known;
    if (const auto found = cache.tables.find(exactName.Bytes()); found != cache.tables.end()) {
        known.sql = &found->second.sql;
        known.relations = &found->second.relations;
    }
    if (cache.hasRecords < 0)
        cache.hasRecords = HasRecordsTable(m_db) ? 1 : 0;
    known.hasRecords = cache.hasRecords;
    if (cache.hasRecords == 1) {
        // One reading of the records for every table, not one through them all per table.
        if (!cache.recordsRead) {
            cache.records = LoadTableRecords(m_db);
            cache.recordsRead = true;
        }
        // Distinguishes a table that has no records from records that were not read: the former
        // gets a pointer to this empty list.
        static const std::vector<TableRecord> none;
        const auto found = cache.records.find(FoldedName(exactName));
        known.records = found == cache.records.end() ? &none : &found->second;
    }
    return known;
}

// Lists the tables or views once for each revision of the schema. The result is a reference to the
// cached list, which a later call may refill, so it should not be held across a change.
const std::vector<CString>& CDaoDatabase::ListedObjects(bool views)
{
    sqlite3* db = Handle(m_db);
    EnsureRelations();
    Cache& cache = *m_pCache;
    std::vector<CString>& list = views ? cache.viewList : cache.tableList;
    long long& listed = views ? cache.viewListRevision : cache.tableListRevision;
    if (listed != cache.revision) {
        list = ListObjects(db, views ? "view" : "table");
        listed = cache.revision;
    }
    return list;
}

// Only marks the cache. The entries are kept, so the next reading can take over the relations of
// each table whose text is still the same.
void CDaoDatabase::ForgetRelations()
{
    if (m_pCache)
        m_pCache->valid = false;
}

// Joins the relations in a fixed order, those of the tables in name order and then the unenforced
// ones. The positions GetRelationInfo accepts are positions in this list.
const std::vector<Relation>& CDaoDatabase::Relations()
{
    EnsureRelations();
    Cache& cache = *m_pCache;
    if (!cache.allMade) {
        cache.all.clear();
        for (const auto& [name, entry] : cache.tables)
            cache.all.insert(cache.all.end(), entry.relations.begin(), entry.relations.end());
        cache.all.insert(cache.all.end(), cache.loose.begin(), cache.loose.end());
        cache.allMade = true;
    }
    return cache.all;
}

bool CDaoDatabase::FindRelation(const CString& name, Relation* relation)
{
    EnsureRelations();
    Cache& cache = *m_pCache;
    // Of two of the name, the one of the first table in name order, as a listing gives them.
    const Relation* first = nullptr;
    const std::string* firstTable = nullptr;
    // The matches come in the order they were indexed, not in table order, so all are looked at
    // and the smallest table name wins: if "Orders" and "Bills" both have a relation "R", the one
    // of "Bills" is found.
    auto [from, to] = cache.byName.equal_range(FoldedName(name));
    for (auto at = from; at != to; ++at) {
        const auto entry = cache.tables.find(at->second);
        // Passes over a table that does not come before the best one so far.
        if (entry == cache.tables.end() || (firstTable && !cache.tables.key_comp()(entry->first, *firstTable)))
            continue;
        for (const Relation& r : entry->second.relations)
            if (SameName(r.name, name)) {
                first = &r;
                firstTable = &entry->first;
                break;
            }
    }
    // Unenforced relations are considered only when no table declares the name, which matches
    // their place at the end of Relations.
    if (!first)
        for (const Relation& r : cache.loose)
            if (SameName(r.name, name)) {
                first = &r;
                break;
            }
    // A null `relation` simply asks whether the name exists.
    if (first && relation)
        *relation = *first;
    return first != nullptr;
}

// Names the tables with an enforced reference to this one, for use when it is rebuilt. Each is
// listed once, however many relations it has, and a table's reference to itself is left out.
std::vector<CString> CDaoDatabase::Referencing(const CString& table)
{
    EnsureRelations();
    std::vector<CString> tables;
    for (const auto& [name, entry] : m_pCache->tables)
        for (const Relation& r : entry.relations)
            if (SameName(r.table, table) && !SameName(r.foreignTable, table)) {
                tables.push_back(r.foreignTable);
                break;
            }
    return tables;
}

namespace {
void FillRelationInfo(const Relation& r, CDaoRelationInfo& info)
{
    info = CDaoRelationInfo();
    info.m_strName = r.name;
    info.m_strTable = r.table;
    info.m_strForeignTable = r.foreignTable;
    info.m_lAttributes = r.attributes;
    info.m_fields = r.fields;
    // Set after the vector is assigned, because it points at the vector's own storage. It is null
    // when there are no fields.
    info.m_pFieldInfos = info.m_fields.empty() ? nullptr : info.m_fields.data();
    info.m_nFields = static_cast<short>(std::min<size_t>(info.m_fields.size(), 0x7FFF));
}

} // namespace

short CDaoDatabase::GetRelationCount() { return static_cast<short>(std::min<size_t>(Relations().size(), 0x7FFF)); }

void CDaoDatabase::GetRelationInfo(int index, CDaoRelationInfo& info, DWORD infoOptions)
{
    const std::vector<Relation>& all = Relations();
    if (index < 0 || static_cast<size_t>(index) >= all.size())
        Throw(kDaoNotInCollection, "item not found in this collection");
    FillRelationInfo(all[static_cast<size_t>(index)], info);
}

void CDaoDatabase::GetRelationInfo(const CString& name, CDaoRelationInfo& info, DWORD infoOptions)
{
    Relation r;
    if (!FindRelation(name, &r))
        Throw(kDaoNotInCollection, "no such relation: " + name);
    FillRelationInfo(r, info);
}


// Adds a relation between two stored tables. An enforced one becomes a foreign key in the text of
// the foreign table, so that table is made again; an unenforced one is only recorded. Names are
// resolved before anything is written, so an unknown table or field leaves the file as it was.
void CDaoDatabase::CreateRelation(CDaoRelationInfo& info)
{
    sqlite3* db = Handle(m_db);
    CheckName(info.m_strName);
    if (FindRelation(info.m_strName, nullptr))
        Throw(kObjectExists, "relation '" + info.m_strName + "' already exists");
    Relation relation;
    relation.name = info.m_strName;
    relation.attributes = info.m_lAttributes;
    relation.table = TableName(info.m_strTable);
    relation.foreignTable = TableName(info.m_strForeignTable);
    const Table referenced = LoadTable(db, relation.table, Known(relation.table));
    const Table before = LoadTable(db, relation.foreignTable, Known(relation.foreignTable));
    // The caller may describe the fields with an array and a count or with the vector. The array
    // wins when present, and a negative count is taken as zero, which ends in the exception for a
    // relation without fields.
    const int count = info.m_pFieldInfos ? std::max<int>(info.m_nFields, 0) : static_cast<int>(info.m_fields.size());
    const CDaoRelationFieldInfo* fields = info.m_pFieldInfos ? info.m_pFieldInfos : info.m_fields.data();
    for (int i = 0; i < count; ++i) {
        const int to = FindField(referenced, fields[i].m_strName);
        const int from = FindField(before, fields[i].m_strForeignName);
        if (to < 0)
            Throw(kDaoNotInCollection, "no such field: " + fields[i].m_strName);
        if (from < 0)
            Throw(kDaoNotInCollection, "no such field: " + fields[i].m_strForeignName);
        // The pair is stored as the two tables spell their fields, whatever case the caller used.
        CDaoRelationFieldInfo couple;
        couple.m_strName = referenced.fields[static_cast<size_t>(to)].m_strName;
        couple.m_strForeignName = before.fields[static_cast<size_t>(from)].m_strName;
        relation.fields.push_back(couple);
    }
    if (relation.fields.empty())
        Throw(kEngineError, "a relation needs at least one field");
    if (relation.attributes & dbRelationDontEnforce) {
        // Kept for reading back only: nothing constrains the rows.
        Transaction transaction(db);
        SaveLooseRelation(db, relation);
        transaction.Commit();
        // No table's text changed, so the empty name has just the unenforced relations read again.
        Touched(CString());
        return;
    }
    // SQLite's ALTER TABLE cannot put a foreign key on columns that are already there, hence the
    // rebuild from a changed copy of the definition.
    Table after = before;
    after.relations.push_back(relation);
    RebuildTable(db, before, after, {}, Referencing(before.name));
    Touched(before.name);
}

// Checks that SQLite can enforce the relation and throws if not: the referenced table and fields
// must exist, and the fields must together be the primary key or a full unique index. An
// unenforced relation passes at once. This catches a relation declared by a new table before the
// table it refers to was there.
void CDaoDatabase::VerifyRelation(const CString& name)
{
    sqlite3* db = Handle(m_db);
    Relation r;
    if (!FindRelation(name, &r))
        Throw(kDaoNotInCollection, "no such relation: " + name);
    if (r.attributes & dbRelationDontEnforce)
        return;
    const CString referenced = TableName(r.table);
    // Sets of folded names make the comparison ignore case and order, so a relation on (B, A)
    // matches a key on (A, B). The size check beside it rejects a field named twice: (A, A) gives
    // a set of one for two fields.
    std::set<std::string> wanted;
    for (const CDaoRelationFieldInfo& f : r.fields)
        wanted.insert(FoldedName(f.m_strName));
    std::set<std::string> fields, key;
    {
        Statement s(db, "SELECT name, pk FROM pragma_table_info(?)");
        s.Bind(1, referenced);
        while (s.Step()) {
            fields.insert(FoldedName(s.Text(0)));
            // `pk` is the column's place in the primary key counted from 1, and 0 for a column
            // outside it.
            if (s.Int(1) > 0)
                key.insert(FoldedName(s.Text(0)));
        }
    }
    for (const CDaoRelationFieldInfo& f : r.fields)
        if (!fields.count(FoldedName(f.m_strName)))
            Throw(kDaoNotInCollection, "no such field: " + f.m_strName);
    // SQLite enforces a reference through the key or a unique index of exactly its fields.
    bool enforceable = wanted.size() == r.fields.size() && wanted == key;
    if (!enforceable) {
        std::vector<CString> unique;
        // A partial index guarantees uniqueness for some of the rows only, so it cannot back a
        // reference.
        Statement s(db, "SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 AND partial = 0");
        s.Bind(1, referenced);
        while (s.Step())
            unique.push_back(s.Text(0));
        for (size_t i = 0; i < unique.size() && !enforceable; ++i) {
            std::set<std::string> columns;
            Statement c(db, "SELECT name FROM pragma_index_info(?)");
            c.Bind(1, unique[i]);
            while (c.Step())
                columns.insert(FoldedName(c.Text(0)));
            enforceable = wanted.size() == r.fields.size() && wanted == columns;
        }
    }
    if (!enforceable)
        Throw(kEngineError, "foreign key mismatch - \"" + r.foreignTable + "\" referencing \"" + referenced + "\"");
}

void CDaoDatabase::DeleteRelation(const CString& name)
{
    sqlite3* db = Handle(m_db);
    Relation r;
    if (!FindRelation(name, &r))
        Throw(kDaoNotInCollection, "no such relation: " + name);
    if (r.attributes & dbRelationDontEnforce) {
        Transaction transaction(db);
        ForgetLooseRelation(db, r.name);
        transaction.Commit();
        Touched(CString());
        return;
    }
    EnsureRelations();
    const Table before = LoadTable(db, r.foreignTable, Known(r.foreignTable));
    // Gathered before the rebuild, while the cache still describes the schema the tables have.
    const std::vector<CString> referencing = Referencing(before.name);
    Table after = before;
    // The foreign key is part of the table's text, so it is dropped by making the table again from
    // a definition without it.
    std::erase_if(after.relations, [&](const Relation& other) { return SameName(other.name, name); });
    RebuildTable(db, before, after, {}, referencing);
    Touched(before.name);
}

// Stored queries
short CDaoDatabase::GetQueryDefCount()
{
    return static_cast<short>(std::min<size_t>(ListedObjects(true).size(), 0x7FFF));
}

namespace {
void FillQueryInfo(sqlite3* db, const CString& name, CDaoQueryDefInfo& info)
{
    info = CDaoQueryDefInfo();
    info.m_strName = name;
    // The schema holds the whole CREATE VIEW statement, and ViewSelect takes the query out of it.
    info.m_strSQL = ViewSelect(ObjectSql(db, name));
}
} // namespace

void CDaoDatabase::GetQueryDefInfo(int index, CDaoQueryDefInfo& info, DWORD infoOptions)
{
    const std::vector<CString>& views = ListedObjects(true);
    if (index < 0 || static_cast<size_t>(index) >= views.size())
        Throw(kDaoNotInCollection, "item not found in this collection");
    FillQueryInfo(m_db, views[static_cast<size_t>(index)], info);
}

void CDaoDatabase::GetQueryDefInfo(const CString& name, CDaoQueryDefInfo& info, DWORD infoOptions)
{
    // Views are looked up in the schema directly, as the cache's name index holds tables only.
    const CString exact = ViewName(Handle(m_db), name);
    FillQueryInfo(m_db, exact, info);
}

void CDaoDatabase::DeleteQueryDef(const CString& name)
{
    const CString exact = ViewName(Handle(m_db), name);
    Exec(m_db, "DROP VIEW " + QuoteName(exact));
    // Moves the cache's revision, without which the view list would go on showing the deleted
    // query.
    Touched(CString());
}

// --- Table definition ----------------------------------------------------------------------------
struct CDaoTableDef::Definition {
    Table table;
};

CDaoTableDef::CDaoTableDef(CDaoDatabase* database) : m_pDatabase(database) {}
CDaoTableDef::~CDaoTableDef() = default;

namespace {
sqlite3* DatabaseOf(CDaoDatabase* database) { return Handle(database ? database->GetHandle() : nullptr); }
} // namespace

// Access to the definition for the methods below; it throws kNotOpen before Create or Open and
// after Close.
CDaoTableDef::Definition& CDaoTableDef::Def()
{
    if (!m_bOpen || !m_pDefinition)
        Throw(kNotOpen, "the table definition is not open");
    return *m_pDefinition;
}

// Starts a definition in memory. The file is not touched until Append; the call to DatabaseOf is
// there only to refuse a database that is missing or closed.
void CDaoTableDef::Create(const CString& name, long attributes, const CString& sourceTable, const CString& connect)
{
    DatabaseOf(m_pDatabase);
    CheckName(name);
    m_pDefinition = std::make_unique<Definition>();
    m_pDefinition->table.name = name;
    m_strName = name;
    m_bOpen = TRUE;
    m_bNew = TRUE;
}

void CDaoTableDef::Open(const CString& name)
{
    sqlite3* db = DatabaseOf(m_pDatabase);
    const CString exact = m_pDatabase->TableName(name);
    // Built aside and moved in once it has loaded, so a failure keeps the definition that was open
    // before.
    auto definition = std::make_unique<Definition>();
    definition->table = LoadTable(db, exact, m_pDatabase->Known(exact));
    m_pDefinition = std::move(definition);
    m_strName = exact;
    m_bOpen = TRUE;
    m_bNew = FALSE;
}

// Reads the definition back under m_strName after a change to the stored table, so that memory
// shows what SQLite kept. A caller that renames the table must set m_strName first. Known does not
// refresh the cache, which is why EnsureRelations comes before it.
void CDaoTableDef::Reload()
{
    sqlite3* db = DatabaseOf(m_pDatabase);
    m_pDatabase->EnsureRelations();
    m_pDefinition->table = LoadTable(db, m_strName, m_pDatabase->Known(m_strName));
}

void CDaoTableDef::Append()
{
    Definition& def = Def();
    if (!m_bNew)
        Throw(kObjectExists, "table '" + m_strName + "' is appended already");
    sqlite3* db = DatabaseOf(m_pDatabase);
    Table table = def.table;
    // A stable sort keeps fields of equal position in the order they were created: A, B, C with
    // positions 2, 0, 0 become B, C, A.
    std::stable_sort(table.fields.begin(), table.fields.end(),
                     [](const CDaoFieldInfo& a, const CDaoFieldInfo& b) { return a.m_nOrdinalPosition < b.m_nOrdinalPosition; });
    Transaction transaction(db);
    const std::string sql = CreateTable(db, table);
    transaction.Commit();
    // Handing over the text and the relations saves Touched from looking for them in the schema.
    m_pDatabase->Touched(m_strName, &sql, &table.relations);
    // Reached only after the commit, so an Append that fails leaves the table new and can be tried
    // again.
    m_bNew = FALSE;
    // What was written is what reads back: no second reading of the table.
    def.table = table;
}

void CDaoTableDef::Close()
{
    m_pDefinition.reset();
    m_bOpen = FALSE;
    m_bNew = FALSE;
}

short CDaoTableDef::GetFieldCount() { return static_cast<short>(std::min<size_t>(Def().table.fields.size(), 0x7FFF)); }

void CDaoTableDef::GetFieldInfo(int index, CDaoFieldInfo& info, DWORD infoOptions)
{
    const Table& table = Def().table;
    if (index < 0 || static_cast<size_t>(index) >= table.fields.size())
        Throw(kDaoNotInCollection, "item not found in this collection");
    info = table.fields[static_cast<size_t>(index)];
}

void CDaoTableDef::GetFieldInfo(const CString& name, CDaoFieldInfo& info, DWORD infoOptions)
{
    const Table& table = Def().table;
    const int found = FindField(table, name);
    if (found < 0)
        Throw(kDaoNotInCollection, "no such field: " + name);
    info = table.fields[static_cast<size_t>(found)];
}

// Collects the field while the table is new. On a stored table it picks the cheaper way that
// works: ADD COLUMN, or a full rebuild for a required field without a default, since the existing
// rows would have no value for it.
void CDaoTableDef::CreateField(CDaoFieldInfo& info)
{
    Definition& def = Def();
    CheckName(info.m_strName);
    if (FindField(def.table, info.m_strName) >= 0)
        Throw(kFieldExists, "field '" + info.m_strName + "' is defined already");
    if (m_bNew) {
        def.table.fields.push_back(info);
        return;
    }
    Table after = def.table;
    after.fields.push_back(info);
    if (!info.m_bRequired || !info.m_strDefaultValue.IsEmpty()) {
        // SQLite adds a field that every kept row can take as it is.
        sqlite3* db = DatabaseOf(m_pDatabase);
        Transaction transaction(db);
        Exec(db, "ALTER TABLE " + QuoteName(m_strName) + " ADD COLUMN " + ColumnSql(after, info));
        SaveTableRecords(db, after);
        transaction.Commit();
        m_pDatabase->Touched(m_strName);
        Reload();
        return;
    }
    Rebuild(after, {});
}

void CDaoTableDef::ModifyField(const CString& name, CDaoFieldInfo& info)
{
    Definition& def = Def();
    CheckName(info.m_strName);
    const int found = FindField(def.table, name);
    if (found < 0)
        Throw(kDaoNotInCollection, "no such field: " + name);
    const int clash = FindField(def.table, info.m_strName);
    // A field may keep its name or change only its case: "name" to "NAME" finds the field itself,
    // which is no clash.
    if (clash >= 0 && clash != found)
        Throw(kFieldExists, "field '" + info.m_strName + "' is defined already");
    Table after = def.table;
    after.fields[static_cast<size_t>(found)] = info;
    // Runs parallel to after.fields. Only the changed field's place is filled, with its name
    // before the change; the others stay empty.
    std::vector<CString> sources(after.fields.size());
    sources[static_cast<size_t>(found)] = def.table.fields[static_cast<size_t>(found)].m_strName;
    const CString oldName = sources[static_cast<size_t>(found)];
    // A renamed field keeps its place in the indexes and references.
    for (Index& index : after.indexes)
        for (CDaoIndexFieldInfo& f : index.fields)
            if (SameName(f.m_strName, oldName))
                f.m_strName = info.m_strName;
    for (Relation& r : after.relations)
        for (CDaoRelationFieldInfo& f : r.fields)
            if (SameName(f.m_strForeignName, oldName))
                f.m_strForeignName = info.m_strName;
    if (m_bNew) {
        def.table = after;
        return;
    }
    // ALTER TABLE has no form that changes a column's type or rules in this way, so a stored table
    // is made again.
    Rebuild(after, sources);
}

// Refuses a field that an index or a relation uses, looking at relations in both directions,
// before anything is changed. On a stored table it tries SQLite's DROP COLUMN and falls back to a
// rebuild.
void CDaoTableDef::DeleteField(const CString& name)
{
    Definition& def = Def();
    const int found = FindField(def.table, name);
    if (found < 0)
        Throw(kDaoNotInCollection, "no such field: " + name);
    for (const Index& index : def.table.indexes)
        for (const CDaoIndexFieldInfo& f : index.fields)
            if (SameName(f.m_strName, name))
                Throw(kFieldInUse, "field '" + name + "' is part of index '" + index.name + "'");
    for (const Relation& r : def.table.relations)
        for (const CDaoRelationFieldInfo& f : r.fields)
            if (SameName(f.m_strForeignName, name))
                Throw(kFieldInUse, "field '" + name + "' is part of relation '" + r.name + "'");
    // The table's own definition lists only the relations it declares. Those of other tables that
    // refer to it, and the unenforced ones, come from the database. A new table is not in the file
    // yet, so this is skipped.
    if (!m_bNew)
        for (const Relation& r : m_pDatabase->Relations())
            if (SameName(r.table, m_strName))
                for (const CDaoRelationFieldInfo& f : r.fields)
                    if (SameName(f.m_strName, name))
                        Throw(kFieldInUse, "field '" + name + "' is part of relation '" + r.name + "'");
    Table after = def.table;
    after.fields.erase(after.fields.begin() + found);
    if (m_bNew) {
        def.table = after;
        return;
    }
    sqlite3* db = DatabaseOf(m_pDatabase);
    try {
        Transaction transaction(db);
        Exec(db, "ALTER TABLE " + QuoteName(m_strName) + " DROP COLUMN " + QuoteName(def.table.fields[static_cast<size_t>(found)].m_strName));
        // The old records are cleared and written again from `after`, so none remains for the
        // field that went.
        ForgetTable(db, m_strName);
        SaveTableRecords(db, after);
        transaction.Commit();
        m_pDatabase->Touched(m_strName);
        Reload();
        return;
    } catch (const CDaoException&) {
        // SQLite refuses to drop a field a view or rule still names: the table is made again without it.
    }
    Rebuild(after, {});
}

short CDaoTableDef::GetIndexCount() { return static_cast<short>(std::min<size_t>(Def().table.indexes.size(), 0x7FFF)); }

namespace {
void FillIndexInfo(const Index& index, CDaoIndexInfo& info)
{
    info = CDaoIndexInfo();
    info.m_strName = index.name;
    info.m_fields = index.fields;
    // Points into info's own vector, so it is set after the copy, and is null for an empty one.
    info.m_pFieldInfos = info.m_fields.empty() ? nullptr : info.m_fields.data();
    info.m_nFields = static_cast<short>(std::min<size_t>(info.m_fields.size(), 0x7FFF));
    info.m_bPrimary = index.primary;
    info.m_bUnique = index.unique;
    info.m_bRequired = index.required;
    info.m_bForeign = index.foreign;
    info.m_bConstraint = index.constraint;
}
} // namespace

void CDaoTableDef::GetIndexInfo(int index, CDaoIndexInfo& info, DWORD infoOptions)
{
    const Table& table = Def().table;
    if (index < 0 || static_cast<size_t>(index) >= table.indexes.size())
        Throw(kDaoNotInCollection, "item not found in this collection");
    FillIndexInfo(table.indexes[static_cast<size_t>(index)], info);
}

void CDaoTableDef::GetIndexInfo(const CString& name, CDaoIndexInfo& info, DWORD infoOptions)
{
    const Table& table = Def().table;
    const int found = FindIndex(table, name);
    if (found < 0)
        Throw(kDaoNotInCollection, "no such index: " + name);
    FillIndexInfo(table.indexes[static_cast<size_t>(found)], info);
}

// Adds an index to the definition or to the stored table. An ordinary index takes one CREATE
// INDEX. A primary key is part of the table's own text, so on a stored table it means a rebuild.
void CDaoTableDef::CreateIndex(CDaoIndexInfo& info)
{
    Definition& def = Def();
    CheckName(info.m_strName);
    if (FindIndex(def.table, info.m_strName) >= 0)
        Throw(kIndexExists, "index '" + info.m_strName + "' already exists");
    Index index;
    index.name = info.m_strName;
    const int count = info.m_pFieldInfos ? std::max<int>(info.m_nFields, 0) : static_cast<int>(info.m_fields.size());
    const CDaoIndexFieldInfo* fields = info.m_pFieldInfos ? info.m_pFieldInfos : info.m_fields.data();
    index.fields.assign(fields, fields + count);
    index.primary = info.m_bPrimary;
    // A primary key implies both unique and required, whatever the caller set.
    index.unique = info.m_bUnique || info.m_bPrimary;
    index.required = info.m_bRequired || info.m_bPrimary;
    index.foreign = info.m_bForeign;
    if (index.fields.empty())
        Throw(kEngineError, "no field defined for index '" + index.name + "'");
    if (index.primary && FindPrimary(def.table) >= 0)
        Throw(kPrimaryExists, "the table has a primary key already");
    if (m_bNew) {
        def.table.indexes.push_back(index);
        return;
    }
    Table after = def.table;
    after.indexes.push_back(index);
    if (index.primary) {
        Rebuild(after, {});
        return;
    }
    sqlite3* db = DatabaseOf(m_pDatabase);
    Transaction transaction(db);
    CreateIndexOf(db, after, index);
    if (index.required || index.foreign) {
        // The table's other records of the layer are written again with this one.
        ForgetTable(db, after.name);
        SaveTableRecords(db, after);
    }
    transaction.Commit();
    m_pDatabase->Touched(m_strName);
    Reload();
}

// Lets a table declare its own reference before it is appended, so the foreign key is in the first
// CREATE TABLE and needs no rebuild. For a stored table the work passes to the database. The table
// must be the foreign side of the relation.
void CDaoTableDef::CreateRelation(CDaoRelationInfo& info)
{
    Definition& def = Def();
    if (!SameName(info.m_strForeignTable, m_strName))
        Throw(kEngineError, "relation '" + info.m_strName + "' is not made by table '" + m_strName + "'");
    if (!m_bNew) {
        m_pDatabase->CreateRelation(info);
        Reload();
        return;
    }
    CheckName(info.m_strName);
    if (std::any_of(def.table.relations.begin(), def.table.relations.end(),
                    [&](const Relation& r) { return SameName(r.name, info.m_strName); }) ||
        m_pDatabase->FindRelation(info.m_strName, nullptr))
        Throw(kObjectExists, "relation '" + info.m_strName + "' already exists");
    if (info.m_lAttributes & dbRelationDontEnforce)
        Throw(kEngineError, "relation '" + info.m_strName + "' is not enforced: it is made once its table is there");
    Relation relation;
    relation.name = info.m_strName;
    relation.attributes = info.m_lAttributes;
    relation.foreignTable = m_strName;
    // A new table is not in the database yet, so a reference to itself has to be recognised by
    // name and its fields looked up in the definition at hand.
    const bool self = SameName(info.m_strTable, m_strName);
    // The other table may be made later: if it is not found, the caller's spelling stays. SQLite
    // accepts such a foreign key when the table is created.
    relation.table = self ? m_strName : info.m_strTable;
    CString exact;
    if (!self && m_pDatabase->FindTable(info.m_strTable, &exact))
        relation.table = exact;
    CheckName(relation.table);
    const int count = info.m_pFieldInfos ? std::max<int>(info.m_nFields, 0) : static_cast<int>(info.m_fields.size());
    const CDaoRelationFieldInfo* fields = info.m_pFieldInfos ? info.m_pFieldInfos : info.m_fields.data();
    for (int i = 0; i < count; ++i) {
        const int from = FindField(def.table, fields[i].m_strForeignName);
        if (from < 0)
            Throw(kDaoNotInCollection, "no such field: " + fields[i].m_strForeignName);
        CDaoRelationFieldInfo couple;
        couple.m_strForeignName = def.table.fields[static_cast<size_t>(from)].m_strName;
        couple.m_strName = fields[i].m_strName;
        // Only a reference to the table itself has its target fields checked here. For another
        // table that is left to VerifyRelation, which can be called once both are stored.
        if (self) {
            const int to = FindField(def.table, fields[i].m_strName);
            if (to < 0)
                Throw(kDaoNotInCollection, "no such field: " + fields[i].m_strName);
            couple.m_strName = def.table.fields[static_cast<size_t>(to)].m_strName;
        }
        CheckName(couple.m_strName);
        relation.fields.push_back(couple);
    }
    if (relation.fields.empty())
        Throw(kEngineError, "a relation needs at least one field");
    def.table.relations.push_back(relation);
}

void CDaoTableDef::DeleteIndex(const CString& name)
{
    Definition& def = Def();
    const int found = FindIndex(def.table, name);
    if (found < 0)
        Throw(kDaoNotInCollection, "no such index: " + name);
    Table after = def.table;
    // Copied before the erase below, because its flags and name are still needed to choose how it
    // is dropped.
    const Index index = after.indexes[static_cast<size_t>(found)];
    after.indexes.erase(after.indexes.begin() + found);
    if (m_bNew) {
        def.table = after;
        return;
    }
    // SQLite does not let DROP INDEX remove the index behind a PRIMARY KEY or UNIQUE constraint;
    // the table has to be made again without the constraint.
    if (index.primary || index.constraint) {
        Rebuild(after, {});
        return;
    }
    sqlite3* db = DatabaseOf(m_pDatabase);
    Transaction transaction(db);
    Exec(db, "DROP INDEX " + QuoteName(index.name));
    ForgetTable(db, after.name);
    SaveTableRecords(db, after);
    transaction.Commit();
    m_pDatabase->Touched(m_strName);
    Reload();
}

// Renames the table in memory while it is new. On a stored table SQLite changes the schema, and
// the layer moves what SQLite does not know of: its records and the unenforced relations. All of
// it is one transaction.
void CDaoTableDef::SetName(const CString& name)
{
    Definition& def = Def();
    CheckName(name);
    if (m_bNew) {
        def.table.name = name;
        m_strName = name;
        return;
    }
    sqlite3* db = DatabaseOf(m_pDatabase);
    const std::vector<Relation> loose = LoadLooseRelations(db);
    // The rename also rewrites the text of other tables that refer to this one, so updating a
    // single entry would not do. The whole cache is marked, and the Reload at the end reads it
    // afresh.
    m_pDatabase->ForgetRelations();
    Transaction transaction(db);
    // SQLite points the other tables' references (and views) at the new name itself.
    const std::string rename = "ALTER TABLE " + QuoteName(m_strName) + " RENAME TO " + QuoteName(name);
    try {
        Statement(db, rename).Run();
    } catch (const CDaoException&) {
        // A view that no longer reads (a field it names went) stops the full
        // rename; the references still follow in the older form, views stay.
        Exec(db, "PRAGMA legacy_alter_table = ON");
        try {
            Exec(db, rename);
        } catch (...) {
            // The setting belongs to the connection and would outlast this call, so it is switched
            // back on the failing path too.
            sqlite3_exec(db, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
            throw;
        }
        Exec(db, "PRAGMA legacy_alter_table = OFF");
    }
    ForgetTable(db, m_strName);
    for (const Relation& r : loose) {
        if (!SameName(r.table, m_strName) && !SameName(r.foreignTable, m_strName))
            continue;
        // Both sides are checked, since a table that refers to itself is named twice. The old
        // record is removed before the new one is saved, as the relation keeps its name.
        Relation moved = r;
        if (SameName(moved.table, m_strName))
            moved.table = name;
        if (SameName(moved.foreignTable, m_strName))
            moved.foreignTable = name;
        ForgetLooseRelation(db, r.name);
        SaveLooseRelation(db, moved);
    }
    Table renamed = def.table;
    renamed.name = name;
    SaveTableRecords(db, renamed);
    transaction.Commit();
    // Changed only after the commit and before Reload, which looks the table up by this name.
    m_strName = name;
    Reload();
}

// Common path for changes ALTER TABLE cannot make. RebuildTable gets the old and new definitions
// and the tables that refer to this one. Touched then refreshes the cache before Reload reads the
// definition through it.
void CDaoTableDef::Rebuild(const Table& after, const std::vector<CString>& sources)
{
    sqlite3* db = DatabaseOf(m_pDatabase);
    RebuildTable(db, Def().table, after, sources, m_pDatabase->Referencing(m_strName));
    m_pDatabase->Touched(m_strName);
    Reload();
}

// --- Stored query --------------------------------------------------------------------------------
CDaoQueryDef::CDaoQueryDef(CDaoDatabase* database) : m_pDatabase(database) {}
CDaoQueryDef::~CDaoQueryDef() = default;

namespace {
// The statement of a view: the caller's SELECT without a closing ";".
std::string ViewStatement(const CString& name, const CString& sql)
{
    CheckName(name);
    // Trailing semicolons and blanks are stripped in any mix, so "SELECT 1 ; " becomes "SELECT 1".
    // A text of nothing else ends up empty and is refused.
    std::string select = Utf8(sql);
    while (!select.empty() && (select.back() == ';' || select.back() == ' ' || select.back() == '\r' || select.back() == '\n'
                               || select.back() == '\t'))
        select.pop_back();
    if (select.empty())
        Throw(kEngineError, "query '" + name + "' has no SQL text");
    return "CREATE VIEW " + QuoteName(name) + " AS\n" + select;
}
} // namespace

// Only remembers the name and text. Both are first checked in Append, through ViewStatement.
void CDaoQueryDef::Create(const CString& name, const CString& sql)
{
    DatabaseOf(m_pDatabase);
    m_strName = name;
    m_strSQL = sql;
    m_bOpen = TRUE;
    m_bNew = TRUE;
}

void CDaoQueryDef::Open(const CString& name)
{
    sqlite3* db = DatabaseOf(m_pDatabase);
    const CString exact = ViewName(db, name);
    m_strName = exact;
    m_strSQL = ViewSelect(ObjectSql(db, exact));
    m_bOpen = TRUE;
    m_bNew = FALSE;
}

void CDaoQueryDef::Append()
{
    if (!m_bOpen)
        Throw(kNotOpen, "the query is not open");
    if (!m_bNew)
        Throw(kObjectExists, "query '" + m_strName + "' is appended already");
    Exec(DatabaseOf(m_pDatabase), ViewStatement(m_strName, m_strSQL));
    // No table changed, but the revision must move so that the new view appears in the list.
    m_pDatabase->Touched(CString());
    m_bNew = FALSE;
}

// Name and text stay readable; only the flags are cleared, after which Append and Redefine throw
// kNotOpen.
void CDaoQueryDef::Close()
{
    m_bOpen = FALSE;
    m_bNew = FALSE;
}

void CDaoQueryDef::Redefine(const CString& name, const CString& sql)
{
    if (!m_bOpen)
        Throw(kNotOpen, "the query is not open");
    if (!m_bNew) {
        // A stored view takes its new name or text at once, as one change.
        sqlite3* db = DatabaseOf(m_pDatabase);
        // Built before the transaction, so a bad name or an empty text throws while the old view
        // is still untouched.
        const std::string statement = ViewStatement(name, sql);
        Transaction transaction(db);
        // The drop has to come first, because the new view often has the same name. If creating it
        // fails, the commit is not reached.
        Exec(db, "DROP VIEW " + QuoteName(m_strName));
        Exec(db, statement);
        transaction.Commit();
        m_pDatabase->Touched(CString());
    }
    // Updated last, so that after a failure the object still describes the stored view. For a new
    // query this is all that happens.
    m_strName = name;
    m_strSQL = sql;
}

void CDaoQueryDef::SetName(const CString& name) { Redefine(name, m_strSQL); }
void CDaoQueryDef::SetSQL(const CString& sql) { Redefine(m_strName, sql); }
