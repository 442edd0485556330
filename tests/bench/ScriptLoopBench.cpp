// 1,000,000 turns of a loop of arithmetic and string concatenation run by
// the script interpreter, against the same loop written in C++, in the
// same run; prints both times and their ratio. Both loops must end with the
// same total and text, so neither does less work than the other. Run by
// hand: bench_script_loop [divisor], 0.5 for 2,000,000 turns.

#include "BenchTiming.h"

#include "platform/script/ActiveScript.h"
#include "platform/script/HostObject.h"
#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptLocale.h"
#include "platform/script/ValueOps.h"

#include <cstdio>
#include <string>

namespace {

int kTurns = 1000000;

// n stays below 1000003; s takes one letter a turn and starts again at 64.
std::string LoopScript()
{
    return "Dim n, s, i\r\n"
           "n = 0 : s = \"\"\r\n"
           "For i = 1 To " +
           std::to_string(kTurns) +
           "\r\n"
           "    n = (n + i * 3) Mod 1000003\r\n"
           "    s = s & Chr(65 + i Mod 26)\r\n"
           "    If Len(s) >= 64 Then s = \"\"\r\n"
           "Next\r\n";
}

struct Result {
    long total = 0;
    std::string text;
};

Result NativeLoop()
{
    Result r;
    long n = 0;
    std::string s;
    for (long i = 1; i <= kTurns; ++i) {
        n = (n + i * 3) % 1000003;
        s += static_cast<char>(65 + i % 26);
        if (s.size() >= 64)
            s.clear();
    }
    r.total = n;
    r.text = s;
    return r;
}

class BenchSite : public IActiveScriptSite {
public:
    int errors = 0;
    HRESULT GetLCID(LCID* lcid) override
    {
        *lcid = 0x0409;
        return S_OK;
    }
    HRESULT GetItemInfo(const CString&, DWORD, IScriptObject**) override { return E_UNEXPECTED; }
    HRESULT GetDocVersionString(CString*) override { return E_NOTIMPL; }
    HRESULT OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    HRESULT OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT OnScriptError(IActiveScriptError*) override
    {
        ++errors;
        return S_OK;
    }
    HRESULT OnEnterScript() override { return S_OK; }
    HRESULT OnLeaveScript() override { return S_OK; }
};

Result ScriptLoop()
{
    Result r;
    BenchSite site;
    IActiveScript* engine = nullptr;
    CreateScriptEngine("VBScript", &engine);
    engine->SetScriptSite(&site);
    engine->GetParse()->ParseScriptText(CString(LoopScript().c_str()), CString(), nullptr, CString(), 0, 0,
                                        SCRIPTTEXT_HOSTMANAGESSOURCE, nullptr, nullptr);
    engine->SetScriptState(SCRIPTSTATE_CONNECTED);
    IScriptObject* dispatch = nullptr;
    engine->GetScriptDispatch(CString(), &dispatch);
    auto read = [&](const char* name, VARIANT* out) {
        DISPID id = 0;
        DISPPARAMS none;
        dispatch->GetIDsOfNames(name, &id);
        dispatch->Invoke(id, DISPATCH_PROPERTYGET, none, out, nullptr);
    };
    ScriptValue n, s;
    read("n", &n);
    read("s", &s);
    LONG total = 0;
    ScriptToLong(n, &total);
    r.total = total;
    r.text = VariantString(s).GetString();
    if (site.errors)
        r.total = -1;
    dispatch->Release();
    engine->Close();
    engine->Release();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    kTurns = vbench::SizeAsked(argc, argv, kTurns);
    ScriptLocale::SetCurrent(ScriptLocale::Language::English);
    Result native, script;
    const double nativeMs = vbench::BestMilliseconds(3, [&] { native = NativeLoop(); });
    const double scriptMs = vbench::BestMilliseconds(3, [&] { script = ScriptLoop(); });
    std::printf("script loop, %d turns of arithmetic and concatenation: %.1f ms\n", kTurns, scriptMs);
    std::printf("the same loop in C++: %.3f ms\n", nativeMs);
    std::printf("ratio script / C++: %.0f\n", nativeMs > 0 ? scriptMs / nativeMs : 0.0);
    if (script.total != native.total || script.text != native.text) {
        std::printf("the loops disagree: script %ld \"%s\", C++ %ld \"%s\"\n", script.total, script.text.c_str(), native.total,
                    native.text.c_str());
        return 1;
    }
    return 0;
}
