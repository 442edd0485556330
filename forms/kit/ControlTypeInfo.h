#pragma once
// What a native control declares of itself, laid out as a type library
// lays out a control class: the interfaces the class implements (its
// programmable interface, its default source of events) with their
// functions and variables, the user-defined types they refer to
// (enumerations, aliases, dispatch interfaces, each with its GUID), and the
// predefined values the control offers for some properties. Beside it, the
// designer's reading of it: flat lists of events, methods and properties
// with their parameter texts, the script type names of automation types,
// and the same lists for the designer's own objects, read from their member
// tables.

#include "platform/core/Guid.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/Variant.h"

#include <vector>

// --- declarations ----------------------------------------------------------------------------------------

// What a function of an interface is.
enum INVOKEKIND : int {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8,
};

// What a user-defined type is.
enum TYPEKIND : int {
    TKIND_ENUM = 0,
    TKIND_RECORD = 1,
    TKIND_MODULE = 2,
    TKIND_INTERFACE = 3,
    TKIND_DISPATCH = 4,
    TKIND_COCLASS = 5,
    TKIND_ALIAS = 6,
    TKIND_UNION = 7,
};

// Flags of a function.
constexpr WORD FUNCFLAG_FRESTRICTED = 0x1;
constexpr WORD FUNCFLAG_FSOURCE = 0x2;
constexpr WORD FUNCFLAG_FBINDABLE = 0x4;
constexpr WORD FUNCFLAG_FHIDDEN = 0x40;
constexpr WORD FUNCFLAG_FNONBROWSABLE = 0x400;
// Flags of a variable.
constexpr WORD VARFLAG_FREADONLY = 0x1;
constexpr WORD VARFLAG_FHIDDEN = 0x40;
constexpr WORD VARFLAG_FNONBROWSABLE = 0x400;
// Flags of an interface the class implements.
constexpr int IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr int IMPLTYPEFLAG_FSOURCE = 0x2;

// The GUIDs callers recognise a property's type by.
// The standard colour alias (an unsigned 32-bit value).
inline constexpr GUID kGuidOleColor = {0x66504301, 0xBE0F, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
// The font dispatch interface.
inline constexpr GUID kIidFontDisp = {0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
// The picture dispatch interface.
inline constexpr GUID kIidPictureDisp = {0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

// A declared type: an automation type, or a pointer to one (one level:
// what a by-reference parameter or an object-returning property declares).
// VT_USERDEFINED names a user type of the same type information.
struct ControlTypeDesc {
    VARTYPE vt = VT_EMPTY; // the type itself, or the one pointed at
    BOOL pointer = FALSE;  // declared as VT_PTR to `vt`
    CString userType;      // the user type's name when `vt` is VT_USERDEFINED

    ControlTypeDesc() = default;
    ControlTypeDesc(VARTYPE type) : vt(type) {}
    static ControlTypeDesc PointerTo(VARTYPE type);
    static ControlTypeDesc User(const CString& name);
    static ControlTypeDesc PointerToUser(const CString& name);

    // VT_PTR for a pointer, else the type.
    VARTYPE Declared() const { return pointer ? static_cast<VARTYPE>(VT_PTR) : vt; }
    // The type with its pointer taken off.
    VARTYPE Target() const { return vt; }
};

// Parameter flags.
constexpr WORD PARAMFLAG_FIN = 0x1;
constexpr WORD PARAMFLAG_FOUT = 0x2;
constexpr WORD PARAMFLAG_FOPT = 0x10;

struct ControlParamDesc {
    ControlTypeDesc type;
    CString name; // empty: unnamed
    WORD flags = 0;
};

// A function: a method or one accessor of a property.
struct ControlFuncDesc {
    DISPID memid = 0;
    CString name;
    INVOKEKIND invkind = INVOKE_FUNC;
    ControlTypeDesc returnType = ControlTypeDesc(VT_VOID);
    std::vector<ControlParamDesc> params;
    // How many of the last parameters are optional; -1: a variable argument list.
    SHORT optionalCount = 0;
    WORD flags = 0; // FUNCFLAG_*
};

// A variable: a property of a dispatch interface without accessors, or a
// constant of an enumeration (`value`).
struct ControlVarDesc {
    DISPID memid = 0;
    CString name;
    ControlTypeDesc type;
    WORD flags = 0; // VARFLAG_*
    ScriptValue value;
};

// An interface: functions and variables in declaration order.
struct ControlInterfaceDesc {
    CString name;
    GUID iid;
    std::vector<ControlFuncDesc> functions;
    std::vector<ControlVarDesc> variables;

    // Appends a function; answers it for further filling.
    ControlFuncDesc& AddFunction(DISPID memid, const CString& name, INVOKEKIND kind, ControlTypeDesc returnType,
                                 std::vector<ControlParamDesc> params = {}, WORD flags = 0);
    // A method (VT_VOID: a Sub).
    ControlFuncDesc& AddMethod(DISPID memid, const CString& name, ControlTypeDesc returnType = ControlTypeDesc(VT_VOID),
                               std::vector<ControlParamDesc> params = {}, WORD flags = 0);
    // A read-write property: its get function, then its put function (one
    // parameter of the type, VT_VOID result), both with `flags`.
    void AddProperty(DISPID memid, const CString& name, ControlTypeDesc type, WORD flags = 0);
    // A read-only property: its get function only.
    void AddReadOnlyProperty(DISPID memid, const CString& name, ControlTypeDesc type, WORD flags = 0);
    // An event of a source interface.
    ControlFuncDesc& AddEvent(DISPID memid, const CString& name, std::vector<ControlParamDesc> params = {});
    ControlVarDesc& AddVariable(DISPID memid, const CString& name, ControlTypeDesc type, WORD flags = 0);
};

// A user-defined type: an enumeration's constants (`constants`, each with
// its name and value), an alias's type (`aliasOf`), a dispatch interface
// (nothing more), or another kind.
struct ControlUserTypeDesc {
    CString name;
    GUID guid;
    TYPEKIND kind = TKIND_ENUM;
    std::vector<ControlVarDesc> constants;
    ControlTypeDesc aliasOf;

    ControlVarDesc& AddConstant(const CString& name, ScriptValue value);
};

// A value the control offers for a property, with the text it shows.
struct ControlPredefinedValue {
    CString text;
    ScriptValue value;
};

// The type information of one control class.
class CControlTypeInfo {
public:
    CControlTypeInfo() = default;
    CControlTypeInfo(const CControlTypeInfo&) = default;
    CControlTypeInfo& operator=(const CControlTypeInfo&) = default;

    // Appends an interface the class implements, with IMPLTYPEFLAG_* bits
    // (the programmable interface: IMPLTYPEFLAG_FDEFAULT; the events:
    // IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE); answers it for filling.
    ControlInterfaceDesc& AddInterface(const CString& name, const GUID& iid, int implFlags);
    // Appends a user type; answers it for filling.
    ControlUserTypeDesc& AddUserType(const CString& name, const GUID& guid, TYPEKIND kind);
    // The values the control offers for the property `memid` (replacing any).
    void SetPredefinedValues(DISPID memid, std::vector<ControlPredefinedValue> values);

    int GetImplTypeCount() const { return static_cast<int>(m_interfaces.size()); }
    // Null outside 0 .. count - 1.
    const ControlInterfaceDesc* GetImplType(int index) const;
    int GetImplTypeFlags(int index) const;
    // By name, exact case; null when there is none.
    const ControlUserTypeDesc* FindUserType(const CString& name) const;
    // The values offered for `memid`; null when the control offers none.
    const std::vector<ControlPredefinedValue>* GetPredefinedValues(DISPID memid) const;

private:
    struct ImplType {
        ControlInterfaceDesc desc;
        int flags = 0;
    };
    std::vector<ImplType> m_interfaces;
    std::vector<ControlUserTypeDesc> m_userTypes;
    std::vector<std::pair<DISPID, std::vector<ControlPredefinedValue>>> m_predefined;
};

// --- the designer's records --------------------------------------------------------------------------------

// A named value of a property.
struct OcxValueName {
    CString name;
    ScriptValue value;
};

struct OcxEventInfo {
    DISPID dispid = 0;
    CString name;
    // The types of the first 15 parameters, pointers taken off.
    std::vector<VARTYPE> paramTypes;
    CString paramList;
};

struct OcxMethodInfo {
    DISPID dispid = 0;
    CString name;
    CString paramList;
    VARTYPE returnType = VT_EMPTY; // as declared (VT_PTR stays)
    // The declared parameter types, at most 15.
    std::vector<VARTYPE> paramTypes;
};

struct OcxPropertyInfo {
    DISPID dispid = 0;
    CString name;
    // Pointer taken off; a user type resolved (an enumeration: its constants'
    // type; a dispatch interface: VT_DISPATCH; an alias: its type).
    VARTYPE type = VT_EMPTY;
    BOOL accessor = FALSE; // from a get, put or putref function; FALSE for a variable
    BOOL editable = FALSE;
    GUID typeGuid;         // the user type's GUID; zero otherwise
    // 0: no named values; n > 0: the n constants of an enumeration; -n: n
    // values the control offers.
    int valueCount = 0;
    std::vector<OcxValueName> values;
};

// Most parameters whose types a record keeps.
inline constexpr int kOcxMaxParamTypes = 15;
// Methods with this many parameters or more are left out of the method list.
inline constexpr int kOcxMaxMethodParams = 16;

// --- functions -------------------------------------------------------------------------------------------

// The script type name of an automation type (its low 16 bits): empty for
// Empty, Null and Void; "Integer", "Long", "Single", "Double", "String",
// "Object", "Boolean"; "Variant" for the rest.
CString VarTypeScriptName(VARTYPE vt);
// One parameter's declaration: empty when the type has no script name,
// else the name alone (the script language is untyped).
CString MakeParameterDecl(VARTYPE vt, BOOL byReference, const CString& name, BOOL optional);
// "(" the declarations joined by ", " ")"; empty when the function has an
// optional parameter or when a declaration comes out empty (unnamed, Empty
// or Void). Only the first 15 parameters have names.
CString MakeParameterList(const ControlFuncDesc& function);

// The control's default source interface (the first marked default and
// source); null without one or without type information.
const ControlInterfaceDesc* GetEventTypeInfo(const CControlTypeInfo* info);
// The control's programmable interface (the first not marked both default
// and source); null without.
const ControlInterfaceDesc* GetDispatchTypeInfo(const CControlTypeInfo* info);

// Each clears `out` first and answers the number of records; 0 without
// type information.
// One record per function of the source interface, in order.
int GetControlEvents(const CControlTypeInfo* info, std::vector<OcxEventInfo>& out);
// The methods of the programmable interface with fewer than 16 parameters
// and a DISPID below 65536.
int GetControlMethods(const CControlTypeInfo* info, std::vector<OcxMethodInfo>& out);
// The variables, then the accessor functions of the programmable
// interface; a get listed beside its put (either order), browsable and
// without parameter, is editable; a variable unless hidden or non-browsable.
int GetControlProperties(const CControlTypeInfo* info, std::vector<OcxPropertyInfo>& out);

// The first record with that DISPID; null when none has it.
const OcxEventInfo* FindEventRecord(DISPID dispid, const std::vector<OcxEventInfo>& records);
const OcxPropertyInfo* FindPropertyRecord(DISPID dispid, const std::vector<OcxPropertyInfo>& records);
const OcxMethodInfo* FindMethodRecord(DISPID dispid, const std::vector<OcxMethodInfo>& records);

// The same records for an object of the designer, from its member table
// and then its base tables, appended to the lists given (either may be
// null). A method's parameters are "P1", "P2"...; a method with a
// parameter type the decoding does not know is left out. The default
// member (DISPID_VALUE) comes last, as "_" + its name, with the DISPID and
// type of the property of that name.
void GetObjectMembers(const ScriptMemberTable* table, std::vector<OcxPropertyInfo>* properties,
                      std::vector<OcxMethodInfo>* methods);

// A parameter code of a member table ("B", 0x02, ...): its automation type
// into `out` (VT_EMPTY for a code it does not know); answers the
// by-reference bit (0x40) of the code.
BYTE DecodeParamType(BYTE code, VARTYPE* out);
