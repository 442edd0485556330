#pragma once
// Splits a record file into records. A line is cut at every ':' (runs of
// ':' count as one, so an empty field is skipped) and each field loses its
// leading and trailing blanks; a missing field reads as 0 or an empty text.
// Lines are read 1023 bytes at a time: a longer line goes on in the next
// piece, which is read as a line of its own.

#include "document/ImportRecord.h"

#include <cstdio>
#include <string>
#include <string_view>

class CRecordFileReader {
public:
    CRecordFileReader(ImportRecordFunction callback, WORD context) : m_callback(callback), m_context(context) {}

    // Every record of the open file, in order; FALSE when a read failed
    // before its end.
    bool ReadAll(std::FILE* file);
    // One line without its line break.
    void ReadLine(std::string_view line);

    static constexpr size_t kLinePiece = 1023;

private:
    // The next field, empty when the line has none left.
    std::string_view NextToken();
    WORD NextNumber();
    const char* NextText(std::string& into);

    ImportRecordFunction m_callback = nullptr;
    WORD m_context = 0;
    std::string_view m_rest;
    WORD m_lastId = 0;
    std::string m_text1, m_text2, m_text3;
};
