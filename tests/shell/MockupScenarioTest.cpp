// A mock-up made in the running program as a user makes one: a new mock-up
// asks for its logical model, attributes dragged from the dictionary become
// bound controls, the mock-up is saved and closed, and opened again from
// the explorer it still knows its model and its bindings.

#include "tests/shell/WorkbenchScenario.h"

#include "dialogs/document/DialogSelectionModele.h"
#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/ControlPeers.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/PaletteBar.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "objects/mockup/MaquetteHeader.h"
#include "objects/relational/Attribut.h"
#include "platform/core/File.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "scripthost/engine/ScriptErrorDialog.h"
#include "support/mockup/MockupFixture.h"
#include "workspace/VrItem.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"

#include <filesystem>

namespace {

class MockupScenario : public WorkbenchScenario {
protected:
    CMaquetteDoc* CurrentMockup() const { return Frame() ? dynamic_cast<CMaquetteDoc*>(Frame()->GetCurrentMockup()) : nullptr; }
    std::vector<CString> RecentFiles() const
    {
        std::vector<CString> paths;
        if (const CRecentFileList* list = m_app->m_pRecentFileList.get())
            for (int i = 0; i < list->GetSize(); ++i)
                paths.push_back((*list)[i]);
        return paths;
    }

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

    // The one control of its kind placed with the palette's tool `command`
    // at `where`, named `code`.
    template <class T>
    static T* PlaceControl(CMaquetteView& view, UINT command, CPoint where, const char* code)
    {
        const int before = view.GetObjectCount();
        view.GetParentFrame()->SendMessage(WM_COMMAND, command);
        CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::LeftUp, where);
        CUiTestDriver::SendMouse(view, CUiTestDriver::Mouse::LeftDown, where);
        CUiTestDriver::PumpUntil([] { return false; }, 50);
        if (view.GetObjectCount() != before + 1)
            return nullptr;
        for (int i = 0; i < view.GetObjectCount(); ++i)
            if (auto* placed = dynamic_cast<T*>(view.GetObjectAt(i))) {
                placed->m_strObjectCode = code;
                return placed;
            }
        return nullptr;
    }
    // A script kept among the test data, its lines ended as the editor ends them.
    static CString ScriptText(const char* name)
    {
        std::ifstream in(std::string(VANDREL_TEST_DATA_DIR) + "/mockup/scripted/" + name, std::ios::binary);
        std::string text, line;
        while (std::getline(in, line))
            text += line + "\r\n";
        return CString(text.c_str());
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

// What a mock-up offers to draw with, as the user finds it: a tip on each
// button of its palette, which has no tree and no graph; the main window's
// drawing bar reached through a labelled item of the "Affichage" menu (the
// floating palette may cover the tools bar's button), each of its buttons
// with the picture and the tip of its tool.
TEST_F(MockupScenario, ThePaletteAndTheDrawingBarShowAPictureAndATipOnEachButton)
{
    KeepCurrentDirectory keep;
    ASSERT_TRUE(Start());
    CMaquetteDoc* mockup = NewMockup(SaveSourceModel());
    ASSERT_NE(mockup, nullptr);
    auto* frame = dynamic_cast<CHyperFrame*>(mockup->GetMaquetteView()->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    CDragObjectBar* palette = frame->GetPaletteBar();
    ASSERT_NE(palette, nullptr);
    CToolBarCtrl buttons(palette);
    const std::vector<CString> paletteTips{
        "Image", "Bouton", "Case à cocher", "Boutons radio", "Liste déroulante", "Liste", "Zone de saisie",
        "Zone de saisie multiligne", "Tableau", "Curseur", "Compteur", "Contrôle ActiveX", "Objet OLE", "Onglets"};
    std::vector<CString> tips;
    for (int i = 0; i < buttons.GetButtonCount(); ++i)
        tips.push_back(palette->GetTipText(palette->GetItemID(i)));
    EXPECT_EQ(tips, paletteTips);
    EXPECT_EQ(buttons.CommandToIndex(60477), -1) << "no tree";
    EXPECT_EQ(buttons.CommandToIndex(60458), -1) << "no graph";

    CCustToolBar* drawing = Frame()->GetDrawingBar();
    ASSERT_FALSE(drawing->IsVisible());
    ASSERT_TRUE(CUiTestDriver::ChooseMenuItem(*Frame(), {"Affichage", "Barre de dessin libre"}));
    Pump();
    ASSERT_TRUE(drawing->IsVisible());
    struct Tool {
        UINT command;
        const char* tip;
    };
    for (const Tool& tool : {Tool{60450, "Ligne"}, Tool{60451, "Rectangle"}, Tool{32771, "Rectangle arrondi"},
                             Tool{60471, "Ellipse"}, Tool{60472, "Polyligne"}, Tool{32776, "Polygone"},
                             Tool{60448, "Texte"}, Tool{32840, "Annotation"}, Tool{32873, "Icône"}}) {
        SCOPED_TRACE(tool.command);
        EXPECT_EQ(drawing->GetTipText(tool.command), CString(tool.tip));
    }
    // Once the bars are updated, the mock-up's own five tools are enabled; the model's four are not.
    m_app->OnIdle(0);
    CUiTestDriver::PlaceCursor(CPoint(3000, 3000));
    Pump();
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*drawing, std::string(VANDREL_TEST_DATA_DIR) + "/shell/drawing-bar.png",
                                                32, 0, &why))
        << why;

    ASSERT_TRUE(CUiTestDriver::ChooseMenuItem(*Frame(), {"Affichage", "Barre de dessin libre"}));
    Pump();
    EXPECT_FALSE(drawing->IsVisible());
}

// Maquette > Exécution: the mock-up runs in a frame of its own, where a
// click on its button runs the button's script; closing that frame asks
// nothing, and the copy it ran from goes with it, out of the workspace and
// out of the recent files.
TEST_F(MockupScenario, RunPreviewRunsTheMockupAndClosingItAsksNothingAndLeavesNoFile)
{
    KeepCurrentDirectory keep;
    ASSERT_TRUE(Start());
    const std::string mockupPath = m_files.File("saisie.maq");
    {
        // A push button placed from the palette, its Click scripted, saved
        // and closed (the tools' feedback on the rulers goes with the window).
        CMaquetteDoc* mockup = NewMockup(SaveSourceModel());
        ASSERT_NE(mockup, nullptr);
        CMaquetteView* view = mockup->GetMaquetteView();
        ASSERT_NE(view, nullptr);
        view->GetParentFrame()->SendMessage(WM_COMMAND, 60454);
        CUiTestDriver::PostMouse(*view, CUiTestDriver::Mouse::LeftUp, CPoint(120, 100));
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::LeftDown, CPoint(120, 100));
        CUiTestDriver::PumpUntil([] { return false; }, 50);
        ASSERT_EQ(view->GetObjectCount(), 1);
        auto* button = dynamic_cast<CBtnRteMAQ*>(view->GetObjectAt(0));
        ASSERT_NE(button, nullptr);
        button->m_bvAction.SetExpression("MsgBox \"Bonjour\"");
        ASSERT_TRUE(mockup->DoSave(mockupPath.c_str()));
        m_boxAnswer = IDYES; // kept in the workspace
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Pump();
    }
    Open(mockupPath);
    CMaquetteDoc* mockup = CurrentMockup();
    ASSERT_NE(mockup, nullptr);
    auto* frame = dynamic_cast<CHyperFrame*>(mockup->GetMaquetteView()->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    const std::vector<CString> recent = RecentFiles();
    CExplorerView* explorer = Frame()->GetExplorerView();
    ASSERT_NE(explorer, nullptr);
    ASSERT_TRUE(explorer->IsWorkspaceMockup(mockupPath.c_str()));
    const BOOL modified = mockup->IsModified();

    m_boxes.clear();
    Command(kCmdRunPreview);
    CMaquetteDoc* preview = CurrentMockup();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview, mockup);
    const CString temporary = preview->GetPathName();
    EXPECT_TRUE(IsTempFormFile(temporary)) << temporary.GetString();
    EXPECT_EQ(explorer->FindEntryByPath(temporary), nullptr) << "the copy never enters the explorer";
    CMaquetteView* running = preview->GetMaquetteView();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->IsDesignMode()) << "the preview runs";
    auto* button = dynamic_cast<CBtnRteMAQ*>(running->GetObjectAt(0));
    ASSERT_NE(button, nullptr);
    CWnd* control = WindowOf(button->GetWindow());
    ASSERT_NE(control, nullptr);
    CRect place;
    control->GetClientRect(&place);
    CUiTestDriver::PostMouse(*control, CUiTestDriver::Mouse::LeftUp, place.CenterPoint());
    CUiTestDriver::SendMouse(*control, CUiTestDriver::Mouse::LeftDown, place.CenterPoint());
    Pump();
    ASSERT_EQ(m_boxes.size(), 1u) << "the button's script ran";
    EXPECT_EQ(m_boxes[0], CString("Bonjour"));

    m_boxes.clear();
    running->GetParentFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().GetString();
    EXPECT_EQ(CurrentMockup(), mockup);
    EXPECT_FALSE(std::filesystem::exists(temporary.ToUtf8())) << "the copy goes with the preview";
    EXPECT_EQ(RecentFiles(), recent);
    EXPECT_TRUE(explorer->IsWorkspaceMockup(mockupPath.c_str()));
    EXPECT_EQ(explorer->FindEntryByPath(temporary), nullptr);
    EXPECT_TRUE(frame->IsDesignMode());
    EXPECT_EQ(mockup->IsModified(), modified) << "the design is as it was";
    m_boxAnswer = IDNO;
}

// A mock-up whose form code holds a class and whose button computes with it:
// run from Maquette > Exécution, one click shows each result in a message
// and writes the last in the edit box, as the designer wrote them.
TEST_F(MockupScenario, RunPreviewRunsTheFormCodeAndTheButtonScriptsOfAMockup)
{
    KeepCurrentDirectory keep;
    ASSERT_TRUE(Start());
    const std::string mockupPath = m_files.File("echeancier.maq");
    {
        CMaquetteDoc* mockup = NewMockup(SaveSourceModel());
        ASSERT_NE(mockup, nullptr);
        CMaquetteView* view = mockup->GetMaquetteView();
        ASSERT_NE(view, nullptr);
        CBtnRteMAQ* button = PlaceControl<CBtnRteMAQ>(*view, 60454, CPoint(120, 100), "btn_CALCUL");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(PlaceControl<CEditCtrlMAQ>(*view, 60453, CPoint(120, 180), "edt_RESULTAT"), nullptr);
        ASSERT_NE(view->GetFormOb(), nullptr);
        view->GetFormOb()->m_bvDeclarations.SetExpression(ScriptText("general.txt"));
        button->m_bvAction.SetExpression(ScriptText("click.txt"));
        ASSERT_TRUE(mockup->DoSave(mockupPath.c_str()));
        m_boxAnswer = IDYES; // kept in the workspace
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Pump();
    }
    Open(mockupPath);
    ASSERT_NE(CurrentMockup(), nullptr);

    m_boxes.clear();
    std::string fault;
    for (UINT id : {CHHScriptErrorDialog::IDD_SYNTAX, CHHScriptErrorDialog::IDD_RUNTIME})
        m_driver.OnDialog(id, [&fault](CDialog& dialog) {
            fault = static_cast<CHHScriptErrorDialog&>(dialog).m_strMessage.ToUtf8();
            dialog.EndDialog(IDCANCEL);
        });
    Command(kCmdRunPreview);
    CMaquetteDoc* preview = CurrentMockup();
    ASSERT_NE(preview, nullptr);
    CMaquetteView* running = preview->GetMaquetteView();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->IsDesignMode()) << fault << (m_boxes.empty() ? "" : m_boxes.front().GetString());
    EXPECT_TRUE(m_boxes.empty()) << "the form code runs without a word: " << m_boxes.front().GetString();
    auto* button = dynamic_cast<CBtnRteMAQ*>(running->FindObjectByCode("btn_CALCUL"));
    auto* edit = dynamic_cast<CEditCtrlMAQ*>(running->FindObjectByCode("edt_RESULTAT"));
    ASSERT_TRUE(button && edit);
    ASSERT_TRUE(button->GetWindow() && edit->GetWindow());
    CRect place;
    CWnd* pressed = WindowOf(button->GetWindow());
    pressed->GetClientRect(&place);
    CUiTestDriver::PostMouse(*pressed, CUiTestDriver::Mouse::LeftUp, place.CenterPoint());
    CUiTestDriver::SendMouse(*pressed, CUiTestDriver::Mouse::LeftDown, place.CenterPoint());
    Pump();

    // The class's default member, its properties and the month ends DateAdd
    // falls on; the regular expressions' Replace, Test and SubMatches;
    // procedures called by name, one of them defined by the click itself;
    // a schedule built in a loop, Select Case on ranges of texts, an error
    // kept by On Error Resume Next, a Do loop.
    const std::vector<CString> shown{
        "Loyer 250 x 1 = 250 jusqu'au 28/02/2026",
        "Loyer 0 x 3 = 0 jusqu'au 30/04/2026 (Date 2026-2)",
        "Du 31/01/2026 au 30/04/2026.",
        "50 pièces : vis;clou;rondelle;",
        "ABC-42 oui; ab-7 non; Xyz-9 oui; xyz- non; ",
        "42 15 en 2 appels",
        "1:333 2:333 3:334 | intérêts 10 ; début fin autre ; 3 n/d (11) ; 41",
    };
    EXPECT_EQ(m_boxes, shown);
    EXPECT_EQ(fault, "");
    // Made and let go once; With on the edit box sets the text the user sees.
    CString text;
    edit->GetWindow()->GetWindowText(text);
    EXPECT_EQ(text, CString("[init][fin] 01/03/2026"));

    m_boxes.clear();
    running->GetParentFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().GetString();
    m_boxAnswer = IDNO;
}
