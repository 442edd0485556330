#pragma once
// The words of a SQL script as the interface driver writes them: its comment
// texts, string delimiter, escape and continuation characters. Statements
// end with ";" outside strings and comments.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

struct SqlDialect {
    std::string commentStart;    // empty: the driver has no comment of its own
    std::string commentEnd;      // empty: a comment ends with its line
    std::string stringDelimiter; // empty: "'"
    char escape = '\0';          // inside strings, takes the next character as it is
    char continuation = '\0';    // at the end of a line, joins the next one
    int tabSpacing = 8;          // columns of a tab, for positions in messages
};

enum class SqlTokenKind {
    Word,   // a name or keyword as written
    Quoted, // a name between double quotes, without them
    String, // a literal, delimiters included, as written
    Number,
    Symbol, // one character
    End,    // the ";" or the end of the input
};

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::End;
    std::string text;
    size_t begin = 0; // bytes of the script the token covers
    size_t end = 0;
    int line = 1;
    int column = 1;
};

// A problem the lexer met, with where it begins.
struct SqlLexProblem {
    int line = 1;
    int column = 1;
    std::string expected; // what would have ended it, in the code page
};

// One statement: its tokens, the last of kind End.
struct SqlStatement {
    std::vector<SqlToken> tokens;
    std::vector<SqlLexProblem> problems;
    bool tooLong = false; // more tokens than a statement may hold: the rest were dropped
};

class SqlLexer {
public:
    SqlLexer(std::string_view script, SqlDialect dialect);

    // The next statement; false at the end of the input (nothing left but
    // blanks and comments).
    bool NextStatement(SqlStatement& statement);

    // At most this many tokens a statement.
    static constexpr size_t kMaxTokens = 250'000;

private:
    bool AtText(std::string_view text) const;
    void Advance(size_t count);
    void SkipBlanksAndComments(SqlStatement& statement);
    bool ReadToken(SqlToken& token, SqlStatement& statement);

    std::string_view m_script;
    SqlDialect m_dialect;
    size_t m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

} // namespace kx
