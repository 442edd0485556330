// Reading a Magic export file back into KX with VRL4GReverse: what a written
// file gives back, and how the reader copes with what Magic or a hand wrote.

#include "tests/plugins/magic/MagicFixture.h"

#include <gmock/gmock.h>

namespace {

using magictest::FileBytes;
using ::testing::HasSubstr;

// Feeds export text to VRL4GReverse and checks what it put into KX, through the KX getters or a
// whole dump. Reverse writes the text to a file, empties KX, prepares the file dialog's answer and
// then calls the module, so what is found afterwards comes from that text alone. A read error
// still answers 1, which is why the tests also look at the table counts and the messages. The
// driver keeps its messages across several runs within one test.
class MagicReverseTest : public magictest::MagicModuleTest {
protected:
    // Returning a CString makes EXPECT_EQ compare texts, not pointers.
    CString Attribute(int table, int attribute, short key)
    {
        return CString::FromAnsi(VRKXGetAttributeExtAttValue(table, attribute, key, 1));
    }
};

class MagicV6ReverseTest : public magictest::MagicModuleTest {
protected:
    MagicV6ReverseTest() : MagicModuleTest("vrmagic") {}
};

TEST_F(MagicReverseTest, TheGoldenFileReadsBackIntoTheGoldenDump)
{
    // The same golden file is what the version 7 generation must produce, so writer and reader are
    // held to one text.
    EXPECT_EQ(Reverse(FileBytes(magictest::DataFile("golden-v7.txt"))), 1);
    magictest::ExpectGolden(vtest::KxDump(), "golden-v7.kxdump");
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(MagicV6ReverseTest, TheVersion6GoldenFileReadsBackWhatItCarries)
{
    // Version 6 has a dump of its own, because the two formats need not give back the same model.
    EXPECT_EQ(Reverse(FileBytes(magictest::DataFile("golden-v6.txt"))), 1);
    magictest::ExpectGolden(vtest::KxDump(), "golden-v6.kxdump");
}

TEST_F(MagicReverseTest, AWrittenModelComesBackWithItsCodesAndLinks)
{
    magictest::FillGoldenModel();
    const int table = 0;
    VRKXSetAttributeExtAttValue(table, 1, 2, "", 1); // no alias: the code comes back
    // A dot does not survive in a code: "CLI.ENT" comes back as "CLI_ENT", just as the key "I.1"
    // becomes "I_1" further down.
    VRKXSetTableExtAttValue(table, 1, "CLI.ENT", 1);
    const std::string file = GenerateFile();
    // Reverse empties KX first, so the checks below cannot be satisfied by the model that was
    // exported.
    ASSERT_EQ(Reverse(file), 1);
    ASSERT_EQ(VRKXGetTablesCount(), 1);
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1, 1), "CLI_ENT");
    EXPECT_EQ(Attribute(0, 1, 2), CString("NOM"));
    EXPECT_EQ(Attribute(0, 1, 117), CString("TNOM"));
    EXPECT_EQ(Attribute(0, 0, 109), CString(magictest::kDecimal));
    EXPECT_EQ(Attribute(0, 0, 102), CString("T"));
    // The writer puts "DEF" in the field's group, where the reader skips it.
    EXPECT_EQ(Attribute(0, 0, 1007), CString());
}

TEST_F(MagicReverseTest, RangesReadAsMinimumAndMaximumOrCodedValues)
{
    const struct {
        const char* range;
        const char* minimum;
        const char* maximum;
        std::vector<std::string> coded;
    } cases[] = {
        {"1-10", "1", "10", {}},
        {"-10", "", "10", {}},
        {"5-", "5", "", {}},
        {"-5-10", "-5", "10", {}}, // a leading minus is a sign
        {"A, B ,C,", "", "", {"A", "B", "C"}},
        {"a\\,b", "", "", {"a\\,b"}},
        {"x\\-y", "", "", {"x\\-y"}},
        {"", "", "", {}},
    };
    // A single minus separates the bounds, so "-10" is a maximum of 10 with no minimum. With two,
    // as in "-5-10", the first is the sign of -5. A comma makes a list: values are trimmed and the
    // empty one after the last comma is dropped. A backslash keeps the next comma or minus from
    // separating, and stays in the stored value.
    for (const auto& c : cases) {
        const std::string file = std::string("FILE={NAME=\"T\",FLD={NAME=\"A\",RNG=\"") + c.range + "\"}}\n";
        // These are assertions because the reads below need table 0 and field 0 to exist.
        ASSERT_EQ(Reverse(file), 1) << c.range;
        ASSERT_EQ(VRKXGetTableAttributesCount(0), 1) << c.range;
        EXPECT_EQ(Attribute(0, 0, 103), CString(c.minimum)) << c.range;
        EXPECT_EQ(Attribute(0, 0, 104), CString(c.maximum)) << c.range;
        std::vector<std::string> coded;
        // The getter is not told the buffer's size, so a longer case must still fit; the longest
        // value here has four characters.
        char buffer[1024];
        for (int v = 0; v < VRKXGetValeursCodeesCount(0, 0); ++v) {
            VRKXGetValeurCodee(0, 0, v, buffer);
            coded.emplace_back(buffer);
        }
        EXPECT_EQ(coded, c.coded) << c.range;
    }
}

TEST_F(MagicReverseTest, FieldLengthsAndTypesFollowTheirPairs)
{
    // The pairs of A come out of their usual order, so its type and length can be settled only
    // once the record is complete. WHLE and DECI win over SIZ: 5+2=7, not 3. B has only SIZ, hence
    // 7 and a long integer, as no decimals are given. The attribute letter is read in either case,
    // and D, which has none, becomes a character field.
    ASSERT_EQ(Reverse("FILE={NAME=\"T\",\n"
                      "FLD={NAME=\"A\",DECI=2,SIZ=3,ATTR=n,WHLE=5},\n"
                      "FLD={NAME=\"B\",ATTR=N,SIZ=7},\n"
                      "FLD={NAME=\"C\",ATTR=b},\n"
                      "FLD={NAME=\"D\"}}\n"),
              1);
    EXPECT_EQ(Attribute(0, 0, 107), CString("7"));
    EXPECT_EQ(Attribute(0, 0, 108), CString("2"));
    EXPECT_EQ(Attribute(0, 0, 109), CString(magictest::kDecimal));
    EXPECT_EQ(Attribute(0, 1, 107), CString("7"));
    EXPECT_EQ(Attribute(0, 1, 109), CString(magictest::kEntierLong));
    EXPECT_EQ(Attribute(0, 2, 109), CString(magictest::kBooleen));
    EXPECT_EQ(Attribute(0, 3, 109), CString(magictest::kCaractere));
}

TEST_F(MagicReverseTest, SegmentsTakeTheirDirectionWhereverItStands)
{
    // A segment's direction may come before its field number, so neither can be applied until both
    // are known. FLD counts from 1: 2 is B and 1 is A. SIZ in a segment does not disturb the
    // reading, and the lower case "s" and "a" are accepted.
    ASSERT_EQ(Reverse("FILE={NAME=\"T\",FLD={NAME=\"A\"},FLD={NAME=\"B\"},\n"
                      "KEY={DESC=\"I.1\",MOD=s,SEG={DIR=D,FLD=2},SEG={FLD=1,SIZ=4,DIR=a}}}\n"),
              1);
    ASSERT_EQ(VRKXGetTableIndexesCount(0), 1);
    EXPECT_STREQ(VRKXGetIndexExtAttValue(0, 0, 1, 1), "I_1");
    EXPECT_STREQ(VRKXGetIndexExtAttValue(0, 0, 201, 1), "T");
    ASSERT_EQ(VRKXGetIndexAttributesCount(0, 0), 2);
    EXPECT_STREQ(VRKXGetAttributeIndexCode(0, 0, 0), "B");
    EXPECT_FALSE(VRKXIsAttributeIndexAscending(0, 0, 0));
    EXPECT_STREQ(VRKXGetAttributeIndexCode(0, 0, 1), "A");
    EXPECT_TRUE(VRKXIsAttributeIndexAscending(0, 0, 1));
}

TEST_F(MagicReverseTest, AnErrorRemovesTheTableInProgressAndKeepsTheOnesBefore)
{
    // Field 9 does not exist in a table of one field, and the error comes only after SECONDE and
    // its field B were read. PREMIERE was already closed, so it stays.
    EXPECT_EQ(Reverse("FILE={NAME=\"PREMIERE\",FLD={NAME=\"A\"}}\n"
                      "FILE={NAME=\"SECONDE\",FLD={NAME=\"B\"},KEY={DESC=\"I\",SEG={FLD=9}}}\n"),
              1);
    ASSERT_EQ(VRKXGetTablesCount(), 1);
    EXPECT_STREQ(VRKXGetTableExtAttValue(0, 1, 1), "PREMIERE");
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString("Numéro de champ incorrect"));

    const struct {
        const char* file;
        const char* message;
    } errors[] = {
        {"FILE={NAME \"T\"}", "Symbole '=' attendu"},
        {"FILE=NAME", "Accolade ouvrante attendue"},
        {"FILE={NAME=T}", "guillemet attendu"},
    };
    // Each text breaks a different step: the "=" after a name, the brace opening a record, the
    // quote opening a text. Messages add up over the runs, hence the count taken before each one.
    for (const auto& e : errors) {
        const size_t before = m_driver.MessageBoxes().size();
        EXPECT_EQ(Reverse(e.file), 1) << e.file;
        EXPECT_EQ(VRKXGetTablesCount(), 0) << e.file;
        ASSERT_EQ(m_driver.MessageBoxes().size(), before + 1) << e.file;
        EXPECT_EQ(m_driver.MessageBoxes().back().text, CString(e.message));
    }
}

TEST_F(MagicReverseTest, UnknownUserTypesAreAskedAboutOnce)
{
    const std::string file = "TYP={DESC=\"T1\",ATTR=A}\n"
                             "FILE={NAME=\"T\",FLD={NAME=\"A\",TYP=0},FLD={NAME=\"B\",TYP=1},"
                             "FLD={NAME=\"C\",TYP=7},FLD={NAME=\"D\",TYP=8}}\n";
    // TYP=0 means no user type and TYP=1 the first one read. Both 7 and 8 are unknown, yet one
    // question serves for the whole run; after OK the fields are kept, without a link.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    ASSERT_EQ(Reverse(file), 1);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].type, UINT(MB_OKCANCEL | MB_ICONQUESTION));
    ASSERT_EQ(VRKXGetTableAttributesCount(0), 4);
    EXPECT_EQ(Attribute(0, 0, 117), CString());
    EXPECT_EQ(Attribute(0, 1, 117), CString("T1"));
    EXPECT_EQ(Attribute(0, 2, 117), CString());

    // Cancel stops the run without a message; the table in progress goes.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDCANCEL; });
    // The answer to the question does not outlast a run, so it is asked again here.
    ASSERT_EQ(Reverse(file), 1);
    EXPECT_EQ(VRKXGetTablesCount(), 0);
    // T1 was read before the table and is not part of what Cancel takes away.
    EXPECT_EQ(VRKXGetExtTypesCount(), 1);
    // Two messages over two runs: the questions only, with no error added after Cancel.
    EXPECT_EQ(m_driver.MessageBoxes().size(), 2u);
}

TEST_F(MagicReverseTest, UserTypesAloneAreToldAndReplaceTheFormerOnes)
{
    // The Reverse helper is not used here because it would empty KX after "ANCIEN" is added, and
    // the former type must be present when the reading starts.
    ResetKx();
    KxAddUserType("ANCIEN");
    const std::string path = m_dir.File("types.txt");
    magictest::WriteBytes(path, "VRSN=700\nTYP={DESC=\"MONTANT\",PIC=\"N7.2C\",ATTR=N,RNG=\"-50\",RSRCE={MOD=B,"
                                "CTRL=E,CTRL_STP=\"0.00000\",NUL_ALW=Y,DBNAME=\"MNT\",STYLE=2}}\n");
    ChooseFile(path);
    ASSERT_EQ(m_reverse(m_parent.GetSafeHwnd()), 1);
    ASSERT_EQ(VRKXGetExtTypesCount(), 1);
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(0, 1, 1), "MONTANT");
    // The picture N7.2C gives the length, 7+2=9, and the two decimals; the range "-50" gives a
    // maximum of 50.
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(0, 107, 1), "9");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(0, 108, 1), "2");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(0, 104, 1), "50");
    // DBNAME and NUL_ALW are taken from inside the RSRCE group, here for a user type.
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(0, 1003, 0), "MNT");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(0, 1008, 0), "Y");
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString("Le reverse des types de données s'est correctement effectué."));
}

TEST_F(MagicReverseTest, WhatHoldsNoRecordLeavesKxEmpty)
{
    // Braces, an equals sign and a lone quote outside a record are passed over without an error,
    // and the message about user types does not appear either.
    EXPECT_EQ(Reverse("VRSN=700\nAPPLICATION=N\n\nrien = { } \"\n"), 1);
    EXPECT_EQ(VRKXGetTablesCount(), 0);
    EXPECT_EQ(VRKXGetExtTypesCount(), 0);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(MagicReverseTest, ACancelledFileChoiceAnswersZero)
{
    ChooseFile("");
    // Zero sets a cancelled choice apart from a file that was read, which answers 1 even when
    // nothing came of it.
    EXPECT_EQ(m_reverse(m_parent.GetSafeHwnd()), 0);
    ASSERT_FALSE(m_driver.CommonDialogs().empty());
    EXPECT_EQ(m_driver.CommonDialogs().back().title, CString("Sélection d'un fichier source"));
}

} // namespace
