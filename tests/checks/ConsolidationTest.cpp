// Comparison of equivalent objects for consolidation, and the application
// of the chosen values.

#include "records/CaractConsolidation.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three models, each with its own version of one object; A leads the group.
class Consolidation : public ::testing::Test {
protected:
    // Each model holds one object with the same type code and name, so the three versions differ
    // only in what a test sets afterwards. Interaction is switched off in each model before its
    // object is added.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            docs[i].SetInteractive(FALSE);
            objects[i] = new CMethodObject;
            objects[i]->SetTypeCode(1);
            objects[i]->SetName("CLIENT");
            ASSERT_TRUE(docs[i].AddObject(objects[i]));
            // The flag is cleared after AddObject so that a later IsModified() can only come from
            // what the test itself does.
            docs[i].MarkModified(FALSE);
        }
        // The leader is added to its own list, and first: it gets rank 1 and the first entry after
        // the header.
        for (CMethodObject* object : objects)
            objects[0]->AddEquivalent(object);
    }
    void TearDown() override { DeleteConsolidationList(list); }

    // For one characteristic, index 0 is the header and 1 to 3 are the equivalents in the order
    // they were added. An index past the end gives nullptr, as FindIndex then finds no position.
    CCaractConsolidation* Entry(int index)
    {
        POSITION pos = list.FindIndex(index);
        return pos ? static_cast<CCaractConsolidation*>(list.GetAt(pos)) : nullptr;
    }

    // Declared before the models, so it is built before them and destroyed after them.
    vtest::IsolatedSettings settings;
    CMessageDoc docs[3];
    CMethodObject* objects[3] = {};
    CObList list;
};

} // namespace

TEST_F(Consolidation, HeaderKeepsTheValueModifiedLast)
{
    // The leader's label stays unset, so the three values compared are empty, "Client" and
    // "client".
    objects[1]->SetLibelle("Client");
    objects[2]->SetLibelle("client");
    // The time decides, not the rank: 2 May is later than 1 May, so the second object's "Client"
    // goes into the header although the third object follows it.
    objects[1]->SetModificationTime(CTime(2024, 5, 2, 12, 0, 0));
    objects[2]->SetModificationTime(CTime(2024, 5, 1, 12, 0, 0));

    EXPECT_TRUE(objects[0]->CompareEquivalents(5, &list));
    // One header and three equivalents.
    ASSERT_EQ(list.GetCount(), 4);
    CCaractConsolidation* header = Entry(0);
    // The null object is what tells a header from the entries of the equivalents.
    EXPECT_EQ(header->GetObject(), nullptr);
    EXPECT_EQ(header->GetCode(), 5);
    EXPECT_EQ(header->GetKind(), 1);
    EXPECT_EQ(header->GetValue(), "Client");
    EXPECT_EQ(header->GetDiffers(), 1);
    // The difference is marked on the whole group, including the object whose value was kept.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Entry(i + 1)->GetObject(), objects[i]);
        EXPECT_EQ(Entry(i + 1)->GetDiffers(), 1);
    }
    EXPECT_EQ(Entry(3)->GetValue(), "client");

    // Case matters; alike values do not differ; all empty: no value kept.
    objects[2]->SetLibelle("Client");
    // With the blanks trimmed, all three labels are now "Client". The null list asks for the
    // result alone, without entries.
    objects[0]->SetLibelle(" Client ");
    EXPECT_FALSE(objects[0]->CompareEquivalents(5, nullptr)) << "values are trimmed";
    // Frees the entries of the first comparison, so that Entry(0) below is the header of the next
    // one.
    DeleteConsolidationList(list);
    for (CMethodObject* object : objects)
        object->SetAuteur("");
    EXPECT_FALSE(objects[0]->CompareEquivalents(10, &list));
    EXPECT_EQ(Entry(0)->GetValue(), "");
}

TEST_F(Consolidation, OneEquivalentAloneNeverDiffers)
{
    // A group of one: the object is its own sole equivalent, which leaves nothing to differ from
    // even though its label is set.
    CMethodObject lonely;
    lonely.SetLibelle("x");
    lonely.AddEquivalent(&lonely);
    EXPECT_FALSE(lonely.CompareEquivalents(5, &list));
    EXPECT_EQ(list.GetCount(), 2);
    // The list holds the address of this local object, so it is emptied while the object still
    // exists.
    lonely.GetEquivalents().RemoveAll();
}

TEST_F(Consolidation, FullComparisonListsEveryCharacteristicAndApplies)
{
    // The only difference in the group: the third alias is "AUTRE", the other two are unset.
    objects[2]->SetAlias("AUTRE");
    EXPECT_TRUE(objects[0]->CompareForConsolidation(&list));
    // Name, then alias, label, annotation, text, file, Domaine, three flags, three free ones.
    ASSERT_EQ(list.GetCount(), 13 * 4);
    // Each characteristic takes four entries, a header and three equivalents, so header i stands
    // at i * 4: 0 is the name, 4 the alias, 8 the label.
    const short codes[] = {1, 6, 5, 7, 8, 9, 13, 18, 19, 20, 14, 15, 16};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(Entry(i * 4)->GetCode(), codes[i]);
    EXPECT_EQ(Entry(4)->GetDiffers(), 1);
    EXPECT_EQ(Entry(8)->GetDiffers(), 0);
    // This comparison takes two objects at a time: the leader matches the second object although
    // the group as a whole differs.
    EXPECT_FALSE(objects[0]->HasSameCharacteristics(objects[2]));
    EXPECT_TRUE(objects[0]->HasSameCharacteristics(objects[1]));

    // The alias header now says "CHOISI": every equivalent takes it.
    Entry(4)->SetValue(" CHOISI ");
    // The choice is read back from the headers, so editing a header's value is enough to change
    // the group. The blanks round "CHOISI" are dropped on the way, and the third object's "AUTRE"
    // is overwritten.
    objects[0]->ApplyConsolidationChoices(&list);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(objects[i]->GetAlias(), "CHOISI");
        EXPECT_TRUE(docs[i].IsModified());
    }
    // Comparing again after the choices are applied finds no characteristic that still differs.
    EXPECT_FALSE(objects[0]->CompareForConsolidation(nullptr));
}

TEST_F(Consolidation, ItemsWithFewerEquivalentsDiffer)
{
    // Items grouped under representatives: one complete group, one short.
    CMethodObject full[3], partial[2];
    // As in the fixture, the representative belongs to its own group, so this one counts three, as
    // many as the leader's equivalents. The next group counts two.
    for (CMethodObject& item : full)
        full[0].AddEquivalent(&item);
    for (CMethodObject& item : partial)
        partial[0].AddEquivalent(&item);
    CMapStringToOb items;
    items.SetAt("FULL", &full[0]);
    // The map as a whole gets a single entry, not a header with its equivalents; the entry carries
    // the number passed as the last argument.
    EXPECT_FALSE(objects[0]->CompareItemsForConsolidation(&items, &list, 40518));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Entry(0)->GetDiffers(), 0);
    EXPECT_EQ(Entry(0)->GetOwnerWord(), 40518u);

    items.SetAt("PARTIAL", &partial[0]);
    // The short group, two items against three equivalents, is enough to mark the whole map. The
    // entry is appended after the one from the first call, hence index 1.
    EXPECT_TRUE(objects[0]->CompareItemsForConsolidation(&items, &list, 40518));
    EXPECT_EQ(Entry(1)->GetDiffers(), 1);
    EXPECT_EQ(Entry(1)->GetCode(), 0);

    CMapStringToOb none;
    EXPECT_FALSE(objects[0]->CompareItemsForConsolidation(&none, &list, 40518));
    EXPECT_EQ(list.GetCount(), 2) << "no entry for an empty map";
    full[0].GetEquivalents().RemoveAll();
    partial[0].GetEquivalents().RemoveAll();
}

TEST_F(Consolidation, RankTextAndLeader)
{
    EXPECT_EQ(objects[2]->GetLeader(), objects[0]);
    EXPECT_EQ(objects[2]->GetEquivalentRankText(), "3. ");
    EXPECT_EQ(objects[0]->GetEquivalentRankText(), "1. ");
    // An object with no equivalents has no rank, and its text is empty rather than "1. ".
    CMethodObject stranger;
    EXPECT_EQ(stranger.GetEquivalentRankText(), "");
    // Added twice: listed once.
    objects[0]->AddEquivalent(objects[1]);
    EXPECT_EQ(objects[0]->GetEquivalents().GetCount(), 3);
}
