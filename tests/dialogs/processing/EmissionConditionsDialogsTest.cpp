// The emission conditions dialog 20103 and its choice dialog 20277 on an
// activity of a processing model: a percentage that is not a number is
// refused; sums above 100 only warn; a rename reaches the activity's flows;
// the whole run is one undo block 20097; the tree moves keep the working
// list two levels deep; the choice dialog's boolean pair falls back on the
// remembered texts, then on the defaults.

#include "dialogs/WindowDialogHost.h"
#include "dialogs/processing/EmissionConditionsDialogs.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Conditions = std::vector<std::pair<std::string, int>>;

// Name and level (0 top, 1 sub-condition) of each condition, in order.
std::vector<std::pair<std::string, int>> Shape(const CObList& list)
{
    // GetHeadPosition is null for an empty list, which gives an empty result. GetNext returns the
    // current element and moves pos on, so it must be called exactly once per turn.
    std::vector<std::pair<std::string, int>> shape;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const auto* condition = static_cast<const CRegleEmission*>(list.GetNext(pos));
        shape.emplace_back(condition->GetName().ToUtf8(), condition->IsSubCondition() ? 1 : 0);
    }
    return shape;
}

// Same walk as Shape and same result type, but here the number is the percentage and not the
// level. {"OUI", 60} therefore means 60 %, while {"OUI", 0} can mean either a top level line or no
// percentage, depending on the function used.
Conditions Percentages(const CObList& list)
{
    Conditions result;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const auto* condition = static_cast<const CRegleEmission*>(list.GetNext(pos));
        result.emplace_back(condition->GetName().ToUtf8(), condition->GetPercentage());
    }
    return result;
}

// The cast is unchecked, so the dialog must be the emission conditions dialog. Its control is in
// fact a CCheckTreeListBox, which the callers that search by label cast to.
CListBox* List(CDialog& d) { return static_cast<CListBox*>(d.GetDlgItem(CDialogConditionsEmission::IDC_CONDITIONS)); }

// Selects the lines of those labels, as the user would.
void Select(CDialog& d, std::initializer_list<const char*> labels)
{
    auto* list = static_cast<CCheckTreeListBox*>(List(d));
    // An index of -1 means every line to SetSel, so this clears the selection before the wanted
    // lines are added. For the same reason each label passed in has to be one the list shows.
    list->SetSel(-1, FALSE);
    for (const char* label : labels)
        list->SetSel(list->FindLineByText(label), TRUE);
    // One notification after all the lines are set, so the dialog updates its fields and buttons
    // from the final selection and not from a partial one.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogConditionsEmission::IDC_CONDITIONS, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

// Fills the two edits and nothing more; a condition is created or changed when a button is clicked
// afterwards. An empty percent leaves that field blank.
void Type(CDialog& d, const char* name, const char* percent)
{
    d.SetDlgItemText(CDialogConditionsEmission::IDC_NAME, name);
    d.SetDlgItemText(CDialogConditionsEmission::IDC_PERCENT, percent);
}

class EmissionConditionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kProcessing);
        activity = Add("COMMANDES.Saisir");
        target = Add("COMMANDES.Livrer");
        // Each message box is answered with OK and its text kept in shown. The tests compare the
        // size of shown before and after a click to tell whether a message appeared.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            shown.push_back(box.text);
            return IDOK;
        });
    }
    CActivite* Add(const char* name)
    {
        auto* made = new CActivite;
        made->SetName(name);
        doc.AddObject(made);
        return made;
    }
    // Ties the activity to the target with a flow carrying the given condition. ConnectLink works
    // on a variable of the base class, so link keeps the derived type that SetCondition needs.
    CPatteFlux* Flow(const char* condition)
    {
        auto* link = new CPatteFlux;
        CMessageObject* made = link;
        BOOL reuse = FALSE;
        ConnectLink(made, activity, target, reuse);
        link->SetCondition(condition);
        return link;
    }
    // Any level other than 0 marks a sub-condition. The order counts: a sub-condition belongs to
    // the top level condition before it, so the first entry should be at level 0. The mark is set
    // before the condition is added to the activity.
    void Give(std::initializer_list<std::pair<const char*, int>> conditions)
    {
        for (const auto& [name, level] : conditions) {
            auto* condition = new CRegleEmission(name);
            condition->SetSubCondition(level != 0);
            activity->AddCondition(condition);
        }
    }

    // Declared first, so the isolated settings are in place before the document is built and last
    // until it is gone.
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CActivite* activity = nullptr;
    CActivite* target = nullptr;
    CUiTestDriver driver;
    std::vector<CString> shown;
};

TEST_F(EmissionConditionsTest, PercentagesAreCheckedAndOnlyWarnAbove100)
{
    CDialogConditionsEmission dialog(activity, CString(), nullptr);
    // The action is registered before DoModal, which does not return until the dialog closes;
    // everything inside runs while it is open.
    driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
        // The activity's name is split at its dot: "COMMANDES.Saisir" gives the prefix "COMMANDES"
        // and the short name "Saisir".
        EXPECT_EQ(d.GetDlgItemText(CDialogConditionsEmission::IDC_PREFIX), CString("COMMANDES"));
        EXPECT_EQ(d.GetDlgItemText(CDialogConditionsEmission::IDC_SHORT_NAME), CString("Saisir"));
        Type(d, "OUI", "6x");
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_CREATE);
        ASSERT_EQ(shown.size(), 1u);
        CString refused;
        // The expected message is built from the same text resource as the dialog's, with the
        // typed value put in, so the test does not repeat the wording.
        refused.Format(GetDLLText(12051), "6x");
        EXPECT_EQ(shown[0], refused);
        // After the refusal the percentage edit is emptied and no line has been added.
        EXPECT_EQ(d.GetDlgItemText(CDialogConditionsEmission::IDC_PERCENT), CString());
        EXPECT_EQ(List(d)->GetCount(), 0);

        Type(d, "OUI", "60");
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_CREATE);
        EXPECT_EQ(shown.size(), 1u) << "60 % alone is fine";
        // 60 + 60 = 120, above 100, so a second message appears, this one with the activity's
        // short name. The condition is created all the same, as the count of 2 shows.
        Type(d, "NON", "60");
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_CREATE);
        ASSERT_EQ(shown.size(), 2u);
        CString over;
        over.Format(GetDLLText(12052), "Saisir");
        EXPECT_EQ(shown[1], over);
        EXPECT_EQ(List(d)->GetCount(), 2);
        // A name already there creates nothing.
        Type(d, "OUI", "");
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_CREATE);
        EXPECT_EQ(List(d)->GetCount(), 2);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The working list reaches the activity when the dialog is closed with OK, with both
    // percentages unchanged by the warning.
    EXPECT_EQ(Percentages(activity->GetConditions()), (Conditions{{"OUI", 60}, {"NON", 60}}));
}

TEST_F(EmissionConditionsTest, ARenameReachesTheFlowsAndOneUndoTakesTheRunBack)
{
    Give({{"OUI", 0}, {"NON", 0}});
    CPatteFlux* yes = Flow("OUI");
    CPatteFlux* no = Flow("NON");
    // Makes the real dialogs available to EditEmissionConditions: this test goes through the
    // activity's own method, which also takes care of the flows and the undo block, instead of
    // opening the dialog directly.
    CWindowDialogHosts host;
    driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CDialogConditionsEmission::IDC_NAME), CString("NON")) << "preselected";
        // Selecting one line turns the dialog from creating to modifying, hence the opposite
        // states of the two buttons.
        Select(d, {"OUI"});
        EXPECT_FALSE(d.GetDlgItem(CDialogConditionsEmission::IDC_CREATE)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CDialogConditionsEmission::IDC_MODIFY)->IsWindowEnabled());
        // Another condition's name is refused.
        Type(d, "NON", "");
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_MODIFY);
        // An assertion that stops the action, because shown[0] is read next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], AfxLoadString(20152));
        // The refused attempt left "OUI" selected, so the second attempt still modifies that
        // condition. Afterwards no line is selected.
        Type(d, "VALIDE", "30");
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_MODIFY);
        EXPECT_EQ(List(d)->GetSelCount(), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    // The argument is the condition preselected on opening. The run ends with no line selected,
    // and the name returned is empty.
    EXPECT_EQ(activity->EditEmissionConditions("NON"), CString());

    EXPECT_EQ(Percentages(activity->GetConditions()), (Conditions{{"VALIDE", 30}, {"NON", 0}}));
    // A flow follows the rename when it carries the old name: the one on "OUI" now says "VALIDE",
    // the one on "NON" keeps its text.
    EXPECT_EQ(yes->GetCondition(), CString("VALIDE"));
    EXPECT_EQ(no->GetCondition(), CString("NON"));
    // A single Undo brings back the name, the percentage of 0 and the flow's condition together;
    // with more than one block the checks below would find part of the run still in place.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Percentages(activity->GetConditions()), (Conditions{{"OUI", 0}, {"NON", 0}}));
    EXPECT_EQ(yes->GetCondition(), CString("OUI"));
}

TEST_F(EmissionConditionsTest, TreeMovesKeepTwoLevels)
{
    // Four conditions at the top level, in an order that lets each move below start from the
    // result of the one before. A step added or removed here changes the lists expected after it.
    Give({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}});
    CDialogConditionsEmission dialog(activity, CString(), nullptr);
    driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
        // A reference to the dialog's own list, so each Shape call sees the state after the latest
        // click. The activity's list is not touched until OK.
        auto& working = static_cast<CDialogConditionsEmission&>(d).GetWorkingConditions();
        // The first condition never becomes a sub-condition.
        Select(d, {"A"});
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_RIGHT);
        EXPECT_EQ(Shape(working), (Conditions{{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}));
        // Both selected lines move together, and both end up under "A", the nearest top level
        // condition before them.
        Select(d, {"B", "C"});
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_RIGHT);
        EXPECT_EQ(Shape(working), (Conditions{{"A", 0}, {"B", 1}, {"C", 1}, {"D", 0}}));
        // A condition with sub-conditions stays at the top level; "D" joins it.
        Select(d, {"A", "D"});
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_RIGHT);
        EXPECT_EQ(Shape(working), (Conditions{{"A", 0}, {"B", 1}, {"C", 1}, {"D", 1}}));
        // "D" is the last line, so bringing it back to the top level leaves the others under "A".
        Select(d, {"D"});
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_LEFT);
        EXPECT_EQ(Shape(working), (Conditions{{"A", 0}, {"B", 1}, {"C", 1}, {"D", 0}}));
        // "D" moves above "A" with "A"'s sub-conditions following it.
        Select(d, {"D"});
        // The move jumps over the whole group: from the last place "D" goes to the first, not
        // between "B" and "C", where it would have cut "A" off from a sub-condition.
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_UP);
        EXPECT_EQ(Shape(working), (Conditions{{"D", 0}, {"A", 0}, {"B", 1}, {"C", 1}}));
        Select(d, {"B"});
        // Inside a group a sub-condition changes places with its neighbour, so "B" and "C" swap
        // under "A".
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_DOWN);
        EXPECT_EQ(Shape(working), (Conditions{{"D", 0}, {"A", 0}, {"C", 1}, {"B", 1}}));
        // "B" is still selected from the step before and is already the last line, so nothing
        // moves.
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_DOWN);
        EXPECT_EQ(Shape(working), (Conditions{{"D", 0}, {"A", 0}, {"C", 1}, {"B", 1}})) << "the last stays last";
        // "B" stands after "C", its last sibling, so it can leave the group without taking a
        // sub-condition along.
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_LEFT);
        EXPECT_EQ(Shape(working), (Conditions{{"D", 0}, {"A", 0}, {"C", 1}, {"B", 0}}));
        // Deleting a parent puts its sub-conditions at the end, at the top level.
        Select(d, {"A"});
        // Before the click the list is "D", "A" with "C" under it, then "B". "A" goes, and "C" is
        // put after "B" at the top level, which gives "D", "B", "C".
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_DELETE);
        EXPECT_EQ(Shape(working), (Conditions{{"D", 0}, {"B", 0}, {"C", 0}}));
        EXPECT_TRUE(shown.empty());
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Shape(activity->GetConditions()), (Conditions{{"D", 0}, {"B", 0}, {"C", 0}}));
    // The level mark alone would not show a parent that still counts a sub-condition it has lost,
    // so the counts are checked as well.
    for (POSITION pos = activity->GetConditions().GetHeadPosition(); pos;)
        EXPECT_EQ(static_cast<CRegleEmission*>(activity->GetConditions().GetNext(pos))->GetSubConditionCount(), 0);
}

TEST_F(EmissionConditionsTest, OkWithATypedNameCreatesItAndStaysOpenOnlyWhenAsked)
{
    for (BOOL stayOpen : {TRUE, FALSE}) {
        SCOPED_TRACE(stayOpen);
        // Both rounds use the same activity, and the first leaves "Accord" on it. Without this the
        // second round would find the name already there.
        activity->DeleteConditions();
        CDialogConditionsEmission dialog(activity, CString(), nullptr);
        dialog.m_bStayOpen = stayOpen;
        BOOL openAfterFirstOk = FALSE;
        driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
            Type(d, "Accord", "");
            CUiTestDriver::Click(d, IDOK);
            // The handle is tested first because the window may be gone after the first OK. The
            // dialog object itself is a local of the loop and is still valid.
            openAfterFirstOk = d.GetSafeHwnd() && d.IsWindowVisible();
            if (openAfterFirstOk) {
                EXPECT_EQ(List(d)->GetCount(), 1);
                EXPECT_EQ(d.GetDlgItemText(CDialogConditionsEmission::IDC_NAME), CString());
                // The name edit was emptied when the condition was created, so this second OK has
                // nothing to create and closes the dialog.
                CUiTestDriver::Click(d, IDOK);
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(openAfterFirstOk, stayOpen);
        // When the dialog stays open, the closing OK finds an empty name and that is what is
        // returned; when it closes at once, the name just created is returned.
        EXPECT_EQ(dialog.m_strName, CString(stayOpen ? "" : "Accord"));
        EXPECT_EQ(Shape(activity->GetConditions()), (Conditions{{"Accord", 0}}));
    }
}

TEST_F(EmissionConditionsTest, CancelLeavesTheActivityAlone)
{
    Give({{"OUI", 0}});
    // Clears the mark left by the set-up, so that IsModified at the end reports on the dialog's
    // run alone.
    doc.SetModifiedFlag(FALSE);
    CDialogConditionsEmission dialog(activity, CString(), nullptr);
    driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
        Type(d, "NON", "");
        // One creation and one deletion are tried, and both must stay in the working list: after
        // Cancel the activity still has "OUI" and no "NON".
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_CREATE);
        Select(d, {"OUI"});
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_DELETE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Shape(activity->GetConditions()), (Conditions{{"OUI", 0}}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(EmissionConditionsTest, TheBooleanChoiceUsesRememberedTextsThenDefaults)
{
    CDialogConditionsEmission dialog(activity, CString(), nullptr);
    // Counts the runs of choose, which is used for two openings of the choice dialog and expects a
    // different text in each.
    int round = 0;
    auto choose = [&](CDialog& c) {
        EXPECT_EQ(c.IsDlgButtonChecked(CDialogChoixConditions::IDC_OTHER), UINT(BST_CHECKED));
        if (round == 0) {
            // With nothing remembered yet, the edit for the true text opens with the default text
            // 10082.
            EXPECT_EQ(c.GetDlgItemText(CDialogChoixConditions::IDC_TRUE_TEXT), GetDLLText(10082));
            c.SetDlgItemText(CDialogChoixConditions::IDC_TRUE_TEXT, "Accepté");
        } else {
            // The text typed in the first round is now proposed. It is then emptied, so the dialog
            // has to fall back on "Accepté" and not on the default; taking the default would add a
            // new name to the list.
            EXPECT_EQ(c.GetDlgItemText(CDialogChoixConditions::IDC_TRUE_TEXT), CString("Accepté"));
            c.SetDlgItemText(CDialogChoixConditions::IDC_TRUE_TEXT, "");
        }
        // Emptied in both rounds. In the first there is no remembered false text, so the default
        // text 10081 becomes the second condition.
        c.SetDlgItemText(CDialogChoixConditions::IDC_FALSE_TEXT, "");
        CUiTestDriver::Click(c, CDialogChoixConditions::IDC_BOOLEAN);
        CUiTestDriver::Click(c, IDOK);
        ++round;
    };
    driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
        // The choice dialog opens inside the click on IDC_MORE, while the first dialog is still
        // running, so its action has to be registered before that click. This is done again before
        // each opening.
        driver.OnDialog(CDialogChoixConditions::IDD, choose);
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_MORE);
        auto& working = static_cast<CDialogConditionsEmission&>(d).GetWorkingConditions();
        // The pair arrives in the order true, false, with both conditions at the top level.
        EXPECT_EQ(Shape(working), (Conditions{{"Accepté", 0}, {GetDLLText(10081).ToUtf8(), 0}}));
        // Emptied edits take the remembered text back.
        driver.OnDialog(CDialogChoixConditions::IDD, choose);
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_MORE);
        EXPECT_EQ(working.GetCount(), 2) << "the same names add nothing";
        driver.OnDialog(CDialogChoixConditions::IDD, [&](CDialog& c) {
            CUiTestDriver::Click(c, CDialogChoixConditions::IDC_ALWAYS);
            CUiTestDriver::Click(c, IDOK);
        });
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_MORE);
        // The choice "always" gives one condition with the text 10080, added at the end of the
        // list.
        EXPECT_EQ(Shape(working).back().first, GetDLLText(10080).ToUtf8());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    dialog.DoModal();
    // The checks inside choose count for nothing if it does not run, so this makes sure both
    // openings took place. The third opening has its own action and is not counted.
    EXPECT_EQ(round, 2);
}

// The project's namesake activities, and the model it opens on request.
class SourceChoice : public CDialogChoixConditions {
public:
    using CDialogChoixConditions::CDialogChoixConditions;
    // Answers in place of the project's search and records the scope asked for. The two maps are
    // linked by the activity's name: each name listed in a group must also be a key of
    // pathsByActivity, which gives the models where it is found.
    void CollectSources(int scope, std::map<CString, std::vector<CString>>& activitiesByGroup,
                        std::map<CString, std::vector<CString>>& pathsByActivity) override
    {
        scopes.push_back(scope);
        activitiesByGroup["COMMANDES"] = {"COMMANDES.Saisir"};
        pathsByActivity["COMMANDES.Saisir"] = {"/modeles/ventes.mvt"};
    }
    std::vector<int> scopes;
};

// One object acts as application and as workspace for as long as it lives. Opening a model gives
// back the document the test has set, null until then, and records the path so the test can check
// what was opened and how often.
class OpeningApplication : public vtest::InstalledApplication, public vtest::InstalledWorkspace {
public:
    CDocument* OpenModelInWorkspace(LPCTSTR path, WORD, LPCTSTR) override
    {
        opened.emplace_back(path);
        return model;
    }
    CDocument* model = nullptr;
    std::vector<CString> opened;
};

TEST_F(EmissionConditionsTest, AnotherChoiceTakesTheConditionsOfANamesakeInAnotherModel)
{
    CMessageDoc other;
    auto* namesake = new CActivite;
    namesake->SetName("COMMANDES.Saisir");
    other.AddObject(namesake);
    // The percentages differ so that a mix-up of the two conditions would show in the results.
    // They are narrowed to short, the type SetPercentage is given.
    for (auto [name, percentage] : {std::pair{"Acceptée", 80}, std::pair{"Refusée", 20}}) {
        auto* condition = new CRegleEmission(name);
        condition->SetPercentage(static_cast<short>(percentage));
        namesake->AddCondition(condition);
    }
    OpeningApplication app;
    app.model = &other;

    SourceChoice choice(activity);
    driver.OnDialog(CDialogChoixConditions::IDD, [&](CDialog& c) {
        auto* sources = static_cast<CListBox*>(c.GetDlgItem(CDialogChoixConditions::IDC_SOURCES));
        auto* conditions = static_cast<CListBox*>(c.GetDlgItem(CDialogChoixConditions::IDC_SOURCE_CONDITIONS));
        ASSERT_EQ(sources->GetCount(), 1);
        sources->SetCurSel(0);
        c.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogChoixConditions::IDC_SOURCES, LBN_DBLCLK),
                      reinterpret_cast<LPARAM>(sources->GetSafeHwnd()));
        ASSERT_EQ(sources->GetCount(), 2) << "the group opens onto its activity";
        // Moves the choice away from "other" beforehand, so that the check below proves that
        // picking a source switches it back by itself.
        CUiTestDriver::Click(c, CDialogChoixConditions::IDC_BOOLEAN);
        sources->SetCurSel(1);
        c.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogChoixConditions::IDC_SOURCES, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(sources->GetSafeHwnd()));
        EXPECT_EQ(c.IsDlgButtonChecked(CDialogChoixConditions::IDC_OTHER), UINT(BST_CHECKED));
        // The model was closed: the user was asked before it opened.
        ASSERT_EQ(shown.size(), 1u);
        CString question;
        question.Format(GetDLLText(10084), static_cast<LPCTSTR>(ModelDisplayName("/modeles/ventes.mvt")));
        EXPECT_EQ(shown[0], question);
        ASSERT_EQ(conditions->GetCount(), 2);
        // Here -1 selects every line of the source's conditions, so both are returned.
        conditions->SetSel(-1, TRUE);
        CUiTestDriver::Click(c, IDOK);
    });
    EXPECT_EQ(choice.DoModal(), IDOK);
    // One entry with the value 1: the sources were collected once during the whole run, and
    // opening the group did not collect them again.
    EXPECT_EQ(choice.scopes, std::vector<int>{1});
    EXPECT_EQ(app.opened, std::vector<CString>{CString("/modeles/ventes.mvt")});
    ASSERT_EQ(choice.m_results.GetCount(), 2);
    EXPECT_EQ(choice.m_results.GetHead(), CString("Acceptée"));
    // The names and the percentages are returned in two separate collections that run in step: the
    // first name, "Acceptée", goes with index 0 and its 80.
    ASSERT_EQ(choice.m_percentages.GetSize(), 2);
    EXPECT_EQ(choice.m_percentages[0], 80);
    EXPECT_EQ(choice.m_percentages[1], 20);
}

// The project's answers: the activity another model ties to this one, and
// the activities whose conditions the choice dialog offers.
class ProjectActivities : public vtest::InstalledWorkspace {
public:
    // Gives the tied activity for the object in asking and an empty list for anything else. Both
    // pointers are to be set before the dialog opens, or the list would hold a null entry.
    std::vector<CMessageObject*> CollectParentUnits(const CMessageObject* object, WORD typeCode) const override
    {
        EXPECT_EQ(typeCode, CActivite::kTypeCode);
        return object == asking ? std::vector<CMessageObject*>{tied} : std::vector<CMessageObject*>{};
    }
    // Notes the scope and the excluded name, then offers one group with one activity. The name
    // under "STOCK" is repeated as the key of the second map, which is how the activity leads to
    // its model's path.
    void CollectActivitiesForConditions(int scope, const CString& exclude,
                                        std::map<CString, std::vector<CString>>& activitiesByOwner,
                                        std::map<CString, std::vector<CString>>& pathsByActivity) const override
    {
        asked.emplace_back(scope, exclude);
        activitiesByOwner["STOCK"] = {"STOCK.Compter"};
        pathsByActivity["STOCK.Compter"] = {"/modeles/stock.mvt"};
    }
    const CMessageObject* asking = nullptr;
    CMessageObject* tied = nullptr;
    // Mutable because the method that fills it is const.
    mutable std::vector<std::pair<int, CString>> asked;
};

TEST_F(EmissionConditionsTest, TheProjectGivesTheTiedActivitysConditionsAndTheSourcesToChooseFrom)
{
    Give({{"OUI", 0}});
    CMessageDoc other;
    auto* tied = new CActivite;
    tied->SetName("COMMANDES.Saisir");
    other.AddObject(tied);
    // One name in common with the activity and one of its own: "OUI" must be merged and "Partiel"
    // added, so 2 lines are expected and not 3.
    for (const char* name : {"OUI", "Partiel"})
        tied->AddCondition(new CRegleEmission(name));
    ProjectActivities workspace;
    workspace.asking = activity;
    workspace.tied = tied;
    CDialogConditionsEmission dialog(activity, CString(), nullptr);
    driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
        auto* list = static_cast<CCheckTreeListBox*>(List(d));
        // The namesake's own line is not repeated.
        EXPECT_EQ(list->GetCount(), 2);
        EXPECT_GE(list->FindLineByText("Partiel"), 0);
        driver.OnDialog(CDialogChoixConditions::IDD, [&](CDialog& c) {
            auto* sources = static_cast<CListBox*>(c.GetDlgItem(CDialogChoixConditions::IDC_SOURCES));
            // The group is closed when the dialog opens, so its activity does not count as a line.
            EXPECT_EQ(sources->GetCount(), 1) << "the group STOCK";
            CUiTestDriver::Click(c, IDCANCEL);
        });
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_MORE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    dialog.DoModal();
    // The project is asked once, for the one opening of the choice dialog; opening the conditions
    // dialog alone does not ask for sources.
    ASSERT_EQ(workspace.asked.size(), 1u);
    EXPECT_EQ(workspace.asked[0].first, 1) << "the current model first";
    // The activity's own name is passed as the one to leave out of the sources.
    EXPECT_EQ(workspace.asked[0].second, CString("COMMANDES.Saisir"));
    // Foreign lines are copies: the tied activity keeps its own.
    EXPECT_EQ(tied->GetConditions().GetCount(), 2);
    // "Partiel" was shown in the list but, after Cancel, has not been added to the activity.
    EXPECT_EQ(activity->GetConditions().GetCount(), 1);
}

TEST_F(EmissionConditionsTest, BothDialogsLookAsReviewed)
{
    Give({{"OUI", 0}, {"Total", 1}, {"Partiel", 1}, {"NON", 0}});
    POSITION pos = activity->GetConditions().GetHeadPosition();
    // Given in list order: "OUI" 70, "Total" 40, "Partiel" 60, "NON" 30. The top level makes 70 +
    // 30 = 100 and the sub-conditions of "OUI" 40 + 60 = 100, so neither sum goes above the limit.
    // There must be as many values as conditions, since GetNext needs a position that is not null.
    for (int percentage : {70, 40, 60, 30})
        static_cast<CRegleEmission*>(activity->GetConditions().GetNext(pos))->SetPercentage(static_cast<short>(percentage));
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    // "Total" is the condition preselected on opening, so the picture must show the dialog with a
    // sub-condition selected.
    CDialogConditionsEmission dialog(activity, "Total", nullptr);
    driver.OnDialog(CDialogConditionsEmission::IDD, [&](CDialog& d) {
        std::string why;
        // Compared before the choice dialog is opened, so that the picture is that of the
        // untouched dialog.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-20103.png", 96, 60, &why)) << why;
        driver.OnDialog(CDialogChoixConditions::IDD, [&](CDialog& c) {
            std::string choiceWhy;
            // The second picture is taken from inside the nested action, the time when the choice
            // dialog is open. Cancel then closes it, and the action of the first dialog goes on.
            EXPECT_TRUE(CUiTestDriver::MatchesReference(c, data + "dialog-20277.png", 96, 60, &choiceWhy))
                << choiceWhy;
            CUiTestDriver::Click(c, IDCANCEL);
        });
        CUiTestDriver::Click(d, CDialogConditionsEmission::IDC_MORE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    dialog.DoModal();
}

} // namespace

