// Figures that a dialog or a pane changes show the change at once, as a
// redraw (F5) would show it: each step is checked against a fresh paint of
// every window and against the view laid out again.

#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/TableFigure.h"
#include "diagram/viewers/ViewerPatte.h"
#include "foundation/Polylines.h"
#include "controls/general/CheckTreeListBox.h"
#include "dialogs/panes/LinkPanes.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "dialogs/relational/KeyTabs.h"
#include "dialogs/relational/OngletAttribut.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Table.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TestDriver.h"
#include "support/model/ConceptualFixtures.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>

#include <tuple>

// Cardinalities clicked in the pane of the selected leg show at each click,
// the old text cleared. A leg made "1,1" in the properties window: the
// relationship's other leg gets the functional dependency's arrowhead, drawn at once.
TEST_F(WorkbenchScenario, CardinalitiesAndTheArrowheadALegPaneGivesAreDrawnAtOnce)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    ASSERT_NE(CurrentView(), nullptr);
    CVuePartielle* subModel = CurrentView()->GetActiveSubModel();
    // CLIENT (0,n) CONCERNER (1,n) COMMANDE, drawn.
    vtest::ConceptualBuilder build{*CurrentModel()};
    CEntite* client = build.Entity("CLIENT", {"NUM_CLIENT"});
    CEntite* order = build.Entity("COMMANDE", {"NUM_COMMANDE"});
    CRelation* concern = build.Relation("CONCERNER");
    CPatte* clientLeg = build.Leg(concern, client, CPatte::kZeroMany);
    CPatte* orderLeg = build.Leg(concern, order, CPatte::kOneMany);
    auto* clientBox = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->AddFigure(client, FALSE));
    auto* orderBox = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->AddFigure(order, FALSE));
    auto* concernBox = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->AddFigure(concern, FALSE));
    ASSERT_TRUE(clientBox && orderBox && concernBox);
    clientBox->SetRect(20, 20, 110, 60);
    orderBox->SetRect(20, 300, 110, 340);
    concernBox->SetRect(200, 150, 290, 190);
    CViewerPatte* legFigures[2] = {};
    for (auto [leg, box, index] : {std::tuple{clientLeg, clientBox, 0}, std::tuple{orderLeg, orderBox, 1}}) {
        auto* figure = DYNAMIC_DOWNCAST(CViewerPatte, subModel->AddFigure(leg, FALSE));
        ASSERT_NE(figure, nullptr);
        figure->SetFirstEndFigure(concernBox);
        figure->SetSecondEndFigure(box);
        const POINT route[] = {concernBox->GetRect().CenterPoint(), box->GetRect().CenterPoint()};
        figure->AddPoints(route, 2, FALSE);
        concernBox->AddLinkFigure(figure, 1);
        box->AddLinkFigure(figure, 2);
        legFigures[index] = figure;
    }
    Command(kCmdRedraw);
    ASSERT_FALSE(orderLeg->GetSecondFlag());

    // The client's leg becomes "1,1": the order's leg is the one that gets the arrowhead.
    CurrentView()->SelectFigure(legFigures[0]);
    Command(ID_VR_PROPERTIES);
    CPropertiesWindow* properties = Frame()->GetPropertiesWindow();
    auto* pane = dynamic_cast<CPanePatte*>(properties->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    for (UINT choice : {CPatte::kOneMany, CPatte::kZeroOne, CPatte::kZeroMany}) {
        SCOPED_TRACE(choice);
        CUiTestDriver::Click(*pane, choice);
        Pump();
        EXPECT_EQ(clientLeg->GetCardinalityChoice(), choice);
        ExpectViewAsAfterRedraw();
    }
    pane->CheckRadioButton(CPatte::kOneOne, CPatte::kZeroMany, CPatte::kOneOne);
    properties->CommitPane();
    Pump();
    EXPECT_TRUE(orderLeg->GetSecondFlag());
    ExpectViewAsAfterRedraw();
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// Attributes created in the table sheet of a new table, its key empty, show
// in its figure at once, its key's first member among them.
TEST_F(WorkbenchScenario, AttributesMadeInTheTableSheetAreDrawnAtOnce)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    ASSERT_NE(CurrentView(), nullptr);
    CVuePartielle* subModel = CurrentView()->GetActiveSubModel();
    auto* table = new CTable;
    table->SetName("FOURNISSEUR");
    ASSERT_TRUE(CurrentModel()->AddObject(table));
    auto* key = new CClePrimaire;
    key->SetName("FOURNISSEUR.PK_FOURNISSEUR");
    ASSERT_TRUE(CurrentModel()->AddObject(key));
    key->SetTable(table, FALSE);
    table->SetPrimaryKey(key, TRUE);
    auto* figure = DYNAMIC_DOWNCAST(CViewerTable, subModel->AddFigure(table, FALSE));
    ASSERT_NE(figure, nullptr);
    figure->SetRect(60, 40, 160, 90);
    figure->SyncItemFigures();
    CurrentModel()->UpdateAllViews(nullptr);
    Pump();

    m_driver.OnPropertySheet(COngletAttribut::IDD, [](CPropertySheet& sheet) {
        auto* tab = DYNAMIC_DOWNCAST(COngletAttribut, sheet.GetActivePage());
        ASSERT_NE(tab, nullptr);
        tab->SetDlgItemText(COngletAttribut::IDC_NAME, "RAISON_SOCIALE");
        CUiTestDriver::Click(*tab, COngletAttribut::IDC_CREATE);
        // Ctrl+"&Créer": the key's first member.
        tab->SetDlgItemText(COngletAttribut::IDC_NAME, "ID_FOURNISSEUR");
        AfxSetHeldModifierKeys(FCONTROL);
        CUiTestDriver::Click(*tab, COngletAttribut::IDC_CREATE);
        AfxSetHeldModifierKeys(0);
        CUiTestDriver::Click(sheet, IDOK);
    });
    figure->OpenEditor(CurrentView(), -1);
    Pump();
    for (const char* name : {"FOURNISSEUR.RAISON_SOCIALE", "FOURNISSEUR.ID_FOURNISSEUR"}) {
        auto* attribute = DYNAMIC_DOWNCAST(CAttribut, CurrentModel()->FindObject(CAttribut::kTypeCode, name));
        ASSERT_NE(attribute, nullptr) << name;
        EXPECT_NE(figure->FindAttributFigure(attribute), nullptr) << name;
    }
    ExpectViewAsAfterRedraw();

    // The key tab adds a drawn attribute to the key: its row moves under the key block.
    auto* name = DYNAMIC_DOWNCAST(CAttribut, CurrentModel()->FindObject(CAttribut::kTypeCode, "FOURNISSEUR.RAISON_SOCIALE"));
    m_driver.OnPropertySheet(COngletClePrimaire::IDD, [name](CPropertySheet& sheet) {
        auto* tab = DYNAMIC_DOWNCAST(COngletClePrimaire, sheet.GetActivePage());
        ASSERT_NE(tab, nullptr);
        CCheckTreeListBox& candidates = tab->GetCandidates();
        candidates.SetSel(-1, FALSE);
        candidates.SetSel(candidates.FindLineByData(name), TRUE);
        tab->SendMessage(WM_COMMAND, MAKEWPARAM(COngletClePrimaire::IDC_CANDIDATES, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(candidates.GetSafeHwnd()));
        CUiTestDriver::Click(*tab, COngletClePrimaire::IDC_ADD);
        CUiTestDriver::Click(sheet, IDOK);
    });
    figure->OpenEditor(CurrentView(), CMainDialogAttribut::kPrimaryKeyTab);
    Pump();
    EXPECT_EQ(name->GetPrimaryKey(), key);
    ExpectViewAsAfterRedraw();
    m_boxAnswer = IDNO;
}

// A column the key tab adds to a parent's key is copied into the child
// table, whose box grows: the first paint after the sheet draws the link to
// the box as it has grown.
TEST_F(WorkbenchScenario, ALinkToABoxTheKeyTabGrowsIsDrawnToItsNewEdgeByTheFirstPaint)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    ASSERT_NE(CurrentView(), nullptr);
    CMessageDoc& doc = *CurrentModel();
    CVuePartielle* subModel = CurrentView()->GetActiveSubModel();
    // FOURNISSEUR (ID_FOURNISSEUR, RAISON_SOCIALE) referenced by PRODUIT through its key.
    CTable* supplier = vtest::AddTable(doc, "FOURNISSEUR");
    CAttribut* supplierId = vtest::AddAttribute(doc, supplier, "ID_FOURNISSEUR");
    CAttribut* name = vtest::AddAttribute(doc, supplier, "RAISON_SOCIALE", 30);
    vtest::AddKey(doc, supplier, {supplierId});
    CTable* product = vtest::AddTable(doc, "PRODUIT");
    vtest::AddKey(doc, product, {vtest::AddAttribute(doc, product, "ID_PRODUIT")});
    CPatteCle* link = vtest::DrawLink(doc, product, supplier);
    auto* supplierBox = DYNAMIC_DOWNCAST(CViewerTable, subModel->AddFigure(supplier, FALSE));
    auto* productBox = DYNAMIC_DOWNCAST(CViewerTable, subModel->AddFigure(product, FALSE));
    ASSERT_TRUE(supplierBox && productBox);
    // PRODUIT below and to the right: the link meets its top edge.
    supplierBox->SetRect(30, 30, 31, 31);
    productBox->SetRect(170, 170, 171, 171);
    for (CViewerTable* box : {supplierBox, productBox}) {
        box->SyncItemFigures();
        box->Invalidate();
    }
    ASSERT_NE(CreateLinkViewer(link, supplierBox, productBox), nullptr);
    Command(kCmdRedraw);
    const CRect before = productBox->GetRect();

    m_driver.OnPropertySheet(COngletClePrimaire::IDD, [name](CPropertySheet& sheet) {
        auto* tab = DYNAMIC_DOWNCAST(COngletClePrimaire, sheet.GetActivePage());
        ASSERT_NE(tab, nullptr);
        CCheckTreeListBox& candidates = tab->GetCandidates();
        candidates.SetSel(-1, FALSE);
        candidates.SetSel(candidates.FindLineByData(name), TRUE);
        tab->SendMessage(WM_COMMAND, MAKEWPARAM(COngletClePrimaire::IDC_CANDIDATES, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(candidates.GetSafeHwnd()));
        CUiTestDriver::Click(*tab, COngletClePrimaire::IDC_ADD);
        // The view behind the open sheet shows the key's new row already.
        std::string why;
        EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(&why)) << why;
        CUiTestDriver::Click(sheet, IDOK);
    });
    supplierBox->OpenEditor(CurrentView(), CMainDialogAttribut::kPrimaryKeyTab);
    // The screen after the first paint, before any other.
    std::string why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(&why)) << why;
    EXPECT_NE(productBox->GetRect(), before) << "the child's box was expected to grow";
    Pump();
    ExpectViewAsAfterRedraw();
    m_boxAnswer = IDNO;
}
