/*
 * Keeps text as Windows-1252, one byte per character, so that lengths and indexes in CString count
 * characters. Text enters through DecodeText, which turns valid UTF-8 into that form, or through
 * FromAnsi, Mid and the constructor with a length, which take bytes as they are. It leaves as
 * UTF-8 through ToUtf8. The searching, trimming and replacing methods first turn their const char*
 * arguments into a CString, so that both sides are in the same encoding before bytes are compared.
 * Positions out of range are mostly clamped or answered with -1.
 */
#include "platform/core/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Code points of the bytes 0x80..0x9F; the five unassigned bytes map to the
// C1 control of the same value so that every byte survives a round trip.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// Outside 0x80..0x9F a byte equals its code point; within, the table decides: 0x80 gives 0x20AC.
char32_t AnsiToCodePoint(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHighTable[b - 0x80];
    return b;
}

// The inverse of AnsiToCodePoint: 0x20AC is found at index 0 and gives 0x80. A code point without
// a byte, such as 0x4E2D, becomes '?' and cannot be recovered.
char CodePointToAnsi(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

namespace {

// Writes the shortest form, six bits to each following byte: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one sequence at `i`; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    if (b0 < 0x80) { cp = b0; return 1; }
    // C0 and C1 are no lead bytes here: they could only begin a longer form of an ASCII character.
    // The mask keeps the payload bits of the lead byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; }
    else return 0;
    // Checked before the following bytes are read, so a sequence cut off at the end of the text
    // counts as malformed.
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (E0 80 AF would give 0x2F), values above 0x10FFFF and surrogates. By
    // then `cp` has been written, so it means something only when the result is not 0.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Guesses the encoding: C3 A9 is valid UTF-8 and becomes the single byte E9, while a lone E9 is
// not and stays. Windows-1252 text whose bytes happen to form valid UTF-8 is converted too, so
// bytes known to be Windows-1252 belong in FromAnsi. Null gives an empty text.
std::string DecodeText(const char* text)
{
    if (!text)
        return {};
    std::string_view view(text);
    // ASCII reads the same either way, and most texts are only that.
    if (std::all_of(view.begin(), view.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(view);
    if (IsValidUtf8(view))
        return Utf8ToAnsi(view);
    return std::string(view);
}

bool InSet(char c, const char* set)
{
    // strchr also finds the terminating zero, so without the first test a zero byte in the text
    // would belong to every set.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// A fixed list, independent of the locale; the no-break space 0xA0 is not in it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

// The result points into the caller's bytes and is valid only as long as they are.
std::string_view TrimmedBytes(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi)
        AppendUtf8(out, AnsiToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    char32_t cp;
    for (size_t i = 0; i < utf8.size();) {
        const size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0) {
            // One '?' for each byte that starts no valid sequence, then reading resumes at the
            // next byte: 61 FF 62 gives "a?b".
            out += '?';
            ++i;
        } else {
            out += CodePointToAnsi(cp);
            i += len;
        }
    }
    return out;
}

CString::CString(const char* text) : m_data(DecodeText(text)) {}

CString::CString(char ch, int repeat) : m_data(static_cast<size_t>(std::max(repeat, 0)), ch) {}

// Takes the bytes undecoded, zero bytes included; `text` must hold at least `length` of them. A
// negative length gives an empty text.
CString::CString(const char* text, int length) : m_data(text ? std::string(text, static_cast<size_t>(std::max(length, 0))) : std::string()) {}

CString CString::FromAnsi(std::string_view bytes)
{
    CString s;
    s.m_data.assign(bytes.data(), bytes.size());
    return s;
}

CString CString::FromUtf8(std::string_view utf8)
{
    CString s;
    s.m_data = Utf8ToAnsi(utf8);
    return s;
}

std::string CString::ToUtf8() const { return AnsiToUtf8(m_data); }

int CString::Compare(const char* text) const { return Compare(CString(text)); }

int CString::Compare(const CString& other) const
{
    const int r = m_data.compare(other.m_data); // char_traits<char> compares as unsigned char
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* text) const { return CompareNoCase(CString(text)); }

// Bytes are compared unsigned, so those from 0x80 up are not taken as negative. When one text
// begins the other, the shorter comes first: "ab" against "ABC" gives -1.
int CString::CompareNoCase(const CString& other) const
{
    const size_t n = std::min(m_data.size(), other.m_data.size());
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(AsciiToLower(m_data[i]));
        const auto b = static_cast<unsigned char>(AsciiToLower(other.m_data[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (m_data.size() == other.m_data.size())
        return 0;
    return m_data.size() < other.m_data.size() ? -1 : 1;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // A negative start becomes 0 without shortening the count: Mid(-2, 3) of "abcdef" is "abc".
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return {};
    // Subtracting from the length, rather than adding first and count, cannot overflow even for a
    // huge count.
    count = std::min(count, GetLength() - first);
    // FromAnsi, since the part is already Windows-1252; decoding it again could merge two
    // characters that look like a UTF-8 sequence.
    return FromAnsi(std::string_view(m_data).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* charSet) const
{
    // In UTF-8 an accented letter of the set would be two bytes, each matching on its own;
    // converted, it is one.
    const CString set(charSet);
    size_t n = 0;
    while (n < m_data.size() && InSet(m_data[n], set))
        ++n;
    return Left(static_cast<int>(n));
}

CString CString::SpanExcluding(const char* charSet) const
{
    const CString set(charSet);
    size_t n = 0;
    while (n < m_data.size() && !InSet(m_data[n], set))
        ++n;
    return Left(static_cast<int>(n));
}

void CString::Wipe()
{
    // Growing within the capacity moves nothing: the bytes zeroed are the ones held.
    m_data.resize(m_data.capacity());
    // Through volatile the writes must happen; plain ones could be dropped, as nothing reads the
    // bytes before the clear.
    volatile char* bytes = m_data.data();
    for (size_t i = 0; i < m_data.size(); ++i)
        bytes[i] = '\0';
    m_data.clear();
}

void CString::MakeUpper()
{
    for (char& c : m_data)
        c = AsciiToUpper(c);
}

void CString::MakeLower()
{
    for (char& c : m_data)
        c = AsciiToLower(c);
}

void CString::MakeReverse() { std::reverse(m_data.begin(), m_data.end()); }

int CString::Replace(char oldCh, char newCh)
{
    int n = 0;
    for (char& c : m_data)
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    return n;
}

// Goes left to right and does not search what it has inserted: "aa" to "b" in "aaa" gives "ba" and
// returns 1. The arguments are copied first, so they may point into this text.
int CString::Replace(const char* oldText, const char* newText)
{
    const CString from(oldText);
    const CString to(newText);
    // An empty text is found at every position without moving `pos`, and the loop would not end.
    if (from.IsEmpty())
        return 0;
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = m_data.find(from.m_data, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_data, pos, hit - pos);
        out += to.m_data;
        pos = hit + from.m_data.size();
        ++n;
    }
    if (n) {
        out.append(m_data, pos, std::string::npos);
        m_data.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    const auto before = m_data.size();
    std::erase(m_data, ch);
    return static_cast<int>(before - m_data.size());
}

// An index out of range is clamped, so the character goes to the front or the end; returns the new
// length.
int CString::Insert(int index, char ch)
{
    index = std::clamp(index, 0, GetLength());
    m_data.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    m_data.insert(static_cast<size_t>(index), CString(text).m_data);
    return GetLength();
}

// A count beyond the end removes what is left, and a negative index counts as 0. Returns the new
// length.
int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_data.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_data.size() && IsSpace(m_data[n]))
        ++n;
    m_data.erase(0, n);
}

void CString::TrimRight()
{
    while (!m_data.empty() && IsSpace(m_data.back()))
        m_data.pop_back();
}

void CString::TrimLeft(char target)
{
    size_t n = 0;
    while (n < m_data.size() && m_data[n] == target)
        ++n;
    m_data.erase(0, n);
}

void CString::TrimRight(char target)
{
    while (!m_data.empty() && m_data.back() == target)
        m_data.pop_back();
}

void CString::TrimLeft(const char* targets)
{
    const CString set(targets);
    size_t n = 0;
    while (n < m_data.size() && InSet(m_data[n], set))
        ++n;
    m_data.erase(0, n);
}

void CString::TrimRight(const char* targets)
{
    const CString set(targets);
    while (!m_data.empty() && InSet(m_data.back(), set))
        m_data.pop_back();
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t hit = m_data.find(ch, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(const char* text, int start) const
{
    // Unlike the search for a character, the start may equal the length: an empty text is found
    // there.
    if (start < 0 || start > GetLength())
        return -1;
    const size_t hit = m_data.find(CString(text).m_data, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char ch) const
{
    const size_t hit = m_data.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(const char* charSet) const
{
    const CString set(charSet);
    for (size_t i = 0; i < m_data.size(); ++i)
        if (InSet(m_data[i], set))
            return static_cast<int>(i);
    return -1;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    // Only the format is converted; text passed for %s is inserted byte for byte, so it should
    // already be Windows-1252.
    const CString fmt(format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and `args` remains for the
    // second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt.m_data.c_str(), copy);
    va_end(copy);
    if (needed < 0) {
        m_data.clear();
        return;
    }
    // One byte more for the terminating zero. The result is built apart from m_data, so an
    // argument may point to this object's own text.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt.m_data.c_str(), args);
    m_data.assign(buffer.data(), static_cast<size_t>(needed));
}

// Makes the text itself at least minLength long, filled with zero bytes, so GetLength counts them
// until ReleaseBuffer cuts the text. The pointer holds until the text is next changed.
char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_data.resize(static_cast<size_t>(minLength));
    return m_data.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_data.resize(static_cast<size_t>(std::max(length, 0)));
    return m_data.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first zero byte: after GetBuffer(10) on an empty text and
    // writing "abc", 3 remain. A given length can shorten the text but not extend it.
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_data.c_str()));
    m_data.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}
