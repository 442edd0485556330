#pragma once
// Paths: the program's own paths are native (UTF-8 on Linux). Paths that come
// from files may be Windows-style; ToNativePath accepts "\" and "/" and, when
// the path does not exist as written, finds it case-insensitively, component
// by component. The case of a path that will be opened is never changed.

#include "platform/core/String.h"

#include <string>

// A CString path (Windows-1252) as the native path to hand to the system.
std::string ToNativePath(const CString& path);
// A native path as a CString.
CString FromNativePath(const std::string& native);
// A file named on a program's command line, made absolute against the folder
// the program started in (a program may change folders before it opens it).
CString AbsoluteArgumentPath(const char* argument);

// Folder of the running program (no trailing separator).
CString GetProgramDirectory();
// Read-only data installed with the program (machine settings, texts, the
// administrator's file): <program dir>/../share/vandrel. No setting of the
// user's moves it: it names the program that receives the administrator's
// password.
CString GetProgramDataDirectory();
// Points GetProgramDataDirectory at another folder for this process (empty:
// the installation's again), for the tests and the build's tools, which run
// from no installation. The program itself never calls it.
void OverrideProgramDataDirectory(const CString& directory);
// The user's own settings: $VANDREL_CONFIG_DIR, else $XDG_CONFIG_HOME/vandrel,
// else ~/.config/vandrel. Created on demand by the code that writes there.
CString GetUserConfigDirectory();

// The user's own data (the program's folders for libraries and queries): the
// settings folder itself when $VANDREL_CONFIG_DIR names one (a profile kept
// whole in one folder), else $XDG_DATA_HOME/vandrel, else
// ~/.local/share/vandrel. Created on demand by the code that writes there.
CString GetUserDataDirectory();

// Writes `bytes` to a temporary file beside `path` and renames it over `path`,
// so a failure never leaves a partial or missing file; as CAtomicFile, through
// a symbolic link and keeping the file's mode, owner and group. Throws
// CFileException.
void WriteFileAtomically(const CString& path, const std::string& bytes);
// The same for a settings file (CAtomicFile::OpenSettings): the name itself
// is replaced, and one that stands for a symbolic link or anything but a
// plain file is refused (accessDenied), never written through.
void WriteSettingsFile(const CString& path, const std::string& bytes);
