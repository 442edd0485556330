// The small dialogs of the processing models driven through their windows:
// the kind of a link between two activities and the choice of an activity
// name among the model's processing-model types.

#include "diagram/VuePartielle.h"
#include "dialogs/processing/ProcessingDialogs.h"
#include "dialogs/libraries/ProcessingTypesDialogs.h"
#include "dialogs/WindowProcessingDialogHost.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "objects/conceptual/Activite.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ends in a slash so that a picture's file name can be appended directly, as in kPictures +
// "dialog-20110.png".
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// Reads the list box line by line in display order, so a comparison with the result checks both
// the content and the sorting. The cast is unchecked: id has to name a list box that exists in d.
std::vector<std::string> Lines(CDialog& d, UINT id)
{
    auto* list = static_cast<CListBox*>(d.GetDlgItem(id));
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.emplace_back(text.GetString());
    }
    return lines;
}

// Hands the new type to the document's list through AddOnce and keeps no pointer. An empty
// activityName is allowed; the choice dialog test relies on it to build a type that must not be
// offered.
void AddType(CMessageDoc& doc, const char* name, const char* activityName)
{
    auto* type = new CModeleTraitement;
    type->SetName(name);
    type->SetActivityName(activityName);
    doc.GetProcessingTemplates()->AddOnce(type);
}

} // namespace

// The host presets the kind and the box, and gives back what OK took; the
// picture is the dialog as it opens on a flow.
TEST(ActivityLinkKindDialog, PresetComesBackAsChosenOnOkAndCancelGivesNothing)
{
    CWindowProcessingDialogHost host;
    // One run of the dialog: preset and the two inputs after it drive it, button closes it, and
    // the last three members are the expected return value and the expected contents of the
    // caller's two variables afterwards.
    struct Case {
        BOOL preset;
        UINT clicked; // the radio clicked, 0 for none
        BOOL tick;
        UINT button;
        BOOL answer, flow, dontShow;
    };
    // The last row changes both the radio and the box and then cancels. The expected flow is still
    // the preset TRUE and dontShow still FALSE, so a cancelled dialog must leave the caller's
    // variables as they were.
    const Case cases[] = {
        {FALSE, 0, FALSE, IDOK, TRUE, FALSE, FALSE},
        {TRUE, 0, FALSE, IDOK, TRUE, TRUE, FALSE},
        {FALSE, CDialogTraceLien::IDC_FLOW, TRUE, IDOK, TRUE, TRUE, TRUE},
        {TRUE, CDialogTraceLien::IDC_CHAINING, TRUE, IDCANCEL, FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        CUiTestDriver driver;
        // The -1 start values make the test fail if the dialog never opens: -1 equals neither
        // preset, and it counts as true in EXPECT_FALSE(checkedBox).
        BOOL checkedFlow = -1, checkedBox = -1;
        // The handler has to be registered before the host is called, because the modal call
        // returns only once the handler has clicked a closing button. The opening state is read
        // before any click changes it.
        driver.OnDialog(CDialogTraceLien::IDD, [&](CDialog& d) {
            checkedFlow = d.IsDlgButtonChecked(CDialogTraceLien::IDC_FLOW) == BST_CHECKED;
            EXPECT_EQ(d.IsDlgButtonChecked(CDialogTraceLien::IDC_CHAINING) == BST_CHECKED, !checkedFlow);
            checkedBox = d.IsDlgButtonChecked(CDialogTraceLien::IDC_DONT_SHOW) == BST_CHECKED;
            // Only the row that opens on a flow is compared with the picture, and before the
            // clicks. Comparing addresses works because the loop takes c by reference.
            if (&c == &cases[1]) {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20110.png", 96, 60, &why)) << why;
            }
            if (c.clicked)
                CUiTestDriver::Click(d, c.clicked);
            if (c.tick)
                CUiTestDriver::Click(d, CDialogTraceLien::IDC_DONT_SHOW);
            CUiTestDriver::Click(d, c.button);
        });
        // flow is both input and output: it carries the preset in and the chosen kind out.
        BOOL flow = c.preset, dontShow = FALSE;
        EXPECT_EQ(host.ChooseActivityLinkKind(nullptr, flow, dontShow), c.answer);
        EXPECT_EQ(checkedFlow, c.preset);
        EXPECT_FALSE(checkedBox);
        EXPECT_EQ(flow, c.flow);
        EXPECT_EQ(dontShow, c.dontShow);
    }
}

// Only types with an activity name are offered, sorted; the current text
// selects the first line it begins (any case); OK gives the selected line,
// or nothing when none is.
TEST(ActivityTypeChoiceDialog, OffersNamedActivitiesAndSelectsByTheCurrentText)
{
    // Four types are added out of alphabetical order and one has no activity name, so the three
    // expected lines OPE, Oper, PROC prove the filter as well as the sort.
    CMessageDoc doc;
    AddType(doc, "Organisationnel", "PROC");
    AddType(doc, "Sans activité", "");
    AddType(doc, "Conceptuel", "OPE");
    AddType(doc, "Logique", "Oper");

    struct Case {
        const char* current;
        const char* selected; // "" for none
        bool pressOkAfterClearing;
        const char* chosen;
    };
    // "oper" passes over OPE, which does not begin with it, and selects Oper. "op" begins both OPE
    // and Oper, so the first line wins. "TACHE" begins no line: nothing is selected, and OK
    // replaces the text with an empty one instead of keeping it.
    const Case cases[] = {
        {"oper", "Oper", false, "Oper"},
        {"PROC", "PROC", false, "PROC"},
        {"op", "OPE", false, "OPE"},
        {"TACHE", "", false, ""},
        {"PROC", "PROC", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        CUiTestDriver driver;
        // The "?" matches no expected value, so a handler that never runs is noticed. The handler
        // empties it first, which leaves "" when no line is selected.
        CString selected = "?";
        driver.OnDialog(CDialogSelectionTypeActivite::IDD, [&](CDialog& d) {
            EXPECT_EQ(Lines(d, CDialogSelectionTypeActivite::IDC_ACTIVITY_NAMES),
                      (std::vector<std::string>{"OPE", "Oper", "PROC"}));
            auto* list = static_cast<CListBox*>(d.GetDlgItem(CDialogSelectionTypeActivite::IDC_ACTIVITY_NAMES));
            selected.Empty();
            // GetCurSel is negative without a selection, and such an index must not be passed to
            // GetText.
            if (list->GetCurSel() >= 0)
                list->GetText(list->GetCurSel(), selected);
            if (&c == &cases[0]) {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20117.png", 96, 60, &why)) << why;
            }
            // Clearing the selection after it was recorded separates the two expectations:
            // selected is still "PROC", while the chosen text must come back empty although
            // DoModal returns IDOK.
            if (c.pressOkAfterClearing)
                list->SetCurSel(-1);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogSelectionTypeActivite dialog(&doc);
        // m_strChosen works both ways: it is set before DoModal to steer the preselection, and
        // read afterwards as the result.
        dialog.m_strChosen = c.current;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(selected, c.selected);
        EXPECT_STREQ(dialog.m_strChosen, c.chosen);
    }
}

// --- Processing-model types ------------------------------------------------------------------

namespace {

using Types = CDialogParametrageModelesTraitement;

// Returns the pointer that was put in the list, so a test can later check that a dialog gives back
// this very object.
CModeleTraitement* MakeType(CListModelesTraitement& list, const char* name, const char* alias,
                            const char* activityName, WORD level = kTemplateConceptual)
{
    auto* type = new CModeleTraitement;
    type->SetName(name);
    type->SetAlias(alias);
    type->SetActivityName(activityName);
    type->SetLevel(level);
    list.AddOnce(type);
    return type;
}

// Gives the names in list order, which is what the reorder and append tests compare. GetNext
// returns the current element and moves pos on; a null head position, for an empty list, yields an
// empty vector.
std::vector<std::string> Names(const CListModelesTraitement& list)
{
    std::vector<std::string> names;
    for (POSITION pos = list.GetList().GetHeadPosition(); pos;)
        names.emplace_back(static_cast<const CModeleTraitement*>(list.GetList().GetNext(pos))->GetName().GetString());
    return names;
}

// Only fills the three edit fields. The type itself changes when "&Créer" or "&Modifier" is
// clicked afterwards.
void Fields(CDialog& d, const char* name, const char* alias, const char* activityName)
{
    d.SetDlgItemText(Types::IDC_NAME, name);
    d.SetDlgItemText(Types::IDC_ALIAS, alias);
    d.SetDlgItemText(Types::IDC_ACTIVITY, activityName);
}

bool Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }

CListBox& TypeList(CDialog& d) { return *static_cast<CListBox*>(d.GetDlgItem(Types::IDC_TYPES)); }

// Replaces the whole selection of the multiple-selection list. Index -1 with FALSE deselects every
// line. Selecting from code sends no notification in Windows, so LBN_SELCHANGE is sent by hand;
// without it the dialog would not refresh its fields and buttons for the new selection.
void SelectOnly(CDialog& d, std::initializer_list<int> lines)
{
    CListBox& list = TypeList(d);
    list.SetSel(-1, FALSE);
    for (const int line : lines)
        list.SetSel(line);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(Types::IDC_TYPES, LBN_SELCHANGE), 0);
}

} // namespace

// "&Créer" refuses in its order, each with its warning, and then appends a
// type with every tool offered (the boxes are off without a selection);
// "&Fermer" on an empty list with empty fields stays open.
TEST(ProcessingTypesDialog, CreateRefusesInOrderThenAppendsWithEveryToolOffered)
{
    CListModelesTraitement standard;
    MakeType(standard, "Conceptuel", "MCT", "OPE");
    struct Case {
        const char *name, *alias, *activityName;
        UINT refusal;
    };
    // Each row meets one refusal, and refusal 0 means accepted. The first row has an empty name
    // but also the taken alias MCT and activity name OPE, yet 20142 is expected, so the empty name
    // is tested before those duplicates. The last row shows that an empty alias is accepted.
    const Case cases[] = {
        {"", "MCT", "OPE", 20142},      {"Nouveau", "", "", 20143},      {"Conceptuel", "X", "TACHE", 20144},
        {"Nouveau", "MCT", "TACHE", 20171}, {"Nouveau", "X", "OPE", 20145}, {"Nouveau", "", "TACHE", 0},
    };
    CUiTestDriver driver;
    std::vector<CString> shown;
    // Starts TRUE so that only a disabled box seen by the handler can turn it FALSE.
    BOOL kindsEnabled = TRUE;
    driver.OnDialog(Types::IDD, [&](CDialog& d) {
        EXPECT_FALSE(Enabled(d, Types::IDC_CURRENT));
        EXPECT_TRUE(Enabled(d, Types::IDC_CREATE));
        EXPECT_FALSE(Enabled(d, Types::IDC_MODIFY));
        EXPECT_FALSE(Enabled(d, Types::IDC_DELETE));
        for (UINT id = Types::IDC_FIRST_KIND; id <= Types::IDC_LAST_KIND; ++id)
            kindsEnabled = kindsEnabled && Enabled(d, id);
        for (const Case& c : cases) {
            Fields(d, c.name, c.alias, c.activityName);
            // The driver accumulates the message boxes of the whole run, so a warning belongs to
            // this click only if the count has grown. Otherwise an empty string is stored, which
            // keeps shown parallel to cases.
            const size_t before = driver.MessageBoxes().size();
            CUiTestDriver::Click(d, Types::IDC_CREATE);
            shown.push_back(driver.MessageBoxes().size() > before ? driver.MessageBoxes().back().text : CString());
        }
        // Five refusals must leave the list alone: the two lines are the initial "Conceptuel" and
        // the one accepted "Nouveau".
        EXPECT_EQ(TypeList(d).GetCount(), 2);
        EXPECT_TRUE(d.GetDlgItemText(Types::IDC_NAME).IsEmpty());
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogParametrageModelesTraitement dialog(standard, nullptr, TRUE, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(kindsEnabled);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_STREQ(shown[i], cases[i].refusal ? AfxLoadString(cases[i].refusal) : CString()) << i;
    EXPECT_EQ(Names(standard), (std::vector<std::string>{"Conceptuel", "Nouveau"}));
    // Tools are stored as exclusions, so an empty list means that every tool is offered.
    EXPECT_EQ(standard.FindByName("Nouveau")->GetExcludedCommands().GetSize(), 0);
    EXPECT_TRUE(dialog.IsStandardChanged());

    CListModelesTraitement empty;
    CUiTestDriver again;
    BOOL stayed = FALSE;
    // OK is expected to be refused here, so the handler must end the dialog itself or DoModal
    // would never return. That is why IDCANCEL is the expected result.
    again.OnDialog(Types::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, IDOK);
        stayed = d.IsWindowVisible();
        // The close box: the dialog has no cancel button.
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CDialogParametrageModelesTraitement emptyDialog(empty, nullptr, TRUE, nullptr);
    EXPECT_EQ(emptyDialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(again.MessageBoxes().size(), 1u);
    EXPECT_STREQ(again.MessageBoxes()[0].text, AfxLoadString(20147));
}

// Renaming a type of the current model renames its sub-models' type and the
// prefix of its activities; a selected type with no change closes at once;
// unchecked boxes give the excluded tools in box order.
TEST(ProcessingTypesDialog, ModifyCarriesRenamesToTheModelAndUnchangedClosesAtOnce)
{
    CListModelesTraitement standard;
    CMessageDoc doc;
    // Two types, two sub-models and two activities: one of each is touched by the rename of
    // "Organisation" and PROC, while the other must keep its name or type.
    MakeType(*doc.GetProcessingTemplates(), "Conceptuel", "MCT", "OPE");
    MakeType(*doc.GetProcessingTemplates(), "Organisation", "MOT", "PROC", kTemplateOrganisational);
    auto* subModel = new CVuePartielle("Commandes");
    subModel->SetModelType("Organisation");
    doc.AddSubModel(subModel);
    auto* other = new CVuePartielle("Autre");
    other->SetModelType("Conceptuel");
    doc.AddSubModel(other);
    auto* take = new CActivite;
    // An activity is tied to its type by the text before the dot, here PROC.
    take->SetName("PROC.Prendre");
    doc.AddObject(take);
    auto* keep = new CActivite;
    keep->SetName("OPE.Garder");
    doc.AddObject(keep);

    CUiTestDriver driver;
    BOOL closedByModify = FALSE;
    driver.OnDialog(Types::IDD, [&](CDialog& d) {
        // The standard list is not editable here: the current model's types show.
        EXPECT_FALSE(Enabled(d, Types::IDC_STANDARD));
        EXPECT_EQ(TypeList(d).GetCount(), 2);
        SelectOnly(d, {1});
        EXPECT_STREQ(d.GetDlgItemText(Types::IDC_ACTIVITY), "PROC");
        EXPECT_EQ(d.IsDlgButtonChecked(Types::IDC_ORGANISATIONAL), BST_CHECKED);
        EXPECT_TRUE(Enabled(d, Types::IDC_MODIFY));
        EXPECT_TRUE(Enabled(d, Types::IDC_LAST_KIND));
        // The alias stays MOT while the two other fields change, so the modification has to accept
        // the alias the type already has.
        Fields(d, "Organisationnel", "MOT", "TACHE");
        // The boxes are cleared in reverse order, last one first, to show that the order of the
        // excluded tools does not come from the order of the changes.
        d.CheckDlgButton(Types::IDC_LAST_KIND, BST_UNCHECKED);
        d.CheckDlgButton(Types::IDC_FIRST_KIND + 1, BST_UNCHECKED);
        CUiTestDriver::Click(d, Types::IDC_MODIFY);
        // Nothing left to change: "&Fermer" runs "&Modifier", which closes.
        SelectOnly(d, {1});
        CUiTestDriver::Click(d, IDOK);
        closedByModify = !d.IsWindowVisible();
        // Keeps a failure from hanging the test: if the dialog stayed open, cancelling lets
        // DoModal return and the expectations below report it.
        if (!closedByModify)
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CDialogParametrageModelesTraitement dialog(standard, &doc, FALSE, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(closedByModify);
    EXPECT_FALSE(dialog.IsStandardChanged());
    EXPECT_TRUE(dialog.IsCurrentChanged());
    const CModeleTraitement* renamed = doc.GetProcessingTemplates()->FindByName("Organisationnel");
    // Stops the test here if the new name is not found, since renamed is dereferenced below.
    ASSERT_NE(renamed, nullptr);
    EXPECT_STREQ(renamed->GetActivityName(), "TACHE");
    ASSERT_EQ(renamed->GetExcludedCommands().GetSize(), 2);
    // 20018 belongs to the second box and 19515 to the last, so the result follows the boxes and
    // not the numeric values.
    EXPECT_EQ(renamed->GetExcludedCommands().GetAt(0), 20018);
    EXPECT_EQ(renamed->GetExcludedCommands().GetAt(1), 19515);
    EXPECT_STREQ(subModel->GetModelType(), "Organisationnel");
    EXPECT_STREQ(other->GetModelType(), "Conceptuel");
    EXPECT_STREQ(take->GetName(), "TACHE.Prendre");
    // Looking the activity up by its new name checks that the document finds it there, beyond the
    // object's own text having changed.
    EXPECT_EQ(doc.FindObject(CActivite::kTypeCode, "TACHE.Prendre"), take);
    EXPECT_STREQ(keep->GetName(), "OPE.Garder");
}

// A type the current model still uses stays, with its warning; the others go
// after one confirmation. Up and down move the selected lines in the list.
TEST(ProcessingTypesDialog, DeleteKeepsTypesInUseAndArrowsReorder)
{
    CListModelesTraitement standard;
    CMessageDoc doc;
    CListModelesTraitement& types = *doc.GetProcessingTemplates();
    // A is in use through the sub-model's type and B through the prefix PB of an activity, the two
    // ways a type can be held. C and D are free.
    MakeType(types, "A", "", "PA");
    MakeType(types, "B", "", "PB");
    MakeType(types, "C", "", "PC");
    MakeType(types, "D", "", "PD");
    auto* subModel = new CVuePartielle("S");
    subModel->SetModelType("A");
    doc.AddSubModel(subModel);
    auto* activity = new CActivite;
    activity->SetName("PB.Faire");
    doc.AddObject(activity);

    CUiTestDriver driver;
    // The MB_YESNO bit tells the delete confirmation, answered Yes, from the plain warnings,
    // answered OK.
    driver.AnswerMessageBoxes([](const MessageBoxRequest& r) { return (r.type & MB_YESNO) ? IDYES : IDOK; });
    std::vector<std::string> afterUp, afterDown;
    driver.OnDialog(Types::IDD, [&](CDialog& d) {
        SelectOnly(d, {2, 3});
        // The selection is not set again before the next click, so it must travel with the lines.
        // C and D move from 2 and 3 to 1 and 2, giving A, C, D, B; moving the same two down
        // restores A, B, C, D.
        CUiTestDriver::Click(d, Types::IDC_UP);
        afterUp = Names(types);
        CUiTestDriver::Click(d, Types::IDC_DOWN);
        afterDown = Names(types);
        // Selects A, B and C and leaves D out. Only C may go: A and B are in use, and D was not
        // selected.
        SelectOnly(d, {0, 1, 2});
        CUiTestDriver::Click(d, Types::IDC_DELETE);
        EXPECT_EQ(TypeList(d).GetCount(), 3);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20100.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogParametrageModelesTraitement dialog(standard, &doc, FALSE, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterUp, (std::vector<std::string>{"A", "C", "D", "B"}));
    EXPECT_EQ(afterDown, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Names(types), (std::vector<std::string>{"A", "B", "D"}));
    // One confirmation for the whole selection, then one warning for each type kept. The warning
    // for A names the type, the one for B its activity name PB.
    ASSERT_EQ(driver.MessageBoxes().size(), 3u);
    EXPECT_STREQ(driver.MessageBoxes()[0].text, AfxLoadString(20146));
    EXPECT_STREQ(driver.MessageBoxes()[1].text, CString("A") + GetDLLText(10016));
    EXPECT_STREQ(driver.MessageBoxes()[2].text, CString("PB") + GetDLLText(10017));
}

// The new model's type: the current model's types first, its sub-model's
// type preselected; the standard list alone without a current model;
// "&Définir..." only while the standard list shows, and the standard list it
// edits is written to the template file.
TEST(NewProcessingModelDialog, OffersTheCurrentModelsTypesAndDefinesTheStandardOnes)
{
    // Declared before the lists and dialogs so that both outlive them. The templates directory is
    // then pointed at the temporary one, which must happen before "&Définir..." writes the
    // standard list.
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    WriteRegString(CString::FromAnsi(GetDLLString(30, 1)), CString::FromAnsi(GetDLLString(31 + kDirTemplates, 1)),
                   CString(dir.Path().c_str()));
    CListModelesTraitement standard;
    MakeType(standard, "Standard", "", "STD");
    CMessageDoc doc;
    MakeType(*doc.GetProcessingTemplates(), "Conceptuel", "", "OPE");
    CModeleTraitement* organisation = MakeType(*doc.GetProcessingTemplates(), "Organisation", "", "PROC");

    using New = CDialogNouveauModeleTraitement;
    {
        CUiTestDriver driver;
        driver.OnDialog(New::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(New::IDC_CURRENT), BST_CHECKED);
            EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(New::IDC_TYPES))->GetCurSel(), 1);
            EXPECT_FALSE(Enabled(d, New::IDC_DEFINE));
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogNouveauModeleTraitement dialog(standard, &doc, "Organisation");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Compares pointers: the chosen type is the object held by the document's own list, not a
        // copy.
        EXPECT_EQ(dialog.GetChosenType(), organisation);
        EXPECT_EQ(dialog.m_nChoice, 1);
    }
    {
        // Both handlers are registered before DoModal because the dialogs nest: the click on
        // "&Définir..." inside the first handler opens the types dialog, and the second handler
        // runs before that click returns.
        CUiTestDriver driver;
        driver.OnDialog(New::IDD, [&](CDialog& d) {
            EXPECT_FALSE(Enabled(d, New::IDC_CURRENT));
            EXPECT_EQ(d.IsDlgButtonChecked(New::IDC_STANDARD), BST_CHECKED);
            EXPECT_TRUE(Enabled(d, New::IDC_DEFINE));
            std::string why;
            EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20101.png", 96, 60, &why)) << why;
            CUiTestDriver::Click(d, New::IDC_DEFINE);
            // The nested dialog has closed by now, so the list must already show the type it
            // created, with the selection still on the first line.
            EXPECT_EQ(Lines(d, New::IDC_TYPES), (std::vector<std::string>{"Standard", "Logique"}));
            EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(New::IDC_TYPES))->GetCurSel(), 0);
            CUiTestDriver::Click(d, IDOK);
        });
        driver.OnDialog(Types::IDD, [&](CDialog& d) {
            EXPECT_FALSE(Enabled(d, Types::IDC_CURRENT));
            Fields(d, "Logique", "", "TRT");
            CUiTestDriver::Click(d, Types::IDC_CREATE);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogNouveauModeleTraitement dialog(standard, nullptr, CString());
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nChoice, 0);
        ASSERT_NE(dialog.GetChosenType(), nullptr);
        EXPECT_STREQ(dialog.GetChosenType()->GetName(), "Standard");
        // Neither the creation of "Logique" with an empty alias nor the closing of either dialog
        // may raise a warning.
        EXPECT_TRUE(driver.MessageBoxes().empty());
    }
    // A fresh list loaded from disk shows that the file was written, and not only the standard
    // list in memory changed.
    CListModelesTraitement onDisk;
    EXPECT_TRUE(onDisk.Load());
    EXPECT_EQ(Names(onDisk), (std::vector<std::string>{"Standard", "Logique"}));
}
