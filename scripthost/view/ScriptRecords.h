#pragma once
// The script of a form as the script view keeps it: one record per object
// that has script, each holding its procedures, each procedure its header
// line, body and footer line with their lengths and its line marks. Every
// line ends with "\r\n", so a stored length is also a distance in the edit
// control's text. The view keeps the records sorted by name; the arrays
// here only hold them and read and write their archive form.

#include "editor/code/ScriptEditCtrl.h"
#include "platform/core/Collections.h"

class CArchive;

// The line marks of one procedure: lines counted from the header line (0),
// positions from the start of the header.
using CHHLineMarkArray = CLineMarkArray;

class CHHScriptProcRec {
public:
    CString m_strName;
    CString m_strHeader;
    CString m_strBody;
    CString m_strFooter;
    int m_nHeaderLength = 0;
    int m_nBodyLength = 0;
    int m_nFooterLength = 0;
    BOOL m_bReadOnly = FALSE; // not archived
    BOOL m_bDirty = FALSE;    // the edit control's text of the body may differ from m_strBody
    BOOL m_bShown = FALSE;    // the procedure's text is in the edit control
    CHHLineMarkArray m_marks;

    CHHScriptProcRec() = default;
    CHHScriptProcRec(const CHHScriptProcRec& other) { *this = other; }
    CHHScriptProcRec& operator=(const CHHScriptProcRec& other);

    int GetTextLength() const { return m_nHeaderLength + m_nBodyLength + m_nFooterLength; }
    int GetFrameLength() const { return m_nHeaderLength + m_nFooterLength; }
    CString GetText() const { return m_strHeader + m_strBody + m_strFooter; }
    // The three lengths from the strings.
    void ComputeLengths();
};

class CHHScriptProcArray : public CArray<CHHScriptProcRec, const CHHScriptProcRec&> {
};

class CHHScriptObjectRec {
public:
    CString m_strName;
    int m_nBodyTotal = 0;  // sum of the body lengths of the procedures
    int m_nFrameTotal = 0; // sum of their header and footer lengths
    BOOL m_bDirty = FALSE;
    BOOL m_bShown = FALSE;
    // Came back from a backup for an object the registry did not know.
    BOOL m_bOrphan = FALSE;
    CHHScriptProcArray m_procs;

    CHHScriptObjectRec() = default;
    // A whole copy, as the arrays move their elements; Assign is the record's copy.
    CHHScriptObjectRec(const CHHScriptObjectRec& other) { *this = other; }
    CHHScriptObjectRec& operator=(const CHHScriptObjectRec& other)
    {
        Assign(other);
        m_bOrphan = other.m_bOrphan;
        return *this;
    }

    int GetTextLength() const { return m_nBodyTotal + m_nFrameTotal; }
    // The record's copy: everything but the orphan flag, which this record keeps.
    void Assign(const CHHScriptObjectRec& other);
    // Appends a procedure and adds its lengths to the totals.
    void AddProcedure(const CHHScriptProcRec& proc);
    void InsertProcedure(int index, const CHHScriptProcRec& proc);
    // Removes a procedure and takes its lengths from the totals.
    void RemoveProcedure(int index);
    // The offsets of the breakpoint lines within the object's text as the
    // full view lays it out.
    void GetBreakpointOffsets(CDWordArray& offsets) const;
};

// The view's records and its backup. Archive: a 32-bit count of objects,
// then per object its name, a 32-bit count of procedures and per procedure
// its name, header, body and footer. Nothing else is stored.
class CHHScriptObjectArray : public CArray<CHHScriptObjectRec, const CHHScriptObjectRec&> {
public:
    void Serialize(CArchive& ar) override;
    // Appends a copy (a new record: not an orphan); returns its index.
    int AddCopy(const CHHScriptObjectRec& rec);
};

// Script names compare ignoring ASCII case unless the view is case-sensitive.
int CompareScriptNames(const CString& a, const CString& b, BOOL caseSensitive);
// A text of nothing but blanks, tabs, carriage returns and line feeds.
BOOL IsBlankScriptText(const CString& text);
