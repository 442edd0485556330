#include "platform/core/PrivateProfile.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Read(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// What a profile's lines answer: sections and keys without regard to case,
// the first of a name, blanks and quotes around values dropped, comments and
// lines outside a section ignored.
TEST(PrivateProfile, ReadsAsTheSettingsFilesAreWritten)
{
    const std::vector<std::string> lines = CPrivateProfile::SplitLines(
        "free=no\r\n; comment\r\n[Options]\r\n TabStops = 8 \r\nHeader=\"File: &f\"\r\ntabstops=4\r\n"
        "[ options ]\r\nFooter=twice\r\n[Vide]\r\n[Dernier]\ncl\xE9=valeur \xE9\n"); // Windows-1252 bytes
    struct Case {
        const char* section;
        const char* key;
        const char* value; // null: missing
    };
    const Case cases[] = {
        {"Options", "TabStops", "8"},   {"OPTIONS", "tabstops", "8"},       {"Options", "Header", "File: &f"},
        {"Options", "Footer", nullptr}, {"Options", "free", nullptr},       {"Vide", "x", nullptr},
        {"Dernier", "clé", "valeur é"}, {"Absente", "TabStops", nullptr},
    };
    for (const Case& c : cases) {
        CString value;
        const BOOL found = CPrivateProfile::Find(lines, c.section, c.key, value);
        EXPECT_EQ(found != FALSE, c.value != nullptr) << c.section << "/" << c.key;
        if (c.value)
            EXPECT_EQ(value, CString(c.value)) << c.section << "/" << c.key;
    }
    CStringArray keys;
    CPrivateProfile::Keys(lines, "options", keys);
    ASSERT_EQ(keys.GetSize(), 2);
    EXPECT_EQ(keys[0], "TabStops");
    EXPECT_EQ(keys[1], "Header");
}

// Writes: a key replaced where it stands, a new key after its section's last
// line, a new section at the end after a blank line, removals; CRLF lines;
// names and values that would change the file's structure refused.
TEST(PrivateProfile, WritesChangeOnlyWhatTheyName)
{
    vtest::TempDir dir;
    const std::string path = dir.File("VREDIT.INI");
    vtest::WriteAll(path, "; r\xE9glages\n[Options]\nTabStops=8\n\n[Fen\xEAtre]\nShowCmd=1\n");
    CPrivateProfile profile(path.c_str());
    EXPECT_TRUE(profile.WriteInt("options", "tabstops", 4));
    EXPECT_TRUE(profile.WriteString("Options", "Header", "File: &f"));
    EXPECT_TRUE(profile.WriteString("Impression", "Footer", "Page: &p"));
    EXPECT_EQ(Read(path), "; r\xE9glages\r\n[Options]\r\ntabstops=4\r\nHeader=File: &f\r\n\r\n[Fen\xEAtre]\r\nShowCmd=1\r\n"
                          "\r\n[Impression]\r\nFooter=Page: &p\r\n");
    EXPECT_EQ(profile.GetInt("Options", "TabStops", 32), 4);
    EXPECT_EQ(profile.GetInt("Options", "Absent", 32), 32);
    EXPECT_EQ(profile.GetString("Impression", "Footer", ""), "Page: &p");

    EXPECT_TRUE(profile.RemoveKey("Options", "Header"));
    EXPECT_TRUE(profile.DeleteSection("fenêtre"));
    EXPECT_EQ(Read(path), "; r\xE9glages\r\n[Options]\r\ntabstops=4\r\n\r\n[Impression]\r\nFooter=Page: &p\r\n");

    const std::string before = Read(path);
    EXPECT_FALSE(profile.WriteString("Options", "Header", "a\r\n[Autre]"));
    EXPECT_FALSE(profile.WriteString("Options", "a=b", "c"));
    EXPECT_FALSE(profile.WriteString("Opt]ions", "a", "c"));
    EXPECT_FALSE(profile.WriteString("Options", "", "c"));
    EXPECT_EQ(Read(path), before);
}

// Values as users and plug-ins give them come back as written: semicolons,
// backslashes, inner quotes, "=" and brackets; only a whole quoted value
// loses its quotes, as the readers of such files have it. A key that would
// read as a comment or a section is refused.
TEST(PrivateProfile, TextsComeBackAsWritten)
{
    vtest::TempDir dir;
    CPrivateProfile profile(dir.File("VRNAT.INI").c_str());
    const char* values[] = {"a;b ; c", "C:\\Progs\\nat\\", "dit \"oui\" et non", "x=y [z]", "\\!ls", ".shell rm"};
    int n = 0;
    for (const char* value : values) {
        const std::string key = "K" + std::to_string(n++);
        ASSERT_TRUE(profile.WriteString("Options", key.c_str(), value)) << value;
        EXPECT_EQ(profile.GetString("Options", key.c_str(), "?"), CString(value)) << value;
    }
    EXPECT_TRUE(profile.WriteString("Options", "Q", "\"entre\""));
    EXPECT_EQ(profile.GetString("Options", "Q", "?"), "entre");
    EXPECT_FALSE(profile.WriteString("Options", ";K", "v"));
    EXPECT_FALSE(profile.WriteString("Options", "[K", "v"));
}

// Two programs writing their own keys at once lose neither: each write reads
// the file again under its lock.
TEST(PrivateProfile, TwoWritersKeepEachOthersKeys)
{
    vtest::TempDir dir;
    const std::string path = dir.File("VRMAGIC7.INI");
    auto writer = [&path](const char* section) {
        CPrivateProfile profile(path.c_str());
        for (int i = 0; i < 50; ++i)
            profile.WriteInt(section, ("K" + std::to_string(i)).c_str(), i);
    };
    std::thread first(writer, "Un");
    std::thread second(writer, "Deux");
    first.join();
    second.join();
    const CPrivateProfile profile(path.c_str());
    CStringArray un, deux;
    profile.GetKeys("Un", un);
    profile.GetKeys("Deux", deux);
    EXPECT_EQ(un.GetSize(), 50);
    EXPECT_EQ(deux.GetSize(), 50);
}

// A missing file reads as defaults and is made at the first write; what is
// not a plain file is neither read nor replaced, and a link is never written
// through: the file it names and the link stay as they were.
TEST(PrivateProfile, OnlyAPlainFileIsReadOrWritten)
{
    vtest::TempDir dir;
    const std::string missing = dir.File("sub/NEW.INI");
    ::mkdir(dir.File("sub").c_str(), 0700);
    CPrivateProfile fresh(missing.c_str());
    EXPECT_EQ(fresh.GetString("S", "K", "défaut"), "défaut");
    EXPECT_TRUE(fresh.WriteString("S", "K", "v"));
    EXPECT_EQ(Read(missing), "[S]\r\nK=v\r\n");

    const std::string fifo = dir.File("FIFO.INI");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CPrivateProfile pipe(fifo.c_str());
    EXPECT_EQ(pipe.GetString("S", "K", "défaut"), "défaut");
    EXPECT_FALSE(pipe.WriteString("S", "K", "v"));
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    const std::string link = dir.File("LINK.INI");
    ASSERT_EQ(::symlink(missing.c_str(), link.c_str()), 0);
    EXPECT_FALSE(CPrivateProfile(link.c_str()).WriteString("S", "L", "w"));
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Read(missing), "[S]\r\nK=v\r\n");
    EXPECT_EQ(CPrivateProfile(link.c_str()).GetString("S", "K", "défaut"), "v"); // reading it is harmless
}

// The lock beside the file: one another program keeps makes a write fail
// after a few seconds, writing nothing; a lock file that is a link to a
// missing path makes no file there.
TEST(PrivateProfile, AWriteWaitsForTheLockAFewSecondsAtMost)
{
    vtest::TempDir dir;
    const std::string path = dir.File("VRNAT.INI");
    vtest::WriteAll(path, "[S]\r\nK=v\r\n");
    CPrivateProfile profile(path.c_str());
    {
        vtest::HeldLock other(dir.File(".VRNAT.INI.lock"));
        ASSERT_TRUE(other.Held());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(profile.WriteString("S", "K", "w"));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(CFileLock::kWaitMilliseconds));
        EXPECT_LT(waited, std::chrono::milliseconds(CFileLock::kWaitMilliseconds + 3000));
    }
    EXPECT_EQ(Read(path), "[S]\r\nK=v\r\n");

    std::filesystem::remove(dir.File(".VRNAT.INI.lock"));
    ASSERT_EQ(::symlink(dir.File("made").c_str(), dir.File(".VRNAT.INI.lock").c_str()), 0);
    EXPECT_FALSE(profile.WriteString("S", "K", "w"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("made")));
    EXPECT_EQ(Read(path), "[S]\r\nK=v\r\n");
}
