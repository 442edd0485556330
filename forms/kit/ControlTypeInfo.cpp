#include "forms/kit/ControlTypeInfo.h"

#include <algorithm>
#include <cstdlib>

// --- declarations ----------------------------------------------------------------------------------------

ControlTypeDesc ControlTypeDesc::PointerTo(VARTYPE type)
{
    ControlTypeDesc desc(type);
    desc.pointer = TRUE;
    return desc;
}

ControlTypeDesc ControlTypeDesc::User(const CString& name)
{
    ControlTypeDesc desc(VT_USERDEFINED);
    desc.userType = name;
    return desc;
}

ControlTypeDesc ControlTypeDesc::PointerToUser(const CString& name)
{
    ControlTypeDesc desc = User(name);
    desc.pointer = TRUE;
    return desc;
}

ControlFuncDesc& ControlInterfaceDesc::AddFunction(DISPID memid, const CString& name, INVOKEKIND kind,
                                                   ControlTypeDesc returnType, std::vector<ControlParamDesc> params,
                                                   WORD flags)
{
    ControlFuncDesc& f = functions.emplace_back();
    f.memid = memid;
    f.name = name;
    f.invkind = kind;
    f.returnType = std::move(returnType);
    f.params = std::move(params);
    f.flags = flags;
    return f;
}

ControlFuncDesc& ControlInterfaceDesc::AddMethod(DISPID memid, const CString& name, ControlTypeDesc returnType,
                                                 std::vector<ControlParamDesc> params, WORD flags)
{
    return AddFunction(memid, name, INVOKE_FUNC, std::move(returnType), std::move(params), flags);
}

void ControlInterfaceDesc::AddProperty(DISPID memid, const CString& name, ControlTypeDesc type, WORD flags)
{
    AddFunction(memid, name, INVOKE_PROPERTYGET, type, {}, flags);
    AddFunction(memid, name, INVOKE_PROPERTYPUT, ControlTypeDesc(VT_VOID), {ControlParamDesc{type, "value", PARAMFLAG_FIN}},
                flags);
}

void ControlInterfaceDesc::AddReadOnlyProperty(DISPID memid, const CString& name, ControlTypeDesc type, WORD flags)
{
    AddFunction(memid, name, INVOKE_PROPERTYGET, std::move(type), {}, flags);
}

ControlFuncDesc& ControlInterfaceDesc::AddEvent(DISPID memid, const CString& name, std::vector<ControlParamDesc> params)
{
    return AddFunction(memid, name, INVOKE_FUNC, ControlTypeDesc(VT_VOID), std::move(params), 0);
}

ControlVarDesc& ControlInterfaceDesc::AddVariable(DISPID memid, const CString& name, ControlTypeDesc type, WORD flags)
{
    ControlVarDesc& v = variables.emplace_back();
    v.memid = memid;
    v.name = name;
    v.type = std::move(type);
    v.flags = flags;
    return v;
}

ControlVarDesc& ControlUserTypeDesc::AddConstant(const CString& constantName, ScriptValue value)
{
    ControlVarDesc& v = constants.emplace_back();
    v.memid = static_cast<DISPID>(constants.size() - 1);
    v.name = constantName;
    v.type = ControlTypeDesc(value.vt);
    v.value = std::move(value);
    return v;
}

ControlInterfaceDesc& CControlTypeInfo::AddInterface(const CString& name, const GUID& iid, int implFlags)
{
    ImplType& impl = m_interfaces.emplace_back();
    impl.desc.name = name;
    impl.desc.iid = iid;
    impl.flags = implFlags;
    return impl.desc;
}

ControlUserTypeDesc& CControlTypeInfo::AddUserType(const CString& name, const GUID& guid, TYPEKIND kind)
{
    ControlUserTypeDesc& t = m_userTypes.emplace_back();
    t.name = name;
    t.guid = guid;
    t.kind = kind;
    return t;
}

void CControlTypeInfo::SetPredefinedValues(DISPID memid, std::vector<ControlPredefinedValue> values)
{
    for (auto& entry : m_predefined) {
        if (entry.first == memid) {
            entry.second = std::move(values);
            return;
        }
    }
    m_predefined.emplace_back(memid, std::move(values));
}

const ControlInterfaceDesc* CControlTypeInfo::GetImplType(int index) const
{
    return index >= 0 && index < GetImplTypeCount() ? &m_interfaces[static_cast<size_t>(index)].desc : nullptr;
}

int CControlTypeInfo::GetImplTypeFlags(int index) const
{
    return index >= 0 && index < GetImplTypeCount() ? m_interfaces[static_cast<size_t>(index)].flags : 0;
}

const ControlUserTypeDesc* CControlTypeInfo::FindUserType(const CString& name) const
{
    for (const auto& t : m_userTypes)
        if (t.name == name)
            return &t;
    return nullptr;
}

const std::vector<ControlPredefinedValue>* CControlTypeInfo::GetPredefinedValues(DISPID memid) const
{
    for (const auto& entry : m_predefined)
        if (entry.first == memid)
            return &entry.second;
    return nullptr;
}

// --- script types ----------------------------------------------------------------------------------------

CString VarTypeScriptName(VARTYPE vt)
{
    switch (vt & 0xFFFF) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_VOID:
        return CString();
    case VT_I2:
    case VT_UI2:
    case VT_INT:
    case VT_UINT:
        return CString("Integer");
    case VT_I4:
    case VT_UI4:
        return CString("Long");
    case VT_R4:
        return CString("Single");
    case VT_R8:
        return CString("Double");
    case VT_BSTR:
    case VT_LPSTR:
        return CString("String");
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return CString("Object");
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
        return CString("Boolean");
    default:
        return CString("Variant");
    }
}

CString MakeParameterDecl(VARTYPE vt, BOOL byReference, const CString& name, BOOL optional)
{
    (void)byReference;
    (void)optional;
    if (VarTypeScriptName(vt).IsEmpty())
        return CString();
    return name;
}

CString MakeParameterList(const ControlFuncDesc& function)
{
    // The names a type library hands back: the function's and at most 15
    // of its parameters'.
    constexpr int kMaxNames = 16;
    const int paramCount = static_cast<int>(function.params.size());
    const int namedParams = std::min(paramCount, kMaxNames - 1);
    const int optional = std::abs(static_cast<int>(function.optionalCount));
    const int required = paramCount - optional;
    const int last = std::max(paramCount, namedParams) - 1;
    CString text;
    BOOL emptyDecl = FALSE;
    for (int i = 0; i < required; ++i) {
        const ControlParamDesc& p = function.params[static_cast<size_t>(i)];
        const CString name = i < namedParams ? p.name : CString();
        const CString decl = MakeParameterDecl(p.type.Target(), p.type.pointer, name, FALSE);
        if (decl.IsEmpty())
            emptyDecl = TRUE;
        text += decl;
        if (i != last)
            text += ", ";
    }
    if (emptyDecl || optional != 0)
        return CString();
    return "(" + text + ")";
}

// --- reading the type information --------------------------------------------------------------------------

const ControlInterfaceDesc* GetEventTypeInfo(const CControlTypeInfo* info)
{
    if (!info)
        return nullptr;
    constexpr int kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    for (int i = 0; i < info->GetImplTypeCount(); ++i)
        if ((info->GetImplTypeFlags(i) & kDefaultSource) == kDefaultSource)
            return info->GetImplType(i);
    return nullptr;
}

const ControlInterfaceDesc* GetDispatchTypeInfo(const CControlTypeInfo* info)
{
    if (!info)
        return nullptr;
    constexpr int kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    for (int i = 0; i < info->GetImplTypeCount(); ++i)
        if ((info->GetImplTypeFlags(i) & kDefaultSource) != kDefaultSource)
            return info->GetImplType(i);
    return nullptr;
}

int GetControlEvents(const CControlTypeInfo* info, std::vector<OcxEventInfo>& out)
{
    out.clear();
    const ControlInterfaceDesc* events = GetEventTypeInfo(info);
    if (!events)
        return 0;
    out.reserve(events->functions.size());
    for (const ControlFuncDesc& f : events->functions) {
        OcxEventInfo& record = out.emplace_back();
        record.dispid = f.memid;
        record.name = f.name;
        const size_t kept = std::min(f.params.size(), static_cast<size_t>(kOcxMaxParamTypes));
        for (size_t i = 0; i < kept; ++i)
            record.paramTypes.push_back(f.params[i].type.Target());
        record.paramList = MakeParameterList(f);
    }
    return static_cast<int>(out.size());
}

int GetControlMethods(const CControlTypeInfo* info, std::vector<OcxMethodInfo>& out)
{
    out.clear();
    const ControlInterfaceDesc* dispatch = GetDispatchTypeInfo(info);
    if (!dispatch)
        return 0;
    for (const ControlFuncDesc& f : dispatch->functions) {
        // The members every dispatch interface inherits have ids far above.
        if (f.invkind != INVOKE_FUNC || f.params.size() >= static_cast<size_t>(kOcxMaxMethodParams) || f.memid >= 65536)
            continue;
        OcxMethodInfo& record = out.emplace_back();
        record.dispid = f.memid;
        record.name = f.name;
        record.paramList = MakeParameterList(f);
        record.returnType = f.returnType.Declared();
        for (const ControlParamDesc& p : f.params)
            record.paramTypes.push_back(p.type.Declared());
    }
    return static_cast<int>(out.size());
}

namespace {

// Integer properties take the values the control offers, when it offers two or more.
void LoadPredefinedValues(const CControlTypeInfo& info, OcxPropertyInfo& record)
{
    if (record.type != VT_I2 && record.type != VT_UI2 && record.type != VT_I4 && record.type != VT_UI4)
        return;
    const std::vector<ControlPredefinedValue>* values = info.GetPredefinedValues(record.dispid);
    if (!values || values->size() < 2)
        return;
    constexpr int kMaxNameBytes = 240;
    record.valueCount = -static_cast<int>(values->size());
    record.values.clear();
    for (const ControlPredefinedValue& v : *values) {
        OcxValueName& named = record.values.emplace_back();
        named.name = v.text.GetLength() > kMaxNameBytes ? v.text.Left(kMaxNameBytes) : v.text;
        named.value = v.value;
    }
}

// A user type is read through: its GUID, and by its kind the type the record holds.
void ResolveUserType(const CControlTypeInfo& info, const ControlTypeDesc& declared, OcxPropertyInfo& record)
{
    if (record.type != VT_USERDEFINED)
        return;
    const ControlUserTypeDesc* user = info.FindUserType(declared.userType);
    if (!user)
        return;
    record.typeGuid = user->guid;
    switch (user->kind) {
    case TKIND_ENUM:
        record.valueCount = static_cast<int>(user->constants.size());
        record.values.clear();
        for (const ControlVarDesc& c : user->constants) {
            OcxValueName& named = record.values.emplace_back();
            named.name = c.name;
            named.value = c.value;
        }
        if (!user->constants.empty())
            record.type = user->constants.front().value.vt;
        break;
    case TKIND_DISPATCH:
        record.type = VT_DISPATCH;
        break;
    case TKIND_ALIAS:
        // An alias of another user type is left as a user type: callers
        // know user types by their GUID.
        record.type = user->aliasOf.Target();
        break;
    default:
        break;
    }
}

} // namespace

int GetControlProperties(const CControlTypeInfo* info, std::vector<OcxPropertyInfo>& out)
{
    out.clear();
    const ControlInterfaceDesc* dispatch = GetDispatchTypeInfo(info);
    if (!dispatch)
        return 0;
    // Whether each record's own function could be edited at all (browsable,
    // no parameter): a put pairing with a hidden get must not make it
    // editable.
    std::vector<bool> eligible;
    for (const ControlVarDesc& v : dispatch->variables) {
        eligible.push_back(false);
        OcxPropertyInfo& record = out.emplace_back();
        record.dispid = v.memid;
        record.name = v.name;
        record.type = v.type.Target();
        record.editable = (v.flags & (VARFLAG_FHIDDEN | VARFLAG_FNONBROWSABLE)) == 0;
        LoadPredefinedValues(*info, record);
        ResolveUserType(*info, v.type, record);
    }
    for (const ControlFuncDesc& f : dispatch->functions) {
        if (f.invkind == INVOKE_FUNC)
            continue;
        const bool canEdit = (f.flags & (FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE)) == 0 && f.params.empty();
        eligible.push_back(canEdit);
        OcxPropertyInfo& record = out.emplace_back();
        record.dispid = f.memid;
        record.name = f.name;
        record.type = f.returnType.Target();
        record.accessor = TRUE;
        if (f.params.size() <= 1 && out.size() >= 2) {
            const size_t previous = out.size() - 2;
            OcxPropertyInfo& before = out[previous];
            if (before.dispid == record.dispid) {
                if (record.type != VT_VOID && before.type == VT_VOID)
                    record.editable = TRUE;
                else if (record.type == VT_VOID && eligible[previous])
                    before.editable = TRUE;
            }
        }
        if (!canEdit)
            record.editable = FALSE;
        LoadPredefinedValues(*info, record);
        ResolveUserType(*info, f.returnType, record);
    }
    return static_cast<int>(out.size());
}

namespace {

template <class Record>
const Record* FindRecord(DISPID dispid, const std::vector<Record>& records)
{
    for (const Record& r : records)
        if (r.dispid == dispid)
            return &r;
    return nullptr;
}

} // namespace

const OcxEventInfo* FindEventRecord(DISPID dispid, const std::vector<OcxEventInfo>& records)
{
    return FindRecord(dispid, records);
}

const OcxPropertyInfo* FindPropertyRecord(DISPID dispid, const std::vector<OcxPropertyInfo>& records)
{
    return FindRecord(dispid, records);
}

const OcxMethodInfo* FindMethodRecord(DISPID dispid, const std::vector<OcxMethodInfo>& records)
{
    return FindRecord(dispid, records);
}

// --- the designer's objects --------------------------------------------------------------------------------

BYTE DecodeParamType(BYTE code, VARTYPE* out)
{
    constexpr BYTE kByRef = 0x40;
    VARTYPE vt = VT_EMPTY;
    switch (code & static_cast<BYTE>(~kByRef)) {
    case 0x0B:
        vt = VT_BOOL;
        break;
    case 0x02:
        vt = VT_I2;
        break;
    case 0x03:
        vt = VT_I4;
        break;
    case 0x04:
        vt = VT_R4;
        break;
    case 0x05:
        vt = VT_R8;
        break;
    case 0x0E:
    case 0x08:
        vt = VT_BSTR;
        break;
    case 0x06:
    case 0x07:
    case 0x0C:
        vt = VT_VARIANT;
        break;
    case 0x09:
        vt = VT_DISPATCH;
        break;
    case 0x0D:
        vt = VT_UNKNOWN;
        break;
    default:
        break;
    }
    if (out)
        *out = vt;
    return static_cast<BYTE>(code & kByRef);
}

void GetObjectMembers(const ScriptMemberTable* table, std::vector<OcxPropertyInfo>* properties,
                      std::vector<OcxMethodInfo>* methods)
{
    std::vector<const ScriptMemberEntry*> defaults;
    std::vector<OcxPropertyInfo> found;
    for (const ScriptMemberTable* t = table; t; t = t->base) {
        for (const ScriptMemberEntry& e : t->entries) {
            if (!e.name || !*e.name)
                continue;
            if (e.kind == ScriptMemberKind::Method) {
                OcxMethodInfo record;
                record.dispid = e.id;
                record.name = e.name;
                record.returnType = e.resultType == VT_EMPTY ? static_cast<VARTYPE>(VT_VOID) : e.resultType;
                CString text;
                BOOL known = TRUE;
                int position = 0;
                for (const ScriptParam& p : e.params) {
                    // A member table types its parameters; the type stands
                    // where the code would.
                    const VARTYPE base = static_cast<VARTYPE>(p.type & ~VT_BYREF);
                    VARTYPE vt = VT_EMPTY;
                    if (base < 0x40)
                        DecodeParamType(static_cast<BYTE>(base), &vt);
                    if (vt == VT_EMPTY) {
                        known = FALSE;
                        break;
                    }
                    record.paramTypes.push_back(vt);
                    ++position;
                    if (position > 1)
                        text += ", ";
                    CString name;
                    name.Format("P%d", position);
                    text += MakeParameterDecl(vt, (p.type & VT_BYREF) != 0, name, p.optional);
                }
                if (!known)
                    continue;
                record.paramList = "(" + text + ")";
                if (methods)
                    methods->push_back(std::move(record));
                continue;
            }
            if (e.id == DISPID_VALUE) {
                // The most derived table's default member is the object's.
                if (defaults.empty())
                    defaults.push_back(&e);
                continue;
            }
            OcxPropertyInfo& record = found.emplace_back();
            record.dispid = e.id;
            record.name = e.name;
            record.type = e.resultType;
        }
    }
    for (const ScriptMemberEntry* e : defaults) {
        OcxPropertyInfo record;
        record.dispid = e->id;
        record.type = e->resultType;
        for (const OcxPropertyInfo& p : found) {
            if (p.name.CompareNoCase(e->name) == 0) {
                record.dispid = p.dispid;
                record.type = p.type;
                break;
            }
        }
        record.name = CString("_") + e->name;
        found.push_back(std::move(record));
    }
    if (properties)
        for (OcxPropertyInfo& p : found)
            properties->push_back(std::move(p));
}
