#include "platform/core/Object.h"

#include "platform/core/Module.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// A creatable class and the module that registered it: a library's classes
// leave with it, so that no name leads into code that is gone.
struct RegisteredClass {
    const CRuntimeClass* cls;
    ModuleId module;
};

std::map<std::string, RegisteredClass>& ClassRegistry()
{
    static std::map<std::string, RegisteredClass> registry;
    return registry;
}

void ForgetClassesOf(ModuleId module)
{
    auto& registry = ClassRegistry();
    for (auto it = registry.begin(); it != registry.end();)
        it = it->second.module == module ? registry.erase(it) : std::next(it);
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    auto& registry = ClassRegistry();
    const auto it = registry.find(className);
    return it == registry.end() ? nullptr : it->second.cls;
}

CRuntimeClassRegistrar::CRuntimeClassRegistrar(const CRuntimeClass* cls)
{
    const ModuleId module = AfxGetLoadingModule();
    if (module != kProgramModule)
        AfxAddModuleUnloadHook(&ForgetClassesOf);
    // The first class of a name keeps it: a library loaded later may not
    // put its own class in the place of the program's.
    const auto [it, added] = ClassRegistry().try_emplace(cls->m_lpszClassName, RegisteredClass{cls, module});
    if (!added && it->second.cls != cls)
        std::fprintf(stderr, "vandrel: the class %s is registered already; the second registration is ignored\n",
                     cls->m_lpszClassName);
}

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}
