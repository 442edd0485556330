// The SQL view's box: filled from the diagram's selection, its columns named
// once in the model, and its two editors reached by the view's commands.
#include "ToolFixture.h"

#include "diagram/viewers/TableFigure.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "support/model/RelationalDialogDouble.h"

#include <string>
#include <vector>

using vtest::AddAttribute;
using vtest::AddTable;

namespace {

// The application's editor records the views whose SQL text it shows.
class EditorApplication : public vtest::ApplicationWithTools {
public:
    void OpenSqlTextEditor(CMessageObject* view, const CSQLFormater* formatter) override
    {
        opened.push_back(view);
        formatters.push_back(formatter);
    }
    std::vector<CMessageObject*> opened;
    std::vector<const CSQLFormater*> formatters;
};

// A figure that stands for a link in the selection.
class CLinkStandIn : public CViewerMethodObject {};

class SqlViewFigure : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            questions.push_back(std::string(request.text));
            return answer;
        });
        vue = AddTable<CVueSQL>(*doc, "V", new CVueSQL);
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previous);
        ToolTest::TearDown();
    }
    CFigure* Show(CMessageObject* object, CRect rect = CRect(10, 10, 80, 60))
    {
        CFigure* figure = sub->AddFigure(object, FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    CViewerVueSQL* Build(std::initializer_list<CFigure*> selected)
    {
        auto* box = static_cast<CViewerVueSQL*>(Show(vue, CRect(300, 10, 360, 60)));
        sub->ClearSelection();
        for (CFigure* figure : selected)
            sub->AddToSelection(figure);
        box->BuildFromSelection();
        return box;
    }
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    std::vector<CString> ColumnNames() const
    {
        std::vector<CString> names;
        for (int position = vue->GetFirstAttributePos(); position >= 0;)
            names.push_back(vue->GetNextAttribute(position)->GetName());
        return names;
    }

    EditorApplication editor;
    MessageBoxHandler previous;
    std::vector<std::string> questions;
    int answer = IDYES;
    CVueSQL* vue = nullptr; // owned by the document
};

} // namespace

TEST_F(SqlViewFigure, NothingSelectedAsksNothing)
{
    Build({});
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(vue->GetAttributeCount(), 0);
}

TEST_F(SqlViewFigure, AWholeTableGivesOneStarColumnAndItsSource)
{
    CTable* client = AddTable(*doc, "CLIENT");
    AddAttribute(*doc, client, "ID");
    CFigure* clientBox = Show(client);
    answer = IDNO;
    Build({clientBox});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(vue->GetAttributeCount(), 0);

    answer = IDYES;
    CViewerVueSQL* box = Build({clientBox});
    CString star;
    star.Format("V.(%lu)_*", static_cast<unsigned long>(client->GetId()));
    EXPECT_EQ(ColumnNames(), std::vector<CString>{star});
    EXPECT_EQ(vue->GetAttributeAt(0)->GetSourceTable(), client);
    ASSERT_EQ(vue->GetTableCodeCount(), 1);
    EXPECT_EQ(vue->GetTableCodeAt(0), client);
    EXPECT_EQ(client->GetUsingViewCount(), 1);
    // The column has its row in the view's box.
    EXPECT_NE(box->FindAttributFigure(vue->GetAttributeAt(0)), nullptr);
}

TEST_F(SqlViewFigure, PickedColumnsReplaceTheirTableAndKeepItsOrder)
{
    CTable* client = AddTable(*doc, "CLIENT");
    CAttribut* id = AddAttribute(*doc, client, "ID");
    CAttribut* name = AddAttribute(*doc, client, "NOM");
    CFigure* clientBox = Show(client);
    CFigure* nameRow = sub->AddFigure(name, FALSE);
    CFigure* idRow = sub->AddFigure(id, FALSE);
    // An attribute of that name exists already: the column takes "_1".
    auto* clash = new CAttribut;
    clash->SetName("V.NOM");
    doc->AddObject(clash);
    Build({clientBox, nameRow, idRow});
    EXPECT_EQ(ColumnNames(), (std::vector<CString>{"V.ID", "V.NOM_1"}));
    EXPECT_EQ(vue->GetAttributeAt(1)->GetOriginAttribute(), name);
}

TEST_F(SqlViewFigure, ASelfReferenceJoinsTheTableUnderANewAlias)
{
    CTable* staff = AddTable(*doc, "EMP");
    CAttribut* id = AddAttribute(*doc, staff, "ID");
    CAttribut* boss = AddAttribute(*doc, staff, "CHEF");
    CPatteCle* link = vtest::AddLink(*doc, staff, staff, {{boss, id}});
    CTable* taken = AddTable(*doc, "EMP_2"); // its name is in use: the alias goes on to "_3"
    auto* linkFigure = new CLinkStandIn;
    sub->AddFigure(linkFigure, FALSE);
    linkFigure->SetObject(link);
    Build({linkFigure, Show(taken, CRect(100, 100, 160, 150))});
    ASSERT_EQ(vue->GetJoinCount(), 1);
    const CSqlJointure* join = vue->GetJoinAt(0);
    EXPECT_EQ(join->m_lFirstColumn, id->GetId());
    EXPECT_EQ(join->m_lSecondColumn, boss->GetId());
    EXPECT_EQ(join->m_strSecondAlias, CString("EMP_3"));
    EXPECT_TRUE(join->m_strFirstAlias.IsEmpty());
    EXPECT_GE(vue->FindTableCode(staff->GetId()), 0);
}

TEST_F(SqlViewFigure, TheEditorCommandOpensTheViewsTextAndTheWizardCommandNot)
{
    CFigure* box = Show(vue);
    view->SelectFigure(box);
    Run(35055);
    Run(35055);
    ASSERT_EQ(editor.opened.size(), 2u);
    EXPECT_EQ(editor.opened[0], vue);
    auto* sqlBox = static_cast<CViewerVueSQL*>(box);
    EXPECT_NE(sqlBox->GetFormatter(), nullptr);
    // The editor colours the text with the figure's formatter.
    EXPECT_EQ(editor.formatters[0], sqlBox->GetFormatter());
    // A copy makes its own formatter at first use.
    CVRObject* copy = nullptr;
    sqlBox->Clone(&copy, 0, 0xFFFF, FALSE);
    EXPECT_EQ(static_cast<CViewerVueSQL*>(copy)->GetFormatter(), nullptr);
    delete copy;

    // "A&ssistant..." runs the wizard on the view, from its figure in this view.
    vtest::RelationalDialogDouble dialogs;
    std::vector<std::pair<CVueSQL*, CFigure*>> wizards;
    CDiagramState* wizardView = nullptr;
    dialogs.sqlViewWizard = [&](CVueSQL* wizardOn, CFigure* from, CDiagramState* in) {
        wizards.emplace_back(wizardOn, from);
        wizardView = in;
        return TRUE;
    };
    Run(20286);
    ASSERT_EQ(wizards.size(), 1u);
    EXPECT_EQ(wizards[0], std::make_pair(vue, box));
    EXPECT_EQ(wizardView, view);
    EXPECT_EQ(editor.opened.size(), 2u); // the wizard is not the text editor

    // Not for a table.
    CTable* table = AddTable(*doc, "T");
    view->SelectFigure(Show(table, CRect(200, 200, 260, 250)));
    Run(35055);
    Run(20286);
    EXPECT_EQ(editor.opened.size(), 2u);
    EXPECT_EQ(wizards.size(), 1u);
}
