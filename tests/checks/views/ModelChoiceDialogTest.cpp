// The model choice of a consolidation (20202): the project's models of the
// run's kind, all chosen at first, OK with two of them, a default reference,
// a closed model opened and a protected one unprotected on OK.
#include "ConsolidationFixture.h"

#include "checks/views/DialogChoixModelesConsolidation.h"
#include "support/model/DocumentDialogDouble.h"

#include <unistd.h>

namespace {

using Dialog = CDialogChoixModelesConsolidation;

// Each test starts from a project of three conceptual models: a and b are open, c is known to the
// project but closed, and a is current. A test registers a handler for the dialog, calls
// ChooseConsolidationModels with a run, then checks the run, the project and which documents are
// open.
class ModelChoice : public vtest::ConsolidationTest {
protected:
    // The base goes first, as Save, Open and the frame come from it. The order a, b, c matters:
    // the list and the run are expected to show the models in it.
    void SetUp() override
    {
        vtest::ConsolidationTest::SetUp();
        a = Save("a.mcd", {{"CLIENT", 1, CRect(10, 10, 90, 60)}});
        b = Save("b.mcd", {{"CLIENT", 1, CRect(10, 10, 90, 60)}});
        c = Save("c.mcd", {{"Client", 1, CRect(10, 10, 90, 60)}});
        docA = Open(a);
        docB = Open(b);
        // Only the project learns of c here; no document exists for it, so Find(c) gives null
        // until an OK opens it.
        AddClosed(c);
        frame.current = docA;
    }

    // The paths the list shows, in its order, and how many are selected.
    static std::vector<std::string> Listed(CListeModelesConsolidation& list)
    {
        // Goes by the header behind each line, not by the text drawn, so the result does not
        // depend on how a line is worded.
        std::vector<std::string> paths;
        for (int i = 0; i < list.GetCount(); ++i)
            paths.push_back(list.GetHeader(i)->GetPathName().Bytes());
        return paths;
    }
    // A click on a line of the list, as the user toggles it.
    static void ClickLine(CListBox& list, int line)
    {
        // Goes through the mouse rather than SetSel, because a list box tells its dialog of a
        // user's click but not of a selection made by code. The state of OK depends on that
        // notice.
        CRect rect;
        list.GetItemRect(line, &rect);
        CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftDown, rect.CenterPoint());
        CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftUp, rect.CenterPoint());
    }
    static BOOL OkEnabled(CDialog& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled(); }
    std::vector<CDocumentHeader*> RunModels(const CConsolidation& run) const
    {
        std::vector<CDocumentHeader*> models;
        // GetNext returns the element at pos and moves pos on, to null after the last one, which
        // ends the loop.
        for (POSITION pos = run.GetModels().GetHeadPosition(); pos;)
            models.push_back(static_cast<CDocumentHeader*>(run.GetModels().GetNext(pos)));
        return models;
    }

    std::string a, b, c;
    CMessageDoc* docA = nullptr;
    CMessageDoc* docB = nullptr;
    vtest::ConsolidationDialogs dialogs;
};

TEST_F(ModelChoice, EveryModelOfTheKindIsChosenAndOkOpensTheClosedOne)
{
    CConsolidation run;
    driver.OnDialog(Dialog::IDD, [&](CDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        CListeModelesConsolidation& list = dialog.GetModelList();
        EXPECT_EQ(Listed(list), (std::vector<std::string>{a, b, c}));
        EXPECT_EQ(list.GetSelCount(), 3);
        EXPECT_EQ(shown.GetCheckedRadioButton(Dialog::IDC_CONCEPTUAL, Dialog::IDC_PROCESSING), Dialog::IDC_CONCEPTUAL);
        EXPECT_TRUE(OkEnabled(shown));
        // The four clicks take the selection from 3 to 2, to 1, then back through 2 to 3. OK needs
        // at least two models, so it is disabled only at 1.
        ClickLine(list, 0);
        EXPECT_TRUE(OkEnabled(shown)) << "two models left";
        ClickLine(list, 1);
        EXPECT_FALSE(OkEnabled(shown)) << "one model cannot be consolidated";
        ClickLine(list, 0);
        ClickLine(list, 1);
        EXPECT_EQ(list.GetSelCount(), 3);

        // The reference: "(aucun)" first and chosen, then the models.
        CComboModelesConsolidation& combo = dialog.GetReferenceCombo();
        // Three models and the empty entry, which has a null header and stands at index 0.
        ASSERT_EQ(combo.GetCount(), 4);
        EXPECT_EQ(combo.GetHeader(0), nullptr);
        EXPECT_EQ(combo.GetCurSel(), 0);
        combo.SetCurSel(combo.FindHeader(docB->GetHeader()));
        CUiTestDriver::Click(shown, IDOK);
    });
    ASSERT_TRUE(dialogs.ChooseConsolidationModels(run, nullptr));

    CMessageDoc* docC = Find(c);
    ASSERT_NE(docC, nullptr) << "the closed model is opened";
    // Only c is counted: a and b were already open when the dialog ran.
    EXPECT_EQ(app.opened, 1) << "the open ones are not opened again";
    EXPECT_EQ(RunModels(run), (std::vector<CDocumentHeader*>{docA->GetHeader(), docB->GetHeader(), docC->GetHeader()}));
    EXPECT_EQ(run.GetDefaultReference(), docB->GetHeader());
    // Compares pointers: the project must now give the header of the opened document itself, not a
    // separate one with the same path.
    EXPECT_EQ(GetWorkspaceProject().FindModelHeader(c.c_str()), docC->GetHeader());
}

TEST_F(ModelChoice, TheKindRefillsTheListButNotTheReferenceModels)
{
    CConsolidation run;
    driver.OnDialog(Dialog::IDD, [&](CDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        CUiTestDriver::Click(shown, Dialog::IDC_LOGICAL);
        // The kind is written to the run as soon as the button is pressed, before any OK.
        EXPECT_EQ(run.GetModelKind(), 3);
        EXPECT_EQ(dialog.GetModelList().GetCount(), 0);
        EXPECT_FALSE(OkEnabled(shown));
        EXPECT_EQ(dialog.GetReferenceCombo().GetCount(), 4) << "the combo keeps the kind shown at opening";
        CUiTestDriver::Click(shown, Dialog::IDC_CONCEPTUAL);
        // Going back to the first kind fills the list anew with everything chosen, as at opening.
        EXPECT_EQ(dialog.GetModelList().GetSelCount(), 3);
        CUiTestDriver::Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(dialogs.ChooseConsolidationModels(run, nullptr));
    EXPECT_EQ(Find(c), nullptr) << "nothing opens on Cancel";
    EXPECT_EQ(run.GetModelCount(), 0);

    // A run of logical models shows its own kind.
    run.SetModelKind(3);
    driver.OnDialog(Dialog::IDD, [&](CDialog& shown) {
        EXPECT_EQ(shown.GetCheckedRadioButton(Dialog::IDC_CONCEPTUAL, Dialog::IDC_PROCESSING), Dialog::IDC_LOGICAL);
        EXPECT_EQ(static_cast<Dialog&>(shown).GetReferenceCombo().GetCount(), 1) << "only the empty entry";
        CUiTestDriver::Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(dialogs.ChooseConsolidationModels(run, nullptr));
}

TEST_F(ModelChoice, AModelAlreadyInTheRunIsThereOnce)
{
    CConsolidation run;
    ASSERT_TRUE(run.AddModel(docA->GetHeader()));
    // A model is refused the second time, so OK can add the whole selection to a run that already
    // holds some of it: three models in the end, not four, with a still at the head.
    EXPECT_FALSE(run.AddModel(docA->GetHeader()));
    driver.OnDialog(Dialog::IDD, [&](CDialog& shown) { CUiTestDriver::Click(shown, IDOK); });
    ASSERT_TRUE(dialogs.ChooseConsolidationModels(run, nullptr));
    EXPECT_EQ(run.GetModelCount(), 3);
    EXPECT_EQ(run.GetModels().GetHead(), docA->GetHeader());
    EXPECT_EQ(run.GetDefaultReference(), nullptr) << "no reference chosen";
}

TEST_F(ModelChoice, AProtectedModelTakesPartOnlyWithItsPassword)
{
    docB->SetPassword("secret");
    docB->SetLocked(TRUE);
    vtest::DocumentDialogDouble documentDialogs;
    BOOL passwordRight = FALSE;
    // Returns the variable by its value at the time of the call, so the dialog handler can turn a
    // wrong password into a right one between two clicks.
    documentDialogs.modelPassword = [&](CMessageDoc* document) {
        EXPECT_EQ(document, docB);
        return passwordRight;
    };
    int boxAnswer = IDCANCEL;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        EXPECT_EQ(request.type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
        return boxAnswer;
    });

    CConsolidation run;
    driver.OnDialog(Dialog::IDD, [&](CDialog& shown) {
        auto& dialog = static_cast<Dialog&>(shown);
        // Models are added in list order until one fails. a is already in the run when b raises
        // the question, and cancelling neither removes a nor goes on to the password. The dialog
        // stays open for the next try.
        CUiTestDriver::Click(shown, IDOK); // the question cancelled
        EXPECT_TRUE(documentDialogs.asked.empty());
        EXPECT_EQ(RunModels(run), (std::vector<CDocumentHeader*>{docA->GetHeader()})) << "a stays in the run";
        EXPECT_EQ(dialog.GetModelList().GetSelCount(), 3) << "the list is filled again";
        boxAnswer = IDOK;
        CUiTestDriver::Click(shown, IDOK); // a wrong password
        EXPECT_EQ(documentDialogs.asked, (std::vector<std::string>{"AskModelPassword"}));
        EXPECT_TRUE(docB->IsLocked());
        passwordRight = TRUE;
        CUiTestDriver::Click(shown, IDOK);
    });
    ASSERT_TRUE(dialogs.ChooseConsolidationModels(run, nullptr));
    // One question for each of the three clicks on OK. The wrong password brought no box of its
    // own.
    ASSERT_EQ(driver.MessageBoxes().size(), 3u);
    CString question;
    question.Format("Le modèle %s est protégé.\nSaisissez son mot de passe pour le consolider.", b.c_str());
    EXPECT_EQ(driver.MessageBoxes()[0].text, question);
    EXPECT_FALSE(docB->IsLocked()) << "the open model is unprotected";
    // a was put in during the first try and met again in the later ones, yet it counts once.
    EXPECT_EQ(run.GetModelCount(), 3);
}

TEST_F(ModelChoice, AModelThatCannotBeOpenedCancelsTheChoice)
{
    // The file goes after the project has registered it, so c is still listed and chosen. Only
    // opening it fails, and the call then returns FALSE although OK was pressed.
    ASSERT_EQ(::unlink(c.c_str()), 0);
    CConsolidation run;
    driver.OnDialog(Dialog::IDD, [&](CDialog& shown) { CUiTestDriver::Click(shown, IDOK); });
    EXPECT_FALSE(dialogs.ChooseConsolidationModels(run, nullptr));
    EXPECT_EQ(run.GetDefaultReference(), nullptr);
}

} // namespace
