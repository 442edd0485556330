/*
 * Numbers modules, keeps each thread's loading and current module, and tells the registered hooks
 * when a module is unloaded. The loading mark and the scope state are thread local, so a load or
 * scope on one thread is not seen by another, while the number counter, the default module and the
 * hook list are shared by the process.
 */
#include "platform/core/Module.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

std::atomic<ModuleId> g_lastModule{kProgramModule};
std::atomic<ModuleId> g_defaultModule{kProgramModule};

// The library being loaded: its initialisers run on the loading thread.
thread_local ModuleId t_loading = kProgramModule;
thread_local int t_scopeDepth = 0;
thread_local ModuleId t_current = kProgramModule;

std::mutex& HooksLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<ModuleUnloadHook>& Hooks()
{
    static std::vector<ModuleUnloadHook> hooks;
    return hooks;
}

} // namespace

ModuleId AfxGetLoadingModule() { return t_loading; }

ModuleId AfxNewModule() { return ++g_lastModule; }

// The depth decides, not t_current: inside a scope for module 0 the answer is 0, even when the
// default module is 3.
ModuleId AfxGetCurrentModule() { return t_scopeDepth > 0 ? t_current : g_defaultModule.load(); }

void AfxSetDefaultModule(ModuleId module) { g_defaultModule = module; }

ModuleId AfxGetDefaultModule() { return g_defaultModule; }

CModuleScope::CModuleScope(ModuleId module)
    : m_previous(t_current), m_hadScope(t_scopeDepth > 0)
{
    t_current = module;
    ++t_scopeDepth;
}

CModuleScope::~CModuleScope()
{
    --t_scopeDepth;
    t_current = m_hadScope ? m_previous : kProgramModule;
}

void AfxAddModuleUnloadHook(ModuleUnloadHook hook)
{
    if (!hook)
        return;
    std::lock_guard<std::mutex> guard(HooksLock());
    for (ModuleUnloadHook known : Hooks())
        if (known == hook)
            return;
    Hooks().push_back(hook);
}

ModuleId AfxBeginModuleLoad()
{
    t_loading = AfxNewModule();
    return t_loading;
}

void AfxEndModuleLoad() { t_loading = kProgramModule; }

void AfxUnloadModule(ModuleId module)
{
    if (module == kProgramModule)
        return;
    // The hooks run from a copy with the lock released, because a hook that called
    // AfxAddModuleUnloadHook would otherwise lock the same mutex twice.
    std::vector<ModuleUnloadHook> hooks;
    {
        std::lock_guard<std::mutex> guard(HooksLock());
        hooks = Hooks();
    }
    for (ModuleUnloadHook hook : hooks)
        hook(module);
}
