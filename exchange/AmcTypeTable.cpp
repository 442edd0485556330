/*
 * Turns the data type texts of an imported model into the program's own type numbers. The base
 * table knows a fixed set of codes; the physical table first translates a type into such a code
 * through the patterns of a definition file, then asks the base table. Build has to run before
 * Lookup, since an unfilled table answers kFreeType for everything. A type that nothing matches
 * ends as kFreeType too, so a lookup reports no failure.
 */
#include "exchange/AmcReader.h"

#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/DataTypes.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

constexpr short kFreeType = static_cast<short>(kDataTypeOther);
// A definition file line as a 255-byte buffer takes it; longer lines are
// read in pieces, so nothing grows without bound.
constexpr std::size_t kDefinitionLine = 254;

// The cast matters: std::isalpha is undefined for a negative char, which an accented ANSI letter
// can be.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Stops at the first character that is no letter: "A10" gives "A", "DC10,2" gives "DC", and "10"
// gives an empty text.
CString LeadingLetters(const CString& text)
{
    int n = 0;
    while (n < text.GetLength() && IsLetter(text.GetAt(n)))
        ++n;
    return text.Left(n);
}

} // namespace

void CAmcTypeTable::Build()
{
    static const struct {
        const char* code;
        short type;
    } kCodes[] = {
        {"A", 365},   {"VA", 366},  {"LA", 367},  {"LVA", 368}, {"BT", 379},  {"SI", 370},   {"I", 371},
        {"N", 372},   {"DC", 372},  {"SF", 373},  {"F", 373},   {"LF", 374},  {"OLE", 385},  {"MN", 375},
        {"D", 376},   {"T", 377},   {"DT", 378},  {"TS", 378},  {"BL", 381},  {"NO", 372},   {"BIN", 382},
        {"LBIN", 383}, {"TXT", 384}, {"PIC", 386}, {"BMP", 386}, {"*", kFreeType},
    };
    for (const auto& entry : kCodes)
        m_types[entry.code] = entry.type;
}

short CAmcTypeTable::LookupCode(const CString& code) const
{
    const auto found = m_types.find(code);
    return found == m_types.end() ? kFreeType : found->second;
}

short CAmcTypeTable::Lookup(const CString& type) const
{
    // An empty type has no last character to test, so it is answered first. After that only a
    // trailing digit marks a length to strip: "VA30" is looked up as "VA" and gives 366, while
    // "LBIN" is looked up as it stands.
    if (type.IsEmpty())
        return kFreeType;
    return LookupCode(IsDigit(type.GetAt(type.GetLength() - 1)) ? LeadingLetters(type) : type);
}

CAmcPhysicalTypeTable::CAmcPhysicalTypeTable(const CString& definitionFile, const CString& importPath)
    : m_strDefinitionFile(definitionFile), m_strImportPath(importPath)
{
}

CString CAmcPhysicalTypeTable::ResolveDefinitionFile(const CString& definitionFile, const CString& importPath)
{
    // Only a plain file name is looked for, so that a file never makes the
    // import read outside its own folder or the drivers folder.
    CString name = definitionFile;
    TrimString(name);
    if (name.IsEmpty() || name == "." || name == ".." || name.FindOneOf("\\/:") >= 0)
        return CString();
    // The later of the two separators ends the folder, so a path that mixes them works; both
    // searches give -1 for a bare file name.
    const int separator = std::max(importPath.ReverseFind('/'), importPath.ReverseFind('\\'));
    CString folders[2];
    folders[0] = separator < 0 ? CString("./") : importPath.Left(separator + 1);
    CString drivers;
    if (GetConfiguredDirectory(kDirDrivers, drivers) && !drivers.IsEmpty()) {
        const char last = drivers.GetAt(drivers.GetLength() - 1);
        folders[1] = last == '/' || last == '\\' ? drivers : drivers + "/";
    }
    // The import's own folder comes first, so a definition file beside the import wins over one of
    // the same name in the drivers folder.
    for (const CString& folder : folders) {
        if (folder.IsEmpty())
            continue;
        const CString path = folder + name;
        if (IsRegularFile(path))
            return path;
    }
    return CString();
}

void CAmcPhysicalTypeTable::Build()
{
    CAmcTypeTable::Build();
    const CString path = ResolveDefinitionFile(m_strDefinitionFile, m_strImportPath);
    if (!path.IsEmpty())
        ReadDefinitionFile(path);
}

void CAmcPhysicalTypeTable::ReadDefinitionFile(const CString& path)
{
    std::ifstream in(ToNativePath(path), std::ios::binary);
    if (!in)
        return;
    // Set as soon as the file opens: even without the section, Lookup then goes by m_patterns, and
    // an empty map makes each type kFreeType.
    m_bRead = TRUE;
    std::string line;
    // A line of at most kDefinitionLine bytes, its line feed included.
    const auto next = [&]() {
        line.clear();
        char c = 0;
        while (line.size() < kDefinitionLine && in.get(c)) {
            line += c;
            if (c == '\n')
                break;
        }
        return !line.empty();
    };
    const CString section = "PhysDataType";
    bool found = false;
    while (!found && next())
        found = line.size() > 11 && CString(line.data(), 12).CompareNoCase(section) == 0;
    if (!found)
        return;
    // The line "CHAR(%n) = A%n" stores "A" under "CHAR(%n)": the key ends at its first blank, and
    // the value is its last word up to the '%'. A repeated key keeps the later value.
    while (next()) {
        if (line.back() == '\n')
            line.pop_back();
        const std::size_t equal = line.find('=');
        std::string key = line.substr(0, equal == std::string::npos ? line.size() : equal);
        key = key.substr(0, key.find_first_of(" \t"));
        std::string value = equal == std::string::npos ? std::string() : line.substr(equal + 1);
        const std::size_t end = value.find_last_not_of(" \t\r");
        value = end == std::string::npos ? std::string() : value.substr(0, end + 1);
        const std::size_t start = value.find_last_of(" \t");
        if (start != std::string::npos)
            value = value.substr(start + 1);
        value = value.substr(0, value.find('%'));
        m_patterns[CString(key.data(), static_cast<int>(key.size()))] =
            CString(value.data(), static_cast<int>(value.size()));
        if (!key.empty() && key[0] == '*')
            break;
    }
}

// Rebuilds the spelling used for the keys of m_patterns: "CHAR(20)" becomes "CHAR(%n)",
// "DECIMAL(10,2)" becomes "DECIMAL(%s,%p)", and "INTEGER" stays as it is.
CString CAmcPhysicalTypeTable::PatternOf(const CString& type)
{
    const int open = type.Find('(');
    if (open < 0)
        return LeadingLetters(type);
    return type.Left(open) + (type.Find(',') < 0 ? "(%n)" : "(%s,%p)");
}

short CAmcPhysicalTypeTable::Lookup(const CString& type) const
{
    const CString pattern = PatternOf(type);
    if (!m_bRead)
        return CAmcTypeTable::Lookup(pattern);
    const auto found = m_patterns.find(pattern);
    return CAmcTypeTable::Lookup(found == m_patterns.end() ? CString("*") : found->second);
}
