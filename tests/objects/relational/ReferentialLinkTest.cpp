/*
 * Builds small in-memory documents of tables, keys and referential links, and checks how CPatteCle
 * behaves when named, completed from a key, archived, pasted, checked and deleted. ConnectLink
 * stops at a link without couples, while DrawLink goes on to copy the parent's key into the child
 * and index the copies. A couple pairs a child column with the parent attribute it references, so
 * the expectations are largely about which couples exist, in what order and on which columns. Each
 * test builds its own document, so none depends on what another left behind.
 */
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "RelationalFixtures.h"
#include "support/model/RelationalDialogDouble.h"
#include "support/model/ModelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vtest;

// A table that has a figure, so that it can be selected in a sub-model.
class CShownTable : public CTable {
public:
    // Allocates a new figure per call; the deletion test asserts that AddFigure returns one before
    // it selects it.
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// Parent P keyed on ID and CODE, child C with its own NUM.
struct Model {
    // Must stay the first member: members are initialised in declaration order, and the
    // initialisers below all add to this document. For the same reason id and code come before
    // key.
    CMessageDoc doc;
    CTable* parent = AddTable(doc, "P");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    CAttribut* code = AddAttribute(doc, parent, "CODE");
    // The order ID, CODE matters to the tests: couples made from this key follow it, so couple 1
    // is expected to reference CODE.
    CClePrimaire* key = AddKey(doc, parent, {id, code});
    CTable* child = AddTable(doc, "C");
    // The child starts with one attribute, so a drawn link brings it to 3: NUM and the copies of
    // ID and CODE.
    CAttribut* num = AddAttribute(doc, child, "NUM");
};

} // namespace

TEST(ReferentialLink, NewLinkDefaultsAndCharacteristics)
{
    CMessageDoc doc;
    auto* link = new CPatteCle;
    // The link has no ends and was given no name, so the name and texts read below are its
    // defaults.
    doc.AddObject(link);
    EXPECT_EQ(link->GetSecondFlag(), 1); // arrowhead at the parent
    EXPECT_EQ(link->GetName(), CString("Référence_1"));

    // Characteristic codes with the text a fresh link gives for them. The setters further down
    // show what some of them reach: 32 the mandatory flag, 99 whether null is allowed, 301 the
    // deletion rule.
    struct Case {
        WORD code;
        const char* text;
    } const cases[] = {{32, "OUI"}, {97, "OUI"}, {98, "OUI"}, {99, "NON"}, {300, "NON"},
                       {301, "Interdite si occ. fille"}};
    for (const Case& c : cases) {
        CString text;
        link->GetCharacteristic(nullptr, CPatteCle::kTypeCode, c.code, text, 0, FALSE);
        EXPECT_EQ(text, CString(c.text)) << c.code;
    }

    // Yes/no words take "OUI" in any case; the deletion rule falls back to restrict.
    link->SetCharacteristic(99, "oui");
    // Any word other than yes counts as no. Codes 32 and 99 are both set to the opposite of their
    // defaults, OUI and NON, so a setter that did nothing would be noticed.
    link->SetCharacteristic(32, "x");
    link->SetCharacteristic(6, "AL");
    EXPECT_TRUE(link->IsNullAllowed());
    EXPECT_FALSE(link->IsMandatory());
    EXPECT_EQ(link->GetAlias(), CString("AL"));
    // The unknown text comes last on purpose: the rule is 2 by then, so reading 1 shows that it
    // resets the rule instead of keeping the previous one. The first element spells out std::pair,
    // which gives the braced ones their type.
    for (auto [text, rule] : {std::pair{GetDLLText(40546), 3L}, {GetDLLText(40545), 2L}, {CString("autre"), 1L}}) {
        link->SetCharacteristic(301, text);
        EXPECT_EQ(link->GetDeletionRule(), rule) << static_cast<LPCTSTR>(text);
    }
}

TEST(ReferentialLink, RenameRefusesAnotherLinksNameButTakesACaseVariant)
{
    Model m;
    CPatteCle* first = ConnectLink(m.doc, m.child, m.parent);
    CPatteCle* second = ConnectLink(m.doc, m.child, m.parent);
    // MakeNewName adds a numbered suffix once the plain "FK_P" is taken by the first link.
    ASSERT_EQ(second->GetName(), CString("FK_P_1"));

    // Differs from the second link's "FK_P_1" only in case, which is enough to clash. The refusal
    // is silent: the old name simply stays.
    first->SetCharacteristic(1, "fk_p_1");
    EXPECT_EQ(first->GetName(), CString("FK_P"));
    // This matches only the link's own name, so it is no clash and the new spelling is stored.
    first->SetCharacteristic(1, "Fk_p");
    EXPECT_EQ(first->GetName(), CString("Fk_p"));
    // The stored name is now "Fk_p", so finding it as "FK_P" shows that the lookup by name ignores
    // case too.
    EXPECT_EQ(m.doc.FindObject(CPatteCle::kTypeCode, "FK_P"), first);
}

TEST(ReferentialLink, DrawingALinkMigratesTheParentKeyAndIndexesIt)
{
    Model m;
    CPatteCle* link = DrawLink(m.doc, m.child, m.parent);
    EXPECT_EQ(link->GetName(), CString("FK_P"));
    ASSERT_EQ(link->GetCoupleCount(), 2);
    // Goes from a parent attribute to the child column coupled with it in this link.
    CAttribut* copiedId = link->FindForeignKeyAttribute(m.id);
    CAttribut* copiedCode = link->FindForeignKeyAttribute(m.code);
    ASSERT_NE(copiedId, nullptr);
    ASSERT_NE(copiedCode, nullptr);
    EXPECT_EQ(copiedId->GetTable(), m.child);
    // The copy takes the child's prefix: "P.ID" becomes "C.ID".
    EXPECT_EQ(copiedId->GetName(), CString("C.ID"));
    EXPECT_EQ(m.child->GetAttributeCount(), 3);
    EXPECT_EQ(m.child->CountForeignKeysWith(copiedId), 1);
    EXPECT_TRUE(m.child->IsNonKeyLink(link));

    ASSERT_EQ(link->GetIndexCount(), 1);
    CIndex* index = link->GetIndexAt(0);
    ASSERT_NE(index, nullptr);
    // Made of the table's prefix, "IDX_" and the link's name, so links with different names get
    // different index names.
    EXPECT_EQ(index->GetName(), CString("C.IDX_FK_P"));
    EXPECT_EQ(index->GetTable(), m.child);
    // The key behind this index is the link itself, not a primary key; the link, the index and the
    // child table all refer to one another consistently.
    EXPECT_EQ(index->GetKey(), link);
    EXPECT_EQ(m.child->GetIndexAt(0), index);

    // Completing again adds nothing; a second link gets its own copies and name.
    EXPECT_TRUE(link->CompleteFromPrimaryKey());
    EXPECT_EQ(link->GetCoupleCount(), 2);
    CPatteCle* second = DrawLink(m.doc, m.child, m.parent);
    EXPECT_EQ(second->GetName(), CString("FK_P_1"));
    EXPECT_EQ(second->GetIndexAt(0)->GetName(), CString("C.IDX_FK_P_1"));
    // Both links reference the same P.ID, yet each has its own column in the child; sharing one
    // would tie the two references to the same value.
    EXPECT_NE(second->FindForeignKeyAttribute(m.id), copiedId);

    // Checks: the child has attributes and an index but no key; the parent no index.
    EXPECT_EQ(CheckCodes(m.child, {43, 44, 45, 47}, CTable::kTypeCode), (std::vector<short>{43}));
    EXPECT_EQ(CheckCodes(m.parent, {43, 44, 45, 47}, CTable::kTypeCode), (std::vector<short>{47}));

    // The parent renamed: its key named after it follows.
    m.parent->SetCharacteristic(1, "Q");
    // AddKey had named it "P.PK_P", so both the table prefix and the part after "PK_" change.
    EXPECT_EQ(m.key->GetName(), CString("Q.PK_Q"));
    EXPECT_EQ(link->GetParentTable(), m.parent);

    // Without a key with attributes there is nothing to migrate.
    CTable* bare = AddTable(m.doc, "B");
    // ConnectLink and not DrawLink, which expects the completion to succeed and would fail the
    // test here.
    CPatteCle* toBare = ConnectLink(m.doc, m.child, bare);
    EXPECT_FALSE(toBare->CompleteFromPrimaryKey());
    EXPECT_EQ(toBare->GetCoupleCount(), 0);
}

TEST(ReferentialLink, ArchiveRoundTripsAndOlderBranches)
{
    Model m;
    CPatteCle* link = DrawLink(m.doc, m.child, m.parent);
    link->SetAlias("AL");
    link->SetMandatory(FALSE);
    link->SetDeletionRule(CPatteCle::kCascade);
    link->SetDeleteForeignKeyAttributes(TRUE);

    const auto bytes = Store(m.doc, [&](CArchive& ar) { link->Serialize(ar); });
    CMessageDoc fresh;
    CPatteCle back;
    ASSERT_NO_THROW(Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    // The fresh document holds none of the tables, columns or indexes the link refers to. Getting
    // the same bytes again shows that references which cannot be resolved are still kept and
    // written back.
    EXPECT_EQ(Hex(Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));

    auto* again = new CPatteCle;
    Load(m.doc, bytes, [&](CArchive& ar) { again->Serialize(ar); });
    // Loaded into the original document this time, where the couples and the index can be resolved
    // to live objects. The link is given its document but never added to it, so the test deletes
    // it itself.
    again->SetDocument(&m.doc);
    EXPECT_EQ(again->GetAlias(), CString("AL"));
    EXPECT_FALSE(again->IsMandatory());
    EXPECT_EQ(again->GetDeletionRule(), CPatteCle::kCascade);
    EXPECT_TRUE(again->GetDeleteForeignKeyAttributes());
    ASSERT_EQ(again->GetCoupleCount(), 2);
    EXPECT_EQ(again->GetCoupleAt(1)->GetReferencedAttribute(), m.code);
    EXPECT_EQ(again->GetCoupleAt(1)->GetForeignKeyAttribute(), link->GetCoupleAt(1)->GetForeignKeyAttribute());
    EXPECT_EQ(again->GetIndexAt(0), link->GetIndexAt(0));
    delete again;

    // Version 49: no mandatory word nor alias; version 99: no couples nor indexes.
    const std::string rules = " 01 00 02 00 01 00 00 00 00 00 01 00";
    // What an old version does not hold must keep the default of a new link: version 49 is
    // expected to come back mandatory with an empty alias, while version 99 reads both and gives
    // FALSE and "AL".
    for (WORD version : {49, 99}) {
        CMessageDoc old;
        old.SetFileVersion(version);
        CPatteCle copy;
        Load(old, FromHex(LegacyLinkPart(version) + rules + (version == 99 ? " 00 00 02 41 4C " : " ")),
             [&](CArchive& ar) { copy.Serialize(ar); });
        EXPECT_EQ(copy.IsMandatory(), version == 49) << version;
        EXPECT_EQ(copy.GetAlias(), CString(version == 49 ? "" : "AL")) << version;
        EXPECT_EQ(copy.GetDeletionRule(), CPatteCle::kCascade) << version;
        EXPECT_TRUE(copy.GetDeleteForeignKeyAttributes()) << version;
        EXPECT_EQ(copy.GetCoupleCount(), 0) << version;
        EXPECT_EQ(copy.GetIndexCount(), 0) << version;
    }
}

TEST(ReferentialLink, CouplesCarryTheReferencedNameOnlyThroughTheClipboard)
{
    Model m;
    CCoupleAttributs couple(&m.doc, m.num, m.id);
    // A cached name that differs from the attribute's real one, "P.ID", to tell which of the two
    // is written.
    couple.SetReferencedName("stale");
    const auto plain = Store(m.doc, [&](CArchive& ar) { couple.Serialize(ar); });
    // In normal mode the name is left out, so the size does not depend on it.
    EXPECT_EQ(plain.size(), 8U);

    m.doc.SetClipboardMode(TRUE);
    const auto carried = Store(m.doc, [&](CArchive& ar) { couple.Serialize(ar); });
    CMessageDoc other;
    // The reading document needs the mode as well, since the name is part of the data only in
    // clipboard mode.
    other.SetClipboardMode(TRUE);
    CCoupleAttributs back;
    Load(other, carried, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetReferencedName(), CString("P.ID")); // the current name, not the cached one
    EXPECT_EQ(back.GetDocument(), &other);
    // The identifier survives although the other document has no such attribute; a paste needs it
    // to map old columns to new ones.
    EXPECT_EQ(back.GetForeignKeyId(), m.num->GetId());

    // A missing couple in the list is refused, not kept as a null.
    m.doc.SetClipboardMode(FALSE);
    CPatteCle link;
    auto bytes = Store(m.doc, [&](CArchive& ar) { link.Serialize(ar); });
    // The sizes are unsigned, so the subtraction below would wrap to a huge index if the data were
    // too short.
    ASSERT_GE(bytes.size(), 8U);
    // Counted from the end: with 40 bytes, for example, the couple count would sit at 34 and the 4
    // bytes of the index array at 36.
    const size_t countAt = bytes.size() - 4 - 2; // 16-bit couple count, then the empty index array
    // Sets the low byte of a count that was 0, so the list announces one couple; the two bytes
    // inserted right after the count then stand where that couple is read.
    bytes[countAt] = 1;
    bytes.insert(bytes.begin() + static_cast<long>(countAt + 2), {0, 0}); // a null object
    CPatteCle broken;
    EXPECT_THROW(Load(m.doc, bytes, [&](CArchive& ar) { broken.Serialize(ar); }), CArchiveException);
}

TEST(ReferentialLink, MandatoryFlagAndKeyOrderChecks)
{
    Model m;
    CAttribut* extra = AddAttribute(m.doc, m.parent, "EXTRA");
    // The key becomes ID, CODE, EXTRA. Key and attribute each record the membership, so both calls
    // are needed, as in AddKey.
    m.key->InsertAttribute(-1, extra);
    extra->SetPrimaryKey(m.key);
    CAttribut* a = AddAttribute(m.doc, m.child, "A");
    CAttribut* b = AddAttribute(m.doc, m.child, "B");
    CPatteCle* link = ConnectLink(m.doc, m.child, m.parent);
    link->AddCouple(a, m.id);
    link->AddCouple(b, m.code);
    link->SetLabel("L");
    link->SetAlias("AL");

    // Two couples following the first two of a three-attribute key: 103.
    EXPECT_EQ(CheckCodes(link, {2, 3, 48, 103, 104}, CPatteCle::kTypeCode), (std::vector<short>{103}));
    // The third couple covers EXTRA, the last attribute of the key, and 103 is no longer reported.
    link->AddCouple(m.num, extra);
    EXPECT_TRUE(CheckCodes(link, {103}, CPatteCle::kTypeCode).empty());

    // Clearing the mandatory flag leaves a column that comes from the conceptual model.
    a->SetMandatory(TRUE);
    b->SetMandatory(TRUE);
    // The only difference between A and B: this code marks A as coming from the conceptual model,
    // so A keeps its flag and B loses it.
    a->SetTransformCode(3);
    link->SetForeignKeyMandatory(FALSE);
    EXPECT_TRUE(a->IsMandatory());
    EXPECT_FALSE(b->IsMandatory());
    // SetForeignKeyMandatory works on the child's columns, this one on the link's own flag. The
    // link is now optional while A is still mandatory, and 104 appears; it was absent above, when
    // the link was mandatory.
    link->SetMandatory(FALSE);
    EXPECT_EQ(CheckCodes(link, {104}, CPatteCle::kTypeCode), (std::vector<short>{104}));
}

TEST(ReferentialLink, PastedLinkDropsCouplesTheParentCannotResolve)
{
    // The destination's parent has ID but no CODE.
    CMessageDoc doc;
    CTable* parent = AddTable(doc, "P");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    CTable* child = AddTable(doc, "C");
    CAttribut* fkId = AddAttribute(doc, child, "ID");
    CAttribut* fkCode = AddAttribute(doc, child, "CODE");
    ConnectLink(doc, child, parent); // takes "FK_P"

    auto* pasted = new CPatteCle;
    pasted->SetName("FK_P");
    doc.AddObject(pasted);
    pasted->SetFirstEnd(child);
    pasted->SetSecondEnd(parent);
    for (auto [oldId, name] : {std::pair{901L, "P.ID"}, {902L, "P.CODE"}}) {
        // Neither side is resolved yet: as after a paste, the couple knows only the identifiers
        // from the source document and the referenced name.
        CCoupleAttributs* couple = pasted->AddCouple(nullptr, nullptr);
        couple->SetForeignKeyId(oldId);
        // Gives 1001 and 1002, which are not in the map below, so the parent side can be found
        // only through its name.
        couple->SetReferencedId(oldId + 100);
        couple->SetReferencedName(name);
    }
    CMapIdToOb oldToNew;
    oldToNew.SetAt(901, fkId);
    oldToNew.SetAt(902, fkCode);
    // Both child columns are mapped, 901 to ID and 902 to CODE. On the parent side "P.ID" is found
    // but "P.CODE" is not, so the second couple is dropped. The name "FK_P" is taken, hence
    // "FK_P_1".
    pasted->AdjustPastedNames(&oldToNew, pasted, "FK_P");

    ASSERT_EQ(pasted->GetCoupleCount(), 1);
    EXPECT_EQ(pasted->GetCoupleAt(0)->GetForeignKeyAttribute(), fkId);
    EXPECT_EQ(pasted->GetCoupleAt(0)->GetReferencedAttribute(), id);
    EXPECT_EQ(pasted->GetName(), CString("FK_P_1"));
}

TEST(ReferentialLink, DeletionAsksOnlyWhenTheChildStays)
{
    for (bool childSelected : {true, false}) {
        Model m;
        auto* shownChild = static_cast<CShownTable*>(AddTable(m.doc, "D", new CShownTable));
        auto* sub = new CVuePartielle("Principal");
        sub->SetId(3);
        m.doc.AddSubModel(sub);
        // The same 3 as the sub-model's identifier, so the selection made below is in the current
        // sub-model.
        m.doc.SetCurrentSubModelCode(3);
        CFigure* figure = sub->AddFigure(shownChild, FALSE);
        ASSERT_NE(figure, nullptr);
        if (childSelected)
            sub->AddToSelection(figure);
        CPatteCle* link = DrawLink(m.doc, shownChild, m.parent);
        // D had no attribute of its own, so these 2 are the migrated ones and the count after
        // deletion, 0 or 2, speaks for them alone.
        ASSERT_EQ(shownChild->GetAttributeCount(), 2);

        // Must exist before the deletion to record its questions. Being local to the loop, it
        // starts each round with an empty list.
        vtest::RelationalDialogDouble dialogs;
        m.doc.DeleteObject(link, 0);
        EXPECT_EQ(dialogs.asked.empty(), childSelected) << "asked only when the child is not selected";
        // Going with the child, the migrated columns go too; asked and not answered, they stay.
        EXPECT_EQ(shownChild->GetAttributeCount(), childSelected ? 0 : 2);
        // Whatever becomes of the columns, the reference and its index go with the link.
        EXPECT_EQ(shownChild->GetForeignKeyCount(), 0);
        EXPECT_EQ(shownChild->GetIndexCount(), 0);
    }

    // The mode that does not ask follows the link's own setting.
    Model m;
    CPatteCle* link = DrawLink(m.doc, m.child, m.parent);
    m.doc.DeleteObject(link, 1);
    // The link was left at its default setting, so the two copies stay beside NUM.
    EXPECT_EQ(m.child->GetAttributeCount(), 3);
}

TEST(ReferentialLink, KeyPropagationThroughACycleEnds)
{
    // A's key migrates into B's and B's back into A's: identifying both ways.
    CMessageDoc doc;
    CTable* a = AddTable(doc, "A");
    CAttribut* aId = AddAttribute(doc, a, "ID");
    AddKey(doc, a, {aId});
    CTable* b = AddTable(doc, "B");
    AddKey(doc, b, {AddAttribute(doc, b, "ID")});
    // The variable names read from parent to child, whereas ConnectLink takes the child first.
    CPatteCle* aToB = ConnectLink(doc, b, a);
    CPatteCle* bToA = ConnectLink(doc, a, b);
    // Makes the link identifying, so the columns it migrates join the child's own key and are
    // passed on in turn. Both links need it before the propagation, or there would be no cycle to
    // end.
    aToB->SetSource(1);
    bToA->SetSource(1);

    a->PropagatePrimaryKey();
    EXPECT_EQ(aToB->GetCoupleCount(), 1);
    // Only a lower bound, as the test does not fix how many of B's key attributes travel back to
    // A; the counts further down are therefore compared with values taken before the deletion.
    EXPECT_GE(bToA->GetCoupleCount(), 1);
    // B's own ID and the copy of A's.
    EXPECT_EQ(b->GetPrimaryKey()->GetAttributeCount(), 2);
    EXPECT_TRUE(b->AllKeyAttributesInPrimaryKey(aToB));
    EXPECT_TRUE(b->HasSingleKeyForeignKey());

    // Deleting the migrated columns follows the same cycle and ends too: A's
    // ID copied into B, that copy copied back into A, both go; A's ID stays.
    CAttribut* inB = aToB->FindForeignKeyAttribute(aId);
    ASSERT_NE(inB, nullptr);
    CAttribut* backInA = bToA->FindForeignKeyAttribute(inB);
    ASSERT_NE(backInA, nullptr);
    // Identifiers are taken now because the two columns are expected to be gone afterwards, when
    // their pointers can no longer be used.
    const LONG inBId = inB->GetId();
    const LONG backInAId = backInA->GetId();
    const int aCount = a->GetAttributeCount();
    const int bCount = b->GetAttributeCount();
    const int backCouples = bToA->GetCoupleCount();
    a->DeleteMigratedColumns(aId);
    EXPECT_EQ(doc.FindById(inBId), nullptr);
    EXPECT_EQ(doc.FindById(backInAId), nullptr);
    EXPECT_EQ(aToB->GetCoupleCount(), 0);
    // Only the couple that referenced the deleted copy goes; the others of this link stay.
    EXPECT_EQ(bToA->GetCoupleCount(), backCouples - 1);
    EXPECT_EQ(a->GetAttributeCount(), aCount - 1);
    EXPECT_EQ(b->GetAttributeCount(), bCount - 1);
    EXPECT_GE(a->FindAttributeIndex(aId->GetId()), 0);
}

TEST(ReferentialLink, KeyPropagationFollowsAKeyThatGrowsAgainThroughAnotherPath)
{
    // A <- B, A <- C, B <- D, C <- D, D <- E, each table with its own ID and
    // every link identifying: D's key grows through B, then again through C,
    // and E must take both growths.
    CMessageDoc doc;
    std::vector<CTable*> tables;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        CTable* table = AddTable(doc, name);
        AddKey(doc, table, {AddAttribute(doc, table, "ID")});
        tables.push_back(table);
    }
    CTable *a = tables[0], *b = tables[1], *c = tables[2], *d = tables[3], *e = tables[4];
    std::vector<CPatteCle*> links;
    // Pairs of child and parent. D is the child of two links and the parent of one, so what
    // reaches it by either path must go on to E.
    for (auto [child, parent] : {std::pair{b, a}, {c, a}, {d, b}, {d, c}, {e, d}}) {
        links.push_back(ConnectLink(doc, child, parent));
        links.back()->SetSource(1);
    }

    for (int round = 0; round < 2; ++round) { // a second propagation changes nothing
        a->PropagatePrimaryKey();
        // Own ID plus the whole key of each parent: A 1, B and C 1 + 1 = 2, D 1 + 2 + 2 = 5, E 1 +
        // 5 = 6. A's ID reaches D twice, through B and through C, and the two copies are not
        // merged.
        const std::vector<int> keySizes = {1, 2, 2, 5, 6};
        for (size_t i = 0; i < tables.size(); ++i)
            EXPECT_EQ(tables[i]->GetPrimaryKey()->GetAttributeCount(), keySizes[i])
                << static_cast<LPCTSTR>(tables[i]->GetName()) << " round " << round;
        for (CPatteCle* link : links) {
            const CString name = link->GetChildTable()->GetName() + "->" + link->GetParentTable()->GetName();
            // One couple per attribute of the parent's key, for example 5 from E to D. Stopping
            // after D's first growth would leave E short of the columns that came through C.
            EXPECT_EQ(link->GetCoupleCount(), link->GetParentTable()->GetPrimaryKey()->GetAttributeCount())
                << static_cast<LPCTSTR>(name);
            EXPECT_TRUE(link->GetChildTable()->AllKeyAttributesInPrimaryKey(link)) << static_cast<LPCTSTR>(name);
            EXPECT_TRUE(CheckCodes(link, {48, 103}, CPatteCle::kTypeCode).empty()) << static_cast<LPCTSTR>(name);
        }
    }
}

TEST(ReferentialLink, AnIdentifyingLinkIsMandatoryWithEveryForeignKeyInTheKey)
{
    CMessageDoc doc;
    CTable* parent = AddTable(doc, "CLIENT");
    CAttribut* id = AddAttribute(doc, parent, "ID");
    CAttribut* code = AddAttribute(doc, parent, "CODE");
    AddKey(doc, parent, {id, code});
    CTable* child = AddTable(doc, "COMPTE");
    CAttribut* num = AddAttribute(doc, child, "NUM");
    CAttribut* cli = AddAttribute(doc, child, "CLI");
    CAttribut* cod = AddAttribute(doc, child, "COD");
    // COD is left out of the key although the link below uses it, which is the starting point of
    // the first case.
    AddKey(doc, child, {num, cli});
    CPatteCle* link = AddLink(doc, child, parent, {{cli, id}, {cod, code}}, "FK_CLIENT");

    struct Case {
        const char* label;
        BOOL mandatory;
        bool codInKey;
        BOOL identifying;
    };
    // The order matters: COD is put into the key by the second case and never taken out, so a case
    // that needs it outside must come before.
    const Case cases[] = {
        {"one foreign-key attribute outside the key", TRUE, false, FALSE},
        {"all in the key", TRUE, true, TRUE},
        {"all in the key, optional", FALSE, true, FALSE},
    };
    for (const Case& c : cases) {
        link->SetMandatory(c.mandatory);
        // Skips the insertion in the third case, where COD is already a member, so it is not added
        // to the key twice.
        if (c.codInKey && !cod->IsInPrimaryKey()) {
            child->GetPrimaryKey()->InsertAttribute(-1, cod);
            cod->SetPrimaryKey(child->GetPrimaryKey());
        }
        EXPECT_EQ(child->IsIdentifyingLink(link), c.identifying) << c.label;
    }
    EXPECT_FALSE(child->IsIdentifyingLink(nullptr));
}

TEST(ReferentialLink, CouplesSortedByTheParentKeyDropThoseOutsideIt)
{
    // By the referenced attributes of the couples as they stand: what stays, in order.
    struct Case {
        const char* what;
        std::vector<int> referenced; // 0 ID, 1 CODE, 2 an attribute of the parent outside its key
        std::vector<int> expected;
    };
    // The key is ID, CODE. For example {0, 2, 1} loses OTHER and gives {0, 1}. {0, 2} has as many
    // couples as the key has attributes, so comparing the counts alone would not reveal the stray
    // one.
    const Case cases[] = {
        {"in the key's order already", {0, 1}, {0, 1}},
        {"in the other order", {1, 0}, {0, 1}},
        {"one missing", {1}, {1}},
        {"one outside the key", {0, 2, 1}, {0, 1}},
        {"as many as the key, one outside it", {0, 2}, {0}},
        {"twice the same", {0, 0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model per case, so no couple or column is carried over from the previous one.
        Model m;
        CAttribut* other = AddAttribute(m.doc, m.parent, "OTHER");
        // Indexed by the numbers used in the cases, so its order must match the comment on
        // `referenced`.
        CAttribut* const parentSide[] = {m.id, m.code, other};
        CPatteCle* link = ConnectLink(m.doc, m.child, m.parent);
        std::vector<CAttribut*> columns;
        for (const int r : c.referenced) {
            // The names come from the number of columns so far, FK0 then FK1, so they stay
            // distinct even when two couples reference the same attribute.
            CAttribut* column = AddAttribute(m.doc, m.child, ("FK" + std::to_string(columns.size())).c_str());
            columns.push_back(column);
            link->AddCouple(column, parentSide[r]);
        }
        link->SortCouplesByPrimaryKey();
        std::vector<CAttribut*> referenced;
        for (int i = 0; i < link->GetCoupleCount(); ++i)
            referenced.push_back(link->GetCoupleAt(i)->GetReferencedAttribute());
        std::vector<CAttribut*> expected;
        for (const int e : c.expected)
            expected.push_back(parentSide[e]);
        // Compares the referenced attributes only; for {0, 0} it does not say which of the two
        // child columns keeps its couple.
        EXPECT_EQ(referenced, expected);
    }
}
