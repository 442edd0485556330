// The SQL view wizard's three lists: what each line shows of its record.

#include "controls/relational/SqlViewWizardLists.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/SqlViewDraft.h"
#include "objects/relational/Table.h"
#include "DrawnLine.h"

#include <gtest/gtest.h>

namespace {

// Gives gtest a type that it can compare with literals and print readably on failure.
std::string S(const CString& text) { return std::string(text.GetString()); }

// A table T (A, B) in the wizard under the alias X.
struct Wizard {
    // Members are built in this order. The draft takes the address of doc and the view pointer, so
    // both must stand above it.
    CMessageDoc doc;
    CTable* table = new CTable;
    CAttribut* a = new CAttribut;
    CAttribut* b = new CAttribut;
    CVueSQL* view = new CVueSQL;
    CSqlViewDraft draft{&doc, view};
    CSqlTable* instance = nullptr;

    Wizard()
    {
        table->SetName("T");
        doc.AddObject(table);
        view->SetName("V");
        doc.AddObject(view);
        // Each attribute is linked both ways: the table lists it and it points back to the table.
        for (auto [attribute, name] : {std::pair{a, "T.A"}, std::pair{b, "T.B"}}) {
            attribute->SetName(name);
            doc.AddObject(attribute);
            table->InsertAttribute(-1, attribute);
            attribute->SetTable(table);
        }
        // Comes after the attributes are linked, so that the table is complete when the draft
        // takes it in.
        instance = draft.AddTable(table, FALSE, "X");
    }
    // Number of the draft's entry for an attribute under the alias X. A null attribute looks up id
    // 0, the entry of the whole table, which is shown as X.*. The entry found is dereferenced, so
    // the attribute must be one of T's.
    LONG Entry(CAttribut* attribute) const
    {
        return static_cast<LONG>(draft.FindColumnOfTable(instance, attribute ? attribute->GetId() : 0)->m_nNumber);
    }
};

} // namespace

TEST(SqlViewWizardLists, OperatorsAreDrawnWithTheirOwnTexts)
{
    // The texts carry their own spaces because a line is a plain concatenation of its parts. Code
    // 6 shows the same text as code 0.
    const std::pair<WORD, const char*> cases[] = {{0, " = "}, {1, " <> "}, {2, " > "}, {3, " < "},
                                                  {4, " => "}, {5, " <= "}, {6, " = "}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(S(WizardOperatorText(code)), text) << code;
}

TEST(SqlViewWizardLists, JoinsAndResultColumnsShowTheirReferences)
{
    Wizard w;
    CJoinListBox joins;
    joins.m_pWizard = &w.draft;
    CSqlJointure join;
    join.m_lFirstColumn = w.Entry(w.a);
    join.m_lSecondColumn = w.Entry(w.b);
    join.m_wOperator = 4;
    const CJoinListBox::Texts texts = joins.GetTexts(join);
    EXPECT_EQ(S(texts.left + texts.op + texts.right), "X.A => X.B");

    CViewColumnListBox columns;
    columns.m_pWizard = &w.draft;
    CSqlAttribut column;
    // With a source other than 0 the column shows that entry's reference and leaves the expression
    // out.
    column.m_nSource = static_cast<DWORD>(w.Entry(nullptr));
    column.m_strExpression = "unused";
    EXPECT_EQ(S(columns.GetTexts(column).first), "X.*");
    EXPECT_EQ(S(columns.GetTexts(column).second), "");
    // With source 0 the expression itself is the first text and the column's name the second.
    column.m_nSource = 0;
    column.m_strName = "TOTAL";
    column.m_strExpression = "A + B";
    EXPECT_EQ(S(columns.GetTexts(column).first), "A + B");
    EXPECT_EQ(S(columns.GetTexts(column).second), "TOTAL");
    // The mark: hollow for the default state, filled when shown, none when hidden.
    for (auto [state, mark] : {std::pair{0L, 0}, std::pair{1L, 1}, std::pair{2L, -1}}) {
        column.m_nDisplay = state;
        EXPECT_EQ(columns.GetTexts(column).mark, mark) << state;
    }
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF white = RGB(255, 255, 255);
    // Both texts start right of the mark, so the strip tested below holds nothing but the mark.
    columns.m_nFirstX = 10;
    columns.m_nSecondX = 100;
    column.m_nDisplay = 1;
    // On row 9, x 2 is the mark's centre and x 0 its rim. Together they tell a hollow mark, white
    // inside, from a filled one.
    EXPECT_EQ(DrawnLine(columns, &column).Pixel(2, 9), text); // a filled mark's centre
    column.m_nDisplay = 0;
    EXPECT_EQ(DrawnLine(columns, &column).Pixel(2, 9), white); // a hollow one
    EXPECT_EQ(DrawnLine(columns, &column).Pixel(0, 9), text);
    column.m_nDisplay = 2;
    EXPECT_FALSE(DrawnBetween(DrawnLine(columns, &column), 0, 6, white));
}

TEST(SqlViewWizardLists, ConditionsShowParenthesesAndConnectorsButNotAfterTheLast)
{
    Wizard w;
    CSelectionConditionListBox box;
    box.m_pWizard = &w.draft;
    CSqlSelection selection;
    selection.m_lColumn = w.Entry(w.a);
    selection.m_wOperator = 0;
    selection.m_strValue = "'v'";
    // The bars make empty parts visible and show which part each space belongs to.
    auto line = [&](BOOL last) {
        const CSelectionConditionListBox::Texts t = box.GetTexts(selection, last);
        return S(t.open + "|" + t.left + "|" + t.op + "|" + t.right + "|" + t.close + "|" + t.connector);
    };
    // m_strConnector is still unset here, and the line shows AND. For the last condition the
    // connector is dropped, even when OR is set as below.
    EXPECT_EQ(line(FALSE), "|X.A| = |'v'|| AND ");
    EXPECT_EQ(line(TRUE), "|X.A| = |'v'||");
    selection.m_strConnector = "OR";
    selection.m_wOpenParenthesis = 1;
    selection.m_wCloseParenthesis = 1;
    EXPECT_EQ(line(FALSE), " (|X.A| = |'v'|) | OR ");
    EXPECT_EQ(line(TRUE), " (|X.A| = |'v'|) |");
}
