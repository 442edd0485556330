// The text editor program in-process: start-up with the file of its command
// line, the settings of an empty profile and what the end writes back, find
// and find next from the keyboard, printing with the page set-up's header
// and footer, and a second `vredit` (the real program) handing its file over.

#include "vredit/InstanceChannel.h"
#include "vredit/PadApp.h"
#include "vredit/PadFrames.h"
#include "vredit/PadSettings.h"
#include "vredit/PadView.h"

#include "platform/core/CommandIds.h"
#include "platform/core/Path.h"
#include "platform/core/PrivateProfile.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <csignal>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The F3 key as WM_KEYDOWN gives it.
constexpr UINT kF3 = 0x72;

std::vector<std::string> Lines(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return CPrivateProfile::SplitLines(std::string(bytes.begin(), bytes.end()));
}

class VREditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hand-over socket of these tests' own.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
            m_savedRuntime = runtime;
        ::setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        m_savedCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
    }
    void TearDown() override
    {
        Quit();
        std::filesystem::current_path(m_savedCwd);
        if (m_savedRuntime.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
    }

    // A run of the program with `file` on its command line (none when empty).
    BOOL Start(const std::string& file) { return StartWith(file.empty() ? std::vector<std::string>{} : std::vector{file}); }
    BOOL StartWith(std::vector<std::string> arguments)
    {
        m_app = std::make_unique<CPadApp>();
        arguments.insert(arguments.begin(), "vredit");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        m_app->SetCommandLine(static_cast<int>(argv.size()), argv.data());
        return m_app->InitInstance();
    }
    // The user closes the main window; the program ends.
    void Quit()
    {
        if (!m_app)
            return;
        if (CWnd* main = m_app->m_pMainWnd; main && main->GetSafeHwnd())
            main->SendMessage(WM_CLOSE);
        m_app->ExitInstance();
        m_app.reset();
    }
    CMainFrame* Main() const { return m_app->GetMainFrame(); }
    CPadView* ActiveView() const
    {
        CMDIChildWnd* child = Main()->MDIGetActive();
        return child ? dynamic_cast<CPadView*>(child->GetActiveView()) : nullptr;
    }
    std::pair<int, int> Selection() const
    {
        int start = 0, end = 0;
        ActiveView()->GetEditCtrl().GetSel(start, end);
        return {start, end};
    }
    std::string ProfilePath() const { return ToNativePath(CPadSettings::ProfilePath()); }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    vtest::TempDir m_runtime;
    CUiTestDriver m_driver;
    std::unique_ptr<CPadApp> m_app;
    std::filesystem::path m_savedCwd;
    std::string m_savedRuntime;
};

} // namespace

TEST_F(VREditTest, AnEmptyProfileGivesTheDefaultsAndAnUnchangedRunWritesOnlyThePlacement)
{
    // A first run: not even the settings folder exists.
    const std::string fresh = m_settings.UserDir().File("fresh");
    ::setenv("VANDREL_CONFIG_DIR", fresh.c_str(), 1);
    ASSERT_TRUE(Start(""));
    CPadView* view = ActiveView();
    ASSERT_NE(view, nullptr); // an untitled text
    // Documents open maximised; 32 dialog units of tab stops; no wrapping, no fonts.
    BOOL maximised = FALSE;
    Main()->MDIGetActive(&maximised);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(view->GetTabStops(), 32);
    EXPECT_FALSE(view->IsWrapping());
    const CPadSettings& settings = PadSettingsNow();
    EXPECT_EQ(settings.showCmd, 3);
    EXPECT_EQ(settings.header, CString("File: &f"));
    EXPECT_EQ(settings.footer, CString("Page: &p"));
    EXPECT_EQ(settings.headerTime, 0);
    EXPECT_EQ(settings.footerTime, 0);
    EXPECT_EQ(settings.font.lfHeight, 0);
    EXPECT_EQ(settings.printFont.lfHeight, 0);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());

    Quit();
    const std::vector<std::string> lines = Lines(ProfilePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[Settings]");
    EXPECT_EQ(lines[1].rfind("WindowPos=0,1,", 0), 0u) << lines[1];
    EXPECT_EQ(ProfilePath(), fresh + "/VREDIT.INI");
    PadPlacement placement;
    EXPECT_TRUE(PadPlacement::Parse(CString::FromAnsi(lines[1].substr(10)), placement));
    ::setenv("VANDREL_CONFIG_DIR", m_settings.UserDir().Path().c_str(), 1);
}

TEST_F(VREditTest, OpensTheFileOfItsCommandLine)
{
    vtest::WriteAll(m_dir.File("notes.txt"), "Premi\xC3\xA8re ligne\r\nseconde\r\n");
    ASSERT_TRUE(Start("notes.txt"));
    CPadView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetPathName(), CString::FromUtf8(m_dir.File("notes.txt")));
    EXPECT_EQ(view->GetText(), CString("Première ligne\r\nseconde\r\n"));
    EXPECT_FALSE(view->GetDocument()->IsModified());
    Quit();
    // The recent files remember it.
    CPrivateProfile profile(CString::FromUtf8(ProfilePath()));
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), CString::FromUtf8(m_dir.File("notes.txt")));
    // A file that cannot be opened ends the start.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    EXPECT_FALSE(Start("/dev/zero"));
    EXPECT_EQ(m_driver.MessageBoxes().size(), 1u);
}

// Saved, a file keeps its encoding and every byte the user did not change.
TEST_F(VREditTest, SavingKeepsTheBytesOfTheFile)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf8.txt", "caf\xC3\xA9\r\n"},
        {"ansi.txt", "caf\xE9\r\n"},
        {"greek.txt", "\xCE\xA9 = 1\r\n"}, // UTF-8 with a letter Windows-1252 lacks
        {"mark.txt", "\xEF\xBB\xBFt\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.File(c.name);
        vtest::WriteAll(path, c.bytes);
        ASSERT_TRUE(Start(path));
        CEdit& edit = ActiveView()->GetEditCtrl();
        const int end = static_cast<int>(ActiveView()->GetBufferLength());
        edit.SetSel(end, end);
        edit.ReplaceSel("x", TRUE);
        EXPECT_TRUE(ActiveView()->GetDocument()->IsModified());
        Main()->MDIGetActive()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        EXPECT_FALSE(ActiveView()->GetDocument()->IsModified());
        const std::vector<unsigned char> saved = vtest::ReadAll(path);
        EXPECT_EQ(std::string(saved.begin(), saved.end()), c.bytes + "x");
        Quit();
    }
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(VREditTest, ChangedSettingsAreWrittenAndTheNextRunTakesThem)
{
    ASSERT_TRUE(Start(""));
    ASSERT_NE(ActiveView(), nullptr); // an untitled text
    m_driver.OnDialog(CSetTabStops::IDD, [](CDialog& dialog) {
        dialog.SetDlgItemText(CSetTabStops::IDC_TABSTOPS, "4");
        CUiTestDriver::Click(dialog, IDOK);
    });
    Main()->MDIGetActive()->SendMessage(WM_COMMAND, CPadView::ID_SET_TABSTOPS);
    EXPECT_EQ(ActiveView()->GetTabStops(), 16);
    m_driver.OnDialog(CPageSetupDlg::IDD, [](CDialog& dialog) {
        dialog.SetDlgItemText(CPageSetupDlg::IDC_HEADER, "&f (%Y)");
        dialog.CheckRadioButton(CPageSetupDlg::IDC_FOOTER_FILE_TIME, CPageSetupDlg::IDC_FOOTER_SYSTEM_TIME,
                                CPageSetupDlg::IDC_FOOTER_SYSTEM_TIME);
        CUiTestDriver::Click(dialog, IDOK);
    });
    Main()->SendMessage(WM_COMMAND, CPadApp::ID_PAGE_SETUP);
    // A tab width out of 1..16 is refused and changes nothing.
    m_driver.OnDialog(CSetTabStops::IDD, [](CDialog& dialog) {
        dialog.SetDlgItemText(CSetTabStops::IDC_TABSTOPS, "17");
        CUiTestDriver::Click(dialog, IDOK);
    });
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    Main()->MDIGetActive()->SendMessage(WM_COMMAND, CPadView::ID_SET_TABSTOPS);
    EXPECT_EQ(ActiveView()->GetTabStops(), 16);
    // Word wrap: the control is made again, with the editor's text limit.
    Main()->MDIGetActive()->SendMessage(WM_COMMAND, CPadView::ID_WORD_WRAP);
    EXPECT_TRUE(ActiveView()->IsWrapping());
    EXPECT_EQ(ActiveView()->GetEditCtrl().GetLimitText(), CPadView::kMaxText);
    Quit();

    CPrivateProfile profile(CString::FromUtf8(ProfilePath()));
    EXPECT_EQ(profile.GetInt("Settings", "TabStops", 0), 16);
    EXPECT_EQ(profile.GetInt("Settings", "WordWrap", 0), 1);
    EXPECT_EQ(profile.GetString("PageSetup", "Header"), CString("&f (%Y)"));
    EXPECT_EQ(profile.GetInt("PageSetup", "FooterTime", 0), 1);
    CStringArray keys;
    profile.GetKeys("PageSetup", keys);
    EXPECT_EQ(keys.GetSize(), 2); // the footer and the header time did not change
    profile.GetKeys("Font", keys);
    EXPECT_EQ(keys.GetSize(), 0);

    ASSERT_TRUE(Start(""));
    EXPECT_EQ(ActiveView()->GetTabStops(), 16);
    EXPECT_TRUE(ActiveView()->IsWrapping());
    EXPECT_EQ(PadSettingsNow().header, CString("&f (%Y)"));
}

TEST_F(VREditTest, AboutBoxShowsFreeMemoryAndDiskSpace)
{
    ASSERT_TRUE(Start(""));
    CString memory, disk;
    m_driver.OnDialog(CAboutDlg::IDD, [&](CDialog& dialog) {
        memory = dialog.GetDlgItemText(CAboutDlg::IDC_MEMORY);
        disk = dialog.GetDlgItemText(CAboutDlg::IDC_DISK);
        CUiTestDriver::Click(dialog, IDOK);
    });
    Main()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_EQ(memory.Right(3), CString(" KB")) << memory;
    EXPECT_EQ(disk.Right(8), CString(" KB Free")) << disk;
    EXPECT_GT(std::atol(disk.GetString()), 0);
}

TEST_F(VREditTest, PlacementsAndFontsAsTheProfileKeepsThem)
{
    const struct {
        const char* text;
        BOOL valid;
    } cases[] = {
        {"2,3,-1,-1,-8,-8,10,20,410,320", TRUE}, {"0,1,-1,-1,-1,-1,10,20,410", FALSE},
        {"0,1,-1,-1,-1,-1,10,20,410,320,5", FALSE}, {"0,1,-1,-1,-1,-1,10,20,410,x", FALSE}, {"", FALSE},
    };
    for (const auto& c : cases) {
        PadPlacement placement;
        EXPECT_EQ(PadPlacement::Parse(c.text, placement), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(placement.Format(), CString(c.text));
        }
    }
    // A font: "Height" first, then only the keys that differ from what was read.
    CPrivateProfile profile(CString::FromUtf8(m_dir.File("fonts.ini")));
    LOGFONT before;
    ReadProfileFont(profile, "Font", before);
    EXPECT_EQ(before.lfHeight, 0);
    EXPECT_STREQ(before.lfFaceName, "System");
    LOGFONT font = before;
    font.lfHeight = -13;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "Courier New");
    WriteProfileFont(profile, "Font", font, before);
    CStringArray keys;
    profile.GetKeys("Font", keys);
    ASSERT_EQ(keys.GetSize(), 3);
    EXPECT_EQ(keys[0], CString("Height"));
    EXPECT_EQ(keys[1], CString("Weight"));
    EXPECT_EQ(keys[2], CString("FaceName"));
    LOGFONT read;
    ReadProfileFont(profile, "Font", read);
    EXPECT_EQ(read.lfHeight, -13);
    EXPECT_EQ(read.lfWeight, 700);
    EXPECT_STREQ(read.lfFaceName, "Courier New");
    // Its bytes are Windows-1252, also those that happen to form UTF-8.
    for (const char* face : {"\xDD\x9D", "\xC3\xA9t"}) {
        LOGFONT other = read;
        std::strcpy(other.lfFaceName, face);
        WriteProfileFont(profile, "Font", other, read);
        LOGFONT back;
        ReadProfileFont(profile, "Font", back);
        EXPECT_STREQ(back.lfFaceName, face);
    }
    // A face name keeps at most 31 characters.
    ASSERT_TRUE(profile.WriteString("Font", "FaceName", "A face name that is longer than 31 characters"));
    ReadProfileFont(profile, "Font", read);
    EXPECT_STREQ(read.lfFaceName, "A face name that is longer than");
}

TEST_F(VREditTest, CtrlFFindsAndF3FindsAgain)
{
    vtest::WriteAll(m_dir.File("notes.txt"), "alpha beta gamma beta delta\r\n");
    ASSERT_TRUE(Start("notes.txt"));
    CEdit& edit = ActiveView()->GetEditCtrl();
    edit.SetSel(0, 0);
    m_driver.OnDialog(CEditView::kFindDialogId, [](CDialog& dialog) {
        dialog.SetDlgItemText(CEditView::kFindWhatId, "beta");
        CUiTestDriver::Click(dialog, IDOK);
    });
    CUiTestDriver::SendKey(edit, 'F', CString(), FCONTROL);
    EXPECT_EQ(m_driver.DialogsShown().back(), static_cast<UINT>(CEditView::kFindDialogId));
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
    CUiTestDriver::SendKey(edit, kF3);
    EXPECT_EQ(Selection(), std::make_pair(17, 21));
    CUiTestDriver::SendKey(edit, kF3);
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
    EXPECT_EQ(ActiveView()->GetText(), CString("alpha beta gamma beta delta\r\n"));
}

// The header names the file as it is, "%" included (the time codes are
// replaced before the path goes in), and the footer the page.
TEST_F(VREditTest, PrintedPagesShowTheFileAndThePage)
{
    std::filesystem::create_directory(m_dir.File("taux 100%d"));
    const std::string path = m_dir.File("taux 100%d/notes.txt");
    vtest::WriteAll(path, "Une ligne imprim\xC3\xA9" "e.\r\n");
    ASSERT_TRUE(Start(path));
    const std::string pdf = m_dir.File("notes.pdf");
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(pdf)};
        return answer;
    });
    Main()->MDIGetActive()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), 1);
    const std::string text = CUiTestDriver::PdfPageText(pdf, 1);
    EXPECT_NE(text.find("File: " + path), std::string::npos) << text;
    EXPECT_NE(text.find("Page: 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Une ligne imprim\xC3\xA9" "e."), std::string::npos) << text;
}

// The preview opens at the page of the caret; left on another page, the
// caret goes to that page's start.
TEST_F(VREditTest, PreviewStartsAtTheCaretsPageAndLeavesTheCaretWhereItEnded)
{
    std::string text;
    for (int i = 1; i <= 400; ++i)
        text += "ligne " + std::to_string(i) + "\r\n";
    vtest::WriteAll(m_dir.File("long.txt"), text);
    ASSERT_TRUE(Start(m_dir.File("long.txt")));
    CWnd* child = Main()->MDIGetActive();
    UINT shownFirst = 0;
    m_driver.OnDialog(IDD_PRINT_PREVIEW, [&](CDialog& dialog) {
        shownFirst = static_cast<CPrintPreviewWnd&>(dialog).GetCurrentPage();
        CUiTestDriver::Click(dialog, AFX_ID_PREVIEW_CLOSE);
    });
    child->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(shownFirst, 1u);
    const std::vector<UINT> starts = ActiveView()->GetPageStarts();
    ASSERT_GE(starts.size(), 5u);

    ActiveView()->GetEditCtrl().SetSel(static_cast<int>(starts[2]) + 3, static_cast<int>(starts[2]) + 3);
    m_driver.OnDialog(IDD_PRINT_PREVIEW, [&](CDialog& dialog) {
        auto& preview = static_cast<CPrintPreviewWnd&>(dialog);
        shownFirst = preview.GetCurrentPage();
        preview.SetCurrentPage(5);
        CUiTestDriver::Click(dialog, AFX_ID_PREVIEW_CLOSE);
    });
    child->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(shownFirst, 3u);
    EXPECT_EQ(Selection(), std::make_pair(static_cast<int>(starts[4]), static_cast<int>(starts[4])));
}

TEST_F(VREditTest, ASecondVreditOpensItsFileInTheFirst)
{
    vtest::WriteAll(m_dir.File("notes.txt"), "first\r\n");
    vtest::WriteAll(m_dir.File("other.txt"), "second\r\n");
    ASSERT_TRUE(Start("notes.txt"));
    ASSERT_TRUE(m_app->GetInstanceServer().IsListening());
    // The real program, from the same folder, as the same user.
    std::string program = ToNativePath(GetProgramDirectory()) + "/../bin/vredit";
    std::string argument = "other.txt";
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = -1;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0) << program;
    const auto opened = [this] {
        CPadView* view = ActiveView();
        return view && view->GetText() == CString("second\r\n");
    };
    // It ends once the file is handed over; one that started an editor of its own is stopped.
    int status = -1;
    pid_t ended = 0;
    CUiTestDriver::PumpUntil([&] {
        if (ended == 0)
            ended = ::waitpid(child, &status, WNOHANG);
        return ended != 0 && opened();
    }, 10000);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the second vredit did not end";
    }
    ASSERT_EQ(ended, child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(opened());
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), CString::FromUtf8(m_dir.File("other.txt")));
    EXPECT_EQ(Main()->GetMDIChildren().size(), 2u);
}

TEST_F(VREditTest, TheHandOverReplacesAStaleSocketAndRefusesAnUnsafeFolder)
{
    const std::string socketPath = InstanceSocketPath();
    ASSERT_EQ(socketPath, m_runtime.File("vandrel/vredit.sock"));
    // A socket that nobody answers any more, as a killed editor leaves it.
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socketPath.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    std::vector<CString> opened;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen([&](const CString& path) {
        opened.push_back(path);
        return TRUE;
    }));
    CInstanceServer second;
    EXPECT_FALSE(second.Listen([](const CString&) { return TRUE; }));
    EXPECT_TRUE(server.IsListening());

    const auto handOver = [&](const CString& path) {
        BOOL taken = FALSE;
        std::thread client([&] { taken = HandToRunningEditor(path); });
        CUiTestDriver::PumpUntil([&] {
            server.Poll();
            server.OpenPending();
            return false;
        }, 200);
        client.join();
        return taken;
    };
    EXPECT_TRUE(handOver(CString::FromUtf8(m_dir.File("a b.txt"))));
    EXPECT_FALSE(handOver("relative.txt")); // only an absolute path is sent
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], CString::FromUtf8(m_dir.File("a b.txt")));

    // A folder other users may enter is no place for the socket.
    server.Close();
    EXPECT_FALSE(std::filesystem::exists(socketPath));
    ASSERT_EQ(::chmod(m_runtime.File("vandrel").c_str(), 0755), 0);
    EXPECT_EQ(InstanceSocketPath(), "");
    EXPECT_FALSE(server.Listen([](const CString&) { return TRUE; }));
    EXPECT_FALSE(HandToRunningEditor(CString::FromUtf8(m_dir.File("a b.txt"))));
}

// A request is answered before its file is opened: opening a file that is
// not there shows a message, and neither the editor that handed it over nor
// one that comes while the box is up waits behind it: the box's loop goes on
// answering, and that editor's file opens once the box is closed.
TEST_F(VREditTest, AMissingHandedOverFileIsToldWhileOtherEditorsAreAnswered)
{
    vtest::WriteAll(m_dir.File("notes.txt"), "first\r\n");
    vtest::WriteAll(m_dir.File("other.txt"), "second\r\n");
    ASSERT_TRUE(Start("notes.txt"));
    std::atomic<int> answered{0};
    const auto handOver = [&](const std::string& name) {
        return std::thread([&, name] {
            if (HandToRunningEditor(CString::FromUtf8(m_dir.File(name))))
                ++answered;
        });
    };
    std::thread first = handOver("missing.txt"), second;
    std::vector<int> answeredAtTheBox;
    m_driver.AnswerMessageBoxes([&](const MessageBoxRequest&) {
        second = handOver("other.txt");
        CUiTestDriver::PumpUntil([&] { return answered == 2; }, 3000);
        answeredAtTheBox.push_back(answered);
        return IDOK;
    });
    CUiTestDriver::PumpUntil([&] { return Main()->GetMDIChildren().size() == 2; }, 10000);
    first.join();
    if (second.joinable())
        second.join();
    EXPECT_EQ(answeredAtTheBox, std::vector<int>{2});
    EXPECT_EQ(Main()->GetMDIChildren().size(), 2u);
    EXPECT_EQ(ActiveView()->GetText(), CString("second\r\n"));
}

// `vredit /p file` prints on the default printer (whose output file is
// asked for) and `vredit /pt file printer driver port` on the one named,
// into its port; either way the program ends once printed.
TEST_F(VREditTest, ThePrintSwitchesPrintTheFileAndEnd)
{
    const std::string path = m_dir.File("notes.txt");
    vtest::WriteAll(path, "Une ligne.\r\n");
    const std::string asked = m_dir.File("asked.pdf");
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(asked)};
        return answer;
    });
    const auto printed = [](const std::string& pdf) {
        return CUiTestDriver::PdfPageCount(pdf) == 1 ? CUiTestDriver::PdfPageText(pdf, 1) : std::string();
    };

    EXPECT_FALSE(StartWith({"/p", "notes.txt"}));
    EXPECT_EQ(m_driver.CommonDialogs().size(), 1u); // the output file, nothing else
    EXPECT_NE(printed(asked).find("File: " + path), std::string::npos);
    EXPECT_FALSE(m_app->GetInstanceServer().IsListening());
    Quit();

    std::filesystem::create_directory(m_dir.File("out"));
    EXPECT_FALSE(StartWith({"-PT", path, "pdf", "PDF", "out/named.pdf"}));
    EXPECT_EQ(m_driver.CommonDialogs().size(), 1u); // the port named the file: no question
    EXPECT_NE(printed(m_dir.File("out/named.pdf")).find("Page: 1"), std::string::npos);
    Quit();

    // A printer that is not there prints nothing and says so; so does a missing file.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    EXPECT_FALSE(StartWith({"/pt", path, "Laser", "winspool", "LPT1:"}));
    EXPECT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("LPT1:")));
    Quit();
    EXPECT_FALSE(StartWith({"/p"}));
    EXPECT_EQ(m_driver.CommonDialogs().size(), 1u);

    const struct {
        std::vector<std::string> arguments;
        PadCommandLine::Command command;
        const char* port;
    } cases[] = {
        {{}, PadCommandLine::FileNew, ""},
        {{"notes.txt"}, PadCommandLine::FileOpen, ""},
        {{"/pt", "notes.txt", "PDF", "PDF", "FILE:"}, PadCommandLine::FilePrintTo, ""},
        {{"/pt", "notes.txt", "PDF"}, PadCommandLine::FilePrintTo, ""},
        {{"-p", "notes.txt"}, PadCommandLine::FilePrint, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "vredit");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        const PadCommandLine line = PadCommandLine::Parse(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.command, c.command) << arguments.size();
        EXPECT_EQ(line.port, CString(c.port));
        if (c.command != PadCommandLine::FileNew) {
            EXPECT_EQ(line.file, CString::FromUtf8(path));
        }
    }
}

// The splash goes at the first mouse button or key pressed, wherever.
TEST_F(VREditTest, TheSplashGoesAtAPressOfTheMouseOrOfAKey)
{
    const auto splashShown = [this] { return m_app->IsSplashShown(); };
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(splashShown());
    CUiTestDriver::SendMouse(*Main(), CUiTestDriver::Mouse::LeftDown, CPoint(5, 5));
    EXPECT_FALSE(splashShown());
    Quit();

    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(splashShown());
    CUiTestDriver::SendKey(ActiveView()->GetEditCtrl(), 'A', "a");
    EXPECT_FALSE(splashShown());
}

// A right click on the text only brings its window forward.
TEST_F(VREditTest, ARightClickBringsTheWindowForward)
{
    vtest::WriteAll(m_dir.File("a.txt"), "premier texte\r\n");
    vtest::WriteAll(m_dir.File("b.txt"), "second texte\r\n");
    ASSERT_TRUE(Start("a.txt"));
    CPadView* first = ActiveView();
    ASSERT_NE(m_app->OpenDocumentFile(CString::FromUtf8(m_dir.File("b.txt"))), nullptr);
    ASSERT_NE(ActiveView(), first);
    first->GetEditCtrl().SetSel(3, 3);
    CUiTestDriver::SendMouse(first->GetEditCtrl(), CUiTestDriver::Mouse::RightDown, CPoint(40, 5));
    CUiTestDriver::SendMouse(first->GetEditCtrl(), CUiTestDriver::Mouse::RightUp, CPoint(40, 5));
    EXPECT_EQ(ActiveView(), first);
    int start = 0, end = 0;
    first->GetEditCtrl().GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 3));
    EXPECT_EQ(first->GetText(), CString("premier texte\r\n"));
}

// Files dropped on the main window open, each in its window.
TEST_F(VREditTest, DroppedFilesOpen)
{
    vtest::WriteAll(m_dir.File("a.txt"), "premier\r\n");
    vtest::WriteAll(m_dir.File("b.txt"), "second\r\n");
    ASSERT_TRUE(Start(""));
    CPadView* untitled = ActiveView();
    // On the text, which keeps its own text; again once word wrap made the control anew.
    CUiTestDriver::DropFiles(*Main(), {CString::FromUtf8(m_dir.File("a.txt")), CString::FromUtf8(m_dir.File("b.txt"))});
    ASSERT_EQ(Main()->GetMDIChildren().size(), 3u);
    EXPECT_EQ(ActiveView()->GetText(), CString("second\r\n"));
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), CString::FromUtf8(m_dir.File("b.txt")));
    EXPECT_EQ(untitled->GetText(), CString());
    Main()->MDIGetActive()->SendMessage(WM_COMMAND, CPadView::ID_WORD_WRAP);
    ASSERT_TRUE(ActiveView()->IsWrapping());
    vtest::WriteAll(m_dir.File("c.txt"), "troisi\xC3\xA8me\r\n");
    CUiTestDriver::DropFiles(*Main(), {CString::FromUtf8(m_dir.File("c.txt"))});
    ASSERT_EQ(Main()->GetMDIChildren().size(), 4u);
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), CString::FromUtf8(m_dir.File("c.txt")));
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

// The About box draws the program's icon, framed in black with a dark grey
// shadow, in a button of the icon's size plus 8 pixels.
TEST_F(VREditTest, TheAboutBoxDrawsTheProgramsIcon)
{
    ASSERT_TRUE(Start(""));
    CUiTestDriver::Picture picture, icon;
    CSize button;
    m_driver.OnDialog(CAboutDlg::IDD, [&](CDialog& dialog) {
        CWnd* item = dialog.GetDlgItem(CAboutDlg::IDC_ICON_BUTTON);
        ASSERT_NE(item, nullptr);
        CRect rect;
        item->GetClientRect(&rect);
        button = rect.Size();
        picture = CUiTestDriver::ScreenPicture(*item);
        HICON program = LoadIcon(nullptr, CAboutDlg::kProgramIcon);
        icon = CUiTestDriver::Drawn(CSize(32, 32), RGB(1, 2, 3), [&](CDC& dc) { dc.DrawIcon(0, 0, program); });
        DestroyIcon(program);
        CUiTestDriver::Click(dialog, IDOK);
    });
    Main()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_EQ(button, CSize(40, 40));
    ASSERT_EQ(picture.Size(), CSize(40, 40));
    EXPECT_EQ(picture.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(picture.Pixel(35, 35), RGB(0, 0, 0));
    EXPECT_EQ(picture.Pixel(38, 38), RGB(128, 128, 128));
    EXPECT_EQ(picture.Pixel(38, 20), RGB(128, 128, 128));
    EXPECT_NE(picture.Pixel(38, 1), RGB(128, 128, 128)); // the shadow starts 4 pixels down
    // The icon inside the frame, pixel for pixel where it is not transparent.
    int compared = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (icon.Pixel(x, y) != RGB(1, 2, 3)) {
                EXPECT_EQ(picture.Pixel(x + 2, y + 2), icon.Pixel(x, y)) << x << "," << y;
                ++compared;
            }
    EXPECT_GT(compared, 200);
}
