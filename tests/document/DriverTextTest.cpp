// The text form of a driver, and the shipped drivers made of it.

#include "document/DriverText.h"

#include "DriverFixture.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "foundation/CodeItem.h"
#include "records/OptionsBase.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the bytes unchanged, line ends included, so comparing two of these strings is a comparison
// byte for byte.
std::string ReadText(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// Pairs the text a driver is made from with the stored file the build makes of it; the golden copy
// has the same file name.
struct Shipped {
    const char* text;
    const char* file;
};
const Shipped kShipped[] = {
    {"postgresql.txt", "POSTGRESQL.VRD"}, {"sqlite.txt", "SQLITE.VRD"}, {"sqlite-direct.txt", "SQLITEDIRECT.VRD"}};

std::string TextPath(const Shipped& s) { return std::string(VANDREL_SOURCE_DIR) + "/resources/drivers/" + s.text; }

} // namespace

class DriverTextTest : public DriverFixture {};

// The texts are in the writer's form (so a review sees exactly what the
// build stores), the build makes the golden files byte for byte, and a
// golden file read back gives the text again: nothing of the text is lost
// on its way through the file.
TEST_F(DriverTextTest, ShippedTextsMakeTheGoldenFilesAndComeBackFromThem)
{
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.text);
        const std::string text = ReadText(TextPath(s));
        std::string error;
        const auto driver = ReadDriverText(text, &error);
        ASSERT_NE(driver, nullptr) << error;
        EXPECT_EQ(WriteDriverText(*driver), text);

        const std::vector<unsigned char> golden =
            vtest::ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/drivers/" + s.file);
        // Two empty files would compare equal in the next check, so an empty golden file has to
        // stop the test here.
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(vtest::ReadAll(std::string(VANDREL_BUILT_DATA_DIR) + "/drivers/" + s.file), golden);

        CDriverSGBD fromFile;
        vtest::WriteAll(File(s.file), std::string(golden.begin(), golden.end()));
        // Load goes by the bare name, so the golden bytes were first copied into the fixture's own
        // folder under that name.
        fromFile.SetFileName(CString(s.file));
        fromFile.Load();
        EXPECT_EQ(WriteDriverText(fromFile), text);
    }
}

// The enabled flag of every section agrees with the capabilities, as the
// driver editor would have left them.
TEST_F(DriverTextTest, ShippedSectionsAreEnabledAsTheirCapabilitiesSay)
{
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.text);
        const auto driver = ReadDriverText(ReadText(TextPath(s)));
        ASSERT_NE(driver, nullptr);
        // A second driver from the same text: SetCapability changes sections, so the first one
        // stays untouched for the comparison.
        const auto replayed = ReadDriverText(ReadText(TextPath(s)));
        // Steps through the enumerators by value, so they must be consecutive, and a capability
        // outside these two ends would go untested.
        for (int c = static_cast<int>(DriverCapability::Comments);
             c <= static_cast<int>(DriverCapability::CounterUserTypesAsSequences); ++c) {
            const auto capability = static_cast<DriverCapability>(c);
            if (capability == DriverCapability::TablespaceDrop || capability == DriverCapability::StorageDrop)
                continue; // never stored: their sections keep their own flags
            // Setting a flag to the value it already has serves to switch its sections again.
            // Where two capabilities share a section, such as 6:27, the later enumerator decides.
            replayed->SetCapability(capability, replayed->GetCapability(capability));
        }
        EXPECT_EQ(WriteDriverText(*replayed), WriteDriverText(*driver));
    }
}

// Texts that a plain line cannot carry survive the text form byte for byte.
TEST_F(DriverTextTest, AnyTextSurvivesTheTextForm)
{
    const char* const texts[] = {
        "plain",
        "two\r\nlines\r\n",
        "\r\n\r\n",
        "lone\rCR and lone\nLF",
        "ends with blanks  ",
        "tab\tinside and at the end\t",
        "back\\slash \\x41 and \"quotes\"",
        "| looks like a text line\r\n\\ and an escaped one",
        "# not a comment\r\nsection 0:1 label 1 on",
        "\x01\x7F\x81\x8D\x8F\x90\x9D",
    };
    CDriverSGBD driver;
    for (const char* text : texts) {
        // These sections all get the number 3:1, and a search by id would find the first, so they
        // are told apart below by position.
        auto* section = new CBlocDriverSGBD(1, 2);
        section->SetText(CString::FromAnsi(text));
        driver.AddSection(3, section);
    }
    // Quoted strings need escapes of their own: a quote, a backslash, a line break and a high byte
    // in one name.
    driver.m_strName = CString::FromAnsi("\"é\\\r\n\x9D");
    driver.SetAnnotation(CString("Réservé")); // UTF-8 source: "é" as one byte
    auto* item = new CCodeItem;
    item->SetName(CString::FromAnsi("a \"name\""));
    item->SetCode(CString::FromAnsi("first@f\r\nsecond "));
    item->SetCondition(10);
    driver.GetCodeItemList(1).AddTail(item);
    driver.AddOption(2, new COptionsBase(CString("LOCATION"), CString("///.'/srv'///:x")));

    const std::string text = WriteDriverText(driver);
    std::string error;
    const auto back = ReadDriverText(text, &error);
    ASSERT_NE(back, nullptr) << error << "\n" << text;
    // Equal texts alone could hide something lost in both passes, so the values themselves are
    // compared next.
    EXPECT_EQ(WriteDriverText(*back), text);
    int i = 0;
    for (POSITION pos = back->GetSectionList(3)->GetHeadPosition(); pos != nullptr; ++i)
        EXPECT_EQ(static_cast<CBlocDriverSGBD*>(back->GetSectionList(3)->GetNext(pos))->GetText(),
                  CString::FromAnsi(texts[i]));
    // Catches sections missing at the end, which the loop would pass over.
    EXPECT_EQ(i, static_cast<int>(std::size(texts)));
    EXPECT_EQ(back->m_strName, driver.m_strName);
    EXPECT_EQ(back->m_strAnnotation, driver.m_strAnnotation);
    // Reading restores m_modified from the text; building up the driver on the way must not leave
    // a new value in it.
    EXPECT_EQ(back->m_modified, driver.m_modified);
    ASSERT_EQ(back->GetCodeItemList(1).GetCount(), 1);
    const auto* backItem = static_cast<CCodeItem*>(back->GetCodeItemList(1).GetHead());
    EXPECT_EQ(backItem->GetName(), item->GetName());
    EXPECT_EQ(backItem->GetCode(), item->GetCode());
    EXPECT_EQ(backItem->GetCondition(), 10);
    ASSERT_NE(back->FindOption(2, CString("LOCATION")), nullptr);
}

// A malformed text gives no driver, and says where and why.
TEST_F(DriverTextTest, MalformedTextsAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Line numbers count from 1 and name the faulty line itself, not the section it belongs to.
    // Ranges follow what the value is for: a type is a SHORT, so 40000 is above its 32767; 15 is
    // one past the last section list and 3 one past the last item kind.
    const Case cases[] = {
        {"m_strName = \"x\"\nnonsense\n", "line 2: unknown statement"},
        {"m_strName = x\n", "line 1: a quoted string is missing"},
        {"m_strName = \"open\n", "line 1: a string is not closed"},
        {"m_strName \"x\"\n", "line 1: \"=\" is missing"},
        {"m_nType = 33 34\n", "line 1: unexpected"},
        {"m_nType = 40000\n", "line 1: 40000 is out of range"},
        {"m_bComments = 2\n", "line 1: 2 is out of range"},
        {"m_nType = 3x\n", "line 1: \"3x\" is no number"},
        {"m_created = -1\n", "line 1: -1 is out of range"},
        {"| orphan\n", "line 1: a text line outside"},
        {"section 15:1 label 1 on\n", "line 1: 15 is out of range"},
        {"section 0 label 1 on\n", "line 1: a section needs list:id"},
        {"section 0:1 1 on\n", "line 1: a section needs \"label N\""},
        {"section 0:1 label 1 maybe\n", "line 1: a section is \"on\" or \"off\""},
        {"section 0:1 label 1 on\n|no blank\n", "line 2: a text line needs a blank"},
        {"section 0:1 label 1 on\n\\ bad \\q\n", "line 2: unknown escape"},
        {"section 0:1 label 1 on\n\\ cut \\x4\n", "line 2: \\x needs two hex digits"},
        {"item 3 \"n\" label \"l\" scope 1 condition 0\n", "line 1: 3 is out of range"},
        {"item 0 \"n\" label \"l\" condition 0\n", "line 1: an item needs \"scope N\""},
        {"option 5 \"n\" \"d\"\n", "line 1: 5 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(ReadDriverText(c.text, &error), nullptr);
        // Tests for a beginning: rfind with position 0 can match at the start alone. Some cases
        // leave out the tail of the message, so rewording that does not break them.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
