// The decomposition dialog driven through its window: what it offers for an
// activity shown in a processing model, the name it proposes for a new
// sub-model, an existing sub-model chosen, an object already decomposed,
// and the model carrying out what the dialog chose.

#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "dialogs/WindowProcessingDialogHost.h"
#include "dialogs/processing/DialogDecomposition.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Activite.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/ProcessingDialogDouble.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogDecomposition;
using Lines = std::vector<std::string>;

// The macro is wrapped in std::string first because two string literals cannot be joined with +.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// The id has to be that of a list box in the open dialog: DYNAMIC_DOWNCAST yields null for a
// control of another class, and the result is dereferenced at once.
CListBox& List(CDialog& d, UINT id) { return *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id))); }

// Reads the lines in display order, so a comparison checks the order as well as the content. The
// texts become UTF-8 to compare equal to accented literals such as "Contrôler"; an empty list box
// gives an empty vector.
Lines ListLines(CDialog& d, UINT id)
{
    Lines lines;
    for (int i = 0; i < List(d, id).GetCount(); ++i) {
        CString text;
        List(d, id).GetText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// GetSel answers for a line of a single or a multiple selection list box alike, which lets this
// serve both the types and the activities. Testing for > 0 also leaves out LB_ERR, which is
// negative.
Lines SelectedLines(CDialog& d, UINT id)
{
    Lines lines;
    for (int i = 0; i < List(d, id).GetCount(); ++i)
        if (List(d, id).GetSel(i) > 0) {
            CString text;
            List(d, id).GetText(i, text);
            lines.push_back(text.ToUtf8());
        }
    return lines;
}

// SetCurSel changes the selection without notifying the parent, so LBN_SELCHANGE is sent by hand
// as a real click would cause it. Without the message the dialog would not learn of the new line.
// It suits single selection lists; the activities list is changed with SetSel instead.
void Choose(CDialog& d, UINT id, int line)
{
    List(d, id).SetCurSel(line);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(List(d, id).GetSafeHwnd()));
}

// CheckRadioButton clears the buttons numbered first to last and checks id, but sends no click.
// The BN_CLICKED that follows is what makes the dialog react to the new choice, for example by
// refilling its lists.
void Check(CDialog& d, UINT first, UINT last, UINT id)
{
    d.CheckRadioButton(static_cast<int>(first), static_cast<int>(last), static_cast<int>(id));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// A saved processing model with the types "Organisationnel" and
// "Conceptuel" and four sub-models; the activity PROC.Saisie is shown in
// "Principal" and has three detail lines, one empty.
class DecompositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default pens, brushes and symbol styles go in before AddFigure makes the figure at
        // the end of this set-up.
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kProcessing);
        doc.SetPathName("/models/flux.mga");
        // The order matters: the tests expect the types list in this order and pick from it by
        // index, 0 for "Organisationnel" and 1 for "Conceptuel".
        for (const char* name : {"Organisationnel", "Conceptuel"}) {
            auto* type = new CModeleTraitement;
            type->SetName(name);
            doc.GetProcessingTemplates()->AddOnce(type);
        }
        main = SubModel("Principal", "Organisationnel");
        SubModel("PROC Saisie", "Organisationnel");
        SubModel("Autre", "Conceptuel");
        free = SubModel("Libre", "Organisationnel");
        activity = new CActivite;
        activity->SetName("PROC.Saisie");
        // Cut at its line breaks the text gives "Contrôler", "", "  Valider " and an empty end.
        // Trimming and dropping the empty pieces leaves the two lines the dialog is expected to
        // list.
        activity->SetDetailText("Contrôler\r\n\r\n  Valider \r\n");
        doc.AddObject(activity);
        figure = main->AddFigure(activity, FALSE);
    }
    // The type is set before the sub-model joins the document. The pointer returned is for the
    // test to look at; the fixture has no delete for it.
    CVuePartielle* SubModel(const char* name, const char* type)
    {
        auto* subModel = new CVuePartielle(name);
        subModel->SetModelType(type);
        doc.AddSubModel(subModel);
        return subModel;
    }
    // The action is registered first because ChooseDecomposition does not return until the dialog
    // is closed, so the action itself must click a button that closes it. The host's yes or no is
    // turned into IDOK or IDCANCEL, and the result comes back in choice. The figure member is read
    // at the time of the call, so a test may put another figure there before running the dialog.
    INT_PTR Run(const std::function<void(CDialog&)>& action, CProcessingDialogHost::DecompositionChoice& choice)
    {
        driver.OnDialog(D::IDD, action);
        CWindowProcessingDialogHost host;
        return host.ChooseDecomposition(nullptr, &doc, figure, choice) ? IDOK : IDCANCEL;
    }

    // Members are built in this order and destroyed in reverse, so the settings and the style
    // tables are there before the document and outlive it.
    vtest::IsolatedSettings settings;
    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    CVuePartielle* main = nullptr;
    CVuePartielle* free = nullptr;
    CActivite* activity = nullptr;
    CFigure* figure = nullptr;
    CUiTestDriver driver;
};

} // namespace

// In the active model: the view's sub-model and those of other types are not
// offered; the detail lines come trimmed, without the empty one, all
// selected; the proposed name, taken there, gets "_1".
TEST_F(DecompositionTest, OffersTheActiveModelAndProposesAFreeName)
{
    CProcessingDialogHost::DecompositionChoice choice;
    EXPECT_EQ(IDOK, Run(
                        [&](CDialog& d) {
                            EXPECT_EQ(CString("Décomposition de : PROC.Saisie"), d.GetWindowText());
                            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(D::IDC_ACTIVE_MODEL));
                            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(D::IDC_NEW_SUB_MODEL));
                            EXPECT_EQ((Lines{"Organisationnel", "Conceptuel"}), ListLines(d, D::IDC_TYPES));
                            EXPECT_EQ(Lines{"Organisationnel"}, SelectedLines(d, D::IDC_TYPES));
                            // Two of the four sub-models remain: "Principal" is the one being
                            // viewed, and "Autre" is of type "Conceptuel".
                            EXPECT_EQ((Lines{"PROC Saisie", "Libre"}), ListLines(d, D::IDC_SUB_MODELS));
                            EXPECT_EQ((Lines{"Contrôler", "Valider"}), ListLines(d, D::IDC_ACTIVITIES));
                            EXPECT_EQ((Lines{"Contrôler", "Valider"}), SelectedLines(d, D::IDC_ACTIVITIES));
                            EXPECT_TRUE(Enabled(d, IDOK));
                            EXPECT_FALSE(Enabled(d, D::IDC_REMOVE));
                            EXPECT_TRUE(Enabled(d, D::IDC_EXISTING_SUB_MODEL));
                            std::string why;
                            // The picture is compared before the first Choose, while the dialog is
                            // still in its opening state; after the selections below change, it
                            // would show other lists.
                            EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-25221.png", 96, 60, &why))
                                << why;
                            // Another type offers its own sub-models.
                            Choose(d, D::IDC_TYPES, 1);
                            EXPECT_EQ(Lines{"Autre"}, ListLines(d, D::IDC_SUB_MODELS));
                            // Going back to "Organisationnel" matters for the checks after the
                            // run: the returned type and the "_1" suffix both depend on it.
                            Choose(d, D::IDC_TYPES, 0);
                            // Deselects "Contrôler" without sending LBN_SELCHANGE, so the single
                            // activity expected below also shows that the dialog reads the
                            // selection from the list itself when it is confirmed.
                            List(d, D::IDC_ACTIVITIES).SetSel(0, FALSE);
                            CUiTestDriver::Click(d, IDOK);
                        },
                        choice));
    EXPECT_EQ(&doc, choice.target);
    EXPECT_EQ(CString("Organisationnel"), choice.modelType);
    // The dot of "PROC.Saisie" becomes a space, giving "PROC Saisie"; a sub-model of the set-up
    // already has that name, so the first suffix is added.
    EXPECT_EQ(CString("PROC Saisie_1"), choice.subModelName);
    EXPECT_EQ(nullptr, choice.existing);
    // An assertion that stops the test, since GetHead needs a list that is not empty.
    ASSERT_EQ(1, choice.activities.GetCount());
    EXPECT_EQ(CString("Valider"), choice.activities.GetHead());
}

// The suffix takes the first free number and keeps the name within 32
// characters; a free name stays as proposed.
TEST_F(DecompositionTest, TheSuffixTakesTheFirstFreeNumberWithinTheLength)
{
    // The names in taken are added to the fixture's document, which the loop shares, so they pile
    // up from case to case. The cases use names that do not clash with those left by earlier ones.
    struct Case {
        const char* activity;
        std::vector<const char*> taken;
        const char* proposed;
    };
    // First case: "PROC Saisie" exists from the set-up and "PROC Saisie_1" is added, so "_2" is
    // next. Third case: the name has 37 characters and is cut after "01234" to 32. Fourth case:
    // the 32-character name is taken, and "_1" needs two places, so the base is cut to 30
    // characters, ending in "012", before the suffix goes on.
    const Case cases[] = {
        {"PROC.Saisie", {"PROC Saisie_1"}, "PROC Saisie_2"},
        {"PROC.Livrer", {}, "PROC Livrer"},
        {"ABCDEFGHIJ.KLMNOPQRSTUVWXYZ0123456789", {}, "ABCDEFGHIJ KLMNOPQRSTUVWXYZ01234"},
        {"ABCDEFGHIJ.KLMNOPQRSTUVWXYZ01234", {"ABCDEFGHIJ KLMNOPQRSTUVWXYZ01234"}, "ABCDEFGHIJ KLMNOPQRSTUVWXYZ012_1"},
    };
    for (const Case& c : cases) {
        // Puts the activity's name into a failure message, as the cases share the same checks.
        SCOPED_TRACE(c.activity);
        activity->SetName(c.activity);
        for (const char* name : c.taken)
            SubModel(name, "Organisationnel");
        CProcessingDialogHost::DecompositionChoice choice;
        // Confirming the dialog only fills choice; no sub-model is made from it. That is why the
        // fourth case has to create for itself the name the third case proposed.
        EXPECT_EQ(IDOK, Run([](CDialog& d) { CUiTestDriver::Click(d, IDOK); }, choice));
        EXPECT_EQ(CString(c.proposed), choice.subModelName);
        EXPECT_LE(choice.subModelName.GetLength(), D::kNameLength);
    }
}

// "Un sous-modèle existant" needs a line: OK waits for it, and the chosen
// sub-model comes back.
TEST_F(DecompositionTest, AnExistingSubModelIsChosen)
{
    CProcessingDialogHost::DecompositionChoice choice;
    EXPECT_EQ(IDOK, Run(
                        [&](CDialog& d) {
                            Check(d, D::IDC_NEW_SUB_MODEL, D::IDC_EXISTING_SUB_MODEL, D::IDC_EXISTING_SUB_MODEL);
                            EXPECT_FALSE(Enabled(d, IDOK));
                            Choose(d, D::IDC_SUB_MODELS, 1);
                            EXPECT_TRUE(Enabled(d, IDOK));
                            CUiTestDriver::Click(d, IDOK);
                        },
                        choice));
    // Compares pointers, so the very sub-model of the document must come back and not just one of
    // the same name.
    EXPECT_EQ(free, choice.existing);
    EXPECT_EQ(CString("Organisationnel"), choice.modelType);
}

// Another model of the project: with none chosen there is no target and OK
// stays disabled; an open one becomes the target with its own types.
TEST_F(DecompositionTest, AnotherModelOfTheProjectBecomesTheTarget)
{
    // This document has one type and no sub-model. Both facts show in the results: the types list
    // must change to "Logique", and the proposed name meets nothing it could clash with.
    CMessageDoc other;
    other.SetModelKind(CMessageDoc::kProcessing);
    other.SetPathName("/models/commandes.mga");
    auto* type = new CModeleTraitement;
    type->SetName("Logique");
    other.GetProcessingTemplates()->AddOnce(type);
    CProject& project = GetWorkspaceProject();
    project.AddModelHeader(doc.GetHeader());
    project.AddModelHeader(other.GetHeader());

    CProcessingDialogHost::DecompositionChoice choice;
    const INT_PTR answer = Run(
        [&](CDialog& d) {
            auto* models = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_MODELS));
            // Both headers are in the project, yet one line is expected: the active model is not
            // offered as another model.
            ASSERT_EQ(1, models->GetCount());
            Check(d, D::IDC_ACTIVE_MODEL, D::IDC_OTHER_MODEL, D::IDC_OTHER_MODEL);
            EXPECT_FALSE(Enabled(d, IDOK));
            EXPECT_TRUE(ListLines(d, D::IDC_TYPES).empty());
            models->SetCurSel(0);
            // As with the list boxes, SetCurSel on a combo box does not notify the parent, so the
            // message that loads the chosen model's types is sent by hand.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_MODELS, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(models->GetSafeHwnd()));
            EXPECT_EQ(Lines{"Logique"}, ListLines(d, D::IDC_TYPES));
            EXPECT_TRUE(Enabled(d, IDOK));
            CUiTestDriver::Click(d, IDOK);
        },
        choice);
    // The answer was kept in a variable so that the headers leave the project before the checks.
    // The project is reached through a global function, while both documents end with this test.
    project.RemoveModelHeader(doc.GetHeader());
    project.RemoveModelHeader(other.GetHeader());
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(&other, choice.target);
    EXPECT_EQ(CString("Logique"), choice.modelType);
    // No suffix here, although the same proposal gets "_1" in the active model: the name is looked
    // for in the target model.
    EXPECT_EQ(CString("PROC Saisie"), choice.subModelName);
}

// An object already decomposed offers only "&Supprimer" and "Annuler";
// "&Supprimer" removes the decomposition in its undo block and the choices
// come back.
TEST_F(DecompositionTest, AnObjectAlreadyDecomposedCanOnlyBeUndecomposed)
{
    // The decomposition is recorded on the activity's registration in the document's header, and
    // it has to be there before the dialog opens, as the first checks concern its opening state.
    doc.GetHeader()->SetDetailSubModel(activity->FindRegistration(), "Libre", static_cast<WORD>(free->GetCode()),
                                       "/models/detail.mga");
    CProcessingDialogHost::DecompositionChoice choice;
    EXPECT_EQ(IDCANCEL, Run(
                            [&](CDialog& d) {
                                EXPECT_FALSE(Enabled(d, IDOK));
                                EXPECT_TRUE(Enabled(d, D::IDC_REMOVE));
                                for (UINT id : {D::IDC_ACTIVE_MODEL, D::IDC_NEW_SUB_MODEL, D::IDC_TYPES,
                                                D::IDC_ACTIVITIES, D::IDC_EXISTING_SUB_MODEL})
                                    EXPECT_FALSE(Enabled(d, id)) << id;
                                // The removal takes effect at this click and not at OK. The run
                                // then ends with Cancel, and the detail path is still found empty
                                // afterwards.
                                CUiTestDriver::Click(d, D::IDC_REMOVE);
                                EXPECT_TRUE(Enabled(d, IDOK));
                                EXPECT_FALSE(Enabled(d, D::IDC_REMOVE));
                                EXPECT_TRUE(Enabled(d, D::IDC_TYPES));
                                CUiTestDriver::Click(d, IDCANCEL);
                            },
                            choice));
    EXPECT_TRUE(activity->FindRegistration()->GetDetailModelPath(FALSE).IsEmpty());
    // The undo block opened for the removal must have been closed again by the time the dialog is
    // gone.
    EXPECT_EQ(nullptr, doc.GetUndoHistory().GetOpenBlock());
}

// The model decomposes with what the dialog chose; Cancel changes nothing.
TEST_F(DecompositionTest, TheModelDecomposesWithTheChoice)
{
    // Takes the place of the window-based host, so no dialog opens. With no decomposition function
    // set yet, the first call below counts as a Cancel, and the document keeps its 4 sub-models
    // from the set-up.
    vtest::ProcessingDialogDouble dialogs;
    doc.DecomposeIntoSubModel(figure);
    EXPECT_EQ(4, doc.GetSubModelCount());
    dialogs.decomposition = [&](CMessageDoc* document, CFigure* shown, CProcessingDialogHost::DecompositionChoice& c) {
        EXPECT_EQ(&doc, document);
        EXPECT_EQ(figure, shown);
        c.target = &doc;
        c.modelType = "Organisationnel";
        c.subModelName = "Détail saisie";
        return TRUE;
    };
    doc.DecomposeIntoSubModel(figure);
    CVuePartielle* detail = doc.FindSubModelByName("Détail saisie");
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(CString("Organisationnel"), detail->GetModelType());
    // Two entries: the cancelled call also reached the host, so the unchanged count above does not
    // come from a request that was never made.
    EXPECT_EQ((std::vector<std::string>{"ChooseDecomposition", "ChooseDecomposition"}), dialogs.asked);
}

namespace {

// The main frame with the standard types "Logique" and "Organisationnel".
struct StandardFrame : vtest::BubbleFrame {
    StandardFrame()
    {
        // "Logique" comes first on purpose for the checks: with the view's type on the second
        // line, a dialog that merely selected the first line would be found out.
        for (const char* name : {"Logique", "Organisationnel"}) {
            auto* type = new CModeleTraitement;
            type->SetName(name);
            standard.AddOnce(type);
        }
    }
    CListModelesTraitement* GetModelesTraitement() const override { return &standard; }
    // Mutable because the const getter above hands out a non-const pointer to it.
    mutable CListModelesTraitement standard;
};

} // namespace

// A new model of the project: the standard types (the view's type chosen),
// no existing sub-model to offer, no target; a domain is asked about in its
// own words.
TEST_F(DecompositionTest, ANewModelTakesTheStandardTypes)
{
    // Has to exist before the dialog runs. The document's own types are "Organisationnel" and
    // "Conceptuel", so the "Logique" expected below can come only from this frame.
    StandardFrame frame;
    auto* domain = new CDomaineObject;
    domain->SetName("Ventes");
    doc.AddObject(domain);
    // Replaces the activity's figure, and Run then opens the dialog on the domain.
    figure = main->AddFigure(domain, FALSE);

    CProcessingDialogHost::DecompositionChoice choice;
    EXPECT_EQ(IDOK, Run(
                        [&](CDialog& d) {
                            EXPECT_EQ(CString("Décomposer le domaine"), d.GetDlgItemText(D::IDC_TARGET_GROUP));
                            // Leaves the default first. "New sub-model" is checked when the dialog
                            // opens, so without this step the check after choosing a new model
                            // would pass even if the dialog did not switch back.
                            Check(d, D::IDC_NEW_SUB_MODEL, D::IDC_EXISTING_SUB_MODEL, D::IDC_EXISTING_SUB_MODEL);
                            Check(d, D::IDC_ACTIVE_MODEL, D::IDC_OTHER_MODEL, D::IDC_NEW_MODEL);
                            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(D::IDC_NEW_SUB_MODEL));
                            EXPECT_EQ((Lines{"Logique", "Organisationnel"}), ListLines(d, D::IDC_TYPES));
                            EXPECT_EQ(Lines{"Organisationnel"}, SelectedLines(d, D::IDC_TYPES));
                            EXPECT_TRUE(ListLines(d, D::IDC_SUB_MODELS).empty());
                            EXPECT_FALSE(Enabled(d, D::IDC_EXISTING_SUB_MODEL));
                            EXPECT_TRUE(ListLines(d, D::IDC_ACTIVITIES).empty());
                            EXPECT_TRUE(Enabled(d, IDOK));
                            CUiTestDriver::Click(d, IDOK);
                        },
                        choice));
    // A null target together with OK stands for a model still to be made.
    EXPECT_EQ(nullptr, choice.target);
    EXPECT_EQ(CString("Organisationnel"), choice.modelType);
    EXPECT_EQ(CString("Ventes"), choice.subModelName);
    EXPECT_EQ(nullptr, choice.existing);
}

// A new model of the project: the application makes it on the standard type
// of that name; its first sub-model becomes the detail, named, typed and
// labelled for it, and is filled without asking.
TEST_F(DecompositionTest, ANewModelsFirstSubModelBecomesTheDetail)
{
    StandardFrame frame;
    CMessageDoc created;
    created.SetModelKind(CMessageDoc::kProcessing);
    created.SetPathName("/models/detail.mga");
    // The sub-model starts with another name and no type set, so the name, type and label checked
    // at the end must all have been given by the decomposition.
    created.AddSubModel(new CVuePartielle("Sous-modèle1"));
    struct Application : vtest::InstalledApplication {
        // Records the type it is asked for and returns the test's own document instead of making
        // one. "(none)" keeps a null type apart from a type with an empty name.
        CDocument* NewProcessingModel(const CModeleTraitement* chosen) override
        {
            asked = chosen ? chosen->GetName() : CString("(none)");
            return made;
        }
        CDocument* made = nullptr;
        CString asked;
    } app;
    app.made = &created;
    activity->SetLibelle("Saisie des commandes");
    vtest::ProcessingDialogDouble dialogs;
    dialogs.decomposition = [](CMessageDoc*, CFigure*, CProcessingDialogHost::DecompositionChoice& c) {
        c.target = nullptr;
        c.modelType = "Organisationnel";
        c.subModelName = "Détail saisie";
        c.activities.AddTail("Contrôler");
        return TRUE;
    };
    CUiTestDriver answers;
    // Should a question come up, it is answered No and recorded, and the check on MessageBoxes
    // below fails.
    answers.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    doc.DecomposeIntoSubModel(figure);

    EXPECT_EQ(CString("Organisationnel"), app.asked);
    // Still one sub-model: the first one is reused, and no second is added beside it. The
    // assertion also guards the use of GetFirstSubModel that follows.
    ASSERT_EQ(1, created.GetSubModelCount());
    CVuePartielle* detail = created.GetFirstSubModel();
    EXPECT_EQ(CString("Détail saisie"), detail->GetName());
    EXPECT_EQ(CString("Organisationnel"), detail->GetModelType());
    EXPECT_EQ(CString("Saisie des commandes"), detail->GetLabel());
    EXPECT_TRUE(answers.MessageBoxes().empty()) << "a sub-model made for the detail is filled without asking";
    EXPECT_TRUE(detail->HasShapeFigures()) << "the detail's title block and activities";
    EXPECT_EQ(4, doc.GetSubModelCount()) << "the decomposed model gains no sub-model";
}
