#pragma once
// The record file library: reads a file of the program's exchange text and
// hands every record, in file order, to the callback the program registered.
// It knows nothing of models and decodes no escapes: it splits lines into
// fields and fills one ImportRecord per line. Nothing thrown inside crosses
// these functions: a failure answers 0 or an empty text.

#include "document/ImportRecord.h"

extern "C" {

// Registers the callback of every later import; answers it.
ImportRecordFunction VRIMPORT_ActivateVandrelCallbackImportFunction(ImportRecordFunction callback);

// Reads the whole file at `path` (zero-terminated, UTF-8 as file names are),
// passing `context` in every record. 1 when the file was read; 0 when it is
// missing, not a regular file, cannot be read, or the reading failed.
int VRIMPORT_Import(const char* path, WORD context);

// A text of the library's own table (Windows-1252), valid until the next
// call; empty for an id the table lacks.
const char* VRIMPORT_GetVRImportDLLString(int id);
}
