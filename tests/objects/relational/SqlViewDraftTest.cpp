// The SQL view wizard's copy of a view: instances, entries, joins, result
// columns and selections, its SQL preview and how OK writes it back.

#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/SqlViewDraft.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "RelationalFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vtest;

// A copy that records its messages and answers its questions as told.
class Draft : public CSqlViewDraft {
public:
    using CSqlViewDraft::CSqlViewDraft;
    // Message ids in the order they were raised. Comparing the whole vector also proves that no
    // other warning came before or after.
    std::vector<UINT> warnings;
    std::vector<UINT> questions;
    // Reply given to every question; a test changes it before calling Apply.
    BOOL answer = TRUE;

protected:
    // Overrides the hook that would show a message, so the tests run without a window.
    void Warn(UINT id) override { warnings.push_back(id); }
    BOOL AskYesNo(UINT id) override
    {
        questions.push_back(id);
        return answer;
    }
};

// CLIENT (ID, NOM), COMMANDE (NUM, CLIENT_ID → CLIENT.ID), EMPLOYE (ID,
// CHEF_ID → EMPLOYE.ID) and an empty view V.
struct Model {
    // Declared first because the initializers that follow pass it to the fixtures, in declaration
    // order.
    CMessageDoc doc;
    CTable* client = AddTable(doc, "CLIENT");
    CAttribut* clientId = AddAttribute(doc, client, "ID");
    CAttribut* clientName = AddAttribute(doc, client, "NOM");
    CTable* order = AddTable(doc, "COMMANDE");
    CAttribut* orderNumber = AddAttribute(doc, order, "NUM");
    CAttribut* orderClient = AddAttribute(doc, order, "CLIENT_ID");
    CTable* employee = AddTable(doc, "EMPLOYE");
    CAttribut* employeeId = AddAttribute(doc, employee, "ID");
    CAttribut* boss = AddAttribute(doc, employee, "CHEF_ID");
    CVueSQL* view = AddTable<CVueSQL>(doc, "V");

    Model()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        // The links come in the constructor body, when all the tables and attributes exist. Each
        // pair gives the referring column, then the column referred to. The second link has
        // EMPLOYE at both ends.
        AddLink(doc, order, client, {{orderClient, clientId}}, "FK_CLIENT");
        AddLink(doc, employee, employee, {{boss, employeeId}}, "FK_EMPLOYE");
    }
};

// Turns a CString into a std::string, which GoogleTest can compare and print in its failure
// messages.
std::string S(const CString& text) { return std::string(text.GetString()); }

// "alias.column" of every join, in order.
std::vector<std::string> Joins(Draft& draft)
{
    std::vector<std::string> joins;
    // A join holds the numbers of two entries of the copy, not attribute ids, and ColumnReference
    // turns each into alias and column. The operator's text brings its own spaces, hence
    // "CLIENT.ID = COMMANDE.CLIENT_ID".
    for (const CSqlJointure* join : draft.GetJoins())
        joins.push_back(S(draft.ColumnReference(static_cast<DWORD>(join->m_lFirstColumn)) +
                          CSqlJointure::OperatorText(join->m_wOperator) +
                          draft.ColumnReference(static_cast<DWORD>(join->m_lSecondColumn))));
    return joins;
}

// The result columns as "name<-source" or "name=expression".
std::vector<std::string> Results(Draft& draft)
{
    std::vector<std::string> results;
    for (DWORD number : draft.GetResultOrder()) {
        // A source number other than 0 means a column taken from an instance; 0 means an
        // expression. The "*" column has a source but no name, so it prints as "<-CLIENT.*".
        const CSqlAttribut* column = draft.FindAttribut(number);
        results.push_back(S(column->m_nSource ? column->m_strName + "<-" + draft.ColumnReference(column->m_nSource)
                                              : column->m_strName + "=" + column->m_strExpression));
    }
    return results;
}

DWORD Entry(Draft& draft, CSqlTable* instance, CAttribut* attribute)
{
    // A null attribute asks for the instance's "*" entry, which is stored under attribute id 0.
    // The result is the entry's number, or 0 if the instance has no such entry.
    const CSqlAttribut* entry = draft.FindColumnOfTable(instance, attribute ? attribute->GetId() : 0);
    return entry ? entry->m_nNumber : 0;
}

std::vector<std::string> ColumnNames(CTable* table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table->GetAttributeCount(); ++i)
        names.push_back(S(table->GetAttributeAt(i)->ShortName()));
    return names;
}

} // namespace

TEST(SqlViewDraft, InstancesListStarThenTheColumnsAndImplyTheirJoins)
{
    Model m;
    Draft draft(&m.doc, m.view);
    CSqlTable* client = draft.AddTable(m.client, TRUE, CString());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(S(client->m_strAlias), "CLIENT");
    // One entry for "*" and one for each of the two attributes. "*" comes first, so NOM is at
    // index 2.
    ASSERT_EQ(client->m_columns.GetSize(), 3);
    EXPECT_EQ(S(draft.FindAttribut(client->m_columns[0])->m_strName), "*");
    EXPECT_EQ(draft.FindAttribut(client->m_columns[0])->m_lAttribute, 0);
    EXPECT_EQ(S(draft.FindAttribut(client->m_columns[2])->m_strName), "NOM");
    EXPECT_TRUE(draft.GetJoins().empty());
    // The order refers to the client already there: the join comes with it.
    draft.AddTable(m.order, TRUE, CString());
    // The column referred to stands on the left and the referring one on the right, whichever
    // table was added first.
    EXPECT_EQ(Joins(draft), std::vector<std::string>{"CLIENT.ID = COMMANDE.CLIENT_ID"});
    // Without implied joins nothing is added; the same table again gets "_1".
    CSqlTable* second = draft.AddTable(m.client, FALSE, CString());
    EXPECT_EQ(S(second->m_strAlias), "CLIENT_1");
    // The second CLIENT instance could also be joined to the order, but FALSE was passed, so the
    // count does not move.
    EXPECT_EQ(draft.GetJoins().size(), 1u);
    // A duplicate join is refused with its warning.
    EXPECT_FALSE(draft.AddJoin(static_cast<DWORD>(draft.GetJoins()[0]->m_lFirstColumn), 0,
                               static_cast<DWORD>(draft.GetJoins()[0]->m_lSecondColumn)));
    // One warning in all, so the earlier additions raised none.
    EXPECT_EQ(draft.warnings, std::vector<UINT>{9491});
}

TEST(SqlViewDraft, ATableReferringToItselfGetsASecondInstanceAndTheJoinsBetweenThem)
{
    Model m;
    Draft draft(&m.doc, m.view);
    draft.AddTable(m.employee, TRUE, CString());
    // A single call has produced two instances, since a join of a table with itself needs two
    // aliases to tell its sides apart.
    ASSERT_EQ(draft.GetTables().size(), 2u);
    EXPECT_EQ(S(draft.GetTables().begin()->second->m_strAlias), "EMPLOYE");
    EXPECT_EQ(S(std::next(draft.GetTables().begin())->second->m_strAlias), "EMPLOYE_1");
    // The link is applied in both directions: the chief of EMPLOYE is looked up in EMPLOYE_1, and
    // the chief of EMPLOYE_1 in EMPLOYE.
    EXPECT_EQ(Joins(draft),
              (std::vector<std::string>{"EMPLOYE_1.ID = EMPLOYE.CHEF_ID", "EMPLOYE.ID = EMPLOYE_1.CHEF_ID"}));
}

TEST(SqlViewDraft, StarAndSingleColumnsOfOneInstanceReplaceEachOther)
{
    Model m;
    Draft draft(&m.doc, m.view);
    CSqlTable* client = draft.AddTable(m.client, TRUE, CString());
    CSqlTable* order = draft.AddTable(m.order, TRUE, CString());
    // Result columns keep the order of the list given, not that of the tables: CLIENT_ID comes
    // before NUM although NUM is first in COMMANDE.
    draft.AddEntriesAsResultColumns({Entry(draft, client, m.clientId), Entry(draft, client, m.clientName),
                                     Entry(draft, order, m.orderClient), Entry(draft, order, m.orderNumber)});
    // A second ID is renamed; a column taken twice is refused.
    draft.AddEntriesAsResultColumns({Entry(draft, order, m.orderClient)});
    EXPECT_EQ(draft.warnings, std::vector<UINT>{9498});
    // The refused column leaves the list as it was, with no second CLIENT_ID.
    EXPECT_EQ(Results(draft), (std::vector<std::string>{"ID<-CLIENT.ID", "NOM<-CLIENT.NOM",
                                                        "CLIENT_ID<-COMMANDE.CLIENT_ID", "NUM<-COMMANDE.NUM"}));
    // CLIENT.* takes the place of the client's columns, inserted before NUM.
    draft.AddEntriesAsResultColumns({Entry(draft, client, nullptr)}, draft.GetResultOrder()[3]);
    // The list was ID, NOM, CLIENT_ID, NUM. ID and NOM go because "*" already covers them, and "*"
    // lands before NUM. The place is given by NUM's number and not by an index, so the two
    // removals do not shift it.
    EXPECT_EQ(Results(draft), (std::vector<std::string>{"CLIENT_ID<-COMMANDE.CLIENT_ID", "<-CLIENT.*",
                                                        "NUM<-COMMANDE.NUM"}));
    // A single column of the client afterwards drops CLIENT.*.
    draft.AddEntriesAsResultColumns({Entry(draft, client, m.clientName)});
    // With no place given, NOM goes to the end and does not take the spot that CLIENT.* had.
    EXPECT_EQ(Results(draft), (std::vector<std::string>{"CLIENT_ID<-COMMANDE.CLIENT_ID", "NUM<-COMMANDE.NUM",
                                                        "NOM<-CLIENT.NOM"}));
    // Names are unique ignoring case.
    EXPECT_FALSE(draft.AddResultColumn("nom", "1", 0));
    // The suffix is added to the name as typed: "nom" clashes with NOM and becomes "nom_1", in
    // lower case.
    EXPECT_EQ(S(draft.MakeUniqueColumnName("nom")), "nom_1");
}

TEST(SqlViewDraft, RemovingAnInstanceTakesWhatIsBuiltOnItAndAliasesStayUnique)
{
    Model m;
    Draft draft(&m.doc, m.view);
    CSqlTable* client = draft.AddTable(m.client, TRUE, CString());
    CSqlTable* order = draft.AddTable(m.order, TRUE, CString());
    draft.AddEntriesAsResultColumns({Entry(draft, client, m.clientName), Entry(draft, order, m.orderNumber)});
    // An expression has no source instance, which is what lets it survive the removal of CLIENT
    // below.
    draft.AddResultColumn("TOTAL", "1 + 1", 0);
    draft.AddSelection(Entry(draft, client, m.clientName), 0, "'A'");
    draft.AddSelection(Entry(draft, order, m.orderNumber), 2, "10");
    ASSERT_EQ(draft.GetJoins().size(), 1u);

    // Renaming: to another instance's alias in other letters is refused; the
    // same alias in other letters changes nothing.
    EXPECT_EQ(draft.RenameInstance(order, "client"), CSqlViewDraft::RenameResult::kInUse);
    EXPECT_EQ(draft.RenameInstance(order, "commande"), CSqlViewDraft::RenameResult::kUnchanged);
    // Entries refer to the instance and not to its alias text, so the columns and selections
    // already made read "C.NUM" afterwards without being rebuilt.
    EXPECT_EQ(draft.RenameInstance(order, "C"), CSqlViewDraft::RenameResult::kRenamed);
    EXPECT_EQ(S(draft.MakeUniqueAlias("c")), "c_1");

    // Everything that uses an entry of CLIENT goes with it: the join, the NOM column and the
    // selection on NOM. What rests on COMMANDE alone stays.
    draft.RemoveTable(client);
    EXPECT_EQ(draft.GetTables().size(), 1u);
    EXPECT_TRUE(draft.GetJoins().empty());
    EXPECT_EQ(Results(draft), (std::vector<std::string>{"NUM<-C.NUM", "TOTAL=1 + 1"}));
    ASSERT_EQ(draft.GetSelections().size(), 1u);
    EXPECT_EQ(S(draft.ColumnReference(static_cast<DWORD>(draft.GetSelections()[0]->m_lColumn))), "C.NUM");
}

TEST(SqlViewDraft, MovingSelectedLinesKeepsBlocksTogether)
{
    struct Case {
        std::vector<bool> selected;
        bool up;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{false, true, true, false}, true, {1, 2, 0, 3}},
        {{true, false, true, false}, true, {0, 2, 1, 3}},  // the first cannot rise
        {{false, true, false, true}, false, {0, 2, 1, 3}}, // the last cannot sink
        {{true, true, false, false}, false, {2, 0, 1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> items{0, 1, 2, 3};
        std::vector<bool> selected = c.selected;
        CSqlViewDraft::MoveSelected(items, selected, c.up);
        EXPECT_EQ(items, c.expected);
    }
}

TEST(SqlViewDraft, ThePreviewIsTheStatementOfTheCopy)
{
    Model m;
    Draft draft(&m.doc, m.view);
    CSqlTable* client = draft.AddTable(m.client, TRUE, "CL");
    CSqlTable* order = draft.AddTable(m.order, TRUE, CString());
    draft.AddEntriesAsResultColumns({Entry(draft, client, m.clientName), Entry(draft, order, m.orderNumber)});
    // The operator is a code: 0 gives "=", 1 gives "<>" and 2 gives ">", as the statement below
    // shows.
    draft.AddSelection(Entry(draft, client, m.clientName), 1, "'X'");
    CSqlSelection* second = draft.AddSelection(Entry(draft, order, m.orderNumber), 2, "10");
    // The connector belongs to the selection before it: the OR set on the first one is printed at
    // the end of its line and links it to the second. The parentheses are counts, one opening and
    // one closing here.
    draft.GetSelections()[0]->m_strConnector = "OR";
    second->m_wOpenParenthesis = second->m_wCloseParenthesis = 1;
    // The order's implied join finds the client under its alias.
    EXPECT_EQ(S(draft.BuildPreviewSql()), "CREATE VIEW V (NOM, NUM) AS\r\n"
                                          "SELECT CL.NOM, COMMANDE.NUM\r\n"
                                          "FROM CLIENT CL, COMMANDE\r\n"
                                          "WHERE\r\n"
                                          "     CL.ID = COMMANDE.CLIENT_ID AND\r\n"
                                          "     CL.NOM <> 'X' OR\r\n"
                                          "     (COMMANDE.NUM > 10);\r\n");
    // An unnamed "*" column drops the name list and lets the aliases through.
    draft.AddResultColumn("TOTAL", "COUNT(*)", 0);
    draft.AddEntriesAsResultColumns({Entry(draft, client, nullptr)});
    const std::string text = S(draft.BuildPreviewSql());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // CL.NOM is gone because CL.* replaced it, and COUNT(*) is printed without its name TOTAL.
    EXPECT_EQ(text.rfind("CREATE VIEW V AS\r\nSELECT COMMANDE.NUM NUM, COUNT(*), CL.*\r\n", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 3), ";\r\n");
    // Only "*" and expressions: every column.
    Draft bare(&m.doc, m.view);
    bare.AddResultColumn("UN", "1", 0);
    // The single column is an expression without a source, so the select list becomes "*", while
    // the view still names its column UN. With no instance the FROM clause is empty.
    EXPECT_EQ(S(bare.BuildPreviewSql()), "CREATE VIEW V (UN) AS\r\nSELECT *\r\nFROM ;\r\n");
}

TEST(SqlViewDraft, OkWritesColumnsConditionsAndSourcesInOneUndoBlock)
{
    Model m;
    {
        // The copy lives in its own block, so the checks that follow read the view alone, after
        // the copy has been destroyed.
        Draft draft(&m.doc, m.view);
        draft.Load();
        CSqlTable* client = draft.AddTable(m.client, TRUE, "CL");
        CSqlTable* order = draft.AddTable(m.order, TRUE, CString());
        draft.AddEntriesAsResultColumns({Entry(draft, client, m.clientName), Entry(draft, order, nullptr)});
        draft.AddResultColumn("TOTAL", "1 + 1", 0);
        draft.AddSelection(Entry(draft, client, m.clientName), 0, "'A'");
        draft.Apply();
    }
    // A "*" column is stored as an attribute whose name holds the id of its table in parentheses,
    // followed by "_*".
    EXPECT_EQ(ColumnNames(m.view), (std::vector<std::string>{"NOM", "(" + std::to_string(m.order->GetId()) + ")_*",
                                                             "TOTAL"}));
    CAttribut* name = m.view->GetAttributeAt(0);
    EXPECT_EQ(name->GetOriginAttribute(), m.clientName);
    EXPECT_EQ(name->GetSourceTable(), m.client);
    // The alias of the instance is kept in the attribute's logical name. It is needed to find the
    // right instance again when the view is reopened.
    EXPECT_EQ(S(name->GetLogicalName()), "CL");
    // "*" stands for no attribute in particular, so the origin is null and the source table alone
    // says where it comes from.
    EXPECT_EQ(m.view->GetAttributeAt(1)->GetOriginAttribute(), nullptr);
    EXPECT_EQ(m.view->GetAttributeAt(1)->GetSourceTable(), m.order);
    EXPECT_EQ(S(m.view->GetAttributeAt(2)->GetExpression()), "1 + 1");
    ASSERT_EQ(m.view->GetJoinCount(), 1);
    EXPECT_EQ(S(m.view->GetJoinAt(0)->m_strFirstAlias), "CL");
    // COMMANDE kept its default alias, the table name, and that is stored as an empty string. CL
    // differs from the table name and is written out.
    EXPECT_EQ(S(m.view->GetJoinAt(0)->m_strSecondAlias), "");
    // In the view the join holds attribute ids. The entry numbers of the copy mean nothing once it
    // is gone.
    EXPECT_EQ(m.view->GetJoinAt(0)->m_lFirstColumn, m.clientId->GetId());
    ASSERT_EQ(m.view->GetSelectionCount(), 1);
    EXPECT_EQ(S(m.view->GetSelectionAt(0)->m_strAlias), "CL");
    EXPECT_EQ(m.view->GetTableCodeCount(), 2);
    // Apply also updates the source tables, which list the views built on them.
    EXPECT_EQ(m.client->GetUsingViewCount(), 1);
    EXPECT_EQ(m.order->GetUsingViewCount(), 1);
    ASSERT_NE(m.doc.GetUndoBlock(), nullptr);

    // Opened again, OK unchanged keeps every attribute and its id.
    std::vector<LONG> ids;
    for (int i = 0; i < m.view->GetAttributeCount(); ++i)
        ids.push_back(m.view->GetAttributeAt(i)->GetId());
    {
        Draft again(&m.doc, m.view);
        again.Load();
        // Load must rebuild aliases, the "*" column and the expression from the stored attributes,
        // since nothing else remains of the first copy.
        EXPECT_EQ(Results(again), (std::vector<std::string>{"NOM<-CL.NOM", "<-COMMANDE.*", "TOTAL=1 + 1"}));
        EXPECT_EQ(again.GetJoins().size(), 1u);
        again.Apply();
    }
    std::vector<LONG> after;
    for (int i = 0; i < m.view->GetAttributeCount(); ++i)
        after.push_back(m.view->GetAttributeAt(i)->GetId());
    // Equal ids show that Apply reuses the existing attributes. Deleting and creating them again
    // would give the same names but break whatever refers to them by id.
    EXPECT_EQ(after, ids);
    EXPECT_EQ(m.view->GetJoinCount(), 1);
    EXPECT_EQ(m.view->GetSelectionCount(), 1);

    // Removing both instances drops their columns, conditions and the view from their using views.
    {
        Draft draft(&m.doc, m.view);
        draft.Load();
        // Each removal changes the map, so the first entry is fetched anew on every pass instead
        // of keeping an iterator.
        while (!draft.GetTables().empty())
            draft.RemoveTable(draft.GetTables().begin()->second.get());
        draft.Apply();
    }
    EXPECT_EQ(ColumnNames(m.view), std::vector<std::string>{"TOTAL"});
    EXPECT_EQ(m.view->GetJoinCount(), 0);
    EXPECT_EQ(m.view->GetSelectionCount(), 0);
    // Without an instance the view has no source table left, and both tables must in turn forget
    // the view.
    EXPECT_EQ(m.view->GetTableCodeCount(), 0);
    EXPECT_EQ(m.client->GetUsingViewCount(), 0);
    EXPECT_EQ(m.order->GetUsingViewCount(), 0);

    // One undo brings the last OK back whole.
    ASSERT_TRUE(m.doc.Undo());
    EXPECT_EQ(ColumnNames(m.view).size(), 3u);
    EXPECT_EQ(m.view->GetJoinCount(), 1);
    EXPECT_EQ(m.view->GetSelectionCount(), 1);
    EXPECT_EQ(m.view->GetTableCodeCount(), 2);
    EXPECT_EQ(m.client->GetUsingViewCount(), 1);
    EXPECT_EQ(m.order->GetUsingViewCount(), 1);
}

TEST(SqlViewDraft, OkAsksBeforeDroppingAStoredText)
{
    // A new model is built for each answer, since the first pass may have dropped the stored text.
    for (BOOL answer : {TRUE, FALSE}) {
        Model m;
        CString text;
        m.view->GetSqlText(&text, FALSE, TRUE); // generated and kept
        ASSERT_FALSE(m.view->GetStoredText().IsEmpty());
        Draft draft(&m.doc, m.view);
        draft.answer = answer;
        draft.AddResultColumn("UN", "1", 0);
        draft.Apply();
        // The question is put exactly once, whatever the reply.
        EXPECT_EQ(draft.questions, std::vector<UINT>{9506});
        // The stored text is dropped on yes and kept on no, so its emptiness must equal the
        // answer.
        EXPECT_EQ(m.view->GetStoredText().IsEmpty(), answer);
    }
}
