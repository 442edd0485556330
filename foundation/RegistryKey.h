#pragma once
// One open registry key with what the application's profile needs: open or
// create a key, read and write 32-bit numbers and texts, copy a whole tree.
// Failures are never shown: an operation returns 0 and leaves the system's
// result code in m_lResult.

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/String.h"

class CRegistryKey : public CObject {
public:
    // Holds `key` (the callers give a predefined root, whose closing does nothing).
    explicit CRegistryKey(HKEY key = nullptr);
    ~CRegistryKey() override;

    // Opens with the rights to query and set values, create and enumerate
    // sub-keys. Success leaves result, type and size as they were.
    BOOL Open(HKEY parent, LPCTSTR subKey);
    // Creates the key, or opens it when it exists, with the right to create
    // sub-keys only; open it again with OpenPath before touching values.
    BOOL Create(HKEY parent, LPCTSTR subKey);
    // Keeps the path, then opens like Open but always records the result.
    BOOL OpenPath(HKEY parent, LPCTSTR subKey);
    void Close();

    BOOL WriteDword(LPCTSTR name, DWORD value);
    // A REG_SZ of the text and its NUL.
    BOOL WriteString(LPCTSTR name, LPCTSTR text);
    // Reads into a 4-byte buffer whatever the value's type; a larger value fails.
    BOOL ReadDword(LPCTSTR name, DWORD& value);
    // Reads the whole value, whatever its length; a failure leaves `text` unchanged.
    BOOL ReadString(LPCTSTR name, CString& text);
    BOOL DeleteValue(LPCTSTR name);
    // How many sub-keys and values the open key holds.
    BOOL CountEntries(DWORD& subKeys, DWORD& values);

    // Copies every value (names up to 256 characters, data up to 2048 bytes)
    // and, recursively, every sub-key of the source into the destination,
    // opening or creating it. Values and keys that only the destination has stay.
    static BOOL CopyKeyTree(HKEY sourceRoot, LPCTSTR sourcePath, HKEY destinationRoot, LPCTSTR destinationPath);

    LONG m_lResult = ERROR_SUCCESS; // result of the last value operation
    DWORD m_dwType = 0;             // type of the last value read or written
    DWORD m_dwSize = 0;             // size of the last value read or written
    HKEY m_hKey = nullptr;
    CString m_strPath;              // the path given to OpenPath
};

// --- The application's profile ---------------------------------------------------
// Every setting of the program lives under
// HKEY_CURRENT_USER\Software\Talmir\Vandrel\<registry version>\<section>, so
// that two installed versions keep their settings apart. Free functions, so
// that code of every floor reaches the settings without an application object.

// Reads "Reg Key" of section "Vandrel" from "RegKey.ini" beside the
// program's data ("4.2" when the file or the value is missing; at most
// 24 characters) and makes it the registry version of the run.
void ReadRegistryVersion();
CString GetRegistryVersion();
void SetRegistryVersion(LPCTSTR version);
// "Software\Talmir\Vandrel\<version>\<section>".
CString GetSectionKeyPath(LPCTSTR section);

// Open the section's key (creating it when it cannot be opened) and write
// the value; TRUE when the write succeeded.
BOOL WriteRegInt(LPCTSTR section, LPCTSTR key, int value);
BOOL WriteRegString(LPCTSTR section, LPCTSTR key, LPCTSTR value);
// The stored value, or the default when the section or the value is
// missing or a number does not fit in 4 bytes. Texts are read whole. Creates nothing.
int GetRegInt(LPCTSTR section, LPCTSTR key, int defaultValue);
CString GetRegString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue);
// Removes the value; TRUE when it is gone (a missing section or value
// included). Creates nothing.
BOOL DeleteRegValue(LPCTSTR section, LPCTSTR key);
// How many sections the profile holds, and how many values one section
// holds (0 when missing): the most entries a count stored there can announce.
int CountRegSections();
int CountRegValues(LPCTSTR section);
