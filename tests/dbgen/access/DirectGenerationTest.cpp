// The direct generation of VENTES with the shipped driver "SQLite direct":
// the file it makes is read back with the sqlite3 program (never through the
// database layer) and compared with the model's objects; the results window
// gets each step's line, errors in red and counted; an existing file is
// only replaced on the user's Yes, and only by a file made whole.

#include "dbgen/servers/ModelCatalogue.h"
#include "dbgen/servers/ServerTools.h"
#include "dbgen/servers/VentesFixture.h"
#include "dbgen/servers/VentesModel.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/Dao.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

namespace {

using vtest::Attributes;
using vtest::Column;
using vtest::IndexColumns;
using vtest::Indexes;
using vtest::Lines;
using vtest::Name;
using vtest::References;
using vtest::Sorted;
using vtest::Tables;

constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The model's objects in a file: neither the engine's nor the database layer's own.
const std::string kModelObjects = "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE '\\_vandrel\\_%' ESCAPE '\\'";

// The column type the file keeps for an attribute of VENTES, from the
// driver's type of its logical type (a counter is a long); fixed texts keep
// their fixed length.
std::string FileType(const CAttribut* attribute)
{
    if (attribute->IsCounter())
        return "INTEGER";
    switch (attribute->GetDataType()) {
    case 365: return "CHAR(" + std::to_string(attribute->GetLength()) + ")";
    case 366: return "VARCHAR(" + std::to_string(attribute->GetLength()) + ")";
    case 370: return "INTEGER";
    case 372: return "DOUBLE";
    case 376: return "DATETIME";
    default: ADD_FAILURE() << "no expected type for " << attribute->GetDataType(); return "?";
    }
}

std::string Rule(LONG deletion) { return deletion == CPatteCle::kCascade ? "CASCADE" : deletion == CPatteCle::kSetNull ? "SET NULL" : "RESTRICT"; }

// VENTES (or another fixture) opened, VENTES with a stored query added, the shipped
// drivers installed, the run answered by the dialogs' double, the results
// window and the message boxes recorded.
class DirectGeneration : public ::testing::Test {
protected:
    explicit DirectGeneration(const std::string& fixture = "ventes.mlr") : view(&doc)
    {
        vtest::OpenVentesWithShippedDrivers(doc, drivers, files, fixture);
        if (fixture == "ventes.mlr") {
            query = new CVueSQL;
            query->SetName("R_CLIENTS_A");
            doc.AddObject(query);
            query->SetUserSql(TRUE);
            query->SetSqlText("SELECT CLIENT.NUM_CLIENT, CLIENT.NOM\r\nFROM CLIENT\r\nWHERE CLIENT.CATEGORIE = 'A'",
                              FALSE, nullptr);
            query->SetQuery(TRUE);
        }
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return answer;
        });
    }
    ~DirectGeneration() override { SetMessageBoxHandler(previous); }

    // One run with "SQLite direct" into `path`, with the options a test sets.
    void Generate(const std::function<void(CScriptGenerationOptions&)>& options = {})
    {
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            request.driver = request.drivers->FindDriver("SQLite direct");
            request.tablesScriptPath = CString(path.c_str());
            request.checkProfile = &profile;
            request.tables->RemoveAll();
            doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
            CScriptGenerationOptions& o = request.options;
            o.CreateTables = o.ForeignKeys = o.CreateViews = 1;
            o.PrimaryKeyIndexes = 0;
            o.ForeignKeyIndexes = o.AlternateKeyIndexes = o.OtherIndexes = 1;
            o.CreateRules = o.CreateProcedures = 0;
            if (options)
                options(o);
            return request.driver != nullptr;
        };
        frame.results.clear();
        CTransformationMLDMPD run;
        run.Run(&view);
    }

    std::vector<std::string> Query(const std::string& sql) { return Lines(sqlite.Query(path, sql)); }
    // Whether the file takes the statements, with its references enforced.
    bool Accepts(const std::string& sql)
    {
        return vtest::RunProgram(vtest::FindProgram("sqlite3"), {"-bail", path, "PRAGMA foreign_keys = ON; " + sql})
                   .exitCode == 0;
    }
    // The results lines as written, each ending with its colour and weight.
    std::vector<std::string> Results(COLORREF colour, BOOL bold) const
    {
        std::vector<std::string> lines;
        for (const auto& line : frame.results)
            if (line.colour == colour && line.bold == bold)
                lines.push_back(line.text.ToUtf8());
        return lines;
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir files;
    vtest::BubbleFrame frame;
    vtest::GenerationDialogDouble dialogs;
    vtest::SqliteProgram sqlite;
    CMessageDoc doc;
    CDiagramState view;
    CControle profile{"Contrôle", 3, ""};
    CVueSQL* query = nullptr;
    std::string path = files.File("VENTES.db");
    std::vector<std::string> boxes;
    int answer = IDNO;
    MessageBoxHandler previous;
};

} // namespace

TEST_F(DirectGeneration, TheFileHoldsWhatTheModelSays)
{
    ASSERT_TRUE(sqlite.Usable());
    Generate();
    ASSERT_EQ(boxes, std::vector<std::string>());
    EXPECT_EQ(Query("PRAGMA user_version"), std::vector<std::string>{"32"});

    std::vector<std::string> objects;
    for (CTable* table : Tables(doc)) {
        const std::string t = Name(table);
        objects.push_back("table|" + t);
        EXPECT_EQ(Query(vtest::TableInfoQuery(t)), vtest::ExpectedColumns(table, FileType)) << t;

        // Every index of an accepted kind, unique as the model says, its columns in order and direction.
        std::vector<std::string> listed;
        for (CIndex* index : Indexes(table, {2, 3, 4})) {
            objects.push_back("index|" + Name(index));
            listed.push_back(Name(index) + "|" + (index->IsUnique() || index->GetKind() == 4 ? "1" : "0"));
            std::vector<std::string> xinfo;
            for (const Column& c : IndexColumns(index))
                xinfo.push_back(c.name + "|" + (c.order == 0 ? "1" : "0"));
            EXPECT_EQ(Query("SELECT name, \"desc\" FROM pragma_index_xinfo('" + Name(index) +
                            "') WHERE key = 1 ORDER BY seqno"),
                      xinfo)
                << Name(index);
        }
        EXPECT_EQ(Sorted(Query("SELECT name, \"unique\" FROM pragma_index_list('" + t + "') WHERE origin = 'c'")),
                  Sorted(listed))
            << t;

        // One reference per foreign key, on all its couples, with both rules.
        std::vector<std::string> references;
        for (CPatteCle* link : References(table))
            for (int i = 0; i < link->GetCoupleCount(); ++i) {
                CCoupleAttributs* couple = link->GetCoupleAt(i);
                references.push_back(Name(link->GetParentTable()) + "|" + Name(couple->GetForeignKeyAttribute()) + "|" +
                                     Name(couple->GetReferencedAttribute()) + "|" +
                                     (link->IsPrimaryKeyUpdateRestricted() ? "RESTRICT" : "CASCADE") + "|" +
                                     Rule(link->GetDeletionRule()));
            }
        EXPECT_EQ(Query("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('" + t +
                        "') ORDER BY id, seq"),
                  references)
            << t;
    }
    // LIVRAISON refers to LIGNE on its two columns, set to null when the line goes.
    EXPECT_EQ(Query("SELECT \"from\", \"to\", on_delete FROM pragma_foreign_key_list('LIVRAISON') ORDER BY seq"),
              (std::vector<std::string>{"NUM_COMMANDE|NUM_COMMANDE|SET NULL", "NUM_LIGNE|NUM_LIGNE|SET NULL"}));

    // The stored query, and no view for the SQL view that is none.
    objects.push_back("view|" + Name(query));
    EXPECT_EQ(Sorted(Query("SELECT type, name FROM sqlite_master WHERE " + kModelObjects)), Sorted(objects));
}

// The checks and the rules hold in the file itself; an orphan row is refused.
TEST_F(DirectGeneration, TheFileEnforcesTheChecksAndTheRules)
{
    ASSERT_TRUE(sqlite.Usable());
    Generate();
    ASSERT_EQ(boxes, std::vector<std::string>());
    struct Step {
        const char* sql;
        bool accepted;
    };
    const Step steps[] = {
        {"INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE) VALUES (1, 'Dupont', 'A')", true},
        {"INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE) VALUES (2, 'X', 'D')", false},
        {"INSERT INTO CLIENT (NUM_CLIENT, NOM, SOLDE) VALUES (3, 'Y', -1)", false},
        {"INSERT INTO CLIENT (NUM_CLIENT, CATEGORIE) VALUES (4, 'B')", false},
        {"INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1)", true},
        {"INSERT INTO LIGNE VALUES (10, 1, 'vis', 3, 1.50)", true},
        {"INSERT INTO LIGNE VALUES (10, 2, 'écrou', 5, 0.20)", true},
        {"INSERT INTO LIVRAISON VALUES (100, 10, 1)", true},
        {"INSERT INTO LIVRAISON VALUES (101, 10, 2)", true},
        // Orphans.
        {"INSERT INTO LIGNE VALUES (99, 1, 'orphelin', 1, 1)", false},
        {"INSERT INTO COMMANDE VALUES (11, '2026-01-05', 7)", false},
        {"INSERT INTO LIVRAISON VALUES (102, 10, 9)", false},
        // "Interdite si occ. fille": a client with orders stays.
        {"DELETE FROM CLIENT WHERE NUM_CLIENT = 1", false},
        // "Modifie occ. filles": the key change reaches the orders.
        {"UPDATE CLIENT SET NUM_CLIENT = 5 WHERE NUM_CLIENT = 1", true},
        // "Clé étrangère nulle": the line's deliveries lose their reference.
        {"DELETE FROM LIGNE WHERE NUM_COMMANDE = 10 AND NUM_LIGNE = 1", true},
        // "Supprime occ. filles": the order takes its lines.
        {"DELETE FROM COMMANDE WHERE NUM_COMMANDE = 10", true},
    };
    for (const Step& step : steps)
        EXPECT_EQ(Accepts(step.sql), step.accepted) << step.sql;
    EXPECT_EQ(Query("SELECT 'commandes', count(*) FROM COMMANDE; SELECT 'lignes', count(*) FROM LIGNE; "
                    "SELECT NUM_LIVRAISON, coalesce(NUM_COMMANDE, -1), coalesce(NUM_LIGNE, -1) FROM LIVRAISON "
                    "ORDER BY 1; SELECT 'client', NUM_CLIENT FROM CLIENT"),
              (std::vector<std::string>{"commandes|0", "lignes|0", "100|-1|-1", "101|-1|-1", "client|5"}));
}

TEST_F(DirectGeneration, EveryStepWritesItsResultsLine)
{
    Generate();
    ASSERT_GE(frame.results.size(), 4u);
    EXPECT_GE(frame.resultsShown, 1);
    const auto line = [&](size_t i) {
        const auto& l = frame.results[i];
        return std::make_tuple(l.text.ToUtf8(), l.colour, l.bold);
    };
    EXPECT_EQ(line(0), std::make_tuple(std::string("Génération avec DAO d'une base de type SQLite direct\n"), kTeal, FALSE));
    EXPECT_EQ(line(1), std::make_tuple("Nom du fichier généré : " + path + "\n", kTeal, FALSE));
    EXPECT_EQ(line(2), std::make_tuple(std::string("\n"), kBlack, FALSE));
    EXPECT_EQ(line(3), std::make_tuple(std::string("Création des tables...\n"), kBlack, TRUE));
    EXPECT_EQ(line(4), std::make_tuple(std::string("\tGénération table : CLIENT\n"), kBlack, FALSE));
    EXPECT_EQ(line(5), std::make_tuple(std::string("\t\tAjout attribut : NUM_CLIENT\n"), kBlack, FALSE));
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération terminée : 0 erreur(s)\n");
    EXPECT_EQ(frame.results.back().colour, kTeal);
    EXPECT_TRUE(frame.results.back().bold);
    EXPECT_EQ(Results(kRed, FALSE), std::vector<std::string>());

    // CLIENT's block, as the model names its objects.
    CTable* client = Tables(doc)[0];
    std::vector<std::string> block{"\tGénération table : CLIENT\n"};
    for (CAttribut* a : Attributes(client))
        block.push_back("\t\tAjout attribut : " + Name(a) + "\n");
    block.push_back("\t\tAjout clé primaire : " + Name(client->GetPrimaryKey()) +
                    " composée de(s) attribut(s) (NUM_CLIENT)\n");
    for (CIndex* index : Indexes(client, {4}))
        block.push_back("\t\tAjout index : " + Name(index) + " sur attribut(s) (NOM)\n");
    block.push_back("\n");
    const std::vector<std::string> written = Results(kBlack, FALSE);
    ASSERT_GE(written.size(), block.size() + 1);
    EXPECT_EQ(std::vector<std::string>(written.begin() + 1, written.begin() + 1 + static_cast<long>(block.size())), block);

    // One line a relation, naming the referencing table first, and one a query.
    std::vector<std::string> relations, expected;
    for (const std::string& text : written)
        if (text.rfind("\tGénération relation", 0) == 0 || text.rfind("\tGénération requête", 0) == 0)
            relations.push_back(text);
    for (CTable* table : Tables(doc))
        for (CPatteCle* link : References(table))
            expected.push_back("\tGénération relation : " + Name(link) + " entre les tables '" + Name(table) + "' et '" +
                               Name(link->GetParentTable()) + "'\n");
    expected = Sorted(expected);
    expected.push_back("\tGénération requête : " + Name(query) + "\n");
    std::vector<std::string> relationLines(relations.begin(), relations.end() - 1);
    relationLines = Sorted(relationLines);
    relationLines.push_back(relations.back());
    EXPECT_EQ(relationLines, expected);
    EXPECT_EQ(Results(kBlack, TRUE), (std::vector<std::string>{"Création des tables...\n",
                                                               "Création des clés étrangères...\n",
                                                               "Création des requêtes...\n"}));
    // The progress window followed the three phases and closed.
    EXPECT_EQ(dialogs.progress.texts, (std::vector<CString>{"Création des tables...", "Création des clés étrangères...",
                                                            "Création des requêtes..."}));
    EXPECT_EQ(dialogs.progress.ranges, (std::vector<int>{4, 3, 1}));
    EXPECT_FALSE(dialogs.progress.open);
}

// Over an existing file the user is asked: No leaves the file as it was,
// Yes makes it again.
TEST_F(DirectGeneration, AnExistingFileIsReplacedOnlyOnYes)
{
    ASSERT_TRUE(sqlite.Usable());
    Generate();
    ASSERT_TRUE(Accepts("INSERT INTO CLIENT (NUM_CLIENT, NOM) VALUES (1, 'Dupont')"));
    const std::vector<unsigned char> before = vtest::ReadAll(path);
    ASSERT_FALSE(before.empty());
    const std::string question = "Impossible de créer la base de données car elle existe déjà !\n"
                                 "Voulez-vous supprimer la base existante ?";

    answer = IDNO;
    Generate();
    EXPECT_EQ(boxes, std::vector<std::string>{question});
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération annulée !\n");
    EXPECT_EQ(frame.results.back().colour, kTeal);
    EXPECT_TRUE(frame.results.back().bold);
    EXPECT_EQ(Results(kBlack, TRUE), std::vector<std::string>());
    EXPECT_EQ(vtest::ReadAll(path), before);

    boxes.clear();
    answer = IDYES;
    Generate();
    EXPECT_EQ(boxes, std::vector<std::string>{question});
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération terminée : 0 erreur(s)\n");
    EXPECT_EQ(Query("SELECT count(*) FROM CLIENT"), std::vector<std::string>{"0"});
}

// Two tables whose names differ by case only are one name to the file: the
// second is refused in red and counted, the others are made.
TEST_F(DirectGeneration, ATableTheFileAlreadyNamesIsRefusedInRed)
{
    ASSERT_TRUE(sqlite.Usable());
    CTable* twin = vtest::AddTable(doc, "client");
    vtest::AddAttribute(doc, twin, "CODE", 4)->SetDataType(365);
    Generate();
    EXPECT_NE(Name(twin), Name(Tables(doc)[0]));
    EXPECT_EQ(Results(kRed, FALSE), std::vector<std::string>{"Une table avec le même nom existe déjà\n"});
    const auto refused = std::find_if(frame.results.begin(), frame.results.end(),
                                      [](const auto& line) { return line.colour == kRed; });
    ASSERT_NE(refused, frame.results.begin());
    EXPECT_EQ((refused - 1)->text.ToUtf8(), "\tGénération table : client\n");
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération terminée : 1 erreur(s)\n");
    EXPECT_EQ(Query("SELECT name FROM pragma_table_info('CLIENT') WHERE name = 'CODE'"), std::vector<std::string>());
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND " + kModelObjects),
              std::vector<std::string>{"4"});
}

// What a folder holds, sorted: a run leaves no file of its own beside the model's.
std::vector<std::string> FolderFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each table is written with its references; one whose referenced side was
// never made is told in red in the relations phase, as a relation added to
// its table would be, and is taken out so that its table takes rows.
TEST_F(DirectGeneration, AReferenceThatCannotHoldIsToldAndTakenOut)
{
    ASSERT_TRUE(sqlite.Usable());
    CTable* twin = vtest::AddTable(doc, "client");
    CAttribut* code = vtest::AddAttribute(doc, twin, "CODE", 4);
    code->SetDataType(365);
    vtest::AddKey(doc, twin, {code});
    CTable* referring = vtest::AddTable(doc, "REF");
    CAttribut* id = vtest::AddAttribute(doc, referring, "ID", 0);
    id->SetDataType(370);
    vtest::AddKey(doc, referring, {id});
    CAttribut* foreign = vtest::AddAttribute(doc, referring, "CODE", 4);
    foreign->SetDataType(365);
    vtest::AddLink(doc, referring, twin, {{foreign, code}}, "FK_REF_CLIENT");
    Generate();
    EXPECT_EQ(Results(kRed, FALSE), (std::vector<std::string>{"Une table avec le même nom existe déjà\n",
                                                             "Impossible de créer la relation : no such field: " +
                                                                 Name(code) + "\n"}));
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération terminée : 2 erreur(s)\n");
    EXPECT_EQ(Query("SELECT count(*) FROM pragma_foreign_key_list('" + Name(referring) + "')"),
              std::vector<std::string>{"0"});
    EXPECT_TRUE(Accepts("INSERT INTO " + Name(referring) + " VALUES (1, 'X')"));
    // The model's other references were written once, with their tables, and hold.
    EXPECT_TRUE(Accepts("INSERT INTO CLIENT (NUM_CLIENT, NOM) VALUES (1, 'Dupont'); "
                        "INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1)"));
    EXPECT_FALSE(Accepts("INSERT INTO COMMANDE VALUES (11, '2026-01-05', 7)"));
}

// "Annuler" stops the phase under way before its next object and skips the
// others; the file is made whole or not at all: the former one stays as it
// was, with its rows, and none is left where there was none.
TEST_F(DirectGeneration, CancellingLeavesTheFormerFileAsItWas)
{
    ASSERT_TRUE(sqlite.Usable());
    dialogs.cancelAfter = 2;
    Generate();
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération annulée !\n");
    EXPECT_EQ(Results(kBlack, TRUE), std::vector<std::string>{"Création des tables...\n"});
    EXPECT_FALSE(dialogs.progress.open);
    EXPECT_EQ(boxes, std::vector<std::string>());
    EXPECT_EQ(FolderFiles(files.Path()), std::vector<std::string>{"ventes.mlr"});

    dialogs.cancelAfter = -1;
    Generate();
    ASSERT_TRUE(Accepts("INSERT INTO CLIENT (NUM_CLIENT, NOM) VALUES (1, 'Dupont')"));
    const std::vector<unsigned char> before = vtest::ReadAll(path);
    answer = IDYES;
    dialogs.cancelAfter = 5;
    Generate();
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération annulée !\n");
    EXPECT_EQ(vtest::ReadAll(path), before);
    EXPECT_EQ(Query("SELECT NOM FROM CLIENT"), std::vector<std::string>{"Dupont"});
    EXPECT_EQ(FolderFiles(files.Path()), (std::vector<std::string>{"VENTES.db", "ventes.mlr"}));
}

// A file that cannot be written whole replaces nothing: the run stops at
// the first failure with its message, the former file keeps its rows, and
// the unfinished one goes.
TEST_F(DirectGeneration, AFullDiskKeepsTheFormerFileAndItsRows)
{
    ASSERT_TRUE(sqlite.Usable());
    Generate();
    ASSERT_TRUE(Accepts("INSERT INTO CLIENT (NUM_CLIENT, NOM) VALUES (1, 'Dupont'); "
                        "INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1)"));
    const std::vector<unsigned char> before = vtest::ReadAll(path);
    ASSERT_GT(before.size(), 16384u);
    answer = IDYES;
    {
        vtest::FileSizeLimit full(16384);
        Generate();
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"Impossible de créer la base de données car elle existe déjà !\n"
                                               "Voulez-vous supprimer la base existante ?",
                                               "Impossible de créer la base de données !"}));
    ASSERT_FALSE(frame.results.empty());
    EXPECT_EQ(frame.results.back().text.ToUtf8(), "\n\tGénération annulée !\n");
    const std::vector<std::string> errors = Results(kRed, FALSE);
    ASSERT_EQ(errors.size(), 1u) << "the run stops at the first failure";
    EXPECT_EQ(errors[0].rfind("Impossible d'ajouter la table : ", 0), 0u) << errors[0];
    EXPECT_EQ(vtest::ReadAll(path), before);
    EXPECT_EQ(Query("SELECT NOM, NUM_COMMANDE FROM CLIENT JOIN COMMANDE USING (NUM_CLIENT)"),
              std::vector<std::string>{"Dupont|10"});
    EXPECT_EQ(FolderFiles(files.Path()), (std::vector<std::string>{"VENTES.db", "ventes.mlr"}));
}

// What the run's options and the model's odd cases make of a small model.
TEST_F(DirectGeneration, FieldsQueriesAndFormatsFollowTheModelAndTheDriver)
{
    ASSERT_TRUE(sqlite.Usable());
    // A text of no length and one too long, a counter that refers to
    // CLIENT, a composite attribute between two plain ones.
    CTable* extra = vtest::AddTable(doc, "EXTRA");
    CAttribut* id = vtest::AddAttribute(doc, extra, "ID", 0);
    id->SetDataType(370);
    vtest::AddKey(doc, extra, {id});
    id->SetMandatory(TRUE);
    vtest::AddAttribute(doc, extra, "T0", 0)->SetDataType(366);
    CAttribut* address = vtest::AddAttribute(doc, extra, "ADRESSE", 0);
    vtest::AddAttribute(doc, extra, "VILLE", 20, address)->SetDataType(366);
    vtest::AddAttribute(doc, extra, "T300", 300)->SetDataType(365);
    CAttribut* counted = vtest::AddAttribute(doc, extra, "NUM_CLIENT", 0);
    counted->SetDataType(370);
    counted->SetCounter(TRUE);
    CTable* client = Tables(doc)[0];
    vtest::AddLink(doc, extra, client, {{counted, client->GetPrimaryKey()->GetAttribute(0)}}, "FK_EXTRA_CLIENT");
    Generate();
    EXPECT_EQ(Query("SELECT name, type FROM pragma_table_info('EXTRA')"),
              (std::vector<std::string>{"ID|INTEGER", "T0|VARCHAR(255)", "VILLE|VARCHAR(20)", "T300|CHAR(255)",
                                        "NUM_CLIENT|INTEGER"}));
    // A counter that refers to another table takes that table's values: no sequence of its own.
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name = 'EXTRA' AND sql LIKE '%AUTOINCREMENT%'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name = 'CLIENT' AND sql LIKE '%AUTOINCREMENT%'"),
              std::vector<std::string>{"1"});

    // Without "Création" of "Vue SQL / Requête", no view at all; without
    // "Clé étrangère", no reference.
    std::remove(path.c_str());
    Generate([](CScriptGenerationOptions& o) { o.CreateViews = o.ForeignKeys = 0; });
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE type = 'view'"), std::vector<std::string>{"0"});
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master AS t, pragma_foreign_key_list(t.name) WHERE t.type = 'table'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(boxes, std::vector<std::string>());
}

// ORDERS as the transformation made it: every column derived from the
// conceptual model, only the identifiers and the order's client mandatory.
class DirectGenerationOfATransformedModel : public DirectGeneration {
protected:
    DirectGenerationOfATransformedModel() : DirectGeneration("orders.mlr") {}
};

// A column is required exactly when its attribute is mandatory, as the
// scripts write it: being derived makes none required.
TEST_F(DirectGenerationOfATransformedModel, OnlyMandatoryAttributesAreRequired)
{
    ASSERT_TRUE(sqlite.Usable());
    Generate();
    ASSERT_EQ(boxes, std::vector<std::string>());
    int optional = 0;
    for (CTable* table : Tables(doc)) {
        std::vector<std::string> expected;
        for (CAttribut* a : Attributes(table)) {
            ASSERT_TRUE(a->IsDerived()) << Name(a);
            expected.push_back(Name(a) + "|" + (a->IsMandatory() ? "1" : "0"));
            optional += a->IsMandatory() ? 0 : 1;
        }
        EXPECT_EQ(Query("SELECT name, \"notnull\" FROM pragma_table_info('" + Name(table) + "') ORDER BY cid"), expected)
            << Name(table);
    }
    EXPECT_EQ(optional, 2); // NOM and DATE_CDE
    EXPECT_TRUE(Accepts("INSERT INTO CLIENT (NUM_CLIENT) VALUES (1); INSERT INTO COMMANDE (NUM_COMMANDE, "
                        "NUM_CLIENT_CLIENT) VALUES (1, 1)"));
    EXPECT_FALSE(Accepts("INSERT INTO COMMANDE (NUM_COMMANDE) VALUES (2)"));
}

TEST(DaoFieldType, TheDriversTypeTextChoosesTypeAndSize)
{
    vtest::IsolatedSettings settings;
    CDriverSGBD driver;
    driver.CreateDefaultSections();
    CTransformationMLDMPD run;
    run.m_pDriver = &driver;
    CAttribut attribute;
    attribute.SetDataType(365);
    struct Case {
        const char* text;
        WORD length;
        short type;
        long size;
    };
    const Case cases[] = {
        {"dbText", 40, dbText, 40},     {"dbText", 0, dbText, 255},       {"dbText", 300, dbText, 255},
        {"DBTEXT", 255, dbText, 255},   {"dbLong", 9, dbLong, 4},         {"dbBoolean", 0, dbBoolean, 1},
        {"dbByte", 0, dbByte, 1},       {"dbInteger", 0, dbInteger, 2},   {"dbCurrency", 0, dbCurrency, 8},
        {"dbSingle", 0, dbSingle, 4},   {"dbDouble", 0, dbDouble, 8},     {"dbDate", 0, dbDate, 8},
        {"dbLongBinary", 0, dbLongBinary, 0}, {"dbMemo", 0, dbMemo, 0},   {"dbGUID", 0, dbGUID, 16},
        {"", 40, dbText, 255},          {"VARCHAR(40)", 40, dbText, 255},
    };
    CBlocDriverSGBD* section = driver.FindSection(4, 50);
    ASSERT_NE(section, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.length));
        section->SetText(CString(c.text));
        attribute.SetLength(c.length);
        long size = -1;
        EXPECT_EQ(run.GetDaoFieldType(&attribute, size), c.type);
        EXPECT_EQ(size, c.size);
    }
    run.m_pDriver = nullptr;
}

TEST(DaoFormat, TheDriversNameChoosesTheFormat)
{
    std::vector<std::string> boxes;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        boxes.push_back(request.text.ToUtf8());
        return IDOK;
    });
    struct Case {
        const char* driver;
        const char* engine;
        int format;
        bool told;
    };
    const Case cases[] = {
        {"SQLite direct", "3.6", dbVersion30, false}, {"Base 2000", "3.6", dbVersion40, false},
        {"Base 2000", "3.5", dbVersion30, true},      {"Base 2.0", "3.6", dbVersion20, false},
        {"Base 2.0 et 2000", "3.6", dbVersion40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver + std::string(" ") + c.engine);
        boxes.clear();
        EXPECT_EQ(CTransformationMLDMPD::ChooseDaoFormat(c.driver, c.engine, TRUE), c.format | dbDecrypt);
        EXPECT_EQ(boxes, c.told ? std::vector<std::string>{"Microsoft DAO version 3.6 est nécessaire pour générer des "
                                                           "base Access 2000 et est introuvable !\nLa base générée sera "
                                                           "donc au format Access 97."}
                                : std::vector<std::string>());
    }
    SetMessageBoxHandler(previous);
}
