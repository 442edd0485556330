// Generate, then reverse: the model VENTES written as a PostgreSQL script and
// run by psql comes back through the ODBC source with the same tables, keys
// and indexes; so does the script itself read as a script, and the SQLite
// file of the direct generation read as a database file. The SQLite
// script's UTF-8 comes back as the model's accents.

#include "CreationScriptRequest.h"
#include "ServerTools.h"
#include "VentesFixture.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "exchange/ReverseEngineering.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "records/Controle.h"
#include "support/OdbcSources.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/ReverseFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The ODBC source window answered with one of the process's sources.
const char* g_source = vtest::OdbcSources::kPostgres;

int AnswerSource(const char*, void*, char* source, char* user, char* password)
{
    std::strncpy(source, g_source, 255);
    std::strncpy(user, "vandrel", 128);
    password[0] = '\0';
    return 1;
}

class ReverseRoundTrip : public ::testing::Test {
protected:
    ReverseRoundTrip() : view(&doc)
    {
        vtest::OpenVentesWithShippedDrivers(doc, drivers, scripts);
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> int {
            boxes.push_back(request.text.ToUtf8());
            return IDNO;
        });
        VRKXWindowHook hook{};
        hook.odbcSource = &AnswerSource;
        previousHook = VRKXSetWindowHook(hook);
    }
    ~ReverseRoundTrip() override
    {
        VRKXSetWindowHook(previousHook);
        SetMessageBoxHandler(previous);
    }

    // The generation of `driverName` into `path`, with the options a test sets.
    void Generate(const char* driverName, const std::string& path,
                  const std::function<void(CScriptGenerationOptions&)>& options)
    {
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            const BOOL found = vtest::AnswerCreationScript(request, doc, driverName, path, "VENTERUL.SQL", &profile);
            options(request.options);
            return found;
        };
        CTransformationMLDMPD run;
        run.Run(&view);
    }

    // The source reversed into a new logical model.
    static void ReverseInto(CMessageDoc& target, const char* driverFile, SHORT kind, const std::string& path)
    {
        vtest::RegisteredDriver driver(driverFile);
        target.SetModelKind(CMessageDoc::kLogical);
        target.SetInteractive(FALSE);
        CDiagramState targetView(&target);
        CReverseEngineering run(&targetView, kind, CString::FromAnsi(path.c_str()));
        run.Run();
        EXPECT_TRUE(vtest::KxIsEmpty());
    }

    // A new logical model reversed from the source, described without the
    // names a source may give anew.
    std::string Reverse(const char* driverFile, SHORT kind, const std::string& path)
    {
        CMessageDoc target;
        ReverseInto(target, driverFile, kind, path);
        return vtest::DescribeLogicalModel(target, false);
    }

    // The creation script of another model, at `path`.
    void GenerateOf(CMessageDoc& model, const std::string& path, const char* driverName = "PostgreSQL")
    {
        CDiagramState modelView(&model);
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            return vtest::AnswerCreationScript(request, model, driverName, path, "RULES.SQL", &profile);
        };
        CTransformationMLDMPD run;
        run.Run(&modelView);
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    vtest::BubbleFrame frame;
    vtest::RecordingLayout layout;
    vtest::GenerationDialogDouble dialogs;
    CMessageDoc doc;
    CDiagramState view;
    CControle profile{"Contrôle", 3, ""};
    std::vector<std::string> boxes;
    MessageBoxHandler previous;
    VRKXWindowHook previousHook{};
};

} // namespace

TEST_F(ReverseRoundTrip, ThePostgreSQLScriptComesBackThroughTheServerAndAsAScript)
{
    const std::string script = scripts.File("VENTES.SQL");
    // The referential rules declared in the script, where a reverse reads them.
    Generate("PostgreSQL", script, [](CScriptGenerationOptions& o) {
        o.CreateViews = 0;
        o.DeclarativeConstraints = 1;
    });
    const std::string model = vtest::DescribeLogicalModel(doc, false);
    ASSERT_NE(model.find("table LIVRAISON"), std::string::npos) << model;
    const std::string asScript = Reverse("postgresql.txt", CReverseEngineering::kScript, script);
    const vtest::OdbcSources& sources = vtest::OdbcSources::Get();
    ASSERT_TRUE(sources.Usable());
    sources.ResetPostgres();
    // The script's Windows-1252 bytes reach psql's command line as UTF-8.
    const std::vector<unsigned char> bytes = vtest::ReadAll(script);
    sources.Psql(CString::FromAnsi(std::string(bytes.begin(), bytes.end()).c_str()).ToUtf8());
    g_source = vtest::OdbcSources::kPostgres;
    const std::string throughServer = Reverse("postgresql.txt", CReverseEngineering::kOdbc, "");
    EXPECT_EQ(asScript, model);
    EXPECT_EQ(throughServer, model);
}

TEST_F(ReverseRoundTrip, TheSQLiteDirectGenerationComesBackAsADatabaseFileAndThroughItsSource)
{
    const std::string file = scripts.File("VENTES.db");
    Generate("SQLite direct", file, [](CScriptGenerationOptions& o) {
        o.CreateTables = o.ForeignKeys = 1;
        o.CreateViews = 0;
        o.ForeignKeyIndexes = o.AlternateKeyIndexes = o.OtherIndexes = 1;
    });
    const std::string model = vtest::DescribeLogicalModel(doc, false);
    ASSERT_NE(model.find("table LIVRAISON"), std::string::npos) << model;
    const std::string reversed = Reverse("sqlite-direct.txt", CReverseEngineering::kDatabase, file);
    EXPECT_EQ(reversed, model);
    // The same file as the process's SQLite source.
    const vtest::OdbcSources& sources = vtest::OdbcSources::Get();
    ASSERT_TRUE(sources.Usable());
    sources.ResetSqlite();
    const std::vector<unsigned char> bytes = vtest::ReadAll(file);
    vtest::WriteAll(sources.SqliteFile(), std::string(bytes.begin(), bytes.end()));
    g_source = vtest::OdbcSources::kSqlite;
    EXPECT_EQ(Reverse("sqlite-direct.txt", CReverseEngineering::kOdbc, ""), model);
}

// A script's defaults come back as the model writes them: a character
// default as the text its literal stands for, quoted once again by the
// generation; a number and an expression as they are. A default that would
// end its statement is refused at the generation, as one typed in the model.
TEST_F(ReverseRoundTrip, ScriptDefaultsComeBackAsTheModelWritesThem)
{
    const std::string reversed = scripts.File("DEFAULTS.SQL");
    vtest::WriteAll(reversed, "CREATE TABLE T (\r\n  N INTEGER NOT NULL,\r\n  A VARCHAR(10) DEFAULT 'x''y',\r\n"
                              "  B INTEGER DEFAULT 0,\r\n  C DATE DEFAULT CURRENT_DATE,\r\n  PRIMARY KEY (N)\r\n);\r\n");
    CMessageDoc model;
    ReverseInto(model, "postgresql.txt", CReverseEngineering::kScript, reversed);
    auto* table = static_cast<CTable*>(model.FindObject(CTable::kTypeCode, "T"));
    ASSERT_NE(table, nullptr);
    const std::vector<std::pair<const char*, const char*>> defaults = {{"A", "x'y"}, {"B", "0"}, {"C", "CURRENT_DATE"}};
    for (const auto& [name, value] : defaults) {
        CAttribut* attribute = table->FindAttribute(CString("T.") + name, FALSE);
        ASSERT_NE(attribute, nullptr) << name;
        EXPECT_EQ(attribute->GetDefaultValue(), CString(value)) << name;
    }
    const std::string generated = scripts.File("T.SQL");
    boxes.clear(); // the reverse's layout question
    GenerateOf(model, generated);
    EXPECT_EQ(boxes, std::vector<std::string>());
    const std::vector<unsigned char> bytes = vtest::ReadAll(generated);
    const std::string text(bytes.begin(), bytes.end());
    for (const char* written : {"DEFAULT 'x''y'", "DEFAULT 0", "DEFAULT CURRENT_DATE"})
        EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
    vtest::PostgresServer server;
    ASSERT_TRUE(server.Usable());
    const std::string db = server.NewDatabase("defaults");
    const vtest::ProgramRun ran = server.Psql(db, {"-f", generated});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    EXPECT_EQ(server.Query(db, "INSERT INTO T (N) VALUES (1); SELECT A, B, C = CURRENT_DATE FROM T"), "x'y|0|t\n");
    // The server's catalogue gives the same default back.
    const vtest::OdbcSources& sources = vtest::OdbcSources::Get();
    ASSERT_TRUE(sources.Usable());
    sources.ResetPostgres();
    sources.PsqlFile(generated);
    g_source = vtest::OdbcSources::kPostgres;
    CMessageDoc throughServer;
    ReverseInto(throughServer, "postgresql.txt", CReverseEngineering::kOdbc, "");
    auto* served = static_cast<CTable*>(throughServer.FindObject(CTable::kTypeCode, "t"));
    ASSERT_NE(served, nullptr) << vtest::DescribeLogicalModel(throughServer);
    CAttribut* a = served->FindAttribute(served->GetName() + ".a", FALSE);
    ASSERT_NE(a, nullptr) << vtest::DescribeLogicalModel(throughServer);
    EXPECT_EQ(a->GetDefaultValue(), CString("x'y"));

    const std::string marker = scripts.File("MARKER");
    vtest::WriteAll(reversed, "CREATE TABLE H (N INTEGER NOT NULL, D DATE DEFAULT CURRENT_DATE \\! touch " + marker +
                                  " #\r\n, PRIMARY KEY (N));\r\n");
    CMessageDoc hostile;
    ReverseInto(hostile, "postgresql.txt", CReverseEngineering::kScript, reversed);
    ASSERT_NE(hostile.FindObject(CTable::kTypeCode, "H"), nullptr);
    boxes.clear();
    GenerateOf(hostile, scripts.File("H.SQL"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(":\nH.D\n"), std::string::npos) << boxes[0];
}

// The SQLite driver writes its scripts in UTF-8: its creation script comes
// back through the reverse with the model's accents, as does a PostgreSQL
// script in the program's code page.
TEST_F(ReverseRoundTrip, TheSQLiteScriptComesBackWithItsAccents)
{
    const auto defaultOf = [](CMessageDoc& model) {
        auto* table = static_cast<CTable*>(model.FindObject(CTable::kTypeCode, "T"));
        CAttribut* attribute = table ? table->FindAttribute("T.A", FALSE) : nullptr;
        return attribute ? attribute->GetDefaultValue().ToUtf8() : std::string("no T.A");
    };
    const std::string source = scripts.File("SOURCE.SQL");
    vtest::WriteAll(source, "CREATE TABLE T (\r\n  N INTEGER NOT NULL,\r\n  A VARCHAR(20) DEFAULT 'd\xE9pendent',\r\n"
                            "  PRIMARY KEY (N)\r\n);\r\n");
    CMessageDoc model;
    ReverseInto(model, "postgresql.txt", CReverseEngineering::kScript, source);
    ASSERT_EQ(defaultOf(model), "dépendent");

    const std::string generated = scripts.File("T.SQL");
    GenerateOf(model, generated, "SQLite");
    const std::vector<unsigned char> bytes = vtest::ReadAll(generated);
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_NE(text.find("DEFAULT 'd\xC3\xA9pendent'"), std::string::npos) << text;
    CMessageDoc reversed;
    ReverseInto(reversed, "sqlite.txt", CReverseEngineering::kScript, generated);
    EXPECT_EQ(defaultOf(reversed), "dépendent") << vtest::DescribeLogicalModel(reversed);
}
