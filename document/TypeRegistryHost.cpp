/*
 * A single unowned pointer holds the application's registry host, and the object-type question is
 * answered through its virtual model-type lookup.
 */
#include "document/TypeRegistryHost.h"

#include "document/ModelTypes.h"

#include <utility>

namespace {

CTypeRegistryHost* g_typeRegistryHost = nullptr;

} // namespace

CTypeRegistryHost* GetTypeRegistryHost() { return g_typeRegistryHost; }

CTypeRegistryHost* SetTypeRegistryHost(CTypeRegistryHost* host) { return std::exchange(g_typeRegistryHost, host); }

BOOL CTypeRegistryHost::ModelTypeHasObjectType(WORD kind, WORD code) const
{
    const CModeleType* type = GetModeleType(kind);
    // An unregistered kind gives null and stops here.
    return type && type->HasObjetType(code);
}
