// The driver file: round trip of the current version, older versions read
// and upgraded, damaged and empty files, file errors reported.

#include "DriverFixture.h"

#include "records/OptionsBase.h"
#include "foundation/CodeItem.h"

namespace {

// Items 1 to 79 of a driver file of `version` with every optional value
// zero or empty, but the flag "accepts other indexes" and the DBMS kind.
void Header(DriverBytes& b, unsigned version, const std::string& name, unsigned otherIndexes = 0, unsigned kind = 7)
{
    // A version 1 file has no marker and starts directly with the name; later ones start with the
    // string "-VR-" and the version number.
    if (version > 1)
        b.Str("-VR-").Word(version);
    // As a signed 32-bit number 0xFFFFFFF0 is -16, which gives the reader a negative modification
    // time to replace.
    b.Str(name).Str("label").Dword(1000).Dword(0xFFFFFFF0u); // a negative modification time
    b.Strs(4).Word('_').Strs(2);
    b.Words(7).Words(4, 18).Str(",");      // flags 14-20, lengths and positions 21-24, separator
    b.Words(3).Word(otherIndexes);          // keys 26-28, other indexes 29
    b.Words(3, 30).Word(7).Word(1);         // lengths 30-32, index position 7 (bad), spare word
    b.Words(3).Str("").Words(1).Words(2, 80).Words(3).Strs(2).Word(1).Str("").Words(4).Str("");
    // From here each block belongs to the version that introduced it. The format has no field
    // names, so the order and width of the items must match the reader exactly; one byte too many
    // shifts everything after it.
    if (version >= 2)
        b.Word(1);
    // Versions 1 and 2 carry no kind, which is why the upgraded version 1 driver reports type 0
    // whatever is passed here.
    if (version >= 3)
        b.Word(kind).Str("\\");
    if (version >= 9)
        b.Words(3);
    if (version >= 10)
        b.Words(3);
    if (version >= 11)
        b.Str(",");
    if (version >= 13)
        b.Words(2).Str(" ");
    if (version >= 22)
        b.Words(3).Str("");
    if (version >= 26)
        b.Words(2);
    if (version >= 27)
        b.Word(0);
    if (version >= 31)
        b.Word(0);
    // A single byte, unlike the words before it and the double words after it.
    if (version >= 35)
        b.Byte(0);
    if (version >= 37)
        b.Dword(0).Dword(0);
    if (version >= 38)
        b.Dword(0);
    if (version >= 41)
        b.Dword(0);
}

// Empty lists and arrays from item 80 on, but what `lists` gives for a list
// index (a callback that writes the count and the sections).
template <class Lists>
void Tail(DriverBytes& b, unsigned version, Lists lists)
{
    // The callback has to write at least a count for every list it is called for, a zero word when
    // the list is empty.
    for (int list = 0; list <= 8; ++list)
        lists(b, list);
    b.Words(3); // the three code-item lists
    // Lists 9 and up follow the code items, each from its own version on. Version 1 thus ends
    // after the three code-item words, while version 20 goes on with lists 9 to 12 and the old
    // option records.
    if (version >= 8)
        lists(b, 9);
    if (version >= 9)
        lists(b, 10);
    if (version >= 10)
        lists(b, 11);
    if (version >= 13)
        lists(b, 12);
    // 96 is not a section list but the index by which the callback recognises the old option
    // records, found only in versions 14 to 29. From version 30 on, four empty option arrays take
    // their place.
    if (version >= 14 && version < 30)
        lists(b, 96);
    if (version >= 30)
        b.Words(4);
    if (version >= 22)
        lists(b, 13);
    // Version 28 is the last without list 14, the reverse types, so the reader has to derive them
    // there.
    if (version >= 29)
        lists(b, 14);
}

std::unique_ptr<CDriverSGBD> ReadBytes(const std::string& bytes)
{
    auto driver = std::make_unique<CDriverSGBD>();
    CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.end()));
    CArchive ar(&file, CArchive::load, 512);
    driver->Serialize(ar);
    // Nothing may be left over: a field the reader skips would otherwise pass unnoticed when it
    // stands at the end.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    return driver;
}

} // namespace

TEST_F(DriverFixture, NewDriverSavesAndReadsBackEqual)
{
    CDriverSGBD driver;
    driver.SetName("Oracle");
    driver.SetFileName("oracle.vrd");
    // SetFileName turns the name into capitals, so the file is looked up as ORACLE.VRD below.
    EXPECT_EQ(driver.GetFileName(), "ORACLE.VRD");
    driver.CreateDefaultSections();
    driver.m_strLabel = "Le pilote";
    driver.m_nType = 32;
    driver.m_cReplacement = 233;
    driver.m_cEscape = '!';
    driver.m_bAcceptsDAO = 1;
    driver.m_bIndexesBeforeConstraints = 0;
    driver.m_nIndexPosition = 0;
    driver.FindSection(0, 38)->SetText("SELECT;FROM");
    // The capability is tied to a section: after reading, section 32 of list 5 is enabled along
    // with the flag.
    driver.SetCapability(DriverCapability::ForeignKeys, TRUE);
    driver.SetCapability(DriverCapability::TablespaceDrop, TRUE); // kept in memory only
    auto* item = new CCodeItem;
    item->SetName("modif");
    // The code is split at "@f", so the second part read back is "apres".
    item->SetCode("avant@fapres");
    item->SetCondition(4);
    driver.GetCodeItemList(1).AddTail(item);
    auto* deletion = new CCodeItem;
    deletion->SetName("suppr");
    driver.GetCodeItemList(2).AddTail(deletion);
    // The first value stands behind "///.", here 10.
    driver.AddOption(1, new COptionsBase("PCTFREE", "///.10///:20"));
    driver.AddOption(4, new COptionsBase("X", "///."));
    driver.AddSection(14, new CBlocDriverSGBD(50, 12319));
    // Sets the modified flag so that the check after Save shows it being cleared.
    driver.SetModified();

    ASSERT_EQ(driver.Save(), 1);
    EXPECT_FALSE(driver.IsModified());
    const std::vector<BYTE> file = vtest::ReadAll(File("ORACLE.VRD"));
    // The marker is a string of length 4, "-VR-", followed by the version as a little-endian word:
    // 29 00 is 41.
    ASSERT_GT(file.size(), 30u);
    // Marker, version 41, then the name and the fields before the replacement character.
    EXPECT_EQ(vtest::Hex({file.begin(), file.begin() + 7}), "04 2D 56 52 2D 29 00");

    CDriverSGBD read;
    // Only the file name is set; everything compared below has to come from the file.
    read.SetFileName("ORACLE.VRD");
    read.Load();
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(read.GetVersion(), 41);
    EXPECT_EQ(read.GetName(), "Oracle");
    EXPECT_EQ(read.m_strLabel, "Le pilote");
    EXPECT_EQ(read.GetType(), 32);
    EXPECT_EQ(read.m_cReplacement, 233);
    EXPECT_EQ(read.m_cEscape, '!');
    EXPECT_TRUE(read.m_bAcceptsDAO);
    EXPECT_FALSE(read.m_bIndexesBeforeConstraints);
    EXPECT_EQ(read.m_nIndexPosition, 0);
    EXPECT_EQ(read.m_created, driver.m_created);
    EXPECT_EQ(read.GetSectionText(0, 38), "SELECT;FROM");
    EXPECT_TRUE(read.m_bForeignKeys);
    EXPECT_TRUE(read.FindSection(5, 32)->IsEnabled());
    // Tablespace drop is not stored, but the enabled flag of its section is.
    EXPECT_FALSE(read.m_bTablespaceDrop);
    EXPECT_TRUE(read.FindSection(12, 169)->IsEnabled());
    for (int list = 0; list < CDriverSGBD::kSectionListCount; ++list)
        EXPECT_EQ(Ids(read, list), Ids(driver, list)) << "list " << list;
    ASSERT_EQ(read.GetCodeItemList(1).GetCount(), 1);
    EXPECT_EQ(read.FindCodeItem("modif")->GetSecondCodePart(), "apres");
    EXPECT_EQ(read.GetCodeItemList(2).GetCount(), 1); // deletion items stay deletion items
    EXPECT_EQ(read.GetCodeItemList(0).GetCount(), 0);
    // Options are found without regard to case, but only in the array asked for: array 2 does not
    // have PCTFREE.
    ASSERT_NE(read.FindOption(1, "pctfree"), nullptr);
    EXPECT_EQ(read.FindOption(1, "pctfree")->GetFirstValue(), "10");
    EXPECT_NE(read.FindOption(4, "x"), nullptr);
    EXPECT_EQ(read.FindOption(2, "PCTFREE"), nullptr);

    // Written again, the very same bytes.
    EXPECT_EQ(vtest::Hex(Archived(read)), vtest::Hex(file));
}

TEST_F(DriverFixture, ReplacementCharacterIsWrittenSignExtended)
{
    CDriverSGBD driver;
    driver.SetName("X");
    driver.m_cReplacement = 233;
    const std::vector<BYTE> bytes = Archived(driver);
    // Marker 5, version 2, name 2, label 1, two times 8, four empty strings 4.
    ASSERT_GT(bytes.size(), 25u);
    // Offset 22 is the sum of the items listed above: 5 + 2 + 2 + 1 + 8 + 4. The value 233 is
    // 0xE9, or -23 as a signed char, and widened to a word it becomes 0xFFE9, stored as E9 FF.
    EXPECT_EQ(bytes[22], 0xE9);
    EXPECT_EQ(bytes[23], 0xFF);
}

TEST_F(DriverFixture, VersionOneFileIsReadAndUpgraded)
{
    DriverBytes b;
    Header(b, 1, "Ancien", 1);
    // Sends only a few sections, so any other id in the lists checked below was added by the
    // upgrade.
    Tail(b, 1, [](DriverBytes& bytes, int list) {
        switch (list) {
        case 2: bytes.Word(2).Section(8, 12299).Section(12, 12300); break;
        case 3: bytes.Word(4).Section(14, 12302).Section(15, 12303).Section(43, 12357).Section(17, 12306); break;
        case 4: bytes.Word(1).Section(1, 12319, "<DATE>"); break;
        case 5: bytes.Word(1).Section(22, 12311); break;
        case 6: bytes.Word(2).Section(36, 12351).Section(26, 12314); break;
        default: bytes.Word(0);
        }
    });
    auto driver = ReadBytes(b.Bytes());
    // The driver keeps the version it was read from even though its sections are already upgraded;
    // only saving makes it version 41.
    EXPECT_EQ(driver->GetVersion(), 1);
    EXPECT_EQ(driver->GetName(), "Ancien");
    EXPECT_FALSE(driver->m_bDeclarativeConstraints);
    EXPECT_EQ(driver->GetType(), 0);
    EXPECT_TRUE(driver->m_strContinuation.IsEmpty());
    // The header holds 7, which is not accepted as an index position and is replaced by 1.
    EXPECT_EQ(driver->m_nIndexPosition, 1);
    EXPECT_TRUE(driver->m_bIndexesBeforeConstraints);
    EXPECT_NE(driver->m_modified.GetTime(), 0xFFFFFFF0); // negative: now
    EXPECT_EQ(driver->m_created.GetTime(), 1000);

    EXPECT_EQ(Ids(*driver, 2), (std::vector<int>{8, 12, 97, 115, 122}));
    // New sections are placed next to the related old ones instead of all at the end: 74 and 172
    // follow 15, and 111 to 162 follow 43. The order is therefore part of what the upgrade must
    // keep.
    EXPECT_EQ(Ids(*driver, 3), (std::vector<int>{14, 15, 74, 172, 43, 111, 112, 113, 107, 110, 108, 109, 162, 17,
                                                 117, 116, 118, 119, 125, 126, 127}));
    // Section 98 goes directly behind 36, while 175 goes to the end behind 26.
    EXPECT_EQ(Ids(*driver, 6), (std::vector<int>{36, 98, 26, 175}));
    EXPECT_TRUE(driver->FindSection(6, 98)->IsEnabled()); // other indexes were accepted
    EXPECT_FALSE(driver->FindSection(6, 175)->IsEnabled());
    EXPECT_EQ(Ids(*driver, 5), (std::vector<int>{163, 164, 165, 22, 99, 100, 101, 102, 103, 104, 105, 106, 120, 121,
                                                 123, 173, 174, 176, 177}));
    EXPECT_FALSE(driver->FindSection(5, 99)->IsEnabled());
    // The type ids are renumbered after the reverse types were derived.
    EXPECT_EQ(Ids(*driver, 4), (std::vector<int>{50}));
    // The reverse type keeps the old id 1, although its source in list 4 has meanwhile become 50.
    EXPECT_EQ(Ids(*driver, 14), (std::vector<int>{1}));
    EXPECT_EQ(driver->GetSectionText(14, 1), "DATE");
    EXPECT_EQ(Ids(*driver, 0), (std::vector<int>{114}));
    EXPECT_EQ(Ids(*driver, 9), (std::vector<int>{140, 141, 142, 143, 144, 145, 146}));
    EXPECT_EQ(Ids(*driver, 10), (std::vector<int>{147, 148, 189, 149, 187, 150, 151}));
    EXPECT_EQ(Ids(*driver, 12), (std::vector<int>{165, 166, 167, 168, 169, 170, 171, 190, 191, 192}));
    EXPECT_TRUE(driver->FindSection(12, 191)->IsEnabled());
    EXPECT_EQ(Ids(*driver, 13), (std::vector<int>{175, 176, 185, 177, 178, 179, 180, 181, 182, 183, 184, 186, 188,
                                                  200, 201}));
    // Section 166 goes after 93; without 93 it is not lost but appended.
    EXPECT_EQ(Ids(*driver, 8), (std::vector<int>{166}));

    // Saved, it is a version-41 file that reads back the same.
    const std::vector<BYTE> saved = Archived(*driver);
    // Reading the saved form must not add the upgrade sections a second time, so the lists have to
    // stay the same.
    auto again = ReadBytes(std::string(saved.begin(), saved.end()));
    EXPECT_EQ(again->GetVersion(), 41);
    for (int list = 0; list < CDriverSGBD::kSectionListCount; ++list)
        EXPECT_EQ(Ids(*again, list), Ids(*driver, list)) << "list " << list;
}

TEST_F(DriverFixture, LegacyOptionRecordsBecomeStorageOptions)
{
    DriverBytes b;
    Header(b, 20, "V20");
    Tail(b, 20, [](DriverBytes& bytes, int list) {
        // Version 20 lies in the range that stores options as name and value records; PCTFREE with
        // 10 becomes the definition "///.10" in array 1.
        if (list == 96)
            bytes.Word(1).Tag("COptionStorage", 1).Str("PCTFREE").Str("10");
        else
            bytes.Word(0);
    });
    auto driver = ReadBytes(b.Bytes());
    EXPECT_EQ(driver->GetVersion(), 20);
    EXPECT_EQ(driver->GetType(), 7);
    ASSERT_EQ(driver->GetOptionArray(1)->GetSize(), 1);
    EXPECT_EQ(driver->FindOption(1, "PCTFREE")->GetDefinition(), "///.10");
    EXPECT_EQ(driver->GetOptionArray(2)->GetSize(), 0);
}

TEST_F(DriverFixture, ReverseTypesAreDerivedBeforeVersion29)
{
    const auto types = [](DriverBytes& bytes, int list) {
        if (list == 4)
            bytes.Word(3).Section(52, 12321, " <DATE> ").Section(53, 12322, "<DATE>").Section(54, 12323, "NUMBER");
        else
            bytes.Word(0);
    };
    DriverBytes v28;
    Header(v28, 28, "V28");
    Tail(v28, 28, types);
    auto derived = ReadBytes(v28.Bytes());
    EXPECT_EQ(Ids(*derived, 14), (std::vector<int>{52, 54}));
    EXPECT_EQ(derived->GetSectionText(14, 52), "DATE");
    // The derived section takes over the label id of the section it came from.
    EXPECT_EQ(derived->FindSection(14, 52)->GetLabelId(), 12321);

    // The same sections in version 29 derive nothing: the file has its own list of reverse types,
    // and an empty one is respected.
    DriverBytes v29;
    Header(v29, 29, "V29");
    Tail(v29, 29, types);
    EXPECT_TRUE(Ids(*ReadBytes(v29.Bytes()), 14).empty());
}

TEST_F(DriverFixture, DamagedFilesRaiseTheArchiveException)
{
    CDriverSGBD good;
    good.SetName("Bon");
    good.CreateDefaultSections();
    const std::vector<BYTE> bytes = Archived(good);
    // A complete, valid file from which the first cases are made, so that each differs from it in
    // one respect only.
    std::string text(bytes.begin(), bytes.end());

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string unknown = text;
    std::string wrongSchema = text;
    // At its first use a class is written as FF FF, schema word, name length word and name. Four
    // bytes before the name is therefore the low byte of the schema.
    const size_t at = text.find("CBlocDriverSGBD");
    ASSERT_NE(at, std::string::npos);
    // Replaces one letter and keeps the length, so the rest of the file stays aligned and just the
    // class lookup fails.
    unknown[at + 1] = 'X';   // a class this program does not know
    wrongSchema[at - 4] = 1; // the section class with schema 1
    std::string hugeCount;
    {
        DriverBytes b;
        Header(b, 41, "Compte");
        // 0xFFFF in place of a count announces a 32-bit count, here 2147483647. Reading has to end
        // in the archive exception when the input runs out.
        b.Word(0xFFFF).Dword(0x7FFFFFFF); // a count far beyond the input
        hugeCount = b.Bytes();
    }
    const Case cases[] = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"unknown class", unknown},
        {"wrong schema", wrongSchema},
        {"huge count", hugeCount},
        {"code item where a section belongs", [] {
             DriverBytes b;
             Header(b, 41, "Mauvais");
             // The class itself is known and its schema fits, but a section list must refuse an
             // object of another class.
             b.Word(1).Tag("CCodeItem", 0).Word(1).Strs(3).Word(1).Word(0);
             return b.Bytes();
         }()},
    };
    for (const Case& c : cases) {
        // A new driver for each case, so that a half-finished read can't influence the next one.
        CDriverSGBD driver;
        CMemFile file(std::vector<BYTE>(c.bytes.begin(), c.bytes.end()));
        CArchive ar(&file, CArchive::load, 512);
        EXPECT_THROW(driver.Serialize(ar), CArchiveException) << c.what;
    }

    // Through the file, the exception reaches the caller of Load.
    vtest::WriteAll(File("CASSE.VRD"), text.substr(0, 40));
    CDriverSGBD driver;
    driver.SetFileName("CASSE.VRD");
    EXPECT_THROW(driver.Load(), CArchiveException);
}

TEST_F(DriverFixture, EmptyFileLeavesTheDriverAsItWas)
{
    vtest::WriteAll(File("VIDE.VRD"), "");
    CDriverSGBD driver;
    driver.SetName("Avant");
    driver.CreateDefaultSections();
    driver.SetFileName("VIDE.VRD");
    driver.Load();
    EXPECT_EQ(driver.GetName(), "Avant");
    // The seven default sections of list 0 are still there, so Load has not cleared the driver
    // before finding the file empty.
    EXPECT_EQ(Ids(driver, 0).size(), 7u);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(DriverFixture, FileErrorsAreReported)
{
    CDriverSGBD noName;
    EXPECT_EQ(noName.Save(), 0); // no file name: nothing to do, nothing shown
    noName.Load();
    EXPECT_TRUE(m_shown.empty());

    CDriverSGBD missing;
    missing.SetName("Absent");
    missing.SetFileName("ABSENT.VRD");
    missing.Load();
    // A missing file is reported in a message that names it and raises no exception, unlike
    // damaged contents.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_NE(m_shown[0].Find("ABSENT.VRD"), -1);
    EXPECT_EQ(missing.GetName(), "Absent");

    // A folder in the place of the file: the save fails, is reported and
    // leaves the folder alone.
    CDriverSGBD blocked;
    blocked.SetFileName("DOSSIER.VRD");
    // A folder with the same name makes it impossible to create the file, whatever the user's
    // rights are.
    ASSERT_TRUE(EnsureDirectory(CString(File("DOSSIER.VRD").c_str()), TRUE));
    blocked.SetModified();
    EXPECT_EQ(blocked.Save(), 0);
    EXPECT_EQ(m_shown.size(), 2u);
    // The flag must survive a failed save, or the changes would look stored and could be lost on
    // closing.
    EXPECT_TRUE(blocked.IsModified());
}

TEST_F(DriverFixture, SaveReplacesTheOldFileWhole)
{
    // Longer than the new file on purpose: if the old one were overwritten in place without being
    // cut, a tail of x would remain and the comparison would fail.
    vtest::WriteAll(File("P.VRD"), std::string(5000, 'x'));
    CDriverSGBD driver;
    driver.SetName("P");
    driver.SetFileName("P.VRD");
    ASSERT_EQ(driver.Save(), 1);
    const std::vector<BYTE> written = vtest::ReadAll(File("P.VRD"));
    EXPECT_LT(written.size(), 5000u);
    EXPECT_EQ(vtest::Hex(written), vtest::Hex(Archived(driver)));
}
