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
    // The records of the file at `path` into `document` through its importer,
    // reset first. 1 when the file was read (see the importer's IsFull for
    // one that held too much), 0 when it could not be.
    static int ReadInto(CMessageDoc* document, const CString& path);

private:
    CString m_strPath;
};

// Hands one record to the importer of the model its context names; answers
// the id of an object or link record, else 0. Nothing thrown leaves it.
WORD ImportRecordCallback(ImportRecord* record);
