// The group removal question: the other views that use the group are listed
// (never the view being edited), the proposed answer is the current view
// only, and with no other view the list goes and the dialog shrinks.

#include "dialogs/conceptual/DialogSuppressionGroupe.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using D = CDialogSuppressionGroupe;

// What the dialog shows when it opens.
struct Shown {
    CString caption, warning, question, current, every;
    std::vector<CString> listed;
    BOOL warningVisible = FALSE, listVisible = FALSE;
    UINT currentChecked = 0, everyChecked = 0;
    // `window` is in screen coordinates and serves only for its width and height; the other three
    // are in the dialog's client coordinates, so their positions can be compared between two runs
    // wherever the dialog opens.
    CRect window, questionRect, currentRect, everyRect;
};

// GetWindowRect fills the rectangle in screen coordinates, so it is converted through the parent
// dialog before it is returned.
CRect ClientRectOf(CDialog& d, UINT id)
{
    CRect rect;
    d.GetDlgItem(id)->GetWindowRect(&rect);
    d.ScreenToClient(&rect);
    return rect;
}

// Reads live controls, so it has to run while the dialog is open. Run calls it before `leave`, so
// the result is the opening state, untouched by any click.
Shown Look(CDialog& d)
{
    Shown s;
    s.caption = d.GetWindowText();
    s.warning = d.GetDlgItemText(D::IDC_WARNING);
    s.question = d.GetDlgItemText(D::IDC_QUESTION);
    s.current = d.GetDlgItemText(D::IDC_CURRENT_VIEW);
    s.every = d.GetDlgItemText(D::IDC_EVERY_VIEW);
    // DYNAMIC_DOWNCAST gives null when the control is not a CListBox; the loop then does not run
    // and `listed` stays empty.
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_VIEWS));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        s.listed.push_back(text);
    }
    s.warningVisible = d.GetDlgItem(D::IDC_WARNING)->IsWindowVisible();
    s.listVisible = d.GetDlgItem(D::IDC_VIEWS)->IsWindowVisible();
    s.currentChecked = d.IsDlgButtonChecked(D::IDC_CURRENT_VIEW);
    s.everyChecked = d.IsDlgButtonChecked(D::IDC_EVERY_VIEW);
    d.GetWindowRect(&s.window);
    s.questionRect = ClientRectOf(d, D::IDC_QUESTION);
    s.currentRect = ClientRectOf(d, D::IDC_CURRENT_VIEW);
    s.everyRect = ClientRectOf(d, D::IDC_EVERY_VIEW);
    return s;
}

// The dialog receives bare pointers to `group` and `views`, so the tests declare the fixture
// before the dialog and it outlives it.
struct Fixture {
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CGroupe group;
    CVueExterne sales, customers, stock;
    CObList views;
    Fixture()
    {
        // The %s in the name is deliberate bait: the name would come out changed if it were itself
        // used as a format string.
        group.SetName("ADRESSE_100%s");
        sales.SetName("Ventes");
        customers.SetName("Clients");
        stock.SetName("Stock");
    }
    // Opens the dialog of `kind` on `count` of the views, customers being the
    // one edited (named in other letters' case), and leaves it as `leave` says.
    INT_PTR Run(D& dialog, int count, const std::function<void(CDialog&)>& leave, Shown& shown)
    {
        // `count` may be 3 at most. With 3 the list should show Ventes and Stock, with 2 only
        // Ventes. With 1 the sole entry is Ventes, not the edited view, and still an empty list is
        // expected.
        CVueExterne* all[] = {&sales, &customers, &stock};
        // One fixture can serve several runs; without this, runs of 2 and then 1 would leave three
        // entries in the list.
        views.RemoveAll();
        for (int i = 0; i < count; ++i)
            views.AddTail(all[i]);
        // A separate object from `customers`, so the dialog can only recognise the edited view by
        // its name, not by its address.
        CVueExterne edited;
        edited.SetName("CLIENTS");
        dialog.m_pRemoved = &group;
        dialog.m_pViews = &views;
        dialog.m_pCurrentView = &edited;
        // The handler is registered first because DoModal does not return until the dialog closes.
        // Its captures by reference stay valid, as Run is still on the stack then.
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            shown = Look(d);
            leave(d);
        });
        return dialog.DoModal();
    }
};

void Ok(CDialog& d) { CUiTestDriver::Click(d, IDOK); }

} // namespace

TEST(GroupRemovalDialog, ListsTheOtherViewsAndProposesTheCurrentViewOnly)
{
    Fixture f;
    D dialog(0);
    EXPECT_EQ(dialog.m_nRemoveEverywhere, 0);
    Shown shown;
    ASSERT_EQ(f.Run(dialog, 3, Ok, shown), IDOK);
    EXPECT_EQ(dialog.m_nRemoveEverywhere, 0);

    // The template's own texts, the name put in as it is.
    EXPECT_EQ(shown.caption, "Suppression de groupe");
    EXPECT_EQ(shown.warning, "Attention, le groupe ADRESSE_100%s est utilisé dans les vues externes suivantes.");
    EXPECT_EQ(shown.question, "Désirez-vous :");
    EXPECT_EQ(shown.current, "Retirer le groupe de la vue en cours.");
    EXPECT_EQ(shown.every, "Supprimer le groupe de toutes les vues.");
    EXPECT_TRUE(shown.warningVisible);
    EXPECT_TRUE(shown.listVisible);
    // In the caller's order, without the edited view whatever its case.
    EXPECT_EQ(shown.listed, (std::vector<CString>{"Ventes", "Stock"}));
    EXPECT_EQ(shown.currentChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(shown.everyChecked, static_cast<UINT>(BST_UNCHECKED));
}

TEST(GroupRemovalDialog, TheChoiceIsReadOnOkOnly)
{
    struct Case {
        const char* what;
        UINT choice;
        UINT leave;
        INT_PTR result;
        LONG answer;
    };
    const Case cases[] = {
        {"every view, OK", D::IDC_EVERY_VIEW, IDOK, IDOK, 1},
        {"back to the current view, OK", D::IDC_CURRENT_VIEW, IDOK, IDOK, 0},
        {"every view, Cancel", D::IDC_EVERY_VIEW, IDCANCEL, IDCANCEL, 7},
    };
    for (const Case& c : cases) {
        Fixture f;
        D dialog(0);
        // 7 is neither of the two answers, so an untouched member cannot be mistaken for a written
        // 0 or 1.
        dialog.m_nRemoveEverywhere = 7; // Cancel leaves it as it was
        Shown shown;
        const INT_PTR result = f.Run(
            dialog, 2,
            [&](CDialog& d) {
                // Each case first moves away from the proposed choice, so the 0 of the second case
                // comes from a real change back and not from the default.
                CUiTestDriver::Click(d, D::IDC_EVERY_VIEW);
                if (c.choice == D::IDC_CURRENT_VIEW)
                    CUiTestDriver::Click(d, D::IDC_CURRENT_VIEW);
                CUiTestDriver::Click(d, c.leave);
            },
            shown);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(dialog.m_nRemoveEverywhere, c.answer) << c.what;
    }
}

TEST(GroupRemovalDialog, OtherKindsTakeTheirTextsFromTheBaseLibrary)
{
    struct Case {
        SHORT kind;
        int caption, current, every, question;
    };
    const Case cases[] = {{1, 10155, 10156, 10157, 10158}, {2, 10160, 10161, 10162, 10163}};
    for (const Case& c : cases) {
        Fixture f;
        D dialog(c.kind);
        Shown shown;
        ASSERT_EQ(f.Run(dialog, 3, Ok, shown), IDOK);
        // The expected texts are looked up by number, so this test does not depend on their
        // wording.
        EXPECT_EQ(shown.caption, GetDLLText(c.caption)) << c.kind;
        EXPECT_EQ(shown.current, GetDLLText(c.current)) << c.kind;
        EXPECT_EQ(shown.every, GetDLLText(c.every)) << c.kind;
        EXPECT_EQ(shown.question, GetDLLText(c.question)) << c.kind;
        // The warning does not vary with the kind: the same sentence is expected as for kind 0.
        EXPECT_EQ(shown.warning, "Attention, le groupe ADRESSE_100%s est utilisé dans les vues externes suivantes.");
    }
}

TEST(GroupRemovalDialog, WithOneViewTheListGoesAndTheDialogShrinks)
{
    Fixture f;
    // The run with two views still shows the list and gives the reference layout for the run with
    // one.
    Shown full;
    {
        D dialog(0);
        ASSERT_EQ(f.Run(dialog, 2, Ok, full), IDOK);
    }
    D dialog(0);
    Shown one;
    ASSERT_EQ(f.Run(dialog, 1, Ok, one), IDOK);
    // The proposed choice stays the current view: OK unchanged gives 0.
    EXPECT_EQ(dialog.m_nRemoveEverywhere, 0);
    EXPECT_FALSE(one.warningVisible);
    EXPECT_FALSE(one.listVisible);
    EXPECT_TRUE(one.listed.empty());
    EXPECT_EQ(one.currentChecked, static_cast<UINT>(BST_CHECKED));
    // With one view this choice also gets another text, even for kind 0.
    EXPECT_EQ(one.every, GetDLLText(10097));
    EXPECT_EQ(one.window.Width(), full.window.Width());
    EXPECT_EQ(one.window.Height(), full.window.Height() - 160);
    const std::pair<CRect, CRect> moved[] = {
        {full.questionRect, one.questionRect}, {full.currentRect, one.currentRect}, {full.everyRect, one.everyRect}};
    for (const auto& [before, after] : moved) {
        EXPECT_EQ(after.left, before.left);
        // The controls below the list rise by the same 160 pixels the window loses: a top of 200
        // would become 40.
        EXPECT_EQ(after.top, before.top - 160);
        EXPECT_EQ(after.Size(), before.Size());
    }

    // Start-up chose every view for the caller; Cancel leaves that.
    D cancelled(0);
    Shown ignored;
    EXPECT_EQ(f.Run(cancelled, 1, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); }, ignored), IDCANCEL);
    // A new dialog holds 0, as the first test checks, and nothing but Cancel is clicked, so the 1
    // was written while opening. OK, in contrast, overwrites it with the checked choice, hence the
    // 0 above.
    EXPECT_EQ(cancelled.m_nRemoveEverywhere, 1);
}
