#include "scripthost/view/ScriptViewEditCtrl.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/Formater.h"
#include "scripthost/view/ScriptRecords.h"
#include "scripthost/view/ScriptViewBase.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScriptViewEditCtrl, CScriptEditCtrl)
IMPLEMENT_DYNAMIC(CProcedureTextSnapshot, CEditUndoAction)
IMPLEMENT_DYNAMIC(CPressButton, CButton)

BEGIN_MESSAGE_MAP(CScriptViewEditCtrl, CScriptEditCtrl)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(kRichEditPaintOver, OnPaintOver)
    ON_MESSAGE(kMsgCheckProcedureChange, OnCheckProcedureChange)
    ON_COMMAND(kCmdRevertToBackup, OnRevertCommand)
    ON_UPDATE_COMMAND_UI(kCmdRevertToBackup, OnUpdateRevert)
    ON_COMMAND(kCmdCheckSyntax, OnCheckSyntaxCommand)
    ON_UPDATE_COMMAND_UI(kCmdCheckSyntax, OnUpdateCheckSyntax)
END_MESSAGE_MAP()

CScriptViewEditCtrl::CScriptViewEditCtrl(CHHScriptViewBase* view) : m_pView(view)
{
    SetContextMenu(kScriptViewContextMenu);
}

CScriptViewEditCtrl::~CScriptViewEditCtrl() = default;

void CScriptViewEditCtrl::SetScriptLayout(CHHScriptObjectArray* records, const CString& shownObject,
                                          const CString& shownProcedure, int baseOffset)
{
    m_pRecords = records;
    m_strShownObject = shownObject;
    m_strShownProcedure = shownProcedure;
    m_nBaseOffset = baseOffset;
    // The marks in the margin depend on the layout.
    InvalidateMargin();
}

template <class VISIT>
void CScriptViewEditCtrl::ForEachShownProcedure(VISIT&& visit) const
{
    if (!m_pRecords)
        return;
    long start = 0;
    for (int i = 0; i < m_pRecords->GetSize(); ++i) {
        CHHScriptObjectRec& object = m_pRecords->ElementAt(i);
        if (!m_strShownObject.IsEmpty() && object.m_strName != m_strShownObject)
            continue;
        for (int p = 0; p < object.m_procs.GetSize(); ++p) {
            CHHScriptProcRec& proc = object.m_procs[p];
            if (!m_strShownProcedure.IsEmpty() && proc.m_strName != m_strShownProcedure)
                continue;
            if (visit(object, proc, start))
                return;
            start += proc.GetTextLength();
        }
        if (!m_strShownObject.IsEmpty())
            return;
    }
}

long CScriptViewEditCtrl::FindProcedureAt(long start, long end, CHHScriptProcRec*& proc,
                                          CHHScriptObjectRec*& object) const
{
    proc = nullptr;
    object = nullptr;
    long found = 0;
    ForEachShownProcedure([&](CHHScriptObjectRec& o, CHHScriptProcRec& p, long procStart) {
        if (start <= procStart + p.GetTextLength() && end >= procStart) {
            proc = &p;
            object = &o;
            found = procStart;
            return true;
        }
        return false;
    });
    return found;
}

long CScriptViewEditCtrl::FindProcedure(const CString& objectName, const CString& procName, CHHScriptProcRec*& proc,
                                        CHHScriptObjectRec*& object) const
{
    proc = nullptr;
    object = nullptr;
    long found = 0;
    ForEachShownProcedure([&](CHHScriptObjectRec& o, CHHScriptProcRec& p, long procStart) {
        if (o.m_strName == objectName && p.m_strName == procName) {
            proc = &p;
            object = &o;
            found = procStart;
            return true;
        }
        return false;
    });
    return found;
}

void CScriptViewEditCtrl::ProcedureAtSelection(CString& objectName, CString& procName) const
{
    long start = 0;
    long end = 0;
    GetSel(start, end);
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    FindProcedureAt(start, end, proc, object);
    objectName = object ? object->m_strName : CString();
    procName = proc ? proc->m_strName : CString();
}

void CScriptViewEditCtrl::DrawProcedureSeparators(CDC& dc)
{
    if (!m_bDrawSeparators || !m_pRecords || !m_strShownObject.IsEmpty() || !m_strShownProcedure.IsEmpty() ||
        !GetSafeHwnd())
        return;
    const long firstVisible = LineIndex(GetFirstVisibleLine());
    CRect client;
    GetClientRect(&client);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    CPen* oldPen = dc.SelectObject(&pen);
    long start = 0;
    for (int i = 0; i < m_pRecords->GetSize(); ++i) {
        const CHHScriptObjectRec& object = m_pRecords->ElementAt(i);
        for (int p = 0; p < object.m_procs.GetSize(); ++p) {
            if (start > firstVisible) {
                const CPoint at = PosFromChar(static_cast<UINT>(start));
                if (at.y > client.bottom) {
                    dc.SelectObject(oldPen);
                    return;
                }
                dc.MoveTo(client.left, at.y - 4);
                dc.LineTo(client.right, at.y - 4);
                if (p == 0) {
                    dc.MoveTo(client.left, at.y - 6);
                    dc.LineTo(client.right, at.y - 6);
                }
            }
            start += object.m_procs[p].GetTextLength();
        }
    }
    dc.SelectObject(oldPen);
}

BOOL CScriptViewEditCtrl::Colorize(const WORD* text, int count, WORD* classes)
{
    if (count <= 0)
        return TRUE;
    if (m_pView && m_pView->ColorizeText(text, count, classes)) {
        if (CHHFormater* formater = GetFormater())
            formater->ClassifyWords(text, count, classes);
        return TRUE;
    }
    return CScriptEditCtrl::Colorize(text, count, classes);
}

void CScriptViewEditCtrl::OnCaretLineChanged(int line, long position)
{
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->SendMessage(kMsgScriptCaretMoved, static_cast<WPARAM>(line), static_cast<LPARAM>(position));
}

void CScriptViewEditCtrl::OnTextChanged(BOOL removed, long start, long end)
{
    if (m_bBulk)
        return;
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    const long procStart = FindProcedureAt(start, end, proc, object);
    if (proc) {
        proc->m_bDirty = TRUE;
        object->m_bDirty = TRUE;
        const int changed = static_cast<int>(end - start);
        if (changed > 0) {
            const int delta = removed ? -changed : changed;
            proc->m_nBodyLength += delta;
            object->m_nBodyTotal += delta;
            // The marks move as every line mark of the control does.
            CHHLineMarkArray& marks = proc->m_marks;
            for (int m = marks.GetSize() - 1; m >= 0; --m) {
                long p = procStart + marks[m].position;
                if (removed) {
                    if (start < p - 1 && p < end) {
                        marks.RemoveAt(m);
                        continue;
                    }
                    if (p > start)
                        p -= changed;
                } else if (p >= start) {
                    p += changed;
                }
                marks[m].position = static_cast<int>(p - procStart);
            }
            const int firstLine = LineFromChar(procStart);
            BOOL lineChanged = FALSE;
            for (int m = 0; m < marks.GetSize(); ++m) {
                LineMark& mark = marks[m];
                const int line = LineFromChar(procStart + mark.position);
                mark.position = static_cast<int>(LineIndex(line) - procStart);
                if (line - firstLine != mark.line) {
                    mark.line = line - firstLine;
                    lineChanged = TRUE;
                }
            }
            if (lineChanged) {
                for (int m = 0; m < marks.GetSize(); ++m)
                    for (int n = marks.GetSize() - 1; n > m; --n)
                        if (marks[n].line == marks[m].line) {
                            marks[m].bits |= marks[n].bits;
                            marks.RemoveAt(n);
                        }
            }
        }
    }
    if (end - start > 1)
        Invalidate();
    SetModified(TRUE);
    NotifyDocumentModified();
}

void CScriptViewEditCtrl::RecordUndo(long start, long end, int kind)
{
    (void)kind;
    GetUndoManager().AddAction(new CProcedureTextSnapshot(this, start, end), TRUE);
}

int CScriptViewEditCtrl::GetLineMarks(int line)
{
    const long lineStart = LineIndex(line);
    if (lineStart < 0)
        return 0;
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    const long procStart = FindProcedureAt(lineStart, lineStart, proc, object);
    if (!proc)
        return 0;
    const int relative = line - LineFromChar(procStart);
    for (int m = 0; m < proc->m_marks.GetSize(); ++m)
        if (proc->m_marks[m].line == relative)
            return proc->m_marks[m].bits;
    return 0;
}

void CScriptViewEditCtrl::ReportBreakpoint(const CHHScriptObjectRec& object, const CHHScriptProcRec& proc,
                                           const LineMark& mark, long procStart, BOOL set)
{
    if (!m_pView)
        return;
    m_pView->NotifyClient(reinterpret_cast<DWORD_PTR>(object.m_strName.GetString()),
                          reinterpret_cast<DWORD_PTR>(proc.m_strName.GetString()), static_cast<DWORD_PTR>(mark.line),
                          static_cast<DWORD_PTR>(mark.position), static_cast<DWORD_PTR>(procStart + m_nBaseOffset),
                          static_cast<DWORD_PTR>(set));
}

int CScriptViewEditCtrl::SetLineMarks(int line, int bits, int operation)
{
    const int lineCount = GetLineCount();
    if (line == -1) {
        long start = 0;
        long end = 0;
        GetSel(start, end);
        line = LineFromChar(start);
    }
    if (line < 0 || line >= lineCount)
        return lineCount;
    const long lineStart = LineIndex(line);
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    const long procStart = FindProcedureAt(lineStart, lineStart, proc, object);
    if (!proc)
        return lineCount;
    if (operation != kMarksClear && lineStart >= procStart + proc->GetTextLength() - 2)
        return lineCount;
    const int relative = line - LineFromChar(procStart);
    CHHLineMarkArray& marks = proc->m_marks;
    int index = -1;
    for (int m = 0; m < marks.GetSize() && index < 0; ++m)
        if (marks[m].line == relative)
            index = m;
    if (index >= 0) {
        LineMark& mark = marks[index];
        if (operation == kMarksClear)
            mark.bits &= ~bits;
        else if (operation == kMarksSet)
            mark.bits |= bits;
        else
            mark.bits ^= bits;
        if (bits & kMarkBreakpoint)
            ReportBreakpoint(*object, *proc, mark, procStart, (mark.bits & kMarkBreakpoint) != 0);
        if (mark.bits == 0)
            marks.RemoveAt(index);
    } else if (operation != kMarksClear) {
        LineMark mark;
        mark.line = relative;
        mark.position = static_cast<int>(lineStart - procStart);
        mark.bits = bits;
        if (bits & kMarkBreakpoint)
            ReportBreakpoint(*object, *proc, mark, procStart, TRUE);
        marks.Add(mark);
    }
    InvalidateMargin();
    return lineCount;
}

void CScriptViewEditCtrl::ClearLineMarks(int bits)
{
    ForEachShownProcedure([&](CHHScriptObjectRec& object, CHHScriptProcRec& proc, long procStart) {
        CHHLineMarkArray& marks = proc.m_marks;
        for (int m = marks.GetSize() - 1; m >= 0; --m) {
            if (bits & kMarkBreakpoint)
                ReportBreakpoint(object, proc, marks[m], procStart, FALSE);
            marks[m].bits &= ~bits;
            if (marks[m].bits == 0)
                marks.RemoveAt(m);
        }
        return false;
    });
    InvalidateMargin();
}

void CScriptViewEditCtrl::GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind)
{
    if (m_pView)
        m_pView->GetMemberItems(context, items, kind);
}

CString CScriptViewEditCtrl::GetSignatureText(const WordContext& context)
{
    CString text = m_pView ? m_pView->GetSignatureText(context) : CString();
    if (text.IsEmpty())
        text = CScriptEditCtrl::GetSignatureText(context);
    return text;
}

CHARRANGE CScriptViewEditCtrl::GetEditableRange()
{
    CHARRANGE unrestricted{-1, 0};
    if (IsUndoInProgress() || !m_pRecords)
        return unrestricted;
    CHARRANGE range = m_askedRange;
    if (!m_bHasAskedRange)
        GetSel(range);
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    const long procStart = FindProcedureAt(range.cpMin, range.cpMax, proc, object);
    if (!proc || proc->m_bReadOnly)
        return CHARRANGE{0, 0};
    const long bodyStart = procStart + proc->m_nHeaderLength;
    return MakeCharRange(bodyStart, bodyStart + proc->m_nBodyLength);
}

BOOL CScriptViewEditCtrl::IsChangeRefused(ENPROTECTED* protectedInfo)
{
    // The editable range is that of the procedure the change falls into.
    m_bHasAskedRange = protectedInfo != nullptr;
    if (protectedInfo)
        m_askedRange = protectedInfo->chrg;
    const BOOL refused = CScriptEditCtrl::IsChangeRefused(protectedInfo);
    m_bHasAskedRange = FALSE;
    return refused;
}

void CScriptViewEditCtrl::NoteProcedureBeforeMove()
{
    // The widget moves the caret once the handler has returned: the
    // procedure reached is looked at when the posted check arrives, one
    // check per noted move.
    ProcedureNames before;
    ProcedureAtSelection(before.object, before.procedure);
    if (before.procedure.IsEmpty())
        return;
    m_movesToCheck.push_back(before);
    PostMessage(kMsgCheckProcedureChange);
}

LRESULT CScriptViewEditCtrl::OnCheckProcedureChange(WPARAM, LPARAM)
{
    if (m_movesToCheck.empty())
        return 0;
    const ProcedureNames before = m_movesToCheck.front();
    m_movesToCheck.pop_front();
    ProcedureNames after;
    ProcedureAtSelection(after.object, after.procedure);
    if ((before.procedure != after.procedure || before.object != after.object) && m_pView)
        m_pView->CheckProcedure(before.object, before.procedure);
    return 0;
}

void CScriptViewEditCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    if (ch == VK_PRIOR || ch == VK_NEXT || ch == VK_END || ch == VK_HOME || ch == VK_UP || ch == VK_DOWN)
        NoteProcedureBeforeMove();
    CScriptEditCtrl::OnKeyDown(ch, repeat, flags);
}

void CScriptViewEditCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    NoteProcedureBeforeMove();
    CScriptEditCtrl::OnLButtonDown(flags, point);
}

LRESULT CScriptViewEditCtrl::OnPaintOver(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // Every paint draws the whole text afresh, so the lines go on every paint.
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        DrawProcedureSeparators(*dc);
    return 0;
}

void CScriptViewEditCtrl::OnRevertCommand()
{
    if (m_pView)
        m_pView->RevertToBackup();
}

void CScriptViewEditCtrl::OnUpdateRevert(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_pView && m_pView->HasBackup());
}

void CScriptViewEditCtrl::OnCheckSyntaxCommand()
{
    if (m_pView)
        m_pView->CheckCurrentProcedure();
}

void CScriptViewEditCtrl::OnUpdateCheckSyntax(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

// ---------------------------------------------------------------------------

CProcedureTextSnapshot::CProcedureTextSnapshot(CScriptViewEditCtrl* ctrl, long start, long end) : m_pCtrl(ctrl)
{
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    ctrl->FindProcedureAt(start, end, proc, object);
    if (proc) {
        m_strObject = object->m_strName;
        m_strProcedure = proc->m_strName;
    }
}

BOOL CProcedureTextSnapshot::Capture(CString& body, CHARRANGE& selection) const
{
    if (m_strProcedure.IsEmpty())
        return FALSE;
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    const long procStart = m_pCtrl->FindProcedure(m_strObject, m_strProcedure, proc, object);
    if (!proc)
        return FALSE;
    const long bodyStart = procStart + proc->m_nHeaderLength;
    const long bodyEnd = std::max(bodyStart, bodyStart + proc->m_nBodyLength - 2);
    body = m_pCtrl->GetRangeText(MakeCharRange(bodyStart, bodyEnd));
    m_pCtrl->GetSel(selection);
    selection.cpMin -= procStart;
    selection.cpMax -= procStart;
    return TRUE;
}

BOOL CProcedureTextSnapshot::Do()
{
    return Capture(m_recordBody, m_recordSel);
}

BOOL CProcedureTextSnapshot::EnsureShown()
{
    CHHScriptViewBase* view = m_pCtrl->GetView();
    return view && view->GoToProcedure(m_strObject, m_strProcedure, TRUE);
}

BOOL CProcedureTextSnapshot::Undo()
{
    if (!Capture(m_undoBody, m_undoSel) && !(EnsureShown() && Capture(m_undoBody, m_undoSel)))
        return FALSE;
    return RestoreBody(m_recordBody, m_recordSel);
}

BOOL CProcedureTextSnapshot::Redo()
{
    if (RestoreBody(m_undoBody, m_undoSel))
        return TRUE;
    return EnsureShown() && RestoreBody(m_undoBody, m_undoSel);
}

BOOL CProcedureTextSnapshot::RestoreBody(const CString& body, const CHARRANGE& selection)
{
    CHHScriptProcRec* proc = nullptr;
    CHHScriptObjectRec* object = nullptr;
    const long procStart = m_pCtrl->FindProcedure(m_strObject, m_strProcedure, proc, object);
    if (!proc)
        return FALSE;
    CScriptViewEditCtrl& ctrl = *m_pCtrl;
    const BOOL wasInProgress = ctrl.IsUndoInProgress();
    ctrl.SetUndoInProgress(TRUE);
    ctrl.LockRedraw();
    ctrl.HideSelection(TRUE, FALSE);
    const long bodyStart = procStart + proc->m_nHeaderLength;
    if (proc->m_nBodyLength <= 0) {
        ctrl.SetSel(bodyStart, bodyStart);
        ctrl.ReplaceSel("\r\n");
        ctrl.SetSel(bodyStart, bodyStart);
    } else {
        ctrl.SetSel(bodyStart, std::max(bodyStart, bodyStart + proc->m_nBodyLength - 2));
    }
    ctrl.ReplaceSel(body);
    ctrl.SetSel(procStart + selection.cpMax, procStart + selection.cpMax);
    ctrl.PostMessage(WM_KEYDOWN, VK_LEFT, 0);
    ctrl.PostMessage(WM_KEYDOWN, VK_RIGHT, 0);
    ctrl.SetSel(procStart + selection.cpMin, procStart + selection.cpMax);
    ctrl.HideSelection(FALSE, FALSE);
    ctrl.UnlockRedraw();
    ctrl.SetUndoInProgress(wasInProgress);
    return TRUE;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPressButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

void CPressButton::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CPressButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
}
