#pragma once
// CPrivateProfile: a settings file of its own ("[Section]" lines, then
// "key=value" lines), as a library or a program outside the workbench keeps
// its options (<LIB>.INI, VREDIT.INI). Texts are Windows-1252 bytes, lines
// end in CRLF. Sections and keys are found without regard to ASCII case, the
// first of a name counting; blanks around names and values do not count and
// a value in double quotes loses them. Reading a missing or unreadable file
// (or one that is not a plain file), section or key gives the default.
// A write reads the file again under its lock, changes what it found (what
// another program wrote meanwhile stays) and replaces the file at once by
// its name, as the settings store does: a link or anything but a plain file
// at the name, or a lock another program keeps for more than a few seconds,
// fails the write. It refuses a name or value that would change the file's
// structure (a line break, "=" in a key, "]" in a section).

#include "platform/core/Collections.h"
#include "platform/core/String.h"

#include <cstddef>
#include <string>
#include <vector>

class CPrivateProfile {
public:
    explicit CPrivateProfile(const CString& path) : m_strPath(path) {}

    const CString& GetPath() const { return m_strPath; }

    // Names and values are texts, taken as the bytes they hold (a literal
    // of the source becomes one as any CString does).
    CString GetString(const CString& section, const CString& key, const CString& defaultValue = CString()) const;
    // The number the value starts with (a sign, then digits; 0 without);
    // the default when the key is missing.
    int GetInt(const CString& section, const CString& key, int defaultValue) const;
    // The keys of the section, in the file's order, each once.
    void GetKeys(const CString& section, CStringArray& keys) const;

    // FALSE when the file could not be written or the text is refused; the
    // file is then as it was.
    BOOL WriteString(const CString& section, const CString& key, const CString& value);
    BOOL WriteString(const CString& section, const CString& key, std::nullptr_t) = delete; // RemoveKey
    BOOL WriteInt(const CString& section, const CString& key, int value);
    BOOL RemoveKey(const CString& section, const CString& key);
    BOOL DeleteSection(const CString& section);

    // The lines of a profile's bytes (without their line ends), and the
    // bytes of lines: what the reads and writes above go through.
    static std::vector<std::string> SplitLines(const std::string& bytes);
    static std::string JoinLines(const std::vector<std::string>& lines);
    // In `lines`: the value of `key` in `section` (FALSE when missing).
    static BOOL Find(const std::vector<std::string>& lines, const CString& section, const CString& key, CString& value);
    static void Keys(const std::vector<std::string>& lines, const CString& section, CStringArray& keys);
    // Sets (value non-null) or removes the key; removes the section when key is null.
    static void Change(std::vector<std::string>& lines, const CString& section, const CString* key,
                       const CString* value);

private:
    std::vector<std::string> ReadLines() const;
    BOOL Write(const CString& section, const CString* key, const CString* value);

    CString m_strPath;
};
