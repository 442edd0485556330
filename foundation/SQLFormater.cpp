#include "foundation/SQLFormater.h"

#include "document/DriverSGBD.h"

#include <algorithm>
#include <cwctype>

IMPLEMENT_DYNCREATE(CSQLFormater, CObject)

namespace {

// The SQL settings of the generic formatter.
constexpr wchar_t kStringDelimiters[] = L"\"";
constexpr wchar_t kEscape = L'\\';
constexpr wchar_t kLineComment1[] = L"--";
constexpr wchar_t kLineComment2[] = L"'";
constexpr wchar_t kBlockOpen[] = L"/*";
constexpr wchar_t kBlockClose[] = L"*/";

constexpr unsigned kMarkerByte = 0xA7; // "§"
constexpr unsigned kReturnByte = 0x0D;
// Words are copied into a fixed buffer for the lookups; longer ones stay plain.
constexpr int kMaxWord = 512;
// The accented letters that continue a word, as Windows-1252 bytes:
// à é è ê ë î ï ô û ü.
constexpr unsigned char kAccented[] = {0xE0, 0xE9, 0xE8, 0xEA, 0xEB, 0xEE, 0xEF, 0xF4, 0xFB, 0xFC};

unsigned LowByte(wchar_t ch) { return static_cast<unsigned>(ch) & 0xFFu; }

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// Letters independently of the process's locale: ASCII and Latin-1 letters,
// and whatever the C library calls a letter beyond.
bool IsLetter(wchar_t ch)
{
    if ((ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'))
        return true;
    if (ch < 0xC0)
        return false;
    if (ch <= 0xFF)
        return ch != 0xD7 && ch != 0xF7;
    return std::iswalpha(static_cast<wint_t>(ch)) != 0;
}

bool IsAccented(wchar_t ch)
{
    const unsigned low = LowByte(ch);
    return std::find(std::begin(kAccented), std::end(kAccented), low) != std::end(kAccented);
}

// Whether `marker` stands at `i`, ignoring case as every marker comparison does.
bool At(const wchar_t* text, int count, int i, const wchar_t* marker)
{
    for (int k = 0; marker[k]; ++k) {
        if (i + k >= count || std::towupper(static_cast<wint_t>(text[i + k])) != std::towupper(static_cast<wint_t>(marker[k])))
            return false;
    }
    return true;
}

int MarkerLength(const wchar_t* marker) { return static_cast<int>(std::wcslen(marker)); }

// The end of a decimal number read from `i` (digits, a decimal point,
// digits, an exponent whose sign and digits follow), never past `count`.
// The decimal point is always ".", whatever the locale.
int NumberEnd(const wchar_t* text, int count, int i)
{
    int j = i;
    while (j < count && IsDigit(text[j]))
        ++j;
    if (j < count && text[j] == L'.') {
        ++j;
        while (j < count && IsDigit(text[j]))
            ++j;
    }
    if (j < count && (text[j] == L'e' || text[j] == L'E')) {
        int k = j + 1;
        if (k < count && (text[k] == L'+' || text[k] == L'-'))
            ++k;
        if (k < count && IsDigit(text[k])) {
            while (k < count && IsDigit(text[k]))
                ++k;
            j = k;
        }
    }
    return j;
}

std::string Narrow(const wchar_t* text, int length)
{
    std::string bytes(static_cast<size_t>(length), '\0');
    for (int k = 0; k < length; ++k)
        bytes[static_cast<size_t>(k)] = static_cast<char>(LowByte(text[k]));
    return bytes;
}

} // namespace

CSQLFormater::CSQLFormater() = default;

CSQLFormater::~CSQLFormater() = default;

void CSQLFormater::AddKeyword(const CString& keyword, WORD style) { m_keywords[keyword.Bytes()] = style; }

WORD CSQLFormater::GetKeywordClass(const CString& word) const
{
    const auto found = m_keywords.find(word.Bytes());
    return found == m_keywords.end() ? WORD{kStylePlain} : found->second;
}

void CSQLFormater::AddKeywords(const CString& list)
{
    CString text = list;
    text.Remove('\r');
    text.Remove('\n');
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(';', start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            AddKeyword(text.Mid(start, end - start), kStyleReservedWord);
        start = end + 1;
    }
}

void CSQLFormater::AddDriverKeywords(const CDriverSGBD& driver) { AddKeywords(driver.GetSectionText(0, 38)); }

void CSQLFormater::AddObjectName(const CString& name, WORD style)
{
    m_bObjectNames = TRUE;
    m_objectNames[name.Bytes()] = style;
}

void CSQLFormater::RemoveObjectName(const CString& name)
{
    m_objectNames.erase(name.Bytes());
    if (m_objectNames.empty()) {
        std::unordered_map<std::string, WORD>().swap(m_objectNames);
        m_bObjectNames = FALSE;
    }
}

WORD CSQLFormater::GetObjectNameStyle(const wchar_t* word, int length) const
{
    const auto found = m_objectNames.find(Narrow(word, length));
    return found == m_objectNames.end() ? WORD{kStyleUnknownName} : found->second;
}

void CSQLFormater::Colorize(const wchar_t* text, int count, WORD* styles) const
{
    bool reference = false;
    bool lineComment = false;
    bool blockComment = false;
    int i = 0;
    while (i < count) {
        const wchar_t c = text[i];
        int end = i + 1;
        WORD style = kStylePlain;
        bool wordOrNumber = false;
        if (LowByte(c) == kMarkerByte) {
            reference = !reference;
            style = kStyleMarker;
        } else if (LowByte(c) == kReturnByte) {
            style = (lineComment || blockComment) ? kStyleComment : kStylePlain;
            lineComment = false;
        } else if (lineComment && !reference) {
            style = kStyleComment;
        } else if (blockComment && !reference) {
            if (At(text, count, i, kBlockClose)) {
                end = i + MarkerLength(kBlockClose);
                blockComment = false;
            }
            style = kStyleComment;
        } else {
            wordOrNumber = true;
        }

        if (wordOrNumber) {
            bool done = false;
            if (!reference) {
                done = true;
                if (At(text, count, i, kLineComment1) || At(text, count, i, kLineComment2)) {
                    end = i + (At(text, count, i, kLineComment1) ? MarkerLength(kLineComment1) : MarkerLength(kLineComment2));
                    style = kStyleComment;
                    lineComment = true;
                } else if (At(text, count, i, kBlockOpen)) {
                    end = i + MarkerLength(kBlockOpen);
                    style = kStyleComment;
                    blockComment = true;
                } else if (std::wcschr(kStringDelimiters, c) && c != L'\0') {
                    style = kStyleString;
                    end = i + 1;
                    while (end < count) {
                        if (LowByte(text[end]) == kReturnByte)
                            break;
                        if (text[end] == c && text[end - 1] != kEscape) {
                            ++end;
                            break;
                        }
                        ++end;
                    }
                } else if (IsDigit(c)) {
                    style = kStyleNumber;
                    end = NumberEnd(text, count, i);
                } else {
                    done = false;
                }
            }
            if (!done) {
                if (c == L'.' && i + 1 < count && IsDigit(text[i + 1])) {
                    style = kStyleNumber;
                    end = NumberEnd(text, count, i + 1);
                } else if (IsLetter(c)) {
                    end = i + 1;
                    while (end < count) {
                        const wchar_t n = text[end];
                        const bool continues = IsLetter(n) || IsDigit(n) ||
                                               IsAccented(n) || n == L'_' || n == L'.' ||
                                               (reference && (n == L' ' || n == L'-' || n == L'\''));
                        if (!continues)
                            break;
                        ++end;
                    }
                    const int length = end - i;
                    if (length >= kMaxWord) {
                        style = kStylePlain;
                    } else if (reference && m_bObjectNames) {
                        style = GetObjectNameStyle(text + i, length);
                    } else {
                        CString word = CString::FromAnsi(Narrow(text + i, length));
                        word.MakeUpper();
                        style = GetKeywordClass(word);
                    }
                }
            }
        }
        std::fill(styles + i, styles + end, style);
        i = end;
    }
}

void CSQLFormater::CopyFrom(const CSQLFormater& other)
{
    m_bObjectNames = other.m_bObjectNames;
    m_objectNames = other.m_objectNames;
    m_keywords = other.m_keywords;
}
