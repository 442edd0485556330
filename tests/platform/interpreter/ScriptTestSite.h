#pragma once
// A site and a host object for running scripts in tests: the host object
// "Host" lends its members to the script (Print collects output lines), the
// site records states, errors and entries; ScriptOutcome runs a script and
// tells what it printed or the error it stopped with.

#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptEngine.h"
#include "platform/interpreter/ValueOps.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace scripttest {

struct RecordedError {
    int number = 0;
    DWORD cookie = 0;
    ULONG line = 0;
    LONG column = 0;
    CString description;
    CString sourceLine;
    SCRIPTSTATE state = SCRIPTSTATE_UNINITIALIZED; // the engine's state when it was reported
};

// Print(value) appends the value's text; Name reads "host".
class OutputHost : public CScriptObjectBase {
public:
    std::vector<std::string> lines;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT Print(ScriptCall& call)
    {
        CString text;
        HRESULT hr = ScriptToString(call.ArgValue(0), &text);
        if (FAILED(hr))
            return hr;
        lines.push_back(text.GetString());
        return S_OK;
    }
    HRESULT GetName(ScriptCall& call)
    {
        ScriptValue("host").Detach(&call.Result());
        return S_OK;
    }
};

inline constexpr ScriptParam kPrintParams[] = {{VT_VARIANT, "Value", false}};
inline constexpr ScriptMemberEntry kOutputMembers[] = {
    {"Print", 1, ScriptMemberKind::Method, VT_EMPTY, kPrintParams, &ScriptMember<OutputHost, &OutputHost::Print>, nullptr},
    {"Name", 2, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<OutputHost, &OutputHost::GetName>, nullptr},
};
inline const ScriptMemberTable OutputHost::memberTable = {&CScriptObjectBase::memberTable, kOutputMembers};

class TestSite : public IActiveScriptSite {
public:
    IActiveScript* engine = nullptr;
    std::map<std::string, IScriptObject*> items; // upper-cased name -> object (not counted here)
    std::vector<CString> askedItems;
    std::vector<RecordedError> errors;
    std::vector<SCRIPTSTATE> states;
    std::function<BOOL()> queryContinue;
    std::function<void(const RecordedError&)> onError;
    int enters = 0;
    int leaves = 0;

    HRESULT GetLCID(LCID* lcid) override
    {
        *lcid = 0x0409;
        return S_OK;
    }
    HRESULT GetItemInfo(const CString& name, DWORD mask, IScriptObject** item) override
    {
        askedItems.push_back(name);
        if (!(mask & SCRIPTINFO_IUNKNOWN) || !item)
            return E_INVALIDARG;
        std::string key = name.GetString();
        for (char& c : key)
            c = AsciiToUpper(c);
        auto it = items.find(key);
        if (it == items.end())
            return E_UNEXPECTED;
        *item = it->second;
        (*item)->AddRef();
        return S_OK;
    }
    HRESULT GetDocVersionString(CString* version) override
    {
        *version = "1";
        return S_OK;
    }
    HRESULT OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    HRESULT OnStateChange(SCRIPTSTATE state) override
    {
        states.push_back(state);
        return S_OK;
    }
    HRESULT OnScriptError(IActiveScriptError* error) override
    {
        RecordedError r;
        EXCEPINFO info;
        error->GetExceptionInfo(&info);
        r.number = ScriptErrorNumber(info.scode);
        r.description = info.bstrDescription;
        error->GetSourcePosition(&r.cookie, &r.line, &r.column);
        error->GetSourceLineText(&r.sourceLine);
        if (engine)
            engine->GetScriptState(&r.state);
        errors.push_back(r);
        if (onError)
            onError(r);
        return S_OK;
    }
    HRESULT OnEnterScript() override
    {
        ++enters;
        return S_OK;
    }
    HRESULT OnLeaveScript() override
    {
        ++leaves;
        return S_OK;
    }
    BOOL QueryContinue() override { return queryContinue ? queryContinue() : TRUE; }
};

// An engine with a site and the "Host" object (global members) ready.
struct ScriptRig {
    TestSite site;
    OutputHost* host = new OutputHost;
    IActiveScript* engine = nullptr;

    ScriptRig()
    {
        CreateScriptEngine("VBScript", &engine);
        site.engine = engine;
        engine->SetScriptSite(&site);
        engine->GetParse()->InitNew();
        AddItem("Host", host, SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS);
    }
    ~ScriptRig()
    {
        engine->Close();
        engine->Release();
        for (auto& [key, object] : site.items)
            object->Release();
    }
    ScriptRig(const ScriptRig&) = delete;
    ScriptRig& operator=(const ScriptRig&) = delete;

    // Adds a named item; the rig keeps one reference on `object`.
    void AddItem(const char* name, IScriptObject* object, DWORD flags)
    {
        std::string key = name;
        for (char& c : key)
            c = AsciiToUpper(c);
        site.items[key] = object;
        engine->AddNamedItem(name, flags);
    }
    HRESULT Parse(const CString& text, DWORD cookie = 7)
    {
        return engine->GetParse()->ParseScriptText(text, CString(), nullptr, CString(), cookie, 0, SCRIPTTEXT_HOSTMANAGESSOURCE,
                                                   nullptr, nullptr);
    }
    HRESULT Connect() { return engine->SetScriptState(SCRIPTSTATE_CONNECTED); }
    // Invokes a procedure of the script by name.
    HRESULT Call(const char* name, std::vector<ScriptValue> args = {}, VARIANT* result = nullptr)
    {
        IScriptObject* dispatch = nullptr;
        HRESULT hr = engine->GetScriptDispatch(CString(), &dispatch);
        if (FAILED(hr))
            return hr;
        ScriptObjectPtr hold(dispatch, false);
        DISPID id = 0;
        hr = dispatch->GetIDsOfNames(name, &id);
        if (FAILED(hr))
            return hr;
        std::vector<ScriptValue> reversed(args.rbegin(), args.rend());
        DISPPARAMS params;
        params.rgvarg = reversed.data();
        params.cArgs = static_cast<UINT>(reversed.size());
        return dispatch->Invoke(id, DISPATCH_METHOD, params, result, nullptr);
    }
};

// A script and what it gives: the printed lines joined by "|", or "#N" for
// the error N it stopped with ("#N@L" also names the 1-based line).
struct ScriptCase {
    const char* script;
    const char* expected;
};

// Runs `script` in a fresh engine and tells what it gave, as ScriptCase writes it.
inline std::string ScriptOutcome(const CString& script, bool withLine = false, const ScriptLimits* limits = nullptr)
{
    ScriptRig rig;
    if (limits && FAILED(SetScriptEngineLimits(rig.engine, *limits)))
        return "limits refused";
    HRESULT hr = rig.Parse(script);
    if (SUCCEEDED(hr))
        hr = rig.Connect();
    if (!rig.site.errors.empty()) {
        const RecordedError& e = rig.site.errors[0];
        return "#" + std::to_string(e.number) + (withLine ? "@" + std::to_string(e.line + 1) : std::string());
    }
    if (FAILED(hr))
        return "failed";
    std::string text;
    for (size_t i = 0; i < rig.host->lines.size(); ++i)
        text += (i ? "|" : "") + rig.host->lines[i];
    return text;
}

// Checks each case; a failure names its script.
inline void RunScriptCases(std::initializer_list<ScriptCase> cases, const ScriptLimits* limits = nullptr)
{
    for (const ScriptCase& c : cases) {
        bool withLine = std::string(c.expected).find('@') != std::string::npos;
        EXPECT_EQ(ScriptOutcome(c.script, withLine, limits), c.expected) << c.script;
    }
}

} // namespace scripttest
