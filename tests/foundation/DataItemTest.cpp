#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "document/UserTypes.h"
#include "records/ModelOptions.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vtest::Load;
using vtest::Store;

std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Fixed administration fields, so that the named-object part is always the same.
template <class T>
void FixAdministration(T& object)
{
    object.SetAuteur("");
    object.SetCreationTime(CTime(0x1000));
    object.SetModificationTime(CTime(0x2000));
}

CDataItem* AddItem(CMessageDoc& doc, const char* name, WORD typeCode = 4)
{
    auto* item = new CDataItem;
    item->SetTypeCode(typeCode);
    item->SetName(name);
    doc.AddObject(item);
    return item;
}

// The words 1 to 20 of the item part stored by the archive test.
const std::string kDefinition = "01 00 01 00 0C 00 02 00 74 01 00 01 00 03 00 01 46 00 00 00 00 01 00 00 00 "
                                "01 31 00 01 39 00 00 02 00 00 00 01 00";
const std::string kCaseFlags = "01 00 00 00 00 00 01 4B";
const std::string kCounter = "00 00 00 00 07 00 00 00 01 00 00 00";
const std::string kCodedValue = "01 00 FF FF 00 00 0C 00 43 56 61 6C 65 75 72 43 6F 64 65 65 01 4F 03 6F 75 69";
// A leaf whose type asks for a length of 8.
class CSizedLeaf : public CDataItem {
public:
    void ApplyTypeDefaults() override
    {
        CDataItem::ApplyTypeDefaults();
        m_wLength = 8;
    }
};

const std::string kLists = "01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

} // namespace

TEST(DataItem, ArchiveAtCurrentVersionAndOlderBranches)
{
    CMessageDoc doc;
    CDataItem* composite = AddItem(doc, "C.ADR");
    CDataItem* component = AddItem(doc, "C.RUE");
    ASSERT_EQ(composite->GetId(), 1);
    ASSERT_EQ(component->GetId(), 2);

    CDataItem item;
    item.SetIdentifier(TRUE);
    item.SetLength(12);
    item.SetDecimals(2);
    item.SetDataType(372);
    item.SetRepeated(TRUE);
    item.SetOccurrences(3);
    item.SetFormat("F");
    item.SetMinValue("1");
    item.SetMaxValue("9");
    item.ImportCharacteristic(50, "1");
    item.SetCaseSensitive(TRUE);
    item.SetConstraintName("K");
    item.SetUserType(5);
    item.SetParent(composite, FALSE);
    item.InsertComponent(-1, component);
    item.SetCounterInitialValue(7);
    item.AddCodedValue(new CValeurCodee("O", "oui"));
    FixAdministration(item); // a new coded value moves the modification time

    CMethodObject same;
    FixAdministration(same);
    const std::string prefix = vtest::Hex(Store(doc, [&](CArchive& ar) { same.Serialize(ar); }));
    const auto bytes = Store(doc, [&](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(bytes), prefix + " " + kDefinition + " " + kCaseFlags + " 05 00 01 00 00 00 " + kCounter +
                                     " " + kCodedValue + " " + kLists);

    CDataItem back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetDataType(), 372u);
    EXPECT_EQ(back.GetParent(), composite);
    EXPECT_EQ(back.GetComponent(0), component);
    EXPECT_EQ(back.GetCounterInitialValue(), 7);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // Older files lack, from the newest down: the counter (before 132), the
    // composite and the lists (before 100), the user type (before 19), the
    // case flags and constraint name (before 9). Files before 100 start with
    // the figure part and end the named part with its display settings.
    const std::string oldObject = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const std::string oldMethod = "00 00 00 00 00 10 00 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                  "01 00 00 00";
    const struct {
        WORD version;
        std::string itemPart;
        BOOL caseSensitive;
        WORD userType;
        LONG composite;
    } cases[] = {
        {131, kDefinition + " " + kCaseFlags + " 05 00 01 00 00 00 " + kCodedValue + " " + kLists, TRUE, 5, 1},
        {99, kDefinition + " " + kCaseFlags + " 05 00 " + kCodedValue, TRUE, 5, 0},
        {18, kDefinition + " " + kCaseFlags + " " + kCodedValue, TRUE, 0, 0},
        {8, kDefinition + " " + kCodedValue, FALSE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        doc.SetFileVersion(c.version);
        // Name lines, alignment, keep-aspect (from 27), the display records.
        const std::string hex = c.version >= 100
                                    ? prefix
                                    : oldObject + " 00 00 " + (c.version > 8 ? "00 00 " : "") +
                                          (c.version > 9 ? "00 00 " : "") + (c.version > 13 ? "00 00 " : "") +
                                          oldMethod + (c.version >= 27 ? " 00 00" : "") + " 00 00";
        CDataItem old;
        Load(doc, FromHex(hex + " " + c.itemPart), [&](CArchive& ar) { old.Serialize(ar); });
        EXPECT_EQ(old.GetOccurrences(), 3u);
        EXPECT_EQ(old.IsCaseSensitive(), c.caseSensitive);
        EXPECT_EQ(old.GetConstraintName(), c.caseSensitive ? "K" : "");
        EXPECT_EQ(old.GetUserType(), c.userType);
        EXPECT_EQ(old.GetParentId(), c.composite);
        EXPECT_EQ(old.GetComponentCount(), c.composite ? 1 : 0);
        EXPECT_EQ(old.GetCounterInitialValue(), 1);
        ASSERT_EQ(old.GetCodedValueList().GetCount(), 1);
        EXPECT_EQ(static_cast<CValeurCodee*>(old.GetCodedValueList().GetHead())->GetMeaning(), "oui");
    }

    // Through the clipboard neither the composite nor the lists travel.
    doc.SetFileVersion(142);
    doc.SetClipboardMode(TRUE);
    const auto clip = Store(doc, [&](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(clip).substr(vtest::Hex(clip).size() - kCodedValue.size()), kCodedValue);
    CDataItem pasted;
    Load(doc, clip, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetParentId(), 0);
    EXPECT_EQ(pasted.GetComponentCount(), 0);
    EXPECT_EQ(pasted.GetCounterInitialValue(), 7);
}

TEST(DataItem, CharacteristicsShownExchangedAndSet)
{
    CDataItem item;
    item.SetName("CLIENT.NOM");
    item.SetCharacteristic(35, "ALV[12]");
    item.SetCharacteristic(49, "(O:oui,N)");
    item.SetCharacteristic(21, "oui");
    item.SetCharacteristic(22, "mois+année");
    item.SetCharacteristic(23, "5");
    item.SetCharacteristic(31, "OUI");
    item.SetCharacteristic(34, "2");
    item.SetCharacteristic(111, "-3");
    const struct {
        WORD code;
        int kind;
        const char* shown;
        const char* exchanged;
    } cases[] = {
        {1, kCaractText, "NOM", ""},
        {35, kCaractText, "ALV[12]", "ALV[12]"},
        {49, kCaractText, "(O:oui,N)", "O;oui,N"},
        {21, kCaractYesNo, "OUI", "1"},
        {22, kCaractText, "Mois+Année", "1"},
        {23, kCaractNumber, "5", "5"},
        {31, kCaractYesNo, "OUI", "1"},
        {32, kCaractYesNo, "NON", "0"},
        {33, kCaractNumber, "", "0"}, // empty when 0
        {34, kCaractNumber, "2", "2"},
        {96, kCaractNone, "", "1"},
        {111, kCaractSigned, "-3", "-3"},
        {112, kCaractSigned, "1", "1"},
        {50, kCaractNumber, "0", "0"},
        {5, kCaractText, "", ""}, // from the named object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CString text;
        EXPECT_EQ(item.GetCharacteristic(nullptr, 0, c.code, text, 0, FALSE), c.kind);
        EXPECT_EQ(text, c.shown);
        EXPECT_EQ(item.GetExchangeText(c.code), c.exchanged);
    }
    CString text;
    item.GetCharacteristic(nullptr, 0, 21, text, 0, TRUE);
    EXPECT_EQ(text, "5/Mois+Année");
    item.GetCodedValueRowCharacteristic(49, text, 0);
    EXPECT_EQ(text, "oui");
    EXPECT_EQ(item.GetCodedValueRowCharacteristic(1, text, 2), kCaractNone);

    // Rows of the sub-tables: object type 54 asks for a coded value, 55 for
    // the composite's characteristic; the item's own type for itself.
    CMessageDoc doc;
    CDataItem* adresse = AddItem(doc, "CLIENT.ADRESSE");
    CDataItem* ville = AddItem(doc, "CLIENT.VILLE");
    ville->SetCharacteristic(49, "(A:x,B:y)");
    adresse->InsertComponent(-1, ville);
    ville->SetParent(adresse, TRUE);
    const struct {
        CDataItem* item;
        WORD kind;
        WORD code;
        int row;
        int answer;
        const char* shown;
    } rows[] = {
        {ville, 54, 1, 1, kCaractText, "B"},
        {ville, 54, 49, 1, kCaractText, "y"},
        {ville, 54, 49, 0, kCaractText, "x"},
        {ville, 54, 35, 1, kCaractText, ""},
        {ville, 54, 1, 2, kCaractNone, "unchanged"},
        {ville, 55, 1, 0, kCaractText, "ADRESSE"},
        {ville, 55, 49, 0, kCaractText, ""},
        {adresse, 55, 1, 0, kCaractNone, "unchanged"},
        {ville, 4, 1, 1, kCaractText, "VILLE"},
        {ville, 4, 49, 1, kCaractText, "(A:x,B:y)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.code) + "/" + std::to_string(r.row));
        CString shown = "unchanged";
        EXPECT_EQ(r.item->GetCharacteristic(nullptr, r.kind, r.code, shown, r.row, FALSE), r.answer);
        EXPECT_EQ(shown, r.shown);
    }

    // Type texts: a known short name (ignoring case) with or without
    // occurrences, anything else (even the short name of "Autre") as "Autre".
    const struct {
        const char* text;
        DWORD type;
        BOOL repeated;
        DWORD occurrences;
        const char* other;
    } types[] = {
        {"ALV[12]", 368, TRUE, 12, ""},
        {"a[1]", 365, FALSE, 0, ""},
        {"Chaine", 388, FALSE, 0, "Chaine"},
        {"AUT", 388, FALSE, 0, "AUT"},
        {"", 365, FALSE, 0, ""},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.text);
        CDataItem typed;
        typed.SetCharacteristic(35, t.text);
        EXPECT_EQ(typed.GetDataType(), t.type);
        EXPECT_EQ(typed.IsRepeated(), t.repeated);
        EXPECT_EQ(typed.GetOccurrences(), t.occurrences);
        EXPECT_EQ(typed.GetOtherTypeName(), t.other);
    }

    // The exchange text reads back; flags only from "1".
    CDataItem other;
    for (WORD code : {35, 49, 21, 22, 23, 31, 111})
        other.ImportCharacteristic(code, item.GetExchangeText(code));
    other.ImportCharacteristic(37, "OUI");
    for (WORD code : {35, 49, 21, 22, 23, 31, 111})
        EXPECT_EQ(other.GetExchangeText(code), item.GetExchangeText(code)) << code;
    EXPECT_FALSE(other.IsStable());

    // Other tools: the type by its first letter, a zero length asks the type's defaults.
    CSizedLeaf imported;
    imported.SetImportedCharacteristic(35, "Monnaie");
    imported.SetImportedCharacteristic(31, "N");
    imported.SetImportedCharacteristic(33, "0");
    EXPECT_EQ(imported.GetDataType(), 375u);
    EXPECT_FALSE(imported.IsIdentifier());
    EXPECT_EQ(imported.GetLength(), 8);
    imported.SetImportedCharacteristic(31, "o");
    EXPECT_TRUE(imported.IsIdentifier());

    // The identifier carries stable and mandatory with it, both ways.
    CDataItem key;
    key.SetIdentifier(TRUE);
    EXPECT_TRUE(key.IsStable() && key.IsMandatory());
    key.SetIdentifier(FALSE);
    EXPECT_FALSE(key.IsStable() || key.IsMandatory());
}

TEST(DataItem, NamesRenamingAndNormalisation)
{
    CMessageDoc doc;
    CDataItem* nom = AddItem(doc, "CLIENT.NOM");
    EXPECT_EQ(nom->ShortName(), "NOM");
    EXPECT_EQ(nom->OwnerName(), "CLIENT");
    CDataItem deep;
    deep.SetName("X.Y.Z");
    EXPECT_EQ(deep.ShortName(), "Y.Z");
    EXPECT_EQ(deep.OwnerName(), "X");
    deep.SetOwnerName("W");
    EXPECT_EQ(deep.GetName(), "W.Y.Z");

    // The item itself does not block a change of case.
    nom->SetCharacteristic(1, "nom");
    EXPECT_EQ(nom->GetName(), "CLIENT.nom");

    AddItem(doc, "CLIENT.NOM1");
    AddItem(doc, "CLIENT.NOM2");
    AddItem(doc, "AUTRE.ADR");
    CDataItem* adr = AddItem(doc, "CLIENT.ADR");
    adr->SetCharacteristic(1, "NOM");
    EXPECT_EQ(adr->GetName(), "CLIENT.ADR"); // taken by another item of the owner
    adr->SetCharacteristic(1, "ADR2");
    EXPECT_EQ(adr->GetName(), "CLIENT.ADR2");

    AddItem(doc, "CLIENT.N");
    const struct {
        int maxLength;
        const char* name;
        const char* previous;
        const char* result;
    } cases[] = {
        {32, "NOM", "ADR", "NOM3"},
        {32, "NOM", "nom", "NOM"}, // unchanged ignoring case: not made unique
        {32, "ADR", "X", "ADR"},   // another owner's item does not count
        {4, "NOMBRE", "X", "NOMB"},
        {3, "NOMBRE", "X", "NO"},  // NOM is taken up to NOM3: cut again for the counter
        {1, "ABC", "X", "A"},
        {1, "NOM", "ADR", "N1"},   // N is taken and there is no room for a counter: stops, long
        {0, "ABC", "X", ""},       // the name check keeps no character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxLength << " " << c.name);
        doc.GetOptionsMCD()->SetNameMaxLength(c.maxLength);
        EXPECT_EQ(adr->NormalizeName(c.name, c.previous), c.result);
    }
}

TEST(DataItemComposition, LevelsLengthsAndWalks)
{
    CMessageDoc doc;
    CDataItem* adresse = AddItem(doc, "CLIENT.ADRESSE");
    CDataItem* rue = AddItem(doc, "CLIENT.RUE");
    CDataItem* ville = AddItem(doc, "CLIENT.VILLE");
    auto* code = new CSizedLeaf;
    code->SetName("CLIENT.CP");
    doc.AddObject(code);

    // The level follows only when asked; the composite lists the item only when told.
    rue->SetParent(adresse, FALSE);
    EXPECT_EQ(rue->GetLevel(), 0);
    EXPECT_EQ(adresse->FindComponent(rue), -1);
    rue->SetParent(nullptr, FALSE);
    rue->SetParent(adresse, TRUE);
    EXPECT_EQ(rue->GetLevel(), 1);
    for (CDataItem* item : {rue, ville, static_cast<CDataItem*>(code)}) {
        item->SetParent(adresse, TRUE);
        adresse->InsertComponent(-1, item);
    }
    EXPECT_EQ(adresse->InsertComponent(0, rue), 0); // listed once
    EXPECT_EQ(adresse->GetComponentCount(), 3);

    // 10 + 20 + the leaf's type default; repeated, the answer is multiplied
    // but the stored length stays the sum.
    rue->SetLength(10);
    ville->SetLength(20);
    EXPECT_EQ(adresse->ComputeLength(), 38u);
    EXPECT_EQ(code->GetLength(), 8);
    code->SetLength(5);
    adresse->SetRepeated(TRUE);
    adresse->SetOccurrences(3);
    EXPECT_EQ(adresse->ComputeLength(), 105u);
    EXPECT_EQ(adresse->GetLength(), 35);
    EXPECT_EQ(adresse->GetDepth(), 2);

    EXPECT_EQ(adresse->SwapComponents(rue, code), 2);
    EXPECT_EQ(adresse->GetComponent(0), code);
    EXPECT_EQ(adresse->GetComponent(2), rue);

    // Identifiers and history up and down the tree.
    ville->SetIdentifier(TRUE);
    EXPECT_FALSE(adresse->HasNoIdentifierInTree(FALSE, TRUE));
    EXPECT_TRUE(adresse->HasNoIdentifierInTree(TRUE, FALSE));
    EXPECT_FALSE(rue->HasNoHistoryOrRepeatInTree(TRUE, FALSE));
    EXPECT_TRUE(rue->HasNoHistoryOrRepeatInTree(FALSE, TRUE));

    // A chain of five: the lowest keeps its level, and answers 0.
    CDataItem* chain[5];
    for (int i = 0; i < 5; ++i) {
        chain[i] = AddItem(doc, "T.I");
        if (i > 0) {
            chain[i]->SetParent(chain[i - 1], TRUE);
            chain[i - 1]->InsertComponent(-1, chain[i]);
        }
    }
    EXPECT_EQ(chain[3]->GetLevel(), 3);
    EXPECT_EQ(chain[4]->GetLevel(), 0);
    chain[4]->ImportCharacteristic(50, "2");
    EXPECT_EQ(chain[4]->UpdateLevel(), 0);
    EXPECT_EQ(chain[4]->GetLevel(), 2);
    EXPECT_EQ(chain[0]->GetDepth(), 5);

    // Items of a damaged model that compose each other: every walk ends.
    CDataItem* a = AddItem(doc, "D.A");
    CDataItem* b = AddItem(doc, "D.B");
    a->SetParent(b, FALSE);
    b->SetParent(a, FALSE);
    a->InsertComponent(-1, b);
    b->InsertComponent(-1, a);
    a->SetLength(1);
    EXPECT_GT(a->GetDepth(), 1);
    a->ComputeLength();
    EXPECT_TRUE(a->HasNoIdentifierInTree(TRUE, TRUE));
    EXPECT_EQ(a->UpdateLevel(), 0);
    a->UpdateComponentLevels();

    // Moving the components to another composite; without one they become top-level.
    CDataItem* other = AddItem(doc, "CLIENT.AUTRE");
    adresse->MoveComponents(other, TRUE);
    EXPECT_EQ(adresse->GetComponentCount(), 0);
    EXPECT_EQ(other->GetComponentCount(), 3);
    EXPECT_EQ(ville->GetParent(), other);
    other->MoveComponents(nullptr, TRUE);
    EXPECT_EQ(ville->GetParent(), nullptr);
    EXPECT_EQ(ville->GetLevel(), 0);
}

TEST(DataItemComposition, MembershipsLinksAndDeletion)
{
    CMessageDoc doc;
    CDataItem* adresse = AddItem(doc, "CLIENT.ADRESSE");
    CDataItem* rue = AddItem(doc, "CLIENT.RUE");
    CDataItem* ville = AddItem(doc, "CLIENT.VILLE");
    auto* group = new CGroupe;
    group->SetName("GRP");
    doc.AddObject(group);
    auto* view = new CVueExterne;
    doc.AddObject(view);

    // Links of older files re-create the composition and the memberships.
    adresse->AttachLinkedObject(11, rue, -1, 1, "");
    adresse->AttachLinkedObject(11, ville, -1, 1, "");
    rue->AttachLinkedObject(11, adresse, 0, 2, "");
    ville->AttachLinkedObject(11, adresse, 0, 2, "");
    adresse->AttachLinkedObject(150, view, -1, 0, "");
    adresse->AttachLinkedObject(152, group, -1, 0, "");
    adresse->AttachLinkedObject(99, group, -1, 0, "");
    EXPECT_EQ(rue->GetLevel(), 1);
    EXPECT_EQ(adresse->FindExternalView(view), 0);
    EXPECT_EQ(adresse->GetGroupCount(), 1);

    const struct {
        int linkCode;
        WORD objectType;
        WORD wanted;
        int direction;
        CDataItem* item;
        std::vector<CObject*> expected;
    } cases[] = {
        {11, 4, 0, 1, adresse, {rue, ville}},
        {11, 4, 0, 2, rue, {adresse}},
        {11, 6, 0, 2, adresse, {}},
        {11, 7, 0, 1, adresse, {}},
        {151, 4, 0, 1, adresse, {view}},
        {153, 4, 35, 1, adresse, {group}},
        {153, 4, 36, 1, adresse, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linkCode << "/" << c.direction);
        CResultatRequete found;
        CLienMetaModele link(c.objectType, static_cast<WORD>(c.linkCode), c.wanted, 0, CString(),
                             static_cast<DWORD>(c.direction));
        c.item->CollectLinkedObjects(&found, &link);
        std::vector<CObject*> got;
        for (POSITION pos = found.m_results.GetHeadPosition(); pos;)
            got.push_back(found.m_results.GetNext(pos));
        EXPECT_EQ(got, c.expected);
    }

    // The copy joins the same views and groups.
    CDataItem* copy = AddItem(doc, "CLIENT.ADRESSE2");
    adresse->CopyViewsAndGroups(copy);
    EXPECT_EQ(copy->FindExternalView(view), 0);
    EXPECT_EQ(copy->FindGroup(group), 0);
    int index = -1;
    ASSERT_NE(group->FindEntryOf(copy, index), nullptr);
    EXPECT_EQ(group->GetEntryAt(index)->GetRepeatText(), CString("0,1"));
    ASSERT_NE(view->FindEntryOf(copy, index), nullptr);

    // Deleting the composite: its components become top-level, it leaves
    // every view, group and figure.
    doc.DeleteObject(adresse, 0);
    for (CDataItem* component : {rue, ville}) {
        EXPECT_EQ(component->GetParent(), nullptr);
        EXPECT_EQ(component->GetParentId(), 0);
        EXPECT_EQ(component->GetLevel(), 0);
    }
    EXPECT_EQ(doc.FindById(1), nullptr);
}

// The texts and lists most items leave empty are kept apart from the item
// (those of the data item and of the administration): they must still come
// and go with undo, redo and a read over the item.
TEST(DataItem, TextsAndListsFollowUndoRedoAndReading)
{
    CMessageDoc doc;
    CDataItem* item = AddItem(doc, "T.A");
    CDataItem* component = AddItem(doc, "T.B");
    const auto bare = Store(doc, [&](CArchive& ar) { item->Serialize(ar); });
    const auto check = [&](bool set) {
        EXPECT_EQ(item->GetFormat(), set ? "99,99" : "");
        EXPECT_EQ(item->GetDefaultValue(), set ? "0" : "");
        EXPECT_EQ(item->GetConstraintName(), set ? "CK_A" : "");
        EXPECT_EQ(item->GetComponentCount(), set ? 1 : 0);
        EXPECT_EQ(item->GetCodedValueList().GetCount(), set ? 1 : 0);
        EXPECT_EQ(item->GetDomaine(), set ? "Ventes" : "");
        EXPECT_EQ(item->GetCaractLibre2(), set ? "C2" : "");
    };

    doc.BeginUndo(1);
    item->SetFormat("99,99");
    item->SetDefaultValue("0");
    item->SetConstraintName("CK_A");
    item->InsertComponent(-1, component);
    item->SetCharacteristic(49, "(O:oui)");
    item->SetDomaine("Ventes");
    item->SetCaractLibre2("C2");
    doc.EndUndo(1);
    check(true);
    const auto full = Store(doc, [&](CArchive& ar) { item->Serialize(ar); });
    ASSERT_TRUE(doc.Undo());
    check(false);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { item->Serialize(ar); })), vtest::Hex(bare));
    ASSERT_TRUE(doc.Redo());
    check(true);

    // Read over: an empty item's bytes take everything away, a full one's bring it back.
    Load(doc, bare, [&](CArchive& ar) { item->Serialize(ar); });
    check(false);
    Load(doc, full, [&](CArchive& ar) { item->Serialize(ar); });
    check(true);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { item->Serialize(ar); })), vtest::Hex(full));
}

TEST(DataItem, CopyAndDefinitionComparison)
{
    CMessageDoc doc;
    CDataItem* first = AddItem(doc, "T.A");
    CDataItem* composite = AddItem(doc, "T.C");
    first->SetParent(composite, TRUE);
    first->SetCharacteristic(35, "DEC");
    first->SetLength(8);
    first->SetCharacteristic(49, "(O:oui)");
    first->SetCounterIncrement(5);

    CVRObject* copied = nullptr;
    first->Clone(&copied, 0, 0, FALSE);
    auto* second = static_cast<CDataItem*>(copied);
    EXPECT_EQ(second->GetLevel(), 1);
    EXPECT_EQ(second->GetParentId(), 0); // the composite only with identity
    EXPECT_EQ(second->GetCounterIncrement(), 5);
    ASSERT_EQ(second->GetCodedValueList().GetCount(), 1);
    EXPECT_NE(second->GetCodedValueList().GetHead(), first->GetCodedValueList().GetHead());

    CWordArray differences;
    differences.Add(1);
    EXPECT_TRUE(CompareDataItemDefinitions(first, second, nullptr));
    EXPECT_TRUE(CompareDataItemDefinitions(first, second, &differences));
    EXPECT_EQ(differences.GetSize(), 0);

    // One coded value differing in its meaning only, or in its value only.
    for (const char* values : {"(O:non)", "(N:oui)", "(O:oui,N)"}) {
        SCOPED_TRACE(values);
        second->SetCharacteristic(49, values);
        EXPECT_FALSE(CompareDataItemDefinitions(first, second, nullptr));
        EXPECT_TRUE(CompareDataItemDefinitions(first, second, &differences));
        ASSERT_EQ(differences.GetSize(), 1);
        EXPECT_EQ(differences[0], 114);
    }
    second->SetCharacteristic(35, "AUT");
    second->SetCharacteristic(41, "9");
    second->SetStable(TRUE);
    CompareDataItemDefinitions(first, second, &differences);
    std::vector<WORD> codes(differences.GetData(), differences.GetData() + differences.GetSize());
    EXPECT_EQ(codes, (std::vector<WORD>{98, 108, 111, 114}));
    EXPECT_TRUE(CompareDataItemDefinitions(second, second, nullptr));
    delete second;
}

TEST(DataItem, UserTypesByNameAndAfterPaste)
{
    const auto makeType = [](WORD code, const char* name) {
        auto* type = new CUserType;
        type->m_wCode = code;
        type->m_strName = name;
        return type;
    };
    CMessageDoc doc;
    doc.GetUserTypes()->AddType(makeType(5, "MONTANT"));
    doc.GetUserTypes()->SetLastCode(5);
    CDataItem* item = AddItem(doc, "T.PRIX");

    item->SetCharacteristic(95, "montant");
    EXPECT_EQ(item->GetUserType(), 5);
    CString text;
    item->GetCharacteristic(nullptr, 0, 95, text, 0, FALSE);
    EXPECT_EQ(text, "MONTANT");
    EXPECT_EQ(item->GetExchangeText(95), "MONTANT");
    item->SetCharacteristic(95, "INCONNU"); // an unknown name leaves the type
    EXPECT_EQ(item->GetUserType(), 5);
    item->ImportCharacteristic(95, "INCONNU"); // but clears it when read from an exchange
    EXPECT_EQ(item->GetUserType(), 0);

    // After a paste: same name -> the model's code; a new name -> a copy under
    // the next code; a code the pasted types do not know -> none.
    CUserTypesMap pasted;
    pasted.AddType(makeType(3, "MONTANT"));
    pasted.AddType(makeType(4, "TAUX"));
    const struct {
        WORD pastedCode;
        WORD expected;
    } cases[] = {{3, 5}, {4, 6}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pastedCode);
        item->SetUserType(c.pastedCode);
        item->RemapUserType(&pasted);
        EXPECT_EQ(item->GetUserType(), c.expected);
    }
    EXPECT_EQ(doc.GetUserTypes()->FindByName("TAUX")->m_wCode, 6);
}

TEST(DataItem, UserTypeOfAnotherOpenModelIsCopiedIn)
{
    const auto makeType = [](WORD code, const char* name) {
        auto* type = new CUserType;
        type->m_wCode = code;
        type->m_strName = name;
        return type;
    };
    struct ProjectApplication : vtest::InstalledApplication, vtest::InstalledWorkspace {
        std::vector<CDocumentHeader*> headers;
        std::vector<CDocumentHeader*> GetProjectModelHeaders() const override { return headers; }
    } app;
    CMessageDoc doc, other;
    other.GetUserTypes()->AddType(makeType(2, "TAUX"));
    doc.GetUserTypes()->AddType(makeType(6, "CODE"));
    doc.GetUserTypes()->SetLastCode(5);
    app.headers = {doc.GetHeader(), other.GetHeader()};
    CDataItem* item = AddItem(doc, "T.PRIX");

    // Copied under the next code not in use, then found as the model's own.
    item->SetCharacteristic(95, "taux");
    EXPECT_EQ(item->GetUserType(), 7);
    ASSERT_TRUE(doc.GetUserTypes()->FindByCode(7));
    EXPECT_EQ(doc.GetUserTypes()->FindByCode(7)->m_strName, "TAUX");
    item->SetCharacteristic(95, "CODE");
    item->SetCharacteristic(95, "TAUX");
    EXPECT_EQ(item->GetUserType(), 7);
    EXPECT_EQ(doc.GetUserTypes()->GetLastCode(), 7);
    // No model has the name: the type stays.
    item->SetCharacteristic(95, "INCONNU");
    EXPECT_EQ(item->GetUserType(), 7);
}

// A flag is read back from the yes and no the objects show: in the English
// variant "YES" sets it and "NO" clears it, letters' case aside.
TEST(DataItem, FlagsReadBackTheYesAndNoOfTheLanguageShown)
{
    struct English {
        English() { AfxSetResourceLanguage(1); }
        ~English() { AfxSetResourceLanguage(0); }
    } english;
    CDataItem item;
    item.SetName("CLIENT.NOM");
    CMethodObject object;
    const struct {
        CMethodObject* owner;
        WORD code;
    } cases[] = {{&item, 31},  {&item, 32},  {&item, 37},   {&item, 38},    {&item, 71},    {&item, 72},
                 {&item, 73},  {&item, 110}, {&object, 18}, {&object, 19}, {&object, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        for (const char* yes : {"YES", "yes"}) {
            c.owner->SetCharacteristic(c.code, yes);
            CString shown;
            EXPECT_EQ(c.owner->GetCharacteristic(nullptr, 0, c.code, shown, 0, FALSE), kCaractYesNo);
            EXPECT_EQ(shown, "YES");
            c.owner->SetCharacteristic(c.code, "NO");
            c.owner->GetCharacteristic(nullptr, 0, c.code, shown, 0, FALSE);
            EXPECT_EQ(shown, "NO");
        }
    }
}
