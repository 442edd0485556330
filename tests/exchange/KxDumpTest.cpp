// The canonical dump of KX that the golden tests compare: every object, its
// keys with their kind, members, couples, coded values and marks.

#include "platform/kx/KX.h"
#include "support/model/KxDump.h"

#include <gtest/gtest.h>

namespace {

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
    VRKXSetTableExtAttValue(t, 300, "CREATE\r\n\xE9", 0);
    const int a = VRKXCreateAttribute(t);
    VRKXSetAttributeExtAttValue(t, a, 1, "NUM", 1);
    VRKXAddValeurCodee(t, a, "A");
    VRKXCreatePK(t);
    VRKXAddAttributeInPK(t, "NUM");
    const int i = VRKXCreateIndex(t);
    VRKXAddAttributeIndex(t, i, "NUM", 0);
    const int k = VRKXCreateFK(t);
    VRKXSetFKTableRefCode(t, k, "PAYS");
    VRKXAddCoupleAttributesInFK(t, k, "PAYS", "CODE");
    VRKXAddCoupleAttributesInFK(t, k, "VILLE", "");
    VRKXSetTableModified(t, 1);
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
