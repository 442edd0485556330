// The demonstration workspace (resources/demo) works from end to end: its
// models are what their makers make, each passes its check, and its logical
// model, shipped or made again by the transformation of the shipped
// conceptual model, gives scripts that PostgreSQL and sqlite3 run as the
// drivers' instructions say and a database file through the direct
// generation, each of which then records a sale and refuses what the model
// forbids. VANDREL_UPDATE_FIXTURES=1 writes the shipped models again.

#include "DemoModels.h"
#include "ServerTools.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "document/ListControles.h"
#include "document/ListDriverSGBD.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kShipped = std::string(VANDREL_SOURCE_DIR) + "/resources/demo/";
const char* const kModelFiles[] = {"ventes.mcd", "ventes.mlr", "ventes.mga"};

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The model saved at the makers' time (the save stamps it); its bytes.
std::vector<unsigned char> Saved(CMessageDoc& doc, const std::string& path)
{
    CTime::SetFixedCurrentTime(vtest::demo::kMadeAt);
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    CTime::SetFixedCurrentTime(0);
    return vtest::ReadAll(path);
}

// Settings of its own, the application and the style tables the figures
// are drawn with, as the program has them.
class DemoWorkspace : public ::testing::Test {
protected:
    DemoWorkspace()
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
    }

    // A copy of the shipped model, opened.
    void OpenShipped(CMessageDoc& doc, const char* file)
    {
        const std::string copy = files.File(file);
        std::filesystem::copy_file(kShipped + file, copy, std::filesystem::copy_options::overwrite_existing);
        doc.SetInteractive(FALSE);
        ASSERT_TRUE(doc.OnOpenDocument(copy.c_str())) << file;
    }

    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables tables;
    vtest::TempDir files;
};

} // namespace

TEST_F(DemoWorkspace, TheShippedModelsAreTheMakersModelsAndKeepTheirBytes)
{
    vtest::demo::Models made;
    ASSERT_EQ(made.failedStep, "");
    EXPECT_EQ(made.boxes, std::vector<std::string>{});
    CMessageDoc* docs[] = {&made.conceptual, &made.logical, &made.processing};
    vtest::TempDir madeDir;
    for (int i = 0; i < 3; ++i) {
        const char* file = kModelFiles[i];
        SCOPED_TRACE(file);
        const std::vector<unsigned char> bytes = Saved(*docs[i], madeDir.File(file));
        if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
            vtest::WriteAll(kShipped + file, std::string(bytes.begin(), bytes.end()));
        const std::vector<unsigned char> shipped =
            vtest::ModelBytesBeforeClosingRecord(vtest::ReadAll(kShipped + file), "ventes");
        EXPECT_TRUE(shipped == vtest::ModelBytesBeforeClosingRecord(bytes, "ventes"))
            << "the maker's model differs from the shipped one (" << bytes.size() << " bytes saved)";

        // Opened and saved again, the shipped model keeps its bytes.
        CMessageDoc reread;
        OpenShipped(reread, file);
        EXPECT_TRUE(vtest::ModelBytesBeforeClosingRecord(Saved(reread, files.File(file)), "ventes") == shipped);
    }
}

// The profile "Cohérence" of each model kind, as the program makes it, with
// every kind of object it lists checked: nothing to report but what a
// processing model cannot give (its messages stand for documents of no model).
TEST_F(DemoWorkspace, EachShippedModelPassesItsCheck)
{
    const struct {
        const char* file;
        WORD kind;
        std::set<std::string> reported;
    } cases[] = {
        {"ventes.mcd", CMessageDoc::kConceptual, {}},
        {"ventes.mlr", CMessageDoc::kLogical, {}},
        {"ventes.mga", CMessageDoc::kProcessing, {"COMMANDE 83", "BON_LIVRAISON 83"}},
    };
    CListControles profiles;
    profiles.CreateDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CMessageDoc doc;
        OpenShipped(doc, c.file);
        CControle* profile = profiles.GetDefaultControle(c.kind);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->GetName(), "Cohérence");
        for (POSITION pos = profile->GetItems().GetHeadPosition(); pos;)
            profile->SetKindControlled(static_cast<CControleItem*>(profile->GetItems().GetNext(pos))->GetTypeCode(),
                                       TRUE);
        CResultatControle run(profile);
        doc.CheckModel(&run);
        std::set<std::string> reported;
        for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
            const auto* message = static_cast<CControleMessage*>(run.GetMessages()[i]);
            reported.insert(message->GetObject()->GetName().ToUtf8() + " " + std::to_string(message->GetCode()));
        }
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(run.GetErrorCount(), 0);
    }
}

namespace {

// A sale recorded in the database the model makes, and what the model
// forbids refused: each statement and whether the database takes it.
struct Step {
    const char* sql;
    bool accepted;
};
const Step kSale[] = {
    {"INSERT INTO CLIENT (NUM_CLIENT, NOM, VILLE) VALUES (1, 'Durand', 'Lyon')", true},
    {"INSERT INTO SOCIETE (NUM_CLIENT, SIRET) VALUES (1, '12345678900011')", true},
    {"INSERT INTO PRODUIT (REF_PRODUIT, LIBELLE, PRIX_UNITAIRE) VALUES ('VIS-0440', 'Vis 4 x 40', 0.12)", true},
    {"INSERT INTO PRODUIT (REF_PRODUIT, LIBELLE, PRIX_UNITAIRE) VALUES ('ECR-0004', 'Ecrou 4', 0.05)", true},
    {"INSERT INTO COMMANDE (NUM_COMMANDE, NUM_CLIENT_CLIENT, DATE_COMMANDE) VALUES (10, 1, '2026-01-05')", true},
    {"INSERT INTO CONTENIR (NUM_COMMANDE, REF_PRODUIT, QUANTITE, PRIX_VENTE) VALUES (10, 'VIS-0440', 500, 0.10)", true},
    // R_QUANTITE.
    {"INSERT INTO CONTENIR (NUM_COMMANDE, REF_PRODUIT, QUANTITE, PRIX_VENTE) VALUES (10, 'ECR-0004', 0, 0.05)", false},
    // The references.
    {"INSERT INTO COMMANDE (NUM_COMMANDE, NUM_CLIENT_CLIENT, DATE_COMMANDE) VALUES (11, 7, '2026-01-06')", false},
    {"INSERT INTO CONTENIR (NUM_COMMANDE, REF_PRODUIT, QUANTITE, PRIX_VENTE) VALUES (10, 'CLOU-01', 3, 0.01)", false},
    {"INSERT INTO PARTICULIER (NUM_CLIENT, PRENOM) VALUES (9, 'Paul')", false},
    // A client has a name.
    {"INSERT INTO CLIENT (NUM_CLIENT) VALUES (2)", false},
};
// Each statement of the sale run, taken or refused as the model says.
template <class Run> void ExpectSale(Run run)
{
    for (const Step& step : kSale) {
        const vtest::ProgramRun done = run(step.sql);
        EXPECT_EQ(done.exitCode == 0, step.accepted) << step.sql << "\n" << done.output;
    }
}
// What the sale leaves: clients, companies, orders, lines.
const char kSaleOutcome[] = "SELECT (SELECT count(*) FROM CLIENT) || ' ' || (SELECT count(*) FROM SOCIETE) || ' ' || "
                            "(SELECT count(*) FROM COMMANDE) || ' ' || (SELECT count(*) FROM CONTENIR)";
// sqlite3 on the file with the references enforced, as an application opens it.
vtest::ProgramRun SqliteStatement(const std::string& db, const char* sql)
{
    return vtest::RunProgram(vtest::FindProgram("sqlite3"),
                             {"-bail", db, std::string("PRAGMA foreign_keys = ON; ") + sql});
}
const char kTablesQuery[] = "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                            "AND name NOT LIKE '\\_vandrel\\_%' ESCAPE '\\' ORDER BY name";

// The logical model of the demonstration, shipped or made again from the
// shipped conceptual model, with the shipped drivers installed and the
// generations answered as their dialogs come up: the driver, the file and
// the database's name chosen, every other choice left as proposed.
class DemoDatabase : public DemoWorkspace, public ::testing::WithParamInterface<bool> {
protected:
    DemoDatabase()
    {
        const CString section = GetDLLText(30);
        WriteRegString(section, GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
        WriteRegString(section, GetDLLText(31 + kDirScripts), CString((files.Path() + "/").c_str()));
        EXPECT_EQ(CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers"), 3);
        profiles.CreateDefaults();
        if (GetParam()) {
            OpenShipped(conceptual, "ventes.mcd");
            std::vector<std::string> transformBoxes;
            EXPECT_EQ(vtest::demo::Transform(conceptual, logical, &transformBoxes), "");
            EXPECT_EQ(transformBoxes, std::vector<std::string>{});
        } else {
            OpenShipped(logical, "ventes.mlr");
        }
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return IDOK;
        });
    }
    ~DemoDatabase() override { SetMessageBoxHandler(previous); }

    // A generation with the driver into `path`; a database code when not empty.
    void Generate(const char* driverName, const std::string& path, const std::string& databaseCode = std::string())
    {
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            request.driver = request.drivers->FindDriver(driverName);
            request.tablesScriptPath = CString(path.c_str());
            if (!databaseCode.empty())
                request.databaseCode = CString(databaseCode.c_str());
            request.checkProfile = profiles.GetDefaultControle(CMessageDoc::kLogical);
            request.tables->RemoveAll();
            logical.CollectObjectsOfType(CTable::kTypeCode, request.tables);
            return request.driver != nullptr;
        };
        CDiagramState view(&logical);
        CTransformationMLDMPD run;
        run.Run(&view);
        EXPECT_EQ(boxes, std::vector<std::string>{});
    }

    vtest::TempDir drivers;
    vtest::GenerationDialogDouble dialogs;
    CListControles profiles;
    CMessageDoc conceptual;
    CMessageDoc logical;
    std::vector<std::string> boxes;
    MessageBoxHandler previous;
};

const char kTables[] = "CLIENT\nCOMMANDE\nCONTENIR\nPARTICULIER\nPRODUIT\nSOCIETE\n";

} // namespace

// The script makes its database from another one, as its instructions say.
TEST_P(DemoDatabase, PostgreSQLRunsTheScriptAndRecordsASale)
{
    vtest::PostgresServer server;
    ASSERT_TRUE(server.Usable());
    static int count = 0;
    const std::string code = "DEMO_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    const std::string script = files.File("VENTES.SQL");
    Generate("PostgreSQL", script, code);
    const vtest::ProgramRun ran = server.Psql("postgres", {"-f", script});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    const std::string db = Lower(code);
    EXPECT_EQ(server.Query(db, "SELECT upper(tablename) FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"),
              kTables);
    ExpectSale([&](const char* sql) { return server.Psql(db, {"-c", sql}); });
    EXPECT_EQ(server.Query(db, kSaleOutcome), "1 1 1 1\n");
    // The rule is a check of its own, beside the property's minimum.
    EXPECT_EQ(server.Query(db, "SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'c' "
                               "AND conrelid = 'contenir'::regclass ORDER BY 1"),
              "contenir_quantite_check|CHECK ((quantite >= 1))\nr_quantite|CHECK ((quantite > 0))\n");
    EXPECT_EQ(server.Psql("postgres", {"-c", "DROP DATABASE " + db}).exitCode, 0);
}

TEST_P(DemoDatabase, SqliteRunsTheScriptAndRecordsASale)
{
    vtest::SqliteProgram sqlite;
    ASSERT_TRUE(sqlite.Usable());
    const std::string script = files.File("VENTES.SQL");
    Generate("SQLite", script);
    const std::string db = files.File("ventes.db");
    const vtest::ProgramRun ran = sqlite.RunScript(db, script);
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    EXPECT_EQ(ran.output, "");
    EXPECT_EQ(sqlite.Query(db, kTablesQuery), kTables);
    // The rule is a check of its own, beside the property's minimum.
    EXPECT_EQ(sqlite.Query(db, "SELECT instr(sql, 'CONSTRAINT R_QUANTITE CHECK (QUANTITE > 0') > 0, "
                               "instr(sql, 'QUANTITE INTEGER NOT NULL CHECK (QUANTITE >= 1)') > 0 FROM sqlite_master "
                               "WHERE name = 'CONTENIR'"),
              "1|1\n");
    ExpectSale([&](const char* sql) { return SqliteStatement(db, sql); });
    EXPECT_EQ(sqlite.Query(db, kSaleOutcome), "1 1 1 1\n");
}

TEST_P(DemoDatabase, SqliteDirectGenerationMakesTheDatabaseFile)
{
    vtest::SqliteProgram sqlite;
    ASSERT_TRUE(sqlite.Usable());
    const std::string db = files.File("ventes_direct.db");
    Generate("SQLite direct", db);
    ASSERT_TRUE(std::filesystem::is_regular_file(db));
    EXPECT_EQ(sqlite.Query(db, kTablesQuery), kTables);
    ExpectSale([&](const char* sql) { return SqliteStatement(db, sql); });
    EXPECT_EQ(sqlite.Query(db, kSaleOutcome), "1 1 1 1\n");
}

INSTANTIATE_TEST_SUITE_P(ShippedOrTransformed, DemoDatabase, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TransformedFromTheConceptualModel" : "ShippedLogicalModel";
                         });
