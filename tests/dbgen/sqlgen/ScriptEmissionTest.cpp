// The statements of a script over a driver whose sections are short marker
// texts "<list:id>": the script shows which sections were written, for
// which objects, in which order.

#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class Emission : public ::testing::Test {
protected:
    Emission()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        driver = new CDriverSGBD;
        driver->SetName("Marques");
        driver->m_strAttributeSeparator = ",";
        driver->m_nIndexPosition = 1;
        driver->m_nPrimaryKeyPosition = 0;
        driver->m_bAlternateKeys = 1;
        const std::vector<std::pair<int, WORD>> sections = {
            {0, 1},   {0, 2},   {0, 114}, {1, 3},   {1, 4},   {1, 5},   {1, 6},   {1, 7},   {2, 8},
            {2, 9},   {2, 10},  {2, 12},  {2, 13},  {2, 97},  {3, 14},  {3, 16},  {3, 17},  {3, 30},
            {3, 162}, {5, 22},  {5, 23},  {5, 32},  {5, 121}, {5, 163}, {5, 173}, {5, 177}, {6, 25},
            {6, 26},  {6, 31},  {6, 36},  {6, 37},  {6, 98},  {6, 175}, {7, 45},  {7, 46},  {7, 47},
            {7, 48},  {7, 49},  {10, 147}, {10, 148}, {10, 149}, {10, 151}, {10, 189}, {11, 155},
        };
        for (const auto& [list, id] : sections)
            Mark(list, id);
        doc.SetDriver(driver);
        run.m_pDocument = &doc;
        run.m_pDriver = driver;
        run.m_pMainFile = main = new CMemFile;
        run.m_pRulesFile = rules = new CMemFile;
        run.CreateVariableList();
    }

    void Mark(int list, WORD id, const char* text = nullptr)
    {
        if (CBlocDriverSGBD* section = driver->FindSection(list, id)) {
            section->SetText(text ? CString(text) : Marker(list, id));
            return;
        }
        auto* section = new CBlocDriverSGBD(id, 0);
        section->SetText(text ? CString(text) : Marker(list, id));
        driver->AddSection(list, section);
    }
    static CString Marker(int list, WORD id)
    {
        CString text;
        text.Format("<%d:%u>", list, id);
        return text;
    }
    static std::string Text(const CMemFile* file)
    {
        return std::string(file->Data().begin(), file->Data().end());
    }
    CTable* Table(const char* name)
    {
        CTable* table = vtest::AddTable(doc, name);
        table->SetGeneratedName(name);
        run.m_tables.AddTail(table);
        return table;
    }

    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CDriverSGBD* driver = nullptr;
    CTransformationMLDMPD run;
    CMemFile* main = nullptr;
    CMemFile* rules = nullptr;
};

TEST_F(Emission, DropsFallBackFromDatabaseToTablesToIndexes)
{
    CTable* client = Table("CLIENT");
    vtest::AddIndex(doc, client, "IDX1");
    vtest::AddIndex(doc, client, "IDX2");
    Table("COMMANDE");
    struct Case {
        BOOL databaseSection;
        BOOL tableSection;
        const char* expected;
    } cases[] = {
        {TRUE, TRUE, "<1:5>"},
        {FALSE, TRUE, "<2:9><2:9>"},
        {FALSE, FALSE, "<6:26><6:26>"},
    };
    for (const Case& c : cases) {
        Mark(1, 5, c.databaseSection ? "<1:5>" : "");
        Mark(2, 9, c.tableSection ? "<2:9>" : "");
        main->SetLength(0);
        main->SeekToBegin();
        run.WriteDrops();
        EXPECT_EQ(Text(main), c.expected);
    }
}

TEST_F(Emission, TableStatementsInTheirOrder)
{
    CTable* table = Table("CLIENT");
    table->SetLibelle("Les clients");
    CAttribut* code = vtest::AddAttribute(doc, table, "CODE");
    code->SetDefaultValue("0");
    code->SetMinValue("0");
    code->SetLibelle("Code client");
    // A user type leaves the attribute without default or check.
    CAttribut* typed = vtest::AddAttribute(doc, table, "TYPE");
    typed->SetDefaultValue("1");
    typed->SetUserType(1);
    vtest::AddKey(doc, table, {code});
    vtest::AddIndex(doc, table, "IDX", {typed});

    run.WriteTables();
    // Creation with the key inside; comments and the index outside.
    EXPECT_EQ(Text(main), "<2:8><2:10><3:14><3:16><3:17>,\r\n<3:14>\r\n<5:22><2:12>"
                          "<2:13><3:30><6:31><6:25><2:97><5:32>");
}

TEST_F(Emission, AnEmptyCreationSectionKeepsWhatLiesOutsideTheTable)
{
    driver->m_nDefaultValuePosition = 1;
    driver->m_nPrimaryKeyPosition = 1;
    Mark(2, 10, "");
    CTable* table = Table("CLIENT");
    CAttribut* code = vtest::AddAttribute(doc, table, "CODE");
    code->SetDefaultValue("0");
    vtest::AddKey(doc, table, {code});
    vtest::AddIndex(doc, table, "IDX", {code});
    run.m_options.ForeignKeys = 0;
    run.WriteTables();
    // The driver writes its indexes before the constraints.
    EXPECT_EQ(Text(main), "<2:8><6:31><6:25><5:121><3:16><2:97>");
}

TEST_F(Emission, NoSeparatorAfterTheLastLineWritten)
{
    CTable* table = Table("CLIENT");
    vtest::AddAttribute(doc, table, "A");
    CAttribut* part = vtest::AddAttribute(doc, table, "B");
    // The table's last attribute is a composite, which gets no line.
    CAttribut* composite = vtest::AddAttribute(doc, table, "AB");
    composite->InsertComponent(-1, part);
    part->SetParent(composite, TRUE);
    run.m_options.ForeignKeys = 0;
    run.WriteTables();
    EXPECT_EQ(Text(main), "<2:8><2:10><3:14>,\r\n<3:14>\r\n<2:12><2:97>");
}

TEST_F(Emission, IndexBlockOnlyWithAnAcceptedIndex)
{
    CTable* simple = Table("A");
    vtest::AddIndex(doc, simple, "IDX");
    CTable* alternate = Table("B");
    CIndex* unique = vtest::AddIndex(doc, alternate, "AK");
    unique->SetAlternateKey(TRUE);
    CTable* both = Table("C");
    vtest::AddIndex(doc, both, "I1");
    vtest::AddIndex(doc, both, "I2");
    run.m_options.ForeignKeys = 0;
    run.m_options.AlternateKeys = 0;
    run.m_options.CreateTables = 0;
    run.WriteTables();
    // The alternate-key index is not accepted by default.
    EXPECT_EQ(Text(main), "<2:8><6:31><6:25><2:97>"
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
    EXPECT_EQ(Text(main), "<10:147><10:148><10:189><10:149>");

    run.m_options.CreateRules = 1;
    run.m_options.CreateProcedures = 1;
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
    EXPECT_EQ(Text(rules), "<7:45><7:46><7:48><7:47>SELECT 1;\r\n\r\n<7:49>");
}

} // namespace
