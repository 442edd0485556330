/*
 * Exercises primary keys and indexes of a relational model and the links between them: which kind
 * an index takes, how its columns follow its key, and how renaming, deletion, consolidation, old
 * links and serialization treat both. Tests that share the Model fixture start from the same small
 * parent and child tables, then change them through the objects' own calls. Many read the outcome
 * back through Columns, which turns an index into strings such as "CLI+". An index and its key
 * refer to each other, so the tests check both ends after a change.
 */
#include "records/CaractConsolidation.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "RelationalFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace vtest;

// The columns as "NAME+" (ascending) or "NAME-" (descending), in order.
std::vector<std::string> Columns(const CIndex* index)
{
    std::vector<std::string> names;
    // GetNextColumn takes the position by reference and moves it on, so the loop has no step of
    // its own. A negative position ends it, which also covers an index without columns.
    for (int position = index->GetFirstColumnPos(); position >= 0;) {
        const CItemIndex* column = index->GetNextColumn(position);
        const CAttribut* attribute = column->GetAttribute();
        // The attribute is looked up through the column and may be null; "?" then keeps the entry
        // visible instead of crashing the helper.
        names.push_back(std::string(attribute ? static_cast<LPCTSTR>(attribute->ShortName()) : "?") +
                        (column->GetOrder() ? "+" : "-"));
    }
    return names;
}

// Child COMMANDE (NUM, CLI, DATE) referencing parent CLIENT (ID, NOM) by CLI.
struct Model {
    // Members are initialized in declaration order, so the document has to come first and each
    // table before its attributes, key and link.
    CMessageDoc doc;
    CTable* parent = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, parent, "ID", 0);
    CAttribut* nom = AddAttribute(doc, parent, "NOM", 0);
    CClePrimaire* parentKey = AddKey(doc, parent, {id});
    CTable* child = AddTable(doc, "COMMANDE");
    CAttribut* num = AddAttribute(doc, child, "NUM", 0);
    CAttribut* cli = AddAttribute(doc, child, "CLI", 0);
    CAttribut* date = AddAttribute(doc, child, "DATE", 0);
    // CLI is both a member of this key and the foreign-key side of the link below. A rebuild from
    // either key therefore yields CLI, and only the key's also yields NUM.
    CClePrimaire* childKey = AddKey(doc, child, {num, cli});
    // In each couple the child's foreign-key attribute comes first and the parent's key attribute
    // second.
    CPatteCle* link = AddLink(doc, child, parent, {{cli, id}}, "FK_COMMANDE");
};

} // namespace

// The kind is worked out from two inputs: the alternate flag wins over whatever key is set, then
// the type of the key object decides, and an index with no key that resolves counts as kind 3.
TEST(Index, KindFollowsTheFlagAndTheKeyObject)
{
    Model m;
    CIndex* index = AddIndex(m.doc, m.child, "I", {m.cli});
    // A key that will not resolve any more: its id stays on the index.
    auto* gone = new CClePrimaire;
    gone->SetName("COMMANDE.GONE");
    m.doc.AddObject(gone);
    struct Case {
        CMessageObject* key;
        BOOL alternate;
        WORD kind;
    };
    // The first and third rows use the same key and differ only in the flag, giving 4 and then 1.
    // That shows the flag hides the key without clearing it.
    const Case cases[] = {
        {m.childKey, TRUE, 4}, {nullptr, FALSE, 3}, {m.childKey, FALSE, 1}, {m.link, FALSE, 2}, {gone, FALSE, 3},
    };
    for (const Case& c : cases) {
        index->SetKey(c.key);
        index->SetAlternateKey(c.alternate);
        // The deletion comes after SetKey, so the index is left holding an id that finds no
        // object. This row must stay last, because the checks after the loop rely on that state.
        if (c.key == gone)
            m.doc.DeleteObject(gone, 1);
        EXPECT_EQ(index->GetKind(), c.kind) << c.kind;
    }
    // A key that no longer resolves rebuilds nothing: the columns stay.
    index->RebuildFromKey();
    EXPECT_EQ(Columns(index), std::vector<std::string>({"CLI+"}));
    CString text;
    // Characteristic 67 answers "OUI" for kind 3, so a lost key makes the index read as a plain
    // one.
    index->GetCharacteristic(nullptr, CIndex::kTypeCode, 67, text, 0, FALSE);
    EXPECT_EQ(text, CString("OUI"));
}

TEST(Index, RebuildFollowsTheKeyAndKeepsDescendingColumns)
{
    Model m;
    // Primary-key index: the key's members in key order, NUM kept descending,
    // DATE dropped, and the index made unique.
    CIndex* index = AddIndex(m.doc, m.child, "I", {m.date, m.num});
    // Order 0 is descending and nonzero ascending. DATE and NUM start in the opposite situation to
    // the key: one is not a member, the other is but sits second.
    index->FindColumn(m.num)->SetOrder(0);
    index->SetKey(m.childKey);
    index->RegisterWithKey();
    index->RebuildFromKey();
    EXPECT_EQ(Columns(index), std::vector<std::string>({"NUM-", "CLI+"}));
    EXPECT_TRUE(index->IsUnique());
    // The dropped column no longer counts as a dependent of DATE, while CLI gained one. CLI's
    // count is 1 although it also belongs to the key and to the link's couple.
    EXPECT_EQ(m.date->GetDependentCount(), 0);
    EXPECT_EQ(m.cli->GetDependentCount(), 1);
    EXPECT_EQ(m.childKey->GetIndexAt(0), index);

    // The key loses a member: the key's indexes follow.
    m.childKey->RemoveAttribute(m.num);
    // RebuildIndexes works through the indexes registered with the key, which is why
    // RegisterWithKey was called earlier.
    m.childKey->RebuildIndexes();
    EXPECT_EQ(Columns(index), std::vector<std::string>({"CLI+"}));

    // Foreign-key index: the couples' foreign-key attributes; the link lists it.
    CIndex* foreign = AddIndex(m.doc, m.child, "F", {m.date});
    foreign->SetKey(m.link);
    foreign->RegisterWithKey();
    // Registering twice must leave a single entry; the count of 1 below depends on it.
    foreign->RegisterWithKey();
    foreign->RebuildFromKey();
    EXPECT_EQ(Columns(foreign), std::vector<std::string>({"CLI+"}));
    EXPECT_FALSE(foreign->IsUnique());
    EXPECT_EQ(m.link->GetIndexCount(), 1);
    // Clearing the key also takes the index out of the old key's list, so no separate call is
    // needed to unregister it.
    foreign->SetKey(nullptr);
    EXPECT_EQ(m.link->GetIndexCount(), 0);

    // An alternate-key index keeps its own columns whatever its key.
    CIndex* alternate = AddIndex(m.doc, m.child, "AK", {m.date});
    alternate->SetAlternateKey(TRUE);
    alternate->SetKey(m.childKey);
    alternate->RebuildFromKey();
    EXPECT_EQ(Columns(alternate), std::vector<std::string>({"DATE+"}));
}

// Each call finds a free name by adding _1, _2 and so on to the default one, then enters the index
// in the document, the table and the key, and fills its columns in key order.
TEST(PrimaryKey, CreateIndexNamesApartAndBuildsFromTheKey)
{
    Model m;
    CIndex* first = m.childKey->CreateIndex();
    CIndex* second = m.childKey->CreateIndex();
    CIndex* third = m.childKey->CreateIndex();
    EXPECT_EQ(first->GetName(), CString("COMMANDE.IDX_PK_COMMANDE"));
    EXPECT_EQ(second->GetName(), CString("COMMANDE.IDX_PK_COMMANDE_1"));
    EXPECT_EQ(third->GetName(), CString("COMMANDE.IDX_PK_COMMANDE_2"));
    EXPECT_EQ(m.doc.FindObject(CIndex::kTypeCode, "COMMANDE.IDX_PK_COMMANDE_1"), second);
    EXPECT_EQ(m.child->GetIndexCount(), 3);
    EXPECT_EQ(m.childKey->GetIndexCount(), 3);
    EXPECT_EQ(third->GetTable(), m.child);
    EXPECT_EQ(third->GetKind(), 1);
    EXPECT_EQ(Columns(third), std::vector<std::string>({"NUM+", "CLI+"}));
}

// A name is replaced only if it equals the default for the index's current kind and the old table
// name. In every case the part before the dot follows the table.
TEST(Index, TableRenameRenamesDefaultNamedIndexesOnly)
{
    Model m;
    CIndex* primary = m.childKey->CreateIndex();
    CIndex* alternate = AddIndex(m.doc, m.child, "IDX_AK_COMMANDE");
    // The flag has to be set before the rename: without it the index would be of kind 3, and
    // IDX_AK_COMMANDE would not be that kind's default name.
    alternate->SetAlternateKey(TRUE);
    CIndex* simple = AddIndex(m.doc, m.child, "IDX_COMMANDE");
    // Any other name is kept, even the default name of another kind.
    CIndex* misnamed = AddIndex(m.doc, m.child, "IDX_PK_COMMANDE_X");
    // This index has no key and no flag, so its default would be IDX_T. After the rename to U it
    // becomes U.IDX_AK_T, with only the table part changed.
    CIndex* simpleNamedAsAlternate = AddIndex(m.doc, AddTable(m.doc, "T"), "IDX_AK_T");
    m.child->SetCharacteristic(1, "ORDRE");
    EXPECT_EQ(primary->GetName(), CString("ORDRE.IDX_PK_ORDRE"));
    EXPECT_EQ(alternate->GetName(), CString("ORDRE.IDX_AK_ORDRE"));
    EXPECT_EQ(simple->GetName(), CString("ORDRE.IDX_ORDRE"));
    EXPECT_EQ(misnamed->GetName(), CString("ORDRE.IDX_PK_COMMANDE_X"));
    simpleNamedAsAlternate->GetTable()->SetCharacteristic(1, "U");
    EXPECT_EQ(simpleNamedAsAlternate->GetName(), CString("U.IDX_AK_T"));
    // The primary key's default name follows the table in the same way as those of the indexes.
    EXPECT_EQ(m.childKey->GetName(), CString("ORDRE.PK_ORDRE"));
    EXPECT_EQ(m.doc.FindObject(CIndex::kTypeCode, "ORDRE.IDX_PK_ORDRE"), primary);
}

// Code 45 reports a key without attributes and code 49 an index without columns. Each is tried on
// an empty object and on a filled one, so that a check that always fires would be caught.
TEST(KeyIndex, ChecksOnEmptyKeyAndIndex)
{
    Model m;
    CClePrimaire* empty = AddKey(m.doc, AddTable(m.doc, "VIDE"), {});
    EXPECT_EQ(CheckCodes(empty, {45}, CClePrimaire::kTypeCode), std::vector<short>({45}));
    EXPECT_TRUE(CheckCodes(m.childKey, {45}, CClePrimaire::kTypeCode).empty());
    CIndex* bare = AddIndex(m.doc, m.child, "I");
    EXPECT_EQ(CheckCodes(bare, {49}, CIndex::kTypeCode), std::vector<short>({49}));
    bare->InsertColumn(-1, m.num, 1);
    EXPECT_TRUE(CheckCodes(bare, {49}, CIndex::kTypeCode).empty());
    // Inactive for the type code: nothing.
    EXPECT_TRUE(CheckCodes(empty, {45}, CTable::kTypeCode).empty());
}

TEST(KeyIndex, FailedConsolidationTestChangesNothing)
{
    CMessageDoc a, b;
    CTable* ta = AddTable(a, "T");
    CAttribut* x = AddAttribute(a, ta, "X", 0);
    CAttribut* y = AddAttribute(a, ta, "Y", 0);
    CClePrimaire* ka = AddKey(a, ta, {x, y});
    CIndex* ia = AddIndex(a, ta, "I", {x, y});
    // Only Y is descending in A. X stays ascending, which is the order B's index must show after
    // the second application.
    ia->FindColumn(y)->SetOrder(0);
    CTable* tb = AddTable(b, "T");
    CAttribut* bx = AddAttribute(b, tb, "X", 0);
    CAttribut* bz = AddAttribute(b, tb, "Z", 0);
    CClePrimaire* kb = AddKey(b, tb, {bz});
    CIndex* ib = AddIndex(b, tb, "I", {bz});
    // Each list of equivalents holds the object itself as well as its counterpart in the other
    // document.
    ka->AddEquivalent(ka);
    ka->AddEquivalent(kb);
    ia->AddEquivalent(ia);
    ia->AddEquivalent(ib);

    // A null list asks for the result alone; passing a list also collects one entry per
    // difference, which the caller has to free.
    EXPECT_EQ(ka->CompareLinksForConsolidation(nullptr), 1);
    EXPECT_EQ(ia->CompareLinksForConsolidation(nullptr), 1);
    CObList entries;
    ka->CompareLinksForConsolidation(&entries);
    ASSERT_EQ(entries.GetCount(), 1);
    EXPECT_EQ(static_cast<CCaractConsolidation*>(entries.GetHead())->GetDiffers(), 1);
    DeleteConsolidationList(entries);

    // Y is missing from B's table: the test fails and B keeps Z.
    EXPECT_FALSE(ka->ApplyConsolidation(TRUE));
    EXPECT_FALSE(ia->ApplyConsolidation(TRUE));
    EXPECT_EQ(kb->GetAttributeCount(), 1);
    EXPECT_EQ(kb->GetAttribute(0), bz);
    EXPECT_EQ(Columns(ib), std::vector<std::string>({"Z+"}));

    // Applied anyway, B takes what it has: X, with A's order.
    EXPECT_FALSE(ka->ApplyConsolidation(FALSE));
    EXPECT_FALSE(ia->ApplyConsolidation(FALSE));
    EXPECT_EQ(kb->GetAttributeCount(), 1);
    EXPECT_EQ(kb->GetAttribute(0), bx);
    // The attributes' own pointers to their key must move with the membership: X gains it and Z
    // loses it.
    EXPECT_EQ(bx->GetPrimaryKey(), kb);
    EXPECT_EQ(bz->GetPrimaryKey(), nullptr);
    EXPECT_EQ(Columns(ib), std::vector<std::string>({"X+"}));
    EXPECT_EQ(bz->GetDependentCount(), 0);
    EXPECT_EQ(bx->GetDependentCount(), 1);
}

// Codes 57, 58, 67 and 113 describe the kind of the index, so exactly one of them reads "OUI" at a
// time. Codes 62 and 64 are independent of the kind.
TEST(Index, CharacteristicsReadAndSet)
{
    Model m;
    CIndex* index = AddIndex(m.doc, m.child, "I", {m.cli});
    index->FindColumn(m.cli)->SetOrder(0);
    struct Case {
        WORD setCode;
        const char* value;
        // Then 57, 58, 62, 64, 67, 113 read back.
        std::vector<const char*> expected;
    };
    // The rows run on one index without a reset, so each expectation includes what earlier rows
    // left. Unique set by row four is still "OUI" in row seven, and switching 113 off falls back
    // to 67 because row three had removed the key.
    const Case cases[] = {
        {57, "OUI", {"OUI", "NON", "NON", "", "NON", "NON"}},
        {58, "OUI", {"NON", "OUI", "NON", "", "NON", "NON"}},
        {67, "OUI", {"NON", "NON", "NON", "", "OUI", "NON"}},
        {62, "OUI", {"NON", "NON", "OUI", "", "OUI", "NON"}},
        {64, "TABLESPACE X", {"NON", "NON", "OUI", "TABLESPACE X", "OUI", "NON"}},
        {113, "OUI", {"NON", "NON", "OUI", "TABLESPACE X", "NON", "OUI"}},
        {113, "NON", {"NON", "NON", "OUI", "TABLESPACE X", "OUI", "NON"}},
        {62, "non", {"NON", "NON", "NON", "TABLESPACE X", "OUI", "NON"}},
    };
    const WORD read[] = {57, 58, 62, 64, 67, 113};
    for (const Case& c : cases) {
        index->SetCharacteristic(c.setCode, c.value);
        for (size_t i = 0; i < std::size(read); ++i) {
            // The junk text proves that each read overwrites its output, including code 64 when
            // the option is empty.
            CString text = "junk";
            index->GetCharacteristic(nullptr, CIndex::kTypeCode, read[i], text, 0, FALSE);
            EXPECT_EQ(text, CString(c.expected[i])) << c.setCode << " " << c.value << " -> " << read[i];
        }
    }
    // Setting the key by characteristic registers the index with it.
    index->SetCharacteristic(58, "OUI");
    EXPECT_EQ(index->GetKey(), m.link);
    EXPECT_EQ(m.link->FindIndex(index), 0);
    // Moving from the link to the primary key unregisters the index from the first and registers
    // it with the second. FindIndex accepts the index or its id and returns its position.
    index->SetCharacteristic(57, "OUI");
    EXPECT_EQ(m.link->GetIndexCount(), 0);
    EXPECT_EQ(m.childKey->FindIndex(index->GetId()), 0);

    // The option of the index is the one text characteristic 64 sets.
    EXPECT_EQ(index->GetOption(), CString("TABLESPACE X"));
    EXPECT_EQ(static_cast<CMessageObject*>(index)->GetOption(), CString("TABLESPACE X"));

    // Column order asked with the attribute; the table answers for kind 5.
    CString text;
    // CLI was made descending at the start, so 61 reads "OUI" and 60 "NON". Without an attribute
    // there is no column to ask about and the text comes back empty.
    index->GetCharacteristic(m.cli, CIndex::kTypeCode, 61, text, 0, FALSE);
    EXPECT_EQ(text, CString("OUI"));
    index->GetCharacteristic(m.cli, CIndex::kTypeCode, 60, text, 0, FALSE);
    EXPECT_EQ(text, CString("NON"));
    index->GetCharacteristic(nullptr, CIndex::kTypeCode, 60, text, 0, FALSE);
    EXPECT_TRUE(text.IsEmpty());
    index->GetCharacteristic(nullptr, CTable::kTypeCode, 1, text, 0, FALSE);
    EXPECT_EQ(text, CString("COMMANDE"));
    m.childKey->GetCharacteristic(nullptr, CTable::kTypeCode, 1, text, 0, FALSE);
    EXPECT_EQ(text, CString("COMMANDE"));
}

TEST(Index, OlderVersionsWriteOnlyTheirFields)
{
    Model m;
    CIndex* index = AddIndex(m.doc, m.child, "I", {m.cli});
    // The index's own part: what it writes beyond its data-item part.
    auto sizeAt = [&](WORD version) {
        m.doc.SetFileVersion(version);
        // The qualified call writes just the base part, so the subtraction leaves the bytes that
        // CIndex adds at that version.
        return Store(m.doc, [&](CArchive& ar) { index->Serialize(ar); }).size() -
               Store(m.doc, [&](CArchive& ar) { index->CDataItem::Serialize(ar); }).size();
    };
    const size_t v119 = sizeAt(119), v121 = sizeAt(121), v130 = sizeAt(130), v133 = sizeAt(133);
    m.doc.SetFileVersion(CMessageDoc::kCurrentFileVersion);
    // 120 adds the storage and tablespace ids, 133 the alternate-key flag.
    EXPECT_EQ(v121, v119 + 8);
    EXPECT_EQ(v130, v121);
    // The flag is stored as a four-byte BOOL, and the two ids of the earlier step as four bytes
    // each.
    EXPECT_EQ(v133, v130 + 4);
}

TEST(PrimaryKey, DeletionModesAndTheReferencingLinks)
{
    for (WORD mode : {1, 2}) {
        CMessageDoc doc;
        CTable* parent = AddTable(doc, "CLIENT");
        CAttribut* id = AddAttribute(doc, parent, "ID", 0);
        CClePrimaire* key = AddKey(doc, parent, {id});
        CTable* child = AddTable(doc, "COMMANDE");
        // The link has no couples, so it depends on the parent table and not on any key attribute.
        CPatteCle* link = AddLink(doc, child, parent, {}, "FK_COMMANDE");
        CIndex* supporting = key->CreateIndex();
        // The ids are read before the deletion, since the objects may be gone afterwards and their
        // pointers must not be used.
        const LONG linkId = link->GetId(), indexId = supporting->GetId();
        doc.DeleteObject(key, mode);
        // Mode 1 keeps the links that reference the table; 2 deletes them.
        EXPECT_EQ(doc.FindById(linkId) != nullptr, mode == 1) << mode;
        EXPECT_EQ(parent->GetReferencingLinkCount(), mode == 1 ? 1 : 0) << mode;
        EXPECT_EQ(child->GetForeignKeyCount(), mode == 1 ? 1 : 0) << mode;
        EXPECT_EQ(parent->GetPrimaryKey(), nullptr) << mode;
        EXPECT_EQ(id->GetPrimaryKey(), nullptr) << mode;
        // The supporting index goes with its key in both modes; the mode affects the links alone.
        EXPECT_EQ(doc.FindById(indexId), nullptr) << mode;
        EXPECT_EQ(parent->GetIndexCount(), 0) << mode;
        EXPECT_EQ(id->GetDependentCount(), 0) << mode;
    }
}

TEST(PrimaryKey, LegacyLinksAndEditions)
{
    Model m;
    m.doc.SetFileVersion(99);
    auto* key = new CClePrimaire;
    key->SetName("CLIENT.K");
    m.doc.AddObject(key);
    // In a file of version 99, links given as 6 and 36 are kept as text, a five-digit code and the
    // full name, with 36 written as 00008. The link given as 8 is not kept as text but sets the
    // table.
    key->AttachLinkedObject(6, m.nom, 0, 1, CString());
    key->AttachLinkedObject(36, m.parent, 0, 1, CString());
    key->AttachLinkedObject(8, m.child, 0, 1, CString());
    ASSERT_EQ(key->GetLegacyReferences().GetCount(), 2);
    EXPECT_EQ(key->GetLegacyReferences().GetHead(), CString("00006CLIENT.NOM"));
    EXPECT_EQ(key->GetLegacyReferences().GetTail(), CString("00008CLIENT"));
    EXPECT_EQ(key->GetTable(), m.child);
    m.doc.SetFileVersion(CMessageDoc::kCurrentFileVersion);
    // With the current version the same link type 6 adds the attribute to the key at once.
    key->AttachLinkedObject(6, m.nom, -1, 1, CString());
    EXPECT_EQ(key->GetAttribute(0), m.nom);

    // Old index links: the table, then columns whose text tells the order.
    auto* index = new CIndex;
    index->SetName("CLIENT.I");
    m.doc.AddObject(index);
    index->AttachLinkedObject(37, m.parent, 0, 1, CString());
    // Both columns are attached at position 0, so the second goes in front of the first: NOM- and
    // then ID+ end up as ID+, NOM-.
    index->AttachLinkedObject(38, m.nom, 0, 1, "D");
    index->AttachLinkedObject(38, m.id, 0, 1, "A");
    EXPECT_EQ(index->GetTable(), m.parent);
    EXPECT_EQ(Columns(index), std::vector<std::string>({"ID+", "NOM-"}));

    int position = 0;
    CResultatRequete results;
    EXPECT_EQ(m.childKey->EnumerateForEdition(6, position, &results), 2);
    EXPECT_EQ(index->EnumerateForEdition(6, position, &results), 2);
    UINT title = 0, tmpl = 0;
    EXPECT_EQ(m.childKey->CreatePropertyPage(0, FALSE, nullptr, &title, &tmpl, nullptr), 2);
    EXPECT_EQ(tmpl, 14032u);
    EXPECT_EQ(index->CreatePropertyPage(1, FALSE, nullptr, &title, &tmpl, nullptr), 2);
    EXPECT_EQ(title, 1075u);
    EXPECT_EQ(tmpl, 115u);
}

// A pending key is a flag or a link name noted on the index, turned into a real key by
// ResolvePendingKey, which looks among the keys of the index's own table.
TEST(Index, PendingKeysOfTheReverseEngineering)
{
    Model m;
    CIndex* primary = AddIndex(m.doc, m.child, "A", {m.num});
    primary->SetPendingPrimaryKey(TRUE);
    primary->ResolvePendingKey();
    EXPECT_EQ(primary->GetKey(), m.childKey);
    CIndex* foreign = AddIndex(m.doc, m.child, "B", {m.cli});
    foreign->SetPendingForeignKey("NOPE");
    foreign->ResolvePendingKey();
    EXPECT_EQ(foreign->GetKey(), nullptr);
    // A name that finds no link is kept, so resolving can be tried again; a successful match
    // clears it.
    EXPECT_EQ(foreign->GetPendingLinkName(), CString("NOPE"));
    foreign->SetPendingForeignKey("FK_COMMANDE");
    foreign->ResolvePendingKey();
    EXPECT_EQ(foreign->GetKey(), m.link);
    EXPECT_TRUE(foreign->GetPendingLinkName().IsEmpty());
}

TEST(PrimaryKey, ArchiveRoundTripAndTheOldestBranch)
{
    Model m;
    auto* value = new CExtendedAttributeItem;
    value->SetValue("v");
    m.childKey->SetExtendedAttribute(3, 4, value);
    m.childKey->CreateIndex();
    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.childKey->Serialize(ar); });
    CMessageDoc fresh;
    CClePrimaire back;
    vtest::Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    // Writing the loaded key again must give the same bytes, which covers every stored field
    // without comparing them singly. The test adds none of the key's members or indexes to the new
    // document, yet their counts survive.
    EXPECT_EQ(vtest::Hex(Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));
    EXPECT_EQ(back.GetIndexCount(), 1);
    EXPECT_EQ(back.GetAttributeCount(), 2);

    // MFC archives recreate objects from their class name, so the class must stay registered under
    // this exact name and be creatable without arguments.
    const CRuntimeClass* byName = CRuntimeClass::FromName("CClePrimaire");
    ASSERT_NE(byName, nullptr);
    CObject* made = byName->CreateObject();
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CClePrimaire)));
    delete made;
}
