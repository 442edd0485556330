/*
 * Runs real recorder scripts and checks the text they write, to show what reaches a program
 * started directly, through the word processor settings or from a typed command line. The fixture
 * gives each test a temporary folder, a recorder program and a message box recorder, and puts back
 * the shared options it saved. A start result above 32 means the program started, while lower
 * values are error codes that become French messages. A test that starts a recorder waits for its
 * record before it compares anything. PATH, the working folder and the options belong to the whole
 * process, so tests that change them also restore them.
 */
#include "foundation/ExternalPrograms.h"

#include "records/OptionsGenerales.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The general options as a test leaves them.
class ExternalPrograms : public ::testing::Test {
protected:
    // Saves the three options that the tests change, then turns DDE off so that a word processor
    // is started as a program unless a test asks otherwise. A test that changes another option
    // must have it saved here and restored in TearDown, or the change leaks into later tests.
    void SetUp() override
    {
        m_options = GetOptionsGenerales();
        m_saved.SetWordProcessor(m_options->GetWordProcessor());
        m_saved.SetUseDde(m_options->GetUseDde());
        m_saved.SetDdeMessage(m_options->GetDdeMessage());
        m_options->SetUseDde(FALSE);
    }
    // GoogleTest calls this even when an ASSERT has left the test body early, so the options come
    // back after a failed test too.
    void TearDown() override
    {
        m_options->SetWordProcessor(m_saved.GetWordProcessor());
        m_options->SetUseDde(m_saved.GetUseDde());
        m_options->SetDdeMessage(m_saved.GetDdeMessage());
    }

    // Points at the shared options object and does not own it; what a test sets here is what the
    // tested functions read.
    COptionsGenerales* m_options = nullptr;
    // Holds the old values of three settings, not a full copy of the options.
    COptionsGenerales m_saved;
    // Must stay declared before m_recording, which is built from it, as m_recording must stay
    // before m_recorder: members are initialised in declaration order.
    vtest::TempDir m_dir;
    vtest::ProgramRecorder m_recording{m_dir};
    const std::string m_recorder = m_recording.Program();
    // Collects boxes for the length of one test, so the counts below add up from one step to the
    // next.
    CMessageBoxRecorder m_driver;
};

} // namespace

TEST_F(ExternalPrograms, StartsWithAnArgumentListThatNoShellReads)
{
    CStringArray arguments;
    arguments.Add("two words");
    // A shell that expanded either substitution would run touch and create this file, so its
    // absence shows that the text was passed on unread.
    const std::string marker = m_dir.File("injected");
    arguments.Add(CString::FromUtf8("$(touch " + marker + "); `touch " + marker + "` ;|&"));
    EXPECT_GT(StartProgram(CString::FromUtf8(m_recorder), arguments), 32u);
    // The record has one line for each argument: "two words" on a single line shows that the blank
    // did not split it.
    EXPECT_EQ(m_recording.Wait(), "two words\n$(touch " + marker + "); `touch " + marker + "` ;|&\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ExternalPrograms, StartFailuresGiveTheirCodes)
{
    const std::string plain = m_dir.File("plain.txt");
    vtest::WriteAll(plain, "text");
    // The execute bit set below takes this file past the permission check, so the start fails on
    // its contents (11) and not on permission (5).
    const std::string garbage = m_dir.File("garbage");
    vtest::WriteAll(garbage, "\x01\x02 not a program");
    ::chmod(garbage.c_str(), 0755);
    // A missing file, a bare name found nowhere and an empty name give 2. Using a regular file as
    // a folder gives 3, not 2. A file without the execute bit and a folder both give 5.
    const struct {
        std::string program;
        UINT code;
    } cases[] = {
        {m_dir.File("missing"), 2},
        {"vandrel-no-such-program-on-path", 2},
        {plain + "/below", 3},
        {plain, 5},
        {m_dir.Path(), 5},
        {garbage, 11},
        {"", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(StartProgram(CString::FromUtf8(c.program), CStringArray()), c.code);
    }
    // A bare name that PATH does find starts, so the 2 for the unknown bare name above is not a
    // refusal of bare names.
    EXPECT_GT(StartProgram("true", CStringArray()), 32u);
    // StartProgram just returns its code; showing a message is left to its callers.
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

// A bare program name is looked for in the absolute PATH entries only: one
// in the working folder, reached through an empty, "." or relative entry,
// never starts.
TEST_F(ExternalPrograms, ABareNameIsFoundOnlyInAbsolutePathEntries)
{
    // The same program is planted in the working folder and in its bin folder, so that each
    // relative entry below would find a copy if it were searched.
    std::filesystem::create_directory(m_dir.File("bin"));
    const std::string name = "vandrel-planted";
    std::filesystem::copy_file(m_recorder, m_dir.File(name));
    std::filesystem::copy_file(m_recorder, m_dir.File("bin/" + name));
    const char* saved = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string previous = saved ? saved : "";
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
    // "/nowhere::bin" holds a missing absolute folder, an empty entry and a relative one, and
    // gives 2. The last case reaches the same bin folder by its absolute path and starts.
    const struct {
        std::string path;
        UINT code; // 33: started
    } cases[] = {{"", 2}, {".", 2}, {"bin", 2}, {"/nowhere::bin", 2}, {"./bin:.", 2}, {"/nowhere:" + m_dir.File("bin"), 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ::setenv("PATH", c.path.c_str(), 1);
        const UINT started = StartProgram(CString(name.c_str()), CStringArray());
        EXPECT_EQ(started, c.code);
        // A refused start writes no record, so there is something to wait for only after a
        // successful one.
        if (started > 32)
            m_recording.Wait();
    }
    ::setenv("PATH", previous.c_str(), 1);
    std::filesystem::current_path(cwd);
}

TEST_F(ExternalPrograms, ReportWinExecErrorExplainsTheCode)
{
    // The low 16 bits decide: 0x10021 ends in 33 and counts as started, while 0x10002 ends in 2
    // and is reported as not found, although the whole value is far above 32. Codes 0 and 8 share
    // one text, and 5 gets the general text with its number filled in.
    const struct {
        UINT result;
        const char* reason; // null: nothing shown
    } cases[] = {
        {33, nullptr},
        {0x10021, nullptr},
        {0, "Mémoire insuffisante pour executer l'application."},
        {8, "Mémoire insuffisante pour executer l'application."},
        {2, "Impossible de trouver le programme ou un de ses composants."},
        {0x10002, "Impossible de trouver le programme ou un de ses composants."},
        {3, "Chemin d'accés introuvable."},
        {5, "Erreur n°5 durant l'exécution de l'application."},
        {21, "Cette application nécessite les extensions Windows 32 bits."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The recorder keeps the boxes of earlier cases, so a new box is recognised by the count
        // growing by one.
        const size_t before = m_driver.MessageBoxes().size();
        EXPECT_EQ(ReportWinExecError("prog \"a b\"", c.result), c.reason == nullptr);
        if (!c.reason) {
            EXPECT_EQ(m_driver.MessageBoxes().size(), before);
            continue;
        }
        ASSERT_EQ(m_driver.MessageBoxes().size(), before + 1);
        EXPECT_EQ(m_driver.MessageBoxes().back().text, "prog \"a b\".\n" + CString(c.reason));
        // The mask keeps the icon bits alone, so the choice of buttons does not affect the check.
        EXPECT_EQ(m_driver.MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
}

TEST_F(ExternalPrograms, CommandFormatMustHoldExactlyOnePathPlace)
{
    // A doubled percent sign is literal text and does not count as a place: "100%% %s" becomes
    // 100% "a b". Any other use of the percent sign makes the format invalid, even one left alone
    // at the end, as in "%s%".
    const struct {
        const char* format;
        bool valid;
        const char* filled;
    } cases[] = {
        {"[FileOpen(%s)]", true, "[FileOpen(\"a b\")]"},
        {"100%% %s", true, "100% \"a b\""},
        {"%s %s", false, ""},
        {"", false, ""},
        {"open", false, ""},
        {"%d %s", false, ""},
        {"%s%", false, ""},
        {"%S", false, ""},
        {"%n%s", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(IsValidCommandFormat(c.format) != FALSE, c.valid);
        // Starts with old text to show that a refused format empties the output and does not leave
        // it untouched.
        CString out = "stale";
        EXPECT_EQ(FormatCommand(c.format, "\"a b\"", out) != FALSE, c.valid);
        EXPECT_EQ(out, CString(c.filled));
    }
}

TEST_F(ExternalPrograms, WordProcessorGetsTheDocumentAsOneArgument)
{
    // The blank in the name would split the path in two if the command were joined into one string
    // and cut up again.
    const std::string document = m_dir.File("my report.rtf");
    vtest::WriteAll(document, "{\\rtf1}");
    m_options->SetWordProcessor(CString::FromUtf8(m_recorder));
    EXPECT_TRUE(OpenInWordProcessor(CString::FromUtf8(document)));
    EXPECT_EQ(m_recording.Wait(), document + "\n");

    // A relative document still reaches the program as a path, never as an option.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path());
    vtest::WriteAll(m_dir.File("-n.rtf"), "x");
    // The result is kept so that the working folder can be put back before any check runs.
    const BOOL started = OpenInWordProcessor("-n.rtf");
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(started);
    // The name was completed with the working folder of the moment of the call, so the argument
    // begins with a slash and not with a dash.
    EXPECT_EQ(m_recording.Wait(), m_dir.File("-n.rtf") + "\n");
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(ExternalPrograms, WordProcessorFailuresAreShown)
{
    // An empty document name fails silently, unlike the three failures that follow, which add one
    // box each.
    EXPECT_FALSE(OpenInWordProcessor(""));
    EXPECT_TRUE(m_driver.MessageBoxes().empty());

    m_options->SetWordProcessor("");
    EXPECT_FALSE(OpenInWordProcessor("doc.rtf"));
    // ASSERT stops the test here, since indexing a shorter list on the next line would be out of
    // range.
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text,
              CString("Aucun traitement de texte n'est configuré.\nIndiquez-le dans les options générales."));

    const std::string missing = m_dir.File("wp");
    m_options->SetWordProcessor(CString::FromUtf8(missing));
    EXPECT_FALSE(OpenInWordProcessor("a b.rtf"));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    // The document is quoted in the message because of its blank, while the program's path stands
    // as it is.
    EXPECT_EQ(m_driver.MessageBoxes()[1].text,
              CString::FromUtf8(missing + " \"a b.rtf\".\n") + "Impossible de trouver le programme ou un de ses composants.");

    // A command that would not hold the path exactly once is refused before anything starts.
    m_options->SetWordProcessor(CString::FromUtf8(m_recorder));
    m_options->SetUseDde(TRUE);
    m_options->SetDdeMessage("[FileOpen(%s)][Print(%s)]");
    EXPECT_FALSE(OpenInWordProcessor("doc.rtf"));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 3u);
    EXPECT_EQ(m_driver.MessageBoxes()[2].text, CString("Impossible d'envoyer la commande au traitement de texte."));
    // The next program started is the only one that writes.
    CStringArray next;
    next.Add("next");
    EXPECT_GT(StartProgram(CString::FromUtf8(m_recorder), next), 32u);
    EXPECT_EQ(m_recording.Wait(), "next\n");
}

TEST_F(ExternalPrograms, OpenWithProgramTakesTheWordProcessorRouteOnlyForItsExactName)
{
    const std::string document = m_dir.File("doc.txt");
    vtest::WriteAll(document, "x");
    // A configured command that would refuse shows whether the word processor's route was taken.
    m_options->SetUseDde(TRUE);
    m_options->SetDdeMessage("bad %d");
    // Differs from the recorder's file name in case alone, so the program is started directly and
    // the unusable command "bad %d" is never looked at.
    m_options->SetWordProcessor(CString::FromUtf8(m_dir.File("RECORD.SH")));
    EXPECT_TRUE(OpenWithProgram(CString::FromUtf8(m_recorder), CString::FromUtf8(document)));
    EXPECT_EQ(m_recording.Wait(), document + "\n");
    EXPECT_TRUE(m_driver.MessageBoxes().empty());

    // The folder plays no part in the match, and backslashes separate folders too: record.sh
    // matches, the DDE route is taken and the command is refused.
    m_options->SetWordProcessor("C:\\Programs\\record.sh");
    EXPECT_FALSE(OpenWithProgram(CString::FromUtf8(m_recorder), CString::FromUtf8(document)));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString("Impossible d'envoyer la commande au traitement de texte."));

    m_options->SetUseDde(FALSE);
    EXPECT_FALSE(OpenWithProgram(CString::FromUtf8(m_dir.File("none")), "a b.txt"));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_NE(m_driver.MessageBoxes()[1].text.Find(CString::FromUtf8(m_dir.File("none") + " \"a b.txt\"")), -1);
    // This route warns with an exclamation icon, whereas ReportWinExecError shows the error icon.
    EXPECT_EQ(m_driver.MessageBoxes()[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
}

// The shipped editor's Windows name, in any case and without a folder, is
// the `vredit` beside the running program (here a recorder linked there),
// given the document's path; a name with a folder is taken as it is.
TEST_F(ExternalPrograms, TheShippedTextEditorIsTheOneBesideTheProgram)
{
    // With true as the third argument the record begins with the path the program was started by,
    // which tells the link apart from editor.sh itself.
    vtest::ProgramRecorder editor(m_dir, "editor.sh", true);
    const std::string beside = ToNativePath(GetProgramDirectory()) + "/vredit";
    std::error_code error;
    std::filesystem::remove(beside, error); // a link an interrupted run left
    // symlink fails when the name already exists, hence the removal just before it.
    ASSERT_EQ(::symlink(editor.Program().c_str(), beside.c_str()), 0) << beside;
    const std::string document = m_dir.File("notes.txt");
    vtest::WriteAll(document, "x");
    for (const char* name : {"VREDIT.EXE", "vredit.exe"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(OpenWithProgram(name, CString::FromUtf8(document)));
        EXPECT_EQ(editor.Wait(), beside + "\n" + document + "\n");
    }
    // Neither of these paths leads to a file, and both carry a folder, so the editor beside the
    // program does not stand in for them and each adds a box.
    EXPECT_FALSE(OpenWithProgram(CString::FromUtf8(m_dir.File("VREDIT.EXE")), CString::FromUtf8(document)));
    EXPECT_FALSE(OpenWithProgram("C:\\Vandrel\\VREDIT.EXE", CString::FromUtf8(document)));
    EXPECT_EQ(m_driver.MessageBoxes().size(), 2u);
    std::filesystem::remove(beside, error);
}

TEST_F(ExternalPrograms, ArgumentTextsSplitIntoWordsWithoutShellSyntax)
{
    // Double quotes keep blanks inside a word and are then dropped, even in mid-word: pre"fix
    // mid"post gives one word, prefix midpost. An empty pair still makes an empty word, and a
    // quote left open runs to the end of the text. Commas and backslashes are ordinary characters.
    const struct {
        const char* text;
        std::vector<CString> words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"x", {"x"}},
        {" -a,b  -c\td ", {"-a,b", "-c", "d"}},
        {"\"two words\" end", {"two words", "end"}},
        {"pre\"fix mid\"post", {"prefix midpost"}},
        {"\"\" x", {"", "x"}},
        {"C:\\Dir\\f.txt $HOME *.c `id` ;|&", {"C:\\Dir\\f.txt", "$HOME", "*.c", "`id`", ";|&"}},
        {"\"open", {"open"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CStringArray words;
        // An old entry that must be gone afterwards: the words replace the array's contents and
        // are not added to them.
        words.Add("stale");
        SplitArguments(c.text, words);
        ASSERT_EQ(words.GetSize(), static_cast<INT_PTR>(c.words.size()));
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(words[static_cast<INT_PTR>(i)], c.words[i]);
    }
}

TEST_F(ExternalPrograms, StartCommandGivesTheProgramItsPathAndTheWords)
{
    vtest::TempDir dir;
    vtest::ProgramRecorder named(dir, "my tool.sh", true);
    // The program's path is one word even with a blank in it.
    EXPECT_TRUE(StartCommand(CString::FromUtf8(named.Program()), "x \"y z\""));
    // The typed quotes are gone, but y z is still a single argument.
    EXPECT_EQ(named.Wait(), named.Program() + "\nx\ny z\n");
    EXPECT_TRUE(StartCommand(CString::FromUtf8(named.Program()), ""));
    EXPECT_EQ(named.Wait(), named.Program() + "\n");
    EXPECT_TRUE(m_driver.MessageBoxes().empty());

    // A failure names the command line as typed.
    EXPECT_FALSE(StartCommand(CString::FromUtf8(dir.File("none")), "-v"));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_NE(m_driver.MessageBoxes()[0].text.Find(CString::FromUtf8(dir.File("none") + " -v")), -1);
}

TEST_F(ExternalPrograms, StandardInputReachesTheProgramAndNotItsArguments)
{
    vtest::TempDir dir;
    // The last flag makes the recorder add a "stdin:" line and then whatever it reads from
    // standard input.
    vtest::ProgramRecorder reader(dir, "reader.sh", false, true);
    const std::string secret = "s3cret word\n";
    EXPECT_GT(StartProgram(CString::FromUtf8(reader.Program()), CStringArray(), &secret), 32u);
    // Nothing stands before "stdin:", so the text did not appear among the arguments.
    EXPECT_EQ(reader.Wait(), "stdin:\ns3cret word\n");
    // Without input the program reads nothing it was not given.
    CStringArray one;
    one.Add("a");
    // An empty string is still passed by pointer, unlike a call without the third argument; the
    // program then finds its input at an end at once.
    const std::string empty;
    EXPECT_GT(StartProgram(CString::FromUtf8(reader.Program()), one, &empty), 32u);
    EXPECT_EQ(reader.Wait(), "a\nstdin:\n");
}
