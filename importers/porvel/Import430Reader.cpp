// A Porvel 4.30 export file as read here: text lines (CR LF or LF; up to a zero
// byte; texts from the OEM code page unless the header says otherwise), s the
// separator (runs of it count as one), "letter s key s value":
//   lines 1-7  header: the 2nd character of line 2 is s; line 7's second field
//              beginning with "O" keeps the texts as they are
//   D s - s name          a domain          M s - s name      the model
//   S s name              a schema          O s type s name   an object of the
//                                           vocabulary's type (or a sub-type)
//   after an object or link, its characteristics, up to the next object or link:
//     A s key s value     by the vocabulary; DESCRIPTIF n and EXEMPLE n lines
//                         run on; EXISTENCE N or F: does not exist
//     F s TEXTE s file    a file             T s text          a line of description
//   L s link type         a link, then two end lines "x s type s name" and an
//                         optional third "3 s type s name"
#include "importers/porvel/Import430Reader.h"

#include "importers/porvel/PvReaderResources.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// Ranges of the vocabulary in the library's string table: the id less the
// base is the code.
constexpr int kObjectTypeBase = 25000, kObjectTypeLast = 25304;
constexpr int kLinkTypeBase = 26000, kLinkTypeLast = 26309;
constexpr int kCaractBase = 27000, kCaractLast = 27305;

// Characteristic codes the reader gives by rule rather than by table.
constexpr short kCaractAverageCount = 28;
constexpr short kCaractInfoType = 35;
constexpr short kCaractKey = 57;
constexpr short kCaractFrequency = 70;
constexpr short kCaractDescription = 8;
constexpr short kCaractExample = 7;
constexpr short kCaractExists = 18;
constexpr short kCaractNotExists = 19;
constexpr short kCaractFile = 9;

constexpr std::size_t kReadBlock = 4096;

void TrimBlanksRight(std::string& text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

void CopyBounded(char* to, const std::string& text, std::size_t capacity)
{
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(to, text.data(), n);
    to[n] = '\0';
}

std::unique_ptr<CFile> OpenExport(const CString& path)
{
    // A folder, pipe or device is no export file, and could hang the reader.
    if (!IsRegularFile(path))
        AfxThrowFileException(CFileException::fileNotFound, -1, path);
    auto file = std::make_unique<CFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &error))
        throw CFileException(error);
    return file;
}

} // namespace

CImport430Reader::CImport430Reader(const CString& path) : CImport430Reader(OpenExport(path)) {}

CImport430Reader::CImport430Reader(std::unique_ptr<CFile> file) : m_file(std::move(file))
{
    BuildTables();
    ReadHeader();
}

CImport430Reader::~CImport430Reader()
{
    if (m_file)
        m_file->Abort();
}

void CImport430Reader::BuildTables()
{
    const auto fill = [](std::map<std::string, short>& table, int base, int last) {
        CString text;
        for (int id = base; id <= last; ++id)
            if (PvReaderLoadString(id, text))
                table[std::string(text.GetString(), text.GetLength())] = static_cast<short>(id - base);
    };
    fill(m_objectTypes, kObjectTypeBase, kObjectTypeLast);
    fill(m_linkTypes, kLinkTypeBase, kLinkTypeLast);
    fill(m_caracts, kCaractBase, kCaractLast);
    m_caracts["NOMBRE MINI"] = kCaractAverageCount;
    m_caracts["NOMBRE MAXI"] = kCaractAverageCount;
}

// --- Lines --------------------------------------------------------------------

bool CImport430Reader::ReadPhysicalLine(std::string& line)
{
    line.clear();
    while (line.size() < kMaxLine) {
        if (m_pendingPos == m_pending.size()) {
            if (m_bFileDone)
                break;
            m_pending.resize(kReadBlock);
            const UINT got = m_file->Read(m_pending.data(), static_cast<UINT>(kReadBlock));
            m_pending.resize(got);
            m_pendingPos = 0;
            if (got == 0) {
                m_bFileDone = true;
                break;
            }
        }
        const char c = m_pending[m_pendingPos++];
        line += c;
        if (c == '\n')
            break;
    }
    return !line.empty();
}

void CImport430Reader::NextLine()
{
    if (m_bLookAhead) {
        m_bLookAhead = false;
        return;
    }
    m_tokenPos = 0;
    std::string line;
    for (;;) {
        if (!ReadPhysicalLine(line)) {
            m_bEof = true;
            AfxThrowFileException(CFileException::endOfFile);
        }
        // A line is a C text: what follows a zero byte is not part of it.
        if (const std::size_t zero = line.find('\0'); zero != std::string::npos)
            line.resize(zero);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            break;
    }
    if (m_bOem) {
        const CString ansi = OemToAnsi(CString::FromAnsi(line));
        line.assign(ansi.GetString(), ansi.GetLength());
    }
    m_line = std::move(line);
}

void CImport430Reader::Peek()
{
    if (!m_bLookAhead) {
        NextLine();
        m_bLookAhead = true;
    }
}

bool CImport430Reader::PeekOrEnd()
{
    try {
        Peek();
        return true;
    } catch (const CFileException& e) {
        if (e.m_cause != CFileException::endOfFile)
            throw;
        return false;
    }
}

bool CImport430Reader::NextBeginsWith(const char* prefix)
{
    return PeekOrEnd() && m_line.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string CImport430Reader::Token()
{
    std::string token;
    while (m_tokenPos < m_line.size() && (m_separator == 0 || m_line[m_tokenPos] != m_separator))
        token += m_line[m_tokenPos++];
    if (m_tokenPos < m_line.size())
        ++m_tokenPos;
    return token;
}

CImport430Reader::Fields CImport430Reader::Split(bool trimKey) const
{
    // Fields as strtok gives them: runs of separators count as one.
    std::string fields[3];
    std::size_t pos = 0;
    for (std::string& field : fields) {
        while (pos < m_line.size() && m_line[pos] == m_separator)
            ++pos;
        while (pos < m_line.size() && m_line[pos] != m_separator)
            field += m_line[pos++];
    }
    Fields f;
    f.letter = fields[0].empty() ? '\0' : fields[0][0];
    f.key = std::move(fields[1]);
    f.value = std::move(fields[2]);
    if (trimKey && f.letter != 'T')
        TrimBlanksRight(f.key);
    // A key's trailing blanks are part of it.
    const auto key = m_caracts.find(f.key);
    if (key == m_caracts.end() || key->second != kCaractKey)
        TrimBlanksRight(f.value);
    return f;
}

CImport430Reader::Fields CImport430Reader::Consume(bool trimKey)
{
    NextLine();
    return Split(trimKey);
}

void CImport430Reader::ReadHeader()
{
    try {
        NextLine();
        NextLine();
        const std::string second = Token();
        if (second.size() >= 2)
            m_separator = second[1];
        for (int i = 0; i < 5; ++i)
            NextLine();
        Token();
        if (const std::string charset = Token(); !charset.empty() && charset[0] == 'O')
            m_bOem = false;
    } catch (const CFileException&) {
        // A header cut short is found out at the first record.
    }
}

void CImport430Reader::AppendBounded(std::string& to, const std::string& text) const
{
    if (to.size() < kMaxText)
        to.append(text, 0, kMaxText - to.size());
}

// --- Records --------------------------------------------------------------------

int CImport430Reader::MatchSousType(const std::string& text)
{
    // An unset sub-type names nothing: an empty text never matches.
    if (text.empty())
        return -1;
    for (int i = 0; i < 3; ++i)
        if (m_sousTypes[i] == text)
            return i;
    return -1;
}

bool CImport430Reader::IsObject()
{
    if (!PeekOrEnd())
        return false;
    const char c = m_line[0];
    return c == 'D' || c == 'M' || c == 'O' || c == 'S';
}

bool CImport430Reader::IsLink()
{
    return PeekOrEnd() && m_line[0] == 'L';
}

short CImport430Reader::GetIdObject()
{
    std::string text;
    if (PeekOrEnd()) {
        // Between the first two backslashes, whatever the file's separator.
        const std::size_t first = m_line.find('\\');
        if (first != std::string::npos) {
            const std::size_t second = m_line.find('\\', first + 1);
            text = m_line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
    }
    TrimBlanksRight(text);
    if (const auto it = m_objectTypes.find(text); it != m_objectTypes.end())
        return it->second;
    if (const int index = MatchSousType(text); index >= 0) {
        m_currentSousType = index;
        return kImport430SousType;
    }
    return 0;
}

int CImport430Reader::ReadObject(short& type, char* text)
{
    type = 0;
    text[0] = '\0';
    if (!IsObject())
        return 0;
    m_bEndOfObject = false;
    Fields f = Consume();
    m_accumulator.clear();
    std::string name = f.value;
    switch (f.letter) {
    case 'D':
        type = kImport430Domain;
        break;
    case 'M':
        type = kImport430Model;
        break;
    case 'S':
        type = kImport430Schema;
        name = f.key;
        break;
    case 'O':
        if (const auto it = m_objectTypes.find(f.key); it != m_objectTypes.end()) {
            type = it->second;
        } else {
            m_currentSousType = MatchSousType(f.key);
            if (m_currentSousType < 0)
                return 0;
            type = kImport430SousType;
        }
        break;
    default:
        // Only a separator of the letters themselves leads here.
        return 0;
    }
    CopyBounded(text, name, kImport430TextBufferSize);
    return 1;
}

int CImport430Reader::ReadCaract(short& code, char* text)
{
    code = 0;
    text[0] = '\0';
    if (IsObject() || IsLink()) {
        m_bEndOfObject = true;
        m_bEndOfLink = true;
        return 0;
    }
    const Fields f = Consume();
    std::string out;
    if (EqualsNoCase(f.key, "TYPE ATT") || EqualsNoCase(f.key, "INT EXT")) {
        code = kCaractInfoType;
        out = f.value;
    } else if (EqualsNoCase(f.key, "FREQ MOD") || EqualsNoCase(f.key, "FREQUENCE")) {
        code = kCaractFrequency;
        out = f.value;
    } else if (EqualsNoCase(f.key, "DESCRIPTIF 1") || EqualsNoCase(f.key, "DESCRIPTIF 2") ||
               EqualsNoCase(f.key, "DESCRIPTIF 3")) {
        code = kCaractDescription;
        m_accumulator.clear();
        AppendBounded(m_accumulator, f.value + "\r\n");
        while (NextBeginsWith("A\\DESCRIPTIF"))
            AppendBounded(m_accumulator, Consume().value + "\r\n");
        AppendBounded(m_accumulator, "\r\n");
        out = m_accumulator;
    } else if (EqualsNoCase(f.key, "EXEMPLE 1") || EqualsNoCase(f.key, "EXEMPLE 2") ||
               EqualsNoCase(f.key, "EXEMPLE 3")) {
        code = kCaractExample;
        AppendBounded(out, f.value);
        while (NextBeginsWith("A\\EXEMPLE"))
            AppendBounded(out, "\r\n" + Consume().value);
        AppendBounded(out, "\r\n\r\n");
    } else if (EqualsNoCase(f.key, "EXISTENCE")) {
        code = EqualsNoCase(f.value, "N") || EqualsNoCase(f.value, "F") ? kCaractNotExists : kCaractExists;
    } else if (f.letter == 'F') {
        code = kCaractFile;
        out = f.key == "TEXTE" ? f.value : f.key;
    } else if (f.letter == 'T') {
        code = kCaractDescription;
        AppendBounded(m_accumulator, f.key);
        if (f.value != "-")
            AppendBounded(m_accumulator, "\r\n");
        while (NextBeginsWith("T")) {
            const Fields next = Consume();
            AppendBounded(m_accumulator, next.key);
            if (next.value != "-" && NextBeginsWith("T"))
                AppendBounded(m_accumulator, "\r\n");
        }
        out = m_accumulator;
    } else if (const auto it = m_caracts.find(f.key); it != m_caracts.end()) {
        code = it->second;
        out = f.value;
    } else {
        return 0;
    }
    CopyBounded(text, out, kImport430TextBufferSize);
    return 1;
}

int CImport430Reader::ReadLink(short& type, Import430LinkRecord& link)
{
    type = 0;
    std::memset(&link, 0, sizeof link);
    if (!IsLink())
        return 0;
    m_bEndOfLink = false;
    const Fields l = Consume();
    // The letters of the end lines play no part.
    const auto end = [this](char* name, std::size_t capacity, short& endType) {
        const Fields f = Consume(false);
        std::string typeName = f.key;
        TrimBlanksRight(typeName);
        if (EqualsNoCase(typeName, "SOUS SCHEMA")) {
            endType = kImport430SubSchema;
        } else if (const auto it = m_objectTypes.find(typeName); it != m_objectTypes.end()) {
            endType = it->second;
        } else {
            m_currentSousType = MatchSousType(typeName);
            if (m_currentSousType >= 0)
                endType = kImport430SousType;
        }
        CopyBounded(name, f.value, capacity);
    };
    end(link.firstName, sizeof link.firstName, link.firstType);
    end(link.secondName, sizeof link.secondName, link.secondType);
    if (NextBeginsWith("3")) {
        Fields f = Consume(false);
        TrimBlanksRight(f.key);
        if (const auto it = m_objectTypes.find(f.key); it != m_objectTypes.end())
            link.thirdType = it->second;
        CopyBounded(link.thirdName, f.value, sizeof link.thirdName);
    }
    const auto it = m_linkTypes.find(l.key);
    if (it == m_linkTypes.end())
        return 0;
    type = it->second;
    return 1;
}

// --- Sub-types --------------------------------------------------------------------

void CImport430Reader::SetSousType(int index, const CString& text)
{
    if (index >= 0 && index < 3)
        m_sousTypes[index].assign(text.GetString(), text.GetLength());
}

CString CImport430Reader::GetSousType(int index) const
{
    return index >= 0 && index < 3 ? CString::FromAnsi(m_sousTypes[index]) : CString();
}

CString CImport430Reader::GetCurrentSousType() const { return GetSousType(m_currentSousType); }
