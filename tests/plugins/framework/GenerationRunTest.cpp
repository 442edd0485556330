// The generation run: the files of a run written as a set, the result path
// handed back within the caller's buffer, the end dialog, and the reverse
// progress dialog.

#include "plugins/framework/L4GRuns.h"
#include "plugins/framework/PluginApp.h"
#include "tests/plugins/framework/FrameworkFixture.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Runs script generators and the reverse progress dialog against a temporary folder, with a UI
// driver that answers dialogs and records message boxes. A test passes its body to a small
// generator as a lambda; Run() reaches it through WriteScript, and the test then compares the
// bytes on disk with the answer, the caller's buffer and the recorded boxes. Dialog handlers have
// to be registered before the call that opens the dialog, since that call returns after the dialog
// is answered. Files are read back in binary so that CR LF stays visible, and a missing file reads
// as an empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lambda runs inside Run(), so whatever it captures by reference has to stay alive until Run()
// returns. An exception it throws leaves through WriteScript into Run().
class CTestGenerator : public CScriptGenerator {
public:
    CTestGenerator(const CString& path, std::function<void(CTestGenerator&)> writer)
        : CScriptGenerator(path, std::make_unique<CVRToMagicType>()), m_writer(std::move(writer))
    {
    }
    void WriteScript() override { m_writer(*this); }

private:
    std::function<void(CTestGenerator&)> m_writer;
};

class GenerationRunTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the framework scope is open before
    // a test builds its type map, and closes after the driver and the folder are gone.
    CFrameworkScope m_scope{MagicModule()};
    vtest::TempDir m_dir;
    CUiTestDriver m_driver;
};

TEST_F(GenerationRunTest, ARunWritesItsFilesTogetherWithCrLf)
{
    const std::string script = m_dir.File("out.txt"), side = m_dir.File("C_T.P");
    // The temporary stream is flushed and closed at the end of the statement, so the former
    // content is on disk before the run starts.
    std::ofstream(script) << "former";
    CTestGenerator generator(CString::FromAnsi(script), [&](CTestGenerator& g) {
        g.Write("VRSN=700\n");
        g.AddFile(CString::FromAnsi(side), "trigger\n");
        g.Write(CString::FromAnsi("\xE9t\xE9\n"));
        // Nothing replaced while the run goes on.
        EXPECT_EQ(FileBytes(script), "former");
        // Tested by existence because FileBytes gives "" for an absent file as well as for an
        // empty one.
        EXPECT_FALSE(std::filesystem::exists(side));
    });
    EXPECT_EQ(generator.Run(), 1);
    // A written \n becomes CR LF and \xE9 stays one byte: 9 + 4 characters written give 10 + 5 =
    // 15 bytes.
    EXPECT_EQ(FileBytes(script), "VRSN=700\r\n\xE9t\xE9\r\n");
    EXPECT_EQ(FileBytes(side), "trigger\r\n");
    ASSERT_EQ(generator.GetWrittenFiles().size(), 2u);
    EXPECT_EQ(generator.GetWrittenFiles()[0], CString::FromAnsi(script));
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(GenerationRunTest, AFailedRunLeavesEveryFormerFileAndTellsThePath)
{
    const std::string script = m_dir.File("out.txt"), side = m_dir.File("C_T.P");
    std::ofstream(script) << "former";
    std::ofstream(side) << "former side";
    CTestGenerator failing(CString::FromAnsi(script), [&](CTestGenerator& g) {
        g.Write("partial\n");
        g.AddFile(CString::FromAnsi(side), "new side\n");
        // Thrown after both files have received text, so the run has pending content for each of
        // them when it fails.
        AfxThrowFileException(CFileException::diskFull, -1, CString::FromAnsi(script));
    });
    EXPECT_EQ(failing.Run(), 0);
    EXPECT_EQ(FileBytes(script), "former");
    EXPECT_EQ(FileBytes(side), "former side");
    EXPECT_TRUE(failing.GetWrittenFiles().empty());
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_NE(m_driver.MessageBoxes()[0].text.Find(CString::FromAnsi(script)), -1);

    // A script that cannot be created: the path and the reason, answer 0.
    const std::string nowhere = m_dir.File("missing/out.txt");
    // The folder "missing" does not exist, so creating the script fails first; reaching the lambda
    // would fail the test.
    CTestGenerator unopened(CString::FromAnsi(nowhere), [](CTestGenerator&) { FAIL() << "written"; });
    EXPECT_EQ(unopened.Run(), 0);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_NE(m_driver.MessageBoxes()[1].text.Find(CString::FromAnsi(nowhere)), -1);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(GenerationRunTest, TheResultPathIsCopiedOnlyWhenItFits)
{
    char buffer[260];
    // The fill leaves no zero byte in the buffer, so the terminator found afterwards has to come
    // from the copy.
    std::memset(buffer, 'x', sizeof buffer);
    // 259 characters and the terminator fill the 260 bytes exactly; the 260 characters tried below
    // would need 261.
    const CString fits('a', 259);
    ASSERT_TRUE(L4GCopyResultPath(buffer, fits));
    EXPECT_EQ(std::string(buffer), fits.Bytes());

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(L4GCopyResultPath(buffer, CString('b', 260)));
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(buffer[259], 'x'); // untouched
    // The one box belongs to the refused path, so the copy that fitted was silent.
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
}

TEST_F(GenerationRunTest, GenerateAnswersTheEndDialogsChoice)
{
    const CString path = CString::FromAnsi(m_dir.File("out.txt"));
    CString title;
    // Registered once, this answer serves the three generations of the test, and `title` holds the
    // title of the latest one.
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        title = request.title;
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {path};
        return answer;
    });
    const auto make = [](const CString& chosen) -> std::unique_ptr<CScriptGenerator> {
        return std::make_unique<CTestGenerator>(chosen, [](CTestGenerator& g) { g.Write("x\n"); });
    };
    const struct {
        UINT button;
        int result;
    } cases[] = {{IDOK, 1}, {IDCANCEL, 2}};
    for (const auto& c : cases) {
        char buffer[260] = "untouched";
        CString shown;
        // Set again on each turn, because the handler captures this turn's button and `shown`.
        m_driver.OnDialog(115, [&](CDialog& d) {
            shown = d.GetDlgItemText(1048);
            CUiTestDriver::Click(d, c.button);
        });
        EXPECT_EQ(L4GRunGenerate(buffer, "Sélection d'un fichier destination", "Tout fichier (*.*)|*.*||", make),
                  c.result);
        EXPECT_EQ(CString::FromAnsi(buffer), path); // "&Sortir" keeps the path too
        EXPECT_EQ(shown, path);
    }
    // Has to stand before the last generation below, which passes "t" as its title and would
    // overwrite this one.
    EXPECT_EQ(title, CString("Sélection d'un fichier destination"));
    EXPECT_EQ(FileBytes(path.Bytes()), "x\r\n");

    // The close box is "&Sortir".
    char buffer[260] = "untouched";
    m_driver.OnDialog(115, [](CDialog& d) { d.SendMessage(WM_CLOSE); });
    EXPECT_EQ(L4GRunGenerate(buffer, "t", "Tout fichier (*.*)|*.*||", make), 2);
}

TEST_F(GenerationRunTest, ACancelledOrFailedGenerationAnswers2AndKeepsTheBuffer)
{
    const auto make = [](const CString& chosen) -> std::unique_ptr<CScriptGenerator> {
        return std::make_unique<CTestGenerator>(chosen, [](CTestGenerator&) { AfxThrowUserException(); });
    };
    char buffer[260] = "untouched";
    EXPECT_EQ(L4GRunGenerate(buffer, "t", "Tout fichier (*.*)|*.*||", make), 2); // the file dialog cancelled
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromAnsi(m_dir.File("out.txt"))};
        return answer;
    });
    EXPECT_EQ(L4GRunGenerate(buffer, "t", "Tout fichier (*.*)|*.*||", make), 2); // the run failed
    EXPECT_STREQ(buffer, "untouched");
    // The end dialog follows a successful run: neither the cancelled choice nor the failed run
    // opened it.
    EXPECT_TRUE(m_driver.DialogsShown().empty());
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("out.txt")));
}

TEST_F(GenerationRunTest, ReverseProgressUpdatesUntilCancelled)
{
    EXPECT_EQ(UpdateReverseProgress("T", "", ""), 0); // none open
    OpenReverseProgress();
    EXPECT_EQ(UpdateReverseProgress("CLIENT", "NOM", ""), 1);
    CReverseProgressDlg* dialog = GetReverseProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgItemText(1048), CString("CLIENT"));
    EXPECT_EQ(dialog->GetDlgItemText(1049), CString("NOM"));
    CUiTestDriver::Click(*dialog, IDCANCEL);
    // The click takes effect at the next update, which answers 0 and removes the dialog; `dialog`
    // must not be used from here on.
    EXPECT_EQ(UpdateReverseProgress("CLIENT", "PRENOM", ""), 0);
    EXPECT_EQ(GetReverseProgress(), nullptr); // gone with the update
    EXPECT_EQ(UpdateReverseProgress("T", "", ""), 0);

    // A library without the template reads on, unseen.
    L4GReverseProgressIds missing;
    missing.templateId = 9999;
    OpenReverseProgress(missing);
    // 1 lets the reading go on although nothing is on screen; 0 is what a cancelled or unopened
    // dialog answers.
    EXPECT_EQ(UpdateReverseProgress("T", "", ""), 1);
    CloseReverseProgress();
    EXPECT_EQ(GetReverseProgress(), nullptr);
}

} // namespace
