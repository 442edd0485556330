#pragma once
// CFileLockHost: the files of the open models and mock-ups that this program
// holds with writing denied to other programs, which the main frame keeps.
// The frame implements it and installs itself when it is made; tests install
// doubles. Without a frame nothing is held.

#include "platform/core/Types.h"

class CString;

class CFileLockHost {
public:
    virtual ~CFileLockHost() = default;

    // IsFileHeld: whether this frame holds the path (any letter case).
    // LockFile: 0 held (now or already), 1 failure (reported), 2 held by
    // another program, 3 empty path, 4 no such file.
    virtual BOOL IsFileHeld(const CString& path) const;
    virtual int LockFile(const CString& path);
    virtual void UnlockFile(const CString& path);
    // The file-lock question about a model that became modified (38126 warns, 38128 asks).
    virtual void OfferFileLock(const CString& path, UINT messageId)
    {
        (void)path;
        (void)messageId;
    }
};

// Whether another program holds the file: a file the installed frame holds
// is not held elsewhere, since the frame's own lock would answer otherwise.
BOOL IsFileHeldElsewhere(const CString& path);
// The installed frame locks or unlocks a model's file; nothing without a frame.
void LockFileInFrame(const CString& path);
void UnlockFileInFrame(const CString& path);

// The installed host, null when none.
CFileLockHost* GetFileLockHost();
// Installs `host` (null for none); returns the one installed before.
CFileLockHost* SetFileLockHost(CFileLockHost* host);
