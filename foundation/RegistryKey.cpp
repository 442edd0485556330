// "RegKey.ini" in the program's data folder (a settings file of
// platform/core/PrivateProfile.h), read at start:
//   [Vandrel]
//   Reg Key=<version>     the registry version every setting of the run lives
//                         under (default "4.2", cut to 24 characters)
#include "foundation/RegistryKey.h"

#include "platform/core/Path.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Profile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr REGSAM kOpenRights = KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS;
constexpr DWORD kNameChars = 256;
constexpr DWORD kDataBytes = 2048;

} // namespace

CRegistryKey::CRegistryKey(HKEY key) : m_hKey(key) {}

CRegistryKey::~CRegistryKey()
{
    Close();
}

BOOL CRegistryKey::Open(HKEY parent, LPCTSTR subKey)
{
    Close();
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyEx(parent, subKey, 0, kOpenRights, &key);
    if (rc != ERROR_SUCCESS) {
        m_lResult = rc;
        m_dwType = 0;
        m_dwSize = 0;
        return FALSE;
    }
    m_hKey = key;
    return TRUE;
}

BOOL CRegistryKey::Create(HKEY parent, LPCTSTR subKey)
{
    Close();
    HKEY key = nullptr;
    DWORD disposition = 0;
    m_lResult = RegCreateKeyEx(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_CREATE_SUB_KEY, nullptr, &key,
                               &disposition);
    m_dwType = 0;
    m_dwSize = 0;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    m_hKey = key;
    return TRUE;
}

BOOL CRegistryKey::OpenPath(HKEY parent, LPCTSTR subKey)
{
    m_strPath = CString(subKey);
    Close();
    HKEY key = nullptr;
    m_lResult = RegOpenKeyEx(parent, subKey, 0, kOpenRights, &key);
    m_dwType = 0;
    m_dwSize = 0;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    m_hKey = key;
    return TRUE;
}

void CRegistryKey::Close()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

BOOL CRegistryKey::WriteDword(LPCTSTR name, DWORD value)
{
    m_lResult = RegSetValueEx(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    m_dwType = REG_DWORD;
    m_dwSize = sizeof value;
    return m_lResult == ERROR_SUCCESS;
}

BOOL CRegistryKey::WriteString(LPCTSTR name, LPCTSTR text)
{
    const CString bytes(text);
    const auto size = static_cast<DWORD>(bytes.GetLength() + 1);
    m_lResult = RegSetValueEx(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.GetString()), size);
    m_dwType = REG_SZ;
    m_dwSize = size;
    return m_lResult == ERROR_SUCCESS;
}

BOOL CRegistryKey::ReadDword(LPCTSTR name, DWORD& value)
{
    BYTE buffer[4] = {};
    DWORD type = 0;
    DWORD size = sizeof buffer;
    m_lResult = RegQueryValueEx(m_hKey, name, nullptr, &type, buffer, &size);
    m_dwType = type;
    m_dwSize = size;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    std::memcpy(&value, buffer, sizeof buffer);
    return TRUE;
}

BOOL CRegistryKey::DeleteValue(LPCTSTR name)
{
    m_lResult = RegDeleteValue(m_hKey, name);
    return m_lResult == ERROR_SUCCESS;
}

BOOL CRegistryKey::CountEntries(DWORD& subKeys, DWORD& values)
{
    return RegQueryInfoKey(m_hKey, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr) == ERROR_SUCCESS;
}

BOOL CRegistryKey::ReadString(LPCTSTR name, CString& text)
{
    // The size first, then the whole value: a long path must not fall back to the default.
    DWORD type = 0;
    DWORD size = 0;
    m_lResult = RegQueryValueEx(m_hKey, name, nullptr, &type, nullptr, &size);
    if (m_lResult == ERROR_SUCCESS) {
        std::string buffer(size + 1, '\0'); // one spare NUL, for a value that has none of its own
        m_lResult = RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (m_lResult == ERROR_SUCCESS)
            text = CString::FromAnsi(std::string_view(buffer.c_str(), std::strlen(buffer.c_str())));
    }
    m_dwType = type;
    m_dwSize = size;
    return m_lResult == ERROR_SUCCESS;
}

BOOL CRegistryKey::CopyKeyTree(HKEY sourceRoot, LPCTSTR sourcePath, HKEY destinationRoot, LPCTSTR destinationPath)
{
    if (!sourceRoot || !destinationRoot)
        return FALSE;
    HKEY source = nullptr;
    if (RegOpenKeyEx(sourceRoot, sourcePath, 0, KEY_READ, &source) != ERROR_SUCCESS)
        return FALSE;
    HKEY destination = nullptr;
    if (RegOpenKeyEx(destinationRoot, destinationPath, 0, kOpenRights, &destination) != ERROR_SUCCESS &&
        RegCreateKeyEx(destinationRoot, destinationPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &destination, nullptr) != ERROR_SUCCESS) {
        RegCloseKey(source);
        return FALSE;
    }

    char name[kNameChars];
    BYTE data[kDataBytes];
    for (DWORD index = 0;; ++index) {
        DWORD nameChars = kNameChars;
        DWORD dataBytes = kDataBytes;
        DWORD type = 0;
        if (RegEnumValue(source, index, name, &nameChars, nullptr, &type, data, &dataBytes) != ERROR_SUCCESS)
            break; // no more values, or one beyond the buffers: the values are done
        if (RegSetValueEx(destination, name, 0, type, data, dataBytes) != ERROR_SUCCESS) {
            RegCloseKey(source);
            RegCloseKey(destination);
            return FALSE;
        }
    }

    for (DWORD index = 0;; ++index) {
        DWORD nameChars = kNameChars;
        if (RegEnumKeyEx(source, index, name, &nameChars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        CopyKeyTree(source, name, destination, name);
    }

    RegCloseKey(source);
    RegCloseKey(destination);
    return TRUE;
}

// --- The application's profile ---------------------------------------------------

namespace {

constexpr const char* kRegistryBase = "Software\\Talmir\\Vandrel";
constexpr int kVersionChars = 24;

CString& RegistryVersion()
{
    static CString version = "4.2";
    return version;
}

// The key whose sub-keys are the profile's sections.
CString RootKeyPath()
{
    CString root;
    root.Format("%s\\%s", kRegistryBase, static_cast<LPCTSTR>(RegistryVersion()));
    return root;
}

// The section's key opened for values, created first when it cannot be opened.
BOOL OpenSectionForWriting(CRegistryKey& key, LPCTSTR section)
{
    const CString path = GetSectionKeyPath(section);
    if (key.OpenPath(HKEY_CURRENT_USER, path))
        return TRUE;
    CRegistryKey creator;
    if (!creator.Create(HKEY_CURRENT_USER, path))
        return FALSE;
    creator.Close();
    return key.OpenPath(HKEY_CURRENT_USER, path);
}

// The value of `entry` in `[section]` of a small settings file; the default
// when the file, the section or the entry is missing.
CString ReadIniValue(const CString& path, const char* section, const char* entry, const char* defaultValue)
{
    return CPrivateProfile(path).GetString(section, entry, defaultValue);
}

} // namespace

void ReadRegistryVersion()
{
    CString directory = GetProgramDataDirectory();
    if (!directory.IsEmpty() && directory[directory.GetLength() - 1] != '/')
        directory += "/";
    SetRegistryVersion(ReadIniValue(directory + "RegKey.ini", "Vandrel", "Reg Key", "4.2"));
}

CString GetRegistryVersion() { return RegistryVersion(); }

void SetRegistryVersion(LPCTSTR version)
{
    CString text = version ? version : "";
    // The version lives in a 25-character buffer.
    RegistryVersion() = text.Left(kVersionChars);
    // The class library's profile calls (bar states among them) share the root.
    CProfile::SetRegistryRoot(RootKeyPath());
}

CString GetSectionKeyPath(LPCTSTR section)
{
    CString path;
    path.Format("%s\\%s", static_cast<LPCTSTR>(RootKeyPath()), section ? section : "");
    return path;
}

BOOL WriteRegInt(LPCTSTR section, LPCTSTR key, int value)
{
    CRegistryKey regKey;
    return OpenSectionForWriting(regKey, section) && regKey.WriteDword(key, static_cast<DWORD>(value));
}

BOOL WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    CRegistryKey regKey;
    return OpenSectionForWriting(regKey, section) && regKey.WriteString(key, value ? value : "");
}

int GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    CRegistryKey regKey;
    DWORD value = 0;
    if (regKey.Open(HKEY_CURRENT_USER, GetSectionKeyPath(section)) && regKey.ReadDword(key, value))
        return static_cast<int>(value);
    return defaultValue;
}

namespace {

// Sub-keys and values of the key at `path`; 0 and 0 when it is missing.
std::pair<DWORD, DWORD> CountKeyEntries(const CString& path)
{
    CRegistryKey regKey;
    DWORD subKeys = 0;
    DWORD values = 0;
    if (!regKey.Open(HKEY_CURRENT_USER, path) || !regKey.CountEntries(subKeys, values))
        return {0, 0};
    return {subKeys, values};
}

int AsCount(DWORD count) { return static_cast<int>(std::min<DWORD>(count, INT_MAX)); }

} // namespace

int CountRegSections() { return AsCount(CountKeyEntries(RootKeyPath()).first); }

int CountRegValues(LPCTSTR section) { return AsCount(CountKeyEntries(GetSectionKeyPath(section)).second); }

CString GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue)
{
    CRegistryKey regKey;
    CString text;
    if (regKey.Open(HKEY_CURRENT_USER, GetSectionKeyPath(section)) && regKey.ReadString(key, text))
        return text;
    return defaultValue ? defaultValue : "";
}

BOOL DeleteRegValue(LPCTSTR section, LPCTSTR key)
{
    CRegistryKey regKey;
    if (!regKey.Open(HKEY_CURRENT_USER, GetSectionKeyPath(section)))
        return regKey.m_lResult == ERROR_FILE_NOT_FOUND;
    return regKey.DeleteValue(key) || regKey.m_lResult == ERROR_FILE_NOT_FOUND;
}
