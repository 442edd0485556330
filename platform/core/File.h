#pragma once
// Files with the original's open and share modes. Share modes are honoured
// between handles and between processes (open-file-description locks), so a
// file held with writing denied cannot be opened for writing elsewhere.

#include "platform/core/Exception.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct CFileStatus {
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    LONG m_size = 0;
    BYTE m_attribute = 0;
    char m_szFullName[260] = {}; // Windows-1252, truncated to the buffer
    // Finer than the original kept: the modification time's nanoseconds, so
    // that two writes within one second differ, and the file's identity
    // (device and inode; 0 when unknown), which a file renamed over it changes.
    LONG m_mtimeNanoseconds = 0;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
};

// Whether the file whose status is `current` is no longer the one `recorded`
// when it was last read or written: another modification time (to the
// nanosecond), size, or identity (when both know it).
BOOL HasFileChanged(const CFileStatus& recorded, const CFileStatus& current);
// Whether the path names a plain file (a link to one counts): neither a
// folder nor a device, pipe or socket, which a reader could hang on.
BOOL IsRegularFile(LPCTSTR fileName);

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000, // treated as exclusive, as the original did
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile();
    CFile(LPCTSTR fileName, UINT openFlags); // throws CFileException
    ~CFile() override;                       // closes without throwing

    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Reserves a file in one step: opens it for reading with writing denied
    // to others (created empty when missing), refused as a sharing violation
    // while another handle denies writing, which any other reservation does,
    // so that two programs never both hold it; refused as access denied when
    // this user may not write the file.
    BOOL OpenReservation(LPCTSTR fileName, CFileException* error = nullptr);
    virtual void Close();  // throws on failure
    virtual void Abort();  // closes, never throws
    virtual UINT Read(void* buffer, UINT count);
    // Reads from the position to the end into `bytes`: FALSE, with `bytes`
    // empty, for more than `limit` bytes (a file said to be larger is not
    // read at all). Throws CFileException on a failed read.
    BOOL ReadRest(std::string& bytes, size_t limit);
    virtual void Write(const void* buffer, UINT count);
    virtual LONG Seek(LONG offset, UINT from);
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    void SeekToBegin() { Seek(0, begin); }
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD newLength);
    virtual void Flush();
    BOOL IsOpen() const { return m_hFile != hFileNull; }
    // For a handle that reserves its file (open for reading, writing denied
    // to others): replaces the whole content through a temporary file renamed
    // over the file, refused like an exclusive open while another handle has
    // the file open. The handle then reserves the new file the same way, so
    // no other handle can take the file in between. Throws CFileException;
    // on failure the file and the reservation stay as they were.
    void ReplaceReservedContent(const void* buffer, UINT count);
    // For a handle that reserves its file exclusively: removes the file's name
    // while the handle still holds it, so that nobody can put content into it
    // in between; refused while another handle has the file open, and when
    // the name no longer stands for this handle's file. The handle is closed
    // afterwards. Throws CFileException; on failure nothing has changed.
    void RemoveReserved();

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;  // the last component
    CString GetFileTitle() const; // the last component without its extension
    BOOL GetStatus(CFileStatus& status) const;
    static BOOL GetStatus(LPCTSTR fileName, CFileStatus& status);
    static void Rename(LPCTSTR oldName, LPCTSTR newName); // throws CFileException
    static void Remove(LPCTSTR fileName);                 // throws CFileException

    int m_hFile = hFileNull;

protected:
    BOOL OpenShared(LPCTSTR fileName, UINT openFlags, bool reservation, CFileException* error);

    CString m_strFileName;
    int m_hLock = hFileNull; // second description that carries the share-mode locks
    std::string m_nativePath; // absolute native path of the open file, for GetStatus
};

// A file in memory, for archives that do not go to disk (clipboard, tests).
class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}
    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }
    void Close() override {}
    void Abort() override {}
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    LONG Seek(LONG offset, UINT from) override;
    DWORD GetPosition() const override { return static_cast<DWORD>(m_pos); }
    DWORD GetLength() const override { return static_cast<DWORD>(m_data.size()); }
    void SetLength(DWORD newLength) override;
    void Flush() override {}

    const std::vector<BYTE>& Data() const { return m_data; }
    std::vector<BYTE> Detach() { m_pos = 0; return std::move(m_data); }

private:
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
};

// A whole-file write: bytes go to a temporary file in the same folder, and
// Commit renames it over the target. Destroyed without Commit, it removes the
// temporary and leaves the target as it was. A target that is a symbolic link
// is written through: the temporary goes beside the file the link names and
// replaces that file, the link stays. The temporary is created with the
// target's mode, owner and group (the owner and group where the system lets
// this user give them), so it is never more open than the file it replaces.
class CAtomicFile : public CFile {
    DECLARE_DYNAMIC(CAtomicFile)
public:
    CAtomicFile() = default;
    ~CAtomicFile() override;
    // Opens the temporary for writing; openFlags' share mode applies to the target.
    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    // As Open, for a copy kept beside a file (a ".bak"): the new file takes
    // the mode, owner and group of the existing file `attributesOf`, and
    // replaces the name `fileName` itself: a symbolic link standing there is
    // replaced by the copy, never written through.
    BOOL OpenWithAttributesOf(LPCTSTR fileName, LPCTSTR attributesOf, UINT openFlags, CFileException* error = nullptr);
    // As Open, for a settings file, which may sit in a folder other users
    // write: the name itself is replaced, and a name that stands for
    // anything but a plain file (a symbolic link, a pipe, a folder) is
    // refused as access denied, at the opening and at Commit, never written
    // through.
    BOOL OpenSettings(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // The status of the target as Open found it and this handle holds it
    // under the share mode asked; FALSE when there was no target then.
    BOOL GetTargetStatus(CFileStatus& status) const;
    void Commit(); // throws CFileException; the target then holds the new content
    // As Commit, but only over what Open found: when there was no target then,
    // a file another program has put there since is kept, the temporary goes
    // and FALSE answers. Throws CFileException.
    BOOL CommitOverOpened();
    void Abort() override;
    // The temporary's path as the system names it, for a writer that opens it
    // by name (a database engine); empty when none is open.
    const std::string& GetTemporaryNativePath() const { return m_tempNative; }

private:
    enum class TargetName { FollowLinks, ReplaceName, PlainFileOnly };
    BOOL OpenTarget(LPCTSTR fileName, LPCTSTR attributesOf, TargetName use, UINT openFlags, CFileException* error);
    BOOL CommitReplacing(bool replace);

    CString m_strTarget;
    std::string m_tempNative;
    std::string m_targetNative; // the file replaced: the target with its links followed, unless the name is replaced
    UINT m_shareFlags = 0;
    bool m_attributesSet = false;
    TargetName m_targetName = TargetName::FollowLinks;
    bool m_targetHeld = false; // Open found a target and holds it
};

// The files one run writes as a set (the scripts of one generation), held
// until the run ends: Commit replaces their targets together, Abort (and
// the destructor) leaves every target as it was. A file put aside is one
// the run has done with: its bytes go to disk and its descriptors are
// closed at once, so that a run of many files holds few of them; its
// temporary waits for the set. Commit first makes every file's bytes
// durable, so that a failure there replaces nothing; only a target that
// another program takes in the moment between two renames can stop it
// later, and then the files not replaced yet are given up. Files other than
// CAtomicFile are closed at Commit and just closed at Abort.
class CAtomicFileSet {
public:
    CAtomicFileSet() = default;
    ~CAtomicFileSet() { Abort(); }
    CAtomicFileSet(const CAtomicFileSet&) = delete;
    CAtomicFileSet& operator=(const CAtomicFileSet&) = delete;

    // Takes the file over (null does nothing). Throws CFileException when
    // its bytes cannot reach the disk; the file is then given up, and so is
    // every other file of the set.
    void PutAside(CFile* file);
    // Every file of the set, then the ones given (null entries skipped; the
    // set takes them over), replaces its target. Throws CFileException,
    // the set given up; the set is empty afterwards either way.
    void Commit(std::initializer_list<CFile*> last = {});
    // Every file given up (the ones given too, taken over).
    void Abort(std::initializer_list<CFile*> last = {});
    BOOL IsEmpty() const { return m_files.empty(); }

private:
    std::vector<std::unique_ptr<CFile>> m_files;
};

// An exclusive lock between running programs on a lock file that is created
// when missing and never removed, so that every program locks the same file
// whatever happens to the data it guards. A lock file may sit in a folder
// other users write: its name is never followed through a symbolic link (nor
// a file made where one points), and only a plain file is locked. Lock waits
// for the holder a few seconds at most.
class CFileLock {
public:
    static constexpr DWORD kWaitMilliseconds = 3000;

    CFileLock() = default;
    ~CFileLock() { Unlock(); }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    // Throws CFileException: lockViolation when another holder kept the lock
    // past `waitMilliseconds`, accessDenied for a name that is no plain file.
    void Lock(LPCTSTR lockFileName, DWORD waitMilliseconds = kWaitMilliseconds);
    // Locks ".<name>.lock" beside `guardedFile`, the lock of a settings file
    // that running programs merge their changes into.
    void LockBeside(LPCTSTR guardedFile, DWORD waitMilliseconds = kWaitMilliseconds);
    void Unlock();

private:
    int m_fd = -1;
};

// Directory listing with "*" and "?" wildcards in the last component.
class CFileFind {
public:
    CFileFind();
    ~CFileFind();
    BOOL FindFile(LPCTSTR pattern = "*");
    BOOL FindNextFile(); // FALSE on the last match, which is still current
    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    DWORD GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
