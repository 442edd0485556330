/*
 * Keeps one program-wide pointer to the installed transformations; installing another host deletes
 * neither of them.
 */
#include "diagram/TransformationHost.h"

#include <utility>

namespace {
CTransformationHost* g_transformationHost = nullptr;
}

CTransformationHost* GetTransformationHost() { return g_transformationHost; }

CTransformationHost* SetTransformationHost(CTransformationHost* host)
{
    return std::exchange(g_transformationHost, host);
}
