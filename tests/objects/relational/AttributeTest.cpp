/*
 * Builds small models in memory and checks that an attribute and the objects around it (tables,
 * keys, view columns, indexes, referential links) stay consistent when they are stored, renamed,
 * copied, changed, deleted or converted. Every test has its own document, and objects are added in
 * order of dependence: tables, then attributes, then the keys and links that name them. Archives
 * are written and read through a document, because its file version and clipboard mode decide the
 * layout. The legacy tests first attach the link records of older files and then convert them, as
 * the conversion works from those records.
 */
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "records/OptionsGenerales.h"
#include "records/ModelOptions.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/CleEtrangere.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "RelationalFixtures.h"
#include "support/model/ModelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace vtest;

// A table with a keyed attribute, a plain one, and a view whose columns select
// the plain attribute, all of the table ("*") and nothing (an expression).
struct ViewModel {
    // Must stay the first member: the initialisers below run in declaration order and all add to
    // this document. They are plain pointers to what they added, valid only until the object is
    // deleted.
    CMessageDoc doc;
    CTable* table = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, table, "ID");
    CAttribut* nom = AddAttribute(doc, table, "NOM");
    CClePrimaire* key = AddKey(doc, table, {id});
    CTable* view = AddTable(doc, "V");
    CAttribut* selected = AddAttribute(doc, view, "NOM");
    CAttribut* star = AddAttribute(doc, view, "ALL");
    CAttribut* computed = AddAttribute(doc, view, "TOTAL");

    // Sets the links that the adding helpers do not make. Each of the three view columns gets a
    // different kind of source, which the tests on names, checks and deletion tell apart.
    ViewModel()
    {
        view->SetTypeCode(36);
        // The link is set at both ends: the column knows its origin, and the origin lists the
        // column as derived. The "*" column and its source table are paired in the same way below.
        selected->SetOriginAttribute(nom);
        nom->InsertDerivedColumn(-1, selected);
        star->SetSourceTable(table);
        table->InsertLinkedAttributeCode(-1, star);
        computed->SetExpression("PRIX * 2");
        id->SetLogicalName("Identifiant");
        // Two different sets, 27 and 4, so that a stored attribute carries more than one key in
        // its map.
        id->SetExtendedAttribute(27, 3, Extended("x"));
        id->SetExtendedAttribute(4, 1, Extended("y"));
    }
};

// A data item as a file before version 100 holds it: figure part, named
// part with its display settings, then the definition of that version.
void WriteOldItem(CArchive& ar, WORD version, const char* name, WORD typeCode)
{
    // What follows is a byte layout, so the order and the WORD casts matter: an uncast 0 would be
    // written as a four-byte int and shift everything after it.
    WriteOldBase(ar, version, typeCode, name);
    ar << WORD(0) << WORD(0) << WORD(10) << WORD(0) << WORD(365) << CString() << WORD(0) << WORD(0) << CString()
       << WORD(0) << WORD(0) << WORD(0) << WORD(0) << CString() << CString() << CString() << WORD(0) << WORD(2)
       << WORD(0) << WORD(0);
    // The two version tests follow the growth of the format. Version 18 gets this block but not
    // the next word, version 50 gets both.
    if (version >= 9)
        ar << WORD(0) << WORD(0) << WORD(0) << CString();
    if (version >= 19)
        ar << WORD(0);
    ar << WORD(0); // no coded values
}

} // namespace

// Equality is tested by storing the loaded attribute again and comparing bytes, which covers
// fields that have no getter used here.
TEST(Attribute, ArchiveRoundTripAndClipboard)
{
    ViewModel m;
    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.id->Serialize(ar); });
    // This document holds neither the table nor the key of the attribute. The ids read must be
    // kept even though they lead to nothing, or the second store would differ.
    CMessageDoc fresh;
    CAttribut back;
    Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Hex(Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));

    // Ids resolve in the model the attribute came from.
    auto* again = new CAttribut;
    Load(m.doc, Store(m.doc, [&](CArchive& ar) { m.selected->Serialize(ar); }),
         [&](CArchive& ar) { again->Serialize(ar); });
    // Ids are turned into objects through the document, so it has to be set before the getters are
    // used. The attribute is never added to the document, hence the delete below.
    again->SetDocument(&m.doc);
    EXPECT_EQ(again->GetTable(), m.view);
    EXPECT_EQ(again->GetOriginAttribute(), m.nom);
    delete again;

    // Through the clipboard names travel instead of ids, and no lists.
    m.doc.SetClipboardMode(TRUE);
    const auto clip = Store(m.doc, [&](CArchive& ar) { m.star->Serialize(ar); });
    const auto clipSelected = Store(m.doc, [&](CArchive& ar) { m.selected->Serialize(ar); });
    m.doc.SetClipboardMode(FALSE);
    CMessageDoc target;
    target.SetClipboardMode(TRUE);
    CAttribut pastedStar, pastedSelected;
    Load(target, clip, [&](CArchive& ar) { pastedStar.Serialize(ar); });
    Load(target, clipSelected, [&](CArchive& ar) { pastedSelected.Serialize(ar); });
    // The "*" column had both a table and a source table, so the zeros show that ids of the source
    // model do not travel.
    EXPECT_EQ(pastedStar.GetTableId(), 0);
    EXPECT_EQ(pastedStar.GetSourceTableId(), 0);
    const std::string origin = "CLIENT.NOM";
    // Looks for the name in the raw bytes, as the target document has no CLIENT table in which the
    // origin could be found.
    EXPECT_NE(std::search(clipSelected.begin(), clipSelected.end(), origin.begin(), origin.end()), clipSelected.end())
        << "the origin travels by name";
}

TEST(Attribute, OlderFilesReKeyExtendedAttributesAndReadNoLinks)
{
    // A version-18 attribute: the data item, then extended attributes keyed by number.
    CMessageDoc doc;
    // The version is set on the document used for both the store and the load, so that the bytes
    // are written and read by the rules of version 18.
    doc.SetFileVersion(18);
    CMapWordToOb legacy;
    CExtendedAttributeItem value;
    value.SetValue("v");
    // The map keeps only the address and does not delete its values, so the item on the stack has
    // to outlive the store.
    legacy.SetAt(12, &value);
    const auto bytes = Store(doc, [&](CArchive& ar) {
        WriteOldItem(ar, 18, "T.A", CAttribut::kTypeCode);
        legacy.Serialize(ar);
    });
    CAttribut back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetName(), CString("T.A"));
    CObject* found = nullptr;
    // The new key is the set and the number, five digits each: number 12 of an older file goes to
    // set 27, giving "00027" followed by "00012".
    ASSERT_TRUE(back.GetExtendedAttributes().Lookup("0002700012", found));
    EXPECT_EQ(static_cast<CExtendedAttributeItem*>(found)->GetValue(), CString("v"));
    CMapWordToOb set;
    back.GetExtendedAttributeSet(27, set);
    EXPECT_TRUE(set.Lookup(12, found));
    // The map still holds the entry of the call before, so a count of 0 also shows that it is
    // emptied before being filled.
    back.GetExtendedAttributeSet(5, set);
    EXPECT_EQ(set.GetCount(), 0);

    // Before version 100 the links come from the old link records.
    CTable* table = AddTable(doc, "T");
    auto* key = new CClePrimaire;
    key->SetName("T.PK");
    doc.AddObject(key);
    doc.AddObject(&back);
    // The links arrive one at a time, as old records would deliver them: kind 5 gives the table,
    // kind 6 the primary key.
    back.AttachLinkedObject(5, table, 0, 1, CString());
    back.AttachLinkedObject(6, key, 0, 1, CString());
    EXPECT_EQ(back.GetTable(), table);
    EXPECT_EQ(back.GetPrimaryKey(), key);
    // The attribute lives on the stack, so it has to leave the document before either of them is
    // destroyed.
    doc.RemoveObject(&back, 1);
}

// Asks the same attributes with and without an index as asker, since some answers depend on who
// asks.
TEST(Attribute, CharacteristicsTable)
{
    ViewModel m;
    // Made with 0 as its last argument, this index gets "NON" for code 60 and "OUI" for code 61.
    // The next one, made with 1, gets "OUI" for code 60.
    CIndex* descending = AddIndex(m.doc, m.table, "IDX", {m.nom}, 0);
    CIndex* alternate = AddIndex(m.doc, m.table, "AK", {m.id}, 1);
    alternate->SetAlternateKey(TRUE);
    struct Case {
        CAttribut* attribute;
        CObject* asker;
        WORD kind;
        WORD code;
        int result;
        const char* text;
    };
    // NOM is asked code 60 twice: through an index it is a yes or no, without one it is an empty
    // text, as there is no index order to tell. Kind 5 passes the question on to the table, so ID
    // answers "CLIENT". The "*" column is named after its source table, not after the view.
    const Case cases[] = {
        {m.id, nullptr, 6, 57, kCaractYesNo, "OUI"},       {m.nom, nullptr, 6, 57, kCaractYesNo, "NON"},
        {m.nom, nullptr, 6, 58, kCaractYesNo, "NON"},      {m.nom, descending, 6, 60, kCaractYesNo, "NON"},
        {m.nom, descending, 54, 61, kCaractYesNo, "OUI"},  {m.id, alternate, 6, 60, kCaractYesNo, "OUI"},
        {m.nom, nullptr, 6, 60, kCaractText, ""},          {m.nom, nullptr, 6, 65, kCaractYesNo, "OUI"},
        {m.selected, nullptr, 6, 65, kCaractYesNo, "NON"}, {m.id, nullptr, 6, 113, kCaractYesNo, "OUI"},
        {m.nom, nullptr, 6, 113, kCaractYesNo, "NON"},     {m.star, nullptr, 6, 1, kCaractText, "CLIENT.*"},
        {m.nom, nullptr, 6, 1, kCaractText, "NOM"},        {m.id, nullptr, 5, 1, kCaractText, "CLIENT"},
    };
    for (const Case& c : cases) {
        CString text = "stale";
        EXPECT_EQ(c.attribute->GetCharacteristic(c.asker, c.kind, c.code, text, 0, FALSE), c.result)
            << c.attribute->GetName() << " " << c.kind << "/" << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.attribute->GetName() << " " << c.kind << "/" << c.code;
    }
    // Without a table, a question about the table is an empty text.
    CAttribut loose;
    CString text = "stale";
    // The question is still recognised, so the kind is that of a text and the stale content is
    // cleared.
    EXPECT_EQ(loose.GetCharacteristic(nullptr, 5, 1, text, 0, FALSE), kCaractText);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(m.id->IsKeyAttribute());
    EXPECT_TRUE(m.id->IsInAlternateKey());
    EXPECT_FALSE(m.nom->IsKeyAttribute());
}

// Every step asks for all five checks, so each expected list also proves that the others stay
// silent. The changes to NOM build on one another: its length stays 0 until it is set to 5.
TEST(Attribute, ChecksWithAProfile)
{
    ViewModel m;
    const auto all = {short(24), short(39), short(40), short(54), short(55)};
    EXPECT_TRUE(CheckCodes(m.nom, all, CAttribut::kTypeCode).empty());

    // The zero length gives 39; the computed and repeated flags together give 24 and 55.
    m.nom->SetLength(0);
    m.nom->SetComputed(TRUE);
    m.nom->SetRepeated(TRUE);
    EXPECT_EQ(CheckCodes(m.nom, all, CAttribut::kTypeCode), std::vector<short>({24, 39, 55}));

    // "Autre" needs no length, but a name or a counter.
    m.nom->SetComputed(FALSE);
    m.nom->SetRepeated(FALSE);
    // The length is still 0, yet 39 is gone: this data type is exempt from it and raises 40
    // instead, until the attribute is made a counter.
    m.nom->SetDataType(388);
    EXPECT_EQ(CheckCodes(m.nom, all, CAttribut::kTypeCode), std::vector<short>({40}));
    m.nom->SetCounter(TRUE);
    EXPECT_TRUE(CheckCodes(m.nom, all, CAttribut::kTypeCode).empty());
    // With this type the exemption ends, so the zero length raises 39 again, and 40 comes back
    // even though the counter flag is still set.
    m.nom->SetDataType(400);
    EXPECT_EQ(CheckCodes(m.nom, all, CAttribut::kTypeCode), std::vector<short>({39, 40}));

    // Components, also those of the origin; a view's column gets none of these checks.
    m.nom->SetDataType(365);
    // A known type and a length clear both 39 and 40, so the component added next is the only
    // cause of 54.
    m.nom->SetLength(5);
    CAttribut* part = AddAttribute(m.doc, m.table, "PART");
    m.nom->InsertComponent(-1, part);
    EXPECT_EQ(CheckCodes(m.nom, all, CAttribut::kTypeCode), std::vector<short>({54}));
    // The column derives from NOM, which has a component by now, but its table is a view and that
    // comes first.
    EXPECT_TRUE(CheckCodes(m.selected, all, CAttribut::kTypeCode).empty());
    CTable* other = AddTable(m.doc, "T2");
    CAttribut* copy = AddAttribute(m.doc, other, "C");
    // C has no component of its own and sits in an ordinary table, so the 54 can only come through
    // its origin.
    copy->SetOriginAttribute(m.nom);
    EXPECT_EQ(CheckCodes(copy, all, CAttribut::kTypeCode), std::vector<short>({54}));
}

TEST(Attribute, DisplayNamesAndSelection)
{
    ViewModel m;
    COptionsGenerales* options = GetOptionsGenerales();
    ASSERT_NE(options, nullptr);
    const int kind = m.doc.GetModelKind();
    // The options are shared by the whole program, not held by the model, so the setting is saved
    // here and put back below; otherwise later tests would see inverted names.
    const BOOL inverted = options->GetInvertedNames(kind);
    options->SetInvertedNames(kind, TRUE);
    EXPECT_EQ(m.id->GetDisplayName(CString(), FALSE), CString("ID.CLIENT"));
    options->SetInvertedNames(kind, FALSE);
    EXPECT_EQ(m.id->GetDisplayName(CString(), FALSE), CString("CLIENT.ID"));
    EXPECT_EQ(m.computed->GetDisplayName(CString(), FALSE), CString("V.TOTAL"));
    EXPECT_EQ(m.star->GetDisplayName(CString(), TRUE), CString("CLIENT.*"));
    EXPECT_FALSE(m.star->IsSelectableItem());
    EXPECT_TRUE(m.computed->IsSelectableItem());
    // A logical name takes the place of the source table's name before the star, "CLIENT.*"
    // becoming "C.*".
    m.star->SetLogicalName("C");
    EXPECT_EQ(m.star->GetDisplayName(CString(), FALSE), CString("C.*"));
    // Only the end is compared: "/CLIENT.ID" is ten characters, and what stands before the
    // separator is left open.
    EXPECT_EQ(m.id->GetDisplayName("/", TRUE).Right(10), CString("/CLIENT.ID"));
    EXPECT_EQ(m.id->GetLegLabel(), CString("ID"));
    options->SetInvertedNames(kind, inverted);

    // A rename carries over to the view columns that kept the old short name.
    const CString oldName = m.nom->GetName();
    // The view column is called NOM like its origin, so it follows the rename and keeps its own
    // table's prefix.
    m.nom->RenameShortName("NAME");
    EXPECT_EQ(m.selected->GetName(), CString("V.NAME"));
    // From here the column has a short name of its own, so the next rename of the origin must pass
    // it by.
    m.selected->RenameShortName("ALIAS");
    m.nom->RenameShortName("LAST");
    EXPECT_EQ(m.selected->GetName(), CString("V.ALIAS"));
    (void)oldName;
}

// Copies attributes into other tables and checks the short name chosen and the place taken. The
// last argument decides whether the suffix goes on regardless (FALSE) or only when the name is
// taken (TRUE).
TEST(Attribute, CopyToTableNamesAndPlaces)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* parent = AddTable(doc, "P");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    CTable* child = AddTable(doc, "C");
    CAttribut* own = AddAttribute(doc, child, "K");
    AddKey(doc, child, {own});
    // ID_FK makes the suffixed name clash, and X follows it so that the place behind the key
    // differs from the end of the table.
    AddAttribute(doc, child, "ID_FK");
    AddAttribute(doc, child, "X");

    // The suffix always goes on (clash or not), and a taken result is numbered.
    int position = -1;
    // ID with the suffix gives ID_FK, which the table has already, so a number follows: ID_FK_1.
    // Position -1 lets the method choose, and it writes the choice back: 1, right behind K, the
    // only key column.
    CAttribut* copy = id->CopyToTable(child, &position, FALSE, TRUE, FALSE, "FK", FALSE);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), CString("C.ID_FK_1"));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(child->GetAttributeAt(1), copy);
    EXPECT_EQ(copy->GetTable(), child);
    EXPECT_EQ(copy->GetLength(), id->GetLength());
    EXPECT_NE(copy->GetId(), id->GetId());

    // Only on a clash: a free short name stays as it is, at the end.
    CTable* other = AddTable(doc, "O");
    position = -1;
    copy = id->CopyToTable(other, &position, FALSE, FALSE, FALSE, "FK", TRUE);
    EXPECT_EQ(copy->GetName(), CString("O.ID"));
    position = 1;
    // The table holds ID from the call before, so this time the suffix is needed.
    copy = id->CopyToTable(other, &position, TRUE, FALSE, FALSE, "FK", TRUE);
    EXPECT_EQ(copy->GetName(), CString("O.ID_FK"));
    EXPECT_EQ(position, 1) << "a position given is kept";

    // A long name gives way to the suffix, then to the number.
    doc.GetOptionsMLDR()->SetNameMaxLength(8);
    CAttribut* longName = AddAttribute(doc, parent, "ABCDEFG");
    // ABCDEFG with "_FKEY" would be twelve characters, over the limit of 8, and the expected name
    // has no suffix. The place is of no interest here, and a null pointer is accepted for it.
    copy = longName->CopyToTable(other, nullptr, FALSE, FALSE, FALSE, "FKEY", FALSE);
    EXPECT_EQ(copy->GetName(), CString("O.ABCDEFG"));
    // The name is now taken and there is no suffix to tell the two apart, so letters make room for
    // the number: ABCDE_1 is seven characters, within the limit.
    copy = longName->CopyToTable(other, nullptr, FALSE, FALSE, FALSE, CString(), FALSE);
    EXPECT_EQ(copy->GetName(), CString("O.ABCDE_1"));
}

TEST(Attribute, TypeDefaultsFromTheLogicalOptions)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    ASSERT_NE(doc.GetOptionsMLDR(), nullptr);
    // The options are indexed by the data type's distance from 365: type 372 reads entry 7 and
    // type 388 would read entry 23.
    doc.GetOptionsMLDR()->SetTypeLength(7, 12);
    doc.GetOptionsMLDR()->SetTypeDecimals(7, 2);
    // Set so that the last two checks mean something: type 388 ends with length 0 although 50
    // stands in its entry.
    doc.GetOptionsMLDR()->SetTypeLength(23, 50);
    CTable* table = AddTable(doc, "T");
    CAttribut* a = AddAttribute(doc, table, "A", 99);
    a->SetDataType(372);
    a->ApplyTypeDefaults();
    EXPECT_EQ(a->GetLength(), 12);
    EXPECT_EQ(a->GetDecimals(), 2);
    a->SetDataType(388);
    a->ApplyTypeDefaults();
    EXPECT_EQ(a->GetLength(), 0);
    EXPECT_EQ(a->GetDecimals(), 0);
}

// Three tables linked in a ring with a branch. The propagation has to remember where it has been,
// or X and Y would pass the change back and forth without end.
TEST(Attribute, PropagationOverACycleVisitsEachOnce)
{
    CMessageDoc doc;
    CTable* a = AddTable(doc, "A");
    CTable* b = AddTable(doc, "B");
    CTable* c = AddTable(doc, "C");
    CAttribut* x = AddAttribute(doc, a, "X");
    CAttribut* y = AddAttribute(doc, b, "Y");
    CAttribut* z = AddAttribute(doc, c, "Z");
    // A and B reference each other; C references B.
    AddLink(doc, a, b, {{x, y}});
    AddLink(doc, b, a, {{y, x}});
    AddLink(doc, c, b, {{z, y}});
    x->SetLength(42);
    x->SetDataType(372);
    // Lists show a second visit where a plain value would not: copying twice could leave two coded
    // values, so the counts of 1 below matter more than the length.
    x->AddCodedValue(new CValeurCodee("1", "un"));
    x->SetExtendedAttribute(27, 1, Extended("e"));
    int mode = 2;
    // With FALSE the change goes along the links both ways: from X to Y, which it references, and
    // then to Z, which references Y.
    x->PropagateChange(nullptr, &mode, FALSE);
    for (CAttribut* target : {y, z}) {
        EXPECT_EQ(target->GetLength(), 42) << target->GetName();
        EXPECT_EQ(target->GetDataType(), 372u);
        EXPECT_EQ(target->GetCodedValueList().GetCount(), 1);
        EXPECT_EQ(target->GetExtendedAttributes().GetCount(), 1);
    }
    CObList chain;
    // The chain climbs from Z to Y and on to X. It stops there, as X leads back to Y, which is
    // already in it; Z itself is not part of its own chain.
    z->CollectReferencedChain(&chain);
    ASSERT_EQ(chain.GetCount(), 2);
    EXPECT_EQ(chain.GetHead(), y);
    EXPECT_EQ(chain.GetTail(), x);

    // Downwards only from Y: Z follows, X (referenced by Y) does not.
    y->SetLength(7);
    // With TRUE only the attributes that reference Y follow. In this model both Z and X do, X
    // through the link from A to B.
    y->PropagateChange(nullptr, &mode, TRUE);
    EXPECT_EQ(z->GetLength(), 7);
    EXPECT_EQ(x->GetLength(), 7) << "X references Y through the second link";
    // Mode 0 turns propagation off: Y is 3 now, but Z keeps the 7 of the step before.
    mode = 0;
    y->SetLength(3);
    y->PropagateChange(nullptr, &mode, FALSE);
    EXPECT_EQ(z->GetLength(), 7);

    // Links the dictionary follows.
    CLienMetaModele referencing(6, 34, 6, 0, "", CLienMetaModele::kForward);
    CResultatRequete results;
    y->CollectLinkedObjects(&results, &referencing);
    EXPECT_EQ(results.GetResults().GetCount(), 2);
    CLienMetaModele referenced(6, 78, 6, 0, "", CLienMetaModele::kForward);
    CResultatRequete up;
    z->CollectLinkedObjects(&up, &referenced);
    ASSERT_EQ(up.GetResults().GetCount(), 1);
    EXPECT_EQ(up.GetResults().GetHead(), y);
}

// The registrations are kept in the document's header under the attribute's id. The attribute
// stores nothing itself, so the same question is asked before and after one is added.
TEST(Attribute, TheMockupFilesOfItsRegistrationAreItsLinkedMockups)
{
    CMessageDoc doc;
    CAttribut* code = AddAttribute(doc, AddTable(doc, "CLIENT"), "CODE");
    CLienMetaModele toMockups(6, 181, 0, 0, "", 1);
    CResultatRequete none;
    code->CollectLinkedObjects(&none, &toMockups);
    EXPECT_TRUE(none.GetResults().IsEmpty());

    doc.GetHeader()->AddRegistrationMockupFile(code->GetId(), 0x51, "/maquettes/client.maq", FALSE);
    CResultatRequete linked;
    code->CollectLinkedObjects(&linked, &toMockups);
    ASSERT_EQ(linked.GetResults().GetCount(), 1);
    // The cast yields null for an object of another class, so the check below also tests the type
    // of what was collected.
    auto* record = DYNAMIC_DOWNCAST(CAbonnementModele, linked.GetResults().GetHead());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetPath(), "/maquettes/client.maq");
}

TEST(Attribute, DeletionTakesDerivedColumnsAndLinks)
{
    ViewModel m;
    // Taken beforehand: the column is deleted along with its origin, and its pointer may not be
    // used after that.
    const LONG selectedId = m.selected->GetId();
    CIndex* index = AddIndex(m.doc, m.table, "IDX", {m.nom}, 1);
    // One deletion has to reach three places: the derived view column disappears, the index loses
    // its only column but stays, and the table is left with ID alone.
    m.doc.DeleteObject(m.nom, 1);
    EXPECT_EQ(m.doc.FindById(selectedId), nullptr);
    EXPECT_EQ(index->GetColumnCount(), 0);
    EXPECT_EQ(m.table->GetAttributeCount(), 1);
    // The reverse case: deleting the dependent column must take it off the source table's list, or
    // the table would keep a dead pointer.
    m.doc.DeleteObject(m.star, 1);
    EXPECT_EQ(m.table->GetLinkedAttributeCount(), 0);
}

// Importing "member of the key" for an attribute creates the table's key if there is none yet, and
// joins the existing one otherwise.
TEST(Attribute, ImportedKeyMembershipCreatesTheKey)
{
    CMessageDoc doc;
    CTable* table = AddTable(doc, "T");
    CAttribut* a = AddAttribute(doc, table, "A");
    CAttribut* b = AddAttribute(doc, table, "B");
    // "Cle" and "U" are taken as yes and "non" as no. The key made here is named from its table: T
    // gives "T.PK_T".
    a->SetImportedCharacteristic(57, "Cle");
    b->SetImportedCharacteristic(57, "non");
    // Code 58 is a different question from 57 and must not make B a member of the key.
    b->SetImportedCharacteristic(58, "C");
    CClePrimaire* key = table->GetPrimaryKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetName(), CString("T.PK_T"));
    EXPECT_EQ(a->GetPrimaryKey(), key);
    EXPECT_FALSE(b->IsInPrimaryKey());
    // The key must be the same object with two members; a second key would leave A in the old one.
    b->SetImportedCharacteristic(57, "U");
    EXPECT_EQ(key->GetAttributeCount(), 2);
    EXPECT_EQ(table->GetPrimaryKey(), key);
}

TEST(LegacyForeignKey, ReadsAndDiscards)
{
    CMessageDoc doc;
    doc.SetFileVersion(50);
    CCleEtrangere stored;
    stored.SetName("T.FK");
    const auto bytes = Store(doc, [&](CArchive& ar) { stored.Serialize(ar); });
    // A plain data item with the same name and type code is the yardstick: equal bytes mean that
    // the foreign key adds nothing to its base when stored.
    CDataItem plain;
    plain.SetName("T.FK");
    plain.SetTypeCode(CCleEtrangere::kTypeCode);
    EXPECT_EQ(Hex(bytes), Hex(Store(doc, [&](CArchive& ar) { plain.Serialize(ar); }))) << "nothing of its own is written";

    const auto input = Store(doc, [](CArchive& ar) {
        WriteOldItem(ar, 50, "T.FK", CCleEtrangere::kTypeCode);
        // The 7 is the word that belongs to the old foreign key and is dropped on reading. The 42
        // is a marker behind it: reading one word too few or too many would give another value.
        ar << WORD(7) << WORD(42);
    });
    CCleEtrangere back;
    // An entry put in before the load, so that the empty list afterwards proves that reading
    // clears it.
    back.GetLegacyRecords().AddTail(new CCleEtrangere);
    WORD after = 0;
    Load(doc, input, [&](CArchive& ar) {
        back.Serialize(ar);
        ar >> after;
    });
    EXPECT_EQ(after, 42) << "exactly one word is dropped";
    EXPECT_EQ(back.GetName(), CString("T.FK"));
    EXPECT_TRUE(back.GetLegacyRecords().IsEmpty());
    EXPECT_TRUE(back.GetPlacementList().IsEmpty());
}

// Sets up what an older file delivers: a link that knows the parent's key, and a foreign key that
// knows the child table, its columns and that link. The conversion merges them into the link and
// deletes the foreign key.
TEST(LegacyForeignKey, BecomesAReferentialLinkWithCouples)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    CTable* parent = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    CAttribut* site = AddAttribute(doc, parent, "SITE");
    CClePrimaire* key = AddKey(doc, parent, {id, site});
    CTable* child = AddTable(doc, "COMMANDE");
    CAttribut* clientId = AddAttribute(doc, child, "CLI_ID");
    CAttribut* clientSite = AddAttribute(doc, child, "CLI_SITE");
    // Occupies the name the converted link would take, so that the numbering is tested too.
    auto* taken = new CPatteCle;
    taken->SetName("FK_CLIENT");
    doc.AddObject(taken);
    auto* link = new CPatteCle;
    link->SetName("LIEN1");
    doc.AddObject(link);
    link->AttachLinkedObject(33, key, 0, 1, CString());

    auto* legacy = new CCleEtrangere;
    legacy->SetName("COMMANDE.FK_CLIENT");
    legacy->SetLibelle("Client de la commande");
    doc.AddObject(legacy);
    // The order counts: columns are paired with the members of the parent's key by position,
    // CLI_ID with ID and CLI_SITE with SITE.
    for (CAttribut* attribute : {clientId, clientSite})
        legacy->AttachLinkedObject(10, attribute, 0, 1, CString());
    legacy->AttachLinkedObject(9, child, 0, 1, CString());
    legacy->AttachLinkedObject(35, link, 0, 1, CString());
    // One whose link cannot be found is only deleted.
    auto* orphan = new CCleEtrangere;
    orphan->SetName("COMMANDE.FK_X");
    doc.AddObject(orphan);
    // Both ids are noted before the conversion, which deletes the two foreign keys and leaves
    // their pointers unusable.
    const LONG orphanId = orphan->GetId();
    const LONG legacyId = legacy->GetId();

    doc.ConvertLegacyKeys();
    EXPECT_EQ(doc.FindById(legacyId), nullptr);
    EXPECT_EQ(doc.FindById(orphanId), nullptr);
    EXPECT_EQ(link->GetChildTable(), child);
    EXPECT_EQ(link->GetParentTable(), parent);
    // The link must be entered in the lists of both tables, not only know them itself.
    EXPECT_EQ(child->GetForeignKeyCount(), 1);
    EXPECT_EQ(parent->GetReferencingLinkCount(), 1);
    ASSERT_EQ(link->GetCoupleCount(), 2);
    EXPECT_TRUE(link->HasCouple(clientId, id));
    EXPECT_TRUE(link->HasCouple(clientSite, site));
    // The short name of "COMMANDE.FK_CLIENT" replaces LIEN1. As FK_CLIENT exists already, it
    // becomes FK_CLIENT_2, and the search by name must find the link under it.
    EXPECT_EQ(link->GetName(), CString("FK_CLIENT_2"));
    EXPECT_EQ(doc.FindObject(CPatteCle::kTypeCode, "FK_CLIENT_2"), link);
    EXPECT_EQ(link->GetLibelle(), CString("Client de la commande"));
    CObList chain;
    // Follows the new couples from the child's column, which shows that the attributes see the
    // link as well.
    clientSite->CollectReferencedChain(&chain);
    ASSERT_EQ(chain.GetCount(), 1);
    EXPECT_EQ(chain.GetHead(), site);
}

TEST(LegacyForeignKey, PrimaryKeyNamesBecomeItsMembers)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetFileVersion(99);
    CTable* table = AddTable(doc, "LIGNE");
    CAttribut* number = AddAttribute(doc, table, "NO");
    CAttribut* order = AddAttribute(doc, table, "CDE_NO");
    CAttribut* site = AddAttribute(doc, table, "CDE_SITE");
    // The key starts without members; its members are to come from the old records attached below.
    CClePrimaire* key = AddKey(doc, table, {});
    // Older files name a key's members: an attribute, or a foreign key whose attributes are members.
    auto* legacy = new CCleEtrangere;
    legacy->SetName("LIGNE.FK_CDE");
    doc.AddObject(legacy);
    for (CAttribut* attribute : {order, site})
        legacy->AttachLinkedObject(10, attribute, 0, 1, CString());
    key->AttachLinkedObject(CAttribut::kTypeCode, number, 0, 1, CString());
    // Kind 36 names the foreign key as a member. It stands for its attributes, so CDE_NO and
    // CDE_SITE take its place in the order: NO, CDE_NO, CDE_SITE.
    key->AttachLinkedObject(36, legacy, 0, 1, CString());
    key->AttachLinkedObject(CAttribut::kTypeCode, number, 0, 1, CString()); // named twice, member once
    // Attaching only records the names. The members are resolved in the conversion, when the
    // foreign key's own attributes are known as well.
    ASSERT_EQ(key->GetAttributeCount(), 0);

    doc.ConvertLegacyKeys();
    ASSERT_EQ(key->GetAttributeCount(), 3);
    EXPECT_EQ(key->GetAttribute(0), number);
    EXPECT_EQ(key->GetAttribute(1), order);
    EXPECT_EQ(key->GetAttribute(2), site);
    // Membership has two ends: the key lists the attribute, and the attribute must point back to
    // the key.
    for (CAttribut* attribute : {number, order, site})
        EXPECT_EQ(attribute->GetPrimaryKey(), key);
    EXPECT_EQ(doc.FindObject(CCleEtrangere::kTypeCode, "LIGNE.FK_CDE"), nullptr);
}
