// Each module the program ships shows its exports and nothing else: the
// names the bridge looks up, and no name of its own code that another
// library could bind to.

#include "platform/kx/KX.h"
#include "tests/support/Programs.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// Runs nm over each module in the plug-ins folder and compares the names it defines with an exact
// expected list. The helper turns nm's output into a set, and the test builds one expected set per
// module from a shared core. Sets make order irrelevant, while a missing export and an extra one
// both fail the comparison.
std::set<std::string> DefinedDynamicSymbols(const std::string& module)
{
    const vtest::ProgramRun run = vtest::RunProgram(vtest::FindProgram("nm"), {"-D", "--defined-only", module});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::set<std::string> names;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // "address type name"
        const size_t name = line.rfind(' ');
        // The name is whatever follows the last space, so "0000000000001139 T VRL4GUpdate" gives
        // "VRL4GUpdate"; a line without a space is skipped.
        if (name != std::string::npos)
            names.insert(line.substr(name + 1));
    }
    return names;
}

TEST(PluginExportsTest, EachModuleListsExactlyItsExports)
{
    const std::set<std::string> common = {
        "VRL4GDisplayDialogAttribute", "VRL4GDisplayDialogIndex", "VRL4GDisplayDialogOptions",
        "VRL4GDisplayDialogTable",     "VRL4GDisplayTypesEtendus", "VRL4GGenerate",
        "VRL4GReverse",                "VRL4GTypesAssociations",   "VRL4GUpdate",
        "VRL4GValidateCode"};
    // Works on a copy of the shared names, so one module's additions do not reach the next row.
    const auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> names = common;
        names.insert(more.begin(), more.end());
        return names;
    };
    const struct {
        const char* module;
        std::set<std::string> exports;
    } cases[] = {
        {"vrprog73.so", common},
        {"vrmagic7.so", common},
        {"vrmagic.so", common},
        {"vrnat.so",
         with({"VRNatstarAddInterfaceDriver", "VRNatstarAddTypeInDriver", "VRNatstarDeleteAllInterfaceDriver"})},
        {"vras400.so", with({"VRAS400OpenConnexion", "VRAS400CloseConnexion", "VRAS400DisplayDialogState"})},
    };
    const std::string folder = VRKXGetPluginsDirectory();
    for (const auto& c : cases) {
        const std::string path = folder + c.module;
        struct stat info {};
        // Stops at a module that is absent, before nm could fail on it and leave only a confusing
        // set difference.
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path << " is not built";
        EXPECT_EQ(DefinedDynamicSymbols(path), c.exports) << c.module;
    }
}

} // namespace
