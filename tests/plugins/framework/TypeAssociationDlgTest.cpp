// The type-association dialog: both directions over one map, saved to the
// library's profile on OK only.

#include "plugins/framework/PluginApp.h"
#include "plugins/framework/TypeAssociationDlg.h"
#include "tests/plugins/framework/FrameworkFixture.h"

#include "platform/core/Path.h"
#include "platform/core/PrivateProfile.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Opens the type-association dialog under a UI driver and works its controls as a user would, then
// looks at the rows, the combo box and the profile file. The list shows the types of one side and
// the combo box the types of the other; switching direction exchanges the two. A choice goes into
// the map's row at once, while the profile is written on OK. The helpers below send the
// notifications that a selection made by code does not produce, so handlers should use them
// instead of setting a selection directly.
constexpr UINT kTargetToLogical = 1100, kLogicalToTarget = 1101, kFirstLabel = 1048, kSecondLabel = 1049,
               kList = 1036, kCombo = 1038;
// Rows follow the logical codes, which start at 365: "Texte" has code 384, and 384 - 365 = 19.
constexpr int kTexte = 19; // the row of "Texte" among the logical types

// The cast result is dereferenced at once, so the id has to belong to a list box of the dialog.
CListBox& List(CDialog& d) { return *dynamic_cast<CListBox*>(d.GetDlgItem(kList)); }
CComboBox& Combo(CDialog& d) { return *dynamic_cast<CComboBox*>(d.GetDlgItem(kCombo)); }

// Gives "" when nothing is selected, since GetLBText needs a valid index.
CString ComboText(CDialog& d)
{
    CComboBox& combo = Combo(d);
    CString text;
    if (combo.GetCurSel() >= 0)
        combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

// SetCurSel sends no LBN_SELCHANGE to the parent. Without the message sent here the dialog would
// not learn of the new row, and the combo box would still show the former one's type.
void SelectRow(CDialog& d, int row)
{
    List(d).SetCurSel(row);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(List(d).GetSafeHwnd()));
}

void Choose(CDialog& d, const CString& name)
{
    CComboBox& combo = Combo(d);
    // A failed assertion leaves this helper but not the handler that called it, so the handler
    // goes on with the old selection.
    ASSERT_GE(combo.FindStringExact(-1, name), 0) << name.ToUtf8();
    combo.SetCurSel(combo.FindStringExact(-1, name));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

// The item data points at the map's own row, so a change made through the combo box can be read
// here before anything is saved.
const TypeCorrespondence& Row(CDialog& d, int index)
{
    return *static_cast<const TypeCorrespondence*>(List(d).GetItemDataPtr(index));
}

class TypeAssociationDlgTest : public ::testing::Test {
protected:
    // Binary mode keeps CR LF and the single-byte accents as stored. A profile that does not exist
    // gives "".
    std::string ProfileBytes() const
    {
        std::ifstream in(ToNativePath(L4GProfilePath()), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    CFrameworkScope m_scope{MagicModule()};
    CUiTestDriver m_driver;
};

TEST_F(TypeAssociationDlgTest, OpensOnTargetToLogicalAndCancelKeepsTheProfile)
{
    m_driver.OnDialog(109, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(kTargetToLogical));
        EXPECT_EQ(d.GetDlgItemText(kFirstLabel), CString("Types Magic v7"));
        EXPECT_EQ(d.GetDlgItemText(kSecondLabel), CString("Types Vandrel"));
        // The target side has 8 types and the logical side 24; after the switch of direction the
        // counts of list and combo box change places.
        ASSERT_EQ(List(d).GetCount(), 8);
        EXPECT_EQ(Combo(d).GetCount(), 24);
        EXPECT_EQ(List(d).GetCurSel(), 0);
        EXPECT_EQ(Row(d, 0).targetName, CString("Alpha"));
        EXPECT_EQ(ComboText(d), CString("Caractère"));

        Choose(d, "Texte");
        EXPECT_EQ(Row(d, 0).logicalName, CString("Texte"));
        EXPECT_EQ(Row(d, 0).logicalCode, 384);

        CUiTestDriver::Click(d, kLogicalToTarget);
        EXPECT_EQ(d.GetDlgItemText(kFirstLabel), CString("Types Vandrel"));
        ASSERT_EQ(List(d).GetCount(), 24);
        EXPECT_EQ(Combo(d).GetCount(), 8);
        // Still "Alpha" although row "Alpha" was just given "Texte": each direction has its own
        // rows, and a change in one does not touch the other.
        EXPECT_EQ(ComboText(d), CString("Alpha")); // "Caractère"'s target type
        SelectRow(d, kTexte);
        EXPECT_EQ(ComboText(d), CString("Mémo"));

        CUiTestDriver::Click(d, kTargetToLogical);
        EXPECT_EQ(Row(d, 0).logicalName, CString("Texte")); // the other direction's change stays
        EXPECT_EQ(ComboText(d), CString("Texte"));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CTypeAssociationDlg dialog(std::make_unique<CVRToMagicType>());
    EXPECT_EQ(dialog.DoModal(), 2);
    // The profile did not exist before, so its absence shows that the change made in the dialog
    // was dropped.
    EXPECT_FALSE(std::filesystem::exists(ToNativePath(L4GProfilePath())));
}

TEST_F(TypeAssociationDlgTest, OkSavesBothSections)
{
    m_driver.OnDialog(109, [](CDialog& d) {
        CUiTestDriver::Click(d, kLogicalToTarget);
        SelectRow(d, kTexte);
        Choose(d, "Alpha");
        CUiTestDriver::Click(d, IDOK);
    });
    CTypeAssociationDlg dialog(std::make_unique<CVRToMagicType>());
    EXPECT_EQ(dialog.DoModal(), 1);
    const std::string bytes = ProfileBytes();
    EXPECT_NE(bytes.find("[VR vers Magic]\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Texte=Alpha\r\n"), std::string::npos);
    // The section of the direction left alone is written too, with its default: "Alpha" keeps
    // "Caractère" while "Texte" now goes to "Alpha".
    EXPECT_NE(bytes.find("[Magic vers VR]\r\nAlpha=Caract\xE8re\r\n"), std::string::npos);
    // A fresh map reads the profile again, so this answer comes from the file and not from the
    // dialog's rows.
    CVRToMagicType reread;
    EXPECT_EQ(reread.GetTargetNameByLogicalCode(384), CString("Alpha"));
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(TypeAssociationDlgTest, AnUnknownStoredNameSelectsNoChoiceAndAFailedSaveIsTold)
{
    // The profile's folder has to exist before WriteString can create the file in it.
    std::filesystem::create_directories(std::filesystem::path(ToNativePath(L4GProfilePath())).parent_path());
    ASSERT_TRUE(CPrivateProfile(L4GProfilePath()).WriteString("Magic vers VR", "Alpha", "caractère"));
    CString shown;
    m_driver.OnDialog(109, [&](CDialog& d) {
        // Copied into a CString of the test because the row belongs to the dialog's map and is
        // compared after the dialog has closed.
        shown = Row(d, 0).logicalName;
        // The stored name has a small c and matches no entry, so the combo box selects nothing
        // while the row keeps the text as stored.
        EXPECT_EQ(Combo(d).GetCurSel(), -1);
        // The profile becomes a folder: the save fails.
        std::filesystem::remove(ToNativePath(L4GProfilePath()));
        // A folder at the profile's own path cannot be opened for writing, which makes the save on
        // OK fail.
        std::filesystem::create_directory(ToNativePath(L4GProfilePath()));
        CUiTestDriver::Click(d, IDOK);
    });
    CTypeAssociationDlg dialog(std::make_unique<CVRToMagicType>());
    // The answer stays 1: a failed save is told by the box and does not change how the dialog was
    // left.
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shown, CString("caractère"));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString("Impossible de modifier le fichier des paramètres"));
    EXPECT_TRUE(m_driver.MessageBoxes()[0].type & MB_ICONEXCLAMATION);
}

TEST_F(TypeAssociationDlgTest, AListItemCutsEachNameAtTheEndOfItsColumn)
{
    CColorListBox list(0, 40);
    // The row is passed by address as item data, so it has to outlive the drawing; both rows drawn
    // here are the same local.
    const auto draw = [&](const TypeCorrespondence& row, BOOL swap) {
        list.SetSwap(swap);
        return CUiTestDriver::Drawn(CSize(160, 16), RGB(255, 255, 255), [&](CDC& dc) {
            DRAWITEMSTRUCT item;
            item.itemID = 0;
            item.itemAction = ODA_DRAWENTIRE;
            item.hDC = reinterpret_cast<HDC>(&dc);
            item.rcItem = {0, 0, 160, 16};
            item.itemData = reinterpret_cast<UINT_PTR>(&row);
            list.DrawItem(&item);
        });
    };
    // Looks for a pixel that differs from the window colour in columns `from` up to but not
    // including `to`, over the item's 16 lines.
    const auto inkIn = [](const CUiTestDriver::Picture& picture, int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 16; ++y)
                if (picture.Pixel(x, y) != GetSysColor(COLOR_WINDOW))
                    return true;
        return false;
    };
    // The logical name is empty, so whatever is drawn comes from the target name, and ink right of
    // x = 40 would mean that it ran out of its column.
    const TypeCorrespondence longTarget{"Numérique(l,p) beaucoup trop long", "", 26002, 372};
    const CUiTestDriver::Picture cut = draw(longTarget, FALSE);
    EXPECT_TRUE(inkIn(cut, 0, 40));
    EXPECT_FALSE(inkIn(cut, 40, 160));
    // Swapped, the target name goes to the second column, to the right edge.
    const CUiTestDriver::Picture swapped = draw(longTarget, TRUE);
    EXPECT_FALSE(inkIn(swapped, 0, 40));
    EXPECT_TRUE(inkIn(swapped, 40, 160));
}

} // namespace
