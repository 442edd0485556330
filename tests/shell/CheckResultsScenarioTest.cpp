// F7 in the running program: the default profile's run opens the model's
// check-results window, the coherence navigator follows it, and the window
// goes with the model. Ctrl+F7: a profile added and defined in the library's
// dialogs, run on a small conceptual model, its messages followed to their
// figures; a double click leads back to the model's window.
#include "WorkbenchScenario.h"

#include "checks/views/ControlesDoc.h"
#include "checks/views/ControlesView.h"
#include "checks/views/DialogCoherence.h"
#include "checks/views/DialogDefinitionControle.h"
#include "checks/views/DialogSelectionControle.h"
#include "checks/views/CheckMessageListBox.h"
#include "controls/frame/MessageStatusBar.h"
#include "diagram/view/MessageView.h"
#include "checks/views/CheckProfileChoice.h"
#include "dialogs/diagram/DeletionDialogs.h"
#include "workspace/views/DialogNouveauModele.h"
#include "document/ListControles.h"
#include "document/MessageDoc.h"
#include "platform/core/DocTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "support/model/ConceptualFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST_F(WorkbenchScenario, F7WithTheDefaultProfileShowsThreeZeroCounts)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    const CString model = view->GetDocument()->GetModelName();

    Command(kCmdCheckModel);
    auto* results = dynamic_cast<CControlesView*>(view->GetCheckResultsView());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetModelView(), view);
    CString counts;
    counts.Format(GetDLLText(3586), 0, 0, 0);
    EXPECT_EQ(Frame()->GetStatusBar()->GetPaneText(0), model + " : " + counts);
    EXPECT_EQ(Frame()->GetStatusBar()->GetPaneBkColor(0), RGB(255, 255, 0));
    CDialogCoherence* navigator = Frame()->GetCoherenceNavigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetOwner(), results);
    EXPECT_TRUE(navigator->IsWindowVisible());

    // "Cacher browser" and "Montrer browser" of the frame.
    Command(33016);
    EXPECT_FALSE(navigator->IsWindowVisible());
    Command(33015);
    EXPECT_TRUE(navigator->IsWindowVisible());

    // The profile library read again: the results windows close first, the next run opens another.
    CDocTemplate* resultsTemplate = m_app->GetCheckResultsTemplate();
    ASSERT_NE(resultsTemplate, nullptr);
    EXPECT_NE(resultsTemplate->GetFirstDocPosition(), nullptr);
    ReloadCheckProfileList(nullptr, CString(), 1);
    Pump();
    EXPECT_EQ(resultsTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(view->GetCheckResultsView(), nullptr);
    Command(kCmdCheckModel);
    ASSERT_NE(view->GetCheckResultsView(), nullptr);

    // The model closes: its results window goes, the navigator hides.
    EXPECT_NE(resultsTemplate->GetFirstDocPosition(), nullptr);
    view->GetDocument()->OnCloseDocument();
    Pump();
    EXPECT_EQ(resultsTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(navigator->GetOwner(), nullptr);
    EXPECT_FALSE(navigator->IsWindowVisible());
    Quit();
}

// The lines of a window's list, as shown.
std::vector<CString> ListLines(CWnd& window, UINT id)
{
    std::vector<CString> lines;
    auto* list = DYNAMIC_DOWNCAST(CListBox, window.GetDlgItem(static_cast<int>(id)));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text);
    }
    return lines;
}

// Only the lines `wanted` answers for are selected, as a click and Ctrl+clicks do.
template <typename Wanted> void SelectLines(CWnd& window, UINT id, Wanted wanted)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, window.GetDlgItem(static_cast<int>(id)));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        list->SetSel(i, wanted(*list, i, text));
    }
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->m_hWnd));
}

// A results line as "heading <message id>", "heading <object>", "<object>" or "summary".
std::vector<std::string> ResultLines(CCheckMessageListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        const auto* record = static_cast<CControleMessage*>(list.GetItemDataPtr(i));
        const std::string object = record->GetObject() ? record->GetObject()->GetDisplayName(" ", TRUE).ToUtf8() : "";
        if (record->GetCode() != 0)
            lines.push_back(object);
        else if (record->GetObject())
            lines.push_back("heading " + object);
        else if (record->GetMessageId() != 0)
            lines.push_back("heading " + std::to_string(record->GetMessageId()));
        else
            lines.push_back("summary");
    }
    return lines;
}

const CMessageObject* SelectedObject(CCheckMessageListBox& list)
{
    const CControleMessage* record = list.GetSelectedRecord();
    return record ? record->GetObject() : nullptr;
}

constexpr UINT kF4 = 0x73;
constexpr UINT kF7 = 0x76;
constexpr UINT kHome = 0x24;
constexpr UINT kSortByObject = 32864;

// CLIENT(NUM_CLIENT id, NOM), COMMANDE(NUM_COMMANDE id), PRODUIT(LIBELLE),
// PASSER CLIENT (0,n) / COMMANDE (1,1): PRODUIT has no identifier and no
// relation, COMMANDE nothing but its identifier. Each entity is drawn,
// PRODUIT far from the others.
TEST_F(WorkbenchScenario, CtrlF7DefinesAProfileAndItsRunListsEachCriterionsObjects)
{
    ASSERT_TRUE(Start());
    // The main window active, as the window manager leaves it: the keys go to the new model's view.
    Frame()->SetForegroundWindow();
    Pump();
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CWnd::GetFocus(), view);
    CMessageDoc* doc = view->GetDocument();
    vtest::ConceptualBuilder build{*doc};
    CEntite* client = build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    CEntite* commande = build.Entity("COMMANDE", {"NUM_COMMANDE"});
    CEntite* produit = build.Entity("PRODUIT", {}, {"LIBELLE"});
    CRelation* passer = build.Relation("PASSER");
    build.Leg(passer, client, CPatte::kZeroMany);
    build.Leg(passer, commande, CPatte::kOneOne);
    const struct {
        CEntite* entity;
        CRect rect;
    } drawn[] = {{client, CRect(20, 20, 140, 100)},
                 {commande, CRect(300, 20, 420, 100)},
                 {produit, CRect(1600, 1200, 1720, 1280)}};
    for (const auto& [entity, rect] : drawn) {
        CFigure* figure = view->GetActiveSubModel()->AddFigure(entity, FALSE);
        ASSERT_NE(figure, nullptr);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    doc->UpdateAllViews(nullptr);
    Pump();
    const CString model = doc->GetModelName();

    using Selection = CDialogSelectionControle;
    using Types = CPageControleObjetsTypes;
    using Criteria = CPageControleCriteres;
    m_driver.OnDialog(Selection::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, Selection::IDC_ADD);
        const std::vector<CString> profiles = ListLines(d, Selection::IDC_PROFILES);
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(Selection::IDC_PROFILES));
        ASSERT_EQ(profiles, (std::vector<CString>{"Cohérence", "P1"}));
        EXPECT_EQ(list->GetCurSel(), 1) << "the new profile is selected";
        CUiTestDriver::Click(d, Selection::IDC_DETAIL);
        CUiTestDriver::Click(d, IDOK);
    });
    m_driver.OnDialog(CDialogNomControle::IDD_NEW, [](CDialog& d) {
        d.SetDlgItemText(CDialogNomControle::IDC_NAME, "P1");
        CUiTestDriver::Click(d, IDOK);
    });
    m_driver.OnPropertySheet(Types::IDD, [](CPropertySheet& sheet) {
        CPropertyPage* types = CUiTestDriver::ShowPage(sheet, Types::IDD);
        ASSERT_NE(types, nullptr);
        SelectLines(*types, Types::IDC_EXCLUDED,
                    [](CListBox&, int, const CString& text) { return text == "Entité" || text == "Relation"; });
        CUiTestDriver::Click(*types, Types::IDC_ADD);
        const std::vector<CString> controlled = ListLines(*types, Types::IDC_CONTROLLED);
        for (const char* type : {"Entité", "Relation"})
            EXPECT_NE(std::find(controlled.begin(), controlled.end(), CString(type)), controlled.end()) << type;
        CPropertyPage* criteria = CUiTestDriver::ShowPage(sheet, Criteria::IDD);
        ASSERT_NE(criteria, nullptr);
        SelectLines(*criteria, Criteria::IDC_CRITERIA, [](CListBox& list, int i, const CString&) {
            return static_cast<const CCheckCriterion*>(list.GetItemDataPtr(i))->number == 50;
        });
        CUiTestDriver::Click(*criteria, Criteria::IDC_INFORMATION);
        CUiTestDriver::Click(sheet, IDOK);
    });
    ASSERT_TRUE(CUiTestDriver::SendKeyToFocus(kF7, CString(), FCONTROL));
    Pump();

    auto* results = dynamic_cast<CControlesView*>(view->GetCheckResultsView());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetDocument()->GetTitle(), "P1 : Contrôle du modèle " + model);
    CCheckMessageListBox& list = *results->GetList();
    EXPECT_EQ(ResultLines(list), (std::vector<std::string>{"heading 3087", "Entité PRODUIT", "heading 3088",
                                                           "Entité COMMANDE", "heading 3115", "Entité PRODUIT",
                                                           "summary"}));
    EXPECT_EQ(list.GetCurSel(), list.GetCount() - 1);
    CMessageStatusBar* bar = Frame()->GetStatusBar();
    EXPECT_EQ(bar->GetPaneText(0), model + " : 1 erreur(s), 1 avertissement(s), 1 information(s)");
    EXPECT_EQ(bar->GetPaneTextColor(0), RGB(0, 0, 0));
    EXPECT_EQ(bar->GetPaneBkColor(0), RGB(255, 255, 0));

    // Ctrl+Home typed in the results list: PRODUIT's error, its figure alone
    // selected and brought to the middle of the view at 1:1.
    view->SelectFigure(client->GetViewerAt(0));
    Pump();
    CUiTestDriver::SendKey(list, kHome, CString(), FCONTROL);
    Pump();
    EXPECT_EQ(SelectedObject(list), produit);
    ASSERT_EQ(view->GetSelectionCount(), 1);
    CFigure* figure = view->GetFirstSelected();
    EXPECT_EQ(figure->GetModelObject(), produit);
    EXPECT_EQ(view->GetZoom(), CDiagramState::kZoomOneToOne);
    CPoint centre = figure->GetRect().CenterPoint();
    view->LogicalToClient(&centre);
    CRect area(0, 0, 0, 0);
    view->GetClientRect(&area);
    EXPECT_LE(std::abs(centre.x - area.CenterPoint().x), 1) << centre.x;
    EXPECT_LE(std::abs(centre.y - area.CenterPoint().y), 1) << centre.y;
    EXPECT_EQ(bar->GetPaneText(0), "Erreur : Entité PRODUIT : L'entité n'a pas d'identifiant.");
    EXPECT_EQ(Frame()->GetCurrentModelView(), view);

    // F4 in the diagram view: the next message, COMMANDE's.
    CUiTestDriver::SendKey(*view, kF4);
    Pump();
    EXPECT_EQ(SelectedObject(list), commande);
    EXPECT_EQ(view->GetFirstSelected()->GetModelObject(), commande);

    // "Classement par Objet": COMMANDE's group first, the message kept.
    results->GetParentFrame()->SendMessage(WM_COMMAND, kSortByObject);
    Pump();
    EXPECT_EQ(ResultLines(list), (std::vector<std::string>{"heading Entité COMMANDE", "Entité COMMANDE",
                                                           "heading Entité PRODUIT", "Entité PRODUIT",
                                                           "Entité PRODUIT", "summary"}));
    EXPECT_EQ(SelectedObject(list), commande);

    // PRODUIT deleted from the model: its messages go, the counts follow.
    view->SelectFigure(produit->GetViewerAt(0));
    m_driver.OnDialog(CDialogSuppressionObjets::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    view->SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    Pump();
    ASSERT_EQ(doc->FindObject(CEntite::kTypeCode, "PRODUIT"), nullptr);
    EXPECT_EQ(ResultLines(list), (std::vector<std::string>{"heading Entité COMMANDE", "Entité COMMANDE", "summary"}));
    const auto* summary = static_cast<CControleMessage*>(list.GetItemDataPtr(list.GetCount() - 1));
    EXPECT_EQ(list.GetLineText(*summary), model + " : 0 erreur(s), 1 avertissement(s), 0 information(s)");
    m_boxAnswer = IDNO; // the model built here is not saved
    Quit();

    // The next start reads P1 from the library, as it was defined.
    ASSERT_TRUE(Start());
    const CControle* kept = Frame()->GetControles()->FindControle("P1", 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsKindControlled(1));
    EXPECT_TRUE(kept->IsKindControlled(2));
    ASSERT_NE(kept->FindItem(50, 1), nullptr);
    EXPECT_EQ(kept->FindItem(50, 1)->GetLevel(), kCheckInformation);
    Quit();
}

// Two models open, the results window of the first, the second one's window
// active: a double click in the results list brings the first model's
// window forward, then shows the line clicked.
TEST_F(WorkbenchScenario, ADoubleClickInTheResultsFirstActivatesTheirModelsWindow)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageView* checked = CurrentView();
    ASSERT_NE(checked, nullptr);
    Command(kCmdCheckModel);
    auto* results = dynamic_cast<CControlesView*>(checked->GetCheckResultsView());
    ASSERT_NE(results, nullptr);
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageView* other = CurrentView();
    ASSERT_NE(other, checked);
    ASSERT_EQ(Frame()->MDIGetActive(), other->GetParentFrame());
    Frame()->GetStatusBar()->SetPaneText(0, CString());

    CCheckMessageListBox& list = *results->GetList();
    CRect line;
    ASSERT_NE(list.GetItemRect(0, &line), LB_ERR); // the summary, the run's only line
    const CPoint at = line.CenterPoint();
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftDown, at);
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftDoubleClick, at);
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftUp, at);
    Pump();
    EXPECT_EQ(Frame()->MDIGetActive(), checked->GetParentFrame());
    EXPECT_EQ(Frame()->GetCurrentModelView(), checked);
    CString counts;
    counts.Format(GetDLLText(3586), 0, 0, 0);
    EXPECT_EQ(Frame()->GetStatusBar()->GetPaneText(0), checked->GetDocument()->GetModelName() + " : " + counts);
    m_boxAnswer = IDNO;
    Quit();
}

} // namespace
