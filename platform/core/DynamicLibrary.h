#pragma once
// Shared libraries loaded at run time (the generator plug-ins). A library
// loads only from an absolute path: a bare or relative name is refused, so
// neither the working directory nor the loader's search path (LD_LIBRARY_PATH,
// the cache, RUNPATH) can put code in its place. Exports are looked up by
// name just before each call.

#include "platform/core/String.h"

// An open library; null when none.
using HMODULE = void*;

// Opens the library at `absolutePath` (Windows-1252, as every CString; the
// file system's UTF-8 name is made here). Null when the path is not
// absolute, the file is missing or does not load; the reason is then kept
// for GetLibraryError.
HMODULE LoadLibrary(const CString& absolutePath);
// The export `name` of `module`, null when the module or the export is missing.
void* GetProcAddress(HMODULE module, const char* name);
// Closes `module`; FALSE for a null module or when the system refuses.
BOOL FreeLibrary(HMODULE module);
// Why the last LoadLibrary of this thread failed, "" after a success.
CString GetLibraryError();

// The export `name` of `module` as the function type `Proc`.
template <class Proc>
Proc GetProcAddressAs(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(GetProcAddress(module, name));
}
