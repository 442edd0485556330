// KX's SQL script reverse engine: a script written for the shipped PostgreSQL
// driver read into KX (golden dump), unreadable statements, the temporary
// tables and the object choice of the options, the messages the options let
// through, a driver that writes its scripts otherwise, and the run's failures.

#include "platform/kx/KX.h"
#include "platform/kx/ReverseSession.h"
#include "support/TestSupport.h"
#include "support/model/KxDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Message {
    std::string line;
    int level = 0;
};
std::vector<Message> g_messages;
int g_control = 0;

void RecordingSink(void* control, const char* line, int level)
{
    EXPECT_EQ(control, &g_control);
    // KX's lines are in the code page; the tests' texts are UTF-8.
    g_messages.push_back({AnsiToUtf8(line), level});
}

// The values the reverse dialog registers for a driver.
struct DriverValues {
    std::string name;
    WORD kind = 0;
    std::string continuation, delimiter, separator, indexSeparator, keySeparator, commentStart, commentEnd;
    char escape = '\0';
    struct Type {
        WORD id;
        std::string name;
        int defaultSize;
    };
    std::vector<Type> types;
};

std::string Unquoted(const std::string& value)
{
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

// The shipped driver's text form, read as the reverse dialog takes it.
DriverValues ShippedPostgreSql()
{
    std::ifstream in(std::string(VANDREL_SOURCE_DIR) + "/resources/drivers/postgresql.txt", std::ios::binary);
    EXPECT_TRUE(in.good());
    DriverValues driver;
    std::string line, list, id;
    std::vector<std::string>* text = nullptr;
    std::vector<std::string> body;
    auto flush = [&] {
        if (list == "0" && id == "34" && !body.empty())
            driver.commentStart = body[0];
        if (list == "0" && id == "35" && !body.empty())
            driver.commentEnd = body[0];
        if (list == "14") {
            std::string name = body.empty() ? "" : body[0];
            int flag = 0;
            if (name.size() >= 2 && name.front() == '<' && name.back() == '>') {
                name = name.substr(1, name.size() - 2);
                flag = 1;
            }
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            driver.types.push_back({static_cast<WORD>(std::stoi(id)), name, flag});
        }
        body.clear();
        list.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("section ", 0) == 0) {
            flush();
            const size_t colon = line.find(':');
            list = line.substr(8, colon - 8);
            id = line.substr(colon + 1, line.find(' ', colon) - colon - 1);
            text = &body;
        } else if (line.rfind("| ", 0) == 0 && text) {
            body.push_back(line.substr(2));
        } else if (line.rfind("m_", 0) == 0) {
            const std::string key = line.substr(0, line.find(' '));
            const std::string value = line.substr(line.find(" = ") + 3);
            if (key == "m_strName")
                driver.name = Unquoted(value);
            else if (key == "m_nType")
                driver.kind = static_cast<WORD>(std::stoi(value));
            else if (key == "m_strContinuation")
                driver.continuation = Unquoted(value);
            else if (key == "m_strStringDelimiter")
                driver.delimiter = Unquoted(value);
            else if (key == "m_cEscape")
                driver.escape = static_cast<char>(std::stoi(value));
            else if (key == "m_strAttributeSeparator")
                driver.separator = Unquoted(value);
            else if (key == "m_strIndexAttributeSeparator")
                driver.indexSeparator = Unquoted(value);
            else if (key == "m_strConstraintAttributeSeparator")
                driver.keySeparator = Unquoted(value);
        }
    }
    flush();
    return driver;
}

void Register(const DriverValues& d)
{
    VRKXCreateInterfaceDriver(d.name.c_str(), d.kind, d.continuation.empty() ? '\0' : d.continuation[0],
                              d.delimiter.c_str(), d.escape, d.separator.c_str(), d.indexSeparator.c_str(),
                              d.keySeparator.c_str(), d.commentStart.c_str(), d.commentEnd.c_str());
    for (const DriverValues::Type& type : d.types)
        VRKXAddType(type.id, type.name.c_str(), type.defaultSize);
}

void EmptyKx()
{
    VRKXDeleteAllTables();
    VRKXDeleteAllVues();
    VRKXDeleteAllRegles();
    VRKXDeleteAllTablespaces();
}

// The objects window a test answers in the user's place.
struct ObjectsAnswer {
    int calls = 0;
    std::vector<std::string> names;
    std::vector<int> dropped; // positions the user unticks
    int result = 1;
};
ObjectsAnswer g_objects;

int AnswerObjects(const char* application, void*, int count, const char* const* names, int* keep)
{
    EXPECT_STREQ(application, "Vandrel");
    ++g_objects.calls;
    g_objects.names.assign(names, names + count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(keep[i], 1);
    for (int position : g_objects.dropped)
        keep[position] = 0;
    return g_objects.result;
}

class SqlReverse : public ::testing::Test {
protected:
    void SetUp() override
    {
        EmptyKx();
        Register(ShippedPostgreSql());
        VRKXInitOptionReverse(8, 2, 1, 1, 1, 1, 0);
        m_sink = VRKXSetTextSink(&RecordingSink);
        m_hook = VRKXSetWindowHook(VRKXWindowHook{nullptr, nullptr, &AnswerObjects});
        g_messages.clear();
        g_objects = ObjectsAnswer{};
    }
    void TearDown() override
    {
        VRKXSetTextSink(m_sink);
        VRKXSetWindowHook(m_hook);
        EmptyKx();
        VRKXDeleteInterfaceDriver();
        VRKXDeleteAllExtTypes();
        VRKXInitOptionReverse(8, 1, 1, 1, 1, 1, 1);
    }

    // Start and End on the script written to a file; End's answer.
    int Reverse(const std::string& script)
    {
        const std::string path = m_dir.File("script.sql");
        vtest::WriteAll(path, script);
        const int started = VRKXStartSQLReverse(path.c_str(), "Vandrel", nullptr, &g_control);
        const int ended = VRKXEndSQLReverse();
        EXPECT_EQ(started, ended);
        return ended;
    }

    static std::vector<std::string> Lines(int level)
    {
        std::vector<std::string> lines;
        for (const Message& m : g_messages)
            if (m.level == level)
                lines.push_back(m.line);
        return lines;
    }

    static std::vector<std::string> Tables()
    {
        std::vector<std::string> names;
        for (int t = 0; t < VRKXGetTablesCount(); ++t)
            names.emplace_back(VRKXGetTableExtAttValue(t, 1, 0));
        return names;
    }

    vtest::TempDir m_dir;
    VRKXTextSink m_sink = nullptr;
    VRKXWindowHook m_hook{};
};

using Names = std::vector<std::string>;

TEST_F(SqlReverse, TheFixtureScriptGivesTheGoldenDump)
{
    const std::string fixture = std::string(VANDREL_TEST_DATA_DIR) + "/kx/ventes-postgresql.sql";
    const std::string golden = std::string(VANDREL_TEST_DATA_DIR) + "/kx/ventes-postgresql.dump";
    const std::vector<unsigned char> script = vtest::ReadAll(fixture);
    ASSERT_EQ(Reverse(std::string(script.begin(), script.end())), 1);

    const std::string dump = vtest::KxDump();
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        vtest::WriteAll(golden, dump);
    const std::vector<unsigned char> expected = vtest::ReadAll(golden);
    EXPECT_EQ(dump, std::string(expected.begin(), expected.end()));

    // Nothing was beyond the reader; the function body's CREATE TABLE is no table.
    EXPECT_EQ(Lines(1), Names{});
    EXPECT_EQ(Lines(2), Names{});
    EXPECT_EQ(Tables(), (Names{"CLIENT", "COMMANDE", "article", "LIGNE"}));
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), static_cast<int>(std::string("IX_COMMANDE_CLIENT").size()));
    EXPECT_EQ(g_messages.back().line, "Reverse engineering terminé : 0 erreur(s), 0 avertissement(s)");
}

struct Unreadable {
    const char* script;
    int line, column;
    const char* expected;
};

TEST_F(SqlReverse, AnUnreadableStatementShowsLineColumnAndWhatWasExpectedAndTheRunGoesOn)
{
    const std::string deep = "CREATE TABLE T (A INTEGER DEFAULT " + std::string(300, '(') + "1" + std::string(300, ')') + ");";
    const std::vector<Unreadable> cases{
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
