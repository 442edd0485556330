#pragma once
// Helpers shared by the test programs.

#include "platform/core/String.h"
#include "platform/core/Time.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include <string>
#include <vector>

class CArchive;
class CObject;
class CDocument;

#include <spawn.h>

namespace vtest {

// The clock of waits while the object lives: it stands still but for the
// pauses of the code under test, each of which moves it on at once and is
// shown to `onPause`.
class SteppedClock : public CWaitClock {
public:
    SteppedClock() : m_previous(AfxSetWaitClock(this)) {}
    ~SteppedClock() override { AfxSetWaitClock(m_previous); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    std::uint64_t Now() override { return m_now; }
    void Sleep(DWORD milliseconds) override
    {
        m_now += milliseconds;
        ++pauses;
        if (onPause)
            onPause();
    }
    int pauses = 0;
    std::function<void()> onPause;

private:
    std::uint64_t m_now = 1000;
    CWaitClock* m_previous;
};

// A fresh empty directory under the system's temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Files of this process may not grow beyond `bytes` while it lives, as on a
// full disk: a write past it fails (the signal it would raise is ignored).
// Only the soft limit moves, so that it can be raised again.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_soft = 0;
    void (*m_handler)(int) = nullptr;
};

// Settings kept in fresh directories for the life of the object: the user's
// registry and the machine defaults start empty, and are dropped afterwards.
// The folders the process took before come back then, so that nothing the
// code asks for later (its own working folder...) makes the gone folders again.
class IsolatedSettings {
public:
    IsolatedSettings();
    ~IsolatedSettings();
    IsolatedSettings(const IsolatedSettings&) = delete;
    IsolatedSettings& operator=(const IsolatedSettings&) = delete;
    const TempDir& UserDir() const { return m_user; }
    const TempDir& MachineDir() const { return m_machine; }

private:
    TempDir m_user;
    TempDir m_machine;
    std::optional<std::string> m_previousConfig; // VANDREL_CONFIG_DIR before
    CString m_previousMachine;
};

// The bytes an archive with `doc` as its document writes through `write`.
std::vector<unsigned char> Store(CDocument& doc, const std::function<void(CArchive&)>& write);
// Reads `bytes` through `read` with `doc` as the archive's document; the
// read must take every byte (a failed expectation otherwise).
void Load(CDocument& doc, const std::vector<unsigned char>& bytes, const std::function<void(CArchive&)>& read);

// The bytes `object` writes of itself through an archive of no document.
std::vector<unsigned char> Store(CObject& object);
// `object` reads itself from `bytes` through an archive of no document.
void Load(CObject& object, std::vector<unsigned char> bytes);

// Bytes as "0A FF 00" for readable golden comparisons.
std::string Hex(const std::vector<unsigned char>& bytes);
// The bytes of a text written as Hex writes it ("0A 00 FF").
std::vector<unsigned char> FromHex(const std::string& hex);
std::vector<unsigned char> ReadAll(const std::string& path);
// The names of a folder's entries, sorted.
std::vector<std::string> Listing(const std::string& folder);
// A model file's bytes before its closing record (the workspace name, the
// texts and the time of the save, which moves from one save to the next).
std::vector<unsigned char> ModelBytesBeforeClosingRecord(const std::vector<unsigned char>& bytes,
                                                         const std::string& workspaceName);
void WriteAll(const std::string& path, const std::string& bytes);

// The bytes the heap holds for the program at this moment (the sanitizer's
// count under the address sanitizer, the C library's otherwise): what a
// reader kept is the difference before and after it.
std::size_t HeapBytesInUse();

// `count` objects of class T read one after the other (their Serialize)
// from as many copies of the bytes `one`, with `doc` as the archive's
// document; `held` gets the heap bytes they hold once read.
template <class T>
std::vector<std::unique_ptr<T>> ReadCopies(CDocument& doc, const std::vector<unsigned char>& one, int count,
                                           std::size_t& held)
{
    std::vector<unsigned char> many;
    for (int i = 0; i < count; ++i)
        many.insert(many.end(), one.begin(), one.end());
    std::vector<std::unique_ptr<T>> read;
    read.reserve(static_cast<std::size_t>(count));
    const std::size_t before = HeapBytesInUse();
    Load(doc, many, [&](CArchive& ar) {
        for (int i = 0; i < count; ++i) {
            read.push_back(std::make_unique<T>());
            read.back()->Serialize(ar);
        }
    });
    held = HeapBytesInUse() - before;
    return read;
}

// This test program started again to run only the tests of `filter` (a
// probe: "Suite.*"), with `env` ("NAME=value") added to its environment and,
// when given, file actions (descriptors to hand over). Runs whole, whatever
// part of the program's tests this run is given. The child's pid, or -1.
pid_t SpawnSelf(const std::string& filter, const std::vector<std::string>& env,
                const posix_spawn_file_actions_t* actions = nullptr);

// A program for the tests of what is started: it writes what it was given on
// a pipe that the test reads, so the test waits for the program, not for a
// time. With `withName` its own path ($0) comes first; with `withInput` what
// it reads on its standard input comes last, after a line "stdin:".
class ProgramRecorder {
public:
    explicit ProgramRecorder(const TempDir& dir, const std::string& name = "record.sh", bool withName = false,
                             bool withInput = false);
    ~ProgramRecorder();
    ProgramRecorder(const ProgramRecorder&) = delete;
    ProgramRecorder& operator=(const ProgramRecorder&) = delete;
    const std::string& Program() const { return m_program; }
    // Each argument on its line, once the last program started has closed the
    // pipe; what came so far when none writes for ten seconds (a fault).
    std::string Wait() const;

private:
    std::string m_program;
    std::string m_out;
};

// Runs `work` in a child process and answers its result (0 to 255), or -1
// when the child did not end within `seconds` (it is then killed) or died:
// a reader that could block forever must not hang the test program. What the
// child records (message boxes among them) stays in the child: `work` checks it.
int RunInChild(const std::function<int()>& work, unsigned seconds = 10);

// A child process that runs `take` (opens a file, takes a lock) and keeps
// what it took, as another running program would, until Release (it then
// exits) or Kill, or this is destroyed (killed). It ends when the parent
// dies too, and after a minute in any case.
class ChildHolder {
public:
    explicit ChildHolder(const std::function<bool()>& take);
    ~ChildHolder() { Kill(); }
    ChildHolder(const ChildHolder&) = delete;
    ChildHolder& operator=(const ChildHolder&) = delete;
    // Whether `take` answered true in the child.
    bool Held() const { return m_held; }
    void Release();
    void Kill();

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_held = false;
};

// The lock (CFileLock) of the lock file at `path`, held by a child process.
class HeldLock : public ChildHolder {
public:
    explicit HeldLock(const std::string& path);
};

// Paths that name no plain file, for the readers that must refuse them
// promptly: a pipe nobody writes, and a link to an endless device.
struct NotPlainFiles {
    std::string pipe;
    std::string endless;
    // Both, made in `dir` under `name` with the suffixes ".pipe" and ".zero"
    // before `extension` (which includes its dot).
    NotPlainFiles(const TempDir& dir, const std::string& name, const std::string& extension);
    std::vector<std::string> Both() const { return {pipe, endless}; }
};

} // namespace vtest
