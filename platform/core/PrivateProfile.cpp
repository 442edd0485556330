/*
 * Reads and edits a text of bracketed sections, "key=value" lines and comments that start with
 * ";". Nothing is cached: a getter reads the file again through ReadLines and searches its lines.
 * The writing calls meet in Write, which checks the names, takes a lock, reads the lines, lets
 * Change edit them and replaces the file, so comments and entries that Change leaves alone keep
 * their text. A CException becomes the default value or an empty list in the getters, and FALSE in
 * the writers.
 */
#include "platform/core/PrivateProfile.h"

#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"

#include <cerrno>
#include <cstdlib>

namespace {

// A settings file is small: one larger than this is no profile of ours and
// is neither read nor rewritten.
constexpr DWORD kMaxProfileBytes = 4u << 20;

CString Trimmed(const std::string& text)
{
    CString trimmed = CString::FromAnsi(text);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    return trimmed;
}

// The section a line opens, or FALSE.
BOOL SectionOf(const std::string& line, CString& name)
{
    const CString text = Trimmed(line);
    if (text.IsEmpty() || text[0] != '[')
        return FALSE;
    const int close = text.Find(']');
    // Text after the bracket is ignored, and without a closing bracket the rest of the line is the
    // name: "[ Fonts ] x" and "[Fonts" both open Fonts.
    name = close > 0 ? text.Mid(1, close - 1) : text.Mid(1);
    name.TrimLeft();
    name.TrimRight();
    return TRUE;
}

// The key and value of a line, or FALSE (a comment, a line without "=").
BOOL EntryOf(const std::string& line, CString& key, CString& value)
{
    const CString text = Trimmed(line);
    if (text.IsEmpty() || text[0] == ';')
        return FALSE;
    // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c".
    const int equals = text.Find('=');
    if (equals < 0)
        return FALSE;
    key = text.Left(equals);
    key.TrimRight();
    value = text.Mid(equals + 1);
    value.TrimLeft();
    // One enclosing pair of quotes goes after the trimming, so blanks inside the quotes survive.
    // The length test keeps a value that is a single quote as it is.
    if (value.GetLength() >= 2 && value[0] == '"' && value[value.GetLength() - 1] == '"')
        value = value.Mid(1, value.GetLength() - 2);
    return TRUE;
}

// The lines of the first section of that name: [first, end) after its header; FALSE without.
BOOL SectionLines(const std::vector<std::string>& lines, const CString& section, std::size_t& header,
                  std::size_t& end)
{
    CString name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!SectionOf(lines[i], name) || name.CompareNoCase(section) != 0)
            continue;
        header = i;
        // The section runs to the next header of any name or to the last line; `name` is only
        // scratch from here on.
        end = i + 1;
        while (end < lines.size() && !SectionOf(lines[end], name))
            ++end;
        return TRUE;
    }
    return FALSE;
}

bool HasLineBreak(const CString& text) { return text.Find('\r') >= 0 || text.Find('\n') >= 0; }

} // namespace

std::vector<std::string> CPrivateProfile::SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A last line without a line break still counts, and a final break adds no empty line:
        // "a\r\nb" and "a\r\nb\r\n" both give two lines.
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string CPrivateProfile::JoinLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

BOOL CPrivateProfile::Find(const std::vector<std::string>& lines, const CString& section, const CString& key,
                           CString& value)
{
    std::size_t header = 0, end = 0;
    if (!SectionLines(lines, section, header, end))
        return FALSE;
    CString name;
    // The first matching key wins. EntryOf fills `value` for other keys too, so it means something
    // only when the result is TRUE.
    for (std::size_t i = header + 1; i < end; ++i)
        if (EntryOf(lines[i], name, value) && name.CompareNoCase(key) == 0)
            return TRUE;
    return FALSE;
}

void CPrivateProfile::Keys(const std::vector<std::string>& lines, const CString& section, CStringArray& keys)
{
    keys.RemoveAll();
    std::size_t header = 0, end = 0;
    if (!SectionLines(lines, section, header, end))
        return;
    CString name, value;
    for (std::size_t i = header + 1; i < end; ++i) {
        if (!EntryOf(lines[i], name, value))
            continue;
        // A key that appears twice is listed once, in its first spelling, ignoring case as Find
        // does.
        bool listed = false;
        for (int k = 0; k < keys.GetSize() && !listed; ++k)
            listed = keys[k].CompareNoCase(name) == 0;
        if (!listed)
            keys.Add(name);
    }
}

// A null `key` removes the whole section, a null `value` removes the key, and otherwise the entry
// is replaced or added. Removing what is not there changes nothing.
void CPrivateProfile::Change(std::vector<std::string>& lines, const CString& section, const CString* key,
                             const CString* value)
{
    std::size_t header = 0, end = 0;
    const BOOL found = SectionLines(lines, section, header, end);
    if (!key) {
        if (found)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header), lines.begin() + static_cast<std::ptrdiff_t>(end));
        return;
    }
    const std::string entry = value ? (key->Bytes() + "=" + value->Bytes()) : std::string();
    if (!found) {
        if (!value)
            return;
        // A blank line sets the new section apart, unless the text is empty or ends in a blank
        // line already.
        if (!lines.empty() && !Trimmed(lines.back()).IsEmpty())
            lines.emplace_back();
        lines.push_back("[" + section.Bytes() + "]");
        lines.push_back(entry);
        return;
    }
    CString name, old;
    for (std::size_t i = header + 1; i < end; ++i) {
        if (!EntryOf(lines[i], name, old) || name.CompareNoCase(*key) != 0)
            continue;
        if (value)
            lines[i] = entry;
        else
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    if (!value)
        return;
    // After the section's last line that is not blank.
    std::size_t at = end;
    while (at > header + 1 && Trimmed(lines[at - 1]).IsEmpty())
        --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

// The file's lines; empty when it is missing. Throws CFileException when it
// exists but is no plain file, is too large or cannot be read.
std::vector<std::string> CPrivateProfile::ReadLines() const
{
    CFile file;
    CFileException error;
    if (!file.Open(m_strPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &error)) {
        // A missing file or folder counts as an empty profile, so a first write can start from no
        // lines. Other errors must be thrown: taken as empty, an unreadable file would be replaced
        // by the one new entry.
        if (error.m_lOsError == ENOENT || error.m_lOsError == ENOTDIR)
            return {};
        throw CFileException(error.m_cause, error.m_lOsError, m_strPath);
    }
    const DWORD length = file.GetLength();
    if (length > kMaxProfileBytes)
        throw CFileException(CFileException::invalidFile, -1, m_strPath);
    std::string bytes(length, '\0');
    const UINT read = length ? file.Read(bytes.data(), length) : 0;
    bytes.resize(read);
    return SplitLines(bytes);
}

CString CPrivateProfile::GetString(const CString& section, const CString& key, const CString& defaultValue) const
{
    try {
        CString value;
        if (Find(ReadLines(), section, key, value))
            return value;
    } catch (const CException&) {
        // An unreadable profile reads as an empty one.
    }
    return defaultValue;
}

int CPrivateProfile::GetInt(const CString& section, const CString& key, int defaultValue) const
{
    try {
        CString value;
        if (!Find(ReadLines(), section, key, value))
            return defaultValue;
        // Leading digits count and the rest is ignored: "12px" gives 12. A key that is present but
        // has no number gives 0, not the default.
        return static_cast<int>(std::strtol(value.GetString(), nullptr, 10));
    } catch (const CException&) {
        return defaultValue;
    }
}

void CPrivateProfile::GetKeys(const CString& section, CStringArray& keys) const
{
    // Cleared here as well as in Keys, since ReadLines may throw before Keys runs.
    keys.RemoveAll();
    try {
        Keys(ReadLines(), section, keys);
    } catch (const CException&) {
    }
}

BOOL CPrivateProfile::Write(const CString& section, const CString* key, const CString* value)
{
    // Names that would not read back as written are refused: a "]" would end the header early, a
    // "=" would split the key, and a leading "[" or ";" would turn the entry into a header or a
    // comment.
    if (section.IsEmpty() || HasLineBreak(section) || section.Find(']') >= 0)
        return FALSE;
    if (key && (key->IsEmpty() || HasLineBreak(*key) || key->Find('=') >= 0 || (*key)[0] == '[' || (*key)[0] == ';'))
        return FALSE;
    if (value && HasLineBreak(*value))
        return FALSE;
    try {
        CFileLock lock;
        // The lock comes before the reading and is held past the replacement; otherwise two
        // writers could start from the same lines and the later one would drop the other's change.
        lock.LockBeside(m_strPath);
        std::vector<std::string> lines = ReadLines();
        Change(lines, section, key, value);
        WriteSettingsFile(m_strPath, JoinLines(lines));
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL CPrivateProfile::WriteString(const CString& section, const CString& key, const CString& value)
{
    return Write(section, &key, &value);
}

BOOL CPrivateProfile::WriteInt(const CString& section, const CString& key, int value)
{
    CString text;
    text.Format("%d", value);
    return WriteString(section, key, text);
}

BOOL CPrivateProfile::RemoveKey(const CString& section, const CString& key) { return Write(section, &key, nullptr); }

BOOL CPrivateProfile::DeleteSection(const CString& section) { return Write(section, nullptr, nullptr); }
