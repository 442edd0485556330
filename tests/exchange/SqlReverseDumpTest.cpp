// KX's SQL script reverse compared with golden dumps of KX: a script written
// for the shipped PostgreSQL driver, and one a driver writes otherwise
// (comments, strings, escape, continuation, separators, its type list).

#include "platform/kx/KX.h"
#include "platform/kx/SqlReverseFixture.h"
#include "support/TestSupport.h"
#include "support/kx/KxDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vtest::kxsql;

// The fixture `name`.sql read, compared with `name`.dump
// (VANDREL_UPDATE_FIXTURES=1 writes the dump again).
void ExpectGoldenDump(SqlReverse& test, const std::string& name)
{
    const std::string fixture = std::string(VANDREL_TEST_DATA_DIR) + "/kx/" + name + ".sql";
    const std::string golden = std::string(VANDREL_TEST_DATA_DIR) + "/kx/" + name + ".dump";
    const std::vector<unsigned char> script = vtest::ReadAll(fixture);
    ASSERT_EQ(test.Reverse(std::string(script.begin(), script.end())), 1);

    const std::string dump = vtest::KxDump();
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        vtest::WriteAll(golden, dump);
    const std::vector<unsigned char> expected = vtest::ReadAll(golden);
    EXPECT_EQ(dump, std::string(expected.begin(), expected.end()));
}

TEST_F(SqlReverse, TheFixtureScriptGivesTheGoldenDump)
{
    ExpectGoldenDump(*this, "ventes-postgresql");

    // Nothing was beyond the reader; the function body's CREATE TABLE is no table.
    EXPECT_EQ(Lines(1), Names{});
    EXPECT_EQ(Lines(2), Names{});
    EXPECT_EQ(Tables(), (Names{"CLIENT", "COMMANDE", "article", "LIGNE"}));
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), static_cast<int>(std::string("IX_COMMANDE_CLIENT").size()));
    EXPECT_EQ(g_messages.back().line, "Reverse engineering terminé : 0 erreur(s), 0 avertissement(s)");
}

// VENTES's creation script as the generation writes it with the shipped
// driver (domains, identities, checks, comments, keys added after the tables).
TEST_F(SqlReverse, TheGeneratedScriptOfVentesReadsWhole)
{
    ExpectGoldenDump(*this, "ventes-generated-postgresql");
    EXPECT_EQ(Lines(1), Names{});
    EXPECT_EQ(Lines(2), Names{});
    EXPECT_EQ(Tables(), (Names{"CLIENT", "COMMANDE", "LIGNE", "LIVRAISON"}));
}

TEST_F(SqlReverse, TheDriverSaysHowScriptsAreWritten)
{
    VRKXDeleteAllExtTypes();
    VRKXCreateInterfaceDriver("Autre", 7, '&', "\"", '\\', " | ", "/", " ,", "{", "}");
    VRKXAddType(51, "VARCHAR2", 1);
    VRKXAddType(55, "NUMBER", 0);
    VRKXAddType(73, "RAW", 0);
    const std::string script = "{ a comment; with \"quotes\" }\n"
                               "CREATE TABLE T (A VARCHAR2(10) DEFAULT \"x\\\";y\" | B NUMBER(8,2) &\n"
                               "   NOT NULL | C RAW(16) | D INTEGER | PRIMARY KEY (A, B));\n"
                               "CREATE INDEX I ON T (B / A DESC);\n"
                               "-- a line of SQL's own comment; read as one\n";
    ASSERT_EQ(Reverse(script), 1);
    EXPECT_EQ(Lines(2), Names{});
    EXPECT_EQ(vtest::KxDump(), "table 0 modified=0\n"
                               "  key 1 std \"T\"\n"
                               "  attribute 0 modified=0\n"
                               "    key 1 std \"A\"\n"
                               "    key 101 std \"\\\"x\\\\\\\";y\\\"\"\n"
                               "    key 102 std \"T\"\n"
                               "    key 109 std \"366\"\n"
                               "  attribute 1 modified=0\n"
                               "    key 1 std \"B\"\n"
                               "    key 102 std \"T\"\n"
                               "    key 107 std \"8\"\n"
                               "    key 108 std \"2\"\n"
                               "    key 109 std \"370\"\n"
                               "  attribute 2 modified=0\n"
                               "    key 1 std \"C\"\n"
                               "    key 102 std \"F\"\n"
                               "    key 107 std \"16\"\n"
                               "    key 109 std \"388\"\n"
                               "    key 121 std \"RAW\"\n"
                               "  attribute 3 modified=0\n"
                               "    key 1 std \"D\"\n"
                               "    key 102 std \"F\"\n"
                               "    key 109 std \"388\"\n"
                               "    key 121 std \"INTEGER\"\n"
                               "  index 0 modified=0\n"
                               "    key 1 std \"I\"\n"
                               "    key 201 std \"F\"\n"
                               "    column \"B\" asc\n"
                               "    column \"A\" desc\n"
                               "  primary key\n"
                               "    member \"A\"\n"
                               "    member \"B\"\n");
}


} // namespace
