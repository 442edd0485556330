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

#include <string>
#include <string_view>

struct VRKXInterfaceDriver;

namespace kx {

class ReverseSession;

// The lexer's settings for `driver` and the session's tab spacing.
SqlDialect DialectOf(const VRKXInterfaceDriver& driver);

// The program's text (Windows-1252 bytes) of a script file of `driver`:
// read as UTF-8 when the driver writes its scripts so, or when the file
// starts with UTF-8's mark; as Windows-1252 otherwise. A script of a UTF-8
// driver that is no UTF-8 (an older one, say) is read as Windows-1252, and a
// character the program's text lacks becomes "?": the session warns of both.
std::string ScriptText(ReverseSession& session, const VRKXInterfaceDriver& driver, std::string_view bytes);

// Reads `script` (Windows-1252 bytes) into KX.
void ReadSqlScript(ReverseSession& session, const VRKXInterfaceDriver& driver, std::string_view script);

} // namespace kx
