#include "platform/core/DynamicLibrary.h"

#include "platform/core/Module.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

thread_local CString t_lastError;

// Each open library's module and how many opens it has: a library opened
// twice is initialised once, and leaves at its last FreeLibrary.
struct OpenLibrary {
    ModuleId module;
    int opens;
};

std::mutex& LibrariesLock()
{
    static std::mutex lock;
    return lock;
}

std::map<void*, OpenLibrary>& Libraries()
{
    static std::map<void*, OpenLibrary> libraries;
    return libraries;
}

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
    // What the library's initialisers register belongs to its module.
    const ModuleId loading = AfxBeginModuleLoad();
    void* module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    AfxEndModuleLoad();
    if (!module) {
        const char* reason = dlerror();
        t_lastError = CString::FromUtf8(reason ? reason : "");
        // Initialisers that ran before the failure leave nothing behind.
        AfxUnloadModule(loading);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(LibrariesLock());
        auto [it, added] = Libraries().try_emplace(module, OpenLibrary{loading, 0});
        ++it->second.opens;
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
    ModuleId leaving = kProgramModule;
    {
        std::lock_guard<std::mutex> guard(LibrariesLock());
        const auto it = Libraries().find(module);
        if (it != Libraries().end() && --it->second.opens == 0) {
            leaving = it->second.module;
            Libraries().erase(it);
        }
    }
    // Before the code goes: the tables must not keep its classes and texts.
    AfxUnloadModule(leaving);
    return dlclose(module) == 0 ? TRUE : FALSE;
}

CString GetLibraryError() { return t_lastError; }
