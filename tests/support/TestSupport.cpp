/*
 * Gives tests their surroundings and takes them away again: folders, a file size limit, settings,
 * child processes, and archives kept in memory. What alters the process is set in a constructor
 * and put back in the destructor, so two guards over the same state must end in the reverse order
 * of their making. Forked children answer through an exit code or a pipe, and an alarm ends each
 * of them. Started scripts answer through a named pipe that is read with a time limit.
 */
#include "support/TestSupport.h"

#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <stdexcept>

// The address sanitizer keeps its own heap, and its own count of it.
#if defined(__SANITIZE_ADDRESS__)
#define VTEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VTEST_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef VTEST_ADDRESS_SANITIZER
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vtest {

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft value is kept; the hard one stays in the struct and is written back as it was
    // read.
    m_soft = limit.rlim_cur;
    // Ignored before the limit drops, so no write can meet the new limit while the signal still
    // ends the process.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The limit goes back up before the handler returns, the reverse of the constructor's order.
    limit.rlim_cur = static_cast<rlim_t>(m_soft);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

TempDir::TempDir()
{
    // mkdtemp writes the final name over the six X in place, so it needs this writable copy, and
    // the path is taken only afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vandrel-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

IsolatedSettings::IsolatedSettings()
{
    if (const char* previous = std::getenv("VANDREL_CONFIG_DIR"))
        m_previousConfig = previous;
    m_previousMachine = GetProgramDataDirectory();
    RegistryReloadForTests();
    ::setenv("VANDREL_CONFIG_DIR", m_user.Path().c_str(), 1);
    OverrideProgramDataDirectory(CString(m_machine.Path().c_str()));
    RegistryReloadForTests();
}

IsolatedSettings::~IsolatedSettings()
{
    // An empty optional means the variable was not set at all, which differs from set to an empty
    // text. This body runs before the TempDir members are destroyed, so both folders still exist
    // here.
    if (m_previousConfig)
        ::setenv("VANDREL_CONFIG_DIR", m_previousConfig->c_str(), 1);
    else
        ::unsetenv("VANDREL_CONFIG_DIR");
    OverrideProgramDataDirectory(m_previousMachine);
    // Forget what the test wrote before its folders go.
    RegistryReloadForTests();
}

// The child is only started here: the caller has to wait for the pid.
pid_t SpawnSelf(const std::string& filter, const std::vector<std::string>& env,
                const posix_spawn_file_actions_t* actions)
{
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0)
        return -1;
    // readlink adds no terminator; its count is the path's length, and the rest of the buffer is
    // cut off.
    self.resize(static_cast<std::size_t>(length));
    std::string filterArgument = "--gtest_filter=" + filter;
    std::vector<char*> argv = {self.data(), filterArgument.data(), nullptr};
    // The run's share of the tests (GoogleTest's shards) would leave the
    // probe out of the child's share.
    std::vector<std::string> environment;
    // The lengths 19 and 18 take in the equals sign, so only these exact names are dropped.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GTEST_TOTAL_SHARDS=", 19) != 0 && std::strncmp(*e, "GTEST_SHARD_INDEX=", 18) != 0)
            environment.emplace_back(*e);
    environment.insert(environment.end(), env.begin(), env.end());
    // Pointers are taken once the list is complete: a later insertion could move the strings they
    // point into.
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, self.c_str(), actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return child;
}

std::size_t HeapBytesInUse()
{
#ifdef VTEST_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped apart from the arenas and counted in hblkhd alone, so both are
    // added.
    return info.uordblks + info.hblkhd;
#endif
}

std::vector<unsigned char> Store(CDocument& doc, const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    doc.AttachArchive(ar);
    write(ar);
    ar.Close();
    return file.Data();
}

void Load(CDocument& doc, const std::vector<unsigned char>& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    read(ar);
    // A failed expectation does not stop the test. If 10 bytes were given and the read took 8,
    // this reports 2 against 0 and returns as usual.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

std::vector<unsigned char> Store(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

// Bytes left over are not checked here, unlike in the overload with a document.
void Load(CObject& object, std::vector<unsigned char> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

std::string Hex(const std::vector<unsigned char>& bytes)
{
    std::string out;
    // Room for a space, two digits and the terminator. The bytes 0A and FF add "0A" and then "
    // FF".
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        out += buf;
    }
    return out;
}

std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    // Each byte takes three places, two digits and a space: "0A FF" is read at 0 and 3. A single
    // digit at the end is left out, and text that is no hex number makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<unsigned char> ModelBytesBeforeClosingRecord(const std::vector<unsigned char>& bytes,
                                                         const std::string& workspaceName)
{
    // The closing record starts with the workspace name, one length byte first.
    const std::string marker = std::string(1, static_cast<char>(workspaceName.size())) + workspaceName;
    const std::string text(bytes.begin(), bytes.end());
    // Searched from the end, since the name may also stand in the model itself. For "Main" the
    // marker is the byte 4 and then the four letters, so the name must fit a length of one byte.
    const size_t closing = text.rfind(marker);
    return closing == std::string::npos ? bytes
                                        : std::vector<unsigned char>(bytes.begin(), bytes.begin() + closing);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so tests can compare lists only after sorting.
    std::sort(names.begin(), names.end());
    return names;
}

ProgramRecorder::ProgramRecorder(const TempDir& dir, const std::string& name, bool withName, bool withInput)
    : m_program(dir.File(name)), m_out(dir.File(name + ".out"))
{
    // The braces put all output under one redirection, so the pipe is opened once and closed when
    // the script ends. That close is the end Wait looks for.
    std::string script = "#!/bin/sh\n{\n";
    if (withName)
        script += "printf '%s\\n' \"$0\"\n";
    script += "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n";
    if (withInput)
        script += "echo stdin:; cat\n";
    script += "} > '" + m_out + "'\n";
    WriteAll(m_program, script);
    ::chmod(m_program.c_str(), 0755);
    ::mkfifo(m_out.c_str(), 0600);
}

ProgramRecorder::~ProgramRecorder()
{
    // A program still waiting for a reader (after a failure) is let go.
    if (const int fd = ::open(m_out.c_str(), O_RDONLY | O_NONBLOCK); fd >= 0)
        ::close(fd);
}

int RunInChild(const std::function<int()>& work, unsigned seconds)
{
    // Text still in the buffers would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::alarm(seconds); // ends the child even if the parent is gone
        // Kept when `work` throws. A result of 3 comes back as 3, but only the low eight bits
        // survive: 256 would read as 0.
        int code = 255;
        // An exception must not leave this block, or the child would go on as a second copy of the
        // test program.
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ChildHolder::ChildHolder(const std::function<bool()>& take)
{
    // The child reports on `ready` and then blocks on `release` until the parent's end closes.
    // Close-on-exec keeps both pipes out of programs started later, which could otherwise hold
    // that end open.
    int ready[2], release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    std::fflush(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::alarm(60);
        ::close(ready[0]);
        ::close(release[1]);
        bool took = false;
        try {
            took = take();
        } catch (...) {
        }
        const char held = took ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        // Nothing is ever written here: read returns 0 once the last write end is closed, which is
        // why the child closed its own copy above.
        char c;
        while (::read(release[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    pollfd waiting{ready[0], POLLIN, 0};
    char held = 0;
    // The parent has closed its write end of `ready`, so a child that dies early wakes poll with
    // an end of file. That, a failed fork or ten seconds without an answer leaves m_held false.
    if (m_pid > 0 && ::poll(&waiting, 1, 10000) == 1 && ::read(ready[0], &held, 1) == 1)
        m_held = held == '1';
    ::close(ready[0]);
}

// Returns only after the child has been reaped, so what it held is free by then. Both fields end
// at -1, which makes a second call do nothing.
void ChildHolder::Release()
{
    if (m_release >= 0)
        ::close(m_release);
    m_release = -1;
    if (m_pid > 0)
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    m_pid = -1;
}

void ChildHolder::Kill()
{
    // The test matters after Release: kill with -1 would signal every process it may reach.
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
    Release();
}

// std::function needs a callable that can be copied, hence the shared pointer. The callable
// outlives the call, so the lock stays held while the child waits; if Lock throws, Held answers
// false.
HeldLock::HeldLock(const std::string& path)
    : ChildHolder([lock = std::make_shared<CFileLock>(), path] {
          lock->Lock(CString::FromUtf8(path));
          return true;
      })
{
}

NotPlainFiles::NotPlainFiles(const TempDir& dir, const std::string& name, const std::string& extension)
    : pipe(dir.File(name + ".pipe" + extension)), endless(dir.File(name + ".zero" + extension))
{
    if (::mkfifo(pipe.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    std::filesystem::create_symlink("/dev/zero", endless);
}

std::string ProgramRecorder::Wait() const
{
    // Opened without blocking; the first writer's arrival is what poll waits for.
    const int fd = ::open(m_out.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::string text;
    pollfd waiting{fd, POLLIN, 0};
    // The ten seconds start afresh with each round, so a slow writer is not cut off while it keeps
    // writing.
    while (::poll(&waiting, 1, 10000) > 0) {
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero bytes mean that the last writer has closed; EAGAIN only means nothing to read yet.
        if (got <= 0 && !(got < 0 && errno == EAGAIN))
            break;
        if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

} // namespace vtest
