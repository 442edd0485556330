// The project commands' file dialogs: the project's name and file (20180)
// and the model files of a project (9552), driven through their controls.

#include "workspace/views/ProjectDialogs.h"

#include "foundation/FileUtilities.h"
#include "platform/core/File.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Definition = CDialogDefinitionProjet;
using Composition = CDialogCompositionProjet;

// Sends the notification a control sends its parent: the id in the low word of wParam, the code in
// the high word. SendMessage returns after the dialog has handled it, so a test can read the
// controls on the next line. With lParam at 0 the handler gets no window handle of the control.
void Notify(CDialog& d, UINT id, UINT code) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0); }

// The id must name a list box of this dialog, since the result of the cast is dereferenced as it
// is.
CListBox& List(CDialog& d, UINT id) { return *dynamic_cast<CListBox*>(d.GetDlgItem(id)); }

// Selects the lines of a list of several selections, as the user's clicks do.
void Select(CDialog& d, UINT id, std::initializer_list<int> lines)
{
    CListBox& list = List(d, id);
    // An index of -1 means every line, so this clears the whole selection before the wanted lines
    // are set.
    list.SetSel(-1, FALSE);
    for (int line : lines)
        list.SetSel(line, TRUE);
    // SetSel changes the selection without telling the parent. The notification is sent by hand so
    // that the dialog brings its fields and buttons up to date.
    Notify(d, id, LBN_SELCHANGE);
}

// Selects the files of the file list by name.
void SelectFiles(CDialog& d, std::initializer_list<const char*> names)
{
    CListBox& list = List(d, IDC_FILE_LIST);
    list.SetSel(-1, FALSE);
    // Each name must be in the list: a name not found gives LB_ERR, which is -1, and SetSel would
    // then select every line.
    for (const char* name : names)
        list.SetSel(list.FindStringExact(-1, name), TRUE);
    Notify(d, IDC_FILE_LIST, LBN_SELCHANGE);
}

// A model file of this release: only its version word is looked at.
void WriteModel(const std::string& path) { vtest::WriteAll(path, std::string("\x96\x00", 2)); }

// Answers the message boxes and keeps their texts, so that a test checks which boxes came, how
// many and in what order. Nothing waits for a user.
class ProjectDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_shown.push_back(box.text.ToUtf8());
            // The mask leaves the kind of buttons and drops the icon bits: MB_YESNO with a
            // question icon is 0x24, masked to 0x04, which is MB_YESNO. Such a question gets yes,
            // other boxes get OK.
            return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        });
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    // Declared after the settings and the folder, so it is destroyed while both still exist.
    CUiTestDriver m_driver;
    std::vector<std::string> m_shown;
};

TEST_F(ProjectDialogs, TypingANewProjectsNameFillsItsFileNameUntilTheFieldIsLeft)
{
    const CString folder = m_dir.Path().c_str();
    Definition dialog;
    // The structure keeps a pointer to the characters, not a copy, so the string is a named local
    // declared before the dialog.
    dialog.m_ofn.lpstrInitialDir = folder;
    CString whileTyping;
    CString afterLeaving;
    // Registered before DoModal, which returns only once the dialog is closed. The lambda runs
    // inside that call and leaves what it read in the locals above, to be checked afterwards.
    m_driver.OnDialog(Definition::IDD, [&](CDialog& d) {
        auto* name = dynamic_cast<CEdit*>(d.GetDlgItem(Definition::IDC_PROJECT_NAME));
        EXPECT_EQ(name->GetLimitText(), 32u);
        EXPECT_EQ(d.GetDlgItemText(IDC_FILE_NAME), CString());
        CUiTestDriver::SendKey(*name, 0, "Ventes");
        whileTyping = d.GetDlgItemText(IDC_FILE_NAME);
        // Leaving the field ends the link between the two names. The "2" typed next makes the
        // project "Ventes2" while the file stays VENTES.PRJ.
        Notify(d, Definition::IDC_PROJECT_NAME, EN_KILLFOCUS);
        CUiTestDriver::SendKey(*name, 0, "2");
        afterLeaving = d.GetDlgItemText(IDC_FILE_NAME);
        d.CheckDlgButton(Definition::IDC_OPEN_AT_STARTUP, BST_CHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(whileTyping, CString("VENTES.PRJ"));
    EXPECT_EQ(afterLeaving, CString("VENTES.PRJ"));
    EXPECT_EQ(dialog.GetProjectName(), CString("Ventes2"));
    EXPECT_EQ(dialog.GetProjectPath(), folder + "/VENTES.PRJ");
    EXPECT_TRUE(dialog.GetOpenAtStartup());
    EXPECT_TRUE(m_shown.empty());

    // The existing project is the start-up one: its box is ticked, its file fixed.
    Definition existing("Ventes", folder + "/VENTES.PRJ");
    // Both flags start with the opposite of the expected value, so the checks fail if the lambda
    // doesn't run.
    BOOL ticked = FALSE;
    BOOL fileEnabled = TRUE;
    m_driver.OnDialog(Definition::IDD, [&](CDialog& d) {
        ticked = d.IsDlgButtonChecked(Definition::IDC_OPEN_AT_STARTUP) == BST_CHECKED;
        fileEnabled = d.GetDlgItem(IDC_FILE_NAME)->IsWindowEnabled();
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(existing.DoModal(), IDCANCEL);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(fileEnabled);
}

TEST_F(ProjectDialogs, ANewProjectsFileNameWithoutABaseNameIsRefused)
{
    Definition dialog;
    BOOL stillOpen = FALSE;
    m_driver.OnDialog(Definition::IDD, [&](CDialog& d) {
        d.SetDlgItemText(IDC_FILE_NAME, "C:\\");
        // The refusal leaves the dialog open, so the second click, on Cancel, is what ends
        // DoModal. A result of IDOK would mean that this click was accepted.
        CUiTestDriver::Click(d, IDOK);
        stillOpen = d.IsWindowVisible();
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], "Le nom du fichier projet est incorrect.");
}

// Starts each test from a saved project P.PRJ that holds a/Ventes.mcd alone. Folder b has two
// files outside the project, one of them with the same base name, which is what calls for a
// suffix.
class CompositionDialog : public ProjectDialogs {
protected:
    void SetUp() override
    {
        ProjectDialogs::SetUp();
        ::mkdir(m_dir.File("a").c_str(), 0755);
        ::mkdir(m_dir.File("b").c_str(), 0755);
        WriteModel(m_dir.File("a/Ventes.mcd"));
        WriteModel(m_dir.File("b/Ventes.mcd"));
        WriteModel(m_dir.File("b/Stock.mcd"));
        CProject project;
        project.SetPath(m_dir.File("P.PRJ").c_str());
        project.SetName("Commerce");
        auto* entry = new CProjectDocument;
        entry->SetPathName(m_dir.File("a/Ventes.mcd").c_str());
        entry->SetName("Ventes");
        project.AddDocument(entry);
        // The tests work from the file on disk, as this project object ends with SetUp. A failed
        // assertion here keeps the test body from running.
        ASSERT_EQ(project.Save(), 1);
    }

    // Returns a temporary string: keep it in a local when only its pointer is stored, as for
    // lpstrInitialDir.
    CString Folder(const char* sub) const { return CString(m_dir.File(sub).c_str()); }
};

TEST_F(CompositionDialog, AFileAlreadyThereIsRefusedAndASecondBaseNameGetsASuffix)
{
    Composition dialog(m_dir.File("P.PRJ").c_str(), "Modèles (*.mcd)|*.mcd||");
    const CString folderB = Folder("b");
    dialog.m_ofn.lpstrInitialDir = folderB;
    std::vector<CString> lines;
    CString title;
    m_driver.OnDialog(Composition::IDD, [&](CDialog& d) {
        title = d.GetWindowText();
        EXPECT_EQ(List(d, Composition::IDC_PROJECT_LIST).GetCount(), 1);
        EXPECT_FALSE(d.GetDlgItem(Composition::IDC_REMOVE)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(Composition::IDC_ADD)->IsWindowEnabled());
        SelectFiles(d, {"Stock.mcd", "Ventes.mcd"});
        EXPECT_EQ(d.GetDlgItemText(Composition::IDC_FILE_SHOWN), CString("Multiple sélection..."));
        CUiTestDriver::Click(d, Composition::IDC_ADD);
        // Adding the same file again is refused.
        SelectFiles(d, {"Ventes.mcd"});
        CUiTestDriver::Click(d, Composition::IDC_ADD);
        CListBox& list = List(d, Composition::IDC_PROJECT_LIST);
        // Selects the lines one at a time to read the model name of each. The order of the list
        // isn't assumed: the names are sorted before they are compared.
        for (int i = 0; i < list.GetCount(); ++i) {
            Select(d, Composition::IDC_PROJECT_LIST, {i});
            lines.push_back(d.GetDlgItemText(Composition::IDC_MODEL_NAME));
        }
        // With two lines selected there is no single name to edit, so the name field is disabled,
        // while removal still works on the selection.
        Select(d, Composition::IDC_PROJECT_LIST, {0, 1});
        EXPECT_EQ(d.GetDlgItemText(Composition::IDC_MODEL_NAME), CString("Multiple sélection..."));
        EXPECT_FALSE(d.GetDlgItem(Composition::IDC_MODEL_NAME)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(Composition::IDC_REMOVE)->IsWindowEnabled());
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, CString("Composition du projet Commerce"));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], "Le fichier " + m_dir.File("b/Ventes.mcd") + " fait déjà partie du projet.");
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<CString>{"Stock", "Ventes", "Ventes_2"}));

    // The caller owns the project it takes, hence the unique_ptr.
    std::unique_ptr<CProject> changed(dialog.TakeProject());
    ASSERT_NE(changed, nullptr);
    // One document from SetUp and two added; the refused one isn't counted twice.
    EXPECT_EQ(changed->GetDocumentCount(), 3);
    EXPECT_EQ(changed->FindDocument(folderB + "/Ventes.mcd")->GetName(), CString("Ventes_2"));
    // The dialog held the project file: the caller saves it.
    EXPECT_TRUE(changed->IsFileLockHeld());
    EXPECT_EQ(changed->Save(), 1);
}

TEST_F(CompositionDialog, RemovingAndRenamingChangeTheProjectAndNothingChangedGivesNone)
{
    {
        Composition dialog(m_dir.File("P.PRJ").c_str(), "Modèles (*.mcd)|*.mcd||");
        m_driver.OnDialog(Composition::IDD, [&](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // OK without a change gives null, so the caller can tell that there is nothing to save.
        EXPECT_EQ(dialog.TakeProject(), nullptr);
    }
    Composition dialog(m_dir.File("P.PRJ").c_str(), "Modèles (*.mcd)|*.mcd||");
    m_driver.OnDialog(Composition::IDD, [&](CDialog& d) {
        // Nothing selected: nothing to take out.
        EXPECT_FALSE(d.GetDlgItem(Composition::IDC_REMOVE)->IsWindowEnabled());
        Select(d, Composition::IDC_PROJECT_LIST, {0});
        d.SetDlgItemText(Composition::IDC_MODEL_NAME, "Ventes 1998");
        // Setting the text moves no focus, so the notification on which the dialog takes the new
        // name is sent by hand.
        Notify(d, Composition::IDC_MODEL_NAME, EN_KILLFOCUS);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::unique_ptr<CProject> renamed(dialog.TakeProject());
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->FindDocument(m_dir.File("a/Ventes.mcd").c_str())->GetName(), CString("Ventes 1998"));
    // A project taken from the dialog holds the lock on its file, so it is let go before the next
    // dialog opens that file. The new name was not saved: the next dialog reads what SetUp wrote.
    renamed.reset();

    Composition removing(m_dir.File("P.PRJ").c_str(), "Modèles (*.mcd)|*.mcd||");
    m_driver.OnDialog(Composition::IDD, [&](CDialog& d) {
        Select(d, Composition::IDC_PROJECT_LIST, {0});
        // Asks for confirmation first; the fixture answers yes. This is the single box counted at
        // the end.
        CUiTestDriver::Click(d, Composition::IDC_REMOVE);
        EXPECT_EQ(List(d, Composition::IDC_PROJECT_LIST).GetCount(), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(removing.DoModal(), IDOK);
    std::unique_ptr<CProject> emptied(removing.TakeProject());
    // Taking out the last document gives a project with no documents, not the null that stands for
    // no change.
    ASSERT_NE(emptied, nullptr);
    EXPECT_EQ(emptied->GetDocumentCount(), 0);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], "Confirmez-vous le retrait, des fichiers sélectionnés, du projet ?");
}

TEST_F(CompositionDialog, AProjectFileHeldByAnotherUserEndsTheDialog)
{
    CFile* other = nullptr;
    // Returns 0 when the lock is taken, and sets the handle that is released at the end of the
    // test.
    ASSERT_EQ(AcquireFileLock(m_dir.File("P.PRJ").c_str(), other), 0);
    // The holder is another program's handle: this one asks again, then gives up.
    Composition dialog(m_dir.File("P.PRJ").c_str(), "Modèles (*.mcd)|*.mcd||");
    // Replaces the answers set in SetUp, so a yes-or-no question now gets no.
    m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
        m_shown.push_back(box.text.ToUtf8());
        return IDNO;
    });
    // No lambda is registered for this dialog: it ends by itself once the question has its answer.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.TakeProject(), nullptr);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_NE(m_shown[0].find("est utilisé par un autre utilisateur"), std::string::npos) << m_shown[0];
    ReleaseFileLock(other);
}

TEST_F(CompositionDialog, LooksAsReviewed)
{
    // Fixed paths in the lists, whatever the test's folder.
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/workspace/";
    Composition dialog(m_dir.File("P.PRJ").c_str(), "Modèles (*.mcd)|*.mcd||");
    const CString folderB = Folder("b");
    dialog.m_ofn.lpstrInitialDir = folderB;
    m_driver.OnDialog(Composition::IDD, [&](CDialog& d) {
        d.SetDlgItemText(IDC_FOLDER_SHOWN, "/projets/b");
        // Changes only the lines on screen, not the project behind them. The dialog is cancelled
        // afterwards, so nothing is made of these lines.
        List(d, Composition::IDC_PROJECT_LIST).ResetContent();
        List(d, Composition::IDC_PROJECT_LIST).AddString("/projets/a/Ventes.mcd");
        SelectFiles(d, {"Stock.mcd"});
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-9552.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
