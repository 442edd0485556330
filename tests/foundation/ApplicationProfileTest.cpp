/*
 * Checks integers and texts written to and read from the user's registry, under a key built from
 * the current registry version and a section name. The fixture puts the version back to 4.2 around
 * each test, because it is shared state that ReadRegistryVersion replaces from RegKey.ini. Reads
 * come with a default, which is returned when the value is absent or of the wrong kind.
 */
#include "foundation/RegistryKey.h"

#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ApplicationProfileTest : public ::testing::Test {
protected:
    void SetUp() override { SetRegistryVersion("4.2"); }
    void TearDown() override { SetRegistryVersion("4.2"); }
    static bool KeyExists(const char* path)
    {
        HKEY key = nullptr;
        // Opens without creating, so looking for a key cannot itself make a later check pass.
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // As a member of the fixture it exists before SetUp and outlives TearDown, so both version
    // resets run while it is in place.
    vtest::IsolatedSettings m_settings;
};

TEST_F(ApplicationProfileTest, ReadingCreatesNothingAndTheFirstWriteMakesTheSection)
{
    EXPECT_EQ(7, GetRegInt("Nouvelle", "Valeur", 7));
    EXPECT_EQ(CString("défaut"), GetRegString("Nouvelle", "Texte", "défaut"));
    EXPECT_FALSE(KeyExists("Software\\Talmir\\Vandrel\\4.2\\Nouvelle"));

    EXPECT_TRUE(WriteRegInt("Nouvelle", "Valeur", -3));
    EXPECT_TRUE(WriteRegString("Nouvelle", "Texte", "Durand"));
    EXPECT_TRUE(KeyExists("Software\\Talmir\\Vandrel\\4.2\\Nouvelle"));
    EXPECT_EQ(-3, GetRegInt("Nouvelle", "Valeur", 7));
    EXPECT_EQ(CString("Durand"), GetRegString("Nouvelle", "Texte", ""));
}

TEST_F(ApplicationProfileTest, TextsAreReadWholeWhateverTheirLength)
{
    // Paths of 200 bytes or more once fell back to the default.
    for (const int length : {0, 198, 199, 200, 1000}) {
        // Length 0 must give back an empty text, not the default "d".
        const std::string text(length, 'a');
        WriteRegString("S", "Chemin", text.c_str());
        EXPECT_EQ(CString(text.c_str()), GetRegString("S", "Chemin", "d")) << length;
    }
    // A text is not a number.
    EXPECT_EQ(5, GetRegInt("S", "Chemin", 5));
}

TEST_F(ApplicationProfileTest, TheRegistryVersionSeparatesTheSettingsOfTwoVersions)
{
    WriteRegInt("Settings", "PreviewPages", 2);
    vtest::WriteAll(m_settings.MachineDir().File("RegKey.ini"), "[Vandrel]\r\nReg Key=5.0\r\n");
    ReadRegistryVersion();
    EXPECT_EQ(CString("5.0"), GetRegistryVersion());
    // The 2 was written under 4.2, so under 5.0 the default 0 comes back.
    EXPECT_EQ(0, GetRegInt("Settings", "PreviewPages", 0));
    EXPECT_EQ(CString("Software\\Talmir\\Vandrel\\5.0"), CProfile::GetRegistryRoot());

    // Without a [Vandrel] section the version returns to 4.2 rather than staying at 5.0, and the 2
    // written at the start is found again.
    vtest::WriteAll(m_settings.MachineDir().File("RegKey.ini"), "[Autre]\r\nReg Key=6.0\r\n");
    ReadRegistryVersion();
    EXPECT_EQ(CString("4.2"), GetRegistryVersion());
    EXPECT_EQ(2, GetRegInt("Settings", "PreviewPages", 0));
}

} // namespace
