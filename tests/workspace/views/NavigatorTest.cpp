// The hierarchical navigator on a processing model of the workspace: the
// top-level detailed units, expanding and collapsing them, the model's edits
// reaching the open tree, "Voir" on a unit shown nowhere, the pin, and the
// look of an expanded tree.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"
#include "workspace/views/DialogNavigateurHierarchique.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using N = CDialogNavigateurHierarchique;
using Lines = std::vector<std::string>;

const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/workspace/";

// "/m/flux.mga": GESTION.Commandes (shown in "Principal") is detailed by
// "Détail commandes", which shows GESTION.Saisir, itself detailed by
// "Détail saisie" showing GESTION.Valider; the domain Stocks (in
// "Principal") is detailed by "Détail stocks", which shows nothing; the
// domain Achats has a detail but no figure anywhere.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kProcessing);
        doc.SetPathName("/m/flux.mga");
        main = SubModel("Principal");
        orders = SubModel("Détail commandes");
        entry = SubModel("Détail saisie");
        stocks = SubModel("Détail stocks");
        CVuePartielle* purchases = SubModel("Détail achats");
        Detail(Place(new CActivite, "GESTION.Commandes", main), orders);
        Detail(Place(new CActivite, "GESTION.Saisir", orders), entry);
        Place(new CActivite, "GESTION.Valider", entry);
        Detail(Place(new CDomaineObject, "Stocks", main), stocks);
        auto* achats = new CDomaineObject;
        achats->SetName("Achats");
        doc.AddObject(achats);
        Detail(achats, purchases);
        ASSERT_TRUE(navigator.Create(nullptr));
    }
    void TearDown() override
    {
        navigator.DestroyWindow();
        GetWorkspaceProject().RemoveModelHeader(doc.GetHeader());
    }
    CVuePartielle* SubModel(const char* name)
    {
        auto* subModel = new CVuePartielle(name);
        doc.AddSubModel(subModel);
        return subModel;
    }
    CMessageObject* Place(CMessageObject* object, const char* name, CVuePartielle* subModel)
    {
        object->SetName(name);
        doc.AddObject(object);
        subModel->AddFigure(object, FALSE);
        return object;
    }
    void Detail(CMessageObject* object, CVuePartielle* subModel)
    {
        doc.GetHeader()->SetDetailSubModel(object->FindRegistration(), subModel->GetName(),
                                           static_cast<WORD>(subModel->GetCode()), doc.GetPathName());
    }
    void Join() { GetWorkspaceProject().AddModelHeader(doc.GetHeader()); }

    Lines Shown()
    {
        Lines lines;
        CHierarchyListBox& list = navigator.GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            const auto* line = static_cast<const CHierarchyLine*>(TreeRecordAt(list, i));
            lines.push_back(std::string(static_cast<size_t>(line->level - 1) * 2, ' ')
                            + CHierarchyListBox::LabelOf(*line).ToUtf8());
        }
        return lines;
    }
    void DoubleClick(int line)
    {
        CHierarchyListBox& list = navigator.GetList();
        list.SetCurSel(line);
        navigator.SendMessage(WM_COMMAND, MAKEWPARAM(N::IDC_LIST, LBN_DBLCLK),
                              reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    }
    void Select(int line)
    {
        CHierarchyListBox& list = navigator.GetList();
        list.SetCurSel(line);
        navigator.SendMessage(WM_COMMAND, MAKEWPARAM(N::IDC_LIST, LBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    }

    vtest::IsolatedSettings settings;
    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    CVuePartielle* main = nullptr;
    CVuePartielle* orders = nullptr;
    CVuePartielle* entry = nullptr;
    CVuePartielle* stocks = nullptr;
    N navigator;
};

TEST_F(NavigatorTest, TopUnitsExpandIntoWhatTheirDetailShowsAndCollapseBack)
{
    // Without processing models in the project the list is empty.
    navigator.Refresh();
    EXPECT_TRUE(Shown().empty());

    Join();
    navigator.Refresh();
    // Detailed units shown in no detailing sub-model, by name; Saisir is nested.
    EXPECT_EQ(Shown(), (Lines{"Achats (Domaine)", "Commandes (GESTION)", "Stocks (Domaine)"}));

    DoubleClick(1);
    EXPECT_EQ(Shown(), (Lines{"Achats (Domaine)", "Commandes (GESTION)", "  Saisir (GESTION)", "Stocks (Domaine)"}));
    DoubleClick(2);
    EXPECT_EQ(Shown(), (Lines{"Achats (Domaine)", "Commandes (GESTION)", "  Saisir (GESTION)",
                              "    Valider (GESTION)", "Stocks (Domaine)"}));
    // A detail that shows no unit adds nothing, and the unit is marked expanded.
    DoubleClick(4);
    EXPECT_EQ(Shown().size(), 5u);
    EXPECT_TRUE(static_cast<CHierarchyLine*>(TreeRecordAt(navigator.GetList(), 4))->expanded);
    // Collapsing deletes the lines below, whatever their depth.
    DoubleClick(1);
    EXPECT_EQ(Shown(), (Lines{"Achats (Domaine)", "Commandes (GESTION)", "Stocks (Domaine)"}));

    CUiTestDriver::Click(navigator, N::IDC_EXPAND_ALL);
    EXPECT_EQ(Shown().size(), 5u);
    CUiTestDriver::Click(navigator, N::IDC_COLLAPSE_ALL);
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(NavigatorTest, TheModelsEditsReachTheOpenTree)
{
    Join();
    navigator.Refresh();
    DoubleClick(1);
    const CString path = doc.GetPathName();
    const WORD code = static_cast<WORD>(orders->GetCode());

    // A unit placed in the expanded detail comes in at its place by name, once.
    Place(new CActivite, "GESTION.Annuler", orders);
    navigator.OnObjectAdded(path, code, CActivite::kTypeCode, "GESTION.Annuler");
    navigator.OnObjectAdded(path, code, CActivite::kTypeCode, "GESTION.Annuler");
    // Another sub-model's placing changes nothing here.
    navigator.OnObjectAdded(path, static_cast<WORD>(main->GetCode()), CActivite::kTypeCode, "GESTION.Zapper");
    EXPECT_EQ(Shown(), (Lines{"Achats (Domaine)", "Commandes (GESTION)", "  Annuler (GESTION)", "  Saisir (GESTION)",
                              "Stocks (Domaine)"}));

    navigator.OnObjectRemoved(path, code, CActivite::kTypeCode, "GESTION.Annuler");
    EXPECT_EQ(Shown().size(), 4u);

    // A unit that loses its detail leaves with what it showed.
    DoubleClick(2);
    ASSERT_EQ(Shown().size(), 5u);
    navigator.OnDetailChanged(CActivite::kTypeCode, "GESTION.Saisir", CString(), 0);
    EXPECT_EQ(Shown(), (Lines{"Achats (Domaine)", "Commandes (GESTION)", "Stocks (Domaine)"}));

    // A unit newly detailed and shown in no detailing sub-model becomes a top line.
    auto* delivery = Place(new CActivite, "GESTION.Livrer", main);
    Detail(delivery, entry);
    navigator.OnDetailChanged(CActivite::kTypeCode, "GESTION.Livrer", path, static_cast<WORD>(entry->GetCode()));
    EXPECT_EQ(Shown().back(), "Livrer (GESTION)");

    // Removed from the model, every line of the unit goes.
    navigator.OnObjectRemoved(path, 0, CDomaineObject::kTypeCode, "Stocks");
    EXPECT_EQ(Shown(), (Lines{"Achats (Domaine)", "Commandes (GESTION)", "Livrer (GESTION)"}));
}

TEST_F(NavigatorTest, ShowOnAUnitShownNowhereWarnsAndTheShowButtonFollowsTheSelection)
{
    Join();
    navigator.Refresh();
    EXPECT_FALSE(navigator.GetDlgItem(N::IDC_SHOW)->IsWindowVisible());
    navigator.ShowWindow(SW_SHOW);
    Select(0);
    EXPECT_TRUE(navigator.GetDlgItem(N::IDC_SHOW)->IsWindowVisible());

    CMessageBoxRecorder boxes;
    CUiTestDriver::Click(navigator, N::IDC_SHOW);
    ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes.MessageBoxes()[0].text, CString("Cet objet n'est visible dans aucun sous-modèle."));
    // A line without a detail acts as "Voir" on a double click; Achats has one: it expands.
    DoubleClick(0);
    EXPECT_EQ(boxes.MessageBoxes().size(), 1u);
}

TEST_F(NavigatorTest, UnpinnedItHidesWhenDeactivatedPinnedItStays)
{
    navigator.ShowWindow(SW_SHOW);
    EXPECT_FALSE(navigator.IsPinned());
    navigator.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(navigator.IsWindowVisible());

    navigator.ShowWindow(SW_SHOW);
    CUiTestDriver::Click(navigator, N::IDC_PIN);
    EXPECT_TRUE(navigator.IsPinned());
    navigator.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(navigator.IsWindowVisible());

    // The close button and Escape hide it; it lives on with its list.
    CUiTestDriver::Click(navigator, N::IDC_CLOSE);
    EXPECT_FALSE(navigator.IsWindowVisible());
}

TEST_F(NavigatorTest, AnExpandedTreeLooksAsReviewedAndTheListFollowsTheSize)
{
    Join();
    navigator.Refresh();
    navigator.ShowWindow(SW_SHOW);
    CUiTestDriver::Click(navigator, N::IDC_EXPAND_ALL);
    Select(2);
    navigator.UpdateWindow();
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(navigator, kPictures + "dialog-20104.png", 96, 60, &why)) << why;

    CRect before, after, client;
    navigator.GetList().GetWindowRect(&before);
    navigator.GetWindowRect(&client);
    navigator.SetWindowPos(nullptr, 0, 0, client.Width() + 40, client.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    navigator.GetList().GetWindowRect(&after);
    EXPECT_EQ(after.Width(), before.Width() + 40);
    EXPECT_EQ(after.Height(), before.Height() + 30);
}

} // namespace
