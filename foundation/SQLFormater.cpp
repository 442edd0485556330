/*
 * Assigns a style to each character of an SQL text in one left-to-right pass. The constructor sets
 * the delimiters in the generic formatter, the Add functions fill its keyword table and this
 * class's map of object names, and both Colorize overloads run the same template over them. The
 * pass only reads these tables, so they must be filled before it runs. Its comment and reference
 * flags start cleared on each call, so a text handed over from the middle of a comment is coloured
 * as if it began outside one.
 */
#include "foundation/SQLFormater.h"

#include "document/DriverSGBD.h"

#include <algorithm>
#include <cwctype>
#include <vector>

IMPLEMENT_DYNCREATE(CSQLFormater, CHHGenericFormater)

namespace {

constexpr unsigned kMarkerByte = 0xA7; // "§"
constexpr unsigned kReturnByte = 0x0D;
// Words are copied into a fixed buffer for the lookups; longer ones stay plain.
constexpr int kMaxWord = 512;
// The accented letters that continue a word, as Windows-1252 bytes:
// à é è ê ë î ï ô û ü.
constexpr unsigned char kAccented[] = {0xE0, 0xE9, 0xE8, 0xEA, 0xEB, 0xEE, 0xEF, 0xF4, 0xFB, 0xFC};

template <class CHAR>
unsigned LowByte(CHAR ch) { return static_cast<unsigned>(ch) & 0xFFu; }

template <class CHAR>
bool IsDigit(CHAR ch) { return ch >= '0' && ch <= '9'; }

// Letters independently of the process's locale: ASCII and Latin-1 letters,
// and whatever the C library calls a letter beyond.
template <class CHAR>
bool IsLetter(CHAR c)
{
    const unsigned ch = static_cast<unsigned>(c);
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
        return true;
    // This turns away the ASCII digits and signs as well as 0x80 to 0xBF, where the marker byte
    // 0xA7 lies, so a reference marker cannot be taken for part of a word.
    if (ch < 0xC0)
        return false;
    // 0xD7 and 0xF7 are the multiplication and division signs, the two non-letters in this Latin-1
    // range.
    if (ch <= 0xFF)
        return ch != 0xD7 && ch != 0xF7;
    return std::iswalpha(static_cast<wint_t>(ch)) != 0;
}

template <class CHAR>
bool IsAccented(CHAR ch)
{
    const unsigned low = LowByte(ch);
    return std::find(std::begin(kAccented), std::end(kAccented), low) != std::end(kAccented);
}

// A setting of the generic formatter as the characters the pass compares.
std::vector<wint_t> Marker(const CString& setting)
{
    // The settings are ANSI bytes, so each is decoded to a code point before it is compared with
    // 16-bit or wide text.
    std::vector<wint_t> marker;
    for (const char c : setting.Bytes())
        marker.push_back(static_cast<wint_t>(AnsiToCodePoint(static_cast<unsigned char>(c))));
    return marker;
}

// Whether `marker` (not empty) stands at `i`, ignoring case as every marker
// comparison does.
template <class CHAR>
bool At(const CHAR* text, int count, int i, const std::vector<wint_t>& marker)
{
    // An empty marker would otherwise match everywhere with length 0, and the colouring loop would
    // stay at the same position for ever.
    if (marker.empty())
        return false;
    for (size_t k = 0; k < marker.size(); ++k) {
        const int at = i + static_cast<int>(k);
        // The bound is tested before the character is read; a marker cut off by the end of the
        // text does not match.
        if (at >= count || std::towupper(static_cast<wint_t>(text[at])) != std::towupper(marker[k]))
            return false;
    }
    return true;
}

int MarkerLength(const std::vector<wint_t>& marker) { return static_cast<int>(marker.size()); }

// Brings a word of either character width to the byte form that keys the object names. Only the
// low byte of each character survives.
template <class CHAR>
std::string Narrow(const CHAR* text, int length)
{
    std::string bytes(static_cast<size_t>(length), '\0');
    for (int k = 0; k < length; ++k)
        bytes[static_cast<size_t>(k)] = static_cast<char>(LowByte(text[k]));
    return bytes;
}

} // namespace

CSQLFormater::CSQLFormater()
{
    SetCaseSensitive(FALSE);
    SetLineComment("--");
    SetLineComment2("'");
    SetBlockComment("/*", "*/");
    SetStringQuotes("\"");
    SetEscapeChar('\\');
    SetOperators("+-*/^%&|!~?:<>=,[]()");
}

CSQLFormater::~CSQLFormater() = default;

void CSQLFormater::AddKeywords(const CString& list)
{
    CString text = list;
    text.Remove('\r');
    text.Remove('\n');
    int start = 0;
    // With "ADD;;ALL" the entries are 0 to 3, an empty one at 4 that is skipped, and 5 to 8; start
    // then becomes 9, past the length of 8, and the loop ends. The last entry needs no closing
    // ";".
    while (start <= text.GetLength()) {
        int end = text.Find(';', start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            AddKeyword(text.Mid(start, end - start), kStyleReservedWord);
        start = end + 1;
    }
}

void CSQLFormater::AddDriverKeywords(const CDriverSGBD& driver)
{
    for (const CString& word : driver.GetReservedWords())
        AddKeyword(word, kStyleReservedWord);
}

void CSQLFormater::AddObjectName(const CString& name, WORD style)
{
    // Adding one name also brings back into use the names left in the map by ClearObjectNamesMark.
    // A name added twice keeps the later style.
    m_bObjectNames = TRUE;
    m_objectNames[name.Bytes()] = style;
}

void CSQLFormater::RemoveObjectName(const CString& name)
{
    m_objectNames.erase(name.Bytes());
    if (m_objectNames.empty()) {
        // Erasing the last entry may keep the bucket array allocated; swapping with a fresh map
        // releases it.
        std::unordered_map<std::string, WORD>().swap(m_objectNames);
        m_bObjectNames = FALSE;
    }
}

// The colouring pass calls the template directly, so overriding this function does not change what
// Colorize produces.
WORD CSQLFormater::GetObjectNameStyle(const wchar_t* word, int length) const { return ObjectNameStyle(word, length); }

template <class CHAR>
WORD CSQLFormater::ObjectNameStyle(const CHAR* word, int length) const
{
    const auto found = m_objectNames.find(Narrow(word, length));
    return found == m_objectNames.end() ? WORD{kStyleUnknownName} : found->second;
}

void CSQLFormater::Colorize(const WORD* text, int count, WORD* styles) const { ColorizeText(text, count, styles); }

void CSQLFormater::Colorize(const wchar_t* text, int count, WORD* styles) const { ColorizeText(text, count, styles); }

template <class CHAR>
void CSQLFormater::ColorizeText(const CHAR* text, int count, WORD* styles) const
{
    if (!text || !styles || count <= 0)
        return;
    const std::vector<wint_t> lineComment1 = Marker(GetLineComment());
    const std::vector<wint_t> lineComment2 = Marker(GetLineComment2());
    const std::vector<wint_t> blockOpen = Marker(GetBlockCommentStart());
    const std::vector<wint_t> blockClose = Marker(GetBlockCommentEnd());
    const std::vector<wint_t> quotes = Marker(GetStringQuotes());
    const unsigned escape = static_cast<unsigned char>(GetEscapeChar());
    bool reference = false;
    bool lineComment = false;
    bool blockComment = false;
    int i = 0;
    while (i < count) {
        const CHAR c = text[i];
        int end = i + 1;
        WORD style = kStylePlain;
        bool wordOrNumber = false;
        // Tested before the comment states, so a marker opens or closes a reference inside a
        // comment too. Within a string the quote loop below has already consumed it, and the
        // reference state does not change.
        if (LowByte(c) == kMarkerByte) {
            reference = !reference;
            style = kStyleMarker;
        } else if (LowByte(c) == kReturnByte) {
            // A carriage return ends a line comment but not a block comment, and it leaves an open
            // reference open.
            style = (lineComment || blockComment) ? kStyleComment : kStylePlain;
            lineComment = false;
        } else if (lineComment && !reference) {
            // A reference suspends the comment without clearing its flag: the name gets its own
            // style, and comment style resumes after the closing marker.
            style = kStyleComment;
        } else if (blockComment && !reference) {
            if (At(text, count, i, blockClose)) {
                end = i + MarkerLength(blockClose);
                blockComment = false;
            }
            style = kStyleComment;
        } else {
            wordOrNumber = true;
        }

        if (wordOrNumber) {
            bool done = false;
            // Comment markers, quotes and leading digits count only outside a reference; inside
            // one they could be characters of a name.
            if (!reference) {
                done = true;
                if (At(text, count, i, lineComment1) || At(text, count, i, lineComment2)) {
                    end = i + (At(text, count, i, lineComment1) ? MarkerLength(lineComment1) : MarkerLength(lineComment2));
                    style = kStyleComment;
                    lineComment = true;
                } else if (At(text, count, i, blockOpen)) {
                    end = i + MarkerLength(blockOpen);
                    style = kStyleComment;
                    blockComment = true;
                } else if (c != 0 && std::find(quotes.begin(), quotes.end(), static_cast<wint_t>(c)) != quotes.end()) {
                    style = kStyleString;
                    end = i + 1;
                    while (end < count) {
                        // An unclosed string stops before the carriage return, which the next turn
                        // handles as a line end.
                        if (LowByte(text[end]) == kReturnByte)
                            break;
                        // Only the quote character that opened the string closes it, and not right
                        // after the escape character. In "a\"b" the quote at 3 follows the
                        // backslash at 2, so the string runs on to the quote at 5 and end becomes
                        // 6.
                        if (text[end] == c && static_cast<unsigned>(text[end - 1]) != escape) {
                            ++end;
                            break;
                        }
                        ++end;
                    }
                } else if (IsDigit(c)) {
                    style = kStyleNumber;
                    end = ScanNumberEnd(text, count, i);
                } else {
                    done = false;
                }
            }
            if (!done) {
                if (c == '.' && i + 1 < count && IsDigit(text[i + 1])) {
                    style = kStyleNumber;
                    // The scan starts at the digit after the point, while the style still covers
                    // the point, as in ".5".
                    end = ScanNumberEnd(text, count, i + 1);
                } else if (IsLetter(c)) {
                    end = i + 1;
                    while (end < count) {
                        const CHAR n = text[end];
                        // A dot continues a word, so a qualified name is looked up whole. In a
                        // reference, spaces, hyphens and apostrophes do too, which keeps a name of
                        // several words as one look-up.
                        const bool continues = IsLetter(n) || IsDigit(n) ||
                                               IsAccented(n) || n == '_' || n == '.' ||
                                               (reference && (n == ' ' || n == '-' || n == '\''));
                        if (!continues)
                            break;
                        ++end;
                    }
                    const int length = end - i;
                    if (length >= kMaxWord) {
                        style = kStylePlain;
                    } else if (reference && m_bObjectNames) {
                        style = ObjectNameStyle(text + i, length);
                    } else {
                        // Words of a reference also come here when no object names are in use.
                        // Upper-casing makes the look-up ignore how the text is written, whereas
                        // object names are matched exactly.
                        CString word = CString::FromAnsi(Narrow(text + i, length));
                        word.MakeUpper();
                        style = GetKeywordClass(word);
                    }
                }
            }
        }
        // Each branch must leave end above i and no greater than count: the first keeps the loop
        // moving, the second keeps the fill inside the caller's array.
        std::fill(styles + i, styles + end, style);
        i = end;
    }
}

void CSQLFormater::CopyFrom(const CSQLFormater& other)
{
    // The flag travels with the map, so names whose mark was cleared in the source stay out of use
    // in the copy.
    m_bObjectNames = other.m_bObjectNames;
    m_objectNames = other.m_objectNames;
    CopyKeywords(other);
}
