// The ODBC reverse on the test command's PostgreSQL cluster and on an SQLite
// file, through the driver manager and Debian's drivers: the same schema
// reads the same from both, names reach the catalogue as names, the password
// is shown nowhere, and a failed or cancelled source answers 0.

#include "platform/dao/Dao.h"
#include "platform/kx/KX.h"
#include "platform/kx/KxOdbc.h"
#include "support/OdbcSources.h"
#include "support/Programs.h"
#include "support/TestSupport.h"

#include "OdbcReverseFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vtest::OdbcSources;
using vtest::ReverseAnswers;
using vtest::ReverseRunScope;

struct Source {
    const char* name;
    bool postgres;
};
const Source kSources[] = {{OdbcSources::kPostgres, true}, {OdbcSources::kSqlite, false}};

// The source emptied and given `sql`.
bool Prepare(const Source& source, const std::string& sql)
{
    const OdbcSources& sources = OdbcSources::Get();
    if (!sources.Usable())
        return false;
    if (source.postgres) {
        sources.ResetPostgres();
        sources.Psql(sql);
    } else {
        sources.ResetSqlite();
        const vtest::ProgramRun run = vtest::RunProgram(vtest::FindProgram("sqlite3"), {sources.SqliteFile(), sql});
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
    return true;
}

int Reverse(ReverseAnswers& answers, const char* source, bool chooseObjects = false)
{
    answers.dataSource = source;
    ReverseRunScope scope(answers, chooseObjects);
    const int started = VRKXStartODBCReverse("Vandrel", nullptr, nullptr);
    const int ended = VRKXEndODBCReverse();
    EXPECT_EQ(started, ended);
    return ended;
}

} // namespace

TEST(OdbcReverse, BothSourcesReadTablesColumnsKeysAndIndexesAlike)
{
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        if (!Prepare(source, vtest::kReverseSchema))
            return;
        ReverseAnswers answers;
        answers.dataSource = source.name;
        ReverseRunScope scope(answers);
        ASSERT_EQ(VRKXStartODBCReverse("Vandrel", nullptr, nullptr), 1) << answers.All();
        EXPECT_EQ(VRKXEndODBCReverse(), 1);
        EXPECT_EQ(vtest::KxTablesSummary(), vtest::kReverseSchemaSummary) << answers.All();
        EXPECT_EQ(answers.sourceAsked, 1);
        EXPECT_FALSE(answers.SaidAnywhere(answers.password)) << answers.All();
        EXPECT_TRUE(answers.Said("client", 0)) << answers.All();
        if (source.postgres) {
            // PostgreSQL names every key; the longest name read sets the maximum code length.
            const int commande = VRKXFindIndexTable("commande");
            EXPECT_STREQ(VRKXGetPKExtAttValue(commande, 1, 0), "pk_commande");
            EXPECT_STREQ(VRKXGetFKExtAttValue(commande, 0, 1, 0), "fk_commande_client");
            EXPECT_STREQ(VRKXGetAKExtAttValue(VRKXFindIndexTable("client"), 0, 1, 0), "uq_client_code");
            EXPECT_EQ(VRKXGetTailleCodeMaxi(), 18);
        } else {
            // SQLite's driver names no foreign key: the read-back makes the names.
            EXPECT_STREQ(VRKXGetFKExtAttValue(VRKXFindIndexTable("commande"), 0, 1, 0), "");
            // The same file through the database layer reads the same.
            VRKXDeleteAllTables();
            ASSERT_EQ(VRKXStartDAOReverse(OdbcSources::Get().SqliteFile().c_str(), "Vandrel", nullptr, nullptr), 1);
            EXPECT_EQ(VRKXEndDAOReverse(), 1);
            EXPECT_EQ(vtest::KxTablesSummary(), vtest::kReverseSchemaSummary) << answers.All();
        }
    }
}

// A name that would end a quoted name in SQL text is read as a name, and
// pattern characters in names match only themselves.
TEST(OdbcReverse, NamesReachTheCatalogueAsNames)
{
    const std::string sql = "CREATE TABLE \"a\"\"; DROP TABLE b; --\" (q INTEGER PRIMARY KEY);\n"
                            "CREATE TABLE b (w INTEGER);\n"
                            "CREATE TABLE a_b (x INTEGER);\n"
                            "CREATE TABLE axb (y INTEGER, z INTEGER);\n"
                            "CREATE INDEX ix_axb ON axb (y);\n"
                            "CREATE TABLE \"c%d\" (k INTEGER);\n"
                            "CREATE TABLE cxd (m INTEGER);\n"
                            "CREATE TABLE \"élève\" (\"prénom\" VARCHAR(20));\n";
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        if (!Prepare(source, sql))
            return;
        ReverseAnswers answers;
        answers.dataSource = source.name;
        ReverseRunScope scope(answers);
        ASSERT_EQ(VRKXStartODBCReverse("Vandrel", nullptr, nullptr), 1) << answers.All();
        VRKXEndODBCReverse();
        EXPECT_EQ(vtest::KxColumnsOf("a\"; DROP TABLE b; --"), "q");
        EXPECT_EQ(vtest::KxColumnsOf("b"), "w");
        EXPECT_EQ(vtest::KxColumnsOf("a_b"), "x");
        EXPECT_EQ(vtest::KxColumnsOf("axb"), "y z");
        EXPECT_EQ(vtest::KxColumnsOf("c%d"), "k");
        EXPECT_EQ(vtest::KxColumnsOf("cxd"), "m");
        // UTF-8 at the driver, Windows-1252 in KX.
        EXPECT_EQ(vtest::KxColumnsOf("\xE9l\xE8ve"), "pr\xE9nom");
        EXPECT_EQ(VRKXGetTableIndexesCount(VRKXFindIndexTable("a_b")), 0);
        const int injected = VRKXFindIndexTable("a\"; DROP TABLE b; --");
        ASSERT_GE(injected, 0);
        EXPECT_EQ(VRKXGetPKAttributesCount(injected), 1);
        EXPECT_EQ(VRKXGetTableIndexesCount(injected), 0); // its key's own index is no index of the model
        // Read by the catalogue, never run: b is still there.
        const OdbcSources& sources = OdbcSources::Get();
        const std::string b = source.postgres
                                  ? sources.PsqlQuery("SELECT count(*) FROM b")
                                  : vtest::RunProgram(vtest::FindProgram("sqlite3"),
                                                      {sources.SqliteFile(), "SELECT count(*) FROM b"}).output;
        EXPECT_EQ(b, "0\n");
    }
}

TEST(OdbcReverse, PostgresViewIsReadWithItsColumns)
{
    const Source& source = kSources[0];
    if (!Prepare(source, std::string(vtest::kReverseSchema) + "CREATE VIEW v_client AS SELECT id, nom FROM client;"))
        return;
    ReverseAnswers answers;
    answers.dataSource = source.name;
    ReverseRunScope scope(answers);
    ASSERT_EQ(VRKXStartODBCReverse("Vandrel", nullptr, nullptr), 1) << answers.All();
    VRKXEndODBCReverse();
    ASSERT_EQ(VRKXGetVuesCount(), 1);
    EXPECT_EQ(VRKXFindIndexTable("v_client"), -1);
    EXPECT_STREQ(VRKXGetVueExtAttValue(0, 1, 0), "v_client");
    EXPECT_EQ(VRKXIsUserSqlVue(0), 0);
    ASSERT_EQ(VRKXGetVueAttributesCount(0), 2);
    EXPECT_STREQ(VRKXGetAttributeVueExtAttValue(0, 1, 1, 0), "nom");
    EXPECT_STREQ(VRKXGetAttributeVueExtAttValue(0, 1, 109, 0), "366");
    EXPECT_STREQ(VRKXGetAttributeVueExtAttValue(0, 1, 107, 0), "30");
}

TEST(OdbcReverse, ObjectWindowKeepsTheChosenTables)
{
    const Source& source = kSources[1];
    if (!Prepare(source, vtest::kReverseSchema))
        return;
    ReverseAnswers answers;
    answers.keep = {"client", "commande"};
    answers.dataSource = source.name;
    ReverseRunScope scope(answers, true);
    ASSERT_EQ(VRKXStartODBCReverse("Vandrel", nullptr, nullptr), 1) << answers.All();
    VRKXEndODBCReverse();
    EXPECT_EQ(answers.objectsAsked, 1);
    EXPECT_TRUE(answers.passwordWipedBeforeObjects);
    EXPECT_EQ(VRKXGetTablesCount(), 2);
    EXPECT_EQ(VRKXGetTableFKCount(VRKXFindIndexTable("commande")), 1);
}

TEST(OdbcReverse, FailedOrCancelledSourceAnswers0AndShowsNoPassword)
{
    if (!OdbcSources::Get().Usable())
        return;
    {
        ReverseAnswers answers;
        EXPECT_EQ(Reverse(answers, "NoSuchSource"), 0);
        EXPECT_TRUE(answers.Said("NoSuchSource", 2)) << answers.All();
        EXPECT_FALSE(answers.SaidAnywhere(answers.password)) << answers.All();
        EXPECT_EQ(VRKXGetTablesCount(), 0);
    }
    {
        // A user the server does not know: the driver's refusal is shown, the password is not.
        ReverseAnswers answers;
        answers.user = "nobody_here";
        EXPECT_EQ(Reverse(answers, OdbcSources::kPostgres), 0);
        EXPECT_TRUE(answers.Said("nobody_here", 2)) << answers.All();
        EXPECT_FALSE(answers.SaidAnywhere(answers.password)) << answers.All();
    }
    {
        ReverseAnswers answers;
        answers.sourceAnswer = 0;
        EXPECT_EQ(Reverse(answers, OdbcSources::kSqlite), 0);
        EXPECT_EQ(answers.sourceAsked, 1);
        EXPECT_EQ(VRKXGetTablesCount(), 0);
    }
    {
        // No window installed: nothing to connect to.
        ReverseAnswers answers;
        answers.dataSource = OdbcSources::kSqlite;
        ReverseRunScope scope(answers);
        const VRKXWindowHook installed = VRKXSetWindowHook(VRKXWindowHook{});
        EXPECT_EQ(VRKXStartODBCReverse("Vandrel", nullptr, nullptr), 0);
        EXPECT_EQ(VRKXEndODBCReverse(), 0);
        EXPECT_EQ(answers.lines.empty(), false);
        VRKXSetWindowHook(installed);
    }
}

// The type a catalogue answers, through the registered driver's list:
// PostgreSQL's own short names, SQLite's declared types, unknown names.
TEST(OdbcReverse, CatalogueTypesMapThroughTheDriversList)
{
    ReverseAnswers answers;
    ReverseRunScope scope(answers);
    struct Case {
        const char* name;
        int sqlType;
        const char* text;
        int effective;
    } const cases[] = {
        {"int4", 4, "INTEGER", 4},
        {"varchar", 12, "varchar", 12},   // listed as it is, whatever the case
        {"bool", 12, "BOOLEAN", -7},      // a boolean answered as text of 5: no length; not listed, the free type
        {"float8", 8, "DOUBLE", 8},        // the list has DOUBLE, not DOUBLE PRECISION
        {"timestamptz", 93, "TIMESTAMP WITH TIME ZONE", 93}, // not DATETIME: the zone is no part of it
        {"numeric(12,2)", 8, "numeric(12,2)", 8},
        {"text", -1, "text", -1},
        {"geometry", -4, "geometry", -4},  // no standard name listed: the free type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kx::CatalogueType type = kx::CatalogueTypeOf(c.name, c.sqlType);
        EXPECT_EQ(std::string(type.text.GetString()), c.text);
        EXPECT_EQ(type.sqlType, c.effective);
    }
    EXPECT_TRUE(kx::TakesLength(12));
    EXPECT_FALSE(kx::TakesLength(-7));
    EXPECT_TRUE(kx::TakesDecimals(2));
    EXPECT_FALSE(kx::TakesDecimals(4));
}

// A file the database layer made (as the direct generation makes one), with
// the layer's own records table: both reverses read the model's tables only,
// and the same way.
TEST(OdbcReverse, LayerMadeFileReadsAlikeThroughBothReverses)
{
    const OdbcSources& sources = OdbcSources::Get();
    if (!sources.Usable())
        return;
    sources.ResetSqlite();
    {
        CDaoDatabase database;
        database.Create(sources.SqliteFile().c_str());
        auto field = [](const char* name, short type, long size, BOOL required) {
            CDaoFieldInfo info;
            info.m_strName = name;
            info.m_nType = type;
            info.m_lSize = size;
            info.m_bRequired = required;
            info.m_lAttributes = type == dbText ? dbVariableField : dbFixedField;
            return info;
        };
        auto index = [](const char* name, std::vector<std::pair<const char*, BOOL>> columns, BOOL primary, BOOL unique,
                        BOOL foreign) {
            CDaoIndexInfo info;
            info.m_strName = name;
            for (const auto& [column, descending] : columns)
                info.m_fields.push_back(CDaoIndexFieldInfo{column, descending});
            info.m_nFields = static_cast<short>(info.m_fields.size());
            info.m_bPrimary = primary;
            info.m_bUnique = unique;
            info.m_bRequired = primary;
            info.m_bForeign = foreign;
            return info;
        };
        for (const char* name : {"PAYS", "CLIENT"}) {
            CDaoTableDef table(&database);
            table.Create(name);
            std::vector<CDaoFieldInfo> fields{field("CODE", dbText, 3, TRUE), field("NOM", dbText, 40, FALSE)};
            if (std::string(name) == "CLIENT")
                fields.push_back(field("PAYS", dbText, 3, FALSE));
            for (CDaoFieldInfo& f : fields)
                table.CreateField(f);
            const std::string key = std::string("PK_") + name;
            std::vector<CDaoIndexInfo> indexes{index(key.c_str(), {{"CODE", FALSE}}, TRUE, TRUE, FALSE)};
            if (std::string(name) == "CLIENT")
                indexes.push_back(index("FK_CLIENT_PAYS", {{"PAYS", TRUE}}, FALSE, FALSE, TRUE));
            for (CDaoIndexInfo& i : indexes) {
                i.m_pFieldInfos = i.m_fields.data(); // the record was copied
                table.CreateIndex(i);
            }
            table.Append();
        }
        CDaoRelationInfo relation;
        relation.m_strName = "FK_CLIENT_PAYS";
        relation.m_strTable = "PAYS";
        relation.m_strForeignTable = "CLIENT";
        relation.m_fields.push_back(CDaoRelationFieldInfo{"CODE", "PAYS"});
        relation.m_pFieldInfos = relation.m_fields.data();
        relation.m_nFields = 1;
        database.CreateRelation(relation);
    }
    const std::string expected = "table CLIENT\n"
                                 "  column CODE type=366 length=3 decimals= mandatory=T\n"
                                 "  column NOM type=366 length=40 decimals= mandatory=F\n"
                                 "  column PAYS type=366 length=3 decimals= mandatory=F\n"
                                 "  primary key CODE\n"
                                 "  index FK_CLIENT_PAYS unique=F PAYS-\n"
                                 "  foreign key -> PAYS PAYS=CODE cascade=\n"
                                 "table PAYS\n"
                                 "  column CODE type=366 length=3 decimals= mandatory=T\n"
                                 "  column NOM type=366 length=40 decimals= mandatory=F\n"
                                 "  primary key CODE\n";
    ReverseAnswers answers;
    answers.dataSource = OdbcSources::kSqlite;
    ReverseRunScope scope(answers);
    ASSERT_EQ(VRKXStartODBCReverse("Vandrel", nullptr, nullptr), 1) << answers.All();
    VRKXEndODBCReverse();
    EXPECT_EQ(vtest::KxTablesSummary(), expected);
    VRKXDeleteAllTables();
    ASSERT_EQ(VRKXStartDAOReverse(sources.SqliteFile().c_str(), "Vandrel", nullptr, nullptr), 1) << answers.All();
    VRKXEndDAOReverse();
    EXPECT_EQ(vtest::KxTablesSummary(), expected);
}

// The SQL reverse's fixture script, run on the cluster and read back through
// ODBC, gives what the SQL reverse reads of the script itself (the view
// excepted: its CHECK OPTION is one PostgreSQL refuses on a grouped view).
TEST(OdbcReverse, ScriptRunOnTheClusterReadsAsTheScriptReads)
{
    const OdbcSources& sources = OdbcSources::Get();
    if (!sources.Usable())
        return;
    const std::vector<unsigned char> bytes = vtest::ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/kx/ventes-postgresql.sql");
    std::string script(bytes.begin(), bytes.end());
    script = script.substr(0, script.find("CREATE VIEW"));
    vtest::TempDir folder;
    const std::string path = folder.File("ventes.sql");
    vtest::WriteAll(path, script);
    sources.ResetPostgres();
    sources.PsqlFile(path);

    ReverseAnswers answers;
    answers.dataSource = OdbcSources::kPostgres;
    ReverseRunScope scope(answers, false, vtest::kPostgresTypes);
    ASSERT_EQ(VRKXStartSQLReverse(path.c_str(), "Vandrel", nullptr, nullptr), 1) << answers.All();
    VRKXEndSQLReverse();
    const std::string fromScript = vtest::KxTablesSummaryIgnoringCase();
    VRKXDeleteAllTables();
    ASSERT_EQ(VRKXStartODBCReverse("Vandrel", nullptr, nullptr), 1) << answers.All();
    VRKXEndODBCReverse();
    std::string fromCatalogue = vtest::KxTablesSummaryIgnoringCase();
    // "REFERENCES CLIENT" names no column: the read-back takes the key's, which the catalogue names.
    const std::string named = "CLIENT_FACTURE=NUM_CLIENT";
    ASSERT_NE(fromCatalogue.find(named), std::string::npos);
    fromCatalogue.replace(fromCatalogue.find(named), named.size(), "CLIENT_FACTURE=");
    EXPECT_EQ(fromCatalogue, fromScript);
    EXPECT_EQ(VRKXGetTablesCount(), 4);
    // A type with time zone is none of the list's, from either source.
    const int client = VRKXFindIndexTable("client");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(client, VRKXFindIndexAttribute(client, "cree"), 121, 0),
                 "TIMESTAMP WITH TIME ZONE");
}
