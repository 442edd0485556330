/*
 * Compiles a form's event procedures one at a time in a throwaway script context and ties the
 * script editor to the form's objects and its running script. Names, headers and footers come from
 * each object's event table, through GetObjectProcedures and BuildTexts. CheckProcedure is the
 * hub: the Edit Script button and both list handlers go through it, and move on once it returns
 * TRUE. Engine errors travel back through a file-level pointer to OnSyntaxError, which stores the
 * position that CheckProcedure then turns into a caret. Breakpoints, member lists and tips are
 * delegated to the design view, and without one those calls do nothing.
 */
#include "forms/views/HyperScriptView.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/EventProcedureText.h"
#include "forms/script/HyperVBPSOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperView.h"
#include "scripthost/engine/ScriptContext.h"
#include "scripthost/view/ScriptViewEditCtrl.h"

#include "platform/core/CommandIds.h"
#include "platform/core/MessageBox.h"
#include "platform/interpreter/Formater.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringTable.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// The view whose check runs, for the check engine's error handler.
CHyperScriptView* g_pCheckingView = nullptr;

// The handler is a plain function with no view argument, so it finds its target through the
// pointer that CheckProcedure sets. A notice that arrives with no check under way is dropped.
int RelaySyntaxError(const ScriptErrorNotice* notice)
{
    if (g_pCheckingView)
        g_pCheckingView->OnSyntaxError(notice);
    return 0;
}

// The kind must be tested before the cast, because the payload is a CHyperBaseOb for form objects
// alone. Callers take null to mean "some other kind" and fall back accordingly.
CHyperBaseOb* FormObjectOf(const CHHScriptObjectEntry& entry)
{
    return entry.m_nKind == kScriptEntryFormObject ? static_cast<CHyperBaseOb*>(entry.m_pPayload) : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CHyperScriptView, CHHScriptViewBase)

BEGIN_MESSAGE_MAP(CHyperScriptView, CHHScriptViewBase)
    ON_UPDATE_COMMAND_UI(kCmdBookmarkGroup, OnUpdateEditorCommand)
    ON_UPDATE_COMMAND_UI(kCmdIndentGroup, OnUpdateEditorCommand)
    ON_UPDATE_COMMAND_UI(kCmdCommentGroup, OnUpdateEditorCommand)
    ON_UPDATE_COMMAND_UI(kCmdFindGroup, OnUpdateEditorCommand)
    ON_CBN_SELENDOK(kScriptViewObjectList, OnObjectListSelEndOk)
    ON_CBN_SELENDOK(kScriptViewProcedureList, OnProcedureListSelEndOk)
END_MESSAGE_MAP()

BOOL CHyperScriptView::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These keys are the editor's (a line break, a deletion, closing a
    // popup), never the frame's accelerators (Delete would remove objects
    // of the form): they go straight to the window with the focus.
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_DELETE || wParam == VK_ESCAPE)) {
        // The window with the focus, else (the view's window not active) the editor.
        CWnd* focus = CWnd::GetFocus();
        // Focus on the view itself or on a window inside it, such as one of its lists, is kept.
        // Focus elsewhere, or none, falls back to the editor.
        if (!focus || !(focus == this || ::IsChild(GetSafeHwnd(), focus->GetSafeHwnd())))
            focus = GetEditControl();
        if (!focus || !focus->GetSafeHwnd())
            return CHHScriptViewBase::PreTranslateMessage(message, wParam, lParam);
        focus->PostMessage(WM_KEYDOWN, wParam, lParam);
        // Enter needs its character as well as its key: returning TRUE ends this message before it
        // would be translated into a WM_CHAR.
        if (wParam == VK_RETURN)
            focus->PostMessage(WM_CHAR, '\r', lParam);
        return TRUE;
    }
    return CHHScriptViewBase::PreTranslateMessage(message, wParam, lParam);
}

// --- the syntax check ---

BOOL CHyperScriptView::CheckProcedure(const CString& objectName, const CString& procName)
{
    // A call that arrives while a check runs passes at once, so it cannot recurse or reset the
    // error position that the outer check is about to use.
    if (m_bChecking)
        return TRUE;
    m_bChecking = TRUE;
    // Cleared so that a compile that fails without a notice puts the caret at the start of the
    // checked text, not at an earlier error's place.
    m_nErrorLine = 0;
    m_nErrorColumn = 0;

    int offset = 0;
    CString text;
    if (const CHHScriptProcRec* proc = LocateProcedure(objectName, procName, offset)) {
        CScriptViewEditCtrl* edit = GetEditControl();
        // Unsaved typing exists in the editor alone, so a shown and changed procedure is read from
        // there; otherwise the stored text is current.
        if (proc->m_bShown && proc->m_bDirty && edit && edit->GetSafeHwnd())
            text = edit->GetRangeText(MakeCharRange(offset, offset + proc->GetTextLength()));
        else
            text = proc->GetText();
    }
    BOOL failed = FALSE;
    if (!text.IsEmpty()) {
        CScriptContext* context = nullptr;
        HWND mainWindow = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
        if (CreateScriptContext(nullptr, mainWindow, &context) && context) {
            // The earlier pointer is put back afterwards, so a check started by one view inside
            // another view's check leaves the outer one's errors going to the right place.
            CHyperScriptView* previous = g_pCheckingView;
            g_pCheckingView = this;
            SetScriptErrorHandler(context, RelaySyntaxError);
            if (SetScriptSource(context, text))
                failed = CompileScriptSource(context);
            DeleteScriptContext(context);
            g_pCheckingView = previous;
        }
    }
    if (failed) {
        const BOOL readOnly = IsReadOnly();
        SetReadOnly(TRUE);
        if (GoToProcedure(objectName, procName, TRUE)) {
            CScriptViewEditCtrl* edit = GetEditControl();
            int at = 0;
            const CHHScriptProcRec* proc = LocateProcedure(objectName, procName, at);
            if (edit && edit->GetSafeHwnd() && proc) {
                long caret = 0, end = 0;
                edit->GetSel(caret, end);
                // Where the checked text begins: the caret's line start, less the header.
                const long begin = edit->LineIndex(edit->LineFromChar(caret)) - proc->m_nHeaderLength;
                const int line = edit->LineFromChar(std::max(0L, begin)) + m_nErrorLine;
                const long position = edit->LineIndex(line) + std::max(0, m_nErrorColumn);
                edit->SetSel(position, position);
                edit->SetFocus();
            }
        }
        // Puts back the state found on entry, so a view that was already read-only stays so.
        SetReadOnly(readOnly);
    }
    m_bChecking = FALSE;
    return !failed;
}

BOOL CHyperScriptView::CheckCurrentProcedure()
{
    return CheckProcedure(GetSelectedObject(), GetSelectedProcedure());
}

void CHyperScriptView::OnSyntaxError(const ScriptErrorNotice* notice)
{
    if (!notice)
        return;
    m_nErrorLine = static_cast<int>(notice->line) - 1;
    m_nErrorColumn = notice->column + 1;
    MessageBeep(static_cast<UINT>(-1));
}

BOOL CHyperScriptView::OnEditScript(BOOL newState)
{
    (void)newState;
    if (CheckCurrentProcedure())
        if (CFrameWnd* frame = GetParentFrame())
            frame->SendMessage(WM_COMMAND, kCmdEditScript);
    return FALSE;
}

// The procedure list depends on the object, so it is refilled before the procedure is looked up in
// it. SetCurSel sends no selection notification, so the handlers below are not entered again.
void CHyperScriptView::ReselectShown()
{
    const int object = FindObjectItem(m_strObjectTextAtFocus);
    if (object >= 0)
        m_objectList.SetCurSel(object);
    FillProcedureList(m_strObjectTextAtFocus);
    const int procedure = FindProcedureItem(m_strProcedureTextAtFocus);
    if (procedure >= 0)
        m_procedureList.SetCurSel(procedure);
}

// By the time a list reports its choice it already shows the new item, so the check uses the names
// remembered from before it.
BOOL CHyperScriptView::ShownProcedureCompiles()
{
    // What the list showed when it took the focus; a list chosen from
    // without the focus (the window not active) showed the current one.
    if (m_strObjectTextAtFocus.IsEmpty()) {
        m_strObjectTextAtFocus = m_strCurrentObject;
        m_strProcedureTextAtFocus = m_strCurrentProcedure;
    }
    if (CheckProcedure(m_strObjectTextAtFocus, m_strProcedureTextAtFocus))
        return TRUE;
    ReselectShown();
    return FALSE;
}

void CHyperScriptView::OnObjectListSelEndOk()
{
    if (ShownProcedureCompiles())
        CHHScriptViewBase::OnObjectListSelEndOk();
}

void CHyperScriptView::OnProcedureListSelEndOk()
{
    if (ShownProcedureCompiles())
        CHHScriptViewBase::OnProcedureListSelEndOk();
}

// --- breakpoints while the form runs ---

int CHyperScriptView::NotifyClient(DWORD_PTR a1, DWORD_PTR a2, DWORD_PTR a3, DWORD_PTR a4, DWORD_PTR a5,
                                   DWORD_PTR a6)
{
    (void)a4, (void)a5;
    CHyperView* view = m_pDesignView;
    if (!view || view->IsDesignMode() || !view->GetScriptContext())
        return 0;
    const CString object = a1 ? CString(reinterpret_cast<const char*>(a1)) : CString();
    const CString procedure = a2 ? CString(reinterpret_cast<const char*>(a2)) : CString();
    const LONG line = static_cast<LONG>(a3);
    for (int i = 0; i < view->GetCodeSegmentCount(); ++i) {
        const CCodeSegment* segment = view->GetCodeSegment(i);
        if (segment && HyperCompareNoCase(segment->strObjectCode, object) == 0 &&
            HyperCompareNoCase(segment->strProcedure, procedure) == 0)
            SetScriptLineBreakpoint(view->GetScriptContext(), static_cast<ULONG>(segment->nFirstLine + line),
                                    a6 != 0);
    }
    return 0;
}

// --- the procedures of a form object ---

void CHyperScriptView::GetObjectProcedures(const CHHScriptObjectEntry& entry, CStringArray& names)
{
    // Kind-2 objects would list the events of their type information; the
    // host objects here carry none, so they list nothing of their own.
    if (CHyperBaseOb* object = FormObjectOf(entry)) {
        CHyperRecordArray events;
        object->GetEventTable(events);
        for (int i = 0; i < events.GetSize(); ++i) {
            const HyperEventRecord* record = events.GetRecord(i);
            if (!record || !record->value || record->returnType == 0 || !record->value->IsScript())
                continue;
            CString name;
            record->value->GetEventName(&name, static_cast<int>(record->eventNameId));
            names.Add(name);
        }
    }
    CHHScriptViewBase::GetObjectProcedures(entry, names);
}

// The first event whose name matches, ignoring case, supplies the texts; object code "Button1" and
// event "Click" give the name "Button1_Click". On FALSE the four output strings are left
// untouched.
BOOL CHyperScriptView::BuildTexts(const CHHScriptObjectEntry& entry, const CString& procName, CString* header,
                                  CString* prologue, CString* epilogue, CString* footer)
{
    CHyperBaseOb* object = FormObjectOf(entry);
    if (!object)
        return FALSE;
    CHyperRecordArray events;
    object->GetEventTable(events);
    for (int i = 0; i < events.GetSize(); ++i) {
        const HyperEventRecord* record = events.GetRecord(i);
        if (!record || !record->value)
            continue;
        CString event;
        record->value->GetEventName(&event, static_cast<int>(record->eventNameId));
        if (HyperCompareNoCase(event, procName) != 0)
            continue;
        CString arguments;
        record->value->GetArgumentList(&arguments, static_cast<int>(record->eventNameId));
        BuildProcedureTexts(object, record->returnType, object->GetObjectCode() + "_" + event, arguments, header,
                            prologue, epilogue, footer);
        return TRUE;
    }
    return FALSE;
}

CString CHyperScriptView::GetObjectProcedureHeader(const CHHScriptObjectEntry& entry, const CString& procName)
{
    if (entry.m_nKind == kScriptEntryFormObject) {
        CString header, prologue, epilogue, footer;
        if (!BuildTexts(entry, procName, &header, &prologue, &epilogue, &footer))
            return CString();
        // An empty prologue must add no line break, or the lines of the body below would be
        // counted one too far down.
        if (!prologue.IsEmpty())
            header += kCrLf + prologue;
        return header;
    }
    if (entry.m_nKind == kScriptEntryObjectFirst) {
        CString header;
        header.Format("%s%s_%s%s", "Sub ", static_cast<LPCTSTR>(entry.m_strName), static_cast<LPCTSTR>(procName),
                      "()");
        return header;
    }
    return CHHScriptViewBase::GetObjectProcedureHeader(entry, procName);
}

CString CHyperScriptView::GetObjectProcedureFooter(const CHHScriptObjectEntry& entry, const CString& procName)
{
    if (entry.m_nKind == kScriptEntryFormObject) {
        CString header, prologue, epilogue, footer;
        if (!BuildTexts(entry, procName, &header, &prologue, &epilogue, &footer))
            return CString();
        // The closing lines mirror the opening ones: epilogue first, then the footer, again with
        // no blank line for an empty one.
        if (!footer.IsEmpty())
            epilogue += kCrLf + footer;
        return epilogue;
    }
    if (entry.m_nKind == kScriptEntryObjectFirst)
        return CString("End ") + "Sub ";
    return CHHScriptViewBase::GetObjectProcedureFooter(entry, procName);
}

// Form objects are listed even with no events, while objects of the first kind need at least one
// procedure name.
BOOL CHyperScriptView::IsObjectListed(const CHHScriptObjectEntry& entry)
{
    if (entry.m_nKind == kScriptEntryFormObject)
        return TRUE;
    if (entry.m_nKind == kScriptEntryObjectFirst) {
        CStringArray events;
        GetObjectProcedures(entry, events);
        return events.GetSize() > 0;
    }
    return CHHScriptViewBase::IsObjectListed(entry);
}

// --- member lists and tips ---

WordContext CHyperScriptView::ResolveThis(const WordContext& context)
{
    WordContext resolved = context;
    if (resolved.qualifier.CompareNoCase(AfxLoadString(kIdsThisName)) == 0)
        resolved.qualifier = GetSelectedObject();
    return resolved;
}

void CHyperScriptView::GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind)
{
    if (!m_pDesignView)
        return;
    m_pDesignView->ShowMemberList(ResolveThis(context).qualifier, items, kind);
}

CString CHyperScriptView::GetSignatureText(const WordContext& context)
{
    CString text;
    if (m_pDesignView)
        m_pDesignView->GetMemberTip(&text, ResolveThis(context));
    return text;
}
