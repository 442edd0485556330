/*
 * Runs scripts inside the program by standing between a script engine and its client. The engine
 * calls XSite and XSiteWindow, which forward to their owner, where CHHEngineRaw supplies windows,
 * boxes, stop polling and the engine's creation and closing. CHHEngine adds the named objects
 * scripts can use and routes errors and state changes to a client callback, and CHHVBScriptEngine
 * fixes the language and owns the formatter. An engine has to be created before text is parsed or
 * run; until then, and again after Close, those calls answer E_UNEXPECTED. The named items outlive
 * Close, so they can be given to the next engine.
 */
#include "scripthost/engine/EngineHost.h"

#include "scripthost/engine/ScriptErrorDialog.h"
#include "scripthost/engine/ScriptInputBox.h"

#include "platform/interpreter/ScriptEngine.h"
#include "platform/interpreter/VBScriptFormater.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"

#include "platform/core/Archive.h"
#include "platform/core/MessageBox.h"

IMPLEMENT_DYNAMIC(CHHEngineRaw, CCmdTarget)
IMPLEMENT_DYNCREATE(CHHEngine, CHHEngineRaw)
IMPLEMENT_SERIAL(CHHVBScriptEngine, CHHEngine, 1)

// ---------------------------------------------------------------------------
// The site: each call goes to the host's operation of the same name.

HRESULT CHHEngineRaw::XSite::GetLCID(LCID* lcid)
{
    return m_owner.GetLCID(lcid);
}

HRESULT CHHEngineRaw::XSite::GetItemInfo(const CString& name, DWORD mask, IScriptObject** item)
{
    return m_owner.GetItemInfo(name, mask, item);
}

HRESULT CHHEngineRaw::XSite::GetDocVersionString(CString* version)
{
    return m_owner.GetDocVersionString(version);
}

HRESULT CHHEngineRaw::XSite::OnScriptTerminate(const VARIANT* result, const EXCEPINFO* excep)
{
    m_owner.OnScriptTerminate(result, excep);
    return S_OK;
}

HRESULT CHHEngineRaw::XSite::OnStateChange(SCRIPTSTATE state)
{
    // Stored first: what the host does next reads it.
    m_owner.m_nScriptState = state;
    m_owner.OnStateChange(state);
    return S_OK;
}

HRESULT CHHEngineRaw::XSite::OnScriptError(IActiveScriptError* error)
{
    m_owner.OnScriptError(error);
    return S_OK;
}

HRESULT CHHEngineRaw::XSite::OnEnterScript()
{
    m_owner.OnEnterScript();
    return S_OK;
}

HRESULT CHHEngineRaw::XSite::OnLeaveScript()
{
    m_owner.OnLeaveScript();
    return S_OK;
}

// The window site is a member of the host, so the pointer is valid only as long as the host
// itself.
IActiveScriptSiteWindow* CHHEngineRaw::XSite::GetSiteWindow()
{
    return &m_owner.m_xSiteWindow;
}

HRESULT CHHEngineRaw::XSite::ShowMessageBox(const CString& prompt, int buttons, const CString& title, int* pressed)
{
    return m_owner.ShowMessageBox(prompt, buttons, title, pressed);
}

HRESULT CHHEngineRaw::XSite::ShowInputBox(const CString& prompt, const CString& title, const CString& defaultText,
                                          CString* text)
{
    return m_owner.ShowInputBox(prompt, title, defaultText, text);
}

BOOL CHHEngineRaw::XSite::QueryContinue()
{
    return m_owner.QueryContinue();
}

HRESULT CHHEngineRaw::XSiteWindow::GetWindow(ScriptWindowHandle* window)
{
    return m_owner.GetWindow(window);
}

HRESULT CHHEngineRaw::XSiteWindow::EnableModeless(BOOL enable)
{
    return m_owner.EnableModeless(enable);
}

// ---------------------------------------------------------------------------
// CHHEngineRaw

CHHEngineRaw::CHHEngineRaw() = default;

CHHEngineRaw::~CHHEngineRaw()
{
    // During this destructor virtual calls reach only CHHEngineRaw's own versions, so a derived
    // class that wants to hear the engine's last reports must call Close itself. A second Close
    // finds no engine and is harmless.
    Close();
}

CString CHHEngineRaw::FormatScriptError(const CHHScriptError& error)
{
    CString text;
    text.Format(AfxLoadString(kIdsScriptErrorPosition), static_cast<int>(error.m_nLine),
                static_cast<int>(error.m_nColumn));
    if (!error.m_strSourceLine.IsEmpty())
        text += AfxLoadString(kIdsScriptErrorSourceLine) + error.m_strSourceLine;
    if (!error.m_strDescription.IsEmpty())
        text += AfxLoadString(kIdsScriptErrorDescription) + error.m_strDescription;
    return text;
}

HRESULT CHHEngineRaw::GetLCID(LCID* lcid)
{
    (void)lcid;
    return E_NOTIMPL;
}

// This level knows no named items, so the output is cleared and the request refused; CHHEngine
// looks names up in its map.
HRESULT CHHEngineRaw::GetItemInfo(const CString& name, DWORD mask, IScriptObject** item)
{
    (void)name, (void)mask;
    if (item)
        *item = nullptr;
    return E_NOTIMPL;
}

HRESULT CHHEngineRaw::GetDocVersionString(CString* version)
{
    (void)version;
    return E_NOTIMPL;
}

void CHHEngineRaw::OnScriptTerminate(const VARIANT* result, const EXCEPINFO* excep)
{
    (void)result, (void)excep;
}

void CHHEngineRaw::OnStateChange(SCRIPTSTATE state)
{
    (void)state;
}

// The plain handler only informs the user: no client is asked and the engine's state is left
// alone, unlike in CHHEngine.
void CHHEngineRaw::OnScriptError(IActiveScriptError* error)
{
    CHHScriptError record;
    BuildErrorRecord(error, record);
    AfxMessageBox(FormatScriptError(record), MB_OK | MB_ICONEXCLAMATION);
}

void CHHEngineRaw::OnEnterScript() {}

void CHHEngineRaw::OnLeaveScript() {}

// Finds the window that script dialogs should have as parent. The result is null whenever E_FAIL
// is returned, so a caller can test either.
HRESULT CHHEngineRaw::GetWindow(ScriptWindowHandle* window)
{
    *window = nullptr;
    CWnd* main = AfxGetMainWnd();
    if (!main)
        return E_FAIL;
    HWND handle = main->GetSafeHwnd();
    // A pop-up of the main window that is active stands in front of it.
    if (HWND active = GetActiveWindow(); active && active != handle) {
        // Only an active window owned directly by the main window is taken; with any other active
        // window the main window remains the parent.
        CWnd* popup = CWnd::FromHandle(active);
        if (popup && popup->GetOwner() == main)
            handle = active;
    }
    *window = handle;
    return handle ? S_OK : E_FAIL;
}

HRESULT CHHEngineRaw::EnableModeless(BOOL enable)
{
    (void)enable;
    // The application keeps no modeless windows of its own to switch.
    return AfxGetApp() ? S_OK : E_FAIL;
}

// Bits outside the three masks are dropped: 0x1124 becomes 0x124, which is Yes/No with a question
// icon and the second button as default.
HRESULT CHHEngineRaw::ShowMessageBox(const CString& prompt, int buttons, const CString& title, int* pressed)
{
    // The script's button, icon and default-button codes are the message box's.
    *pressed = MessageBoxWithCaption(prompt, title, static_cast<UINT>(buttons) & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK));
    return S_OK;
}

HRESULT CHHEngineRaw::ShowInputBox(const CString& prompt, const CString& title, const CString& defaultText,
                                   CString* text)
{
    ScriptWindowHandle window = nullptr;
    // Without a usable window the box still opens, with a null parent.
    CWnd* parent = SUCCEEDED(GetWindow(&window)) && window ? CWnd::FromHandle(static_cast<HWND>(window)) : nullptr;
    CScriptInputBox dialog(prompt, title, defaultText, parent);
    switch (dialog.DoModal()) {
    case IDOK:
        *text = dialog.m_strText;
        return S_OK;
    // Cancel is S_FALSE, which SUCCEEDED also accepts, so a caller must compare the code to tell
    // it from OK with an empty text.
    case IDCANCEL:
        text->Empty();
        return S_FALSE;
    // Any other result means the dialog gave no answer, and the caller's text is left untouched.
    default:
        return E_FAIL;
    }
}

// Tells the running script whether to go on. A stop request is answered at once, while the message
// queue is looked at no more than once per kStopPollMilliseconds, which keeps frequent calls
// cheap.
BOOL CHHEngineRaw::QueryContinue()
{
    if (!m_bStopRequested) {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastInputPoll < std::chrono::milliseconds(kStopPollMilliseconds))
            return TRUE;
        // The time is stored before pumping, so a nested call from a message handler normally
        // finds the interval just begun and returns without pumping again.
        m_lastInputPoll = now;
        // Escape typed anywhere in the program stops the script, as it
        // cancels the program's other long operations.
        BOOL escape = FALSE;
        const BOOL running = PumpWaitingMessagesPeek([&escape](const MSG& msg) {
            if (msg.message == WM_CHAR && msg.wParam == 0x1B)
                escape = TRUE;
        });
        // A FALSE from the pump ends the script just as Escape does.
        if (running && !escape)
            return TRUE;
    }
    // The request is used up by this one FALSE, so it cannot stop a later run; the caller has to
    // act on the first FALSE it gets.
    m_bStopRequested = FALSE;
    return FALSE;
}

// Builds a ready engine in a fixed order: limits, parser, then site. S_FALSE means the engine
// works but has no debug document, so callers should test with FAILED rather than compare with
// S_OK.
HRESULT CHHEngineRaw::CreateEngine(const CString& engineClass, CHHDebugApplication* debugApplication,
                                   const char* name, const char* longName, BOOL withDebugDocument)
{
    // An earlier engine is closed first, so one host can be created again and holds a single
    // engine at a time.
    Close();
    // Null and empty names are treated alike: with an empty name and a null long name, both become
    // "Untitled".
    m_strName = name && *name ? CString::FromAnsi(name) : CString("Untitled");
    m_strLongName = longName && *longName ? CString::FromAnsi(longName) : m_strName;
    m_strEngineClass = engineClass;
    m_pDebugApplication = debugApplication;
    // A stop request left from the previous engine would otherwise end the first script of this
    // one.
    m_bStopRequested = FALSE;

    IActiveScript* engine = nullptr;
    HRESULT hr = ::CreateScriptEngine(engineClass, &engine);
    if (FAILED(hr))
        return hr;
    // Forms and mock-ups carry their scripts: whatever one does, a run stops
    // with "Out of memory" well before the process runs out of it.
    ScriptLimits limits;
    // The shift gives 1,073,741,824 bytes. The limits are set before the parser is initialised, so
    // they already hold for the first text.
    limits.maxTotalBytes = std::uint64_t(1) << 30;
    SetScriptEngineLimits(engine, limits);
    // From here on the member owns the engine, and Close is what releases it on the failure path
    // below.
    m_pEngine = engine;
    m_pParser = m_pEngine->GetParse();
    // An engine without a parser is of no use here, so it takes the same failure path as one whose
    // initialisation fails.
    hr = m_pParser ? m_pParser->InitNew() : E_NOINTERFACE;
    if (SUCCEEDED(hr))
        hr = m_pEngine->SetScriptSite(&m_xSite);
    if (FAILED(hr)) {
        // A half-made engine is no engine: what needs one answers E_UNEXPECTED.
        Close();
        return hr;
    }
    if (!m_pDebugApplication || !withDebugDocument)
        return hr;
    // The debug application makes the document; without a debug manager
    // it cannot, and the engine runs without one.
    IDebugDocumentHelper* document = nullptr;
    if (FAILED(m_pDebugApplication->CreateDocumentHelper(&document)) || !document)
        return S_FALSE;
    m_pDebugDocument = document;
    return hr;
}

HRESULT CHHEngineRaw::CreateEngineByName(const char* language, CHHDebugApplication* debugApplication,
                                         const char* name, const char* longName, BOOL withDebugDocument)
{
    // The engine reads a text beginning with "{" as a class, any other as a language.
    return CreateEngine(CString::FromAnsi(language ? language : ""), debugApplication, name, longName, withDebugDocument);
}

// Can be called at any time, also twice or with no engine. It resets the engine side only: names,
// named items and the client callback stay.
void CHHEngineRaw::Close()
{
    m_nScriptState = SCRIPTSTATE_UNINITIALIZED;
    if (m_pEngine) {
        // The members are cleared before the engine is told to close, because closing can call
        // back into this host. Such a call then finds no engine and gets E_UNEXPECTED instead of
        // using one that is half closed.
        IActiveScript* engine = m_pEngine;
        m_pEngine = nullptr;
        m_pParser = nullptr;
        engine->Close();
        engine->Release();
    }
    m_pParser = nullptr;
    m_pDebugDocument = nullptr;
    // The engine reports its closing; the host's state is 0 all the same.
    m_nScriptState = SCRIPTSTATE_UNINITIALIZED;
}

// Fills the record with whatever the error can supply. Each query that fails leaves its fields at
// their defaults, and a null error yields a record with only the syntax flag worked out.
void CHHEngineRaw::BuildErrorRecord(IActiveScriptError* error, CHHScriptError& out)
{
    out = CHHScriptError();
    out.m_pError = error;
    // An engine that is initialised but not yet started is still reading text, so the error counts
    // as a syntax error; in any other state it is a run-time error.
    out.m_bSyntax = m_nScriptState == SCRIPTSTATE_INITIALIZED;
    if (!error)
        return;
    DWORD context = 0;
    ULONG line = 0;
    LONG position = 0;
    if (SUCCEEDED(error->GetSourcePosition(&context, &line, &position))) {
        out.m_dwSourceContext = context;
        out.m_nLine = line;
        out.m_nColumn = position;
    }
    CString sourceLine;
    if (SUCCEEDED(error->GetSourceLineText(&sourceLine)))
        out.m_strSourceLine = sourceLine;
    EXCEPINFO excep;
    if (SUCCEEDED(error->GetExceptionInfo(&excep)))
        out.m_strDescription = excep.bstrDescription;
}

// ---------------------------------------------------------------------------
// CHHEngine

CHHEngine::~CHHEngine()
{
    RemoveAllNamedItems();
}

// Without case sensitivity "Form" and "FORM" share one key. The flag must be settled before items
// are added, since changing it later would leave stored keys that lookups no longer match.
CString CHHEngine::KeyOf(const CString& name) const
{
    CString key = name;
    if (!m_bCaseSensitive)
        key.MakeUpper();
    return key;
}

// Answers the engine's question for a name: E_INVALIDARG for an unusable request, E_UNEXPECTED for
// an unknown name, E_FAIL for an item without an object. A mask asking for no object merely checks
// that the item exists.
HRESULT CHHEngine::GetItemInfo(const CString& name, DWORD mask, IScriptObject** item)
{
    if (item)
        *item = nullptr;
    // No type information is kept: a request for it has nowhere to go.
    if (((mask & SCRIPTINFO_IUNKNOWN) && !item) || (mask & SCRIPTINFO_ITYPEINFO))
        return E_INVALIDARG;
    const auto found = m_namedItems.find(KeyOf(name));
    if (found == m_namedItems.end())
        return E_UNEXPECTED;
    IScriptObject* object = found->second.m_pObject.get();
    if (!object)
        return E_FAIL;
    if (mask & SCRIPTINFO_IUNKNOWN) {
        // The engine receives a reference of its own to release; the map keeps the one it holds.
        object->AddRef();
        *item = object;
    }
    return S_OK;
}

void CHHEngine::OnStateChange(SCRIPTSTATE state)
{
    // The state number itself travels in the pointer argument, so the callback must convert it
    // back and never dereference it.
    if (m_pfnClientCallback)
        m_pfnClientCallback(kScriptClientStateChanged, m_dwUserData,
                            reinterpret_cast<void*>(static_cast<INT_PTR>(state)));
}

BOOL CHHEngine::HasDebugger() const
{
    return m_pDebugApplication && m_pDebugApplication->IsRegistered();
}

// Lets the client decide first and falls back on the error dialog, then carries out the chosen
// command and restores the connection if the script may continue.
void CHHEngine::OnScriptError(IActiveScriptError* error)
{
    CHHScriptError record;
    // The record is built before disconnecting, because its syntax flag depends on the state in
    // which the error occurred.
    BuildErrorRecord(error, record);
    // No event procedure runs while the error is handled.
    BOOL wasConnected = FALSE;
    if (m_nScriptState == SCRIPTSTATE_CONNECTED) {
        SetScriptState(SCRIPTSTATE_DISCONNECTED);
        wasConnected = TRUE;
    }
    LONG command = 0;
    if (m_pfnClientCallback)
        command = m_pfnClientCallback(kScriptClientError, m_dwUserData, &record);
    // Zero means the client made no choice, as does the absence of a client, so the user is asked.
    if (command == 0)
        command = static_cast<LONG>(ShowScriptErrorDialog(record, !HasDebugger(), AfxGetMainWnd()));
    // With -1 neither a command nor the reconnection follows, so an engine disconnected above
    // stays disconnected.
    if (command == -1)
        return;
    OnErrorDialogCommand(command, &record);
    // Reconnects only what this handler disconnected. If the client closed the engine or changed
    // its state meanwhile, that state is respected, and End leaves the script stopped.
    if (command != CHHScriptErrorDialog::IDC_END && wasConnected && m_nScriptState == SCRIPTSTATE_DISCONNECTED)
        SetScriptState(SCRIPTSTATE_CONNECTED);
}

// The general class has no language of its own; a derived class overrides this to choose one.
HRESULT CHHEngine::CreateScriptEngine(CHHDebugApplication* debugApplication, const char* name, const char* longName,
                                      BOOL withDebugDocument)
{
    (void)debugApplication, (void)name, (void)longName, (void)withDebugDocument;
    return E_FAIL;
}

INT_PTR CHHEngine::ShowScriptErrorDialog(const CHHScriptError& error, BOOL noDebug, CWnd* parent)
{
    CHHScriptErrorDialog dialog(error.m_bSyntax ? CHHScriptErrorDialog::IDD_SYNTAX : CHHScriptErrorDialog::IDD_RUNTIME,
                                parent);
    dialog.m_strMessage = FormatScriptError(error);
    dialog.SetNoDebug(noDebug);
    return dialog.DoModal();
}

// End is only passed on to the client, which does the actual stopping. Debug needs the record for
// its position, and other commands do nothing here, which lets the script continue.
void CHHEngine::OnErrorDialogCommand(LONG command, CHHScriptError* error)
{
    if (command == CHHScriptErrorDialog::IDC_END) {
        if (m_pfnClientCallback)
            m_pfnClientCallback(kScriptClientEnd, m_dwUserData, error);
    } else if (command == CHHScriptErrorDialog::IDC_DEBUG && error) {
        ShowErrorInDebugger(error->m_nLine, error->m_nColumn);
    }
}

void CHHEngine::AddNamedItem(const CHHNamedItem& item, BOOL addNow)
{
    // An item whose key already exists is replaced. It is stored before the engine hears of it,
    // because the engine gets the object by asking GetItemInfo for the name.
    m_namedItems[KeyOf(item.m_strName)] = item;
    if (addNow)
        AddItemToEngine(item.m_strName, item.m_dwFlags);
}

void CHHEngine::AddNamedItemObject(const char* name, IScriptObject* object, DWORD flags, BOOL addNow)
{
    CHHNamedItem item;
    item.m_strName = CString::FromAnsi(name ? name : "");
    item.m_pObject = ScriptObjectPtr(HoldScriptObject(object), false);
    item.m_dwFlags = flags;
    AddNamedItem(item, addNow);
}

// A newly created engine knows none of the items kept here, so they are announced again, in the
// map's order and not in the order of adding. Failures are ignored.
void CHHEngine::ReAddNamedItems()
{
    for (const auto& entry : m_namedItems)
        AddItemToEngine(entry.second.m_strName, entry.second.m_dwFlags);
}

// Only the host's entries and their references go; the engine is not told, and later lookups of
// those names fail.
void CHHEngine::RemoveAllNamedItems()
{
    m_namedItems.clear();
}

HRESULT CHHEngine::ParseScript(const char* code, const char* itemName, DWORD* sourceContext, BOOL reAddItems)
{
    // The items go in before the text, so that its code can refer to them by name.
    if (reAddItems)
        ReAddNamedItems();
    // One text per engine and no debug document: the cookie stays 0.
    const DWORD context = 0;
    // The program's texts are Windows-1252 bytes, taken as they are.
    const HRESULT hr = ParseScriptText(CString::FromAnsi(code ? code : ""), CString::FromAnsi(itemName ? itemName : ""), nullptr,
                                       CString(), context, 0, SCRIPTTEXT_HOSTMANAGESSOURCE, nullptr, nullptr);
    // The cookie is written even when parsing fails.
    if (sourceContext)
        *sourceContext = context;
    return hr;
}

HRESULT CHHEngine::Run(BOOL reAddItems)
{
    if (reAddItems)
        ReAddNamedItems();
    return SetScriptState(SCRIPTSTATE_CONNECTED);
}

// The third argument of the callback depends on the event: the error record for an error or an
// end, the state number for a state change. A null callback leaves errors to the dialog.
void CHHEngine::SetClientCallback(ScriptClientCallback callback, UINT_PTR userData)
{
    m_pfnClientCallback = callback;
    m_dwUserData = userData;
}

HRESULT CHHEngine::GetScriptDispatch(const CString& itemName, IScriptObject** dispatch)
{
    *dispatch = nullptr;
    return m_pEngine ? m_pEngine->GetScriptDispatch(itemName, dispatch) : E_UNEXPECTED;
}

// m_nScriptState is not written here; it follows when the engine reports the change through the
// site.
HRESULT CHHEngine::SetScriptState(SCRIPTSTATE state)
{
    return m_pEngine ? m_pEngine->SetScriptState(state) : E_UNEXPECTED;
}

HRESULT CHHEngine::AddItemToEngine(const CString& name, DWORD flags)
{
    return m_pEngine ? m_pEngine->AddNamedItem(name, flags) : E_UNEXPECTED;
}

HRESULT CHHEngine::ParseScriptText(const CString& code, const CString& itemName, IScriptObject* context,
                                   const CString& delimiter, DWORD sourceContextCookie, ULONG startingLine,
                                   DWORD flags, VARIANT* result, EXCEPINFO* excep)
{
    // Close clears the parser together with the engine, so this one test covers both.
    if (!m_pParser)
        return E_UNEXPECTED;
    return m_pParser->ParseScriptText(code, itemName, context, delimiter, sourceContextCookie, startingLine, flags,
                                      result, excep);
}

void CHHEngine::SetBreakpointAt(DWORD position, BOOL set, DWORD sourceContext)
{
    // The engine accepts breakpoints and ignores them: there is no debugger.
    if (m_pEngine)
        m_pEngine->SetBreakpoint(sourceContext, position, set);
}

void CHHEngine::SetLineBreakpoint(ULONG line, BOOL set, DWORD sourceContext)
{
    // A line's position comes from the debug document's text, and no debug
    // document is ever made.
    (void)line, (void)set, (void)sourceContext;
}

void CHHEngine::SetBreakpoints(const DWORD* positions, LONG count, BOOL set, DWORD sourceContext)
{
    // A null array or a count of zero or less sets nothing.
    for (LONG i = 0; positions && i < count; ++i)
        SetBreakpointAt(positions[i], set, sourceContext);
}

void CHHEngine::ShowErrorInDebugger(ULONG line, LONG column)
{
    (void)line, (void)column;
    // Neither a debug document nor a registered application: nothing to show in.
    if (HasDebugger())
        m_pDebugApplication->StartDebugSession();
}

// ---------------------------------------------------------------------------
// CHHVBScriptEngine

CHHVBScriptEngine::CHHVBScriptEngine()
{
    // Creating the formatter also sets the case sensitivity, so the key rule is fixed before the
    // first item can be added.
    CreateFormater();
}

CHHVBScriptEngine::~CHHVBScriptEngine()
{
    // The engine may still report while it closes: close it before the
    // formatter goes.
    RemoveAllNamedItems();
    // Closing at this level also lets the engine's last state change reach CHHEngine's handler and
    // through it the client, which the base destructor could no longer do.
    Close();
    m_pFormater = nullptr;
    // Both formatter members point to the same object, so it is deleted through one of them only.
    delete m_pVBFormater;
}

HRESULT CHHVBScriptEngine::CreateScriptEngine(CHHDebugApplication* debugApplication, const char* name,
                                              const char* longName, BOOL withDebugDocument)
{
    return CreateEngineByName("VBScript", debugApplication, name, longName, withDebugDocument);
}

// Replaces the formatter and returns it still owned by the engine object: the pointer is valid
// until the next call or the destructor. The new one is made first, so a failed allocation leaves
// the old one in place.
CHHVBScriptFormater* CHHVBScriptEngine::CreateFormater()
{
    auto* formater = new CHHVBScriptFormater;
    delete m_pVBFormater;
    m_pVBFormater = formater;
    m_pFormater = formater;
    m_bCaseSensitive = formater->IsCaseSensitive();
    return formater;
}
