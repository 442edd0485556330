#pragma once
// The driver manager as the ODBC reverse uses it: one connection, the
// catalogue functions it calls, and prepared queries of its own with bound values.
// Its own translation unit holds the driver manager's headers, whose
// Windows-like type names clash with the platform's. Texts are the driver's
// bytes (UTF-8); a failed call throws OdbcFailure with the diagnostics.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx::odbc {

struct OdbcFailure {
    std::string message; // UTF-8
};

// ODBC type codes and values of the catalogue's columns that the reader
// tests (the ODBC standard's numbers).
enum SqlType : int {
    kChar = 1, kNumeric = 2, kDecimal = 3, kInteger = 4, kSmallint = 5, kFloat = 6, kReal = 7, kDouble = 8,
    kDate = 9, kTime = 10, kTimestamp = 11, kVarchar = 12, kTypeDate = 91, kTypeTime = 92, kTypeTimestamp = 93,
    kLongVarchar = -1, kBinary = -2, kVarbinary = -3, kLongVarbinary = -4, kBigint = -5, kTinyint = -6, kBit = -7,
    kWChar = -8, kWVarchar = -9, kWLongVarchar = -10,
};
inline constexpr int kNoNulls = 0;   // NULLABLE of SQLColumns
inline constexpr int kCascade = 0;   // DELETE_RULE of SQLForeignKeys
inline constexpr int kTableStat = 0; // TYPE of SQLStatistics: the table's figures, no index

// One row: column i (from 1) at [i - 1]; nullopt for NULL.
using Row = std::vector<std::optional<std::string>>;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // SQLConnect with the three texts apart; tracing is turned off first, so
    // that no trace file receives the password.
    void Connect(const char* dataSource, const char* user, const char* password);
    // SQLGetInfo texts ("" when the driver answers none).
    std::string SearchPatternEscape();
    std::string DbmsName();

    // The catalogue functions. `schema` null for any; patterns and ordinary
    // arguments as the ODBC standard says of each function.
    std::vector<Row> Tables(const std::string& tablePattern, const std::string& types);
    std::vector<Row> Columns(const std::optional<std::string>& schemaPattern, const std::string& tablePattern);
    std::vector<Row> PrimaryKeys(const std::optional<std::string>& schema, const std::string& table);
    std::vector<Row> ForeignKeys(const std::optional<std::string>& schema, const std::string& table);
    std::vector<Row> Statistics(const std::optional<std::string>& schema, const std::string& table);
    // One statement of KX's own text with `values` bound to its parameters, in order.
    std::vector<Row> Query(const char* sql, const std::vector<std::string>& values);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

} // namespace kx::odbc
