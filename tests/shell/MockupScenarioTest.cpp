// A mock-up made in the running program as a user makes one: a new mock-up
// asks for its logical model, attributes dragged from the dictionary become
// bound controls, the mock-up is saved and closed, and opened again from
// the explorer it still knows its model and its bindings.

#include "tests/shell/WorkbenchScenario.h"

#include "dialogs/workspace/DialogSelectionModele.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "objects/mockup/NormeMaq.h"
#include "objects/relational/Attribut.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"
#include "support/mockup/MockupFixture.h"
#include "workspace/MaquetteHeader.h"
#include "workspace/VrItem.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"

#include <filesystem>

namespace {

class MockupScenario : public WorkbenchScenario {
protected:
    CMaquetteDoc* CurrentMockup() const { return Frame() ? dynamic_cast<CMaquetteDoc*>(Frame()->GetCurrentMockup()) : nullptr; }

    // The data-bound controls of the mock-up's form, with the id each is bound to.
    static std::vector<std::pair<CString, int>> Bindings(CMaquetteDoc& mockup)
    {
        std::vector<std::pair<CString, int>> bindings;
        CMaquetteView* view = mockup.GetMaquetteView();
        if (!view)
            return bindings;
        for (int i = 0; i < view->GetObjectCount(); ++i)
            if (CDataBoundControl* bound = GetBoundControl(view->GetObjectAt(i)))
                bindings.emplace_back(view->GetObjectAt(i)->GetObjectCode(), bound->m_assoc.m_nSourceId);
        std::sort(bindings.begin(), bindings.end());
        return bindings;
    }
};

} // namespace

TEST_F(MockupScenario, ANewMockupBoundFromTheDictionaryIsSavedClosedAndReopenedFromTheExplorerStillBound)
{
    KeepCurrentDirectory keep;
    ASSERT_TRUE(Start());
    // The built-in norm saved as the default one names the controls.
    vtest::TempDir norms;
    ASSERT_TRUE(SetConfiguredDirectory(kDirNorms, CString(norms.Path().c_str())));
    {
        CNormeMaq standard;
        standard.SetDefaults();
        CFile file(norms.File("STD.VRN").c_str(), CFile::modeCreate | CFile::modeWrite);
        standard.WriteTo(file);
    }
    CNormeRegistry::SetDefaultNormeName("STD");
    const std::string modelPath = m_files.File("clients.mlr");
    {
        vtest::MockupSourceModel source;
        ASSERT_TRUE(source.SaveAs(modelPath));
    }
    Open(modelPath);
    CMessageDoc* model = CurrentModel();
    ASSERT_NE(model, nullptr);
    auto* nom = dynamic_cast<CAttribut*>(model->FindObject(CAttribut::kTypeCode, "CLIENT.NOM"));
    auto* actif = dynamic_cast<CAttribut*>(model->FindObject(CAttribut::kTypeCode, "CLIENT.ACTIF"));
    ASSERT_TRUE(nom && actif);

    // "Nouveau modèle", "Maquette vide": the mock-up asks for its logical model.
    m_driver.OnDialog(CDialogSelectionModele::IDD, [&](CDialog& d) {
        d.SetDlgItemText(CDialogSelectionModele::IDC_PATH, modelPath.c_str());
        CUiTestDriver::Click(d, IDOK);
    });
    NewModel(CDialogNouveauModele::IDC_MOCKUP);
    CMaquetteDoc* mockup = CurrentMockup();
    ASSERT_NE(mockup, nullptr);
    EXPECT_EQ(std::filesystem::path(mockup->GetSourceModelPath().GetString()), std::filesystem::path(modelPath));
    CMaquetteView* view = mockup->GetMaquetteView();
    ASSERT_NE(view, nullptr);

    // NOM and ACTIF dragged from the dictionary onto the form.
    CDicoView* dictionary = Frame()->GetExplorerPane().GetDicoView();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(vtest::DragItem(vtest::DictionaryItemOf(*dictionary, nom), *view, CPoint(200, 60)), DROPEFFECT_COPY);
    Pump();
    EXPECT_EQ(vtest::DragItem(vtest::DictionaryItemOf(*dictionary, actif), *view, CPoint(200, 120)), DROPEFFECT_COPY);
    Pump();
    const std::vector<std::pair<CString, int>> bound{{"chk_ACTIF", actif->GetId()}, {"edt_NOM", nom->GetId()}};
    EXPECT_EQ(Bindings(*mockup), bound);

    // Saved under a name, then closed with its window.
    const std::string mockupPath = m_files.File("saisie.maq");
    SaveAs(mockupPath);
    ASSERT_TRUE(std::filesystem::is_regular_file(mockupPath));
    m_boxes.clear();
    m_boxAnswer = IDYES; // kept in the workspace
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(CurrentMockup(), nullptr);

    // Opened again from its explorer entry: bound as it was, no warning.
    CExplorerView* explorer = Frame()->GetExplorerView();
    ASSERT_NE(explorer, nullptr);
    CMaquetteHeader* header = explorer->FindEntryByPath(mockupPath.c_str());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_pDocument, nullptr);
    CVrItem* entry = explorer->GetTreeCtrl().FindTreeItemByObject(header, explorer->GetRootItem());
    ASSERT_NE(entry, nullptr);
    m_boxes.clear();
    explorer->SelectItem(entry->m_hTreeItem, TRUE);
    Pump();
    CMaquetteDoc* reopened = CurrentMockup();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(header->m_pDocument, reopened);
    EXPECT_EQ(Bindings(*reopened), bound);
    EXPECT_EQ(reopened->FindSourceModel(TRUE), model);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().GetString();
}
