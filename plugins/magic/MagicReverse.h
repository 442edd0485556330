#pragma once
// Reading a Magic export file back into KX: one user type per "TYP" record,
// one table with its attributes, indexes and segments per "FILE" record.
// Pairs it does not know are skipped token by token.

#include "plugins/framework/ReverseReader.h"

#include "platform/core/String.h"

#include <vector>

namespace magic {

class CMagicReverseReader : public CReverseReader {
public:
    explicit CMagicReverseReader(const CString& path);
    void ReadScript() override;

private:
    void ReadUserType();
    void ReadTable();
    void ReadField(int table);
    void ReadFieldGroup(int table, int attribute);
    void ReadKey(int table);
    void ReadSegment(int table, int index);

    // "=" then a quoted text; "=" then one token.
    CString QuotedValue();
    CString PlainValue();
    // "=" then the quoted range: either a minimum and a maximum, or coded values.
    void RangeValue(CString& minimum, CString& maximum, std::vector<CString>& codedValues);
    // Ends a record's loop: a "," is passed; TRUE when "}" closes it.
    BOOL EndOfPair();
    // Skips one token that no rule reads; TRUE when it closed the record.
    BOOL SkipUnknown();
    // The logical type code of a Magic type letter; `decimals`: a decimal
    // number rather than an integer (a target name ending with ")").
    int LogicalCodeOf(const CString& letter, BOOL decimals);
    void ShowProgress();

    int m_tableInProgress = -1;
};

// The pieces of a range text: "min-max" (a leading "-" of a piece is its
// sign), "-max", "min-", or coded values separated by commas; "\" escapes.
void SplitMagicRange(const CString& content, CString& minimum, CString& maximum, std::vector<CString>& codedValues);

} // namespace magic
