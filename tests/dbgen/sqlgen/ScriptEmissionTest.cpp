// The statements of a script over a driver whose sections are short marker
// texts "<list:id>": the script shows which sections were written, for
// which objects, in which order.

#include "ScriptRunFixture.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/VueSQL.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the script writers over a driver whose sections are markers, so that the output is a trace
// of the sections used. Tables made with Listed go into the document and into the run's own list;
// views and rules are added to the document alone. Written() gives the text of the main script and
// Rules() that of a second memory file set up here, so the two can be checked apart. The expected
// strings depend on the driver positions and run options in force, which a test must set before it
// calls a Write method.
class Emission : public vtest::ScriptRun {
protected:
    void SetUp() override
    {
        // The base comes first, as the driver and run changed below are its own.
        ScriptRun::SetUp();
        driver.SetName("Marques");
        driver.m_strAttributeSeparator = ",";
        driver.m_nIndexPosition = 1;
        // Position 0 puts the key inside the table's creation, marker 5:22; a test that sets 1
        // gets it outside as 5:121.
        driver.m_nPrimaryKeyPosition = 0;
        driver.m_bAlternateKeys = 1;
        const std::vector<std::pair<int, WORD>> sections = {
            {0, 1},   {0, 2},   {0, 114}, {1, 3},   {1, 4},   {1, 5},   {1, 6},   {1, 7},   {2, 8},
            {2, 9},   {2, 10},  {2, 12},  {2, 13},  {2, 97},  {3, 14},  {3, 16},  {3, 17},  {3, 30},
            {3, 162}, {5, 22},  {5, 23},  {5, 32},  {5, 121}, {5, 163}, {5, 173}, {5, 177}, {6, 25},
            {6, 26},  {6, 31},  {6, 36},  {6, 37},  {6, 98},  {6, 175}, {7, 45},  {7, 46},  {7, 47},
            {7, 48},  {7, 49},  {10, 147}, {10, 148}, {10, 149}, {10, 151}, {10, 189}, {11, 155},
        };
        for (const auto& [list, id] : sections)
            Section(list, id, Marker(list, id));
        run.m_pRulesFile = rules = new CMemFile;
    }
    // The text is made from the section's own place: list 2 and id 8 give "<2:8>".
    static CString Marker(int list, WORD id)
    {
        CString text;
        text.Format("<%d:%u>", list, id);
        return text;
    }
    // A table of the run's list.
    CTable* Listed(const char* name)
    {
        CTable* table = Table(name);
        run.m_tables.AddTail(table);
        return table;
    }
    // Copies the bytes written so far, leaving the file and its position alone.
    std::string Rules() const { return std::string(rules->Data().begin(), rules->Data().end()); }

    CMemFile* rules = nullptr; // the run's
};

TEST_F(Emission, DropsFallBackFromDatabaseToTablesToIndexes)
{
    CTable* client = Listed("CLIENT");
    vtest::AddIndex(doc, client, "IDX1");
    vtest::AddIndex(doc, client, "IDX2");
    Listed("COMMANDE");
    struct Case {
        BOOL databaseSection;
        BOOL tableSection;
        // One marker per thing dropped: the database once, then each of the two tables in list
        // order, then the two indexes of CLIENT. COMMANDE has no index and adds nothing.
        const char* expected;
    } cases[] = {
        {TRUE, TRUE, "<1:5>"},
        {FALSE, TRUE, "<2:9 CLIENT><2:9 COMMANDE>"},
        {FALSE, FALSE, "<6:26><6:26>"},
    };
    for (const Case& c : cases) {
        // An empty text counts as no section, which is what sends the run on to the next kind of
        // drop.
        Section(1, 5, c.databaseSection ? "<1:5>" : "");
        Section(2, 9, c.tableSection ? "<2:9 VR:TABLE>" : "");
        // Without emptying and rewinding the file, the next case would also read back what this
        // one wrote.
        file->SetLength(0);
        file->SeekToBegin();
        run.WriteDrops();
        EXPECT_EQ(Written(), c.expected);
    }
}

TEST_F(Emission, TableStatementsInTheirOrder)
{
    CTable* table = Listed("CLIENT");
    table->SetLibelle("Les clients");
    CAttribut* code = vtest::AddAttribute(doc, table, "CODE");
    code->SetDefaultValue("0");
    code->SetMinValue("0");
    // CODE has a label and TYPE has none, so the column comment 3:30 appears once.
    code->SetLibelle("Code client");
    // A user type leaves the attribute without default or check.
    CAttribut* typed = vtest::AddAttribute(doc, table, "TYPE");
    typed->SetDefaultValue("1");
    typed->SetUserType(1);
    vtest::AddKey(doc, table, {code});
    vtest::AddIndex(doc, table, "IDX", {typed});

    run.WriteTables();
    // Creation with the key inside; comments and the index outside.
    EXPECT_EQ(Written(), "<2:8><2:10><3:14><3:16><3:17>,\r\n<3:14>\r\n<5:22><2:12>"
                          "<2:13><3:30><6:31><6:25><2:97><5:32>");
}

TEST_F(Emission, AnEmptyCreationSectionKeepsWhatLiesOutsideTheTable)
{
    // Both positions are moved outside the creation, so that the default and the key have a place
    // to go when the creation section is empty.
    driver.m_nDefaultValuePosition = 1;
    driver.m_nPrimaryKeyPosition = 1;
    Section(2, 10, "");
    CTable* table = Listed("CLIENT");
    CAttribut* code = vtest::AddAttribute(doc, table, "CODE");
    code->SetDefaultValue("0");
    vtest::AddKey(doc, table, {code});
    vtest::AddIndex(doc, table, "IDX", {code});
    run.m_options.ForeignKeys = 0;
    run.WriteTables();
    // The driver writes its indexes before the constraints.
    EXPECT_EQ(Written(), "<2:8><6:31><6:25><5:121><3:16><2:97>");
}

TEST_F(Emission, NoSeparatorAfterTheLastLineWritten)
{
    CTable* table = Listed("CLIENT");
    vtest::AddAttribute(doc, table, "A");
    CAttribut* part = vtest::AddAttribute(doc, table, "B");
    // The table's last attribute is a composite, which gets no line.
    CAttribut* composite = vtest::AddAttribute(doc, table, "AB");
    // The tie is made from both sides: the composite lists its part, and the part knows its
    // parent.
    composite->InsertComponent(-1, part);
    part->SetParent(composite, TRUE);
    run.m_options.ForeignKeys = 0;
    run.WriteTables();
    // B is the last attribute to get a line, so no comma follows it although AB comes after it in
    // the table.
    EXPECT_EQ(Written(), "<2:8><2:10><3:14>,\r\n<3:14>\r\n<2:12><2:97>");
}

TEST_F(Emission, IndexBlockOnlyWithAnAcceptedIndex)
{
    CTable* simple = Listed("A");
    vtest::AddIndex(doc, simple, "IDX");
    CTable* alternate = Listed("B");
    CIndex* unique = vtest::AddIndex(doc, alternate, "AK");
    unique->SetAlternateKey(TRUE);
    CTable* both = Listed("C");
    vtest::AddIndex(doc, both, "I1");
    vtest::AddIndex(doc, both, "I2");
    run.m_options.ForeignKeys = 0;
    run.m_options.AlternateKeys = 0;
    // Leaves out the creation markers, so that the index block stands alone between 2:8 and 2:97.
    run.m_options.CreateTables = 0;
    run.WriteTables();
    // The alternate-key index is not accepted by default.
    EXPECT_EQ(Written(), "<2:8><6:31><6:25><2:97>"
                          "<2:8><2:97>"
                          "<2:8><6:31><6:25><6:98><6:25><2:97>");
}

TEST_F(Emission, ViewsAndRules)
{
    run.m_options.CreateViews = 1;
    auto* view = vtest::AddTable<CVueSQL>(doc, "V", new CVueSQL);
    auto* query = vtest::AddTable<CVueSQL>(doc, "Q", new CVueSQL);
    query->SetQuery(TRUE);
    (void)view;
    run.WriteViews();
    // The markers appear once for two objects: Q, flagged as a query, is not written as a view.
    EXPECT_EQ(Written(), "<10:147><10:148><10:189><10:149>");

    run.m_options.CreateRules = 1;
    run.m_options.CreateProcedures = 1;
    // This option is why the code set below as "select 1;" is expected back as "SELECT 1;".
    run.m_options.UpperCase = 1;
    auto* free = new CRegleGestion;
    free->SetName("R1");
    doc.AddObject(free);
    auto* procedure = new CRegleGestion;
    procedure->SetName("P1");
    procedure->SetImplementationKind(CRegleGestion::kProcedure);
    procedure->SetLogicalText("select 1;", FALSE, nullptr, FALSE);
    doc.AddObject(procedure);
    run.WriteRules();
    // The procedure's code goes as it is but for the case option.
    EXPECT_EQ(Rules(), "<7:45><7:46><7:48><7:47>SELECT 1;\r\n\r\n<7:49>");
}

} // namespace
