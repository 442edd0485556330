/*
 * Checks the display-option record in its two stored forms, the archive and the profile, and the
 * general-option record in the profile. Store turns a record into bytes, while Words builds
 * archive input by hand, so that counts the record would not write itself can be fed to Serialize.
 * The profile tests save from one object and load into another, which shows that the values
 * travelled through the settings and not through memory. Passing TRUE to GetOption reads the
 * stored word and bypasses the master switch, option 0.
 */
#include "records/OptionsAffichage.h"
#include "records/OptionsGenerales.h"

#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {


std::vector<BYTE> Store(COptionsAffichage& record)
{
    CMemFile file;
    {
        // The inner block ends the archive before the bytes are taken, because a CArchive buffers
        // its output and flushes it when it closes.
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
    }
    return file.Data();
}

// The words: kind, count, then one word per option (little-endian).
std::vector<BYTE> Words(std::initializer_list<WORD> words)
{
    std::vector<BYTE> bytes;
    for (WORD w : words) {
        // The low byte goes first: 40 becomes 28 00 and 0xBEEF becomes EF BE.
        bytes.push_back(static_cast<BYTE>(w & 0xFF));
        bytes.push_back(static_cast<BYTE>(w >> 8));
    }
    return bytes;
}

// GoogleTest builds a new fixture for each test, so m_settings exists before the body runs. The
// checks on defaults need a profile without values saved by another test.
class DisplayOptionsTest : public ::testing::Test {
protected:
    vtest::IsolatedSettings m_settings;
};

// Option 0 belongs here for a second reason: were it on, GetOption would answer 1 for the others
// and hide the zeros.
const std::set<int> kOffByDefault = {0, 4, 5, 15, 16, 44, 48, 49, 54, 55};

} // namespace

TEST_F(DisplayOptionsTest, ANewConceptualModelDrawsAllButTheTenOptionsOff)
{
    COptionsAffichage options(COptionsAffichage::kConceptual);
    options.LoadFromProfile();
    for (int i = 0; i < COptionsAffichage::kOptionCount; ++i)
        EXPECT_EQ(options.GetOption(i), kOffByDefault.count(i) ? 0 : 1) << i;

    // The master switch turns every option on, except for whoever asks the raw word.
    options.SetOption(0, 1);
    // Option 4 still holds 0; only the plain query is overridden. Index 56 lies one past the last
    // option and answers 0 even with the switch on.
    EXPECT_EQ(options.GetOption(4), 1);
    EXPECT_EQ(options.GetOption(4, TRUE), 0);
    EXPECT_EQ(options.GetOption(56), 0);
}

TEST_F(DisplayOptionsTest, ArchiveHoldsKindCountAndFiftySixWords)
{
    COptionsAffichage options(COptionsAffichage::kLogical);
    options.SetOption(1, 0);
    options.SetOption(55, 1);
    const std::vector<BYTE> bytes = Store(options);
    ASSERT_EQ(bytes.size(), 2u + 2 + 112);
    // Kind 3, count 0x38 = 56, then options 0 and 1. Option 0 is off by default, option 1 was
    // switched off above.
    EXPECT_EQ(vtest::Hex({bytes.begin(), bytes.begin() + 8}), "03 00 38 00 00 00 00 00");
    EXPECT_EQ(vtest::Hex({bytes.end() - 2, bytes.end()}), "01 00");

    COptionsAffichage copy;
    CMemFile file(bytes);
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    // Comparing the bytes covers the kind, the count and the 56 options at once.
    EXPECT_EQ(Store(copy), bytes);
}

TEST_F(DisplayOptionsTest, StoredCountsOtherThanFiftySix)
{
    // 40 words set options 0-39 and leave the others.
    std::vector<BYTE> shortRecord = Words({4, 40});
    for (int i = 0; i < 40; ++i)
        shortRecord.push_back(2), shortRecord.push_back(0);
    COptionsAffichage options;
    {
        CMemFile file(shortRecord);
        CArchive ar(&file, CArchive::load);
        options.Serialize(ar);
    }
    EXPECT_EQ(options.GetKind(), COptionsAffichage::kProcessing);
    // Option 39 is the last one read. Options 40 and 44 keep 1 and 0, their values from
    // construction, as no profile was loaded.
    EXPECT_EQ(options.GetOption(39, TRUE), 2);
    EXPECT_EQ(options.GetOption(40, TRUE), 1);
    EXPECT_EQ(options.GetOption(44, TRUE), 0);

    // Words beyond the 56th are read and dropped: what follows is intact.
    std::vector<BYTE> longRecord = Words({1, 58});
    for (int i = 0; i < 58; ++i)
        longRecord.push_back(static_cast<BYTE>(i)), longRecord.push_back(0);
    const std::vector<BYTE> marker = Words({0xBEEF});
    longRecord.insert(longRecord.end(), marker.begin(), marker.end());
    CMemFile file(longRecord);
    CArchive ar(&file, CArchive::load);
    options.Serialize(ar);
    WORD next = 0;
    // Had Serialize stopped after 56 words, this would read 56, the first surplus word, instead of
    // the marker.
    ar >> next;
    EXPECT_EQ(next, 0xBEEF);
    EXPECT_EQ(options.GetOption(55, TRUE), 55);

    // A count larger than the input is refused, not read past the end.
    CMemFile truncated(Words({1, 56, 1}));
    CArchive bad(&truncated, CArchive::load);
    EXPECT_THROW(options.Serialize(bad), CArchiveException);
}

TEST_F(DisplayOptionsTest, EachKindKeepsOnlyItsOwnKeys)
{
    struct Case {
        WORD kind;
        int keyed;
    } const cases[] = {{COptionsAffichage::kConceptual, 32}, {COptionsAffichage::kLogical, 37}, {COptionsAffichage::kProcessing, 16}};
    for (const Case& c : cases) {
        COptionsAffichage saved(c.kind);
        // 2 is neither default value, so finding it after loading proves that the option came from
        // the profile.
        for (int i = 0; i < COptionsAffichage::kOptionCount; ++i)
            saved.SetOption(i, 2);
        saved.SaveToProfile();
        COptionsAffichage loaded(c.kind);
        loaded.LoadFromProfile();
        int restored = 0;
        for (int i = 0; i < COptionsAffichage::kOptionCount; ++i) {
            UINT section = 0;
            // A key of 0 means that the option is not kept for this kind.
            const bool keyed = saved.GetProfileKey(i, section) != 0;
            restored += loaded.GetOption(i, TRUE) == 2;
            EXPECT_EQ(loaded.GetOption(i, TRUE) == 2, keyed) << c.kind << " option " << i;
        }
        EXPECT_EQ(restored, c.keyed) << c.kind;
    }
    // The processing record keeps option 22 out of the profile; kind 2 has no keys at all.
    UINT section = 0;
    EXPECT_EQ(COptionsAffichage(COptionsAffichage::kProcessing).GetProfileKey(22, section), 0u);
    EXPECT_EQ(COptionsAffichage(COptionsAffichage::kProcessing).GetProfileKey(18, section), 40086u);
    EXPECT_EQ(section, 20130u);
    EXPECT_EQ(COptionsAffichage(2).GetProfileKey(1, section), 0u);

    // CopyTo sets the pointer to a new record, which then belongs to the caller.
    COptionsAffichage* copy = nullptr;
    COptionsAffichage(COptionsAffichage::kLogical).CopyTo(copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), COptionsAffichage::kLogical);
    delete copy;
}

TEST_F(DisplayOptionsTest, GeneralOptionsProfile)
{
    COptionsGenerales fresh;
    fresh.LoadFromProfile();
    EXPECT_EQ(fresh.GetWordProcessor(), "WINWORD.EXE");
    EXPECT_EQ(fresh.GetTextEditor(), "VREDIT.EXE");
    EXPECT_EQ(fresh.GetAutoSaveMinutes(), 10);
    EXPECT_TRUE(fresh.GetInvertedNames(1));
    EXPECT_FALSE(fresh.GetInvertedNames(0));
    EXPECT_EQ(fresh.GetDdeMessage(), GetDLLText(20104));

    COptionsGenerales options;
    options.SetTextEditor("/usr/bin/gedit");
    options.SetDossierDirectory("/tmp/dossiers");
    options.SetAutoSave(TRUE);
    options.SetAutoSaveMinutes(300); // only the sheet limits the interval
    options.SetConfirmAutoSave(FALSE);
    options.SetInvertedNames(3, FALSE);
    options.SetInvertedNames(2, FALSE); // kind 2 is not stored
    options.SetCheckRenameInDictionary(FALSE);
    options.SetDdeMessage("[Autre(%s)]"); // lasts until the program ends
    options.SaveToProfile();
    // -1 is the answer for a missing value, so 0 and 300 show that both were really written.
    EXPECT_EQ(GetRegInt(GetDLLText(40078), GetDLLText(40081), -1), 0);
    EXPECT_EQ(GetRegInt(GetDLLText(40001), GetDLLText(17), -1), 300);

    COptionsGenerales loaded;
    loaded.LoadFromProfile();
    EXPECT_EQ(loaded.GetTextEditor(), "/usr/bin/gedit");
    EXPECT_EQ(loaded.GetDossierDirectory(), "/tmp/dossiers");
    EXPECT_TRUE(loaded.GetAutoSave());
    EXPECT_EQ(loaded.GetAutoSaveMinutes(), 300);
    EXPECT_FALSE(loaded.GetConfirmAutoSave());
    EXPECT_FALSE(loaded.GetInvertedNames(3));
    // The FALSE set for kind 2 was not saved, so the new object shows its default; kind 4 was
    // never changed.
    EXPECT_TRUE(loaded.GetInvertedNames(2));
    EXPECT_TRUE(loaded.GetInvertedNames(4));
    EXPECT_FALSE(loaded.GetCheckRenameInDictionary());
    EXPECT_EQ(loaded.GetDdeMessage(), GetDLLText(20104));
}
