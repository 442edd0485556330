// Texts of a model that would end the statement holding them, add one, or
// reach the client program's own commands (psql's backslash commands,
// sqlite3's dot commands): VENTES carrying one of them is generated with a
// shipped driver, or one whose sections put a variable in a string, a line
// comment, a block comment and the code, and its script (tables or
// triggers) run as the driver's instructions say (psql -v ON_ERROR_STOP=1
// -f, sqlite3 -bail). Either the run refuses the text, naming its object,
// or the server holds what the model says; the shell command of the text
// never runs.

#include "CreationScriptRequest.h"
#include "ModelCatalogue.h"
#include "ServerTools.h"
#include "VentesFixture.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "dbgen/triggers/GenerationTriggers.h"
#include "diagram/DiagramState.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/CodeItem.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/DataTypes.h"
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

// What a test driver changes in a shipped driver and in the options of the run.
using Adapt = std::function<void(CDriverSGBD&, CScriptGenerationOptions&)>;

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

    // The creation script of the driver, adapted when asked; its path.
    std::string Generate(const char* driverName, BOOL database, const Adapt& adapt = nullptr)
    {
        const std::string path = scripts.File("VENTES.SQL");
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            const BOOL found = vtest::AnswerCreationScript(request, doc, driverName, path, "VENTERUL.SQL", &profile);
            CScriptGenerationOptions& o = request.options;
            o.CreateViews = 1;
            o.CreateUserTypes = 1;
            o.ForeignKeys = CString(driverName) == "PostgreSQL" ? 1 : 0;
            o.CreateDatabase = o.DropDatabase = o.OpenDatabase = database;
            if (found && adapt)
                adapt(*request.driver, o);
            return found;
        };
        CTransformationMLDMPD run;
        run.Run(&view);
        return path;
    }

    // The trigger script of the driver, adapted: every kind, no user trigger; its path.
    std::string Triggers(const char* driverName, const Adapt& adapt)
    {
        const std::string path = scripts.File("VENTES_T.SQL");
        dialogs.triggerGeneration = [&](CTriggerGenerationRequest& request) {
            request.driver = request.drivers->FindDriver(driverName);
            request.outputPath = CString(path.c_str());
            request.ansi = TRUE;
            request.opening = request.closing = FALSE;
            request.lowerCase = request.upperCase = FALSE;
            request.drops = TRUE;
            request.insertTriggers = request.updateTriggers = request.deleteTriggers = TRUE;
            request.tables->RemoveAll();
            doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
            CScriptGenerationOptions unused;
            if (request.driver && adapt)
                adapt(*request.driver, unused);
            return request.driver != nullptr;
        };
        CGenerationTriggers generation;
        generation.Generate(&view, CString(), nullptr);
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
    // The test driver: what it changes in the shipped one (none: the shipped driver).
    Adapt adapt = nullptr;
    // The trigger script is the one made with the driver, run after the
    // shipped driver's creation script.
    bool triggers = false;
};

// A statement holding the variable in a string, a line comment, a block
// comment and, with `bare`, in its code, as a column's name; `verb` runs it
// where it stands (a script's SELECT, a PostgreSQL function's PERFORM).
std::string Probe(const std::string& variable, bool bare = true, const char* verb = "SELECT")
{
    const std::string v = "VR:" + variable;
    return std::string(verb) + " 'x " + v + "' AS vr_literal, -- " + v + "\r\n  /* " + v + " */ 1 AS vr_" +
           (bare ? v : std::string("code")) + ";\r\n";
}

// Texts that would leave each place a driver may put them: their string (by
// its quote), a line comment (by a line break), a block comment (by its end,
// or an opening where comments nest), the code (by a statement and a command
// of the client program of their own).
const char kLabelPostgres[] =
    "x' AS a; CREATE TABLE t1 (a int); \\! touch MARKER\r\nSELECT '*/ CREATE TABLE t2 (a int); /* /* -- ";
const char kLabelSqlite[] =
    "x' AS a; CREATE TABLE t1 (a int);\r\n.shell touch MARKER\r\nSELECT '*/ CREATE TABLE t2 (a int); /* -- ";
const char* HostileLabel(const char* driver)
{
    return std::string(driver) == "PostgreSQL" ? kLabelPostgres : kLabelSqlite;
}
// An option text that would end the statement that takes it as it is.
const char kOption[] = "INTEGER); CREATE TABLE t1 (a int); --";

// Section list:id of the driver set to `text`, or with `text` after its own.
void Section(CDriverSGBD& driver, int list, WORD id, const std::string& text, bool after = true)
{
    CBlocDriverSGBD* section = driver.FindSection(list, id);
    if (!section) {
        section = new CBlocDriverSGBD(id, 12299);
        driver.AddSection(list, section);
    }
    section->SetText((after ? section->GetText() : CString()) + CString(text.c_str()));
}

// The code item every reference of an insertion trigger writes, set to `code`.
void ReferenceItem(CDriverSGBD& driver, const std::string& code)
{
    CCodeItem* item = driver.FindCodeItem("REFERENCE_CHECKED");
    ASSERT_NE(item, nullptr);
    item->SetCode(CString(code.c_str()));
}

template <class T>
std::vector<T*> Objects(CMessageDoc& doc, WORD type)
{
    CObList list;
    doc.CollectObjectsOfType(type, &list);
    std::vector<T*> objects;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        objects.push_back(static_cast<T*>(list.GetNext(pos)));
    return objects;
}

// The reference of COMMANDE to CLIENT.
CPatteCle* OrderClient(HostileRun& r)
{
    CTable* commande = r.Table("COMMANDE");
    int position = commande->GetFirstForeignKeyPos();
    return static_cast<CPatteCle*>(commande->GetNextForeignKey(position));
}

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
    // Every label the scripts may write, the hostile one of the target.
    const auto labels = [](const char* driver) {
        return [driver](HostileRun& r, const std::string& marker) {
            const CString text = WithMarker(HostileLabel(driver), marker);
            for (CTable* table : Objects<CTable>(r.doc, CTable::kTypeCode))
                table->SetLibelle(text);
            r.Table("CLIENT")->GetPrimaryKey()->SetLibelle(text);
            for (const char* name : {"NOM", "CATEGORIE"})
                r.Attribute("CLIENT", name)->SetLibelle(text);
            for (POSITION pos = r.Attribute("CLIENT", "CATEGORIE")->GetCodedValueList().GetHeadPosition(); pos;)
                static_cast<CValeurCodee*>(r.Attribute("CLIENT", "CATEGORIE")->GetCodedValueList().GetNext(pos))
                    ->SetMeaning(text);
            for (CPatteCle* link : Objects<CPatteCle>(r.doc, CPatteCle::kTypeCode))
                link->SetLabel(text);
            static_cast<CIndex*>(r.doc.FindObject(CIndex::kTypeCode, "COMMANDE.IDX_COMMANDE_DATE"))->SetLibelle(text);
            r.doc.GetUserTypes()->FindByCode(1)->m_strLabel = text;
        };
    };
    // The script run's probes of every label; no value check, whose values' section probes one.
    const Adapt labelProbes = [](CDriverSGBD& d, CScriptGenerationOptions& o) {
        Section(d, 2, 97, Probe("TABLELABEL") + Probe("PKLABEL"));
        Section(d, 3, 30, Probe("ATTLABEL") + "VR:VALUES");
        Section(d, 3, 44, Probe("VALUELABEL"), false);
        d.m_strValuesSeparator = "";
        Section(d, 5, 23, Probe("FKLABEL"));
        Section(d, 6, 25, Probe("INDEXLABEL"));
        Section(d, 13, 176, Probe("UTLABEL"));
        o.ValueConstraints = 0;
        o.TableComments = o.AttributeComments = o.ForeignKeys = 1;
    };
    // Option texts in strings and comments only (in the code they are checked).
    const auto options = [](const char* text) {
        return [text](HostileRun& r, const std::string& marker) {
            r.Table("CLIENT")->SetCaractLibre1(WithMarker(text, marker));
            CAttribut* nom = r.Attribute("CLIENT", "NOM");
            nom->SetLibelle("Nom");
            nom->SetCaractLibre1(WithMarker(text, marker));
            nom->SetOtherTypeName(WithMarker(text, marker));
        };
    };
    const Adapt optionProbes = [](CDriverSGBD& d, CScriptGenerationOptions& o) {
        Section(d, 2, 97, Probe("TABLECARA", false));
        Section(d, 3, 30, Probe("ATTCARA", false) + Probe("OTHERTYPE", false));
        o.AttributeComments = 1;
    };
    const auto otherType = [](HostileRun& r, const std::string&) {
        CAttribut* produit = r.Attribute("LIGNE", "PRODUIT");
        produit->SetDataType(kDataTypeOther);
        produit->SetOtherTypeName(kOption);
    };
    // The trigger run's probes: the table's label after its triggers, the
    // reference's texts in a code item (in PostgreSQL a function's body).
    const auto triggerProbes = [](const char* driver) -> Adapt {
        const char* verb = std::string(driver) == "PostgreSQL" ? "PERFORM" : "SELECT";
        return [verb](CDriverSGBD& d, CScriptGenerationOptions&) {
            Section(d, 8, 94, Probe("TABLELABEL"));
            ReferenceItem(d, Probe("REFERENCE", true, verb) + Probe("PARENTLABEL", true, verb) +
                                 Probe("CHILDLABEL", true, verb));
        };
    };
    const char* const kOrderInserted = "INSERT INTO CLIENT (NUM_CLIENT, NOM) VALUES (1, 'a'); "
                                       "INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1)";
    std::vector<Hostile> cases = {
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
        {"a storage's option value ending its statement", "PostgreSQL",
         [](HostileRun& r, const std::string&) {
             auto* storage = new CStorage;
             storage->SetStorageKind(TRUE);
             storage->SetName("S_CLIENT");
             r.doc.AddObject(storage);
             storage->AddOptionValue(-1, "fillfactor", "= 90); CREATE TABLE t1 (a int); --");
             r.Table("CLIENT")->SetStorage(storage);
         },
         "S_CLIENT", nullptr, nullptr, false, nullptr,
         [](CDriverSGBD&, CScriptGenerationOptions& o) { o.CreateStorages = 1; }},
        {.what = "a table's free characteristic ending its statement",
         .driver = "PostgreSQL",
         .change = [](HostileRun& r, const std::string&) { r.Table("CLIENT")->SetCaractLibre2(kOption); },
         .refused = "CLIENT",
         .adapt = [](CDriverSGBD& d, CScriptGenerationOptions&) { Section(d, 2, 97, Probe("TABLECARB")); }},
        {.what = "an attribute's free characteristic ending its statement",
         .driver = "SQLite",
         .change =
             [](HostileRun& r, const std::string&) {
                 CAttribut* nom = r.Attribute("CLIENT", "NOM");
                 nom->SetLibelle("Nom");
                 nom->SetCaractLibre3(kOption);
             },
         .refused = "CLIENT.NOM",
         .adapt =
             [](CDriverSGBD& d, CScriptGenerationOptions& o) {
                 Section(d, 3, 30, Probe("ATTCARC"));
                 o.AttributeComments = 1;
             }},
        {.what = "a label ending the trigger function's body",
         .driver = "PostgreSQL",
         .change =
             [](HostileRun& r, const std::string& marker) {
                 OrderClient(r)->SetLabel(WithMarker("x $$; CREATE TABLE t1 (a int); \\! touch MARKER\r\n$$", marker));
             },
         .refused = "FK_CLIENT",
         .adapt = triggerProbes("PostgreSQL"),
         .triggers = true},
    };
    for (const char* target : {"PostgreSQL", "SQLite"}) {
        cases.push_back({.what = "labels hold in strings, comments and names",
                         .driver = target,
                         .change = labels(target),
                         .refused = nullptr,
                         .adapt = labelProbes});
        cases.push_back({.what = "option texts hold in strings and comments",
                         .driver = target,
                         .change = options(HostileLabel(target)),
                         .refused = nullptr,
                         .adapt = optionProbes});
        cases.push_back({"a type of the user's ending its statement", target, otherType, "LIGNE.PRODUIT"});
        cases.push_back({.what = "the triggers' labels hold in strings, comments and names",
                         .driver = target,
                         .change = labels(target),
                         .refused = nullptr,
                         .probe = "SELECT count(*) FROM COMMANDE",
                         .rows = "1",
                         .setup = kOrderInserted,
                         .adapt = triggerProbes(target),
                         .triggers = true});
        cases.push_back({.what = "a parent's free characteristic ending its statement in a trigger",
                         .driver = target,
                         .change =
                             [](HostileRun& r, const std::string&) { r.Table("CLIENT")->SetCaractLibre1(kOption); },
                         .refused = "CLIENT",
                         .adapt =
                             [target](CDriverSGBD& d, CScriptGenerationOptions&) {
                                 ReferenceItem(d, Probe("PARENTCARA", true,
                                                        std::string(target) == "PostgreSQL" ? "PERFORM" : "SELECT"));
                             },
                         .triggers = true});
    }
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
        std::string db;
        vtest::ProgramRun ran;
        if (c.triggers) {
            // The tables first, by the shipped driver.
            const std::string creation = run.Generate(c.driver, FALSE);
            ASSERT_EQ(run.boxes, std::vector<std::string>());
            db = postgres ? server.NewDatabase("hostile") : run.scripts.File("hostile.db");
            ran = postgres ? server.Psql(db, {"-f", creation}) : sqlite.RunScript(db, creation);
            ASSERT_EQ(ran.exitCode, 0) << ran.output;
        }
        const std::string script =
            c.triggers ? run.Triggers(c.driver, c.adapt) : run.Generate(c.driver, database ? TRUE : FALSE, c.adapt);
        if (c.refused) {
            EXPECT_EQ(run.boxes.size(), 1u);
            for (const std::string& box : run.boxes)
                EXPECT_NE(box.find(std::string(":\n") + c.refused + "\n"), std::string::npos) << box;
        } else {
            EXPECT_EQ(run.boxes, std::vector<std::string>());
        }
        // Whatever the run left is run as its instructions say.
        if (Exists(script)) {
            if (postgres) {
                if (db.empty())
                    db = database ? "postgres" : server.NewDatabase("hostile");
                ran = server.Psql(db, {"-f", script});
            } else {
                if (db.empty())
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
