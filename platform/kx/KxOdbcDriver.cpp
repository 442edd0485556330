/*
 * Wraps the ODBC driver manager: opens a connection, runs catalogue functions and prepared
 * queries, and gives their results back as rows of optional texts. Each catalogue call or query
 * creates a Statement on the connection, checks the return code, reads the whole result with All
 * and frees the statement on return. A failed check throws OdbcFailure with the text of
 * Diagnostics. Connect has to succeed before the catalogue functions and Query can be used.
 */
#include "platform/kx/KxOdbcDriver.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace kx::odbc {

// The header repeats the ODBC numbers so that its users need not include sql.h; if one of them
// differed from the driver manager's, the build would stop here.
static_assert(kChar == SQL_CHAR && kNumeric == SQL_NUMERIC && kDecimal == SQL_DECIMAL && kInteger == SQL_INTEGER
              && kSmallint == SQL_SMALLINT && kFloat == SQL_FLOAT && kReal == SQL_REAL && kDouble == SQL_DOUBLE
              && kDate == SQL_DATE && kTime == SQL_TIME && kTimestamp == SQL_TIMESTAMP && kVarchar == SQL_VARCHAR
              && kTypeDate == SQL_TYPE_DATE && kTypeTime == SQL_TYPE_TIME && kTypeTimestamp == SQL_TYPE_TIMESTAMP
              && kLongVarchar == SQL_LONGVARCHAR && kBinary == SQL_BINARY && kVarbinary == SQL_VARBINARY
              && kLongVarbinary == SQL_LONGVARBINARY && kBigint == SQL_BIGINT && kTinyint == SQL_TINYINT
              && kBit == SQL_BIT && kWChar == SQL_WCHAR && kWVarchar == SQL_WVARCHAR
              && kWLongVarchar == SQL_WLONGVARCHAR);
static_assert(kNoNulls == SQL_NO_NULLS && kCascade == SQL_CASCADE && kTableStat == SQL_TABLE_STAT);

namespace {

std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    std::string all;
    for (SQLSMALLINT record = 1; record <= 4; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length)))
            break;
        if (!all.empty())
            all += " ";
        all.append(reinterpret_cast<const char*>(message), strnlen(reinterpret_cast<const char*>(message), sizeof message - 1));
    }
    return all.empty() ? std::string("erreur inconnue du pilote") : all;
}

// SQL_SUCCESS_WITH_INFO passes. SQL_NO_DATA does not, so a caller that expects the end of the data
// tests for it before calling this. The diagnostics are read at once, because the next call on the
// same handle would discard them.
void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle)
{
    if (!SQL_SUCCEEDED(rc))
        throw OdbcFailure{Diagnostics(type, handle)};
}

class Handle {
public:
    Handle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle))) {
            m_handle = SQL_NULL_HANDLE;
            throw OdbcFailure{"le gestionnaire ODBC refuse une allocation"};
        }
    }
    ~Handle()
    {
        if (m_handle != SQL_NULL_HANDLE)
            SQLFreeHandle(m_type, m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    SQLHANDLE Get() const { return m_handle; }

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

// The bytes of a text argument (the driver manager does not write them).
SQLCHAR* Bytes(const std::string& text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data())); }

// Catalogue arguments are counted in 16 bits.
SQLSMALLINT Length(const std::string& text)
{
    // The cast below could turn larger sizes negative, and negative lengths have meanings of their
    // own in ODBC. 32766 bytes pass, 32767 are refused.
    if (text.size() >= 0x7FFF)
        throw OdbcFailure{"nom trop long pour le catalogue"};
    return static_cast<SQLSMALLINT>(text.size());
}

// A null pointer leaves the argument unrestricted, while an empty text is passed with a pointer
// and length 0, which is a different request. The data points into the caller's string, which must
// outlive the call.
struct Argument {
    SQLCHAR* data = nullptr;
    SQLSMALLINT length = 0;
};
Argument Optional(const std::optional<std::string>& text)
{
    if (!text)
        return {};
    return {Bytes(*text), Length(*text)};
}

class Statement {
public:
    explicit Statement(SQLHANDLE dbc) : m_stmt(SQL_HANDLE_STMT, dbc) {}
    SQLHSTMT Get() const { return m_stmt.Get(); }
    void Check(SQLRETURN rc) const { odbc::Check(rc, SQL_HANDLE_STMT, m_stmt.Get()); }

    std::vector<Row> All()
    {
        SQLSMALLINT columns = 0;
        Check(SQLNumResultCols(m_stmt.Get(), &columns));
        std::vector<Row> rows;
        for (;;) {
            const SQLRETURN rc = SQLFetch(m_stmt.Get());
            if (rc == SQL_NO_DATA)
                break;
            Check(rc);
            Row row;
            // Columns are read from left to right, the order that SQLGetData accepts whatever the
            // driver.
            for (SQLSMALLINT c = 1; c <= columns; ++c)
                row.push_back(Text(static_cast<SQLUSMALLINT>(c)));
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    // Reads one value in pieces of at most 511 bytes plus the terminating zero. For 1000 bytes the
    // first call reports 1000, which is not below 512, so 511 bytes are taken and the loop goes
    // on; the second reports the remaining 489 and ends it. NULL gives nullopt, an empty text an
    // empty string.
    std::optional<std::string> Text(SQLUSMALLINT column) const
    {
        // A text longer than this is no name of a catalogue.
        constexpr size_t kLongest = 1 << 20;
        std::string text;
        char buffer[512];
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(m_stmt.Get(), column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            if (rc == SQL_NO_DATA)
                break;
            Check(rc);
            if (indicator == SQL_NULL_DATA)
                return std::nullopt;
            // SQL_SUCCESS_WITH_INFO may also carry a plain warning, so the indicator has to
            // confirm that the text was cut. A text of 511 bytes fits whole and ends the loop.
            const bool more = rc == SQL_SUCCESS_WITH_INFO
                              && (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer));
            text.append(buffer, more ? sizeof buffer - 1 : strnlen(buffer, sizeof buffer - 1));
            // The limit is tested after a piece is added, and the text is then returned cut,
            // without a failure: at 511 bytes a piece, after 2053 pieces or 1049083 bytes.
            if (!more || text.size() > kLongest)
                break;
        }
        return text;
    }

    Handle m_stmt;
};

} // namespace

// Members are released in reverse order, so the connection goes before its environment, as ODBC
// requires. The connection is optional because it can be allocated only once the environment has
// its ODBC version.
struct Connection::Handles {
    Handle environment{SQL_HANDLE_ENV, SQL_NULL_HANDLE};
    std::optional<Handle> dbc;
    bool connected = false;
};

Connection::Connection() : m_handles(std::make_unique<Handles>())
{
    Check(SQLSetEnvAttr(m_handles->environment.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, m_handles->environment.Get());
    m_handles->dbc.emplace(SQL_HANDLE_DBC, m_handles->environment.Get());
}

Connection::~Connection()
{
    // The connection handle, released with m_handles after this body, cannot be freed while it is
    // still connected.
    if (m_handles->connected)
        SQLDisconnect(m_handles->dbc->Get());
}

void Connection::Connect(const char* dataSource, const char* user, const char* password)
{
    SQLHANDLE dbc = m_handles->dbc->Get();
    SQLSetConnectAttr(dbc, SQL_ATTR_TRACE, reinterpret_cast<SQLPOINTER>(SQL_OPT_TRACE_OFF), 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
    auto text = [](const char* t) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(t ? t : "")); };
    Check(SQLConnect(dbc, text(dataSource), SQL_NTS, text(user), SQL_NTS, text(password), SQL_NTS), SQL_HANDLE_DBC, dbc);
    // Set after the check, so a failed login leaves nothing for the destructor to disconnect.
    m_handles->connected = true;
}

namespace {
std::string InfoText(SQLHANDLE dbc, SQLUSMALLINT what)
{
    SQLCHAR text[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, what, text, sizeof text, &length)))
        return std::string();
    return std::string(reinterpret_cast<const char*>(text), strnlen(reinterpret_cast<const char*>(text), sizeof text - 1));
}
} // namespace

std::string Connection::SearchPatternEscape() { return InfoText(m_handles->dbc->Get(), SQL_SEARCH_PATTERN_ESCAPE); }

std::string Connection::DbmsName() { return InfoText(m_handles->dbc->Get(), SQL_DBMS_NAME); }

std::vector<Row> Connection::Tables(const std::string& tablePattern, const std::string& types)
{
    Statement s(m_handles->dbc->Get());
    s.Check(SQLTables(s.Get(), nullptr, 0, nullptr, 0, Bytes(tablePattern), Length(tablePattern), Bytes(types),
                      Length(types)));
    return s.All();
}

std::vector<Row> Connection::Columns(const std::optional<std::string>& schemaPattern, const std::string& tablePattern)
{
    Statement s(m_handles->dbc->Get());
    const Argument schema = Optional(schemaPattern);
    s.Check(SQLColumns(s.Get(), nullptr, 0, schema.data, schema.length, Bytes(tablePattern), Length(tablePattern),
                       nullptr, 0));
    return s.All();
}

std::vector<Row> Connection::PrimaryKeys(const std::optional<std::string>& schemaName, const std::string& table)
{
    Statement s(m_handles->dbc->Get());
    const Argument schema = Optional(schemaName);
    s.Check(SQLPrimaryKeys(s.Get(), nullptr, 0, schema.data, schema.length, Bytes(table), Length(table)));
    return s.All();
}

std::vector<Row> Connection::ForeignKeys(const std::optional<std::string>& schemaName, const std::string& table)
{
    Statement s(m_handles->dbc->Get());
    const Argument schema = Optional(schemaName);
    // The table is given on the referencing side and the referenced side stays null: the rows are
    // the foreign keys this table holds, not those pointing to it.
    s.Check(SQLForeignKeys(s.Get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, schema.data, schema.length,
                           Bytes(table), Length(table)));
    return s.All();
}

std::vector<Row> Connection::Statistics(const std::optional<std::string>& schemaName, const std::string& table)
{
    Statement s(m_handles->dbc->Get());
    const Argument schema = Optional(schemaName);
    s.Check(SQLStatistics(s.Get(), nullptr, 0, schema.data, schema.length, Bytes(table), Length(table), SQL_INDEX_ALL,
                          SQL_QUICK));
    return s.All();
}

std::vector<Row> Connection::Query(const char* sql, const std::vector<std::string>& values)
{
    Statement s(m_handles->dbc->Get());
    s.Check(SQLPrepare(s.Get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS));
    // SQLBindParameter keeps addresses that are read at SQLExecute, so the lengths are sized once
    // before the loop; growing the vector inside it could leave earlier parameters pointing to
    // freed memory.
    std::vector<SQLLEN> lengths(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& value = values[i];
        lengths[i] = static_cast<SQLLEN>(value.size());
        // Parameters count from 1. An empty value is declared with size 1, as a column size of 0
        // can be refused; its real length, 0, still goes through lengths[i].
        s.Check(SQLBindParameter(s.Get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                 value.empty() ? 1 : value.size(), 0, const_cast<char*>(value.data()), lengths[i],
                                 &lengths[i]));
    }
    s.Check(SQLExecute(s.Get()));
    return s.All();
}

} // namespace kx::odbc
