// With blocks: ".member" reaching the innermost block's object in
// statements and expressions, the object taken once and let go however the
// block is left, and the errors of a block without object or without end.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {

// What a With block reaches on a host object: a text, an object set by
// reference, children made on demand (each a new object, counted), a method
// with a result, a failing one, and how many such objects are alive.
class WithThing : public CScriptObjectBase {
public:
    // Counted up by the constructor and down by the destructor, and shared by every instance. A
    // script reads it through Live while it runs, and the test reads it once the rig is gone, so
    // one reference kept too long shows up as a number above zero.
    static inline int live = 0;
    CString caption;
    ScriptObjectPtr font;
    int made = 0;

    WithThing() { ++live; }
    ~WithThing() override { --live; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT GetCaption(ScriptCall& c) { return c.Return(ScriptValue(caption)); }
    HRESULT PutCaption(ScriptCall& c) { return ScriptToString(c.Value(), &caption); }
    HRESULT GetFont(ScriptCall& c) { return c.Return(ScriptValue(font.get())); }
    HRESULT PutFont(ScriptCall& c)
    {
        const VARIANT& v = c.Value();
        // A number or a text is refused before font is touched, so a failed Set leaves the former
        // object in place.
        if (v.vt != VT_DISPATCH)
            return ScriptErrorCode(424);
        // The reference taken here has to be matched by the one that font gives back when it is
        // replaced or destroyed. Otherwise the child set by "Set .Font = Obj.Child(7)" would still
        // count in live after the case.
        font = ScriptObjectPtr(HoldScriptObject(v.pdispVal), false);
        return S_OK;
    }
    // Child(n): a new object captioned "<caption>/<n>".
    HRESULT Child(ScriptCall& c)
    {
        CString index;
        // The argument may be a number: Child(1) on an object captioned "a" yields the index text
        // "1" and so the caption "a/1".
        if (HRESULT hr = ScriptToString(c.ArgValue(0), &index); FAILED(hr))
            return hr;
        // Counted only after the argument has been converted, so a call that fails there makes
        // nothing and leaves Made unchanged.
        ++made;
        auto* child = new WithThing;
        child->caption = caption + "/" + index;
        ScriptValue v(static_cast<IScriptObject*>(child));
        // The reference from new is given up only after the ScriptValue has been built around the
        // child. Releasing earlier could destroy the child while it is still needed, and not
        // releasing at all would keep it alive after the script has let go.
        child->Release();
        return c.Return(std::move(v));
    }
    HRESULT GetMade(ScriptCall& c) { return c.Return(ScriptValue(static_cast<LONG>(made))); }
    // Obj counts itself, so a script that reads 1 here knows that every child has already been
    // destroyed.
    HRESULT GetLive(ScriptCall& c) { return c.Return(ScriptValue(static_cast<LONG>(live))); }
    // Append(text): adds to the caption and returns it.
    HRESULT Append(ScriptCall& c)
    {
        CString text;
        if (HRESULT hr = ScriptToString(c.ArgValue(0), &text); FAILED(hr))
            return hr;
        // The caption is changed as well as returned, so a call leaves its mark even when the
        // script drops the result. That is how "abcd" proves that four different call forms each
        // ran exactly once.
        caption += text;
        return c.Return(ScriptValue(caption));
    }
    // Raises a fixed number, so a case can tell this error (5) from one the interpreter raises
    // itself (424 or 438).
    HRESULT Fail(ScriptCall& c) { return c.RaiseError(5); }
};

// Typed as a variant so that Child can be passed a number and Append a text; both turn it into a
// string themselves.
constexpr ScriptParam kOneParam[] = {{VT_VARIANT, "Value", false}};
// The last slot is the put function. Only Caption and Font have one; the other members can be read
// or called but not assigned.
constexpr ScriptMemberEntry kThingMembers[] = {
    {"Caption", 1, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<WithThing, &WithThing::GetCaption>,
     &ScriptMember<WithThing, &WithThing::PutCaption>},
    {"Font", 2, ScriptMemberKind::Property, VT_DISPATCH, {}, &ScriptMember<WithThing, &WithThing::GetFont>,
     &ScriptMember<WithThing, &WithThing::PutFont>},
    {"Child", 3, ScriptMemberKind::Method, VT_DISPATCH, kOneParam, &ScriptMember<WithThing, &WithThing::Child>, nullptr},
    {"Made", 4, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<WithThing, &WithThing::GetMade>, nullptr},
    {"Live", 5, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<WithThing, &WithThing::GetLive>, nullptr},
    {"Append", 6, ScriptMemberKind::Method, VT_BSTR, kOneParam, &ScriptMember<WithThing, &WithThing::Append>, nullptr},
    {"Fail", 7, ScriptMemberKind::Method, VT_EMPTY, {}, &ScriptMember<WithThing, &WithThing::Fail>, nullptr},
};
// Names the base class's table first, so the members of CScriptObjectBase are chained in front of
// these. It is defined after the class because the entries take the addresses of its methods.
const ScriptMemberTable WithThing::memberTable = {&CScriptObjectBase::memberTable, kThingMembers};

// One script and what it must leave behind. The trailing fields have defaults, so a case that runs
// without error gives only a name, a script and its output.
struct WithCase {
    const char* name;
    const char* script;
    // Compared for failing cases too: it then holds the lines printed before the error, such as
    // "1" when the third line fails.
    std::vector<std::string> output;
    int error = 0;       // 0: none
    int line = 0;        // 1-based
    // Set when the script must be refused while it is parsed; such a script is not run.
    bool syntax = false;
};

const WithCase kCases[] = {
    {"nested blocks and member chains",
     "With Obj\n"
     "  .Caption = \"a\"\n"
     "  With .Child(1)\n"
     "    Print .Caption\n"
     "    .Caption = \"b\"\n"
     "    Print .Caption & \" \" & Obj.Caption\n"
     "  End With\n"
     "  Print .Caption\n"
     "  Print .Child(2).Child(3).Caption\n"
     "End With\n",
     {"a/1", "b a", "a", "a/2/3"}},
    {"the object is taken once",
     "Dim n\n"
     "Function Pick()\n"
     "  n = n + 1\n"
     "  Set Pick = Obj\n"
     "End Function\n"
     "With Pick()\n"
     "  .Caption = \"x\"\n"
     "  Print .Caption & .Caption\n"
     "End With\n"
     "Print n\n",
     {"xx", "1"}},
    {"calls and members as arguments",
     "Sub Show(a, b)\n"
     "  Print a & \":\" & b\n"
     "End Sub\n"
     "With Obj\n"
     "  .Append \"a\"\n"
     "  .Append(\"b\")\n"
     "  Call .Append(\"c\")\n"
     "  Print .Append(\"d\")\n"
     "  Show .Caption, 2\n"
     "  Show (.Caption) & \"!\", .Made\n"
     "  If .Made = 0 Then .Caption = \"[\" & .Caption & \"]\"\n"
     "  x = .5\n"
     "  Print x + Len(.Caption)\n"
     "End With\n",
     {"abcd", "abcd:2", "abcd!:0", "6.5"}},
    {"Set of an object member",
     "With Obj\n"
     "  Set .Font = Obj.Child(7)\n"
     "  Print .Font.Caption\n"
     "  With .Font\n"
     "    .Caption = \"f\"\n"
     "  End With\n"
     "  Print .Font.Caption\n"
     "End With\n",
     {"/7", "f"}},
    {"exits end the blocks they leave",
     "Sub Leave()\n"
     "  With Obj.Child(1)\n"
     "    Exit Sub\n"
     "  End With\n"
     "End Sub\n"
     "Function Twice()\n"
     "  With Obj.Child(2)\n"
     "    Twice = .Caption & .Caption\n"
     "    Exit Function\n"
     "  End With\n"
     "End Function\n"
     "With Obj\n"
     "  .Caption = \"o\"\n"
     "  Do\n"
     "    With .Child(1)\n"
     "      Exit Do\n"
     "    End With\n"
     "  Loop\n"
     "  Print .Caption\n"
     "  For i = 1 To 3\n"
     "    With .Child(i)\n"
     "      If i = 2 Then Exit For\n"
     "    End With\n"
     "  Next\n"
     "  Print .Caption & i\n"
     "  Leave\n"
     "  Print Twice() & .Caption & .Live\n"
     "End With\n"
     "Print Obj.Live\n",
     {"o", "o2", "o/2o/2o1", "1"}},
    {"errors inside follow On Error Resume Next",
     "Function Broken()\n"
     "  With Obj.Child(1)\n"
     "    .Fail\n"
     "  End With\n"
     "End Function\n"
     "On Error Resume Next\n"
     "With Obj\n"
     "  .Caption = \"a\"\n"
     "  .Fail\n"
     "  Print Err.Number\n"
     "  Err.Clear\n"
     "  .Nope = 1\n"
     "  Print Err.Number\n"
     "  Err.Clear\n"
     "  Broken\n"
     "  Print Err.Number & \" \" & .Live & .Caption\n"
     "End With\n",
     {"5", "438", "5 1a"}},
    {"a failing object under On Error Resume Next runs the body without object",
     "On Error Resume Next\n"
     "With Nothing\n"
     "  Print Err.Number\n"
     "  Err.Clear\n"
     "  .Caption = \"x\"\n"
     "  Print Err.Number\n"
     "End With\n"
     "Print \"after\"\n",
     {"424", "424", "after"}},
    {"With on a number", "x = 1\nWith 5\n  Print .Caption\nEnd With\n", {}, 424, 2},
    {"With on Nothing", "With Nothing\nEnd With\n", {}, 424, 1},
    {"an error inside stops the script", "With Obj\n  Print 1\n  .Fail\n  Print 2\nEnd With\n", {"1"}, 5, 3},
    {"a form's host object", "With Host\n  .Print .Name\nEnd With\n", {"host"}},
    {"End With without With", "x = 1\nEnd With\n", {}, 1024, 2, true},
    {"With without End With", "With Obj\n  .Caption = 1\n", {}, 1014, 3, true},
    {"With ended by End Sub", "Sub S()\n  With Obj\n  End Sub\n", {}, 1029, 3, true},
    {"a member outside With", "x = 1\n.Caption = 1\n", {}, 1024, 2, true},
};

class WithTest : public ::testing::Test {
protected:
    // The language belongs to the whole process, not to a rig, so TearDown has to set it again for
    // the tests that follow. It sets French outright and does not remember an earlier value.
    void SetUp() override { ScriptLocale::SetCurrent(ScriptLocale::Language::English); }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }
};

} // namespace

TEST_F(WithTest, Cases)
{
    for (const WithCase& c : kCases) {
        SCOPED_TRACE(c.name);
        {
            // A new rig for each case keeps variables such as n, and the caption of Obj, from
            // carrying over. The inner braces destroy it before the count of live objects is
            // checked.
            ScriptRig rig;
            // Nothing here releases the new object, so the final count reaches 0 only if the rig
            // drops it.
            rig.AddItem("Obj", new WithThing, SCRIPTITEM_ISVISIBLE);
            HRESULT parsed = rig.Parse(c.script);
            if (!c.syntax) {
                ASSERT_EQ(parsed, S_OK) << (rig.site.errors.empty() ? 0 : rig.site.errors[0].number);
                // A run-time error that has already been told to the site comes back as
                // SCRIPT_E_REPORTED; its number and line are then read from the site.
                EXPECT_EQ(rig.Connect(), c.error ? SCRIPT_E_REPORTED : S_OK);
            }
            EXPECT_EQ(rig.host->lines, c.output);
            // Stops before errors[0] is read from an empty list. For the Resume Next cases, a size
            // of 0 also proves that an error handled in the script is not reported to the site.
            ASSERT_EQ(rig.site.errors.size(), c.error ? 1u : 0u) << (rig.site.errors.empty() ? 0 : rig.site.errors[0].number);
            if (c.error) {
                EXPECT_EQ(rig.site.errors[0].number, c.error);
                EXPECT_EQ(static_cast<int>(rig.site.errors[0].line), c.line - 1);
            }
        }
        EXPECT_EQ(WithThing::live, 0);
    }
}
