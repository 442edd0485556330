#include "platform/core/StartProgram.h"

#include "platform/core/Path.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Start results, in the numbering of the system the settings come from.
enum : UINT {
    kExecOutOfResources = 0,
    kExecFileNotFound = 2,
    kExecPathNotFound = 3,
    kExecAccessDenied = 5,
    kExecOutOfMemory = 8,
    kExecBadFormat = 11,
    kExecStarted = 33,
};

bool IsExecutableFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

UINT CodeOfErrno(int error)
{
    switch (error) {
    case ENOENT: return kExecFileNotFound;
    case ENOTDIR: return kExecPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return kExecAccessDenied;
    case ENOMEM: return kExecOutOfMemory;
    case ENOEXEC: return kExecBadFormat;
    default: return kExecOutOfResources;
    }
}

} // namespace

std::string FindProgramInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        if (end > start && dirs[start] == '/') {
            const std::string candidate = dirs.substr(start, end - start) + "/" + name;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

UINT StartProgram(const CString& program, const CStringArray& arguments, const std::string* standardInput)
{
    if (program.IsEmpty())
        return kExecFileNotFound;
    std::string executable;
    if (program.Find('/') >= 0 || program.Find('\\') >= 0) {
        executable = ToNativePath(program);
        struct stat info {};
        if (::stat(executable.c_str(), &info) != 0)
            return CodeOfErrno(errno);
        if (!S_ISREG(info.st_mode) || ::access(executable.c_str(), X_OK) != 0)
            return kExecAccessDenied;
    } else {
        executable = FindProgramInPath(program.ToUtf8());
        if (executable.empty())
            return kExecFileNotFound;
    }

    // Everything the child needs is made before forking: after the fork
    // only calls that are safe in a copy of a threaded process are made.
    std::vector<std::string> args{executable};
    for (int i = 0; i < arguments.GetSize(); ++i)
        args.push_back(arguments[i].ToUtf8());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The input is written whole before the program starts: it stays in the
    // pipe, which the program alone reads. Small inputs only (a password).
    int input[2] = {-1, -1};
    if (standardInput) {
        if (standardInput->size() > 4096 || ::pipe2(input, O_CLOEXEC) != 0)
            return kExecOutOfResources;
        const bool written = ::write(input[1], standardInput->data(), standardInput->size()) ==
                             static_cast<ssize_t>(standardInput->size());
        ::close(input[1]);
        if (!written) {
            ::close(input[0]);
            return kExecOutOfResources;
        }
    }
    // The grandchild writes its exec error here; the pipe closes unread when exec succeeds.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (input[0] >= 0)
            ::close(input[0]);
        return kExecOutOfResources;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        if (input[0] >= 0)
            ::close(input[0]);
        return kExecOutOfMemory;
    }
    if (child == 0) {
        // A grandchild runs the program so that nobody has to wait for it.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            if (input[0] >= 0 && ::dup2(input[0], 0) < 0)
                ::_exit(127);
            ::execv(argv[0], argv.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    if (input[0] >= 0)
        ::close(input[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return kExecOutOfMemory;
    if (got == static_cast<ssize_t>(sizeof error))
        return CodeOfErrno(error);
    return kExecStarted;
}
