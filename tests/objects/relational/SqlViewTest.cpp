/*
 * Tests CVueSQL: the SQL text it builds, its serialization, and how it follows deletions and
 * pastes. Most tests build a fresh Model, wire columns with AddColumn and conditions with Join and
 * Selection, then read the result through Text or the accessors. The order of calls matters
 * because a display text, once asked for, is kept by the view: columns added later do not show
 * until ClearSqlText. Tests that reload a view compare its texts or bytes with those taken before
 * the save.
 */
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "RelationalFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace vtest;

// A view column taken from `origin` of `source` (no origin: the whole source).
CAttribut* AddColumn(CMessageDoc& doc, CVueSQL* view, CTable* source, CAttribut* origin, const char* name,
                     const char* alias = "")
{
    // The column belongs to the view, while its source table and origin attribute lie elsewhere.
    // All these links are set by hand, on both sides, so a test that skips this helper has to fill
    // both lists itself.
    CAttribut* column = AddAttribute(doc, view, name, 0);
    column->SetSourceTable(source);
    if (origin) {
        column->SetOriginAttribute(origin);
        origin->InsertDerivedColumn(-1, column);
    } else {
        // With no origin there is no attribute to hold the back link, so the source table keeps
        // it.
        source->InsertLinkedAttributeCode(-1, column);
    }
    column->SetLogicalName(alias);
    // Keeps a source listed once however many columns come from it: A and B of T give FROM T, not
    // FROM T, T.
    if (view->FindTableCode(source->GetId()) < 0)
        view->InsertTableCode(-1, source);
    source->InsertViewCode(-1, view);
    return column;
}

// Copies ids, not pointers, so both attributes must already be in a table of the document. The
// texts expected below show operator 0 as =, 2 as >, 4 as >= and 5 as <=. The aliases are left for
// the caller to set on the result, which is handed over to the view by AddJoin.
CSqlJointure* Join(CAttribut* first, WORD op, CAttribut* second)
{
    auto* join = new CSqlJointure;
    join->m_lFirstColumn = first->GetId();
    join->m_lFirstTable = first->GetTableId();
    join->m_lSecondColumn = second->GetId();
    join->m_lSecondTable = second->GetTableId();
    join->m_wOperator = op;
    return join;
}

// The value enters the text as given, so a string literal must bring its own quotes: operator 0
// with "'x'" on K gives T.K = 'x'. The connector is the word between this condition and the next
// one, and it is not written when no condition follows.
CSqlSelection* Selection(CAttribut* column, WORD op, const char* value, const char* connector = "")
{
    auto* selection = new CSqlSelection;
    selection->m_lColumn = column->GetId();
    selection->m_lTable = column->GetTableId();
    selection->m_wOperator = op;
    selection->m_strValue = value;
    selection->m_strConnector = connector;
    return selection;
}

// Not a plain read: with forGeneration FALSE the view keeps the text it returns, and later calls
// answer from it. With statement TRUE the clauses stand on separate lines; with FALSE they form
// one line that ends in a space.
std::string Text(CVueSQL* view, BOOL forGeneration, BOOL statement)
{
    CString text;
    view->GetSqlText(&text, forGeneration, statement);
    return std::string(text.GetString());
}

// T (A, B, K composite of K1), U (C) and a view V on them.
struct Model {
    // Members are initialised in the order declared, so doc must stay first and each table must
    // come before its attributes. The pointers are shortcuts to objects added to doc, and no test
    // deletes them directly.
    CMessageDoc doc;
    CTable* t = AddTable(doc, "T");
    CAttribut* a = AddAttribute(doc, t, "A", 0);
    CAttribut* b = AddAttribute(doc, t, "B", 0);
    CAttribut* k = AddAttribute(doc, t, "K", 0);
    CTable* u = AddTable(doc, "U");
    CAttribut* c = AddAttribute(doc, u, "C", 0);
    CVueSQL* view = AddTable<CVueSQL>(doc, "V");

    Model()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        // Giving K a child is what makes it composite. The generation case in PiecesOfTheText
        // relies on this to see K dropped from the script.
        AddAttribute(doc, t, "K1", 0, k);
    }
};

} // namespace

TEST(SqlView, ColumnsOfOneTableGiveTheViewStatement)
{
    for (BOOL checkOption : {FALSE, TRUE}) {
        // A new model for each round: a view that had already shown its text would answer the
        // second round with the first one's check option.
        Model m;
        AddColumn(m.doc, m.view, m.t, m.a, "A");
        AddColumn(m.doc, m.view, m.t, m.b, "B");
        m.view->SetCheckOption(checkOption);
        const std::string expected = std::string("CREATE VIEW V (A, B) AS\r\nSELECT T.A, T.B\r\nFROM T\r\n") +
                                     (checkOption ? "WITH CHECK OPTION\r\n" : "");
        EXPECT_EQ(Text(m.view, FALSE, TRUE), expected);
        CString text;
        // Characteristic 303 gives the same string as the display statement, reported as a long
        // text.
        EXPECT_EQ(m.view->GetCharacteristic(nullptr, CVueSQL::kTypeCode, 303, text, 0, FALSE), kCaractLongText);
        EXPECT_EQ(std::string(text.GetString()), expected);
        // For database generation the head and the check option come from the driver.
        EXPECT_EQ(Text(m.view, TRUE, TRUE), "SELECT T.A, T.B\r\nFROM T\r\n");
    }
}

TEST(SqlView, PiecesOfTheText)
{
    // Each build function fills its own fresh Model, so no stored text or condition passes from
    // one case to the next. The name is printed when a case fails.
    struct Case {
        const char* name;
        std::function<void(Model&)> build;
        BOOL forGeneration;
        BOOL statement;
        const char* expected;
    };
    // In the first case, a column without origin named "(1)_*" stands for the whole table: the
    // select list becomes * and the view name is followed by no column list.
    const Case cases[] = {
        {"whole table",
         [](Model& m) { AddColumn(m.doc, m.view, m.t, nullptr, "(1)_*"); }, FALSE, TRUE,
         "CREATE VIEW V AS\r\nSELECT *\r\nFROM T\r\n"},
        {"join >= and aliases",
         [](Model& m) {
             // The alias renames the source, not the column: T enters the FROM list as "T X" and
             // the column is written X.A.
             AddColumn(m.doc, m.view, m.t, m.a, "A", "X");
             // Here the column name differs from its origin's, so the select list adds it after
             // the origin: U.C NOM.
             AddColumn(m.doc, m.view, m.u, m.c, "NOM");
             CSqlJointure* join = Join(m.a, 4, m.c);
             // The join carries its own alias for each side. With X set on the first side only,
             // the condition reads X.A >= U.C.
             join->m_strFirstAlias = "X";
             m.view->AddJoin(join);
         },
         FALSE, FALSE, "CREATE VIEW V AS\r\nSELECT X.A, U.C NOM FROM T X, U WHERE      X.A >= U.C "},
        {"composite last selection left out for generation",
         [](Model& m) {
             // K is composite, so its column, its join and its selection all stay out of the
             // script. What remains is T.A = U.C AND T.A > 1: the OR of the first selection goes
             // too, since nothing is left after it. No column is taken from U, which enters the
             // FROM list through the join.
             AddColumn(m.doc, m.view, m.t, m.a, "A");
             AddColumn(m.doc, m.view, m.t, m.k, "K");
             m.view->AddJoin(Join(m.a, 0, m.c));
             m.view->AddJoin(Join(m.k, 1, m.c));
             m.view->AddSelection(Selection(m.a, 2, "1", "OR"));
             m.view->AddSelection(Selection(m.k, 0, "'x'"));
         },
         TRUE, TRUE, "SELECT T.A\r\nFROM T, U\r\nWHERE\r\n     T.A = U.C AND\r\n     T.A > 1\r\n"},
        {"same chain for display",
         [](Model& m) {
             AddColumn(m.doc, m.view, m.t, m.a, "A");
             m.view->AddSelection(Selection(m.a, 2, "1", "OR"));
             CSqlSelection* last = Selection(m.k, 0, "'x'");
             // These are counts of parentheses, written around the condition: one of each gives
             // (T.K = 'x'). For display the composite K is kept, so the OR before it is kept as
             // well.
             last->m_wOpenParenthesis = last->m_wCloseParenthesis = 1;
             m.view->AddSelection(last);
         },
         FALSE, TRUE, "CREATE VIEW V (A) AS\r\nSELECT T.A\r\nFROM T\r\nWHERE\r\n     T.A > 1 OR\r\n     (T.K = 'x')\r\n"},
        {"table used only in a selection",
         [](Model& m) {
             AddColumn(m.doc, m.view, m.t, m.a, "A");
             m.view->InsertTableCode(-1, m.u);
             m.view->AddSelection(Selection(m.c, 5, "3"));
         },
         TRUE, TRUE, "SELECT T.A\r\nFROM T\r\nWHERE\r\n     U.C <= 3\r\n"},
    };
    for (const Case& c : cases) {
        Model m;
        c.build(m);
        EXPECT_EQ(Text(m.view, c.forGeneration, c.statement), c.expected) << c.name;
    }
    Model m;
    AddColumn(m.doc, m.view, m.t, nullptr, "(1)_*");
    EXPECT_TRUE(m.view->GetColumnNameList().IsEmpty());
    EXPECT_EQ(m.view->GetSelectList(TRUE), CString("*"));
}

TEST(SqlView, GeneratedTextStaysUntilEmptied)
{
    Model m;
    AddColumn(m.doc, m.view, m.t, m.a, "A");
    const std::string first = Text(m.view, FALSE, TRUE);
    AddColumn(m.doc, m.view, m.t, m.b, "B");
    // B is in the view by now, but the text stored by the first call is returned unchanged.
    EXPECT_EQ(Text(m.view, FALSE, TRUE), first);
    // The script is cut from the stored display text, not rebuilt from the columns, so it lacks B
    // too.
    EXPECT_EQ(Text(m.view, TRUE, TRUE), "SELECT T.A\r\nFROM T\r\n");
    m.view->ClearSqlText();
    EXPECT_EQ(Text(m.view, FALSE, TRUE), "CREATE VIEW V (A, B) AS\r\nSELECT T.A, T.B\r\nFROM T\r\n");

    // The editor's text: the generated one changes nothing, another makes user SQL.
    m.view->ReplaceSqlText(m.view->GetStoredText());
    EXPECT_FALSE(m.view->IsUserSql());
    m.view->ClearSqlText();
    // A table name between two \xA7 bytes is a reference to that table. The hex escape ends at T
    // because T is not a hex digit; a name beginning with a digit or a letter from A to F would be
    // read as part of the escape, and its literal would have to be split.
    m.view->ReplaceSqlText("SELECT 1 FROM \xA7T\xA7");
    EXPECT_TRUE(m.view->IsUserSql());
    EXPECT_TRUE(m.view->HasReferences());
    // Characteristic 1 is the name. After the rename the display text follows the reference and
    // shows T2, while GetSqlText still returns the text as it was entered, with T.
    m.t->SetCharacteristic(1, "T2");
    CString shown;
    m.view->GetDisplaySqlText(&shown, TRUE, nullptr);
    EXPECT_EQ(shown, CString("SELECT 1 FROM \xA7T2\xA7"));
    EXPECT_EQ(Text(m.view, FALSE, TRUE), "SELECT 1 FROM \xA7T\xA7");
    // A text set without parsing never shows an earlier coded text.
    m.view->SetSqlText("SELECT 2", FALSE, nullptr);
    m.view->GetDisplaySqlText(&shown, TRUE, nullptr);
    EXPECT_EQ(shown, CString("SELECT 2"));
}

TEST(SqlView, GenerationAndDisplayTextsAreNeverServedForEachOther)
{
    // Generation first, then display, then generation again, then after a reload.
    Model m;
    AddColumn(m.doc, m.view, m.t, m.a, "A");
    m.view->SetCheckOption(TRUE);
    const std::string generation = "SELECT T.A\r\nFROM T\r\n";
    const std::string display = "CREATE VIEW V (A) AS\r\nSELECT T.A\r\nFROM T\r\nWITH CHECK OPTION\r\n";
    EXPECT_EQ(Text(m.view, TRUE, TRUE), generation);
    // If the script were stored here, the next display call would return it without its CREATE
    // VIEW head and check option.
    EXPECT_TRUE(m.view->GetStoredText().IsEmpty()) << "a generation run freezes nothing";
    EXPECT_EQ(Text(m.view, FALSE, TRUE), display);
    // The display text is now stored, and the script has to be taken out of it without the head
    // and the WITH CHECK OPTION line.
    EXPECT_EQ(Text(m.view, TRUE, TRUE), generation);
    EXPECT_EQ(std::string(m.view->GetStoredText().GetString()), display);

    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.view->Serialize(ar); });
    CVueSQL back;
    Load(m.doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    // This view was never added to a document, so it is attached by hand before any text is asked
    // for.
    back.SetDocument(&m.doc);
    EXPECT_EQ(Text(&back, TRUE, TRUE), generation);
    EXPECT_EQ(Text(&back, FALSE, TRUE), display);
}

TEST(SqlView, AFrozenViewGeneratesTheSameScriptAfterAReopen)
{
    // Shown with A only (in either form), then given B and renamed: the script
    // follows the frozen text, before the save and after the reopen alike.
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    // The form in which the text is first shown decides the layout that is frozen, so both are
    // tried.
    for (BOOL statement : {TRUE, FALSE}) {
        SCOPED_TRACE(statement);
        Model m;
        m.doc.SetInteractive(FALSE);
        AddColumn(m.doc, m.view, m.t, m.a, "A");
        m.view->SetCheckOption(TRUE);
        const std::string shown = Text(m.view, FALSE, statement);
        AddColumn(m.doc, m.view, m.t, m.b, "B");
        // The stored text still says CREATE VIEW V after this. Only the object's name changes,
        // which is why the reopened document is searched for V2.
        m.view->SetCharacteristic(1, "V2");
        const std::string script = Text(m.view, TRUE, TRUE);
        EXPECT_EQ(script, statement ? "SELECT T.A\r\nFROM T\r\n" : "SELECT T.A FROM T ");
        // Once a text is frozen, the statement argument has no effect: a text shown on one line
        // gives a one-line script either way.
        EXPECT_EQ(Text(m.view, TRUE, !statement), script);

        const std::string path = dir.File("model.mld");
        ASSERT_TRUE(m.doc.OnSaveDocument(path.c_str()));
        CMessageDoc copy;
        copy.SetInteractive(FALSE);
        ASSERT_TRUE(copy.OnOpenDocument(path.c_str()));
        auto* back = DYNAMIC_DOWNCAST(CVueSQL, copy.FindObject(CVueSQL::kTypeCode, "V2"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Text(back, TRUE, TRUE), script);
        // Asked for with TRUE even when the text was frozen with FALSE: the stored text comes back
        // as it was first shown.
        EXPECT_EQ(Text(back, FALSE, TRUE), shown);
    }
}

TEST(SqlView, ArchiveVersionsAndClipboard)
{
    Model m;
    AddColumn(m.doc, m.view, m.t, m.a, "A");
    AddColumn(m.doc, m.view, m.u, m.c, "C");
    CSqlJointure* join = Join(m.a, 3, m.c);
    join->m_strSecondAlias = "Y";
    m.view->AddJoin(join);
    CSqlSelection* selection = Selection(m.b, 1, "'z'", "OR");
    selection->m_wOpenParenthesis = 1;
    m.view->AddSelection(selection);
    m.view->SetConsultation(FALSE);
    m.view->SetCheckOption(TRUE);
    m.view->SetQuery(TRUE);
    m.view->SetSqlText("SELECT \xA7T\xA7", TRUE, nullptr);
    ASSERT_TRUE(m.view->HasReferences());

    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.view->Serialize(ar); });
    // An empty document: loading and storing again must give the same bytes even though none of
    // the ids in them exist there.
    CMessageDoc fresh;
    CVueSQL back;
    Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Hex(Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), Hex(bytes));
    // Back in the source document the ids lead to real objects again, so table code 1 can be
    // compared with U itself.
    back.SetDocument(&m.doc);
    EXPECT_FALSE(back.IsConsultation());
    EXPECT_TRUE(back.HasCheckOption() && back.IsQuery() && back.HasReferences());
    ASSERT_EQ(back.GetTableCodeCount(), 2);
    EXPECT_EQ(back.GetTableCodeAt(1), m.u);
    ASSERT_EQ(back.GetJoinCount(), 1);
    EXPECT_EQ(back.FindJoin(m.a->GetId(), 3, m.c->GetId()), back.GetJoinAt(0));
    EXPECT_EQ(back.GetJoinAt(0)->m_strSecondAlias, CString("Y"));
    ASSERT_NE(back.FindSelection(m.b->GetId(), 1), nullptr);
    EXPECT_EQ(back.GetSelectionAt(0)->m_strConnector, CString("OR"));

    // 121: no query flag, no coded text; 136: the query flag but no coded text.
    for (WORD version : {121, 136}) {
        // The version is held by the document and governs both writing and reading, so the older
        // bytes are loaded through the same m.doc.
        m.doc.SetFileVersion(version);
        const auto older = Store(m.doc, [&](CArchive& ar) { m.view->Serialize(ar); });
        CVueSQL copy;
        Load(m.doc, older, [&](CArchive& ar) { copy.Serialize(ar); });
        // The query flag appears from version 122 on: 121 loads as FALSE, 136 as TRUE.
        EXPECT_EQ(copy.IsQuery(), version >= 122) << version;
        EXPECT_FALSE(copy.HasReferences()) << version;
        EXPECT_TRUE(copy.GetCodedText().IsEmpty()) << version;
        EXPECT_EQ(copy.GetStoredText(), m.view->GetStoredText()) << version;
        EXPECT_EQ(copy.GetSelectionCount(), 1) << version;
    }
    // Without this the clipboard transfer below would be written in the layout of version 136.
    m.doc.SetFileVersion(CMessageDoc::kCurrentFileVersion);

    // Through the clipboard the conditions carry names; the source list stays out.
    m.doc.SetClipboardMode(TRUE);
    const auto transfer = Store(m.doc, [&](CArchive& ar) { m.view->Serialize(ar); });
    m.doc.SetClipboardMode(FALSE);
    CMessageDoc target;
    target.SetClipboardMode(TRUE);
    CVueSQL pasted;
    Load(target, transfer, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetTableCodeCount(), 0);
    ASSERT_EQ(pasted.GetJoinCount(), 1);
    const CSqlJointure* j = pasted.GetJoinAt(0);
    // Ids mean nothing in another document, so a condition carries the qualified column name, the
    // table name and the table kind.
    EXPECT_EQ(j->m_strFirstColumnName, CString("T.A"));
    EXPECT_EQ(j->m_wFirstTableKind, CTable::kTypeCode);
    EXPECT_EQ(j->m_strSecondTableName, CString("U"));
    EXPECT_EQ(j->m_strSecondAlias, CString("Y"));
    EXPECT_EQ(j->m_wOperator, 3);
    EXPECT_EQ(pasted.GetSelectionAt(0)->m_strColumnName, CString("T.B"));
    // The loaded attributes were not inserted in any view or document, so the test frees them.
    // GetNext moves pos on before the delete.
    for (POSITION pos = pasted.GetPasteAttributes().GetHeadPosition(); pos;)
        delete pasted.GetPasteAttributes().GetNext(pos);

    // A copy made with identity owns its own conditions.
    CVRObject* clone = nullptr;
    m.view->Clone(&clone, 0, 0, TRUE);
    auto* twin = DYNAMIC_DOWNCAST(CVueSQL, clone);
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->GetJoinCount(), 1);
    // The pointers must differ: with a shared join, deleting the twin would leave the original
    // view with a dangling pointer.
    EXPECT_NE(twin->GetJoinAt(0), m.view->GetJoinAt(0));
    EXPECT_EQ(twin->GetSelectionAt(0)->m_wOpenParenthesis, 1);
    EXPECT_EQ(twin->GetStoredText(), m.view->GetStoredText());
    delete twin;
}

TEST(SqlView, ADeletedAttributeLeavesViewsOfViews)
{
    Model m;
    CAttribut* colA = AddColumn(m.doc, m.view, m.t, m.a, "A");
    AddColumn(m.doc, m.view, m.t, m.b, "B");
    m.view->AddJoin(Join(m.a, 0, m.c));
    m.view->AddJoin(Join(m.b, 0, m.c));
    m.view->InsertTableCode(-1, m.u);
    m.u->InsertViewCode(-1, m.view);
    auto* outer = AddTable<CVueSQL>(m.doc, "W");
    AddColumn(m.doc, outer, m.view, colA, "A");
    // W reads from V, yet its conditions name columns of T. Dropping T.A from V must therefore
    // reach the views built on V as well.
    outer->AddSelection(Selection(m.a, 0, "1"));
    outer->AddSelection(Selection(m.b, 0, "2"));
    // A loop of views (a damaged model) does not hang the walk.
    outer->InsertViewCode(-1, m.view);

    // Read before the drop, because colA no longer exists afterwards.
    const LONG columnId = colA->GetId();
    // Takes the attribute of T, not the view's own column. V loses its column A and the join A = C
    // but keeps B and its join; W loses the selection on A and keeps the one on B.
    m.view->DropAttribute(m.a);
    EXPECT_EQ(m.doc.FindById(columnId), nullptr);
    EXPECT_EQ(m.view->GetAttributeCount(), 1);
    ASSERT_EQ(m.view->GetJoinCount(), 1);
    EXPECT_EQ(m.view->GetJoinAt(0)->m_lFirstColumn, m.b->GetId());
    ASSERT_EQ(outer->GetSelectionCount(), 1);
    EXPECT_EQ(outer->GetSelectionAt(0)->m_lColumn, m.b->GetId());

    // Deleting a source table takes it out of the view's sources, and the
    // view out of its using-views list when the view goes.
    const LONG uId = m.u->GetId();
    ASSERT_EQ(m.view->GetTableCodeCount(), 2);
    m.doc.DeleteObject(m.u, 1);
    EXPECT_EQ(m.view->FindTableCode(uId), -1);
    EXPECT_EQ(m.view->GetTableCodeCount(), 1);
    m.doc.DeleteObject(m.view, 1);
    // Two columns of V were taken from T, yet no entry for V may remain in its list.
    EXPECT_EQ(m.t->GetUsingViewCount(), 0);
}

TEST(SqlView, PasteFindsObjectsByNameAndDropsTheRest)
{
    // Source: V on T (A, B), U (C) and W (Q); the target has no W.
    Model m;
    // Q is used by a column, a join and a selection, so each kind of item has one that cannot be
    // found in the target.
    CTable* w = AddTable(m.doc, "W");
    CAttribut* q = AddAttribute(m.doc, w, "Q", 0);
    AddColumn(m.doc, m.view, m.t, m.a, "A");
    AddColumn(m.doc, m.view, m.u, nullptr, "STAR");
    AddColumn(m.doc, m.view, w, q, "Q");
    m.view->AddJoin(Join(m.a, 0, m.c));
    m.view->AddJoin(Join(m.a, 0, q));
    m.view->AddSelection(Selection(m.b, 2, "1"));
    m.view->AddSelection(Selection(q, 2, "1"));
    m.doc.SetClipboardMode(TRUE);
    const auto bytes = Store(m.doc, [&](CArchive& ar) { m.view->Serialize(ar); });
    m.doc.SetClipboardMode(FALSE);

    CMessageDoc target;
    target.SetModelKind(CMessageDoc::kLogical);
    AddTable(target, "OTHER"); // ids apart from the source's
    CTable* t = AddTable(target, "T");
    CAttribut* a = AddAttribute(target, t, "A", 0);
    CAttribut* b = AddAttribute(target, t, "B", 0);
    CTable* u = AddTable(target, "U");
    CAttribut* c = AddAttribute(target, u, "C", 0);
    target.SetClipboardMode(TRUE);
    auto* view = new CVueSQL;
    Load(target, bytes, [&](CArchive& ar) { view->Serialize(ar); });
    target.SetClipboardMode(FALSE);
    // Ids are set to 0 before AddObject, here and for the columns below, so that no id from the
    // source model enters the target.
    view->SetId(0);
    ASSERT_TRUE(target.AddObject(view));
    CObList columns;
    // The pointers are copied to a local list, so the loop does not depend on the view's own list
    // while the columns are being placed.
    columns.AddTail(&view->GetPasteAttributes());
    for (POSITION pos = columns.GetHeadPosition(); pos;) {
        auto* column = static_cast<CAttribut*>(columns.GetNext(pos));
        column->SetId(0);
        ASSERT_TRUE(target.AddObject(column));
        view->InsertAttribute(-1, column);
        column->SetTable(view);
    }
    // Run last, once the view and its columns are in the target, because it looks up tables and
    // attributes there by name and rebuilds the links. Whatever names W finds nothing: three
    // columns become two, two joins become one and two selections become one.
    view->AdjustPastedNames(nullptr, view, CString());

    ASSERT_EQ(view->GetAttributeCount(), 2);
    CAttribut* colA = view->GetAttributeAt(0);
    EXPECT_EQ(colA->GetOriginAttribute(), a);
    EXPECT_EQ(colA->GetSourceTable(), t);
    EXPECT_EQ(a->GetDerivedColumnAt(0), colA);
    CString star;
    // A whole-table column is named after its source's id, so the paste has to rewrite the name
    // with the id of the target's U. With an id of 7 it would be V.(7)_*.
    star.Format("V.(%ld)_*", static_cast<long>(u->GetId()));
    EXPECT_EQ(view->GetAttributeAt(1)->GetName(), star);
    EXPECT_EQ(view->GetAttributeAt(1)->GetSourceTable(), u);
    // The source list does not travel through the clipboard, so these two entries come from the
    // pasted columns, in column order.
    ASSERT_EQ(view->GetTableCodeCount(), 2);
    EXPECT_EQ(view->GetTableCodeAt(0), t);
    EXPECT_EQ(u->GetUsingViewAt(0), view);
    ASSERT_EQ(view->GetJoinCount(), 1);
    EXPECT_NE(view->FindJoin(a->GetId(), 0, c->GetId()), nullptr);
    ASSERT_EQ(view->GetSelectionCount(), 1);
    EXPECT_EQ(view->GetSelectionAt(0)->m_lColumn, b->GetId());
    EXPECT_EQ(view->GetSelectionAt(0)->m_lTable, t->GetId());
}

TEST(SqlView, CharacteristicsEditionsAndPages)
{
    Model m;
    AddColumn(m.doc, m.view, m.t, m.a, "A");
    auto* outer = AddTable<CVueSQL>(m.doc, "W");
    AddColumn(m.doc, outer, m.view, m.view->GetAttributeAt(0), "A");
    struct Case {
        WORD code;
        int result;
        const char* text;
    };
    m.view->SetUserSql(TRUE);
    // Yes/no characteristics come back as the French words OUI and NON, with a result code that
    // differs from that of a plain text.
    for (const Case& c : {Case{304, kCaractYesNo, "OUI"}, Case{305, kCaractYesNo, "NON"},
                          Case{306, kCaractYesNo, "OUI"}, Case{1, kCaractText, "V"}}) {
        CString text;
        EXPECT_EQ(m.view->GetCharacteristic(nullptr, CVueSQL::kTypeCode, c.code, text, 0, FALSE), c.result);
        EXPECT_EQ(text, CString(c.text)) << c.code;
    }

    CResultatRequete results;
    int subKind = 0;
    EXPECT_EQ(outer->EnumerateForEdition(CAttribut::kTypeCode, subKind, &results), 1);
    EXPECT_EQ(results.GetResults().GetHead(), m.view->GetAttributeAt(0));
    // The results object is reused, so it is emptied before each new enumeration; otherwise
    // GetHead would still return the earlier object.
    results.RemoveAll();
    // The sub-kind sets the direction: 109 asked of W gives V, the view it reads from, while 0
    // asked of V gives W, the view that uses it.
    subKind = 109;
    EXPECT_EQ(outer->EnumerateForEdition(CVueSQL::kTypeCode, subKind, &results), 1);
    EXPECT_EQ(results.GetResults().GetHead(), m.view);
    results.RemoveAll();
    subKind = 0;
    EXPECT_EQ(m.view->EnumerateForEdition(CVueSQL::kTypeCode, subKind, &results), 1);
    EXPECT_EQ(results.GetResults().GetHead(), outer);

    for (auto [role, expected] : {std::pair<WORD, CObject*>{161, m.view}, {162, nullptr}, {163, nullptr}}) {
        CLienMetaModele link(CVueSQL::kTypeCode, role, 0, 0, "", CLienMetaModele::kForward);
        CResultatRequete found;
        outer->CollectLinkedObjects(&found, &link);
        // Roles 162 and 163 find nothing here, and GetHead must not be called on an empty list.
        EXPECT_EQ(found.GetResults().IsEmpty() ? nullptr : found.GetResults().GetHead(), expected) << role;
    }
    UINT title = 0, tmpl = 0;
    EXPECT_EQ(m.view->CreatePropertyPage(0, FALSE, nullptr, &title, &tmpl, nullptr), 2);
    EXPECT_EQ(tmpl, 25721u);
    EXPECT_EQ(m.view->GetKindLabelId(), 5070u);
    EXPECT_EQ(m.view->GetDefaultNameId(), 18520u);
    EXPECT_EQ(m.view->GetExtraButtonCommand(), 20301u);
}

TEST(SqlView, ALogicalModelWithAViewSavesAndReopensByteForByte)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    Model m;
    m.doc.SetInteractive(FALSE);
    AddColumn(m.doc, m.view, m.t, m.a, "A");
    m.view->AddJoin(Join(m.a, 0, m.c));
    m.view->AddSelection(Selection(m.b, 0, "1"));
    // Asking for the display text before the save stores it in the view, so the file holds it and
    // the reopened view must return the same string.
    std::string generated = Text(m.view, FALSE, TRUE);
    const std::string path = dir.File("model.mld");
    ASSERT_TRUE(m.doc.OnSaveDocument(path.c_str()));
    // Read now, because the second save goes to the same path and overwrites this file.
    const auto saved = vtest::ReadAll(path);

    CMessageDoc copy;
    copy.SetInteractive(FALSE);
    ASSERT_TRUE(copy.OnOpenDocument(path.c_str()));
    auto* back = DYNAMIC_DOWNCAST(CVueSQL, copy.FindObject(CVueSQL::kTypeCode, "V"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetJoinCount(), 1);
    EXPECT_EQ(Text(back, FALSE, TRUE), generated);
    ASSERT_TRUE(copy.OnSaveDocument(path.c_str()));
    const auto again = vtest::ReadAll(path);
    ASSERT_EQ(again.size(), saved.size());
    // The sizes are compared over the whole file, the contents only up to the closing record.
    EXPECT_EQ(Hex(vtest::ModelBytesBeforeClosingRecord(again, "model")),
              Hex(vtest::ModelBytesBeforeClosingRecord(saved, "model")));
}
