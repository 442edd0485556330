/*
 * Judges whether SQL text keeps to a set of rules, follows SQL that arrives in pieces, and escapes
 * or unquotes string contents. Check runs a Scanner over a complete text, once for each reading it
 * needs, and gives back the first fault. A Reader keeps its place between calls: Read takes in a
 * piece, Scan walks it through Step and CodeStep, and an end that could still mean two things
 * stays in m_waiting for the next piece. Settled answers as if the text ended there. Scanner and
 * Reader share the character tests at the top, so a change to those shifts both.
 */
#include "platform/core/SqlText.h"

#include <array>
#include <utility>

namespace sqltext {

namespace {

// The lexical rules a Scanner follows. Dollar-quoted texts and nested block comments exist for
// kPostgres alone, names in square brackets or backquotes for kSqlite alone.
enum class Reading { kPostgres, kSqlite };

constexpr bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as word characters, so a multi-byte UTF-8 letter stays in its word
// without being decoded. "$" counts too, which makes a$$b one word and not the start of a
// dollar-quoted text.
constexpr bool InWord(unsigned char c) { return c == '_' || c == '$' || c >= 0x80 || IsAsciiLetter(c) || IsDigit(c); }
// Words make most of a script: one look-up a character.
constexpr auto kWordChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<size_t>(c)] = InWord(static_cast<unsigned char>(c));
    return table;
}();
// Callers cast to unsigned char first: a plain char may be negative, and the cast keeps the index
// within the table's 256 entries.
bool IsWordChar(unsigned char c) { return kWordChars[c]; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || IsLineBreak(c); }

// One pass over one text under one reading. m_at is the first character not yet read, and Next
// either returns a fault or moves it forward, which is what ends the loop in Run. Nothing resets
// the state, so each reading takes a new Scanner.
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
        // Next refuses a depth below zero at once, so what is left to find here is a "(" that
        // nothing closed.
        if (m_depth != 0)
            return Fault::kParentheses;
        // An engine expression may hold no comment, so m_any is still false here just when the
        // text is empty or blank.
        if (!m_any && m_rules.engineExpression)
            return Fault::kEmpty;
        return Fault::kNone;
    }

private:
    // Gives NUL past the end, so looking one character ahead needs no bounds check.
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
            // Stops on the line break, not after it, so the next call still holds it against
            // severalLines: "a -- b" followed by a second line gives kLineBreak where one line is
            // allowed.
            m_at = end;
            return Fault::kNone;
        }
        if (c == '/' && next == '*')
            return m_comments ? BlockComment() : Fault::kComment;
        // Blanks and comments have returned by now; whatever follows counts as content.
        m_any = true;
        if (c == '\'' || c == '"' || (c == '`' && m_reading == Reading::kSqlite))
            return Quoted(c);
        if (c == '[' && m_reading == Reading::kSqlite) {
            // The first "]" ends the name, as SQLite has no way to write one inside it.
            const size_t close = m_text.find(']', m_at + 1);
            if (close == std::string_view::npos)
                return Fault::kUnclosed;
            m_at = close + 1;
            return Fault::kNone;
        }
        // A "$" right after a word character belongs to that word and opens nothing. One that
        // forms no tag, as in $1, falls through and is read as a word below.
        if (c == '$' && m_reading == Reading::kPostgres &&
            (m_at == 0 || !IsWordChar(static_cast<unsigned char>(m_text[m_at - 1])))) {
            const size_t tagEnd = DollarTagEnd();
            if (tagEnd != std::string_view::npos) {
                // The closing tag must equal the opening one, case included. For $a$x$a$ at 0,
                // tagEnd is 3, the tag is "$a$", close is 4, and reading goes on at 7.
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
                // m_at has already passed the number's first character, so this index is valid. In
                // 1--2 the "-" follows a "1", which ends the number and lets the next call see the
                // comment.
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
        // Moves on before the switch, so each harmless symbol is passed by one character.
        ++m_at;
        switch (c) {
        case ';': return m_rules.statements ? Fault::kNone : Fault::kSemicolon;
        // Reached only outside strings, quoted names and comments, where psql takes a backslash as
        // the start of a command of its own.
        case '\\': return m_rules.script ? Fault::kBackslash : Fault::kNone;
        case '(': ++m_depth; return Fault::kNone;
        // Fails as soon as the depth drops below zero, so ")(" is refused although its counts
        // balance.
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
            // Comes before the test for a doubled quote, so a backslash followed by two quotes is
            // refused as well. An even run, such as two backslashes before the closing quote,
            // passes.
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
        // The bound stops the count at the first character after the opening quote, so backslashes
        // in front of the string are not counted.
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
        // One past the second "$": for "$$" at 0 that is 2. "$1$" gives npos, since a tag cannot
        // start with a digit.
        return i < m_text.size() && m_text[i] == '$' ? i + 1 : std::string_view::npos;
    }

    std::string_view m_text;
    // Held by reference: the caller's rules must outlive the scanner.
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
    // Each line is tested by itself, with no memory of strings or comments, so a line inside a
    // string that starts with "." counts too. A "\r\n" merely adds an empty line between its two
    // characters.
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
            // Only blanks or a comment may follow: "go -- x" counts, "goto" does not. rest is at
            // most text.size(), where substr gives an empty view.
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

// A script has to pass under both readings, PostgreSQL's first, because the same characters can be
// a string in one and code in the other. Anything else is read as SQLite alone.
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

Reader::Reader(Syntax syntax) : m_syntax(std::move(syntax))
{
    // The first characters of the openings CodeStep compares. An opening added there needs its
    // first character here as well.
    for (const char c : {'-', '/', '\'', '"'})
        m_openers.set(static_cast<unsigned char>(c));
    if (m_syntax.sqlite) {
        m_openers.set('[');
        m_openers.set('`');
    }
    if (!m_syntax.commentOpening.empty())
        m_openers.set(static_cast<unsigned char>(m_syntax.commentOpening.front()));
    if (!m_syntax.stringDelimiter.empty())
        m_openers.set(static_cast<unsigned char>(m_syntax.stringDelimiter.front()));
}

// Pieces may be cut anywhere, even inside a word, a tag or a delimiter. The result is meant to
// depend on the joined text, not on the cuts.
void Reader::Read(std::string_view text)
{
    // Plain code read from where nothing waits is not copied first.
    if (m_waiting.empty() && m_place == Place::kCode && m_tags.empty()) {
        bool waits = false;
        const size_t end = PlainCodeEnd(text, 0, false, waits);
        // Taken before the prefix goes: the next piece needs this character to tell whether a "$"
        // at its start continues a word.
        if (end > 0)
            m_previous = text[end - 1];
        text.remove_prefix(end);
        if (waits || text.empty()) {
            // After "SELECT na" only "na" is kept; with "me " to follow, the word is then read as
            // "name".
            m_waiting.assign(text);
            return;
        }
    }
    m_waiting.append(text);
    Scan(false);
}

// Works on a copy, so this reader keeps its undecided end and can go on reading afterwards.
Reader Reader::Settled() const
{
    Reader settled = *this;
    settled.Scan(true);
    return settled;
}

// Folds ASCII letters, unlike Scan, which ends a dollar-quoted text only at its exact tag. With
// "$a$" open, "$A$" is found here but closes nothing.
bool Reader::TagAt(std::string_view text, size_t at) const
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const std::string& tag : m_tags) {
        if (at + tag.size() > text.size())
            continue;
        size_t i = 0;
        while (i < tag.size() && lower(text[at + i]) == lower(tag[i]))
            ++i;
        if (i == tag.size())
            return true;
    }
    return false;
}

bool Reader::HoldsTag(std::string_view text) const
{
    for (size_t at = 0; at < text.size(); ++at)
        if (TagAt(text, at))
            return true;
    return false;
}

// 1 when part stands at `at`, 0 when it does not, -1 when the waiting text ends too early to tell:
// "-" against "--" gives -1, or 0 at the end of the text. An empty part gives 0, which lets
// callers switch an opening off. `at` may equal the size but not exceed it.
int Reader::Starts(size_t at, std::string_view part, bool atEnd) const
{
    if (part.empty())
        return 0;
    const size_t left = m_waiting.size() - at;
    if (left >= part.size())
        return m_waiting.compare(at, part.size(), part) == 0 ? 1 : 0;
    return !atEnd && m_waiting.compare(at, left, part.substr(0, left)) == 0 ? -1 : 0;
}

// Sets all the state of a place together, so no closing or escape is left over from the one
// before. A block comment starts at depth 1 for the opening just read.
void Reader::Enter(Place place, std::string closing, std::string opening, char escape)
{
    m_place = place;
    m_closing = std::move(closing);
    m_opening = std::move(opening);
    m_escape = escape;
    m_depth = place == Place::kBlockComment ? 1 : 0;
}

// Consumes the waiting text as far as it is decided and erases that part once, at the end. With
// atEnd set, a partial match counts as none.
void Reader::Scan(bool atEnd)
{
    size_t at = 0;
    while (at < m_waiting.size()) {
        // Code outside dollar-quoted texts, most of a script, passes at
        // once up to what may open a string, a quoted name, a comment or a tag.
        if (m_place == Place::kCode && m_tags.empty()) {
            bool waits = false;
            const size_t end = PlainCodeEnd(m_waiting, at, atEnd, waits);
            if (waits) {
                at = end;
                break;
            }
            if (end != at) {
                at = end;
                continue;
            }
        }
        // The outermost dollar-quoted text ends at its tag, whatever stands inside it.
        if (!m_tags.empty()) {
            // Tested in every place, strings and comments included: in "$a$ 'x $a$" the second tag
            // ends the body although the quote is still open. Clearing m_tags drops inner tags
            // left open too.
            const int tag = Starts(at, m_tags.front(), atEnd);
            if (tag < 0)
                break;
            if (tag > 0) {
                at += m_tags.front().size();
                m_tags.clear();
                Enter(Place::kCode, {});
                continue;
            }
        }
        const size_t step = Step(at, atEnd);
        if (step == 0)
            break;
        at += step;
    }
    // Must precede the erase; CodeStep and PlainCodeEnd look back at this character once it is
    // gone from the buffer.
    if (at > 0)
        m_previous = m_waiting[at - 1];
    m_waiting.erase(0, at);
}

// Gives the number of characters to pass, having already changed the place if they do so. On 0
// Scan stops and keeps everything from `at` for the next piece.
size_t Reader::Step(size_t at, bool atEnd)
{
    const char c = m_waiting[at];
    switch (m_place) {
    case Place::kCode: return CodeStep(at, atEnd);
    case Place::kLineComment:
        if (c == '\n' || c == '\r')
            Enter(Place::kCode, {});
        return 1;
    case Place::kBlockComment: {
        const int closing = Starts(at, m_closing, atEnd);
        if (closing != 0) {
            if (closing < 0)
                return 0;
            const size_t length = m_closing.size();
            if (--m_depth == 0)
                Enter(Place::kCode, {});
            return length;
        }
        // m_opening is the opening that began this comment, so comments in the syntax's own style
        // nest by the same count.
        if (m_syntax.postgres) {
            const int opening = Starts(at, m_opening, atEnd);
            if (opening < 0)
                return 0;
            if (opening > 0) {
                ++m_depth;
                return m_opening.size();
            }
        }
        return 1;
    }
    case Place::kString:
    case Place::kQuotedName: {
        // Where the escape character is itself the delimiter, this is skipped and the test for a
        // doubled delimiter below handles it.
        if (m_escape != 0 && c == m_escape && m_closing != std::string(1, m_escape)) {
            // An escaped "$" may still begin the tag that ends the body around.
            if (at + 1 < m_waiting.size())
                return m_tags.empty() || m_waiting[at + 1] != '$' ? 2 : 1;
            return atEnd ? 1 : 0;
        }
        const int closing = Starts(at, m_closing, atEnd);
        if (closing < 0)
            return 0;
        if (closing == 0)
            return 1;
        const size_t length = m_closing.size();
        // A closing quote doubled stands for itself (not "]", which nothing doubles).
        if (m_closing != "]") {
            // A closing quote at the end of the waiting text has to wait: the next piece may start
            // with its double, as when 'it''s' is cut between the two middle quotes.
            const int doubled = Starts(at + length, m_closing, atEnd);
            if (doubled < 0)
                return 0;
            if (doubled > 0)
                return 2 * length;
        }
        Enter(Place::kCode, {});
        return length;
    }
    }
    return 1;
}

size_t Reader::CodeStep(size_t at, bool atEnd)
{
    const std::string& text = m_waiting;
    const char c = text[at];
    // The inner dollar-quoted texts of a body end in its code.
    if (m_tags.size() > 1) {
        // Comes before the test for a new tag, or the closing tag would open another level. In
        // "$a$ $b$ x $b$ $a$" the second "$b$" is taken off here, and Scan ends "$a$".
        const int tag = Starts(at, m_tags.back(), atEnd);
        if (tag < 0)
            return 0;
        if (tag > 0) {
            const size_t length = m_tags.back().size();
            m_tags.pop_back();
            return length;
        }
    }
    if (MayOpen(c)) {
        const std::string& own = m_syntax.commentOpening;
        const bool ownComment = !own.empty() && own != "--" && own != "/*";
        const std::string& delimiter = m_syntax.stringDelimiter;
        struct Opening {
            std::string_view text;
            Place place;
            std::string_view closing;
            char escape;
        };
        // The first match wins, so the syntax's own comment and string delimiter come before the
        // standard ones. An entry with empty text is switched off.
        const Opening openings[] = {
            {ownComment ? std::string_view(own) : std::string_view(),
             m_syntax.commentClosing.empty() ? Place::kLineComment : Place::kBlockComment, m_syntax.commentClosing, 0},
            {"--", Place::kLineComment, {}, 0},
            {"/*", Place::kBlockComment, "*/", 0},
            {delimiter, Place::kString, delimiter, m_syntax.escape},
            {delimiter != "'" ? "'" : "", Place::kString, "'", 0},
            {delimiter != "\"" ? "\"" : "", Place::kQuotedName, "\"", 0},
            {m_syntax.sqlite ? "[" : "", Place::kQuotedName, "]", 0},
            {m_syntax.sqlite ? "`" : "", Place::kQuotedName, "`", 0},
        };
        for (const Opening& opening : openings) {
            const int starts = Starts(at, opening.text, atEnd);
            // An undecided opening stops the search, as a later, shorter one could match too soon:
            // a delimiter of several quotes must not be taken for a single quote.
            if (starts < 0)
                return 0;
            if (starts > 0) {
                Enter(opening.place, std::string(opening.closing), std::string(opening.text), opening.escape);
                return opening.text.size();
            }
        }
    }
    const char before = at > 0 ? text[at - 1] : m_previous;
    if (c == '$' && m_syntax.postgres && !IsWordChar(static_cast<unsigned char>(before))) {
        // "$$" or "$tag$": a tag starts with a letter and holds no "$".
        size_t end = at + 1;
        if (end < text.size() && (IsAsciiLetter(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                  static_cast<unsigned char>(text[end]) >= 0x80))
            while (end < text.size() && text[end] != '$' && IsWordChar(static_cast<unsigned char>(text[end])))
                ++end;
        // The tag may go on in the next piece. At the end of the text the "$" is passed as a plain
        // character.
        if (end == text.size())
            return atEnd ? 1 : 0;
        if (text[end] != '$')
            return 1;
        m_tags.push_back(text.substr(at, end + 1 - at));
        return end + 1 - at;
    }
    if (IsWordChar(static_cast<unsigned char>(c))) {
        // A word is read whole: what follows it decides an E'...' string. In
        // a body a "$" of a word may begin the tag that ends it.
        size_t end = at;
        if (m_tags.empty())
            while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end])))
                ++end;
        else
            while (end < text.size() && IsWordChar(static_cast<unsigned char>(text[end])) && text[end] != '$')
                ++end;
        if (end == text.size() && !atEnd)
            return 0;
        // Only the one-letter word E makes a string with backslash escapes; in nameE'x' the word
        // is longer and the quote opens an ordinary string. Both the E and the quote are passed.
        if (m_syntax.postgres && end == at + 1 && (c == 'E' || c == 'e') && end < text.size() && text[end] == '\'') {
            Enter(Place::kString, "'", "'", '\\');
            return 2;
        }
        return end - at;
    }
    return 1;
}

// Finds where plain code stops mattering to no one but Step: the index of the first character it
// must look at, or text.size(). Sets waits when the text ends in a word that may go on, and then
// gives that word's start.
size_t Reader::PlainCodeEnd(std::string_view text, size_t at, bool atEnd, bool& waits) const
{
    // Each character outside words and each word begins a step.
    bool afterWord = IsWordChar(static_cast<unsigned char>(at > 0 ? text[at - 1] : m_previous));
    // Stays npos while only a word from before `at` is known; that word has been read already and
    // cannot be handed back.
    size_t wordStart = std::string::npos; // of the word just read
    for (size_t i = at; i < text.size();) {
        const char c = text[i];
        const bool inWord = IsWordChar(static_cast<unsigned char>(c));
        if (c == '$' && m_syntax.postgres && !afterWord)
            return i; // a tag may start here
        if (MayOpen(c))
            // The word before it is read with it: "E'" opens a string.
            return !inWord && afterWord && wordStart != std::string::npos ? wordStart : i;
        if (inWord) {
            wordStart = i;
            do
                ++i;
            while (i < text.size() && IsWordChar(static_cast<unsigned char>(text[i])));
        } else {
            ++i;
        }
        afterWord = inWord;
    }
    // A word the text ends in waits for what follows, unless the text ends.
    waits = afterWord && wordStart != std::string::npos && !atEnd;
    return waits ? wordStart : text.size();
}

// Prepares text to stand between two delimiters, which the caller adds. it's becomes it''s without
// an escape character and it\'s with a backslash. An empty delimiter leaves only escape characters
// to be doubled.
std::string EscapedInString(std::string_view text, std::string_view delimiter, char escape)
{
    std::string escaped;
    escaped.reserve(text.size());
    // When both are the same character, the first branch already doubles it, and the second must
    // not do so again.
    const bool escapeIsDelimiter = delimiter.size() == 1 && delimiter[0] == escape;
    for (size_t i = 0; i < text.size();) {
        if (!delimiter.empty() && text.compare(i, delimiter.size(), delimiter) == 0) {
            if (escape != 0)
                escaped += escape;
            else
                escaped += delimiter;
            escaped += delimiter;
            i += delimiter.size();
        } else if (escape != 0 && !escapeIsDelimiter && text[i] == escape) {
            // An escape character of the text escapes nothing: it would take the closing delimiter.
            escaped += escape;
            escaped += escape;
            ++i;
        } else {
            escaped += text[i++];
        }
    }
    return escaped;
}

// Accepts exactly one single-quoted literal filling the whole text, without blanks around it.
// value is set only on success; '' gives an empty string.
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
            // A single quote before the end closes the literal early, as in 'a'b.
            return false;
        }
    }
    // No closing quote was found; in 'a'' the last two quotes are one doubled quote.
    return false;
}

} // namespace sqltext
