/*
 * Swaps a file-local pointer without deleting any host, so an installer must uninstall before
 * dying.
 */
#include "diagram/CurrentModelHost.h"

#include <utility>

namespace {

CCurrentModelHost* g_currentModelHost = nullptr;

} // namespace

CCurrentModelHost* GetCurrentModelHost() { return g_currentModelHost; }

CCurrentModelHost* SetCurrentModelHost(CCurrentModelHost* host) { return std::exchange(g_currentModelHost, host); }
