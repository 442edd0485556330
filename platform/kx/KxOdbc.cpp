// The ODBC reverse: the user names a data source (with user and password)
// in the window the program installs; KX connects through the driver
// manager and reads the source's catalogue (tables and views, their columns,
// primary keys, foreign keys and indexes) into its current list.
//
// Names go to the driver only as catalogue arguments, never inside SQL text:
// pattern arguments (the schema and table of SQLColumns) with "_" and "%"
// escaped by the driver's search-pattern escape, ordinary arguments as they
// are. What the driver answers is kept only for the object asked (some
// drivers take more than they are asked). Texts cross the edge in UTF-8.

#include "platform/kx/KxOdbc.h"

#include "platform/kx/KX.h"
#include "platform/kx/KxOdbcCatalogue.h"
#include "platform/kx/KxStoreInternal.h"
#include "platform/kx/ReverseSession.h"

#include "platform/dao/Dao.h"

#include "platform/kx/KxOdbcDriver.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kx::odbc;

int g_odbcResult = 0;

CString FromDriver(const std::string& utf8) { return CString::FromUtf8(utf8); }

// Column `column` (from 1) of a catalogue row.
std::optional<std::string> Text(const Row& row, size_t column)
{
    return column >= 1 && column <= row.size() ? row[column - 1] : std::nullopt;
}
std::string TextOr(const Row& row, size_t column) { return Text(row, column).value_or(std::string()); }
std::optional<long> Int(const Row& row, size_t column)
{
    const std::optional<std::string> text = Text(row, column);
    if (!text || text->empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    if (end == text->c_str())
        return std::nullopt;
    return value;
}

// A name as a pattern argument that matches only itself: "_" and "%" (and
// the escape itself) after the driver's escape. Without an escape the
// pattern may match more; the rows are kept by exact name in any case.
std::string Pattern(const std::string& name, const std::string& escape)
{
    if (escape.empty())
        return name;
    std::string pattern;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '_' || name[i] == '%' || name.compare(i, escape.size(), escape) == 0)
            pattern += escape;
        pattern += name[i];
    }
    return pattern;
}

struct SourceObject {
    std::optional<std::string> schema;
    std::string name;
    bool view = false;
};

bool SameObject(const SourceObject& object, const std::optional<std::string>& schema, const std::string& name)
{
    if (name != object.name)
        return false;
    return !object.schema || object.schema->empty() || (schema && *schema == *object.schema);
}

// Objects of the DBMS itself, not of the user's model.
bool IsSystemObject(const SourceObject& object)
{
    if (object.schema && (*object.schema == "pg_catalog" || *object.schema == "information_schema"))
        return true;
    // SQLite reserves the prefix for its own tables; the database layer keeps
    // its records in a table of its own.
    if (object.name.size() >= 7 && CString::FromUtf8(object.name.substr(0, 7)).CompareNoCase("sqlite_") == 0)
        return true;
    return object.name == kDaoRecordsTable;
}

class CatalogueReader {
public:
    CatalogueReader(kx::ReverseSession& session, Connection& connection)
        : m_session(session), m_connection(connection), m_escape(connection.SearchPatternEscape()),
          m_sqlite(FromDriver(connection.DbmsName()).CompareNoCase("SQLite") == 0),
          m_postgres(FromDriver(connection.DbmsName()).CompareNoCase("PostgreSQL") == 0)
    {
    }

    std::vector<SourceObject> Objects()
    {
        const kx::ReverseOptions& options = kx::GetReverseOptions();
        std::string types = "TABLE,VIEW";
        if (options.globalTemporary)
            types += ",GLOBAL TEMPORARY";
        if (options.localTemporary)
            types += ",LOCAL TEMPORARY";
        std::vector<SourceObject> objects;
        for (const Row& row : m_connection.Tables("%", types)) {
            SourceObject object;
            object.schema = Text(row, 2);
            object.name = TextOr(row, 3);
            const CString type = FromDriver(TextOr(row, 4));
            object.view = type.CompareNoCase("VIEW") == 0;
            if (object.name.empty() || IsSystemObject(object))
                continue;
            if (type.CompareNoCase("GLOBAL TEMPORARY") == 0 && !m_session.ReadsTemporaryTable(true))
                continue;
            if (type.CompareNoCase("LOCAL TEMPORARY") == 0 && !m_session.ReadsTemporaryTable(false))
                continue;
            objects.push_back(std::move(object));
        }
        return objects;
    }

    std::vector<kx::ReversedColumn> Columns(const SourceObject& object)
    {
        std::optional<std::string> schema;
        if (object.schema && !object.schema->empty())
            schema = Pattern(*object.schema, m_escape);
        std::vector<std::pair<long, kx::ReversedColumn>> columns;
        for (const Row& row : m_connection.Columns(schema, Pattern(object.name, m_escape))) {
            if (!SameObject(object, Text(row, 2), TextOr(row, 3)))
                continue;
            kx::ReversedColumn column;
            column.name = FromDriver(TextOr(row, 4));
            const int sqlType = static_cast<int>(Int(row, 5).value_or(0));
            const std::string typeName = TextOr(row, 6);
            const std::optional<long> size = Int(row, 7);
            const std::optional<long> digits = Int(row, 9);
            column.mandatory = Int(row, 11).value_or(1) == kNoNulls;
            column.defaultValue = DefaultValue(Text(row, 13));
            const long position = Int(row, 17).value_or(static_cast<long>(columns.size()) + 1);
            const kx::CatalogueType type = kx::CatalogueTypeOf(FromDriver(typeName), sqlType);
            column.typeText = type.text;
            // A type written with its size (as SQLite's driver answers the
            // declared type) is read from its text; otherwise from the
            // catalogue's figures, for the types that take them.
            if (typeName.find('(') == std::string::npos) {
                if (kx::TakesLength(type.sqlType) && size && *size > 0)
                    column.length = static_cast<int>(std::min<long>(*size, 0xFFFF));
                if (kx::TakesDecimals(type.sqlType) && digits && *digits >= 0)
                    column.decimals = static_cast<int>(std::min<long>(*digits, 0xFFFF));
            }
            columns.emplace_back(position, std::move(column));
        }
        std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<kx::ReversedColumn> ordered;
        for (auto& [position, column] : columns)
            ordered.push_back(std::move(column));
        return ordered;
    }

    void PrimaryKey(const SourceObject& object, kx::CatalogueTable& table)
    {
        std::vector<std::pair<long, CString>> key;
        for (const Row& row : m_connection.PrimaryKeys(Schema(object), object.name)) {
            if (!SameObject(object, Text(row, 2), TextOr(row, 3)))
                continue;
            key.emplace_back(Int(row, 5).value_or(static_cast<long>(key.size()) + 1), FromDriver(TextOr(row, 4)));
            if (const std::optional<std::string> name = Text(row, 6))
                table.primaryKeyName = FromDriver(*name);
        }
        std::stable_sort(key.begin(), key.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [sequence, column] : key)
            table.primaryKey.push_back(column);
    }

    void ForeignKeys(const SourceObject& object, kx::CatalogueTable& table)
    {
        for (const Row& row : m_connection.ForeignKeys(Schema(object), object.name)) {
            if (!SameObject(object, Text(row, 6), TextOr(row, 7)))
                continue;
            const CString referenced = FromDriver(TextOr(row, 3));
            const long sequence = Int(row, 9).value_or(1);
            const std::optional<std::string> name = Text(row, 12);
            const CString keyName = name ? FromDriver(*name) : CString();
            // Without names (SQLite's driver gives none) a key starts at its
            // first column.
            const bool next = table.foreignKeys.empty() || sequence <= 1 || table.foreignKeys.back().name != keyName
                              || table.foreignKeys.back().referencedTable != referenced;
            if (next) {
                kx::CatalogueForeignKey key;
                key.name = keyName;
                key.referencedTable = referenced;
                key.deleteCascade = Int(row, 11) == std::optional<long>(kCascade);
                table.foreignKeys.push_back(std::move(key));
            }
            table.foreignKeys.back().referencedColumns.push_back(FromDriver(TextOr(row, 4)));
            table.foreignKeys.back().columns.push_back(FromDriver(TextOr(row, 8)));
        }
    }

    void Indexes(const SourceObject& object, kx::CatalogueTable& table)
    {
        using Columns = std::vector<std::pair<long, kx::CatalogueIndexColumn>>;
        std::map<std::string, size_t> byName;
        std::vector<std::pair<kx::CatalogueIndex, Columns>> read;
        for (const Row& row : m_connection.Statistics(Schema(object), object.name)) {
            if (!SameObject(object, Text(row, 2), TextOr(row, 3)))
                continue;
            if (Int(row, 7).value_or(kTableStat) == kTableStat)
                continue;
            const std::optional<std::string> name = Text(row, 6);
            const std::optional<std::string> column = Text(row, 9);
            if (!name || !column) // an expression, not a column
                continue;
            auto found = byName.find(*name);
            if (found == byName.end()) {
                kx::CatalogueIndex index;
                index.name = FromDriver(*name);
                index.unique = Int(row, 4) == std::optional<long>(0);
                found = byName.emplace(*name, read.size()).first;
                read.push_back({std::move(index), {}});
            }
            kx::CatalogueIndexColumn indexColumn;
            indexColumn.name = FromDriver(*column);
            indexColumn.ascending = TextOr(row, 10) != "D";
            read[found->second].second.emplace_back(Int(row, 8).value_or(0), indexColumn);
        }
        for (auto& [index, columns] : read)
            std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (m_sqlite)
            for (const auto& [raw, position] : byName)
                SqliteDirections(raw, read[position].second);
        const std::vector<std::string> constraints = m_postgres ? PostgresUniqueConstraints(object) : std::vector<std::string>();
        for (auto& [index, columns] : read) {
            for (auto& [position, column] : columns)
                index.columns.push_back(column);
            // A UNIQUE constraint is kept as an alternate key, as its script
            // reads: SQLite names the index of one itself, PostgreSQL tells.
            const bool sqliteConstraint = index.unique && index.name.GetLength() > 17
                                          && index.name.Left(17).CompareNoCase("sqlite_autoindex_") == 0;
            const CString& name = index.name;
            const bool postgresConstraint =
                std::any_of(constraints.begin(), constraints.end(), [&](const std::string& c) { return FromDriver(c) == name; });
            if ((sqliteConstraint || postgresConstraint) && !kx::IsPrimaryKeyIndex(table, index))
                table.alternateKeys.push_back(std::move(index));
            else
                table.indexes.push_back(std::move(index));
        }
    }

private:
    // SQLite's driver answers "A" for a descending column too: SQLite itself
    // tells, the index's name bound as a value. Without an answer (an index
    // the driver names itself) the driver's stays.
    void SqliteDirections(const std::string& index, std::vector<std::pair<long, kx::CatalogueIndexColumn>>& columns)
    {
        std::vector<bool> descending;
        try {
            for (const Row& row : m_connection.Query(
                     "SELECT \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno", {index}))
                descending.push_back(Int(row, 1).value_or(0) != 0);
        } catch (const OdbcFailure&) {
            return;
        }
        if (descending.size() != columns.size())
            return;
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i].second.ascending = !descending[i];
    }

    // The names of the table's UNIQUE constraints, which PostgreSQL's
    // catalogue answers as unique indexes; the names bound as values.
    std::vector<std::string> PostgresUniqueConstraints(const SourceObject& object)
    {
        std::vector<std::string> names;
        try {
            for (const Row& row : m_connection.Query(
                     "SELECT c.conname FROM pg_catalog.pg_constraint c"
                     " JOIN pg_catalog.pg_class t ON t.oid = c.conrelid"
                     " JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace"
                     " WHERE c.contype = 'u' AND t.relname = ? AND n.nspname = ?",
                     {object.name, object.schema.value_or("public")}))
                if (const std::optional<std::string> name = Text(row, 1))
                    names.push_back(*name);
        } catch (const OdbcFailure&) {
            // Without an answer the constraints stay unique indexes.
        }
        return names;
    }

    static std::optional<std::string> Schema(const SourceObject& object)
    {
        if (!object.schema || object.schema->empty())
            return std::nullopt;
        return object.schema;
    }
    // A literal the catalogue writes with its cast ("'x'::character varying") is the literal.
    static CString DefaultValue(const std::optional<std::string>& text)
    {
        // SQLite's driver answers "NULL" for a column without default.
        if (!text || CString::FromUtf8(*text).CompareNoCase("NULL") == 0)
            return CString();
        std::string value = *text;
        if (!value.empty() && value[0] == '\'') {
            size_t i = 1;
            while (i < value.size()) {
                if (value[i] == '\'' && i + 1 < value.size() && value[i + 1] == '\'')
                    i += 2;
                else if (value[i] == '\'')
                    break;
                else
                    ++i;
            }
            if (i < value.size() && value.compare(i + 1, 2, "::") == 0)
                value.resize(i + 1);
        }
        return FromDriver(value);
    }

    kx::ReverseSession& m_session;
    Connection& m_connection;
    std::string m_escape;
    bool m_sqlite = false;
    bool m_postgres = false;
};

// The password lives in this buffer only, wiped on every way out.
struct Secret {
    char text[129] = {};
    ~Secret() { Wipe(); }
    void Wipe()
    {
        volatile char* p = text;
        for (size_t i = 0; i < sizeof text; ++i)
            p[i] = '\0';
    }
};

int ReadSource(kx::ReverseSession& session)
{
    const VRKXWindowHook hook = KxWindowHook();
    if (hook.odbcSource == nullptr) {
        session.Fail("Aucune fenêtre ne permet de choisir la source de données ODBC.");
        return session.Finish(false);
    }
    char dataSource[256] = {};
    char user[129] = {};
    Secret password;
    if (hook.odbcSource(session.ApplicationName(), session.MainWindow(), dataSource, user, password.text) == 0) {
        session.InformCancelled();
        return session.Finish(false);
    }
    dataSource[sizeof dataSource - 1] = '\0';
    user[sizeof user - 1] = '\0';
    password.text[sizeof password.text - 1] = '\0';
    const CString sourceName = FromDriver(dataSource);
    try {
        Connection connection;
        try {
            connection.Connect(dataSource, user, password.text);
        } catch (const OdbcFailure& error) {
            password.Wipe();
            session.Fail("Connexion impossible à la source de données " + sourceName + " : " + FromDriver(error.message));
            return session.Finish(false);
        }
        password.Wipe();
        session.Inform(kx::Detail::Always, "Lecture de la source de données " + sourceName);
        CatalogueReader reader(session, connection);
        const std::vector<SourceObject> objects = reader.Objects();
        int tables = 0, views = 0;
        for (const SourceObject& object : objects) {
            if (object.view)
                continue;
            kx::CatalogueTable table;
            table.name = FromDriver(object.name);
            try {
                table.columns = reader.Columns(object);
                reader.PrimaryKey(object, table);
                reader.Indexes(object, table);
                reader.ForeignKeys(object, table);
            } catch (const OdbcFailure& error) {
                session.Fail("Table " + table.name + " : " + FromDriver(error.message));
                continue;
            }
            kx::AddCatalogueTable(session, table);
            ++tables;
        }
        for (const SourceObject& object : objects) {
            if (!object.view)
                continue;
            kx::CatalogueView view;
            view.name = FromDriver(object.name);
            try {
                view.columns = reader.Columns(object);
            } catch (const OdbcFailure& error) {
                session.Fail("Vue " + view.name + " : " + FromDriver(error.message));
                continue;
            }
            kx::AddCatalogueView(session, view);
            ++views;
        }
        session.InformRead(tables, views);
    } catch (const OdbcFailure& error) {
        session.Fail("Source de données " + sourceName + " : " + FromDriver(error.message));
        return session.Finish(false);
    }
    return session.FinishWithChoice();
}

} // namespace

namespace kx {

using namespace kx::odbc;

bool TakesLength(int sqlType)
{
    switch (sqlType) {
    case kChar: case kVarchar: case kWChar: case kWVarchar: case kNumeric: case kDecimal:
    case kBinary: case kVarbinary:
        return true;
    default:
        return false;
    }
}

bool TakesDecimals(int sqlType) { return sqlType == kNumeric || sqlType == kDecimal; }

CatalogueType CatalogueTypeOf(const CString& typeName, int sqlType)
{
    // The DBMS's own short names of standard types, with the standard names
    // (the first the driver's list knows is taken; with none, the first is
    // the free type's name, as a script writing it reads) and the type (a
    // catalogue may answer a boolean as a character type of 5).
    static const struct {
        const char* name;
        int sqlType;
        std::vector<const char*> standard;
    } kShortNames[] = {
        {"int2", kSmallint, {"SMALLINT"}},
        {"int4", kInteger, {"INTEGER", "INT"}},
        {"int", kInteger, {"INTEGER", "INT"}},
        {"int8", kBigint, {"BIGINT"}},
        {"float4", kReal, {"REAL"}},
        {"float8", kDouble, {"DOUBLE PRECISION", "DOUBLE", "FLOAT"}},
        {"bpchar", kChar, {"CHAR", "CHARACTER"}},
        {"varchar", kVarchar, {"VARCHAR", "CHARACTER VARYING"}},
        {"bool", kBit, {"BOOLEAN", "BIT"}},
        {"timestamptz", kTypeTimestamp, {"TIMESTAMP WITH TIME ZONE"}},
        {"timetz", kTypeTime, {"TIME WITH TIME ZONE"}},
    };
    const CString base = SplitDbmsType(typeName).name;
    CatalogueType type{typeName, sqlType};
    for (const auto& shortName : kShortNames) {
        if (base.CompareNoCase(shortName.name) != 0)
            continue;
        type.sqlType = shortName.sqlType;
        if (MapDbmsType(base).dataType != 388)
            return type;
        type.text = shortName.standard.front();
        for (const char* standard : shortName.standard)
            if (MapDbmsType(standard).dataType != 388) {
                type.text = standard;
                break;
            }
        return type;
    }
    if (MapDbmsType(base).dataType != 388)
        return type;
    // Another name: the standard names of the catalogue's type, the first
    // the driver's list knows.
    std::vector<const char*> candidates;
    switch (type.sqlType) {
    case kChar: case kWChar: candidates = {"CHAR", "CHARACTER"}; break;
    case kVarchar: case kWVarchar: candidates = {"VARCHAR", "CHARACTER VARYING"}; break;
    case kLongVarchar: case kWLongVarchar: candidates = {"TEXT"}; break;
    case kTinyint: candidates = {"TINYINT", "SMALLINT"}; break;
    case kSmallint: candidates = {"SMALLINT"}; break;
    case kInteger: candidates = {"INTEGER", "INT"}; break;
    case kBigint: candidates = {"BIGINT"}; break;
    case kNumeric: candidates = {"NUMERIC", "DECIMAL"}; break;
    case kDecimal: candidates = {"DECIMAL", "NUMERIC"}; break;
    case kReal: candidates = {"REAL"}; break;
    case kFloat: case kDouble: candidates = {"DOUBLE PRECISION", "DOUBLE", "FLOAT"}; break;
    case kTypeDate: case kDate: candidates = {"DATE"}; break;
    case kTypeTime: case kTime: candidates = {"TIME"}; break;
    case kTypeTimestamp: case kTimestamp: candidates = {"TIMESTAMP", "DATETIME"}; break;
    case kBit: candidates = {"BOOLEAN", "BIT"}; break;
    case kBinary: case kVarbinary: case kLongVarbinary: candidates = {"BYTEA", "BLOB"}; break;
    default: break;
    }
    for (const char* candidate : candidates)
        if (MapDbmsType(candidate).dataType != 388) {
            type.text = candidate;
            break;
        }
    return type;
}

} // namespace kx

int VRKXStartODBCReverse(const char* applicationName, void* mainWindow, void* textControl)
{
    g_odbcResult = 0;
    g_odbcResult = kx::RunReverse(applicationName, mainWindow, textControl,
                                  "Erreur interne pendant la lecture de la source de données.",
                                  [](kx::ReverseSession& session) { return ReadSource(session); });
    return g_odbcResult;
}

int VRKXEndODBCReverse()
{
    return std::exchange(g_odbcResult, 0);
}
