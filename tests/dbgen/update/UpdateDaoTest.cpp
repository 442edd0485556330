// The update of a database file in place, through the update command's run
// with the "SQLite direct" driver: the file is made from the archived model
// VENTES, rows are put in with the sqlite3 program, the model is changed and
// the update run; sqlite3 then reads what the file holds.

#include "dbgen/servers/ServerTools.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "dbgen/update/UpdateDataBase.h"
#include "diagram/DiagramState.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The creation and the update both look this name up among the installed drivers. If it is not
// found, the dialog callback returns false, as if the user had cancelled.
constexpr const char* kDriver = "SQLite direct";

// The rows the archived database holds before the update.
constexpr const char* kRows = "PRAGMA foreign_keys = ON;\n"
                              "INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE, SOLDE) VALUES (1, 'Dupont', 'A', 12.5);\n"
                              "INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE, SOLDE) VALUES (2, 'Martin', 'B', 0);\n"
                              "INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1);\n"
                              "INSERT INTO COMMANDE VALUES (11, '2026-01-06', 2);\n"
                              "INSERT INTO LIGNE VALUES (10, 1, 'vis', 3, 1.5);\n"
                              "INSERT INTO LIGNE VALUES (10, 2, 'écrou', 5, 0.2);\n"
                              "INSERT INTO LIVRAISON VALUES (100, 10, 1);\n"
                              "INSERT INTO LIVRAISON VALUES (101, 10, 2);\n";

// Every row of the tables, as sqlite3 lists them.
std::string RowsOf(const vtest::SqliteProgram& sqlite, const std::string& db, const char* delivery)
{
    // COMMANDE is read with * because one test renames its date column, so naming that column
    // would break the query. LIVRAISON's columns are named because the same test adds one to it.
    // The ORDER BY clauses keep the text the same when a rebuilt table stores its rows in another
    // order.
    return sqlite.Query(db, "SELECT NUM_CLIENT, NOM, CATEGORIE, SOLDE FROM CLIENT ORDER BY 1;"
                            "SELECT * FROM COMMANDE ORDER BY 1;"
                            "SELECT NUM_COMMANDE, NUM_LIGNE, PRODUIT, QUANTITE, PRIX FROM LIGNE ORDER BY 1, 2;"
                            "SELECT NUM_LIVRAISON, NUM_COMMANDE, NUM_LIGNE FROM " +
                                std::string(delivery) + " ORDER BY 1;");
}

// The progress steps of an update of VENTES up to its first table to add
// (the relations, queries and tables to change come first).
constexpr int kCancelAfterFirstNewTable = 13;

// This is sqlite3's list output, with columns split by a bar. Martin's balance goes in as 0 and
// reads back as 0.0, because the column stores floating-point values.
constexpr const char* kRowsWritten = "1|Dupont|A|12.5\n2|Martin|B|0.0\n"
                                     "10|2026-01-05|1\n11|2026-01-06|2\n"
                                     "10|1|vis|3|1.5\n10|2|écrou|5|0.2\n"
                                     "100|10|1\n101|10|2\n";

// An application whose file opening gives the archived model, read from its file.
class ArchiveApplication : public vtest::InstalledApplication {
public:
    // The first call reads the file and later calls return the same document whatever the path. A
    // test that runs several updates therefore compares against one archived model. The document
    // stays owned here and the caller gets a bare pointer.
    CDocument* OpenFile(LPCTSTR path, BOOL) override
    {
        if (!archive) {
            archive = std::make_unique<CMessageDoc>();
            archive->SetInteractive(FALSE);
            if (!archive->OnOpenDocument(path))
                return nullptr;
            // In MFC it is the document template that sets the path name after opening, not
            // OnOpenDocument. No template takes part here, so it is set by hand.
            archive->SetPathName(path);
        }
        return archive.get();
    }
    std::unique_ptr<CMessageDoc> archive;
};

// VENTES as the archive (a file) and as the current model (open); the
// database file made from the archive with the rows above.
class UpdateDao : public ::testing::Test {
protected:
    UpdateDao() : view(&doc)
    {
        // The driver and script directories are pointed at temporary ones before the shipped
        // drivers are installed.
        const CString section = GetDLLText(30);
        WriteRegString(section, GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
        WriteRegString(section, GetDLLText(31 + kDirScripts), CString((files.Path() + "/").c_str()));
        // The expected count follows the drivers shipped in the built data, so adding or removing
        // one means changing it here.
        EXPECT_EQ(CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers"), 3);
        // The model is opened from a copy in the temporary directory, so the document is never
        // tied to the shared test data file.
        const std::vector<unsigned char> fixture =
            vtest::ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr");
        vtest::WriteAll(currentPath, std::string(fixture.begin(), fixture.end()));
        doc.SetInteractive(FALSE);
        EXPECT_TRUE(doc.OnOpenDocument(currentPath.c_str()));
        // Its view is a stored query of the database.
        auto* view = static_cast<CVueSQL*>(doc.FindObject(CVueSQL::kTypeCode, "V_COMMANDES_CLIENT"));
        // Google Test does not allow ASSERT macros in a constructor, hence EXPECT followed by a
        // null test. This local view is an object of the model and hides the fixture's member of
        // the same name.
        EXPECT_TRUE(view);
        if (view)
            view->SetQuery(TRUE);
        // Saving comes after SetQuery, so the archive and the open model agree on everything. The
        // only differences an update can find are those a test makes later.
        EXPECT_TRUE(doc.OnSaveDocument(archivePath.c_str()));
        // The handler goes through the answer member on each call, so a test can replace answer
        // after construction and still be heard.
        boxes.AnswerMessageBoxes([this](const MessageBoxRequest& request) { return answer(request); });
    }

    // The database file of the archived model, with the rows.
    void MakeDatabase()
    {
        // A separate document is read from the archive for the creation, so neither the current
        // model nor the one held by the application takes part in it.
        CMessageDoc archived;
        archived.SetInteractive(FALSE);
        ASSERT_TRUE(archived.OnOpenDocument(archivePath.c_str()));
        CDiagramState archivedView(&archived);
        // The callback refers to the local document, so it is valid only for the generation run in
        // this method.
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            request.driver = request.drivers->FindDriver(kDriver);
            // With this driver the path of the tables script is the database file itself.
            request.tablesScriptPath = CString(db.c_str());
            request.checkProfile = &profile;
            // The list is emptied before every table is collected, so no table is in it twice.
            request.tables->RemoveAll();
            archived.CollectObjectsOfType(CTable::kTypeCode, request.tables);
            // Without this option the file would lack V_COMMANDES_CLIENT, which a later test
            // queries.
            request.options.CreateViews = 1;
            return request.driver != nullptr;
        };
        dialogs.databasePassword = [](CString&) { return TRUE; };
        CTransformationMLDMPD generation;
        generation.Run(&archivedView);
        ASSERT_FALSE(frame.results.empty());
        ASSERT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération terminée : 0 erreur(s)\n");
        // The rows go in parents first: clients, orders, lines, then deliveries. The script turns
        // foreign keys on, so another order would be refused.
        const vtest::ProgramRun filled = sqlite.RunScript(db, Script(kRows));
        ASSERT_EQ(filled.exitCode, 0) << filled.output;
        // The dialogs and result lines of the creation are dropped so that tests see those of the
        // update alone. The message box record is not cleared.
        dialogs.asked.clear();
        dialogs.texts.clear();
        frame.results.clear();
    }

    // A script file of `text`, for sqlite3's input.
    std::string Script(const std::string& text)
    {
        // Each call overwrites the same file, so a script has to be run before the next one is
        // made.
        const std::string path = files.File("rows.sql");
        vtest::WriteAll(path, text);
        return path;
    }

    // The update command's run, answered by the dialogs' double.
    void Update()
    {
        // Plays a user who fills in the update dialog with the database made by MakeDatabase and
        // the saved archive. MakeDatabase has to run first.
        dialogs.updateGeneration = [&](CUpdateGenerationRequest& request) {
            request.driver = request.drivers->FindDriver(kDriver);
            request.path = CString(db.c_str());
            request.archivePath = CString(archivePath.c_str());
            request.checkProfile = &profile;
            return request.driver != nullptr;
        };
        // A new command object serves each update, so nothing carries over in its members when a
        // test runs several.
        CUpdateDataBase run;
        run.Run(&view);
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : boxes.MessageBoxes())
            texts.push_back(request.text.ToUtf8());
        return texts;
    }
    // The lines carry their own line breaks, so they are joined without a separator and a test can
    // search the whole text at once.
    std::string ResultsText() const
    {
        std::string text;
        for (const auto& line : frame.results)
            text += line.text.ToUtf8();
        return text;
    }
    // Counts the lines whose colour is exactly pure red. Tests expect none when the update went
    // well.
    int RedLines() const
    {
        int count = 0;
        for (const auto& line : frame.results)
            count += line.colour == RGB(255, 0, 0) ? 1 : 0;
        return count;
    }
    // SQLite keeps a null definition for the indexes it makes itself, so coalesce turns it into an
    // empty text. The fixed order lets two schemas be compared as plain strings.
    std::string Schema() const
    {
        return sqlite.Query(db, "SELECT type, name, coalesce(sql, '') FROM sqlite_master ORDER BY type, name");
    }
    // Searches the current model by present name. After LIVRAISON is renamed it is found as
    // EXPEDITION, and an unknown name gives null.
    CTable* Table(const char* name) { return static_cast<CTable*>(doc.FindObject(CTable::kTypeCode, name)); }

    // The order of these members matters. The file paths are built from the temporary directory
    // declared above them, and the view takes the address of the document declared just before it.
    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir files;
    const std::string archivePath = files.File("ventes_archive.mlr");
    const std::string currentPath = files.File("ventes.mlr");
    const std::string db = files.File("ventes.db");
    ArchiveApplication application;
    vtest::BubbleFrame frame;
    vtest::GenerationDialogDouble dialogs;
    CMessageBoxRecorder boxes;
    // A yes/no question gets yes and other boxes get OK. For example, MB_YESNO with
    // MB_ICONQUESTION is 4 + 32 = 36, and 36 & 4 is 4, so the answer is IDYES.
    std::function<int(const MessageBoxRequest&)> answer = [](const MessageBoxRequest& request) {
        return (request.type & MB_YESNO) == MB_YESNO ? IDYES : IDOK;
    };
    vtest::SqliteProgram sqlite;
    CControle profile;
    CMessageDoc doc;
    CDiagramState view;
};

// The changes are combined on purpose. Lengthening NOM rebuilds CLIENT while COMMANDE refers to
// it, and LIVRAISON is renamed while it gains a reference to that same table.
TEST_F(UpdateDao, ChangesTheFileInPlaceKeepingItsRows)
{
    ASSERT_TRUE(sqlite.Usable());
    MakeDatabase();
    ASSERT_EQ(RowsOf(sqlite, db, "LIVRAISON"), kRowsWritten);

    // A field lengthened, an index and a reference added, a table and a column renamed.
    Table("COMMANDE")->FindAttribute("DATE_COMMANDE", TRUE)->SetCharacteristic(1, "DATE_CDE");
    CTable* client = Table("CLIENT");
    client->FindAttribute("NOM", TRUE)->SetLength(60);
    CTable* ligne = Table("LIGNE");
    vtest::AddIndex(doc, ligne, "IDX_LIGNE_PRODUIT", {ligne->FindAttribute("PRODUIT", TRUE)});
    CTable* livraison = Table("LIVRAISON");
    livraison->SetCharacteristic(1, "EXPEDITION");
    ASSERT_EQ(livraison->GetName(), CString("EXPEDITION"));
    // The two deliveries already in the file have no client to put in this column. SQLite does not
    // check a null reference, so they do not count as violations later.
    CAttribut* deliveredTo = vtest::AddAttribute(doc, livraison, "NUM_CLIENT", 0);
    deliveredTo->SetDataType(kDataTypeInteger);
    CPatteCle* reference = vtest::AddLink(doc, livraison, client,
                                          {{deliveredTo, client->FindAttribute("NUM_CLIENT", TRUE)}},
                                          CPatteCle::MakeNewName(&doc, client->GetName()));
    reference->SetDeletionRule(CPatteCle::kSetNull);

    // An empty attribute name means the question is about a table, otherwise about a column. A
    // name missing from the candidates gives a cancel, which would stop the update.
    dialogs.renamedObject = [](CMapStringToOb* candidates, const CString&, const CString& attribute,
                               CObject** chosen) {
        return candidates->Lookup(attribute.IsEmpty() ? "EXPEDITION" : "DATE_CDE", *chosen) ? IDOK : IDCANCEL;
    };
    CString given;
    dialogs.databasePassword = [&](CString& password) {
        password = "s3cr3t";
        given = password;
        return TRUE;
    };
    Update();

    // Both renames are settled before the password is asked and before progress starts, the table
    // first and then the column.
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"EditUpdateGeneration", "ChooseRenamedObject",
                                                       "ChooseRenamedObject", "AskDatabasePassword",
                                                       "OpenProgressWindow"}));
    // The texts line up with the dialogs asked, so 1 and 2 belong to the two rename questions. A
    // column is shown with its table's name in front.
    EXPECT_EQ(dialogs.texts[1], CString("LIVRAISON"));
    EXPECT_EQ(dialogs.texts[2], CString("COMMANDE.DATE_COMMANDE"));
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().front(), AfxLoadString(3728).ToUtf8());
    EXPECT_EQ(RedLines(), 0) << ResultsText();
    ASSERT_FALSE(frame.results.empty());
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération terminée : 0 erreur(s)\n");
    // The password typed in the dialog must not be repeated in the result lines.
    EXPECT_EQ(ResultsText().find("s3cr3t"), std::string::npos);

    // Every row is there, the renamed table's under its new name.
    EXPECT_EQ(RowsOf(sqlite, db, "EXPEDITION"), kRowsWritten);
    // In LIKE a bare underscore matches any character, so it is escaped to leave out only names
    // that begin with one. Any other table left behind by a rebuild would appear in this list.
    EXPECT_EQ(sqlite.Query(db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT "
                               "LIKE 'sqlite%' AND name NOT LIKE '\\_%' ESCAPE '\\' ORDER BY name"),
              "table|CLIENT\ntable|COMMANDE\ntable|EXPEDITION\ntable|LIGNE\nview|V_COMMANDES_CLIENT\n");
    EXPECT_EQ(sqlite.Query(db, "SELECT type FROM pragma_table_info('CLIENT') WHERE name = 'NOM'"), "VARCHAR(60)\n");
    EXPECT_EQ(sqlite.Query(db, "SELECT name FROM pragma_index_list('LIGNE') WHERE name = 'IDX_LIGNE_PRODUIT'"),
              "IDX_LIGNE_PRODUIT\n");
    // The renamed column, with its index.
    EXPECT_EQ(sqlite.Query(db, "SELECT group_concat(name, ',') FROM pragma_table_info('COMMANDE')"),
              "NUM_COMMANDE,DATE_CDE,NUM_CLIENT\n");
    // The test never touches this index, so it has to follow the column's new name by itself.
    EXPECT_EQ(sqlite.Query(db, "SELECT name FROM pragma_index_info('IDX_COMMANDE_DATE')"), "DATE_CDE\n");
    // The references: the new one, and those of the rebuilt CLIENT back.
    EXPECT_EQ(sqlite.Query(db, "SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list('EXPEDITION')"
                               " ORDER BY \"from\""),
              "CLIENT|NUM_CLIENT|NUM_CLIENT|SET NULL\nLIGNE|NUM_COMMANDE|NUM_COMMANDE|SET NULL\n"
              "LIGNE|NUM_LIGNE|NUM_LIGNE|SET NULL\n");
    // COMMANDE's reference was not edited, but the table it points to was rebuilt. It must still
    // name CLIENT and not some intermediate table.
    EXPECT_EQ(sqlite.Query(db, "SELECT \"table\", \"from\" FROM pragma_foreign_key_list('COMMANDE')"),
              "CLIENT|NUM_CLIENT\n");
    EXPECT_EQ(sqlite.Query(db, "PRAGMA foreign_key_check"), "");
    // The view stands on the tables as they are now.
    EXPECT_EQ(sqlite.Query(db, "SELECT * FROM V_COMMANDES_CLIENT ORDER BY 1"), "10|Dupont\n11|Martin\n");
    // An orphan is still refused.
    const vtest::ProgramRun orphan =
        sqlite.RunScript(db, Script("PRAGMA foreign_keys = ON;\nINSERT INTO COMMANDE VALUES (12, '2026-01-07', 9);\n"));
    EXPECT_NE(orphan.exitCode, 0);
}

TEST_F(UpdateDao, AnUnchangedModelChangesNothing)
{
    ASSERT_TRUE(sqlite.Usable());
    MakeDatabase();
    const std::string before = Schema();
    dialogs.databasePassword = [](CString&) { return TRUE; };
    Update();
    EXPECT_EQ(Schema(), before);
    EXPECT_EQ(RowsOf(sqlite, db, "LIVRAISON"), kRowsWritten);
    // Comparing schemas would miss a table dropped and made again with the same definition. The
    // absence of any deletion line covers that case.
    EXPECT_EQ(ResultsText().find("Suppression"), std::string::npos) << ResultsText();
    ASSERT_FALSE(frame.results.empty());
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération terminée : 0 erreur(s)\n");
}

TEST_F(UpdateDao, ACancelInTheProgressWindowStopsWithTheRowsKept)
{
    ASSERT_TRUE(sqlite.Usable());
    MakeDatabase();
    Table("CLIENT")->FindAttribute("NOM", TRUE)->SetLength(60);
    dialogs.databasePassword = [](CString&) { return TRUE; };
    // The cancel comes at the first progress step, with the longer NOM still a pending difference
    // between the two models.
    dialogs.cancelAfter = 1;
    Update();
    ASSERT_FALSE(frame.results.empty());
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération annulée !\n");
    EXPECT_EQ(ResultsText().find("Génération terminée"), std::string::npos);
    EXPECT_EQ(RowsOf(sqlite, db, "LIVRAISON"), kRowsWritten);
}

// The tables the update added before the user's cancel are in the file,
// as their lines say; none after.
TEST_F(UpdateDao, TablesAddedBeforeACancelStayInTheFile)
{
    ASSERT_TRUE(sqlite.Usable());
    MakeDatabase();
    // Two tables are needed to see the cut: the first must reach the file and the second must not.
    for (const char* name : {"NOUVELLE1", "NOUVELLE2"}) {
        CTable* table = vtest::AddTable(doc, name);
        CAttribut* id = vtest::AddAttribute(doc, table, "ID", 0);
        id->SetDataType(370);
        vtest::AddKey(doc, table, {id});
    }
    dialogs.databasePassword = [](CString&) { return TRUE; };
    // The step number depends on how many relations, queries and tables the archived model has, so
    // the constant must be adjusted if that model changes.
    dialogs.cancelAfter = kCancelAfterFirstNewTable;
    Update();
    ASSERT_FALSE(frame.results.empty());
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération annulée !\n");
    EXPECT_NE(ResultsText().find("\tGénération table : NOUVELLE1\n"), std::string::npos);
    // The second table must not even be announced, since a line without its table would mislead
    // the user.
    EXPECT_EQ(ResultsText().find("NOUVELLE2"), std::string::npos);
    EXPECT_EQ(RedLines(), 0);
    EXPECT_EQ(sqlite.Query(db, "SELECT name FROM sqlite_master WHERE name LIKE 'NOUVELLE%'"), "NOUVELLE1\n");
    EXPECT_EQ(RowsOf(sqlite, db, "LIVRAISON"), kRowsWritten);
}

// Each way the update stops before it changes anything: the file stays as it was.
TEST_F(UpdateDao, StoppingBeforeTheChangesLeavesTheFileAsItWas)
{
    ASSERT_TRUE(sqlite.Usable());
    struct Case {
        const char* name;
        BOOL goOn;               // the answer to 3728
        BOOL renameChosen;       // OK in the rename dialog
        BOOL passwordGiven;      // OK in dialog 131
        BOOL database;           // the file is a database
        // The dialogs expected, in order. None of the cases lists the progress window, because
        // every stop comes before it opens.
        std::vector<std::string> asked;
        std::vector<std::string> boxes;
    };
    const std::string question = AfxLoadString(3728).ToUtf8();
    const std::string cannotOpen = AfxLoadString(3723).ToUtf8();
    // Each case gets one step further than the one before: the question, the rename, the password,
    // then opening the file. The last one answers everything and fails only because the file is
    // plain text, hence its second box.
    const std::vector<Case> cases = {
        {"no to 3728", FALSE, TRUE, TRUE, TRUE, {"EditUpdateGeneration"}, {question}},
        {"cancel in 20121", TRUE, FALSE, TRUE, TRUE, {"EditUpdateGeneration", "ChooseRenamedObject"}, {question}},
        {"cancel in 131", TRUE, TRUE, FALSE, TRUE,
         {"EditUpdateGeneration", "ChooseRenamedObject", "AskDatabasePassword"}, {question}},
        {"no database", TRUE, TRUE, TRUE, FALSE,
         {"EditUpdateGeneration", "ChooseRenamedObject", "AskDatabasePassword"}, {question, cannotOpen}},
    };
    MakeDatabase();
    // The bytes are kept so that every case can start from a fresh copy of the same file.
    const std::vector<unsigned char> made = vtest::ReadAll(db);
    // This rename is the only difference, so a case meets the rename dialog at most once.
    Table("LIVRAISON")->SetCharacteristic(1, "EXPEDITION");
    ASSERT_TRUE(Table("EXPEDITION"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.database)
            vtest::WriteAll(db, std::string(made.begin(), made.end()));
        else
            vtest::WriteAll(db, "not a database file, but one the user chose");
        // Read back after writing, so the same comparison serves the real database and the text
        // file.
        const std::vector<unsigned char> before = vtest::ReadAll(db);
        dialogs.asked.clear();
        frame.results.clear();
        // Each case has its own recorder and list, so the boxes of one case are not counted in the
        // next.
        CMessageBoxRecorder recorder;
        std::vector<std::string> shown;
        recorder.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
            shown.push_back(request.text.ToUtf8());
            return (request.type & MB_YESNO) == MB_YESNO ? (c.goOn ? IDYES : IDNO) : IDOK;
        });
        dialogs.renamedObject = [&](CMapStringToOb* candidates, const CString&, const CString&, CObject** chosen) {
            return c.renameChosen && candidates->Lookup("EXPEDITION", *chosen) ? IDOK : IDCANCEL;
        };
        dialogs.databasePassword = [&](CString&) { return c.passwordGiven; };
        Update();
        EXPECT_EQ(dialogs.asked, c.asked);
        EXPECT_EQ(shown, c.boxes);
        // The whole file is compared byte for byte, which is stricter than comparing rows: SQLite
        // updates a counter in the file header when it commits a change.
        EXPECT_EQ(vtest::ReadAll(db), before);
        if (!c.database) {
            ASSERT_FALSE(frame.results.empty());
            EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération annulée !\n");
        }
    }
}

// What makes the file's field change: every part of its definition, the
// number of decimals too.
TEST(UpdateDaoFields, EveryPartOfTheDefinitionCounts)
{
    struct Case {
        const char* name;
        std::function<void(CAttribut&)> change;
        BOOL differ;
    };
    // The first case changes nothing and must report no difference, so a comparison that always
    // answered yes would fail.
    const std::vector<Case> cases = {
        {"nothing", [](CAttribut&) {}, FALSE},
        {"decimals", [](CAttribut& a) { a.SetDecimals(3); }, TRUE},
        {"length", [](CAttribut& a) { a.SetLength(14); }, TRUE},
        {"type", [](CAttribut& a) { a.SetDataType(kDataTypeInteger); }, TRUE},
        {"mandatory", [](CAttribut& a) { a.SetMandatory(TRUE); }, TRUE},
        {"counter", [](CAttribut& a) { a.SetCounter(TRUE); }, TRUE},
        {"default", [](CAttribut& a) { a.SetDefaultValue("1"); }, TRUE},
        {"minimum", [](CAttribut& a) { a.SetMinValue("-5"); }, TRUE},
        {"maximum", [](CAttribut& a) { a.SetMaxValue("100"); }, TRUE},
        {"a coded value", [](CAttribut& a) { a.AddCodedValue(new CValeurCodee("C", CString())); }, TRUE},
    };
    // The starting values are chosen so that each change really alters something: decimals go from
    // 2 to 3, length from 12 to 14, the minimum from 0 to -5. The maximum starts unset, and the
    // added coded value joins an existing one.
    auto make = [](CAttribut& a) {
        a.SetDataType(372);
        a.SetLength(12);
        a.SetDecimals(2);
        a.SetDefaultValue("0");
        a.SetMinValue("0");
        a.AddCodedValue(new CValeurCodee("A", CString()));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAttribut archived;
        CAttribut current;
        make(archived);
        make(current);
        c.change(current);
        // The comparison is static and works on two attributes alone, so these cases need neither
        // a database nor the fixture.
        EXPECT_EQ(CUpdateDataBase::DaoFieldsDiffer(&archived, &current), c.differ);
    }
}

} // namespace
