// Typologies: defaults and the settings form (count and "TYP%05d" values).

#include "document/Typologies.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {


// GoogleTest builds a new fixture for each test, so every test starts with its own m_settings and
// sees nothing that another one saved.
class TypologiesTest : public ::testing::Test {
protected:
    // Joins each name and icon file with a bar, in list order, so one comparison covers content,
    // order and count.
    static std::vector<std::string> Entries(const CTypologie& typology)
    {
        std::vector<std::string> out;
        for (POSITION pos = typology.GetEntries().GetHeadPosition(); pos;) {
            const auto* item = static_cast<const CTypologieItem*>(typology.GetEntries().GetNext(pos));
            out.push_back(item->GetName().ToUtf8() + "|" + item->GetIconFile().ToUtf8());
        }
        return out;
    }
    // The count is written as given and never checked against the values, which lets tests store
    // counts that are too large, negative or otherwise wrong. Value numbers start at 1, so the
    // first name is TYP00001.
    static void Store(UINT id, int count, std::initializer_list<const char*> values)
    {
        const CString section = GetDLLText(static_cast<int>(id));
        WriteRegInt(section, GetDLLText(10004), count);
        int number = 0;
        for (const char* value : values) {
            CString name;
            name.Format("TYP%05d", ++number);
            WriteRegString(section, name, value);
        }
    }
    static CString Stored(UINT id, int number)
    {
        CString name;
        name.Format("TYP%05d", number);
        // The fallback text tells a value that is missing from one that is there but empty.
        return GetRegString(GetDLLText(static_cast<int>(id)), name, "<absent>");
    }
    vtest::IsolatedSettings m_settings;
};

TEST_F(TypologiesTest, FirstStartGivesTheDefaults)
{
    struct Case {
        UINT id;
        size_t count;
        const char* firstIcon;
    } cases[] = {{CTypologie::kInternalActors, 0, nullptr},          {CTypologie::kExternalActors, 6, ""},
                 {CTypologie::kMessageSupports, 5, "ICO00133.ICO"},  {CTypologie::kConceptualActivities, 0, nullptr},
                 {CTypologie::kOrganisationalActivities, 4, "ICO00203.ICO"}, {CTypologie::kLogicalActivities, 1, "ICO00238.ICO"}};
    for (const Case& c : cases) {
        CTypologie typology(c.id);
        // With nothing stored, Load returns FALSE, which tells the caller to create the defaults.
        EXPECT_FALSE(typology.Load()) << c.id;
        typology.CreateDefaults();
        const auto entries = Entries(typology);
        ASSERT_EQ(c.count, entries.size()) << c.id;
        if (c.firstIcon) {
            // Picks the text number of the first default name for each typology. Those with no
            // defaults have a null icon and never get here.
            EXPECT_EQ(GetDLLText(c.id == CTypologie::kExternalActors ? 10033 : c.id == CTypologie::kMessageSupports ? 10039
                              : c.id == CTypologie::kOrganisationalActivities ? 10044 : 10048).ToUtf8() + "|" + c.firstIcon,
                      entries[0]) << c.id;
        }
    }
    CTypologie supports(CTypologie::kMessageSupports);
    supports.CreateDefaults();
    EXPECT_EQ(GetDLLText(10040), static_cast<CTypologieItem*>(supports.GetEntries().GetAt(supports.GetEntries().FindIndex(1)))->GetName());
}

TEST_F(TypologiesTest, SaveThenLoadRoundTripsAndClearsNumbersBeyondTheCount)
{
    // Five old values stand against the three entries saved below, so numbers 4 and 5 are left
    // over.
    Store(CTypologie::kMessageSupports, 5, {"a,", "b,", "c,", "d,", "e,"});
    CTypologie typology(CTypologie::kMessageSupports);
    typology.AddToObList(new CTypologieItem("Fax", "ICO00072.ICO"));
    typology.AddToObList(new CTypologieItem("Courrier", ""));
    typology.AddToObList(new CTypologieItem("Télex", "ICO00003.ICO"));
    typology.Save();
    EXPECT_EQ(3, GetRegInt(GetDLLText(10008), GetDLLText(10004), -1));
    EXPECT_EQ(CString("Fax,ICO00072.ICO"), Stored(CTypologie::kMessageSupports, 1));
    // The comma is written even without an icon file.
    EXPECT_EQ(CString("Courrier,"), Stored(CTypologie::kMessageSupports, 2));
    // Left-over numbers are overwritten with empty text and not deleted; otherwise "<absent>"
    // would come back.
    EXPECT_EQ(CString(""), Stored(CTypologie::kMessageSupports, 4));
    EXPECT_EQ(CString(""), Stored(CTypologie::kMessageSupports, 5));

    // Loading again gives exactly the stored entries, whatever changed in memory.
    typology.DeleteItem(typology.FindItem("Fax"));
    typology.AddToObList(new CTypologieItem("Nouveau", ""));
    EXPECT_TRUE(typology.Load());
    EXPECT_EQ((std::vector<std::string>{"Fax|ICO00072.ICO", "Courrier|", "Télex|ICO00003.ICO"}), Entries(typology));
}

TEST_F(TypologiesTest, ADamagedCountClearsOnlyTheNumbersTheSettingsHold)
{
    // The count claims 5000 values but only three exist. Clearing by the count alone would write
    // thousands of empty values.
    Store(CTypologie::kMessageSupports, 5000, {"a,", "b,", "c,"});
    CTypologie typology(CTypologie::kMessageSupports);
    typology.AddToObList(new CTypologieItem("Fax", ""));
    typology.Save();
    const CString section = GetDLLText(10008);
    EXPECT_EQ(1, GetRegInt(section, GetDLLText(10004), -1));
    EXPECT_EQ(CString(""), Stored(CTypologie::kMessageSupports, 3));
    // The count and TYP00001 to TYP00003 make four values, within the limit of five.
    EXPECT_LE(CountRegValues(section), 5);
}

TEST_F(TypologiesTest, StoredValuesAreSplitAtTheFirstCommaAndDuplicatesDropped)
{
    // In the first case "Lettre,a,b" keeps "a,b" as its icon, and the second "Fax" is dropped
    // although its icon differs. In the second, reading stops at the empty value, so "Trois" is
    // never reached. In the third, a value without a comma is all name.
    struct Case {
        int count;
        std::initializer_list<const char*> values;
        std::vector<std::string> expected;
        BOOL result;
    } cases[] = {
        {3, {"Fax,ICO00072.ICO", "Lettre,a,b", "Fax,autre"}, {"Fax|ICO00072.ICO", "Lettre|a,b"}, TRUE},
        {4, {"Un,", "", "Trois,"}, {"Un|"}, TRUE},
        {2, {"Sans virgule", "Deux,"}, {"Sans virgule|", "Deux|"}, TRUE},
    };
    for (const Case& c : cases) {
        // New settings for each case keep values of a longer case from showing up in a shorter
        // one.
        vtest::IsolatedSettings fresh;
        Store(CTypologie::kExternalActors, c.count, c.values);
        CTypologie typology(CTypologie::kExternalActors);
        // This entry must be gone after Load, which replaces the list and does not add to it.
        typology.AddToObList(new CTypologieItem("Avant", ""));
        EXPECT_EQ(c.result, typology.Load());
        EXPECT_EQ(c.expected, Entries(typology));
    }
}

TEST_F(TypologiesTest, StoredCountsOfZeroOrBelowMinusOne)
{
    CTypologie typology(CTypologie::kExternalActors);
    typology.CreateDefaults();
    typology.Save();
    // Saved empty: found empty, and start-up gives the defaults again.
    while (!typology.GetEntries().IsEmpty())
        typology.DeleteItem(static_cast<CTypologieItem*>(typology.GetEntries().GetHead()));
    typology.Save();
    CTypologie next(CTypologie::kExternalActors);
    next.AddToObList(new CTypologieItem("Avant", ""));
    // A stored count of 0 returns FALSE like a first start, but it still empties the list, so
    // "Avant" goes.
    EXPECT_FALSE(next.Load());
    EXPECT_TRUE(next.GetEntries().IsEmpty());

    Store(CTypologie::kExternalActors, -5, {});
    CTypologie odd(CTypologie::kExternalActors);
    odd.AddToObList(new CTypologieItem("Avant", ""));
    // A count of -5 is the reverse: Load returns TRUE and leaves the list as it was.
    EXPECT_TRUE(odd.Load());
    EXPECT_EQ((std::vector<std::string>{"Avant|"}), Entries(odd));
}

TEST_F(TypologiesTest, NamesWithACommaCannotBeStored)
{
    EXPECT_TRUE(CTypologie::IsValidName("Fax"));
    // Values are split at the first comma, so this name would come back as "Fax" with the rest
    // taken for its icon file.
    EXPECT_FALSE(CTypologie::IsValidName("Fax, télécopie"));
}

} // namespace
