/*
 * Checks what model objects share through CMessageObject, and the map that finds them by name or
 * transformation code. Store and Load run an object through a memory archive attached to a
 * document, whose file version and clipboard mode decide the byte layout, while the archive's file
 * name gives the place that relative paths start from. CItem is a minimal concrete object, and Add
 * puts one in a document. Doubles for the workspace and the dialogs record calls or supply
 * answers, so placement and file association run without a user. The map is also compared, step by
 * step, with a std::map given the same operations.
 */
#include "records/ModelOptions.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/MapCodeToOb.h"
#include "foundation/MessageObject.h"
#include "platform/core/File.h"
#include "support/model/HostDoubles.h"
#include "support/model/ObjectDialogDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

std::vector<BYTE> Store(CMessageDoc& doc, const std::function<void(CArchive&)>& write, const char* path = "")
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // Attached before anything is written, because Serialize receives only the archive and has to
    // learn the version and mode of the document through it.
    doc.AttachArchive(ar);
    ar.m_strFileName = path;
    write(ar);
    // Closing flushes what the archive still buffers; without it the bytes read from the file
    // could lack their end.
    ar.Close();
    return file.Data();
}

// Besides reading, this checks that the reader consumed the whole input, so a field skipped or
// read too short fails here even if the values look right.
void Load(CMessageDoc& doc, const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read,
          const char* path = "")
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    ar.m_strFileName = path;
    read(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

// A model object of a given kind, as the concrete classes make them.
class CItem : public CMessageObject {
public:
    // The owned flag is what IsOwnedItem answers; the naming test uses it to have a rename
    // refused.
    explicit CItem(WORD type = 1, const CString& name = CString(), BOOL owned = FALSE) : m_owned(owned)
    {
        m_wTypeCode = type;
        m_strName = name;
    }
    BOOL IsOwnedItem() const override { return m_owned; }
    // Counts the calls and does nothing else, so a test can tell whether placement reached this
    // step.
    void UpdateExternalLink() override { ++m_externalUpdates; }
    CFigure* CreateViewer() override { return new CFigure; }
    BOOL m_owned;
    int m_externalUpdates = 0;
};

// The tests do not delete the result themselves; it must not be used once the document has deleted
// the object.
CItem* Add(CMessageDoc& doc, const CString& name, WORD type = 1)
{
    auto* item = new CItem(type, name);
    doc.AddObject(item);
    return item;
}

// id 3 | "CLIENT" | type 1, codes 2 and 0 | "A" | "" | no file, both forms | kind 0 | viewer ids [5]
const std::string kObjectBytes = "03 00 00 00 06 43 4C 49 45 4E 54 01 00 02 00 00 00 01 41 00 00 00 00 00 "
                                 "01 00 00 00 05 00 00 00";

} // namespace

TEST(MessageObject, ArchiveAtCurrentVersionAndInClipboardMode)
{
    CMessageDoc doc;
    CItem item(1, "CLIENT");
    // The item is never added to the document, so its id and that of the viewer are set by hand to
    // give known bytes.
    item.SetId(3);
    item.SetTransformCode(2);
    item.SetAnnotation("A");
    CFigure viewer;
    viewer.SetId(5);
    item.AddViewer(&viewer);
    const auto bytes = Store(doc, [&](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), kObjectBytes);

    CMessageObject back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetName(), "CLIENT");
    EXPECT_EQ(back.GetTypeCode(), 1);
    EXPECT_EQ(back.GetTransformCode(), 2);
    EXPECT_EQ(back.GetViewerIds().GetSize(), 1);
    // Writing the loaded object again must give the same bytes, which also covers fields that have
    // no check of their own above.
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), kObjectBytes);

    // The clipboard carries the origin record instead of the viewer ids.
    doc.SetClipboardMode(TRUE);
    doc.SetModelKey(0x11223344);
    const auto clip = Store(doc, [&](CArchive& ar) { item.Serialize(ar); });
    // Each byte takes three characters with its space, so the substring keeps the first 24 bytes,
    // up to and including the kind. Then come a zero word, the model key low byte first, the
    // object id 3 and the flag 1.
    EXPECT_EQ(vtest::Hex(clip), kObjectBytes.substr(0, 24 * 3) + "00 00 44 33 22 11 03 00 00 00 01 00 00 00");
    CMessageObject pasted;
    Load(doc, clip, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetOrigin().modelKey, 0x11223344u);
    EXPECT_EQ(pasted.GetOrigin().objectId, 3);
    EXPECT_EQ(pasted.GetOrigin().flag, 1);
    EXPECT_EQ(pasted.GetViewerIds().GetSize(), 0);
}

TEST(MessageObject, AssociatedFileFollowsTheModelOrStaysWhereItWas)
{
    vtest::TempDir dir;
    std::filesystem::create_directories(dir.File("a/models"));
    std::filesystem::create_directories(dir.File("a/docs"));
    std::filesystem::create_directories(dir.File("b/models"));
    // The file has to exist, its content does not matter. There is no b/docs, so the relative form
    // read against the moved model leads nowhere and the full path has to serve.
    vtest::WriteAll(dir.File("a/docs/plan.doc"), "x");
    const std::string modelA = dir.File("a/models/m.mcd");
    const std::string modelB = dir.File("b/models/m.mcd");
    const CString plan = dir.File("a/docs/plan.doc").c_str();

    CMessageDoc doc;
    CItem item;
    item.SetAssociatedFile(plan, 1);
    const auto bytes = Store(doc, [&](CArchive& ar) { item.Serialize(ar); }, modelA.c_str());
    // Checked after storing, because the relative form needs the model's own path, which arrives
    // with the archive: from a/models one step up leads to docs.
    EXPECT_EQ(item.GetAssociatedFileRelative(), "../docs/plan.doc");

    // The model moved, the file stayed: found through the stored full path,
    // and the relative form is made again from the new place.
    CMessageObject moved;
    Load(doc, bytes, [&](CArchive& ar) { moved.Serialize(ar); }, modelB.c_str());
    EXPECT_EQ(moved.GetAssociatedFile(), plan);
    // From b/models two steps up reach the common folder, then the path goes down into a/docs.
    EXPECT_EQ(moved.GetAssociatedFileRelative(), "../../a/docs/plan.doc");
    EXPECT_EQ(moved.GetAssociatedFileKind(), 1);

    // Version 121 has no full path: the relative form against the model file gives it.
    doc.SetFileVersion(121);
    // The version is changed before this call, so the same item is now written in the older
    // layout, without its full path.
    const auto old = Store(doc, [&](CArchive& ar) { item.Serialize(ar); }, modelA.c_str());
    CMessageObject fromOld;
    Load(doc, old, [&](CArchive& ar) { fromOld.Serialize(ar); }, modelA.c_str());
    EXPECT_EQ(fromOld.GetAssociatedFile(), plan);

    // Before version 100 the object was a figure; its own words follow the texts.
    doc.SetFileVersion(99);
    CMessageObject legacy;
    // Texts are a length byte and their characters, words have the low byte first, so 7, 0 reads
    // as 7. The dropped texts x and y must still be consumed, or the option word and the kind
    // would be read from the wrong place.
    const std::vector<BYTE> v99 = {
        0, 0, 0, 0, 1, 0, 0, 0,             // figure: reserved words, shared style, no placements
        1, 'E', 4, 0, 0, 0, 0, 0, 0, 0,     // name "E", type 4, no codes, no texts
        0,                                  // relative form
        9, 9, 1, 'x', 1, 'y', 7, 0, 1, 0,  // skipped word, two dropped texts, figure option word, kind
    };
    Load(doc, v99, [&](CArchive& ar) { legacy.Serialize(ar); });
    EXPECT_EQ(legacy.GetName(), "E");
    EXPECT_EQ(legacy.GetFigureOptionWord(), 7u);
    EXPECT_EQ(legacy.GetAssociatedFileKind(), 1);
}

TEST(MessageObject, CharacteristicsByCode)
{
    CMessageDoc doc;
    CItem item(6, "NUM");
    item.SetTransformCode(12);
    item.SetAnnotation("note");
    item.SetText("libre");
    item.SetAssociatedFile("/x/p.bmp", 1);
    // Each row gives a code, the kind of value returned and its text. Numbers come back as text
    // too: type 6 as "6" and transformation code 12 as "12".
    const struct {
        WORD code;
        int kind;
        const char* text;
    } cases[] = {
        {1, kCaractText, "NUM"},       {2, kCaractNumber, "6"},      {4, kCaractNumber, "12"},
        {7, kCaractLongText, "note"},  {8, kCaractLongText, "libre"}, {9, kCaractPicture, "/x/p.bmp"},
        {50, kCaractNumber, "0"},      {307, kCaractText, "/x/p.bmp"}, {400, kCaractYesNo, "NON"},
        {402, kCaractYesNo, "NON"},    {5, kCaractNone, "unchanged"}, {308, kCaractNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Set again for each row, to tell two refusals apart: code 5 leaves the text as it was,
        // while 308 empties it, though both answer kCaractNone.
        CString text = "unchanged";
        EXPECT_EQ(item.GetCharacteristic(nullptr, 0, c.code, text, 0, FALSE), c.kind);
        EXPECT_EQ(text, c.text);
    }
    // Code 9 answers by the file's kind: kind 1 gave a picture above, kind 0 gives a plain file.
    item.SetAssociatedFile("/x/p.doc", 0);
    CString text;
    EXPECT_EQ(item.GetCharacteristic(nullptr, 0, 9, text, 0, FALSE), kCaractFile);

    // 400 to 402 read the registration of the model-file header: subscribed,
    // followed (second mark), and followed by another model.
    CItem* follower = Add(doc, "SUIVEUR");
    CItem* followed = Add(doc, "SUIVI");
    CItem* alone = Add(doc, "SEUL");
    // The results are used without a null check: this relies on Add having given each object a
    // registration in the header under its id.
    doc.GetHeader()->FindRegistrationById(follower->GetId())->AddSubscription(7, 0x11, "/m/source.mcd");
    doc.GetHeader()->FindRegistrationById(followed->GetId())->AddSubscriber(8, 0x22, "/m/abonne.mcd");
    // The answers stand in the order of codes 400, 401 and 402. A single subscriber turns both 401
    // and 402 to OUI for the followed object, while a subscription turns only 400 for the
    // follower.
    const struct {
        CItem* object;
        const char* answers[3];
    } subscriptions[] = {
        {follower, {"OUI", "NON", "NON"}},
        {followed, {"NON", "OUI", "OUI"}},
        {alone, {"NON", "NON", "NON"}},
    };
    for (const auto& c : subscriptions)
        for (WORD code = 400; code <= 402; ++code) {
            SCOPED_TRACE(c.object->GetName().ToUtf8() + " " + std::to_string(code));
            EXPECT_EQ(c.object->GetCharacteristic(nullptr, 0, code, text, 0, FALSE), kCaractYesNo);
            EXPECT_EQ(text, c.answers[code - 400]);
        }

    // The two calls differ for the name: SetImportedCharacteristic replaces it under code 1,
    // ImportCharacteristic leaves it alone. For code 8 the import does take effect.
    item.SetImportedCharacteristic(1, "NOUVEAU");
    item.ImportCharacteristic(1, "IGNORE");
    item.ImportCharacteristic(8, "autre");
    EXPECT_EQ(item.GetName(), "NOUVEAU");
    EXPECT_EQ(item.GetExchangeText(8), "autre");
    EXPECT_EQ(item.GetDisplayName("", FALSE), "NOUVEAU");
}

TEST(MessageObject, NamesAreMadeUniqueWithinTheirLength)
{
    CMessageDoc doc;
    CItem* client = Add(doc, "CLIENT");
    Add(doc, "CLIENT_1");
    Add(doc, "CLIENT", 2); // another kind does not count
    client->SetTransformCode(4);
    // CLIENT and CLIENT_1 are taken among objects of type 1, so the copy becomes CLIENT_2. It gets
    // its own id and a transformation code of 0 instead of 4.
    CMessageObject* copy = client->Duplicate(&doc, "");
    EXPECT_EQ(copy->GetName(), "CLIENT_2");
    EXPECT_EQ(copy->GetTransformCode(), 0);
    EXPECT_NE(copy->GetId(), client->GetId());
    // The search by name ignores case.
    EXPECT_EQ(doc.FindObject(1, "client_2"), copy);

    Add(doc, "NOM");
    Add(doc, "NOM1");
    Add(doc, "NOM2");
    CItem fresh;
    // The object only knows the document and is not in it, so NormalizeName can look up the names
    // in use without counting this object among them.
    fresh.SetDocument(&doc);
    // The counter here has no underscore, unlike in Duplicate: NOM, NOM1 and NOM2 are taken, so
    // NOM3 results. With a maximum of 3, NOM is cut to NO to make room for the 1. With a maximum
    // of 1 it is cut to N, which is still free at this point.
    const struct {
        int maxLength;
        const char* name;
        const char* previous;
        const char* result;
    } cases[] = {
        {32, "NOM", "X", "NOM3"},
        {32, "nom", "NOM", "nom"},      // its own name in another case: kept
        {32, "AUTRE", "X", "AUTRE"},
        {6, "CLIENTS", "X", "CLIEN1"},  // CLIENT is taken: cut to leave room for the counter
        {3, "NOM", "X", "NO1"},
        {1, "NOM", "X", "N"},
        {1, "N", "X", "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetOptionsMCD()->SetNameMaxLength(c.maxLength);
        EXPECT_EQ(fresh.NormalizeName(c.name, c.previous), c.result);
    }
    // A maximum no longer than the counter text cannot be kept: the name
    // stays unique instead of the search never ending.
    Add(doc, "N");
    doc.GetOptionsMCD()->SetNameMaxLength(1);
    // N is taken by now, and the answer has two characters although the maximum is 1: uniqueness
    // wins over length.
    EXPECT_EQ(fresh.NormalizeName("N", "X"), "N1");

    // Owned items are renamed through their owner.
    CItem owned(7, "ID", TRUE);
    owned.SetDocument(&doc);
    // No object of type 7 is called NOM, so the refusal comes from ownership and not from a clash
    // of names.
    EXPECT_FALSE(owned.Rename("NOM"));
    EXPECT_EQ(owned.GetName(), "ID");
}

TEST(MessageObject, PlacementCallsTheExternalLinkUnlessTheNameEndsInColonDigits)
{
    // The call is left out only when at least one digit follows the colon and nothing else does.
    // "Commande:" has no digit and "Commande:A1" has a letter, so both still call.
    const struct {
        const char* name;
        int calls;
    } cases[] = {{"Commande:12", 0}, {"Commande:A1", 1}, {"Commande:", 1}, {"Commande", 1}};
    for (const auto& c : cases) {
        CItem item(1, c.name);
        // A null list of registrations is accepted: there is then nothing to relink.
        item.PlaceFigures(&item, nullptr);
        EXPECT_EQ(item.m_externalUpdates, c.calls) << c.name;
    }
}

TEST(MessageObject, PlacementRelinksTheDetailOfItsOwnRegistrationsAndUsesThemUp)
{
    // Records each relink with its arguments and does not pass it on to the base.
    struct Links : vtest::InstalledWorkspace {
        void SetDetailSubModel(CMessageObject* object, const CString& path, WORD code, const CString& name) override
        {
            calls.push_back({object, path, code, name});
        }
        struct Call {
            CMessageObject* object;
            CString path;
            WORD code;
            CString name;
        };
        std::vector<Call> calls;
    } workspace;
    CMessageDoc doc;
    CItem* item = Add(doc, "Commande");
    CDocumentHeader* header = doc.GetHeader();
    // Builds a registration outside the header's own set, with a detail sub-model recorded on it.
    // The caller has to see to its deletion unless PlaceFigures uses it up.
    auto kept = [&](WORD type, const char* name, WORD code) {
        auto* registration = new CProjectObject(header);
        registration->SetTypeCode(type);
        registration->SetName(name);
        header->SetDetailSubModel(registration, "Détail", code, "/m/detail.mga");
        return registration;
    };
    // Three candidates, of which one fits in both type and name. Their codes 4, 3 and 5 differ, so
    // the recorded code shows which registration was used.
    CObList registrations;
    CProjectObject* otherType = kept(2, "COMMANDE", 4);
    registrations.AddTail(otherType);
    registrations.AddTail(kept(1, "COMMANDE", 3)); // the name in another case is the object's
    CProjectObject* otherName = kept(1, "CLIENT", 5);
    registrations.AddTail(otherName);

    item->PlaceFigures(item, &registrations);
    // An assertion that stops the test, because the lines below index the first call.
    ASSERT_EQ(workspace.calls.size(), 1u);
    EXPECT_EQ(workspace.calls[0].object, item);
    EXPECT_EQ(workspace.calls[0].path, "/m/detail.mga");
    EXPECT_EQ(workspace.calls[0].code, 3);
    EXPECT_EQ(workspace.calls[0].name, "Détail");
    ASSERT_EQ(registrations.GetCount(), 2);
    EXPECT_EQ(registrations.GetHead(), otherType);
    EXPECT_EQ(registrations.GetTail(), otherName);
    // The list holds bare pointers and deletes none of them, so the two left over are deleted
    // here. The one that matched was used up by PlaceFigures and must not be touched again.
    delete otherType;
    delete otherName;
}

TEST(MessageObject, ViewersAreWalkedByPositionAndDieWithTheirObject)
{
    CMessageDoc doc;
    CItem* item = Add(doc, "E");
    EXPECT_EQ(item->GetFirstViewerPosition(), -1);
    CFigure* first = item->CreateFigure(&doc);
    CFigure* second = item->CreateFigure(&doc);
    ASSERT_NE(first, nullptr);
    // The walk moves the position on with each figure and sets it to -1 after the last; asking
    // once more at -1 gives null.
    int position = item->GetFirstViewerPosition();
    EXPECT_EQ(item->GetNextViewer(position), first);
    EXPECT_EQ(item->GetNextViewer(position), second);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(item->GetNextViewer(position), nullptr);
    EXPECT_EQ(item->GetViewerAt(2), nullptr);

    // Removing a viewer only detaches it, so the figure can be added again. It then goes to the
    // end, and the order becomes second, first.
    item->RemoveViewer(first);
    item->AddViewer(first);
    EXPECT_EQ(item->GetViewerAt(1), first);
    // The ids are taken beforehand, since both figures are deleted along with the object and their
    // pointers are no longer valid.
    const LONG ids[] = {first->GetId(), second->GetId()};
    doc.DeleteObject(item, 1);
    EXPECT_EQ(doc.FindFigureById(ids[0]), nullptr);
    EXPECT_EQ(doc.FindFigureById(ids[1]), nullptr);
    EXPECT_EQ(doc.FindObject(1, "E"), nullptr);
}

TEST(MapCodeToOb, KeysByNameAndByTransformationCode)
{
    // The type fills five digits, so type and name cannot run into each other: type 1 with "2A"
    // gives 000012A, type 12 with "A" gives 00012A. The code key adds ten digits for the code and
    // ten for the sub-code.
    EXPECT_EQ(CMapCodeToOb::NameKey(1, "Client A"), "00001Client A");
    EXPECT_EQ(CMapCodeToOb::CodeKey(6, 12, 3), "000060000000012|0000000003");

    CItem first(6, "X"), second(6, "X"), plain(6, "Y");
    first.SetTransformCode(12);
    first.SetTransformSubCode(3);
    CMapCodeToOb map;
    map.AddByName(&first);
    map.AddByTransformCode(&first);
    // Same type and name as first, so this replaces it under the name key, while first stays
    // reachable by its code. With plain not entered by code 0, two entries remain.
    map.AddByName(&second);
    map.AddByTransformCode(&plain); // code 0: never entered
    EXPECT_EQ(map.FindByName(6, "X"), &second);
    EXPECT_EQ(map.FindByName(6, "x"), nullptr);
    EXPECT_EQ(map.FindByCode(6, 12, 3), &first);
    EXPECT_EQ(map.GetCount(), 2);
    // Only the name key goes; the code key is an entry of its own and still leads to first.
    map.RemoveByName(6, "X");
    EXPECT_EQ(map.FindByName(6, "X"), nullptr);
    EXPECT_EQ(map.FindByCode(6, 12, 3), &first);

    POSITION pos = map.GetStartPosition();
    CString key;
    EXPECT_EQ(map.GetNextObject(pos, key), &first);
    EXPECT_EQ(key, "000060000000012|0000000003");
    EXPECT_EQ(pos, nullptr);
}

// The map answers as an ordered map of the same keys does, through growth
// past many entries, replacements, removals and keys entered again after
// their removal; keys that differ in one byte, an empty name, a name with a
// zero byte and names longer than a block of keys included. A walk gives
// every entry once, also when each entry it gives is removed at once.
TEST(MapCodeToOb, AnswersAsAnOrderedMapThroughGrowthAndRemovals)
{
    // The length 3 is given for the name with a zero byte because a plain C string would end at
    // it. The two longest names agree in their first 20000 bytes and differ only by the final y.
    std::vector<CString> names{CString(), CString("A"), CString("a"), CString("AB"), CString("A\0B", 3),
                               CString(std::string(20000, 'x').c_str()),
                               CString((std::string(20000, 'x') + "y").c_str())};
    for (int i = 0; i < 2500; ++i)
        names.push_back(CString(("Name " + std::to_string(i)).c_str()));
    CItem values[3]{CItem(1, "V0"), CItem(1, "V1"), CItem(1, "V2")};

    CMapCodeToOb map;
    std::map<std::string, CObject*> model;
    // A fixed seed makes each run the same, so the step number shown by a failure can be reached
    // again.
    std::uint32_t random = 2024;
    // The lowest bits of such a generator repeat after a few steps, so eight of them are dropped
    // before the small remainders are taken. The unsigned arithmetic wraps by definition.
    auto next = [&random] { return (random = random * 1103515245u + 12345u) >> 8; };
    // About 2500 names under three types give some 7500 possible keys, so 40000 steps come back to
    // the same keys often enough to replace, remove and enter them again.
    for (int step = 0; step < 40000; ++step) {
        const WORD typeCode = static_cast<WORD>(next() % 3);
        const CString& name = names[next() % names.size()];
        const CString key = CMapCodeToOb::NameKey(typeCode, name);
        CObject* value = &values[next() % 3];
        // Half of the values set an entry, a quarter remove and a quarter look up, so the map
        // tends to grow while keys still leave it.
        switch (next() % 4) {
        case 0:
        case 1:
            map.SetAt(key, value);
            model[key.Bytes()] = value;
            break;
        case 2:
            // Both sides perform their removal here, and must agree on whether the key was
            // present.
            ASSERT_EQ(map.RemoveKey(key) != FALSE, model.erase(key.Bytes()) != 0) << step;
            break;
        default: {
            const auto found = model.find(key.Bytes());
            ASSERT_EQ(map.FindByName(typeCode, name), found == model.end() ? nullptr : found->second) << step;
        }
        }
        ASSERT_EQ(map.GetCount(), static_cast<int>(model.size())) << step;
    }
    for (const auto& [key, value] : model) {
        CObject* found = nullptr;
        // The key is rebuilt with its size, so that the name holding a zero byte is looked up
        // whole.
        ASSERT_TRUE(map.Lookup(CString(key.data(), static_cast<int>(key.size())), found));
        EXPECT_EQ(found, value);
    }

    // The walk, each entry removed as soon as it is given.
    std::map<std::string, CObject*> walked;
    // GetNextAssoc has moved the position on before the entry is removed, so the walk must survive
    // the loss of the entry it has just given.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        CObject* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        // The insertion reports false for a key already seen, which catches an entry given twice.
        EXPECT_TRUE(walked.emplace(key.Bytes(), value).second);
        EXPECT_TRUE(map.RemoveKey(key));
    }
    EXPECT_EQ(walked, model);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);

    // Entered again after all went, under the same keys and by name.
    CItem item(7, "Entity");
    // AddByName answers with what the key held before: null the first time, the item itself the
    // second, and null again once RemoveAll has emptied the map.
    EXPECT_EQ(map.AddByName(&item), nullptr);
    EXPECT_EQ(map.AddByName(&item), &item);
    EXPECT_EQ(map.FindByName(7, "Entity"), &item);
    map.RemoveAll();
    EXPECT_EQ(map.FindByName(7, "Entity"), nullptr);
    EXPECT_EQ(map.AddByName(&item), nullptr);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(MessageObject, AssociatedFileFollowsTheChoiceOfItsDialog)
{
    vtest::IsolatedSettings settings;
    vtest::ObjectDialogDouble dialogs;
    CMessageDoc doc;
    CItem* item = Add(doc, "CLIENT");
    item->SetAssociatedFile("C:\\docs\\old.doc", 1);
    // Cleared after the file is set, so that the flag shows only what AssociateFile does.
    doc.SetModifiedFlag(FALSE);

    // Cancelled: nothing changes; the dialog starts in the file's folder, picture ticked.
    item->AssociateFile(nullptr);
    // Exactly one dialog was asked for, and with no answer set up the double leaves the choice
    // cancelled.
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"ChooseAssociatedFile"});
    EXPECT_EQ(item->GetAssociatedFile(), CString("C:\\docs\\old.doc"));
    EXPECT_FALSE(doc.IsModified());

    CString folder;
    BOOL image = FALSE;
    // Keeps what the dialog was offered, and answers with a path but leaves the picture setting of
    // the choice at its default.
    dialogs.associatedFile = [&](const CString&, const CString& start, BOOL picture) {
        folder = start;
        image = picture;
        AssociatedFileChoice choice;
        choice.action = AssociatedFileChoice::kAttach;
        choice.path = "/data/new.txt";
        return choice;
    };
    item->AssociateFile(nullptr);
    // The start folder is the old path up to its last backslash, without the backslash.
    EXPECT_EQ(folder, CString("C:\\docs"));
    EXPECT_TRUE(image);
    EXPECT_EQ(item->GetAssociatedFile(), CString("/data/new.txt"));
    // The kind follows the new choice: it was 1 for the old file and drops to 0.
    EXPECT_EQ(item->GetAssociatedFileKind(), 0);
    EXPECT_TRUE(doc.IsModified());

    dialogs.associatedFile = [](const CString&, const CString&, BOOL) {
        AssociatedFileChoice choice;
        choice.action = AssociatedFileChoice::kDetach;
        return choice;
    };
    item->AssociateFile(nullptr);
    // Detaching empties the path, with no file needed in the choice.
    EXPECT_TRUE(item->GetAssociatedFile().IsEmpty());
}
