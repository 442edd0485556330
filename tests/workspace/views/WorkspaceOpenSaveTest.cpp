// The explorer's workspace operations: a workspace of two models opened and
// saved back byte for byte, a save that has no path yet, the lock between
// two holders and the change detection, a failed save, the changed-file
// notice before a model is saved, a modified workspace's closing, and a
// model of the workspace opened and closed while the workspace is saved.

#include "workspace/views/ExplorerView.h"

#include "workspace/views/WorkspaceDialogs.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/WorkspaceNotifier.h"
#include "platform/core/File.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/WorkspaceHostAdapter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Working from bytes keeps CR LF pairs and embedded zeros as they are on disk. The iterator
// constructor takes the whole range, where a C string would end at the first zero; the model files
// compared below are binary and one gets zeros appended.
std::string FileText(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// Gives each test its own directory, settings, window and explorer view. Message boxes are never
// shown to a user: their texts pile up in m_texts and their answers come from the front of
// m_answers. A test therefore scripts a conversation by filling m_answers before the call and
// proves silence by finding m_texts empty.
class WorkspaceOpenSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame.CreateEx(0, "", "Vandrel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0);
        m_view = new CExplorerView;
        // A failure here skips the test body, but TearDown still runs, which is why m_view is
        // assigned before the check.
        ASSERT_TRUE(m_view->Create(&m_frame, CRect(0, 0, 300, 400), 1));
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) {
            m_texts.push_back(request.text.ToUtf8());
            // An unexpected box does not fail by itself: with no answer queued it gets the default
            // for its type. Only a check on m_texts reveals it.
            if (m_answers.empty())
                return DefaultMessageBoxAnswer(request.type);
            const int answer = m_answers.front();
            m_answers.erase(m_answers.begin());
            return answer;
        });
    }
    // A pane's view: its window's end leaves the object to its owner.
    void TearDown() override
    {
        // The window goes first, while the view object it contains still exists; deleting the view
        // before would leave the frame with a child whose object is gone.
        m_frame.DestroyWindow();
        delete m_view;
    }

    // A conceptual model file; its sub-models' names in the header's order.
    std::string SaveModel(const std::string& name, std::vector<std::string>& subModels)
    {
        const std::string path = m_dir.File(name);
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        // Read after the save, from the document's own header. The names are appended and the
        // vector is never cleared, so a caller that reuses one vector collects both sets.
        const CObList& entries = doc.GetHeader()->GetProjectVues();
        for (POSITION pos = entries.GetHeadPosition(); pos;)
            subModels.push_back(static_cast<CProjectVue*>(entries.GetNext(pos))->GetName().ToUtf8());
        return path;
    }

    // W.ws: group G (two description lines) holding M1 with its sub-models,
    // M2 under the root, and a linked file.
    std::string WriteWorkspace()
    {
        std::vector<std::string> first, second;
        SaveModel("M1.mcd", first);
        SaveModel("M2.mcd", second);
        vtest::WriteAll(m_dir.File("notes.txt"), "notes");
        // The number after @i is the depth in the tree: G is at 1, M1 at 2 inside it and M1's
        // sub-models at 3. M2 stands at 1, so its sub-models are at 2. A line belongs to the
        // nearest shallower line above it, so the order of the lines matters.
        std::string text = "@vernum 2\r\n@code VR_WORKSPACE\r\n@nom \"Ventes\"\r\n"
                           "@i 1 @t 102 @g 1 @n \"G\"\r\n@d \"un\"\r\n@d \"deux\"\r\n"
                           "@i 2 @t 103 @f \"M1.mcd\" @n \"M1\" @o 0\r\n";
        for (const std::string& name : first)
            text += "@i 3 @t 104 @f \"M1.mcd\" @n \"" + name + "\"\r\n";
        // The @o value is what the first test reads back as GetReferenceOnly() == 1 on M2's
        // header; M1 carries 0.
        text += "@i 1 @t 103 @f \"M2.mcd\" @n \"M2\" @o 1\r\n";
        for (const std::string& name : second)
            text += "@i 2 @t 104 @f \"M2.mcd\" @n \"" + name + "\"\r\n";
        // This line holds the full path of the linked file, which changes with the temporary
        // directory. That is why the text is built at run time and returned: it serves as the
        // expected content after a save.
        text += "@i 1 @t 118 @f \"notes.txt\" @fc \"" + m_dir.File("notes.txt") + "\" @n \"Notes\"\r\n";
        vtest::WriteAll(Path(), text);
        return text;
    }

    std::string Path() const { return m_dir.File("W.ws"); }

    // Declared first, so it is built before the driver, the frame and the view and destroyed after
    // them; their whole life falls within the isolated settings.
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    CUiTestDriver m_driver;
    CWnd m_frame;
    CExplorerView* m_view = nullptr;
    std::vector<std::string> m_texts;
    // Consumed from the front, one per box; answers left over from one step would be given to the
    // next.
    std::vector<int> m_answers;
};

// Compared whole with the UTF-8 text of the box, so accents, line break and spacing all count. The
// purpose given to LockWorkspace chooses between this question and the next.
const char* const kLockedForChange = "Vous ne pouvez pas modifier l'espace de travail car il est actuellement "
                                     "verrouillé par un autre utilisateur.\nVoulez-vous réessayer ?";
const char* const kLockedForSave = "Vandrel ne peut enregistrer l'espace de travail car il est actuellement "
                                   "verrouillé par un autre utilisateur.\nVoulez-vous réessayer ?";

} // namespace

// The workspace is written by hand and must come back identical, so a change in the order of the
// records, the quoting or the line ends made by a save shows as a difference. Opening alone must
// neither mark it modified nor take its lock.
TEST_F(WorkspaceOpenSave, AWorkspaceOfTwoModelsOpensAndSavesBackByteForByte)
{
    const std::string text = WriteWorkspace();
    m_view->OpenWorkspace(Path().c_str());
    EXPECT_TRUE(m_texts.empty());
    EXPECT_EQ(m_view->GetWorkspaceName(), CString("Ventes"));
    EXPECT_FALSE(m_view->IsModified());
    EXPECT_FALSE(m_view->IsWorkspaceLocked());
    CProject& project = m_view->GetProject();
    ASSERT_TRUE(project.FindDocument(m_dir.File("M1.mcd").c_str()));
    EXPECT_EQ(project.FindDocument(m_dir.File("M2.mcd").c_str())->GetName(), CString("M2"));
    EXPECT_EQ(project.FindModelHeader(m_dir.File("M2.mcd").c_str())->GetReferenceOnly(), 1u);

    COptionsGenerales* options = GetOptionsGenerales();
    ASSERT_TRUE(options);
    const BOOL backup = options->GetBackupFile();
    // FALSE has to come first: the pass with TRUE leaves a .bak file behind, and a later pass
    // without the option would find it and fail.
    for (const BOOL keep : {FALSE, TRUE}) {
        SCOPED_TRACE(keep);
        options->SetBackupFile(keep);
        // Set again in each pass, since the save before cleared it and the check on IsModified
        // would otherwise prove nothing.
        m_view->SetModified();
        m_view->SaveWorkspace(FALSE);
        EXPECT_TRUE(m_texts.empty());
        EXPECT_FALSE(m_view->IsModified());
        EXPECT_EQ(FileText(Path()), text);
        // The previous file is kept as the copy only with the backup option.
        struct stat st;
        EXPECT_EQ(::stat((Path() + ".bak").c_str(), &st) == 0, keep != FALSE);
    }
    // The options come from a global accessor and not from the fixture, so the value found at the
    // start is put back.
    options->SetBackupFile(backup);
}

TEST_F(WorkspaceOpenSave, ANewWorkspaceSavedAsksForItsFileAndTakesItsName)
{
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        EXPECT_EQ(request.title, CString("Sauvegarde de l'espace de travail"));
        CommonDialogAnswer answer;
        answer.result = IDOK;
        // Given without an extension on purpose: the path must become Achats.ws, while the
        // workspace takes the bare name Achats.
        answer.paths.push_back(m_dir.File("Achats").c_str());
        return answer;
    });
    m_view->SetModified();
    m_view->SaveWorkspace(FALSE);
    EXPECT_EQ(m_view->GetWorkspacePath(), CString(m_dir.File("Achats.ws").c_str()));
    EXPECT_EQ(m_view->GetWorkspaceName(), CString("Achats"));
    EXPECT_EQ(FileText(m_dir.File("Achats.ws")), "@vernum 2\r\n@code VR_WORKSPACE\r\n@nom \"Achats\"\r\n");
    // Save-as onto its own file writes nothing.
    vtest::WriteAll(m_dir.File("Achats.ws"), "kept");
    // The dialog handler answers with the same name again, which leads back to the current file.
    // The text "kept" is no workspace, so anything written would replace it.
    m_view->SaveWorkspace(TRUE);
    EXPECT_EQ(FileText(m_dir.File("Achats.ws")), "kept");
}

TEST_F(WorkspaceOpenSave, AChangeWaitsForTheOtherHolderAndIsRefusedOnceTheFileChanged)
{
    WriteWorkspace();
    m_view->OpenWorkspace(Path().c_str());
    // Another program holds the file: asked again while it holds it.
    CFile other;
    ASSERT_TRUE(other.OpenReservation(Path().c_str()));
    const struct {
        int purpose;
        const char* question;
    } cases[] = {{CExplorerView::kLockForChange, kLockedForChange}, {CExplorerView::kLockForSave, kLockedForSave}};
    for (const auto& c : cases) {
        m_texts.clear();
        // Traced: the first attempt is refused and asks, Yes tries again, the second refusal asks
        // again, No gives up. That makes two identical questions and the result 2, with no lock
        // taken.
        m_answers = {IDYES, IDNO};
        EXPECT_EQ(m_view->LockWorkspace(c.purpose), 2);
        EXPECT_EQ(m_texts, std::vector<std::string>(2, c.question));
        EXPECT_FALSE(m_view->IsWorkspaceLocked());
    }
    other.Close();
    m_texts.clear();
    EXPECT_EQ(m_view->LockWorkspace(CExplorerView::kLockForChange), 0);
    EXPECT_TRUE(m_view->IsWorkspaceLocked());
    // Released so that the next LockWorkspace has to take the lock anew and meets the rewritten
    // file.
    m_view->UnlockWorkspace();

    // Rewritten by another program within the same second, same size.
    CFileStatus before;
    ASSERT_TRUE(CFile::GetStatus(Path().c_str(), before));
    std::string changed = FileText(Path());
    changed[changed.find("Ventes")] = 'W';
    vtest::WriteAll(Path(), changed);
    // Nobody holds the file now, yet the result is 2 as for a held one; only the message tells the
    // two cases apart.
    EXPECT_EQ(m_view->LockWorkspace(CExplorerView::kLockForChange), 2);
    ASSERT_EQ(m_texts.size(), 1u);
    // rfind with position 0 returns 0 only when the text begins with these words, so the rest of
    // the message stays free.
    EXPECT_EQ(m_texts[0].rfind("L'espace de travail a été modifié par un autre utilisateur", 0), 0u);
    EXPECT_TRUE(m_view->FindChangesByOthers());
    // A save asks no lock question for it, but the changed-file notice; its Cancel keeps the workspace modified.
    m_view->SetModified();
    // Registered before the save because the dialog is modal: SaveWorkspace does not return until
    // the handler has ended it.
    m_driver.OnDialog(20128, [](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
    m_view->SaveWorkspace(FALSE);
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_EQ(FileText(Path()), changed);
}

TEST_F(WorkspaceOpenSave, AFailedSaveKeepsTheFileItsCopyAndTheChanges)
{
    const std::string text = WriteWorkspace();
    m_view->OpenWorkspace(Path().c_str());
    // A distinct old copy shows whether a failing save touches it; were it replaced by the current
    // file, the last check would see the workspace text instead.
    vtest::WriteAll(Path() + ".bak", "older copy");
    m_view->SetModified();
    {
        // The first two lines of the workspace already take 11 + 20 bytes, so the save cannot
        // complete under a limit of 16. The block confines the limit to the save.
        vtest::FileSizeLimit full(16);
        m_view->SaveWorkspace(FALSE);
    }
    ASSERT_EQ(m_texts.size(), 1u);
    EXPECT_NE(m_texts[0].find(Path()), std::string::npos);
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_EQ(m_view->GetWorkspacePath(), CString(Path().c_str()));
    EXPECT_EQ(FileText(Path()), text);
    EXPECT_EQ(FileText(Path() + ".bak"), "older copy");
}

TEST_F(WorkspaceOpenSave, AModelChangedByAnotherProgramAsksBeforeItIsSavedOver)
{
    WriteWorkspace();
    m_view->OpenWorkspace(Path().c_str());
    const CString model = m_dir.File("M1.mcd").c_str();
    EXPECT_TRUE(m_view->CanOverwrite(model));
    EXPECT_TRUE(m_view->CanOverwrite(CString(Path().c_str())));
    std::vector<std::string> ignored;
    SaveModel("M1.mcd", ignored);
    int shown = 0;
    // Cancel comes first: a refusal must not make the new file count as known, or the second pass
    // would ask nothing and shown would stay at 1.
    for (const int answer : {IDCANCEL, IDOK}) {
        m_driver.OnDialog(20128, [&](CDialog& dialog) {
            ++shown;
            dialog.EndDialog(answer);
        });
        EXPECT_EQ(m_view->CanOverwrite(model), answer == IDOK);
    }
    EXPECT_EQ(shown, 2);
}

TEST_F(WorkspaceOpenSave, AModelsOwnSaveMeetsTheChangedFileNoticeAndCancelKeepsItUnsaved)
{
    WriteWorkspace();
    m_view->OpenWorkspace(Path().c_str());
    auto noWorkspace = std::make_unique<CWorkspaceHostsInstallation>(nullptr);
    CWorkspaceHostAdapter::Install();
    const std::string model = m_dir.File("M1.mcd");
    {
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        ASSERT_TRUE(doc.OnOpenDocument(model.c_str()));
        // As in MFC, OnOpenDocument leaves the path to its caller, and DoFileSave needs one to
        // write to.
        doc.SetPathName(model.c_str());
        // As the project's opening does: the open model's header stands for its file.
        CProject& project = m_view->GetProject();
        project.AddModelHeader(doc.GetHeader());
        // Another program saves the model meanwhile.
        std::vector<std::string> ignored;
        SaveModel("M1.mcd", ignored);
        {
            std::ofstream grow(model, std::ios::binary | std::ios::app);
            // The same model saved again could have the same size; 512 more bytes make the file
            // differ from the one that was opened, and from what this document will write.
            grow << std::string(512, '\0');
        }
        const std::string theirs = FileText(model);
        doc.SetModifiedFlag(TRUE);
        int shown = 0;
        for (const int answer : {IDCANCEL, IDOK}) {
            SCOPED_TRACE(answer);
            m_driver.OnDialog(20128, [&](CDialog& dialog) {
                ++shown;
                dialog.EndDialog(answer);
            });
            EXPECT_EQ(doc.DoFileSave(), answer == IDOK);
            EXPECT_EQ(doc.IsModified(), answer == IDCANCEL);
            // Cancel leaves the other program's bytes on disk and the document modified; OK
            // replaces them and clears the flag.
            EXPECT_EQ(FileText(model) == theirs, answer == IDCANCEL);
        }
        EXPECT_EQ(shown, 2);
        // Its own save is the file it now knows: saving again asks nothing.
        doc.SetModifiedFlag(TRUE);
        EXPECT_TRUE(doc.DoFileSave());
        EXPECT_EQ(shown, 2);
        // The project holds the document's own header, not a copy, so it must let go of it before
        // the document ends with this block.
        project.RemoveModelHeader(doc.GetHeader());
    }
    noWorkspace.reset();
}

TEST_F(WorkspaceOpenSave, ClosingAModifiedWorkspaceAsksAndCancelKeepsIt)
{
    WriteWorkspace();
    m_view->OpenWorkspace(Path().c_str());
    m_view->SetModified();
    m_answers = {IDCANCEL};
    // 0 means the closing was given up, 1 below that it took place. No discards the changes, and
    // the view returns to its default name with an empty project.
    EXPECT_EQ(m_view->CloseWorkspace(), 0);
    ASSERT_EQ(m_texts.size(), 1u);
    EXPECT_EQ(m_texts[0], "Voulez-vous enregistrer les modifications de l'espace de travail actuel ?");
    EXPECT_TRUE(m_view->IsModified());
    EXPECT_EQ(m_view->GetWorkspacePath(), CString(Path().c_str()));
    m_answers = {IDNO};
    EXPECT_EQ(m_view->CloseWorkspace(), 1);
    EXPECT_TRUE(m_view->GetWorkspacePath().IsEmpty());
    EXPECT_EQ(m_view->GetWorkspaceName(), CString("Espace de travail"));
    EXPECT_EQ(m_view->GetProject().GetDocumentCount(), 0);
}

TEST_F(WorkspaceOpenSave, ARefreshKeepsAModifiedModelWhoseSaveThenMeetsTheChangedFileNotice)
{
    std::vector<std::string> subModels;
    const std::string model = SaveModel("M1.mcd", subModels);
    // The workspace lists no model, so the only header for M1 is the one added from the open
    // document.
    vtest::WriteAll(Path(), "@vernum 2\r\n@code VR_WORKSPACE\r\n@nom \"W\"\r\n");
    m_view->OpenWorkspace(Path().c_str());
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    ASSERT_TRUE(doc.OnOpenDocument(model.c_str()));
    CProject& project = m_view->GetProject();
    project.AddModelHeader(doc.GetHeader());
    doc.SetModifiedFlag(TRUE);
    // Another program saves the model meanwhile, larger.
    SaveModel("M1.mcd", subModels);
    {
        std::ofstream grow(model, std::ios::binary | std::ios::app);
        grow << std::string(4096, '\0');
    }
    // The workspace file itself is untouched here; the change found is the model's.
    EXPECT_TRUE(m_view->FindChangesByOthers());

    // The refresh settles the project's pending change but must not replace the header of a
    // modified document, nor forget which file status it was read with: CanOverwrite still asks
    // afterwards.
    m_view->RefreshFromOtherUsers();
    EXPECT_FALSE(project.HasChangesByOthers());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(project.FindModelHeader(model.c_str()), doc.GetHeader());
    EXPECT_EQ(doc.GetHeader()->GetDocument(), &doc);
    // The notice shows the status read and the one on disk; Cancel refuses the save.
    int shown = 0;
    m_driver.OnDialog(20128, [&](CDialog& dialog) {
        ++shown;
        const auto text = [&](UINT id) { return dialog.GetDlgItem(id)->GetWindowText(); };
        EXPECT_NE(text(CDialogFichierModifie::IDC_OPENED_SIZE), text(CDialogFichierModifie::IDC_CURRENT_SIZE));
        // The dates are only required to be present, since both writes may fall so close together
        // that they read alike.
        EXPECT_FALSE(text(CDialogFichierModifie::IDC_OPENED_DATE).IsEmpty());
        EXPECT_FALSE(text(CDialogFichierModifie::IDC_CURRENT_DATE).IsEmpty());
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(m_view->CanOverwrite(model.c_str()));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(doc.IsModified());
    project.RemoveModelHeader(doc.GetHeader());
}

TEST_F(WorkspaceOpenSave, AModelOpenedAndClosedKeepsItsEntriesAndTheWorkspaceSavesTheSame)
{
    const std::string text = WriteWorkspace();
    m_view->OpenWorkspace(Path().c_str());
    auto noWorkspace = std::make_unique<CWorkspaceHostsInstallation>(nullptr);
    CWorkspaceHostAdapter::Install();
    CProject& project = m_view->GetProject();
    const std::string model = m_dir.File("M1.mcd");
    auto doc = std::make_unique<CMessageDoc>();
    doc->SetInteractive(FALSE);
    ASSERT_TRUE(doc->OnOpenDocument(model.c_str()));
    doc->SetPathName(model.c_str());
    // As its window's first update does: its header stands for the file read before.
    project.AddModelHeader(doc->GetHeader());
    GetWorkspaceNotifier().AddModelToExplorer(doc.get());
    EXPECT_EQ(project.FindModelHeader(model.c_str()), doc->GetHeader());
    // The open model is saved with first, then the closed one: neither state may alter the
    // workspace's lines.
    for (const BOOL open : {TRUE, FALSE}) {
        SCOPED_TRACE(open);
        if (!open) {
            // Its entries go back to the file's header before it goes.
            doc->OnCloseDocument();
            // OnCloseDocument leaves the object alive, so freeing it is a separate step and comes
            // after the entries have been handed back.
            doc.reset();
        }
        m_view->SetModified();
        m_view->SaveWorkspace(FALSE);
        EXPECT_TRUE(m_texts.empty());
        EXPECT_EQ(FileText(Path()), text);
    }
    noWorkspace.reset();
}
