/*
 * Exercises a group as an ordered list of entries, where an entry pairs an item of the document
 * with a repetition text such as "1,n". The tests build small models in a CMessageDoc, tie groups
 * and items together on both sides, then check order, refusals, nesting, archive bytes, deletion
 * and consolidation. An item and its group hold matching references, so the checks often look at
 * GetEntryCount on one side and GetGroupCount on the other. Refusals show as a null return from
 * InsertItem.
 */
#include "objects/conceptual/Groupe.h"

#include "records/CaractConsolidation.h"
#include "document/MessageDoc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using vtest::Load;
using vtest::Store;

// The type code is set by hand because a plain CDataItem is used here; FindEntry("NOM", 12, ...)
// further down looks for that code together with the name.
CDataItem* AddInformation(CMessageDoc& doc, const char* name)
{
    auto* item = new CDataItem;
    item->SetTypeCode(12);
    item->SetName(name);
    doc.AddObject(item);
    return item;
}

CGroupe* AddGroup(CMessageDoc& doc, const char* name)
{
    auto* group = new CGroupe;
    group->SetName(name);
    doc.AddObject(group);
    return group;
}

// Both sides of the relation, as the group dialogs make it.
void Link(CGroupe* group, CDataItem* item, const char* text)
{
    // An ASSERT in a helper returns from the helper alone: after a refused insertion the item's
    // side is not made, the test is marked as failed, but the calling test runs on. Position -1
    // appends.
    ASSERT_NE(group->InsertItem(-1, item, text), nullptr);
    item->InsertGroup(-1, group);
}

// Gives the names in entry order, so a comparison checks membership and order at once. An empty
// group starts at position -1 and skips the loop; GetNextEntry moves the position on by itself. An
// entry without an object shows as "?" instead of being dropped.
std::vector<CString> MemberNames(const CGroupe& group)
{
    std::vector<CString> names;
    for (int position = group.GetFirstEntryPos(); position >= 0;)
        if (CItemRepeat* entry = group.GetNextEntry(position))
            names.push_back(entry->GetObject() ? entry->GetObject()->GetName() : CString("?"));
    return names;
}

} // namespace

TEST(ItemRepeat, RepetitionTextsAndOldLinkTexts)
{
    struct Case {
        const char* text;
        const char* min;
        const char* max;
        bool minOne;
        bool maxOne;
    };
    // The text is cut at its first comma: "1,2,3" gives minimum "1" and maximum "2,3". Without a
    // comma the pair falls back to "0" and "1", so "n" reads just like the empty text and its "n"
    // does not become the maximum.
    for (const Case& c : {Case{"1,n", "1", "n", true, false}, Case{"n", "0", "1", false, true},
                          Case{"", "0", "1", false, true}, Case{"0,1", "0", "1", false, true},
                          Case{"1,2,3", "1", "2,3", true, false}}) {
        CItemRepeat entry(1, c.text, nullptr);
        EXPECT_EQ(entry.GetMinRepeat(), CString(c.min)) << c.text;
        EXPECT_EQ(entry.GetMaxRepeat(), CString(c.max)) << c.text;
        // The double negation turns the answer into a plain bool, so that it can be compared with
        // the table's bool whatever non-zero value stands for true.
        EXPECT_EQ(!!entry.IsMinOne(), c.minOne) << c.text;
        EXPECT_EQ(!!entry.IsMaxOne(), c.maxOne) << c.text;
    }
    struct LinkCase {
        const char* link;
        WORD version;
        const char* text;
    };
    // At version 49 the link holds a number: "-1" becomes "n", "1" becomes the empty text and "3"
    // stays as it is. When the text starts with a bar, the part between the first two bars counts,
    // so "|-1|x" gives "n" at version 49 and "|1,n|x" gives "1,n" at version 50.
    for (const LinkCase& c : {LinkCase{"-1", 49, "n"}, LinkCase{"1", 49, ""}, LinkCase{"3", 49, "3"},
                              LinkCase{"|-1|x", 49, "n"}, LinkCase{"|1,n|x", 50, "1,n"}, LinkCase{"0,1", 142, "0,1"}})
        EXPECT_EQ(CItemRepeat::RepeatTextFromLink(c.link, c.version), CString(c.text)) << c.link;
}

TEST(Group, EntriesInsertRemoveAndDisplay)
{
    CMessageDoc doc;
    CGroupe* group = AddGroup(doc, "CLIENT");
    CDataItem* nom = AddInformation(doc, "NOM");
    CDataItem* rue = AddInformation(doc, "RUE");
    CDataItem* ville = AddInformation(doc, "VILLE");

    EXPECT_EQ(group->GetTypeCode(), 35);
    EXPECT_EQ(group->GetFirstEntryPos(), -1);
    ASSERT_NE(group->InsertItem(-1, nom, "1,1"), nullptr);
    // A position equal to the number of entries is still accepted and appends; the next call
    // reuses position 1 and pushes VILLE back to 2.
    ASSERT_NE(group->InsertItem(1, ville, "0,n"), nullptr);
    ASSERT_NE(group->InsertItem(1, rue, ""), nullptr);
    EXPECT_EQ(MemberNames(*group), (std::vector<CString>{"NOM", "RUE", "VILLE"}));
    // Both refusals return null. RUE is refused although the position and text are fine, and
    // position 5 is refused because the group has three entries at that point.
    EXPECT_EQ(group->InsertItem(-1, rue, "1,1"), nullptr) << "already a member";
    EXPECT_EQ(group->InsertItem(5, AddInformation(doc, "CP"), "1,1"), nullptr) << "position beyond the entries";
    EXPECT_EQ(group->GetEntryAt(2)->GetDisplayText(), CString("VILLE (0,n)"));
    EXPECT_EQ(group->GetEntryAt(3), nullptr);

    // Starts at a value that neither outcome produces, so the 2 for a found entry and the -1 for a
    // missing one must both have been written by FindEntryOf.
    int index = -2;
    EXPECT_EQ(group->FindEntryOf(ville, index)->GetRepeatText(), CString("0,n"));
    EXPECT_EQ(index, 2);
    group->RemoveEntry(rue);
    // The second removal finds no entry for RUE and must leave the other two alone.
    group->RemoveEntry(rue);
    EXPECT_EQ(MemberNames(*group), (std::vector<CString>{"NOM", "VILLE"}));
    EXPECT_EQ(group->FindEntryOf(rue, index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(Group, NestedGroupsRefuseCyclesAndWalkDepthFirst)
{
    CMessageDoc doc;
    CGroupe* a = AddGroup(doc, "A");
    CGroupe* b = AddGroup(doc, "B");
    CGroupe* c = AddGroup(doc, "C");
    CDataItem* nom = AddInformation(doc, "NOM");
    // Builds A holding B and CODE, B holding C, and C holding NOM. CODE comes after B in A, which
    // lets the count further down tell a depth-first walk from a breadth-first one.
    Link(a, b, "1,1");
    Link(b, c, "0,n");
    Link(c, nom, "1,n");
    Link(a, AddInformation(doc, "CODE"), "1,1");

    EXPECT_EQ(a->InsertItem(-1, a, "1,1"), nullptr) << "itself";
    // The check has to follow containment through several levels: A holds B and B holds C, so
    // putting A into C would close a ring and the walks below would not end.
    EXPECT_EQ(c->InsertItem(-1, a, "1,1"), nullptr) << "a group that contains it two levels up";
    EXPECT_EQ(b->InsertItem(-1, a, "1,1"), nullptr) << "its direct container";
    // Depth counts the group levels below A, here B and C; the plain item NOM adds none. The
    // argument is the depth to start from.
    EXPECT_EQ(a->GetNestingDepth(0), 2);
    // An item counts the groups that hold it directly: NOM is in C, and A and B do not add to the
    // count.
    EXPECT_EQ(nom->GetGroupCount(), 1);

    CStringList names;
    a->CollectSubGroupNames(&names);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(names.GetHead(), CString("B"));
    EXPECT_EQ(names.GetTail(), CString("C"));

    int count = 0;
    CString text;
    const CItemRepeat* found = a->FindEntry("NOM", 12, count, text, TRUE);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(text, CString("1,n"));
    // The count includes the entries met on the way and the one found: B, C, NOM makes 3. Going
    // breadth first would pass CODE as well and give 4. The text comes from the entry in C that
    // holds NOM, not from the entries leading there.
    EXPECT_EQ(count, 3);
    // The counter is passed in and updated by the call, so it is cleared before reuse. With FALSE
    // the search stays among A's own entries, B and CODE, and does not reach NOM.
    count = 0;
    EXPECT_EQ(a->FindEntry("NOM", 12, count, text, FALSE), nullptr);
}

TEST(Group, ArchiveRoundTrip)
{
    CMessageDoc doc;
    CGroupe* group = AddGroup(doc, "CLIENT");
    CDataItem* nom = AddInformation(doc, "NOM");
    Link(group, nom, "1,n");

    const auto bytes = Store(doc, [&](CArchive& ar) { group->Serialize(ar); });
    // The qualified call bypasses the virtual override and writes the base part alone. Its length
    // tells where the group's own bytes begin; this works because the hex text takes the same
    // number of characters for each byte.
    const auto itemPart = Store(doc, [&](CArchive& ar) { static_cast<CDataItem*>(group)->CDataItem::Serialize(ar); });
    // Count 1, new class CItemRepeat (schema 0), code 2, "1,n".
    EXPECT_EQ(vtest::Hex(bytes).substr(vtest::Hex(itemPart).size()),
              " 01 00 FF FF 00 00 0B 00 43 49 74 65 6D 52 65 70 65 61 74 02 00 00 00 03 31 2C 6E");

    CGroupe back;
    // Loading goes through the same document because an entry is stored with its object's code,
    // not the object itself; in this document that code leads back to nom.
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetEntryCount(), 1);
    EXPECT_EQ(back.GetEntryAt(0)->GetObject(), nom);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

}

TEST(Group, OldLinksRestoreEntries)
{
    CMessageDoc doc;
    doc.SetFileVersion(49);
    CGroupe* group = AddGroup(doc, "CLIENT");
    CDataItem* nom = AddInformation(doc, "NOM");
    // The version 49 link text "-1" comes out as "n", as in the RepeatTextFromLink table. Of the
    // two links attached here, which differ in their fourth argument and their text, the first
    // alone leaves an entry.
    group->AttachLinkedObject(152, nom, -1, 1, "-1");
    group->AttachLinkedObject(152, AddInformation(doc, "RUE"), -1, 0, "1");
    ASSERT_EQ(group->GetEntryCount(), 1);
    EXPECT_EQ(group->GetEntryAt(0)->GetRepeatText(), CString("n"));
}

TEST(Group, DeletingGroupOrMemberUndoesBothSides)
{
    CMessageDoc doc;
    CGroupe* outer = AddGroup(doc, "OUTER");
    CGroupe* group = AddGroup(doc, "CLIENT");
    CDataItem* nom = AddInformation(doc, "NOM");
    CDataItem* rue = AddInformation(doc, "RUE");
    Link(outer, group, "1,1");
    Link(group, nom, "1,1");
    Link(group, rue, "0,1");

    // Deletes from both directions: removing a member must drop its entry from the group, and
    // removing the group must clear it from its member NOM as well as from the group around it.
    // NOM and OUTER stay in the document.
    doc.DeleteObject(rue, 0);
    EXPECT_EQ(MemberNames(*group), (std::vector<CString>{"NOM"}));
    doc.DeleteObject(group, 0);
    EXPECT_EQ(nom->GetGroupCount(), 0);
    EXPECT_EQ(outer->GetEntryCount(), 0);
}

TEST(Group, CharacteristicsOfAMemberAskedThroughTheGroup)
{
    CMessageDoc doc;
    CGroupe* group = AddGroup(doc, "CLIENT");
    CDataItem* nom = AddInformation(doc, "NOM");
    CDataItem* rue = AddInformation(doc, "RUE");
    Link(group, nom, "1,n");
    Link(group, rue, "0");
    CString text;
    // The item is asked, but the answer comes from its entry in the group passed as asker. Code 32
    // tells whether the minimum is 1, code 233 gives the maximum: "1,n" answers "OUI" and "n",
    // while "0" has no comma, reads as minimum 0 and maximum 1, and answers "NON" and "1".
    nom->GetCharacteristic(group, 0, 32, text, 0, FALSE);
    EXPECT_EQ(text, CString("OUI"));
    nom->GetCharacteristic(group, 0, 233, text, 0, FALSE);
    EXPECT_EQ(text, CString("n"));
    rue->GetCharacteristic(group, 0, 32, text, 0, FALSE);
    EXPECT_EQ(text, CString("NON"));
    rue->GetCharacteristic(group, 0, 233, text, 0, FALSE);
    EXPECT_EQ(text, CString("1"));
}

TEST(Group, ConsolidationComparesEntriesInOrderAndReplacesTargetEntries)
{
    CMessageDoc first;
    CMessageDoc second;
    CGroupe* a = AddGroup(first, "CLIENT");
    CGroupe* b = AddGroup(second, "CLIENT");
    Link(a, AddInformation(first, "NOM"), "1,1");
    Link(a, AddInformation(first, "RUE"), "0,1");
    CDataItem* rue2 = AddInformation(second, "rue");
    CDataItem* nom2 = AddInformation(second, "NOM");
    // The target gets the same members in reverse order and with "rue" in lower case, so order is
    // the one real difference.
    Link(b, rue2, "0,1");
    Link(b, nom2, "1,1");
    // The group is entered among its own equivalents first, followed by its counterpart in the
    // other model.
    a->AddEquivalent(a);
    a->AddEquivalent(b);

    EXPECT_EQ(a->CompareLinksForConsolidation(nullptr), 1) << "same entries in another order";
    CObList list;
    // Without a list the difference is the return value; with a list the call returns 0 and the
    // difference is in the record added. The list holds bare pointers, so the records have to be
    // freed by DeleteConsolidationList.
    EXPECT_EQ(a->CompareLinksForConsolidation(&list), 0);
    ASSERT_EQ(list.GetCount(), 1);
    auto* record = static_cast<CCaractConsolidation*>(list.GetHead());
    EXPECT_EQ(record->GetDiffers(), 1);
    EXPECT_EQ(record->GetOwnerWord(), 40535u);
    DeleteConsolidationList(list);

    EXPECT_FALSE(a->ApplyConsolidation(TRUE));
    EXPECT_EQ(b->GetEntryCount(), 2) << "a test changes nothing";
    EXPECT_TRUE(a->ApplyConsolidation(FALSE));
    // The order is taken over from the source, but the target keeps its own objects, hence "rue"
    // in lower case. A group count of 1 on rue2 shows that replacing the entries did not list the
    // group twice on the member.
    EXPECT_EQ(MemberNames(*b), (std::vector<CString>{"NOM", "rue"}));
    EXPECT_EQ(rue2->GetGroupCount(), 1);
    EXPECT_EQ(a->CompareLinksForConsolidation(nullptr), 0) << "names compare ignoring case";
}

TEST(Group, UpwardWalksFromAMember)
{
    CMessageDoc doc;
    CGroupe* outer = AddGroup(doc, "OUTER");
    CGroupe* inner = AddGroup(doc, "INNER");
    CDataItem* nom = AddInformation(doc, "NOM");
    Link(outer, inner, "1,1");
    Link(inner, nom, "1,1");
    Link(outer, nom, "0,1");
    // NOM sits in OUTER directly and also through INNER; the longer way counts, giving 2 and not
    // 1. The argument is added to the result: INNER is one level down, so starting from 5 gives 6.
    EXPECT_EQ(nom->GetGroupDepth(0), 2);
    EXPECT_EQ(inner->GetGroupDepth(5), 6);

    auto* view = new CDataItem; // any model object stands for a view in the reverse lists
    view->SetName("V");
    doc.AddObject(view);
    outer->InsertExternalView(-1, view);
    nom->InsertExternalView(-1, view);
    CObList views;
    nom->CollectExternalViews(&views);
    // The view is reachable from NOM itself and from OUTER further up, and must still be collected
    // once.
    EXPECT_EQ(views.GetCount(), 1);
}
