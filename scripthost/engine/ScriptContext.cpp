/*
 * Implements the plain functions that form views call on a script context, most of them passing
 * the work to the engine the context owns. A text is copied into the context, compiled from that
 * copy and then connected, after which procedures can be looked up by name and invoked. Compiling
 * also stores the source context that the breakpoint functions pass on, so breakpoints belong
 * after it. Engine errors come back through a callback that turns them into notices for the
 * context's handler. Formatter and debug application are single objects shared by all contexts.
 */
#include "scripthost/engine/ScriptContext.h"

#include "platform/interpreter/VBScriptFormater.h"
#include "platform/vrdll/StringTable.h"

#include "platform/core/File.h"

#include <cstring>
#include <string>

namespace {

// A form's script is a few thousand lines; a file far larger is no script.
constexpr size_t kMaxScriptSourceBytes = 64u << 20;

std::unique_ptr<char[]> CopyText(const char* text, size_t length)
{
    // The extra byte holds the terminator, so a length of 0 still gives a valid empty string.
    auto copy = std::make_unique<char[]>(length + 1);
    if (length)
        std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    return copy;
}

// The client callback of a context: engine errors become notices for the
// form's handler and count as handled, so the host shows no dialog of its own.
LONG RelayScriptError(DWORD code, UINT_PTR userData, void* argument)
{
    // For the other codes the argument is not an error record, so it must not be cast below.
    if (code != kScriptClientError)
        return 0;
    auto* context = reinterpret_cast<CScriptContext*>(userData);
    const auto* error = static_cast<const CHHScriptError*>(argument);
    // The notice only points at this string's characters, so the string has to live until the
    // handler returns.
    CString message = error->m_strDescription.IsEmpty() ? CString("Error") : error->m_strDescription;
    if (!error->m_strSourceLine.IsEmpty())
        message += AfxLoadString(kIdsScriptErrorSourceLine) + error->m_strSourceLine;
    ScriptErrorNotice notice;
    notice.context = context;
    notice.line = error->m_nLine + 1;
    // A position of 5 becomes 4, and 0 becomes -1, which the signed type can hold.
    notice.column = static_cast<SHORT>(error->m_nColumn - 1);
    notice.message = message;
    if (context && context->m_pfnErrorHandler)
        context->m_pfnErrorHandler(&notice);
    // Returned even when no handler is set. The host then leaves a script that was connected
    // disconnected.
    return -1;
}

} // namespace

CScriptContext::~CScriptContext() = default;

BOOL GetSharedScriptFormatter(CHHVBScriptFormater** out)
{
    static CHHVBScriptFormater formatter;
    *out = &formatter;
    return TRUE;
}

CHHDebugApplication& GetSharedDebugApplication()
{
    static CHHDebugApplication application;
    return application;
}

BOOL CreateScriptContext(HINSTANCE instance, HWND window, CScriptContext** out)
{
    (void)instance, (void)window;
    *out = nullptr;
    // Owned locally until the engine exists, so the failure return frees the half-made context.
    auto context = std::make_unique<CScriptContext>();
    // S_FALSE, an engine without debug document, is an engine all the same.
    if (FAILED(context->m_engine.CreateScriptEngine(&GetSharedDebugApplication(), nullptr, nullptr, TRUE)))
        return FALSE;
    *out = context.release();
    return TRUE;
}

BOOL DeleteScriptContext(CScriptContext* context)
{
    delete context;
    return TRUE;
}

BOOL LoadScriptSource(CScriptContext* context, const char* path)
{
    CFile file;
    // A file that cannot be opened leaves the previous source in place; a read that fails later
    // replaces it with an empty text.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return FALSE;
    context->m_pszSource.reset();
    std::string bytes;
    BOOL read = FALSE;
    try {
        read = file.ReadRest(bytes, kMaxScriptSourceBytes);
    } catch (const CFileException&) {
        read = FALSE;
    }
    if (!read) {
        context->m_pszSource = CopyText("", 0);
        return FALSE;
    }
    context->m_pszSource = CopyText(bytes.data(), bytes.size());
    return TRUE;
}

BOOL SetScriptSource(CScriptContext* context, const char* text)
{
    // The copy is complete before the old buffer is freed, so `text` may even point into the
    // current source.
    context->m_pszSource = CopyText(text ? text : "", text ? std::strlen(text) : 0);
    return TRUE;
}

BOOL CompileScriptSource(CScriptContext* context)
{
    // Items of an earlier run are dropped before parsing, so the re-add asked for below finds an
    // empty table. Named items therefore have to be added after compiling.
    context->m_engine.RemoveAllNamedItems();
    const HRESULT hr = context->m_engine.ParseScript(context->m_pszSource ? context->m_pszSource.get() : "", nullptr,
                                                     &context->m_dwSourceContext, TRUE);
    return FAILED(hr) ? TRUE : FALSE;
}

BOOL ConnectScript(CScriptContext* context)
{
    // Nothing is re-added here, because AddScriptNamedItem hands each item to the engine at once.
    return FAILED(context->m_engine.Run(FALSE)) ? TRUE : FALSE;
}

BOOL SetScriptErrorHandler(CScriptContext* context, ScriptErrorHandler handler)
{
    context->m_pfnErrorHandler = handler;
    // The context's address is the callback's user data, so the context must outlive the engine's
    // reports.
    context->m_engine.SetClientCallback(RelayScriptError, reinterpret_cast<UINT_PTR>(context));
    return TRUE;
}

BOOL SetScriptLookupHandler(CScriptContext* context, ScriptLookupHandler handler)
{
    // Names reach the engine only as named items.
    (void)context, (void)handler;
    return TRUE;
}

BOOL AddScriptNamedItem(CScriptContext* context, const char* name, IScriptObject* object, BOOL global, BOOL events)
{
    DWORD flags = SCRIPTITEM_ISVISIBLE;
    if (global)
        flags |= SCRIPTITEM_GLOBALMEMBERS;
    if (events)
        flags |= SCRIPTITEM_ISSOURCE;
    context->m_engine.AddNamedItemObject(name, object, flags, TRUE);
    return TRUE;
}

BOOL SetScriptCallingView(CScriptContext* context, const char* name, CObject* view)
{
    (void)name;
    // One view is kept per context whatever the name; a later call replaces it, and the context
    // never deletes it.
    context->m_pCallingView = view;
    return TRUE;
}

BOOL GetScriptCallingView(CScriptContext* context, const char* name, CObject** view)
{
    (void)name;
    *view = context->m_pCallingView;
    return TRUE;
}

int DeclareScriptBoolean(CScriptContext* context, const char* name, BOOL* variable)
{
    (void)context, (void)name, (void)variable;
    return 0;
}

int DeclareScriptInteger(CScriptContext* context, const char* name, LONG* variable)
{
    (void)context, (void)name, (void)variable;
    return 0;
}

int DeclareScriptDouble(CScriptContext* context, const char* name, double* variable)
{
    (void)context, (void)name, (void)variable;
    return 0;
}

BOOL ScriptHasTypedDeclarations()
{
    return FALSE;
}

int InvokeScriptProcedure(CScriptContext* context, const char* name, VARIANT* result, DISPPARAMS* arguments)
{
    IScriptObject* global = nullptr;
    if (FAILED(context->m_engine.GetScriptDispatch(CString(), &global)) || !global)
        return 1;
    const ScriptObjectPtr dispatch(global, false);
    DISPID id = DISPID_UNKNOWN;
    // A null name is looked up as an empty one; a failed lookup returns 1 before anything runs.
    if (FAILED(dispatch->GetIDsOfNames(CString::FromAnsi(name ? name : ""), &id)))
        return 1;
    // Held by value so that a host member's exception unwinding through the
    // invoke frees it too.
    ScriptValue local;
    DISPPARAMS none;
    const HRESULT hr = dispatch->Invoke(id, DISPATCH_METHOD, arguments ? *arguments : none, result ? result : &local,
                                        nullptr);
    return SUCCEEDED(hr) ? 0 : 1;
}

BOOL SetScriptBreakpoints(CScriptContext* context, const CDWordArray& positions, BOOL set)
{
    context->m_engine.SetBreakpoints(positions.GetData(), positions.GetSize(), set, context->m_dwSourceContext);
    return TRUE;
}

BOOL SetScriptLineBreakpoint(CScriptContext* context, ULONG line, BOOL set)
{
    context->m_engine.SetLineBreakpoint(line, set, context->m_dwSourceContext);
    return TRUE;
}

BOOL ShowScriptErrorInDebugger(CScriptContext* context, ULONG line, LONG column, LONG unused)
{
    (void)unused;
    // Turns the one-based line of a notice back into the engine's zero-based one: 12 becomes 11.
    // `line` must be at least 1, as the type is unsigned.
    context->m_engine.ShowErrorInDebugger(line - 1, column);
    return TRUE;
}

BOOL RegisterScriptDebugger(const char* name)
{
    CHHDebugApplication& application = GetSharedDebugApplication();
    // Compared by address and tested first, since this marker is no readable text and must never
    // reach Create.
    if (name == kUnregisterScriptDebugger) {
        application.Shutdown();
        return TRUE;
    }
    if (name && !application.IsRegistered())
        application.Create(name);
    return application.IsRegistered();
}
