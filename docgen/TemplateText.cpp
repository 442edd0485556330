/*
 * Supplies the steps a template's compilation is built from: reading and writing files with errors
 * reported, removing line breaks from RTF, and renumbering fonts and colours to match shared
 * registries. CTemplateStyles needs Begin first, which locks the registries and reads them again.
 * Each Rewrite method then maps the entries of one table through its registry, rewrites the
 * numbers in the text behind that table and saves both registries. With no registries to be had,
 * Begin still succeeds and the Rewrite methods change nothing.
 */
#include "docgen/TemplateText.h"

#include "docgen/ListeStyleRTF.h"
#include "docgen/DocumentationStylesHost.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <vector>

namespace {

// A font-table entry longer than this is not taken into the registry.
constexpr size_t kFontEntryBuffer = 512;
// Far beyond any template a user writes: a larger file is not read whole.
constexpr size_t kMaxTemplateBytes = 64u << 20;

// "Un nom de fichier ne peut contenir aucun des caractères \ / : * ? " < > |."
constexpr UINT kTextBadFileName = kDllForbiddenFileCharacter;

// Plain ASCII tests: they do not depend on the locale and are defined for negative char values, as
// accented letters may have.
bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Whether `text` ends with a control word ("\" letters, an optional signed
// number), its backslash not itself escaped.
bool EndsWithControlWord(const std::string& text)
{
    // Walks backwards over digits, sign, letters and backslashes. "\li-360" passes; "\\par" does
    // not, as its two backslashes are one escaped backslash followed by plain text.
    size_t end = text.size();
    while (end > 0 && IsDigit(text[end - 1]))
        --end;
    // A minus belongs to the number only if digits follow it.
    if (end > 0 && text[end - 1] == '-' && end < text.size())
        --end;
    const size_t lettersEnd = end;
    while (end > 0 && IsLetter(text[end - 1]))
        --end;
    if (end == lettersEnd || end == 0 || text[end - 1] != '\\')
        return false;
    size_t slashes = 0;
    while (end > 0 && text[end - 1] == '\\') {
        ++slashes;
        --end;
    }
    return slashes % 2 == 1;
}

// Whether `text` ends with a backslash that escapes what follows.
bool EndsWithLoneBackslash(const std::string& text)
{
    size_t slashes = 0;
    for (size_t end = text.size(); end > 0 && text[end - 1] == '\\'; --end)
        ++slashes;
    return slashes % 2 == 1;
}

} // namespace

// A missing file gives FALSE without a message, which suits files that need not exist yet; other
// causes are shown.
BOOL OpenToRead(const CString& path, CFile& file)
{
    CFileException error;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
        return TRUE;
    if (error.m_cause != CFileException::fileNotFound)
        ReportFileError(path, error);
    return FALSE;
}

BOOL StoreWholeArchive(const CString& path, int bufferSize, const std::function<void(CArchive&)>& store)
{
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(path, error);
        return FALSE;
    }
    try {
        // Without bNoFlushOnDelete, an archive destroyed by an exception would try to write its
        // remaining buffer to a file about to be abandoned.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, bufferSize);
        store(ar);
        // Close sends the buffered rest to the file, so it has to come before Commit, which must
        // see the whole content.
        ar.Close();
        file.Commit();
    } catch (const CFileException& e) {
        file.Abort();
        ReportFileError(path, e);
        return FALSE;
    } catch (const CException& e) {
        file.Abort();
        e.ReportError();
        return FALSE;
    }
    return TRUE;
}

BOOL AcceptPlainFileName(const CString& name)
{
    const CString forbidden = "\\/:*?\"<>|";
    BOOL plain = name != "." && name != "..";
    // The cast keeps accented characters, negative as plain char, from being taken for control
    // characters.
    for (int i = 0; plain && i < name.GetLength(); ++i)
        plain = forbidden.Find(name[i]) < 0 && static_cast<unsigned char>(name[i]) >= ' ';
    if (!plain)
        AfxMessageBox(name + "\n" + GetDLLText(kTextBadFileName), MB_OK | MB_ICONEXCLAMATION);
    return plain;
}

// Unlike OpenToRead, this reports a missing file too, since a template to compile has to exist.
BOOL LoadTemplateText(const CString& path, std::string& text)
{
    text.clear();
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportFileError(path, error);
        return FALSE;
    }
    try {
        if (!file.ReadRest(text, kMaxTemplateBytes)) {
            file.Abort();
            ReportFileTooLarge(path);
            return FALSE;
        }
        file.Close();
    } catch (const CFileException& e) {
        file.Abort();
        ReportFileError(path, e);
        return FALSE;
    }
    return TRUE;
}

// The signature is looked for from index 1, behind the opening character, which is not itself
// checked. The size test comes first because compare throws on an empty text.
BOOL HasRtfSignature(const std::string& text) { return text.size() >= 6 && text.compare(1, 5, "\\rtf1") == 0; }

void RemoveLineBreaks(std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '\r' && ch != '\n') {
            kept += ch;
            continue;
        }
        // A CR LF pair counts as one break; otherwise "\" before it would be judged twice.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        // In RTF a backslash before a line break means a paragraph, so "par " completes it. After
        // a control word the break was the delimiter: "\b", break, "old" must become "\b old", not
        // "\bold". Elsewhere a break has no meaning and is dropped.
        if (EndsWithLoneBackslash(kept))
            kept += "par ";
        else if (EndsWithControlWord(kept))
            kept += ' ';
    }
    text.swap(kept);
}

// Builds a new text in one pass, so that a number already rewritten is not mapped again: with 1 to
// 2 and 2 to 1, "\f1 \f2" becomes "\f2 \f1". The text before start is copied unchanged.
void ReplaceControlWord(std::string& text, size_t start, const char* word, const std::map<int, int>& numbers)
{
    if (numbers.empty())
        return;
    const std::string searched(word);
    std::string rewritten = text.substr(0, std::min(start, text.size()));
    size_t i = rewritten.size();
    while (i < text.size()) {
        if (text.compare(i, searched.size(), searched) != 0) {
            rewritten += text[i++];
            continue;
        }
        size_t end = i + searched.size();
        int number = 0;
        bool tooLong = false;
        while (end < text.size() && IsDigit(text[end])) {
            if (number < 100000)
                number = number * 10 + (text[end] - '0');
            else
                tooLong = true;
            ++end;
        }
        const bool hasNumber = end > i + searched.size();
        const bool bounded = end >= text.size() || (!IsLetter(text[end]) && !IsDigit(text[end]));
        const auto mapped = numbers.find(number);
        // The word must be followed by a number and then by no letter. When searching "\f",
        // "\fs24" has no digit directly behind it and is copied as it is, and so is a number
        // absent from the map.
        if (hasNumber && bounded && !tooLong && mapped != numbers.end()) {
            rewritten += searched + std::to_string(mapped->second);
        } else {
            rewritten.append(text, i, end - i);
        }
        i = end;
    }
    text.swap(rewritten);
}

// --- The registries of one compilation ------------------------------------------------------

BOOL CTemplateStyles::Begin()
{
    CDocumentationStylesHost* app = GetDocumentationStylesHost();
    m_pFonts = app ? app->GetFontList() : nullptr;
    m_pColors = app ? app->GetColorList() : nullptr;
    if (!m_pFonts || !m_pColors) {
        // Both pointers are set or both are null; SaveRegistries relies on this, as its callers
        // test only their own.
        m_pFonts = m_pColors = nullptr;
        return TRUE;
    }
    CString directory;
    GetConfiguredDirectory(kDirDocTemplates, directory);
    const CString lockPath = directory + "." + kFontRegistryFile + ".lock";
    try {
        m_lock.Lock(lockPath);
    } catch (const CFileException& e) {
        ReportFileError(lockPath, e);
        m_pFonts = m_pColors = nullptr;
        return FALSE;
    }
    // Another program may have added descriptions since these were read.
    m_pFonts->Load(kFontRegistryFile);
    m_pColors->Load(kColorRegistryFile);
    return TRUE;
}

void CTemplateStyles::SaveRegistries()
{
    m_pFonts->Save(kFontRegistryFile);
    m_pColors->Save(kColorRegistryFile);
}

// A keyword that was not found arrives as npos, which is beyond any size and ends the call at
// once.
void CTemplateStyles::RewriteFonts(std::string& text, size_t keyword)
{
    if (!m_pFonts || keyword >= text.size())
        return;
    std::map<int, int> numbers;
    std::string entry;
    bool overflow = false;
    // The search starts inside the table's own group, hence depth 1. An entry in braces is at
    // depth 2, one without braces at depth 1, and deeper text is ignored.
    int depth = 1;
    size_t i = keyword + std::string("\\fonttbl").size();
    for (; i < text.size() && depth > 0; ++i) {
        const char ch = text[i];
        if (ch == '{') {
            // A group inside an entry (a word processor's alternative name,
            // say) is no part of its description.
            if (++depth == 2) {
                entry.clear();
                overflow = false;
            }
        } else if (ch == '}') {
            --depth;
        } else if (depth > 2) {
            continue;
        } else if (ch == ';') {
            int oldNumber = -1;
            int newNumber = -1;
            if (!overflow && m_pFonts->MapFont(CString::FromAnsi(entry), oldNumber, newNumber))
                numbers.emplace(oldNumber, newNumber); // the first entry of a number wins
            entry.clear();
            overflow = false;
        } else if (entry.size() < kFontEntryBuffer) {
            entry += ch;
        } else {
            overflow = true;
        }
    }
    // Starts behind the table, whose own entries keep the template's numbers.
    ReplaceControlWord(text, i, "\\f", numbers);
    SaveRegistries();
}

void CTemplateStyles::RewriteColors(std::string& text, size_t keyword)
{
    if (!m_pColors || keyword >= text.size())
        return;
    static const std::string kKeyword = "\\colortbl";
    size_t i = keyword + kKeyword.size();
    // The blank that ends the keyword belongs to it.
    if (i < text.size() && text[i] == ' ')
        ++i;
    std::map<int, int> numbers;
    std::string entry;
    int index = 0;
    for (; i < text.size() && text[i] != '}'; ++i) {
        if (text[i] != ';') {
            entry += text[i];
            continue;
        }
        // The empty entry is the automatic colour and takes no place.
        if (!entry.empty()) {
            int newIndex = -1;
            // Colour 0 is the automatic one, so registry index i is "\cf" i+1. If the template's
            // first colour, index 0, has place 2 in the registry, "\cf1" becomes "\cf3".
            if (m_pColors->MapColor(CString::FromAnsi(entry), index, newIndex))
                numbers.emplace(index + 1, newIndex + 1);
            ++index;
        }
        entry.clear();
    }
    ReplaceControlWord(text, i, "\\cf", numbers);
    SaveRegistries();
}
