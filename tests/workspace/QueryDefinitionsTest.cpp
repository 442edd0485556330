// The stored queries' file "Requete.dat": its bytes, the reading of older and
// damaged files, and its writing on disk (through a temporary file, never
// over another program's change unasked).

#include "workspace/QueryDefinitions.h"

#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "workspace/VrItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

CVrGroupe* Group(const char* name, const char* description)
{
    auto* group = new CVrGroupe;
    group->m_strName = name;
    group->m_strDescription = description;
    group->m_nGroupKind = CVrGroupe::kQuery;
    return group;
}

CVrRequete* Query(const char* name, const char* text, BOOL isNew = FALSE)
{
    auto* query = new CVrRequete;
    query->m_strName = name;
    query->m_strText = text;
    query->m_bNew = isNew;
    return query;
}

// Root, group G with query Q, then query R at the top of the root.
void SampleTree(CQueryFileItems& tree)
{
    tree.items = {{-1, kQueryItemRoot, nullptr},
                  {0, kQueryItemGroup, Group("G", "")},
                  {1, kQueryItemQuery, Query("Q", "select E.N from E")},
                  {0, kQueryItemQuery, Query("R", "", TRUE)}};
}

std::vector<BYTE> Written(const std::vector<CQueryFileItem>& items)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteQueryFile(ar, items);
    }
    return file.Detach();
}

void Read(const std::vector<BYTE>& bytes, CQueryFileItems& out)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ReadQueryFile(ar, out);
}

// The kinds and parents of a list, as "kind/parent" words.
std::string Shape(const CQueryFileItems& tree)
{
    std::string shape;
    for (const CQueryFileItem& item : tree.items) {
        if (!shape.empty())
            shape += ' ';
        shape += std::to_string(item.nKind) + "/" + std::to_string(item.nParent);
        if (item.pObject && item.pObject->IsKindOf(RUNTIME_CLASS(CVrGroupe)))
            shape += ":" + std::string(static_cast<CVrGroupe*>(item.pObject)->m_strName.GetString());
        if (item.pObject && item.pObject->IsKindOf(RUNTIME_CLASS(CVrRequete)))
            shape += ":" + std::string(static_cast<CVrRequete*>(item.pObject)->m_strName.GetString());
    }
    return shape;
}

} // namespace

TEST(QueryFile, WritesTheTreeDepthFirstWithLevelsAndObjects)
{
    CQueryFileItems tree;
    SampleTree(tree);
    const std::vector<BYTE> bytes = Written(tree.items);
    EXPECT_EQ(vtest::Hex(bytes),
              // count, root (level 1, kind 115, word 1)
              "04 00 00 00 01 00 73 00 00 00 01 00 "
              // group: level 2, kind 102, new class CVrGroupe schema 0, "G", "", kind 5
              "02 00 66 00 00 00 FF FF 00 00 09 00 43 56 72 47 72 6F 75 70 65 01 47 00 05 00 00 00 "
              // query: level 3, kind 114, new class CVrRequete, flag 0, "Q", "", text
              "03 00 72 00 00 00 FF FF 00 00 0A 00 43 56 72 52 65 71 75 65 74 65 00 00 00 00 01 51 00 "
              "11 73 65 6C 65 63 74 20 45 2E 4E 20 66 72 6F 6D 20 45 "
              // query: level 2, kind 114, class CVrRequete by its tag, flag 1, "R", "", ""
              "02 00 72 00 00 00 03 80 01 00 00 00 01 52 00 00");

    CQueryFileItems read;
    Read(bytes, read);
    EXPECT_EQ(Shape(read), "115/-1 102/0:G 114/1:Q 114/0:R");
    EXPECT_EQ(static_cast<CVrRequete*>(read.items[2].pObject)->m_strText, "select E.N from E");
    EXPECT_TRUE(static_cast<CVrRequete*>(read.items[3].pObject)->m_bNew);
    EXPECT_EQ(Written(read.items), bytes);
}

TEST(QueryFile, ReadsOlderAndUnusualFiles)
{
    // Records written one after the other: (level, kind) with a group's
    // name, none for another kind; level 1 kind 115 is a root record.
    struct Record {
        WORD level;
        LONG kind;
        const char* name;
    };
    auto file = [](std::initializer_list<Record> records) {
        CMemFile file;
        // Alive until written, so that the archive sees distinct objects.
        std::vector<std::unique_ptr<CVrGroupe>> groups;
        {
            CArchive ar(&file, CArchive::store);
            ar << static_cast<DWORD>(records.size());
            for (const Record& r : records) {
                ar << r.level << r.kind;
                if (r.kind == kQueryItemRoot) {
                    ar << static_cast<WORD>(1);
                } else if (r.name) {
                    groups.push_back(std::make_unique<CVrGroupe>());
                    groups.back()->m_strName = r.name;
                    ar.WriteObject(groups.back().get());
                }
            }
        }
        return file.Detach();
    };
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        const char* shape;
    };
    const Case cases[] = {
        // Groups at level 1 and no root record: an implicit root holds them.
        {"no root record", file({{1, 102, "A"}, {2, 102, "B"}, {1, 102, "C"}}), "115/-1 102/0:A 102/1:B 102/0:C"},
        // A record of another kind is its level and kind alone.
        {"unknown kind", file({{1, 115, nullptr}, {2, 103, nullptr}, {2, 102, "A"}}), "115/-1 102/0:A"},
        // A level deeper than the tree attaches below the last item.
        {"level jump", file({{1, 115, nullptr}, {7, 102, "A"}, {7, 102, "B"}}), "115/-1 102/0:A 102/1:B"},
        // Level 0 goes no higher than the top of the tree.
        {"level zero", file({{1, 115, nullptr}, {0, 102, "A"}}), "115/-1 102/-1:A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQueryFileItems read;
        Read(c.bytes, read);
        EXPECT_EQ(Shape(read), c.shape);
    }
}

TEST(QueryFile, RefusesDamagedFiles)
{
    CQueryFileItems tree;
    SampleTree(tree);
    const std::vector<BYTE> good = Written(tree.items);
    std::vector<BYTE> truncated(good.begin(), good.end() - 3);
    std::vector<BYTE> hugeCount = good;
    hugeCount[3] = 0x7F;
    // The query record's object is a group: the kind names its class.
    CQueryFileItems wrong;
    wrong.items = {{-1, kQueryItemRoot, nullptr}, {0, kQueryItemQuery, Group("G", "")}};
    const std::vector<BYTE> wrongClass = Written(wrong.items);
    for (const auto& bytes : {truncated, hugeCount, wrongClass}) {
        CQueryFileItems read;
        EXPECT_THROW(Read(bytes, read), CArchiveException);
        read.DeleteObjects(); // what was read before the damage goes
    }
}

class QueryFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetConfiguredDirectory(kDirWorking, CString((dir.Path() + "/").c_str()));
        path = GetQueryFilePath();
    }
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CString path;
    CMessageBoxRecorder boxes;
};

TEST_F(QueryFileOnDisk, SavesThenReloadsTheSameBytes)
{
    EXPECT_EQ(path, CString((dir.Path() + "/Requete.dat").c_str()));
    CQueryFileItems tree;
    SampleTree(tree);
    CQueryFile file;
    ASSERT_EQ(file.Save(path, tree.items, FALSE), CQueryFile::kSaved);
    const std::vector<unsigned char> saved = vtest::ReadAll(dir.File("Requete.dat"));
    EXPECT_EQ(saved, Written(tree.items));

    CQueryFile again;
    CQueryFileItems read;
    ASSERT_TRUE(again.Load(path, read));
    EXPECT_EQ(again.Save(path, read.items, FALSE), CQueryFile::kSaved);
    EXPECT_EQ(vtest::ReadAll(dir.File("Requete.dat")), saved);
    EXPECT_TRUE(boxes.MessageBoxes().empty());
}

TEST_F(QueryFileOnDisk, AnotherProgramsChangeIsNotOverwrittenUnasked)
{
    CQueryFileItems tree;
    SampleTree(tree);
    CQueryFile mine, theirs;
    ASSERT_EQ(mine.Save(path, tree.items, FALSE), CQueryFile::kSaved);
    CQueryFileItems read;
    ASSERT_TRUE(theirs.Load(path, read));
    // The other program saves the same size within the same second.
    ASSERT_EQ(theirs.Save(path, read.items, FALSE), CQueryFile::kSaved);
    const std::vector<unsigned char> their = vtest::ReadAll(dir.File("Requete.dat"));

    EXPECT_EQ(mine.Save(path, tree.items, FALSE), CQueryFile::kChangedOnDisk);
    EXPECT_EQ(vtest::ReadAll(dir.File("Requete.dat")), their);
    EXPECT_EQ(mine.Save(path, tree.items, TRUE), CQueryFile::kSaved);
    EXPECT_EQ(theirs.Save(path, read.items, FALSE), CQueryFile::kChangedOnDisk);
}

// The workspace folder is shared: a queries file that another user swaps
// for a link after the load is not written through, even after the user's
// Yes to the changed-on-disk question; the save is refused and reported.
TEST_F(QueryFileOnDisk, ALinkSwappedInAfterTheLoadIsNeverWrittenThrough)
{
    CQueryFileItems tree;
    SampleTree(tree);
    CQueryFile file;
    ASSERT_EQ(file.Save(path, tree.items, FALSE), CQueryFile::kSaved);
    CQueryFileItems read;
    ASSERT_TRUE(file.Load(path, read));
    const std::string victim = dir.File("victim.db");
    vtest::WriteAll(victim, "SQLite format 3\n");
    std::filesystem::remove(dir.File("Requete.dat"));
    std::filesystem::create_symlink(victim, dir.File("Requete.dat"));

    for (const BOOL force : {FALSE, TRUE}) {
        SCOPED_TRACE(force);
        EXPECT_EQ(file.Save(path, read.items, force), CQueryFile::kFailed);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.File("Requete.dat")));
        const std::vector<unsigned char> bytes = vtest::ReadAll(victim);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "SQLite format 3\n");
    }
    EXPECT_EQ(boxes.MessageBoxes().size(), 2u);
    EXPECT_EQ(vtest::Listing(dir.Path()), (std::vector<std::string>{"Requete.dat", "victim.db"}));
}

TEST_F(QueryFileOnDisk, AFailedSaveKeepsTheOldFileAndIsReported)
{
    CQueryFileItems tree;
    SampleTree(tree);
    CQueryFile file;
    ASSERT_EQ(file.Save(path, tree.items, FALSE), CQueryFile::kSaved);
    const std::vector<unsigned char> before = vtest::ReadAll(dir.File("Requete.dat"));
    tree.items.push_back({0, kQueryItemQuery, Query("Big", std::string(20000, 'x').c_str())});
    {
        vtest::FileSizeLimit full(before.size() + 100);
        EXPECT_EQ(file.Save(path, tree.items, FALSE), CQueryFile::kFailed);
    }
    EXPECT_EQ(vtest::ReadAll(dir.File("Requete.dat")), before);
    EXPECT_EQ(boxes.MessageBoxes().size(), 1u);
    // Nothing else was written, so the next save needs no question.
    EXPECT_EQ(file.Save(path, tree.items, FALSE), CQueryFile::kSaved);
}

TEST_F(QueryFileOnDisk, AMissingFileLoadsNothingAndADamagedOneIsReported)
{
    CQueryFile file;
    CQueryFileItems read;
    EXPECT_FALSE(file.Load(path, read));
    EXPECT_TRUE(read.items.empty());
    EXPECT_TRUE(boxes.MessageBoxes().empty());

    std::ofstream(dir.File("Requete.dat"), std::ios::binary) << std::string("\x05\x00\x00\x00\x01\x00", 6);
    EXPECT_FALSE(file.Load(path, read));
    EXPECT_TRUE(read.items.empty());
    EXPECT_EQ(boxes.MessageBoxes().size(), 1u);
}

namespace {

// The names of the queries a file holds, in its order.
std::vector<std::string> QueryNames(const CString& path)
{
    CQueryFile file;
    CQueryFileItems read;
    file.Load(path, read);
    std::vector<std::string> names;
    for (const CQueryFileItem& item : read.items)
        if (item.nKind == kQueryItemQuery)
            names.push_back(static_cast<CVrRequete*>(item.pObject)->m_strName.Bytes());
    return names;
}

// Adds a query to the file as a program does: read, add, save; read again
// when another program's save came first. FALSE on any other answer.
BOOL AddQuery(const CString& path, const std::string& name)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        CQueryFile file;
        CQueryFileItems tree;
        file.Load(path, tree);
        if (tree.items.empty())
            tree.items.push_back({-1, kQueryItemRoot, nullptr});
        tree.items.push_back({0, kQueryItemQuery, Query(name.c_str(), "")});
        switch (file.Save(path, tree.items, FALSE)) {
        case CQueryFile::kSaved: return TRUE;
        case CQueryFile::kChangedOnDisk: continue;
        default: return FALSE;
        }
    }
    return FALSE;
}

// A child process holding a file opened exclusively until `holdMs` passed.
pid_t HoldExclusively(const std::string& path, int holdMs)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        CFile held(path.c_str(), CFile::modeRead | CFile::shareExclusive);
        (void)!::write(ready[1], "h", 1);
        ::usleep(static_cast<useconds_t>(holdMs) * 1000);
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    return child;
}

void Reap(pid_t child)
{
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

// Two programs adding queries at the same instant, to a file neither has
// yet and then to the one they share, keep every query of both: each save
// that comes second reads the first one's file again.
TEST_F(QueryFileOnDisk, TwoProgramsSavingAtOnceLoseNoQuery)
{
    constexpr int kRounds = 30, kPerRound = 3;
    // Each program says it is ready for a round, then starts it when told.
    int ready[2][2], go[2][2];
    pid_t children[2] = {-1, -1};
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(::pipe(ready[c]), 0);
        ASSERT_EQ(::pipe(go[c]), 0);
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            ::alarm(120);
            ::close(ready[c][0]);
            ::close(go[c][1]);
            CMessageBoxRecorder quiet;
            int code = 0;
            for (int r = 0; r < kRounds && code == 0; ++r) {
                char byte = 'r';
                if (::write(ready[c][1], &byte, 1) != 1 || ::read(go[c][0], &byte, 1) != 1)
                    code = 2;
                const CString round = CString(dir.File("round" + std::to_string(r) + ".dat").c_str());
                for (int q = 0; q < kPerRound && code == 0; ++q)
                    if (!AddQuery(round, "P" + std::to_string(c) + "-" + std::to_string(q)))
                        code = 1;
            }
            ::_exit(code);
        }
        ::close(ready[c][1]);
        ::close(go[c][0]);
    }
    bool together = true;
    for (int r = 0; r < kRounds && together; ++r) {
        char byte = 0;
        for (int c = 0; c < 2; ++c)
            together = together && ::read(ready[c][0], &byte, 1) == 1;
        for (int c = 0; c < 2 && together; ++c)
            together = ::write(go[c][1], "g", 1) == 1;
    }
    for (int c = 0; c < 2; ++c) {
        ::close(ready[c][0]);
        ::close(go[c][1]);
        int status = 0;
        while (::waitpid(children[c], &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "program " << c;
    }
    EXPECT_TRUE(together);
    int lost = 0;
    for (int r = 0; r < kRounds; ++r) {
        std::vector<std::string> names = QueryNames(CString(dir.File("round" + std::to_string(r) + ".dat").c_str()));
        std::sort(names.begin(), names.end());
        if (names != std::vector<std::string>{"P0-0", "P0-1", "P0-2", "P1-0", "P1-1", "P1-2"})
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "rounds of " << kRounds << " that lost a query";
}

// A load while another program holds the file waits for it a moment; one
// that cannot read it is reported, and its tree never replaces the queries
// the file holds. What is no plain file is refused at once the same way.
TEST_F(QueryFileOnDisk, ALoadThatCannotReadIsReportedAndNeverSaved)
{
    CQueryFileItems tree;
    SampleTree(tree);
    ASSERT_EQ(CQueryFile().Save(path, tree.items, FALSE), CQueryFile::kSaved);
    const std::vector<unsigned char> before = vtest::ReadAll(dir.File("Requete.dat"));

    // Held briefly: read once the holder lets go.
    pid_t holder = HoldExclusively(dir.File("Requete.dat"), 300);
    {
        CQueryFile file;
        CQueryFileItems read;
        EXPECT_TRUE(file.Load(path, read));
        EXPECT_EQ(read.items.size(), 4u);
        EXPECT_TRUE(boxes.MessageBoxes().empty());
    }
    Reap(holder);

    // Held throughout: reported, and no save takes the empty tree over the file.
    holder = HoldExclusively(dir.File("Requete.dat"), 4500);
    CQueryFile file;
    CQueryFileItems read;
    EXPECT_FALSE(file.Load(path, read));
    EXPECT_TRUE(read.items.empty());
    ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
    EXPECT_NE(boxes.MessageBoxes()[0].text.Find(path), -1);
    Reap(holder);
    const std::vector<CQueryFileItem> empty{{-1, kQueryItemRoot, nullptr}};
    EXPECT_EQ(file.Save(path, empty, FALSE), CQueryFile::kFailed);
    EXPECT_EQ(file.Save(path, empty, TRUE), CQueryFile::kFailed);
    EXPECT_EQ(vtest::ReadAll(dir.File("Requete.dat")), before);
    // Read again, it is the file's tree once more.
    EXPECT_TRUE(file.Load(path, read));
    EXPECT_EQ(file.Save(path, read.items, FALSE), CQueryFile::kSaved);

    const vtest::NotPlainFiles others(dir, "Requete", ".dat");
    for (const std::string& other : others.Both()) {
        SCOPED_TRACE(other);
        const int result = vtest::RunInChild(
            [&] {
                CMessageBoxRecorder shown;
                CQueryFile query;
                CQueryFileItems items;
                const CString name(other.c_str());
                if (query.Load(name, items) || shown.MessageBoxes().size() != 1 || shown.MessageBoxes()[0].text.Find(name) < 0)
                    return 1;
                return query.Save(name, empty, FALSE) == CQueryFile::kFailed ? 0 : 2;
            },
            5);
        EXPECT_EQ(result, 0);
    }
}
