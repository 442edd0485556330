#include "document/AdminSettings.h"

#include "document/Protection.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/vrdll/StringTable.h"

#include <cerrno>

namespace {

const char* const kFlagKeys[CAdminSettings::kLibraryCount] = {"CheckProfiles", "Dossiers", "Domains",
                                                               "IconLibrary", "ProcessingTemplates", "Drivers"};
constexpr const char* kPasswordKey = "Password";
constexpr int kPasswordField = -1;
constexpr int kNoField = -2;
// The file is a few lines; anything larger is not one of ours.
constexpr size_t kMaxFileSize = 64 * 1024;
// "Le fichier d'administration %s est illisible ou endommagé ..."
constexpr UINT kIdsDamagedFile = 38241;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool SameLetters(const std::string& a, const char* b)
{
    return CString::FromAnsi(a).CompareNoCase(b) == 0;
}

// The field a key names once blanks and letter case are set aside: a flag's
// index, the password, or none.
int FieldOf(const std::string& key)
{
    const std::string trimmed = Trimmed(key);
    if (SameLetters(trimmed, kPasswordKey))
        return kPasswordField;
    for (int i = 0; i < CAdminSettings::kLibraryCount; ++i)
        if (SameLetters(trimmed, kFlagKeys[i]))
            return i;
    return kNoField;
}

} // namespace

void CAdminSettings::Load()
{
    // The installation's file: the user's settings must not choose another one.
    const CString path = GetFilePath();
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
        // No file: no administrator. One that is there but cannot be read
        // (or is no plain file) protects everything.
        const BOOL missing = error.m_cause == CFileException::fileNotFound ||
                             (error.m_cause == CFileException::badPath && error.m_lOsError == ENOENT);
        if (!missing)
            ProtectEverything(path);
        return;
    }
    std::string text;
    try {
        const DWORD length = file.GetLength();
        if (length > kMaxFileSize) {
            ProtectEverything(path);
            return;
        }
        text.resize(length);
        if (length > 0 && file.Read(text.data(), length) != length) {
            ProtectEverything(path);
            return;
        }
    } catch (const CException&) {
        ProtectEverything(path);
        return;
    }
    if (!Parse(text))
        ProtectEverything(path);
}

void CAdminSettings::ProtectEverything(const CString& path)
{
    // Nobody can unlock what a damaged file protects until the file is put right.
    m_strPasswordHash.Empty();
    for (BOOL& flag : m_flags)
        flag = TRUE;
    m_bUnlocked = FALSE;
    CString text;
    text.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsDamagedFile)), static_cast<LPCTSTR>(path));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

CString CAdminSettings::GetFilePath()
{
    CString directory = GetProgramDataDirectory();
    if (!directory.IsEmpty() && directory[directory.GetLength() - 1] != '/')
        directory += "/";
    return directory + kFileName;
}

BOOL CAdminSettings::Parse(const std::string& text)
{
    CString hash;
    bool passwordSeen = false;
    BOOL flags[kLibraryCount] = {};
    bool flagSeen[kLibraryCount] = {};
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const int field = FieldOf(key);
        if (field == kNoField)
            continue; // a line of some later release
        // A field is written exactly as the administration program writes it, once.
        bool& seen = field == kPasswordField ? passwordSeen : flagSeen[field];
        const char* name = field == kPasswordField ? kPasswordKey : kFlagKeys[field];
        if (equals == std::string::npos || key != name || seen)
            return FALSE;
        seen = true;
        const std::string value = line.substr(equals + 1);
        if (value != Trimmed(value))
            return FALSE;
        if (field == kPasswordField) {
            // Only a hash is accepted: a clear password is no setting of ours.
            const CString stored = CString::FromAnsi(value);
            if (!stored.IsEmpty() && !protection::IsHashed(stored))
                return FALSE;
            hash = stored;
            continue;
        }
        if (value != "0" && value != "1")
            return FALSE;
        flags[field] = value == "1";
    }
    // Every field is there: a file cut short would silently drop protections.
    if (!passwordSeen)
        return FALSE;
    for (const bool seen : flagSeen)
        if (!seen)
            return FALSE;
    m_strPasswordHash = hash;
    for (int i = 0; i < kLibraryCount; ++i)
        m_flags[i] = flags[i];
    return TRUE;
}

std::string CAdminSettings::Format() const
{
    std::string text = std::string(kPasswordKey) + "=" + m_strPasswordHash.Bytes() + "\r\n";
    for (int i = 0; i < kLibraryCount; ++i)
        text += std::string(kFlagKeys[i]) + "=" + (m_flags[i] ? "1" : "0") + "\r\n";
    return text;
}

void CAdminSettings::SetPassword(const CString& password) { m_strPasswordHash = protection::HashPassword(password); }

BOOL CAdminSettings::CheckPassword(const CString& typed) const
{
    return HasAdministrator() && protection::CheckPassword(m_strPasswordHash, typed);
}
