#pragma once
// Path texts, the configured directories and folder creation. Paths read from
// model and workspace files may be Windows-style: "\" and "/" both separate
// components. Nothing here changes the case of a path (paths are opened as
// they are written; components are compared without regard to case).

#include "platform/core/String.h"

class CDC;

// True for "\" and "/".
inline bool IsPathSeparator(char ch) { return ch == '\\' || ch == '/'; }

// The path up to and including its last separator; the whole path when it has none.
CString GetDirectoryPart(const CString& path);
// The text after the last separator.
CString GetFileNamePart(const CString& path);
// The text after the last separator, cut before its last ".".
CString GetFileBaseName(const CString& path);
// The text after the last "." of the whole path; empty when there is none.
CString GetFileExtension(const CString& path);

// The file's status can be read.
BOOL FileExists(const CString& path);
// Longer than 2 characters and rooted: a separator first, or ":" or a
// separator second. With `checkExistence`, it must also exist.
BOOL IsFullPath(const CString& path, BOOL checkExistence = FALSE);

// The stored path taken relative to the folder of `referenceFile`: each
// leading ".." climbs one folder. An absolute stored path (drive, "\\" or
// "/" first) or an empty argument gives the stored path unchanged.
CString ResolveRelativePath(const CString& referenceFile, const CString& storedPath);
// The inverse: `fullPath` relative to the folder of `referenceFile`, with
// "..\" for each folder to climb and "\" between the folders that follow.
// A path that is not absolute or is on another drive is returned unchanged.
CString MakeRelativePath(const CString& referenceFile, const CString& fullPath);

// Shortens `path` to fit `width` pixels in `dc`: the first component is kept
// and the folders after it are replaced by "..." one at a time from the front.
void CompactPathForWidth(CDC* dc, int width, CString& path);

// Directory kinds of the profile (section base-library 30, value 31 + kind).
enum : int {
    kDirProgram = 0,
    kDirWorking = 1, // the fall-back of every kind
    kDirDomains = 2,
    kDirCheckProfiles = 3,
    kDirTemplates = 4,
    kDirDossiers = 5,
    kDirDocTemplates = 6,
    kDirDocuments = 7,
    kDirDrivers = 8,
    kDirScripts = 9,
    kDirMockups = 10,
    kDirMockupExports = 11,
    kDirIcons = 12,
    kDirOther = 13,
    kDirNorms = 14,
    kDirKindCount = 15,
};
// The directory of a kind, else the working directory, else the program's
// own folder of that kind (GetOwnDirectory), with a final separator: never
// the program's working folder. FALSE only when none of them can be had.
// Another kind leaves `directory` as given before falling back. Read from
// the settings at each call, so that a folder just configured counts at once.
BOOL GetConfiguredDirectory(int kind, CString& directory);
// The folder the settings give for a kind, as written there (empty: none).
CString GetDirectorySetting(int kind);
// The program's own folder of a kind that nobody configured: in the user's
// data folder (GetUserDataDirectory), made when first asked for, with a final
// separator; for the program kind the installation's data folder. Empty when
// it cannot be made. Another kind is the working kind.
CString GetOwnDirectory(int kind);
// The folder of the global script declarations (DECLARE.BAS) when the
// settings name none: the program's own script folder in the user's data
// folder, made when first asked for, without a final separator; empty when
// it cannot be made.
CString GetOwnDeclarationsDirectory();
// Keeps `directory` as the directory of that kind in the user's settings.
BOOL SetConfiguredDirectory(int kind, const CString& directory);
// The directory that file dialogs propose: the working directory the main
// frame computed (SetWorkingDirectory), else the profile's setting.
CString GetDefaultDirectory();
// The program-wide working directory (empty: none computed yet).
void SetWorkingDirectory(const CString& directory);
// TRUE when `path` names a directory, after creating the missing folders
// when `create` is set.
BOOL EnsureDirectory(const CString& path, BOOL create);
