#pragma once
// The compiled forms of documentation RTF files (templates, page header and
// footer files): a file beside the source, of the same name with the
// extension "BIN", holding one archived object.

#include "platform/core/String.h"

#include <functional>

class CObject;

// Runs the steps of a compilation under the wait cursor, with the status-bar
// progress showing `text` for `steps` steps. A memory or file fault met on
// the way is reported; the result is then FALSE, as after a fault the steps
// showed themselves.
BOOL RunCompilation(const CString& text, int steps, const std::function<BOOL()>& compile);

// Same directory and base name as the source, extension "BIN".
CString CompiledPathOf(const CString& sourcePath);
// Stores the object in the file through a temporary and a rename; a failure
// is reported and leaves the previous file as it was.
BOOL StoreCompiledFile(const CString& path, CObject& object);
// Reads the object from the file, writers denied meanwhile. FALSE when the
// file is missing (silently), does not open or cannot be read (reported);
// the object may then hold part of what was read.
BOOL LoadCompiledFile(const CString& path, CObject& object);
// Whether the file opens for reading; failures other than a missing file are
// reported.
BOOL CompiledFileOpens(const CString& path);
