// The installation's driver list and the driver of a logical model.

#include "DriverFixture.h"

#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"

#include <filesystem>

namespace {

void WriteDriver(const char* fileName, const char* name, SHORT type)
{
    CDriverSGBD driver;
    driver.SetName(name);
    driver.SetFileName(fileName);
    driver.SetType(type);
    driver.CreateDefaultSections();
    driver.FindSection(0, 38)->SetText(CString(name) + ";RESERVE");
    ASSERT_EQ(driver.Save(), 1);
}

} // namespace

TEST_F(DriverFixture, ListLoadsEveryDriverFile)
{
    CListDriverSGBD empty;
    EXPECT_FALSE(empty.Load());

    WriteDriver("ORACLE.VRD", "Oracle", 32);
    WriteDriver("PROG.VRD", "Progress", 27);
    // A file written in lower case is listed with its name upper-cased.
    ASSERT_EQ(std::rename(File("PROG.VRD").c_str(), File("prog.vrd").c_str()), 0);
    vtest::WriteAll(File("NOTES.TXT"), "pas un pilote");

    CListDriverSGBD list;
    EXPECT_TRUE(list.Load());
    EXPECT_TRUE(m_shown.empty());
    ASSERT_EQ(list.GetCount(), 2);
    CDriverSGBD* progress = list.FindDriver("Progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetFileName(), "PROG.VRD");
    EXPECT_EQ(progress->GetSectionText(0, 38), "Progress;RESERVE");
    EXPECT_EQ(list.FindByType(27), progress);
    EXPECT_EQ(list.FindByType(5), nullptr);
    EXPECT_EQ(list.FindByFileName("PROG.VRD"), progress);
    EXPECT_EQ(list.FindByFileName("prog.vrd"), nullptr);
    EXPECT_EQ(list.FindDriver("progress"), nullptr);
    EXPECT_EQ(list.FindDriver(""), nullptr);

    // Only modified drivers are written back.
    CDriverSGBD* oracle = list.FindDriver("Oracle");
    oracle->m_strLabel = "changé";
    oracle->SetModified();
    progress->m_strLabel = "non enregistré";
    EXPECT_TRUE(list.SaveModified());
    EXPECT_FALSE(oracle->IsModified());
    CListDriverSGBD again;
    again.Load();
    EXPECT_EQ(again.FindDriver("Oracle")->m_strLabel, "changé");
    EXPECT_TRUE(again.FindDriver("Progress")->m_strLabel.IsEmpty());
}

TEST_F(DriverFixture, ListReportsADamagedDriverFileAndLoadsTheOthers)
{
    WriteDriver("BON.VRD", "Bon", 0);
    vtest::WriteAll(File("CASSE.VRD"), std::string("\x04-VR-\x29\x00\x05", 8));
    CMessageBoxRecorder boxes;
    CListDriverSGBD list;
    EXPECT_TRUE(list.Load());
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_NE(list.FindDriver("Bon"), nullptr);
    ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
    EXPECT_NE(boxes.MessageBoxes()[0].text.Find("CASSE.VRD"), -1);
}

// A driver file that is no plain file (a pipe nobody writes, a link to an
// endless device) is refused at once and reported by name; the others load.
TEST_F(DriverFixture, ListRefusesWhatIsNoPlainDriverFile)
{
    WriteDriver("BON.VRD", "Bon", 0);
    const vtest::NotPlainFiles others(m_dir, "AUTRE", ".VRD");
    const int result = vtest::RunInChild(
        [&] {
            CMessageBoxRecorder boxes;
            CListDriverSGBD list;
            if (!list.Load() || list.GetCount() != 1 || !list.FindDriver("Bon") || boxes.MessageBoxes().size() != 2)
                return 1;
            // The list names its files in capitals.
            CString first = boxes.MessageBoxes()[0].text, second = boxes.MessageBoxes()[1].text;
            first.MakeUpper();
            second.MakeUpper();
            return first.Find("AUTRE.PIPE.VRD") >= 0 && second.Find("AUTRE.ZERO.VRD") >= 0 ? 0 : 2;
        },
        5);
    EXPECT_EQ(result, 0);
}

TEST_F(DriverFixture, LogicalModelTakesTheDriverOfItsDbmsName)
{
    WriteDriver("A.VRD", "Alpha", 1);
    WriteDriver("B.VRD", "Beta", 2);

    CMessageDoc logical;
    logical.SetModelKind(CMessageDoc::kLogical);
    logical.SetDbmsName("Beta");
    logical.SelectDriver();
    ASSERT_NE(logical.GetDriver(), nullptr);
    EXPECT_EQ(logical.GetDriver()->GetName(), "Beta");
    EXPECT_EQ(logical.GetDriver()->GetSectionText(0, 38), "Beta;RESERVE");

    // No name: the default DBMS of the settings, else the first driver listed.
    CMessageDoc byDefault;
    byDefault.SetModelKind(CMessageDoc::kLogical);
    WriteRegString(GetDLLText(16384), GetDLLText(16404), "Alpha");
    byDefault.SelectDriver();
    ASSERT_NE(byDefault.GetDriver(), nullptr);
    EXPECT_EQ(byDefault.GetDriver()->GetName(), "Alpha");

    // An unknown name leaves the model without a driver.
    logical.SetDbmsName("Gamma");
    logical.SelectDriver();
    EXPECT_EQ(logical.GetDriver(), nullptr);

    CMessageDoc conceptual;
    conceptual.SetModelKind(CMessageDoc::kConceptual);
    conceptual.SetDbmsName("Beta");
    conceptual.SelectDriver();
    EXPECT_EQ(conceptual.GetDriver(), nullptr);
}

// The first start puts the shipped drivers into a drivers directory that has
// none, and never touches a directory where the user keeps one.
TEST_F(DriverFixture, FirstStartInstallsTheShippedDriversWhereThereAreNone)
{
    const std::string shipped = std::string(VANDREL_BUILT_DATA_DIR) + "/drivers";
    struct Case {
        const char* userFile; // already in the drivers directory, or none
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {nullptr, {"POSTGRESQL.VRD", "SQLITE.VRD", "SQLITEDIRECT.VRD"}},
        {"mine.vrd", {"mine.vrd"}},
        {"SQLITE.VRD", {"SQLITE.VRD"}},
        {"notes.txt", {"POSTGRESQL.VRD", "SQLITE.VRD", "SQLITEDIRECT.VRD", "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userFile ? c.userFile : "empty");
        for (const std::string& name : vtest::Listing(m_dir.Path()))
            std::remove(File(name.c_str()).c_str());
        if (c.userFile)
            vtest::WriteAll(File(c.userFile), "the user's own");
        const int copied = CListDriverSGBD::InstallShipped(CString(shipped.c_str()));
        EXPECT_EQ(vtest::Listing(m_dir.Path()), c.after);
        if (c.userFile)
            EXPECT_EQ(vtest::ReadAll(File(c.userFile)), vtest::FromHex("74 68 65 20 75 73 65 72 27 73 20 6F 77 6E"));
        if (c.after.size() > 1) {
            EXPECT_EQ(copied, 3);
            EXPECT_EQ(vtest::ReadAll(File("SQLITE.VRD")), vtest::ReadAll(shipped + "/SQLITE.VRD"));
            CListDriverSGBD drivers;
            ASSERT_TRUE(drivers.Load());
            EXPECT_NE(drivers.FindDriver("PostgreSQL"), nullptr);
            EXPECT_NE(drivers.FindDriver("SQLite"), nullptr);
            EXPECT_NE(drivers.FindDriver("SQLite direct"), nullptr);
        } else {
            EXPECT_EQ(copied, 0);
        }
    }
    EXPECT_TRUE(m_shown.empty());
}

// Without a drivers directory (nor a working one) the program's own drivers
// folder in the user's data folder gets them, made for it; nothing goes to
// the working folder.
TEST(ListDriverSGBDInstall, FirstStartWithoutADriversDirectoryUsesTheProgramsOwn)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir working;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(working.Path());
    const int copied = CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(copied, 3);
    CString directory;
    ASSERT_TRUE(GetConfiguredDirectory(kDirDrivers, directory));
    EXPECT_EQ(directory, CString((settings.UserDir().Path() + "/drivers/").c_str()));
    EXPECT_TRUE(GetDirectorySetting(kDirDrivers).IsEmpty());
    EXPECT_EQ(vtest::Listing(settings.UserDir().Path() + "/drivers"),
              (std::vector<std::string>{"POSTGRESQL.VRD", "SQLITE.VRD", "SQLITEDIRECT.VRD"}));
    EXPECT_TRUE(vtest::Listing(working.Path()).empty());
}
