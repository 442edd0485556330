// KX's store: the two lists, tables and what they hold, pending objects,
// walks, marks, bounds, deletes, and the dump the golden tests compare.

#include "platform/kx/KX.h"
#include "platform/kx/KxStoreInternal.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Each test starts and ends with both lists empty.
class KxStore : public ::testing::Test {
protected:
    // Both lists live outside the fixture, so they are emptied before a test as well as after it.
    // Whatever an earlier test left behind cannot shift the indexes and handles this one expects,
    // many of which are written out as 0, 1 or 2.
    void SetUp() override { EmptyBoth(); }
    void TearDown() override { EmptyBoth(); }

    // Every delete below acts on the selected list only, so each list is selected in turn. List 1
    // goes first so that list 0 is selected when the loop ends, and the tests count on starting
    // there.
    static void EmptyBoth()
    {
        for (int list : {1, 0}) {
            VRKXSetCurrentListe(list);
            // Takes the pending attributes and indexes of the list too, not just its tables.
            // Without that, the first pending handle of the next test would not be 0.
            VRKXDeleteAllTables();
            VRKXDeleteAllExtTypes();
            // Documents are deleted one by one through the handles the store reports. Their
            // numbering restarts at 0 only once the last one is gone, so leaving one behind would
            // change the handles later tests get.
            for (int d : VRKXGetDocuments())
                VRKXDeleteDocument(d);
            VRKXDeleteAllVues();
            VRKXDeleteAllRegles();
            VRKXDeleteAllTablespaces();
        }
    }
};

std::vector<short> TableWalk(int table)
{
    std::vector<short> keys;
    for (short k = VRKXGetFirstTableExtAttKey(table); k != -1; k = VRKXGetNextTableExtAttKey(table, k))
        keys.push_back(k);
    return keys;
}

} // namespace


// List 0 gets one table and one user type, list 1 gets two tables and a view. Each list must then
// report its own counts, and emptying the tables of list 1 must leave the table of list 0 in
// place.
TEST_F(KxStore, TheTwoListsHoldSeparateModels)
{
    EXPECT_EQ(VRKXGetCurrentListe(), 0);
    // Key 1 holds the code that VRKXFindIndexTable searches for. The last argument gives the kind
    // of the value: 1 for a standard key, 0 for an extended one, which is the kind the key walks
    // visit.
    VRKXSetTableExtAttValue(VRKXCreateTable(), 1, "CLIENT", 1);
    VRKXCreateExtType();
    VRKXSetCurrentListe(1);
    EXPECT_EQ(VRKXGetCurrentListe(), 1);
    EXPECT_EQ(VRKXGetTablesCount(), 0);
    EXPECT_EQ(VRKXGetExtTypesCount(), 0);
    EXPECT_EQ(VRKXFindIndexTable("CLIENT"), -1);
    VRKXCreateTable();
    VRKXCreateTable();
    VRKXCreateVue();
    // There is no third list: the selection stays.
    VRKXSetCurrentListe(2);
    VRKXSetCurrentListe(-1);
    EXPECT_EQ(VRKXGetCurrentListe(), 1);
    VRKXDeleteAllTables();
    VRKXSetCurrentListe(0);
    // One table, not three and not none: the two created in list 1 never counted here, and
    // VRKXDeleteAllTables ran while list 1 was selected.
    EXPECT_EQ(VRKXGetTablesCount(), 1);
    EXPECT_EQ(VRKXGetVuesCount(), 0);
    EXPECT_EQ(VRKXFindIndexTable("CLIENT"), 0);
}

// A table index is a position, not a lasting handle. Deleting B from A, B, C, D moves C to 1 and D
// to 2, so an index kept across a delete may name another table.
TEST_F(KxStore, DeletingATableRenumbersTheLaterOnesAndFindsAnswerMinusOne)
{
    for (const char* code : {"A", "B", "C", "D"})
        VRKXSetTableExtAttValue(VRKXCreateTable(), 1, code, 1);
    // The current index points at D, behind the table about to go, so the store has to move it
    // down by one with D.
    VRKXSetCurrentTableIndex(3);
    VRKXDeleteTable(1);
    ASSERT_EQ(VRKXGetTablesCount(), 3);
    EXPECT_STREQ(VRKXGetTableExtAttValue(1, 1, 0), "C");
    EXPECT_EQ(VRKXFindIndexTable("D"), 2);
    EXPECT_EQ(VRKXGetCurrentTableIndex(), 2); // the current table is still D
    // Codes compare exactly; nothing has the empty code.
    for (const char* missing : {"B", "d", "", static_cast<const char*>(nullptr), "D "})
        EXPECT_EQ(VRKXFindIndexTable(missing), -1) << (missing ? missing : "null");
    // Index 2 is now D, the current table itself. The selection is dropped to -1 instead of
    // passing to a neighbour.
    VRKXDeleteTable(2);
    EXPECT_EQ(VRKXGetCurrentTableIndex(), -1);
    // Index 7 is past the end and -1 is no table, so both deletes do nothing and A and C remain.
    VRKXDeleteTable(7);
    VRKXDeleteTable(-1);
    EXPECT_EQ(VRKXGetTablesCount(), 2);
    VRKXSetCurrentTableIndex(5);
    EXPECT_EQ(VRKXGetCurrentTableIndex(), -1);

    // Table index -1 stands for the pending objects, those created before they have a table.
    // VRKXDeleteAllTables must take them along, which the two counts for -1 check below.
    VRKXCreateAttribute(-1);
    VRKXCreateIndex(-1);
    VRKXDeleteAllTables();
    EXPECT_EQ(VRKXFindIndexTable("A"), -1);
    EXPECT_EQ(VRKXGetTablesCount(), 0);
    EXPECT_EQ(VRKXGetTableAttributesCount(-1), 0);
    EXPECT_EQ(VRKXGetTableIndexesCount(-1), 0);
    // After a full delete, numbering begins again at 0.
    EXPECT_EQ(VRKXCreateTable(), 0);
}

// The lookup must follow every change of a code or a position. Each step below alters one of the
// two and then asks again, so an answer remembered from before the change would show up.
TEST_F(KxStore, FindingATableFollowsRenamesAndAnswersTheFirstOfTwoNamesakes)
{
    for (const char* code : {"A", "B", "B", "C"})
        VRKXSetTableExtAttValue(VRKXCreateTable(), 1, code, 1);
    EXPECT_EQ(VRKXFindIndexTable("B"), 1);
    // Table 1 was the first of the two named B. Once it is renamed Z, the answer for B moves on to
    // the second one, at index 2.
    VRKXSetTableExtAttValue(1, 1, "Z", 1);
    EXPECT_EQ(VRKXFindIndexTable("B"), 2);
    EXPECT_EQ(VRKXFindIndexTable("Z"), 1);
    VRKXSetTableExtAttValue(1, 1, "", 1); // no code any more
    EXPECT_EQ(VRKXFindIndexTable("Z"), -1);
    // Deleting A leaves the table without a code at 0, B at 1 and C at 2.
    VRKXDeleteTable(0);
    EXPECT_EQ(VRKXFindIndexTable("B"), 1);
    EXPECT_EQ(VRKXFindIndexTable("C"), 2);
    EXPECT_EQ(VRKXFindIndexTable("A"), -1);
    // The lowest index wins, not the oldest holder of the code: table 2 was already named C, yet
    // table 0 is the answer from now on.
    VRKXSetTableExtAttValue(0, 1, "C", 1);
    EXPECT_EQ(VRKXFindIndexTable("C"), 0);
    // Other keys are no code.
    VRKXSetTableExtAttValue(1, 2, "ALIAS", 1);
    EXPECT_EQ(VRKXFindIndexTable("ALIAS"), -1);
}

// Pending objects are named by handles that stay fixed while others leave, whereas objects inside
// a table are named by positions that close up. The test attaches them out of order to tell the
// two schemes apart.
TEST_F(KxStore, PendingObjectsJoinTheirTableInCallOrderAndKeepTheirHandles)
{
    const int t = VRKXCreateTable();
    // The table already holds ID at position 0, so the first pending attribute to join lands at 1.
    // This keeps the returned position distinct from the order of the attach calls.
    VRKXSetAttributeExtAttValue(t, VRKXCreateAttribute(t), 1, "ID", 1);
    std::vector<int> pending;
    for (const char* code : {"P0", "P1", "P2"}) {
        pending.push_back(VRKXCreateAttribute(-1));
        VRKXSetAttributeExtAttValue(-1, pending.back(), 1, code, 1);
    }
    EXPECT_EQ(pending, (std::vector<int>{0, 1, 2}));
    // The answer is the new position in the table, not the handle. P2 joins first and gets 1, then
    // P0 gets 2, which makes the order ID, P2, P0.
    EXPECT_EQ(VRKXSetAttributeInTable(t, 2), 1);
    EXPECT_EQ(VRKXSetAttributeInTable(t, 0), 2);
    // Handle 1 still names P1; attached handles name nothing any more.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(-1, 1, 1, 0), "P1");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(-1, 0, 1, 0), "");
    // Handle 0 was used up by the attach above, so a second attach fails and adds no copy to the
    // table.
    EXPECT_EQ(VRKXSetAttributeInTable(t, 0), -1);
    EXPECT_EQ(VRKXSetAttributeInTable(5, 1), -1); // no such table: it stays pending
    EXPECT_EQ(VRKXSetAttributeInTable(-1, 1), -1);
    // Searching among pending objects answers the handle. P1 is the only one left, yet it is found
    // at 1 and not at 0.
    EXPECT_EQ(VRKXFindIndexAttribute(-1, "P1"), 1);
    ASSERT_EQ(VRKXGetTableAttributesCount(t), 3);
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(t, 1, 1, 0), "P2");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(t, 2, 1, 0), "P0");
    EXPECT_EQ(VRKXFindIndexAttribute(t, "P0"), 2);
    // Once the last one goes, handles start again from 0.
    VRKXDeleteAttribute(-1, 1);
    EXPECT_EQ(VRKXGetTableAttributesCount(-1), 0);
    EXPECT_EQ(VRKXCreateAttribute(-1), 0);

    // Indexes behave the same, their columns going with them.
    const int i0 = VRKXCreateIndex(-1);
    // Of the two pending indexes only this second one is filled and attached, so its column and
    // its value must travel with the right handle.
    const int i1 = VRKXCreateIndex(-1);
    VRKXAddAttributeIndex(-1, i1, "P2", 0);
    VRKXSetIndexExtAttValue(-1, i1, 201, "T", 1);
    // The table has no index yet, so handle 1 becomes position 0, and everything below is read at
    // 0.
    EXPECT_EQ(VRKXSetIndexInTable(t, i1), 0);
    EXPECT_EQ(VRKXGetIndexAttributesCount(t, 0), 1);
    EXPECT_STREQ(VRKXGetAttributeIndexCode(t, 0, 0), "P2");
    EXPECT_EQ(VRKXIsAttributeIndexAscending(t, 0, 0), 0);
    EXPECT_STREQ(VRKXGetIndexExtAttValue(t, 0, 201, 1), "T");
    // The first index kept its handle although the second has left. Removing it empties the
    // pending indexes.
    VRKXDeleteIndex(-1, i0);
    EXPECT_EQ(VRKXGetTableIndexesCount(-1), 0);

    // Deleting an attribute or index of a table renumbers the later ones.
    VRKXDeleteAttribute(t, 0);
    // ID is gone, so P2 has moved from 1 to 0.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(t, 0, 1, 0), "P2");
    VRKXDeleteIndex(t, 0);
    EXPECT_EQ(VRKXGetTableIndexesCount(t), 0);
}

// Every kind of object that carries keyed values must offer the same walk. The test binds the four
// calls of each kind into one record and runs a single script over them all.
TEST_F(KxStore, WalksGoThroughTheExtendedKeysInOrderAndEndWithMinusOne)
{
    const int t = VRKXCreateTable();
    VRKXCreateAttribute(t);
    VRKXCreateIndex(t);
    VRKXCreatePK(t);
    VRKXCreateFK(t);
    VRKXCreateAK(t);
    VRKXCreateExtType();
    const int d = VRKXCreateDocument();
    const int v = VRKXCreateVue();
    VRKXCreateAttributeVue(v);
    // Hides the differing arguments of each family of calls behind a common shape: set takes key,
    // text and kind, get takes a key, and first and next make up the walk.
    struct Kind {
        const char* name;
        std::function<void(short, const char*, int)> set;
        std::function<const char*(short)> get;
        std::function<short()> first;
        std::function<short(short)> next;
    };
    // The lambdas capture t, d and v by reference, so this list must not outlive the test body.
    // The child objects and the user type are addressed as 0 because one of each was created
    // above.
    const std::vector<Kind> kinds{
        {"table", [&](short k, const char* s, int f) { VRKXSetTableExtAttValue(t, k, s, f); },
         [&](short k) { return VRKXGetTableExtAttValue(t, k, 1); }, [&] { return VRKXGetFirstTableExtAttKey(t); },
         [&](short k) { return VRKXGetNextTableExtAttKey(t, k); }},
        {"attribute", [&](short k, const char* s, int f) { VRKXSetAttributeExtAttValue(t, 0, k, s, f); },
         [&](short k) { return VRKXGetAttributeExtAttValue(t, 0, k, 1); },
         [&] { return VRKXGetFirstAttributeExtAttKey(t, 0); },
         [&](short k) { return VRKXGetNextAttributeExtAttKey(t, 0, k); }},
        {"index", [&](short k, const char* s, int f) { VRKXSetIndexExtAttValue(t, 0, k, s, f); },
         [&](short k) { return VRKXGetIndexExtAttValue(t, 0, k, 1); },
         [&] { return VRKXGetFirstIndexExtAttKey(t, 0); }, [&](short k) { return VRKXGetNextIndexExtAttKey(t, 0, k); }},
        {"primary key", [&](short k, const char* s, int f) { VRKXSetPKExtAttValue(t, k, s, f); },
         [&](short k) { return VRKXGetPKExtAttValue(t, k, 1); }, [&] { return VRKXGetFirstPKExtAttKey(t); },
         [&](short k) { return VRKXGetNextPKExtAttKey(t, k); }},
        {"foreign key", [&](short k, const char* s, int f) { VRKXSetFKExtAttValue(t, 0, k, s, f); },
         [&](short k) { return VRKXGetFKExtAttValue(t, 0, k, 1); }, [&] { return VRKXGetFirstFKExtAttKey(t, 0); },
         [&](short k) { return VRKXGetNextFKExtAttKey(t, 0, k); }},
        {"alternate key", [&](short k, const char* s, int f) { VRKXSetAKExtAttValue(t, 0, k, s, f); },
         [&](short k) { return VRKXGetAKExtAttValue(t, 0, k, 1); }, [&] { return VRKXGetFirstAKExtAttKey(t, 0); },
         [&](short k) { return VRKXGetNextAKExtAttKey(t, 0, k); }},
        {"user type", [&](short k, const char* s, int f) { VRKXSetExtTypeExtAttValue(0, k, s, f); },
         [&](short k) { return VRKXGetExtTypeExtAttValue(0, k, 1); }, [&] { return VRKXGetFirstExtTypeExtAttKey(0); },
         [&](short k) { return VRKXGetNextExtTypeExtAttKey(0, k); }},
        {"document", [&](short k, const char* s, int f) { VRKXSetDocumentExtAttValue(d, k, s, f); },
         [&](short k) { return VRKXGetDocumentExtAttValue(d, k, 1); },
         [&] { return VRKXGetFirstDocumentExtAttKey(d); }, [&](short k) { return VRKXGetNextDocumentExtAttKey(d, k); }},
        {"view", [&](short k, const char* s, int f) { VRKXSetVueExtAttValue(v, k, s, f); },
         [&](short k) { return VRKXGetVueExtAttValue(v, k, 1); }, [&] { return VRKXGetFirstVueExtAttKey(v); },
         [&](short k) { return VRKXGetNextVueExtAttKey(v, k); }},
        {"view column", [&](short k, const char* s, int f) { VRKXSetAttributeVueExtAttValue(v, 0, k, s, f); },
         [&](short k) { return VRKXGetAttributeVueExtAttValue(v, 0, k, 1); },
         [&] { return VRKXGetFirstAttributeVueExtAttKey(v, 0); },
         [&](short k) { return VRKXGetNextAttributeVueExtAttKey(v, 0, k); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A new object holds no extended key, so its walk ends at once.
        EXPECT_EQ(kind.first(), -1);
        // Stored as a standard value: readable further down, but the walk must pass over it.
        kind.set(1, "standard", 1);
        // The extended keys are written as 1000, 503, 26000, so a walk in order of writing would
        // give a different result from the ascending one expected.
        kind.set(1000, "b", 0);
        kind.set(503, "a", 0);
        kind.set(307, "gone", 0);
        kind.set(307, "", 0);        // empty is "not set"
        kind.set(26000, "c", 0);
        kind.set(102, "was extended", 0);
        kind.set(102, "T", 1);       // the last write's kind holds
        // Since -1 is the end mark of a walk, a value stored under that key can never be visited,
        // nor may it make the walk stop early.
        kind.set(-1, "unwalkable", 0);
        std::vector<short> walked;
        // The limit of 10 turns a walk that never reaches -1 into a failed comparison instead of a
        // test that hangs.
        for (short k = kind.first(); k != -1 && walked.size() < 10; k = kind.next(k))
            walked.push_back(k);
        EXPECT_EQ(walked, (std::vector<short>{503, 1000, 26000}));
        // The next key is the smallest extended key above the one given. The key passed in need
        // not exist, so a walk can go on even after its current key has been removed.
        EXPECT_EQ(kind.next(504), 1000); // from a key it does not hold too
        EXPECT_EQ(kind.next(26000), -1);
        // Readers read whatever the kind.
        EXPECT_STREQ(kind.get(1), "standard");
        EXPECT_STREQ(kind.get(102), "T");
        EXPECT_STREQ(kind.get(307), "");
        // Key 4 was never written. It reads the same as key 307, which was set and then emptied,
        // so a reader cannot tell the two apart.
        EXPECT_STREQ(kind.get(4), "");
    }
}

// Setters given a wrong index must return quietly, while readers answer an empty text, 0 or -1.
// The counts after the loop prove that no write created or grew anything.
TEST_F(KxStore, IndexesOutOfRangeReadEmptyAndWriteNothing)
{
    const int t = VRKXCreateTable();
    VRKXCreateAttribute(t);
    char buffer[1024] = "unchanged";
    // With one table and one attribute, 1 is the first index past the end. The value -1 is left
    // out because for attributes and indexes it is a valid way to name the pending ones.
    for (const int bad : {-2, 1, 1000000}) {
        SCOPED_TRACE(bad);
        VRKXSetTableExtAttValue(bad, 1, "X", 1);
        VRKXSetAttributeExtAttValue(t, bad, 1, "X", 1);
        // Here the attribute index is good and the table index is wrong, the reverse of the call
        // above it. Both levels have to be checked.
        VRKXSetAttributeExtAttValue(bad, 0, 1, "X", 1);
        VRKXAddValeurCodee(t, bad, "X");
        VRKXAddAttributeIndex(t, bad, "X", 1);
        VRKXAddAttributeInPK(bad, "X");
        VRKXSetFKTableRefCode(t, bad, "X");
        VRKXAddCoupleAttributesInFK(t, bad, "X", "Y");
        VRKXAddAttributeInAK(t, bad, "X");
        VRKXSetExtTypeExtAttValue(bad, 1, "X", 1);
        VRKXAddTypeValeurCodee(bad, "X");
        VRKXSetDocumentExtAttValue(bad, 1, "X", 0);
        VRKXSetCodeSqlVue(bad, "X");
        VRKXAddJoinVue(bad, "A", "B", "=", "C", "D", 0, 0, "");
        VRKXSetCodeSourceRegle(bad, "X");
        VRKXAddTablespaceOption(bad, "X", "Y");
        VRKXSetTableModified(bad, 1);
        EXPECT_STREQ(VRKXGetTableExtAttValue(bad, 1, 1), "");
        EXPECT_STREQ(VRKXGetAttributeExtAttValue(t, bad, 1, 1), "");
        EXPECT_STREQ(VRKXGetAttributeIndexCode(t, bad, 0), "");
        EXPECT_STREQ(VRKXGetPKAttributeCode(t, bad), "");
        EXPECT_STREQ(VRKXGetFKTableRefCode(t, bad), "");
        EXPECT_STREQ(VRKXGetCodeSqlVue(bad), "");
        EXPECT_STREQ(VRKXGetTablespaceCode(bad), "");
        // A failed read still writes to the buffer. In the first round it turns \"unchanged\" into
        // an empty text, so a caller that ignores the 0 does not go on with old contents.
        EXPECT_EQ(VRKXGetValeurCodee(t, 0, bad, buffer), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(VRKXCreateAttribute(bad), -1);
        EXPECT_EQ(VRKXCreateIndex(bad), -1);
        EXPECT_EQ(VRKXCreateFK(bad), -1);
        EXPECT_EQ(VRKXCreateAK(bad), -1);
        EXPECT_EQ(VRKXCreatePK(bad), -1);
        EXPECT_EQ(VRKXCreateAttributeVue(bad), -1);
        EXPECT_EQ(VRKXIsTableModified(bad), 0);
        EXPECT_EQ(VRKXGetFirstTableExtAttKey(bad), -1);
        EXPECT_EQ(VRKXGetTableAttributesCount(bad), 0);
        EXPECT_EQ(VRKXGetLPVue(bad, 0), 0);
    }
    EXPECT_EQ(VRKXGetTablesCount(), 1);
    EXPECT_EQ(VRKXGetTableAttributesCount(t), 1);
    EXPECT_EQ(VRKXGetValeursCodeesCount(t, 0), 0);
    EXPECT_EQ(VRKXGetExtTypesCount(), 0);
    EXPECT_TRUE(VRKXGetDocuments().empty());
    // Null texts count as empty.
    VRKXSetTableExtAttValue(t, 1, nullptr, 1);
    VRKXAddValeurCodee(t, 0, nullptr);
    // A null coded value is stored as an empty one and not skipped, so the count rises to 1.
    EXPECT_EQ(VRKXGetValeursCodeesCount(t, 0), 1);
    // The value at 0 does exist, so the 0 comes from the null buffer: there is nowhere to copy to.
    EXPECT_EQ(VRKXGetValeurCodee(t, 0, 0, nullptr), 0);
}

TEST_F(KxStore, CodedValuesAreCutToTheCallersBufferAndTerminated)
{
    const int t = VRKXCreateTable();
    const int a = VRKXCreateAttribute(t);
    const int u = VRKXCreateExtType();
    // 1,023 characters and the terminator fill a buffer of 1,024 exactly, the longest text that
    // comes back whole.
    const std::string fits(1023, 'f');
    const std::string longer(5000, 'l');
    VRKXAddValeurCodee(t, a, fits.c_str());
    VRKXAddValeurCodee(t, a, longer.c_str());
    VRKXAddTypeValeurCodee(u, longer.c_str());
    // Bytes above 127 must come back unchanged. The letter t is no hexadecimal digit, so it ends
    // the first escape; a letter from a to f in its place would be read as part of it.
    VRKXAddTypeValeurCodee(u, "\xC9t\xE9");
    struct Case {
        std::function<int(char*)> read;
        std::string expected;
    };
    const std::vector<Case> cases{
        {[&](char* b) { return VRKXGetValeurCodee(t, a, 0, b); }, fits},
        {[&](char* b) { return VRKXGetValeurCodee(t, a, 1, b); }, std::string(1023, 'l')},
        {[&](char* b) { return VRKXGetTypeValeurCodee(u, 0, b); }, std::string(1023, 'l')},
        {[&](char* b) { return VRKXGetTypeValeurCodee(u, 1, b); }, "\xC9t\xE9"},
    };
    for (const Case& c : cases) {
        // The bytes just past the caller's 1,024 stay as they were.
        std::vector<char> memory(1024 + 16, '#');
        EXPECT_EQ(c.read(memory.data()), 1);
        EXPECT_EQ(std::string(memory.data()), c.expected);
        EXPECT_EQ(std::string(memory.begin() + 1024, memory.end()), std::string(16, '#'));
    }
    EXPECT_EQ(VRKXGetTypeValeursCodeesCount(u), 2);
    VRKXRemoveTypeValeursCodees(u);
    EXPECT_EQ(VRKXGetTypeValeursCodeesCount(u), 0);
}

// A getter's answer must not point into the object it was read from, since callers keep it while
// they go on changing the model.
TEST_F(KxStore, AnAnswerStaysAsItWasWhateverTheCallerWritesNext)
{
    const int t = VRKXCreateTable();
    VRKXSetTableExtAttValue(t, 1, "CLIENT", 1);
    VRKXSetTableExtAttValue(t, 2, "CLI", 1);
    const char* name = VRKXGetTableExtAttValue(t, 1, 0);
    // The new name is far longer than the old one, so the stored text is likely to need new
    // memory. A pointer into the old storage would not survive this, nor the deletion of the table
    // after it.
    VRKXSetTableExtAttValue(t, 1, "CLIENT_RENAMED_TO_SOMETHING_LONGER_THAN_ANY_SHORT_STRING", 1);
    VRKXDeleteAllTables();
    EXPECT_STREQ(name, "CLIENT");
    // Two answers in one expression are two texts.
    const int u = VRKXCreateTable();
    VRKXSetTableExtAttValue(u, 1, "A", 1);
    VRKXSetTableExtAttValue(u, 2, "B", 1);
    // Both calls run before the comparison. If every getter shared one buffer, the second answer
    // would overwrite the first and the two texts would be equal.
    EXPECT_STRNE(VRKXGetTableExtAttValue(u, 1, 0), VRKXGetTableExtAttValue(u, 2, 0));
    // A text read back goes straight into a setter.
    VRKXSetTableExtAttValue(u, 3, VRKXGetTableExtAttValue(u, 1, 0), 1);
    EXPECT_STREQ(VRKXGetTableExtAttValue(u, 3, 0), "A");
}

TEST_F(KxStore, ModifiedMarksStartClearAndFollowTheirSetter)
{
    const int t = VRKXCreateTable();
    VRKXCreateAttribute(t);
    VRKXCreateIndex(t);
    VRKXCreateExtType();
    // Pairs each setter with its reader, so that one loop can check the marks of tables,
    // attributes, indexes and user types alike.
    const std::vector<std::pair<std::function<void(int)>, std::function<int()>>> marks{
        {[&](int m) { VRKXSetTableModified(t, m); }, [&] { return VRKXIsTableModified(t); }},
        {[&](int m) { VRKXSetAttributeModified(t, 0, m); }, [&] { return VRKXIsAttributeModified(t, 0); }},
        {[&](int m) { VRKXSetIndexModified(t, 0, m); }, [&] { return VRKXIsIndexModified(t, 0); }},
        {[&](int m) { VRKXSetExtTypeModified(0, m); }, [&] { return VRKXIsExtTypeModified(0); }},
    };
    for (const auto& [set, is] : marks) {
        EXPECT_EQ(is(), 0);
        set(7);
        // Any value other than zero sets the mark, and the reader answers 1, not the 7 that was
        // stored.
        EXPECT_EQ(is(), 1);
        set(0);
        EXPECT_EQ(is(), 0);
        set(1);
    }
    // A mark belongs to its object: a later table starts clear.
    EXPECT_EQ(VRKXIsTableModified(VRKXCreateTable()), 0);
}

// Member columns are kept as codes, not as indexes: this table has no attribute at all, yet its
// keys accept and return column names.
TEST_F(KxStore, KeysHoldTheirMembersAndCouples)
{
    const int t = VRKXCreateTable();
    // Before the primary key exists, its operations do nothing.
    VRKXAddAttributeInPK(t, "ID");
    VRKXSetPKExtAttValue(t, 1, "PK_T", 1);
    EXPECT_EQ(VRKXTableHavePrimayKey(t), 0);
    EXPECT_STREQ(VRKXGetPKExtAttValue(t, 1, 0), "");
    EXPECT_EQ(VRKXCreatePK(t), 0);
    VRKXAddAttributeInPK(t, "ID");
    VRKXAddAttributeInPK(t, "LIGNE");
    EXPECT_EQ(VRKXCreatePK(t), 0); // a second call keeps the key
    EXPECT_EQ(VRKXTableHavePrimayKey(t), 1);
    // Two, not three: the ID added before the key existed was dropped, and the second VRKXCreatePK
    // did not clear the members.
    EXPECT_EQ(VRKXGetPKAttributesCount(t), 2);
    EXPECT_STREQ(VRKXGetPKAttributeCode(t, 1), "LIGNE");

    EXPECT_EQ(VRKXCreateFK(t), 0);
    EXPECT_EQ(VRKXCreateFK(t), 1);
    // Only foreign key 1 is filled in. Key 0 stays blank, so a setter that ignored its index would
    // show up when key 0 is read below.
    VRKXSetFKExtAttValue(t, 1, 1, "FK_PAYS", 1);
    VRKXSetFKExtAttValue(t, 1, 600, "T", 1);
    VRKXSetFKTableRefCode(t, 1, "PAYS");
    VRKXAddCoupleAttributesInFK(t, 1, "PAYS", "CODE");
    // A null referenced column is left out while the local one is kept, giving 2 local columns
    // against 1 referenced. Code that walks the couples must therefore use each count for its own
    // side.
    VRKXAddCoupleAttributesInFK(t, 1, "LANGUE", nullptr);
    EXPECT_EQ(VRKXFindIndexFK(t, "FK_PAYS"), 1);
    // Foreign key codes compare exactly, case included, unlike the names of user types.
    EXPECT_EQ(VRKXFindIndexFK(t, "FK_pays"), -1);
    EXPECT_EQ(VRKXGetFKAttributesCount(t, 1), 2);
    EXPECT_EQ(VRKXGetFKRefAttributesCount(t, 1), 1);
    EXPECT_STREQ(VRKXGetFKAttributeCode(t, 1, 1), "LANGUE");
    EXPECT_STREQ(VRKXGetFKRefAttributeCode(t, 1, 0), "CODE");
    EXPECT_STREQ(VRKXGetFKTableRefCode(t, 1), "PAYS");
    EXPECT_STREQ(VRKXGetFKTableRefCode(t, 0), "");

    EXPECT_EQ(VRKXCreateAK(t), 0);
    VRKXSetAKExtAttValue(t, 0, 1, "AK_NOM", 1);
    VRKXAddAttributeInAK(t, 0, "NOM");
    EXPECT_EQ(VRKXGetTableAKCount(t), 1);
    EXPECT_EQ(VRKXGetAKAttributesCount(t, 0), 1);
    EXPECT_STREQ(VRKXGetAKAttributeCode(t, 0, 0), "NOM");
    EXPECT_STREQ(VRKXGetAKExtAttValue(t, 0, 1, 0), "AK_NOM");

    VRKXSetTableTablespace(t, "TS_DATA");
    VRKXAddTableStorageOption(t, "INITIAL", "10K");
    VRKXAddTableStorageOption(t, "NEXT", "");
    EXPECT_STREQ(VRKXGetTableTablespace(t), "TS_DATA");
    // An option with an empty value still counts as an entry, so NEXT is found at 1.
    ASSERT_EQ(VRKXGetTableStorageOptionsCount(t), 2);
    EXPECT_STREQ(VRKXGetTableDefaultStorageOptionCode(t, 1), "NEXT");
    EXPECT_STREQ(VRKXGetTableDefaultStorageOptionValeur(t, 0), "10K");
}

TEST_F(KxStore, UserTypesAreFoundIgnoringAsciiCaseAndGoWithTheDriverTypes)
{
    const int u = VRKXCreateExtType();
    VRKXSetExtTypeExtAttValue(u, 1, "Montant\xC9", 1);
    // Only the letters A to Z are folded, so Montant matches MONTANT, while the last byte has to
    // be identical.
    EXPECT_EQ(VRKXFindIndexExtType("MONTANT\xC9"), u);
    EXPECT_EQ(VRKXFindIndexExtType("MONTANT\xE9"), -1); // accented letters keep their case
    // The whole name must match; a leading part of it is not enough.
    EXPECT_EQ(VRKXFindIndexExtType("MONTANT"), -1);
    EXPECT_EQ(VRKXFindIndexExtType(""), -1);
    // Driver types are a separate set with its own count, VRKXGetCountExtTypes, while
    // VRKXGetExtTypesCount covers the user types of the model. VRKXDeleteAllExtTypes clears both,
    // so a caller who wants to keep the driver types cannot use it.
    VRKXAddType(50, "CHAR", 1);
    VRKXDeleteAllExtTypes();
    EXPECT_EQ(VRKXGetExtTypesCount(), 0);
    EXPECT_EQ(VRKXGetCountExtTypes(), 0);
}

// Document handles behave like those of pending objects: deleting the first does not renumber the
// second, and only an empty set restarts from 0.
TEST_F(KxStore, DocumentsKeepTheirHandlesUntilTheLastGoes)
{
    const int d0 = VRKXCreateDocument();
    const int d1 = VRKXCreateDocument();
    VRKXSetDocumentExtAttValue(d1, 503, "C:\\GEN\\", 0);
    VRKXDeleteDocument(d0);
    EXPECT_STREQ(VRKXGetDocumentExtAttValue(d1, 503, 0), "C:\\GEN\\");
    EXPECT_EQ(VRKXGetDocuments(), std::vector<int>{d1});
    // A write through a deleted handle is ignored. It neither brings the document back nor reaches
    // the one that remains.
    VRKXSetDocumentExtAttValue(d0, 503, "lost", 0);
    EXPECT_STREQ(VRKXGetDocumentExtAttValue(d0, 503, 0), "");
    VRKXDeleteDocument(d1);
    EXPECT_TRUE(VRKXGetDocuments().empty());
    EXPECT_EQ(VRKXCreateDocument(), 0);
}

// Emptying KX wholly takes every kind of object from both lists and the
// longest name; the interface driver's types and the result files stay.
TEST_F(KxStore, DeletingAllEmptiesBothListsAndKeepsWhatOutlivesAModel)
{
    // The loop ends with list 1 selected, so the 0 read after VRKXDeleteAll shows that the call
    // itself goes back to list 0.
    for (int list : {0, 1}) {
        VRKXSetCurrentListe(list);
        const int table = VRKXCreateTable();
        VRKXCreateAttribute(table);
        VRKXCreateAttribute(-1);
        VRKXCreateIndex(-1);
        VRKXCreateExtType();
        VRKXCreateDocument();
        VRKXCreateVue();
        VRKXCreateRegle();
        VRKXCreateTablespace("TS");
    }
    KxNoteCodeLength("A_LONG_NAME");
    VRKXAddType(50, "CHAR", 1);
    VRKXAddResultFile("/out/a.p");
    VRKXDeleteAll();
    EXPECT_EQ(VRKXGetCurrentListe(), 0);
    for (int list : {1, 0}) {
        VRKXSetCurrentListe(list);
        EXPECT_EQ(std::vector<int>({VRKXGetTablesCount(), VRKXGetExtTypesCount(), VRKXGetVuesCount(),
                                    VRKXGetReglesCount(), VRKXGetTablespacesCount()}),
                  std::vector<int>(5, 0))
            << list;
        // Handle 0 would name the first pending attribute if one had survived. The table is
        // created here because attaching needs a real one, otherwise -1 would prove nothing.
        EXPECT_EQ(VRKXSetAttributeInTable(VRKXCreateTable(), 0), -1) << "no pending attribute is left";
        EXPECT_TRUE(VRKXGetDocuments().empty());
    }
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), 0);
    EXPECT_EQ(VRKXGetCountExtTypes(), 1);
    EXPECT_EQ(VRKXGetCountResultFiles(), 1);
    // VRKXDeleteAll keeps these on purpose, so the test clears them itself. The fixture never
    // removes result files, and one left here would be counted by whatever runs later.
    VRKXDeleteAllExtTypes();
    VRKXRemoveAllResultFiles();
}

TEST_F(KxStore, ViewsRulesAndTablespacesGiveBackWhatWasStored)
{
    const int v = VRKXCreateVue();
    VRKXSetVueExtAttValue(v, 1, "V_CLIENTS", 1);
    VRKXSetUserSqlVue(v, 1);
    VRKXSetCodeSqlVue(v, "SELECT * FROM CLIENT");
    // Any check option is reported as plain 1 by VRKXWithCheckOptionsVue; the 2 itself does not
    // come back through it.
    VRKXSetCheckOptionsVue(v, 2);
    const int c = VRKXCreateAttributeVue(v);
    VRKXSetAttributeVueExtAttValue(v, c, 1, "NOM", 1);
    VRKXSetAttributeVueSource(v, c, "CLIENT.NOM", "NOM_CLIENT", "C");
    VRKXAddTableInVue(v, "CLIENT", "C");
    VRKXAddTableInVue(v, "PAYS", "");
    // The arguments run left table and column, operator, right table and column, opening and
    // closing parentheses, then the logical operator. The answer is the position of the join, so
    // the second call gives 1.
    EXPECT_EQ(VRKXAddJoinVue(v, "CLIENT", "PAYS", "=", "PAYS", "CODE", 1, 0, "AND"), 0);
    EXPECT_EQ(VRKXAddJoinVue(v, "CLIENT", "AGE", ">=", nullptr, "18", 0, 2, "OR"), 1);
    EXPECT_EQ(VRKXIsUserSqlVue(v), 1);
    EXPECT_EQ(VRKXWithCheckOptionsVue(v), 1);
    EXPECT_STREQ(VRKXGetCodeSqlVue(v), "SELECT * FROM CLIENT");
    EXPECT_EQ(VRKXGetVueAttributesCount(v), 1);
    EXPECT_STREQ(VRKXGetAssociatedAttributeVue(v, c), "CLIENT.NOM");
    EXPECT_STREQ(VRKXGetAliasAttributeVue(v, c), "NOM_CLIENT");
    EXPECT_STREQ(VRKXGetAliasTableAttributeVue(v, c), "C");
    EXPECT_EQ(VRKXGetTableVueCount(v), 2);
    EXPECT_STREQ(VRKXGetTableFromVue(v, 1), "PAYS");
    // The alias is looked up by table code without regard to ASCII case, whereas
    // VRKXFindIndexTable compares exactly.
    EXPECT_STREQ(VRKXGetTableAliasVue(v, "client"), "C");
    EXPECT_STREQ(VRKXGetTableAliasVue(v, "PAYS"), "");
    // PAYS is in the view without an alias and VILLE is not in it at all, yet both give an empty
    // text. The answer alone does not tell whether a table belongs to the view.
    EXPECT_STREQ(VRKXGetTableAliasVue(v, "VILLE"), "");
    EXPECT_EQ(VRKXGetJoinVueCount(v), 2);
    // In these names PK means the left side of the join and FK the right side, as passed to
    // VRKXAddJoinVue. Nothing checks that the columns belong to such keys.
    EXPECT_STREQ(VRKXGetTableColumnPKJoinVue(v, 0), "CLIENT");
    EXPECT_STREQ(VRKXGetColumnPKJoinVue(v, 0), "PAYS");
    EXPECT_STREQ(VRKXGetTableColumnFKJoinVue(v, 0), "PAYS");
    EXPECT_STREQ(VRKXGetColumnFKJoinVue(v, 0), "CODE");
    EXPECT_STREQ(VRKXGetOperateurJoinVue(v, 1), ">=");
    // The null table given for the second join, which compares with the constant 18, reads back as
    // an empty text.
    EXPECT_STREQ(VRKXGetTableColumnFKJoinVue(v, 1), "");
    EXPECT_STREQ(VRKXGetOperateurLogiqueVue(v, 1), "OR");
    EXPECT_EQ(VRKXGetLPVue(v, 0), 1);
    EXPECT_EQ(VRKXGetRPVue(v, 1), 2);

    const int r = VRKXCreateRegle();
    VRKXSetRegleExtAttValue(r, 1, "R_AGE", 1);
    VRKXSetCodeSourceRegle(r, "AGE >= 18");
    VRKXSetTypesRegle(r, 3, 1);
    VRKXSetRegleTableRef(r, "CLIENT");
    VRKXAddRegleAttributRef(r, "AGE");
    EXPECT_STREQ(VRKXGetRegleExtAttValue(r, 1, 0), "R_AGE");
    EXPECT_STREQ(VRKXGetCodeSourceRegle(r), "AGE >= 18");
    EXPECT_EQ(VRKXGetTypeRegle(r), 3);
    EXPECT_EQ(VRKXGetTypeImplementation(r), 1);
    EXPECT_STREQ(VRKXGetRegleTableRef(r), "CLIENT");
    EXPECT_EQ(VRKXGetReglesAttributsRefCount(r), 1);
    EXPECT_STREQ(VRKXGetRegleAttributRef(r, 0), "AGE");

    EXPECT_EQ(VRKXCreateTablespace("TS_DATA"), 0);
    // A null code does not stop the creation: the tablespace takes index 1 and reads back with an
    // empty code.
    EXPECT_EQ(VRKXCreateTablespace(nullptr), 1);
    VRKXAddTablespaceOption(0, "DATAFILE", "'data.dbf'");
    // Storage options are kept apart from the plain options, each list with its own numbering,
    // hence 1 and 2 below and not 3.
    VRKXAddTablespaceStorageOption(0, "INITIAL", "10K");
    VRKXAddTablespaceStorageOption(0, "NEXT", "5K");
    EXPECT_EQ(VRKXGetTablespacesCount(), 2);
    EXPECT_STREQ(VRKXGetTablespaceCode(0), "TS_DATA");
    EXPECT_STREQ(VRKXGetTablespaceCode(1), "");
    EXPECT_EQ(VRKXGetTablespaceOptionsCount(0), 1);
    EXPECT_STREQ(VRKXGetTablespaceOptionCode(0, 0), "DATAFILE");
    EXPECT_STREQ(VRKXGetTablespaceOptionValeur(0, 0), "'data.dbf'");
    EXPECT_EQ(VRKXGetTablespaceStorageOptionsCount(0), 2);
    EXPECT_STREQ(VRKXGetTablespaceStorageOptionCode(0, 1), "NEXT");
    EXPECT_STREQ(VRKXGetTablespaceStorageOptionValeur(0, 1), "5K");

    VRKXDeleteAllVues();
    VRKXDeleteAllRegles();
    VRKXDeleteAllTablespaces();
    EXPECT_EQ(VRKXGetVuesCount() + VRKXGetReglesCount() + VRKXGetTablespacesCount(), 0);
}

namespace {

// Choice takes no state of the test's own, so these two carry it: the test sets the answer
// beforehand and reads afterwards which proposal reached the window.
int g_proposal = -1;
int g_answer = 0;
int Choice(const char*, void*, int proposal)
{
    g_proposal = proposal;
    return g_answer;
}

} // namespace

// Values are checked in both directions: an unknown proposal reaches the window as 0, and an
// unknown answer reaches the caller as 0. Targets run from 1 to 4.
TEST(KxWindows, TheTargetChoiceGoesThroughTheInstalledWindowAndAnswersATargetOrZero)
{
    // Installing an empty hook gives the case without a window and also hands back the previous
    // hook, which the last line of the test puts back.
    const VRKXWindowHook before = VRKXSetWindowHook(VRKXWindowHook{});
    EXPECT_EQ(VRKXChoixL4G("Vandrel", nullptr, 2), 0); // no window
    VRKXWindowHook hook{};
    hook.choice = &Choice;
    VRKXSetWindowHook(hook);
    EXPECT_EQ(KxWindowHook().choice, &Choice);
    struct Case {
        int proposal, answer, expected, proposed;
    };
    // Proposal 9 is shown as 0 while the answer 2 passes through; proposal 1 is shown as it is,
    // but the answer 5 becomes 0. Each case bends one side at most, so a failure tells which check
    // broke.
    for (const Case& c : {Case{3, 3, 3, 3}, Case{0, 1, 1, 0}, Case{4, 0, 0, 4}, Case{9, 2, 2, 0}, Case{-1, 4, 4, 0},
                          Case{1, 5, 0, 1}, Case{1, -1, 0, 1}}) {
        g_answer = c.answer;
        EXPECT_EQ(VRKXChoixL4G(nullptr, nullptr, c.proposal), c.expected) << c.proposal << " " << c.answer;
        EXPECT_EQ(g_proposal, c.proposed);
    }
    EXPECT_EQ(VRKXSetWindowHook(before).choice, &Choice);
}

TEST(KxWindows, TheSinkAndTheLongestNameAreKeptForTheEngines)
{
    const auto sink = [](void*, const char*, int) {};
    const VRKXTextSink before = VRKXSetTextSink(sink);
    // The plus sign turns the captureless lambda into a plain function pointer, which can be
    // compared with the stored one.
    EXPECT_EQ(KxTextSink(), +sink);
    EXPECT_EQ(VRKXSetTextSink(before), +sink);

    KxSetLongestCode(0);
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), 0);
    // The longest length seen is kept: 2, then 5, and neither the empty code, the null one nor the
    // later 3 lowers it.
    for (const char* code : {"AB", "ABCDE", "", static_cast<const char*>(nullptr), "ABC"})
        KxNoteCodeLength(code);
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), 5);
    // A negative length is stored as 0, so those who size by it never get less than zero.
    KxSetLongestCode(-3);
    EXPECT_EQ(VRKXGetTailleCodeMaxi(), 0);
}

TEST(KxPlugins, TheFolderIsPluginsBesideKxsOwnLibrary)
{
    const std::string directory = VRKXGetPluginsDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.front(), '/');
    const std::string suffix = "/plugins/";
    // Stops the test here if the text is too short. The subtractions below are unsigned and would
    // wrap round to a huge offset.
    ASSERT_GT(directory.size(), suffix.size());
    EXPECT_EQ(directory.substr(directory.size() - suffix.size()), suffix);
    // Takes off the suffix to get the folder of the library and converts the path to UTF-8, since
    // access needs the name as the file system holds it.
    const std::string library =
        AnsiToUtf8(directory.substr(0, directory.size() - suffix.size())) + "/libvandrel_kx.so";
    EXPECT_EQ(access(library.c_str(), R_OK), 0) << library;
    EXPECT_EQ(VRKXGetPluginsDirectory(), VRKXGetPluginsDirectory()); // one text, found once
}

TEST(KxWindows, WhatAnInstalledWindowThrowsStaysInKx)
{
    VRKXWindowHook hook{};
    // The return type has to be written out. The body only throws, so it would otherwise be
    // deduced as void and the lambda would not fit the hook.
    hook.choice = [](const char*, void*, int) -> int { throw std::runtime_error("window"); };
    const VRKXWindowHook before = VRKXSetWindowHook(hook);
    // The exception ends up as 0, the same answer as for no window or no choice.
    EXPECT_EQ(VRKXChoixL4G("Vandrel", nullptr, 1), 0);
    VRKXSetWindowHook(before);

    const VRKXResultFilesViewer viewer =
        VRKXSetResultFilesViewer([](const char*, void*, const char*, const char*) { throw std::bad_alloc(); });
    // The viewer returns nothing, so the only sign of trouble would be the exception itself. It
    // must not come through to the caller, even when it is an allocation failure.
    EXPECT_NO_THROW(VRKXShowResultFiles("Vandrel", nullptr, "/tmp", "vredit"));
    VRKXSetResultFilesViewer(viewer);
}
