// The data type dialog: what it enables from the members it is given, the
// number of values that "Multivaluée" proposes and OK normalises, the mixed
// state of several items, and the counter fields that refuse what is not a
// number while the dialog stays open.

#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using D = CDialogTypeDonnee;

// A control that does not exist counts as disabled, so a wrong number fails an expectation instead
// of crashing the test.
BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowEnabled(); }
// Returns the state itself and not a yes or no, because the box may also be undetermined.
int CheckOf(CDialog& d, UINT id) { return DYNAMIC_DOWNCAST(CButton, d.GetDlgItem(id))->GetCheck(); }

} // namespace

TEST(DataTypeDialog, OpensWithTheFieldsOfTheGivenStateEnabled)
{
    // The first row of numbers is what the dialog is given, the second what it must then enable.
    // The count follows the repetition: 4 values show "4" in an enabled field, while a count of 0
    // shows an empty one.
    struct Case {
        const char* name;
        int repeated, count, otherType, counter, repetitionAllowed;
        BOOL countEnabled, repeatedEnabled, nameEnabled, counterEnabled;
        const char* countText;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 1, FALSE, TRUE, FALSE, FALSE, ""},
        {"repeated", 1, 4, 0, 0, 1, TRUE, TRUE, FALSE, FALSE, "4"},
        {"other type and counter", 0, 0, 1, 1, 1, FALSE, TRUE, TRUE, TRUE, ""},
        {"identifier", 1, 3, 0, 0, 0, TRUE, FALSE, FALSE, FALSE, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUiTestDriver driver;
        // A new dialog object for each case, so members set for one case cannot reach the next.
        D dialog;
        dialog.m_nRepeated = c.repeated;
        dialog.m_nValueCount = c.count;
        dialog.m_bOtherType = c.otherType;
        dialog.m_strOtherTypeName = "GEO";
        dialog.m_bCounter = c.counter;
        // Without this permission the "Multivaluée" box is disabled, but the count stays enabled
        // when the item is already repeated, as the "identifier" case shows.
        dialog.m_bRepetitionAllowed = c.repetitionAllowed;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Type de donnée");
            EXPECT_EQ(Enabled(d, D::IDC_VALUE_COUNT), c.countEnabled);
            EXPECT_EQ(d.GetDlgItemText(D::IDC_VALUE_COUNT), c.countText);
            EXPECT_EQ(Enabled(d, D::IDC_REPEATED), c.repeatedEnabled);
            // The name is shown even where the other type is off; only the enabling of its field
            // depends on that choice.
            EXPECT_EQ(d.GetDlgItemText(D::IDC_OTHER_TYPE_NAME), "GEO");
            EXPECT_EQ(Enabled(d, D::IDC_OTHER_TYPE_NAME), c.nameEnabled);
            EXPECT_EQ(Enabled(d, D::IDC_COUNTER_START), c.counterEnabled);
            EXPECT_EQ(Enabled(d, D::IDC_COUNTER_STEP), c.counterEnabled);
            // The start value was not set above: 1 is the dialog's own default, shown with or
            // without a counter.
            EXPECT_EQ(d.GetDlgItemText(D::IDC_COUNTER_START), "1");
            CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST(DataTypeDialog, OkNormalisesRepetitionAndCount)
{
    struct Case {
        const char* name;
        int startRepeated, threeState, repetitionAllowed;
        std::function<void(CDialog&)> act;
        int repeated, count;
    };
    const Case cases[] = {
        {"checked proposes 2", 0, 0, 1, [](CDialog& d) { CUiTestDriver::Click(d, D::IDC_REPEATED); }, 1, 2},
        {"one value is no repetition", 0, 0, 1,
         [](CDialog& d) {
             CUiTestDriver::Click(d, D::IDC_REPEATED);
             // The order matters: the click proposes 2, and the text written afterwards replaces
             // it. One value is no repetition, so "OK" gives back 0 and 0, while 12 in the next
             // case is kept.
             d.SetDlgItemText(D::IDC_VALUE_COUNT, "1");
         },
         0, 0},
        {"twelve values", 0, 0, 1,
         [](CDialog& d) {
             CUiTestDriver::Click(d, D::IDC_REPEATED);
             d.SetDlgItemText(D::IDC_VALUE_COUNT, "12");
         },
         1, 12},
        {"not a number", 1, 0, 1, [](CDialog& d) { d.SetDlgItemText(D::IDC_VALUE_COUNT, "x"); }, 0, 0},
        {"unchecked drops the count", 1, 0, 1, [](CDialog& d) { CUiTestDriver::Click(d, D::IDC_REPEATED); }, 0, 0},
        {"mixed stays mixed", 2, 1, 1, [](CDialog&) {}, 2, 0},
        {"not allowed", 1, 0, 0, [](CDialog&) {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUiTestDriver driver;
        D dialog;
        dialog.m_nRepeated = c.startRepeated;
        // Cases that start repeated get a count of 5. Where 0 is expected afterwards, "OK" must
        // really have dropped it, as in "not allowed", where the user touches nothing.
        dialog.m_nValueCount = c.startRepeated == 1 ? 5 : 0;
        dialog.m_bThreeState = c.threeState;
        dialog.m_bRepetitionAllowed = c.repetitionAllowed;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            // The undetermined state, given as 2, is used only with three states allowed. Left
            // alone, it comes back as 2 with a count of 0.
            if (c.threeState)
                EXPECT_EQ(CheckOf(d, D::IDC_REPEATED), BST_INDETERMINATE);
            c.act(d);
            CUiTestDriver::Click(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nRepeated, c.repeated);
        EXPECT_EQ(dialog.m_nValueCount, c.count);
    }
}

TEST(DataTypeDialog, GivesBackOtherTypeAndCounterAndRefusesAnEmptyStart)
{
    CUiTestDriver driver;
    D dialog;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, D::IDC_OTHER_TYPE);
        EXPECT_TRUE(Enabled(d, D::IDC_OTHER_TYPE_NAME));
        CUiTestDriver::Click(d, D::IDC_COUNTER);
        EXPECT_TRUE(Enabled(d, D::IDC_COUNTER_START));
        // Letters do not enter the digits-only fields.
        d.GetDlgItem(D::IDC_COUNTER_START)->SetFocus();
        // The field is emptied directly, but the characters are sent as keys, because the
        // digits-only rule acts on typing: "a" is dropped and "7" enters.
        d.SetDlgItemText(D::IDC_COUNTER_START, "");
        CUiTestDriver::SendKey(*d.GetDlgItem(D::IDC_COUNTER_START), 0, "a");
        CUiTestDriver::SendKey(*d.GetDlgItem(D::IDC_COUNTER_START), 0, "7");
        EXPECT_EQ(d.GetDlgItemText(D::IDC_COUNTER_START), "7");
        // An empty increment is not a number, so the first "OK" shows a message and closes
        // nothing. The second one, with 5, passes.
        d.SetDlgItemText(D::IDC_COUNTER_STEP, "");
        CUiTestDriver::Click(d, IDOK); // refused: the dialog stays
        EXPECT_TRUE(d.IsWindowVisible());
        d.SetDlgItemText(D::IDC_COUNTER_STEP, "5");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u) << "the empty increment is refused once";
    EXPECT_EQ(dialog.m_bOtherType, 1);
    // The other type was switched on without a name; "OK" accepts that and gives back an empty
    // name.
    EXPECT_TRUE(dialog.m_strOtherTypeName.IsEmpty());
    EXPECT_EQ(dialog.m_bCounter, 1);
    EXPECT_EQ(dialog.m_nInitialValue, 7);
    EXPECT_EQ(dialog.m_nIncrement, 5);
}

TEST(DataTypeDialog, LooksAsReviewed)
{
    CUiTestDriver driver;
    D dialog;
    dialog.m_nRepeated = 1;
    dialog.m_nValueCount = 3;
    dialog.m_bCounter = 1;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        // The picture is compared while the dialog is still open; `why` goes into the failure
        // message.
        std::string why;
        const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-5008.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    dialog.DoModal();
}
