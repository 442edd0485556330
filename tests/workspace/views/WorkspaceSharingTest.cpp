// Two programs on one workspace: this test (A) starts itself again as B, and
// the two take turns through a pair of pipes. A changes the workspace and
// holds it; B's change waits for A ("Oui" asks again, "Non" gives up); A
// saves twice within one second; B's next change is refused until it
// updates, its status pane turns red meanwhile and grey again after the
// update, which shows A's group. Then a model: B opens M1 while A holds it
// and changes it; A saves and closes it, then saves the workspace; B's
// refreshes (the models, then the whole workspace) keep B's model and its
// changes, and B's save meets the changed-file notice: Cancel keeps it
// modified and A's file, OK writes B's model.

#include "workspace/views/ExplorerView.h"

#include "controls/frame/MessageStatusBar.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "document/WorkspaceHosts.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/WorkspaceHostAdapter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>


namespace {

constexpr int kCommandFd = 3; // B reads A's steps here
constexpr int kAnswerFd = 4;  // and answers here

// A frame with a status bar of two panes, as the main frame's pane 1.
class StatusFrame : public vtest::BubbleFrame {
public:
    StatusFrame()
    {
        window.CreateEx(0, "", "Vandrel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 440), nullptr, 0);
        bar.Create(&window);
        const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        bar.SetIndicators(panes, 2);
        bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 80);
        bar.MoveWindow(0, 410, 300, 30);
    }
    ~StatusFrame() override { window.DestroyWindow(); }
    CMessageStatusBar* GetMessageStatusBar() const override { return const_cast<CMessageStatusBar*>(&bar); }

    // The models' files this program holds, writing denied to the other one.
    BOOL IsFileHeld(const CString& path) const override { return held.count(path.ToUtf8()) != 0; }
    int LockFile(const CString& path) override
    {
        if (IsFileHeld(path))
            return 0;
        if (IsFileLocked(path, FALSE))
            return 2;
        auto file = std::make_unique<CFile>();
        if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return 1;
        held[path.ToUtf8()] = std::move(file);
        return 0;
    }
    void UnlockFile(const CString& path) override { held.erase(path.ToUtf8()); }

    CWnd window;
    CMessageStatusBar bar;
    std::map<std::string, std::unique_ptr<CFile>> held;
};

// One program's side: its explorer on the workspace, its answers to the message boxes.
struct Program {
    StatusFrame frame;
    CUiTestDriver driver;
    CExplorerView* view = new CExplorerView;
    std::vector<std::string> texts;
    std::vector<int> answers;

    explicit Program(const std::string& workspace)
    {
        view->Create(&frame.window, CRect(0, 0, 300, 400), 1);
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) {
            texts.push_back(request.text.ToUtf8());
            if (answers.empty())
                return DefaultMessageBoxAnswer(request.type);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        view->OpenWorkspace(CString::FromUtf8(workspace));
    }
    // The view goes with its window.
    ~Program() { view->DestroyWindow(); }

    // A model opened as a window opens it: its header stands for its file
    // in the project, and the file is held when nobody else holds it. The
    // frame's answer to that lock in `locked`.
    std::unique_ptr<CMessageDoc> OpenModel(const std::string& path, int& locked)
    {
        auto model = std::make_unique<CMessageDoc>();
        model->SetInteractive(FALSE);
        if (!model->OnOpenDocument(path.c_str()))
            return nullptr;
        model->SetPathName(path.c_str());
        view->GetProject().AddModelHeader(model->GetHeader());
        locked = frame.LockFile(path.c_str());
        return model;
    }
    // Closed as its window closes it.
    void CloseModel(std::unique_ptr<CMessageDoc>& model)
    {
        frame.UnlockFile(model->GetPathName());
        model->OnCloseDocument();
        model.reset();
    }
    std::vector<std::string> RootLabels()
    {
        std::vector<std::string> labels;
        CDragTreeCtrl& tree = view->GetTreeCtrl();
        for (HTREEITEM item = tree.GetChildItem(view->GetRootItem()); item; item = tree.GetNextSiblingItem(item))
            labels.push_back(tree.GetVrItem(item)->m_strLabel.ToUtf8());
        return labels;
    }
};

std::string ReadLine(int fd)
{
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void WriteLine(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

const char* const kLockedForChange = "Vous ne pouvez pas modifier l'espace de travail car il est actuellement "
                                     "verrouillé par un autre utilisateur.\nVoulez-vous réessayer ?";

int Count(const std::vector<std::string>& texts, const std::string& prefix)
{
    int n = 0;
    for (const std::string& text : texts)
        n += text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

} // namespace

// Program B, started by the test below with the workspace in its environment.
TEST(WorkspaceSharingProbe, TakesItsTurns)
{
    const char* workspace = std::getenv("VANDREL_WORKSPACE_PROBE");
    if (!workspace)
        GTEST_SKIP() << "run by WorkspaceSharing.TwoProgramsShareOneWorkspaceWithoutLosingWork";
    Program b(workspace);
    WriteLine(kAnswerFd, "opened");
    // A holds the workspace: "Oui" asks again, "Non" gives up and changes nothing.
    ReadLine(kCommandFd);
    b.answers = {IDYES, IDNO};
    const WORD held = b.view->LockWorkspace(CExplorerView::kLockForChange);
    WriteLine(kAnswerFd, std::to_string(held) + " " + std::to_string(Count(b.texts, kLockedForChange)) + " " +
                             std::to_string(b.view->IsModified()));
    // A saved: the change is refused until B updates; pane 1 red at idle, grey after.
    ReadLine(kCommandFd);
    b.texts.clear();
    const WORD changed = b.view->LockWorkspace(CExplorerView::kLockForChange);
    b.view->ShowChangesByOthers();
    const COLORREF waiting = b.frame.bar.GetPaneBkColor(1);
    b.view->UpdateWorkspace();
    const COLORREF updated = b.frame.bar.GetPaneBkColor(1);
    std::string labels;
    for (const std::string& label : b.RootLabels())
        labels += label + ";";
    WriteLine(kAnswerFd, std::to_string(changed) + " " +
                             std::to_string(Count(b.texts, "L'espace de travail a été modifié par un autre")) + " " +
                             std::to_string(waiting) + " " + std::to_string(updated) + " " + labels + " " +
                             std::to_string(b.view->LockWorkspace(CExplorerView::kLockForChange)));
    // B lets the workspace go, so that A can save it later.
    b.view->UnlockWorkspace();

    // A holds M1: B opens it all the same (its hold refused) and changes it.
    ReadLine(kCommandFd);
    auto noWorkspace = std::make_unique<CWorkspaceHostsInstallation>(nullptr);
    CWorkspaceHostAdapter::Install();
    const std::string path = std::string(workspace).substr(0, std::string(workspace).rfind('/') + 1) + "M1.mcd";
    int locked = -1;
    std::unique_ptr<CMessageDoc> model = b.OpenModel(path, locked);
    if (model) {
        vtest::ConceptualBuilder{*model}.Entity("CLIENT", {"NUM_CLIENT"});
        model->SetModifiedFlag(TRUE);
    }
    WriteLine(kAnswerFd, std::to_string(locked));
    ASSERT_TRUE(model);
    // A saved and closed it, then saved the workspace: neither B's refresh
    // of the models nor its reading of the whole workspace closes B's model,
    // which keeps its change; its save meets the changed-file notice, which
    // shows both statuses.
    const auto kept = [&] {
        return std::to_string(b.view->GetProject().FindModelHeader(path.c_str()) == model->GetHeader() &&
                              model->GetHeader()->GetDocument() == model.get() &&
                              model->FindObject(CEntite::kTypeCode, "CLIENT") != nullptr && model->IsModified());
    };
    b.texts.clear();
    std::string refreshes;
    for (const char* step : {"models", "workspace"}) {
        ReadLine(kCommandFd);
        refreshes += std::to_string(b.view->FindChangesByOthers());
        b.view->UpdateWorkspace();
        refreshes += kept();
        WriteLine(kAnswerFd, step);
    }
    const std::vector<unsigned char> theirs = vtest::ReadAll(path);
    int shown = 0;
    bool statuses = true;
    const auto answerNotice = [&](int answer) {
        b.driver.OnDialog(CDialogFichierModifie::IDD, [&, answer](CDialog& dialog) {
            ++shown;
            const auto text = [&](UINT id) { return dialog.GetDlgItem(id)->GetWindowText(); };
            statuses = statuses &&
                       text(CDialogFichierModifie::IDC_OPENED_SIZE) != text(CDialogFichierModifie::IDC_CURRENT_SIZE) &&
                       !text(CDialogFichierModifie::IDC_OPENED_DATE).IsEmpty() &&
                       !text(CDialogFichierModifie::IDC_CURRENT_DATE).IsEmpty();
            dialog.EndDialog(answer);
        });
    };
    answerNotice(IDCANCEL);
    const BOOL cancelled = model->DoFileSave();
    const BOOL stillModified = model->IsModified();
    const bool theirsKept = vtest::ReadAll(path) == theirs;
    answerNotice(IDOK);
    const BOOL saved = model->DoFileSave();
    WriteLine(kAnswerFd, refreshes + " " + std::to_string(cancelled) + std::to_string(stillModified) + std::to_string(theirsKept) +
                             " " + std::to_string(saved) + std::to_string(model->IsModified()) + " " +
                             std::to_string(shown) + std::to_string(statuses) + " " + std::to_string(b.texts.size()));
    b.CloseModel(model);
    noWorkspace.reset();
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(WorkspaceSharing, TwoProgramsShareOneWorkspaceWithoutLosingWork)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    for (const char* name : {"M1.mcd", "M2.mcd"}) {
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        ASSERT_TRUE(doc.OnSaveDocument(dir.File(name).c_str()));
    }
    const std::string workspace = dir.File("W.ws");
    vtest::WriteAll(workspace, "@vernum 2\r\n@code VR_WORKSPACE\r\n@nom \"W\"\r\n"
                               "@i 1 @t 103 @f \"M1.mcd\" @n \"M1\" @o 0\r\n"
                               "@i 1 @t 103 @f \"M2.mcd\" @n \"M2\" @o 0\r\n");
    Program a(workspace);

    int commands[2], answers[2];
    // Not inherited beyond B's own two ends: a pipe end left open in B would
    // keep it waiting for ever when A stops early.
    ASSERT_EQ(::pipe2(commands, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(answers, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[0], kCommandFd);
    posix_spawn_file_actions_adddup2(&actions, answers[1], kAnswerFd);
    const pid_t b = vtest::SpawnSelf("WorkspaceSharingProbe.*", {"VANDREL_WORKSPACE_PROBE=" + workspace}, &actions);
    ASSERT_GT(b, 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(commands[0]);
    ::close(answers[1]);
    const int toB = commands[1], fromB = answers[0];
    ASSERT_EQ(ReadLine(fromB), "opened");

    // A adds group G: the change takes the workspace's lock.
    ASSERT_EQ(a.view->LockWorkspace(CExplorerView::kLockForChange), 0);
    auto* group = new CVrGroupe;
    group->m_strName = "G";
    group->m_nGroupKind = CVrGroupe::kUnderWorkspace;
    auto* item = new CVrItem;
    item->Set("G", kExplorerGroup, new CVrItemData(group));
    item->InsertInTree(&a.view->GetTreeCtrl(), a.view->GetRootItem(), TVI_LAST);
    a.view->SetModified();
    WriteLine(toB, "1");
    EXPECT_EQ(ReadLine(fromB), "2 2 0");

    // Two saves within one second: the second is seen as well.
    a.view->SaveWorkspace(FALSE);
    a.view->SetModified();
    a.view->SaveWorkspace(FALSE);
    EXPECT_TRUE(a.texts.empty());
    EXPECT_FALSE(a.view->IsWorkspaceLocked());
    WriteLine(toB, "2");
    EXPECT_EQ(ReadLine(fromB), "2 1 " + std::to_string(RGB(255, 0, 0)) + " " + std::to_string(0xC0C0C0) +
                                   " M1;M2;G; 0");

    // A opens M1 and holds it; B opens it too and changes it.
    auto noWorkspace = std::make_unique<CWorkspaceHostsInstallation>(nullptr);
    CWorkspaceHostAdapter::Install();
    const std::string path = dir.File("M1.mcd");
    int locked = -1;
    std::unique_ptr<CMessageDoc> model = a.OpenModel(path, locked);
    ASSERT_TRUE(model);
    EXPECT_EQ(locked, 0);
    WriteLine(toB, "3");
    EXPECT_EQ(ReadLine(fromB), "2");
    // A changes it, saves it (nobody else changed it: no notice) and closes it.
    vtest::ConceptualBuilder{*model}.Entity("PRODUIT", {"REF"});
    model->SetModifiedFlag(TRUE);
    a.texts.clear();
    a.driver.OnDialog(CDialogFichierModifie::IDD, [](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
    EXPECT_TRUE(model->DoFileSave());
    EXPECT_TRUE(a.texts.empty());
    a.CloseModel(model);
    WriteLine(toB, "4");
    EXPECT_EQ(ReadLine(fromB), "models");
    // The workspace saved with the model that was open in it listed as before.
    const std::vector<unsigned char> listed = vtest::ReadAll(workspace);
    a.view->SetModified();
    a.view->SaveWorkspace(FALSE);
    EXPECT_TRUE(a.texts.empty());
    EXPECT_EQ(vtest::ReadAll(workspace), listed);
    WriteLine(toB, "5");
    EXPECT_EQ(ReadLine(fromB), "workspace");
    // Each refresh saw the change and kept B's model; Cancel refuses the
    // save, keeps the changes and A's file; OK writes it; one notice each
    // time, with both statuses; no message.
    EXPECT_EQ(ReadLine(fromB), "1111 011 10 21 0");
    int status = 0;
    ASSERT_EQ(::waitpid(b, &status, 0), b);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(toB);
    ::close(fromB);
    // Nothing of A's work is lost; M1 is B's, as B chose.
    EXPECT_NE(vtest::ReadAll(workspace).size(), 0u);
    CFileStatus status1;
    EXPECT_TRUE(CFile::GetStatus(workspace.c_str(), status1));
    CMessageDoc written;
    written.SetInteractive(FALSE);
    ASSERT_TRUE(written.OnOpenDocument(path.c_str()));
    EXPECT_NE(written.FindObject(CEntite::kTypeCode, "CLIENT"), nullptr);
    noWorkspace.reset();
}
