#include "platform/core/File.h"

#include "platform/core/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CAtomicFile, CFile)

namespace {

// ---------------------------------------------------------------------------
// Share modes.
//
// Every open handle keeps a second descriptor on its file (its own open file
// description) and holds shared locks on marker bytes far beyond any real
// content: one for each access it has and each access it denies. Locks of
// open file descriptions are seen by every other description, in this process
// and in others, and vanish when the descriptor closes or the process dies.
// An open places its own markers, then asks (F_OFD_GETLK with a write lock,
// which conflicts with any lock of another description) whether a marker it
// must respect is held by someone else. It does so while holding the guard
// byte: exclusively when its lock descriptor is writable, shared otherwise, so
// a writable opener never interleaves with another check. Two openers that
// can only read the file may check at the same time; placing before checking
// means that then both may be refused, never both accepted.
// ---------------------------------------------------------------------------
constexpr off_t kLockBase = 0x7FFFFFFF00000000LL;
enum : off_t { kGuard = 0, kHasRead = 1, kHasWrite = 2, kDenyRead = 3, kDenyWrite = 4 };

struct ShareRequest {
    bool read = false;
    bool write = false;
    bool denyRead = false;
    bool denyWrite = false;
    // A reservation: refused while another handle denies writing too.
    bool soleDenyWrite = false;
};

ShareRequest RequestFor(UINT openFlags)
{
    ShareRequest r;
    switch (openFlags & 0x3) {
    case CFile::modeRead: r.read = true; break;
    case CFile::modeWrite: r.write = true; break;
    default: r.read = r.write = true; break;
    }
    switch (openFlags & 0x70) {
    case CFile::shareDenyWrite: r.denyWrite = true; break;
    case CFile::shareDenyRead: r.denyRead = true; break;
    case CFile::shareDenyNone: break;
    default: r.denyRead = r.denyWrite = true; break; // exclusive, compatibility mode and unknown values
    }
    return r;
}

// 0 or an errno.
int LockCall(int fd, int cmd, short type, off_t marker, off_t count = 1)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockBase + marker;
    fl.l_len = count;
    while (::fcntl(fd, cmd, &fl) == -1)
        if (errno != EINTR)
            return errno;
    return 0;
}

// 0 when no other description holds `marker`, EAGAIN when one does, else an errno.
int TestMarker(int fd, off_t marker)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockBase + marker;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) == -1)
        return errno;
    return fl.l_type == F_UNLCK ? 0 : EAGAIN;
}

int TakeGuard(int lockFd, bool writable) { return LockCall(lockFd, F_OFD_SETLKW, writable ? F_WRLCK : F_RDLCK, kGuard); }
void ReleaseGuard(int lockFd) { LockCall(lockFd, F_OFD_SETLK, F_UNLCK, kGuard); }

// Places the markers of `req` on lockFd when no other handle forbids them.
// 0, EAGAIN on a sharing conflict, or the errno of a failed lock call.
int AcquireShare(int lockFd, bool writable, const ShareRequest& req)
{
    if (const int err = TakeGuard(lockFd, writable))
        return err;
    int err = 0;
    const std::pair<bool, off_t> own[] = {
        {req.read, kHasRead}, {req.write, kHasWrite}, {req.denyRead, kDenyRead}, {req.denyWrite, kDenyWrite}};
    for (const auto& [wanted, marker] : own)
        if (wanted && !err)
            err = LockCall(lockFd, F_OFD_SETLK, F_RDLCK, marker);
    // What this handle does must be allowed by every other, and what every
    // other does must be allowed by this one.
    const std::pair<bool, off_t> checks[] = {{req.read, kDenyRead},
                                             {req.write || req.soleDenyWrite, kDenyWrite},
                                             {req.denyRead, kHasRead},
                                             {req.denyWrite, kHasWrite}};
    for (const auto& [wanted, marker] : checks)
        if (wanted && !err)
            err = TestMarker(lockFd, marker);
    if (err)
        LockCall(lockFd, F_OFD_SETLK, F_UNLCK, kHasRead, 4);
    ReleaseGuard(lockFd);
    return err;
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// As OpenRetrying; with O_CREAT, a missing file is made at the name itself:
// a symbolic link there that names nothing is refused (ELOOP), never
// followed to make the file it names, which in a folder others write could
// be any path.
int OpenMaking(const char* path, int flags, mode_t mode)
{
    if (!(flags & O_CREAT))
        return OpenRetrying(path, flags, mode);
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = OpenRetrying(path, flags & ~O_CREAT, mode);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        fd = OpenRetrying(path, flags | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        struct stat st;
        if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
            errno = ELOOP;
            return -1;
        }
        // Made by someone else in between: opened as it is now.
    }
    errno = EAGAIN;
    return -1;
}

// A new description of the file behind `fd`, writable when permitted (only a
// writable one can hold the guard exclusively). Reopening through /proc gets
// the same file even if its name changed since.
int OpenLockDescriptor(int fd, bool& writable)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    int lockFd = OpenRetrying(self.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    writable = lockFd >= 0;
    if (lockFd < 0)
        lockFd = OpenRetrying(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    return lockFd;
}

// The cause for an errno; a missing file in a missing folder is a bad path,
// as the original system reported it.
int CauseOf(int err, const std::string& native)
{
    if (err == ENOENT) {
        const std::filesystem::path parent = std::filesystem::path(native).parent_path();
        struct stat st;
        if (!parent.empty() && (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return CFileException::badPath;
    }
    return CFileException::OsErrorToException(err);
}

[[noreturn]] void ThrowErrno(int err, const std::string& native, const CString& name)
{
    throw CFileException(CauseOf(err, native), err, name);
}

std::string AbsoluteNative(const std::string& native)
{
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(native, ec);
    return ec ? native : abs.lexically_normal().string();
}

// The last component of a path written with either separator.
CString LastComponent(const CString& path)
{
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

CString WithoutExtension(const CString& name)
{
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CTime ToCTime(const struct statx_timestamp& ts) { return CTime(static_cast<std::int64_t>(ts.tv_sec)); }

BOOL FillStatus(int dirFd, const char* path, int flags, const CString& name, const std::string& absNative, CFileStatus& status)
{
    struct statx stx {};
    if (::statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return FALSE;
    // The original's "creation" time: the birth time where the file system keeps one.
    status.m_ctime = ToCTime((stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_ctime);
    status.m_mtime = ToCTime(stx.stx_mtime);
    status.m_atime = ToCTime(stx.stx_atime);
    status.m_size = static_cast<LONG>(stx.stx_size);
    status.m_mtimeNanoseconds = static_cast<LONG>(stx.stx_mtime.tv_nsec);
    status.m_device = (static_cast<std::uint64_t>(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    status.m_inode = stx.stx_ino;
    status.m_attribute = CFile::normal;
    if (S_ISDIR(stx.stx_mode))
        status.m_attribute |= CFile::directory;
    if (!(stx.stx_mode & S_IWUSR))
        status.m_attribute |= CFile::readOnly;
    const CString last = LastComponent(name);
    if (last.GetLength() > 0 && last[0] == '.' && last != "." && last != "..")
        status.m_attribute |= CFile::hidden;
    const CString full = FromNativePath(absNative);
    const size_t n = std::min(static_cast<size_t>(full.GetLength()), sizeof status.m_szFullName - 1);
    std::memcpy(status.m_szFullName, full.GetString(), n);
    status.m_szFullName[n] = '\0';
    return TRUE;
}

// Removing or renaming a file is refused while any handle has it open, as
// the original system did for files opened without delete sharing. `op`
// runs with the guard held so that no handle opens in between.
template <class Op>
int WithNoHandleOpen(const std::string& native, Op op)
{
    struct stat st;
    int lockFd = -1;
    bool writable = false;
    if (::lstat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        lockFd = OpenRetrying(native.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        writable = lockFd >= 0;
        if (lockFd < 0)
            lockFd = OpenRetrying(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    }
    int err = 0;
    if (lockFd >= 0) {
        err = TakeGuard(lockFd, writable);
        if (!err)
            err = TestMarker(lockFd, kHasRead);
        if (!err)
            err = TestMarker(lockFd, kHasWrite);
    }
    if (!err && op() != 0)
        err = errno;
    if (lockFd >= 0) {
        ReleaseGuard(lockFd);
        ::close(lockFd);
    }
    return err;
}

// The errors of a name refused as no plain file: a symbolic link, or another
// kind of file (a pipe, a device, a socket, a folder).
bool IsRefusedName(int err) { return err == ELOOP || err == ENXIO || err == EISDIR; }

// The cause reported for a failed whole-file write.
int WholeFileCause(int err, const std::string& native)
{
    if (err == EAGAIN)
        return CFileException::sharingViolation;
    return IsRefusedName(err) ? CFileException::accessDenied : CauseOf(err, native);
}

// Takes write access and the requested denials on an existing target.
// 0 with lockFd = -1 when there is no plain file to hold: the target does not
// exist, or (then replaced by the rename, never opened) it is something else
// (a pipe, a device), or a symbolic link when `followLinks` is off. With
// `plainFileOnly` (and the links not followed), a link there is refused as
// ELOOP, another kind of file as ENXIO; a folder always is, as EISDIR.
int LockTarget(const std::string& target, const ShareRequest& req, int& lockFd, bool followLinks = true,
               bool plainFileOnly = false)
{
    lockFd = -1;
    for (int attempt = 0; attempt <= 100; ++attempt) {
        struct stat named;
        if ((followLinks ? ::stat(target.c_str(), &named) : ::lstat(target.c_str(), &named)) != 0)
            return errno == ENOENT ? 0 : errno;
        if (S_ISDIR(named.st_mode))
            return EISDIR;
        if (!S_ISREG(named.st_mode) && plainFileOnly)
            return S_ISLNK(named.st_mode) ? ELOOP : ENXIO;
        if (!S_ISREG(named.st_mode))
            return 0;
        // Writable: a read-only file is not replaced, as the original refused to
        // overwrite one.
        const int fd = OpenRetrying(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
        if (fd < 0) {
            if (errno == ENOENT || (!followLinks && errno == ELOOP))
                continue; // the name changed since the look: look again
            return errno;
        }
        struct stat held;
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            continue;
        }
        if (const int err = AcquireShare(fd, true, req)) {
            ::close(fd);
            return err;
        }
        // A handle that held the file may have replaced it between our open
        // and our markers: the name then stands for another file, the one to hold.
        const bool same = (followLinks ? ::stat(target.c_str(), &named) : ::lstat(target.c_str(), &named)) == 0 &&
                          named.st_dev == held.st_dev && named.st_ino == held.st_ino;
        if (same) {
            lockFd = fd;
            return 0;
        }
        ::close(fd);
    }
    return EAGAIN;
}

// The file a path names once the symbolic links of its last component are
// followed (a relative link from the link's folder); the path itself when it
// is no link. A whole-file write replaces that file and leaves the links.
std::string FollowLinks(const std::string& native)
{
    std::filesystem::path path(native);
    for (int hop = 0; hop < 40; ++hop) { // the system's own limit; a loop then fails at the open
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec)
            break;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return path.string();
}

// Gives a new file the owner, group and mode of `like`. The owner and group
// stay this user's where the system refuses them (only the owner's groups, or
// root, may be given); the mode is set after them, as a change of owner
// clears the set-id bits.
void KeepAttributes(int fd, const struct stat& like)
{
    if (::fchown(fd, like.st_uid, like.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) {
        // not permitted: the file is this user's, as any file they create
    }
    ::fchmod(fd, like.st_mode & 07777);
}

// Creates an empty temporary beside `target`: with the mode, owner and group
// of `like` when given (never more open than that, even for a moment), else
// as a new file.
int CreateTemp(const std::string& target, std::string& tempPath, const struct stat* like = nullptr)
{
    const std::filesystem::path t(target);
    // Hidden, beside the target, short enough for any name limit.
    const std::string base = "." + t.filename().string().substr(0, 200) + ".";
    thread_local std::mt19937_64 rng(std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base;
        for (int i = 0; i < 8; ++i)
            name += kChars[rng() % (sizeof kChars - 1)];
        tempPath = (t.parent_path() / name).string();
        const mode_t mode = like ? (like->st_mode & 0777) : 0666; // the umask can only narrow it
        const int fd = OpenRetrying(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0)
                tempPath.clear();
            else if (like)
                KeepAttributes(fd, *like);
            return fd;
        }
    }
    tempPath.clear();
    errno = EEXIST;
    return -1;
}

// Gives `from` the name `to` unless `to` exists, in one step; false with
// errno EEXIST when it does.
bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails as well when the name exists.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

void SyncDirectoryOf(const std::string& path)
{
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty())
        dir = ".";
    const int fd = OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CFile
// ---------------------------------------------------------------------------

CFile::CFile() = default;

CFile::CFile(LPCTSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile() { CFile::Abort(); }

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    return OpenShared(fileName, openFlags, false, error);
}

BOOL CFile::OpenReservation(LPCTSTR fileName, CFileException* error)
{
    return OpenShared(fileName, modeRead | shareDenyWrite | modeCreate | modeNoTruncate, true, error);
}

BOOL CFile::OpenShared(LPCTSTR fileName, UINT openFlags, bool reservation, CFileException* error)
{
    if (IsOpen())
        Abort();
    m_strFileName = CString(fileName);
    const std::string native = ToNativePath(m_strFileName);
    const auto fail = [&](int cause, int err) {
        if (error)
            *error = CFileException(cause, err, m_strFileName);
        return FALSE;
    };

    ShareRequest req = RequestFor(openFlags);
    req.soleDenyWrite = reservation;
    int flags = (req.read && req.write) ? O_RDWR : (req.write ? O_WRONLY : O_RDONLY);
    // Without blocking: a pipe would wait at the open for a writer (or a
    // reader) that never comes. Only a plain file gets past the check below,
    // for which the flag changes nothing.
    flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (openFlags & modeCreate)
        flags |= O_CREAT; // truncation waits until the share check has passed
    int fd = -1;
    int lockFd = -1;
    bool writable = false;
    for (int attempt = 0;; ++attempt) {
        fd = OpenMaking(native.c_str(), flags, 0666);
        if (fd < 0) {
            const int err = errno;
            // A pipe without a reader, or a device without its unit: no file
            // there; a link to nothing, where a file was to be made: none made.
            if (err == ELOOP && (openFlags & modeCreate))
                return fail(CFileException::accessDenied, err);
            return fail(err == ENXIO ? CFileException::badPath : CauseOf(err, native), err);
        }

        struct stat st;
        if (::fstat(fd, &st) != 0) {
            const int err = errno;
            ::close(fd);
            return fail(CauseOf(err, native), err);
        }
        if (S_ISDIR(st.st_mode)) {
            ::close(fd);
            return fail(CFileException::accessDenied, EISDIR);
        }
        // A pipe, a device or a socket never ends (or never starts): no
        // reader or writer of ours is meant for one.
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            return fail(CFileException::badPath, EINVAL);
        }

        lockFd = OpenLockDescriptor(fd, writable);
        if (lockFd < 0) {
            const int err = errno;
            ::close(fd);
            return fail(CauseOf(err, native), err);
        }
        // A reservation is for writing the file later: one this user cannot
        // write is refused. Its writable description also takes the guard
        // alone, so two reservations never check at the same time.
        if (reservation && !writable) {
            ::close(fd);
            ::close(lockFd);
            return fail(CFileException::accessDenied, EACCES);
        }
        if (const int err = AcquireShare(lockFd, writable, req)) {
            ::close(fd);
            ::close(lockFd);
            return fail(err == EAGAIN ? CFileException::sharingViolation : CauseOf(err, native), err);
        }
        // A handle that held the file may have replaced or removed it (under
        // the guard) between our open and our markers: the name then stands
        // for another file, or none, and that is the one to open.
        struct stat named;
        const bool moved = ::stat(native.c_str(), &named) == 0
                               ? named.st_dev != st.st_dev || named.st_ino != st.st_ino
                               : errno == ENOENT;
        if (!moved)
            break;
        ::close(fd);
        ::close(lockFd);
        if (attempt == 100)
            return fail(CFileException::sharingViolation, EAGAIN);
    }

    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate)) {
        const int truncFd = req.write ? fd : (writable ? lockFd : -1);
        if (truncFd < 0 || ::ftruncate(truncFd, 0) != 0) {
            const int err = truncFd < 0 ? EACCES : errno;
            ::close(fd);
            ::close(lockFd);
            return fail(CauseOf(err, native), err);
        }
    }

    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_hFile = fd;
    m_hLock = lockFd;
    m_nativePath = AbsoluteNative(native);
    return TRUE;
}

void CFile::ReplaceReservedContent(const void* buffer, UINT count)
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
    const std::string target = FollowLinks(m_nativePath);
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno, target, m_strFileName);
    std::string temp;
    int fd = CreateTemp(target, temp, &st);
    if (fd < 0)
        ThrowErrno(errno, target, m_strFileName);
    int lockFd = -1;
    bool guarded = false;
    const auto fail = [&](int err) {
        if (guarded)
            ReleaseGuard(m_hLock);
        ::close(fd);
        if (lockFd >= 0)
            ::close(lockFd);
        ::unlink(temp.c_str());
        throw CFileException(err == EAGAIN ? CFileException::sharingViolation : CauseOf(err, target), err, m_strFileName);
    };
    const auto* in = static_cast<const char*>(buffer);
    for (UINT done = 0; done < count;) {
        const ssize_t n = ::write(fd, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        done += static_cast<UINT>(n);
    }
    if (::fsync(fd) != 0)
        fail(errno);
    // The new file is reserved before it takes the name.
    bool writable = false;
    lockFd = OpenLockDescriptor(fd, writable);
    if (lockFd < 0)
        fail(errno);
    ShareRequest reservation;
    reservation.read = true;
    reservation.denyWrite = true;
    if (const int err = AcquireShare(lockFd, writable, reservation))
        fail(err);
    // Tested from this handle's own description, the markers of every other
    // handle show; the guard keeps new openers of the old file out until the
    // name has moved on.
    const int accessMode = ::fcntl(m_hLock, F_GETFL) & O_ACCMODE;
    if (const int err = TakeGuard(m_hLock, accessMode == O_RDWR))
        fail(err);
    guarded = true;
    for (const off_t marker : {kHasRead, kHasWrite})
        if (const int err = TestMarker(m_hLock, marker))
            fail(err);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        fail(errno);
    ReleaseGuard(m_hLock);
    SyncDirectoryOf(target);
    ::lseek(fd, 0, SEEK_SET);
    ::close(m_hFile);
    ::close(m_hLock);
    m_hFile = fd;
    m_hLock = lockFd;
}

void CFile::RemoveReserved()
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
    const int accessMode = ::fcntl(m_hLock, F_GETFL) & O_ACCMODE;
    if (const int err = TakeGuard(m_hLock, accessMode == O_RDWR))
        ThrowErrno(err, m_nativePath, m_strFileName);
    // As for a replacement: the markers of every other handle show from this
    // handle's description, and the guard keeps new openers out meanwhile.
    int err = 0;
    for (const off_t marker : {kHasRead, kHasWrite})
        if (!err)
            err = TestMarker(m_hLock, marker);
    struct stat held, named;
    if (!err && (::fstat(m_hFile, &held) != 0 || ::stat(m_nativePath.c_str(), &named) != 0))
        err = errno;
    if (!err && (held.st_dev != named.st_dev || held.st_ino != named.st_ino))
        err = EAGAIN; // the name went to another file since: not ours to remove
    if (!err && ::unlink(m_nativePath.c_str()) != 0)
        err = errno;
    ReleaseGuard(m_hLock);
    if (err)
        throw CFileException(err == EAGAIN ? CFileException::sharingViolation : CauseOf(err, m_nativePath), err, m_strFileName);
    SyncDirectoryOf(m_nativePath);
    Abort();
}

void CFile::Close()
{
    int err = 0;
    if (m_hFile != hFileNull && ::close(m_hFile) != 0 && errno != EINTR)
        err = errno;
    // The data descriptor goes first so that nobody gets in while it is still open.
    if (m_hLock != hFileNull)
        ::close(m_hLock);
    m_hFile = hFileNull;
    m_hLock = hFileNull;
    if (err)
        ThrowErrno(err, m_nativePath, m_strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    if (m_hLock != hFileNull)
        ::close(m_hLock);
    m_hFile = hFileNull;
    m_hLock = hFileNull;
}

UINT CFile::Read(void* buffer, UINT count)
{
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_hFile, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, m_nativePath, m_strFileName);
        }
        if (n == 0)
            break; // end of file
        done += static_cast<UINT>(n);
    }
    return done;
}

BOOL CFile::ReadRest(std::string& bytes, size_t limit)
{
    bytes.clear();
    // The size first, so that a huge file is refused without being read;
    // the bound holds while reading too, for a file that grows meanwhile.
    struct stat st;
    if (m_hFile != hFileNull && ::fstat(m_hFile, &st) == 0 && S_ISREG(st.st_mode)) {
        const off_t position = ::lseek(m_hFile, 0, SEEK_CUR);
        if (st.st_size - std::max<off_t>(position, 0) > static_cast<off_t>(limit))
            return FALSE;
    }
    char buffer[65536];
    for (UINT got; (got = Read(buffer, sizeof buffer)) > 0;) {
        if (got > limit - bytes.size()) {
            std::string().swap(bytes);
            return FALSE;
        }
        bytes.append(buffer, got);
    }
    return TRUE;
}

void CFile::Write(const void* buffer, UINT count)
{
    const auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_hFile, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, m_nativePath, m_strFileName);
        }
        if (n == 0)
            throw CFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        done += static_cast<UINT>(n);
    }
}

LONG CFile::Seek(LONG offset, UINT from)
{
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : from == end ? SEEK_END : -1;
    if (whence < 0)
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName);
    const off_t pos = ::lseek(m_hFile, offset, whence);
    if (pos < 0) {
        const int err = errno;
        throw CFileException(err == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(err), err, m_strFileName);
    }
    return static_cast<LONG>(pos);
}

DWORD CFile::GetPosition() const
{
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno, m_nativePath, m_strFileName);
    return static_cast<DWORD>(pos);
}

DWORD CFile::GetLength() const
{
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno, m_nativePath, m_strFileName);
    return static_cast<DWORD>(st.st_size);
}

void CFile::SetLength(DWORD newLength)
{
    int rc;
    do
        rc = ::ftruncate(m_hFile, static_cast<off_t>(newLength));
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
        ThrowErrno(errno, m_nativePath, m_strFileName);
}

void CFile::Flush()
{
    // As the original, a flush reaches the disk.
    if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL)
        ThrowErrno(errno, m_nativePath, m_strFileName);
}

CString CFile::GetFileName() const { return LastComponent(m_strFileName); }

CString CFile::GetFileTitle() const { return WithoutExtension(GetFileName()); }

BOOL HasFileChanged(const CFileStatus& recorded, const CFileStatus& current)
{
    if (recorded.m_mtime != current.m_mtime || recorded.m_mtimeNanoseconds != current.m_mtimeNanoseconds ||
        recorded.m_size != current.m_size)
        return TRUE;
    const bool bothKnown = recorded.m_inode != 0 && current.m_inode != 0;
    return bothKnown && (recorded.m_inode != current.m_inode || recorded.m_device != current.m_device);
}

BOOL IsRegularFile(LPCTSTR fileName)
{
    const std::string native = ToNativePath(CString(fileName));
    struct stat st;
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

BOOL CFile::GetStatus(CFileStatus& status) const
{
    if (!IsOpen())
        return FALSE;
    return FillStatus(m_hFile, "", AT_EMPTY_PATH, m_strFileName, m_nativePath, status);
}

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus& status)
{
    const CString name(fileName);
    const std::string native = ToNativePath(name);
    if (native.empty())
        return FALSE;
    return FillStatus(AT_FDCWD, native.c_str(), 0, name, AbsoluteNative(native), status);
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName)
{
    const CString from(oldName);
    const std::string oldNative = ToNativePath(from);
    const std::string newNative = ToNativePath(CString(newName));
    // Like the original, a rename never replaces an existing file.
    const int err = WithNoHandleOpen(oldNative, [&] {
        if (::renameat2(AT_FDCWD, oldNative.c_str(), AT_FDCWD, newNative.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS)
            return -1;
        // File systems without the flag.
        struct stat st;
        if (::lstat(newNative.c_str(), &st) == 0) {
            errno = EEXIST;
            return -1;
        }
        return ::rename(oldNative.c_str(), newNative.c_str());
    });
    if (err)
        throw CFileException(err == EAGAIN ? CFileException::sharingViolation : CauseOf(err, oldNative), err, from);
}

void CFile::Remove(LPCTSTR fileName)
{
    const CString name(fileName);
    const std::string native = ToNativePath(name);
    const int err = WithNoHandleOpen(native, [&] { return ::unlink(native.c_str()); });
    if (err)
        throw CFileException(err == EAGAIN ? CFileException::sharingViolation : CauseOf(err, native), err, name);
}

// ---------------------------------------------------------------------------
// CMemFile
// ---------------------------------------------------------------------------

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (m_pos >= m_data.size() || count == 0)
        return 0;
    const size_t n = std::min<size_t>(count, m_data.size() - m_pos);
    std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    const size_t end = m_pos + count;
    if (end > m_data.size())
        m_data.resize(end, 0); // a gap left by a seek past the end reads as zeros
    std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos = end;
}

LONG CMemFile::Seek(LONG offset, UINT from)
{
    std::int64_t base;
    switch (from) {
    case begin: base = 0; break;
    case current: base = static_cast<std::int64_t>(m_pos); break;
    case end: base = static_cast<std::int64_t>(m_data.size()); break;
    default: throw CFileException(CFileException::badSeek, EINVAL);
    }
    const std::int64_t pos = base + offset;
    if (pos < 0 || pos > 0x7FFFFFFF)
        throw CFileException(CFileException::badSeek, EINVAL);
    m_pos = static_cast<size_t>(pos);
    return static_cast<LONG>(pos);
}

void CMemFile::SetLength(DWORD newLength)
{
    m_data.resize(newLength, 0);
    m_pos = std::min<size_t>(m_pos, newLength);
}

// ---------------------------------------------------------------------------
// CAtomicFile
//
// The share mode applies to the target: while the temporary is written, the
// existing target is held with write access and the requested denials (so a
// file another handle holds deny-write is refused at Open, and nobody starts
// writing the target while we prepare its replacement). A missing target is
// not created; its locks are taken at Commit if it has appeared by then. The
// temporary is always opened for reading and writing; modeCreate and
// modeNoTruncate have no meaning here, as it always starts empty.
// ---------------------------------------------------------------------------

CAtomicFile::~CAtomicFile() { CAtomicFile::Abort(); }

BOOL CAtomicFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    return OpenTarget(fileName, nullptr, TargetName::FollowLinks, openFlags, error);
}

BOOL CAtomicFile::OpenWithAttributesOf(LPCTSTR fileName, LPCTSTR attributesOf, UINT openFlags, CFileException* error)
{
    // A copy kept beside a file replaces its own name: a link planted there
    // is replaced, never written through.
    return OpenTarget(fileName, attributesOf, TargetName::ReplaceName, openFlags, error);
}

BOOL CAtomicFile::OpenSettings(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    return OpenTarget(fileName, nullptr, TargetName::PlainFileOnly, openFlags, error);
}

BOOL CAtomicFile::OpenTarget(LPCTSTR fileName, LPCTSTR attributesOf, TargetName use, UINT openFlags,
                             CFileException* error)
{
    Abort();
    m_strTarget = CString(fileName);
    m_strFileName = m_strTarget;
    m_targetName = use;
    m_targetNative = use == TargetName::FollowLinks ? FollowLinks(ToNativePath(m_strTarget)) : ToNativePath(m_strTarget);
    m_attributesSet = false;
    const auto fail = [&](int cause, int err) {
        if (error)
            *error = CFileException(cause, err, m_strTarget);
        return FALSE;
    };

    ShareRequest req = RequestFor(openFlags);
    req.write = true;
    int lockFd = -1;
    if (const int err = LockTarget(m_targetNative, req, lockFd, use == TargetName::FollowLinks,
                                   use == TargetName::PlainFileOnly))
        return fail(WholeFileCause(err, m_targetNative), err);
    m_targetHeld = lockFd >= 0;

    struct stat like;
    bool haveLike = false;
    if (attributesOf) {
        const std::string other = ToNativePath(CString(attributesOf));
        if (::stat(other.c_str(), &like) != 0) {
            const int err = errno;
            if (lockFd >= 0)
                ::close(lockFd);
            return fail(CauseOf(err, other), err);
        }
        haveLike = true;
    } else {
        haveLike = lockFd >= 0 && ::fstat(lockFd, &like) == 0;
    }
    const int fd = CreateTemp(m_targetNative, m_tempNative, haveLike ? &like : nullptr);
    if (fd < 0) {
        const int err = errno;
        if (lockFd >= 0)
            ::close(lockFd);
        return fail(CauseOf(err, m_targetNative), err);
    }
    m_hFile = fd;
    m_hLock = lockFd;
    m_nativePath = AbsoluteNative(m_targetNative); // what the caller is writing, for messages and status
    m_shareFlags = openFlags;
    m_attributesSet = haveLike;
    return TRUE;
}

BOOL CAtomicFile::GetTargetStatus(CFileStatus& status) const
{
    if (!m_targetHeld || m_hLock == hFileNull)
        return FALSE;
    return FillStatus(m_hLock, "", AT_EMPTY_PATH, m_strTarget, m_nativePath, status);
}

void CAtomicFile::Commit() { CommitReplacing(true); }

BOOL CAtomicFile::CommitOverOpened() { return CommitReplacing(m_targetHeld); }

BOOL CAtomicFile::CommitReplacing(bool replace)
{
    if (m_tempNative.empty())
        throw CFileException(CFileException::invalidFile, EBADF, m_strTarget);
    const auto failWith = [&](int err) {
        Abort();
        throw CFileException(WholeFileCause(err, m_targetNative), err, m_strTarget);
    };

    if (m_hLock == hFileNull && replace) {
        ShareRequest req = RequestFor(m_shareFlags);
        req.write = true;
        if (const int err = LockTarget(m_targetNative, req, m_hLock, m_targetName == TargetName::FollowLinks,
                                       m_targetName == TargetName::PlainFileOnly))
            failWith(err);
    }
    int fd = m_hFile;
    if (fd == hFileNull) { // closed by the caller: the bytes are in the temporary all the same
        fd = OpenRetrying(m_tempNative.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            failWith(errno);
        m_hFile = fd;
    }
    // A target that appeared since the opening is replaced by a file like it.
    struct stat st;
    if (!m_attributesSet && m_hLock != hFileNull && ::fstat(m_hLock, &st) == 0)
        KeepAttributes(fd, st);
    if (::fsync(fd) != 0)
        failWith(errno);
    if (!replace) {
        // Only while nothing has taken the name since the opening.
        if (!RenameWithoutReplacing(m_tempNative, m_targetNative)) {
            if (errno != EEXIST)
                failWith(errno);
            Abort();
            return FALSE;
        }
    } else if (::rename(m_tempNative.c_str(), m_targetNative.c_str()) != 0) {
        failWith(errno);
    }
    m_tempNative.clear();
    SyncDirectoryOf(m_targetNative);
    CFile::Abort(); // the bytes are on disk; a late close error has nothing left to lose
    m_strFileName = m_strTarget;
    m_nativePath = AbsoluteNative(m_targetNative);
    return TRUE;
}

void CAtomicFile::Abort()
{
    CFile::Abort();
    if (!m_tempNative.empty()) {
        ::unlink(m_tempNative.c_str());
        m_tempNative.clear();
    }
}

// ---------------------------------------------------------------------------
// CAtomicFileSet
// ---------------------------------------------------------------------------

void CAtomicFileSet::PutAside(CFile* file)
{
    if (!file)
        return;
    m_files.emplace_back(file);
    if (!dynamic_cast<CAtomicFile*>(file) || !file->IsOpen())
        return;
    try {
        file->Flush();
        file->Close(); // the temporary stays for Commit, which opens it again
    } catch (...) {
        Abort();
        throw;
    }
}

void CAtomicFileSet::Commit(std::initializer_list<CFile*> last)
{
    for (CFile* file : last)
        if (file)
            m_files.emplace_back(file);
    try {
        // Every file's bytes are on the disk before the first target goes.
        for (const auto& file : m_files)
            if (dynamic_cast<CAtomicFile*>(file.get()) && file->IsOpen())
                file->Flush();
        for (const auto& file : m_files) {
            if (auto* whole = dynamic_cast<CAtomicFile*>(file.get()))
                whole->Commit();
            else if (file->IsOpen())
                file->Close();
        }
    } catch (...) {
        Abort();
        throw;
    }
    m_files.clear();
}

void CAtomicFileSet::Abort(std::initializer_list<CFile*> last)
{
    for (CFile* file : last)
        if (file)
            m_files.emplace_back(file);
    for (const auto& file : m_files)
        file->Abort();
    m_files.clear();
}

// ---------------------------------------------------------------------------
// CFileLock
// ---------------------------------------------------------------------------

void CFileLock::Lock(LPCTSTR lockFileName, DWORD waitMilliseconds)
{
    Unlock();
    const CString name(lockFileName);
    const std::string native = ToNativePath(name);
    // Never through a link, nor a pipe that would wait for a writer.
    const int fd = OpenRetrying(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
        const int err = errno;
        if (IsRefusedName(err))
            throw CFileException(CFileException::accessDenied, err, name);
        ThrowErrno(err, native, name);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CFileException(CFileException::accessDenied, ENXIO, name);
    }
    // The guard byte, held exclusively: the lock file is never opened as a
    // CFile. A holder that keeps it (a program hung on a shared folder) must
    // not hang this one: tried again with pauses, for a bounded time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        const int err = LockCall(fd, F_OFD_SETLK, F_WRLCK, kGuard);
        if (!err)
            break;
        if ((err != EAGAIN && err != EACCES) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            if (err == EAGAIN || err == EACCES)
                throw CFileException(CFileException::lockViolation, err, name);
            ThrowErrno(err, native, name);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_fd = fd;
}

void CFileLock::LockBeside(LPCTSTR guardedFile, DWORD waitMilliseconds)
{
    const std::filesystem::path native(ToNativePath(CString(guardedFile)));
    Lock(FromNativePath((native.parent_path() / ("." + native.filename().string() + ".lock")).string()),
         waitMilliseconds);
}

void CFileLock::Unlock()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with the description
    m_fd = -1;
}

// ---------------------------------------------------------------------------
// CFileFind
// ---------------------------------------------------------------------------

namespace {

bool CharEqualNoCase(char a, char b) { return AsciiToLower(a) == AsciiToLower(b); }

// "*" any run, "?" one character, ASCII letters without case.
bool WildcardMatch(const std::string& mask, const std::string& name)
{
    size_t m = 0, n = 0, starM = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size() && (mask[m] == '?' || CharEqualNoCase(mask[m], name[n]))) {
            ++m;
            ++n;
        } else if (starM != std::string::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool MaskMatches(const std::string& mask, const std::string& name)
{
    if (WildcardMatch(mask, name))
        return true;
    // As the original system, a final ".*" also matches no extension at all
    // ("*.*" lists every file).
    return mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0
        && name.find('.') == std::string::npos && WildcardMatch(mask.substr(0, mask.size() - 2), name);
}

} // namespace

struct CFileFind::Impl {
    struct Entry {
        CString name;
        DWORD length = 0;
        bool directory = false;
    };
    CString root; // the folder part of the pattern as written, separator included
    std::vector<Entry> entries;
    int current = -1;

    const Entry* Current() const { return current >= 0 ? &entries[static_cast<size_t>(current)] : nullptr; }
};

CFileFind::CFileFind() : m_impl(std::make_unique<Impl>()) {}

CFileFind::~CFileFind() = default;

BOOL CFileFind::FindFile(LPCTSTR pattern)
{
    Close();
    const CString full(pattern ? pattern : "*");
    const int slash = std::max(full.ReverseFind('\\'), full.ReverseFind('/'));
    m_impl->root = full.Left(slash + 1);
    const std::string mask = full.Mid(slash + 1).Bytes();
    if (mask.empty())
        return FALSE;

    std::string dir = m_impl->root.IsEmpty() ? std::string(".") : ToNativePath(m_impl->root);
    if (dir.back() != '/')
        dir += '/';
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return FALSE;
    while (const dirent* e = ::readdir(d)) {
        Impl::Entry entry;
        entry.name = FromNativePath(e->d_name);
        if (!MaskMatches(mask, entry.name.Bytes()))
            continue;
        const std::string path = dir + e->d_name;
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0) {
            entry.length = static_cast<DWORD>(st.st_size);
            entry.directory = S_ISDIR(st.st_mode);
        }
        m_impl->entries.push_back(std::move(entry));
    }
    ::closedir(d);
    std::sort(m_impl->entries.begin(), m_impl->entries.end(),
              [](const Impl::Entry& a, const Impl::Entry& b) { return a.name < b.name; });
    return !m_impl->entries.empty();
}

BOOL CFileFind::FindNextFile()
{
    const int count = static_cast<int>(m_impl->entries.size());
    if (m_impl->current + 1 < count)
        ++m_impl->current;
    return m_impl->current + 1 < count;
}

CString CFileFind::GetFileName() const
{
    const auto* e = m_impl->Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const auto* e = m_impl->Current();
    return e ? m_impl->root + e->name : CString();
}

CString CFileFind::GetFileTitle() const { return WithoutExtension(GetFileName()); }

DWORD CFileFind::GetLength() const
{
    const auto* e = m_impl->Current();
    return e ? e->length : 0;
}

BOOL CFileFind::IsDirectory() const
{
    const auto* e = m_impl->Current();
    return e && e->directory;
}

BOOL CFileFind::IsDots() const
{
    const auto* e = m_impl->Current();
    return e && (e->name == "." || e->name == "..");
}

void CFileFind::Close()
{
    m_impl->root.Empty();
    m_impl->entries.clear();
    m_impl->current = -1;
}
