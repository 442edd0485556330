/*
 * Exercises CProfile on top of the registry layer, with the user's and the machine's settings
 * redirected to two temporary folders. The fixture changes the folders between two reloads and
 * sets the registry root last, so each test starts from empty settings. The tests read, write and
 * delete entries through CProfile, then check the result through CProfile again or by opening the
 * keys below the same root. A reload in the middle of a test stands for a program restart, and
 * what is read after it has to come from the file.
 */
#include "platform/core/Profile.h"
#include "platform/core/Path.h"

#include "platform/core/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kRoot = "Software\\Talmir\\Vandrel\\4.2";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistryReloadForTests();
        ::setenv("VANDREL_CONFIG_DIR", m_user.Path().c_str(), 1);
        OverrideProgramDataDirectory(CString(m_machine.Path().c_str()));
        RegistryReloadForTests();
        CProfile::SetRegistryRoot(kRoot);
    }
    void TearDown() override { RegistryReloadForTests(); }

    static bool KeyExists(const CString& path)
    {
        // Opens for reading only, so the check can't create the key it looks for.
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    vtest::TempDir m_user;
    vtest::TempDir m_machine;
};

TEST_F(ProfileTest, ReadingCreatesNothingAndWritingCreatesTheSection)
{
    EXPECT_EQ(CString("défaut"), CProfile::GetProfileString("Options", "Chemin de travail", "défaut"));
    EXPECT_EQ(7u, CProfile::GetProfileInt("Options", "Compte", 7));
    // Starts with one byte, so that the check below shows a failed read empties the caller's
    // vector.
    std::vector<BYTE> data{1};
    EXPECT_FALSE(CProfile::GetProfileBinary("Options", "Bloc", data));
    EXPECT_TRUE(data.empty());
    // Not even the first part of the root path exists: neither setting the root nor reading made a
    // key.
    EXPECT_FALSE(KeyExists("Software"));
    RegistryReloadForTests();
    EXPECT_FALSE(std::filesystem::exists(m_user.File("registry.reg")));

    ASSERT_TRUE(CProfile::WriteProfileString("Options", "Chemin de travail", "C:\\Modèles"));
    EXPECT_TRUE(KeyExists(CString(kRoot) + "\\Options"));
}

TEST_F(ProfileTest, ValuesRoundTripAndPersist)
{
    const BYTE block[] = {0, 1, 0xFF, 0};
    ASSERT_TRUE(CProfile::WriteProfileString("Utilisateur", "Nom", "Hélène"));
    ASSERT_TRUE(CProfile::WriteProfileInt("Vandrel", "Langue", -2));
    ASSERT_TRUE(CProfile::WriteProfileBinary("Settings", "ToolBar State(0x0001)", block, sizeof block));

    RegistryReloadForTests();
    CProfile::SetRegistryRoot(kRoot);
    const CString name = CProfile::GetProfileString("utilisateur", "NOM");
    EXPECT_EQ(CString("Hélène"), name);
    // In UTF-8 the same name takes 8 bytes, as its two accented letters need two each.
    EXPECT_EQ(6, name.GetLength()); // one byte per character
    // The number comes back unsigned: -2 reads as 4294967294.
    EXPECT_EQ(static_cast<UINT>(-2), CProfile::GetProfileInt("Vandrel", "Langue", 0));
    std::vector<BYTE> data;
    ASSERT_TRUE(CProfile::GetProfileBinary("Settings", "ToolBar State(0x0001)", data));
    EXPECT_EQ(std::vector<BYTE>(block, block + sizeof block), data);

    // A value of another type is not what the caller asked for: the default.
    EXPECT_EQ(5u, CProfile::GetProfileInt("Utilisateur", "Nom", 5));
    EXPECT_EQ(CString("d"), CProfile::GetProfileString("Vandrel", "Langue", "d"));
    EXPECT_FALSE(CProfile::GetProfileBinary("Vandrel", "Langue", data));
}

TEST_F(ProfileTest, NullValueDeletesTheEntryNullEntryTheSection)
{
    CProfile::WriteProfileString("Recent File List", "File1", "a.vrm");
    CProfile::WriteProfileString("Recent File List", "File2", "b.vrm");

    EXPECT_TRUE(CProfile::WriteProfileString("Recent File List", "File1", nullptr));
    EXPECT_EQ(CString(""), CProfile::GetProfileString("Recent File List", "File1"));
    EXPECT_EQ(CString("b.vrm"), CProfile::GetProfileString("Recent File List", "File2"));
    EXPECT_FALSE(CProfile::WriteProfileString("Recent File List", "File1", nullptr)); // already gone

    EXPECT_TRUE(CProfile::WriteProfileString("Recent File List", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(CString(kRoot) + "\\Recent File List"));
    // Deleting from a section that doesn't exist fails and must not create that section on the
    // way.
    EXPECT_FALSE(CProfile::WriteProfileString("Absent", "x", nullptr));
    EXPECT_FALSE(KeyExists(CString(kRoot) + "\\Absent"));
}

} // namespace
