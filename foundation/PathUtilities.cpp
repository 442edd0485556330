/*
 * Splits, joins and compares path texts, and finds or creates the folders the program uses. The
 * text functions rest on a search for the first or last separator, where -1 means none. A lookup
 * by kind asks the user's settings first and ends in a folder of the program's own, which
 * EnsureDirectory makes when it lies in the user's data folder. The only state kept here is the
 * working directory, which SetWorkingDirectory must fill before GetDefaultDirectory can return it.
 */
#include "foundation/PathUtilities.h"

#include "foundation/RegistryKey.h"
#include "foundation/WorkspaceNamesHost.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/draw/DC.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {


int FirstSeparator(const CString& path)
{
    for (int i = 0; i < path.GetLength(); ++i)
        if (IsPathSeparator(path[i]))
            return i;
    return -1;
}

int LastSeparator(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (IsPathSeparator(path[i]))
            return i;
    return -1;
}

bool HasSeparator(const CString& path) { return FirstSeparator(path) >= 0; }

CString FirstComponent(const CString& path)
{
    const int sep = FirstSeparator(path);
    return sep < 0 ? path : path.Left(sep);
}

// Without a separator the result is empty, while FirstComponent gives the whole text;
// MakeRelativePath therefore tests HasSeparator before it drops a component.
CString AfterFirstComponent(const CString& path)
{
    const int sep = FirstSeparator(path);
    return sep < 0 ? CString() : path.Mid(sep + 1);
}

bool SameText(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// The separator a path is written with: Windows-style paths keep "\", the
// program's own (native) paths "/".
char SeparatorOf(const CString& path)
{
    if (path.Find('\\') >= 0 || (path.GetLength() >= 2 && path[1] == ':'))
        return '\\';
    return path.Find('/') >= 0 ? '/' : '\\';
}

bool IsDirectory(const CString& path)
{
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_directory(ToNativePath(path), error);
}

} // namespace

CString GetDirectoryPart(const CString& path)
{
    const int sep = LastSeparator(path);
    return sep < 0 ? path : path.Left(sep + 1);
}

CString GetFileNamePart(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

CString GetFileBaseName(const CString& path)
{
    CString name = GetFileNamePart(path);
    // Only the last dot cuts: "a.tar.gz" gives "a.tar", and a name that begins with its only dot
    // gives an empty text.
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString GetFileExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    return dot < 0 ? CString() : path.Mid(dot + 1);
}

BOOL FileExists(const CString& path)
{
    CFileStatus status;
    return !path.IsEmpty() && CFile::GetStatus(path, status);
}

BOOL IsFullPath(const CString& path, BOOL checkExistence)
{
    if (path.GetLength() <= 2)
        return FALSE;
    if (!IsPathSeparator(path[0]) && path[1] != ':' && !IsPathSeparator(path[1]))
        return FALSE;
    return !checkExistence || FileExists(path);
}

CString ResolveRelativePath(const CString& referenceFile, const CString& storedPath)
{
    // A drive, a network share or a native root: the stored path is whole.
    const bool absolute = storedPath.GetLength() >= 2
        && (storedPath[1] == ':' || (IsPathSeparator(storedPath[0]) && IsPathSeparator(storedPath[1])));
    if (referenceFile.IsEmpty() || storedPath.IsEmpty() || absolute || storedPath[0] == '/')
        return storedPath;

    // With the reference "C:\proj\models\a.mod" and the stored path "..\docs\b.txt", base is
    // "C:\proj\models" and relative "..\docs"; one climb leaves "C:\proj" and "docs", and the
    // result is "C:\proj\docs\b.txt".
    const int refSep = LastSeparator(referenceFile);
    CString base = refSep < 0 ? CString() : referenceFile.Left(refSep);
    const char sep = refSep < 0 ? '\\' : referenceFile[refSep];

    const int storedSep = LastSeparator(storedPath);
    CString relative = storedSep < 0 ? CString() : storedPath.Left(storedSep);
    const CString file = storedPath.Mid(storedSep + 1);
    // Stored paths are written with "\"; joined to a native folder they take its "/".
    if (sep == '/')
        relative.Replace('\\', '/');

    while (relative.Left(2) == "..") {
        const int up = LastSeparator(base);
        // A base with no separator left stays as it is, so surplus climbs stop at the drive or the
        // native root.
        if (up >= 0)
            base = base.Left(up);
        relative = relative.GetLength() > 3 ? relative.Mid(3) : CString();
    }
    CString result = base + sep;
    if (!relative.IsEmpty())
        result += relative + sep;
    return result + file;
}

CString MakeRelativePath(const CString& referenceFile, const CString& fullPath)
{
    if (referenceFile.IsEmpty() || fullPath.IsEmpty() || fullPath.GetLength() < 2)
        return fullPath;
    if (fullPath[1] != ':' && !IsPathSeparator(fullPath[0]) && !IsPathSeparator(fullPath[1]))
        return fullPath;
    if (!SameText(referenceFile.Left(1), fullPath.Left(1)))
        return fullPath; // another drive

    // With the reference "C:\proj\models\a.mod" and the full path "C:\proj\docs\b.txt", the common
    // "C:" and "proj" are dropped; "models" is left to climb and "docs" to enter, which gives
    // "..\docs\b.txt".
    const int refSep = LastSeparator(referenceFile);
    CString r = refSep < 0 ? CString() : referenceFile.Left(refSep);
    const int pathSep = LastSeparator(fullPath);
    CString p = fullPath.Left(pathSep);
    const CString f = fullPath.Mid(pathSep + 1);
    const char sep = fullPath[pathSep];

    // Stops as soon as either side is down to its last component, so the branches below have to
    // compare that one separately.
    while (HasSeparator(r) && HasSeparator(p) && SameText(FirstComponent(r), FirstComponent(p))) {
        r = AfterFirstComponent(r);
        p = AfterFirstComponent(p);
    }
    if (HasSeparator(r)) {
        // The target folder lies above the reference folder: r "a\b" and p "a" leave r "b", one
        // climb.
        if (!HasSeparator(p) && SameText(p, FirstComponent(r))) {
            p.Empty();
            r = AfterFirstComponent(r);
        }
    } else if (!HasSeparator(p)) {
        // The same folder on both sides: the result is the bare file name.
        if (SameText(p, r)) {
            p.Empty();
            r.Empty();
        }
    } else if (SameText(FirstComponent(p), r)) {
        // The target lies below the reference folder: r "a" and p "a\b" leave p "b" and no climb.
        r.Empty();
        p = AfterFirstComponent(p);
    }

    CString result;
    if (!r.IsEmpty()) {
        // One climb for each component left: "a\b" has one separator and gives two.
        const int levels = 1 + [&] {
            int n = 0;
            for (int i = 0; i < r.GetLength(); ++i)
                n += IsPathSeparator(r[i]) ? 1 : 0;
            return n;
        }();
        for (int i = 0; i < levels; ++i)
            result += CString("..") + sep;
    }
    if (!p.IsEmpty())
        result += p + sep;
    return result + f;
}

void CompactPathForWidth(CDC* dc, int width, CString& path)
{
    if (!dc || dc->GetTextExtent(path).cx <= width)
        return;
    const int first = FirstSeparator(path);
    if (first < 0)
        return;
    const CString head = path.Left(first + 1);
    const char sep = path[first];
    CString rest = path.Mid(first + 1);
    // "C:\one\two\f.txt" becomes "C:\...\two\f.txt", then "C:\...\f.txt". The loop ends when only
    // the file name is left, so the result can still be wider than asked; a file directly under
    // the first component is not shortened at all.
    for (int next = FirstSeparator(rest); next >= 0; next = FirstSeparator(rest)) {
        rest = rest.Mid(next + 1);
        path = head + "..." + sep + rest;
        if (dc->GetTextExtent(path).cx <= width)
            break;
    }
}

namespace {
constexpr int kStrDirectorySection = 30;
// The kind is added to this id, so the texts must follow the order of the directory kinds.
constexpr int kStrFirstDirectoryValue = 31;
constexpr int kStrOptionsSection = kDllOptionsSection;
constexpr int kStrUseWorkspaceDirectory = kDllUseWorkspaceDirectory;
constexpr int kStrWorkingPath = kDllWorkingDirectory;
} // namespace

namespace {

// The program's own folder of each kind in the user's data folder; fixed
// names, whatever the language, so that a profile finds its files again.
const char* const kOwnFolders[kDirKindCount] = {
    nullptr,      "travail", "domaines", "controles", "traitements", "dossiers", "modeles", "documents",
    "drivers",    "scripts", "maquettes", "exports",  "icones",      "divers",   "normes",
};

} // namespace

CString GetOwnDirectory(int kind)
{
    if (kind < 0 || kind >= kDirKindCount)
        kind = kDirWorking;
    // The program's own files are the installation's, which nobody writes.
    if (kind == kDirProgram)
        return GetProgramDataDirectory() + "/";
    const CString data = GetUserDataDirectory();
    // Only a rooted native folder is accepted; a relative one would be created under the process's
    // current folder.
    if (data.IsEmpty() || data[0] != '/')
        return CString();
    // The null entry of the table is not reached: the program kind has returned above, so kind is
    // 1 to 14 here.
    const CString directory = data + "/" + kOwnFolders[kind] + "/";
    return EnsureDirectory(directory, TRUE) ? directory : CString();
}

CString GetOwnDeclarationsDirectory()
{
    CString directory = GetOwnDirectory(kDirScripts);
    if (directory.GetLength() > 1 && IsPathSeparator(directory[directory.GetLength() - 1]))
        directory = directory.Left(directory.GetLength() - 1);
    return directory;
}

CString GetDirectorySetting(int kind)
{
    if (kind < 0 || kind >= kDirKindCount)
        return CString();
    return GetRegString(GetDLLText(kStrDirectorySection), GetDLLText(kStrFirstDirectoryValue + kind), "");
}

BOOL GetConfiguredDirectory(int kind, CString& directory)
{
    // Read from the settings at each call: a folder the directories dialog
    // has just written counts at once.
    if (kind >= 0 && kind < kDirKindCount)
        directory = GetDirectorySetting(kind);
    if (directory.IsEmpty())
        directory = GetDirectorySetting(kDirWorking);
    // Still the kind asked for, not the working kind: scripts that nobody configured go to their
    // own "scripts" folder.
    if (directory.IsEmpty())
        directory = GetOwnDirectory(kind);
    if (directory.IsEmpty())
        return FALSE;
    if (!IsPathSeparator(directory[directory.GetLength() - 1]))
        directory += SeparatorOf(directory);
    return TRUE;
}

BOOL SetConfiguredDirectory(int kind, const CString& directory)
{
    if (kind < 0 || kind >= kDirKindCount)
        return FALSE;
    // Must name the same section and value as GetDirectorySetting, or a saved folder is not found
    // again.
    return WriteRegString(GetDLLText(kStrDirectorySection), GetDLLText(kStrFirstDirectoryValue + kind), directory);
}

namespace {

CString& WorkingDirectory()
{
    static CString directory;
    return directory;
}

} // namespace

void SetWorkingDirectory(const CString& directory) { WorkingDirectory() = directory; }

CString GetDefaultDirectory()
{
    if (!WorkingDirectory().IsEmpty())
        return WorkingDirectory();
    const CString section = GetDLLText(kStrOptionsSection);
    if (GetRegInt(section, GetDLLText(kStrUseWorkspaceDirectory), 0) != 0) {
        // The open workspace file's folder wins when one is open.
        const CString workspace = GetWorkspaceNamesHost().GetWorkspacePath();
        // The larger index is the last separator of either kind, since a missing one gives -1.
        const int slash = std::max(workspace.ReverseFind('/'), workspace.ReverseFind('\\'));
        // A workspace file directly under the root has index 0 and would give an empty folder, so
        // it falls through to the setting.
        if (slash > 0)
            return workspace.Left(slash);
    }
    return GetRegString(section, GetDLLText(kStrWorkingPath), "");
}

BOOL EnsureDirectory(const CString& path, BOOL create)
{
    if (path.IsEmpty())
        return FALSE;
    CString folder = path;
    if (folder.GetLength() > 1 && IsPathSeparator(folder[folder.GetLength() - 1]))
        folder = folder.Left(folder.GetLength() - 1);
    if (IsDirectory(folder))
        return TRUE;

    // Parents come first because mkdir makes one level at a time: "/a/b" gives "", "/a" and
    // "/a/b".
    std::vector<CString> prefixes;
    for (int i = 0; i < folder.GetLength(); ++i)
        if (IsPathSeparator(folder[i]))
            prefixes.push_back(folder.Left(i));
    prefixes.push_back(folder);
    // A bare drive that is not a folder here: there are no drives to ask.
    if (prefixes.size() == 1 && folder[folder.GetLength() - 1] == ':')
        return FALSE;
    if (!create)
        return FALSE;
    // Starts at 1 because the first prefix of a rooted path is the empty root or the drive.
    for (size_t i = 1; i < prefixes.size(); ++i)
        ::mkdir(ToNativePath(prefixes[i]).c_str(), 0777); // an existing folder simply fails
    // The results of mkdir are ignored, so this test alone decides, also when another process made
    // the folder meanwhile.
    return IsDirectory(folder);
}
