// The syntax formatters.
#include "platform/interpreter/Formater.h"

#include <algorithm>
#include <vector>

// Colours source text in one left-to-right scan that writes a class for each character, and
// answers editor queries from the same settings. Marker strings are widened to code points at each
// call so that they compare directly with the WORD text. Colorize calls GetKeywordClass for words,
// ClassifyWords is a later pass over what is still class 0, and ParseText collects block comment
// markers. ParseWordAt runs Colorize on a single line to refuse positions inside a comment. The
// keyword and signature tables are shared member state, to be filled before the scans and lookups
// that read them.
IMPLEMENT_DYNAMIC(CHHFormater, CObject)
IMPLEMENT_DYNCREATE(CHHGenericFormater, CHHFormater)

namespace {

constexpr WORD kCR = 13;
// Words are copied into a fixed buffer for the lookups; longer ones stay plain
// (and cost no lookup).
constexpr int kMaxWord = 512;

using Wide = std::vector<WORD>;

// Going through unsigned char keeps bytes from 0x80 up from turning into negative numbers before
// the conversion.
WORD WidenChar(char c) { return static_cast<WORD>(AnsiToCodePoint(static_cast<unsigned char>(c))); }

// Gives one WORD per byte, so an index into the result is also an index into the string.
// ParseWordAt depends on this.
Wide Widen(const CString& text)
{
    Wide wide;
    wide.reserve(static_cast<size_t>(text.GetLength()));
    for (const char c : text.Bytes())
        wide.push_back(WidenChar(c));
    return wide;
}

// Folds a to z only: 'q' becomes 'Q', while 0xE9 stays 0xE9, so accented letters must match
// exactly even when case is ignored.
WORD FoldUpper(WORD c) { return (c >= 'a' && c <= 'z') ? static_cast<WORD>(c - 'a' + 'A') : c; }

// ASCII letters, the Latin-1 letters and the other letters of Windows-1252.
bool IsLetter(WORD c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit in the middle of the
    // Latin-1 letters.
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD7 && c != 0xF7;
    // The text holds code points rather than bytes, so these letters are listed by their Unicode
    // values.
    switch (c) {
    case 0x0152: case 0x0153: case 0x0160: case 0x0161: case 0x0178: case 0x017D: case 0x017E: case 0x0192:
        return true;
    default:
        return false;
    }
}

bool IsDigit(WORD c) { return c >= '0' && c <= '9'; }
bool IsWordChar(WORD c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsWordChar8(char c) { return IsWordChar(WidenChar(c)); }

bool Contains(const Wide& set, WORD c) { return std::find(set.begin(), set.end(), c) != set.end(); }

// Whether `marker` (not empty) stands at `pos`.
bool At(const WORD* text, int count, int pos, const Wide& marker, bool ignoreCase)
{
    // An empty marker never matches, which is how an unset delimiter switches its feature off.
    // Without this test it would match at every position. The length test keeps the loop below
    // inside the text.
    const int length = static_cast<int>(marker.size());
    if (length == 0 || pos + length > count)
        return false;
    for (int k = 0; k < length; ++k) {
        const WORD a = text[pos + k];
        const WORD b = marker[static_cast<size_t>(k)];
        if (ignoreCase ? FoldUpper(a) != FoldUpper(b) : a != b)
            return false;
    }
    return true;
}

// Returns the position of the CR itself, or `count` when there is none, so the CR is not part of
// the comment it ends.
int NextCR(const WORD* text, int count, int pos)
{
    while (pos < count && text[pos] != kCR)
        ++pos;
    return pos;
}

// The character at `pos` is taken untested, because a word may open with one of the word start
// characters, which need not be a word character. The result is therefore at least pos + 1.
int WordEnd(const WORD* text, int count, int pos)
{
    int end = pos + 1;
    while (end < count && IsWordChar(text[end]))
        ++end;
    return end;
}

// The settings of one colouring call, widened once.
struct Delimiters {
    Wide lineComment, lineComment2, blockStart, blockEnd, quotes, operators, wordStart;
    WORD escape = 0;
};

// The end of the string opened at `pos`; `terminated` tells whether its
// closing quote was found (an unescaped CR, included, or the end of the text
// ends it otherwise).
int StringEnd(const WORD* text, int count, int pos, WORD escape, bool& terminated)
{
    const WORD quote = text[pos];
    int k = pos + 1;
    terminated = false;
    while (k < count) {
        const WORD c = text[k];
        // The escape is tested first, so an escaped quote or CR does not end the string. The jump
        // may step past the end of the text; the loop then stops and `count` is returned. With
        // escape 0, a doubled quote simply closes one string and opens the next: "a""b" is read as
        // 0 to 3 and 3 to 6.
        if (escape != 0 && c == escape) {
            k += 2;
            continue;
        }
        if (c == quote) {
            terminated = true;
            return k + 1;
        }
        if (c == kCR)
            return k + 1;
        ++k;
    }
    return count;
}

} // namespace

// ---------------------------------------------------------------------------

WORD CHHFormater::GetKeywordClass(const CString& word) const
{
    Wide wide = Widen(word);
    // The other overload finds the length by looking for a zero, which Widen does not append.
    wide.push_back(0);
    return GetKeywordClass(wide.data());
}

// ---------------------------------------------------------------------------

CHHGenericFormater::CHHGenericFormater() = default;

CHHGenericFormater::~CHHGenericFormater() = default;

// The word is stored as given, not folded here. When case is ignored the scans look words up with
// a to z in capitals, so keywords are expected in that form.
void CHHGenericFormater::AddKeyword(const CString& word, WORD classWord) { m_keywords.SetAt(word, classWord); }

void CHHGenericFormater::CopyKeywords(const CHHGenericFormater& other)
{
    // Copying onto itself would empty the table before it is read.
    if (&other == this)
        return;
    m_keywords.RemoveAll();
    for (POSITION pos = other.m_keywords.GetStartPosition(); pos;) {
        CString word;
        WORD classWord = 0;
        other.m_keywords.GetNextAssoc(pos, word, classWord);
        m_keywords.SetAt(word, classWord);
    }
}

void CHHGenericFormater::AddFunction(const CString& name, const CString& signature)
{
    // The key is folded when case is ignored, but the name list keeps the spelling given.
    // GetSignature folds the same way, so the case setting must not change between adding and
    // looking up.
    CString key = name;
    if (!m_bCaseSensitive)
        key.MakeUpper();
    m_signatures.SetAt(key, signature);
    m_functionNames.Add(name);
}

// Takes a zero-terminated word and converts it back to ANSI, as the table is keyed by CString. A
// result of 0 means no keyword, which callers treat as plain text.
WORD CHHGenericFormater::GetKeywordClass(const WORD* word) const
{
    if (m_keywords.IsEmpty() || !word)
        return 0;
    int length = 0;
    while (word[length])
        ++length;
    CString narrow;
    char* bytes = narrow.GetBufferSetLength(length);
    for (int k = 0; k < length; ++k)
        bytes[k] = CodePointToAnsi(word[k]);
    narrow.ReleaseBuffer(length);
    WORD classWord = 0;
    return m_keywords.Lookup(narrow, classWord) ? classWord : WORD{0};
}

namespace {
// A word opener ("REM") opens a comment only as a word of its own: "Remise"
// is a name.
bool WordOpenerContinues(const WORD* text, int count, int pos, const Wide& opener)
{
    // For "REM" at position 0 of "Remise", `after` is 3 and the 'i' there continues the word, so
    // no comment opens. An opener that does not end in a letter is complete whatever follows it,
    // as is one at the very end of the text.
    const int after = pos + static_cast<int>(opener.size());
    if (opener.empty() || !IsLetter(opener.back()) || after >= count)
        return false;
    return IsWordChar(text[after]);
}
} // namespace

void CHHGenericFormater::Colorize(const WORD* text, int count, WORD* classes) const
{
    if (!text || !classes || count <= 0)
        return;
    const Wide lineComment = Widen(m_strLineComment);
    const Wide lineComment2 = Widen(m_strLineComment2);
    const Wide blockStart = Widen(m_strBlockCommentStart);
    const Wide blockEnd = Widen(m_strBlockCommentEnd);
    const Wide quotes = Widen(m_strStringQuotes);
    const Wide operators = Widen(m_strOperators);
    const Wide wordStart = Widen(m_strWordStartChars);
    const bool foldCase = !m_bCaseSensitive;
    const int closeLength = static_cast<int>(blockEnd.size());

    WORD word[kMaxWord];
    int pos = 0;
    while (pos < count) {
        const WORD c = text[pos];
        WORD classWord = 0;
        int end = pos + 1;
        // Comment openers are tried before quotes, words and operators, so a marker built from
        // such characters still opens a comment.
        if (At(text, count, pos, lineComment, false)) {
            end = NextCR(text, count, pos + static_cast<int>(lineComment.size()));
            classWord = kFmtClassComment;
        } else if (At(text, count, pos, lineComment2, foldCase)
                   && !WordOpenerContinues(text, count, pos, lineComment2)) {
            end = NextCR(text, count, pos + static_cast<int>(lineComment2.size()));
            classWord = kFmtClassComment;
        } else if (At(text, count, pos, blockStart, false)) {
            const int from = pos + static_cast<int>(blockStart.size());
            const int last = count - closeLength;
            end = last;
            for (int k = from; k <= last; ++k) {
                if (At(text, count, k, blockEnd, false)) {
                    end = k + closeLength;
                    break;
                }
            }
            // An opener near the end of an unclosed text still makes progress.
            end = std::max(end, from);
            classWord = kFmtClassComment;
        } else if (Contains(quotes, c)) {
            bool terminated = false;
            end = StringEnd(text, count, pos, m_chEscape, terminated);
            // An unterminated string stays plain, but the scan still resumes behind it rather than
            // at its second character.
            classWord = terminated ? WORD{kFmtClassString} : WORD{0};
        } else if (IsDigit(c)) {
            // Digits inside a name never get here, since WordEnd has already taken them: in x12
            // the whole is one word.
            end = ScanNumberEnd(text, count, pos);
            classWord = kFmtClassNumber;
        } else if (IsLetter(c) || Contains(wordStart, c)) {
            end = WordEnd(text, count, pos);
            const int length = end - pos;
            // The strict comparison leaves room for the closing zero, so the longest word looked
            // up has 511 characters.
            if (length < kMaxWord) {
                for (int k = 0; k < length; ++k)
                    word[k] = foldCase ? FoldUpper(text[pos + k]) : text[pos + k];
                word[length] = 0;
                classWord = GetKeywordClass(word);
            }
        } else if (Contains(operators, c)) {
            classWord = kFmtClassOperator;
        }
        // Keeps the fill inside the `count` entries of `classes`, whatever end a scan returned.
        end = std::min(end, count);
        std::fill(classes + pos, classes + end, classWord);
        pos = end;
    }
}

// Looks up words again without touching what is already classified, so `classes` must hold valid
// values on entry, normally those of Colorize. Returns `count`, or 0 when it is negative.
int CHHGenericFormater::ClassifyWords(const WORD* text, int count, WORD* classes) const
{
    if (!text || !classes || count <= 0)
        return std::max(count, 0);
    const Wide wordStart = Widen(m_strWordStartChars);
    const bool foldCase = !m_bCaseSensitive;
    WORD word[kMaxWord];
    int pos = 0;
    while (pos < count) {
        if (classes[pos] != 0 || !(IsLetter(text[pos]) || Contains(wordStart, text[pos]))) {
            ++pos;
            continue;
        }
        const int end = WordEnd(text, count, pos);
        const int length = end - pos;
        if (length < kMaxWord) {
            for (int k = 0; k < length; ++k)
                word[k] = foldCase ? FoldUpper(text[pos + k]) : text[pos + k];
            word[length] = 0;
            // Only a hit is written; an unknown word keeps its 0.
            if (const WORD classWord = GetKeywordClass(word))
                std::fill(classes + pos, classes + end, classWord);
        }
        pos = end + 1;
    }
    return count;
}

void CHHGenericFormater::ParseText(const WORD* text, int count, CCommentMarkArray& marks) const
{
    if (m_strBlockCommentStart.IsEmpty() || m_strBlockCommentEnd.IsEmpty() || !text)
        return;
    const Wide lineComment = Widen(m_strLineComment);
    const Wide lineComment2 = Widen(m_strLineComment2);
    const Wide blockStart = Widen(m_strBlockCommentStart);
    const Wide blockEnd = Widen(m_strBlockCommentEnd);
    const Wide quotes = Widen(m_strStringQuotes);
    int pos = 0;
    while (pos < count) {
        if (At(text, count, pos, lineComment, false) || At(text, count, pos, lineComment2, false)) {
            // Markers within a line comment are passed over. Without a further CR the position
            // becomes count + 1, which also ends the loop.
            pos = NextCR(text, count, pos) + 1;
        } else if (At(text, count, pos, blockStart, false)) {
            marks.Add(CommentMark{pos, static_cast<int>(blockStart.size()), 1, 0});
            pos += static_cast<int>(blockStart.size());
        } else if (At(text, count, pos, blockEnd, false)) {
            marks.Add(CommentMark{pos, static_cast<int>(blockEnd.size()), 0, 0});
            pos += static_cast<int>(blockEnd.size());
        } else if (Contains(quotes, text[pos])) {
            bool terminated = false;
            // Skipping the string as a whole keeps markers in quoted text from being recorded.
            pos = StringEnd(text, count, pos, m_chEscape, terminated);
        } else {
            ++pos;
        }
    }
}

BOOL CHHGenericFormater::AdjustCase(CString& /*word*/, WORD /*classWord*/) const { return FALSE; }

namespace {
bool HasResult(int type)
{
    // Only the low 16 bits decide, so higher bits do not matter: 0x10018 reduces to 24 and has no
    // result, 0x10008 reduces to 8 and has one.
    const int code = type & 0xFFFF;
    return code != 0 && code != 24;
}
} // namespace

// The header strings are printf-style templates, so their placeholders must follow the order name,
// parameters and, with a result only, type name. The casts are needed because a CString object
// cannot portably pass through variable arguments.
void CHHGenericFormater::FormatProcedureHeader(CString& out, const CString& name, const CString& parameters,
                                               int type) const
{
    if (HasResult(type))
        out.Format(m_strFunctionHeader, static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(parameters), GetTypeName(type));
    else
        out.Format(m_strProcedureHeader, static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(parameters));
}

// Same scheme as FormatProcedureHeader, with the object and event in place of the name.
void CHHGenericFormater::FormatEventProcedureHeader(CString& out, const CString& object, const CString& event,
                                                    const CString& parameters, int type) const
{
    if (HasResult(type))
        out.Format(m_strEventFunctionHeader, static_cast<LPCTSTR>(object), static_cast<LPCTSTR>(event),
                   static_cast<LPCTSTR>(parameters), GetTypeName(type));
    else
        out.Format(m_strEventProcedureHeader, static_cast<LPCTSTR>(object), static_cast<LPCTSTR>(event),
                   static_cast<LPCTSTR>(parameters));
}

void CHHGenericFormater::FormatProcedureFooter(CString& out, const CString& unused1, const CString& unused2,
                                               int type) const
{
    // A footer template may leave out either placeholder, as surplus arguments are ignored.
    out.Format(HasResult(type) ? m_strFunctionFooter : m_strProcedureFooter, static_cast<LPCTSTR>(unused1),
               static_cast<LPCTSTR>(unused2));
}

void CHHGenericFormater::FormatIdentifier(CString& out, const CString& name, int /*type*/, BOOL /*byValue*/,
                                          int /*unused*/, BOOL /*forceType*/) const
{
    out = name;
}

// Empty rather than null, because the header functions hand it to a text placeholder.
const char* CHHGenericFormater::GetTypeName(int /*type*/) const { return ""; }

// Finds the word around `position` and the dotted chain before it. For a.b.Foo at 5, the word is
// Foo starting at 4 and the qualifier is a.b starting at 0. Right after the dot in obj. the word
// is empty but the qualifier is obj, which still counts as success. On FALSE the context is left
// in its default state.
BOOL CHHGenericFormater::ParseWordAt(const CString& line, int position, WordContext& context) const
{
    context = WordContext{};
    const int length = line.GetLength();
    position = std::clamp(position, 0, length);
    if (length > 0) {
        const Wide wide = Widen(line);
        std::vector<WORD> classes(wide.size(), 0);
        Colorize(wide.data(), length, classes.data());
        // The position lies between two characters, so the one before it decides; position 0 is
        // never inside a comment.
        if (position > 0 && (classes[static_cast<size_t>(position - 1)] & kFmtClassComment))
            return FALSE;
    }
    int end = position;
    while (end < length && IsWordChar8(line[end]))
        ++end;
    // Walking back from the right end, not from `position`, yields the whole word even when the
    // position is in its middle.
    int start = end;
    while (start > 0 && IsWordChar8(line[start - 1]))
        --start;
    context.word = line.Mid(start, end - start);
    context.wordStart = start;
    if (start > 0 && line[start - 1] == '.') {
        const int dot = start - 1;
        int from = dot;
        while (from > 0 && (IsWordChar8(line[from - 1]) || line[from - 1] == '.'))
            --from;
        context.qualifier = line.Mid(from, dot - from);
        context.qualifierStart = from;
    }
    if (context.word.IsEmpty() && context.qualifier.IsEmpty()) {
        context = WordContext{};
        return FALSE;
    }
    return TRUE;
}

void CHHGenericFormater::GetFunctionNames(CStringArray& names) const { names.Copy(m_functionNames); }

// An unknown word gives an empty string, the same answer as a function added with an empty
// signature.
CString CHHGenericFormater::GetSignature(const CString& word) const
{
    CString key = word;
    if (!m_bCaseSensitive)
        key.MakeUpper();
    CString signature;
    return m_signatures.Lookup(key, signature) ? signature : CString();
}
