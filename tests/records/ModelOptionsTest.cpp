/*
 * Checks three records of modelling options along their two ways out of memory, the binary archive
 * and the settings profile. The Store and Load helpers run a record through an in-memory archive,
 * and comparing the resulting bytes stands in for comparing fields one by one. The profile tests
 * write entries or save a record, then load another record from them and look at what came back or
 * was repaired. The fixture isolates the settings during a test, and section and entry names come
 * from numbered DLL texts.
 */
#include "records/ModelOptions.h"

#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {


template <class T>
std::vector<BYTE> Store(T& record)
{
    CMemFile file;
    {
        // The inner scope closes the archive before the data is taken; until its destructor
        // flushes the buffer, the file may lack the last bytes.
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
    }
    return file.Data();
}

// Loads the record and returns how many bytes it left unread.
template <class T>
size_t Load(T& record, const std::vector<BYTE>& bytes, CDocument* document = nullptr)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // Attaching must precede Serialize, because the document's file version decides which fields
    // the record expects. Without a document the record reads the current layout.
    if (document)
        document->AttachArchive(ar);
    record.Serialize(ar);
    // Flushing a loading archive moves the file back over bytes that were buffered but not
    // consumed. Without it the position would be that of the buffer, and leftovers would go
    // unnoticed.
    ar.Flush();
    return bytes.size() - file.GetPosition();
}

class ModelOptionsTest : public ::testing::Test {
protected:
    vtest::IsolatedSettings m_settings;
};

} // namespace

TEST_F(ModelOptionsTest, AFreshProfileLeavesTheBuiltInDefaults)
{
    COptionsMCD mcd;
    COptionsMLDR mldr;
    COptionsMGA mga;
    const auto mcdDefaults = Store(mcd), mldrDefaults = Store(mldr), mgaDefaults = Store(mga);
    mcd.LoadFromProfile();
    mldr.LoadFromProfile();
    mga.LoadFromProfile();
    // Normalize finds nothing to repair in the defaults.
    EXPECT_EQ(Store(mcd), mcdDefaults);
    EXPECT_EQ(Store(mldr), mldrDefaults);
    EXPECT_EQ(Store(mga), mgaDefaults);

    EXPECT_EQ(mcd.GetUniqueConstraintLabel(), GetDLLText(40000));
    EXPECT_EQ(mcd.GetCheckProfile(), "Contrôle passage au logique");
    EXPECT_EQ(mcd.GetNameForbidden(), "\\/+*.:;");
    EXPECT_TRUE(mcd.GetAliasUpper());
    EXPECT_EQ(mldr.GetCheckProfile(), "Contrôle passage au physique");
    EXPECT_EQ(mldr.GetTriggerDriver(), "Langage naturel");
    EXPECT_EQ(mldr.GetNameForbidden(), " \\/+*-.:;");
    EXPECT_TRUE(mldr.GetNameUpper());
    EXPECT_FALSE(mldr.GetAliasUpper());
    EXPECT_EQ(mldr.GetAttributeChange(), COptionsMLDR::kAskFirst);
    EXPECT_EQ(mldr.GetTypeLength(7), 10);
    EXPECT_EQ(mldr.GetTypeDecimals(7), 2);
    EXPECT_EQ(mldr.GetTypeLength(22), 1000);
    EXPECT_EQ(mldr.GetTypeDecimals(22), -1);
    EXPECT_TRUE(mga.GetConfirmActivityLinks());
}

TEST_F(ModelOptionsTest, ProcessingRecordArchivesItsNamingRulesThenTheConfirmationLast)
{
    COptionsMGA mga;
    // A fixed byte sequence catches a change of field order made in both saving and loading, which
    // the round-trip test below cannot see.
    EXPECT_EQ(vtest::Hex(Store(mga)),
              "00 01 00 07 5C 2F 2B 2A 2E 3A 3B 20 00 01 5F 00 00 00 00 "
              "00 01 00 09 20 5C 2F 2B 2A 2D 2E 3A 3B 20 00 01 5F 01 00 00 00 "
              "00 00 01 00");
}

TEST_F(ModelOptionsTest, EveryRecordReadsBackByteIdentical)
{
    COptionsMCD mcd;
    mcd.SetUniqueConstraintLabel("UQ");
    mcd.SetNameMaxLength(70000); // a word holds the low 16 bits only
    mcd.SetTypeLength(3, -1);
    mcd.SetCheckProfile("Mon profil");
    COptionsMLDR mldr;
    mldr.SetObjectDeletion(1);
    mldr.SetForeignKeyIndex(FALSE);
    mldr.SetTypeDecimals(0, 4);
    COptionsMGA mga;
    mga.SetConfirmActivityLinks(FALSE);
    mga.SetAliasAllowed("ABC");

    const auto mcdBytes = Store(mcd), mldrBytes = Store(mldr), mgaBytes = Store(mga);
    // The terms add up to 265 bytes. The last two are the three switch words and the 23 type sizes
    // of 8 bytes, the tail that the next test cuts into.
    EXPECT_EQ(mldrBytes.size(), 1u + 2 + 10 + 2 + 2 + 2 + 2 + 1 + 2 + 8 + 2 + 2 + 2 + 2 + 2 + 29 + 4 + 6 + 23 * 8);
    COptionsMCD mcd2;
    COptionsMLDR mldr2;
    COptionsMGA mga2;
    EXPECT_EQ(Load(mcd2, mcdBytes), 0u);
    EXPECT_EQ(Load(mldr2, mldrBytes), 0u);
    EXPECT_EQ(Load(mga2, mgaBytes), 0u);
    EXPECT_EQ(Store(mcd2), mcdBytes);
    EXPECT_EQ(Store(mldr2), mldrBytes);
    EXPECT_EQ(Store(mga2), mgaBytes);
    EXPECT_EQ(mcd2.GetNameMaxLength(), 70000 & 0xFFFF);
    EXPECT_EQ(mcd2.GetTypeLength(3), -1);
    EXPECT_FALSE(mldr2.GetForeignKeyIndex());
    EXPECT_EQ(mga2.GetAliasAllowed(), "ABC");
}

TEST_F(ModelOptionsTest, LogicalFilesBefore108HoldNeitherDomainCheckNorIndexSwitches)
{
    COptionsMLDR source;
    source.SetCheckDomains(FALSE);
    source.SetPrimaryKeyIndex(FALSE);
    source.SetForeignKeyIndex(FALSE);
    // A recognisable first type size shows whether the reader is still in step: if it took three
    // words that are not there, the sizes would shift by 6 bytes.
    source.SetTypeLength(0, 77);
    std::vector<BYTE> bytes = Store(source);
    // The three words sit just before the 23 type sizes.
    const size_t words = bytes.size() - kTypeSizeCount * 8 - 6;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(words), bytes.begin() + static_cast<std::ptrdiff_t>(words + 6));

    CMessageDoc document;
    document.SetFileVersion(107);
    COptionsMLDR old;
    EXPECT_EQ(Load(old, bytes, &document), 0u);
    EXPECT_TRUE(old.GetCheckDomains());
    EXPECT_TRUE(old.GetPrimaryKeyIndex());
    EXPECT_TRUE(old.GetForeignKeyIndex());
    EXPECT_EQ(old.GetTypeLength(0), 77);

    // Version 108 itself already has the words, so the boundary is inclusive and the FALSE from
    // the source comes back.
    document.SetFileVersion(108);
    COptionsMLDR current;
    EXPECT_EQ(Load(current, Store(source), &document), 0u);
    EXPECT_FALSE(current.GetPrimaryKeyIndex());
}

TEST_F(ModelOptionsTest, LoadingRepairsWhatTheProfileHolds)
{
    const CString mcd = GetDLLText(40077);
    WriteRegString(mcd, GetDLLText(40019), "ABCD");
    WriteRegInt(mcd, GetDLLText(40012), 0);
    WriteRegInt(mcd, GetDLLText(40016), 1000);
    WriteRegString(mcd, GetDLLText(40022), "+");
    WriteRegString(mcd, GetDLLText(40025), "+");
    // This entry and the next two act together: with all characters switched off, a replacement
    // must come from the allowed "ABC", so "_" is emptied. The alias keeps its "_" because no such
    // restriction was written for it.
    WriteRegString(mcd, GetDLLText(40021), "ABC");
    WriteRegInt(mcd, GetDLLText(40011), 0);
    WriteRegString(mcd, GetDLLText(40023), "_");
    WriteRegString(mcd, GetDLLText(40054), "123456,789");
    WriteRegString(mcd, GetDLLText(40055), "20");
    WriteRegString(mcd, GetDLLText(40056), ",,");

    COptionsMCD options;
    options.LoadFromProfile();
    EXPECT_EQ(options.GetUniqueConstraintLabel(), "CIF");
    EXPECT_EQ(options.GetNameMaxLength(), 32);
    EXPECT_EQ(options.GetAliasMaxLength(), 32);
    EXPECT_EQ(options.GetNameForbidden(), "+\\/:.");
    EXPECT_EQ(options.GetAliasForbidden(), "+\\/:");
    EXPECT_FALSE(options.GetNameAllChars());
    EXPECT_EQ(options.GetNameReplacement(), ""); // "_" is not allowed
    EXPECT_EQ(options.GetAliasReplacement(), "_");
    EXPECT_EQ(options.GetTypeLength(0), 12345);
    EXPECT_EQ(options.GetTypeDecimals(0), 78);
    EXPECT_EQ(options.GetTypeLength(1), 20);
    EXPECT_EQ(options.GetTypeDecimals(1), -1);
    EXPECT_EQ(options.GetTypeLength(2), 255);
    EXPECT_EQ(options.GetTypeLength(3), 255);
}

TEST_F(ModelOptionsTest, TypeSizeTexts)
{
    struct Case {
        const char* text;
        int length, decimals;
    } const cases[] = {
        {"123456,789", 12345, 78}, {"20", 20, 9}, {",,", 1, 9}, {"", 1, 9},
        {"32,-1", 32, -1}, {",7", 7, 9}, {"x,3", 0, 3}, {"5,2,8", 5, 2},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a 1 or 9 coming back can mean the text did not set that
        // output. For ",7" the empty first field is skipped: 7 becomes the length and the decimals
        // stay 9. For "x,3" the length is 0, not the start value.
        int length = 1, decimals = 9;
        ParseTypeSize(c.text, length, decimals);
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
}

TEST_F(ModelOptionsTest, SavedDefaultsComeBackAsTheyWereWritten)
{
    COptionsMLDR mldr;
    mldr.SetNameAllowed(" XY"); // a leading blank survives thanks to the quotes
    mldr.SetNameAllChars(FALSE);
    mldr.SetNameReplacement("X");
    mldr.SetAliasForbidden("#");
    mldr.SetTriggerDriver("Oracle");
    mldr.SetAttributeChange(0);
    mldr.SetTypeLength(5, 9);
    mldr.SetTypeDecimals(5, 3);
    mldr.SaveAsDefaults();
    EXPECT_EQ(GetRegString(GetDLLText(40078), GetDLLText(40021), ""), "\" XY\"");
    EXPECT_EQ(GetRegString(GetDLLText(40078), GetDLLText(40023), ""), "X");
    // Entry names run on from 40054 for type 0, so type 5 is found at 40059.
    EXPECT_EQ(GetRegString(GetDLLText(40078), GetDLLText(40059), ""), "9,3");
    EXPECT_EQ(mldr.GetAliasForbidden(), "#\\/:"); // normalised before saving

    COptionsMLDR loaded;
    loaded.LoadFromProfile();
    // This equality depends on SaveAsDefaults normalising the record in place: the loaded one
    // holds the completed alias list, and so must mldr by now.
    EXPECT_EQ(Store(loaded), Store(mldr));
    EXPECT_EQ(loaded.GetTriggerDriver(), "Oracle");

    COptionsMGA mga;
    mga.SetConfirmActivityLinks(FALSE);
    // The quotes here belong to the value and must survive beside the pair that saving adds.
    mga.SetAliasAllowed("\"Q\"");
    mga.SaveAsDefaults();
    COptionsMGA mgaLoaded;
    mgaLoaded.LoadFromProfile();
    EXPECT_EQ(Store(mgaLoaded), Store(mga));
    // The conceptual record reads its own section only.
    COptionsMCD mcd;
    mcd.LoadFromProfile();
    EXPECT_EQ(mcd.GetNameAllowed(), "");
}
