// What the layer reads of a database file (an SQLite database):
//   PRAGMA user_version             the format version (GetVersionFormat)
//   sqlite_master, type 'table'     the tables (not sqlite_* nor the layer's
//                                   own) with their CREATE TABLE text; 'view'
//                                   the stored queries
//   pragma_table_info               fields: name, type, not null, default, key rank
//   pragma_index_list, _xinfo       indexes: name, unique, origin; key fields, descending
//   pragma_foreign_key_list         enforced relations
//   table "_vandrel_dao"            what SQLite's schema cannot say, rows of
//     (kind TEXT, tbl TEXT, name TEXT, seq INTEGER, a TEXT, b TEXT):
//       'autoincrement' tbl field              a counter that is no row key
//       'index'         tbl index, a = "R" required, "F" foreign, or both
//       'relation'      tbl the foreign table, name the relation; seq 0:
//                       a = the primary table, b = the attributes (decimal);
//                       seq i > 0: a = field, b = foreign field (unenforced)
#include "platform/dao/DaoSchema.h"

#include "platform/core/SqlText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

namespace dao {

// --- Errors, text, statements --------------------------------------------------------------------
void Throw(long code, const CString& description) { throw CDaoException(code, description); }

// Turns the connection's last error into the layer's exception. Call it straight after the call
// that failed, since the next call on the same connection replaces both the code and the message.
void ThrowEngine(sqlite3* db)
{
    const int code = db ? sqlite3_errcode(db) : SQLITE_ERROR;
    const char* message = db ? sqlite3_errmsg(db) : "out of memory";
    long number = kEngineError;
    // The low byte is the primary result code; extended codes keep their detail above it.
    // SQLITE_IOERR_WRITE is 778, and 778 & 0xFF gives 10, SQLITE_IOERR, so each kind of
    // input/output error lands in the same case.
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
        number = kDaoNotDatabase;
        break;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOLFS:
    case SQLITE_READONLY:
        number = kDaoStorageFailed;
        break;
    default:
        break;
    }
    Throw(number, CString::FromUtf8(message ? message : ""));
}

std::string Utf8(const CString& text) { return text.ToUtf8(); }

// SQLite hands back a null pointer for a NULL column, which becomes an empty string here. A caller
// that must tell NULL from empty text asks IsNull first, as LoadRelations and LoadTable do.
CString FromEngine(const unsigned char* text)
{
    return text ? CString::FromUtf8(reinterpret_cast<const char*>(text)) : CString();
}

// Prepares exactly one statement. SQLite compiles the first statement of a text and points `tail`
// at what is left, so anything there beyond blanks and semicolons is refused instead of being
// dropped without notice; a trailing comment counts as something left.
Statement::Statement(sqlite3* db, const std::string& sql) : m_db(db)
{
    const char* tail = nullptr;
    // The length passed includes the closing NUL, which lets SQLite compile the text in place
    // without copying it first.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &m_stmt, &tail) != SQLITE_OK)
        ThrowEngine(db);
    if (tail) {
        while (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';')
            ++tail;
    }
    // A null statement without an error means the text held nothing to run, such as blanks or a
    // comment.
    if (!m_stmt || (tail && *tail)) {
        // The destructor does not run when a constructor throws, so the statement has to be
        // released here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        Throw(kEngineError, "one statement expected");
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// An empty value is bound as empty text, not as NULL. The buffer is local to this call, hence
// SQLITE_TRANSIENT: SQLite makes its own copy before it returns. Returning the statement lets
// binds be chained into Run; parameters are numbered from 1, while result columns count from 0.
Statement& Statement::Bind(int index, const CString& value)
{
    const std::string text = Utf8(value);
    if (sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        ThrowEngine(m_db);
    return *this;
}

Statement& Statement::Bind(int index, long long value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        ThrowEngine(m_db);
    return *this;
}

// True when a row is ready to read, false at the end. Constraint and storage errors surface here
// rather than at prepare, so a statement that is built but not stepped has changed nothing.
bool Statement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    ThrowEngine(m_db);
}

void Statement::Run()
{
    while (Step()) {
    }
}

CString Statement::Text(int column) const { return FromEngine(sqlite3_column_text(m_stmt, column)); }

// The bytes as SQLite holds them, for text that is parsed or compared rather than shown.
// sqlite3_column_text comes first because it may convert the value, and sqlite3_column_bytes then
// gives the length of the converted text. NULL gives an empty string.
std::string Statement::Raw(int column) const
{
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::string();
}

// A NULL column reads as 0 through SQLite's own conversion.
long long Statement::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
bool Statement::IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

void Exec(sqlite3* db, const std::string& sql) { Statement(db, sql).Run(); }

// Doubling the inner quotes keeps the whole name one identifier: a"b becomes "a""b". It is needed
// wherever a name stands in a statement's text, because SQLite binds values but not identifiers.
std::string QuoteName(const CString& name)
{
    std::string out = "\"";
    for (char c : Utf8(name)) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

// The same doubling for a string literal: it's becomes 'it''s'. It serves DEFAULT clauses, where a
// bound parameter cannot stand.
std::string QuoteLiteral(const CString& value)
{
    std::string out = "'";
    for (char c : Utf8(value)) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// Quoting copes with any other character, but a NUL byte would end the statement text early when
// SQLite reads it.
void CheckName(const CString& name)
{
    if (name.IsEmpty() || name.Bytes().find('\0') != std::string::npos)
        Throw(kInvalidName, "invalid name: '" + name + "'");
}

bool SameName(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// The key form of a name for maps and sets. Lower-casing covers ASCII letters alone, as SQLite
// does when it compares names, so É and é stay different keys.
std::string FoldedName(const CString& name)
{
    std::string out = name.Bytes();
    for (char& c : out)
        c = AsciiToLower(c);
    return out;
}

// --- Tokens of the engine's SQL ------------------------------------------------------------------
namespace {

// One piece of SQL with its position in the source. `begin` and `end` are byte offsets, `end`
// lying just past the piece, so a caller can cut the original text between two tokens with its
// spacing intact. The kind matters as much as the text: a quoted "check" is a Name and so is not
// taken for the keyword CHECK.
struct Token {
    enum Kind { Word, Name, String, Number, Punct } kind;
    std::string text; // a word upper-cased, a name or string unquoted, else as written
    std::string raw;  // as written
    size_t begin, end;
};

// Bytes from 0x80 up count as word characters, which keeps a UTF-8 letter of several bytes inside
// one word. The parameter is unsigned because isalnum is undefined for negative values.
bool IsWordChar(unsigned char c) { return c == '_' || c == '$' || c >= 0x80 || std::isalnum(c); }

// False when a string, name or comment is left open.
bool Tokenize(const std::string& sql, std::vector<Token>& tokens)
{
    size_t i = 0;
    const size_t n = sql.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // Comments yield no token, so a keyword or bracket inside one cannot mislead the
            // parser. The newline is left for the blank branch.
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t close = sql.find("*/", i + 2);
            if (close == std::string::npos)
                return false;
            i = close + 2;
        } else if (c == '"' || c == '`' || c == '\'' || c == '[') {
            // SQLite takes four quotings: "name", `name`, [name] and 'string'. In the first two
            // and the last, a doubled quote stands for one; square brackets have no such escape,
            // so the first ] closes.
            const char closing = c == '[' ? ']' : static_cast<char>(c);
            std::string value;
            size_t j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    return false;
                if (sql[j] == closing) {
                    if (closing != ']' && j + 1 < n && sql[j + 1] == closing) {
                        value += closing;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += sql[j];
            }
            tokens.push_back({c == '\'' ? Token::String : Token::Name, value, sql.substr(i, j + 1 - i), i, j + 1});
            i = j + 1;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            // A sign belongs to the number only straight after e or E, so 1.5e-3 is one token
            // while 1-3 is three. Looking at sql[j - 1] stays inside the number, because the first
            // character is a digit or a point and not a sign.
            size_t j = i;
            while (j < n && (IsWordChar(static_cast<unsigned char>(sql[j])) || sql[j] == '.'
                             || ((sql[j] == '+' || sql[j] == '-') && (sql[j - 1] == 'e' || sql[j - 1] == 'E'))))
                ++j;
            tokens.push_back({Token::Number, sql.substr(i, j - i), sql.substr(i, j - i), i, j});
            i = j;
        } else if (IsWordChar(c)) {
            size_t j = i;
            while (j < n && IsWordChar(static_cast<unsigned char>(sql[j])))
                ++j;
            // The upper-cased copy is compared with keywords; `raw` keeps the spelling for a bare
            // word that turns out to be a name.
            std::string upper = sql.substr(i, j - i);
            for (char& ch : upper)
                ch = AsciiToUpper(ch);
            tokens.push_back({Token::Word, upper, sql.substr(i, j - i), i, j});
            i = j;
        } else {
            // Each other character stands alone, so an operator such as <= comes out as two
            // tokens. The parsers here look for brackets and commas only.
            tokens.push_back({Token::Punct, std::string(1, static_cast<char>(c)), std::string(1, static_cast<char>(c)), i, i + 1});
            ++i;
        }
    }
    return true;
}

// The bounds test lets callers look ahead, to j + 1 or j + 2, without checking the end of the list
// themselves.
bool IsPunct(const std::vector<Token>& t, size_t i, char c)
{
    return i < t.size() && t[i].kind == Token::Punct && t[i].text[0] == c;
}
bool IsWord(const std::vector<Token>& t, size_t i, const char* word)
{
    return i < t.size() && t[i].kind == Token::Word && t[i].text == word;
}
// The name a token gives where SQLite takes a name (a bare word keeps its case).
CString NameOf(const Token& t)
{
    return CString::FromUtf8(t.kind == Token::Word ? t.raw : t.text);
}
// The token after the parenthesis closing the one at `open` (t.size() when none).
size_t SkipGroup(const std::vector<Token>& t, size_t open)
{
    // Counts nesting from the opening bracket. For the tokens ( a , ( b ) ) starting at 0, the
    // depth returns to 0 at token 6 and the result is 7.
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (IsPunct(t, i, '('))
            ++depth;
        else if (IsPunct(t, i, ')') && --depth == 0)
            return i + 1;
    }
    return t.size();
}
// The names of a parenthesised list "(a, b DESC, ...)" starting at `open`.
std::vector<CString> NameList(const std::vector<Token>& t, size_t open, size_t* after)
{
    std::vector<CString> names;
    const size_t close = SkipGroup(t, open);
    bool expectName = true;
    // `close` is one past the closing bracket, so i + 1 < close leaves that bracket out. The first
    // non-punctuation token after each comma is the name; what follows it, such as DESC or COLLATE
    // NOCASE, is passed over. "(a, b DESC)" gives a and b.
    for (size_t i = open + 1; i + 1 < close; ++i) {
        if (IsPunct(t, i, ','))
            expectName = true;
        else if (expectName && t[i].kind != Token::Punct) {
            names.push_back(NameOf(t[i]));
            expectName = false;
        }
    }
    if (after)
        *after = close;
    return names;
}

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Folded(const CString& s)
{
    std::string out = s.Bytes();
    for (char& c : out)
        c = AsciiToLower(c);
    return out;
}

// What the CREATE TABLE text says that SQLite's lists do not.
struct ParsedTable {
    // Empty when the key is unnamed or there is none; LoadTable then supplies a name of its own.
    CString primaryName;
    std::map<std::string, CString> checks; // by folded column name
    std::set<std::string> autoIncrement;
    struct Reference { CString name; CString table; std::vector<CString> columns; };
    std::vector<Reference> references;
};

ParsedTable ParseCreateTable(const std::string& sql)
{
    ParsedTable parsed;
    std::vector<Token> t;
    if (!Tokenize(sql, t))
        return parsed;
    // The first bracket opens the column list, since a table name containing a bracket is quoted
    // and so forms a single token. Without a bracket, `open` and `close` both equal t.size() and
    // the loop below does not run.
    size_t open = 0;
    while (open < t.size() && !IsPunct(t, open, '('))
        ++open;
    const size_t close = SkipGroup(t, open);
    size_t i = open + 1;
    while (i + 1 < close) {
        // One column definition or table constraint, to the next comma at this depth.
        size_t end = i;
        // Commas inside brackets do not end an item: in "price DECIMAL(19,4), qty INTEGER" the
        // first item runs to the comma after the bracket.
        int depth = 0;
        while (end + 1 < close && !(depth == 0 && IsPunct(t, end, ','))) {
            if (IsPunct(t, end, '('))
                ++depth;
            else if (IsPunct(t, end, ')'))
                --depth;
            ++end;
        }
        // These tests match unquoted words only, so a column whose quoted name is "primary" or
        // "unique" is still read as a column.
        const bool tableConstraint = IsWord(t, i, "CONSTRAINT") || IsWord(t, i, "PRIMARY") || IsWord(t, i, "UNIQUE")
                                     || IsWord(t, i, "CHECK") || IsWord(t, i, "FOREIGN");
        CString column;
        size_t j = i;
        if (!tableConstraint) {
            column = NameOf(t[i]);
            j = i + 1;
        }
        // A name belongs to the one constraint right after it. In "a INTEGER CONSTRAINT c NOT NULL
        // REFERENCES t" the name c goes with NOT NULL and is cleared there, so the reference stays
        // unnamed.
        CString pending; // the name of the constraint that follows
        while (j < end) {
            if (IsWord(t, j, "CONSTRAINT") && j + 1 < end) {
                pending = NameOf(t[j + 1]);
                j += 2;
                continue;
            }
            if (IsWord(t, j, "PRIMARY")) {
                parsed.primaryName = pending;
                if (tableConstraint)
                    break;
            } else if (IsWord(t, j, "AUTOINCREMENT") && !column.IsEmpty()) {
                parsed.autoIncrement.insert(Folded(column));
            } else if (IsWord(t, j, "CHECK") && IsPunct(t, j + 1, '(') && !column.IsEmpty()) {
                // The rule is cut from the source text between its brackets, not put together from
                // tokens, so it reads back as written: CHECK ( x > 0 ) gives "x > 0". A second
                // CHECK on the same column replaces the first in the map, and a table-level CHECK
                // is passed over because it has no column.
                const size_t after = SkipGroup(t, j + 1);
                if (after <= end && after >= 1) {
                    const size_t from = t[j + 1].end, to = t[after - 1].begin;
                    parsed.checks[Folded(column)] = CString::FromUtf8(Trim(sql.substr(from, to - from)));
                }
                // Going on after the group keeps words inside the expression from being read as
                // constraints.
                j = after;
                pending.Empty();
                continue;
            } else if (IsWord(t, j, "FOREIGN") && IsWord(t, j + 1, "KEY") && IsPunct(t, j + 2, '(')) {
                size_t after = 0;
                ParsedTable::Reference ref{pending, CString(), NameList(t, j + 2, &after)};
                if (IsWord(t, after, "REFERENCES") && after + 1 < end)
                    ref.table = NameOf(t[after + 1]);
                parsed.references.push_back(ref);
                break;
            } else if (IsWord(t, j, "REFERENCES") && j + 1 < end && !column.IsEmpty()) {
                // A reference written on the column itself has that one column as its key.
                parsed.references.push_back({pending, NameOf(t[j + 1]), {column}});
            }
            if (t[j].kind == Token::Word && !IsWord(t, j, "KEY") && !IsWord(t, j, "ASC") && !IsWord(t, j, "DESC"))
                pending.Empty();
            ++j;
        }
        // `end` is the comma or the closing bracket, so the next item starts one past it.
        i = end + 1;
    }
    return parsed;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = AsciiToUpper(c);
    return s;
}

// The field type a declared type reads back as.
void ReadType(const std::string& declared, CDaoFieldInfo& f)
{
    // Splits the declared type into name and arguments, then matches the name, beginning with the
    // exact names TypeName writes so that the layer's own types come back unchanged. "varchar(40)"
    // becomes type VARCHAR, args 40 and size 40. Other names go by the affinity tests in SQLite's
    // order, INT first, so BIGINT reads as dbLong. DOUBLE, like any name not matched, ends in the
    // last branch.
    std::string type = Upper(Trim(declared));
    long size = -1;
    std::string args;
    const size_t paren = type.find('(');
    if (paren != std::string::npos) {
        const size_t closing = type.find(')', paren);
        args = type.substr(paren + 1, closing == std::string::npos ? std::string::npos : closing - paren - 1);
        const long long value = std::strtoll(args.c_str(), nullptr, 10);
        // For "19,4" strtoll stops at the comma and gives 19. Zero, negative or non-numeric
        // arguments all end as 0, which the text types take as no size given and replace with 255
        // or a memo.
        size = static_cast<long>(std::clamp<long long>(value, 0, 0x7FFFFFFF));
        type = Trim(type.substr(0, paren));
    }
    // Assigns the attributes rather than adding to them, so LoadTable must set dbAutoIncrField
    // after ReadType, not before.
    auto set = [&](short t, long s, long attributes = dbFixedField) {
        f.m_nType = t;
        f.m_lSize = s;
        f.m_lAttributes = attributes;
    };
    if (type == "BOOLEAN" || type == "BOOL" || type == "BIT")
        set(dbBoolean, 1);
    else if (type == "TINYINT")
        set(dbByte, 1);
    else if (type == "SMALLINT")
        set(dbInteger, 2);
    else if (type == "INTEGER" || type == "INT" || type == "MEDIUMINT")
        set(dbLong, 4);
    else if (type == "MONEY" || type == "CURRENCY" || (type == "DECIMAL" && args == "19,4"))
        set(dbCurrency, 8);
    else if (type == "REAL" || type == "FLOAT" || type == "SINGLE")
        set(dbSingle, 4);
    else if (type == "DATETIME" || type == "DATE" || type == "TIME" || type == "TIMESTAMP")
        set(dbDate, 8);
    else if (type == "VARCHAR" || type == "NVARCHAR" || type == "CHARACTER VARYING" || type == "VARYING CHARACTER")
        set(dbText, size > 0 ? size : 255, dbVariableField);
    else if (type == "CHAR" || type == "NCHAR" || type == "CHARACTER")
        set(dbText, size > 0 ? size : 255);
    else if (type == "TEXT")
        set(dbMemo, 0, dbVariableField);
    else if (type == "CLOB" || type == "MEMO" || type == "LONGTEXT")
        set(dbMemo, 0);
    else if (type == "BLOB" || type.empty())
        set(dbLongBinary, 0);
    else if (type == "GUID" || type == "UNIQUEIDENTIFIER")
        set(dbGUID, 16);
    // Another program's names, by SQLite's own affinity rules.
    else if (type.find("INT") != std::string::npos)
        set(dbLong, 4);
    else if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos
             || type.find("TEXT") != std::string::npos)
        size > 0 ? set(dbText, size, dbVariableField) : set(dbMemo, 0, dbVariableField);
    else if (type.find("BLOB") != std::string::npos)
        set(dbLongBinary, 0);
    else
        set(dbDouble, 8);
}

// The inverse of ReadType, and the two must change together: a name written here that ReadType
// maps elsewhere would alter the field's type the next time the table is read and rebuilt.
std::string TypeName(const CDaoFieldInfo& f)
{
    switch (f.m_nType) {
    case dbBoolean: return "BOOLEAN";
    case dbByte: return "TINYINT";
    case dbInteger: return "SMALLINT";
    // The exact word INTEGER is required, since SQLite takes AUTOINCREMENT on no other declared
    // type; see AutoKey and ColumnSql.
    case dbLong: return "INTEGER";
    // ReadType recognises a currency by the literal arguments "19,4", so this text must keep its
    // form without a space.
    case dbCurrency: return "DECIMAL(19,4)";
    case dbSingle: return "REAL";
    case dbDouble: return "DOUBLE";
    case dbDate: return "DATETIME";
    case dbText: {
        const long size = f.m_lSize > 0 ? f.m_lSize : 255;
        // The variable-length attribute lives in the type name alone: a size of 40 gives
        // VARCHAR(40) with it and CHAR(40) without. TEXT and CLOB make the same distinction for
        // memos.
        return ((f.m_lAttributes & dbVariableField) ? "VARCHAR(" : "CHAR(") + std::to_string(size) + ")";
    }
    case dbLongBinary: return "BLOB";
    case dbMemo: return (f.m_lAttributes & dbVariableField) ? "TEXT" : "CLOB";
    case dbGUID: return "GUID";
    default: break;
    }
    Throw(kInvalidType, "invalid field data type for '" + f.m_strName + "'");
}

// Accepts what can stand unquoted as an SQL number: -5, .5, 5. and 1e-3 pass; an empty string, a
// lone point and 1e do not. Digits on both sides of the point share one count, so either side may
// be missing but not both.
bool IsNumber(const std::string& s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            ++i;
        size_t exponent = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == s.size();
}

// A number stays as it is, one string literal too; anything else becomes a string.
std::string DefaultLiteral(const CString& value)
{
    // The result goes unbound into the CREATE TABLE text, so only two forms pass as they are: a
    // number, or a single complete string literal. 'a' || 'b' has more than one token and is
    // quoted as a whole. Function names and keywords are quoted too: Date() is stored as the text
    // 'Date()'.
    const std::string text = Trim(Utf8(value));
    if (IsNumber(text))
        return text;
    std::vector<Token> t;
    // The size comparison catches what Tokenize drops: 'a' followed by a comment is one token, but
    // its raw text is shorter than the whole.
    if (Tokenize(text, t) && t.size() == 1 && t[0].kind == Token::String && t[0].raw.size() == text.size())
        return text;
    return QuoteLiteral(value);
}

// The default SQLite lists, as the model gave it: a string literal unquoted.
CString ReadDefault(const std::string& listed)
{
    std::vector<Token> t;
    // SQLite lists a default as it was written, so 'it''s' comes back here as it's, while 0 or an
    // expression is returned unchanged.
    if (Tokenize(listed, t) && t.size() == 1 && t[0].kind == Token::String)
        return CString::FromUtf8(t[0].text);
    return CString::FromUtf8(listed);
}

// Whether the counter can be SQLite's own AUTOINCREMENT, which needs an INTEGER column that is by
// itself the primary key, not descending. ColumnSql, CreateTableSql, SaveTableRecords and
// RebuildTable all ask this one question; if they disagreed, a key could be written twice or a
// counter lost.
bool AutoKey(const Table& table, const CDaoFieldInfo& f)
{
    if (f.m_nType != dbLong || !(f.m_lAttributes & dbAutoIncrField))
        return false;
    const int p = FindPrimary(table);
    return p >= 0 && table.indexes[p].fields.size() == 1 && SameName(table.indexes[p].fields[0].m_strName, f.m_strName)
           && !table.indexes[p].fields[0].m_bDescending;
}

} // namespace

// One column of a CREATE TABLE. `table` is needed besides the field because a counter key is
// written inside its column, with the name of the table's primary index, and not as a constraint
// after the columns.
std::string ColumnSql(const Table& table, const CDaoFieldInfo& f)
{
    CheckName(f.m_strName);
    std::string sql = QuoteName(f.m_strName) + " " + TypeName(f);
    if (AutoKey(table, f))
        sql += " CONSTRAINT " + QuoteName(table.indexes[static_cast<size_t>(FindPrimary(table))].name) + " PRIMARY KEY AUTOINCREMENT";
    if (f.m_bRequired)
        sql += " NOT NULL";
    if (!f.m_strDefaultValue.IsEmpty())
        sql += " DEFAULT " + DefaultLiteral(f.m_strDefaultValue);
    if (!f.m_strValidationRule.IsEmpty()) {
        const std::string rule = Utf8(f.m_strValidationRule);
        // The rule enters the statement as it stands, since an expression can be neither quoted
        // nor bound. It must therefore be an expression that stays within the brackets added
        // around it.
        if (!IsEnclosedExpression(rule))
            Throw(kEngineError, "invalid validation rule for '" + f.m_strName + "'");
        sql += " CHECK (" + rule + ")";
    }
    return sql;
}

namespace {

std::string IndexColumns(const std::vector<CDaoIndexFieldInfo>& fields)
{
    std::string out = "(";
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? ", " : "") + QuoteName(fields[i].m_strName) + (fields[i].m_bDescending ? " DESC" : "");
    return out + ")";
}

// Writes columns, then the primary key, then references, because SQLite wants table constraints
// after all the columns. The other indexes are not part of this text; CreateTable and RebuildTable
// make them with CreateIndexOf.
std::string CreateTableSql(const Table& table, const CString& asName)
{
    std::string sql = "CREATE TABLE " + QuoteName(asName) + " (";
    bool first = true;
    auto next = [&] {
        sql += first ? "\n  " : ",\n  ";
        first = false;
    };
    const int primary = FindPrimary(table);
    bool primaryDone = false;
    for (const CDaoFieldInfo& f : table.fields) {
        next();
        sql += ColumnSql(table, f);
        primaryDone = primaryDone || AutoKey(table, f);
    }
    // A key already written inside its column by ColumnSql must not be repeated, as SQLite refuses
    // a table with two primary keys.
    if (primary >= 0 && !primaryDone) {
        next();
        sql += "CONSTRAINT " + QuoteName(table.indexes[primary].name) + " PRIMARY KEY " + IndexColumns(table.indexes[primary].fields);
    }
    // Each entry becomes an enforced FOREIGN KEY without a look at dbRelationDontEnforce, so an
    // unenforced relation must stay out of table.relations and go through SaveLooseRelation.
    for (const Relation& r : table.relations) {
        next();
        std::string from = "(", to = "(";
        for (size_t i = 0; i < r.fields.size(); ++i) {
            from += (i ? ", " : "") + QuoteName(r.fields[i].m_strForeignName);
            to += (i ? ", " : "") + QuoteName(r.fields[i].m_strName);
        }
        sql += "CONSTRAINT " + QuoteName(r.name) + " FOREIGN KEY " + from + ") REFERENCES " + QuoteName(r.table) + " " + to
               + ")";
        // Cascade wins when both delete flags are set. With neither, RESTRICT is written, which
        // LoadRelations reads back as no flag.
        sql += (r.attributes & dbRelationDeleteCascade)   ? " ON DELETE CASCADE"
               : (r.attributes & dbRelationDeleteSetNull) ? " ON DELETE SET NULL"
                                                          : " ON DELETE RESTRICT";
        sql += (r.attributes & dbRelationUpdateCascade) ? " ON UPDATE CASCADE" : " ON UPDATE RESTRICT";
    }
    // Nothing was written, so there are no columns, and SQLite has no empty tables.
    if (first)
        Throw(kEngineError, "no field defined for table '" + table.name + "'");
    return sql + "\n)";
}

void SaveMeta(sqlite3* db, const char* kind, const CString& table, const CString& name, long long seq, const CString& a,
              const CString& b)
{
    // The layer's table is made when the first record needs it, so a file with nothing to record
    // does not get one. Replacing on the key (kind, tbl, name, seq) lets the same record be saved
    // twice.
    EnsureMeta(db);
    Statement s(db, std::string("INSERT OR REPLACE INTO ") + kMetaTable + " (kind, tbl, name, seq, a, b) VALUES (?, ?, ?, ?, ?, ?)");
    s.Bind(1, CString(kind)).Bind(2, table).Bind(3, name).Bind(4, seq).Bind(5, a).Bind(6, b).Run();
}

// SQLite's list of tables finds a name through its own hash, not by reading its schema table.
bool MainTableExists(sqlite3* db, const char* name)
{
    Statement s(db, "SELECT 1 FROM pragma_table_list(?) WHERE schema = 'main' AND type = 'table'");
    s.Bind(1, CString(name));
    return s.Step();
}

bool HasMeta(sqlite3* db) { return MainTableExists(db, kMetaTable); }

} // namespace

bool HasRecordsTable(sqlite3* db) { return HasMeta(db); }

// Reads the records of every table in one pass, keyed by folded table name, for a caller that
// loads many tables and hands each its share through KnownTable instead of querying once per
// table. Relation rows are left to LoadLooseRelations.
std::unordered_map<std::string, std::vector<TableRecord>> LoadTableRecords(sqlite3* db)
{
    std::unordered_map<std::string, std::vector<TableRecord>> records;
    Statement m(db, std::string("SELECT tbl, kind, name, a FROM ") + kMetaTable + " WHERE kind <> 'relation'");
    while (m.Step())
        records[Folded(m.Text(0))].push_back(TableRecord{m.Raw(1), m.Text(2), m.Raw(3)});
    return records;
}

void SaveTableRecords(sqlite3* db, const Table& table)
{
    // Keeps just what the schema cannot show. A counter that AutoKey accepts is visible as
    // AUTOINCREMENT, and a primary index is set to required by LoadTable, so neither gets a
    // record. An index both required and foreign is stored as "RF". Old records are not removed
    // here; RebuildTable calls ForgetTable first for that.
    for (const CDaoFieldInfo& f : table.fields)
        if ((f.m_lAttributes & dbAutoIncrField) && !AutoKey(table, f))
            SaveMeta(db, "autoincrement", table.name, f.m_strName, 0, CString(), CString());
    for (const Index& index : table.indexes)
        if (!index.primary && (index.required || index.foreign))
            SaveMeta(db, "index", table.name, index.name, 0, CString(index.required ? "R" : "") + (index.foreign ? "F" : ""),
                     CString());
}

bool IsEnclosedExpression(const std::string& utf8)
{
    sqltext::Rules rules;
    rules.engineExpression = true;
    return sqltext::Check(utf8, rules) == sqltext::Fault::kNone;
}

// --- Lookups -------------------------------------------------------------------------------------
int FindField(const Table& table, const CString& name)
{
    for (size_t i = 0; i < table.fields.size(); ++i)
        if (SameName(table.fields[i].m_strName, name))
            return static_cast<int>(i);
    return -1;
}

int FindIndex(const Table& table, const CString& name)
{
    for (size_t i = 0; i < table.indexes.size(); ++i)
        if (SameName(table.indexes[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int FindPrimary(const Table& table)
{
    for (size_t i = 0; i < table.indexes.size(); ++i)
        if (table.indexes[i].primary)
            return static_cast<int>(i);
    return -1;
}

namespace {
const char* ProgramObjects()
{
    // The underscore is escaped because LIKE takes a bare one for any character, which would also
    // hide a table called sqliteXdata. The second name must stay equal to kDaoRecordsTable, or the
    // layer's own table would show up among the program's.
    return "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> '_vandrel_dao'";
}
} // namespace

bool FindObject(sqlite3* db, const char* type, const CString& name, CString* exact)
{
    // The parameters are numbered because the name appears before the type in the text; ?1 and ?2
    // tie each bind to its place whatever the order. `exact` receives the spelling the file uses,
    // which the functions taking an exactName rely on.
    Statement s(db, std::string("SELECT name FROM pragma_table_list(?2) WHERE schema = 'main' AND type = ?1 AND ") + ProgramObjects());
    s.Bind(1, CString(type)).Bind(2, name);
    if (!s.Step())
        return false;
    if (exact)
        *exact = s.Text(0);
    return true;
}

std::vector<CString> ListObjects(sqlite3* db, const char* type)
{
    std::vector<CString> names;
    Statement s(db, std::string("SELECT name FROM sqlite_master WHERE type = ? AND ") + ProgramObjects()
                        + " ORDER BY name COLLATE NOCASE");
    s.Bind(1, CString(type));
    while (s.Step())
        names.push_back(s.Text(0));
    return names;
}

std::string ObjectSql(sqlite3* db, const CString& exactName)
{
    // This comparison is case-sensitive, unlike FindObject, so pass the exact name. An unknown
    // name gives an empty string, which ParseCreateTable reads as a table with nothing to tell.
    Statement s(db, "SELECT sql FROM sqlite_master WHERE name = ?");
    s.Bind(1, exactName);
    return s.Step() ? s.Raw(0) : std::string();
}

std::vector<Relation> LoadRelations(sqlite3* db, const CString& exactName, const std::string& createSql)
{
    const ParsedTable parsed = ParseCreateTable(createSql);
    std::vector<Relation> relations;
    std::map<long long, size_t> byId;
    Statement s(db, "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(?) ORDER BY id, seq");
    s.Bind(1, exactName);
    std::vector<bool> implicitTo;
    while (s.Step()) {
        const long long id = s.Int(0);
        auto found = byId.find(id);
        if (found == byId.end()) {
            Relation r;
            r.table = s.Text(1);
            r.foreignTable = exactName;
            // NO ACTION and RESTRICT both leave the flags clear, so a rebuild writes either as
            // RESTRICT.
            const std::string onUpdate = Upper(s.Raw(4)), onDelete = Upper(s.Raw(5));
            if (onDelete == "CASCADE")
                r.attributes |= dbRelationDeleteCascade;
            else if (onDelete == "SET NULL")
                r.attributes |= dbRelationDeleteSetNull;
            if (onUpdate == "CASCADE")
                r.attributes |= dbRelationUpdateCascade;
            found = byId.emplace(id, relations.size()).first;
            relations.push_back(r);
            implicitTo.push_back(false);
        }
        CDaoRelationFieldInfo couple;
        couple.m_strForeignName = s.Text(2);
        couple.m_strName = s.Text(3);
        // A NULL "to" means the reference names no columns. The lookup of the key waits until all
        // rows are read; `implicitTo` runs parallel to `relations`.
        if (s.IsNull(3))
            implicitTo[found->second] = true;
        relations[found->second].fields.push_back(couple);
    }
    for (size_t k = 0; k < relations.size(); ++k) {
        Relation& r = relations[k];
        if (implicitTo[k]) {
            // "REFERENCES t" alone names the referenced table's primary key.
            std::vector<std::pair<long long, CString>> key;
            Statement pk(db, "SELECT pk, name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
            pk.Bind(1, r.table);
            while (pk.Step())
                key.emplace_back(pk.Int(0), pk.Text(1));
            // Columns pair with the key by rank. If the referenced table is not there yet or its
            // key is shorter, the referencing column's own name stands in, so the field is not
            // left empty.
            for (size_t i = 0; i < r.fields.size(); ++i)
                if (r.fields[i].m_strName.IsEmpty())
                    r.fields[i].m_strName = i < key.size() ? key[i].second : r.fields[i].m_strForeignName;
        }
        // A named reference matches on table, number of columns and each column in order; the
        // first match gives the name.
        for (const ParsedTable::Reference& ref : parsed.references) {
            if (ref.name.IsEmpty() || !SameName(ref.table, r.table) || ref.columns.size() != r.fields.size())
                continue;
            bool same = true;
            for (size_t i = 0; i < ref.columns.size() && same; ++i)
                same = SameName(ref.columns[i], r.fields[i].m_strForeignName);
            if (same) {
                r.name = ref.name;
                break;
            }
        }
        if (r.name.IsEmpty()) {
            CString made;
            // An unnamed reference gets a name made from its position: the second one in orders,
            // pointing at customers, is orders_customers_2. It is not stored, so it can change
            // when references are added or removed.
            made.Format("%s_%s_%d", exactName.GetString(), r.table.GetString(), static_cast<int>(k + 1));
            r.name = made;
        }
    }
    return relations;
}

Table LoadTable(sqlite3* db, const CString& exactName, const KnownTable& known)
{
    Table table;
    table.name = exactName;
    const std::string sql = known.sql ? *known.sql : ObjectSql(db, exactName);
    const ParsedTable parsed = ParseCreateTable(sql);
    // A negative hasRecords means the caller does not know, so the file is asked.
    const bool meta = known.hasRecords >= 0 ? known.hasRecords != 0 : HasMeta(db);
    std::set<std::string> autoIncrement = parsed.autoIncrement;
    std::map<std::string, std::string> indexFlags;
    // Both sources of records go through here. Counters from the records join those found as
    // AUTOINCREMENT in the text, so the field loop tests one set.
    const auto take = [&](const TableRecord& record) {
        if (record.kind == "autoincrement")
            autoIncrement.insert(Folded(record.name));
        else if (record.kind == "index")
            indexFlags[Folded(record.name)] = record.a;
    };
    if (known.records) {
        for (const TableRecord& record : *known.records)
            take(record);
    } else if (meta) {
        Statement m(db, std::string("SELECT kind, name, a FROM ") + kMetaTable + " WHERE tbl = ? COLLATE NOCASE");
        m.Bind(1, exactName);
        while (m.Step())
            take(TableRecord{m.Raw(0), m.Text(1), m.Raw(2)});
    }
    std::vector<std::pair<long long, CString>> key;
    {
        Statement s(db, "SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid");
        s.Bind(1, exactName);
        while (s.Step()) {
            CDaoFieldInfo f;
            f.m_strName = s.Text(1);
            ReadType(s.Raw(2), f);
            f.m_strDeclaredType = s.Text(2);
            // SQLite counts columns from 0 and the record from 1; the clamp keeps the value within
            // a short.
            f.m_nOrdinalPosition = static_cast<short>(std::clamp<long long>(s.Int(0) + 1, 0, 0x7FFF));
            f.m_bRequired = s.Int(3) != 0;
            if (!s.IsNull(4))
                f.m_strDefaultValue = ReadDefault(s.Raw(4));
            const std::string folded = Folded(f.m_strName);
            if (auto rule = parsed.checks.find(folded); rule != parsed.checks.end())
                f.m_strValidationRule = rule->second;
            if (autoIncrement.count(folded))
                f.m_lAttributes |= dbAutoIncrField;
            // The pk column is the field's rank within the key, not a flag. Rows arrive in column
            // order, so for PRIMARY KEY (b, a) on columns a, b this collects (2, a), (1, b), to be
            // sorted below.
            if (s.Int(5) > 0)
                key.emplace_back(s.Int(5), f.m_strName);
            table.fields.push_back(f);
        }
    }
    std::vector<Index> others;
    // Stays false for an INTEGER PRIMARY KEY that is the row id, as SQLite keeps no separate index
    // for it and no "pk" entry is listed.
    std::vector<bool> keyDescending(key.size(), false);
    {
        // The order also fixes the numbers given to UNIQUE constraints below, so it must not
        // depend on chance.
        Statement s(db, "SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq DESC");
        s.Bind(1, exactName);
        std::vector<std::pair<CString, std::pair<bool, std::string>>> listed;
        while (s.Step())
            listed.push_back({s.Text(0), {s.Int(1) != 0, s.Raw(2)}});
        int made = 0;
        for (const auto& [name, detail] : listed) {
            Index index;
            index.name = name;
            index.unique = detail.first;
            // index_xinfo also lists the columns SQLite appends to find the row; key = 1 leaves
            // just those the index was declared with.
            Statement c(db, "SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
            c.Bind(1, name);
            while (c.Step()) {
                CDaoIndexFieldInfo field;
                field.m_strName = c.Text(0);
                field.m_bDescending = c.Int(1) != 0;
                index.fields.push_back(field);
            }
            // The key's own index adds only its sort directions, in key order; the primary entry
            // itself is made from `key` after the loop.
            if (detail.second == "pk") {
                for (size_t i = 0; i < index.fields.size() && i < keyDescending.size(); ++i)
                    keyDescending[i] = index.fields[i].m_bDescending;
                continue;
            }
            if (detail.second == "u") {
                // SQLite's name for such an index begins with sqlite_, which it refuses for an
                // index made by a statement. The made name, such as orders_unique_1, can be used
                // in CREATE INDEX when the table is rebuilt.
                index.constraint = true;
                index.name.Format("%s_unique_%d", exactName.GetString(), ++made);
            }
            // Looked up after the renaming, because records are saved under the name the layer
            // gives out.
            if (auto flags = indexFlags.find(Folded(index.name)); flags != indexFlags.end()) {
                index.required = flags->second.find('R') != std::string::npos;
                index.foreign = flags->second.find('F') != std::string::npos;
            }
            others.push_back(index);
        }
    }
    if (!key.empty()) {
        // Sorting by rank puts the fields in the order `keyDescending` was filled in, so position
        // i means the same field in both.
        std::sort(key.begin(), key.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Index primary;
        primary.name = parsed.primaryName.IsEmpty() ? CString("PrimaryKey") : parsed.primaryName;
        primary.primary = primary.unique = primary.required = true;
        for (size_t i = 0; i < key.size(); ++i) {
            CDaoIndexFieldInfo field;
            field.m_strName = key[i].second;
            field.m_bDescending = keyDescending[i];
            primary.fields.push_back(field);
        }
        // The primary key comes first in the list, followed by the other indexes in the order they
        // were read.
        table.indexes.push_back(primary);
    }
    table.indexes.insert(table.indexes.end(), others.begin(), others.end());
    table.relations = known.relations ? *known.relations : LoadRelations(db, exactName, sql);
    return table;
}

std::vector<Relation> LoadLooseRelations(sqlite3* db)
{
    std::vector<Relation> relations;
    if (!HasMeta(db))
        return relations;
    // Sorting by name and then seq brings each relation's head row, seq 0, before its field pairs.
    Statement s(db, std::string("SELECT tbl, name, seq, a, b FROM ") + kMetaTable + " WHERE kind = 'relation' ORDER BY name, seq");
    while (s.Step()) {
        const CString name = s.Text(1);
        // A change of name starts a new relation even without a head row, so stray pairs are not
        // added to the relation before them.
        if (s.Int(2) == 0 || relations.empty() || !SameName(relations.back().name, name)) {
            Relation r;
            r.name = name;
            r.foreignTable = s.Text(0);
            relations.push_back(r);
        }
        Relation& r = relations.back();
        if (s.Int(2) == 0) {
            r.table = s.Text(3);
            // The flag is set again on reading, so a relation from this table counts as unenforced
            // whatever number was stored.
            r.attributes = static_cast<long>(std::strtol(s.Raw(4).c_str(), nullptr, 10)) | dbRelationDontEnforce;
        } else {
            CDaoRelationFieldInfo couple;
            couple.m_strName = s.Text(3);
            couple.m_strForeignName = s.Text(4);
            r.fields.push_back(couple);
        }
    }
    return relations;
}

// --- Writing -------------------------------------------------------------------------------------
void EnsureMeta(sqlite3* db)
{
    // The primary key is what lets SaveMeta replace a record instead of adding a second one.
    Exec(db, std::string("CREATE TABLE IF NOT EXISTS ") + kMetaTable
                 + " (kind TEXT NOT NULL, tbl TEXT NOT NULL, name TEXT NOT NULL, seq INTEGER NOT NULL,"
                   " a TEXT, b TEXT, PRIMARY KEY (kind, tbl, name, seq))");
}

void CreateIndexOf(sqlite3* db, const Table& table, const Index& index)
{
    CheckName(index.name);
    if (index.fields.empty())
        Throw(kEngineError, "no field defined for index '" + index.name + "'");
    // SQLite can read an unknown name in double quotes as a string and index that constant, so the
    // fields are checked first; the caller then gets 3265 with the field's name.
    for (const CDaoIndexFieldInfo& f : index.fields)
        if (FindField(table, f.m_strName) < 0)
            Throw(kDaoNotInCollection, "no such field: " + f.m_strName);
    Exec(db, std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " + QuoteName(index.name) + " ON "
                 + QuoteName(table.name) + " " + IndexColumns(index.fields));
}

// Runs several statements without a transaction of its own; the caller holds one if a failing
// index is to take the new table with it. The text is returned so that it can serve as the known
// CREATE text without being read back from the file.
std::string CreateTable(sqlite3* db, const Table& table)
{
    CheckName(table.name);
    const int primary = FindPrimary(table);
    if (primary >= 0) {
        CheckName(table.indexes[primary].name);
        for (const CDaoIndexFieldInfo& f : table.indexes[primary].fields)
            if (FindField(table, f.m_strName) < 0)
                Throw(kDaoNotInCollection, "no such field: " + f.m_strName);
    }
    std::string sql = CreateTableSql(table, table.name);
    Exec(db, sql);
    // The table must exist before its indexes. The primary one is already part of the CREATE text.
    for (const Index& index : table.indexes)
        if (!index.primary)
            CreateIndexOf(db, table, index);
    SaveTableRecords(db, table);
    return sql;
}

void ForgetTable(sqlite3* db, const CString& name)
{
    if (!HasMeta(db))
        return;
    // Relation rows are kept, because they describe links between tables and outlive a rebuild;
    // ForgetLooseRelation removes those.
    Statement s(db, std::string("DELETE FROM ") + kMetaTable + " WHERE kind <> 'relation' AND tbl = ? COLLATE NOCASE");
    s.Bind(1, name).Run();
}

void SaveLooseRelation(sqlite3* db, const Relation& r)
{
    // Writes the head row, then pairs numbered from 1. Saving again under the same name replaces
    // rows with equal numbers but does not remove higher ones, so call ForgetLooseRelation first
    // when the number of fields may shrink.
    CString attributes;
    attributes.Format("%ld", r.attributes);
    SaveMeta(db, "relation", r.foreignTable, r.name, 0, r.table, attributes);
    for (size_t i = 0; i < r.fields.size(); ++i)
        SaveMeta(db, "relation", r.foreignTable, r.name, static_cast<long long>(i + 1), r.fields[i].m_strName,
                 r.fields[i].m_strForeignName);
}

void ForgetLooseRelation(sqlite3* db, const CString& name)
{
    if (!HasMeta(db))
        return;
    Statement s(db, std::string("DELETE FROM ") + kMetaTable + " WHERE kind = 'relation' AND name = ? COLLATE NOCASE");
    s.Bind(1, name).Run();
}

// SQLite has no nested BEGIN. Autocommit being off means a transaction is open already, and a
// savepoint then marks the start of this change within it.
Transaction::Transaction(sqlite3* db) : m_db(db), m_nested(!sqlite3_get_autocommit(db))
{
    Exec(db, m_nested ? "SAVEPOINT dao_change" : "BEGIN");
    m_open = true;
}

Transaction::~Transaction()
{
    // Inside the caller's transaction only this change goes; the caller's
    // own stays open (or is gone already when SQLite rolled it back itself).
    if (m_open)
        sqlite3_exec(m_db, m_nested ? "ROLLBACK TO dao_change; RELEASE dao_change" : "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    // If this throws, m_open is still set and the destructor rolls the change back.
    Exec(m_db, m_nested ? "RELEASE dao_change" : "COMMIT");
    m_open = false;
}

namespace {
// Foreign keys off while a table is rebuilt (SQLite takes the setting only
// outside a transaction), as they were afterwards whatever happens.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(sqlite3* db) : m_db(db)
    {
        // Inside a transaction SQLite ignores the setting without an error, and dropping the table
        // would then act on the rows that refer to it. The refusal comes before anything is
        // touched.
        if (!sqlite3_get_autocommit(db))
            Throw(kEngineError, "a table cannot be rebuilt inside a transaction");
        Statement state(db, "PRAGMA foreign_keys");
        m_wasOn = state.Step() && state.Int(0) != 0;
        Exec(db, "PRAGMA foreign_keys = OFF");
    }
    ~ForeignKeysOff()
    {
        if (m_wasOn)
            sqlite3_exec(m_db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_db;
    bool m_wasOn = true;
};

void CheckReferences(sqlite3* db, const CString& table)
{
    // Each result row is one row of `table` whose reference finds nothing; the first is enough to
    // fail. The check works with enforcement off, which is when RebuildTable needs it.
    Statement check(db, "SELECT \"table\" FROM pragma_foreign_key_check(?)");
    check.Bind(1, table);
    if (check.Step())
        Throw(kRowsRefused, "FOREIGN KEY constraint failed: a row of '" + table + "' has no row of '" + check.Text(0) + "'");
}

// The high-water mark of an AUTOINCREMENT table (-1 when none).
long long Sequence(sqlite3* db, const CString& table)
{
    // SQLite makes sqlite_sequence with the first AUTOINCREMENT table, and a query naming it
    // before that would fail to prepare.
    if (!MainTableExists(db, "sqlite_sequence"))
        return -1;
    Statement s(db, "SELECT seq FROM sqlite_sequence WHERE name = ?");
    s.Bind(1, table);
    return s.Step() ? s.Int(0) : -1;
}
} // namespace

void RebuildTable(sqlite3* db, const Table& before, const Table& after, const std::vector<CString>& sources,
                  const std::vector<CString>& alsoCheck)
{
    // The rows wait in a temporary table while the table is made again under
    // its own name: no rename, so other tables' references and views keep
    // their text, and SQLite changes its schema by one table only.
    ForeignKeysOff foreignKeysOff(db);
    // Declared after foreignKeysOff so that it is destroyed first: the transaction has to end
    // before SQLite accepts the setting that turns foreign keys on again.
    Transaction transaction(db);
    const std::string table = QuoteName(before.name);
    const std::string kept = "temp." + QuoteName(CString(kRebuildTable));
    // The temporary Statement is gone at the end of this line, so no open read stands in the way
    // of DROP TABLE.
    const bool rows = Statement(db, "SELECT 1 FROM " + table + " LIMIT 1").Step();
    // Must be read before the drop, which also removes the table's row from sqlite_sequence.
    const long long sequence = Sequence(db, before.name);
    if (rows)
        Exec(db, "CREATE TEMP TABLE " + QuoteName(CString(kRebuildTable)) + " AS SELECT * FROM " + table);
    // With enforcement on, SQLite would delete the rows first and so cascade into, or be refused
    // by, the tables that refer to them. The indexes go with the table and are made again below.
    Exec(db, "DROP TABLE " + table);
    Exec(db, CreateTableSql(after, after.name));
    if (rows) {
        std::string to, from;
        for (size_t i = 0; i < after.fields.size(); ++i) {
            // sources[i] names the old field whose values field i takes; empty or absent means the
            // field of the same name. With fields id, label and sources id, name, the copy reads
            // INSERT INTO t (id, label) SELECT id, name.
            const CString source = i < sources.size() && !sources[i].IsEmpty() ? sources[i] : after.fields[i].m_strName;
            const int old = FindField(before, source);
            // A field without an old counterpart is left out of the INSERT and takes its default,
            // or NULL. If it is required and has no default, the INSERT fails and the whole
            // rebuild is undone.
            if (old < 0)
                continue;
            to += (to.empty() ? "" : ", ") + QuoteName(after.fields[i].m_strName);
            from += (from.empty() ? "" : ", ") + QuoteName(before.fields[static_cast<size_t>(old)].m_strName);
        }
        if (!to.empty())
            Exec(db, "INSERT INTO " + QuoteName(after.name) + " (" + to + ") SELECT " + from + " FROM " + kept);
        Exec(db, "DROP TABLE " + kept);
    }
    // A UNIQUE constraint read from the old text returns here as a unique index under its made
    // name, since CreateTableSql writes no UNIQUE clause.
    for (const Index& index : after.indexes)
        if (!index.primary)
            CreateIndexOf(db, after, index);
    // Old records go before the new are written, so those of a dropped or renamed field or index
    // do not linger.
    ForgetTable(db, before.name);
    SaveTableRecords(db, after);
    if (sequence > 0 && std::any_of(after.fields.begin(), after.fields.end(), [&](const CDaoFieldInfo& f) { return AutoKey(after, f); })) {
        // Numbers handed out before stay used.
        Statement(db, "DELETE FROM sqlite_sequence WHERE name = ?").Bind(1, after.name).Run();
        Statement(db, "INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)").Bind(1, after.name).Bind(2, sequence).Run();
    }
    // The rows were copied unchecked, so both directions are tested before the commit: this
    // table's own references, then those of the tables in `alsoCheck`. A failure throws and the
    // destructors restore the old table.
    CheckReferences(db, after.name);
    for (const CString& other : alsoCheck)
        CheckReferences(db, other);
    transaction.Commit();
}

CString ViewSelect(const std::string& createSql)
{
    std::vector<Token> t;
    if (!Tokenize(createSql, t))
        return CString();
    // The first AS outside brackets ends the view's heading, as in CREATE VIEW v (a, b) AS SELECT
    // ...; later ones are column aliases within the query. A view whose quoted name is "as" is a
    // Name token and does not match.
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (IsPunct(t, i, '('))
            ++depth;
        else if (IsPunct(t, i, ')'))
            --depth;
        else if (depth == 0 && IsWord(t, i, "AS"))
            return CString::FromUtf8(Trim(createSql.substr(t[i].end)));
    }
    return CString();
}

} // namespace dao

CString DaoFieldTypeText(const CDaoFieldInfo& field) { return CString(dao::TypeName(field).c_str()); }
