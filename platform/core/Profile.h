#pragma once
// The application profile: settings kept in sections under the current
// user's registry root (HKEY_CURRENT_USER\<root>\<section>), read and written
// with the class library's profile rules. Reading never creates a key; the
// first write into a section creates it (and the root's keys when missing).

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CProfile {
public:
    CProfile() = delete;

    // A key path such as "Software\\Talmir\\Vandrel\\4.2".
    static void SetRegistryRoot(LPCTSTR root);
    static CString GetRegistryRoot();

    // The text of a REG_SZ or REG_EXPAND_SZ value (up to its first NUL);
    // the default for anything else.
    static CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    // A null value deletes the entry; a null entry deletes the section.
    static BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    // A REG_DWORD value; the default for anything else.
    static UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    static BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    // The bytes of a REG_BINARY value; FALSE (and `data` emptied) for anything else.
    static BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data);
    static BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes);
};
