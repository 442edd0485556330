#pragma once
// The Magic export file: a version header, one "TYP" record per KX user
// type, then one "FILE" record per KX table with its fields ("FLD") and
// keys ("KEY", with their segments "SEG"). It reads KX only.

#include "plugins/framework/ScriptGenerator.h"

#include "platform/core/String.h"

#include <vector>

namespace magic {

class CMagicGenerator : public CScriptGenerator {
public:
    explicit CMagicGenerator(const CString& path);
    void WriteScript() override;

    // Pairs appended to a record being built: nothing for an empty value; a
    // comma first unless the record so far ends with "{".
    static void AppendPlain(CString& record, const CString& keyword, const CString& value);
    // The value between double quotes. A value holding a double quote would
    // end early when read: it is reported and the pair left out.
    void AppendQuoted(CString& record, const CString& keyword, const CString& value, const CString& owner);

private:
    void WriteUserType(int type);
    void WriteTable(int table);
    CString FieldRecord(int table, int attribute);
    void WriteKey(int table, int index);
    // The visual pairs of version 7's group of a user type or a field.
    void AppendVisualPairs(CString& record, char letter, const CString& control, const CString& step,
                           const CString& nullAllowed, const CString& owner);
    // The type letter of a logical type code (KX value 109), and its Magic type.
    char LetterOf(const CString& logicalCode, int* magicType = nullptr);

    std::vector<CString> m_keywords;
};

// "min-max", "-max", "min-", else the coded values joined by commas.
CString MagicRangeValue(const CString& minimum, const CString& maximum, const std::vector<CString>& codedValues);

} // namespace magic
