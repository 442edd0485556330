// A form's script records, as archived (encodings of platform/core/Archive.cpp):
//   DWORD n objects, each: CString object name, DWORD m procedures, each:
//     CString name, CString header line, CString body, CString footer line
//     (lengths and line marks are computed again when read)
#include "scripthost/view/ScriptRecords.h"

#include "platform/core/Archive.h"

// The copy constructor relies on this too: a field added to the record but not copied here is lost
// whenever a record goes into an array.
CHHScriptProcRec& CHHScriptProcRec::operator=(const CHHScriptProcRec& other)
{
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_strHeader = other.m_strHeader;
    m_strBody = other.m_strBody;
    m_strFooter = other.m_strFooter;
    m_nHeaderLength = other.m_nHeaderLength;
    m_nBodyLength = other.m_nBodyLength;
    m_nFooterLength = other.m_nFooterLength;
    m_bReadOnly = other.m_bReadOnly;
    m_bDirty = other.m_bDirty;
    m_bShown = other.m_bShown;
    m_marks.Copy(other.m_marks);
    return *this;
}

// Sets only this record's lengths; the totals of an object that already holds the record do not
// follow.
void CHHScriptProcRec::ComputeLengths()
{
    m_nHeaderLength = m_strHeader.GetLength();
    m_nBodyLength = m_strBody.GetLength();
    m_nFooterLength = m_strFooter.GetLength();
}

void CHHScriptObjectRec::Assign(const CHHScriptObjectRec& other)
{
    if (this == &other)
        return;
    m_strName = other.m_strName;
    m_nBodyTotal = other.m_nBodyTotal;
    m_nFrameTotal = other.m_nFrameTotal;
    m_bDirty = other.m_bDirty;
    m_bShown = other.m_bShown;
    m_procs.Copy(other.m_procs);
}

void CHHScriptObjectRec::AddProcedure(const CHHScriptProcRec& proc)
{
    InsertProcedure(m_procs.GetSize(), proc);
}

void CHHScriptObjectRec::InsertProcedure(int index, const CHHScriptProcRec& proc)
{
    // The totals grow by the lengths stored in proc, not by its strings. Lengths of 10, 40 and 9
    // add 40 to the body total and 19 to the frame total.
    m_procs.InsertAt(index, proc);
    m_nBodyTotal += proc.m_nBodyLength;
    m_nFrameTotal += proc.GetFrameLength();
}

void CHHScriptObjectRec::RemoveProcedure(int index)
{
    // proc refers to the array's own element, so its lengths are taken off before RemoveAt
    // destroys it.
    const CHHScriptProcRec& proc = m_procs[index];
    m_nBodyTotal -= proc.m_nBodyLength;
    m_nFrameTotal -= proc.GetFrameLength();
    m_procs.RemoveAt(index);
}

// Shifts each procedure's mark positions by the text lengths of the procedures before it. With
// texts of 50 and 70 characters, a breakpoint at position 12 of the second comes out as 62. The
// offsets count from the object's start, not from the start of the whole script.
void CHHScriptObjectRec::GetBreakpointOffsets(CDWordArray& offsets) const
{
    offsets.RemoveAll();
    int before = 0;
    for (int i = 0; i < m_procs.GetSize(); ++i) {
        const CHHScriptProcRec& proc = m_procs[i];
        for (int m = 0; m < proc.m_marks.GetSize(); ++m) {
            const LineMark& mark = proc.m_marks[m];
            if (mark.bits & kMarkBreakpoint)
                offsets.Add(static_cast<DWORD>(mark.position + before));
        }
        before += proc.GetTextLength();
    }
}

int CHHScriptObjectArray::AddCopy(const CHHScriptObjectRec& rec)
{
    // The slot is added empty and then filled by Assign, which leaves m_bOrphan FALSE; adding rec
    // directly would carry its flag over.
    const int index = Add(CHHScriptObjectRec());
    ElementAt(index).Assign(rec);
    return index;
}

void CHHScriptObjectArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(GetSize());
        for (int i = 0; i < GetSize(); ++i) {
            const CHHScriptObjectRec& rec = ElementAt(i);
            ar << rec.m_strName;
            ar << static_cast<DWORD>(rec.m_procs.GetSize());
            for (int p = 0; p < rec.m_procs.GetSize(); ++p) {
                const CHHScriptProcRec& proc = rec.m_procs[p];
                ar << proc.m_strName << proc.m_strHeader << proc.m_strBody << proc.m_strFooter;
            }
        }
        return;
    }
    RemoveAll();
    DWORD objects = 0;
    ar >> objects;
    // An object takes at least its name's length byte and its count; a
    // procedure its four length bytes: a count beyond what is left is damage.
    ar.CheckCount(objects, 5);
    for (DWORD i = 0; i < objects; ++i) {
        // The reference stays good while the procedures are read, because the outer array does not
        // grow until the next object.
        CHHScriptObjectRec& rec = ElementAt(Add(CHHScriptObjectRec()));
        ar >> rec.m_strName;
        DWORD procs = 0;
        ar >> procs;
        ar.CheckCount(procs, 4);
        for (DWORD p = 0; p < procs; ++p) {
            CHHScriptProcRec proc;
            ar >> proc.m_strName >> proc.m_strHeader >> proc.m_strBody >> proc.m_strFooter;
            // Has to come before AddProcedure, which would otherwise add zero lengths to the
            // object's totals.
            proc.ComputeLengths();
            rec.AddProcedure(proc);
        }
    }
}

int CompareScriptNames(const CString& a, const CString& b, BOOL caseSensitive)
{
    return caseSensitive ? a.Compare(b) : a.CompareNoCase(b);
}

// An empty text counts as blank, since the loop finds nothing against it.
BOOL IsBlankScriptText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return FALSE;
    }
    return TRUE;
}
