/*
 * Lets a host load VBScript text, run it and call into it, and turns what goes wrong inside into
 * error records for the host's site. The host sets a site, parses texts and moves the state to
 * started or connected, which runs the code parsed so far; texts parsed after that run at once.
 * Calls that run script code or touch its variables, from the host, from the global dispatch or
 * from the interpreter itself, pass through one wrapper that tells the site of entry and exit and
 * reports errors. Chunk numbers tie the interpreter's error positions to the cookie and starting
 * line the host gave with each text. Closing cuts the global dispatch off from the engine, since
 * its holders may keep it longer.
 */
#include "platform/interpreter/ScriptEngine.h"

#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ScriptLexer.h"

#include <functional>
#include <new>
#include <vector>

namespace {

// One error as the site sees it.
class ScriptErrorRecord final : public ScriptCounted<IActiveScriptError> {
public:
    ScriptErrorRecord(const EXCEPINFO& info, DWORD cookie, ULONG line, LONG column, const CString& sourceLine)
        : m_info(info), m_cookie(cookie), m_line(line), m_column(column), m_sourceLine(sourceLine)
    {
    }
    HRESULT GetExceptionInfo(EXCEPINFO* out) override
    {
        if (!out)
            return E_POINTER;
        *out = m_info;
        return S_OK;
    }
    HRESULT GetSourcePosition(DWORD* cookie, ULONG* line, LONG* column) override
    {
        if (cookie)
            *cookie = m_cookie;
        if (line)
            *line = m_line;
        if (column)
            *column = m_column;
        return S_OK;
    }
    HRESULT GetSourceLineText(CString* line) override
    {
        if (!line)
            return E_POINTER;
        *line = m_sourceLine;
        // An empty line counts as no text: the caller's string is still set, but the result is
        // E_FAIL. An out-of-memory error while parsing is reported this way, with no source line.
        return m_sourceLine.IsEmpty() ? E_FAIL : S_OK;
    }

private:
    ~ScriptErrorRecord() override = default;
    EXCEPINFO m_info;
    DWORD m_cookie;
    ULONG m_line;
    LONG m_column;
    CString m_sourceLine;
};

class ScriptEngine;

// The global code's dispatch: procedures and module variables by name.
class ScriptGlobalDispatch final : public ScriptCounted<IScriptObject> {
public:
    explicit ScriptGlobalDispatch(ScriptEngine* engine) : m_engine(engine) {}
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override;
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override;
    // The engine calls this as it closes or is destroyed. Whoever still holds the dispatch then
    // gets E_UNEXPECTED instead of reaching a freed engine.
    void Cut() { m_engine = nullptr; }

private:
    ~ScriptGlobalDispatch() override = default;
    // Not counted: the engine holds a reference to this object, and one going back would keep both
    // alive for ever.
    ScriptEngine* m_engine;
};

// Ids are an index plus a base: procedure 0 is id 1, and variable 2 is 0x40000002. An id at or
// above the variable base is taken for a variable, so procedure indexes must stay below it.
constexpr DISPID kProcedureIds = 1;
constexpr DISPID kVariableIds = 0x40000000;

class ScriptEngine final : public IActiveScript, public IActiveScriptParse {
public:
    ScriptEngine()
    {
        m_dispatch = new ScriptGlobalDispatch(this);
        // Entries the interpreter starts by itself get the same treatment as the host's: site
        // notices, error reports and a reference held on the engine. The lambda keeps a bare
        // pointer, which is enough because the interpreter is a member of the engine.
        m_interp.SetEntryRunner([this](const std::function<void()>& work) { return Run(work, false); });
    }

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT SetScriptSite(IActiveScriptSite* site) override
    {
        if (!site)
            return E_POINTER;
        if (m_closed)
            return E_UNEXPECTED;
        // A site can be set only once; it is a plain pointer with no reference taken, so the host
        // must keep it alive until Close or the engine's end.
        if (m_site)
            return E_UNEXPECTED;
        m_site = site;
        m_interp.SetSite(site);
        ChangeState(SCRIPTSTATE_INITIALIZED);
        return S_OK;
    }
    HRESULT GetScriptSite(IActiveScriptSite** site) override
    {
        if (!site)
            return E_POINTER;
        *site = m_site;
        return m_site ? S_OK : S_FALSE;
    }
    HRESULT SetScriptState(SCRIPTSTATE state) override
    {
        if (m_closed)
            return E_UNEXPECTED;
        switch (state) {
        case SCRIPTSTATE_STARTED:
        case SCRIPTSTATE_CONNECTED:
            if (m_state == SCRIPTSTATE_UNINITIALIZED || !m_site)
                return E_UNEXPECTED;
            // The state changes before the code runs, so that script or site code asking during
            // the run finds the engine started already. Both states run whatever is pending, and
            // the result is that of the run.
            ChangeState(state);
            return RunPending();
        case SCRIPTSTATE_DISCONNECTED:
            if (m_state != SCRIPTSTATE_CONNECTED && m_state != SCRIPTSTATE_STARTED && m_state != SCRIPTSTATE_DISCONNECTED)
                return E_UNEXPECTED;
            ChangeState(state);
            return S_OK;
        case SCRIPTSTATE_INITIALIZED:
            if (!m_site)
                return E_UNEXPECTED;
            ChangeState(state);
            return S_OK;
        case SCRIPTSTATE_UNINITIALIZED:
            // Refused during a run, since the reset would take away code still being executed.
            if (m_interp.IsRunning())
                return E_UNEXPECTED;
            m_interp.Reset();
            // These are indexed by chunk number, so they go together with the interpreter's
            // chunks. The site stays, and InitNew can then bring the engine back to initialized.
            m_cookies.clear();
            m_startLines.clear();
            ChangeState(state);
            return S_OK;
        case SCRIPTSTATE_CLOSED:
            return Close();
        }
        return E_INVALIDARG;
    }
    HRESULT GetScriptState(SCRIPTSTATE* state) override
    {
        if (!state)
            return E_POINTER;
        *state = m_state;
        return S_OK;
    }
    HRESULT Close() override
    {
        if (m_closed)
            return S_OK;
        // Set before the site is told, so that a site calling Close again from its state notice
        // returns at once.
        m_closed = true;
        if (m_site)
            ChangeState(SCRIPTSTATE_CLOSED);
        // ChangeState is skipped when there is no site, so the state is set here for that case.
        m_state = SCRIPTSTATE_CLOSED;
        m_dispatch->Cut();
        m_dispatch->Release();
        m_dispatch = nullptr;
        if (m_interp.IsRunning()) {
            // Closed from inside a run: the run stops at its next step and
            // the code goes once it has unwound.
            m_interp.RequestStop();
        } else {
            m_interp.Reset();
        }
        // Cleared only after the site has heard of the closed state. A run still unwinding keeps
        // its own copy of the pointer for its leave notice.
        m_site = nullptr;
        m_interp.SetSite(nullptr);
        return S_OK;
    }
    HRESULT AddNamedItem(const CString& name, DWORD flags) override
    {
        if (m_closed)
            return E_UNEXPECTED;
        if (name.IsEmpty())
            return E_INVALIDARG;
        m_interp.AddNamedItem(name, flags);
        return S_OK;
    }
    HRESULT GetScriptDispatch(const CString& itemName, IScriptObject** dispatch) override
    {
        (void)itemName; // all code is global
        if (!dispatch)
            return E_POINTER;
        *dispatch = nullptr;
        if (m_closed || !m_dispatch)
            return E_UNEXPECTED;
        m_dispatch->AddRef();
        *dispatch = m_dispatch;
        return S_OK;
    }
    IActiveScriptParse* GetParse() override { return this; }
    HRESULT SetBreakpoint(DWORD, ULONG, BOOL) override { return S_OK; }

    HRESULT InitNew() override
    {
        if (m_closed)
            return E_UNEXPECTED;
        if (m_site && m_state == SCRIPTSTATE_UNINITIALIZED)
            ChangeState(SCRIPTSTATE_INITIALIZED);
        return S_OK;
    }
    HRESULT ParseScriptText(const CString& code, const CString& itemName, IScriptObject* context, const CString& delimiter,
                            DWORD cookie, ULONG startingLine, DWORD flags, VARIANT* result, EXCEPINFO* excep) override
    {
        (void)itemName, (void)context, (void)delimiter, (void)excep;
        if (m_closed || !m_site || m_state == SCRIPTSTATE_UNINITIALIZED)
            return E_UNEXPECTED;
        // An expression runs at once and gets no entry in the chunk tables. Its cookie, line and
        // text are kept aside for error reports instead.
        if (flags & SCRIPTTEXT_ISEXPRESSION) {
            if (m_state != SCRIPTSTATE_STARTED && m_state != SCRIPTSTATE_CONNECTED && m_state != SCRIPTSTATE_DISCONNECTED)
                return E_UNEXPECTED;
            m_expressionCookie = cookie;
            m_expressionLine = startingLine;
            m_expressionText = code;
            return Run([&] { m_interp.Evaluate(code, result); }, true);
        }
        int chunk = 0;
        try {
            // Parsing happens outside Run, so a syntax error reaches the site without enter and
            // leave notices. In the initialized state the parsed text just waits for the engine to
            // start.
            chunk = m_interp.Parse(code);
        } catch (const ScriptSyntaxError& e) {
            ReportSyntax(e, code, cookie, startingLine);
            return SCRIPT_E_REPORTED;
        } catch (const std::bad_alloc&) {
            EXCEPINFO info;
            info.scode = ScriptErrorCode(kScriptErrOutOfMemory);
            info.bstrDescription = ScriptErrorDescription(kScriptErrOutOfMemory);
            Report(info, cookie, startingLine, 0, CString());
            return SCRIPT_E_REPORTED;
        }
        // Texts ExecuteGlobal added have chunks too, without a cookie.
        m_cookies.resize(static_cast<size_t>(chunk) + 1, 0);
        m_startLines.resize(static_cast<size_t>(chunk) + 1, 0);
        m_cookies[static_cast<size_t>(chunk)] = cookie;
        m_startLines[static_cast<size_t>(chunk)] = startingLine;
        if (m_state == SCRIPTSTATE_STARTED || m_state == SCRIPTSTATE_CONNECTED || m_state == SCRIPTSTATE_DISCONNECTED)
            return RunPending();
        return S_OK;
    }

    // The global dispatch's work.
    HRESULT FindName(const CString& name, DISPID* id)
    {
        // Procedures are looked up first, so one hides a variable of the same name.
        int p = m_interp.FindProcedure(name);
        if (p >= 0) {
            *id = kProcedureIds + p;
            return S_OK;
        }
        int g = m_interp.FindGlobal(name);
        if (g >= 0) {
            *id = kVariableIds + g;
            return S_OK;
        }
        *id = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT InvokeName(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result)
    {
        if (m_closed || m_state == SCRIPTSTATE_UNINITIALIZED)
            return E_UNEXPECTED;
        if (id >= kVariableIds) {
            int slot = id - kVariableIds;
            if (slot < 0 || slot >= m_interp.GlobalCount())
                return DISP_E_MEMBERNOTFOUND;
            // A write takes exactly one argument, the new value, and a read takes none. Both go
            // through Run, so their errors reach the site like those of a call.
            if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
                if (params.cArgs != 1)
                    return DISP_E_BADPARAMCOUNT;
                return Run([&] { m_interp.PutGlobal(slot, params.rgvarg[0]); }, false);
            }
            if (params.cArgs != 0)
                return DISP_E_BADPARAMCOUNT;
            return Run([&] { m_interp.GetGlobal(slot, result); }, false);
        }
        int index = id - kProcedureIds;
        // Catches id 0, the default member, which gives index -1, as well as DISPID_UNKNOWN.
        if (index < 0)
            return DISP_E_MEMBERNOTFOUND;
        if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return DISP_E_MEMBERNOTFOUND;
        return Run([&] { m_interp.CallProcedure(index, params, result); }, false);
    }

    ScriptInterpreter& Interpreter() { return m_interp; }

private:
    ~ScriptEngine() override
    {
        // Reached with a dispatch only when the host let go without calling Close. The cut comes
        // before the release because others may still hold the object.
        if (m_dispatch) {
            m_dispatch->Cut();
            m_dispatch->Release();
        }
    }

    void ChangeState(SCRIPTSTATE state)
    {
        m_state = state;
        if (m_site)
            m_site->OnStateChange(state);
    }

    HRESULT RunPending() { return Run([&] { m_interp.RunPendingCode(); }, false); }

    // Runs `work` as one entry into the script: enter and leave told to
    // the site, a script error reported. A host's own exception goes on to
    // our caller; everything it passed through has unwound.
    template <class Work>
    HRESULT Run(Work work, bool expression)
    {
        // The work may make the host drop its last reference; this one keeps the engine alive
        // until the exit guard has finished.
        AddRef();
        // The guard runs after the catch blocks, so an error is reported before the leave notice.
        // It copies the site at entry, so enter and leave stay paired even when Close clears the
        // member during the run.
        struct Exit {
            ScriptEngine* engine;
            IActiveScriptSite* site;
            ~Exit()
            {
                if (site)
                    site->OnLeaveScript();
                // Completes a Close made during the run. With nested entries the interpreter is
                // still running at the inner exits, so the outermost one does the reset.
                if (engine->m_closed && !engine->m_interp.IsRunning())
                    engine->m_interp.Reset();
                // Must stay last: it may delete the engine.
                engine->Release();
            }
        } exit{this, m_site};
        if (m_site)
            m_site->OnEnterScript();
        try {
            work();
        } catch (const ScriptException& e) {
            ReportRuntime(e, expression);
            return SCRIPT_E_REPORTED;
        } catch (const std::bad_alloc&) {
            // The run has unwound and freed what it held: the program goes on.
            ReportRuntime(m_interp.OutOfMemoryError(), expression);
            return SCRIPT_E_REPORTED;
        }
        return S_OK;
    }

    void Report(const EXCEPINFO& info, DWORD cookie, ULONG line, LONG column, const CString& sourceLine)
    {
        IActiveScriptSite* site = m_site;
        // After a Close from inside the run there is no site left, and the error is dropped
        // without a report.
        if (!site)
            return;
        ScriptErrorRecord* record = new ScriptErrorRecord(info, cookie, line, column, sourceLine);
        // Gives up the engine's reference even if the site throws; a site that wants the record
        // for later must add its own.
        struct Drop {
            ScriptErrorRecord* r;
            ~Drop() { r->Release(); }
        } drop{record};
        site->OnScriptError(record);
    }

    void ReportSyntax(const ScriptSyntaxError& e, const CString& code, DWORD cookie, ULONG startingLine)
    {
        EXCEPINFO info;
        info.scode = ScriptErrorCode(e.number);
        info.bstrDescription = ScriptErrorDescription(e.number);
        Report(info, cookie, startingLine + static_cast<ULONG>(e.line), e.column, ScriptSourceLine(code, e.line));
    }

    void ReportRuntime(const ScriptException& e, bool expression)
    {
        EXCEPINFO info;
        // A negative number Err.Raise was given is a status code already.
        info.scode = e.number < 0 ? static_cast<HRESULT>(e.number) : ScriptErrorCode(e.number);
        info.bstrDescription = e.description.IsEmpty() ? ScriptErrorDescription(e.number) : e.description;
        info.bstrSource = e.source;
        // The error's own chunk and line are not used here, even if it arose in a procedure the
        // expression called: the host sees the expression's cookie, line and first source line.
        if (expression) {
            Report(info, m_expressionCookie, m_expressionLine, 0, ScriptSourceLine(m_expressionText, 0));
            return;
        }
        size_t c = static_cast<size_t>(e.chunk);
        // A chunk beyond the table falls back to cookie 0 and start 0, which leaves the line
        // relative to its own text.
        DWORD cookie = c < m_cookies.size() ? m_cookies[c] : 0;
        ULONG start = c < m_startLines.size() ? m_startLines[c] : 0;
        Report(info, cookie, start + static_cast<ULONG>(e.line), e.column, ScriptSourceLine(m_interp.ChunkText(e.chunk), e.line));
    }

    // Starts at one, the reference CreateScriptEngine hands to its caller. The count is a plain
    // integer, so references must not be taken or dropped on several threads at once.
    ULONG m_refs = 1;
    IActiveScriptSite* m_site = nullptr;
    SCRIPTSTATE m_state = SCRIPTSTATE_UNINITIALIZED;
    bool m_closed = false;
    ScriptInterpreter m_interp;
    ScriptGlobalDispatch* m_dispatch = nullptr;
    std::vector<DWORD> m_cookies;
    std::vector<ULONG> m_startLines;
    DWORD m_expressionCookie = 0;
    ULONG m_expressionLine = 0;
    CString m_expressionText;
};

HRESULT ScriptGlobalDispatch::GetIDsOfNames(const CString& name, DISPID* id)
{
    if (!id)
        return E_POINTER;
    if (!m_engine)
        return E_UNEXPECTED;
    return m_engine->FindName(name, id);
}

HRESULT ScriptGlobalDispatch::Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep)
{
    (void)excep; // errors go to the site, as every entry's do
    if (!m_engine)
        return E_UNEXPECTED;
    const ScriptObjectPtr hold(this); // the call may drop the last other reference
    return m_engine->InvokeName(id, flags, params, result);
}

} // namespace

HRESULT CreateScriptEngine(const CString& language, IActiveScript** engine)
{
    if (!engine)
        return E_POINTER;
    *engine = nullptr;
    if (!language.IsEmpty() && language[0] == '{')
        return REGDB_E_CLASSNOTREG; // no engine is known by class
    // Case does not matter, so "vbscript" is accepted too; an empty name ends here as an unknown
    // one.
    if (language.CompareNoCase("VBScript") != 0)
        return CO_E_CLASSSTRING;
    *engine = new ScriptEngine();
    return S_OK;
}

HRESULT SetScriptEngineLimits(IActiveScript* engine, const ScriptLimits& limits)
{
    // The cast gives null for a null pointer as well as for another kind of engine, so both return
    // E_INVALIDARG.
    auto* ours = dynamic_cast<ScriptEngine*>(engine);
    if (!ours)
        return E_INVALIDARG;
    ours->Interpreter().SetLimits(limits);
    return S_OK;
}
