#pragma once
// The settings store under the system registry's programming interface, so
// that code keeping settings reads as it always has. Two roots exist:
// HKEY_CURRENT_USER, kept in <user config dir>/registry.reg, and
// HKEY_LOCAL_MACHINE, kept in <program data dir>/machine.reg (read-only when
// that file or its folder cannot be written). Each root is read on first use
// and written whole and atomically when a handle of a modified root is closed,
// on RegFlushKey and at process exit. Running programs share the files: a
// write merges what this program changed since it read the file into the file
// as it is then, under a lock, so the values of the others stay.
//
// Key and value names fold ASCII letters only when compared. Names given as
// `const char*` follow CString's rule (valid UTF-8 is decoded, anything else
// is taken as Windows-1252 bytes); names handed back are Windows-1252 bytes.
// Value data are stored as the caller's bytes.

#include "platform/core/Types.h"

#include <cstdint>

struct VrRegistryKeyHandle;
using HKEY = VrRegistryKeyHandle*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Access rights of a handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr REGSAM KEY_WRITE = 0x00020006;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Key creation.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0000;
constexpr DWORD REG_CREATED_NEW_KEY = 0x0001;
constexpr DWORD REG_OPENED_EXISTING_KEY = 0x0002;

// Result codes.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_BAD_PATHNAME = 161;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_REGISTRY_IO_FAILED = 1016; // the root's file could not be written
constexpr LONG ERROR_KEY_DELETED = 1018;         // the handle's key has been deleted

// Limits of names and paths.
constexpr DWORD REG_MAX_KEY_NAME = 255;     // characters of one key name
constexpr DWORD REG_MAX_VALUE_NAME = 16383; // characters of one value name
constexpr DWORD REG_MAX_KEY_DEPTH = 512;    // levels below a root

// Opens an existing key; a null or empty sub-key opens `hKey` itself again.
LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
// Opens the key, creating it and any missing key on its path. lpClass and
// lpSecurityAttributes are accepted and ignored.
LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD Reserved, LPTSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                    const void* lpSecurityAttributes, PHKEY phkResult, DWORD* lpdwDisposition);
// Closing a predefined root does nothing.
LONG RegCloseKey(HKEY hKey);
// A null or empty name is the key's default value. An existing value keeps
// its place in the enumeration order.
LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData);
// With lpData null, only the type and size are returned. A buffer too small
// gives ERROR_MORE_DATA with the size needed; nothing is copied then.
LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD* lpReserved, DWORD* lpType, BYTE* lpData, DWORD* lpcbData);
// Values in the order they were created. *lpcchValueName is the name buffer's
// size in characters including the NUL, and receives the name's length.
// A name or data buffer too small gives ERROR_MORE_DATA (the name size is then
// left as it was, the data size receives the size needed).
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, DWORD* lpcchValueName, DWORD* lpReserved,
                  DWORD* lpType, BYTE* lpData, DWORD* lpcbData);
// Sub-keys in case-insensitive name order. Keys have no class (an empty one is
// returned) and no write time (lpftLastWriteTime is left untouched).
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, DWORD* lpcchName, DWORD* lpReserved, LPTSTR lpClass,
                  DWORD* lpcchClass, void* lpftLastWriteTime);
// How many sub-keys and values the key holds, and its longest sub-key name,
// value name (characters, without the NUL) and value data (bytes). Any
// pointer may be null. Keys have no class (an empty one is returned), no
// security descriptor (0) and no write time (left untouched).
LONG RegQueryInfoKey(HKEY hKey, LPTSTR lpClass, DWORD* lpcchClass, DWORD* lpReserved, DWORD* lpcSubKeys,
                     DWORD* lpcbMaxSubKeyLen, DWORD* lpcbMaxClassLen, DWORD* lpcValues, DWORD* lpcbMaxValueNameLen,
                     DWORD* lpcbMaxValueLen, DWORD* lpcbSecurityDescriptor, void* lpftLastWriteTime);
LONG RegDeleteValue(HKEY hKey, LPCTSTR lpValueName);
// Deletes a key that has no sub-keys, with its values (ERROR_ACCESS_DENIED
// when it has sub-keys). The rights of hKey do not matter.
LONG RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey);
// Writes the key's root to its file now when it was modified.
LONG RegFlushKey(HKEY hKey);

// While one lives, closing a handle of a modified root does not write its
// file: the roots changed meanwhile are written once, when the last one
// ends, so that settings saved together make one write (RegFlushKey and the
// process exit still write at once).
class CRegistryWriteBatch {
public:
    CRegistryWriteBatch();
    ~CRegistryWriteBatch();
    CRegistryWriteBatch(const CRegistryWriteBatch&) = delete;
    CRegistryWriteBatch& operator=(const CRegistryWriteBatch&) = delete;
};

// Test hook, as a process exit and a new start would do: writes the modified
// roots, invalidates every open handle and forgets both roots, so that the next
// use reads the files again from the directories chosen then
// (VANDREL_CONFIG_DIR, OverrideProgramDataDirectory).
void RegistryReloadForTests();
