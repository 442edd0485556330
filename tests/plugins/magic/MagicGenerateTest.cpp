// The Magic export file as VRL4GGenerate writes it (versions 7 and 6), and
// what the generation answers from its file dialog and its end dialog.

#include "tests/plugins/magic/MagicFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <sys/stat.h>

namespace {

using magictest::FileBytes;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds small models through the KX calls, exports them with VRL4GGenerate and checks the text
// that lands on disk, whole against a golden file or a literal, or by fragments. The model has to
// be complete before GenerateFile or Generate runs, since the export reads KX at that moment. The
// fixture prepares the answers of the file dialog and of dialog 115 before the call, and the
// driver records which dialogs and messages appeared. The remaining tests look at the returned
// number and at the caller's path buffer.
class MagicGenerateTest : public magictest::MagicModuleTest {};

class MagicV6GenerateTest : public magictest::MagicModuleTest {
protected:
    // The module name is the one difference from the version 7 fixture: the same helpers and the
    // same model then run against "vrmagic", whose files start with VRSN=600.
    MagicV6GenerateTest() : MagicModuleTest("vrmagic") {}
};

TEST_F(MagicGenerateTest, TheModelGivesTheGoldenVersion7File)
{
    magictest::FillGoldenModel();
    magictest::ExpectGolden(GenerateFile(), "golden-v7.txt");
}

TEST_F(MagicV6GenerateTest, TheModelGivesTheGoldenVersion6File)
{
    magictest::FillGoldenModel();
    magictest::ExpectGolden(GenerateFile(), "golden-v6.txt");
}

TEST_F(MagicGenerateTest, TheEndDialogDecidesTheAnswerAndTheBufferHoldsThePath)
{
    magictest::FillGoldenModel();
    const std::string path = m_dir.File("vu.txt");
    char buffer[260] = "untouched";
    EXPECT_EQ(Generate(path, buffer, IDOK), 1); // "Voir fichier..."
    EXPECT_STREQ(buffer, path.c_str());

    // The buffer is set again so that the next check cannot pass on the path left by the first
    // export.
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(Generate(m_dir.File("sortir.txt"), buffer, IDCANCEL), 2); // "&Sortir"
    EXPECT_STREQ(buffer, m_dir.File("sortir.txt").c_str());

    std::strcpy(buffer, "untouched");
    // Cancelling the file choice and leaving the end dialog with "&Sortir" both answer 2. The
    // buffer tells them apart: it holds a path only after a file was written.
    EXPECT_EQ(Generate("", buffer), 2); // the file choice cancelled
    EXPECT_STREQ(buffer, "untouched");
    ASSERT_FALSE(m_driver.CommonDialogs().empty());
    const CommonDialogRequest& request = m_driver.CommonDialogs().back();
    EXPECT_EQ(request.title, CString("Sélection d'un fichier destination"));
    EXPECT_TRUE(request.defaultExt.IsEmpty());
    EXPECT_TRUE(request.flags & OFN_HIDEREADONLY);
}

TEST_F(MagicGenerateTest, AFileThatCannotBeWrittenShowsNoEndDialog)
{
    magictest::FillGoldenModel();
    // The folder is never created, so opening the file fails. The prepared IDOK would give 1 if
    // the end dialog came up; 2 shows that it did not.
    const std::string path = m_dir.File("missing-folder/export.txt");
    char buffer[260] = "untouched";
    EXPECT_EQ(Generate(path, buffer, IDOK), 2);
    EXPECT_STREQ(buffer, "untouched");
    for (UINT shown : m_driver.DialogsShown())
        EXPECT_NE(shown, 115u);
}

TEST_F(MagicGenerateTest, APathLongerThanTheCallersBufferIsRefused)
{
    // The folder really exists, so only the length can cause the refusal. The two names and their
    // separator make 200 + 1 + 80 = 281 characters, even before the temporary folder's own path,
    // against a buffer of 260 with its final null. The export call is not given the size of that
    // buffer.
    const std::string folder = m_dir.File(std::string(200, 'd'));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + std::string(80, 'f');
    char buffer[260] = "untouched";
    EXPECT_EQ(Generate(path, buffer, IDOK), 2);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(m_driver.MessageBoxes().size(), 1u);
    for (UINT shown : m_driver.DialogsShown())
        EXPECT_NE(shown, 115u);
}

TEST_F(MagicGenerateTest, AModelWithoutObjectsGivesTheHeaderOnly)
{
    // Compared as a whole, so the two blank lines closing the version 7 header count too; version
    // 6 has neither them nor the APPLICATION line.
    EXPECT_EQ(GenerateFile(), "VRSN=700\r\nAPPLICATION=N\r\n\r\n\r\n");
}

TEST_F(MagicV6GenerateTest, AModelWithoutObjectsGivesTheVersion6Header)
{
    EXPECT_EQ(GenerateFile(), "VRSN=600\r\n");
}

// One record line per case: the pairs a field or a user type gets from what KX holds.
TEST_F(MagicGenerateTest, FieldsAndUserTypesTakeTheirPairsFromKx)
{
    // The order of these calls matters: a field names its user type by position counted from 1, so
    // T3 is written as TYP=3.
    KxAddUserType("T1", {{109, magictest::kCaractere}});
    KxAddUserType("T2", {{109, magictest::kDate}});
    KxAddUserType("T3", {{109, magictest::kEntierLong}, {100, "N7.2C"}});
    KxAddUserType("MAXI", {{109, magictest::kEntierLong}, {104, "50"}});
    KxAddUserType("MINI", {{109, magictest::kEntierLong}, {103, "5"}});
    const int table = KxAddTable("T");
    // The user type's picture wins over the field's own "9": N7.2C gives WHLE=7, DECI=2 and
    // SIZ=7+2=9. INCONNU names a type that does not exist, so its own X12 is used and no TYP pair
    // is written.
    KxAddAttribute(table, "TIERS", {{109, magictest::kEntierLong}, {117, "T3"}, {100, "9"}});
    KxAddAttribute(table, "INCONNU", {{109, magictest::kCaractere}, {117, "ABSENT"}, {100, "X12"}});
    // With neither length nor picture the width falls back to 5, as in SIZ=5 here and PIC="X5" for
    // T1.
    KxAddAttribute(table, "FLAG", {{109, magictest::kBooleen}});
    KxAddAttribute(table, "PHOTO", {{109, magictest::kImage}});
    const int modes = KxAddAttribute(table, "MODES", {{109, magictest::kCaractere}, {107, "4"}});
    // Values stored on the field replace the defaults: 1005 gives STRG=3 where ALPHA gets 1, and
    // 1007 gives DEF=S where PHOTO gets DEF=N.
    VRKXSetAttributeExtAttValue(table, modes, 1006, "y", 0);
    VRKXSetAttributeExtAttValue(table, modes, 1007, "S", 0);
    VRKXSetAttributeExtAttValue(table, modes, 1005, "3", 0);
    KxAddAttribute(table, "ALPHA", {{109, magictest::kCaractere}, {100, "X5A"}});

    const std::string file = GenerateFile();
    const struct {
        const char* what;
        const char* line;
    } cases[] = {
        {"no range", "TYP={DESC=\"T1\",PIC=\"X5\",ATTR=A,RSRCE={MOD=B,CTRL=E,CTRL_STP=\"0.00000\",NUL_ALW=N,"
                     "STYLE=2,IDX_COLOR=1,IDX_FONT=1}}\r\n"},
        {"a date", "TYP={DESC=\"T2\",PIC=\"##/##/##\",ATTR=D,RSRCE="},
        {"a maximum only", "TYP={DESC=\"MAXI\",PIC=\"5\",ATTR=N,RNG=\"-50\",RSRCE="},
        {"a minimum only", "TYP={DESC=\"MINI\",PIC=\"5\",ATTR=N,RNG=\"5-\",RSRCE="},
        {"the third user type, its picture and counts",
         "FLD={DESC=\"TIERS\",PIC=\"N7.2C\",STRG=4,ATTR=N,SIZ=9,WHLE=7,DECI=2,TYP=3,NAME=\"TIERS\","},
        {"an unknown user type", "FLD={DESC=\"INCONNU\",PIC=\"X12\",STRG=1,ATTR=A,SIZ=12,NAME=\"INCONNU\","},
        {"a logical field", "FLD={DESC=\"FLAG\",PIC=\"5\",STRG=15,ATTR=B,SIZ=5,NAME=\"FLAG\","},
        {"a blob", "STRG=29,ATTR=O,SIZ=5,NAME=\"PHOTO\",RSRCE={MDFY=Y,TRNS=S,DEF=N,MOD=B,CTRL=O,CTRL_STP=\"0.00000\","
                   "NUL_ALW=Y,STYLE=2,IDX_COLOR=1,IDX_FONT=1}}"},
        {"stored values, one in lower case",
         "FLD={DESC=\"MODES\",PIC=\"X4\",STRG=3,ATTR=A,SIZ=4,NAME=\"MODES\",RSRCE={MDFY=Y,TRNS=S,DEF=S,"},
        {"an alpha picture with its flag", "PIC=\"X5A\",STRG=1,ATTR=A,SIZ=5,NAME=\"ALPHA\""},
    };
    // Most fragments stop before the end of their record, so they pin only the pairs they show;
    // the golden files cover complete records.
    for (const auto& c : cases)
        EXPECT_THAT(file, HasSubstr(c.line)) << c.what;
}

TEST_F(MagicGenerateTest, ATableWithoutFieldsWritesItsKeysAfterACommaLine)
{
    const int table = KxAddTable("VIDE");
    KxAddIndex(table, "SANS", {});
    const int other = KxAddTable("T");
    KxAddAttribute(other, "A", {{109, magictest::kCaractere}});
    // "DISPARU" is no field of the table, and the minus in "-A" asks for a descending segment. Two
    // segments on field 1 remain, DIR=A then DIR=D.
    KxAddIndex(other, "I", {"A", "DISPARU", "-A"});
    const std::string file = GenerateFile();
    // A key without members and a segment whose field is gone leave nothing,
    // their separator neither.
    EXPECT_THAT(file, HasSubstr("RESIDENT=78\r\n}\r\n"));
    // The three closing braces end the last segment, the key and the table, in that order.
    EXPECT_THAT(file, HasSubstr("KEY={DESC=\"I\",MOD=N,DIR=T,RNG=Q,KEY_TYPE=R,\r\n"
                                "SEG={FLD=1,DIR=A},\r\n"
                                "SEG={FLD=1,DIR=D}}}\r\n"));
    EXPECT_THAT(file, Not(HasSubstr(",\r\n,")));
}

TEST_F(MagicGenerateTest, AValueHoldingADoubleQuoteIsToldAndLeftOut)
{
    const int table = KxAddTable("T");
    // Values stand between double quotes in the file, so one inside the text would end it early.
    // The whole pair is dropped, one message quotes the text, and the rest of the record is still
    // written.
    VRKXSetTableExtAttValue(table, 2, "dit \"le client\"", 1);
    KxAddAttribute(table, "A", {{109, magictest::kCaractere}});
    const std::string file = GenerateFile();
    EXPECT_THAT(file, HasSubstr("FILE={NAME=\"T\",DBNAME=\"Default Database\",ENCR=N,RESIDENT=78,\r\n"));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_THAT(m_driver.MessageBoxes()[0].text.ToUtf8(), HasSubstr("dit \"le client\""));
}

TEST_F(MagicGenerateTest, TheGenerationReadsKxOnly)
{
    magictest::FillGoldenModel();
    // The dump is taken after the model is filled, so any difference can come only from the
    // export.
    const std::string before = vtest::KxDump();
    GenerateFile();
    EXPECT_EQ(vtest::KxDump(), before);
}

} // namespace

namespace {

// Texts with the file's own syntax (braces, commas, "=", a record's start on
// a new line, a backslash) stay inside their value: the file reads back with
// its one table and its one field.
TEST_F(MagicGenerateTest, TextsWithTheFilesOwnSyntaxStayInTheirValue)
{
    const int table = KxAddTable("T");
    VRKXSetTableExtAttValue(table, 2, "a},{b=c; \\d\r\nFILE={NAME=\"X\"", 1);
    // Unlike the table's text, this one holds no double quote, so it does not fall under the rule
    // that leaves such values out. Its line break is what must not reach the file as it stands, or
    // a second FLD record would seem to start there.
    KxAddAttribute(table, "A", {{2, "x,y}\r\nFLD={DESC=z"}, {109, magictest::kCaractere}});
    const std::string file = GenerateFile();
    EXPECT_EQ(file.find("\r\nFILE={NAME=\"X\""), std::string::npos) << file;
    EXPECT_EQ(file.find("\r\nFLD={DESC=z"), std::string::npos) << file;
}

} // namespace
