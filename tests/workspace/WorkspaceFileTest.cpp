// The workspace file: a fixture of every kind of entry read and written back
// byte for byte, the reader's cases (format errors and their line, empty and
// missing files, escaped names, older kinds), and a write that fails keeping
// the file and its copy.

#include "workspace/WorkspaceFile.h"

#include "document/DocumentHeader.h"
#include "document/ProjectMembership.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "workspace/ExplorerLienFichier.h"
#include "workspace/VrItem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The project and the explorer as the file sees them: models readable by
// path, each with its sub-models, and the names they are filed under.
class WorkspaceHostDouble : public CWorkspaceFileHost {
public:
    // Builds a header in memory and files it under the exact path the reader will ask for. The
    // double keeps ownership and the caller gets a plain pointer, valid as long as the double. A
    // second call with the same path destroys the first header.
    CDocumentHeader* AddModel(const std::string& path, const std::vector<const char*>& subModels)
    {
        auto header = std::make_unique<CDocumentHeader>();
        CFileStatus status;
        std::strncpy(status.m_szFullName, path.c_str(), sizeof status.m_szFullName - 1);
        header->SetFileStatus(status);
        WORD code = 0;
        for (const char* name : subModels) {
            auto* entry = new CProjectVue(header.get());
            // Codes run from 1 in list order: {"Général", "Saisie"} gives Général 1 and Saisie 2.
            entry->SetCode(++code);
            entry->SetName(name);
            header->AddProjectVue(entry);
        }
        // The pointer is taken before the move, which leaves header empty.
        CDocumentHeader* raw = header.get();
        m_readable[path] = std::move(header);
        return raw;
    }

    // Answers from the headers filed by AddModel, and null stands for a model that can't be read.
    // The same path gives the same header each time, so a second opening overwrites the name and
    // kind noted for the first.
    CDocumentHeader* OpenModelHeader(const CString& path, const CString& name, WORD kind) override
    {
        // Logged before the lookup, so that failed requests show too and an empty list proves that
        // the reader asked for no model at all.
        opened.push_back(path.Bytes());
        auto found = m_readable.find(path.Bytes());
        if (found == m_readable.end())
            return nullptr;
        // A header read from its file knows the path it was read from.
        CFileStatus status = found->second->GetFileStatus();
        std::strncpy(status.m_szFullName, path.GetString(), sizeof status.m_szFullName - 1);
        found->second->SetFileStatus(status);
        // The name comes from the workspace line, not from the model. GetModelEntryName hands it
        // back when the tree is formatted, which is how a model's name survives the round trip.
        names[found->second.get()] = name;
        kinds[found->second.get()] = kind;
        return found->second.get();
    }
    // No mockup can be opened here, so a mockup line must become a kMissingMockup placeholder.
    CObject* OpenMockup(const CString&, const CString&) override { return nullptr; }
    // A fixed number that the fixture test finds again in m_wImage, which shows that a linked
    // file's image was asked of the host.
    short GetLinkedFileImage(const CString&) override { return 42; }
    BOOL GetModelEntryName(const CDocumentHeader* header, CString& name) const override
    {
        // A header that never went through OpenModelHeader has no name here: the answer is FALSE
        // and name stays as it was.
        auto found = names.find(header);
        if (found == names.end())
            return FALSE;
        name = found->second;
        return TRUE;
    }
    BOOL GetMockupEntry(const CObject*, CString&, CString&) const override { return FALSE; }

    std::vector<std::string> opened;
    std::map<const CDocumentHeader*, CString> names;
    std::map<const CDocumentHeader*, WORD> kinds;

private:
    // Owns the headers; the model items of a tree only point to them.
    std::map<std::string, std::unique_ptr<CDocumentHeader>> m_readable;
};

// Replaces from left to right and resumes after the inserted text, so a replacement that contains
// the searched text is not replaced again. With "%DIR%/a" and "/tmp/x" the match at 0 gives
// "/tmp/x/a" and the search goes on at 6. The searched text must not be empty, as it would then
// match at every place without end.
std::string Substitute(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Takes the bytes as they are, with no conversion of line ends or encoding, so comparing two
// results is a comparison byte for byte.
std::string FileText(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// Gives null past the last child, so a test can assert on the result instead of reading beyond the
// vector. The item itself must not be null.
const CVrItem* Child(const CVrItem* item, size_t index)
{
    return index < item->Children().size() ? item->Children()[index] : nullptr;
}

class WorkspaceFileTest : public ::testing::Test {
protected:
    // The subdirectory exists in every test of this fixture, and so counts in any listing of the
    // directory.
    void SetUp() override { ::mkdir(m_dir.File("modeles").c_str(), 0755); }

    std::string WorkspacePath() const { return m_dir.File("W.ws"); }

    // Reads `text` as the workspace file; the root, if any, into m_root.
    WORD ReadText(const std::string& text)
    {
        CWorkspaceFile file(m_host, WorkspacePath().c_str());
        CVrItem* root = nullptr;
        const WORD result = file.ReadText(CString::FromAnsi(text), root);
        // Takes over the new tree and deletes the one of the previous read, so pointers into the
        // old tree end here. A read that fails may still give a root with the entries before the
        // error; a null root leaves m_root empty.
        m_root.reset(root);
        m_errorLine = file.GetErrorLine();
        return result;
    }

    // Needs a tree in m_root, so a ReadText that gave a root must come first. The file object is a
    // new one and carries nothing over from the reading.
    CString Format(const CString& name)
    {
        CWorkspaceFile file(m_host, WorkspacePath().c_str());
        return file.FormatWorkspace(name, *m_root, CWorkspaceEntries());
    }

    vtest::TempDir m_dir;
    // Declared before m_root and therefore destroyed after it: the headers are still there while
    // the tree that points to them is deleted.
    WorkspaceHostDouble m_host;
    // Catches the message boxes raised during a test, so they can be counted and their text
    // compared.
    CMessageBoxRecorder m_boxes;
    std::unique_ptr<CVrItem> m_root;
    UINT m_errorLine = 0;
};

const char* const kHeader = "@vernum 2\r\n@code VR_WORKSPACE\r\n@nom \"W\"\r\n";

} // namespace

// Reads the fixture, checks the tree, then writes that tree over the same file. The byte
// comparison covers what the single checks leave out, such as field order, quoting and line ends.
TEST_F(WorkspaceFileTest, AFixtureOfEveryKindOfEntryIsWrittenBackByteForByte)
{
    const std::string dir = m_dir.Path();
    m_host.AddModel(dir + "/M1.mcd", {"Général", "Saisie"});
    m_host.AddModel(dir + "/modeles/M2.mcd", {"Vue A"});
    // The files can be empty because the content of a model comes from the host. They must exist
    // as regular files all the same, or the reader makes placeholders without asking the host.
    vtest::WriteAll(dir + "/M1.mcd", "");
    vtest::WriteAll(dir + "/modeles/M2.mcd", "");
    vtest::WriteAll(dir + "/notes.txt", "notes");
    const std::string fixture =
        Substitute(FileText(std::string(VANDREL_TEST_DATA_DIR) + "/workspace/Fixture.ws"), "%DIR%", dir);
    // The fixture holds %DIR% where a full path belongs, since the temporary directory differs
    // from run to run. The file written here is the text after the replacement, and the later
    // comparison uses that same text.
    vtest::WriteAll(WorkspacePath(), fixture);

    CWorkspaceFile file(m_host, WorkspacePath().c_str());
    CVrItem* root = nullptr;
    CFileStatus status;
    ASSERT_EQ(file.Read(TRUE, root, status), kWorkspaceRead);
    m_root.reset(root);
    EXPECT_TRUE(m_boxes.MessageBoxes().empty());
    EXPECT_EQ(status.m_size, static_cast<LONG>(fixture.size()));
    EXPECT_EQ(m_root->m_strLabel, CString::FromAnsi("Ventes \"Nord\" \\ Sud"));

    // The tree read: a group with its description, the models under it with
    // their sub-models where the lines put them, the placeholders.
    const CVrItem* group = Child(m_root.get(), 0);
    ASSERT_TRUE(group);
    const auto* groupObject = static_cast<CVrGroupe*>(group->GetDataObject());
    EXPECT_EQ(groupObject->m_strDescription, CString("Première ligne\r\nDeuxième ligne\r\nTroisième ligne"));
    EXPECT_EQ(groupObject->m_nGroupKind, CVrGroupe::kUnderWorkspace);
    const CVrItem* model = Child(group, 0);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->m_nKind, 103);
    // The name noted by the host is the one on the model's line, which need not resemble its file
    // name.
    EXPECT_EQ(m_host.names[static_cast<CDocumentHeader*>(model->GetDataObject())], CString("Modèle des commandes"));
    const CVrItem* screens = Child(model, 0);
    ASSERT_TRUE(screens && Child(screens, 0));
    // Saisie comes before Général although the model lists them the other way round: the lines of
    // the file decide the place, not the codes.
    EXPECT_EQ(Child(screens, 0)->m_strLabel, CString("Saisie"));
    EXPECT_EQ(Child(model, 1)->m_strLabel, CString("Général"));
    const auto* otherSubModel = static_cast<CExplorerLienFichier*>(Child(group, 1)->GetDataObject());
    EXPECT_EQ(otherSubModel->m_nRole, CExplorerLienFichier::kMissingSubModel);
    const auto* gone = static_cast<CExplorerLienFichier*>(Child(group, 2)->GetDataObject());
    EXPECT_EQ(gone->m_nRole, CExplorerLienFichier::kMissingModel);
    EXPECT_EQ(gone->m_wImage, 19);
    EXPECT_EQ(gone->m_nReferenceOnly, 1);
    const auto* stocks = static_cast<CDocumentHeader*>(Child(m_root.get(), 1)->GetDataObject());
    EXPECT_EQ(stocks->GetReferenceOnly(), 1u);
    EXPECT_EQ(m_host.kinds[stocks], 1);
    const auto* mockup = static_cast<CExplorerLienFichier*>(Child(m_root.get(), 2)->GetDataObject());
    EXPECT_EQ(mockup->m_nRole, CExplorerLienFichier::kMissingMockup);
    const auto* notes = static_cast<CExplorerLienFichier*>(Child(m_root.get(), 3)->GetDataObject());
    EXPECT_EQ(notes->m_nRole, CExplorerLienFichier::kLinkedFile);
    EXPECT_EQ(notes->m_wImage, 42);

    // Written back through the file: the same bytes, and no copy left
    // without the backup option.
    CFileStatus written;
    ASSERT_TRUE(file.Write(file.FormatWorkspace(m_root->m_strLabel, *m_root, CWorkspaceEntries()), FALSE, written));
    EXPECT_EQ(FileText(WorkspacePath()), fixture);
    // The status filled in by Write must describe the file after the writing. Were it taken
    // earlier, the next check for changes would take the program's own save for someone else's.
    EXPECT_FALSE(HasFileChanged(written, [&] {
        CFileStatus now;
        CFile::GetStatus(WorkspacePath().c_str(), now);
        return now;
    }()));
    struct stat st;
    EXPECT_NE(::stat((WorkspacePath() + ".bak").c_str(), &st), 0);
}

TEST_F(WorkspaceFileTest, TheReaderRefusesWhatDoesNotFollowTheFormatOnTheLineItIsOn)
{
    const struct {
        const char* what;
        std::string text;
        WORD result;
        UINT line; // 0: no message
        size_t rootChildren;
    } cases[] = {
        {"a name without its quotes", "@vernum 2\n@code VR_WORKSPACE\n@nom W\n", kWorkspaceBadFormat, 3, 0},
        {"a version without its value", "@vernum\n@code VR_WORKSPACE\n@nom \"W\"\n", kWorkspaceBadFormat, 1, 0},
        {"a file kind in lower case", "@vernum x\n@code vr_workspace\n@nom \"W\"\n", kWorkspaceRead, 0, 0},
        {"the header lines alone", kHeader, kWorkspaceRead, 0, 0},
        {"a file that stops before its name", "@vernum 2\n@code VR_WORKSPACE\n", kWorkspaceBadFormat, 3, 0},
        {"depth 1 then 3", std::string(kHeader) + "@i 1 @t 102 @g 1 @n \"G\"\n@d \"\"\n@i 3 @t 102 @g 1 @n \"H\"\n",
         kWorkspaceBadFormat, 6, 1},
        {"depth 3 back to 1",
         std::string(kHeader) + "@i 1 @t 102 @g 1 @n \"G\"\n@i 2 @t 102 @g 1 @n \"H\"\n@i 3 @t 102 @g 1 @n \"I\"\n"
                                "@i 1 @t 102 @g 1 @n \"J\"\n",
         kWorkspaceRead, 0, 2},
        {"depth 0", std::string(kHeader) + "@i 0 @t 102 @g 1 @n \"G\"\n", kWorkspaceBadFormat, 4, 0},
        {"a depth that is no number", std::string(kHeader) + "@i x @t 102 @g 1 @n \"G\"\n", kWorkspaceBadFormat, 4, 0},
        {"an empty line", std::string(kHeader) + "@i 1 @t 102 @g 1 @n \"G\"\n\n@i 1 @t 102 @g 1 @n \"H\"\n",
         kWorkspaceBadFormat, 5, 1},
        {"kind 0", std::string(kHeader) + "@i 1 @t 0 @n \"G\"\n", kWorkspaceBadFormat, 4, 0},
        {"an unknown kind", std::string(kHeader) + "@i 1 @t 107 @n \"G\"\n", kWorkspaceBadFormat, 4, 0},
        {"group type 5", std::string(kHeader) + "@i 1 @t 102 @g 5 @n \"G\"\n", kWorkspaceBadFormat, 4, 0},
        {"more after a group's name", std::string(kHeader) + "@i 1 @t 102 @g 1 @n \"G\" x\n", kWorkspaceBadFormat, 4, 0},
        {"a line that is no entry", std::string(kHeader) + "@x \"G\"\n", kWorkspaceBadFormat, 4, 0},
        {"comments between fields",
         std::string(kHeader) + "@i 1 /* depth */ @t 102 @g 1 @n \"G\" -- the group\n", kWorkspaceRead, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A recorder for each case starts its count at zero, so a message from one case can't pass
        // for that of the next.
        CMessageBoxRecorder boxes;
        EXPECT_EQ(ReadText(c.text), c.result);
        if (c.line) {
            ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
            CString expected;
            expected.Format("Format de fichier incorrect (ligne %u) !", c.line);
            EXPECT_EQ(boxes.MessageBoxes()[0].text, expected);
        } else {
            EXPECT_TRUE(boxes.MessageBoxes().empty());
        }
        // No root and a root without children both count as 0 here; the table does not tell them
        // apart.
        EXPECT_EQ(m_root ? m_root->Children().size() : 0u, c.rootChildren);
    }
}

TEST_F(WorkspaceFileTest, AnEmptyFileGivesTwoAndAMissingOneOneWithoutAFormatMessage)
{
    // Stays null through both reads. A root set for the empty file would show in the check below.
    CVrItem* root = nullptr;
    CFileStatus status;
    vtest::WriteAll(WorkspacePath(), "");
    EXPECT_EQ(CWorkspaceFile(m_host, WorkspacePath().c_str()).Read(TRUE, root, status), kWorkspaceEmpty);
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(m_boxes.MessageBoxes().empty());
    EXPECT_EQ(CWorkspaceFile(m_host, m_dir.File("none.ws").c_str()).Read(FALSE, root, status), kWorkspaceNotFound);
    EXPECT_TRUE(m_boxes.MessageBoxes().empty());
}

TEST_F(WorkspaceFileTest, NamesWithQuotesAndBackslashesAndDescriptionsReadBackUnchanged)
{
    // The name has quotes inside and a backslash at its very end, where it meets the closing quote
    // in the file. A writer that left either as it is would end the name too early or too late.
    const CString name = CString::FromAnsi("A \"quoted\" C:\\dir\\ end\\");
    // The header alone gives a root without children, on which the groups are hung.
    ASSERT_EQ(ReadText(kHeader), kWorkspaceRead);
    const struct {
        const char* description;
        const char* readBack;
    } descriptions[] = {
        {"", ""},
        {"one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree"},
        // A line feed alone cuts the line without taking its last character.
        {"ab\ncd", "ab\r\ncd"},
    };
    for (const auto& d : descriptions) {
        // The group belongs to the data of a kind 102 item, and the item to the root, so deleting
        // the root frees all three.
        auto* group = new CVrGroupe;
        group->m_strName = name;
        group->m_strDescription = d.description;
        group->m_nGroupKind = CVrGroupe::kUnderWorkspace;
        auto* item = new CVrItem;
        item->Set(name, 102, new CVrItemData(group));
        m_root->AddChild(item);
    }
    const CString text = Format(name);
    // This read replaces m_root and deletes the groups built above. From here on only the table
    // may be used for comparison.
    ASSERT_EQ(ReadText(text.Bytes()), kWorkspaceRead);
    EXPECT_EQ(m_root->m_strLabel, name);
    ASSERT_EQ(m_root->Children().size(), std::size(descriptions));
    for (size_t i = 0; i < std::size(descriptions); ++i) {
        const auto* group = static_cast<CVrGroupe*>(m_root->Children()[i]->GetDataObject());
        EXPECT_EQ(group->m_strName, name);
        EXPECT_EQ(group->m_strDescription.Bytes(), descriptions[i].readBack);
    }
    // The second text equals the first even though "ab\ncd" came back as "ab\r\ncd": both forms
    // are written as the same two lines, so saving again changes nothing.
    EXPECT_EQ(Format(name), text);
}

TEST_F(WorkspaceFileTest, OlderKindsAndLinesThatBelongToNothing)
{
    const std::string dir = m_dir.Path();
    // The reader is given "M1.mcd" but the host knows only the full path, so the model is found
    // only if the name is resolved against the workspace's directory.
    m_host.AddModel(dir + "/M1.mcd", {"A", "B"});
    vtest::WriteAll(dir + "/M1.mcd", "");
    // Kind 101 is a group of models; "@d" after a model is dropped; a
    // sub-model line names its model's sub-model; the unplaced ones follow.
    ASSERT_EQ(ReadText(std::string(kHeader) + "@i 1 @t 101 @n \"Note\"\n"
                                              "@i 2 @t 103 @f \"M1.mcd\" @n \"M1\" @o 0\n"
                                              "@d \"dropped\"\n"
                                              "@i 3 @t 104 @f \"M1.mcd\" @n \"b\"\n"
                                              "@i 3 @t 104 @f \"M1.mcd\" @n \"unknown\"\n"
                                              "@i 1 @t 102 @g 3 @n \"Three\"\n"),
              kWorkspaceRead);
    const CVrItem* note = Child(m_root.get(), 0);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->m_nKind, 102);
    const auto* group = static_cast<CVrGroupe*>(note->GetDataObject());
    EXPECT_EQ(group->m_strName, CString("Note"));
    EXPECT_EQ(group->m_nGroupKind, CVrGroupe::kUnderWorkspace);
    // The "@d" line follows a model, and its text must not slip into the group above that model.
    EXPECT_TRUE(group->m_strDescription.IsEmpty());
    const CVrItem* model = Child(note, 0);
    ASSERT_TRUE(model);
    // Three names meet here and two children result. The line "b" finds B regardless of case and
    // takes the model's spelling, "unknown" leaves nothing, and A, which no line placed, comes
    // after B.
    ASSERT_EQ(model->Children().size(), 2u);
    EXPECT_EQ(model->Children()[0]->m_strLabel, CString("B"));
    EXPECT_EQ(model->Children()[1]->m_strLabel, CString("A"));
    // Group type 3 is accepted and becomes kUnderWorkspace, whereas type 5 is a format error in
    // the table above.
    EXPECT_EQ(static_cast<CVrGroupe*>(Child(m_root.get(), 1)->GetDataObject())->m_nGroupKind,
              CVrGroupe::kUnderWorkspace);
}

TEST_F(WorkspaceFileTest, OnlyRegularFilesAreReadAsModelsAndLinkedFilesFallBackOnTheirFullPath)
{
    // A second directory, so that "far.txt" is not beside the workspace and only the full path in
    // "@fc" can lead to it.
    vtest::TempDir elsewhere;
    vtest::WriteAll(elsewhere.File("far.txt"), "far");
    ::mkdir(m_dir.File("folder.mcd").c_str(), 0755);
    ASSERT_EQ(ReadText(std::string(kHeader) + "@i 1 @t 103 @f \"/dev/zero\" @n \"Z\" @o 0\n"
                                              "@i 1 @t 103 @f \"folder.mcd\" @n \"F\" @o 0\n"
                                              "@i 1 @t 118 @f \"far.txt\" @fc \"" +
                       elsewhere.File("far.txt") + "\" @n \"Far\"\n@i 1 @t 118 @f \"gone.txt\" @fc \"/nowhere/gone.txt\" @n \"G\"\n"),
              kWorkspaceRead);
    // Neither the device nor the directory may reach the host. Reading /dev/zero as a model would
    // never come to an end.
    EXPECT_TRUE(m_host.opened.empty());
    ASSERT_EQ(m_root->Children().size(), 4u);
    for (size_t i : {0u, 1u})
        EXPECT_EQ(static_cast<CExplorerLienFichier*>(Child(m_root.get(), i)->GetDataObject())->m_nRole,
                  CExplorerLienFichier::kMissingModel);
    const auto* far = static_cast<CExplorerLienFichier*>(Child(m_root.get(), 2)->GetDataObject());
    // The item keeps the path that was found, not the short name on its line.
    EXPECT_EQ(far->m_strPath, CString(elsewhere.File("far.txt").c_str()));
    EXPECT_EQ(far->m_nRole, CExplorerLienFichier::kLinkedFile);
    // With neither path leading to a file the entry is kept as a placeholder instead of being
    // dropped.
    EXPECT_EQ(static_cast<CExplorerLienFichier*>(Child(m_root.get(), 3)->GetDataObject())->m_nRole,
              CExplorerLienFichier::kMissingFile);
}

TEST_F(WorkspaceFileTest, AFailedWriteKeepsTheFileAndItsCopy)
{
    vtest::WriteAll(WorkspacePath(), "old workspace");
    vtest::WriteAll(WorkspacePath() + ".bak", "older copy");
    CWorkspaceFile file(m_host, WorkspacePath().c_str());
    CFileStatus status;
    {
        // The limit of 8 bytes makes the write of 64 fail partway. The block ends the limit before
        // the later write, which has to succeed.
        vtest::FileSizeLimit full(8);
        EXPECT_FALSE(file.Write(CString(std::string(64, 'x')), TRUE, status));
    }
    ASSERT_EQ(m_boxes.MessageBoxes().size(), 1u);
    EXPECT_NE(m_boxes.MessageBoxes()[0].text.Find(WorkspacePath().c_str()), -1);
    EXPECT_EQ(FileText(WorkspacePath()), "old workspace");
    EXPECT_EQ(FileText(WorkspacePath() + ".bak"), "older copy");
    // The three are the workspace, its copy and the subdirectory made by SetUp.
    EXPECT_EQ(vtest::Listing(m_dir.Path()).size(), 3u); // no temporary left, besides "modeles"
    // With the backup option the previous file becomes the copy.
    ASSERT_TRUE(file.Write("new", TRUE, status));
    EXPECT_EQ(FileText(WorkspacePath()), "new");
    // The copy holds what the file held just before this write, and the older copy is gone. The
    // failed attempt must therefore not have moved the file already.
    EXPECT_EQ(FileText(WorkspacePath() + ".bak"), "old workspace");
}

// A ".bak" planted as a symbolic link beside the workspace is replaced by
// the copy: the file it points to stays as it was.
TEST_F(WorkspaceFileTest, APlantedBackupLinkLeavesItsTargetUntouched)
{
    // The target lies in a directory of its own, away from the workspace, so a write through the
    // link would be seen there.
    vtest::TempDir home;
    const std::string victim = home.File(".bashrc");
    vtest::WriteAll(victim, "the user's own");
    vtest::WriteAll(WorkspacePath(), "old workspace");
    ::symlink(victim.c_str(), (WorkspacePath() + ".bak").c_str());
    CWorkspaceFile file(m_host, WorkspacePath().c_str());
    CFileStatus status;
    ASSERT_TRUE(file.Write("new", TRUE, status));
    EXPECT_EQ(FileText(victim), "the user's own");
    struct stat st;
    // lstat looks at the entry itself. stat would follow a link left in place and report its
    // target, also a regular file, so the check would pass wrongly.
    ASSERT_EQ(::lstat((WorkspacePath() + ".bak").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(FileText(WorkspacePath() + ".bak"), "old workspace");
    EXPECT_EQ(FileText(WorkspacePath()), "new");
}

// A workspace that is no plain file (a pipe, a link to an endless device)
// is refused at once with a message naming it, and so is one larger than
// any workspace: nothing is read, and the explorer closes it as unreadable.
TEST_F(WorkspaceFileTest, WhatIsNoWorkspaceFileIsRefusedWithAMessage)
{
    const vtest::NotPlainFiles others(m_dir, "W", ".ws");
    const std::string large = m_dir.File("large.ws");
    // The file starts with a good header and is then stretched to 65 MiB, so its size has to be
    // the reason for the refusal and not its format.
    vtest::WriteAll(large, kHeader);
    ::truncate(large.c_str(), 65LL << 20);
    for (const std::string& path : {others.pipe, others.endless, large}) {
        SCOPED_TRACE(path);
        // Runs in a child process, so a read that blocks on the pipe or never ends on the device
        // can't hold up the whole test run.
        const int result = vtest::RunInChild(
            [&] {
                CMessageBoxRecorder boxes;
                CWorkspaceFile file(m_host, path.c_str());
                CVrItem* root = nullptr;
                CFileStatus status;
                const WORD read = file.Read(TRUE, root, status);
                delete root;
                const bool named = boxes.MessageBoxes().size() == 1 &&
                                   boxes.MessageBoxes()[0].text.Find(CString::FromUtf8(path)) >= 0;
                // Only this number comes back from the child, so it carries both answers: the
                // plain result when exactly one message named the path, else the result plus 100,
                // which can't equal the expected code.
                return named ? read : 100 + read;
            },
            5);
        EXPECT_EQ(result, kWorkspaceOpenError);
    }
}
