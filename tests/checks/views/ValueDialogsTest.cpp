// The characteristic value dialogs driven through their windows: a value
// typed and normalised by its kind, a value chosen among a list, and the
// coded values edited line by line.

#include "checks/views/ValueDialogs.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The macro is wrapped in a std::string so that + joins text, and the trailing slash lets a
// picture's file name be appended directly.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// Reads the lines from the live list box, so a test compares what the user would see and not the
// array behind it.
std::vector<std::string> Lines(CDialog& dialog)
{
    // DYNAMIC_DOWNCAST gives null when the control is missing or of another class. The loop
    // condition then yields an empty vector, so the comparison fails instead of the test crashing.
    auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(CDialogValeursCodees::IDC_LIST));
    std::vector<std::string> lines;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// Selects a line as a click would. SetCurSel alone sends no LBN_SELCHANGE, so the notification is
// sent by hand; without it the dialog would not learn of the selection and its two fields would
// keep their old text.
void SelectLine(CDialog& dialog, int line)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(CDialogValeursCodees::IDC_LIST));
    list->SetCurSel(line);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogValeursCodees::IDC_LIST, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

// Fills both fields and presses nothing: the caller then clicks Create or Modify, which is when
// the dialog judges the entry.
void Type(CDialog& dialog, const char* code, const char* meaning)
{
    dialog.SetDlgItemText(CDialogValeursCodees::IDC_CODE, code);
    dialog.SetDlgItemText(CDialogValeursCodees::IDC_MEANING, meaning);
}

// Joins code and meaning with "=", where the list box shows " : ". The cast is unchecked, so the
// array must hold nothing but CValeurCodee objects.
std::vector<std::string> Items(const CObArray& values)
{
    std::vector<std::string> items;
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        const auto* value = static_cast<const CValeurCodee*>(values[i]);
        items.push_back((value->GetValue() + "=" + value->GetMeaning()).ToUtf8());
    }
    return items;
}

// CObArray holds bare pointers and RemoveAll merely forgets them, so the objects have to be
// deleted first.
void DeleteItems(CObArray& values)
{
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        delete values[i];
    values.RemoveAll();
}

} // namespace

TEST(CharacteristicValueDialog, OkNormalisesTheValueByItsKind)
{
    struct Case {
        WORD kind;
        const char* typed;
        const char* kept;
    };
    // Numbers are read up to the first character that does not fit, so "12ab" gives 12 and
    // "2.5e3x" gives 2500. A zero, or text with no number, is kept as an empty string. Reals keep
    // six significant digits: 1234567 becomes 1.23457e+06. Text stays as typed, spaces and leading
    // 0 included.
    const Case cases[] = {
        {CDialogSaisieValeurCaract::kInteger, "12ab", "12"},  {CDialogSaisieValeurCaract::kInteger, "0", ""},
        {CDialogSaisieValeurCaract::kInteger, "abc", ""},     {CDialogSaisieValeurCaract::kInteger, " -7", "-7"},
        {CDialogSaisieValeurCaract::kReal, "3.14159265", "3.14159"}, {CDialogSaisieValeurCaract::kReal, "0.0", ""},
        {CDialogSaisieValeurCaract::kReal, "2.5e3x", "2500"},  {CDialogSaisieValeurCaract::kReal, "1234567", "1.23457e+06"},
        {CDialogSaisieValeurCaract::kText, " 0 texte ", " 0 texte "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CUiTestDriver driver;
        // The handler is registered before DoModal, which does not return until the dialog is
        // closed; the click on OK at its end is what closes it.
        driver.OnDialog(CDialogSaisieValeurCaract::IDD, [&](CDialog& d) {
            EXPECT_EQ(CString("Longueur"), d.GetDlgItemText(CDialogSaisieValeurCaract::IDC_LABEL));
            d.SetDlgItemText(CDialogSaisieValeurCaract::IDC_VALUE, c.typed);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogSaisieValeurCaract dialog(c.kind, 20);
        dialog.m_strLabel = "Longueur";
        // A start value that no case expects, so an empty result proves that OK wrote the field
        // back.
        dialog.m_strValue = "9";
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(CString(c.kept), dialog.m_strValue);
    }
}

TEST(CharacteristicValueDialog, SelectionOffersTheListInTheComboOfItsMode)
{
    CStringList values;
    for (const char* value : {"Oui", "Non", "Peut-être"})
        values.AddTail(value);
    struct Case {
        BOOL editable;
        const char* current;
        int selected; // line, -1 none
        const char* first;
        const char* returned;
    };
    // The editable combo sorts; the fixed one keeps the list's order.
    const Case cases[] = {
        {TRUE, "Oui", 1, "Non", "Oui"},
        {FALSE, "Non", 1, "Oui", "Non"},
        {TRUE, "Autre", -1, "Non", "Autre"},
        {FALSE, "Autre", -1, "Oui", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.editable << c.current);
        CUiTestDriver driver;
        driver.OnDialog(CDialogSelectionValeurCaract::IDD, [&](CDialog& d) {
            // Both combos are in the dialog, and the mode decides which one is visible; the hidden
            // one is looked up too, to check that it really is out of sight.
            const UINT shown = c.editable ? CDialogSelectionValeurCaract::IDC_EDITABLE
                                          : CDialogSelectionValeurCaract::IDC_FIXED;
            const UINT hidden = c.editable ? CDialogSelectionValeurCaract::IDC_FIXED
                                           : CDialogSelectionValeurCaract::IDC_EDITABLE;
            EXPECT_TRUE(d.GetDlgItem(static_cast<int>(shown))->IsWindowVisible());
            EXPECT_FALSE(d.GetDlgItem(static_cast<int>(hidden))->IsWindowVisible());
            auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(static_cast<int>(shown)));
            ASSERT_EQ(3, combo->GetCount());
            // The first line reveals the order: "Non" when the combo sorts, "Oui" when the list's
            // own order is kept.
            CString first;
            combo->GetLBText(0, first);
            EXPECT_EQ(CString(c.first), first);
            EXPECT_EQ(c.selected, combo->GetCurSel());
            // A value outside the list can be typed into the editable combo and comes back from
            // OK. The fixed combo takes no typing, so the same value ends up empty.
            if (c.editable && c.selected < 0)
                d.SetDlgItemText(static_cast<int>(shown), c.current);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogSelectionValeurCaract dialog(values, c.current);
        // The mode has to be set before DoModal, since the handler already finds the matching
        // combo shown.
        dialog.m_bEditable = c.editable;
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(CString(c.returned), dialog.m_strValue);
    }
}

TEST(CodedValuesDialog, LinesFollowTheArrayThroughCreateModifyAndDelete)
{
    CUiTestDriver driver;
    // The steps build on each other, and each refused one adds a message box. Their order here is
    // the order of the string ids expected at the end.
    driver.OnDialog(CDialogValeursCodees::IDD, [](CDialog& d) {
        // The second "a" handed in is a repeat: refused, and dropped from the array too.
        EXPECT_EQ((std::vector<std::string>{"A : Actif", "B : Bloqué"}), Lines(d));
        Type(d, "c", "Clos");
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_CREATE);
        // An accepted code leaves the code field empty for the next entry.
        EXPECT_EQ(CString(), d.GetDlgItemText(CDialogValeursCodees::IDC_CODE));
        Type(d, "b", "Autre"); // another case of a code listed
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_CREATE);
        Type(d, "D", "Défaut");
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_MODIFY); // no line selected
        SelectLine(d, 1);
        // Selecting a line copies its code and meaning into the fields, ready to be modified.
        EXPECT_EQ(CString("B"), d.GetDlgItemText(CDialogValeursCodees::IDC_CODE));
        EXPECT_EQ(CString("Bloqué"), d.GetDlgItemText(CDialogValeursCodees::IDC_MEANING));
        Type(d, "a", "x"); // another line's code
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_MODIFY);
        Type(d, "B", "Bloqué, puis clos"); // a separator of the text form
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_MODIFY);
        // The line keeps its own code "B" here; that is no repeat, as a code is compared with the
        // other lines.
        Type(d, "B", "Bloqué puis clos");
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_MODIFY);
        Type(d, "", "");
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_MODIFY); // no code
        SelectLine(d, 0);
        CUiTestDriver::Click(d, CDialogValeursCodees::IDC_DELETE);
        EXPECT_EQ((std::vector<std::string>{"B : Bloqué puis clos", "c : Clos"}), Lines(d));
        CUiTestDriver::Click(d, IDOK);
    });
    // The items are allocated here and handed over through m_values. After OK the array still
    // holds the remaining ones, which the test deletes itself.
    CDialogValeursCodees dialog;
    dialog.m_values.Add(new CValeurCodee("A", "Actif"));
    dialog.m_values.Add(new CValeurCodee("B", "Bloqué"));
    dialog.m_values.Add(new CValeurCodee("a", "autre"));
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The array ends in the order of the lines, with "A" deleted, "B" changed and "c" added.
    EXPECT_EQ((std::vector<std::string>{"B=Bloqué puis clos", "c=Clos"}), Items(dialog.m_values));
    std::vector<CString> shown;
    for (const MessageBoxRequest& box : driver.MessageBoxes())
        shown.push_back(box.text);
    // In order: the repeated "a" handed in (1031), creating "b" (1031), modifying with no line
    // selected (1030), taking the code "a" of another line (1031), the comma in the meaning (1035)
    // and the empty code (1029). The accepted steps show no box.
    const std::vector<CString> expected = {AfxLoadString(1031), AfxLoadString(1031), AfxLoadString(1030),
                                           AfxLoadString(1031), AfxLoadString(1035), AfxLoadString(1029)};
    EXPECT_EQ(expected, shown);
    DeleteItems(dialog.m_values);
}

TEST(CodedValuesDialog, CancelDeletesTheItemsAndLooksRight)
{
    CUiTestDriver driver;
    driver.OnDialog(CDialogValeursCodees::IDD, [](CDialog& d) {
        // A selected line puts the list and both fields in a known state for the picture, which
        // must be taken before Cancel closes the window.
        SelectLine(d, 0);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-25249.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogValeursCodees dialog;
    dialog.m_values.Add(new CValeurCodee("A", "Actif"));
    dialog.m_values.Add(new CValeurCodee("B", "Bloqué"));
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // Cancel leaves the array empty, so there is nothing for this test to delete, unlike after OK.
    EXPECT_EQ(0, dialog.m_values.GetSize());
    // The whole list of dialogs is compared, so a second dialog would fail the test as well.
    EXPECT_EQ(std::vector<UINT>{CDialogValeursCodees::IDD}, driver.DialogsShown());
}
