// The icon library dialog and the icon import dialog, driven through their
// windows: editing under the library file's reservation, OK saving before the
// reservation goes, Cancel deleting no file, another program's reservation
// and the administrator's protection making the dialog read-only.

#include "dialogs/general/SmallDialogs.h"
#include "dialogs/libraries/IconLibraryDialogs.h"
#include "dialogs/general/SmallEntryDialogs.h"
#include "document/IconLibrary.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/IconFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <linux/capability.h>
#include <optional>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using D = CDialogBibliothequeIcones;
using I = CDialogChoixIcone;

// The dialogs under test are never handed this frame. A test sets protectedLibrary or onAsked
// before the dialog runs and reads notices afterwards.
class ProtectingFrame : public vtest::BubbleFrame {
public:
    BOOL IsIconLibraryProtected() const override
    {
        // The callback runs before the flag is read, so a change it makes to the library file or
        // to protectedLibrary already counts for the answer.
        if (onAsked)
            onAsked();
        return protectedLibrary;
    }
    void ShowProtectionNotice(UINT textId) override { notices.push_back(textId); }
    BOOL protectedLibrary = FALSE;
    std::vector<UINT> notices;
    std::function<void()> onAsked; // runs when the dialog asks, before it reserves the library
};

class IconLibraryDialogs : public ::testing::Test {
protected:
    // The order matters: the icon folder is set first because the library and its icons are looked
    // up there, and the library is saved last so that Stored() and the dialogs find it on disk.
    void SetUp() override
    {
        // The section is text 30 of the string table and the entry is text 31 + kDirIcons. The
        // value goes into the isolated settings, so the real icon folder is not touched.
        WriteRegString(Dll(30), Dll(31 + kDirIcons), CString(m_dir.Path().c_str()));
        // These two files take the numbers 0 and 1, so the next free name is ICO00002.ICO, which
        // the import tests count on.
        PutIcon("ICO00000.ICO");
        PutIcon("ICO00001.ICO");
        CCategorieIcones* animals = m_library.AddCategory("Animaux");
        animals->AddIcon("ICO00000.ICO");
        animals->AddIcon("ICO00001.ICO");
        // A category without icons: it gives a row holding just its name in Listed(), and it is
        // what remains once "Animaux" has been deleted.
        m_library.AddCategory("Bâtiments");
        ASSERT_TRUE(m_library.Save());
    }
    static CString Dll(int id) { return CString::FromAnsi(GetDLLString(id, 1)); }
    void PutIcon(const char* name)
    {
        vtest::WriteAll(File(name), icontest::Text(icontest::IcoFile({icontest::Image(32, 32, 4)})));
    }
    std::string File(const char* name) const { return m_dir.File(name); }
    bool Exists(const char* name) const { return std::filesystem::exists(File(name)); }
    CString LibraryPath() const { return File(CBibliothequeIcones::kFileName).c_str(); }

    // What the library file holds: category, then its icon names.
    std::vector<std::vector<std::string>> Stored() const
    {
        // Reads into a fresh object, so the result shows what was saved and not what m_library
        // holds in memory.
        CBibliothequeIcones read;
        EXPECT_TRUE(read.Load());
        return Listed(read);
    }
    // One row for each category in the library's own order, the name first and then its icons. The
    // fixture's library gives {"Animaux", "ICO00000.ICO", "ICO00001.ICO"} and {"Bâtiments"}.
    static std::vector<std::vector<std::string>> Listed(const CBibliothequeIcones& library)
    {
        std::vector<std::vector<std::string>> out;
        for (POSITION pos = library.GetList().GetHeadPosition(); pos;) {
            auto* category = static_cast<CCategorieIcones*>(library.GetList().GetNext(pos));
            std::vector<std::string> line{category->GetName().ToUtf8()};
            for (POSITION at = category->GetIcons().GetHeadPosition(); at;)
                line.push_back(static_cast<CIconeBibliotheque*>(category->GetIcons().GetNext(at))->GetName().ToUtf8());
            out.push_back(line);
        }
        return out;
    }
    // Gives null when the control is missing or is no list box. The callers use the result
    // directly, so the id must be that of a list box.
    static CListBox* List(CDialog& d, UINT id) { return DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(id)); }
    static void Select(CDialog& d, UINT id, int line)
    {
        // Setting the selection from code sends no notification in Windows, so the LBN_SELCHANGE
        // that a user's click would cause is sent by hand on the next line.
        List(d, id)->SetCurSel(line);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), 0);
    }
    // The states come in the order of the ids below. The tests compare them with five equal
    // values, so another button added here changes those expected vectors too.
    static std::vector<BOOL> EditingButtons(CDialog& d)
    {
        std::vector<BOOL> out;
        for (UINT id : {D::IDC_ADD, D::IDC_RENAME, D::IDC_DELETE_CATEGORY, D::IDC_IMPORT, D::IDC_DELETE_ICONS})
            out.push_back(d.GetDlgItem(id)->IsWindowEnabled());
        return out;
    }
    // The import dialog chooses `path` and takes every icon it lists.
    void ImportAll(const std::string& path)
    {
        // Registers two answers and opens nothing: they serve when the code under test opens the
        // import dialog. The path is captured by value because the answer is asked for after this
        // function has returned.
        m_driver.AnswerCommonDialogs([path](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(path.c_str())};
            return answer;
        });
        m_driver.OnDialog(I::IDD, [](CDialog& d) {
            CUiTestDriver::Click(d, I::IDC_BROWSE);
            // Index -1 addresses every line of a multiple-selection list box, so the number of
            // icons in the source need not be known.
            List(d, I::IDC_ICONS)->SetSel(-1, TRUE);
            CUiTestDriver::Click(d, IDOK);
        });
    }

    // Declared first, hence built before and destroyed after the other members, so that they live
    // entirely within the isolated settings.
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    CUiTestDriver m_driver;
    ProtectingFrame m_frame;
    CBibliothequeIcones m_library;
};

TEST_F(IconLibraryDialogs, EditsAndSavesUnderTheReservationOnOk)
{
    // The program file lies in the icon folder too. Its name is not of the ICOnnnnn.ICO form, so
    // it takes none of the numbers.
    const std::string exe = m_dir.File("outils.exe");
    // Two images in one executable, so a single import has to bring in two icons under two new
    // names.
    vtest::WriteAll(exe, icontest::Text(icontest::PeFile({icontest::Image(32, 32, 4, 3), icontest::Image(32, 32, 4, 9)})));
    std::vector<CString> categories;
    std::vector<BOOL> buttons;
    BOOL heldMeanwhile = FALSE;
    // The dialog that the Add button opens, reached by its number. It must be registered before
    // DoModal, since the click comes from inside the running dialog.
    m_driver.OnDialog(25206, [](CDialog& d) {
        d.SetDlgItemText(CDialogSaisieNom::IDC_NAME, "Cartes");
        CUiTestDriver::Click(d, IDOK);
    });
    ImportAll(exe);
    D dialog(m_library);
    dialog.m_strCategoryName = "Animaux";
    dialog.m_strIconName = "ICO00001.ICO";
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        // The reservation exists only while the dialog is open, so it has to be tested from inside
        // the handler and its result kept for later.
        heldMeanwhile = IsFileLocked(LibraryPath(), FALSE);
        buttons = EditingButtons(d);
        CListBox* icons = List(d, D::IDC_ICONS);
        EXPECT_EQ(icons->GetCount(), 2);
        EXPECT_EQ(icons->GetSel(1), 1) << "the preset icon is selected";
        CUiTestDriver::Click(d, D::IDC_ADD);
        CUiTestDriver::Click(d, D::IDC_IMPORT);
        // Animaux also has two icons. Had the import gone there, the list would show four, so a
        // count of 2 holds only if Add selected the new category.
        EXPECT_EQ(icons->GetCount(), 2) << "two icons imported into the new category";
        for (int i = 0; i < List(d, D::IDC_CATEGORIES)->GetCount(); ++i) {
            CString text;
            List(d, D::IDC_CATEGORIES)->GetText(i, text);
            categories.push_back(text);
        }
        icons->SetSel(-1, FALSE);
        icons->SetSel(1, TRUE);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(heldMeanwhile);
    // Taken before the first click, so these are the states the dialog opened with.
    EXPECT_EQ(buttons, (std::vector<BOOL>(5, TRUE)));
    EXPECT_EQ(categories, (std::vector<CString>{"Animaux", "Bâtiments", "Cartes"})) << "sorted by name";
    // The new names skip the ones taken; the choice comes back.
    EXPECT_EQ(dialog.m_strCategoryName, "Cartes");
    EXPECT_EQ(dialog.m_strIconName, "ICO00003.ICO");
    const std::vector<std::vector<std::string>> expected{
        {"Animaux", "ICO00000.ICO", "ICO00001.ICO"}, {"Bâtiments"}, {"Cartes", "ICO00002.ICO", "ICO00003.ICO"}};
    EXPECT_EQ(Stored(), expected);
    // The whole size of an icon file with one 32 by 32 image in 16 colours: 6 + 16 bytes of
    // directory, 40 of header, 64 of palette, 512 of pixels (32 * 32 / 2) and 128 of mask (32 * 4)
    // make 766.
    EXPECT_EQ(vtest::ReadAll(File("ICO00003.ICO")).size(), 766u);
    EXPECT_FALSE(IsFileLocked(LibraryPath(), FALSE)) << "released after the save";
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(IconLibraryDialogs, RenamingACategoryRefusesATakenNameAndMovesItToItsPlace)
{
    std::vector<CString> shown;
    // Starts as TRUE so that the check for FALSE below also fails when the rename dialog never
    // opened.
    BOOL okAtFirst = TRUE;
    m_driver.OnDialog(CDialogRenommer::IDD, [&](CDialog& d) {
        // Read before anything is typed, as the title and the old name are what the user sees on
        // opening.
        shown = {d.GetWindowText(), d.GetDlgItemText(CDialogRenommer::IDC_OLD_NAME)};
        okAtFirst = d.GetDlgItem(IDOK)->IsWindowEnabled();
        // Another category's name, whatever its case, is refused and the dialog stays.
        d.SetDlgItemText(CDialogRenommer::IDC_NEW_NAME, "animaux");
        CUiTestDriver::Click(d, IDOK);
        d.SetDlgItemText(CDialogRenommer::IDC_NEW_NAME, "Arbres");
        CUiTestDriver::Click(d, IDOK);
    });
    std::vector<CString> lines;
    D dialog(m_library);
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, D::IDC_CATEGORIES, 1); // Bâtiments
        CUiTestDriver::Click(d, D::IDC_RENAME);
        CListBox* list = List(d, D::IDC_CATEGORIES);
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            lines.push_back(text);
        }
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<CString>{"Renommer une catégorie", "Bâtiments"}));
    EXPECT_FALSE(okAtFirst) << "nothing typed yet";
    // Just the first OK may complain. The second one, with "Arbres", has to close the dialog
    // without a message.
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, "Ce nom existe déjà. Entrez un autre nom.");
    EXPECT_EQ(lines, (std::vector<CString>{"Animaux", "Arbres"})) << "sorted again under its new name";
    // The renamed category keeps its empty icon list, and the icons of Animaux are untouched by
    // the refused attempt.
    EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{{"Animaux", "ICO00000.ICO", "ICO00001.ICO"}, {"Arbres"}}));
}

TEST_F(IconLibraryDialogs, CancelDeletesNoFileAndRemovesImportedIcons)
{
    const std::string ico = m_dir.File("source.ico");
    vtest::WriteAll(ico, icontest::Text(icontest::IcoFile({icontest::Image(32, 32, 4, 2)})));
    // The reference for both checks after Cancel: the file on disk and the library in memory.
    const auto before = Stored();
    // Yes to each question, so the deletion of the category goes ahead. How many questions came is
    // checked after the dialog.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    ImportAll(ico);
    D dialog(m_library);
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, D::IDC_CATEGORIES, 0); // Animaux
        List(d, D::IDC_ICONS)->SetSel(0, TRUE);
        CUiTestDriver::Click(d, D::IDC_DELETE_ICONS);
        EXPECT_EQ(List(d, D::IDC_ICONS)->GetCount(), 1);
        CUiTestDriver::Click(d, D::IDC_IMPORT);
        EXPECT_TRUE(Exists("ICO00002.ICO")) << "an import writes its file at once";
        // Deletes Animaux together with the icon just imported into it. Cancel must still remove
        // that icon's file although no category shows it any more.
        CUiTestDriver::Click(d, D::IDC_DELETE_CATEGORY);
        EXPECT_EQ(List(d, D::IDC_CATEGORIES)->GetCount(), 1);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // One question in all: deleting the icon and cancelling asked nothing, deleting the category
    // did.
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, "Confirmez-vous la suppression de la catégorie ?");
    EXPECT_TRUE(Exists("ICO00000.ICO"));
    EXPECT_TRUE(Exists("ICO00001.ICO"));
    // The only file Cancel removes is the one this session created. The two older ones, deleted in
    // the window, are still there.
    EXPECT_FALSE(Exists("ICO00002.ICO"));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Listed(m_library), before) << "the library in memory as it was";
    EXPECT_FALSE(IsFileLocked(LibraryPath(), FALSE));

    // The same deletions confirmed by OK: the files go once saved.
    D again(m_library);
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        Select(d, D::IDC_CATEGORIES, 0);
        CUiTestDriver::Click(d, D::IDC_DELETE_CATEGORY);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(again.DoModal(), IDOK);
    // Deleting the category was enough: no icon was deleted singly, yet both files of the category
    // go with it.
    EXPECT_FALSE(Exists("ICO00000.ICO"));
    EXPECT_FALSE(Exists("ICO00001.ICO"));
    EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{{"Bâtiments"}}));
}

TEST_F(IconLibraryDialogs, AnotherProgramsReservationOpensItReadOnly)
{
    // Another program holds the library for its own edit.
    int ready[2], release[2];
    // The first pipe carries the child's result to the parent, the second keeps the child waiting,
    // with its reservation, until the parent is done.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    // A real second process, so that the reservation belongs to someone else. The alarm ends it
    // after 30 seconds if a failed assertion keeps the parent from writing to the release pipe:
    // the child holds a copy of that pipe's write end, so its read would never see the end of the
    // file.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(30);
        CFile* holder = nullptr;
        const int held = AcquireFileLock(LibraryPath(), holder);
        // The result travels as one byte, 0 meaning that the file was reserved. The child then
        // leaves by _exit, which skips the exit handlers and the buffered output it copied from
        // the parent at the fork.
        char byte = static_cast<char>(held);
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    // Starts as a failure, so that only a 0 really sent by the child passes the check below.
    char held = 1;
    // Blocks until the child has tried to reserve the file. Without this wait the dialog could
    // open first and get the reservation itself.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 0);

    // The raw bytes, so that even a rewrite with the same categories in another form would show.
    const auto before = vtest::ReadAll(File(CBibliothequeIcones::kFileName));
    std::vector<BOOL> buttons;
    D dialog(m_library);
    // Only the category is preset. The icon name that comes back at the end is therefore the one
    // selected in the window.
    dialog.m_strCategoryName = "Animaux";
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        buttons = EditingButtons(d);
        // Pressing them anyway changes nothing.
        for (UINT id : {D::IDC_DELETE_CATEGORY, D::IDC_DELETE_ICONS})
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        List(d, D::IDC_ICONS)->SetSel(0, TRUE);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The value of the byte does not matter, only its arrival. The child is then waited for, so it
    // is gone before the temporary folder is removed.
    char byte = 0;
    (void)!::write(release[1], &byte, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);

    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, Dll(D::kMsgHeld));
    EXPECT_EQ(buttons, (std::vector<BOOL>(5, FALSE)));
    EXPECT_EQ(dialog.m_strIconName, "ICO00000.ICO") << "the choice still comes back";
    EXPECT_EQ(vtest::ReadAll(File(CBibliothequeIcones::kFileName)), before);
    EXPECT_TRUE(Exists("ICO00000.ICO"));
    // These are the parent's four ends. The child's copies closed when it ended.
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

// This thread without the power to pass over file permissions, which the
// root user of a test machine has; given back at the end of the scope.
class WithoutPermissionOverride {
public:
    // Saves the thread's capabilities and sets a reduced copy. Version 3 of the interface uses two
    // 32-bit words. The three capabilities are numbers 1, 2 and 3, so the mask is 2 + 4 + 8 = 14
    // and just the first word changes.
    WithoutPermissionOverride()
    {
        ::syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Only the effective set loses them. They stay in the permitted set, and this is what lets
        // the destructor raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        ::syscall(SYS_capset, &m_header, reduced);
    }
    ~WithoutPermissionOverride() { ::syscall(SYS_capset, &m_header, m_saved); }
    // A copy would give the capabilities back a second time, at the end of its own scope.
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    // Process id 0 means the calling thread, so the object must be destroyed on the thread that
    // made it.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};

TEST_F(IconLibraryDialogs, AnImportedIconWhoseFileCannotBeWrittenIsReportedAndJoinsNothing)
{
    // The source lies outside the icon folder, so that folder can be made read-only and its
    // listing compared name by name.
    vtest::TempDir sources;
    const std::string ico = sources.File("source.ico");
    vtest::WriteAll(ico, icontest::Text(icontest::IcoFile({icontest::Image(32, 32, 4, 2)})));
    const std::vector<std::string> listing = vtest::Listing(m_dir.Path());
    for (const char* folder : {"read-only folder", "full disk"}) {
        SCOPED_TRACE(folder);
        const bool readOnly = std::string(folder) == "read-only folder";
        // The messages of both rounds add up in the driver: the first round goes from 0 to 1, the
        // second from 1 to 2.
        const size_t shown = m_driver.MessageBoxes().size();
        CObList chosen;
        ImportAll(ico);
        INT_PTR answer = 0;
        {
            // Read and execute let the folder be listed and its files opened, but no file be
            // created in it. The other round keeps full rights, so that there the size limit alone
            // stops the write.
            std::filesystem::permissions(m_dir.Path(), readOnly ? std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                                                                : std::filesystem::perms::owner_all);
            const WithoutPermissionOverride withoutOverride;
            // An optional, so that the limit is set in the second round only and still lasts to
            // the end of the block. Leaving the block lifts it before the checks run.
            std::optional<vtest::FileSizeLimit> limit;
            if (!readOnly)
                limit.emplace(100);
            // The import dialog is run by itself, without the library dialog around it. What it
            // took comes back in chosen.
            I import(m_library, chosen);
            answer = import.DoModal();
        }
        // Given back before the first assertion that could leave the test, because the temporary
        // folder has to be writable to be deleted.
        std::filesystem::permissions(m_dir.Path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(answer, IDOK);
        EXPECT_TRUE(chosen.IsEmpty()) << "the icon stays out of the library";
        // The list does not delete its elements. The loop has work to do only when the expectation
        // above failed.
        for (POSITION pos = chosen.GetHeadPosition(); pos;)
            delete chosen.GetNext(pos);
        ASSERT_EQ(m_driver.MessageBoxes().size(), shown + 1);
        const CString& text = m_driver.MessageBoxes().back().text;
        // The message has to name the file that could not be written: 0 and 1 are taken, so this
        // is number 2 in both rounds, as the first round left nothing behind.
        EXPECT_NE(text.Find("ICO00002.ICO"), -1) << text.ToUtf8();
        EXPECT_EQ(vtest::Listing(m_dir.Path()), listing) << "no icon file, no temporary left";
    }
}

// The library command edits the file as it is once reserved: an edit that
// another program saved just before (it let the reservation go) is there,
// and OK does not write an older copy over it.
TEST_F(IconLibraryDialogs, TheLibraryCommandReadsTheFileOnceReserved)
{
    // Plays the other program at the last moment before the reservation: it adds a category
    // through its own object, so m_library in memory still knows only two.
    m_frame.onAsked = [this] {
        m_frame.onAsked = nullptr;
        CBibliothequeIcones theirs;
        ASSERT_TRUE(theirs.Load());
        theirs.AddCategory("Véhicules");
        ASSERT_TRUE(theirs.Save());
    };
    std::vector<CString> shown;
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        for (int i = 0; i < List(d, D::IDC_CATEGORIES)->GetCount(); ++i) {
            CString text;
            List(d, D::IDC_CATEGORIES)->GetText(i, text);
            shown.push_back(text);
        }
        CUiTestDriver::Click(d, IDOK);
    });
    // Goes through the command and not through a dialog built on m_library as the other tests do,
    // since reading the file again is the command's part.
    EXPECT_EQ(D::EditLibrary(m_library), IDOK);
    EXPECT_EQ(shown, (std::vector<CString>{"Animaux", "Bâtiments", "Véhicules"}));
    EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{
                            {"Animaux", "ICO00000.ICO", "ICO00001.ICO"}, {"Bâtiments"}, {"Véhicules"}}));
}

TEST_F(IconLibraryDialogs, ProtectedLibraryIsConsultedWithTheNotice)
{
    m_frame.protectedLibrary = TRUE;
    std::vector<BOOL> buttons;
    D dialog(m_library);
    dialog.m_strIconName = "ICO00000.ICO";
    dialog.m_strCategoryName = "Animaux";
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        buttons = EditingButtons(d);
        // With no line selected, OK has no icon to hand back, which is the case the last two
        // checks are about.
        List(d, D::IDC_ICONS)->SetSel(-1, FALSE);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The notice goes through the frame and comes once. A reservation held by another program is
    // told by a message box instead, so that list stays empty here.
    EXPECT_EQ(m_frame.notices, std::vector<UINT>{D::kMsgProtected});
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(buttons, (std::vector<BOOL>(5, FALSE)));
    // Nothing chosen and no empty choice accepted: the preset names stay.
    EXPECT_EQ(dialog.m_strIconName, "ICO00000.ICO");
    EXPECT_EQ(dialog.m_strCategoryName, "Animaux");
}

} // namespace
