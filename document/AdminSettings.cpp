#include "document/AdminSettings.h"

#include "document/Protection.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"

namespace {

const char* const kFlagKeys[CAdminSettings::kLibraryCount] = {"CheckProfiles", "Dossiers", "Domains",
                                                               "IconLibrary", "ProcessingTemplates", "Drivers"};
constexpr const char* kPasswordKey = "Password";
// The file is a few lines; anything larger is not one of ours.
constexpr size_t kMaxFileSize = 64 * 1024;

} // namespace

void CAdminSettings::Load()
{
    // The installation's file: the user's settings must not choose another one.
    const CString path = GetFilePath();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return;
    std::string text;
    try {
        const DWORD length = file.GetLength();
        if (length > kMaxFileSize)
            return;
        text.resize(length);
        if (length > 0 && file.Read(text.data(), length) != length)
            return;
    } catch (const CException&) {
        return;
    }
    Parse(text);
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
    BOOL flags[kLibraryCount] = {};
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
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == kPasswordKey) {
            // Only a hash is accepted: a clear password is no setting of ours.
            const CString stored = CString::FromAnsi(value);
            if (!stored.IsEmpty() && !protection::IsHashed(stored))
                return FALSE;
            hash = stored;
            continue;
        }
        for (int i = 0; i < kLibraryCount; ++i)
            if (key == kFlagKeys[i]) {
                if (value != "0" && value != "1")
                    return FALSE;
                flags[i] = value == "1";
            }
    }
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
