// Sections, capabilities, reserved words, type texts, code items and option
// records of a driver, and the records they are made of.

#include "DriverFixture.h"

#include "records/OptionsBase.h"
#include "foundation/CodeItem.h"

// Exercises a driver as a holder of numbered lists: sections found by list and id, code items by
// trigger kind, options by kind, then the records themselves through the archive. The section
// tests start from CreateDefaultSections, because the ids they look up must exist. SetCapability
// switches those sections, while IsReservedWord and GetTypeText read their texts, so the tests
// change a section or a flag and then ask the driver again.
TEST(DriverSections, DefaultSectionsFillEveryListButTheReverseTypes)
{
    CDriverSGBD driver;
    driver.CreateDefaultSections();
    // Indexed by list number. List 14, the last, starts empty, which is why the lookup of 14:50
    // further down finds no text.
    const int expected[CDriverSGBD::kSectionListCount] = {7, 5, 9, 31, 24, 23, 11, 5, 15, 7, 7, 13, 10, 15, 0};
    int total = 0;
    for (int list = 0; list < CDriverSGBD::kSectionListCount; ++list) {
        EXPECT_EQ(driver.GetSectionList(list)->GetCount(), expected[list]) << "list " << list;
        total += driver.GetSectionList(list)->GetCount();
    }
    EXPECT_EQ(total, 182);
    ASSERT_NE(driver.FindSection(0, 38), nullptr);
    EXPECT_EQ(driver.FindSection(0, 38)->GetLabelId(), 12352);
    EXPECT_EQ(driver.FindSection(4, 73)->GetLabelId(), 12342);
    EXPECT_TRUE(driver.GetSectionText(3, 17).IsEmpty());
    // Governed sections start off, table modification excepted; 5:101 is off unruled.
    EXPECT_TRUE(driver.FindSection(2, 11)->IsEnabled());
    EXPECT_FALSE(driver.FindSection(2, 9)->IsEnabled());
    EXPECT_FALSE(driver.FindSection(5, 101)->IsEnabled());
    EXPECT_TRUE(driver.FindSection(8, 166)->IsEnabled());

    // Lookups never fail loudly.
    EXPECT_EQ(driver.FindSection(15, 1), nullptr);
    // Lists run from 0 to 14, so 15 above is the first index past the end and -1 covers the other
    // edge.
    EXPECT_EQ(driver.FindSection(-1, 1), nullptr);
    EXPECT_EQ(driver.FindSection(0, 999), nullptr);
    EXPECT_TRUE(driver.GetSectionText(14, 50).IsEmpty());

    // A second call appends copies; the first copy is still the one found.
    CBlocDriverSGBD* first = driver.FindSection(0, 38);
    driver.CreateDefaultSections();
    EXPECT_EQ(driver.GetSectionList(0)->GetCount(), 14);
    EXPECT_EQ(driver.FindSection(0, 38), first);

    driver.RemoveSection(0, first);
    EXPECT_NE(driver.FindSection(0, 38), first);
    driver.RemoveSection(0, nullptr);
    // The section is a real one but list 20 does not exist, so nothing goes: 14 less the one
    // removed above leaves 13.
    driver.RemoveSection(20, driver.FindSection(0, 38));
    EXPECT_EQ(driver.GetSectionList(0)->GetCount(), 13);
}

TEST(DriverSections, ReservedWordsAndTypeTexts)
{
    CDriverSGBD driver;
    driver.CreateDefaultSections();
    EXPECT_FALSE(driver.IsReservedWord("SELECT")); // empty section
    // Cut at semicolons and line breaks and then trimmed, this gives SELECT, FROM, an empty piece,
    // WHERE, ORDER, user and another empty piece. The empty pieces must not make "" a reserved
    // word.
    driver.FindSection(0, 38)->SetText("SELECT;FROM;;WHERE\r\nORDER\n user ;");
    EXPECT_TRUE(driver.IsReservedWord("SELECT"));
    EXPECT_TRUE(driver.IsReservedWord("FROM"));
    EXPECT_TRUE(driver.IsReservedWord("select")); // keywords have no case
    EXPECT_TRUE(driver.IsReservedWord("Order"));  // a line break separates words
    EXPECT_TRUE(driver.IsReservedWord("WHERE"));
    EXPECT_TRUE(driver.IsReservedWord("USER"));   // blanks around a word do not count
    // Would be true if line breaks were dropped instead of splitting; the next line would be if
    // part of a word were enough.
    EXPECT_FALSE(driver.IsReservedWord("WHEREORDER"));
    EXPECT_FALSE(driver.IsReservedWord("SEL"));
    EXPECT_FALSE(driver.IsReservedWord(""));
    // A list edited since the last question is the one that counts.
    driver.FindSection(0, 38)->SetText("GROUP");
    EXPECT_FALSE(driver.IsReservedWord("SELECT"));
    EXPECT_TRUE(driver.IsReservedWord("group"));
    driver.RemoveSection(0, driver.FindSection(0, 38));
    // Removing the section must count at once too: an answer kept from the last question would
    // still be TRUE.
    EXPECT_FALSE(driver.IsReservedWord("GROUP"));

    struct Case {
        const char* stored;
        BOOL enclosed;
        const char* text;
    };
    // Brackets count as a pair: "<DATE>" loses both and answers TRUE, while "<DATE" keeps its lone
    // bracket and answers FALSE.
    const Case cases[] = {{"<DATE>", TRUE, "DATE"}, {"DATE", FALSE, "DATE"}, {"<DATE", FALSE, "<DATE"},
                          {"", FALSE, ""}};
    for (const Case& c : cases) {
        driver.FindSection(4, 60)->SetText(c.stored);
        CString text = "?";
        EXPECT_EQ(driver.GetTypeText(60, text), c.enclosed) << c.stored;
        EXPECT_EQ(text, c.text) << c.stored;
    }
    CString text = "?";
    // The types of list 4 run from 50 to 73, so 99 has no section: the answer is FALSE and the "?"
    // is cleared, as for an empty section.
    EXPECT_FALSE(driver.GetTypeText(99, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(DriverSections, CapabilitiesSwitchTheirSections)
{
    CDriverSGBD driver;
    driver.CreateDefaultSections();
    const auto on = [&](int list, WORD id) { return driver.FindSection(list, id)->IsEnabled(); };

    driver.SetCapability(DriverCapability::DatabaseOpening, TRUE);
    EXPECT_TRUE(on(1, 6));
    EXPECT_TRUE(on(1, 3));
    EXPECT_FALSE(on(1, 4));
    driver.SetCapability(DriverCapability::DatabaseOpening, FALSE);
    EXPECT_FALSE(on(1, 3));

    // The shared index sections stay on while any index flag is on.
    driver.SetCapability(DriverCapability::OtherIndexes, TRUE);
    driver.SetCapability(DriverCapability::ForeignKeyIndexes, TRUE);
    driver.SetCapability(DriverCapability::ForeignKeyIndexes, FALSE);
    for (WORD id : {31, 28, 29, 98})
        EXPECT_TRUE(on(6, id)) << id;
    // Off although OtherIndexes is still on, so 6:36 is not one of the shared sections.
    EXPECT_FALSE(on(6, 36));
    // The alternate key index flag does not count for them.
    driver.SetCapability(DriverCapability::OtherIndexes, FALSE);
    driver.SetCapability(DriverCapability::AlternateKeyIndexes, TRUE);
    EXPECT_FALSE(on(6, 31));
    EXPECT_TRUE(on(6, 27));
    // Sharing works in two ways: 6:31 depends on several flags together, while 6:27 takes the
    // value of the last call, so it goes off here although AlternateKeyIndexes is still TRUE.
    driver.SetCapability(DriverCapability::PrimaryKeyIndexes, FALSE); // 6:27 shared: last call wins
    EXPECT_FALSE(on(6, 27));

    // No view creation, no view drop; switching creation on leaves drop off.
    driver.SetCapability(DriverCapability::ViewCreation, TRUE);
    driver.SetCapability(DriverCapability::ViewDrop, TRUE);
    EXPECT_TRUE(on(10, 151));
    driver.SetCapability(DriverCapability::ViewCreation, FALSE);
    // Switching creation off clears the stored drop flag as well as the sections, so a caller that
    // wants both back must set drop again after creation.
    EXPECT_FALSE(driver.GetCapability(DriverCapability::ViewDrop));
    EXPECT_FALSE(on(10, 151));
    EXPECT_FALSE(on(10, 189));
    driver.SetCapability(DriverCapability::ViewCreation, TRUE);
    EXPECT_FALSE(driver.GetCapability(DriverCapability::ViewDrop));

    driver.SetCapability(DriverCapability::UpdateTriggers, TRUE);
    EXPECT_TRUE(on(8, 90));
    EXPECT_TRUE(on(8, 96));
    EXPECT_FALSE(on(8, 89));

    // A section the driver lacks is skipped.
    CDriverSGBD bare;
    bare.SetCapability(DriverCapability::Comments, TRUE);
    EXPECT_TRUE(bare.m_bComments);
}

TEST(DriverSections, CodeItemsByTriggerKind)
{
    CDriverSGBD driver;
    auto make = [](const char* name) {
        auto* item = new CCodeItem;
        item->SetName(name);
        return item;
    };
    CCodeItem* a = make("a");
    CCodeItem* b = make("b");
    CCodeItem* d = make("a"); // same name, deletion kind
    driver.GetCodeItemList(0).AddTail(a);
    driver.GetCodeItemList(0).AddTail(b);
    driver.GetCodeItemList(7).AddTail(d);
    EXPECT_EQ(&driver.GetCodeItemList(7), &driver.GetCodeItemList(2));
    // The item d has the same name in list 2, but list 0 is searched first. Unlike reserved words,
    // item names are matched with their case.
    EXPECT_EQ(driver.FindCodeItem("a"), a);
    EXPECT_EQ(driver.FindCodeItem("A"), nullptr);

    EXPECT_FALSE(driver.MoveCodeItemUp(0, a));
    EXPECT_FALSE(driver.MoveCodeItemDown(0, b));
    EXPECT_TRUE(driver.MoveCodeItemUp(0, b));
    EXPECT_EQ(driver.GetCodeItemList(0).GetHead(), b);
    EXPECT_TRUE(driver.MoveCodeItemDown(0, b));
    EXPECT_EQ(driver.GetCodeItemList(0).GetHead(), a);

    driver.RemoveCodeItem(a); // out of the list, not deleted
    EXPECT_EQ(driver.FindCodeItem("a"), d);
    // Once out of its list the item is the test's to free; b and d stay in theirs.
    delete a;
}

TEST(DriverRecords, CodeItemPartsAndArchive)
{
    struct Case {
        const char* code;
        const char* first;
        const char* second;
    };
    // The code is cut at the first "@f"; later marks stay in the second part, hence
    // "apres@fencore". Without a mark the whole code is the second part and the first is empty.
    const Case cases[] = {{"avant@fapres@fencore", "avant", "apres@fencore"}, {"sans marque", "", "sans marque"},
                          {"@f", "", ""}, {"", "", ""}};
    for (const Case& c : cases) {
        CCodeItem item;
        item.SetCode(c.code);
        EXPECT_EQ(item.GetFirstCodePart(), c.first) << c.code;
        EXPECT_EQ(item.GetSecondCodePart(), c.second) << c.code;
    }

    // Read back equal; the layout word is written as 1 whatever was read.
    DriverBytes b;
    b.Word(7).Str("nom").Str("libelle").Str("code").Word(3).Word(12);
    CCodeItem item;
    {
        CMemFile file(std::vector<BYTE>(b.Bytes().begin(), b.Bytes().end()));
        CArchive ar(&file, CArchive::load);
        item.Serialize(ar);
    }
    EXPECT_EQ(item.GetName(), "nom");
    EXPECT_EQ(item.GetLabel(), "libelle");
    EXPECT_EQ(item.GetScope(), 3);
    EXPECT_EQ(item.GetCondition(), 12);
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        item.Serialize(ar);
    }
    std::string expected = b.Bytes();
    // Words are stored low byte first, so this turns the 7 into 1; the high byte is already 0. The
    // code text, not checked through a getter above, is covered by this comparison.
    expected[0] = 1;
    EXPECT_EQ(std::string(out.Data().begin(), out.Data().end()), expected);
}

TEST(DriverRecords, SectionArchiveHasNoVersionWord)
{
    CBlocDriverSGBD section(38, 12352);
    section.SetEnabled(FALSE);
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        section.Serialize(ar);
    }
    // 38 is 26 00 and 12352 is 40 30, low byte first. Three zero bytes remain for the cleared flag
    // and the empty text, so a leading version word would show at once.
    EXPECT_EQ(vtest::Hex(out.Data()), "26 00 40 30 00 00 00");
    CBlocDriverSGBD read;
    {
        CMemFile in(out.Data());
        CArchive ar(&in, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read.GetSectionId(), 38);
    EXPECT_FALSE(read.IsEnabled());
    EXPECT_TRUE(read.GetText().IsEmpty());
}

TEST(DriverRecords, OptionsAndSqlSources)
{
    struct Case {
        const char* definition;
        const char* first;
    };
    // The first value lies between "///." and "///:". Without the end mark it runs to the end of
    // the definition, and without the opening mark it is empty.
    for (const Case& c : {Case{"///.A///:B", "A"}, Case{"///.A", "A"}, Case{"///.", ""}, Case{"//", ""}})
        EXPECT_EQ(COptionsBase("n", c.definition).GetFirstValue(), c.first) << c.definition;

    CDriverSGBD driver;
    driver.AddOption(9, new COptionsBase("X", "")); // no array of that kind: not kept
    EXPECT_EQ(driver.GetOptionArray(9), nullptr);
    EXPECT_EQ(driver.FindOption(0, "X"), nullptr);

    CCodeSourceSQL source;
    auto* first = new CSqlObject;
    first->m_ids.Add(5);
    source.AddSqlObject(first);
    auto* numbered = new CSqlObject;
    numbered->m_dwNumber = 1; // replaces the first
    numbered->m_strFirstText = "select";
    source.AddSqlObject(numbered);
    // The first object got number 1 when it was added; one that already carries 1 takes its place,
    // so the counter stays at 1.
    EXPECT_EQ(source.m_dwLastNumber, 1u);
    CCodeSourceSQL* copy = nullptr;
    // The pointer goes in null and CopyTo sets it to a new source, which the caller must delete.
    source.CopyTo(copy);
    POSITION pos = copy->GetFirstPosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(copy->GetNextObject(pos)->m_strFirstText, "select");
    // GetNextObject moves the position on, and null after one step shows that the replaced object
    // is not in the copy.
    EXPECT_EQ(pos, nullptr);
    delete copy;
}
