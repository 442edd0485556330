// The check library's dialogs driven through their windows: a profile added,
// given its types and levels in the definition sheet and kept in the
// library's file; the read-only dialogs while another user holds it; the
// names refused; the default after a deletion; the criteria's states.

#include "checks/views/DialogDefinitionControle.h"
#include "checks/views/DialogSelectionControle.h"
#include "document/CheckProfileDialogHost.h"
#include "document/ListControles.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Sheet = CDialogDefinitionControle;
using Selection = CDialogSelectionControle;
using Types = CPageControleObjetsTypes;
using Criteria = CPageControleCriteres;

const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/checks/";

// Gives null when the control is missing or is no list box. Lines accepts that, while the
// selecting helpers need the list to exist.
CListBox* ListOf(CWnd& window, UINT id) { return DYNAMIC_DOWNCAST(CListBox, window.GetDlgItem(static_cast<int>(id))); }

// Reads the texts in display order and as UTF-8, so they compare directly with the literals of
// this source. A window without that list gives no lines.
std::vector<std::string> Lines(CWnd& window, UINT id)
{
    std::vector<std::string> lines;
    CListBox* list = ListOf(window, id);
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// Changing a control by code does not tell its parent, so the dialog would miss the change. This
// sends the message the control itself would send: id in the low word, notification code in the
// high word, control handle in the second parameter.
void Notify(CWnd& window, UINT id, UINT code)
{
    CWnd* control = window.GetDlgItem(static_cast<int>(id));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}

// Only the lines `wanted` answers for are selected, as a click and Ctrl+clicks do.
template <typename Wanted> void SelectLines(CWnd& window, UINT id, Wanted wanted)
{
    CListBox* list = ListOf(window, id);
    // Each line is set or cleared in turn, from the first to the last, and the page is told once
    // afterwards. It therefore reacts to the final selection and not to the steps towards it.
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetSel(i, wanted(*list, i));
    Notify(window, id, LBN_SELCHANGE);
}

// Compares whole texts exactly. A name that the list does not hold selects nothing and reports
// nothing, so the tests check the outcome after the button is clicked.
void SelectNamed(CWnd& window, UINT id, const std::vector<CString>& names)
{
    SelectLines(window, id, [&](CListBox& list, int i) {
        CString text;
        list.GetText(i, text);
        return std::find(names.begin(), names.end(), text) != names.end();
    });
}

void SelectProfile(CWnd& dialog, const char* name)
{
    CListBox* list = ListOf(dialog, Selection::IDC_PROFILES);
    // The search from -1 covers the whole list. An unknown name gives -1, which clears the
    // selection instead of choosing another profile.
    list->SetCurSel(list->FindStringExact(-1, name));
    Notify(dialog, Selection::IDC_PROFILES, LBN_SELCHANGE);
}

// The lines carry a pointer to their criterion, which lets the tests choose by number or by the
// forced mark instead of by text or position. The line must be one that the list holds.
const CCheckCriterion* CriterionAt(CWnd& page, int line)
{
    return static_cast<const CCheckCriterion*>(ListOf(page, Criteria::IDC_CRITERIA)->GetItemDataPtr(line));
}

void ChooseType(CWnd& page, short type)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(Criteria::IDC_TYPES));
    // The item data is narrowed to short because type codes are short. When no entry has the code,
    // the selection stays as it was and the notification is sent all the same.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (static_cast<short>(combo->GetItemData(i)) == type)
            combo->SetCurSel(i);
    Notify(page, Criteria::IDC_TYPES, CBN_SELCHANGE);
}

BOOL Enabled(CWnd& window, UINT id) { return window.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// Takes the displayed name from the same table the code publishes, so the tests name types by kind
// and code only. A code the kind does not have gives an empty string.
CString TypeName(WORD kind, short code)
{
    for (const CheckProfileObjectType& type : CheckProfileObjectTypes(kind))
        if (type.code == code)
            return type.name;
    return CString();
}

// Gives each test a saved library of default profiles in its own directory and settings, with the
// real dialogs installed as the host. Members are destroyed from last to first, so the library and
// the driver go before the application, and the isolated settings go last.
class CheckProfileDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.GetObjetTypes().CreateAll(&app);
        app.GetModelesTypes().CreateAll(&app);
        // The directory setting must be written before the save below, so that the library file
        // lands in the temporary directory.
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirCheckProfiles), CString(dir.Path().c_str()));
        // Read before the installation replaces it, since TearDown puts this host back for the
        // tests that follow.
        previousHost = GetCheckProfileDialogHost();
        InstallCheckProfileDialogs();
        library.CreateDefaults();
        ASSERT_TRUE(library.Save());
    }
    void TearDown() override { SetCheckProfileDialogHost(previousHost); }

    // Texts of the message boxes the driver has met so far, in order. Comparing the whole vector
    // also checks that no further box appeared.
    std::vector<CString> Shown() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : driver.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    vtest::InstalledApplication app;
    CUiTestDriver driver;
    CListControles library;
    CCheckProfileDialogHost* previousHost = nullptr;
};

} // namespace

TEST_F(CheckProfileDialogs, AProfileAddedAndDefinedIsRunAndKeptInTheLibraryFile)
{
    const CString entity = TypeName(1, 1);
    const CString relation = TypeName(1, 2);
    ASSERT_FALSE(entity.IsEmpty());
    // The handlers are only registered here and run later, nested inside Edit: Add opens the name
    // dialog, Detail opens the sheet, and each must be closed before the selection dialog goes on.
    driver.OnDialog(Selection::IDD, [&](CDialog& d) {
        EXPECT_EQ(Lines(d, Selection::IDC_PROFILES), std::vector<std::string>{"Cohérence"});
        EXPECT_EQ(d.GetDlgItemText(Selection::IDC_DEFAULT_NAME), "Cohérence");
        EXPECT_EQ(ListOf(d, Selection::IDC_PROFILES)->GetCurSel(), 0);
        CUiTestDriver::Click(d, Selection::IDC_ADD);
        EXPECT_EQ(Lines(d, Selection::IDC_PROFILES), (std::vector<std::string>{"Cohérence", "P1"}));
        // The added profile becomes the selected line, so the Detail click below opens P1 and OK
        // returns it.
        EXPECT_EQ(ListOf(d, Selection::IDC_PROFILES)->GetCurSel(), 1);
        CUiTestDriver::Click(d, Selection::IDC_DETAIL);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(CDialogNomControle::IDD_NEW, [](CDialog& d) {
        d.SetDlgItemText(CDialogNomControle::IDC_NAME, "P1");
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnPropertySheet(Types::IDD, [&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetWindowText(), "Détail du contrôle : P1");
        CPropertyPage* types = CUiTestDriver::ShowPage(sheet, Types::IDD);
        ASSERT_NE(types, nullptr);
        SelectNamed(*types, Types::IDC_EXCLUDED, {entity, relation});
        CUiTestDriver::Click(*types, Types::IDC_ADD);
        // The lowest codes: at the head of the controlled list, as its array keeps the codes.
        const std::vector<std::string> controlled = Lines(*types, Types::IDC_CONTROLLED);
        // The two lines indexed next must exist. The count is a minimum because the new profile
        // may control other types already.
        ASSERT_GE(controlled.size(), 2u);
        EXPECT_EQ(controlled[0], entity.ToUtf8());
        EXPECT_EQ(controlled[1], relation.ToUtf8());
        CPropertyPage* criteria = CUiTestDriver::ShowPage(sheet, Criteria::IDD);
        ASSERT_NE(criteria, nullptr);
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, criteria->GetDlgItem(Criteria::IDC_TYPES));
        // The criteria page offers one entry for each controlled type, so it has followed the move
        // made on the other page before the sheet was confirmed.
        EXPECT_EQ(combo->GetCount(), static_cast<int>(controlled.size()));
        EXPECT_EQ(static_cast<short>(combo->GetItemData(combo->GetCurSel())), 1) << "the first type is shown";
        // Criterion 50 is picked while type 1 is shown. The same pair is looked up with
        // FindItem(50, 1) in the file at the end.
        SelectLines(*criteria, Criteria::IDC_CRITERIA,
                    [&](CListBox&, int i) { return CriterionAt(*criteria, i)->number == 50; });
        CUiTestDriver::Click(*criteria, Criteria::IDC_INFORMATION);
        CUiTestDriver::Click(sheet, IDOK);
    });

    // Everything registered above happens during this call, for kind 1. The profile returned is
    // the one selected when OK was clicked.
    CControle* chosen = library.Edit(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), "P1");
    EXPECT_FALSE(IsFileLocked(CListControles::GetLibraryPath(), FALSE)) << "the edit releases the library";

    // As the program reads it at its next start.
    CListControles restarted;
    // Reading into a second list proves what the file holds. The list in memory could carry the
    // changes without their having been saved.
    ASSERT_TRUE(restarted.Load());
    const CControle* kept = restarted.FindControle("P1", 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsKindControlled(1));
    EXPECT_TRUE(kept->IsKindControlled(2));
    ASSERT_NE(kept->FindItem(50, 1), nullptr);
    EXPECT_EQ(kept->FindItem(50, 1)->GetLevel(), kCheckInformation);
    // Both pointers come from the restarted list, so comparing addresses is enough to tell the two
    // profiles apart.
    EXPECT_NE(restarted.GetDefaultControle(1), kept) << "the default stays as it was";
}

TEST_F(CheckProfileDialogs, WhileAnotherUserHoldsTheLibraryTheDialogsChangeNothing)
{
    CFile* theirs = nullptr;
    // The lock taken here plays the other user's and must be held before the dialogs open. The
    // acquisition answers 0 when it succeeds.
    ASSERT_EQ(AcquireFileLock(CListControles::GetLibraryPath(), theirs), 0);
    driver.OnDialog(Selection::IDD, [&](CDialog& d) {
        // Viewing stays possible (OK, Detail and Description), while the four buttons that would
        // change the library are disabled.
        const struct {
            UINT id;
            BOOL enabled;
        } buttons[] = {
            {IDOK, TRUE},
            {Selection::IDC_DETAIL, TRUE},
            {Selection::IDC_DESCRIPTION, TRUE},
            {Selection::IDC_ADD, FALSE},
            {Selection::IDC_RENAME, FALSE},
            {Selection::IDC_DELETE, FALSE},
            {Selection::IDC_DEFAULT, FALSE},
        };
        for (const auto& button : buttons)
            EXPECT_EQ(Enabled(d, button.id), button.enabled) << button.id;
        CUiTestDriver::Click(d, Selection::IDC_DETAIL);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnPropertySheet(Types::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* description = CUiTestDriver::ShowPage(sheet, CPageControleDescription::IDD);
        EXPECT_FALSE(Enabled(*description, CPageControleDescription::IDC_TEXT));
        CPropertyPage* types = CUiTestDriver::ShowPage(sheet, Types::IDD);
        // A line is selected first, so that the disabled Add button cannot be put down to an empty
        // selection.
        SelectLines(*types, Types::IDC_EXCLUDED, [](CListBox&, int i) { return i == 0; });
        EXPECT_FALSE(Enabled(*types, Types::IDC_ADD));
        CPropertyPage* criteria = CUiTestDriver::ShowPage(sheet, Criteria::IDD);
        // The four level buttons must be off whatever criteria the page shows at its opening,
        // since a level is part of the profile.
        for (UINT id : {Criteria::IDC_ERROR, Criteria::IDC_ALERT, Criteria::IDC_INFORMATION, Criteria::IDC_IGNORED})
            EXPECT_FALSE(Enabled(*criteria, id)) << id;
        CUiTestDriver::Click(sheet, IDOK);
    });
    CControle* chosen = library.Edit(1);
    ASSERT_NE(chosen, nullptr);
    // Choosing still works without the reservation: OK returns the profile that was selected, and
    // not null.
    EXPECT_EQ(chosen->GetName(), "Cohérence");
    // The single text in the vector means the user is told once, and that neither the sheet nor OK
    // adds a second message.
    EXPECT_EQ(Shown(), std::vector<CString>{GetDLLText(38129)});
    ReleaseFileLock(theirs);
}

TEST_F(CheckProfileDialogs, NamesAreRefusedWhenTheKindHasThemAlready)
{
    // P1 exists for kind 3 only. The dialog below works for kind 1, so its first case may take the
    // same name.
    library.AddOnce(new CControle("P1", 3, ""));
    struct Case {
        UINT templateId;
        const char* current;
        const char* typed;
        BOOL accepted;
    };
    // Each case types one name and confirms once. A name is compared with those of kind 1 alone
    // and with its letter case. An empty name passes, and a rename to the unchanged name is
    // refused because the search does not leave out the profile being renamed.
    const Case cases[] = {
        {CDialogNomControle::IDD_NEW, "", "P1", TRUE}, // another kind's
        {CDialogNomControle::IDD_NEW, "", "Cohérence", FALSE},
        {CDialogNomControle::IDD_NEW, "", "cohérence", TRUE}, // exact comparison
        {CDialogNomControle::IDD_NEW, "", "", TRUE},
        {CDialogNomControle::IDD_RENAME, "Cohérence", "Cohérence", FALSE}, // its own name too
        {CDialogNomControle::IDD_NEW, "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", TRUE},
    };
    for (const Case& c : cases) {
        // A driver for each case keeps its message boxes apart, so the counts below concern this
        // name alone.
        CUiTestDriver cased;
        cased.OnDialog(c.templateId, [&](CDialog& d) {
            if (c.templateId == CDialogNomControle::IDD_RENAME)
                EXPECT_EQ(d.GetDlgItemText(CDialogNomControle::IDC_CURRENT), c.current);
            d.SetDlgItemText(CDialogNomControle::IDC_NAME, c.typed);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogNomControle dialog(c.templateId, library, 1);
        // Set before the dialog opens, because the rename form shows the current name when its
        // handler looks at it.
        dialog.m_strCurrent = c.current;
        const INT_PTR answer = dialog.DoModal();
        EXPECT_EQ(answer == IDOK, c.accepted != FALSE) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(cased.MessageBoxes().empty()) << c.typed;
            // The 36 characters of the last case show the cut to kNameLength. Applying the same
            // cut to the short names changes nothing, so one expectation serves the accepted
            // cases.
            EXPECT_EQ(dialog.m_strName, CString(c.typed).Left(CDialogNomControle::kNameLength)) << c.typed;
        } else {
            // Exactly one box is required before its text is read, as indexing an empty list would
            // not be valid.
            ASSERT_EQ(cased.MessageBoxes().size(), 1u) << c.typed;
            EXPECT_EQ(cased.MessageBoxes()[0].text,
                      "Un contrôle portant ce nom existe déjà. Veuillez choisir un autre nom...");
        }
    }
}

TEST_F(CheckProfileDialogs, DeletingTheDefaultMakesTheFirstRemainingProfileTheDefault)
{
    // B is added before A, so the order A, B, Cohérence seen in the dialog comes from sorting and
    // not from insertion.
    library.AddOnce(new CControle("B", 1, ""));
    library.AddOnce(new CControle("A", 1, ""));
    // Each question takes the front answer and removes it: No for the first click, Yes for the
    // second. The queue has no third answer, so the test allows two questions at most.
    std::vector<int> answers = {IDNO, IDYES};
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        EXPECT_EQ(request.text, "Confirmez-vous la suppression du contrôle sélectionné ?");
        // The mask keeps the button set and drops the icon and default button bits, which are not
        // under test.
        EXPECT_EQ(request.type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    driver.OnDialog(Selection::IDD, [&](CDialog& d) {
        EXPECT_EQ(Lines(d, Selection::IDC_PROFILES), (std::vector<std::string>{"A", "B", "Cohérence"}));
        SelectProfile(d, "Cohérence");
        CUiTestDriver::Click(d, Selection::IDC_DELETE);
        EXPECT_EQ(Lines(d, Selection::IDC_PROFILES).size(), 3u) << "No keeps it";
        CUiTestDriver::Click(d, Selection::IDC_DELETE);
        EXPECT_EQ(Lines(d, Selection::IDC_PROFILES), (std::vector<std::string>{"A", "B"}));
        // With Cohérence gone, the new default is the first line of the sorted list. That is A,
        // although B was added earlier.
        EXPECT_EQ(d.GetDlgItemText(Selection::IDC_DEFAULT_NAME), "A");
        // Cancel comes after the deletion on purpose. The expectations below show that it
        // withdraws the choice but does not bring the deleted profile back.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Selection dialog(library, 1, TRUE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetChosen(), nullptr);
    EXPECT_EQ(library.FindControle("Cohérence", 1), nullptr);
    ASSERT_NE(library.GetDefaultControle(1), nullptr);
    EXPECT_EQ(library.GetDefaultControle(1)->GetName(), "A");
    // Defaults are kept for each kind, so deleting a profile of kind 1 must leave that of kind 3
    // in place.
    EXPECT_NE(library.GetDefaultControle(3), nullptr) << "another kind keeps its default";
}

TEST_F(CheckProfileDialogs, CancellingTheSheetAfterAChangeAsksFirst)
{
    CControle profile("P", 1, "");
    profile.BuildDefaults();
    // The first answer goes back to the sheet, the second accepts the loss. The empty queue at the
    // end proves that both Cancel clicks asked.
    std::vector<int> answers = {IDCANCEL, IDOK};
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        EXPECT_EQ(request.text, AfxLoadString(kIdpChangesLost));
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    driver.OnPropertySheet(Types::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* types = CUiTestDriver::ShowPage(sheet, Types::IDD);
        // Both lists are copied before any move, to be compared line by line after the type has
        // gone over and come back.
        const std::vector<std::string> excludedBefore = Lines(*types, Types::IDC_EXCLUDED);
        const std::vector<std::string> controlledBefore = Lines(*types, Types::IDC_CONTROLLED);
        ASSERT_FALSE(excludedBefore.empty());
        // The type of the greatest code there, to the controlled list and back.
        const std::string moved = excludedBefore.back();
        // Taking the last line matters: the returning type ends in the same place whether the list
        // appends it or orders by code, so the comparison with the first state holds either way.
        SelectNamed(*types, Types::IDC_EXCLUDED, {CString::FromUtf8(moved)});
        CUiTestDriver::Click(*types, Types::IDC_ADD);
        const std::vector<std::string> controlled = Lines(*types, Types::IDC_CONTROLLED);
        EXPECT_EQ(controlled.size(), controlledBefore.size() + 1);
        // The type is looked for anywhere in the controlled list, as its place there depends on
        // the codes already present.
        EXPECT_NE(std::find(controlled.begin(), controlled.end(), moved), controlled.end());
        EXPECT_EQ(Lines(*types, Types::IDC_EXCLUDED).size(), excludedBefore.size() - 1);
        SelectNamed(*types, Types::IDC_CONTROLLED, {CString::FromUtf8(moved)});
        CUiTestDriver::Click(*types, Types::IDC_REMOVE);
        EXPECT_EQ(Lines(*types, Types::IDC_EXCLUDED), excludedBefore) << "back at the end";
        EXPECT_EQ(Lines(*types, Types::IDC_CONTROLLED), controlledBefore);
        // Both lists are back as they were, yet the sheet asks. It remembers that a change was
        // made instead of comparing the final state with the first.
        CUiTestDriver::Click(sheet, IDCANCEL);
        EXPECT_TRUE(sheet.IsWindowVisible()) << "Cancel to the question keeps the sheet";
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    Sheet sheet(1, &profile, TRUE);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The changes were abandoned, so the caller must be told that there is nothing to keep or
    // save.
    EXPECT_FALSE(sheet.IsModified());
    EXPECT_TRUE(answers.empty()) << "asked twice";

    // Unchanged, Cancel asks nothing.
    driver.OnPropertySheet(Types::IDD, [](CPropertySheet& s) { CUiTestDriver::Click(s, IDCANCEL); });
    Sheet unchanged(1, &profile, TRUE);
    EXPECT_EQ(unchanged.DoModal(), IDCANCEL);
    // The driver counts the boxes of both sheets. Two is the number reached by the first one, so
    // the unchanged sheet added none.
    EXPECT_EQ(driver.MessageBoxes().size(), 2u);
}

TEST_F(CheckProfileDialogs, TheCriteriaShowTheStatesOfTheirSelection)
{
    // A profile of processing models: its activities carry the level flags.
    CControle profile("P", 4, "");
    profile.BuildDefaults();
    // Controlling each type of kind 4 puts it in the page's type list, where ChooseType must find
    // both the activity type and the mandatory one.
    for (const CheckProfileObjectType& type : CheckProfileObjectTypes(4))
        profile.SetKindControlled(type.code, TRUE);
    std::vector<CControleItem*> activity;
    short mandatoryType = 0;
    // One pass collects the first two free items of the activity type and the type of the first
    // mandatory item. A mandatoryType still 0 afterwards means that the profile has no mandatory
    // item.
    for (POSITION pos = profile.GetItems().GetHeadPosition(); pos;) {
        auto* item = static_cast<CControleItem*>(profile.GetItems().GetNext(pos));
        if (item->GetTypeCode() == Criteria::kActivityType && !item->IsMandatory() && activity.size() < 2)
            activity.push_back(item);
        if (item->IsMandatory() && !mandatoryType)
            mandatoryType = item->GetTypeCode();
    }
    ASSERT_EQ(activity.size(), 2u);
    // Two different levels are set so that the selection has no common level. Each keeps its own
    // to the end, which shows that changing a flag does not level them.
    activity[0]->SetLevel(kCheckIgnored);
    activity[1]->SetLevel(kCheckAlert);
    // The page works on criteria and not on items, so the codes are kept to find the same two
    // lines by criterion number.
    const short codes[] = {activity[0]->GetCode(), activity[1]->GetCode()};

    driver.OnPropertySheet(Criteria::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, Criteria::IDD);
        ASSERT_NE(page, nullptr);
        const UINT radios[] = {Criteria::IDC_ERROR, Criteria::IDC_ALERT, Criteria::IDC_INFORMATION,
                               Criteria::IDC_IGNORED};
        if (mandatoryType) {
            ChooseType(*page, mandatoryType);
            // Only forced criteria are selected. Their level cannot be chosen, so the four level
            // buttons must be disabled.
            SelectLines(*page, Criteria::IDC_CRITERIA, [&](CListBox&, int i) { return CriterionAt(*page, i)->forced; });
            for (UINT id : radios)
                EXPECT_FALSE(Enabled(*page, id)) << "only mandatory criteria: " << id;
        }
        ChooseType(*page, Criteria::kActivityType);
        EXPECT_TRUE(page->GetDlgItem(Criteria::IDC_LEVELS)->IsWindowVisible());
        SelectLines(*page, Criteria::IDC_CRITERIA, [&](CListBox&, int i) {
            const short number = static_cast<short>(CriterionAt(*page, i)->number);
            return number == codes[0] || number == codes[1];
        });
        for (UINT id : radios) {
            EXPECT_TRUE(Enabled(*page, id)) << id;
            // With one criterion ignored and the other an alert, no button may be checked: showing
            // one would claim a level that the other does not have. The buttons stay enabled so
            // that a common level can be imposed.
            EXPECT_EQ(page->IsDlgButtonChecked(static_cast<int>(id)), static_cast<UINT>(BST_UNCHECKED)) << "levels differ";
        }
        ASSERT_TRUE(Enabled(*page, Criteria::IDC_LOGICAL));
        // Unlike the levels, this flag is the same in both items, so the box shows it plainly as
        // checked.
        EXPECT_EQ(page->IsDlgButtonChecked(Criteria::IDC_LOGICAL), static_cast<UINT>(BST_CHECKED));
        // Checking a box by code sends no click to the page, so the notification follows by hand.
        // Without it the items would keep their flag.
        page->CheckDlgButton(Criteria::IDC_LOGICAL, BST_UNCHECKED);
        Notify(*page, Criteria::IDC_LOGICAL, BN_CLICKED);
        // The ignored criterion sorts after the alert.
        const std::vector<int> selected = [&] {
            std::vector<int> lines;
            for (int i = 0; i < ListOf(*page, Criteria::IDC_CRITERIA)->GetCount(); ++i)
                if (ListOf(*page, Criteria::IDC_CRITERIA)->GetSel(i) > 0)
                    lines.push_back(CriterionAt(*page, i)->number);
            return lines;
        }();
        // The selection must survive the change of flag. Reading from the top gives codes[1], the
        // alert, and then codes[0], the ignored one.
        EXPECT_EQ(selected, (std::vector<int>{codes[1], codes[0]}));

        // An other type hides the level group.
        ChooseType(*page, mandatoryType ? mandatoryType : 62);
        if (mandatoryType != Criteria::kActivityType)
            EXPECT_FALSE(page->GetDlgItem(Criteria::IDC_LEVELS)->IsWindowVisible());
        CUiTestDriver::Click(sheet, IDOK);
    });
    Sheet sheet(4, &profile, TRUE);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(sheet.IsModified());
    for (CControleItem* item : activity) {
        // The box cleared flag 2 in both selected items. Flag 0 is read as well, to show that the
        // change did not touch its neighbours.
        EXPECT_FALSE(item->GetLevelFlag(2)) << item->GetCode();
        EXPECT_TRUE(item->GetLevelFlag(0)) << item->GetCode();
    }
    EXPECT_EQ(activity[0]->GetLevel(), kCheckIgnored);
    EXPECT_EQ(activity[1]->GetLevel(), kCheckAlert);
}

TEST_F(CheckProfileDialogs, AProfileThatControlsNoTypeShowsEmptyLists)
{
    CControle profile("P", 1, "");
    profile.BuildDefaults();
    // Taking each type out leaves the controlled list empty, so the criteria page opens with no
    // type to show and must cope with an empty combo box.
    for (const CheckProfileObjectType& type : CheckProfileObjectTypes(1))
        profile.SetKindControlled(type.code, FALSE);
    driver.OnPropertySheet(Types::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* types = CUiTestDriver::ShowPage(sheet, Types::IDD);
        EXPECT_TRUE(Lines(*types, Types::IDC_CONTROLLED).empty());
        // The excluded list must hold the whole table of the kind, which proves that no type is
        // lost between the two lists.
        EXPECT_EQ(Lines(*types, Types::IDC_EXCLUDED).size(), CheckProfileObjectTypes(1).size());
        CPropertyPage* criteria = CUiTestDriver::ShowPage(sheet, Criteria::IDD);
        EXPECT_EQ(DYNAMIC_DOWNCAST(CComboBox, criteria->GetDlgItem(Criteria::IDC_TYPES))->GetCount(), 0);
        EXPECT_TRUE(Lines(*criteria, Criteria::IDC_CRITERIA).empty());
        CUiTestDriver::Click(sheet, IDOK);
    });
    Sheet sheet(1, &profile, TRUE);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Opening both pages without touching them must not count as a change, even when there is
    // nothing to select.
    EXPECT_FALSE(sheet.IsModified());
}

TEST_F(CheckProfileDialogs, TheSelectionAndTheCriteriaPageLookAsReviewed)
{
    driver.OnDialog(Selection::IDD, [&](CDialog& d) {
        std::string why;
        // The comparison fills in the reason, which is printed when the picture differs.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-13016.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Selection selection(library, 1, TRUE);
    // The answer is of no interest here. The checks are made in the handler while the dialog is
    // open.
    selection.DoModal();

    CControle profile("Cohérence", 1, "");
    profile.BuildDefaults();
    profile.SetKindControlled(1, TRUE);
    profile.SetKindControlled(2, TRUE);
    driver.OnPropertySheet(Criteria::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, Criteria::IDD);
        ASSERT_NE(page, nullptr);
        // The first criterion that is not mandatory: its level shows.
        int first = -1;
        SelectLines(*page, Criteria::IDC_CRITERIA, [&](CListBox&, int i) {
            if (first < 0 && !CriterionAt(*page, i)->forced)
                first = i;
            return i == first;
        });
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(sheet, kPictures + "page-20361.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    Sheet sheet(1, &profile, TRUE);
    sheet.DoModal();
}

TEST_F(CheckProfileDialogs, TheDescriptionShowsTheControlledTypesAndChangesNothing)
{
    CControle profile("P", 1, "Ce qui est vérifié");
    profile.BuildDefaults();
    // The condition is applied to each type of the kind, so codes 1 and 2 are controlled and the
    // rest excluded, whatever the defaults were. The list must then show exactly these two names.
    for (const CheckProfileObjectType& type : CheckProfileObjectTypes(1))
        profile.SetKindControlled(type.code, type.code == 1 || type.code == 2);
    // The dialog is run once for each mode. Only the style of the text field differs, and the
    // profile must come out the same both times.
    for (BOOL editable : {TRUE, FALSE}) {
        driver.OnDialog(CDialogDescriptionControle::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CDialogDescriptionControle::IDC_TEXT), "Ce qui est vérifié");
            EXPECT_EQ(Lines(d, CDialogDescriptionControle::IDC_TYPES),
                      (std::vector<std::string>{TypeName(1, 1).ToUtf8(), TypeName(1, 2).ToUtf8()}));
            auto* edit = d.GetDlgItem(CDialogDescriptionControle::IDC_TEXT);
            EXPECT_EQ((edit->GetStyle() & ES_READONLY) != 0, !editable) << editable;
            // The read-only style stops typing but not a text set by code, so the field really
            // changes in both passes. The profile keeping its text therefore depends on the dialog
            // never copying it back.
            d.SetDlgItemText(CDialogDescriptionControle::IDC_TEXT, "Autre");
            // Enter sends IDOK in a dialog even when it has no such button, so it must be ignored
            // here and leave the window open.
            CUiTestDriver::Click(d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible()) << "only Sortir closes it";
            CUiTestDriver::Click(d, IDCANCEL);
        });
        CDialogDescriptionControle dialog(profile, editable);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(profile.GetDescription(), "Ce qui est vérifié");
    }
}
