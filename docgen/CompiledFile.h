#pragma once
// What the compilations of documentation RTF files (templates, page header
// and footer files) share around their steps: the progress they show, and
// the name of the compiled form beside the source.

#include "platform/core/String.h"

#include <functional>

class CArchive;

// Runs the steps of a compilation under the wait cursor, with the status-bar
// progress showing `text` for `steps` steps. A memory or file fault met on
// the way is reported; the result is then FALSE, as after a fault the steps
// showed themselves.
BOOL RunCompilation(const CString& text, int steps, const std::function<BOOL()>& compile);
// Same directory and base name as the source, extension "BIN".
CString CompiledPathOf(const CString& sourcePath);
// Reads the compiled file through an archive of `bufferSize` bytes, writers
// denied meanwhile. FALSE when it is missing (silently), does not open or
// cannot be read (reported); `read` may then have taken part of it.
BOOL LoadCompiledArchive(const CString& path, int bufferSize, const std::function<void(CArchive&)>& read);
