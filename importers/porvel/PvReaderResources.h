#pragma once
// The library's own resources, compiled into it (resources/pvreader): its
// string table, French with an English variant in the program's resource
// language, and its dialog template, a module of their own
// (platform/core/Module.h) apart from the program's that use the same numbers.

#include "platform/core/String.h"

struct DialogTemplate;

// The text of an id; false, and an empty text, when the table has none.
bool PvReaderLoadString(int id, CString& text);
// The library's template of that id in the resource language; null when none.
const DialogTemplate* PvReaderDialogTemplate(unsigned id);
