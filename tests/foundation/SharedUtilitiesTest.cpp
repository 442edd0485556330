/*
 * Checks a set of shared helpers by their visible results: text splitting and conversion, dates,
 * the cancel check and its pump, path handling, configured folders, file locks and file copying.
 * Most tests run a table of inputs through one helper; two fixtures add temporary folders,
 * isolated settings and a recorder for message boxes. Several helpers rest on state of the whole
 * process, such as the cancel flag, the pump and message box handlers, the current folder and
 * PATH, so later tests depend on that state being put back. One lock test also forks two children,
 * which keep step with the parent through shared memory.
 */
#include "foundation/SharedUtilities.h"

#include "document/ListControles.h"

#include "foundation/RegistryKey.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/core/Path.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Walks the list by position: GetNext returns the element and moves pos on, leaving it null after
// the last one, which ends the loop. An empty list gives an empty vector. A vector compares by
// content and order, and gtest can print it when a check fails.
std::vector<std::string> Lines(const CStringList& list)
{
    std::vector<std::string> lines;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        lines.push_back(list.GetNext(pos).Bytes());
    return lines;
}

} // namespace

TEST(SplitTextBalanced, CutsAtTheNearestSpaceAndKeepsTheCountAsked)
{
    struct Case {
        const char* text;
        int count;
        std::vector<std::string> lines;
        // Not the number of lines made: "SANSESPACE" gives one line yet leaves 3. An empty text
        // sets it to 0, and a count of 0 comes back as 1.
        int countAfter;
    };
    // The cut falls after the chosen space, so that space stays at the end of its line. In the
    // last case 20 characters over 3 lines give a goal of 6: the space at 7 is nearer than the one
    // at 2 and closes "UN DEUX "; the 12 characters left, over 2 lines, are cut at their space at
    // 5.
    const Case cases[] = {
        {"CLIENT NUMERO", 2, {"CLIENT ", "NUMERO"}, 2},
        {"SANSESPACE", 3, {"SANSESPACE"}, 3},
        {"", 2, {}, 0},
        {"A B", 0, {"A B"}, 1},
        {"A B", 1, {"A B"}, 1},
        // g = 6: the space before (4) is nearer than the one after (9).
        {"ABCD EFGH IJ", 2, {"ABCD ", "EFGH IJ"}, 2},
        // g = 4, spaces at 2 and 6: a tie takes the space after.
        {"AB CDE FG", 2, {"AB CDE ", "FG"}, 2},
        // Only a space after the goal.
        {"ABCDEFG H", 3, {"ABCDEFG ", "H"}, 3},
        // Only a space before the goal.
        {"A BCDEFGH", 2, {"A ", "BCDEFGH"}, 2},
        {"UN DEUX TROIS QUATRE", 3, {"UN DEUX ", "TROIS ", "QUATRE"}, 3},
    };
    for (const Case& c : cases) {
        CStringList list;
        // An entry from before the call: it must be gone afterwards, even for the empty text,
        // whose list ends up empty.
        list.AddTail("reste");
        // The count is read and written by the call, so each case hands over a copy and the table
        // stays constant.
        int count = c.count;
        SplitTextBalanced(c.text, list, count);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
        EXPECT_EQ(count, c.countAfter) << c.text;
    }
}

// --- Texts, numbers and dates --------------------------------------------------------

TEST(SharedTexts, ComparisonsAndSmallTextHelpers)
{
    // The result is exactly -1, 0 or 1 and not just some negative or positive number; the equality
    // checks hold it to that.
    EXPECT_EQ(CompareTextNoCase("abc", "ABC"), 0);
    EXPECT_EQ(CompareTextNoCase("a", "B"), -1);
    EXPECT_EQ(CompareTextNoCase("b", "A"), 1);
    EXPECT_NE(CompareTextNoCase("é", "É"), 0); // accented letters keep their case
    // A prefix sorts first; bytes beyond ASCII sort after it, as unsigned.
    EXPECT_EQ(CompareTextNoCase("", ""), 0);
    EXPECT_EQ(CompareTextNoCase("AB", "abc"), -1);
    EXPECT_EQ(CompareTextNoCase("abc", "AB"), 1);
    EXPECT_EQ(CompareTextNoCase("Z", "é"), -1);
    // In numbers: "_" is 95, "a" is 97 and "A" is 65, so folding to upper case instead would turn
    // this result round.
    EXPECT_EQ(CompareTextNoCase("_", "A"), -1); // lower-cased first, though "A" < "_"

    // What follows the last colon decides. "A:x:2" passes on its "2" although "x" is no number,
    // "A:1:2x" fails on "2x", an empty tail as in "NOM:" passes, and a text without a colon fails.
    struct ColonCase {
        const char* text;
        BOOL result;
    } const colons[] = {{"NOM:12", TRUE}, {"NOM:", TRUE}, {"A:1:2x", FALSE}, {"A:x:2", TRUE}, {"NOM12", FALSE}};
    for (const ColonCase& c : colons)
        EXPECT_EQ(EndsWithColonNumber(c.text), c.result) << c.text;

    // The search gives the zero-based place in the list, so the second entry is 1, and -1 when
    // nothing matches.
    CStringList list;
    list.AddTail("Client");
    list.AddTail("COMMANDE");
    EXPECT_EQ(FindInStringListNoCase("commande", list), 1);
    EXPECT_EQ(FindInStringListNoCase("Produit", list), -1);

    CString text = " \t texte \r\n";
    TrimString(text);
    EXPECT_EQ(text, "texte");

    // Filled without a terminator, so the helper has to write one itself. The size of 5 includes
    // it: four characters of "abcdefgh" are kept. The checks read the returned pointer, which must
    // therefore lead to the copied text.
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_STREQ(CopyStringTruncated(buffer, "abcdefgh", 5), "abcd");
    EXPECT_STREQ(CopyStringTruncated(buffer, "ab", 5), "ab");

    CStringList lines;
    // Must be gone after the split, which replaces the contents of the list. Only "\r\n" cuts: the
    // single "\n" stays inside "deux\ntrois", and the empty pieces between two breaks and after
    // the last one are dropped.
    lines.AddTail("reste");
    SplitTextAtLineBreaks("un\r\n\r\ndeux\ntrois\r\n", lines);
    EXPECT_EQ(Lines(lines), (std::vector<std::string>{"un", "deux\ntrois"}));

    // Whatever is not zero counts as set, so 5 gives "1" and not "5".
    EXPECT_EQ(FlagToText(5), "1");
    EXPECT_EQ(FlagToText(FALSE), "0");
    // The number is cut to 16 bits first: 70000 - 65536 = 4464.
    EXPECT_EQ(WordToText(70000), "4464");
    // The largest 32-bit value must be written as unsigned; as a signed number it would read "-1".
    EXPECT_EQ(ULongToText(0xFFFFFFFFu), "4294967295");
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(FloatToText(1.5f), "1.500000");
}

TEST(SharedTexts, DatesAndTimeUnits)
{
    struct Case {
        const char* text;
        // How many leading parts hold, in the order day, month, year; checking stops at the first
        // bad one. "5/13/2000" has a good day and a bad month, so 1; "32/1/2000" fails on the day,
        // so 0, however good the rest is.
        int valid;
    } const cases[] = {{"31/12", 2}, {"32/1/2000", 0}, {"5/13/2000", 1}, {"5/12/2000", 3}, {"7", 1}, {"", 0}, {"x/1/2", 0}};
    for (const Case& c : cases) {
        int day = 0, month = 0, year = 0;
        EXPECT_EQ(ParseDate(c.text, day, month, year), c.valid) << c.text;
    }

    // The day comes before the month, and since the text carries no seconds they become 0.
    EXPECT_EQ(ParseExchangeDate("14/03/2001 - 10/30"), CTime(2001, 3, 14, 10, 30, 0));
    EXPECT_EQ(ParseExchangeDate("14/03/2001").GetTime(), 0); // fewer than five numbers

    // Labels run from 0, the undefined unit, to 8; a number past the end gives an empty text.
    EXPECT_EQ(GetTimeUnitLabel(0), "Unité non définie");
    EXPECT_EQ(GetTimeUnitLabel(8), "Année");
    EXPECT_EQ(GetTimeUnitLabel(9), "");
    // The way back from label to number ignores case. An unknown label gives 0, the same number as
    // the undefined unit, so a caller can't tell the two apart.
    EXPECT_EQ(ParseTimeUnitLabel("SEMAINE"), 3);
    EXPECT_EQ(ParseTimeUnitLabel("Décennie"), 0);
}

TEST(SharedTexts, ValuesAgainstDataTypes)
{
    // For type 365 a matching pair of quotes is left out of the length, so 'AB' fits in 2, while a
    // text that opens with one kind of quote and closes with the other is refused. 65538 becomes 2
    // in 16 bits. Type 372 takes the comma of "12,5" that 370 refuses, and 369 and 376 accept
    // values longer than the given length of 1.
    struct Case {
        const char* value;
        int length, type;
        BOOL valid;
    } const cases[] = {
        {"'AB'", 2, 365, TRUE},   {"\"AB\"", 2, 365, TRUE}, {"ABC", 2, 365, FALSE}, {"'AB\"", 2, 365, FALSE},
        {"AB", 65538, 365, TRUE}, // the length is taken as a 16-bit number
        {"12,5", 4, 370, FALSE},  {"12,5", 4, 372, TRUE},   {"1.2.3", 5, 375, FALSE}, {"-1", 2, 370, FALSE},
        {"", 0, 370, TRUE},       {"n'importe", 1, 376, TRUE}, {"123", 1, 369, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValueValidForType(c.value, c.length, c.type), c.valid) << c.value << " " << c.type;

    CWordArray words;
    words.Add(4);
    words.Add(9);
    EXPECT_EQ(FindInWordArray(words, 9), 1);
    EXPECT_EQ(FindInWordArray(words, 5), -1);
    CDWordArray dwords;
    // The low 16 bits of 0x10000 are all zero. A search that compared only those would find 0
    // here, which the last check rules out.
    dwords.Add(0x10000);
    EXPECT_EQ(FindInDWordArray(dwords, 0x10000), 0);
    EXPECT_EQ(FindInDWordArray(dwords, 0), -1);
}

TEST(SharedTexts, TheCancelFlagAnswersAtOnce)
{
    // No wait is needed between setting the flag and asking, as the flag does not depend on the
    // pump's interval.
    SetCancelRequested(TRUE);
    EXPECT_TRUE(PumpMessagesCheckCancel());
    // Clearing it also matters beyond this test: the flag stays set between calls, and a later
    // cancel check would answer TRUE.
    SetCancelRequested(FALSE);
    EXPECT_FALSE(PumpMessagesCheckCancel());
}

namespace {
int g_pumps = 0;
// What the pump reports: FALSE stands for an application that is ending, which the cancel check
// turns into TRUE.
BOOL g_running = TRUE;
// Takes the place of the message pump, so that the number of times the cancel check pumps can be
// counted.
BOOL CountingPump()
{
    ++g_pumps;
    return g_running;
}
} // namespace

// A run asks between every two objects: the window events go through at
// most every 50 ms, the cancel flag is read at every call, and an ending
// application is answered at every call.
TEST(SharedTexts, TheCancelCheckPumpsAtMostEveryFiftyMilliseconds)
{
    const MessagePumpHandler previous = SetMessagePumpHandler(CountingPump);
    SetCancelRequested(FALSE);
    // Longer than the 50 ms interval, so that a pump made by an earlier test no longer counts and
    // the first call of the loop is due to pump. Without this wait the check for at least one pump
    // could fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    g_pumps = 0;
    const auto start = std::chrono::steady_clock::now();
    // A thousand calls with nothing to cancel must each answer FALSE, whether or not they pump.
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(PumpMessagesCheckCancel());
    // A machine that stalls the loop may let one more interval pass.
    const auto intervals = (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(50);
    EXPECT_GE(g_pumps, 1);
    // One pump for the first call and one for each full interval the loop lasted. A loop of 120 ms
    // holds 2 intervals, so up to 3 pumps pass.
    EXPECT_LE(g_pumps, 1 + static_cast<int>(intervals));
    // Gives the count a known start, whatever the loop reached. The cancelled call adds nothing to
    // it and the call after the next wait adds one, hence the 2 below.
    g_pumps = 1;
    SetCancelRequested(TRUE);
    EXPECT_TRUE(PumpMessagesCheckCancel());
    SetCancelRequested(FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FALSE(PumpMessagesCheckCancel());
    EXPECT_EQ(g_pumps, 2);
    g_running = FALSE;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // Three calls in a row, with no wait between them, pump three times, 2 + 3 = 5: while the pump
    // reports the end, the interval holds nothing back.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PumpMessagesCheckCancel());
    EXPECT_EQ(g_pumps, 5);
    g_running = TRUE;
    // The end is not remembered: as soon as the pump reports a running application, the answer is
    // FALSE again.
    EXPECT_FALSE(PumpMessagesCheckCancel());
    // The handler serves the whole process, so the earlier one goes back in for the tests that
    // follow.
    SetMessagePumpHandler(previous);
}

// --- Paths ---------------------------------------------------------------------------

TEST(SharedPaths, PartsOfAPath)
{
    struct Case {
        const char* path;
        // Keeps its closing separator. A path without a separator comes back whole, so "Sans" is
        // its own directory part.
        const char* directory;
        // Only the last extension is taken off: "Modele.v2.mcd" keeps its ".v2". A dot in a folder
        // name does not touch it, unlike the extension.
        const char* base;
        const char* extension;
    } const cases[] = {
        {"C:\\A\\B\\M.MCD", "C:\\A\\B\\", "M", "MCD"},
        {"/home/u/Modele.v2.mcd", "/home/u/", "Modele.v2", "mcd"},
        {"Sans", "Sans", "Sans", ""},
        {"C:\\A.B\\Fichier", "C:\\A.B\\", "Fichier", "B\\Fichier"}, // the last "." of the whole path
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDirectoryPart(c.path), c.directory) << c.path;
        EXPECT_EQ(GetFileBaseName(c.path), c.base) << c.path;
        EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
    }
    // A drive followed by "\", a double "\" and a leading "/" each make a full path; a drive
    // letter and colon alone do not.
    EXPECT_TRUE(IsFullPath("C:\\X"));
    EXPECT_TRUE(IsFullPath("\\\\srv\\x"));
    EXPECT_TRUE(IsFullPath("/tmp"));
    EXPECT_FALSE(IsFullPath("C:"));
    EXPECT_FALSE(IsFullPath("rel\\x"));
    // With TRUE the form alone is not enough: the path starts with "/" but nothing is there, so
    // the answer is FALSE.
    EXPECT_FALSE(IsFullPath("/no/such/file/here", TRUE));
}

TEST(SharedPaths, RelativePathsBothWaysKeepTheirCase)
{
    struct Case {
        // A file and not a folder: its own name is dropped before the paths are compared. From
        // "C:\\A\\B\\D\\X.WS" to "C:\\A\\M.MCD" the folder "C:\\A\\" is shared, and B and D are
        // left to climb out of, which gives two "..\\".
        const char* reference;
        const char* full;
        const char* relative;
        // Differs from the full path only where the two were written in different case: the shared
        // part then comes from the reference, as in "c:\\a\\", and the rest from the relative
        // path.
        const char* resolved; // null: the full path again
    } const cases[] = {
        {"C:\\A\\B\\X.WS", "C:\\A\\C\\M.MCD", "..\\C\\M.MCD", nullptr},
        {"C:\\A\\X.WS", "C:\\A\\M.MCD", "M.MCD", nullptr},
        {"C:\\A\\B\\D\\X.WS", "C:\\A\\M.MCD", "..\\..\\M.MCD", nullptr},
        {"C:\\A\\X.WS", "C:\\A\\B\\C\\M.MCD", "B\\C\\M.MCD", nullptr},
        // Compared ignoring case; each side keeps the case it was written in.
        {"c:\\a\\b\\x.ws", "C:\\A\\Sous\\Mod.mcd", "..\\Sous\\Mod.mcd", "c:\\a\\Sous\\Mod.mcd"},
        {"/home/u/ws/X.ws", "/home/u/models/Client.mcd", "../models/Client.mcd", nullptr},
        {"/home/u/ws/X.ws", "/home/u/ws/Client.mcd", "Client.mcd", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeRelativePath(c.reference, c.full), c.relative) << c.full;
        // Takes the relative path expected above and goes back, so the two functions are held to
        // each other as well as to the table.
        EXPECT_EQ(ResolveRelativePath(c.reference, c.relative), c.resolved ? c.resolved : c.full) << c.relative;
    }
    // Left as they are: another drive, not absolute, empty reference.
    EXPECT_EQ(MakeRelativePath("C:\\A\\X.WS", "D:\\M.MCD"), "D:\\M.MCD");
    EXPECT_EQ(MakeRelativePath("C:\\A\\X.WS", "m.mcd"), "m.mcd");
    EXPECT_EQ(MakeRelativePath("", "C:\\m.mcd"), "C:\\m.mcd");
    EXPECT_EQ(ResolveRelativePath("C:\\A\\X.WS", "D:\\m.mcd"), "D:\\m.mcd");
    EXPECT_EQ(ResolveRelativePath("C:\\A\\X.WS", "\\\\srv\\m.mcd"), "\\\\srv\\m.mcd");
    // A path stored with "\" joins a native folder with "/".
    EXPECT_EQ(ResolveRelativePath("/home/u/ws/X.ws", "..\\Mod\\A.mcd"), "/home/u/Mod/A.mcd");
}

TEST(SharedPaths, CompactingAPathForItsWidth)
{
    CFakeTextMeasurer fake; // 10 pixels a character for a height of 20
    // With a fixed width for each character, the widths in the table are exact and don't depend on
    // the fonts installed.
    CTextMeasurerScope scope(&fake);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    LOGFONT lf;
    // A negative height asks for the height of the characters themselves, here the 20 the fake
    // measurer is described for.
    lf.lfHeight = -20;
    font.CreateFontIndirect(&lf);
    // The path is measured with the font selected in the device context, so this has to come
    // before the compacting.
    dc.SelectObject(&font);
    // The full path has 20 characters, 200 pixels, and just fits. For 170, replacing AAA alone
    // saves nothing, as "..." is as long; with BBB gone too, 16 characters make 160. For 50 the
    // shortest form still takes 12 characters, 120 pixels, and is returned all the same, so a
    // caller can't count on the result fitting.
    struct Case {
        int width;
        const char* result;
    } const cases[] = {
        {200, "C:\\AAA\\BBB\\CCC\\f.txt"},
        {170, "C:\\...\\CCC\\f.txt"},
        {50, "C:\\...\\f.txt"}, // nothing left to take out
    };
    for (const Case& c : cases) {
        CString path = "C:\\AAA\\BBB\\CCC\\f.txt";
        CompactPathForWidth(&dc, c.width, path);
        EXPECT_EQ(path, c.result) << c.width;
    }
}

namespace {

// gtest builds a new fixture for each test, so each starts with its own settings, in which no
// directory is configured, and an empty folder.
class SharedDirectories : public ::testing::Test {
protected:
    // Writes the setting directly instead of going through a function under test. The entry names
    // are consecutive texts from 31 on, so the values of the kinds must keep the order of those
    // texts.
    static void SetDirectory(int kind, const char* value)
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kind), value);
    }
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
};

} // namespace

TEST_F(SharedDirectories, ConfiguredDirectoriesFallBackOnTheWorkingOne)
{
    // A value no call should leave behind: if the directory were not filled in, the comparison
    // would show it.
    CString directory = "inchangé";
    SetDirectory(kDirWorking, "C:\\Travail");
    // Only the working folder is set so far, so it answers for the domains. A closing separator is
    // added in the style of the path, "\" here and "/" for the drivers below; a path that already
    // ends with one gets no second.
    EXPECT_TRUE(GetConfiguredDirectory(kDirDomains, directory));
    EXPECT_EQ(directory, "C:\\Travail\\");
    SetDirectory(kDirDomains, "/srv/domaines/");
    EXPECT_TRUE(GetConfiguredDirectory(kDirDomains, directory));
    EXPECT_EQ(directory, "/srv/domaines/");
    SetDirectory(kDirDrivers, "/srv/drivers");
    EXPECT_TRUE(GetConfiguredDirectory(kDirDrivers, directory));
    EXPECT_EQ(directory, "/srv/drivers/");

    // The default directory has an entry of its own and comes back as stored, with no closing
    // separator added.
    WriteRegString(GetDLLText(40001), GetDLLText(10075), "/home/u/modeles");
    EXPECT_EQ(GetDefaultDirectory(), "/home/u/modeles");
}

// A kind that nobody configured (nor the working folder) has the program's
// own folder in the user's data folder, made when first asked for, never a
// name relative to the working folder; a folder configured afterwards counts
// at the next call. The program's own kind is the installation's.
// Settings taken for a while and given up: the folders asked for afterwards
// are the earlier settings' again, and the given-up folders stay gone.
TEST_F(SharedDirectories, SettingsGivenUpLeaveNoFolderBehind)
{
    // Read under the fixture's settings, to compare once the inner ones have come and gone.
    const CString machine = GetProgramDataDirectory();
    std::string user, inner;
    {
        // Takes over from the fixture's settings until the closing brace. Both paths are copied
        // out as strings, because they are still needed when this object is gone.
        vtest::IsolatedSettings settings;
        user = settings.UserDir().Path();
        inner = settings.MachineDir().Path();
        CString working;
        // The request creates "travail" under the inner settings, so there is something to clean
        // up when they are given up.
        ASSERT_TRUE(GetConfiguredDirectory(kDirWorking, working));
        EXPECT_EQ(working, CString((user + "/travail/").c_str()));
    }
    CString working;
    // Asked again on purpose: an answer remembered from the inner settings would name a folder
    // that no longer exists.
    ASSERT_TRUE(GetConfiguredDirectory(kDirWorking, working));
    EXPECT_EQ(working, CString((m_settings.UserDir().Path() + "/travail/").c_str()));
    EXPECT_EQ(GetProgramDataDirectory(), machine);
    EXPECT_FALSE(std::filesystem::exists(user));
    EXPECT_FALSE(std::filesystem::exists(inner));
}

TEST_F(SharedDirectories, AnUnconfiguredKindHasTheProgramsOwnFolder)
{
    const std::string data = m_settings.UserDir().Path();
    const auto cwd = std::filesystem::current_path();
    // Moves into an empty folder, so that a directory made under a relative name would land there
    // and show up in the listing further down.
    std::filesystem::current_path(m_dir.Path());
    // The last row gives kDirKindCount and expects the same folder as for kDirWorking.
    const struct {
        int kind;
        const char* folder;
    } cases[] = {{kDirWorking, "travail"},   {kDirDomains, "domaines"}, {kDirCheckProfiles, "controles"},
                 {kDirDossiers, "dossiers"}, {kDirDrivers, "drivers"},  {kDirIcons, "icones"},
                 {kDirKindCount, "travail"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CString directory;
        ASSERT_TRUE(GetConfiguredDirectory(c.kind, directory));
        EXPECT_EQ(directory, CString((data + "/" + c.folder + "/").c_str()));
        // Asking is enough to create the folder; nothing else in the test makes it.
        EXPECT_TRUE(std::filesystem::is_directory(data + "/" + c.folder));
    }
    // The check profiles of a fresh profile, as the profile commands open them.
    EXPECT_EQ(CListControles::GetLibraryPath(), CString((data + "/controles/VANDREL.CTL").c_str()));
    CString program;
    ASSERT_TRUE(GetConfiguredDirectory(kDirProgram, program));
    // GetProgramDataDirectory gives its path without a closing separator, GetConfiguredDirectory
    // with one.
    EXPECT_EQ(program, GetProgramDataDirectory() + "/");
    EXPECT_TRUE(vtest::Listing(m_dir.Path()).empty());
    // The current folder belongs to the whole process, so it is put back before the test goes on.
    std::filesystem::current_path(cwd);

    SetDirectory(kDirDomains, "/srv/domaines");
    CString directory;
    ASSERT_TRUE(GetConfiguredDirectory(kDirDomains, directory));
    EXPECT_EQ(directory, "/srv/domaines/");
    // The setting itself is returned as written, with no separator added and no fallback: the
    // dossiers give an empty text here although a folder was found for them above.
    EXPECT_EQ(GetDirectorySetting(kDirDomains), "/srv/domaines");
    EXPECT_TRUE(GetDirectorySetting(kDirDossiers).IsEmpty());
}

TEST_F(SharedDirectories, EnsureDirectoryCreatesEveryMissingFolder)
{
    // Three levels are missing and the path ends with "/": both must be handled in one call.
    const CString nested = CString(m_dir.Path()) + "/a/b/c/";
    // With FALSE the call only asks whether the folder is there. An empty path fails even when
    // creation is allowed.
    EXPECT_FALSE(EnsureDirectory(nested, FALSE));
    EXPECT_TRUE(EnsureDirectory(nested, TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Path() + "/a/b/c"));
    EXPECT_FALSE(EnsureDirectory("", TRUE));

    // An existing read-only folder is simply there.
    const std::string locked = m_dir.Path() + "/lecture";
    std::filesystem::create_directory(locked);
    // Without the write permission, a call that tried to write inside to test the folder would
    // fail, although the folder exists.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_TRUE(EnsureDirectory(CString(locked), TRUE));
    EXPECT_TRUE(std::filesystem::is_empty(locked));
    // Gives the write permission back so that the folder can be changed and cleared away again.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// --- Files ------------------------------------------------------------------------------

namespace {

// Catches message boxes: the text is kept in m_shown and m_answer is returned as the button
// pressed, so no test waits for a user. The answer is read at each call, so a test can change it
// between two questions.
class SharedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_shown.push_back(request.text);
            return m_answer;
        });
    }
    // The handler holds a pointer to this fixture, so it must be replaced before the fixture is
    // destroyed; a later message would otherwise reach a dead object.
    void TearDown() override { SetMessageBoxHandler(m_previous); }
    CString File(const char* name) const { return CString(m_dir.File(name)); }

    vtest::TempDir m_dir;
    std::vector<CString> m_shown;
    int m_answer = IDOK;
    MessageBoxHandler m_previous;
};

} // namespace

TEST_F(SharedFiles, FileErrorsNameTheFileAndTheCause)
{
    ReportFileError("/x/m.mcd", CFileException(CFileException::fileNotFound));
    ReportFileError("/x/m.mcd", CFileException(CFileException::endOfFile));
    // A cause of none shows nothing, and neither does cause 15, so four reports leave two
    // messages.
    ReportFileError("/x/m.mcd", CFileException(CFileException::none));
    ReportFileError("/x/m.mcd", CFileException(15));
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0], "Erreur sur le fichier /x/m.mcd.\nFichier introuvable.");
    EXPECT_EQ(m_shown[1], "Erreur sur le fichier /x/m.mcd.\nFin de fichier atteinte.");
}

TEST_F(SharedFiles, OverwritingAsksOnlyForAnExistingFile)
{
    // Goes in as TRUE and comes back FALSE when the file is absent, and no question is asked.
    BOOL report = TRUE;
    EXPECT_TRUE(ConfirmFileOverwrite(File("absent.txt"), report));
    EXPECT_FALSE(report);
    EXPECT_TRUE(m_shown.empty());

    vtest::WriteAll(m_dir.File("present.txt"), "x");
    // The answer decides alone: No refuses and Yes accepts, and the file is left for the caller to
    // replace.
    m_answer = IDNO;
    report = TRUE;
    EXPECT_FALSE(ConfirmFileOverwrite(File("present.txt"), report));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], File("present.txt") + " existe déjà. Voulez-vous le remplacer ?");
    m_answer = IDYES;
    EXPECT_TRUE(ConfirmFileOverwrite(File("present.txt"), report));
}

TEST_F(SharedFiles, FileLocksReserveASharedFile)
{
    const CString path = File("VANDREL.DMN");
    // Both pointers start null, since a pointer that already holds a file makes the call answer 0
    // without opening anything. The answers seen here are 0 for held by the caller, 2 for held by
    // someone else and 3 for an empty path.
    CFile* mine = nullptr;
    CFile* theirs = nullptr;
    EXPECT_EQ(AcquireFileLock("", mine), 3);
    EXPECT_EQ(AcquireFileLock(path, mine), 0); // a missing file is created and held
    ASSERT_NE(mine, nullptr);
    CFile* const held = mine;
    EXPECT_EQ(AcquireFileLock(path, mine), 0);
    EXPECT_EQ(mine, held); // not opened again
    // The second argument changes the question: with FALSE a held file counts as locked and a
    // missing one does not, with TRUE it is the other way round.
    EXPECT_TRUE(IsFileLocked(path, FALSE));
    EXPECT_FALSE(IsFileLocked(path, TRUE));
    // A second pointer in the same process acts as another holder. Its attempt is refused and the
    // pointer stays null.
    EXPECT_EQ(AcquireFileLock(path, theirs), 2);
    EXPECT_EQ(theirs, nullptr);

    // Releasing also sets the pointer to null, so it can't pass for a held lock in the next call.
    ReleaseFileLock(mine);
    EXPECT_EQ(mine, nullptr);
    EXPECT_FALSE(IsFileLocked(path, FALSE));
    EXPECT_TRUE(IsFileLocked(File("absent"), TRUE));
    EXPECT_FALSE(IsFileLocked(File("absent"), FALSE));
    EXPECT_EQ(AcquireFileLock(path, theirs), 0);
    ReleaseFileLock(theirs);
    EXPECT_TRUE(m_shown.empty());
}

// Two programs reserving one library at about the same moment: one holds
// it, the other is told it is held, never both hold it (then neither could
// save). They take it again and again; the second one starts a little later
// at each round, so that its attempt falls at every point of the first one's.
TEST_F(SharedFiles, TwoProgramsNeverBothReserveOneFile)
{
    const CString path = File("VANDREL.DMN");
    // The file exists before the race, so the rounds compete for holding it and not for creating
    // it.
    vtest::WriteAll(m_dir.File("VANDREL.DMN"), "");
    constexpr int kRounds = 300;
    // Lives in memory shared by three processes. The parent writes started and released; each
    // child writes only the slots of its own index, so no value has two writers.
    struct Rounds {
        std::atomic<int> started{-1};  // the round the parent started
        std::atomic<int> released{-1}; // the last round whose holder may let go
        // Steps are counted as round + 1: with a start of 0, round 0 can be told from no round at
        // all. The same goes for done.
        std::atomic<int> answered[2]{{0}, {0}};
        std::atomic<int> answer[2]{{-1}, {-1}};
        std::atomic<int> done[2]{{0}, {0}};
    };
    // Mapped before the forks: the children inherit this mapping and see each other's writes,
    // while ordinary variables would become private copies.
    void* memory = ::mmap(nullptr, sizeof(Rounds), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Rounds;
    // Polls until the value reaches the number or 20 seconds have gone, so a partner that died
    // ends the test instead of hanging it. A higher value passes too, which the final release
    // relies on.
    const auto waitFor = [](const std::atomic<int>& value, int atLeast) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (value.load() < atLeast)
            if (std::chrono::steady_clock::now() > until)
                return false;
        return true;
    };
    pid_t pids[2];
    for (int child = 0; child < 2; ++child) {
        pids[child] = ::fork();
        // The child leaves through _exit, or the alarm ends it after 60 seconds. It must not
        // return into gtest, where it would report results of its own and run the fixture's
        // destructors while the parent still uses the folder.
        if (pids[child] == 0) {
            ::alarm(60);
            for (int round = 0; round < kRounds; ++round) {
                if (!waitFor(shared->started, round))
                    ::_exit(1);
                // Only the second child is delayed, by 0 steps in round 0 and 11960 in round 299.
                // The volatile counter keeps the empty loop from being optimised away.
                if (child == 1)
                    for (volatile int spin = 0; spin < round * 40; spin = spin + 1) {
                    }
                CFile* holder = nullptr;
                // The answer is stored before answered is raised, so once the parent sees the
                // round counted, the answer it reads belongs to that round.
                shared->answer[child] = AcquireFileLock(path, holder);
                shared->answered[child] = round + 1;
                // The winner keeps the lock until both have answered. If it let go earlier, the
                // slower child could get 0 as well without the two ever overlapping.
                if (!waitFor(shared->released, round))
                    ::_exit(1);
                // The refused child comes here too, with a holder that is still null.
                ReleaseFileLock(holder);
                // The parent waits for this before it starts the next round; a lock still held
                // from this one would spoil the next answers.
                shared->done[child] = round + 1;
            }
            ::_exit(0);
        }
        ASSERT_GT(pids[child], 0);
    }
    std::string faults;
    for (int round = 0; round < kRounds; ++round) {
        shared->started = round;
        const bool answered = waitFor(shared->answered[0], round + 1) && waitFor(shared->answered[1], round + 1);
        // Either child may win, so the answers are put in order first: they must be 0 and 2. Two
        // zeros mean both hold the file, two twos that neither does.
        const int first = std::min(shared->answer[0].load(), shared->answer[1].load());
        const int second = std::max(shared->answer[0].load(), shared->answer[1].load());
        if (!answered || first != 0 || second != 2)
            faults += "round " + std::to_string(round) + ": " + std::to_string(shared->answer[0]) + " and " +
                      std::to_string(shared->answer[1]) + "\n";
        // Given even after a wrong answer, so that the children can release and move on; the loop
        // then stops at the first fault.
        shared->released = round;
        if (!answered || !waitFor(shared->done[0], round + 1) || !waitFor(shared->done[1], round + 1) || !faults.empty())
            break;
    }
    shared->started = kRounds; // a child still waiting ends
    // Both values are above the last round number, so each wait in the children passes at once and
    // they run through their remaining rounds.
    shared->released = kRounds;
    // Waits for both children before the shared memory is unmapped and the fixture removes its
    // folder.
    for (pid_t pid : pids)
        ::waitpid(pid, nullptr, 0);
    ::munmap(memory, sizeof(Rounds));
    EXPECT_EQ(faults, "");
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(SharedFiles, GuardedOpeningGivesUpOnAHeldOrMissingFile)
{
    vtest::WriteAll(m_dir.File("lib.ctl"), "data");
    const CString path = File("lib.ctl");
    // Holds the file in the same process with no sharing allowed, so each attempt on it below has
    // to fail until Close.
    CFile exclusive(path, CFile::modeRead | CFile::shareExclusive);
    EXPECT_EQ(OpenFileRetrying(path, CFile::modeRead | CFile::shareDenyWrite, TRUE, 3), nullptr);
    EXPECT_EQ(OpenFileRetrying(File("absent"), CFile::modeRead, TRUE, 3), nullptr);
    EXPECT_EQ(OpenFileRetrying(path, CFile::modeRead, TRUE, 0), nullptr);
    // All three failures are silent: the caller learns of them only from the null pointer.
    EXPECT_TRUE(m_shown.empty());
    exclusive.Close();

    // The caller owns the file it gets, hence the unique_ptr. One attempt is enough now that the
    // exclusive holder is closed.
    std::unique_ptr<CFile> opened(OpenFileRetrying(path, CFile::modeRead | CFile::shareDenyWrite, TRUE, 1));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetLength(), 4u);
}

// A shipped file goes where nothing of its name is; what cannot be read
// (no plain file, too large, missing) or written is reported and copies nothing.
TEST_F(SharedFiles, AShippedFileIsCopiedOnlyWhereNothingOfItsNameIs)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& shipped, const std::string& target)> before;
        BOOL copied;
        const char* reported; // the start of the cause shown, or null for no message
        const char* after;    // the target's bytes, or null for none
    };
    // The link case points here, at a file that does not exist. Copying through the link would
    // create it, and that is checked after each case.
    const std::string outside = m_dir.File("outside");
    const Case cases[] = {
        {"a fresh folder gets it", nullptr, TRUE, nullptr, "shipped"},
        {"a user's file keeps its place",
         [](const std::string&, const std::string& target) { vtest::WriteAll(target, "mine"); }, FALSE, nullptr,
         "mine"},
        {"a link is not written through",
         [&](const std::string&, const std::string& target) { std::filesystem::create_symlink(outside, target); },
         FALSE, nullptr, nullptr},
        {"a pipe is not read",
         [](const std::string& shipped, const std::string&) {
             std::filesystem::remove(shipped);
             // Opening a pipe for reading normally blocks until somebody writes, so a copy that
             // simply opened it would hang the test.
             ASSERT_EQ(mkfifo(shipped.c_str(), 0600), 0);
         },
         FALSE, "Erreur sur le fichier ", nullptr},
        {"a file larger than any shipped one is not read",
         [](const std::string& shipped, const std::string&) {
             // (16 << 20) + 1 is 16777217 bytes, one more than 16 MiB. Resizing reaches that
             // length without the test writing the data.
             std::filesystem::resize_file(shipped, (16u << 20) + 1);
         },
         FALSE, "Le fichier est trop grand", nullptr},
        {"a missing file", [](const std::string& shipped, const std::string&) { std::filesystem::remove(shipped); },
         FALSE, "Fichier introuvable", nullptr},
        {"a folder that is not there",
         [](const std::string&, const std::string& target) {
             // Works because the folder is still empty at this point; remove does not delete a
             // folder with contents.
             std::filesystem::remove(std::filesystem::path(target).parent_path());
         },
         FALSE, "Erreur sur le fichier ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case, so that what one case removes or links can't reach the next.
        vtest::TempDir from, to;
        const std::string shipped = from.File("SQLITE.VRD");
        const std::string folder = to.File("drivers");
        const std::string target = folder + "/SQLITE.VRD";
        vtest::WriteAll(shipped, "shipped");
        std::filesystem::create_directory(folder);
        if (c.before)
            c.before(shipped, target);
        m_shown.clear();
        EXPECT_EQ(CopyShippedFile(CString(shipped.c_str()), CString(folder.c_str())), c.copied);
        if (c.reported) {
            ASSERT_EQ(m_shown.size(), 1u);
            EXPECT_NE(std::string(m_shown[0].GetString()).find(c.reported), std::string::npos) << m_shown[0];
        } else {
            EXPECT_TRUE(m_shown.empty());
        }
        if (c.after) {
            const std::vector<unsigned char> bytes = vtest::ReadAll(target);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.after);
        } else {
            // exists follows links, so the link to the absent file also counts as no target here.
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        EXPECT_FALSE(std::filesystem::exists(outside));
        // Nothing left beside the target.
        if (std::filesystem::exists(folder))
            EXPECT_LE(vtest::Listing(folder).size(), 1u);
    }
}

TEST_F(SharedFiles, OpeningADocumentReportsWhatStopsIt)
{
    // The second argument asks for a message, and a missing file is reported before any program is
    // looked for.
    EXPECT_FALSE(ShellOpenFile(File("absent.rtf"), TRUE));
    vtest::WriteAll(m_dir.File("doc.rtf"), "{\\rtf1}");
    // Without any program to open documents with.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", m_dir.Path().c_str(), 1);
    // PATH now names a folder with no program in it, so the search for one fails whatever the
    // machine has installed. Of the two calls only the one with TRUE shows a message, which makes
    // two in all with the missing file.
    EXPECT_FALSE(ShellOpenFile(File("doc.rtf"), TRUE));
    EXPECT_FALSE(ShellOpenFile(File("doc.rtf"), FALSE));
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0], "Le fichier spécifié est introuvable !\n\"" + File("absent.rtf") + "\"");
    EXPECT_EQ(m_shown[1], "Aucun programme n'est associé au fichier " + File("doc.rtf") + ".");
}

