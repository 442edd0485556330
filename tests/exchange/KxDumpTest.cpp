// The text KX's content is printed as, which tests compare with stored
// files: every object, its keys with their kind, members, couples, coded
// values and marks.

#include "platform/kx/KX.h"
#include "support/kx/KxDump.h"

#include <gtest/gtest.h>

namespace {

// Empties list 1 first and list 0 last, so that list 0 is the current one on return and the tests
// build their objects there. With the order turned round the objects would land in list 1, and the
// last check of the second test, which expects list 1 to be empty, would fail.
void EmptyKx()
{
    for (int list : {1, 0}) {
        VRKXSetCurrentListe(list);
        VRKXDeleteAllTables();
        VRKXDeleteAllExtTypes();
        for (int d : VRKXGetDocuments())
            VRKXDeleteDocument(d);
        VRKXDeleteAllVues();
        VRKXDeleteAllRegles();
        VRKXDeleteAllTablespaces();
    }
}

} // namespace

TEST(KxDump, ShowsAHandedOverTable)
{
    EmptyKx();
    const int t = VRKXCreateTable();
    VRKXSetTableExtAttValue(t, 1, "CLIENT", 1);
    // The last argument picks the kind the dump prints: 1 gives std, 0 gives ext. The value holds
    // a carriage return, a line feed and a byte above 0x7F, which must come out as hexadecimal
    // escapes so that one key stays on one line of plain ASCII.
    VRKXSetTableExtAttValue(t, 300, "CREATE\r\n\xE9", 0);
    const int a = VRKXCreateAttribute(t);
    VRKXSetAttributeExtAttValue(t, a, 1, "NUM", 1);
    VRKXAddValeurCodee(t, a, "A");
    VRKXCreatePK(t);
    VRKXAddAttributeInPK(t, "NUM");
    const int i = VRKXCreateIndex(t);
    // The last argument is the sort direction: 0 is printed as desc, 1 as asc.
    VRKXAddAttributeIndex(t, i, "NUM", 0);
    const int k = VRKXCreateFK(t);
    VRKXSetFKTableRefCode(t, k, "PAYS");
    VRKXAddCoupleAttributesInFK(t, k, "PAYS", "CODE");
    // An empty referenced code prints as a bare dash without quotes, so it can't be taken for a
    // code whose text is a dash.
    VRKXAddCoupleAttributesInFK(t, k, "VILLE", "");
    VRKXSetTableModified(t, 1);
    // The sections come in a fixed order, not in the order of creation: the index is printed
    // before the primary key although the key was made first. Marking the table leaves its
    // attribute and index at modified=0.
    EXPECT_EQ(vtest::KxDump(), "table 0 modified=1\n"
                               "  key 1 std \"CLIENT\"\n"
                               "  key 300 ext \"CREATE\\x0D\\x0A\\xE9\"\n"
                               "  attribute 0 modified=0\n"
                               "    key 1 std \"NUM\"\n"
                               "    coded \"A\"\n"
                               "  index 0 modified=0\n"
                               "    column \"NUM\" desc\n"
                               "  primary key\n"
                               "    member \"NUM\"\n"
                               "  foreign key 0 references \"PAYS\"\n"
                               "    couple \"PAYS\" \"CODE\"\n"
                               "    couple \"VILLE\" -\n");
    EmptyKx();
}

TEST(KxDump, ShowsPendingObjectsTypesDocumentsViewsRulesAndTablespacesInThatOrder)
{
    EmptyKx();
    const int t = VRKXCreateTable();
    // No referenced table is set either, and the dump shows that as an empty quoted name rather
    // than a dash.
    VRKXAddCoupleAttributesInFK(t, VRKXCreateFK(t), "", "CODE"); // no referencing code
    VRKXCreateAK(t);
    VRKXAddAttributeInAK(t, 0, "NOM");
    VRKXSetTableTablespace(t, "TS");
    VRKXAddTableStorageOption(t, "INITIAL", "10K");
    // The table handle -1 makes an attribute or index that belongs to no table. These are numbered
    // from 0 on their own and printed after the tables.
    const int p = VRKXCreateAttribute(-1);
    VRKXSetAttributeModified(-1, p, 1);
    VRKXAddAttributeIndex(-1, VRKXCreateIndex(-1), "P", 1);
    const int u = VRKXCreateExtType();
    VRKXSetExtTypeExtAttValue(u, 1, "MONTANT", 1);
    // The value is a quote, a word, a backslash and a quote. Each quote and backslash gains a
    // backslash in the dump, so the quote that closes the value stays recognisable.
    VRKXAddTypeValeurCodee(u, "\"quoted\\\"");
    const int d = VRKXCreateDocument();
    VRKXSetDocumentExtAttValue(d, 503, "C:\\GEN\\", 0);
    const int v = VRKXCreateVue();
    VRKXSetCodeSqlVue(v, "SELECT 1");
    const int c = VRKXCreateAttributeVue(v);
    VRKXSetAttributeVueSource(v, c, "T.A", "X", "T1");
    VRKXSetAttributeVueExtAttValue(v, c, 1, "A", 1);
    VRKXAddTableInVue(v, "T", "T1");
    VRKXAddJoinVue(v, "T", "A", "=", "U", "B", 1, 0, "AND");
    const int r = VRKXCreateRegle();
    VRKXSetTypesRegle(r, 2, 1);
    VRKXSetRegleTableRef(r, "T");
    VRKXSetCodeSourceRegle(r, "A > 0");
    VRKXAddRegleAttributRef(r, "A");
    const int s = VRKXCreateTablespace("TS");
    VRKXAddTablespaceOption(s, "DATAFILE", "f");
    VRKXAddTablespaceStorageOption(s, "NEXT", "5K");
    EXPECT_EQ(vtest::KxDump(), "table 0 modified=0\n"
                               "  foreign key 0 references \"\"\n"
                               "    couple \"\" \"CODE\"\n"
                               "  alternate key 0\n"
                               "    member \"NOM\"\n"
                               "  tablespace \"TS\"\n"
                               "  storage \"INITIAL\" \"10K\"\n"
                               "pending attribute 0 modified=1\n"
                               "pending index 0 modified=0\n"
                               "  column \"P\" asc\n"
                               "type 0 modified=0\n"
                               "  key 1 std \"MONTANT\"\n"
                               "  coded \"\\\"quoted\\\\\\\"\"\n"
                               "document 0\n"
                               "  key 503 ext \"C:\\\\GEN\\\\\"\n"
                               "vue 0 usersql=0 check=0\n"
                               "  sql \"SELECT 1\"\n"
                               "  column 0 source \"T.A\" alias \"X\" table alias \"T1\"\n"
                               "    key 1 std \"A\"\n"
                               "  from \"T\" alias \"T1\"\n"
                               "  join \"T\".\"A\" \"=\" \"U\".\"B\" (1,0) \"AND\"\n"
                               "rule 0 kind=2 implementation=1 table \"T\"\n"
                               "  source \"A > 0\"\n"
                               "  attribute \"A\"\n"
                               "tablespace 0 \"TS\"\n"
                               "  option \"DATAFILE\" \"f\"\n"
                               "  storage \"NEXT\" \"5K\"\n");
    // The dump reads the current list only.
    VRKXSetCurrentListe(1);
    // List 1 was emptied at the start and has received nothing since, so text here would have to
    // come from list 0.
    EXPECT_EQ(vtest::KxDump(), "");
    VRKXSetCurrentListe(0);
    EmptyKx();
}
