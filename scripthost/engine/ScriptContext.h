#pragma once
// The script context: the plain functions through which form views reach the
// engine host. One context per form script holds the engine, the source text,
// the error handler and the calling view; the layer creates, compiles,
// connects and calls procedures, and relays engine errors to the form's
// handler as an error notice. Results are plain status values; nothing is
// thrown but what a host member throws inside an invoke.
//
// Typical order: create, set the handlers, set or load the source, compile,
// set the breakpoints, register the calling view, add the named items,
// connect, invoke procedures while the form runs, delete.

#include "scripthost/engine/EngineHost.h"

#include "platform/interpreter/Variant.h"
#include "platform/core/WinDefs.h"
#include "platform/vrdll/VRDLL.h"

#include "platform/core/Collections.h"

#include <memory>

class CHHVBScriptFormater;
class CScriptContext;

// What the error handler receives for each engine error.
struct ScriptErrorNotice {
    CScriptContext* context = nullptr;
    SHORT kind = 1;
    LONG code = -1;
    const char* file = "";
    // The engine's zero-based line plus 1.
    ULONG line = 0;
    // The engine's character position minus 1.
    SHORT column = 0;
    SHORT reserved1 = 0;
    SHORT reserved2 = 0;
    // The description ("Error" when the engine gives none), then
    // "\nSource line: " and the failing line when there is one. Valid only
    // during the call.
    const char* message = "";
};

using ScriptErrorHandler = int (*)(const ScriptErrorNotice* notice);
// A name lookup of the calling view; accepted and not used.
using ScriptLookupHandler = void* (*)(CScriptContext* context, const char* name);

class CScriptContext {
public:
    CScriptContext() = default;
    virtual ~CScriptContext();
    CScriptContext(const CScriptContext&) = delete;
    CScriptContext& operator=(const CScriptContext&) = delete;

    CHHVBScriptEngine m_engine;
    DWORD m_dwSourceContext = 0;
    ScriptErrorHandler m_pfnErrorHandler = nullptr;
    // The text to compile; null before any load or set.
    std::unique_ptr<char[]> m_pszSource;
    CObject* m_pCallingView = nullptr;
};

// The argument of RegisterScriptDebugger that removes the registration.
inline const char* const kUnregisterScriptDebugger = reinterpret_cast<const char*>(static_cast<INT_PTR>(-1));

BOOL GetSharedScriptFormatter(CHHVBScriptFormater** out);
// The debug application every context's engine is given.
CHHDebugApplication& GetSharedDebugApplication();

// A new context with its VBScript engine; FALSE (and no context) when the
// engine cannot be made. The instance and the window are not used.
BOOL CreateScriptContext(HINSTANCE instance, HWND window, CScriptContext** out);
BOOL DeleteScriptContext(CScriptContext* context);
// The whole file (a regular file only) becomes the source text.
BOOL LoadScriptSource(CScriptContext* context, const char* path);
BOOL SetScriptSource(CScriptContext* context, const char* text);
// Non-zero when the text does not compile (its error went to the handler).
BOOL CompileScriptSource(CScriptContext* context);
// Connects the script: its global code runs. Non-zero on failure.
BOOL ConnectScript(CScriptContext* context);
BOOL SetScriptErrorHandler(CScriptContext* context, ScriptErrorHandler handler);
BOOL SetScriptLookupHandler(CScriptContext* context, ScriptLookupHandler handler);
// Adds `object` under `name` at once: visible, with its members global and
// as an event source when asked.
BOOL AddScriptNamedItem(CScriptContext* context, const char* name, IScriptObject* object, BOOL global, BOOL events);
BOOL SetScriptCallingView(CScriptContext* context, const char* name, CObject* view);
BOOL GetScriptCallingView(CScriptContext* context, const char* name, CObject** view);
// Server variables need no declaration in the script: these answer 0.
int DeclareScriptBoolean(CScriptContext* context, const char* name, BOOL* variable);
int DeclareScriptInteger(CScriptContext* context, const char* name, LONG* variable);
int DeclareScriptDouble(CScriptContext* context, const char* name, double* variable);
// The language takes no "As type" in declarations.
BOOL ScriptHasTypedDeclarations();
// Calls the procedure `name` as a method with `arguments` (null: none): 0
// when it ran, 1 when it is not defined or failed (its error went to the
// handler first). A host member's exception passes through to the caller.
int InvokeScriptProcedure(CScriptContext* context, const char* name, VARIANT* result, DISPPARAMS* arguments);
BOOL SetScriptBreakpoints(CScriptContext* context, const CDWordArray& positions, BOOL set);
BOOL SetScriptLineBreakpoint(CScriptContext* context, ULONG line, BOOL set);
BOOL ShowScriptErrorInDebugger(CScriptContext* context, ULONG line, LONG column, LONG unused);
// `name` registers the program with the debugger (once), null only asks,
// kUnregisterScriptDebugger removes the registration (TRUE). TRUE while
// registered: never, as no debug manager exists.
BOOL RegisterScriptDebugger(const char* name);
