// The reverse run: a source read into KX becomes the logical model, the
// names are made unique, the layout is offered, and KX is empty on every path.

#include "diagram/DiagramState.h"
#include "diagram/LayoutHost.h"
#include "document/GeneratorPlugin.h"
#include "document/MessageDoc.h"
#include "exchange/ReverseEngineering.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/kx/ReverseSession.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/kx/KxDump.h"
#include "support/model/ReverseFixtures.h"
#include "support/standin/StandIn.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kScripts = std::string(VANDREL_TEST_DATA_DIR) + "/exchange/reverse/";
// Compared word for word with the recorded boxes, so a change to the question's wording has to be
// made here too.
const std::string kOptimise = "Voulez-vous que Vandrel optimise le placement de vos tables ?";

// A headless logical model with what a run asks around it: the frame's
// results window, the layout, the message boxes (answered in turn, then Yes).
// The plug-ins are the stand-in's, under the English names ("Langue" 1).
struct Fixture {
    Fixture()
    {
        // The members are already built when this body runs, settings among them, so the value is
        // written after the isolated settings are in place.
        WriteRegInt(AfxLoadString(kIdsProfileSection), "Langue", 1);
        document.SetModelKind(CMessageDoc::kLogical);
        document.SetInteractive(FALSE);
    }
    // Both hooks are process-wide and the box handler points into this object. They are put back
    // here, before the members they use are destroyed.
    ~Fixture()
    {
        SetMessageBoxHandler(previousBoxes);
        VRKXSetTextSink(previousSink);
    }
    // The complete run, from the source to the layout. The read-back tests skip this and call
    // ReadBack() on tables they put into KX themselves.
    void Run(SHORT kind, const std::string& path)
    {
        CReverseEngineering run(&view, kind, CString::FromAnsi(path.c_str()));
        run.Run();
    }
    // The lines are joined with nothing between them, so a search can match text that the results
    // window shows in several pieces.
    std::string Results() const
    {
        std::string text;
        for (const auto& line : frame.results)
            text += line.text.ToUtf8();
        return text;
    }
    // Null when there is no such table, so the tests use it to check absence as well as presence.
    CTable* Table(const char* name) { return dynamic_cast<CTable*>(document.FindObject(CTable::kTypeCode, name)); }

    // The order matters: view takes the address of document, and the handler installed by
    // previousBoxes uses boxes and answers, so those are declared first.
    vtest::IsolatedSettings settings;
    vtest::BubbleFrame frame;
    vtest::RecordingLayout layout;
    CMessageDoc document;
    CDiagramState view{&document};
    std::vector<std::string> boxes;
    std::deque<int> answers;
    // Records the text, then takes the next queued answer. With answers = {IDNO}, the first box
    // gets No and any later one gets Yes.
    MessageBoxHandler previousBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> int {
        boxes.push_back(request.text.ToUtf8());
        if (answers.empty())
            return IDYES;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    // Sends the text that KX writes to the results window, where Results() finds it. The earlier
    // sink is kept for the destructor.
    VRKXTextSink previousSink = VRKXSetTextSink(&ReverseResultsTextSink);
};


// A table with attributes, straight into KX.
int KxTable(const char* name, std::initializer_list<const char*> attributes)
{
    // Returns KX's number for the table, which the callers need to add keys and indexes to it. The
    // name is the value set under code 1, for the table and its attributes alike.
    const int table = VRKXCreateTable();
    VRKXSetTableExtAttValue(table, 1, name, 1);
    for (const char* attribute : attributes) {
        const int a = VRKXCreateAttribute(table);
        VRKXSetAttributeExtAttValue(table, a, 1, attribute, 1);
        VRKXSetAttributeExtAttValue(table, a, 109, "370", 1);
    }
    return table;
}

void EmptyKx()
{
    // KX belongs to the process, not to a Fixture. Tests that fill it by hand empty it here, or
    // the next case would read these tables as its own.
    VRKXDeleteAllTables();
    VRKXDeleteAllVues();
    VRKXDeleteAllRegles();
    VRKXDeleteAllTablespaces();
}

} // namespace

TEST(ReverseEngineering, AScriptBecomesTheModelWithItsKeysIndexesAndViews)
{
    Fixture f;
    // The driver has to be registered before the run, which reads the script through it, and it
    // stays so until the end of the test.
    vtest::RegisteredDriver driver("postgresql.txt");
    f.Run(CReverseEngineering::kScript, kScripts + "ventes-pg.sql");
    EXPECT_TRUE(vtest::KxIsEmpty());
    // The whole model is compared as text, so an extra item fails as surely as a missing one.
    // IDX_CDE_NUM covers exactly the key of COMMANDE and is kind 1; IDX_CDE_NUM_CLIENT has one
    // column more and is kind 3. STOCK has no key, so its unique indexes remain kind 3. The view
    // is not in this text and is checked further down.
    EXPECT_EQ(vtest::DescribeLogicalModel(f.document),
              "table A_B\n"
              "  attribute N 370 2,0\n"
              "table A_B_1\n"
              "  attribute N 370 2,0\n"
              "table CLIENT\n"
              "  attribute NUM 370 2,0 mandatory\n"
              "  attribute NOM 366 30,0 mandatory\n"
              "  attribute PAYS 365 3,0\n"
              "  attribute LIVRAISON 365 3,0\n"
              "  attribute SOLDE 372 12,2\n"
              "  key CLIENT.PK_CLIENT ( NUM )\n"
              "  foreign key FK_CLIENT -> PAYS ( PAYS=CODE )\n"
              "  foreign key FK_CLIENT_1 -> PAYS ( LIVRAISON=CODE ) cascade\n"
              "  index AK_CLIENT_NOM unique kind 4 ( NOM )\n"
              "table COMMANDE\n"
              "  attribute NUMERO 370 2,0 mandatory\n"
              "  attribute CLIENT 370 2,0 mandatory\n"
              "  attribute DATE_CDE 376 8,0\n"
              "  key COMMANDE.PK_COMMANDE ( NUMERO )\n"
              "  foreign key FK_CDE_CLIENT -> CLIENT ( CLIENT=NUM )\n"
              "  index IDX_CDE_DATE kind 3 ( DATE_CDE desc CLIENT )\n"
              "  index IDX_CDE_NUM unique kind 1 ( NUMERO )\n"
              "  index IDX_CDE_NUM_CLIENT kind 3 ( NUMERO CLIENT )\n"
              "table PAYS\n"
              "  attribute CODE 365 3,0 mandatory\n"
              "  attribute LIBELLE 366 40,0\n"
              "  key PAYS.PK_PAYS ( CODE )\n"
              "table STOCK\n"
              "  attribute DEPOT 370 2,0 mandatory\n"
              "  attribute REF 365 8,0 mandatory\n"
              "  index IDX_STOCK_DEPOT unique kind 3 ( DEPOT )\n"
              "  index IDX_STOCK_REF unique kind 3 ( REF )\n"
              "table TARIF\n"
              "  attribute REF 365 8,0 mandatory\n"
              "  attribute PRIX 372 8,2\n"
              "  key TARIF.PK_TARIF ( REF )\n"
              "  index IDX_TARIF_REF unique kind 1 ( REF )\n");
    // The renamed table's items follow it; both tables are found by their names.
    CTable* second = f.Table("A_B_1");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(f.Table("A_B"), nullptr);
    EXPECT_NE(f.Table("A_B"), second);
    ASSERT_EQ(second->GetAttributeCount(), 1);
    // An attribute's full name starts with its table's name, so renaming the table to A_B_1 has to
    // rename the attribute as well.
    EXPECT_EQ(second->GetAttributeAt(0)->GetName(), "A_B_1.N");
    // The lookup must know the new name too, and give the very same object.
    EXPECT_EQ(f.document.FindObject(CAttribut::kTypeCode, "A_B_1.N"), second->GetAttributeAt(0));
    // The view keeps its query as the user's SQL.
    auto* view = dynamic_cast<CVueSQL*>(f.document.FindObject(CVueSQL::kTypeCode, "CLIENTS_FR"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsUserSql());
    // The condition is found as it was written, quotes included.
    EXPECT_NE(view->GetStoredText().Find("WHERE PAYS = 'FR'"), -1) << view->GetStoredText().ToUtf8();
    // The unreadable statement is told with its place and what was expected; the run went on past it.
    EXPECT_NE(f.Results().find("Ligne 40, colonne 36"), std::string::npos) << f.Results();
    EXPECT_NE(f.Results().find("on attendait"), std::string::npos) << f.Results();
    // The statement that could not be read leaves no half-made table behind.
    EXPECT_EQ(f.Table("BROKEN"), nullptr);
    // The layout was offered once; Yes optimises.
    EXPECT_EQ(f.boxes, std::vector<std::string>{kOptimise});
    // Checked with ASSERT because the next lines read element 0 of both lists, which fill
    // together.
    ASSERT_EQ(f.layout.reversed.size(), 1u);
    EXPECT_EQ(f.layout.reversed[0], &f.view);
    EXPECT_TRUE(f.layout.optimised[0]);
}

TEST(ReverseEngineering, TheExplorerIsHeldWhileTheModelIsRead)
{
    // Declared before the Fixture, so it is in place before the document is made and outlives it.
    struct HoldingWorkspace : vtest::InstalledWorkspace {
        void HoldExplorer(BOOL hold) override { holds.push_back(hold); }
        std::vector<BOOL> holds;
    } workspace;
    Fixture f;
    vtest::RegisteredDriver driver("postgresql.txt");
    f.Run(CReverseEngineering::kScript, kScripts + "ventes-pg.sql");
    // One hold and one release, in that order. A missing FALSE would leave the explorer held after
    // the run, and a second pair would show here too.
    EXPECT_EQ(workspace.holds, (std::vector<BOOL>{TRUE, FALSE}));
}

TEST(ReverseEngineering, TheLayoutQuestionLaysOutWithOrWithoutOptimisationOrNotAtAll)
{
    struct Case {
        int answer;
        size_t layouts;
        BOOL optimised;
    };
    // Yes lays out with optimisation, No lays out without it, and Cancel calls no layout. In all
    // three cases the model read is kept.
    for (const Case& c : {Case{IDYES, 1, TRUE}, Case{IDNO, 1, FALSE}, Case{IDCANCEL, 0, FALSE}}) {
        Fixture f;
        vtest::RegisteredDriver driver("postgresql.txt");
        // A single answer is queued, for the single box expected in this run.
        f.answers = {c.answer};
        f.Run(CReverseEngineering::kScript, kScripts + "ventes-pg.sql");
        ASSERT_EQ(f.layout.reversed.size(), c.layouts) << c.answer;
        // After Cancel the list is empty, so there is no first element to look at.
        if (c.layouts)
            EXPECT_EQ(f.layout.optimised[0], c.optimised);
        // Cancel keeps what was read, without layout.
        EXPECT_NE(f.Table("CLIENT"), nullptr) << c.answer;
        EXPECT_TRUE(vtest::KxIsEmpty()) << c.answer;
    }
}

TEST(ReverseEngineering, ASourceWithoutTablesOrUnreadableLeavesTheModelAsItWas)
{
    vtest::TempDir dir;
    const std::string empty = dir.File("empty.sql");
    vtest::WriteAll(empty, "-- nothing but a query\r\nSELECT 1;\r\n");
    // Two ways to read no table: a script that holds only a query, and a file that was never
    // written. Both must end alike.
    for (const std::string& path : {empty, dir.File("missing.sql")}) {
        Fixture f;
        vtest::RegisteredDriver driver("postgresql.txt");
        auto* table = new CTable;
        table->SetName("GARDE");
        f.document.AddObject(table);
        // Counted after GARDE is added, so the later comparison covers that table and whatever
        // came with it.
        const int objects = f.document.GetObjectCount();
        f.Run(CReverseEngineering::kScript, path);
        EXPECT_EQ(f.document.GetObjectCount(), objects) << path;
        // The same pointer, not just the same name: the table was left in place, not removed and
        // made again.
        EXPECT_EQ(f.Table("GARDE"), table) << path;
        // The layout question belongs to a model that was read. With nothing read, it must not be
        // asked.
        EXPECT_TRUE(f.boxes.empty()) << "no layout question: " << path;
        EXPECT_TRUE(f.layout.reversed.empty());
        EXPECT_TRUE(vtest::KxIsEmpty());
    }
}

TEST(ReverseEngineering, TheProfileOptionsReachKxInItsOrder)
{
    vtest::TempDir dir;
    const std::string script = dir.File("one.sql");
    vtest::WriteAll(script, "CREATE TABLE T (A INTEGER);\r\n");
    {
        // The inner blocks keep the two fixtures apart. The first and its settings are gone before
        // the second one writes its own values.
        Fixture f;
        vtest::RegisteredDriver driver("postgresql.txt");
        f.Run(CReverseEngineering::kScript, script);
        // The options stay in KX after the run, so they can be read here although the tables have
        // been emptied.
        const kx::ReverseOptions& o = kx::GetReverseOptions();
        // Nothing was written to the profile, so these are the defaults: a tab spacing of 8 and 1
        // for everything else.
        EXPECT_EQ(std::vector<int>({o.tabSpacing, o.detailLevel, o.warnings, o.errors, o.globalTemporary,
                                    o.localTemporary, o.chooseObjects}),
                  std::vector<int>({8, 1, 1, 1, 1, 1, 1}));
    }
    {
        Fixture f;
        vtest::RegisteredDriver driver("postgresql.txt");
        const CString section = GetDLLText(kDllReverseSection);
        // The values are mixed so that options passed in the wrong order show up. With warnings at
        // 0 and errors at 1, for example, swapping the two would change the list compared below.
        const std::pair<UINT, int> values[] = {{kDllReverseDetailLevel, 2},    {kDllReverseWarnings, 0},
                                               {kDllReverseErrors, 1},         {kDllReverseTabSpacing, 4},
                                               {kDllReverseSelectObjects, 0},  {kDllReverseGlobalTemporary, 0},
                                               {kDllReverseLocalTemporary, 1}};
        // Written before Run(), which is when the profile is read.
        for (const auto& [key, value] : values)
            WriteRegInt(section, GetDLLText(key), value);
        f.Run(CReverseEngineering::kScript, script);
        const kx::ReverseOptions& o = kx::GetReverseOptions();
        EXPECT_EQ(std::vector<int>({o.tabSpacing, o.detailLevel, o.warnings, o.errors, o.globalTemporary,
                                    o.localTemporary, o.chooseObjects}),
                  std::vector<int>({4, 2, 0, 1, 0, 1, 0}));
    }
}

TEST(ReverseEngineering, ALongerNameReadRaisesTheMaximumLengthsThatAreShorter)
{
    vtest::TempDir dir;
    const std::string script = dir.File("long.sql");
    // Forty letters, longer than the 32 and the 20 tried below and shorter than the 50 and the 60.
    const std::string name(40, 'T');
    vtest::WriteAll(script, "CREATE TABLE " + name + " (A INTEGER);\r\n");
    struct Case {
        int name, alias, expectedName, expectedAlias;
    };
    // Each maximum is raised on its own, and only if it is too short. With 50 and 20, the name
    // limit stays at 50 while the alias limit goes up to 40. With 60 and 60, nothing changes.
    for (const Case& c : {Case{32, 32, 40, 40}, Case{50, 20, 50, 40}, Case{60, 60, 60, 60}}) {
        Fixture f;
        vtest::RegisteredDriver driver("postgresql.txt");
        // The limits are set before the run, which compares them with the names it reads.
        f.document.GetOptionsMLDR()->SetNameMaxLength(c.name);
        f.document.GetOptionsMLDR()->SetAliasMaxLength(c.alias);
        f.Run(CReverseEngineering::kScript, script);
        EXPECT_EQ(f.document.GetOptionsMLDR()->GetNameMaxLength(), c.expectedName);
        EXPECT_EQ(f.document.GetOptionsMLDR()->GetAliasMaxLength(), c.expectedAlias);
        EXPECT_NE(f.Table(name.c_str()), nullptr) << "the whole name is kept";
    }
}

TEST(ReverseEngineeringReadBack, ForeignKeysWithoutNamesAreNamedFromTheirTableWithinTheLongestCode)
{
    struct Case {
        LONG maxCodeLength;
        std::vector<std::string> names;
    };
    // The first key takes FK_ and the table name as they are, even when that is over the limit.
    // Later ones get a suffix and are cut to fit: with 6, "FK_T" and "_1" make six characters.
    // With 2, the suffix alone would fill the limit, so nothing is cut.
    for (const Case& c : {Case{32, {"FK_TABLE1", "FK_TABLE1_1", "FK_TABLE1_2"}}, Case{6, {"FK_TABLE1", "FK_T_1", "FK_T_2"}},
                          Case{2, {"FK_TABLE1", "FK_TABLE1_1", "FK_TABLE1_2"}}}) {
        Fixture f;
        const int parent = KxTable("P", {"ID"});
        // The parent needs its primary key, since the couples below name no referenced column and
        // take it from there.
        VRKXCreatePK(parent);
        VRKXAddAttributeInPK(parent, "ID");
        const int child = KxTable("TABLE1", {"A", "B", "C"});
        for (const char* column : {"A", "B", "C"}) {
            const int fk = VRKXCreateFK(child);
            VRKXSetFKTableRefCode(child, fk, "P");
            // No referenced column: the parent's key gives it.
            VRKXAddCoupleAttributesInFK(child, fk, column, "");
        }
        // The source path is empty because no source is read: ReadBack() works from what KX holds.
        CReverseEngineering run(&f.view, CReverseEngineering::kScript, "");
        // Set between the constructor and ReadBack(), which uses it as it names the keys.
        run.maxCodeLength = c.maxCodeLength;
        run.ReadBack();
        EXPECT_FALSE(run.noForeignKey);
        CTable* table = f.Table("TABLE1");
        ASSERT_NE(table, nullptr);
        std::vector<std::string> names;
        // GetNextForeignKey() moves p on to the next key and makes it negative after the last,
        // which ends the loop.
        for (int p = table->GetFirstForeignKeyPos(); p >= 0;) {
            auto* link = dynamic_cast<CPatteCle*>(table->GetNextForeignKey(p));
            ASSERT_NE(link, nullptr);
            names.push_back(link->GetName().ToUtf8());
            ASSERT_EQ(link->GetCoupleCount(), 1);
            // The couple was given no referenced column, and the single column of the parent's
            // key, ID, was filled in.
            EXPECT_EQ(link->GetCoupleAt(0)->GetReferencedAttribute()->GetName(), "P.ID");
        }
        EXPECT_EQ(names, c.names) << c.maxCodeLength;
        EXPECT_TRUE(f.boxes.empty()) << "foreign keys read: no rebuild of the references";
        EmptyKx();
    }
}

TEST(ReverseEngineeringReadBack, TheReferencesAreRebuiltOnlyWhenNoTableHasForeignKeys)
{
    // Taken from the string table, so the test follows the wording that the run itself shows.
    const std::string question = GetDLLText(10003).ToUtf8();
    // One table has nothing to be linked to, so nothing is asked. With two, the question comes up.
    for (const int tables : {1, 2}) {
        Fixture f;
        // No leaves the tables without links. The default answer, Yes, would start the rebuild.
        f.answers = {IDNO};
        for (int t = 0; t < tables; ++t)
            KxTable(t == 0 ? "T1" : "T2", {"A"});
        CReverseEngineering run(&f.view, CReverseEngineering::kScript, "");
        run.ReadBack();
        // True in both cases, so the flag alone does not bring up the question; the number of
        // tables counts as well.
        EXPECT_TRUE(run.noForeignKey);
        EXPECT_EQ(f.boxes, tables > 1 ? std::vector<std::string>{question} : std::vector<std::string>{}) << tables;
        EmptyKx();
    }
}

TEST(ReverseEngineeringReadBack, AnIndexOfExactlyTheKeyColumnsBecomesTheKeysIndex)
{
    Fixture f;
    const int t = KxTable("T", {"A", "B", "C"});
    VRKXCreatePK(t);
    VRKXAddAttributeInPK(t, "A");
    VRKXAddAttributeInPK(t, "B");
    // The key is A and B. {B, A} has the same columns in another order and still matches, while
    // {A, B, C} has one too many and {A} one too few. In {A, MISSING} the unknown column is
    // dropped, which leaves A alone, again too few.
    const std::vector<std::vector<const char*>> indexes = {{"B", "A"}, {"A", "B", "C"}, {"A"}, {"A", "MISSING"}};
    for (size_t i = 0; i < indexes.size(); ++i) {
        const int index = VRKXCreateIndex(t);
        VRKXSetIndexExtAttValue(t, index, 1, ("I" + std::to_string(i)).c_str(), 1);
        for (const char* column : indexes[i])
            VRKXAddAttributeIndex(t, index, column, 1);
    }
    CReverseEngineering run(&f.view, CReverseEngineering::kScript, "");
    run.ReadBack();
    CTable* table = f.Table("T");
    ASSERT_NE(table, nullptr);
    // All four indexes are kept. The match with the key changes an index's kind, not whether it is
    // read.
    ASSERT_EQ(table->GetIndexCount(), 4);
    std::vector<int> kinds;
    for (int i = 0; i < 4; ++i)
        kinds.push_back(table->GetIndexAt(i)->GetKind());
    EXPECT_EQ(kinds, (std::vector<int>{1, 3, 3, 3})) << "a missing column is left out, the key has two";
    // The fourth index was given two columns and keeps the one that exists.
    EXPECT_EQ(table->GetIndexAt(3)->GetColumnCount(), 1);
    // The key was given no name in KX, so it gets one built from the table: PK_T, under the owner
    // T.
    EXPECT_EQ(table->GetPrimaryKey()->GetName(), "T.PK_T");
    EmptyKx();
}

TEST(ReverseEngineeringReadBack, ViewColumnsFindTheirOriginsAndJoinsTheirOperators)
{
    Fixture f;
    KxTable("CLIENT", {"NUM", "NOM"});
    KxTable("COMMANDE", {"NUMERO", "CLIENT"});
    const int v = VRKXCreateVue();
    VRKXSetVueExtAttValue(v, 1, "V", 1);
    // CLIENT gets the alias C and COMMANDE gets none, so both ways of listing a table are covered.
    VRKXAddTableInVue(v, "CLIENT", "C");
    VRKXAddTableInVue(v, "COMMANDE", "");
    // The star column is given no source. It falls to the first table listed in the view, which is
    // CLIENT.
    const int all = VRKXCreateAttributeVue(v);
    VRKXSetAttributeVueExtAttValue(v, all, 1, "*", 1);
    const int named = VRKXCreateAttributeVue(v);
    VRKXSetAttributeVueExtAttValue(v, named, 1, "NOM", 1);
    // Gives the column its source, CLIENT.NOM, and the name NOM_CLIENT. The name wins over the NOM
    // set above, so the model shows V.NOM_CLIENT.
    VRKXSetAttributeVueSource(v, named, "CLIENT.NOM", "NOM_CLIENT", "C");
    // A column on both sides makes this a join. The lines below compare a column with the literal
    // 'X' and name no second table, so they become selections.
    VRKXAddJoinVue(v, "CLIENT", "NUM", "=", "COMMANDE", "CLIENT", 0, 0, "");
    const char* const operators[] = {"!=", "<>", ">", "<", ">=", "<=", "LIKE"};
    for (const char* op : operators)
        VRKXAddJoinVue(v, "CLIENT", "NOM", op, "", "'X'", 1, 1, "or");
    CReverseEngineering run(&f.view, CReverseEngineering::kScript, "");
    run.ReadBack();
    auto* view = dynamic_cast<CVueSQL*>(f.document.FindObject(CVueSQL::kTypeCode, "V"));
    ASSERT_NE(view, nullptr);
    CTable* client = f.Table("CLIENT");
    ASSERT_EQ(view->GetAttributeCount(), 2);
    CString star;
    // A star column's name holds the id of its table. The id is known only after the read, so the
    // expected name is built here.
    star.Format("V.(%lu)_*", static_cast<unsigned long>(client->GetId()));
    EXPECT_EQ(view->GetAttributeAt(0)->GetName(), star) << "no table named: the view's first";
    EXPECT_EQ(view->GetAttributeAt(0)->GetSourceTable(), client);
    // The table also knows the view columns taken from it, in the order of the view, so both ends
    // of the link can be checked.
    ASSERT_EQ(client->GetLinkedAttributeCount(), 2) << "the star column and the one taken from it";
    EXPECT_EQ(client->GetLinkedAttributeAt(0), view->GetAttributeAt(0));
    EXPECT_EQ(client->GetLinkedAttributeAt(1), view->GetAttributeAt(1));
    EXPECT_EQ(client->GetUsingViewAt(0), view);
    CAttribut* column = view->GetAttributeAt(1);
    EXPECT_EQ(column->GetName(), "V.NOM_CLIENT");
    // The origin is the table's own attribute object, not a copy with the same name.
    EXPECT_EQ(column->GetOriginAttribute(), client->FindAttribute("CLIENT.NOM", FALSE));
    EXPECT_EQ(view->GetTableCodeCount(), 2);
    // Eight conditions went in: one became a join, and the seven others are counted as selections
    // below.
    ASSERT_EQ(view->GetJoinCount(), 1);
    // The join keeps the column's id, so it is compared with the id of the attribute found in the
    // table.
    EXPECT_EQ(view->GetJoinAt(0)->m_lSecondColumn, f.Table("COMMANDE")->FindAttribute("COMMANDE.CLIENT", FALSE)->GetId());
    // The join was given the name CLIENT. The alias comes from the view's own list of tables.
    EXPECT_EQ(view->GetJoinAt(0)->m_strFirstAlias, "C");
    ASSERT_EQ(view->GetSelectionCount(), 7);
    std::vector<int> codes;
    for (int i = 0; i < 7; ++i)
        codes.push_back(view->GetSelectionAt(i)->m_wOperator);
    // In the order of the operators above: != and <> share code 1, then > is 2, < is 3, >= is 4
    // and <= is 5. LIKE ends up as 0.
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(view->GetSelectionAt(0)->m_strValue, "'X'");
    EXPECT_EQ(view->GetSelectionAt(0)->m_strConnector, "or");
    EmptyKx();
}

TEST(ReverseEngineering, APluginsReverseIsReadWhenItAnswersAndLeavesTheModelOtherwise)
{
    struct Case {
        WORD choice;   // 2: the bare Magic v6 copy, without VRL4GReverse
        int answer;    // what VRL4GReverse answers
        bool read;
    };
    // Any answer other than 0 counts as success, so 1 and 2 both read the model. The Magic library
    // has no reverse function to call, so its answer plays no part.
    for (const Case& c : {Case{kGeneratorProgress, 1, true}, Case{kGeneratorProgress, 2, true},
                          Case{kGeneratorProgress, 0, false}, Case{kGeneratorMagic, 1, false}}) {
        Fixture f;
        auto* kept = new CTable;
        kept->SetName("GARDE");
        f.document.AddObject(kept);
        CString path;
        ASSERT_TRUE(LoadGeneratorLibrary(&f.document, c.choice, path)) << path.ToUtf8();
        // Null when the loaded library does not offer the script, in which case there is nothing
        // to set up.
        if (auto script = GetGeneratorExport<VRStandInGetScriptProc>(&f.document, kStandInGetScriptName)) {
            // Clears the script first, so that no answer or action from an earlier case is still
            // in force.
            GetGeneratorExport<VRStandInResetProc>(&f.document, kStandInResetName)();
            VRStandInScript* s = script();
            s->answers[kStandInReverse] = c.answer;
            // Plays the plug-in's part by putting a table into KX during the call. It does so
            // whatever the answer is, so with 0 the run has to throw away a table that KX already
            // holds.
            s->action = [](int exportId, void*) {
                if (exportId == kStandInReverse)
                    KxTable("PROGRESS_T", {"A", "B"});
            };
        }
        f.Run(CReverseEngineering::kPlugin, "");
        // A successful read replaces the model, so GARDE is gone. After a refusal, or without the
        // function, it is still there.
        EXPECT_EQ(f.Table("GARDE") != nullptr, !c.read) << c.choice << " " << c.answer;
        CTable* read = f.Table("PROGRESS_T");
        EXPECT_EQ(read != nullptr, c.read) << c.choice << " " << c.answer;
        if (read)
            EXPECT_EQ(read->GetAttributeCount(), 2);
        EXPECT_TRUE(vtest::KxIsEmpty());
        // Unloaded while the document that the plug-in belongs to still exists.
        UnloadGeneratorPlugin(&f.document);
    }
}

TEST(ReverseEngineering, AFailureInsideTheRunIsToldAndStillEmptiesKx)
{
    // A layout that fails while KX still holds the model read.
    class FailingLayout : public CLayoutHost {
    public:
        // Takes the place of the Fixture's layout and remembers it. The object is declared after
        // the Fixture, so it is destroyed first and gives the place back in time.
        FailingLayout() : m_previous(SetLayoutHost(this)) {}
        ~FailingLayout() override { SetLayoutHost(m_previous); }
        void ArrangeTables(CDiagramState*, BOOL) override {}
        void ArrangeReversedModel(CDiagramState*, BOOL) override
        {
            // Shows that KX is still full when the failure comes, so emptying it has to happen on
            // the way out of the run as well.
            EXPECT_FALSE(vtest::KxIsEmpty());
            // The exception has to be caught inside the run, which turns its text into a message
            // box.
            throw std::runtime_error("layout failed");
        }

    private:
        CLayoutHost* m_previous;
    };
    Fixture f;
    FailingLayout failing;
    vtest::RegisteredDriver driver("postgresql.txt");
    f.Run(CReverseEngineering::kScript, kScripts + "ventes-pg.sql");
    EXPECT_TRUE(vtest::KxIsEmpty());
    // First the layout question, answered Yes by default, which leads to the failing call. Then
    // the text of the exception.
    EXPECT_EQ(f.boxes, (std::vector<std::string>{kOptimise, "layout failed"}));
    EXPECT_NE(f.Table("CLIENT"), nullptr) << "what was read stays";
}

TEST(ReverseEngineeringReadBack, NamesMadeEqualByTheRulesBecomeUniquePerKindAndOwner)
{
    Fixture f;
    // The hyphen becomes an underscore on the way into the model. "A-B" then collides with the
    // second table, and "X-Y" with its neighbour in the same table.
    KxTable("A-B", {"X-Y", "X_Y"});
    KxTable("A_B", {"X_Y"});
    CReverseEngineering run(&f.view, CReverseEngineering::kScript, "");
    f.answers = {IDNO}; // the references' rebuild is not wanted
    run.ReadBack();
    // CheckNames() is a step of its own after ReadBack(), and it settles the names that have
    // become equal.
    run.CheckNames();
    CTable* first = f.Table("A_B");
    CTable* second = f.Table("A_B_1");
    ASSERT_NE(first, nullptr) << vtest::DescribeLogicalModel(f.document);
    ASSERT_NE(second, nullptr);
    // The first to hold a name keeps it, and the next one gets _1. This goes for the tables and
    // for the attributes within a table.
    EXPECT_EQ(first->GetAttributeAt(0)->GetName(), "A_B.X_Y");
    EXPECT_EQ(first->GetAttributeAt(1)->GetName(), "A_B.X_Y_1");
    EXPECT_EQ(second->GetAttributeAt(0)->GetName(), "A_B_1.X_Y") << "another owner: no suffix";
    // The lookup has to find the attribute under its suffixed name, so the rename reached the
    // document as well.
    EXPECT_EQ(f.document.FindObject(CAttribut::kTypeCode, "A_B.X_Y_1"), first->GetAttributeAt(1));
    EmptyKx();
}

TEST(ReverseEngineeringReadBack, NatStarForeignKeysKeepNoNameAndFindTheirColumnsThroughThePrefixes)
{
    Fixture f;
    // Chosen before the read, since both the naming of foreign keys and the search for their
    // columns depend on it.
    f.document.SetGeneratorChoice(kGeneratorNatStar);
    // The columns of each table begin alike, with CL_ here and CO_ below. These beginnings are
    // what the prefixes are taken from.
    const int client = KxTable("CLIENT", {"CL_ID", "CL_NOM"});
    VRKXCreatePK(client);
    VRKXAddAttributeInPK(client, "CL_ID");
    const int order = KxTable("COMMANDE", {"CO_ID", "CO_CLIENT"});
    const int fk = VRKXCreateFK(order);
    VRKXSetFKTableRefCode(order, fk, "CLIENT");
    // The referenced column as NatStar names it: with the referencing table's prefix.
    VRKXAddCoupleAttributesInFK(order, fk, "CO_CLIENT", "CO_ID");
    CReverseEngineering run(&f.view, CReverseEngineering::kPlugin, "");
    run.ReadBack();
    CTable* table = f.Table("COMMANDE");
    ASSERT_NE(table, nullptr);
    // No prefix was set by hand: it comes from CO_ID and CO_CLIENT, which share "CO_".
    EXPECT_EQ(table->GetAttributePrefix(), "CO_");
    ASSERT_EQ(table->GetForeignKeyCount(), 1);
    int p = table->GetFirstForeignKeyPos();
    auto* link = dynamic_cast<CPatteCle*>(table->GetNextForeignKey(p));
    ASSERT_NE(link, nullptr);
    // No "FK_" name: the model gives a link its own default name.
    EXPECT_NE(link->GetName().Find("FK_"), 0) << link->GetName().ToUtf8();
    ASSERT_EQ(link->GetCoupleCount(), 1);
    EXPECT_EQ(link->GetCoupleAt(0)->GetForeignKeyAttribute()->GetName(), "COMMANDE.CO_CLIENT");
    // CO_ID was asked for in CLIENT, which has no such column. With CO_ exchanged for CLIENT's own
    // prefix CL_, it becomes CL_ID, the key column.
    EXPECT_EQ(link->GetCoupleAt(0)->GetReferencedAttribute()->GetName(), "CLIENT.CL_ID");
    EmptyKx();
}
