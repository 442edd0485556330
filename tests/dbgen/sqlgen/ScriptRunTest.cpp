// The script run of a logical model through the generation dialogs' double:
// its proposed paths, its options in the profile, the model check before any
// file, the files it writes, a cancel, a refused name, a failed write and
// its end.

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void SetDirectory(int kind, const std::string& path)
{
    WriteRegString(GetDLLText(30), GetDLLText(31 + kind), CString((path + "/").c_str()));
}

// A window's notifier that keeps the check results it is shown.
class ResultsNotifier : public CDiagramNotifier {
public:
    void ShowCheckResults(CResultatControle* results) override { shown.reset(results); }
    std::unique_ptr<CResultatControle> shown;
};

// A frame whose status-bar steps the test can follow.
class StepFrame : public vtest::BubbleFrame {
public:
    void BeginStatusProgress(const CString&, int) override
    {
        steps = 0;
        ++phases;
    }
    void StepStatusProgress() override
    {
        ++steps;
        if (onStep)
            onStep(steps);
    }
    int steps = 0;
    int phases = 0; // the tables' progress is the first, the rules' the second
    std::function<void(int)> onStep;
};

std::string Read(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

class ScriptGeneration : public ::testing::Test {
protected:
    ScriptGeneration() : view(&doc)
    {
        SetDirectory(kDirDrivers, drivers.Path());
        SetDirectory(kDirScripts, scripts.Path());
        doc.SetModelKind(CMessageDoc::kLogical);
        view.SetNotifier(&notifier);
        // The sheet answers OK with the test driver, every table and the profile.
        dialogs.scriptGeneration = [this](CScriptGenerationRequest& request) {
            asked = request;
            request.driver = request.drivers->FindDriver("Test");
            request.tablesScriptPath = CString(scripts.File("BASE.SQL").c_str());
            request.rulesScriptName = "BASERUL.SQL";
            request.checkProfile = &profile;
            request.tables->RemoveAll();
            doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
            if (options)
                options(request.options);
            return TRUE;
        };
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return answerTo ? answerTo(request.text) : answer;
        });
    }
    ~ScriptGeneration() override
    {
        SetMessageBoxHandler(previous);
        SetCancelRequested(FALSE);
    }

    // The driver file "Test": every section the run writes here is its own marker.
    void WriteDriver(const std::function<void(CDriverSGBD&)>& change = nullptr)
    {
        CDriverSGBD driver;
        driver.SetName("Test");
        driver.SetFileName("TEST.VRD");
        driver.CreateDefaultSections();
        driver.m_strScriptExtension = "sql";
        for (const auto& [list, id] : std::vector<std::pair<int, WORD>>{
                 {0, 1}, {0, 2}, {0, 114}, {2, 8}, {2, 10}, {2, 12}, {2, 97}, {7, 45}, {7, 49}}) {
            CString marker;
            marker.Format("<%d:%u>", list, id);
            if (CBlocDriverSGBD* section = driver.FindSection(list, id))
                section->SetText(marker);
            else {
                auto* added = new CBlocDriverSGBD(id, 0);
                added->SetText(marker);
                driver.AddSection(list, added);
            }
        }
        driver.FindSection(0, 39)->SetText("psql -f VR:FILENAME");
        if (change)
            change(driver);
        ASSERT_EQ(driver.Save(), 1);
    }
    CTable* Table(const char* name) { return vtest::AddTable(doc, name); }
    void Run()
    {
        CTransformationMLDMPD run;
        run.Run(&view);
    }
    std::string Script() const { return Read(scripts.File("BASE.SQL")); }
    long EndDialogs() const { return std::count(dialogs.asked.begin(), dialogs.asked.end(), "ShowGenerationEnd"); }

    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    vtest::GenerationDialogDouble dialogs;
    CMessageDoc doc;
    ResultsNotifier notifier;
    CDiagramState view;
    CControle profile{"Contrôle", 3, ""};
    CScriptGenerationRequest asked;
    std::function<void(CScriptGenerationOptions&)> options;
    std::vector<CString> boxes;
    int answer = IDYES;
    std::function<int(const CString&)> answerTo; // when set, instead of `answer`
    MessageBoxHandler previous;
};

TEST_F(ScriptGeneration, ProposedPathsAndDatabaseCode)
{
    const CString directory = CString((scripts.Path() + "/").c_str());
    struct Case {
        const char* path;
        const char* title;
        CString expected;
    } cases[] = {
        {"", "", directory + "SANSNOM"},
        {"", "Stock 1.20", directory + "Stock 1"},
        {"/Models/Order.mlr", "", "/Models/Order"},
        {"/Models/Order.html", "", "/Models/Order.html"},
        {"/v.2/x", "", "/v.2/x"},
    };
    for (const Case& c : cases) {
        CMessageDoc model;
        model.SetTitle(c.title);
        if (*c.path)
            model.CDocument::SetPathName(c.path);
        EXPECT_EQ(CTransformationMLDMPD::ProposedScriptPath(model), c.expected) << c.path << c.title;
    }
    // The scripts folder keeps its case.
    EXPECT_NE(directory.Find("/"), -1);

    CMessageDoc model;
    model.CDocument::SetPathName("/Models/Ventes.2024.mlr");
    EXPECT_EQ(CTransformationMLDMPD::ProposedDatabaseCode(model), "Ventes");
    model.SetPhysicalTargetName("VENTES_DB");
    EXPECT_EQ(CTransformationMLDMPD::ProposedDatabaseCode(model), "VENTES_DB");
}

TEST_F(ScriptGeneration, OptionsComeFromTheProfileAndGoBackAfterOk)
{
    WriteDriver();
    const CString section = GetDLLText(kDllSqlGenerationSection);
    WriteRegString(section, GetDLLText(kDllLastDriverKey), "Ancien");
    WriteRegInt(section, GetDLLText(16385), 0); // ANSI
    WriteRegInt(section, GetDLLText(16406), 1); // several files
    doc.SetTitle("Ventes");
    options = [](CScriptGenerationOptions& o) { o.DropTables = 0; };
    Run();

    EXPECT_EQ(asked.driverName, "Ancien");
    EXPECT_EQ(asked.tablesScriptPath, CString((scripts.Path() + "/Ventes").c_str()));
    EXPECT_TRUE(asked.derivedPath);
    EXPECT_EQ(asked.databaseCode, "Ventes");
    EXPECT_EQ(asked.options.Ansi, 0u);
    EXPECT_EQ(asked.options.SeveralFiles, 1u);
    EXPECT_EQ(asked.options.CloseDatabase, 1u);
    // Rules the model does not have show cleared.
    EXPECT_FALSE(asked.rulesAllowed);

    EXPECT_EQ(GetRegString(section, GetDLLText(kDllLastDriverKey), ""), "Test");
    EXPECT_EQ(GetRegInt(section, GetDLLText(16396), -1), 0); // table drops
    EXPECT_EQ(GetRegInt(section, GetDLLText(16385), -1), 0);
    EXPECT_EQ(GetRegInt(section, GetDLLText(16497), -1), 1); // sequences
    // The document keeps the chosen driver and the database code.
    ASSERT_NE(doc.GetDriver(), nullptr);
    EXPECT_EQ(doc.GetDriver()->GetName(), "Test");
    EXPECT_EQ(doc.GetPhysicalTargetName(), "Ventes");
}

TEST_F(ScriptGeneration, CheckErrorsEndTheRunBeforeAnyFileIsTouched)
{
    WriteDriver();
    Table("CLIENT");
    CTable* table = Table("COMMANDE");
    vtest::AddIndex(doc, table, "VIDE"); // an index without columns
    vtest::WriteAll(scripts.File("BASE.SQL"), "ancien script");
    profile.AddItem(new CControleItem(49, 3049, CIndex::kTypeCode, kCheckError, FALSE));
    Run();
    ASSERT_NE(notifier.shown, nullptr);
    EXPECT_EQ(notifier.shown->GetErrorCount(), 1);
    EXPECT_EQ(Script(), "ancien script");
    EXPECT_EQ(EndDialogs(), 0);

    // Alerts are shown and the script is generated.
    notifier.shown.reset();
    static_cast<CControleItem*>(profile.GetItems().GetHead())->SetLevel(kCheckAlert);
    Run();
    ASSERT_NE(notifier.shown, nullptr);
    EXPECT_EQ(Script(), "<0:1><2:8><2:10><2:12><2:97><2:8><2:10><2:12><2:97><0:2>");
}

TEST_F(ScriptGeneration, RulesScriptAndEndMessage)
{
    WriteDriver();
    Table("CLIENT");
    auto* rule = new CRegleGestion;
    rule->SetName("R");
    rule->SetImplementationKind(CRegleGestion::kUserTrigger);
    doc.AddObject(rule);
    options = [](CScriptGenerationOptions& o) { o.CreateRules = 1; };
    doc.SetTitle("Ventes");
    // The messages name the database code, never the first sub-model.
    doc.SetPhysicalTargetName("VENTES_DB");
    doc.AddSubModel(new CVuePartielle("Sous-modèle1"));
    CString message, instructions;
    dialogs.generationEnd = [&](const CString& m, const CString& i) {
        message = m;
        instructions = i;
        return FALSE;
    };
    Run();
    EXPECT_TRUE(asked.rulesAllowed);
    // A rule of a kind no script writes still leaves the rules file.
    EXPECT_EQ(Read(scripts.File("BASERUL.SQL")), "<7:45><7:49>");
    EXPECT_NE(message.Find("dans les fichiers " + CString(scripts.File("BASE.SQL").c_str()) + " et " +
                           CString(scripts.File("BASERUL.SQL").c_str())),
              -1)
        << message.ToUtf8();
    EXPECT_NE(message.Find("de la base VENTES_DB dans les fichiers "), -1) << message.ToUtf8();
    EXPECT_EQ(instructions, "psql -f BASE.SQL");

    options = [](CScriptGenerationOptions& o) { o.CreateRules = 0; };
    Run();
    EXPECT_NE(message.Find("de la base VENTES_DB dans le fichier " + CString(scripts.File("BASE.SQL").c_str()) +
                           " s'est correctement effectuée."),
              -1)
        << message.ToUtf8();
}

TEST_F(ScriptGeneration, ADaoDriverChecksTheModelAndWritesNoScript)
{
    WriteDriver([](CDriverSGBD& driver) { driver.m_bAcceptsDAO = 1; });
    CTable* table = Table("CLIENT");
    vtest::AddIndex(doc, table, "VIDE");
    profile.AddItem(new CControleItem(49, 3049, CIndex::kTypeCode, kCheckAlert, FALSE));
    Run();
    EXPECT_NE(notifier.shown, nullptr);
    // The destination is the database itself, made directly: no script text.
    const std::string made = Read(scripts.File("BASE.SQL"));
    EXPECT_EQ(made.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(table->GetGeneratedName(), "CLIENT");
}

TEST_F(ScriptGeneration, SeveralFilesWriteATableFileInTheScriptsFolder)
{
    WriteDriver();
    Table("Customers");
    // A name that would leave the folder stays in it.
    Table("../up");
    options = [](CScriptGenerationOptions& o) { o.SeveralFiles = 1; };
    // "Voir script" shows the generation's files in the viewer.
    dialogs.generationEnd = [](const CString&, const CString&) { return TRUE; };
    static std::string shownDirectory;
    const VRKXResultFilesViewer before =
        VRKXSetResultFilesViewer([](const char*, void*, const char* directory, const char*) { shownDirectory = directory; });
    Run();
    VRKXSetResultFilesViewer(before);
    EXPECT_EQ(shownDirectory, scripts.Path());
    ASSERT_EQ(VRKXGetCountResultFiles(), 3);
    EXPECT_EQ(std::string(VRKXGetResultFile(1)), scripts.File("CUSTOMERS.TBL"));
    EXPECT_EQ(Read(scripts.File("CUSTOMERS.TBL")), "<2:8><2:10><2:12><2:97>");
    EXPECT_EQ(vtest::Listing(scripts.Path()), (std::vector<std::string>{"BASE.SQL", "CUSTOMERS.TBL", "_._UP.TBL"}));
    EXPECT_FALSE(std::filesystem::exists(scripts.Path() + "/../UP.TBL"));
    EXPECT_EQ(Script(), "<0:1><0:114><0:114><0:2>");
}

TEST_F(ScriptGeneration, CancelLeavesTheFormerScript)
{
    WriteDriver();
    Table("A");
    Table("B");
    vtest::WriteAll(scripts.File("BASE.SQL"), "former");
    StepFrame frame;
    // Steps 1 and 2 of the tables' progress come before the tables; the fourth is B's.
    frame.onStep = [](int step) {
        if (step == 4)
            SetCancelRequested(TRUE);
    };
    Run();
    EXPECT_EQ(Script(), "former");
    EXPECT_EQ(vtest::Listing(scripts.Path()), std::vector<std::string>{"BASE.SQL"});
    EXPECT_EQ(EndDialogs(), 0);
}

// The scripts of one run are one set: a run that stops, however late, keeps
// every former script of the set byte for byte (the tables script, the rules
// script and the table files written before it stopped), and leaves no
// temporary beside them.
TEST_F(ScriptGeneration, ARunThatStopsKeepsEveryFormerScript)
{
    WriteDriver([](CDriverSGBD& driver) {
        driver.FindSection(0, 38)->SetText("ORDER");
        driver.FindSection(7, 49)->SetText(CString('r', 8192));
    });
    Table("CLIENT");
    auto* rule = new CRegleGestion;
    rule->SetName("R");
    rule->SetImplementationKind(CRegleGestion::kUserTrigger);
    doc.AddObject(rule);
    options = [](CScriptGenerationOptions& o) {
        o.SeveralFiles = 1;
        o.CreateRules = 1;
    };
    const std::vector<std::pair<std::string, std::string>> former = {
        {"BASE.SQL", "-- tables of yesterday\r\n"},
        {"BASERUL.SQL", "-- rules of yesterday\r\n"},
        {"CLIENT.TBL", "-- client of yesterday\r\n"},
        {"ORDER_.TBL", "-- order of yesterday\r\n"},
    };
    const CString rulesScript = CString(scripts.File("BASERUL.SQL").c_str());
    struct Case {
        const char* stop;
        std::function<void(StepFrame&)> prepare;
        bool fullDisk;
        std::vector<CString> told; // beginnings of the messages shown
    } cases[] = {
        // A cancel while the rules are written: the tables' files are done.
        {"cancel",
         [](StepFrame& frame) {
             frame.onStep = [&frame](int) {
                 if (frame.phases == 2)
                     SetCancelRequested(TRUE);
             };
         },
         false,
         {}},
        // The disk fills with the rules' last section, the other files written.
        {"full disk", [](StepFrame&) {}, true, {"Erreur sur le fichier " + rulesScript}},
        // "Non" to the reserved-word question, asked once the files are open (last: the table stays).
        {"reserved word",
         [this](StepFrame&) { Table("order"); },
         false,
         {"Le nom table :\norder\nest un mot réservé de\nTest."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        for (const auto& [name, bytes] : former)
            vtest::WriteAll(scripts.File(name), bytes);
        boxes.clear();
        dialogs.asked.clear();
        SetCancelRequested(FALSE);
        StepFrame frame;
        c.prepare(frame);
        answerTo = [](const CString& text) { return text.Find("mot réservé") >= 0 ? IDNO : IDYES; };
        if (c.fullDisk) {
            vtest::FileSizeLimit limit(4096);
            Run();
        } else {
            Run();
        }
        for (const auto& [name, bytes] : former)
            EXPECT_EQ(Read(scripts.File(name)), bytes) << name;
        EXPECT_EQ(vtest::Listing(scripts.Path()),
                  (std::vector<std::string>{"BASE.SQL", "BASERUL.SQL", "CLIENT.TBL", "ORDER_.TBL"}));
        EXPECT_EQ(EndDialogs(), 0);
        std::vector<CString> told;
        for (const CString& box : boxes)
            if (box.Find("existe déjà") < 0) // the questions before replacing the former scripts
                told.push_back(box);
        ASSERT_EQ(told.size(), c.told.size());
        for (size_t i = 0; i < told.size(); ++i)
            EXPECT_EQ(told[i].Find(c.told[i]), 0) << told[i].ToUtf8();
    }
}

TEST_F(ScriptGeneration, ARefusedReservedNameWritesNothing)
{
    WriteDriver([](CDriverSGBD& driver) { driver.FindSection(0, 38)->SetText("ORDER;SELECT"); });
    Table("order");
    answer = IDNO;
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("Le nom table :\norder\nest un mot réservé de\nTest."), -1) << boxes[0].ToUtf8();
    EXPECT_EQ(Script(), "");
    EXPECT_EQ(EndDialogs(), 0);
}

TEST_F(ScriptGeneration, AFailedWriteIsReportedAndEndsTheRun)
{
    WriteDriver([](CDriverSGBD& driver) { driver.FindSection(0, 1)->SetText(CString('x', 8192)); });
    Table("CLIENT");
    {
        vtest::FileSizeLimit limit(4096);
        Run();
    }
    // Told once, naming the script.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("Erreur sur le fichier " + CString(scripts.File("BASE.SQL").c_str())), -1)
        << boxes[0].ToUtf8();
    EXPECT_EQ(EndDialogs(), 0);
}

TEST_F(ScriptGeneration, AFailedWriteLeavesTheFormerScriptAsItWas)
{
    WriteDriver([](CDriverSGBD& driver) { driver.FindSection(0, 1)->SetText(CString('x', 8192)); });
    Table("CLIENT");
    vtest::WriteAll(scripts.File("BASE.SQL"), std::string("-- the script of yesterday\n"));
    answer = IDYES; // replace it
    {
        vtest::FileSizeLimit limit(4096);
        Run();
    }
    EXPECT_EQ(Read(scripts.File("BASE.SQL")), "-- the script of yesterday\n");
}

} // namespace
