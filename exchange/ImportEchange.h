#pragma once
// The record file import: a new conceptual model is made and every record of
// the file goes through ImportRecordCallback to the model's importer. Links
// that name objects further down the file wait until the whole file is read.

#include "document/ImportRecord.h"
#include "platform/core/String.h"

class CMessageDoc;

class CImportEchange {
public:
    explicit CImportEchange(const CString& path) : m_strPath(path) {}

    // The new model holding the file's objects, null when none was made: no
    // document template, or a file that could not be read or holds more
    // than an import can number (both reported; the model is closed).
    CMessageDoc* Run();

private:
    CString m_strPath;
};

// Hands one record to the importer of the model its context names; answers
// the id of an object or link record, else 0. Nothing thrown leaves it.
WORD ImportRecordCallback(ImportRecord* record);
