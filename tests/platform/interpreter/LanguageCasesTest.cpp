// Small scripts and what they give, for the corners of the language:
// argument lists after any value, numbers and names after a dot, literals,
// constants, Err.Raise, the built-ins' errors and conversions, procedures.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {

// Expected texts such as "0.5" and "True" hold in English only, so the language is set for each
// test and French is put in place afterwards.
class LanguageCasesTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptLocale::SetCurrent(ScriptLocale::Language::English); }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }
};

} // namespace

TEST_F(LanguageCasesTest, ArgumentListsApplyToAnyValue)
{
    // In these tables an expected text is what the script prints, with "|" between lines, or "#"
    // and the number of the error that ends it.
    RunScriptCases({
        {"Print Split(\"a,b,c\", \",\")(2)", "c"},
        {"Function F() : F = Array(4, 5) : End Function\nPrint F()(1)", "5"},
        {"Print Array(1, 2)(1)", "2"},
        {"Dim x(2) : x(1) = Array(7, 8) : Print x(1)(0)", "7"},
        {"x = Array(3, 4) : f = 1 : y = (x)(f) : Print y", "4"},
        {"x = Array(6, 9) : y = ((x))(0) : Print y", "6"},
        {"Function f : f = Array(1, 2) : End Function\nx = 1 : y = (f)(x) : Print y", "2"},
        {"x = Array(3, 4) : f = 1 : Print (x)(f)", "4"},
        {"Print (Array(Array(5, 6)))(0)(1)", "6"},
        {"Sub S(a, b) : Print a & b : End Sub\nx = Array(7, 8) : S (x)(1), 2", "82"},
        {"Print Join(Split(\"a b\")) & Split(\"a b\")(0)", "a ba"},
        {"Print Array(Array(1, 2), Array(3, 4))(1)(0)", "3"},
        {"Print Array(1, 2)(5)", "#9"},
        {"x = 5 : Print (x)(0)", "#13"},
    });
}

// After a procedure name or an operator, a dot with a digit starts a number, but after a complete
// value it is a syntax error. Reserved words are plain member names after a dot: `Host.end` parses
// and fails only at run time, with 438, because Host has no such member.
TEST_F(LanguageCasesTest, NumbersAndMembersAfterADot)
{
    RunScriptCases({
        {"Print .5", "0.5"},
        {"MsgBox .5 : Print \"shown\"", "shown"},
        {"Print .5 + .25", "0.75"},
        {"x = Array(1) : Print UBound(x) .5", "#1025"},
        {"Print Host.Name ' Host.rem is a member", "host"},
        {"Print Host.rem", "#438"},
        {"Print Host.end", "#438"},
        {"Print Host.if", "#438"},
        {"Print Host.class", "#438"},
    });
}

TEST_F(LanguageCasesTest, ConstantsAndTimer)
{
    // A constant has the smallest integer type that holds it: 16384 fits an Integer, 524288 needs
    // a Long. Timer counts seconds since midnight and so stays below 86400.
    RunScriptCases({
        {"Print vbTrue & \" \" & vbFalse & \" \" & vbUseDefault", "-1 0 -2"},
        {"Print vbMsgBoxHelpButton & \" \" & vbMsgBoxSetForeground", "16384 65536"},
        {"Print vbMsgBoxRight & \" \" & vbMsgBoxRtlReading", "524288 1048576"},
        {"Print TypeName(vbMsgBoxRight) & \" \" & TypeName(vbMsgBoxHelpButton)", "Long Integer"},
        {"t = Timer : Print TypeName(t) & \" \" & (t >= 0 And t < 86400)", "Single True"},
    });
}

TEST_F(LanguageCasesTest, LiteralsAndConstantArguments)
{
    // A constant passed to a procedure that assigns its parameter keeps its value, while using it
    // as a loop variable is error 501. Hex and octal literals up to 16 bits are signed Integers,
    // so &hffff is -1; a closing & makes them Long, so &hffff& is 65535. &hFFFFFFFF fills 32 bits
    // and is -1 again.
    RunScriptCases({
        {"Const c = 1\nSub S(a) : a = 2 : End Sub\nS c : Print c", "1"},
        {"Sub S(a) : a = 2 : End Sub\nSub T : Const k = 3 : S k : Print k : End Sub\nT", "3"},
        {"Const c = 1 : For c = 1 To 2 : Next", "#501"},
        {"Const c = 1 : For Each c In Array(5) : Next", "#501"},
        {"Print &hffff& & \" \" & &h00ff00& & \" \" & TypeName(&h1&)", "65535 65280 Long"},
        {"Print &hffff & \" \" & TypeName(&hffff)", "-1 Integer"},
        {"Print &o177777& & \" \" & &o177777", "65535 -1"},
        {"Print &h7FFFFFFF & \" \" & &hFFFFFFFF", "2147483647 -1"},
    });
}

TEST_F(LanguageCasesTest, ErrRaiseKeepsWhatItIsGiven)
{
    // &h8000 is an Integer literal and arrives as -32768; negative numbers are accepted, 0 and
    // 70000 are refused with error 5. A number raised without a text gets the engine's own
    // description, and the next error clears the help file left by the one before, hence "11[]".
    RunScriptCases({
        {"On Error Resume Next\nErr.Raise -1\nPrint Err.Number", "-1"},
        {"On Error Resume Next\nErr.Raise &h8000\nPrint Err.Number", "-32768"},
        {"On Error Resume Next\nErr.Raise &h8007000E&\nPrint Err.Number", "-2147024882"},
        {"On Error Resume Next\nErr.Raise 1000, \"Src\", \"Desc\", \"help.chm\", 42\n"
         "Print Err.Number & \"/\" & Err.Source & \"/\" & Err.Description & \"/\" & Err.HelpFile & \"/\" & "
         "Err.HelpContext",
         "1000/Src/Desc/help.chm/42"},
        {"On Error Resume Next\nx = 1 / 0 : d = Err.Description : Err.Clear\nErr.Raise 11\nPrint Err.Description = d",
         "True"},
        {"On Error Resume Next\nErr.Raise 5, , , \"h\", 1\nx = 1 / 0\nPrint Err.Number & \"[\" & Err.HelpFile & \"]\"",
         "11[]"},
        {"Err.Raise 0", "#5"},
        {"Err.Raise 70000", "#5"},
    });
}

TEST_F(LanguageCasesTest, BuiltinsAndNull)
{
    // Null passes through where it is the text being worked on, and is error 94 where a count,
    // position or character code is needed. String gives Null for a Null in either argument.
    // Chr(128) is the euro sign in Windows-1252, so it equals ChrW(8364).
    RunScriptCases({
        {"Print Chr(Null)", "#94"},
        {"Print Space(Null)", "#94"},
        {"Print IsNull(String(Null, \"a\")) & IsNull(String(3, Null))", "TrueTrue"},
        {"Print Left(\"a\", Null)", "#94"},
        {"Print Mid(\"abc\", Null)", "#94"},
        {"Print IsNull(Len(Null)) & IsNull(Mid(Null, 1)) & IsNull(UCase(Null))", "TrueTrueTrue"},
        {"Print IsNull(Left(Null, 1)) & IsNull(Trim(Null)) & IsNull(Hex(Null))", "TrueTrueTrue"},
        {"Print Left(\"abc\", \"x\")", "#13"},
        {"Print Join(Array(\"a\", Null))", "#13"},
        {"Dim m(1, 1) : Print Join(m)", "#5"},
        {"Print Join(Array(\"a\", 1, True), \"-\")", "a-1-True"},
        {"Print AscW(\"A\") & \" \" & AscW(ChrW(8364)) & \" \" & (ChrW(8364) = Chr(128)) & \" \" & ChrW(65)",
         "65 8364 True A"},
        {"Print ChrW(65536)", "#5"},
        {"Print AscW(\"\")", "#5"},
        {"Print AscW(Null)", "#94"},
    });
}

TEST_F(LanguageCasesTest, Conversions)
{
    // CByte takes True as 255 although the number -1 overflows with error 6, so a Boolean must not
    // be converted by way of its numeric value.
    RunScriptCases({
        {"Print CBool(\"#TRUE#\") & \" \" & CBool(\"#FALSE#\")", "True False"},
        {"Print TypeName(Round(True)) & \" \" & Round(True)", "Boolean True"},
        {"Print CByte(True)", "255"},
        {"Print CByte(-1)", "#6"},
    });
}

TEST_F(LanguageCasesTest, ProceduresAndNames)
{
    // Of two procedures with one name the later counts. A procedure declared inside a block of
    // global code exists even if the block is not entered, as G shows, but inside another
    // procedure it is syntax error 1024. ReDim declares its array, which satisfies Option
    // Explicit.
    RunScriptCases({
        {"Sub P : Print 1 : End Sub\nSub P : Print 2 : End Sub\nP", "2"},
        {"Function F : F = 1 : End Function\nFunction F : F = 2 : End Function\nPrint F", "2"},
        {"If True Then\nSub Q : Print \"q\" : End Sub\nEnd If\nQ", "q"},
        {"If False Then\nFunction G : G = 5 : End Function\nEnd If\nPrint G", "5"},
        {"Do\nPrivate Sub H : Print \"h\" : End Sub\nExit Do\nLoop\nH", "h"},
        {"Sub Outer\nIf True Then\nSub Inner : End Sub\nEnd If\nEnd Sub", "#1024"},
        {"error = 1 : explicit = 2 : step = 3 : default = 4\nPrint error + explicit + step + default", "10"},
        {"Dim i : For i = 1 To 5 Step 2 : Print i : Next", "1|3|5"},
        {"Option Explicit\nReDim a(2) : a(2) = 7 : Print a(2)", "7"},
        {"Option Explicit\nb = 1", "#500"},
    });
}

// The number after "@" is the line of the failing test, counted from 1, and not that of the
// statement it belongs to: an ElseIf on the fourth line reports 4, a Loop Until on the third
// reports 3. Under `On Error Resume Next` a failed ElseIf test goes on with the first statement of
// its branch, so "elseif" is printed and Err.Number is 11.
TEST_F(LanguageCasesTest, TestsAreReportedOnTheirOwnLines)
{
    RunScriptCases({
        {"x = 0\nIf x Then\nPrint 1\nElseIf 1 / 0 Then\nEnd If", "#11@4"},
        {"If 1 / 0 Then\nEnd If", "#11@1"},
        {"Select Case 1\nCase 2\nCase 1 / 0\nEnd Select", "#11@3"},
        {"Select Case 1 / 0\nCase 1\nEnd Select", "#11@1"},
        {"x = 1\nDo\nLoop Until x / 0", "#11@3"},
        {"x = 1\nDo While x / 0\nLoop", "#11@2"},
        {"On Error Resume Next\nx = 0\nIf x Then\nElseIf 1 / 0 Then\nPrint \"elseif\"\nEnd If\nPrint Err.Number",
         "elseif|11"},
    });
}
