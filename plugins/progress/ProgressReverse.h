#pragma once
// Reading a Progress data definition (.df) back into KX: tables first, then
// fields, then indexes, each pass over the whole script, since fields and
// indexes name tables that must exist by then.

#include "plugins/framework/ReverseReader.h"

#include "platform/core/String.h"

namespace progress {

class CProgressReverseReader : public CReverseReader {
public:
    explicit CProgressReverseReader(const CString& path);

    void ReadScript() override;

    void ReadTables();
    void ReadFields();
    void ReadIndexes();

    // The script's settings (delimiter, keywords, texts, answer after an error).
    static ReverseSettings Settings();

private:
    void ReadTableStatement(int table);
    void ReadTableTrigger(int table);
    CString ReadProcedureFile(const CString& name) const;
    void ReadFieldStatement(int attribute);
    int ReadFieldType(int attribute);
    void ReadIndexStatement(int index);

    // "?" (empty) or a quoted text, back in the program's code page.
    CString ReadValue();
    // The next token, consumed, in the program's code page.
    CString ReadToken();
    BOOL IsKeyword(int number);
    BOOL IsText(const char* text);
    // At the next ADD (left) or "." (consumed).
    BOOL AtStatementEnd();
    void SkipUnknownClause();
    // Passes over the next token, a quoted text whole: what it holds (a line
    // break, "ADD TABLE") is no statement.
    void SkipToken();
    // The progress window's texts; a cancelled run stops here.
    void ShowProgress(const CString& table, const CString& attribute, const CString& index);

    int m_pendingTable = -1; // pass 2 and 3: the table of the statement being read
};

} // namespace progress
