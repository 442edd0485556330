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

#include <string>
#include <string_view>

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

// One SQL string literal written alone ('x''y'), its value (x'y); false,
// and `value` untouched, for any other text (blanks around it included).
bool UnquoteLiteral(std::string_view text, std::string& value);

} // namespace sqltext
