// The data-source association of mock-up controls: its bytes in the files of
// versions 142 and 128, the kind derived from a label that older files kept
// alone, and the copy that spares a described receiver's data description.

#include "objects/mockup/AssocRun.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stores one record through Serialize, the method that also loads, and returns the raw bytes. The
// version must be set on the archive before Serialize, since it decides whether the rule text is
// written.
std::vector<BYTE> StoreAt(CAssocRun& assoc, WORD version)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.SetFileVersion(version);
        assoc.Serialize(ar);
        ar.Close();
    }
    // The archive has been closed and destroyed by now. It buffers what it writes, so bytes taken
    // earlier could lack the end of the record.
    return file.Data();
}

// Takes the bytes by value and moves them into the file, so a caller can go on using its own
// vector. What Serialize throws passes through to the caller, which the truncated-record test
// relies on.
void LoadAt(CAssocRun& assoc, std::vector<BYTE> bytes, WORD version)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    ar.SetFileVersion(version);
    assoc.Serialize(ar);
}

// The expected bytes, written out field by field.
struct Bytes {
    std::vector<BYTE> v;
    // A text is one length byte and then its characters: "CLIENT.NOM" becomes 0A and ten
    // characters. The length is cast to a single byte, so this serves short texts only.
    Bytes& Text(const std::string& s)
    {
        v.push_back(static_cast<BYTE>(s.size()));
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    // Low byte first: 0x01020304 is appended as 04 03 02 01.
    Bytes& Dword(DWORD x)
    {
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<BYTE>(x >> (8 * i)));
        return *this;
    }
    Bytes& Word(WORD x)
    {
        v.push_back(static_cast<BYTE>(x));
        v.push_back(static_cast<BYTE>(x >> 8));
        return *this;
    }
};

// These values are spelled out again in SeventeenFields(), so a change here needs the same change
// there.
CAssocRun Bound()
{
    CAssocRun a;
    a.m_strSourceName = "CLIENT.NOM";
    a.m_nSourceId = 0x01020304;
    a.m_strKindLabel = "Attribut";
    a.m_nKind = 6;
    a.m_bMandatory = 1;
    a.m_strDataTypeLabel = "1 - Alpha";
    a.m_nDataTypeCategory = 1;
    a.m_nLength = 30;
    a.m_nPrecision = 2;
    a.m_strFormatText = "0 - Standard";
    a.m_nFormatCode = 0;
    a.m_strDefaultValue = "d";
    a.m_strMinimumValue = "a";
    a.m_strMaximumValue = "z";
    a.m_strRuleName = "R_NOM";
    a.m_nRuleId = 77;
    a.m_ruleText.SetText("NOM <> ''");
    a.m_bDescribed = 1;
    return a;
}

// The record as version 128 has it. m_bMandatory and m_bDescribed take two bytes each, the other
// numbers four. The described flag closes the seventeen fields, and the rule text of later
// versions comes after it.
std::vector<BYTE> SeventeenFields()
{
    return Bytes()
        .Text("CLIENT.NOM").Dword(0x01020304).Text("Attribut").Dword(6).Word(1)
        .Text("1 - Alpha").Dword(1).Dword(30).Dword(2).Text("0 - Standard").Dword(0)
        .Text("d").Text("a").Text("z").Text("R_NOM").Dword(77).Word(1)
        .v;
}

} // namespace

TEST(AssocRun, FileBytesByVersion)
{
    struct Case {
        WORD version;
        // 129 is the first version with a rule text and 128 the last without, so the rows stand on
        // both sides of that change.
        bool ruleText;
    } cases[] = {{142, true}, {129, true}, {128, false}};
    for (const Case& c : cases) {
        CAssocRun a = Bound();
        std::vector<BYTE> expected = SeventeenFields();
        if (c.ruleText) {
            const std::vector<BYTE> text = Bytes().Text("NOM <> ''").v;
            expected.insert(expected.end(), text.begin(), text.end());
        }
        EXPECT_EQ(StoreAt(a, c.version), expected) << c.version;

        CAssocRun back;
        // Set before loading, so that a text left alone can be told from one that was cleared.
        back.m_ruleText.SetText("kept");
        LoadAt(back, expected, c.version);
        EXPECT_EQ(back.m_strSourceName, "CLIENT.NOM");
        EXPECT_EQ(back.m_nSourceId, 0x01020304);
        EXPECT_EQ(back.m_nRuleId, 77);
        EXPECT_EQ(back.m_bDescribed, 1);
        EXPECT_EQ(back.m_strMaximumValue, "z");
        // An older file has no rule text: the value read keeps its own.
        EXPECT_EQ(back.m_ruleText.GetText(), c.ruleText ? CString("NOM <> ''") : CString("kept")) << c.version;
        // At 128 the receiver still holds "kept", yet the bytes must match: a rule text in memory
        // is not written to an older version.
        EXPECT_EQ(StoreAt(back, c.version), expected) << c.version;
    }
}

// Converting an old record only adds to its end: the seventeen fields keep their places and one
// zero length byte follows them.
TEST(AssocRun, AFileOf128IsWrittenAgainWithTheRuleTextAt142)
{
    CAssocRun a;
    LoadAt(a, SeventeenFields(), 128);
    EXPECT_TRUE(a.m_ruleText.IsEmpty());
    std::vector<BYTE> expected = SeventeenFields();
    expected.push_back(0); // the empty rule text
    EXPECT_EQ(StoreAt(a, 142), expected);
}

// The label counts only when the stored kind is 0, and its letter case does not matter: "ATTRIBUT"
// with 0 reads as 6. A kind already set wins over the label, so 6 with "Règle" stays 6. An unknown
// or empty label leaves 0.
TEST(AssocRun, KindZeroIsDerivedFromItsLabel)
{
    struct Case {
        int kind;
        const char* label;
        int read;
    } cases[] = {
        {0, "règle", 20},      {0, "ATTRIBUT", 6},   {0, "Vue SQL", 36}, {0, "information", 12},
        {0, "Table", 0},       {0, "", 0},            {6, "Règle", 6},    {12, "Attribut", 12},
    };
    for (const Case& c : cases) {
        CAssocRun a;
        a.m_strKindLabel = c.label;
        a.m_nKind = c.kind;
        const std::vector<BYTE> bytes = StoreAt(a, 142);
        CAssocRun back;
        LoadAt(back, bytes, 142);
        EXPECT_EQ(back.m_nKind, c.read) << c.label;
        EXPECT_EQ(back.m_strKindLabel, CString(c.label));
    }
}

TEST(AssocRun, CopySparesADescribedReceiver)
{
    const CAssocRun full = Bound();

    CAssocRun fresh;
    fresh.CopyFrom(full);
    EXPECT_EQ(fresh.m_strSourceName, full.m_strSourceName);
    EXPECT_EQ(fresh.m_nLength, 30);
    EXPECT_EQ(fresh.m_strFormatText, "0 - Standard");
    EXPECT_EQ(fresh.m_nRuleId, 77);
    EXPECT_EQ(fresh.m_ruleText.GetText(), "NOM <> ''");
    EXPECT_EQ(fresh.m_bDescribed, 0) << "described is never copied";

    // The receiver's own flag decides. Being described, it takes over the source name, source id,
    // kind label and kind, but keeps its length 8, its rule name and its rule text.
    CAssocRun described;
    described.m_bDescribed = 1;
    described.m_nLength = 8;
    described.m_strRuleName = "R_OWN";
    described.m_ruleText.SetText("own");
    described.CopyFrom(full);
    EXPECT_EQ(described.m_strSourceName, "CLIENT.NOM");
    EXPECT_EQ(described.m_nSourceId, 0x01020304);
    EXPECT_EQ(described.m_strKindLabel, "Attribut");
    EXPECT_EQ(described.m_nKind, 6);
    EXPECT_EQ(described.m_nLength, 8);
    EXPECT_EQ(described.m_strRuleName, "R_OWN");
    EXPECT_EQ(described.m_ruleText.GetText(), "own");
    EXPECT_EQ(described.m_bDescribed, 1);
}

TEST(AssocRun, ATruncatedRecordRaisesTheArchiveException)
{
    std::vector<BYTE> bytes = SeventeenFields();
    // The cut removes the two bytes of the described flag and the last of the four bytes of the
    // rule id, so the load runs out of data inside the rule id.
    bytes.resize(bytes.size() - 3);
    CAssocRun a;
    EXPECT_THROW(LoadAt(a, bytes, 128), CArchiveException);
}
