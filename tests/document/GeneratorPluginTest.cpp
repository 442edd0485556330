// The generator plug-in of a model document: the file of each target, the
// folder code loads from (and only from), the target's driver, the NatStar
// copy of the installation's drivers. The plug-ins are the stand-in's copies
// under the English names ("Langue" 1), in the test build's own folder: the
// French ones are the real modules.

#include "DriverFixture.h"

#include "document/GeneratorPlugin.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "support/standin/StandIn.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Asks afresh on each call, because the override can change the folder in the middle of a test.
CString PluginsDirectory() { return GetGeneratorPluginsFolder(); }

// Whether the library at `path` is mapped in this process now.
bool IsLoaded(const CString& path)
{
    // RTLD_NOLOAD maps nothing: it gives a handle if the library is already there and null if not.
    void* handle = dlopen(path.ToUtf8().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    // A handle got this way counts as one more load. Without giving it back the library would stay
    // mapped after the document frees it, and later checks would answer true.
    dlclose(handle);
    return true;
}

// 1 picks the English file names; 0 and 2 both give the French ones, as the path test shows.
void SetLanguage(int language) { WriteRegInt(AfxLoadString(kIdsProfileSection), "Langue", language); }

class GeneratorPluginTest : public DriverFixture {
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        SetLanguage(1);
    }
    // A failed ASSERT in here marks the test as failed but leaves just this helper; the calling
    // test goes on without the driver file.
    void WriteDriver(const char* fileName, const char* name, SHORT type)
    {
        CDriverSGBD driver;
        driver.SetName(name);
        driver.SetFileName(fileName);
        driver.SetType(type);
        driver.CreateDefaultSections();
        ASSERT_EQ(driver.Save(), 1);
    }
    // Progress and Magic are the drivers the load test expects for targets 1 and 2. Oracle belongs
    // to neither, so a load that took just any installed driver would show.
    void WriteInstallation()
    {
        WriteDriver("PROG.VRD", "Progress", 27);
        WriteDriver("MAGIC.VRD", "Magic", 26);
        WriteDriver("ORACLE.VRD", "Oracle", 32);
    }
};

} // namespace

TEST_F(GeneratorPluginTest, EachTargetHasItsFileInThePluginsFolder)
{
    struct Case {
        WORD choice;
        const char* french;
        const char* english;
    };
    // Targets are 1 to 4; 0 and 5 are the neighbours on both sides and have no file.
    const Case cases[] = {{0, "", ""},
                          {1, "vrprog73.so", "vrp73en.so"},
                          {2, "vrmagic.so", "vrmaen.so"},
                          {3, "vrmagic7.so", "vrma7en.so"},
                          {4, "vrnat.so", "vrnaten.so"},
                          {5, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetGeneratorPluginFileName(c.choice, FALSE), c.french) << c.choice;
        EXPECT_EQ(GetGeneratorPluginFileName(c.choice, TRUE), c.english) << c.choice;
    }
    const CString folder = PluginsDirectory();
    ASSERT_FALSE(folder.IsEmpty());
    SetLanguage(0);
    EXPECT_EQ(GetGeneratorPluginPath(1), folder + "vrprog73.so");
    SetLanguage(1);
    EXPECT_EQ(GetGeneratorPluginPath(3), folder + "vrma7en.so");
    SetLanguage(2);
    EXPECT_EQ(GetGeneratorPluginPath(3), folder + "vrmagic7.so");
    // No target gives an empty path, not the bare folder.
    EXPECT_EQ(GetGeneratorPluginPath(0), "");
}

TEST_F(GeneratorPluginTest, TheProgramLoadsFromKxsFolderWhichHoldsItsOwnModulesOnly)
{
    const CString standIns = PluginsDirectory();
    // An empty folder lifts the override, so the next two calls answer as they would in the
    // program itself.
    OverrideGeneratorPluginsFolder(CString());
    const CString folder = GetGeneratorPluginsFolder();
    const CString path = GetGeneratorPluginPath(1);
    // Put back before the first check that can end the test: the override belongs to the process,
    // and later tests would otherwise look in the wrong folder.
    OverrideGeneratorPluginsFolder(standIns);
    // The folder beside KX's library, absolute.
    EXPECT_EQ(folder, CString::FromAnsi(VRKXGetPluginsDirectory()));
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[0], '/');
    EXPECT_EQ(folder.Right(9), "/plugins/");
    EXPECT_EQ(path, folder + "vrp73en.so");
    // What the program ships, and no test double under a name it would load.
    const std::set<std::string> shipped = {"vras400.so", "vrmagic.so", "vrmagic7.so", "vrnat.so", "vrprog73.so"};
    // With an error code, a folder that cannot be opened gives no exception and no entries, so the
    // loop would pass without seeing a file; the check after it catches that.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.ToUtf8(), error))
        EXPECT_TRUE(shipped.count(entry.path().filename().string())) << entry.path();
    EXPECT_FALSE(error) << error.message();
    for (WORD choice = kGeneratorProgress; choice <= kGeneratorNatStar; ++choice)
        EXPECT_FALSE(std::filesystem::exists((folder + GetGeneratorPluginFileName(choice, TRUE)).ToUtf8())) << choice;
}

TEST_F(GeneratorPluginTest, TheRememberedChoiceIsATargetOrNone)
{
    EXPECT_EQ(GetSavedGeneratorChoice(), 0);
    SaveGeneratorChoice(3);
    EXPECT_EQ(GetSavedGeneratorChoice(), 3);
    // The entry that GetSavedGeneratorChoice reads, written directly so that values outside 1 to 4
    // can be tried: -1, 5 and 70000 read as 0, as if nothing had been chosen.
    const CString section = GetDLLText(kDllGeneratorSection);
    const CString key = GetDLLText(kDllGeneratorLastChoice);
    for (const auto& [stored, read] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {4, 4}, {5, 0}, {70000, 0}}) {
        WriteRegInt(section, key, stored);
        EXPECT_EQ(GetSavedGeneratorChoice(), read) << stored;
    }
}

// A load maps the library, gives the document its module and choice, reads the target's driver
// from the installation and remembers the choice for next time. Unloading takes back the module
// and the driver, and the checks follow that order.
TEST_F(GeneratorPluginTest, LoadingTakesTheTargetsDriverAndUnloadingFreesBoth)
{
    WriteInstallation();
    struct Case {
        WORD choice;
        const char* driver; // the target driver's name, "" for none
        bool operations;    // the plug-in exports its operations
    };
    // Magic v6's copy is the bare one.
    const Case cases[] = {{1, "Progress", true}, {2, "Magic", false}, {4, "", true}};
    for (const Case& c : cases) {
        CMessageDoc document;
        CString path;
        ASSERT_TRUE(LoadGeneratorLibrary(&document, c.choice, path)) << c.choice << GetLibraryError();
        EXPECT_EQ(path, PluginsDirectory() + GetGeneratorPluginFileName(c.choice, TRUE));
        EXPECT_TRUE(IsLoaded(path));
        EXPECT_NE(document.GetGeneratorModule(), nullptr);
        EXPECT_EQ(document.GetGeneratorChoice(), c.choice);
        EXPECT_EQ(GetSavedGeneratorChoice(), c.choice);
        if (*c.driver) {
            ASSERT_NE(document.GetTargetDriver(), nullptr) << c.choice;
            EXPECT_EQ(document.GetTargetDriver()->GetName(), c.driver);
        } else {
            EXPECT_EQ(document.GetTargetDriver(), nullptr) << c.choice;
        }
        // Exports are found by name; a missing one is null.
        EXPECT_NE(GetGeneratorExport(&document, kStandInGetScriptName), nullptr);
        EXPECT_EQ(GetGeneratorExport(&document, "VRL4GGenerate") != nullptr, c.operations) << c.choice;
        EXPECT_EQ(GetGeneratorExport(&document, "VRL4GNoSuchExport"), nullptr);

        UnloadGeneratorPlugin(&document);
        EXPECT_EQ(document.GetGeneratorModule(), nullptr);
        EXPECT_EQ(document.GetTargetDriver(), nullptr);
        // The library leaves the process when its last load is given back, so true here would mean
        // that a load was left over.
        EXPECT_FALSE(IsLoaded(path)) << c.choice;
        EXPECT_EQ(GetGeneratorExport(&document, kStandInGetScriptName), nullptr);
        UnloadGeneratorPlugin(&document); // nothing left to free
    }
    // A missing library loads nothing and names the path it tried.
    CString path;
    CMessageDoc document;
    // No English library is built for target 3, so this is the failing load; path is filled in
    // although the call returns FALSE.
    EXPECT_FALSE(LoadGeneratorLibrary(&document, 3, path));
    EXPECT_EQ(path, PluginsDirectory() + "vrma7en.so");
    EXPECT_EQ(document.GetGeneratorModule(), nullptr);
    EXPECT_EQ(document.GetTargetDriver(), nullptr);
    // Without a document or a target nothing loads.
    EXPECT_FALSE(LoadGeneratorLibrary(nullptr, 1, path));
    EXPECT_FALSE(LoadGeneratorLibrary(&document, 0, path));
    EXPECT_EQ(document.GetGeneratorModule(), nullptr);
}

TEST_F(GeneratorPluginTest, ADestroyedDocumentFreesItsPlugin)
{
    WriteInstallation();
    CString path;
    {
        CMessageDoc document;
        ASSERT_TRUE(LoadGeneratorLibrary(&document, 1, path));
        ASSERT_TRUE(IsLoaded(path));
    }
    EXPECT_FALSE(IsLoaded(path));
}

TEST_F(GeneratorPluginTest, EachDocumentHoldsItsOwnLoad)
{
    WriteInstallation();
    CString path;
    // dlopen maps a library once and counts its loads, so the two documents share one mapping with
    // a count of 2.
    CMessageDoc first, second;
    ASSERT_TRUE(LoadGeneratorLibrary(&first, 1, path));
    ASSERT_TRUE(LoadGeneratorLibrary(&second, 1, path));
    // Each has a driver of its own: freeing one leaves the other's.
    ASSERT_NE(first.GetTargetDriver(), nullptr);
    EXPECT_NE(first.GetTargetDriver(), second.GetTargetDriver());
    UnloadGeneratorPlugin(&first);
    EXPECT_TRUE(IsLoaded(path));
    EXPECT_NE(GetGeneratorExport(&second, "VRL4GGenerate"), nullptr);
    EXPECT_NE(second.GetTargetDriver(), nullptr);
    // Loading again into a document frees what it held: one load each.
    ASSERT_TRUE(LoadGeneratorLibrary(&second, 1, path));
    UnloadGeneratorPlugin(&second);
    EXPECT_FALSE(IsLoaded(path));
}

TEST_F(GeneratorPluginTest, CodeLoadsFromThePluginsFolderOnly)
{
    // The English Magic v7 library is not built; copies of a plug-in under
    // its name and the English Progress one's lie in the working directory,
    // the directory of kind 0 and a folder of the loader's search path.
    const CString missing = GetGeneratorPluginPath(3);
    ASSERT_EQ(missing, PluginsDirectory() + "vrma7en.so");
    // The test rests on this gap: with the library in place target 3 would load rightly and the
    // planted copies would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(missing.ToUtf8()));
    // The copies come from a plug-in that does load, so a search in a wrong folder would succeed
    // and be noticed instead of failing for another reason.
    const std::string source = (PluginsDirectory() + "vrp73en.so").ToUtf8();
    vtest::TempDir working, programDir, searchDir;
    std::vector<std::string> planted;
    for (const vtest::TempDir* dir : {&working, &programDir, &searchDir})
        for (const char* name : {"vrma7en.so", "vrp73en.so"}) {
            planted.push_back(dir->File(name));
            std::filesystem::copy_file(source, planted.back());
        }
    const CString section = CString::FromAnsi(GetDLLString(30, 1));
    WriteRegString(section, CString::FromAnsi(GetDLLString(31 + kDirProgram, 1)),
                   CString((programDir.Path() + "/").c_str()));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(working.Path());
    const char* search = std::getenv("LD_LIBRARY_PATH");
    // Copied because setenv may invalidate what getenv returned; from here on the old pointer just
    // tells whether the variable was set.
    const std::string formerSearch = search ? search : "";
    setenv("LD_LIBRARY_PATH", searchDir.Path().c_str(), 1);

    CMessageDoc document;
    CString path;
    // Kept and checked later: an ASSERT that ended the test here would leave the changed directory
    // and environment to the tests that follow.
    const BOOL loaded = LoadGeneratorLibrary(&document, 3, path);
    // A bare or relative name is refused outright.
    EXPECT_EQ(LoadLibrary(CString("vrma7en.so")), nullptr);
    EXPECT_EQ(LoadLibrary(CString("./vrma7en.so")), nullptr);
    // The Progress one loads from the plug-ins folder, not from the copies.
    CMessageDoc progress;
    CString progressPath;
    const BOOL progressLoaded = LoadGeneratorLibrary(&progress, 1, progressPath);

    std::filesystem::current_path(before);
    // A variable that was not set must be removed again, which is not the same as leaving it
    // empty.
    if (search)
        setenv("LD_LIBRARY_PATH", formerSearch.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(path, missing);
    EXPECT_EQ(document.GetGeneratorModule(), nullptr);
    EXPECT_TRUE(progressLoaded);
    EXPECT_EQ(progressPath, PluginsDirectory() + "vrp73en.so");
    EXPECT_TRUE(IsLoaded(progressPath));
    // The copies are files of their own, not links, so the loaded plug-in does not count as one of
    // them.
    for (const std::string& copy : planted)
        EXPECT_FALSE(IsLoaded(CString::FromUtf8(copy))) << copy;
}

TEST(NatStarTypeText, SplitsNameAndFlags)
{
    struct Case {
        const char* text;
        const char* name;
        int bracketed, hasLength, hasDecimals;
    };
    // Enclosing brackets are taken off first, and it takes both: "<" stays as a name, while "<>"
    // is bracketed with an empty one. The name is what stands before the parenthesis, without
    // blanks around it. A comma means decimals even after the parenthesis, so "NUMBER(%n) , x" has
    // them.
    const Case cases[] = {
        {"<CHAR(%n)>", "CHAR", 1, 1, 0},
        {"DECIMAL (%n,%d)", "DECIMAL", 0, 1, 1},
        {"  INTEGER  ", "INTEGER", 0, 0, 0},
        {"<DATE>", "DATE", 1, 0, 0},
        {"NUMBER(%n) , x", "NUMBER", 0, 1, 1},
        {"", "", 0, 0, 0},
        {"<>", "", 1, 0, 0},
        {"<", "<", 0, 0, 0},
        {"(%n)", "", 0, 1, 0},
    };
    for (const Case& c : cases) {
        const NatStarTypeText split = SplitNatStarTypeText(c.text);
        EXPECT_EQ(split.name, c.name) << c.text;
        EXPECT_EQ(split.bracketed, c.bracketed) << c.text;
        EXPECT_EQ(split.hasLength, c.hasLength) << c.text;
        EXPECT_EQ(split.hasDecimals, c.hasDecimals) << c.text;
    }
}

TEST_F(GeneratorPluginTest, NatStarReceivesEveryDriverWithItsTypesAndForgetsThem)
{
    {
        CDriverSGBD driver;
        driver.SetName("Sybase");
        driver.SetFileName("SYB.VRD");
        driver.SetType(40);
        driver.CreateDefaultSections();
        // The plug-in receives a single character for this, so just the backslash is expected to
        // arrive.
        driver.m_strContinuation = "\\ suite";
        driver.m_strStringDelimiter = "'";
        // Three different separators, so that two fields swapped on the way would show.
        driver.m_strAttributeSeparator = ",";
        driver.m_strIndexAttributeSeparator = ";";
        driver.m_strConstraintAttributeSeparator = "|";
        ASSERT_NE(driver.FindSection(0, 34), nullptr);
        driver.FindSection(0, 34)->SetText("section 34");
        ASSERT_NE(driver.FindSection(0, 35), nullptr);
        driver.FindSection(0, 35)->SetText("section 35");
        for (const auto& [type, text] : {std::pair<WORD, const char*>{50, "<CHAR(%n)>"}, {51, "DECIMAL (%n,%d)"},
                                         {52, ""}}) {
            ASSERT_NE(driver.FindSection(4, type), nullptr) << type;
            driver.FindSection(4, type)->SetText(text);
        }
        ASSERT_EQ(driver.Save(), 1);
    }
    // A second driver, so that types sent under the wrong index would show.
    WriteDriver("ORACLE.VRD", "Oracle", 32);

    CMessageDoc document;
    CString path;
    ASSERT_TRUE(LoadGeneratorLibrary(&document, kGeneratorNatStar, path));
    auto script = GetGeneratorExport<VRStandInGetScriptProc>(&document, kStandInGetScriptName)();
    // Clears what the load may have recorded, so that the counts below come from
    // PushNatStarDrivers.
    GetGeneratorExport<VRStandInResetProc>(&document, kStandInResetName)();

    PushNatStarDrivers(&document);
    ASSERT_EQ(script->driverCount, 2);
    // 2 drivers with 24 types each, numbered 50 to 73.
    ASSERT_EQ(script->typeCount, 48);
    // Loaded separately to learn the order in which the drivers were sent; the test does not
    // assume which of the two comes first.
    CListDriverSGBD installed;
    installed.Load();
    int sybase = -1;
    for (int i = 0; i < 2; ++i) {
        // In the list's order, each with the index the plug-in answered.
        const POSITION at = installed.GetList().FindIndex(i);
        ASSERT_NE(at, nullptr);
        const auto* listed = static_cast<const CDriverSGBD*>(installed.GetList().GetAt(at));
        EXPECT_EQ(script->drivers[i].name, listed->GetName());
        if (listed->GetName() == "Sybase")
            sybase = i;
        // The types lie in one row, 24 to a driver: for i = 1 and t = 2 the entry is 26 and its
        // type 52.
        for (int t = 0; t < 24; ++t) {
            EXPECT_EQ(script->types[i * 24 + t].driver, i);
            EXPECT_EQ(script->types[i * 24 + t].logicalType, 50 + t);
        }
    }
    ASSERT_NE(sybase, -1);
    const VRStandInNatStarDriver& sent = script->drivers[sybase];
    EXPECT_EQ(sent.dbmsNumber, 40);
    EXPECT_EQ(sent.continuation, '\\');
    EXPECT_STREQ(sent.stringDelimiter, "'");
    EXPECT_STREQ(sent.attributeSeparator, ",");
    EXPECT_STREQ(sent.indexAttributeSeparator, ";");
    EXPECT_STREQ(sent.constraintAttributeSeparator, "|");
    EXPECT_STREQ(sent.section34, "section 34");
    EXPECT_STREQ(sent.section35, "section 35");
    const VRStandInNatStarType* types = &script->types[sybase * 24];
    EXPECT_STREQ(types[0].name, "CHAR");
    EXPECT_EQ((std::vector<int>{types[0].bracketed, types[0].hasLength, types[0].hasDecimals}),
              (std::vector<int>{1, 1, 0}));
    EXPECT_STREQ(types[1].name, "DECIMAL");
    EXPECT_EQ((std::vector<int>{types[1].bracketed, types[1].hasLength, types[1].hasDecimals}),
              (std::vector<int>{0, 1, 1}));
    // An empty text is still sent.
    EXPECT_STREQ(types[2].name, "");
    EXPECT_EQ((std::vector<int>{types[2].bracketed, types[2].hasLength, types[2].hasDecimals}),
              (std::vector<int>{0, 0, 0}));

    // One call forgets both drivers; there is no call per driver.
    DeleteNatStarDrivers(&document);
    EXPECT_EQ(script->calls[kStandInNatstarDeleteAll], 1);
    EXPECT_EQ(script->driverCount, 0);

    // Another target has the exports but is no NatStar: nothing is sent.
    CMessageDoc progress;
    ASSERT_TRUE(LoadGeneratorLibrary(&progress, kGeneratorProgress, path));
    // This script belongs to the Progress copy, a different library, so what the NatStar one
    // counted does not mix in.
    auto other = GetGeneratorExport<VRStandInGetScriptProc>(&progress, kStandInGetScriptName)();
    PushNatStarDrivers(&progress);
    DeleteNatStarDrivers(&progress);
    EXPECT_EQ(other->calls[kStandInNatstarAddDriver], 0);
    EXPECT_EQ(other->calls[kStandInNatstarDeleteAll], 0);
}
