/*
 * Answers questions about a path by one route: GetPathAttributes resolves a symbolic link, insists
 * on an absolute path and returns the mode bits that stat reports, and the three tests at the end
 * read that value alone. Because 0 stands for each kind of failure, a caller cannot tell a missing
 * file from a refused path. Nothing is cached, so every test looks at the disk again.
 */
#include "controls/general/PathChecks.h"

#include "platform/core/Path.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The system's own limit on links followed in one lookup.
constexpr int kMaxLinkHops = 40;

} // namespace

CString ResolveShortcut(const CString& path)
{
    if (path.IsEmpty())
        return CString();
    std::error_code error;
    fs::path current(path.ToUtf8());
    if (!fs::is_symlink(current, error))
        return CString();
    for (int hops = 0; hops < kMaxLinkHops; ++hops) {
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            return CString();
        // A relative target counts from the link's own folder: /a/b/link holding "../c" gives
        // /a/b/../c, which normalises to /a/c.
        current = (target.is_absolute() ? target : current.parent_path() / target).lexically_normal();
        if (!fs::is_symlink(current, error))
            return FromNativePath(current.string());
    }
    return CString();
}

BOOL NormalizeRootedPath(CString& path)
{
    if (path.IsEmpty() || path[0] != '/')
        return FALSE;
    if (path.GetLength() > 1 && path[path.GetLength() - 1] == '/')
        path = path.Left(path.GetLength() - 1);
    return TRUE;
}

UINT GetPathAttributes(const CString& path)
{
    CString checked = path;
    const CString target = ResolveShortcut(checked);
    if (!target.IsEmpty())
        checked = target;
    if (!NormalizeRootedPath(checked))
        return 0;
    struct stat status;
    if (::stat(checked.ToUtf8().c_str(), &status) != 0)
        return 0;
    return static_cast<UINT>(status.st_mode) & 0xFFFFu;
}

BOOL IsFolderPath(const CString& path) { return S_ISDIR(GetPathAttributes(path)); }
BOOL IsFilePath(const CString& path) { return S_ISREG(GetPathAttributes(path)); }
BOOL PathExists(const CString& path) { return GetPathAttributes(path) != 0; }
