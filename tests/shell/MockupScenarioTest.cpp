// A mock-up made in the running program as a user makes one: a new mock-up
// asks for its logical model, attributes dragged from the dictionary become
// bound controls, the mock-up is saved and closed, and opened again from
// the explorer it still knows its model and its bindings.

#include "tests/shell/WorkbenchScenario.h"

#include "dialogs/workspace/DialogSelectionModele.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/PaletteBar.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "objects/relational/Attribut.h"
#include "platform/core/File.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/TestDriver.h"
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

    // The fixture's logical model, saved among the test's files.
    std::string SaveSourceModel()
    {
        const std::string path = m_files.File("clients.mlr");
        vtest::MockupSourceModel source;
        EXPECT_TRUE(source.SaveAs(path));
        return path;
    }
    // "Nouveau modèle", "Maquette vide": the mock-up asks for its logical
    // model, given `modelPath`.
    CMaquetteDoc* NewMockup(const std::string& modelPath)
    {
        m_driver.OnDialog(CDialogSelectionModele::IDD, [modelPath](CDialog& d) {
            d.SetDlgItemText(CDialogSelectionModele::IDC_PATH, modelPath.c_str());
            CUiTestDriver::Click(d, IDOK);
        });
        NewModel(CDialogNouveauModele::IDC_MOCKUP);
        return CurrentMockup();
    }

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
    // A fresh profile: the norm the program ships is in force and names the controls.
    ASSERT_TRUE(Start());
    const std::string modelPath = SaveSourceModel();
    Open(modelPath);
    CMessageDoc* model = CurrentModel();
    ASSERT_NE(model, nullptr);
    auto* nom = dynamic_cast<CAttribut*>(model->FindObject(CAttribut::kTypeCode, "CLIENT.NOM"));
    auto* actif = dynamic_cast<CAttribut*>(model->FindObject(CAttribut::kTypeCode, "CLIENT.ACTIF"));
    ASSERT_TRUE(nom && actif);

    CMaquetteDoc* mockup = NewMockup(modelPath);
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
    // Named as it was saved, and nothing to save.
    EXPECT_EQ(reopened->GetFormIdentifier(), "saisie");
    EXPECT_FALSE(reopened->IsModified());
}

// The mock-up's palette, as the user works it: it floats beside the main
// window with a picture on each of its fourteen buttons; a tool clicked in it
// and a click on the form place that control; the mock-up closed, its
// palette's window goes too.
TEST_F(MockupScenario, AToolClickedInTheMockupPalettePlacesItsControlAndThePaletteGoesWithTheMockup)
{
    KeepCurrentDirectory keep;
    ASSERT_TRUE(Start());
    CMaquetteDoc* mockup = NewMockup(SaveSourceModel());
    ASSERT_NE(mockup, nullptr);
    CMaquetteView* view = mockup->GetMaquetteView();
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CHyperFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    CDragObjectBar* palette = frame->GetPaletteBar();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->IsWindowVisible());
    ASSERT_TRUE(palette->IsFloating());
    // Its window: the floating frame round the dock bar that holds it.
    const HWND floating = palette->GetParent()->GetParent()->GetSafeHwnd();

    CToolBarCtrl buttons(palette);
    ASSERT_EQ(buttons.GetButtonCount(), 14);
    const CUiTestDriver::Picture seen = CUiTestDriver::ScreenPicture(*palette);
    ASSERT_FALSE(seen.IsEmpty());
    for (int i = 0; i < buttons.GetButtonCount(); ++i) {
        CRect place;
        ASSERT_TRUE(buttons.GetItemRect(i, &place));
        int drawn = 0;
        for (int y = place.top; y < place.bottom; ++y)
            for (int x = place.left; x < place.right; ++x)
                if (const COLORREF c = seen.Pixel(x, y); c != CLR_INVALID && c != RGB(192, 192, 192) &&
                                                         c != RGB(255, 255, 255) && c != RGB(128, 128, 128))
                    ++drawn;
        EXPECT_GT(drawn, 6) << "button " << i << " shows its picture";
    }

    // "EditBox" pressed in the palette, then a click on the form.
    CRect editBox;
    ASSERT_TRUE(buttons.GetItemRect(buttons.CommandToIndex(60453), &editBox));
    CUiTestDriver::PostMouse(*palette, CUiTestDriver::Mouse::LeftUp, editBox.CenterPoint());
    CUiTestDriver::SendMouse(*palette, CUiTestDriver::Mouse::LeftDown, editBox.CenterPoint());
    Pump();
    EXPECT_EQ(frame->GetCurrentPaletteCommand(), 60453u);
    CUiTestDriver::PostMouse(*view, CUiTestDriver::Mouse::LeftUp, CPoint(150, 150));
    CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::LeftDown, CPoint(150, 150));
    // The rulers now mark the new control's extent: feedback inverted on the
    // screen, which a fresh render of the rulers leaves out.
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    ASSERT_EQ(view->GetObjectCount(), 1);
    EXPECT_NE(dynamic_cast<CEditCtrlMAQ*>(view->GetObjectAt(0)), nullptr);
    EXPECT_EQ(frame->GetCurrentPaletteCommand(), 60447u) << "the selection tool again";

    mockup->SetModifiedFlag(FALSE);
    frame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(CurrentMockup(), nullptr);
    CWnd* left = CWnd::FromHandle(floating);
    EXPECT_TRUE(!left || !left->IsWindowVisible()) << "no empty palette window stays";
}
