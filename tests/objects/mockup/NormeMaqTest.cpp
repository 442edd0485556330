// Naming norms: the names they form, the duplicate suffixes, their ".VRN"
// files (the golden STD.VRN, which the options page saves), the
// registry of the norms loaded in a run, and text values.

#include "objects/mockup/NormeMaq.h"
#include "objects/mockup/ValeurTexte.h"

#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kEdit = CNormeMaq::kKindEdit;
constexpr int kCombo = CNormeMaq::kKindCombo;

CItemNormeMaq* FindPart(CNormeMaq& norm, LONG code)
{
    for (POSITION pos = norm.GetParts().GetHeadPosition(); pos;) {
        auto* part = static_cast<CItemNormeMaq*>(norm.GetParts().GetNext(pos));
        if (part->m_nCode == code)
            return part;
    }
    return nullptr;
}

// A norm made of the logical name alone.
void LogicalNameOnly(CNormeMaq& norm)
{
    norm.SetDefaults();
    for (POSITION pos = norm.GetParts().GetHeadPosition(); pos;) {
        auto* part = static_cast<CItemNormeMaq*>(norm.GetParts().GetNext(pos));
        part->m_bActive = part->m_nCode == CItemNormeMaq::kLogicalName;
    }
}

std::vector<unsigned char> Bytes(CNormeMaq& norm)
{
    return vtest::Store(norm);
}

std::string GoldenPath()
{
    return std::string(VANDREL_TEST_DATA_DIR) + "/mockup/STD.VRN";
}

void WriteNormFile(CNormeMaq& norm, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    norm.WriteTo(file);
    file.Close();
}

} // namespace

TEST(NormeMaq, BuiltInNormHoldsItsPartsInReverseNamingOrder)
{
    CNormeMaq norm;
    norm.SetDefaults();
    EXPECT_EQ(norm.GetDescription(), "Standard");
    EXPECT_EQ(norm.GetForbiddenChars(), ".:;*/\\");
    EXPECT_EQ(norm.GetReplacement(), "_");
    EXPECT_EQ(norm.GetDuplicateStart(), "1");
    EXPECT_EQ(norm.m_nMaxLength, -1);
    EXPECT_EQ(norm.m_nCase, 0);

    // Naming order is from the tail: Objets, Texte libre, Types, Source, Nom logique, Nom conceptuel.
    const LONG codes[] = {5, 4, 3, 1, 0, 2};
    const LONG active[] = {0, 1, 0, 0, 1, 1};
    const char* labels[] = {"Nom conceptuel", "Nom logique", "Source de données", "Types", "Texte libre", "Objets"};
    ASSERT_EQ(norm.GetParts().GetCount(), 6);
    int i = 0;
    for (POSITION pos = norm.GetParts().GetHeadPosition(); pos; ++i) {
        auto* part = static_cast<CItemNormeMaq*>(norm.GetParts().GetNext(pos));
        EXPECT_EQ(part->m_nCode, codes[i]);
        EXPECT_EQ(part->m_bActive, active[i]);
        EXPECT_EQ(part->m_strLabel, labels[i]);
        EXPECT_EQ(part->m_pParent, nullptr);
    }
    CItemNormeMaq* kinds = FindPart(norm, CItemNormeMaq::kControlKinds);
    CItemNormeMaq* types = FindPart(norm, CItemNormeMaq::kDataTypes);
    ASSERT_TRUE(kinds && types);
    ASSERT_EQ(kinds->GetChildren().GetCount(), 12);
    ASSERT_EQ(types->GetChildren().GetCount(), 24);
    // The tail is the first in the editor: the combo box, and "Caractère".
    auto* firstKind = static_cast<CItemNormeMaq*>(kinds->GetChildren().GetTail());
    EXPECT_EQ(firstKind->m_strLabel, "ComboBox");
    EXPECT_EQ(firstKind->m_strPrefix, "cmb");
    EXPECT_EQ(firstKind->m_pParent, kinds);
    auto* firstType = static_cast<CItemNormeMaq*>(types->GetChildren().GetTail());
    EXPECT_EQ(firstType->m_strLabel, "Caractère");
    EXPECT_EQ(firstType->m_strPrefix, "A");
    EXPECT_EQ(firstType->m_nCode, 365);
    auto* lastType = static_cast<CItemNormeMaq*>(types->GetChildren().GetHead());
    EXPECT_EQ(lastType->m_strPrefix, "AUT");
    EXPECT_EQ(lastType->m_nCode, 388);
}

TEST(NormeMaq, FormNameByTheRulesOfTheNorm)
{
    struct Case {
        const char* what;
        void (*setup)(CNormeMaq&);
        int kind;
        int dataType;
        const char* logical;
        const char* expected;
    };
    const Case cases[] = {
        {"built-in", [](CNormeMaq& n) { n.SetDefaults(); }, kEdit, 365, "CLIENT_NOM", "edt_CLIENT_NOM"},
        {"built-in combo", [](CNormeMaq& n) { n.SetDefaults(); }, kCombo, 0, "PAYS", "cmb_PAYS"},
        {"forbidden replaced", LogicalNameOnly, kEdit, 0, "A.B:C", "A_B_C"},
        {"forbidden cut without replacement",
         [](CNormeMaq& n) {
             LogicalNameOnly(n);
             n.SetReplacement("");
         },
         kEdit, 0, "A.B:C", "A"},
        {"replacement holding a forbidden character",
         [](CNormeMaq& n) {
             LogicalNameOnly(n);
             n.SetReplacement("-.-");
         },
         kEdit, 0, "A.B", "A-.-B"},
        {"maximum length",
         [](CNormeMaq& n) {
             n.SetDefaults();
             n.m_nMaxLength = 8;
         },
         kCombo, 0, "CLIENT_NOM", "cmb_CLIE"},
        {"no limit at 0",
         [](CNormeMaq& n) {
             n.SetDefaults();
             n.m_nMaxLength = 0;
         },
         kCombo, 0, "CLIENT_NOM", "cmb_CLIENT_NOM"},
        {"upper case",
         [](CNormeMaq& n) {
             n.SetDefaults();
             n.m_nCase = CNormeMaq::kCaseUpper;
         },
         kEdit, 0, "Nom", "EDT_NOM"},
        {"lower case",
         [](CNormeMaq& n) {
             n.SetDefaults();
             n.m_nCase = CNormeMaq::kCaseLower;
         },
         kEdit, 0, "Nom", "edt_nom"},
        {"data types and sources",
         [](CNormeMaq& n) {
             n.SetDefaults();
             FindPart(n, CItemNormeMaq::kDataTypes)->m_bActive = 1;
             FindPart(n, CItemNormeMaq::kDataSource)->m_bActive = 1;
             FindPart(n, CItemNormeMaq::kConceptualName)->m_bActive = 1;
         },
         kEdit, 384, "NOTES", "edt_TXTCLIENTNOTESNotes du client"},
        {"unknown data type finds no prefix",
         [](CNormeMaq& n) {
             n.SetDefaults();
             FindPart(n, CItemNormeMaq::kDataTypes)->m_bActive = 1;
         },
         kEdit, 0, "NOM", "edt_NOM"},
        {"a child's own flag does not count",
         [](CNormeMaq& n) {
             n.SetDefaults();
             CObList& kinds = FindPart(n, CItemNormeMaq::kControlKinds)->GetChildren();
             for (POSITION pos = kinds.GetHeadPosition(); pos;)
                 static_cast<CItemNormeMaq*>(kinds.GetNext(pos))->m_bActive = 0;
         },
         kEdit, 0, "NOM", "edt_NOM"},
        {"nothing active",
         [](CNormeMaq& n) {
             n.SetDefaults();
             for (POSITION pos = n.GetParts().GetHeadPosition(); pos;)
                 static_cast<CItemNormeMaq*>(n.GetParts().GetNext(pos))->m_bActive = 0;
         },
         kEdit, 0, "NOM", ""},
        {"a kind the group lacks",
         [](CNormeMaq& n) { n.SetDefaults(); }, 99, 0, "NOM", "_NOM"},
    };
    for (const Case& c : cases) {
        CNormeMaq norm;
        c.setup(norm);
        EXPECT_EQ(norm.FormName(c.kind, c.dataType, "CLIENT", "Notes du client", c.logical), c.expected) << c.what;
    }
}

TEST(NormeMaq, ThePartStoredFirstEndsTheName)
{
    CNormeMaq norm;
    norm.AddPartHead(new CItemNormeMaq(1, "b", "END", CItemNormeMaq::kFreeText));
    norm.AddPartHead(new CItemNormeMaq(1, "a", "START", CItemNormeMaq::kFreeText));
    // Now the head is "START": it is the last part of a name.
    EXPECT_EQ(norm.FormName(kEdit, 0, "", "", ""), "ENDSTART");
    const std::vector<unsigned char> bytes = Bytes(norm);
    CNormeMaq read;
    vtest::Load(read, bytes);
    EXPECT_EQ(read.FormName(kEdit, 0, "", "", ""), "ENDSTART");
}

TEST(NormeMaq, ControlPrefixTakesTheLastGroupAndTheRules)
{
    CNormeMaq norm;
    norm.SetDefaults();
    EXPECT_EQ(norm.GetControlPrefix(kEdit), "edt");
    EXPECT_EQ(norm.GetControlPrefix(CNormeMaq::kKindSlider), "slidder");
    EXPECT_EQ(norm.GetControlPrefix(99), "");
    // An inactive group still gives the prefix; the group last in naming
    // order (nearest the head) wins.
    FindPart(norm, CItemNormeMaq::kControlKinds)->m_bActive = 0;
    auto* other = new CItemNormeMaq(0, "Autres", "", CItemNormeMaq::kControlKinds);
    other->AddChildHead(new CItemNormeMaq(1, "EditBox", "e.x", kEdit));
    norm.AddPartHead(other);
    norm.m_nCase = CNormeMaq::kCaseUpper;
    EXPECT_EQ(norm.GetControlPrefix(kEdit), "E_X");
    norm.m_nMaxLength = 1;
    EXPECT_EQ(norm.GetControlPrefix(kEdit), "E");
    // Among the children, the last match in naming order (nearest the head).
    other->AddChildHead(new CItemNormeMaq(1, "EditBox", "second", kEdit));
    EXPECT_EQ(CNormeMaq::FindChildPrefix(other, kEdit), "second");
    EXPECT_EQ(CNormeMaq::FindChildPrefix(nullptr, kEdit), "");
}

TEST(NormeMaq, NextSuffixCounts)
{
    CNormeMaq norm;
    norm.SetDefaults();
    const std::pair<const char*, const char*> cases[] = {
        {"", "1"},   {"1", "2"},   {"9", "10"},  {"19", "20"},  {"99", "100"}, {"a9", "b0"},
        {"Z", "AA"}, {"AZ", "BA"}, {"z", "aa"},  {"Az9", "Ba0"}, {"a", "b"},    {"x-", "x."},
        {"Z9", "AA0"},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(norm.NextSuffix(from), to) << from;
    norm.SetDuplicateStart("01");
    EXPECT_EQ(norm.NextSuffix(""), "01");
    // An empty duplicate start still counts, or the search for a free name would never end.
    norm.SetDuplicateStart("");
    EXPECT_EQ(norm.NextSuffix(""), "1");
}

TEST(NormeMaq, TheSavedStandardNormReadsBackEqual)
{
    // STD.VRN is the built-in norm as the options page saves it (its golden
    // is written by the page's test): no length limit written as 0, the
    // types' children with their group's tick.
    const std::vector<unsigned char> golden = vtest::ReadAll(GoldenPath());
    ASSERT_FALSE(golden.empty());
    CNormeMaq read;
    vtest::Load(read, golden);
    EXPECT_EQ(vtest::Hex(Bytes(read)), vtest::Hex(golden));
    EXPECT_EQ(read.GetDescription(), "Standard");
    EXPECT_EQ(read.m_nMaxLength, 0);
    CItemNormeMaq* kinds = FindPart(read, CItemNormeMaq::kControlKinds);
    ASSERT_TRUE(kinds);
    EXPECT_EQ(static_cast<CItemNormeMaq*>(kinds->GetChildren().GetHead())->m_pParent, kinds);
    EXPECT_EQ(read.FormName(kEdit, 365, "CLIENT", "", "CLIENT_NOM"), "edt_CLIENT_NOM");

    // The built-in norm itself: version 1, then its texts, case 0 and length -1.
    CNormeMaq built;
    built.SetDefaults();
    const std::vector<unsigned char> bytes = Bytes(built);
    EXPECT_EQ(vtest::Hex(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 32)),
              "01 00 08 53 74 61 6E 64 61 72 64 06 2E 3A 3B 2A 2F 5C 01 5F 01 31 00 00 00 00 FF FF FF FF 06 00");
    CNormeMaq again;
    vtest::Load(again, bytes);
    EXPECT_EQ(vtest::Hex(Bytes(again)), vtest::Hex(bytes));
}

TEST(NormeMaq, DamagedFilesRaiseTheArchiveException)
{
    CNormeMaq norm;
    norm.SetDefaults();
    const std::vector<unsigned char> good = Bytes(norm);

    // Cut short anywhere.
    for (size_t length : {size_t(1), size_t(20), good.size() / 2, good.size() - 1}) {
        CNormeMaq read;
        EXPECT_THROW(vtest::Load(read, std::vector<unsigned char>(good.begin(), good.begin() + long(length))),
                     CArchiveException)
            << length;
    }

    // A top-level part whose parent is a new part (nobody would own it), and
    // a list of parts holding a reference to a part read before (two owners).
    CNormeMaq small;
    small.AddPartHead(new CItemNormeMaq(1, "a", "x", 0));
    std::vector<unsigned char> bytes = Bytes(small);
    // ... parts: count 01 00, FF FF 00 00 0D 00 "CItemNormeMaq", body ..., parent 00 00, children 00 00.
    ASSERT_EQ(bytes[bytes.size() - 4], 0);
    ASSERT_EQ(bytes[bytes.size() - 3], 0);
    std::vector<unsigned char> newParent(bytes.begin(), bytes.end() - 4);
    // Class reference 0x8001, then version, active, two empty texts, code, null parent, no children.
    const unsigned char part[] = {0x01, 0x80, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    newParent.insert(newParent.end(), std::begin(part), std::end(part));
    newParent.insert(newParent.end(), {0x00, 0x00});
    {
        CNormeMaq read;
        EXPECT_THROW(vtest::Load(read, newParent), CArchiveException);
    }
    std::vector<unsigned char> sharedChild(bytes.begin(), bytes.end() - 2);
    sharedChild.insert(sharedChild.end(), {0x01, 0x00, 0x02, 0x00}); // one child: the part itself
    {
        CNormeMaq read;
        EXPECT_THROW(vtest::Load(read, sharedChild), CArchiveException);
    }
}

TEST(NormeRegistry, LoadsNormsByNameAndReloadsChangedFiles)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir norms;
    ASSERT_TRUE(SetConfiguredDirectory(kDirNorms, CString(norms.Path().c_str())));
    CNormeRegistry registry;

    // No default norm named, none on disk: none, and asked again each time.
    EXPECT_EQ(registry.GetNorme(""), nullptr);
    CNormeRegistry::SetDefaultNormeName("STD");
    EXPECT_EQ(registry.GetNorme(""), nullptr);
    EXPECT_EQ(registry.GetCount(), 0);

    CNormeMaq built;
    built.SetDefaults();
    WriteNormFile(built, norms.File("STD.VRN"));
    CNormeMaq* loaded = registry.GetNorme("");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(registry.GetNorme("STD"), loaded);
    EXPECT_EQ(loaded->GetDescription(), "Standard");
    EXPECT_EQ(loaded->FormName(kEdit, 0, "", "", "NOM"), "edt_NOM");

    // Unchanged: the same norm. Rewritten: read again.
    registry.RefreshNormes();
    EXPECT_EQ(registry.GetNorme("STD")->GetDescription(), "Standard");
    built.SetDescription("Autre");
    built.SetDuplicateStart("A");
    WriteNormFile(built, norms.File("STD.VRN"));
    registry.RefreshNormes();
    ASSERT_NE(registry.GetNorme("STD"), nullptr);
    EXPECT_EQ(registry.GetNorme("STD")->GetDescription(), "Autre");
    EXPECT_EQ(registry.GetNorme("")->NextSuffix(""), "A");
    EXPECT_EQ(registry.GetCount(), 1);

    // A folder under the norm's name is not read.
    ASSERT_EQ(::mkdir(norms.File("DIR.VRN").c_str(), 0700), 0);
    EXPECT_EQ(registry.GetNorme("DIR"), nullptr);

    // The installed registry is the program's.
    EXPECT_EQ(SetNormeRegistry(&registry), nullptr);
    EXPECT_EQ(GetNormeRegistry(), &registry);
    EXPECT_EQ(SetNormeRegistry(nullptr), &registry);
}

TEST(NormeRegistry, ANormsFolderWithoutANormGetsTheShippedOne)
{
    const struct {
        const char* what;
        const char* planted; // a file or link already in the folder, "" for none
        bool link;
        bool installed;
    } cases[] = {
        {"an empty folder", "", false, true},
        {"a folder holding a norm of the user's", "MIENNE.VRN", false, false},
        {"a link planted under the shipped name", "Standard.VRN", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh profile: no folder configured, the program's own one.
        vtest::IsolatedSettings settings;
        CString directory;
        ASSERT_TRUE(GetConfiguredDirectory(kDirNorms, directory));
        const std::string folder = directory.ToUtf8();
        vtest::TempDir elsewhere;
        const std::string target = elsewhere.File("cible");
        if (*c.planted && c.link)
            ASSERT_EQ(::symlink(target.c_str(), (folder + c.planted).c_str()), 0);
        else if (*c.planted)
            vtest::WriteAll(folder + c.planted, "x");

        EXPECT_EQ(CNormeRegistry::InstallShippedNorme(), c.installed);
        EXPECT_FALSE(std::filesystem::exists(target));
        if (!c.installed)
            continue;
        // As the machine's settings name it, it is the default norm.
        CNormeRegistry::SetDefaultNormeName(CNormeRegistry::kShippedNormeName);
        CNormeRegistry registry;
        CNormeMaq* norm = registry.GetNorme("");
        ASSERT_NE(norm, nullptr);
        EXPECT_EQ(norm->FormName(kEdit, 365, "CLIENT", "", "NOM"), "edt_NOM");
        CNormeMaq built;
        built.SetDefaults();
        EXPECT_EQ(vtest::Hex(vtest::ReadAll(folder + "Standard.VRN")), vtest::Hex(Bytes(built)));
        // Once there, it is the user's: never written again.
        EXPECT_FALSE(CNormeRegistry::InstallShippedNorme());
    }
}

TEST(ValeurTexte, ComparesByteForByteAndReadsItsWholeText)
{
    CValeurTexte a("Texte");
    CValeurTexte b("texte");
    EXPECT_FALSE(a.IsEqual(b));
    b.Assign(a);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetText("autre");
    EXPECT_EQ(a.GetText(), "Texte"); // a copy, not a share

    CValeurTexte stored("Nouveau texte");
    const std::vector<unsigned char> bytes = vtest::Store(stored);
    EXPECT_EQ(vtest::Hex(bytes), "0D 4E 6F 75 76 65 61 75 20 74 65 78 74 65");
    CValeurTexte read("un texte bien plus long que l'autre");
    vtest::Load(read, bytes);
    EXPECT_EQ(read.GetText(), "Nouveau texte");
}
