/*
 * Keeps the installed host without owning it: the installer keeps it alive until it is replaced or
 * removed.
 */
#include "diagram/DatabaseGenerationHost.h"

#include <utility>

namespace {
CDatabaseGenerationHost* g_databaseGenerationHost = nullptr;
}

CDatabaseGenerationHost* GetDatabaseGenerationHost() { return g_databaseGenerationHost; }

CDatabaseGenerationHost* SetDatabaseGenerationHost(CDatabaseGenerationHost* host)
{
    return std::exchange(g_databaseGenerationHost, host);
}
