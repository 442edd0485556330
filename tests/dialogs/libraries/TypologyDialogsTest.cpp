// "Typologies d'objets" driven through its window: values sorted byte-wise,
// no comma at the end, duplicates refused, OK storing a typed value before
// it saves and closes, the buttons following the selection, Annuler putting
// the values back, and the icon chosen in the icon library.

#include "dialogs/libraries/IconLibraryDialogs.h"
#include "dialogs/libraries/TypologyDialogs.h"
#include "document/IconLibrary.h"
#include "document/Typologies.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/IconFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using T = CDialogTypologies;

// The icon dialog gets its library through the frame. The pointer is null until a test sets it,
// and the frame does not own what it points to.
class LibraryFrame : public vtest::BubbleFrame {
public:
    CBibliothequeIcones* GetIconLibrary() override { return library; }
    CBibliothequeIcones* library = nullptr;
};

class TypologyDialogs : public ::testing::Test {
protected:
    // Builds the six typologies in the order the dialog is given them. The tests work on index 0,
    // the internal actors.
    void SetUp() override
    {
        for (UINT id : {CTypologie::kInternalActors, CTypologie::kExternalActors, CTypologie::kMessageSupports,
                        CTypologie::kConceptualActivities, CTypologie::kOrganisationalActivities,
                        CTypologie::kLogicalActivities}) {
            // The objects live in m_owned, and the dialog gets plain pointers to them. These stay
            // valid while the vector grows, because only the unique_ptr objects move.
            m_owned.push_back(std::make_unique<CTypologie>(id));
            m_typologies.push_back(m_owned.back().get());
        }
        // Added out of order on purpose: the stored order b, Z, a differs from the sorted one in
        // the window, so the tests can tell the two apart.
        m_typologies[0]->AddToObList(new CTypologieItem("b", ""));
        m_typologies[0]->AddToObList(new CTypologieItem("Z", "ICO00000.ICO"));
        m_typologies[0]->AddToObList(new CTypologieItem("a", ""));
        // Yes to a question, OK to the loss of changes.
        m_driver.AnswerMessageBoxes([](const MessageBoxRequest& r) {
            // The low four bits of a message box type hold its set of buttons. A Yes/No box with a
            // question icon is 0x24, and 0x24 & 0x0F is 4, which is MB_YESNO.
            return (r.type & 0x0F) == MB_YESNO ? IDYES : IDOK;
        });
        SetBeepHandler([this](UINT) { ++m_beeps; });
    }
    // The handler holds a pointer to this fixture, so it must be taken off before the fixture is
    // destroyed.
    void TearDown() override { SetBeepHandler(nullptr); }

    // Reads the names through the data pointer of each line, which is the CTypologieItem itself,
    // in the order the window shows.
    static std::vector<std::string> Lines(CDialog& d)
    {
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(T::IDC_VALUES));
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.push_back(static_cast<CTypologieItem*>(list->GetItemDataPtr(i))->GetName().ToUtf8());
        return out;
    }
    // The stored order, not the sorted one. Name and icon file are joined by a bar, so a value
    // without icon reads "b|".
    static std::vector<std::string> Entries(const CTypologie& typology)
    {
        std::vector<std::string> out;
        for (POSITION pos = typology.GetEntries().GetHeadPosition(); pos;) {
            const auto* item = static_cast<const CTypologieItem*>(typology.GetEntries().GetNext(pos));
            out.push_back(item->GetName().ToUtf8() + "|" + item->GetIconFile().ToUtf8());
        }
        return out;
    }
    // Makes exactly these lines the selection and then sends one LBN_SELCHANGE, as selecting from
    // code does not notify the dialog.
    static void SelectLines(CDialog& d, std::initializer_list<int> lines)
    {
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(T::IDC_VALUES));
        list->SetSel(-1, FALSE);
        for (int line : lines)
            list->SetSel(line, TRUE);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(T::IDC_VALUES, LBN_SELCHANGE), 0);
    }
    // The order of these ids is the order of the expected vectors: create, modify, delete, value,
    // choose icon.
    static std::vector<BOOL> States(CDialog& d)
    {
        std::vector<BOOL> out;
        for (UINT id : {T::IDC_CREATE, T::IDC_MODIFY, T::IDC_DELETE, T::IDC_VALUE, T::IDC_CHOOSE_ICON})
            out.push_back(d.GetDlgItem(id)->IsWindowEnabled());
        return out;
    }

    vtest::IsolatedSettings m_settings;
    CUiTestDriver m_driver;
    std::vector<std::unique_ptr<CTypologie>> m_owned;
    std::vector<CTypologie*> m_typologies;
    int m_beeps = 0;
};

TEST_F(TypologyDialogs, CreatesWithEnterKeepsCommasOutAndSavesOnOk)
{
    std::vector<std::string> names, before, after;
    BOOL openAfterCreate = FALSE;
    T dialog(m_typologies);
    m_driver.OnDialog(T::IDD, [&](CDialog& d) {
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(T::IDC_TYPOLOGY));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            names.push_back(text.ToUtf8());
        }
        before = Lines(d);
        // The text is set with a comma at its end, and the field must read back without it at
        // once, before any button is pressed.
        d.SetDlgItemText(T::IDC_VALUE, "c,");
        EXPECT_EQ(d.GetDlgItemText(T::IDC_VALUE), "c");
        // A value is typed and no line is selected, so this OK, which is also what Enter presses,
        // stores "c" and leaves the window open.
        CUiTestDriver::Click(d, IDOK);
        openAfterCreate = d.IsWindowVisible();
        // "a" already exists. Create must answer with a message and leave the list at four lines.
        d.SetDlgItemText(T::IDC_VALUE, "a");
        CUiTestDriver::Click(d, T::IDC_CREATE);
        after = Lines(d);
        // The field is emptied so that this OK has no value left to store. It saves and closes,
        // where the first one only created.
        d.SetDlgItemText(T::IDC_VALUE, "");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0], CString::FromAnsi(GetDLLString(CTypologie::kInternalActors, 1)).ToUtf8());
    // The capital comes first: "Z" is 90, "a" is 97 and "b" is 98.
    EXPECT_EQ(before, (std::vector<std::string>{"Z", "a", "b"})) << "byte-wise order";
    // Counted over the whole dialog, the comma and the refused duplicate together.
    EXPECT_EQ(m_beeps, 1);
    EXPECT_TRUE(openAfterCreate);
    EXPECT_EQ(after, (std::vector<std::string>{"Z", "a", "b", "c"}));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString::FromAnsi(GetDLLString(T::kMsgValueExists, 1)));
    CTypologie read(CTypologie::kInternalActors);
    ASSERT_TRUE(read.Load());
    // A fresh object reads what OK saved. The new value stands at the end of the stored order
    // although the window sorts it, and "Z" has kept its icon.
    EXPECT_EQ(Entries(read), (std::vector<std::string>{"b|", "Z|ICO00000.ICO", "a|", "c|"}));
}

TEST_F(TypologyDialogs, ButtonsFollowTheSelectionAndCancelPutsValuesBack)
{
    // Taken before the dialog changes anything, with names, icons and order, as the state that
    // Cancel has to restore.
    const auto entries = Entries(*m_typologies[0]);
    std::vector<BOOL> one, two, none;
    CString shown;
    T dialog(m_typologies);
    m_driver.OnDialog(T::IDD, [&](CDialog& d) {
        // Nothing is selected and nothing typed yet: the value and the icon can be entered, but
        // there is nothing to create, modify or delete.
        none = States(d);
        SelectLines(d, {0});
        one = States(d);
        shown = d.GetDlgItemText(T::IDC_VALUE);
        d.SetDlgItemText(T::IDC_VALUE, "Y");
        CUiTestDriver::Click(d, T::IDC_MODIFY);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"Y", "a", "b"}));
        SelectLines(d, {0, 2});
        two = States(d);
        CUiTestDriver::Click(d, T::IDC_DELETE);
        EXPECT_EQ(Lines(d), (std::vector<std::string>{"a"}));
        // Changes were made, so Cancel asks before it drops them. The fixture answers OK, and the
        // dialog closes.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Create, modify, delete, the value, the icon button.
    EXPECT_EQ(none, (std::vector<BOOL>{FALSE, FALSE, FALSE, TRUE, TRUE}));
    EXPECT_EQ(one, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE, TRUE}));
    // With two lines selected, only Delete makes sense: a name or an icon belongs to one value.
    EXPECT_EQ(two, (std::vector<BOOL>{FALSE, FALSE, TRUE, FALSE, FALSE}));
    EXPECT_EQ(shown, "Z");
    // First the question before the deletion, then the one about the lost changes.
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString::FromAnsi(GetDLLString(T::kMsgConfirmDelete, 1)));
    EXPECT_EQ(Entries(*m_typologies[0]), entries) << "Annuler answered OK puts them back";
}

TEST_F(TypologyDialogs, IconComesFromTheIconLibrary)
{
    // Only this test needs icon files, so it sets up its own folder. The settings entry must point
    // there before the library dialog looks for icons.
    vtest::TempDir icons;
    WriteRegString(CString::FromAnsi(GetDLLString(30, 1)), CString::FromAnsi(GetDLLString(31 + kDirIcons, 1)),
                   CString(icons.Path().c_str()));
    vtest::WriteAll(icons.File("ICO00004.ICO"), icontest::Text(icontest::IcoFile({icontest::Image(32, 32, 4, 6)})));
    // Kept in memory and never saved. The dialog can only come to it through the frame below.
    CBibliothequeIcones library;
    // The name must match the file written above, as the library holds names and the images come
    // from the folder.
    library.AddCategory("Personnes")->AddIcon("ICO00004.ICO");
    LibraryFrame frame;
    frame.library = &library;
    // Answers the second dialog, which opens on top of the typology dialog while the click on the
    // icon button is still being handled.
    m_driver.OnDialog(CDialogBibliothequeIcones::IDD, [](CDialog& d) {
        DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogBibliothequeIcones::IDC_ICONS))->SetSel(0, TRUE);
        CUiTestDriver::Click(d, IDOK);
    });
    T dialog(m_typologies);
    m_driver.OnDialog(T::IDD, [&](CDialog& d) {
        SelectLines(d, {2}); // b
        CUiTestDriver::Click(d, T::IDC_CHOOSE_ICON);
        // Modify comes after the choice, so that the selected value takes the new icon. Its name
        // is left as it was.
        CUiTestDriver::Click(d, T::IDC_MODIFY);
        d.SetDlgItemText(T::IDC_VALUE, "");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Entries(*m_typologies[0]), (std::vector<std::string>{"b|ICO00004.ICO", "Z|ICO00000.ICO", "a|"}));
}

} // namespace
