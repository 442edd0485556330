// The model file: a model built in code round-trips through every version
// that can be written, the current version byte for byte, and the
// model-object list restarts its object table every 1000 objects.

#include "ModelFileFixture.h"

#include "document/DocumentHeader.h"
#include "document/Protection.h"

#include <algorithm>

using namespace modelfile;

namespace {

int CountOccurrences(const std::vector<BYTE>& bytes, const std::string& text)
{
    int count = 0;
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end(); ++it)
        ++count;
    return count;
}

WORD FirstWord(const std::vector<BYTE>& bytes) { return static_cast<WORD>(bytes[0] | bytes[1] << 8); }

} // namespace

TEST(ModelFileTest, CurrentVersionRoundTripsAndStoresAgainByteForByte)
{
    vtest::IsolatedSettings settings;
    for (int attempt = 0; attempt < 3; ++attempt) {
        CMessageDoc doc;
        BuildModel(doc);
        const CTime before = CTime::GetCurrentTime();
        const std::vector<BYTE> first = StoreDoc(doc);
        ASSERT_EQ(FirstWord(first), 142);

        CMessageDoc copy;
        LoadDoc(copy, first);
        EXPECT_EQ(Names(copy), Names(doc));
        EXPECT_EQ(copy.GetModelKey(), 0x12345678u);
        EXPECT_EQ(copy.GetLabel(), CString("Gestion des commandes"));
        EXPECT_EQ(copy.GetTextList().GetCount(), 1);
        EXPECT_EQ(copy.GetSubModels().GetCount(), 2);
        EXPECT_EQ(copy.GetInformationList()->GetCount(), 2);
        EXPECT_EQ(copy.GetHeader()->GetRegistrationCount(), doc.GetHeader()->GetRegistrationCount());
        EXPECT_EQ(copy.GetHeader()->GetRegistrationCount(), 3);
        CMessageObject* entity = copy.FindObject(kEntityType, "client");
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->GetAnnotation(), CString("Un client"));
        EXPECT_EQ(copy.FindById(entity->GetId()), entity);
        EXPECT_EQ(copy.GetFileVersion(), 142);
        EXPECT_FALSE(copy.IsModified());

        // Read state is stable: what is written, read and written again is the same.
        const std::vector<BYTE> second = StoreDoc(copy);
        CMessageDoc again;
        LoadDoc(again, second);
        const std::vector<BYTE> third = StoreDoc(again);
        if (CTime::GetCurrentTime() != before)
            continue; // the stored modification time moved on: try again
        EXPECT_EQ(vtest::Hex(third), vtest::Hex(second));
        return;
    }
    FAIL() << "the clock kept moving";
}

TEST(ModelFileTest, OlderVersionsWriteTheirLayoutAndReadBackAsCurrent)
{
    vtest::IsolatedSettings settings;
    for (WORD version : {141, 130, 128, 121}) {
        SCOPED_TRACE(version);
        CMessageDoc doc;
        BuildModel(doc);
        auto* mockup = new CMessageObject;
        mockup->SetTypeCode(73);
        mockup->SetName("MAQUETTE");
        doc.AddObject(mockup);
        doc.SetFileVersion(version);
        const std::vector<BYTE> bytes = StoreDoc(doc);
        doc.SetFileVersion(142);
        EXPECT_EQ(FirstWord(bytes), version);
        // Versions that do not know mock-ups leave them out of the file, not the model.
        EXPECT_TRUE(doc.ContainsObject(mockup));
        EXPECT_EQ(Names(doc).back(), "MAQUETTE#" + std::to_string(mockup->GetId()));

        CMessageDoc copy;
        LoadDoc(copy, bytes);
        EXPECT_EQ(copy.GetFileVersion(), 142);
        EXPECT_TRUE(copy.IsModified());
        EXPECT_EQ(copy.FindObject(73, "MAQUETTE") != nullptr, version > 121);
        EXPECT_NE(copy.FindObject(kEntityType, "CLIENT"), nullptr);
        EXPECT_EQ(copy.GetInformationList()->GetCount(), 2);
        EXPECT_EQ(copy.GetLabel(), CString("Gestion des commandes"));
    }
}

TEST(ModelFileTest, ModelObjectListRestartsItsTableEveryThousandObjects)
{
    vtest::IsolatedSettings settings;
    // One class record per block: 999 objects, then 1000 per block.
    for (const auto& [count, blocks] : std::vector<std::pair<int, int>>{{999, 1}, {1000, 2}, {1999, 2}, {2000, 3}}) {
        SCOPED_TRACE(count);
        CMessageDoc doc;
        for (int i = 0; i < count; ++i) {
            auto* object = new CMessageObject;
            object->SetTypeCode(kEntityType);
            object->SetName(CString("O") + CString(std::to_string(i)));
            doc.AddObject(object);
        }
        const std::vector<BYTE> bytes = StoreDoc(doc);
        EXPECT_EQ(CountOccurrences(bytes, "CMessageObject"), blocks);
        if (count == 2000) {
            CMessageDoc copy;
            LoadDoc(copy, bytes);
            EXPECT_EQ(Names(copy), Names(doc));
        }
    }
}

TEST(ModelFileTest, PasswordIsStoredAsHashAndStillComparesWithoutCase)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetPassword("Secret"); // a clear password, as older files hold it
    const std::vector<BYTE> bytes = StoreDoc(doc);
    EXPECT_EQ(CountOccurrences(bytes, "Secret"), 0);
    CMessageDoc copy;
    LoadDoc(copy, bytes);
    EXPECT_TRUE(copy.IsLocked());
    EXPECT_TRUE(protection::IsHashed(copy.GetPassword()));
    EXPECT_TRUE(protection::CheckPassword(copy.GetPassword(), "sECRET"));
    EXPECT_FALSE(protection::CheckPassword(copy.GetPassword(), "Secret2"));
    // A clear password of an earlier release is still accepted.
    EXPECT_TRUE(protection::CheckPassword("Secret", "SECRET"));
    EXPECT_FALSE(protection::CheckPassword("Secret", "Other"));
}
