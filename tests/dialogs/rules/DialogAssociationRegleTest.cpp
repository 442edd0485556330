// The rule association dialog driven through its window: which rule names
// and models it offers, the association it records, the unsaved model it
// asks about, and its context mode on an activity.

#include "controls/libraries/ModelTreeListBox.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "dialogs/rules/DialogAssociationRegle.h"
#include "dialogs/conceptual/DialogChoixFiltre.h"
#include "dialogs/rules/RulesDialog.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// Drives the rule association dialog through its window against four documents registered in the
// workspace project, then checks the references the project records and the state of the rule.
// Callbacks are registered with the driver before DoModal, which returns only once a callback has
// closed the dialog; the checks on dialog members and on the model follow. The rule being
// associated lives in the processing model flows, while the rules on offer come from the
// conceptual and logical models. The project is reached by reference and is not rebuilt per test,
// so the headers SetUp adds are taken out in TearDown.
class RuleAssociationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paths double as model names in the tests: the line for the rule of purchases is
        // found with "/m/achats.mld", and the recorded reference holds that same path.
        for (auto [doc, path, kind] : {std::tuple{&sales, "/m/ventes.mcd", CMessageDoc::kConceptual},
                                       std::tuple{&purchases, "/m/achats.mld", CMessageDoc::kLogical},
                                       std::tuple{&flows, "/m/flux.mga", CMessageDoc::kProcessing},
                                       std::tuple{&other, "/m/autre.mga", CMessageDoc::kProcessing}}) {
            doc->SetModelKind(kind);
            doc->SetInteractive(FALSE);
            doc->SetPathName(path);
            project.AddModelHeader(doc->GetHeader());
        }
        // CREDIT exists in two models, so its name line has two model lines below it and a test
        // must say which one it means by path. REMISE exists in one only.
        AddRule(sales, "CREDIT");
        AddRule(purchases, "CREDIT");
        AddRule(sales, "REMISE");
        // Defined only in processing models: never offered.
        AddRule(other, "LOCALE");
        // The name NOUVELLE doubles as a marker: a test that expects no association checks that
        // the rule still carries it.
        rule = AddRule(flows, "NOUVELLE");
    }
    void TearDown() override
    {
        // The documents are members of the fixture and the project is not, so their headers must
        // leave the project before the documents are destroyed.
        for (CMessageDoc* doc : {&sales, &purchases, &flows, &other})
            project.RemoveModelHeader(doc->GetHeader());
    }
    // The rule is handed to the document, and the returned pointer serves for later checks; the
    // tests never delete it.
    static CRegleGestion* AddRule(CMessageDoc& doc, const char* name)
    {
        auto* r = new CRegleGestion;
        r->SetName(name);
        doc.AddObject(r);
        return r;
    }
    // Expects the association dialog itself: the cast result is dereferenced directly, so the
    // control must exist and be a CModelTreeListBox.
    static CModelTreeListBox& ListOf(CDialog& d)
    {
        return *DYNAMIC_DOWNCAST(CModelTreeListBox, d.GetDlgItem(CDialogAssociationRegle::IDC_RULES));
    }
    static void Select(CDialog& d, int line)
    {
        ListOf(d).SetCurSel(line);
        // A list box sends no LBN_SELCHANGE when its selection is set from code. The notification
        // is sent by hand so that the dialog reacts as to a user's click and updates its buttons.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogAssociationRegle::IDC_RULES, LBN_SELCHANGE), 0);
    }

    // Declared first, so it is constructed before the driver and the documents and destroyed after
    // them.
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CProject& project = GetWorkspaceProject();
    CMessageDoc sales, purchases, flows, other;
    CRegleGestion* rule = nullptr;
};

// Two runs on the same rule: the first records the reference through a model line, the second
// checks that the dialog finds its way back to that line.
TEST_F(RuleAssociationTest, OffersConceptualAndLogicalRulesOnlyAndAssociatesAModelLine)
{
    driver.OnDialog(CDialogAssociationRegle::IDD, [&](CDialog& d) {
        CModelTreeListBox& list = ListOf(d);
        // Names found only in processing models, the rule's own among them,
        // are not offered.
        EXPECT_LT(list.FindLine("LOCALE", CString()), 0);
        EXPECT_LT(list.FindLine("NOUVELLE", CString()), 0);
        ASSERT_GE(list.FindLine("REMISE", CString()), 0);
        // An empty path finds the line of the name itself; a path finds the line of that model
        // below the name.
        const int credit = list.FindLine("CREDIT", CString());
        ASSERT_GE(credit, 0);
        EXPECT_TRUE(d.GetDlgItem(CDialogAssociationRegle::IDC_CREATE)->IsWindowEnabled());
        // A name line associates nothing.
        Select(d, credit);
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CDialogAssociationRegle::IDC_COMPOSITION)->IsWindowEnabled());
        list.Expand(credit);
        // Looked up after the expansion, so the index fits the list with the model lines of CREDIT
        // in it.
        Select(d, list.FindLine("CREDIT", "/m/achats.mld"));
        EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CDialogAssociationRegle::IDC_COMPOSITION)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogAssociationRegle dialog;
    dialog.m_pRule = rule;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A result figure is set when an existing rule is offered in place of the new one; a plain
    // association leaves it null.
    EXPECT_EQ(dialog.m_pResultFigure, nullptr);
    // The rule takes over the name of the rule it now stands for: NOUVELLE becomes CREDIT, while
    // the project keeps the path and name of the original.
    EXPECT_EQ(rule->GetName(), CString("CREDIT"));
    CString path, name;
    ASSERT_TRUE(project.GetReferenceObject(rule, path, name));
    EXPECT_EQ(name, CString("CREDIT"));
    EXPECT_EQ(path, CString("/m/achats.mld"));

    // Opening again selects the reference's model line.
    driver.OnDialog(CDialogAssociationRegle::IDD, [&](CDialog& d) {
        EXPECT_EQ(ListOf(d).GetCurSel(), ListOf(d).FindLine("CREDIT", "/m/achats.mld"));
        std::string why;
        const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-20306.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogAssociationRegle again;
    again.m_pRule = rule;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// The refusal is checked from both sides: the window stays open after OK, and neither the project
// nor the rule has changed once it is cancelled.
TEST_F(RuleAssociationTest, AnUnsavedReferenceModelAsksFirstAndRefusalKeepsTheDialogOpen)
{
    // A document with a title but no path. It is local to this test and unknown to TearDown, so
    // its header is removed at the end, before the document goes out of scope.
    CMessageDoc draft;
    draft.SetModelKind(CMessageDoc::kConceptual);
    draft.SetInteractive(FALSE);
    draft.SetTitle("Sans titre");
    project.AddModelHeader(draft.GetHeader());
    AddRule(draft, "BROUILLON");
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDCANCEL; });
    int clicks = 0;
    driver.OnDialog(CDialogAssociationRegle::IDD, [&](CDialog& d) {
        CModelTreeListBox& list = ListOf(d);
        const int line = list.FindLine("BROUILLON", CString());
        ASSERT_GE(line, 0);
        list.Expand(line);
        // The draft has no path to search by, so its model line is taken by position: directly
        // below the expanded name line.
        Select(d, line + 1);
        ASSERT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDOK);
        // Reached only when the assertions above held and the OK click returned, so a count of 1
        // shows that the callback ran on past the refusal.
        ++clicks;
        // Still open after the refusal.
        EXPECT_TRUE(d.IsWindowVisible());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogAssociationRegle dialog;
    dialog.m_pRule = rule;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(driver.MessageBoxes().size(), 1U);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString(GetDLLString(10144, 1)));
    EXPECT_FALSE(project.HasReferenceObject(rule));
    EXPECT_EQ(rule->GetName(), CString("NOUVELLE"));
    project.RemoveModelHeader(draft.GetHeader());
}

// Setting m_pActivity and leaving m_pRule alone puts the dialog in context mode.
TEST_F(RuleAssociationTest, ContextModeShowsOnlyTheActivitysRulesAndCloses)
{
    auto* activity = new CActivite;
    activity->SetName("FACTURER");
    flows.AddObject(activity);
    driver.OnDialog(CDialogAssociationRegle::IDD, [&](CDialog& d) {
        // The activity has no linked rule: nothing is listed.
        EXPECT_EQ(ListOf(d).GetCount(), 0);
        // With OK hidden, the cancel button is the way out, and it carries a caption of its own
        // from the string table.
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowVisible());
        CString close;
        d.GetDlgItem(IDCANCEL)->GetWindowText(close);
        EXPECT_EQ(close, AfxLoadString(1062));
        CString title;
        d.GetWindowText(title);
        EXPECT_NE(title.Find("FACTURER"), -1) << static_cast<LPCTSTR>(title);
        // Creating stays possible with an empty list, since a rule made from here is tied to the
        // activity.
        EXPECT_TRUE(d.GetDlgItem(CDialogAssociationRegle::IDC_CREATE)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogAssociationRegle dialog;
    dialog.m_pActivity = activity;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The processing model already has a CREDIT standing for another model's
// rule: Yes shows that rule instead, No keeps the dialog open, Cancel
// cancels it.
TEST_F(RuleAssociationTest, ANameTheProcessingModelAlreadyReferencesOffersThatRule)
{
    // The clash: this CREDIT in flows stands for the rule of ventes.mcd, while the callback below
    // picks CREDIT of achats.mld. Same name, other model, hence the question.
    CRegleGestion* existing = AddRule(flows, "CREDIT");
    project.SetReferenceObject(existing, "/m/ventes.mcd", "CREDIT");
    flows.AddSubModel(new CVuePartielle);
    // The three passes share one fixture. Each must leave the new rule unnamed and unreferenced,
    // as the end of the loop checks, so that the next one starts from the same state.
    for (const int answer : {IDNO, IDCANCEL, IDYES}) {
        SCOPED_TRACE(answer);
        driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
            EXPECT_EQ(box.text, CString(GetDLLString(51049, 1)));
            return answer;
        });
        BOOL openAfterwards = FALSE;
        driver.OnDialog(CDialogAssociationRegle::IDD, [&](CDialog& d) {
            CModelTreeListBox& list = ListOf(d);
            list.Expand(list.FindLine("CREDIT", CString()));
            Select(d, list.FindLine("CREDIT", "/m/achats.mld"));
            CUiTestDriver::Click(d, IDOK);
            // Read right after the OK click, as the return value alone cannot tell No from Cancel:
            // both end in IDCANCEL, but after No it is the callback that closes the window.
            openAfterwards = d.IsWindowVisible();
            if (openAfterwards)
                CUiTestDriver::Click(d, IDCANCEL);
        });
        CDialogAssociationRegle dialog;
        dialog.m_pRule = rule;
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(openAfterwards, answer == IDNO);
        EXPECT_EQ(result, answer == IDYES ? IDOK : IDCANCEL);
        if (answer == IDYES) {
            ASSERT_NE(dialog.m_pResultFigure, nullptr);
            EXPECT_EQ(dialog.m_pResultFigure->GetModelObject(), existing);
        } else {
            EXPECT_EQ(dialog.m_pResultFigure, nullptr);
        }
        // The new rule itself is left as it was.
        EXPECT_EQ(rule->GetName(), CString("NOUVELLE"));
        EXPECT_FALSE(project.HasReferenceObject(rule));
    }
}

// The request is a flag on the referenced rule in sales, not on the rule in flows, so the dialog
// has to follow the reference to clear it.
TEST_F(RuleAssociationTest, CancelEndsTheReferenceRulesReopenRequest)
{
    auto* reference = DYNAMIC_DOWNCAST(CRegleGestion, sales.FindObject(20, "CREDIT"));
    ASSERT_NE(reference, nullptr);
    project.SetReferenceObject(rule, "/m/ventes.mcd", "CREDIT");
    reference->m_lReopenAssociation = 1;
    driver.OnDialog(CDialogAssociationRegle::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    CDialogAssociationRegle dialog;
    dialog.m_pRule = rule;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(reference->m_lReopenAssociation, 0);
}

} // namespace

// "C&réer..." on a model line opens that model's rules dialog; the
// association dialog goes on afterwards.
TEST_F(RuleAssociationTest, CreateOpensTheRulesDialogOfTheChosenModel)
{
    struct Opening : vtest::InstalledApplication {
        CMessageDoc* model = nullptr;
        // Only the path of purchases yields a document. If the dialog asked for another model it
        // would get null, and the final check on shown would fail.
        CDocument* OpenFile(LPCTSTR path, BOOL) override
        {
            return CString(path) == "/m/achats.mld" ? model : nullptr;
        }
    } application;
    application.model = &purchases;
    CMessageDoc* shown = nullptr;
    // Registered before the association dialog's callback although this dialog opens second,
    // nested in the other; the driver matches callbacks to dialogs by identifier, not by order.
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        shown = static_cast<CDialogRegles&>(d).GetDocument();
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(CDialogAssociationRegle::IDD, [&](CDialog& d) {
        CModelTreeListBox& list = ListOf(d);
        const int credit = list.FindLine("CREDIT", CString());
        ASSERT_GE(credit, 0);
        list.Expand(credit);
        Select(d, list.FindLine("CREDIT", "/m/achats.mld"));
        CUiTestDriver::Click(d, CDialogAssociationRegle::IDC_CREATE);
        // The click on Create returns once the nested dialog has closed. The list is then read
        // again to check that CREDIT is still offered.
        EXPECT_GE(ListOf(d).FindLine("CREDIT", CString()), 0);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogAssociationRegle dialog;
    dialog.m_pRule = rule;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, &purchases);
}

// In context mode a rule made through "C&réer..." gets a namesake in the
// processing model that references it, tied to the activity by a rule leg.
TEST_F(RuleAssociationTest, ContextModeTiesTheRulesMadeByCreateToTheActivity)
{
    struct Opening : vtest::InstalledApplication {
        CMessageDoc* model = nullptr;
        // Answers with purchases whatever the path.
        CDocument* OpenFile(LPCTSTR, BOOL) override { return model; }
    } application;
    application.model = &purchases;
    auto* activity = new CActivite;
    activity->SetName("FACTURER");
    flows.AddObject(activity);
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        // Plays the user who creates a rule in the rules dialog: the rule goes into the document
        // and also into m_created, the dialog's list of rules made during its run.
        CRegleGestion* made = AddRule(purchases, "ESCOMPTE");
        static_cast<CDialogRegles&>(d).m_created.AddTail(made);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(CDialogChoixFiltre::IDD, [](CDialog& d) {
        auto* models = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogChoixFiltre::IDC_MODELS));
        ASSERT_NE(models, nullptr);
        // Falls back to the first line when the path is not listed exactly.
        const int line = models->FindStringExact(-1, "/m/achats.mld");
        models->SetCurSel(line >= 0 ? line : 0);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(CDialogAssociationRegle::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, CDialogAssociationRegle::IDC_CREATE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogAssociationRegle dialog;
    dialog.m_pActivity = activity;
    // Cancel is the result even though a rule was made, so the outcome has to be read from the
    // model.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // This local hides the fixture's member of the same name. It is the namesake in flows, not the
    // ESCOMPTE that was added to purchases.
    auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, flows.FindObject(20, "ESCOMPTE"));
    ASSERT_NE(rule, nullptr);
    CString path, name;
    ASSERT_TRUE(project.GetReferenceObject(rule, path, name));
    EXPECT_EQ(name, CString("ESCOMPTE"));
    EXPECT_EQ(path, CString("/m/achats.mld"));
    EXPECT_TRUE(activity->HasRule(rule));
}
