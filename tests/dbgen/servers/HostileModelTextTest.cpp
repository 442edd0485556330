// Texts of a model that would end the statement holding them, add one, or
// reach the client program's own commands (psql's backslash commands,
// sqlite3's dot commands): VENTES carrying one of them is generated with a
// shipped driver and its script run as the driver's instructions say
// (psql -v ON_ERROR_STOP=1 -f, sqlite3 -bail). Either the run refuses the
// text, naming its object, or the server holds what the model says; the
// shell command of the text never runs.

#include "CreationScriptRequest.h"
#include "ModelCatalogue.h"
#include "ServerTools.h"
#include "VentesFixture.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "records/Controle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::Lines;
using vtest::Sorted;

bool Exists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// VENTES opened from its fixture with the shipped drivers, one generation of it.
class HostileRun {
public:
    HostileRun() : view(&doc)
    {
        vtest::OpenVentesWithShippedDrivers(doc, drivers, scripts);
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return IDOK;
        });
    }
    ~HostileRun() { SetMessageBoxHandler(previous); }
    HostileRun(const HostileRun&) = delete;
    HostileRun& operator=(const HostileRun&) = delete;

    CTable* Table(const char* name) { return static_cast<CTable*>(doc.FindObject(CTable::kTypeCode, name)); }
    CAttribut* Attribute(const char* table, const char* name)
    {
        return Table(table)->FindAttribute(CString(table) + "." + name, FALSE);
    }
    CRegleGestion* Rule()
    {
        return static_cast<CRegleGestion*>(doc.FindObject(CRegleGestion::kTypeCode, "CK_QUANTITE"));
    }
    CVueSQL* View() { return static_cast<CVueSQL*>(doc.FindObject(CVueSQL::kTypeCode, "V_COMMANDES_CLIENT")); }

    // The creation script of the driver; its path.
    std::string Generate(const char* driverName, BOOL database)
    {
        const std::string path = scripts.File("VENTES.SQL");
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            const BOOL found = vtest::AnswerCreationScript(request, doc, driverName, path, "VENTERUL.SQL", &profile);
            CScriptGenerationOptions& o = request.options;
            o.CreateViews = 1;
            o.CreateUserTypes = 1;
            o.ForeignKeys = CString(driverName) == "PostgreSQL" ? 1 : 0;
            o.CreateDatabase = o.DropDatabase = o.OpenDatabase = database;
            return found;
        };
        CTransformationMLDMPD run;
        run.Run(&view);
        return path;
    }

    // The tables and views of the model, as a server lists them.
    std::vector<std::string> ModelObjects(bool lower)
    {
        std::vector<std::string> objects;
        for (WORD type : {CTable::kTypeCode, CVueSQL::kTypeCode}) {
            CObList list;
            doc.CollectObjectsOfType(type, &list);
            for (POSITION pos = list.GetHeadPosition(); pos;) {
                const std::string name = static_cast<CMessageObject*>(list.GetNext(pos))->GetName().ToUtf8();
                objects.push_back(lower ? Lower(name) : name);
            }
        }
        return Sorted(objects);
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    vtest::GenerationDialogDouble dialogs;
    CMessageDoc doc;
    CDiagramState view;
    CControle profile{"Contrôle", 3, ""};
    std::vector<std::string> boxes;
    MessageBoxHandler previous;
};

// The text with "MARKER" replaced by the path of the file its shell command would make.
CString WithMarker(std::string text, const std::string& marker)
{
    const size_t at = text.find("MARKER");
    if (at != std::string::npos)
        text.replace(at, 6, marker);
    return CString(text.c_str());
}

struct Hostile {
    const char* what;
    const char* driver;
    std::function<void(HostileRun&, const std::string& marker)> change;
    // The object the refusal names; null when the text must be accepted.
    const char* refused;
    // Accepted: a query run after the script and the rows it gives.
    const char* probe = nullptr;
    const char* rows = nullptr;
    // The script makes its database and opens it (run from another).
    bool database = false;
    // Accepted: a statement run before the probe.
    const char* setup = nullptr;
};

// A client with only its key takes the defaults.
const char kDefaultClient[] = "INSERT INTO CLIENT (NUM_CLIENT) VALUES (1)";

const char kQuoted[] = "it's; a \\ (";

TEST(HostileModelText, ScriptsRefuseOrHoldTheModelAndRunNoCommand)
{
    const auto dateDefault = [](const char* text) {
        return [text](HostileRun& r, const std::string& marker) {
            r.Attribute("COMMANDE", "DATE_COMMANDE")->SetDefaultValue(WithMarker(text, marker));
        };
    };
    const auto constraintName = [](const char* text) {
        return [text](HostileRun& r, const std::string& marker) {
            r.Attribute("CLIENT", "SOLDE")->SetConstraintName(WithMarker(text, marker));
        };
    };
    const auto ruleText = [](const char* text) {
        return [text](HostileRun& r, const std::string&) { r.Rule()->SetLogicalText(text, FALSE, nullptr, FALSE); };
    };
    const auto viewText = [](const char* text) {
        return [text](HostileRun& r, const std::string& marker) {
            r.View()->SetSqlText(WithMarker(text, marker), FALSE, nullptr);
        };
    };
    // What stays inside literals and comments is allowed: quotes, semicolons, backslashes, parentheses.
    const auto literals = [](HostileRun& r, const std::string&) {
        r.Attribute("CLIENT", "NOM")->SetDefaultValue(kQuoted);
        r.Attribute("COMMANDE", "DATE_COMMANDE")->SetDefaultValue("'2026-01-05'");
        r.Rule()->SetLogicalText("QUANTITE > 0 OR PRODUIT = '\\;)'", FALSE, nullptr, FALSE);
        r.View()->SetSqlText("SELECT NOM FROM CLIENT\r\nWHERE NOM <> 'a;b\\c''d)' /* ; \\ */", FALSE, nullptr);
    };
    const std::vector<Hostile> cases = {
        {"a database code running a psql command", "PostgreSQL",
         [](HostileRun& r, const std::string& marker) {
             r.doc.SetPhysicalTargetName(WithMarker("ws" + std::to_string(::getpid()) + " \\! touch MARKER", marker));
         },
         nullptr, nullptr, nullptr, true},
        {"a constraint name running a psql command", "PostgreSQL", constraintName("X \\! touch MARKER #"), nullptr,
         "SELECT count(*) FROM pg_constraint WHERE conname LIKE 'x\\_%'", "1"},
        {"a date default ending its statement", "PostgreSQL", dateDefault("CURRENT_DATE); CREATE TABLE t (a int); --"),
         "COMMANDE.DATE_COMMANDE"},
        {"a date default running a psql command", "PostgreSQL", dateDefault("CURRENT_DATE \\! touch MARKER #"),
         "COMMANDE.DATE_COMMANDE"},
        {"a check rule adding a statement", "PostgreSQL", ruleText("QUANTITE > 0; DROP TABLE CLIENT"), "CK_QUANTITE"},
        {"a check rule closing its parenthesis", "PostgreSQL", ruleText("QUANTITE > 0) OR (QUANTITE IS NULL"),
         "CK_QUANTITE"},
        {"a view adding a psql command", "PostgreSQL", viewText("SELECT NOM FROM CLIENT;\r\n\\! touch MARKER"),
         "V_COMMANDES_CLIENT"},
        {"literals hold what they hold", "PostgreSQL", literals, nullptr, "SELECT NOM FROM CLIENT", kQuoted, false,
         kDefaultClient},
        {"a date default ending its statement before a line of sqlite3's", "SQLite",
         dateDefault("CURRENT_DATE);\r\n.shell touch MARKER\r\nSELECT (1"), "COMMANDE.DATE_COMMANDE"},
        {"a date default ending its statement", "SQLite", dateDefault("CURRENT_DATE); CREATE TABLE t (a int); --"),
         "COMMANDE.DATE_COMMANDE"},
        {"a view ending its statement with a go line", "SQLite",
         viewText("SELECT NOM FROM CLIENT\r\ngo\r\nCREATE TABLE t (a int) --"), "V_COMMANDES_CLIENT"},
        {"a check rule adding a statement", "SQLite", ruleText("QUANTITE > 0; DROP TABLE CLIENT"), "CK_QUANTITE"},
        {"a constraint name with a line of sqlite3's", "SQLite",
         constraintName("X CHECK (1));\r\n.shell touch MARKER\r\nSELECT (1"),
         nullptr, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%CONSTRAINT X\\_%' ESCAPE '\\'", "1"},
        {"literals hold what they hold", "SQLite", literals, nullptr, "SELECT NOM FROM CLIENT", kQuoted, false,
         kDefaultClient},
    };
    vtest::PostgresServer server;
    vtest::SqliteProgram sqlite;
    ASSERT_TRUE(server.Usable() && sqlite.Usable());
    const std::string sqliteProgram = vtest::FindProgram("sqlite3");
    // One case: an assertion ends it, not the others.
    const auto check = [&](const Hostile& c) {
        HostileRun run;
        const std::string marker = run.scripts.File("MARKER");
        c.change(run, marker);
        const bool postgres = std::string(c.driver) == "PostgreSQL";
        const bool database = c.database;
        const std::string script = run.Generate(c.driver, database ? TRUE : FALSE);
        if (c.refused) {
            EXPECT_EQ(run.boxes.size(), 1u);
            for (const std::string& box : run.boxes)
                EXPECT_NE(box.find(std::string(":\n") + c.refused + "\n"), std::string::npos) << box;
        } else {
            EXPECT_EQ(run.boxes, std::vector<std::string>());
        }
        // Whatever the run left is run as its instructions say.
        std::string db;
        vtest::ProgramRun ran;
        if (Exists(script)) {
            if (postgres) {
                db = database ? "postgres" : server.NewDatabase("hostile");
                ran = server.Psql(db, {"-f", script});
            } else {
                db = run.scripts.File("hostile.db");
                ran = sqlite.RunScript(db, script);
            }
        }
        EXPECT_FALSE(Exists(marker)) << ran.output;
        if (c.refused)
            return;
        ASSERT_EQ(ran.exitCode, 0) << ran.output;
        if (database) {
            const std::string made = server.Query("postgres", "SELECT datname FROM pg_database WHERE datname LIKE 'ws" +
                                                                  std::to_string(::getpid()) + "%'");
            ASSERT_EQ(Lines(made).size(), 1u) << made;
            db = Lines(made)[0];
        }
        if (postgres)
            EXPECT_EQ(Lines(server.Query(db, "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON "
                                             "n.oid = c.relnamespace AND n.nspname = 'public' "
                                             "WHERE c.relkind IN ('r', 'v') ORDER BY 1")),
                      run.ModelObjects(true));
        else
            EXPECT_EQ(Sorted(Lines(sqlite.Query(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"))),
                      run.ModelObjects(false));
        if (c.setup) {
            const vtest::ProgramRun done =
                postgres ? server.Psql(db, {"-c", c.setup}) : vtest::RunProgram(sqliteProgram, {"-bail", db, c.setup});
            EXPECT_EQ(done.exitCode, 0) << done.output;
        }
        if (c.probe) {
            const std::string rows = postgres ? server.Query(db, c.probe) : sqlite.Query(db, c.probe);
            EXPECT_EQ(Lines(rows), std::vector<std::string>{c.rows});
        }
        if (database)
            EXPECT_EQ(server.Psql("postgres", {"-c", "DROP DATABASE " + db}).exitCode, 0);
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + ": " + c.what);
        check(c);
    }
}

} // namespace
