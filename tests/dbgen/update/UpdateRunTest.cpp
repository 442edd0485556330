// The update run from its command: what the update dialog is given and
// gives back, the archived path kept in the profile, the archived model
// opened through the workspace, refused when it is the current model, and
// a whole run that writes its script and ends with the end dialog.

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/update/UpdateDataBase.h"
#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An application whose file opening hands back the model the test chose.
class OpenModelApplication : public vtest::InstalledApplication {
public:
    // Notes the path asked for and returns the chosen model, which stays owned by the test. A null
    // model stands for an archive that does not open.
    CDocument* OpenFile(LPCTSTR path, BOOL) override
    {
        opened.emplace_back(path);
        return model;
    }
    CDocument* model = nullptr;
    std::vector<CString> opened;
};

// A window's notifier that keeps the check results it is shown.
class ResultsNotifier : public CDiagramNotifier {
public:
    // The notifier takes ownership of the results, and a second call would free the first ones.
    void ShowCheckResults(CResultatControle* results) override { shown.reset(results); }
    std::unique_ptr<CResultatControle> shown;
};

// Gives a document one table with one column and no key. Called on both models, it leaves them
// alike until a test changes one.
void Build(CMessageDoc& doc)
{
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* table = vtest::AddTable(doc, "CLIENT");
    CAttribut* id = vtest::AddAttribute(doc, table, "ID", 0);
    id->SetDataType(370);
}

// Runs the update command on two small models held in memory, with a driver written to a temporary
// directory and the dialogs answered by a double. The constructor prepares the driver, the models,
// the message handler and the dialog's answer. A test then chooses which model the application
// opens, may change either one, calls Run, and looks at the script, the boxes and the dialogs
// asked.
class UpdateRun : public ::testing::Test {
protected:
    UpdateRun() : view(&current)
    {
        // The driver directory has to be set before the driver is saved, because the run later
        // looks the driver up by its name.
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
        CDriverSGBD driver;
        driver.SetName("Test");
        driver.SetFileName("TEST.VRD");
        driver.m_bTableModification = 1;
        driver.m_strScriptExtension = "sql";
        // Each entry gives a list, a section number and a marker text. The texts are short so that
        // a test can read their order straight from the script.
        for (const auto& [list, id, text] : std::vector<std::tuple<int, WORD, const char*>>{
                 {0, 1, "BEGIN\r\n"}, {0, 2, "END\r\n"}, {5, 32, "-- references\r\n"}}) {
            auto* section = new CBlocDriverSGBD(id, 12299);
            section->SetText(text);
            driver.AddSection(list, section);
        }
        EXPECT_EQ(driver.Save(), 1);
        Build(current);
        Build(archived);
        // No file exists at this path. It only gives the run a name from which to derive the
        // script path and the database code.
        current.SetPathName("/models/ventes.mlr");
        view.SetNotifier(&notifier);
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return IDOK;
        });
        dialogs.updateGeneration = [this](CUpdateGenerationRequest& request) {
            // The request is copied before it is filled in, so asked holds what the dialog was
            // given and not what it gave back.
            asked.push_back(request);
            request.driver = request.drivers->FindDriver("Test");
            request.path = CString(scripts.File("MAJ.SQL").c_str());
            request.archivePath = "/archives/ventes.mlr";
            request.checkProfile = &profile;
            return request.driver != nullptr;
        };
    }
    // The handler refers to this fixture, so the former one must be put back before the fixture
    // goes away.
    ~UpdateRun() override { SetMessageBoxHandler(previous); }

    // Each call uses a new command object, so whatever a second run remembers comes from the
    // stored settings.
    void Run()
    {
        CUpdateDataBase run;
        run.Run(&view);
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    vtest::GenerationDialogDouble dialogs;
    OpenModelApplication application;
    CMessageDoc current;
    CMessageDoc archived;
    CDiagramState view;
    ResultsNotifier notifier;
    CControle profile{"Contrôle", 3, ""};
    std::vector<CUpdateGenerationRequest> asked;
    std::vector<std::string> boxes;
    MessageBoxHandler previous;
};

TEST_F(UpdateRun, TheDialogGetsADerivedPathAndTheArchivedPathComesBackFromTheProfile)
{
    // No model opens from the archive: the run ends without a word.
    Run();
    ASSERT_EQ(asked.size(), 1u);
    // The update's own script, beside the model: never the creation script.
    EXPECT_EQ(asked[0].path, "/models/ventes_MAJ");
    EXPECT_TRUE(asked[0].derivedPath);
    EXPECT_EQ(asked[0].archivePath, "");
    EXPECT_EQ(asked[0].databaseCode, "ventes");
    // The path opened is the one typed in the dialog, and it is asked for once.
    EXPECT_EQ(application.opened, std::vector<CString>{"/archives/ventes.mlr"});
    EXPECT_EQ(boxes, std::vector<std::string>());

    Run();
    ASSERT_EQ(asked.size(), 2u);
    // The first run stopped without a model, yet its archive path and driver name were already
    // kept and are offered again.
    EXPECT_EQ(asked[1].archivePath, "/archives/ventes.mlr");
    EXPECT_EQ(asked[1].driverName, "Test");
    EXPECT_FALSE(std::filesystem::exists(scripts.File("MAJ.SQL")));
}

TEST_F(UpdateRun, TheCurrentModelCannotBeItsOwnArchive)
{
    // The application returns the very document being updated, although the path typed differs
    // from the current model's. Comparing those two paths would not be enough to refuse it.
    application.model = &current;
    Run();
    EXPECT_EQ(boxes, std::vector<std::string>{"Le modèle archivé ne peut pas être le modèle courant."});
    EXPECT_FALSE(std::filesystem::exists(scripts.File("MAJ.SQL")));
}

TEST_F(UpdateRun, CheckErrorsEndTheRunBeforeTheFormerScriptIsTouched)
{
    application.model = &archived;
    // An index without any column gives the check something to report, and the profile item added
    // below makes it count as an error.
    vtest::AddIndex(current, static_cast<CTable*>(current.FindObject(CTable::kTypeCode, "CLIENT")), "VIDE");
    vtest::WriteAll(scripts.File("MAJ.SQL"), "ancien script");
    profile.AddItem(new CControleItem(49, 3049, CIndex::kTypeCode, kCheckError, FALSE));
    Run();
    ASSERT_NE(notifier.shown, nullptr);
    EXPECT_EQ(notifier.shown->GetErrorCount(), 1);
    const std::vector<unsigned char> bytes = vtest::ReadAll(scripts.File("MAJ.SQL"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ancien script");
    // The run ends with the check results, so the end dialog must not appear.
    EXPECT_EQ(std::count(dialogs.asked.begin(), dialogs.asked.end(), "ShowGenerationEnd"), 0);
}

TEST_F(UpdateRun, ACancelInTheRenameDialogKeepsTheFormerScript)
{
    // No answer is set for the rename dialog in this test, and the double then replies as a
    // cancel.
    application.model = &archived;
    // The archived table has no namesake now: the rename dialog asks, the user cancels.
    vtest::AddTable(archived, "ANCIEN");
    vtest::AddTable(current, "NOUVEAU");
    vtest::WriteAll(scripts.File("MAJ.SQL"), "ancien script");
    Run();
    EXPECT_EQ(std::count(dialogs.asked.begin(), dialogs.asked.end(), "ChooseRenamedObject"), 1);
    const std::vector<unsigned char> bytes = vtest::ReadAll(scripts.File("MAJ.SQL"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ancien script");
    // The directory must hold the former script alone, with no partial or temporary file beside
    // it.
    EXPECT_EQ(vtest::Listing(scripts.Path()), std::vector<std::string>{"MAJ.SQL"});
    EXPECT_EQ(std::count(dialogs.asked.begin(), dialogs.asked.end(), "ShowGenerationEnd"), 0);
}

TEST_F(UpdateRun, AWholeRunWritesTheScriptAndEndsWithTheEndDialog)
{
    application.model = &archived;
    Run();
    EXPECT_EQ(boxes, std::vector<std::string>());
    const std::vector<unsigned char> bytes = vtest::ReadAll(scripts.File("MAJ.SQL"));
    // The two sections of list 0 frame the script, and the one from list 5 falls between them.
    // With identical models nothing else is written.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "BEGIN\r\n-- references\r\nEND\r\n");
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"EditUpdateGeneration", "OpenProgress", "ShowGenerationEnd"}));
}

TEST_F(UpdateRun, TheArchivedModelIsOnlyRead)
{
    // The archive as a user has it: a saved file with a key, an index and a link.
    for (CMessageDoc* doc : {&current, &archived}) {
        auto* client = static_cast<CTable*>(doc->FindObject(CTable::kTypeCode, "CLIENT"));
        // The column is found by its full name, table and column joined by a dot.
        vtest::AddKey(*doc, client, {static_cast<CAttribut*>(doc->FindObject(CAttribut::kTypeCode, "CLIENT.ID"))});
        vtest::AddIndex(*doc, client, "I_NOM", {vtest::AddAttribute(*doc, client, "NOM", 20)});
    }
    // Only the current model gets this column, so the run has a real difference to work on while
    // it reads the archive.
    vtest::AddAttribute(current, static_cast<CTable*>(current.FindObject(CTable::kTypeCode, "CLIENT")), "VILLE", 30);
    archived.SetPathName("/archives/ventes.mlr");
    // Building the model may have marked it as modified, so the flag is cleared last. Otherwise
    // the final check would say nothing about the run.
    archived.SetModifiedFlag(FALSE);
    application.model = &archived;
    Run();
    EXPECT_EQ(boxes, std::vector<std::string>());
    // Reaching the end dialog shows that the run went all the way, so the unmodified flag is not
    // just the result of an early stop.
    EXPECT_EQ(std::count(dialogs.asked.begin(), dialogs.asked.end(), "ShowGenerationEnd"), 1);
    EXPECT_FALSE(archived.IsModified());
}

} // namespace
