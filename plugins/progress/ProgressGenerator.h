#pragma once
// The Progress data definition (.df) of KX's current model: one ADD TABLE
// group a table with its fields and indexes, and a procedure file beside the
// script for each table trigger, all written as one set.

#include "plugins/framework/ScriptGenerator.h"

#include "platform/core/String.h"

namespace progress {

class CProgressScriptGenerator : public CScriptGenerator {
public:
    // `document`: the KX document whose directory holds the options file; -1 for none.
    CProgressScriptGenerator(const CString& path, int document = -1);

    void WriteScript() override;

    void WriteTable(int table);
    void WriteField(int table, int attribute);
    void WriteIndex(int table, int index);
    void WriteTableTrigger(int table, int event);
    void WriteQuotedClause(const CString& value, int keyword);
    void WritePlainClause(const CString& value, int keyword);
    void WriteFlagClause(const CString& value, int keyword);
    void WriteIndexField(int table, int index, int member, BOOL abbreviated);

    int GetAutoColumnLabel() const { return m_autoColumnLabel; }

protected:
    // One line of the script, in the OEM code page.
    void WriteLine(const CString& line);
    // A line written as it stands (names only, no conversion).
    void WriteRawLine(const CString& line);
    CString Keyword(int number) const;
    // The Progress type of an attribute (its logical type through the map).
    int ProgressTypeOf(int table, int attribute);
    void WriteTriggerProcedure(const CString& name, const CString& text);

    int m_autoColumnLabel = 0;
};

// KX values of the current list, as the bytes KX holds.
CString TableValue(int table, short key);
CString AttributeValue(int table, int attribute, short key);
CString IndexValue(int table, int index, short key);
// The normalised names written for objects.
CString TableName(int table);
CString AttributeName(int table, int attribute);
CString IndexName(int table, int index);

} // namespace progress
