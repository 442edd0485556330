/*
 * Keeps one process-wide pointer to the installed lock host and routes lock, unlock and
 * held-elsewhere requests through it. Without a host, locking and unlocking do nothing, while the
 * held-elsewhere test relies on IsFileLocked alone.
 */
#include "document/FileLockHost.h"

#include "foundation/FileUtilities.h"
#include "platform/core/String.h"

#include <utility>

namespace {

CFileLockHost* g_fileLockHost = nullptr;

} // namespace

CFileLockHost* GetFileLockHost() { return g_fileLockHost; }

// Returning the former pointer lets a caller put it back later; nothing is deleted here.
CFileLockHost* SetFileLockHost(CFileLockHost* host) { return std::exchange(g_fileLockHost, host); }

// --- No frame: nothing is held ----------------------------------------------------------------

BOOL CFileLockHost::IsFileHeld(const CString&) const { return FALSE; }
int CFileLockHost::LockFile(const CString& path) { return path.IsEmpty() ? 3 : 1; }
void CFileLockHost::UnlockFile(const CString&) {}

BOOL IsFileHeldElsewhere(const CString& path)
{
    const CFileLockHost* locks = GetFileLockHost();
    if (locks && locks->IsFileHeld(path))
        return FALSE;
    return IsFileLocked(path, FALSE);
}

void LockFileInFrame(const CString& path)
{
    if (CFileLockHost* locks = GetFileLockHost(); locks && !path.IsEmpty())
        locks->LockFile(path);
}

void UnlockFileInFrame(const CString& path)
{
    if (CFileLockHost* locks = GetFileLockHost(); locks && !path.IsEmpty())
        locks->UnlockFile(path);
}
