/*
 * Checks the platform's file classes against a real file system: opening and sharing, status and
 * names, whole-file replacement, locks and folder searches. The tests on disk work in a temporary
 * folder and often read the outcome back through Content or vtest::Listing, so they judge the
 * bytes and names that remain, not what a handle reports. Refusals are compared by the cause in a
 * CFileException, taken from OpenCause or caught from a throwing call. Where a rule must hold
 * between processes, a forked child or a holder takes the other side, and pipes, Release, Kill or
 * a wait put the steps in order.
 */
#include "platform/core/File.h"
#include "platform/core/Path.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Tests also call this while a CFile, a CAtomicFile or a CAtomicFileSet still holds the path, to
// see what stands there before a commit or after a refusal.
std::string Content(const std::string& path)
{
    const auto bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// The cause of a failed open, or none when it opened.
int OpenCause(CFile& file, const std::string& path, UINT flags)
{
    // The cause is read only when Open fails, so a success gives none whatever the exception
    // object holds. The caller owns the CFile, which stays open after a success and goes on
    // holding its share mode.
    CFileException error;
    return file.Open(path.c_str(), flags, &error) ? CFileException::none : error.m_cause;
}

// Tries an open and lets it go: the local CFile ends with the call, so a success leaves nothing
// held that could disturb the next check. Use the overload with a CFile where the handle must stay
// open.
int OpenCause(const std::string& path, UINT flags)
{
    CFile file;
    return OpenCause(file, path, flags);
}

// Builds the label from the low two bits for the access and the three bits from bit 4 for the
// share mode. Flags of 0x21 give access[1] and share[2], so "write|denyWrite". The masks keep both
// indexes inside their tables. Other bits are dropped, so two modes that differ only in such a bit
// print alike.
std::string FlagsName(UINT flags)
{
    static const char* const access[] = {"read", "write", "readWrite", "?"};
    static const char* const share[] = {"compat", "exclusive", "denyWrite", "denyRead", "denyNone", "?", "?", "?"};
    return std::string(access[flags & 3]) + "|" + share[(flags >> 4) & 7];
}

// Reaps one child. A wait broken by a signal is started again, since the child would otherwise
// stay unreaped and its status unknown. Callers that need only the end of the child leave out the
// status.
void WaitFor(pid_t pid, int* status = nullptr)
{
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    if (status)
        *status = st;
}

// A child process that opens a file and holds it until released or killed.
class FileHolder : public vtest::ChildHolder {
public:
    // The CFile sits in a shared_ptr captured by the callable, so it outlives the call that opens
    // it; a local one would be gone when that call returns, and the hold with it. Path and flags
    // are captured by value and do not depend on the arguments' lifetime.
    FileHolder(const std::string& path, UINT flags)
        : ChildHolder([file = std::make_shared<CFile>(), path, flags] { return file->Open(path.c_str(), flags) != FALSE; })
    {
    }
    // False means that the open was refused. Tests that need a holder assert this first, because
    // without a hold the refusals they check would have no cause.
    bool Opened() const { return Held(); }
};

// Access alone: the share mode is joined to these where a test is about sharing, and modeCreate
// where the file may be made or emptied.
constexpr UINT kRead = CFile::modeRead;
constexpr UINT kWrite = CFile::modeWrite;
constexpr UINT kReadWrite = CFile::modeReadWrite;

} // namespace

// ---------------------------------------------------------------------------

TEST(FileTest, ReadsWritesSeeksAndTruncatesOnlyWhenAsked)
{
    vtest::TempDir dir;
    const std::string path = dir.File("data.bin");
    {
        // The one handle must both write and read back, so it is opened for reading and writing;
        // modeCreate makes the file, which does not exist yet.
        CFile file(path.c_str(), CFile::modeCreate | kReadWrite);
        file.Write("hello world", 11);
        file.SeekToBegin();
        char buf[32] = {};
        EXPECT_EQ(file.Read(buf, sizeof buf), 11u); // short only at the end
        EXPECT_EQ(std::string(buf, 11), "hello world");
        // From the end of 11 bytes, -5 lands on 11 - 5 = 6, the offset of "world". Reading those
        // five bytes brings the position back to 11.
        EXPECT_EQ(file.Seek(-5, CFile::end), 6);
        EXPECT_EQ(file.Read(buf, 5), 5u);
        EXPECT_EQ(std::string(buf, 5), "world");
        EXPECT_EQ(file.GetPosition(), 11u);
        EXPECT_EQ(file.GetLength(), 11u);
        file.SetLength(5);
        EXPECT_EQ(file.GetLength(), 5u);
        // A position before the start is an error and is not moved up to zero: the call throws,
        // and the exception names the file as well as the cause.
        try {
            file.Seek(-1, CFile::begin);
            ADD_FAILURE() << "seek before the start";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::badSeek);
            EXPECT_EQ(e.m_strFileName, CString(path));
        }
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(Content(path), "hello");
    // Nothing is written in either of the next two opens, so any change comes from the open
    // itself. With modeNoTruncate the five bytes stay; modeCreate without it empties the file.
    CFile(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | kWrite).Close();
    EXPECT_EQ(Content(path), "hello");
    CFile(path.c_str(), CFile::modeCreate | kWrite).Close();
    EXPECT_EQ(Content(path), "");
}

// Each case goes through both ways of opening, Open with an exception object to fill and the
// constructor that throws, and both must give the same cause.
TEST(FileTest, OpenFailuresCarryTheCauseAndThePath)
{
    vtest::TempDir dir;
    // The cause tells where the path breaks: a missing file in a folder that exists is
    // fileNotFound, while a missing folder on the way is badPath, even with modeCreate, which
    // makes files but no folders.
    struct Case {
        std::string path;
        UINT flags;
        int cause;
    } const cases[] = {
        {dir.File("missing.txt"), kRead, CFileException::fileNotFound},
        {dir.File("nodir/new.txt"), CFile::modeCreate | kWrite, CFileException::badPath},
        {dir.Path(), kRead, CFileException::accessDenied}, // a folder is not a file
    };
    for (const auto& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_strFileName, CString(c.path));
        EXPECT_FALSE(file.IsOpen());
        try {
            CFile thrown(c.path.c_str(), c.flags);
            ADD_FAILURE() << "constructor did not throw for " << c.path;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

// What is no plain file (a pipe nobody writes, a device, a link to one) is
// refused at once in every mode, where an open would wait for a writer or a
// read would never end; a folder stays refused as before.
TEST(FileTest, WhatIsNoPlainFileIsRefusedAtOnce)
{
    vtest::TempDir dir;
    const vtest::NotPlainFiles others(dir, "queries", ".dat");
    const UINT modes[] = {kRead | CFile::shareDenyWrite, kRead | CFile::shareExclusive, kWrite | CFile::shareExclusive,
                          kReadWrite | CFile::shareDenyNone, CFile::modeCreate | kWrite | CFile::shareExclusive};
    // Three paths in five modes give fifteen attempts. Writing and creating modes are among them
    // because opening a pipe for writing can block as well, when nobody reads it.
    for (const std::string& path : {others.pipe, others.endless, std::string("/dev/null")})
        for (const UINT mode : modes) {
            SCOPED_TRACE(path + " " + FlagsName(mode));
            // The open runs in a child with a bound, so one that blocks cannot hang the whole test
            // program; the cause comes back as the child's result.
            const int cause = vtest::RunInChild([&] { return OpenCause(path, mode); }, 5);
            EXPECT_EQ(cause, CFileException::badPath);
        }
    // OpenReservation takes no mode, so it needs its own check. Zero stands for an open that was
    // let through and would differ from the badPath expected here.
    EXPECT_EQ(vtest::RunInChild(
                  [&] {
                      CFile reserved;
                      CFileException error;
                      return reserved.OpenReservation(others.pipe.c_str(), &error) ? 0 : error.m_cause;
                  },
                  5),
              CFileException::badPath);
    // A folder keeps its own cause, accessDenied, so callers can tell it from a pipe or a device,
    // which give badPath.
    EXPECT_EQ(OpenCause(dir.Path(), kRead), CFileException::accessDenied);
}

// A file made when missing is made at its own name: a link there that names
// nothing is refused, and nothing is made where it points; a link to a file
// that exists opens that file, as before.
TEST(FileTest, AFileMadeWhenMissingIsNeverMadeThroughALink)
{
    vtest::TempDir dir;
    const std::string name = dir.File("STD.VRN"), elsewhere = dir.File("elsewhere");
    std::filesystem::create_symlink(elsewhere, name);
    // The link names a path that does not exist, and a plain creating open would follow it and
    // make that file. Both ways of creating must refuse, and the check that elsewhere is still
    // absent shows that the refusal came before anything was made.
    EXPECT_EQ(OpenCause(name, CFile::modeCreate | kWrite | CFile::shareExclusive), CFileException::accessDenied);
    CFile reserved;
    CFileException error;
    EXPECT_FALSE(reserved.OpenReservation(name.c_str(), &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));

    // With a file behind it the same link is followed. Abort gives the reservation up without a
    // write, so "norm" must survive both the opening and the end of the hold.
    vtest::WriteAll(elsewhere, "norm");
    EXPECT_TRUE(reserved.OpenReservation(name.c_str()));
    reserved.Abort();
    EXPECT_EQ(Content(elsewhere), "norm");
    // A free name with the same flags opens, which shows that the refusal above was due to the
    // link and not to the mode.
    EXPECT_EQ(OpenCause(dir.File("new"), CFile::modeCreate | kWrite | CFile::shareExclusive), CFileException::none);
}

// A whole read stops at its bound: a file larger than it is not read, one
// within it is read from the position to its end.
TEST(FileTest, ReadRestKeepsToItsBound)
{
    vtest::TempDir dir;
    const std::string path = dir.File("text");
    vtest::WriteAll(path, "0123456789");
    // The limit counts what is left from the position, not the size of the file. From 3 in a file
    // of 10 bytes, 7 are left: a limit of 7 reads them, one of 6 refuses. From 10 nothing is left,
    // so even a limit of 0 succeeds with an empty result.
    const struct {
        size_t limit;
        LONG from;
        bool read;
        const char* bytes;
    } cases[] = {{10, 0, true, "0123456789"}, {9, 0, false, ""}, {7, 3, true, "3456789"}, {6, 3, false, ""}, {0, 10, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        CFile file(path.c_str(), kRead | CFile::shareDenyWrite);
        file.Seek(c.from, CFile::begin);
        // The string starts with other text to show that ReadRest replaces it and does not append,
        // and that a refusal leaves it empty instead of with old or partial bytes.
        std::string bytes = "before";
        EXPECT_EQ(file.ReadRest(bytes, c.limit), c.read);
        EXPECT_EQ(bytes, c.bytes);
    }
    // Without a size to trust (a memory file has none on disk), the bound holds as it reads.
    CMemFile memory(std::vector<BYTE>(100000, 'x'));
    // The memory file holds 100000 bytes against a limit of 70000, so the refusal may come after
    // some bytes were read; none of them may reach the caller.
    std::string bytes;
    EXPECT_FALSE(memory.ReadRest(bytes, 70000));
    EXPECT_TRUE(bytes.empty());
}

TEST(FileTest, StatusAndNames)
{
    vtest::TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    vtest::WriteAll(dir.File("a.b.mcd"), "12345");
    vtest::WriteAll(dir.File(".hidden"), "");
    ::chmod(dir.File(".hidden").c_str(), 0444);

    CFileStatus status;
    // Five seconds of slack let a file time that lags a little behind the clock still count as
    // recent.
    const CTime before = CTime::GetCurrentTime() - CTimeSpan(5);
    // The path uses backslashes, the wrong letter case and a step into a folder and back out. The
    // lookup must resolve all three, and m_szFullName must then give the name as it stands on
    // disk, not as it was asked for.
    ASSERT_TRUE(CFile::GetStatus((dir.Path() + "\\SUB\\..\\A.B.MCD").c_str(), status));
    EXPECT_EQ(status.m_size, 5);
    EXPECT_EQ(status.m_attribute, CFile::normal);
    EXPECT_GE(status.m_mtime, before);
    EXPECT_STREQ(status.m_szFullName, dir.File("a.b.mcd").c_str());

    ASSERT_TRUE(CFile::GetStatus(dir.File(".hidden").c_str(), status));
    // The attributes are derived: the leading dot gives hidden and the mode 0444, with no write
    // bit, gives readOnly. They combine as bits, while normal stands alone for a file with
    // neither.
    EXPECT_EQ(status.m_attribute, CFile::hidden | CFile::readOnly);
    ASSERT_TRUE(CFile::GetStatus(dir.File("sub").c_str(), status));
    EXPECT_EQ(status.m_attribute, CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(dir.File("none").c_str(), status));

    CFile file((dir.Path() + "\\a.b.mcd").c_str(), kRead | CFile::shareDenyNone);
    EXPECT_EQ(file.GetFileName(), CString("a.b.mcd"));
    // The title loses only the last extension, so "a.b.mcd" becomes "a.b" and not "a".
    EXPECT_EQ(file.GetFileTitle(), CString("a.b"));
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 5);
    EXPECT_STREQ(status.m_szFullName, dir.File("a.b.mcd").c_str());
}

TEST(FileTest, AFileCountsAsChangedByItsTimeToTheNanosecondItsSizeOrItsIdentity)
{
    vtest::TempDir dir;
    const std::string path = dir.File("W.ws");
    // Every write lands in the same second; only the nanoseconds tell them apart.
    const auto writeAt = [](const std::string& file, const char* text, long nanoseconds) {
        // The time is set after the write, because writing stamps the file with the current time
        // and would undo it.
        vtest::WriteAll(file, text);
        const struct timespec times[2] = {{1700000000, nanoseconds}, {1700000000, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    // The status is looked up by path each time, so it describes whatever file has the name now,
    // also after a rename.
    const auto status = [&] {
        CFileStatus s;
        EXPECT_TRUE(CFile::GetStatus(path.c_str(), s));
        return s;
    };
    writeAt(path, "abc", 100);
    const CFileStatus first = status();
    EXPECT_FALSE(HasFileChanged(first, status()));
    // The text is again three bytes long and the second is the same; only 100 against 200
    // nanoseconds differ. A comparison in whole seconds would miss this write.
    writeAt(path, "xyz", 200);
    const CFileStatus second = status();
    EXPECT_TRUE(HasFileChanged(first, second));
    // Here the time stays the same to the nanosecond and the size alone goes from 3 to 4.
    writeAt(path, "xyzw", 200);
    EXPECT_TRUE(HasFileChanged(second, status()));
    // A file of the same time and size renamed over it is another file.
    writeAt(path, "xyz", 200);
    // The rename below carries over the time and size that the new file was given, both equal to
    // those in this status, so only the inode is left to tell the two files apart.
    const CFileStatus third = status();
    writeAt(dir.File("new"), "xyz", 200);
    std::filesystem::rename(dir.File("new"), path);
    EXPECT_TRUE(HasFileChanged(third, status()));
    // A status that knows no identity compares by time and size alone.
    CFileStatus recorded = status();
    // An m_inode of 0 means that the identity is unknown and leaves it out of the comparison. If
    // it were compared as a number, every status recorded without one would look changed.
    recorded.m_inode = 0;
    EXPECT_FALSE(HasFileChanged(recorded, status()));

    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_symlink(path, dir.File("link"));
    // The test follows links: a link to a plain file counts as one, while a folder, a device or a
    // missing name does not.
    EXPECT_TRUE(IsRegularFile(path.c_str()));
    EXPECT_TRUE(IsRegularFile(dir.File("link").c_str()));
    EXPECT_FALSE(IsRegularFile(dir.File("sub").c_str()));
    EXPECT_FALSE(IsRegularFile("/dev/null"));
    EXPECT_FALSE(IsRegularFile(dir.File("none").c_str()));
}

TEST(FileTest, RenameAndRemoveNeverReplaceOrTouchAnOpenFile)
{
    vtest::TempDir dir;
    const std::string a = dir.File("a"), b = dir.File("b"), c = dir.File("c");
    vtest::WriteAll(a, "A");
    vtest::WriteAll(b, "B");
    // Runs an operation and turns its exception into a plain cause. The cast to int on the last
    // return is needed because both returns must deduce the same type, and the constant's own type
    // is not that of m_cause.
    const auto cause = [](auto op) {
        try {
            op();
        } catch (const CFileException& e) {
            return e.m_cause;
        }
        return int(CFileException::none);
    };

    // Only the refusal and the untouched target are fixed here, not the cause. A plain POSIX
    // rename would replace b without a word.
    EXPECT_NE(cause([&] { CFile::Rename(a.c_str(), b.c_str()); }), CFileException::none);
    EXPECT_EQ(Content(b), "B");
    EXPECT_EQ(cause([&] { CFile::Remove(c.c_str()); }), CFileException::fileNotFound);

    {
        // Any open handle keeps the file where it is.
        CFile held(a.c_str(), kRead | CFile::shareDenyNone);
        EXPECT_EQ(cause([&] { CFile::Rename(a.c_str(), c.c_str()); }), CFileException::sharingViolation);
        EXPECT_EQ(cause([&] { CFile::Remove(a.c_str()); }), CFileException::sharingViolation);
        EXPECT_EQ(Content(a), "A");
    }
    // The same rename goes through once the block above has closed its handle, so that handle
    // alone was the reason for the refusal.
    EXPECT_EQ(cause([&] { CFile::Rename(a.c_str(), c.c_str()); }), CFileException::none);
    EXPECT_EQ(Content(c), "A");
    EXPECT_EQ(cause([&] { CFile::Remove(c.c_str()); }), CFileException::none);
    EXPECT_FALSE(std::filesystem::exists(c));
}

// ---------------------------------------------------------------------------

TEST(FileShareTest, TwoHandlesInOneProcessFollowTheShareRules)
{
    vtest::TempDir dir;
    const std::string path = dir.File("shared");
    vtest::WriteAll(path, "x");
    // Both handles must agree, each one's access with the other's share mode. Reading with
    // denyWrite and then writing is refused because the first forbids it. Writing with denyNone
    // and then reading with denyWrite is refused because the second forbids an access already
    // granted. The order therefore matters for neither side, and shareCompat behaves like
    // shareExclusive in the pair tried here.
    struct Case {
        UINT first, second;
        bool allowed;
    } const cases[] = {
        {kRead | CFile::shareDenyWrite, kRead | CFile::shareDenyWrite, true},
        {kRead | CFile::shareDenyWrite, kWrite | CFile::shareDenyNone, false},
        {kRead | CFile::shareDenyNone, kWrite | CFile::shareDenyWrite, true},
        {kWrite | CFile::shareDenyNone, kRead | CFile::shareDenyWrite, false},
        {kRead | CFile::shareExclusive, kRead | CFile::shareDenyNone, false},
        {kRead | CFile::shareDenyNone, kRead | CFile::shareExclusive, false},
        {kRead | CFile::shareCompat, kRead | CFile::shareDenyNone, false},
        {kWrite | CFile::shareDenyRead, kRead | CFile::shareDenyNone, false},
        {kWrite | CFile::shareDenyRead, kWrite | CFile::shareDenyNone, true},
        {kReadWrite | CFile::shareDenyNone, kReadWrite | CFile::shareDenyNone, true},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so the first handle closes at the end of its round and cannot
        // affect the next pair.
        CFile first;
        ASSERT_EQ(OpenCause(first, path, c.first), CFileException::none);
        EXPECT_EQ(OpenCause(path, c.second), c.allowed ? CFileException::none : CFileException::sharingViolation)
            << FlagsName(c.first) << " then " << FlagsName(c.second);
    }

    // Closing gives the file back.
    CFile first(path.c_str(), kRead | CFile::shareExclusive);
    EXPECT_EQ(OpenCause(path, kRead | CFile::shareDenyNone), CFileException::sharingViolation);
    first.Close();
    EXPECT_EQ(OpenCause(path, kRead | CFile::shareDenyNone), CFileException::none);
}

TEST(FileShareTest, RefusedCreateDoesNotTruncateTheHoldersFile)
{
    vtest::TempDir dir;
    const std::string path = dir.File("held");
    vtest::WriteAll(path, "keep me");
    CFile holder(path.c_str(), kRead | CFile::shareDenyWrite);
    // The share rules have to be settled before the file is emptied. An open that truncated first
    // and checked afterwards would report the violation with the holder's content already lost.
    // The second attempt only reads, but modeCreate would still empty the file.
    EXPECT_EQ(OpenCause(path, CFile::modeCreate | kWrite | CFile::shareDenyNone), CFileException::sharingViolation);
    EXPECT_EQ(OpenCause(path, CFile::modeCreate | kRead | CFile::shareExclusive), CFileException::sharingViolation);
    EXPECT_EQ(Content(path), "keep me");
}

TEST(FileShareTest, DenyWriteHeldByAnotherProcess)
{
    vtest::TempDir dir;
    const std::string path = dir.File("workspace.ws");
    vtest::WriteAll(path, "content");
    // The hold is in another process, so the rule cannot rest on a table in this process's memory;
    // it has to be visible between processes.
    FileHolder holder(path, kRead | CFile::shareDenyWrite);
    ASSERT_TRUE(holder.Opened());

    EXPECT_EQ(OpenCause(path, kWrite | CFile::shareDenyNone), CFileException::sharingViolation);
    EXPECT_EQ(OpenCause(path, CFile::modeCreate | kWrite), CFileException::sharingViolation);
    EXPECT_EQ(Content(path), "content");
    // denyWrite shuts out writers only. Other readers get in, also those that deny writing
    // themselves, since the holder merely reads.
    EXPECT_EQ(OpenCause(path, kRead | CFile::shareDenyNone), CFileException::none);
    EXPECT_EQ(OpenCause(path, kRead | CFile::shareDenyWrite), CFileException::none);

    holder.Release(); // the child exits normally
    // Reading and writing with exclusive use is the strictest request, so its success shows that
    // the child's end left no hold of any kind.
    EXPECT_EQ(OpenCause(path, kReadWrite | CFile::shareExclusive), CFileException::none);
}

TEST(FileShareTest, ExclusiveHeldByAnotherProcessUntilItDies)
{
    vtest::TempDir dir;
    const std::string path = dir.File("model.mcd");
    vtest::WriteAll(path, "content");
    FileHolder holder(path, kReadWrite | CFile::shareExclusive);
    ASSERT_TRUE(holder.Opened());

    EXPECT_EQ(OpenCause(path, kRead | CFile::shareDenyNone), CFileException::sharingViolation);
    EXPECT_EQ(OpenCause(path, kWrite | CFile::shareDenyNone), CFileException::sharingViolation);
    // And the child sees this process's handles the same way.
    {
        CFile mine;
        // The child is killed and gets no chance to close its file. The next open succeeds only if
        // the hold disappears together with the process.
        holder.Kill();
        ASSERT_EQ(OpenCause(mine, path, kRead | CFile::shareDenyWrite), CFileException::none);
        // The roles are now reversed: this process denies writing, and a new child asks to write.
        // mine must still be open here, which is why it lives to the end of the block.
        FileHolder other(path, kWrite | CFile::shareDenyNone);
        EXPECT_FALSE(other.Opened());
    }
    EXPECT_EQ(OpenCause(path, kReadWrite | CFile::shareExclusive), CFileException::none);
}

TEST(FileShareTest, SimultaneousExclusiveOpensLetOnlyOneIn)
{
    vtest::TempDir dir;
    const std::string path = dir.File("race");
    vtest::WriteAll(path, "");
    constexpr int kChildren = 6;
    // Three pipes set the order. Closing the write end of start lets all children go at once,
    // results brings one byte from each, and release keeps every child alive until all have
    // answered. Without the last, a winner could exit and free the file before a slower child
    // tried, and two would get in.
    int start[2], results[2], release[2];
    ASSERT_EQ(::pipe2(start, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(results, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < kChildren; ++i) {
        const pid_t pid = ::fork();
        // The child gives up its copies of the write ends it will wait on. A pipe reports its end
        // only when the last write end is closed, so a child that kept its own would wait for
        // itself until the alarm.
        if (pid == 0) {
            ::alarm(30);
            ::close(start[1]);
            ::close(release[1]);
            char c;
            // No byte is ever sent: the read returns 0 when the pipe closes, which ends the loop.
            // Only a read broken by a signal is repeated.
            while (::read(start[0], &c, 1) < 0 && errno == EINTR) { // all go when the parent closes it
            }
            CFile file;
            // The file stays open from here until _exit, through the wait below, so a winner still
            // holds it while the others try.
            const char ok = file.Open(path.c_str(), kReadWrite | CFile::shareExclusive) ? '1' : '0';
            (void)!::write(results[1], &ok, 1);
            while (::read(release[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        if (pid > 0)
            pids.push_back(pid);
    }
    ::close(start[0]);
    ::close(results[1]);
    ::close(release[0]);
    ::close(start[1]);
    int opened = 0, answers = 0;
    for (; answers < static_cast<int>(pids.size()); ++answers) {
        // The bound of ten seconds ends the loop when a child gives no answer; the count then
        // stays below kChildren and the test fails instead of hanging.
        pollfd p{results[0], POLLIN, 0};
        char c;
        if (::poll(&p, 1, 10000) != 1 || ::read(results[0], &c, 1) != 1)
            break;
        opened += c == '1';
    }
    ::close(release[1]);
    ::close(results[0]);
    // The children leave only after release is closed, so waiting for them any earlier would
    // block.
    for (pid_t pid : pids)
        WaitFor(pid);
    // All six answers are needed for the next line to mean anything: one success then stands for
    // five real refusals and not for children that never reported.
    EXPECT_EQ(answers, kChildren);
    EXPECT_EQ(opened, 1);
}

// ---------------------------------------------------------------------------

TEST(MemFileTest, GrowsWithZerosAndRefusesToSeekBeforeTheStart)
{
    CMemFile file;
    file.Write("abc", 3);
    // Seeking past the end is allowed and changes no length by itself. The write at offset 5 makes
    // the file 6 bytes long and fills offsets 3 and 4 with zeros.
    EXPECT_EQ(file.Seek(5, CFile::begin), 5);
    file.Write("z", 1);
    EXPECT_EQ(vtest::Hex(file.Data()), "61 62 63 00 00 7A");
    // From position 6, -2 gives 4, so two bytes are left: the next read is short, and the one
    // after it returns 0 for the end, not an error.
    EXPECT_EQ(file.Seek(-2, CFile::current), 4);
    char buf[8];
    EXPECT_EQ(file.Read(buf, sizeof buf), 2u);
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
    // From the end at 6, -7 would be -1. The refused seek leaves the position where it was.
    EXPECT_THROW(file.Seek(-7, CFile::end), CFileException);
    EXPECT_EQ(file.GetPosition(), 6u);
    // Cutting the file below the position pulls the position back to the new end, from 6 to 2.
    file.SetLength(2);
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(file.GetLength(), 2u);
}

// ---------------------------------------------------------------------------

TEST(AtomicFileTest, CommitReplacesTheTargetAndKeepsItsPermissions)
{
    vtest::TempDir dir;
    const std::string path = dir.File("model.mcd");
    vtest::WriteAll(path, "old");
    ::chmod(path.c_str(), 0640);
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | kWrite | CFile::shareDenyWrite));
        file.Write("new content", 11);
        // The new bytes are already written, but not under this name: until Commit, a reader of
        // the path sees the old file whole.
        EXPECT_EQ(Content(path), "old");
        // While it is being replaced nobody else writes it.
        EXPECT_EQ(OpenCause(path, kWrite | CFile::shareDenyNone), CFileException::sharingViolation);
        file.Commit();
    }
    EXPECT_EQ(Content(path), "new content");
    // The exact listing shows that no temporary stays beside the target. The mode checked next
    // must come from the replaced file, as nothing in the test sets it on the new one.
    EXPECT_EQ(vtest::Listing(dir.Path()), std::vector<std::string>{"model.mcd"});
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFileTest, WithoutCommitNothingChanges)
{
    vtest::TempDir dir;
    const std::string existing = dir.File("existing"), absent = dir.File("absent");
    vtest::WriteAll(existing, "old");
    {
        // Both files go out of scope without Commit, one over an existing target and one over a
        // name that is free. The first must leave the old bytes; the second must leave no empty
        // file that the opening may have made.
        CAtomicFile a, b;
        ASSERT_TRUE(a.Open(existing.c_str(), CFile::modeCreate | kWrite));
        ASSERT_TRUE(b.Open(absent.c_str(), CFile::modeCreate | kWrite));
        a.Write("partial", 7);
        b.Write("partial", 7);
    }
    EXPECT_EQ(Content(existing), "old");
    EXPECT_EQ(vtest::Listing(dir.Path()), std::vector<std::string>{"existing"});
}

// The files of one run replace their targets together, or none does; the
// ones put aside wait without a descriptor, so a run may write more files
// than a process may hold open.
TEST(AtomicFileSetTest, FilesPutAsideWaitWithoutDescriptorsAndGoTogether)
{
    vtest::TempDir dir;
    constexpr int kFiles = 300;
    const auto name = [&](int i) { return dir.File("T" + std::to_string(i) + ".TBL"); };
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Counts the descriptors in use by listing /proc/self/fd, so the limit set below leaves the
    // same room whatever the test program already has open.
    const auto opened = std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                      std::filesystem::directory_iterator());
    // An ASSERT leaves the function at once. The destructor puts the limit back in that case too,
    // so that later tests do not run short of descriptors.
    struct Restore {
        rlimit limit;
        ~Restore() { ::setrlimit(RLIMIT_NOFILE, &limit); }
    } restore{saved};
    for (const bool commit : {false, true}) {
        for (int i = 0; i < kFiles; ++i)
            vtest::WriteAll(name(i), "old");
        rlimit low = saved;
        // Room for 32 more descriptors against 300 files: a set that kept even one open for each
        // file would fail part of the way. Only the soft limit is lowered, because a process
        // without privileges could not raise the hard one again.
        low.rlim_cur = static_cast<rlim_t>(opened + 32);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        {
            CAtomicFileSet set;
            for (int i = 0; i < kFiles; ++i) {
                // PutAside hands the object over to the set: the test neither deletes it nor uses
                // it afterwards.
                auto* file = new CAtomicFile;
                CFileException error;
                ASSERT_TRUE(file->Open(name(i).c_str(), CFile::modeCreate | kWrite | CFile::shareExclusive, &error))
                    << i << " " << error.m_cause;
                file->Write("new", 3);
                set.PutAside(file);
            }
            // All files are written and put aside by now, yet the targets still hold the old
            // bytes; only Commit may change them.
            EXPECT_EQ(Content(name(0)), "old");
            if (commit)
                set.Commit();
            else
                set.Abort();
            EXPECT_TRUE(set.IsEmpty());
        }
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
        for (int i = 0; i < kFiles; ++i)
            EXPECT_EQ(Content(name(i)), commit ? "new" : "old") << i;
        // Exactly one name for each target: neither Abort nor Commit may leave a temporary behind.
        EXPECT_EQ(vtest::Listing(dir.Path()).size(), static_cast<size_t>(kFiles));
    }
}

TEST(AtomicFileTest, TheTargetsShareModeDecides)
{
    vtest::TempDir dir;
    const std::string path = dir.File("lib.dmn");
    vtest::WriteAll(path, "old");
    {
        // This holder only reads, but it denies writing, and replacing the file counts as writing
        // it although its bytes would never be touched.
        CFile locked(path.c_str(), kRead | CFile::shareDenyWrite); // a lock holder
        CAtomicFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(path.c_str(), CFile::modeCreate | kWrite, &error));
        EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
        try {
            WriteFileAtomically(CString(path), "new");
            ADD_FAILURE() << "wrote over a file held deny-write";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
            // The exception names the target that the caller asked for, not a temporary the caller
            // knows nothing about.
            EXPECT_EQ(e.m_strFileName, CString(path));
        }
    }
    {
        // A reader that denies nothing does not stand in the way of the replacement, unlike the
        // holder above.
        CFile reader(path.c_str(), kRead | CFile::shareDenyNone);
        WriteFileAtomically(CString(path), "new");
    }
    EXPECT_EQ(Content(path), "new");
    EXPECT_EQ(vtest::Listing(dir.Path()), std::vector<std::string>{"lib.dmn"});
}

TEST(AtomicFileTest, WriteFileAtomicallyFailuresLeaveTheTargetWhole)
{
    vtest::TempDir dir;
    const std::string missing = dir.File("nodir/file.txt");
    try {
        WriteFileAtomically(CString(missing), "x");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badPath);
        EXPECT_EQ(e.m_strFileName, CString(missing));
    }
    EXPECT_TRUE(vtest::Listing(dir.Path()).empty());

    // A write that fails half-way (the file size limit of a child process).
    const std::string path = dir.File("model.mcd");
    vtest::WriteAll(path, "old");
    // The size limit applies to a whole process and is therefore set in a child. The child reports
    // through its exit code: 10 plus the cause for the expected exception, 1 if the write went
    // through, 2 for any other exception.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(30);
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond 4096 bytes fails with an error instead of ending
        // the process, so the 100000 bytes below break off part of the way.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteFileAtomically(CString(path), std::string(100000, 'x'));
            ::_exit(1);
        } catch (const CFileException& e) {
            ::_exit(10 + e.m_cause);
        } catch (...) {
            ::_exit(2);
        }
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    WaitFor(pid, &status);
    ASSERT_TRUE(WIFEXITED(status));
    // The limit is reported as diskFull. The old content and the exact listing then show that the
    // part already written was removed and never reached the target.
    EXPECT_EQ(WEXITSTATUS(status), 10 + CFileException::diskFull);
    EXPECT_EQ(Content(path), "old");
    EXPECT_EQ(vtest::Listing(dir.Path()), std::vector<std::string>{"model.mcd"});

    WriteFileAtomically(CString(path), "new");
    EXPECT_EQ(Content(path), "new");
}

// A whole-file write through a symbolic link replaces the file the link names
// and keeps the link; the new file, and the temporary from its creation on,
// have the replaced file's mode, owner and group.
TEST(AtomicFileTest, WritesThroughLinksAndKeepsModeOwnerAndGroup)
{
    vtest::TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    const std::string target = dir.File("real/model.mcd");
    vtest::WriteAll(target, "old");
    ::chmod(target.c_str(), 0600);
    // Only root may give a file to another owner, so the owner and group are set and checked only
    // then; the mode is checked for everyone.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
    }
    const std::string link = dir.File("model.mcd"), chained = dir.File("chained.mcd");
    std::filesystem::create_symlink("real/model.mcd", link); // relative to the link's folder
    std::filesystem::create_symlink(link, chained);
    // The mask is fixed so that the mode check can fail: under 022 a file made with the usual 0666
    // would get 0644, not the 0600 expected. The old mask is put back at the end because it
    // belongs to the whole process.
    const mode_t umask = ::umask(022);

    struct Case {
        const char* name;
        std::string path;
        std::function<void(const std::string& path, const std::string& bytes)> write;
    };
    const auto atomicFile = [&](const std::string& path, const std::string& bytes) {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | kWrite | CFile::shareDenyWrite));
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // The temporary is beside the real file, as closed as it from the start.
        std::vector<std::string> names = vtest::Listing(dir.File("real"));
        ASSERT_EQ(names.size(), 2u);
        // The folder holds two names, the target and the temporary. The temporary's name is not
        // known in advance, so it is found as the one that is not model.mcd.
        const std::string temp = dir.File("real/" + (names[0] == "model.mcd" ? names[1] : names[0]));
        struct stat st;
        ASSERT_EQ(::stat(temp.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        file.Commit();
    };
    const auto whole = [](const std::string& path, const std::string& bytes) { WriteFileAtomically(CString(path), bytes); };
    const std::vector<Case> cases = {
        {"atomic file, link", link, atomicFile},
        {"atomic file, link to a link", chained, atomicFile},
        {"whole write, link", link, whole},
        {"whole write, the file itself", target, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name serves as the content, so the bytes differ each time and a write that
        // did nothing cannot pass on what the case before it left.
        c.write(c.path, c.name);
        EXPECT_EQ(Content(target), c.name);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_TRUE(std::filesystem::is_symlink(chained));
        EXPECT_EQ(vtest::Listing(dir.File("real")), std::vector<std::string>{"model.mcd"});
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // The wider mask includes the set-id and sticky bits, which must not appear on the new
        // file either.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        if (root) {
            EXPECT_EQ(st.st_uid, 4321u);
            EXPECT_EQ(st.st_gid, 4322u);
        }
    }
    ::umask(umask);
}

// A copy kept beside a file replaces its own name: a symbolic link planted
// there (to a file of the user's, to a missing one, to a folder) is replaced
// by the copy, and what it pointed to is left as it was.
TEST(AtomicFileTest, ACopyBesideAFileReplacesALinkAtItsName)
{
    vtest::TempDir dir;
    const std::string model = dir.File("model.mlr"), copy = dir.File("model.mlr.bak");
    vtest::WriteAll(model, "model");
    ::chmod(model.c_str(), 0640);
    std::filesystem::create_directory(dir.File("folder"));
    const std::string victim = dir.File("victim");
    const struct {
        const char* name;
        std::string pointsTo;
    } cases[] = {{"a file", victim}, {"a missing file", dir.File("missing")}, {"a folder", dir.File("folder")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vtest::WriteAll(victim, "the user's");
        // Removes the copy that the round before left. A link can only be made at a free name, and
        // removing a missing file is no error here.
        std::filesystem::remove(copy);
        std::filesystem::create_symlink(c.pointsTo, copy);
        CAtomicFile backup;
        CFileException error;
        // The two paths have different parts: the copy gives the name to replace, the model gives
        // the attributes. The mode 0640 checked below is therefore the model's and not that of the
        // file the link pointed to.
        ASSERT_TRUE(backup.OpenWithAttributesOf(copy.c_str(), model.c_str(), CFile::modeCreate | kWrite | CFile::shareDenyWrite,
                                                &error))
            << error.m_cause;
        backup.Write("copy", 4);
        backup.Commit();
        EXPECT_FALSE(std::filesystem::is_symlink(copy));
        EXPECT_EQ(Content(copy), "copy");
        EXPECT_EQ(Content(victim), "the user's");
        EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
        EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
        struct stat st;
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
    // The listing is exact, so it also shows that no temporary stays and that the missing target
    // was not made.
    EXPECT_EQ(vtest::Listing(dir.Path()), (std::vector<std::string>{"folder", "model.mlr", "model.mlr.bak", "victim"}));
}

// A settings file may sit in a folder others write: what stands at its name
// is replaced only when it is a plain file (or nothing), never written
// through; a link or anything else there is refused as access denied, at
// the opening or, when it appears meanwhile, at the commit.
TEST(AtomicFileTest, ASettingsFileIsReplacedByItsNameAndOnlyAPlainFileIs)
{
    vtest::TempDir dir;
    const std::string ini = dir.File("VRPROG73.INI"), victim = dir.File("victim"), missing = dir.File("missing");
    std::filesystem::create_directory(dir.File("folder"));
    // Puts one thing at the settings name after clearing it: the words "fifo" and "folder" make
    // those, and any other text becomes the target of a link.
    const auto plant = [&](const std::string& what) {
        std::filesystem::remove(ini);
        if (what == "fifo")
            ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
        else if (what == "folder")
            std::filesystem::create_directory(ini);
        else if (!what.empty())
            std::filesystem::create_symlink(what, ini);
    };
    // Three links (to a file, to nothing, to a folder), then a pipe and a real folder. Each must
    // be refused by the opening and by the whole write alike, and whatever a link points to must
    // stay as it was.
    for (const std::string& what : {victim, missing, dir.File("folder"), std::string("fifo"), std::string("folder")}) {
        SCOPED_TRACE(what);
        vtest::WriteAll(victim, "[profile]\nPATH=x\n");
        plant(what);
        CAtomicFile file;
        CFileException error;
        EXPECT_FALSE(file.OpenSettings(ini.c_str(), CFile::modeCreate | kWrite | CFile::shareDenyWrite, &error));
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        try {
            WriteSettingsFile(CString(ini.c_str()), "[Options]\r\n");
            ADD_FAILURE() << "written";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        }
        EXPECT_EQ(Content(victim), "[profile]\nPATH=x\n");
        EXPECT_FALSE(std::filesystem::exists(missing));
        EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
        // Removes the link itself and not what it points to, so victim and folder are still there
        // for the next round.
        std::filesystem::remove_all(ini);
    }

    // A plain file is replaced with its mode; a link planted while the new
    // content is written (the file missing at the opening) is refused then.
    vtest::WriteAll(ini, "old");
    ::chmod(ini.c_str(), 0640);
    WriteSettingsFile(CString(ini.c_str()), "new");
    EXPECT_EQ(Content(ini), "new");
    struct stat st;
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::filesystem::remove(ini);
    CAtomicFile late;
    // The name is free at this moment, so the opening has nothing to refuse. The link planted
    // after the write can only be noticed by a second look at the name in Commit.
    ASSERT_TRUE(late.OpenSettings(ini.c_str(), CFile::modeCreate | kWrite | CFile::shareDenyWrite));
    late.Write("late", 4);
    plant(victim);
    try {
        late.Commit();
        ADD_FAILURE() << "committed";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    // The refused commit leaves the link in place and does not write through it. The listing below
    // also shows that the temporary is already gone while late is still in scope.
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(Content(victim), "[profile]\nPATH=x\n");
    EXPECT_EQ(vtest::Listing(dir.Path()), (std::vector<std::string>{"VRPROG73.INI", "folder", "victim"}));
}

// A lock file is never taken through what stands at its name (a link is
// refused, and one to a missing path makes nothing there), and a lock that
// another program keeps is waited for a bounded time, then refused.
TEST(FileLockTest, ALockIsWaitedForABoundedTimeAndNeverTakenThroughALink)
{
    vtest::TempDir dir;
    const std::string lockName = dir.File(".VRNAT.INI.lock"), target = dir.File("elsewhere");
    // The round without a target comes first, because the second one makes the file and leaves it
    // for the content check after the loop.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        if (existing)
            vtest::WriteAll(target, "data");
        std::filesystem::create_symlink(target, lockName);
        CFileLock lock;
        try {
            lock.Lock(lockName.c_str());
            ADD_FAILURE() << "locked";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        }
        // In the first round the target must still be missing: opening the link in order to create
        // the lock file would have made it.
        EXPECT_EQ(std::filesystem::exists(target), existing);
        std::filesystem::remove(lockName);
    }
    EXPECT_EQ(Content(target), "data");

    {
        vtest::HeldLock other(lockName);
        ASSERT_TRUE(other.Held());
        CFileLock lock;
        // A steady clock, so that a change of the system time during the wait cannot distort the
        // measured span.
        const auto start = std::chrono::steady_clock::now();
        try {
            lock.Lock(lockName.c_str(), 300);
            ADD_FAILURE() << "locked";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::lockViolation);
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        // The lower bound shows that the lock was really waited for and not refused at the first
        // try; the upper one leaves a busy machine some room but rules out an endless wait.
        EXPECT_GE(waited, std::chrono::milliseconds(300));
        EXPECT_LT(waited, std::chrono::milliseconds(2000));
    }
    // Once the other program lets go, the lock is this one's.
    CFileLock lock;
    // The block above has ended the other hold. The lock file may well remain on disk, so it is
    // the hold and not the file's existence that decides.
    EXPECT_NO_THROW(lock.Lock(lockName.c_str(), 300));
}

// A write that decided on what it found at the opening replaces only that:
// the status of the target it holds is the one it decides on, and a file
// another program made where there was none is kept.
TEST(AtomicFileTest, CommitOverOpenedKeepsAFileThatAppearedMeanwhile)
{
    vtest::TempDir dir;
    const std::string path = dir.File("Requete.dat");
    {
        CAtomicFile first;
        ASSERT_TRUE(first.Open(path.c_str(), CFile::modeCreate | kWrite | CFile::shareExclusive));
        CFileStatus status;
        // False is the answer for a target that did not exist at the opening, and that is the
        // state CommitOverOpened later compares with.
        EXPECT_FALSE(first.GetTargetStatus(status));
        first.Write("mine", 4);
        // WriteAll puts the file there without asking the share rules, like a program that knows
        // nothing of them.
        vtest::WriteAll(path, "theirs");
        // A target that changed meanwhile is an expected outcome and gives false, not an
        // exception. The file is closed all the same and its temporary removed, so the caller has
        // to open again to retry.
        EXPECT_FALSE(first.CommitOverOpened());
        EXPECT_FALSE(first.IsOpen());
    }
    EXPECT_EQ(Content(path), "theirs");
    EXPECT_EQ(vtest::Listing(dir.Path()), std::vector<std::string>{"Requete.dat"});

    CAtomicFile second;
    ASSERT_TRUE(second.Open(path.c_str(), CFile::modeCreate | kWrite | CFile::shareExclusive));
    CFileStatus held, named;
    // Now there is a target, the 6 bytes of "theirs". The status taken through the held file must
    // match one looked up by name, so a decision based on it concerns the file that will be
    // replaced.
    ASSERT_TRUE(second.GetTargetStatus(held));
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), named));
    EXPECT_FALSE(HasFileChanged(held, named));
    EXPECT_EQ(held.m_size, 6);
    second.Write("mine", 4);
    EXPECT_TRUE(second.CommitOverOpened());
    EXPECT_EQ(Content(path), "mine");
}

// Two programs that each read, change and replace a file while holding it
// exclusively never work from a copy the other has already replaced: an open
// that reaches a file replaced meanwhile opens the new one.
TEST(FileShareTest, ReplacedFilesAreNeverUpdatedFromAStaleCopy)
{
    vtest::TempDir dir;
    const std::string path = dir.File("counter");
    vtest::WriteAll(path, "0");
    constexpr int kRounds = 100;
    const auto count = [&] {
        for (int round = 0; round < kRounds; ++round) {
            CFile file;
            // Tries again at once until the other process lets go. The loop does not look at the
            // cause, and in the child the alarm puts an end to it.
            while (!file.Open(path.c_str(), kReadWrite | CFile::shareExclusive)) {
            }
            // The buffer is zeroed and one byte is kept back from the read, so the text always
            // ends in a zero for atoi.
            char buf[32] = {};
            file.Read(buf, sizeof buf - 1);
            const std::string next = std::to_string(std::atoi(buf) + 1);
            // The content is replaced while the exclusive hold from the read is still in force.
            // Closing first and writing afterwards would let the other process read the same
            // number in between, and one step would be lost.
            file.ReplaceReservedContent(next.data(), static_cast<UINT>(next.size()));
        }
    };
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(60);
        count();
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    count();
    int status = 0;
    WaitFor(pid, &status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Two processes with 100 rounds each must reach 200; every update made from a stale copy would
    // leave the number lower.
    EXPECT_EQ(Content(path), std::to_string(2 * kRounds));
}

// Removing the file a handle holds, while it holds it: nobody else can be in
// between, and nobody else's file is removed.
TEST(FileShareTest, RemoveReservedTakesOnlyTheHeldFile)
{
    vtest::TempDir dir;
    const std::string path = dir.File("1_77.abo");
    vtest::WriteAll(path, "notices");
    {
        CFile held(path.c_str(), kReadWrite | CFile::shareExclusive);
        // The removal also ends the hold: the handle is closed afterwards, as there is no file
        // left for it to guard.
        held.RemoveReserved();
        EXPECT_FALSE(held.IsOpen());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    vtest::WriteAll(path, "notices");
    {
        // Another handle that has it open refuses the removal.
        CFile held(path.c_str(), kReadWrite | CFile::shareDenyWrite);
        // This open is allowed, since held denies only writing and the reader denies nothing. Its
        // mere presence must then stop the removal.
        CFile reader(path.c_str(), kRead | CFile::shareDenyNone);
        try {
            held.RemoveReserved();
            ADD_FAILURE() << "removed a file open elsewhere";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
        }
        // A refused removal leaves the handle open, so the caller keeps the hold and can go on
        // with the file.
        EXPECT_TRUE(held.IsOpen());
        EXPECT_EQ(Content(path), "notices");
    }
    {
        // The name went to another file meanwhile: that one stays.
        CFile held(path.c_str(), kReadWrite | CFile::shareExclusive);
        // The held file loses its name, and a new one takes it. The name alone no longer says
        // which file would be removed, so the removal has to compare it with the file that is
        // held.
        ASSERT_EQ(::unlink(path.c_str()), 0);
        vtest::WriteAll(path, "newer");
        EXPECT_THROW(held.RemoveReserved(), CFileException);
        EXPECT_EQ(Content(path), "newer");
    }
}

// ---------------------------------------------------------------------------

TEST(FileFindTest, ListsMatchesInNameOrderWithTheClassLibraryProtocol)
{
    vtest::TempDir dir;
    for (const char* name : {"b.mcd", "A.MCD", "c.txt", "README"})
        vtest::WriteAll(dir.File(name), name);
    std::filesystem::create_directory(dir.File("sub"));

    // FindFile only says whether there is a match. Each FindNextFile moves to the next one and
    // returns whether more follow, so the name is taken after every call, also after the one that
    // returns false; a loop that stopped first would lose the last match.
    const auto find = [&](const char* mask) {
        CFileFind finder;
        std::vector<std::string> names;
        BOOL more = finder.FindFile((dir.Path() + "\\" + mask).c_str());
        while (more) {
            more = finder.FindNextFile();
            names.push_back(finder.GetFileName().ToUtf8());
        }
        return names;
    };
    using Names = std::vector<std::string>;
    // Masks match in either letter case, but the order goes by character code with capitals first,
    // which puts README before b.mcd. The mask "*.*" means everything, names without a dot
    // included, and the two dot entries are part of the list.
    EXPECT_EQ(find("*.mcd"), (Names{"A.MCD", "b.mcd"}));
    EXPECT_EQ(find("?.TXT"), (Names{"c.txt"}));
    EXPECT_EQ(find("readme"), (Names{"README"}));
    EXPECT_EQ(find("*"), (Names{".", "..", "A.MCD", "README", "b.mcd", "c.txt", "sub"}));
    EXPECT_EQ(find("*.*"), find("*"));
    EXPECT_EQ(find("*.mlr"), Names{});

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((dir.Path() + "\\*.MCD").c_str()));
    EXPECT_TRUE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFilePath(), CString(dir.Path() + "\\A.MCD"));
    EXPECT_EQ(finder.GetFileTitle(), CString("A"));
    // Each file was filled with its own name, so "A.MCD" is 5 bytes long.
    EXPECT_EQ(finder.GetLength(), 5u);
    EXPECT_FALSE(finder.FindNextFile()); // moved to the last match, which stays current
    EXPECT_EQ(finder.GetFileName(), CString("b.mcd"));

    // The same finder starts over with a new mask. FindNextFile has to be called before any
    // question about the entry, and "s*" matches only the folder.
    ASSERT_TRUE(finder.FindFile((dir.Path() + "/s*").c_str()));
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
    // In name order "." comes first under this mask, so one step is enough to reach a dot entry.
    ASSERT_TRUE(finder.FindFile((dir.Path() + "/*").c_str()));
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsDots());
}
