// The attach-file dialog: the file dialog running the program's template, its
// lists of the folder, and the three ways out.
#include "dialogs/general/DialogAssocierFichier.h"

#include "platform/core/Path.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives the texts in list order. A missing control or one that is not a CListBox makes the cast
// yield null and the result empty, so a wrong template fails the comparison instead of crashing
// the test.
std::vector<std::string> Entries(CDialog& dialog, UINT id)
{
    std::vector<std::string> entries;
    auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(id));
    if (!list)
        return entries;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        entries.push_back(text.ToUtf8());
    }
    return entries;
}

// Two names match *.mcd in different case, notes.txt does not, and the sub-folder has a match of
// its own, so each listing shows which folder and pattern produced it.
struct Folder {
    vtest::TempDir dir;
    Folder()
    {
        vtest::WriteAll(dir.File("b.mcd"), "x");
        vtest::WriteAll(dir.File("a.MCD"), "x");
        vtest::WriteAll(dir.File("notes.txt"), "x");
        std::filesystem::create_directory(dir.File("sub"));
        vtest::WriteAll(dir.File("sub/c.mcd"), "x");
    }
};

// lpstrInitialDir is a plain pointer into the caller's string. That is why `initialDir` comes in
// by reference: it must stay alive and unchanged until DoModal returns.
void Prepare(CDialogAssocierFichier& dialog, const std::string& folder, CString& initialDir)
{
    initialDir = FromNativePath(folder);
    dialog.m_ofn.lpstrInitialDir = initialDir;
    dialog.m_ofn.lpstrTitle = "Associer un fichier";
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(CDialogAssocierFichier::IDD);
}

} // namespace

TEST(DialogAssocierFichier, TemplateListsTheFolderAndEachButtonSaysWhatToDo)
{
    Folder folder;
    struct Case {
        UINT button;
        BOOL view, detach;
        bool imageTicked;
    } cases[] = {
        {IDOK, FALSE, FALSE, true},
        {CDialogAssocierFichier::IDC_VIEW, TRUE, FALSE, false},
        {CDialogAssocierFichier::IDC_DETACH, FALSE, TRUE, false},
    };
    for (const Case& c : cases) {
        CUiTestDriver driver;
        std::vector<std::string> files, folders, afterType;
        // Starts as true so that the check below fails if the dialog handler never runs.
        bool readOnlyShown = true;
        CString caption;
        // DoModal blocks, so the handler is registered first and works while the dialog is open.
        // It copies what it sees into the locals, which are checked once the dialog has closed.
        driver.OnDialog(CDialogAssocierFichier::IDD, [&](CDialog& d) {
            caption = d.GetWindowText();
            files = Entries(d, IDC_FILE_LIST);
            folders = Entries(d, IDC_FOLDER_LIST);
            readOnlyShown = (d.GetDlgItem(IDC_READ_ONLY)->GetStyle() & WS_VISIBLE) != 0;
            // Into the sub-folder by typing its name, and back by "..".
            d.SetDlgItemText(IDC_FILE_NAME, "sub");
            // With a folder's name in the field, OK enters that folder and leaves the dialog open.
            // The file list then holds c.mcd.
            CUiTestDriver::Click(d, IDOK);
            afterType = Entries(d, IDC_FILE_LIST);
            d.SetDlgItemText(IDC_FILE_NAME, "../b.mcd");
            if (c.imageTicked)
                d.CheckDlgButton(CDialogAssocierFichier::IDC_IMAGE, BST_CHECKED);
            // The current folder is now "sub", so "../b.mcd" names the file one level up. All
            // three buttons end DoModal with IDOK; only m_bView and m_bDetach tell them apart.
            CUiTestDriver::Click(d, c.button);
        });
        CDialogAssocierFichier dialog(TRUE, nullptr, nullptr,
                                      OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST,
                                      "Modèles (*.mcd)|*.mcd|Tous (*.*)|*.*||");
        CString initialDir;
        Prepare(dialog, folder.dir.Path(), initialDir);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.button;
        EXPECT_EQ(caption, CString("Associer un fichier"));
        EXPECT_EQ(files, (std::vector<std::string>{"a.MCD", "b.mcd"})); // the type's pattern, case ignored
        EXPECT_EQ(folders, (std::vector<std::string>{"..", "sub"}));
        EXPECT_FALSE(readOnlyShown);
        EXPECT_EQ(afterType, std::vector<std::string>{"c.mcd"});
        EXPECT_EQ(dialog.GetFileName(), CString("b.mcd"));
        EXPECT_EQ(dialog.m_bView, c.view) << c.button;
        EXPECT_EQ(dialog.m_bDetach, c.detach) << c.button;
        EXPECT_EQ(dialog.m_bImage, c.imageTicked ? TRUE : FALSE) << c.button;
        EXPECT_TRUE(driver.MessageBoxes().empty());
    }
}

TEST(DialogAssocierFichier, MissingFolderKeepsTheDialogOpen)
{
    Folder folder;
    CUiTestDriver driver;
    bool stillOpen = false;
    driver.OnDialog(CDialogAssocierFichier::IDD, [&](CDialog& d) {
        d.SetDlgItemText(IDC_FILE_NAME, "gone/x.mcd");
        CUiTestDriver::Click(d, IDOK);
        // Read between the two clicks: OK must have left the dialog up, and only the Cancel that
        // follows lets DoModal return.
        stillOpen = d.GetSafeHwnd() != nullptr && d.IsWindowVisible();
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogAssocierFichier dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST,
                                  "Tous (*.*)|*.*||");
    CString initialDir;
    Prepare(dialog, folder.dir.Path(), initialDir);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    // Stops the test here if no message box came up, since the next line reads the first one.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_NE(driver.MessageBoxes()[0].text.Find("Chemin introuvable"), -1);
}
