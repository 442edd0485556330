// A reverse engineering into a new model through the running program: VENTES
// opened from its file, the reverse dialog asked from its view with "Créer un
// nouveau modèle", the shipped PostgreSQL driver reading a script, the real
// exchange and layout, the user's answers given to the real windows.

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

    // The reverse of the script into a new model, asked from VENTES' view:
    // every table kept, the placement optimised, the wizard's "Principal" kept,
    // `removeOthers` the answer to the removal of the other sub-models.
    void ReverseScriptIntoNewModel(int removeOthers)
    {
        const std::string script = std::string(VANDREL_TEST_DATA_DIR) + "/exchange/reverse/ventes-pg.sql";
        m_driver.OnDialog(R::IDD, [](CDialog& d) {
            d.CheckDlgButton(R::IDC_NEW_MODEL, BST_CHECKED);
            auto* drivers = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(R::IDC_SCRIPT_DRIVERS));
            ASSERT_NE(drivers, nullptr);
            ASSERT_GE(drivers->GetCurSel(), 0);
            CUiTestDriver::Click(d, R::IDC_SCRIPT_START);
        });
        m_driver.AnswerCommonDialogs([script](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(script.c_str())};
            return answer;
        });
        m_driver.OnDialog(CDialogChoixObjets::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
        m_driver.OnDialog(W::IDD, [this](CDialog& d) {
            auto& wizard = static_cast<W&>(d);
            CCheckTreeListBox* tree = wizard.GetTree();
            ASSERT_NE(tree, nullptr);
            const int principal = tree->FindLineByText("Principal");
            ASSERT_GE(principal, 0);
            tree->SetSel(principal, TRUE);
            wizard.SendMessage(WM_COMMAND, MAKEWPARAM(W::IDC_PROPOSALS, LBN_SELCHANGE));
            m_wizardLines = tree->GetCount();
            CUiTestDriver::Click(wizard, IDOK);
        });
        m_boxAnswer = removeOthers;
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text);
            // The optimisation question is answered Yes, the removal as asked.
            return box.text.Find("optimise") >= 0 ? IDYES : m_boxAnswer;
        });
        // The user works in VENTES' view: the program's window is active, the view has the focus.
        Frame()->SetForegroundWindow();
        Ventes()->SetFocus();
        Pump();
        ASSERT_EQ(CWnd::GetFocus(), Ventes());
        Ventes()->SendMessage(WM_COMMAND, kCmdReverseDatabase);
        Pump();
        m_driver.AnswerCommonDialogs(nullptr);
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
