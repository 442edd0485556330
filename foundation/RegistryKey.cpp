#include "foundation/RegistryKey.h"

#include <cstring>

namespace {

constexpr REGSAM kOpenRights = KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS;
constexpr DWORD kNameChars = 256;
constexpr DWORD kDataBytes = 2048;
constexpr DWORD kStringBytes = 200;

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

BOOL CRegistryKey::CountEntries(DWORD& subKeys, DWORD& values)
{
    return RegQueryInfoKey(m_hKey, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr) == ERROR_SUCCESS;
}

BOOL CRegistryKey::ReadString(LPCTSTR name, CString& text)
{
    char buffer[kStringBytes + 1] = {}; // one spare NUL, for a value that has none of its own
    DWORD type = 0;
    DWORD size = kStringBytes;
    m_lResult = RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    m_dwType = type;
    m_dwSize = size;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    text = CString::FromAnsi(std::string_view(buffer, std::strlen(buffer)));
    return TRUE;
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
