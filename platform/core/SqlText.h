#pragma once
// What a text from outside (a model, a file, another program) may hold where
// a statement takes it as it is: an expression or a piece of code the user
// wrote. The direct generation hands such texts to SQLite; the scripts are
// run by client programs (psql, sqlite3) that read more than SQL: a
// backslash starts a psql command, a line starting with "." or made only of
// "go" or "/" is sqlite3's own. A text is read byte by byte (Windows-1252 or
// UTF-8 alike: every character that matters is ASCII).
//
// A script text is read both ways a script may be read: as PostgreSQL reads
// it (dollar-quoted strings, nested block comments, "[" and "`" no quotes)
// and as SQLite reads it ("[...]" and "`...`" quoted names, flat block
// comments); it is accepted only when both readings accept it, so that no
// reading finds a ";" or a backslash where the other saw a string. Inside a
// string a backslash is refused before the closing quote, where readings
// that take it as an escape (E'...', other servers) would go on.

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace sqltext {

enum class Fault {
    kNone,
    kEmpty,       // nothing but blanks
    kUnclosed,    // a string, a quoted name or a comment left open
    kComment,     // a comment, where none may stand
    kSemicolon,   // a ";" outside strings and comments
    kBackslash,   // outside strings and comments
    kQuoteEscape, // a backslash before a string's quote
    kLineBreak,   // outside strings and comments
    kClientLine,  // a line sqlite3 takes as its own (".", "go" or "/")
    kParentheses, // unbalanced
    kDollarQuote, // the tag of a dollar-quoted text the point stands in (see Reader)
};

struct Rules {
    // The text goes into a script a client program runs: both readings, no
    // backslash outside strings, comments allowed when they end in the text.
    bool script = false;
    // ";" may end statements within it (code the user wrote, a trigger's body).
    bool statements = false;
    // Line breaks may stand outside strings and comments.
    bool severalLines = true;
    // No line sqlite3 takes as its own, wherever it stands.
    bool sqliteShell = false;
    // Only for a text handed to the engine directly: comments refused, an empty text too.
    bool engineExpression = false;
};

// The first fault of the text under the rules (kNone when it is accepted).
Fault Check(std::string_view text, const Rules& rules);

// Where a point of a script stands, the script read from its start as its
// target reads it: in its code, a string, a quoted name, a comment running to
// the line end or a block comment; and inside which dollar-quoted texts
// (PostgreSQL's function bodies). Such a text ends at the first copy of its
// tag whatever stands between, and its inside is read as code again, since
// that is what a body is.
enum class Place { kCode, kString, kQuotedName, kLineComment, kBlockComment };

struct Syntax {
    // Strings: "'" always, and this delimiter with its escape character
    // (0: none, the delimiter is doubled).
    std::string stringDelimiter = "'";
    char escape = 0;
    // Comments: "--" and "/* */" always, and this pair besides (an empty
    // closing: the line end closes it).
    std::string commentOpening;
    std::string commentClosing;
    // Block comments nest, $tag$ quotes, E'...' strings escape with a backslash.
    bool postgres = false;
    // [...] and `...` are quoted names.
    bool sqlite = false;
};

class Reader {
public:
    explicit Reader(Syntax syntax = {});

    // Reads on. A delimiter that the text read so far only begins (a "-"
    // that another may follow, a quote that may be doubled) waits for what
    // follows.
    void Read(std::string_view text);
    // The reader as if the text ended here: what waits is read as it stands.
    Reader Settled() const;
    // Whether anything waits: without, Settled() is the reader as it is.
    bool Waits() const { return !m_waiting.empty(); }

    Place Where() const { return m_place; }
    // What ends the place: a string's delimiter, a quoted name's closing
    // quote, a comment's closing (empty for a comment the line end closes).
    const std::string& Closing() const { return m_closing; }
    // What opens a block comment (in a block comment).
    const std::string& Opening() const { return m_opening; }
    // A string's escape character (0: none).
    char Escape() const { return m_escape; }
    // The tags of the dollar-quoted texts around the point, outermost first.
    const std::vector<std::string>& Tags() const { return m_tags; }
    // Whether one of those tags starts at `at` in `text`, in any case of its
    // letters (a script written in upper or lower case keeps it a tag); and
    // whether one starts anywhere.
    bool TagAt(std::string_view text, size_t at) const;
    bool HoldsTag(std::string_view text) const;

private:
    // Reads the waiting text; with `atEnd`, all of it.
    void Scan(bool atEnd);
    // The length read at `at` in the current place; 0 to wait for more text.
    size_t Step(size_t at, bool atEnd);
    size_t CodeStep(size_t at, bool atEnd);
    // Whether a comment, a string or a quoted name may begin with the character.
    bool MayOpen(char c) const { return m_openers[static_cast<unsigned char>(c)]; }
    // Where the plain code of `text` (what waits, or what follows it) from
    // `at` ends, outside dollar-quoted texts: what the steps would read
    // there, each word and character standing for itself; `waits` when a
    // word the text ends in waits there.
    size_t PlainCodeEnd(std::string_view text, size_t at, bool atEnd, bool& waits) const;
    // 1 when `part` starts at `at`, 0 when not, -1 when the text ends inside it (never at its end).
    int Starts(size_t at, std::string_view part, bool atEnd) const;
    void Enter(Place place, std::string closing, std::string opening = {}, char escape = 0);

    Syntax m_syntax;
    std::bitset<256> m_openers; // the first characters of what opens a comment, a string or a quoted name
    std::string m_waiting;
    Place m_place = Place::kCode;
    std::string m_closing;
    std::string m_opening;
    char m_escape = 0;
    int m_depth = 0; // of nested block comments
    char m_previous = 0; // the last character read before the waiting text
    std::vector<std::string> m_tags;
};

// The text as it stands inside a string of that delimiter: each delimiter
// escaped (by the escape character, or doubled without one), each escape
// character doubled.
std::string EscapedInString(std::string_view text, std::string_view delimiter, char escape);

// One SQL string literal written alone ('x''y'), its value (x'y); false,
// and `value` untouched, for any other text (blanks around it included).
bool UnquoteLiteral(std::string_view text, std::string& value);

} // namespace sqltext
