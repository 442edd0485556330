// The script view's records: whole-record and per-procedure access, and the
// backup that "Revert to the last backup" restores.

#include "platform/vrdll/StringTable.h"
#include "scripthost/view/ScriptViewBase.h"

#include <algorithm>

int CHHScriptViewBase::FindRecordIndex(const CString& name, BOOL& found)
{
    found = FALSE;
    for (int i = 0; i < m_records.GetSize(); ++i) {
        const int order = CompareNames(m_records[i].m_strName, name);
        if (order >= 0) {
            found = order == 0;
            return i;
        }
    }
    return m_records.GetSize();
}

int CHHScriptViewBase::FindProcIndex(CHHScriptObjectRec& object, const CString& name, BOOL caseSensitive,
                                     BOOL& found)
{
    found = FALSE;
    for (int i = 0; i < object.m_procs.GetSize(); ++i) {
        const int order = CompareScriptNames(object.m_procs[i].m_strName, name, caseSensitive);
        if (order >= 0) {
            found = order == 0;
            return i;
        }
    }
    return object.m_procs.GetSize();
}

CHHScriptObjectRec* CHHScriptViewBase::FindObjectRecord(const CString& name)
{
    BOOL found = FALSE;
    const int index = FindRecordIndex(name, found);
    return found ? &m_records.ElementAt(index) : nullptr;
}

BOOL CHHScriptViewBase::SetObjectRecord(const CString& name, const CHHScriptObjectRec& record)
{
    BOOL found = FALSE;
    const int index = FindRecordIndex(name, found);
    if (found) {
        m_records.ElementAt(index).Assign(record);
    } else {
        m_records.InsertAt(index, CHHScriptObjectRec());
        m_records.ElementAt(index).Assign(record);
    }
    return TRUE;
}

BOOL CHHScriptViewBase::GetObjectRecord(const CString& name, CHHScriptObjectRec& record)
{
    if (!FindObjectRecord(name))
        return FALSE;
    SyncFromEditor(FALSE);
    const CHHScriptObjectRec* found = FindObjectRecord(name);
    if (!found)
        return FALSE;
    record.Assign(*found);
    return TRUE;
}

BOOL CHHScriptViewBase::SetProcedureText(LPCTSTR objectName, LPCTSTR procName, const CString& text,
                                         const CHHLineMarkArray* marks, BOOL readOnly, BOOL convert)
{
    const CString object = objectName ? CString(objectName) : AfxLoadString(kIdsGeneralObject);
    const CString proc = procName ? CString(procName) : AfxLoadString(kIdsDeclarations);
    return StoreProcedureText(object, proc, text, marks, readOnly, convert);
}

BOOL CHHScriptViewBase::StoreProcedureText(const CString& objectName, const CString& procName, const CString& text,
                                           const CHHLineMarkArray* marks, BOOL readOnly, BOOL convert)
{
    if (m_bReadOnly)
        return FALSE;
    CHHScriptObjectRec* object = nullptr;
    CHHScriptProcRec* proc = nullptr;
    int objectOffset = 0;
    int procOffset = 0;
    FindOrAddProcedure(objectName, procName, object, proc, objectOffset, procOffset, &text);
    if (!proc)
        return FALSE;
    if (marks) {
        if (convert) {
            for (int m = 0; m < marks->GetSize(); ++m) {
                LineMark mark = marks->GetAt(m);
                mark.line += 1;
                mark.position += proc->m_nHeaderLength;
                proc->m_marks.Add(mark);
            }
        } else {
            proc->m_marks.Copy(*marks);
        }
    }
    proc->m_bReadOnly = readOnly;
    return TRUE;
}

BOOL CHHScriptViewBase::GetProcedureText(LPCTSTR objectName, LPCTSTR procName, CString& text,
                                         CHHLineMarkArray* marks, BOOL convert)
{
    const CString object = objectName ? CString(objectName) : AfxLoadString(kIdsGeneralObject);
    const CString proc = procName ? CString(procName) : AfxLoadString(kIdsDeclarations);
    return FetchProcedureText(object, proc, text, marks, convert);
}

BOOL CHHScriptViewBase::FetchProcedureText(const CString& objectName, const CString& procName, CString& text,
                                           CHHLineMarkArray* marks, BOOL convert)
{
    text.Empty();
    if (marks)
        marks->RemoveAll();
    int offset = 0;
    const CHHScriptProcRec* proc = LocateProcedure(objectName, procName, offset);
    if (!proc)
        return FALSE;
    if (proc->m_bShown && proc->m_bDirty && m_pEditCtrl && m_pEditCtrl->GetSafeHwnd()) {
        const long bodyStart = offset + proc->m_nHeaderLength;
        text = m_pEditCtrl->GetRangeText(MakeCharRange(bodyStart, bodyStart + std::max(0, proc->m_nBodyLength - 2)));
    } else {
        text = proc->m_strBody.Left(std::max(0, proc->m_strBody.GetLength() - 2));
    }
    if (IsBlankScriptText(text))
        return FALSE;
    if (!marks)
        return TRUE;
    for (int m = 0; m < proc->m_marks.GetSize(); ++m) {
        LineMark mark = proc->m_marks[m];
        if (convert) {
            if (mark.line <= 0)
                continue;
            mark.line -= 1;
            mark.position -= proc->m_nHeaderLength;
        }
        marks->Add(mark);
    }
    return TRUE;
}

void CHHScriptViewBase::SnapshotRecords(CHHScriptObjectArray& records)
{
    SyncFromEditor(FALSE);
    records.RemoveAll();
    for (int i = 0; i < m_records.GetSize(); ++i)
        records.AddCopy(m_records[i]);
}

void CHHScriptViewBase::RestoreRecords(const CHHScriptObjectArray& records)
{
    CScriptViewEditCtrl* edit = GetEditControl();
    edit->SetScriptLayout(nullptr, CString(), CString(), 0);
    if (edit->GetSafeHwnd())
        edit->SetText("");
    // The records to restore may be the backup, never the records themselves.
    CHHScriptObjectArray copy;
    for (int i = 0; i < records.GetSize(); ++i)
        copy.AddCopy(records[i]);
    m_records.RemoveAll();
    for (int i = 0; i < copy.GetSize(); ++i) {
        CHHScriptObjectRec& rec = m_records.ElementAt(m_records.AddCopy(copy[i]));
        // The edit control is empty now: nothing restored is shown or waits there.
        rec.m_bShown = rec.m_bDirty = FALSE;
        for (int p = 0; p < rec.m_procs.GetSize(); ++p)
            rec.m_procs[p].m_bShown = rec.m_procs[p].m_bDirty = FALSE;
        // The entry an earlier restore made for an orphan does not make the
        // object known: the record stays an orphan, so that it leaves the
        // registry with its last procedure.
        CHHScriptObjectEntry entry;
        if (LookupObject(rec.m_strName, entry) && !(entry.m_nKind == kScriptEntryNone && entry.m_bAlwaysListed))
            continue;
        // An object the registry no longer knows stays reachable in the object list.
        rec.m_bOrphan = TRUE;
        CHHScriptObjectEntry orphan;
        orphan.m_strName = rec.m_strName;
        orphan.m_dwFlags = kScriptEntryUnlisted;
        orphan.m_bAlwaysListed = TRUE;
        RegisterObject(orphan);
    }
}

void CHHScriptViewBase::TakeBackup()
{
    SnapshotRecords(m_backup);
    m_bBackupValid = TRUE;
}

void CHHScriptViewBase::DiscardBackup()
{
    m_backup.RemoveAll();
    m_bBackupValid = FALSE;
}

BOOL CHHScriptViewBase::RevertToBackup()
{
    if (!m_bBackupValid)
        return FALSE;
    RestoreRecords(m_backup);
    m_strCurrentObject = "?";
    m_strCurrentProcedure = "?";
    return GoToProcedure(nullptr, nullptr, FALSE);
}
