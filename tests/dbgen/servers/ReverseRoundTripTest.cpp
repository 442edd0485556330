// Generate, then reverse: the model VENTES written as a PostgreSQL script and
// run by psql comes back through the ODBC source with the same tables, keys
// and indexes; so does the script itself read as a script, and the SQLite
// file of the direct generation read as a database file.

#include "CreationScriptRequest.h"
#include "VentesFixture.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "exchange/ReverseEngineering.h"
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

    // A new logical model reversed from the source, described without the
    // names a source may give anew.
    std::string Reverse(const char* driverFile, SHORT kind, const std::string& path)
    {
        vtest::RegisteredDriver driver(driverFile);
        CMessageDoc target;
        target.SetModelKind(CMessageDoc::kLogical);
        target.SetInteractive(FALSE);
        CDiagramState targetView(&target);
        CReverseEngineering run(&targetView, kind, CString::FromAnsi(path.c_str()));
        run.Run();
        EXPECT_TRUE(vtest::KxIsEmpty());
        return vtest::DescribeLogicalModel(target, false);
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
