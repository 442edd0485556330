/*
 * Turns a script's text into tokens in one pass, and cuts a single source line out of a text by
 * its number. Run takes one token per turn: it skips blanks and continuations, records the
 * position, then picks a reader by the first character. The readers share the cursor m_i and move
 * it past what they take; m_line and m_lineStart advance together in NewLine. Text that fits no
 * token is thrown as a ScriptSyntaxError, so a returned list covers the whole text.
 */
#include "platform/interpreter/ScriptLexer.h"

#include "platform/interpreter/ScriptLocale.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// The name must be in lower case, because KeywordOf lowers the script's word and then compares
// exactly.
struct KeywordName {
    const char* name;
    ScriptTok kind;
};

// Searched from start to end, so the order carries no meaning. A keyword longer than 13 characters
// also needs a higher limit in KeywordOf.
constexpr KeywordName kKeywords[] = {
    {"and", ScriptTok::KwAnd}, {"byref", ScriptTok::KwByRef}, {"byval", ScriptTok::KwByVal},
    {"call", ScriptTok::KwCall}, {"case", ScriptTok::KwCase}, {"class", ScriptTok::KwClass},
    {"const", ScriptTok::KwConst}, {"dim", ScriptTok::KwDim}, {"do", ScriptTok::KwDo},
    {"each", ScriptTok::KwEach}, {"else", ScriptTok::KwElse}, {"elseif", ScriptTok::KwElseIf},
    {"empty", ScriptTok::KwEmpty}, {"end", ScriptTok::KwEnd}, {"eqv", ScriptTok::KwEqv},
    {"erase", ScriptTok::KwErase}, {"error", ScriptTok::KwError}, {"execute", ScriptTok::KwExecute},
    {"executeglobal", ScriptTok::KwExecuteGlobal}, {"exit", ScriptTok::KwExit},
    {"explicit", ScriptTok::KwExplicit}, {"false", ScriptTok::KwFalse}, {"for", ScriptTok::KwFor},
    {"function", ScriptTok::KwFunction}, {"getref", ScriptTok::KwGetRef}, {"goto", ScriptTok::KwGoTo},
    {"if", ScriptTok::KwIf}, {"imp", ScriptTok::KwImp}, {"in", ScriptTok::KwIn}, {"is", ScriptTok::KwIs},
    {"loop", ScriptTok::KwLoop}, {"mod", ScriptTok::KwMod}, {"new", ScriptTok::KwNew},
    {"next", ScriptTok::KwNext}, {"not", ScriptTok::KwNot}, {"nothing", ScriptTok::KwNothing},
    {"null", ScriptTok::KwNull}, {"on", ScriptTok::KwOn}, {"option", ScriptTok::KwOption},
    {"or", ScriptTok::KwOr}, {"preserve", ScriptTok::KwPreserve}, {"private", ScriptTok::KwPrivate},
    {"property", ScriptTok::KwProperty}, {"public", ScriptTok::KwPublic},
    {"randomize", ScriptTok::KwRandomize}, {"redim", ScriptTok::KwReDim}, {"resume", ScriptTok::KwResume},
    {"select", ScriptTok::KwSelect}, {"set", ScriptTok::KwSet}, {"step", ScriptTok::KwStep},
    {"sub", ScriptTok::KwSub}, {"then", ScriptTok::KwThen}, {"to", ScriptTok::KwTo},
    {"true", ScriptTok::KwTrue}, {"until", ScriptTok::KwUntil}, {"wend", ScriptTok::KwWend},
    {"while", ScriptTok::KwWhile}, {"with", ScriptTok::KwWith}, {"xor", ScriptTok::KwXor},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
// A zero byte counts as white space, so it separates tokens instead of ending the scan. Line ends
// are left out because they make tokens.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0'; }

ScriptTok KeywordOf(std::string_view word)
{
    // 13 is the length of the longest keyword, executeglobal. The test comes before the copy
    // because it also keeps the word inside the 16-byte buffer.
    if (word.size() > 13)
        return ScriptTok::Ident;
    char lower[16];
    for (size_t i = 0; i < word.size(); ++i)
        lower[i] = AsciiToLower(word[i]);
    std::string_view w(lower, word.size());
    for (const KeywordName& k : kKeywords)
        if (w == k.name)
            return k.kind;
    return ScriptTok::Ident;
}

// Keeps a reference to the text's bytes, so the CString must outlive the Lexer. One object serves
// for one Run, as nothing resets the cursor.
class Lexer {
public:
    explicit Lexer(const CString& text) : m_s(text.Bytes()) {}

    std::vector<ScriptToken> Run()
    {
        std::vector<ScriptToken> out;
        // Starts true because the start of the text counts as a line start. Each token takes the
        // flag and clears it for the next.
        bool space = true;
        while (true) {
            // Blanks and continuations.
            while (m_i < m_s.size()) {
                char c = m_s[m_i];
                if (IsBlank(c)) {
                    ++m_i;
                    space = true;
                } else if (c == '_' && IsContinuation()) {
                    SkipContinuation();
                    space = true;
                } else {
                    break;
                }
            }
            ScriptToken t;
            // Recorded before a reader moves the cursor, so errors built from t point at the
            // token's first character.
            t.line = m_line;
            t.column = static_cast<int>(m_i - m_lineStart);
            t.offset = static_cast<int>(m_i);
            t.spaceBefore = space;
            space = false;
            if (m_i >= m_s.size()) {
                t.kind = ScriptTok::End;
                out.push_back(std::move(t));
                return out;
            }
            char c = m_s[m_i];
            if (c == '\r' || c == '\n') {
                NewLine();
                t.kind = ScriptTok::NewLine;
                space = true;
                // Consecutive line ends make one token.
                if (out.empty() || out.back().kind != ScriptTok::NewLine)
                    out.push_back(std::move(t));
                continue;
            }
            if (c == '\'') {
                // The line end itself stays unread, so the next turn still makes the NewLine that
                // ends the statement.
                SkipToLineEnd();
                continue;
            }
            if (IsLetter(c)) {
                size_t start = m_i;
                while (m_i < m_s.size() && IsNameChar(m_s[m_i]))
                    ++m_i;
                std::string_view word(m_s.data() + start, m_i - start);
                // Right after a dot a word names a member, keywords and Rem included.
                if (!t.spaceBefore && !out.empty() && out.back().kind == ScriptTok::Dot) {
                    // obj.Next gives Ident, Dot, Ident. With a blank after the dot, Next is a
                    // keyword again.
                    t.kind = ScriptTok::Ident;
                    t.text = CString(word.data(), static_cast<int>(word.size()));
                    out.push_back(std::move(t));
                    continue;
                }
                if (word.size() == 3 && AsciiToLower(word[0]) == 'r' && AsciiToLower(word[1]) == 'e' && AsciiToLower(word[2]) == 'm') {
                    SkipToLineEnd();
                    continue;
                }
                t.kind = KeywordOf(word);
                t.text = CString(word.data(), static_cast<int>(word.size()));
                out.push_back(std::move(t));
                continue;
            }
            // Goes out as Ident without a look in the keyword table, so [Next] can be used as a
            // name.
            if (c == '[') {
                // A bracketed name: any characters but ] and line ends.
                size_t start = ++m_i;
                while (m_i < m_s.size() && m_s[m_i] != ']' && m_s[m_i] != '\r' && m_s[m_i] != '\n')
                    ++m_i;
                if (m_i >= m_s.size() || m_s[m_i] != ']')
                    throw ScriptSyntaxError{1032, t.line, t.column};
                t.kind = ScriptTok::Ident;
                t.text = CString(m_s.data() + start, static_cast<int>(m_i - start));
                ++m_i;
                out.push_back(std::move(t));
                continue;
            }
            // A dot starts a number when a digit follows and no operand touches it: x=.5 gives the
            // Real 0.5, while x.5 gives a Dot and the Integer 5.
            if (IsDigit(c) ||
                (c == '.' && m_i + 1 < m_s.size() && IsDigit(m_s[m_i + 1]) && (t.spaceBefore || !AfterOperand(out)))) {
                ReadNumber(t);
                out.push_back(std::move(t));
                continue;
            }
            if (c == '"') {
                ReadString(t);
                out.push_back(std::move(t));
                continue;
            }
            // & is also an operator. When ReadRadix finds no digit of its base, as in &other or
            // &8, it returns false with the cursor unmoved and the switch below makes an Amp.
            if (c == '&' && m_i + 1 < m_s.size() && (AsciiToLower(m_s[m_i + 1]) == 'h' || AsciiToLower(m_s[m_i + 1]) == 'o' || IsDigit(m_s[m_i + 1]))) {
                if (ReadRadix(t)) {
                    out.push_back(std::move(t));
                    continue;
                }
            }
            if (c == '#') {
                ReadDate(t);
                out.push_back(std::move(t));
                continue;
            }
            ++m_i;
            switch (c) {
            case ':': t.kind = ScriptTok::Colon; break;
            case '(': t.kind = ScriptTok::LParen; break;
            case ')': t.kind = ScriptTok::RParen; break;
            case ',': t.kind = ScriptTok::Comma; break;
            case '.': t.kind = ScriptTok::Dot; break;
            case '+': t.kind = ScriptTok::Plus; break;
            case '-': t.kind = ScriptTok::Minus; break;
            case '*': t.kind = ScriptTok::Star; break;
            case '/': t.kind = ScriptTok::Slash; break;
            case '\\': t.kind = ScriptTok::Backslash; break;
            case '^': t.kind = ScriptTok::Caret; break;
            case '&': t.kind = ScriptTok::Amp; break;
            // Comparison operators are taken in either order: =< is Le, => is Ge and >< is Ne. The
            // two characters must touch; "< =" gives Lt and Eq.
            case '=':
                t.kind = ScriptTok::Eq;
                if (Peek('<')) { ++m_i; t.kind = ScriptTok::Le; }
                else if (Peek('>')) { ++m_i; t.kind = ScriptTok::Ge; }
                break;
            case '<':
                t.kind = ScriptTok::Lt;
                if (Peek('>')) { ++m_i; t.kind = ScriptTok::Ne; }
                else if (Peek('=')) { ++m_i; t.kind = ScriptTok::Le; }
                break;
            case '>':
                t.kind = ScriptTok::Gt;
                if (Peek('=')) { ++m_i; t.kind = ScriptTok::Ge; }
                else if (Peek('<')) { ++m_i; t.kind = ScriptTok::Ne; }
                break;
            // An underscore that is not a continuation ends up here too, since a name must start
            // with a letter.
            default:
                throw ScriptSyntaxError{1032, t.line, t.column};
            }
            out.push_back(std::move(t));
        }
    }

private:
    bool Peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }

    // ".5" right after a name or ")" is a member access's dot; after a blank it is a number ("Print .5").
    static bool AfterOperand(const std::vector<ScriptToken>& out)
    {
        if (out.empty())
            return false;
        ScriptTok k = out.back().kind;
        return k == ScriptTok::Ident || k == ScriptTok::RParen;
    }

    // Looks ahead without moving m_i. An underscore at the very end of the text is not a
    // continuation, and the one in total_ is not tested, because the name has already taken it.
    bool IsContinuation() const
    {
        // "_" at a token start, then blanks, then a line end.
        size_t j = m_i + 1;
        while (j < m_s.size() && (m_s[j] == ' ' || m_s[j] == '\t'))
            ++j;
        return j < m_s.size() && (m_s[j] == '\r' || m_s[j] == '\n');
    }

    // To be called after IsContinuation has returned true: the loop has no end-of-text test and
    // relies on the line end found there.
    void SkipContinuation()
    {
        ++m_i;
        while (m_s[m_i] == ' ' || m_s[m_i] == '\t')
            ++m_i;
        NewLine();
    }

    // Expects m_i on a line end. \r\n, a lone \r and a lone \n each count as one line.
    // ScriptSourceLine has to count the same way, or an error's line number would fetch the wrong
    // text.
    void NewLine()
    {
        if (m_s[m_i] == '\r' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '\n')
            ++m_i;
        ++m_i;
        ++m_line;
        m_lineStart = m_i;
    }

    void SkipToLineEnd()
    {
        while (m_i < m_s.size() && m_s[m_i] != '\r' && m_s[m_i] != '\n')
            ++m_i;
    }

    // Finds the extent of the number by hand, then lets strtod convert it. A dot or an exponent
    // makes it Real even when the value is whole: 2 is an Integer, 2. and 2e0 are Reals.
    void ReadNumber(ScriptToken& t)
    {
        size_t start = m_i;
        bool real = false;
        while (m_i < m_s.size() && IsDigit(m_s[m_i]))
            ++m_i;
        if (m_i < m_s.size() && m_s[m_i] == '.') {
            real = true;
            ++m_i;
            while (m_i < m_s.size() && IsDigit(m_s[m_i]))
                ++m_i;
        }
        // The exponent is taken when at least one digit follows. In 1e+ the cursor stays on the e,
        // and the letter test below throws 1025.
        if (m_i < m_s.size() && (m_s[m_i] == 'e' || m_s[m_i] == 'E')) {
            size_t j = m_i + 1;
            if (j < m_s.size() && (m_s[j] == '+' || m_s[j] == '-'))
                ++j;
            if (j < m_s.size() && IsDigit(m_s[j])) {
                real = true;
                m_i = j;
                while (m_i < m_s.size() && IsDigit(m_s[m_i]))
                    ++m_i;
            }
        }
        // 12abc is an error rather than a number followed by a name. The position thrown is that
        // of the letter.
        if (m_i < m_s.size() && IsLetter(m_s[m_i]))
            throw ScriptSyntaxError{1025, m_line, static_cast<int>(m_i - m_lineStart)};
        std::string digits(m_s.data() + start, m_i - start);
        double value = std::strtod(digits.c_str(), nullptr);
        // A whole number that doesn't fit 32 signed bits becomes a Real, from 2147483648 up.
        if (!real && value <= 2147483647.0) {
            t.kind = ScriptTok::Integer;
            t.intValue = static_cast<std::int64_t>(value);
        } else {
            if (!std::isfinite(value))
                throw ScriptSyntaxError{1026, t.line, t.column};
            t.kind = ScriptTok::Real;
            t.realValue = value;
        }
    }

    // &H1F, &O17 or &17: 16 or 32 bits, signed as written.
    bool ReadRadix(ScriptToken& t)
    {
        size_t j = m_i + 1;
        int base = 8;
        char k = AsciiToLower(m_s[j]);
        if (k == 'h') { base = 16; ++j; }
        else if (k == 'o') { ++j; }
        std::uint64_t v = 0;
        size_t first = j;
        while (j < m_s.size()) {
            char c = AsciiToLower(m_s[j]);
            int d;
            if (IsDigit(c)) d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else break;
            if (d >= base)
                break;
            v = v * base + static_cast<unsigned>(d);
            // Tested after each digit, so v stays below 2^36 and can't wrap around.
            if (v > 0xFFFFFFFFull)
                throw ScriptSyntaxError{1026, t.line, t.column};
            ++j;
        }
        if (j == first)
            return false;
        bool asLong = j < m_s.size() && m_s[j] == '&';
        if (asLong)
            ++j; // a trailing & asks for a Long: &HFFFF& is 65535
        m_i = j;
        t.kind = ScriptTok::Integer;
        t.hexOrOctal = true;
        t.isLong = asLong;
        // Up to 16 bits the value is read as signed 16-bit, above that as signed 32-bit: &H7FFF is
        // 32767, &HFFFF is -1, &H10000 is 65536 and &HFFFFFFFF is -1.
        if (v <= 0xFFFF && !asLong)
            t.intValue = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
        else
            t.intValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }

    // Starts on the opening quote. A doubled quote stands for one and the scan goes on, so "a""b"
    // gives a"b. A missing closing quote is reported at the opening one.
    void ReadString(ScriptToken& t)
    {
        ++m_i;
        std::string value;
        while (true) {
            if (m_i >= m_s.size() || m_s[m_i] == '\r' || m_s[m_i] == '\n')
                throw ScriptSyntaxError{1033, t.line, t.column};
            char c = m_s[m_i++];
            if (c == '"') {
                if (m_i < m_s.size() && m_s[m_i] == '"') {
                    value += '"';
                    ++m_i;
                    continue;
                }
                break;
            }
            value += c;
        }
        t.kind = ScriptTok::String;
        t.text = CString(value.data(), static_cast<int>(value.size()));
    }

    // #...# on one line, read in the language's own month/day order
    // whatever the user's locale.
    void ReadDate(ScriptToken& t)
    {
        size_t end = m_i + 1;
        while (end < m_s.size() && m_s[end] != '#' && m_s[end] != '\r' && m_s[end] != '\n')
            ++end;
        if (end >= m_s.size() || m_s[end] != '#')
            throw ScriptSyntaxError{1032, t.line, t.column};
        DATE value = 0;
        CString inner(m_s.data() + m_i + 1, static_cast<int>(end - m_i - 1));
        // The locale is built on the spot, so the language set by SetCurrent plays no part:
        // #3/4/2024# is 4 March. An empty ## does not parse and throws 1002.
        if (!ScriptLocale(ScriptLocale::Language::English).ParseDate(inner, &value))
            throw ScriptSyntaxError{1002, t.line, t.column};
        m_i = end + 1;
        t.kind = ScriptTok::Date;
        t.realValue = value;
    }

    const std::string& m_s;
    size_t m_i = 0;
    size_t m_lineStart = 0;
    int m_line = 0;
};

} // namespace

// Rests on the enum's order, where the keywords come last and KwAnd is the first of them. A new
// token that is not a keyword belongs before KwAnd.
bool IsScriptKeyword(ScriptTok kind)
{
    return kind >= ScriptTok::KwAnd;
}

std::vector<ScriptToken> TokenizeScript(const CString& text)
{
    return Lexer(text).Run();
}

CString ScriptSourceLine(const CString& text, int line)
{
    const std::string& s = text.Bytes();
    size_t i = 0;
    for (int n = 0; n < line && i < s.size(); ++i) {
        if (s[i] == '\n' || (s[i] == '\r' && !(i + 1 < s.size() && s[i + 1] == '\n')))
            ++n;
    }
    size_t end = i;
    while (end < s.size() && s[end] != '\r' && s[end] != '\n')
        ++end;
    return CString(s.data() + i, static_cast<int>(end - i));
}
