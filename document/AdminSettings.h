#pragma once
// The administrator settings that protect the shared libraries: the
// administrator password and one protection flag per library, read once at
// start from "VANDREL.ADM" in the program's data folder (the installation's,
// never a folder of the user's settings), which the administration program
// writes. The file keeps a salted, slow hash of the
// password (as model passwords are kept), never the password itself.
//
// File: text lines "key=value" (Windows-1252, CR LF or LF): "Password" the
// hash (empty: no administrator), then the flags "CheckProfiles", "Dossiers",
// "Domains", "IconLibrary", "ProcessingTemplates", "Drivers" (0 or 1). Each
// of these once, written exactly so (no blank, letter case as here); other
// lines are ignored.

#include "platform/core/String.h"

#include <string>

class CAdminSettings {
public:
    enum Library : int {
        kCheckProfiles = 0,
        kDossiers,
        kDomains,
        kIconLibrary,
        kProcessingTemplates,
        kDrivers,
        kLibraryCount
    };
    static constexpr const char* kFileName = "VANDREL.ADM";

    // Reads the file of the program's data folder; a missing file leaves no
    // administrator and nothing protected. One that cannot be read, is too
    // large or is malformed protects every library, with no administrator to
    // unlock them, and the user is told.
    void Load();
    // Where the file is read from.
    static CString GetFilePath();
    // Reads the file's text; FALSE (and nothing set) when a field is
    // malformed, repeated or missing.
    BOOL Parse(const std::string& text);
    // The file's text for these settings.
    std::string Format() const;

    BOOL HasAdministrator() const { return !m_strPasswordHash.IsEmpty(); }
    // The stored hash: it is all the program keeps of the password.
    const CString& GetPasswordHash() const { return m_strPasswordHash; }
    // Keeps the hash of `password` (empty: no administrator).
    void SetPassword(const CString& password);
    // Whether `typed` is the administrator password (letter case ignored).
    BOOL CheckPassword(const CString& typed) const;

    BOOL GetFlag(Library library) const { return m_flags[library]; }
    void SetFlag(Library library, BOOL set) { m_flags[library] = set ? TRUE : FALSE; }
    // Protected: the flag is set and the rights are not unlocked.
    BOOL IsProtected(Library library) const { return m_flags[library] && !m_bUnlocked; }

    // The administrator rights, for as long as the program runs; never stored.
    BOOL IsUnlocked() const { return m_bUnlocked; }
    void SetUnlocked(BOOL unlocked) { m_bUnlocked = unlocked; }

private:
    // The settings of a file that could not be trusted: everything protected.
    void ProtectEverything(const CString& path);

    CString m_strPasswordHash;
    BOOL m_flags[kLibraryCount] = {};
    BOOL m_bUnlocked = FALSE;
};
