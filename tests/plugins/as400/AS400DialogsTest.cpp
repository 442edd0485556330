// The AS/400 option dialogs as a caller opens them: the dictionary's names,
// the tables' physical files, and the edit code and edit word of a field.

#include "tests/plugins/PluginHarness.h"

#include "platform/core/PrivateProfile.h"
#include "platform/kx/KX.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Drives the AS/400 option dialogs through the module's exports and checks what they leave in KX
// or in the settings file. Each test fills KX, registers a handler per dialog number, then calls
// the export, and the handlers play the user while that call runs. A button that opens a second
// dialog runs its handler inside the click, so the lines after the click see the result. The
// checks after the export returns tell kept edits from dropped ones.
class AS400DialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_module.IsLoaded()) << m_module.GetError(); }

    static BOOL OkEnabled(CDialog& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled(); }
    // Selects the rows of a list as the user does, telling the dialog.
    static void Select(CDialog& dialog, int id, std::initializer_list<int> rows)
    {
        auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(id));
        ASSERT_NE(list, nullptr);
        for (int row : rows) {
            // A multiple-selection list adds each row to the selection; in a single-selection list
            // each row replaces the one before, so the last one given stays.
            if (list->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
                list->SetSel(row, TRUE);
            else
                list->SetCurSel(row);
        }
        // Selecting by code sends no LBN_SELCHANGE in Windows, so the notice is sent by hand;
        // without it the dialog would not refresh the fields that depend on the selection.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }
    static int TableWith(const char* code, const char* format, const char* library)
    {
        // The code goes in with flag 1 through the builder, the three AS/400 values below with
        // flag 0, the flag the tests also read them back with.
        const int table = KxAddTable(code);
        VRKXSetTableExtAttValue(table, 310, format, 0);
        VRKXSetTableExtAttValue(table, 307, library, 0);
        VRKXSetTableExtAttValue(table, 308, "DICT", 0);
        return table;
    }

    // Declared ahead of the module, so the isolated settings are in place before it loads and
    // remain until it has been unloaded.
    vtest::IsolatedSettings m_settings;
    CPluginHarness m_module{"vras400"};
};

TEST_F(AS400DialogsTest, TheDictionaryFormatFollowsItsRuleAndOkWritesTheDocument)
{
    const auto options = m_module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions");
    ASSERT_NE(options, nullptr);
    const int document = VRKXCreateDocument();
    VRKXSetDocumentExtAttValue(document, 500, "ANCIEN", 0);
    CUiTestDriver driver;
    driver.OnDialog(108, [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(1025), "ANCIEN");
        const struct {
            const char* format;
            // A format must start with a letter, hold letters and digits only and not be empty.
            // The eight characters of "Abc12345" pass and the nine of "ABCDEFGHI" do not.
            BOOL enabled;
        } cases[] = {{"F1", TRUE}, {"1F", FALSE}, {"F-1", FALSE}, {"ABCDEFGHI", FALSE},
                     {"", FALSE},  {"Abc12345", TRUE}};
        for (const auto& c : cases) {
            dialog.SetDlgItemText(1027, c.format);
            EXPECT_EQ(OkEnabled(dialog), c.enabled) << c.format;
        }
        // A wrong format stays refused when another field changes after it.
        dialog.SetDlgItemText(1027, "1F");
        dialog.SetDlgItemText(1025, "DICTVR");
        EXPECT_FALSE(OkEnabled(dialog));
        dialog.SetDlgItemText(1027, "FMT");
        dialog.SetDlgItemText(1026, "BIBVR");
        CUiTestDriver::Click(dialog, IDOK);
    });
    // OK answers 1 and writes field 1025 to key 500, 1026 to key 501 and 1027 to key 502.
    EXPECT_EQ(options(nullptr, document), 1);
    EXPECT_STREQ(VRKXGetDocumentExtAttValue(document, 500, 0), "DICTVR");
    EXPECT_STREQ(VRKXGetDocumentExtAttValue(document, 501, 0), "BIBVR");
    EXPECT_STREQ(VRKXGetDocumentExtAttValue(document, 502, 0), "FMT");

    // This handler edits a field but presses no button, so the call answers 2 and "AUTRE" is
    // dropped: key 500 keeps "DICTVR".
    driver.OnDialog(108, [](CDialog& dialog) { dialog.SetDlgItemText(1025, "AUTRE"); });
    EXPECT_EQ(options(nullptr, document), 2);
    EXPECT_STREQ(VRKXGetDocumentExtAttValue(document, 500, 0), "DICTVR");
}

TEST_F(AS400DialogsTest, ThePhysicalFilesShowWhatTheSelectedTablesShare)
{
    const auto options = m_module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions");
    ASSERT_NE(options, nullptr);
    // ZETA is created first on purpose: seeing "FA" in the first row shows that the list is sorted
    // and not in creation order.
    const int zeta = TableWith("ZETA", "FZ", "BIB");
    const int alpha = TableWith("ALPHA", "FA", "BIB");
    CUiTestDriver driver;
    driver.OnDialog(108, [](CDialog& dialog) { CUiTestDriver::Click(dialog, 1024); });
    driver.OnDialog(109, [&](CDialog& dialog) {
        // Sorted; with nothing selected the first row's table is shown.
        EXPECT_EQ(dialog.GetDlgItemText(1033), "FA");
        Select(dialog, 1038, {0, 1});
        // A field shows a value only when the selected tables agree on it: "FA" and "FZ" differ,
        // so the format is blank, while the shared "BIB" and "DICT" appear.
        EXPECT_EQ(dialog.GetDlgItemText(1033), "");
        EXPECT_EQ(dialog.GetDlgItemText(1026), "BIB");
        EXPECT_EQ(dialog.GetDlgItemText(1028), "DICT");
        // The selected tables take the four fields.
        dialog.SetDlgItemText(1033, "FNEW");
        // Button 1029 applies the fields to the selection; OK then closes the dialog and keeps the
        // change.
        CUiTestDriver::Click(dialog, 1029);
        CUiTestDriver::Click(dialog, IDOK);
    });
    // The answer is 2 because dialog 108 itself is never confirmed, yet the tables keep what OK in
    // dialog 109 accepted.
    EXPECT_EQ(options(nullptr, VRKXCreateDocument()), 2);
    for (int table : {zeta, alpha}) {
        EXPECT_STREQ(VRKXGetTableExtAttValue(table, 310, 0), "FNEW");
        EXPECT_STREQ(VRKXGetTableExtAttValue(table, 307, 0), "BIB");
        EXPECT_TRUE(VRKXIsTableModified(table));
    }
}

TEST_F(AS400DialogsTest, ModifyWithoutSelectionGivesTheCheckedFieldsToAllAndCancelTakesThemBack)
{
    const auto options = m_module.Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions");
    ASSERT_NE(options, nullptr);
    const int first = TableWith("T1", "F1", "B1");
    const int second = TableWith("T2", "F2", "B2");
    CUiTestDriver driver;
    bool changed = false;
    driver.OnDialog(108, [&](CDialog& dialog) {
        // Dialog 109 opens and closes within this click, so the next two checks read the tables
        // after its cancel.
        CUiTestDriver::Click(dialog, 1024);
        // Annuler in the physical files: every table as it was.
        EXPECT_STREQ(VRKXGetTableExtAttValue(first, 310, 0), "F1");
        EXPECT_STREQ(VRKXGetTableExtAttValue(second, 310, 0), "F2");
        CUiTestDriver::Click(dialog, IDOK);
    });
    driver.OnDialog(109, [&](CDialog& dialog) {
        dialog.SetDlgItemText(1033, "FTOUS");
        dialog.SetDlgItemText(1026, "BTOUS");
        // Only the format's box is checked, so "FTOUS" is applied while "BTOUS", typed in the
        // library field, must not reach any table.
        dialog.CheckDlgButton(1034, BST_CHECKED);
        CUiTestDriver::Click(dialog, 1029);
        // Recorded before the cancel, the only moment when the change can be seen: afterwards both
        // formats are back to "F1" and "F2".
        changed = CString(VRKXGetTableExtAttValue(first, 310, 0)) == "FTOUS" &&
                  CString(VRKXGetTableExtAttValue(second, 310, 0)) == "FTOUS" &&
                  CString(VRKXGetTableExtAttValue(first, 307, 0)) == "B1" &&
                  CString(VRKXGetTableExtAttValue(second, 307, 0)) == "B2";
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(options(nullptr, VRKXCreateDocument()), 1);
    EXPECT_TRUE(changed) << "\"&Modifier\" gives the checked field to every table at once";
}

TEST_F(AS400DialogsTest, TheEditWordAndTheEditCodeOfAField)
{
    const auto extended = m_module.Export<VRL4GDisplayTypesEtendusProc>("VRL4GDisplayTypesEtendus");
    ASSERT_NE(extended, nullptr);
    const int type = KxAddUserType("MONTANT", {{109, "372"}});
    VRKXSetExtTypeExtAttValue(type, 100, "5", 0);
    VRKXSetExtTypeExtAttValue(type, 401, "ABC", 0);
    CUiTestDriver driver;
    driver.OnDialog(107, [](CDialog& dialog) {
        const struct {
            const char* word;
            BOOL enabled;
        } cases[] = {{"' '", TRUE}, {"''", FALSE}, {"", TRUE}, {"'abc", FALSE}, {"'  .  '", TRUE}};
        // An edit word is either empty or quoted at both ends with something between: "' '"
        // passes, "''" and the unclosed "'abc" do not. The last case stays in the field and is the
        // word OK saves under key 400, so moving it changes the final check.
        for (const auto& c : cases) {
            dialog.SetDlgItemText(1022, c.word);
            EXPECT_EQ(OkEnabled(dialog), c.enabled) << c.word;
        }
        // The word left in place is valid, so the refusal here comes from the empty edit code
        // alone.
        dialog.SetDlgItemText(1021, "");
        EXPECT_FALSE(OkEnabled(dialog));
        dialog.SetDlgItemText(1021, "5");
        // Opens dialog 106 on the code just put back; its OK returns the chosen code to field
        // 1021.
        CUiTestDriver::Click(dialog, 1023);
        EXPECT_EQ(dialog.GetDlgItemText(1021), "Y(2)");
        CUiTestDriver::Click(dialog, IDOK);
    });
    driver.OnDialog(106, [](CDialog& dialog) {
        // The current code's row, with its user format.
        auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(1010));
        ASSERT_NE(list, nullptr);
        // Rows count from 0, so code "5" is found at row 4.
        EXPECT_EQ(list->GetCurSel(), 4);
        EXPECT_TRUE(dialog.GetDlgItem(1019)->IsWindowVisible());
        EXPECT_EQ(dialog.GetDlgItemText(1019), "ABC");
        dialog.SetDlgItemText(1019, "XYZ");
        // Row 21 gives "Y(2)" and hides the user format field, but the "XYZ" typed before is still
        // saved under key 401.
        Select(dialog, 1010, {21});
        EXPECT_FALSE(dialog.GetDlgItem(1019)->IsWindowVisible());
        CUiTestDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(extended(nullptr, type), 1);
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 100, 0), "Y(2)");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 400, 0), "'  .  '");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 401, 0), "XYZ");
    EXPECT_TRUE(VRKXIsExtTypeModified(type));
}

TEST_F(AS400DialogsTest, TheTypeAssociationsAreTheAS400Ones)
{
    const auto associations = m_module.Export<VRL4GTypesAssociationsProc>("VRL4GTypesAssociations");
    ASSERT_NE(associations, nullptr);
    CUiTestDriver driver;
    driver.OnDialog(103, [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(1048), "Types AS/400");
        EXPECT_EQ(dialog.GetDlgItemText(1049), "Types Vandrel");
        auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(1036));
        ASSERT_NE(list, nullptr);
        // The list is filled although the settings start out isolated, so these are the module's
        // built-in associations.
        EXPECT_EQ(list->GetCount(), 9);
        CUiTestDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(associations(nullptr), 1);
    // The defaults saved under the module's sections.
    const CPrivateProfile profile(CString(m_settings.UserDir().File("VRAS400.INI").c_str()));
    EXPECT_EQ(profile.GetString("AS/400 vers VR", CString::FromUtf8("Numérique condensé")),
              CString::FromUtf8("Réel double précision"));
    EXPECT_EQ(profile.GetString("VR vers AS/400", CString::FromUtf8("Booléen")),
              CString::FromUtf8("Numérique binaire"));
    // The two directions are separate tables, not inverses: "Numérique condensé" leads to "Réel
    // double précision", yet it is "Monnaie" that leads to "Numérique condensé".
    EXPECT_EQ(profile.GetString("VR vers AS/400", "Monnaie"), CString::FromUtf8("Numérique condensé"));
}

} // namespace
