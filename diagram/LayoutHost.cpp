/*
 * Keeps the installed layout in one file-local pointer, without owning it.
 */
#include "diagram/LayoutHost.h"

#include <utility>

namespace {
CLayoutHost* g_layoutHost = nullptr;
}

CLayoutHost* GetLayoutHost() { return g_layoutHost; }

CLayoutHost* SetLayoutHost(CLayoutHost* host) { return std::exchange(g_layoutHost, host); }
