// Classes of the script: variables, methods and properties of instances,
// New and Me, Class_Initialize and Class_Terminate (when the last
// reference goes, whoever held it), default members, private members, and
// what the bounds make of hostile uses.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptEngine.h"
#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {

// A host object that keeps whatever object the script gives it.
class ClassKeeper : public CScriptObjectBase {
public:
    // Holds a counted reference, so an instance stored here outlives the script variables that
    // named it. Tests also clear it from outside the script to release the instance.
    ScriptObjectPtr kept;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    // Hands the script the kept object, or Nothing when the pointer is empty.
    HRESULT GetKeep(ScriptCall& c) { return c.Return(ScriptValue(kept.get())); }
    HRESULT PutKeep(ScriptCall& c)
    {
        const VARIANT& v = c.Value();
        // A plain value gives error 424, object required. Nothing is an object value too and must
        // get past this check, since a script empties the keeper with Set Keeper.Keep = Nothing.
        if (v.vt != VT_DISPATCH)
            return ScriptErrorCode(424);
        // Replacing the pointer drops the object held before. If that was its last reference, its
        // Class_Terminate runs inside this assignment, which is why "bye kept" is expected before
        // "released".
        kept = ScriptObjectPtr(HoldScriptObject(v.pdispVal), false);
        return S_OK;
    }
};

// Gives Keep both a reader and a writer, so scripts can use it on either side of an assignment.
constexpr ScriptMemberEntry kClassKeeperMembers[] = {
    {"Keep", 1, ScriptMemberKind::Property, VT_DISPATCH, {}, &ScriptMember<ClassKeeper, &ClassKeeper::GetKeep>,
     &ScriptMember<ClassKeeper, &ClassKeeper::PutKeep>},
};
// Links to the base class's table, so its members stay reachable. It is defined outside the class
// because the entries take the addresses of ClassKeeper's methods.
const ScriptMemberTable ClassKeeper::memberTable = {&CScriptObjectBase::memberTable, kClassKeeperMembers};

// One script with its expected outcome. A row that names neither error nor line must run to its
// end without reporting anything.
struct ClassCase {
    const char* name;
    const char* script;
    std::vector<std::string> output; // including what Class_Terminate prints when the engine closes
    int error = 0;                   // 0: none
    // The line where the error arose, not where it was noticed: the failing Class_Initialize is
    // reported at 4, the division inside it, not at the New that started it.
    int line = 0;                    // 1-based
    // Marks an error that parsing itself reports; the script is then never run.
    bool syntax = false;
};

// A class whose instances say when they start and end.
#define NOISY_CLASS                      \
    "Class T\n"                          \
    "  Public Name\n"                    \
    "  Private Sub Class_Initialize\n"   \
    "    Print \"init\"\n"               \
    "  End Sub\n"                        \
    "  Private Sub Class_Terminate\n"    \
    "    Print \"bye \" & Name\n"        \
    "  End Sub\n"                        \
    "End Class\n"

// The order of the lines is what many rows test. Assigning to arr(0) makes the new instance before
// the old one is let go, so "init" comes before "bye e1", and e2 ends only at close, after "end".
// A holder's own Class_Terminate runs before that of the instance it holds. In the Counter row 3 +
// 4 gives 7 and Twice 14, the Let of -1 leaves by Exit Property with 7 untouched, and the instance
// made by With ends at 2 * 2 = 4. In the Node row Sum follows the links: 3 + 2 + 1 = 6.
const ClassCase kClassCases[] = {
    {"variables, methods and properties",
     "Class Counter\n"
     "  Private m_n\n"
     "  Public Name\n"
     "  Dim Extra\n"
     "  Private Sub Class_Initialize\n"
     "    m_n = 0 : Name = \"c\"\n"
     "  End Sub\n"
     "  Public Sub Add(k)\n"
     "    m_n = m_n + k\n"
     "  End Sub\n"
     "  Public Function Twice()\n"
     "    Twice = m_n * 2\n"
     "  End Function\n"
     "  Public Property Get Count\n"
     "    Count = m_n\n"
     "  End Property\n"
     "  Public Property Let Count(v)\n"
     "    If v < 0 Then Exit Property\n"
     "    m_n = v\n"
     "  End Property\n"
     "End Class\n"
     "Set c = New Counter\n"
     "c.Add 3\n"
     "c.Add(4)\n"
     "Print c.Count & \" \" & c.Twice()\n"
     "c.Count = -1\n"
     "Print c.Count\n"
     "c.Count = 10\n"
     "c.Extra = \"!\"\n"
     "Print c.Count & \" \" & c.Name & \" \" & TypeName(c) & c.Extra\n"
     "With New Counter\n"
     "  .Add 2\n"
     "  Print .Twice\n"
     "End With\n",
     {"7 14", "7", "10 c Counter!", "4"}},
    {"property arguments, Property Set and array variables",
     "Class Grid\n"
     "  Private cells(2, 2)\n"
     "  Public Row(1)\n"
     "  Private m_item\n"
     "  Public Property Get Cell(r, c)\n"
     "    Cell = cells(r, c)\n"
     "  End Property\n"
     "  Public Property Let Cell(r, c, v)\n"
     "    cells(r, c) = v\n"
     "  End Property\n"
     "  Public Property Set Item(o)\n"
     "    Set m_item = o\n"
     "  End Property\n"
     "  Public Property Get Item()\n"
     "    Set Item = m_item\n"
     "  End Property\n"
     "End Class\n"
     "Set g = New Grid\n"
     "g.Cell(1, 2) = \"x\"\n"
     "Print g.Cell(1, 2) & \"|\" & g.Cell(0, 0) & \"|\"\n"
     "g.Row(1) = 5\n"
     "Print g.Row(1) + UBound(g.Row)\n"
     "Set g.Item = New Grid\n"
     "Print TypeName(g.Item) & \" \" & (g.Item Is g) & \" \" & (g Is g)\n",
     {"x||", "6", "Grid False True"}},
    {"Me, recursion between instances, instances as arguments",
     "Class Node\n"
     "  Public Value, NextNode\n"
     "  Public Function Sum()\n"
     "    If IsObject(NextNode) Then\n"
     "      Sum = Value + NextNode.Sum()\n"
     "    Else\n"
     "      Sum = Value\n"
     "    End If\n"
     "  End Function\n"
     "  Public Function Link(v)\n"
     "    Set n = New Node\n"
     "    n.Value = v\n"
     "    Set n.NextNode = Me\n"
     "    Set Link = n\n"
     "  End Function\n"
     "  Public Sub Describe()\n"
     "    Show Me\n"
     "  End Sub\n"
     "End Class\n"
     "Sub Show(o)\n"
     "  Print TypeName(o) & \" \" & o.Value\n"
     "End Sub\n"
     "Set a = New Node\n"
     "a.Value = 1\n"
     "Set b = a.Link(2).Link(3)\n"
     "Print b.Sum()\n"
     "b.Describe\n"
     "b.NextNode.NextNode.Describe\n"
     "Print b.NextNode.NextNode Is a\n",
     {"6", "Node 3", "Node 1", "True"}},
    {"default members and conversions",
     "Class Money\n"
     "  Public Amount\n"
     "  Public Default Property Get Value\n"
     "    Value = Amount\n"
     "  End Property\n"
     "End Class\n"
     "Class Table\n"
     "  Public Default Function Item(i)\n"
     "    Item = i * 10\n"
     "  End Function\n"
     "End Class\n"
     "Set m = New Money\n"
     "m.Amount = 12.5\n"
     "x = m\n"
     "Print x & \" \" & TypeName(x)\n"
     "Print CStr(m) & \" \" & CInt(m) & \" \" & CBool(m) & \" \" & (m + 1)\n"
     "Set t = New Table\n"
     "Print t(4) + t.Item(1)\n",
     {"12.5 Double", "12.5 12 True 13.5", "50"}},
    {"Class_Terminate when the last reference goes",
     NOISY_CLASS
     "Sub Local\n"
     "  Dim t\n"
     "  Set t = New T\n"
     "  t.Name = \"local\"\n"
     "End Sub\n"
     "Set a = New T\n"
     "a.Name = \"a\"\n"
     "Set b = a\n"
     "Set a = Nothing\n"
     "Print \"still b\"\n"
     "Set b = Nothing\n"
     "Local\n"
     "Print \"after local\"\n"
     "Dim arr(1)\n"
     "Set arr(0) = New T\n"
     "arr(0).Name = \"e1\"\n"
     "Set arr(0) = New T\n"
     "arr(0).Name = \"e2\"\n"
     "Print \"end\"\n",
     {"init", "still b", "bye a", "init", "bye local", "after local", "init", "init", "bye e1", "end", "bye e2"}},
    {"a local ends when an error leaves its procedure",
     NOISY_CLASS
     "Sub Fails\n"
     "  Set t = New T\n"
     "  t.Name = \"local\"\n"
     "  x = 1 / 0\n"
     "End Sub\n"
     "On Error Resume Next\n"
     "Fails\n"
     "Print Err.Number\n",
     {"init", "bye local", "11"}},
    {"Execute and Eval inside a method",
     "Class C\n"
     "  Private m_v\n"
     "  Public Function Run()\n"
     "    Execute \"m_v = 7\"\n"
     "    Run = Eval(\"m_v * 2\") & TypeName(Eval(\"Me\"))\n"
     "  End Function\n"
     "End Class\n"
     "Set o = New C\n"
     "Print o.Run()\n",
     {"14C"}},
    {"instances held by instances end in turn",
     NOISY_CLASS
     "Class Holder\n"
     "  Public Inner\n"
     "  Private Sub Class_Terminate\n"
     "    Print \"holder ends\"\n"
     "  End Sub\n"
     "End Class\n"
     "Set h = New Holder\n"
     "Set h.Inner = New T\n"
     "h.Inner.Name = \"inner\"\n"
     "h = Empty\n"
     "Print \"done\"\n",
     {"init", "holder ends", "bye inner", "done"}},
    {"an instance a host keeps",
     NOISY_CLASS
     "Set t = New T : t.Name = \"kept\"\n"
     "Set Keeper.Keep = t\n"
     "Set t = Nothing\n"
     "Print \"dropped \" & Keeper.Keep.Name\n"
     "Set Keeper.Keep = Nothing\n"
     "Print \"released\"\n",
     {"init", "dropped kept", "bye kept", "released"}},
    {"a cycle of two instances leaks without harm",
     "Class Pair\n"
     "  Public Other\n"
     "  Private Sub Class_Terminate\n"
     "    Print \"never\"\n"
     "  End Sub\n"
     "End Class\n"
     "Set a = New Pair : Set b = New Pair\n"
     "Set a.Other = b : Set b.Other = a\n"
     "Set a = Nothing : Set b = Nothing\n"
     "Print \"leaked\"\n",
     {"leaked"}},
    {"a class defined by ExecuteGlobal",
     "ExecuteGlobal \"Class E\" & vbCrLf & \"Public V\" & vbCrLf & \"End Class\"\n"
     "Set e = New E\n"
     "e.V = 5\n"
     "Print e.V & TypeName(e)\n",
     {"5E"}},
    {"an error in Class_Initialize reaches New",
     "Class Bad\n"
     "  Private Sub Class_Initialize\n"
     "    Print \"start\"\n"
     "    x = 1 / 0\n"
     "  End Sub\n"
     "  Private Sub Class_Terminate\n"
     "    Print \"no end for what never began\"\n"
     "  End Sub\n"
     "End Class\n"
     "On Error Resume Next\n"
     "Set b = New Bad\n"
     "Print Err.Number & \" \" & IsEmpty(b)\n"
     "On Error GoTo 0\n"
     "Set b = New Bad\n",
     {"start", "11 True", "start"}, 11, 4},
    {"an error in Class_Terminate is dropped",
     "Class Worse\n"
     "  Private Sub Class_Terminate\n"
     "    Print \"t\"\n"
     "    x = 1 / 0\n"
     "    Print \"not here\"\n"
     "  End Sub\n"
     "End Class\n"
     "Set w = New Worse\n"
     "Set w = Nothing\n"
     "Print \"went on\"\n",
     {"t", "went on"}},
    {"New of an unknown class", "x = 1\nSet o = New Nowhere\n", {}, 506, 2},
    {"a member of Nothing", "Class C\nPublic V\nEnd Class\nSet o = New C\nSet o = Nothing\nPrint o.V\n", {}, 91, 6},
    {"a member the class does not have", "Class C\nEnd Class\nSet o = New C\no.Nope = 1\n", {}, 438, 4},
    {"a private variable from outside",
     "Class C\nPrivate V\nEnd Class\nSet o = New C\nPrint o.V\n", {}, 438, 5},
    {"a private method from outside",
     "Class C\nPrivate Sub S\nEnd Sub\nPublic Sub P\nS\nEnd Sub\nEnd Class\nSet o = New C\no.P\no.S\n", {}, 438, 10},
    {"a value of an instance without default", "Class C\nEnd Class\nSet o = New C\nx = o\n", {}, 438, 4},
    {"Set of a property that only has Let",
     "Class C\nProperty Let P(v)\nEnd Property\nEnd Class\nSet o = New C\no.P = 1\nSet o.P = o\n", {}, 438, 7},
    {"endless recursion between instances",
     "Class R\nPublic Function F(n)\nF = Me.F(n + 1)\nEnd Function\nEnd Class\nSet o = New R\no.F 0\n", {}, 28, 3},
    {"Class inside a procedure", "Sub S\nClass C\nEnd Class\nEnd Sub\n", {}, 1024, 2, true},
    {"Property outside a class", "Property Get P\nEnd Property\n", {}, 1048, 1, true},
    {"two default members",
     "Class C\nPublic Default Sub A\nEnd Sub\nPublic Default Function B\nEnd Function\nEnd Class\n", {}, 1052, 4, true},
    {"Class_Initialize with arguments", "Class C\nSub Class_Initialize(a)\nEnd Sub\nEnd Class\n", {}, 1053, 2, true},
    {"a member defined twice", "Class C\nPublic A\nSub A\nEnd Sub\nEnd Class\n", {}, 1041, 3, true},
    {"constants of a class",
     "Class C\nConst Rate = 3, Label = \"r\"\nPrivate Const Hidden = -2\n"
     "Public Function F(x)\nF = x * Rate + Hidden\nEnd Function\nEnd Class\n"
     "Set o = New C\nPrint o.F(2) & \" \" & o.Label & TypeName(o.Rate)\n",
     {"4 rInteger"}},
    {"a class constant assigned inside", "Class C\nConst K = 1\nSub S\nK = 2\nEnd Sub\nEnd Class\nSet o = New C\no.S\n", {}, 501, 4},
    {"a class constant assigned outside", "Class C\nConst K = 1\nEnd Class\nSet o = New C\no.K = 2\n", {}, 501, 5},
    {"a private class constant outside", "Class C\nPrivate Const K = 1\nEnd Class\nSet o = New C\nx = o.K\n", {}, 438, 5},
    {"a class constant given a variable", "Class C\nConst K = x\nEnd Class\n", {}, 1045, 2, true},
};

#undef NOISY_CLASS

// Runs one script in a rig of its own and checks errors, then output. A null limits leaves the
// engine's own bounds in place. The output is compared only after the rig has gone, since closing
// the engine ends the remaining instances and their Class_Terminate may still print.
void RunClassCase(const ClassCase& c, const ScriptLimits* limits = nullptr)
{
    SCOPED_TRACE(c.name);
    OutputHost* host = nullptr;
    {
        // The inner block sets the moment of closing: the rig is destroyed at its brace, before
        // the comparison of lines.
        ScriptRig rig;
        // Set before Parse, so that the bounds already hold when the script is read and run.
        if (limits)
            ASSERT_EQ(SetScriptEngineLimits(rig.engine, *limits), S_OK);
        // Added for every case, though only the row about a host that keeps an instance uses it; a
        // new keeper each time means nothing is held over.
        rig.AddItem("Keeper", new ClassKeeper, SCRIPTITEM_ISVISIBLE);
        host = rig.host;
        // The test's own reference, given back at the end. Without it the host could go with the
        // rig, and the lines printed while closing could not be read.
        host->AddRef();
        HRESULT parsed = rig.Parse(c.script);
        // For a syntax case the status of Parse is not compared and Connect is skipped; the error
        // is checked through the site below, like any other.
        if (!c.syntax) {
            ASSERT_EQ(parsed, S_OK) << (rig.site.errors.empty() ? 0 : rig.site.errors[0].number);
            // SCRIPT_E_REPORTED says that the script failed and that the site has already been
            // told, so number and line are read from there.
            EXPECT_EQ(rig.Connect(), c.error ? SCRIPT_E_REPORTED : S_OK);
        }
        // Exactly one report, or none: an error passed up through several calls must not be
        // announced at each level. Being an ASSERT, it also keeps errors[0] from being read in an
        // empty list.
        ASSERT_EQ(rig.site.errors.size(), c.error ? 1u : 0u) << (rig.site.errors.empty() ? 0 : rig.site.errors[0].number);
        if (c.error) {
            EXPECT_EQ(rig.site.errors[0].number, c.error);
            EXPECT_EQ(static_cast<int>(rig.site.errors[0].line), c.line - 1);
        }
    }
    // The engine has closed: what ended with it has printed.
    EXPECT_EQ(host->lines, c.output);
    // Matches the AddRef above; the lines must not be read after this.
    host->Release();
}

// Fixes the language around each test, since several expected outputs hold text that depends on
// it.
class ClassTest : public ::testing::Test {
protected:
    // In French the same scripts would print "12,5" for 12.5 and other words for True and False.
    void SetUp() override { ScriptLocale::SetCurrent(ScriptLocale::Language::English); }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }
};

// An ASSERT inside RunClassCase leaves only that function, so the remaining rows still run; the
// trace it sets names the row that failed.
TEST_F(ClassTest, Cases)
{
    for (const ClassCase& c : kClassCases)
        RunClassCase(c);
}

// The same bound meets two opposite uses: instances that are all released at once, which must
// still run into it, and instances that are all alive together, which must fit.
TEST_F(ClassTest, InstancesCountAgainstTheMemoryBounds)
{
    ScriptLimits limits;
    // 1 << 20 is 1048576 bytes for the whole run. The chain keeps 3000 instances under it, so each
    // may count for about 349 bytes at most; a larger instance would turn that row into error 7.
    limits.maxTotalBytes = 1 << 20;
    const ClassCase cases[] = {
        // Each made is let go: only the run's total stops it.
        {"New in a loop", "Class C\nPublic A, B\nEnd Class\nDo\nSet o = New C\nLoop\n", {}, 7, 5},
        // A chain of instances: its end, at close, neither recurses nor runs out of stack.
        {"a long chain",
         "Class L\nPublic NextOne\nEnd Class\nSet head = Nothing\n"
         "For i = 1 To 3000\nSet n = New L\nSet n.NextOne = head\nSet head = n\nNext\nPrint i\n",
         {"3001"}},
    };
    for (const ClassCase& c : cases)
        RunClassCase(c, &limits);
}

// An instance made by Class_Terminate sits in a local variable, so it ends with that procedure and
// starts the next one; without a bound this would go on for ever.
TEST_F(ClassTest, ClassTerminateThatMakesInstancesEnds)
{
    // Each end makes one more instance to end: during a run the step bound
    // stops it, at close the number of Class_Terminate run.
    const char* chain = "Class C\nPrivate Sub Class_Terminate\nSet n = New C\nEnd Sub\nEnd Class\n";
    std::string inRun = std::string(chain) + "Set x = New C\nSet x = Nothing\nPrint \"after\"\n";
    // Here x still holds its instance when the script is over, so the first Class_Terminate runs
    // only while the engine closes.
    std::string atClose = std::string(chain) + "Set x = New C\nPrint \"made\"\n";
    ScriptLimits limits;
    // Small enough for the run to reach the bound quickly.
    limits.maxSteps = 20000;
    RunClassCase({"during a run", inRun.c_str(), {}, 18, 8}, &limits);
    // Runs with the engine's own bounds and expects no error: stopping the chain at close is
    // silent, and "made" is the only line.
    RunClassCase({"at close", atClose.c_str(), {"made"}});
}

// Uses an instance as a host would, by name lookup and Invoke after Connect has returned. Two
// Greeters exist: the one in the keeper and the one in the module variable g, and each must end
// when its own last reference goes.
TEST_F(ClassTest, AHostCallsAnInstanceOutsideARun)
{
    ScriptRig rig;
    // The plain pointer is kept beside the rig so that the test can read and clear kept directly.
    auto* keeper = new ClassKeeper;
    rig.AddItem("Keeper", keeper, SCRIPTITEM_ISVISIBLE);
    ASSERT_EQ(rig.Parse("Class Greeter\n"
                        "  Public Function Greet(who)\n"
                        "    Greet = \"hello \" & who\n"
                        "    who = \"written\"\n"
                        "  End Function\n"
                        "  Public Sub Fail()\n"
                        "    Err.Raise 1234\n"
                        "  End Sub\n"
                        "  Private Sub Class_Terminate\n"
                        "    Print \"greeter ends\"\n"
                        "  End Sub\n"
                        "End Class\n"
                        "Set Keeper.Keep = New Greeter\n"
                        "Dim g : Set g = New Greeter\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    // A second reference to the same instance; it ends only when both this one and the keeper's
    // are gone.
    ScriptObjectPtr greeter = keeper->kept;
    ASSERT_TRUE(greeter);
    DISPID greet = 0, fail = 0, hidden = 0;
    // Spelled in capitals on purpose: the lookup must ignore case for class members too.
    ASSERT_EQ(greeter->GetIDsOfNames("GREET", &greet), S_OK);
    ASSERT_EQ(greeter->GetIDsOfNames("Fail", &fail), S_OK);
    // A private member is not merely refused when called, its name is not even found from outside.
    EXPECT_EQ(greeter->GetIDsOfNames("Class_Terminate", &hidden), DISP_E_UNKNOWNNAME);

    ScriptValue who("you");
    VARIANT ref;
    // Passes a reference to who instead of its value. Parameters are by reference by default in
    // the language, so the method's assignment to its own who must reach the variable here.
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &who;
    DISPPARAMS params;
    params.rgvarg = &ref;
    params.cArgs = 1;
    ScriptValue result;
    ASSERT_EQ(greeter->Invoke(greet, DISPATCH_METHOD, params, &result, nullptr), S_OK);
    EXPECT_EQ(VariantString(result), "hello you");
    // The greeting above was built from the old value "you"; the new text arrived through the
    // reference.
    EXPECT_EQ(VariantString(who), "written");

    DISPPARAMS none;
    // An error raised outside a run goes the same way as one inside it: the site gets the report
    // and the caller SCRIPT_E_REPORTED.
    EXPECT_EQ(greeter->Invoke(fail, DISPATCH_METHOD, none, nullptr, nullptr), SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.site.errors.size(), 1u);
    EXPECT_EQ(rig.site.errors[0].number, 1234);

    // The host lets go of the last reference outside a run: it ends at once.
    keeper->kept = ScriptObjectPtr();
    greeter = ScriptObjectPtr();
    // One line only, as the Greeter in g has not been touched yet.
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"greeter ends"}));

    // So does one the host replaces in a module variable.
    IScriptObject* dispatch = nullptr;
    ASSERT_EQ(rig.engine->GetScriptDispatch(CString(), &dispatch), S_OK);
    // The false lets the pointer take over the reference that GetScriptDispatch handed out, so
    // that it is released once and not counted twice.
    ScriptObjectPtr module(dispatch, false);
    DISPID g = 0;
    ASSERT_EQ(module->GetIDsOfNames("g", &g), S_OK);
    ScriptValue five(static_cast<SHORT>(5));
    // By the convention of IDispatch the new value of a property put is a named argument with this
    // id, so the put has one argument, and that one is named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put;
    put.rgvarg = &five;
    put.cArgs = 1;
    put.rgdispidNamedArgs = &named;
    put.cNamedArgs = 1;
    // A plain put of a number, not a Set of an object: g held the only reference to its Greeter,
    // so replacing it with 5 ends the instance inside this call.
    ASSERT_EQ(module->Invoke(g, DISPATCH_PROPERTYPUT, put, nullptr, nullptr), S_OK);
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"greeter ends", "greeter ends"}));
}

} // namespace
