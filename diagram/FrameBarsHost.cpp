/*
 * Keeps one unowned host pointer; installing another returns the old one without deleting it.
 */
#include "diagram/FrameBarsHost.h"

#include <utility>

namespace {

CFrameBarsHost* g_frameBarsHost = nullptr;

} // namespace

CFrameBarsHost* GetFrameBarsHost() { return g_frameBarsHost; }

CFrameBarsHost* SetFrameBarsHost(CFrameBarsHost* host) { return std::exchange(g_frameBarsHost, host); }
