#pragma once
// CString: a text of Windows-1252 bytes, one character per byte, so that
// lengths, limits and byte-wise comparisons behave as the stored formats expect.
// A `const char*` given to it is taken as UTF-8 when it is valid UTF-8 as a
// whole (source literals) and as Windows-1252 bytes otherwise; FromAnsi takes
// bytes as they are. Conversion to UTF-8 happens only at the edges (ToUtf8).

#include "platform/core/Types.h"

#include <cstdarg>
#include <utility>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text);
    CString(const std::string& text) : CString(text.c_str()) {}
    CString(char ch, int repeat = 1);
    CString(const char* text, int length); // first `length` bytes, taken as they are

    static CString FromAnsi(std::string_view bytes);
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;
    const std::string& Bytes() const { return m_data; }

    int GetLength() const { return static_cast<int>(m_data.size()); }
    BOOL IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }
    // Zeroes every byte the text holds, the room beyond its end too, then
    // empties it: a secret leaves no copy behind when the memory is given back.
    void Wipe();
    char GetAt(int index) const { return m_data.at(static_cast<size_t>(index)); }
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch) { m_data.at(static_cast<size_t>(index)) = ch; }
    operator LPCTSTR() const { return m_data.c_str(); }
    LPCTSTR GetString() const { return m_data.c_str(); }

    CString& operator=(const char* text) { return *this = CString(text); }
    CString& operator=(char ch) { m_data.assign(1, ch); return *this; }
    CString& operator+=(const CString& other) { m_data += other.m_data; return *this; }
    CString& operator+=(const char* text) { return *this += CString(text); }
    CString& operator+=(char ch) { m_data += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, const char* b) { return a + CString(b); }
    friend CString operator+(const char* a, const CString& b) { return CString(a) + b; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { return CString(a) + b; }
    // A chain of sums grows its first temporary instead of copying it at each step.
    friend CString operator+(CString&& a, const CString& b) { a += b; return std::move(a); }
    friend CString operator+(CString&& a, const char* b) { a += b; return std::move(a); }
    friend CString operator+(CString&& a, char b) { a += b; return std::move(a); }

    // Byte-wise, as unsigned characters.
    int Compare(const char* text) const;
    int Compare(const CString& other) const;
    // Folds ASCII letters only; accented letters keep their case.
    int CompareNoCase(const char* text) const;
    int CompareNoCase(const CString& other) const;
    int Collate(const char* text) const { return Compare(text); }
    int CollateNoCase(const char* text) const { return CompareNoCase(text); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    void TrimLeft();
    void TrimRight();
    void TrimLeft(char target);
    void TrimRight(char target);
    void TrimLeft(const char* targets);
    void TrimRight(const char* targets);

    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    // printf formatting; the format is decoded like any `const char*`,
    // "%s" arguments are Windows-1252 bytes (pass CStrings as LPCTSTR).
    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);

    // Direct access to the bytes, as the class library allows.
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }

private:
    std::string m_data;
};

inline bool operator==(const char* a, const CString& b) { return b == a; }

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.Bytes()); }
};

// Windows-1252 <-> UTF-8 at the edges. A character outside Windows-1252 becomes "?".
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// The code point of one Windows-1252 byte, and the byte of a code point ("?" outside it).
char32_t AnsiToCodePoint(unsigned char b);
char CodePointToAnsi(char32_t cp);
// True when every byte sequence of `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// The bytes without the blanks around them that TrimLeft and TrimRight take.
std::string_view TrimmedBytes(std::string_view text);
// ASCII-only case folding, as the program's case rules ask.
inline char AsciiToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char AsciiToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// The value of a hexadecimal digit of either case; -1 for any other character.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
