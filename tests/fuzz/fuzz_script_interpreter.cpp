// Parses and runs arbitrary text as a script, then calls each of its
// procedures with Empty arguments, under tight bounds (steps, call depth,
// value sizes, the total a run may allocate, the work of its regular
// expressions). A host object lends its members (global) and a second one
// stands as a named object. Nothing may crash, hang or grow without bound;
// script errors are the expected end.

#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptInterpreter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

class FuzzHost : public CScriptObjectBase {
public:
    ScriptValue value;
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Print(ScriptCall&) { return S_OK; }
    HRESULT GetValue(ScriptCall& call) { return VariantCopy(&call.Result(), &value); }
    HRESULT PutValue(ScriptCall& call) { return VariantCopyInd(&value, &call.Value()); }
    HRESULT Fill(ScriptCall& call) { return call.SetByRefArg(0, ScriptValue("filled")); }
};

constexpr ScriptParam kOne[] = {{VT_VARIANT, "Value", false}};
constexpr ScriptMemberEntry kMembers[] = {
    {"Value", DISPID_VALUE, ScriptMemberKind::Property, VT_VARIANT, {}, &ScriptMember<FuzzHost, &FuzzHost::GetValue>,
     &ScriptMember<FuzzHost, &FuzzHost::PutValue>},
    {"Print", 1, ScriptMemberKind::Method, VT_EMPTY, kOne, &ScriptMember<FuzzHost, &FuzzHost::Print>, nullptr},
    {"Fill", 2, ScriptMemberKind::Method, VT_EMPTY, kOne, &ScriptMember<FuzzHost, &FuzzHost::Fill>, nullptr},
};
const ScriptMemberTable FuzzHost::memberTable = {&CScriptObjectBase::memberTable, kMembers};

class NullSite : public IActiveScriptSite {
public:
    IScriptObject* host = nullptr;
    IScriptObject* obj = nullptr;
    HRESULT GetLCID(LCID* lcid) override
    {
        *lcid = 0x040C;
        return S_OK;
    }
    HRESULT GetItemInfo(const CString& name, DWORD, IScriptObject** item) override
    {
        IScriptObject* o = name.CompareNoCase("Host") == 0 ? host : name.CompareNoCase("Obj") == 0 ? obj : nullptr;
        if (!o)
            return E_UNEXPECTED;
        o->AddRef();
        *item = o;
        return S_OK;
    }
    HRESULT GetDocVersionString(CString*) override { return E_NOTIMPL; }
    HRESULT OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    HRESULT OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT OnScriptError(IActiveScriptError* error) override
    {
        EXCEPINFO info;
        error->GetExceptionInfo(&info);
        CString line;
        error->GetSourceLineText(&line);
        return S_OK;
    }
    HRESULT OnEnterScript() override { return S_OK; }
    HRESULT OnLeaveScript() override { return S_OK; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptLimits limits;
    limits.maxDepth = 48;
    limits.maxValueBytes = 1u << 16;
    limits.maxTotalBytes = 1u << 25;
    limits.maxSteps = 5000; // an error a step costs an exception: keep the slowest input well under the time bound
    limits.pollInterval = 1000;
    // Regular expressions: a pathological pattern ends at once, and all of
    // an input's matching stays well under the time bound.
    limits.regExp.matchLimit = 100000;
    limits.regExp.depthLimit = 10000;
    limits.regExp.heapLimitKiB = 4096;
    limits.regExp.callWork = 100000;
    limits.regExp.totalWork = 1000000;

    FuzzHost* host = new FuzzHost;
    FuzzHost* obj = new FuzzHost;
    NullSite site;
    site.host = host;
    site.obj = obj;
    {
        ScriptInterpreter in(limits);
        in.SetSite(&site);
        in.AddNamedItem("Host", SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS);
        in.AddNamedItem("Obj", SCRIPTITEM_ISVISIBLE);
        try {
            in.Parse(CString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
        } catch (const ScriptSyntaxError&) {
            host->Release();
            obj->Release();
            return 0;
        }
        try {
            in.RunPendingCode();
        } catch (const ScriptException&) {
        }
        for (int i = 0; i < in.ProcedureCount() && i < 16; ++i) {
            std::vector<ScriptValue> args(in.Procedure(i).params.size());
            DISPPARAMS params;
            params.rgvarg = args.data();
            params.cArgs = static_cast<UINT>(args.size());
            ScriptValue result;
            try {
                in.CallProcedure(i, params, &result);
            } catch (const ScriptException&) {
            }
        }
    }
    host->Release();
    obj->Release();
    return 0;
}
