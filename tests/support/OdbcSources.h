#pragma once
// The ODBC sources of the tests. scripts/test.sh writes the driver manager's
// settings in the cluster's folder and names them in ODBCSYSINI and ODBCINI:
// the drivers by path, the source "VandrelPostgreSQL" on the cluster and
// "VandrelSQLite" on a file. A test process makes two sources of its own
// from them, once, before its first connection (the driver manager keeps
// the settings it read for the life of the process): the same names on a
// database of its own on the cluster and on a file of its own, so that tests
// running at once read their own tables. A test empties them first
// (ResetPostgres, ResetSqlite). Missing settings, drivers or server fail the
// test that asks.

#include "support/Programs.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace vtest {

class OdbcSources {
public:
    static constexpr const char* kPostgres = "VandrelPostgreSQL";
    static constexpr const char* kSqlite = "VandrelSQLite";

    // The process's sources, made at the first call.
    static OdbcSources& Get()
    {
        static OdbcSources sources;
        return sources;
    }
    // Whether the sources are there; each test that asks fails when not.
    bool Usable() const
    {
        if (!m_usable)
            ADD_FAILURE() << "no ODBC sources: " << m_why;
        return m_usable;
    }

    // The PostgreSQL source's database, its tables dropped.
    void ResetPostgres() const
    {
        Psql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;");
    }
    // Runs `sql` on the PostgreSQL source's database, stopping at the first error.
    void Psql(const std::string& sql) const
    {
        const ProgramRun run = RunProgram(m_psql, {"-X", "-q", "-h", m_server, "-p", m_port, "-U", "vandrel", "-d",
                                                   m_database, "-v", "ON_ERROR_STOP=1", "-c", sql});
        EXPECT_EQ(run.exitCode, 0) << sql << "\n" << run.output;
    }
    // Runs the script file at `path` on it, stopping at the first error.
    void PsqlFile(const std::string& path) const
    {
        const ProgramRun run = RunProgram(m_psql, {"-X", "-q", "-h", m_server, "-p", m_port, "-U", "vandrel", "-d",
                                                   m_database, "-v", "ON_ERROR_STOP=1", "-f", path});
        EXPECT_EQ(run.exitCode, 0) << path << "\n" << run.output;
    }
    // The rows of a query on it, fields joined by "|", one row a line.
    std::string PsqlQuery(const std::string& sql) const
    {
        const ProgramRun run = RunProgram(m_psql, {"-X", "-q", "-A", "-t", "-F", "|", "-h", m_server, "-p", m_port,
                                                   "-U", "vandrel", "-d", m_database, "-c", sql});
        EXPECT_EQ(run.exitCode, 0) << sql << "\n" << run.output;
        return run.output;
    }

    // The SQLite source's file, removed (sqlite3 or the database layer makes it anew).
    const std::string& SqliteFile() const { return m_sqliteFile; }
    void ResetSqlite() const { std::remove(m_sqliteFile.c_str()); }

    ~OdbcSources()
    {
        if (m_usable)
            RunProgram(m_psql, {"-X", "-q", "-h", m_server, "-p", m_port, "-U", "vandrel", "-d", "postgres", "-c",
                                "DROP DATABASE IF EXISTS " + m_database});
        if (!m_folder.empty()) {
            std::remove((m_folder + "/odbc.ini").c_str());
            std::remove(m_sqliteFile.c_str());
            ::rmdir(m_folder.c_str());
        }
    }

private:
    using Sections = std::map<std::string, std::map<std::string, std::string>>;

    static std::string Trim(const std::string& text)
    {
        const size_t first = text.find_first_not_of(" \t\r");
        const size_t last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    static Sections ReadIni(const std::string& path)
    {
        Sections sections;
        std::ifstream file(path);
        std::string line, section;
        while (std::getline(file, line)) {
            line = Trim(line);
            if (line.empty() || line[0] == '#' || line[0] == ';')
                continue;
            if (line.front() == '[' && line.back() == ']') {
                section = line.substr(1, line.size() - 2);
                sections[section];
            } else if (const size_t equal = line.find('='); equal != std::string::npos) {
                sections[section][Trim(line.substr(0, equal))] = Trim(line.substr(equal + 1));
            }
        }
        return sections;
    }

    OdbcSources()
    {
        const char* system = std::getenv("ODBCSYSINI");
        const char* sources = std::getenv("ODBCINI");
        if (!system || !*system || !sources || !*sources) {
            m_why = "ODBCSYSINI and ODBCINI are not set: scripts/test.sh writes the ODBC settings";
            return;
        }
        const Sections drivers = ReadIni(std::string(system) + "/odbcinst.ini");
        const Sections given = ReadIni(sources);
        bool driversThere = true;
        for (const char* source : {kPostgres, kSqlite}) {
            const auto found = given.find(source);
            if (found == given.end() || !found->second.count("Driver")) {
                m_why = std::string("the ODBC source ") + source + " is not in " + sources;
                return;
            }
            const auto driver = drivers.find(found->second.at("Driver"));
            const std::string library =
                driver == drivers.end() || !driver->second.count("Driver") ? std::string() : driver->second.at("Driver");
            if (library.empty() || ::access(library.c_str(), R_OK) != 0) {
                m_why += std::string("the ODBC driver of ") + source + " is missing: '" + library +
                         "' (scripts/setup-deps.sh installs it). ";
                driversThere = false;
            } else {
                // Kept loaded to the end: the driver manager unloads a driver
                // at each disconnection, and what the driver's globals still
                // held would count as the test's leak.
                ::dlopen(library.c_str(), RTLD_NOW | RTLD_NODELETE);
            }
        }
        if (!driversThere)
            return;
        const auto& postgres = given.at(kPostgres);
        m_server = postgres.count("Servername") ? postgres.at("Servername") : std::string();
        m_port = postgres.count("Port") ? postgres.at("Port") : std::string("5432");
        m_psql = FindProgram("psql");
        if (m_server.empty() || m_psql.empty()) {
            m_why = "no server named for " + std::string(kPostgres) + ", or psql is missing";
            return;
        }
        m_database = "vandrel_odbc_" + std::to_string(::getpid());
        const ProgramRun made = RunProgram(m_psql, {"-X", "-q", "-h", m_server, "-p", m_port, "-U", "vandrel", "-d",
                                                    "postgres", "-c", "CREATE DATABASE " + m_database});
        if (made.exitCode != 0) {
            m_why = "the PostgreSQL server of " + std::string(kPostgres) + " does not answer:\n" + made.output;
            return;
        }
        char folder[] = "/tmp/vandrel-odbc.XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            m_why = "no folder for the ODBC sources";
            return;
        }
        m_folder = folder;
        m_sqliteFile = m_folder + "/source.sqlite";
        std::ofstream ini(m_folder + "/odbc.ini");
        ini << "[" << kPostgres << "]\n";
        for (const auto& [key, value] : postgres)
            if (key != "Database")
                ini << key << " = " << value << "\n";
        ini << "Database = " << m_database << "\n\n";
        ini << "[" << kSqlite << "]\nDriver = " << given.at(kSqlite).at("Driver") << "\nDatabase = " << m_sqliteFile
            << "\n";
        ini.close();
        ::setenv("ODBCINI", (m_folder + "/odbc.ini").c_str(), 1);
        m_usable = true;
    }

    bool m_usable = false;
    std::string m_why;
    std::string m_server, m_port, m_psql, m_database, m_folder, m_sqliteFile;
};

} // namespace vtest
