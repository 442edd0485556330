#include "platform/core/DynamicLibrary.h"

#include <dlfcn.h>

namespace {

thread_local CString t_lastError;

} // namespace

HMODULE LoadLibrary(const CString& absolutePath)
{
    const std::string native = absolutePath.ToUtf8();
    // A name without a leading "/" would make the loader search its paths,
    // the working directory among them through a relative one.
    if (native.empty() || native.front() != '/') {
        t_lastError = CString("not an absolute path");
        return nullptr;
    }
    // RTLD_LOCAL: the plug-ins export the same names; none may bind to another's.
    void* module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        t_lastError = CString::FromUtf8(reason ? reason : "");
        return nullptr;
    }
    t_lastError.Empty();
    return module;
}

void* GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name || !*name)
        return nullptr;
    return dlsym(module, name);
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
    return dlclose(module) == 0 ? TRUE : FALSE;
}

CString GetLibraryError() { return t_lastError; }
