// The sub-model arrangement wizard (its proposals' tables moved, kept,
// deleted), the layout command of a logical model's view run through it,
// and the exit-conditions choice.

#include "controls/general/CheckTreeListBox.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/tools/Recuit.h"
#include "diagram/view/MessageView.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/diagram/ArrangementDialogs.h"
#include "document/MessageDoc.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// A table's figure of a fixed natural size (80 x 40), standing in for the
// real one; it can be told to fail when it is recomputed.
class CTableFigureDouble : public CViewerMessageObject {
    DECLARE_SERIAL(CTableFigureDouble)
public:
    // Static, because the figures are reached through the layout command and not one by one. It
    // outlives a test, so TearDown clears it.
    static inline BOOL s_bFail = FALSE;
    // An empty rectangle grows to 80 x 40 from its present corner, while one already set is kept.
    // The failure is thrown before the rectangle or the base class is touched.
    void Invalidate() override
    {
        if (s_bFail)
            throw CMemoryException();
        if (m_rect.IsRectEmpty())
            SetRect(m_rect.left, m_rect.top, m_rect.left + 80, m_rect.top + 40);
        CViewerMessageObject::Invalidate();
    }
};
IMPLEMENT_SERIAL(CTableFigureDouble, CViewerMessageObject, 0)

namespace {

using W = CDialogArrangementSousModeles;

// Sets up a logical document with one sub-model, "Principal", shown by a view in a real window.
// The tests then either send the view its layout command or open the wizard directly on the list
// of proposals.
class ArrangementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<CWindowDialogHosts>();
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc = std::make_unique<CMessageDoc>();
        doc->SetModelKind(CMessageDoc::kLogical);
        doc->SetInteractive(FALSE);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        view = new CMessageView;
        doc->AddView(view);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // windows.
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 600, 400),
                                 &parent, 1));
        // No frame opens the view here, so its initial update has to be called by hand.
        view->OnInitialUpdate();
    }
    // The windows go first, while the dialog hosts and the document still exist; the document is
    // released later with the members.
    void TearDown() override
    {
        CTableFigureDouble::s_bFail = FALSE;
        parent.DestroyWindow();
        host.reset();
    }

    // Adds a table to the document and, if asked, a figure for it in the main sub-model. Tests
    // that only look at the lists of the wizard leave the figure out.
    CTable* Table(const char* name, BOOL withFigure = TRUE)
    {
        auto* table = new CTable;
        table->SetName(name);
        doc->AddObject(table);
        if (withFigure) {
            auto* figure = new CTableFigureDouble;
            sub->AddFigure(figure, FALSE);
            // Figure and table must know each other: the figure needs its object, and RectOf finds
            // the figure through the table's viewers.
            figure->SetObject(table);
            table->AddViewer(figure);
            // A layout places the figures from 100 units on, so a figure still at (400, 400) shows
            // that nothing was laid out. The size is the natural 80 x 40, and being non-empty it
            // is kept by Invalidate.
            figure->SetRect(400, 400, 480, 440);
        }
        return table;
    }
    // The child is the first end and the parent the second; the last argument of InsertReference,
    // 1 or 2, names the matching end. The link is entered in both tables so that it can be found
    // from either.
    void Link(CTable* child, CTable* parentTable)
    {
        auto* link = new CPatteCle;
        doc->AddObject(link);
        link->SetFirstEnd(child);
        link->SetSecondEnd(parentTable);
        child->InsertReference(-1, link, 1);
        parentTable->InsertReference(-1, link, 2);
    }
    // Looks at the first figure only, which is enough as Table adds at most one; a table without a
    // figure gives an empty rectangle.
    static CRect RectOf(CTable* table)
    {
        int position = table->GetFirstViewerPosition();
        CFigure* figure = table->GetNextViewer(position);
        return figure ? figure->GetRect() : CRect();
    }
    // A proposal of a new sub-model of the document holding the tables.
    CRecuitGroupe* Proposal(const char* name, std::initializer_list<CTable*> held)
    {
        // The sub-model joins the document, so the wizard's changes to it can be checked there by
        // name.
        auto* subModel = new CVuePartielle(name);
        doc->AddSubModel(subModel);
        auto* proposal = new CRecuitGroupe;
        proposal->m_strName = name;
        proposal->m_pSubModel = subModel;
        for (CTable* table : held) {
            // The member lists hold plain pointers. The records are owned by the fixture and
            // outlast the proposals, which may share tables.
            records.push_back(std::make_unique<CRecuitObject>(table, nullptr));
            proposal->m_members.AddTail(records.back().get());
        }
        proposals.AddTail(proposal);
        return proposal;
    }
    // Runs the wizard; `act` works on it while it is open.
    INT_PTR Wizard(int mode, const std::function<void(W&)>& act)
    {
        // The handler is registered first because DoModal returns only once the dialog has been
        // closed, and it is `act` that closes it.
        driver.OnDialog(W::IDD, [&](CDialog& d) { act(static_cast<W&>(d)); });
        W wizard(mode, proposals, view);
        return wizard.DoModal();
    }
    // Selects the tree line (or the tables line) as a click would and tells the wizard.
    static void SelectProposalLine(W& w, int line, BOOL select = TRUE)
    {
        // Selecting a list box line from code sends no notification to the parent, so the message
        // is sent by hand; without it the wizard would not refresh its buttons and status.
        w.GetTree()->SetSel(line, select);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(W::IDC_PROPOSALS, LBN_SELCHANGE));
    }
    static void SelectTable(W& w, const char* name)
    {
        auto* list = static_cast<CListBox*>(w.GetDlgItem(W::IDC_TABLES));
        // Adds the line to the selection without clearing the others, so a test that wants one
        // table alone must deselect the rest first. The start index -1 searches the whole list.
        list->SetSel(list->FindStringExact(-1, name), TRUE);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(W::IDC_TABLES, LBN_SELCHANGE));
    }
    // The cast is unchecked, so the list passed must hold CRecuitObject entries, as m_members and
    // m_added do.
    static std::vector<CString> Names(const CObList& list)
    {
        std::vector<CString> names;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            names.push_back(static_cast<CRecuitObject*>(list.GetNext(pos))->m_pObject->GetName());
        return names;
    }
    // Deletes the groups alone: their sub-models were added to the document and their records
    // belong to the fixture. GetNext has moved on before each deletion, and the list is emptied
    // afterwards so that no dead pointer stays in it.
    void DeleteProposals()
    {
        for (POSITION pos = proposals.GetHeadPosition(); pos;)
            delete proposals.GetNext(pos);
        proposals.RemoveAll();
    }

    // Members are destroyed in reverse order, so the document goes before the style tables, the
    // application and the settings declared ahead of it.
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    CUiTestDriver driver;
    std::unique_ptr<CWindowDialogHosts> host;
    std::unique_ptr<CMessageDoc> doc;
    CVuePartielle* sub = nullptr;
    CWnd parent;
    CMessageView* view = nullptr;
    // The wizard works on this very list and may add or remove entries; what is left at the end is
    // for the test to delete.
    CObList proposals;
    std::vector<std::unique_ptr<CRecuitObject>> records;
};

TEST_F(ArrangementTest, LayoutCommandRunsThroughTheWizardAnsweredOk)
{
    CTable* client = Table("CLIENT");
    CTable* order = Table("COMMANDE");
    Link(order, client);
    CString status;
    // Starts as TRUE so that the check below fails if the handler never runs.
    BOOL okBeforeChoice = TRUE;
    driver.OnDialog(W::IDD, [&](CDialog& d) {
        auto& w = static_cast<W&>(d);
        okBeforeChoice = w.GetDlgItem(IDOK)->IsWindowEnabled();
        SelectProposalLine(w, 0);
        status = w.GetDlgItemText(W::IDC_STATUS);
        CUiTestDriver::Click(w, IDOK);
    });
    // The command goes through the view's own routing, as from a menu, so the view itself prepares
    // the proposal that the wizard shows.
    view->OnCmdMsg(33067, CN_COMMAND, nullptr, nullptr);
    // The wizard, then the progress of the annealing.
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{W::IDD, 5112}));
    EXPECT_FALSE(okBeforeChoice);
    EXPECT_EQ(status, GetDLLText(38114));
    // Cells as large as the largest figure, 100 units from the origin, 20 between.
    const int width = std::max(RectOf(client).Width(), RectOf(order).Width());
    // With figures of 80 x 40 the centres expected are (140, 120) for CLIENT and (140, 180) for
    // COMMANDE: the same column, with the child one cell and one gap lower.
    const int height = std::max(RectOf(client).Height(), RectOf(order).Height());
    // (Centred by integer halves: within a unit.)
    EXPECT_NEAR(RectOf(client).CenterPoint().x, 100 + width / 2, 1);
    EXPECT_NEAR(RectOf(client).CenterPoint().y, 100 + height / 2, 1);
    EXPECT_NEAR(RectOf(order).CenterPoint().x, 100 + width / 2, 1);
    EXPECT_NEAR(RectOf(order).CenterPoint().y, 100 + height + 20 + height / 2, 1);
    // The command must not leave an undo block open behind it.
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

TEST_F(ArrangementTest, ProposalLeftUnselectedIsNotLaidOut)
{
    CTable* client = Table("CLIENT");
    Table("COMMANDE");
    driver.OnDialog(W::IDD, [&](CDialog& d) {
        // OK is refused until a proposal is chosen: the button stays disabled.
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    view->OnCmdMsg(33067, CN_COMMAND, nullptr, nullptr);
    // Still the rectangle given by Table, so the cancelled wizard moved nothing.
    EXPECT_EQ(RectOf(client), CRect(400, 400, 480, 440));
}

// The mend: a failure during the layout tells its cause.
TEST_F(ArrangementTest, LayoutFailureShowsItsCause)
{
    Table("CLIENT");
    Table("COMMANDE");
    driver.OnDialog(W::IDD, [&](CDialog& d) {
        SelectProposalLine(static_cast<W&>(d), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    const SHORT shown = view->GetSubModelIndex();
    // Set once the tables exist, so that the failure falls within the command and not in the
    // preparation.
    CTableFigureDouble::s_bFail = TRUE;
    view->OnCmdMsg(33067, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    // After the failure the view must again show the sub-model it showed before the command.
    EXPECT_EQ(view->GetSubModelIndex(), shown);
}

TEST_F(ArrangementTest, TablesMoveBetweenProposalsOnceEach)
{
    // No figures are needed, as this test compares lists of tables and no positions.
    CTable* a = Table("A", FALSE);
    CTable* b = Table("B", FALSE);
    CTable* c = Table("C", FALSE);
    CRecuitGroupe* first = Proposal("P1", {a, b});
    CRecuitGroupe* second = Proposal("P2", {c});
    std::vector<CString> listed;
    Wizard(0, [&](W& w) {
        auto* list = static_cast<CListBox*>(w.GetDlgItem(W::IDC_TABLES));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            listed.push_back(text);
        }
        EXPECT_EQ(list->GetSel(0), 1) << "the first table is selected";
        // Lines: P1, A, B? No: collapsed, P1 then P2.
        ASSERT_EQ(w.GetTree()->GetCount(), 2);
        SelectProposalLine(w, 1); // P2
        // Index 0 is A itself, selected since the opening. It is cleared and then chosen again by
        // name, this time with the notification.
        list->SetSel(0, FALSE);
        SelectTable(w, "A");
        EXPECT_TRUE(w.GetDlgItem(W::IDC_ADD)->IsWindowEnabled());
        CUiTestDriver::Click(w, W::IDC_ADD);
        CUiTestDriver::Click(w, W::IDC_ADD); // not twice
        // Tables added in the wizard are kept in m_added, apart from m_members, which holds what
        // the proposal came with.
        EXPECT_EQ(Names(second->m_added), std::vector<CString>{"A"});
        CUiTestDriver::Click(w, W::IDC_ADD_ALL); // B joins, A and C are there already
        EXPECT_EQ(Names(second->m_added), (std::vector<CString>{"A", "B"}));
        EXPECT_EQ(Names(second->m_members), std::vector<CString>{"C"});

        // P2 expanded: P1, P2, A, B, C. "<" on the added A and on the held C.
        CCheckTreeListBox* tree = w.GetTree();
        ASSERT_EQ(tree->GetCount(), 5);
        // P2 itself is deselected first, so that the removal acts on the two table lines alone.
        SelectProposalLine(w, 1, FALSE);
        SelectProposalLine(w, 2);
        SelectProposalLine(w, 4);
        EXPECT_TRUE(w.GetDlgItem(W::IDC_REMOVE)->IsWindowEnabled());
        CUiTestDriver::Click(w, W::IDC_REMOVE);
        EXPECT_EQ(Names(second->m_added), std::vector<CString>{"B"});
        // Removal takes a table out of whichever list holds it: A left m_added, and C left
        // m_members. The lines remaining are P1, P2 and B.
        EXPECT_TRUE(second->m_members.IsEmpty());
        EXPECT_EQ(tree->GetCount(), 3);
        CUiTestDriver::Click(w, IDCANCEL);
    });
    EXPECT_EQ(listed, (std::vector<CString>{"A", "B", "C"}));
    // Adding A and B to P2 took nothing away from P1, so a table can stand in both.
    EXPECT_EQ(Names(first->m_members), (std::vector<CString>{"A", "B"}));
    DeleteProposals();
}

TEST_F(ArrangementTest, OkKeepsUnselectedProposalsWithoutTheirKeepFlagOrDeletesThem)
{
    CTable* a = Table("A", FALSE);
    CTable* b = Table("B", FALSE);
    // Mode 0 keeps the unselected proposal without asking. Mode 1 asks first: No keeps it, Yes
    // deletes it together with its sub-model.
    struct Case {
        int mode;
        int answer; // to question 61216, 0 when none is asked
        BOOL deleted;
    };
    for (const Case& c : {Case{0, 0, FALSE}, Case{1, IDNO, FALSE}, Case{1, IDYES, TRUE}}) {
        // Gives each run its own number in the messages: 0, then 17 for mode 1 with IDNO (7) and
        // 16 with IDYES (6).
        SCOPED_TRACE(c.mode * 10 + c.answer);
        CRecuitGroupe* kept = Proposal("Gardé", {a});
        CRecuitGroupe* left = Proposal("Laissé", {b});
        // Noted before the wizard runs, because the proposal itself may be gone afterwards.
        CVuePartielle* leftSubModel = left->m_pSubModel;
        int questions = 0;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest&) {
            ++questions;
            return c.answer;
        });
        EXPECT_EQ(Wizard(c.mode, [&](W& w) {
            if (c.mode != 0) {
                EXPECT_EQ(w.GetWindowText(), GetDLLText(51044));
            }
            SelectProposalLine(w, 0);
            CUiTestDriver::Click(w, IDOK);
        }), IDOK);
        EXPECT_EQ(questions, c.answer ? 1 : 0);
        EXPECT_TRUE(kept->m_bAnneal);
        if (c.deleted) {
            // The pointer `left` may not be used in this branch; the deletion is seen through the
            // list and the document.
            EXPECT_EQ(proposals.GetCount(), 1);
            EXPECT_EQ(doc->FindSubModelByName("Laissé"), nullptr);
        } else {
            ASSERT_EQ(proposals.GetCount(), 2);
            EXPECT_FALSE(left->m_bAnneal);
            EXPECT_EQ(doc->FindSubModelByName("Laissé"), leftSubModel);
            // The document serves the next round too, so the sub-models are taken out before new
            // ones of the same names arrive. Removing only detaches them, hence the separate
            // delete.
            doc->RemoveSubModel(leftSubModel);
            delete leftSubModel;
        }
        doc->RemoveSubModel(kept->m_pSubModel);
        delete kept->m_pSubModel;
        DeleteProposals();
    }
}

TEST_F(ArrangementTest, DeletingEveryProposalIsRefusedAndStatusTellsWhy)
{
    CTable* a = Table("A", FALSE);
    CTable* hubTable = Table("HUB", FALSE);
    CRecuitGroupe* isolated = Proposal("Isolés", {a});
    isolated->m_bIsolated = TRUE;
    CRecuitGroupe* hub = Proposal("HUB", {hubTable});
    // The hub has to be one of the proposal's own records, so it is taken from the member list.
    hub->m_pHub = static_cast<CRecuitObject*>(hub->m_members.GetHead());
    std::vector<CString> statuses;
    Wizard(0, [&](W& w) {
        SelectProposalLine(w, 0);
        statuses.push_back(w.GetDlgItemText(W::IDC_STATUS));
        SelectProposalLine(w, 0, FALSE);
        SelectProposalLine(w, 1);
        statuses.push_back(w.GetDlgItemText(W::IDC_STATUS));
        SelectProposalLine(w, 0);
        statuses.push_back(w.GetDlgItemText(W::IDC_STATUS)); // two chosen: no reason
        // Both lines are selected here, so the deletion would leave no proposal; one message
        // appears and the list keeps its two entries.
        CUiTestDriver::Click(w, W::IDC_DELETE_SUBMODEL);
        CUiTestDriver::Click(w, IDCANCEL);
    });
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(38116));
    EXPECT_EQ(proposals.GetCount(), 2);
    // The text has a place for the name of the table that the proposal is built around.
    CString around = GetDLLText(38113);
    around.Replace("%s", "HUB");
    EXPECT_EQ(statuses, (std::vector<CString>{GetDLLText(38111), around, CString()}));
    DeleteProposals();
}

TEST_F(ArrangementTest, CancelAfterANewSubModelKeepsIt)
{
    CTable* a = Table("A", FALSE);
    Proposal("P1", {a});
    EXPECT_EQ(Wizard(0, [&](W& w) {
        CUiTestDriver::Click(w, W::IDC_NEW_SUBMODEL);
        EXPECT_EQ(w.GetTree()->GetCount(), 2);
        CUiTestDriver::Click(w, IDCANCEL);
    }), IDCANCEL);
    ASSERT_EQ(proposals.GetCount(), 2);
    auto* added = static_cast<CRecuitGroupe*>(proposals.GetTail());
    // Even though the wizard was cancelled, the new proposal counts as an ordinary one and its
    // sub-model stays in the document.
    EXPECT_FALSE(added->m_bCreated);
    // "Principal" from SetUp and "P1" are the two already there, which makes the new one number 3.
    EXPECT_EQ(added->m_strName, CString("Sous-modèle3")); // two sub-models before it
    EXPECT_EQ(doc->FindSubModelByName(added->m_strName), added->m_pSubModel);
    DeleteProposals();
}

TEST(ExitConditionsDialog, ShowsTheFlagAndGivesTheChoice)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // Each starting value is tried, and the handler always picks the opposite button, so a dialog
    // that ignored either the flag or the choice would fail.
    for (int shown : {0, 1}) {
        CDialogConditionsSortie dialog;
        dialog.m_nShown = shown;
        UINT checked = 0;
        driver.OnDialog(CDialogConditionsSortie::IDD, [&](CDialog& d) {
            checked = d.IsDlgButtonChecked(CDialogConditionsSortie::IDC_SHOWN) ? CDialogConditionsSortie::IDC_SHOWN
                                                                                : CDialogConditionsSortie::IDC_HIDDEN;
            // The call checks one button of the range and clears the other, as a radio group
            // requires.
            d.CheckRadioButton(CDialogConditionsSortie::IDC_SHOWN, CDialogConditionsSortie::IDC_HIDDEN,
                               shown ? CDialogConditionsSortie::IDC_HIDDEN : CDialogConditionsSortie::IDC_SHOWN);
            CUiTestDriver::Click(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(checked, shown ? CDialogConditionsSortie::IDC_SHOWN : CDialogConditionsSortie::IDC_HIDDEN);
        // The choice is reversed: 0 becomes 1 and 1 becomes 0.
        EXPECT_EQ(dialog.m_nShown, 1 - shown);
    }
}

TEST_F(ArrangementTest, LookAsReviewed)
{
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    CTable* a = Table("CLIENT", FALSE);
    CTable* b = Table("COMMANDE", FALSE);
    CTable* c = Table("STOCK", FALSE);
    Proposal("Principal", {a, b});
    Proposal("Objets isolés", {c})->m_bIsolated = TRUE;
    Wizard(0, [&](W& w) {
        // A single isolated proposal is chosen so that the picture includes a status text; the
        // first one is expanded to show table lines as well.
        SelectProposalLine(w, 1);
        w.GetTree()->ExpandAll(w.GetTree()->GetItem(0));
        std::string why;
        // On a mismatch `why` receives the explanation that is printed with the failure.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(w, data + "dialog-20122.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(w, IDCANCEL);
    });
    DeleteProposals();
    driver.OnDialog(CDialogConditionsSortie::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-25281.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogConditionsSortie(nullptr).DoModal();
}

} // namespace
