/*
 * Checks the id lists that tie links and servants to model objects. The lists hold ids, not
 * pointers, so a walk looks up each id in the document given by SetDocument and can meet one that
 * names nothing. The helpers build a small model: AddNoted makes objects that log their deletion
 * in g_deleted, AddLink joins two of them, and Ids turns a list into a vector for comparison. The
 * tests go from insertion and walking to archiving, queries, deletion order and the sums over data
 * items.
 */
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "DataObjectBytes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dataobject_bytes;

namespace {

std::vector<LONG> Ids(const VRLongDWordArray& ids)
{
    std::vector<LONG> result;
    for (int i = 0; i < ids.GetSize(); ++i)
        result.push_back(static_cast<LONG>(ids[i]));
    return result;
}

// Shared by the tests of this process, so a test clears it just before the deletions whose order
// it compares.
std::vector<CString> g_deleted;

// A model object that notes its deletion, in order.
class CNoted : public CMessageObject {
public:
    CNoted(WORD type, const CString& name)
    {
        m_wTypeCode = type;
        m_strName = name;
    }
    // The name is noted before the base call, so an object stands in g_deleted ahead of whatever
    // its own dependents' deletion adds.
    WORD DeleteDependents(WORD mode) override
    {
        g_deleted.push_back(m_strName);
        return CMessageObject::DeleteDependents(mode);
    }
};

// The tests never delete the result themselves; the pointer is good only until the object is
// deleted through the document or a list.
CNoted* AddNoted(CMessageDoc& doc, WORD type, const CString& name)
{
    auto* object = new CNoted(type, name);
    doc.AddObject(object);
    return object;
}

// This only sets the link's two ends. The deletion test below enters a leg in its entity by a
// separate InsertReference call.
CMessageLink* AddLink(CMessageDoc& doc, WORD type, CMessageObject* first, CMessageObject* second)
{
    auto* link = new CMessageLink;
    link->SetTypeCode(type);
    doc.AddObject(link);
    link->SetFirstEnd(first);
    link->SetSecondEnd(second);
    return link;
}

} // namespace

TEST(LinksList, InsertionRules)
{
    // Position -1 appends, 0 up to the count inserts before that index, and the answer is the
    // index taken. With {10, 20}, position 2 is still valid and gives index 2, while 3 is refused
    // with -1 and the list stays as it was.
    const struct {
        std::vector<LONG> before;
        int position;
        LONG id;
        int answer;
        std::vector<LONG> after;
    } cases[] = {
        {{}, -1, 7, 0, {7}},
        {{}, 0, 7, 0, {7}},
        {{}, 1, 7, -1, {}},
        {{10, 20}, 1, 30, 1, {10, 30, 20}},
        {{10, 20}, 2, 30, 2, {10, 20, 30}},
        {{10, 20}, 0, 20, -1, {10, 20}}, // already listed
        {{10, 20}, 3, 30, -1, {10, 20}},
        {{10, 20}, -2, 30, -1, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " id " << c.id);
        CServantsList servants;
        CLinksList links;
        for (LONG id : c.before) {
            servants.InsertId(-1, id);
            links.InsertId(-1, id);
        }
        EXPECT_EQ(servants.InsertId(c.position, c.id), c.answer);
        EXPECT_EQ(links.InsertId(c.position, c.id), c.answer);
        EXPECT_EQ(Ids(servants.GetIds()), c.after);
        EXPECT_EQ(Ids(links.GetIds()), c.after);
    }
}

TEST(LinksList, WalksResolveThroughTheDocument)
{
    CMessageDoc doc;
    CListeProprietes list;
    // An empty list starts at -1, and asking for the next object there gives null without moving
    // the position.
    int position = list.GetFirstPosition();
    EXPECT_EQ(position, -1);
    EXPECT_EQ(list.GetNextObject(position), nullptr);
    EXPECT_EQ(position, -1);

    CNoted* a = AddNoted(doc, 4, "E.A");
    CNoted* b = AddNoted(doc, 4, "E.B");
    list.SetDocument(&doc);
    list.InsertItem(-1, a);
    list.InsertId(-1, 999); // names no object
    list.InsertItem(-1, b);

    // An id that no longer resolves gives null, but the walk goes on past it.
    position = list.GetFirstPosition();
    EXPECT_EQ(list.GetNextObject(position), a);
    // The position is the index of the next entry and turns to -1 after the last. A loop has to
    // test the position, not the returned pointer, because the null for id 999 comes in the middle
    // of the walk.
    EXPECT_EQ(position, 1);
    EXPECT_EQ(list.GetNextObject(position), nullptr);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(list.GetNextObject(position), b);
    EXPECT_EQ(position, -1);
    // With three entries, 5 is out of range: the answer is null and the position is left alone,
    // not set to -1.
    position = 5;
    EXPECT_EQ(list.GetNextObject(position), nullptr);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(list.GetObjectAt(2), b);

    EXPECT_EQ(list.FindId(999), 1);
    EXPECT_EQ(list.RemoveId(999), 1);
    EXPECT_EQ(list.RemoveId(999), -1);
    // Two entries are left here, so index 7 removes nothing, and a is still found at index 0 by
    // the next call.
    list.RemoveAt(7);
    EXPECT_EQ(list.RemoveItem(a), 0);
    EXPECT_EQ(Ids(list.GetIds()), std::vector<LONG>{b->GetId()});

    // A copy onto a list of another document keeps that document.
    CMessageDoc other;
    CServantsList copy;
    copy.SetDocument(&other);
    // The 55 must be gone after the copy: CopyTo replaces the target's ids and does not append to
    // them.
    copy.InsertId(-1, 55);
    list.CopyTo(copy);
    EXPECT_EQ(Ids(copy.GetIds()), Ids(list.GetIds()));
    EXPECT_EQ(copy.GetDocument(), &other);
}

TEST(LinksList, ArchiveIsTheIdsAndOnlyServantsTakeTheDocument)
{
    CMessageDoc doc;
    CListeInformations servants;
    CLinksList links;
    for (LONG id : {10, 20}) {
        servants.InsertId(-1, id);
        links.InsertId(-1, id);
    }
    const auto bytes = Store(doc, [&](CArchive& ar) { servants.Serialize(ar); });
    // A four-byte count of 2, then each id in four bytes, low byte first: 0A is 10 and 14 is 20.
    EXPECT_EQ(vtest::Hex(bytes), "02 00 00 00 0A 00 00 00 14 00 00 00");
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { links.Serialize(ar); }), bytes);

    CListeInformations servantsBack;
    CLegLinksList linksBack;
    Load(doc, bytes, [&](CArchive& ar) { servantsBack.Serialize(ar); });
    Load(doc, bytes, [&](CArchive& ar) { linksBack.Serialize(ar); });
    EXPECT_EQ(Ids(servantsBack.GetIds()), (std::vector<LONG>{10, 20}));
    EXPECT_EQ(Ids(linksBack.GetIds()), (std::vector<LONG>{10, 20}));
    EXPECT_EQ(servantsBack.GetDocument(), &doc);
    // A links list comes back without a document, so SetDocument still has to be called before its
    // ids can be resolved.
    EXPECT_EQ(linksBack.GetDocument(), nullptr);
    // The legs list reports the class name of its base, so the runtime class does not tell the two
    // apart.
    EXPECT_STREQ(linksBack.GetRuntimeClass()->m_lpszClassName, "CLinksList");

    // A count larger than what follows is refused before anything is allocated.
    std::vector<BYTE> damaged = bytes;
    // Byte 3 is the high byte of the count, so 2 becomes 0x40000002, over a thousand million ids,
    // with only eight bytes behind it.
    damaged[3] = 0x40;
    CServantsList refused;
    EXPECT_THROW(Load(doc, damaged, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);
}

TEST(LinksList, QueriesOverEndsMarksAndWalkMarks)
{
    CMessageDoc doc;
    CNoted* relationship = AddNoted(doc, 2, "POSSEDE");
    CNoted* entity = AddNoted(doc, 1, "CLIENT");
    CNoted* other = AddNoted(doc, 1, "ARTICLE");
    CMessageLink* first = AddLink(doc, 3, relationship, entity);
    CMessageLink* second = AddLink(doc, 3, relationship, other);
    CLegLinksList legs;
    legs.SetDocument(&doc);
    legs.InsertId(-1, first->GetId());
    legs.InsertId(-1, second->GetId());

    // Starts non-null so that the later null check proves a failed search overwrites it. The ends
    // are matched in order: swapping them finds nothing.
    CMessageLink* found = first;
    EXPECT_EQ(legs.FindLinkBetween(relationship, other, &found), 1);
    EXPECT_EQ(found, second);
    EXPECT_EQ(legs.FindLinkBetween(other, relationship, &found), 0);
    EXPECT_EQ(found, nullptr);

    // The last argument says at which end the object stands, the middle one gives the type wanted
    // at the opposite end. The entity is a second end facing type 2, so asking it for type 1 gives
    // 0.
    EXPECT_EQ(legs.HasLinkOfType(relationship, 1, 1), 1);
    EXPECT_EQ(legs.HasLinkOfType(relationship, 1, 2), 0);
    EXPECT_EQ(legs.HasLinkOfType(entity, 2, 2), 1);
    EXPECT_EQ(legs.HasLinkOfType(entity, 1, 2), 0);

    EXPECT_EQ(legs.GetFirstMarkedSecondEnd(), nullptr);
    second->SetSecondFlag(1);
    EXPECT_EQ(legs.GetFirstMarkedSecondEnd(), other);

    // The walk mark is the walks' own: the archived mark and the model stay untouched.
    doc.SetModifiedFlag(FALSE);
    // The marks are set inside an undo step with the modified flag already cleared, so a change to
    // the model would show in the checks below.
    doc.BeginUndo(1);
    legs.SetWalkMarks(1);
    doc.EndUndo(1);
    EXPECT_EQ(first->GetWalkMark(), 1);
    EXPECT_EQ(second->GetWalkMark(), 1);
    EXPECT_EQ(first->GetSecondFlag(), 0);
    EXPECT_EQ(second->GetSecondFlag(), 1);
    EXPECT_FALSE(first->IsModified());
    EXPECT_FALSE(doc.IsModified());
}

TEST(LinksList, DeletingLinksAndEnds)
{
    // Ids that do not resolve are dropped without deleting anything.
    CMessageDoc doc;
    CLinksList stale;
    stale.SetDocument(&doc);
    stale.InsertId(-1, 500);
    stale.InsertId(-1, 501);
    stale.DeleteAll();
    EXPECT_EQ(stale.GetCount(), 0);

    // Links whose ends keep their references still leave the list: the walk ends.
    g_deleted.clear();
    CNoted* a = AddNoted(doc, 1, "A");
    CNoted* b = AddNoted(doc, 1, "B");
    CLinksList plain;
    plain.SetDocument(&doc);
    // No end refers to this local list, so deleting the link cannot take its id out from there;
    // DeleteAll has to drop the entry itself.
    plain.InsertId(-1, AddLink(doc, 21, a, b)->GetId());
    plain.DeleteAll();
    EXPECT_EQ(plain.GetCount(), 0);

    // An entity's legs leave its list through the entity's own references.
    auto* entity = new CConceptualData;
    entity->SetTypeCode(1);
    doc.AddObject(entity);
    CNoted* relationship = AddNoted(doc, 2, "R");
    CMessageLink* leg = AddLink(doc, 3, relationship, entity);
    EXPECT_EQ(entity->InsertReference(-1, leg, 2), 3);
    EXPECT_EQ(entity->GetLegCount(), 1);
    // Read now, because DeleteAll deletes the leg and the pointer must not be used afterwards.
    const LONG legId = leg->GetId();
    entity->GetLegs().DeleteAll();
    EXPECT_EQ(entity->GetLegCount(), 0);
    EXPECT_EQ(doc.FindById(legId), nullptr);

    // Ends of the type: the second end first, then the walk starts again.
    g_deleted.clear();
    CNoted* u1 = AddNoted(doc, 13, "U1");
    AddNoted(doc, 13, "U2");
    CNoted* u3 = AddNoted(doc, 13, "U3");
    CNoted* e = AddNoted(doc, 1, "E");
    CLinksList constraints;
    constraints.SetDocument(&doc);
    constraints.InsertId(-1, AddLink(doc, 16, u1, doc.FindObject(13, "U2"))->GetId());
    constraints.InsertId(-1, AddLink(doc, 16, e, u3)->GetId());
    // The first link gives U2, its second end, then U1. The link from E to U3 then gives U3 alone,
    // since E is of type 1 and survives.
    constraints.DeleteEndsOfType(13);
    EXPECT_EQ(g_deleted, (std::vector<CString>{"U2", "U1", "U3"}));
    EXPECT_EQ(doc.FindById(e->GetId()), e);
}

TEST(LinksList, ItemLengthsWrapAndLeaveComponentsOut)
{
    CMessageDoc doc;
    const auto add = [&](const char* name, WORD length) {
        auto* item = new CDataItem;
        item->SetTypeCode(4);
        item->SetName(name);
        item->SetLength(length);
        doc.AddObject(item);
        return item;
    };
    CDataItem* a = add("E.A", 40000);
    CDataItem* b = add("E.B", 30000);
    CDataItem* composite = add("E.D", 0);
    CDataItem* component = add("E.C", 100);
    // The relation is set from both sides: the composite lists its component, and the component
    // names its parent.
    composite->InsertComponent(-1, component);
    component->SetParent(composite, TRUE);
    CListeProprietes list;
    list.SetDocument(&doc);
    for (CDataItem* item : {a, b, composite, component})
        list.InsertItem(-1, item);
    ASSERT_EQ(component->GetItemClass(), 1u);

    EXPECT_EQ(CListeDataItems().SumItemLengths(), 0);
    // 40000 + 30000 + 0 + 100 is 70100, which a 16-bit sum returns as 70100 - 65536 = 4564.
    EXPECT_EQ(list.SumItemLengths(), (40000 + 30000 + 100) % 65536);
    a->SetIdentifier(TRUE);
    // Only a is an identifier; b, the composite and its component make up the 3.
    EXPECT_EQ(list.CountNonIdentifiers(), 3);
}
