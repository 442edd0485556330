// The administrator settings read from the program's data folder: a missing
// file means no administration; a file that cannot be trusted protects every
// library, leaves nobody able to unlock them, and says so once.

#include "document/AdminSettings.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

// Runs the settings against a file in an isolated machine folder and collects the text of each
// message box, so a test can check both what was loaded and what the user was told.
class AdminFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so it must not stay installed once the fixture is
        // gone. The former one is kept for TearDown to put back.
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }
    // The name comes from the class under test, so the tests write to the very place Load reads.
    std::string File() const { return m_settings.MachineDir().File(CAdminSettings::kFileName); }

    vtest::IsolatedSettings m_settings;
    MessageBoxHandler m_previous;
    std::vector<CString> m_boxes;
};

// The sound file: an administrator, the domains protected.
std::string SoundFile()
{
    // The text is produced by Format itself. The cases below thus start from what the program
    // writes and spoil it at one point.
    CAdminSettings settings;
    settings.SetPassword("Secret");
    settings.SetFlag(CAdminSettings::kDomains, TRUE);
    return settings.Format();
}

// Changes the first occurrence only. A missing `from` is reported as a failure, because the case
// would otherwise test the unchanged sound file without anyone noticing.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Calling replace with npos would throw, so an absent text comes back as it was.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST_F(AdminFile, ASoundFileIsTakenAndNoFileMeansNoAdministration)
{
    // Nothing has been written yet, so this load finds no file at all.
    CAdminSettings none;
    none.Load();
    EXPECT_FALSE(none.HasAdministrator());
    for (int i = 0; i < CAdminSettings::kLibraryCount; ++i)
        EXPECT_FALSE(none.IsProtected(static_cast<CAdminSettings::Library>(i)));

    // Unknown lines, LF line ends and an empty password are all right.
    vtest::WriteAll(File(), "Note=by hand\n" + Replaced(SoundFile(), "\r\n", "\n"));
    CAdminSettings read;
    read.Load();
    // The password was set with a capital letter and is checked here without it: the comparison
    // ignores case.
    EXPECT_TRUE(read.CheckPassword("secret"));
    EXPECT_TRUE(read.IsProtected(CAdminSettings::kDomains));
    EXPECT_FALSE(read.IsProtected(CAdminSettings::kIconLibrary));
    // The settings of a new object, written out, form a complete file with an empty password. That
    // is accepted as no administration, unlike the file without any content in the next test.
    vtest::WriteAll(File(), CAdminSettings().Format());
    CAdminSettings open;
    open.Load();
    EXPECT_FALSE(open.HasAdministrator());
    EXPECT_FALSE(open.IsProtected(CAdminSettings::kDomains));
    // Checked once at the end, for all three loads together.
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(AdminFile, AFileThatCannotBeTrustedProtectsEverythingAndSaysSo)
{
    const std::string sound = SoundFile();
    // The cuts rely on the password being the first line: taking the text after the first line end
    // drops the password, and putting another line before that line end replaces it.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a blank after a value", Replaced(sound, "Domains=1", "Domains=1 ")},
        {"a blank after the password", Replaced(sound, "\r\nCheckProfiles", " \r\nCheckProfiles")},
        {"a flag neither 0 nor 1", Replaced(sound, "Domains=1", "Domains=2")},
        {"a blank before the equals sign", Replaced(sound, "Domains=1", "Domains =1")},
        {"a key in other letters", Replaced(sound, "Domains=1", "DOMAINS=1")},
        {"a key without a value", Replaced(sound, "Domains=1", "Domains")},
        {"a flag given twice", sound + "Domains=0\r\n"},
        {"a flag missing", Replaced(sound, "Domains=1\r\n", "")},
        {"the password missing", sound.substr(sound.find("\r\n") + 2)},
        {"a clear password", "Password=Secret" + sound.substr(sound.find("\r\n"))},
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"empty", ""},
        {"oversized", sound + std::string(70000, '#') + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vtest::WriteAll(File(), c.text);
        // The boxes are emptied for each file, so the count of 1 below means one message per load,
        // however many flags were in doubt.
        m_boxes.clear();
        CAdminSettings settings;
        settings.Load();
        EXPECT_FALSE(settings.HasAdministrator());
        // The password is the one the sound file was made with. Even it must fail, or a damaged
        // file could still be unlocked.
        EXPECT_FALSE(settings.CheckPassword("Secret"));
        for (int i = 0; i < CAdminSettings::kLibraryCount; ++i)
            EXPECT_TRUE(settings.IsProtected(static_cast<CAdminSettings::Library>(i))) << i;
        // An ASSERT, because the next line reads the first box.
        ASSERT_EQ(m_boxes.size(), 1u);
        // The message has to name the file, so that the user knows which one to repair.
        EXPECT_NE(m_boxes[0].Find(CString::FromUtf8(File())), -1) << m_boxes[0].ToUtf8();
    }

    // Unreadable: a folder where the file should be.
    std::filesystem::remove(File());
    // The plain file had to be removed first, since a directory cannot be created over it. Opening
    // or reading a directory as a file fails, which gives an unreadable file without depending on
    // access rights.
    std::filesystem::create_directory(File());
    m_boxes.clear();
    CAdminSettings folder;
    folder.Load();
    EXPECT_TRUE(folder.IsProtected(CAdminSettings::kDossiers));
    EXPECT_EQ(m_boxes.size(), 1u);

    // No plain file (a pipe nobody writes, a link to an endless device): not
    // read, and no more trusted than an unreadable one.
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a device");
        // Takes away the empty folder on the first turn and the pipe on the second. A link would
        // be removed itself, not what it points to.
        std::filesystem::remove(File());
        if (pipe)
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", File());
        // The load runs in a child because a wrong one would not return: opening a pipe without a
        // writer blocks, and /dev/zero has no end. The child reports its verdict as 0 or 1, and
        // the expectation stays in the parent.
        EXPECT_EQ(vtest::RunInChild(
                      [&] {
                          m_boxes.clear();
                          CAdminSettings other;
                          other.Load();
                          return other.IsProtected(CAdminSettings::kDossiers) && m_boxes.size() == 1 ? 0 : 1;
                      },
                      5),
                  0);
    }
}
