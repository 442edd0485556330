// The tool record's profile form and the tool box's load and save: fields
// part at commas but the arguments keep theirs, stale values are emptied so
// that reading stops after the tools written, and starting a tool hands the
// program its argument words.

#include "records/Outil.h"

#include "records/ToolDialogHost.h"
#include "foundation/RegistryKey.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

CString Stored(int number)
{
    CString key;
    key.Format("Outil%04d", number);
    return GetRegString("Boite à Outils", key, "<missing>");
}

void Store(int number, const CString& value)
{
    CString key;
    key.Format("Outil%04d", number);
    WriteRegString("Boite à Outils", key, value);
}

COutil* NewTool(const char* label, const char* command, int category, const char* arguments = "")
{
    auto* tool = new COutil;
    tool->SetLabel(label);
    tool->SetCommandLine(command);
    tool->SetCategory(category);
    tool->SetArguments(arguments);
    return tool;
}

// Answers the argument dialog as told and counts the questions.
class CArgumentsDouble : public CToolDialogHost {
public:
    BOOL answer = TRUE;
    CString typed;
    int asked = 0;
    BOOL AskToolArguments(CWnd*, CString& arguments) override
    {
        ++asked;
        arguments = typed;
        return answer;
    }
};

// What the programs started by `run` write on their standard output, once
// the last of them has ended (ten seconds at most).
std::string CapturedOutput(const std::function<void()>& run)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return "<no pipe>";
    std::fflush(stdout);
    const int saved = ::dup(1);
    ::dup2(pipe[1], 1);
    ::close(pipe[1]);
    run();
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    std::string text;
    pollfd waiting{pipe[0], POLLIN, 0};
    while (::poll(&waiting, 1, 10000) > 0) {
        char buffer[256];
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipe[0]);
    return text;
}

} // namespace

TEST(Outil, ProfileValuesPartAtCommasButTheArgumentsKeepTheRest)
{
    const struct {
        const char* value;
        bool read;
        const char* label;
        const char* command;
        bool ask;
        int category;
        const char* arguments;
    } cases[] = {
        {"Calc,/usr/bin/calc,1,2,-a,b", true, "Calc", "/usr/bin/calc", true, 2, "-a,b"},
        {"Calc,/usr/bin/calc,0,3,", true, "Calc", "/usr/bin/calc", false, 3, ""},
        {"Calc,/usr/bin/calc", true, "Calc", "/usr/bin/calc", false, 0, ""},
        {"Calc,/usr/bin/calc,x,7,y", true, "Calc", "/usr/bin/calc", false, 0, "y"},
        {"Calc,/usr/bin/calc,0,-1,", true, "Calc", "/usr/bin/calc", false, 0, ""},
        {",/usr/bin/calc,0,0,", false, "", "", false, 0, ""},
        {"Calc,,0,0,", false, "", "", false, 0, ""},
        {"Calc", false, "", "", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        COutil tool;
        EXPECT_EQ(tool.SetProfileValue(c.value) != FALSE, c.read);
        EXPECT_EQ(tool.GetLabel(), c.label);
        EXPECT_EQ(tool.GetCommandLine(), c.command);
        EXPECT_EQ(tool.AsksForArguments() != FALSE, c.ask);
        EXPECT_EQ(tool.GetCategory(), c.category);
        EXPECT_EQ(tool.GetArguments(), c.arguments);
        if (c.read) {
            // What is written reads back the same.
            COutil again;
            EXPECT_TRUE(again.SetProfileValue(tool.GetProfileValue()));
            EXPECT_TRUE(again.SameAs(tool));
        }
    }
    EXPECT_TRUE(COutil::IsStorableField("Calc"));
    EXPECT_FALSE(COutil::IsStorableField(""));
    EXPECT_FALSE(COutil::IsStorableField("a,b"));
}

TEST(ToolBox, SaveEmptiesStaleValuesSoThatLoadStopsAfterTheToolsWritten)
{
    vtest::IsolatedSettings settings;
    {
        CToolBox box;
        box.m_tools.push_back(NewTool("A", "/bin/a", 0));
        box.m_tools.push_back(NewTool("B", "/bin/b", 1, "-a,b"));
        box.m_tools.push_back(NewTool("C", "/bin/c", 3));
        box.Save();
        EXPECT_EQ(box.m_nWrittenCount, 3);
        EXPECT_EQ(Stored(2), "B,/bin/b,0,1,-a,b");
        delete box.m_tools[0];
        box.m_tools.erase(box.m_tools.begin());
        box.Save();
    }
    EXPECT_EQ(Stored(1), "B,/bin/b,0,1,-a,b");
    EXPECT_EQ(Stored(2), "C,/bin/c,0,3,");
    EXPECT_EQ(Stored(3), "");

    // A value further on is not reached: reading stops at the emptied one.
    Store(4, "D,/bin/d,0,0,");
    CToolBox box;
    box.Load();
    ASSERT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetAt(0)->GetArguments(), "-a,b");
    EXPECT_EQ(box.GetAt(1)->GetLabel(), "C");
    EXPECT_EQ(box.m_nWrittenCount, 2);
    EXPECT_EQ(box.m_categories[0], "Principale");
    EXPECT_EQ(box.m_categories[3], "Jeux");
}

TEST(ToolBox, ASkippedValueStillCountsAsWrittenAndCategoriesRoundTrip)
{
    vtest::IsolatedSettings settings;
    Store(1, "A,/bin/a,0,0,");
    Store(2, "no program");
    Store(3, "C,/bin/c,0,7,");
    const CString names[COutil::kCategoryCount] = {"Un", "Deux", "Trois", "Quatre"};
    CToolBox::SaveCategories(names);
    CToolBox box;
    box.Load();
    ASSERT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetAt(1)->GetCategory(), 0);
    EXPECT_EQ(box.m_nWrittenCount, 3);
    EXPECT_EQ(box.m_categories[1], "Deux");
    // Saving the two tools empties the third value, the skipped one's place included.
    box.Save();
    EXPECT_EQ(Stored(3), "");
}

TEST(Outil, LaunchStartsTheCommandLineWithTheArgumentWordsOrTheTypedOnes)
{
    vtest::TempDir dir;
    vtest::ProgramRecorder recorder(dir, "tool.sh", true);
    CArgumentsDouble host;
    CToolDialogHost* previous = SetToolDialogHost(&host);
    COutil tool;
    tool.SetCommandLine(CString::FromUtf8(recorder.Program()));
    tool.SetArguments("-x \"a b\"");
    EXPECT_TRUE(tool.Launch());
    EXPECT_EQ(recorder.Wait(), recorder.Program() + "\n-x\na b\n");
    EXPECT_EQ(host.asked, 0);

    // Asked: the typed text replaces the stored arguments, an empty one leaves the program alone.
    tool.SetAskForArguments(TRUE);
    host.typed = "";
    EXPECT_TRUE(tool.Launch());
    EXPECT_EQ(recorder.Wait(), recorder.Program() + "\n");
    EXPECT_EQ(tool.GetArguments(), "-x \"a b\"");
    // Cancel starts nothing.
    host.answer = FALSE;
    EXPECT_FALSE(tool.Launch());
    EXPECT_EQ(host.asked, 2);
    SetToolDialogHost(previous);

    // /usr/bin/printf prints its words as it got them: no shell between.
    const struct {
        const char* arguments;
        const char* printed;
    } cases[] = {{"x", "x"}, {"%s-%s a b", "a-b"}, {"\"$HOME `id`\"", "$HOME `id`"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        COutil printf;
        printf.SetCommandLine("/usr/bin/printf");
        printf.SetArguments(c.arguments);
        BOOL started = FALSE;
        EXPECT_EQ(CapturedOutput([&] { started = printf.Launch(); }), c.printed);
        EXPECT_TRUE(started);
    }
}
