// The project's model entries and its project file (".PRJ"): the bytes it
// writes, the results of reading it, the names it gives the entries, and
// the merge of a project file into the workspace's project.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// A string as the archive writes it: a one-byte length below 255.
std::string Text(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }
// Splits the value into two bytes, low byte first, so Word(16) gives 10 00 in hexadecimal. Bits
// above the sixteenth are lost in the conversion to char.
std::string Word(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

// Returns a raw pointer. Once AddDocument answers 1 the entry belongs to the project; while it
// answers 0 the caller still has to delete it, as the duplicate path test does.
CProjectDocument* NewEntry(const std::string& path, WORD kind, const char* name = "")
{
    auto* entry = new CProjectDocument;
    entry->SetPathName(path.c_str());
    entry->SetKind(kind);
    entry->SetName(name);
    return entry;
}

// Fixture for tests that write projects to a temporary folder. Message boxes go to m_shown instead
// of the screen, so a test can check that an error was reported, or that none was. The workspace
// project is shared by the whole process and is emptied after each test.
class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda keeps a pointer to this fixture, so TearDown must put the previous handler
        // back before the fixture is destroyed. Giving the default answer lets the code under test
        // go on without a user.
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_shown.push_back(request.text.ToUtf8());
            return DefaultMessageBoxAnswer(request.type);
        });
    }
    void TearDown() override
    {
        CProject& workspace = GetWorkspaceProject();
        // Entries and model headers are separate lists of the workspace. Both are emptied here, or
        // a merge in one test would change the counts seen by the next.
        workspace.RemoveAllDocuments(TRUE);
        while (workspace.GetFirstModelHeaderPosition()) {
            // The position is fetched again on each pass because removing a header changes the
            // list being walked. GetNextModelHeader serves here to turn the position into a
            // header, and the advanced position is dropped.
            POSITION pos = workspace.GetFirstModelHeaderPosition();
            workspace.RemoveModelHeader(workspace.GetNextModelHeader(pos));
        }
        SetMessageBoxHandler(m_previous);
    }

    // A conceptual model with one entity, saved under `name`.
    std::string SaveModel(const std::string& name, const char* entity)
    {
        const std::string path = m_dir.File(name);
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        auto* object = new CEntite;
        object->SetName(entity);
        doc.AddObject(object);
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns a string.
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }

    // The folder of this path matters as much as the name: the keys in the file and the relative
    // paths read from it are taken from there.
    std::string ProjectPath() const { return m_dir.File("Ventes.PRJ"); }

    vtest::TempDir m_dir;
    vtest::IsolatedSettings m_settings;
    // The handler that was in place before SetUp, kept so that TearDown can restore it.
    MessageBoxHandler m_previous;
    std::vector<std::string> m_shown;
};

TEST_F(ProjectFile, ATwoModelProjectIsWrittenByteForByteAndReadBack)
{
    ::mkdir(m_dir.File("sub").c_str(), 0755);
    // Neither model file is created. The entries are saved and loaded from their paths alone, and
    // the second lies in a subfolder so that its key has a folder part.
    const std::string first = m_dir.File("Clients.mcd");
    const std::string second = m_dir.File("sub/Stock.mld");
    {
        CProject project;
        project.SetPath(ProjectPath().c_str());
        project.SetName("Ventes");
        ASSERT_EQ(project.AddDocument(NewEntry(first, 1, "Clients")), 1);
        ASSERT_EQ(project.AddDocument(NewEntry(second, 3, "Stock")), 1);
        ASSERT_EQ(project.Save(), 1);
    }
    // The keys are the paths relative to the project file, upper-cased; the
    // paths keep their case. The second entry of the class refers to it by index.
    const std::string firstEntry = Text("CLIENTS.MCD") + "\xFF\xFF" + Word(0) + Word(16) + "CProjectDocument" +
                                   Text("Clients") + Text(first) + Word(1);
    // The bytes 01 80 are the word 0x8001: the high bit marks a class already named in this
    // archive and 1 is its index. The first entry has FF FF instead, then a schema of 0, the
    // length 16 and the 16 letters of the class name.
    const std::string secondEntry = Text("SUB/STOCK.MLD") + "\x01\x80" + Text("Stock") + Text(second) + Word(3);
    const std::vector<unsigned char> bytes = vtest::ReadAll(ProjectPath());
    const std::string written(bytes.begin(), bytes.end());
    // Signature, a word of 1, project name, number of entries, then the entries in the order they
    // were added. The strings are compared inside EXPECT_TRUE so that a failure prints the hex
    // dump and not raw binary text.
    EXPECT_TRUE(written == Text("VR_PROJ") + Word(1) + Text("Ventes") + Word(2) + firstEntry + secondEntry)
        << vtest::Hex(bytes);

    CProject read;
    read.SetPath(ProjectPath().c_str());
    ASSERT_EQ(read.Load(TRUE), CProject::kLoaded);
    EXPECT_EQ(read.GetName(), CString("Ventes"));
    EXPECT_EQ(read.GetDocumentCount(), 2);
    // Found whatever the case of the path asked for.
    CString upper = second.c_str();
    upper.MakeUpper();
    const CProjectDocument* stock = read.FindDocument(upper);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->GetPathName(), CString(second.c_str()));
    EXPECT_EQ(stock->GetKind(), 3);
    EXPECT_EQ(stock->GetName(), CString("Stock"));
    // An empty path finds no entry and does not fall back to the first one.
    EXPECT_EQ(read.FindDocument(""), nullptr);
    // Read and written again, the file is the same.
    ASSERT_EQ(read.Save(), 1);
    EXPECT_EQ(vtest::ReadAll(ProjectPath()), bytes);
}

TEST_F(ProjectFile, LoadResultsTellWhatTheFileWas)
{
    vtest::WriteAll(m_dir.File("empty.PRJ"), "");
    // The signature has the same length as the right one and the rest is well formed, so the
    // signature's text is the only thing that can give this file away.
    vtest::WriteAll(m_dir.File("other.PRJ"), Text("VR_WORK") + Word(1) + Text("X") + Word(0));
    // A damaged file after the signature keeps what was read before the damage.
    const std::string model = m_dir.File("A.mcd");
    // The count announces two entries, but the data ends after the second one's key, "B.MCD". The
    // first entry is complete, hence one entry and kLoaded in the table below.
    vtest::WriteAll(m_dir.File("cut.PRJ"), Text("VR_PROJ") + Word(1) + Text("Coupé") + Word(2) + Text("A.MCD") +
                                               "\xFF\xFF" + Word(0) + Word(16) + "CProjectDocument" + Text("A") +
                                               Text(model) + Word(1) + Text("B.MCD"));
    struct Case {
        const char* file;
        WORD result;
        int entries;
    };
    const Case cases[] = {
        {"missing.PRJ", CProject::kMissing, 0},
        {"empty.PRJ", CProject::kEmpty, 0},
        {"other.PRJ", CProject::kNotAProject, 0},
        {"cut.PRJ", CProject::kLoaded, 1},
    };
    for (const Case& c : cases) {
        CProject project;
        // This entry must be gone after Load whatever the result. If it were kept, the count would
        // be 1 instead of 0 for the first three files and 2 instead of 1 for the cut one.
        project.AddDocument(NewEntry(m_dir.File("before.mcd"), 1));
        project.SetPath(m_dir.File(c.file).c_str());
        EXPECT_EQ(project.Load(TRUE), c.result) << c.file;
        EXPECT_EQ(project.GetDocumentCount(), c.entries) << c.file;
    }
    // Missing, empty, foreign and cut files are told apart by the result alone, and no message is
    // shown for them.
    EXPECT_TRUE(m_shown.empty());
    // A project without a file has nothing to save.
    CProject virtualProject;
    EXPECT_EQ(virtualProject.Save(), 1);
}

TEST_F(ProjectFile, PathsWrittenRelativeByOtherToolsAreResolvedAgainstTheProjectFile)
{
    // Key and path use backslashes and are relative, unlike the absolute paths that Save writes.
    // The folder Modeles does not exist here, so the path is resolved as text.
    vtest::WriteAll(ProjectPath(), Text("VR_PROJ") + Word(1) + Text("V") + Word(1) + Text("MODELES\\A.MCD") +
                                       "\xFF\xFF" + Word(0) + Word(16) + "CProjectDocument" + Text("A") +
                                       Text("Modeles\\A.mcd") + Word(1));
    CProject project;
    project.SetPath(ProjectPath().c_str());
    ASSERT_EQ(project.Load(TRUE), CProject::kLoaded);
    POSITION pos = project.GetStartPosition();
    const CProjectDocument* entry = project.GetNextDocument(pos);
    ASSERT_NE(entry, nullptr);
    // The project's folder is put in front and the backslash becomes a slash, while the case of
    // "Modeles" and "A.mcd" stays as written.
    EXPECT_EQ(entry->GetPathName(), CString((m_dir.Path() + "/Modeles/A.mcd").c_str()));
    EXPECT_EQ(entry->GetProject(), &project);
}

TEST_F(ProjectFile, AFailedSaveKeepsTheOldFileAndIsReported)
{
    CProject project;
    project.SetPath(ProjectPath().c_str());
    project.SetName("Ventes");
    ASSERT_EQ(project.Save(), 1);
    const std::vector<unsigned char> before = vtest::ReadAll(ProjectPath());
    // A name of 20000 characters makes the new file larger than the limit of 4096 set below, so
    // the save fails while writing.
    project.SetName(CString(std::string(20000, 'v').c_str()));
    {
        // The limit lasts as long as this object. The inner block ends it before the checks that
        // follow.
        const vtest::FileSizeLimit full(4096);
        EXPECT_EQ(project.Save(), 0);
    }
    EXPECT_EQ(vtest::ReadAll(ProjectPath()), before);
    // The listing must hold the project file alone, so a failed save may not leave a partly
    // written file beside it.
    EXPECT_EQ(vtest::Listing(m_dir.Path()), std::vector<std::string>{"Ventes.PRJ"});
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_NE(m_shown[0].find("Ventes.PRJ"), std::string::npos) << m_shown[0];
}

TEST_F(ProjectFile, EntryNamesAreMadeUniquePerModelKind)
{
    CProject project;
    struct Case {
        const char* path;
        WORD kind;
        const char* name;
    };
    // The order of the rows counts, since each name depends on the entries added before it. "
    // Ventes " loses its blanks, then meets VENTES and ventes_2 without regard to case and becomes
    // Ventes_3. The .mld entry has kind 3 and keeps VENTES.
    const Case cases[] = {
        {"/a/VENTES.mcd", 1, "VENTES"},
        {"/b/ventes.MCD", 1, "ventes_2"},
        {"/c/ Ventes .mcd", 1, "Ventes_3"},
        {"/a/VENTES.mld", 3, "VENTES"},
        {"/d/Autre", 1, "Autre"},
    };
    for (const Case& c : cases) {
        CProjectDocument* entry = NewEntry(c.path, c.kind);
        // The name is chosen before the entry is added, so it is compared with the entries already
        // there.
        project.MakeUniqueDocumentName(entry, c.path);
        EXPECT_EQ(entry->GetName(), CString(c.name)) << c.path;
        ASSERT_EQ(project.AddDocument(entry), 1) << c.path;
    }
    // One entry per path, whatever its case.
    CProjectDocument* again = NewEntry("/A/ventes.MCD", 1);
    // The path differs from "/a/VENTES.mcd" in case alone. The refusal leaves the entry with the
    // test, which deletes it.
    EXPECT_EQ(project.AddDocument(again), 0);
    delete again;
    EXPECT_EQ(project.FindDocumentByName("ventes_2", project.FindDocument("/a/VENTES.mcd"))->GetPathName(),
              CString("/b/ventes.MCD"));
    // The second argument sets the kind to search and is itself left out. The .mld entry is also
    // called VENTES but has another kind, so nothing is found.
    EXPECT_EQ(project.FindDocumentByName("VENTES", project.FindDocument("/a/VENTES.mcd")), nullptr);
}

TEST_F(ProjectFile, AMergeAddsEachModelOnceWithItsHeader)
{
    const std::string a = SaveModel("A.mcd", "CLIENT");
    const std::string b = SaveModel("B.mcd", "PRODUIT");
    {
        CProject file;
        file.SetPath(ProjectPath().c_str());
        file.AddDocument(NewEntry(a, 1, "A"));
        file.AddDocument(NewEntry(b, 1, "B"));
        ASSERT_EQ(file.Save(), 1);
    }
    CProject& workspace = GetWorkspaceProject();
    // The second pass merges the same file again. It still answers 1, but the paths are known by
    // then, so the counts stay at 2.
    for (int time = 0; time < 2; ++time) {
        CProject loaded;
        loaded.SetPath(ProjectPath().c_str());
        ASSERT_EQ(loaded.Load(TRUE), CProject::kLoaded);
        EXPECT_EQ(loaded.MergeIntoCurrentProject(), 1);
    }
    EXPECT_EQ(workspace.GetDocumentCount(), 2);
    EXPECT_EQ(workspace.GetModelHeaderCount(), 2);
    const CProjectDocument* entry = workspace.FindDocument(b.c_str());
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetHeader(), nullptr);
    EXPECT_NE(entry->GetHeader()->FindRegistrationByName(CEntite::kTypeCode, "PRODUIT"), nullptr);
    // Both loaded projects are destroyed by now, so the merged entry must belong to the workspace
    // and not point back to them.
    EXPECT_EQ(entry->GetProject(), &workspace);
    EXPECT_EQ(workspace.GetModelDisplayName(b.c_str(), FALSE), CString("B"));
    EXPECT_TRUE(m_shown.empty());
}

// A project file that is no plain file (a pipe nobody writes, a link to an
// endless device) is refused at once and reported by name.
TEST_F(ProjectFile, WhatIsNoProjectFileIsRefusedWithAMessage)
{
    const vtest::NotPlainFiles others(m_dir, "Ventes", ".PRJ");
    for (const std::string& path : others.Both()) {
        SCOPED_TRACE(path);
        // The load runs in a child, with a limit of 5, so an open or read that blocks cannot hold
        // up the whole test run.
        const int result = vtest::RunInChild(
            [&] {
                CProject project;
                project.SetPath(path.c_str());
                const WORD loaded = project.Load(TRUE);
                // Messages recorded in the child do not reach this process, so they are checked
                // here and folded into the result. Adding 100 makes the comparison fail and still
                // shows what Load answered.
                return m_shown.size() == 1 && m_shown[0].find(path) != std::string::npos ? loaded : 100 + loaded;
            },
            5);
        EXPECT_EQ(result, CProject::kOpenFailed);
    }
}

TEST_F(ProjectFile, OnlyRegularFilesAreReadAsModelHeaders)
{
    ::mkdir(m_dir.File("dossier.mcd").c_str(), 0755);
    EXPECT_EQ(CProject::ReadModelHeader(m_dir.File("dossier.mcd").c_str()), nullptr);
    EXPECT_EQ(CProject::ReadModelHeader("/dev/zero"), nullptr);
    // One message for each of the two refusals, the folder and the device.
    EXPECT_EQ(m_shown.size(), 2u);
}

} // namespace
