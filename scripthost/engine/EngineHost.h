#pragma once
// The script host library (scripthost/) stands between the interpreter
// (platform/interpreter) and the form scripts (forms/script). engine/: this
// host, the script context through which views run scripts
// (ScriptContext.h), the error dialog and input box, the stand-in of the
// absent debugger (DebugApplication.h); view/: the script view base with its
// records, archive and object registry (ScriptViewBase.h). The identifier
// rules and the kit's settings record belong to the form model
// (forms/script), which needs no window.
//
// The script engine host: creates an engine, plays the site the engine
// reports to (item lookup, window, states, errors, stop polls), keeps the
// named items through which scripts reach the form's objects, hands the text
// to the engine, starts it and reports script errors, in the error dialog or
// through a callback of its client.
//
//   CHHEngineRaw       the bare host: any engine, the site, a plain message box for errors
//   CHHEngine          named items, client callback, parsing, running, the error dialog
//   CHHVBScriptEngine  the "VBScript" host, with the formatter that rules the names' case
//
// Engine errors never leave as exceptions; only a host member's own
// exception passes through an invoke to its caller.

#include "scripthost/engine/DebugApplication.h"

#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/HostObject.h"

#include "platform/core/CmdTarget.h"
#include "platform/core/String.h"

#include <chrono>
#include <map>

class CHHFormater;
class CHHVBScriptFormater;
class CWnd;

// Texts of the error description.
constexpr UINT kIdsScriptErrorPosition = 28265;   // "Line %d, Column %d\n"
constexpr UINT kIdsScriptErrorSourceLine = 28266; // "\nSource line: "
constexpr UINT kIdsScriptErrorDescription = 28267; // "\nDescription: "

// One script error as the host records it.
struct CHHScriptError {
    // The error arrived while the text was parsed (the state was 5).
    BOOL m_bSyntax = FALSE;
    DWORD m_dwSourceContext = 0;
    // As the engine reports them: zero-based line, character position in it.
    ULONG m_nLine = 0;
    LONG m_nColumn = 0;
    CString m_strSourceLine;
    CString m_strDescription;
    // The engine's error object; valid only while the notification runs.
    IActiveScriptError* m_pError = nullptr;
};

// One entry of the named-item table: the name in the caller's case (given to
// the engine so), an unused second name, the object (one reference held
// while the entry lives) and the engine's item flags.
struct CHHNamedItem {
    CString m_strName;
    CString m_strSecondName;
    ScriptObjectPtr m_pObject;
    DWORD m_dwFlags = 0;
};

class CHHEngineRaw : public CCmdTarget {
    DECLARE_DYNAMIC(CHHEngineRaw)
public:
    CHHEngineRaw();
    ~CHHEngineRaw() override;
    CHHEngineRaw(const CHHEngineRaw&) = delete;
    CHHEngineRaw& operator=(const CHHEngineRaw&) = delete;

    // --- what the site hands on, overridable ---
    virtual CString FormatScriptError(const CHHScriptError& error);
    virtual HRESULT GetLCID(LCID* lcid);
    // The object behind a named item, with a new reference.
    virtual HRESULT GetItemInfo(const CString& name, DWORD mask, IScriptObject** item);
    virtual HRESULT GetDocVersionString(CString* version);
    virtual void OnScriptTerminate(const VARIANT* result, const EXCEPINFO* excep);
    // Called once the site has stored the state.
    virtual void OnStateChange(SCRIPTSTATE state);
    virtual void OnScriptError(IActiveScriptError* error);
    virtual void OnEnterScript();
    virtual void OnLeaveScript();
    // The window for the engine's user interface: the main window, or the
    // pop-up it owns that is active.
    virtual HRESULT GetWindow(ScriptWindowHandle* window);
    virtual HRESULT EnableModeless(BOOL enable);
    // The script's MsgBox, as a message box of the program.
    virtual HRESULT ShowMessageBox(const CString& prompt, int buttons, const CString& title, int* pressed);
    // The script's InputBox, as the program's input dialog over the engine's
    // window: S_OK with the text typed, S_FALSE when cancelled, E_FAIL when
    // the dialog cannot open.
    virtual HRESULT ShowInputBox(const CString& prompt, const CString& title, const CString& defaultText, CString* text);
    // Polled while a script runs: FALSE (the script stops with "Interrupted")
    // once the user has typed Escape, a stop was requested or the program is
    // ending. The waiting input is looked at no more often than every
    // kStopPollMilliseconds.
    virtual BOOL QueryContinue();

    // The next poll stops the running script.
    void RequestStop() { m_bStopRequested = TRUE; }
    static constexpr int kStopPollMilliseconds = 50;

    // --- the engine ---
    // Creates and initialises an engine of `engineClass` (a language name, or
    // a class text beginning with "{") and gives it the site. Names default
    // to "Untitled" and the short name. S_FALSE: an engine without debug
    // document (one was asked for, there is none to have).
    HRESULT CreateEngine(const CString& engineClass, CHHDebugApplication* debugApplication, const char* name,
                         const char* longName, BOOL withDebugDocument);
    HRESULT CreateEngineByName(const char* language, CHHDebugApplication* debugApplication, const char* name,
                               const char* longName, BOOL withDebugDocument);
    // Closes and releases the engine; the state is 0.
    void Close();
    void BuildErrorRecord(IActiveScriptError* error, CHHScriptError& out);

    // The site the engine reports to (tests report through it too).
    IActiveScriptSite* GetSite() { return &m_xSite; }
    IActiveScript* GetEngine() const { return m_pEngine; }
    SCRIPTSTATE GetScriptState() const { return static_cast<SCRIPTSTATE>(m_nScriptState); }
    const CString& GetName() const { return m_strName; }
    const CString& GetLongName() const { return m_strLongName; }

protected:
    class XSite final : public IActiveScriptSite {
    public:
        explicit XSite(CHHEngineRaw& owner) : m_owner(owner) {}
        HRESULT GetLCID(LCID* lcid) override;
        HRESULT GetItemInfo(const CString& name, DWORD mask, IScriptObject** item) override;
        HRESULT GetDocVersionString(CString* version) override;
        HRESULT OnScriptTerminate(const VARIANT* result, const EXCEPINFO* excep) override;
        HRESULT OnStateChange(SCRIPTSTATE state) override;
        HRESULT OnScriptError(IActiveScriptError* error) override;
        HRESULT OnEnterScript() override;
        HRESULT OnLeaveScript() override;
        IActiveScriptSiteWindow* GetSiteWindow() override;
        HRESULT ShowMessageBox(const CString& prompt, int buttons, const CString& title, int* pressed) override;
        HRESULT ShowInputBox(const CString& prompt, const CString& title, const CString& defaultText,
                             CString* text) override;
        BOOL QueryContinue() override;

    private:
        CHHEngineRaw& m_owner;
    };
    class XSiteWindow final : public IActiveScriptSiteWindow {
    public:
        explicit XSiteWindow(CHHEngineRaw& owner) : m_owner(owner) {}
        HRESULT GetWindow(ScriptWindowHandle* window) override;
        HRESULT EnableModeless(BOOL enable) override;

    private:
        CHHEngineRaw& m_owner;
    };

    CString m_strEngineClass;
    CString m_strName;
    CString m_strLongName;
    LONG m_nScriptState = SCRIPTSTATE_UNINITIALIZED;
    IActiveScript* m_pEngine = nullptr;      // one reference
    IActiveScriptParse* m_pParser = nullptr; // the engine's, not counted
    CHHDebugApplication* m_pDebugApplication = nullptr; // not owned
    IDebugDocumentHelper* m_pDebugDocument = nullptr;   // never made: no debug manager
    XSite m_xSite{*this};
    XSiteWindow m_xSiteWindow{*this};

private:
    BOOL m_bStopRequested = FALSE;
    std::chrono::steady_clock::time_point m_lastInputPoll{};
};

// The client callback: code 1 state changed (argument: the state as an
// integer), 2 an error (argument: the CHHScriptError; answer 0 lets the host
// show its dialog, -1 means handled, anything else is the command chosen),
// 3 the user ended the script from the dialog (argument: the error).
using ScriptClientCallback = LONG (*)(DWORD code, UINT_PTR userData, void* argument);
enum : DWORD { kScriptClientStateChanged = 1, kScriptClientError = 2, kScriptClientEnd = 3 };

class CHHEngine : public CHHEngineRaw {
    DECLARE_DYNCREATE(CHHEngine)
public:
    CHHEngine() = default;
    ~CHHEngine() override;

    HRESULT GetItemInfo(const CString& name, DWORD mask, IScriptObject** item) override;
    void OnStateChange(SCRIPTSTATE state) override;
    // The client or the dialog decides; a connected script is disconnected
    // while the error is handled and reconnected after, unless the user
    // ended it or the client handled the error itself (it stays
    // disconnected: procedures can still be called, events do not run).
    void OnScriptError(IActiveScriptError* error) override;

    // Without a language of its own: E_FAIL.
    virtual HRESULT CreateScriptEngine(CHHDebugApplication* debugApplication, const char* name, const char* longName,
                                       BOOL withDebugDocument);
    // The error dialog: "Syntax Error" for a syntax error, "Run-Time Error"
    // otherwise; Continue, End, Debug, the cancel result or -1 when it cannot
    // be shown.
    virtual INT_PTR ShowScriptErrorDialog(const CHHScriptError& error, BOOL noDebug, CWnd* parent);
    // End tells the client (code 3); Debug goes to the debugger.
    virtual void OnErrorDialogCommand(LONG command, CHHScriptError* error);

    // --- named items: the key is upper-cased unless names are case-sensitive ---
    // Stores (replacing an entry of the same key) and, when asked, gives the
    // name in the caller's case to the engine.
    void AddNamedItem(const CHHNamedItem& item, BOOL addNow);
    // Holds what the object's owner may delete through its proxy.
    void AddNamedItemObject(const char* name, IScriptObject* object, DWORD flags, BOOL addNow);
    void ReAddNamedItems();
    // Empties the table; the engine is not told.
    void RemoveAllNamedItems();
    int GetNamedItemCount() const { return static_cast<int>(m_namedItems.size()); }

    // Hands `code` to the engine as one text (global code when `itemName`
    // is null); the source context comes back through `sourceContext`.
    HRESULT ParseScript(const char* code, const char* itemName, DWORD* sourceContext, BOOL reAddItems);
    // Connects the script: its global code runs.
    HRESULT Run(BOOL reAddItems);
    void SetClientCallback(ScriptClientCallback callback, UINT_PTR userData);

    HRESULT GetScriptDispatch(const CString& itemName, IScriptObject** dispatch);
    HRESULT SetScriptState(SCRIPTSTATE state);
    HRESULT AddItemToEngine(const CString& name, DWORD flags);
    HRESULT ParseScriptText(const CString& code, const CString& itemName, IScriptObject* context,
                            const CString& delimiter, DWORD sourceContextCookie, ULONG startingLine, DWORD flags,
                            VARIANT* result, EXCEPINFO* excep);

    // --- debugging: without a debug manager these do nothing ---
    void SetBreakpointAt(DWORD position, BOOL set, DWORD sourceContext);
    void SetLineBreakpoint(ULONG line, BOOL set, DWORD sourceContext);
    void SetBreakpoints(const DWORD* positions, LONG count, BOOL set, DWORD sourceContext);
    void ShowErrorInDebugger(ULONG line, LONG column);

    BOOL IsCaseSensitive() const { return m_bCaseSensitive; }

protected:
    CString KeyOf(const CString& name) const;
    // TRUE when a debugger could show the error.
    BOOL HasDebugger() const;

    CHHFormater* m_pFormater = nullptr; // not owned here
    BOOL m_bCaseSensitive = FALSE;
    std::map<CString, CHHNamedItem> m_namedItems;
    ScriptClientCallback m_pfnClientCallback = nullptr;
    UINT_PTR m_dwUserData = 0;
};

class CHHVBScriptEngine : public CHHEngine {
    DECLARE_SERIAL(CHHVBScriptEngine)
public:
    CHHVBScriptEngine();
    ~CHHVBScriptEngine() override;

    // The "VBScript" engine.
    HRESULT CreateScriptEngine(CHHDebugApplication* debugApplication, const char* name, const char* longName,
                               BOOL withDebugDocument) override;
    // A new formatter becomes the owned one (the previous one is deleted)
    // and rules the names' case.
    virtual CHHVBScriptFormater* CreateFormater();

    CHHVBScriptFormater* GetFormater() const { return m_pVBFormater; }

protected:
    CHHVBScriptFormater* m_pVBFormater = nullptr; // owned
};
