/*
 * Maps section and entry names onto registry keys and values. A section becomes a subkey of the
 * stored root path, and each call opens that key, does one operation and closes it again, so no
 * handle outlives a call. The typed readers share ReadValue, which accepts only the value types it
 * is given, and the typed writers share WriteValue. Closing the key is also the moment the
 * registry code writes its file, unless a write batch is open.
 */
#include "platform/core/Profile.h"

#include "platform/core/Registry.h"

#include <algorithm>
#include <cstring>

namespace {

// Built on first use. While it is empty, sections lie directly under HKEY_CURRENT_USER.
CString& ProfileRoot()
{
    static CString root;
    return root;
}

// With root "Software\X" and section "Options" this gives "Software\X\Options". A backslash inside
// the section name therefore makes nested keys.
CString SectionPath(LPCTSTR section)
{
    const CString& root = ProfileRoot();
    if (root.IsEmpty())
        return CString(section);
    return root + "\\" + CString(section);
}

// Opens the section for reading; creates nothing.
HKEY OpenSection(LPCTSTR section, REGSAM access)
{
    HKEY key = nullptr;
    if (!section || RegOpenKeyEx(HKEY_CURRENT_USER, SectionPath(section), 0, access, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Reads a whole value of one of the accepted types.
bool ReadValue(LPCTSTR section, LPCTSTR entry, DWORD type1, DWORD type2, std::vector<BYTE>& data)
{
    data.clear();
    HKEY key = OpenSection(section, KEY_QUERY_VALUE);
    if (!key)
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query gets type and size without copying, and the second fills the buffer. Should
    // the value grow in between, the second call fails and data ends up empty.
    bool ok = RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == type1 || type == type2);
    if (ok) {
        data.resize(size);
        ok = RegQueryValueEx(key, entry, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
        data.resize(ok ? size : 0);
    }
    RegCloseKey(key);
    return ok;
}

// The result tells whether the value was set in memory. The file is written by the close, which
// reports a failed write to the user itself.
BOOL WriteValue(LPCTSTR section, LPCTSTR entry, DWORD type, const BYTE* data, DWORD size)
{
    if (!section)
        return FALSE;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, SectionPath(section), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_WRITE | KEY_READ, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const LONG rc = RegSetValueEx(key, entry, 0, type, data, size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

} // namespace

void CProfile::SetRegistryRoot(LPCTSTR root)
{
    ProfileRoot() = CString(root);
}

CString CProfile::GetRegistryRoot()
{
    return ProfileRoot();
}

CString CProfile::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    std::vector<BYTE> data;
    if (!ReadValue(section, entry, REG_SZ, REG_EXPAND_SZ, data))
        return CString(defaultValue);
    // A value stored without a NUL is taken whole, since the search then ends at data.end().
    const auto end = std::find(data.begin(), data.end(), BYTE(0));
    return CString::FromAnsi(std::string(data.begin(), end));
}

BOOL CProfile::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    if (!section)
        return FALSE;
    if (!entry) {
        // The whole section goes; the root's key is not created for that.
        HKEY rootKey = nullptr;
        const CString root = ProfileRoot();
        if (RegOpenKeyEx(HKEY_CURRENT_USER, root, 0, KEY_WRITE, &rootKey) != ERROR_SUCCESS)
            return FALSE;
        // RegDeleteKey refuses a key that still has subkeys, so a section with nested sections
        // stays and the result is FALSE.
        const LONG rc = RegDeleteKey(rootKey, CString(section));
        RegCloseKey(rootKey);
        return rc == ERROR_SUCCESS;
    }
    if (!value) {
        HKEY key = OpenSection(section, KEY_SET_VALUE);
        if (!key)
            return FALSE;
        const LONG rc = RegDeleteValue(key, entry);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }
    const CString text(value);
    // The terminating NUL is stored too: "abc" gives 4 bytes.
    return WriteValue(section, entry, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                      static_cast<DWORD>(text.GetLength() + 1));
}

UINT CProfile::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    std::vector<BYTE> data;
    if (!ReadValue(section, entry, REG_DWORD, REG_DWORD, data) || data.size() != 4)
        return static_cast<UINT>(defaultValue);
    DWORD value = 0;
    std::memcpy(&value, data.data(), 4);
    return value;
}

BOOL CProfile::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    // A negative number keeps its bit pattern: -1 is stored as 0xFFFFFFFF, and GetProfileInt
    // returns it as a UINT that the caller casts back.
    const auto dword = static_cast<DWORD>(value);
    return WriteValue(section, entry, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword);
}

BOOL CProfile::GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data)
{
    return ReadValue(section, entry, REG_BINARY, REG_BINARY, data) ? TRUE : FALSE;
}

BOOL CProfile::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes)
{
    return WriteValue(section, entry, REG_BINARY, data, bytes);
}
