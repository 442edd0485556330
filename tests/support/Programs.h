#pragma once
// The real programs tests read results back with, run with an argument list,
// never through a shell: any program, and sqlite3. A missing program fails
// the test that needs it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vtest {

struct ProgramRun {
    int exitCode = -1;
    std::string output; // standard output and error together
};

// The program's path, searched in PATH; empty (with a failure) when missing.
inline std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    ADD_FAILURE() << name << " is not installed (scripts/setup-deps.sh installs it)";
    return std::string();
}

// Runs `program` with `arguments`, its standard input read from `inputFile`
// (none: /dev/null), and waits for it.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& inputFile = std::string())
{
    ProgramRun run;
    if (program.empty())
        return run;
    char outputName[] = "/tmp/vandrel-program-output.XXXXXX";
    const int output = ::mkstemp(outputName);
    if (output < 0) {
        ADD_FAILURE() << "no temporary file for the output of " << program;
        return run;
    }
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_adddup2(&actions, output, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output);
    if (spawned == 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0) {
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::ifstream in(outputName, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    ::unlink(outputName);
    return run;
}

class SqliteProgram {
public:
    SqliteProgram() : m_sqlite(FindProgram("sqlite3")) {}
    bool Usable() const { return !m_sqlite.empty(); }
    // The script run on `database`, stopping at the first error.
    ProgramRun RunScript(const std::string& database, const std::string& script) const
    {
        return RunProgram(m_sqlite, {"-bail", database}, script);
    }
    std::string Query(const std::string& database, const std::string& sql) const
    {
        const ProgramRun run = RunProgram(m_sqlite, {"-bail", "-list", "-separator", "|", database, sql});
        EXPECT_EQ(run.exitCode, 0) << sql << "\n" << run.output;
        return run.output;
    }

private:
    std::string m_sqlite;
};

} // namespace vtest
