// The run view's script: a form keeps its script in its objects' bound
// values; before it runs, the view assembles one text from the shared
// declarations (DECLARE.BAS), the form's general declarations and every
// event procedure, remembers which generated lines belong to which
// procedure, compiles the text in a fresh context and builds the table of
// named items that the run binds into the engine. An engine error comes
// back through the line map to its object, event and line.

#include "forms/views/HyperRunView.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/LocalFmt.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/EventProcedureText.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"

#include "scripthost/engine/ScriptContext.h"
#include "forms/script/HyperSettings.h"
#include "forms/script/IdentifierRules.h"

#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <fstream>
#include <string>

namespace {

// CompileScript drives the work: ShutdownScript replaces the engine context, DeclareObjects fills
// m_memberTable, and the Append methods write the script into a memory file in a fixed order.
// WriteScriptText keeps m_nLineCount in step with the text, and AddCodeSegment turns
// m_nSegmentStart and that count into a line range, so an Append method sets the start before it
// writes. BindNamedItems comes after the compile, since it consumes the member table and hands the
// names to the new context. On an engine error, OnFormScriptError finds the view by its context
// and ReportScriptError looks the line up in the recorded ranges.
const char* const kCrLf = "\r\n";
const char* const kCallingViewName = "gpHyperCallingView";
// Where the location text of an error is cut.
constexpr int kMaxLocationText = 240;

// Counts '\n' alone, so a "\r\n" pair is one line and an unterminated last line is none: "a\r\nb"
// gives 1. The writers therefore end their text with kCrLf before it is counted.
int CountLineFeeds(const CString& text)
{
    int lines = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        lines += text[i] == '\n';
    return lines;
}

BOOL IsBlankCode(const CString& code)
{
    CString trimmed = code;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    return trimmed.IsEmpty();
}

// The length is passed explicitly because the bytes of a memory file carry no terminating zero.
CString MemoryText(const CMemFile& file)
{
    const std::vector<BYTE>& data = file.Data();
    return CString(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()));
}

// The open form view whose context raised the error; null when none.
CHyperRunView* FindViewOfContext(CScriptContext* context)
{
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i)
        if (auto* view = dynamic_cast<CHyperRunView*>(views.GetAt(i)); view && context &&
                                                                      view->GetScriptContext() == context)
            return view;
    return nullptr;
}

// The engine calls back without a view, so the context is the key to find one. A notice whose
// context belongs to no listed view is dropped, and the answer is 0 either way.
int OnFormScriptError(const ScriptErrorNotice* notice)
{
    if (!notice)
        return 0;
    if (CHyperRunView* view = FindViewOfContext(notice->context))
        view->ReportScriptError(notice->message, static_cast<LONG>(notice->line));
    return 0;
}

void* LookupCallingViewItem(CScriptContext* context, const char* name)
{
    (void)context, (void)name;
    return nullptr;
}

// The array holds untyped pointers, and the cast is what makes delete run the CScriptMember
// destructor. Emptying the array afterwards lets ResetScriptState run again after BindNamedItems
// has already freed the same table.
void DeleteMembers(CPtrArray& members)
{
    for (INT_PTR i = 0; i < members.GetSize(); ++i)
        delete static_cast<CScriptMember*>(members.GetAt(i));
    members.RemoveAll();
}

} // namespace

// --- state ----------------------------------------------------------------------------------------

void CHyperRunView::RegisterScriptFunctions() {}

// Undoes what a compile and BindNamedItems set up: the member records are freed and the dispatch
// map, built with TRUE for a run, is rebuilt with FALSE.
void CHyperRunView::ResetScriptState()
{
    DeleteMembers(m_memberTable);
    BuildDispatchMap(FALSE);
}

// Tears down everything tied to the current context and, with restart, creates a new one with its
// handlers. The line counters and segments go back to zero here, which the next CompileScript
// relies on for its numbering. FALSE is returned only when a new engine could not be set up, and
// m_pScriptContext is then null.
BOOL CHyperRunView::ShutdownScript(BOOL restart)
{
    ResetScriptState();
    // A script that is running (one that replaced its own form) keeps its
    // engine until it returns.
    if (m_pScriptContext && m_nScriptCalls > 0)
        m_retiredContexts.push_back(m_pScriptContext);
    else if (m_pScriptContext)
        DeleteScriptContext(m_pScriptContext);
    m_pScriptContext = nullptr;
    m_nSegmentStart = 0;
    m_nLineCount = 0;
    m_codeSegments.clear();
    m_bNamedItemsBound = FALSE;
    m_bAbort = FALSE;
    // Each map entry owns the reference that BindNamedItems took with HoldScriptObject, so it is
    // released here before the map is emptied.
    POSITION position = m_namedItemMap.GetStartPosition();
    while (position) {
        CString name;
        void* item = nullptr;
        m_namedItemMap.GetNextAssoc(position, name, item);
        if (item)
            static_cast<IScriptObject*>(item)->Release();
    }
    m_namedItemMap.RemoveAll();
    if (!restart)
        return TRUE;
    // The new context stays in a local until both handlers are installed. If a step fails, the
    // half-prepared context is deleted and the member never points to it.
    CScriptContext* context = nullptr;
    if (!CreateScriptContext(nullptr, GetSafeHwnd(), &context) || !context ||
        !SetScriptErrorHandler(context, OnFormScriptError) ||
        !SetScriptLookupHandler(context, LookupCallingViewItem)) {
        if (context)
            DeleteScriptContext(context);
        MessageBoxWithCaption(AfxLoadString(kIdsScriptEngineFailed), AfxLoadString(kIdsScriptWarningCaption),
                              MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_pScriptContext = context;
    return TRUE;
}

// Closes the bracket opened by EnterScriptCall. Calls can nest, so only the outermost one to leave
// deletes the contexts that ShutdownScript retired: with two calls open, the first leave takes the
// count to 1 and returns.
void CHyperRunView::LeaveScriptCall()
{
    if (--m_nScriptCalls > 0)
        return;
    m_nScriptCalls = 0;
    std::vector<CScriptContext*> retired;
    // Swapping into a local list first means the member vector is already empty while contexts are
    // deleted, so one retired meanwhile cannot disturb this loop.
    retired.swap(m_retiredContexts);
    for (CScriptContext* context : retired)
        DeleteScriptContext(context);
}

CCodeSegment* CHyperRunView::AddCodeSegment(UINT kind)
{
    auto segment = std::make_unique<CCodeSegment>();
    segment->nFirstLine = m_nSegmentStart;
    segment->nLastLine = m_nLineCount - 1;
    segment->nKind = kind;
    m_codeSegments.push_back(std::move(segment));
    return m_codeSegments.back().get();
}

// All generated text has to pass through here. Text written to the target directly would not be
// counted, and the segments after it would point at the wrong lines.
void CHyperRunView::WriteScriptText(CFile* target, const CString& text)
{
    if (target && !text.IsEmpty())
        target->Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength()));
    m_nLineCount += CountLineFeeds(text);
}

// --- the generated text --------------------------------------------------------------------------

CString CHyperRunView::GetDeclarationsPath()
{
    CString directory = HyperSettings()->m_strScriptDirectory;
    // Adds a separator only where none is present, so "scripts" and "scripts/" both give
    // "scripts/DECLARE.BAS". An empty directory gives the bare file name, which is relative to the
    // current directory.
    if (!directory.IsEmpty() && directory.Right(1) != "/" && directory.Right(1) != "\\")
        directory += "/";
    return directory + "DECLARE.BAS";
}

// A missing declarations file is no error: the method returns TRUE and the section has no lines.
// It sets the segment start but leaves adding the segment to CompileScript.
BOOL CHyperRunView::AppendDeclarations(CFile* target, const char* resource)
{
    (void)resource; // the program holds no declarations resource
    m_nSegmentStart = m_nLineCount;
    const CString path = GetDeclarationsPath();
    // Only a regular file: a device or a pipe never holds up a run.
    if (!IsRegularFile(path))
        return TRUE;
    std::ifstream in(path.Bytes(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // getline has taken the '\n', and this takes a '\r' before it, so files with either line
        // ending come out with exactly one kCrLf per line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        WriteScriptText(target, CString::FromAnsi(line) + kCrLf);
    }
    return TRUE;
}

BOOL CHyperRunView::AppendGeneralSection(const char* text, CFile* target, CDWordArray* breakpoints)
{
    m_nSegmentStart = m_nLineCount;
    CHyperViewOb* form = GetFormOb();
    CBoundValue* declarations = form ? &form->m_bvDeclarations : nullptr;
    if (breakpoints && declarations && target) {
        // Read before the section is written, so it is the offset at which the section will begin.
        // With 1000 bytes already in the target, a mark at position 25 is recorded as 1025.
        const DWORD before = target->GetPosition();
        const CLineMarkArray& marks = declarations->GetLineMarks();
        for (INT_PTR i = 0; i < marks.GetSize(); ++i)
            if (marks[i].bits & 1)
                breakpoints->Add(before + static_cast<DWORD>(marks[i].position));
    }
    CString body;
    if (declarations)
        GetProcedureText(&body, declarations, text);
    else if (text)
        body = text;
    // A blank section writes nothing and gets no segment, so no error can be attributed to it.
    if (body.IsEmpty())
        return TRUE;
    WriteScriptText(target, body + kCrLf);
    CCodeSegment* segment = AddCodeSegment(kIdsSegmentDeclarations);
    segment->strObjectCode = form ? form->GetObjectCode() : CString();
    segment->strProcedure = AfxLoadString(CHyperViewOb::kIdsDeclarations);
    segment->nProcedureId = CHyperViewOb::kIdsDeclarations;
    return TRUE;
}

BOOL CHyperRunView::DeclareVariables(CMapStringToPtr* names, CFile* target)
{
    (void)names, (void)target;
    // The language takes no typed declarations.
    return TRUE;
}

// Fills the member table and writes no text. The order of the blocks matters, since BindNamedItems
// walks the table from the start and a later entry with the same name replaces an earlier one in
// m_namedItemMap.
BOOL CHyperRunView::DeclareObjects(CPtrArray* members, CFile* target, BOOL fill)
{
    if (!fill || !members)
        return TRUE;
    auto add = [members](CScriptMember* member) { members->Add(member); };
    CHyperServer* server = GetServer();
    if (!HyperSettings()->m_bVariablesByName && server) {
        POSITION position = server->GetFirstPosition();
        while (position) {
            WORD id = 0;
            CVarGet* variable = nullptr;
            server->GetNextVariable(position, id, variable);
            if (!variable || id >= 0x8000)
                continue;
            CString name;
            if (!server->GetVariableName(&name, id, this) || name.IsEmpty())
                continue;
            CString normalised;
            MakeBasicIdentifier(&normalised, name);
            auto* member = new CScriptMember;
            member->strName = name;
            member->pDispatch = variable;
            member->bLate = TRUE;
            member->pMembers = variable->GetMemberTable();
            member->nKind = CScriptMember::kVariable;
            add(member);
        }
    }
    // The frame object's local variables, found by name when bound.
    if (CHyperFrameOb* frame = GetFrameOb()) {
        CLocalFmt& locals = frame->GetLocals();
        for (int i = 0; i < locals.GetCount(); ++i)
            if (const CLocalVarRecord* record = locals.GetRecord(i); record && !record->m_strName.IsEmpty()) {
                // No dispatch is set, because the local may have no variable yet. BindNamedItems
                // sees the gap and asks FindLocalVariable, which needs the locals to be bound by
                // then.
                auto* member = new CScriptMember;
                member->strName = record->m_strName;
                member->bLate = TRUE;
                member->nKind = CScriptMember::kVariable;
                add(member);
            }
    }
    auto* userForm = new CScriptMember;
    userForm->strName = AfxLoadString(kIdsScriptUserForm);
    userForm->pDispatch = m_pScriptObject;
    userForm->bLate = TRUE;
    userForm->nKind = CScriptMember::kObject;
    add(userForm);
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || IsBlankCode(object->GetObjectCode()))
            continue;
        auto* member = new CScriptMember;
        member->strName = object->GetObjectCode();
        // An object with a control dispatch is entered without one: bLate together with pObject
        // makes BindNamedItems fetch it at binding time. Other objects are entered as their own
        // dispatch and leave bLate alone.
        if (object->HasControlDispatch()) {
            member->bLate = TRUE;
        } else {
            member->pDispatch = object;
            member->pMembers = object->GetMemberTable();
        }
        member->pObject = object;
        member->nKind = CScriptMember::kObject;
        add(member);
    }
    (void)target;
    for (CHyperBaseOb* part : {FormBase(), FrameBase()}) {
        if (!part)
            continue;
        auto* member = new CScriptMember;
        member->strName = part->GetObjectCode();
        member->pDispatch = part;
        // bLate is set here without pObject, so BindNamedItems skips its late lookup and uses the
        // dispatch given above.
        member->bLate = TRUE;
        member->pMembers = part->GetMemberTable();
        member->nKind = CScriptMember::kObject;
        add(member);
    }
    return TRUE;
}

// A non-null body wins over the binding, even when it is an empty string; the binding's text is
// used only for a null body. Text that IsBlankScriptText calls blank comes back empty, which
// callers take as nothing to write.
CString* CHyperRunView::GetProcedureText(CString* out, CBoundValue* binding, const char* body)
{
    if (!out)
        return out;
    out->Empty();
    if (body)
        *out = body;
    else if (binding && !binding->IsEmpty())
        *out = binding->GetValueText();
    if (IsBlankScriptText(*out))
        out->Empty();
    return out;
}

BOOL CHyperRunView::AppendEventProcedure(CHyperBaseOb* object, CBoundValue* binding, int returnType, UINT eventId,
                                         int index, const char* body, CFile* target)
{
    // A return type of 0 marks an event that gets no procedure. This and the other skips return
    // TRUE, so AppendAllObjectProcedures carries on with the next event.
    if (returnType == 0)
        return TRUE;
    m_nSegmentStart = m_nLineCount;
    if (!object || !binding || IsBlankCode(object->GetObjectCode()))
        return TRUE;
    CString text;
    GetProcedureText(&text, binding, body);
    if (text.IsEmpty())
        return TRUE;
    CString eventName;
    binding->GetEventName(&eventName, static_cast<int>(eventId));
    // Object code, event name and a non-zero index make up the procedure's name: "Btn1", "Click"
    // and 2 give "Btn1_Click_2", while index 0 gives "Btn1_Click".
    CString procedure = object->GetObjectCode() + "_" + eventName;
    if (index != 0) {
        CString number;
        number.Format("_%d", index);
        procedure += number;
    }
    CString arguments;
    binding->GetArgumentList(&arguments, static_cast<int>(eventId));
    CString header, prologue, epilogue, footer;
    BuildProcedureTexts(object, returnType, procedure, arguments, &header, &prologue, &epilogue, &footer);
    CString written = header + kCrLf + prologue + kCrLf + text + kCrLf + epilogue + kCrLf;
    if (returnType != kProcedureSub)
        written += footer + kCrLf;
    written += kCrLf;
    // Written in one piece, so the segment added next spans the header, the body, the closing
    // lines and the blank line that separates it from the following procedure.
    WriteScriptText(target, written);
    CCodeSegment* segment = AddCodeSegment(kIdsSegmentEventProcedure);
    segment->nBodyOffset = 1;
    segment->strObjectCode = object->GetObjectCode();
    segment->strProcedure = eventName;
    segment->nProcedureId = eventId;
    return TRUE;
}

// Writes the form's procedures first, then the frame's, then the objects' in index order. Form and
// frame may be null and are skipped in the loop.
BOOL CHyperRunView::AppendAllObjectProcedures(CFile* target, CDWordArray* breakpoints)
{
    std::vector<CHyperBaseOb*> parts{FormBase(), FrameBase()};
    for (int i = 0; i < GetObjectCount(); ++i)
        parts.push_back(GetObjectAt(i));
    for (CHyperBaseOb* part : parts) {
        if (!part)
            continue;
        CHyperRecordArray records;
        part->GetEventTable(records);
        for (int r = 0; r < records.GetSize(); ++r) {
            HyperEventRecord* record = records.GetRecord(r);
            if (!record || !record->value)
                continue;
            if (record->returnType != 0 && breakpoints && target) {
                const DWORD before = target->GetPosition();
                const CLineMarkArray& marks = record->value->GetLineMarks();
                for (INT_PTR m = 0; m < marks.GetSize(); ++m)
                    if (marks[m].bits & 1)
                        breakpoints->Add(before + static_cast<DWORD>(marks[m].position));
            }
            if (!AppendEventProcedure(part, record->value, record->returnType, record->eventNameId, 0, nullptr,
                                      target))
                return FALSE;
        }
    }
    return TRUE;
}

// --- compiling and binding -----------------------------------------------------------------------

BOOL CHyperRunView::CompileScript(BOOL run)
{
    if (!ShutdownScript(run))
        return FALSE;
    if (!run)
        return TRUE;
    m_strCompiledText.Empty();
    // A copy of the text for the user, in the program's private directory.
    const BOOL toFile = HyperSettings()->m_bCompileToFile != 0;
    CString filePath;
    CFile file;
    CMemFile memory;
    if (toFile) {
        const CString directory = GetTempFormDirectory();
        if (directory.IsEmpty())
            return FALSE;
        filePath = directory + "/COMPILE.BAS";
        if (!file.Open(filePath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            return FALSE;
    }
    CDWordArray breakpoints;
    CMapStringToPtr names(10);
    BOOL ok = TRUE;
    try {
        // Everything goes to memory; the file gets the same bytes.
        ok = DeclareVariables(&names, &memory) && DeclareObjects(&m_memberTable, &memory, TRUE);
        if (ok) {
            // DeclareVariables and DeclareObjects write no text, so start and count are both 0
            // here and the range is 0 to -1. No line falls in such an empty segment.
            AddCodeSegment(kIdsSegmentVariableDeclarations);
            ok = AppendDeclarations(&memory, nullptr);
        }
        if (ok) {
            AddCodeSegment(kIdsSegmentGlobalDeclarations);
            ok = AppendGeneralSection(nullptr, &memory, &breakpoints) &&
                 AppendAllObjectProcedures(&memory, &breakpoints);
        }
        if (ok && toFile) {
            const std::vector<BYTE>& data = memory.Data();
            if (!data.empty())
                file.Write(data.data(), static_cast<UINT>(data.size()));
            // Closing inside the try block makes a CFileException from the close count as a failed
            // compile, like one from a write.
            file.Close();
        }
    } catch (const CFileException&) {
        ok = FALSE;
    }
    if (!ok) {
        // Abort closes the file without throwing, which matters here because the try block has
        // already been left.
        if (toFile && file.IsOpen())
            file.Abort();
        return FALSE;
    }
    m_strCompiledText = MemoryText(memory);
    if (!SetScriptSource(m_pScriptContext, m_strCompiledText))
        return FALSE;
    // The result reads the other way round from SetScriptSource: non-zero means that compiling
    // failed.
    if (CompileScriptSource(m_pScriptContext))
        return FALSE;
    SetScriptBreakpoints(m_pScriptContext, breakpoints, TRUE);
    AddNamedItems(&names);
    return TRUE;
}

void CHyperRunView::AddNamedItems(CMapStringToPtr* names)
{
    (void)names;
    if (m_pScriptContext)
        SetScriptCallingView(m_pScriptContext, kCallingViewName, this);
}

// Turns a local's name into its server variable, ignoring case; with duplicate names the first
// record wins. The id is the locals' first id plus the record's index, so 100 and 3 give 103. Null
// comes back without a frame or server, or before the locals are bound.
CVarGet* CHyperRunView::FindLocalVariable(const CString& name) const
{
    CHyperFrameOb* frame = GetFrameOb();
    CHyperServer* server = GetServer();
    if (!frame || !server || !frame->GetLocals().IsBound())
        return nullptr;
    CLocalFmt& locals = frame->GetLocals();
    for (int i = 0; i < locals.GetCount(); ++i)
        if (const CLocalVarRecord* record = locals.GetRecord(i);
            record && record->m_strName.CompareNoCase(name) == 0)
            return server->FindVariable(static_cast<WORD>(locals.GetFirstId() + record->m_nIndex), 0);
    return nullptr;
}

// Works on the given table, or on m_memberTable when members is null, and frees the records in
// either case, so a caller must not use its table's entries afterwards. Entries that end up
// without a dispatch are passed over silently and stay unknown to the script.
void CHyperRunView::BindNamedItems(CPtrArray* members)
{
    // The view's script object answers the objects by code from now on.
    BuildDispatchMap(TRUE);
    CPtrArray& table = members ? *members : m_memberTable;
    for (INT_PTR i = 0; i < table.GetSize(); ++i) {
        auto* member = static_cast<CScriptMember*>(table.GetAt(i));
        if (!member)
            continue;
        IScriptObject* dispatch = member->pDispatch;
        if (member->bLate && member->pObject)
            if (auto* object = dynamic_cast<CHyperOb*>(member->pObject))
                dispatch = object->GetObjectDispatch(FALSE);
        if (!dispatch)
            dispatch = FindLocalVariable(member->strName);
        if (!dispatch || !m_pScriptContext)
            continue;
        void* previous = nullptr;
        if (m_namedItemMap.Lookup(member->strName, previous) && previous)
            static_cast<IScriptObject*>(previous)->Release();
        // The map holds its own reference for as long as the name is bound, and ShutdownScript
        // gives it back.
        m_namedItemMap.SetAt(member->strName, HoldScriptObject(dispatch));
        AddScriptNamedItem(m_pScriptContext, member->strName, dispatch, member->bGlobalMembers,
                           member->bEventSource);
    }
    DeleteMembers(table);
    m_bNamedItemsBound = m_pScriptContext != nullptr;
}

// --- errors -------------------------------------------------------------------------------------

const CCodeSegment* CHyperRunView::FindCodeSegment(LONG line, CString* text, LONG* bodyLine)
{
    if (m_codeSegments.empty()) {
        if (text)
            *text = AfxLoadString(kIdsNotAvailable);
        if (bodyLine)
            *bodyLine = 0;
        return nullptr;
    }
    // The notice counts lines from 1: the segment is found by the engine's
    // own line, so the last line of a section stays in it.
    const LONG engineLine = line - 1;
    const CCodeSegment* found = m_codeSegments.back().get();
    for (const auto& segment : m_codeSegments)
        if (segment->nFirstLine <= engineLine && engineLine <= segment->nLastLine) {
            found = segment.get();
            break;
        }
    const LONG body = line - found->nFirstLine - found->nBodyOffset + 1;
    if (bodyLine)
        *bodyLine = body;
    if (text) {
        if (found->nKind == kIdsSegmentEventProcedure) {
            text->Format(AfxLoadString(kIdsSegmentEventProcedure), static_cast<const char*>(found->strObjectCode),
                         static_cast<const char*>(found->strProcedure), static_cast<int>(body));
        } else {
            CString kind = found->strProcedure;
            if (kind.IsEmpty())
                kind = AfxLoadString(found->nKind);
            text->Format(AfxLoadString(kIdsSegmentLocation), static_cast<const char*>(kind), static_cast<int>(body));
        }
        if (text->GetLength() > kMaxLocationText)
            *text = text->Left(kMaxLocationText);
    }
    return found;
}

void CHyperRunView::ReportScriptError(const char* message, LONG line)
{
    // Comes before the dialog, because PumpData returns at once while the pump is suspended and so
    // feeds no data to a form whose script has failed. Nothing in this method resumes it.
    SetPumpSuspended(TRUE);
    CString text;
    LONG bodyLine = 0;
    const CCodeSegment* segment = FindCodeSegment(line, &text, &bodyLine);
    const CString given = message ? CString(message) : CString();
    if (!given.IsEmpty())
        text += "\n" + given;
    ShowScriptErrorDialog(given.IsEmpty(), line, bodyLine, segment ? segment->strObjectCode : CString(),
                          segment ? segment->nProcedureId : 0, text);
}

// --- re-running ----------------------------------------------------------------------------------

void CHyperRunView::OnRerunForm()
{
    ReleaseForm();
    CreateFormOb();
    // The view stays an open form view, found by its script's errors.
    CObArray& open = HyperSettings()->m_aRunViews;
    if (FindObjectIndex(&open, this) < 0)
        open.Add(this);
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// --- every open form ----------------------------------------------------------------------------

void HyperPumpAllViews(int value)
{
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i)
        if (auto* view = dynamic_cast<CHyperRunView*>(views.GetAt(i)); view && view->GetSafeHwnd() &&
                                                                      !view->IsDesignMode())
            view->PumpData(value);
}

// Unlike HyperPumpAllViews, this also reaches views in design mode and views that have no window
// yet.
void HyperGUIEventAllViews(int value)
{
    const CObArray& views = HyperSettings()->m_aRunViews;
    for (INT_PTR i = 0; i < views.GetSize(); ++i)
        if (auto* view = dynamic_cast<CHyperRunView*>(views.GetAt(i)))
            view->GUIEvent(value);
}
