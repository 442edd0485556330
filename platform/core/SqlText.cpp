#include "platform/core/SqlText.h"

namespace sqltext {

namespace {

enum class Reading { kPostgres, kSqlite };

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(unsigned char c) { return c == '_' || c == '$' || c >= 0x80 || IsAsciiLetter(c) || IsDigit(c); }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || IsLineBreak(c); }

class Scanner {
public:
    Scanner(std::string_view text, const Rules& rules, Reading reading)
        : m_text(text), m_rules(rules), m_reading(reading), m_comments(!rules.engineExpression)
    {
    }

    Fault Run()
    {
        while (m_at < m_text.size()) {
            const Fault fault = Next();
            if (fault != Fault::kNone)
                return fault;
        }
        if (m_depth != 0)
            return Fault::kParentheses;
        if (!m_any && m_rules.engineExpression)
            return Fault::kEmpty;
        return Fault::kNone;
    }

private:
    char At(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

    Fault Next()
    {
        const char c = m_text[m_at];
        const char next = At(m_at + 1);
        if (IsBlank(c)) {
            if (IsLineBreak(c) && !m_rules.severalLines)
                return Fault::kLineBreak;
            ++m_at;
            return Fault::kNone;
        }
        if (c == '-' && next == '-') {
            if (!m_comments)
                return Fault::kComment;
            // A comment that no line break of the text ends would swallow what follows it.
            const size_t end = m_text.find('\n', m_at);
            if (end == std::string_view::npos)
                return Fault::kUnclosed;
            m_at = end;
            return Fault::kNone;
        }
        if (c == '/' && next == '*')
            return m_comments ? BlockComment() : Fault::kComment;
        m_any = true;
        if (c == '\'' || c == '"' || (c == '`' && m_reading == Reading::kSqlite))
            return Quoted(c);
        if (c == '[' && m_reading == Reading::kSqlite) {
            const size_t close = m_text.find(']', m_at + 1);
            if (close == std::string_view::npos)
                return Fault::kUnclosed;
            m_at = close + 1;
            return Fault::kNone;
        }
        if (c == '$' && m_reading == Reading::kPostgres &&
            (m_at == 0 || !IsWordChar(static_cast<unsigned char>(m_text[m_at - 1])))) {
            const size_t tagEnd = DollarTagEnd();
            if (tagEnd != std::string_view::npos) {
                const std::string_view tag = m_text.substr(m_at, tagEnd - m_at);
                const size_t close = m_text.find(tag, tagEnd);
                if (close == std::string_view::npos)
                    return Fault::kUnclosed;
                m_at = close + tag.size();
                return Fault::kNone;
            }
        }
        if (IsDigit(static_cast<unsigned char>(c)) || (c == '.' && IsDigit(static_cast<unsigned char>(next)))) {
            // A number takes the sign of its exponent: "1e-5" holds no comment.
            ++m_at;
            while (m_at < m_text.size()) {
                const char d = m_text[m_at];
                const char before = m_text[m_at - 1];
                if (!IsWordChar(static_cast<unsigned char>(d)) && d != '.' &&
                    !((d == '+' || d == '-') && (before == 'e' || before == 'E')))
                    break;
                ++m_at;
            }
            return Fault::kNone;
        }
        if (IsWordChar(static_cast<unsigned char>(c))) {
            while (m_at < m_text.size() && IsWordChar(static_cast<unsigned char>(m_text[m_at])))
                ++m_at;
            return Fault::kNone;
        }
        ++m_at;
        switch (c) {
        case ';': return m_rules.statements ? Fault::kNone : Fault::kSemicolon;
        case '\\': return m_rules.script ? Fault::kBackslash : Fault::kNone;
        case '(': ++m_depth; return Fault::kNone;
        case ')': return --m_depth < 0 ? Fault::kParentheses : Fault::kNone;
        default: return Fault::kNone;
        }
    }

    // PostgreSQL nests block comments, SQLite ends one at the first "*/".
    Fault BlockComment()
    {
        int depth = 0;
        size_t i = m_at;
        while (i + 1 < m_text.size()) {
            if (m_text[i] == '/' && m_text[i + 1] == '*' && (depth == 0 || m_reading == Reading::kPostgres)) {
                ++depth;
                i += 2;
            } else if (m_text[i] == '*' && m_text[i + 1] == '/') {
                i += 2;
                if (--depth == 0) {
                    m_at = i;
                    return Fault::kNone;
                }
            } else {
                ++i;
            }
        }
        return Fault::kUnclosed;
    }

    // A quote doubled stays inside. A backslash just before a quote is
    // refused in a script: a reading that escapes with it would not end the
    // string there.
    Fault Quoted(char quote)
    {
        for (size_t i = m_at + 1; i < m_text.size(); ++i) {
            if (m_text[i] != quote)
                continue;
            if (m_rules.script && OddBackslashesBefore(i))
                return Fault::kQuoteEscape;
            if (At(i + 1) == quote) {
                ++i;
                continue;
            }
            m_at = i + 1;
            return Fault::kNone;
        }
        return Fault::kUnclosed;
    }

    bool OddBackslashesBefore(size_t i) const
    {
        size_t count = 0;
        while (i > m_at + 1 + count && m_text[i - 1 - count] == '\\')
            ++count;
        return count % 2 == 1;
    }

    // The end of "$$" or "$tag$" at the current position; npos when there is none.
    size_t DollarTagEnd() const
    {
        size_t i = m_at + 1;
        if (i < m_text.size() && (IsAsciiLetter(static_cast<unsigned char>(m_text[i])) || m_text[i] == '_' ||
                                  static_cast<unsigned char>(m_text[i]) >= 0x80)) {
            while (i < m_text.size() && IsWordChar(static_cast<unsigned char>(m_text[i])) && m_text[i] != '$')
                ++i;
        }
        return i < m_text.size() && m_text[i] == '$' ? i + 1 : std::string_view::npos;
    }

    std::string_view m_text;
    const Rules& m_rules;
    Reading m_reading;
    bool m_comments;
    size_t m_at = 0;
    int m_depth = 0;
    bool m_any = false;
};

// Outside a statement sqlite3 runs a line starting with "." as its own
// command, and a line of "go" or "/" alone ends the statement under way.
bool HasSqliteShellLine(std::string_view text)
{
    for (size_t start = 0; start <= text.size();) {
        size_t i = start;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\f' || text[i] == '\v'))
            ++i;
        size_t rest = std::string_view::npos;
        if (i < text.size() && text[i] == '.')
            return true;
        if (i < text.size() && text[i] == '/')
            rest = i + 1;
        else if (i + 1 < text.size() && (text[i] == 'g' || text[i] == 'G') &&
                 (text[i + 1] == 'o' || text[i + 1] == 'O'))
            rest = i + 2;
        if (rest != std::string_view::npos) {
            while (rest < text.size() && IsBlank(text[rest]) && !IsLineBreak(text[rest]))
                ++rest;
            const std::string_view after = text.substr(rest, 2);
            if (rest >= text.size() || IsLineBreak(text[rest]) || after == "--" || after == "/*")
                return true;
        }
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return false;
}

} // namespace

Fault Check(std::string_view text, const Rules& rules)
{
    if (rules.sqliteShell && HasSqliteShellLine(text))
        return Fault::kClientLine;
    if (rules.script) {
        const Fault fault = Scanner(text, rules, Reading::kPostgres).Run();
        if (fault != Fault::kNone)
            return fault;
    }
    return Scanner(text, rules, Reading::kSqlite).Run();
}

bool UnquoteLiteral(std::string_view text, std::string& value)
{
    if (text.size() < 2 || text.front() != '\'')
        return false;
    std::string unquoted;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '\'') {
            unquoted += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\'') {
            unquoted += '\'';
            ++i;
        } else if (i + 1 == text.size()) {
            value = std::move(unquoted);
            return true;
        } else {
            return false;
        }
    }
    return false;
}

} // namespace sqltext
