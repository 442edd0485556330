/*
 * Lets a script match and replace text with regular expressions by translating its patterns for
 * PCRE2. ScriptRegExp keeps the pattern and flags, has RegExpTranslator rewrite the pattern on
 * first use, and caches the compiled code or the error until a setting it depends on changes.
 * Test, Execute and Replace go through Search, which compiles, converts the subject to UTF-8, runs
 * the match loop under the shared work budget and records character positions in a RegExpMatches.
 * Execute wraps that record in a collection whose matches and submatches are views sharing it, so
 * they stay valid after the RegExp object changes or goes away.
 */
#include "platform/interpreter/ScriptRegExp.h"

#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

// Has to come before the PCRE2 header, which uses it to map the generic names such as pcre2_match
// to the 8-bit library. The patterns and subjects passed below are UTF-8 bytes, so another width
// would not fit them.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

// The members' ids, those of the language's own type library.
enum : DISPID {
    kRegExpPattern = 10001,
    kRegExpIgnoreCase = 10002,
    kRegExpGlobal = 10003,
    kRegExpExecute = 10004,
    kRegExpTest = 10005,
    kRegExpReplace = 10006,
    kRegExpMultiline = 10007,
    // These repeat numbers used above for the RegExp object. That is no clash, because each object
    // class has its own member table and an id is used within one table.
    kMatchFirstIndex = 10001,
    kMatchLength = 10002,
    kMatchSubMatches = 10003,
    kCollectionCount = 1,
};

// ---------------------------------------------------------------------------
// The pattern, from the language's syntax to PCRE2's

void RegExpAppendUtf8(std::string& out, char32_t cp)
{
    // Writes the one-, two- or three-byte form, so cp must be below 0x10000. For U+20AC the last
    // branch gives 0xE0|2, 0x80|2 and 0x80|0x2C, that is E2 82 AC. Matching runs with PCRE2's UTF
    // check turned off, so what is appended here has to be well-formed.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Surrogates are halves of a UTF-16 pair and have no UTF-8 form. PCRE2 in UTF mode refuses a
// pattern that names one, so the translator filters them out with this test before writing a code
// point.
bool RegExpIsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// One character as PCRE2 reads it whatever surrounds it: a letter or digit
// as it is, anything else by its code point.
void RegExpAppendLiteral(std::string& out, char32_t cp)
{
    // Letters and digits are plain to PCRE2 when no backslash precedes them. Everything else goes
    // out as hex, so '-' becomes \x{2D} and can't form a range inside a class, and a '#' or ']'
    // can't gain a meaning. The output is pure ASCII either way, which is also valid UTF-8.
    if ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) {
        out += static_cast<char>(cp);
        return;
    }
    // The longest result is three characters, eight hex digits and a brace, 12 in all plus the
    // terminator, so 16 is enough for any 32-bit value.
    char text[16];
    std::snprintf(text, sizeof text, "\\x{%X}", static_cast<unsigned>(cp));
    out += text;
}

bool RegExpIsOctal(char c) { return c >= '0' && c <= '7'; }
bool RegExpIsDigit(char c) { return c >= '0' && c <= '9'; }
bool RegExpIsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Reads the language's pattern (ECMAScript's syntax with the legacy
// escapes its engines accept) and writes the same expression for PCRE2,
// which matches UTF-8. What PCRE2 alone knows (inline options, verbs,
// lookbehind, named groups, possessive quantifiers, \Q, \K, \z...) the
// language refuses or reads as plain characters, and so does the
// translation, so that no pattern means more here than there.
class RegExpTranslator {
public:
    RegExpTranslator(const CString& pattern, bool multiline) : m_p(pattern.Bytes()), m_multiline(multiline) {}

    // 0, or the error that refuses the pattern.
    int Translate(std::string& out)
    {
        // Must run before the main loop: whether \3 is a back reference or an octal escape depends
        // on how many groups the whole pattern has, including those further on.
        m_groups = CountGroups();
        m_out.clear();
        int depth = 0;
        m_last = Last::None;
        while (m_i < m_p.size()) {
            const char c = m_p[m_i];
            switch (c) {
            case '\\': {
                ++m_i;
                // An escape comes back as a description and not as text, because the same reader
                // serves classes, where a character may turn out to be the end of a range.
                Escape e;
                if (int error = ReadEscape(false, e))
                    return error;
                EmitEscape(e);
                break;
            }
            case '[':
                if (int error = ReadClass())
                    return error;
                m_last = Last::Atom;
                break;
            case '(':
                ++m_i;
                if (m_i < m_p.size() && m_p[m_i] == '?') {
                    // After "(?" just ':', '=' and '!' are let through: a plain group and the two
                    // lookaheads. This one test refuses lookbehind, named groups, inline options
                    // and the other PCRE2 forms that begin this way.
                    if (m_i + 1 >= m_p.size() || (m_p[m_i + 1] != ':' && m_p[m_i + 1] != '=' && m_p[m_i + 1] != '!'))
                        return kScriptErrRegExpSyntax;
                    m_out += '(';
                    m_out += '?';
                    m_out += m_p[m_i + 1];
                    m_i += 2;
                } else {
                    m_out += '(';
                }
                ++depth;
                // Nothing has been read inside the new group yet, so a quantifier directly after
                // the parenthesis, as in (*a), is an error. That also keeps PCRE2's (*VERB) syntax
                // from getting through.
                m_last = Last::None;
                break;
            case ')':
                if (depth == 0)
                    return kScriptErrRegExpSyntax;
                --depth;
                ++m_i;
                m_out += ')';
                // A closed group counts as one atom, and so does a lookahead: (?=a)* is accepted.
                m_last = Last::Atom;
                break;
            case '|':
                ++m_i;
                m_out += '|';
                m_last = Last::None;
                break;
            case '^':
                ++m_i;
                // Multiline is spelled out instead of using PCRE2's option, whose idea of a
                // newline depends on how the library was built. The double negative reads "not
                // preceded by a character other than \n or \r", which holds at the start of the
                // text and after either character. Without multiline, ^ is the start of the text.
                m_out += m_multiline ? "(?<![^\\n\\r])" : "^";
                m_last = Last::Assertion;
                break;
            case '$':
                ++m_i;
                // PCRE2's own $ would also match before a newline that ends the text. \z matches
                // at the very end and nowhere else, so "a$" does not match "a\n".
                m_out += m_multiline ? "(?![^\\n\\r])" : "\\z";
                m_last = Last::Assertion;
                break;
            case '.':
                ++m_i;
                // Written as a class so that the dot leaves out \n and nothing more, whatever
                // newline convention PCRE2 has been built with. A \r is matched.
                m_out += "[^\\n]";
                m_last = Last::Atom;
                break;
            case '*':
            case '+':
            case '?':
                if (int error = Quantify(std::string(1, c), 1))
                    return error;
                break;
            case '{': {
                size_t length = 0;
                std::string quantifier;
                // There are three outcomes: an error, a quantifier with a non-zero length, or
                // length 0 for a brace that is ordinary text, as in "a{" or "a{,5}". The last
                // writes the brace alone, and the loop then reads what follows it as usual.
                int error = ReadBraces(&length, &quantifier);
                if (error)
                    return error;
                if (length) {
                    if (int e2 = Quantify(quantifier, length))
                        return e2;
                    break;
                }
                ++m_i;
                RegExpAppendLiteral(m_out, '{');
                m_last = Last::Atom;
                break;
            }
            default:
                ++m_i;
                // The pattern holds one byte per character in the ANSI code page, and the subject
                // goes through the same conversion, so the two meet as code points. A ']' or '}'
                // with no opener also lands here and is plain text.
                RegExpAppendLiteral(m_out, AnsiToCodePoint(static_cast<unsigned char>(c)));
                m_last = Last::Atom;
                break;
            }
        }
        if (depth > 0)
            return kScriptErrRegExpParen;
        // Reached on success only: after an error the caller's string is as it was.
        out = std::move(m_out);
        return 0;
    }

private:
    // What was read last, which decides whether a quantifier may follow. Just Atom allows one; the
    // start of a group or alternative, an assertion such as ^ or \b, and another quantifier do
    // not.
    enum class Last { None, Atom, Assertion, Quantifier };

    struct Escape {
        enum Kind { Char, Class, Assertion, Backref } kind = Char;
        char32_t cp = 0;     // Char
        const char* text = ""; // Class, Assertion
        int group = 0;       // Backref
    };

    // Capturing groups of the whole pattern: a back reference may come
    // before its group.
    int CountGroups() const
    {
        // Has to skip the same things as the translation does, or group numbers would drift: an
        // escaped character, the inside of a class, and parentheses followed by '?'. For
        // \((a)[(](?:b)(c) the count is 2.
        int groups = 0;
        bool inClass = false;
        for (size_t i = 0; i < m_p.size(); ++i) {
            const char c = m_p[i];
            if (c == '\\') {
                ++i;
            } else if (inClass) {
                inClass = c != ']';
            } else if (c == '[') {
                inClass = true;
                if (i + 1 < m_p.size() && m_p[i + 1] == '^')
                    ++i;
                if (i + 1 < m_p.size() && m_p[i + 1] == ']')
                    inClass = false, ++i; // [] and [^] are whole
            } else if (c == '(' && (i + 1 >= m_p.size() || m_p[i + 1] != '?')) {
                ++groups;
            }
        }
        return groups;
    }

    // A quantifier `text` of `length` characters at the current place.
    int Quantify(const std::string& text, size_t length)
    {
        if (m_last != Last::Atom)
            return kScriptErrRegExpQuantifier;
        m_i += length;
        m_out += text;
        if (m_i < m_p.size() && m_p[m_i] == '?') {
            m_out += '?';
            ++m_i;
        }
        m_last = Last::Quantifier;
        return 0;
    }

    // `{n}`, `{n,}` or `{n,m}` at the current place: its length and its
    // PCRE2 text; length 0 when the brace is a plain character.
    int ReadBraces(size_t* length, std::string* text) const
    {
        *length = 0;
        size_t i = m_i + 1;
        // Reads digits from i on and reports whether there were any. The value is held at 2^30 on
        // every step, so a long run of digits can't overflow it and still compares as greater than
        // the 65535 limit.
        auto number = [&](std::uint64_t* value) {
            size_t start = i;
            *value = 0;
            while (i < m_p.size() && RegExpIsDigit(m_p[i])) {
                *value = std::min<std::uint64_t>(*value * 10 + static_cast<unsigned>(m_p[i] - '0'), 1u << 30);
                ++i;
            }
            return i > start;
        };
        std::uint64_t low = 0, high = 0;
        // A brace without a number after it is plain text, so {,3} is not a quantifier.
        if (!number(&low))
            return 0;
        bool comma = false, bounded = true;
        if (i < m_p.size() && m_p[i] == ',') {
            comma = true;
            ++i;
            bounded = number(&high);
        }
        if (i >= m_p.size() || m_p[i] != '}')
            return 0;
        *length = i + 1 - m_i;
        // PCRE2 counts to 65535: a larger bound is no bound.
        constexpr std::uint64_t kMaxCount = 65535;
        // A minimum PCRE2 can't count to is refused, since dropping it would change what matches.
        // A maximum that is too large can go: {2,70000} becomes {2,}, while {70000} is an error.
        // The order check comes before the maximum is dropped, so {5,2} is still refused.
        if (low > kMaxCount)
            return kScriptErrRegExpSyntax;
        if (comma && bounded && high < low)
            return kScriptErrRegExpSyntax;
        if (comma && bounded && high > kMaxCount)
            bounded = false;
        *text = "{" + std::to_string(low);
        if (comma) {
            *text += ",";
            if (bounded)
                *text += std::to_string(high);
        }
        *text += "}";
        return 0;
    }

    // A legacy octal escape at the current place (its first digit there).
    char32_t ReadOctal()
    {
        // A first digit of 0 to 3 allows three digits in all and a higher one two, which keeps the
        // value at 0377 (255) or below. \101 is 65, while \477 is 047 (39) followed by a plain
        // '7'.
        unsigned value = static_cast<unsigned>(m_p[m_i++] - '0');
        const bool three = value <= 3;
        if (m_i < m_p.size() && RegExpIsOctal(m_p[m_i])) {
            value = value * 8 + static_cast<unsigned>(m_p[m_i++] - '0');
            if (three && m_i < m_p.size() && RegExpIsOctal(m_p[m_i]))
                value = value * 8 + static_cast<unsigned>(m_p[m_i++] - '0');
        }
        return value;
    }

    // The escape after a backslash (the current place is past it).
    int ReadEscape(bool inClass, Escape& e)
    {
        // A backslash that ends the pattern has nothing to escape.
        if (m_i >= m_p.size())
            return kScriptErrRegExpSyntax;
        const char c = m_p[m_i];
        e = Escape();
        switch (c) {
        case 'd': e.kind = Escape::Class; e.text = "\\d"; break;
        case 'D': e.kind = Escape::Class; e.text = "\\D"; break;
        case 'w': e.kind = Escape::Class; e.text = "\\w"; break;
        case 'W': e.kind = Escape::Class; e.text = "\\W"; break;
        case 's': e.kind = Escape::Class; e.text = "\\s"; break;
        case 'S': e.kind = Escape::Class; e.text = "\\S"; break;
        case 'b':
            // Inside a class \b is the backspace character, since a word boundary has no place
            // there. \B in a class is simply the letter B.
            if (inClass) {
                e.cp = 8;
            } else {
                e.kind = Escape::Assertion;
                e.text = "\\b";
            }
            break;
        case 'B':
            if (inClass) {
                e.cp = 'B';
            } else {
                e.kind = Escape::Assertion;
                e.text = "\\B";
            }
            break;
        case 'f': e.cp = 0x0C; break;
        case 'n': e.cp = 0x0A; break;
        case 'r': e.cp = 0x0D; break;
        case 't': e.cp = 0x09; break;
        case 'v': e.cp = 0x0B; break;
        case 'c':
            // A control letter keeps its low five bits: \cJ and \cj both give 10. Failing that,
            // the current place stays on the 'c', which is read next as a character of its own, so
            // \c1 matches a backslash, a 'c' and a '1'.
            if (m_i + 1 < m_p.size() && RegExpIsLetter(m_p[m_i + 1])) {
                e.cp = static_cast<char32_t>(m_p[m_i + 1] & 0x1F);
                m_i += 2;
                return 0;
            }
            // No control letter: the backslash stands for itself.
            e.cp = '\\';
            return 0;
        case 'x':
        case 'u': {
            const size_t digits = c == 'x' ? 2 : 4;
            char32_t value = 0;
            size_t k = 0;
            for (; k < digits && m_i + 1 + k < m_p.size(); ++k) {
                int h = HexDigitValue(m_p[m_i + 1 + k]);
                if (h < 0)
                    break;
                value = value * 16 + static_cast<char32_t>(h);
            }
            if (k == digits) {
                e.cp = value;
                m_i += 1 + digits;
                return 0;
            }
            e.cp = static_cast<unsigned char>(c);
            break;
        }
        default:
            if (RegExpIsDigit(c)) {
                // A back reference takes two digits if that many groups exist, then one digit, and
                // otherwise the digits are octal. With 12 groups \12 is group 12; with 3 it is
                // group 1 followed by '2'; with none it is octal 012, a line feed. In a class
                // there are no back references, and \0 is never one.
                if (!inClass && c != '0') {
                    const int first = c - '0';
                    if (m_i + 1 < m_p.size() && RegExpIsDigit(m_p[m_i + 1])) {
                        const int both = first * 10 + (m_p[m_i + 1] - '0');
                        if (both <= m_groups) {
                            e.kind = Escape::Backref;
                            e.group = both;
                            m_i += 2;
                            return 0;
                        }
                    }
                    if (first <= m_groups) {
                        e.kind = Escape::Backref;
                        e.group = first;
                        ++m_i;
                        return 0;
                    }
                }
                // 8 and 9 aren't octal, so without a matching group they fall through and stand
                // for themselves.
                if (RegExpIsOctal(c)) {
                    e.cp = ReadOctal();
                    return 0;
                }
            }
            // Any other character stands for itself.
            e.cp = AnsiToCodePoint(static_cast<unsigned char>(c));
            break;
        }
        // Steps over the single letter for the cases that left the switch with break. Those that
        // consumed more, or nothing, have already returned.
        ++m_i;
        return 0;
    }

    void EmitEscape(const Escape& e)
    {
        switch (e.kind) {
        case Escape::Char:
            // An empty negative lookahead fails everywhere, so the expression compiles but this
            // part never matches. The group around it makes it one atom, which a following
            // quantifier can apply to.
            if (RegExpIsSurrogate(e.cp))
                m_out += "(?:(?!))"; // no text holds half a character
            else
                RegExpAppendLiteral(m_out, e.cp);
            m_last = Last::Atom;
            break;
        case Escape::Class:
            m_out += e.text;
            m_last = Last::Atom;
            break;
        case Escape::Assertion:
            m_out += e.text;
            m_last = Last::Assertion;
            break;
        case Escape::Backref:
            // The braces end the number. For \1 followed by a plain '2' the output is \g{1}2,
            // where \12 could have been read as another reference.
            m_out += "\\g{" + std::to_string(e.group) + "}";
            m_last = Last::Atom;
            break;
        }
    }

    // Characters `low` to `high` of a class, surrogates left out.
    static void AppendRange(std::string& out, char32_t low, char32_t high)
    {
        auto range = [&out](char32_t a, char32_t b) {
            RegExpAppendLiteral(out, a);
            if (b != a) {
                out += '-';
                RegExpAppendLiteral(out, b);
            }
        };
        if (high < 0xD800 || low > 0xDFFF) {
            range(low, high);
            return;
        }
        if (low < 0xD800)
            range(low, 0xD7FF);
        if (high > 0xDFFF)
            range(0xE000, high);
    }

    // A class from its '[' to its ']'.
    int ReadClass()
    {
        ++m_i;
        bool negated = false;
        if (m_i < m_p.size() && m_p[m_i] == '^') {
            negated = true;
            ++m_i;
        }
        std::string members;
        // An atom of the class: a character, or a class escape (\d ...).
        struct Atom {
            bool isChar = true;
            char32_t cp = 0;
            const char* text = "";
        };
        // Needs m_i to be on a character, which both callers check first. With inClass true
        // ReadEscape yields just characters and class escapes, so everything that is not a Class
        // can be taken as a character.
        auto readAtom = [&](Atom& a) -> int {
            const char c = m_p[m_i];
            a = Atom();
            if (c != '\\') {
                a.cp = AnsiToCodePoint(static_cast<unsigned char>(c));
                ++m_i;
                return 0;
            }
            ++m_i;
            Escape e;
            if (int error = ReadEscape(true, e))
                return error;
            if (e.kind == Escape::Class) {
                a.isChar = false;
                a.text = e.text;
            } else {
                a.cp = e.cp;
            }
            return 0;
        };
        auto append = [&members](const Atom& a) {
            if (!a.isChar)
                members += a.text;
            else if (!RegExpIsSurrogate(a.cp))
                RegExpAppendLiteral(members, a.cp);
        };
        while (true) {
            // The end of the class is looked for before each atom, so a ']' right after '[' or
            // '[^' closes an empty class. CountGroups treats [] and [^] the same way. PCRE2 by
            // default would take that ']' as a member.
            if (m_i >= m_p.size())
                return kScriptErrRegExpBracket;
            if (m_p[m_i] == ']') {
                ++m_i;
                break;
            }
            Atom first;
            if (int error = readAtom(first))
                return error;
            // A range needs a character on each side of its '-'; beside a
            // class escape the '-' is a character.
            if (m_i + 1 < m_p.size() && m_p[m_i] == '-' && m_p[m_i + 1] != ']') {
                ++m_i;
                Atom last;
                if (int error = readAtom(last))
                    return error;
                if (first.isChar && last.isChar) {
                    // Compared as code points after the ANSI conversion, not as bytes of the
                    // pattern. An equal pair such as a-a is accepted and written as a single
                    // character.
                    if (last.cp < first.cp)
                        return kScriptErrRegExpRange;
                    AppendRange(members, first.cp, last.cp);
                    continue;
                }
                append(first);
                RegExpAppendLiteral(members, '-');
                append(last);
                continue;
            }
            append(first);
        }
        // Empty either because nothing was written between the brackets or because it held nothing
        // but surrogates. PCRE2 has no empty class, so both forms are spelled otherwise; (?s:.)
        // lets the dot take newlines for this one atom.
        if (members.empty())
            m_out += negated ? "(?s:.)" : "(?:(?!))"; // [^] is any character, [] none
        else
            m_out += (negated ? "[^" : "[") + members + "]";
        return 0;
    }

    // A reference to the caller's bytes and not a copy, so the CString given to the constructor
    // has to outlive the translator.
    const std::string& m_p;
    bool m_multiline;
    size_t m_i = 0;
    int m_groups = 0;
    Last m_last = Last::None;
    std::string m_out;
};

// The script error of a PCRE2 compile error.
int RegExpCompileError(int code)
{
    // The translator finds the usual mistakes itself and with the same error numbers. This maps
    // what PCRE2 still objects to, and a code with no match here becomes a general syntax error.
    switch (code) {
    case PCRE2_ERROR_MISSING_SQUARE_BRACKET: return kScriptErrRegExpBracket;
    case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS: return kScriptErrRegExpParen;
    case PCRE2_ERROR_QUANTIFIER_INVALID: return kScriptErrRegExpQuantifier;
    case PCRE2_ERROR_CLASS_RANGE_ORDER:
    case PCRE2_ERROR_CLASS_INVALID_RANGE: return kScriptErrRegExpRange;
    default: return kScriptErrRegExpSyntax;
    }
}

// ---------------------------------------------------------------------------
// What one Execute found

// The matches of a text: for each, the start and end (in characters) of
// the whole match then of each group, -1 for a group that took no part.
struct RegExpMatches {
    CString subject;
    int groups = 0;
    // One flat array, Width() numbers per match. For (\w)(\d) on "a1 b2" the width is 6 and the
    // contents are 0,2,0,1,1,2 then 3,5,3,4,4,5, so group 2 of match 1 starts at index 1*6 + 2*2 =
    // 10. The groups count has to be set before anything is added.
    std::vector<int> spans;

    size_t Width() const { return 2 * static_cast<size_t>(groups + 1); }
    size_t Count() const { return spans.size() / Width(); }
    const int* Span(size_t match, int group) const { return &spans[match * Width() + 2 * static_cast<size_t>(group)]; }
    ScriptValue Text(size_t match, int group) const
    {
        const int* s = Span(match, group);
        // A group that took no part gives a default value, which differs from one that matched an
        // empty string: that has equal, non-negative ends and gives "".
        if (s[0] < 0)
            return ScriptValue();
        return ScriptValue(subject.Mid(s[0], s[1] - s[0]));
    }
};
using RegExpMatchesPtr = std::shared_ptr<const RegExpMatches>;

// A new object as a value, the creator's reference handed to it.
ScriptValue RegExpObjectValue(CScriptObjectBase* object)
{
    ScriptValue v(static_cast<IScriptObject*>(object));
    // The value has to hold its own reference before the creator's is released, or the object
    // could be destroyed between the two steps.
    object->Release();
    return v;
}

// Reads an index argument: 5 when it is outside 0 .. count - 1.
HRESULT RegExpReadIndex(ScriptCall& call, size_t count, size_t* index)
{
    LONG i = 0;
    if (HRESULT hr = ScriptToLong(call.ArgValue(0), &i); FAILED(hr))
        return hr;
    if (i < 0 || static_cast<size_t>(i) >= count)
        return call.RaiseError(kScriptErrInvalidCall);
    *index = static_cast<size_t>(i);
    return S_OK;
}

// The groups of one match as a collection. Index 0 is the first group, so each lookup adds 1 to
// pass over the whole match kept as group 0. The shared set keeps the subject and positions alive
// for as long as a script holds this object.
class RegExpSubMatches final : public CScriptObjectBase {
public:
    RegExpSubMatches(RegExpMatchesPtr set, size_t match) : m_set(std::move(set)), m_match(match) {}
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Item(ScriptCall& call)
    {
        size_t index = 0;
        if (HRESULT hr = RegExpReadIndex(call, static_cast<size_t>(m_set->groups), &index); FAILED(hr))
            return hr;
        return call.Return(m_set->Text(m_match, static_cast<int>(index) + 1));
    }
    HRESULT Count(ScriptCall& call) { return call.Return(ScriptValue(static_cast<LONG>(m_set->groups))); }
    HRESULT NewEnum(ScriptCall& call)
    {
        RegExpMatchesPtr set = m_set;
        size_t match = m_match;
        // The set is captured by value, so an enumerator can outlive the collection it came from.
        // Detach passes the value's contents on to the VARIANT, which the receiver then has to
        // clear.
        return ScriptReturnEnum(call, CreateScriptEnum(static_cast<ULONG>(set->groups), [set, match](ULONG i, VARIANT* item) {
            ScriptValue v = set->Text(match, static_cast<int>(i) + 1);
            v.Detach(item);
            return S_OK;
        }));
    }

private:
    RegExpMatchesPtr m_set;
    size_t m_match;
};

// One match, held as an index into the shared set. Text and positions are worked out when asked
// for, and FirstIndex counts from 0 in characters of the script's string, not in UTF-8 bytes.
class RegExpMatch final : public CScriptObjectBase {
public:
    RegExpMatch(RegExpMatchesPtr set, size_t match) : m_set(std::move(set)), m_match(match) {}
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Value(ScriptCall& call) { return call.Return(m_set->Text(m_match, 0)); }
    HRESULT FirstIndex(ScriptCall& call) { return call.Return(ScriptValue(static_cast<LONG>(m_set->Span(m_match, 0)[0]))); }
    HRESULT Length(ScriptCall& call)
    {
        const int* s = m_set->Span(m_match, 0);
        return call.Return(ScriptValue(static_cast<LONG>(s[1] - s[0])));
    }
    HRESULT SubMatches(ScriptCall& call) { return call.Return(RegExpObjectValue(new RegExpSubMatches(m_set, m_match))); }

private:
    RegExpMatchesPtr m_set;
    size_t m_match;
};

// What Execute returns, empty when nothing matched. The match objects are made on request, so
// asking twice for the same index gives two separate objects over the same data.
class RegExpMatchCollection final : public CScriptObjectBase {
public:
    explicit RegExpMatchCollection(RegExpMatchesPtr set) : m_set(std::move(set)) {}
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Item(ScriptCall& call)
    {
        size_t index = 0;
        if (HRESULT hr = RegExpReadIndex(call, m_set->Count(), &index); FAILED(hr))
            return hr;
        return call.Return(RegExpObjectValue(new RegExpMatch(m_set, index)));
    }
    HRESULT Count(ScriptCall& call) { return call.Return(ScriptValue(static_cast<LONG>(m_set->Count()))); }
    HRESULT NewEnum(ScriptCall& call)
    {
        RegExpMatchesPtr set = m_set;
        return ScriptReturnEnum(call, CreateScriptEnum(static_cast<ULONG>(set->Count()), [set](ULONG i, VARIANT* item) {
            RegExpObjectValue(new RegExpMatch(set, i)).Detach(item);
            return S_OK;
        }));
    }

private:
    RegExpMatchesPtr m_set;
};

constexpr ScriptParam kRegExpIndexParam[] = {{VT_I4, "Index", false}};
constexpr ScriptParam kRegExpTextParam[] = {{VT_BSTR, "SourceString", false}};
constexpr ScriptParam kRegExpReplaceParams[] = {{VT_BSTR, "SourceString", false}, {VT_VARIANT, "ReplaceVar", false}};

// Turns a member function into the plain function pointer a table entry needs. It is a
// compile-time constant, which lets the tables below be constexpr.
template <class T, HRESULT (T::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn kRegExpFn = &ScriptMember<T, Fn>;

// DISPID_VALUE makes Item the default member, so a script can write subs(0), and DISPID_NEWENUM is
// the id For Each asks for. The last column is the handler for assignment and is null here, as
// these properties are just read.
constexpr ScriptMemberEntry kSubMatchesMembers[] = {
    {"Item", DISPID_VALUE, ScriptMemberKind::Property, VT_VARIANT, kRegExpIndexParam,
     kRegExpFn<RegExpSubMatches, &RegExpSubMatches::Item>, nullptr},
    {"Count", kCollectionCount, ScriptMemberKind::Property, VT_I4, {}, kRegExpFn<RegExpSubMatches, &RegExpSubMatches::Count>,
     nullptr},
    {"_NewEnum", DISPID_NEWENUM, ScriptMemberKind::Property, VT_UNKNOWN, {},
     kRegExpFn<RegExpSubMatches, &RegExpSubMatches::NewEnum>, nullptr},
};
constexpr ScriptMemberEntry kMatchMembers[] = {
    {"Value", DISPID_VALUE, ScriptMemberKind::Property, VT_BSTR, {}, kRegExpFn<RegExpMatch, &RegExpMatch::Value>, nullptr},
    {"FirstIndex", kMatchFirstIndex, ScriptMemberKind::Property, VT_I4, {}, kRegExpFn<RegExpMatch, &RegExpMatch::FirstIndex>,
     nullptr},
    {"Length", kMatchLength, ScriptMemberKind::Property, VT_I4, {}, kRegExpFn<RegExpMatch, &RegExpMatch::Length>, nullptr},
    {"SubMatches", kMatchSubMatches, ScriptMemberKind::Property, VT_DISPATCH, {},
     kRegExpFn<RegExpMatch, &RegExpMatch::SubMatches>, nullptr},
};
constexpr ScriptMemberEntry kMatchCollectionMembers[] = {
    {"Item", DISPID_VALUE, ScriptMemberKind::Property, VT_DISPATCH, kRegExpIndexParam,
     kRegExpFn<RegExpMatchCollection, &RegExpMatchCollection::Item>, nullptr},
    {"Count", kCollectionCount, ScriptMemberKind::Property, VT_I4, {},
     kRegExpFn<RegExpMatchCollection, &RegExpMatchCollection::Count>, nullptr},
    {"_NewEnum", DISPID_NEWENUM, ScriptMemberKind::Property, VT_UNKNOWN, {},
     kRegExpFn<RegExpMatchCollection, &RegExpMatchCollection::NewEnum>, nullptr},
};

// Each table links to the base class's table, so the base members remain reachable. The
// definitions come after the entry arrays because they refer to them.
const ScriptMemberTable RegExpSubMatches::memberTable = {&CScriptObjectBase::memberTable, kSubMatchesMembers};
const ScriptMemberTable RegExpMatch::memberTable = {&CScriptObjectBase::memberTable, kMatchMembers};
const ScriptMemberTable RegExpMatchCollection::memberTable = {&CScriptObjectBase::memberTable, kMatchCollectionMembers};

// ---------------------------------------------------------------------------
// The RegExp object

// Counts the pattern items tried (PCRE2 calls it before each); stops the
// match when the call's share is spent.
struct RegExpMeter {
    std::uint64_t left = 0;
    std::uint64_t used = 0;
    bool spent = false;
};

// A negative result makes pcre2_match stop and return that same number, which Search sees as
// PCRE2_ERROR_CALLOUT; 0 lets it go on. With left at 3, three calls are counted and the fourth
// stops the match, so used never passes left. One meter serves the whole Search, so the matches of
// a global search draw on the same share.
int RegExpCountWork(pcre2_callout_block*, void* data)
{
    auto* meter = static_cast<RegExpMeter*>(data);
    if (meter->used >= meter->left) {
        meter->spent = true;
        return PCRE2_ERROR_CALLOUT;
    }
    ++meter->used;
    return 0;
}

struct RegExpCodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct RegExpMatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct RegExpContextFree {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// A text as PCRE2 matches it: UTF-8, with the UTF-8 place of each
// character when some take more than one byte.
struct RegExpSubject {
    std::string utf8;
    std::vector<int> starts; // empty: every character is one byte

    explicit RegExpSubject(const CString& text)
    {
        const std::string& bytes = text.Bytes();
        // The cast matters where char is signed: a byte from 0x80 up would be negative and pass as
        // ASCII. For pure ASCII the offsets are the character positions, and no table is built.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            utf8 = bytes;
            return;
        }
        utf8.reserve(bytes.size() * 2);
        starts.reserve(bytes.size() + 1);
        for (char c : bytes) {
            starts.push_back(static_cast<int>(utf8.size()));
            RegExpAppendUtf8(utf8, AnsiToCodePoint(static_cast<unsigned char>(c)));
        }
        // One extra entry for the end of the text, so a match that ends there can be converted and
        // After works on the last character.
        starts.push_back(static_cast<int>(utf8.size()));
    }
    // The character at UTF-8 place `offset` (a character's start).
    int CharAt(PCRE2_SIZE offset) const
    {
        if (starts.empty())
            return static_cast<int>(offset);
        // The starts are in ascending order, so a binary search finds the place. An offset within
        // a character would give the following one, hence the need for a character's start.
        return static_cast<int>(std::lower_bound(starts.begin(), starts.end(), static_cast<int>(offset)) - starts.begin());
    }
    // The UTF-8 place after the character at `offset`.
    PCRE2_SIZE After(PCRE2_SIZE offset) const
    {
        if (starts.empty())
            return offset + 1;
        return static_cast<PCRE2_SIZE>(starts[static_cast<size_t>(CharAt(offset)) + 1]);
    }
};

// Holds the settings and the compiled form made from them. The budget can be shared by several
// such objects, whose work then adds up to one total; without one the object gets its own with
// default limits.
class ScriptRegExp final : public CScriptObjectBase {
public:
    explicit ScriptRegExp(std::shared_ptr<ScriptRegExpBudget> budget)
        : m_budget(budget ? std::move(budget) : std::make_shared<ScriptRegExpBudget>())
    {
    }
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Pattern(ScriptCall& call)
    {
        if (!call.IsPut())
            return call.Return(ScriptValue(m_pattern));
        // Converted into a local first, so a value that can't be a string leaves the old pattern
        // and its compiled form in place.
        CString pattern;
        if (HRESULT hr = ScriptToString(call.Value(), &pattern); FAILED(hr))
            return hr;
        m_pattern = pattern;
        Forget();
        return S_OK;
    }
    HRESULT IgnoreCase(ScriptCall& call) { return Flag(call, m_ignoreCase, true); }
    HRESULT Global(ScriptCall& call) { return Flag(call, m_global, false); }
    HRESULT Multiline(ScriptCall& call) { return Flag(call, m_multiline, true); }

    HRESULT Test(ScriptCall& call)
    {
        RegExpMatches found;
        // Stops at the first match whatever Global says, since one is enough to answer. The test
        // is against S_OK and not FAILED because Search hands back whatever RaiseError returned.
        if (HRESULT hr = Search(call, false, found); hr != S_OK)
            return hr;
        return call.Return(ScriptValue(found.Count() > 0));
    }

    HRESULT Execute(ScriptCall& call)
    {
        auto found = std::make_shared<RegExpMatches>();
        if (HRESULT hr = Search(call, m_global, *found); hr != S_OK)
            return hr;
        // From here on the record is shared as const, so every object made from it sees the same
        // fixed result.
        return call.Return(RegExpObjectValue(new RegExpMatchCollection(std::move(found))));
    }

    HRESULT Replace(ScriptCall& call)
    {
        CString replacement;
        if (HRESULT hr = ScriptToString(call.ArgValue(1), &replacement); FAILED(hr))
            return hr;
        RegExpMatches found;
        if (HRESULT hr = Search(call, m_global, found); hr != S_OK)
            return hr;
        const CString& s = found.subject;
        std::string out;
        // The end of the part of the subject already copied. Replacing \d by <$&> in "a1b2" with
        // Global set adds "a" and "<1>", moves done to 2, adds "b" and "<2>", and moves it to 4.
        // The rest after the last match is added below the loop; with no match that is the entire
        // subject.
        int done = 0;
        for (size_t m = 0; m < found.Count(); ++m) {
            const int* whole = found.Span(m, 0);
            out.append(s.Bytes(), static_cast<size_t>(done), static_cast<size_t>(whole[0] - done));
            Expand(found, m, replacement, out);
            done = whole[1];
            // Checked after each match and not just at the end, so a long replacement repeated
            // many times is stopped soon after passing the limit.
            if (out.size() > static_cast<size_t>(kScriptMaxStringLength))
                return call.RaiseError(kScriptErrOutOfMemory);
        }
        out.append(s.Bytes(), static_cast<size_t>(done), std::string::npos);
        if (out.size() > static_cast<size_t>(kScriptMaxStringLength))
            return call.RaiseError(kScriptErrOutOfMemory);
        return call.Return(ScriptValue(CString::FromAnsi(out)));
    }

private:
    // Shared by the three Boolean properties, for both reading and writing. The compiled argument
    // says whether the flag is built into the compiled pattern: IgnoreCase and Multiline are, so a
    // change drops the code, while Global merely steers the search loop. Assigning the same value
    // keeps the code.
    HRESULT Flag(ScriptCall& call, bool& flag, bool compiled)
    {
        if (!call.IsPut())
            return call.Return(ScriptValue(flag));
        bool value = false;
        if (HRESULT hr = ScriptToBool(call.Value(), &value); FAILED(hr))
            return hr;
        if (compiled && value != flag)
            Forget();
        flag = value;
        return S_OK;
    }

    // The code and the error go together: leaving an old error behind would make Compile refuse
    // the new pattern without looking at it.
    void Forget()
    {
        m_code.reset();
        m_compileError = 0;
    }

    // The compiled pattern; S_OK, or the error raised.
    HRESULT Compile(ScriptCall& call)
    {
        // At most one of m_code and m_compileError is set, and neither before the first use. A
        // good pattern is reused here with m_groups still right for it, and a bad one raises its
        // stored error each time without being translated again. Errors thus appear at the first
        // search, not when Pattern is assigned.
        if (m_code)
            return S_OK;
        if (!m_compileError) {
            std::string translated;
            m_compileError = RegExpTranslator(m_pattern, m_multiline).Translate(translated);
            if (!m_compileError) {
                // The UTF check can be skipped because the translator writes ASCII only.
                // MATCH_UNSET_BACKREF lets a reference to a group that has not matched succeed as
                // empty, as ECMAScript has it, so \1(a) matches "a". AUTO_CALLOUT puts a callout
                // before each pattern item; without it RegExpCountWork would never be called and
                // the work limits would have no effect.
                const uint32_t options = PCRE2_UTF | PCRE2_NO_UTF_CHECK | PCRE2_NEVER_BACKSLASH_C | PCRE2_NEVER_UCP |
                                         PCRE2_MATCH_UNSET_BACKREF | PCRE2_AUTO_CALLOUT |
                                         (m_ignoreCase ? PCRE2_CASELESS : 0u);
                int code = 0;
                PCRE2_SIZE at = 0;
                m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), options, &code,
                                           &at, nullptr));
                if (!m_code)
                    m_compileError = code == PCRE2_ERROR_HEAP_FAILED ? kScriptErrOutOfMemory : RegExpCompileError(code);
            }
        }
        if (m_compileError)
            return call.RaiseError(m_compileError);
        uint32_t groups = 0;
        pcre2_pattern_info(m_code.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
        m_groups = static_cast<int>(groups);
        return S_OK;
    }

    // The matches of the first argument, all of them or the first:
    // S_OK, or the error raised (a limit reached is one).
    HRESULT Search(ScriptCall& call, bool all, RegExpMatches& found)
    {
        // The argument is converted before the pattern is compiled, so when both are bad it is the
        // argument's error that the script sees.
        if (HRESULT hr = ScriptToString(call.ArgValue(0), &found.subject); FAILED(hr))
            return hr;
        if (HRESULT hr = Compile(call); hr != S_OK)
            return hr;
        found.groups = m_groups;
        const ScriptRegExpLimits& limits = m_budget->limits;
        RegExpMeter meter;
        // A limit of 0 means none. Otherwise the smaller of the call's share and what remains of
        // the total applies: with callWork 1000, totalWork 5000 and 4600 used, left is 400. Once
        // the total is used up left is 0, and the first callout ends the match.
        meter.left = limits.callWork ? limits.callWork : std::numeric_limits<std::uint64_t>::max();
        if (limits.totalWork)
            meter.left = std::min(meter.left, limits.totalWork > m_budget->used ? limits.totalWork - m_budget->used : 0);
        std::unique_ptr<pcre2_match_context, RegExpContextFree> context(pcre2_match_context_create(nullptr));
        std::unique_ptr<pcre2_match_data, RegExpMatchDataFree> data(pcre2_match_data_create_from_pattern(m_code.get(), nullptr));
        if (!context || !data)
            return call.RaiseError(kScriptErrOutOfMemory);
        // PCRE2's own limits work beside the meter: they bound the backtracking, its depth and the
        // heap memory of each pcre2_match, whereas the meter bounds the Search as a whole.
        pcre2_set_match_limit(context.get(), limits.matchLimit);
        pcre2_set_depth_limit(context.get(), limits.depthLimit);
        pcre2_set_heap_limit(context.get(), limits.heapLimitKiB);
        pcre2_set_callout(context.get(), &RegExpCountWork, &meter);

        const RegExpSubject subject(found.subject);
        const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.utf8.data());
        const PCRE2_SIZE length = subject.utf8.size();
        const size_t width = found.Width();
        PCRE2_SIZE start = 0;
        int rc = 0;
        // Includes start == length, so an empty match at the end of the text, or in an empty text,
        // is found.
        while (start <= length) {
            rc = pcre2_match(m_code.get(), text, length, start, PCRE2_NO_UTF_CHECK, data.get(), context.get());
            if (rc < 0)
                break;
            // Two numbers make one start-end pair, so what is capped is pairs, groups included:
            // with two groups each match counts for three. The work done so far is charged to the
            // budget before this early return.
            if ((found.spans.size() + width) / 2 > SAFEARRAY_MAX_ELEMENTS) {
                m_budget->used += meter.used;
                return call.RaiseError(kScriptErrOutOfMemory);
            }
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
            for (int g = 0; g <= m_groups; ++g) {
                const PCRE2_SIZE b = ov[2 * g], e = ov[2 * g + 1];
                // rc is one more than the highest group that took part, so pairs from rc on are
                // unset. A lower group can be unset too, when it lies in an alternative not taken,
                // and PCRE2 marks that in the vector.
                const bool unset = g >= rc || b == PCRE2_UNSET;
                found.spans.push_back(unset ? -1 : subject.CharAt(b));
                found.spans.push_back(unset ? -1 : subject.CharAt(e));
            }
            if (!all)
                break;
            // After an empty match the next one is looked for a character on.
            if (ov[1] > ov[0])
                start = ov[1];
            else if (ov[1] < length)
                start = subject.After(ov[1]);
            else
                break;
        }
        // Charged on success and failure alike, so a script can't get free work from searches that
        // end in an error.
        m_budget->used += meter.used;
        // A global search normally ends with NOMATCH after its last hit, so that is success, with
        // found holding what came before. For the errors below the matches already found are not
        // returned.
        if (rc >= 0 || rc == PCRE2_ERROR_NOMATCH)
            return S_OK;
        switch (rc) {
        case PCRE2_ERROR_MATCHLIMIT:
        case PCRE2_ERROR_DEPTHLIMIT:
        case PCRE2_ERROR_HEAPLIMIT:
        case PCRE2_ERROR_CALLOUT:
            return call.RaiseError(kScriptErrOutOfStack, LimitDescription());
        case PCRE2_ERROR_NOMEMORY:
            return call.RaiseError(kScriptErrOutOfMemory);
        default:
            return call.RaiseError(kScriptErrInvalidCall);
        }
    }

    // "Out of stack space: 'pattern'", the pattern cut short.
    CString LimitDescription() const
    {
        constexpr int kShown = 40;
        // Up to 40 characters are shown whole; a longer pattern gives its first 40 and three dots.
        CString shown = m_pattern.GetLength() > kShown ? m_pattern.Left(kShown) + "..." : m_pattern;
        return ScriptErrorDescription(kScriptErrOutOfStack) + ": '" + shown + "'";
    }

    // Appends `replacement` for match `m`, its $ tokens expanded: $$ a
    // dollar, $& the match, $` what precedes it, $' what follows it, $n and
    // $nn group n (two digits when that many groups there are; a group
    // that took no part is empty). Any other $ is itself.
    static void Expand(const RegExpMatches& found, size_t m, const CString& replacement, std::string& out)
    {
        const std::string& r = replacement.Bytes();
        const std::string& s = found.subject.Bytes();
        const int* whole = found.Span(m, 0);
        auto group = [&](int g) {
            const int* span = found.Span(m, g);
            if (span[0] >= 0)
                out.append(s, static_cast<size_t>(span[0]), static_cast<size_t>(span[1] - span[0]));
        };
        for (size_t i = 0; i < r.size(); ++i) {
            // A '$' at the very end has nothing after it and is copied like other characters.
            if (r[i] != '$' || i + 1 >= r.size()) {
                out += r[i];
                continue;
            }
            const char next = r[i + 1];
            if (next == '$') {
                out += '$';
                ++i;
            } else if (next == '&') {
                group(0);
                ++i;
            } else if (next == '`') {
                out.append(s, 0, static_cast<size_t>(whole[0]));
                ++i;
            } else if (next == '\'') {
                out.append(s, static_cast<size_t>(whole[1]), std::string::npos);
                ++i;
            } else if (RegExpIsDigit(next)) {
                const int first = next - '0';
                // Two digits are tried first. With 12 groups $12 is group 12; with 3 it is group 1
                // followed by a plain '2'. $01 is group 1, while $0 is not a token: the '$' is
                // copied here and the '0' on the next round.
                if (i + 2 < r.size() && RegExpIsDigit(r[i + 2])) {
                    const int both = first * 10 + (r[i + 2] - '0');
                    if (both >= 1 && both <= found.groups) {
                        group(both);
                        i += 2;
                        continue;
                    }
                }
                if (first >= 1 && first <= found.groups) {
                    group(first);
                    ++i;
                } else {
                    out += '$';
                }
            } else {
                // Just the '$' is written and i stays on it, so the character after it is handled
                // by the next round as usual.
                out += '$';
            }
        }
    }

    std::shared_ptr<ScriptRegExpBudget> m_budget;
    CString m_pattern;
    bool m_ignoreCase = false;
    bool m_global = false;
    bool m_multiline = false;
    std::unique_ptr<pcre2_code, RegExpCodeFree> m_code;
    // 0 while there is no known error, otherwise the script error number that each use of the
    // pattern raises until Forget clears it.
    int m_compileError = 0;
    int m_groups = 0;
};

// Writable properties name the same function for reading and for assignment; the function tells
// them apart with IsPut. The methods and the read-only properties elsewhere leave the last slot
// null.
constexpr ScriptMemberEntry kRegExpMembers[] = {
    {"Pattern", kRegExpPattern, ScriptMemberKind::Property, VT_BSTR, {}, kRegExpFn<ScriptRegExp, &ScriptRegExp::Pattern>,
     kRegExpFn<ScriptRegExp, &ScriptRegExp::Pattern>},
    {"IgnoreCase", kRegExpIgnoreCase, ScriptMemberKind::Property, VT_BOOL, {},
     kRegExpFn<ScriptRegExp, &ScriptRegExp::IgnoreCase>, kRegExpFn<ScriptRegExp, &ScriptRegExp::IgnoreCase>},
    {"Global", kRegExpGlobal, ScriptMemberKind::Property, VT_BOOL, {}, kRegExpFn<ScriptRegExp, &ScriptRegExp::Global>,
     kRegExpFn<ScriptRegExp, &ScriptRegExp::Global>},
    {"Execute", kRegExpExecute, ScriptMemberKind::Method, VT_DISPATCH, kRegExpTextParam,
     kRegExpFn<ScriptRegExp, &ScriptRegExp::Execute>, nullptr},
    {"Test", kRegExpTest, ScriptMemberKind::Method, VT_BOOL, kRegExpTextParam, kRegExpFn<ScriptRegExp, &ScriptRegExp::Test>,
     nullptr},
    {"Replace", kRegExpReplace, ScriptMemberKind::Method, VT_BSTR, kRegExpReplaceParams,
     kRegExpFn<ScriptRegExp, &ScriptRegExp::Replace>, nullptr},
    {"Multiline", kRegExpMultiline, ScriptMemberKind::Property, VT_BOOL, {},
     kRegExpFn<ScriptRegExp, &ScriptRegExp::Multiline>, kRegExpFn<ScriptRegExp, &ScriptRegExp::Multiline>},
};

const ScriptMemberTable ScriptRegExp::memberTable = {&CScriptObjectBase::memberTable, kRegExpMembers};

} // namespace

// The object is returned with its creator's reference, which the caller takes over and has to
// release. A null budget is allowed.
IScriptObject* CreateScriptRegExp(std::shared_ptr<ScriptRegExpBudget> budget)
{
    return new ScriptRegExp(std::move(budget));
}

#undef PCRE2_CODE_UNIT_WIDTH
