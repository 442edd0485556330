#pragma once
// The check-profile library "VANDREL.CTL" in the directory of kind 3: the
// check profiles of every model kind, shared by the users of an
// installation. The main frame keeps one for the program's life.

#include "document/WorkspaceLibrary.h"

class CControle;

class CListControles : public CLibraryList {
    DECLARE_SERIAL(CListControles)
public:
    CListControles();

    static constexpr const char* kFileName = "VANDREL.CTL";
    static CString GetLibraryPath();

    // 1 when the file was read (an empty file leaves the list as it was); 0
    // when it is missing (silently) or cannot be opened (reported). A damaged
    // file leaves the list as it was and passes the archive exception on.
    BOOL Load();
    // As Load, a damaged file being reported here (0, the list as it was).
    BOOL LoadReportingErrors();
    // Writes the library whole; under the edit's reservation when one is
    // held, which it keeps. 0 after reporting a failure.
    BOOL Save(CFile* lockHolder = nullptr);
    // The profile "Cohérence" of each model kind 1, 3, 4 with its standard
    // checks, made the default of its kind. 1.
    BOOL CreateDefaults();
    // The library edit: reserved against other users (else read-only after a
    // message), the library dialog for the model kind, saved on OK; the
    // profile chosen, null when cancelled (the library is then reloaded).
    CControle* Edit(WORD modelKind);

    // Exact, case-sensitive name of that kind; null when none.
    CControle* FindControle(const CString& name, WORD modelKind) const;
    // The first profile of the kind flagged default; null when none.
    CControle* GetDefaultControle(WORD modelKind) const;
    // Exactly this profile flagged among those of its kind.
    void SetDefaultControle(CControle* profile);
};
