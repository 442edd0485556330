// A reverse engineering into a new model through the running program: asked
// from VENTES' view with "Créer un nouveau modèle", or from a conceptual
// model's File menu; the shipped PostgreSQL driver reading a script, the real
// exchange and layout, the user's answers given to the real windows with the
// mouse.

#include "controls/general/CheckTreeListBox.h"
#include "diagram/Figure.h"
#include "dbgen/views/DialogReverse.h"
#include "dialogs/diagram/ArrangementDialogs.h"
#include "exchange/views/KxWindows.h"
#include "platform/ui/ComboBox.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using R = CDialogReverse;
using W = CDialogArrangementSousModeles;

class ReverseNewModelScenario : public WorkbenchScenario {
protected:
    void SetUp() override
    {
        WorkbenchScenario::SetUp();
        const std::filesystem::path shipped = std::filesystem::path(VANDREL_BUILT_DATA_DIR) / "drivers";
        const std::filesystem::path data = std::filesystem::path(m_settings.MachineDir().Path()) / "drivers";
        std::filesystem::create_directories(data);
        std::filesystem::copy_file(shipped / "POSTGRESQL.VRD", data / "POSTGRESQL.VRD");
        m_model = m_files.File("ventes.mlr");
        std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr", m_model);
    }

    // A press and release of the mouse in the middle of the rectangle (client points of `window`).
    static void ClickWithMouse(CWnd& window, const CRect& place)
    {
        const CPoint middle = place.CenterPoint();
        CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftDown, middle);
        CUiTestDriver::SendMouse(window, CUiTestDriver::Mouse::LeftUp, middle);
    }
    static void PressButton(CDialog& dialog, UINT id)
    {
        CWnd* button = dialog.GetDlgItem(static_cast<int>(id));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsWindowEnabled());
        CRect place;
        button->GetClientRect(&place);
        ClickWithMouse(*button, place);
    }

    // The answers of the reverse of `script` (a file of tests/data/exchange/reverse):
    // "Reverse Script" pressed with the shipped driver (a new model asked
    // with `newModel`), every table kept, the placement optimised, the
    // wizard's "Principal" alone chosen, `removeOthers` the answer to the
    // removal of the other sub-models.
    void AnswerTheReverse(const char* script, bool newModel, int removeOthers)
    {
        const std::string path = std::string(VANDREL_TEST_DATA_DIR) + "/exchange/reverse/" + script;
        m_driver.OnDialog(R::IDD, [newModel](CDialog& d) {
            if (newModel)
                d.CheckDlgButton(R::IDC_NEW_MODEL, BST_CHECKED);
            auto* drivers = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(R::IDC_SCRIPT_DRIVERS));
            ASSERT_NE(drivers, nullptr);
            ASSERT_GE(drivers->GetCurSel(), 0);
            PressButton(d, R::IDC_SCRIPT_START);
        });
        m_driver.AnswerCommonDialogs([path](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(path.c_str())};
            return answer;
        });
        m_driver.OnDialog(CDialogChoixObjets::IDD, [](CDialog& d) { PressButton(d, IDOK); });
        m_driver.OnDialog(W::IDD, [this](CDialog& d) {
            auto& wizard = static_cast<W&>(d);
            CCheckTreeListBox* tree = wizard.GetTree();
            ASSERT_NE(tree, nullptr);
            const int principal = tree->FindLineByText("Principal");
            ASSERT_GE(principal, 0);
            // A click on the line's name, away from its expander.
            CRect line;
            ASSERT_NE(tree->GetItemRect(principal, &line), LB_ERR);
            line.left = line.right - line.Height();
            ClickWithMouse(*tree, line);
            ASSERT_EQ(tree->GetSelCount(), 1);
            ASSERT_GT(tree->GetSel(principal), 0);
            m_wizardLines = tree->GetCount();
            PressButton(wizard, IDOK);
        });
        m_boxAnswer = removeOthers;
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text);
            // The optimisation question is answered Yes, the removal as asked.
            return box.text.Find("optimise") >= 0 ? IDYES : m_boxAnswer;
        });
    }

    // The reverse of the script into a new model, asked from VENTES' view.
    void ReverseScriptIntoNewModel(int removeOthers)
    {
        AnswerTheReverse("ventes-pg.sql", true, removeOthers);
        // The user works in VENTES' view: the program's window is active, the view has the focus.
        Frame()->SetForegroundWindow();
        Ventes()->SetFocus();
        Pump();
        ASSERT_EQ(CWnd::GetFocus(), Ventes());
        Ventes()->SendMessage(WM_COMMAND, kCmdReverseDatabase);
        Pump();
        m_driver.AnswerCommonDialogs(nullptr);
    }

    // The logical models open but VENTES.
    std::vector<CMessageDoc*> NewLogicalModels() const
    {
        std::vector<CMessageDoc*> models;
        CDocTemplate* logical = m_app->GetDocTemplate(CMessageDoc::kLogical);
        for (POSITION pos = logical ? logical->GetFirstDocPosition() : nullptr; pos;) {
            auto* model = dynamic_cast<CMessageDoc*>(logical->GetNextDoc(pos));
            if (model && model->GetPathName() != CString(m_model.c_str()))
                models.push_back(model);
        }
        return models;
    }

    CMessageView* Ventes() const { return m_ventes; }

    std::string m_model;
    CMessageView* m_ventes = nullptr;
    int m_wizardLines = 0;
};

} // namespace

// The new model stays in front when the dialog has gone, and its view paints
// the tables the run read and laid out: on the screen, not only in the file.
// (The focus given back to the calling model's view brought its window to the
// front under a window system that activates a document window with its
// focus; run with one, QT_QPA_PLATFORM=xcb, this shows it.)
TEST_F(ReverseNewModelScenario, TheNewModelIsInFrontAndShowsItsTables)
{
    for (const int removeOthers : {IDYES, IDNO}) {
        SCOPED_TRACE(removeOthers == IDYES ? "other sub-models removed" : "other sub-models kept");
        ASSERT_TRUE(Start(CString(m_model.c_str())));
        m_ventes = CurrentView();
        ASSERT_NE(m_ventes, nullptr);
        m_boxes.clear();
        ReverseScriptIntoNewModel(removeOthers);
        EXPECT_GT(m_wizardLines, 0);

        // The new model, and its view in front.
        CMessageView* view = nullptr;
        CDocTemplate* logical = m_app->GetDocTemplate(CMessageDoc::kLogical);
        ASSERT_NE(logical, nullptr);
        for (POSITION pos = logical->GetFirstDocPosition(); pos;)
            if (CDocument* document = logical->GetNextDoc(pos); document != m_ventes->GetDocument())
                view = GetFirstDiagramView(document);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(CurrentView(), view) << "the calling model came back to the front";
        EXPECT_EQ(view->GetParentFrame(), Frame()->MDIGetActive());
        EXPECT_EQ(CWnd::GetFocus(), view);
        CMessageDoc* model = view->GetDocument();
        EXPECT_EQ(model->GetModelKind(), CMessageDoc::kLogical);
        EXPECT_TRUE(model->GetPathName().IsEmpty());
        CVuePartielle* shown = view->GetActiveSubModel();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetName(), "Principal");
        // The three tables have their figures in the sub-model shown...
        const int figures = shown->GetFigureCount(CVuePartielle::kDrawingOrder);
        EXPECT_GE(figures, 3);
        // ...and the view, active, drew them: what it painted is its visible list.
        view->GetParentFrame()->ActivateFrame();
        Pump();
        EXPECT_GE(shown->GetVisibleFigures().GetSize(), 3);
        // What the screen holds of the view is not the bare background.
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(*view);
        ASSERT_FALSE(picture.IsEmpty());
        const COLORREF background = picture.Pixel(picture.width / 2, picture.height - 2);
        int drawn = 0;
        for (const COLORREF pixel : picture.pixels)
            drawn += pixel != background;
        EXPECT_GT(drawn, picture.width * 4) << "the view shows no figures";
        m_boxAnswer = IDNO; // closing: nothing is saved
        Quit();
    }
}

// The reverse asked from a conceptual model's File menu, chosen with the
// mouse, fills a new logical model whose menus replace the conceptual
// model's while the choice is being delivered; the program goes on, with
// the new model in front and the sub-models the wizard's answer kept.
TEST_F(ReverseNewModelScenario, FromAConceptualModelsFileMenu)
{
    // The nine tables of a schema pg_dump wrote: PAYS, with four references, gets a sub-model of its own.
    const struct {
        int removeOthers;
        std::vector<CString> subModels;
    } cases[] = {
        {IDNO, {"Principal", "Objets isolés", "PAYS"}},
        {IDYES, {"Principal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removeOthers == IDYES ? "other sub-models removed" : "other sub-models kept");
        ASSERT_TRUE(Start());
        NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
        CMessageDoc* conceptual = CurrentModel();
        ASSERT_NE(conceptual, nullptr);
        ASSERT_EQ(conceptual->GetModelKind(), CMessageDoc::kConceptual);
        m_boxes.clear();
        AnswerTheReverse("stock-pg-dump.sql", false, c.removeOthers);
        ASSERT_TRUE(CUiTestDriver::ChooseMenuItem(*Frame(), {"Fichier", "Reverse Engineering...", "Base de données..."}));
        Pump();
        m_driver.AnswerCommonDialogs(nullptr);
        EXPECT_EQ(m_boxes, (std::vector<CString>{"Voulez-vous que Vandrel optimise le placement de vos tables ?",
                                                 "Voulez-vous que l'assistant supprime les sous-modèles non sélectionnés ?"}));
        EXPECT_EQ(m_wizardLines, 3); // the three proposals, folded

        // The new model is in front, its tables drawn in "Principal", the others kept as answered.
        const std::vector<CMessageDoc*> reversed = NewLogicalModels();
        ASSERT_EQ(reversed.size(), 1u);
        CMessageView* view = CurrentView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDocument(), reversed[0]);
        CVuePartielle* shown = view->GetActiveSubModel();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetName(), "Principal");
        EXPECT_GE(shown->GetFigureCount(CVuePartielle::kDrawingOrder), 8);
        std::vector<CString> subModels;
        for (POSITION pos = reversed[0]->GetFirstSubModelPosition(); pos;)
            subModels.push_back(static_cast<CVuePartielle*>(reversed[0]->GetNext(pos))->GetName());
        EXPECT_EQ(subModels, c.subModels);
        EXPECT_EQ(conceptual->GetObjectCount(), 0); // the conceptual model is left as it was
        m_boxAnswer = IDNO; // closing: nothing is saved
        Quit();
    }
}
