/*
 * Checks the data object's archive format, its size and volume characteristics, and the state
 * types it holds. The archive test compares bytes at the current version, then loads hand-built
 * parts of older versions and saves them again. The other tests build state types with
 * NewStateType, hand them to a data object and read them back through ListStates or by row. The
 * last two add states from outside: first from a list of state objects, then from whole processing
 * models reached through a workspace double.
 */
#include "DataObjectBytes.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/DataObject.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/StateTypes.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

using namespace dataobject_bytes;

namespace {

// Gives each state its own name plus " desc" as description, so a test can tell the two texts
// apart. Index -1 appends, which keeps the states in the order given. The tests pass the result to
// AddStateType and leave it to the data object from then on.
CTypeEtat* NewStateType(const CString& name, const CString& label, std::initializer_list<const char*> states)
{
    auto* stateType = new CTypeEtat;
    stateType->SetName(name);
    stateType->SetDescription(label);
    for (const char* state : states)
        stateType->AddState(new CEtatItem(state, CString(state) + " desc"), -1);
    return stateType;
}

CString Characteristic(CDataObject& object, WORD code, int* kind = nullptr)
{
    // A start value no characteristic returns: a call that leaves the text alone then fails the
    // comparison with an empty string.
    CString text = "untouched";
    const int k = object.GetCharacteristic(nullptr, 0, code, text, -1, TRUE);
    if (kind)
        *kind = k;
    return text;
}

// Estimated size 250, occurrences 12345, calculated 40; state type "Statut"
// (label "S") with the state "LIVREE" ("ok").
const std::string kDataPart = "FA 00 00 00 39 30 00 00 28 00 00 00";
// Serves both ways: as the expected end of a stored object and as input for the older versions
// that hold state types.
const std::string kStateTypes = "01 00 FF FF 00 00 09 00 43 54 79 70 65 45 74 61 74 06 53 74 61 74 75 74 01 53 "
                                "01 00 FF FF 00 00 09 00 43 45 74 61 74 49 74 65 6D 06 4C 49 56 52 45 45 02 6F 6B";

} // namespace

TEST(DataObject, ArchiveAtCurrentVersionAndOlderBranches)
{
    CMessageDoc doc;
    CDataObject object;
    object.SetId(2);
    object.SetCharacteristic(26, "250");
    object.SetCharacteristic(28, "12345");
    // Set directly because characteristic 27 does not accept a value through SetCharacteristic.
    object.SetCalculatedSize(40);
    CTypeEtat* statut = NewStateType("Statut", "S", {});
    statut->AddState(new CEtatItem("LIVREE", "ok"), -1);
    object.AddStateType(statut, -1);

    // The qualified call stores the base part alone. Its length tells where the data object's own
    // bytes begin in the full archive.
    const auto master = Store(doc, [&](CArchive& ar) { object.CMasterObject::Serialize(ar); });
    const auto bytes = Store(doc, [&](CArchive& ar) { object.Serialize(ar); });
    // Must stop the test on failure, as the ranges below run up to master.size() and would pass
    // the end of a shorter buffer.
    ASSERT_GT(bytes.size(), master.size());
    EXPECT_EQ(vtest::Hex(std::vector<BYTE>(bytes.begin(), bytes.begin() + master.size())), vtest::Hex(master));
    EXPECT_EQ(vtest::Hex(std::vector<BYTE>(bytes.begin() + master.size(), bytes.end())), kDataPart + " " + kStateTypes);

    CDataObject back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetOccurrences(), 12345u);
    // Storing the loaded object again and comparing all bytes also covers the fields that have no
    // check of their own here.
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { back.Serialize(ar); }), bytes);

    // Before 16 the sizes end the part; 16 to 29 add the linked names before
    // the state types; from 30 the state types follow the sizes.
    const struct {
        WORD version;
        std::string tail;
        const char* linkedObject;
        int stateTypes;
    } cases[] = {
        {12, "", "", 0},
        {20, " 03 4F 42 4A 03 4D 4F 44 " + kStateTypes, "OBJ", 1},
        {30, " " + kStateTypes, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Must come before the load and match the version given to LegacyMasterPart, since both
        // the base part and the tail change with it. Load also expects no bytes left over, so a
        // branch that reads too little fails.
        doc.SetFileVersion(c.version);
        CDataObject legacy;
        Load(doc, FromHex(LegacyMasterPart(c.version) + " " + kDataPart + c.tail),
             [&](CArchive& ar) { legacy.Serialize(ar); });
        EXPECT_EQ(legacy.GetEstimatedSize(), 250u);
        EXPECT_EQ(legacy.GetCalculatedSize(), 40u);
        EXPECT_EQ(legacy.GetLinkedObjectName(), c.linkedObject);
        EXPECT_EQ(legacy.GetStateTypes().GetCount(), c.stateTypes);

        // Saved again, the linked names are gone.
        doc.SetFileVersion(CMessageDoc::kCurrentFileVersion);
        const auto saved = Store(doc, [&](CArchive& ar) { legacy.Serialize(ar); });
        const auto savedMaster = Store(doc, [&](CArchive& ar) { legacy.CMasterObject::Serialize(ar); });
        // An object without state types still writes its list, as a count of zero.
        EXPECT_EQ(vtest::Hex(std::vector<BYTE>(saved.begin() + savedMaster.size(), saved.end())),
                  kDataPart + " " + (c.stateTypes ? kStateTypes : "00 00"));
    }
}

TEST(DataObject, SizeAndVolumeCharacteristics)
{
    CDataObject object;
    // On a new object these are blank rather than "0", yet still reported as numbers.
    for (WORD code : {26, 27, 28, 29, 30}) {
        int kind = 0;
        EXPECT_EQ(Characteristic(object, code, &kind), "") << code;
        EXPECT_EQ(kind, kCaractNumber);
    }
    object.SetCharacteristic(26, "250");
    object.SetCharacteristic(28, "12345");
    object.SetCharacteristic(27, "99"); // computed: not settable
    // The text shown and the text exchanged differ for computed values. The unset calculated size
    // shows blank but is exchanged as 0, while 29 is shown but exchanged as blank. It is the
    // estimated size times the occurrences in thousands: 250 x 12345 = 3086250 gives 3086.
    const struct {
        WORD code;
        const char* shown;
        const char* exchanged;
    } cases[] = {
        {26, "250", "250"}, {27, "", "0"}, {28, "12345", "12345"}, {29, "3086", ""}, {30, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Characteristic(object, c.code), c.shown);
        EXPECT_EQ(object.GetExchangeText(c.code), c.exchanged);
    }
    // The program's own exchange reads the calculated size back too.
    object.ImportCharacteristic(27, "1000");
    object.SetImportedCharacteristic(27, "7");
    // 1000 x 12345 in thousands is 12345, so the imported 1000 counts. Had the 7 replaced it, the
    // result would be 86.
    EXPECT_EQ(Characteristic(object, 30), "12345");
    EXPECT_EQ(Characteristic(object, 5, nullptr), ""); // the label, from the named object
}

TEST(DataObject, StateTypesListRowsAndCopies)
{
    CMessageDoc doc;
    auto* object = new CDataObject;
    doc.AddObject(object);
    CTypeEtat* statut = NewStateType("Statut", "cycle", {"OUVERTE", "LIVREE"});
    CTypeEtat* paiement = NewStateType("Paiement", "P", {"PAYEE"});
    EXPECT_TRUE(object->AddStateType(paiement, -1));
    // Index 0 puts Statut before Paiement although it was added second; the row numbers below rest
    // on this order.
    EXPECT_TRUE(object->AddStateType(statut, 0));
    // A state type already in the list is refused, and the count stays at 2.
    EXPECT_FALSE(object->AddStateType(statut, -1));
    EXPECT_EQ(object->GetStateTypes().GetCount(), 2);
    EXPECT_EQ(object->FindStateType("Statut"), statut);
    // This lookup is case-sensitive, unlike the merging of state objects tested further down.
    EXPECT_EQ(object->FindStateType("statut"), nullptr);

    // Rows of the states: the state type's name and label on its first row only.
    const struct {
        int row;
        WORD code;
        const char* text;
        int kind;
    } rows[] = {
        {0, 1, "OUVERTE", kCaractText},    {0, 35, "Statut", kCaractText}, {0, 5, "cycle", kCaractText},
        {1, 35, "", kCaractText},          {1, 8, "LIVREE desc", kCaractLongText},
        {2, 35, "Paiement", kCaractText},  {2, 77, "", kCaractText},        {3, 1, "", kCaractText},
        {-1, 1, "", kCaractText},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.row << " code " << r.code);
        CString text = "x";
        EXPECT_EQ(object->GetStateRowCharacteristic(r.code, text, r.row), r.kind);
        EXPECT_EQ(text, r.text);
    }

    // A copy owns its own records.
    CVRObject* copy = nullptr;
    object->Clone(&copy, 0, 0, FALSE);
    // The original goes first, so a state type shared with the copy would already be gone when the
    // copy is read below.
    doc.DeleteObject(object, 99);
    auto* copied = static_cast<CDataObject*>(copy);
    CObList types, states;
    copied->ListStates(types, states);
    ASSERT_EQ(states.GetCount(), 3);
    EXPECT_EQ(static_cast<CEtatItem*>(states.GetTail())->GetName(), "PAYEE");
    EXPECT_EQ(static_cast<CTypeEtat*>(types.GetHead())->GetDescription(), "cycle");
    EXPECT_TRUE(copied->RemoveStateType(copied->FindStateType("Paiement")));
    // RemoveStateType only takes the record out of the copy, so the test has to delete it. The
    // list was filled before the removal and still holds the pointer at its tail.
    delete types.GetTail();
    delete copied;
}

TEST(DataObject, MergingStateObjectsIgnoresCase)
{
    CDataObject object;
    object.SetName("COMMANDE");
    object.AddStateType(NewStateType("statut", "", {"LIVREE"}), -1);

    // These live on the stack and the list merely points to them; the merge turns them into state
    // items of the object's own. Their names read object, state type, state, separated by dots.
    CMessageObject livree, annulee, ouverte;
    livree.SetName("Commande.Statut.Livree");
    livree.SetText("remise au client");
    annulee.SetName("Commande.Statut.Annulee");
    ouverte.SetName("Commande.Cycle.Ouverte");
    CObList stateObjects;
    stateObjects.AddTail(&livree);
    stateObjects.AddTail(&annulee);
    stateObjects.AddTail(&ouverte);
    object.MergeStateObjects(stateObjects);

    CObList types, states;
    object.ListStates(types, states);
    ASSERT_EQ(states.GetCount(), 3);
    const auto* first = static_cast<CEtatItem*>(states.GetHead());
    // The state already present keeps its spelling and takes over the text; no second "Livree" is
    // added.
    EXPECT_EQ(first->GetName(), "LIVREE");
    EXPECT_EQ(first->GetDescription(), "remise au client");
    EXPECT_EQ(static_cast<CEtatItem*>(states.GetAt(states.FindIndex(1)))->GetName(), "Annulee");
    // No state type of this name existed, so the merge created one at the end of the list.
    EXPECT_EQ(object.FindStateType("Cycle"), types.GetTail());
    EXPECT_EQ(static_cast<CEtatItem*>(states.GetTail())->GetName(), "Ouverte");
}

// The chosen processing models give the object their state objects of its
// name; a model opened for it is closed again, an open one stays.
TEST(DataObject, StatesComeFromTheChosenProcessingModels)
{
    struct Model : CMessageDoc {
        // Counts without calling the base class, so the model, a local of the test, is still there
        // to be checked after it was closed.
        void OnCloseDocument() override { ++closes; }
        CEtatObject* AddState(const char* name, const char* description)
        {
            auto* state = new CEtatObject;
            state->SetName(name);
            state->SetDescription(description);
            AddObject(state);
            return state;
        }
        int closes = 0;
    } open, closed;
    struct Opening : vtest::InstalledWorkspace {
        // Stands in for opening a model: one path yields the model and reports it as newly opened,
        // which obliges the caller to close it. Any other path yields null, like a file that
        // cannot be read.
        CDocument* OpenOrActivateModelInWorkspace(const CString& path, BOOL& newlyOpened) override
        {
            asked.push_back(path);
            newlyOpened = path == "/m/b.mga";
            return newlyOpened ? model : nullptr;
        }
        CMessageDoc* model = nullptr;
        std::vector<CString> asked;
    } workspace;
    workspace.model = &closed;
    open.AddState("commande.Statut.Livree", "remise au client");
    open.AddState("CLIENT.Statut.Actif", "autre objet");
    closed.AddState("COMMANDE.Statut.Payee", "réglée");

    CDocumentHeader unreadable, closedHeader;
    for (auto [header, path] : {std::pair{&closedHeader, "/m/b.mga"}, std::pair{&unreadable, "/m/absent.mga"}}) {
        CFileStatus status{};
        // The status starts zeroed and the copy leaves out the last character, so the path stays
        // terminated whatever its length.
        std::strncpy(status.m_szFullName, path, sizeof(status.m_szFullName) - 1);
        header->SetFileStatus(status);
    }
    CObList chosen;
    // This header belongs to a model already open, so its path must not show up among those asked
    // of the workspace.
    chosen.AddTail(open.GetHeader());
    chosen.AddTail(&unreadable);
    chosen.AddTail(&closedHeader);

    CDataObject object;
    object.SetName("COMMANDE");
    object.AddStateType(NewStateType("Statut", "", {"LIVREE"}), -1);
    object.UpdateStatesFromProcessingModels(&chosen);

    // The paths come in list order, and the null answer for the first does not keep the second
    // from being read.
    EXPECT_EQ(workspace.asked, (std::vector<CString>{"/m/absent.mga", "/m/b.mga"}));
    CObList types, states;
    object.ListStates(types, states);
    // LIVREE was there and Payee is new. Actif belongs to CLIENT and is passed over, although its
    // model was read.
    ASSERT_EQ(states.GetCount(), 2);
    EXPECT_EQ(static_cast<CEtatItem*>(states.GetHead())->GetDescription(), "remise au client");
    EXPECT_EQ(static_cast<CEtatItem*>(states.GetTail())->GetName(), "Payee");
    EXPECT_EQ(static_cast<CEtatItem*>(states.GetTail())->GetDescription(), "réglée");
    EXPECT_EQ(open.closes, 0);
    EXPECT_EQ(closed.closes, 1);
}
