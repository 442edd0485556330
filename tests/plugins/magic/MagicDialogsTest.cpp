// The Magic modules' dialogs through their exports: type associations, the
// functions a module does not offer, the table, attribute, user type and
// visual parameters of Magic v7, and the picture editors.

#include "tests/plugins/magic/MagicFixture.h"

#include "platform/core/Path.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using magictest::FileBytes;
using ::testing::HasSubstr;

// The result of the cast is used unchecked, so `id` has to be a combo box of the dialog that is
// open.
CComboBox& Combo(CDialog& d, int id) { return *dynamic_cast<CComboBox*>(d.GetDlgItem(id)); }

// Gives "" when the combo box has no selection, because GetLBText needs a valid index.
CString Selected(CDialog& d, int id)
{
    CString text;
    CComboBox& combo = Combo(d, id);
    if (combo.GetCurSel() >= 0)
        combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

// Selecting by code sends no CBN_SELCHANGE, so the message is sent by hand; dialogs that react to
// the choice would otherwise keep their former state.
void Choose(CDialog& d, int id, const CString& text)
{
    CComboBox& combo = Combo(d, id);
    const int at = combo.FindStringExact(-1, text);
    ASSERT_GE(at, 0) << text.ToUtf8();
    combo.SetCurSel(at);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

// GetDlgItem's result is used directly, so the id has to exist in the dialog; a disabled control
// still counts as existing.
BOOL Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

// The tests call the module as its host does, by exported name with a parent window. A handler
// registered beforehand answers the modal dialog, and the outcome is read from the export's answer
// (1 for OK, 2 for cancel or not offered), from the profile, or from the values stored on tables,
// attributes and user types.
class MagicDialogsTest : public magictest::MagicModuleTest {
protected:
    std::string Profile() const { return ToNativePath(GetUserConfigDirectory() + "/VRMAGIC7.INI"); }

    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // `Proc` has to be the signature of the named export, since nothing compares the two.
    template <class Proc>
    Proc Export(const char* name)
    {
        const Proc proc = m_module.Export<Proc>(name);
        EXPECT_TRUE(proc) << name;
        return proc;
    }
    HWND Parent() { return m_parent.GetSafeHwnd(); }
};

TEST_F(MagicDialogsTest, ATypeAssociationReachesTheProfileAndTheNextGeneration)
{
    const auto associate = Export<VRL4GTypesAssociationsProc>("VRL4GTypesAssociations");
    // "Texte" in the direction "Vandrel vers Magic" gets `type`, the dialog left with `button`.
    const auto texteTo = [](const char* before, const char* type, int button) {
        // Captures by value: the handler runs when the export opens the dialog, long after the
        // parameters of `texteTo` are gone.
        return [=](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), CString("Correspondances types Magic v7 / Vandrel"));
            CUiTestDriver::Click(d, 1024);
            EXPECT_EQ(d.GetDlgItemText(1019), CString("Types Vandrel"));
            EXPECT_EQ(d.GetDlgItemText(1020), CString("Types Magic v7"));
            auto& list = *dynamic_cast<CListBox*>(d.GetDlgItem(1017));
            // Row 19 is "Texte" in the shared order of logical types, and the message on the next
            // line makes the dialog load its target type.
            list.SetCurSel(19); // "Texte"
            d.SendMessage(WM_COMMAND, MAKEWPARAM(1017, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
            // The second opening expects "Alpha" here, which proves that the dialog starts from
            // the saved profile and not from the defaults.
            EXPECT_EQ(Selected(d, 1018), CString(before));
            Choose(d, 1018, type);
            CUiTestDriver::Click(d, button);
        };
    };
    m_driver.OnDialog(109, texteTo("Mémo", "Alpha", IDOK));
    EXPECT_EQ(associate(Parent()), 1);
    const std::string saved = FileBytes(Profile());
    EXPECT_THAT(saved, HasSubstr("[VR vers Magic]\r\n"));
    EXPECT_THAT(saved, HasSubstr("Texte=Alpha\r\n"));

    // The attribute has type "Texte", whose default target is "Mémo"; the generated ATTR=A line
    // shows that generation uses the saved association.
    const int table = KxAddTable("T");
    KxAddAttribute(table, "NOTE", {{109, magictest::kTexte}});
    EXPECT_THAT(GenerateFile(), HasSubstr("ATTR=A,SIZ=5,NAME=\"NOTE\""));

    m_driver.OnDialog(109, texteTo("Alpha", "Blob", IDCANCEL));
    EXPECT_EQ(associate(Parent()), 2);
    // The second dialog chose "Blob" and was cancelled, so the profile has to stay equal byte for
    // byte.
    EXPECT_EQ(FileBytes(Profile()), saved);
}

TEST_F(MagicDialogsTest, WhatMagicV7DoesNotOfferIsToldAndAnswersTwo)
{
    const auto index = Export<VRL4GDisplayDialogIndexProc>("VRL4GDisplayDialogIndex");
    const auto options = Export<VRL4GDisplayDialogOptionsProc>("VRL4GDisplayDialogOptions");
    const auto update = Export<VRL4GUpdateProc>("VRL4GUpdate");
    // The initial text shows that VRL4GUpdate leaves the caller's buffer alone when it answers 2.
    char buffer[260] = "untouched";
    EXPECT_EQ(index(Parent(), 0, 0), 2);
    EXPECT_EQ(options(Parent(), -1), 2);
    EXPECT_EQ(update(Parent(), buffer), 2);
    EXPECT_STREQ(buffer, "untouched");
    // Three calls give three boxes, one each. The loop then requires the same text of them.
    ASSERT_EQ(m_driver.MessageBoxes().size(), 3u);
    for (const MessageBoxRequest& box : m_driver.MessageBoxes())
        EXPECT_EQ(box.text, CString("Cette fonction n'est pas disponible pour le L4G Magic !"));
    // Blank and full stop come back as they were: for this module the code is returned unchanged.
    EXPECT_STREQ(Export<VRL4GValidateCodeProc>("VRL4GValidateCode")("a.b c"), "a.b c");
}

TEST_F(MagicDialogsTest, TheTableDialogKeepsTheDatabaseOfTheTable)
{
    const int table = KxAddTable("CLIENT");
    m_driver.OnDialog(125, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Magic v7 : Paramètres de la table CLIENT"));
        // A table without a stored database opens on "[Aucun]", which is itself one of the 18
        // entries.
        EXPECT_EQ(Selected(d, 1018), CString("[Aucun]"));
        EXPECT_EQ(Combo(d, 1018).GetCount(), 18);
        d.SetDlgItemText(1001, "BASE");
        Choose(d, 1018, "Oracle");
        CUiTestDriver::Click(d, IDOK);
    });
    const auto show = Export<VRL4GDisplayDialogTableProc>("VRL4GDisplayDialogTable");
    EXPECT_EQ(show(Parent(), table), 1);
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1003, 0), "BASE");
    // The database is stored as a code in text form and not by its name. "[Aucun]" is stored as an
    // empty string, as the second opening shows.
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1004, 0), "13");
    EXPECT_TRUE(VRKXIsTableModified(table));

    m_driver.OnDialog(125, [](CDialog& d) {
        // Comes from the value stored by the first OK: "13" has to be turned back into "Oracle"
        // when the dialog opens.
        EXPECT_EQ(Selected(d, 1018), CString("Oracle"));
        Choose(d, 1018, "[Aucun]");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(show(Parent(), table), 1);
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1004, 0), "");

    m_driver.OnDialog(125, [](CDialog& d) {
        d.SetDlgItemText(1001, "AUTRE");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(show(Parent(), table), 2);
    // The edit was changed to "AUTRE" before the cancel, so "BASE" shows that values are stored on
    // OK and not while typing.
    EXPECT_STREQ(VRKXGetTableExtAttValue(table, 1003, 0), "BASE");
}

TEST_F(MagicDialogsTest, TheAttributeDialogOffersTheStoragesOfItsType)
{
    const int table = KxAddTable("T");
    const int attribute = KxAddAttribute(table, "DATE_NAIS", {{109, magictest::kDate}});
    // Set before the dialog opens. A stored code that the attribute's type does not offer has to
    // show as "[Aucun]" instead of selecting a wrong entry.
    VRKXSetAttributeExtAttValue(table, attribute, 1005, "4", 0); // not a storage of dates
    m_driver.OnDialog(127, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Magic v7 : Paramètres de l'attribut DATE_NAIS"));
        // The list depends on the logical type: a date has 7 entries, "[Aucun]" included.
        EXPECT_EQ(Combo(d, 1018).GetCount(), 7);
        EXPECT_EQ(Selected(d, 1018), CString("[Aucun]"));
        EXPECT_EQ(Selected(d, 1069), CString("Non"));
        EXPECT_EQ(Selected(d, 1070), CString("Non"));
        Choose(d, 1018, "Magic Date");
        Choose(d, 1069, "Oui");
        Choose(d, 1070, "Oui");
        CUiTestDriver::Click(d, IDOK);
    });
    const auto show = Export<VRL4GDisplayDialogAttributeProc>("VRL4GDisplayDialogAttribute");
    EXPECT_EQ(show(Parent(), table, attribute), 1);
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, attribute, 1005, 0), "21");
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, attribute, 1006, 0), "Y");
    // "Oui" was chosen in both combo boxes, yet one key holds Y and the other N: the two keys have
    // opposite senses, so the letters cannot be written by one common rule.
    EXPECT_STREQ(VRKXGetAttributeExtAttValue(table, attribute, 1007, 0), "N");
    // Unlike the table dialog, which marks its table as modified, OK here stores the values and
    // leaves the attribute's modified mark unset.
    EXPECT_FALSE(VRKXIsAttributeModified(table, attribute));
}

// The visual parameters of an attribute, opened from its dialog.
class MagicVisualTest : public MagicDialogsTest {
protected:
    // Creates a new table and attribute, then opens two nested dialogs: the handler of the
    // attribute dialog clicks 1016, `action` answers the visual dialog that this opens, and the
    // attribute dialog is then cancelled. What the inner dialog stored on OK survives that cancel.
    void Visual(const char* logicalType, const std::function<void(CDialog&)>& action)
    {
        m_table = KxAddTable("T");
        m_attribute = KxAddAttribute(m_table, "CHAMP", {{109, logicalType}});
        // Set m_letter and m_flags before calling Visual to start from a stored kind; an empty
        // m_letter leaves the attribute without one.
        if (!m_letter.empty()) {
            VRKXSetAttributeExtAttValue(m_table, m_attribute, 1000, m_letter.c_str(), 0);
            VRKXSetAttributeExtAttValue(m_table, m_attribute, 1001, m_flags.c_str(), 0);
        }
        m_driver.OnDialog(127, [](CDialog& d) {
            CUiTestDriver::Click(d, 1016);
            CUiTestDriver::Click(d, IDCANCEL);
        });
        m_driver.OnDialog(120, action);
        Export<VRL4GDisplayDialogAttributeProc>("VRL4GDisplayDialogAttribute")(Parent(), m_table, m_attribute);
    }
    // Reads the attribute made by the last Visual call; before that call both indices are -1.
    CString Stored(short key) const { return CString::FromAnsi(VRKXGetAttributeExtAttValue(m_table, m_attribute, key, 0)); }

    std::string m_letter, m_flags;
    int m_table = -1, m_attribute = -1;
};

TEST_F(MagicVisualTest, ALogicalTypeOffersItsKindsOnly)
{
    Visual(magictest::kBooleen, [](CDialog& d) {
        // Of the eleven controls, six are enabled for a logical type: 1023, 1026 to 1029, and
        // 1032. The other five have to be disabled and not merely unchecked.
        for (int id = 1023; id <= 1033; ++id) {
            const bool offered = id == 1023 || (id >= 1026 && id <= 1029) || id == 1032;
            EXPECT_EQ(Enabled(d, id), offered) << id;
        }
        // OK is refused as long as no kind is chosen, which is why a second click is needed to
        // leave the dialog.
        CUiTestDriver::Click(d, IDOK); // no kind chosen: nothing kept, the dialog stays
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Stored(1000), CString());
}

TEST_F(MagicVisualTest, AStoredComboBoxComesBackAndItsBorderRuleApplies)
{
    m_letter = "R";
    // The flags are stored as decimal text: 518 is 0x206.
    m_flags = "518"; // 0x206
    Visual(magictest::kCaractere, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(1027));
        EXPECT_EQ(Selected(d, 1018), CString("3-D Profondeur"));
        EXPECT_EQ(Selected(d, 1069), CString("Pas de bordure"));
        // This style leaves no choice of border, so the combo box shows its one possible answer
        // and is disabled.
        EXPECT_FALSE(Enabled(d, 1069));
        EXPECT_TRUE(Enabled(d, 1071)); // "Li&gnes :"
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(Stored(1000), CString("R"));
    // OK writes the flags again from what the dialog shows: 518 becomes 514, so the 0x004 bit is
    // gone, in line with "Pas de bordure".
    EXPECT_EQ(Stored(1001), CString("514")); // 0x202
    EXPECT_EQ(Stored(1002), CString("0.00000"));
}

TEST_F(MagicVisualTest, AButtonHasOneStyleAndNoBorder)
{
    Visual(magictest::kCaractere, [](CDialog& d) {
        // Choosing this kind refills the style list with a single entry, selects it, and disables
        // both combo boxes.
        CUiTestDriver::Click(d, 1025);
        EXPECT_EQ(Combo(d, 1018).GetCount(), 1);
        EXPECT_EQ(Selected(d, 1018), CString("3-D Relief"));
        EXPECT_FALSE(Enabled(d, 1018));
        EXPECT_EQ(Selected(d, 1069), CString("Pas de bordure"));
        EXPECT_FALSE(Enabled(d, 1069));
        // The combo box keeps its own flags while another kind was chosen.
        CUiTestDriver::Click(d, 1027);
        Choose(d, 1018, "2-Dimensions");
        // Leaves the combo box kind and returns to it: the style picked before has to come back,
        // so flags are remembered per kind and not shared.
        CUiTestDriver::Click(d, 1023);
        CUiTestDriver::Click(d, 1027);
        EXPECT_EQ(Selected(d, 1018), CString("2-Dimensions"));
        EXPECT_EQ(Combo(d, 1069).GetCount(), 1); // no thin or thick border in two dimensions
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(Stored(1000), CString("R"));
    // Two dimensions give 0x200, where the "3-D Profondeur" style of the test above gave 0x202.
    EXPECT_EQ(Stored(1001), CString("512")); // 0x200
}

TEST_F(MagicDialogsTest, TheUserTypeDialogKeepsItsOptionsAndItsPictures)
{
    const int type = KxAddUserType("JOUR", {{109, magictest::kDate}});
    m_driver.OnDialog(123, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Magic v7 : Options du type utilisateur JOUR"));
        EXPECT_EQ(Selected(d, 1018), CString("Non"));
        d.SetDlgItemText(1001, "JOUR_DB");
        Choose(d, 1018, "Oui");
        // Opens the picture editor while this handler is still running. Its own handler is
        // registered below, before the export is called, so it is ready when the click comes.
        CUiTestDriver::Click(d, 1016); // "&Masques..."
        CUiTestDriver::Click(d, IDOK);
    });
    m_driver.OnDialog(117, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Magic v7 : Masque pour champ Date"));
        // The type has no stored picture, so the editor proposes this one for a date and shows its
        // expansion DD/MM/YY in 1019.
        EXPECT_EQ(d.GetDlgItemText(1001), CString("##/##/##"));
        EXPECT_EQ(d.GetDlgItemText(1019), CString("DD/MM/YY"));
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(Export<VRL4GDisplayTypesEtendusProc>("VRL4GDisplayTypesEtendus")(Parent(), type), 1);
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 1003, 0), "JOUR_DB");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 1008, 0), "Y");
    // The picture accepted in the inner editor is stored on the user type beside the options of
    // the outer dialog, and both were left with OK.
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 100, 1), "##/##/##");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 107, 1), "4");
    EXPECT_STREQ(VRKXGetExtTypeExtAttValue(type, 108, 1), "");
    EXPECT_TRUE(VRKXIsExtTypeModified(type));
}

// Version 6 opens the picture editor of a user type directly.
class MagicV6PictureTest : public magictest::MagicModuleTest {
protected:
    // Loads the "vrmagic" module in place of the fixture's default one; the helpers of
    // MagicDialogsTest are not inherited here.
    MagicV6PictureTest() : MagicModuleTest("vrmagic") {}

    // Opens the editor of a user type with `picture`; `action` answers it.
    int Edit(const char* logicalType, const char* picture, UINT editor, const std::function<void(CDialog&)>& action)
    {
        // Clears the earlier user types so that m_type, its stored values and its modified mark
        // belong to this call alone.
        ResetKx();
        m_type = KxAddUserType("T", {{109, logicalType}, {100, picture}});
        m_driver.OnDialog(editor, action);
        return m_module.Export<VRL4GDisplayTypesEtendusProc>("VRL4GDisplayTypesEtendus")(m_parent.GetSafeHwnd(),
                                                                                      m_type);
    }
    // Refers to the type of the last Edit call, so it has to be read before the next one resets
    // the data.
    CString Stored(short key) const { return CString::FromAnsi(VRKXGetExtTypeExtAttValue(m_type, key, 1)); }

    int m_type = -1;
};

TEST_F(MagicV6PictureTest, EachEditorShowsWhatItsPictureExpandsTo)
{
    // The logical type selects the editor, and the flags of a picture are split off into check
    // boxes. N7.2C gives 7.2 with 1009 and 1010 checked and expands to -#,###,###.##, while 6C
    // checks 1010 alone and gives ###,### without the minus. X200 is too long to expand, so a
    // message takes the place of the result.
    const struct {
        const char* logicalType;
        const char* picture;
        UINT editor;
        const char* shown; // the picture without its flags
        const char* result;
        std::vector<int> checked;
    } cases[] = {
        {magictest::kCaractere, "X5A", 114, "X5", "XXXXX", {1008}},
        {magictest::kCaractere, "10", 114, "10", "XXXXXXXXXX", {}},
        {magictest::kCaractere, "X200", 114, "X200", "Résultat trop grand pour être représenté", {}},
        {magictest::kBooleen, "5", 119, "5", "XXXXX", {}},
        {magictest::kEntierLong, "N7.2C", 116, "7.2", "-#,###,###.##", {1009, 1010}},
        {magictest::kEntierLong, "6C", 116, "6", "###,###", {1010}},
        {magictest::kDate, "##/##/##", 117, "##/##/##", "DD/MM/YY", {}},
        {magictest::kDate, "##/##/####ZxT", 117, "##/##/####", "DD/MM/", {1009, 1010}},
        {"377", "HH:MM:SS", 118, "HH:MM:SS", "HH:MM:SS", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Edit(c.logicalType, c.picture, c.editor,
                       [&](CDialog& d) {
                           EXPECT_EQ(d.GetDlgItemText(1001), CString(c.shown)) << c.picture;
                           EXPECT_EQ(d.GetDlgItemText(1019), CString(c.result)) << c.picture;
                           // Lists the boxes that must be checked; a box that is checked without
                           // being listed is not reported.
                           for (int box : c.checked)
                               EXPECT_TRUE(d.IsDlgButtonChecked(box)) << c.picture << " " << box;
                           CUiTestDriver::Click(d, IDOK);
                       }),
                  1)
            << c.picture;
        // Composed again as it was: nothing changes.
        EXPECT_EQ(Stored(100), CString(c.picture));
        // OK on an untouched picture has to rebuild the same text from the edit and the boxes,
        // flags included, and then leaves the type unmarked.
        EXPECT_FALSE(VRKXIsExtTypeModified(m_type)) << c.picture;
    }
}

TEST_F(MagicV6PictureTest, AnEditedPictureStoresItsSizeAndDecimals)
{
    EXPECT_EQ(Edit(magictest::kEntierLong, "5", 116,
                   [](CDialog& d) {
                       EXPECT_EQ(d.GetWindowText(), CString("Magic : Masque pour champ Numérique"));
                       // Setting the text by code does not recompute the result; the focus message
                       // below does that, so it has to follow both edits.
                       d.SetDlgItemText(1001, "7.2");
                       d.SetDlgItemText(1006, "+,");
                       // The picture's edit loses the focus, as when the user goes to OK.
                       d.SendMessage(WM_COMMAND, MAKEWPARAM(1001, EN_KILLFOCUS),
                                     reinterpret_cast<LPARAM>(d.GetDlgItem(1001)->GetSafeHwnd()));
                       // The text typed in 1006 stands in front, followed by seven digits, the
                       // point and two decimals, as 7.2 asks.
                       EXPECT_EQ(d.GetDlgItemText(1019), CString("+,#######.##"));
                       CUiTestDriver::Click(d, IDOK);
                   }),
              1);
    // In the stored picture the comma typed in 1006 is escaped by a backslash, which keeps it
    // apart from the plain comma that follows.
    EXPECT_EQ(Stored(100), CString("7.2++\\,,;"));
    // 7.2 is stored as a size of 9, that is 7 + 2 digits, with 2 decimals; the sign and the point
    // are not counted.
    EXPECT_EQ(Stored(107), CString("9"));
    EXPECT_EQ(Stored(108), CString("2"));
    EXPECT_TRUE(VRKXIsExtTypeModified(m_type));

    EXPECT_EQ(Edit(magictest::kCaractere, "X5", 114, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); }), 2);
    // This is the new type made by the second Edit, so the mark left by the first one plays no
    // part.
    EXPECT_FALSE(VRKXIsExtTypeModified(m_type));
}

TEST_F(MagicV6PictureTest, WhatVersion6DoesNotOfferIsTold)
{
    const int table = KxAddTable("T");
    KxAddAttribute(table, "A");
    // These calls are refused with a box before any dialog opens, and they accept a null parent
    // window.
    EXPECT_EQ(m_module.Export<VRL4GDisplayDialogTableProc>("VRL4GDisplayDialogTable")(nullptr, table), 2);
    EXPECT_EQ(m_module.Export<VRL4GDisplayDialogAttributeProc>("VRL4GDisplayDialogAttribute")(nullptr, table, 0), 2);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString("Cette fonction n'est pas disponible pour le L4G Magic !"));
    m_driver.OnDialog(109, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Correspondances types Magic / Vandrel"));
        EXPECT_EQ(d.GetDlgItemText(1019), CString("Types Magic 6.0"));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The association dialog is offered in version 6 as well, so this 2 comes from the cancel and
    // not from a refusal.
    EXPECT_EQ(m_module.Export<VRL4GTypesAssociationsProc>("VRL4GTypesAssociations")(nullptr), 2);
}

} // namespace
