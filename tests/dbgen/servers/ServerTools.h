#pragma once
// The real database programs of the proofs: psql on the throw-away cluster
// whose socket folder VANDREL_PG_SOCKET names, and sqlite3. Each runs with
// an argument list, never through a shell; a missing program or cluster
// fails the test that needs it.

#include "support/Programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vtest {

// The throw-away PostgreSQL cluster of the test command.
class PostgresServer {
public:
    PostgresServer()
    {
        const char* socket = std::getenv("VANDREL_PG_SOCKET");
        if (socket == nullptr || *socket == '\0')
            ADD_FAILURE() << "VANDREL_PG_SOCKET is not set: scripts/test.sh starts the cluster and sets it";
        else
            m_socket = socket;
        m_psql = FindProgram("psql");
    }
    bool Usable() const { return !m_socket.empty() && !m_psql.empty(); }

    // psql on `database`, stopping at the first error, with `arguments` after.
    ProgramRun Psql(const std::string& database, const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> args{"-X", "-q", "-h", m_socket, "-U", "vandrel", "-d", database,
                                      "-v", "ON_ERROR_STOP=1"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        return RunProgram(m_psql, args);
    }
    // A new, empty database; its name.
    std::string NewDatabase(const std::string& stem) const
    {
        static int count = 0;
        const std::string name = stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
        const ProgramRun made = Psql("postgres", {"-c", "CREATE DATABASE " + name});
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return name;
    }
    // The rows of a query, fields joined by "|", one row a line.
    std::string Query(const std::string& database, const std::string& sql) const
    {
        const ProgramRun run = Psql(database, {"-A", "-t", "-F", "|", "-c", sql});
        EXPECT_EQ(run.exitCode, 0) << sql << "\n" << run.output;
        return run.output;
    }

private:
    std::string m_socket;
    std::string m_psql;
};

} // namespace vtest
