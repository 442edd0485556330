// The database-file reverse through the database layer: an SQLite file
// reads as the ODBC reverse reads it, stored queries are kept as their SQL,
// UNIQUE constraints as alternate keys, and a missing or foreign file
// answers 0 with a message.

#include "platform/kx/KX.h"
#include "support/Programs.h"
#include "support/TestSupport.h"

#include "OdbcReverseFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vtest::ReverseAnswers;
using vtest::ReverseRunScope;

// Runs the sqlite3 program on the file. A failure is recorded here with the program's output, and
// the returned false lets the caller's ASSERT stop a test that would have no database to read.
bool MakeDatabase(const std::string& path, const std::string& sql)
{
    const vtest::ProgramRun run = vtest::RunProgram(vtest::FindProgram("sqlite3"), {path, sql});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.exitCode == 0;
}

} // namespace

TEST(DaoReverse, FileReadsLikeTheOdbcSource)
{
    vtest::TempDir folder;
    const std::string path = folder.File("ventes.db");
    // The doubled quote in the SQL is a single quote in the table's name. A query that pasted this
    // name in without quoting it would end early and drop table b, so b doubles as a witness: it
    // must still be listed, and still be there to count at the end.
    ASSERT_TRUE(MakeDatabase(path, std::string(vtest::kReverseSchema) +
                                       "CREATE TABLE \"a\"\"; DROP TABLE b; --\" (q INTEGER PRIMARY KEY, r INTEGER UNIQUE);\n"
                                       "CREATE TABLE b (w INTEGER);\n"
                                       "CREATE VIEW v_client AS SELECT id, nom FROM client;\n"));
    ReverseAnswers answers;
    ReverseRunScope scope(answers);
    ASSERT_EQ(VRKXStartDAOReverse(path.c_str(), "Vandrel", nullptr, nullptr), 1) << answers.All();
    EXPECT_EQ(VRKXEndDAOReverse(), 1);
    const std::string injected = "table a\"; DROP TABLE b; --\n"
                                 "  column q type=370 length= decimals= mandatory=F\n"
                                 "  column r type=370 length= decimals= mandatory=F\n"
                                 "  primary key q\n"
                                 "  alternate key r\n"
                                 "table b\n"
                                 "  column w type=370 length= decimals= mandatory=F\n";
    // The two extra tables are created after the schema yet come first in the summary, so the
    // order is not that of creation.
    EXPECT_EQ(vtest::KxTablesSummary(), injected + vtest::kReverseSchemaSummary);
    // The file's own names of its keys.
    const int commande = VRKXFindIndexTable("commande");
    EXPECT_STREQ(VRKXGetPKExtAttValue(commande, 1, 0), "pk_commande");
    EXPECT_STREQ(VRKXGetFKExtAttValue(commande, 0, 1, 0), "fk_commande_client");
    ASSERT_EQ(VRKXGetVuesCount(), 1);
    EXPECT_STREQ(VRKXGetVueExtAttValue(0, 1, 0), "v_client");
    EXPECT_EQ(VRKXIsUserSqlVue(0), 1);
    EXPECT_STREQ(VRKXGetCodeSqlVue(0), "SELECT id, nom FROM client");
    // The longest name stored: the one the layer gives the UNIQUE constraint.
    EXPECT_STREQ(VRKXGetAKExtAttValue(VRKXFindIndexTable("a\"; DROP TABLE b; --"), 0, 1, 0), "a\"; DROP TABLE b; --_unique_1");
    // The name a"; DROP TABLE b; -- has 20 characters and _unique_1 adds 9, which gives 29 without
    // a terminating zero.
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), 29);
    // The file is read, never written.
    EXPECT_EQ(vtest::RunProgram(vtest::FindProgram("sqlite3"), {path, "SELECT count(*) FROM b"}).output, "0\n");
}

TEST(DaoReverse, MissingOrForeignFileAnswers0WithAMessage)
{
    vtest::TempDir folder;
    const std::string text = folder.File("notes.db");
    vtest::WriteAll(text, "CREATE TABLE is not what this file holds\n");
    // Three ways of having no database: a path where nothing exists, a file of plain text, and an
    // empty path.
    for (const std::string& path : {folder.File("none.db"), text, std::string()}) {
        SCOPED_TRACE(path);
        ReverseAnswers answers;
        ReverseRunScope scope(answers);
        EXPECT_EQ(VRKXStartDAOReverse(path.c_str(), "Vandrel", nullptr, nullptr), 0);
        // Ending after a refused start must answer 0 as well, and no tables may remain.
        EXPECT_EQ(VRKXEndDAOReverse(), 0);
        EXPECT_EQ(VRKXGetTablesCount(), 0);
        EXPECT_TRUE(std::any_of(answers.lines.begin(), answers.lines.end(), [](const auto& l) { return l.second == 2; }))
            << answers.All();
    }
    ReverseAnswers answers;
    ReverseRunScope scope(answers);
    // Null for every argument must be answered like a bad file, not read through.
    EXPECT_EQ(VRKXStartDAOReverse(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(DaoReverse, ObjectWindowCancelledAnswers0)
{
    vtest::TempDir folder;
    const std::string path = folder.File("ventes.db");
    ASSERT_TRUE(MakeDatabase(path, vtest::kReverseSchema));
    ReverseAnswers answers;
    ReverseRunScope scope(answers, true);
    // The setter returns the hook it replaces, so installing an empty one is how the current hook
    // is obtained. The copy made from it changes only the objects callback and keeps the rest.
    VRKXWindowHook hook = VRKXSetWindowHook(VRKXWindowHook{});
    VRKXWindowHook cancelling = hook;
    // Answers 0, as a user who closes the window without choosing would.
    cancelling.objects = [](const char*, void*, int, const char* const*, int*) { return 0; };
    VRKXSetWindowHook(cancelling);
    // The file is a good one, so this 0 comes from the cancelled window and not from reading the
    // database.
    EXPECT_EQ(VRKXStartDAOReverse(path.c_str(), "Vandrel", nullptr, nullptr), 0);
    EXPECT_EQ(VRKXEndDAOReverse(), 0);
    // Put back while the scope and its answers still exist, so the cancelling hook does not reach
    // other tests.
    VRKXSetWindowHook(hook);
}
