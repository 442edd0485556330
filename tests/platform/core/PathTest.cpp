#include "platform/core/Path.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// Sets or unsets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(PathTest, ToNativePathFindsStoredWindowsPathsIgnoringAsciiCase)
{
    vtest::TempDir dir;
    std::filesystem::create_directories(dir.File("dir/sub"));
    vtest::WriteAll(dir.File("dir/sub/file.txt"), "x");
    std::filesystem::create_directory(dir.File("Mod\xC3\xA8le")); // "Modèle" on disk, UTF-8

    struct Case {
        const char* stored; // Windows-1252, relative to the temporary folder
        const char* native;
    } const cases[] = {
        {"DIR\\Sub\\FILE.TXT", "dir/sub/file.txt"},
        {"dir/sub/file.txt", "dir/sub/file.txt"},
        {"DIR\\SUB\\New.txt", "dir/sub/New.txt"},          // a file to be created keeps its case
        {"Dir\\Missing\\X.txt", "dir/Missing/X.txt"},      // so does everything below a missing folder
        {"MOD\xE8LE\\a", "Mod\xC3\xA8le/a"},               // ASCII letters fold...
        {"MOD\xC8LE\\a", "MOD\xC3\x88LE/a"},               // ...accented ones do not
    };
    for (const auto& c : cases) {
        const CString stored = CString::FromAnsi(dir.Path() + "\\" + c.stored);
        EXPECT_EQ(ToNativePath(stored), dir.File(c.native)) << c.stored;
    }
    EXPECT_EQ(ToNativePath(CString()), "");
    EXPECT_EQ(FromNativePath("/a/Mod\xC3\xA8le").Bytes(), "/a/Mod\xE8le");
}

// The user's settings follow the environment; the installation's data (the
// administrator's file, the machine settings naming the program that gets
// the administrator's password) come from the program's own place only.
TEST(PathTest, DirectoriesFollowTheEnvironmentButTheInstallationsDataDoNot)
{
    const std::string program = GetProgramDirectory().ToUtf8();
    EXPECT_TRUE(std::filesystem::exists(program + "/test_platform_core"));

    const CString overridden = GetProgramDataDirectory();
    OverrideProgramDataDirectory(CString());
    const auto installed = (std::filesystem::path(program).parent_path() / "share" / "vandrel").string();
    for (const char* data : {static_cast<const char*>(nullptr), "/opt/data"}) {
        ScopedEnv planted("VANDREL_DATA_DIR", data);
        EXPECT_EQ(GetProgramDataDirectory().ToUtf8(), installed) << (data ? data : "-");
    }
    OverrideProgramDataDirectory("/opt/tests");
    EXPECT_EQ(GetProgramDataDirectory(), CString("/opt/tests"));
    OverrideProgramDataDirectory(overridden);

    struct Case {
        const char* config;
        const char* xdg;
        const char* expected;
    } const cases[] = {
        {"/cfg", "/xdg", "/cfg"},
        {nullptr, "/xdg", "/xdg/vandrel"},
        {nullptr, nullptr, "/home/u/.config/vandrel"},
        {nullptr, "relative", "/home/u/.config/vandrel"},
        {"", "", "/home/u/.config/vandrel"},
    };
    ScopedEnv home("HOME", "/home/u");
    for (const auto& c : cases) {
        ScopedEnv config("VANDREL_CONFIG_DIR", c.config);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(GetUserConfigDirectory(), CString(c.expected)) << (c.config ? c.config : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}
