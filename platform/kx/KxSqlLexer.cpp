/*
 * Cuts an SQL script into statements made of tokens, following the dialect's string delimiter,
 * escape, comment and continuation marks. NextStatement calls ReadToken until a ";" symbol or the
 * end of the script, and ReadToken first skips blanks and comments. Position, line and column are
 * state shared by these methods and move together in Advance. Something left open goes into the
 * statement's problems with the place where it started, and the rest of the script is taken as
 * part of it.
 */
#include "platform/kx/KxSqlLexer.h"

#include "platform/core/String.h"

#include <algorithm>

namespace kx {

namespace {

bool IsWordByte(unsigned char c)
{
    // Bytes from 0x80 up belong to words, so accented letters do not split a name; the parameter
    // is unsigned because a plain char could hold them as negative values.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#' || c == '@' || c >= 0x80;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The text that would have ended what was left open, in the code page.
std::string Closing(const std::string& text) { return Utf8ToAnsi("« ") + text + Utf8ToAnsi(" »"); }

} // namespace

SqlLexer::SqlLexer(std::string_view script, SqlDialect dialect) : m_script(script), m_dialect(std::move(dialect))
{
    // AtText does not match an empty text, so without this default no string would be recognised.
    if (m_dialect.stringDelimiter.empty())
        m_dialect.stringDelimiter = "'";
    // Advance divides by the spacing, so it must not be 0.
    m_dialect.tabSpacing = std::clamp(m_dialect.tabSpacing, 1, 50);
    // A comment text of blanks only would match everywhere.
    if (std::all_of(m_dialect.commentStart.begin(), m_dialect.commentStart.end(), IsBlank))
        m_dialect.commentStart.clear();
}

bool SqlLexer::AtText(std::string_view text) const
{
    return !text.empty() && m_script.substr(m_pos, text.size()) == text;
}

void SqlLexer::Advance(size_t count)
{
    // Stops at the end of the script, so callers may ask for more than is left, as after an escape
    // character in last position.
    for (size_t end = std::min(m_pos + count, m_script.size()); m_pos < end; ++m_pos) {
        const char c = m_script[m_pos];
        if (c == '\n') {
            ++m_line;
            m_column = 1;
        } else if (c == '\t') {
            // Goes to the first column past the tab stop: with a spacing of 4, column 1 gives 5,
            // and columns 5 to 8 give 9.
            m_column = ((m_column - 1) / m_dialect.tabSpacing + 1) * m_dialect.tabSpacing + 1;
        } else if (c != '\r') {
            ++m_column;
        }
    }
}

void SqlLexer::SkipBlanksAndComments(SqlStatement& statement)
{
    while (m_pos < m_script.size()) {
        const char c = m_script[m_pos];
        if (IsBlank(c)) {
            Advance(1);
            continue;
        }
        // A continuation character with nothing but blanks after it on its
        // line joins the next line.
        if (m_dialect.continuation != '\0' && c == m_dialect.continuation) {
            size_t next = m_pos + 1;
            while (next < m_script.size() && (m_script[next] == ' ' || m_script[next] == '\t' || m_script[next] == '\r'))
                ++next;
            if (next >= m_script.size() || m_script[next] == '\n') {
                Advance(next + 1 - m_pos);
                continue;
            }
        }
        if (AtText(m_dialect.commentStart)) {
            // The place is kept before advancing, so that an unclosed comment is reported where it
            // opens. An empty commentEnd means that the comment runs to the end of its line; the
            // script ending first is then no problem. The first end text closes the comment, so
            // comments do not nest.
            const int line = m_line;
            const int column = m_column;
            Advance(m_dialect.commentStart.size());
            const std::string_view end = m_dialect.commentEnd.empty() ? std::string_view("\n") : m_dialect.commentEnd;
            const size_t found = m_script.find(end, m_pos);
            if (found == std::string_view::npos) {
                if (!m_dialect.commentEnd.empty())
                    statement.problems.push_back({line, column, Closing(m_dialect.commentEnd)});
                Advance(m_script.size() - m_pos);
            } else {
                Advance(found + end.size() - m_pos);
            }
            continue;
        }
        // SQL's own line comments, whatever the driver adds.
        if (AtText("--")) {
            const size_t found = m_script.find('\n', m_pos);
            Advance((found == std::string_view::npos ? m_script.size() : found + 1) - m_pos);
            continue;
        }
        return;
    }
}

bool SqlLexer::ReadToken(SqlToken& token, SqlStatement& statement)
{
    SkipBlanksAndComments(statement);
    token = SqlToken{};
    token.begin = m_pos;
    token.line = m_line;
    token.column = m_column;
    if (m_pos >= m_script.size()) {
        token.kind = SqlTokenKind::End;
        token.end = m_pos;
        return false;
    }
    const char c = m_script[m_pos];
    const std::string& delimiter = m_dialect.stringDelimiter;
    // The dialect's delimiter is tested first, so when it is the double quote such text is read as
    // a string, not as a quoted name.
    if (AtText(delimiter)) {
        // Doubled, the delimiter stands for itself; the escape character
        // takes the next character as it is.
        token.kind = SqlTokenKind::String;
        Advance(delimiter.size());
        bool closed = false;
        while (m_pos < m_script.size()) {
            if (m_dialect.escape != '\0' && m_script[m_pos] == m_dialect.escape) {
                Advance(2);
                continue;
            }
            if (AtText(delimiter)) {
                Advance(delimiter.size());
                if (AtText(delimiter)) {
                    Advance(delimiter.size());
                    continue;
                }
                closed = true;
                break;
            }
            Advance(1);
        }
        if (!closed)
            statement.problems.push_back({token.line, token.column, Closing(delimiter)});
    } else if (c == '"') {
        token.kind = SqlTokenKind::Quoted;
        Advance(1);
        bool closed = false;
        while (m_pos < m_script.size()) {
            if (m_script[m_pos] == '"') {
                Advance(1);
                if (m_pos < m_script.size() && m_script[m_pos] == '"') {
                    token.text += '"';
                    Advance(1);
                    continue;
                }
                closed = true;
                break;
            }
            token.text += m_script[m_pos];
            Advance(1);
        }
        if (!closed)
            statement.problems.push_back({token.line, token.column, Closing("\"")});
    } else if (c == '$' && [&] {
                   // A dollar-quoted body ($$ ... $$ or $tag$ ... $tag$) holds
                   // statements of its own, ";" included.
                   size_t close = m_pos + 1;
                   // A tag does not begin with a digit, so $1 opens no body and is read below as a
                   // word.
                   while (close < m_script.size() && IsWordByte(static_cast<unsigned char>(m_script[close])) &&
                          m_script[close] != '$' && !(close == m_pos + 1 && IsDigit(m_script[close])))
                       ++close;
                   return close < m_script.size() && m_script[close] == '$';
               }()) {
        token.kind = SqlTokenKind::String;
        // The tag keeps both its dollar signs, and the same text must close the body: a $$ inside
        // $a$ ... $a$ is passed over.
        const size_t tagEnd = m_script.find('$', m_pos + 1);
        const std::string tag(m_script.substr(m_pos, tagEnd + 1 - m_pos));
        Advance(tag.size());
        const size_t found = m_script.find(tag, m_pos);
        if (found == std::string_view::npos) {
            statement.problems.push_back({token.line, token.column, Closing(tag)});
            Advance(m_script.size() - m_pos);
        } else {
            Advance(found + tag.size() - m_pos);
        }
    } else if (IsWordByte(static_cast<unsigned char>(c))) {
        while (m_pos < m_script.size() && IsWordByte(static_cast<unsigned char>(m_script[m_pos])))
            Advance(1);
        const std::string_view word = m_script.substr(token.begin, m_pos - token.begin);
        // Digits alone make a Number: 4x is a Word. A point joins the number when a digit follows,
        // so 12.5 is one token, while "12." gives 12 and then a symbol.
        token.kind = std::all_of(word.begin(), word.end(), IsDigit) ? SqlTokenKind::Number : SqlTokenKind::Word;
        if (token.kind == SqlTokenKind::Number && m_pos + 1 < m_script.size() && m_script[m_pos] == '.' &&
            IsDigit(m_script[m_pos + 1])) {
            Advance(1);
            while (m_pos < m_script.size() && IsDigit(m_script[m_pos]))
                Advance(1);
        }
    } else {
        token.kind = SqlTokenKind::Symbol;
        Advance(1);
    }
    token.end = m_pos;
    // A quoted name already has its content in text, with a doubled quote reduced to one; other
    // kinds keep the script's bytes, delimiters included.
    if (token.kind != SqlTokenKind::Quoted)
        token.text.assign(m_script.substr(token.begin, token.end - token.begin));
    return true;
}

// For "a; b" the first call gives a and End, the second b and End, and the third answers false. A
// lone ";" is a statement with just its End token.
bool SqlLexer::NextStatement(SqlStatement& statement)
{
    statement.tokens.clear();
    statement.problems.clear();
    statement.tooLong = false;
    SqlToken token;
    while (ReadToken(token, statement)) {
        if (token.kind == SqlTokenKind::Symbol && token.text == ";") {
            token.kind = SqlTokenKind::End;
            statement.tokens.push_back(std::move(token));
            return true;
        }
        // Past kMaxTokens the tokens are dropped but reading goes on to the ";", so the next call
        // starts at the next statement. The End token is added without this test, so the list may
        // hold kMaxTokens + 1.
        if (statement.tokens.size() < kMaxTokens)
            statement.tokens.push_back(std::move(token));
        else
            statement.tooLong = true;
    }
    // The last statement may lack its ";".
    const bool any = !statement.tokens.empty() || !statement.problems.empty();
    // End is added even when false is answered. An unclosed comment after the last ";" leaves a
    // problem but no other token, and still answers true so that the caller sees the problem.
    statement.tokens.push_back(std::move(token));
    return any;
}

} // namespace kx
