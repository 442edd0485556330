// The exchange records of a table: its attributes, its primary key tied back
// to it, and its indexes with a link to each column carrying the column's order.

#include "objects/relational/RelationalFixtures.h"
#include "support/model/ExchangeRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ExchangeExport, TableSendsAttributesKeyAndIndexColumns)
{
    CMessageDoc doc;
    CTable* table = vtest::AddTable(doc, "T");
    CAttribut* a = vtest::AddAttribute(doc, table, "A");
    CAttribut* b = vtest::AddAttribute(doc, table, "B");
    vtest::AddKey(doc, table, {a});
    CIndex* index = vtest::AddIndex(doc, table, "IDX", {a, b});
    ASSERT_TRUE(index->SetColumnOrder(b, 0));
    table->SetAttributePrefix("T_");
    index->SetOption("CLUSTER");

    vtest::ExchangeRecorder recorder;
    table->ExportObject(&recorder, nullptr);
    const std::vector<std::string> expected = {
        "AO 5 T #1",
        "AO 6 T.A #2",
        "AL 5 5:T > 6:T.A (-1,0,-1) #1",
        "AO 6 T.B #3",
        "AL 5 5:T > 6:T.B (-1,1,-1) #2",
        "AO 7 T.PK_T #4",
        "AL 8 5:T > 7:T.PK_T (-1,-1,-1) #3",
        "AO 10 T.IDX #5",
        "AL 38 10:T.IDX > 6:T.A (-1,0,-1) #4",
        "UL 4 60=1",
        "AL 38 10:T.IDX > 6:T.B (-1,1,-1) #5",
        "UL 5 60=0",
        "AL 37 5:T > 10:T.IDX (-1,0,-1) #6",
    };
    EXPECT_EQ(recorder.Records(), expected);

    // The table's prefix closes its characteristics; the index's option and
    // unique flag close the index's.
    EXPECT_EQ(recorder.lines[1].substr(recorder.lines[1].size() - 3), " 94");
    EXPECT_EQ((recorder.texts[{1, 94}]), "T_");
    const std::string& indexCodes = recorder.lines[recorder.lines.size() - 6];
    EXPECT_EQ(indexCodes.substr(indexCodes.size() - 6), " 64 62") << indexCodes;
    EXPECT_EQ((recorder.texts[{5, 64}]), "CLUSTER");
    EXPECT_EQ((recorder.texts[{5, 62}]), "0");
}

} // namespace
