// Regular expressions as script objects (New RegExp): each property and
// method, the replacement tokens, Global, IgnoreCase and Multiline, the
// Matches and SubMatches collections walked by For Each and indexed, the
// language's pattern syntax, characters beyond ASCII, the errors, and the
// bounds that stop a pathological pattern.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptInterpreter.h"
#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace scripttest;

namespace {

// One script with all it prints. For a script that ends in an error, `output` holds the lines
// printed before it, so both are checked together.
struct RegExpCase {
    const char* name;
    const char* script; // lines joined with \n; UTF-8 literals are Windows-1252 texts
    std::vector<const char*> output;
    int error = 0; // 0: none expected
};

// The lines a script prints, as the UTF-8 the table writes them in.
std::vector<std::string> RegExpUtf8Lines(const std::vector<std::string>& lines)
{
    // The recorded lines hold one byte for a character such as "é", the literals in this source
    // two. Without the conversion the comparison would fail on every accented text.
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(CString::FromAnsi(line).ToUtf8());
    return out;
}

// Runs `script` (\n between lines): what it printed, and the error it
// ended with (0 for none).
int RunRegExpScript(const char* script, std::vector<std::string>* printed, const ScriptLimits* limits = nullptr)
{
    // Builds the CRLF text that the engine is given: each '\n' gets a '\r' before it, and the last
    // line is closed as well.
    std::string text;
    for (const char* p = script; *p; ++p) {
        if (*p == '\n')
            text += '\r';
        text += *p;
    }
    text += "\r\n";
    ScriptRig rig;
    // The limits go in before the parse, so they hold from the first statement. Without any, the
    // engine keeps its defaults.
    if (limits)
        EXPECT_EQ(SetScriptEngineLimits(rig.engine, *limits), S_OK);
    // The script has to parse. One that is meant to fail here cannot use this helper, which is why
    // the table test handles syntax errors itself.
    EXPECT_EQ(rig.Parse(CString(text.c_str())), S_OK);
    HRESULT ran = rig.Connect();
    *printed = RegExpUtf8Lines(rig.host->lines);
    // No recorded error has to mean a successful run; a Connect that failed without telling the
    // site would be caught here.
    if (rig.site.errors.empty()) {
        EXPECT_EQ(ran, S_OK);
        return 0;
    }
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns int. errors[0] exists at this point, as the empty case
    // has returned above.
    EXPECT_EQ(rig.site.errors.size(), 1u);
    EXPECT_FALSE(rig.site.errors[0].description.IsEmpty());
    return rig.site.errors[0].number;
}

// Booleans are printed as "True" and "False" throughout the table, which holds only while the
// language is English.
class RegExpTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptLocale::SetCurrent(ScriptLocale::Language::English); }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }
};

// Some expected values need working out. With eleven groups, `$12` names no group and is read as
// `$1` followed by "2", giving "a2", while `$01` is group 1. In "baaac", `a*` matches before b, at
// "aaa", right after it and at the end, four in all. Places count from 0: in "one", CRLF, "two",
// LF, "three", CR, "four" the lines start at 0, 5, 9 and 15. `(*ACCEPT)` and `(?<n>a)` must be
// errors, so such a pattern may not reach PCRE2 as it is written.
const RegExpCase kRegExpCases[] = {
    // --- the object and its properties ---------------------------------------------------------
    {"a new RegExp has an empty pattern and every flag off",
     "Set re = New RegExp\n"
     "Print \"[\" & re.Pattern & \"]\" & re.IgnoreCase & re.Global & re.Multiline\n"
     "Print TypeName(re)",
     {"[]FalseFalseFalse", "Object"}},
    {"the properties keep what they are given, converted",
     "Set re = New regexp\n"
     "re.Pattern = 12\n"
     "re.IgnoreCase = True : re.Global = 1 : re.Multiline = \"True\"\n"
     "Print re.Pattern & re.IgnoreCase & re.Global & re.Multiline\n"
     "re.Global = False\n"
     "Print re.Global",
     {"12TrueTrueTrue", "False"}},
    {"each New is an object of its own",
     "Set a = New RegExp : Set b = New RegExp\n"
     "a.Pattern = \"x\"\n"
     "Print \"\" & (a Is b) & \"[\" & b.Pattern & \"]\"",
     {"False[]"}},

    // --- Test --------------------------------------------------------------------------------------
    {"Test tells whether the text holds a match",
     "Set re = New RegExp\n"
     "re.Pattern = \"b+\"\n"
     "Print re.Test(\"abbc\") & re.Test(\"xyz\") & re.Test(\"\")\n"
     "re.Pattern = \"\"\n"
     "Print re.Test(\"\")",
     {"TrueFalseFalse", "True"}},
    {"IgnoreCase folds letters, accented ones too",
     "Set re = New RegExp\n"
     "re.Pattern = \"hello\"\n"
     "Print re.Test(\"HeLLo World\")\n"
     "re.IgnoreCase = True\n"
     "Print re.Test(\"HeLLo World\")\n"
     "re.Pattern = \"été [a-z]+ œ\"\n"
     "Print re.Test(\"ÉTÉ ABC Œ\")\n"
     "re.IgnoreCase = False\n"
     "Print re.Test(\"ÉTÉ ABC Œ\")",
     {"False", "True", "True", "False"}},

    // --- Replace and its tokens ----------------------------------------------------------------------
    {"Replace changes the first match, every one when Global",
     "Set re = New RegExp\n"
     "re.Pattern = \"o\"\n"
     "Print re.Replace(\"foo boo\", \"0\")\n"
     "re.Global = True\n"
     "Print re.Replace(\"foo boo\", \"0\")\n"
     "Print re.Replace(\"xyz\", \"0\")\n"
     "re.Pattern = \"\\d\"\n"
     "Print re.Replace(\"a1b2\", 7)",
     {"f0o boo", "f00 b00", "xyz", "a7b7"}},
    {"replacement tokens: groups, the match, before and after it, the dollar",
     "Set re = New RegExp\n"
     "re.Pattern = \"(\\w+) (\\w+)\"\n"
     "Print re.Replace(\"hello world!\", \"$2 $1\")\n"
     "Print re.Replace(\"hello world!\", \"[$&]\")\n"
     "re.Pattern = \"b\"\n"
     "Print re.Replace(\"abc\", \"[$`|$']\")\n"
     "Print re.Replace(\"abc\", \"$$ $1 $0 $x $\")\n"
     "re.Pattern = \"(x)?b\"\n"
     "Print re.Replace(\"ab\", \"[$1]\")",
     {"world hello!", "[hello world]!", "a[a|c]c", "a$ $1 $0 $x $c", "a[]"}},
    {"two-digit group tokens when the groups are there",
     "Set re = New RegExp\n"
     "re.Pattern = \"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)\"\n"
     "Print re.Replace(\"abcdefghijk\", \"$11-$10-$12-$01\")",
     {"k-j-a2-a"}},
    {"empty matches: each place once, a character on after each",
     "Set re = New RegExp\n"
     "re.Global = True\n"
     "re.Pattern = \"x*\"\n"
     "Print re.Replace(\"abc\", \"-\")\n"
     "re.Pattern = \"a*\"\n"
     "Print re.Execute(\"baaac\").Count & \" \" & re.Replace(\"baaac\", \"<$&>\")",
     {"-a-b-c-", "4 <>b<aaa><>c<>"}},
    {"Replace keeps characters beyond ASCII",
     "Set re = New RegExp\n"
     "re.Pattern = \"a\" : re.Global = True\n"
     "Print re.Replace(\"àaé\", \"ç\") = \"àçé\"",
     {"True"}},

    // --- Execute, Matches, Match, SubMatches ---------------------------------------------------------
    {"Execute gives the matches, their texts, places and lengths",
     "Set re = New RegExp\n"
     "re.Pattern = \"(\\w)(\\d+)\"\n"
     "re.Global = True\n"
     "Set ms = re.Execute(\"a12 b3 c\")\n"
     "Print ms.Count\n"
     "Print ms(0).Value & \"|\" & ms(0).FirstIndex & \"|\" & ms(0).Length\n"
     "Print ms.Item(1) & \"|\" & ms(1).FirstIndex & \"|\" & ms(1).Length\n"
     "Print ms(0).SubMatches(1) & \" \" & ms(0).SubMatches.Item(0) & \" \" & ms(1).SubMatches.Count\n"
     "Set m = ms(1) : Print m & m.SubMatches(0)",
     {"2", "a12|0|3", "b3|4|2", "12 a 2", "b3b"}},
    {"without Global Execute stops at the first match",
     "Set re = New RegExp\n"
     "re.Pattern = \"\\d+\"\n"
     "Set ms = re.Execute(\"1 22 333\")\n"
     "Print ms.Count & \" \" & ms(0)\n"
     "Print re.Execute(\"none\").Count",
     {"1 1", "0"}},
    {"For Each walks the matches",
     "Set re = New RegExp\n"
     "re.Pattern = \"\\d+\" : re.Global = True\n"
     "For Each m In re.Execute(\"x1 y22 z333\")\n"
     "  Print m.FirstIndex & \":\" & m\n"
     "Next\n"
     "For Each m In re.Execute(\"none\")\n"
     "  Print \"never\"\n"
     "Next\n"
     "For Each m In re.Execute(\"1 2 3\")\n"
     "  If m = \"2\" Then Exit For\n"
     "  Print m\n"
     "Next\n"
     "Print \"after \" & m",
     {"1:1", "4:22", "8:333", "1", "after 2"}},
    {"For Each walks the submatches; a group that took no part is Empty",
     "Set re = New RegExp\n"
     "re.Pattern = \"(a)|(b)\"\n"
     "Set ms = re.Execute(\"b\")\n"
     "Set m = ms(0)\n"
     "For Each s In m.SubMatches\n"
     "  Print TypeName(s) & \"[\" & s & \"]\"\n"
     "Next\n"
     "Print IsEmpty(m.SubMatches(0)) & IsEmpty(ms(0).SubMatches(1))",
     {"Empty[]", "String[b]", "TrueFalse"}},
    {"matches stay as found when the pattern changes",
     "Set re = New RegExp\n"
     "re.Pattern = \"b\"\n"
     "Set ms = re.Execute(\"abc\")\n"
     "re.Pattern = \"x\"\n"
     "Print ms.Count & ms(0) & re.Test(\"abc\")",
     {"1bFalse"}},
    {"indexes and lengths count characters, as Len and Mid",
     "Set re = New RegExp\n"
     "re.Pattern = \"é+(.)\"\n"
     "Set ms = re.Execute(\"€aééb\")\n"
     "Print ms(0).FirstIndex & \" \" & ms(0).Length & \" \" & (ms(0) = \"ééb\") & \" \" & ms(0).SubMatches(0)\n"
     "Print Mid(\"€aééb\", ms(0).FirstIndex + 1, ms(0).Length) = ms(0).Value\n"
     "re.Pattern = \"a.b\"\n"
     "Print re.Test(\"aéb\") & re.Test(\"a€b\")",
     {"2 3 True b", "True", "TrueTrue"}},

    // --- Multiline ---------------------------------------------------------------------------------
    {"^ and $ are the text's ends, or each line's with Multiline",
     "Set re = New RegExp\n"
     "re.Pattern = \"^\\w+$\" : re.Global = True\n"
     "s = \"one\" & vbCrLf & \"two\" & vbLf & \"three\" & vbCr & \"four\"\n"
     "Print re.Execute(s).Count\n"
     "re.Multiline = True\n"
     "For Each m In re.Execute(s)\n"
     "  Print m.FirstIndex & \" \" & m\n"
     "Next\n"
     "re.Multiline = False\n"
     "re.Pattern = \"c$\"\n"
     "Print re.Test(\"abc\") & re.Test(\"abc\" & vbLf)\n"
     "re.Multiline = True\n"
     "Print re.Test(\"abc\" & vbLf)",
     {"0", "0 one", "5 two", "9 three", "15 four", "TrueFalse", "True"}},

    // --- the pattern syntax --------------------------------------------------------------------------
    {"classes, escapes, quantifiers and groups of the language",
     "Set re = New RegExp\n"
     "Sub T(p, s)\n"
     "  re.Pattern = p\n"
     "  If re.Test(s) Then Print p & \" yes\" Else Print p & \" no\"\n"
     "End Sub\n"
     "T \"^\\d{2,3}$\", \"1234\"\n"
     "T \"^\\d{2,3}$\", \"123\"\n"
     "T \"a{,2}\", \"a{,2}\"\n"
     "T \"\\bcat\\b\", \"a cat!\"\n"
     "T \"\\bcat\\b\", \"concat\"\n"
     "T \"(\\w)\\1\", \"hello\"\n"
     "T \"^(\\w)\\1\", \"hello\"\n"
     "T \"a.b\", \"a\" & vbLf & \"b\"\n"
     "T \"a.b\", \"a\" & vbCr & \"b\"\n"
     "T \"a[]\", \"a\"\n"
     "T \"a[^]b\", \"a\" & vbLf & \"b\"\n"
     "T \"[^\\d\\s]\", \"1 2\"\n"
     "T \"[\\w-]+x\", \"a-x\"\n"
     "T \"\\x41\\u0042\\103\\cJ\", \"ABC\" & vbLf\n"
     "T \"\\q\\z\\A\", \"qzA\"\n"
     "T \"\\u20AC\", Chr(128)\n"
     "T \"foo(?=bar)\", \"foobaz\"\n"
     "T \"foo(?!bar)\", \"foobaz\"\n"
     "T \"[[:alpha:]]\", \"a\"\n"
     "T \"[[:alpha:]]\", \":]\"",
     {"^\\d{2,3}$ no", "^\\d{2,3}$ yes", "a{,2} yes", "\\bcat\\b yes", "\\bcat\\b no", "(\\w)\\1 yes",
      "^(\\w)\\1 no", "a.b no", "a.b yes", "a[] no", "a[^]b yes", "[^\\d\\s] no", "[\\w-]+x yes",
      "\\x41\\u0042\\103\\cJ yes", "\\q\\z\\A yes", "\\u20AC yes", "foo(?=bar) no", "foo(?!bar) yes",
      "[[:alpha:]] no", "[[:alpha:]] yes"}},
    {"lazy quantifiers and lookahead take what they should",
     "Set re = New RegExp\n"
     "re.Pattern = \"<.+?>\"\n"
     "Set ms = re.Execute(\"<a><b>\") : Print ms(0)\n"
     "re.Pattern = \"foo(?=bar)\"\n"
     "Set ms = re.Execute(\"foobar\") : Print ms(0) & ms(0).Length",
     {"<a>", "foo3"}},

    // --- errors ------------------------------------------------------------------------------------
    {"New of a class nobody defines", "Set o = New Nowhere", {}, 506},
    {"New of a class not defined is a run-time error",
     "Print \"before\"\n"
     "On Error Resume Next\n"
     "Set o = New Nowhere\n"
     "Print Err.Number",
     {"before", "506"}},
    {"RegExp comes only through New", "Set re = CreateObject(\"RegExp\")", {}, 429},
    {"A call's collection indexed at once",
     "Set re = New RegExp\nre.Pattern = \"b(.)\"\nPrint re.Execute(\"abcd\")(0).FirstIndex & re.Execute(\"abcd\")(0).SubMatches(0)",
     {"1c"}},
    {"For Each over an object that is no collection", "Set re = New RegExp\nFor Each x In re\nNext", {}, 451},
    {"For Each over a host object that is no collection", "For Each x In Host\nNext", {}, 451},
    {"For Each over Nothing", "Set o = Nothing\nFor Each x In o\nNext", {}, 451},
    {"A Const is no For Each variable over a collection either",
     "Const c = 1\nSet re = New RegExp\nre.Pattern = \"a\"\nre.Global = True\nFor Each c In re.Execute(\"aa\")\nNext",
     {}, 501},
    {"For Each over a number", "For Each x In 5\nNext", {}, 451},
    {"a RegExp has no default value", "Set re = New RegExp\nPrint re", {}, 438},
    {"a match index out of range",
     "Set re = New RegExp\nre.Pattern = \"a\"\nSet ms = re.Execute(\"a\")\nPrint ms(0)\nPrint ms(1)", {"a"}, 5},
    {"a submatch index out of range",
     "Set re = New RegExp\nre.Pattern = \"(a)\"\nSet ms = re.Execute(\"a\")\nPrint ms(0).SubMatches(0)\nPrint ms(0).SubMatches(-1)",
     {"a"}, 5},
    {"a missing ')'", "Set re = New RegExp\nre.Pattern = \"a(b\"\nPrint \"set\"\nre.Test \"ab\"", {"set"}, 5020},
    {"a ')' too many", "Set re = New RegExp\nre.Pattern = \"a)\"\nre.Test \"a\"", {}, 5017},
    {"a missing ']'", "Set re = New RegExp\nre.Pattern = \"[ab\"\nx = re.Execute(\"a\")", {}, 5019},
    {"a quantifier with nothing to repeat", "Set re = New RegExp\nre.Pattern = \"*a\"\nre.Test \"a\"", {}, 5018},
    {"a quantifier after a quantifier", "Set re = New RegExp\nre.Pattern = \"a+*\"\nre.Test \"a\"", {}, 5018},
    {"a range out of order", "Set re = New RegExp\nre.Pattern = \"[z-a]\"\nx = re.Replace(\"a\", \"b\")", {}, 5021},
    {"what PCRE2 alone knows is refused", "Set re = New RegExp\nre.Pattern = \"(?<n>a)\"\nre.Test \"a\"", {}, 5017},
    {"a verb is a quantifier with nothing to repeat", "Set re = New RegExp\nre.Pattern = \"(*ACCEPT)a\"\nre.Test \"a\"", {},
     5018},
    {"a pattern error is trapped and the object is used again",
     "Set re = New RegExp\n"
     "On Error Resume Next\n"
     "re.Pattern = \"(\"\n"
     "x = re.Test(\"a\")\n"
     "Print Err.Number : Err.Clear\n"
     "re.Pattern = \"a\"\n"
     "Print re.Test(\"a\") & Err.Number",
     {"5020", "True0"}},
    {"New needs a class name", "Set o = New\n", {}, 1010},
};

} // namespace

// Each entry has a rig of its own, so neither a RegExp object nor an error state passes from one
// to the next. A new entry needs only a line in the table; its error number decides which way it
// is run.
TEST_F(RegExpTest, ScriptsPrintWhatTheTableSays)
{
    for (const RegExpCase& c : kRegExpCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> printed;
        // Numbers from 1000 to 1999 are syntax errors, found by Parse before anything runs, such
        // as 1010 for `New` without a class. The others, such as 506 for an unknown class or 5017
        // to 5021 for a bad pattern, come at run time, after the lines in `output` have been
        // printed.
        const bool syntax = c.error >= 1000 && c.error < 2000;
        if (syntax) {
            ScriptRig rig;
            // Takes the script as written, with bare '\n' between its lines. `output` is not
            // compared on this path, so an entry with a syntax error leaves it empty.
            EXPECT_EQ(rig.Parse(CString(c.script)), SCRIPT_E_REPORTED);
            ASSERT_EQ(rig.site.errors.size(), 1u);
            EXPECT_EQ(rig.site.errors[0].number, c.error);
            continue;
        }
        // A pattern is not checked when it is assigned but when it is first used: the entry with a
        // missing ')' still prints "set" before it ends in 5020.
        const int error = RunRegExpScript(c.script, &printed);
        EXPECT_EQ(error, c.error);
        // The expected literals are turned into std::string first; comparing char pointers would
        // compare addresses and not texts.
        EXPECT_EQ(printed, std::vector<std::string>(c.output.begin(), c.output.end()));
    }
}

// The text ends in "!", so `(a+)+$` can never match, and the ways to divide a run of "a" between
// the two quantifiers double with every further letter.
TEST_F(RegExpTest, APathologicalPatternOnALongTextEndsInAnErrorQuickly)
{
    // Each start position backtracks without end: the bound of one position stops it.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> printed;
    // The script meets the bound twice. Under `On Error Resume Next` the Test is trapped, its
    // Print is skipped and Err.Number prints 28; after `On Error GoTo 0` the Replace ends the
    // script with the same number. So this bound can be trapped, unlike the step bound of the
    // engine.
    EXPECT_EQ(RunRegExpScript("Set re = New RegExp\n"
                        "re.Pattern = \"(a+)+$\"\n"
                        "s = String(100000, \"a\") & \"!\"\n"
                        "On Error Resume Next\n"
                        "Print re.Test(s)\n"
                        "Print Err.Number\n"
                        "On Error GoTo 0\n"
                        "Print re.Replace(s, \"x\")",
                        &printed),
              28);
    EXPECT_EQ(printed, (std::vector<std::string>{"28"}));
    // The limit covers both bounded calls together and is kept wide for slow machines. It tells a
    // bounded search from an endless one and does not measure speed.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count(), 20);
}

TEST_F(RegExpTest, TheWorkOfACallIsBoundedOverAllItsStartPositions)
{
    // Each start position stays under the bound of one position; their sum
    // reaches the bound of the call.
    ScriptLimits limits;
    // For each "a" the pattern has two equal choices, up to eight deep, so one start position may
    // try 1 + 2 + 4 and so on up to 256, that is 511 ways, before it fails. Ten positions make
    // about five thousand at most, 5000 positions about two and a half million, far beyond this
    // bound.
    limits.regExp.callWork = 200000;
    std::vector<std::string> printed;
    EXPECT_EQ(RunRegExpScript("Set re = New RegExp\n"
                        "re.Pattern = \"(a|a){0,8}[^a]\"\n"
                        "Print re.Test(String(10, \"a\"))\n"
                        "Print re.Test(String(5000, \"a\"))",
                        &printed, &limits),
              28);
    // "False" shows that the short text was searched to its end under the same limits, so the
    // error comes from the length of the second text and not from the pattern.
    EXPECT_EQ(printed, (std::vector<std::string>{"False"}));
}

// Each Execute finds three short words and costs little, so no single call comes near a bound.
// Only the sum over the loop's thousand calls reaches it, which requires the count to be kept from
// one call to the next.
TEST_F(RegExpTest, TheWorkOfAllCallsIsBoundedWhenTheHostSaysSo)
{
    ScriptLimits limits;
    // Small enough to be used up long before the thousandth round; callWork keeps its default, so
    // the error can be put down to the total.
    limits.regExp.totalWork = 2000;
    std::vector<std::string> printed;
    EXPECT_EQ(RunRegExpScript("Set re = New RegExp\n"
                        "re.Pattern = \"\\w+\" : re.Global = True\n"
                        "For i = 1 To 1000\n"
                        "  n = n + re.Execute(\"one two three\").Count\n"
                        "Next\n"
                        "Print n",
                        &printed, &limits),
              28);
    // The only Print stands after the loop, so an empty list proves that the loop was cut short.
    EXPECT_TRUE(printed.empty());
}

// The counterpart to the bounded cases: under the default limits a long but simple search must
// finish without an error, both when the matches are collected and when the text is rebuilt by
// Replace.
TEST_F(RegExpTest, TheMatchesOfALongTextAreFoundAndWalked)
{
    std::vector<std::string> printed;
    EXPECT_EQ(RunRegExpScript("Set re = New RegExp\n"
                        "re.Pattern = \"\\d+\" : re.Global = True\n"
                        "s = String(200000, \"7\") & \" 1 2\"\n"
                        "Set ms = re.Execute(s)\n"
                        "For Each m In ms : n = n + m.Length : Next\n"
                        "Print ms.Count & \" \" & n & \" \" & ms(2).FirstIndex\n"
                        "Print Len(re.Replace(s, \"$&$&\"))",
                        &printed),
              0);
    // The text is 200000 sevens followed by " 1 2". Its three matches have 200000 + 1 + 1 = 200002
    // characters, and the last starts at 200003, after the sevens, a space, the "1" and another
    // space. Replace doubles the digits but not the two spaces: 2 * 200002 + 2 = 400006.
    EXPECT_EQ(printed, (std::vector<std::string>{"3 200002 200003", "400006"}));
}
