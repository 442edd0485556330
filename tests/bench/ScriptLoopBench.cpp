// 1,000,000 turns of a loop of arithmetic and string concatenation run by
// the script interpreter, against the same loop run by python3 (in a
// function, as a python user writes it) and written in C++, in the same
// run; prints the times and the ratios. Every loop must end with the same
// total and text, so none does less work than another. Run by hand:
// bench_script_loop [divisor], 0.5 for 2,000,000 turns.

#include "BenchTiming.h"

#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptEngine.h"
#include "platform/interpreter/ScriptLocale.h"
#include "platform/interpreter/ValueOps.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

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

// The loop in python3, timed by python3 itself (its start is not the
// loop's), best of three; prints the total, the text and the milliseconds.
const char* const kPythonLoop = R"(
import sys, time
def loop(turns):
    n = 0
    s = ""
    for i in range(1, turns + 1):
        n = (n + i * 3) % 1000003
        s = s + chr(65 + i % 26)
        if len(s) >= 64:
            s = ""
    return n, s
best = None
for _ in range(3):
    start = time.perf_counter()
    n, s = loop(int(sys.argv[1]))
    elapsed = (time.perf_counter() - start) * 1000
    best = elapsed if best is None else min(best, elapsed)
print(n, s if s else "-", best)
)";

// False when python3 cannot be run or says something else.
bool PythonLoop(Result& r, double& milliseconds)
{
    // A new file of its own (never one planted under a known name).
    char name[] = "/tmp/vandrel-bench-loop-XXXXXX";
    const int fd = ::mkstemp(name);
    FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const std::string path = name;
    std::fputs(kPythonLoop, file);
    std::fclose(file);
    const std::string command = "python3 " + path + " " + std::to_string(kTurns);
    FILE* pipe = ::popen(command.c_str(), "r");
    char text[256] = {};
    long total = 0;
    const bool read = pipe && std::fscanf(pipe, "%ld %255s %lf", &total, text, &milliseconds) == 3;
    const bool ended = pipe && ::pclose(pipe) == 0;
    std::remove(path.c_str());
    if (!read || !ended)
        return false;
    r.total = total;
    r.text = std::string(text) == "-" ? std::string() : std::string(text);
    return true;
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
    Result python;
    double pythonMs = 0;
    if (!PythonLoop(python, pythonMs)) {
        std::printf("python3 could not run the loop (scripts/setup-deps.sh installs it)\n");
        return 1;
    }
    std::printf("script loop, %d turns of arithmetic and concatenation: %.1f ms\n", kTurns, scriptMs);
    std::printf("the same loop in python3: %.1f ms\n", pythonMs);
    std::printf("the same loop in C++: %.3f ms\n", nativeMs);
    std::printf("ratio script / python3: %.2f\n", pythonMs > 0 ? scriptMs / pythonMs : 0.0);
    std::printf("ratio script / C++: %.0f\n", nativeMs > 0 ? scriptMs / nativeMs : 0.0);
    for (const auto& [name, other] : {std::pair{"python3", &python}, std::pair{"C++", &native}})
        if (script.total != other->total || script.text != other->text) {
            std::printf("the loops disagree: script %ld \"%s\", %s %ld \"%s\"\n", script.total, script.text.c_str(), name,
                        other->total, other->text.c_str());
            return 1;
        }
    return 0;
}
