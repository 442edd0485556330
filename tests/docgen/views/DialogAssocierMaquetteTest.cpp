// The chooser of a presentation file or a template (5050): what it lists for
// each kind of file, its title, the preset selection and OK.

#include "docgen/views/DialogAssocierMaquette.h"
#include "foundation/PathUtilities.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

// Runs the modal chooser on temporary folders and compares what it lists, selects and returns.
// SetUp points the templates' and documents' directories at two folders with nearly the same
// content, so the entries show which folder was read and which files were left out. Each test
// registers a callback with the driver before calling DoModal. The callback reads the controls
// while they exist and closes the dialog; the checks on its result follow.
std::vector<CString> Entries(CDialog& dialog)
{
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(CDialogAssocierMaquette::IDC_FILES));
    std::vector<CString> entries;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        entries.push_back(text);
    }
    return entries;
}

class AssociateTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configured directory is given with its trailing slash, which the temporary folder's
        // path lacks.
        SetConfiguredDirectory(kDirDocTemplates, CString((m_templates.Path() + "/").c_str()));
        SetConfiguredDirectory(kDirDocuments, CString((m_documents.Path() + "/").c_str()));
        // Each folder holds a template, its compiled form, a subfolder whose
        // name looks like a template, and a file of another kind.
        for (const vtest::TempDir* dir : {&m_templates, &m_documents}) {
            vtest::WriteAll(dir->File("liste.rtf"), "{\\rtf1}");
            vtest::WriteAll(dir->File("liste.BIN"), "");
            vtest::WriteAll(dir->File("garde.doc"), "");
            ::mkdir(dir->File("ancien.rtf").c_str(), 0700);
        }
        // Present in the templates folder alone, this file tells the two folders apart in the
        // lists. Its capital extension also shows that case does not matter to the filter.
        vtest::WriteAll(m_templates.File("proprietes.RTF"), "{\\rtf1}");
    }

    // Declared first, so the isolated settings are in place before SetUp writes the directories
    // and are the last member to go.
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_templates;
    vtest::TempDir m_documents;
    CUiTestDriver m_driver;
};

} // namespace

TEST_F(AssociateTemplate, EachKindListsItsFolderUnderItsTitle)
{
    // The template kind reads the templates folder, hence "proprietes.RTF"; the other kinds read
    // the documents folder. Header and footer files must be RTF, while cover, index and contents
    // also accept "garde.doc".
    const struct {
        int kind;
        std::vector<CString> entries;
        CString title;
    } cases[] = {
        {CDialogAssocierMaquette::kFileTemplate, {"liste.rtf", "proprietes.RTF"}, "Associer une maquette"},
        {CDialogAssocierMaquette::kFileHeaderFooter, {"liste.rtf"}, "Fichier Entête/Pied"},
        {CDialogAssocierMaquette::kFileCoverPage, {"garde.doc", "liste.rtf"}, "Fichier page de garde"},
        {CDialogAssocierMaquette::kFileEditionCover, {"garde.doc", "liste.rtf"}, "Fichier page de garde"},
        {CDialogAssocierMaquette::kFileIndex, {"garde.doc", "liste.rtf"}, "Fichier index"},
        {CDialogAssocierMaquette::kFileContents, {"garde.doc", "liste.rtf"}, "Fichier table des matières"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<CString> entries;
        CString title;
        // Registered anew for each kind, since the callback fills the locals of this pass of the
        // loop.
        m_driver.OnDialog(CDialogAssocierMaquette::IDD, [&](CDialog& dialog) {
            entries = Entries(dialog);
            title = dialog.GetWindowText();
            CUiTestDriver::Click(dialog, IDCANCEL);
        });
        CDialogAssocierMaquette dialog(c.kind);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Vectors are compared, so the order counts as well: "garde.doc" must come before
        // "liste.rtf".
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(AssociateTemplate, OkTakesTheSelectedEntryOnly)
{
    // No preset: nothing is selected, OK waits for a choice.
    m_driver.OnDialog(CDialogAssocierMaquette::IDD, [](CDialog& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(CDialogAssocierMaquette::IDC_FILES));
        list->SetCurSel(1);
        // SetCurSel does not notify the dialog, and OK becomes enabled in answer to this message.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogAssocierMaquette::IDC_FILES, LBN_SELCHANGE));
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        CUiTestDriver::Click(dialog, IDOK);
    });
    CDialogAssocierMaquette chosen(CDialogAssocierMaquette::kFileTemplate);
    ASSERT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.m_strFileName, CString("proprietes.RTF"));

    // A preset selects the first entry that begins with it; Cancel keeps it.
    const struct {
        CString preset;
        int selected;
    } presets[] = {{"prop", 1}, {"LISTE.RTF", 0}, {"absent.rtf", -1}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.preset.GetString());
        // Starts at a value that no case expects, so a callback that never ran cannot pass for
        // "nothing selected".
        int selected = -2;
        BOOL okEnabled = FALSE;
        m_driver.OnDialog(CDialogAssocierMaquette::IDD, [&](CDialog& dialog) {
            selected = static_cast<CListBox*>(dialog.GetDlgItem(CDialogAssocierMaquette::IDC_FILES))->GetCurSel();
            okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
            CUiTestDriver::Click(dialog, IDCANCEL);
        });
        CDialogAssocierMaquette dialog(CDialogAssocierMaquette::kFileTemplate);
        dialog.m_strFileName = p.preset;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(selected, p.selected);
        // OK is available at once when the preset was found: true for 1 and 0, false for -1.
        EXPECT_EQ(okEnabled, p.selected >= 0);
        // Holds even for "prop", where the selected entry has a longer name: the selection is
        // copied into the member on OK, not on Cancel.
        EXPECT_EQ(dialog.m_strFileName, p.preset);
    }
}

// Neither the templates' nor the working directory configured: the program's
// own templates folder is listed, never the working folder.
TEST_F(AssociateTemplate, WithoutADirectoryItListsTheProgramsOwnFolder)
{
    // A second set of isolated settings hides the directories that SetUp configured, for the
    // length of this test.
    vtest::IsolatedSettings none;
    std::filesystem::create_directory(none.UserDir().Path() + "/modeles");
    // The file's name occurs in neither of the fixture's folders, so finding it alone proves where
    // the list came from.
    vtest::WriteAll(none.UserDir().Path() + "/modeles/propre.rtf", "{\\rtf1}");
    std::vector<CString> entries;
    m_driver.OnDialog(CDialogAssocierMaquette::IDD, [&](CDialog& dialog) {
        entries = Entries(dialog);
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    CDialogAssocierMaquette dialog(CDialogAssocierMaquette::kFileTemplate);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(entries, std::vector<CString>{"propre.rtf"});
}
