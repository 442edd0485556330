// The script view's display: what the edit control shows in each view mode,
// how procedures are found or created and shown, how edits flow back into
// the records, navigation and the lists following the caret.

#include "scripthost/view/ScriptViewBase.h"

#include <algorithm>

BOOL CHHScriptViewBase::FindOrAddProcedure(const CString& objectName, const CString& procName,
                                           CHHScriptObjectRec*& object, CHHScriptProcRec*& proc, int& objectOffset,
                                           int& procOffset, const CString* defaultBody)
{
    objectOffset = 0;
    procOffset = 0;
    int index = 0;
    BOOL found = FALSE;
    for (; index < m_records.GetSize(); ++index) {
        const int order = CompareNames(m_records[index].m_strName, objectName);
        if (order >= 0) {
            found = order == 0;
            break;
        }
        objectOffset += m_records[index].GetTextLength();
    }
    if (!found) {
        if (m_bReadOnly)
            return FALSE;
        CHHScriptObjectRec fresh;
        fresh.m_strName = objectName;
        m_records.InsertAt(index, fresh);
    }
    CHHScriptObjectRec& rec = m_records.ElementAt(index);
    const BOOL caseSensitive = IsCaseSensitive();
    int p = 0;
    for (; p < rec.m_procs.GetSize(); ++p) {
        const int order = CompareScriptNames(rec.m_procs[p].m_strName, procName, caseSensitive);
        if (order == 0) {
            object = &rec;
            proc = &rec.m_procs[p];
            return TRUE;
        }
        if (order > 0)
            break;
        procOffset += rec.m_procs[p].GetTextLength();
    }
    if (m_bReadOnly)
        return FALSE;
    CHHScriptProcRec fresh;
    fresh.m_strName = procName;
    fresh.m_strHeader = GetProcedureHeader(objectName, procName) + "\r\n";
    fresh.m_strBody = (defaultBody ? *defaultBody : GetDefaultProcedureBody(objectName, procName)) + "\r\n";
    fresh.m_strFooter = GetProcedureFooter(objectName, procName) + "\r\n";
    fresh.ComputeLengths();
    // The questions above may have registered or removed records: find the object again.
    CHHScriptObjectRec* again = FindObjectRecord(objectName);
    if (!again)
        return FALSE;
    again->InsertProcedure(p, fresh);
    object = again;
    proc = &again->m_procs[p];
    return FALSE;
}

void CHHScriptViewBase::HandOverLayout(int objectOffset, int procOffset)
{
    CScriptViewEditCtrl* edit = GetEditControl();
    if (m_nViewMode == kScriptFullView) {
        edit->SetScriptLayout(&m_records, CString(), CString(), 0);
        return;
    }
    // The records' own spelling of the names, which the control compares byte for byte.
    CHHScriptObjectRec* rec = FindObjectRecord(m_strCurrentObject);
    const CString objectName = rec ? rec->m_strName : m_strCurrentObject;
    if (m_nViewMode == kScriptObjectView) {
        edit->SetScriptLayout(&m_records, objectName, CString(), objectOffset);
        return;
    }
    CString procName = m_strCurrentProcedure;
    if (rec) {
        BOOL found = FALSE;
        const int p = FindProcIndex(*rec, m_strCurrentProcedure, IsCaseSensitive(), found);
        if (found)
            procName = rec->m_procs[p].m_strName;
    }
    edit->SetScriptLayout(&m_records, objectName, procName, objectOffset + procOffset);
}

BOOL CHHScriptViewBase::ShowProcedure(const CString& objectName, const CString& procName)
{
    CHHScriptObjectRec* object = nullptr;
    CHHScriptProcRec* proc = nullptr;
    int objectOffset = 0;
    int procOffset = 0;
    const BOOL found = FindOrAddProcedure(objectName, procName, object, proc, objectOffset, procOffset, nullptr);
    if (!found) {
        if (m_bReadOnly || !proc)
            return FALSE;
        proc->m_bDirty = TRUE;
        object->m_bDirty = TRUE;
    }
    const BOOL created = !found;
    CScriptViewEditCtrl* edit = GetEditControl();
    long caret = proc->m_nHeaderLength + std::min(proc->m_nBodyLength, 1);
    if (m_nViewMode == kScriptProcedureView) {
        ClearShownFlags();
        object->m_bShown = TRUE;
        proc->m_bShown = TRUE;
        m_strCurrentObject = objectName;
        m_strCurrentProcedure = procName;
        HandOverLayout(objectOffset, procOffset);
        edit->SetText(proc->GetText());
    } else if (m_nViewMode == kScriptObjectView) {
        m_strCurrentProcedure.Empty();
        if (m_strCurrentObject != objectName) {
            ClearShownFlags();
            object->m_bShown = TRUE;
            CString text;
            for (int p = 0; p < object->m_procs.GetSize(); ++p) {
                object->m_procs[p].m_bShown = TRUE;
                text += object->m_procs[p].GetText();
            }
            m_strCurrentObject = objectName;
            HandOverLayout(objectOffset, procOffset);
            edit->SetText(text);
        } else {
            m_strCurrentObject = objectName;
            HandOverLayout(objectOffset, procOffset);
            if (created) {
                object->m_bShown = TRUE;
                proc->m_bShown = TRUE;
                edit->InsertText(proc->GetText(), procOffset);
            }
        }
        caret += procOffset;
    } else {
        // The text is rebuilt after another mode or a reset, and after a mode
        // switch that emptied it (nothing shown then).
        const BOOL rebuild = !m_strCurrentObject.IsEmpty() || !AnyRecordShown();
        m_strCurrentObject.Empty();
        m_strCurrentProcedure.Empty();
        HandOverLayout(objectOffset, procOffset);
        if (rebuild) {
            ClearShownFlags();
            CString text;
            for (int i = 0; i < m_records.GetSize(); ++i) {
                CHHScriptObjectRec& rec = m_records.ElementAt(i);
                rec.m_bShown = TRUE;
                for (int p = 0; p < rec.m_procs.GetSize(); ++p) {
                    rec.m_procs[p].m_bShown = TRUE;
                    text += rec.m_procs[p].GetText();
                }
            }
            edit->SetText(text);
        } else if (created) {
            object->m_bShown = TRUE;
            proc->m_bShown = TRUE;
            edit->InsertText(proc->GetText(), objectOffset + procOffset);
        }
        caret += objectOffset + procOffset;
    }
    edit->GoToLine(0, static_cast<int>(caret));
    return TRUE;
}

BOOL CHHScriptViewBase::AnyRecordShown() const
{
    for (int i = 0; i < m_records.GetSize(); ++i)
        if (m_records[i].m_bShown)
            return TRUE;
    return FALSE;
}

void CHHScriptViewBase::ClearShownFlags()
{
    for (int i = 0; i < m_records.GetSize(); ++i) {
        CHHScriptObjectRec& rec = m_records.ElementAt(i);
        if (!rec.m_bShown)
            continue;
        rec.m_bShown = FALSE;
        for (int p = 0; p < rec.m_procs.GetSize(); ++p)
            rec.m_procs[p].m_bShown = FALSE;
    }
}

void CHHScriptViewBase::DeleteShownText(long start, long length)
{
    if (m_pEditCtrl && m_pEditCtrl->GetSafeHwnd())
        m_pEditCtrl->DeleteRange(MakeCharRange(start, start + length));
}

void CHHScriptViewBase::SyncFromEditor(BOOL removeBlank)
{
    CScriptViewEditCtrl* edit = m_pEditCtrl && m_pEditCtrl->GetSafeHwnd() ? m_pEditCtrl : nullptr;
    long p = 0;
    for (int i = 0; i < m_records.GetSize();) {
        CHHScriptObjectRec& rec = m_records.ElementAt(i);
        if (!rec.m_bShown) {
            ++i;
            continue;
        }
        // A blank procedure goes whenever blanks are removed, dirty or not: a
        // snapshot taken right after a new procedure was shown has read its
        // body back already.
        BOOL changed = rec.m_bDirty;
        for (int j = 0; j < rec.m_procs.GetSize();) {
            CHHScriptProcRec& proc = rec.m_procs[j];
            if (!proc.m_bShown && !proc.m_bDirty) {
                ++j;
                continue;
            }
            CString body = proc.m_strBody;
            if (proc.m_bDirty && edit) {
                const long bodyStart = p + proc.m_nHeaderLength;
                body = edit->GetRangeText(MakeCharRange(bodyStart, bodyStart + proc.m_nBodyLength));
            }
            if (removeBlank && IsBlankScriptText(body)) {
                if (edit)
                    DeleteShownText(p, proc.GetTextLength());
                rec.RemoveProcedure(j);
                changed = TRUE;
                continue;
            }
            if (proc.m_bDirty) {
                proc.m_strBody = body;
                proc.m_nBodyLength = body.GetLength();
                proc.m_bDirty = FALSE;
            }
            p += proc.GetTextLength();
            ++j;
        }
        if (!changed) {
            ++i;
            continue;
        }
        // The totals follow the bodies read back.
        rec.m_nBodyTotal = 0;
        rec.m_nFrameTotal = 0;
        for (int j = 0; j < rec.m_procs.GetSize(); ++j) {
            rec.m_nBodyTotal += rec.m_procs[j].m_nBodyLength;
            rec.m_nFrameTotal += rec.m_procs[j].GetFrameLength();
        }
        if (!rec.m_procs.IsEmpty()) {
            rec.m_bDirty = FALSE;
            ++i;
            continue;
        }
        const CString name = rec.m_strName;
        const BOOL orphan = rec.m_bOrphan;
        m_records.RemoveAt(i);
        if (orphan)
            RemoveObject(name);
    }
}

CHHScriptProcRec* CHHScriptViewBase::LocateProcedure(const CString& objectName, const CString& procName, int& offset)
{
    offset = 0;
    const BOOL caseSensitive = IsCaseSensitive();
    for (int i = 0; i < m_records.GetSize(); ++i) {
        CHHScriptObjectRec& rec = m_records.ElementAt(i);
        if (CompareScriptNames(rec.m_strName, objectName, caseSensitive) != 0) {
            if (rec.m_bShown)
                for (int p = 0; p < rec.m_procs.GetSize(); ++p)
                    if (rec.m_procs[p].m_bShown)
                        offset += rec.m_procs[p].GetTextLength();
            continue;
        }
        for (int p = 0; p < rec.m_procs.GetSize(); ++p) {
            CHHScriptProcRec& proc = rec.m_procs[p];
            if (CompareScriptNames(proc.m_strName, procName, caseSensitive) == 0)
                return &proc;
            if (proc.m_bShown)
                offset += proc.GetTextLength();
        }
        return nullptr;
    }
    return nullptr;
}

BOOL CHHScriptViewBase::GoToProcedure(LPCTSTR objectName, LPCTSTR procName, BOOL exact)
{
    SyncFromEditor(!m_bReadOnly);
    CString object = objectName ? CString(objectName) : CString();
    CString procedure = procName ? CString(procName) : CString();
    if (m_records.IsEmpty() && m_bReadOnly)
        return FALSE;
    if (!object.IsEmpty() && FindObjectItem(object) < 0)
        object.Empty();
    if (!object.IsEmpty()) {
        if (!FindObjectRecord(object) && m_bReadOnly) {
            if (exact)
                return FALSE;
            object = m_records[0].m_strName;
            procedure.Empty();
        }
    } else {
        if (exact)
            return FALSE;
        if (!m_records.IsEmpty()) {
            object = m_records[0].m_strName;
        } else {
            if (!m_objectList.GetSafeHwnd() || m_objectList.GetCount() <= 0)
                return FALSE;
            object = ItemText(m_objectList, 0);
        }
        procedure.Empty();
    }
    if (procedure.IsEmpty() && !m_strDefaultProcedure.IsEmpty())
        procedure = m_strDefaultProcedure;
    CStringArray offered;
    GetProcedureNames(object, offered);
    if (offered.IsEmpty())
        return FALSE;
    const CHHScriptObjectRec* rec = FindObjectRecord(object);
    const auto firstProcedure = [&]() -> CString {
        if (rec && !rec->m_procs.IsEmpty())
            return rec->m_procs[0].m_strName;
        return offered[0];
    };
    if (!procedure.IsEmpty()) {
        BOOL isOffered = FALSE;
        for (int i = 0; i < offered.GetSize() && !isOffered; ++i)
            isOffered = offered[i] == procedure;
        if (!isOffered) {
            if (exact)
                return FALSE;
            procedure = firstProcedure();
        } else if (m_bReadOnly) {
            BOOL hasRecord = FALSE;
            for (int p = 0; rec && p < rec->m_procs.GetSize() && !hasRecord; ++p)
                hasRecord = CompareNames(rec->m_procs[p].m_strName, procedure) == 0;
            if (!hasRecord) {
                if (exact)
                    return FALSE;
                procedure = firstProcedure();
            }
        }
    } else {
        if (exact)
            return FALSE;
        procedure = firstProcedure();
    }
    CScriptViewEditCtrl* edit = GetEditControl();
    edit->LockRedraw();
    const BOOL shown = ShowProcedure(object, procedure);
    edit->UnlockRedraw();
    if (shown) {
        const int item = FindObjectItem(object);
        if (item >= 0) {
            m_objectList.SetCurSel(item);
            FillProcedureList(object);
            const int procItem = FindProcedureItem(procedure);
            if (procItem >= 0)
                m_procedureList.SetCurSel(procItem);
        }
    }
    TakeBackup();
    return shown;
}

void CHHScriptViewBase::TrackCaret()
{
    if (m_nViewMode == kScriptProcedureView || !m_pEditCtrl || !m_pEditCtrl->GetSafeHwnd())
        return;
    long selStart = 0;
    long selEnd = 0;
    m_pEditCtrl->GetSel(selStart, selEnd);
    const long p = m_pEditCtrl->LineIndex(m_pEditCtrl->LineFromChar(selStart));
    long base = 0;
    for (int i = 0; i < m_records.GetSize(); ++i) {
        CHHScriptObjectRec& rec = m_records.ElementAt(i);
        if (m_nViewMode == kScriptObjectView && CompareNames(rec.m_strName, m_strCurrentObject) != 0)
            continue;
        if (p >= base + rec.GetTextLength()) {
            base += rec.GetTextLength();
            continue;
        }
        // The record's procedures may change while the lists are filled: keep names.
        const CString objectName = rec.m_strName;
        if (GetSelectedObject() != objectName) {
            const int item = FindObjectItem(objectName);
            if (item >= 0)
                m_objectList.SetCurSel(item);
            FillProcedureList(objectName);
        }
        const CHHScriptObjectRec* again = FindObjectRecord(objectName);
        long sum = 0;
        for (int j = 0; again && j < again->m_procs.GetSize(); ++j) {
            sum += again->m_procs[j].GetTextLength();
            if (p < base + sum) {
                const CString procName = again->m_procs[j].m_strName;
                if (GetSelectedProcedure() != procName) {
                    const int item = FindProcedureItem(procName);
                    if (item >= 0)
                        m_procedureList.SetCurSel(item);
                }
                break;
            }
        }
        return;
    }
}

void CHHScriptViewBase::FillProcedureList(const CString& objectName)
{
    if (!m_procedureList.GetSafeHwnd())
        return;
    m_procedureList.ResetContent();
    CStringArray names;
    GetProcedureNames(objectName, names);
    for (int i = 0; i < names.GetSize(); ++i)
        AddListItem(m_procedureList, names[i], 0);
}

int CHHScriptViewBase::FindObjectItem(const CString& name)
{
    if (!m_objectList.GetSafeHwnd())
        return -1;
    for (int i = 0; i < m_objectList.GetCount(); ++i)
        if (CompareNames(ItemText(m_objectList, i), name) == 0)
            return i;
    return -1;
}

int CHHScriptViewBase::FindProcedureItem(const CString& name)
{
    if (!m_procedureList.GetSafeHwnd())
        return -1;
    for (int i = 0; i < m_procedureList.GetCount(); ++i)
        if (CompareNames(ItemText(m_procedureList, i), name) == 0)
            return i;
    return -1;
}

void CHHScriptViewBase::OnObjectListFocus()
{
    m_strObjectTextAtFocus = GetSelectedObject();
    m_strProcedureTextAtFocus = GetSelectedProcedure();
}

void CHHScriptViewBase::OnProcedureListFocus()
{
    OnObjectListFocus();
}

void CHHScriptViewBase::OnObjectListSelEndOk()
{
    const CString object = GetSelectedObject();
    if (object.IsEmpty())
        return;
    if (object != m_strObjectTextAtFocus)
        GoToProcedure(object, nullptr, FALSE);
    m_strObjectTextAtFocus.Empty();
    if (m_pEditCtrl && m_pEditCtrl->GetSafeHwnd())
        m_pEditCtrl->SetFocus();
}

void CHHScriptViewBase::OnProcedureListSelEndOk()
{
    const CString object = GetSelectedObject();
    const CString procedure = GetSelectedProcedure();
    if (!object.IsEmpty() && !procedure.IsEmpty() && procedure != m_strProcedureTextAtFocus)
        GoToProcedure(object, procedure, TRUE);
    m_strProcedureTextAtFocus.Empty();
    if (m_pEditCtrl && m_pEditCtrl->GetSafeHwnd())
        m_pEditCtrl->SetFocus();
}
