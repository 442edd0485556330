/*
 * Exercises the objects of a relational model (tables, attributes, keys, indexes, storages and
 * triggers) against documents built in memory. A typical test builds a small model with the
 * fixtures, writes one object with Store at a chosen file version, reads the bytes into a new
 * object with Load, and compares ids, fields or the bytes written again. Objects refer to one
 * another by id, so a reread object needs SetDocument before its getters can return pointers.
 * Other tests change a model and check that both ends of each link follow: names, lists and
 * deletions. Tests that meet a message box install a handler for the time of the call and then put
 * the former one back.
 */
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "records/ModelOptions.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/Trigger.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "RelationalFixtures.h"
#include "support/TestSupport.h"
#include "support/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace vtest;

// The flag chooses the kind: TRUE makes a storage, FALSE a tablespace, both being the same class.
// The kind and the name are set before the object enters the document. The tests use the returned
// pointer but never delete it.
CStorage* AddStorage(CMessageDoc& doc, const char* name, BOOL storage)
{
    auto* placement = new CStorage;
    placement->SetStorageKind(storage);
    placement->SetName(name);
    doc.AddObject(placement);
    return placement;
}

// A table with every field filled: two attributes, a key on the first, an
// index, a storage and a tablespace, a prefix, extended attributes, a view id.
struct FilledModel {
    // Must stay the first member: the initializers below run in declaration order and each passes
    // doc to a fixture. The key and the index likewise need id and nom to exist already.
    CMessageDoc doc;
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    CAttribut* nom = AddAttribute(doc, table, "NOM");
    CClePrimaire* key = AddKey(doc, table, {id}, "PK_CLIENT");
    CIndex* index = AddIndex(doc, table, "IDX_NOM", {nom}, 0);
    CStorage* storage = AddStorage(doc, "S1", TRUE);
    CStorage* tablespace = AddStorage(doc, "TS1", FALSE);
    CTable* view = AddTable(doc, "V_CLIENT");

    FilledModel()
    {
        // A placement is recorded at both ends, by the setter on the table and by an entry in the
        // storage's own list. The pair has to be made together, or the deletion test would find
        // lists that were empty from the start.
        table->SetStorage(storage);
        storage->InsertTableCode(-1, table);
        table->SetTablespace(tablespace);
        tablespace->InsertTableCode(-1, table);
        table->SetAttributePrefix("CLI_");
        // Arguments are the set, then the index within it. Index 7 in set 2 is deliberately not 0,
        // so that a query on the set returns an array with empty slots before the value.
        table->SetExtendedAttribute(2, 7, Extended("deux-sept"));
        table->SetExtendedAttribute(1, 3, Extended("un-trois"));
        // Position -1 appends, and the call returns the index obtained, which is 0 for the first
        // entry of an empty list.
        EXPECT_EQ(table->InsertViewCode(-1, view), 0);
        EXPECT_EQ(table->InsertLinkedAttributeCode(-1, nom), 0);
    }
};

} // namespace

TEST(Table, ArchiveRoundTripIsByteIdenticalAtTheCurrentVersion)
{
    FilledModel m;
    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.table->Serialize(ar); });
    CMessageDoc fresh;
    // This copy is read into an empty document, where none of its ids names an object. It must
    // still write the same bytes, so the ids have to be kept as read and not dropped when they
    // fail to resolve.
    CTable back;
    Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Hex(Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));

    // The ids resolve once the object sits in the model it came from.
    auto* again = new CTable;
    Load(m.doc, bytes, [&](CArchive& ar) { again->Serialize(ar); });
    // Without a document the getters below have nothing to look the ids up in. After this call
    // they must return the very pointers of the model, not equal copies.
    again->SetDocument(&m.doc);
    EXPECT_EQ(again->GetPrimaryKey(), m.key);
    EXPECT_EQ(again->GetStorage(), m.storage);
    EXPECT_EQ(again->GetTablespace(), m.tablespace);
    EXPECT_EQ(again->GetAttributePrefix(), CString("CLI_"));
    ASSERT_EQ(again->GetAttributeCount(), 2);
    EXPECT_EQ(again->GetAttributeAt(1), m.nom);
    EXPECT_EQ(again->GetIndexAt(0), m.index);
    EXPECT_EQ(again->GetUsingViewAt(0), m.view);
    EXPECT_EQ(again->GetLinkedAttributeAt(0), m.nom);
    CObArray values;
    again->GetExtendedAttributes(2, &values);
    // The array is indexed by attribute number and sized to the highest one: index 7 gives 8
    // slots. The value of set 1 must not show, since set 2 was asked for.
    ASSERT_EQ(values.GetSize(), 8);
    EXPECT_EQ(static_cast<CExtendedAttributeItem*>(values[7])->GetValue(), CString("deux-sept"));
    // This table was given a document but never added to it, so the test deletes it itself.
    delete again;
}

TEST(Table, OlderVersionsReadWhatTheyWrote)
{
    // Version 100 keeps the five lists but has no view arrays (nor storage
    // ids): every byte written must be read back, nothing more.
    FilledModel m;
    // The version set on the document governs both directions, so it is set before Store and left
    // unchanged for Load. A reader working at another version would expect other fields.
    m.doc.SetFileVersion(100);
    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.table->Serialize(ar); });
    CTable back;
    Load(m.doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    back.SetDocument(&m.doc);
    EXPECT_EQ(back.GetAttributeCount(), 2);
    EXPECT_EQ(back.GetIndexCount(), 1);
    EXPECT_EQ(back.GetPrimaryKey(), m.key);
    // The model does have a using view, a linked attribute, a storage and a prefix. They come back
    // empty because version 100 does not write them.
    EXPECT_EQ(back.GetUsingViewCount(), 0);
    EXPECT_EQ(back.GetLinkedAttributeCount(), 0);
    EXPECT_EQ(back.GetStorage(), nullptr);
    EXPECT_TRUE(back.GetAttributePrefix().IsEmpty());

    // The three versions lie on either side of the thresholds tested below. At 105 the storage
    // alone is kept, 110 adds the tablespace (above 108), and 117 adds the prefix (above 116).
    for (WORD version : {105, 110, 117}) {
        m.doc.SetFileVersion(version);
        const auto older = Store(m.doc, [&](CArchive& ar) { m.table->Serialize(ar); });
        CTable copy;
        Load(m.doc, older, [&](CArchive& ar) { copy.Serialize(ar); });
        copy.SetDocument(&m.doc);
        EXPECT_EQ(copy.GetStorage(), m.storage) << version;
        // Comparing two booleans checks presence and absence in one line: at 105 both sides are
        // false, at 110 and 117 both are true. The version is streamed so that a failure tells
        // which pass it was.
        EXPECT_EQ(copy.GetTablespace() != nullptr, version > 108) << version;
        EXPECT_EQ(!copy.GetAttributePrefix().IsEmpty(), version > 116) << version;
    }
}

TEST(Table, ExtendedAttributesOfOlderFilesAndTheirQueries)
{
    // Versions 17 to 19 keyed the values by a 16-bit number, filed under set 27.
    CMessageDoc doc;
    // An MFC map of this type does not own its values, so it can hold the address of a local item.
    CMapWordToOb legacy;
    CExtendedAttributeItem item;
    item.SetValue("v");
    legacy.SetAt(4, &item);
    const auto bytes = Store(doc, [&](CArchive& ar) { legacy.Serialize(ar); });
    for (WORD version : {16, 18}) {
        doc.SetFileVersion(version);
        relational::CExtendedAttributeMap map;
        // Version 16 comes before the extended attributes existed. The reader is handed an empty
        // buffer, so it has to return without asking the archive for a byte and leave the map
        // empty.
        if (version == 16) {
            Load(doc, {}, [&](CArchive& ar) { relational::ReadExtendedAttributes(ar, map, version); });
            EXPECT_EQ(map.Map().GetCount(), 0);
            continue;
        }
        Load(doc, bytes, [&](CArchive& ar) { relational::ReadExtendedAttributes(ar, map, version); });
        CObject* value = nullptr;
        // The key joins the set and the number, each padded to five digits: set 27 gives 00027 and
        // the old 16-bit key 4 gives 00004.
        ASSERT_TRUE(map.Map().Lookup("0002700004", value));
        EXPECT_EQ(static_cast<CExtendedAttributeItem*>(value)->GetValue(), CString("v"));
        relational::ClearExtendedAttributes(map, 0);
    }

    // Target 0 gathers every set by attribute key; the later set wins a shared index.
    CTable table;
    table.SetExtendedAttribute(1, 2, Extended("a"));
    table.SetExtendedAttribute(3, 2, Extended("b"));
    table.SetExtendedAttribute(3, 0, Extended("c"));
    // Same set and same index as the line before: the value is replaced, not added, so "c2" is
    // what the query finds in slot 0.
    table.SetExtendedAttribute(3, 0, Extended("c2"));
    CObArray values;
    table.GetExtendedAttributes(0, &values);
    // The highest index used is 2, so the array has three slots. Slot 2 is claimed by sets 1 and
    // 3, and set 3 wins with "b".
    ASSERT_EQ(values.GetSize(), 3);
    EXPECT_EQ(static_cast<CExtendedAttributeItem*>(values[2])->GetValue(), CString("b"));
    EXPECT_EQ(static_cast<CExtendedAttributeItem*>(values[0])->GetValue(), CString("c2"));
    // Clearing set 3 removes both "b" and "c2". Slot 2 then falls back to "a" from set 1, which
    // also keeps the size at 3, and slot 0 has no value left. The array is reused from the first
    // query, so the null there also shows that old contents are wiped.
    table.ClearExtendedAttributes(3);
    table.GetExtendedAttributes(0, &values);
    ASSERT_EQ(values.GetSize(), 3);
    EXPECT_EQ(static_cast<CExtendedAttributeItem*>(values[2])->GetValue(), CString("a"));
    EXPECT_EQ(values[0], nullptr);
}

TEST(Table, ClipboardCarriesAttributesKeyAndIndexesAsObjects)
{
    FilledModel m;
    // In clipboard mode the table writes its attributes, key and indexes as whole objects instead
    // of ids, because the receiving document would not know those ids. The reading document must
    // be in the same mode, or it would look for ids in the bytes.
    m.doc.SetClipboardMode(TRUE);
    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.table->Serialize(ar); });
    m.doc.SetClipboardMode(FALSE);
    CMessageDoc target;
    target.SetClipboardMode(TRUE);
    CTable pasted;
    Load(target, bytes, [&](CArchive& ar) { pasted.Serialize(ar); });
    // Pasted parts wait in lists of their own, apart from the id lists of the table. That is why
    // GetAttributeCount still returns 0 below although two attributes were read.
    ASSERT_NE(pasted.GetPastePrimaryKey(), nullptr);
    EXPECT_EQ(pasted.GetPastePrimaryKey()->GetName(), CString("CLIENT.PK_CLIENT"));
    ASSERT_EQ(pasted.GetPasteAttributes().GetCount(), 2);
    EXPECT_EQ(static_cast<CAttribut*>(pasted.GetPasteAttributes().GetTail())->GetName(), CString("CLIENT.NOM"));
    ASSERT_EQ(pasted.GetPasteIndexes().GetCount(), 1);
    EXPECT_EQ(static_cast<CIndex*>(pasted.GetPasteIndexes().GetHead())->GetColumnCount(), 1);
    EXPECT_EQ(pasted.GetAttributeCount(), 0);
    CObList dependents;
    pasted.CollectDependents(&dependents);
    // Called twice on purpose: the second call must not add the same objects again. One key, two
    // attributes and one index make 4. A repeated entry would also be deleted twice by the loop
    // that follows.
    pasted.CollectDependents(&dependents);
    EXPECT_EQ(dependents.GetCount(), 4);
    // The pasted parts belong to no document, so the test frees them through this list. GetNext
    // moves pos on before the object is deleted, and the list itself stores plain pointers.
    for (POSITION pos = dependents.GetHeadPosition(); pos;)
        delete dependents.GetNext(pos);
}

// A clipboard table cut anywhere (a damaged payload) is refused, and what
// its key, index and attribute lists had read goes with it.
TEST(Table, AClipboardTableCutAnywhereLeavesNothingBehind)
{
    FilledModel m;
    m.doc.SetClipboardMode(TRUE);
    // WriteObject puts the class record ahead of the table's data, where Serialize would write the
    // data alone. The cuts can therefore fall inside that record too.
    const auto bytes = Store(m.doc, [&](CArchive& ar) { ar.WriteObject(m.table); });
    m.doc.SetClipboardMode(FALSE);
    vtest::ExpectEveryClipboardCutRefused<CTable>(bytes);
}

TEST(Table, ListOperationsRefuseDuplicatesAndBadPositions)
{
    CMessageDoc doc;
    CTable* table = AddTable(doc, "T");
    CAttribut* a = AddAttribute(doc, table, "A");
    CAttribut* b = AddAttribute(doc, table, "B");
    CAttribut* c = AddAttribute(doc, table, "C");
    // AddAttribute has already put this attribute in the table's list. A refusal is reported as
    // -1, in the place of the index.
    EXPECT_EQ(table->InsertAttribute(-1, a), -1);
    CAttribut loose;
    // The list has three entries, so 9 is outside it. The position is refused rather than brought
    // back to the end, and the count stays at 3.
    EXPECT_EQ(table->InsertAttribute(9, &loose), -1);
    EXPECT_EQ(table->GetAttributeCount(), 3);

    // The order goes from A, B, C to C, A, B. The checks further down depend on it:
    // RemoveAttribute(a) returns 1, the index A had at that moment.
    table->MoveAttribute(c, 0);
    CStringList names;
    EXPECT_EQ(table->GetAttributeNames(&names), 3);
    EXPECT_EQ(names.GetHead(), CString("T.C"));
    // The flag selects the name compared: TRUE takes the short name, FALSE the full one with its
    // table. Case is ignored in both. So "b" and "t.a" are found, while "A" with FALSE is not, the
    // full name being "T.A".
    EXPECT_EQ(table->FindAttribute("b", TRUE), b);
    EXPECT_EQ(table->FindAttribute("t.a", FALSE), a);
    EXPECT_EQ(table->FindAttribute("A", FALSE), nullptr);
    EXPECT_EQ(table->RemoveAttribute(a), 1);
    // The attribute has left the list with the call before, so there is no index to return.
    EXPECT_EQ(table->RemoveAttribute(a), -1);

    CTable* view = AddTable(doc, "V");
    EXPECT_EQ(table->InsertViewCode(-1, view), 0);
    EXPECT_EQ(table->InsertViewCode(-1, view), -1);
    // Position 5 is past the end of a list holding one view, so the entry is refused and the
    // removal of c just below finds nothing.
    EXPECT_EQ(table->InsertViewCode(5, c), -1);
    EXPECT_EQ(table->RemoveViewCode(c), -1);
    EXPECT_EQ(table->RemoveViewCode(view), 0);

    // An id that no longer resolves reads as null; the walk goes on.
    int position = table->GetFirstAttributePos();
    // The position was taken while C stood first. C then leaves the list and the same position now
    // yields B. A position of -1 marks the end of the walk.
    doc.DeleteObject(c, 1);
    EXPECT_EQ(table->GetAttributeCount(), 1);
    EXPECT_EQ(table->GetNextAttribute(position), b);
    EXPECT_EQ(position, -1);
}

TEST(Table, RenameCarriesToItemsAndRefusesATakenName)
{
    CMessageDoc doc;
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* nom = AddAttribute(doc, table, "NOM");
    CClePrimaire* key = AddKey(doc, table, {nom}, "PK_CLIENT");
    AddTable(doc, "FOURNISSEUR");

    // Characteristic 1 is the name. Another table is called FOURNISSEUR and names are compared
    // without case, so the change is dropped and the old name stays.
    table->SetCharacteristic(1, "fournisseur");
    EXPECT_EQ(table->GetName(), CString("CLIENT"));
    table->SetCharacteristic(1, "ACHETEUR");
    EXPECT_EQ(table->GetName(), CString("ACHETEUR"));
    // Attribute and key names carry the table's name in front, so they must be rewritten with it,
    // and the lookup by name must follow, as the two FindObject calls check.
    EXPECT_EQ(nom->GetName(), CString("ACHETEUR.NOM"));
    // The key's own part changes as well, because it was exactly "PK_" followed by the old table
    // name: PK_CLIENT becomes PK_ACHETEUR.
    EXPECT_EQ(key->GetName(), CString("ACHETEUR.PK_ACHETEUR"));
    EXPECT_EQ(doc.FindObject(CTable::kTypeCode, "ACHETEUR"), table);
    EXPECT_EQ(doc.FindObject(CAttribut::kTypeCode, "ACHETEUR.NOM"), nom);
    // A change of case alone is a rename.
    table->SetCharacteristic(1, "Acheteur");
    EXPECT_EQ(table->GetName(), CString("Acheteur"));

    // A key of any other name keeps it.
    CMessageDoc other;
    CTable* t = AddTable(other, "T");
    // "CLE" does not follow the "PK_" pattern, so only the table part in front of it changes.
    CClePrimaire* k = AddKey(other, t, {}, "CLE");
    t->SetCharacteristic(1, "U");
    EXPECT_EQ(k->GetName(), CString("U.CLE"));
}

TEST(Table, CharacteristicsAndPages)
{
    CMessageDoc doc;
    CTable* table = AddTable(doc, "T");
    CAttribut* a = AddAttribute(doc, table, "A");
    table->SetAttributePrefix("T_");
    // One question put to the table: who asks, about which kind of object, for which
    // characteristic code, then the result code and the text expected.
    struct Case {
        CObject* asker;
        WORD kind;
        WORD code;
        int result;
        const char* text;
    };
    // Code 94 is the attribute prefix and is answered for kinds 5, 36 and 71, but gives an empty
    // text for kind 6. Code 1 is the name: with kind 5 it is the table's, with kind 6 and an
    // attribute asking it is that attribute's short name.
    const Case cases[] = {
        {nullptr, 5, 94, kCaractText, "T_"},  {nullptr, 36, 94, kCaractText, "T_"},
        {nullptr, 71, 94, kCaractText, "T_"}, {nullptr, 5, 1, kCaractText, "T"},
        {nullptr, 6, 94, kCaractText, ""},    {a, 6, 1, kCaractText, "A"},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that the row expecting an empty text fails if the call leaves the
        // string untouched.
        CString text = "junk";
        EXPECT_EQ(table->GetCharacteristic(c.asker, c.kind, c.code, text, 0, FALSE), c.result) << c.kind << "/" << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.kind << "/" << c.code;
    }
    // Import and exchange share the code: what goes in under 94 comes out under 94 and replaces
    // the "T_" set at the start.
    table->ImportCharacteristic(94, "X_");
    EXPECT_EQ(table->GetExchangeText(94), CString("X_"));

    const UINT titles[] = {1073, 1076, 1075};
    const UINT templates[] = {169, 170, 115};
    for (int page = 0; page < 3; ++page) {
        UINT title = 0, tmpl = 0;
        // The return value is the total number of pages, the same whichever page is asked for. The
        // title and template ids of that page come back through the pointers.
        EXPECT_EQ(table->CreatePropertyPage(page, FALSE, nullptr, &title, &tmpl, nullptr), 3);
        EXPECT_EQ(title, titles[page]);
        EXPECT_EQ(tmpl, templates[page]);
    }
    EXPECT_EQ(table->GetKindLabelId(), 2004u);
    EXPECT_EQ(table->GetExtraButtonTextId(), 1217u);
}

TEST(Table, ChecksOnKeyAttributesAndIndexes)
{
    struct Case {
        bool key, keyMember, attribute, index;
        std::vector<short> expected;
    };
    // The rows isolate the checks. 43 appears without a key, 44 without an attribute and 47
    // without an index. 45 needs a key that has no attribute, so it is absent from the first row,
    // where there is no key at all. The last row is a complete table and raises nothing.
    const Case cases[] = {
        {false, false, false, false, {43, 44, 47}},
        {true, false, false, false, {44, 45, 47}},
        {true, false, true, true, {45}},
        {true, true, true, true, {}},
    };
    for (const Case& c : cases) {
        CMessageDoc doc;
        CTable* table = AddTable(doc, "T");
        // The pointer is null when the row asks for no attribute. A row may set keyMember only
        // together with attribute, otherwise a null would go into the key's column list.
        CAttribut* attribute = c.attribute ? AddAttribute(doc, table, "A") : nullptr;
        if (c.key)
            AddKey(doc, table, c.keyMember ? std::vector<CAttribut*>{attribute} : std::vector<CAttribut*>{}, "PK_T");
        if (c.index)
            AddIndex(doc, table, "I", attribute ? std::vector<CAttribut*>{attribute} : std::vector<CAttribut*>{}, 0);
        EXPECT_EQ(CheckCodes(table, {43, 44, 45, 47}, CTable::kTypeCode), c.expected);
    }
}

TEST(Table, EditionsAndDeletion)
{
    FilledModel m;
    CResultatRequete results;
    int position = 0;
    EXPECT_EQ(m.table->EnumerateForEdition(6, position, &results), 2);
    EXPECT_EQ(results.GetResults().GetHead(), m.id);
    // Results accumulate in the list, so it is emptied between calls. Otherwise the head checked
    // after a later call would still be the first attribute.
    results.RemoveAll();
    // Kind 38 covers storages and tablespaces alike, hence 2 for S1 and TS1.
    EXPECT_EQ(m.table->EnumerateForEdition(38, position, &results), 2);
    results.RemoveAll();
    EXPECT_EQ(m.table->EnumerateForEdition(7, position, &results), 1);
    EXPECT_EQ(results.GetResults().GetHead(), m.key);

    // Deleting the table takes its key, index and attributes out of the
    // model and out of the storage's and tablespace's lists.
    const LONG keyId = m.key->GetId(), indexId = m.index->GetId(), nomId = m.nom->GetId();
    m.doc.DeleteObject(m.table, 0);
    EXPECT_EQ(m.doc.FindById(keyId), nullptr);
    EXPECT_EQ(m.doc.FindById(indexId), nullptr);
    EXPECT_EQ(m.doc.FindById(nomId), nullptr);
    EXPECT_EQ(m.storage->GetTableCount(), 0);
    EXPECT_EQ(m.tablespace->GetTableCount(), 0);
}

TEST(Table, TriggersNeedADefaultDriver)
{
    CMessageDoc doc;
    CTable* table = AddTable(doc, "T");
    std::vector<CString> shown;
    // The handler records the text instead of opening a window and answers OK. The call returns
    // the handler it replaces, which is kept to be restored.
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        shown.push_back(request.text);
        return IDOK;
    });
    ASSERT_NE(doc.GetOptionsMLDR(), nullptr);
    // With a driver named, generation goes through without a message. The same call with an empty
    // name must then show exactly one.
    doc.GetOptionsMLDR()->SetTriggerDriver("ORACLE");
    table->GenerateTriggers(nullptr);
    EXPECT_TRUE(shown.empty());
    doc.GetOptionsMLDR()->SetTriggerDriver("");
    table->GenerateTriggers(nullptr);
    SetMessageBoxHandler(previous);
    ASSERT_EQ(shown.size(), 1u);
    // The first eight characters are enough to recognise the message and leave the rest of its
    // wording free to change.
    EXPECT_EQ(shown[0].Left(8), CString("Il faut "));
}

TEST(Storage, ArchiveBranchesAndOptions)
{
    CMessageDoc doc;
    CStorage* storage = AddStorage(doc, "S", TRUE);
    CStorage* tablespace = AddStorage(doc, "TS", FALSE);
    CTable* table = AddTable(doc, "T");
    CIndex* index = AddIndex(doc, table, "I");
    storage->InsertTablespaceCode(-1, tablespace);
    // Here too the link is made from both sides: the storage lists the tablespace, and the
    // tablespace marks the storage as used.
    tablespace->SetUsedStorage(storage, TRUE);
    storage->InsertTableCode(-1, table);
    storage->InsertIndexCode(-1, index);
    storage->AddOptionValue(-1, "PCTFREE", "10");
    // Inserted at 0, INITIAL goes ahead of PCTFREE. The order matters later: index 0 is INITIAL
    // and index 1 is PCTFREE with the value 10.
    storage->AddOptionValue(0, "INITIAL", "1M");

    const auto bytes = Store(doc, [&](CArchive& ar) { storage->Serialize(ar); });
    CMessageDoc fresh;
    CStorage back;
    Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Hex(Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));
    ASSERT_EQ(back.GetOptionCount(), 2);
    EXPECT_EQ(back.GetOptionValueAt(0)->GetName(), CString("INITIAL"));
    // Option names are found whatever their case, while the stored spelling is kept.
    EXPECT_EQ(back.FindOptionValue("pctfree")->GetValue(), CString("10"));

    // Versions 107 to 112 held one tablespace; 119 and older no index list.
    for (WORD version : {110, 119}) {
        doc.SetFileVersion(version);
        const auto older = Store(doc, [&](CArchive& ar) { storage->Serialize(ar); });
        CStorage copy;
        Load(doc, older, [&](CArchive& ar) { copy.Serialize(ar); });
        copy.SetDocument(&doc);
        // The storage has a single tablespace, so the older layout with room for one loses nothing
        // and both versions must give 1. The index list is written by neither, although the
        // storage does have an index.
        EXPECT_EQ(copy.GetTablespaceCount(), 1) << version;
        int position = copy.GetFirstTablespacePos();
        EXPECT_EQ(copy.GetNextTablespace(position), tablespace) << version;
        EXPECT_EQ(copy.GetIndexCount(), 0) << version;
        EXPECT_EQ(copy.GetTableAt(0), table) << version;
    }
    // The loop left the document at version 119, so the current version is put back before the
    // rest of the test.
    doc.SetFileVersion(CMessageDoc::kCurrentFileVersion);

    // Characteristics: the options' sub-table and the tablespace flag.
    CString text;
    // Kind 39 reads the option list as a sub-table: the fifth argument is the row and code 49 the
    // value column. Row 1 is PCTFREE, hence "10".
    EXPECT_EQ(storage->GetCharacteristic(nullptr, 39, 49, text, 1, FALSE), kCaractText);
    EXPECT_EQ(text, CString("10"));
    // Row -1 stands for no option. The answer is still of the text type, but the text is emptied,
    // which shows because it held "10" from the call before.
    EXPECT_EQ(storage->GetCharacteristic(nullptr, 39, 1, text, -1, FALSE), kCaractText);
    EXPECT_TRUE(text.IsEmpty());
    // The same code is asked of both kinds and answered with a French yes or no: OUI for the
    // tablespace, NON for the storage.
    EXPECT_EQ(tablespace->GetCharacteristic(nullptr, 38, 239, text, 0, FALSE), kCaractYesNo);
    EXPECT_EQ(text, CString("OUI"));
    EXPECT_EQ(storage->GetCharacteristic(nullptr, 38, 239, text, 0, FALSE), kCaractYesNo);
    EXPECT_EQ(text, CString("NON"));
    EXPECT_EQ(storage->GetDefaultNameId(), 18523u);
    EXPECT_EQ(tablespace->GetDefaultNameId(), 18524u);
}

TEST(Storage, SameOptionsIgnoreCaseButNotOrder)
{
    // Loose objects without a document are enough here, since the comparison concerns the options
    // and the kind alone. None of a, b and c sets its kind, so they share the default.
    CStorage a, b, c, t;
    a.AddOptionValue(-1, "INITIAL", "1M");
    a.AddOptionValue(-1, "NEXT", "2m");
    b.AddOptionValue(-1, "initial", "1m");
    b.AddOptionValue(-1, "next", "2M");
    c.AddOptionValue(-1, "NEXT", "2m");
    c.AddOptionValue(-1, "INITIAL", "1M");
    // The options of t are those of a, in the same order. The kind is the one difference, so the
    // last check shows that a storage never matches a tablespace.
    t.SetStorageKind(FALSE);
    t.AddOptionValue(-1, "INITIAL", "1M");
    t.AddOptionValue(-1, "NEXT", "2m");
    EXPECT_TRUE(a.HasSameOptions(&b));
    EXPECT_FALSE(a.HasSameOptions(&c));
    EXPECT_FALSE(a.HasSameOptions(&t));
}

TEST(Storage, DeletingATablespaceKeepsTheTablesStorage)
{
    CMessageDoc doc;
    CStorage* storage = AddStorage(doc, "S", TRUE);
    CStorage* tablespace = AddStorage(doc, "TS", FALSE);
    CTable* table = AddTable(doc, "T");
    CIndex* index = AddIndex(doc, table, "I");
    table->SetStorage(storage);
    storage->InsertTableCode(-1, table);
    table->SetTablespace(tablespace);
    tablespace->InsertTableCode(-1, table);
    index->SetTablespace(tablespace);
    tablespace->InsertIndexCode(-1, index);
    // The deletion has to clear the tablespace reference in the table and in the index, both of
    // which appear in its lists. The table's storage is a separate reference of the same class and
    // must survive.
    doc.DeleteObject(tablespace, 1);
    EXPECT_EQ(table->GetTablespace(), nullptr);
    EXPECT_EQ(table->GetStorage(), storage);
    EXPECT_EQ(index->GetTablespace(), nullptr);
    // Moving the table to another storage takes it out of the former one.
    CStorage* other = AddStorage(doc, "S2", TRUE);
    // The setter itself removes the table from the former storage's list. No call is made on that
    // storage, yet its count falls from 1 to 0.
    table->SetStorage(other);
    EXPECT_EQ(storage->GetTableCount(), 0);
}

TEST(Trigger, NewRecordBytesAndNamesKeptThroughReload)
{
    CMessageDoc doc;
    CTrigger record;
    // Pins the exact layout of an empty record: nine bytes. A field added, dropped or widened in
    // Serialize shows up here at once.
    EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { record.Serialize(ar); })), "01 00 00 00 00 00 00 00 00");

    CTable a, b;
    a.SetName("A");
    b.SetName("B");
    CTrigger named;
    named.SetName("TRG");
    // The list refers to local tables and does not own them. What goes into the archive is their
    // names, so reading needs no model holding these tables.
    named.GetObjects().AddTail(&a);
    named.GetObjects().AddTail(&b);
    const auto bytes = Store(doc, [&](CArchive& ar) { named.Serialize(ar); });
    CTrigger back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetName(), CString("TRG"));
    // After a load the names are in a list of strings, in the order of the objects: A, then B.
    ASSERT_EQ(back.GetNames().GetCount(), 2);
    EXPECT_EQ(back.GetNames().GetTail(), CString("B"));
    // Saved again, the record read from the file keeps its names.
    EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));
}

TEST(RelationalItems, KeyAndIndexVersionBranches)
{
    FilledModel m;
    // Gives the key and the index something that older versions cannot hold, so that each
    // threshold below has a value to lose.
    m.key->SetExtendedAttribute(1, 1, Extended("k"));
    m.index->SetAlternateKey(TRUE);
    m.index->SetStorage(m.storage);
    // Version 105: a key without extended attributes; 110 with them.
    for (WORD version : {105, 110, 142}) {
        m.doc.SetFileVersion(version);
        const auto bytes = Store(m.doc, [&](CArchive& ar) { m.key->Serialize(ar); });
        CClePrimaire back;
        Load(m.doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
        back.SetDocument(&m.doc);
        // Version 105 must return a key with no extended attribute, yet its column and its table
        // are intact, which shows that the reader stayed in step with the shorter layout.
        EXPECT_EQ(back.GetExtendedAttributes().GetCount(), version >= 110 ? 1 : 0) << version;
        EXPECT_EQ(back.GetAttribute(0), m.id) << version;
        EXPECT_EQ(back.GetTable(), m.table) << version;
    }
    // An index saved as version 130 drops the alternate flag, 119 the storage too.
    for (WORD version : {119, 130, 142}) {
        m.doc.SetFileVersion(version);
        const auto bytes = Store(m.doc, [&](CArchive& ar) { m.index->Serialize(ar); });
        CIndex back;
        Load(m.doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
        back.SetDocument(&m.doc);
        // The versions separate two thresholds. 119 loses both the flag and the storage, 130 keeps
        // the storage (from 120) but not the flag (from 133), and 142 keeps both.
        EXPECT_EQ(back.IsAlternateKey(), version >= 133) << version;
        EXPECT_EQ(back.GetStorage() != nullptr, version >= 120) << version;
        int position = back.GetFirstColumnPos();
        EXPECT_EQ(back.GetNextAttribute(position), m.nom) << version;
        if (version == 142) {
            EXPECT_EQ(Hex(Store(m.doc, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));
        }
    }
    // The loops leave the document at 142, so the current version is set again before the
    // attribute is written.
    m.doc.SetFileVersion(CMessageDoc::kCurrentFileVersion);

    // Attribute round trip at the current version.
    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.nom->Serialize(ar); });
    CAttribut back;
    Load(m.doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    back.SetDocument(&m.doc);
    EXPECT_EQ(back.GetTable(), m.table);
    // The attribute also stores which objects use it. NOM belongs to the index and not to the key,
    // so the first dependent is the index.
    int position = back.GetFirstDependentPos();
    EXPECT_EQ(back.GetNextDependent(position), m.index);
    EXPECT_EQ(Hex(Store(m.doc, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));

    // Columns: no attribute twice, no position outside the list.
    EXPECT_EQ(m.index->InsertColumn(-1, m.nom, 1), nullptr);
    EXPECT_EQ(m.index->InsertColumn(3, m.id, 1), nullptr);
    EXPECT_NE(m.index->InsertColumn(0, m.id, 1), nullptr);
    // Column ID went in at 0, ahead of NOM, so a walk from the start must now meet it first.
    position = m.index->GetFirstColumnPos();
    EXPECT_EQ(m.index->GetNextAttribute(position), m.id);
}

TEST(Table, AnAttributeCreatedForAPropertyJoinsItsTable)
{
    vtest::IsolatedSettings settings;
    CMessageDoc source, target;
    target.SetModelKind(3);
    CTable* table = AddTable(target, "CLIENT");
    // A property of the source model whose name has the form table.attribute. That first part is
    // what ties the new attribute to the CLIENT table of the target model.
    auto* property = new CDataItem;
    property->SetTypeCode(4);
    property->SetName("CLIENT.NOM");
    source.AddObject(property);
    // Answers yes to whatever is asked while the attribute is being created, then the former
    // handler returns as soon as the call is over.
    MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    CDataItem* created = property->FindOrCreateInModel(&target);
    SetMessageBoxHandler(previous);
    // Gives null if the object created is of another class, so the next line checks the type as
    // well as the creation.
    auto* attribute = DYNAMIC_DOWNCAST(CAttribut, created);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->GetTable(), table);
    EXPECT_EQ(table->GetAttributeAt(0), attribute);
}

TEST(Table, LinkedObjectsForTheDictionary)
{
    FilledModel m;
    struct Case {
        WORD role;
        WORD source;
        std::vector<CObject*> expected;
    };
    // Each row names a role, the kind of the object asked and the objects expected. Role 173
    // gathers storage and tablespace together. 174 is the opposite direction, from a storage (kind
    // 38) to the tables placed on it.
    const Case cases[] = {
        {5, 5, {m.id, m.nom}},
        {8, 5, {m.key}},
        {37, 5, {m.index}},
        {164, 5, {m.view}},
        {173, 5, {m.storage, m.tablespace}},
        {174, 38, {m.table}},
    };
    for (const Case& c : cases) {
        CLienMetaModele link(c.source, c.role, 0, 0, "", CLienMetaModele::kForward);
        CResultatRequete results;
        // The cast gives the conditional a common type: CStorage* and CTable* do not convert to
        // each other, but both convert to the base pointer.
        CMessageObject* asked = c.source == 38 ? static_cast<CMessageObject*>(m.storage) : m.table;
        asked->CollectLinkedObjects(&results, &link);
        std::vector<CObject*> found;
        for (POSITION pos = results.GetResults().GetHeadPosition(); pos;)
            found.push_back(results.GetResults().GetNext(pos));
        // Both lists are sorted by address, so the test compares which objects were found and not
        // their order.
        std::sort(found.begin(), found.end());
        std::vector<CObject*> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.role;
    }
}

// Which models the table (or SQL view) follows, which follow it, and the
// mock-ups using it: its registration says, as for the other kinds.
TEST(Table, SubscriptionAndMockupLinksComeFromTheRegistration)
{
    CMessageDoc doc;
    CTable* table = AddTable(doc, "CLIENT");
    CTable* view = AddTable<CVueSQL>(doc, "V_CLIENT");
    table->FindRegistration()->AddSubscription(7, 0x21, "/m/source.mld");
    // The same path is registered twice under two different numbers. Role 180 must nevertheless
    // list it once.
    view->FindRegistration()->AddSubscriber(8, 0x22, "/m/abonne.mld");
    view->FindRegistration()->AddSubscriber(9, 0x22, "/m/abonne.mld");
    // Mock-ups are filed in the document's header under the id of the object, not in the
    // registration object used above. Role 181 must find them there.
    doc.GetHeader()->AddRegistrationMockupFile(view->GetId(), 0x51, "/maquettes/v.maq", FALSE);
    struct Case {
        CTable* object;
        WORD role;
        std::vector<std::string> paths;
    } cases[] = {
        {table, 179, {"/m/source.mld"}}, {table, 180, {}}, {table, 181, {}},
        {view, 179, {}}, {view, 180, {"/m/abonne.mld"}}, {view, 181, {"/maquettes/v.maq"}},
    };
    for (const Case& c : cases) {
        // The link starts from the object's own type code, which lets one loop serve both the
        // table and the view.
        CLienMetaModele link(c.object->GetTypeCode(), c.role, 0, 0, "", CLienMetaModele::kForward);
        CResultatRequete results;
        c.object->CollectLinkedObjects(&results, &link);
        std::vector<std::string> paths;
        // Results are generic objects, so each one is cast and those that are not subscription
        // records are passed over.
        for (POSITION pos = results.GetResults().GetHeadPosition(); pos;)
            if (auto* record = DYNAMIC_DOWNCAST(CAbonnementModele, results.GetResults().GetNext(pos)))
                paths.push_back(record->GetPath().ToUtf8());
        EXPECT_EQ(paths, c.paths) << c.object->GetName().ToUtf8() << " " << c.role;
    }
}

TEST(Table, ReferentialLinksAtBothEnds)
{
    CMessageDoc doc;
    CTable* child = AddTable(doc, "COMMANDE");
    CTable* parent = AddTable(doc, "CLIENT");
    auto* link = new CMessageLink;
    link->SetTypeCode(CPatteCle::kTypeCode);
    doc.AddObject(link);
    // The first end is the table that refers, the second the one referred to. The last argument of
    // InsertReference repeats this: 1 for the child, 2 for the parent. Both tables must list the
    // link.
    link->SetFirstEnd(child);
    link->SetSecondEnd(parent);
    EXPECT_EQ(child->InsertReference(-1, link, 1), CPatteCle::kTypeCode);
    parent->InsertReference(-1, link, 2);
    EXPECT_EQ(child->GetForeignKeyCount(), 1);
    EXPECT_EQ(parent->GetReferencingLinkCount(), 1);

    // Started at -1, a value not expected from the call, so an output left unwritten is noticed.
    int references = -1, either = -1, referenced = -1;
    EXPECT_EQ(child->GetReferenceFlags(&references, &either, &referenced), 1);
    // The child refers to another table and is referred to by none: 1, 1, 0. The parent is the
    // mirror image: 0, 1, 1. In both cases the return value equals the first flag.
    EXPECT_EQ(std::vector<int>({references, either, referenced}), std::vector<int>({1, 1, 0}));
    EXPECT_EQ(parent->GetReferenceFlags(&references, &either, &referenced), 0);
    EXPECT_EQ(std::vector<int>({references, either, referenced}), std::vector<int>({0, 1, 1}));

    CResultatRequete results;
    int position = 0;
    // Asked for kind 5, the parent lists the table that refers to it.
    EXPECT_EQ(parent->EnumerateForEdition(5, position, &results), 1);
    EXPECT_EQ(results.GetResults().GetHead(), child);
    CMapIdToOb objects, links;
    // Fills two maps keyed by id: one receives the link, the other the table at its far end.
    child->CollectLinkIds(&objects, &links, nullptr);
    CObject* found = nullptr;
    EXPECT_TRUE(links.Lookup(link->GetId(), found) && found == link);
    EXPECT_TRUE(objects.Lookup(parent->GetId(), found) && found == parent);

    // Deleting the parent deletes the link, which leaves the child's list.
    const LONG linkId = link->GetId();
    // The link cannot outlive one of its ends. Its id is saved first, as the pointer is of no use
    // once the link is gone.
    doc.DeleteObject(parent, 1);
    EXPECT_EQ(doc.FindById(linkId), nullptr);
    EXPECT_EQ(child->GetForeignKeyCount(), 0);
}

TEST(Table, ALogicalModelSavesAndReopensByteForByte)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetInteractive(FALSE);
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    CAttribut* nom = AddAttribute(doc, table, "NOM");
    AddKey(doc, table, {id}, "PK_CLIENT");
    AddIndex(doc, table, "IDX_NOM", {nom}, 0);
    CStorage* storage = AddStorage(doc, "S1", TRUE);
    storage->AddOptionValue(-1, "INITIAL", "1M");
    table->SetStorage(storage);
    storage->InsertTableCode(-1, table);
    const std::string path = dir.File("model.mld");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // The first save is kept in memory because the second one goes to the same path and overwrites
    // it.
    const auto saved = vtest::ReadAll(path);

    CMessageDoc copy;
    copy.SetInteractive(FALSE);
    ASSERT_TRUE(copy.OnOpenDocument(path.c_str()));
    auto* back = DYNAMIC_DOWNCAST(CTable, copy.FindObject(CTable::kTypeCode, "CLIENT"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetPrimaryKey(), nullptr);
    // Compared with an object looked up in the copy itself, which shows that the ids were resolved
    // inside the reopened model.
    EXPECT_EQ(back->GetPrimaryKey()->GetAttribute(0), copy.FindObject(CAttribut::kTypeCode, "CLIENT.ID"));
    ASSERT_EQ(back->GetIndexCount(), 1);
    int position = back->GetIndexAt(0)->GetFirstColumnPos();
    EXPECT_EQ(back->GetIndexAt(0)->GetNextAttribute(position), copy.FindObject(CAttribut::kTypeCode, "CLIENT.NOM"));
    ASSERT_NE(back->GetStorage(), nullptr);
    EXPECT_EQ(back->GetStorage()->GetOptionCount(), 1);
    ASSERT_TRUE(copy.OnSaveDocument(path.c_str()));
    // The model's closing record carries the time of the save, which moves
    // when the second save falls in another second: compare up to it.
    const auto again = vtest::ReadAll(path);
    // The time in the closing record may change in value but not in length, so the whole sizes
    // must agree even though the contents are compared only up to that record.
    ASSERT_EQ(again.size(), saved.size());
    EXPECT_EQ(Hex(vtest::ModelBytesBeforeClosingRecord(again, "model")),
              Hex(vtest::ModelBytesBeforeClosingRecord(saved, "model")));
}
