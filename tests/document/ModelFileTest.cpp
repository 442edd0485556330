// The model file: a model built in code round-trips through every version
// that can be written, the current version byte for byte, and the
// model-object list restarts its object table every 1000 objects.

#include "ModelFileFixture.h"

#include "records/OptionsAffichage.h"
#include "records/ModelOptions.h"
#include "document/DocumentHeader.h"
#include "document/ProcessingTemplates.h"
#include "document/Protection.h"
#include "document/UserTypes.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/VRCollections.h"
#include "objects/conceptual/StateTypes.h"

#include <algorithm>

using namespace modelfile;

// A figure that notes each refresh: whether it was a link's and whether the
// document's link update was on at the time.
class CNotedFigure : public CFigure {
    DECLARE_SERIAL(CNotedFigure)
public:
    static std::vector<std::string>& Refreshes()
    {
        static std::vector<std::string> refreshes;
        return refreshes;
    }
    void Invalidate() override
    {
        const BOOL linksFollow = m_pDocument && m_pDocument->IsLinkUpdateOn();
        Refreshes().push_back(std::string(IsLinkViewer() ? "link" : "shape") + (linksFollow ? "+" : "-"));
        CFigure::Invalidate();
    }
};
IMPLEMENT_SERIAL(CNotedFigure, CFigure, 0)

class CNotedLinkFigure : public CNotedFigure {
    DECLARE_SERIAL(CNotedLinkFigure)
public:
    BOOL IsLinkViewer() const override { return TRUE; }
};
IMPLEMENT_SERIAL(CNotedLinkFigure, CNotedFigure, 0)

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
        CMessageObject* entity = copy.FindObject(CEntite::kTypeCode, "client");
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
    for (WORD version : {141, 130, 128, 121, 100}) {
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
        EXPECT_NE(copy.FindObject(CEntite::kTypeCode, "CLIENT"), nullptr);
        EXPECT_EQ(copy.GetInformationList()->GetCount(), 2);
        // The description joined the file in version 116.
        EXPECT_EQ(copy.GetLabel(), CString(version >= 116 ? "Gestion des commandes" : ""));
    }
}

TEST(ModelFileTest, HandMadeVersion100FileReadsWithTheDefaultsOfWhatItLacks)
{
    vtest::IsolatedSettings settings;
    // The document's own fields are written here by hand in the order of a
    // version-100 file; the sub-objects write their own parts.
    CMessageDoc source;
    source.SetModelKind(CMessageDoc::kProcessing);
    source.SetFileVersion(100);
    CObList objects;
    for (const auto& [type, name] : std::vector<std::pair<WORD, const char*>>{{CEntite::kTypeCode, "ACTIVITE"}, {CInformation::kTypeCode, "INFO"}}) {
        auto* object = new CMessageObject;
        object->SetTypeCode(type);
        object->SetName(name);
        source.AddObject(object);
        objects.AddTail(object);
    }
    CVuePartielle subModel("Vue A");
    subModel.SetId(3);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.AttachArchive(ar);
        ar << WORD(100) << CString() << WORD(4) << DWORD(0xDEADBEEF) << WORD(7);
        source.GetHeader()->Serialize(ar);
        ar << WORD(1) << WORD(8234) << WORD(310) << WORD(8162) << WORD(2);
        ar << WORD(0); // no generator options
        source.GetProcessingTemplates()->Serialize(ar);
        source.GetUserTypes()->Serialize(ar);
        source.GetOptionsMCD()->Serialize(ar);
        source.GetOptionsMLDR()->Serialize(ar);
        source.GetOptionsMGA()->Serialize(ar);
        ar << WORD(1);
        ar.WriteObject(&subModel);
        ar << DWORD(5);
        CMapIdToOb figures;
        figures.Serialize(ar);
        SerializeObListCount16(objects, ar, RUNTIME_CLASS(CMessageObject));
        ar.Close();
    }
    const std::vector<BYTE> bytes = file.Data();

    CMessageDoc doc;
    LoadDoc(doc, bytes);
    EXPECT_EQ(doc.GetFileVersion(), 142);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetModelKind(), CMessageDoc::kProcessing);
    EXPECT_EQ(doc.GetModelKey(), 0xDEADBEEFu);
    EXPECT_EQ(doc.GetNextTransformCode(), 7);
    EXPECT_EQ((std::vector<WORD>{doc.GetPageLayout(0), doc.GetPageLayout(1), doc.GetPageLayout(2), doc.GetPageLayout(3)}),
              (std::vector<WORD>{1, 8234, 310, 8162}));
    EXPECT_EQ(doc.GetGeneratorChoice(), 2);
    // No display options in the file: those of the model kind from the profile.
    EXPECT_EQ(doc.GetDisplayOptions()->GetKind(), CMessageDoc::kProcessing);
    // No information list: rebuilt from the informations of the model.
    ASSERT_EQ(doc.GetInformationList()->GetCount(), 1);
    EXPECT_EQ(doc.GetInformationList()->GetIdAt(0), doc.FindObject(CInformation::kTypeCode, "INFO")->GetId());
    // No current sub-model code: the first sub-model's.
    EXPECT_EQ(doc.GetCurrentSubModelCode(), 3);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"ACTIVITE#1", "INFO#2"}));
    EXPECT_EQ(doc.GetLastFigureId(), 5);
    EXPECT_EQ(doc.GetLabel(), CString());
    EXPECT_EQ(doc.GetVersionText(), CString("1"));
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
            object->SetTypeCode(CEntite::kTypeCode);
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

TEST(ModelFileTest, TypedPasswordIsStoredAsHashAndStillComparesWithoutCase)
{
    vtest::IsolatedSettings settings;
    // What the user types is hashed, even a text that looks like a stored hash.
    const std::pair<const char*, const char*> cases[] = {
        {"Secret", "sECRET"},
        {"{vrpwhash}Secret", "{VRPWHASH}sECRET"},
    };
    for (const auto& [typed, retyped] : cases) {
        SCOPED_TRACE(typed);
        CMessageDoc doc;
        doc.SetPassword(typed);
        const std::vector<BYTE> bytes = StoreDoc(doc);
        EXPECT_EQ(CountOccurrences(bytes, "Secret"), 0);
        CMessageDoc copy;
        LoadDoc(copy, bytes);
        EXPECT_TRUE(copy.IsLocked());
        EXPECT_TRUE(protection::IsHashed(copy.GetPassword()));
        EXPECT_TRUE(protection::CheckPassword(copy.GetPassword(), retyped));
        EXPECT_FALSE(protection::CheckPassword(copy.GetPassword(), "Secret2"));
    }
}

TEST(ModelFileTest, ClearPasswordOfAnOlderFileIsHashedAtTheNextSave)
{
    vtest::IsolatedSettings settings;
    CMessageDoc older;
    older.SetFileVersion(130);
    std::vector<BYTE> bytes = StoreDoc(older);
    // The password is the text right after the version word.
    ASSERT_EQ(bytes[2], 0);
    const std::string clear = "\x06Secret";
    bytes.erase(bytes.begin() + 2);
    bytes.insert(bytes.begin() + 2, clear.begin(), clear.end());

    CMessageDoc doc;
    LoadDoc(doc, bytes);
    EXPECT_TRUE(doc.IsLocked());
    EXPECT_EQ(doc.GetPassword(), CString("Secret"));
    EXPECT_TRUE(protection::CheckPassword(doc.GetPassword(), "SECRET"));
    EXPECT_FALSE(protection::CheckPassword(doc.GetPassword(), "Other"));

    // Older versions cannot match a hash: a protected model is not written in them.
    for (WORD version : {141, 130, 128, 121}) {
        doc.SetFileVersion(version);
        EXPECT_THROW(StoreDoc(doc), CArchiveException) << version;
    }
    doc.SetFileVersion(142);
    const std::vector<BYTE> again = StoreDoc(doc);
    EXPECT_EQ(CountOccurrences(again, "Secret"), 0);
    EXPECT_TRUE(protection::IsHashed(doc.GetPassword()));
    EXPECT_TRUE(protection::CheckPassword(doc.GetPassword(), "secret"));
}

TEST(ModelFileTest, FilesBefore137RefreshEverySubModelShapesFirstThenLinks)
{
    vtest::IsolatedSettings settings;
    for (WORD version : {136, 121, 137, 142}) {
        SCOPED_TRACE(version);
        CMessageDoc doc;
        BuildModel(doc);
        // In each sub-model a link figure drawn before a shape.
        for (POSITION pos = doc.GetSubModels().GetHeadPosition(); pos;) {
            auto* subModel = static_cast<CVuePartielle*>(doc.GetSubModels().GetNext(pos));
            subModel->AddFigure(new CNotedLinkFigure, FALSE);
            subModel->AddFigure(new CNotedFigure, FALSE);
        }
        doc.SetFileVersion(version);
        const std::vector<BYTE> bytes = StoreDoc(doc);
        doc.SetFileVersion(142);

        CNotedFigure::Refreshes().clear();
        CMessageDoc copy;
        LoadDoc(copy, bytes);
        // The links follow their ends: refreshed after the shapes, with link update on again.
        const std::vector<std::string> expected =
            version < 137 ? std::vector<std::string>{"shape-", "link+", "shape-", "link+"} : std::vector<std::string>{};
        EXPECT_EQ(CNotedFigure::Refreshes(), expected);
        EXPECT_TRUE(copy.IsLinkUpdateOn());
    }
}

TEST(ModelFileTest, TopLevelInformationsLoseUnresolvedAndRepeatedComponents)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    std::vector<CDataItem*> items;
    for (const char* name : {"ADRESSE", "RUE", "VILLE", "CP"}) {
        auto* item = new CDataItem;
        item->SetTypeCode(CInformation::kTypeCode);
        item->SetName(name);
        doc.AddObject(item);
        items.push_back(item);
    }
    CDataItem* adresse = items[0];
    for (int i = 1; i <= 3; ++i)
        adresse->InsertComponent(-1, items[i]);
    ASSERT_EQ(adresse->GetId(), 1);
    const std::vector<BYTE> written = StoreDoc(doc);

    // The components RUE, VILLE, CP become RUE, a deleted object, RUE.
    const std::vector<BYTE> listed = vtest::FromHex("03 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00");
    const std::vector<BYTE> damaged = vtest::FromHex("03 00 00 00 02 00 00 00 63 00 00 00 02 00 00 00");
    std::vector<BYTE> bytes = written;
    auto at = std::search(bytes.begin(), bytes.end(), listed.begin(), listed.end());
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(std::search(at + 1, bytes.end(), listed.begin(), listed.end()), bytes.end());
    std::copy(damaged.begin(), damaged.end(), at);

    CMessageDoc copy;
    LoadDoc(copy, bytes);
    auto* loaded = DYNAMIC_DOWNCAST(CDataItem, copy.FindObject(CInformation::kTypeCode, "ADRESSE"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetComponentCount(), 1);
    EXPECT_EQ(loaded->GetComponent(0), copy.FindObject(CInformation::kTypeCode, "RUE"));
    // What is written back holds the one component.
    const std::vector<BYTE> rewritten = StoreDoc(copy);
    EXPECT_EQ(std::search(rewritten.begin(), rewritten.end(), damaged.begin(), damaged.end()), rewritten.end());
    CMessageDoc again;
    LoadDoc(again, rewritten);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CDataItem, again.FindObject(CInformation::kTypeCode, "ADRESSE"))->GetComponentCount(), 1);
}

TEST(ModelFileTest, MinimalCostPasswordHashChecksAsAnyOther)
{
    protection::UseMinimalHashCost(TRUE);
    const CString cheap = protection::StorePassword("Secret");
    protection::UseMinimalHashCost(FALSE);
    const CString interactive = protection::StorePassword("Secret");
    EXPECT_NE(cheap.Find("m=8,"), -1) << static_cast<LPCTSTR>(cheap);
    EXPECT_EQ(interactive.Find("m=8,"), -1) << static_cast<LPCTSTR>(interactive);
    for (const CString& stored : {cheap, interactive}) {
        EXPECT_TRUE(protection::IsHashed(stored));
        EXPECT_TRUE(protection::CheckPassword(stored, "sECRET"));
        EXPECT_FALSE(protection::CheckPassword(stored, "Secret2"));
    }
}

TEST(ModelFileTest, ResetDocumentIsANewDocumentAgain)
{
    vtest::IsolatedSettings settings;
    CMessageDoc fresh;
    CMessageDoc doc;
    {
        // Everything a read can change, and a few states a session sets.
        CMessageDoc built;
        BuildModel(built);
        built.SetPassword("Secret");
        built.GetOptionsMCD()->SetNameMaxLength(5);
        built.GetOptionsMLDR()->SetObjectDeletion(COptionsMLDR::kLeaveAlone);
        built.GetOptionsMGA()->SetConfirmActivityLinks(FALSE);
        built.GetDisplayOptions()->SetOption(3, 1);
        auto* type = new CUserType;
        type->m_strName = "MONTANT";
        built.GetUserTypes()->AddType(type);
        built.GetHeader()->SetOrigin("/tmp/origin.vdr", 3);
        built.GetHeader()->AddLinkedFile(7, "/tmp/mockup.vdr");
        LoadDoc(doc, StoreDoc(built));
    }
    ASSERT_EQ(doc.GetHeader()->GetLinkedFiles().GetCount(), 1);
    const LONG registeredId = doc.GetHeader()->GetLastObjectId();
    ASSERT_NE(doc.GetHeader()->FindRegistrationById(registeredId), nullptr);
    doc.SetInteractive(FALSE);
    doc.SetReadVersion(FALSE);
    doc.SetPathName("/tmp/model.vdr");
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.IsLocked());
    ASSERT_EQ(doc.GetObjects().size(), 3u);

    doc.ResetToNew(fresh);
    EXPECT_TRUE(doc.GetObjects().empty());
    EXPECT_TRUE(doc.GetSubModels().IsEmpty());
    EXPECT_EQ(doc.GetFirstFigurePosition(), nullptr);
    EXPECT_EQ(doc.GetHeader()->GetRegistrationCount(), 0);
    EXPECT_EQ(doc.GetHeader()->FindRegistrationById(registeredId), nullptr);
    EXPECT_TRUE(doc.GetHeader()->GetLinkedFiles().IsEmpty());
    EXPECT_TRUE(doc.GetHeader()->GetLinkedFilesByPath().IsEmpty());
    EXPECT_EQ(doc.GetHeader()->GetDocument(), &doc);
    EXPECT_EQ(doc.GetInformationList()->GetCount(), 0);
    EXPECT_EQ(doc.GetUndoHistory().GetSize(), 0);
    EXPECT_TRUE(doc.IsInteractive());
    EXPECT_TRUE(doc.GetReadVersion());
    EXPECT_TRUE(doc.IsNewDocument());
    EXPECT_FALSE(doc.IsLocked());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), CString());
    EXPECT_EQ(doc.GetFileVersion(), CMessageDoc::kCurrentFileVersion);

    // The file of the reset document is that of a document made now.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CMessageDoc made;
        made.SetModelKey(doc.GetModelKey());
        made.SetCreationTime(doc.GetCreationTime());
        const CTime before = CTime::GetCurrentTime();
        const std::vector<BYTE> expected = StoreDoc(made);
        const std::vector<BYTE> actual = StoreDoc(doc);
        if (CTime::GetCurrentTime() != before)
            continue; // the stored modification time moved on: try again
        EXPECT_EQ(vtest::Hex(actual), vtest::Hex(expected));
        return;
    }
    FAIL() << "the clock kept moving";
}

TEST(ModelFileTest, GeneratorOptionsSharingABucketStoreAgainByteForByte)
{
    vtest::IsolatedSettings settings;
    // More options than the map has buckets, so that some share one; the
    // last two keys hash alike (the text ends at the first zero byte).
    CMessageDoc doc;
    for (WORD option = 1; option <= 40; ++option) {
        auto* item = new CExtendedAttributeItem;
        item->SetValue(CString(std::to_string(option).c_str()));
        doc.SetGeneratorOption(3, option, item);
    }
    doc.GetGeneratorOptions().SetAt(CString(), new CExtendedAttributeItem);
    doc.GetGeneratorOptions().SetAt(CString("\0", 1), new CExtendedAttributeItem);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const CTime before = CTime::GetCurrentTime();
        const std::vector<BYTE> first = StoreDoc(doc);
        CMessageDoc copy;
        LoadDoc(copy, first);
        EXPECT_EQ(copy.GetGeneratorOptions().GetCount(), 42);
        const std::vector<BYTE> second = StoreDoc(copy);
        if (CTime::GetCurrentTime() != before)
            continue; // the stored modification time moved on: try again
        EXPECT_EQ(vtest::Hex(second), vtest::Hex(first));
        return;
    }
    FAIL() << "the clock kept moving";
}

TEST(ModelFileTest, FiguresAreStoredInTheOrderOfTheirIdsWhateverTheOrderTheyCameIn)
{
    vtest::IsolatedSettings settings;
    // Ids past the figure map's 15000 buckets share buckets with lower ones:
    // 15001 and 30002 come before 14999 in the buckets.
    const std::vector<LONG> ids = {2, 15001, 1, 30002, 14999};
    const auto store = [&](bool reversed) {
        CMessageDoc doc;
        std::vector<LONG> order = ids;
        if (reversed)
            std::reverse(order.begin(), order.end());
        for (LONG id : order) {
            auto* figure = new CFigure;
            figure->SetId(id);
            EXPECT_TRUE(doc.RegisterFigure(figure));
        }
        doc.SetLastFigureId(40000);
        doc.SetModelKey(0x12345678);
        return StoreDoc(doc);
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const CTime before = CTime::GetCurrentTime();
        const std::vector<BYTE> first = store(false);
        const std::vector<BYTE> second = store(true);
        CMessageDoc copy;
        LoadDoc(copy, first);
        const std::vector<BYTE> third = StoreDoc(copy);
        if (CTime::GetCurrentTime() != before)
            continue; // the stored modification time moved on: try again
        EXPECT_EQ(vtest::Hex(second), vtest::Hex(first));
        EXPECT_EQ(vtest::Hex(third), vtest::Hex(first));
        for (LONG id : ids)
            EXPECT_NE(copy.FindFigureById(id), nullptr) << id;
        const std::string hex = vtest::Hex(first);
        const size_t at14999 = hex.find("97 3A 00 00");
        const size_t at15001 = hex.find("99 3A 00 00");
        const size_t at30002 = hex.find("32 75 00 00");
        ASSERT_NE(at30002, std::string::npos);
        EXPECT_LT(at14999, at15001);
        EXPECT_LT(at15001, at30002);
        return;
    }
    FAIL() << "the clock kept moving";
}

TEST(ModelFileTest, AGeneratorOptionReplacedWhileReadingCannotBeReferredToAgain)
{
    vtest::IsolatedSettings settings;
    // The option's class and item are the archive's first two entries.
    CMessageDoc doc;
    auto* subModel = new CVuePartielle("Vue");
    subModel->SetId(1);
    doc.AddSubModel(subModel);
    auto* item = new CExtendedAttributeItem;
    item->SetValue("AAAA");
    doc.SetGeneratorOption(3, 12, item);
    std::vector<BYTE> bytes = StoreDoc(doc);
    const std::string text(bytes.begin(), bytes.end());
    // The option as written: its count, its key (a length and 10
    // characters), the item's class (tag, schema, name) and the item (its
    // value and two codes). It is written again with the key twice, the
    // second time with no item: the first item is deleted.
    constexpr size_t kKey = 11, kClass = 6 + 22, kItem = 5 + 4;
    const size_t value = text.find("\x04" "AAAA");
    ASSERT_NE(value, std::string::npos);
    const size_t count = value - kClass - kKey - 2;
    const size_t end = value + kItem;
    ASSERT_EQ(text.substr(count, 2), std::string("\x01\x00", 2));
    std::string patched = text.substr(0, count) + std::string("\x02\x00", 2) + text.substr(count + 2, end - count - 2) +
                          text.substr(count + 2, kKey) + std::string("\x00\x00", 2);
    // The sub-model list then refers back to that item.
    const size_t subModelClass = text.find("CVuePartielle", end);
    ASSERT_NE(subModelClass, std::string::npos);
    patched += text.substr(end, subModelClass - 6 - end) + std::string("\x02\x00", 2);
    CMessageDoc read;
    CMemFile file(std::vector<BYTE>(patched.begin(), patched.end()));
    CArchive ar(&file, CArchive::load);
    read.AttachArchive(ar);
    try {
        read.Serialize(ar);
        ADD_FAILURE() << "a reference to a deleted option was accepted";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::badIndex);
    }
}
