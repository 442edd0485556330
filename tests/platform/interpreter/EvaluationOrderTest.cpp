// What reading operands in place and appending in place must not change:
// operands are read left to right even when a later one runs code, an
// append sees its own target as it stood, the bounds still hold, a failed
// expression leaves nothing behind, names are looked up as they stand now,
// and arithmetic keeps its types.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {

class EvaluationOrderTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptLocale::SetCurrent(ScriptLocale::Language::English); }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }
};

} // namespace

TEST_F(EvaluationOrderTest, OperandsAreReadBeforeTheCodeOnTheirRight)
{
    RunScriptCases({
        {"Function F : a = 100 : F = 10 : End Function\nDim a : a = 1 : x = a + F() : Print x", "11"},
        {"Function F : a = 100 : F = 10 : End Function\na = 1 : x = a + F() : Print x", "11"},
        {"Function F : a = \"zz\" : F = \"y\" : End Function\nDim a : a = \"p\" : x = a & F() : Print x", "py"},
        {"Function F : a = 100 : F = 10 : End Function\nDim a : a = 1 : x = a < F() : Print x", "True"},
        {"Function F : a = 100 : F = 10 : End Function\nDim a : a = 1 : If a < F() Then Print \"read first\"", "read first"},
        {"Function F : a = 100 : F = 10 : End Function\nDim a : a = 1 : x = (a * 2) + F() : Print x", "12"},
        {"Function F : a = 100 : F = 10 : End Function\nDim a : a = 1 : x = a + (F() * 2) : Print x", "21"},
        {"Function F : a = 100 : F = 10 : End Function\na = 1 : x = a + Eval(\"F()\") : Print x", "11"},
        // A local changed through a ByRef argument of the call on its right.
        {"Function F(p) : p = 100 : F = 10 : End Function\nSub T : Dim b : b = 1 : Print b + F(b) : End Sub\nT", "11"},
        {"Function F : a(0) = 100 : F = 10 : End Function\nDim a(0) : a(0) = 1 : x = a(0) + F() : Print x", "11"},
        {"Class C\nPublic v\nEnd Class\nFunction F : o.v = 100 : F = 10 : End Function\n"
         "Set o = New C : o.v = 1 : x = o.v + F() : Print x",
         "11"},
        {"Function G : s = \"abcdefg\" : G = 1 : End Function\ns = \"abc\" : x = Len(s) + G() : Print x", "4"},
        {"Function G : s = \"zzzzz\" : G = 2 : End Function\nDim s : s = \"abc\" : x = Mid(s, 1, G()) : Print x", "ab"},
        {"Function L : Print \"L\" : L = 1 : End Function\nFunction R : Print \"R\" : R = 2 : End Function\n"
         "x = L() + R() : Print x",
         "L|R|3"},
        {"Function Say(v) : Print v : Say = v : End Function\nx = Mid(Say(\"abc\"), Say(2), Say(1)) : Print x", "abc|2|1|b"},
    });
}

TEST_F(EvaluationOrderTest, AnAppendSeesItsTargetAsItStood)
{
    RunScriptCases({
        {"Function H : s = \"zz\" : H = \"y\" : End Function\nDim s : s = \"a\" : s = s & H() : Print s", "ay"},
        {"s = \"a\" : s = s & \"x\" & s : Print s", "axa"},
        {"s = \"ab\" : s = s & s : Print s", "abab"},
        {"s = \"ab\" : s = s & Mid(s, 2) & Len(s) : Print s", "abb2"},
        {"s = \"b\" : s = \"a\" & s : Print s", "ab"},
        {"Sub P(p) : p = p & \"x\" : End Sub\ns = \"a\" : P s : P s : Print s", "axx"},
        // p and s are one variable inside Q.
        {"Sub Q(p) : p = p & \"x\" : s = s & \"y\" : p = p & \"z\" : End Sub\ns = \"a\" : Q s : Print s", "axyz"},
        {"Sub Q(p) : s = s & p : End Sub\ns = \"a\" : Q s : Print s", "aa"},
        {"Sub Q(p, q) : p = p & q : End Sub\ns = \"a\" : Q s, s : Print s", "aa"},
        {"Sub V(ByVal p) : p = p & \"x\" : End Sub\ns = \"a\" : V s : Print s", "a"},
        // A copy taken before the append keeps the old text.
        {"s = \"a\" : t = s : s = s & \"b\" : Print t : Print s", "a|ab"},
        {"a = Array(\"x\") : s = a(0) : s = s & \"y\" : Print a(0) & s", "xxy"},
        {"a = Array(\"x\", \"y\") : For Each e In a : e = e & \"!\" : Next : Print Join(a, \"\")", "xy"},
        {"s = 5 : s = s & \"a\" : Print s & \" \" & TypeName(s)", "5a String"},
        {"s = s & \"a\" : Print s", "a"},
        {"Dim s : s = s & \"\" : Print TypeName(s)", "String"},
        {"s = Null : s = s & \"a\" : Print s", "a"},
        {"s = Null : s = s & Null : Print IsNull(s)", "True"},
        {"s = \"a\" : s = s & 12 : s = s & 1.5 : Print s", "a121.5"},
        {"s = \"a\" : s = s + \"b\" : Print s", "ab"},
        {"s = \"1\" : s = s + 2 : Print s & \" \" & TypeName(s)", "3 Double"},
        {"Dim a(1) : a(0) = \"p\" : a(0) = a(0) & \"x\" : Print a(0)", "px"},
        {"Function J : J = \"a\" : J = J & \"b\" : End Function\nPrint J()", "ab"},
        {"Function K(n) : Dim r : For i = 1 To n : r = r & i : Next : K = r : End Function\nPrint K(5)", "12345"},
        {"Class C\nPublic t\nSub Add : Me.t = t & \"x\" : End Sub\nEnd Class\n"
         "Set o = New C : o.t = \"a\" : o.Add : o.Add : Print o.t",
         "axx"},
        {"Class C\nPublic t\nEnd Class\nSet o = New C : o.t = \"a\"\nWith o : .t = .t & \"y\" : End With\nPrint o.t", "ay"},
    });
}

TEST_F(EvaluationOrderTest, AppendsStayWithinTheBounds)
{
    // The bound on the run's length only keeps a broken size bound from looping forever.
    ScriptLimits value;
    value.maxValueBytes = 1 << 16;
    value.maxSteps = 1000000;
    RunScriptCases(
        {
            {"s = \"ab\" : Do : s = s & s : Loop", "#7"},
            {"Dim a(0) : a(0) = \"ab\" : Do : a(0) = a(0) & a(0) : Loop", "#7"},
            {"Sub P(p) : Do : p = p & p : Loop : End Sub\ns = \"ab\" : P s", "#7"},
            {"On Error Resume Next\ns = \"a\"\nFor i = 1 To 40 : s = s & s : Next\nPrint Err.Number\n"
             "Print Len(s) > 0 And s = String(Len(s), \"a\")",
             "7|True"},
            {"On Error Resume Next\nDo While Err.Number = 0 : s = s & \"abcdefgh\" : Loop\n"
             "Print Err.Number & \" \" & (Len(s) > 0)",
             "7 True"},
        },
        &value);
    ScriptLimits total;
    total.maxTotalBytes = 1 << 20;
    total.maxSteps = 1000000;
    RunScriptCases(
        {
            {"Do : s = s & \"abcdefgh\" : Loop", "#7"},
            // The run's total ends it even under On Error Resume Next.
            {"On Error Resume Next\nDo : s = s & \"abcdefgh\" : Loop\nPrint \"after\"", "#7"},
        },
        &total);
}

TEST_F(EvaluationOrderTest, AFailedExpressionLeavesNothingBehind)
{
    RunScriptCases({
        {"On Error Resume Next\nx = \"old\"\nx = \"a\" & (1 / 0) & \"b\"\nPrint Err.Number\nPrint x", "11|old"},
        {"On Error Resume Next\ns = \"ab\" : x = 5\nx = Len(s) + CInt(\"z\")\nPrint Err.Number & \" \" & x", "13 5"},
        {"On Error Resume Next\ns = \"a\"\ns = s & (1 / 0)\nPrint s", "a"},
        // What the failing call did before it failed stays.
        {"Function H : s = s & \"q\" : Err.Raise 5 : End Function\nOn Error Resume Next\ns = \"a\"\ns = s & H()\n"
         "Print Err.Number & \" \" & s",
         "5 aq"},
        {"On Error Resume Next\nx = 1\nx = Mid(\"abc\", 1 / 0)\nPrint x", "1"},
        {"On Error Resume Next\nx = True\nx = \"a\" < CInt(\"z\")\nPrint x", "True"},
        {"Sub P(a, b) : Print \"ran\" : End Sub\nOn Error Resume Next\nP 1, 1 / 0\nPrint \"next\"", "next"},
        {"On Error Resume Next : x = 1 / 0 : Print \"same line\"", "same line"},
        {"x = 1\nx = \"a\" & (1 / 0) & \"b\"", "#11@2"},
        {"Print Chr(Null)", "#94"},
        {"x = Space(Null)", "#94"},
        {"Print IsNull(Left(Null, 1))", "True"},
    });
}

TEST_F(EvaluationOrderTest, NamesAreLookedUpAsTheyStandNow)
{
    RunScriptCases({
        {"Function Len(x) : Len = \"mine\" : End Function\nPrint Len(\"abc\")", "mine"},
        {"Print Len(\"abc\")\nFunction Len(x) : Len = \"mine\" : End Function", "mine"},
        {"Sub P : Dim Len : Len = 5 : Print Len : End Sub\nP\nPrint Len(\"ab\")", "5|2"},
        {"Class C\nFunction Len(x) : Len = \"m\" : End Function\nFunction Go : Go = Len(\"abc\") : End Function\nEnd Class\n"
         "Set o = New C : Print o.Go() & Len(\"abc\")",
         "m3"},
        {"Function A : A = 1 : End Function\nFunction A : A = 2 : End Function\nPrint A()", "2"},
        // Calls read before ExecuteGlobal gave the name a procedure.
        {"For i = 1 To 2\nPrint Len(\"abc\")\n"
         "If i = 1 Then ExecuteGlobal \"Function Len(x) : Len = \"\"mine\"\" : End Function\"\nNext",
         "3|mine"},
        {"Sub T\nFor i = 1 To 2\nPrint Len(\"abc\")\n"
         "If i = 1 Then ExecuteGlobal \"Function Len(x) : Len = \"\"mine\"\" : End Function\"\nNext\nEnd Sub\nT",
         "3|mine"},
        {"On Error Resume Next\nFor i = 1 To 2\nErr.Clear : x = Empty\nx = Late()\nPrint Err.Number & \" \" & x\n"
         "If i = 1 Then ExecuteGlobal \"Function Late : Late = 7 : End Function\"\nNext",
         "13 |0 7"},
    });
}

TEST_F(EvaluationOrderTest, ArithmeticKeepsItsTypes)
{
    RunScriptCases({
        {"x = 1 + 2 : Print x & \" \" & TypeName(x)", "3 Integer"},
        {"x = 32767 + 1 : Print x & \" \" & TypeName(x)", "32768 Long"},
        {"x = 2147483647 + 1 : Print x & \" \" & TypeName(x)", "2147483648 Double"},
        {"i = 32767 : i = i + 1 : Print TypeName(i)", "Long"},
        {"Dim a(0) : a(0) = 32767 : a(0) = a(0) + 1 : Print TypeName(a(0))", "Long"},
        {"x = x + 1 : Print TypeName(x)", "Integer"},
        {"x = CByte(200) + CByte(100) : Print x & \" \" & TypeName(x)", "300 Integer"},
        {"For i = 1 To 3 : t = TypeName(i * 3) : Next : Print t", "Integer"},
        {"For i = 1 To 2 : Print TypeName(i * 20000) : Next", "Integer|Long"},
        {"x = 10 Mod 3 : Print x & \" \" & TypeName(x)", "1 Integer"},
        {"x = -7 \\ 2 : Print x & \" \" & TypeName(x)", "-3 Integer"},
        {"x = 10 / 2 : Print x & \" \" & TypeName(x)", "5 Double"},
        {"x = &hffff& : Print x & \" \" & TypeName(x)", "65535 Long"},
        {"x = &hffff : Print x & \" \" & TypeName(x)", "-1 Integer"},
        // Against a literal the string is read as a number; between two
        // variables a number is less than any string.
        {"Print \"10\" < 9", "False"},
        {"x = \"10\" : Print x < 9", "False"},
        {"x = \"5\" : Print x < 9", "True"},
        {"x = 9 : Print \"5\" < x", "True"},
        {"x = \"5\" : y = 9 : Print x < y", "False"},
    });
}

// Blocks laid out with their If and For statements go on after an error
// under On Error Resume Next where the statements did, and leave their
// loops by Exit the way the statements do.
TEST_F(EvaluationOrderTest, BlocksGoOnAndLeaveAsTheirStatementsDo)
{
    RunScriptCases({
        {"On Error Resume Next\nFor i = 1 To 3\nx = 1 / 0\nPrint i\nNext", "1|2|3"},
        // A failing test runs its branch; a failing head or step ends the loop.
        {"On Error Resume Next\nIf 1 / 0 Then Print \"in\" Else Print \"else\"\nPrint \"after\"", "in|after"},
        {"On Error Resume Next\nIf False Then\nPrint 1\nElseIf 1 / 0 Then\nPrint 2\nElse\nPrint 3\nEnd If", "2"},
        {"On Error Resume Next\nFor i = 1 To \"x\"\nPrint i\nNext\nPrint \"after\"", "after"},
        {"On Error Resume Next\nFor i = 1 To 3\ni = \"x\"\nNext\nPrint \"after \" & Err.Number", "after 13"},
        {"Sub S\nOn Error Resume Next\nFor i = 1 To 2\nx = 1 / 0\nNext\nPrint \"S \" & Err.Number\nEnd Sub\nS\nPrint \"out\"",
         "S 11|out"},
        {"For i = 1 To 2\nx = 1 / 0\nNext", "#11@2"},
        {"If True Then\nx = 1\nElseIf Chr(300) = \"\" Then\nx = 2\nEnd If\nPrint x", "1"},
        {"If False Then\nx = 1\nElseIf Chr(300) = \"\" Then\nx = 2\nEnd If", "#5@3"},
        // Exit For from an If, a Select or a Do inside the loop; Exit Do and
        // Exit Sub through a loop.
        {"For i = 1 To 5\nIf i = 3 Then Exit For\nNext\nPrint i", "3"},
        {"For i = 1 To 5\nSelect Case i\nCase 2\nExit For\nEnd Select\nNext\nPrint i", "2"},
        {"For i = 1 To 5\nDo\nExit For\nLoop\nNext\nPrint i", "1"},
        {"For i = 1 To 2\nFor j = 1 To 5\nIf j = 2 Then Exit For\nNext\nPrint i & j\nNext", "12|22"},
        {"Do\nFor i = 1 To 3\nIf i = 2 Then Exit Do\nNext\nLoop\nPrint i", "2"},
        {"Sub S\nFor i = 1 To 3\nIf i = 2 Then Exit Sub\nPrint i\nNext\nPrint \"no\"\nEnd Sub\nS", "1"},
        // The counter changed by the body, each call's loops their own.
        {"Sub Bump(p) : p = p + 10 : End Sub\nFor i = 1 To 30\nBump i\nPrint i\nNext", "11|22|33"},
        {"Function F(n)\nDim k, t\nFor k = 1 To n\nt = t + F(n - 1) + 1\nNext\nF = t\nEnd Function\nPrint F(3)", "15"},
        {"For i = 3 To 1 Step -1 : s = s & i : Next : Print s & \" \" & i", "321 0"},
        {"For i = 1 To 2 Step 0.5 : s = s & i & \";\" : Next : Print s", "1;1.5;2;"},
    });
    ScriptLimits limits;
    limits.maxSteps = 100;
    RunScriptCases({{"For i = 1 To 1000 : x = i : Next", "#18"}}, &limits);
}
