/*
 * Checks the list that collects a query's results and the way a document fills it. Sorted
 * insertion is driven by three public fields, set before the first insertion: whether to sort, on
 * which characteristic, and in which direction. Each result has a companion at the same position
 * in a second list, so an insertion has to touch both alike. The last test lets the document
 * choose the objects by its scope: chosen objects, sub-models or the whole model.
 */
#include "document/ResultatRequete.h"

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/MethodObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

CMethodObject* Named(CMessageDoc& doc, const char* name, WORD type = 1, std::int64_t created = 0)
{
    auto* object = new CMethodObject;
    object->SetTypeCode(type);
    object->SetName(name);
    object->SetCreationTime(CTime(created));
    doc.AddObject(object);
    return object;
}

std::vector<std::string> Names(CObList& list)
{
    // The cast is unchecked, so the lists passed in may hold message objects only.
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(static_cast<CMessageObject*>(list.GetNext(pos))->GetName().ToUtf8());
    return names;
}

using Names3 = std::vector<std::string>;

TEST(QueryResult, InsertionOrderOrSortedOnOneCharacteristic)
{
    CMessageDoc doc;
    CMethodObject* b = Named(doc, "B", 1, 300);
    CMethodObject* a = Named(doc, "A", 1, 200);
    CMethodObject* c = Named(doc, "C", 1, 100);
    // The creation times 300, 200 and 100 run against the insertion order B, A, C, so ascending by
    // time gives C, A, B, which neither the names nor the insertion order would give.
    const struct {
        BOOL sorted;
        WORD key;
        BOOL ascending;
        Names3 expected;
    } cases[] = {
        {FALSE, 1, TRUE, {"B", "A", "C"}},
        {TRUE, 1, TRUE, {"A", "B", "C"}},
        {TRUE, 1, FALSE, {"C", "B", "A"}},
        {TRUE, 11, TRUE, {"C", "A", "B"}}, // by creation time, not by text
        {TRUE, 5, TRUE, {"B", "A", "C"}},  // a key without comparison appends
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.key << " " << test.ascending);
        CResultatRequete result;
        result.m_bSorted = test.sorted;
        result.m_wSortKey = test.key;
        result.m_bAscending = test.ascending;
        for (CMethodObject* object : {b, a, c})
            result.InsertSorted(object, object);
        EXPECT_EQ(Names(result.m_results), test.expected);
        EXPECT_EQ(Names(result.m_companions), test.expected); // companions stay parallel
    }

    // An equal name goes before the entry; items compare by their short names.
    CResultatRequete result;
    result.m_bSorted = TRUE;
    result.m_wSortKey = 1;
    result.m_bAscending = TRUE;
    result.InsertSorted(a);
    CMethodObject* another = Named(doc, "A", 1);
    result.InsertSorted(another);
    EXPECT_EQ(result.m_results.GetHead(), another);
    CResultatRequete items;
    items.m_bSorted = TRUE;
    items.m_wSortKey = 1;
    items.m_bAscending = TRUE;
    auto* zeta = new CDataItem;
    zeta->SetTypeCode(4);
    zeta->SetName("A.ZETA");
    doc.AddObject(zeta);
    auto* alpha = new CDataItem;
    alpha->SetTypeCode(4);
    alpha->SetName("B.ALPHA");
    doc.AddObject(alpha);
    // By full name A.ZETA would come before B.ALPHA; the part after the dot decides instead.
    items.InsertSorted(zeta);
    items.InsertSorted(alpha);
    EXPECT_EQ(items.m_results.GetHead(), alpha); // ALPHA before ZETA, whatever their owners

    EXPECT_TRUE(items.Contains(alpha));
}

// A sorted insertion goes before the entries equal to the object, in both
// directions and on times as on texts; entries the lists got otherwise in
// between (out of order, or from a walk) are taken as they stand.
TEST(QueryResult, AnEqualEntryGoesBeforeItsEqualsWhateverCameBetween)
{
    CMessageDoc doc;
    // "+NAME/T" inserts sorted, "=NAME/T" and "^NAME/T" append and prepend as a
    // caller may; labels tell equal names apart.
    const struct {
        const char* label;
        WORD key;
        BOOL ascending;
        std::vector<std::string> steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"ascending", 1, TRUE, {"+B/0", "+A/0", "+B/0", "+C/0", "+A/0"}, {"A2", "A1", "B2", "B1", "C1"}},
        {"descending", 1, FALSE, {"+B/0", "+A/0", "+B/0", "+C/0", "+A/0"}, {"C1", "B2", "B1", "A2", "A1"}},
        {"equal times", 11, TRUE, {"+A/5", "+B/1", "+C/5", "+D/1", "+E/9"}, {"D1", "B1", "C1", "A1", "E1"}},
        {"an entry put first out of order", 1, TRUE, {"+A/0", "+C/0", "^D/0", "+B/0", "+E/0"},
         {"B1", "D1", "A1", "C1", "E1"}},
        {"an entry appended in order", 1, TRUE, {"+A/0", "+B/0", "=D/0", "+C/0", "+D/0"},
         {"A1", "B1", "C1", "D2", "D1"}},
    };
    // An insertion stops at the first entry, from the head, that does not belong before the new
    // one. With D, A, C in the list, B goes before D and the disorder behind it stays. For equal
    // times, A/5 and B/1 give B, A; C/5 goes before A, and D/1 before B.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CResultatRequete result;
        result.m_bSorted = TRUE;
        result.m_wSortKey = c.key;
        result.m_bAscending = c.ascending;
        std::map<std::string, int> seen;
        for (const std::string& step : c.steps) {
            // "+B/0" splits into the action, the name B and the time 0. A second B gets the label
            // B2.
            const std::string name = step.substr(1, step.find('/') - 1);
            const std::string label = name + std::to_string(++seen[name]);
            CMethodObject* object = Named(doc, label.c_str(), 1, std::stoll(step.substr(step.find('/') + 1)));
            // The qualified call runs the base-class setter directly, without virtual dispatch.
            // The object joined the document under its unique label and takes the shared name
            // afterwards.
            object->CMessageObject::SetName(name.c_str()); // the label stays in the companion
            auto* tag = Named(doc, label.c_str(), 2);
            if (step[0] == '+') {
                result.InsertSorted(object, tag);
            } else if (step[0] == '=') {
                result.GetResults().AddTail(object);
                result.GetCompanions().AddTail(tag);
            } else {
                result.GetResults().AddHead(object);
                result.GetCompanions().AddHead(tag);
            }
        }
        // Equal names could not be told apart in the results, so the order is read from the labels
        // in the companions.
        EXPECT_EQ(Names(result.m_companions), c.expected);
    }
}

TEST(QueryResult, TheDocumentCollectsTheObjectsOfItsQueryScope)
{
    CMessageDoc doc;
    CMethodObject* shown = Named(doc, "SHOWN");
    Named(doc, "HIDDEN");
    Named(doc, "OTHER", 2);
    auto* first = new CVuePartielle("Un");
    first->SetId(1);
    doc.AddSubModel(first);
    auto* second = new CVuePartielle("Deux");
    second->SetId(2);
    doc.AddSubModel(second);
    auto* viewer = new CViewerMethodObject;
    viewer->SetObject(shown);
    // This figure is the one link between SHOWN and a sub-model; HIDDEN has none, and OTHER is of
    // type 2, which the queries below do not ask for.
    first->AddFigure(viewer, FALSE);

    CResultatRequete result;
    result.m_bSorted = TRUE;
    result.m_wSortKey = 1;
    result.m_bAscending = TRUE;
    doc.GetScopeSubModels().AddTail(first);
    // The same result object serves every call, and each expectation lists that call's objects
    // alone, so collecting has to empty the earlier content first.
    doc.CollectQueryObjects(1, &result);
    EXPECT_EQ(Names(result.m_results), (Names3{"SHOWN"}));
    doc.GetScopeSubModels().AddTail(second); // every sub-model: every object of the type
    doc.CollectQueryObjects(1, &result);
    // HIDDEN appears although neither sub-model shows it: with both in scope, figures no longer
    // limit the result.
    EXPECT_EQ(Names(result.m_results), (Names3{"HIDDEN", "SHOWN"}));
    doc.GetScopeObjects().AddTail(shown); // objects chosen one by one win
    doc.CollectQueryObjects(1, &result);
    EXPECT_EQ(Names(result.m_results), (Names3{"SHOWN"}));
    // The whole-model flag outranks the chosen object, which is still in the scope list: both
    // objects of type 1 are returned.
    doc.SetWholeModelScope(TRUE);
    doc.CollectQueryObjects(1, &result);
    EXPECT_EQ(result.m_results.GetCount(), 2);
    // The scope lists point to objects and sub-models the document also received through its own
    // Add calls; they are emptied before it is destroyed.
    doc.GetScopeObjects().RemoveAll();
    doc.GetScopeSubModels().RemoveAll();
}

} // namespace
