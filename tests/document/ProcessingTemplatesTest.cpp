// Processing-model templates: the record's archive form, the lookups, the
// copy into a model and the library file.

#include "LibraryFixture.h"

#include "document/ProcessingTemplates.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace {

using Bytes = std::vector<unsigned char>;

CModeleTraitement* Make(const char* name, const char* activity, WORD level, const char* alias,
                        std::initializer_list<WORD> excluded = {})
{
    auto* item = new CModeleTraitement;
    item->SetName(name);
    item->SetActivityName(activity);
    item->SetLevel(level);
    item->SetAlias(alias);
    for (WORD command : excluded)
        item->GetExcludedCommands().Add(command);
    return item;
}

// The inner scope destroys the archive before Detach takes the buffer, so bytes the archive still
// holds reach the file first.
Bytes Store(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    return file.Detach();
}

void Load(CObject& object, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The length takes a single byte, which fits texts shorter than 255 bytes; beyond that an MFC
// archive uses a longer prefix. Text("Flux") gives 04 46 6C 75 78.
Bytes Text(const std::string& bytes)
{
    Bytes out{static_cast<unsigned char>(bytes.size())};
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// An MFC archive writes this before the first object of a class: FF FF for a new class, schema
// number 0, the name length 0x11 = 17, then the name without a terminator.
const Bytes kClassTag = Concat({{0xFF, 0xFF, 0x00, 0x00, 0x11, 0x00}, Bytes{'C', 'M', 'o', 'd', 'e', 'l', 'e', 'T', 'r', 'a', 'i', 't', 'e', 'm', 'e', 'n', 't'}});

class ProcessingTemplates : public LibraryFixture {};

} // namespace

TEST(ProcessingTemplateRecords, GoldenBytesAndRoundTrip)
{
    CListModelesTraitement list;
    list.AddOnce(Make("Acteurs", "Tâche", kTemplateOrganisational, "ACT", {20031, 20018, 19515}));
    list.AddOnce(Make("Flux", "Op", kTemplateLogical, ""));
    // Words are little-endian: the list count 2, then for each record its version 2, name,
    // activity, level, alias and the counted commands, where 20031 = 0x4E3F becomes 3F 4E. The â
    // is stored as the one byte E2, and the literal is split after it because "\xE2c" would read
    // the c as another hex digit. 0x8001 is the class bit 0x8000 with archive index 1.
    const Bytes golden = Concat({
        {0x02, 0x00},
        kClassTag,
        {0x02, 0x00}, Text("Acteurs"), Text("T\xE2" "che"), {0x01, 0x00}, Text("ACT"),
        {0x03, 0x00, 0x3F, 0x4E, 0x32, 0x4E, 0x3B, 0x4C},
        {0x01, 0x80}, // the same class again
        {0x02, 0x00}, Text("Flux"), Text("Op"), {0x02, 0x00}, Text(""), {0x00, 0x00},
    });
    const Bytes written = Store(list);
    EXPECT_EQ(vtest::Hex(written), vtest::Hex(golden));

    CListModelesTraitement read;
    Load(read, written);
    ASSERT_EQ(read.GetCount(), 2);
    const CModeleTraitement* first = read.GetAt(read.GetList().GetHeadPosition());
    EXPECT_EQ(first->GetActivityName(), "Tâche");
    EXPECT_EQ(first->GetLevel(), kTemplateOrganisational);
    ASSERT_EQ(first->GetExcludedCommands().GetSize(), 3);
    EXPECT_EQ(first->GetExcludedCommands()[0], 20031);
    EXPECT_EQ(first->GetExcludedCommands()[2], 19515);
    EXPECT_TRUE(first->IsCommandExcluded(20018));
    // Storing the list just read also covers the second record, whose fields are not checked one
    // by one.
    EXPECT_EQ(Store(read), written);
}

TEST(ProcessingTemplateRecords, AVersionOneRecordHasNoExcludedCommands)
{
    // The old record stands first on purpose. A reader that expected a command count after its
    // alias would take 01 80 for one, 32769 commands, and lose its place before "Suivant".
    const Bytes bytes = Concat({
        {0x02, 0x00},
        kClassTag,
        {0x01, 0x00}, Text("Ancien"), Text("Act"), {0x00, 0x00}, Text("A"), // version 1 ends with the alias
        {0x01, 0x80},
        {0x02, 0x00}, Text("Suivant"), Text("Op"), {0x00, 0x00}, Text(""), {0x01, 0x00, 0x3F, 0x4E},
    });
    CListModelesTraitement read;
    Load(read, bytes);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.FindByName("Ancien")->GetExcludedCommands().GetSize(), 0);
    EXPECT_EQ(read.FindByName("Ancien")->GetAlias(), "A");
    ASSERT_EQ(read.FindByName("Suivant")->GetExcludedCommands().GetSize(), 1);
}

TEST(ProcessingTemplateRecords, LookupsAreExactAndCopiesAreNewObjects)
{
    CListModelesTraitement library;
    library.AddOnce(Make("Conceptuel", "Opération", kTemplateConceptual, "MCT", {20031}));
    library.AddOnce(Make("Organisationnel", "Tâche", kTemplateOrganisational, ""));
    EXPECT_EQ(library.FindByName("conceptuel"), nullptr);
    EXPECT_NE(library.FindByName("Conceptuel"), nullptr);
    EXPECT_EQ(library.FindByAlias("MCT"), library.FindByName("Conceptuel"));
    EXPECT_EQ(library.FindByAlias("mct"), nullptr);
    EXPECT_EQ(library.FindByActivity("Tâche"), library.FindByName("Organisationnel"));

    CListModelesTraitement model;
    model.AddOnce(Make("Ancien", "X", 0, ""));
    // CopyTo replaces what the target held: "Ancien" goes and the library's two records remain.
    library.CopyTo(model);
    ASSERT_EQ(model.GetCount(), 2);
    EXPECT_EQ(model.FindByName("Ancien"), nullptr);
    CModeleTraitement* copy = model.FindByName("Conceptuel");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, library.FindByName("Conceptuel"));
    // Different pointers alone would not show that the command array is separate too, so both the
    // text and the array of the copy are changed.
    copy->SetActivityName("Changé");
    copy->GetExcludedCommands().Add(20018);
    EXPECT_EQ(library.FindByName("Conceptuel")->GetActivityName(), "Opération");
    EXPECT_EQ(library.FindByName("Conceptuel")->GetExcludedCommands().GetSize(), 1);
}

TEST_F(ProcessingTemplates, LoadingTheLibraryFile)
{
    // One list goes through all the loads below in order. "Gardé" has to survive the first three,
    // and the last one replaces it.
    CListModelesTraitement library;
    library.AddOnce(Make("Gardé", "Act", 0, ""));

    // Missing: nothing read, nothing said.
    EXPECT_FALSE(library.Load());
    EXPECT_EQ(library.GetCount(), 1);

    // Empty: read, the library as it was.
    vtest::WriteAll(File("VANDREL.MT"), "");
    EXPECT_TRUE(library.Load());
    EXPECT_EQ(library.GetCount(), 1);

    // Damaged: the archive's error passes on, the library as it was.
    const Bytes cut = Concat({{0x02, 0x00}, kClassTag, {0x02, 0x00}, Text("Coupé")});
    vtest::WriteAll(File("VANDREL.MT"), std::string(cut.begin(), cut.end()));
    // The count promises two records, but the bytes end after the first one's name. The list still
    // holds its single old entry after the throw, so a partly read file must not reach it.
    EXPECT_THROW(library.Load(), CArchiveException);
    ASSERT_EQ(library.GetCount(), 1);
    EXPECT_NE(library.FindByName("Gardé"), nullptr);

    // A sound file replaces the content.
    CListModelesTraitement saved;
    saved.AddOnce(Make("Lu", "Act", 0, ""));
    ASSERT_TRUE(saved.Save());
    EXPECT_TRUE(library.Load());
    ASSERT_EQ(library.GetCount(), 1);
    EXPECT_NE(library.FindByName("Lu"), nullptr);
    // Checked once at the end, so it covers the missing, empty, damaged and sound file together.
    EXPECT_TRUE(m_shown.empty());
}
