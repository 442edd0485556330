#pragma once
// The interpreter library (platform/interpreter), windowless, our own:
// the values scripts exchange (Variant.h; operators in ValueOps.h, texts of
// numbers and dates in ScriptLocale.h), the built-in functions (Builtins.h),
// host objects (HostObject.h), the regular expressions New RegExp makes
// (ScriptRegExp.h, over PCRE2, which this library alone links), the parser
// and the evaluator (ScriptParser.h, ScriptInterpreter.h, ScriptCode.h), and
// the syntax formatters that colour texts (Formater.h, VBScriptFormater.h),
// with the one table of built-ins and constants (BuiltinTable.h) that the
// interpreter, the colouring and the member tips share. Its host is
// scripthost/ (scripthost/engine/EngineHost.h).
//
// The script engine and the host's site, as a host drives them: create an
// engine by language name, give it a site, add named items, parse the
// whole text once, connect (the global code runs), call procedures by name
// through the global dispatch, close. The engine reports its states,
// errors and the host's chances to stop it through the site.
//
// Errors never leave the engine as exceptions: they reach the site's
// OnScriptError (with 0-based line and character position; a syntax error
// while the state is SCRIPTSTATE_INITIALIZED) and the failing call answers
// SCRIPT_E_REPORTED. Only a host member's own C++ exception passes
// through, to the caller of the invoke that ran it.
//
// Everything runs on the thread that created the engine; invokes may nest
// (a host member calling back into a procedure).

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/Variant.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

enum SCRIPTSTATE : int {
    SCRIPTSTATE_UNINITIALIZED = 0,
    SCRIPTSTATE_STARTED = 1,
    SCRIPTSTATE_CONNECTED = 2,
    SCRIPTSTATE_DISCONNECTED = 3,
    SCRIPTSTATE_CLOSED = 4,
    SCRIPTSTATE_INITIALIZED = 5,
};

// AddNamedItem flags.
constexpr DWORD SCRIPTITEM_ISVISIBLE = 0x02;
constexpr DWORD SCRIPTITEM_ISSOURCE = 0x04;
constexpr DWORD SCRIPTITEM_GLOBALMEMBERS = 0x08;

// GetItemInfo mask: the object (the only thing this engine asks for), its type information.
constexpr DWORD SCRIPTINFO_IUNKNOWN = 0x01;
constexpr DWORD SCRIPTINFO_ITYPEINFO = 0x02;

// ParseScriptText flags.
constexpr DWORD SCRIPTTEXT_ISVISIBLE = 0x02;
constexpr DWORD SCRIPTTEXT_ISEXPRESSION = 0x20;
constexpr DWORD SCRIPTTEXT_ISPERSISTENT = 0x40;
constexpr DWORD SCRIPTTEXT_HOSTMANAGESSOURCE = 0x80;

// The engine has reported the error to the site already.
constexpr HRESULT SCRIPT_E_REPORTED = static_cast<HRESULT>(0x80020101u);
// Creation by an unknown language name / class text.
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);

using LCID = DWORD;
// An opaque window handle: the engine never looks into it.
using ScriptWindowHandle = void*;

// One error, as the site receives it. Counted.
class IActiveScriptError {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // scode: ScriptErrorCode(number); description and source filled.
    virtual HRESULT GetExceptionInfo(EXCEPINFO* out) = 0;
    // The source-context cookie of the text, the 0-based line and the
    // 0-based character position in that line.
    virtual HRESULT GetSourcePosition(DWORD* sourceContext, ULONG* line, LONG* charPosition) = 0;
    // The failing line's text (without its line end); E_FAIL when there is none.
    virtual HRESULT GetSourceLineText(CString* line) = 0;

protected:
    virtual ~IActiveScriptError() = default;
};

class IActiveScriptSiteWindow {
public:
    virtual HRESULT GetWindow(ScriptWindowHandle* window) = 0;
    virtual HRESULT EnableModeless(BOOL enable) = 0;

protected:
    virtual ~IActiveScriptSiteWindow() = default;
};

// The host side. The last group is what this engine's sandbox asks of its
// host instead of reaching the screen itself; each has a default.
class IActiveScriptSite {
public:
    // Not asked: texts of numbers, dates and booleans follow the program's
    // language (ScriptLocale::Current, which the program sets).
    virtual HRESULT GetLCID(LCID* lcid) = 0;
    // The object behind a named item (mask SCRIPTINFO_IUNKNOWN), with a new
    // reference. The engine asks once, the first time a script uses it.
    virtual HRESULT GetItemInfo(const CString& name, DWORD mask, IScriptObject** item) = 0;
    virtual HRESULT GetDocVersionString(CString* version) = 0;
    virtual HRESULT OnScriptTerminate(const VARIANT* result, const EXCEPINFO* excep) = 0;
    // Called as each state is entered, before anything runs in it.
    virtual HRESULT OnStateChange(SCRIPTSTATE state) = 0;
    virtual HRESULT OnScriptError(IActiveScriptError* error) = 0;
    virtual HRESULT OnEnterScript() = 0;
    virtual HRESULT OnLeaveScript() = 0;

    // The site's window interface, when it has one.
    virtual IActiveScriptSiteWindow* GetSiteWindow() { return nullptr; }
    // MsgBox: stores the button pressed (vbOK 1 ...). Without a host that
    // shows it: E_NOTIMPL, and the script sees vbOK.
    virtual HRESULT ShowMessageBox(const CString& prompt, int buttons, const CString& title, int* pressed)
    {
        (void)prompt, (void)buttons, (void)title, (void)pressed;
        return E_NOTIMPL;
    }
    // InputBox: S_OK with the text entered, S_FALSE when cancelled (the
    // script sees ""). Without a host: E_NOTIMPL, the script sees "".
    virtual HRESULT ShowInputBox(const CString& prompt, const CString& title, const CString& defaultText, CString* text)
    {
        (void)prompt, (void)title, (void)defaultText, (void)text;
        return E_NOTIMPL;
    }
    // Polled about every 50 ms while a script runs: FALSE stops it
    // with error 18 (kScriptErrInterrupted, ScriptErrors.h), reported
    // through OnScriptError; no On Error Resume Next keeps it running.
    virtual BOOL QueryContinue() { return TRUE; }

protected:
    virtual ~IActiveScriptSite() = default;
};

class IActiveScriptParse {
public:
    virtual HRESULT InitNew() = 0;
    // Compiles `code` (the whole text: one call per engine in this program).
    // itemName and context are unused (global code only); delimiter unused.
    // The cookie comes back in error positions; startingLine is added to
    // reported lines. Global code runs when the script is started or
    // connected. With SCRIPTTEXT_ISEXPRESSION the text is an expression
    // evaluated now into `result` (the engine must be started).
    virtual HRESULT ParseScriptText(const CString& code, const CString& itemName, IScriptObject* context,
                                    const CString& delimiter, DWORD sourceContextCookie, ULONG startingLine,
                                    DWORD flags, VARIANT* result, EXCEPINFO* excep) = 0;

protected:
    virtual ~IActiveScriptParse() = default;
};

class IActiveScript {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    virtual HRESULT SetScriptSite(IActiveScriptSite* site) = 0; // not counted: the site outlives the engine
    virtual HRESULT GetScriptSite(IActiveScriptSite** site) = 0;
    // 5 (initialised) after SetScriptSite; 1 or 2 run the global code once;
    // 3 stops events and procedure calls still run; 0 forgets the code;
    // 4 is Close.
    virtual HRESULT SetScriptState(SCRIPTSTATE state) = 0;
    virtual HRESULT GetScriptState(SCRIPTSTATE* state) = 0;
    virtual HRESULT Close() = 0;
    // A name the script may use; its object comes from the site's
    // GetItemInfo. SCRIPTITEM_GLOBALMEMBERS makes the object's members
    // global names. The caller's spelling is kept; lookups ignore case.
    virtual HRESULT AddNamedItem(const CString& name, DWORD flags) = 0;
    // The dispatch of the global code (empty item name), with a new
    // reference: its names are the script's procedures and variables.
    virtual HRESULT GetScriptDispatch(const CString& itemName, IScriptObject** dispatch) = 0;

    // The parse interface of this engine (same lifetime, not counted).
    virtual IActiveScriptParse* GetParse() = 0;
    // Breakpoints at a character position of a parsed text: accepted and
    // ignored (no debugger).
    virtual HRESULT SetBreakpoint(DWORD sourceContextCookie, ULONG characterPosition, BOOL set) = 0;

protected:
    virtual ~IActiveScript() = default;
};

// Creates an engine by language name: "VBScript" (any case). A text that
// begins with "{" names a class: none is known (REGDB_E_CLASSNOTREG); any
// other name fails with CO_E_CLASSSTRING. *engine holds one reference.
HRESULT CreateScriptEngine(const CString& language, IActiveScript** engine);
