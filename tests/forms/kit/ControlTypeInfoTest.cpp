// Reading a control's type information into the designer's records: script
// type names, parameter texts, the property pairing and filters, user types
// and offered values, and the same records for the designer's own objects.

#include "forms/kit/ControlTypeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three GUIDs differ in their last byte alone (0x55, 0x56, 0x57), so a check that mixes up the
// interface, the event interface and the enum still fails.
constexpr GUID kDispatchIid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr GUID kEventsIid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x56}};
constexpr GUID kEnumGuid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x57}};

// Sets just the type and the name. A pointer parameter is made by replacing the type afterwards,
// as byRef, key and out do in the tests below.
ControlParamDesc Param(VARTYPE vt, const char* name)
{
    ControlParamDesc p;
    p.type = ControlTypeDesc(vt);
    p.name = name;
    return p;
}

// Turns a CString into a std::string, so that gtest compares and prints the characters instead of
// a pointer.
std::string Text(const CString& s) { return std::string(static_cast<const char*>(s)); }

} // namespace

// Signed and unsigned types of one width share a name, and the one-byte types count as Boolean.
// VT_LPSTR is a String while VT_LPWSTR is not. VT_EMPTY, VT_NULL and VT_VOID give empty text; a
// type without a name of its own falls back to Variant.
TEST(ControlTypeInfo, ScriptTypeNames)
{
    const struct {
        VARTYPE vt;
        const char* name;
    } cases[] = {
        {VT_EMPTY, ""},        {VT_NULL, ""},         {VT_VOID, ""},        {VT_I2, "Integer"},   {VT_UI2, "Integer"},
        {VT_INT, "Integer"},   {VT_UINT, "Integer"},  {VT_I4, "Long"},      {VT_UI4, "Long"},     {VT_R4, "Single"},
        {VT_R8, "Double"},     {VT_BSTR, "String"},   {VT_LPSTR, "String"}, {VT_DISPATCH, "Object"},
        {VT_UNKNOWN, "Object"}, {VT_BOOL, "Boolean"}, {VT_I1, "Boolean"},   {VT_UI1, "Boolean"},  {VT_VARIANT, "Variant"},
        {VT_CY, "Variant"},    {VT_DATE, "Variant"},  {VT_LPWSTR, "Variant"}, {VT_USERDEFINED, "Variant"},
        {VT_ERROR, "Variant"}, {200, "Variant"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(VarTypeScriptName(c.vt)), c.name) << c.vt;
    // All 16 bits count: a by-reference type is a Variant.
    EXPECT_EQ(Text(VarTypeScriptName(static_cast<VARTYPE>(VT_BYREF | VT_I4))), "Variant");
}

// MakeParameterList is all or nothing: it gives the whole list in parentheses or an empty text,
// not a shortened list. A function without parameters gives "()", which differs from the empty
// text of a refused list.
TEST(ControlTypeInfo, ParameterLists)
{
    struct Case {
        const char* what;
        std::vector<ControlParamDesc> params;
        SHORT optional;
        const char* expected;
    };
    ControlParamDesc byRef = Param(VT_I2, "KeyAscii");
    // The list shows names alone, so a pointer type leaves no trace in the text.
    byRef.type = ControlTypeDesc::PointerTo(VT_I2);
    std::vector<ControlParamDesc> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(Param(VT_I4, ("A" + std::to_string(i)).c_str()));
    const Case cases[] = {
        {"no parameter", {}, 0, "()"},
        {"two named", {Param(VT_I2, "KeyCode"), Param(VT_I2, "Shift")}, 0, "(KeyCode, Shift)"},
        {"by reference", {byRef}, 0, "(KeyAscii)"},
        {"an optional one", {Param(VT_I2, "KeyCode"), Param(VT_I2, "Shift")}, 1, ""},
        {"a variable list", {Param(VT_I2, "KeyCode")}, -1, ""},
        {"unnamed", {Param(VT_I2, "KeyCode"), Param(VT_I2, "")}, 0, ""},
        {"of type Void", {Param(VT_VOID, "Nothing")}, 0, ""},
        {"of type Empty", {Param(VT_EMPTY, "Nothing")}, 0, ""},
        // Only 15 parameters have names: the sixteenth comes out empty.
        {"sixteen", sixteen, 0, ""},
    };
    for (const Case& c : cases) {
        ControlFuncDesc f;
        f.name = "Event";
        f.params = c.params;
        // A count of 1 marks the last parameter as optional, and -1 marks a variable argument
        // list. Either one empties the whole text, even though each parameter has a name.
        f.optionalCount = c.optional;
        EXPECT_EQ(Text(MakeParameterList(f)), c.expected) << c.what;
    }
}

// Events come from the default source interface. A long event stays in the list with its types cut
// to fifteen, whereas the method reader in MethodFilter drops such a member altogether.
TEST(ControlTypeInfo, EventsKeepFifteenParameterTypesWithoutPointers)
{
    CControlTypeInfo info;
    info.AddInterface("IThing", kDispatchIid, IMPLTYPEFLAG_FDEFAULT);
    ControlInterfaceDesc& events = info.AddInterface("DThingEvents", kEventsIid, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    events.AddEvent(DISPID_CLICK, "Click");
    ControlParamDesc key = Param(VT_I2, "KeyAscii");
    key.type = ControlTypeDesc::PointerTo(VT_I2);
    events.AddEvent(DISPID_KEYPRESS, "KeyPress", {key});
    std::vector<ControlParamDesc> twenty;
    // The types alternate, VT_I4 at even and VT_BSTR at odd positions, so the checks on entries 13
    // and 14 show which fifteen were kept. Keeping the last fifteen (P5 to P19) would put VT_BSTR
    // at entry 14 instead of VT_I4.
    for (int i = 0; i < 20; ++i)
        twenty.push_back(Param(static_cast<VARTYPE>(i % 2 ? VT_BSTR : VT_I4), ("P" + std::to_string(i)).c_str()));
    events.AddEvent(7, "Many", twenty);

    std::vector<OcxEventInfo> records;
    records.emplace_back(); // an earlier list is dropped
    ASSERT_EQ(GetControlEvents(&info, records), 3);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].dispid, DISPID_CLICK);
    EXPECT_EQ(Text(records[0].name), "Click");
    EXPECT_EQ(Text(records[0].paramList), "()");
    // The event declares a pointer to VT_I2, and the record holds the VT_I2 it points to.
    EXPECT_EQ(records[1].paramTypes, std::vector<VARTYPE>{VT_I2});
    EXPECT_EQ(Text(records[1].paramList), "(KeyAscii)");
    ASSERT_EQ(records[2].paramTypes.size(), 15u);
    EXPECT_EQ(records[2].paramTypes[14], VT_I4);
    EXPECT_EQ(records[2].paramTypes[13], VT_BSTR);
    // More than 15 parameters: the last ones have no names, so no text.
    EXPECT_EQ(Text(records[2].paramList), "");
    // The search returns the address of an element in the caller's vector, so the result lasts
    // only until that vector is refilled. An unknown DISPID gives null.
    EXPECT_EQ(FindEventRecord(DISPID_KEYPRESS, records), &records[1]);
    EXPECT_EQ(FindEventRecord(99, records), nullptr);

    // Without a source interface, or without type information, no events.
    CControlTypeInfo noEvents;
    noEvents.AddInterface("IThing", kDispatchIid, IMPLTYPEFLAG_FDEFAULT);
    // The vector still holds the three records from above, so the empty list afterwards proves
    // that it is cleared even when there is nothing to read.
    EXPECT_EQ(GetControlEvents(&noEvents, records), 0);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(GetControlEvents(nullptr, records), 0);
}

// Eight methods are declared and five survive: Sixteen has too many parameters, and QueryInterface
// and Edge have DISPIDs that are too high. The survivors keep the order of declaration.
TEST(ControlTypeInfo, MethodFilter)
{
    CControlTypeInfo info;
    // A source interface listed first is skipped for the programmable one.
    info.AddInterface("DEvents", kEventsIid, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE).AddEvent(1, "Changed");
    ControlInterfaceDesc& dispatch = info.AddInterface("IThing", kDispatchIid, IMPLTYPEFLAG_FDEFAULT);
    dispatch.AddMethod(20, "Reset");
    ControlParamDesc out = Param(VT_BSTR, "Text");
    out.type = ControlTypeDesc::PointerTo(VT_BSTR);
    dispatch.AddMethod(21, "Find", ControlTypeDesc(VT_I4), {Param(VT_BSTR, "What"), out});
    // One list sits on the limit and one just past it: a method with fifteen parameters is kept,
    // and one with sixteen is left out.
    std::vector<ControlParamDesc> fifteen(15, Param(VT_I4, "P")), sixteen(16, Param(VT_I4, "P"));
    dispatch.AddMethod(22, "Fifteen", ControlTypeDesc(VT_VOID), fifteen);
    dispatch.AddMethod(23, "Sixteen", ControlTypeDesc(VT_VOID), sixteen);
    // What every dispatch interface inherits lies far above.
    dispatch.AddMethod(0x60000000, "QueryInterface");
    // Edge and Below mark the DISPID limit: 65535 is kept and 65536 is not.
    dispatch.AddMethod(65536, "Edge");
    dispatch.AddMethod(65535, "Below");
    // DISPID_REFRESH is negative, so it passes only if the upper limit is compared as a signed
    // number. As an unsigned value it would lie far above 65535 and the method would be lost.
    dispatch.AddMethod(DISPID_REFRESH, "Refresh");
    // A property on the same interface must not turn up among the methods.
    dispatch.AddProperty(1, "Caption", ControlTypeDesc(VT_BSTR));

    std::vector<OcxMethodInfo> methods;
    ASSERT_EQ(GetControlMethods(&info, methods), 5);
    std::vector<std::string> names;
    for (const OcxMethodInfo& m : methods)
        names.push_back(Text(m.name));
    EXPECT_EQ(names, (std::vector<std::string>{"Reset", "Find", "Fifteen", "Below", "Refresh"}));
    EXPECT_EQ(methods[0].returnType, VT_VOID);
    EXPECT_EQ(Text(methods[0].paramList), "()");
    EXPECT_EQ(methods[1].returnType, VT_I4);
    // Method parameter types are kept as declared.
    EXPECT_EQ(methods[1].paramTypes, (std::vector<VARTYPE>{VT_BSTR, VT_PTR}));
    EXPECT_EQ(Text(methods[1].paramList), "(What, Text)");
    EXPECT_EQ(FindMethodRecord(DISPID_REFRESH, methods), &methods[4]);
}

// Each accessor makes its own record, so a property with a get and a put appears twice. Only the
// get can become editable, and only if a put with the same DISPID exists. The put's record has
// type VT_VOID and stays non-editable.
TEST(ControlTypeInfo, PropertyPairingAndEditability)
{
    CControlTypeInfo info;
    ControlInterfaceDesc& d = info.AddInterface("IThing", kDispatchIid, IMPLTYPEFLAG_FDEFAULT);
    // Variables have no accessors to pair. They are editable by themselves unless a flag hides
    // them or keeps them out of the browser.
    d.AddVariable(30, "Plain", ControlTypeDesc(VT_I4));
    d.AddVariable(31, "HiddenVar", ControlTypeDesc(VT_I4), VARFLAG_FHIDDEN);
    d.AddVariable(32, "Unbrowsable", ControlTypeDesc(VT_I4), VARFLAG_FNONBROWSABLE);
    d.AddProperty(1, "Caption", ControlTypeDesc(VT_BSTR));
    // A get without a put is listed but cannot be edited.
    d.AddReadOnlyProperty(2, "Version", ControlTypeDesc(VT_I4));
    // Secret and Browse have both accessors, so nothing but their flags keeps them from being
    // editable.
    d.AddProperty(3, "Secret", ControlTypeDesc(VT_I4), FUNCFLAG_FHIDDEN);
    d.AddProperty(4, "Browse", ControlTypeDesc(VT_I4), FUNCFLAG_FNONBROWSABLE);
    // A put listed before its get pairs too.
    d.AddFunction(5, "Backwards", INVOKE_PROPERTYPUT, ControlTypeDesc(VT_VOID), {Param(VT_I4, "value")});
    d.AddFunction(5, "Backwards", INVOKE_PROPERTYGET, ControlTypeDesc(VT_I4));
    // An indexed property takes a parameter: never editable.
    d.AddFunction(6, "Item", INVOKE_PROPERTYGET, ControlTypeDesc(VT_I4), {Param(VT_I4, "Index")});
    d.AddFunction(6, "Item", INVOKE_PROPERTYPUT, ControlTypeDesc(VT_VOID), {Param(VT_I4, "Index"), Param(VT_I4, "v")});
    // An object-returning get: the pointer is taken off.
    d.AddReadOnlyProperty(7, "Self", ControlTypeDesc::PointerTo(VT_DISPATCH));
    d.AddMethod(20, "Reset");

    std::vector<OcxPropertyInfo> props;
    // The three variables give 3 records, the five pairs Caption, Secret, Browse, Backwards and
    // Item give 10, and the lone gets Version and Self give 2, which makes 15. The method Reset
    // gives none. The check must stop the test on failure, because the loop below indexes props by
    // the length of the expected table.
    ASSERT_EQ(GetControlProperties(&info, props), 15);
    const struct {
        const char* name;
        VARTYPE type;
        BOOL accessor;
        BOOL editable;
    } expected[] = {
        {"Plain", VT_I4, FALSE, TRUE},       {"HiddenVar", VT_I4, FALSE, FALSE}, {"Unbrowsable", VT_I4, FALSE, FALSE},
        {"Caption", VT_BSTR, TRUE, TRUE},    {"Caption", VT_VOID, TRUE, FALSE},  {"Version", VT_I4, TRUE, FALSE},
        {"Secret", VT_I4, TRUE, FALSE},      {"Secret", VT_VOID, TRUE, FALSE},   {"Browse", VT_I4, TRUE, FALSE},
        {"Browse", VT_VOID, TRUE, FALSE},    {"Backwards", VT_VOID, TRUE, FALSE}, {"Backwards", VT_I4, TRUE, TRUE},
        {"Item", VT_I4, TRUE, FALSE},        {"Item", VT_VOID, TRUE, FALSE},     {"Self", VT_DISPATCH, TRUE, FALSE},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Text(props[i].name), expected[i].name) << i;
        EXPECT_EQ(props[i].type, expected[i].type) << i;
        EXPECT_EQ(props[i].accessor, expected[i].accessor) << i;
        EXPECT_EQ(props[i].editable, expected[i].editable) << i;
    }
    // Records 3 and 4 both have DISPID 1. The search returns the first, which is the get, because
    // AddProperty lists the get before the put.
    EXPECT_EQ(FindPropertyRecord(1, props), &props[3]);
}

// A property of a user type is resolved through the type's description: an alias gives its base
// type, a dispatch type VT_DISPATCH and an enum VT_I4 with its constants. The record keeps the
// GUID of the user type, so the designer can still tell a colour from a plain number.
TEST(ControlTypeInfo, UserTypesAndOfferedValues)
{
    constexpr GUID kThingDisp = {0xAAAAAAAA, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
    CControlTypeInfo info;
    // Each reference that AddUserType returns is used before the next type is added, so the test
    // does not rely on it staying valid after that.
    ControlUserTypeDesc& colour = info.AddUserType("OLE_COLOR", kGuidOleColor, TKIND_ALIAS);
    colour.aliasOf = ControlTypeDesc(VT_UI4);
    info.AddUserType("Font", kIidFontDisp, TKIND_DISPATCH);
    ControlUserTypeDesc& style = info.AddUserType("StyleConstants", kEnumGuid, TKIND_ENUM);
    style.AddConstant("_Flat", ScriptValue(static_cast<LONG>(0)));
    style.AddConstant("Raised", ScriptValue(static_cast<LONG>(1)));
    ControlUserTypeDesc& twice = info.AddUserType("ColourAgain", kThingDisp, TKIND_ALIAS);
    // Only one alias step is followed. OLE_COLOR leads straight to VT_UI4, but ColourAgain leads
    // to another user type and is left unresolved.
    twice.aliasOf = ControlTypeDesc::User("OLE_COLOR");
    info.AddUserType("Record", kThingDisp, TKIND_RECORD);

    ControlInterfaceDesc& d = info.AddInterface("IThing", kDispatchIid, IMPLTYPEFLAG_FDEFAULT);
    d.AddProperty(DISPID_BACKCOLOR, "BackColor", ControlTypeDesc::User("OLE_COLOR"));
    d.AddProperty(DISPID_FONT, "Font", ControlTypeDesc::PointerToUser("Font"));
    d.AddProperty(4, "Style", ControlTypeDesc::User("StyleConstants"));
    d.AddProperty(5, "Again", ControlTypeDesc::User("ColourAgain"));
    d.AddProperty(6, "Rec", ControlTypeDesc::User("Record"));
    // No user type has this name, so the record has no GUID to take and gets GUID_NULL.
    d.AddProperty(7, "Missing", ControlTypeDesc::User("Nowhere"));
    d.AddProperty(8, "Mode", ControlTypeDesc(VT_I2));
    d.AddProperty(9, "One", ControlTypeDesc(VT_I4));
    d.AddProperty(10, "Label", ControlTypeDesc(VT_BSTR));
    info.SetPredefinedValues(8, {{"Auto", ScriptValue(static_cast<SHORT>(0))}, {"Manual", ScriptValue(static_cast<SHORT>(2))}});
    // A single offered value leaves nothing to choose, so it counts as none: the record gets a
    // count of 0 and an empty list.
    info.SetPredefinedValues(9, {{"Only", ScriptValue(static_cast<LONG>(1))}});
    // Offered values count only for integer properties.
    info.SetPredefinedValues(10, {{"A", ScriptValue("a")}, {"B", ScriptValue("b")}});

    std::vector<OcxPropertyInfo> props;
    // Nine properties with a get and a put each give 18 records.
    ASSERT_EQ(GetControlProperties(&info, props), 18);
    // The first record of a DISPID is the get, which carries the real type; the put would show
    // VT_VOID.
    auto get = [&](DISPID id) { return FindPropertyRecord(id, props); };

    EXPECT_EQ(get(DISPID_BACKCOLOR)->type, VT_UI4);
    EXPECT_EQ(get(DISPID_BACKCOLOR)->typeGuid, kGuidOleColor);
    EXPECT_TRUE(get(DISPID_BACKCOLOR)->editable);
    EXPECT_EQ(get(DISPID_FONT)->type, VT_DISPATCH);
    EXPECT_EQ(get(DISPID_FONT)->typeGuid, kIidFontDisp);

    const OcxPropertyInfo* styleRecord = get(4);
    EXPECT_EQ(styleRecord->type, VT_I4);
    EXPECT_EQ(styleRecord->typeGuid, kEnumGuid);
    ASSERT_EQ(styleRecord->valueCount, 2);
    ASSERT_EQ(styleRecord->values.size(), 2u);
    // The leading underscore of a constant's name is kept.
    EXPECT_EQ(Text(styleRecord->values[0].name), "_Flat");
    EXPECT_EQ(styleRecord->values[1].value.lVal, 1);

    // An alias of an alias, another kind, or an unknown name stays a user type.
    EXPECT_EQ(get(5)->type, VT_USERDEFINED);
    EXPECT_EQ(get(5)->typeGuid, kThingDisp);
    EXPECT_EQ(get(6)->type, VT_USERDEFINED);
    EXPECT_EQ(get(7)->type, VT_USERDEFINED);
    EXPECT_EQ(get(7)->typeGuid, GUID_NULL);

    const OcxPropertyInfo* mode = get(8);
    // The sign tells where the values come from: enum constants count positive (2 for Style),
    // values offered by the control count negative (-2 here). Code that needs the number of
    // entries must take the size of the list or drop the sign.
    ASSERT_EQ(mode->valueCount, -2);
    ASSERT_EQ(mode->values.size(), 2u);
    EXPECT_EQ(Text(mode->values[1].name), "Manual");
    // The value was made from a SHORT, so it is read from iVal; the enum constants above were made
    // from LONG and are read from lVal.
    EXPECT_EQ(mode->values[1].value.iVal, 2);
    EXPECT_EQ(get(9)->valueCount, 0);
    EXPECT_TRUE(get(9)->values.empty());
    EXPECT_EQ(get(10)->valueCount, 0);
}

namespace {

// Fills the function slots of the tables below. The tests look at the records made from the
// tables, not at what a member does when called.
HRESULT NoMember(CScriptObjectBase&, ScriptCall&) { return S_OK; }

constexpr ScriptParam kTwoParams[] = {{VT_I4, "dx"}, {VT_BSTR, "name"}};
// Fetch's record shows this parameter as plain VT_R8: the by-reference bit is taken off.
constexpr ScriptParam kByRefParam[] = {{static_cast<VARTYPE>(VT_BYREF | VT_R8), "out"}};
constexpr ScriptParam kDateParam[] = {{VT_DATE, "when"}};
constexpr ScriptParam kArrayParam[] = {{static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT), "all"}};

// Value is the default member here and has no ordinary namesake in this table, which matters when
// the base table is read alone at the end of the test.
constexpr ScriptMemberEntry kBaseMembers[] = {
    {"Left", 101, ScriptMemberKind::Property, VT_I4, {}, &NoMember, &NoMember},
    {"Move", 102, ScriptMemberKind::Method, VT_EMPTY, kTwoParams, &NoMember, nullptr},
    {"Value", DISPID_VALUE, ScriptMemberKind::Property, VT_R8, {}, &NoMember, &NoMember},
};
constexpr ScriptMemberTable kBaseTable = {nullptr, kBaseMembers};
// Value appears twice on purpose: once as an ordinary property with DISPID 201 and once as the
// default member. The entry with the empty name must produce no record.
constexpr ScriptMemberEntry kDerivedMembers[] = {
    {"Value", 201, ScriptMemberKind::Property, VT_BSTR, {}, &NoMember, &NoMember},
    {"", 202, ScriptMemberKind::Property, VT_I4, {}, &NoMember, nullptr},
    {"Fetch", 203, ScriptMemberKind::Method, VT_I4, kByRefParam, &NoMember, nullptr},
    {"At", 204, ScriptMemberKind::Method, VT_EMPTY, kDateParam, &NoMember, nullptr},
    {"Fill", 205, ScriptMemberKind::Method, VT_EMPTY, kArrayParam, &NoMember, nullptr},
    {"Value", DISPID_VALUE, ScriptMemberKind::Property, VT_BSTR, {}, &NoMember, &NoMember},
};
// The first field links to the base table. GetObjectMembers follows it until it meets a null link.
constexpr ScriptMemberTable kDerivedTable = {&kBaseTable, kDerivedMembers};

} // namespace

// The tables give two kinds of record in one pass. Parameter names from the tables are not used:
// the text numbers them P1, P2 and so on.
TEST(ControlTypeInfo, DesignerObjectMembers)
{
    std::vector<OcxPropertyInfo> props;
    std::vector<OcxMethodInfo> methods;
    GetObjectMembers(&kDerivedTable, &props, &methods);

    std::vector<std::string> names;
    for (const OcxPropertyInfo& p : props)
        names.push_back(Text(p.name) + "/" + std::to_string(p.dispid));
    // The derived table first, then the base's; the default member last,
    // with the DISPID of its namesake.
    EXPECT_EQ(names, (std::vector<std::string>{"Value/201", "Left/101", "_Value/201"}));
    // Both tables have a default member, VT_BSTR in the derived one and VT_R8 in the base. The
    // derived one wins and the base's is not listed again.
    EXPECT_EQ(props.back().type, VT_BSTR);

    ASSERT_EQ(methods.size(), 3u);
    EXPECT_EQ(Text(methods[0].name), "Fetch");
    EXPECT_EQ(Text(methods[0].paramList), "(P1)");
    EXPECT_EQ(methods[0].returnType, VT_I4);
    EXPECT_EQ(methods[0].paramTypes, std::vector<VARTYPE>{VT_R8});
    // VT_DATE decodes as a Variant, an array not at all: that method is left out.
    EXPECT_EQ(Text(methods[1].name), "At");
    EXPECT_EQ(methods[1].paramTypes, std::vector<VARTYPE>{VT_VARIANT});
    EXPECT_EQ(Text(methods[2].name), "Move");
    EXPECT_EQ(Text(methods[2].paramList), "(P1, P2)");
    // A method declared with VT_EMPTY as its result is recorded as VT_VOID, the same as a
    // control's method without a result.
    EXPECT_EQ(methods[2].returnType, VT_VOID);

    // Appends to what the lists hold, and either list may be left out.
    GetObjectMembers(&kBaseTable, &props, nullptr);
    EXPECT_EQ(props.size(), 5u);
    EXPECT_EQ(Text(props.back().name), "_Value");
    EXPECT_EQ(props.back().dispid, DISPID_VALUE);
    EXPECT_EQ(props.back().type, VT_R8);
}

// The 0x40 bit marks a by-reference parameter and is returned as it is, not as 1. The rest of the
// byte selects the type: 'K' is 0x4B, that is 0x40 plus 0x0B, a Boolean by reference. Several
// codes share a type, such as 0x08 and 0x0E for VT_BSTR, and codes without a type give VT_EMPTY
// but still report the bit, as 0xFF does.
TEST(ControlTypeInfo, ParameterCodes)
{
    const struct {
        BYTE code;
        VARTYPE vt;
        BYTE byRef;
    } cases[] = {
        {0x0B, VT_BOOL, 0},     {'K', VT_BOOL, 0x40},     {0x02, VT_I2, 0},        {'B', VT_I2, 0x40},
        {0x03, VT_I4, 0},       {'C', VT_I4, 0x40},       {0x04, VT_R4, 0},        {'D', VT_R4, 0x40},
        {0x05, VT_R8, 0},       {'E', VT_R8, 0x40},       {0x0E, VT_BSTR, 0},      {0x08, VT_BSTR, 0},
        {'H', VT_BSTR, 0x40},   {0x06, VT_VARIANT, 0},    {'F', VT_VARIANT, 0x40}, {0x07, VT_VARIANT, 0},
        {'G', VT_VARIANT, 0x40}, {0x0C, VT_VARIANT, 0},   {'L', VT_VARIANT, 0x40}, {0x09, VT_DISPATCH, 0},
        {'I', VT_DISPATCH, 0x40}, {0x0D, VT_UNKNOWN, 0},  {'M', VT_UNKNOWN, 0x40}, {0x00, VT_EMPTY, 0},
        {0x01, VT_EMPTY, 0},    {0x0A, VT_EMPTY, 0},      {0x0F, VT_EMPTY, 0},     {'A', VT_EMPTY, 0x40},
        {0x80, VT_EMPTY, 0},    {0xFF, VT_EMPTY, 0x40},
    };
    for (const auto& c : cases) {
        // Starts at a value that no row expects, so a code that leaves the output untouched fails,
        // even where VT_EMPTY is expected.
        VARTYPE vt = 999;
        EXPECT_EQ(DecodeParamType(c.code, &vt), c.byRef) << int(c.code);
        EXPECT_EQ(vt, c.vt) << int(c.code);
    }
}
