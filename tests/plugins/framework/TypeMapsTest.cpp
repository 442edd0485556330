// The type maps: each library's default table, and the user's associations
// read from and written to the library's profile.

#include "plugins/framework/PluginApp.h"
#include "plugins/framework/TypeMaps.h"
#include "tests/plugins/framework/FrameworkFixture.h"

#include "platform/core/Path.h"
#include "platform/core/PrivateProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The logical codes of the tests, in the shared order.
constexpr int kCaractere = 365, kEntierLong = 371, kDecimal = 372, kReelDouble = 374, kMonnaie = 375,
              kHeure = 377, kBooleen = 381, kBinaire = 382, kTexte = 384, kAutre = 388;

// Reads the profile of the library whose scope is open, so it has to be called while that scope
// lives. Binary mode keeps the stored bytes, and a missing file gives "".
std::string ProfileBytes()
{
    std::ifstream in(ToNativePath(L4GProfilePath()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each block opens one library's scope and closes it before the next, and the map is built inside
// it so that it takes that library's table and profile.
TEST(TypeMapsTest, DefaultTablesOfEachLibrary)
{
    {
        CFrameworkScope scope(MagicModule());
        CVRToMagicType map;
        ASSERT_EQ(map.m_logicalToTarget.size(), 24u);
        ASSERT_EQ(map.m_targetToLogical.size(), 8u);
        EXPECT_EQ(map.m_logicalToTarget[0].logicalName, CString("Caractère"));
        // The rows follow the codes without a gap: row 0 is 365, and the last row is 388 - 365 =
        // 23.
        EXPECT_EQ(map.m_logicalToTarget[23].logicalName, CString("Autre"));
        EXPECT_EQ(map.GetTargetNameByLogicalCode(kMonnaie), CString("Numérique(l,p)"));
        EXPECT_EQ(map.GetTargetNameByLogicalCode(kHeure), CString("Temps"));
        EXPECT_EQ(map.GetTargetNameByLogicalCode(kTexte), CString("Mémo"));
        EXPECT_EQ(map.GetTargetCodeByLogicalCode(kBinaire), 26001);
        // The two tables are not inverses: 24 logical types share 8 target names, so a target name
        // leads back to one chosen logical type.
        EXPECT_EQ(map.GetLogicalCodeByTargetName("Numérique"), kEntierLong);
        EXPECT_EQ(map.GetLogicalCodeByTargetName("Blob"), 386);
    }
    {
        CFrameworkScope scope(ProgressModule());
        CVRToProgressType map;
        ASSERT_EQ(map.m_targetToLogical.size(), 6u);
        EXPECT_EQ(map.GetTargetNameByLogicalCode(kHeure), CString("DATE"));
        EXPECT_EQ(map.GetTargetNameByLogicalCode(kTexte), CString("CHARACTER"));
        EXPECT_EQ(map.GetLogicalCodeByTargetName("RECID"), kEntierLong);
        // The reverse reads its keywords in any case.
        EXPECT_EQ(map.GetLogicalCodeByTargetName("logical", TRUE), kBooleen);
        EXPECT_EQ(map.GetLogicalCodeByTargetName("logical"), kAutre);
    }
    {
        CFrameworkScope scope(AS400Module());
        CVRToAS400Type map;
        // The library's own order of its target-to-logical rows.
        ASSERT_EQ(map.m_targetToLogical.size(), 9u);
        // Order matters to the type dialog, which lists these rows as they stand, so positions 1
        // and 6 are pinned here.
        EXPECT_EQ(map.m_targetToLogical[1].targetName, CString("Numérique étendu"));
        EXPECT_EQ(map.m_targetToLogical[1].logicalCode, kReelDouble);
        EXPECT_EQ(map.m_targetToLogical[6].targetName, CString("Numérique condensé"));
        EXPECT_EQ(map.GetTargetCodeByLogicalCode(kEntierLong), 26001);
        EXPECT_EQ(map.GetTargetCodeByLogicalCode(kBooleen), 26004);
    }
    {
        CFrameworkScope scope(NatstarModule());
        CVRToNatstarType map;
        ASSERT_EQ(map.m_targetToLogical.size(), 14u);
        EXPECT_EQ(map.GetTargetNameByLogicalCode(366), CString("PASSWORD"));
        EXPECT_EQ(map.GetTargetNameByLogicalCode(kAutre), CString("NONE"));
        EXPECT_EQ(map.GetLogicalCodeByTargetName("GRAPHIC"), 386);
    }
}

TEST(TypeMapsTest, LookupsFallBackToTheirDefaults)
{
    CFrameworkScope scope(MagicModule());
    CVRToMagicType map;
    // No row has code 0. An unknown logical code answers 26000 on the target side, and an unknown
    // name answers kAutre on the logical side.
    EXPECT_EQ(map.GetTargetCodeByLogicalCode(0), 26000);
    EXPECT_EQ(map.GetLogicalCodeByName("Inconnu"), kAutre);
    EXPECT_EQ(map.GetLogicalCodeByName("caractère"), kAutre); // exact case only
    EXPECT_EQ(map.GetTargetCodeByName("alpha"), 26000);
    // 26000 is both the default and the code of "Alpha"; 26003 is a code that a real match alone
    // can give.
    EXPECT_EQ(map.GetTargetCodeByName("Logique"), 26003);
}

TEST(TypeMapsTest, ProfileAssociationsOverrideTheDefaultsAndSurviveASave)
{
    CFrameworkScope scope(MagicModule());
    {
        CPrivateProfile profile(L4GProfilePath());
        // WriteString needs the folder to be there; building the profile object above does not
        // require it yet.
        std::filesystem::create_directories(std::filesystem::path(ToNativePath(L4GProfilePath())).parent_path());
        ASSERT_TRUE(profile.WriteString("VR vers Magic", "Texte", "Alpha"));
        ASSERT_TRUE(profile.WriteString("VR vers Magic", "Heure", "temps")); // not a name in this case
        ASSERT_TRUE(profile.WriteString("Magic vers VR", "Alpha", "Inconnu"));
    }
    CVRToMagicType map;
    EXPECT_EQ(map.GetTargetNameByLogicalCode(kTexte), CString("Alpha"));
    EXPECT_EQ(map.GetTargetCodeByLogicalCode(kTexte), 26000);
    // An unknown name is kept as stored and maps to the default code.
    EXPECT_EQ(map.GetTargetNameByLogicalCode(kHeure), CString("temps"));
    EXPECT_EQ(map.GetTargetCodeByLogicalCode(kHeure), 26000);
    // The row keeps the unknown text, so a later save writes it back unchanged, while the code
    // beside it becomes the default.
    EXPECT_EQ(map.m_targetToLogical[0].logicalName, CString("Inconnu"));
    EXPECT_EQ(map.m_targetToLogical[0].logicalCode, kAutre);

    // The row index is the code minus 365, here 372 - 365 = 7. Name and code are separate fields,
    // so they have to be changed together.
    map.m_logicalToTarget[kDecimal - 365].targetName = "Alpha";
    map.m_logicalToTarget[kDecimal - 365].targetCode = 26000;
    ASSERT_TRUE(map.SaveToProfile());
    CVRToMagicType reread;
    EXPECT_EQ(reread.GetTargetNameByLogicalCode(kDecimal), CString("Alpha"));
    EXPECT_EQ(reread.GetTargetNameByLogicalCode(kTexte), CString("Alpha"));
    // "Inconnu" went through the save and the new reading, and still maps to the default code.
    EXPECT_EQ(reread.GetLogicalCodeByTargetName("Alpha"), kAutre);

    // Both sections, every row, Windows-1252 and CRLF.
    const std::string bytes = ProfileBytes();
    EXPECT_NE(bytes.find("[Magic vers VR]\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[VR vers Magic]\r\n"), std::string::npos);
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
    // the c of "cimal" is one.
    EXPECT_NE(bytes.find("Num\xE9rique(l,p)=D\xE9" "cimal\r\n"), std::string::npos);
    // This row was not changed by the test; finding it shows that defaults are written along with
    // the changes.
    EXPECT_NE(bytes.find("Caract\xE8re long variable=Alpha\r\n"), std::string::npos);
}

TEST(TypeMapsTest, SaveAnswersFalseWhenTheProfileCannotBeWritten)
{
    CFrameworkScope scope(ProgressModule());
    // A folder where the file should be.
    std::filesystem::create_directories(ToNativePath(L4GProfilePath()));
    CVRToProgressType map;
    EXPECT_EQ(map.GetTargetNameByLogicalCode(kCaractere), CString("CHARACTER"));
    EXPECT_FALSE(map.SaveToProfile());
}

} // namespace
