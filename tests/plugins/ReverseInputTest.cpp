// What every module's reverse does with a script larger than any it writes:
// it is refused with a message before it is read, KX left empty.

#include "tests/plugins/PluginHarness.h"
#include "tests/support/TestSupport.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(PluginReverseInputTest, EachModuleRefusesAScriptOverTheBound)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir folder;
    CUiTestDriver driver;
    // 32 MB and one byte, sparse: a file of that size costs nothing to make.
    const std::string path = folder.File("huge.txt");
    vtest::WriteAll(path, "ADD TABLE \"T\"\r\n");
    std::filesystem::resize_file(path, (std::uintmax_t{32} << 20) + 1);
    driver.AnswerCommonDialogs([&](const CommonDialogRequest&) { return ChosenFile(path); });
    const CString message = CString("Le script ") + CString::FromUtf8(path) + " dépasse 32 Mo : il n'est pas lu.";
    for (const char* name : {"vrprog73", "vrmagic7", "vrmagic", "vrnat"}) {
        CPluginHarness module(name);
        ASSERT_TRUE(module.IsLoaded()) << module.GetError();
        const size_t before = driver.MessageBoxes().size();
        EXPECT_EQ(module.Export<VRL4GReverseProc>("VRL4GReverse")(nullptr), 0) << name;
        ASSERT_EQ(driver.MessageBoxes().size(), before + 1) << name;
        EXPECT_EQ(driver.MessageBoxes().back().text, message) << name;
        EXPECT_EQ(VRKXGetTablesCount(), 0) << name;
        EXPECT_EQ(VRKXGetExtTypesCount(), 0) << name;
    }
}

} // namespace
