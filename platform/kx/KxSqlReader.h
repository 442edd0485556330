#pragma once
// KX's SQL script reverse engine: reads the DDL of a script into KX's current
// list as the registered interface driver writes it. CREATE TABLE (columns,
// NULL and NOT NULL, DEFAULT, PRIMARY KEY, UNIQUE, REFERENCES and FOREIGN
// KEY with ON DELETE CASCADE, named constraints), ALTER TABLE ... ADD,
// CREATE [UNIQUE] INDEX and CREATE VIEW (kept as its query); temporary
// tables as the options say. Other statements are passed over. A statement
// it cannot read is reported with its line, column and what was expected,
// and leaves nothing in KX; the reading goes on with the next one.

#include "platform/kx/KxSqlLexer.h"

#include <string_view>

struct VRKXInterfaceDriver;

namespace kx {

class ReverseSession;

// The lexer's settings for `driver` and the session's tab spacing.
SqlDialect DialectOf(const VRKXInterfaceDriver& driver);

// Reads `script` (Windows-1252 bytes) into KX.
void ReadSqlScript(ReverseSession& session, const VRKXInterfaceDriver& driver, std::string_view script);

} // namespace kx
