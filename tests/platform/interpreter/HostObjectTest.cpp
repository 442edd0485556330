// Host objects: member tables chained to a base, puts, the default member,
// by-reference arguments into host memory, cut proxies, names a host
// resolves itself, and a member's own exception passing through the engine.

#include "ScriptTestSite.h"

#include "platform/interpreter/ScriptLocale.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace scripttest;

namespace {

// A base class of form objects: a caption under its stock id.
class TestControl : public CScriptObjectBase {
public:
    CString caption;
    int captionPuts = 0;

    // Each class overrides this to return its own table, so a lookup starts at the most derived
    // members even when the call comes through a base pointer.
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT GetCaption(ScriptCall& call)
    {
        // Detach moves the string into the result, so the temporary no longer owns it when it is
        // destroyed.
        ScriptValue(caption).Detach(&call.Result());
        return S_OK;
    }
    HRESULT PutCaption(ScriptCall& call)
    {
        // Counted before the conversion, so a put whose value cannot become a string is counted
        // too. The script test uses it to show that one assignment causes exactly one put.
        ++captionPuts;
        return ScriptToString(call.Value(), &caption);
    }
};

constexpr ScriptMemberEntry kControlMembers[] = {
    {"Caption", DISPID_CAPTION, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<TestControl, &TestControl::GetCaption>,
     &ScriptMember<TestControl, &TestControl::PutCaption>},
};
// The first field links to the base's table. A name or id not found here is looked for there,
// which is how a button answers to "CAPTION".
const ScriptMemberTable TestControl::memberTable = {&CScriptObjectBase::memberTable, kControlMembers};

// A button: a default member Value, a method writing its ByRef argument,
// one that throws, one that calls back into the script, a read-only Kind.
class TestButton : public TestControl {
public:
    LONG value = 7;
    // A borrowed pointer that SetUp fills in from the rig. CloseEngine needs it as well, so it
    // must be set before a script calls either member.
    IActiveScript* engine = nullptr; // for Fire

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT GetValue(ScriptCall& call)
    {
        ScriptValue(value).Detach(&call.Result());
        return S_OK;
    }
    HRESULT PutValue(ScriptCall& call) { return ScriptToLong(call.Value(), &value); }
    // Writes through to the caller's variable: after "Button1.Fill v" the script's v holds 42. The
    // index counts from the first argument as written in the script.
    HRESULT Fill(ScriptCall& call) { return call.SetByRefArg(0, ScriptValue(static_cast<LONG>(42))); }
    // A C++ exception and not a script error, so "On Error Resume Next" does not handle it;
    // compare Fail, which raises an error the script engine knows.
    HRESULT Throw(ScriptCall&) { throw std::runtime_error("end of run"); }
    HRESULT Fail(ScriptCall& call) { return call.RaiseError(1001, "host failure", "button"); }
    HRESULT CloseEngine(ScriptCall&) { return engine->Close(); }
    HRESULT GetKind(ScriptCall& call)
    {
        ScriptValue("button").Detach(&call.Result());
        return S_OK;
    }
    // Runs the script's OnFire procedure from inside a member: invokes nest.
    HRESULT Fire(ScriptCall&)
    {
        IScriptObject* dispatch = nullptr;
        // An empty name asks for the script's global scope, where OnFire is declared.
        engine->GetScriptDispatch(CString(), &dispatch);
        ScriptObjectPtr hold(dispatch, false);
        DISPID id = 0;
        // Looked up by name on each call, so a script without an OnFire procedure makes Fire fail
        // instead of invoking a wrong id.
        if (FAILED(dispatch->GetIDsOfNames("OnFire", &id)))
            return E_FAIL;
        DISPPARAMS none;
        return dispatch->Invoke(id, DISPATCH_METHOD, none, nullptr, nullptr);
    }
};

// Fill declares one argument; calling it with none is answered with DISP_E_BADPARAMCOUNT.
constexpr ScriptParam kFillParams[] = {{VT_VARIANT, "Target", false}};
// The last two fields are the getter or method body and the put function. Kind has no put
// function, which makes it read-only: a put gives DISP_E_MEMBERNOTFOUND. The tests pass ids 10 and
// 13 to Invoke as plain numbers, so renumbering the entries means changing them too.
constexpr ScriptMemberEntry kButtonMembers[] = {
    {"Value", DISPID_VALUE, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<TestButton, &TestButton::GetValue>,
     &ScriptMember<TestButton, &TestButton::PutValue>},
    {"Fill", 10, ScriptMemberKind::Method, VT_EMPTY, kFillParams, &ScriptMember<TestButton, &TestButton::Fill>, nullptr},
    {"Throw", 11, ScriptMemberKind::Method, VT_EMPTY, {}, &ScriptMember<TestButton, &TestButton::Throw>, nullptr},
    {"Fail", 12, ScriptMemberKind::Method, VT_EMPTY, {}, &ScriptMember<TestButton, &TestButton::Fail>, nullptr},
    {"Kind", 13, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<TestButton, &TestButton::GetKind>, nullptr},
    {"Fire", 14, ScriptMemberKind::Method, VT_EMPTY, {}, &ScriptMember<TestButton, &TestButton::Fire>, nullptr},
    {"CloseEngine", 15, ScriptMemberKind::Method, VT_EMPTY, {}, &ScriptMember<TestButton, &TestButton::CloseEngine>, nullptr},
};
// Makes the chain button, control, common base, searched in that order.
const ScriptMemberTable TestButton::memberTable = {&TestControl::memberTable, kButtonMembers};

// An object that resolves any name itself: one id per name it is asked.
class AnyNames : public CScriptObjectBase {
public:
    std::vector<std::string> names;
    std::vector<std::string> puts;

    // The name is stored first, so the first id is 1001 and always stands for names[0]. A name
    // asked for twice gets a second entry and a second id, and both ids remain valid.
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override
    {
        names.push_back(name.GetString());
        *id = static_cast<DISPID>(1000 + names.size());
        return S_OK;
    }
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override
    {
        (void)result, (void)excep;
        // Only puts are accepted; a read or a method call on any name fails. The id is turned back
        // into its name by subtracting 1001, so 1002 gives names[1].
        if (flags & DISPATCH_PROPERTYPUT) {
            CString v;
            ScriptToString(params.rgvarg[0], &v);
            puts.push_back(names[static_cast<size_t>(id - 1001)] + "=" + v.GetString());
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

class HostObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale is static state that outlives the fixture. It is set before each test so that
        // its results do not depend on what ran earlier, and TearDown switches to French for
        // whatever follows.
        ScriptLocale::SetCurrent(ScriptLocale::Language::English);
        button = new TestButton;
        // Has to happen before any script runs, since Fire and CloseEngine use the pointer without
        // checking it.
        button->engine = rig.engine;
        rig.AddItem("Button1", button, SCRIPTITEM_ISVISIBLE);
    }
    void TearDown() override { ScriptLocale::SetCurrent(ScriptLocale::Language::French); }

    ScriptRig rig;
    // Used by the tests to look at the object directly. The fixture never deletes it; a test that
    // destroys the button sets this to null.
    TestButton* button = nullptr;
};

} // namespace

// Talks to the object without a script, so a failure here points to the member tables and not to
// the engine.
TEST_F(HostObjectTest, TableChainAnswersNamesAndChecksCalls)
{
    DISPID id = 0;
    EXPECT_EQ(button->GetIDsOfNames("CAPTION", &id), S_OK); // the base's, any case
    EXPECT_EQ(id, DISPID_CAPTION);
    EXPECT_EQ(button->GetIDsOfNames("fill", &id), S_OK);
    EXPECT_EQ(id, 10);
    EXPECT_EQ(button->GetIDsOfNames("Nope", &id), DISP_E_UNKNOWNNAME);
    ASSERT_NE(button->FindMember(DISPID_VALUE), nullptr);
    EXPECT_STREQ(button->FindMember(DISPID_VALUE)->name, "Value");

    DISPPARAMS none;
    ScriptValue result;
    EXPECT_EQ(button->Invoke(10, DISPATCH_METHOD, none, &result, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(button->Invoke(99, DISPATCH_METHOD, none, &result, nullptr), DISP_E_MEMBERNOTFOUND);
    ScriptValue value("x");
    // By COM convention a put passes the new value as an argument named DISPID_PROPERTYPUT, hence
    // one argument of which one is named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &named, 1, 1};
    EXPECT_EQ(button->Invoke(13, DISPATCH_PROPERTYPUT, put, nullptr, nullptr), DISP_E_MEMBERNOTFOUND); // read-only
    EXPECT_EQ(button->Invoke(DISPID_CAPTION, DISPATCH_PROPERTYPUT, put, nullptr, nullptr), S_OK);
    EXPECT_EQ(button->caption, "x");
}

TEST_F(HostObjectTest, PutsDefaultMemberAndBaseMembersFromScript)
{
    // The object and its members are spelled in different cases on purpose. Without Set, "Button1
    // = 12" goes to the default member Value and does not replace the object, so the printed 7
    // becomes 12 + 1 = 13.
    ASSERT_EQ(rig.Parse("Sub Button1_Click()\r\n"
                        "    Button1.Caption = \"x\"\r\n"
                        "    Print button1.CAPTION & \"/\" & BUTTON1.Kind\r\n"
                        "    Print Button1\r\n"
                        "    Button1 = 12\r\n"
                        "    Print Button1 + 1\r\n"
                        "End Sub\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    ASSERT_EQ(rig.Call("Button1_Click"), S_OK);
    EXPECT_EQ(button->captionPuts, 1);
    EXPECT_EQ(button->caption, "x");
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"x/button", "7", "13"}));
    EXPECT_EQ(button->value, 12);
    // The site was asked once, in the caller's spelling.
    EXPECT_EQ(std::count(rig.site.askedItems.begin(), rig.site.askedItems.end(), CString("Button1")), 1);
    EXPECT_TRUE(rig.site.errors.empty());
}

TEST_F(HostObjectTest, ByRefArgumentsReachHostMemoryBothWays)
{
    ASSERT_EQ(rig.Parse("Sub Take()\r\n"
                        "    Dim v\r\n"
                        "    Button1.Fill v\r\n"
                        "    Print v\r\n"
                        "End Sub\r\n"
                        "Sub Give(a, ByVal b)\r\n"
                        "    a = a * 3\r\n"
                        "    b = 0\r\n"
                        "End Sub\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    ASSERT_EQ(rig.Call("Take"), S_OK);
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"42"}));

    // The host passes its own memory: a Long and a Variant by reference.
    LONG hostLong = 5;
    VARIANT hostVariant;
    // A VARIANT on the stack starts with arbitrary contents; initialising it makes it a valid
    // empty value before its fields are set.
    VariantInit(&hostVariant);
    hostVariant.vt = VT_I2;
    hostVariant.iVal = 2;
    // DISPPARAMS holds arguments in reverse order, so args[1] is the script's first parameter and
    // args[0] its second.
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[1].vt = VT_BYREF | VT_I4; // first argument (a)
    args[1].plVal = &hostLong;
    args[0].vt = VT_BYREF | VT_VARIANT; // second (b, by value: untouched)
    args[0].pvarVal = &hostVariant;
    IScriptObject* dispatch = nullptr;
    ASSERT_EQ(rig.engine->GetScriptDispatch(CString(), &dispatch), S_OK);
    ScriptObjectPtr hold(dispatch, false);
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames("GIVE", &id), S_OK);
    DISPPARAMS params{args, nullptr, 2, 0};
    ASSERT_EQ(dispatch->Invoke(id, DISPATCH_METHOD, params, nullptr, nullptr), S_OK);
    // 5 * 3 = 15 lands in the host's own LONG. The Variant behind b keeps both its type and its
    // value of 2, because ByVal gave the procedure a copy to set to 0.
    EXPECT_EQ(hostLong, 15);
    EXPECT_EQ(hostVariant.vt, VT_I2);
    EXPECT_EQ(hostVariant.iVal, 2);

    // A Variant by reference to a ByRef parameter is written in place.
    args[1].vt = VT_BYREF | VT_VARIANT;
    // Both arguments now refer to hostVariant. The result is 2 * 3 = 6 and not 0, as the
    // assignment to b still changes only a copy.
    args[1].pvarVal = &hostVariant;
    ASSERT_EQ(dispatch->Invoke(id, DISPATCH_METHOD, params, nullptr, nullptr), S_OK);
    ScriptValue six(static_cast<SHORT>(6));
    // Starts at a value other than the expected 0, so the check cannot pass unless the comparison
    // has written its result. Comparing by value also leaves open which numeric type the product
    // has.
    int outcome = -2;
    ScriptCompare(hostVariant, six, kScriptBinaryCompare, 0, &outcome);
    EXPECT_EQ(outcome, 0);
    VariantClear(&hostVariant);
}

// A script can reach the button in two ways, through a variable that kept it and through the
// item's name. After the delete both must end in a reported error 424 and not touch the freed
// object.
TEST_F(HostObjectTest, DeletedObjectCutsItsProxy)
{
    ASSERT_EQ(rig.Parse("Dim Keep\r\n"
                        "Set Keep = Button1\r\n"
                        "Sub UseKept()\r\n"
                        "    Keep.Caption = \"y\"\r\n"
                        "End Sub\r\n"
                        "Sub UseItem()\r\n"
                        "    Print Button1.Caption\r\n"
                        "End Sub\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    // The owner deletes its object whatever its count.
    rig.site.items.erase("BUTTON1");
    // Deletes directly instead of releasing, while the script still holds Keep. The base's
    // destructor is virtual, so the whole TestButton is destroyed.
    delete static_cast<CScriptObjectBase*>(button);
    button = nullptr;
    EXPECT_EQ(rig.Call("UseKept"), SCRIPT_E_REPORTED);
    EXPECT_EQ(rig.Call("UseItem"), SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.site.errors.size(), 2u);
    EXPECT_EQ(rig.site.errors[0].number, 424);
    // Lines count from 0: "Dim Keep" is 0, "Set Keep" 1, "Sub UseKept()" 2 and the failing
    // assignment 3.
    EXPECT_EQ(rig.site.errors[0].line, 3u);
    EXPECT_EQ(rig.site.errors[1].number, 424);
}

// A C++ exception from a member must leave through the engine to the host's caller, skip the rest
// of the procedure despite Resume Next, and leave the engine usable.
TEST_F(HostObjectTest, MemberExceptionReachesTheCallerAndTheEngineGoesOn)
{
    ASSERT_EQ(rig.Parse("Dim count\r\n"
                        "Sub Boom()\r\n"
                        "    On Error Resume Next\r\n"
                        "    count = count + 1\r\n"
                        "    Button1.Throw\r\n"
                        "    Print \"not reached\"\r\n"
                        "End Sub\r\n"
                        "Sub Again()\r\n"
                        "    Print \"again \" & count\r\n"
                        "End Sub\r\n"
                        "Sub Raises()\r\n"
                        "    Button1.Fail\r\n"
                        "End Sub\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    EXPECT_THROW(rig.Call("Boom"), std::runtime_error);
    // Each enter reported to the site must be matched by a leave, even when the run ends by stack
    // unwinding.
    EXPECT_EQ(rig.site.enters, rig.site.leaves);
    EXPECT_EQ(rig.Call("Again"), S_OK);
    EXPECT_THROW(rig.Call("Boom"), std::runtime_error);
    EXPECT_EQ(rig.Call("Again"), S_OK);
    // count was raised before each throw and keeps its value between calls, so Again sees 1 and
    // then 2. "not reached" is missing because the statement after the throw does not run.
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"again 1", "again 2"}));
    EXPECT_TRUE(rig.site.errors.empty());
    // A member's own script error is an ordinary script error.
    EXPECT_EQ(rig.Call("Raises"), SCRIPT_E_REPORTED);
    ASSERT_EQ(rig.site.errors.size(), 1u);
    EXPECT_EQ(rig.site.errors[0].number, 1001);
    EXPECT_EQ(rig.site.errors[0].description, "host failure");
}

// Click is still running while Fire calls OnFire in the same engine. Both procedures share the
// global depth, so the outer one resumes after each inner call and finally prints 2.
TEST_F(HostObjectTest, InvokesNestThroughAMember)
{
    ASSERT_EQ(rig.Parse("Dim depth\r\n"
                        "Sub OnFire()\r\n"
                        "    depth = depth + 1\r\n"
                        "    Print \"fired \" & depth\r\n"
                        "End Sub\r\n"
                        "Sub Click()\r\n"
                        "    Button1.Fire\r\n"
                        "    Button1.Fire\r\n"
                        "    Print \"done \" & depth\r\n"
                        "End Sub\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    ASSERT_EQ(rig.Call("Click"), S_OK);
    EXPECT_EQ(rig.host->lines, (std::vector<std::string>{"fired 1", "fired 2", "done 2"}));
}

TEST_F(HostObjectTest, HostMayResolveAnyName)
{
    AnyNames* any = new AnyNames;
    rig.AddItem("Form", any, SCRIPTITEM_ISVISIBLE);
    ASSERT_EQ(rig.Parse("Form.Code17 = 1\r\nForm.code18 = \"b\"\r\n"), S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    // The host receives the names as the script spells them, including the lower-case "code18",
    // and values of either type arrive as text.
    EXPECT_EQ(any->puts, (std::vector<std::string>{"Code17=1", "code18=b"}));
}

// Closing the engine from inside a member ends the running procedure at that statement. Resume
// Next does not carry it on to the Print, and the call reports failure.
TEST_F(HostObjectTest, ClosingFromAMemberEndsTheRun)
{
    ASSERT_EQ(rig.Parse("Sub Quit()\r\n"
                        "    On Error Resume Next\r\n"
                        "    Button1.CloseEngine\r\n"
                        "    Print \"after\"\r\n"
                        "End Sub\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    EXPECT_EQ(rig.Call("Quit"), SCRIPT_E_REPORTED);
    EXPECT_TRUE(rig.host->lines.empty());
    // Starts at a state other than the expected one, so the check depends on GetScriptState having
    // written it.
    SCRIPTSTATE state = SCRIPTSTATE_UNINITIALIZED;
    rig.engine->GetScriptState(&state);
    EXPECT_EQ(state, SCRIPTSTATE_CLOSED);
    // A closed engine refuses further calls with a different code from the run that was cut short.
    EXPECT_EQ(rig.Call("Quit"), E_UNEXPECTED);
}

namespace {

// A list of three numbers: Item(i) is its default member, For Each walks it.
class TestList : public CScriptObjectBase {
public:
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Item(ScriptCall& call)
    {
        LONG i = 0;
        // An index that cannot be converted to a number returns its own error to the caller.
        // Otherwise the item is ten times the index, so Item(3) gives 30.
        if (HRESULT hr = ScriptToLong(call.ArgValue(0), &i); FAILED(hr))
            return hr;
        return call.Return(ScriptValue(static_cast<LONG>(i * 10)));
    }
    HRESULT NewEnum(ScriptCall& call)
    {
        // The values differ in type, a number, a string and an empty one, so a loop over them also
        // shows that each item keeps its type and that an empty item does not end the walk.
        return ScriptReturnEnum(call, CreateScriptEnum({ScriptValue(static_cast<LONG>(1)), ScriptValue("two"), ScriptValue()}));
    }
};

// Holds a list under a property that takes no argument.
class TestHolder : public CScriptObjectBase {
public:
    // The holder owns the reference that comes with creation and gives it back in its destructor,
    // so the list lasts at least as long as the holder.
    TestList* list = new TestList;
    ~TestHolder() override { list->Release(); }
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Items(ScriptCall& call) { return call.Return(ScriptValue(static_cast<IScriptObject*>(list))); }
    HRESULT Name(ScriptCall& call) { return call.Return(ScriptValue("holder")); }
};

constexpr ScriptParam kListIndex[] = {{VT_I4, "Index", false}};
// The two special ids matter more than the names: DISPID_VALUE makes Item the default member, so
// l(4) works, and DISPID_NEWENUM is where For Each looks for an enumerator.
constexpr ScriptMemberEntry kListMembers[] = {
    {"Item", DISPID_VALUE, ScriptMemberKind::Property, VT_I4, kListIndex, &ScriptMember<TestList, &TestList::Item>, nullptr},
    {"_NewEnum", DISPID_NEWENUM, ScriptMemberKind::Property, VT_UNKNOWN, {}, &ScriptMember<TestList, &TestList::NewEnum>,
     nullptr},
};
const ScriptMemberTable TestList::memberTable = {&CScriptObjectBase::memberTable, kListMembers};
// Items declares no parameters, so the argument in Holder.Items(2) goes on to the default member
// of the returned list. Name declares none either, but returns a string, which cannot be indexed.
// The holder has no enumerator entry.
constexpr ScriptMemberEntry kHolderMembers[] = {
    {"Items", 1, ScriptMemberKind::Property, VT_DISPATCH, {}, &ScriptMember<TestHolder, &TestHolder::Items>, nullptr},
    {"Name", 2, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<TestHolder, &TestHolder::Name>, nullptr},
};
const ScriptMemberTable TestHolder::memberTable = {&CScriptObjectBase::memberTable, kHolderMembers};

} // namespace

TEST_F(HostObjectTest, AnEnumerationGivesItsItemsInTurns)
{
    int made = 0;
    // The callback holds a reference to made, which is declared first and so outlives the
    // enumeration released at the end of the test.
    IScriptEnumVariant* items = CreateScriptEnum(3, [&made](ULONG i, VARIANT* item) {
        ++made;
        ScriptValue(static_cast<LONG>(i + 1)).Detach(item);
        return S_OK;
    });
    EXPECT_EQ(made, 0); // nothing is made before it is asked for
    ScriptValue two[2];
    ULONG fetched = 0;
    EXPECT_EQ(items->Next(2, two, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(two[1].lVal, 2);
    ScriptValue rest[2];
    // One of three items is left for a request of two: Next hands over what there is, sets the
    // count to 1 and returns S_FALSE. Callers must go by the count, as S_FALSE does not mean that
    // nothing came.
    EXPECT_EQ(items->Next(2, rest, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(rest[0].lVal, 3);
    EXPECT_EQ(items->Reset(), S_OK);
    EXPECT_EQ(items->Skip(2), S_OK);
    // After the first Skip one item remains, so this one runs into the end and stays there; the
    // following Next finds nothing.
    EXPECT_EQ(items->Skip(2), S_FALSE);
    EXPECT_EQ(items->Next(1, rest, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    DISPID id = 0;
    EXPECT_EQ(items->GetIDsOfNames("Next", &id), DISP_E_UNKNOWNNAME); // it answers no name
    ScriptValue held;
    held.vt = VT_UNKNOWN;
    // Set by hand without an AddRef, so held now owns the test's only reference and releases it
    // when it goes out of scope.
    held.punkVal = items; // the value takes the reference over
    EXPECT_EQ(ScriptEnumFrom(held), items);
    EXPECT_EQ(ScriptEnumFrom(ScriptValue(static_cast<LONG>(3))), nullptr);
}

TEST_F(HostObjectTest, ForEachWalksACollectionAndArgumentsOfAPropertyIndexIt)
{
    auto* holder = new TestHolder;
    rig.AddItem("Holder", holder, SCRIPTITEM_ISVISIBLE);
    ASSERT_EQ(rig.Parse("For Each v In Holder.Items\r\n"
                        "  Print TypeName(v) & \" \" & v\r\n"
                        "Next\r\n"
                        "Print Holder.Items(2) & Holder.Items.Item(3)\r\n"
                        "Set l = Holder.Items : Print l(4)\r\n"
                        "On Error Resume Next\r\n"
                        "x = Holder.Name(1)\r\n"
                        "Print Err.Number\r\n"
                        "For Each v In Holder\r\n"
                        "Next\r\n"
                        "Print Err.Number\r\n"),
              S_OK);
    ASSERT_EQ(rig.Connect(), S_OK);
    // "2030" is 20 and 30 joined as text, from Items(2) and Item(3). 450 comes from giving Name an
    // argument and 451 from a For Each over the holder, which is no collection; Resume Next lets
    // the script go on and print both numbers.
    EXPECT_EQ(rig.host->lines,
              (std::vector<std::string>{"Long 1", "String two", "Empty ", "2030", "40", "450", "451"}));
}
