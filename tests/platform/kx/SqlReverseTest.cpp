// KX's SQL script reverse engine: unreadable statements, faults that lose a
// constraint, the temporary tables and the object choice of the options, the
// messages the options let through, the run's failures, the script's
// encoding, the type mapping the engines share. The golden dumps are tested with the exchange (the dump
// stands on the model floor).

#include "platform/kx/KX.h"
#include "platform/kx/ReverseSession.h"
#include "platform/kx/SqlReverseFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vtest::kxsql;

struct Unreadable {
    const char* script;
    int line, column;
    const char* expected;
};


TEST_F(SqlReverse, AnUnreadableStatementShowsLineColumnAndWhatWasExpectedAndTheRunGoesOn)
{
    const std::string deep = "CREATE TABLE T (A INTEGER DEFAULT " + std::string(300, '(') + "1" + std::string(300, ')') + ");";
    std::string tooLong = "CREATE TABLE T (";
    for (int i = 0; i < 90'000; ++i)
        tooLong += "A" + std::to_string(i) + " INTEGER,";
    tooLong += "B INTEGER);";
    const std::vector<Unreadable> cases{
        {tooLong.c_str(), 1, 1, "une instruction plus courte"},
        {"CREATE TABLE (A INTEGER);", 1, 14, "un nom de table"},
        {"CREATE TABLE T (A INTEGER,\n   );", 2, 4, "un nom de colonne"},
        {"/* two\r\nlines */ CREATE TABLE T (A INTEGER,\r\n   );", 3, 4, "un nom de colonne"},
        {"CREATE TABLE T (A);", 1, 18, "un type de données"},
        {"\tCREATE TABLE (A INTEGER);", 1, 22, "un nom de table"},
        {"CREATE TABLE T (A INTEGER REFERENCES);", 1, 37, "un nom de table"},
        {"CREATE TABLE T (A INTEGER, B INTEGER, FOREIGN KEY (A, B) REFERENCES U (X));", 1, 71,
         "autant de colonnes référencées que de colonnes de la clé"},
        {"CREATE TABLE T (A INTEGER CONSTRAINT);", 1, 37, "un nom de contrainte"},
        {"CREATE TABLE T (A INTEGER) ; ALTER TABLE T ADD CONSTRAINT C;", 1, 60,
         "PRIMARY KEY, UNIQUE, FOREIGN KEY ou CHECK"},
        {"CREATE INDEX ON T (A);", 1, 14, "un nom d'index"},
        {"CREATE TABLE T (A INTEGER); CREATE INDEX I ON T ();", 1, 50, "un nom de colonne"},
        {"CREATE TABLE T (A INTEGER); CREATE INDEX I ON T (A B C);", 1, 54, "« , » ou « ) »"},
        {"CREATE VIEW V AS;", 1, 17, "une requête"},
        {deep.c_str(), 1, 235, "moins de parenthèses imbriquées"},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.script);
        EmptyKx();
        g_messages.clear();
        ASSERT_EQ(Reverse(std::string(c.script) + "\nCREATE TABLE AFTER_IT (A INTEGER);"), 1);
        const Names errors = Lines(2);
        ASSERT_EQ(errors.size(), 1u);
        const std::string where = "Ligne " + std::to_string(c.line) + ", colonne " + std::to_string(c.column) + " :";
        EXPECT_EQ(errors[0].rfind(where, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(std::string("on attendait ") + c.expected), std::string::npos) << errors[0];
        // The statement left nothing; the next one was read.
        const Names tables = Tables();
        EXPECT_EQ(tables.back(), "AFTER_IT");
        EXPECT_EQ(VRKXGetVuesCount(), 0);
        if (tables.size() == 2)
            EXPECT_EQ(VRKXGetTableIndexesCount(0) + VRKXGetTableAKCount(0) + VRKXGetTableFKCount(0), 0);
        EXPECT_NE(g_messages.back().line.find(": 1 erreur(s)"), std::string::npos);
    }

    // A string left open takes the rest of the script with it.
    EmptyKx();
    g_messages.clear();
    ASSERT_EQ(Reverse("CREATE TABLE T (A VARCHAR(3) DEFAULT 'x);\nCREATE TABLE U (B INTEGER);"), 1);
    EXPECT_EQ(Lines(2), Names{"Ligne 1, colonne 38 : on attendait « ' », trouvé la fin du script."});
    EXPECT_EQ(VRKXGetTablesCount(), 0);
}

TEST_F(SqlReverse, SemanticFaultsLoseTheConstraintNotTheTable)
{
    ASSERT_EQ(Reverse("CREATE TABLE T (A INTEGER PRIMARY KEY, B INTEGER, PRIMARY KEY (B), UNIQUE (Z));\n"
                      "CREATE TABLE T (C INTEGER);\n"
                      "CREATE TABLE U (A INTEGER, a INTEGER);\n"
                      "CREATE INDEX I ON NOWHERE (A);\n"
                      "ALTER TABLE T ADD B INTEGER;\n"),
              1);
    EXPECT_EQ(Tables(), Names{"T"});
    EXPECT_EQ(VRKXGetPKAttributesCount(0), 1);
    EXPECT_STREQ(VRKXGetPKAttributeCode(0, 0), "A");
    EXPECT_EQ(VRKXGetTableAKCount(0), 0);
    EXPECT_EQ(VRKXGetTableAttributesCount(0), 2);
    const Names errors = Lines(2);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("a déjà une clé primaire"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Ligne 2, colonne 14 : la table « T » est déjà créée"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Ligne 3, colonne 28 : la colonne « a » est déjà déclarée"), std::string::npos);
    EXPECT_NE(errors[3].find("Ligne 5, colonne 19 : la colonne « B » est déjà déclarée"), std::string::npos);
    const Names warnings = Lines(1);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("n'a pas de colonne « Z »"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("Ligne 4, colonne 19 : la table « NOWHERE » n'a pas été créée"), std::string::npos);
}

// The form a database's own dump takes: qualified names, keys added by
// ALTER TABLE ONLY, ownership and sequences around them.
TEST_F(SqlReverse, ADumpOfTheDatabaseReadsAsItsScript)
{
    ASSERT_EQ(Reverse("SET statement_timeout = 0;\n"
                      "SELECT pg_catalog.set_config('search_path', '', false);\n"
                      "CREATE TABLE public.client (\n    num integer NOT NULL,\n"
                      "    nom character varying(40) DEFAULT 'x'::character varying NOT NULL\n);\n"
                      "ALTER TABLE public.client OWNER TO postgres;\n"
                      "CREATE SEQUENCE public.cmd_num_seq AS integer START WITH 1;\n"
                      "CREATE TABLE public.cmd (num integer DEFAULT nextval('public.cmd_num_seq'::regclass), "
                      "client integer);\n"
                      "ALTER TABLE ONLY public.client\n    ADD CONSTRAINT client_pkey PRIMARY KEY (num);\n"
                      "CREATE INDEX ix_nom ON public.client USING btree (nom DESC NULLS LAST);\n"
                      "CREATE UNIQUE INDEX ix_expr ON public.client USING btree (lower((nom)::text), num);\n"
                      "ALTER TABLE ONLY public.cmd\n    ADD CONSTRAINT fk_client FOREIGN KEY (client) "
                      "REFERENCES public.client(num) ON DELETE CASCADE;\n"),
              1);
    EXPECT_EQ(Lines(2), Names{});
    // An index over an expression is left out, with a warning.
    EXPECT_EQ(Lines(1), Names{"Ligne 13, colonne 59 : une expression n'est pas une colonne, l'index ix_expr n'est "
                              "pas lu."});
    EXPECT_EQ(Tables(), (Names{"client", "cmd"}));
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 1, 101, 0), "'x'::character varying");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(0, 1, 102, 0), "T");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(1, 0, 101, 0), "nextval('public.cmd_num_seq'::regclass)");
    EXPECT_STREQ(VRKXGetPKExtAttValue(0, 1, 0), "client_pkey");
    ASSERT_EQ(VRKXGetTableIndexesCount(0), 1);
    EXPECT_STREQ(VRKXGetAttributeIndexCode(0, 0, 0), "nom");
    EXPECT_EQ(VRKXIsAttributeIndexAscending(0, 0, 0), 0);
    ASSERT_EQ(VRKXGetTableFKCount(1), 1);
    EXPECT_STREQ(VRKXGetFKTableRefCode(1, 0), "client");
    EXPECT_STREQ(VRKXGetFKExtAttValue(1, 0, 600, 0), "T");
}

// Unquoted names are one whatever their case; a quoted one is only its own
// spelling, so that no table of the DBMS is lost.
TEST_F(SqlReverse, QuotedNamesKeepTheirCase)
{
    ASSERT_EQ(Reverse("CREATE TABLE client (num INTEGER, \"Num\" INTEGER, \"NUM\" INTEGER);\n"
                      "CREATE TABLE \"CLIENT\" (A INTEGER);\n"
                      "CREATE TABLE Client (B INTEGER);\n"
                      "ALTER TABLE CLIENT ADD PRIMARY KEY (\"Num\");\n"
                      "ALTER TABLE Client ADD NUM INTEGER;\n"
                      "CREATE INDEX I ON client (NUM);\n"),
              1);
    EXPECT_EQ(Tables(), (Names{"client", "CLIENT"}));
    EXPECT_EQ(VRKXGetTableAttributesCount(0), 3);
    const Names errors = Lines(2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Ligne 3, colonne 14 : la table « Client » est déjà créée"), std::string::npos);
    EXPECT_NE(errors[1].find("Ligne 5, colonne 24 : la colonne « NUM » est déjà déclarée"), std::string::npos);
    // A reference takes the same spelling first, else the first of any case.
    EXPECT_EQ(Lines(1), Names{"Ligne 4, colonne 37 : la table « CLIENT » n'a pas de colonne « Num », la contrainte "
                              "n'est pas lue."});
    ASSERT_EQ(VRKXGetTableIndexesCount(0), 1);
    EXPECT_STREQ(VRKXGetAttributeIndexCode(0, 0, 0), "NUM");
}

TEST_F(SqlReverse, TemporaryTablesAreReadAsTheOptionsSay)
{
    const std::string script = "CREATE GLOBAL TEMPORARY TABLE G (A INTEGER);\n"
                               "CREATE LOCAL TEMPORARY TABLE L (A INTEGER);\n"
                               "CREATE TEMP TABLE P (A INTEGER);\n"
                               "CREATE TABLE N (A INTEGER);\n"
                               "CREATE INDEX IG ON G (A);\nALTER TABLE L ADD B INTEGER;\n";
    struct Case {
        int global, local;
        Names tables;
    };
    for (const Case& c : {Case{1, 1, {"G", "L", "P", "N"}}, Case{0, 1, {"L", "P", "N"}}, Case{1, 0, {"G", "N"}},
                          Case{0, 0, {"N"}}}) {
        SCOPED_TRACE(c.global * 10 + c.local);
        EmptyKx();
        g_messages.clear();
        VRKXInitOptionReverse(8, 2, 1, 1, c.global, c.local, 0);
        ASSERT_EQ(Reverse(script), 1);
        EXPECT_EQ(Tables(), c.tables);
        // What a left-out table is given later is left out with it, quietly.
        EXPECT_EQ(Lines(1), Names{});
        EXPECT_EQ(Lines(2), Names{});
    }
    EXPECT_EQ(VRKXGetTableIndexesCount(0), 0);
}

TEST_F(SqlReverse, TheUserKeepsTwoOfThreeTables)
{
    const std::string script = "CREATE TABLE A (X INTEGER PRIMARY KEY);\n"
                               "CREATE TABLE B (Y INTEGER PRIMARY KEY, X INTEGER REFERENCES A);\n"
                               "CREATE TABLE C (Z INTEGER PRIMARY KEY, Y INTEGER REFERENCES B (Y));\n";
    VRKXInitOptionReverse(8, 1, 1, 1, 1, 1, 1);
    g_objects.dropped = {1};
    ASSERT_EQ(Reverse(script), 1);
    EXPECT_EQ(g_objects.calls, 1);
    EXPECT_EQ(g_objects.names, (Names{"A", "B", "C"}));
    EXPECT_EQ(Tables(), (Names{"A", "C"}));
    // C's key to B stays, as one to a table the script does not hold.
    ASSERT_EQ(VRKXGetTableFKCount(1), 1);
    EXPECT_STREQ(VRKXGetFKTableRefCode(1, 0), "B");

    // Cancelled: the run answers 0.
    EmptyKx();
    g_objects = ObjectsAnswer{};
    g_objects.result = 0;
    EXPECT_EQ(Reverse(script), 0);
    EXPECT_EQ(g_objects.calls, 1);

    // Without the option, or with one table, nothing is asked.
    for (const auto& [choose, text] : {std::pair{0, script}, std::pair{1, std::string("CREATE TABLE A (X INTEGER);")}}) {
        EmptyKx();
        g_objects = ObjectsAnswer{};
        VRKXInitOptionReverse(8, 1, 1, 1, 1, 1, choose);
        EXPECT_EQ(Reverse(text), 1);
        EXPECT_EQ(g_objects.calls, 0);
    }
    EXPECT_EQ(Tables(), Names{"A"});
}

TEST_F(SqlReverse, TheOptionsChooseTheMessagesSent)
{
    const std::string script = "CREATE TABLE T (A INTEGER, B INTEGER, UNIQUE (Z));\nCREATE TABLE (X INTEGER);\n";
    struct Case {
        int detail, warnings, errors;
        size_t infos, warningLines, errorLines;
    };
    // Infos: the opening and closing lines, then the table, then its two attributes.
    for (const Case& c : {Case{0, 1, 1, 2, 1, 1}, Case{1, 1, 1, 3, 1, 1}, Case{2, 1, 1, 5, 1, 1},
                          Case{2, 0, 1, 5, 0, 1}, Case{2, 1, 0, 5, 1, 0}}) {
        SCOPED_TRACE(c.detail * 100 + c.warnings * 10 + c.errors);
        EmptyKx();
        g_messages.clear();
        VRKXInitOptionReverse(8, c.detail, c.warnings, c.errors, 1, 1, 0);
        ASSERT_EQ(Reverse(script), 1);
        EXPECT_EQ(Lines(0).size(), c.infos);
        EXPECT_EQ(Lines(1).size(), c.warningLines);
        EXPECT_EQ(Lines(2).size(), c.errorLines);
        // The closing line counts what was not shown too.
        EXPECT_EQ(g_messages.back().line, "Reverse engineering terminé : 1 erreur(s), 1 avertissement(s)");
    }
}

TEST_F(SqlReverse, EveryObjectIsAnnouncedAtTheHighestDetail)
{
    VRKXInitOptionReverse(8, 2, 1, 1, 1, 1, 0);
    ASSERT_EQ(Reverse("CREATE TABLE P (K INTEGER PRIMARY KEY);\n"
                      "CREATE TABLE T (A INTEGER CONSTRAINT PK_T PRIMARY KEY, B INTEGER REFERENCES P, C INTEGER UNIQUE,\n"
                      "   CONSTRAINT FK_C FOREIGN KEY (C) REFERENCES P (K));\n"
                      "CREATE UNIQUE INDEX IX_B ON T (B);\nCREATE VIEW V AS SELECT 1;\n"),
              1);
    const std::string path = m_dir.File("script.sql");
    EXPECT_EQ(Lines(0), (Names{"Reverse engineering du script " + path, "Table P", "    Attribut K", "    Clé primaire",
                               "Table T", "    Attribut A", "    Attribut B", "    Attribut C", "    Clé primaire PK_T",
                               "    Clé alternative AK_T", "    Clé étrangère vers P", "    Clé étrangère FK_C vers P",
                               "    Index IX_B", "Vue V",
                               "Reverse engineering terminé : 0 erreur(s), 0 avertissement(s)"}));
}

TEST_F(SqlReverse, RunsThatReadNothing)
{
    // No file, no driver, a driver that cannot be reversed: 0 and a message.
    EXPECT_EQ(VRKXStartSQLReverse(m_dir.File("missing.sql").c_str(), "Vandrel", nullptr, &g_control), 0);
    EXPECT_EQ(VRKXEndSQLReverse(), 0);
    ASSERT_EQ(Lines(2).size(), 1u);
    EXPECT_EQ(Lines(2)[0], "Le fichier " + m_dir.File("missing.sql") + " ne peut pas être lu.");
    EXPECT_EQ(VRKXStartSQLReverse(nullptr, nullptr, nullptr, &g_control), 0);
    EXPECT_EQ(VRKXEndSQLReverse(), 0);

    VRKXCreateInterfaceDriver("Aucun", 0, '\0', "'", '\0', ",", ",", ",", "", "");
    g_messages.clear();
    EXPECT_EQ(Reverse("CREATE TABLE T (A INTEGER);"), 0);
    EXPECT_EQ(Lines(2), Names{"Le driver Aucun ne permet pas le reverse engineering d'un script."});
    VRKXDeleteInterfaceDriver();
    g_messages.clear();
    EXPECT_EQ(Reverse("CREATE TABLE T (A INTEGER);"), 0);
    EXPECT_EQ(Lines(2), Names{"Aucun driver SGBD n'est choisi pour le reverse engineering."});
    EXPECT_EQ(VRKXGetTablesCount(), 0);

    // An End without its Start answers 0.
    EXPECT_EQ(VRKXEndSQLReverse(), 0);
}

// A script that is no plain file (a pipe nobody writes, a link to an
// endless device) is refused at once with the message of a file that cannot
// be read.
TEST_F(SqlReverse, WhatIsNoScriptFileIsRefusedAtOnce)
{
    const vtest::NotPlainFiles others(m_dir, "script", ".sql");
    for (const std::string& path : others.Both()) {
        SCOPED_TRACE(path);
        const int result = vtest::RunInChild(
            [&] {
                const int started = VRKXStartSQLReverse(path.c_str(), "Vandrel", nullptr, &g_control);
                VRKXEndSQLReverse();
                return started == 0 && Lines(2) == Names{"Le fichier " + path + " ne peut pas être lu."} ? 0 : 1;
            },
            5);
        EXPECT_EQ(result, 0);
    }
}

TEST_F(SqlReverse, EmptyScriptsAndLongNames)
{
    for (const char* script : {"", "\xEF\xBB\xBF", "/* nothing */ ; ; -- else", "SET x = 1;\nDROP TABLE T"}) {
        EXPECT_EQ(Reverse(script), 1) << script;
        EXPECT_EQ(VRKXGetTablesCount(), 0);
        EXPECT_EQ(VRKXGetTailleCodeMaxi(), 0);
    }
    // The longest name of the run counts, whatever its kind; a script saved
    // as UTF-8 with its mark comes as the program's bytes.
    const std::string longName(300, 'N');
    ASSERT_EQ(Reverse("\xEF\xBB\xBF" "CREATE TABLE \"Tête\" (" + longName + " INTEGER);"), 1);
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), 300);
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1, 0), "T\xEAte");
}

// A script is read in the encoding its driver writes, UTF-8 for one that
// says so; a script that is no UTF-8, or a character the program's text
// lacks, is read on with a warning.
TEST_F(SqlReverse, AScriptIsReadInTheEncodingItsDriverWrites)
{
    const struct {
        const char* what;
        bool utf8;
        std::string value;    // the default's literal, as the file holds it
        std::string read;     // and as KX holds it
        std::string warning;  // a part of the one warning, empty for none
    } cases[] = {
        {"UTF-8", true, "d\xC3\xA9pendent \xE2\x82\xAC", "d\xE9pendent \x80", ""},
        {"an older script", true, "d\xE9pendent", "d\xE9pendent", "n'est pas en UTF-8, comme le driver PostgreSQL"},
        {"outside the code page", true, "\xCE\xA9?", "??", "1 caractère(s) du script"},
        {"a driver without a word of it", false, "d\xC3\xA9pendent", "d\xC3\xA9pendent", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyKx();
        Register(ShippedPostgreSql());
        VRKXSetInterfaceDriverUtf8(c.utf8 ? 1 : 0);
        g_messages.clear();
        ASSERT_EQ(Reverse("CREATE TABLE T (N INTEGER NOT NULL, A VARCHAR(20) DEFAULT '" + c.value +
                          "', PRIMARY KEY (N));"),
                  1);
        ASSERT_EQ(VRKXGetTablesCount(), 1);
        EXPECT_EQ(std::string(VRKXGetAttributeExtAttValue(0, 1, 101, 0)), "'" + c.read + "'");
        const std::vector<std::string> warnings = Lines(1);
        ASSERT_EQ(warnings.size(), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty())
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

TEST(ReverseSessionTypes, DbmsTypesMapThroughTheDriversList)
{
    VRKXDeleteAllExtTypes();
    VRKXAddType(50, "CHAR", 0);
    VRKXAddType(51, "CHARACTER VARYING", 0);
    VRKXAddType(57, "NUMERIC", 0);
    VRKXAddType(57, "DECIMAL", 1);
    VRKXAddType(60, "<MONEY>", 1); // the brackets are the dialog's to drop
    VRKXAddType(80, "BLOB", 0);    // no logical type of that id
    struct Case {
        const char* text;
        const char* name;
        int length, decimals;
        DWORD dataType;
        bool defaultSize;
    };
    for (const Case& c : {Case{"numeric(12,2)", "numeric", 12, 2, 372, false},
                          Case{"  character   varying (30) ", "character varying", 30, -1, 366, false},
                          Case{"DECIMAL(8)", "DECIMAL", 8, -1, 372, true}, Case{"char", "char", -1, -1, 365, false},
                          Case{"NUMERIC(12,2,1)", "NUMERIC", -1, -1, 372, false},
                          Case{"NUMERIC(1234567890)", "NUMERIC", -1, -1, 372, false},
                          Case{"NUMERIC(a)", "NUMERIC", -1, -1, 372, false}, Case{"BLOB", "BLOB", -1, -1, 388, false},
                          Case{"<MONEY>", "<MONEY>", -1, -1, 375, true}, Case{"", "", -1, -1, 388, false}}) {
        SCOPED_TRACE(c.text);
        const kx::DbmsTypeText split = kx::SplitDbmsType(c.text);
        EXPECT_EQ(std::string(split.name), c.name);
        EXPECT_EQ(split.length, c.length);
        EXPECT_EQ(split.decimals, c.decimals);
        const kx::MappedType mapped = kx::MapDbmsType(split.name);
        EXPECT_EQ(mapped.dataType, c.dataType);
        EXPECT_EQ(mapped.defaultSize, c.defaultSize);
        EXPECT_EQ(std::string(mapped.freeName), c.dataType == 388 ? c.name : "");
    }
    VRKXDeleteAllExtTypes();
}

} // namespace
