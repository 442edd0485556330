/*
 * Keeps the installed properties window in one file-local pointer, replaced but never deleted
 * here.
 */
#include "diagram/PropertiesHost.h"

#include <utility>

namespace {
CPropertiesHost* g_propertiesHost = nullptr;
}

CPropertiesHost* GetPropertiesHost() { return g_propertiesHost; }

CPropertiesHost* SetPropertiesHost(CPropertiesHost* host) { return std::exchange(g_propertiesHost, host); }
